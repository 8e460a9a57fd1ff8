#pragma once
// Brings a history table made by an older program version to the current layout and turns the
// kinds it stored as text into HType numbers.

class QSqlDatabase;

class HistoryTableUpgrade
{
public:
    // true when the table lacks MId (the layout before messages were kept)
    static bool checkIfAlterHistoryTable(QSqlDatabase &db);
    static bool alterHistoryTable(QSqlDatabase &db);
    // true when the table lacks ReadDate (the layout before protocol 3.6)
    static bool checkIfAlterHistoryTableXML36(QSqlDatabase &db);
    static bool alterHistoryTableXML36(QSqlDatabase &db);
    // always true; a failing pair is logged and the next one tried
    static bool adjustHistoryTableXML36ToEnums(QSqlDatabase &db);

private:
    HistoryTableUpgrade() = delete;
};
