#include "modelseditor.h"

#include "appglobals.h"
#include "dbconnection.h"
#include "historyhousekeeping.h"

#include <QDebug>
#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using namespace HistoryItemRole;

namespace {

// where the contact values stand in the rows of a statement
struct Columns
{
    int contactId;
    int name;
    int idExtNo;
    int extNo;
    int favorite;
    int phone;
    int type;
};
const Columns kContactsColumns{0, 1, 2, 3, 4, 5, 8};
const Columns kSingleContactColumns{0, 1, 2, 3, 4, 5, 7};
const Columns kGroupColumns{3, 4, 5, 6, 7, 8, 9};

// history query columns
enum HistoryColumn {
    HIdX = 0,
    HStartTime = 1,
    HHType = 2,
    HCNumber = 3,
    HUnread = 4,
    HCNameX = 5,
    HSource = 6,
    HText = 7,
    HSmsId = 8,
    HUuid = 9,
    HConferenceId = 10,
    HCType = 11,
    HContactsType = 12,
};

const char *const kHistoryFormat = "yyyy-MM-dd hh:mm:ss";

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// the default number of contact c, NULL when it has none
const QString kDefaultNumber = QStringLiteral(
    "(SELECT p2.phone_no FROM phones p2 WHERE p2.phoneoid = c.defaultphoneid AND p2.phone_no IS NOT NULL LIMIT 1)");

// "(name LIKE OR extno LIKE OR number LIKE)" with its values for "ESCAPE '\'": a contact is found
// by its default number when it has one, else by any of its numbers
QString likeClause(const QString &pattern, QVariantList &values)
{
    values << pattern << pattern << pattern << pattern;
    const QString like = QStringLiteral("LIKE ? ESCAPE '\\'");
    return QStringLiteral("(c.name %2 OR c.extno %2 OR (CASE WHEN %1 IS NOT NULL THEN %1 %2 ELSE EXISTS (SELECT 1 "
                          "FROM phones p WHERE p.contactid = c.contactid AND p.phone_no %2) END))")
        .arg(kDefaultNumber, like);
}

// the phone_no column of the contact statements: the default number, else one of the contact's
// numbers (one that matches the search, when there is one)
QString numberColumn(const QString &pattern, QVariantList &values)
{
    if (pattern.isEmpty())
        return QStringLiteral("COALESCE(%1, (SELECT p.phone_no FROM phones p WHERE p.contactid = c.contactid "
                              "LIMIT 1)) AS phone_no")
            .arg(kDefaultNumber);
    values << pattern;
    return QStringLiteral("COALESCE(%1, (SELECT p.phone_no FROM phones p WHERE p.contactid = c.contactid ORDER BY "
                          "(p.phone_no GLOB ?) DESC LIMIT 1)) AS phone_no")
        .arg(kDefaultNumber);
}

QStandardItem *newContactItem(const QSqlQuery &query, const Columns &col, int rowKind, bool checkable)
{
    auto *item = new QStandardItem(query.value(col.idExtNo).toString());
    item->setData(query.value(col.name).toString(), Name);
    item->setData(query.value(col.extNo).toString(), ExtNo);
    item->setData(query.value(col.favorite).toInt() > 0, Favorite);
    item->setData(query.value(col.contactId), ContactId);
    item->setData(query.value(col.type).toString(), ContactType);
    item->setData(rowKind, RowKind);
    item->setData(query.value(col.phone).toString(), PhoneNumber0);
    item->setCheckable(checkable);
    return item;
}

// the number at the next free number role, unless the item holds it already
void addNumber(QStandardItem *item, const QString &number)
{
    if (number.isEmpty())
        return;
    for (int i = 0;; ++i) {
        const QString held = item->data(phoneNumberRole(i)).toString();
        if (held == number)
            return;
        if (held.isEmpty()) {
            item->setData(number, phoneNumberRole(i));
            return;
        }
    }
}

// One item per contact of the rows of query (numbers of the same contact go to its number
// roles), handed to add; at most limit contacts when limit > 0.
template <typename Add>
int collectContacts(QSqlQuery &query, const Columns &col, int rowKind, bool checkable, Add add, int limit = -1)
{
    QStandardItem *current = nullptr;
    QVariant currentId;
    int made = 0;
    while (query.next()) {
        const QVariant id = query.value(col.contactId);
        if (current && id == currentId) {
            addNumber(current, query.value(col.phone).toString());
            continue;
        }
        if (limit > 0 && made == limit)
            break;
        current = newContactItem(query, col, rowKind, checkable);
        currentId = id;
        ++made;
        add(current);
    }
    return made;
}

// the numbers of an item whose unread events count: its extension, then its numbers up to the
// first empty one
QStringList itemNumbers(const QStandardItem *item)
{
    QStringList numbers;
    const QString ext = item->data(ExtNo).toString();
    if (!ext.isEmpty())
        numbers << ext;
    for (int i = 0;; ++i) {
        const QString number = item->data(phoneNumberRole(i)).toString();
        if (number.isEmpty())
            break;
        numbers << number;
    }
    return numbers;
}

QStandardItem *suggestedHeader()
{
    auto *header = new QStandardItem(ModelsEditor::tr("Suggested contacts:"));
    header->setData(suggestedHeaderName(), Name);
    header->setData(false, Favorite);
    header->setData(int(GroupHeader), RowKind);
    return header;
}

} // namespace

// ---- statements ----

bool ModelsEditor::Statement::exec(QSqlQuery &query, const char *who) const
{
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        qDebug() << who << "query error" << sql << query.lastError();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    qDebug() << who << "query error" << query.executedQuery() << values << query.lastError();
    return false;
}

QString ModelsEditor::globPattern(const QString &searchText)
{
    QString pattern;
    pattern.reserve(searchText.size() * 4);
    for (const QChar ch : searchText) {
        if (ch == QLatin1Char('*') || ch == QLatin1Char('?') || ch == QLatin1Char('[')) {
            pattern += QLatin1Char('[') + ch + QLatin1Char(']');
            continue;
        }
        const QChar other = ch.isLower() ? ch.toUpper() : ch.toLower();
        if (other != ch)
            pattern += QLatin1Char('[') + ch + other + QLatin1Char(']');
        else
            pattern += ch;
    }
    return pattern;
}

QString ModelsEditor::likePattern(const QString &searchText)
{
    QString pattern;
    for (const QChar ch : searchText) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += ch;
    }
    return pattern;
}

ModelsEditor::ListKind ModelsEditor::listKind(const QString &listName) const
{
    const int at = names.indexOf(listName);
    return at < 0 ? OtherList : ListKind(at);
}

namespace {

// The contacts of a list, with a search and a page: filter is the list's own condition on
// contact c with its values.
ModelsEditor::Statement contactsStatement(const QString &filter, const QVariantList &filterValues, const QString &searchText,
                                          const ModelsEditor::ContactKey &after, int limit)
{
    const QString pattern =
        searchText.isEmpty() ? QString() : QLatin1Char('*') + ModelsEditor::globPattern(searchText) + QLatin1Char('*');
    ModelsEditor::Statement st;
    if (!pattern.isEmpty()) {
        // the numbers that match, read once: a search reads every number of the book
        st.sql = QStringLiteral("WITH m AS MATERIALIZED (SELECT phoneoid, contactid FROM phones WHERE phone_no GLOB ?) ");
        st.values << pattern;
    }
    st.sql += QStringLiteral("SELECT c.contactid, c.name, c.idextno, c.extno, c.favorite, ")
              + numberColumn(pattern, st.values)
              + QStringLiteral(", c.private, c.private, c.type FROM contacts c WHERE 1 ") + filter;
    st.values << filterValues;
    if (!pattern.isEmpty()) {
        // by its default number when it has one, else by any of its numbers
        st.sql += QStringLiteral("AND (c.name GLOB ? OR c.extno GLOB ? OR c.defaultphoneid IN (SELECT phoneoid FROM m) "
                                 "OR (c.contactid IN (SELECT contactid FROM m) AND NOT EXISTS (SELECT 1 FROM phones p2 "
                                 "WHERE p2.phoneoid = c.defaultphoneid AND p2.phone_no IS NOT NULL))) ");
        st.values << pattern << pattern;
    }
    if (after.valid) {
        // names may be NULL: those come first in name order
        if (after.name.isNull()) {
            st.sql += QStringLiteral("AND ((c.name IS NULL AND c.contactid > ?) OR c.name IS NOT NULL) ");
            st.values << after.contactId;
        } else {
            st.sql += QStringLiteral("AND (c.name, c.contactid) > (?, ?) ");
            st.values << after.name << after.contactId;
        }
    }
    st.sql += QStringLiteral("ORDER BY c.name, c.contactid");
    if (limit > 0) {
        st.sql += QStringLiteral(" LIMIT ?");
        st.values << limit;
    }
    st.sql += QLatin1Char(';');
    return st;
}

} // namespace

namespace {

// The condition on contact c of a list (leftOut false) or of the contacts that list leaves out
// (leftOut true), with its values.
QString listFilter(int groupId, ModelsEditor::ListKind kind, bool leftOut, QVariantList &values)
{
    struct Filter
    {
        ModelsEditor::ListKind kind;
        const char *in;
        const char *out;
    };
    static const Filter filters[] = {
        {ModelsEditor::InternalNumbers, "AND c.extno != 0 ", "AND (c.extno = 0 OR c.extno IS NULL) "},
        // private: itself or through one of its groups; a contact in a private and in an open group is
        // listed there, so it is not suggested again
        {ModelsEditor::Private,
         "AND c.extno IS NULL AND (c.private = 1 OR EXISTS (SELECT 1 FROM groups g JOIN group_names gn ON gn.id = "
         "g.groupid WHERE g.contactid = c.contactid AND gn.private = 1)) ",
         "AND c.extno IS NULL AND (c.private IS NULL OR c.private = 0) AND NOT EXISTS (SELECT 1 FROM groups g JOIN "
         "group_names gn ON gn.id = g.groupid WHERE g.contactid = c.contactid AND gn.private = 1) "},
        {ModelsEditor::Public, "AND c.extno IS NULL AND (c.private = 0 OR c.private IS NULL) ",
         "AND c.extno IS NOT NULL "},
        {ModelsEditor::Favorites, "AND c.favorite = 1 ", "AND c.favorite = 0 "},
    };
    if (groupId != 0) {
        values << groupId;
        return QStringLiteral("AND %1 EXISTS (SELECT 1 FROM groups g WHERE g.contactid = c.contactid AND g.groupid = ?) ")
            .arg(leftOut ? QStringLiteral("NOT") : QString());
    }
    for (const Filter &filter : filters) {
        if (filter.kind == kind)
            return QString::fromLatin1(leftOut ? filter.out : filter.in);
    }
    return QString();
}

} // namespace

ModelsEditor::Statement ModelsEditor::getQuerryForAllContacts(int groupId, const QString &listName,
                                                                const QString &searchText, const ContactKey &after,
                                                                int limit) const
{
    QVariantList values;
    const QString filter = listFilter(groupId, listKind(listName), false, values);
    int cap = limit;
    if (!searchText.isEmpty())
        cap = cap > 0 ? qMin(cap, contactsSearchRows) : contactsSearchRows;
    return contactsStatement(filter, values, searchText, after, cap);
}

ModelsEditor::Statement ModelsEditor::getQuerryForSearchElseware(int groupId, const QString &listName,
                                                                   const QString &searchText) const
{
    QVariantList values;
    const QString filter = listFilter(groupId, listKind(listName), true, values);
    const Statement st =
        contactsStatement(filter, values, searchText, ContactKey(), searchText.isEmpty() ? -1 : elsewhereSearchRows);
    qDebug() << "ModelsEditor::getQuerryForSearchElseware"
             << " : " << st.sql;
    return st;
}

ModelsEditor::Statement ModelsEditor::getQuerryForContactsInGroups(const QString &searchText)
{
    Statement st;
    st.sql = QStringLiteral("SELECT gn.id, gn.name AS gname, gn.favorite AS gfavorite, c.contactid, c.name, c.idextno, "
                            "c.extno, c.favorite, ")
             + numberColumn(QString(), st.values)
             + QStringLiteral(", c.type FROM group_names gn JOIN groups g ON g.groupid = gn.id JOIN contacts c ON "
                              "c.contactid = g.contactid WHERE gn.favorite = 1 ");
    if (!searchText.isEmpty()) {
        const QString pattern = QLatin1Char('%') + likePattern(searchText) + QLatin1Char('%');
        st.sql += QStringLiteral("AND ") + likeClause(pattern, st.values) + QLatin1Char(' ');
    }
    st.sql += QStringLiteral("GROUP BY gn.id, c.contactid ORDER BY gn.id, c.name;");
    qDebug() << "ModelsEditor::getQuerryForContactsInGroups : " << st.sql;
    return st;
}

ModelsEditor::Statement ModelsEditor::getQuerryForHistory(const QString &searchText, bool conferenceOnly)
{
    Statement st;
    st.sql = QStringLiteral(
        "SELECT idX , MAX(StartTime), HType, CNumber, Unread, CNameX, source, text, smsId, coalesce(conferenceID, "
        "ctId, CNumber)  AS uuid, conferenceID, CType, contactsType  FROM ( SELECT h.idX , h.StartTime, h.HType, "
        "h.CNumber, h.Unread, coalesce(h.conferenceID, h.CName)  AS CNameX, h.number, h.type, h.source, h.text, "
        "h.smsId, h.conferenceID, h.conferenceName,  (CASE WHEN c.contactid IS NOT NULL THEN c.contactid ELSE "
        "p.contactid END)  AS ctId, h.CType, c.type AS contactsType FROM history AS h LEFT JOIN contacts AS c ON "
        "c.extno = h.CNumber LEFT JOIN phones AS p ON p.phone_no = h.CNumber  ) ");
    if (!searchText.isEmpty()) {
        const QString pattern = QLatin1Char('*') + globPattern(searchText) + QLatin1Char('*');
        st.sql += QStringLiteral("WHERE ((CNameX GLOB ? OR CNumber GLOB ? OR conferenceName GLOB ? ) AND ( CNumber != "
                                 "'note' ) ) ");
        st.values << pattern << pattern << pattern;
    } else {
        st.sql += QStringLiteral("WHERE ( CNumber != 'note' )");
    }
    if (conferenceOnly)
        st.sql += QStringLiteral(" AND ( conferenceID IS NOT NULL ) ");
    st.sql += QStringLiteral(" GROUP BY uuid ORDER BY StartTime DESC ");
    st.sql += QStringLiteral(" LIMIT ?");
    st.values << historyPartners;
    st.sql += QStringLiteral(" ; ");
    return st;
}

// ---- texts ----

QString ModelsEditor::formatHistoryDate(const QString &startTime, const QDateTime &now)
{
    const QDateTime when = QDateTime::fromString(startTime, QLatin1String(kHistoryFormat));
    if (!when.isValid())
        return startTime;
    const QLocale locale;
    const QDate day = when.date();
    const QDate today = now.date();
    if (day == today)
        return locale.toString(when.time(), QStringLiteral("HH:mm"));
    if (day.daysTo(today) == 1)
        return tr("yesterday");
    const QString dayName = locale.toString(day, QStringLiteral("ddd")).left(2);
    const QString dayMonth = locale.toString(day, QStringLiteral("d")) + QLatin1Char(' ')
                             + locale.toString(day, QStringLiteral("MMM"));
    if (day.year() == today.year())
        return dayMonth + QStringLiteral(" (") + dayName + QLatin1Char(')');
    return dayMonth + QLatin1Char(' ') + locale.toString(day, QStringLiteral("yyyy")) + QLatin1Char('(') + dayName
           + QLatin1Char(')');
}

QString ModelsEditor::messagePreview(const QString &text, const QVariant &smsId, int historyType)
{
    const QString trimmed = text.trimmed();
    // SMS rows, in and out
    if (historyType == 19 || historyType == 20)
        return QStringLiteral("SMS: ") + (trimmed.size() > 17 ? trimmed.left(14) + QStringLiteral("...") : trimmed);
    const auto shorten = [&trimmed](int limit) {
        return trimmed.size() > limit ? trimmed.left(limit - 3) + QStringLiteral("...") : trimmed;
    };
    if (smsId.isNull() || smsId.toString().isEmpty())
        return shorten(22);
    return QStringLiteral("Ja: ") + shorten(18);
}

QStandardItem *ModelsEditor::makeMarkerItem(const QString &marker)
{
    auto *item = new QStandardItem(marker);
    item->setData(marker, marker == emptyConferenceListMarker() ? ConferenceListMarker : Marker);
    return item;
}

// ---- the object ----

ModelsEditor::ModelsEditor(QObject *parent)
    : QObject(parent)
{
    names << tr("Favorites") << tr("Last Used") << tr("All Contacts") << tr("Internal Numbers") << tr("Public")
          << tr("Private");
    connect(&watcher, &QFutureWatcher<HistoryBuild>::finished, this, &ModelsEditor::taskCompleted);
}

ModelsEditor::~ModelsEditor()
{
    // the runs on the pool use this object: they end before it goes
    ++contactGeneration;
    watcher.disconnect(this);
    watcher.waitForFinished();
    if (historyBusy && watcher.future().resultCount() > 0 && !watcher.isCanceled()) {
        // a finished run that was never handed over
        const HistoryBuild build = watcher.result();
        if (build.items != delivered.items)
            qDeleteAll(build.items);
    }
    for (QFuture<void> &run : contactRuns)
        run.waitForFinished();
    // pieces the runs read and nobody inserted
    for (const auto &piece : qAsConst(arrived)) {
        qDeleteAll(piece.second.contacts);
        qDeleteAll(piece.second.extras);
    }
    dropPendingChunks();
    qDeleteAll(rowsToDelete);
}

// ---- history list ----

void ModelsEditor::setupHistoryModel(const QString &searchText, bool conferenceOnly, const QStringList &selectedNumbers,
                                     bool force)
{
    HistoryRequest request;
    request.searchText = searchText;
    request.conferenceOnly = conferenceOnly;
    request.selectedNumbers = selectedNumbers;
    request.pickingParticipants = AppGlobals::isConferenceSelectionMode();
    request.checkable = rowsCheckable;
    if (!force && historyBusy) {
        qDebug() << "ModelsEditor::setupHistoryModel"
                 << "Future zajety, zabijam go i odraczam wywolanie nastepny raz z nowymi danymi";
        pendingFlag = true;
        pending = request;
        return;
    }
    historyBusy = true;
    delivered = HistoryBuild();
    qDebug() << "FUTURE RUN:" << nowMs();
    watcher.setFuture(QtConcurrent::run(this, &ModelsEditor::futureFunctionForSetupHistoryModel, request));
}

void ModelsEditor::taskCompleted()
{
    qDebug() << "FUTURE COMPLETED:" << nowMs();
    const HistoryBuild build = watcher.result();
    if (pendingFlag) {
        pendingFlag = false;
        qDebug() << "ModelsEditor::taskCompleted"
                 << "Zmienily sie dane podczas future - jeszcze raz";
        qDeleteAll(build.items);
        setupHistoryModel(pending.searchText, pending.conferenceOnly, pending.selectedNumbers, true);
        return;
    }
    delivered = build;
    emit appendHmodel(build.items, build.conferenceOnly && build.items.isEmpty());
}

void ModelsEditor::appendCompleted()
{
    emit refreshAllSilenceSet();
    if (!historyBusy)
        return;
    delivered = HistoryBuild();
    // a request made while the rows were being appended runs now, or it would wait for the next
    if (pendingFlag) {
        pendingFlag = false;
        setupHistoryModel(pending.searchText, pending.conferenceOnly, pending.selectedNumbers, true);
        return;
    }
    historyBusy = false;
}

QString ModelsEditor::findConferenceName(QSqlDatabase &db, const QString &conferenceId) const
{
    QString name = HistoryHousekeeping::findConferenceName(db, conferenceId);
    if (name.isEmpty()) {
        name = tr("Conference");
        qDebug() << "ModelsEditor::findConferenceName"
                 << "ERROR nie moge pobrac nazwy dla podanej konferencji id:"
                 << HistoryHousekeeping::bareConferenceId(conferenceId) << " Dam domyslna nazwe:" << name;
    }
    return name;
}

QStandardItem *ModelsEditor::conferenceItem(QSqlDatabase &db, const QString &conferenceId, bool ownUnread)
{
    auto *item = new QStandardItem(conferenceId);
    const QString name = findConferenceName(db, conferenceId);
    item->setData(name, Name);
    item->setData(conferenceId, ExtNo);
    item->setData(conferencePrefix() + conferenceId, ContactId);
    item->setData(int(Entry), RowKind);
    item->setData(0, UnreadCount);

    // the type of the newest row; 0 is not a type
    int type = 1;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT MAX(idX), conferenceType FROM history WHERE conferenceID = ?;"));
    query.addBindValue(conferenceId);
    if (!query.exec()) {
        qDebug() << "ModelsEditor::findConferenceType"
                 << "ERROR" << query.executedQuery() << query.lastError();
    } else if (query.next()) {
        const int stored = query.value(1).toInt();
        if (stored != 0) {
            type = stored;
        } else {
            qDebug() << "ModelsEditor::findConferenceType"
                     << "Nieznany typ konferencji odczytany z bazy! cID:" << conferenceId << "cName:" << name << "cType"
                     << stored;
        }
    }
    item->setData(type, ConferenceType);
    item->setData(ownUnread ? QStringLiteral("1") : QStringLiteral("0"), Unread);
    bool silenced = false;
    emit isSilecne(conferencePrefix() + conferenceId, &silenced);
    item->setData(silenced, Silenced);
    return item;
}

void ModelsEditor::addSuggestedContacts(QSqlDatabase &db, const HistoryRequest &request, const QStringList &shown,
                                        QList<QStandardItem *> &items) const
{
    if (request.searchText.isEmpty())
        return;
    QSqlQuery query(db);
    if (!getQuerryForAllContacts(0, listName(AllContacts), request.searchText).exec(query, "ModelsEditor::addSuggestedContacts"))
        return;
    const QSet<QString> known(shown.cbegin(), shown.cend());
    bool headerAdded = false;
    QStandardItem *current = nullptr;
    QString currentId;
    while (query.next()) {
        const QString id = query.value(kContactsColumns.contactId).toString();
        if (known.contains(id))
            continue;
        if (current && id == currentId) {
            addNumber(current, query.value(kContactsColumns.phone).toString());
            continue;
        }
        if (!headerAdded) {
            qDebug() << "dodaje sugerowane";
            items << suggestedHeader();
            headerAdded = true;
        }
        current = newContactItem(query, kContactsColumns, SuggestedEntry, request.checkable);
        current->setData(true, Suggested);
        currentId = id;
        items << current;
    }
}

namespace {

// The questions the history build asks of every partner row, prepared once per run.
class PartnerLookup
{
public:
    explicit PartnerLookup(QSqlDatabase &db) : db(db), byExtension(db), phoneOwner(db), byContact(db)
    {
        // the same rows, in the same order, as the phone book's view of one contact with its
        // default number first
        const QString head = QStringLiteral(
            "SELECT c.contactid, c.name, c.idextno, c.extno, c.favorite, CASE WHEN p2.phone_no IS NOT NULL THEN "
            "p2.phone_no ELSE phones.phone_no END AS phone_no, c.private, c.type FROM contacts c LEFT OUTER JOIN "
            "phones ON c.contactid = phones.contactid LEFT OUTER JOIN phones p2 ON c.defaultphoneid = p2.phoneoid ");
        byExtension.prepare(head + QStringLiteral("WHERE c.extno = ? ORDER BY c.name;"));
        phoneOwner.prepare(QStringLiteral("SELECT phones.contactid FROM phones WHERE phones.phone_no = ?;"));
        byContact.prepare(head + QStringLiteral("WHERE c.contactid = ? ORDER BY c.name;"));
    }

    // the contact whose extension is number, or null
    QStandardItem *contactByExtension(const QString &number) { return contact(byExtension, number); }

    // the contact that owns the number, or null
    QStandardItem *contactByPhone(const QString &number)
    {
        phoneOwner.addBindValue(number);
        if (!phoneOwner.exec()) {
            qDebug() << "ModelsEditor::futureFunctionForSetupHistoryModel" << phoneOwner.executedQuery()
                     << phoneOwner.lastError();
            return nullptr;
        }
        if (!phoneOwner.next())
            return nullptr;
        const QVariant owner = phoneOwner.value(0);
        phoneOwner.finish();
        return contact(byContact, owner);
    }

    int unreadCount(const QStandardItem *item)
    {
        const QStringList numbers = itemNumbers(item);
        if (numbers.isEmpty())
            return 0;
        QString sql = QStringLiteral(
            "SELECT COUNT(unread) FROM history WHERE Unread = 1 AND HType != 1 AND HType != 18 AND HType != 20 ");
        QSqlQuery query(db);
        const QString contactId = item->data(ContactId).toString();
        if (contactId.startsWith(conferencePrefix())) {
            sql += QStringLiteral(" AND (conferenceID = ?);");
            query.prepare(sql);
            query.addBindValue(HistoryHousekeeping::bareConferenceId(contactId));
        } else {
            sql += QStringLiteral(" AND (CNumber = ? ");
            for (int i = 1; i < numbers.size(); ++i)
                sql += QStringLiteral(" OR CNumber = ? ");
            sql += QStringLiteral(" ) AND (conferenceID IS NULL);");
            query.prepare(sql);
            for (const QString &number : numbers)
                query.addBindValue(number);
        }
        if (!query.exec()) {
            qWarning() << "ModelsEditor::changeUserUnreadCount : Error geting Unread count" << query.executedQuery()
                       << query.lastError();
            return 0;
        }
        return query.next() ? query.value(0).toInt() : 0;
    }

    // whether an own message to the group is still unread; also when that cannot be told
    bool isUnreadForConference(const QString &conferenceId)
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "SELECT COUNT(*) FROM history WHERE  conferenceID = ? AND  HType = 18 AND Unread = 1; "));
        query.addBindValue(conferenceId);
        if (!query.exec()) {
            qDebug() << "ModelsEditor::isUnreadForConference"
                     << "Error SQL: " << query.executedQuery() << query.lastError();
            return true;
        }
        return !query.next() || query.value(0).toInt() > 0;
    }

    // A group whose rows carry mixed types takes the type of its oldest row.
    void fixConferenceType(const QString &conferenceId)
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "select conferenceType from history where conferenceID=? group by conferenceType order by idX;"));
        query.addBindValue(conferenceId);
        if (!query.exec()) {
            qDebug() << "ModelsEditor::fixConferenceType"
                     << " : query error" << query.executedQuery() << query.lastError();
            return;
        }
        int types = 0;
        while (query.next())
            ++types;
        if (types < 2)
            return;
        query.finish();
        int type = -1;
        HistoryHousekeeping::fixConferenceType(db, conferenceId, type);
        if (type < 0)
            return; // the oldest row has no type to give
        qDebug() << "Conference:" << conferenceId
                 << " uszkodzona (pomieszanie typwow - mantis 44053) - bede naprawial ustawiajac typ:" << type;
        query.prepare(QStringLiteral("update history set conferenceType=? where conferenceID=?"));
        query.addBindValue(type);
        query.addBindValue(conferenceId);
        if (!query.exec())
            qDebug() << "ModelsEditor::fixConferenceType"
                     << " : query error" << query.executedQuery() << query.lastError();
    }

private:
    QStandardItem *contact(QSqlQuery &query, const QVariant &key)
    {
        query.addBindValue(key);
        if (!query.exec()) {
            qDebug() << "ModelsEditor::futureFunctionForSetupHistoryModel" << query.executedQuery()
                     << query.lastError();
            return nullptr;
        }
        QStandardItem *found = nullptr;
        // the first contact only: one row per partner
        collectContacts(query, kSingleContactColumns, Entry, false, [&found](QStandardItem *item) { found = item; }, 1);
        query.finish();
        if (found)
            found->setData(0, UnreadCount);
        return found;
    }

    QSqlDatabase &db;
    QSqlQuery byExtension;
    QSqlQuery phoneOwner;
    QSqlQuery byContact;
};

} // namespace

ModelsEditor::HistoryBuild ModelsEditor::futureFunctionForSetupHistoryModel(const HistoryRequest &request)
{
    qDebug() << "FUTURE START:" << nowMs();
    HistoryBuild build;
    build.conferenceOnly = request.conferenceOnly;
    QSqlDatabase db;
    if (!DBConnection::openDBConnection(db, DBConnection::noUserId)) {
        qDebug() << "ModelsEditor::futureFunctionForSetupHistoryModel"
                 << "Baza zamknieta. odpuszczam wykonanie funcji";
        return build;
    }
    HistoryHousekeeping::ensureLookupIndexes(db);
    {
        PartnerLookup lookup(db);
        QSqlQuery history(db);
        const bool ok = getQuerryForHistory(request.searchText, request.conferenceOnly)
                            .exec(history, "ModelsEditor::futureFunctionForSetupHistoryModel");
        QSet<QString> conferences;
        QStringList shown;
        const auto fillRoles = [&](QStandardItem *item, bool message, bool selectable) {
            const QString number = history.value(HCNumber).toString();
            item->setData(formatHistoryDate(history.value(HStartTime).toString()), StartTime);
            item->setData(history.value(HSource).toInt(), Source);
            const int type = history.value(HHType).toInt();
            item->setData(type, HType);
            item->setData(history.value(HContactsType).toString(), ContactsType);
            item->setData(!message && request.pickingParticipants ? 0 : lookup.unreadCount(item), UnreadCount);
            item->setData(number, CNumber);
            const bool selected = selectable && !number.isEmpty()
                                  && std::any_of(request.selectedNumbers.cbegin(), request.selectedNumbers.cend(),
                                                 [&number](const QString &picked) { return picked.contains(number); });
            item->setData(selected, ConferenceSelected);
            if (message) {
                item->setData(messagePreview(history.value(HText).toString(), history.value(HSmsId), type), MessageText);
                item->setData(history.value(HSmsId), SmsId);
                item->setData(history.value(HUnread), Unread);
            } else {
                item->setData(history.value(HCNameX).toString(), CName);
            }
        };
        while (ok && history.next()) {
            const QString conferenceId = history.value(HConferenceId).toString();
            if (!conferenceId.isEmpty()) {
                if (conferences.contains(conferenceId))
                    continue;
                conferences.insert(conferenceId);
                lookup.fixConferenceType(conferenceId);
                const bool ownUnread = !request.pickingParticipants && lookup.isUnreadForConference(conferenceId);
                QStandardItem *item = conferenceItem(db, conferenceId, ownUnread);
                fillRoles(item, false, false);
                build.items << item;
            } else {
                const QString number = history.value(HCNumber).toString();
                QStandardItem *item = lookup.contactByExtension(number);
                const bool byExtension = item != nullptr;
                if (!item)
                    item = lookup.contactByPhone(number);
                if (!item) {
                    item = new QStandardItem(QString());
                    item->setData(history.value(HCNameX).toString(), Name);
                    item->setData(int(Entry), RowKind);
                    item->setData(number, PhoneNumber0);
                    item->setData(QString(), AppInfo);
                    item->setData(QString(), AppInfoTime);
                    item->setData(QString(), PhoneState);
                    item->setData(QString(), AppState);
                    item->setData(0, CustomState);
                    item->setData(0, UnreadCount);
                }
                const bool message = history.value(HSource).toInt() != CallRow;
                fillRoles(item, message, true);
                if (!message && !byExtension)
                    item->setData(history.value(HCType), CType);
                build.items << item;
            }
            shown << build.items.last()->data(ContactId).toString();
        }
        history.finish();
        addSuggestedContacts(db, request, shown, build.items);
    }
    db = QSqlDatabase();
    DBConnection::removeThreadConnection();
    return build;
}

// ---- contact list ----

void ModelsEditor::setItemsCheckable(bool checkable)
{
    rowsCheckable = checkable;
}

void ModelsEditor::setContactsFromAllQueryToModel(QStandardItemModel *model, int groupId, const QString &listName,
                                                  const QString &searchText, int mode)
{
    qDebug() << "ModelsEditor::setContactsFromAllQueryToModel"
             << " start Time = " << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    if (!model)
        return;
    fillTimer.start();
    if (mode == NewFill || !fillKnown || model != contactModel) {
        // a new fill: whatever an earlier one still reads or inserts is dropped
        ++contactGeneration;
        dropPendingChunks();
        contactModel = model;
        ContactRequest request;
        request.generation = contactGeneration;
        request.groupId = groupId;
        request.listName = listName;
        request.kind = groupId != 0 ? OtherList : listKind(listName);
        request.searchText = searchText;
        request.mode = NewFill;
        request.checkable = rowsCheckable;
        lastFill = request;
        fillKnown = true;
        fillMore = false;
        moreItem = QPersistentModelIndex();
        emptyItem = QPersistentModelIndex();
        startContactRead(request);
        return;
    }
    // one continuation at a time, and only while rows remain
    if (contactReading || !pendingChunks.isEmpty() || !fillMore) {
        qDebug() << "ModelsEditor::setContactsFromAllQueryToModel"
                 << "nothing to continue" << contactReading << pendingChunks.size() << fillMore;
        return;
    }
    if (moreItem.isValid())
        contactModel->removeRow(moreItem.row(), moreItem.parent());
    moreItem = QPersistentModelIndex();
    fillMore = false;
    ContactRequest request = lastFill;
    request.mode = mode == AllItems ? AllItems : MoreItems;
    request.checkable = rowsCheckable;
    startContactRead(request);
}

void ModelsEditor::onLoadMoreItems(bool all)
{
    if (!fillKnown || !contactModel)
        return;
    setContactsFromAllQueryToModel(contactModel, lastFill.groupId, lastFill.listName, lastFill.searchText,
                                   all ? AllItems : MoreItems);
}

void ModelsEditor::startContactRead(const ContactRequest &request)
{
    contactReading = true;
    // forget the runs that ended
    contactRuns.erase(std::remove_if(contactRuns.begin(), contactRuns.end(),
                                     [](const QFuture<void> &run) { return run.isFinished(); }),
                      contactRuns.end());
    contactRuns << QtConcurrent::run(this, &ModelsEditor::readContacts, request);
}

void ModelsEditor::postContactsChunk(quint64 generation, const ContactsChunk &chunk)
{
    bool first = false;
    {
        QMutexLocker lock(&arrivedLock);
        first = arrived.isEmpty();
        arrived << qMakePair(generation, chunk);
    }
    if (first)
        QMetaObject::invokeMethod(this, &ModelsEditor::takeArrivedChunks, Qt::QueuedConnection);
}

void ModelsEditor::takeArrivedChunks()
{
    QList<QPair<quint64, ContactsChunk>> taken;
    {
        QMutexLocker lock(&arrivedLock);
        taken.swap(arrived);
    }
    for (const auto &piece : qAsConst(taken))
        receiveContactsChunk(piece.first, piece.second);
}

// pool thread
void ModelsEditor::readContacts(const ContactRequest &request)
{
    ContactsChunk chunk;
    chunk.last = true;
    chunk.key = request.after;
    chunk.read = request.readBefore;
    QSqlDatabase db;
    if (!DBConnection::openDBConnection(db, DBConnection::noUserId)) {
        qDebug() << "ModelsEditor::setContactsFromAllQueryToModel"
                 << "Baza zamknieta. odpuszczam wykonanie funcji";
        postContactsChunk(request.generation, chunk);
        return;
    }
    HistoryHousekeeping::ensureLookupIndexes(db);
    const bool searching = !request.searchText.isEmpty();
    int limit = request.mode == AllItems ? -1 : contactsPageRows;
    if (searching)
        limit = contactsSearchRows - request.readBefore;
    bool cancelled = false;
    if (limit != 0) {
        QSqlQuery query(db);
        const Statement st =
            getQuerryForAllContacts(request.groupId, request.listName, request.searchText, request.after, limit);
        qDebug() << "ModelsEditor::getQuerryForAllContacts : " << st.sql;
        int read = 0;
        if (st.exec(query, "ModelsEditor::getQuerryForAllContacts")) {
            while (query.next()) {
                // the statement gives one row per contact
                chunk.contacts << newContactItem(query, kContactsColumns, Entry, request.checkable);
                chunk.key.valid = true;
                chunk.key.name = query.value(kContactsColumns.name);
                chunk.key.contactId = query.value(kContactsColumns.contactId);
                ++read;
                if (read % 250 == 0 && contactGeneration != request.generation) {
                    cancelled = true;
                    break;
                }
                // all the rest: hand it over a page at a time while reading on
                if (chunk.contacts.size() == contactsPageRows && request.mode == AllItems) {
                    ContactsChunk part;
                    part.contacts = chunk.contacts;
                    chunk.contacts.clear();
                    postContactsChunk(request.generation, part);
                }
            }
        }
        query.finish();
        chunk.read = request.readBefore + read;
        chunk.more = !cancelled && !searching && request.mode != AllItems && read == limit;
    }
    if (!cancelled && request.kind == Favorites) {
        QSqlQuery query(db);
        if (getQuerryForContactsInGroups(request.searchText).exec(query, "ModelsEditor::getQuerryForContactsInGroups")) {
            qDebug() << "Query:  select contacts for groups executed";
            QStandardItem *header = nullptr;
            QVariant headerId;
            QStandardItem *current = nullptr;
            QVariant currentId;
            while (query.next()) {
                const QVariant groupId = query.value(0);
                if (!header || groupId != headerId) {
                    header = new QStandardItem(query.value(1).toString());
                    header->setData(groupId, Name);
                    header->setData(query.value(2).toInt() > 0, Favorite);
                    header->setData(int(GroupHeader), RowKind);
                    headerId = groupId;
                    current = nullptr;
                    chunk.extras << header;
                }
                const QVariant id = query.value(kGroupColumns.contactId);
                if (current && id == currentId) {
                    addNumber(current, query.value(kGroupColumns.phone).toString());
                    continue;
                }
                current = newContactItem(query, kGroupColumns, Entry, request.checkable);
                currentId = id;
                header->appendRow(current);
            }
        }
    }
    if (!cancelled && searching && request.kind != AllContacts) {
        QSqlQuery query(db);
        if (getQuerryForSearchElseware(request.groupId, request.listName, request.searchText)
                .exec(query, "ModelsEditor::getQuerryForSearchElseware")) {
            QStandardItem *header = suggestedHeader();
            collectContacts(query, kContactsColumns, Entry, true, [header](QStandardItem *item) { header->appendRow(item); });
            if (header->rowCount() > 0)
                chunk.extras << header;
            else
                delete header;
        }
    }
    db = QSqlDatabase();
    DBConnection::removeThreadConnection();
    if (cancelled) {
        qDeleteAll(chunk.contacts);
        qDeleteAll(chunk.extras);
        return;
    }
    postContactsChunk(request.generation, chunk);
}

void ModelsEditor::receiveContactsChunk(quint64 generation, const ContactsChunk &chunk)
{
    if (generation != contactGeneration || !contactModel) {
        qDeleteAll(chunk.contacts);
        qDeleteAll(chunk.extras);
        if (generation == contactGeneration && chunk.last)
            contactReading = false;
        return;
    }
    pendingChunks << chunk;
    if (!sliceScheduled) {
        sliceScheduled = true;
        QTimer::singleShot(0, this, &ModelsEditor::insertNextSlice);
    }
}

// Inserts what the pool read in slices short enough for the GUI thread to stay responsive:
// each slice is one insertion of rows, and one turn of the event loop inserts slices for a few
// milliseconds at most.
void ModelsEditor::insertNextSlice()
{
    sliceScheduled = false;
    if (!contactModel) {
        dropPendingChunks();
        contactReading = false;
        return;
    }
    constexpr qint64 turnBudgetNs = 5 * 1000 * 1000;
    QElapsedTimer turn;
    turn.start();
    QStandardItem *root = contactModel->invisibleRootItem();
    while (!pendingChunks.isEmpty() && turn.nsecsElapsed() < turnBudgetNs) {
        ContactsChunk &chunk = pendingChunks.first();
        QElapsedTimer slice;
        slice.start();
        if (!chunk.contacts.isEmpty()) {
            const int n = qMin(sliceRows, chunk.contacts.size());
            root->appendRows(chunk.contacts.mid(0, n));
            chunk.contacts.erase(chunk.contacts.begin(), chunk.contacts.begin() + n);
            // keep one insertion within a few milliseconds, whatever the model's watchers cost
            const qint64 ns = slice.nsecsElapsed();
            if (ns < 1500 * 1000 && sliceRows < 4000)
                sliceRows *= 2;
            else if (ns > 4 * 1000 * 1000 && sliceRows > 25)
                sliceRows /= 2;
        } else if (!chunk.extras.isEmpty()) {
            // a group header with its contacts
            root->appendRow(chunk.extras.takeFirst());
        } else {
            const ContactsChunk done = pendingChunks.takeFirst();
            if (done.last)
                finishContactRequest(done);
        }
    }
    if (!pendingChunks.isEmpty()) {
        sliceScheduled = true;
        QTimer::singleShot(0, this, &ModelsEditor::insertNextSlice);
    }
}

void ModelsEditor::finishContactRequest(const ContactsChunk &chunk)
{
    contactReading = false;
    lastFill.after = chunk.key;
    lastFill.readBefore = chunk.read;
    fillMore = chunk.more;
    qDebug() << "ModelsEditor::setContactsFromAllQueryToModel"
             << " ended ALL after : " << fillTimer.elapsed() << " | current time "
             << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    QStandardItem *root = contactModel->invisibleRootItem();
    if (chunk.more) {
        QStandardItem *more = makeMarkerItem(moreMarker());
        root->appendRow(more);
        moreItem = QPersistentModelIndex(more->index());
    } else if (emptyItem.isValid()) {
        qDebug() << "ERROR - mialem dodac emptyItem ale juz jest!! cos nie tak!";
    } else {
        QStandardItem *empty = makeMarkerItem(emptyMarker());
        root->appendRow(empty);
        emptyItem = QPersistentModelIndex(empty->index());
    }
    emit contactsFilled(chunk.more);
}

void ModelsEditor::clearContactModel(QStandardItemModel *model)
{
    if (!model || model->rowCount() == 0)
        return;
    const bool idle = rowsToDelete.isEmpty();
    while (model->columnCount() > 0)
        rowsToDelete << model->takeColumn(model->columnCount() - 1);
    // the rows are empty now: this only resets the model
    model->clear();
    if (idle)
        QTimer::singleShot(0, this, &ModelsEditor::deleteNextRows);
}

void ModelsEditor::deleteNextRows()
{
    // a group header takes its contacts with it, so the slice is counted in time, not in rows
    QElapsedTimer slice;
    slice.start();
    while (!rowsToDelete.isEmpty() && slice.nsecsElapsed() < 3 * 1000 * 1000) {
        for (int i = 0; i < 200 && !rowsToDelete.isEmpty(); ++i)
            delete rowsToDelete.takeLast();
    }
    if (!rowsToDelete.isEmpty())
        QTimer::singleShot(0, this, &ModelsEditor::deleteNextRows);
}

void ModelsEditor::dropPendingChunks()
{
    for (const ContactsChunk &chunk : qAsConst(pendingChunks)) {
        qDeleteAll(chunk.contacts);
        qDeleteAll(chunk.extras);
    }
    pendingChunks.clear();
}
