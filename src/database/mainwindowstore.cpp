/*
 * Reads contacts, phones, history and user_data over the connection a borrowed handle names at the
 * moment of each call. The query methods check that the handle is open and build their own
 * QSqlQuery, so no result or statement is kept between calls. ownRow tells a failed read from an
 * absent row, while the other queries fold both into false or an empty string. The single-value
 * look-ups at the end share lookUp and differ in their SQL.
 */
#include "mainwindowstore.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// The pointer is kept, not a copy of the handle: once the window assigns another connection to it,
// the next call uses that one. The handle must outlive this object.
MainWindowStore::MainWindowStore(QSqlDatabase *db) : db(db) {}

bool MainWindowStore::isOpen() const { return db->isOpen(); }

QSqlDatabase MainWindowStore::connection() const { return *db; }

bool MainWindowStore::catalogNumber(int *number) const {
  if (!db->isOpen())
    return false;
  QSqlQuery query(*db);
  if (!query.exec(QStringLiteral(
          "SELECT catalogNumber FROM user_data WHERE id = 1;")) ||
      !query.next())
    return false;
  *number = query.value(0).toInt();
  return true;
}

bool MainWindowStore::ownRow(int extension, OwnRow *row, bool *found) const {
  *found = false;
  if (!db->isOpen())
    return false;
  QSqlQuery query(*db);
  // phone_no is the number defaultphoneid leads to, or else one from the contact's own phones
  // rows. The joins can yield several rows for a contact: with numbers 100 and 200 and 200 as
  // default, two rows come, both carrying 200, and only the first is read. The outer joins keep a
  // contact without numbers, whose phone_no is then NULL.
  query.prepare(QStringLiteral(
      "SELECT contactid, name, idextno, extno, favorite, phone_no, private "
      "FROM ( SELECT contacts.contactid, "
      "contacts.extno, contacts.name, contacts.idextno, contacts.favorite, "
      "contacts.private, CASE WHEN p2.phone_no "
      "IS NOT NULL THEN p2.phone_no ELSE phones.phone_no END AS phone_no FROM "
      "contacts LEFT OUTER JOIN phones ON "
      "contacts.contactid = phones.contactid  LEFT OUTER JOIN phones p2 ON "
      "contacts.defaultphoneid = p2.phoneoid  "
      "ORDER BY contacts.name ) a WHERE extno = ?;"));
  query.addBindValue(extension);
  if (!query.exec()) {
    qDebug() << "MainWindowStore::ownRow" << query.executedQuery()
             << query.lastError();
    return false;
  }
  if (!query.next())
    return true;
  *found = true;
  // Columns are read by position, so the SELECT list and these indexes must change together.
  // contactId and favorite stay QVariant, which keeps a NULL apart from an empty text or 0.
  row->contactId = query.value(0);
  row->name = query.value(1).toString();
  row->idExtNo = query.value(2).toString();
  row->extNo = query.value(3).toString();
  row->favorite = query.value(4);
  row->phoneNo = query.value(5).toString();
  return true;
}

bool MainWindowStore::cardContact(const QVariant &contactId,
                                  CardContact *contact) const {
  if (!db->isOpen())
    return false;
  QSqlQuery query(*db);
  query.prepare(
      QStringLiteral("SELECT ct.contactid, ct.name, ct.extno, ct.idextno, "
                     "ct.private, ct.favorite, ct.type, ct.info, ct.im, "
                     "ct.defaultphoneid, ph.phone_no, ph.service_id, "
                     "ph.cmt_type, ph.comment, ph.clir, ph.mobilephone, "
                     "ph.DefaultNo FROM  contacts ct LEFT JOIN phones ph ON "
                     "ph.contactid = ? WHERE ct.contactid = ?; "));
  // The id is bound twice, once for the join condition and once for the WHERE clause.
  query.addBindValue(contactId);
  query.addBindValue(contactId);
  if (!query.exec()) {
    qDebug() << "MainWindowStore::cardContact" << query.executedQuery()
             << query.lastError();
    return false;
  }
  if (!query.next())
    return false;
  contact->name = query.value(1).toString();
  contact->extNo = query.value(2).toString();
  contact->info = query.value(7).toString();
  contact->isPrivate = query.value(4).toBool();
  contact->favorite = query.value(5).toBool();
  contact->numbers.clear();
  // a contact without numbers comes as one row without a number
  do {
    // Column 10 is phone_no. In a do-while loop continue jumps to the condition, so query.next()
    // still runs and the loop moves on.
    if (query.isNull(10))
      continue;
    // A row with cmt_type "Custom" and comment "Garage" is listed as "Garage"; one with "Home" is
    // listed as "Home".
    const QString type = query.value(12).toString();
    contact->numbers.append(
        {query.value(10).toString(),
         type == QLatin1String("Custom") ? query.value(13).toString() : type});
  } while (query.next());
  return true;
}

bool MainWindowStore::favorite(const QString &contactId, int *value) const {
  if (!db->isOpen())
    return false;
  QSqlQuery query(*db);
  query.prepare(
      QStringLiteral("SELECT favorite FROM  contacts WHERE contactid = ?; "));
  query.addBindValue(contactId);
  if (!query.exec()) {
    qDebug() << "MainWindowStore::favorite" << query.executedQuery()
             << query.lastError();
    return false;
  }
  if (!query.next())
    return false;
  *value = query.value(0).toInt();
  return true;
}

bool MainWindowStore::hasUnreadInRecents() const {
  if (!db->isOpen())
    return false;
  QSqlQuery query(*db);
  // A row whose HType is NULL is not counted, since NULL != 1 is not true in SQL. One matching row
  // settles the answer, hence LIMIT 1.
  if (query.exec(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 "
                                "AND HType != 1 AND HType != 18 "
                                "AND HType != 20 LIMIT 1;")))
    return query.next();
  qDebug() << "MainWindowStore::hasUnreadInRecents" << query.lastError().text();
  return false;
}

// sql needs exactly one placeholder and its result in the first column. A closed connection, a
// failed statement, no row and a NULL value all give an empty string, so callers cannot tell them
// apart; who only labels the log line.
QString MainWindowStore::lookUp(const char *who, const QString &sql,
                                const QVariant &value) const {
  if (!db->isOpen())
    return QString();
  QSqlQuery query(*db);
  query.prepare(sql);
  query.addBindValue(value);
  if (!query.exec()) {
    qDebug() << who << query.executedQuery() << query.lastError();
    return QString();
  }
  return query.next() ? query.value(0).toString() : QString();
}

QString MainWindowStore::contactIdOfExtNo(const QString &extNo) const {
  return lookUp(
      "MainWindowStore::contactIdOfExtNo",
      QStringLiteral("SELECT contactid FROM contacts WHERE extno = ?"), extNo);
}

QString MainWindowStore::contactIdOfIdExtNo(const QString &idExtNo) const {
  return lookUp(
      "MainWindowStore::contactIdOfIdExtNo",
      QStringLiteral("SELECT contactid FROM contacts WHERE idextno = ?"),
      idExtNo);
}

QString MainWindowStore::contactIdOfPhoneNo(const QString &number) const {
  return lookUp(
      "MainWindowStore::contactIdOfPhoneNo",
      QStringLiteral("SELECT contactid FROM phones WHERE phone_no = ?"),
      number);
}

QString MainWindowStore::idExtNoOfExtNo(const QString &extNo) const {
  return lookUp("MainWindowStore::idExtNoOfExtNo",
                QStringLiteral("SELECT idextno FROM contacts WHERE extno = ?"),
                extNo);
}

QString MainWindowStore::nameOfExtNo(const QString &extNo) const {
  return lookUp("MainWindowStore::nameOfExtNo",
                QStringLiteral("SELECT name FROM contacts WHERE extno = ?;"),
                extNo);
}

QString MainWindowStore::extNoOfContact(const QString &contactId) const {
  return lookUp(
      "MainWindowStore::extNoOfContact",
      QStringLiteral("SELECT extNo FROM contacts WHERE contactid = ?"),
      contactId);
}
