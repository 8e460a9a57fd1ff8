// History arriving after the phone book: 6,000 rows (3,000 calls and 3,000 messages in the PBX's
// batches of 30; a third from phone numbers of the book, a third from extensions, a third from
// numbers nobody has) applied through the database object into a file that already holds a
// phone book of 50,000 contacts, the same history into a file without a book, and the same rows
// as bare prepared inserts, one transaction per batch. Then a live missed call and a live
// message from a phone number of the big book: the time from their package to their notice.
// Each rate is given by the wall clock and by the CPU time of the applying thread: on a busy
// machine the first also counts the time other processes had the processor.
//
// Usage: bench_historybook [rows] [contacts]

#include "appglobals.h"
#include "batchlookups.h"
#include "benchsupport.h"
#include "bookgenerator.h"
#include "chatterlysql.h"
#include "historyhousekeeping.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "message.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int kRowsPerBatch = 30;
int kContacts = 50000;
const QDateTime kFirst(QDate(2023, 1, 1), QTime(0, 0));

// a third each: a number of the book (default or other), an extension, a stranger
QString partnerOf(int i)
{
    const int contact = 1 + (i * 7919) % kContacts;
    switch (i % 3) {
    case 0: return BookGenerator::numberOf(contact, (i / 3) % 2);
    case 1: return BookGenerator::extensionOf(contact);
    default: return BookGenerator::strangerNumber(i);
    }
}

HistoryItemCall *makeCall(int i)
{
    auto *c = new HistoryItemCall;
    c->HId = i + 1;
    c->StartTime = BookGenerator::startTimeOf(i, kFirst);
    c->HType = i % 5 == 0 ? HistoryItemCall::Missed : HistoryItemCall::InCall;
    c->CNumber = partnerOf(i);
    c->DurationTime = i % 300;
    c->Unread = c->HType == HistoryItemCall::Missed ? 1 : 0;
    return c;
}

HistoryItemMsg *makeMsg(int i)
{
    auto *m = new HistoryItemMsg;
    m->MId = i + 1;
    m->Date = BookGenerator::startTimeOf(i, kFirst);
    m->HType = i % 2 ? HistoryItemMsg::ChatIn : HistoryItemMsg::ChatOut;
    m->number = partnerOf(i);
    m->rawNumber = m->number;
    m->Text = QStringLiteral("Message number %1 with some text in it").arg(i);
    m->unread = i % 3 == 0;
    m->Status = 2;
    m->Report = 1;
    return m;
}

QSharedPointer<HistoryPackage> batch(bool calls, int first, int n)
{
    return BookGenerator::historyBatch(calls, first, n, makeCall, makeMsg);
}

// calls and messages in turn, batch by batch
QVector<QSharedPointer<HistoryPackage>> history(int rows)
{
    QVector<QSharedPointer<HistoryPackage>> packages;
    for (int first = 0; first < rows; first += kRowsPerBatch)
        packages << batch((first / kRowsPerBatch) % 2 == 0, first, qMin(kRowsPerBatch, rows - first));
    return packages;
}

// rows per second of wall clock and of the thread's CPU time
struct Rates
{
    double wall = 0;
    double cpu = 0;

    void keepBest(const Rates &other)
    {
        wall = qMax(wall, other.wall);
        cpu = qMax(cpu, other.cpu);
    }
};

// the rates of rows applied from now until stop()
class RateClock
{
public:
    RateClock() : cpuStart(threadCpuNs()) { wall.start(); }
    Rates stop(int rows) const
    {
        const double cpuSeconds = (threadCpuNs() - cpuStart) / 1e9;
        return {rows / (wall.nsecsElapsed() / 1e9), rows / qMax(cpuSeconds, 1e-9)};
    }

private:
    QElapsedTimer wall;
    qint64 cpuStart;
};

struct Live
{
    double callMs = -1;
    double messageMs = -1;
    double tableMs = -1; // filling the table of the book's numbers, with the book's storing
};

// rows/s of the history applied by the database object into a fresh file with a book of
// `contacts`; with a book, also the live call and message
Rates applied(int rows, int contacts, int round, Live *live)
{
    QSqlDatabase db;
    if (!BookGenerator::openGeneratedBook(db, QStringLiteral("%1").arg(200 + round * 2 + (contacts ? 1 : 0)), contacts))
        return {};
    // a book stored long before: indexed, its numbers' table filled, and its pages in the file,
    // not waiting in the write-ahead log
    HistoryHousekeeping::ensureLookupIndexes(db);
    QElapsedTimer filling;
    filling.start();
    BatchLookUps::prepareNumberNames(db);
    if (live)
        live->tableMs = filling.nsecsElapsed() / 1e6;
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    ChatterlySql sql;
    sql.connectToDatabase(QStringLiteral("bench"));

    AppGlobals::setSyncInProgress(true);
    const QVector<QSharedPointer<HistoryPackage>> packages = history(rows);
    const RateClock timing;
    for (const auto &p : packages)
        sql.receiveHistoryPackageForParsing(p);
    const Rates rates = timing.stop(rows);
    AppGlobals::setSyncInProgress(false);

    if (live) {
        const QString number = BookGenerator::numberOf(contacts / 2, 0);
        QElapsedTimer clock;
        QObject::connect(&sql, &ChatterlySql::newMissedCall,
                         [&](const QString &, const QString &) { live->callMs = clock.nsecsElapsed() / 1e6; });
        QObject::connect(&sql, &ChatterlySql::newIncommingMsg,
                         [&](const QSharedPointer<Message> &) { live->messageMs = clock.nsecsElapsed() / 1e6; });
        auto call = batch(true, rows + 1, 1);
        call->calls.first()->HType = HistoryItemCall::Missed;
        call->calls.first()->Unread = 1;
        call->calls.first()->CNumber = number;
        auto message = batch(false, rows + 2, 1);
        message->messages.first()->HType = HistoryItemMsg::ChatIn;
        message->messages.first()->unread = true;
        message->messages.first()->number = number;
        message->messages.first()->rawNumber = number;
        clock.start();
        sql.receiveHistoryPackageForParsing(call);
        clock.start();
        sql.receiveHistoryPackageForParsing(message);
    }
    db = QSqlDatabase();
    return rates;
}

// rows/s of the same rows as bare prepared inserts into the same table, a transaction per batch
// with its marker
Rates bare(int rows, int round)
{
    QSqlDatabase db;
    if (!BookGenerator::openGeneratedBook(db, QStringLiteral("%1").arg(300 + round), 0))
        return {};
    // the table as the database object keeps it, with its indexes, and the durability it asks
    // for, so that only the work per row differs
    HistoryHousekeeping::ensureLookupIndexes(db);
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    QSqlQuery call(db);
    call.prepare(QStringLiteral("INSERT INTO history (source, HId, StartTime, HType, CNumber, CName, DurationTime, "
                                "Unread) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery msg(db);
    msg.prepare(QStringLiteral("INSERT INTO history (source, MId, StartTime, HType, CNumber, text, Unread, Status, "
                               "Report, attachmentID) VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
    QSqlQuery marker(db);
    marker.prepare(QStringLiteral("UPDATE user_data SET LastHistoryMarker = ? WHERE id = 1"));
    const QVector<QSharedPointer<HistoryPackage>> packages = history(rows);
    const RateClock timing;
    for (const auto &p : packages) {
        db.transaction();
        for (const HistoryItemCall *r : qAsConst(p->calls))
            BookGenerator::run(call, {r->HId, r->StartTime, r->HType, r->CNumber, r->CName, r->DurationTime, r->Unread});
        for (const HistoryItemMsg *r : qAsConst(p->messages))
            BookGenerator::run(msg, {r->MId, r->Date, r->HType, r->number, r->Text, r->unread ? 1 : 0, r->Status,
                                     r->Report});
        BookGenerator::run(marker, {p->getMarker()});
        db.commit();
    }
    const Rates rates = timing.stop(rows);
    db = QSqlDatabase();
    return rates;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    ChatterlySql::registerMetaTypes();
    const int rows = argc > 1 ? qMax(kRowsPerBatch, QString::fromLocal8Bit(argv[1]).toInt()) : 6000;
    if (argc > 2)
        kContacts = qMax(1, QString::fromLocal8Bit(argv[2]).toInt());
    std::printf("%d history rows, phone book of %d contacts\n", rows, kContacts);

    // The machine may be busy with other work: the best of three rounds of each, taken in turn.
    Rates withBook, withoutBook, bareRate;
    Live live, bestLive;
    for (int round = 0; round < 3; ++round) {
        withBook.keepBest(applied(rows, kContacts, round, &live));
        withoutBook.keepBest(applied(rows, 0, round, nullptr));
        bareRate.keepBest(bare(rows, round));
        if (bestLive.callMs < 0 || live.callMs < bestLive.callMs)
            bestLive.callMs = live.callMs;
        if (bestLive.messageMs < 0 || live.messageMs < bestLive.messageMs)
            bestLive.messageMs = live.messageMs;
        if (bestLive.tableMs < 0 || live.tableMs < bestLive.tableMs)
            bestLive.tableMs = live.tableMs;
        std::printf("  round %d: with the book %.0f rows/s, without %.0f rows/s, bare %.0f rows/s; live call %.2f "
                    "ms, message %.2f ms\n",
                    round + 1, withBook.wall, withoutBook.wall, bareRate.wall, live.callMs, live.messageMs);
    }
    std::printf("best: with the book %.0f rows/s, without a book %.0f rows/s, bare inserts %.0f rows/s\n",
                withBook.wall, withoutBook.wall, bareRate.wall);
    std::printf("  by CPU time: with the book %.0f rows/s, without a book %.0f rows/s, bare inserts %.0f rows/s\n",
                withBook.cpu, withoutBook.cpu, bareRate.cpu);
    std::printf("with / without the book = %.2f (target at least 0.80); with the book / bare = %.2f (target at least "
                "0.50)\n",
                withBook.wall / withoutBook.wall, withBook.wall / bareRate.wall);
    std::printf("  by CPU time: with / without the book = %.2f; with the book / bare = %.2f\n",
                withBook.cpu / withoutBook.cpu, withBook.cpu / bareRate.cpu);
    std::printf("live from a number of the book: call row and notice %.2f ms, message %.2f ms (target within 20 "
                "ms)\n",
                bestLive.callMs, bestLive.messageMs);
    std::printf("filling the table of the book's numbers, once for a book made anew: %.0f ms\n", bestLive.tableMs);
    return 0;
}
