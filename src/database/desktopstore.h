#pragma once
// The console desktops' tiles as the table "hlmb_desktop_contacts" keeps them, one row per
// occupied cell of a desktop, read and written on the connection the caller's thread already has
// (the console's connection of the GUI thread). Every statement binds its values; a failed one is
// logged and reported as false, never half applied by this class.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

class QSqlDatabase;

// one row of "hlmb_desktop_contacts"; the six conference values matter only for a conference
struct tDesktopTileRow
{
    int posX = 0;
    int posY = 0;
    QString contactid;
    int isConference = 0;
    QString name;
    QString number;
    QString info;
    int microphoneMode = 1;
    int joinMicrophoneMode = 0;
    int denoising = 0;
    int muteBackground = 0;
    int voiceLevel = 0;
    int silenceTime = 0;
};

class DesktopStore
{
public:
    // db: not owned; may be unset or closed, then every call fails quietly
    explicit DesktopStore(QSqlDatabase *db = nullptr) : m_db(db) {}

    void setDatabase(QSqlDatabase *db) { m_db = db; }
    QSqlDatabase *database() const { return m_db; }
    bool isOpen() const;

    bool addRow(int desktop, const tDesktopTileRow &row) const;
    // the contact or conference of the row at pos
    bool updateRow(int desktop, const QPoint &pos, const QString &contactid, const QString &name,
                   const QString &number, int isConference) const;
    bool deleteRow(int desktop, int x, int y) const;
    // every row of the desktop
    bool deleteDesktop(int desktop) const;
    // the row at (x, y): false when the query failed, found tells whether there is one
    bool readRow(int desktop, int x, int y, tDesktopTileRow *row, bool *found) const;
    // the desktop's rows in table order
    bool readRows(int desktop, QVector<tDesktopTileRow> *rows) const;
    // the desktop's rows in table order as texts of the named columns (constants of the desktop
    // file format, never outside text)
    bool readColumns(int desktop, const QStringList &columns, QVector<QStringList> *rows) const;
    // the book's contact id of an extension: empty when the query failed, "none" when no contact
    // has it
    QString findIdExtNo(const QString &number) const;
    // contact tiles stored without a contact id get the one the book has for their number
    void fillMissingContactIds(int desktop) const;

    // a saved conference's row, whichever desktop holds it (desktop: the one that does)
    bool readConference(const QString &conferenceId, tDesktopTileRow *row, int *desktop, bool *found) const;
    // a saved conference's name, members ("number;..." as the number column keeps them) and
    // settings; the row's contactid names it, its cell and join mode stay
    bool updateConference(const tDesktopTileRow &row) const;

private:
    QSqlDatabase *m_db = nullptr;
};
