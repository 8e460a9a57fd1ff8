/*
 * Checks the application's shared services without a window: dial-string cleaning, pending
 * updates, temporary files, the network manager, random numbers, call records and translations.
 * The set-up slot runs first and points the configuration and runtime folders into one temporary
 * home, so what the tests write there stays apart from the user's own files. The tests share
 * process-wide state, namely the environment, the application's names, QSettings and the
 * AppGlobals switches, so a test that turns such a switch sets it back or sets it anew before use.
 * A slot ending in _data fills the rows that Qt Test feeds, one at a time, to the slot of the same
 * name.
 */
#include "tiedprocess.h"
#include "buildpaths.h"
#include "appglobals.h"
#include "dialstring.h"
#include "languagesetter.h"
#include "myrandomgenerator.h"
#include "parkcallevitem.h"
#include "qcccallevitem.h"
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QTemporaryDir>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/stat.h>

// The temporary home is a member, so it outlasts all the tests and is removed with its content
// when the object is destroyed.
class TestAppServices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    // Qt Test calls this once before the first test and runs none of them if a check in here
    // fails.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // On Unix, QSettings takes its folder from XDG_CONFIG_HOME and works it out once, so the
        // variable has to be in place before the first QSettings is made.
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", (m_home.path() + QStringLiteral("/run")).toUtf8());
        QDir().mkpath(m_home.path() + QStringLiteral("/run"));
        // A runtime folder must be open to its owner alone; QStandardPaths checks that when it
        // looks the folder up.
        QFile::setPermissions(m_home.path() + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A QSettings made without arguments builds its file name from these two names.
        QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_appservices"));
        // Points the setter at the build folder, so that language() tests the translations of this
        // build.
        LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
    }

    // The one dial-string cleaner: what may enter a dial request or a SIP URI, and a refusal with
    // a message for everything else (never a silently shortened number).
    void dialString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number"); // empty: refused
        // A piece the error text has to contain. Empty means accepted, so the column also gives
        // the expected ok().
        QTest::addColumn<QString>("message");
        // Blanks, brackets, hyphen and dot go; the leading plus and the eleven digits stay.
        QTest::newRow("written with separators") << "+48 (12) 345-67.89" << "+48123456789" << "";
        QTest::newRow("service code") << "*21#" << "*21#" << "";
        QTest::newRow("blanks around, plus first") << " \t+201 " << "+201" << "";
        // The en dash U+2013 and the minus sign U+2212 count as separators, just as the plain
        // hyphen does.
        QTest::newRow("typographic dashes") << QString::fromUtf8("0048\u2013 600\u2212123") << "0048600123" << "";
        // A plus is good only in front of the number. Dropping it here would dial 1234, a number
        // nobody wrote.
        QTest::newRow("plus inside") << "12+34" << "" << "cannot be dialled";
        QTest::newRow("second plus") << "++48" << "" << "cannot be dialled";
        QTest::newRow("letter") << "20a1" << "" << "cannot be dialled";
        QTest::newRow("a name") << "Anna Nowak" << "" << "cannot be dialled";
        QTest::newRow("URI parts") << "200@evil;transport=tcp" << "" << "cannot be dialled";
        // Arabic-Indic digits: QChar::isDigit() says yes to them, so the cleaner has to compare
        // with 0 to 9 itself.
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0661\u0662") << "" << "cannot be dialled";
        // From here on nothing is left to dial once the separators are gone, which calls for a
        // different message than a wrong character does.
        QTest::newRow("blanks only") << "  - ( ) " << "" << "No number given";
        QTest::newRow("plus alone") << "+" << "" << "No number given";
        QTest::newRow("nothing") << "" << "" << "No number given";
    }
    void dialString()
    {
        QFETCH(QString, text);
        QFETCH(QString, number);
        QFETCH(QString, message);
        const DialString::Result result = DialString::clean(text);
        QCOMPARE(result.number, number);
        QCOMPARE(result.ok(), message.isEmpty());
        // contains() is true for an empty string, so accepted rows pass here whatever the error
        // says; the ok() check above is the one that covers them.
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
        // the user sees what was refused
        if (message == QLatin1String("cannot be dialled"))
            QVERIFY2(result.error.contains(text.trimmed()), qPrintable(result.error));
    }

    // an installer is never run; what an earlier version recorded is cleared in every case
    void pendingUpdate_data()
    {
        QTest::addColumn<bool>("updateOnStart");
        QTest::newRow("update on start") << true;
        QTest::newRow("-noUpdate") << false;
    }
    void pendingUpdate()
    {
        QFETCH(bool, updateOnStart);
        {
            // The block destroys this object before the start-up code runs, and its destructor
            // writes the two keys out.
            QSettings settings;
            settings.setValue(QStringLiteral("User/UpdateApplication"), true);
            settings.setValue(QStringLiteral("User/UpdateApplicationPath"), QStringLiteral("/tmp/setup.run"));
        }
        AppGlobals::setUpdateOnStart(updateOnStart);
        QCOMPARE(StartUp::runPendingUpdate(), false);
        QSettings settings;
        // A missing key reads as false and as an empty string, so these checks hold whether the
        // keys were removed or reset.
        QCOMPARE(settings.value(QStringLiteral("User/UpdateApplication")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("User/UpdateApplicationPath")).toString(), QString());
        // The switch belongs to the whole process; later tests get it back turned on.
        AppGlobals::setUpdateOnStart(true);
    }

    // The folder has to lie below the runtime folder made in initTestCase() and exist by the time
    // its path is returned, as stat() is called on it straight away.
    void privateTempFolderAndStaleClipboardFiles()
    {
        const QString folder = AppGlobals::privateTempFolder();
        QVERIFY(folder.startsWith(m_home.path() + QStringLiteral("/run/")));
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        // The mask drops the file type and leaves the permission bits: a folder's 040700 becomes
        // 0700.
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // Two names share the prefix, one with an extension and one without, so the clean-up has
        // to go by the start of the name and leave keep.txt alone.
        for (const char *name : {"Nimbletalker_clipboard_1.png", "Nimbletalker_clipboard_x", "keep.txt"}) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        StartUp::removeStaleClipboardFiles();
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
    }

    // Calls before the release share one object. After it the getter has to give null instead of
    // building a new manager, so code running late in the shutdown must check the pointer.
    void networkAccessManagerEndsWithRelease()
    {
        QNetworkAccessManager *nam = AppGlobals::networkAccessManager();
        QVERIFY(nam);
        QCOMPARE(AppGlobals::networkAccessManager(), nam);
        AppGlobals::releaseNetworkAccessManager();
        QVERIFY(!AppGlobals::networkAccessManager());
    }

    void randomRange()
    {
        MyRandomGenerator gen;
        QSet<int> seen;
        // Both bounds belong to the range. With an even spread, 20000 draws from 2001 values miss
        // a given one with a chance of about e^-10, or 1 in 22000; far fewer draws would make the
        // checks for 0 and 2000 fail at random.
        for (int i = 0; i < 20000; ++i) {
            const int v = gen.getRandomNumber(0, 2000);
            QVERIFY2(v >= 0 && v <= 2000, qPrintable(QString::number(v)));
            seen.insert(v);
        }
        QVERIFY(seen.contains(0));
        QVERIFY(seen.contains(2000));
        QCOMPARE(gen.getRandomNumber(7, 7), 7);
        QCOMPARE(gen.getRandomNumber(-3, -3), -3);
        // the whole range, whose width does not fit an int: both halves and the far ends come up
        bool negative = false;
        bool positive = false;
        bool large = false;
        // With an even spread, 64 draws all fall on one side of zero with a chance of about 1 in
        // 2^63.
        for (int i = 0; i < 64; ++i) {
            const int v = gen.getRandomNumber(INT_MIN, INT_MAX);
            negative = negative || v < 0;
            positive = positive || v > 0;
            // Widened before qAbs(), because the absolute value of INT_MIN does not fit an int.
            // 2^30 is half way to the ends, so about every second draw counts as large.
            large = large || qAbs(qint64(v)) > (qint64(1) << 30);
        }
        QVERIFY(negative);
        QVERIFY(positive);
        QVERIFY(large);
    }

    // Both generators are asked for the same range in step, so only their seeds can tell them
    // apart. A seed from a clock in whole seconds would give equal lists, while eight equal pairs
    // by chance are about 1 in 10^48.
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

    // The records are const and have no initialiser, which compiles only when the types set up
    // their own members. Note that an unset waitTime is 0 in one record and -1 in the other, so
    // one check for both would be wrong.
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
        // Sets fields to values other than their defaults and leaves position alone: value()
        // returns a default-made record when the types do not match, and that must not pass for a
        // copy.
        QccCallEvItem qcc;
        qcc.queue = QStringLiteral("500");
        qcc.cwId = 12;
        qcc.exit = true;
        // A queued connection copies its arguments through Qt's meta-type system too, so this
        // round trip relies on the same type declaration.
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
        // A row lists what one code has to switch together: the default locale, the program's
        // texts, the Polish flag and Qt's own texts.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<bool>("polish");
        // Qt's own texts (a text field's menu) in the same language, from the system's Qt translations
        QTest::addColumn<QString>("undo");
        QTest::newRow("pl") << "pl" << "pl_PL" << QString::fromUtf8("Anuluj") << true << "&Cofnij";
        QTest::newRow("hr") << "hr" << "hr_HR" << "Odustani" << false << QString::fromUtf8("&Poništi");
        QTest::newRow("PL: the same as pl") << "PL" << "pl_PL" << "Anuluj" << true << "&Cofnij";
        QTest::newRow("sl") << "sl" << "sl_SI" << QString::fromUtf8("Prekliči") << false << "&Razveljavi";
        QTest::newRow("sk") << "sk" << "sk_SK" << QString::fromUtf8("Zrušiť") << false << QString::fromUtf8("&Späť");
        // A language without a translation file falls back to English as a whole, locale included.
        QTest::newRow("de: no file") << "de" << "en_US" << "Cancel" << false << "&Undo";
    }
    void language()
    {
        QFETCH(QString, code);
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(bool, polish);
        QFETCH(QString, undo);
        // The flag outlives a row, so each row starts from false and a true can come only from
        // setLanguage().
        AppGlobals::setPolishLanguage(false);
        LanguageSetter setter;
        setter.setLanguage(code);
        QCOMPARE(QLocale().name(), locale);
        // translate() returns the source text when no installed translator knows it, which is what
        // the de row expects.
        QCOMPARE(QCoreApplication::translate("QMessageBoxMultiLang", "Cancel"), cancel);
        QCOMPARE(AppGlobals::isPolishLanguage(), polish);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
    }

    // The shipped translations list every text of the program: extracted from the sources now,
    // none is missing from any of them.
    void translationsListEveryText()
    {
        const QString sources = BuildPaths::sourceDir() + QStringLiteral("/src");
        const QString translations = BuildPaths::sourceDir() + QStringLiteral("/translations");
        QTemporaryDir dir;
        const QString extracted = dir.filePath(QStringLiteral("all.ts"));
        TiedProcess lupdate;
        // Taken from Qt's own folder, so the tool fits the Qt in use whatever PATH says. It writes
        // to a new file, which therefore holds no entries left over from earlier runs.
        lupdate.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate"),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-extensions"), QStringLiteral("cpp,h,ui"), sources, QStringLiteral("-ts"),
                       extracted});
        QVERIFY2(lupdate.waitForEnd(), lupdate.whyNotEnded());
        QCOMPARE(lupdate.exitCode(), 0);
        const QSet<QString> texts = textsOf(extracted);
        // the windows' and the boxes' texts among them
        for (const char *text : {"main|Another instance of Nimbletalker is already opened.",
                                 "PreferencesWidget|Change configuration",
                                 "PreferencesWidget_conncetionInfo|Connection successful",
                                 "QMessageBoxMultiLang|Cancel"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        const QStringList shipped = QDir(translations)
                                        .entryList({QStringLiteral("nimbletalker_*.ts")}, QDir::Files);
        // Adding a language means raising this number. Without the check, a pattern that matches
        // no file would let the loop below pass without comparing anything.
        QCOMPARE(shipped.size(), 5);
        for (const QString &file : shipped) {
            // What is left after taking away the file's own texts is what it lacks. Texts it has
            // beyond the sources do not count against it.
            QSet<QString> missing = texts;
            missing.subtract(textsOf(translations + QLatin1Char('/') + file));
            QVERIFY2(missing.isEmpty(), qPrintable(file + QStringLiteral(": ") + missing.values().join(QStringLiteral(" | "))));
        }
    }

private:
    // context and source of every current message of a translation file
    static QSet<QString> textsOf(const QString &path)
    {
        QSet<QString> texts;
        QFile file(path);
        // An unreadable file gives an empty set. For a shipped file every text then shows up as
        // missing; for the extracted one the sample texts in the caller are not found.
        if (!file.open(QIODevice::ReadOnly))
            return texts;
        QXmlStreamReader xml(&file);
        QString context;
        // readNextStartElement() also returns false at a closing tag, so alone it would end the
        // loop at the first closed context. atEnd() carries it on to the end of the document or an
        // XML error, and the check below skips the closing tags.
        while (xml.readNextStartElement() || !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            // The name comes before the messages of its context, so it holds for those that follow
            // until the next name.
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                QString source;
                bool current = true;
                // Each branch has to read its element to the end; otherwise the next call would
                // meet that element's closing tag, return false and leave the message early.
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("source")) {
                        source = xml.readElementText();
                    } else if (xml.name() == QLatin1String("translation")) {
                        // Holds no copy of the text, so it is compared before the reader moves on.
                        // An unfinished translation, or one without a type, counts as current.
                        const QStringRef type = xml.attributes().value(QLatin1String("type"));
                        current = type != QLatin1String("obsolete") && type != QLatin1String("vanished");
                        xml.skipCurrentElement();
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                // Messages with equal context and source fall together in the set, for instance
                // "QMessageBoxMultiLang|Cancel".
                if (current)
                    texts.insert(context + QLatin1Char('|') + source);
            }
        }
        return texts;
    }
};

// Makes a QCoreApplication only, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestAppServices)
#include "tst_appservices.moc"
