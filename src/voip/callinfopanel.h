#pragma once
// The contact's additional information in the call window: the panel below the call with the
// button that edits the contact, the console's one-line summary whose "(...)" link opens the
// whole text, and the look-up of the contact behind a number in the user's book. It keeps the
// window's connection to the user's database.

#include <QSqlDatabase>
#include <QString>

class HLMBi_MoreInfoForm;

namespace Ui {
class CallWidget;
}

class CallInfoPanel
{
public:
    // moreInfo: the window of the whole text, owned by the call window
    CallInfoPanel(Ui::CallWidget *ui, HLMBi_MoreInfoForm *moreInfo);

    // the connection to the user's database of this thread; false when it cannot be opened
    bool openDatabase();
    QSqlDatabase &database() { return m_db; }
    // the additional information of the contact with this number, empty when none is known
    QString findInfo(const QString &number, QString *extNo = nullptr, bool *isPrivate = nullptr,
                     QString *contactId = nullptr);
    // the panel's text and edit button for the contact with this number; contactId: the
    // contact found, else empty
    void fill(const QString &number, QString *contactId);
    void showLine(const QString &number);
    // the summary's link: the whole text in a window of its own at the mouse
    void openMoreInfo(const QString &link);

private:
    Ui::CallWidget *ui;
    HLMBi_MoreInfoForm *m_moreInfo;
    QSqlDatabase m_db;
    // the information behind the "(...)" link of the console's information line
    QString m_moreInfoText;
};
