// Applies 100,000 history rows (calls and messages in turn, in the PBX's batches of 30) through
// the database object to a real file, and inserts the same rows with bare prepared statements,
// one transaction per batch with its marker, into another file, with the same housekeeping (the
// table trimmed to its limit after every 100 stored batches), so that both sides keep the same
// rows. The bare file has the table with the same indexes (and, beside it, without the look-up
// indexes) and the durability the database object asks for its connection, so that only the work
// per row differs. Each round runs the sides in turn and prints its own ratios, by the wall clock
// and by the applying thread's CPU time (the second is steadier on a busy machine); the figures
// at the end are the medians of the rounds' ratios. Then the housekeeping pass is timed on a full
// table of 10,000 rows and on one 100 rows over.
//
// A load of that size is the initial synchronisation of a user, so the rows are applied with the
// initial-synchronisation flag set, as the link sets it; "live" as the third argument applies
// them as later changes (each own displayed message then also confirms the older ones).
//
// Usage: bench_history [rows] [contacts] [sync | live] [rounds]

#include "appglobals.h"
#include "benchsupport.h"
#include "bookgenerator.h"
#include "chatterlysql.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "historyhousekeeping.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "schemamigration.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int kRowsPerBatch = 30;
int kContacts = 500;

QString stamp(int i)
{
    return QDateTime(QDate(2023, 1, 1), QTime(0, 0)).addSecs(i * 30).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString numberOf(int i)
{
    return QString::number(1000 + i % (2 * kContacts)); // half of them in the phone book
}

HistoryItemCall *makeCall(int i)
{
    auto *c = new HistoryItemCall;
    c->HId = i + 1;
    c->StartTime = stamp(i);
    c->HType = i % 5 == 0 ? HistoryItemCall::Missed : HistoryItemCall::InCall;
    c->CNumber = numberOf(i);
    c->CName = i % 2 ? QStringLiteral("Caller %1").arg(i) : QString();
    c->DurationTime = i % 300;
    c->Unread = c->HType == HistoryItemCall::Missed ? 1 : 0;
    return c;
}

HistoryItemMsg *makeMsg(int i)
{
    auto *m = new HistoryItemMsg;
    m->MId = i + 1;
    m->Date = stamp(i);
    m->HType = i % 2 ? HistoryItemMsg::ChatIn : HistoryItemMsg::ChatOut;
    m->number = numberOf(i);
    m->rawNumber = m->number;
    m->Text = QStringLiteral("Message number %1 with some text in it").arg(i);
    m->unread = i % 3 == 0;
    m->displayed = i % 4 == 0;
    m->Status = 2;
    m->Report = 1;
    return m;
}

bool exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

void prepare(QSqlDatabase &db)
{
    DBSchema::initializeUserDataTable(db, "bench", true);
    DBSchema::initializeTables(db);
    DBSchema::initializeHistoryTable(db);
    SchemaMigration::verifyDBversion(db);
}

void fillPhoneBook(QSqlDatabase &db)
{
    db.transaction();
    QSqlQuery contact(db);
    contact.prepare(QStringLiteral("INSERT INTO contacts (contactid, name, extno, idextno) VALUES (?, ?, ?, ?)"));
    QSqlQuery phone(db);
    phone.prepare(QStringLiteral("INSERT INTO phones (phoneoid, contactid, phone_no) VALUES (?, ?, ?)"));
    for (int i = 0; i < kContacts; ++i) {
        contact.addBindValue(i + 1);
        contact.addBindValue(QStringLiteral("Contact %1").arg(i));
        contact.addBindValue(QString::number(1000 + i));
        contact.addBindValue(i + 1);
        contact.exec();
        phone.addBindValue(i + 1);
        phone.addBindValue(i + 1);
        phone.addBindValue(QString::number(600000 + i));
        phone.exec();
    }
    db.commit();
}

int rowCount(QSqlDatabase &db)
{
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM history"));
    count.next();
    return count.value(0).toInt();
}

// calls and messages in turn, batch by batch, made outside the clock
QVector<QSharedPointer<HistoryPackage>> history(int rows)
{
    return BookGenerator::historyBatches(rows, kRowsPerBatch, makeCall, makeMsg);
}

void printRates(const char *side, int rows, const Rates &rates, int kept)
{
    std::printf("    %s: %d rows, %.0f rows/s (by CPU time %.0f rows/s); the table holds %d rows after housekeeping\n",
                side, rows, rates.wall, rates.cpu, kept);
}

// The timed work of each side in a function of its own, so that an instruction count
// (bench/callgrind-ratio.sh) finds it by name.
Q_NEVER_INLINE void applyPackages(ChatterlySql &sql, const QVector<QSharedPointer<HistoryPackage>> &packages)
{
    for (const auto &p : packages) {
        sql.receiveHistoryPackageForParsing(p);
        // The packages reach the database thread through its event loop, which runs what the
        // database object queued for itself between them (the steps that fill the table of the
        // book's numbers, which the first package starts).
        QCoreApplication::sendPostedEvents();
    }
}

struct BareStatements
{
    QSqlQuery call, msg, callMarker, msgMarker;
};

// (one function for each table, so that an instruction count tells them apart); false when an
// insert failed
template <bool indexed>
Q_NEVER_INLINE bool insertBareRows(QSqlDatabase &db, BareStatements &s,
                                    const QVector<QSharedPointer<HistoryPackage>> &packages)
{
    const QVariant noText(QVariant::String);
    int batches = 0;
    bool ok = true;
    for (const auto &p : packages) {
        db.transaction();
        for (const HistoryItemCall *r : qAsConst(p->calls))
            ok = BookGenerator::run(s.call, {r->HId, r->StartTime, r->HType, r->CNumber, r->CName, r->CClir, r->CType,
                                        r->DialNumber, r->DialName, r->ColpNumber, r->ColpName, r->InfoType,
                                        r->InfoNumber, r->InfoName, r->InfoClir, r->DurationTime, r->Unread, r->Record,
                                        r->Attempts, noText, noText}) && ok;
        for (const HistoryItemMsg *r : qAsConst(p->messages))
            ok = BookGenerator::run(s.msg, {r->MId, r->Date, r->HType, noText, r->number, r->unread ? 1 : 0, r->ReadDate,
                                       r->smsId, r->Text, r->Status, r->StatusDate, r->Report, r->ReportDate,
                                       QVariant(QVariant::Int), r->DisplayedDate, 1, noText, noText, noText, noText,
                                       noText}) && ok;
        // the marker goes with every batch, the housekeeping with every 100th, as the database
        // object does them
        ok = BookGenerator::run(p->calls.isEmpty() ? s.msgMarker : s.callMarker, {p->getMarker()}) && ok;
        if (++batches == HistoryHousekeeping::sizeCheckEvery) {
            batches = 0;
            HistoryHousekeeping::trimHistory(db);
        }
        ok = db.commit() && ok;
    }
    return benchCheck(ok, indexed ? "an insert of the bare side with the indexes failed"
                                  : "an insert of the bare side without the look-up indexes failed");
}

Rates applied(int rows, int round, int *stored)
{
    UserInfo::setCatalogNumber(QString::number(100 + round)); // a fresh file each round
    ChatterlySql sql;
    sql.connectToDatabase(QStringLiteral("bench"));
    QSqlDatabase db;
    DBConnection::openDBConnection(db);
    prepare(db);
    fillPhoneBook(db);

    const QVector<QSharedPointer<HistoryPackage>> packages = history(rows);
    const RateClock timing;
    applyPackages(sql, packages);
    const Rates rates = timing.stop(rows);
    *stored = rowCount(db);
    printRates("applied", rows, rates, *stored);
    db = QSqlDatabase();
    return rates;
}

Rates bare(const QString &path, int rows, bool housekeeping, bool indexed, int *stored)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    db.setDatabaseName(path);
    if (!benchCheck(db.open(), "the bare side's database could not be opened"))
        return {};
    // the journal and the durability of the database object's connection
    exec(db, QStringLiteral("PRAGMA journal_mode=WAL;"));
    exec(db, QStringLiteral("PRAGMA synchronous=NORMAL;"));
    exec(db, QStringLiteral("PRAGMA mmap_size=268435456;"));
    prepare(db);
    if (indexed)
        HistoryHousekeeping::ensureLookupIndexes(db);
    // the columns the database object writes, with the values of the same records
    BareStatements statements{QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db)};
    statements.call.prepare(QStringLiteral(
        "INSERT INTO history (source, HId, StartTime, HType, CNumber, CName, CClir, CType, DialNumber, DialName, "
        "ColpNumber, ColpName, InfoType, InfoNumber, InfoName, InfoClir, DurationTime, Unread, Record, Attempts, "
        "conferenceID, conferenceMSGId) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    statements.msg.prepare(QStringLiteral(
        "INSERT INTO history (source, MId, StartTime, HType, CName, CNumber, Unread, ReadDate, smsId, text, Status, "
        "StatusDate, Report, ReportDate, TypeMsg, DisplayedDate, attachmentID, conferenceID, conferenceMSGId, "
        "conferenceParts, conferenceName, conferenceType) VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)"));
    statements.callMarker.prepare(QStringLiteral("UPDATE user_data SET LastHistoryMarker = ? WHERE id = 1"));
    statements.msgMarker.prepare(QStringLiteral("UPDATE user_data SET lastHistMsgMarker = ? WHERE id = 1"));
    const QVector<QSharedPointer<HistoryPackage>> packages = history(rows);
    const RateClock timing;
    if (indexed)
        insertBareRows<true>(db, statements, packages);
    else
        insertBareRows<false>(db, statements, packages);
    const Rates rates = timing.stop(rows);
    *stored = rowCount(db);
    printRates(indexed ? "bare, the same indexes" : "bare, without the look-up indexes", rows, rates, *stored);
    if (!housekeeping) {
        db.close();
        return rates;
    }

    // housekeeping on a full table, then on one 100 rows over the limit
    exec(db, QStringLiteral("DELETE FROM history WHERE idX NOT IN (SELECT idX FROM history ORDER BY idX LIMIT %1)")
                 .arg(HistoryHousekeeping::maxHistoryRows));
    QElapsedTimer pass;
    pass.start();
    HistoryHousekeeping::trimHistory(db);
    const double fullMs = pass.nsecsElapsed() / 1e6;
    db.transaction();
    for (int i = 0; i < 100; ++i)
        exec(db, QStringLiteral("INSERT INTO history (source, StartTime, CNumber) VALUES (1, '2024-01-01 00:00:00', '1')"));
    db.commit();
    pass.restart();
    HistoryHousekeeping::trimHistory(db);
    const double overMs = pass.nsecsElapsed() / 1e6;
    // what 100 batches of 30 rows leave over the limit between two passes
    db.transaction();
    for (int i = 0; i < HistoryHousekeeping::sizeCheckEvery * kRowsPerBatch; ++i)
        exec(db, QStringLiteral("INSERT INTO history (source, StartTime, CNumber) VALUES (1, '2024-01-02 00:00:00', '1')"));
    db.commit();
    pass.restart();
    db.transaction();
    HistoryHousekeeping::trimHistory(db);
    db.commit();
    const double batchesMs = pass.nsecsElapsed() / 1e6;
    std::printf("housekeeping pass: full 10,000-row table %.2f ms; 10,100 rows trimmed in %.2f ms; 13,000 rows "
                "trimmed to %d in %.2f ms; the pass runs once per %d stored batches\n",
                fullMs, overMs, rowCount(db), batchesMs, HistoryHousekeeping::sizeCheckEvery);
    db.close();
    return rates;
}

} // namespace

int main(int argc, char **argv)
{
    useTheProgramsHeap();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    UserInfo::setCatalogNumber(QStringLiteral("100"));
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (argc > 2)
        kContacts = qMax(1, QString::fromLocal8Bit(argv[2]).toInt());
    const bool live = argc > 3 && QByteArray(argv[3]) == "live";
    const int rounds = argc > 4 ? qMax(1, QString::fromLocal8Bit(argv[4]).toInt()) : 5;
    AppGlobals::setSyncInProgress(!live);
    // as the program opens them at its start: a synchronised message clears its sender's alert
    AppGlobals::initAlertSettings();
    std::printf("%s, %d rows, %d contacts in the phone book\n", live ? "live changes" : "initial synchronisation",
                rows, kContacts);

    // The machine may be busy with other work: the sides run in turn in each round, so that a
    // round's ratios compare work done under the same load.
    RoundRatios ratios;
    for (int round = 0; round < rounds; ++round) {
        std::printf("  round %d\n", round + 1);
        Rates appliedRate, indexedRate, bareRate;
        int storedApplied = -1, storedIndexed = -1, storedBare = -1;
        const auto indexed = [&] {
            indexedRate = bare(dir.path() + QStringLiteral("/indexed%1.db").arg(round), rows, round == rounds - 1, true,
                               &storedIndexed);
        };
        // the sides take turns at going first
        if (round % 2 == 0) {
            appliedRate = applied(rows, round, &storedApplied);
            indexed();
        } else {
            indexed();
            appliedRate = applied(rows, round, &storedApplied);
        }
        bareRate = bare(dir.path() + QStringLiteral("/bare%1.db").arg(round), rows, false, false, &storedBare);
        // every side stored the same rows, and some
        benchCheck(storedBare > 0 && storedApplied == storedBare && storedIndexed == storedBare,
                   "round " + std::to_string(round + 1) + ": history rows stored applied " +
                       std::to_string(storedApplied) + ", bare with the indexes " + std::to_string(storedIndexed) +
                       ", bare " + std::to_string(storedBare));
        ratios.add(round, "applied / bare with the same indexes", appliedRate, indexedRate);
        ratios.add(round, "applied / bare without the look-up indexes", appliedRate, bareRate);
    }
    ratios.printMedians("target applied / bare with the same indexes at least 0.80");
    return benchExitCode();
}
