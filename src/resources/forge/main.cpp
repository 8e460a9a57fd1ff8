// nt_forge: draws every picture listed in the icon manifest, synthesises the sounds, copies
// the text font, and writes one resource collection file (.qrc) listing all of it.
//
//   nt_forge MANIFEST CODEPOINTS ICON_FONT TEXT_FONT OUT_DIR OUT_QRC
#include "gifwriter.h"
#include "iconrecipe.h"
#include "icowriter.h"
#include "wavsynth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

namespace {

// Returns the exit code as well, so that main() can report and leave in one statement.
int fail(const QString& msg)
{
    std::fprintf(stderr, "nt_forge: %s\n", qPrintable(msg));
    return 1;
}

// The ampersand has to go first; otherwise the one in a fresh "&lt;" would be escaped again into
// "&amp;lt;".
QString xmlEscaped(QString s)
{
    return s.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

// The suffix picks the format: gif gets all frames of the recipe, ico and the rest only frame 0.
// Suffixes other than gif and ico are written as PNG data.
bool writePicture(const IconRecipe& r, const QString& file)
{
    QDir().mkpath(QFileInfo(file).path());
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("gif")) {
        QVector<QImage> frames;
        for (int i = 0; i < r.frames(); ++i)
            frames << r.render(i);
        return GifWriter::write(file, frames, 8);
    }
    if (suffix == QLatin1String("ico"))
        return IcoWriter::write(file, r.render());
    QImageWriter w(file, QByteArray("png"));
    return w.write(r.render().convertToFormat(QImage::Format_ARGB32));
}

} // namespace

int main(int argc, char** argv)
{
    // a build step has no display; fonts only need the offscreen platform
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is constructed, so the variable must be set
    // before it. The font calls below need the application object to exist.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Seven counts the program name and its six arguments.
    if (args.size() != 7)
        return fail(QStringLiteral("usage: nt_forge MANIFEST CODEPOINTS ICON_FONT TEXT_FONT OUT_DIR OUT_QRC"));
    const QString manifest = args[1], codepoints = args[2], iconFont = args[3], textFont = args[4];
    const QString outDir = args[5], qrcPath = args[6];

    // Code points come before the manifest, because the IconRecipe constructor looks glyph names
    // up in them.
    if (!IconRecipe::loadCodepoints(codepoints))
        return fail(QStringLiteral("cannot read code points from %1").arg(codepoints));
    const int iconId = QFontDatabase::addApplicationFont(iconFont);
    const int textId = QFontDatabase::addApplicationFont(textFont);
    if (iconId < 0 || textId < 0)
        return fail(QStringLiteral("cannot load fonts %1, %2").arg(iconFont, textFont));
    IconRecipe::setFonts(QFontDatabase::applicationFontFamilies(iconId).value(0),
                         QFontDatabase::applicationFontFamilies(textId).value(0));

    QFile mf(manifest);
    if (!mf.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(manifest));

    QStringList entries; // resource path -> file under OUT_DIR, the same relative path
    QStringList errors;
    QTextStream in(&mf);
    in.setCodec("UTF-8");
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // The first bar separates path and recipe. A line without one has an empty recipe, and the
        // picture is derived from its file name.
        const int bar = line.indexOf(QLatin1Char('|'));
        const QString path = (bar < 0 ? line : line.left(bar)).trimmed();
        const QString recipe = bar < 0 ? QString() : line.mid(bar + 1).trimmed();
        // Only pictures already written are in the list, so a path whose first line failed is
        // tried again when it is repeated.
        if (entries.contains(path)) {
            errors << QStringLiteral("line %1: %2 listed twice").arg(lineNo).arg(path);
            continue;
        }
        const IconRecipe r(path, recipe);
        if (!r.isValid()) {
            // Errors are collected and the loop goes on, so one run reports all bad lines of the
            // manifest.
            errors << QStringLiteral("line %1: %2").arg(lineNo).arg(r.error());
            continue;
        }
        if (!writePicture(r, outDir + QLatin1Char('/') + path)) {
            errors << QStringLiteral("line %1: cannot write %2").arg(lineNo).arg(path);
            continue;
        }
        entries << path;
    }
    // Stops before the collection file is touched, though pictures drawn so far remain in the
    // output folder.
    if (!errors.isEmpty())
        return fail(errors.join(QLatin1Char('\n')));

    QDir().mkpath(outDir + QStringLiteral("/Ringtones"));
    for (const WavSynth::Sound& s : WavSynth::sounds()) {
        if (!WavSynth::render(s, outDir + QStringLiteral("/Ringtones")))
            return fail(QStringLiteral("cannot write sound %1").arg(s.fileName));
        entries << QStringLiteral("Ringtones/") + s.fileName;
    }

    QDir().mkpath(outDir + QStringLiteral("/Fonts"));
    const QString fontCopy = outDir + QStringLiteral("/Fonts/Roboto-Regular.ttf");
    // QFile::copy refuses to overwrite, so a copy from an earlier run has to go first. On a first
    // run there is nothing to remove, hence the result is ignored.
    QFile::remove(fontCopy);
    if (!QFile::copy(textFont, fontCopy))
        return fail(QStringLiteral("cannot copy %1").arg(textFont));
    entries << QStringLiteral("Fonts/Roboto-Regular.ttf");

    // Writes to a temporary file that replaces the target only on commit(), so a failed run leaves
    // the previous collection intact.
    QSaveFile qrc(qrcPath);
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot write %1").arg(qrcPath));
    QTextStream out(&qrc);
    out.setCodec("UTF-8");
    out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    // File names in a .qrc are resolved from its own folder. With /b/x.qrc and output in /b/out,
    // the entry "Icons/a.png" points to "out/Icons/a.png" and keeps the short path as its alias.
    const QString rel = QDir(QFileInfo(qrcPath).absolutePath()).relativeFilePath(outDir);
    for (const QString& e : qAsConst(entries))
        out << "  <file alias=\"" << xmlEscaped(e) << "\">" << xmlEscaped(rel + QLatin1Char('/') + e) << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    // The stream buffers its text, which must reach the file before commit() closes it.
    out.flush();
    if (!qrc.commit())
        return fail(QStringLiteral("cannot write %1").arg(qrcPath));
    return 0;
}
