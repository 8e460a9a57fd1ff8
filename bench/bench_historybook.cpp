// History arriving after the phone book: 6,000 rows (3,000 calls and 3,000 messages in the PBX's
// batches of 30; a third from phone numbers of the book, a third from extensions, a third from
// numbers nobody has) applied through the database object into a file that already holds a
// phone book of 50,000 contacts, the same history into a file without a book, and the same rows
// as bare prepared inserts, one transaction per batch. Then a live missed call and a live
// message from a phone number of the big book: the time from their package to their notice.
// Each rate is given by the wall clock and by the CPU time of the applying thread: on a busy
// machine the first also counts the time other processes had the processor. The three sides
// run in turn in every round; each round prints its own ratios, and the figures at the end are
// the medians of the rounds' ratios.
//
// Before its history each applying side gets the end of the book's synchronisation, as at a
// login whose book had not changed: a book package with no rows applied through the database
// object, then what the database thread does with what it queued before the history's first rows
// come (with the book it reads the table of the book's numbers once, mapping its pages). The
// rates count the history's packages alone; the book's end is timed apart and printed.
//
// Then the table of the book's numbers filled in steps, as a history cycle starts it on a book
// made anew, by the database object in a thread of its own: live missed calls from numbers of
// the book come every 50 ms meanwhile, through the notices that name them from a connection of
// their own, each timed from its package to its notice and to its row, beside as many calls once
// the table is complete.
//
// Usage: bench_historybook [rows] [contacts] [rounds]

#include "appglobals.h"
#include "batchlookups.h"
#include "benchsupport.h"
#include "bookgenerator.h"
#include "chatterlysql.h"
#include "historyhousekeeping.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "livecallnotices.h"
#include "message.h"
#include "numbernames.h"
#include "package.h"
#include "preparedstatements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <time.h>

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
    return BookGenerator::historyBatches(rows, kRowsPerBatch, makeCall, makeMsg);
}

struct Live
{
    double callMs = -1;
    double messageMs = -1;
    double tableMs = -1; // filling the table of the book's numbers, with the book's storing
};

// The timed work of each side in a function of its own (one for each book), so that an
// instruction count (bench/callgrind-ratio.sh) finds it by name.
template <bool withBook>
Q_NEVER_INLINE void applyPackages(ChatterlySql &sql, const QVector<QSharedPointer<HistoryPackage>> &packages)
{
    benchCheck(!packages.isEmpty(), withBook ? "no packages for the side with the book"
                                             : "no packages for the side without a book");
    for (const auto &p : packages)
        sql.receiveHistoryPackageForParsing(p);
}

// What a side stored, to compare the sides: every column of every history row but its name
// and row id, in the order stored, and each row's number with its name (SQL literals).
struct Stored
{
    QStringList rows;
    QVector<QPair<QString, QString>> names;
};

Stored storedRows(QSqlDatabase &db)
{
    Stored stored;
    QStringList columns;
    QSqlQuery info(db);
    info.exec(QStringLiteral("PRAGMA table_info(history)"));
    while (info.next()) {
        const QString column = info.value(1).toString();
        if (column != QLatin1String("idX") && column != QLatin1String("CName"))
            columns << QStringLiteral("quote(%1)").arg(column);
    }
    QSqlQuery read(db);
    if (!read.exec(QStringLiteral("SELECT %1, CNumber, quote(CName) FROM history ORDER BY idX")
                       .arg(columns.join(QStringLiteral(" || '|' || ")))))
        return stored;
    while (read.next()) {
        stored.rows << read.value(0).toString();
        stored.names.append({read.value(1).toString(), read.value(2).toString()});
    }
    return stored;
}

// Whether each row's name is the one the book itself gives its number (by the full statement),
// NULL for a number of nobody.
bool namesAsTheBookGives(QSqlDatabase &db, const Stored &stored, int *checked)
{
    QVector<QString> numbers;
    for (const auto &row : stored.names)
        numbers << row.first;
    PreparedStatements statements(db);
    QHash<QString, BatchLookUps::NumberFacts> book;
    if (!BatchLookUps::readFromBook(statements, numbers, false, book))
        return false;
    QSqlQuery quote(db);
    quote.prepare(QStringLiteral("SELECT quote(?)"));
    for (const auto &row : stored.names) {
        const QVariant name = book.value(row.first).name;
        quote.addBindValue(name.isValid() ? name : QVariant(QVariant::String));
        if (!quote.exec() || !quote.next() || quote.value(0).toString() != row.second) {
            std::fprintf(stderr, "the row of %s is named %s, the book names it %s\n", qPrintable(row.first),
                         qPrintable(row.second), qPrintable(quote.value(0).toString()));
            return false;
        }
        ++*checked;
    }
    return true;
}

// What the end of the book's synchronisation cost before the history: the applying thread's CPU
// time and its page faults.
struct BookEnd
{
    double cpuMs = -1;
    long faults = 0;
};

// The last package of a book's synchronisation that brought no change (the PBX's answer held only
// the end of the round), applied by the database object, then what it queued meanwhile, as its
// thread runs it before the history's first answer comes.
BookEnd endOfTheBook(ChatterlySql &sql)
{
    QSharedPointer<Package> end(new Package);
    QString rowEnd = QStringLiteral("RowEnd");
    end->setRowTypeFromString(rowEnd);
    QString marker = QStringLiteral("book-1");
    end->setMarker(marker);
    BookEnd cost;
    const long faultsBefore = threadPageFaults();
    const qint64 cpuBefore = threadCpuNs();
    sql.receivePackageForParsing(end);
    QCoreApplication::sendPostedEvents(&sql);
    cost.cpuMs = (threadCpuNs() - cpuBefore) / 1e6;
    cost.faults = threadPageFaults() - faultsBefore;
    return cost;
}

// rows/s of the history applied by the database object into a fresh file with a book of
// `contacts`, after the end of the book's synchronisation (bookEnd); with a book, also the live
// call and message. faults: the pages the applying thread touched for the first time (with the
// book mostly the table of its numbers, read through the connection's mapping of the file: on
// some virtual machines each such fault costs more than the look-ups' own work; the book's end
// maps it now)
Rates applied(int rows, int contacts, int round, Live *live, int *stored, Stored *content, long *faults,
              BookEnd *bookEnd)
{
    QSqlDatabase db;
    if (!benchCheck(BookGenerator::openGeneratedBook(db, QStringLiteral("%1").arg(200 + round * 2 + (contacts ? 1 : 0)),
                                                     contacts),
                    "the applied side's book could not be made"))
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
    *bookEnd = endOfTheBook(sql);
    {
        QSqlQuery marker(db);
        benchCheck(marker.exec(QStringLiteral("SELECT LastBookMarker FROM user_data WHERE id = 1")) && marker.next()
                       && marker.value(0).toString() == QLatin1String("book-1"),
                   "round " + std::to_string(round + 1) + ": the end of the book was not applied");
    }
    const QVector<QSharedPointer<HistoryPackage>> packages = history(rows);
    const long faultsBefore = threadPageFaults();
    const RateClock timing;
    if (contacts)
        applyPackages<true>(sql, packages);
    else
        applyPackages<false>(sql, packages);
    const Rates rates = timing.stop(rows);
    *faults = threadPageFaults() - faultsBefore;
    AppGlobals::setSyncInProgress(false);
    *stored = BookGenerator::rowsIn(db, QStringLiteral("history"));
    *content = storedRows(db);
    if (contacts) {
        int checked = 0;
        benchCheck(namesAsTheBookGives(db, *content, &checked) && checked == *stored,
                   "round " + std::to_string(round + 1) + ": the rows stored with the book are not named as the "
                   "book names their numbers");
    }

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

Q_NEVER_INLINE bool insertBareRows(QSqlDatabase &db, QSqlQuery &call, QSqlQuery &msg, QSqlQuery &callMarker,
                                    QSqlQuery &msgMarker, const QVector<QSharedPointer<HistoryPackage>> &packages)
{
    int batches = 0;
    bool ok = true;
    for (const auto &p : packages) {
        db.transaction();
        const QVariant none(QVariant::String);
        for (const HistoryItemCall *r : qAsConst(p->calls))
            ok = BookGenerator::run(call, {r->HId, r->StartTime, r->HType, r->CNumber, r->CName, r->CClir, r->CType,
                                      r->DialNumber, r->DialName, r->ColpNumber, r->ColpName, r->InfoType, r->InfoNumber,
                                      r->InfoName, r->InfoClir, r->DurationTime, r->Unread, r->Record, r->Attempts,
                                      r->ConfId.isEmpty() ? none : QVariant(r->ConfId), none}) && ok;
        for (const HistoryItemMsg *r : qAsConst(p->messages))
            ok = BookGenerator::run(msg, {r->MId, r->Date, r->HType, QString(), r->number, r->unread ? 1 : 0, r->ReadDate,
                                     r->smsId, r->Text, r->Status, r->StatusDate, r->Report, r->ReportDate,
                                     QVariant(QVariant::Int), r->DisplayedDate, none, none, none, none, none}) && ok;
        // the marker goes with every batch, the housekeeping with every 100th, as the database
        // object does them
        ok = BookGenerator::run(p->calls.isEmpty() ? msgMarker : callMarker, {p->getMarker()}) && ok;
        if (++batches == HistoryHousekeeping::sizeCheckEvery) {
            batches = 0;
            HistoryHousekeeping::trimHistory(db);
        }
        ok = db.commit() && ok;
    }
    return ok;
}

// rows/s of the same rows as bare prepared inserts into the same table, a transaction per batch
// with its marker
Rates bare(int rows, int round, int *stored)
{
    QSqlDatabase db;
    if (!benchCheck(BookGenerator::openGeneratedBook(db, QStringLiteral("%1").arg(300 + round), 0),
                    "the bare side's database could not be made"))
        return {};
    // the table as the database object keeps it, with its indexes, and the durability it asks
    // for, so that only the work per row differs
    HistoryHousekeeping::ensureLookupIndexes(db);
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA mmap_size=268435456"));
    // every column the database object writes, with the values it would write for these rows
    QSqlQuery call(db);
    call.prepare(QStringLiteral("INSERT INTO history (source, HId, StartTime, HType, CNumber, CName, CClir, CType, "
                                "DialNumber, DialName, ColpNumber, ColpName, InfoType, InfoNumber, InfoName, InfoClir, "
                                "DurationTime, Unread, Record, Attempts, conferenceID, conferenceMSGId) VALUES (1, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery msg(db);
    msg.prepare(QStringLiteral("INSERT INTO history (source, MId, StartTime, HType, CName, CNumber, Unread, ReadDate, "
                               "smsId, text, Status, StatusDate, Report, ReportDate, TypeMsg, DisplayedDate, "
                               "attachmentID, conferenceID, conferenceMSGId, conferenceParts, conferenceName, "
                               "conferenceType) VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, "
                               "?)"));
    QSqlQuery callMarker(db);
    callMarker.prepare(QStringLiteral("UPDATE user_data SET LastHistoryMarker = ? WHERE id = 1"));
    QSqlQuery msgMarker(db);
    msgMarker.prepare(QStringLiteral("UPDATE user_data SET lastHistMsgMarker = ? WHERE id = 1"));
    const QVector<QSharedPointer<HistoryPackage>> packages = history(rows);
    const RateClock timing;
    const bool ok = insertBareRows(db, call, msg, callMarker, msgMarker, packages);
    const Rates rates = timing.stop(rows);
    benchCheck(ok, "an insert of the bare side failed");
    *stored = BookGenerator::rowsIn(db, QStringLiteral("history"));
    db = QSqlDatabase();
    return rates;
}

// Live missed calls from numbers of the book while the database object, in a thread of its own,
// fills the table of the book's numbers in steps (started by a history package, as the first
// package of a cycle on a book made anew starts it); then the same calls with the table
// complete. Each package goes as in the program: through LiveCallNotices, which names and
// announces it from a connection of its own, on to the database object. Per call, the ms from its
// package to its notice (what the user waits for) and to its row (newCallInDb, the database
// thread's part).
struct FillFigures
{
    double fillMs = -1;
    std::vector<double> during, after;       // to the notice
    std::vector<double> rowDuring, rowAfter; // to the row
    std::vector<double> cpuDuring, cpuAfter; // the notices' thread's CPU time to the notice
    std::vector<double> queueDuring, queueAfter; // and its time waiting for a core meanwhile

    // where the worst notice of a side waited: its wall time, the notices' thread's CPU time and
    // wait for a core meanwhile, and the rest (the thread asleep: a lock, a read from the disk)
    static std::string worstNotice(const std::vector<double> &wall, const std::vector<double> &cpu,
                                   const std::vector<double> &queue)
    {
        if (wall.empty())
            return "none";
        const size_t at = size_t(std::max_element(wall.begin(), wall.end()) - wall.begin());
        if (cpu.at(at) < 0 || queue.at(at) < 0)
            return std::to_string(wall.at(at)) + " ms (its thread's clocks not known yet)";
        char text[160];
        std::snprintf(text, sizeof text, "%.2f ms = CPU %.2f + waiting for a core %.2f + asleep %.2f", wall.at(at),
                      cpu.at(at), queue.at(at), wall.at(at) - cpu.at(at) - queue.at(at));
        return text;
    }
    int stored = 0;                          // the live calls' rows in the history
};

FillFigures liveCallsDuringTheFill(int contacts, int round)
{
    FillFigures figures;
    QSqlDatabase db;
    if (!benchCheck(BookGenerator::openGeneratedBook(db, QStringLiteral("%1").arg(400 + round), contacts),
                    "the book of the fill could not be made"))
        return figures;
    HistoryHousekeeping::ensureLookupIndexes(db);
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

    QThread thread;
    thread.setObjectName(QStringLiteral("SQL Thread"));
    auto *sql = new ChatterlySql;
    sql->moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(sql, [sql] { sql->connectToDatabase(QStringLiteral("bench")); },
                              Qt::BlockingQueuedConnection);
    auto notices = std::make_unique<LiveCallNotices>();
    QObject::connect(notices.get(), &LiveCallNotices::forward, sql, &ChatterlySql::receiveHistoryPackageForParsing,
                     Qt::QueuedConnection);

    QMutex mutex;
    QHash<QString, qint64> posted;  // number -> ns of the clock when its package went
    QHash<QString, double> noticed; // number -> ms to its notice
    QHash<QString, double> stored;  // number -> ms to its row
    // The wall clock of a notice is mostly the machine's on a busy one (its thread waiting for a
    // core), so the notices' thread's own CPU time from the package to the notice is taken too:
    // its clock is read when the package goes (the thread does nothing but the notices).
    std::atomic<bool> haveNoticeClock{false};
    clockid_t noticeClock = 0;
    QHash<QString, qint64> postedCpu; // number -> ns of the notices' thread's CPU clock
    QHash<QString, double> noticeCpu; // number -> ms of that thread's CPU to its notice
    // and its time on the kernel's run queue (waiting for a core), where the kernel keeps it
    QString noticeSchedStat;
    QHash<QString, qint64> postedQueue;
    QHash<QString, double> noticeQueue;
    const auto queuedNs = [](const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return qint64(-1);
        const QList<QByteArray> fields = file.readAll().split(' ');
        return fields.size() >= 2 ? fields.at(1).toLongLong() : qint64(-1);
    };
    const auto cpuOf = [](clockid_t id) {
        timespec ts;
        clock_gettime(id, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    };
    QElapsedTimer clock;
    clock.start();
    const auto took = [&](QHash<QString, double> &into, const QString &number) {
        QMutexLocker lock(&mutex);
        if (posted.contains(number) && !into.contains(number))
            into.insert(number, (clock.nsecsElapsed() - posted.value(number)) / 1e6);
    };
    QObject::connect(
        notices.get(), &LiveCallNotices::newMissedCall, notices.get(),
        [&](const QString &, const QString &number) {
            took(noticed, number);
            const qint64 cpuNow = threadCpuNs();
            const qint64 queueNow = queuedNs(QStringLiteral("/proc/thread-self/schedstat"));
            QMutexLocker lock(&mutex);
            if (!haveNoticeClock) {
                pthread_getcpuclockid(pthread_self(), &noticeClock);
                noticeSchedStat = QStringLiteral("/proc/self/task/%1/schedstat").arg(qint64(syscall(SYS_gettid)));
                haveNoticeClock = true;
            }
            if (postedCpu.contains(number) && !noticeCpu.contains(number))
                noticeCpu.insert(number, (cpuNow - postedCpu.value(number)) / 1e6);
            if (postedQueue.value(number, -1) >= 0 && queueNow >= 0 && !noticeQueue.contains(number))
                noticeQueue.insert(number, (queueNow - postedQueue.value(number)) / 1e6);
        },
        Qt::DirectConnection);
    // a package the notices could not look at is announced by the database object
    QObject::connect(
        sql, &ChatterlySql::newMissedCall, sql, [&](const QString &, const QString &number) { took(noticed, number); },
        Qt::DirectConnection);
    QObject::connect(
        sql, &ChatterlySql::newCallInDb, sql, [&](int, const QString &number, const QString &) { took(stored, number); },
        Qt::DirectConnection);
    const auto post = [&notices](const QSharedPointer<HistoryPackage> &p) { notices->take(p); };
    int next = 0;
    const auto missedCall = [&]() {
        // the third number of a contact: the history rows come from the first two
        const QString number = BookGenerator::numberOf(1 + (next * 7919) % contacts, 2);
        auto call = batch(true, 100000 + next, 1);
        ++next;
        call->calls.first()->HType = HistoryItemCall::Missed;
        call->calls.first()->Unread = 1;
        call->calls.first()->CNumber = number;
        return call;
    };
    const auto liveCall = [&](bool during) {
        auto call = missedCall();
        const QString number = call->calls.first()->CNumber;
        {
            QMutexLocker lock(&mutex);
            posted.insert(number, clock.nsecsElapsed());
            if (haveNoticeClock) {
                postedCpu.insert(number, cpuOf(noticeClock));
                postedQueue.insert(number, queuedNs(noticeSchedStat));
            }
        }
        post(call);
        return QPair<QString, bool>(number, during);
    };

    // the first package of the cycle starts the filling. A call not timed goes just before it:
    // the notices' first look-up in the book opens their connection and prepares its statements,
    // which any first call pays, with a fill or without; the timed calls on both sides find them
    // ready.
    const qint64 fillStart = clock.nsecsElapsed();
    post(missedCall());
    post(batch(true, 0, kRowsPerBatch));
    QVector<QPair<QString, bool>> calls;
    QEventLoop loop;
    QTimer tick;
    // as many calls after the fill as during it (20 at least): the worst of more calls is the
    // worse by chance alone on a busy machine
    int afterCalls = 0;
    int duringCalls = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (figures.fillMs < 0 && NumberNames::complete(db)) {
            figures.fillMs = (clock.nsecsElapsed() - fillStart) / 1e6;
            duringCalls = calls.size();
        }
        if (figures.fillMs < 0 || afterCalls++ < qMax(20, duringCalls)) {
            calls << liveCall(figures.fillMs < 0);
            return;
        }
        if (clock.nsecsElapsed() - fillStart > 120e9)
            loop.quit();
        QMutexLocker lock(&mutex);
        if (noticed.size() >= calls.size() && stored.size() >= calls.size())
            loop.quit();
    });
    tick.start(50);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    loop.exec();
    tick.stop();
    notices.reset();
    QMetaObject::invokeMethod(sql, [sql] { delete sql; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    for (const auto &call : qAsConst(calls)) {
        (call.second ? figures.during : figures.after).push_back(noticed.value(call.first, -1));
        (call.second ? figures.rowDuring : figures.rowAfter).push_back(stored.value(call.first, -1));
        // beside the wall clock's figures, one for each call (-1 where the thread's clock was not
        // known yet)
        (call.second ? figures.cpuDuring : figures.cpuAfter).push_back(noticeCpu.value(call.first, -1));
        (call.second ? figures.queueDuring : figures.queueAfter).push_back(noticeQueue.value(call.first, -1));
        QSqlQuery row(db);
        row.prepare(QStringLiteral("SELECT COUNT(*) FROM history WHERE CNumber = ? AND HType = 3"));
        row.addBindValue(call.first);
        if (row.exec() && row.next() && row.value(0).toInt() > 0)
            ++figures.stored;
    }
    benchCheck(!calls.isEmpty() && noticed.size() == calls.size() && figures.stored == calls.size(),
               "round " + std::to_string(round + 1) + " of the fill: " + std::to_string(calls.size()) +
                   " live calls, " + std::to_string(noticed.size()) + " announced, " +
                   std::to_string(figures.stored) + " stored");
    benchCheck(figures.fillMs >= 0, "round " + std::to_string(round + 1) + ": the table was never complete");
    db = QSqlDatabase();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    useTheProgramsHeap();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // NT_BENCH_KEEP keeps the stores, to compare them with another build's
    if (qEnvironmentVariableIsSet("NT_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("the stores are kept in %s\n", qPrintable(dir.path()));
    }
    prepareBenchEnvironment(dir);
    ChatterlySql::registerMetaTypes();
    const int rows = argc > 1 ? qMax(kRowsPerBatch, QString::fromLocal8Bit(argv[1]).toInt()) : 6000;
    if (argc > 2)
        kContacts = qMax(1, QString::fromLocal8Bit(argv[2]).toInt());
    const int rounds = argc > 3 ? qMax(1, QString::fromLocal8Bit(argv[3]).toInt()) : 5;
    std::printf("%d history rows, phone book of %d contacts, %d rounds\n", rows, kContacts, rounds);

    // The machine may be busy with other work: the three sides run in turn in each round, so
    // that a round's ratios compare work done under the same load.
    RoundRatios ratios;
    std::vector<double> callMs, messageMs, tableMs, bookEndMs[2];
    for (int round = 0; round < rounds; ++round) {
        Live live;
        Rates withBook, withoutBook, bareRate;
        int storedWith = -1, storedWithout = -1, storedBare = -1;
        long faultsWith = 0, faultsWithout = 0;
        BookEnd bookEndWith, bookEndWithout;
        Stored contentWith, contentWithout;
        // the order turns every round, so that no side always runs first
        const std::function<void()> sides[] = {
            [&] {
                withBook = applied(rows, kContacts, round, &live, &storedWith, &contentWith, &faultsWith, &bookEndWith);
            },
            [&] {
                withoutBook = applied(rows, 0, round, nullptr, &storedWithout, &contentWithout, &faultsWithout,
                                      &bookEndWithout);
            },
            [&] { bareRate = bare(rows, round, &storedBare); },
        };
        for (int k = 0; k < 3; ++k)
            sides[(k + round) % 3]();
        // every side stored the same rows, and some
        benchCheck(storedBare > 0 && storedWith == storedBare && storedWithout == storedBare,
                   "round " + std::to_string(round + 1) + ": history rows stored with the book " +
                       std::to_string(storedWith) + ", without " + std::to_string(storedWithout) + ", bare " +
                       std::to_string(storedBare));
        // the same rows with and without the book, but for their names; none named without it
        bool unnamed = true;
        for (const auto &row : qAsConst(contentWithout.names))
            unnamed = unnamed && row.second == QLatin1String("NULL");
        benchCheck(contentWith.rows == contentWithout.rows && unnamed,
                   "round " + std::to_string(round + 1) + ": the rows stored with and without the book differ");
        callMs.push_back(live.callMs);
        messageMs.push_back(live.messageMs);
        tableMs.push_back(live.tableMs);
        std::printf("  round %d: with the book %.0f rows/s, without %.0f rows/s, bare %.0f rows/s (by CPU time %.0f, "
                    "%.0f, %.0f); page faults while applying: with the book %ld, without %ld; before it the end of "
                    "the book (CPU, page faults): with the book %.1f ms, %ld, without %.1f ms, %ld; live call %.2f ms, "
                    "message %.2f ms; the table filled at once %.0f ms\n",
                    round + 1, withBook.wall, withoutBook.wall, bareRate.wall, withBook.cpu, withoutBook.cpu,
                    bareRate.cpu, faultsWith, faultsWithout, bookEndWith.cpuMs, bookEndWith.faults,
                    bookEndWithout.cpuMs, bookEndWithout.faults, live.callMs, live.messageMs, live.tableMs);
        bookEndMs[0].push_back(bookEndWith.cpuMs);
        bookEndMs[1].push_back(bookEndWithout.cpuMs);
        ratios.add(round, "with / without the book", withBook, withoutBook);
        ratios.add(round, "with the book / bare", withBook, bareRate);
    }
    ratios.printMedians("targets: with / without the book at least 0.90, with the book / bare at least 0.80");
    std::printf("the end of the book before the history (not in the rates): with the book %.1f ms, without %.1f ms "
                "of CPU (median)\n",
                median(bookEndMs[0]), median(bookEndMs[1]));
    std::printf("live from a number of the book: call row and notice %.2f ms, message %.2f ms (median; target within "
                "20 ms)\n",
                median(callMs), median(messageMs));
    std::printf("filling the table of the book's numbers at once, for a book made anew: %.0f ms (median)\n",
                median(tableMs));

    // the same live calls while the table fills in steps and once it is complete: the worst wait
    // of each side per round, and the worst of all rounds (the goal's figure)
    std::vector<double> worstDuring, worstAfter, rowWorstDuring, rowWorstAfter, cpuWorstDuring, cpuWorstAfter;
    const auto known = [](std::vector<double> v) {
        v.erase(std::remove(v.begin(), v.end(), -1.0), v.end());
        return v;
    };
    for (int round = 0; round < qMin(rounds, 3); ++round) {
        const FillFigures fill = liveCallsDuringTheFill(kContacts, round);
        worstDuring.push_back(worst(fill.during));
        worstAfter.push_back(worst(fill.after));
        rowWorstDuring.push_back(worst(fill.rowDuring));
        rowWorstAfter.push_back(worst(fill.rowAfter));
        cpuWorstDuring.push_back(worst(known(fill.cpuDuring)));
        cpuWorstAfter.push_back(worst(known(fill.cpuAfter)));
        std::printf("  round %d: the table filled in steps in %.0f ms; %zu live calls meanwhile: notice median %.2f "
                    "ms, worst %.2f ms (row: median %.2f, worst %.2f ms); %zu after it: notice median %.2f ms, worst "
                    "%.2f ms (row: median %.2f, worst %.2f ms); the fill adds %.2f ms to the worst notice\n",
                    round + 1, fill.fillMs, fill.during.size(), median(fill.during), worstDuring.back(),
                    median(fill.rowDuring), rowWorstDuring.back(), fill.after.size(), median(fill.after),
                    worstAfter.back(), median(fill.rowAfter), rowWorstAfter.back(),
                    worstDuring.back() - worstAfter.back());
        std::printf("    the notices' thread's CPU time to the notice: during median %.2f ms, worst %.2f ms; after "
                    "median %.2f ms, worst %.2f ms; the fill adds %.2f ms to the worst\n"
                    "    the worst notice during the fill: %s; after it: %s\n",
                    median(known(fill.cpuDuring)), cpuWorstDuring.back(), median(known(fill.cpuAfter)),
                    cpuWorstAfter.back(), cpuWorstDuring.back() - cpuWorstAfter.back(),
                    FillFigures::worstNotice(fill.during, fill.cpuDuring, fill.queueDuring).c_str(),
                    FillFigures::worstNotice(fill.after, fill.cpuAfter, fill.queueAfter).c_str());
        std::fflush(stdout);
    }
    std::printf("live calls while the table fills: notice within %.2f ms at worst in all rounds (rounds' worst: "
                "median %.2f ms), %.2f ms at worst when it is complete (median %.2f ms); the fill adds %.2f ms to the "
                "worst notice (target: at most 5 ms); rows %.2f ms at worst during, %.2f ms after\n",
                worst(worstDuring), median(worstDuring), worst(worstAfter), median(worstAfter),
                worst(worstDuring) - worst(worstAfter), worst(rowWorstDuring), worst(rowWorstAfter));
    std::printf("the notices' thread's CPU time to the notice, worst of all rounds: %.2f ms during the fill, %.2f ms "
                "after it; the fill adds %.2f ms (target: at most 5 ms)\n",
                worst(cpuWorstDuring), worst(cpuWorstAfter), worst(cpuWorstDuring) - worst(cpuWorstAfter));
    return benchExitCode();
}
