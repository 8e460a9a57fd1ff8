#include "modelseditor.h"

#include "appglobals.h"
#include "dbconnection.h"
#include "heap.h"
#include "historyhousekeeping.h"
#include "historyliststore.h"
#include "localdates.h"

#include <QDebug>
#include <QLocale>
#include <QSet>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using namespace HistoryItemRole;

namespace {

const char *const kHistoryFormat = "yyyy-MM-dd hh:mm:ss";

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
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

// the few kinds of contact, one shared text each instead of a copy per row
QString sharedContactType(const QString &type)
{
    static const QString known[] = {QStringLiteral("Public"), QStringLiteral("Private"), QStringLiteral("Subscriber")};
    for (const QString &kind : known) {
        if (type == kind)
            return kind;
    }
    return type;
}

// A row of a list of 50,000 contacts costs what its roles cost: an item keeps them in one array
// that doubles as it grows, so a role that holds nothing (an empty text, false) is left out (it
// reads the same), and so is the check box's flag of a row that has none (the default flags).
QStandardItem *newContactItem(const ContactListStore::ContactRow &row, int rowKind, bool checkable)
{
    auto *item = new QStandardItem;
    if (!row.idExtNo.isEmpty())
        item->setText(row.idExtNo);
    item->setData(row.name.toString(), Name);
    if (!row.extNo.isEmpty())
        item->setData(row.extNo, ExtNo);
    if (row.favorite > 0)
        item->setData(true, Favorite);
    item->setData(row.contactId, ContactId);
    item->setData(sharedContactType(row.type), ContactType);
    item->setData(rowKind, RowKind);
    if (!row.phone.isEmpty())
        item->setData(row.phone, PhoneNumber0);
    for (const QString &number : row.morePhones)
        addNumber(item, number);
    if (checkable)
        item->setCheckable(true);
    return item;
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

QString ModelsEditor::globPattern(const QString &searchText)
{
    return ContactListStore::globPattern(searchText);
}

ModelsEditor::ListKind ModelsEditor::listKind(const QString &listName) const
{
    const int at = names.indexOf(listName);
    return at < 0 ? OtherList : ListKind(at);
}

ModelsEditor::Statement ModelsEditor::getQuerryForAllContacts(int groupId, const QString &listName,
                                                                const QString &searchText, const ContactKey &after,
                                                                int limit) const
{
    int cap = limit;
    if (!searchText.isEmpty())
        cap = cap > 0 ? qMin(cap, contactsSearchRows) : contactsSearchRows;
    return ContactListStore::contacts(groupId, ContactListStore::ListKind(listKind(listName)), false, searchText,
                                      after, cap);
}

ModelsEditor::Statement ModelsEditor::getQuerryForSearchElseware(int groupId, const QString &listName,
                                                                   const QString &searchText) const
{
    const Statement st =
        ContactListStore::contacts(groupId, ContactListStore::ListKind(listKind(listName)), true, searchText,
                                   ContactKey(), searchText.isEmpty() ? -1 : elsewhereSearchRows);
    qDebug() << "ModelsEditor::getQuerryForSearchElseware"
             << " : " << st.sql;
    return st;
}

ModelsEditor::Statement ModelsEditor::getQuerryForContactsInGroups(const QString &searchText)
{
    const Statement st = ContactListStore::contactsInFavouriteGroups(searchText);
    qDebug() << "ModelsEditor::getQuerryForContactsInGroups : " << st.sql;
    return st;
}

ModelsEditor::Statement ModelsEditor::getQuerryForHistory(const QString &searchText, bool conferenceOnly)
{
    return HistoryListStore::partners(searchText, conferenceOnly, historyPartners);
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
    return LocalDates::dayWithWeekday(day, day.year() != today.year(), true);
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
    //: names of the groups of contacts (plural adjectives for "contacts": public and private contacts)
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

QStandardItem *ModelsEditor::conferenceItem(QSqlDatabase &db, HistoryListStore &store, const QString &conferenceId,
                                            bool ownUnread)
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
    const int stored = store.newestConferenceType(conferenceId);
    if (stored >= 0) {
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
    const QSet<QString> known(shown.cbegin(), shown.cend());
    bool headerAdded = false;
    ContactListStore(db).forEachContact(
        getQuerryForAllContacts(0, listName(AllContacts), request.searchText), "ModelsEditor::addSuggestedContacts",
        [&](const ContactListStore::ContactRow &row) {
            if (known.contains(row.contactId.toString()))
                return true;
            if (!headerAdded) {
                qDebug() << "dodaje sugerowane";
                items << suggestedHeader();
                headerAdded = true;
            }
            QStandardItem *item = newContactItem(row, SuggestedEntry, request.checkable);
            item->setData(true, Suggested);
            items << item;
            return true;
        });
}

namespace {

// unread calls and messages of the conversation an item stands for
int unreadCount(HistoryListStore &store, const QStandardItem *item)
{
    const QStringList numbers = itemNumbers(item);
    if (numbers.isEmpty())
        return 0;
    const QString contactId = item->data(ContactId).toString();
    if (contactId.startsWith(conferencePrefix()))
        return store.unreadOfConference(HistoryHousekeeping::bareConferenceId(contactId));
    return store.unreadOfNumbers(numbers);
}

// the first contact of a partner, without unread events yet; null when the book has none
QStandardItem *partnerItem(bool found, const ContactListStore::ContactRow &row)
{
    if (!found)
        return nullptr;
    QStandardItem *item = newContactItem(row, Entry, false);
    item->setData(0, UnreadCount);
    return item;
}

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
        HistoryListStore store(db);
        QSet<QString> conferences;
        QStringList shown;
        const auto fillRoles = [&](const HistoryListStore::PartnerRow &row, QStandardItem *item, bool message,
                                   bool selectable) {
            const QString &number = row.number;
            item->setData(formatHistoryDate(row.startTime), StartTime);
            item->setData(row.source, Source);
            const int type = row.hType;
            item->setData(type, HType);
            item->setData(row.contactsType, ContactsType);
            item->setData(!message && request.pickingParticipants ? 0 : unreadCount(store, item), UnreadCount);
            item->setData(number, CNumber);
            const bool selected = selectable && !number.isEmpty()
                                  && std::any_of(request.selectedNumbers.cbegin(), request.selectedNumbers.cend(),
                                                 [&number](const QString &picked) { return picked.contains(number); });
            item->setData(selected, ConferenceSelected);
            if (message) {
                item->setData(messagePreview(row.text, row.smsId, type), MessageText);
                item->setData(row.smsId, SmsId);
                item->setData(row.unread, Unread);
            } else {
                item->setData(row.nameOrConference, CName);
            }
        };
        store.forEachPartner(
            getQuerryForHistory(request.searchText, request.conferenceOnly),
            "ModelsEditor::futureFunctionForSetupHistoryModel", [&](const HistoryListStore::PartnerRow &row) {
                const QString &conferenceId = row.conferenceId;
                if (!conferenceId.isEmpty()) {
                    if (conferences.contains(conferenceId))
                        return;
                    conferences.insert(conferenceId);
                    store.fixConferenceType(conferenceId);
                    const bool ownUnread = !request.pickingParticipants && store.isUnreadForConference(conferenceId);
                    QStandardItem *item = conferenceItem(db, store, conferenceId, ownUnread);
                    fillRoles(row, item, false, false);
                    build.items << item;
                } else {
                    const QString &number = row.number;
                    ContactListStore::ContactRow contact;
                    QStandardItem *item = partnerItem(store.contactByExtension(number, &contact), contact);
                    const bool byExtension = item != nullptr;
                    if (!item)
                        item = partnerItem(store.contactByPhone(number, &contact), contact);
                    if (!item) {
                        item = new QStandardItem(QString());
                        item->setData(row.nameOrConference, Name);
                        item->setData(int(Entry), RowKind);
                        item->setData(number, PhoneNumber0);
                        item->setData(QString(), AppInfo);
                        item->setData(QString(), AppInfoTime);
                        item->setData(QString(), PhoneState);
                        item->setData(QString(), AppState);
                        item->setData(0, CustomState);
                        item->setData(0, UnreadCount);
                    }
                    const bool message = row.source != CallRow;
                    fillRoles(row, item, message, true);
                    if (!message && !byExtension)
                        item->setData(row.cType, CType);
                    build.items << item;
                }
                shown << build.items.last()->data(ContactId).toString();
            });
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
    ContactListStore store(db);
    if (limit != 0) {
        const Statement st =
            getQuerryForAllContacts(request.groupId, request.listName, request.searchText, request.after, limit);
        qDebug() << "ModelsEditor::getQuerryForAllContacts : " << st.sql;
        int read = 0;
        // the statement gives one row per contact
        store.forEachRow(st, "ModelsEditor::getQuerryForAllContacts", [&](const ContactListStore::ContactRow &row) {
            chunk.contacts << newContactItem(row, Entry, request.checkable);
            chunk.key.valid = true;
            chunk.key.name = row.name;
            chunk.key.contactId = row.contactId;
            ++read;
            if (read % 250 == 0 && contactGeneration != request.generation) {
                cancelled = true;
                return false;
            }
            // all the rest: hand it over a page at a time while reading on
            if (chunk.contacts.size() == contactsPageRows && request.mode == AllItems) {
                ContactsChunk part;
                part.contacts = chunk.contacts;
                chunk.contacts.clear();
                postContactsChunk(request.generation, part);
            }
            return true;
        });
        chunk.read = request.readBefore + read;
        chunk.more = !cancelled && !searching && request.mode != AllItems && read == limit;
    }
    if (!cancelled && request.kind == Favorites) {
        QStandardItem *header = nullptr;
        QVariant headerId;
        const bool done = store.forEachGroupMember(
            getQuerryForContactsInGroups(request.searchText), "ModelsEditor::getQuerryForContactsInGroups",
            [&](const ContactListStore::GroupRow &group, const ContactListStore::ContactRow &contact) {
                if (!header || group.id != headerId) {
                    header = new QStandardItem(group.name);
                    header->setData(group.id, Name);
                    header->setData(group.favorite, Favorite);
                    header->setData(int(GroupHeader), RowKind);
                    headerId = group.id;
                    chunk.extras << header;
                }
                header->appendRow(newContactItem(contact, Entry, request.checkable));
            });
        if (done)
            qDebug() << "Query:  select contacts for groups executed";
    }
    if (!cancelled && searching && request.kind != AllContacts) {
        QStandardItem *header = suggestedHeader();
        const bool done = store.forEachContact(
            getQuerryForSearchElseware(request.groupId, request.listName, request.searchText),
            "ModelsEditor::getQuerryForSearchElseware", [header](const ContactListStore::ContactRow &row) {
                header->appendRow(newContactItem(row, Entry, true));
                return true;
            });
        if (done && header->rowCount() > 0)
            chunk.extras << header;
        else
            delete header;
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
    // what the reading and the slices held is free now
    if (contactModel->rowCount() >= Heap::bigLoadRows)
        Heap::releaseFreeMemoryLater();
    emit contactsFilled(chunk.more);
}

void ModelsEditor::clearContactModel(QStandardItemModel *model)
{
    if (!model || model->rowCount() == 0)
        return;
    const bool idle = rowsToDelete.isEmpty();
    releaseAfterDeleting = releaseAfterDeleting || model->rowCount() >= Heap::bigLoadRows;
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
    if (!rowsToDelete.isEmpty()) {
        QTimer::singleShot(0, this, &ModelsEditor::deleteNextRows);
    } else if (releaseAfterDeleting) {
        releaseAfterDeleting = false;
        Heap::releaseFreeMemoryLater();
    }
}

void ModelsEditor::dropPendingChunks()
{
    for (const ContactsChunk &chunk : qAsConst(pendingChunks)) {
        qDeleteAll(chunk.contacts);
        qDeleteAll(chunk.extras);
    }
    pendingChunks.clear();
}
