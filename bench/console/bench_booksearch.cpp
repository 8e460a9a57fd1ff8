// The console book's search on a real file of 50,000 contacts with 3 numbers each, shown in the
// book's own table: from the end of the 300 ms typing pause to the first screen of rows and to the
// whole result in the table, beside a bare SELECT of the same rows (contacts with their numbers)
// on the same file; "longest GUI event" is the longest time the GUI thread spent on one event
// meanwhile.
//
// Usage: bench_booksearch [contacts]

#include "benchsupport.h"
#include "bookgenerator.h"
#include "guiprobe.h"
#include "historyhousekeeping.h"
#include "hlmb_bookwidget.h"
#include "mytableview.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

const int kRounds = 5;

struct Figure
{
    double screenMs = -1;
    double wholeMs = -1;
    double longestMs = 0;
    double longestCpuMs = 0;
    int rows = 0;
    QString longestWhat;
};

// the search statement's rows with every number of each, stepped through on the GUI thread
double bareSelect(QSqlDatabase &db, const QString &text, int *rows)
{
    QElapsedTimer clock;
    clock.start();
    const QString pattern = QLatin1Char('*') + HLMB_bookWidget::toCaseInsensitiveGlob(text) + QLatin1Char('*');
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT c.contactid, c.name, c.extno, c.info, c.private, p.phone_no, p.comment, p.cmt_type, p.clir FROM "
        "contacts c LEFT JOIN phones p ON p.contactid = c.contactid WHERE (c.name GLOB ? OR c.extno GLOB ? OR "
        "c.info GLOB ? OR EXISTS (SELECT 1 FROM phones d WHERE d.contactid = c.contactid AND d.phone_no GLOB ?)) "
        "ORDER BY c.name, c.contactid;"));
    for (int i = 0; i < 4; ++i)
        query.addBindValue(pattern);
    query.exec();
    QVariant last;
    int n = 0;
    while (query.next()) {
        if (query.value(0) != last)
            ++n;
        last = query.value(0);
    }
    *rows = n;
    return clock.nsecsElapsed() / 1e6;
}

Figure search(TimedApplication &app, HLMB_bookWidget &book, const QString &text)
{
    Figure f;
    auto *field = book.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *timer = book.findChild<QTimer *>(QStringLiteral("searchTimer"));
    // a screen: the rows that fit the table's height
    const int screenRows = qMax(1, book.table()->viewport()->height() / 28);
    QElapsedTimer clock;
    bool done = false;
    const auto loaded = QObject::connect(&book, &HLMB_bookWidget::contactsLoaded, [&] {
        f.wholeMs = clock.nsecsElapsed() / 1e6;
        done = true;
    });
    field->setText(text);
    timer->stop();
    const QStandardItemModel *before = book.contactsModel();
    app.resetLongest();
    QTimer::singleShot(0, [&] {
        clock.start();
        QMetaObject::invokeMethod(&book, "searchNow");
    });
    // the table shows a new model once the first rows of the result are in it
    const auto screenShown = [&] {
        if (f.screenMs < 0 && clock.isValid() && book.contactsModel() != before
            && book.contactsModel()->rowCount() >= screenRows)
            f.screenMs = clock.nsecsElapsed() / 1e6;
    };
    if (!waitUntil([&] {
            screenShown();
            return done;
        }))
        std::printf("  (no result within a minute)\n");
    if (f.screenMs < 0)
        f.screenMs = f.wholeMs; // fewer rows than a screen
    waitUntil([] { return false; }, 50);
    f.longestMs = app.longestMs();
    f.longestCpuMs = app.longestCpuMs();
    f.longestWhat = app.longestWhat;
    f.rows = book.contactsModel()->rowCount();
    QObject::disconnect(loaded);
    return f;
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
    HistoryHousekeeping::ensureLookupIndexes(db);
    std::printf("%d contacts with 3 numbers each; best / worst of %d rounds\n", contacts, kRounds);

    HLMB_bookWidget book;
    book.resize(1280, 900);
    book.show();
    book.setDatabase(&db);
    waitUntil([&] { return !book.isLoading(); });

    const struct
    {
        const char *what;
        QString text;
    } cases[] = {
        {"every contact (empty search)", QString()},
        {"a name part of many (\"contact 4\")", QStringLiteral("contact 4")},
        {"one name (\"Contact 12345\")", QStringLiteral("Contact 12345")},
        {"a number part (\"00012\")", QStringLiteral("00012")},
        {"nothing found (\"xyz\")", QStringLiteral("xyz")},
    };
    for (const auto &c : cases) {
        std::vector<double> screen, whole, longest, longestCpu, bare;
        int rows = 0;
        int bareRows = 0;
        QString longestWhat;
        double longestSeen = -1;
        for (int i = 0; i < kRounds; ++i) {
            // another search first, so every round shows a new result
            search(app, book, QStringLiteral("warm up %1").arg(i));
            const Figure f = search(app, book, c.text);
            screen.push_back(f.screenMs);
            whole.push_back(f.wholeMs);
            longest.push_back(f.longestMs);
            longestCpu.push_back(f.longestCpuMs);
            bare.push_back(bareSelect(db, c.text, &bareRows));
            rows = f.rows;
            if (f.longestMs > longestSeen) {
                longestSeen = f.longestMs;
                longestWhat = f.longestWhat;
            }
        }
        std::printf("%-36s first screen %6.1f / %6.1f ms, whole %7.1f / %7.1f ms, longest GUI event %5.1f / %5.1f "
                    "ms (its CPU %4.1f / %4.1f ms), bare SELECT %7.1f / %7.1f ms, %d rows (bare %d)   [first "
                    "screen within 100 ms, no GUI event above 16 ms]\n",
                    c.what, best(screen), worst(screen), best(whole), worst(whole), best(longest), worst(longest),
                    best(longestCpu), worst(longestCpu), best(bare), worst(bare), rows, bareRows);
        std::printf("%-36s the longest GUI event: event type %s\n", "", qPrintable(longestWhat));
    }
    return 0;
}
