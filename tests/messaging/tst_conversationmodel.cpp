// The rows of a conversation tab built from a real user database through the reader: day and
// unread separators, one row per group message with the weakest state of its recipients, the
// in-place updates, the shared-files entries, a long conversation read newest first with its
// older rows following in chunks, the typing row, and the chat/SMS switch. Offscreen.

#include "../common/poolhold.h"
#include "../common/poolpass.h"
#include "../common/timerpass.h"
#include "chatterlypreviousconversationgetter.h"
#include "conversationfixture.h"
#include "conversationitemrole.h"
#include "myfastlistview.h"
#include "singlemessagingwidget.h"
#include "tabbarform.h"

#include <QHeaderView>
#include <QSet>
#include <QSqlQuery>
#include <QSqlError>
#include <QtConcurrent>
#include <QThreadPool>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ConversationFixture;

namespace {

QString at(int daysBack, const char *time)
{
    return QDate::currentDate().addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

// the model as one letter per row: D day, U unread separator, W typing row, otherwise the HType;
// hidden rows left out
QStringList shape(SingleMessagingWidget &w)
{
    QStringList rows;
    QStandardItemModel *m = w.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (w.listView()->isRowHidden(r))
            continue;
        const QModelIndex i = m->index(r, 0);
        if (i.data(DaySeparatorRole).toInt() == 1)
            rows << QStringLiteral("D");
        else if (i.data(UnreadSeparatorRole).toInt() == 1)
            rows << QStringLiteral("U%1").arg(i.data(UnreadCountRole).toInt());
        else if (i.data(WritingRowRole).toInt() == 1)
            rows << QStringLiteral("W");
        else
            rows << QString::number(i.data(HTypeRole).toInt());
    }
    return rows;
}

QModelIndex rowWith(SingleMessagingWidget &w, int role, const QVariant &value)
{
    QStandardItemModel *m = w.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data(role) == value)
            return m->index(r, 0);
    }
    return QModelIndex();
}

void read(SingleMessagingWidget &w, QSqlDatabase &db)
{
    ChatterlyPreviousConversationGetter getter(&w, &db);
    getter.readTodaysConversations();
}

void readNewer(SingleMessagingWidget &w, QSqlDatabase &db)
{
    ChatterlyPreviousConversationGetter getter(&w, &db);
    getter.refreshConversations(w.getLastIdX() + 1);
}

// a conversation widget as the window sets one up for a colleague or a group
struct Tab {
    explicit Tab(const QString &key, const QString &partner = QStringLiteral("201"))
        : label(&tabs, false), w(&tabs, nullptr)
    {
        w.setConversationKey(key);
        w.setPartnerNumber(key.startsWith(QLatin1String("UCONF")) ? QString() : partner);
        w.setIsConference(key.startsWith(QLatin1String("UCONF")));
        w.setContactName(QStringLiteral("Anna Nowak"));
        w.setTabBarForm(&label);
        w.resize(500, 600);
    }
    QTabWidget tabs;
    TabBarForm label;
    SingleMessagingWidget w;
};

} // namespace

class TestConversationModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void daysAndUnread();
    void appendedRows();
    void firstRefreshIsFull();
    void groupMessageShowsWeakestState();
    void noticeOfAnotherOwner();
    void closingWhileThePoolIsBusyKeepsTheConnection();
    void fileRowsAndTheirEntries();
    void readStateOfOlderMessages_data();
    void readStateOfOlderMessages();
    void confirmationCodes_data();
    void confirmationCodes();
    void readerStatements();
    void longConversationNewestFirst();
    void longGroupConversationHasNoDuplicates();
    void rowsArrivingWhileOlderRowsLoad_data();
    void rowsArrivingWhileOlderRowsLoad();
    void openingMeasuresTheRowsInView_data();
    void openingMeasuresTheRowsInView();
    void typingRow();
    void chatAndSmsModes();
    void smsParts_data();
    void smsParts();
    void fileTypeIcons_data();
    void fileTypeIcons();

private:
    bool phone(int id, int contactId, const QString &number);
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

void TestConversationModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(openDatabase(m_dir.path(), QStringLiteral("301"), m_db));
}

void TestConversationModel::init()
{
    QSqlQuery q(m_db);
    QVERIFY2(q.exec(QStringLiteral("DELETE FROM history")), qPrintable(q.lastError().text()));
    QVERIFY(q.exec(QStringLiteral("DELETE FROM attachments WHERE id > 1")));
    QVERIFY(q.exec(QStringLiteral("DELETE FROM contacts")));
    QVERIFY(q.exec(QStringLiteral("DELETE FROM phones")));
    QVERIFY(contact(m_db, 1, QStringLiteral("Anna Nowak"), QStringLiteral("201")));
    QVERIFY(phone(1, 1, QStringLiteral("0221234567")));
    QVERIFY(phone(2, 1, QStringLiteral("0601234567")));
}

bool TestConversationModel::phone(int id, int contactId, const QString &number)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(contactId);
    q.addBindValue(number);
    return q.exec();
}

void TestConversationModel::daysAndUnread()
{
    Row r = textRow(1, 17, QStringLiteral("  Hello  "), at(1, "10:00:00"));
    QVERIFY(insert(m_db, r));
    r = textRow(2, 18, QStringLiteral("Hi"), at(1, "10:05:00"));
    r.unread = 1, r.report = 1;
    QVERIFY(insert(m_db, r));
    QVERIFY(insert(m_db, callRow(3, 3, QStringLiteral("0221234567"), 0, 0, at(0, "08:00:00"))));
    {
        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral("UPDATE history SET Unread = 1 WHERE HId = 3")));
    }
    r = textRow(4, 19, QStringLiteral("Code 4711"), at(0, "08:01:00"));
    r.number = QStringLiteral("0601234567"), r.unread = 1;
    QVERIFY(insert(m_db, r));
    r = textRow(5, 18, QStringLiteral("Thanks"), at(0, "08:02:00"));
    r.unread = 1, r.status = 2;
    QVERIFY(insert(m_db, r));
    // neither another number nor a group row of the same number belongs here
    r = textRow(6, 17, QStringLiteral("other"), at(0, "08:03:00"));
    r.number = QStringLiteral("305");
    QVERIFY(insert(m_db, r));
    r = textRow(7, 17, QStringLiteral("group"), at(0, "08:04:00"));
    r.conferenceId = QStringLiteral("42"), r.conferenceMsgId = QStringLiteral("G7");
    QVERIFY(insert(m_db, r));

    Tab tab(QStringLiteral("1"));
    read(tab.w, m_db);
    QCOMPARE(shape(tab.w), (QStringList{"D", "17", "18", "D", "U2", "3", "19", "18"}));
    QCOMPARE(tab.w.getUnreadCount(), 2);
    QCOMPARE(tab.label.getUnreadCount(), 2);
    QVERIFY(!tab.w.getIsNewConversation());

    const QModelIndex first = rowWith(tab.w, MIdRole, QStringLiteral("1"));
    QCOMPARE(first.data(TextRole).toString(), QStringLiteral("Hello"));
    QCOMPARE(first.data(OutgoingRole).toBool(), false);
    QCOMPARE(first.data(SourceRole).toInt(), 2);
    const QModelIndex sent = rowWith(tab.w, MIdRole, QStringLiteral("2"));
    QCOMPARE(sent.data(OutgoingRole).toBool(), true);
    QCOMPARE(SingleMessagingWidget::chooseConfirmationIconCodeForChat(sent.data(StatusRole).toInt(),
                                                                      sent.data(ReportRole).toInt(),
                                                                      sent.data(UnreadRole).toBool()),
             2);
    const QModelIndex call = rowWith(tab.w, HIdRole, 3);
    QCOMPARE(call.data(SourceRole).toInt(), 1);
    QCOMPARE(call.data(CNumberRole).toString(), QStringLiteral("0221234567"));
}

void TestConversationModel::appendedRows()
{
    Row r = textRow(1, 18, QStringLiteral("yesterday"), at(1, "10:00:00"));
    QVERIFY(insert(m_db, r));
    Tab tab(QStringLiteral("1"));
    read(tab.w, m_db);
    // yesterday's row; no bar of today while today has no row
    QCOMPARE(shape(tab.w), (QStringList{"D", "18"}));

    // the first message of today brings today's bar; unread incoming ones count under their separator
    r = textRow(2, 17, QStringLiteral("new"), at(0, "09:00:00"));
    r.unread = 1;
    QVERIFY(insert(m_db, r));
    r = textRow(3, 17, QStringLiteral("newer"), at(0, "09:01:00"));
    r.unread = 1;
    QVERIFY(insert(m_db, r));
    readNewer(tab.w, m_db);
    QCOMPARE(shape(tab.w), (QStringList{"D", "18", "D", "U2", "17", "17"}));
    QCOMPARE(tab.label.getUnreadCount(), 2);

    // nothing newer: nothing changes
    readNewer(tab.w, m_db);
    QCOMPARE(shape(tab.w).size(), 6);

    // the user read the tab: the next reply of the user's own dismisses the separator
    tab.label.setUnreadCount(0);
    r = textRow(4, 18, QStringLiteral("reply"), at(0, "09:02:00"));
    QVERIFY(insert(m_db, r));
    readNewer(tab.w, m_db);
    QCOMPARE(shape(tab.w), (QStringList{"D", "18", "D", "17", "17", "18"}));
    QVERIFY(!tab.w.isUnreadSeparatorShown());
}

void TestConversationModel::firstRefreshIsFull()
{
    QVERIFY(insert(m_db, textRow(1, 17, QStringLiteral("a"), at(0, "09:00:00"))));
    Tab tab(QStringLiteral("1"));
    ChatterlyPreviousConversationGetter getter(&tab.w, &m_db);
    // asked to append, a new tab still reads everything
    getter.refreshConversations(1000);
    QCOMPARE(shape(tab.w), (QStringList{"D", "17"}));

    // an empty conversation shows no day's bar
    Tab empty(QStringLiteral("U0700000000"), QStringLiteral("0700000000"));
    read(empty.w, m_db);
    QCOMPARE(shape(empty.w), QStringList());
    QVERIFY(empty.w.getIsNewConversation());
}

void TestConversationModel::groupMessageShowsWeakestState()
{
    // one group message to five recipients: one of them never got it
    const QList<QPair<int, int>> copies = {{1, 0}, {0, 1}, {0, 1}, {1, 2}, {0, 0}}; // unread, report
    int mId = 100;
    for (const auto &copy : copies) {
        Row r = textRow(++mId, 18, QStringLiteral("to all"), at(0, "08:00:00"));
        r.conferenceId = QStringLiteral("42"), r.conferenceMsgId = QStringLiteral("G1");
        r.number = QString::number(200 + mId), r.unread = copy.first, r.report = copy.second, r.status = 2;
        QVERIFY(insert(m_db, r));
    }
    Row r = textRow(200, 18, QStringLiteral("read by both"), at(0, "08:10:00"));
    r.conferenceId = QStringLiteral("42"), r.conferenceMsgId = QStringLiteral("G2"), r.status = 2;
    QVERIFY(insert(m_db, r));
    r.id = 201, r.number = QStringLiteral("305");
    QVERIFY(insert(m_db, r));

    Tab tab(QStringLiteral("UCONF42"));
    read(tab.w, m_db);
    QCOMPARE(shape(tab.w), (QStringList{"D", "18", "18"}));
    // the states come from a pool thread
    const QModelIndex g1 = rowWith(tab.w, ConferenceMsgIdRole, QStringLiteral("G1"));
    const QModelIndex g2 = rowWith(tab.w, ConferenceMsgIdRole, QStringLiteral("G2"));
    QTRY_COMPARE(g1.data(ConferenceStatusRole).toInt(), 0);
    QTRY_COMPARE(g2.data(ConferenceStatusRole).toInt(), 3);
    QVERIFY(tab.w.checkIsConfMessageOnList(QStringLiteral("G1")));

    // a further recipient's copy that arrives later changes the shown row, adds none
    r.id = 202, r.number = QStringLiteral("306"), r.unread = 1, r.report = 1;
    QVERIFY(insert(m_db, r));
    readNewer(tab.w, m_db);
    QCOMPARE(shape(tab.w), (QStringList{"D", "18", "18"}));
    QCOMPARE(g2.data(ConferenceStatusRole).toInt(), 2);

    // a copy the PBX has not answered yet: the message waits, it does not look sent
    r = textRow(210, 18, QStringLiteral("still going"), at(0, "08:20:00"));
    r.conferenceId = QStringLiteral("42"), r.conferenceMsgId = QStringLiteral("G3"), r.unread = 1, r.status = 2;
    QVERIFY(insert(m_db, r));
    r.id = 211, r.number = QStringLiteral("307"), r.status = 1;
    QVERIFY(insert(m_db, r));
    readNewer(tab.w, m_db);
    QCOMPARE(rowWith(tab.w, ConferenceMsgIdRole, QStringLiteral("G3")).data(ConferenceStatusRole).toInt(),
             int(SingleMessagingWidget::Waiting));
}

void TestConversationModel::noticeOfAnotherOwner()
{
    Row r = textRow(1, 17, QString(), at(0, "08:00:00"));
    r.conferenceId = QStringLiteral("9"), r.conferenceMsgId = QStringLiteral("N1"), r.conferenceType = 3;
    r.attachmentId = attachment(m_db, 3, 2, QStringLiteral("ADDl201;301;NAME:News"), QString(), QString(), 0);
    QVERIFY(insert(m_db, r));
    r = textRow(2, 17, QStringLiteral("the news"), at(0, "08:01:00"));
    r.conferenceId = QStringLiteral("9"), r.conferenceMsgId = QStringLiteral("N2"), r.conferenceType = 3;
    QVERIFY(insert(m_db, r));

    Tab member(QStringLiteral("UCONF9"));
    read(member.w, m_db);
    QCOMPARE(shape(member.w), (QStringList{"D", "17"}));

    Tab owner(QStringLiteral("UCONF9"));
    owner.w.setIsConferenceOwner(true);
    read(owner.w, m_db);
    QCOMPARE(shape(owner.w), (QStringList{"D", "17", "17"}));
}

void TestConversationModel::closingWhileThePoolIsBusyKeepsTheConnection()
{
    Row r = textRow(1, 18, QStringLiteral("to all"), at(0, "08:00:00"));
    r.conferenceId = QStringLiteral("42"), r.conferenceMsgId = QStringLiteral("G1");
    QVERIFY(insert(m_db, r));
    // every pool thread busy: the group-state task has not started when the tab goes, and the
    // wait for it runs it here, on the GUI thread
    QThreadPool *pool = QThreadPool::globalInstance();
    QSemaphore release;
    QAtomicInt started;
    const int threads = pool->maxThreadCount();
    for (int t = 0; t < threads; ++t)
        QtConcurrent::run([&] {
            started.fetchAndAddOrdered(1);
            release.acquire();
        });
    QTRY_COMPARE(started.loadAcquire(), threads);
    {
        Tab tab(QStringLiteral("UCONF42"));
        read(tab.w, m_db);
        QCOMPARE(shape(tab.w), (QStringList{"D", "18"}));
    }
    release.release(threads);
    pool->waitForDone();
    // the GUI thread's connection, which the windows share, is still there
    QVERIFY(m_db.isOpen());
    QSqlQuery q(m_db);
    QVERIFY2(q.exec(QStringLiteral("SELECT COUNT(*) FROM history")) && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestConversationModel::fileRowsAndTheirEntries()
{
    const QString folder = m_dir.path() + QStringLiteral("/files");
    QVERIFY(picture(folder + QStringLiteral("/1/photo.jpg"), 300, 100, Qt::blue));
    Row r = textRow(1, 17, QString(), at(0, "08:00:00"));
    r.name = QStringLiteral("Anna Nowak");
    r.attachmentId = attachment(m_db, 1, 1, QStringLiteral("photo.jpg"), QString(), folder + QStringLiteral("/1/photo.jpg"), 7);
    QVERIFY(insert(m_db, r));
    r = textRow(2, 18, QString(), at(0, "08:01:00"));
    r.attachmentId = attachment(m_db, 1, 3, QStringLiteral("offer.pdf"), QString(), folder + QStringLiteral("/2/offer.pdf"), 1);
    QVERIFY(insert(m_db, r));

    Tab tab(QStringLiteral("1"));
    QSignalSpy entries(&tab.w, &SingleMessagingWidget::sendFileListToBrowser);
    read(tab.w, m_db);
    // only the file that is there locally goes to the panel, under the key of its bubble
    QCOMPARE(entries.count(), 1);
    auto list = entries.takeFirst().at(0).value<QList<QStandardItem *>>();
    QCOMPARE(list.size(), 1);
    const QModelIndex photo = rowWith(tab.w, MIdRole, QStringLiteral("1"));
    QCOMPARE(list.first()->data(SharedFileKeyRole), photo.data(SharedFileKeyRole));
    QCOMPARE(list.first()->data(SharedFileSenderRole).toString(), QStringLiteral("Anna Nowak"));
    QCOMPARE(list.first()->data(SharedFilePathRole).toString(), folder + QStringLiteral("/1/photo.jpg"));
    QVERIFY(photo.data(FileIconRole).toString().isEmpty()); // a picture shows itself
    qDeleteAll(list);

    // the upload of the PDF ends: its row changes in place and its entry follows
    const QModelIndex pdf = rowWith(tab.w, MIdRole, QStringLiteral("2"));
    QCOMPARE(pdf.data(FileIconRole).toString(), QStringLiteral("qrc:/Icons/fileTransfer/baseline_picture_as_pdf_black_24.png"));
    tab.w.appendFileChanges(QStringLiteral("2"), 1, 2, 3, folder + QStringLiteral("/2/offer.pdf"));
    QCOMPARE(pdf.data(AttStateRole).toInt(), 2);
    QCOMPARE(entries.count(), 1);
    QCOMPARE(entries.first().at(1).toBool(), true);
    list = entries.takeFirst().at(0).value<QList<QStandardItem *>>();
    QCOMPARE(list.first()->data(SharedFileKeyRole), pdf.data(SharedFileKeyRole));
    QCOMPARE(list.first()->data(SharedFileSenderRole).toString(), QStringLiteral("Me"));
    qDeleteAll(list);

    // an update for a message that is not shown changes nothing
    tab.w.appendFileChanges(QStringLiteral("99"), 1, 2, 3, QStringLiteral("/elsewhere"));
    tab.w.appendMapChanges(QStringLiteral("99"), QStringLiteral("/elsewhere"));
    QCOMPARE(entries.count(), 0);
    tab.w.appendMapChanges(QStringLiteral("2"), QStringLiteral("/maps/map.png"));
    QCOMPARE(pdf.data(DirectoryRole).toString(), QStringLiteral("/maps/map.png"));
}

void TestConversationModel::readStateOfOlderMessages_data()
{
    QTest::addColumn<QList<int>>("unreadBefore"); // MId 10, 11, 12
    QTest::addColumn<bool>("includeOlder");
    // what the store read of them before the conversation is told (the report reads up to 12, of
    // its number: a row of another number, an SMS to the colleague's phone, stays as it was)
    QTest::addColumn<QList<int>>("storeReads");
    QTest::addColumn<QList<int>>("unreadAfter");

    QTest::newRow("one message") << QList<int>{1, 1, 1} << false << QList<int>{12} << QList<int>{1, 1, 0};
    QTest::newRow("every older one") << QList<int>{1, 1, 1} << true << QList<int>{10, 11, 12} << QList<int>{0, 0, 0};
    QTest::newRow("one read before") << QList<int>{1, 0, 1} << true << QList<int>{10, 11, 12} << QList<int>{0, 0, 0};
    QTest::newRow("an older one of another number") << QList<int>{1, 1, 1} << true << QList<int>{11, 12}
                                                    << QList<int>{1, 0, 0};
}

void TestConversationModel::readStateOfOlderMessages()
{
    QFETCH(QList<int>, unreadBefore);
    QFETCH(bool, includeOlder);
    QFETCH(QList<int>, storeReads);
    QFETCH(QList<int>, unreadAfter);

    for (int i = 0; i < 3; ++i) {
        Row r = textRow(10 + i, 18, QStringLiteral("m%1").arg(i), at(0, "08:00:00").replace(QLatin1String(":00:00"),
                                                                                              QStringLiteral(":0%1:00").arg(i)));
        r.unread = unreadBefore.at(i), r.status = 2;
        QVERIFY(insert(m_db, r));
    }
    Tab tab(QStringLiteral("1"));
    read(tab.w, m_db);
    // the partner read message 12
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("UPDATE history SET Report = '1' WHERE MId = 12")));
    for (int mId : storeReads)
        QVERIFY(q.exec(QStringLiteral("UPDATE history SET Unread = 0 WHERE MId = %1").arg(mId)));
    tab.w.appendMessageChanges(QStringLiteral("12"), false, includeOlder);
    QList<int> after;
    for (int i = 0; i < 3; ++i)
        after << int(rowWith(tab.w, MIdRole, QString::number(10 + i)).data(UnreadRole).toBool());
    QCOMPARE(after, unreadAfter);
    QCOMPARE(rowWith(tab.w, MIdRole, QStringLiteral("12")).data(ReportRole).toInt(), 1);
}

void TestConversationModel::confirmationCodes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("report");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<int>("code");

    QTest::newRow("sent") << 2 << 0 << true << 1;
    QTest::newRow("waiting for the PBX's answer") << 1 << 0 << true << 4;
    QTest::newRow("delivered") << 1 << 1 << true << 2;
    QTest::newRow("not sent") << 3 << 0 << true << 0;
    QTest::newRow("not delivered") << 2 << 2 << true << 0;
    QTest::newRow("rejected") << 4 << 0 << true << -1;
    QTest::newRow("unknown report") << 2 << 5 << true << -1;
    QTest::newRow("read") << 4 << 2 << false << 3;
}

void TestConversationModel::confirmationCodes()
{
    QFETCH(int, status);
    QFETCH(int, report);
    QFETCH(bool, unread);
    QFETCH(int, code);
    QCOMPARE(SingleMessagingWidget::chooseConfirmationIconCodeForChat(status, report, unread), code);
}

void TestConversationModel::readerStatements()
{
    bool group = false;
    ChatterlyPreviousConversationGetter::Statement s;

    Tab colleague(QStringLiteral("1"));
    ChatterlyPreviousConversationGetter(&colleague.w, &m_db).conversationStatement(s, group);
    QVERIFY(!group);
    QVERIFY(s.text.endsWith(QLatin1String("(conferenceID IS NULL) AND ( CNumber = ? OR CNumber = ? OR CNumber = ? ) ")));
    QCOMPARE(s.binds, (QVariantList{"201", "0221234567", "0601234567"}));

    Tab stranger(QStringLiteral("U0700\"1"), QStringLiteral("0700\"1"));
    ChatterlyPreviousConversationGetter(&stranger.w, &m_db).conversationStatement(s, group);
    QCOMPARE(s.binds, QVariantList{"0700\"1"});

    // the group's id is bound like every other value, whatever it holds
    Tab groupTab(QStringLiteral("UCONF4\" OR 1=1 --"));
    ChatterlyPreviousConversationGetter(&groupTab.w, &m_db).conversationStatement(s, group);
    QVERIFY(group);
    QCOMPARE(s.binds, QVariantList{"4\" OR 1=1 --"});
    QVERIFY(insert(m_db, textRow(1, 17, QStringLiteral("one-to-one"), at(0, "08:00:00"))));
    read(groupTab.w, m_db);
    // no row of another conversation, and no day's bar without a row
    QCOMPARE(shape(groupTab.w), QStringList());

    // the newer rows are the ones from the given idX on
    for (int i = 0; i < 5; ++i)
        QVERIFY(insert(m_db, textRow(10 + i, 17, QStringLiteral("m%1").arg(i), at(0, (QByteArray("09:00:0") + QByteArray::number(i)).constData()))));
    ChatterlyPreviousConversationGetter getter(&colleague.w, &m_db);
    bool ok = false;
    const QVector<ConversationRow> all = getter.getQueryForPreviousConversationFromDate(-1, &ok);
    QVERIFY(ok);
    QCOMPARE(all.size(), 6);
    const QVector<ConversationRow> newer = getter.getQueryForPreviousConversationFromDate(all.at(3).idX, &ok);
    QVERIFY(ok);
    QCOMPARE(newer.size(), 3);
    for (int i = 0; i < newer.size(); ++i) {
        QCOMPARE(newer.at(i).idX, all.at(3 + i).idX);
        QCOMPARE(newer.at(i).text, all.at(3 + i).text);
    }
}

void TestConversationModel::longConversationNewestFirst()
{
    // 700 rows over 35 days; the unseen messages begin 150 rows before the end
    QVERIFY(m_db.transaction());
    const QDateTime start(QDate::currentDate().addDays(-35), QTime(8, 0));
    for (int i = 0; i < 700; ++i) {
        Row r = textRow(1000 + i, i % 3 ? 17 : 18, QStringLiteral("m%1").arg(i),
                        start.addSecs(i * 60 * 72).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        r.unread = i >= 550 && r.hType == 17;
        QVERIFY(insert(m_db, r));
    }
    QVERIFY(m_db.commit());

    Tab tab(QStringLiteral("1"));
    QSignalSpy older(&tab.w, &SingleMessagingWidget::olderRowsAdded);
    ChatterlyPreviousConversationGetter getter(&tab.w, &m_db);
    getter.setFirstPageRows(60);
    getter.readTodaysConversations();
    // the first part holds at least everything from the first unseen message on
    const int firstPart = tab.w.model()->rowCount();
    QVERIFY2(firstPart < 400, qPrintable(QString::number(firstPart)));
    QVERIFY(rowWith(tab.w, MIdRole, QStringLiteral("1550")).isValid());
    QVERIFY(tab.w.isUnreadSeparatorShown());
    QVERIFY(!tab.w.isFullyLoaded());
    const int lastIdX = tab.w.getLastIdX();

    QTRY_VERIFY_WITH_TIMEOUT(tab.w.isFullyLoaded(), 20000);
    QVERIFY(older.count() > 1);
    // every row once, oldest first, one separator for each day and only where the day changes
    QStringList mIds;
    QSet<QDate> days;
    QDate lastDay;
    QString lastStart;
    for (int r = 0; r < tab.w.model()->rowCount(); ++r) {
        const QModelIndex i = tab.w.model()->index(r, 0);
        const QVariant startValue = i.data(StartTimeRole);
        const QDate day = startValue.type() == QVariant::DateTime ? startValue.toDateTime().date()
                                                                  : QDate::fromString(startValue.toString().left(10), "yyyy-MM-dd");
        if (i.data(DaySeparatorRole).toInt() == 1) {
            QVERIFY2(!days.contains(day), qPrintable(day.toString()));
            days.insert(day);
            lastDay = day;
            continue;
        }
        if (i.data(UnreadSeparatorRole).toInt() == 1)
            continue;
        QCOMPARE(day, lastDay);
        QVERIFY(startValue.toString() >= lastStart);
        lastStart = startValue.toString();
        mIds << i.data(MIdRole).toString();
    }
    QCOMPARE(mIds.size(), 700);
    QCOMPARE(QSet<QString>(mIds.begin(), mIds.end()).size(), 700);
    QCOMPARE(mIds.first(), QStringLiteral("1000"));
    QCOMPARE(tab.w.getLastIdX(), lastIdX);

    // a message that arrives afterwards is appended once
    QVERIFY(insert(m_db, textRow(5000, 17, QStringLiteral("late"), at(0, "23:59:00"))));
    readNewer(tab.w, m_db);
    readNewer(tab.w, m_db);
    int late = 0;
    for (int r = 0; r < tab.w.model()->rowCount(); ++r)
        late += tab.w.model()->index(r, 0).data(MIdRole).toString() == QLatin1String("5000");
    QCOMPARE(late, 1);
}

void TestConversationModel::longGroupConversationHasNoDuplicates()
{
    // group messages to two recipients whose copies were stored a second apart: a copy on either
    // side of where the newest rows end must not show the message twice
    QVERIFY(m_db.transaction());
    const QDateTime start(QDate::currentDate().addDays(-3), QTime(8, 0));
    for (int i = 0; i < 300; ++i) {
        for (int copy = 0; copy < 2; ++copy) {
            Row r = textRow(2 * i + copy + 1, 18, QStringLiteral("g%1").arg(i),
                            start.addSecs(i * 600 + copy).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            r.conferenceId = QStringLiteral("77"), r.conferenceMsgId = QStringLiteral("M%1").arg(i);
            r.number = copy ? QStringLiteral("202") : QStringLiteral("203");
            QVERIFY(insert(m_db, r));
        }
    }
    QVERIFY(m_db.commit());
    Tab tab(QStringLiteral("UCONF77"));
    ChatterlyPreviousConversationGetter getter(&tab.w, &m_db);
    getter.setFirstPageRows(50);
    getter.readTodaysConversations();
    QTRY_VERIFY_WITH_TIMEOUT(tab.w.isFullyLoaded(), 20000);
    QStringList ids;
    for (int r = 0; r < tab.w.model()->rowCount(); ++r) {
        const QString id = tab.w.model()->index(r, 0).data(ConferenceMsgIdRole).toString();
        if (!id.isEmpty())
            ids << id;
    }
    QCOMPARE(ids.size(), 300);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 300);
}

namespace {

// What a conversation shows against what the store holds for it: no message shown twice, each
// with the read and delivery state stored for it (a group message with the state of its
// recipients, once it has been worked out), and with `whole` every stored message shown.
QString misshown(SingleMessagingWidget &w, QSqlDatabase &db, bool group, bool whole)
{
    QHash<QString, int> stored;
    QSqlQuery q(db);
    if (!q.exec(group ? QStringLiteral("SELECT conferenceMSGId, Unread, Report, Status FROM history WHERE "
                                       "conferenceID = '77'")
                      : QStringLiteral("SELECT MId, Unread, Report, Status FROM history WHERE source = 2 AND "
                                       "conferenceID IS NULL AND CNumber = '201'")))
        return q.lastError().text();
    while (q.next())
        stored.insert(q.value(0).toString(), SingleMessagingWidget::chooseConfirmationIconCodeForChat(
                                                 q.value(3).toInt(), q.value(2).toInt(), q.value(1).toInt() > 0));
    QHash<QString, int> shown;
    QStringList wrong;
    for (int r = 0; r < w.model()->rowCount(); ++r) {
        const QModelIndex i = w.model()->index(r, 0);
        const QString id = i.data(group ? ConferenceMsgIdRole : MIdRole).toString();
        if (id.isEmpty())
            continue;
        if (++shown[id] == 2)
            wrong << id + QStringLiteral(" shown twice");
        const QVariant seen = group ? i.data(ConferenceStatusRole)
                                    : QVariant(SingleMessagingWidget::chooseConfirmationIconCodeForChat(
                                          i.data(StatusRole).toInt(), i.data(ReportRole).toInt(),
                                          i.data(UnreadRole).toBool()));
        if (seen.isValid() && seen.toInt() != stored.value(id, -3))
            wrong << QStringLiteral("%1 shows state %2, stored %3").arg(id).arg(seen.toInt()).arg(stored.value(id, -3));
    }
    if (whole) {
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            if (!shown.contains(it.key()))
                wrong << it.key() + QStringLiteral(" not shown");
        }
    }
    return wrong.join(QStringLiteral("; "));
}

} // namespace

void TestConversationModel::rowsArrivingWhileOlderRowsLoad_data()
{
    // o: a message older than the newest page reaches the store (the synchronisation brings a
    //    day's messages after its calls), n: a new message reaches it, a: the conversation reads
    //    what arrived (as the window does on the store's report), r: what the conversation started
    //    in the background (the older rows, a group's states) is worked out, s: one slice of the
    //    older rows is laid out, p: all of them are, u: two of the user's messages, one among the
    //    older rows and one of the newest page, are reported read and delivered
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("group");
    const QVector<QPair<const char *, const char *>> orders{
        {"old read, then the older rows", "oarp"},
        {"old read between reading and laying out", "orap"},
        {"old laid out, then read", "orpa"},
        {"both laid out before they are read", "norpa"},
        {"both read, then the older rows", "noarp"},
        {"both read between slices", "norsap"},
        {"both after the older rows", "rpnoa"},
        {"old stored after the older rows were read", "nroap"},
        {"report before the older rows are read", "urp"},
        {"report before they are laid out", "rup"},
        {"report between slices", "rsup"},
        {"report after they are laid out", "rpu"},
        {"everything at once", "nourap"},
    };
    for (const auto &order : orders) {
        QTest::addRow("%s (chat)", order.first) << QString::fromLatin1(order.second) << false;
        QTest::addRow("%s (group)", order.first) << QString::fromLatin1(order.second) << true;
    }
}

// Messages and reports that reach the store while a long conversation's older rows are still read
// in the background, in every order against that reading: after every step no message shows
// twice and each shows the state stored for it; once all is read every message shows once.
void TestConversationModel::rowsArrivingWhileOlderRowsLoad()
{
    QFETCH(QString, steps);
    QFETCH(bool, group);
    const auto message = [group](int mId, int hType, const QString &text, const QString &start) {
        Row r = textRow(mId, hType, text, start);
        if (group) {
            r.conferenceId = QStringLiteral("77");
            r.conferenceMsgId = QStringLiteral("G%1").arg(mId);
            r.conferenceParts = QStringLiteral("l301;201;202");
            r.conferenceType = 1;
        }
        return r;
    };
    // 300 messages over 30 days; 1021 and 1291, the user's, are not read yet
    QVERIFY(m_db.transaction());
    const QDateTime start(QDate::currentDate().addDays(-30), QTime(8, 0));
    for (int i = 0; i < 300; ++i) {
        Row r = message(1000 + i, i % 3 ? 17 : 18, QStringLiteral("m%1").arg(i),
                        start.addSecs(i * 60 * 144).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        r.status = r.hType == 18 ? 2 : 0;
        r.unread = i == 21 || i == 291;
        QVERIFY(insert(m_db, r));
    }
    QVERIFY(m_db.commit());

    Tab tab(group ? QStringLiteral("UCONF77") : QStringLiteral("1"));
    PoolHold pool;
    QTRY_VERIFY(pool.holding());
    ChatterlyPreviousConversationGetter getter(&tab.w, &m_db);
    getter.setFirstPageRows(60);
    getter.readTodaysConversations();
    QVERIFY(!tab.w.isFullyLoaded());
    QCOMPARE(misshown(tab.w, m_db, group, false), QString());

    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'o':
            QVERIFY(insert(m_db, message(5001, 17, QStringLiteral("from the day of the calls"), at(20, "12:34:56"))));
            break;
        case 'n':
            QVERIFY(insert(m_db, message(5002, 17, QStringLiteral("just now"), at(0, "23:58:00"))));
            break;
        case 'a':
            readNewer(tab.w, m_db);
            break;
        case 'r':
            pool.release();
            break;
        case 's':
            QVERIFY(passPostedEvents());
            break;
        case 'p':
            pool.release();
            QTRY_VERIFY_WITH_TIMEOUT(tab.w.isFullyLoaded(), 20000);
            QTRY_VERIFY(!tab.w.groupStatesPending());
            break;
        case 'u': {
            QSqlQuery q(m_db);
            QVERIFY2(q.exec(QStringLiteral("UPDATE history SET Report = '1', Unread = 0 WHERE MId IN (1021, 1291)")),
                     qPrintable(q.lastError().text()));
            for (const char *id : {"1021", "1291"})
                tab.w.appendMessageChanges(QLatin1String(group ? "G" : "") + QLatin1String(id), group, false);
            break;
        }
        default:
            QFAIL("unknown step");
        }
        const QString wrong = misshown(tab.w, m_db, group, false);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after %1 of %2: %3").arg(step).arg(steps, wrong)));
    }
    pool.release();
    QTRY_VERIFY_WITH_TIMEOUT(tab.w.isFullyLoaded(), 20000);
    QTRY_VERIFY(!tab.w.groupStatesPending());
    readNewer(tab.w, m_db);
    const QString wrong = misshown(tab.w, m_db, group, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("at the end of %1: %2").arg(steps, wrong)));
}

// A long conversation lays out the bubbles that come into view, not every row it holds: when it
// is opened (read in one piece or the newest rows first) and when its window is widened, so that
// the rows at the bottom become shorter and the view looks past their new end for a moment, only
// about a view's worth of rows has been measured once the newest row shows at the bottom.
void TestConversationModel::openingMeasuresTheRowsInView_data()
{
    QTest::addColumn<bool>("onePiece");
    QTest::newRow("in one piece") << true;
    QTest::newRow("newest first") << false;
}

void TestConversationModel::openingMeasuresTheRowsInView()
{
    QFETCH(bool, onePiece);
    QVERIFY(m_db.transaction());
    const QDateTime start(QDate::currentDate(), QTime(0, 5));
    for (int i = 0; i < 400; ++i)
        QVERIFY(insert(m_db, textRow(2000 + i, i % 3 ? 17 : 18,
                                     QStringLiteral("Message %1, long enough to need a line of its own or two in "
                                                    "its bubble")
                                         .arg(i),
                                     start.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))));
    QVERIFY(m_db.commit());

    // the conversation as the messaging window's tab shows it, on a page of its own
    SingleMessagingWidget w(nullptr, nullptr);
    w.setConversationKey(QStringLiteral("1"));
    w.setPartnerNumber(QStringLiteral("201"));
    w.setContactName(QStringLiteral("Anna Nowak"));
    w.resize(300, 700);
    w.show();
    QVERIFY(NtTry::exposed(&w));
    MyFastListView *list = w.listView();
    ChatterlyPreviousConversationGetter getter(&w, &m_db);
    if (onePiece)
        w.refreshConversation(getter.getQueryForPreviousConversationFromDate(-1), false);
    else
        getter.readTodaysConversations();
    const int rows = w.model()->rowCount();
    QVERIFY2(onePiece ? rows > 400 : rows > 50, qPrintable(QString::number(rows)));
    // a bubble's row is taller than the table's default row once measured
    const int unmeasured = list->verticalHeader()->defaultSectionSize();
    const auto measured = [&] {
        int n = 0;
        for (int r = 0; r < rows; ++r)
            n += list->rowHeight(r) > unmeasured;
        return n;
    };
    const auto inView = [&] { return list->viewport()->height() / unmeasured + 1; };
    QTRY_VERIFY_WITH_TIMEOUT(list->rowHeight(rows - 1) > unmeasured, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(list->isOnBottom(), 10000);
    QVERIFY2(measured() <= 3 * inView(),
             qPrintable(QStringLiteral("opened: %1 of %2 rows measured, %3 fit in the view").arg(measured()).arg(rows).arg(inView())));

    const int narrowHeight = list->rowHeight(rows - 1);
    w.resize(700, 700);
    QTRY_VERIFY_WITH_TIMEOUT(list->rowHeight(rows - 1) < narrowHeight, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(list->isOnBottom(), 10000);
    QVERIFY2(measured() <= 6 * inView(),
             qPrintable(QStringLiteral("widened: %1 of %2 rows measured, %3 fit in the view").arg(measured()).arg(rows).arg(inView())));
}

void TestConversationModel::typingRow()
{
    Tab tab(QStringLiteral("UCONF5"));
    read(tab.w, m_db);
    tab.w.setSomeoneIsWriting(QStringLiteral("202"), true);
    tab.w.setSomeoneIsWriting(QStringLiteral("203"), true);
    QTRY_VERIFY(tab.w.isWritingRowShown());
    QCOMPARE(shape(tab.w).last(), QStringLiteral("W"));
    // in a group only the one who stopped leaves the row
    tab.w.stopShowSomeoneIsWriting(QStringLiteral("202"), true);
    // the row's update, a moment after the change, has surely run
    QVERIFY(passTimersOf(100));
    QVERIFY(tab.w.isWritingRowShown());
    QCOMPARE(tab.w.writersShown(), QStringList{"203"});

    // without a renewal the notice goes with the tenth tick
    QTRY_VERIFY_WITH_TIMEOUT(!tab.w.isWritingRowShown(), 12000);
    QVERIFY(!shape(tab.w).contains(QStringLiteral("W")));

    // in a chat with one colleague a stop clears every writer
    Tab chat(QStringLiteral("1"));
    chat.w.setSomeoneIsWriting(QString());
    QCOMPARE(chat.w.writersShown(), QStringList{"201"});
    chat.w.stopShowSomeoneIsWriting(QStringLiteral("999"));
    QVERIFY(chat.w.writersShown().isEmpty());
}

void TestConversationModel::chatAndSmsModes()
{
    const auto sms = [](SingleMessagingWidget &w) { return w.findChild<QTabWidget *>(QStringLiteral("tabWidget")); };

    Tab colleague(QStringLiteral("1"));
    colleague.w.setComboNumbers({QStringLiteral("0221234567")});
    colleague.w.setComboNumbers({QStringLiteral("0601234567")});
    QVERIFY(sms(colleague.w)->isTabEnabled(1));
    colleague.w.choseSMSorMessageTabChanged(1);
    QVERIFY(colleague.w.getIsSmsMode());
    colleague.w.setCurrentNumber(QStringLiteral("0601234567"));
    QCOMPARE(colleague.w.getCurrentNumber(), QStringLiteral("0601234567"));

    // no numbers: chat only
    Tab noNumbers(QStringLiteral("2"));
    noNumbers.w.setComboNumbers({});
    QVERIFY(!sms(noNumbers.w)->isTabEnabled(1));
    QVERIFY(!noNumbers.w.getIsSmsMode());

    // a contact without extension: SMS only
    Tab landline(QStringLiteral("3"));
    landline.w.setComboNumbers({QStringLiteral("0221234567")});
    landline.w.setNotASubscriber();
    QVERIFY(landline.w.getIsSmsMode());
    QVERIFY(!sms(landline.w)->isTabEnabled(0));

    // a group and the notes show no switch and stay in chat
    Tab group(QStringLiteral("UCONF5"));
    group.w.setIsConferenceView();
    QVERIFY(sms(group.w)->isHidden());
    QVERIFY(!group.w.getIsSmsMode());
    QCOMPARE(group.w.getContactExtNo(), QStringLiteral("UCONF5"));
    QCOMPARE(group.w.getConferenceId(), QStringLiteral("5"));
    Tab notes(QStringLiteral("Unote"), QStringLiteral("note"));
    notes.w.setIsAnote(true);
    QVERIFY(sms(notes.w)->isHidden());
}

void TestConversationModel::smsParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parts");

    const QString eAcute = QString(QChar(0xE9));
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("160 letters") << QString(160, 'a') << 1;
    QTest::newRow("161 letters") << QString(161, 'a') << 2;
    QTest::newRow("306 letters") << QString(306, 'a') << 2;
    QTest::newRow("307 letters") << QString(307, 'a') << 3;
    QTest::newRow("70 in UCS-2") << QString(69, 'a') + eAcute << 1;
    QTest::newRow("71 in UCS-2") << QString(70, 'a') + eAcute << 2;
    QTest::newRow("134 in UCS-2") << QString(133, 'a') + eAcute << 2;
    QTest::newRow("135 in UCS-2") << QString(134, 'a') + eAcute << 3;
    QTest::newRow("cent sign stays 7-bit") << QString(160, QChar(0xA2)) << 1;
    QTest::newRow("DEL is UCS-2") << QString(70, QChar(0x7F)) << 1;
    QTest::newRow("71 DEL") << QString(71, QChar(0x7F)) << 2;
}

void TestConversationModel::smsParts()
{
    QFETCH(QString, text);
    QFETCH(int, parts);
    QCOMPARE(SingleMessagingWidget::smsPartCount(text), parts);
}

void TestConversationModel::fileTypeIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");

    QTest::newRow("document") << "minutes.DOCX" << "baseline_format_align_left_black_24.png";
    QTest::newRow("pdf") << "offer.pdf" << "baseline_picture_as_pdf_black_24.png";
    QTest::newRow("sheet") << "budget.xlsx" << "baseline_insert_chart_outlined_black_24.png";
    QTest::newRow("archive") << "all.7z" << "baseline_folder_black_24.png";
    QTest::newRow("sound") << "call.wav" << "baseline_volume_down_black_24.png";
    QTest::newRow("gif") << "fun.gif" << "baseline_insert_photo_black_24.png";
    QTest::newRow("film") << "clip.mpeg" << "baseline_local_movies_black_24.png";
    QTest::newRow("no extension") << "README" << "baseline_attachment_black_24.png";
    QTest::newRow("only the last dot") << "pdf.exe" << "baseline_attachment_black_24.png";
}

void TestConversationModel::fileTypeIcons()
{
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QCOMPARE(SingleMessagingWidget::fileTypeIconUrl(name), QStringLiteral("qrc:/Icons/fileTransfer/") + icon);
}

QTEST_MAIN(TestConversationModel)
#include "tst_conversationmodel.moc"
