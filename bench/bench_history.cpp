// Applies 100,000 history rows (calls and messages in turn, in the PBX's batches of 30) through
// the database object to a real file, and inserts the same rows with bare prepared statements,
// one transaction per batch, into another file, with the same housekeeping (the table trimmed to
// its limit after every 100 stored batches), so that both sides keep the same rows. Each round
// runs the sides in turn and prints its own ratios; the figures at the end are the medians of the
// rounds' ratios. Then the housekeeping pass is timed on a full table of 10,000 rows and on one
// 100 rows over.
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

// rows [first, first + n) of kind calls or messages
QSharedPointer<HistoryPackage> batch(bool calls, int first, int n)
{
    return BookGenerator::historyBatch(calls, first, n, makeCall, makeMsg);
}

int rowCount(QSqlDatabase &db)
{
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM history"));
    count.next();
    return count.value(0).toInt();
}

double applied(int rows, int round)
{
    UserInfo::setCatalogNumber(QString::number(100 + round)); // a fresh file each round
    ChatterlySql sql;
    sql.connectToDatabase(QStringLiteral("bench"));
    QSqlDatabase db;
    DBConnection::openDBConnection(db);
    prepare(db);
    fillPhoneBook(db);

    QVector<QSharedPointer<HistoryPackage>> packages;
    for (int first = 0; first < rows; first += kRowsPerBatch)
        packages << batch((first / kRowsPerBatch) % 2 == 0, first, qMin(kRowsPerBatch, rows - first));
    QElapsedTimer timer;
    timer.start();
    for (const auto &p : qAsConst(packages))
        sql.receiveHistoryPackageForParsing(p);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("    applied: %d rows in %.2f s = %.0f rows/s (the table holds %d rows after housekeeping)\n", rows,
                seconds, rows / seconds, rowCount(db));
    db = QSqlDatabase();
    return rows / seconds;
}

double bare(const QString &path, int rows, bool housekeeping, bool indexed)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    db.setDatabaseName(path);
    db.open();
    exec(db, QStringLiteral("PRAGMA journal_mode=WAL;"));
    prepare(db);
    if (indexed)
        HistoryHousekeeping::ensureLookupIndexes(db);
    QSqlQuery call(db);
    call.prepare(QStringLiteral(
        "INSERT INTO history (source, HId, StartTime, HType, CNumber, CName, DurationTime, Unread) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery msg(db);
    msg.prepare(QStringLiteral("INSERT INTO history (source, MId, StartTime, HType, CNumber, text, Unread, Status, "
                               "Report, attachmentID) VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
    // the same records, made outside the clock as for the applied run
    QVector<HistoryItemCall *> calls;
    QVector<HistoryItemMsg *> msgs;
    for (int first = 0; first < rows; first += kRowsPerBatch) {
        for (int i = first; i < qMin(first + kRowsPerBatch, rows); ++i) {
            if ((first / kRowsPerBatch) % 2 == 0)
                calls << makeCall(i);
            else
                msgs << makeMsg(i);
        }
    }
    QElapsedTimer timer;
    timer.start();
    int c = 0, m = 0;
    int batches = 0;
    for (int first = 0; first < rows; first += kRowsPerBatch) {
        db.transaction();
        const int n = qMin(kRowsPerBatch, rows - first);
        for (int k = 0; k < n; ++k) {
            if ((first / kRowsPerBatch) % 2 == 0) {
                const HistoryItemCall *r = calls.at(c++);
                for (const QVariant &v : {QVariant(r->HId), QVariant(r->StartTime), QVariant(r->HType), QVariant(r->CNumber),
                                          QVariant(r->CName), QVariant(r->DurationTime), QVariant(r->Unread)})
                    call.addBindValue(v);
                call.exec();
            } else {
                const HistoryItemMsg *r = msgs.at(m++);
                for (const QVariant &v : {QVariant(r->MId), QVariant(r->Date), QVariant(r->HType), QVariant(r->number),
                                          QVariant(r->Text), QVariant(r->unread ? 1 : 0), QVariant(r->Status),
                                          QVariant(r->Report)})
                    msg.addBindValue(v);
                msg.exec();
            }
        }
        // the marker goes with every batch, the housekeeping with every 100th, as the database
        // object does them
        exec(db, QStringLiteral("UPDATE user_data SET LastHistoryMarker = 'x' WHERE id = 1;"));
        if (++batches == HistoryHousekeeping::sizeCheckEvery) {
            batches = 0;
            HistoryHousekeeping::trimHistory(db);
        }
        db.commit();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    qDeleteAll(calls);
    qDeleteAll(msgs);
    std::printf("    bare%s: %d rows in %.2f s = %.0f rows/s (the table holds %d rows after housekeeping)\n",
                indexed ? " with the look-up indexes" : "", rows, seconds, rows / seconds, rowCount(db));
    if (!housekeeping) {
        db.close();
        return rows / seconds;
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
    QSqlQuery count(db);
    count.exec(QStringLiteral("SELECT COUNT(*) FROM history"));
    count.next();
    std::printf("housekeeping pass: full 10,000-row table %.2f ms; 10,100 rows trimmed in %.2f ms; 13,000 rows "
                "trimmed to %d in %.2f ms; the pass runs once per %d stored batches\n",
                fullMs, overMs, count.value(0).toInt(), batchesMs, HistoryHousekeeping::sizeCheckEvery);
    db.close();
    return rows / seconds;
}

} // namespace

int main(int argc, char **argv)
{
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
    std::printf("%s, %d rows, %d contacts in the phone book\n", live ? "live changes" : "initial synchronisation",
                rows, kContacts);

    // The machine may be busy with other work: the sides run in turn in each round, so that a
    // round's ratios compare work done under the same load.
    std::vector<double> toBare, toIndexed;
    for (int round = 0; round < rounds; ++round) {
        std::printf("  round %d\n", round + 1);
        const double appliedRate = applied(rows, round);
        const double bareRate = bare(dir.path() + QStringLiteral("/bare%1.db").arg(round), rows, round == rounds - 1, false);
        const double indexedRate = bare(dir.path() + QStringLiteral("/indexed%1.db").arg(round), rows, false, true);
        toBare.push_back(appliedRate / bareRate);
        toIndexed.push_back(appliedRate / indexedRate);
        std::printf("    applied / bare = %.2f, applied / bare with the look-up indexes = %.2f\n", toBare.back(),
                    toIndexed.back());
        std::fflush(stdout);
    }
    std::printf("median of %d rounds: applied / bare = %.2f (target at least 0.50); applied / bare with the look-up "
                "indexes = %.2f\n",
                rounds, median(toBare), median(toIndexed));
    return 0;
}
