// The messaging window over a real user database, offscreen: every kind of tab as it is built
// (colleague with presence, contact without extension, door phone, number outside the phone book
// with and without a name, hidden number, notes, group, a notice group of another owner), opening
// an open conversation again, reading a conversation only at its last message, blinking, closing,
// the question for an unsent group, the list of all tabs, the look-ups, the stored geometry, the
// account change, call entries and group call states, and screenshots of the window, its files
// panel and the editor in both looks, with the Message/SMS tabs clear of the text box.

#include "../common/paintwait.h"
#include "appglobals.h"
#include "chatterlypreviousconversationgetter.h"
#include "chatterlysettings.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "conversationfixture.h"
#include "conferencepartrole.h"
#include "conversationitemrole.h"
#include "messagingmenuwidget.h"
#include "messagingtabwidget.h"
#include "modalscript.h"
#include "myfastlistview.h"
#include "mytextedit.h"
#include "ntresources.h"
#include "message.h"
#include "pbxinfo.h"
#include "singlemessagingwidget.h"
#include "spelldictionary.h"
#include "startup.h"
#include "statusitem.h"
#include "tabbarform.h"
#include "userinfo.h"
#include "windowshots.h"
#include "timerpass.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <QStyleOptionViewItem>
#include <QTextBrowser>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace ConversationFixture;

namespace {

// the user's click on a conversation's send button
void clickSend(SingleMessagingWidget *conversation)
{
    auto *button = conversation->findChild<QAbstractButton *>(QStringLiteral("pushButtonSend"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString at(int daysBack, const char *time)
{
    return QDate::currentDate().addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

template <typename T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// the protocol version the PBX announced, to be put back after a test that sets its own
QString xmlVersion()
{
    return PBXInfo::isXmlVersion39()   ? QStringLiteral("3.9")
           : PBXInfo::isXmlVersion36() ? QStringLiteral("3.6")
                                       : QStringLiteral("3.5");
}

QString labelText(TabBarForm *label, const char *name)
{
    auto *l = label ? label->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TestMessagingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyKindOfTab_data();
    void everyKindOfTab();
    void openAgainRaisesTheTab();
    void readOnlyAtTheLastMessage();
    void closingTabsAndTheWindow();
    void unsentGroupAsks();
    void sendingFromAConversation_data();
    void sendingFromAConversation();
    void notSentMessageIsSentAgain();
    void groupConversations();
    void groupReadStates();
    void receivedMessages();
    void newestRowIsWhole_data();
    void newestRowIsWhole();
    void tallBubbleScrollsByPixels();
    void callEntries();
    void callEntryDuringAFlush();
    void groupCallStates();
    void allTabsList();
    void headersOfTabsWithoutExtension();
    void lookUps();
    void popUpClicks();
    void geometryOnNoScreen();
    void accountChange();
    void screenshots();

private:
    void fill();
    ChatterlyWindow *makeWindow();
    bool exec(const QString &sql);

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QHash<int, QSharedPointer<StatusItem>> m_presence;
    QScopedPointer<ChatterlyWindow> m_window;
};

bool TestMessagingWindow::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

void TestMessagingWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ntResourcesAvailable());
    StartUp::applyFont(*qApp);
    QVERIFY(openDatabase(m_dir.path(), QStringLiteral("301"), m_db));
    AppGlobals::initGpsPermissionSettings();
    AppGlobals::initEmojiSettings();
    AppGlobals::setRegisterInfoReceived(true);
    qRegisterMetaType<QList<QStandardItem *>>();
    fill();

    auto anna = QSharedPointer<StatusItem>::create();
    anna->id = QStringLiteral("1");
    anna->state = QStringLiteral("FREE");
    anna->appState = QStringLiteral("AVAILABLE");
    anna->appInfo = QStringLiteral("In the office until 4");
    anna->customState = 2;
    anna->mobile = 1;
    anna->dndStat = QStringLiteral("Off");
    m_presence.insert(1, anna);
    auto door = QSharedPointer<StatusItem>::create();
    door->id = QStringLiteral("3");
    door->state = QStringLiteral("FREE");
    door->doorState = 2;
    m_presence.insert(3, door);
}

void TestMessagingWindow::fill()
{
    QVERIFY(contact(m_db, 1, QStringLiteral("Anna Nowak"), QStringLiteral("201")));
    QVERIFY(contact(m_db, 2, QStringLiteral("Piotr Zięba"), QString()));
    QVERIFY(exec(QStringLiteral("UPDATE contacts SET idextno = '0' WHERE contactid = 2")));
    QVERIFY(contact(m_db, 3, QStringLiteral("Front door"), QStringLiteral("260")));
    QVERIFY(exec(QStringLiteral("UPDATE contacts SET type = 'DphFront' WHERE contactid = 3")));
    QVERIFY(exec(QStringLiteral("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (1, 1, '0221234567'), "
                                "(2, 2, '0601111111'), (3, 2, '0602222222')")));

    // Anna wrote twice and waits for an answer
    Row r = textRow(1, 18, QStringLiteral("Are you coming to the meeting?"), at(1, "09:00:00"));
    QVERIFY(insert(m_db, r));
    for (int i = 0; i < 30; ++i) {
        r = textRow(10 + i, i % 2 ? 17 : 18, QStringLiteral("Line %1 of a longer talk about the budget").arg(i),
                    at(1, "10:00:00").replace(QLatin1String("10:00"), QStringLiteral("10:%1").arg(10 + i)));
        // everything Anna wrote from the fifth line on is unseen: more than a screen
        r.unread = i >= 4 && i % 2;
        QVERIFY(insert(m_db, r));
    }
    r = textRow(50, 17, QStringLiteral("Hello, did you get the offer?"), at(0, "08:00:00"));
    r.unread = 1;
    QVERIFY(insert(m_db, r));
    r = textRow(51, 17, QStringLiteral("Call me back, please"), at(0, "08:01:00"));
    r.unread = 1;
    QVERIFY(insert(m_db, r));
    // a number outside the phone book that has a name, and a hidden number
    r = textRow(60, 19, QStringLiteral("Your parcel arrives today"), at(0, "07:00:00"));
    r.number = QStringLiteral("0700123456"), r.name = QStringLiteral("Parcel service");
    QVERIFY(insert(m_db, r));
    r = textRow(61, 19, QStringLiteral("Hidden sender"), at(0, "07:10:00"));
    r.number = QStringLiteral("XXXX1234");
    QVERIFY(insert(m_db, r));
    // a group that the user owns, and a notice group of Anna's
    r = textRow(70, 17, QStringLiteral("Stand-up in five minutes"), at(0, "08:30:00"));
    r.conferenceId = QStringLiteral("42"), r.conferenceMsgId = QStringLiteral("G70"), r.name = QStringLiteral("Anna Nowak");
    r.conferenceParts = QStringLiteral("l301;201;305"), r.conferenceType = 1;
    QVERIFY(insert(m_db, r));
    QVERIFY(exec(QStringLiteral("UPDATE history SET conferenceName = 'Release team' WHERE MId = 70")));
    r = textRow(71, 17, QStringLiteral("The office is closed on Friday"), at(0, "08:40:00"));
    r.conferenceId = QStringLiteral("9"), r.conferenceMsgId = QStringLiteral("G71"), r.name = QStringLiteral("Anna Nowak");
    r.conferenceParts = QStringLiteral("l201;301;305"), r.conferenceType = 3;
    QVERIFY(insert(m_db, r));
    QVERIFY(exec(QStringLiteral("UPDATE history SET conferenceName = 'Office news' WHERE MId = 71")));
}

ChatterlyWindow *TestMessagingWindow::makeWindow()
{
    m_window.reset(new ChatterlyWindow);
    m_window->setSharedContactMap(&m_presence);
    m_window->resetOldConnection(QStringLiteral("301"));
    m_window->changeToConnected();
    m_window->resize(1100, 650);
    return m_window.data();
}

void TestMessagingWindow::init()
{
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
    makeWindow();
}

void TestMessagingWindow::cleanup()
{
    m_window.reset();
}

void TestMessagingWindow::everyKindOfTab_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");     // beside the name on the tab
    QTest::addColumn<QString>("stateLine");  // the header's state line
    QTest::addColumn<QString>("mode");       // chat, sms, both, none (no editor)
    QTest::addColumn<bool>("callArea");

    QTest::newRow("colleague") << "1" << "Anna Nowak" << "201" << "Available" << "both" << true;
    QTest::newRow("contact without extension") << "2" << "Piotr Zięba" << "" << "Conversations" << "sms" << true;
    QTest::newRow("door phone") << "3" << "Front door" << "260" << "" << "chat" << true;
    QTest::newRow("number with a name") << "U0700123456" << "Parcel service" << "" << "Conversations" << "sms" << true;
    QTest::newRow("number without a name") << "U0800999888" << "0800999888" << "" << "Conversations" << "sms" << true;
    QTest::newRow("hidden number") << "UXXXX1234" << "XXXX1234" << "" << "Conversations" << "none" << false;
    QTest::newRow("notes") << "Unote" << "Clipboard" << "" << "The clipboard is shared between<br> your Nimbletalker applications."
                           << "chat" << false;
    QTest::newRow("group") << "UCONF42" << "Release team" << "" << "&nbsp;Conference" << "chat" << true;
    QTest::newRow("notice of another owner") << "UCONF9" << "Office news" << "" << "&nbsp;Notice" << "none" << false;
}

void TestMessagingWindow::everyKindOfTab()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, stateLine);
    QFETCH(QString, mode);
    QFETCH(bool, callArea);

    ChatterlyWindow *w = m_window.data();
    if (key.startsWith(QLatin1Char('U')) && !key.startsWith(QLatin1String("UCONF")))
        w->createNewMessagingTabForUnknown(key.mid(1));
    else
        w->createNewMessagingTabFromContactList(key);
    QVERIFY(w->isVisible());
    SingleMessagingWidget *conversation = w->conversation(key);
    QVERIFY(conversation);
    ChatterlyTabBackground *page = w->page(key);
    QCOMPARE(w->tabs()->currentWidget(), page);
    QCOMPARE(page->getTabName(), name);
    TabBarForm *label = page->getTabBarForm();
    QCOMPARE(labelText(label, "label_name"), name);
    if (!number.isEmpty())
        QCOMPARE(labelText(label, "label_number"), number);
    MessagingMenuWidget *header = w->header(key);
    QVERIFY(header);
    if (!stateLine.isEmpty())
        QCOMPARE(header->getPhoneStateText(), stateLine);

    auto *input = child<QWidget>(conversation, "widget_input");
    auto *modes = child<QTabWidget>(conversation, "tabWidget");
    if (mode == QLatin1String("none")) {
        QVERIFY(!input->isVisible());
    } else {
        QVERIFY(input->isVisible());
        QCOMPARE(conversation->getIsSmsMode(), mode == QLatin1String("sms"));
        if (mode == QLatin1String("both"))
            QVERIFY(modes->isTabEnabled(0) && modes->isTabEnabled(1));
        if (mode == QLatin1String("sms"))
            QVERIFY(!modes->isTabEnabled(0));
    }
    QCOMPARE(child<QWidget>(header, "widgetCallMenuButton")->isVisible(), callArea);
    QCOMPARE(w->isCreatingTab(), false);

    // the conversation's rows arrived with the tab; one without any shows no day's bar either
    QVERIFY(conversation->model()->rowCount() > 0 || conversation->getIsNewConversation());
    for (int row = 0; row < conversation->model()->rowCount(); ++row) {
        const bool bar = conversation->model()->item(row)->data(DaySeparatorRole).toInt() == 1;
        QVERIFY2(!bar || row + 1 < conversation->model()->rowCount(), "a day's bar without a row");
    }
    QCOMPARE(conversation->getTextEdit()->placeholderText(), QStringLiteral("Write to ") + name + QStringLiteral(" ..."));
}

void TestMessagingWindow::openAgainRaisesTheTab()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    w->createNewMessagingTabForUnknown(QStringLiteral("0700123456"));
    QCOMPARE(w->tabs()->count(), 2);
    QSignalSpy hidden(w, &ChatterlyWindow::hideSearchWidget);
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    QCOMPARE(w->tabs()->count(), 2);
    QCOMPARE(w->tabs()->currentWidget(), w->page(QStringLiteral("1")));
    QCOMPARE(hidden.count(), 1);
    // the look-ups name the same tab for its extension and for its number
    QCOMPARE(w->findContactIdForHistoryItem(QStringLiteral("201")), QStringLiteral("1"));
    w->createNewMessagingTabFromContactList(w->findContactIdForHistoryItem(QStringLiteral("0221234567")));
    QCOMPARE(w->tabs()->count(), 2);
}

void TestMessagingWindow::readOnlyAtTheLastMessage()
{
    ChatterlyWindow *w = m_window.data();
    w->show();
    QSignalSpy read(w, &ChatterlyWindow::someMessageHasBeenRead);
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *conversation = w->conversation(QStringLiteral("1"));
    TabBarForm *label = w->page(QStringLiteral("1"))->getTabBarForm();
    // unread history makes the tab blink; the list opens on the unseen messages
    QVERIFY(w->isNewMessageBlinking());
    QVERIFY(label->getUnreadCount() > 2);
    QTRY_VERIFY(!conversation->getIsOnBottom());
    read.clear();

    // a click on the tab while the last message is out of sight reads nothing
    QTest::mouseClick(w->tabs()->tabBar(), Qt::LeftButton, {}, w->tabs()->tabBar()->tabRect(0).center());
    w->on_tabWidget_currentTabClicked();
    QCOMPARE(read.count(), 0);
    QVERIFY(w->isNewMessageBlinking());

    // scrolled down to it, the conversation is read: the extension is reported
    conversation->onGoToLast();
    QTRY_VERIFY(conversation->getIsOnBottom());
    w->on_tabWidget_currentTabClicked();
    QVERIFY(read.count() >= 1);
    QCOMPARE(read.last().at(0).toString(), QStringLiteral("201"));
    QCOMPARE(label->getUnreadCount(), 0);
    QVERIFY(!w->isNewMessageBlinking());
    QCOMPARE(w->page(QStringLiteral("1"))->tabState(), ChatterlyTabBackground::IDLE);

    // the database's report of a conversation read elsewhere stops the indication too
    w->createNewMessagingTabForUnknown(QStringLiteral("0700123456"));
    QSignalSpy tray(w, &ChatterlyWindow::stopTrayNotification);
    w->clearNewMessage(QStringLiteral("U0700123456"));
    QCOMPARE(tray.count(), 1);
    QVERIFY(!w->isNewMessageBlinking());
}

void TestMessagingWindow::closingTabsAndTheWindow()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    w->createNewMessagingTabFromContactList(QStringLiteral("2"));
    QPointer<SingleMessagingWidget> anna = w->conversation(QStringLiteral("1"));
    QPointer<MessagingMenuWidget> header = w->header(QStringLiteral("1"));
    QVERIFY(w->isVisible());
    // a label's close button closes its tab with everything in it
    TabBarForm *label = w->page(QStringLiteral("1"))->getTabBarForm();
    emit label->touchThisTab(label, true);
    QVERIFY(!anna);
    QVERIFY(!header);
    QVERIFY(!w->page(QStringLiteral("1")));
    QCOMPARE(w->tabs()->count(), 1);
    QVERIFY(w->isVisible());
    // the last one takes the window with it
    QSignalSpy tray(w, &ChatterlyWindow::stopTrayNotification);
    w->tabs()->tabCloseRequested(0);
    QCOMPARE(tray.count(), 1);
    QVERIFY(!w->isVisible());

    // Escape closes the window and every tab
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    w->createNewMessagingTabForUnknown(QStringLiteral("0700123456"));
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->tabs()->count(), 0);
    QVERIFY(!w->conversation(QStringLiteral("U0700123456")));
}

void TestMessagingWindow::unsentGroupAsks()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF555"), QStringLiteral("New <b>team</b>"),
                                            QStringLiteral("l301;201;"), ATTACHMENT_CONFERENCE);
    QVERIFY(w->conversation(QStringLiteral("UCONF555"))->getIsNewConversation());
    QCOMPARE(w->groupPanel(QStringLiteral("UCONF555"))->participants().size(), 2);
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Discard, &script));
    w->tabs()->tabCloseRequested(0);
    QVERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{tr("Canceling conference")});
    // the group's name is shown as it is written
    QVERIFY(script.texts().first().contains(QLatin1String("New &lt;b&gt;team&lt;/b&gt;")));
    QCOMPARE(w->tabs()->count(), 0);

    // a group with stored messages closes without a question
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
    QVERIFY(!w->conversation(QStringLiteral("UCONF42"))->getIsNewConversation());
    w->tabs()->tabCloseRequested(0);
    QCOMPARE(w->tabs()->count(), 0);
}

void TestMessagingWindow::sendingFromAConversation_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("3.5") << "3.5";
    QTest::newRow("3.9") << "3.9";
}

// The send button hands one message per recipient to the link; a group message goes to every
// participant but the user, with one group message id; every message is stored as waiting for
// the PBX (its row is there before the request leaves) and shown at once.
void TestMessagingWindow::sendingFromAConversation()
{
    QFETCH(QString, version);
    const QString before = xmlVersion();
    PBXInfo::setXmlVersion(version);
    UserInfo::setCatalogNumber(QStringLiteral("301"));
    ChatterlyWindow *w = m_window.data();
    QVector<QSharedPointer<Message>> sent;
    connect(w, &ChatterlyWindow::buttonSendMessageClicked, this,
            [&sent](QSharedPointer<Message> m) { sent << m; });

    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    const int shownBefore = chat->model()->rowCount();
    chat->getTextEdit()->setPlainText(QStringLiteral("  Fish & <chips>  "));
    clickSend(chat);
    QCOMPARE(sent.size(), 1);
    const QSharedPointer<Message> m = sent.first();
    QCOMPARE(m->getNumber(), QStringLiteral("201"));
    QCOMPARE(m->getText(), QStringLiteral("Fish & <chips>"));
    QCOMPARE(m->getKind(), 18);
    QCOMPARE(m->getType(), QStringLiteral("Internal"));
    QVERIFY(!m->getSMSId().isEmpty());
    QVERIFY(chat->getTextEdit()->toPlainText().isEmpty());
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM history WHERE smsId = ? AND HType = 18 AND text = ? AND Status = 1"));
    q.addBindValue(m->getSMSId());
    q.addBindValue(m->getText());
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QTRY_VERIFY(chat->model()->rowCount() > shownBefore);
    const QStandardItem *shown = chat->model()->item(chat->model()->rowCount() - 1);
    QCOMPARE(shown->data(TextRole).toString(), m->getText());
    QCOMPARE(shown->data(StatusRole).toInt(), 1);

    // an empty text sends nothing
    sent.clear();
    clickSend(chat);
    QVERIFY(sent.isEmpty());

    // the group "l301;201;305": the user (its owner) gets no copy
    PBXInfo::setXmlVersion(QStringLiteral("3.9")); // groups are sent from 3.9 on
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
    SingleMessagingWidget *group = w->conversation(QStringLiteral("UCONF42"));
    group->getTextEdit()->setPlainText(QStringLiteral("Stand-up moved"));
    clickSend(group);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0)->getNumber(), QStringLiteral("201"));
    QCOMPARE(sent.at(1)->getNumber(), QStringLiteral("305"));
    QVERIFY(!sent.at(0)->getConferenceMsgId().isEmpty());
    QCOMPARE(sent.at(0)->getConferenceMsgId(), sent.at(1)->getConferenceMsgId());
    QVERIFY(sent.at(0)->getSMSId() != sent.at(1)->getSMSId());
    QCOMPARE(sent.at(1)->getConferenceId(), QStringLiteral("42"));
    QCOMPARE(sent.at(1)->getConferenceName(), QStringLiteral("Release team"));
    QCOMPARE(sent.at(1)->getConferenceParts(), w->findConferenceParts(QStringLiteral("42")));
    // one row per copy, each with the group's columns
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM history WHERE conferenceID = '42' AND conferenceMSGId = ? "
                             "AND Status = 1 AND text = 'Stand-up moved'"));
    q.addBindValue(sent.at(0)->getConferenceMsgId());
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE MId IS NULL")));
    PBXInfo::setXmlVersion(before);
}

// A group begun here changes only locally until its first message announces it; an announced
// group sends its changes as system texts to the participants each one concerns.
void TestMessagingWindow::groupConversations()
{
    const QString before = xmlVersion();
    PBXInfo::setXmlVersion(QStringLiteral("3.9"));
    UserInfo::setCatalogNumber(QStringLiteral("301"));
    ChatterlyWindow *w = m_window.data();
    QVector<QSharedPointer<Message>> sent;
    connect(w, &ChatterlyWindow::buttonSendMessageClicked, this, [&sent](QSharedPointer<Message> m) { sent << m; });
    // "number:system text:text" of each message sent since the last call
    const auto taken = [&sent] {
        QStringList out;
        for (const QSharedPointer<Message> &m : qAsConst(sent))
            out << m->getNumber() + ':' + m->getSystemMsg() + ':' + m->getText();
        sent.clear();
        return out;
    };

    w->newConferenceBegin(QStringLiteral("Team"), {QStringLiteral("l301"), QStringLiteral("201")}, ATTACHMENT_CONFERENCE);
    QCOMPARE(w->tabs()->count(), 1);
    const QString key = w->keyOfPage(w->tabs()->widget(0));
    QVERIFY(key.startsWith(QLatin1String("UCONF")) && key.size() > 5);
    SingleMessagingWidget *fresh = w->conversation(key);
    QVERIFY(fresh->getIsNewConversation());
    QCOMPARE(fresh->getConferenceParts(), QStringLiteral("l301;201;"));
    // the owner "l301" and 201 are in already
    w->sendAddPartsToExistingConference(key, QStringLiteral("Team"), {"201", "301", "305"});
    QCOMPARE(fresh->getConferenceParts(), QStringLiteral("l301;201;305;"));
    w->onConferenceDeletePartClicked(key, QStringLiteral("305"));
    QCOMPARE(fresh->getConferenceParts(), QStringLiteral("l301;201;"));
    w->onConferenceChangeNameClicked(key, QStringLiteral("Sales"));
    QCOMPARE(fresh->getContactName(), QStringLiteral("Sales"));
    QCOMPARE(w->page(key)->getTabName(), QStringLiteral("Sales"));
    QVERIFY(sent.isEmpty());
    // the first message announces the group to everyone after the owner, then goes out itself
    fresh->getTextEdit()->setPlainText(QStringLiteral("Hello"));
    clickSend(fresh);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0)->getConferenceName(), QStringLiteral("Sales"));
    QCOMPARE(sent.at(0)->getConferenceId(), key.mid(5));
    QCOMPARE(taken(), QStringList({"201:ADD l301;201:", "201::Hello"}));

    // the announced group "l301;201;305" of the fixture
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
    w->sendAddPartsToExistingConference(QStringLiteral("UCONF42"), QStringLiteral("Release team"), {"201", "306"});
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(0)->getConferenceParts(), QStringLiteral("l301;201;305;306;"));
    QCOMPARE(sent.at(0)->getConferenceMsgId(), sent.at(2)->getConferenceMsgId());
    QCOMPARE(taken(), QStringList({"201:ADD 306;:", "305:ADD 306;:", "306:ADD 306;:"}));
    w->onConferenceDeletePartClicked(QStringLiteral("UCONF42"), QStringLiteral("305"));
    QCOMPARE(taken(), QStringList({"201:DEL 305:", "305:DEL 305:"}));
    w->onConferenceChangeNameClicked(QStringLiteral("UCONF42"), QStringLiteral("Ops"));
    QCOMPARE(taken(), QStringList({"201:CHNAME Ops:", "305:CHNAME Ops:"}));
    QCOMPARE(w->page(QStringLiteral("UCONF42"))->getTabName(), QStringLiteral("Ops"));
    {
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Yes, &script));
        w->onConferenceLeaveClicked(QStringLiteral("UCONF42"));
        QVERIFY(script.done());
        QCOMPARE(script.titles(), QStringList{tr("Leaving the conference.")});
    }
    QCOMPARE(taken(), QStringList({"201:ABB 301:", "305:ABB 301:"}));
    QVERIFY(w->conversation(QStringLiteral("UCONF42"))); // the tab of an announced group stays

    // a group call lists everyone but the user
    QSignalSpy call(w, &ChatterlyWindow::conferenceGroupCreate);
    w->onConferenceGroupCreate(QStringLiteral("42"));
    QCOMPARE(call.size(), 1);
    QCOMPARE(call.at(0).at(0).toString(), QStringLiteral("42"));
    QCOMPARE(call.at(0).at(2).toStringList(), QStringList({"201", "305"}));

    // picking participants in the main window: one pick at a time
    QSignalSpy pick(w, &ChatterlyWindow::addToExistingConference);
    w->onConferenceAddClicked(QStringLiteral("UCONF42"));
    w->onConferenceAddClicked(QStringLiteral("UCONF42"));
    QCOMPARE(pick.size(), 1);
    QCOMPARE(pick.at(0), QVariantList({"UCONF42", "Release team", "l301;201;305;"}));
    w->clearAddingToConferenceState();
    w->onConferenceAddClicked(QStringLiteral("UCONF42"));
    QCOMPARE(pick.size(), 2);
    w->clearAddingToConferenceState();

    // typing: the user's notice goes to everyone but the user; only a participant's is shown
    QSignalSpy typing(w, &ChatterlyWindow::messageTextIsBeingWrittenInConference);
    w->onMessageTextIsBeingWrittenInConference(QStringLiteral("UCONF42"));
    QCOMPARE(typing.size(), 1);
    QCOMPARE(typing.at(0).at(1).toStringList(), QStringList({"201", "305"}));
    SingleMessagingWidget *team = w->conversation(QStringLiteral("UCONF42"));
    w->someoneIsWritingAMessageToUsInConference(QStringLiteral("42"), QStringLiteral("999"));
    // the row follows a notice after a tenth of a second: that delay has surely passed
    QVERIFY(passTimersOf(100));
    QVERIFY(!team->isWritingRowShown());
    w->someoneIsWritingAMessageToUsInConference(QStringLiteral("42"), QStringLiteral("201"));
    QTRY_VERIFY(team->isWritingRowShown());
    // a message of the writer ends the notice
    w->readMessageFromPBX([] {
        QSharedPointer<Message> m(new Message);
        m->setKind(17);
        m->setNumber(QStringLiteral("201"));
        m->setConferenceId(QStringLiteral("42"));
        m->setConferenceType(1);
        m->setText(QStringLiteral("done"));
        return m;
    }());
    QTRY_VERIFY(!team->isWritingRowShown());

    // received: only the owner renames; nobody outside the group is heard
    QSignalSpy arrived(w, &ChatterlyWindow::newMessageFromExistingContactArrived);
    QSignalSpy held(w, &ChatterlyWindow::newMessageFromNewContactArrived);
    const auto received = [](const QString &group, const QString &from, const QString &systemMsg, int type) {
        QSharedPointer<Message> m(new Message);
        m->setKind(17);
        m->setNumber(from);
        m->setConferenceId(group);
        m->setConferenceType(type);
        m->setSystemMsg(systemMsg);
        m->setText(systemMsg.isEmpty() ? QStringLiteral("hi") : QString());
        return m;
    };
    w->readMessageFromPBX(received("42", "201", "CHNAME Hacked", 1));
    QCOMPARE(w->page(QStringLiteral("UCONF42"))->getTabName(), QStringLiteral("Ops"));
    w->readMessageFromPBX(received("42", "999", QString(), 1));
    w->readMessageFromPBX(received("9", "305", QString(), 3)); // not the owner of a notice group
    QCOMPARE(arrived.size() + held.size(), 0);
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF9"));
    w->readMessageFromPBX(received("9", "201", "CHNAME News", 3));
    QCOMPARE(w->page(QStringLiteral("UCONF9"))->getTabName(), QStringLiteral("News"));
    w->readMessageFromPBX(received("42", "201", QString(), 1));
    QCOMPARE(arrived.size(), 2);
    PBXInfo::setXmlVersion(before);
}

// The read states of a group the user owns, from the rows the user's messages left with each
// recipient: a participant shows the least advanced of them, a participant the user never wrote
// to shows read, and each message shows the least advanced of its recipients'; a report of the
// database moves both.
void TestMessagingWindow::groupReadStates()
{
    const QString before = xmlVersion();
    PBXInfo::setXmlVersion(QStringLiteral("3.9"));
    UserInfo::setCatalogNumber(QStringLiteral("301"));
    // message, recipient, Report, Unread (Status 2: sent); 306 got none of them
    struct Sent
    {
        const char *message;
        const char *to;
        int report;
        int unread;
    };
    const Sent rows[] = {
        {"G431", "201", 1, 0}, {"G431", "305", 1, 0}, // read by both
        {"G432", "201", 1, 0}, {"G432", "305", 1, 1}, // delivered to 305
        {"G433", "201", 0, 1}, {"G433", "305", 1, 1}, // only sent to 201
    };
    int mId = 430;
    for (const Sent &sent : rows) {
        ++mId;
        Row r = textRow(mId, 18, QStringLiteral("Message %1").arg(QLatin1String(sent.message)),
                        at(0, "07:00:00").replace(QLatin1String("07:00"), QStringLiteral("07:%1").arg(mId - 400)));
        r.number = QLatin1String(sent.to);
        r.conferenceId = QStringLiteral("43"), r.conferenceMsgId = QLatin1String(sent.message);
        r.conferenceParts = QStringLiteral("l301;201;305;306"), r.conferenceType = 1;
        r.status = 2, r.report = sent.report, r.unread = sent.unread;
        QVERIFY(insert(m_db, r));
    }
    ChatterlyWindow *w = m_window.data();
    const QString key = QStringLiteral("UCONF43");
    w->createNewMessagingTabFromContactList(key);
    SingleMessagingWidget *group = w->conversation(key);
    ConferenceDataWidget *panel = w->groupPanel(key);
    QVERIFY(group && panel);
    const auto participantStates = [panel] {
        QStringList out;
        for (int i = 0; i < panel->model()->rowCount(); ++i) {
            const QStandardItem *item = panel->model()->item(i);
            if (!item->data(PartNumberRole).toString().isEmpty())
                out << item->data(PartNumberRole).toString() + QLatin1Char('=')
                           + item->data(PartReadStateRole).toString();
        }
        out.sort();
        return out;
    };
    const auto messageStates = [group] {
        QStringList out;
        for (int i = 0; i < group->model()->rowCount(); ++i) {
            const QStandardItem *item = group->model()->item(i);
            if (!item->data(ConferenceMsgIdRole).toString().isEmpty())
                out << item->data(ConferenceMsgIdRole).toString() + QLatin1Char('=')
                           + item->data(ConferenceStatusRole).toString();
        }
        return out;
    };
    // the user (the owner, first) wrote nothing to itself
    QTRY_COMPARE(participantStates(), QStringList({"201=1", "305=2", "306=3", "l301=3"}));
    QTRY_COMPARE(messageStates(), QStringList({"G431=3", "G432=2", "G433=1"}));

    // 201 read the last message: the database reports the change of that group message
    QVERIFY(exec(QStringLiteral("UPDATE history SET Unread = 0, Report = 1 WHERE conferenceMSGId = 'G433' AND "
                                "CNumber = '201'")));
    w->appendMessageChanges(key, true, QStringLiteral("G433"), false);
    QTRY_COMPARE(participantStates(), QStringList({"201=3", "305=2", "306=3", "l301=3"}));
    QTRY_COMPARE(messageStates(), QStringList({"G431=3", "G432=2", "G433=2"}));

    // read afresh, the states of every message are read again (off the GUI thread)
    QVERIFY(exec(QStringLiteral("UPDATE history SET Unread = 0 WHERE conferenceID = '43'")));
    {
        ChatterlyPreviousConversationGetter getter(group, &w->connection());
        getter.readTodaysConversations();
    }
    QTRY_COMPARE(messageStates(), QStringList({"G431=3", "G432=3", "G433=3"}));
    QTRY_VERIFY(!group->groupStatesPending());
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE conferenceID = '43'")));
    PBXInfo::setXmlVersion(before);
}

// A message marked "not sent" shows the mark, offers "Send again", and goes out again with its
// own message id, waiting (Status 1) until the PBX answers.
void TestMessagingWindow::notSentMessageIsSentAgain()
{
    QVERIFY(exec(QStringLiteral("INSERT INTO history (source, CNumber, smsId, type, text, StartTime, Unread, HType, "
                                "Status) VALUES (2, '201', 'S1NOTSENT', 'Internal', 'Lost words', "
                                "'2030-01-01 10:00:00', 1, 18, 3)")));
    ChatterlyWindow *w = m_window.data();
    QVector<QSharedPointer<Message>> sent;
    connect(w, &ChatterlyWindow::buttonSendMessageClicked, this, [&sent](QSharedPointer<Message> m) { sent << m; });
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    QStandardItemModel *model = chat->model();
    const auto findRow = [model] {
        for (int i = model->rowCount() - 1; i >= 0; --i) {
            if (model->item(i)->data(SmsIdRole).toString() == QLatin1String("S1NOTSENT"))
                return model->index(i, 0);
        }
        return QModelIndex();
    };
    QTRY_VERIFY(findRow().isValid());
    QVERIFY(SingleMessagingWidget::canResend(findRow()));
    // the row as read from the store draws the failed tick
    const QModelIndex row = findRow();
    QCOMPARE(SingleMessagingWidget::chooseConfirmationIconCodeForChat(row.data(StatusRole).toInt(),
                                                                      row.data(ReportRole).toInt(),
                                                                      row.data(UnreadRole).toBool()),
             int(SingleMessagingWidget::Failed));

    emit chat->resendMessageClicked(QStringLiteral("S1NOTSENT"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first()->getSMSId(), QStringLiteral("S1NOTSENT"));
    QCOMPARE(sent.first()->getNumber(), QStringLiteral("201"));
    QCOMPARE(sent.first()->getText(), QStringLiteral("Lost words"));
    QCOMPARE(sent.first()->getKind(), 18);
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("SELECT Status FROM history WHERE smsId = 'S1NOTSENT'")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QTRY_VERIFY(findRow().isValid() && !SingleMessagingWidget::canResend(findRow()));
    // waiting for the answer: not offered again
    emit chat->resendMessageClicked(QStringLiteral("S1NOTSENT"));
    QCOMPARE(sent.size(), 1);
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE smsId = 'S1NOTSENT'")));
}

// A message that arrives shows in its open conversation; one of a conversation that is not open
// is held back (and its buffered copy confirmed) until the user asks for it.
void TestMessagingWindow::receivedMessages()
{
    ChatterlyWindow *w = m_window.data();
    QSignalSpy existing(w, &ChatterlyWindow::newMessageFromExistingContactArrived);
    QSignalSpy fresh(w, &ChatterlyWindow::newMessageFromNewContactArrived);
    QSignalSpy acks(w, &ChatterlyWindow::sendACKBufferedRead);
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    QTRY_VERIFY(chat->model()->rowCount() > 0);
    const auto shows = [](SingleMessagingWidget *c, const QString &text) {
        const QStandardItemModel *model = c->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->item(i)->data(TextRole).toString() == text)
                return true;
        }
        return false;
    };
    QVERIFY(!shows(chat, QStringLiteral("Are you there?")));
    const auto incoming = [](const QString &number, const QString &smsId, int buffered) {
        auto m = QSharedPointer<Message>::create();
        m->setNumber(number);
        m->setSMSId(smsId);
        m->setKind(17);
        m->setBuffered(buffered);
        return m;
    };
    QVERIFY(exec(QStringLiteral("INSERT INTO history (source, MId, CNumber, smsId, text, StartTime, Unread, HType) "
                                "VALUES (2, 900, '201', 'IN900', 'Are you there?', '2030-01-02 10:00:00', 1, 17)")));
    w->readMessageFromPBX(incoming(QStringLiteral("201"), QStringLiteral("IN900"), 0));
    QTRY_VERIFY(shows(chat, QStringLiteral("Are you there?")));
    QCOMPARE(existing.count(), 1);

    QVERIFY(exec(QStringLiteral("INSERT INTO history (source, MId, CNumber, smsId, text, StartTime, Unread, HType) "
                                "VALUES (2, 901, '0700123456', 'IN901', 'Parcel at the door', '2030-01-02 10:01:00', "
                                "1, 17)")));
    w->readMessageFromPBX(incoming(QStringLiteral("0700123456"), QStringLiteral("IN901"), 1));
    QCOMPARE(fresh.count(), 1);
    QCOMPARE(acks.count(), 1);
    QCOMPARE(acks.first().first().toString(), QStringLiteral("IN901"));
    QVERIFY(!w->conversation(QStringLiteral("U0700123456")));
    w->readMessagesFromInternalBuffor();
    SingleMessagingWidget *parcel = w->conversation(QStringLiteral("U0700123456"));
    QVERIFY(parcel);
    QTRY_VERIFY(shows(parcel, QStringLiteral("Parcel at the door")));
    QCOMPARE(fresh.count(), 1);
    QCOMPARE(acks.count(), 1);
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE MId IN (900, 901)")));
}

namespace {

// the newest row lies inside the list's view at the height its bubble asks for
bool newestRowWhole(SingleMessagingWidget *chat)
{
    MyFastListView *list = chat->listView();
    const int last = chat->model()->rowCount() - 1;
    if (last < 0 || !list->isVisible())
        return false;
    const QModelIndex index = chat->model()->index(last, 0);
    const QRect rect = list->visualRect(index);
    // the bubble's height at the list's present width, as its delegate measures it
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = QRect(0, 0, list->columnWidth(0), 0);
    const int wanted = list->itemDelegateForColumn(0)->sizeHint(option, index).height();
    return list->viewport()->rect().contains(rect) && rect.height() == wanted && rect.height() > 30;
}

// Marks the fixture's unread incoming rows read, and unread again when it goes out of scope.
class ReadForNow
{
public:
    explicit ReadForNow(QSqlDatabase &db)
        : m_db(db)
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SELECT idX FROM history WHERE Unread = 1 AND HType IN (17, 19)"));
        while (q.next())
            m_rows << q.value(0).toInt();
        set(0);
    }
    ~ReadForNow() { set(1); }

private:
    void set(int unread)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("UPDATE history SET Unread = ? WHERE idX = ?"));
        for (int idX : qAsConst(m_rows)) {
            q.addBindValue(unread);
            q.addBindValue(idX);
            q.exec();
        }
    }

    QSqlDatabase &m_db;
    QList<int> m_rows;
};

QString twoLines(int i)
{
    return QStringLiteral("Row %1 arrives,\nand its second line makes the bubble taller than the default row").arg(i);
}

} // namespace

void TestMessagingWindow::newestRowIsWhole_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("a burst of three") << "burst";
    QTest::newRow("behind another tab") << "tab";
    QTest::newRow("window hidden") << "hidden";
    QTest::newRow("read again whole") << "again";
}

// Rows that arrive in the open conversation are measured at the list's width, and the list
// follows the newest: its bubble shows whole at the bottom, whenever and however it came.
void TestMessagingWindow::newestRowIsWhole()
{
    QFETCH(QString, when);
    // nothing unread before: the rows that come are the first unseen ones
    const ReadForNow read(m_db);
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("3"));
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    w->show();
    QVERIFY(NtTry::exposed(w));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    QTRY_VERIFY(chat->isFullyLoaded());
    // enough rows to scroll, read already
    for (int i = 0; i < 12; ++i) {
        Row r = textRow(950 + i, 17, twoLines(i), at(0, "08:00:00"));
        r.unread = 0;
        QVERIFY(insert(m_db, r));
    }
    w->onLocalMessageChanged(QStringLiteral("1"), QString());
    chat->onGoToLast();
    QTRY_VERIFY(newestRowWhole(chat));

    if (when == QLatin1String("tab"))
        w->tabs()->setCurrentWidget(w->page(QStringLiteral("3")));
    if (when == QLatin1String("hidden"))
        w->hide();
    const auto incoming = [](int mId) {
        auto m = QSharedPointer<Message>::create();
        m->setNumber(QStringLiteral("201"));
        m->setSMSId(QStringLiteral("IN%1").arg(mId));
        m->setKind(17);
        return m;
    };
    for (int i = 0; i < 3; ++i) {
        Row r = textRow(970 + i, 17, twoLines(20 + i), at(0, "08:30:00"));
        r.unread = 1;
        QVERIFY(insert(m_db, r));
        if (when != QLatin1String("again"))
            w->readMessageFromPBX(incoming(970 + i));
    }
    if (when == QLatin1String("again"))
        w->onLocalMessageChanged(QStringLiteral("1"), QString());
    if (when == QLatin1String("tab"))
        w->tabs()->setCurrentWidget(w->page(QStringLiteral("1")));
    if (when == QLatin1String("hidden")) {
        w->show();
        QVERIFY(NtTry::exposed(w));
    }
    QTRY_COMPARE(chat->model()->item(chat->model()->rowCount() - 1)->data(TextRole).toString(), twoLines(22));
    QTRY_VERIFY(newestRowWhole(chat));
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE MId BETWEEN 950 AND 979")));
}

// A bubble taller than the list is read by scrolling through it: every notch of the wheel moves
// the list, down to the bubble's top.
void TestMessagingWindow::tallBubbleScrollsByPixels()
{
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("Line %1 of a long report").arg(i);
    const ReadForNow read(m_db);
    QVERIFY(insert(m_db, textRow(990, 17, lines.join(QLatin1Char('\n')), at(0, "08:40:00"))));
    ChatterlyWindow *w = m_window.data();
    w->resize(900, 500);
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    w->show();
    QVERIFY(NtTry::exposed(w));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    QTRY_VERIFY(chat->isFullyLoaded());
    MyFastListView *list = chat->listView();
    chat->onGoToLast();
    QTRY_VERIFY(list->rowHeight(chat->model()->rowCount() - 1) > list->viewport()->height());
    const int last = chat->model()->rowCount() - 1;
    QVERIFY2(list->rowHeight(last) > list->viewport()->height(), "the bubble is not taller than the list");
    const QPoint middle = list->viewport()->rect().center();
    int notches = 0;
    while (list->visualRect(chat->model()->index(last, 0)).top() < 0 && notches < 200) {
        const int before = list->verticalScrollBar()->value();
        // the mouse over the bubble opens its editor, whose text the wheel meets first (a mouse
        // that stays where it was gets it once the wheel has rested)
        QTest::mouseMove(list->viewport(), middle);
        QTRY_VERIFY(list->indexWidget(list->hoveredIndex()));
        QWidget *editor = list->indexWidget(list->hoveredIndex());
        auto *text = editor->findChild<QTextBrowser *>();
        QVERIFY(text && text->isVisible());
        QWidget *target = text->viewport();
        const QRect shown = QRect(target->mapTo(list->viewport(), QPoint(0, 0)), target->size())
                                .intersected(list->viewport()->rect());
        QVERIFY(!shown.isEmpty());
        const QPoint at = target->mapFrom(list->viewport(), shown.center());
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // as the window system delivers it: passed on to the parents that leave it
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(target, &wheel);
        ++notches;
        QVERIFY2(list->verticalScrollBar()->value() < before, qPrintable(QStringLiteral("notch %1").arg(notches)));
        // never past the bubble's top in one notch
        QVERIFY(before - list->verticalScrollBar()->value() < list->viewport()->height());
    }
    QVERIFY(list->visualRect(chat->model()->index(last, 0)).top() >= 0);
    QVERIFY(notches > 1);
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE MId = 990")));
}

void TestMessagingWindow::callEntries()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    QTRY_VERIFY(chat->model()->rowCount() > 0);
    const auto showsCall = [](SingleMessagingWidget *c, int hId) {
        const QStandardItemModel *model = c->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->item(i)->data(SourceRole).toInt() == 1 && model->item(i)->data(HIdRole).toInt() == hId)
                return true;
        }
        return false;
    };
    const auto callMarked = [w](const QString &key) {
        const auto state = w->page(key)->tabState();
        return state == ChatterlyTabBackground::NEWCALL || state == ChatterlyTabBackground::NEWMESSAGEandCALL;
    };
    // an answered call of Anna's, announced without its number: the number comes from its row
    QVERIFY(insert(m_db, callRow(8001, 2, QStringLiteral("201"), 65, 0, at(0, "09:00:00"))));
    QVERIFY(!showsCall(chat, 8001));
    w->readCallFromPBX(8001, QString(), QString());
    QTRY_VERIFY(showsCall(chat, 8001));
    w->receiveHistoryPackageForParsing(QString(), 0, QString(), 0, 8001, 65, QString());
    QVERIFY(!w->isNewCallBlinking());
    QVERIFY(!callMarked(QStringLiteral("1")));

    // a call of a closed conversation opens nothing; an unknown id changes nothing
    QVERIFY(insert(m_db, callRow(8002, 3, QStringLiteral("0700123456"), 0, 0, at(0, "09:05:00"))));
    w->readCallFromPBX(8002, QStringLiteral("0700123456"), QString());
    w->receiveHistoryPackageForParsing(QStringLiteral("0700123456"), 3, QString(), 0, 8002, 0, QString());
    w->readCallFromPBX(99999, QString(), QString());
    w->receiveHistoryPackageForParsing(QString(), 0, QString(), 0, 99999, 0, QString());
    QVERIFY(!w->conversation(QStringLiteral("U0700123456")));
    QCOMPARE(w->tabs()->count(), 1);
    QVERIFY(!w->isNewCallBlinking());

    // a missed call of the open conversation, its kind read from the row: the tab blinks
    QVERIFY(insert(m_db, callRow(8003, 3, QStringLiteral("201"), 0, 0, at(0, "09:10:00"))));
    w->readCallFromPBX(8003, QStringLiteral("201"), QString());
    w->receiveHistoryPackageForParsing(QString(), 0, QString(), 0, 8003, 0, QString());
    QTRY_VERIFY(showsCall(chat, 8003));
    QVERIFY(w->isNewCallBlinking());
    QVERIFY(callMarked(QStringLiteral("1")));

    // a call taken by someone else and a voicemail have no bubble: once the call after them is
    // shown, neither is there
    QVERIFY(insert(m_db, callRow(8005, 4, QStringLiteral("201"), 0, 0, at(0, "09:11:00"))));
    QVERIFY(insert(m_db, callRow(8006, 5, QStringLiteral("201"), 30, 0, at(0, "09:12:00"))));
    QVERIFY(insert(m_db, callRow(8007, 2, QStringLiteral("201"), 20, 0, at(0, "09:13:00"))));
    for (int hId : {8005, 8006, 8007})
        w->readCallFromPBX(hId, QStringLiteral("201"), QString());
    QTRY_VERIFY(showsCall(chat, 8007));
    QVERIFY(!showsCall(chat, 8005));
    QVERIFY(!showsCall(chat, 8006));

    // a call in a group shows in the group's conversation, whatever its number
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
    SingleMessagingWidget *group = w->conversation(QStringLiteral("UCONF42"));
    QTRY_VERIFY(group->model()->rowCount() > 0);
    Row groupCall = callRow(8004, 3, QStringLiteral("305"), 0, 0, at(0, "09:20:00"));
    groupCall.conferenceId = QStringLiteral("42");
    QVERIFY(insert(m_db, groupCall));
    w->readCallFromPBX(8004, QStringLiteral("305"), QStringLiteral("42"));
    QTRY_VERIFY(showsCall(group, 8004));
    w->receiveHistoryPackageForParsing(QStringLiteral("305"), 3, QString(), 0, 8004, 0, QStringLiteral("42"));
    QVERIFY(callMarked(QStringLiteral("UCONF42")));
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE HId IN (8001, 8002, 8003, 8004, 8005, 8006, 8007)")));
}

void TestMessagingWindow::callEntryDuringAFlush()
{
    // a message of a closed conversation is held back; the user then opens it from the pop-up,
    // and while its tab is being built a missed call of the same number is delivered
    ChatterlyWindow *w = m_window.data();
    QVERIFY(exec(QStringLiteral("INSERT INTO history (source, MId, CNumber, smsId, text, StartTime, Unread, HType) "
                                "VALUES (2, 910, '0700123456', 'IN910', 'Ring me', '2030-01-02 11:00:00', 1, 17)")));
    QVERIFY(insert(m_db, callRow(8010, 3, QStringLiteral("0700123456"), 0, 0, at(0, "11:01:00"))));
    auto held = QSharedPointer<Message>::create();
    held->setNumber(QStringLiteral("0700123456"));
    held->setSMSId(QStringLiteral("IN910"));
    held->setKind(17);
    w->readMessageFromPBX(held);
    QVERIFY(!w->conversation(QStringLiteral("U0700123456")));

    bool delivered = false;
    bool blinkingInside = true;
    QMetaObject::Connection during = connect(w->tabs(), &QTabWidget::currentChanged, w, [&] {
        if (delivered)
            return;
        delivered = true;
        QMetaObject::invokeMethod(w, "receiveHistoryPackageForParsing", Qt::QueuedConnection,
                                  Q_ARG(QString, QStringLiteral("0700123456")), Q_ARG(int, 3), Q_ARG(QString, QString()),
                                  Q_ARG(int, 0), Q_ARG(int, 8010), Q_ARG(int, 0), Q_ARG(QString, QString()));
        // the events a tab's building lets through
        QCoreApplication::processEvents();
        blinkingInside = w->isNewCallBlinking();
    });
    w->readMessagesFromInternalBuffor();
    disconnect(during);
    QVERIFY(delivered);
    // not applied under the flush, and not lost: the tab blinks once the flush is over
    QVERIFY(!blinkingInside);
    QVERIFY(w->conversation(QStringLiteral("U0700123456")));
    QVERIFY(w->isNewCallBlinking());
    const auto state = w->page(QStringLiteral("U0700123456"))->tabState();
    QVERIFY(state == ChatterlyTabBackground::NEWCALL || state == ChatterlyTabBackground::NEWMESSAGEandCALL);
    // the next call is applied at once
    w->receiveHistoryPackageForParsing(QStringLiteral("0700123456"), 3, QString(), 0, 8010, 0, QString());
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE MId = 910 OR HId = 8010")));
}

void TestMessagingWindow::groupCallStates()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
    ConferenceDataWidget *panel = w->groupPanel(QStringLiteral("UCONF42"));
    MessagingMenuWidget *header = w->header(QStringLiteral("UCONF42"));
    QVERIFY(panel && header);
    auto *callButton = child<QToolButton>(header, "toolButtonCall");
    QVERIFY(callButton);
    const auto callStateOf = [panel](const QString &number) {
        for (int i = 0; i < panel->model()->rowCount(); ++i) {
            const QStandardItem *item = panel->model()->item(i);
            if (item->data(PartNumberRole).toString() == number)
                return item->data(PartCallStateRole).toInt();
        }
        return -1;
    };
    QVERIFY(callStateOf(QStringLiteral("201")) != ConferenceParts::connectState);

    // a group call begins: the header offers to join, a participant's call shows on the panel
    w->onConferenceCallStateChanged(QStringLiteral("UCONF42"), true);
    QCOMPARE(callButton->text(), QStringLiteral("Join"));
    w->onCallStateChangedInConference(QStringLiteral("42"), QStringLiteral("201"), CallState(Connect_ST));
    QCOMPARE(callStateOf(QStringLiteral("201")), int(ConferenceParts::connectState));
    // another group's call changes nothing here
    w->onCallStateChangedInConference(QStringLiteral("43"), QStringLiteral("201"), CallState(Alerting_ST));
    w->onConferenceCallStateChanged(QStringLiteral("43"), false);
    QCOMPARE(callStateOf(QStringLiteral("201")), int(ConferenceParts::connectState));
    QCOMPARE(callButton->text(), QStringLiteral("Join"));
    // it ends: every participant without a call, the header offers to call all (the id may come
    // without its prefix)
    w->onCallStateChangedInConference(QStringLiteral("42"), QStringLiteral("201"), CallState(ConferenceParts::noCall));
    w->onConferenceCallStateChanged(QStringLiteral("42"), false);
    QCOMPARE(callStateOf(QStringLiteral("201")), int(ConferenceParts::noCall));
    QCOMPARE(callButton->text(), QStringLiteral("Call All"));
}

void TestMessagingWindow::allTabsList()
{
    ChatterlyWindow *w = m_window.data();
    w->resize(700, 500);
    w->show();
    for (int i = 0; i < 8; ++i)
        w->createNewMessagingTabForUnknown(QStringLiteral("07000000%1").arg(i));
    QTRY_VERIFY(w->cornerButton()->isVisible());
    // the list holds every tab; a row opens its tab
    QTest::mouseClick(w->cornerButton(), Qt::LeftButton);
    QVERIFY(w->allTabsList()->isVisible());
    auto *table = w->allTabsList()->findChild<QTableWidget *>();
    QCOMPARE(table->rowCount(), 8);
    table->cellClicked(2, 0);
    QVERIFY(!w->allTabsList()->isVisible());
    QCOMPARE(w->tabs()->currentIndex(), 2);

    // with few tabs the corner button goes
    while (w->tabs()->count() > 1)
        w->tabs()->tabCloseRequested(0);
    QVERIFY(!w->cornerButton()->isVisible());
}

void TestMessagingWindow::headersOfTabsWithoutExtension()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabForUnknown(QStringLiteral("0700123456"));
    w->createNewMessagingTabForUnknown(QStringLiteral("0800999888"));
    w->createNewMessagingTabFromContactList(QStringLiteral("2"));
    MessagingMenuWidget *second = w->header(QStringLiteral("U0800999888"));
    MessagingMenuWidget *contact = w->header(QStringLiteral("2"));
    QVERIFY(second && contact && second != w->header(QStringLiteral("U0700123456")));
    // closing one of them leaves the others their own headers
    w->tabs()->tabCloseRequested(w->tabs()->indexOf(w->page(QStringLiteral("U0700123456"))));
    QCOMPARE(w->header(QStringLiteral("U0800999888")), second);
    QCOMPARE(w->header(QStringLiteral("2")), contact);
    QVERIFY(child<QWidget>(second, "widgetCallMenuButton")->isVisibleTo(second));
    // presence and silence find headers by extension or group only
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
    QCOMPARE(w->headersFor(QStringLiteral("1")), QList<MessagingMenuWidget *>{w->header(QStringLiteral("1"))});
    QCOMPARE(w->headersFor(QStringLiteral("42")), QList<MessagingMenuWidget *>{w->header(QStringLiteral("UCONF42"))});
    QVERIFY(w->headersFor(QString()).isEmpty());
    w->onNotificationSilenceChange(QStringLiteral("UCONF42"), true);
    QVERIFY(child<QWidget>(w->header(QStringLiteral("UCONF42")), "pushButton_silence")->isVisibleTo(w));
    QVERIFY(w->groupPanel(QStringLiteral("UCONF42"))->isSilenced());
}

void TestMessagingWindow::popUpClicks()
{
    ChatterlyWindow *w = m_window.data();
    QSignalSpy history(w, &ChatterlyWindow::showHistoryView);
    QSignalSpy call(w, &ChatterlyWindow::reactToMessageBoxClickedNewCall);
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    w->createNewMessagingTabForUnknown(QStringLiteral("0700123456"));
    w->showMinimized();

    // several senders: the main window's history; the messaging window stays as it is
    w->reactToMessageBoxClickedParam(true, 3, 1, QStringLiteral("1"));
    QCOMPARE(history.count(), 1);
    QCOMPARE(call.count(), 0);
    QCOMPARE(w->tabs()->currentWidget(), w->page(QStringLiteral("U0700123456")));
    // calls only
    w->reactToMessageBoxClickedParam(false, 0, 2, QStringLiteral("1"));
    QCOMPARE(call.count(), 1);
    QCOMPARE(w->tabs()->currentWidget(), w->page(QStringLiteral("U0700123456")));
    // one sender's messages: that conversation, the window back from the task bar
    w->reactToMessageBoxClickedParam(false, 1, 0, QStringLiteral("1"));
    QCOMPARE(w->tabs()->currentWidget(), w->page(QStringLiteral("1")));
    QVERIFY(!w->isMinimized());
    QVERIFY(w->isVisible());
    QCOMPARE(history.count(), 1);
    QCOMPARE(call.count(), 1);
}

void TestMessagingWindow::lookUps()
{
    ChatterlyWindow *w = m_window.data();
    // an extension wins over a phone number that is the same text
    QVERIFY(contact(m_db, 7, QStringLiteral("Zofia Ext"), QStringLiteral("0602222222")));
    QCOMPARE(w->findContactIdForHistoryItem(QStringLiteral("0602222222")), QStringLiteral("7"));
    QCOMPARE(w->findContactIdForHistoryItem(QStringLiteral("0601111111")), QStringLiteral("2"));
    QCOMPARE(w->findContactIdForHistoryItem(QStringLiteral("999")), QStringLiteral("U999"));
    QCOMPARE(w->getNameForNumber(QStringLiteral("201")).toString(), QStringLiteral("Anna Nowak"));
    QCOMPARE(w->getNameForNumber(QStringLiteral("0601111111")).toString(), QStringLiteral("Piotr Zięba"));
    QVERIFY(!w->getNameForNumber(QStringLiteral("12345")).isValid());
    QCOMPARE(w->getExtNoFromId(QStringLiteral("1")), QStringLiteral("201"));
    QCOMPARE(w->getExtNoFromId(QStringLiteral("UCONF42")), QStringLiteral("UCONF42"));
    QCOMPARE(w->getPhoneNoFromId(QStringLiteral("U0700123456")), QStringLiteral("0700123456"));
    QVERIFY(QStringList({"0601111111", "0602222222"}).contains(w->getPhoneNoFromId(QStringLiteral("2"))));
    QVERIFY(w->hasUnreadForTab(QStringLiteral("1")));
    QVERIFY(!w->hasUnreadForTab(QStringLiteral("2")));
    QCOMPARE(w->findConferenceParts(QStringLiteral("42")), QStringLiteral("l301;201;305;"));
    QCOMPARE(w->findConferenceName(QStringLiteral("42")), QStringLiteral("Release team"));
    QCOMPARE(w->findConferenceType(QStringLiteral("9")), 3);
    QCOMPARE(w->findConferenceType(QStringLiteral("nothing")), 1);
    QVERIFY(exec(QStringLiteral("DELETE FROM contacts WHERE contactid = 7")));
}

void TestMessagingWindow::geometryOnNoScreen()
{
    ChatterlyWindow *w = m_window.data();
    ChatterlySettings settings(&w->connection());
    settings.setChatterlyWindowGeometryToDB(QRect(-9000, -9000, 640, 420));
    w->resetOldConnection(QStringLiteral("301"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // near the top right of the screen, wholly on it
    QCOMPARE(w->pos(), QPoint(qMax(area.left(), area.right() - w->width() - 300), area.top() + 100));
    QCOMPARE(w->size(), QSize(640, 420));
    QVERIFY(area.contains(w->frameGeometry()));
    // the new place is stored at once
    QCOMPARE(settings.getChatterlyWindowGeometryFromDB().topLeft(), w->frameGeometry().topLeft());

    // a place on the screen stays, and a move is stored a second later
    settings.setChatterlyWindowGeometryToDB(QRect(50, 60, 700, 500));
    w->resetOldConnection(QStringLiteral("301"));
    QCOMPARE(w->pos(), QPoint(50, 60));
    w->show();
    w->move(80, 90);
    QTRY_COMPARE_WITH_TIMEOUT(settings.getChatterlyWindowGeometryFromDB().topLeft(), w->frameGeometry().topLeft(), 3000);
}

void TestMessagingWindow::accountChange()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    QSignalSpy cleared(w, &ChatterlyWindow::cleared);
    QSignalSpy restarted(w, &ChatterlyWindow::restarted);
    w->clearOldDBConnection(QStringLiteral("ignored"));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(cleared.first().at(0).toInt(), 4);
    QCOMPARE(w->tabs()->count(), 0);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->conversation(QStringLiteral("1")));
    // without a connection nothing is found, nothing is built
    QCOMPARE(w->getContactIdWithExtNo(QStringLiteral("201")), QString());
    w->resetOldConnection(QStringLiteral("301"));
    QCOMPARE(restarted.count(), 1);
    QCOMPARE(restarted.first().at(0).toInt(), 4);
    QVERIFY(AppGlobals::isMessagingTabsFlag());
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    QVERIFY(w->conversation(QStringLiteral("1")));
}

void TestMessagingWindow::screenshots()
{
    const QString folder = m_dir.path() + QStringLiteral("/files");
    QVERIFY(picture(folder + QStringLiteral("/1/holiday.jpg"), 640, 480, QColor(0x4d, 0xa3, 0xd9)));
    QVERIFY(picture(folder + QStringLiteral("/2/team.jpg"), 300, 400, QColor(0xe0, 0x7a, 0x5f)));
    Row r = textRow(80, 17, QString(), at(0, "09:00:00"));
    r.name = QStringLiteral("Anna Nowak");
    r.attachmentId = attachment(m_db, 1, 1, QStringLiteral("holiday.jpg"), QString(), folder + QStringLiteral("/1/holiday.jpg"), 7);
    QVERIFY(insert(m_db, r));
    r = textRow(81, 18, QString(), at(0, "09:01:00"));
    r.attachmentId = attachment(m_db, 1, 1, QStringLiteral("team.jpg"), QString(), folder + QStringLiteral("/2/team.jpg"), 7);
    QVERIFY(insert(m_db, r));
    r = textRow(82, 17, QString(), at(0, "09:02:00"));
    r.attachmentId = attachment(m_db, 1, 3, QStringLiteral("offer <2024>.pdf"), QString(),
                                folder + QStringLiteral("/3/offer <2024>.pdf"), 2);
    QVERIFY(insert(m_db, r));
    QDir().mkpath(folder + QStringLiteral("/3"));
    QFile pdf(folder + QStringLiteral("/3/offer <2024>.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    AppGlobals::setPolishLanguage(true);
    PBXInfo::setCodePage(QStringLiteral("UTF-8"));

    for (const bool dark : {false, true}) {
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        ChatterlyWindow *w = makeWindow();
        w->move(20, 20);
        w->createNewMessagingTabForUnknown(QStringLiteral("note"));
        w->createNewMessagingTabFromContactList(QStringLiteral("UCONF42"));
        w->createNewMessagingTabForUnknown(QStringLiteral("0700123456"));
        w->createNewMessagingTabFromContactList(QStringLiteral("3"));
        w->createNewMessagingTabFromContactList(QStringLiteral("1"));
        QVERIFY(NtTry::exposed(w));
        SingleMessagingWidget *anna = w->conversation(QStringLiteral("1"));
        QTRY_VERIFY(anna->isFullyLoaded());
        anna->onGoToLast();
        // the editor with a misspelled word, marked once the dictionary is there
        // typed as text: the test keyboard knows no Polish letters
        anna->getTextEdit()->insertPlainText(QStringLiteral("Dzień dobry, przyjde jutro :-)"));
        QTRY_VERIFY_WITH_TIMEOUT(SpellDictionary::polish()->isReady(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(anna->getTextEdit()->misspelledWords(), QStringList{QStringLiteral("przyjde")}, 5000);
        QVERIFY(PaintWait::paintedAgain(w));
        WindowShots::save(w, QStringLiteral("messaging-window"), dark);
            QCOMPARE(WindowShots::clippedTexts(w), QStringList());
        // the Message/SMS tabs under the text box: wholly inside their switch, clear of the box's
        // frame, each as wide as its icon and text
        auto *kinds = child<QTabWidget>(anna, "tabWidget");
        QVERIFY(kinds && kinds->isVisible());
        const QTabBar *bar = kinds->tabBar();
        const auto inWindow = [w](const QWidget *widget) { return QRect(widget->mapTo(w, QPoint(0, 0)), widget->size()); };
        const auto where = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        const QString places = QStringLiteral("tabs %1, switch %2, text box %3")
                                   .arg(where(inWindow(bar)), where(inWindow(kinds)), where(inWindow(anna->getTextEdit())));
        QVERIFY2(inWindow(kinds).contains(inWindow(bar)), qPrintable(places));
        QVERIFY2(!inWindow(bar).intersects(inWindow(anna->getTextEdit())), qPrintable(places));
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            QVERIFY2(bar->rect().contains(tab), qPrintable(bar->tabText(i)));
            QVERIFY2(tab.width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + bar->iconSize().width()
                         && tab.height() >= qMax(bar->fontMetrics().height(), bar->iconSize().height()),
                     qPrintable(bar->tabText(i)));
        }

        // the group with its participants beside the conversation
        w->tabs()->setCurrentWidget(w->page(QStringLiteral("UCONF42")));
        QString group = QStringLiteral("UCONF42");
        w->showConferenceInfo(group, true);
        QVERIFY(PaintWait::paintedAgain(w));
        WindowShots::save(w, QStringLiteral("messaging-group"), dark);

        // the files panel of Anna's conversation: the newest picture, and the other files
        w->tabs()->setCurrentWidget(w->page(QStringLiteral("1")));
        ChatterlyTabBackground *page = w->page(QStringLiteral("1"));
        QSignalSpy filled(page, &ChatterlyTabBackground::listsFilled);
        w->onOpenBrowser(QStringLiteral("1"));
        QVERIFY(filled.wait(NtTry::limit(5000)));
        QCOMPARE(page->images()->rowCount(), 2);
        QCOMPARE(page->files()->rowCount(), 1);
        QVERIFY(PaintWait::paintedAgain(w));
        WindowShots::save(w, QStringLiteral("messaging-files"), dark);
        // the panel's own tabs (the conversation inside the page has a tab widget of that name too)
        QWidget *panelTabs = child<QWidget>(page, "tab_images");
        while (panelTabs && !qobject_cast<QTabWidget *>(panelTabs))
            panelTabs = panelTabs->parentWidget();
        QVERIFY(panelTabs);
        static_cast<QTabWidget *>(panelTabs)->setCurrentIndex(1);
        QVERIFY(PaintWait::paintedAgain(w));
        WindowShots::save(w, QStringLiteral("messaging-otherfiles"), dark);
        m_window.reset();
    }
    AppGlobals::setPolishLanguage(false);
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    QVERIFY(exec(QStringLiteral("DELETE FROM history WHERE MId IN (80, 81, 82)")));
}

QTEST_MAIN(TestMessagingWindow)
#include "tst_messagingwindow.moc"
