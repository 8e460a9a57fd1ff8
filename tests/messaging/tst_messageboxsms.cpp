// The new-message pop-up over a real user database, offscreen: what it shows for each kind of
// announcement (names from the phone book, counts, files, group changes, locations), that every
// text from outside stays text, how long it stays for each choice of the notifications page, the
// compact form for several senders with its blinking icon, and what a click and the close
// button report.

#include "popupfixture.h"
#include "../common/timerpass.h"

#include "appglobals.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "messagingtabwidget.h"
#include "messagingwiring.h"
#include "ntresources.h"
#include "singlemessagingwidget.h"
#include "statusitem.h"
#include "startup.h"

#include <QFontMetrics>
#include <QStandardItemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace PopupFixture;

namespace {

// one announcement: a message, or a missed call from number
struct Step
{
    QSharedPointer<Message> message;
    QString call;
};
using Steps = QVector<Step>;

Step text(const QSharedPointer<Message> &message) { return {message, QString()}; }
Step call(const QString &number) { return {nullptr, number}; }

void announce(MessageBoxSMS &popup, const Steps &steps)
{
    for (const Step &step : steps) {
        if (step.message)
            popup.setContentForMessageBox(step.message);
        else
            popup.setContentForMessageBoxCall(QStringLiteral("unused name"), step.call);
    }
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestMessageBoxSMS : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    std::unique_ptr<MessageBoxSMS> m_popup;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        QVERIFY(ConversationFixture::openDatabase(m_dir.path(), QStringLiteral("301"), m_db));
        QVERIFY(fillBook(m_db));
        AppGlobals::initGpsPermissionSettings();
        AppGlobals::initEmojiSettings();
        qRegisterMetaType<QList<QStandardItem *>>();
    }

    void init()
    {
        m_popup = std::make_unique<MessageBoxSMS>();
        m_popup->resetOldConnection(QStringLiteral("301"));
    }

    void cleanup() { m_popup.reset(); }

    void texts_data();
    void texts();
    void longTextsAreCut();
    void neverShownCountsNothing();
    void timedPopupHidesAfterTheLatest();
    void untilClickedShrinksForASecondSender();
    void endOfTheShownTransferIsNoSecondSender();
    void clickReportsAndResets();
    void closeButton();
    void compactIconBlinksWithTheTray();
    void trayRefreshAfterCallsRead();
    void silencedAndForeignGroupMessages();
    void sameMessageLiveAndStoredCountsOnce();
    void lostDatabaseShowsTheNumber();
    void heldBackMessageComesWithTheClick();
};

void TestMessageBoxSMS::texts_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("icon");

    const QString chatIcon = QStringLiteral("ic_chat_bubble_outline");
    const QString groupIcon = QStringLiteral("conference_32b");
    const QString callIcon = QStringLiteral("call_missed.png");
    const QString team = QStringLiteral("g7");

    QTest::newRow("colleague") << Steps{text(chat("202", "  See you at ten \n"))} << "Anna Nowak"
                               << "See you at ten" << "2" << chatIcon;
    QTest::newRow("number outside the book") << Steps{text(chat("0700123456", "Hello"))} << "0700123456" << "Hello"
                                             << "U0700123456" << chatIcon;
    QTest::newRow("a colleague's other number") << Steps{text(chat("600100200", "Hi"))} << "Jan Kowalski" << "Hi"
                                                << "3" << chatIcon;
    QTest::newRow("two from one sender") << Steps{text(chat("202", "one")), text(chat("202", "two"))}
                                         << "Anna Nowak" << "Few messages." << "2" << chatIcon;
    QTest::newRow("message, then a call") << Steps{text(chat("202", "one")), call("202")} << "Anna Nowak"
                                          << "Calls and messages." << "2" << callIcon;
    QTest::newRow("call, then a message") << Steps{call("202"), text(chat("202", "one"))} << "Anna Nowak"
                                          << "Calls and messages." << "2" << chatIcon;
    QTest::newRow("two calls") << Steps{call("203"), call("203")} << "Jan Kowalski" << "Few calls." << "3"
                               << callIcon;
    QTest::newRow("call from outside") << Steps{call("0700123456")} << "0700123456" << "0700123456"
                                       << "U0700123456" << callIcon;
    QTest::newRow("file begins") << Steps{text(file("202", "f1", 1))} << "Anna Nowak" << "Transfered file." << "2"
                                 << chatIcon;
    QTest::newRow("file failed") << Steps{text(file("202", "f1", 3))} << "Anna Nowak" << "Transfer file failed."
                                 << "2" << chatIcon;

    auto system = [&](const char *change, const QString &from) {
        auto message = group(from, team, QStringLiteral("Team"), QStringLiteral("x"));
        message->setSystemMsg(QLatin1String(change));
        return Steps{text(message)};
    };
    QTest::newRow("participant added") << system("ADD;205", "202") << "Team\nAnna Nowak"
                                       << "User added to the conference..." << "UCONFg7" << groupIcon;
    QTest::newRow("participant removed") << system("DEL;203", "202") << "Team\nAnna Nowak"
                                         << "User has removed from conference..." << "UCONFg7" << groupIcon;
    QTest::newRow("participant left") << system("ABB203", "203") << "Team\nJan Kowalski"
                                      << "User has left the conference." << "UCONFg7" << groupIcon;
    QTest::newRow("renamed") << system("CHNAME", "202") << "Team\nAnna Nowak"
                             << "The user has changed the name of the conference to:Team" << "UCONFg7" << groupIcon;

    const QList<QPair<int, QString>> locations{{1, "Request to share location."},
                                               {3, "Location shared."},
                                               {4, "Location tracking permission request denied."},
                                               {7, "Location."},
                                               {9, "Location tracking permission cancelled."}};
    for (const auto &kind : locations)
        QTest::addRow("location %d", kind.first)
            << Steps{text(location("202", kind.first))} << "Anna Nowak" << kind.second << "2" << chatIcon;

    QTest::newRow("group call starts")
        << Steps{text(group("202", team, QStringLiteral("Team"), QStringLiteral("1"), QString(), 2))}
        << "Team\nAnna Nowak" << "Conference call - start" << "UCONFg7" << groupIcon;
    // from the second message on only the group's name
    QTest::newRow("group, second message")
        << Steps{text(group("202", team, QStringLiteral("Team"), QStringLiteral("first"))),
                 text(group("203", team, QStringLiteral("Team"), QStringLiteral("second")))}
        << "Team" << "Few messages." << "UCONFg7" << groupIcon;
    QTest::newRow("group, sender outside the book")
        << Steps{text(group("0700123456", team, QStringLiteral("Team"), QStringLiteral("hi")))} << "0700123456"
        << "hi" << "UCONFg7" << groupIcon;

    // whatever comes from outside is shown as it was written, never as mark-up
    QTest::newRow("mark-up in the body") << Steps{text(chat("202", "<b>x</b> & y"))} << "Anna Nowak"
                                         << "<b>x</b> & y" << "2" << chatIcon;
    QTest::newRow("mark-up in the name") << Steps{text(chat("204", "hello"))} << "<i>Eve</i> & co" << "hello"
                                         << "4" << chatIcon;
    QTest::newRow("mark-up in the number") << Steps{text(chat("<img src=x>", "hello"))} << "<img src=x>" << "hello"
                                           << "U<img src=x>" << chatIcon;
    QTest::newRow("mark-up in the group")
        << Steps{text(group("202", team, QStringLiteral("<script>Team</script>"), QStringLiteral("hi")))}
        << "<script>Team</script>\nAnna Nowak" << "hi" << "UCONFg7" << groupIcon;
    QTest::newRow("mark-up in the new name")
        << [&] {
               auto message = group("202", team, QStringLiteral("<u>New</u>"), QStringLiteral("x"));
               message->setSystemMsg(QStringLiteral("CHNAME"));
               return Steps{text(message)};
           }()
        << "<u>New</u>\nAnna Nowak" << "The user has changed the name of the conference to:<u>New</u>"
        << "UCONFg7" << groupIcon;
    QTest::newRow("mark-up in a calling number") << Steps{call("<b>7</b>")} << "<b>7</b>" << "<b>7</b>"
                                                 << "U<b>7</b>" << callIcon;
}

void TestMessageBoxSMS::texts()
{
    QFETCH(Steps, steps);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QString, key);
    QFETCH(QString, icon);
    announce(*m_popup, steps);
    QVERIFY(m_popup->isVisible());
    QVERIFY(!m_popup->isCompact());
    QCOMPARE(m_popup->size(), QSize(MessageBoxSMS::fullWidth, MessageBoxSMS::boxHeight));
    QCOMPARE(m_popup->windowTitle(), QStringLiteral("Nimbletalker Info"));
    QCOMPARE(shown(PopupFixture::title(m_popup.get())), title);
    // a text wider than the pop-up shows its beginning
    const QString shownBody = shown(PopupFixture::body(m_popup.get()));
    if (shownBody != body && shownBody.endsWith(QChar(0x2026)))
        QVERIFY2(body.startsWith(shownBody.chopped(1)) && shownBody.size() > 20, qPrintable(shownBody));
    else
        QCOMPARE(shownBody, body);
    QCOMPARE(m_popup->clickKey(), key);
    QVERIFY2(PopupFixture::icon(m_popup.get())->property("picture").toString().contains(icon),
             qPrintable(PopupFixture::icon(m_popup.get())->property("picture").toString()));
}

// A body longer than the title and than 10 characters is cut at the pop-up's width; a short one
// never, whatever the title. A calling number longer than the name above it is cut by characters.
void TestMessageBoxSMS::longTextsAreCut()
{
    const QString longText = QStringLiteral("The meeting moves to the big room on the second floor after lunch");
    m_popup->setContentForMessageBox(chat("0700123456", longText));
    const QString cut = shown(body(m_popup.get()));
    QVERIFY(cut.endsWith(QChar(0x2026)));
    QVERIFY(longText.startsWith(cut.chopped(1)));
    QFont shownFont = body(m_popup.get())->font();
    shownFont.setPointSize(9);
    QVERIFY(QFontMetrics(shownFont).horizontalAdvance(cut) <= MessageBoxSMS::bodyWidth);
    m_popup->resetWindowAndHide();

    // a 1-character number as the title: ten characters stay whole
    m_popup->setContentForMessageBox(chat("7", QStringLiteral("0123456789")));
    QCOMPARE(shown(body(m_popup.get())), QStringLiteral("0123456789"));
    m_popup->resetWindowAndHide();

    // a 40-character number under a 20-character name ("Anna Nowak" has 10)
    QVERIFY(ConversationFixture::contact(m_db, 9, QStringLiteral("Zofia Brzęczyszczyka"), QStringLiteral("209")));
    QSqlQuery query(m_db);
    const QString number = QStringLiteral("1234567890123456789012345678901234567890");
    query.prepare(QStringLiteral("INSERT INTO phones (contactid, phone_no) VALUES (9, ?)"));
    query.addBindValue(number);
    QVERIFY(ConversationFixture::exec(query));
    m_popup->setContentForMessageBoxCall(QString(), number);
    QCOMPARE(shown(title(m_popup.get())), QStringLiteral("Zofia Brzęczyszczyka"));
    QCOMPARE(shown(body(m_popup.get())), number.left(17) + QStringLiteral("..."));
    m_popup->resetWindowAndHide();

    // a name wider than the pop-up is cut at its width, so nothing is cut off by the window
    m_popup->setContentForMessageBox(chat("205", QStringLiteral("hi")));
    const QString name = shown(title(m_popup.get()));
    QVERIFY(name.startsWith(QStringLiteral("Małgorzata")));
    QVERIFY(name.endsWith(QChar(0x2026)));
    // the whole name counts as the title's length: a shorter body stays whole
    QCOMPARE(shown(body(m_popup.get())), QStringLiteral("hi"));
}

// "Never" (0): neither messages nor calls are counted or shown.
void TestMessageBoxSMS::neverShownCountsNothing()
{
    m_popup->setShowDuration(0);
    QCOMPARE(m_popup->showDuration(), MessageBoxSMS::neverShow);
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("hello")));
    m_popup->setContentForMessageBoxCall(QString(), QStringLiteral("203"));
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(m_popup->messageCount(), 0);
    QCOMPARE(m_popup->missedCallCount(), 0);
}

// A timed pop-up hides the set time after the latest announcement, and starts from nothing.
void TestMessageBoxSMS::timedPopupHidesAfterTheLatest()
{
    QCOMPARE(m_popup->showDuration(), 10000);
    m_popup->setShowDuration(10000);
    QCOMPARE(m_popup->showDuration(), 10000);
    m_popup->setShowDuration(600);
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("one")));
    QVERIFY(m_popup->isVisible());
    // a second sender in timed mode replaces the content; it is counted
    m_popup->setContentForMessageBox(chat("203", QStringLiteral("two")));
    QVERIFY(!m_popup->isCompact());
    QCOMPARE(shown(title(m_popup.get())), QStringLiteral("Jan Kowalski"));
    QCOMPARE(m_popup->clickKey(), QStringLiteral("3"));
    QCOMPARE(m_popup->messageCount(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!m_popup->isVisible(), 10000);
    QCOMPARE(m_popup->messageCount(), 0);
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("three")));
    QCOMPARE(shown(body(m_popup.get())), QStringLiteral("three"));

    // "Until close" (1) stays
    m_popup->setShowDuration(1);
    QCOMPARE(m_popup->showDuration(), MessageBoxSMS::untilClicked);
    // the timed hide started for "three" would surely have run by now
    QVERIFY(passTimersOf(600));
    QVERIFY(m_popup->isVisible());
}

// "Until close": a second sender's message turns the pop-up into the icon for several; a click
// on it reports several senders with the counts, and the next announcement is full again.
void TestMessageBoxSMS::untilClickedShrinksForASecondSender()
{
    m_popup->setShowDuration(1);
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("one")));
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("two")));
    QVERIFY(!m_popup->isCompact());
    m_popup->setContentForMessageBox(chat("203", QStringLiteral("three")));
    QVERIFY(m_popup->isCompact());
    QCOMPARE(m_popup->size(), QSize(MessageBoxSMS::compactWidth, MessageBoxSMS::boxHeight));
    QVERIFY(!title(m_popup.get())->isVisible());
    QVERIFY(!body(m_popup.get())->isVisible());
    QVERIFY(icon(m_popup.get())->property("picture").toString().contains(QLatin1String("blank.png")));
    // another group, a call from another number: still compact and counted
    m_popup->setContentForMessageBoxCall(QString(), QStringLiteral("0700123456"));
    QCOMPARE(m_popup->messageCount(), 3);
    QCOMPARE(m_popup->missedCallCount(), 1);

    QSignalSpy clicked(m_popup.get(), &MessageBoxSMS::mouseClicked);
    QTest::mouseClick(m_popup.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toBool(), true);
    QCOMPARE(clicked.first().at(1).toInt(), 3);
    QCOMPARE(clicked.first().at(2).toInt(), 1);
    QVERIFY(!m_popup->isVisible());

    m_popup->setContentForMessageBox(chat("203", QStringLiteral("four")));
    QVERIFY(!m_popup->isCompact());
    QCOMPARE(m_popup->size(), QSize(MessageBoxSMS::fullWidth, MessageBoxSMS::boxHeight));
    QVERIFY(body(m_popup.get())->isVisible());
    QCOMPARE(shown(body(m_popup.get())), QStringLiteral("four"));

    // a group's message after a one-to-one one is another sender, and a call during a group's
    m_popup->setContentForMessageBox(group("202", QStringLiteral("g7"), QStringLiteral("Team"), QStringLiteral("x")));
    QVERIFY(m_popup->isCompact());
    m_popup->resetWindowAndHide();
    m_popup->setContentForMessageBox(group("202", QStringLiteral("g7"), QStringLiteral("Team"), QStringLiteral("x")));
    m_popup->setContentForMessageBox(group("203", QStringLiteral("g7"), QStringLiteral("Team"), QStringLiteral("y")));
    QVERIFY(!m_popup->isCompact());
    m_popup->setContentForMessageBoxCall(QString(), QStringLiteral("203"));
    QVERIFY(m_popup->isCompact());
}

// The end of the transfer whose begin is on screen belongs to it, even from another conversation.
void TestMessageBoxSMS::endOfTheShownTransferIsNoSecondSender()
{
    m_popup->setShowDuration(1);
    m_popup->setContentForMessageBox(file("202", QStringLiteral("f9"), 1));
    m_popup->setContentForMessageBox(file("203", QStringLiteral("f9"), 2));
    QVERIFY(!m_popup->isCompact());
    QCOMPARE(shown(body(m_popup.get())), QStringLiteral("Few messages."));
    // the transfer on screen has ended: a later end of it is another sender's message
    m_popup->setContentForMessageBox(file("204", QStringLiteral("f9"), 2));
    QVERIFY(m_popup->isCompact());
}

void TestMessageBoxSMS::clickReportsAndResets()
{
    QSignalSpy clicked(m_popup.get(), &MessageBoxSMS::mouseClicked);
    m_popup->setContentForMessageBox(chat("0700123456", QStringLiteral("hi")));
    QTest::mouseClick(m_popup.get(), Qt::RightButton, Qt::NoModifier, QPoint(150, 20));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last(), (QList<QVariant>{false, 1, 0, QStringLiteral("U0700123456")}));
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(m_popup->messageCount(), 0);

    m_popup->setContentForMessageBoxCall(QString(), QStringLiteral("202"));
    QTest::mouseClick(m_popup.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    QCOMPARE(clicked.last(), (QList<QVariant>{false, 0, 1, QStringLiteral("2")}));

    // a stranger after a colleague, before the pop-up hid: the click opens the stranger's
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("one")));
    m_popup->setContentForMessageBox(chat("0700999888", QStringLiteral("two")));
    QTest::mouseClick(m_popup.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    QCOMPARE(clicked.last(), (QList<QVariant>{false, 2, 0, QStringLiteral("U0700999888")}));
}

// The close button marks the announced conversation read (not in the compact form) and clears
// the tray; it is no click on the pop-up.
void TestMessageBoxSMS::closeButton()
{
    auto *close = m_popup->findChild<QPushButton *>(QStringLiteral("pushButton"));
    QSignalSpy read(m_popup.get(), &MessageBoxSMS::messageOrCallHasBeenReadOnBubble);
    QSignalSpy cleared(m_popup.get(), &MessageBoxSMS::clearTray);
    QSignalSpy clicked(m_popup.get(), &MessageBoxSMS::mouseClicked);

    m_popup->setContentForMessageBox(chat("202", QStringLiteral("one")));
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(read.count(), 1);
    QCOMPARE(read.last().first().toString(), QStringLiteral("202"));
    QCOMPARE(cleared.count(), 1);
    QVERIFY(!m_popup->isVisible());

    m_popup->setContentForMessageBox(group("202", QStringLiteral("g7"), QStringLiteral("Team"), QStringLiteral("x")));
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(read.last().first().toString(), QStringLiteral("UCONFg7"));
    QCOMPARE(cleared.count(), 2);

    m_popup->setShowDuration(1);
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("one")));
    m_popup->setContentForMessageBox(chat("203", QStringLiteral("two")));
    QVERIFY(m_popup->isCompact());
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(read.count(), 2);
    QCOMPARE(cleared.count(), 3);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!m_popup->isVisible());
}

// In the compact form the icon alternates between the last two pictures of the tray.
void TestMessageBoxSMS::compactIconBlinksWithTheTray()
{
    QWidget *picture = icon(m_popup.get());
    // not compact: the tray's pictures change nothing
    m_popup->setShowDuration(1);
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("one")));
    m_popup->trayChangeIco(1);
    QVERIFY(picture->property("picture").toString().contains(QLatin1String("ic_chat_bubble")));

    m_popup->setContentForMessageBox(chat("203", QStringLiteral("two")));
    QVERIFY(m_popup->isCompact());
    m_popup->trayChangeIco(1);
    QVERIFY(picture->property("picture").toString().contains(QLatin1String("mail3.png")));
    QTRY_VERIFY(picture->property("picture").toString().contains(QLatin1String("blank.png")));
    QTRY_VERIFY(picture->property("picture").toString().contains(QLatin1String("mail3.png")));
    m_popup->trayChangeIco(2);
    QVERIFY(picture->property("picture").toString().contains(QLatin1String("call_missed_red.png")));
    QTRY_VERIFY(picture->property("picture").toString().contains(QLatin1String("mail3.png")));
    QTRY_VERIFY(picture->property("picture").toString().contains(QLatin1String("call_missed_red.png")));
    QVERIFY(m_popup->isIconBlinking());
    // the same picture twice (the tray's blink at rest): the icon stays on it
    m_popup->trayChangeIco(1);
    m_popup->trayChangeIco(1);
    QVERIFY(picture->property("picture").toString().contains(QLatin1String("mail3.png")));
    QVERIFY(!m_popup->isIconBlinking());
    // and blinks again with the next picture
    m_popup->trayChangeIco(0);
    QVERIFY(m_popup->isIconBlinking());
    QTRY_VERIFY(picture->property("picture").toString().contains(QLatin1String("mail3.png")));

    // a reset stops the blinking
    m_popup->trayCleared();
    QVERIFY(!m_popup->isVisible());
    const QString after = picture->property("picture").toString();
    // two turns of the blink have surely passed: a blink left running would have changed it
    QVERIFY(passTimersOf(2 * 550));
    QCOMPARE(picture->property("picture").toString(), after);
}

// The missed calls were read, messages remain: a full pop-up of calls goes, a compact one stays.
void TestMessageBoxSMS::trayRefreshAfterCallsRead()
{
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("one")));
    m_popup->trayRefreshCalls();
    QVERIFY(m_popup->isVisible());
    m_popup->setContentForMessageBoxCall(QString(), QStringLiteral("202"));
    m_popup->trayRefreshCalls();
    QVERIFY(!m_popup->isVisible());

    m_popup->setShowDuration(1);
    m_popup->setContentForMessageBoxCall(QString(), QStringLiteral("202"));
    m_popup->setContentForMessageBox(chat("203", QStringLiteral("two")));
    QVERIFY(m_popup->isCompact());
    m_popup->trayRefreshCalls();
    QVERIFY(m_popup->isVisible());
    QVERIFY(m_popup->isCompact());
    QCOMPARE(m_popup->missedCallCount(), 0);
    QCOMPARE(m_popup->messageCount(), 1);
}

// A silenced group announces nothing (the question is answered during the emission); a text the
// group's rules do not take (from a non-participant, or a non-owner's change) neither.
void TestMessageBoxSMS::silencedAndForeignGroupMessages()
{
    QStringList asked;
    connect(m_popup.get(), &MessageBoxSMS::isSilence, this, [&asked](QString cid, bool *rv) {
        asked << cid;
        *rv = cid == QLatin1String("quiet");
    }, Qt::DirectConnection);
    m_popup->setContentForMessageBox(group("202", QStringLiteral("quiet"), QStringLiteral("Quiet"), QStringLiteral("x")));
    QCOMPARE(asked, QStringList{QStringLiteral("quiet")});
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(m_popup->messageCount(), 0);

    // one-to-one messages ask nothing
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("x")));
    QCOMPARE(asked.size(), 1);
    m_popup->resetWindowAndHide();

    // the group g8 is known here: owner 202, participants 203 and the user
    ConversationFixture::Row row =
        ConversationFixture::textRow(1, 17, QStringLiteral("hello"), QStringLiteral("2030-01-02 09:00:00"));
    row.number = QStringLiteral("202");
    row.conferenceId = QStringLiteral("g8");
    row.conferenceParts = QStringLiteral("l202;203;301");
    QVERIFY(ConversationFixture::insert(m_db, row));
    m_popup->setContentForMessageBox(
        group("205", QStringLiteral("g8"), QStringLiteral("Team"), QStringLiteral("let me in"), QStringLiteral("l205;301")));
    QVERIFY(!m_popup->isVisible());
    auto rename = group("203", QStringLiteral("g8"), QStringLiteral("Mine now"), QStringLiteral("x"));
    rename->setSystemMsg(QStringLiteral("CHNAME"));
    m_popup->setContentForMessageBox(rename);
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(m_popup->messageCount(), 0);
    m_popup->setContentForMessageBox(group("203", QStringLiteral("g8"), QStringLiteral("Team"), QStringLiteral("hi all")));
    QVERIFY(m_popup->isVisible());
    QCOMPARE(shown(body(m_popup.get())), QStringLiteral("hi all"));
}

// With a PBX of 3.6 a message arrives live and then as the stored row of the history: one
// message, one count.
void TestMessageBoxSMS::sameMessageLiveAndStoredCountsOnce()
{
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("one"), QStringLiteral("S1")));
    auto stored = chat("202", QStringLiteral("one"), QStringLiteral("S1"));
    stored->setMId(QStringLiteral("77"));
    m_popup->setContentForMessageBox(stored);
    QCOMPARE(m_popup->messageCount(), 1);
    QCOMPARE(shown(body(m_popup.get())), QStringLiteral("one"));
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("two"), QStringLiteral("S2")));
    QCOMPARE(shown(body(m_popup.get())), QStringLiteral("Few messages."));
    // after a click the stored copy of an announced message does not come back
    m_popup->resetWindowAndHide();
    m_popup->setContentForMessageBox(stored);
    QVERIFY(!m_popup->isVisible());
}

// Without its database the pop-up shows numbers.
void TestMessageBoxSMS::lostDatabaseShowsTheNumber()
{
    m_popup->clearOldDBConnection(QStringLiteral("any"));
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("hello")));
    QVERIFY(m_popup->isVisible());
    QCOMPARE(shown(title(m_popup.get())), QStringLiteral("202"));
    QCOMPARE(m_popup->clickKey(), QStringLiteral("U202"));
    m_popup->resetOldConnection(QStringLiteral("301"));
    m_popup->setContentForMessageBox(chat("202", QStringLiteral("again")));
    QCOMPARE(shown(title(m_popup.get())), QStringLiteral("Anna Nowak"));
}

// A message of a conversation that is not open waits in the messaging window; the click on its
// announcement opens the conversation with it.
void TestMessageBoxSMS::heldBackMessageComesWithTheClick()
{
    QHash<int, QSharedPointer<StatusItem>> presence;
    ChatterlyWindow window;
    window.setSharedContactMap(&presence);
    window.resetOldConnection(QStringLiteral("301"));
    window.changeToConnected();
    wirePopupWithMessaging(m_popup.get(), &window);

    ConversationFixture::Row row = ConversationFixture::textRow(900, 17, QStringLiteral("Parcel at the door"),
                                                                QStringLiteral("2030-01-02 10:00:00"));
    row.number = QStringLiteral("0700123456");
    row.unread = 1;
    QVERIFY(ConversationFixture::insert(m_db, row));
    const auto message = chat("0700123456", QStringLiteral("Parcel at the door"), QStringLiteral("IN900"));
    window.readMessageFromPBX(message);
    m_popup->setContentForMessageBox(message);
    QVERIFY(!window.conversation(QStringLiteral("U0700123456")));

    QTest::mouseClick(m_popup.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
    SingleMessagingWidget *conversation = window.conversation(QStringLiteral("U0700123456"));
    QVERIFY(conversation);
    QCOMPARE(window.tabs()->currentWidget(), window.page(QStringLiteral("U0700123456")));
    QVERIFY(window.isVisible());
    const auto shows = [conversation] {
        const QStandardItemModel *model = conversation->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->item(i)->data(TextRole).toString() == QLatin1String("Parcel at the door"))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(shows());
}

QTEST_MAIN(TestMessageBoxSMS)
#include "tst_messageboxsms.moc"
