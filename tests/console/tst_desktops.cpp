// The console desktops on a real user database: the tile (presence with its do-not-disturb rules,
// overlay buttons, content moves, looks), the grid (geometry, rows of the table, buttons, editor
// changes, drops, copies of conferences, a new database), the manager (settings, edit routing,
// clearing, presence in slices) and the tile editor; screenshots of a desktop, the tile editor and
// the chooser. The chooser's answers and the desktop files are tested in tst_desktopfiles. Boxes
// are answered with ModalScript; drops are called as the drop event calls them.

#include "../database/testsupport.h"
#include "desktopfixture.h"
#include "appglobals.h"
#include "fixedtabstyle.h"
#include "hlmb_addnewtodesktopwidget.h"
#include "hlmb_desktochooserdialog.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "iconchooser.h"
#include "modalscript.h"
#include "ntresources.h"
#include "pbxinfo.h"
#include "qtextcodecibm852.h"
#include "startup.h"
#include "statusitem.h"
#include "transparentbuttonwidget.h"
#include "widgetfordesktop.h"
#include "windowshots.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace DesktopFixture;
using TestSupport::LogCapture;

namespace {

// a presence report as "state|dnd" or "state|dnd|custom"
tTilePresence report(const QString &text)
{
    // Splits at the bars: "BUSY||4" gives state BUSY, an empty do-not-disturb text and custom
    // state 4, while "|on" gives an empty state and "on". A part that is not there reads as an
    // empty string, since value() does not fail past the end of the list.
    const QStringList parts = text.split(QLatin1Char('|'));
    tTilePresence p;
    p.state = parts.value(0);
    p.dnd = parts.value(1);
    // A missing third part must stay apart from 0: CustomStateNotSet leaves the tile's custom
    // state as it is, while 0 takes its picture away.
    p.customState = parts.size() > 2 ? parts.at(2).toInt() : StatusItem::CustomStateNotSet;
    return p;
}

// The reference way to put one report on a tile: state and do-not-disturb go in together, the
// custom state only when the report carries one. Single and merged reports both pass through here
// in the tests, so a difference between two tiles can only come from the reports themselves.
void apply(WidgetForDesktop &tile, const tTilePresence &p)
{
    tile.setPhoneState(p.state, p.dnd);
    if (p.customState != StatusItem::CustomStateNotSet)
        tile.setCustomState(p.customState);
}

// what the tile's phone-state label shows: "" nothing, "DND", or the state whose picture it is
QString shownState(const WidgetForDesktop &tile, IconChooser &icons)
{
    // The tile gives out a picture and no name for it, so the name is found by comparing pixels
    // with the pictures of the same icon chooser. It can differ from phoneState(), which is why
    // the tests look at both.
    const QPixmap p = tile.phoneStatePixmap();
    if (p.isNull())
        return QString();
    // QImage holds two images of different formats to be unequal even when they look the same, so
    // both sides are brought to ARGB32 before they are compared.
    const QImage image = p.toImage().convertToFormat(QImage::Format_ARGB32);
    const auto same = [&image](const QImage &other) {
        return image == other.convertToFormat(QImage::Format_ARGB32);
    };
    // Do-not-disturb is looked for first because its picture stands in place of the picture of the
    // phone state, which the tile goes on storing underneath.
    if (same(*icons.chosePhoneStateImageForSubscriber(QStringLiteral("DND"))))
        return QStringLiteral("DND");
    // The first state whose picture matches gives the name, so should two states come to share a
    // picture, the one listed earlier would be returned.
    for (const char *state : {"BUSY", "RING", "SLEEP", "OUTOFORDER", "FREE"}) {
        if (same(icons.chosePhonePixmapForSubscriber(QLatin1String(state))->toImage()))
            return QLatin1String(state);
    }
    // A picture that matches nothing gets a name of its own, so that a wrong picture fails a
    // comparison instead of passing for an empty label.
    return QStringLiteral("OTHER");
}

// a contact tile as the grid fills one
void fillContact(WidgetForDesktop &tile, const QString &name, const QString &number, const QString &id)
{
    // Outside edit mode these setters alone make the tile a contact. The kind is set explicitly
    // because the same tile may have held a conference, and the contact's id is kept apart from a
    // conference's id.
    tile.setName(name);
    tile.setNumber(number);
    tile.setConference(false);
    tile.setContactId(id);
}

// A conference gets no number here: a tile of that kind hides its number label, which
// tileContentMoves checks before it swaps the contents.
void fillConference(WidgetForDesktop &tile, const QString &name, const QString &id)
{
    tile.setName(name);
    tile.setConference(true);
    tile.setConferenceId(id);
}

// The data carries the tile format with an empty body, because handleDrop is given the dragged
// tile itself as an argument. The caller owns the returned object; the tests hold it in a
// unique_ptr.
QMimeData *tileMime()
{
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(WidgetForDesktop::dragMimeType), QByteArray());
    return mime;
}

// the centre of a cell of a grid
QPoint cellCentre(const HLMB_DesktopWidget &grid, int x, int y)
{
    // Uses the grid's own cell size, so the point stays in the cell at whatever size the grid has.
    // With cells of 333 x 50 the cell 2,3 gives 2 * 333 + 166 = 832 and 3 * 50 + 25 = 175.
    const QSize c = grid.getCellSize();
    return QPoint(x * c.width() + c.width() / 2, y * c.height() + c.height() / 2);
}

} // namespace

// Three levels are tested with the same helpers: a tile standing alone, a grid built by grid()
// without a manager, and the whole manager from manager(). The lower levels need no window on the
// screen unless a test looks at visibility, so a failure there points at the tile or grid rather
// than at the manager's layout.
class TestDesktops : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests; when one of its checks fails, Qt Test runs none of the test
    // functions.
    void initTestCase();
    // Qt Test calls init() and cleanup() around each test function and around each of its data
    // rows, so the rows of one table do not see each other's settings or tiles.
    void init();
    void cleanup();

    // tile
    void tilePresence_data();
    // A slot whose name ends in _data fills the table for the slot of the same name without the
    // ending. The two names must be changed together, or the test runs without its rows and QFETCH
    // finds no data.
    void tilePresence();
    void mergedPresenceShowsWhatEachReportWould();
    void statePicturesTakeTheirPlace();
    void keptFramesLookAsDrawnOnTheTile_data();
    void keptFramesLookAsDrawnOnTheTile();
    void tileOverlayButtons();
    void tileMouse();
    void tileContentMoves();
    void tileLooks_data();
    void tileLooks();

    // grid
    void gridGeometry_data();
    void gridGeometry();
    void hiddenFlagFollowsTheBiggerRows();
    void tilesComeFromTheTable();
    void moreTilesWhereSmallerOnesFit_data();
    void moreTilesWhereSmallerOnesFit();
    void scrollsToTheRowsBelow_data();
    void scrollsToTheRowsBelow();
    void tileButtonsAct();
    void editorChangesRows();
    void dropMovesAndSwaps();
    void copyOfAConference();
    void newDatabaseShowsItsOwnTiles();

    // manager
    void firstLayoutAndSettings();
    void tabTitlesAreElided();
    void changesGoToTheDesktopInEdit();
    void clearing();
    void presenceReachesTilesInSlices();
    void rowsInsideWhateverTheOrder_data();
    void rowsInsideWhateverTheOrder();

    // tile editor
    void tileEditor();

    // a desktop as a person sees it, in both looks and both sizes
    void desktopShots();

private:
    // The default number 1 is why most grid tests store their tiles under desktop 1. Desktop 0 is
    // a special case that measures its own size, and gridGeometry builds it by hand.
    std::unique_ptr<HLMB_DesktopWidget> grid(const QSize &reference, int number = 1);
    // the manager shown at a fixed size, its first layout done
    std::unique_ptr<HLMB_DesktopManager> manager(const QSize &size = QSize(1000, 500));

    // The temporary folder under which the tests keep their files; QTemporaryDir deletes it
    // together with the test object.
    QTemporaryDir m_root;
    // One connection object for the whole run, opened on a new user before each test. Grids and
    // managers get its address, so they have to be gone before cleanup() closes it; as locals of
    // the test functions they are.
    QSqlDatabase m_db;
    // Raised before it is used, so the first test opens user 501. A number is not used twice,
    // which keeps the tiles stored by one data row out of the next.
    int m_user = 500;
    // Shared by the tiles and by shownState(), which needs the same pictures to recognise what a
    // tile shows. The manager is built without it.
    IconChooser *m_icons = nullptr;
};

// Prepares what the whole run shares. The temporary folder is checked before its path is handed
// on, and the text codec is registered before init() first names that code page.
void TestDesktops::initTestCase()
{
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    QVERIFY(QTextCodecIBM852::registerCodec());
    QVERIFY(ntResourcesAvailable());
    StartUp::applyFont(*qApp);
    // The test object is the parent and deletes the chooser, so the tiles and grids that are
    // handed the bare pointer do not own it.
    m_icons = new IconChooser(this);
}

// Each test starts from empty settings and an empty user. Without the clearing, a number of
// desktops or a scale written by one test, such as the desktop0scale of 1 that desktopShots leaves
// behind, would change the layout of the next.
void TestDesktops::init()
{
    QSettings().clear();
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    QVERIFY(openUser(m_db, QString::number(++m_user)));
}

// A failed check returns from the test function at once, so what must be undone in any case is
// undone here: the dark mode is global to the program and would otherwise colour the tests after
// it.
void TestDesktops::cleanup()
{
    AppGlobals::setDarkMode(false);
    closeUser(m_db);
}

// Builds one desktop without a manager: its number and size are fixed first, then it gets the
// database and lays itself out. The widget is resized to the reference size, so geometry worked
// out from either agrees. It is not shown; tests that ask about visibility show it themselves. The
// returned pointer owns the widget, which has no parent.
std::unique_ptr<HLMB_DesktopWidget> TestDesktops::grid(const QSize &reference, int number)
{
    auto d = std::make_unique<HLMB_DesktopWidget>(nullptr, m_icons);
    d->setDesktopNumber(number);
    d->setReferenceSize(reference);
    d->resize(reference);
    d->setDatabase(&m_db);
    d->initDesktop();
    return d;
}

// Shows a manager and waits until its desktops are laid out, because before that they have no
// tiles to look at. Null means the layout did not come in time, so callers check the pointer
// before they use it.
std::unique_ptr<HLMB_DesktopManager> TestDesktops::manager(const QSize &size)
{
    auto m = std::make_unique<HLMB_DesktopManager>();
    // The spy has to be there before show(), since the signal comes once the window is up and a
    // later spy could miss it.
    QSignalSpy ready(m.get(), &HLMB_DesktopManager::desktopsReady);
    m->setDatabase(&m_db);
    m->resize(size);
    m->show();
    // wait() counts only a signal that arrives while it waits. This holds because the layout runs
    // from the event loop after the first paint, not inside show().
    if (!ready.wait(10000))
        return nullptr;
    return m;
}

// ---------------------------------------------------------------------------------------------
// Tile

void TestDesktops::tilePresence_data()
{
    // The column "stored" is the text phoneState() returns, and "shown" is the picture as
    // shownState() names it. They are separate because do-not-disturb and unknown texts change one
    // without the other.
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<bool>("dnd");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("busy") << QStringList{"BUSY|"} << false << "BUSY" << "BUSY";
    // The second report has an empty state, so BUSY stays stored while the picture changes to
    // do-not-disturb.
    QTest::newRow("do not disturb") << QStringList{"BUSY|", "|on"} << true << "BUSY" << "DND";
    QTest::newRow("busy in do not disturb keeps its picture")
        << QStringList{"|ON", "BUSY|"} << true << "BUSY" << "DND";
    // The state that arrived under do-not-disturb was stored without being drawn; "off" brings it
    // into sight without a new state report.
    QTest::newRow("then off shows busy") << QStringList{"|ON", "BUSY|", "|off"} << false << "BUSY" << "BUSY";
    QTest::newRow("busy with off shows busy") << QStringList{"RING|", "BUSY|off"} << false << "BUSY" << "BUSY";
    // Traced: RING is drawn; BUSY with the unknown text "maybe" is stored but the RING picture
    // stays; OFF then draws the stored BUSY. The capitals also show that the case of the
    // do-not-disturb text does not matter.
    QTest::newRow("off alone redraws the state kept") << QStringList{"RING|", "BUSY|maybe", "|OFF"} << false << "BUSY"
                                                      << "BUSY";
    QTest::newRow("another text changes nothing shown") << QStringList{"RING|", "BUSY|maybe"} << false << "BUSY"
                                                        << "RING";
    // The state is stored as it was written, in small letters, but compared without regard to
    // case, and a free phone has no picture.
    QTest::newRow("free in any case") << QStringList{"BUSY|", "free|"} << false << "free" << "";
    QTest::newRow("offline") << QStringList{"BUSY|", "Offline|"} << false << "Offline" << "";
    QTest::newRow("empty") << QStringList{"BUSY|", "EMPTY|"} << false << "EMPTY" << "";
    // A report with nothing in it must not wipe the state: an empty text means "not reported", not
    // "free".
    QTest::newRow("both empty") << QStringList{"SLEEP|", "|"} << false << "SLEEP" << "SLEEP";
}

// Applies the reports of a row in order to one tile, because what a report leaves depends on those
// before it. The custom state is tried at the end of each row, so it is seen to work beside any
// phone state, with or without do-not-disturb.
void TestDesktops::tilePresence()
{
    QFETCH(QStringList, reports);
    WidgetForDesktop tile(nullptr, m_icons);
    fillContact(tile, QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("7"));
    for (const QString &r : reports)
        apply(tile, report(r));
    QTEST(tile.isDnd(), "dnd");
    QTEST(tile.phoneState(), "stored");
    QTEST(shownState(tile, *m_icons), "shown");

    // a custom state shows a picture, 0 takes it away
    tile.setCustomState(3);
    // The kept picture and the one in the label are both checked, as a tile could store the
    // picture and yet not put it on show.
    QVERIFY(!tile.customStatePixmap().isNull());
    QVERIFY(!tile.findChild<QLabel *>(QStringLiteral("label_customState"))->pixmap(Qt::ReturnByValue).isNull());
    tile.setCustomState(0);
    QVERIFY(tile.customStatePixmap().isNull());
}

// A state picture shows beside the name or the number, where an empty one keeps its place: the
// texts stand where they stand beside a picture. A tile too narrow beside its edit buttons leaves
// the pictures out for the number, and shows them again once the buttons go.
void TestDesktops::statePicturesTakeTheirPlace()
{
    // The order of the steps matters: first the layout without pictures is recorded as the
    // reference, then the labels are shown by hand to prove it did not depend on their being
    // hidden, and only then do real reports come.
    WidgetForDesktop tile(nullptr, m_icons);
    tile.setTileSize(QSize(280, 50));
    // the normal size, as its desktop gives it
    tile.setScale(0);
    fillContact(tile, QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("7"));
    tile.show();
    // isVisible() is true only for a widget whose window is shown, so the tile must be on the
    // screen before the labels are asked.
    QVERIFY(NtTry::exposed(&tile));
    auto *phone = tile.findChild<QLabel *>(QStringLiteral("label_phoneState"));
    auto *custom = tile.findChild<QLabel *>(QStringLiteral("label_customState"));
    auto *name = tile.findChild<QLabel *>(QStringLiteral("label_name"));
    auto *number = tile.findChild<QLabel *>(QStringLiteral("label_num"));
    QVERIFY(phone && custom && name && number);
    // Activating the layout first makes it place the labels now; otherwise the geometry read could
    // be the one from before the last change.
    const auto geometries = [&] {
        tile.layout()->activate();
        return QList<QRect>{name->geometry(), number->geometry(), phone->geometry(), custom->geometry()};
    };
    QVERIFY(!phone->isVisible());
    QVERIFY(!custom->isVisible());
    const QList<QRect> empty = geometries();
    // the same place as the empty labels had when they were shown
    phone->show();
    custom->show();
    QCOMPARE(geometries(), empty);
    // Both labels were shown by hand just before. A report that gives neither of them a picture
    // has to hide them again, the custom one too, although the report says nothing of a custom
    // state.
    apply(tile, report(QStringLiteral("FREE|")));
    QVERIFY(!phone->isVisible());
    QVERIFY(!custom->isVisible());

    apply(tile, report(QStringLiteral("BUSY|")));
    tile.setCustomState(3);
    QVERIFY(phone->isVisible());
    QVERIFY(custom->isVisible());
    QVERIFY2(phone->geometry().left() > number->geometry().left(), "the phone's state beside the number");
    QVERIFY2(custom->geometry().left() > name->geometry().left(), "the custom state beside the name");

    // too narrow for the number and the pictures beside two buttons
    tile.setTileSize(QSize(130, 50));
    // Edit mode puts the remove and edit buttons on a contact's tile, which leaves too little of
    // the 130 pixels for the number and the pictures together. The states themselves are kept, so
    // leaving edit mode brings the pictures back without a new report.
    tile.setEditMode(true);
    QVERIFY(!phone->isVisible());
    QVERIFY(!custom->isVisible());
    tile.setEditMode(false);
    QVERIFY(phone->isVisible());
    QVERIFY(custom->isVisible());
    // a state picture gone, its label is no longer shown
    apply(tile, report(QStringLiteral("FREE|")));
    tile.setCustomState(0);
    QVERIFY(!phone->isVisible());
    QVERIFY(!custom->isVisible());
}

// Reports merged per subscriber leave every tile as the reports one by one would, from any start.
void TestDesktops::mergedPresenceShowsWhatEachReportWould()
{
    // Empty texts and CustomStateNotSet stand in these lists more than once so that they are drawn
    // more often. Reports that leave something out are where merging can go wrong, because an
    // empty part must not cover an earlier value.
    const QStringList states = {"BUSY", "RING", "", "FREE", "SLEEP"};
    const QStringList dnds = {"", "", "on", "ON", "off", "Off", "later"};
    const QVector<int> customs = {StatusItem::CustomStateNotSet, StatusItem::CustomStateNotSet, 0, 3, 5};
    // A fixed seed gives the same sequences on each run, so a failure can be repeated. The seed
    // and the order of the draws also decide how many reports are merged away, which is checked
    // after the rounds.
    QRandomGenerator random(36);
    int mergedAway = 0;
    for (int round = 0; round < 400; ++round) {
        QVector<tTilePresence> sequence;
        // One to eight reports, as bounded(8) gives 0 to 7. Single reports are among them, so a
        // sequence with nothing to merge is covered as well.
        const int length = 1 + random.bounded(8);
        for (int i = 0; i < length; ++i)
            sequence.append({states.at(random.bounded(states.size())), dnds.at(random.bounded(dnds.size())),
                             customs.at(random.bounded(customs.size()))});
        QVector<tTilePresence> merged;
        // mergePresence() changes the list in place: it folds a report into what is already there
        // or keeps it as a further entry, when the outcome on a tile depends on both.
        for (const tTilePresence &p : qAsConst(sequence))
            HLMB_DesktopManager::mergePresence(merged, p);
        mergedAway += sequence.size() - merged.size();
        // A merged list must be right for tiles it knows nothing about, so it is tried on a
        // ringing tile without do-not-disturb and on one that has do-not-disturb and no state yet.
        for (const QString &start : {QStringLiteral("RING|"), QStringLiteral("|on")}) {
            WidgetForDesktop one(nullptr, m_icons);
            WidgetForDesktop all(nullptr, m_icons);
            apply(one, report(start));
            apply(all, report(start));
            for (const tTilePresence &p : qAsConst(sequence))
                apply(one, p);
            for (const tTilePresence &p : qAsConst(merged))
                apply(all, p);
            // The picture is compared as well as the stored state. After BUSY with an unknown
            // do-not-disturb text the two differ, and a merge that kept only the last state would
            // lose the older picture.
            const auto describe = [this](const WidgetForDesktop &t) {
                return QStringLiteral("%1 %2 %3 %4")
                    .arg(t.isDnd())
                    .arg(t.phoneState(), shownState(t, *m_icons))
                    .arg(t.customState());
            };
            QCOMPARE(describe(all), describe(one));
        }
    }
    // Guards the test itself: a mergePresence() that merely appended the reports would pass the
    // comparisons above, but would leave this count at 0.
    QVERIFY2(mergedAway > 150, qPrintable(QString::number(mergedAway)));

    // a burst of one subscriber's changes without do-not-disturb is one report
    QVector<tTilePresence> burst;
    // The states alternate, with BUSY for odd numbers, so the hundredth report (i = 99) is BUSY
    // and that is what the single entry left must say.
    for (int i = 0; i < 100; ++i)
        HLMB_DesktopManager::mergePresence(burst, {i % 2 ? QStringLiteral("BUSY") : QStringLiteral("FREE"),
                                                   QString(), StatusItem::CustomStateNotSet});
    QCOMPARE(burst.size(), 1);
    QCOMPARE(burst.first().state, QStringLiteral("BUSY"));
}

// Follows one tile through the kinds it can have, with and without edit mode, and checks which
// buttons each offers. The checks of tool tips and places come late on purpose: a button is made
// when it is first needed, and only after these steps do the buttons of modes 5 to 10 exist.
void TestDesktops::tileOverlayButtons()
{
    WidgetForDesktop tile(nullptr, m_icons);
    // The cell is given so that the reports of the buttons can be told from a default position
    // further down.
    tile.setPosition(QPoint(2, 3));
    tile.setTileSize(QSize(333, 50));
    // no edit mode yet: the tile has not needed its buttons
    QVERIFY(!tile.overlayButton(5));
    // Asks isHidden() and not isVisible(), because this tile is not shown and isVisible() would be
    // false for its buttons in any case. Modes whose button does not exist yet are passed over.
    const auto visibleModes = [&tile] {
        QList<int> modes;
        for (int mode = 5; mode <= 10; ++mode) {
            if (tile.overlayButton(mode) && !tile.overlayButton(mode)->isHidden())
                modes << mode;
        }
        return modes;
    };
    // a free cell in edit mode offers a contact and a new conference
    tile.setEditMode(true);
    QCOMPARE(visibleModes(), (QList<int>{5, 6}));
    fillContact(tile, QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("7"));
    // The tile was filled while in edit mode, so it must change its buttons by itself when its
    // content changes, without edit mode being switched off and on.
    QCOMPARE(visibleModes(), (QList<int>{7, 8}));
    QCOMPARE(tile.cursor().shape(), Qt::SizeAllCursor);
    // a long name and the number stop left of the buttons, and run to the tile's end without them
    const auto textsClear = [&tile] {
        // Returns the overlaps as text, empty when there are none, so that a failure names the
        // label and the button. The layout is activated first, because the names and buttons have
        // just been changed.
        tile.layout()->activate();
        QStringList over;
        for (const char *label : {"label_name", "label_num"})
            for (int mode = 5; mode <= 10; ++mode)
                if (tile.overlayButton(mode) && !tile.overlayButton(mode)->isHidden() &&
                    tile.findChild<QLabel *>(QLatin1String(label))->geometry().intersects(
                        tile.overlayButton(mode)->geometry()))
                    over << QStringLiteral("%1 under %2").arg(QLatin1String(label)).arg(mode);
        return over.join(QStringLiteral(", "));
    };
    tile.setName(QStringLiteral("Konstantynopolitańczykówna"));
    QVERIFY2(textsClear().isEmpty(), qPrintable(textsClear()));
    const int nameInEdit = tile.findChild<QLabel *>(QStringLiteral("label_name"))->width();
    // In edit mode a further button may narrow the texts again, so the overlap is checked with it
    // as well. It is taken away before the tile becomes a conference, or mode 10 would be in the
    // list that follows.
    tile.setAddToConferenceVisible(true);
    QVERIFY2(textsClear().isEmpty(), qPrintable(textsClear()));
    tile.setAddToConferenceVisible(false);
    tile.setConference(true);
    // A conference offers a copy (9) where a contact offers its editor (8); removing (7) is common
    // to both.
    QCOMPARE(visibleModes(), (QList<int>{7, 9}));
    tile.setEditMode(false);
    QCOMPARE(visibleModes(), QList<int>{});
    tile.layout()->activate();
    QVERIFY(tile.findChild<QLabel *>(QStringLiteral("label_name"))->width() > nameInEdit);
    tile.setAddToConferenceVisible(true);
    QCOMPARE(visibleModes(), QList<int>{10});
    QVERIFY2(textsClear().isEmpty(), qPrintable(textsClear()));

    // tool tips, and where the buttons sit: side by side, inside the tile, centred in height
    const QStringList tips = {"Add contact to desktop",     "Add new conference to desktop",
                              "Remove contact from desktop", "Edit contact on desktop",
                              "Copy confernece as new one",  "Add to confernece"};
    // The list of tips starts at mode 5, so mode 7 reads tips.at(2), the text of the remove
    // button.
    for (int mode = 5; mode <= 10; ++mode)
        QCOMPARE(tile.overlayButton(mode)->button()->toolTip(), tips.at(mode - 5));
    const QRect remove = tile.overlayButton(7)->geometry();
    const QRect edit = tile.overlayButton(8)->geometry();
    // QRect::right() is the last pixel inside the rectangle, so a margin of 5 pixels in a tile 333
    // wide gives 333 - 5 - 1 = 327.
    QCOMPARE(edit.right(), 333 - 5 - 1);
    QVERIFY2(remove.right() < edit.left(), "remove and edit overlap");
    QCOMPARE(remove.center().y(), edit.center().y());
    QCOMPARE(tile.overlayButton(5)->x(), 5);
    QCOMPARE(tile.overlayButton(6)->geometry().right(), 333 - 5 - 1);
    QVERIFY2(!tile.overlayButton(5)->geometry().intersects(tile.overlayButton(6)->geometry()), "the offers overlap");

    // each button reports its code with the tile's cell
    const QList<QPair<int, int>> codes = {{5, ButtonAddContact},     {6, ButtonNewConference}, {7, ButtonRemove},
                                          {8, ButtonEdit},           {9, ButtonCopyConference}, {10, ButtonPress}};
    QSignalSpy pressed(&tile, &WidgetForDesktop::widgetForDesktopButtonPressed);
    tile.setConference(false);
    for (const auto &code : codes) {
        // click() works on an enabled button even when it is hidden, so the six codes can be
        // checked on one tile without bringing it into six different states. The spy collects the
        // reports of the whole loop, hence last().
        tile.overlayButton(code.first)->button()->click();
        // The add-to-conference button (10) reports ButtonPress, the same code as a click on the
        // tile itself, so the receiver cannot tell the two apart by the code.
        QCOMPARE(pressed.last().at(0).value<tWidgetForDesktopButton>(), tWidgetForDesktopButton(code.second));
        QCOMPARE(pressed.last().at(1).toPoint(), QPoint(2, 3));
        // the new-conference button makes the cell a conference first
        if (code.first == 6)
            QVERIFY(tile.isConference());
    }
    // Asking for the add-to-conference button is not enough to show it: a free cell has nobody to
    // add, so the button stays hidden there.
    tile.clearTile(false);
    tile.setAddToConferenceVisible(true);
    QVERIFY(tile.overlayButton(10)->isHidden());
}

// Checks when the tile itself reports a click: press and release both inside it, and not in edit
// mode, where its overlay buttons do the reporting.
void TestDesktops::tileMouse()
{
    WidgetForDesktop tile(nullptr, m_icons);
    tile.setPosition(QPoint(1, 4));
    tile.setTileSize(QSize(300, 50));
    QSignalSpy pressed(&tile, &WidgetForDesktop::widgetForDesktopButtonPressed);
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(150, 25));
    // a free tile reports too: the grid decides
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().at(0).value<tWidgetForDesktopButton>(), ButtonPress);
    QCOMPARE(pressed.first().at(1).toPoint(), QPoint(1, 4));
    QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(150, 25));
    // The release at x = 320 lies outside the tile of 300 pixels, so the press is taken back and
    // the count stays at 1.
    QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(320, 25));
    QCOMPARE(pressed.count(), 1);
    tile.setEditMode(true);
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(150, 25));
    QCOMPARE(pressed.count(), 1);
}

// Swaps the contents of a contact and a conference through getData() and setData(), the two
// differing in as much as they can: kind, ids, phone state, do-not-disturb and custom state. What
// is left over from the old content would show on the other tile.
void TestDesktops::tileContentMoves()
{
    WidgetForDesktop a(nullptr, m_icons);
    WidgetForDesktop b(nullptr, m_icons);
    fillContact(a, QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("7"));
    // Leaves three things to carry over: BUSY stored, custom state 4, and do-not-disturb covering
    // the picture.
    apply(a, report(QStringLiteral("BUSY||4")));
    apply(a, report(QStringLiteral("|on")));
    fillConference(b, QStringLiteral("Board"), QStringLiteral("C1"));
    auto *bNumber = b.findChild<QLabel *>(QStringLiteral("label_num"));
    QVERIFY(bNumber->isHidden());

    // Both contents are read before either tile is written; writing the first tile earlier would
    // lose what it held.
    const tWidgetForDesktopData first = a.getData();
    const tWidgetForDesktopData second = b.getData();
    a.setData(second);
    b.setData(first);
    QCOMPARE(b.getName(), QStringLiteral("Anna"));
    QCOMPARE(b.getNumber(), QStringLiteral("201"));
    QCOMPARE(b.getContactId(), QStringLiteral("7"));
    QVERIFY(b.isDnd());
    QCOMPARE(shownState(b, *m_icons), QStringLiteral("DND"));
    QCOMPARE(b.customState(), 4);
    // the cell that held a conference shows its number again
    QVERIFY(!bNumber->isHidden());
    QVERIFY(a.isConference());
    QCOMPARE(a.getConferenceId(), QStringLiteral("C1"));
    // Data without presence must also clear the presence: the conference must not inherit the
    // do-not-disturb of the contact that was in this cell.
    QVERIFY(!a.isDnd());
    QCOMPARE(shownState(a, *m_icons), QString());

    // clearing keeps the edit mode only when asked to
    b.setEditMode(true);
    // The argument says whether edit mode is kept. A cell emptied during editing has to go on
    // offering its add buttons, so the content and presence go while the mode stays.
    b.clearTile(true);
    QVERIFY(b.isFree());
    QVERIFY(b.isEditMode());
    QCOMPARE(b.getContactId(), QString());
    QCOMPARE(shownState(b, *m_icons), QString());
    QCOMPARE(b.customState(), 0);
    a.setEditMode(true);
    a.clearTile(false);
    QVERIFY(!a.isEditMode());
    QVERIFY(!a.isConference());
}

void TestDesktops::tileLooks_data()
{
    // A row gives the look, the kind and the background colour expected inside the frame. In the
    // dark look a free cell and a contact share one colour, so there only the conference stands
    // out by its background.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("background");
    QTest::newRow("light free") << false << "free" << QColor("#f2f2f2");
    QTest::newRow("light contact") << false << "contact" << QColor("#e6f5ff");
    QTest::newRow("light conference") << false << "conference" << QColor("#ffe5cc");
    QTest::newRow("dark free") << true << "free" << QColor("#3c3c3c");
    QTest::newRow("dark contact") << true << "contact" << QColor("#3c3c3c");
    QTest::newRow("dark conference") << true << "conference" << QColor("#6b4423");
    QTest::newRow("edited") << false << "edited" << QColor("#e6f5ff");
}

void TestDesktops::tileLooks()
{
    QFETCH(bool, dark);
    QFETCH(QString, kind);
    QFETCH(QColor, background);
    AppGlobals::setDarkMode(dark);
    WidgetForDesktop tile(nullptr, m_icons);
    tile.setTileSize(QSize(280, 50));
    if (kind == QLatin1String("contact") || kind == QLatin1String("edited"))
        fillContact(tile, QStringLiteral("Anna"), QStringLiteral("201"), QStringLiteral("7"));
    else if (kind == QLatin1String("conference"))
        fillConference(tile, QStringLiteral("Board"), QStringLiteral("C1"));
    // Set for every kind, as false for those not being edited, so the mark cannot be on by
    // accident. The "edited" kind is a contact with the mark, and its background must stay that of
    // a contact.
    tile.setEditedMark(kind == QLatin1String("edited"));
    // grab() draws the widget into a picture even though it is not shown, so this test needs no
    // window on the screen.
    const QImage shot = tile.grab().toImage();
    // the background inside the border, left of the texts; the border at the middle of an edge
    QCOMPARE(QColor(shot.pixel(6, 25)), background);
    // The red frame of an edited tile is checked at x = 140, the middle of the 280 pixels and so
    // away from the corners. The border colour of the dark look is not checked here.
    if (kind == QLatin1String("edited"))
        QCOMPARE(QColor(shot.pixel(140, 0)), QColor(Qt::red));
    else if (!dark)
        QCOMPARE(QColor(shot.pixel(140, 0)), QColor(Qt::white));
}

// A tile's frame is drawn once for every tile of its size and colours and copied: each tile of a
// desktop shows exactly the pixels of the same tile drawn on its own over the desktop's colour,
// in both looks, also after tiles changed their kind under the shown desktop.
void TestDesktops::keptFramesLookAsDrawnOnTheTile_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// Compares the tiles of a shown desktop, pixel by pixel, with a twin built afresh and drawn on its
// own. The second round runs after tiles changed their kind, when a frame kept for the old kind
// would show up as differing pixels.
void TestDesktops::keptFramesLookAsDrawnOnTheTile()
{
    QFETCH(bool, dark);
    AppGlobals::setDarkMode(dark);
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Anna"), QStringLiteral("201")));
    QVERIFY(addTile(m_db, 1, 1, 0, QStringLiteral("C1"), 1, QStringLiteral("Board"), QStringLiteral("801")));
    QVERIFY(addTile(m_db, 1, 0, 1, QStringLiteral("8"), 0, QStringLiteral("Bert"), QStringLiteral("202")));
    auto d = grid(QSize(1000, 400));
    d->show();
    QVERIFY(NtTry::exposed(d.get()));
    d->tileAt(0, 1)->setEditedMark(true);

    // What the twin must be told to look like its tile. The cell finds the tile on the desktop,
    // the other fields build the twin; edited may be left out in the lists below and is then
    // false.
    struct Looks
    {
        QPoint cell;
        QString kind; // free, contact, conference
        QString name;
        bool edited = false;
    };
    // The checks inside return from this lambda only, not from the test function, so the caller
    // has to ask whether one failed.
    const auto compare = [&](const QVector<Looks> &tiles) {
        const QColor ground = d->palette().color(d->backgroundRole());
        for (const Looks &looks : tiles) {
            WidgetForDesktop *tile = d->tileAt(looks.cell);
            QVERIFY(tile && tile->isVisible());
            WidgetForDesktop twin(nullptr, m_icons);
            // The twin takes the size and scale of the tile, since both affect the frame and the
            // texts; any difference would count as differing pixels.
            twin.setTileSize(tile->size());
            twin.setScale(0);
            if (looks.kind == QLatin1String("contact"))
                fillContact(twin, looks.name, QStringLiteral("201"), QStringLiteral("7"));
            else if (looks.kind == QLatin1String("conference"))
                fillConference(twin, looks.name, QStringLiteral("C1"));
            twin.setEditedMark(looks.edited);
            // fillContact() gave the twin the number 201, but Bert's tile shows 202. The twin
            // takes the number of its tile, so that only the drawing is compared and not the text.
            if (looks.kind == QLatin1String("contact"))
                twin.setNumber(tile->getNumber());
            twin.show();
            QVERIFY(NtTry::exposed(&twin));
            QImage alone(tile->size(), QImage::Format_ARGB32_Premultiplied);
            alone.fill(ground);
            // DrawChildren without DrawWindowBackground leaves the ground colour where the tile
            // does not paint, such as around its frame. Otherwise the twin would have the
            // background of a window there and not that of the desktop.
            twin.render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
            const QImage onDesktop = d->grab(tile->geometry()).toImage().convertToFormat(QImage::Format_ARGB32);
            alone = alone.convertToFormat(QImage::Format_ARGB32);
            int differ = 0;
            // Differing pixels are counted to the end rather than stopping at the first, because
            // the number tells a wrong frame from a slightly shifted letter.
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x)
                    differ += onDesktop.pixel(x, y) != alone.pixel(x, y) ? 1 : 0;
            QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 tile at %2,%3: %4 pixels differ")
                                                 .arg(looks.kind)
                                                 .arg(looks.cell.x())
                                                 .arg(looks.cell.y())
                                                 .arg(differ)));
        }
    };
    compare({{QPoint(0, 0), QStringLiteral("contact"), QStringLiteral("Anna")},
             {QPoint(1, 0), QStringLiteral("conference"), QStringLiteral("Board")},
             {QPoint(2, 0), QStringLiteral("free"), QString()},
             {QPoint(0, 1), QStringLiteral("contact"), QStringLiteral("Bert"), true}});
    // Without this the test would go on to change the tiles and compare again, although the first
    // round has already failed.
    if (QTest::currentTestFailed())
        return;
    // kinds changed on the shown desktop: each tile its own new frame
    d->onDeleteDesktopWidget(QPoint(0, 0));
    // The free cell becomes a conference, the deleted contact became free, and the cancelled edit
    // takes the mark off Bert's tile: three changes of frame, while the conference at 1,0 stays as
    // the unchanged case.
    d->conferenceChanged(QPoint(2, 0), QStringLiteral("C2"), QStringLiteral("Team"));
    d->onCancelEditingDesktopWidget(QPoint(0, 1));
    compare({{QPoint(0, 0), QStringLiteral("free"), QString()},
             {QPoint(1, 0), QStringLiteral("conference"), QStringLiteral("Board")},
             {QPoint(2, 0), QStringLiteral("conference"), QStringLiteral("Team")},
             {QPoint(0, 1), QStringLiteral("contact"), QStringLiteral("Bert")}});
}

// ---------------------------------------------------------------------------------------------
// Grid

void TestDesktops::gridGeometry_data()
{
    // "base" is the grid of the normal size, "shown" the part in sight at the row's scale. For
    // 1000 x 400 the columns are 1000 / 280 = 3 and the cells 1000 / 3 = 333 wide; the rows are
    // 400 / 50 = 8, or 400 / 80 = 5 at the bigger scale.
    QTest::addColumn<QSize>("reference");
    QTest::addColumn<bool>("measured"); // desktop 0 measures its own size
    QTest::addColumn<int>("extraHeight");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("base");
    QTest::addColumn<int>("biggerRows");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("cell");

    // Desktop 0 has one row more in its base grid than it shows: the ninth is for the 50 pixels
    // the tab bar takes, and comes into sight when that height is given back as extra height.
    QTest::newRow("desktop 0 under the tab bar") << QSize(1000, 400) << true << 0 << 0 << QSize(3, 9) << 5
                                                 << QSize(3, 8) << QSize(333, 50);
    QTest::newRow("desktop 0 bigger") << QSize(1000, 400) << true << 0 << 1 << QSize(3, 9) << 5 << QSize(3, 5)
                                      << QSize(333, 80);
    QTest::newRow("desktop 0 without the tab bar") << QSize(1000, 400) << true << 50 << 0 << QSize(3, 9) << 5
                                                   << QSize(3, 9) << QSize(333, 50);
    QTest::newRow("another desktop") << QSize(1000, 400) << false << 0 << 0 << QSize(3, 8) << 5 << QSize(3, 8)
                                     << QSize(333, 50);
    QTest::newRow("another desktop bigger") << QSize(1000, 400) << false << 0 << 1 << QSize(3, 8) << 5
                                            << QSize(3, 5) << QSize(333, 80);
    // What is left after the division is shared out: 1020 / 50 gives 20 rows, and 1020 / 20 makes
    // them 51 high. In width 2801 / 10 gives 280 and one pixel stays unused.
    QTest::newRow("uneven") << QSize(2801, 1020) << false << 0 << 0 << QSize(10, 20) << 12 << QSize(10, 20)
                            << QSize(280, 51);
    // A height of 50 holds no bigger row of 80, yet one row is kept, as high as the desktop
    // itself: a desktop with room for a normal tile does not become empty by being scaled up.
    QTest::newRow("one tile") << QSize(280, 50) << false << 0 << 1 << QSize(1, 1) << 1 << QSize(1, 1)
                              << QSize(280, 50);
    // One pixel short of a tile's width gives no columns, and then no rows either: the grid is
    // empty as a whole and the cell size is invalid.
    QTest::newRow("too narrow for a tile") << QSize(279, 400) << false << 0 << 0 << QSize(0, 0) << 0
                                           << QSize(0, 0) << QSize();
    QTest::newRow("too low for a tile") << QSize(1000, 49) << true << 0 << 1 << QSize(0, 0) << 0 << QSize(0, 0)
                                        << QSize();
}

// Builds the desktop by hand instead of with grid(), because the rows differ in what that helper
// fixes: desktop 0 gets no reference size and measures itself, and the extra height and scale must
// be set before the first layout.
void TestDesktops::gridGeometry()
{
    QFETCH(QSize, reference);
    QFETCH(bool, measured);
    QFETCH(int, extraHeight);
    QFETCH(int, scale);
    QFETCH(QSize, shown);
    QFETCH(QSize, cell);
    HLMB_DesktopWidget d(nullptr, m_icons);
    d.setDesktopNumber(measured ? 0 : 4);
    d.resize(reference);
    if (!measured)
        d.setReferenceSize(reference);
    d.setExtraHeight(extraHeight);
    d.setDesktopScale(scale);
    d.setDatabase(&m_db);
    d.initDesktop();
    QTEST(d.getBaseColsAndRows(), "base");
    QTEST(d.getBiggerRows(), "biggerRows");
    QCOMPARE(d.getColsAndRows(), shown);
    QCOMPARE(d.getCellSize(), cell);
    // Tiles are made for the whole base grid, also for rows that are out of sight at this scale.
    // For desktop 0 under the tab bar that is 3 * 9 = 27 tiles, of which 24 are shown.
    QCOMPARE(d.findChildren<WidgetForDesktop *>().size(), d.getBaseColsAndRows().width() * d.getBaseColsAndRows().height());
    // An empty grid is a valid state, and the calls that look for a cell must answer it without
    // one: the drop is refused and the first free cell is -1,-1.
    if (shown.isEmpty()) {
        // nothing to drop onto, nothing to import into, and no free cell
        std::unique_ptr<QMimeData> mime(tileMime());
        QVERIFY(!d.handleDrop(nullptr, mime.get(), QPoint(10, 10)));
        QCOMPARE(d.onFindFirstEmptyWidget(), QPoint(-1, -1));
        return;
    }
    // the last shown cell, and the first hidden one
    WidgetForDesktop *last = d.tileAt(shown.width() - 1, shown.height() - 1);
    QCOMPARE(last->geometry(),
             QRect(QPoint((shown.width() - 1) * cell.width(), (shown.height() - 1) * cell.height()), cell));
    QVERIFY(!last->isHidden());
    // tileAt() gives null for a row the grid does not have, so this applies only where the base
    // grid has more rows than are shown.
    if (WidgetForDesktop *hidden = d.tileAt(0, shown.height()))
        QVERIFY(hidden->isHidden());
    // the scale back: the whole grid of the normal size again
    d.setDesktopScale(1 - scale);
    d.setDesktopScale(scale);
    QCOMPARE(d.getColsAndRows(), shown);
}

// At 1000 x 400 the bigger scale shows five rows, 0 to 4. The stored tile in row 4 is the last
// that fits; one in row 5 exists in the normal grid of eight rows but not in sight, and must raise
// the flag until it is deleted.
void TestDesktops::hiddenFlagFollowsTheBiggerRows()
{
    QVERIFY(addTile(m_db, 1, 2, 4, QStringLiteral("7"), 0, QStringLiteral("Row four"), QStringLiteral("204")));
    auto d = grid(QSize(1000, 400));
    QSignalSpy flag(d.get(), &HLMB_DesktopWidget::setHiddenContactsOnBiggerSizeFlag);
    d->setDesktopScale(1);
    d->changeDesktopEditMode(true);
    // The signal carries the number of the desktop and whether tiles are hidden at the bigger
    // scale. Only the latest one counts, as the steps before may send several.
    QCOMPARE(flag.last(), (QVariantList{1, false}));
    d->onChangeDesktopWidget(QStringLiteral("Row five"), QStringLiteral("205"), QPoint(0, 5), 0);
    QCOMPARE(flag.last(), (QVariantList{1, true}));
    d->onDeleteDesktopWidget(QPoint(0, 5));
    QCOMPARE(flag.last(), (QVariantList{1, false}));
}

// Stores one row for each case the reading has to tell apart, before the grid is built: a number
// from the book, a number nobody has, a conference, a column too far right and another desktop.
void TestDesktops::tilesComeFromTheTable()
{
    QVERIFY(addContact(m_db, 30, QStringLiteral("Book Name"), QStringLiteral("2030")));
    // Four characters more than a tile's name may have: the tile shows the first 26, while the row
    // in the table keeps the whole name.
    const QString longName = QStringLiteral("A name of thirty characters!!!");
    QCOMPARE(longName.size(), 30);
    QVERIFY(addTile(m_db, 1, 0, 0, QString(), 0, longName, QStringLiteral("2030")));
    QVERIFY(addTile(m_db, 1, 1, 0, QString(), 0, QStringLiteral("Stranger"), QStringLiteral("999")));
    QVERIFY(addConference(m_db, 1, 2, 1, QStringLiteral("C77"), QStringLiteral("Board"), QStringLiteral("201,202"),
                          QStringLiteral("1,0,1,1,300,1200")));
    // beyond the columns even of the narrowest tiles
    QVERIFY(addTile(m_db, 1, 30, 0, QStringLiteral("5"), 0, QStringLiteral("Beyond"), QStringLiteral("205")));
    QVERIFY(addTile(m_db, 2, 0, 0, QStringLiteral("5"), 0, QStringLiteral("Other desktop"), QStringLiteral("205")));
    auto d = grid(QSize(1000, 400));

    WidgetForDesktop *a = d->tileAt(0, 0);
    QCOMPARE(a->getName(), longName.left(26));
    // an empty id is looked up from the number when the database comes
    QCOMPARE(a->getContactId(), QStringLiteral("30"));
    // The text "none" is the id of a number that is not in the book. It is written to the row as
    // well, so a stranger can be told from a row whose id has not been looked up yet.
    QCOMPARE(d->tileAt(1, 0)->getContactId(), QStringLiteral("none"));
    QVERIFY(d->tileAt(2, 1)->isConference());
    QCOMPARE(d->tileAt(2, 1)->getConferenceId(), QStringLiteral("C77"));
    // a row beyond the grid stays in the table, unseen; another desktop's row is not this one's
    QCOMPARE(rows(m_db, 1),
             (QStringList{"0,0 30 0 " + longName + " 2030", "1,0 none 0 Stranger 999", "30,0 5 0 Beyond 205",
                          "2,1 C77 1 Board 201,202"}));
    int occupied = 0;
    // Counts over the whole grid, so a tile that turned up in a wrong cell would be noticed: of
    // the four rows of desktop 1 the one in column 30 has no tile.
    for (WidgetForDesktop *t : d->findChildren<WidgetForDesktop *>())
        occupied += t->isFree() ? 0 : 1;
    QCOMPARE(occupied, 3);
}

// Tiles stored beyond the columns of the normal tile size (placed on a wider screen or at a
// smaller scale) are shown where narrower tiles fit them, each tile wide enough for the widest
// name or eight letters; the grid never takes more than its room: tiles side by side and one under
// another, none over another, all inside the desktop, every shown name whole.
void TestDesktops::moreTilesWhereSmallerOnesFit_data()
{
    QTest::addColumn<QSize>("reference");
    QTest::addColumn<QStringList>("tiles"); // "x,y,name"
    QTest::addColumn<int>("hidden");
    const QString wide = QString(26, QLatin1Char('W'));
    // The tile in column 3 asks for a fourth column, which makes the cells 1000 / 4 = 250 wide
    // instead of 333; that is still enough for short names.
    QTest::newRow("a fourth column of short names") << QSize(1000, 400) << QStringList{"0,0,Anna", "3,0,Ewa"} << 0;
    // the wide name ends with "…", the tile names it whole in its tool tip
    QTest::newRow("a fourth column of a name too wide")
        << QSize(1000, 400) << QStringList{"0,0,Anna", "3,0," + wide} << 0;
    // Four columns in 280 pixels would leave 70 for a tile, too little for eight letters, so the
    // grid keeps its columns and counts the tile as hidden.
    QTest::newRow("a fourth column that not even eight letters fit")
        << QSize(280, 400) << QStringList{"0,0,Anna", "3,0,Ewa"} << 1;
    QTest::newRow("a second column on a narrow desktop")
        << QSize(420, 400) << QStringList{"0,0,Ala", "1,0,Ola", "1,1,Iza"} << 0;
    // further down than any desktop makes rows for
    QTest::newRow("far right and far below")
        << QSize(1000, 400) << QStringList{"0,0,Anna", "40,0,Ewa", "0,600,Iza"} << 2;
    QTest::newRow("below the rows in sight") << QSize(1000, 400) << QStringList{"0,0,Anna", "1,20,Ewa"} << 0;
    QTest::newRow("all within the normal grid") << QSize(1000, 400) << QStringList{"2,7,Anna"} << 0;
}

// Checks the rules of the narrower grid on what is really in sight, whatever number of columns it
// chose. No row of the data names that number, so the rules may be tuned without changing the
// table.
void TestDesktops::moreTilesWhereSmallerOnesFit()
{
    QFETCH(QSize, reference);
    QFETCH(QStringList, tiles);
    QFETCH(int, hidden);
    int n = 0;
    for (const QString &t : tiles) {
        const QStringList p = t.split(QLatin1Char(','));
        // The ids are left empty and the numbers run from 2100, so the tiles differ although the
        // user has no contacts.
        QVERIFY(addTile(m_db, 1, p.at(0).toInt(), p.at(1).toInt(), QString(), 0, p.at(2),
                        QString::number(2100 + n++)));
    }
    auto d = grid(reference);
    d->show();
    QVERIFY(NtTry::exposed(d.get()));
    QCOMPARE(d->hiddenTileCount(), hidden);
    // The grid of the normal tile size, worked out from the widget's own constants. More columns
    // or rows may be added for stored tiles, but the desktop must not fall below this.
    const QSize normal(reference.width() / HLMB_DesktopWidget::CellWidth,
                       reference.height() / HLMB_DesktopWidget::CellHeight);
    QVERIFY(d->getColsAndRows().width() >= normal.width());
    QVERIFY(d->getColsAndRows().height() >= normal.height());
    QList<WidgetForDesktop *> shown;
    for (WidgetForDesktop *t : d->findChildren<WidgetForDesktop *>())
        if (t->isVisible())
            shown << t;
    // Each pair of shown tiles is compared once, as the inner loop starts after the outer one.
    // Free cells take part in the overlap check too and are left out only when it comes to names.
    for (int i = 0; i < shown.size(); ++i) {
        const QRect g = shown[i]->geometry();
        QVERIFY2(d->rect().contains(g), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(
                                            g.height())));
        // a tile at least as large as its texts need
        QVERIFY(g.height() >= shown[i]->leastSizeFor(QString()).height());
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY(!g.intersects(shown[j]->geometry()));
        if (shown[i]->isFree())
            continue;
        const auto *name = shown[i]->findChild<QLabel *>(QStringLiteral("label_name"));
        QVERIFY(name);
        // A name of 26 characters may be cut short with "…", so only shorter ones have to stand
        // whole in the label.
        if (shown[i]->getName().size() < 26)
            QCOMPARE(name->text(), shown[i]->getName());
    }
}

// Tiles stored below the rows the height holds (placed on a taller screen or at a smaller scale)
// are reached by scrolling the desktop, by the wheel, the arrow keys or the scroll bar: each row
// comes whole into sight, beside the scroll bar rather than under it, and none is counted hidden.
// A row added below later (another account's tiles) gets tiles too.
void TestDesktops::scrollsToTheRowsBelow_data()
{
    // Three ways of scrolling at two scales make six rows, because rows of a different height
    // change how far one step goes.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("scale");
    for (const char *how : {"wheel", "keys", "bar"})
        for (const int scale : {0, 1})
            QTest::addRow("%s, %s", how, scale ? "bigger" : "normal") << QString::fromLatin1(how) << scale;
}

// The way of scrolling differs from row to row but the end must be the same: the last row whole in
// sight and the first one gone. The final part adds a lower row, to show that the range of the
// scroll bar grows with the stored tiles.
void TestDesktops::scrollsToTheRowsBelow()
{
    QFETCH(QString, how);
    QFETCH(int, scale);
    // Far more than the eight rows of normal size, or the five of the bigger one, that 400 pixels
    // hold, so scrolling is needed at both scales.
    const int stored = 30;
    for (int y = 0; y < stored; ++y)
        QVERIFY(addTile(m_db, 1, y % 3, y, QString::number(100 + y), 0, QStringLiteral("Row %1").arg(y),
                        QString::number(200 + y)));
    auto d = grid(QSize(1000, 400));
    d->setDesktopScale(scale);
    d->show();
    QVERIFY(NtTry::exposed(d.get()));
    auto *bar = d->findChild<QScrollBar *>(QStringLiteral("scrollBar_rows"));
    QVERIFY(bar);
    // Tried again for a while, since the bar may only come into sight once the events of showing
    // the window are through.
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(d->hiddenTileCount(), 0);
    QCOMPARE(d->gridRows(), stored);
    WidgetForDesktop *first = d->tileAt(0, 0);
    // Tiles go round the three columns, so row 29 has its tile in column 29 % 3 = 2.
    WidgetForDesktop *last = d->tileAt((stored - 1) % 3, stored - 1);
    QVERIFY(first->isVisible());
    QVERIFY(!last->isVisible());
    if (how == QLatin1String("wheel")) {
        // the wheel over a tile reaches the desktop (a tile takes no wheel of its own)
        const QPoint at(20, 20);
        // Stops as soon as the last row is in sight and gives up after as many turns as there are
        // rows, so a desktop that does not scroll fails the test instead of hanging it.
        for (int i = 0; i < stored && !last->isVisible(); ++i) {
            // One notch of an ordinary wheel is 120 units, negative for turning down. The event
            // goes straight to the desktop and must be accepted, or a widget around it would
            // scroll instead.
            QWheelEvent wheel(at, d->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(d.get(), &wheel);
            QVERIFY(wheel.isAccepted());
        }
    } else if (how == QLatin1String("keys")) {
        QVERIFY(d->focusKeyboardTile());
        QTRY_VERIFY(first->hasFocus());
        // From row 0 it takes 29 presses to reach row 29. The keys go to whichever widget has the
        // focus, because the focus moves from tile to tile and the desktop must scroll along with
        // it.
        for (int i = 0; i < stored - 1; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(d->keyboardTile()->getPosition().y(), stored - 1);
        QTRY_VERIFY(d->keyboardTile()->hasFocus());
    } else {
        // the bar's lower part, a page at a time
        for (int i = 0; i < stored && !last->isVisible(); ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    }
    QTRY_VERIFY(last->isVisible());
    QVERIFY(!first->isVisible());
    // The room left of the scroll bar; a tile that reached past bar->x() would lie under the bar.
    const QRect room(0, 0, bar->x(), d->height());
    for (WidgetForDesktop *t : d->findChildren<WidgetForDesktop *>())
        if (t->isVisible())
            QVERIFY2(room.contains(t->geometry()),
                     qPrintable(QStringLiteral("%1,%2 at %3,%4 %5x%6 beside a bar at %7")
                                    .arg(t->getPosition().x())
                                    .arg(t->getPosition().y())
                                    .arg(t->x())
                                    .arg(t->y())
                                    .arg(t->width())
                                    .arg(t->height())
                                    .arg(bar->x())));
    // The first row in sight plus the rows shown reaches the end of the 30 stored rows, so
    // scrolling came to the bottom and did not stop with the last row half way.
    QCOMPARE(d->firstRowInSight() + d->getColsAndRows().height() >= stored, true);

    // a row further down comes with a reload, and is reached as the others
    QVERIFY(addTile(m_db, 1, 0, stored + 5, QStringLiteral("9"), 0, QStringLiteral("Further"), QStringLiteral("299")));
    d->reloadTiles();
    // The new tile is in row 35, counted from 0, so the grid needs 36 rows; the empty rows between
    // are counted too.
    QCOMPARE(d->gridRows(), stored + 6);
    QCOMPARE(d->hiddenTileCount(), 0);
    // The greatest value of a scroll bar is the first row of its last page, so that value and one
    // page together make the total number of rows.
    QTRY_COMPARE(bar->maximum() + bar->pageStep(), stored + 6);
}

// Checks what the grid makes of the tiles' reports: a click calls a contact or opens a conference
// outside edit mode, while in edit mode only the overlay buttons act, through the editor signals
// or directly on the table.
void TestDesktops::tileButtonsAct()
{
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Anna"), QStringLiteral("201")));
    QVERIFY(addConference(m_db, 1, 1, 0, QStringLiteral("C1"), QStringLiteral("Board"), QStringLiteral("201,202"),
                          QStringLiteral("1,0,0,0,160,2500")));
    auto d = grid(QSize(1000, 400));
    QSignalSpy calls(d.get(), &HLMB_DesktopWidget::callNumber);
    QSignalSpy conferences(d.get(), &HLMB_DesktopWidget::showConference);
    QSignalSpy edits(d.get(), &HLMB_DesktopWidget::editWidgetDataAtPosition);
    QSignalSpy cancels(d.get(), &HLMB_DesktopWidget::editWidgetDataAtPositionCancel);

    QTest::mouseClick(d->tileAt(0, 0), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(calls.count(), 1);
    QCOMPARE(calls.first(), (QVariantList{"201", "Anna"}));
    QTest::mouseClick(d->tileAt(1, 0), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(conferences.first(), (QVariantList{"C1", "Board"}));
    // a free cell outside edit mode does nothing, and its buttons are not there to press
    QTest::mouseClick(d->tileAt(2, 0), Qt::LeftButton, {}, QPoint(20, 20));
    // The slot is called directly, because outside edit mode the tile has no such button to press.
    // The sum of 2 that follows is the one call and the one conference from before, so nothing was
    // added.
    d->onWidgetForDesktopButtonPressed(ButtonAddContact, QPoint(2, 0));
    QCOMPARE(calls.count() + conferences.count() + edits.count(), 2);

    d->changeDesktopEditMode(true);
    QTest::mouseClick(d->tileAt(0, 0), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(calls.count(), 1);
    d->tileAt(0, 0)->overlayButton(8)->button()->click();
    // The signal hands the editor the name, number, cell and conference flag of the tile. The
    // edited mark stays on the tile until the edit is cancelled or ends.
    QCOMPARE(edits.last(), (QVariantList{"Anna", "201", QPoint(0, 0), false}));
    QVERIFY(d->tileAt(0, 0)->isEditedMark());
    d->onCancelEditingDesktopWidget(QPoint(0, 0));
    QVERIFY(!d->tileAt(0, 0)->isEditedMark());
    d->tileAt(2, 0)->overlayButton(5)->button()->click();
    QCOMPARE(edits.last(), (QVariantList{"", "", QPoint(2, 0), false}));
    d->tileAt(0, 0)->overlayButton(7)->button()->click();
    QVERIFY(d->tileAt(0, 0)->isFree());
    QVERIFY(d->tileAt(0, 0)->isEditMode());
    QCOMPARE(rows(m_db, 1), QStringList{"1,0 C1 1 Board 201,202"});
    d->changeDesktopEditMode(false);
    // The free cell 2,0 was still waiting for its editor, so leaving edit mode cancels it and
    // takes its mark away. The count of 1 also shows that the cancel that came from the editor
    // earlier was not sent back to it.
    QCOMPARE(cancels.count(), 1);
    QVERIFY(!d->tileAt(2, 0)->isEditedMark());
}

// Plays the answers of the tile editor one after another on the same grid and compares the table
// after them, covering a new row, a changed one, an emptied one and a cell that does not exist.
void TestDesktops::editorChangesRows()
{
    QVERIFY(addContact(m_db, 12, QStringLiteral("Book Name"), QStringLiteral("2012")));
    QVERIFY(addConference(m_db, 1, 1, 0, QStringLiteral("C1"), QStringLiteral("Board"), QStringLiteral("201,202"),
                          QStringLiteral("1,0,0,0,160,2500")));
    auto d = grid(QSize(1000, 400));
    QSignalSpy refresh(d.get(), &HLMB_DesktopWidget::refreshStatusUserOnDesktop);
    d->changeDesktopEditMode(true);

    // The editor gives a name and number only; the grid finds id 12 from the number and asks for
    // that subscriber's presence, as the new tile would otherwise show none until the next change.
    d->onChangeDesktopWidget(QStringLiteral("Reception"), QStringLiteral("2012"), QPoint(0, 2), 0);
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(refresh.first().first().toString(), QStringLiteral("12"));
    // The second answer for the same cell must replace the row, so the list further down has one
    // entry for 0,2, with the newer name.
    d->onChangeDesktopWidget(QStringLiteral("Front desk"), QStringLiteral("2012"), QPoint(0, 2), 0);
    d->onChangeDesktopWidget(QStringLiteral("Somebody"), QStringLiteral("555"), QPoint(2, 2), 0);
    // an unknown number asks for no presence
    QCOMPARE(refresh.count(), 2);
    QCOMPARE(rows(m_db, 1), (QStringList{"1,0 C1 1 Board 201,202", "0,2 12 0 Front desk 2012",
                                         "2,2 none 0 Somebody 555"}));
    QVERIFY(d->tileAt(0, 2)->isEditMode());

    // a saved conference keeps its id when edited; its settings stay
    d->onChangeDesktopWidget(QStringLiteral("Board 2"), QStringLiteral("201,202,203"), QPoint(1, 0), 1);
    QCOMPARE(d->tileAt(1, 0)->getConferenceId(), QStringLiteral("C1"));
    QCOMPARE(rows(m_db, 1).first(), QStringLiteral("1,0 C1 1 Board 2 201,202,203"));
    QCOMPARE(conferenceValues(m_db, 1, 1, 0), QStringLiteral("1,0,0,0,160,2500"));
    // the cell given a contact after the conference shows a number again
    d->onChangeDesktopWidget(QStringLiteral("Anna"), QStringLiteral("201"), QPoint(1, 0), 0);
    QVERIFY(!d->tileAt(1, 0)->findChild<QLabel *>(QStringLiteral("label_num"))->isHidden());
    QVERIFY(!d->tileAt(1, 0)->isConference());
    // The old conference id must go, or the cell would be a contact that still carries C1.
    QCOMPARE(d->tileAt(1, 0)->getConferenceId(), QString());

    // nothing left of name and number: the cell is emptied
    d->onChangeDesktopWidget(QString(), QString(), QPoint(2, 2), 0);
    // Emptying both fields is a way of deleting: the tile becomes free and its row is removed,
    // leaving the two others.
    QVERIFY(d->tileAt(2, 2)->isFree());
    QCOMPARE(rows(m_db, 1).size(), 2);
    // a cell the grid does not have changes nothing
    d->onChangeDesktopWidget(QStringLiteral("Far"), QStringLiteral("1"), QPoint(7, 7), 0);
    QCOMPARE(rows(m_db, 1).size(), 2);
}

// First the drops that must change nothing, then a move and a swap. The table is compared after
// each, because a drop that moved only the picture would be undone at the next start.
void TestDesktops::dropMovesAndSwaps()
{
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Anna"), QStringLiteral("201")));
    QVERIFY(addConference(m_db, 1, 1, 0, QStringLiteral("C1"), QStringLiteral("Board"), QStringLiteral("201,202"),
                          QStringLiteral("1,0,1,1,300,1200")));
    auto d = grid(QSize(1000, 400));
    // A second desktop of the same size, whose tile serves as a source the first one must refuse.
    auto other = grid(QSize(1000, 400), 2);
    d->changeDesktopEditMode(true);
    std::unique_ptr<QMimeData> mime(tileMime());
    QMimeData text;
    text.setText(QStringLiteral("Anna"));
    WidgetForDesktop *anna = d->tileAt(0, 0);

    // A tile dropped on its own cell is accepted but changes nothing. The three after it are
    // refused: another kind of data, a point at y = 460 that falls in row 9 of a grid with rows 0
    // to 7, and a tile of another desktop.
    QVERIFY(d->handleDrop(anna, mime.get(), cellCentre(*d, 0, 0)));
    QVERIFY(!d->handleDrop(anna, &text, cellCentre(*d, 2, 2)));
    QVERIFY(!d->handleDrop(anna, mime.get(), QPoint(10, 9 * 50 + 10))); // below the shown rows
    QVERIFY(!d->handleDrop(other->tileAt(0, 0), mime.get(), cellCentre(*d, 2, 2)));
    const QStringList before = {"0,0 7 0 Anna 201", "1,0 C1 1 Board 201,202"};
    QCOMPARE(rows(m_db, 1), before);

    // onto a free cell: moved
    QVERIFY(d->handleDrop(anna, mime.get(), cellCentre(*d, 2, 3)));
    QVERIFY(d->tileAt(0, 0)->isFree());
    QCOMPARE(d->tileAt(2, 3)->getName(), QStringLiteral("Anna"));
    QCOMPARE(d->tileAt(2, 3)->getContactId(), QStringLiteral("7"));
    QCOMPARE(rows(m_db, 1), (QStringList{"1,0 C1 1 Board 201,202", "2,3 7 0 Anna 201"}));

    // onto another tile: swapped, and the conference takes its settings along
    QVERIFY(d->handleDrop(d->tileAt(1, 0), mime.get(), cellCentre(*d, 2, 3)));
    // The dragged conference takes the cell and Anna goes to the one it came from. The settings of
    // the conference are stored apart from its name and number, so they are checked on their own.
    QVERIFY(d->tileAt(2, 3)->isConference());
    QCOMPARE(d->tileAt(1, 0)->getName(), QStringLiteral("Anna"));
    QCOMPARE(rows(m_db, 1), (QStringList{"1,0 7 0 Anna 201", "2,3 C1 1 Board 201,202"}));
    QCOMPARE(conferenceValues(m_db, 1, 2, 3), QStringLiteral("1,0,1,1,300,1200"));

    // presence finds the moved contact in its new cell
    d->applyPresence(QStringLiteral("7"), {report(QStringLiteral("BUSY|"))});
    QCOMPARE(shownState(*d->tileAt(1, 0), *m_icons), QStringLiteral("BUSY"));
    QCOMPARE(shownState(*d->tileAt(2, 3), *m_icons), QString());
}

// Copies a conference once with room for it and once without. The copy needs an id of its own, or
// the two would count as the same conference, but takes over the numbers and the settings.
void TestDesktops::copyOfAConference()
{
    QVERIFY(addConference(m_db, 1, 0, 0, QStringLiteral("C1"), QStringLiteral("Board"), QStringLiteral("201,202"),
                          QStringLiteral("1,0,1,1,300,1200")));
    auto d = grid(QSize(560, 100), 1); // 2 x 2 cells
    d->changeDesktopEditMode(true);
    d->tileAt(0, 0)->overlayButton(9)->button()->click();
    const QStringList after = rows(m_db, 1);
    QCOMPARE(after.size(), 2);
    // the first free cell, column by column
    WidgetForDesktop *copy = d->tileAt(0, 1);
    QCOMPARE(copy->getName(), QStringLiteral("Copy of: Board"));
    QVERIFY(copy->isConference());
    QVERIFY(copy->getConferenceId() != QLatin1String("C1"));
    QVERIFY(!copy->getConferenceId().isEmpty());
    QCOMPARE(after.at(1), QStringLiteral("0,1 %1 1 Copy of: Board 201,202").arg(copy->getConferenceId()));
    QCOMPARE(conferenceValues(m_db, 1, 0, 1), QStringLiteral("1,0,1,1,300,1200"));

    // With these two the four cells are taken, so the next copy finds no room.
    d->onChangeDesktopWidget(QStringLiteral("B"), QStringLiteral("2"), QPoint(1, 0), 0);
    d->onChangeDesktopWidget(QStringLiteral("C"), QStringLiteral("3"), QPoint(1, 1), 0);
    // The script has to be ready before the click, because the message box blocks the test until
    // it is answered.
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    d->tileAt(0, 0)->overlayButton(9)->button()->click();
    QVERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{"Copy error"});
    QCOMPARE(script.texts(), QStringList{"Can't copy conference because desktop is full."});
    QCOMPARE(rows(m_db, 1).size(), 4);
}

// The widget gets the same pointer a second time, but the connection behind it has been reopened
// on another user's file. setDatabase() must therefore read the tiles again and may not skip a
// pointer it already has.
void TestDesktops::newDatabaseShowsItsOwnTiles()
{
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("7"), 0, QStringLiteral("First account"), QStringLiteral("201")));
    auto d = grid(QSize(1000, 400));
    QCOMPARE(d->tileAt(0, 0)->getName(), QStringLiteral("First account"));
    // another account: the GUI thread's connection now opens that user's file
    closeUser(m_db);
    QVERIFY(openUser(m_db, QStringLiteral("second%1").arg(m_user)));
    QVERIFY(addTile(m_db, 1, 1, 1, QStringLiteral("8"), 0, QStringLiteral("Second account"), QStringLiteral("202")));
    d->setDatabase(&m_db);
    QVERIFY(d->tileAt(0, 0)->isFree());
    QCOMPARE(d->tileAt(1, 1)->getName(), QStringLiteral("Second account"));
}

// ---------------------------------------------------------------------------------------------
// Manager

void TestDesktops::firstLayoutAndSettings()
{
    // The settings are written before the manager is made. They ask for more desktops than there
    // are, give a name too long for a tab and put desktop 4 at the bigger scale.
    setDesktopSetting(QStringLiteral("activeNumber"), 15);
    setDesktopSetting(QStringLiteral("desktop3name"), QStringLiteral("Thirty characters in this name"));
    setDesktopSetting(QStringLiteral("desktop4scale"), 1);
    QVERIFY(addTile(m_db, 0, 0, 0, QStringLiteral("7"), 0, QStringLiteral("Anna"), QStringLiteral("201")));
    LogCapture log;
    ModalScript script;
    QStringList progress;
    // The script looks at the progress dialog while the layout is running, as the dialog is gone
    // by the time ready.wait() returns.
    script.then(ModalScript::on<QProgressDialog>([&progress](QProgressDialog *d) {
        progress << d->windowTitle() << d->labelText() << QString::number(d->maximum());
        return true;
    }));
    HLMB_DesktopManager m;
    QSignalSpy ready(&m, &HLMB_DesktopManager::desktopsReady);
    QSignalSpy sized(&m, &HLMB_DesktopManager::initConferenceDesktop);
    m.setDatabase(&m_db);
    m.resize(1000, 500);
    // Having a database and a size is not enough: the desktops are laid out only once the window
    // is shown.
    QVERIFY(!m.desktop(0)->isInitialised());
    m.show();
    QVERIFY(ready.wait(NtTry::limit(10000)));
    // the layout ran behind the progress dialog, after the first paint
    QCOMPARE(progress, (QStringList{"Nimbletalker", "Preparing application. Please wait...", "120"}));
    QCOMPARE(sized.count(), 1);
    QCOMPARE(sized.first(), (QVariantList{1000, 500}));

    QTabWidget *tabs = m.tabWidget();
    // The 15 asked for in the settings are cut to the 12 desktops there are, and the cut is
    // logged.
    QCOMPARE(tabs->count(), 12);
    QVERIFY(log.contains(QStringLiteral("ZMNIEJSZAM ILOSC")));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Desktop 1"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Thirty characters in this "));
    // Names are cut to 26 characters, here just after "this", so the blank at the end belongs to
    // the name.
    QCOMPARE(m.desktop(3)->getDesktopName().size(), 26);
    QCOMPARE(m.desktop(4)->getDesktopScale(), 1);
    QCOMPARE(m.desktop(0)->tileAt(0, 0)->getName(), QStringLiteral("Anna"));
    for (int n = 0; n < 12; ++n)
        QVERIFY(m.desktop(n)->isInitialised());
    // every desktop has the grid of desktop 0's place; desktop 0 keeps a row for the tab bar
    const QSize base = m.desktop(1)->getBaseColsAndRows();
    QVERIFY(base.width() >= 3 && base.height() >= 7);
    // Desktop 0 reckons with the height of the tab bar as one row more, but shows the same rows as
    // the others while the bar is there.
    QCOMPARE(m.desktop(0)->getBaseColsAndRows(), base + QSize(0, 1));
    QCOMPARE(m.desktop(0)->getColsAndRows(), base);
    QCOMPARE(m.desktop(4)->getColsAndRows().height(), m.desktop(4)->getBiggerRows());

    // one desktop: no tab bar, and desktop 0 shows its extra row
    setDesktopSetting(QStringLiteral("activeNumber"), 1);
    // Changed settings take effect on the running manager. With one desktop the tab bar goes and
    // its height is used for the extra row; with two the bar comes back and the row must go again.
    m.onRefreshDesktopSettings();
    QVERIFY(tabs->tabBar()->isHidden());
    QCOMPARE(m.activeDesktops(), 1);
    QCOMPARE(m.desktop(0)->getColsAndRows(), base + QSize(0, 1));
    setDesktopSetting(QStringLiteral("activeNumber"), 2);
    m.onRefreshDesktopSettings();
    QVERIFY(!tabs->tabBar()->isHidden());
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(m.desktop(0)->getColsAndRows(), base);
}

// Tests the tab style without a tab widget: first the rectangle and the shortened text it works
// out, then the ink it really leaves on a picture, because a right text could still be drawn past
// its rectangle.
void TestDesktops::tabTitlesAreElided()
{
    FixedTabStyle style;
    const QFontMetrics metrics(QApplication::font());
    const QString longTitle = QStringLiteral("A desktop name much too wide for any tab at all, wider than three hundred");
    const QRect wide = FixedTabStyle::titleRect(QRect(0, 0, 400, 40));
    QCOMPARE(wide.width(), FixedTabStyle::MaxTitleWidth);
    const QString shown = FixedTabStyle::titleText(metrics, longTitle, wide);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(metrics.horizontalAdvance(shown) <= 300);
    // a short title is drawn whole, a little wider than its rectangle
    QCOMPARE(FixedTabStyle::titleRect(QRect(10, 0, 100, 40)), QRect(-3, 0, 126, 40));
    QCOMPARE(FixedTabStyle::titleText(metrics, QStringLiteral("Desktop 1"), QRect(0, 0, 126, 40)),
             QStringLiteral("Desktop 1"));
    // what the tab bar of the manager draws
    QImage canvas(400, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    style.drawItemText(&painter, QRect(0, 0, 400, 40), Qt::AlignLeft | Qt::AlignVCenter, QApplication::palette(),
                       true, longTitle, QPalette::WindowText);
    // The painter has to be finished before the pixels of its picture are read.
    painter.end();
    // Looks for the last column with a dark pixel on the white ground. The lower limit proves that
    // the long title was drawn at all, the upper one that it ends inside the title's width.
    int rightmostInk = -1;
    for (int x = 0; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y)
            if (QColor(canvas.pixel(x, y)).lightness() < 200)
                rightmostInk = qMax(rightmostInk, x);
    QVERIFY2(rightmostInk > 200 && rightmostInk < 300 - 13, qPrintable(QString::number(rightmostInk)));
}

// Answers of the editor go to the desktop that was put into edit mode, not to the one in sight:
// the user may look at another tab while the editor is open.
void TestDesktops::changesGoToTheDesktopInEdit()
{
    setDesktopSetting(QStringLiteral("activeNumber"), 4);
    auto m = manager();
    QVERIFY(m);
    LogCapture log;
    m->onChangeDesktopWidget(QStringLiteral("Nobody"), QStringLiteral("1"), QPoint(0, 0), 0);
    m->onCancelEditingDesktopWidget(QPoint(0, 0));
    // Each of the two calls leaves its line in the log, and the tables of the twelve desktops stay
    // empty.
    QVERIFY(log.count(QStringLiteral("nie mam desktopu w edycji")) >= 2);
    for (int n = 0; n < 12; ++n)
        QVERIFY(rows(m_db, n).isEmpty());
    QCOMPARE(m->onFindFirstEmptyWidget(), QPoint(-1, -1));

    m->tabWidget()->setCurrentIndex(2);
    // Edit mode takes the desktop shown at this moment, so the tab has to be chosen first;
    // switching the tab afterwards does not move it.
    m->setEditMode(true);
    QCOMPARE(m->desktopInEdit(), 2);
    QVERIFY(m->desktop(2)->isEditMode());
    QVERIFY(!m->desktop(1)->isEditMode());
    m->tabWidget()->setCurrentIndex(0);
    m->onChangeDesktopWidget(QStringLiteral("Anna"), QStringLiteral("201"), QPoint(1, 1), 0);
    QCOMPARE(rows(m_db, 2), QStringList{"1,1 none 0 Anna 201"});
    QCOMPARE(m->onFindFirstEmptyWidget(), QPoint(0, 0));
    m->showDesktopInEdit();
    QCOMPARE(m->tabWidget()->currentIndex(), 2);
    m->conferenceChanged(QPoint(0, 0), QStringLiteral("C9"), QStringLiteral("Board"));
    QCOMPARE(m->desktop(2)->tileAt(0, 0)->getConferenceId(), QStringLiteral("C9"));

    QSignalSpy cancels(m.get(), &HLMB_DesktopManager::editWidgetDataAtPositionCancel);
    m->setEditMode(false);
    QCOMPARE(m->desktopInEdit(), -1);
    QVERIFY(!m->desktop(2)->isEditMode());
    // Leaving edit mode reaches the twelve desktops, also the eight that are not active, and each
    // of them reports the end of editing.
    QCOMPARE(cancels.count(), 12);
}

// The two ways of clearing differ: clearing one desktop deletes its rows, clearing them together
// empties only the tiles. A second manager on the same database shows which tiles come back.
void TestDesktops::clearing()
{
    for (int n : {0, 1, 2})
        QVERIFY(addTile(m_db, n, 0, 0, QString::number(n + 7), 0, QStringLiteral("Tile %1").arg(n),
                        QStringLiteral("20%1").arg(n)));
    setDesktopSetting(QStringLiteral("activeNumber"), 3);
    {
        auto m = manager();
        QVERIFY(m);
        QSignalSpy scales(m.get(), &HLMB_DesktopManager::setScaleAfterImport);
        // Numbers outside 0 to 11 are ignored, without even the scale signal that a real clearing
        // sends.
        m->onSingleDesktopClear(12);
        m->onSingleDesktopClear(-1);
        QCOMPARE(scales.count(), 0);
        m->onSingleDesktopClear(1);
        QVERIFY(rows(m_db, 1).isEmpty());
        QVERIFY(m->desktop(1)->tileAt(0, 0)->isFree());
        QCOMPARE(rows(m_db, 0).size(), 1);
        QCOMPARE(scales.last(), (QVariantList{1, 0}));

        m->onAllDesktopClear();
        // One signal from the single clearing and twelve from this one, as it goes through the
        // desktops that are not active too.
        QCOMPARE(scales.count(), 13);
        QVERIFY(m->desktop(0)->tileAt(0, 0)->isFree());
        QVERIFY(m->desktop(2)->tileAt(0, 0)->isFree());
        // the rows stay
        QCOMPARE(rows(m_db, 0).size(), 1);
        QCOMPARE(rows(m_db, 2).size(), 1);
    }
    // the next start shows them again
    auto again = manager();
    QVERIFY(again);
    QCOMPARE(again->desktop(0)->tileAt(0, 0)->getName(), QStringLiteral("Tile 0"));
    QCOMPARE(again->desktop(2)->tileAt(0, 0)->getName(), QStringLiteral("Tile 2"));
    QVERIFY(again->desktop(1)->tileAt(0, 0)->isFree());
}

// Checks that a burst of reports waits as one entry per subscriber, reaches the tiles through the
// event loop and is dropped when the account changes.
void TestDesktops::presenceReachesTilesInSlices()
{
    // 200 subscribers on three desktops, one of them twice
    setDesktopSetting(QStringLiteral("activeNumber"), 3);
    // Spreads the subscribers over three desktops, seven columns each. For i = 199 that is desktop
    // 1, and 199 / 3 = 66 gives column 3 in row 9, well above the second tile of subscriber 1000
    // in row 15.
    for (int i = 0; i < 200; ++i)
        QVERIFY(addTile(m_db, i % 3, (i / 3) % 7, (i / 3) / 7, QString::number(1000 + i), 0,
                        QStringLiteral("S%1").arg(i), QString::number(2000 + i)));
    QVERIFY(addTile(m_db, 2, 6, 15, QStringLiteral("1000"), 0, QStringLiteral("S0 again"), QStringLiteral("2000")));
    // Wide enough for seven columns, as 2000 / 280 = 7, and high enough for row 15 to be in sight.
    auto m = manager(QSize(2000, 1000));
    QVERIFY(m);
    const auto record = [](int id, const QString &state, const QString &dnd) {
        auto item = QSharedPointer<StatusItem>::create();
        item->id = QString::number(id);
        item->state = state;
        item->dndStat = dnd;
        return item;
    };
    // a burst of 5,000 reports of everybody, the last of each subscriber BUSY
    for (int round = 0; round < 25; ++round)
        for (int i = 0; i < 200; ++i)
            m->applyStatusItem(record(1000 + i, round == 24 ? QStringLiteral("BUSY") : QStringLiteral("RING"), QString()));
    // Comes after the BUSY of the same subscriber with an empty state, so it must be merged behind
    // it and not in its place.
    m->applyStatusItem(record(1000, QString(), QStringLiteral("on")));
    m->applyStatusItem(record(99999, QStringLiteral("BUSY"), QString()));
    // merged per subscriber, waiting for the event loop
    QCOMPARE(m->pendingPresence(), 201);
    QTRY_COMPARE(m->pendingPresence(), 0);
    int busy = 0;
    for (int n = 0; n < 3; ++n)
        for (WidgetForDesktop *t : m->desktop(n)->findChildren<WidgetForDesktop *>())
            busy += shownState(*t, *m_icons) == QLatin1String("BUSY") ? 1 : 0;
    // There are 201 tiles, as subscriber 1000 has two. Both of those show do-not-disturb, which
    // leaves 199 busy.
    QCOMPARE(busy, 199);
    QCOMPARE(shownState(*m->desktop(0)->tileAt(0, 0), *m_icons), QStringLiteral("DND"));
    QCOMPARE(shownState(*m->desktop(2)->tileAt(6, 15), *m_icons), QStringLiteral("DND"));

    // a new account's tiles get nothing of what still waited for the old ones
    m->applyStatusItem(record(1001, QStringLiteral("SLEEP"), QString()));
    // The pointer is the same as before, yet what was waiting must go: ids belong to an account,
    // and a late report could reach a tile of the new one.
    m->setDatabase(&m_db);
    QCOMPARE(m->pendingPresence(), 0);
}

// The rows of the first desktop lie inside it whichever comes first: the account's database or
// the manager's first layout (a login after the window came up, as on a loaded machine), one
// desktop or several, and after the window gets lower or taller; the notice counts what is left out.
void TestDesktops::rowsInsideWhateverTheOrder_data()
{
    QTest::addColumn<bool>("databaseFirst");
    QTest::addColumn<int>("desktops");
    QTest::addColumn<int>("heightAfter"); // 0: the first height stays
    QTest::addColumn<int>("tileRows");    // 8 fit every height, 30 none
    // The loops make 2 * 2 * 3 * 2 = 24 rows. The name of a row holds its values, so a failure
    // tells the order of events it belongs to.
    for (const bool first : {true, false})
        for (const int desktops : {1, 3})
            for (const int after : {0, 700, 1200})
                for (const int rows : {8, 30})
                    QTest::addRow("%s, %d desktops, %d high after, %d rows of tiles",
                                  first ? "database first" : "layout first", desktops, after, rows)
                        << first << desktops << after << rows;
}

// Brings the manager through one order of events and then checks the end state, which must not
// depend on that order: no shown tile reaches out of the desktop, and the tiles shown and hidden
// add up to those stored.
void TestDesktops::rowsInsideWhateverTheOrder()
{
    QFETCH(bool, databaseFirst);
    QFETCH(int, desktops);
    QFETCH(int, heightAfter);
    QFETCH(int, tileRows);
    setDesktopSetting(QStringLiteral("activeNumber"), desktops);
    // a tile in every row
    for (int y = 0; y < tileRows; ++y)
        QVERIFY(addTile(m_db, 0, y % 3, y, QString::number(100 + y), 0, QStringLiteral("Row %1").arg(y),
                        QString::number(200 + y)));
    HLMB_DesktopManager m;
    QSignalSpy ready(&m, &HLMB_DesktopManager::desktopsReady);
    if (databaseFirst)
        m.setDatabase(&m_db);
    m.resize(1000, 964);
    m.show();
    QVERIFY(NtTry::exposed(&m));
    QVERIFY(ready.wait(NtTry::limit(10000)));
    if (!databaseFirst)
        m.setDatabase(&m_db);
    if (heightAfter > 0)
        m.resize(1000, heightAfter);
    HLMB_DesktopWidget *desktop = m.desktop(0);
    QTRY_VERIFY(desktop->isInitialised());
    // Gives the faults as text, empty when there are none. It is asked again and again until the
    // layout has settled, so it only reads and changes nothing.
    const auto faults = [&m, desktop, tileRows] {
        QStringList out;
        int shown = 0;
        // rows below those in sight are scrolled to
        const auto *bar = desktop->findChild<QScrollBar *>(QStringLiteral("scrollBar_rows"));
        for (WidgetForDesktop *t : desktop->findChildren<WidgetForDesktop *>()) {
            if (!t->isVisible()) {
                const int y = t->getPosition().y();
                // A tile out of sight still counts as shown when scrolling reaches it: its column
                // is in the grid, the bar is there and its row is before the end of the bar's
                // range.
                if (!t->isFree() && t->getPosition().x() < desktop->getColsAndRows().width() && bar->isVisible() &&
                    y < bar->maximum() + bar->pageStep())
                    ++shown;
                continue;
            }
            if (!t->isFree())
                ++shown;
            if (!desktop->rect().contains(t->geometry()))
                out << QStringLiteral("%1,%2 at y %3 + %4 in a desktop %5 high")
                           .arg(t->getPosition().x())
                           .arg(t->getPosition().y())
                           .arg(t->y())
                           .arg(t->height())
                           .arg(desktop->height());
        }
        // Each stored tile must be counted once, as shown or as hidden; one that is in neither
        // count would have vanished without a notice.
        if (shown + desktop->hiddenTileCount() != tileRows)
            out << QStringLiteral("%1 shown and %2 hidden of %3").arg(shown).arg(desktop->hiddenTileCount()).arg(tileRows);
        // The notice must have a text exactly when tiles are hidden, so both sides are turned into
        // a yes or no and compared.
        if (m.hiddenTilesText().isEmpty() != (desktop->hiddenTileCount() == 0))
            out << QStringLiteral("notice \"%1\" for %2 hidden").arg(m.hiddenTilesText()).arg(desktop->hiddenTileCount());
        return out.join(QStringLiteral("; "));
    };
    // the layouts of the manager and its tab widget are done once the events so far are
    QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults()));
    QCOMPARE(desktop->hiddenTileCount(), 0);
    // Eight rows fit without a bar at each height tried. Thirty do not: at 50 pixels a row they
    // need 1500, more than the greatest height of 1200.
    QCOMPARE(desktop->findChild<QScrollBar *>(QStringLiteral("scrollBar_rows"))->isVisible(), tileRows == 30);
}

// ---------------------------------------------------------------------------------------------
// Tile editor

void TestDesktops::tileEditor()
{
    const QString longName = QStringLiteral("Forty characters of a name for one person");
    QVERIFY(addContact(m_db, 1, QStringLiteral("Anna Extension"), QStringLiteral("300")));
    // Bob has no extension but two numbers in his list. One of them, 300, is also Anna's
    // extension, so the search has two owners to choose from.
    QVERIFY(addContact(m_db, 2, QStringLiteral("Bob Phone"), QString()));
    QVERIFY(addContact(m_db, 3, longName, QStringLiteral("400")));
    QVERIFY(exec(m_db, QStringLiteral("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (1, 2, '300'), "
                                      "(2, 2, '555')")));
    HLMB_AddNewToDesktopWidget editor;
    editor.setDatabase(&m_db);
    auto *name = editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    auto *number = editor.findChild<QLineEdit *>(QStringLiteral("lineEdit_number"));
    QSignalSpy changes(&editor, &HLMB_AddNewToDesktopWidget::changeDesktopWidget);
    QSignalSpy cancels(&editor, &HLMB_AddNewToDesktopWidget::cancelChangingDesktopWidget);
    editor.show();

    // tile B while A is open: A is given up first
    editor.setData(QStringLiteral("Tile A"), QStringLiteral("111"), 0, 0);
    editor.setData(QStringLiteral("Tile B"), QStringLiteral("222"), 1, 0);
    // The cancel carries the cell of tile A, so that its desktop can take the mark off the right
    // tile.
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(cancels.first().first().toPoint(), QPoint(0, 0));
    QCOMPARE(name->text(), QStringLiteral("Tile B"));
    QCOMPARE(editor.editedPosition(), QPoint(1, 0));

    // a number clicked meanwhile: the cell stays, the name comes from the book (the extension's
    // owner is the first row here), and it is sent when the field is emptied
    editor.setData(QString(), QStringLiteral("300"), -1, -1);
    QCOMPARE(editor.editedPosition(), QPoint(1, 0));
    QCOMPARE(name->text(), QStringLiteral("Anna Extension"));
    QCOMPARE(name->placeholderText(), QStringLiteral("Anna Extension"));
    // With the field empty, the name found in the book remains as its placeholder, and that is
    // what the OK button sends.
    name->clear();
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("pushButton_ok")), Qt::LeftButton);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first(), (QVariantList{"Anna Extension", "300", QPoint(1, 0), 0}));
    QVERIFY(editor.isHidden());
    QCOMPARE(editor.editedPosition(), QPoint(-1, -1));
    // the emptied fields name nobody (contacts without an extension have an empty one)
    QCOMPARE(name->text(), QString());
    QCOMPARE(name->placeholderText(), QString());

    // a typed name stays; a number of a contact's list finds its owner
    editor.show();
    editor.setData(QStringLiteral("Own"), QString(), 2, 2);
    // Typing a number may look up its owner, but must not overwrite a name that is already in the
    // field.
    QTest::keyClicks(number, QStringLiteral("555"));
    QCOMPARE(name->text(), QStringLiteral("Own"));
    editor.setData(QString(), QStringLiteral("555"), -1, -1);
    QCOMPARE(name->text(), QStringLiteral("Bob Phone"));
    // names are at most 26 characters, typed or looked up
    editor.setData(QString(), QStringLiteral("400"), -1, -1);
    QCOMPARE(name->text(), longName.left(26));
    name->clear();
    // Typed through key events, so that the length limit of the field applies as it does for a
    // person.
    QTest::keyClicks(name, longName);
    QCOMPARE(name->text(), longName.left(26));
    name->clear();
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("pushButton_ok")), Qt::LeftButton);
    // The name sent here is the placeholder from the lookup of 400, so the limit of 26 characters
    // has to hold for it too, not just for what stands in the field.
    QCOMPARE(changes.last().first().toString(), longName.left(26));

    editor.show();
    editor.setData(QStringLiteral("X"), QStringLiteral("1"), 3, 3);
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("pushButton_cancel")), Qt::LeftButton);
    QCOMPARE(cancels.last().first().toPoint(), QPoint(3, 3));
    QVERIFY(editor.isHidden());
    editor.show();
    editor.setData(QStringLiteral("Y"), QStringLiteral("2"), 4, 4);
    editor.hideAndReset(false);
    QVERIFY(editor.isHidden());
    // The two cancels are those of tile A and of the cancel button. hideAndReset(false) gives up
    // the edit without telling anybody, yet still clears the cell and the fields.
    QCOMPARE(cancels.count(), 2);
    QCOMPARE(editor.editedPosition(), QPoint(-1, -1));
    QCOMPARE(number->text(), QString());
}

// Saves pictures of the desktop, its edit mode, its bigger scale, the tile editor and the chooser
// in both looks, and checks on the way what can be told without a person: plain text, the scale
// taken over and no text cut off.
void TestDesktops::desktopShots()
{
    setDesktopSetting(QStringLiteral("activeNumber"), 4);
    setDesktopSetting(QStringLiteral("desktop0name"), QStringLiteral("Reception"));
    setDesktopSetting(QStringLiteral("desktop1name"), QStringLiteral("Sales and customer care"));
    // The names cover what is hard to draw: Polish letters, a name of the full 26 characters, a
    // very short one and one that looks like markup.
    const QStringList names = {QStringLiteral("Anna Kowalska"),  QStringLiteral("Front door"),
                               QStringLiteral("Marek Nowak"),    QStringLiteral("Łucja Wiśniewska"),
                               QStringLiteral("Warehouse"),      QStringLiteral("Dr. Bartholomew Fitzgerald"),
                               QStringLiteral("Helpdesk"),       QStringLiteral("Ola"),
                               QStringLiteral("<b>Security</b> & Co"), QStringLiteral("Kitchen")};
    const QStringList states = {QStringLiteral("FREE"), QStringLiteral("BUSY"), QStringLiteral("RING"),
                                QStringLiteral("SLEEP"), QStringLiteral("OUTOFORDER")};
    // Ten names fill three rows of three and the first cell of a fourth, which leaves 1,3 free for
    // the conference.
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(addTile(m_db, 0, i % 3, i / 3, QString::number(700 + i), 0, names.at(i), QString::number(201 + i)));
    QVERIFY(addConference(m_db, 0, 1, 3, QStringLiteral("C1"), QStringLiteral("Morning briefing"),
                          QStringLiteral("201,202,203"), QStringLiteral("1,0,0,0,160,2500")));
    QVERIFY(addContact(m_db, 31, QStringLiteral("Anna Kowalska"), QStringLiteral("201")));
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        // The round before ended at the bigger scale and this setting is still stored, so without
        // the reset the dark pictures would start out wrong.
        setDesktopSetting(QStringLiteral("desktop0scale"), 0);
        auto m = manager(QSize(1000, 500));
        QVERIFY(m);
        for (int i = 0; i < names.size(); ++i) {
            auto item = QSharedPointer<StatusItem>::create();
            item->id = QString::number(700 + i);
            // The five states go round the ten tiles. Tile 7 has do-not-disturb over its RING, and
            // custom states come on tiles 2 and 6: 1 + 2 % 3 = 3 and 1 + 6 % 3 = 1.
            item->state = states.at(i % states.size());
            item->dndStat = i == 7 ? QStringLiteral("on") : QString();
            item->customState = i % 4 == 2 ? 1 + i % 3 : StatusItem::CustomStateNotSet;
            m->applyStatusItem(item);
        }
        // The reports reach the tiles from the event loop, so a picture taken earlier would show
        // tiles without their states.
        QTRY_COMPARE(m->pendingPresence(), 0);
        // a name that looks like markup is shown as it was written
        const auto *marked = m->desktop(0)->tileAt(2, 2)->findChild<QLabel *>(QStringLiteral("label_name"));
        // Cell 2,2 holds name number 8, since 8 % 3 = 2 and 8 / 3 = 2. In another text format the
        // label could take the <b> for markup and not show it.
        QCOMPARE(marked->textFormat(), Qt::PlainText);
        QVERIFY2(marked->text().startsWith(QStringLiteral("<b>Sec")), qPrintable(marked->text()));
        WindowShots::save(m.get(), QStringLiteral("console-desktop"), dark);
        m->setEditMode(true);
        m->desktop(0)->tileAt(2, 1)->setEditedMark(true);
        WindowShots::save(m.get(), QStringLiteral("console-desktop-edit"), dark);
        m->setEditMode(false);
        setDesktopSetting(QStringLiteral("desktop0scale"), 1);
        // Writing the setting alone changes nothing on the running manager; it has to be told to
        // read its settings again.
        m->onRefreshDesktopSettings();
        QCOMPARE(m->desktop(0)->getDesktopScale(), 1);
        WindowShots::save(m.get(), QStringLiteral("console-desktop-bigger"), dark);

        // the tile editor with a name from the book, and the chooser of an import
        HLMB_AddNewToDesktopWidget editor;
        editor.setDatabase(&m_db);
        // The empty name makes the editor look up 201 in the book, which is why a contact with
        // that number was added before the loop.
        editor.setData(QString(), QStringLiteral("201"), 2, 4);
        // at the width the console gives it, as high as its wrapped text needs (the layout of the
        // console window's side panel gives it that height)
        editor.resize(247, qMax(editor.heightForWidth(247), editor.sizeHint().height()));
        editor.show();
        QVERIFY(NtTry::exposed(&editor));
        WindowShots::save(&editor, QStringLiteral("console-tile-editor"), dark);
        QVERIFY2(WindowShots::clippedTexts(&editor).isEmpty(),
                 qPrintable(WindowShots::clippedTexts(&editor).join(QStringLiteral("; "))));
        ModalScript script;
        QStringList problems;
        // Runs while the chooser is open and blocks the test. The problems are kept in a list and
        // checked after the dialog has gone, as a failed check in here would leave only this
        // lambda.
        script.then(ModalScript::on<HLMB_DesktoChooserDialog>([dark, &problems](HLMB_DesktoChooserDialog *d) {
            WindowShots::save(d, QStringLiteral("console-desktop-chooser"), dark);
            problems = WindowShots::clippedTexts(d);
            // Closes the dialog from the event loop once this function has returned, so the script
            // is finished with the dialog before it goes.
            QTimer::singleShot(0, d, &QWidget::close);
            return true;
        }));
        HLMB_DesktoChooserDialog::chooseDesktop(m.get(), {QStringLiteral("Reception"), QStringLiteral("Night shift")});
        QVERIFY(script.done());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }
    // cleanup() resets only the dark mode of AppGlobals, so the look applied in the last round is
    // taken back here.
    WindowShots::applyLook(false);
}

QTEST_MAIN(TestDesktops)
#include "tst_desktops.moc"
