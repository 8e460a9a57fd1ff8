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
#include <QMap>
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

// The peer files what it receives by module and element name; sets() picks the settings requests
// out with these two.
const QString kService = QStringLiteral("Service");
const QString kSet = QStringLiteral("Set_REQ");

// Keeps the short test intervals except the three named here, which are raised to 60000. An
// interval added to PBXConnect later stays short in these tests unless it is set here too.
PBXConnect::Intervals quietIntervals()
{
    PBXConnect::Intervals intervals = shortIntervals();
    intervals.wdOk = 60000;
    intervals.reconnect = 60000;
    intervals.login = 60000;
    return intervals;
}

// Looks through the whole widget tree by object name and type, so it also finds controls on pages
// that are not current. The result is null when either does not match, and many callers use it at
// once, so the names here must follow the window's form.
template <typename T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// One run of the program: the preferences window and the link, wired by the controller's own
// wiring of these pages, connected to the peer and past the phone book's last row (which registers
// for the "Service" module's reports).
struct Program
{
    // The members are built in the order of their declaration, so the window, the link and the
    // idle checker all exist before this body wires them. The wiring is finished here, before
    // logIn(), so that the first login and report signals already find their receivers.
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
        // The window is the context object of both counting slots, so they run in its thread. The
        // counters can therefore be plain integers that a test reads between turns of the event
        // loop.
        QObject::connect(link.reader, &PBXReader::serviceChanged, p, [this] { ++serviceReports; }, Qt::QueuedConnection);
        // The checker asks this function for the idle time, so a test plays inactivity by setting
        // idleMs. The slots above and this one capture this, so a Program has to stay at the
        // address where it was built; the tests keep it as a local or behind a unique_ptr.
        idle.setIdleSource([this] { return idleMs; });
    }

    // Returns false when the window does not show the login within the event limit. It does not
    // wait for the PBX's first report that follows the registration: start() does that, and a test
    // that calls logIn() itself has to wait on its own.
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
    // The highlighted row is read apart from the shown page, because a refused change of page has
    // to put both back.
    QString currentRow() const
    {
        return child<QListView>(w.get(), "listView")->currentIndex().data().toString();
    }

    // Members are destroyed in reverse order: the idle checker, then the link, and the window
    // last. The wiring holds raw pointers to all three, so keep the window declared ahead of the
    // link.
    std::unique_ptr<PreferencesWidget> w;
    Link link;
    IdleTimeChecker idle;
    quint32 idleMs = 0;
    int dndReports = 0;
    int serviceReports = 0;
};

} // namespace

// init() and cleanup() run around each test function and each data row, so every row gets its own
// peer, settings and user folder. The Program objects are locals of the test functions and are
// gone before cleanup() drops the peer they were connected to.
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
    void pbxReportsDuringTheUsersChanges_data();
    void pbxReportsDuringTheUsersChanges();
    void fwdButton();
    void dndPageAndButton();
    void dndAfterExitGoesOffOnceAtTheNextStart();
    void dndAfterInactivity();
    void pageShots();

private:
    std::unique_ptr<Program> start(const QString &pbxType);
    // The settings requests the peer has kept since it was made or since clearReceived(). The
    // tests count them as running totals: a fourth argument of 3 to waitForRequest() means the
    // third request in all, not three more.
    QList<PeerElement> sets() const { return m_pbx->received(kService, kSet); }

    QTemporaryDir m_dir;
    std::unique_ptr<PbxPeer> m_pbx;
    // Belongs to the current m_pbx and is replaced together with it in init(), so it must not be
    // used after cleanup() has reset the peer.
    PeerService *m_service = nullptr;
};

void TestPreferencesForwarding::initTestCase()
{
    // The folders have to be in place before init() runs for the first time, since init() clears
    // QSettings and deletes the user's folder at whatever location is then current.
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_preferencesforwarding"));
    StartUp::applyFont(*qApp);
}

void TestPreferencesForwarding::init()
{
    // Choices such as the button functions and "DND after exit" are kept in the user's database,
    // so without this a test would start with what the one before it had saved. Clearing QSettings
    // drops the catalogue number as well, which is why it is written again straight afterwards.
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
    // The PBX type is static in PBXInfo and outlives the Program that logged in, so it is emptied
    // here to keep the next test from starting with the kind of the last one.
    PBXInfo::setPbxType(QString());
}

// Gives a logged-in Program whose pages already show the peer's state, or null when the login or
// the first reports do not come in time; callers check for null first. The type is set on the peer
// before the login because the window arranges its forwarding page by it. State the first refresh
// should carry has to be set on m_service before this call.
std::unique_ptr<Program> TestPreferencesForwarding::start(const QString &pbxType)
{
    m_pbx->setServerInfo(QStringLiteral("3.9"), pbxType, QStringLiteral("9.99"), QStringLiteral("000001"));
    auto program = std::make_unique<Program>(m_pbx->port());
    if (!program->logIn())
        return nullptr;
    // the registration's refresh has been shown whole: its DND is reported as it is read, the
    // forwarding once the whole event is read (a click on the page before that is undone by it)
    Program *p = program.get();
    // Both counters start at 0 in a new Program, so one report of each sort is enough here, even
    // when a test starts a second Program against the same peer.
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
    // The window itself is not shown in this test, so isVisible() would be false for every
    // control. isVisibleTo(w) tells whether the group would be seen if the window were.
    QVERIFY(child<QGroupBox>(w, "groupBox_all")->isVisibleTo(w));
    QVERIFY(!child<QGroupBox>(w, "groupBox_fwd")->isVisibleTo(w));
    // A VUQ offers four button functions and a JOQ two. Function 0 opens the settings page; on a
    // VUQ, 1 switches all calls and 3 switches no answer.
    QCOMPARE(child<QComboBox>(w, "comboBox_fwdButtonFunction")->count(), 4);
    child<QCheckBox>(w, "checkBox_fwdAll")->click();
    QVERIFY(child<QLineEdit>(w, "lineEdit_fwdAllNumber")->isEnabled());
    child<QLineEdit>(w, "lineEdit_fwdAllNumber")->setText(QStringLiteral("300"));
    child<QCheckBox>(w, "checkBox_fwdNoAnswer")->click();
    child<QLineEdit>(w, "lineEdit_fwdNoAnswerNumber")->setText(QStringLiteral("301"));
    child<QSpinBox>(w, "spinBox_fwdNoAnswerTime")->setValue(25);
    // The busy box stays unticked while its number is filled in: the request below must carry
    // FwdOnBusy as Off and still bring 302 along.
    child<QLineEdit>(w, "lineEdit_fwdOnBusyNumber")->setText(QStringLiteral("302"));

    // a rebuilt page list is no visit: nothing is sent (the button's function is read again)
    p->w->setupPageList(false);
    // Nothing arriving can't be waited for directly. The round trip passes through the same link,
    // so a request sent before it would have reached the peer by the time it returns, and the
    // count of 0 can be trusted from then on.
    QVERIFY(linkRoundTrip(p->link.link, *m_pbx));
    QCOMPARE(sets().size(), 0);
    p->goTo("Forwarding (FWD)");
    // Chosen only after the page list was rebuilt, since the rebuild reads the stored function
    // again and would undo an earlier choice. The 2 is looked for in user_settings further down.
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(2);

    p->goTo("Do not disturb (DND)");
    QCOMPARE(p->currentPage()->objectName(), QStringLiteral("pageDND"));
    // the boxes wait for the PBX's word
    QVERIFY(!child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    // Both boxes are read before the test waits for the peer, because the PBX's report may tick
    // them again as soon as events run.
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
    // Uses this thread's existing connection, the one opened for the window's database, so the row
    // is read where the window wrote it.
    QSqlQuery stored(QSqlDatabase::database(DBConnection::threadConnectionName()));
    QVERIFY(stored.exec(QStringLiteral("SELECT fwd_button FROM user_settings WHERE id = 1")) && stored.next());
    QCOMPARE(stored.value(0).toInt(), 2);

    // the PBX's report checks them again
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    QVERIFY(child<QCheckBox>(w, "checkBox_fwdNoAnswer")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "checkBox_fwdBusy")->isChecked());
    // the DND page is saved when left; forwarding is not sent again
    p->goTo("General");
    // The 2 is a total: the forwarding request and then the one with the DND page. The round trip
    // after it makes sure that no third request follows.
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 2));
    QVERIFY(sets().last().has(QStringLiteral("Dnd")));
    QVERIFY(linkRoundTrip(p->link.link, *m_pbx));
    QCOMPARE(sets().size(), 2);
}

void TestPreferencesForwarding::missingNumberKeepsThePage_data()
{
    // Each row names the box to click, the button function, and a number field to fill; an empty
    // name skips that step. The 400 goes to a different kind than the one whose number is missing,
    // so a number typed for busy does not satisfy all calls. The row of three blanks shows that
    // blanks do not count as a number.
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
    // The window is shown because the test ends by checking that the OK button has left it open; a
    // window that was never shown would fail that check.
    p->w->show();
    p->goTo("Forwarding (FWD)");
    if (!box.isEmpty())
        w->findChild<QCheckBox *>(box)->click();
    if (!number.isEmpty())
        w->findChild<QLineEdit *>(number)->setText(text);
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(function);

    ModalScript script;
    // The message box is modal and holds up the code that opened it, so the answers have to be
    // lined up beforehand: one for the change of page and one for the OK button. The script is
    // done only when both have been used.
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
    // click() returns only after the box it opened has been answered, so the script can be checked
    // at once here, unlike after the click on the page list above.
    QVERIFY(script.done());
    QVERIFY(w->isVisible());
    QVERIFY(linkRoundTrip(p->link.link, *m_pbx));
    QCOMPARE(sets().size(), 0);
}

void TestPreferencesForwarding::joqRequestCarriesTheChoices_data()
{
    // The first two columns name the radio buttons to click, the last two the words expected as
    // FwdStatus and FwdType. With nothing chosen the request still has to name both, as Immediate
    // and All; Immediate is also what the "implicitly" button gives.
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

// Fills in the JOQ form, leaves the page and checks the request, then waits for the PBX's report
// to bring the same choices back to the page.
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
    // An auto-exclusive radio button that is checked can't be unchecked by setChecked(false), so
    // the exclusivity is lifted for the moment and then restored. Without this a button checked
    // beforehand would stay chosen, and the row "nothing chosen" would not test what it says.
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
    // The two PBX kinds use separate elements: a JOQ request carries one Fwd group and must not
    // contain the VUQ's FwdAll.
    QVERIFY(!set.has(QStringLiteral("FwdAll")));
    // the PBX's report shows the same choices
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_joq_fwd")->isChecked());
    // These are read only after the box is seen ticked again, which shows that the PBX's report
    // has reached the form. The texts are compared in the PBX's own words, so "nothing chosen"
    // comes back as Immediate and All.
    QCOMPARE(p->w->fwdConditionText(), status);
    QCOMPARE(p->w->fwdCallTypeText(), type);
}

void TestPreferencesForwarding::reportsAreMirroredOnPageAndButton()
{
    auto p = start(QStringLiteral("VUQ"));
    QVERIFY(p);
    QWidget *w = p->w.get();
    // The spies are made after start(), so they hold only what the steps below cause. last() needs
    // at least one signal, which is why each reading of it comes after a wait for the report to
    // show.
    QSignalSpy tip(p->w.get(), &PreferencesWidget::setFWDbuttonTolltip);
    QSignalSpy lit(p->w.get(), &PreferencesWidget::setFWDbuttonLedEnable);
    // Busy is set on the page without being sent. The next report names only FwdAll, so a window
    // that reset every group on a partial report would lose the tick and the word "kept".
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
    // All calls goes off but keeps the number 300, because the tooltip of function 1 has to name
    // that number even while forwarding is off. Busy is left at its defaults, and no answer gets
    // 20 as its ring time.
    m_service->setVuq({false, QStringLiteral("300"), 0}, {}, {false, QStringLiteral("301"), 20});
    m_service->sendRefresh();
    QTRY_VERIFY(!child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    QCOMPARE(child<QSpinBox>(w, "spinBox_fwdNoAnswerTime")->value(), 20);
    QCOMPARE(tip.last().first().toString(), QStringLiteral("On/Off FWD all to number: 300"));
    QCOMPARE(lit.last().first().toBool(), false);
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(0);
    QCOMPARE(child<QLabel>(w, "label_fwdButtonHelp")->text(), QStringLiteral(" "));
    // With function 0 chosen again, the refresh makes the window report its button state anew; the
    // tooltip then has to lose the number although the PBX's state has not changed.
    m_service->sendRefresh();
    QTRY_COMPARE(tip.last().first().toString(), QStringLiteral("Open FWD settings"));
    QCOMPARE(lit.last().first().toBool(), false);

    // a JOQ report with a condition the window does not know shows "implicitly"
    m_pbx->sendDocument(kService, QStringLiteral("<Change_EV><Fwd><OnOff>On</OnOff><FwdStatus>Weekend</FwdStatus>"
                                                 "<FwdType>Group</FwdType><RingCount>3</RingCount><Number>77</Number>"
                                                 "</Fwd></Change_EV>"));
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_joq_fwd")->isChecked());
    // The program is logged in to a VUQ here, yet a report with a Fwd group still fills the JOQ
    // controls and lights the FWD button. The unknown status Weekend falls back to the
    // "implicitly" button, while the known type Group is taken as it is.
    QVERIFY(child<QRadioButton>(w, "radioButton_implicity")->isChecked());
    QVERIFY(child<QRadioButton>(w, "radioButton_group")->isChecked());
    QCOMPARE(child<QSpinBox>(w, "spinBox_joq_rings")->value(), 3);
    QCOMPARE(lit.last().first().toBool(), true);
}

namespace {

// what a page shows of one forwarding kind (or of DND): on, number, and the ring time or the
// condition
struct Shown
{
    // A kind that has no number or no extra leaves the string empty in all three functions that
    // build a Shown. Qt treats a null and an empty QString as equal, so a default string matches
    // the text of an empty field.
    bool on = false;
    QString number;
    QString extra;
    bool operator==(const Shown &o) const { return on == o.on && number == o.number && extra == o.extra; }
};

QString describe(const Shown &s)
{
    // The three texts are filled in by one arg() call, in a single pass, so a percent sign inside
    // a number is not taken for a placeholder. No answer switched off with 301 and 20 reads "off
    // 301 20".
    return QStringLiteral("%1 %2 %3").arg(s.on ? "on" : "off", s.number, s.extra);
}

// Reads the controls of one kind, whichever page is current. The kinds are dnd, all, busy and
// noAnswer; anything else is taken as joq, so a misspelt kind would silently read the JOQ
// controls.
Shown shownOnPage(PreferencesWidget *w, const QString &kind)
{
    if (kind == "dnd")
        return {child<QCheckBox>(w, "checkBox_dnd")->isChecked(), {}, {}};
    if (kind == "all")
        return {child<QCheckBox>(w, "checkBox_fwdAll")->isChecked(), child<QLineEdit>(w, "lineEdit_fwdAllNumber")->text(), {}};
    if (kind == "busy")
        return {child<QCheckBox>(w, "checkBox_fwdBusy")->isChecked(),
                child<QLineEdit>(w, "lineEdit_fwdOnBusyNumber")->text(), {}};
    if (kind == "noAnswer")
        return {child<QCheckBox>(w, "checkBox_fwdNoAnswer")->isChecked(),
                child<QLineEdit>(w, "lineEdit_fwdNoAnswerNumber")->text(),
                QString::number(child<QSpinBox>(w, "spinBox_fwdNoAnswerTime")->value())};
    // The extra of a JOQ is its condition. The call type is not part of a Shown, so the step tests
    // do not compare it.
    return {child<QCheckBox>(w, "checkBox_joq_fwd")->isChecked(), child<QLineEdit>(w, "lineEdit_joq_number")->text(),
            w->fwdConditionText()};
}

// The peer's state at this moment, in the same form as shownOnPage() gives. It changes as soon as
// a test sets something on the service or the peer takes a request, so a value needed later has to
// be fetched before that.
Shown pbxState(const PeerService &service, const QString &kind)
{
    if (kind == "dnd")
        return {service.dnd(), {}, {}};
    if (kind == "joq")
        return {service.joq().on, service.joq().number, service.joq().status};
    const PeerService::OnOffNumber fwd =
        kind == "all" ? service.fwdAll() : kind == "busy" ? service.fwdBusy() : service.fwdNoAnswer();
    // Only no answer fills the extra with its ring time; for all calls and busy the page has no
    // control for one, and shownOnPage() leaves it empty as well.
    return {fwd.on, fwd.number, kind == "noAnswer" ? QString::number(fwd.ringTime) : QString()};
}

// Reads one kind back from a request in the same form as the other two functions, so that what was
// sent can be compared directly with what the page held. DND has only its OnOff, while the
// forwarding kinds sit in a group of their own.
Shown sentInRequest(const PeerElement &set, const QString &kind)
{
    if (kind == "dnd")
        return {set.value(QStringLiteral("Dnd/OnOff")) == "On", {}, {}};
    const QString group = kind == "all"        ? QStringLiteral("FwdAll")
                          : kind == "busy"     ? QStringLiteral("FwdOnBusy")
                          : kind == "noAnswer" ? QStringLiteral("FwdNoAnswer")
                                               : QStringLiteral("Fwd");
    const QString extra = kind == "noAnswer" ? set.value(group + "/RingTime")
                          : kind == "joq"    ? set.value(group + "/FwdStatus")
                                             : QString();
    return {set.value(group + "/OnOff") == "On", set.value(group + "/Number"), extra};
}

} // namespace

// The user changes the forwarding or DND page while the PBX reports changes made elsewhere (the
// desk phone, another program) or sends its whole state again. After every step: what the user
// changed and has not sent stays on the page, every other kind shows the PBX's state, and so does
// the FWD button; leaving the page sends the user's values and then shows what the PBX reports.
void TestPreferencesForwarding::pbxReportsDuringTheUsersChanges_data()
{
    // A step is a verb with its words, split at single spaces: "page FWD", "click box kind", "type
    // field kind text", "elsewhere kind on number", "refresh" and "leave". The kind in a click or
    // type step tells the test which value now belongs to the user. A word can't contain a space
    // itself.
    QTest::addColumn<QString>("pbxType");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("all calls typed, busy changed elsewhere")
        << "VUQ"
        << QStringList{"page FWD", "click checkBox_fwdAll all", "type lineEdit_fwdAllNumber all 400",
                       "elsewhere busy on 500", "leave"};
    QTest::newRow("all calls retyped, the whole state again")
        << "VUQ"
        << QStringList{"elsewhere all on 300", "page FWD", "type lineEdit_fwdAllNumber all 301", "refresh", "leave"};
    QTest::newRow("all calls retyped, switched off elsewhere")
        << "VUQ"
        << QStringList{"elsewhere all on 300", "page FWD", "type lineEdit_fwdAllNumber all 301",
                       "elsewhere all off 300", "leave"};
    QTest::newRow("no answer switched off, its number changed elsewhere")
        << "VUQ"
        << QStringList{"elsewhere noAnswer on 600", "page FWD", "click checkBox_fwdNoAnswer noAnswer",
                       "elsewhere noAnswer on 601", "refresh", "leave"};
    // Here the user's busy 502 has to outlast a report of 503. Leaving sends 502, which replaces
    // 503 at the PBX; afterwards nothing of the user's is pending, so the report of busy off with
    // 502 has to show on the page.
    QTest::newRow("reports before, between and after two changes")
        << "VUQ"
        << QStringList{"page FWD",
                       "refresh",
                       "click checkBox_fwdBusy busy",
                       "elsewhere all on 300",
                       "type lineEdit_fwdOnBusyNumber busy 502",
                       "elsewhere busy on 503",
                       "leave",
                       "elsewhere busy off 502",
                       "page FWD",
                       "refresh"};
    // Leaving sends the page even when the user touched nothing, so the request has to contain the
    // 300 that came from the report, not an empty form.
    QTest::newRow("nothing changed, changed elsewhere")
        << "VUQ" << QStringList{"page FWD", "elsewhere all on 300", "leave", "elsewhere noAnswer on 600"};
    QTest::newRow("JOQ number and condition, changed elsewhere")
        << "JOQ"
        << QStringList{"page FWD", "click checkBox_joq_fwd joq", "type lineEdit_joq_number joq 555",
                       "click radioButton_busy joq", "elsewhere joq on 777", "leave"};
    QTest::newRow("DND ticked, the whole state again")
        << "VUQ" << QStringList{"page DND", "click checkBox_dnd dnd", "refresh", "leave"};
    QTest::newRow("DND ticked, switched on and off elsewhere")
        << "VUQ" << QStringList{"page DND", "click checkBox_dnd dnd", "elsewhere dnd on", "elsewhere dnd off", "leave"};
}

// Plays the steps against a small model: "changed" holds what the user has entered and not yet
// sent, and m_service holds the PBX's side. After each step the page has to equal the first where
// there is an entry and the second everywhere else.
void TestPreferencesForwarding::pbxReportsDuringTheUsersChanges()
{
    QFETCH(QString, pbxType);
    QFETCH(QStringList, steps);
    // a ring time the page can show (it starts at one ring)
    m_service->setVuq({}, {}, {false, QString(), 20});
    auto p = start(pbxType);
    QVERIFY(p);
    PreferencesWidget *w = p->w.get();
    QSignalSpy lit(w, &PreferencesWidget::setFWDbuttonLedEnable);
    // Only the kinds that the forwarding page shows for this PBX are compared; the DND box is
    // there for both.
    const QStringList kinds = pbxType == "JOQ" ? QStringList{"joq", "dnd"} : QStringList{"all", "busy", "noAnswer", "dnd"};
    // what the user changed and has not sent, by kind
    QMap<QString, Shown> changed;
    QString page;
    // The spy is made after start() has taken the first reports, so it is still empty. The
    // button's light is therefore checked only from the first report that a step has caused.
    int reportsSeen = 0;

    const auto check = [&](const QString &step) {
        // For example, after "type lineEdit_fwdAllNumber all 301" and a refresh that says 300, all
        // calls is expected as on with 301, because "changed" has an entry for it, while busy is
        // expected as the peer has it.
        for (const QString &kind : kinds) {
            const Shown expected = changed.contains(kind) ? changed.value(kind) : pbxState(*m_service, kind);
            const Shown shown = shownOnPage(w, kind);
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("after \"%1\", %2 shows %3 instead of %4")
                                                       .arg(step, kind, describe(shown), describe(expected))));
        }
        if (reportsSeen > 0) {
            // The light follows what the PBX has in force, not what the user has typed and not
            // sent, so the pending changes are left out here. DND is no forwarding and does not
            // count.
            bool anyOn = false;
            for (const QString &kind : kinds)
                anyOn = anyOn || (kind != "dnd" && pbxState(*m_service, kind).on);
            QVERIFY2(!lit.isEmpty() && lit.last().first().toBool() == anyOn, qPrintable("FWD button after " + step));
        }
    };
    // a report the peer sent has been taken by the window
    const auto waitForReports = [&](int service, int dnd) {
        // Both arguments are totals since the Program was made, not further reports. A 0 is met
        // already and so means that this sort of report is not waited for.
        return QTest::qWaitFor([&] { return p->serviceReports >= service && p->dndReports >= dnd; },
                               TiedProcess::kEventLimitMs);
    };

    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        const QString verb = words.first();
        if (verb == "page") {
            page = words.at(1);
            p->goTo(page == "FWD" ? "Forwarding (FWD)" : "Do not disturb (DND)");
        } else if (verb == "click") {
            auto *button = w->findChild<QAbstractButton *>(words.at(1));
            QVERIFY(button && button->isEnabled());
            button->click();
            // The whole kind is recorded as the page now shows it, not just the box that was
            // clicked. After the click on all calls that is on with an empty number; typing 400
            // then replaces the entry with on and 400.
            changed[words.at(2)] = shownOnPage(w, words.at(2));
        } else if (verb == "type") {
            auto *field = w->findChild<QLineEdit *>(words.at(1));
            QVERIFY(field && field->isEnabled());
            // Selecting first makes the typed text replace the old number, so 300 becomes 301 and
            // not 300301. Key presses are used because the field then emits textEdited, as it does
            // for a user, which setText() does not.
            field->selectAll();
            QTest::keyClicks(field, words.at(3));
            QCOMPARE(field->text(), words.at(3));
            changed[words.at(2)] = shownOnPage(w, words.at(2));
        } else if (verb == "elsewhere" || verb == "refresh") {
            if (verb == "elsewhere") {
                const QString kind = words.at(1);
                const bool on = words.at(2) == "on";
                const QString number = words.value(3);
                if (kind == "dnd") {
                    m_service->setDnd(on);
                } else if (kind == "joq") {
                    // Starts from a copy of the current state so that the condition, call type and
                    // ring count stay as they are; only the switch and the number change.
                    PeerService::JoqForwarding joq = m_service->joq();
                    joq.on = on;
                    joq.number = number;
                    m_service->setJoq(joq);
                } else {
                    // setVuq() takes all three forwardings at once. The copies hold the present
                    // state and the reference picks the one to change, so the other two go back
                    // unchanged.
                    PeerService::OnOffNumber all = m_service->fwdAll(), busy = m_service->fwdBusy(),
                                             noAnswer = m_service->fwdNoAnswer();
                    PeerService::OnOffNumber &fwd = kind == "all" ? all : kind == "busy" ? busy : noAnswer;
                    fwd.on = on;
                    fwd.number = number;
                    m_service->setVuq(all, busy, noAnswer);
                }
            }
            // The totals are worked out before the refresh is sent, so the wait can end only with
            // reports that come after this point. A plain "refresh" step joins here without having
            // changed anything at the peer.
            const int service = p->serviceReports + 1, dnd = p->dndReports + 1;
            m_service->sendRefresh();
            QVERIFY(waitForReports(service, dnd));
            ++reportsSeen;
        } else if (verb == "leave") {
            // The number of requests so far; the wait below asks for one more, and the last
            // request is then the one this step has caused.
            const int sent = sets().size();
            const int service = p->serviceReports + 1, dnd = p->dndReports + 1;
            // what the page holds is what goes
            QMap<QString, Shown> expected;
            // This has to be worked out before the page is left: once the peer takes the request
            // its state already holds the new values, and the comparison would prove nothing.
            for (const QString &kind : kinds)
                expected[kind] = changed.contains(kind) ? changed.value(kind) : pbxState(*m_service, kind);
            p->goTo("General");
            QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, sent + 1));
            const PeerElement set = sets().last();
            for (const QString &kind : kinds) {
                // A request covers one page. With the forwarding page, "dnd" gives true against
                // false and is skipped, while "all" gives false against false and is checked; with
                // the DND page it is the other way round.
                if ((kind == "dnd") != (page == "DND"))
                    continue;
                const Shown inRequest = sentInRequest(set, kind);
                QVERIFY2(inRequest == expected.value(kind),
                         qPrintable(QStringLiteral("%1 sent as %2 instead of %3")
                                        .arg(kind, describe(inRequest), describe(expected.value(kind)))));
                // The value is sent and no longer pending, so from here on check() expects the
                // PBX's state for this kind.
                changed.remove(kind);
            }
            // the PBX's word on what was sent
            QVERIFY(waitForReports(page == "DND" ? 0 : service, page == "DND" ? dnd : 0));
            // Only the report that answers the page just left was waited for, the DND report for
            // the DND page and the forwarding report for the other, since a change of one need not
            // bring a report of the other.
            ++reportsSeen;
        }
        check(step);
        // A failed QVERIFY2 inside the lambda returns from the lambda only, so the loop has to be
        // ended here; otherwise the later steps would add failures that follow from the first.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPreferencesForwarding::fwdButton()
{
    // No answers are scripted: the object is there to record any message box that opens during the
    // test, and the last line checks that there was none.
    ModalScript noBox;
    m_pbx->setServerInfo(QStringLiteral("3.9"), QStringLiteral("VUQ"), QStringLiteral("9.99"), QStringLiteral("1"));
    {
        // before the login the button opens the connection page
        Program offline(m_pbx->port());
        // The offline Program lives in a block of its own, so its window and link are gone before
        // start() builds the logged-in one on the same user data.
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
    // Opening the page with the button and leaving it again counts as a visit, so this first
    // request is sent although nothing was changed.
    QVERIFY(m_pbx->waitForRequest(kService, kSet));

    // a function whose number is missing opens the page and sends nothing
    child<QComboBox>(w, "comboBox_fwdButtonFunction")->setCurrentIndex(3);
    // Function 3 switches no answer, which has no number at this point. The left button can't
    // switch it and has to fall back to opening the page.
    p->w->onFWDbutton(true);
    QCOMPARE(p->currentPage()->objectName(), QStringLiteral("pageFWD"));
    // there and back: no request came, and the PBX's report of the first one has reached the
    // page before the number is typed over it
    QVERIFY(peerRoundTrip(p->link.link, p->link.reader, *m_pbx, w));
    QCOMPARE(sets().size(), 1);
    // The function goes back to 1 and gets its number before the page is left. With function 3
    // still chosen and no number, leaving would bring up the message box and keep the page.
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
    // The button reverses the present state, so the test waits until the page shows On before it
    // presses again; the second press then has to send Off.
    QTRY_VERIFY(child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    p->w->onFWDbutton();
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 4));
    QCOMPARE(sets().last().value(QStringLiteral("FwdAll/OnOff")), QStringLiteral("Off"));
    QTRY_VERIFY(!child<QCheckBox>(w, "checkBox_fwdAll")->isChecked());
    QVERIFY(noBox.titles().isEmpty());
}

void TestPreferencesForwarding::dndPageAndButton()
{
    // Set before start(), so that the first refresh already shows DND on and the click below
    // switches it off.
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
    // Column 2 is after_exit, the box ticked above; the checks do not look at the two inactivity
    // columns.
    QCOMPARE(stored.value(2).toInt(), 1);

    // the button's function 1 switches DND the other way and opens nothing
    p->w->hide();
    // The window was hidden first, so that if it were visible afterwards, the button would have
    // opened it.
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
        // The block ends the first run of the program. The ticked box stays in the user's database
        // and DND stays on at the peer, and the second start finds both.
        auto p = start(QStringLiteral("VUQ"));
        QVERIFY(p);
        p->goTo("Do not disturb (DND)");
        child<QCheckBox>(p->w.get(), "checkBox_dndAfterExit")->click();
        p->goTo("General");
        QVERIFY(m_pbx->waitForRequest(kService, kSet));
        // the program ends: DND goes on
        p->w->onSendPrefOnCloseEvent();
        // Request 1 came from leaving the DND page, request 2 from the closing program. The wait
        // for the service's own state then makes sure the peer has taken it before the link goes
        // down.
        QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 2));
        QCOMPARE(sets().last().value(QStringLiteral("Dnd/OnOff")), QStringLiteral("On"));
        QTRY_VERIFY(m_service->dnd());
    }
    m_pbx->clearReceived();
    // the next start: the first refresh shows DND on and switches it off, once
    auto p = start(QStringLiteral("VUQ"));
    QVERIFY(p);
    QVERIFY(m_pbx->waitForRequest(kService, kSet));
    // The count starts at 0 again after clearReceived(), so this one request belongs to the second
    // start. DND switched on later, as below, must stay on: the next refresh shows it and the
    // count remains 1.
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
    // The tables exist only once a window has been made for this user, hence the short-lived
    // Program above. A named connection of its own is used so that the program's connection is
    // left alone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dnd"));
    db.setDatabaseName(DBConnection::databasePath(QString::fromLatin1(kCatalogNumber)));
    QVERIFY(db.open());
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE user_dnd SET on_inactivity = 1, inactivity_time = 7")));
    db.close();
    // The handle is emptied before the connection is removed, because Qt warns that a connection
    // is still in use while a QSqlDatabase copy refers to it. The query above was a temporary and
    // is already gone.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("dnd"));

    m_pbx->setServerInfo(QStringLiteral("3.9"), QStringLiteral("VUQ"), QStringLiteral("9.99"), QStringLiteral("1"));
    // Built directly and not with start(), so that the spy is in place before the login and
    // catches the delay announced during it.
    Program p(m_pbx->port());
    QSignalSpy delay(p.w.get(), &PreferencesWidget::changeBRBDelayDND);
    QVERIFY(p.logIn());
    QVERIFY(delay.count() >= 1);
    // The stored 7 minutes are passed on in seconds: 7 times 60 is 420.
    QCOMPARE(delay.last().first().toInt(), 420);
    QVERIFY(child<QCheckBox>(p.w.get(), "checkBox_dndAfterTime")->isChecked());
    QVERIFY(m_pbx->waitForRequest(kService, QStringLiteral("Register_REQ")));
    // Done once the registration has arrived, so the totals 1, 2 and 3 below count only the
    // automatic On, the automatic Off and the change by hand.
    m_pbx->clearReceived();

    // the inactivity checker's word switches DND on and, at the next input, off
    p.idleMs = 421000;
    // 421000 milliseconds is one second past the delay of 420 seconds, so the checker reports
    // inactivity. Setting the time back to 0 then looks like fresh input.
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
    // Cleared only after the box was clicked, so the count of 0 below covers the leaving of the
    // page and the sending of the change.
    delay.clear();
    p.goTo("General");
    QVERIFY(m_pbx->waitForRequest(kService, kSet, TiedProcess::kEventLimitMs, 3));
    QCOMPARE(delay.count(), 0);
    // without the automation the checker's word changes nothing
    child<QCheckBox>(p.w.get(), "checkBox_dndAfterTime")->click();
    p.w->onDNDidleTime(true);
    // Again a round trip before the count: the total has to stay at 3 after the checker's word was
    // ignored.
    QVERIFY(linkRoundTrip(p.link.link, *m_pbx));
    QCOMPARE(sets().size(), 3);
}

void TestPreferencesForwarding::pageShots()
{
    // Each look is taken with both PBX kinds. The DND page is shot with the VUQ only, which makes
    // three pictures for each look. The look is applied before start(), so the window is built
    // with it.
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
                // The number is needed for more than the picture. Function 1 is chosen, so without
                // one the move to the DND page further down would bring up the message box and
                // keep the forwarding page.
                child<QLineEdit>(w, "lineEdit_fwdAllNumber")->setText(QStringLiteral("300"));
            } else {
                child<QCheckBox>(w, "checkBox_joq_fwd")->setChecked(true);
                child<QLineEdit>(w, "lineEdit_joq_number")->setText(QStringLiteral("555"));
            }
            // the page's layout has run; the picture waits for the X server's drawing itself
            QVERIFY(passPostedEvents());
            const QString name = QStringLiteral("preferences-forwarding-") + type.toLower();
            WindowShots::save(w, name, dark);
            // Beyond the picture, the test fails when a text on the page does not fit its control,
            // and the message lists those texts.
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
    // The look and the dark mode apply to the whole process, so they are set back to light after
    // the last picture.
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

// QTEST_MAIN supplies main() with an application object for the widgets. The moc file has to be
// included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPreferencesForwarding)
#include "tst_preferencesforwarding.moc"
