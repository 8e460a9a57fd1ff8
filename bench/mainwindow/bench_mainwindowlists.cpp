// The CONTACTS list of the real main window (proxy, delegate, presence) on a file of 50,000
// contacts with 3 numbers each and 10,000 history rows: the first visible page of a reload, a
// keystroke with its debounce, "Show all", a burst of 5,000 presence records arriving queued as
// the PBX reader delivers them, and the memory with every contact listed. Each figure stands
// beside a bare SELECT of the same rows (or, for presence, a merge of the same records into a
// bare QHash); "longest GUI event" is the longest time the GUI thread spent on one event meanwhile.
//
// Usage: bench_mainwindowlists [contacts]

#include "benchsupport.h"
#include "bookgenerator.h"
#include "guiprobe.h"
#include "historyhousekeeping.h"
#include "mainwindow.h"
#include "modelseditor.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "presencewriter.h"
#include "procstatus.h"
#include "statusitem.h"

#include <QHash>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// Each scenario runs this many times and only the best and the worst round are printed, so one
// disturbed round shows up in the spread instead of shifting an average.
const int kRounds = 5;
const int kPresenceBurst = 5000;

struct Figure
{
    // Milliseconds from the start of the action to the first rowsInserted of the contacts model.
    // The -1 doubles as "not seen yet": run() writes it once, and a run that inserts no row keeps
    // the -1 into the printed figures.
    double shownMs = -1;
    // Set by contactsFilled; run() ends its wait when this is no longer negative.
    double filledMs = -1;
    double longestMs = 0;
    double longestCpuMs = 0;
};

// Holds references only, so the application, the database and the window must outlive it; in
// main() it is declared after all three.
class Bench
{
public:
    Bench(TimedApplication &app, QSqlDatabase &db, MainWindow &window) : app(app), db(db), w(window) {}

    // Measures one action of the window. The action is started from a zero timer so that it runs
    // inside the event loop like a real click and its own cost can count as a GUI event; the clock
    // starts in that same turn, leaving out the time before it. The lambdas refer to locals of
    // this call, which is why both connections are cut before it returns.
    Figure run(const std::function<void()> &start)
    {
        Figure f;
        QElapsedTimer clock;
        const auto shown = QObject::connect(w.contactsModel(), &QAbstractItemModel::rowsInserted, [&] {
            if (f.shownMs < 0)
                f.shownMs = clock.nsecsElapsed() / 1e6;
        });
        // Each contactsFilled overwrites the time, so when several arrive before the disconnect,
        // the last one counts.
        const auto filled = QObject::connect(w.listBuilder(), &ModelsEditor::contactsFilled,
                                             [&] { f.filledMs = clock.nsecsElapsed() / 1e6; });
        app.resetLongest();
        QTimer::singleShot(0, [&] {
            clock.start();
            start();
        });
        if (!waitUntil([&] { return f.filledMs >= 0; }))
            std::printf("  (no result within a minute)\n");
        // what the view does with the rows after the last of them
        waitUntil([] { return false; }, 50);
        // Read only after the extra 50 ms of event loop, so late layout or painting counts towards
        // the longest event although it is not part of filledMs.
        f.longestMs = app.longestMs();
        f.longestCpuMs = app.longestCpuMs();
        QObject::disconnect(shown);
        QObject::disconnect(filled);
        return f;
    }

    // The floor for the same rows: the time covers exec() and stepping through every row, but no
    // column value is read and no item is built.
    double bare(const ModelsEditor::Statement &st)
    {
        QElapsedTimer clock;
        clock.start();
        QSqlQuery query(db);
        st.exec(query, "bench");
        while (query.next()) {
        }
        return clock.nsecsElapsed() / 1e6;
    }

    TimedApplication &app;
    QSqlDatabase &db;
    MainWindow &w;
};

// One entry per round in each vector. print() takes best and worst of each vector separately, so
// the figures on a printed line may come from different rounds.
struct Stats
{
    std::vector<double> shown, filled, longest, longestCpu, bare;
    void add(const Figure &f, double bareMs)
    {
        shown.push_back(f.shownMs);
        filled.push_back(f.filledMs);
        longest.push_back(f.longestMs);
        longestCpu.push_back(f.longestCpuMs);
        bare.push_back(bareMs);
    }
};

// The target is only text at the end of the line; nothing is compared with it, and a missed target
// does not change the exit code.
void print(const char *what, const Stats &s, const char *target)
{
    std::printf("%-40s shown %6.1f / %6.1f ms, whole %6.1f / %6.1f ms, longest GUI event %5.1f / %5.1f ms "
                "(its CPU %4.1f / %4.1f ms), bare SELECT %6.1f / %6.1f ms   [%s]\n",
                what, best(s.shown), worst(s.shown), best(s.filled), worst(s.filled), best(s.longest),
                worst(s.longest), best(s.longestCpu), worst(s.longestCpu), best(s.bare), worst(s.bare), target);
}

// The fields follow from id and round alone, so repeated ids within a burst carry equal values,
// while the next round gives the same id another state. For id 11 in round 1 the sum is 12: state
// index 0 is FREE, dndStat is Off since 12 % 9 is 3, and customState is 2. In round 2 the state is
// BUSY.
QSharedPointer<StatusItem> presenceRecord(int id, int round)
{
    static const char *const states[] = {"FREE", "BUSY", "RINGING", "OUTOFORDER"};
    QSharedPointer<StatusItem> item(new StatusItem);
    item->isRefresh = true;
    item->id = QString::number(id);
    item->state = QLatin1String(states[(id + round) % 4]);
    item->dndStat = (id + round) % 9 == 0 ? QStringLiteral("On") : QStringLiteral("Off");
    item->appState = QStringLiteral("AVAILABLE");
    item->appInfo = QStringLiteral("round %1").arg(round);
    item->appInfoSet = true;
    item->customState = (id + round) % 5;
    item->mobile = (id + round) % 2;
    return item;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, whose constructor loads the platform plugin.
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    // Declared before the database and the window, so it is destroyed after them and the directory
    // is removed last.
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    const int contacts = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    const QString user = QStringLiteral("1");

    QSqlDatabase db;
    if (!BookGenerator::openGeneratedBook(db, user, contacts))
        return 1;
    BookGenerator::fillGroups(db, 20, 50);
    BookGenerator::fillHistory(db, 10000, contacts, 20, QDateTime::currentDateTime().addDays(-30));
    HistoryHousekeeping::ensureLookupIndexes(db);
    std::printf("%d contacts with 3 numbers each, 20 groups of 50, 10,000 history rows; best / worst of %d rounds\n",
                contacts, kRounds);

    MainWindow w(nullptr, nullptr);
    w.resize(320, 900);
    w.resetOldConnection(user);
    // the lists load before the window is first shown, as after the program's start: no click
    // reaches a window that is not shown yet
    w.on_pushButtonBook_clicked();
    // Wait for both lists, then let the loop run another half second, so that the remains of the
    // start do not fall into the first measurement.
    waitUntil([&] { return w.contactsModel()->rowCount() > 0 && w.recentsModel()->rowCount() > 1; }, 30000);
    waitUntil([] { return false; }, 500);
    Bench bench(app, db, w);
    ModelsEditor *editor = w.listBuilder();
    const QString all = editor->listName(ModelsEditor::AllContacts);
    {
        // the whole book from now on, as the filter bar chooses it
        QVariant groupId(0);
        QString name = all;
        // The figure is dropped; run() serves here only to wait until the list is filled.
        bench.run([&] { w.updateModelFromCombo(groupId, name); });
    }
    {
        // The bare statement gets the page size as its limit, so both sides deal with the first
        // page only.
        Stats s;
        for (int i = 0; i < kRounds; ++i)
            s.add(bench.run([&] { w.updateModel(); }),
                  bench.bare(editor->getQuerryForAllContacts(0, all, QString(), {}, ModelsEditor::contactsPageRows)));
        print("reload: first page of all contacts", s, "shown within 100 ms");
    }
    const struct
    {
        const char *label;
        QString text;
    } searches[] = {
        {"keystroke \"7\" (many matches)", QStringLiteral("7")},
        {"keystroke \"Contact 4999\" (a few)", QStringLiteral("Contact 4999")},
        {"keystroke \"zq\" (none: every row read)", QStringLiteral("zq")},
    };
    for (const auto &search : searches) {
        Stats s;
        // The clock runs from the call with the search text to the filled list and so includes the
        // debounce. Clearing the search is waited for but not recorded, and every keystroke starts
        // from the unfiltered list.
        for (int i = 0; i < kRounds; ++i) {
            s.add(bench.run([&] { w.updateModelFromSearch(search.text); }),
                  bench.bare(editor->getQuerryForAllContacts(0, all, search.text)));
            // the search cleared again: both lists reload
            bench.run([&] { w.updateModelFromSearch(QString()); });
        }
        print(search.label, s, "whole within 200 + 100 ms, no GUI event over 16 ms");
    }

    const long beforeAll = statusKb("VmRSS");
    {
        Stats s;
        for (int i = 0; i < kRounds; ++i) {
            // Back to the first page, unrecorded; otherwise the second round would start with
            // every contact already listed.
            bench.run([&] { w.updateModel(); });
            s.add(bench.run([&] { emit w.contactsDelegate()->loadMoreItems(true); }),
                  bench.bare(editor->getQuerryForAllContacts(0, all, QString())));
            std::printf("  round %d: longest GUI event of \"Show all\": event %s\n", i + 1, qPrintable(app.longestWhat));
        }
        print("\"Show all\" after the first page", s, "no GUI event over 16 ms");
    }
    // The second RSS value is read while the last "Show all" still stands in the model. VmHWM is
    // the high-water mark of the whole process, so it also covers filling the database and the
    // searches.
    std::printf("memory: RSS %ld kB before \"Show all\", %ld kB with every contact listed, peak %ld kB   "
                "[peak within 150 MB]\n",
                beforeAll, statusKb("VmRSS"), statusKb("VmHWM"));

    // presence: a burst of records queued to the window as the reader's signal delivers them,
    // spread over the whole listed book
    {
        std::vector<double> lastShown, longest, longestCpu, bareMerge;
        // Relies on the full list left by the last "Show all" round, since the records address
        // contacts across the whole book.
        for (int round = 0; round < kRounds; ++round) {
            QVector<QSharedPointer<StatusItem>> burst;
            // Steps of ten, shifted by one each round: with 50,000 contacts round 0 takes ids 1,
            // 11, 21 up to 49991, round 1 takes 2 up to 49992. With 10,000 contacts the ids wrap,
            // and each one occurs five times in a burst.
            for (int i = 0; i < kPresenceBurst; ++i)
                burst << presenceRecord(1 + (i * 10 + round) % contacts, round + 1);
            const QString lastId = burst.last()->id;
            const QString lastState = burst.last()->state;
            // Looked up before the clock starts, so the linear search is not measured. If the id
            // is not listed this stays null and the wait below runs to its time limit.
            QStandardItem *lastRow = nullptr;
            for (int r = 0; r < w.contactsModel()->rowCount() && !lastRow; ++r)
                if (w.contactsModel()->item(r)->text() == lastId)
                    lastRow = w.contactsModel()->item(r);

            app.resetLongest();
            QElapsedTimer clock;
            clock.start();
            // One queued event per record, each holding its own shared pointer. Nothing is handled
            // until waitUntil() runs the loop, but the posting itself is already on the clock.
            for (const auto &item : qAsConst(burst))
                QMetaObject::invokeMethod(&w, [&w, item] { w.readStatusItem(item); }, Qt::QueuedConnection);
            // Both conditions are needed: no pending writes could also mean that no record has
            // been handled yet, so the last record's state must have reached its row too.
            waitUntil([&] {
                return w.presenceWriter()->writesPending() == 0 && lastRow
                       && lastRow->data(Qt::UserRole + 10).toString() == lastState;
            });
            lastShown.push_back(clock.nsecsElapsed() / 1e6);
            longest.push_back(app.longestMs());
            longestCpu.push_back(app.longestCpuMs());
            std::printf("  round %d: longest GUI event of the burst: event %s\n", round + 1, qPrintable(app.longestWhat));

            // Fresh in each round, so the merge includes allocating one StatusItem per distinct
            // id.
            QHash<int, QSharedPointer<StatusItem>> bare;
            QElapsedTimer bareClock;
            bareClock.start();
            for (const auto &item : qAsConst(burst)) {
                QSharedPointer<StatusItem> &stored = bare[item->id.toInt()];
                // operator[] inserts a null pointer for a new id; a repeated id is merged into the
                // item already there.
                if (!stored)
                    stored.reset(new StatusItem);
                stored->state = item->state;
                stored->dndStat = item->dndStat;
                stored->appState = item->appState;
                stored->appInfo = item->appInfo;
                stored->customState = item->customState;
                stored->mobile = item->mobile;
            }
            bareMerge.push_back(bareClock.nsecsElapsed() / 1e6);
            // Lets delayed work of this burst run out, so that it does not count in the next
            // round's longest event.
            waitUntil([] { return false; }, 1100);
        }
        std::printf("%-40s last row shown %6.1f / %6.1f ms, longest GUI event %5.1f / %5.1f ms (its CPU %4.1f / "
                    "%4.1f ms), bare QHash merge %5.2f / %5.2f ms   [no GUI event over 16 ms]\n",
                    "presence burst of 5,000 records", best(lastShown), worst(lastShown), best(longest),
                    worst(longest), best(longestCpu), worst(longestCpu), best(bareMerge), worst(bareMerge));
    }
    std::printf("peak memory at the end: %ld kB\n", statusKb("VmHWM"));
    return 0;
}
