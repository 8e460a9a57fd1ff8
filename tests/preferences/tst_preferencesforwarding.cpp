// The forwarding and do-not-disturb pages of the real preferences window with the real link in
// its thread and the PBX test peer's "Service" module on loopback, wired as the controller wires
// them: what leaving a page and the FWD and DND buttons send, what the PBX's reports show, the
// checks on leaving, DND after inactivity and after exit. Screenshots of both pages.

#include "../common/tiedprocess.h"
#include "../common/timerpass.h"
#include "appglobals.h"
#include "idletimechecker.h"
#include "linkfixture.h"
#include "modalscript.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "peerservice.h"
#include "preferenceswidget.h"
#include "preferenceswiring.h"
#include "startup.h"
#include "windowshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>

#include "linkroundtrip.h"
#include "rowclicks.h"

#include <memory>

namespace {

const QString kService = QStringLiteral("Service");
const QString kSet = QStringLiteral("Set_REQ");

PBXConnect::Intervals quietIntervals()
{
    PBXConnect::Intervals intervals = shortIntervals();
    intervals.wdOk = 60000;
    intervals.reconnect = 60000;
    intervals.login = 60000;
    return intervals;
}

template <typename T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// One run of the program: the preferences window and the link, wired by the controller's own
// wiring of these pages, connected to the peer and past the phone book's last row (which registers
// for the "Service" module's reports).
struct Program
{
    explicit Program(quint16 port) : w(new PreferencesWidget), link(quietIntervals())
    {
        // the window has made the user's tables; the link finds its account in them
        writeUserData(QStringLiteral("127.0.0.1:") + QString::number(port));
        PreferencesWidget *p = w.get();
        wirePreferencesWithLink(p, link.link, link.reader, &idle);
        // the login reaches the window as the program shows it on the connection page
        wireConnectionPanel(p, link.link, link.reader);
        // after the window's own slot: the window has taken the report
        QObject::connect(link.reader, &PBXReader::dndChanged, p, [this] { ++dndReports; }, Qt::QueuedConnection);
        QObject::connect(link.reader, &PBXReader::serviceChanged, p, [this] { ++serviceReports; }, Qt::QueuedConnection);
        idle.setIdleSource([this] { return idleMs; });
    }

    bool logIn()
    {
        link.call(&PBXConnect::initConnection);
        if (!QTest::qWaitFor([this] { return w->isLoggedIn(); }, TiedProcess::kEventLimitMs))
            return false;
        link.call(&PBXConnect::endRowSignalReceived);
        return true;
    }

    // chooses a page with a click on its row of the page list
    void goTo(const char *rowText)
    {
        const QModelIndexList rows =
            w->pageModel()->match(w->pageModel()->index(0, 0), Qt::DisplayRole, QLatin1String(rowText));
        QVERIFY2(rows.size() == 1, rowText);
        QVERIFY(clickRow(child<QListView>(w.get(), "listView"), rows.first()));
    }
    QWidget *currentPage() const { return w->findChild<QStackedWidget *>()->currentWidget(); }
    QString currentRow() const
    {
        return child<QListView>(w.get(), "listView")->currentIndex().data().toString();
    }

    std::unique_ptr<PreferencesWidget> w;
    Link link;
    IdleTimeChecker idle;
    quint32 idleMs = 0;
    int dndReports = 0;
    int serviceReports = 0;
};

} // namespace

class TestPreferencesForwarding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void vuqForwardingIsSentOnLeavingThePage();
    void missingNumberKeepsThePage_data();
    void missingNumberKeepsThePage();
    void joqRequestCarriesTheChoices_data();
    void joqRequestCarriesTheChoices();
    void reportsAreMirroredOnPageAndButton();
    void fwdButton();
    void dndPageAndButton();
    void dndAfterExitGoesOffOnceAtTheNextStart();
    void dndAfterInactivity();
    void pageShots();

private:
    std::unique_ptr<Program> start(const QString &pbxType);
    QList<PeerElement> sets() const { return m_pbx->received(kService, kSet); }

    QTemporaryDir m_dir;
    std::unique_ptr<PbxPeer> m_pbx;
    PeerService *m_service = nullptr;
};

void TestPreferencesForwarding::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_preferencesforwarding"));
    StartUp::applyFont(*qApp);
}

void TestPreferencesForwarding::init()
{
    QDir(DBConnection::userFolder(QString::fromLatin1(kCatalogNumber))).removeRecursively();
    QSettings().clear();
    QSettings().setValue(QStringLiteral("User/CatalogNumber"), QString::fromLatin1(kCatalogNumber));
    QDir().mkpath(DBConnection::userFolder(QString::fromLatin1(kCatalogNumber)));
    m_pbx = std::make_unique<PbxPeer>();
    m_service = new PeerService(m_pbx.get());
    QVERIFY(m_pbx->listen(PbxPeer::Transport::Tcp));
}

void TestPreferencesForwarding::cleanup()
{
    m_pbx.reset();
    PBXInfo::setPbxType(QString());
}

std::unique_ptr<Program> TestPreferencesForwarding::start(const QString &pbxType)
{
    m_pbx->setServerInfo(QStringLiteral("3.9"), pbxType, QStringLiteral("9.99"), QStringLiteral("000001"));
    auto program = std::make_unique<Program>(m_pbx->port());
    if (!program->logIn())
        return nullptr;
    // the registration's refresh has been shown whole: its DND is reported as it is read, the
    // forwarding once the whole event is read (a click on the page before that is undone by it)
    Program *p = program.get();
    if (!QTest::qWaitFor([p] { return p->dndReports >= 1 && p->serviceReports >= 1; }, TiedProcess::kEventLimitMs))
        return nullptr;
    return program;
}

void TestPreferencesForwarding::vuqForwardingIsSentOnLeavingThePage()
{
    auto p = start(QStringLiteral("VUQ"));
    QVERIFY(p);
    QWidget *w = p->w.get();
    QCOMPARE(PreferencesWidget::pbxKind(), PreferencesWidget::PbxKind::Vuq);
    p->goTo("Forwarding (FWD)");
    QVERIFY(child<QGroupBox>(w, "groupBox_all")->isVisibleTo(w));
    QVERIFY(!child<QGroupBox>(w, "groupBox_fwd")->isVisibleTo(w));
    QCOMPARE(child<QComboBox>(w, "comboBox_fwdButtonFunction")->count(), 4);
    child<QCheckBox>(w, "checkBox_fwdAll")->click();
    QVERIFY(child<QLineEdit>(w, "lineEdit_fwdAllNumber")->isEnabled());
    child<QLineEdit>(w, "lineEdit_fwdAllNumber")->setText(QStringLiteral("300"));
    child<QCheckBox>(w, "checkBox_fwdNoAnswer")->click();
    child<QLineEdit>(w, "lineEdit_fwdNoAnswerNumber")->setText(QStringLiteral("301"));
    child<QSpinBox>(w, "spinBox_fwdNoAnswerTime")->setValue(25);
    child<QLineEdit>(w, "lineEdit_fwdOnBusyNumber")->setText(QStringLiteral("302"));

    // a rebuilt page list is no visit: nothing is sent (the button's function is read again)
    p->w->setupPageList(false);
    QVERIFY(linkRoundTrip(p->link.link, *m_pbx));
    QCOMPARE(sets().size(), 0);
    p->goTo("Forwarding (FWD)");
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(2);

    p->goTo("Do not disturb (DND)");
    QCOMPARE(p->currentPage()->objectName(), QStringLiteral("pageDND"));
    // the boxes wait for the PBX's word
    QVERIFY(!child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "checkBox_fwdNoAnswer")->isChecked());
    QVERIFY(m_pbx->waitForRequest(kService, kSet));
    const PeerElement set = sets().first();
    QCOMPARE(set.value(QStringLiteral("FwdAll/OnOff")), QStringLiteral("On"));
    QCOMPARE(set.value(QStringLiteral("FwdAll/Number")), QStringLiteral("300"));
    QCOMPARE(set.value(QStringLiteral("FwdOnBusy/OnOff")), QStringLiteral("Off"));
    QCOMPARE(set.value(QStringLiteral("FwdOnBusy/Number")), QStringLiteral("302"));
    QCOMPARE(set.value(QStringLiteral("FwdNoAnswer/OnOff")), QStringLiteral("On"));
    QCOMPARE(set.value(QStringLiteral("FwdNoAnswer/Number")), QStringLiteral("301"));
    QCOMPARE(set.value(QStringLiteral("FwdNoAnswer/RingTime")), QStringLiteral("25"));
    QCOMPARE(m_service->fwdAll().on, true);
    QSqlQuery stored(QSqlDatabase::database(DBConnection::threadConnectionName()));
    QVERIFY(stored.exec(QStringLiteral("SELECT fwd_button FROM user_settings WHERE id = 1")) && stored.next());
    QCOMPARE(stored.value(0).toInt(), 2);

    // the PBX's report checks them again
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    QVERIFY(child<QCheckBox>(w, "checkBox_fwdNoAnswer")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "checkBox_fwdBusy")->isChecked());
    // the DND page is saved when left; forwarding is not sent again
    p->goTo("General");
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 2));
    QVERIFY(sets().last().has(QStringLiteral("Dnd")));
    QVERIFY(linkRoundTrip(p->link.link, *m_pbx));
    QCOMPARE(sets().size(), 2);
}

void TestPreferencesForwarding::missingNumberKeepsThePage_data()
{
    QTest::addColumn<QString>("pbxType");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("VUQ, all calls on without number")
        << "VUQ" << "checkBox_fwdAll" << 0 << "lineEdit_fwdOnBusyNumber" << "400";
    QTest::newRow("VUQ, button switches all calls") << "VUQ" << "" << 1 << "lineEdit_fwdOnBusyNumber" << "400";
    QTest::newRow("VUQ, button switches no answer") << "VUQ" << "" << 3 << "lineEdit_fwdAllNumber" << "400";
    QTest::newRow("VUQ, busy on, number of blanks")
        << "VUQ" << "checkBox_fwdBusy" << 0 << "lineEdit_fwdOnBusyNumber" << "   ";
    QTest::newRow("JOQ, forwarding on") << "JOQ2000" << "checkBox_joq_fwd" << 0 << "" << "";
    QTest::newRow("JOQ, button switches it") << "KVO" << "" << 1 << "" << "";
}

void TestPreferencesForwarding::missingNumberKeepsThePage()
{
    QFETCH(QString, pbxType);
    QFETCH(QString, box);
    QFETCH(int, function);
    QFETCH(QString, number);
    QFETCH(QString, text);
    auto p = start(pbxType);
    QVERIFY(p);
    QWidget *w = p->w.get();
    p->w->show();
    p->goTo("Forwarding (FWD)");
    if (!box.isEmpty())
        w->findChild<QCheckBox *>(box)->click();
    if (!number.isEmpty())
        w->findChild<QLineEdit *>(number)->setText(text);
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(function);

    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script)).then(ModalScript::press(QMessageBox::Ok, &script));
    p->goTo("General");
    // the page is left just after the click: its check asks then
    QTRY_COMPARE(script.titles().size(), 1);
    QCOMPARE(script.titles().first(), QStringLiteral("Check FWD settings"));
    QCOMPARE(script.texts().first(), QStringLiteral("You must provide a forwarding phone number."));
    QCOMPARE(p->currentPage()->objectName(), QStringLiteral("pageFWD"));
    QCOMPARE(p->currentRow(), QStringLiteral("Forwarding (FWD)"));
    // the OK button does not close the window either
    child<QPushButton>(w, "pushButton_7")->click();
    QVERIFY(script.done());
    QVERIFY(w->isVisible());
    QVERIFY(linkRoundTrip(p->link.link, *m_pbx));
    QCOMPARE(sets().size(), 0);
}

void TestPreferencesForwarding::joqRequestCarriesTheChoices_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("callType");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("type");
    QTest::newRow("nothing chosen") << "" << "" << "Immediate" << "All";
    QTest::newRow("unanswered, internal") << "radioButton_unanswered" << "radioButton_internal" << "NoReply"
                                          << "Inside";
    QTest::newRow("busy, incoming direct") << "radioButton_busy" << "radioButton_inDirect" << "Busy" << "OutSide";
    QTest::newRow("DND, group") << "radioButton_dnd" << "radioButton_group" << "DND" << "Group";
    QTest::newRow("implicitly, announced") << "radioButton_implicity" << "radioButton_inAnounced" << "Immediate"
                                           << "Transfered";
}

void TestPreferencesForwarding::joqRequestCarriesTheChoices()
{
    QFETCH(QString, condition);
    QFETCH(QString, callType);
    QFETCH(QString, status);
    QFETCH(QString, type);
    auto p = start(QStringLiteral("JOQ"));
    QVERIFY(p);
    QWidget *w = p->w.get();
    p->goTo("Forwarding (FWD)");
    QVERIFY(!child<QGroupBox>(w, "groupBox_all")->isVisibleTo(w));
    QVERIFY(child<QGroupBox>(w, "groupBox_fwd")->isVisibleTo(w));
    QCOMPARE(child<QComboBox>(w, "comboBox_fwdButtonFunction")->count(), 2);
    child<QCheckBox>(w, "checkBox_joq_fwd")->click();
    QVERIFY(child<QGroupBox>(w, "groupBox_forward")->isEnabled());
    child<QLineEdit>(w, "lineEdit_joq_number")->setText(QStringLiteral("555"));
    child<QSpinBox>(w, "spinBox_joq_rings")->setValue(4);
    for (QRadioButton *radio : w->findChildren<QRadioButton *>()) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    if (!condition.isEmpty())
        w->findChild<QRadioButton *>(condition)->click();
    if (!callType.isEmpty())
        w->findChild<QRadioButton *>(callType)->click();
    p->goTo("General");
    QVERIFY(m_pbx->waitForRequest(kService, kSet));
    const PeerElement set = sets().first();
    QCOMPARE(set.value(QStringLiteral("Fwd/OnOff")), QStringLiteral("On"));
    QCOMPARE(set.value(QStringLiteral("Fwd/FwdStatus")), status);
    QCOMPARE(set.value(QStringLiteral("Fwd/FwdType")), type);
    QCOMPARE(set.value(QStringLiteral("Fwd/RingCount")), QStringLiteral("4"));
    QCOMPARE(set.value(QStringLiteral("Fwd/Number")), QStringLiteral("555"));
    QVERIFY(!set.has(QStringLiteral("FwdAll")));
    // the PBX's report shows the same choices
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_joq_fwd")->isChecked());
    QCOMPARE(p->w->fwdConditionText(), status);
    QCOMPARE(p->w->fwdCallTypeText(), type);
}

void TestPreferencesForwarding::reportsAreMirroredOnPageAndButton()
{
    auto p = start(QStringLiteral("VUQ"));
    QVERIFY(p);
    QWidget *w = p->w.get();
    QSignalSpy tip(p->w.get(), &PreferencesWidget::setFWDbuttonTolltip);
    QSignalSpy lit(p->w.get(), &PreferencesWidget::setFWDbuttonLedEnable);
    child<QCheckBox>(w, "checkBox_fwdBusy")->setChecked(true);
    child<QLineEdit>(w, "lineEdit_fwdOnBusyNumber")->setText(QStringLiteral("kept"));
    // a report of "all calls" alone changes only those controls
    m_pbx->sendDocument(kService, QStringLiteral("<Change_EV><FwdAll><OnOff>On</OnOff><Number>300</Number></FwdAll>"
                                                 "</Change_EV>"));
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    QCOMPARE(child<QLineEdit>(w, "lineEdit_fwdAllNumber")->text(), QStringLiteral("300"));
    QVERIFY(child<QCheckBox>(w, "checkBox_fwdBusy")->isChecked());
    QCOMPARE(child<QLineEdit>(w, "lineEdit_fwdOnBusyNumber")->text(), QStringLiteral("kept"));
    QCOMPARE(tip.last().first().toString(), QStringLiteral("Open FWD settings"));
    QCOMPARE(lit.last().first().toBool(), true);

    // the button follows its function
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(w, "label_fwdButtonHelp")->text(),
             QStringLiteral("<b>You can still open this window by pressing right mouse button on FWD button.</b>"));
    m_service->setVuq({false, QStringLiteral("300"), 0}, {}, {false, QStringLiteral("301"), 20});
    m_service->sendRefresh();
    QTRY_VERIFY(!child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    QCOMPARE(child<QSpinBox>(w, "spinBox_fwdNoAnswerTime")->value(), 20);
    QCOMPARE(tip.last().first().toString(), QStringLiteral("On/Off FWD all to number: 300"));
    QCOMPARE(lit.last().first().toBool(), false);
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(0);
    QCOMPARE(child<QLabel>(w, "label_fwdButtonHelp")->text(), QStringLiteral(" "));
    m_service->sendRefresh();
    QTRY_COMPARE(tip.last().first().toString(), QStringLiteral("Open FWD settings"));
    QCOMPARE(lit.last().first().toBool(), false);

    // a JOQ report with a condition the window does not know shows "implicitly"
    m_pbx->sendDocument(kService, QStringLiteral("<Change_EV><Fwd><OnOff>On</OnOff><FwdStatus>Weekend</FwdStatus>"
                                                 "<FwdType>Group</FwdType><RingCount>3</RingCount><Number>77</Number>"
                                                 "</Fwd></Change_EV>"));
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_joq_fwd")->isChecked());
    QVERIFY(child<QRadioButton>(w, "radioButton_implicity")->isChecked());
    QVERIFY(child<QRadioButton>(w, "radioButton_group")->isChecked());
    QCOMPARE(child<QSpinBox>(w, "spinBox_joq_rings")->value(), 3);
    QCOMPARE(lit.last().first().toBool(), true);
}

void TestPreferencesForwarding::fwdButton()
{
    ModalScript noBox;
    m_pbx->setServerInfo(QStringLiteral("3.9"), QStringLiteral("VUQ"), QStringLiteral("9.99"), QStringLiteral("1"));
    {
        // before the login the button opens the connection page
        Program offline(m_pbx->port());
        offline.w->onFWDbutton(true);
        QVERIFY(offline.w->isVisible());
        QCOMPARE(offline.currentPage()->objectName(), QStringLiteral("pageConnection"));
    }
    auto p = start(QStringLiteral("VUQ"));
    QVERIFY(p);
    QWidget *w = p->w.get();
    p->w->onFWDbutton(false);
    QCOMPARE(p->currentPage()->objectName(), QStringLiteral("pageFWD"));
    p->goTo("General");
    QVERIFY(m_pbx->waitForRequest(kService, kSet));

    // a function whose number is missing opens the page and sends nothing
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(3);
    p->w->onFWDbutton(true);
    QCOMPARE(p->currentPage()->objectName(), QStringLiteral("pageFWD"));
    // there and back: no request came, and the PBX's report of the first one has reached the
    // page before the number is typed over it
    QVERIFY(peerRoundTrip(p->link.link, p->link.reader, *m_pbx, w));
    QCOMPARE(sets().size(), 1);
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(1);
    child<QLineEdit>(w, "lineEdit_fwdAllNumber")->setText(QStringLiteral("300"));
    p->goTo("General");
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 2));

    // with its number the button switches "all calls" the other way, alone, and opens nothing
    p->w->onFWDbutton(true);
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 3));
    QCOMPARE(sets().last().value(QStringLiteral("FwdAll/OnOff")), QStringLiteral("On"));
    QCOMPARE(sets().last().value(QStringLiteral("FwdAll/Number")), QStringLiteral("300"));
    QVERIFY(!sets().last().has(QStringLiteral("FwdOnBusy")));
    QCOMPARE(p->currentPage()->objectName(), QStringLiteral("pageChatterlyConfig"));
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    p->w->onFWDbutton();
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 4));
    QCOMPARE(sets().last().value(QStringLiteral("FwdAll/OnOff")), QStringLiteral("Off"));
    QTRY_VERIFY(!child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    QVERIFY(noBox.titles().isEmpty());
}

void TestPreferencesForwarding::dndPageAndButton()
{
    m_service->setDnd(true);
    auto p = start(QStringLiteral("VUQ"));
    QVERIFY(p);
    QWidget *w = p->w.get();
    QVERIFY(child<QCheckBox>(w, "checkBox_dnd")->isChecked());
    p->goTo("Do not disturb (DND)");
    child<QCheckBox>(w, "checkBox_dnd")->click();
    child<QCheckBox>(w, "checkBox_dndAfterExit")->click();
    child<QComboBox>(w, "comboBox_dndButtonFunction")->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(w, "label_dndButtonHelp")->text(),
             QStringLiteral("<b>You can still open this window by pressing right mouse button on DND button.</b>"));
    p->goTo("General");
    QVERIFY(m_pbx->waitForRequest(kService, kSet));
    QCOMPARE(sets().last().value(QStringLiteral("Dnd/OnOff")), QStringLiteral("Off"));
    QTRY_VERIFY(!m_service->dnd());
    QSqlQuery stored(QSqlDatabase::database(DBConnection::threadConnectionName()));
    QVERIFY(stored.exec(QStringLiteral("SELECT on_inactivity, inactivity_time, after_exit FROM user_dnd WHERE id = 1")) &&
            stored.next());
    QCOMPARE(stored.value(2).toInt(), 1);

    // the button's function 1 switches DND the other way and opens nothing
    p->w->hide();
    p->w->onDNDbutton(true);
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 2));
    QCOMPARE(sets().last().value(QStringLiteral("Dnd/OnOff")), QStringLiteral("On"));
    QVERIFY(!p->w->isVisible());
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_dnd")->isChecked());
    // the right button opens the page
    p->w->onDNDbutton(false);
    QCOMPARE(p->currentPage()->objectName(), QStringLiteral("pageDND"));
}

void TestPreferencesForwarding::dndAfterExitGoesOffOnceAtTheNextStart()
{
    {
        auto p = start(QStringLiteral("VUQ"));
        QVERIFY(p);
        p->goTo("Do not disturb (DND)");
        child<QCheckBox>(p->w.get(), "checkBox_dndAfterExit")->click();
        p->goTo("General");
        QVERIFY(m_pbx->waitForRequest(kService, kSet));
        // the program ends: DND goes on
        p->w->onSendPrefOnCloseEvent();
        QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 2));
        QCOMPARE(sets().last().value(QStringLiteral("Dnd/OnOff")), QStringLiteral("On"));
        QTRY_VERIFY(m_service->dnd());
    }
    m_pbx->clearReceived();
    // the next start: the first refresh shows DND on and switches it off, once
    auto p = start(QStringLiteral("VUQ"));
    QVERIFY(p);
    QVERIFY(m_pbx->waitForRequest(kService, kSet));
    QCOMPARE(sets().size(), 1);
    QCOMPARE(sets().first().value(QStringLiteral("Dnd/OnOff")), QStringLiteral("Off"));
    QTRY_VERIFY(!m_service->dnd());
    m_service->setDnd(true);
    m_service->sendRefresh();
    QTRY_VERIFY(child<QCheckBox>(p->w.get(), "checkBox_dnd")->isChecked());
    QVERIFY(linkRoundTrip(p->link.link, *m_pbx));
    QCOMPARE(sets().size(), 1);
}

void TestPreferencesForwarding::dndAfterInactivity()
{
    {
        // stored: DND after 7 minutes without input
        Program first(m_pbx->port());
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dnd"));
    db.setDatabaseName(DBConnection::databasePath(QString::fromLatin1(kCatalogNumber)));
    QVERIFY(db.open());
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE user_dnd SET on_inactivity = 1, inactivity_time = 7")));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("dnd"));

    m_pbx->setServerInfo(QStringLiteral("3.9"), QStringLiteral("VUQ"), QStringLiteral("9.99"), QStringLiteral("1"));
    Program p(m_pbx->port());
    QSignalSpy delay(p.w.get(), &PreferencesWidget::changeBRBDelayDND);
    QVERIFY(p.logIn());
    QVERIFY(delay.count() >= 1);
    QCOMPARE(delay.last().first().toInt(), 420);
    QVERIFY(child<QCheckBox>(p.w.get(), "checkBox_dndAfterTime")->isChecked());
    QVERIFY(m_pbx->waitForRequest(kService, QStringLiteral("Register_REQ")));
    m_pbx->clearReceived();

    // the inactivity checker's word switches DND on and, at the next input, off
    p.idleMs = 421000;
    QVERIFY(m_pbx->waitForRequest(kService, kSet));
    QCOMPARE(sets().last().value(QStringLiteral("Dnd/OnOff")), QStringLiteral("On"));
    p.idleMs = 0;
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 2));
    QCOMPARE(sets().last().value(QStringLiteral("Dnd/OnOff")), QStringLiteral("Off"));

    // DND switched on by hand keeps the checker's delay as it is (once the PBX's report of the
    // automatic "Off" has reached the page, so that the click switches it on)
    QTRY_VERIFY(!child<QCheckBox>(p.w.get(), "checkBox_dnd")->isChecked());
    p.goTo("Do not disturb (DND)");
    child<QCheckBox>(p.w.get(), "checkBox_dnd")->click();
    delay.clear();
    p.goTo("General");
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 3));
    QCOMPARE(delay.count(), 0);
    // without the automation the checker's word changes nothing
    child<QCheckBox>(p.w.get(), "checkBox_dndAfterTime")->click();
    p.w->onDNDidleTime(true);
    QVERIFY(linkRoundTrip(p.link.link, *m_pbx));
    QCOMPARE(sets().size(), 3);
}

void TestPreferencesForwarding::pageShots()
{
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        for (const QString &type : {QStringLiteral("VUQ"), QStringLiteral("JOQ")}) {
            auto p = start(type);
            QVERIFY(p);
            QWidget *w = p->w.get();
            w->show();
            QVERIFY(NtTry::exposed(w));
            p->goTo("Forwarding (FWD)");
            child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(1);
            if (type == QLatin1String("VUQ")) {
                child<QCheckBox>(w, "checkBox_fwdAll")->setChecked(true);
                child<QLineEdit>(w, "lineEdit_fwdAllNumber")->setText(QStringLiteral("300"));
            } else {
                child<QCheckBox>(w, "checkBox_joq_fwd")->setChecked(true);
                child<QLineEdit>(w, "lineEdit_joq_number")->setText(QStringLiteral("555"));
            }
            // the page's layout has run; the picture waits for the X server's drawing itself
            QVERIFY(passPostedEvents());
            const QString name = QStringLiteral("preferences-forwarding-") + type.toLower();
            WindowShots::save(w, name, dark);
            QStringList clipped = WindowShots::clippedTexts(p->currentPage());
            QVERIFY2(clipped.isEmpty(), qPrintable(name + QStringLiteral(": ") + clipped.join(QStringLiteral("; "))));
            if (type == QLatin1String("VUQ")) {
                p->goTo("Do not disturb (DND)");
                child<QCheckBox>(w, "checkBox_dndAfterTime")->setChecked(true);
                child<QComboBox>(w, "comboBox_dndButtonFunction")->setCurrentIndex(1);
                QVERIFY(passPostedEvents());
                WindowShots::save(w, QStringLiteral("preferences-dnd"), dark);
                clipped = WindowShots::clippedTexts(p->currentPage());
                QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("dnd: ") + clipped.join(QStringLiteral("; "))));
            }
        }
    }
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

QTEST_MAIN(TestPreferencesForwarding)
#include "tst_preferencesforwarding.moc"
