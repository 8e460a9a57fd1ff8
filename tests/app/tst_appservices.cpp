#include "appglobals.h"
#include "languagesetter.h"
#include "myrandomgenerator.h"
#include "parkcallevitem.h"
#include "qcccallevitem.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QTest>

class TestAppServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LanguageSetter::setTranslationsFolder(QStringLiteral(NT_BINARY_DIR)); }

    void randomRange()
    {
        MyRandomGenerator gen;
        QSet<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = gen.getRandomNumber(0, 2000);
            QVERIFY2(v >= 0 && v <= 2000, qPrintable(QString::number(v)));
            seen.insert(v);
        }
        QVERIFY(seen.contains(0));
        QVERIFY(seen.contains(2000));
        QCOMPARE(gen.getRandomNumber(7, 7), 7);
        QCOMPARE(gen.getRandomNumber(-3, -3), -3);
        const int full = gen.getRandomNumber(INT_MIN, INT_MAX);
        Q_UNUSED(full)
    }

    void randomSeedDiffersPerInstance()
    {
        MyRandomGenerator a, b;
        QList<int> sa, sb;
        for (int i = 0; i < 8; ++i) {
            sa << a.getRandomNumber(0, 1000000);
            sb << b.getRandomNumber(0, 1000000);
        }
        QVERIFY(sa != sb);
    }

    void recordDefaults()
    {
        const ParkCallEvItem park;
        QCOMPARE(park.initial, false);
        QCOMPARE(park.remove, false);
        QCOMPARE(park.waitTime, 0);
        QVERIFY(park.space.isEmpty() && park.parkerName.isEmpty());
        const QccCallEvItem qcc;
        QCOMPARE(qcc.cwId, -1);
        QCOMPARE(qcc.position, -1);
        QCOMPARE(qcc.priority, 0);
        QCOMPARE(qcc.waitTime, -1);
        QCOMPARE(qcc.extraNumber, -1);
        QCOMPARE(qcc.stateFlag || qcc.initial || qcc.exit || qcc.pageFlag, false);
    }

    // the records travel between threads inside queued signals
    void recordsTravelAsVariants()
    {
        QccCallEvItem qcc;
        qcc.queue = QStringLiteral("500");
        qcc.cwId = 12;
        qcc.exit = true;
        const QVariant v = QVariant::fromValue(qcc);
        const QccCallEvItem back = v.value<QccCallEvItem>();
        QCOMPARE(back.queue, QStringLiteral("500"));
        QCOMPARE(back.cwId, 12);
        QCOMPARE(back.exit, true);
        QCOMPARE(back.position, -1);
        ParkCallEvItem park;
        park.space = QStringLiteral("3");
        park.remove = true;
        QCOMPARE(QVariant::fromValue(park).value<ParkCallEvItem>().space, QStringLiteral("3"));
    }

    void language_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<bool>("polish");
        QTest::newRow("pl") << "pl" << "pl_PL" << QString::fromUtf8("Anuluj") << true;
        QTest::newRow("hr") << "hr" << "hr_HR" << "Odustani" << false;
        QTest::newRow("PL: file yes, locale no") << "PL" << "en_US" << "Anuluj" << false;
        QTest::newRow("sl: file, locale en_US") << "sl" << "en_US" << "Cancel" << false;
        QTest::newRow("de: no file") << "de" << "en_US" << "Cancel" << false;
    }
    void language()
    {
        QFETCH(QString, code);
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(bool, polish);
        AppGlobals::setPolishLanguage(false);
        LanguageSetter setter;
        setter.setLanguage(code);
        QCOMPARE(QLocale().name(), locale);
        QCOMPARE(QCoreApplication::translate("QMessageBoxMultiLang", "Cancel"), cancel);
        QCOMPARE(AppGlobals::isPolishLanguage(), polish);
    }
};

QTEST_GUILESS_MAIN(TestAppServices)
#include "tst_appservices.moc"
