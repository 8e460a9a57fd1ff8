// The account-only mode as a user switches it: the program's objects as the controller makes and
// wires them, logged in to the PBX test peer that announces a PBX of the kind and firmware that
// offers the mode ("VUQ", 1.16). The box "Work only with a logged in account" of the real
// preferences window, opened from the user panel's settings button, is ticked with the mouse: the
// compact account face replaces the main window and the choice is stored; unticked, the main
// window returns. Ticked again and the program ended, a later start of the program (the test
// binary with "--later-start", a process of its own on the same folders) comes up with the
// compact face and the box ticked.
#include "../common/boxcloser.h"
#include "../common/jsonlineprogram.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "appglobals.h"
#include "mainwindow.h"
#include "mainwindowaccmode.h"
#include "nimbletalker.h"
#include "ntresources.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "userwidget.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QCheckBox *accOnlyBox(PreferencesWidget *preferences)
{
    return preferences->findChild<QCheckBox *>(QStringLiteral("checkBox_accOnly"));
}

// a click on the box itself: a box wider than its text takes no click beside the text
void clickBox(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// the program started again on the test's folders with the same account file, as a later start
// with "-acf" is; it answers "state" with the face it shows and the box of the preferences
class LaterStart : public QObject
{
public:
    LaterStart(const QString &folder, const QString &accountFile)
        : m_commands([this](const QJsonObject &c) { return run(c); })
    {
        ControllerFixture::useRunFolders(folder);
        m_controller = std::make_unique<Nimbletalker>();
        m_controller->mainFunction();
        m_loggedIn = std::make_unique<QSignalSpy>(m_controller->reader(), &PBXReader::loggedIn);
        m_controller->readNewConfFromIniFileFunction(accountFile);
    }

private:
    QJsonObject run(const QJsonObject &c)
    {
        const QString what = c.value(QLatin1String("do")).toString();
        if (what == QLatin1String("quit")) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return {{"done", what}};
        }
        if (what != QLatin1String("state"))
            return {{"error", QStringLiteral("cannot %1").arg(what)}};
        MainWindow *window = m_controller->standardWindow();
        QCheckBox *box = accOnlyBox(m_controller->preferencesWindow());
        return {{"loggedIn", !m_loggedIn->isEmpty()},
                {"compact", window->accountFace()->isVisible()},
                {"main", window->isVisible()},
                {"ticked", box->isChecked()},
                {"offered", !box->isHidden()}};
    }

    BoxCloser m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    std::unique_ptr<QSignalSpy> m_loggedIn;
    JsonLineCommands m_commands;
};

} // namespace

class TestAccountOnlyMode : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    QString m_accountFile;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        QVERIFY(PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201")).login);
        // the kind of PBX and the firmware from which on the mode is offered
        m_peer.setServerInfo(QStringLiteral("3.9"), QStringLiteral("VUQ"), QStringLiteral("1.16"),
                             QStringLiteral("000001"));
        m_accountFile = ControllerFixture::accountFile(m_dir, m_peer.port());
    }

    // Ticked in the preferences: the compact face, stored; unticked: the main window again;
    // ticked once more and Ok pressed, the program ends with the mode on.
    void tickedAndUntickedThroughThePreferences()
    {
        BoxCloser boxes;
        std::unique_ptr<Nimbletalker> controller;
        MainWindow *window = ControllerFixture::startLoggedIn(controller, m_accountFile);
        QVERIFY(window);
        MainWindowAccMode *compact = window->accountFace();
        QTRY_VERIFY(window->isVisible());
        QVERIFY(!compact->isVisible());

        // the user panel's settings button, then the page "General" in the list of pages
        PreferencesWidget *preferences = controller->preferencesWindow();
        QTest::mouseClick(window->userPanel()->findChild<QPushButton *>(QStringLiteral("settingsButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(preferences->isVisible());
        auto *pages = preferences->findChild<QListView *>(QStringLiteral("listView"));
        const QModelIndexList general =
            pages->model()->match(pages->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("General"));
        QCOMPARE(general.size(), 1);
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, Qt::NoModifier, pages->visualRect(general.first()).center());
        QCheckBox *box = accOnlyBox(preferences);
        QTRY_VERIFY(box->isVisible());
        QVERIFY(!box->isChecked());

        clickBox(box);
        QTRY_VERIFY(compact->isVisible());
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(AppGlobals::isAccOnlyMode());
        // the task bar names it as it names the main window
        QCOMPARE(compact->windowTitle(), window->windowTitle());
        QCOMPARE(compact->windowTitle(), QStringLiteral("Nimbletalker"));
        QCOMPARE(ControllerFixture::storedSetting(QStringLiteral("201"), QStringLiteral("acc_mode")), 1);
        // the account's own button gives way to the log-out of an invoked account
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("pushButton_Acc"))->isVisibleTo(window));

        clickBox(box);
        QTRY_VERIFY(window->isVisible());
        QTRY_VERIFY(!compact->isVisible());
        QVERIFY(!AppGlobals::isAccOnlyMode());
        QCOMPARE(ControllerFixture::storedSetting(QStringLiteral("201"), QStringLiteral("acc_mode")), 0);
        QVERIFY(window->findChild<QPushButton *>(QStringLiteral("pushButton_Acc"))->isVisibleTo(window));

        clickBox(box);
        QTRY_VERIFY(compact->isVisible());
        QTest::mouseClick(preferences->findChild<QPushButton *>(QStringLiteral("pushButton_7")), Qt::LeftButton);
        QTRY_VERIFY(!preferences->isVisible());
        QVERIFY(compact->isVisible());
        QVERIFY(!window->isVisible());
        QCOMPARE(ControllerFixture::storedSetting(QStringLiteral("201"), QStringLiteral("acc_mode")), 1);
        controller.reset();
    }

    // the next start of the program shows the compact face at once, with the box ticked
    void keptOverARestart()
    {
        JsonLineProgram later(QStringLiteral("later start"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        QVERIFY(later.start({QStringLiteral("--later-start"), m_dir.path(), m_accountFile}, env));
        QJsonObject state;
        const bool loggedIn = QTest::qWaitFor([&] {
            state = later.ask({{"do", "state"}});
            return state.value("loggedIn").toBool() && state.value("compact").toBool();
        }, 60000);
        QVERIFY2(loggedIn, QJsonDocument(state).toJson().constData());
        QCOMPARE(state.value("main").toBool(), false);
        QCOMPARE(state.value("ticked").toBool(), true);
        QCOMPARE(state.value("offered").toBool(), true);
        QVERIFY(later.quit());
    }
};

int main(int argc, char **argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--later-start") == 0) {
        QApplication app(argc, argv);
        if (!ntResourcesAvailable())
            return 2;
        LaterStart program(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        return app.exec();
    }
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    TestAccountOnlyMode test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accountonlymode.moc"
