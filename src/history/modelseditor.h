#pragma once
// Fills the history list and the contact list of the main window from the user's database. Both
// are read on the global thread pool, each run on its own connection; the rows cross to the GUI
// thread as finished items. The owner gets no window pointer: it is given only a QObject parent,
// and presence is written on the rows by the main window after each append.

#include "contactliststore.h"
#include "historyitemrole.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <memory>

class HistoryListStore;
class QStandardItem;
class QStandardItemModel;

class ModelsEditor : public QObject
{
    Q_OBJECT

public:
    // the built-in lists, in the order of listNames()
    enum ListKind { Favorites, LastUsed, AllContacts, InternalNumbers, Public, Private, OtherList };
    static_assert(int(OtherList) == int(ContactListStore::OtherList) && int(Private) == int(ContactListStore::Private),
                  "the lists are told to the store by their number");
    // fill modes of the contact list
    enum FillMode { NewFill = 0, MoreItems = 1, AllItems = 2 };

    static constexpr int historyPartners = 100;
    static constexpr int contactsPageRows = 1000;
    static constexpr int contactsSearchRows = 500;
    static constexpr int elsewhereSearchRows = 100;

    // a contact list is being read or put into its model
    bool isFillingContacts() const { return contactReading || !pendingChunks.isEmpty(); }
    // the history list is being read or put into its model, or a newer request waits
    bool isFillingHistory() const { return historyBusy; }

    // An SQL text with the values for its "?" placeholders, in order (made and run by the
    // database area's list stores).
    using Statement = ContactListStore::Statement;
    // Where the contact list goes on: the (name, contactid) of the last contact read.
    using ContactKey = ContactListStore::ContactKey;

    // The history list's result of one run, owned by the receiver of appendHmodel.
    struct HistoryBuild
    {
        QList<QStandardItem *> items;
        bool conferenceOnly = false;
    };

    // One piece of the contact list read by the pool: contact rows first, then the rows that
    // follow them (favourite groups, suggested contacts). The last piece of a request carries
    // whether more rows remain and where they start.
    struct ContactsChunk
    {
        QList<QStandardItem *> contacts;
        QList<QStandardItem *> extras;
        bool last = false;
        bool more = false;
        ContactKey key;
        int read = 0;
    };

    explicit ModelsEditor(QObject *parent = nullptr);
    // Waits for the runs in progress; items they built are dropped.
    ~ModelsEditor() override;

    QStringList listNames() const { return names; }
    QString listName(ListKind kind) const { return names.value(kind); }
    ListKind listKind(const QString &listName) const;

    // The contacts of a list (groupId 0: a built-in list by name) matching searchText, ordered by
    // name, at most contactsSearchRows when searching. With after, only the contacts behind that
    // key; limit > 0 caps the rows. Columns: contactid, name, idextno, extno, favorite, phone_no,
    // private, private, type.
    Statement getQuerryForAllContacts(int groupId, const QString &listName, const QString &searchText,
                                      const ContactKey &after, int limit) const;
    Statement getQuerryForAllContacts(int groupId, const QString &listName, const QString &searchText) const
    {
        return getQuerryForAllContacts(groupId, listName, searchText, ContactKey(), -1);
    }
    // the contacts that the list of groupId or listName leaves out, matching searchText
    Statement getQuerryForSearchElseware(int groupId, const QString &listName, const QString &searchText) const;
    // the favourite groups with their contacts, matching searchText when it is not empty
    static Statement getQuerryForContactsInGroups(const QString &searchText);
    // the history rows of the list: the newest row of each partner
    static Statement getQuerryForHistory(const QString &searchText, bool conferenceOnly);

    // The search text as a case-blind GLOB pattern: "*", "?" and "[" match only themselves.
    static QString globPattern(const QString &searchText);

    // "HH:mm" today, "yesterday", "d MMM (dd)" this year, "d MMM yyyy(dd)" before
    static QString formatHistoryDate(const QString &startTime, const QDateTime &now = QDateTime::currentDateTime());
    // the short text of a message row in the list
    static QString messagePreview(const QString &text, const QVariant &smsId, int historyType);

    // A marker row: the spacer ("##__EMPTY__##"), the "more" row ("##__MORE__##") or the empty
    // conference list ("##__EMPTY_CONFERENCE_LIST__##").
    static QStandardItem *makeMarkerItem(const QString &marker);

public slots:
    // Starts a run of the history list, or keeps the request (a newer one replaces it) while a
    // run or its append is in progress.
    void setupHistoryModel(const QString &searchText, bool conferenceOnly, const QStringList &selectedNumbers,
                           bool force = false);
    // The main window appended the last run: the next run may start.
    void appendCompleted();
    // Contact items made from now on are checkable (conference participants being picked).
    void setItemsCheckable(bool checkable);
    // Fills model (cleared by the caller) with the contacts of a list, or continues the last fill
    // (MoreItems: the next page, AllItems: the rest). The rows arrive in slices; contactsFilled
    // tells when a request is in the model.
    void setContactsFromAllQueryToModel(QStandardItemModel *model, int groupId, const QString &listName,
                                        const QString &searchText, int mode);
    // "Show more" (false) and "Show all" (true) of the contact list
    void onLoadMoreItems(bool all);
    // Empties a list model at once and deletes its rows a slice at a time afterwards: clear()
    // deletes every row before it returns, which holds the GUI thread on a long list.
    void clearContactModel(QStandardItemModel *model);

signals:
    // A finished run: the receiver owns the items (it appends them to its model).
    void appendHmodel(QList<QStandardItem *> itemList, bool showEmptyConference);
    // Emitted on the pool thread while a group conversation is built: connect it with
    // Qt::DirectConnection; the receiver stores into *rv whether the conversation cid
    // ("UCONF" + id) is silenced.
    void isSilecne(QString cid, bool *rv);
    void refreshAllSilenceSet();
    // the rows of a contact-list request are all in the model (more: a "more" row ends it)
    void contactsFilled(bool more);

private slots:
    void taskCompleted();

private:
    struct HistoryRequest
    {
        QString searchText;
        bool conferenceOnly = false;
        QStringList selectedNumbers;
        bool pickingParticipants = false;
        bool checkable = false;
    };
    struct ContactRequest
    {
        quint64 generation = 0;
        int groupId = 0;
        QString listName;
        ListKind kind = OtherList;
        QString searchText;
        int mode = NewFill;
        bool checkable = false;
        ContactKey after;
        int readBefore = 0;
    };
    HistoryBuild futureFunctionForSetupHistoryModel(const HistoryRequest &request);
    void addSuggestedContacts(QSqlDatabase &db, const HistoryRequest &request, const QStringList &shown,
                              QList<QStandardItem *> &items) const;
    QStandardItem *conferenceItem(QSqlDatabase &db, HistoryListStore &store, const QString &conferenceId,
                                  bool ownUnread);
    QString findConferenceName(QSqlDatabase &db, const QString &conferenceId) const;

    void readContacts(const ContactRequest &request);
    void postContactsChunk(quint64 generation, const ContactsChunk &chunk);
    void takeArrivedChunks();
    void receiveContactsChunk(quint64 generation, const ContactsChunk &chunk);
    void insertNextSlice();
    void finishContactRequest(const ContactsChunk &chunk);
    void dropPendingChunks();
    void startContactRead(const ContactRequest &request);
    void deleteNextRows();

    QStringList names;

    // history list (GUI thread only)
    bool historyBusy = false;
    bool pendingFlag = false;
    HistoryRequest pending;
    QFutureWatcher<HistoryBuild> watcher;
    HistoryBuild delivered;

    // contact list
    bool rowsCheckable = false;
    QPointer<QStandardItemModel> contactModel;
    ContactRequest lastFill;
    bool fillKnown = false;
    bool fillMore = false;
    bool contactReading = false;
    std::atomic<quint64> contactGeneration{0};
    QList<QFuture<void>> contactRuns;
    // what the pool read and the GUI thread has not taken yet
    QMutex arrivedLock;
    QList<QPair<quint64, ContactsChunk>> arrived;
    QList<ContactsChunk> pendingChunks;
    bool sliceScheduled = false;
    int sliceRows = 200;
    QPersistentModelIndex moreItem;
    QPersistentModelIndex emptyItem;
    QElapsedTimer fillTimer;
    QList<QStandardItem *> rowsToDelete;
    // a long list is going: its memory goes back to the system once it is gone
    bool releaseAfterDeleting = false;
};
