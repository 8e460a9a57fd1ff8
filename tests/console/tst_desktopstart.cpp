// The desktop manager's start on a real user database: the progress window opens within the
// window's first paint, before that picture is finished and handed to the display (a display busy
// taking in the picture of a whole screen answers the opening of a window only after it), and
// before any desktop is made; it is gone once the desktops are ready. Run on the offscreen
// platform and again in a real X window under a window manager (tst_desktopstart_x11).

#include "desktopfixture.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "ntresources.h"
#include "pbxinfo.h"
#include "qtextcodecibm852.h"
#include "startup.h"
#include "widgetfordesktop.h"

#include <QApplication>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace DesktopFixture;

namespace {

// what had happened to the manager's window when its progress window showed
class StartWatch : public QObject
{
public:
    explicit StartWatch(HLMB_DesktopManager *manager) : m_manager(manager) {}

    int managerPaints = 0;
    int tabBarPaints = 0;
    int progressShows = 0;
    int managerPaintsAtShow = -1;
    int tabBarPaintsAtShow = -1;
    bool desktopMadeAtShow = true;
    QString progressText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            managerPaints += watched == m_manager ? 1 : 0;
            tabBarPaints += watched == m_manager->tabWidget()->tabBar() ? 1 : 0;
        } else if (event->type() == QEvent::Show) {
            auto *progress = qobject_cast<QProgressDialog *>(watched);
            if (progress && progress->parent() == m_manager) {
                ++progressShows;
                managerPaintsAtShow = managerPaints;
                tabBarPaintsAtShow = tabBarPaints;
                desktopMadeAtShow = m_manager->desktop(0)->isInitialised();
                progressText = progress->labelText();
            }
        }
        return false;
    }

private:
    HLMB_DesktopManager *m_manager;
};

} // namespace

class TestDesktopStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void progressOpensWithinTheFirstPaint();

private:
    QTemporaryDir m_root;
    QSqlDatabase m_db;
};

void TestDesktopStart::initTestCase()
{
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    QVERIFY(QTextCodecIBM852::registerCodec());
    QVERIFY(ntResourcesAvailable());
    StartUp::applyFont(*qApp);
    QSettings().clear();
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    QVERIFY(openUser(m_db, QStringLiteral("201")));
}

void TestDesktopStart::progressOpensWithinTheFirstPaint()
{
    setDesktopSetting(QStringLiteral("activeNumber"), 3);
    QVERIFY(addTile(m_db, 0, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Anna"), QStringLiteral("201")));
    QVERIFY(addTile(m_db, 2, 1, 1, QStringLiteral("8"), 0, QStringLiteral("Bruno"), QStringLiteral("202")));
    HLMB_DesktopManager m;
    StartWatch watch(&m);
    qApp->installEventFilter(&watch);
    QSignalSpy ready(&m, &HLMB_DesktopManager::desktopsReady);
    m.setDatabase(&m_db);
    m.resize(1000, 500);
    m.show();
    QVERIFY(ready.wait(60000));
    qApp->removeEventFilter(&watch);

    QCOMPARE(watch.progressShows, 1);
    QCOMPARE(watch.progressText, QStringLiteral("Preparing application. Please wait..."));
    // the manager's own paint had begun, the tab bar's (a part of the same picture) had not
    QCOMPARE(watch.managerPaintsAtShow, 1);
    QCOMPARE(watch.tabBarPaintsAtShow, 0);
    QVERIFY(watch.tabBarPaints > 0);
    QVERIFY(!watch.desktopMadeAtShow);
    // the desktops are made behind it, and it goes when they are ready
    for (int n = 0; n < HLMB_DesktopManager::DesktopCount; ++n)
        QVERIFY(m.desktop(n)->isInitialised());
    QCOMPARE(m.tabWidget()->count(), 3);
    QCOMPARE(m.desktop(0)->tileAt(0, 0)->getName(), QStringLiteral("Anna"));
    QCOMPARE(m.desktop(2)->tileAt(1, 1)->getName(), QStringLiteral("Bruno"));
    QTRY_VERIFY(m.findChildren<QProgressDialog *>().isEmpty());
}

QTEST_MAIN(TestDesktopStart)
#include "tst_desktopstart.moc"
