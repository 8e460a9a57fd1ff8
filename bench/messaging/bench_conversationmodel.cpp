// Opens a conversation of 10,000 rows of mixed kinds (chat and SMS both ways, calls, pictures and
// other files, locations) from a real database file in the conversation widget, as the messaging
// window does it: the newest rows first, the older ones in chunks read on a pool thread and put
// above the shown ones a chunk at a time. Prints the time to the first painted page, the time
// until every row is in, the longest GUI event while the older rows arrive, the longest event of
// each step when scrolling from the bottom to the top, and the append of a message that arrives
// afterwards; beside them the same conversation read in one piece, and a bare SELECT of the
// first page and of all the rows. Then a group conversation of as many messages: opened the same
// way, and read again in one piece, after which the read states of all its messages are read on
// a pool thread and put on the rows a slice at a time; the longest GUI event of each.
//
// Wheel rounds: the whole conversation scrolled with the mouse wheel (a brisk spin of a few
// notches per event, 30 px a notch as the list scrolls), to the top and back down in turn, and
// beside it in each round the same rows' texts in a plain QListView of the list's size, scrolled
// by the same wheel events over the same length. Each round prints the worst step of each side
// (the longest GUI event from the wheel event to the repaint, by the wall clock and in the GUI
// thread's own time); the summary gives the medians of the rounds' worst steps. Both sides must
// have scrolled their whole length, or the run fails.
//
// Runs on the offscreen platform unless another is set. Build Release for meaningful figures.
//
// Usage: bench_conversationmodel [--rounds N] [--notches N] [rows] [width] [height]

#include "benchsupport.h"
#include "chatterlypreviousconversationgetter.h"
#include "conversationitemrole.h"
#include "historyhousekeeping.h"
#include "conversationfixture.h"
#include "guiprobe.h"
#include "myfastlistview.h"
#include "ntresources.h"
#include "procstatus.h"
#include "singlemessagingwidget.h"
#include "startup.h"

#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace ConversationFixture;

namespace {

struct Figures {
    QVector<double> ms;
    double median() const { return ms.isEmpty() ? 0 : ::median(std::vector<double>(ms.begin(), ms.end())); }
    double percentile(double p) const
    {
        QVector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0 : v.at(qMin(v.size() - 1, int(v.size() * p)));
    }
    double worst() const { return ms.isEmpty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    int over(double limit) const { return int(std::count_if(ms.begin(), ms.end(), [limit](double m) { return m > limit; })); }
};

bool fill(QSqlDatabase &db, const QString &folder, int rows)
{
    if (!contact(db, 1, QStringLiteral("Anna Nowak"), QStringLiteral("201")))
        return false;
    QSqlQuery phones(db);
    if (!phones.exec(QStringLiteral("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (1, 1, '0221234567')")))
        return false;
    for (int p = 0; p < 4; ++p) {
        const QString dir = folder + QStringLiteral("/p%1/").arg(p);
        picture(dir + QStringLiteral("photo.jpg"), 1280, 960, QColor::fromHsv(p * 60, 120, 220));
        picture(dir + QStringLiteral("thumbnail.jpg"), 160, 120, QColor::fromHsv(p * 60, 120, 220));
    }
    const QStringList texts = {
        QStringLiteral("Hi"),
        QStringLiteral("Can you call me back when you are free?"),
        QStringLiteral("The offer is on example.com, write to office@example.com for the details."),
        QStringLiteral("A longer message that needs more than one line in its bubble, so that the bubble wraps at the "
                       "width of the conversation and grows downwards."),
        QStringLiteral("OK"),
    };
    db.transaction();
    const QDateTime start(QDate::currentDate().addDays(-rows / 80 - 1), QTime(8, 0));
    for (int i = 0; i < rows; ++i) {
        Row r = textRow(i + 1, i % 2 ? 17 : 18, texts.at(i % texts.size()),
                        start.addSecs(i * 60 * 18).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        r.report = i % 3 == 0 ? 1 : 0;
        r.status = 2;
        switch (i % 16) {
        case 5: r.hType = 19, r.number = QStringLiteral("0221234567"); break;
        case 6: r.hType = 20, r.number = QStringLiteral("0221234567"); break;
        case 7:
        case 8:
            r = callRow(i + 1, i % 16 == 7 ? 1 : 3, QStringLiteral("201"), i % 4000, 1,
                        start.addSecs(i * 60 * 18).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            break;
        case 9:
            r.attachmentId = attachment(db, 1, 1, QStringLiteral("photo.jpg"), QString(),
                                        folder + QStringLiteral("/p%1/photo.jpg").arg(i % 4), 7);
            break;
        case 10:
            r.attachmentId = attachment(db, 1, 3, QStringLiteral("offer.pdf"), QString(),
                                        folder + QStringLiteral("/f%1/offer.pdf").arg(i), 2);
            break;
        case 11:
            r.attachmentId = attachment(db, 2, 1, QStringLiteral("52.2297"), QStringLiteral("21.0122"), QString(), 7);
            break;
        default: break;
        }
        if (!insert(db, r))
            return false;
    }
    return db.commit();
}

// A group conversation "77" of the user 600 with 201 and 305: two of three messages are the
// user's, each stored once per recipient (one delivered, the other read or not yet), the third
// comes from one of the others.
bool fillGroup(QSqlDatabase &db, int messages)
{
    QSqlQuery last(db);
    if (!last.exec(QStringLiteral("SELECT MAX(MId) FROM history")) || !last.next())
        return false;
    int mId = last.value(0).toInt();
    db.transaction();
    const QDateTime start(QDate::currentDate().addDays(-messages / 80 - 1), QTime(8, 0));
    for (int i = 0; i < messages; ++i) {
        const QString at = start.addSecs(i * 60 * 18).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QStringList recipients = i % 3 ? QStringList{QStringLiteral("201"), QStringLiteral("305")}
                                             : QStringList{i % 2 ? QStringLiteral("201") : QStringLiteral("305")};
        for (const QString &number : recipients) {
            Row r = textRow(++mId, i % 3 ? 18 : 17, QStringLiteral("Group message %1").arg(i), at);
            r.number = number;
            r.conferenceId = QStringLiteral("77");
            r.conferenceMsgId = QStringLiteral("G%1").arg(i);
            r.conferenceParts = QStringLiteral("l600;201;305");
            r.conferenceType = 1;
            r.status = 2;
            r.report = 1;
            r.unread = number == QLatin1String("305") && i % 4 == 0;
            if (!insert(db, r))
                return false;
        }
    }
    if (!db.commit())
        return false;
    QSqlQuery name(db);
    return name.exec(QStringLiteral("UPDATE history SET conferenceName = 'Release team' WHERE conferenceID = '77'"));
}

// The worst step of one wheel scroll over a view's whole length: a wheel event of `notches`
// notches on the viewport, then the wait for its repaint, until the bar stands at its end.
struct WheelRun {
    double worstMs = 0;
    double worstCpuMs = 0;
    int steps = 0;
    bool reachedEnd = false;
};

WheelRun wheelOver(TimedApplication &app, QAbstractScrollArea *view, bool up, int notches)
{
    QScrollBar *bar = view->verticalScrollBar();
    QWidget *viewport = view->viewport();
    PaintWatch watch;
    watch.armed = true;
    viewport->installEventFilter(&watch);
    WheelRun run;
    const QPoint at(viewport->width() / 2, viewport->height() / 2);
    // a stuck bar ends the run: a step is allowed a few wheel events without a move
    int still = 0;
    while (still < 3 && (up ? bar->value() > bar->minimum() : bar->value() < bar->maximum())) {
        const int before = bar->value();
        watch.painted = false;
        app.resetLongest();
        QCoreApplication::postEvent(viewport, new QWheelEvent(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(),
                                                              QPoint(0, (up ? 120 : -120) * notches), Qt::NoButton,
                                                              Qt::NoModifier, Qt::NoScrollPhase, false));
        waitUntil([&] { return watch.painted || bar->value() == before; }, 2000);
        if (bar->value() == before) {
            // nothing moved: the event may not have been delivered yet
            waitUntil([&] { return watch.painted || bar->value() != before; }, 200);
        }
        still = bar->value() == before ? still + 1 : 0;
        run.worstMs = qMax(run.worstMs, app.longestMs());
        run.worstCpuMs = qMax(run.worstCpuMs, app.longestCpuMs());
        ++run.steps;
    }
    run.reachedEnd = up ? bar->value() == bar->minimum() : bar->value() == bar->maximum();
    viewport->removeEventFilter(&watch);
    return run;
}

// the widget as a tab shows it
SingleMessagingWidget *makeTab(int width, int height, const QString &key = QStringLiteral("1"),
                               const QString &number = QStringLiteral("201"),
                               const QString &name = QStringLiteral("Anna Nowak"))
{
    auto *w = new SingleMessagingWidget(nullptr, nullptr);
    w->setConversationKey(key);
    w->setPartnerNumber(number);
    w->setContactName(name);
    w->resize(width, height);
    w->show();
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = roundsOption(args, 3);
    const int notchesAt = args.indexOf(QStringLiteral("--notches"));
    const int notches = notchesAt >= 0 && notchesAt + 1 < args.size() ? qMax(1, args.at(notchesAt + 1).toInt()) : 4;
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i).startsWith(QLatin1String("--")))
            ++i; // an option and its value
        else
            positional << args.at(i);
    }
    const int rows = positional.size() > 0 ? positional.at(0).toInt() : 10000;
    const int width = positional.size() > 1 ? positional.at(1).toInt() : 480;
    const int height = positional.size() > 2 ? positional.at(2).toInt() : 700;
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    if (!ntResourcesAvailable())
        return 1;
    StartUp::applyFont(app);

    QSqlDatabase db;
    if (!openDatabase(dir.path(), QStringLiteral("600"), db) || !fill(db, dir.path() + QStringLiteral("/files"), rows)) {
        std::fprintf(stderr, "could not fill the database\n");
        return 1;
    }
    const long rssBefore = statusKb("VmRSS");

    // the bare figures: the statement of the first page and of every row, read through
    SingleMessagingWidget *probe = makeTab(width, height);
    ChatterlyPreviousConversationGetter probeGetter(probe, &db);
    ChatterlyPreviousConversationGetter::Statement base;
    bool group = false;
    probeGetter.conversationStatement(base, group);
    const auto bareSelect = [&db](const QString &text, const QVariantList &binds) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(text);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        q.exec();
        int n = 0;
        while (q.next())
            n += q.value(0).toInt() > 0;
        Q_UNUSED(n) // the rows are read as the model reads them; their sum is not needed
        return t.nsecsElapsed() / 1e6;
    };
    const double bareAll = bareSelect(base.text + QStringLiteral(" ORDER BY StartTime ASC ;"), base.binds);
    QSqlQuery boundary(db);
    boundary.prepare(QStringLiteral("SELECT StartTime FROM history WHERE (conferenceID IS NULL) AND (CNumber = ? OR "
                                    "CNumber = ?) ORDER BY StartTime DESC LIMIT 1 OFFSET ?"));
    boundary.addBindValue(QStringLiteral("201"));
    boundary.addBindValue(QStringLiteral("0221234567"));
    boundary.addBindValue(ChatterlyPreviousConversationGetter::defaultFirstPageRows - 1);
    boundary.exec();
    boundary.next();
    const double bareFirst = bareSelect(base.text + QStringLiteral(" AND ( StartTime >= ? ) ORDER BY StartTime ASC ;"),
                                        base.binds + QVariantList{boundary.value(0)});
    delete probe;

    // the conversation read in one piece, as a single full refresh
    SingleMessagingWidget *whole = makeTab(width, height);
    app.processEvents();
    app.resetLongest();
    QElapsedTimer timer;
    timer.start();
    {
        ChatterlyPreviousConversationGetter getter(whole, &db);
        whole->refreshConversation(getter.getQueryForPreviousConversationFromDate(-1), false);
    }
    PaintWatch wholeWatch;
    wholeWatch.armed = true;
    whole->listView()->viewport()->installEventFilter(&wholeWatch);
    waitUntil([&wholeWatch] { return wholeWatch.painted; }, 5000);
    const double wholeMs = timer.nsecsElapsed() / 1e6;
    const double wholeLongest = app.longestMs();
    delete whole;

    // newest rows first, the older ones in chunks
    SingleMessagingWidget *tab = makeTab(width, height);
    PaintWatch watch;
    watch.armed = true;
    tab->listView()->viewport()->installEventFilter(&watch);
    app.processEvents();
    watch.painted = false;
    app.resetLongest();
    const qint64 cpu = threadCpuNs();
    timer.restart();
    {
        ChatterlyPreviousConversationGetter getter(tab, &db);
        getter.readTodaysConversations();
    }
    const int firstRows = tab->model()->rowCount();
    waitUntil([&watch] { return watch.painted; }, 5000);
    const double firstPageMs = timer.nsecsElapsed() / 1e6;
    const double firstPageCpuMs = (threadCpuNs() - cpu) / 1e6;
    const double firstLongest = app.longestMs();
    app.resetLongest();
    waitUntil([tab] { return tab->isFullyLoaded(); }, 60000);
    const double allMs = timer.nsecsElapsed() / 1e6;
    const double loadingLongest = app.longestMs();
    const QString loadingWhat = app.longestWhat;
    const long rssLoaded = statusKb("VmRSS");

    // from the bottom to the top, a page a step
    QScrollBar *bar = tab->listView()->verticalScrollBar();
    tab->listView()->requestUpdate();
    waitUntil([bar] { return bar->maximum() > 0; }, 5000);
    bar->setValue(bar->maximum());
    app.processEvents();
    Figures stalls;
    const int page = tab->listView()->viewport()->height();
    while (bar->value() > bar->minimum()) {
        watch.painted = false;
        app.resetLongest();
        const int value = qMax(bar->minimum(), bar->value() - page);
        QTimer::singleShot(0, bar, [bar, value] { bar->setValue(value); });
        waitUntil([&watch] { return watch.painted; }, 2000);
        stalls.ms << app.longestMs();
    }

    // a message that arrives after everything is in: read in one turn of the event loop, as the
    // messaging window does when the database announces it
    QSqlQuery later(db);
    later.prepare(QStringLiteral("SELECT MAX(MId) FROM history"));
    later.exec();
    later.next();
    insert(db, textRow(later.value(0).toInt() + 1, 17, QStringLiteral("one more"),
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    const int rowsBeforeAppend = tab->model()->rowCount();
    app.resetLongest();
    timer.restart();
    QTimer::singleShot(0, tab, [tab, &db] {
        ChatterlyPreviousConversationGetter getter(tab, &db);
        getter.refreshConversations(tab->getLastIdX() + 1);
    });
    watch.painted = false;
    waitUntil([tab, rowsBeforeAppend, &watch] { return tab->model()->rowCount() > rowsBeforeAppend && watch.painted; },
              5000);
    const double appendMs = timer.nsecsElapsed() / 1e6;
    const double appendLongest = app.longestMs();
    const double appendLongestCpu = app.longestCpuMs();
    const QString appendWhat = app.longestWhat;

    std::printf("conversation of %d history rows (%d rows in the list), list %d x %d\n", rows,
                tab->model()->rowCount(), width, height);
    std::printf("bare SELECT of the first page: %8.1f ms; of every row: %8.1f ms\n", bareFirst, bareAll);
    std::printf("newest rows first (%d rows): first painted page %8.1f ms (GUI thread's own time %.1f ms,"
                " longest event %.1f ms)\n",
                firstRows, firstPageMs, firstPageCpuMs, firstLongest);
    std::printf("  every row in:                 %8.1f ms; longest GUI event meanwhile %.2f ms (%s)\n", allMs,
                loadingLongest, qPrintable(loadingWhat));
    std::printf("read in one piece: first painted page %8.1f ms, longest event %.1f ms\n", wholeMs, wholeLongest);
    std::printf("scrolling to the top, %d steps of %d px: longest event of a step median %.2f ms, 95 %% %.2f ms,"
                " worst %.2f ms; above 16 ms: %d\n",
                stalls.ms.size(), page, stalls.median(), stalls.percentile(0.95), stalls.worst(), stalls.over(16));
    std::printf("a message arriving afterwards: appended and painted in %.2f ms, longest GUI event %.2f ms (%s; GUI"
                " thread's own time %.2f ms)\n",
                appendMs, appendLongest, qPrintable(appendWhat), appendLongestCpu);
    std::printf("memory: before %ld kB, with every row %+ld kB, peak %ld kB\n", rssBefore, rssLoaded - rssBefore,
                statusKb("VmHWM"));

    // the wheel rounds: the conversation's list beside a plain list view of the same texts, of the
    // same size, scrolled by the same wheel events (30 px a notch on both)
    QStandardItemModel plainRows;
    for (int i = 0; i < tab->model()->rowCount(); ++i) {
        const QString text = tab->model()->item(i)->data(TextRole).toString();
        plainRows.appendRow(new QStandardItem(text.isEmpty() ? QStringLiteral("-") : text));
    }
    QListView plain;
    plain.setWordWrap(true);
    plain.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    plain.verticalScrollBar()->setSingleStep(30 / qMax(1, QApplication::wheelScrollLines()));
    plain.setModel(&plainRows);
    plain.resize(tab->listView()->size());
    plain.show();
    waitUntil([&plain] { return plain.verticalScrollBar()->maximum() > 0; }, 60000);
    plain.verticalScrollBar()->setValue(plain.verticalScrollBar()->maximum());
    bar->setValue(bar->maximum());
    app.processEvents();
    std::vector<double> programWorst, programWorstCpu, plainWorst, plainWorstCpu;
    for (int round = 0; round < rounds; ++round) {
        // up in the even rounds, down in the odd ones; the sides in turn
        const bool up = round % 2 == 0;
        const WheelRun program = wheelOver(app, tab->listView(), up, notches);
        const WheelRun bare = wheelOver(app, &plain, up, notches);
        benchCheck(program.reachedEnd && program.steps > 1, "the conversation's list scrolled its whole length");
        benchCheck(bare.reachedEnd && bare.steps > 1, "the plain list view scrolled its whole length");
        programWorst.push_back(program.worstMs);
        programWorstCpu.push_back(program.worstCpuMs);
        plainWorst.push_back(bare.worstMs);
        plainWorstCpu.push_back(bare.worstCpuMs);
        std::printf("  wheel round %d (%s, %d notches an event): the list's worst step %.2f ms (GUI thread's own time"
                    " %.2f ms) in %d steps; plain QListView %.2f ms (%.2f ms) in %d steps\n",
                    round + 1, up ? "to the top" : "to the bottom", notches, program.worstMs, program.worstCpuMs,
                    program.steps, bare.worstMs, bare.worstCpuMs, bare.steps);
        std::fflush(stdout);
    }
    std::printf("wheel, median of %d rounds' worst steps: the list %.2f ms (GUI thread's own time %.2f ms), plain"
                " QListView %.2f ms (%.2f ms) (target 16 ms)\n",
                rounds, median(programWorst), median(programWorstCpu), median(plainWorst), median(plainWorstCpu));
    delete tab;

    // a group conversation of as many messages: its rows newest first, then the read states of
    // every message read on a pool thread and put on the rows in slices
    if (!fillGroup(db, rows)) {
        std::fprintf(stderr, "could not fill the group conversation\n");
        return 1;
    }
    HistoryHousekeeping::ensureLookupIndexes(db);
    SingleMessagingWidget *team = makeTab(width, height, QStringLiteral("UCONF77"), QStringLiteral("UCONF77"),
                                          QStringLiteral("Release team"));
    app.processEvents();
    app.resetLongest();
    timer.restart();
    {
        ChatterlyPreviousConversationGetter getter(team, &db);
        getter.readTodaysConversations();
    }
    waitUntil([team] { return team->isFullyLoaded() && !team->groupStatesPending(); }, 120000);
    const double groupAllMs = timer.nsecsElapsed() / 1e6;
    const double groupLoadingLongest = app.longestMs();
    const double groupLoadingLongestCpu = app.longestCpuMs();
    const QString groupLoadingWhat = app.longestWhat;

    // the whole conversation read again in one piece (as after a change of the group): the rows
    // are rebuilt in that turn, the read states of all of them follow
    {
        ChatterlyPreviousConversationGetter getter(team, &db);
        team->refreshConversation(getter.getQueryForPreviousConversationFromDate(-1), false);
    }
    const int groupRows = team->model()->rowCount();
    app.resetLongest();
    timer.restart();
    waitUntil([team] { return !team->groupStatesPending(); }, 120000);
    const double statesMs = timer.nsecsElapsed() / 1e6;
    const double statesLongest = app.longestMs();
    const double statesLongestCpu = app.longestCpuMs();
    const QString statesWhat = app.longestWhat;
    int withState = 0;
    for (int i = 0; i < groupRows; ++i)
        withState += team->model()->item(i)->data(ConferenceStatusRole).isValid();

    std::printf("group conversation of %d messages (%d history rows, %d rows in the list)\n", rows,
                rows + rows * 2 / 3, groupRows);
    std::printf("  newest rows first, every row and read state in: %8.1f ms; longest GUI event meanwhile %.2f ms (%s;"
                " GUI thread's own time %.2f ms)\n",
                groupAllMs, groupLoadingLongest, qPrintable(groupLoadingWhat), groupLoadingLongestCpu);
    std::printf("  read states of all %d group messages: read on a pool thread and put on the rows in %.1f ms;"
                " longest GUI event meanwhile %.2f ms (%s; GUI thread's own time %.2f ms)\n",
                withState, statesMs, statesLongest, qPrintable(statesWhat), statesLongestCpu);
    delete team;
    return benchExitCode();
}
