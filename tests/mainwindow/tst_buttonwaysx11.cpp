// The buttons of the main window, its user panel, the settings, the about box and the XML window, in
// the program the controller builds and logs in to the PBX test peer, on a real X server: a press
// that the user drags off the button before letting go does nothing, while a click and Space on
// the button act. Every press, move and key is the X server's own (xdotool).
#include "../common/buttonways.h"
#include "../common/xserverinput.h"
#include "../pbx/peerfixture.h"
#include "aboutnimbletalker.h"
#include "controllerfixture.h"
#include "licensedialog.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "preferenceswidget.h"
#include "userwidget.h"
#include "xmlwindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

using namespace ButtonWays;
using namespace XServerInput;

Q_DECLARE_METATYPE(ButtonWays::Way)

class TestButtonWaysX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;
    std::map<QString, Row> m_rows;
    // the licence box is modal: it runs an event loop of its own until it closes, so a timer
    // counts it as it opens and closes it
    QTimer m_licenceWatch;
    int m_licencesShown = 0;

    UserWidget *panel() const { return m_window->userPanel(); }
    PreferencesWidget *preferences() const { return m_controller->preferencesWindow(); }
    AboutNimbletalker *about() const { return m_controller->aboutDialog(); }
    XMLWindow *xml() const { return m_controller->xmlTrafficWindow(); }
    template <typename T = QPushButton>
    static T *child(QWidget *in, const char *name)
    {
        return in->findChild<T *>(QLatin1String(name));
    }

    // the settings opened with the bottom bar's gear, as the user opens them
    bool openPreferences()
    {
        if (preferences()->isVisible())
            return true;
        return clickOn(child(m_window, "pushButton_settings"))
               && QTest::qWaitFor([this] { return preferences()->isVisible(); }, NtTry::limit(20000));
    }

    // the window given the keyboard, as a click on its title gives it
    static bool activate(QWidget *window)
    {
        if (window->isActiveWindow() && xFocusIsOn(window))
            return true;
        return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window->winId())})
               && QTest::qWaitFor([window] { return window->isActiveWindow() && xFocusIsOn(window); },
                                  NtTry::limit(20000));
    }

    // the about box opened afresh from the settings: it closes itself a minute after it opens
    bool openAbout()
    {
        if (about()->isVisible())
            about()->close();
        return openPreferences() && clickOn(child(preferences(), "pushButton_aboutApp"))
               && QTest::qWaitFor([this] { return about()->isVisible(); }, NtTry::limit(20000));
    }

    void buildRows()
    {
        // DND opens its page of the settings (the PBX's services are not offered to this user)
        m_rows[QStringLiteral("main window, DND")] = Row{
            [this]() -> QAbstractButton * {
                if (preferences()->isVisible())
                    preferences()->close();
                return child(m_window, "pushButtonDND");
            },
            [this] { return QVariant(preferences()->isVisible()); },
            [this] { preferences()->close(); },
            {}};
        m_rows[QStringLiteral("user panel, search")] = Row{
            [this]() -> QAbstractButton * { return child(panel(), "searchButton"); },
            [this] { return QVariant(int(panel()->currentSearchState())); },
            {},
            {}};
        m_rows[QStringLiteral("user panel, dial pad key 5")] = Row{
            [this]() -> QAbstractButton * {
                QWidget *pad = child<QWidget>(panel(), "dialpadFrame");
                if (!pad->isVisible() && !clickOn(child(panel(), "dialpadButton")))
                    return nullptr;
                if (!QTest::qWaitFor([pad] { return pad->isVisible(); }, NtTry::limit(20000)))
                    return nullptr;
                return child(panel(), "bDigit5");
            },
            [this] { return QVariant(child<QLineEdit>(panel(), "lineEditFind")->text()); },
            {},
            {}};
        m_rows[QStringLiteral("settings, about")] = Row{
            [this]() -> QAbstractButton * {
                if (about()->isVisible())
                    about()->close();
                return openPreferences() ? child(preferences(), "pushButton_aboutApp") : nullptr;
            },
            [this] { return QVariant(about()->isVisible()); },
            [this] { about()->close(); },
            {}};
        m_rows[QStringLiteral("about, close")] = Row{
            [this]() -> QAbstractButton * { return openAbout() ? child(about(), "pushButton") : nullptr; },
            [this] { return QVariant(about()->isVisible()); },
            {},
            {}};
        m_rows[QStringLiteral("about, licence")] = Row{
            [this]() -> QAbstractButton * { return openAbout() ? child(about(), "pushButton_licence") : nullptr; },
            [this] { return QVariant(m_licencesShown); },
            {},
            {}};
        m_rows[QStringLiteral("XML window, to the start")] = Row{
            [this]() -> QAbstractButton * {
                if (!xml()->isVisible()) {
                    // the traffic window: Ctrl+Alt+1 in the settings
                    if (!openPreferences() || !activate(preferences()) || !pressKey(QStringLiteral("ctrl+alt+1")))
                        return nullptr;
                    if (!QTest::qWaitFor([this] { return xml()->isVisible(); }, NtTry::limit(20000)))
                        return nullptr;
                }
                auto *text = child<QPlainTextEdit>(xml(), "plainTextEdit");
                if (!QTest::qWaitFor([text] { return !text->document()->isEmpty(); }, NtTry::limit(20000)))
                    return nullptr;
                // the view's cursor at the end, where the window keeps it as traffic comes
                text->moveCursor(QTextCursor::End);
                return child(xml(), "pushButton_2");
            },
            [this] { return QVariant(child<QPlainTextEdit>(xml(), "plainTextEdit")->textCursor().position() == 0); },
            {},
            {}};
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_modules = PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201"));
        QVERIFY(m_modules.login);
        m_modules.sync->generate(10, 2, 2, 2);
        m_boxes = std::make_unique<BoxCloser>();
        m_window = ControllerFixture::startLoggedIn(m_controller, ControllerFixture::accountFile(m_dir, m_peer.port()));
        QVERIFY(m_window);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isVisible(), 20000);
        QVERIFY(ControllerFixture::synchronised(m_window, *m_modules.sync, QStringLiteral("201")));
        m_licenceWatch.setInterval(20);
        connect(&m_licenceWatch, &QTimer::timeout, this, [this] {
            LicenseDialog *licence = about()->licenseDialog();
            if (licence->isVisible()) {
                ++m_licencesShown;
                licence->reject();
            }
        });
        m_licenceWatch.start();
        buildRows();
    }

    void cleanupTestCase()
    {
        m_licenceWatch.stop();
        m_controller.reset();
        m_boxes.reset();
    }

    // every button of the table used each of the three ways
    void buttonActsOnAClickOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Way>("way");
        // the DND button last: the settings it opens may still be going when a later row presses
        for (const char *button : {"user panel, search", "user panel, dial pad key 5", "settings, about", "about, close",
                                   "about, licence", "XML window, to the start", "main window, DND"}) {
            for (Way way : {Way::DragOff, Way::Click, Way::Space})
                QTest::addRow("%s, %s", button, wayName(way)) << QString::fromLatin1(button) << way;
        }
    }
    void buttonActsOnAClickOnly()
    {
        QFETCH(QString, button);
        QFETCH(Way, way);
        const auto row = m_rows.find(button);
        QVERIFY(row != m_rows.end());
        const QString wrong = check(row->second, way);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(TestButtonWaysX11)
#include "tst_buttonwaysx11.moc"
