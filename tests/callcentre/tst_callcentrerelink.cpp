// An agent's call centre when the link to the PBX drops and the program logs in again, through
// the controller's own wiring: the main window's call-centre tab and its tray icon, the queues of
// the call-centre view, the preferences' call-centre page with the queues and pauses its buttons
// offer, and what the program knows of the agent, the call centre and the parking.
//
// The PBX test peer answers in a thread of its own, so that the link can log in again while the
// GUI thread is busy (a long layout, a large book being shown): the reader then announces the new
// login's queues behind the lost link's notice, before the GUI thread has heard of the loss.

#include "../common/timerpass.h"
#include "../mainwindow/controllerfixture.h"
#include "ccmainwidget.h"
#include "peerpark.h"
#include "peerqcc.h"
#include "pbxinfo.h"
#include "preferenceswidget.h"
#include "traycontroller.h"
#include "widgetbehindbuttonscc.h"
#include "userinfo.h"

#include <QComboBox>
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

QTEST_MAIN(TestCallCentreRelink)
#include "tst_callcentrerelink.moc"
