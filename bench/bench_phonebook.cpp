// Applies a phone book of 50,000 contacts with 3 numbers each, in the packages of 30 rows that
// the PBX sends, to a real database file, and inserts the same rows with bare prepared
// statements in one transaction into another file. Prints both rates, their ratio and memory.
//
// Usage: bench_phonebook [contacts]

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
#include <QElapsedTimer>
#include <QFile>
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

double viaPackages(int contacts, long *rssAfterTenth, long *rssAtEnd)
{
    UserInfo::setCatalogNumber(QStringLiteral("1001"));
    ChatterlySql sql;
    sql.connectToDatabase(QString());
    int failed = 0;
    QObject::connect(&sql, &ChatterlySql::packageNotApplied, [&failed] { ++failed; });

    qint64 applying = 0;
    QElapsedTimer timer;
    const int packages = (contacts + kRowsPerPackage - 1) / kRowsPerPackage;
    for (int p = 0; p < packages; ++p) {
        QSharedPointer<Package> package(new Package);
        for (int i = p * kRowsPerPackage; i < qMin(contacts, (p + 1) * kRowsPerPackage); ++i)
            package->contacts << makeContact(i + 1);
        QString kind = QStringLiteral("AddRow");
        QString marker = QStringLiteral("marker-%1").arg(p);
        package->setRowTypeFromString(kind);
        package->setMarker(marker);
        timer.start();
        sql.receivePackageForParsing(package);
        applying += timer.nsecsElapsed();
        if (p == packages / 10)
            *rssAfterTenth = statusKb("VmRSS");
    }
    *rssAtEnd = statusKb("VmRSS");
    if (failed)
        std::printf("WARNING: %d packages not applied\n", failed);
    return applying / 1e9;
}

double bareInserts(int contacts)
{
    UserInfo::setCatalogNumber(QStringLiteral("1002"));
    QSqlDatabase db;
    if (!DBConnection::openDBConnection(db))
        return -1;
    DBSchema::initializeTables(db);
    QElapsedTimer timer;
    timer.start();
    if (!BookGenerator::fillPhoneBook(db, contacts, kNumbersPerContact))
        std::printf("bare inserts failed\n");
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int contacts = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);

    long rssTenth = 0;
    long rssEnd = 0;
    const double packagesSeconds = viaPackages(contacts, &rssTenth, &rssEnd);
    const double bareSeconds = bareInserts(contacts);
    const double packageRate = contacts / packagesSeconds;
    const double bareRate = contacts / bareSeconds;
    std::printf("contacts: %d with %d numbers each, %d per package\n", contacts, kNumbersPerContact,
                kRowsPerPackage);
    std::printf("packages (one transaction each): %.2f s, %.0f contacts/s\n", packagesSeconds, packageRate);
    std::printf("bare prepared inserts (one transaction): %.2f s, %.0f contacts/s\n", bareSeconds, bareRate);
    std::printf("ratio packages/bare: %.2f (target >= 0.5)\n", packageRate / bareRate);
    std::printf("RSS after 10%% of the packages: %ld kB, after all: %ld kB, peak: %ld kB\n", rssTenth, rssEnd,
                statusKb("VmHWM"));
    return 0;
}
