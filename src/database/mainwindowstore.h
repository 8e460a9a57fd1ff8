#pragma once
// What the main window reads of the user's store: its own row, the contact
// behind a row's card, the favourite mark, whether Recents holds anything
// unread, and the small look-ups between extension ids, extension numbers,
// phone numbers and contacts. It runs on the connection the window already
// holds (the GUI thread's), so it follows the window across an account change.

#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

class MainWindowStore {
public:
  // the user's own contact row, found by its extension
  struct OwnRow {
    QVariant contactId;
    QString name;
    QString idExtNo;
    QString extNo;
    QVariant favorite;
    QString phoneNo;
  };

  // a contact as the card shows it; numbers with the type the card names (a
  // custom type's comment)
  struct CardContact {
    QString name;
    QString extNo;
    QString info;
    bool isPrivate = false;
    bool favorite = false;
    QVector<QPair<QString, QString>> numbers;
  };

  // db is the window's handle; it may be pointed at another connection later
  explicit MainWindowStore(QSqlDatabase *db);

  bool isOpen() const;
  // the window's connection, for the forms that read through a store of their own
  QSqlDatabase connection() const;

  // the catalogue number stored for the user; false when there is none or it
  // cannot be read
  bool catalogNumber(int *number) const;
  // false when the rows cannot be read; found tells whether the extension has
  // one
  bool ownRow(int extension, OwnRow *row, bool *found) const;
  // false when the contact has no row (or it cannot be read)
  bool cardContact(const QVariant &contactId, CardContact *contact) const;
  // false when the contact has no row (or it cannot be read)
  bool favorite(const QString &contactId, int *value) const;
  // a call or message in Recents is unread; outgoing calls, chats and SMS never
  // count
  bool hasUnreadInRecents() const;

  // single look-ups: empty when there is no row
  QString contactIdOfExtNo(const QString &extNo) const;
  QString contactIdOfIdExtNo(const QString &idExtNo) const;
  QString contactIdOfPhoneNo(const QString &number) const;
  QString idExtNoOfExtNo(const QString &extNo) const;
  QString extNoOfContact(const QString &contactId) const;
  QString nameOfExtNo(const QString &extNo) const;

private:
  // one look-up of a single text value with one bound value
  QString lookUp(const char *who, const QString &sql,
                 const QVariant &value) const;

  QSqlDatabase *db;
};
