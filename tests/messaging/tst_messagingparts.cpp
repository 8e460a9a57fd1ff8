// The parts of a conversation tab on their own, offscreen: the header's call button, call list,
// call area and presence texts, and its location button while a permission runs out.

#include "appglobals.h"
#include "messagingmenuwidget.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

template <typename T>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// the call signals of a header, as "signal(argument)"
QStringList callsOf(MessagingMenuWidget &header, const std::function<void()> &act)
{
    QStringList calls;
    const auto note = [&calls](const char *name) {
        return [&calls, name](const QString &arg) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), arg); };
    };
    QObject context;
    QObject::connect(&header, &MessagingMenuWidget::callInternalRequested, &context, note("internal"));
    QObject::connect(&header, &MessagingMenuWidget::callNationalRequested, &context, note("national"));
    QObject::connect(&header, &MessagingMenuWidget::callInternationalRequested, &context, note("international"));
    QObject::connect(&header, &MessagingMenuWidget::conferenceGroupCreate, &context, note("create"));
    QObject::connect(&header, &MessagingMenuWidget::joinConference, &context, note("join"));
    act();
    return calls;
}

} // namespace

class TestMessagingParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void callButton_data();
    void callButton();
    void callListAlwaysDialsNationally();
    void callArea();
    void presenceTexts();
    void locationPermissionRunsOut();

private:
    QTemporaryDir m_dir;
};

void TestMessagingParts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerTest"));
    AppGlobals::initGpsPermissionSettings();
}

void TestMessagingParts::callButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("colleague") << "colleague" << "internal(201)";
    QTest::newRow("contact without extension") << "landline" << "national(0221234567)";
    QTest::newRow("outside number") << "stranger" << "national(0611111111)";
    QTest::newRow("outside number, international") << "international" << "international(0049301234)";
    QTest::newRow("group without a call") << "group" << "create(17)";
    QTest::newRow("group with a call") << "group call" << "join(17)";
    QTest::newRow("outside number without numbers") << "empty stranger" << "";
}

void TestMessagingParts::callButton()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    MessagingMenuWidget header;
    if (kind == QLatin1String("colleague")) {
        header.setExtNo(QStringLiteral("201"));
        header.setNumbers({QStringLiteral("0221234567")});
        header.fillCallMenu();
    } else if (kind == QLatin1String("landline")) {
        header.setNumbers({QStringLiteral("0221234567"), QStringLiteral("0601234567")});
        header.fillCallMenu();
    } else if (kind.endsWith(QLatin1String("stranger")) || kind == QLatin1String("international")) {
        const QString number = kind == QLatin1String("international") ? QStringLiteral("0049301234")
                                                                      : QStringLiteral("0611111111");
        if (!kind.startsWith(QLatin1String("empty"))) {
            header.setExtNo(number);
            header.setNumbers({number});
        }
        header.setNumberType(kind == QLatin1String("international") ? QStringLiteral("International")
                                                                    : QStringLiteral("National"));
        header.fillCallMenuUnknown();
    } else {
        header.setConversationId(QStringLiteral("UCONF17"));
        header.setIsConference(true);
        if (kind == QLatin1String("group call"))
            header.setConferenceCallActive(true);
    }
    const QStringList calls = callsOf(header, [&header] { child<QToolButton>(header, "toolButtonCall")->click(); });
    QCOMPARE(calls, expected.isEmpty() ? QStringList() : QStringList{expected});
}

void TestMessagingParts::callListAlwaysDialsNationally()
{
    MessagingMenuWidget header;
    header.setExtNo(QStringLiteral("201"));
    header.setNumbers({QStringLiteral("0221234567"), QStringLiteral("0601234567")});
    header.fillCallMenu();
    QMenu *menu = child<QToolButton>(header, "toolButtonCallList")->menu();
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << action->text();
    QCOMPARE(entries, (QStringList{QStringLiteral("201"), QStringLiteral("0221234567"), QStringLiteral("0601234567")}));
    // the extension from the list goes out as a national number, as every entry does
    const QStringList calls = callsOf(header, [menu] {
        menu->actions().at(0)->trigger();
        menu->actions().at(2)->trigger();
    });
    QCOMPARE(calls, (QStringList{QStringLiteral("national(201)"), QStringLiteral("national(0601234567)")}));
}

void TestMessagingParts::callArea()
{
    MessagingMenuWidget header;
    header.show();
    QWidget *area = child<QWidget>(header, "widgetCallMenuButton");
    QToolButton *list = child<QToolButton>(header, "toolButtonCallList");
    header.setConversationId(QStringLiteral("UCONF17"));
    header.setIsConference(true);

    // before the PBX answered the register-info request nothing is offered, not even to the owner
    AppGlobals::setRegisterInfoReceived(false);
    header.setConferenceOwner(true);
    QVERIFY(!area->isVisible());
    AppGlobals::setRegisterInfoReceived(true);
    header.setCallButtonVisible();
    QVERIFY(area->isVisible());
    QVERIFY(!list->isVisible()); // a group has no list of numbers

    // a Notice group of another owner offers no call
    header.setConferenceType(3);
    header.setConferenceOwner(false);
    QVERIFY(!area->isVisible());
    header.setConferenceOwner(true);
    QVERIFY(area->isVisible());

    // a group without participants has the area switched off for good
    header.setCallButtonHidden(true);
    header.setCallButtonVisible();
    QVERIFY(!area->isVisible());

    // a hidden number is never called
    MessagingMenuWidget hidden;
    hidden.show();
    hidden.setExtNo(QStringLiteral("XXXX12"));
    hidden.setNoCall(true);
    QVERIFY(!child<QWidget>(hidden, "widgetCallMenuButton")->isVisible());
    AppGlobals::setRegisterInfoReceived(false);
}

void TestMessagingParts::presenceTexts()
{
    MessagingMenuWidget header;
    QLabel *desktop = child<QLabel>(header, "label_appStatus_desktop");
    QIcon icon(QStringLiteral(":/Icons/mobile/mdpi - 24x24/history.png"));
    header.setAppStatus(&icon, QStringLiteral("BUSYDND"));
    QCOMPARE(desktop->text(), QStringLiteral("Desktop: Do not disturb"));
    // an empty state keeps the one before
    header.setAppStatus(&icon, QString());
    QCOMPARE(header.appStatus(), QStringLiteral("BUSYDND"));
    QCOMPARE(desktop->text(), QStringLiteral("Desktop: Do not disturb"));
    header.setAppStatus(&icon, QStringLiteral("brb"));
    QCOMPARE(desktop->text(), QStringLiteral("Desktop: Unavailable"));

    // phone states are compared exactly
    QCOMPARE(MessagingMenuWidget::phoneStateToText(QStringLiteral("BUSY")), QStringLiteral("Busy"));
    QCOMPARE(MessagingMenuWidget::phoneStateToText(QStringLiteral("BUSY ")), QStringLiteral("BUSY "));
    QCOMPARE(MessagingMenuWidget::phoneStateToText(QStringLiteral("OUTOFORDER")), QStringLiteral("Out of order"));
    QCOMPARE(MessagingMenuWidget::phoneStateToText(QStringLiteral("SLEEP")), QStringLiteral("No activity"));
}

void TestMessagingParts::locationPermissionRunsOut()
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // a one-hour permission granted almost an hour ago
    AppGlobals::setGpsPermission(QStringLiteral("205"), 2,
                                 QDateTime::currentDateTime().addSecs(-3600 + 1).toString(format), QString(),
                                 QString(), QString());
    MessagingMenuWidget header;
    header.show();
    QPushButton *gps = child<QPushButton>(header, "pushButton_gps");
    header.setExtNo(QStringLiteral("205"));
    header.setMobileOn(true);
    QVERIFY(gps->isVisible());
    QCOMPARE(gps->toolTip(), QStringLiteral("Location permission granted. \nClick to open location."));
    const auto *timer = header.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 10000);

    // the timer's next look finds it expired
    QTest::qWait(2100);
    header.onButtonGpsCheckTimerTimeout();
    QCOMPARE(gps->toolTip(), QStringLiteral("No location permission. \nClick to ask for it."));
    QVERIFY(!timer->isActive());

    // without the mobile application there is no location button
    header.setMobileOn(false);
    QVERIFY(!gps->isVisible());
}

QTEST_MAIN(TestMessagingParts)
#include "tst_messagingparts.moc"
