/*
 * Builds the console's window in code and connects its panels: a left column for the call and the
 * lines, and tabs on the right. Numbers chosen in the panels meet in tryCallNumberWithParams(),
 * where the mode flags m_desktopEdit, m_conferenceShown and m_roomEdit decide between tile,
 * conference, room and a real call. PBX events come in through the on... and recv... methods and
 * are passed to the panel concerned. Size changes reach placeCorner(), fitCallToConference() and
 * fitDialPad() through eventFilter(). The constructor's order matters: form, window handle,
 * conference desktop, wiring, then placement.
 */
#include "mainwindowhelmsboard.h"
#include "pbxonoff.h"

#include "appglobals.h"
#include "callwidget.h"
#include "consoletabwidget.h"
#include "dbconnection.h"
#include "dialstring.h"
#include "hlmb_addnewtodesktopwidget.h"
#include "hlmb_bookwidget.h"
#include "hlmb_conferencewidget.h"
#include "tconferencecontainerhlmb.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_historywidget.h"
#include "hlmb_ldapwidget.h"
#include "hlmb_linescontainerwidget.h"
#include "hlmb_maintabscornerwidget.h"
#include "hlmb_minicallwidget.h"
#include "hlmb_staticconferenceswidget.h"
#include "playwidget.h"
#include "preferenceswidget.h"
#include "extensionlookup.h"
#include "qmessageboxmultilang.h"
#include "tabkeys.h"
#include "tfindcontactname.h"
#include "userinfo.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QStyle>
#include <QTabBar>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// the rows of a picture that something is painted on: a text's picture without the transparent
// margins of its document, so that a key is never made taller for nothing
QPixmap paintedRows(const QPixmap &picture)
{
    // ARGB32 holds each pixel as one 32-bit QRgb, which is what the cast of the scan line below
    // relies on; a picture's own format may differ.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // The start values describe an empty range, so a picture with nothing painted ends with bottom
    // below top and is returned whole. With paint in rows 5 to 40 the copy starts at row 5 and is
    // 40 - 5 + 1 = 36 rows high.
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                top = qMin(top, y);
                bottom = y;
                break;
            }
        }
    }
    return bottom < top ? picture : picture.copy(0, top, picture.width(), bottom - top + 1);
}

const char kCallIcon[] = ":/Icons/mobile/drawable-hdpi/ic_call_green_24dp.png";
const char kAddMemberIcon[] = ":/Icons/mobile/drawable-hdpi/add_contact_box_2.png";

// a tab page holding one panel without margins
QWidget *page(const char *name, QWidget *panel, const char *layoutName, bool tight)
{
    // The page starts without a parent: the layout makes it the panel's parent, and addTab() later
    // makes the tab widget its owner. Without tight the style's own margins and spacing stay.
    auto *tab = new QWidget;
    tab->setObjectName(QLatin1String(name));
    auto *column = new QVBoxLayout(tab);
    column->setObjectName(QLatin1String(layoutName));
    if (tight) {
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
    }
    column->addWidget(panel);
    return tab;
}

} // namespace

MainWindowHelmsboard::MainWindowHelmsboard(QWidget *parent, PreferencesWidget *preferences)
    : QWidget(parent), m_preferences(preferences)
{
    m_corner = new HLMB_MainTabsCornerWidget(this);
    // Child of the caller's parent, not of this window, so it would outlive the window: the
    // destructor deletes it by hand.
    m_player = new PlayWidget(parent);
    m_xmlShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+1")), this);
    m_logsShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+2")), this);
    // Index i means the same key in m_digits, m_letters and m_keys: 0 to 9 are the digits, 10 is
    // the star and 11 the hash. Keys without letters have a blank in m_letters, so that the index
    // fits there as well.
    m_digits = QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("*"), QStringLiteral("#")};
    m_letters = QStringList{QStringLiteral(" "),    QStringLiteral(" "),   QStringLiteral("ABC"), QStringLiteral("DEF"),
                 QStringLiteral("GHI"),  QStringLiteral("JKL"), QStringLiteral("MNO"), QStringLiteral("PQRS"),
                 QStringLiteral("TUV"),  QStringLiteral("WXYZ"), QStringLiteral(" "),  QStringLiteral(" ")};
    // the black picture is lost on the dark look's field
    m_backspaceIcon = QIcon(AppGlobals::isDarkMode()
                                ? QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_backspace_white_18dp.png")
                                : QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_backspace_black_36dp.png"));

    buildForm();
    widget_addToDesktop->hide();

    // full screen on the primary screen; the preferences then move it to the stored one
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect geometry = screen->geometry();
        move(geometry.topLeft());
        resize(geometry.size());
        setFixedSize(geometry.size());
    }
    // Showing the window creates its native handle. The screen below is read from that handle, and
    // wirePanels() connects the handle's screenChanged, so both have to come after this call.
    showFullScreen();
    widget_call->setConsoleMode(true);
    if (QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen())
        m_preferences->setDisplayOnStartApp(screen->name(), screen->geometry().size());

    // no parent until it is first shown as a tab
    m_conferenceDesktop = new HLMB_ConferenceWidget;
    // The conference desktop has to exist before the wiring that follows: wireConference()
    // connects its signals, and the lines panel is given a pointer to it that the destructor takes
    // back.
    widget_linesContiner->setConferenceWidget(m_conferenceDesktop);

    wirePanels();
    installTabKeys();
    tabWidget_mainTabs->setCornerWidget(m_corner, Qt::TopRightCorner);
    m_corner->show();
    // a new width of the tabs (the screen, the scale) may ask for another place of the corner
    tabWidget_mainTabs->installEventFilter(this);
    widget_linesContiner->conferenceSlot()->controlPanel()->installEventFilter(this);
    // the column's height, the tile editor and the panel's cards decide the call box's height
    widget_left->installEventFilter(this);
    widget_addToDesktop->installEventFilter(this);
    widget_linesContiner->installEventFilter(this);
    applyStyle();

    // May take the LDAP tab out, which moves the tabs behind it one place to the left; that is why
    // the rooms' tab is looked up with indexOf() further down.
    onLDAPchanged();
    buildDialPad();
    widget_call->setLargeButtonSizes();
    tabWidget_mainTabs->setCurrentIndex(0);
    // The tab widget signals only a change of index, so the handler is also called directly: the
    // corner then has its tab type and the desktop the focus even if tab 0 was current already.
    on_tabWidget_mainTabs_currentChanged(0);

    // The left column from the screen: its designed 380 px where the screen has the room, down to
    // 300 px on a small screen or at a large scale, so that the tabs keep theirs.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // 34 percent of the screen's width between the two limits: 1920 px gives 652 and is cut to
        // the call box's own width, 1024 px gives 348, 800 px gives 272 and is raised to 300.
        const int fromScreen = qBound(300, screen->geometry().width() * 34 / 100, widget_call->width());
        widget_call->setFixedWidth(fromScreen);
    }
    const int leftMargin = widget_left->layout()->contentsMargins().left();
    widget_left->setFixedWidth(leftMargin + widget_call->width());
    qDebug() << "MainWindowHelmsboard: left column" << leftMargin << widget_call->width();

    m_preferences->setHelmsboardworkingMode();
    widget_call->setMiniCallWidget(m_corner->getMiniCallWidget());

    const int rooms = tabWidget_mainTabs->indexOf(tab_staticConferences);
    tabWidget_mainTabs->setTabText(rooms, tr("Building\nConferences..."));
    tabWidget_mainTabs->setTabEnabled(rooms, false);

    // the corner's place before the desktops are first laid out, so that their grids are made for
    // the room they keep
    layout()->activate();
    placeCorner();
}

QTabWidget *MainWindowHelmsboard::mainTabs() const
{
    return tabWidget_mainTabs;
}

MainWindowHelmsboard::~MainWindowHelmsboard()
{
    delete m_player;
    // the lines panel's slot still points at it: gone with the window only when it was a tab
    if (m_conferenceDesktop && !m_conferenceDesktop->parent()) {
        widget_linesContiner->setConferenceWidget(nullptr);
        delete m_conferenceDesktop;
    }
    if (m_database.isValid()) {
        // removeDatabase() warns about a connection that is still in use, so the name is copied,
        // the connection closed and m_database replaced by an empty object before the name is
        // removed. Calling connectionName() later would ask the empty object.
        const QString name = m_database.connectionName();
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
}

void MainWindowHelmsboard::buildForm()
{
    // Object names do real work here: connectSlotsByName() finds tabWidget_mainTabs and
    // pushButton_dial by them, and applyStyle() selects widget_desktopManager by its name.
    // Renaming one breaks the link without a compile error.
    setObjectName(QStringLiteral("MainWindowHelmsboard"));
    setWindowTitle(QStringLiteral("Nimbletalker"));
    resize(831, 465);
    // spanTabs() casts layout() back to QHBoxLayout and puts the left column in at index 0, so the
    // outer layout has to stay horizontal with the order left column, line, tabs.
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setSpacing(2);
    outer->setContentsMargins(2, 2, 2, 2);

    widget_left = new QWidget(this);
    widget_left->setObjectName(QStringLiteral("widget_left"));
    auto *left = new QVBoxLayout(widget_left);
    left->setObjectName(QStringLiteral("verticalLayout_2"));
    left->setSpacing(2);
    left->setContentsMargins(0, 0, 2, 2);
    widget_call = new CallWidget(widget_left);
    widget_call->setObjectName(QStringLiteral("widget_call"));
    widget_addToDesktop = new HLMB_AddNewToDesktopWidget(widget_left);
    widget_addToDesktop->setObjectName(QStringLiteral("widget_addToDesktop"));
    // a form of its own in the column, on the window's background
    widget_addToDesktop->setAutoFillBackground(true);
    // On a low column (a small screen, a large scale) the agent's buttons, the group cards and
    // the lines keep their sizes and scroll, rather than being drawn over each other.
    scrollArea_lines = new QScrollArea(widget_left);
    scrollArea_lines->setObjectName(QStringLiteral("scrollArea_lines"));
    scrollArea_lines->setFrameShape(QFrame::NoFrame);
    scrollArea_lines->setWidgetResizable(true);
    scrollArea_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The tile editor stands above the lines in the scrolling part: opened on a low column it
    // takes their room, not the call's.
    auto *scrolled = new QWidget(scrollArea_lines);
    scrolled->setObjectName(QStringLiteral("widget_leftScrolled"));
    // as wide as the column leaves it (its parts lay out within that width), never scrolled sideways
    scrolled->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *scrolledLayout = new QVBoxLayout(scrolled);
    scrolledLayout->setContentsMargins(0, 0, 0, 0);
    scrolledLayout->setSpacing(2);
    widget_addToDesktop->setParent(scrolled);
    widget_linesContiner = new HLMB_LinesContainerWidget(scrolled);
    widget_linesContiner->setObjectName(QStringLiteral("widget_linesContiner"));
    scrolledLayout->addWidget(widget_addToDesktop);
    scrolledLayout->addWidget(widget_linesContiner, 1);
    scrollArea_lines->setWidget(scrolled);
    left->addWidget(widget_call);
    left->addWidget(scrollArea_lines, 1);
    outer->addWidget(widget_left);

    line_columns = new QFrame(this);
    line_columns->setObjectName(QStringLiteral("line_3"));
    line_columns->setFrameShape(QFrame::VLine);
    line_columns->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line_columns);

    widget_right = new QWidget(this);
    widget_right->setObjectName(QStringLiteral("widget_right"));
    auto *right = new QVBoxLayout(widget_right);
    right->setObjectName(QStringLiteral("verticalLayout"));
    right->setSpacing(2);
    right->setContentsMargins(2, 2, 2, 2);
    tabWidget_mainTabs = new ConsoleTabWidget(widget_right);
    tabWidget_mainTabs->setObjectName(QStringLiteral("tabWidget_mainTabs"));
    tabWidget_mainTabs->setAutoFillBackground(false);
    tabWidget_mainTabs->setTabShape(QTabWidget::Rounded);
    tabWidget_mainTabs->setDocumentMode(false);
    right->addWidget(tabWidget_mainTabs, 1);
    outer->addWidget(widget_right, 1);

    widget_desktopManager = new HLMB_DesktopManager;
    widget_desktopManager->setObjectName(QStringLiteral("widget_desktopManager"));
    tab_desktop_manager = page("tab_desktop_manager", widget_desktopManager, "verticalLayout_9", true);
    widget_book = new HLMB_bookWidget;
    widget_book->setObjectName(QStringLiteral("widget_book"));
    tab_book = page("tab_book", widget_book, "verticalLayout_5", false);
    widget_ldap = new HLMB_LDAPwidget;
    widget_ldap->setObjectName(QStringLiteral("widget_ldap"));
    tab_LDAP = page("tab_LDAP", widget_ldap, "verticalLayout_3", false);
    widget_history = new HLMB_HistoryWidget;
    widget_history->setObjectName(QStringLiteral("widget_history"));
    tab_history_new = page("tab_history_new", widget_history, "verticalLayout_7", true);
    widget_staticConferences = new HLMB_staticConferencesWidget;
    widget_staticConferences->setObjectName(QStringLiteral("widget_staticConferences"));
    tab_staticConferences = page("tab_staticConferences", widget_staticConferences, "verticalLayout_8", true);

    // the dial pad page
    tab_phone = new QWidget;
    tab_phone->setObjectName(QStringLiteral("tab_phone"));
    auto *phone = new QVBoxLayout(tab_phone);
    phone->setObjectName(QStringLiteral("verticalLayout_4"));
    phone->addStretch(1);
    // Puts one widget in the middle of a row of its own: equal stretches on both sides take the
    // spare width, as the stretches above and below the rows take the spare height.
    auto centred = [phone](QWidget *w, const char *name) {
        auto *row = new QHBoxLayout;
        row->setObjectName(QLatin1String(name));
        row->addStretch(1);
        row->addWidget(w);
        row->addStretch(1);
        phone->addLayout(row);
    };
    lineEdit_digits = new QLineEdit;
    lineEdit_digits->setObjectName(QStringLiteral("lineEdit_digits"));
    QFont big = lineEdit_digits->font();
    big.setPointSize(28);
    lineEdit_digits->setFont(big);
    lineEdit_digits->setContextMenuPolicy(Qt::NoContextMenu);
    centred(lineEdit_digits, "horizontalLayout_5");
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("frame_dialpad"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame_dialpad = frame;
    centred(frame_dialpad, "horizontalLayout_4");
    pushButton_dial = new QPushButton;
    pushButton_dial->setObjectName(QStringLiteral("pushButton_dial"));
    pushButton_dial->setIcon(QIcon(QLatin1String(kCallIcon)));
    pushButton_dial->setIconSize(QSize(36, 36));
    //: a verb: dials the typed number
    pushButton_dial->setToolTip(tr("Call"));
    centred(pushButton_dial, "horizontalLayout_6");
    phone->addStretch(1);

    // The order sets the indexes: the LDAP page stands at 2, the place where showLdapTab() puts it
    // back, and the rooms are last at 5.
    tabWidget_mainTabs->addTab(tab_desktop_manager, tr("Desktop"));
    //: the tab of the phone book (a noun)
    tabWidget_mainTabs->addTab(tab_book, tr("Book"));
    tabWidget_mainTabs->addTab(tab_LDAP, tr("LDAP"));
    tabWidget_mainTabs->addTab(tab_phone, tr("Phone"));
    tabWidget_mainTabs->addTab(tab_history_new, tr("History"));
    tabWidget_mainTabs->addTab(tab_staticConferences, tr("Static conferences"));
    // Done before the slots are connected, so building the tabs and choosing one does not run the
    // tab handler.
    tabWidget_mainTabs->setCurrentIndex(5);
    // Connects slots named after an object and its signal to the children that exist by now, among
    // them the change of tab and the call button's release; widgets made later, such as the digit
    // keys, are connected by hand.
    QMetaObject::connectSlotsByName(this);
}

void MainWindowHelmsboard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle() sets style sheets, which can raise a palette change in turn; m_styling breaks
    // that circle. The tab widget is tested because a change may arrive before buildForm() has
    // made it.
    if (event->type() == QEvent::PaletteChange && tabWidget_mainTabs && !m_styling)
        applyStyle();
}

bool MainWindowHelmsboard::eventFilter(QObject *watched, QEvent *event)
{
    // placeCorner() notes the width it worked with, and a resize to that same width asks for
    // nothing: without the comparison its own layout changes could call it again and again. The
    // call is put off to the event loop because it moves widgets between parents, which does not
    // belong in the middle of a resize.
    if (watched == tabWidget_mainTabs && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent *>(event)->size().width() != m_cornerPlacedFor)
        QTimer::singleShot(0, this, &MainWindowHelmsboard::placeCorner);
    if (watched == tab_phone && event->type() == QEvent::Resize)
        fitDialPad();
    if ((watched == widget_linesContiner->conferenceSlot()->controlPanel() || watched == widget_left ||
         watched == widget_addToDesktop) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::Hide))
        fitCallToConference();
    // the editor opened is in sight, also where the lines were scrolled down
    if (watched == widget_addToDesktop && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] {
            // Put off until the layout has given the editor its place. The smaller of the two
            // values scrolls up only: with the bar at 300 and the editor at y 0 it goes to 0,
            // while a bar already above the editor stays.
            QScrollBar *bar = scrollArea_lines->verticalScrollBar();
            bar->setValue(qMin(bar->value(), widget_addToDesktop->y()));
        });
    // a group card or the agent's buttons came or went
    if (watched == widget_linesContiner && event->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, &MainWindowHelmsboard::fitCallToConference);
    return QWidget::eventFilter(watched, event);
}

namespace {
// the widest a tab may be: the style sheet's limit and its margins
constexpr int kTabMaxWidth = 240;
constexpr int kTabMargins = 2;
} // namespace

int MainWindowHelmsboard::widestTabsWidth() const
{
    const QList<QWidget *> optional{tab_LDAP, m_conferenceDesktop};
    // The directory and the conference tab are counted at the widest, 2 x (240 + 2) = 484 px,
    // whether they are there or not, and skipped in the loop. So the result, and with it the
    // choices of placeCorner(), stays the same when one of them comes or goes.
    int width = optional.size() * (kTabMaxWidth + kTabMargins);
    for (int i = 0; i < tabWidget_mainTabs->count(); ++i)
        if (!optional.contains(tabWidget_mainTabs->widget(i)))
            width += tabWidget_mainTabs->naturalTabWidth(i);
    return width;
}

void MainWindowHelmsboard::fitTabs()
{
    // With 1000 px of width and a corner of 300 px the bar gets 1000 - 300 - 4 = 696 px, or 996 px
    // when the corner has its own row; m_cornerAbove must therefore be up to date before this
    // runs.
    const int width = tabWidget_mainTabs->width();
    if (width <= 0)
        return;
    // the bar beside the corner, or alone in its row under it; a pixel or two for the frame
    const int room = (m_cornerAbove ? width : width - m_corner->sizeHint().width()) - 4;
    tabWidget_mainTabs->fitTabs(room, {tab_LDAP, m_conferenceDesktop}, kTabMaxWidth + kTabMargins);
}

int MainWindowHelmsboard::tabsWidthBesideLeftColumn() const
{
    // Worked out from the window's width instead of the tabs' present one, so the answer is the
    // same while the left column stands under the tabs. If it were measured, spanning would make
    // the tabs wide enough and the next call would undo the span. Two spacings are taken off
    // because the row holds three items.
    const QMargins outer = layout()->contentsMargins();
    const QMargins right = widget_right->layout()->contentsMargins();
    return width() - outer.left() - outer.right() - widget_left->width() - 2 * layout()->spacing() -
           line_columns->sizeHint().width() - right.left() - right.right();
}

void MainWindowHelmsboard::spanTabs(bool span)
{
    if (span == m_tabsSpan)
        return;
    m_tabsSpan = span;
    auto *outer = static_cast<QHBoxLayout *>(layout());
    if (span) {
        // The column leaves the outer layout before the tab widget takes it as its side widget, so
        // that two layouts do not manage it at once. The dividing line stays in the layout but
        // takes no room while hidden.
        outer->removeWidget(widget_left);
        line_columns->hide();
        tabWidget_mainTabs->setBesidePages(widget_left, nullptr);
    } else {
        // The way back in reverse: the tab widget lets go first, then the column returns to the
        // window. setParent() hides a widget, hence the show().
        tabWidget_mainTabs->setBesidePages(nullptr, nullptr);
        widget_left->setParent(this);
        outer->insertWidget(0, widget_left);
        widget_left->show();
        line_columns->show();
    }
}

void MainWindowHelmsboard::fitCallToConference()
{
    // The call's box gives up the height it does not need where the column is too low for what
    // stands under it: the ad-hoc conference panel's rows, or the agent's buttons, the group
    // cards and a line of the chosen group (a small screen, a large scale). With room enough the
    // box has its designed height. The room is taken as it would be beside a designed box, so
    // that the choice does not turn on itself.
    HLMB_ConfButtonWidget *panel = widget_linesContiner->conferenceSlot()->controlPanel();
    bool fitted = false;
    if (panel->isVisible()) {
        // The panel's present height less what the call box has given up. A designed box of 300 px
        // now 240 px high and a panel of 200 px make 200 - 60 = 140: if the panel needs 160 the
        // box stays low, although 200 would be enough. Compared directly, the box would jump
        // between its two heights.
        const int besideDesigned = panel->height() - (widget_call->formulaHeight() - widget_call->height());
        fitted = besideDesigned < panel->wholeHeight();
    } else if (widget_linesContiner->isVisible()) {
        const QLayout *column = widget_left->layout();
        const QMargins margins = column->contentsMargins();
        // This case starts from the column's own height and the designed box, not from the box's
        // present height. A column of 700 px with 4 px of margins and spacing altogether and a box
        // of 400 px leaves 296 px for the lines, less the editor with its gap while that is open.
        int room = widget_left->height() - margins.top() - margins.bottom() - widget_call->formulaHeight() -
                   column->spacing();
        if (widget_addToDesktop->isVisible())
            room -= widget_addToDesktop->sizeHint().height() + scrollArea_lines->widget()->layout()->spacing();
        fitted = room < widget_linesContiner->neededHeight();
    }
    // Acts on a change only: a new height of the box resizes the panels under it, which brings
    // eventFilter() back here.
    if (fitted != widget_call->isDisplayFitted()) {
        qDebug() << "MainWindowHelmsboard::fitCallToConference" << "the call's box" << (fitted ? "fitted" : "as designed")
                 << "panel" << panel->height() << "needs" << panel->wholeHeight() << "lines need"
                 << widget_linesContiner->neededHeight() << "column" << widget_left->height();
        widget_call->setDisplayFitted(fitted);
    }
}

void MainWindowHelmsboard::placeCorner()
{
    // Where the tabs would be cut beside the left column (a small screen, a large scale, longer
    // words), they take the whole width and the left column stands under them. Then, on a narrow
    // screen (or at a large scale) the tabs would scroll behind tiny arrows under the corner:
    // the corner then gets a row of its own above the pages and the tabs the whole width. The
    // corner's size does not depend on what it shows, the tabs' width is taken at its most: a
    // call, a lock or a conference tab never changes the decisions.
    if (tabWidget_mainTabs->width() <= 0)
        return;
    const bool span = widestTabsWidth() > tabsWidthBesideLeftColumn();
    if (span != m_tabsSpan) {
        spanTabs(span);
        // Without this the layout would be worked out later and width() below would still be the
        // old one.
        layout()->activate();
    }
    const int width = tabWidget_mainTabs->width();
    m_cornerPlacedFor = width;
    m_corner->setCompact(false);
    const QSize oneRow = m_corner->arrangedSizeHint(false);
    // With tabs of up to 900 px and a corner of 400 px, 1300 px are needed: on 1280 px the corner
    // goes above, on 1400 px it stays beside the tabs.
    const bool above = widestTabsWidth() + oneRow.width() > width;
    // the corner in its place first: a new parent may give its words another font, and so it
    // another width
    auto *right = static_cast<QVBoxLayout *>(widget_right->layout());
    if (!above) {
        // The corner can stand in one of three places: the tab bar's corner, the tab widget's top
        // or the right column's layout. Each branch lets go of the old place before taking the new
        // one, and here the side widget is passed on so that it stays.
        if (tabWidget_mainTabs->topWidget() == m_corner)
            tabWidget_mainTabs->setBesidePages(tabWidget_mainTabs->sideWidget(), nullptr);
        right->removeWidget(m_corner);
        if (tabWidget_mainTabs->cornerWidget(Qt::TopRightCorner) != m_corner)
            tabWidget_mainTabs->setCornerWidget(m_corner, Qt::TopRightCorner);
    } else {
        // setCornerWidget(nullptr) hides the old corner but does not delete it, which is why
        // show() follows after the branches.
        if (tabWidget_mainTabs->cornerWidget(Qt::TopRightCorner) == m_corner)
            tabWidget_mainTabs->setCornerWidget(nullptr, Qt::TopRightCorner);
        // With the tabs over the whole width the corner stands on the tab widget together with the
        // left column; otherwise it is the first, right-aligned item of the right column. The
        // index test keeps a second call from putting it in twice.
        if (m_tabsSpan) {
            right->removeWidget(m_corner);
            tabWidget_mainTabs->setBesidePages(widget_left, m_corner);
        } else if (right->indexOf(m_corner) < 0) {
            if (tabWidget_mainTabs->topWidget() == m_corner)
                tabWidget_mainTabs->setBesidePages(nullptr, nullptr);
            m_corner->setParent(widget_right);
            right->insertWidget(0, m_corner, 0, Qt::AlignRight);
        }
    }
    m_cornerAbove = above;
    m_corner->show();
    // Asked again after the move, since the hint may differ under the new parent. Two rows are
    // used only when one row is wider than the tabs, and the compact form only when even two rows
    // are.
    const bool twoRows = above && m_corner->arrangedSizeHint(false).width() > width;
    // a corner squeezed below its least width would lay its lock's words over the lock
    m_corner->setCompact(twoRows && m_corner->arrangedSizeHint(true).width() > width);
    m_corner->setTwoRows(twoRows);
    qDebug() << "MainWindowHelmsboard::placeCorner" << "width" << width << "tabs at most" << widestTabsWidth()
             << (m_tabsSpan ? "over the whole width" : "beside the left column") << "corner" << oneRow
             << (above ? "above" : "beside") << (twoRows ? "in two rows" : "in one row") << m_corner->sizeHint();
    // the pages' room under the corner's rows as they are now; the left column beside the
    // corner's row for a call where that row leaves it the room
    if (tabWidget_mainTabs->topWidget() == m_corner)
        tabWidget_mainTabs->setBesidePages(widget_left, m_corner, m_corner->callRowFoot());
    // Last, because it needs m_cornerAbove and the corner's final width.
    fitTabs();
}

void MainWindowHelmsboard::applyStyle()
{
    m_styling = true;
    const bool dark = AppGlobals::isDarkMode();
    const QColor button = palette().color(QPalette::Button);
    const QString border = dark ? QStringLiteral("#656565") : QStringLiteral("lightgrey");
    const QString tab = dark ? button.lighter(130).name() : button.name();
    const QString selected = dark ? QStringLiteral("#757575") : QStringLiteral("white");
    const QString desktop = palette().color(QPalette::Window).name();
    // The first arg() call fills %1 to %3 in one go, the second the %4 that is left, the greatest
    // tab width. widestTabsWidth() and fitTabs() reckon with the same limit, so the number has to
    // stay the shared constant.
    tabWidget_mainTabs->tabBar()->setStyleSheet(
        // tabs as narrow as their titles, so that all of them fit on a narrow screen and at a large
        // scale; where they still do not fit, the scroll buttons are as large as a finger needs
        QStringLiteral("QTabBar::tab { min-height: 40px; padding: 0px 6px; min-width: 40px; max-width: %4px; "
                       "border: 1px solid %1; font: bold; background: %2; margin: 0px 1px; border-radius: 3px; } "
                       "QTabBar::tab:selected { border: 1px solid %1; border-bottom: 2px solid red; background: %3; "
                       "border-radius: 3px; } "
                       "QTabBar QToolButton { min-width: 32px; min-height: 40px; }")
            .arg(border, tab, selected)
            .arg(kTabMaxWidth));
    // The bold face comes from the style sheet's tab rule and is not in the bar's font(), so it is
    // set on a copy; titles measured in the normal weight would come out too narrow.
    QFont titleFont = tabWidget_mainTabs->tabBar()->font();
    titleFont.setBold(true);
    // padding 2 x 6, border 2 x 1, margin 2 x 1, and a pixel each side for the rounding at a scale
    tabWidget_mainTabs->setTitleLook(titleFont, 2 * 6 + 2 + 2 + 2, kTabMaxWidth + kTabMargins);
    tabWidget_mainTabs->setStyleSheet(
        QStringLiteral("HLMB_DesktopManager#widget_desktopManager { background: %1; }").arg(desktop));
    m_styling = false;
}

void MainWindowHelmsboard::buildDialPad()
{
    pushButton_dial->setFixedSize(120, 60);
    m_backspace = lineEdit_digits->addAction(m_backspaceIcon, QLineEdit::TrailingPosition);
    m_backspace->setToolTip(tr("Delete"));
    connect(m_backspace, &QAction::triggered, this, &MainWindowHelmsboard::onActionTriggered);

    m_dialPadGrid = new QGridLayout(frame_dialpad);
    // Maps the places of the pad, in reading order, to key indexes: the first nine are 1 to 9, the
    // bottom row is star (10), 0 and hash (11). place / 3 and place % 3 then give row and column,
    // so place 10, the zero, lies in row 3, column 1.
    const int order[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11};
    const QColor text = QColor(Qt::black);
    QString keyStyle;
    for (int place = 0; place < 12; ++place) {
        const int index = order[place];
        auto *key = new QPushButton(frame_dialpad);
        m_keys[index] = key;
        QTextDocument doc;
        doc.setDefaultStyleSheet(QStringLiteral("p { color: %1; }").arg(text.name()));
        doc.setHtml(QStringLiteral("<p align=center><font style=\"font-size:30px;font-weight:600;\">") + m_digits[index] +
                    QStringLiteral("</font><br><font style=\"font-size:16px;\">") + m_letters[index] +
                    QStringLiteral("</font></p>"));
        doc.setTextWidth(doc.idealWidth());
        QPixmap picture(doc.size().toSize());
        picture.fill(Qt::transparent);
        {
            // The painter has to be finished before paintedRows() reads the picture, hence the
            // block around it.
            QPainter painter(&picture);
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, text);
            doc.documentLayout()->draw(&painter, context);
        }
        picture = paintedRows(picture);
        key->setIcon(QIcon(picture));
        key->setIconSize(picture.size());
        key->setFixedSize(120, 60);
        // Star and hash are spelled out because "*" and "#" have a meaning of their own in the
        // style sheet selectors built from these names.
        const QString name = index == 10 ? QStringLiteral("bDigitStar")
                             : index == 11 ? QStringLiteral("bDigitHash")
                                           : QStringLiteral("bDigit") + m_digits[index];
        key->setObjectName(name);
        keyStyle += QStringLiteral("QPushButton#%1 { background: white; border: 2px solid #4459c3; border-radius: 10px; } "
                                   "QPushButton#%1:hover { background: #dee1ff; border: 2px solid #4459c3; "
                                   "border-radius: 10px; } ")
                        .arg(name);
        m_dialPadGrid->addWidget(key, place / 3, place % 3);
        connect(key, &QPushButton::released, this, [this, index] { dialPadKeyReleased(index); });
    }
    setStyleSheet(styleSheet() + keyStyle);
    style()->unpolish(this);
    style()->polish(this);
    lineEdit_digits->setFocusPolicy(Qt::StrongFocus);
    // Enter in the number field calls, as the call button under the pad does
    connect(lineEdit_digits, &QLineEdit::returnPressed, this, &MainWindowHelmsboard::on_pushButton_dial_released);
    // Installed once the grid and the keys exist, since each resize of the page runs fitDialPad(),
    // which reads them.
    tab_phone->installEventFilter(this);
    fitDialPad();
}

void MainWindowHelmsboard::fitDialPad()
{
    // On a small screen or at a large scale the tab is narrower than the designed pad: the keys
    // narrow with it (never below what their pictures need), and the number field with its
    // backspace stays as wide as the keys.
    constexpr int designed = 460;
    const int room = tab_phone->width() - 2 * tab_phone->layout()->contentsMargins().left() - 8;
    int widestPicture = 0;
    for (QPushButton *key : m_keys)
        if (key)
            widestPicture = qMax(widestPicture, key->iconSize().width());
    const QMargins frame = frame_dialpad->contentsMargins() + m_dialPadGrid->contentsMargins();
    const int spacing = qMax(0, m_dialPadGrid->horizontalSpacing());
    // Each key keeps 8 px beside the widest picture on either side: with pictures of 50 px, gaps
    // of 6 px and 20 px of frame the pad is at least 3 x 66 + 12 + 20 = 230 px wide.
    const int narrowest = 3 * (widestPicture + 16) + 2 * spacing + frame.left() + frame.right();
    // With gaps of 6 px and 20 px of frame a room of 340 px gives keys of (340 - 20 - 12) / 3 =
    // 102 px, and the designed 460 px give 142, cut to 120. In a page narrower than the least
    // width the pad keeps that least width.
    const int width = qBound(narrowest, room, designed);
    const int keyWidth = qMin(120, (width - frame.left() - frame.right() - 2 * spacing) / 3);
    // Lower too where the tab is lower than the field, the four rows of keys and the call button
    // need at their designed height: the rows and the call button share what is left.
    int tallestPicture = pushButton_dial->iconSize().height();
    for (QPushButton *key : m_keys)
        if (key)
            tallestPicture = qMax(tallestPicture, key->iconSize().height());
    const QMargins page = tab_phone->layout()->contentsMargins();
    const int gaps = 3 * qMax(0, tab_phone->layout()->spacing()) + 3 * qMax(0, m_dialPadGrid->verticalSpacing());
    const int others = lineEdit_digits->sizeHint().height() + frame.top() + frame.bottom() + gaps + page.top() +
                       page.bottom();
    // Four rows of keys and the call button share the rest equally: 500 px less 220 px for the
    // others gives 56 px each, 600 px would give 76 and is held at 60. The lower limit leaves the
    // tallest picture 3 px above and below, with the call button's icon counted among the
    // pictures.
    const int rowHeight = qBound(tallestPicture + 6, (tab_phone->height() - others) / 5, 60);
    for (QPushButton *key : m_keys)
        if (key)
            key->setFixedSize(keyWidth, rowHeight);
    pushButton_dial->setFixedSize(120, rowHeight);
    frame_dialpad->setFixedWidth(width);
    lineEdit_digits->setFixedWidth(width);
}

void MainWindowHelmsboard::dialPadKeyReleased(int index)
{
    // The focus goes back to the number field, so that typing and Enter work on after a click on
    // the pad; insert() puts the digit at the cursor, not at the end. During a call the same digit
    // is also handed to the call box.
    m_keys[index]->clearFocus();
    lineEdit_digits->insert(m_digits[index]);
    lineEdit_digits->setFocus();
    if (widget_call->isCallActive())
        widget_call->dialPadDigitPressed(m_digits[index]);
}

void MainWindowHelmsboard::onActionTriggered()
{
    lineEdit_digits->backspace();
    lineEdit_digits->setFocus();
}

void MainWindowHelmsboard::on_pushButton_dial_released()
{
    // The number is cleared only after a true result. After a warning or a false from one of the
    // modes the text stays in the field.
    if (tryCallNumberWithParams(lineEdit_digits->text(), QString(), false)) {
        lineEdit_digits->clear();
        lineEdit_digits->setFocus();
    }
}

void MainWindowHelmsboard::on_pushButton_preferences_released()
{
    m_preferences->setBestFirstPage();
    m_preferences->bringWindowToFrontOrOpen();
}

void MainWindowHelmsboard::wireDirectoryPage(PreferencesWidget *preferences, HLMB_LDAPwidget *ldap,
                                             const std::function<void(bool enabled)> &enabledChanged)
{
    connect(ldap, &HLMB_LDAPwidget::logsFromLDAP, preferences, &PreferencesWidget::setTestLogsHtml);
    connect(preferences, &PreferencesWidget::testLDAPconnection, ldap,
            [ldap](const QString &text) { ldap->startSearch(text); });
    // loadSettings() returns whether the directory is enabled; the callback gets that and may be
    // empty. ldap is the context of the connection, which therefore ends with it.
    connect(preferences, &PreferencesWidget::LDAPchanged, ldap, [ldap, enabledChanged] {
        const bool enabled = ldap->loadSettings();
        if (enabledChanged)
            enabledChanged(enabled);
    });
}

void MainWindowHelmsboard::onLDAPchanged() { showLdapTab(widget_ldap->loadSettings()); }

void MainWindowHelmsboard::showLdapTab(bool enabled)
{
    const int index = tabWidget_mainTabs->indexOf(tab_LDAP);
    if (enabled) {
        // Both directions check the present state, so settings saved again without a change
        // neither add the tab twice nor remove it twice. removeTab() does not delete the page,
        // which is why the same tab_LDAP can come back at index 2, between book and phone.
        if (index < 0)
            tabWidget_mainTabs->insertTab(2, tab_LDAP, tr("LDAP"));
    } else if (index >= 0) {
        tabWidget_mainTabs->removeTab(index);
    }
}

void MainWindowHelmsboard::onCallNotPlaced(const QString &number, const QString &reason)
{
    qDebug() << "MainWindowHelmsboard::onCallNotPlaced" << number << reason;
    QToolTip::showText(QCursor::pos(), reason, this);
}

void MainWindowHelmsboard::addWidgets(AddContactForm *addContactF, EditGroupWidget *editGwidg)
{
    widget_book->setContactEditor(addContactF);
    widget_book->setGroupEditor(editGwidg);
}

// ---- wiring inside the console ----

void MainWindowHelmsboard::wirePanels()
{
    using W = MainWindowHelmsboard;
    auto route = [this](const QString &number, const QString &name) { tryCallNumberWithParams(number, name, false); };
    connect(widget_book, &HLMB_bookWidget::onCallInternalRequestedExtNo, this, route);
    connect(widget_book, &HLMB_bookWidget::onCallNationalRequested, this, route);
    connect(widget_book, &HLMB_bookWidget::turnOffBookEditMode, this, [this] { m_corner->requestLockState(false); });
    connect(widget_history, &HLMB_HistoryWidget::callNumberRequested, this, route);
    connect(widget_history, &HLMB_HistoryWidget::addNumberToBook, this, [this](const QString &number) {
        // The order matters: changing the tab runs the tab handler, which sets the corner's type
        // to the book, and only then is the corner asked to open the lock; the number comes last.
        tabWidget_mainTabs->setCurrentWidget(tab_book);
        m_corner->requestLockState(true);
        widget_book->onAddNumberToBook(number);
    });
    connect(widget_history, &HLMB_HistoryWidget::playRec, this, &W::onPlayRec);
    connect(widget_ldap, &HLMB_LDAPwidget::callNumberRequested, this, route);
    // The directory names the caller only while the call window shows the number unnamed: the late
    // answer of an earlier call never renames a later caller whom the PBX named.
    connect(widget_ldap, &HLMB_LDAPwidget::ldapFoundNameForNumber, this, [this](const QString &name, const QString &number) {
        // endsWith() lets a called number with a prefix match: 0221234567 is matched by an answer
        // for 221234567. A comment of blanks counts as unnamed.
        if (widget_call->getCalledNumber().endsWith(number) && widget_call->getCalledComment().trimmed().isEmpty())
            widget_call->changeCalledComment(name);
        else
            qDebug() << "MainWindowHelmsboard: the directory's name" << name << "for" << number
                     << "is not for the call shown";
    });
    connect(widget_ldap, &HLMB_LDAPwidget::addToBookFromLDAP, widget_book,
            qOverload<const QString &, const QStringList &>(&HLMB_bookWidget::onContactAdd));
    wireDirectoryPage(m_preferences, widget_ldap, [this](bool enabled) { showLdapTab(enabled); });

    connect(m_corner, &HLMB_MainTabsCornerWidget::changeLockMode, this, &W::onChangeLockMode);
    connect(m_corner, &HLMB_MainTabsCornerWidget::minimizeApp, this, [this] {
        qDebug() << "MINIMIZE main window";
        showMinimized();
    });
    connect(m_corner, &HLMB_MainTabsCornerWidget::closeApp, this, [this] {
        qDebug() << "CLOSE console - menu power button";
        closeApp();
    });
    connect(m_corner, &HLMB_MainTabsCornerWidget::staticConferenceCloseEdit, widget_staticConferences,
            &HLMB_staticConferencesWidget::onStaticConferenceCloseEdit);
    if (auto *preferencesButton = m_corner->findChild<QPushButton *>(QStringLiteral("pushButton_preferences")))
        connect(preferencesButton, &QPushButton::released, this, &W::on_pushButton_preferences_released);

    auto *desktops = widget_desktopManager;
    connect(desktops, &HLMB_DesktopManager::setHiddenContactsOnBiggerSizeFlag, m_preferences,
            &PreferencesWidget::onSetHiddenContactsOnBiggerSizeFlag);
    connect(desktops, &HLMB_DesktopManager::setScaleAfterImport, m_preferences, &PreferencesWidget::onSetScaleAfterImport);
    connect(desktops, &HLMB_DesktopManager::callNumber, this,
            [this](const QString &number, const QString &name) { tryCallNumberWith3PY(number, name); });
    connect(desktops, &HLMB_DesktopManager::editWidgetDataAtPosition, this, &W::onEditWidgetDataAtPosition);
    connect(desktops, &HLMB_DesktopManager::editWidgetDataAtPositionCancel, this, &W::onEditWidgetDataAtPositionCancel);
    connect(
        desktops, &HLMB_DesktopManager::initConferenceDesktop, this,
        [this](int width, int height) {
            m_conferenceDesktop->initConferenceDesktop(width, height);
            // the left column stays beside the rooms too, so that the tabs never move
            widget_staticConferences->initStaticConferencesDesktop(width, height);
            m_conferenceDesktop->clearConferenceDesktop();
        },
        Qt::QueuedConnection);
    connect(desktops, &HLMB_DesktopManager::refreshStatusUserOnDesktop, this, &W::refreshStatusUserOnDesktop);
    connect(desktops, &HLMB_DesktopManager::showConference, this, &W::showConference);
    // a tile edited with the keyboard gives it back to the tile
    const auto keysInEditor = [this] { return widget_addToDesktop->isAncestorOf(QApplication::focusWidget()); };
    connect(widget_addToDesktop, &HLMB_AddNewToDesktopWidget::cancelChangingDesktopWidget, this,
            [this, keysInEditor](QPoint pos) {
                // Asked before the tab and the desktop change, because both may move the focus out
                // of the editor and the answer would then be false.
                const bool keys = keysInEditor();
                tabWidget_mainTabs->setCurrentWidget(tab_desktop_manager);
                widget_desktopManager->showDesktopInEdit();
                widget_desktopManager->onCancelEditingDesktopWidget(pos);
                if (keys)
                    widget_desktopManager->focusShownDesktop();
            });
    connect(widget_addToDesktop, &HLMB_AddNewToDesktopWidget::changeDesktopWidget, this,
            [this, keysInEditor](const QString &name, const QString &number, QPoint pos, int isConference) {
                const bool keys = keysInEditor();
                tabWidget_mainTabs->setCurrentWidget(tab_desktop_manager);
                widget_desktopManager->showDesktopInEdit();
                widget_desktopManager->onChangeDesktopWidget(name, number, pos, isConference);
                if (keys)
                    widget_desktopManager->focusShownDesktop();
            });

    auto *lines = widget_linesContiner;
    connect(lines, &HLMB_LinesContainerWidget::callNumber, this, &W::tryCallNumberWithout3PY);
    connect(lines, &HLMB_LinesContainerWidget::callMeImmediately, this, &W::callMeImmediately);
    connect(lines, &HLMB_LinesContainerWidget::changeAgentStateInCcQueue, this, &W::changeAgentStateInCcQueue);
    connect(lines, &HLMB_LinesContainerWidget::changeAgentPauseInCcQueue, this, &W::changeAgentPauseInCcQueue);

    connect(this, &W::webTokenAquired, m_player, &PlayWidget::onWebTokenAquired);
    connect(this, &W::updateHistory, widget_history, &HLMB_HistoryWidget::onUpdateHistory);
    connect(this, &W::updateHistoryAndBook, widget_history, &HLMB_HistoryWidget::onUpdateHistory);
    connect(this, &W::updateHistoryAndBook, widget_book, &HLMB_bookWidget::onUpdateBook);
    connect(m_player, &PlayWidget::getWebToken, this, [this] { requestWebToken(TokenForPlayer); });
    if (QWindow *window = windowHandle()) {
        connect(window, &QWindow::screenChanged, m_preferences, [this](QScreen *screen) {
            if (screen)
                m_preferences->setCurrentScreenName(screen->name());
        });
    }
    connect(m_preferences, &PreferencesWidget::connectionWithPBXchanged, widget_call, &CallWidget::onConnectionWithPBXchanged);
    connect(m_preferences, &PreferencesWidget::useThisParking, this, &W::onUseThisParking);
    connect(m_preferences, &PreferencesWidget::unuseThisParking, this, &W::onUnuseThisParking);
    connect(m_preferences, &PreferencesWidget::setCustomButtonsInMainWindow, this, &W::onSetCustomButtons);
    connect(m_preferences, &PreferencesWidget::desktopSettingsChange, desktops, &HLMB_DesktopManager::onRefreshDesktopSettings);
    connect(m_preferences, &PreferencesWidget::singleDesktopClear, desktops, &HLMB_DesktopManager::onSingleDesktopClear);
    connect(m_preferences, &PreferencesWidget::desktopExport, desktops, &HLMB_DesktopManager::onDesktopExport);
    connect(m_preferences, &PreferencesWidget::desktopImport, desktops, &HLMB_DesktopManager::onDesktopImport);
    connect(m_preferences, &PreferencesWidget::removeAccount, desktops, &HLMB_DesktopManager::onAllDesktopClear);
    // both tools open only through the preferences' lock
    connect(m_xmlShortcut, &QShortcut::activated, m_preferences,
            [this] { m_preferences->openThroughLock(PreferencesWidget::LockedTool::XmlWindow); });
    connect(m_logsShortcut, &QShortcut::activated, m_preferences,
            [this] { m_preferences->openThroughLock(PreferencesWidget::LockedTool::LogsFolder); });
    wireRooms();
    wireConference();
}

void MainWindowHelmsboard::wireConference()
{
    using W = MainWindowHelmsboard;
    using L = HLMB_LinesContainerWidget;
    using D = HLMB_ConferenceWidget;
    auto *lines = widget_linesContiner;
    auto *desk = m_conferenceDesktop;
    connect(lines, &L::closeConference, this, &W::onCloseConference);
    // the conference's tile lives on the desktop that held it when the conference opened
    connect(lines, &L::findFirstEmptyWidget, this, [this]() -> QPoint {
        // The signal hands this point back to the code that emits it, which is possible only over
        // a direct connection. (-1, -1) stands for no place, when there is no desktop of that
        // number.
        HLMB_DesktopWidget *desktop = widget_desktopManager->desktop(m_conferenceDesktopNumber);
        return desktop ? desktop->onFindFirstEmptyWidget() : QPoint(-1, -1);
    }, Qt::DirectConnection);
    connect(lines, &L::conferenceChanged, this, [this](QPoint pos, const QString &confId, const QString &name) {
        // The tile is updated whether or not the tab is there; the title only while the conference
        // is shown, so that a late change does not rename a tab on its way out.
        if (HLMB_DesktopWidget *desktop = widget_desktopManager->desktop(m_conferenceDesktopNumber))
            desktop->conferenceChanged(pos, confId, name);
        const int index = tabWidget_mainTabs->indexOf(m_conferenceDesktop);
        if (m_conferenceShown && index >= 0)
            tabWidget_mainTabs->setTabText(index, QStringLiteral("  ") + tr("Conference:") + QStringLiteral("  ") +
                                                      name + QStringLiteral("  "));
    });
    connect(lines, &L::conferenceGroupCreate, this, &W::conferenceGroupCreate);
    connect(lines, &L::conferenceGroupCreate, widget_call, &CallWidget::onConferenceGroupCreate);
    connect(lines, &L::hangUpButtonPressed, this, &W::hangUpButtonPressed);
    connect(lines, &L::conferencePause, this, &W::conferencePause);
    connect(lines, &L::conferenceDenoise, this, &W::conferenceDenoise);
    connect(lines, &L::conferenceDropSilence, this, &W::conferenceDropSilence);
    connect(lines, &L::setAcousticInConference, this, &W::conferenceGroupSetAcoustic);
    connect(desk, &D::conferenceGroupAddMember, this, &W::conferenceGroupAddMember);
    connect(desk, &D::conferenceGroupDelMember, this, &W::conferenceGroupDelMember);
    connect(desk, &D::callConference, this, &W::callConference);
    connect(desk, &D::setAcousticInConference, this, &W::conferenceGroupSetAcoustic);
    connect(desk, &D::sendToConferenceLogs, lines, &L::onSendToConferenceLogs);
    connect(desk, &D::conferenceDesktopChanged, this, &W::onConferenceDesktopChanged);
    connect(this, &W::setConferencePauseState, lines, &L::onSetConferencePauseState);
    // Connected ahead of the lambda below: slots run in the order of their connections, so the
    // conference desktop has taken in the new state when the lambda compares its conferenceId().
    connect(this, &W::groupConferenceChangeState, desk, &D::onGroupConferenceChangeState, Qt::DirectConnection);
    // the group of the open conference ended: "Call" starts a new one
    connect(this, &W::groupConferenceChangeState, this,
            [this](const QString &, const QString &conferenceId, const QString &state, const QString &) {
                if (state == QLatin1String("Free_ST") && !conferenceId.isEmpty() &&
                    conferenceId == m_conferenceDesktop->conferenceId())
                    widget_linesContiner->conferenceSlot()->setGroupHeld(false);
            });
}

void MainWindowHelmsboard::wireRooms()
{
    using W = MainWindowHelmsboard;
    using R = HLMB_staticConferencesWidget;
    auto *r = widget_staticConferences;
    connect(r, &R::staticConferenceSetInEditState, this, &W::onStaticConferenceSetInEditState);
    connect(r, &R::staticConferenceCloseInEditState, this, &W::onStaticConferenceCloseInEditState);
    connect(r, &R::setStaticConferenceEnable, widget_call, &CallWidget::setStaticConferenceEnable);
    connect(r, &R::getWebToken, this, [this] { requestWebToken(TokenForRooms); });
    connect(r, &R::sendLoadingWidgetsFinished, this, [this] {
        const int index = tabWidget_mainTabs->indexOf(tab_staticConferences);
        tabWidget_mainTabs->setTabText(index, tr("Conference\nrooms"));
        tabWidget_mainTabs->setTabEnabled(index, true);
        // the tab's final words may need another width of the tabs
        fitTabs();
    });
    connect(r, &R::staticConferenceCall, this, &W::disconnectAndCallConference);
    connect(r, &R::addToEditedOtherConference, this,
            [this](const QString &number, const QString &name) { tryCallNumberWithParams(number, name, true); });
    connect(r, &R::staticConferenceDesktopEditOpen, this, &W::toggleCornerAndRefreshTab);
}

// ---- events into the console ----

void MainWindowHelmsboard::readStatusItem(QSharedPointer<StatusItem> statItem)
{
    widget_desktopManager->applyStatusItem(statItem);
}

void MainWindowHelmsboard::onAddCcQueueSignal(const QString &name, const QString &idExtNo, bool isPermanent, int capacity)
{
    widget_linesContiner->addCCqueue(name, idExtNo, isPermanent, capacity);
    emit registerQueueCalls();
}

void MainWindowHelmsboard::onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                                          const QString &agentPauseCode)
{
    widget_linesContiner->onRecvAgent_EV(queue, agentLog, agentPauseOnOff, agentPauseCode);
}

void MainWindowHelmsboard::recvQccCallEv(QccCallEvItem item) { widget_linesContiner->onRecvQccCallEv(item); }

void MainWindowHelmsboard::onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int capacity)
{
    widget_linesContiner->onRecvQueue_EV(queue, agentsAvailable, callsAwaiting, capacity);
}

void MainWindowHelmsboard::onRecvParkedCallEv(ParkCallEvItem item) { widget_linesContiner->onRecvParkedCallEv(item); }

void MainWindowHelmsboard::onRecvPark_EV(const QString &parking, int callsParked, int capacity, const QString &spaceStart)
{
    widget_linesContiner->onRecvPark_EV(parking, callsParked, capacity, spaceStart);
}

void MainWindowHelmsboard::requestWebToken(WebTokenPurpose purpose)
{
    // The request carries no purpose, so the purpose is remembered in a queue and matched to the
    // answers by order. It is put in before the signal, since an answer given within the emit
    // would otherwise find the queue empty.
    m_webTokenPurposes.enqueue(purpose);
    emit getWebToken();
}

void MainWindowHelmsboard::onWebTokenAquired(const QString &token, const QString &address)
{
    // The oldest purpose belongs to this answer: with the player and then the rooms waiting, the
    // first token goes to the player and the second to the rooms. That holds as long as each
    // request gets one answer, in order. An answer with nothing waiting is logged and dropped.
    const int purpose = m_webTokenPurposes.isEmpty() ? TokenForNobody : m_webTokenPurposes.dequeue();
    switch (purpose) {
    case TokenForPlayer:
        emit webTokenAquired(token, address);
        break;
    case TokenForRooms:
        widget_staticConferences->onFileSvTokenAquired(token, address, 0);
        break;
    default:
        qDebug() << "MainWindowHelmsboard::onWebTokenAquired: a web token nobody asked for";
        break;
    }
}

void MainWindowHelmsboard::onFileSvTokenAquired(const QString &address, const QString &token, int maxFileSize)
{
    // Mind the order: address and token arrive here the other way round from onWebTokenAquired(),
    // while the panel takes the token first. Both are strings, so the compiler would not notice a
    // mix-up.
    widget_staticConferences->onFileSvTokenAquired(token, address, maxFileSize);
}

void MainWindowHelmsboard::resetOldConnection(const QString &id)
{
    // Most panels below get the address of m_database, not a connection of their own, so the
    // member has to live as long as they use it, and it is opened before it is handed out.
    DBConnection::openDBConnection(m_database, id);
    widget_book->setDatabase(&m_database);
    widget_desktopManager->setDatabase(&m_database);
    widget_addToDesktop->setDatabase(&m_database);
    widget_history->setDatabase(&m_database);
    widget_linesContiner->setDatabase(&m_database);
    widget_staticConferences->setDatabase(m_database);
    m_conferenceDesktop->setChatterlyDB(&m_database);
    m_connectionId = id;
}

void MainWindowHelmsboard::cleanCCmodule() { widget_linesContiner->cleanCCmodule(); }

void MainWindowHelmsboard::cleanParkModule() { widget_linesContiner->cleanParkModule(); }

void MainWindowHelmsboard::onSetCustomButtons(int number, QString *texts, QString *codes)
{
    widget_linesContiner->onSetCustomCCButtons(number, texts, codes);
}

void MainWindowHelmsboard::onUseThisParking(const QString &number, const QString &spaceStart, int capacity)
{
    qDebug() << "MainWindowHelmsboard::onUseThisParking" << number << spaceStart << capacity;
    widget_linesContiner->useParking(number, spaceStart, capacity);
}

void MainWindowHelmsboard::onUnuseThisParking(const QString &number)
{
    qDebug() << "MainWindowHelmsboard::onUnuseThisParking" << number;
    // An empty number with capacity 0 gives up the parking in use; the number passed in is only
    // logged, so it does not select one.
    widget_linesContiner->useParking(QString(), QString(), 0);
}

void MainWindowHelmsboard::onPlayRec(const QString &hId)
{
    qDebug() << "MainWindowHelmsboard::onPlayRec" << hId;
    // The recording is set first, then the token is asked for: when the answer reaches the player,
    // the player already has the id to go with it.
    m_player->setHistoryId(hId);
    requestWebToken(TokenForPlayer);
}

void MainWindowHelmsboard::onReadCall(QSharedPointer<CallItem> callItm)
{
    if (!callItm)
        return;
    const CallItem &c = *callItm;
    bool memberConnected = false;
    // Each call event passes through the conference desktop, whose return value becomes the
    // in-call state of the lines panel. memberConnected is an output that this method does not
    // use.
    const bool inCall = m_conferenceDesktop->onSetChannelInConference(
        c.userId, c.calledNumber, c.channel, c.state, c.relCause, c.relSource, c.accousticsType, c.talkState,
        memberConnected);
    widget_linesContiner->setConferenceInCallState(inCall);
    // a leg of the open conference is a group the PBX holds for it (also one it reports again
    // after a new login); the operator's own leg released ends it
    if (!c.userId.isEmpty() && c.userId == m_conferenceDesktop->conferenceId() && !c.channel.isEmpty()) {
        tConferenceContainerHLMB *slot = widget_linesContiner->conferenceSlot();
        // Only the operator's own leg in Release_ST ends the group. A member's release or a
        // disconnect changes nothing here, and a leg in another state says that the group is held.
        if (c.calledNumber == UserInfo::catalogNumber() && c.state == Release_ST)
            slot->setGroupHeld(false);
        else if (c.state != Release_ST && c.state != Disconnect_ST)
            slot->setGroupHeld(true);
    }
    refreshConferenceStats();
    // An empty field means the event says nothing about that setting, so the switch keeps its
    // place; toInt() turns a missing threshold into 0.
    if (!c.denoise.isEmpty())
        widget_linesContiner->setDenoise(PbxOnOff::isOn(c.denoise));
    if (!c.dropSilence.isEmpty())
        widget_linesContiner->setDropSilence(PbxOnOff::isOn(c.dropSilence), c.talkingThreshold.toInt(),
                                             c.silenceThreshold.toInt());
}

void MainWindowHelmsboard::findNameInLDAP(const QString &number) { widget_ldap->findNameForIncomingNumber(number); }

void MainWindowHelmsboard::onCallStateChanged(QSharedPointer<CallItem> callItm, bool isHolded)
{
    if (callItm && callItm->state == Release_ST && !isHolded)
        lineEdit_digits->clear();
}

void MainWindowHelmsboard::sendToConferenceLogs(const QString &name, const QString &number, int cmd,
                                                const QString &data)
{
    widget_linesContiner->onSendToConferenceLogs(name, number, static_cast<tCONF_LOG_CMD>(cmd), data);
}

void MainWindowHelmsboard::onLinkLost()
{
    m_conferenceDesktop->linkLost();
    widget_linesContiner->conferenceSlot()->linkLost();
    refreshConferenceStats();
}

void MainWindowHelmsboard::conferenceCreateAnswered(bool refused, bool unanswered)
{
    widget_linesContiner->conferenceSlot()->groupCreateAnswered(refused, unanswered);
}

void MainWindowHelmsboard::onConferenceDesktopChanged()
{
    widget_linesContiner->conferenceDesktopChanged();
    refreshConferenceStats();
}

void MainWindowHelmsboard::refreshConferenceStats()
{
    int all = 0, ringing = 0, connected = 0;
    m_conferenceDesktop->getPartsStats(all, ringing, connected);
    widget_linesContiner->conferecnceStats(all, ringing, connected);
}

void MainWindowHelmsboard::agentRequestRefused(bool pause, const QString &reason)
{
    widget_linesContiner->agentRequestRefused(pause, reason);
}

void MainWindowHelmsboard::agentRequestAnswered() { widget_linesContiner->agentRequestAnswered(); }

void MainWindowHelmsboard::agentRequestUnanswered(bool pause) { widget_linesContiner->agentRequestUnanswered(pause); }

void MainWindowHelmsboard::clearAgentNotice() { widget_linesContiner->clearAgentNotice(); }

// ---- number routing ----

bool MainWindowHelmsboard::tryCallNumberWith3PY(const QString &numberStr, const QString &name)
{
    return tryCallNumberWithParams(numberStr, name, false);
}

bool MainWindowHelmsboard::tryCallNumberWithout3PY(const QString &numberStr)
{
    return tryCallNumberWithParams(numberStr, QString(), true);
}

bool MainWindowHelmsboard::tryCallNumberWithParams(QString numberStr, QString name, bool doNotUse3PY)
{
    // The modes are tested in a fixed order: a desktop in edit takes the number first, then the
    // open conference, then the room in edit, and only without any of them is a call requested.
    // The result is true when a call was requested or the number was allowed into the room, and
    // false otherwise; on_pushButton_dial_released() clears its field by it. Whoever changes a
    // mode flag changes where the console's numbers go.
    Q_UNUSED(doNotUse3PY)
    const DialString::Result cleaned = DialString::clean(numberStr);
    if (cleaned.outcome == DialString::Empty) {
        QMessageBoxMultiLang::warning(this, tr("No number given"),
                                      tr("No phone number was given. Please supply a valid number in the field \"Search\""),
                                      QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    if (!cleaned.ok()) {
        QMessageBoxMultiLang::warning(this, DialString::errorTitle(cleaned), DialString::errorText(cleaned, numberStr),
                                      QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    const QString number = cleaned.number;
    if (m_desktopEdit) {
        widget_addToDesktop->setData(QString(), number, -1, -1);
        return false;
    }
    if (m_conferenceShown) {
        m_conferenceDesktop->addPartToConference(number, tFindContactName::findName(number, m_database), true);
        refreshConferenceStats();
        return false;
    }
    if (m_roomEdit) {
        if (name.isEmpty())
            name = widget_addToDesktop->findNameForNumber(number);
        if (checkIsAllowedToBeAmember(number)) {
            // False means that the number is on the list already. The method still returns true
            // then, as there is nothing left for the operator to correct, and the dial field is
            // cleared.
            if (widget_staticConferences->addStaticConferenceMemberToSettings(m_roomId, QString(), number, name))
                m_corner->showMemberAdded(name, number);
            else
                m_corner->showMemberAlreadyOnList(name, number);
            return true;
        }
        m_corner->showMemberRefused(name, number);
        return false;
    }
    // A number counts as internal when the book has a contact for it as an extension; an unknown
    // number gives an empty id and is called as an external one.
    const bool internal = !getContactIdFromExtNo(number).isEmpty();
    emit callRequested(number, name, internal);
    return true;
}

bool MainWindowHelmsboard::checkIsAllowedToBeAmember(const QString &number)
{
    // Two answers are kept apart: type() returning false is a lookup that failed, found being
    // false is a lookup that worked without a hit. Of the known numbers, only those whose type
    // starts with "Subscriber" are let in.
    QString type;
    bool found = false;
    // refused rather than let a number of unknown kind into a room
    if (!ExtensionLookup(m_database).type(number, &type, &found))
        return false;
    // a number the book does not know is an outside number, always allowed
    return !found || type.startsWith(QLatin1String("Subscriber"));
}

QString MainWindowHelmsboard::getContactIdFromExtNo(const QString &number)
{
    return ExtensionLookup(m_database).contactId(number);
}

// ---- modes ----

void MainWindowHelmsboard::toggleCornerAndRefreshTab()
{
    // The lock flips first; running the tab handler again for the unchanged tab then brings the
    // lock frame and the focus into line with it.
    m_corner->toggleLock();
    on_tabWidget_mainTabs_currentChanged(tabWidget_mainTabs->currentIndex());
}

void MainWindowHelmsboard::onChangeLockMode(tTAB_TYPE currentTabIndex, bool doNotCloseConference)
{
    switch (currentTabIndex) {
    case TabDesktop:
        // the open conference closes first (it may refuse: in a call, or the operator cancels)
        if (m_conferenceShown && !doNotCloseConference && widget_linesContiner->tryToCloseConference())
            break;
        // The flag, the desktops and the corner's lock change together. The flag also steers
        // tryCallNumberWithParams(), so it must not be set without the other two.
        m_desktopEdit = !m_desktopEdit;
        widget_desktopManager->setEditMode(m_desktopEdit);
        toggleCornerAndRefreshTab();
        break;
    case TabBook:
        m_bookEdit = !m_bookEdit;
        widget_book->on_pushButton_bookLock_toggled(m_bookEdit);
        toggleCornerAndRefreshTab();
        break;
    case TabStaticConferences: {
        tStaticConferenceEditType type = StaticConfEdit_None;
        // getCurrentConference() also fills in type, the kind of edit under way. No edit asks for
        // the lock and a desktop edit gives it back. Nothing is toggled here, because m_roomEdit
        // and the corner's view change only when the panel reports back through
        // onStaticConferenceSetInEditState() or onStaticConferenceCloseInEditState().
        const QString id = widget_staticConferences->getCurrentConference(type);
        if (id.isEmpty()) {
            QMessageBoxMultiLang::warning(this, tr("Warning"), tr("First, you have to open any conferece."), QMessageBox::Ok, QMessageBox::Ok);
        } else if (type == StaticConfEdit_None) {
            widget_staticConferences->onSendConferenceEditLockRequest(id, StaticConfEdit_Desktop);
        } else if (type == StaticConfEdit_Desktop) {
            widget_staticConferences->onSendConferenceEditUnlockRequest(id);
        } else {
            QMessageBoxMultiLang::warning(this, tr("Warning"), tr("First, you must complete the current conference edition."),
                                          QMessageBox::Ok, QMessageBox::Ok);
        }
        break;
    }
    default:
        toggleCornerAndRefreshTab();
        break;
    }
}

void MainWindowHelmsboard::on_tabWidget_mainTabs_currentChanged(int index)
{
    if (!m_corner || !widget_left)
        return; // while the form is being built
    // The corner is given a type for three tabs only; on the others (phone, directory, history,
    // conference) this method leaves the type of the tab before. The test for TabBook below relies
    // on that: going from the book to the phone, the corner still says TabBook, and the book's
    // edit mode is asked to end.
    QWidget *tab = tabWidget_mainTabs->widget(index);
    if (tab == tab_desktop_manager)
        m_corner->setTabType(TabDesktop);
    else if (tab == tab_book)
        m_corner->setTabType(TabBook);
    else if (tab == tab_staticConferences)
        m_corner->setTabType(TabStaticConferences);
    if (tab != tab_book && m_corner->getTabType() == TabBook)
        m_corner->requestLockState(false);
    const bool lockableTab = tab == tab_desktop_manager || tab == tab_book || tab == tab_staticConferences;
    m_corner->setLockFrameHidden(m_roomEdit || (m_corner->getTabType() == TabNone && !lockableTab));
    // what the operator types next goes where the tab is about: the book's search, the number,
    // the directory's search; the arrows and Enter to the desktop's tiles and the rooms' cards
    if (tab == tab_book) {
        if (auto *search = widget_book->findChild<QLineEdit *>(QStringLiteral("lineEdit")))
            search->setFocus(Qt::TabFocusReason);
    } else if (tab == tab_phone) {
        lineEdit_digits->setFocus(Qt::TabFocusReason);
    } else if (tab == tab_desktop_manager) {
        widget_desktopManager->focusShownDesktop();
    } else if (tab == tab_LDAP) {
        if (auto *search = widget_ldap->findChild<QLineEdit *>(QStringLiteral("lineEdit_search")))
            search->setFocus(Qt::TabFocusReason);
    } else if (tab == tab_staticConferences) {
        widget_staticConferences->focusChosenCard();
    }
}

void MainWindowHelmsboard::installTabKeys()
{
    // the desktops' own tabs leave these to the window too
    TabKeys::install(this, [this](bool forward) { switchTab(forward); });
}

void MainWindowHelmsboard::switchTab(bool forward)
{
    const int count = tabWidget_mainTabs->count();
    const int from = tabWidget_mainTabs->currentIndex();
    // round the tabs, past those not ready yet (the rooms while they are built)
    for (int step = 1; step < count; ++step) {
        // count - step goes backwards without a negative left side of %, which would give a
        // negative index in C++: with 6 tabs, from 0 backwards, (0 + 6 - 1) % 6 = 5. step stays
        // below count, so the current tab is not tried again, and with no other tab enabled
        // nothing changes.
        const int index = (from + (forward ? step : count - step)) % count;
        if (tabWidget_mainTabs->isTabEnabled(index)) {
            tabWidget_mainTabs->setCurrentIndex(index);
            return;
        }
    }
}

void MainWindowHelmsboard::onEditWidgetDataAtPosition(QString name, QString number, QPoint position, bool isConf)
{
    if (isConf) {
        // a new conference on this cell of the desktop in edit
        const int inEdit = widget_desktopManager->desktopInEdit();
        const int desktop = inEdit < 0 ? currentDesktopNumber() : inEdit;
        // addConference() answers true when the open conference stays, so the desktop number and
        // the position are set only after it: until then they belong to that conference.
        if (widget_linesContiner->addConference(QString())) {
            // the open conference stays, on its own desktop: the cell the desktop already marked
            // is free again
            if (HLMB_DesktopWidget *d = widget_desktopManager->desktop(desktop))
                d->conferenceChanged(position, QString(), QString());
            return;
        }
        widget_linesContiner->setConferenceDesktopNumber(desktop);
        m_conferenceDesktopNumber = desktop;
        insertConferenceTab(QString());
        widget_linesContiner->setDesktopPosition(position);
        m_conferenceShown = true;
        // The edit mode ends here because tryCallNumberWithParams() tests m_desktopEdit before
        // m_conferenceShown: left on, numbers meant for the new conference would land in the tile
        // editor.
        if (m_desktopEdit) {
            m_desktopEdit = false;
            widget_desktopManager->setEditMode(false);
            toggleCornerAndRefreshTab();
        }
        return;
    }
    widget_addToDesktop->show();
    widget_addToDesktop->setData(name, number, position.x(), position.y());
}

void MainWindowHelmsboard::onEditWidgetDataAtPositionCancel()
{
    widget_addToDesktop->hideAndReset(false);
}

void MainWindowHelmsboard::onStaticConferenceSetInEditState(QString conferenceId, QString conferenceName,
                                                            tStaticConferenceEditType type)
{
    Q_UNUSED(type)
    m_roomEdit = true;
    // From here numbers go to this room instead of being dialled; the dial button's icon and the
    // corner's view tell the operator so. The id is kept because tryCallNumberWithParams() needs
    // it for each number added.
    m_roomId = conferenceId;
    widget_desktopManager->setAddToConferenceVisible(true);
    pushButton_dial->setIcon(QIcon(QLatin1String(kAddMemberIcon)));
    m_corner->setStaticConferenceEditView(true, conferenceName);
    AppGlobals::setStaticConferenceEditMode(true);
}

void MainWindowHelmsboard::onStaticConferenceCloseInEditState()
{
    // Cleared before the tab handler runs below, which reads it to decide whether the lock frame
    // may be shown again.
    m_roomEdit = false;
    m_roomId.clear();
    pushButton_dial->setIcon(QIcon(QLatin1String(kCallIcon)));
    m_corner->setStaticConferenceEditView(false, QString());
    on_tabWidget_mainTabs_currentChanged(tabWidget_mainTabs->currentIndex());
    AppGlobals::setStaticConferenceEditMode(false);
    widget_desktopManager->setAddToConferenceVisible(false);
}

// ---- the ad-hoc conference tab ----

int MainWindowHelmsboard::currentDesktopNumber() const
{
    auto *desktop = qobject_cast<HLMB_DesktopWidget *>(widget_desktopManager->tabWidget()->currentWidget());
    return desktop ? desktop->getDesktopNumber() : 0;
}

void MainWindowHelmsboard::insertConferenceTab(const QString &name)
{
    QString title = QStringLiteral("  ") + tr("Conference:");
    title += name.isEmpty() ? QStringLiteral("  ") : QStringLiteral(" ") + name + QStringLiteral("  ");
    // the last place: every other tab keeps its place under the operator's pointer
    const int index = tabWidget_mainTabs->indexOf(m_conferenceDesktop);
    // The conference desktop is one object used again for each conference, so an existing tab only
    // gets the new title.
    if (index < 0)
        tabWidget_mainTabs->addTab(m_conferenceDesktop, title);
    else
        tabWidget_mainTabs->setTabText(index, title);
    // The switch waits until the calling handler is through; onEditWidgetDataAtPosition() sets
    // m_conferenceShown only after this method. The flag is read when the timer fires, so a
    // conference closed in between is not brought to the front.
    QTimer::singleShot(1, this, [this] {
        if (m_conferenceShown)
            tabWidget_mainTabs->setCurrentWidget(m_conferenceDesktop);
    });
}

void MainWindowHelmsboard::showConference(QString confId, QString name)
{
    // An empty id means a new conference to addConference(), so a tile without one must not get
    // that far.
    if (confId.isEmpty()) {
        qDebug() << "MainWindowHelmsboard::showConference" << "ERROR: a conference tile without an id";
        return;
    }
    const int desktop = currentDesktopNumber();
    widget_linesContiner->setConferenceDesktopNumber(desktop);
    if (widget_linesContiner->addConference(confId))
        return;
    m_conferenceDesktopNumber = desktop;
    m_conferenceShown = true;
    insertConferenceTab(name);
    m_conferenceDesktop->loadConferenceFromDB(confId);
    refreshConferenceStats();
}

void MainWindowHelmsboard::onCloseConference()
{
    const int index = tabWidget_mainTabs->indexOf(m_conferenceDesktop);
    // Cleared before the tab goes, because removing it can change the current tab and deliver
    // signals; numbers and late title changes then no longer reach the closed conference.
    m_conferenceShown = false;
    if (index >= 0)
        tabWidget_mainTabs->removeTab(index);
    tabWidget_mainTabs->setCurrentWidget(tab_desktop_manager);
    // Brings back the desktop the conference was opened from. The number is needed for that, so it
    // is reset to -1 only at the very end.
    if (HLMB_DesktopWidget *desktop = widget_desktopManager->desktop(m_conferenceDesktopNumber))
        widget_desktopManager->tabWidget()->setCurrentWidget(desktop);
    m_conferenceDesktop->clearConferenceDesktop();
    m_conferenceDesktopNumber = -1;
}

// ---- closing ----

void MainWindowHelmsboard::closeEvent(QCloseEvent *event)
{
    qDebug() << "MainWindowHelmsboard::closeEvent";
    qDebug() << "CLOSE console - by close main window";
    // The close is refused and closeApp() does the leaving, so that the hang-up can go out first.
    // A close event that arrives while closeApp() is at work finds m_closing set and does nothing
    // more.
    event->ignore();
    closeApp();
}

void MainWindowHelmsboard::closeApp()
{
    // The events processed below can bring in a second request to close, which must not start
    // another round.
    if (m_closing)
        return;
    m_closing = true;
    hide();
    emit clearCallsOnExit();
    qDebug() << "MainWindowHelmsboard::closeApp";
    QApplication::setQuitOnLastWindowClosed(true);
    // queued work (above all the hang-up) is delivered during at most one second
    bool waiting = true;
    // The lambda writes to a local variable by reference. That holds because the loop does not end
    // before the timer has fired, so the variable still exists then.
    QTimer::singleShot(1000, this, [&waiting] { waiting = false; });
    while (waiting)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    qDebug() << "MainWindowHelmsboard::closeApp" << waiting;
    QApplication::closeAllWindows();
    QApplication::quit();
}
