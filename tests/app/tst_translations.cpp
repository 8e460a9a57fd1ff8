/*
 * Holds the current texts of four Qt translation files against their source texts. readTs turns a
 * .ts file into messages, file() keeps them for the later cases, and failing() runs one check over
 * them and gathers a line for each text that fails, which shown() logs and sums up. The checks
 * look at one text at a time, except menuAccelerators, which compares the entries of a menu with
 * each other. pluralForms also runs lupdate, and lreleaseTakesAll hands the file itself to
 * lrelease, so both tools must be in Qt's binaries folder.
 */
#include "tiedprocess.h"
#include "buildpaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

// The shipped translations as their readers get them: every current text translated, with the
// pieces the program fills in or acts on (placeholders, mark-up, accelerators, line breaks, the
// product names) carried over, and a plural form for every form the language has.

namespace {

struct Message
{
    QString context;
    QString source;
    QString type; // the translation's type attribute: "unfinished", "vanished", ...
    bool numerus = false;
    QStringList translations; // one, or the numerus forms
};

struct TsFile
{
    QString language; // as the file states it
    QVector<Message> messages; // the current ones only
    QString error;
};

// A file that cannot be opened gives no messages; a parse failure keeps those read before it. Both
// set error, so a caller that needs the whole file has to look there.
TsFile readTs(const QString &path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = path + QStringLiteral(": ") + file.errorString();
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("TS")) {
            ts.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m;
            m.context = context;
            m.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // Ends at the message's own end tag. Each branch must consume its element whole, or
            // the next call would go down into it instead of on to its sibling.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    // readElementText takes plain text only: a child element raises a parse error,
                    // which ends the loops and lands in error.
                    m.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    m.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (m.numerus) {
                        while (xml.readNextStartElement()) {
                            if (xml.name() == QLatin1String("numerusform"))
                                m.translations << xml.readElementText();
                            else
                                xml.skipCurrentElement();
                        }
                    } else {
                        m.translations << xml.readElementText();
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            // Texts of these two types are no longer in the program. Unfinished ones stay in, for
            // everyTextTranslated to report and qtPluralForms to count.
            if (m.type != QLatin1String("vanished") && m.type != QLatin1String("obsolete"))
                ts.messages << m;
        }
    }
    if (xml.hasError())
        ts.error = path + QStringLiteral(": ") + xml.errorString();
    return ts;
}

QString where(const Message &m) { return m.context + QStringLiteral(" | ") + m.source; }

// Qt Test cuts a long failure message: every failing text goes to the log on its own line, the
// message says how many and which one came first
QString shown(const QStringList &failures)
{
    // QVERIFY2 works out its message even when the check holds, so an empty list comes here too
    // and must not reach first().
    if (failures.isEmpty())
        return QString();
    for (const QString &line : failures)
        qWarning().noquote() << line;
    // The failing text goes in with the last arg: it may hold %1 itself, which a later arg would
    // fill in.
    return QStringLiteral("%1 texts, the first: %2").arg(failures.size()).arg(failures.first());
}

// what must come through unchanged, as a sorted list, so a piece lost or doubled shows
QStringList placeholders(const QString &text)
{
    // Finds what QString::arg fills in, %1 to %99 with or without L, and the count %n. "%2 of %10,
    // %2" gives %10 and %2: both digits are taken, and the sort goes by characters.
    static const QRegularExpression re(QStringLiteral("%(L?[1-9][0-9]?|n)"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    found.removeDuplicates(); // a translation may say a placeholder twice or once, in any order
    return found;
}

// Gives tag names in lower case, an end tag with its slash, attributes left out: a bold word and a
// line break give /b, b, br. Doubles stay in, so a tag lost or added shows, while a changed order
// does not.
QStringList tags(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found << m.captured(1) + m.captured(2).toLower();
    }
    found.sort();
    return found;
}

// a single "&" that marks the next letter as the key (neither "&&" nor an HTML entity)
bool hasAccelerator(const QString &text)
{
    // Both halves of "&&" are rejected, so "Save && close" has no key and "&Save" has one. The XML
    // reader has already resolved the file's own escapes, so an entity met here belongs to the
    // text itself.
    static const QRegularExpression re(QStringLiteral("(?<!&)&(?!&|[A-Za-z]+;|#[0-9]+;)"));
    return re.match(text).hasMatch();
}

// Returns the blanks themselves, not their number, so a line break swapped for a space counts as a
// change.
QString leadingSpace(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.left(i);
}

QString trailingSpace(const QString &text)
{
    int i = text.size();
    while (i > 0 && text.at(i - 1).isSpace())
        --i;
    return text.mid(i);
}

// the number of plural forms Qt knows for a language: what lupdate lays out for a text with a count
int qtPluralForms(const QString &language, QString *error)
{
    // Lets lupdate make a .ts file from one line of source. It writes an empty numerusform for
    // each form of the language, and readTs keeps empty ones, so their number is the answer. A
    // failure returns -1 and says why in error.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("count.cpp"));
    const QString ts = dir.filePath(QStringLiteral("count.ts"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return -1;
    }
    // The fourth argument, the count, is what makes lupdate mark the text as numerus.
    file.write("void f(int n) { QCoreApplication::translate(\"C\", \"%n texts\", nullptr, n); }\n");
    file.close();
    TiedProcess lupdate;
    lupdate.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate"),
                  {QStringLiteral("-silent"), QStringLiteral("-target-language"), language, source,
                   QStringLiteral("-ts"), ts});
    if (!lupdate.waitForFinished(TiedProcess::kEventLimitMs) || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate: ") + QString::fromLocal8Bit(lupdate.readAllStandardError());
        return -1;
    }
    const TsFile made = readTs(ts);
    if (made.messages.size() != 1) {
        *error = QStringLiteral("lupdate wrote no text with a count");
        return -1;
    }
    return made.messages.first().translations.size();
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

    QHash<QString, TsFile> m_files;

    // Reads a language's file at its first use and hands out the kept one after that, error
    // included.
    const TsFile &file(const QString &code)
    {
        if (!m_files.contains(code))
            m_files.insert(code, readTs(BuildPaths::sourceDir() + QStringLiteral("/translations/nimbletalker_") +
                                        code + QStringLiteral(".ts")));
        return m_files[code];
    }

    // a check over every current text of a file: the texts that fail it, said with their context
    template <typename Check>
    QStringList failing(const QString &code, Check check)
    {
        QStringList failures;
        for (const Message &m : file(code).messages) {
            // An empty string means the text passes. The checks return at their first problem, so
            // a text gives one line at most, however many of its plural forms are bad.
            const QString problem = check(m);
            if (!problem.isEmpty())
                failures << where(m) + QStringLiteral("  ->  ") + problem;
        }
        return failures;
    }

    // Shared by the _data functions, so a new row puts its file through every case. Polish has
    // three forms, as in 1 tekst, 2 teksty, 5 tekstów; Slovenian has a fourth because of its dual.
    static void languages()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("pluralForms");
        QTest::newRow("Polish") << "pl" << "pl_PL" << 3;
        QTest::newRow("Croatian") << "hr" << "hr_HR" << 3;
        QTest::newRow("Slovak") << "sk" << "sk_SK" << 3;
        QTest::newRow("Slovenian") << "sl" << "sl_SI" << 4;
    }

private slots:
    void readable_data() { languages(); }
    void readable()
    {
        QFETCH(QString, code);
        QFETCH(QString, language);
        const TsFile &ts = file(code);
        // file() passes an error on without a word, so this case is the one that reports it. The
        // floor of 1000 texts catches a file that parses but has lost much of its content.
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QCOMPARE(ts.language, language);
        QVERIFY(ts.messages.size() > 1000);
    }

    void everyTextTranslated_data() { languages(); }
    void everyTextTranslated()
    {
        QFETCH(QString, code);
        const QStringList failures = failing(code, [](const Message &m) -> QString {
            // Comes first because an unfinished entry may already hold a draft, which would pass
            // the checks below.
            if (m.type == QLatin1String("unfinished"))
                return QStringLiteral("unfinished");
            if (m.translations.isEmpty())
                return QStringLiteral("no translation");
            for (const QString &t : m.translations)
                if (t.trimmed().isEmpty())
                    return QStringLiteral("empty translation");
            return QString();
        });
        QVERIFY2(failures.isEmpty(), qPrintable(shown(failures)));
    }

    // Qt's own plural rules decide the number of forms a text with a count needs
    void pluralForms_data() { languages(); }
    void pluralForms()
    {
        QFETCH(QString, code);
        QFETCH(int, pluralForms);
        QString error;
        const int forms = qtPluralForms(code, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(forms, pluralForms);
        const QStringList failures = failing(code, [pluralForms](const Message &m) -> QString {
            if (m.numerus && m.translations.size() != pluralForms)
                return QStringLiteral("%1 plural forms").arg(m.translations.size());
            if (m.numerus && !m.source.contains(QLatin1String("%n")))
                return QStringLiteral("a count the text does not show");
            return QString();
        });
        QVERIFY2(failures.isEmpty(), qPrintable(shown(failures)));
    }

    void placeholdersKept_data() { languages(); }
    void placeholdersKept()
    {
        QFETCH(QString, code);
        const QStringList failures = failing(code, [](const Message &m) -> QString {
            const QStringList wanted = placeholders(m.source);
            for (const QString &t : m.translations) {
                const QStringList got = placeholders(t);
                // Empty translations are left to everyTextTranslated, here and in the next three
                // cases. Both lists go into one arg call because they hold %1 and the like
                // themselves; a second call would fill in what the first had brought.
                if (!t.isEmpty() && got != wanted)
                    return QStringLiteral("placeholders %1 instead of %2")
                        .arg(got.join(QLatin1Char(' ')), wanted.join(QLatin1Char(' ')));
            }
            return QString();
        });
        QVERIFY2(failures.isEmpty(), qPrintable(shown(failures)));
    }

    void markUpKept_data() { languages(); }
    void markUpKept()
    {
        QFETCH(QString, code);
        const QStringList failures = failing(code, [](const Message &m) -> QString {
            const QStringList wanted = tags(m.source);
            for (const QString &t : m.translations) {
                const QStringList got = tags(t);
                if (!t.isEmpty() && got != wanted)
                    return QStringLiteral("tags %1 instead of %2")
                        .arg(got.join(QLatin1Char(' ')), wanted.join(QLatin1Char(' ')));
            }
            return QString();
        });
        QVERIFY2(failures.isEmpty(), qPrintable(shown(failures)));
    }

    // the key of a button or a menu entry, and the breaks and edge blanks the program's layout
    // and the texts joined to this one rely on
    void shapeKept_data() { languages(); }
    void shapeKept()
    {
        QFETCH(QString, code);
        const QStringList failures = failing(code, [](const Message &m) -> QString {
            for (const QString &t : m.translations) {
                if (t.isEmpty())
                    continue;
                // One way only: a translation may add a key the source lacks, but not drop one.
                // Clashes between keys are for menuAccelerators.
                if (hasAccelerator(m.source) && !hasAccelerator(t))
                    return QStringLiteral("no & key");
                if (m.source.count(QLatin1Char('\n')) != t.count(QLatin1Char('\n')))
                    return QStringLiteral("%1 line breaks instead of %2")
                        .arg(t.count(QLatin1Char('\n')))
                        .arg(m.source.count(QLatin1Char('\n')));
                if (leadingSpace(m.source) != leadingSpace(t) || trailingSpace(m.source) != trailingSpace(t))
                    return QStringLiteral("blanks at the ends changed");
            }
            return QString();
        });
        QVERIFY2(failures.isEmpty(), qPrintable(shown(failures)));
    }

    void namesKept_data() { languages(); }
    void namesKept()
    {
        QFETCH(QString, code);
        const QStringList failures = failing(code, [](const Message &m) -> QString {
            for (const char *name : {"Nimbletalker", "Korvel", "Chatterly", "VEXIL"}) {
                const QLatin1String n(name);
                // The name may be part of a longer word, so an inflected Nimbletalkera passes;
                // another letter case does not.
                for (const QString &t : m.translations)
                    if (!t.isEmpty() && m.source.contains(n) && !t.contains(n))
                        return QStringLiteral("%1 missing").arg(n);
            }
            return QString();
        });
        QVERIFY2(failures.isEmpty(), qPrintable(shown(failures)));
    }

    // Qt's own compiler of the file: it reads it whole and leaves nothing out
    // the entries of one menu are reached by different letters in every language
    void menuAccelerators_data() { languages(); }
    void menuAccelerators()
    {
        QFETCH(QString, code);
        // The entries must match the source texts character for character, the & included. One
        // reworded in the program is reported as not in the file until it is changed here too.
        const struct
        {
            const char *context;
            QVector<const char *> entries;
        } menus[] = {
            {"MainWindow", {"Camera &view", "&Contacts", "&Recents", "&Settings", "&Help", "&About Nimbletalker", "&Quit"}},
            {"MainWindow", {"Add to &favorites", "&Edit contact", "&Mark all as read"}},
            {"MainSortFilterWidget", {"Add &new group", "Add to &favorites", "&Edit group", "Delete g&roup"}},
            {"MainVidWindow", {"C&lose", "L&ock on 4", "M&aximalize"}},
            {"HLMB_HistoryWidget",
             {"&Call %1", "&Add the number to the book", "&Play the recording", "Show the whole additional &information"}},
        };
        QStringList failures;
        for (const auto &menu : menus) {
            // Starts empty for each menu, so the two lists of MainWindow may use the same letter.
            QHash<QChar, QString> taken;
            for (const char *entry : menu.entries) {
                const QString context = QString::fromLatin1(menu.context);
                const QString source = QString::fromUtf8(entry);
                // Begin, end and the result belong to one vector, since file() returns the same
                // kept object for the same code.
                const auto found = std::find_if(file(code).messages.cbegin(), file(code).messages.cend(),
                                                [&](const Message &m) { return m.context == context && m.source == source; });
                if (found == file(code).messages.cend() || found->translations.isEmpty()) {
                    failures << context + QStringLiteral(" | ") + source + QStringLiteral("  ->  not in the file");
                    continue;
                }
                const QString text = found->translations.first();
                const int at = text.indexOf(QRegularExpression(QStringLiteral("&(?!&)")));
                // A text without a key takes no letter; shapeKept reports it if the source has
                // one.
                if (at < 0 || at + 1 >= text.size())
                    continue;
                // Keys work in either case, so "&Settings" and "Re&set" would clash on s.
                const QChar letter = text.at(at + 1).toLower();
                if (taken.contains(letter))
                    failures << text + QStringLiteral(" and ") + taken.value(letter) + QStringLiteral(" share the letter ") + letter;
                // Replaces the text kept for the letter, so a third entry that shares it is
                // reported beside the second.
                taken.insert(letter, text);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(shown(failures)));
    }

    void lreleaseTakesAll_data() { languages(); }
    void lreleaseTakesAll()
    {
        QFETCH(QString, code);
        QTemporaryDir dir;
        TiedProcess lrelease;
        // Warnings may come on the error channel; merged, they are in the text searched below.
        lrelease.setProcessChannelMode(QProcess::MergedChannels);
        lrelease.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease"),
                       {BuildPaths::sourceDir() + QStringLiteral("/translations/nimbletalker_") + code +
                            QStringLiteral(".ts"),
                        QStringLiteral("-qm"), dir.filePath(QStringLiteral("out.qm"))});
        QVERIFY2(lrelease.waitForEnd(), lrelease.whyNotEnded());
        const QString said = QString::fromLocal8Bit(lrelease.readAll());
        QCOMPARE(lrelease.exitCode(), 0);
        // lrelease can end with 0 although texts are unfinished, so its printed summary has to be
        // read as well. Further down, "arning" finds the word with a capital or a small w.
        QVERIFY2(said.contains(QLatin1String(" finished and 0 unfinished)")), qPrintable(said));
        QVERIFY2(!said.contains(QLatin1String("untranslated")), qPrintable(said));
        QVERIFY2(!said.contains(QLatin1String("arning")), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
