// The console's ad-hoc conference: the conference desktop with its member tiles, the control
// panel in the lines panel's conference slot, saving and loading conferences as desktop rows of a
// real user database, the save question and dialog answered by a script, and a whole conference
// run against the PBX test peer (group created, operator called in, members ringing, connecting,
// talking and released). Screenshots of the desktop with members in every state and of the
// panel's pages in both looks.

#include "../common/tiedprocess.h"
#include "appglobals.h"
#include "buildpaths.h"
#include "desktopfixture.h"
#include "dialogsaveconference.h"
#include "hlmb_confbuttonwidget.h"
#include "hlmb_conferencewidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_widgetforsingleconfmember.h"
#include "modalscript.h"
#include "pbxinfo.h"
#include "peergroupcall.h"
#include "peerlink.h"
#include "startup.h"
#include "tconferencecontainerhlmb.h"
#include "userinfo.h"
#include "windowshots.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QDebug>
#include <QDir>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTranslator>

#include <memory>

namespace {

// The operator's own number. It is the login of the database opened before each test, the number a
// conference refuses as a member, and in the run against the peer the leg that makes the
// conference live.
const QString kOwn = QStringLiteral("100");

// Looks the widget up by its object name at any depth and gives null when there is none, so a
// renamed widget shows up at run time and not in the build. Where two pages use the same name, as
// label_question does, pass the page itself as the root, or the first match of the whole tree is
// taken.
template <typename T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// Emits released directly instead of sending mouse events, so the button need not be shown or
// enabled, and a handler of clicked would not run. A missing button marks the test as failed but
// returns from this helper alone; the caller goes on to its next line.
void press(QWidget *w, const char *button)
{
    auto *b = child<QPushButton>(w, button);
    QVERIFY2(b, button);
    emit b->released();
}

// the event log without its time stamps
QStringList logLines(HLMB_ConfButtonWidget *panel)
{
    QStringList out;
    // The time takes eight characters and two blanks follow, so mid(10) turns "12:34:56  Add part:
    // Carol" into "Add part: Carol".
    for (const QString &line : panel->logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << line.mid(10);
    return out;
}

QString cell(HLMB_ConferenceWidget *desktop, int x, int y)
{
    HLMB_WidgetForSingleConfMember *t = desktop->tileAt(x, y);
    return t ? t->getNumber() : QStringLiteral("<none>");
}

// Handed to the link in the run against the peer. The two retry intervals of 200 stand against
// limits of 5000 for the login and for a missing answer, a ratio of 1 to 25.
PBXConnect::Intervals quiet()
{
    PBXConnect::Intervals i;
    i.reconnect = 200;
    i.greetingRetry = 200;
    i.login = 5000;
    i.noAnswer = 5000;
    i.connectWait = 2000;
    return i;
}

// The lines panel with its conference slot and the conference desktop, on the user's database,
// wired as the console window wires them.
struct Conference
{
    explicit Conference(QSqlDatabase *db, const QSize &desktopSize = QSize(400, 120))
    {
        // The panel takes 360 pixels of the width and the desktop the rest. The default desktop of
        // 400 by 120 gives a host of 760 by 640, since the height never falls below 640 for the
        // panel's sake.
        host.resize(desktopSize.width() + 360, qMax(desktopSize.height(), 640));
        auto *row = new QHBoxLayout(&host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        panel = new HLMB_LinesContainerWidget(&host);
        panel->setFixedWidth(360);
        desktop = new HLMB_ConferenceWidget(&host);
        desktop->setFixedSize(desktopSize);
        row->addWidget(panel);
        row->addWidget(desktop, 0, Qt::AlignTop);
        panel->setDatabase(db);
        panel->setConferenceWidget(desktop);
        desktop->setChatterlyDB(db);
        // The grid is built once and keeps its first size, as the test grid shows, so the
        // desktop's final size has to be given here. 400 by 120 makes two columns and two rows
        // with tiles of 200 by 60, which the drop points in the tests count on.
        desktop->initConferenceDesktop(desktopSize.width(), desktopSize.height());
        // the panel and the desktop side by side without the console window, which wires them so
        // (tst_consolewindow's conference cases take the window's own wires)
        QObject::connect(desktop, &HLMB_ConferenceWidget::sendToConferenceLogs, panel,
                         [this](const QString &name, const QString &number, tCONF_LOG_CMD cmd, const QString &data) {
                             panel->onSendToConferenceLogs(name, number, cmd, data);
                         });
        // A changed desktop marks the panel and recounts its figures in the same step. Without the
        // recount the labels for all, ringing and connected members would keep their numbers until
        // the next call record.
        QObject::connect(desktop, &HLMB_ConferenceWidget::conferenceDesktopChanged, panel, [this] {
            panel->conferenceDesktopChanged();
            refreshStats();
        });
        // The signal returns a value, and the emitter gets it only from a slot that runs directly,
        // hence the connection type. freeCell is read when the signal comes, so a test can set it
        // at any time before a save.
        QObject::connect(panel, &HLMB_LinesContainerWidget::findFirstEmptyWidget, panel, [this] { return freeCell; },
                         Qt::DirectConnection);
        // Closing the slot empties the desktop as well; otherwise the members of the closed
        // conference would still stand there when the next one is opened.
        QObject::connect(panel, &HLMB_LinesContainerWidget::closeConference, desktop,
                         &HLMB_ConferenceWidget::clearConferenceDesktop);
    }

    // The desktop counts its members and the panel only shows the numbers. Whoever changes a
    // member's state has to call this afterwards, as readCall and the change signal do.
    void refreshStats()
    {
        int all = 0, ringing = 0, connected = 0;
        desktop->getPartsStats(all, ringing, connected);
        panel->conferecnceStats(all, ringing, connected);
    }

    // what the console window does with every call record
    void readCall(const CallItem &c)
    {
        // The desktop takes the record first, because its answer decides whether the panel is in a
        // call. The record belongs to this conference by userId, which carries the conference id,
        // and to a member by the called number. memberConnected is filled by the call and not used
        // here.
        bool memberConnected = false;
        const bool inCall = desktop->onSetChannelInConference(c.userId, c.calledNumber, c.channel, c.state, c.relCause,
                                                              c.relSource, c.accousticsType, c.talkState,
                                                              memberConnected);
        panel->setConferenceInCallState(inCall);
        refreshStats();
        // An empty field means the record says nothing about it, and the panel keeps what it
        // shows. Of the other texts only "On" switches the box on. The thresholds arrive as text,
        // and toInt makes 0 of an empty one.
        if (!c.denoise.isEmpty())
            panel->setDenoise(c.denoise == QLatin1String("On"));
        if (!c.dropSilence.isEmpty())
            panel->setDropSilence(c.dropSilence == QLatin1String("On"), c.talkingThreshold.toInt(),
                                  c.silenceThreshold.toInt());
    }

    // the console window opens a saved conference: the slot takes it, the desktop loads it
    bool open(const QString &confId)
    {
        // addConference answers true when the slot keeps its present conference, for example
        // during a call or after Cancel in the save question. The meaning is turned round here:
        // open gives true when the conference was taken.
        if (panel->addConference(confId))
            return false;
        // With an empty id the slot starts a new conference under an id of its own, and there are
        // no rows to load.
        if (!confId.isEmpty())
            desktop->loadConferenceFromDB(confId);
        refreshStats();
        return true;
    }

    HLMB_ConfButtonWidget *controls() const { return panel->conferenceSlot()->controlPanel(); }
    tConferenceContainerHLMB *slot() const { return panel->conferenceSlot(); }

    // Owns the panel and the desktop as their parent widget, so both go when the struct goes and
    // the two pointers below are not deleted. The connections hold this struct's address, so it
    // must not be copied or moved.
    QWidget host;
    HLMB_LinesContainerWidget *panel;
    HLMB_ConferenceWidget *desktop;
    // The cell a save is offered when the conference has none. (-1,-1) says that the desktop is
    // full.
    QPoint freeCell = QPoint(-1, -1);
};

} // namespace

// Qt Test runs the slots in the order they are declared and puts init and cleanup around each data
// row, so no test finds the tiles or contacts of another. The order climbs from the bare desktop
// and a single tile over the control panel and the slot with its rows to a whole run against the
// peer, and ends with the pictures.
class tst_AdHocConference : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void grid_data();
    void grid();
    void addingAndRefusals();
    void loadingSavedLists_data();
    void loadingSavedLists();
    void movingMembers();
    void tileLegStates();
    void panelThresholds_data();
    void panelThresholds();
    void panelControls();
    void confirmRowsInEveryLanguage_data();
    void confirmRowsInEveryLanguage();
    void savingEventLog();
    void savingAndLoadingRows();
    void closingAndCopying();
    void saveDialog();
    void conferenceThroughThePeer();
    void screenshots();

private:
    QTemporaryDir m_dir;
    // The handle init opens and cleanup closes. It is declared after the folder and so destroyed
    // before the folder is deleted.
    QSqlDatabase m_db;
};

void tst_AdHocConference::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Comes ahead of everything that may ask for a path, so that the user's database in init is
    // opened below the run's own folder.
    useRunFolders(m_dir, QStringLiteral("tst_adhocconference"));
    StartUp::applyFont(*qApp);
    // Signal spies and queued connections store arguments by their registered type. Without these
    // two lines the log commands could not be read back in tileLegStates, nor a call record be
    // carried over a queued connection.
    qRegisterMetaType<tCONF_LOG_CMD>("tCONF_LOG_CMD");
    qRegisterMetaType<QSharedPointer<CallItem>>("QSharedPointer<CallItem>");
}

void tst_AdHocConference::init()
{
    AppGlobals::setDarkMode(false);
    // The desktop compares this id with the user named in a group event: the group is dialled for
    // 7001 and left alone for 7002.
    UserInfo::setUserId(QStringLiteral("7001"));
    // Set again before each test because some lower it: addingAndRefusals ends with a limit of 2,
    // which would stop the members of the tests after it.
    PBXInfo::setMaxConferenceMembers(10);
    QVERIFY(DesktopFixture::openUser(m_db, kOwn));
    // The same login opens the same database each time, so rows of the previous test would still
    // be there.
    QVERIFY(DesktopFixture::exec(m_db, QStringLiteral("DELETE FROM hlmb_desktop_contacts")));
    QVERIFY(DesktopFixture::exec(m_db, QStringLiteral("DELETE FROM contacts")));
}

void tst_AdHocConference::cleanup()
{
    DesktopFixture::closeUser(m_db);
}

void tst_AdHocConference::cleanupTestCase()
{
    // Deletes the whole application data folder Qt names for this process, so the change of
    // folders in initTestCase has to stay ahead of it.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

// ---------------------------------------------------------------------------------------------
// Desktop

void tst_AdHocConference::grid_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("tile");
    QTest::newRow("2x2 of 200x60") << QSize(400, 120) << 2 << 2 << QSize(200, 60);
    // The numbers agree with a smallest tile of 180 by 50: 649 / 180 gives 3 columns and 399 / 50
    // gives 7 rows. The room is then shared out, 649 / 3 = 216 and 399 / 7 = 57, with one pixel of
    // the width left over. The two rows below stay one pixel under that smallest size.
    QTest::newRow("remainders spread") << QSize(649, 399) << 3 << 7 << QSize(216, 57);
    QTest::newRow("too narrow: no grid") << QSize(179, 400) << 0 << 0 << QSize();
    QTest::newRow("too low: no grid") << QSize(400, 49) << 0 << 0 << QSize();
}

void tst_AdHocConference::grid()
{
    QFETCH(QSize, size);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, tile);
    HLMB_ConferenceWidget desktop;
    desktop.initConferenceDesktop(size.width(), size.height());
    QCOMPARE(desktop.columns(), columns);
    QCOMPARE(desktop.rows(), rows);
    QCOMPARE(desktop.tileSize(), tile);
    QCOMPARE(desktop.findChildren<HLMB_WidgetForSingleConfMember *>().size(), columns * rows);
    if (columns > 0) {
        // The far corner shows whether tiles are placed without gaps. For 649 by 399 the last tile
        // starts at 2 * 216 = 432 and 6 * 57 = 342 and ends with the desktop's height.
        QCOMPARE(desktop.tileAt(columns - 1, rows - 1)->geometry(),
                 QRect(QPoint((columns - 1) * tile.width(), (rows - 1) * tile.height()), tile));
        // built once: another size changes nothing
        desktop.initConferenceDesktop(1000, 1000);
        QCOMPARE(desktop.columns(), columns);
        QCOMPARE(desktop.findChildren<HLMB_WidgetForSingleConfMember *>().size(), columns * rows);
    } else {
        // nothing to add to, and no crash on a drop
        desktop.addPartToConference(QStringLiteral("201"), QString(), false);
        QVERIFY(desktop.getPartsNumbers().isEmpty());
    }
}

// Uses the grid of two by two, so four members fill it and the fifth finds no cell. Every attempt
// writes a log line, whether it is taken or refused, and the list of expected lines checks them in
// order at the end.
void tst_AdHocConference::addingAndRefusals()
{
    Conference c(&m_db);
    QVERIFY(c.open(QString()));
    QVERIFY(c.controls()->isVisible() || !c.host.isVisible());
    HLMB_ConferenceWidget *d = c.desktop;
    d->addPartToConference(QStringLiteral("201"), QStringLiteral("Alice <b>A</b>"), false);
    d->addPartToConference(QStringLiteral("202"), QString(), true);
    d->addPartToConference(QStringLiteral("203"), QStringLiteral("Carol"), false);
    // column 0 from the top first
    QCOMPARE(cell(d, 0, 0), QStringLiteral("201"));
    QCOMPARE(cell(d, 0, 1), QStringLiteral("202"));
    QCOMPARE(cell(d, 1, 0), QStringLiteral("203"));
    QVERIFY(d->tileAt(0, 1)->isMomentary());
    // the same number again leaves its tile alone
    d->addPartToConference(QStringLiteral("201"), QStringLiteral("Other"), true);
    QCOMPARE(d->tileAt(0, 0)->getName(), QStringLiteral("Alice <b>A</b>"));
    QVERIFY(!d->tileAt(0, 0)->isMomentary());
    d->addPartToConference(kOwn, QStringLiteral("Me"), true);
    d->addPartToConference(QStringLiteral("204"), QStringLiteral("Dave"), false);
    d->addPartToConference(QStringLiteral("205"), QStringLiteral("Eve"), false);
    QCOMPARE(d->getPartsNumbers(), QStringList({"201", "202", "203", "204"}));
    // the limit of the PBX is told even with free cells
    PBXInfo::setMaxConferenceMembers(2);
    // Taking 204 away leaves three members on four cells, so a full desktop cannot be why 206 is
    // refused. The lowered limit of 2 removes nobody: the three members stay, and just the next
    // one is turned away.
    d->onDeletePart(QStringLiteral("204"));
    d->addPartToConference(QStringLiteral("206"), QString(), false);
    QCOMPARE(d->getPartsNumbers(), QStringList({"201", "202", "203"}));
    // The texts have to match the panel's letter by letter, their spelling included. A member
    // without a name is logged by its number, as 202 and 206 show; the own number is refused with
    // the same words as a number already present.
    const QStringList expected = {
        "Add part: Alice <b>A</b>",
        "Add momentary part: 202",
        "Add part: Carol",
        "Alredy in conference: Other",
        "Alredy in conference: Me",
        "Add part: Dave",
        "Conference desktop full. Can't add: Eve",
        "Delete part: 204",
        "Max size of conference achieved (2). Can't add: 206",
    };
    QCOMPARE(logLines(c.controls()), expected);
    QCOMPARE(child<QLabel>(c.controls(), "label_statAllValue")->text(), QStringLiteral("3"));
    // names are plain text on the tile
    QCOMPARE(child<QLabel>(d->tileAt(0, 0), "label_name")->textFormat(), Qt::PlainText);
    QVERIFY(c.controls()->isModified());
    // the group of this conference created for this user calls the operator in; for another user,
    // or another conference, nothing
    QSignalSpy callIn(d, &HLMB_ConferenceWidget::callConference);
    d->onGroupConferenceChangeState(QStringLiteral("G9"), d->conferenceId(), QStringLiteral("Create_ST"),
                                    QStringLiteral("7002"));
    d->onGroupConferenceChangeState(QStringLiteral("G8"), QStringLiteral("other"), QStringLiteral("Create_ST"),
                                    QStringLiteral("7001"));
    d->onGroupConferenceChangeState(QStringLiteral("G9"), d->conferenceId(), QStringLiteral("Free_ST"),
                                    QStringLiteral("7001"));
    QCOMPARE(callIn.count(), 0);
    // The group id is taken from an event of this conference even when no call follows from it. G8
    // came with another conference's id and left no trace.
    QCOMPARE(d->groupId(), QStringLiteral("G9"));
    d->onGroupConferenceChangeState(QStringLiteral("G9"), d->conferenceId(), QStringLiteral("Create_ST"),
                                    QStringLiteral("7001"));
    // The arguments are the group, the conference's name and the channel. Channel 0 is the
    // operator's own leg, as in the run against the peer.
    QCOMPARE(callIn.takeFirst(), QList<QVariant>({"G9", "Conference", 0}));
    // clearing empties the desktop and the log
    d->clearConferenceDesktop();
    QVERIFY(d->getPartsNumbers().isEmpty());
    QVERIFY(c.controls()->logText().isEmpty());
}

// A saved list separates members by semicolons. "201##p##1,0" puts 201 into column 1, row 0, and a
// bare number has no place of its own. Numbers with a place are set first, then the bare ones fill
// the free cells down column 0 and on to the next column.
void tst_AdHocConference::loadingSavedLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("members");
    QTest::addColumn<QStringList>("cells"); // (0,0) (0,1) (1,0) (1,1)
    QTest::addColumn<QString>("shownName");
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234");
    QTest::newRow("positioned, then bare") << "Board" << "201##p##1,0;202" << QStringList({"202", "", "201", ""})
                                          << "Board";
    // The own number is left out with a place as well as without one, and cell 0,0 stays free for
    // 203.
    QTest::newRow("own number never placed") << "Own" << "100##p##0,0;100;203" << QStringList({"203", "", "", ""})
                                             << "Own";
    // Five numbers meet four cells, and 205 is dropped. The name has 30 characters and is shown
    // with its first 26.
    QTest::newRow("bare numbers fill by column") << thirty << "201;202;203;204;205"
                                                 << QStringList({"201", "202", "203", "204"}) << thirty.left(26);
    // Cell 5,5 lies outside the grid of two by two and "x" is no number. Both members are left out
    // instead of being moved to a free cell.
    QTest::newRow("outside the grid ignored") << "Out" << "201##p##5,5;202##p##x,0;203##p##1,1"
                                              << QStringList({"", "", "", "203"}) << "Out";
    // 201 and 203 take column 0 before 202 is looked at, although 202 stands earlier in the list,
    // so 202 lands in 1,0.
    QTest::newRow("bare number keeps off placed ones") << "Keep" << "201##p##0,0;202;203##p##0,1"
                                                       << QStringList({"201", "203", "202", ""}) << "Keep";
    QTest::newRow("quotes and semicolons stay") << "a'b\"c" << " 201 " << QStringList({"201", "", "", ""})
                                                << "a'b\"c";
}

void tst_AdHocConference::loadingSavedLists()
{
    QFETCH(QString, name);
    QFETCH(QString, members);
    QFETCH(QStringList, cells);
    QFETCH(QString, shownName);
    // The saved list holds no names. This contact with the extension 201 is where the tile's name
    // has to come from.
    QVERIFY(DesktopFixture::addContact(m_db, 1, QStringLiteral("Alice"), QStringLiteral("201")));
    QVERIFY(DesktopFixture::addConference(m_db, 0, 2, 3, QStringLiteral("C1"), name, members,
                                          QStringLiteral("1,1,0,1,160,2500")));
    Conference c(&m_db);
    QVERIFY(c.open(QStringLiteral("C1")));
    HLMB_ConferenceWidget *d = c.desktop;
    QCOMPARE(QStringList({cell(d, 0, 0), cell(d, 0, 1), cell(d, 1, 0), cell(d, 1, 1)}), cells);
    QCOMPARE(d->conferenceName(), shownName);
    QCOMPARE(c.controls()->getConferenceName(), shownName);
    // The slot learns its cell from the row itself, posX 2 and posY 3, so a later save goes back
    // to the same tile.
    QCOMPARE(c.slot()->position(), QPoint(2, 3));
    // Rows that leave 201 out have no tile to ask for a name; memberTile would find none.
    if (cells.contains(QStringLiteral("201")))
        QCOMPARE(d->memberTile(QStringLiteral("201"))->getName(), QStringLiteral("Alice"));
    // a row from before the conference settings: defaults for the sliders, its boxes as stored
    const tConferenceSettings s = c.controls()->getConferenceSettings();
    // The row stores 160 and 2500, which are no slider positions from 1 to 5, so both sliders take
    // their defaults and not the nearest position.
    QCOMPARE(s.voiceLevel, 3);
    QCOMPARE(s.silenceTime, 2);
    QCOMPARE(s.microphoneMode, 1);
    QCOMPARE(s.denoising, false);
    QCOMPARE(s.muteBackground, true);
    // The stored microphoneMode 1 stands for the mode in which one member speaks; 0 would be
    // Normal.
    QCOMPARE(c.controls()->getMicModeName(), QStringLiteral("Broadcast"));
    // loading adds no log line and no modified mark
    QVERIFY(c.controls()->logText().isEmpty());
    QVERIFY(!c.controls()->isModified());
}

void tst_AdHocConference::movingMembers()
{
    Conference c(&m_db);
    QVERIFY(c.open(QString()));
    HLMB_ConferenceWidget *d = c.desktop;
    d->addPartToConference(QStringLiteral("201"), QStringLiteral("Alice"), false);
    d->addPartToConference(QStringLiteral("202"), QStringLiteral("Bob"), true);
    // A channel and the connected state are put on the tile so that the moves can show the leg
    // travelling with its number. If it stayed behind, later call records would meet a tile with
    // the wrong channel.
    d->tileAt(0, 0)->setChannel(QStringLiteral("7"));
    d->tileAt(0, 0)->setCallState(5, QString(), QString());
    // Drop points are pixels of the desktop and the tiles measure 200 by 60. (250,70) gives 250 /
    // 200 = 1 and 70 / 60 = 1, so cell 1,1, and (210,61) falls into the same cell.
    QSignalSpy changed(d, &HLMB_ConferenceWidget::conferenceDesktopChanged);
    // to an empty cell
    QVERIFY(d->dropTile(d->tileAt(0, 0), QPoint(250, 70)));
    QCOMPARE(cell(d, 1, 1), QStringLiteral("201"));
    QVERIFY(d->tileAt(0, 0)->isEmpty());
    QCOMPARE(d->tileAt(1, 1)->getChannel(), QStringLiteral("7"));
    QCOMPARE(d->tileAt(1, 1)->getCallState(), 5);
    // onto another member: both swap with their state
    QVERIFY(d->dropTile(d->tileAt(0, 1), QPoint(210, 61)));
    QCOMPARE(cell(d, 1, 1), QStringLiteral("202"));
    QCOMPARE(cell(d, 0, 1), QStringLiteral("201"));
    QVERIFY(d->tileAt(1, 1)->isMomentary());
    QCOMPARE(d->tileAt(0, 1)->getCallState(), 5);
    QCOMPARE(d->memberTile(QStringLiteral("201")), d->tileAt(0, 1));
    // The texts are the ones a save writes into the row, so this order, column by column, is also
    // the order in the database.
    QCOMPARE(d->getPartsWithPositions(), QStringList({"201##p##0,1", "202##p##1,1"}));
    QCOMPARE(changed.count(), 2);
    // on its own cell, past the grid, or a tile of another desktop: nothing moves
    HLMB_ConferenceWidget other;
    // The second desktop needs a grid of its own, or there would be no foreign tile to offer.
    // (10,70) is the tile's own cell 0,1, and (401,10) lies just past the width of 400.
    other.initConferenceDesktop(400, 120);
    QVERIFY(!d->dropTile(d->tileAt(0, 1), QPoint(10, 70)));
    QVERIFY(!d->dropTile(d->tileAt(0, 1), QPoint(401, 10)));
    QVERIFY(!d->dropTile(other.tileAt(0, 0), QPoint(10, 10)));
    // The count stays at the two moves that happened. A refused drop must not report a change, or
    // the conference would be marked as modified for nothing.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(d->getPartsWithPositions(), QStringList({"201##p##0,1", "202##p##1,1"}));
}

// Drives one tile without a desktop around it, so its requests end in the spies. The states are
// the PBX's numbers: 6 rings, 5 is connected, 14 is prepared, 9 is disconnected and 3 is released.
// setCallState answers true for the ringing and the connected leg and false for the released one.
void tst_AdHocConference::tileLegStates()
{
    HLMB_WidgetForSingleConfMember tile;
    tile.resize(200, 60);
    tile.show();
    QSignalSpy logs(&tile, &HLMB_WidgetForSingleConfMember::sendToConferenceLogs);
    QSignalSpy add(&tile, &HLMB_WidgetForSingleConfMember::addToConference);
    QSignalSpy call(&tile, &HLMB_WidgetForSingleConfMember::callInConference);
    QSignalSpy mic(&tile, &HLMB_WidgetForSingleConfMember::setAcousticInConference);
    QSignalSpy del(&tile, &HLMB_WidgetForSingleConfMember::disconnectInConference);
    // Takes the command out of each log signal, which is its third argument, and empties the spy,
    // so every comparison covers just what happened since the one before.
    const auto commands = [&logs] {
        QList<int> out;
        for (const QList<QVariant> &l : qAsConst(logs))
            out << l.at(2).value<tCONF_LOG_CMD>();
        logs.clear();
        return out;
    };
    tile.setPartName(QString());
    tile.setPartNumber(QStringLiteral("201"));
    tile.setChannel(QStringLiteral("3"));
    tile.setConferenceLive(true);
    QVERIFY(tile.property("qp_disconnected").toBool());
    // ringing, connecting, the same state twice, release: "Connect" and "Part released" only
    QVERIFY(tile.setCallState(6, QString(), QString()));
    QVERIFY(tile.setCallState(5, QString(), QString()));
    QVERIFY(tile.setCallState(5, QString(), QString()));
    QVERIFY(tile.property("qp_connected").toBool());
    QVERIFY(child<QPushButton>(&tile, "pushButton_micMute")->isVisible());
    QVERIFY(child<QPushButton>(&tile, "pushButton_diconnect")->isVisible());
    QVERIFY(!child<QPushButton>(&tile, "pushButton_connect")->isVisible());
    // the microphone asks, the PBX decides
    press(&tile, "pushButton_micMute");
    // Broadcast is the muted mode for a member, and the request names the channel. The tile goes
    // on showing Normal until setMicMode brings the answer, because the PBX may decide otherwise.
    QCOMPARE(mic.takeFirst(), QList<QVariant>({"Broadcast", "3"}));
    QCOMPARE(tile.getMicMode(), QStringLiteral("Normal"));
    tile.setMicMode(QStringLiteral("Broadcast"));
    tile.setMicMode(QStringLiteral("Normal"));
    QVERIFY(!tile.setCallState(3, QString(), QString()));
    QCOMPARE(commands(), QList<int>({ConfLog_PartConnect, ConfLog_MicOff, ConfLog_MicOn, ConfLog_PartReleased}));
    // a leg that drops before it ever connected shows the crossed connect icon
    tile.setCallState(6, QString(), QString());
    tile.setCallState(9, QStringLiteral("busy_called"), QStringLiteral("member"));
    // Icon 2 marks a member who was never reached. After a leg that had been connected the plain
    // icon 1 comes back, whatever ended it.
    QCOMPARE(tile.connectIcon(), 2);
    // The fourth argument carries the reason of the release. takeFirst also removes this entry, so
    // the next list of commands begins with the new connection.
    QCOMPARE(logs.takeFirst().at(3).toString(), QStringLiteral("busy_called"));
    tile.setCallState(5, QString(), QString());
    tile.setCallState(9, QString(), QStringLiteral("console"));
    QCOMPARE(tile.connectIcon(), 1);
    QCOMPARE(commands(), QList<int>({ConfLog_PartConnect, ConfLog_DisconnectByConsole}));
    // connect adds the number; after Reserve_ST it calls the prepared channel
    press(&tile, "pushButton_connect");
    QCOMPARE(add.count(), 1);
    tile.setCallState(14, QString(), QString());
    press(&tile, "pushButton_connect");
    QCOMPARE(call.count(), 1);
    QCOMPARE(call.first().first().toString(), QStringLiteral("3"));
    QCOMPARE(add.count(), 1);
    // disconnecting asks first; the question goes away by itself
    tile.setCallState(5, QString(), QString());
    auto *stack = child<QStackedWidget>(&tile, "stackedWidget");
    // The question page goes back to the main page when this timer fires. The short interval saves
    // waiting, and QTRY_COMPARE runs the event loop until it has happened.
    child<QTimer>(&tile, "confirmTimer")->setInterval(50);
    press(&tile, "pushButton_diconnect");
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_disconnect"));
    QTRY_COMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_main"));
    QCOMPARE(del.count(), 0);
    // No events are handled between these two presses, so the short timer cannot take the question
    // away before it is confirmed.
    press(&tile, "pushButton_diconnect");
    press(&tile, "pushButton_disconnectConfirm");
    QCOMPARE(del.count(), 1);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_main"));
    // not live: name, number and the delete button only
    tile.setConferenceLive(false);
    QVERIFY(tile.property("qp_normalPart").toBool());
    QVERIFY(child<QPushButton>(&tile, "pushButton_del")->isVisible());
    QVERIFY(!child<QPushButton>(&tile, "pushButton_connect")->isVisible());
    tile.clearMember();
    QVERIFY(tile.property("qp_empty").toBool());
    QVERIFY(!child<QPushButton>(&tile, "pushButton_del")->isVisible());
    // an empty tile starts no drag
    QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(10, 10));
    // A way of 50 by 30 pixels is far beyond the distance at which Qt starts a drag by default, so
    // nothing but the missing member holds it back.
    QTest::mouseMove(&tile, QPoint(60, 40));
    QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(60, 40));
}

// ---------------------------------------------------------------------------------------------
// Control panel

void tst_AdHocConference::panelThresholds_data()
{
    QTest::addColumn<int>("voiceLevel");
    QTest::addColumn<int>("silenceTime");
    QTest::addColumn<int>("talking");
    QTest::addColumn<int>("silence");
    // Positions 1 to 5 stand for thresholds of the PBX. The silence times used in these tests
    // follow 500 + 500 * position: 2 gives 1500 and 5 gives 3000. The voice levels are not evenly
    // spaced, with 1, 3 and 5 giving 0, 500 and 3000.
    QTest::newRow("defaults") << 3 << 2 << 500 << 1500;
    QTest::newRow("5 and 1") << 5 << 1 << 3000 << 1000;
    QTest::newRow("lowest") << 1 << 5 << 0 << 3000;
    QTest::newRow("0 counts as 1, 6 as 5") << 0 << 6 << 0 << 3000;
}

void tst_AdHocConference::panelThresholds()
{
    QFETCH(int, voiceLevel);
    QFETCH(int, silenceTime);
    QFETCH(int, talking);
    QFETCH(int, silence);
    HLMB_ConfButtonWidget panel;
    // The control panel takes slider positions here. The method of the same name on the lines
    // panel takes the PBX's thresholds, as panelControls does with 3000 and 1000, so the two must
    // not be mixed up.
    panel.setDropSilence(true, voiceLevel, silenceTime);
    // Neither threshold can be -1, so a value that was never written would be noticed.
    int t = -1, s = -1;
    QVERIFY(panel.getDropSilenceSettings(t, s));
    QCOMPARE(t, talking);
    QCOMPARE(s, silence);
    // what the PBX reports comes back to the same positions, and values off the table to the nearest
    QCOMPARE(HLMB_ConfButtonWidget::talkingThreshold(HLMB_ConfButtonWidget::voiceLevelOf(talking)), talking);
    QCOMPARE(HLMB_ConfButtonWidget::silenceThreshold(HLMB_ConfButtonWidget::silenceTimeOf(silence)), silence);
    QCOMPARE(HLMB_ConfButtonWidget::voiceLevelOf(160), 2);
    // Position 4 stands for 2500, which is 100 away from 2400, while position 3 with 2000 is 400
    // away.
    QCOMPARE(HLMB_ConfButtonWidget::silenceTimeOf(2400), 4);
}

// Goes through the controls first outside a call and then inside one, where they ask the PBX and
// show its answer. The spies listen to the lines panel, not to the control panel that holds the
// buttons, so each check also covers the way between the two.
void tst_AdHocConference::panelControls()
{
    Conference c(&m_db);
    QVERIFY(c.open(QString()));
    HLMB_ConfButtonWidget *p = c.controls();
    auto *voice = child<QSlider>(p, "horizontalSlider_voiceLevel");
    auto *voiceLabel = child<QLabel>(p, "label_voiceLevelValue");
    auto *silenceLabel = child<QLabel>(p, "label_silenceTimeValue");
    QCOMPARE(voiceLabel->text(), QStringLiteral("3 (default)"));
    QCOMPARE(silenceLabel->text(), QStringLiteral("2 (default)"));
    QSignalSpy dropSilence(c.panel, &HLMB_LinesContainerWidget::conferenceDropSilence);
    QSignalSpy denoise(c.panel, &HLMB_LinesContainerWidget::conferenceDenoise);
    QSignalSpy pause(c.panel, &HLMB_LinesContainerWidget::conferencePause);
    QSignalSpy acoustic(c.panel, &HLMB_LinesContainerWidget::setAcousticInConference);
    QSignalSpy hangUp(c.panel, &HLMB_LinesContainerWidget::hangUpButtonPressed);
    voice->setValue(4);
    QCOMPARE(voiceLabel->text(), QStringLiteral("4"));
    // outside a call the thresholds stay on the console
    QCOMPARE(dropSilence.count(), 0);
    // the name: 26 characters at most, shown on the label
    press(p, "pushButton_editName");
    auto *edit = child<QLineEdit>(p, "lineEdit_name");
    // The text has 40 characters and is cut after the 26th, in the middle of a word. The desktop
    // has to carry the same cut name, since it gives the name along when it calls the operator in.
    edit->setText(QStringLiteral("A very long conference name that goes on"));
    press(p, "pushButton_changeNameConfirm");
    QCOMPARE(p->getConferenceName(), QStringLiteral("A very long conference nam"));
    QCOMPARE(c.desktop->conferenceName(), QStringLiteral("A very long conference nam"));
    // pause outside a call does nothing
    press(p, "pushButton_pause");
    QCOMPARE(pause.count(), 0);
    // the call confirmation page goes away by itself
    auto *callRow = child<QStackedWidget>(p, "stackedWidget");
    // The interval stays at 50 for the rest of this test. The hang-up question that is left
    // unanswered further down uses the same timer.
    child<QTimer>(p, "confirmTimer")->setInterval(50);
    press(p, "pushButton_call");
    QCOMPARE(callRow->currentWidget()->objectName(), QStringLiteral("page_connectConfirm"));
    QTRY_COMPARE(callRow->currentWidget()->objectName(), QStringLiteral("page_main"));
    // in a call: hang-up, pause and the microphones appear, close is refused without a question
    c.panel->setConferenceInCallState(true);
    // The host window is never shown in this test, so isVisible would be false for everything;
    // isVisibleTo asks whether the widget would show together with the panel.
    QVERIFY(child<QWidget>(p, "frame_pushButton_disconnect")->isVisibleTo(p));
    QVERIFY(!child<QWidget>(p, "frame_pushButton_call")->isVisibleTo(p));
    QVERIFY(!child<QPushButton>(p, "pushButton_close")->isEnabled());
    // Both calls answer true for a conference that stays open. The changed name has left it
    // modified, and no script is waiting, so a save question here would hold the test up.
    QVERIFY(c.panel->tryToCloseConference());
    QVERIFY(c.panel->addConference(QString()));
    press(p, "pushButton_pause");
    QCOMPARE(pause.takeFirst().first().toBool(), true);
    // denoising in a call shows only what the PBX confirms
    child<QCheckBox>(p, "checkBox_denoising")->click();
    QVERIFY(!p->isDenoiseChecked());
    QCOMPARE(denoise.takeFirst().first().toBool(), false);
    child<QCheckBox>(p, "checkBox_denoising")->click();
    // The first click went out with false and emptied the box. This one asks for true, yet the box
    // stays empty until setDenoise brings the confirmation.
    QCOMPARE(denoise.takeFirst().first().toBool(), true);
    QVERIFY(!p->isDenoiseChecked());
    c.panel->setDenoise(true);
    QVERIFY(p->isDenoiseChecked());
    // The thresholds land on positions 5 and 1 and can be read back as the same values. Taking
    // them sends nothing, as the spy shows; otherwise each report of the PBX would be answered
    // with a new request.
    c.panel->setDropSilence(true, 3000, 1000);
    int t = 0, s = 0;
    QVERIFY(p->getDropSilenceSettings(t, s));
    QCOMPARE(t, 3000);
    QCOMPARE(s, 1000);
    QCOMPARE(dropSilence.count(), 0);
    // in a call the muting of silence goes to the PBX, and the box waits for its answer
    child<QCheckBox>(p, "checkBox_muteBackground")->click();
    QCOMPARE(dropSilence.takeFirst(), QList<QVariant>({false, 3000, 1000}));
    child<QCheckBox>(p, "checkBox_muteBackground")->click();
    QCOMPARE(dropSilence.takeFirst(), QList<QVariant>({true, 3000, 1000}));
    // The second click has asked for muting, but the panel still counts as not muting, because no
    // answer has come.
    QVERIFY(!p->getDropSilenceSettings(t, s));
    child<QSlider>(p, "horizontalSlider_silenceTime")->setValue(3);
    // Moving a slider in a call sends all three values. Position 3 stands for 2000, and the first
    // value is still false, since the box waits for its confirmation.
    QCOMPARE(dropSilence.takeFirst(), QList<QVariant>({false, 3000, 2000}));
    // only one speaks: on sends Broadcast for all, off only writes the log
    child<QCheckBox>(p, "checkBox_onlyOneSpeaks")->click();
    // The first argument is the group, empty because none was created. Channel 0 addresses all
    // members: in the run against the peer the same request mutes Alice, Bob and Carol.
    QCOMPARE(acoustic.takeFirst(), QList<QVariant>({QString(), "Broadcast", "0"}));
    // With one speaker at a time a button that opens all microphones would contradict the rule, so
    // it is hidden until the box is off again.
    QVERIFY(!child<QPushButton>(p, "pushButton_allMicOn")->isVisibleTo(p));
    child<QCheckBox>(p, "checkBox_onlyOneSpeaks")->click();
    QCOMPARE(acoustic.count(), 0);
    press(p, "pushButton_allMicOn");
    QCOMPARE(acoustic.takeFirst(), QList<QVariant>({QString(), "Normal", "0"}));
    // hang-up: an unanswered confirmation does not count as the console's end
    press(p, "pushButton_disconnect");
    QTRY_COMPARE(callRow->currentWidget()->objectName(), QStringLiteral("page_main"));
    press(p, "pushButton_disconnect");
    press(p, "pushButton_disconnectConfirm");
    QCOMPARE(hangUp.count(), 1);
    // The confirmed hang-up counts for one end. The first call is logged as finished by the
    // console; the second begins and ends without a confirmation of its own and is logged as
    // finished by the PBX.
    c.panel->setConferenceInCallState(false);
    c.panel->setConferenceInCallState(true);
    c.panel->setConferenceInCallState(false);
    const QStringList lines = logLines(p);
    QCOMPARE(lines.mid(lines.size() - 5),
             QStringList({"Only one speaks: ON", "Only one speaks: OFF", "Mic on: for all",
                          "Conference finished by console", "Conference finished by PBX"}));
    // every line: the time, two blanks, the text
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  Only")).match(p->logText().split('\n').first()).hasMatch());
}

// The questions before a call and before a hang-up in every language the program ships, in the
// console's narrowest left column (300 px at any scale): the question whole, above its buttons
// where they do not fit beside it, the buttons' words whole, all inside the panel's visible part,
// nothing over anything.
void tst_AdHocConference::confirmRowsInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const char *code : {"en", "pl", "hr", "sk", "sl"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// Measures the two question pages as they stand on the screen. The translator is installed before
// the widgets are built, because they take their texts while being built.
void tst_AdHocConference::confirmRowsInEveryLanguage()
{
    QFETCH(QString, language);
    QTranslator translator;
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(QStringLiteral("nimbletalker_") + language, BuildPaths::binaryDir()));
        QCoreApplication::installTranslator(&translator);
    }
    // Runs on every way out, a failed check included, so the next language does not start with
    // this one's texts. The widgets are declared later and are gone by then, and for English
    // removing a translator that was never installed does nothing.
    const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    Conference c(&m_db);
    // the lines panel of the console's narrowest left column
    c.panel->setFixedWidth(298);
    QVERIFY(c.open(QString()));
    c.desktop->addPartToConference(QStringLiteral("201"), QStringLiteral("Łukasz"), false);
    c.host.show();
    QVERIFY(NtTry::exposed(&c.host));
    HLMB_ConfButtonWidget *p = c.controls();
    // the question stays while it is looked at, however slow the machine
    child<QTimer>(p, "confirmTimer")->setInterval(10 * 60 * 1000);
    auto *callRow = child<QStackedWidget>(p, "stackedWidget");
    auto *whole = child<QScrollArea>(p, "scrollArea_panelWhole");
    QVERIFY(callRow && whole);

    // Takes the page's name, the English question and the names of its two buttons. A failed check
    // leaves this lambda and not the test, so the caller asks currentTestFailed before it goes on.
    const auto check = [&](const char *page, const char *english, const char *cancel, const char *ok) {
        QTRY_COMPARE(callRow->currentWidget()->objectName(), QLatin1String(page));
        // The page has just been changed; the pending layout work has to be done before sizes and
        // places are measured.
        QApplication::processEvents();
        const QString question = QCoreApplication::translate("HLMB_ConfButtonWidget", english);
        // translate gives the source text back when a language has no entry, so an equal text
        // means a missing translation.
        if (language != QLatin1String("en"))
            QVERIFY2(question != QLatin1String(english), english);
        auto *label = child<QLabel>(callRow->currentWidget(), "label_question");
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), question);
        // A label that wraps is long enough when the height it needs at its width fits, and one
        // that does not wrap when its natural width fits.
        QVERIFY2(label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                   : label->sizeHint().width() <= label->width(),
                 qPrintable(QStringLiteral("%1: %2 in %3x%4").arg(language, question).arg(label->width()).arg(label->height())));
        // The height can be right while a single long word sticks out sideways, since lines break
        // between words. So each word is measured against the label's inner width as well.
        for (const QString &word : question.split(QLatin1Char(' ')))
            QVERIFY2(label->fontMetrics().horizontalAdvance(word) <= label->contentsRect().width(), qPrintable(word));
        // The panel lies in a scroll area, and a widget can count as visible while it is scrolled
        // out of sight. The viewport and the parts are compared in screen coordinates, because
        // they have different parents.
        const QRect sight(whole->viewport()->mapToGlobal(QPoint(0, 0)), whole->viewport()->size());
        QList<QWidget *> parts{label, child<QPushButton>(callRow->currentWidget(), cancel),
                               child<QPushButton>(callRow->currentWidget(), ok)};
        QList<QRect> places;
        for (QWidget *part : parts) {
            QVERIFY(part && part->isVisible());
            const QRect place(part->mapToGlobal(QPoint(0, 0)), part->size());
            QVERIFY2(sight.contains(place), qPrintable(part->objectName()));
            if (auto *button = qobject_cast<QPushButton *>(part))
                QVERIFY2(button->sizeHint().width() <= button->width(),
                         qPrintable(QStringLiteral("%1 %2 < %3").arg(button->text()).arg(button->width()).arg(button->sizeHint().width())));
            // Each part is compared with those placed before it, which covers all three pairs of
            // the question and its buttons.
            for (const QRect &other : qAsConst(places))
                QVERIFY2(!other.intersects(place), qPrintable(part->objectName()));
            places << place;
        }
        QVERIFY2(WindowShots::clippedTexts(callRow).isEmpty(), qPrintable(WindowShots::clippedTexts(callRow).join('|')));
    };
    // Real clicks are used here and not press, so the button has to be in place, enabled and
    // reachable by the mouse.
    QTest::mouseClick(child<QPushButton>(p, "pushButton_call"), Qt::LeftButton);
    check("page_connectConfirm", "Confirm call?", "pushButton_connectCancel", "pushButton_ConnectConfirm");
    // If the first question failed, the clicks below would work on a page that may not be there
    // and cover up the first message.
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(child<QPushButton>(p, "pushButton_connectCancel"), Qt::LeftButton);
    QTRY_COMPARE(callRow->currentWidget()->objectName(), QStringLiteral("page_main"));
    // what the console window does when the PBX reports the conference's call
    c.panel->setConferenceInCallState(true);
    QTest::mouseClick(child<QPushButton>(p, "pushButton_disconnect"), Qt::LeftButton);
    check("page_disconnectConfirm", "Confirm disconnect?", "pushButton_disconnectCancel", "pushButton_disconnectConfirm");
    QTest::mouseClick(child<QPushButton>(p, "pushButton_disconnectCancel"), Qt::LeftButton);
    QTRY_COMPARE(callRow->currentWidget()->objectName(), QStringLiteral("page_main"));
    c.panel->setConferenceInCallState(false);
}

void tst_AdHocConference::savingEventLog()
{
    Conference c(&m_db);
    QVERIFY(c.open(QString()));
    HLMB_ConfButtonWidget *p = c.controls();
    // The slash and the colon cannot stay in a file name and become underscores in the proposed
    // one, while the dots and the Polish letters stay. The log itself keeps the name as it was
    // typed.
    p->setConferenceName(QStringLiteral("Zarząd ../x:y"));
    c.desktop->addPartToConference(QStringLiteral("201"), QStringLiteral("Łukasz"), false);
    press(p, "pushButton_call");
    // The spy starts after the call button was pressed: the request belongs to the confirmation,
    // which also writes the first log line that the saved text is searched for.
    QSignalSpy call(c.panel, &HLMB_LinesContainerWidget::conferenceGroupCreate);
    press(p, "pushButton_ConnectConfirm");
    QCOMPARE(call.count(), 1);
    const QString proposed = p->proposedLogFile();
    // the user's downloads, or the home folder where there is none
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString folder = QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
    // The folder and the slash after it are cut off first, so the pattern checks the bare file
    // name with its six digits, eight digits and the ending.
    QVERIFY2(QRegularExpression(QStringLiteral("^Conference_Zarząd \\.\\._x_y_\\d{6}_\\d{8}\\.txt$"))
                 .match(proposed.mid(folder.size() + 1))
                 .hasMatch(),
             qPrintable(proposed));
    QCOMPARE(QFileInfo(proposed).absolutePath(), QDir::cleanPath(folder));
    const QString target = m_dir.filePath(QStringLiteral("log.txt"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old file is far longer than the log. If the save wrote over it without shortening it,
    // the rest of these bytes would spoil the comparison.
    old.write(QByteArray(5000, 'x'));
    old.close();
    ModalScript script;
    // The steps are queued before the button is pressed, because the press does not return until
    // the dialogs are closed. Accepting through a zero timer lets the step finish before the
    // dialog closes.
    script.then(ModalScript::on<QFileDialog>([target](QFileDialog *dialog) {
        dialog->selectFile(target);
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return true;
    }));
    // the dialog asks before it replaces a file
    script.then(ModalScript::press(QMessageBox::Yes, &script));
    press(p, "pushButton_saveLogs");
    QVERIFY(script.done());
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    QCOMPARE(text, p->logText());
    QVERIFY(text.contains(QStringLiteral("Conference begin: Zarząd ../x:y")));
    // cancelling writes nothing
    QFile::remove(target);
    // The target was removed beforehand, so a file found afterwards could have come only from this
    // cancelled save.
    script.then(ModalScript::on<QFileDialog>([](QFileDialog *dialog) {
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return true;
    }));
    press(p, "pushButton_saveLogs");
    QVERIFY(script.done());
    QVERIFY(!QFile::exists(target));
}

// ---------------------------------------------------------------------------------------------
// The slot and the database

void tst_AdHocConference::savingAndLoadingRows()
{
    Conference c(&m_db);
    // A number other than 0 shows that the save uses the slot's desktop: the rows are read from
    // desktop 3, and desktop 0 has to stay empty.
    c.panel->setConferenceDesktopNumber(3);
    QVERIFY(c.open(QString()));
    c.panel->setDesktopPosition(QPoint(1, 2));
    QVERIFY(c.slot()->isNew());
    QCOMPARE(c.controls()->getConferenceName(), QStringLiteral("Conference"));
    // Both must carry the same id. The desktop recognises its group events and call records by it,
    // and the save writes the slot's.
    QCOMPARE(c.desktop->conferenceId(), c.slot()->confId());
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+[0-9a-f]{4}$")).match(c.slot()->confId()).hasMatch());
    c.desktop->addPartToConference(QStringLiteral("201"), QString(), false);
    c.desktop->addPartToConference(QStringLiteral("202"), QString(), false);
    // (210,10) lies in column 1, row 0, so 202 moves there and its stored place differs from the
    // one it was added to.
    c.desktop->dropTile(c.desktop->tileAt(0, 1), QPoint(210, 10));
    // Quotes, a bracket and semicolons have to come back unchanged, which they do when the name is
    // bound as a value and not put into the statement. With 25 characters it stays just below the
    // cut at 26.
    const QString name = QStringLiteral("x\"); DROP TABLE contacts;");
    c.controls()->setConferenceName(name);
    QSignalSpy changed(c.panel, &HLMB_LinesContainerWidget::conferenceChanged);
    press(c.controls(), "pushButton_save");
    QVERIFY(!c.controls()->isModified());
    const QString id = c.slot()->confId();
    QCOMPARE(DesktopFixture::rows(m_db, 3),
             QStringList({QStringLiteral("1,2 %1 1 %2 201##p##0,0;202##p##1,0").arg(id, name)}));
    // The values are microphone mode, joinMicrophoneMode, denoising, muting of the background and
    // the two sliders. The sliders are stored as positions 3 and 2, not as the thresholds 500 and
    // 1500 sent to the PBX.
    QCOMPARE(DesktopFixture::conferenceValues(m_db, 3, 1, 2), QStringLiteral("0,1,1,1,3,2"));
    QCOMPARE(changed.takeFirst(), QList<QVariant>({QPoint(1, 2), id, name}));
    // saving again updates the row and leaves joinMicrophoneMode as it is
    QVERIFY(DesktopFixture::exec(m_db, QStringLiteral("UPDATE hlmb_desktop_contacts SET joinMicrophoneMode = 0")));
    child<QCheckBox>(c.controls(), "checkBox_onlyOneSpeaks")->click();
    c.desktop->onDeletePart(QStringLiteral("202"));
    QVERIFY(c.controls()->isModified());
    press(c.controls(), "pushButton_save");
    QCOMPARE(DesktopFixture::rows(m_db, 3), QStringList({QStringLiteral("1,2 %1 1 %2 201##p##0,0").arg(id, name)}));
    // The first value has become 1 through the box for one speaker. The second is the 0 written by
    // hand above: a save that wrote all columns would have put the 1 back.
    QCOMPARE(DesktopFixture::conferenceValues(m_db, 3, 1, 2), QStringLiteral("1,0,1,1,3,2"));
    QVERIFY(DesktopFixture::rows(m_db, 0).isEmpty());
    // a failed save keeps the modified mark and says so
    c.desktop->addPartToConference(QStringLiteral("203"), QString(), false);
    // The conference already has its row, so saving is an UPDATE, and the trigger makes the
    // database itself refuse it.
    QVERIFY(DesktopFixture::exec(m_db, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON hlmb_desktop_contacts "
                                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    press(c.controls(), "pushButton_save");
    QVERIFY(c.controls()->isModified());
    QVERIFY(DesktopFixture::exec(m_db, QStringLiteral("DROP TRIGGER refuse")));
    // the save question when closing: Cancel keeps it open, Yes saves and closes
    ModalScript script;
    // One step answers one message box. The Yes is queued after the Cancel was used, and the list
    // of titles proves that no further question came.
    script.then(ModalScript::press(QMessageBox::Cancel, &script));
    QVERIFY(c.panel->addConference(QString()));
    // After Cancel the slot still holds the same conference, and the request for a new one is
    // dropped.
    QCOMPARE(c.slot()->confId(), id);
    script.then(ModalScript::press(QMessageBox::Yes, &script));
    QSignalSpy closed(c.panel, &HLMB_LinesContainerWidget::closeConference);
    press(c.controls(), "pushButton_close");
    QVERIFY(script.done());
    QCOMPARE(script.titles(), QStringList({"Warning", "Warning"}));
    QCOMPARE(script.texts().first(), QStringLiteral("The conference is modified. Save changes?"));
    QCOMPARE(closed.count(), 1);
    QVERIFY(c.slot()->confId().isEmpty());
    // 203, added before the refused save, reaches the row now. It stands in 0,1, the cell that 202
    // left when it was moved.
    QCOMPARE(DesktopFixture::rows(m_db, 3),
             QStringList({QStringLiteral("1,2 %1 1 %2 201##p##0,0;203##p##0,1").arg(id, name)}));
    // opened again as saved: name, members, settings
    QVERIFY(c.open(id));
    QVERIFY(!c.slot()->isNew());
    QCOMPARE(c.controls()->getConferenceName(), name);
    QCOMPARE(c.desktop->getPartsNumbers(), QStringList({"201", "203"}));
    QCOMPARE(c.controls()->getMicModeName(), QStringLiteral("Broadcast"));
    QCOMPARE(c.panel->infoText(), QStringLiteral("Conference parts"));
}

void tst_AdHocConference::closingAndCopying()
{
    Conference c(&m_db);
    QVERIFY(c.open(QString()));
    c.panel->setDesktopPosition(QPoint(4, 0));
    QSignalSpy changed(c.panel, &HLMB_LinesContainerWidget::conferenceChanged);
    // a new conference closed without saving empties its cell
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::No, &script));
    press(c.controls(), "pushButton_close");
    QVERIFY(script.done());
    // An empty id and name tell the receiver to free the cell, because a conference that was never
    // saved has no row to return to.
    QCOMPARE(changed.takeFirst(), QList<QVariant>({QPoint(4, 0), QString(), QString()}));
    QVERIFY(DesktopFixture::rows(m_db, 0).isEmpty());
    // one opened without a cell takes a free cell at its first save, or says the desktop is full
    QVERIFY(c.open(QString()));
    c.desktop->addPartToConference(QStringLiteral("201"), QString(), false);
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    // freeCell still has its starting value, so no cell is offered. The box comes before the
    // answer, which is why its step was queued first.
    QVERIFY(!c.slot()->onSaveConference());
    QVERIFY(script.done());
    QCOMPARE(script.texts().last(), QStringLiteral("Can't save new conference because desktop is full."));
    QCOMPARE(script.titles().last(), QStringLiteral("Save error"));
    c.freeCell = QPoint(2, 1);
    QVERIFY(c.slot()->onSaveConference());
    QCOMPARE(c.slot()->position(), QPoint(2, 1));
    const QString id = c.slot()->confId();
    changed.clear();
    // a copy goes to a free cell under its new id and name; the original keeps its tile
    c.freeCell = QPoint(3, 3);
    // A copy is written as a row of its own and does not become the open conference, so later
    // saves go on to the original.
    QVERIFY(c.slot()->onSaveConference(true, QStringLiteral("Copy")));
    QCOMPARE(changed.count(), 1);
    const QString copyId = changed.first().at(1).toString();
    QVERIFY(copyId != id);
    QCOMPARE(changed.first().at(0).toPoint(), QPoint(3, 3));
    QCOMPARE(c.slot()->confId(), id);
    // rows sorts by posY first, so the original in 2,1 stands before the copy in 3,3 whatever the
    // order of saving was.
    QCOMPARE(DesktopFixture::rows(m_db, 0),
             QStringList({QStringLiteral("2,1 %1 1 Conference 201##p##0,0").arg(id),
                          QStringLiteral("3,3 %1 1 Copy 201##p##0,0").arg(copyId)}));
    // a copy onto a full desktop
    c.freeCell = QPoint(-1, -1);
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    QVERIFY(!c.slot()->onSaveConference(true, QStringLiteral("Copy 2")));
    QVERIFY(script.done());
    // Three boxes in the whole test: the save question at the first close and the full desktop
    // twice.
    QCOMPARE(script.texts().size(), 3);
    QCOMPARE(DesktopFixture::rows(m_db, 0).size(), 2);
    // with no database the save fails
    c.slot()->setChatterlyDB(nullptr);
    QVERIFY(!c.slot()->onSaveConference());
}

void tst_AdHocConference::saveDialog()
{
    struct Case
    {
        const char *button;
        QString name;
        int result;
    };
    // The number is what exec returns for the button, and the caller tells the three ways out by
    // it. The new name is filled in just for the case that saves under another name.
    for (const Case &k : {Case{"pushButton_Cancel", QString(), 2736}, Case{"pushButton_save", QString(), 2737},
                          Case{"pushButton_saveAs", QStringLiteral("New board"), 2738}}) {
        DialogSaveConference dialog;
        dialog.setConferenceName(QStringLiteral("Board <i>"));
        QCOMPARE(child<QLabel>(&dialog, "label_nameOld")->text(), QStringLiteral("Board <i>"));
        auto *saveAs = child<QPushButton>(&dialog, "pushButton_saveAs");
        QVERIFY(!saveAs->isEnabled());
        ModalScript script;
        // Both flags start with the opposite of what is expected, so a step that never ran would
        // be noticed.
        bool whileTyped = false;
        bool afterClearing = true;
        script.then(ModalScript::on<DialogSaveConference>([&](DialogSaveConference *d) {
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("lineEdit_newName"));
            QTest::keyClicks(edit, QStringLiteral("x"));
            whileTyped = saveAs->isEnabled();
            edit->clear();
            afterClearing = saveAs->isEnabled();
            edit->setText(k.name);
            // The press is put off to the next turn of the event loop, so the dialog closes after
            // the step has returned.
            QTimer::singleShot(0, d->findChild<QPushButton *>(QLatin1String(k.button)), &QPushButton::released);
            return true;
        }));
        QCOMPARE(dialog.exec(), k.result);
        QVERIFY(script.done());
        QVERIFY(whileTyped);
        QVERIFY(!afterClearing);
        QCOMPARE(dialog.newName(), k.name);
    }
}

// ---------------------------------------------------------------------------------------------
// Against the PBX test peer

void tst_AdHocConference::conferenceThroughThePeer()
{
    PeerLink net;
    auto *group = new PeerGroupCall(&net.peer);
    // The peer has to know the operator's number before the group is created, because that leg is
    // treated apart from the members.
    group->setOperatorNumber(kOwn);
    QVERIFY(net.open(PbxPeer::Transport::Tcp, m_dir.path(), quiet()));
    UserInfo::setUserId(QStringLiteral("7001"));
    UserInfo::setCatalogNumber(kOwn);
    PBXConnect *link = net.link->link;
    PBXReader *reader = net.link->reader;
    Conference c(&m_db);
    // the console window's and the controller's wiring, made here because the panel and the
    // desktop stand without the console window that holds them and relays for them (the window's
    // own relays: tst_consolewindow's adHocConference and relayThroughTheLink)
    bool startPaused = false;
    QObject::connect(c.panel, &HLMB_LinesContainerWidget::conferenceGroupCreate, link,
                     [link, &startPaused](QString id, QString name, QStringList parts, bool paused, bool denoise,
                                          bool drop, int tTh, int sTh, QString mic) {
                         // The panel's signal carries one value more than the link's method takes.
                         // The paused flag goes no further than this variable, which is compared
                         // below.
                         startPaused = paused;
                         QMetaObject::invokeMethod(link, [=] {
                             link->conferenceGroupCreate(id, name, parts, denoise, drop, tTh, sTh, mic);
                         });
                     });
    QObject::connect(c.panel, &HLMB_LinesContainerWidget::setAcousticInConference, link, &PBXConnect::conferenceGroupSetAcoustic);
    QObject::connect(c.desktop, &HLMB_ConferenceWidget::callConference, link, &PBXConnect::callConference);
    QObject::connect(c.desktop, &HLMB_ConferenceWidget::conferenceGroupAddMember, link, &PBXConnect::conferenceGroupAddMember);
    QObject::connect(c.desktop, &HLMB_ConferenceWidget::conferenceGroupDelMember, link, &PBXConnect::conferenceGroupDelMember);
    QObject::connect(c.desktop, &HLMB_ConferenceWidget::setAcousticInConference, link, &PBXConnect::conferenceGroupSetAcoustic);
    QObject::connect(reader, &PBXReader::groupConferenceChangeState, c.desktop, &HLMB_ConferenceWidget::onGroupConferenceChangeState);
    QObject::connect(reader, &PBXReader::callHasBeenReadFromHandler, c.desktop,
                     [&c](QSharedPointer<CallItem> item) { c.readCall(*item); });

    // more members than the PBX allows: nothing goes out
    QVERIFY(DesktopFixture::addConference(m_db, 0, 0, 0, QStringLiteral("BIG"), QStringLiteral("Big"),
                                          QStringLiteral("201;202;203;204"), QStringLiteral("0,1,1,1,3,2")));
    // One less than the four members of the stored conference, so the check before the call has to
    // refuse it as a whole and not call the first three.
    PBXInfo::setMaxConferenceMembers(3);
    QVERIFY(c.open(QStringLiteral("BIG")));
    press(c.controls(), "pushButton_call");
    press(c.controls(), "pushButton_ConnectConfirm");
    QVERIFY(logLines(c.controls()).contains(QStringLiteral("Max size of conference achieved (3). Can't call to all parts.")));
    // Nothing has changed since loading, so closing asks no save question, and no script is needed
    // to answer one.
    press(c.controls(), "pushButton_close");
    QVERIFY(c.slot()->confId().isEmpty());
    PBXInfo::setMaxConferenceMembers(10);

    QVERIFY(c.open(QString()));
    const QString confId = c.slot()->confId();
    c.desktop->addPartToConference(QStringLiteral("201"), QStringLiteral("Alice"), false);
    c.desktop->addPartToConference(QStringLiteral("202"), QStringLiteral("Bob"), false);
    c.desktop->addPartToConference(QStringLiteral("203"), QStringLiteral("Carol"), false);
    press(c.controls(), "pushButton_call");
    press(c.controls(), "pushButton_ConnectConfirm");
    QVERIFY(net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupCreate_REQ")));
    const PeerElement create = net.peer.received(QStringLiteral("Calls"), QStringLiteral("GroupCreate_REQ")).first();
    QCOMPARE(create.value(QStringLiteral("Type")), QStringLiteral("Conference"));
    // The conference id travels as User_Id. It comes back in the call records, where readCall
    // hands it to the desktop to recognise its own.
    QCOMPARE(create.value(QStringLiteral("User_Id")), confId);
    QCOMPARE(create.value(QStringLiteral("DetectTalk")), QStringLiteral("On"));
    // 500 and 1500 are the default positions 3 and 2 of the sliders, turned into thresholds for
    // the PBX.
    QCOMPARE(create.value(QStringLiteral("TalkingThreshold")), QStringLiteral("500"));
    QCOMPARE(create.value(QStringLiteral("SilenceThreshold")), QStringLiteral("1500"));
    QCOMPARE(create.value(QStringLiteral("AcousticsType")), QStringLiteral("Normal"));
    QCOMPARE(create.value(QStringLiteral("Denoise")), QStringLiteral("On"));
    QVERIFY(startPaused);
    QVERIFY(c.controls()->isPaused());
    // the group answers: the operator is called in on channel 0
    QVERIFY(net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ")));
    // The peer made this id up when it answered the creation, so the test has to ask for it before
    // it can name the group.
    const QString groupId = group->groupOf(confId);
    QCOMPARE(net.peer.received(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ")).first().value(QStringLiteral("Channel")),
             QStringLiteral("0"));
    QCOMPARE(c.desktop->groupId(), groupId);

    // the operator's leg comes up: the tiles go live
    QVERIFY(group->setLegState(groupId, kOwn, QStringLiteral("Connect_ST")));
    QTRY_VERIFY(c.desktop->isConferenceLive());
    QTRY_VERIFY(c.controls()->isInCall());
    QVERIFY(c.desktop->memberTile(QStringLiteral("201"))->isLive());
    // members: 201 rings and connects, 202 drops before connecting, 203 is prepared
    group->setLegState(groupId, QStringLiteral("201"), QStringLiteral("Alerting_ST"));
    group->setLegState(groupId, QStringLiteral("201"), QStringLiteral("Connect_ST"));
    group->setLegState(groupId, QStringLiteral("201"), QStringLiteral("Connect_ST"));
    group->setTalking(groupId, QStringLiteral("201"), true);
    group->setLegState(groupId, QStringLiteral("202"), QStringLiteral("Alerting_ST"));
    group->setLegState(groupId, QStringLiteral("203"), QStringLiteral("Reserve_ST"));
    // The state reported last is awaited; the reports before it have been handled by then, so the
    // counts below need no waiting. 202 rings and 201 is connected, while the operator's own leg
    // is not counted.
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("203"))->getCallState(), 14);
    QCOMPARE(child<QLabel>(c.controls(), "label_statRingingValue")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(c.controls(), "label_statConnectedValue")->text(), QStringLiteral("1"));
    group->setLegState(groupId, QStringLiteral("202"), QStringLiteral("Disconnect_ST"), QStringLiteral("busy_called"),
                       QStringLiteral("member"));
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("202"))->connectIcon(), 2);
    // the prepared member is called on its channel
    press(c.desktop->memberTile(QStringLiteral("203")), "pushButton_connect");
    // The number 2 asks for the second request of this kind, since the first one called the
    // operator. The same holds for the second acoustics request below.
    QVERIFY(net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ"), TiedProcess::kEventLimitMs, 2));
    QCOMPARE(net.peer.received(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ")).last().value(QStringLiteral("Channel")),
             c.desktop->memberTile(QStringLiteral("203"))->getChannel());
    // 202 again: added to the running group
    press(c.desktop->memberTile(QStringLiteral("202")), "pushButton_connect");
    QVERIFY(net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupAddMember_REQ")));
    // The peer lets an added member ring, so the tile leaves the state of its failed call without
    // any further press.
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("202"))->getCallState(), 6);
    // only one speaks, in the call
    child<QCheckBox>(c.controls(), "checkBox_onlyOneSpeaks")->click();
    QVERIFY(net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupConfAcoustics_REQ")));
    const PeerElement acoustics = net.peer.received(QStringLiteral("Calls"), QStringLiteral("GroupConfAcoustics_REQ")).first();
    QCOMPARE(acoustics.value(QStringLiteral("AcousticsType")), QStringLiteral("Broadcast"));
    QCOMPARE(acoustics.value(QStringLiteral("Channel")), QStringLiteral("0"));
    QCOMPARE(acoustics.value(QStringLiteral("Group_Id")), groupId);
    // Awaited on the tile and not set by the click: the mode changes when the peer's report
    // arrives.
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("201"))->getMicMode(), QStringLiteral("Broadcast"));
    // 201 is given the floor again: the one-speaker rule mutes the others that speak
    press(c.desktop->memberTile(QStringLiteral("201")), "pushButton_micMute");
    QVERIFY(net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupConfAcoustics_REQ"), TiedProcess::kEventLimitMs, 2));
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("201"))->getMicMode(), QStringLiteral("Normal"));
    // 202 connects and is given the floor: 201, who speaks, is muted by the one-speaker rule
    group->setLegState(groupId, QStringLiteral("202"), QStringLiteral("Connect_ST"));
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("202"))->getCallState(), 5);
    press(c.desktop->memberTile(QStringLiteral("202")), "pushButton_micMute");
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("202"))->getMicMode(), QStringLiteral("Normal"));
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("201"))->getMicMode(), QStringLiteral("Broadcast"));
    // 201 is disconnected from its tile
    press(c.desktop->memberTile(QStringLiteral("201")), "pushButton_diconnect");
    press(c.desktop->memberTile(QStringLiteral("201")), "pushButton_disconnectConfirm");
    QVERIFY(net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupDelMember_REQ")));
    QTRY_COMPARE(c.desktop->memberTile(QStringLiteral("201"))->getCallState(), 3);
    // the operator hangs up; the PBX ends the group
    QSignalSpy hangUp(c.panel, &HLMB_LinesContainerWidget::hangUpButtonPressed);
    press(c.controls(), "pushButton_disconnect");
    press(c.controls(), "pushButton_disconnectConfirm");
    QCOMPARE(hangUp.count(), 1);
    // The hang-up signal has no receiver in this test, so the end of the group is set off on the
    // peer by hand. The confirmation before it is what makes the log name the console.
    group->endGroup(groupId);
    QTRY_VERIFY(!c.controls()->isInCall());
    QVERIFY(!c.desktop->isConferenceLive());
    // 203 was prepared on a channel that went with the group. If the mark stayed, the next press
    // of its button would call a channel that no longer exists.
    QVERIFY(!c.desktop->memberTile(QStringLiteral("203"))->isReserved());
    QVERIFY(c.desktop->memberTile(QStringLiteral("203"))->property("qp_normalPart").toBool());
    const QStringList lines = logLines(c.controls());
    // Bob alone is released at the end: Alice was already disconnected and Carol never connected.
    // The second Connect_ST for Alice has left no line, and muting all has one line for every
    // member, the merely prepared Carol included.
    const QStringList expected = {
        "Conference begin: Conference",
        "Only one speaks: OFF",
        "Connect: Alice",
        "Prepared for call : Carol",
        "Disconnect by conference part or pbx: Bob",
        "Connecting: Bob",
        "Only one speaks: ON",
        "Mic off: Alice",
        "Mic off: Bob",
        "Mic off: Carol",
        "Mic on: Alice",
        "Connect: Bob",
        "Mic on: Bob",
        "Mic off: Alice",
        "Disconnect by console: Alice",
        "Part released: Bob",
        "Conference finished by console",
    };
    QCOMPARE(lines, expected);
}

// ---------------------------------------------------------------------------------------------
// Screenshots

void tst_AdHocConference::screenshots()
{
    for (const bool dark : {false, true}) {
        // The look is applied before the widgets are made, and each look gets its own Conference,
        // so nothing of the light one is left in the dark pictures.
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        Conference c(&m_db, QSize(720, 640));
        c.host.setWindowTitle(QStringLiteral("Ad-hoc conference"));
        c.host.show();
        QVERIFY(NtTry::exposed(&c.host));
        QVERIFY(c.open(QString()));
        HLMB_ConferenceWidget *d = c.desktop;
        const QStringList names = {"Alice Smith", "Bob Jones", "Carol White", "Dave Brown", "Eve Black",
                                   "Frank Green", "Grace Hall", ""};
        // The numbers run from 201 to 208. Eve with 205 is the momentary member, and 208 has no
        // name, so the picture shows a tile with the number alone.
        for (int i = 0; i < names.size(); ++i)
            d->addPartToConference(QString::number(201 + i), names.at(i), i == 4);
        WindowShots::save(&c.host, QStringLiteral("adhoc-desktop-members"), dark);
        // live: connected and talking, connected and muted, ringing, dropped before connecting,
        // prepared, released
        CallItem own;
        // The operator's own leg goes first, because it makes the conference live; the tiles show
        // their call states and buttons after that.
        own.userId = c.slot()->confId();
        own.calledNumber = kOwn;
        own.channel = QStringLiteral("0");
        own.state = 5;
        c.readCall(own);
        // Makes the record the PBX would send for a member and passes it on like the console
        // window. The channel is the number less 200, so 201 talks on channel 1.
        const auto leg = [&](const QString &number, int state, const QString &mic = QStringLiteral("Normal"),
                             const QString &talk = QString(), const QString &source = QString()) {
            CallItem item;
            item.userId = c.slot()->confId();
            item.calledNumber = number;
            item.channel = QString::number(number.toInt() - 200);
            item.state = state;
            item.accousticsType = mic;
            item.talkState = talk;
            item.relSource = source;
            c.readCall(item);
        };
        leg("201", 5, "Normal", "Talking");
        leg("202", 5, "Broadcast");
        leg("203", 6);
        leg("204", 6);
        // 204 rang and never connected, which gives the crossed icon. 206 further down connects
        // first and is then released, which looks different.
        leg("204", 9, "Normal", QString(), "member");
        leg("205", 14);
        leg("206", 5);
        leg("206", 3);
        auto *stack = child<QStackedWidget>(d->memberTile("207"), "stackedWidget");
        leg("207", 5);
        press(d->memberTile("207"), "pushButton_diconnect");
        // The question has to stand on the tile when the picture is taken; its timer still has its
        // normal interval here.
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_disconnect"));
        const QStringList clipped = WindowShots::clippedTexts(&c.host);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        WindowShots::save(&c.host, QStringLiteral("adhoc-desktop-live"), dark);
        // the panel's pages: the levels open, the call confirmation, the hang-up confirmation
        press(c.controls(), "pushButton_changeThresholds");
        press(c.controls(), "pushButton_disconnect");
        WindowShots::save(&c.host, QStringLiteral("adhoc-panel-hangup-levels"), dark);
        press(c.controls(), "pushButton_disconnectCancel");
        // The call button is hidden during a call, so the call has to end before the picture of
        // its confirmation.
        c.panel->setConferenceInCallState(false);
        press(c.controls(), "pushButton_call");
        press(c.controls(), "pushButton_editName");
        WindowShots::save(&c.host, QStringLiteral("adhoc-panel-call-name"), dark);
        DialogSaveConference dialog(&c.host);
        dialog.setConferenceName(QStringLiteral("Board meeting"));
        // Shown with show and not with exec, which would wait for an answer and never get to the
        // picture.
        dialog.show();
        QVERIFY(NtTry::exposed(&dialog));
        WindowShots::save(&dialog, QStringLiteral("adhoc-save-dialog"), dark);
    }
    // The look belongs to the whole process, so the light one is put back after the dark turn.
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

// Creates the QApplication the widgets need and then runs the slots. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_AdHocConference)
#include "tst_adhocconference.moc"
