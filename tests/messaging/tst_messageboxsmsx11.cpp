// The new-message pop-up on a real X server with a window manager: it stands at the bottom-right
// corner of the primary screen's usable area, in both forms; it never takes the keyboard from
// the window that has it, not when it appears and not when it is clicked (clicks are the X
// server's own); and screenshots of both forms in both looks, with no text cut off.

#include "tiedprocess.h"
#include "xserverinput.h"
#include "../common/windowshots.h"
#include "popupfixture.h"

#include "ntresources.h"
#include "startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace PopupFixture;

namespace {

bool xdotool(const QStringList &arguments)
{
    SpawnedTool tool;
    return tool.run(QStringLiteral("xdotool"), arguments, SpawnedTool::Events::Wait) && tool.succeeded();
}

// a real click of the X server at a point of the widget
bool clickOn(QWidget *widget, QPoint at)
{
    return XServerInput::clickAt(widget->mapToGlobal(at));
}

// the window that has the X server's keyboard focus
WId xFocus()
{
    SpawnedTool focus;
    if (!focus.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, SpawnedTool::Events::Wait))
        return 0;
    return focus.standardOutput().trimmed().toULongLong();
}

// another program's window, which has the keyboard
struct OtherWindow
{
    QWidget window;
    QLineEdit *edit = new QLineEdit;
    OtherWindow()
    {
        window.setWindowTitle(QStringLiteral("other"));
        (new QVBoxLayout(&window))->addWidget(edit);
        window.setGeometry(100, 100, 300, 80);
    }
};

// where the X server shows the window
QPoint xPlace(QWidget *window)
{
    SpawnedTool info;
    info.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())},
             SpawnedTool::Events::Wait);
    const QString text = QString::fromLocal8Bit(info.standardOutput());
    const auto value = [&text](const char *name) {
        return QRegularExpression(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)")).match(text).captured(1).toInt();
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y")};
}

QPoint corner(const QSize &size)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {area.right() - size.width() - 4, area.bottom() - size.height() - 2};
}

} // namespace

class TestMessageBoxSMSX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    // as in the program: the pop-up is the child of a hidden plain widget
    std::unique_ptr<QWidget> m_parent;
    MessageBoxSMS *m_popup = nullptr;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(m_dir.isValid());
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        QVERIFY(ConversationFixture::openDatabase(m_dir.path(), QStringLiteral("301"), m_db));
        QVERIFY(fillBook(m_db));
    }

    void init()
    {
        m_parent = std::make_unique<QWidget>();
        m_popup = new MessageBoxSMS(m_parent.get());
        m_popup->resetOldConnection(QStringLiteral("301"));
        m_popup->setShowDuration(1);
    }

    void cleanup() { m_parent.reset(); }

    // Full and compact, it stands 4 pixels left of the usable area's right edge and 2 above its
    // bottom, where the window manager leaves it.
    void standsAtTheCorner()
    {
        m_popup->setContentForMessageBox(chat("202", QStringLiteral("See you at ten")));
        QVERIFY(NtTry::exposed(m_popup));
        const QSize full(MessageBoxSMS::fullWidth, MessageBoxSMS::boxHeight);
        QCOMPARE(m_popup->size(), full);
        QCOMPARE(m_popup->pos(), corner(full));
        QTRY_COMPARE(xPlace(m_popup), corner(full));
        QCOMPARE(m_popup->frameGeometry(), m_popup->geometry());

        m_popup->setContentForMessageBox(chat("203", QStringLiteral("Lunch?")));
        QVERIFY(m_popup->isCompact());
        const QSize compact(MessageBoxSMS::compactWidth, MessageBoxSMS::boxHeight);
        QCOMPARE(m_popup->size(), compact);
        QTRY_COMPARE(xPlace(m_popup), corner(compact));
    }

    // The window with the keyboard keeps it when the pop-up appears, when it is clicked (which
    // opens the conversation) and when its close button is pressed; typing goes on there.
    void neverTakesTheFocus()
    {
        OtherWindow other;
        other.window.show();
        QVERIFY(NtTry::exposed(&other.window));
        other.window.activateWindow();
        QTRY_VERIFY(other.window.isActiveWindow());
        other.edit->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(xFocus(), other.window.winId(), 10000);

        QSignalSpy clicked(m_popup, &MessageBoxSMS::mouseClicked);
        m_popup->setContentForMessageBox(chat("202", QStringLiteral("See you at ten")));
        QVERIFY(NtTry::exposed(m_popup));
        // typed after the pop-up appeared, the keys reach the window that had the keyboard: a
        // focus the window manager gave the pop-up with its showing would have taken them
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("a")}));
        QTRY_COMPARE(other.edit->text(), QStringLiteral("a"));
        QCOMPARE(xFocus(), other.window.winId());
        QVERIFY(other.window.isActiveWindow());

        QVERIFY(clickOn(m_popup, QPoint(150, 30)));
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().at(3).toString(), QStringLiteral("2"));
        QTRY_VERIFY(!m_popup->isVisible());
        // the window manager handled the press before it reached the pop-up, and keys typed now
        // come behind it
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("b")}));
        QTRY_COMPARE(other.edit->text(), QStringLiteral("ab"));
        QCOMPARE(xFocus(), other.window.winId());
        QVERIFY(other.window.isActiveWindow());

        QSignalSpy cleared(m_popup, &MessageBoxSMS::clearTray);
        m_popup->setContentForMessageBox(chat("203", QStringLiteral("Lunch?")));
        QVERIFY(NtTry::exposed(m_popup));
        auto *close = m_popup->findChild<QWidget *>(QStringLiteral("pushButton"));
        QVERIFY(clickOn(close, close->rect().center()));
        QTRY_COMPARE(cleared.count(), 1);
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("ok")}));
        QTRY_COMPARE(other.edit->text(), QStringLiteral("abok"));
        QCOMPARE(xFocus(), other.window.winId());
    }

    // A colleague's message, a group's message with its sender, and the compact icon, in both
    // looks (the pop-up paints its own light ground in both).
    void screenshots()
    {
        for (const bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            m_popup->setContentForMessageBox(
                chat("202", QStringLiteral("The meeting moves to the big room on the second floor after lunch")));
            QVERIFY(NtTry::exposed(m_popup));
            WindowShots::save(m_popup, QStringLiteral("popup-message"), dark);
            QCOMPARE(WindowShots::clippedTexts(m_popup), QStringList());
            m_popup->resetWindowAndHide();

            m_popup->setContentForMessageBox(
                group("204", QStringLiteral("g7"), QStringLiteral("Sales team"), QStringLiteral("Prices for <2025> & later")));
            QVERIFY(NtTry::exposed(m_popup));
            WindowShots::save(m_popup, QStringLiteral("popup-group"), dark);
            QCOMPARE(WindowShots::clippedTexts(m_popup), QStringList());
            m_popup->resetWindowAndHide();

            m_popup->setContentForMessageBoxCall(QString(), QStringLiteral("0700123456"));
            QVERIFY(NtTry::exposed(m_popup));
            WindowShots::save(m_popup, QStringLiteral("popup-call"), dark);
            QCOMPARE(WindowShots::clippedTexts(m_popup), QStringList());

            m_popup->setContentForMessageBox(chat("203", QStringLiteral("Lunch?")));
            QVERIFY(m_popup->isCompact());
            m_popup->trayChangeIco(1);
            WindowShots::save(m_popup, QStringLiteral("popup-compact"), dark);
            m_popup->resetWindowAndHide();
        }
        WindowShots::applyLook(false);
    }
};

QTEST_MAIN(TestMessageBoxSMSX11)
#include "tst_messageboxsmsx11.moc"
