// The contact list on a real file of 50,000 contacts with 3 numbers each, shown in a tree view
// behind a sort-filter proxy as the main window shows it: the first page after a request, a
// filter keystroke with the 200 ms pause before its reload, "Show all", and a keystroke after it.
// Each figure stands beside a bare SELECT of the same rows on the same file; "longest GUI event"
// is the longest time the GUI thread spent on one event while the figure was taken.
//
// Usage: bench_contactlist [contacts]

#include "benchsupport.h"
#include "bookgenerator.h"
#include "guiprobe.h"
#include "historyhousekeeping.h"
#include "modelseditor.h"
#include "procstatus.h"

#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kRounds = 5;
const int kDebounceMs = 200;

struct Figure
{
    double shownMs = -1;  // first row of the result in the model
    double filledMs = -1; // the whole request in the model
    double longestMs = 0; // longest GUI event
    double longestCpuMs = 0; // the GUI thread's own time in it
    int rows = 0;
};

class Bench
{
public:
    Bench(TimedApplication &app, QSqlDatabase &db) : app(app), db(db)
    {
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.setHeaderHidden(true);
        view.resize(420, 900);
        view.show();
    }

    // start runs inside an event, so its own cost counts as the GUI thread's
    Figure run(const std::function<void(QElapsedTimer &)> &start)
    {
        Figure f;
        QElapsedTimer clock;
        clock.start();
        const auto shown = QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] {
            if (f.shownMs < 0)
                f.shownMs = clock.nsecsElapsed() / 1e6;
        });
        const auto filled = QObject::connect(&editor, &ModelsEditor::contactsFilled,
                                             [&] { f.filledMs = clock.nsecsElapsed() / 1e6; });
        app.resetLongest();
        QTimer::singleShot(0, [&] { start(clock); });
        if (!waitUntil([&] { return f.filledMs >= 0; }))
            std::printf("  (no result within a minute)\n");
        // what the view does with the rows after the last of them
        waitUntil([] { return false; }, 50);
        f.longestMs = app.longestMs();
        f.longestCpuMs = app.longestCpuMs();
        f.rows = model.rowCount();
        QObject::disconnect(shown);
        QObject::disconnect(filled);
        return f;
    }

    Figure request(ModelsEditor::ListKind list, const QString &search)
    {
        return run([&](QElapsedTimer &clock) {
            clock.restart();
            editor.clearContactModel(&model);
            editor.setContactsFromAllQueryToModel(&model, 0, editor.listName(list), search, ModelsEditor::NewFill);
        });
    }

    // a keystroke: the reload follows when no other key came for 200 ms
    Figure keystroke(const QString &search)
    {
        QTimer debounce;
        debounce.setSingleShot(true);
        QObject::connect(&debounce, &QTimer::timeout, [&] {
            editor.clearContactModel(&model);
            editor.setContactsFromAllQueryToModel(&model, 0, editor.listName(ModelsEditor::AllContacts), search,
                                                  ModelsEditor::NewFill);
        });
        return run([&](QElapsedTimer &clock) {
            clock.restart();
            debounce.start(kDebounceMs);
        });
    }

    Figure showAll()
    {
        return run([&](QElapsedTimer &clock) {
            clock.restart();
            editor.onLoadMoreItems(true);
        });
    }

    // the same statement stepped through on the GUI thread's connection
    double bare(const ModelsEditor::Statement &st, int *rows = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        QSqlQuery query(db);
        st.exec(query, "bench");
        int n = 0;
        while (query.next())
            ++n;
        if (rows)
            *rows = n;
        return clock.nsecsElapsed() / 1e6;
    }

    TimedApplication &app;
    QSqlDatabase &db;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTreeView view;
    ModelsEditor editor;
};

struct Stats
{
    std::vector<double> shown, filled, longest, longestCpu, bare;
    int rows = 0;
    void add(const Figure &f, double bareMs)
    {
        shown.push_back(f.shownMs);
        filled.push_back(f.filledMs);
        longest.push_back(f.longestMs);
        longestCpu.push_back(f.longestCpuMs);
        bare.push_back(bareMs);
        rows = f.rows;
    }
};


void print(const char *what, const Stats &s, const char *target)
{
    std::printf("%-44s shown %6.1f / %6.1f ms, whole %6.1f / %6.1f ms, longest GUI event %5.1f / %5.1f ms "
                "(its CPU %4.1f / %4.1f ms), bare SELECT %6.1f / %6.1f ms, %d rows   [%s]\n",
                what, best(s.shown), worst(s.shown), best(s.filled), worst(s.filled), best(s.longest),
                worst(s.longest), best(s.longestCpu), worst(s.longestCpu), best(s.bare), worst(s.bare), s.rows,
                target);
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    const int contacts = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;

    QSqlDatabase db;
    if (!BookGenerator::openGeneratedBook(db, QStringLiteral("1"), contacts))
        return 1;
    BookGenerator::fillGroups(db, 20, 50);
    QElapsedTimer clock;
    clock.start();
    HistoryHousekeeping::ensureLookupIndexes(db);
    std::printf("%d contacts with 3 numbers each, 20 groups of 50; best / worst of %d rounds\n", contacts, kRounds);
    std::printf("look-up indexes made once on a book without them: %.0f ms\n", clock.nsecsElapsed() / 1e6);

    Bench bench(app, db);
    const QString all = bench.editor.listName(ModelsEditor::AllContacts);
    {
        Stats s;
        for (int i = 0; i < kRounds; ++i)
            s.add(bench.request(ModelsEditor::AllContacts, QString()),
                  bench.bare(bench.editor.getQuerryForAllContacts(0, all, QString(), {}, ModelsEditor::contactsPageRows)));
        print("first page of all contacts", s, "shown within 100 ms");
    }
    {
        Stats s;
        const QString favorites = bench.editor.listName(ModelsEditor::Favorites);
        for (int i = 0; i < kRounds; ++i) {
            const Figure f = bench.request(ModelsEditor::Favorites, QString());
            const double bare = bench.bare(bench.editor.getQuerryForAllContacts(0, favorites, QString(), {},
                                                                                 ModelsEditor::contactsPageRows))
                                + bench.bare(ModelsEditor::getQuerryForContactsInGroups(QString()));
            s.add(f, bare);
        }
        print("first page of favourites with their groups", s, "shown within 100 ms");
    }
    const struct
    {
        const char *label;
        QString text;
    } searches[] = {
        {"keystroke \"7\" (many matches, first 500)", QStringLiteral("7")},
        {"keystroke \"Contact 4999\" (a few)", QStringLiteral("Contact 4999")},
        {"keystroke \"48000\" (numbers)", QStringLiteral("48000")},
        {"keystroke \"zq\" (none: every row read)", QStringLiteral("zq")},
    };
    for (const auto &search : searches) {
        Stats s;
        for (int i = 0; i < kRounds; ++i)
            s.add(bench.keystroke(search.text), bench.bare(bench.editor.getQuerryForAllContacts(0, all, search.text)));
        print(search.label, s, "whole within 200 + 100 ms, no GUI event over 16 ms");
    }
    {
        Stats s;
        Stats k;
        long rss = 0;
        const ModelsEditor::Statement few = bench.editor.getQuerryForAllContacts(0, all, QStringLiteral("Contact 4999"));
        for (int i = 0; i < kRounds; ++i) {
            bench.request(ModelsEditor::AllContacts, QString());
            s.add(bench.showAll(), bench.bare(bench.editor.getQuerryForAllContacts(0, all, QString())));
            std::printf("  round %d: longest GUI event of \"Show all\": event %s\n", i + 1, qPrintable(app.longestWhat));
            rss = qMax(rss, statusKb("VmRSS"));
            k.add(bench.keystroke(QStringLiteral("Contact 4999")), bench.bare(few));
        }
        print("\"Show all\" after the first page", s, "no GUI event over 16 ms");
        print("keystroke \"Contact 4999\" after \"Show all\"", k, "no GUI event over 16 ms");
        std::printf("memory with every contact in the list: RSS %ld kB, peak %ld kB\n", rss, statusKb("VmHWM"));
    }
    return 0;
}
