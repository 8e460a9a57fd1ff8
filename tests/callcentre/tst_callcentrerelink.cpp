// An agent's call centre when the link to the PBX drops and the program logs in again, through
// the controller's own wiring: the main window's call-centre tab and its tray icon, the queues of
// the call-centre view, the preferences' call-centre page with the queues and pauses its buttons
// offer, and what the program knows of the agent, the call centre and the parking.
//
// The PBX test peer answers in a thread of its own, so that the link can log in again while the
// GUI thread is busy (a long layout, a large book being shown): the reader then announces the new
// login's queues behind the lost link's notice, before the GUI thread has heard of the loss.

#include "../common/rowclicks.h"
#include "../common/timerpass.h"
#include "../mainwindow/controllerfixture.h"
#include "ccmainwidget.h"
#include "cccustombuttonbar.h"
#include "peerpark.h"
#include "peerqcc.h"
#include "pbxinfo.h"
#include "preferenceswidget.h"
#include "traycontroller.h"
#include "widgetbehindbuttonscc.h"
#include "userinfo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSemaphore>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QThread>

#include <algorithm>

#include <memory>

class TestCallCentreRelink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void callCentreComesBackWithTheLink_data();
    void callCentreComesBackWithTheLink();
    void buttonChoicesOutlastTheLink_data();
    void buttonChoicesOutlastTheLink();

private:
    // runs f in the peer's thread and waits for it
    template <typename F>
    void inPeer(F f)
    {
        QMetaObject::invokeMethod(m_peer, f, Qt::BlockingQueuedConnection);
    }
    // the link drops at the peer; with hold, this thread (the program's GUI thread) stays busy
    // until the link has logged in again and the reader has announced the new login's queues,
    // pauses and parkings
    QString relink(bool hold);
    // the first agent button as the preferences' call-centre page shows it, and as the call-centre
    // view was handed it
    QString pageButton() const;
    QString viewButton() const;
    // what differs between the program and an agent of the two queues with the parking
    QString differs() const;
    bool listedInPreferences(const QString &data) const;

    QTemporaryDir m_dir;
    QThread m_peerThread;
    PbxPeer *m_peer = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;
};

void TestCallCentreRelink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ControllerFixture::useRunFolders(m_dir);
    // an agent of two queues with a parking; the peer moves to its thread with its modules
    m_peer = new PbxPeer;
    auto *login = new PeerLogin(m_peer);
    PeerLogin::User user;
    user.password = QStringLiteral("demo201");
    user.rights << QStringLiteral("Agent") << QStringLiteral("Park");
    login->setUser(QStringLiteral("201"), user);
    (new PeerSync(m_peer))->generate(20, 2, 5, 5);
    auto *qcc = new PeerQcc(m_peer);
    qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"), 10);
    qcc->addQueue(QStringLiteral("Support"), QStringLiteral("301"), 8);
    qcc->addPause(QStringLiteral("7"), QStringLiteral("Lunch"));
    (new PeerPark(m_peer))->addParking(QStringLiteral("700"), 701, 6);
    m_peerThread.setObjectName(QStringLiteral("PBX test peer"));
    m_peer->moveToThread(&m_peerThread);
    m_peerThread.start();
    bool listening = false;
    quint16 port = 0;
    inPeer([&] {
        listening = m_peer->listen(PbxPeer::Transport::Tcp);
        port = m_peer->port();
    });
    QVERIFY(listening);

    m_boxes = std::make_unique<BoxCloser>();
    QString why;
    m_window = ControllerFixture::startLoggedIn(m_controller, ControllerFixture::accountFile(m_dir, port), &why);
    QVERIFY2(m_window, qPrintable(why));
    // the link tries again soon after a drop
    PBXConnect *link = m_controller->link();
    PBXConnect::Intervals quick = link->intervals();
    quick.reconnect = 200;
    QMetaObject::invokeMethod(link, [link, quick] { link->setIntervals(quick); }, Qt::BlockingQueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(differs(), QString(), TiedProcess::kEventLimitMs);
}

void TestCallCentreRelink::cleanupTestCase()
{
    m_controller.reset();
    m_boxes.reset();
    if (m_peer)
        inPeer([this] { delete m_peer; });
    m_peerThread.quit();
    m_peerThread.wait();
}

bool TestCallCentreRelink::listedInPreferences(const QString &data) const
{
    const QList<QComboBox *> boxes = m_controller->preferencesWindow()->findChildren<QComboBox *>();
    return std::any_of(boxes.cbegin(), boxes.cend(), [&data](const QComboBox *box) { return box->findData(data) >= 0; });
}

QString TestCallCentreRelink::differs() const
{
    QStringList out;
    auto *tabButton = m_window->findChild<QPushButton *>(QStringLiteral("pushButtonCC"));
    if (!tabButton || !tabButton->isVisibleTo(m_window))
        out << QStringLiteral("no call-centre tab");
    if (!m_window->trayController()->callCentreIcon()->isVisible())
        out << QStringLiteral("no call-centre tray icon");
    ccmainwidget *view = m_window->callCentreView();
    QStringList queues;
    for (const tCcQueue &queue : view->queues())
        queues << queue.idExtNo;
    queues.sort();
    if (queues != QStringList{QStringLiteral("300"), QStringLiteral("301")} || view->queueCount() != 2)
        out << QStringLiteral("the view holds the queues [%1] (%2)").arg(queues.join(' ')).arg(view->queueCount());
    for (const char *data : {"q300", "q301", "p7"})
        if (!listedInPreferences(QLatin1String(data)))
            out << QStringLiteral("the preferences' buttons offer no %1").arg(QLatin1String(data));
    bool ccPage = false;
    QStandardItemModel *pages = m_controller->preferencesWindow()->pageModel();
    for (int row = 0; row < pages->rowCount(); ++row)
        ccPage = ccPage || pages->item(row)->text() == PreferencesWidget::tr("Call Center");
    if (!ccPage)
        out << QStringLiteral("the preferences have no call-centre page");
    if (!UserInfo::isCcAgent() || !AppGlobals::isCallCentreView())
        out << QStringLiteral("agent %1, call centre %2").arg(UserInfo::isCcAgent()).arg(AppGlobals::isCallCentreView());
    if (!PBXInfo::hasParking())
        out << QStringLiteral("no parking");
    return out.join(QStringLiteral("; "));
}

QString TestCallCentreRelink::relink(bool hold)
{
    PBXReader *reader = m_controller->reader();
    QSignalSpy loggedIn(reader, &PBXReader::loggedIn);
    // counted where the reader announces them, in the link's thread
    QSemaphore queues, pauses, parkings;
    const QMetaObject::Connection c1 = connect(reader, &PBXReader::addCcQueue, reader, [&queues] { queues.release(); },
                                               Qt::DirectConnection);
    const QMetaObject::Connection c2 = connect(reader, &PBXReader::addCcPause, reader, [&pauses] { pauses.release(); },
                                               Qt::DirectConnection);
    const QMetaObject::Connection c3 = connect(reader, &PBXReader::addParking, reader,
                                               [&parkings] { parkings.release(); }, Qt::DirectConnection);
    const auto done = qScopeGuard([&] {
        disconnect(c1);
        disconnect(c2);
        disconnect(c3);
    });
    inPeer([this] { m_peer->dropClients(); });
    if (hold) {
        // busy: nothing of the link reaches this thread until the new login's lists are read
        if (!queues.tryAcquire(2, TiedProcess::kEventLimitMs))
            return QStringLiteral("the link did not read the queues of a new login");
        if (!pauses.tryAcquire(1, TiedProcess::kEventLimitMs) || !parkings.tryAcquire(1, TiedProcess::kEventLimitMs))
            return QStringLiteral("the link did not read the pauses and parkings of a new login");
    }
    if (!QTest::qWaitFor([&] { return loggedIn.count() >= 1 && queues.available() >= (hold ? 0 : 2); },
                         TiedProcess::kEventLimitMs))
        return QStringLiteral("the program did not log in again");
    return QString();
}

// Rows: the drops of one order; 'h' the link logs in again while the GUI thread is busy, 'd' the
// GUI thread hears of the loss at once.
void TestCallCentreRelink::callCentreComesBackWithTheLink_data()
{
    QTest::addColumn<QString>("drops");
    QTest::newRow("a drop") << "d";
    QTest::newRow("a drop while the GUI thread is busy") << "h";
    QTest::newRow("busy, then a plain drop") << "hd";
    QTest::newRow("busy twice") << "hh";
    QTest::newRow("a plain drop, then busy") << "dh";
}

void TestCallCentreRelink::callCentreComesBackWithTheLink()
{
    QFETCH(QString, drops);
    for (int i = 0; i < drops.size(); ++i) {
        const QString where = QStringLiteral("drop %1 (%2)").arg(i + 1).arg(drops.at(i));
        const QString failed = relink(drops.at(i) == QLatin1Char('h'));
        QVERIFY2(failed.isEmpty(), qPrintable(where + QStringLiteral(": ") + failed));
        // everything the link announced has arrived once the program agrees with the PBX; the
        // last look is the verdict
        (void)QTest::qWaitFor([this] { return differs().isEmpty(); }, NtTry::limit(20000));
        QVERIFY(passPostedEvents());
        const QString shown = differs();
        QVERIFY2(shown.isEmpty(), qPrintable(where + QStringLiteral(": ") + shown));
    }
    // the agent opens the call-centre tab: the view of the two queues
    m_window->show();
    QVERIFY(NtTry::exposed(m_window));
    auto *tabButton = m_window->findChild<QPushButton *>(QStringLiteral("pushButtonCC"));
    QTest::mouseClick(tabButton, Qt::LeftButton);
    QTRY_VERIFY(m_window->callCentreView()->isVisible());
    QCOMPARE(m_window->callCentreView()->tabStrip()->findChildren<QPushButton *>().size(), 2);
    m_window->hide();
}

QString TestCallCentreRelink::pageButton() const
{
    PreferencesWidget *p = m_controller->preferencesWindow();
    const auto box = [p](const char *name) { return p->findChild<QComboBox *>(QLatin1String(name))->currentText(); };
    return QStringList{box("comboBox_action1"), box("comboBox_queue1"), box("comboBox_pauseReason1"),
                       p->findChild<QLineEdit *>(QStringLiteral("lineEdit_label1"))->text()}
        .join(QStringLiteral(" / "));
}

QString TestCallCentreRelink::viewButton() const
{
    const tCustomCCButton &b = m_window->callCentreView()->customButtons()->button(0);
    return QStringLiteral("%1 %2 in %3 \"%4\"").arg(b.isPause ? "pause" : "login", b.pauseCode, b.queue, b.text);
}

// The agent has the preferences' call-centre page open and gives the first button the pause
// "Lunch" in the queue "Support"; the link drops and comes back (or stays down a while, the PBX
// not listening), and the agent types a new caption for the button. The page shows the button's
// queue and pause again once the PBX has listed them, never "All" and the working pause in their
// place, and the caption does not take the button's queue or pause away.
void TestCallCentreRelink::buttonChoicesOutlastTheLink_data()
{
    QTest::addColumn<QString>("drop");
    QTest::addColumn<bool>("typedWhileDown");
    QTest::newRow("a drop") << "d" << false;
    QTest::newRow("a drop while the GUI thread is busy") << "h" << false;
    QTest::newRow("the caption typed while the link is down") << "" << true;
}

void TestCallCentreRelink::buttonChoicesOutlastTheLink()
{
    QFETCH(QString, drop);
    QFETCH(bool, typedWhileDown);
    PreferencesWidget *p = m_controller->preferencesWindow();
    p->show();
    QVERIFY(NtTry::exposed(p));
    const QModelIndexList rows =
        p->pageModel()->match(p->pageModel()->index(0, 0), Qt::DisplayRole, PreferencesWidget::tr("Call Center"));
    QCOMPARE(rows.size(), 1);
    QVERIFY(clickRow(p->findChild<QListView *>(QStringLiteral("listView")), rows.first()));
    const auto choose = [p](const char *name, const QString &text) {
        auto *box = p->findChild<QComboBox *>(QLatin1String(name));
        const int index = box->findText(text, Qt::MatchExactly);
        box->setCurrentIndex(index);
        emit box->activated(index);
        return index >= 0;
    };
    QVERIFY(choose("comboBox_action1", QStringLiteral("Agent pauses")));
    QVERIFY(choose("comboBox_queue1", QStringLiteral("Support")));
    QVERIFY(choose("comboBox_pauseReason1", QStringLiteral("Lunch")));
    const QString chosen = QStringLiteral("Agent pauses / Support / Lunch / Support Lunch");
    QCOMPARE(pageButton(), chosen);
    QTRY_COMPARE(viewButton(), QStringLiteral("pause 7 in 301 \"Support Lunch\""));

    auto *caption = p->findChild<QLineEdit *>(QStringLiteral("lineEdit_label1"));
    const auto type = [caption](const QString &text) {
        caption->setFocus();
        caption->selectAll();
        QTest::keyClicks(caption, text);
        QTest::keyClick(caption, Qt::Key_Return);
    };
    if (typedWhileDown) {
        // the PBX stops listening: the link is down until it listens again on its port
        quint16 port = 0;
        inPeer([&] {
            port = m_peer->port();
            m_peer->dropClients();
            m_peer->close();
        });
        // the lost link is heard of: the call-centre tab goes
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<QPushButton *>(QStringLiteral("pushButtonCC"))->isVisibleTo(m_window),
                                 TiedProcess::kEventLimitMs);
        type(QStringLiteral("Lunch break"));
        QCOMPARE(viewButton(), QStringLiteral("pause 7 in 301 \"Lunch break\""));
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        bool listening = false;
        inPeer([&] { listening = m_peer->listen(PbxPeer::Transport::Tcp, port); });
        QVERIFY(listening);
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, TiedProcess::kEventLimitMs);
    } else {
        const QString failed = relink(drop == QLatin1String("h"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        type(QStringLiteral("Lunch break"));
    }
    (void)QTest::qWaitFor([this] { return differs().isEmpty(); }, NtTry::limit(20000));
    QVERIFY(passPostedEvents());
    QCOMPARE(differs(), QString());
    QCOMPARE(pageButton(), QStringLiteral("Agent pauses / Support / Lunch / Lunch break"));
    QCOMPARE(viewButton(), QStringLiteral("pause 7 in 301 \"Lunch break\""));
    p->hide();
}

QTEST_MAIN(TestCallCentreRelink)
#include "tst_callcentrerelink.moc"
