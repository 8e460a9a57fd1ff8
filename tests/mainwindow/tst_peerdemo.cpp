// The test peer's demo as the program meets it, through the controller's objects: after the login
// the user's own row from the book is available and stays so while the colleagues' presence
// moves; the default filters of both lists show the colleagues and their calls; a message to a
// colleague who answers brings that colleague's typing notice and then a reply into the open
// conversation; a missed call of a colleague is announced; the demo's page names the colleagues who
// answer. Screenshots of the main window's lists and of the conversation in both looks.
#include "../common/boxcloser.h"
#include "../common/buildpaths.h"
#include "../common/paintwait.h"
#include "../common/tiedprocess.h"
#include "../common/windowshots.h"
#include "controllerfixture.h"
#include "chatterlysql.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "historyitemrole.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "iconchooser.h"
#include "livecallnotices.h"
#include "presencewriter.h"
#include "traycontroller.h"
#include "mainwindow.h"
#include "messagingtabwidget.h"
#include "mytextedit.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "peercolleagues.h"
#include "peerdemo.h"
#include "peerdemocalls.h"
#include "peerstatus.h"
#include "singlemessagingwidget.h"
#include "statusitem.h"
#include "userwidget.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// the names a list of the main window shows, its groups' rows included
QStringList shownNames(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QStringList names;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        const QString name = index.data(HistoryItemRole::Name).toString();
        if (!name.isEmpty())
            names << name;
        names << shownNames(model, index);
    }
    return names;
}

} // namespace

class TestPeerDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerDemo *m_demo = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;

    static void shots(QWidget *window, const QString &name)
    {
        const QStringList clipped = WindowShots::saveInBothLooks(window, name);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    }

    QStringList talkerNumbers() const
    {
        QStringList numbers;
        for (const PeerDemoBook::Person &p : m_demo->book().talkers(3))
            numbers << p.extension;
        return numbers;
    }

    bool ownRowAvailable() const
    {
        const QStandardItem *own = m_window->ownRow();
        return own->data(HistoryItemRole::AppState).toString() == QLatin1String("AVAILABLE")
               && own->data(HistoryItemRole::PhoneState).toString() == QLatin1String("FREE");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp));
        PeerDemo::Options options;
        // what moves and who writes first is each test's own doing
        options.presencePeriodMs = 0;
        options.chatterPeriodMs = 0;
        // the typing notice a quarter of it after the message, the reply at its end
        options.replyDelayMs = 2000;
        // calls ring and are answered as in the demo; colleagues call the user when a test says
        options.playCalls = true;
        m_demo = new PeerDemo(&m_peer, options);
        m_boxes = std::make_unique<BoxCloser>();
        m_window = ControllerFixture::startLoggedIn(m_controller, ControllerFixture::accountFile(m_dir, m_peer.port()));
        QVERIFY(m_window);
        m_window->show();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // The user's row is the book's: the user's name and extension, free and available, and the
    // user panel's state is the available one, not the grey of an unknown state.
    void ownRowIsAvailableAfterLogin()
    {
        const PeerDemoBook::Person &own = m_demo->book().own();
        QTRY_COMPARE_WITH_TIMEOUT(m_window->ownRow()->data(HistoryItemRole::Name).toString(), own.name, 30000);
        QCOMPARE(m_window->ownRow()->data(HistoryItemRole::ExtNo).toString(), QStringLiteral("201"));
        QCOMPARE(m_window->ownRow()->text(), QString::number(own.id));
        QTRY_VERIFY_WITH_TIMEOUT(ownRowAvailable(), 30000);
        auto *statusButton = m_window->userPanel()->findChild<QPushButton *>(QStringLiteral("statusButton"));
        QVERIFY(statusButton);
        IconChooser icons(nullptr);
        const QImage available = icons.choseMessageIconForUserWdg(QStringLiteral("AVAILABLE"))->pixmap(24).toImage();
        QTRY_COMPARE_WITH_TIMEOUT(statusButton->icon().pixmap(24).toImage(), available, 20000);
    }

    // Both lists show rows on their default filters: Recents, where the window opens, the calls
    // of the last weeks with the colleagues' names; Contacts the favourite colleagues, among them
    // those who answer.
    void defaultFiltersShowTheColleagues()
    {
        QTRY_VERIFY(m_window->isRecentsActive());
        QStringList everyone;
        for (const PeerDemoBook::Person &p : m_demo->book().colleagues())
            everyone << p.name;
        // the calls come before the book that names them: the names follow when the book is in
        const auto recentsNameAColleague = [this, &everyone] {
            const QStringList recents = shownNames(m_window->recentsView()->model());
            return std::any_of(recents.cbegin(), recents.cend(), [&everyone](const QString &n) { return everyone.contains(n); });
        };
        WAIT_VERIFY2(recentsNameAColleague(),
                     qPrintable(shownNames(m_window->recentsView()->model()).join(", ")));
        shots(m_window, QStringLiteral("demo-mainwindow-recents"));

        // the tabs are greyed out until the synchronisation has ended, and a click there does nothing
        QTRY_VERIFY(m_window->findChild<QWidget *>(QStringLiteral("widget_switchView"))->isEnabled());
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("pushButtonBook")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->isRecentsActive());
        QStringList talkers;
        for (const PeerDemoBook::Person &p : m_demo->book().talkers(3))
            talkers << p.name;
        const auto showsTalkers = [this, &talkers] {
            const QStringList contacts = shownNames(m_window->contactsView()->model());
            return std::all_of(talkers.cbegin(), talkers.cend(), [&contacts](const QString &n) { return contacts.contains(n); });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(showsTalkers(), qPrintable(shownNames(m_window->contactsView()->model()).join(", ")),
                                  30000);
        shots(m_window, QStringLiteral("demo-mainwindow-contacts"));
    }

    // A message typed to a colleague who answers: the PBX gets it, the colleague's typing notice
    // shows in the open conversation, then the reply takes its place.
    void colleagueTypesAndReplies()
    {
        const PeerDemoBook::Person talker = m_demo->book().talkers(3).first();
        const QString key = QString::number(talker.id);
        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->createNewMessagingTabFromContactList(key);
        SingleMessagingWidget *conversation = chat->conversation(key);
        QVERIFY(conversation);
        chat->tabs()->setCurrentWidget(chat->page(key));

        // the typing row shows in the conversation before the colleague has replied
        QSignalSpy replied(m_demo->colleagues(), &PeerColleagues::replied);
        int typingBeforeReply = 0;
        QObject watch;
        connect(conversation->model(), &QAbstractItemModel::rowsInserted, &watch,
                [&typingBeforeReply, &replied, conversation](const QModelIndex &, int first, int last) {
                    for (int r = first; r <= last; ++r) {
                        if (conversation->model()->index(r, 0).data(WritingRowRole).toInt() == 1 && replied.isEmpty())
                            ++typingBeforeReply;
                    }
                });

        const QString typed = QStringLiteral("Masz chwile po poludniu?");
        MyTextEdit *edit = conversation->getTextEdit();
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // the user's own typing notices go the same way
        const auto message = [this, &typed] {
            for (const PeerElement &r : m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ")))
                if (r.value(QStringLiteral("Text")) == typed)
                    return r;
            return PeerElement();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!message().isNull(), 30000);
        QCOMPARE(message().value(QStringLiteral("Number")), talker.extension);

        QTRY_VERIFY_WITH_TIMEOUT(typingBeforeReply > 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(replied.count(), 1, 30000);
        QCOMPARE(replied.first().at(0).toString(), talker.extension);
        const QString replyText = replied.first().at(1).toString();
        const auto replyShown = [conversation, &replyText] {
            const QStandardItemModel *model = conversation->model();
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->item(r)->data(TextRole).toString().contains(replyText))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(replyShown(), 30000);
        chat->show();
        QVERIFY(PaintWait::paintedAgain(chat));
        shots(chat, QStringLiteral("demo-conversation-reply"));
        chat->close();
    }

    // A colleague calls while the user is away: the program announces the missed call with the
    // colleague's name, and Recents has an unread row.
    void missedCallIsAnnounced()
    {
        QSignalSpy missed(m_controller->callNotices(), &LiveCallNotices::newMissedCall);
        m_demo->colleagues()->callMissed();
        QTRY_COMPARE_WITH_TIMEOUT(missed.count(), 1, 30000);
        QStringList talkers;
        for (const PeerDemoBook::Person &p : m_demo->book().talkers(3))
            talkers << p.name;
        QVERIFY2(talkers.contains(missed.first().at(0).toString()), qPrintable(missed.first().at(0).toString()));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->trayController()->hasUnreadInRecents(), 30000);
    }

    // The demo's page says who answers a message in the demo that scripts/run.sh starts (the
    // peer's default book, as here): each of those colleagues by name and extension.
    void demoPageNamesTheColleaguesWhoAnswer()
    {
        QFile readme(BuildPaths::sourceDir() + QStringLiteral("/docs/demo.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll()).simplified();
        QStringList named;
        for (const PeerDemoBook::Person &p : m_demo->book().talkers(3))
            named << QStringLiteral("%1 (%2)").arg(p.name, p.extension);
        for (const QString &colleague : qAsConst(named))
            QVERIFY2(text.contains(colleague), qPrintable(named.join(QStringLiteral(", "))));
    }

    // The demo's calls as a newcomer meets them: a number typed and dialled rings, the colleague
    // answers and the call window shows the call connected with its clock until the user ends it;
    // a colleague's call rings the user in the call window, and one nobody takes ends as a missed
    // call in RECENTS.
    void demoCallsRingAndConnect()
    {
        PeerDemoCalls *calls = m_demo->calls();
        QVERIFY(calls);
        PeerDemoCalls::Timing timing;
        timing.ringMs = 800;
        timing.talkMs = 10 * 60 * 1000; // until the user ends it
        timing.incomingRingMs = 2000;
        calls->setTiming(timing);
        QSignalSpy states(calls, &PeerDemoCalls::stateSent);
        const auto sent = [&states](const QString &state) {
            for (const QList<QVariant> &s : qAsConst(states)) {
                if (s.at(1).toString() == state)
                    return true;
            }
            return false;
        };
        CallWidget *window = m_controller->softphone()->callWidget();
        QVERIFY(window);
        const PeerDemoBook::Person colleague = m_demo->book().talkers(1).value(0);

        // typed into the search line and dialled with Enter
        auto *line = m_window->userPanel()->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
        QVERIFY(line);
        const int dials = m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).size();
        line->setFocus();
        QTest::keyClicks(line, colleague.extension);
        QTest::keyClick(line, Qt::Key_Return);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), TiedProcess::kEventLimitMs, dials + 1));
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(window->getCalledNumber(), colleague.extension, 30000);
        // answered: the clock runs
        QTRY_VERIFY_WITH_TIMEOUT(sent(QStringLiteral("Connect_ST")), 30000);
        auto *clock = window->findChild<QLabel *>(QStringLiteral("label_timeElapsed"));
        QVERIFY(clock);
        QTRY_VERIFY_WITH_TIMEOUT(clock->isVisible() && clock->text().contains(QLatin1Char(':')), 30000);
        shots(window, QStringLiteral("demo-call-connected"));
        // the user ends it: the PBX releases it
        auto *end = window->findChild<QPushButton *>(QStringLiteral("pushButton_hangUp"));
        QVERIFY(end && end->isEnabled());
        const int ends = m_peer.received(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")).size();
        QTest::mouseClick(end, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), TiedProcess::kEventLimitMs, ends + 1));
        QTRY_VERIFY_WITH_TIMEOUT(sent(QStringLiteral("Release_ST")), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(calls->calls().isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isCallActive() || !window->isVisible(), 30000);

        // a colleague calls: the window rings with the caller, then the call is missed
        states.clear();
        QSignalSpy missed(m_controller->callNotices(), &LiveCallNotices::newMissedCall);
        const QString cr = calls->ringUser();
        QVERIFY(!cr.isEmpty());
        auto *state = window->findChild<QLabel *>(QStringLiteral("label_currentState"));
        auto *caller = window->findChild<QLabel *>(QStringLiteral("label_CalledComment"));
        QVERIFY(state && caller);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && state->text() == QLatin1String("Calling:"), 30000);
        QStringList talkers;
        for (const PeerDemoBook::Person &p : m_demo->book().talkers(3))
            talkers << p.name;
        QTRY_VERIFY_WITH_TIMEOUT(talkers.contains(caller->text()), 30000);
        QVERIFY(talkerNumbers().contains(window->getCalledNumber()));
        shots(window, QStringLiteral("demo-call-incoming"));
        QTRY_VERIFY_WITH_TIMEOUT(sent(QStringLiteral("Release_ST")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(missed.count(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isCallActive() || !window->isVisible(), 30000);
    }

    // The colleagues' presence moves quickly for a while; once the program shows where every
    // colleague ended, the user's own row is still free and available.
    void ownRowStaysWhilePresenceMoves()
    {
        PeerStatus *status = m_demo->status();
        const int before = status->changesSent();
        status->setMovePeriod(20);
        QTRY_VERIFY_WITH_TIMEOUT(status->changesSent() >= before + 180, 60000);
        status->setMovePeriod(0);
        const auto allShown = [this, status] {
            for (const PeerDemoBook::Person &p : m_demo->book().colleagues()) {
                const QSharedPointer<StatusItem> shown = m_window->presenceWriter()->records().value(p.id);
                if (!shown || shown->state != status->presence(QString::number(p.id)).fields.value(QStringLiteral("State")))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allShown(), 60000);
        QVERIFY(ownRowAvailable());
        QCOMPARE(status->presence(QString::number(m_demo->book().own().id)).fields.value(QStringLiteral("AppState")),
                 QStringLiteral("AVAILABLE"));
    }
};

QTEST_MAIN(TestPeerDemo)
#include "tst_peerdemo.moc"
