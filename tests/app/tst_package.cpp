// What the Debian package holds for an administrator and a software centre: the copyright file
// naming everything the program carries, the changelog and the manual page as Debian wants them,
// the AppStream metadata and the menu entry. The files come from the package that
// scripts/package.sh made (build-package/, or the folder named by NT_PACKAGE_DIR) when one is at
// hand, else from this build's install rules, which are the package's. The package itself (its
// fields, the stripped and hardened program, lintian) is checked only where it is at hand: the
// suite does not build it. lintian, appstreamcli, desktop-file-validate and man run when installed.
#include "buildpaths.h"
#include "programhome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Output
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Output runTool(const QString &program, const QStringList &args, int timeoutMs = 120000)
{
    Output o;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return o;
    }
    o.out = p.readAllStandardOutput();
    o.err = p.readAllStandardError();
    o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return o;
}

bool installed(const char *tool) { return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(); }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tree;
    // the package checked, empty when the install rules were staged instead
    QString m_deb;

    QString file(const QString &path) const { return m_tree.path() + QStringLiteral("/usr/") + path; }

    // A file that Debian wants compressed: gzip at the highest level, without the name and time of
    // the source file (so that every build makes the same bytes). Its text; *why says what is wrong.
    static QByteArray gunzipDebianWay(const QString &path, QString *why)
    {
        const QByteArray gz = readAll(path);
        if (gz.size() < 10 || quint8(gz.at(0)) != 0x1f || quint8(gz.at(1)) != 0x8b)
            *why = path + QStringLiteral(" is not gzip");
        else if (quint8(gz.at(3)) & 0x08)
            *why = path + QStringLiteral(" names its source file");
        else if (gz.mid(4, 4) != QByteArray(4, '\0'))
            *why = path + QStringLiteral(" holds a time");
        else if (quint8(gz.at(8)) != 2)
            *why = path + QStringLiteral(" is not compressed at the highest level");
        if (!why->isEmpty())
            return QByteArray();
        const Output text = runTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
        if (text.exitCode != 0)
            *why = path + QStringLiteral(" cannot be read: ") + QString::fromUtf8(text.err);
        return text.out;
    }

    static QString newestPackage()
    {
        QString folder = qEnvironmentVariable("NT_PACKAGE_DIR");
        if (folder.isEmpty())
            folder = BuildPaths::sourceDir() + QStringLiteral("/build-package");
        const QFileInfoList debs =
            QDir(folder).entryInfoList({QStringLiteral("nimbletalker_*_amd64.deb")}, QDir::Files, QDir::Time);
        return debs.isEmpty() ? QString() : debs.first().filePath();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tree.isValid());
        m_deb = newestPackage();
        if (!m_deb.isEmpty()) {
            qInfo("checking the package %s", qPrintable(m_deb));
            const Output x = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_tree.path()});
            QVERIFY2(x.exitCode == 0, x.err.constData());
            return;
        }
        qInfo("no package at hand: checking this build's install rules");
        QByteArray said;
        QVERIFY2(ProgramHome::stageInstallRules(m_tree.path(), &said), said.constData());
    }

    // A machine-readable copyright file whose every licence is spelt out or referred to, naming each
    // piece of others' material that the program compiles in (the rows of the about box's
    // third-party page that name a resource of the program) with its Debian package and holders.
    void copyrightNamesWhatTheProgramCarries()
    {
        const QString copyright = QString::fromUtf8(readAll(file(QStringLiteral("share/doc/nimbletalker/copyright"))));
        QVERIFY(copyright.startsWith(
            QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));

        // every licence named in a Files paragraph has a paragraph of its own
        QStringList used, defined;
        for (const QString &paragraph : copyright.split(QStringLiteral("\n\n"))) {
            const QRegularExpressionMatch license =
                QRegularExpression(QStringLiteral("^License: (\\S+)"), QRegularExpression::MultilineOption)
                    .match(paragraph);
            if (!license.hasMatch())
                continue;
            (paragraph.startsWith(QLatin1String("Files:")) ? used : defined) << license.captured(1);
        }
        QVERIFY(used.contains(QLatin1String("GPL-3+")));
        for (const QString &name : qAsConst(used))
            QVERIFY2(defined.contains(name), qPrintable(name));
        // a licence Debian ships is referred to, not copied
        for (const char *common : {"GPL-3", "Apache-2.0", "MPL-2.0"})
            QVERIFY2(copyright.contains(QStringLiteral("/usr/share/common-licenses/") + QLatin1String(common)), common);

        QFile page(BuildPaths::sourceDir() + QStringLiteral("/src/resources/license.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        int carried = 0;
        const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td>\\s*<td>(.*?)</td>\\s*<td>(.*?)</td>"),
                                     QRegularExpression::DotMatchesEverythingOption);
        for (auto it = row.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!m.captured(2).contains(QLatin1String("\":/")))
                continue;
            ++carried;
            const QString material = m.captured(1).simplified();
            const QRegularExpressionMatch package =
                QRegularExpression(QStringLiteral("Debian package ([a-z0-9.+-]+)")).match(material);
            QVERIFY2(package.hasMatch(), qPrintable(material));
            QVERIFY2(copyright.contains(package.captured(1)), qPrintable(material));
            for (const QString &holder : m.captured(3).simplified().split(QStringLiteral("; ")))
                QVERIFY2(copyright.simplified().contains(holder), qPrintable(holder));
        }
        // the icon font, the text font, the map library and the list of domains
        QCOMPARE(carried, 4);
    }

    // the changelog of a native package, its newest entry the program's version
    void changelogInDebianFormat()
    {
        QString why;
        const QString text =
            QString::fromUtf8(gunzipDebianWay(file(QStringLiteral("share/doc/nimbletalker/changelog.gz")), &why));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QString cmake = QString::fromUtf8(readAll(BuildPaths::sourceDir() + QStringLiteral("/CMakeLists.txt")));
        const QString version =
            QRegularExpression(QStringLiteral("set\\(NT_PROGRAM_VERSION ([0-9.]+)\\)")).match(cmake).captured(1);
        QVERIFY(!version.isEmpty());
        QVERIFY2(text.startsWith(QStringLiteral("nimbletalker (%1) unstable; urgency=medium\n").arg(version)),
                 qPrintable(text.left(200)));
        const QRegularExpressionMatch trailer =
            QRegularExpression(QStringLiteral("^ -- (.+ <[^@>\\s]+@[^>\\s]+>)  \\w{3}, \\d{1,2} \\w{3} \\d{4} "
                                              "\\d\\d:\\d\\d:\\d\\d [+-]\\d{4}$"),
                               QRegularExpression::MultilineOption)
                .match(text);
        QVERIFY2(trailer.hasMatch(), qPrintable(text));
        QVERIFY(!trailer.captured(1).contains(QLatin1String("localhost")));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("share/doc/nimbletalker/changelog.Debian.gz"))));
    }

    // nimbletalker(1) names every switch the program's command line reads
    void manualPageNamesEveryOption()
    {
        const QString page = file(QStringLiteral("share/man/man1/nimbletalker.1.gz"));
        QString why;
        const QString roff = QString::fromUtf8(gunzipDebianWay(page, &why));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(roff.contains(QLatin1String(".TH NIMBLETALKER 1 ")));
        const QString parser =
            QString::fromUtf8(readAll(BuildPaths::sourceDir() + QStringLiteral("/src/app/commandline.cpp")));
        QStringList options;
        for (const QString &pattern : {QStringLiteral("starts\\(\"(-[A-Za-z]+=?)\"\\)"),
                                       QStringLiteral("\\{\"(-[a-z]+)\", \"[a-z]+\", \\d+, \"[A-Z]+\"\\}")}) {
            for (auto it = QRegularExpression(pattern).globalMatch(parser); it.hasNext();)
                options << it.next().captured(1);
        }
        QVERIFY2(options.size() >= 16, qPrintable(options.join(QLatin1Char(' '))));
        for (const QString &option : qAsConst(options)) {
            // roff writes a minus sign as "\-"
            QString written = option;
            written.replace(QLatin1Char('-'), QLatin1String("\\-"));
            QVERIFY2(roff.contains(written), qPrintable(option));
        }
        if (installed("man")) {
            const Output shown = runTool(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-E"),
                                                                 QStringLiteral("UTF-8"), QStringLiteral("-l"),
                                                                 QStringLiteral("-Tutf8"), QStringLiteral("-Z"), page});
            QCOMPARE(shown.exitCode, 0);
            QVERIFY2(shown.err.trimmed().isEmpty(), shown.err.constData());
        }
    }

    // the software centres' entry: the program, its menu entry, its licence and a screenshot
    void appStreamMetadata()
    {
        const QString path = file(QStringLiteral("share/metainfo/example.korvel.nimbletalker.metainfo.xml"));
        QXmlStreamReader xml(readAll(path));
        QMap<QString, QString> values;
        QStringList screenshots;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString name = xml.name().toString();
            if (name == QLatin1String("image")) {
                screenshots << xml.readElementText();
            } else if (name == QLatin1String("id") || name == QLatin1String("launchable") ||
                       name == QLatin1String("project_license") || name == QLatin1String("metadata_license")) {
                values.insert(name, xml.readElementText());
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(values.value(QStringLiteral("id")), QStringLiteral("example.korvel.nimbletalker"));
        QCOMPARE(values.value(QStringLiteral("project_license")), QStringLiteral("GPL-3.0-or-later"));
        QCOMPARE(values.value(QStringLiteral("launchable")), QStringLiteral("nimbletalker.desktop"));
        QVERIFY(QFileInfo::exists(file(QStringLiteral("share/applications/nimbletalker.desktop"))));
        QCOMPARE(screenshots.size(), 1);
        QVERIFY(screenshots.first().startsWith(QLatin1String("https://")));
        if (!installed("appstreamcli"))
            QSKIP("appstreamcli is not installed");
        const Output validated = runTool(QStringLiteral("appstreamcli"), {QStringLiteral("validate"),
                                                                          QStringLiteral("--no-net"), path});
        QVERIFY2(validated.exitCode == 0, (validated.out + validated.err).constData());
        // infos are allowed (the component's domain is a reserved one); warnings and errors not
        for (const QByteArray &line : validated.out.split('\n'))
            QVERIFY2(!line.startsWith("W:") && !line.startsWith("E:"), line.constData());
    }

    void menuEntryValidates()
    {
        if (!installed("desktop-file-validate"))
            QSKIP("desktop-file-validate is not installed");
        const Output validated = runTool(QStringLiteral("desktop-file-validate"),
                                         {file(QStringLiteral("share/applications/nimbletalker.desktop"))});
        QVERIFY2(validated.exitCode == 0 && (validated.out + validated.err).trimmed().isEmpty(),
                 (validated.out + validated.err).constData());
    }

    // The package as scripts/package.sh made it: its fields, a program stripped and hardened as
    // Debian builds its own, and lintian with no error and no warning.
    void packageAsBuilt()
    {
        if (m_deb.isEmpty())
            QSKIP("no package at hand: run scripts/package.sh");
        const Output fields = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb});
        QCOMPARE(fields.exitCode, 0);
        QMap<QString, QString> control;
        for (const QString &line : QString::fromUtf8(fields.out).split(QLatin1Char('\n'))) {
            const int colon = line.indexOf(QLatin1String(": "));
            if (colon > 0 && !line.startsWith(QLatin1Char(' ')))
                control.insert(line.left(colon), line.mid(colon + 2));
        }
        QVERIFY(!control.value(QStringLiteral("Maintainer")).contains(QLatin1String("localhost")));
        const QStringList depends = control.value(QStringLiteral("Depends")).split(QStringLiteral(", "));
        const QString recommends = control.value(QStringLiteral("Recommends"));
        for (const char *optional :
             {"gstreamer1.0-libav", "fonts-noto-color-emoji", "hunspell-en-us", "qt5-image-formats-plugins"}) {
            QVERIFY2(recommends.contains(QLatin1String(optional)), optional);
            for (const QString &dependency : depends)
                QVERIFY2(!dependency.startsWith(QLatin1String(optional)), optional);
        }

        const QString program = file(QStringLiteral("bin/nimbletalker"));
        const Output header = runTool(QStringLiteral("readelf"), {QStringLiteral("-hlSd"), QStringLiteral("-W"), program});
        QCOMPARE(header.exitCode, 0);
        // loaded at a random address, relocations read-only and bound at the start, no symbol table
        QVERIFY2(header.out.contains("DYN (Position-Independent Executable file)"), header.out.left(2000).constData());
        QVERIFY(header.out.contains("GNU_RELRO"));
        QVERIFY(QRegularExpression(QStringLiteral("\\(FLAGS\\).*BIND_NOW|\\(FLAGS_1\\).*NOW"))
                    .match(QString::fromUtf8(header.out))
                    .hasMatch());
        QVERIFY(!header.out.contains(" .symtab "));
        QVERIFY(!header.out.contains(" .debug_info "));
        // the stack protector and the checked calls of the C library are in use
        const Output symbols = runTool(QStringLiteral("readelf"), {QStringLiteral("--dyn-syms"), QStringLiteral("-W"), program});
        QVERIFY(symbols.out.contains("__stack_chk_fail"));
        QVERIFY(QRegularExpression(QStringLiteral("__\\w+_chk@")).match(QString::fromUtf8(symbols.out)).hasMatch());

        if (!installed("lintian"))
            QSKIP("lintian is not installed");
        const Output lint = runTool(QStringLiteral("lintian"), {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), m_deb},
                                    600000);
        QVERIFY2(lint.exitCode == 0, (lint.out + lint.err).constData());
        // no error and no warning (lintian's remarks, "I:" and "P:", are not shown by default)
        QStringList complaints;
        for (const QString &line : QString::fromUtf8(lint.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: ")))
                complaints << line;
        }
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
