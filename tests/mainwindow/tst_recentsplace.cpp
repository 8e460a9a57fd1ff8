// RECENTS of the main window while calls come in: the program's objects as the controller makes
// and wires them, logged in to the PBX test peer, on a real X server; the list scrolled with the
// wheel to older partners, and calls the peer adds to the history.
#include "../common/boxcloser.h"
#include "../common/tiedprocess.h"
#include "../common/timerpass.h"
#include "../common/xserverinput.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "historyitemrole.h"
#include "mainwindow.h"
#include "modelseditor.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "peersync.h"

#include <QDateTime>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// partners of the history, enough for several screens of rows
constexpr int kPartners = 60;

QString partner(int k)
{
    return QStringLiteral("486001%1").arg(100 + k);
}

} // namespace

class TestRecentsPlace : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;

    MyTreeView *view() const { return m_window->recentsView(); }
    QStandardItemModel *rows() const { return m_window->recentsModel(); }
    int rowOf(const QString &number) const
    {
        for (int row = 0; row < rows()->rowCount(); ++row)
            if (rows()->index(row, 0).data(HistoryItemRole::PhoneNumber0).toString() == number)
                return row;
        return -1;
    }
    // the numbers on screen from the top, each with where its row starts in the list
    QList<QPair<QString, int>> onScreen() const
    {
        QList<QPair<QString, int>> shown;
        for (QModelIndex row = view()->indexAt(QPoint(0, 0)); row.isValid(); row = view()->indexBelow(row)) {
            const int at = view()->visualRect(row).top();
            if (at >= view()->viewport()->height())
                break;
            shown << qMakePair(row.data(HistoryItemRole::PhoneNumber0).toString(), at);
        }
        return shown;
    }
    // the calls of the cases, each a second after the one before (a case may come within the
    // second of the one before)
    int m_newCalls = 0;
    void addCall(const QString &number, int minutesAgo)
    {
        PeerSync::CallRow call;
        const int seconds = minutesAgo > 0 ? -60 * minutesAgo : ++m_newCalls;
        call.start = QDateTime::currentDateTime().addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        call.kind = QStringLiteral("InCall");
        call.number = number;
        call.duration = 20;
        m_modules.sync->addCallRow(call);
    }
    QPoint onXScreen(const QPoint &global) const
    {
        return (QPointF(global) * m_window->devicePixelRatioF()).toPoint();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_modules = PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201"));
        QVERIFY(m_modules.login);
        m_modules.sync->generate(12, 1, 0, 0);
        // strangers who called, a minute apart, the newest ten minutes ago
        for (int k = 0; k < kPartners; ++k)
            addCall(partner(k), 10 + k);
        m_boxes = std::make_unique<BoxCloser>();
        m_window = ControllerFixture::startLoggedIn(m_controller, ControllerFixture::accountFile(m_dir, m_peer.port()));
        QVERIFY(m_window);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isVisible(), 20000);
        QVERIFY(ControllerFixture::synchronised(m_window, *m_modules.sync, QStringLiteral("201")));
        WAIT_VERIFY2(rowOf(partner(kPartners - 1)) >= 0,
                     qPrintable(QStringLiteral("RECENTS lists %1 rows").arg(rows()->rowCount())));
        QVERIFY(view()->isVisible());
        QVERIFY(view()->verticalScrollBar()->maximum() > 0);
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // A call that comes while the list is scrolled down fills the list again: the partners on
    // screen stay where they were, apart from one that called and so went up to the newest.
    void keepsItsPlace_data()
    {
        QTest::addColumn<QString>("caller"); // "new", "below", "first on screen"
        QTest::newRow("a new number calls") << "new";
        QTest::newRow("a partner below the screen calls again") << "below";
        QTest::newRow("the first partner on screen calls again") << "first on screen";
    }
    void keepsItsPlace()
    {
        QFETCH(QString, caller);
        // the pointer over the list's middle, the wheel turned down
        QScrollBar *bar = view()->verticalScrollBar();
        const QPoint middle = onXScreen(view()->viewport()->mapToGlobal(view()->viewport()->rect().center()));
        QVERIFY(XServerInput::xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y())}));
        const int before = bar->value();
        QVERIFY(XServerInput::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"),
                                       QStringLiteral("5")}));
        WAIT_VERIFY2(bar->value() > before, "the wheel did not scroll the list");
        QVERIFY(passPostedEvents());
        const QList<QPair<QString, int>> shown = onScreen();
        QVERIFY(shown.size() > 1);

        QString number;
        if (caller == QLatin1String("new")) {
            number = QStringLiteral("48999%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        } else if (caller == QLatin1String("first on screen")) {
            number = shown.first().first;
        } else {
            const int below = view()->indexAt(QPoint(0, view()->viewport()->height() - 1)).row() + 2;
            QVERIFY(below < rows()->rowCount());
            number = rows()->index(below, 0).data(HistoryItemRole::PhoneNumber0).toString();
        }
        QVERIFY(!number.isEmpty());
        addCall(number, 0);
        m_modules.sync->announceChange(PeerSync::HistoryCall);
        WAIT_VERIFY2(rowOf(number) == 0 && !m_window->listBuilder()->isFillingHistory(),
                     qPrintable(QStringLiteral("%1 is at row %2, the newest is %3 (%4)")
                                    .arg(number)
                                    .arg(rowOf(number))
                                    .arg(rows()->index(0, 0).data(HistoryItemRole::PhoneNumber0).toString(),
                                         rows()->index(0, 0).data(HistoryItemRole::StartTime).toString())));
        QVERIFY(passPostedEvents());

        // the first partner on screen that did not call starts where it did
        int kept = 0;
        while (kept < shown.size() && shown.at(kept).first == number)
            ++kept;
        QVERIFY(kept < shown.size());
        const int row = rowOf(shown.at(kept).first);
        QVERIFY(row > 0);
        QCOMPARE(view()->visualRect(rows()->index(row, 0)).top(), shown.at(kept).second);
    }
};

QTEST_MAIN(TestRecentsPlace)
#include "tst_recentsplace.moc"
