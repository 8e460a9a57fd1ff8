// Applies a phone book of 50,000 contacts with 3 numbers each, in the packages of 30 rows that
// the PBX sends, to a real database file, beside the same rows as bare prepared inserts into
// another file: the same columns, a transaction per package with its marker, and the settings
// the database object's connection asks for (write-ahead log, synchronous=NORMAL, the file read
// through a mapping). The sides run in turn in
// every round (5); each round prints its ratios by the wall clock and by the CPU time of the
// thread doing the work, the summary their medians, then the memory of the first round.
//
// Usage: bench_phonebook [contacts [rounds]]

#include "chatterlysql.h"
#include "contacts.h"
#include "dbconnection.h"
#include "dbschema.h"
#include "package.h"
#include "phones.h"
#include "userinfo.h"

#include "benchsupport.h"
#include "bookgenerator.h"
#include "procstatus.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int kRowsPerPackage = 30;
const int kNumbersPerContact = 3;

using BookGenerator::numberOf;

Contacts *makeContact(int id)
{
    auto *c = new Contacts;
    c->setCont_id(id);
    QString name = QStringLiteral("Contact %1").arg(id);
    c->setCont_name(name);
    QString extno = QString::number(10000 + id);
    c->setCont_extno(extno);
    c->setCont_idExtno(id);
    c->setCont_private(0);
    c->setCont_favorite(id % 7 == 0 ? 1 : 0);
    c->setCont_type(QStringLiteral("Subscriber"));
    c->setCont_defaultPhoneId(id * 10);
    for (int n = 0; n < kNumbersPerContact; ++n) {
        auto *p = new Phones;
        p->setPh_id(id * 10 + n);
        p->setPh_contactId(id);
        p->setPh_number(numberOf(id, n));
        p->setPh_cmtType(QStringLiteral("Work"));
        c->getCont_phones() << p;
    }
    return c;
}

QSharedPointer<Package> package(int contacts, int p)
{
    QSharedPointer<Package> package(new Package);
    for (int i = p * kRowsPerPackage; i < qMin(contacts, (p + 1) * kRowsPerPackage); ++i)
        package->contacts << makeContact(i + 1);
    QString kind = QStringLiteral("AddRow");
    QString marker = QStringLiteral("marker-%1").arg(p);
    package->setRowTypeFromString(kind);
    package->setMarker(marker);
    return package;
}

int packagesOf(int contacts)
{
    return (contacts + kRowsPerPackage - 1) / kRowsPerPackage;
}

Rates viaPackages(int contacts, int round, long *rssAfterTenth, long *rssAtEnd)
{
    UserInfo::setCatalogNumber(QStringLiteral("%1").arg(1000 + round * 2));
    ChatterlySql sql;
    sql.connectToDatabase(QString());
    int failed = 0;
    QObject::connect(&sql, &ChatterlySql::packageNotApplied, [&failed] { ++failed; });

    // the packages are made before the clock starts, as the reader hands them over made
    QVector<QSharedPointer<Package>> packages;
    for (int p = 0; p < packagesOf(contacts); ++p)
        packages << package(contacts, p);
    const RateClock timing;
    for (int p = 0; p < packages.size(); ++p) {
        sql.receivePackageForParsing(packages.at(p));
        packages[p].reset();
        if (p == packages.size() / 10)
            *rssAfterTenth = statusKb("VmRSS");
    }
    const Rates rates = timing.stop(contacts);
    *rssAtEnd = statusKb("VmRSS");
    benchCheck(failed == 0, std::to_string(failed) + " packages not applied");
    QSqlDatabase db;
    if (DBConnection::openDBConnection(db))
        benchCheck(BookGenerator::rowsIn(db, QStringLiteral("contacts")) == contacts,
                   "the packages' side stored " + std::to_string(BookGenerator::rowsIn(db, QStringLiteral("contacts"))) +
                       " of " + std::to_string(contacts) + " contacts");
    db = QSqlDatabase();
    return rates;
}

// the same rows and markers, a transaction per package, under the same durability
Rates bareInserts(int contacts, int round)
{
    UserInfo::setCatalogNumber(QStringLiteral("%1").arg(1001 + round * 2));
    QSqlDatabase db;
    if (!benchCheck(DBConnection::openDBConnection(db), "the bare side's database could not be opened"))
        return {};
    BookGenerator::prepareSchema(db);
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // the database object reads its file through a mapping too (its connection's settings)
    QSqlQuery(db).exec(QStringLiteral("PRAGMA mmap_size=268435456"));
    QSqlQuery contact(db);
    contact.prepare(QStringLiteral("INSERT INTO contacts VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery phone(db);
    phone.prepare(QStringLiteral("INSERT INTO phones VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery marker(db);
    marker.prepare(QStringLiteral("UPDATE user_data SET lastBookMarker = ? WHERE id = 1"));
    QVector<QSharedPointer<Package>> packages;
    for (int p = 0; p < packagesOf(contacts); ++p)
        packages << package(contacts, p);
    bool ok = true;
    const RateClock timing;
    for (const QSharedPointer<Package> &p : qAsConst(packages)) {
        db.transaction();
        for (Contacts *c : qAsConst(p->contacts)) {
            ok = BookGenerator::run(contact, {c->getCont_id(), c->getCont_name(), c->getCont_extno(),
                                              c->getCont_idExtno(), c->getCont_private(), c->getCont_favorite(),
                                              c->getCont_owner(), c->getCont_type(), c->getCont_info(),
                                              c->getCont_im(), c->getCont_defaultPhoneId()})
                 && ok;
            for (Phones *n : qAsConst(c->getCont_phones()))
                ok = BookGenerator::run(phone, {n->getPh_id(), n->getPh_contactId(), n->getPh_number(),
                                                n->getPh_comment(), n->getPh_clir(), n->getPh_mobilephone(),
                                                n->getPh_serviceId(), n->getPh_cmtType(), n->getPh_vip(),
                                                n->getPh_defaultNo()})
                     && ok;
        }
        ok = BookGenerator::run(marker, {p->getMarker()}) && ok;
        ok = db.commit() && ok;
    }
    const Rates rates = timing.stop(contacts);
    benchCheck(ok, "an insert of the bare side failed");
    benchCheck(BookGenerator::rowsIn(db, QStringLiteral("contacts")) == contacts,
               "the bare side stored " + std::to_string(BookGenerator::rowsIn(db, QStringLiteral("contacts"))) + " of " +
                   std::to_string(contacts) + " contacts");
    db = QSqlDatabase();
    return rates;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int contacts = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 50000;
    const int rounds = argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 5;
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    std::printf("contacts: %d with %d numbers each, %d per package and transaction, %d rounds\n", contacts,
                kNumbersPerContact, kRowsPerPackage, rounds);

    long rssTenth = 0;
    long rssEnd = 0;
    RoundRatios ratios;
    for (int round = 0; round < rounds; ++round) {
        // the sides take turns at going first, so that neither always finds the cache warm
        Rates packages;
        Rates bare;
        long tenth = 0;
        long end = 0;
        if (round % 2 == 0) {
            packages = viaPackages(contacts, round, &tenth, &end);
            bare = bareInserts(contacts, round);
        } else {
            bare = bareInserts(contacts, round);
            packages = viaPackages(contacts, round, &tenth, &end);
        }
        if (round == 0) {
            rssTenth = tenth;
            rssEnd = end;
        }
        std::printf("  round %d: packages %.0f contacts/s, bare %.0f contacts/s (by CPU time %.0f, %.0f)\n", round + 1,
                    packages.wall, bare.wall, packages.cpu, bare.cpu);
        ratios.add(round, "packages / bare", packages, bare);
    }
    ratios.printMedians("target packages / bare at least 0.8");
    std::printf("RSS after 10%% of the packages: %ld kB, after all: %ld kB, peak: %ld kB\n", rssTenth, rssEnd,
                statusKb("VmHWM"));
    return benchExitCode();
}
