/*
 * Turns desktop files into lists of desktops with their BUTTON attributes, and exported desktops
 * back into such files. read goes through the bytes twice, first to prove the document well formed
 * and then to collect, and returns a failure as a Problem for the caller to show. payload repacks
 * one collected desktop as a small document of its own for the import. write goes the other way,
 * after encodingFor has tried the texts against the PBX's code page. Nothing is kept between
 * calls.
 */
#include "hlmb_desktopfile.h"

#include "hlmb_desktopwidget.h"
#include "platformuser.h"

#include <QDebug>
#include <QMetaEnum>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

const char *const HLMB_DesktopFile::version = "1.1";
const char *const HLMB_DesktopFile::olderVersion = "1.0";
// The order is part of the contract: write pairs the i-th text of a tile with the i-th name here,
// and the export also passes this list as the columns to read from the database. A name changed
// here changes both the file and that query.
const QStringList HLMB_DesktopFile::buttonAttributes = {
    QStringLiteral("posX"),           QStringLiteral("posY"),       QStringLiteral("contactid"),
    QStringLiteral("isConference"),   QStringLiteral("name"),       QStringLiteral("number"),
    QStringLiteral("info"),           QStringLiteral("microphoneMode"), QStringLiteral("joinMicrophoneMode"),
    QStringLiteral("denoising"),      QStringLiteral("muteBackground"), QStringLiteral("voiceLevel"),
    QStringLiteral("silenceTime")};

namespace {

QString tag(HLMB_DesktopWidget::XMLTags t)
{
    // The element names are the enum's own keys, so the value VERSION gives the element VERSION.
    // Renaming a key in HLMB_DesktopWidget::XMLTags changes the file format, for reading and
    // writing alike.
    return QString::fromLatin1(QMetaEnum::fromType<HLMB_DesktopWidget::XMLTags>().valueToKey(t));
}

// a desktop's size: 1 the bigger one, anything else the normal one (0), the only two a desktop
// shows
int scaleOf(const QXmlStreamAttributes &attributes)
{
    // A missing attribute converts with ok false and gives 0, and so does a text that is no
    // number; 2 is a number but gives 0 as well.
    bool ok = false;
    const int scale = attributes.value(QLatin1String("scale")).toString().toInt(&ok);
    return ok && scale == 1 ? 1 : 0;
}

// the BUTTON children of the element the reader stands on; other children are skipped
QVector<QXmlStreamAttributes> readButtons(QXmlStreamReader &xml)
{
    QVector<QXmlStreamAttributes> buttons;
    const QString button = tag(HLMB_DesktopWidget::BUTTON);
    // The loop ends at the closing tag of the parent, which is what lets read go on with the next
    // CUSTOM_DESKTOP. The attributes are copied before skipCurrentElement moves the reader past
    // the child and whatever is nested in it.
    while (xml.readNextStartElement()) {
        if (xml.name() == button)
            buttons.append(xml.attributes());
        xml.skipCurrentElement();
    }
    return buttons;
}

// A desktop's name as the file gives it, taken as the settings' field takes a typed one: control
// characters (line breaks, tabs) as blanks, no blanks around it, at most the length a name has.
// A file may hold anything there, and the name goes into the tab, the settings and the name of
// the next export's file.
QString desktopName(const QString &given)
{
    QString name = given;
    // Blanks are put in before trimming, so a control character at either end goes too: a tab,
    // Office and a line break become Office. The cut to length comes last.
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return name.trimmed().left(HLMB_DesktopWidget::MaxNameLength);
}

bool fits(QTextCodec *codec, const QString &text)
{
    return codec->toUnicode(codec->fromUnicode(text)) == text;
}

} // namespace

HLMB_DesktopFile::Content HLMB_DesktopFile::read(const QByteArray &bytes, const QString &olderFileName)
{
    Content content;
    // the whole document must be well formed before any of it counts
    {
        // The second pass stops early, at an unknown version or at the limit of desktops, and
        // would not see an error further down. This pass runs to the end or to the first error;
        // input without an element counts as a bad format too.
        QXmlStreamReader check(bytes);
        bool anyElement = false;
        while (!check.atEnd()) {
            if (check.readNext() == QXmlStreamReader::StartElement)
                anyElement = true;
        }
        if (check.hasError() || !anyElement) {
            qDebug() << "HLMB_DesktopFile::read" << "ERROR: Nieprawidłowy format pliku" << check.errorString();
            content.problem = Problem::InvalidFormat;
            return content;
        }
    }

    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != tag(HLMB_DesktopWidget::DESKTOP)) {
        qDebug() << "HLMB_DesktopFile::read" << "ERROR: Nieprawidłowy format pliku - brak elementu DESKTOP";
        content.problem = Problem::InvalidFormat;
        return content;
    }
    if (!xml.readNextStartElement()) {
        // DESKTOP without a desktop
        content.problem = Problem::InvalidFormat;
        return content;
    }
    if (xml.name() != tag(HLMB_DesktopWidget::VERSION)) {
        qDebug() << "HLMB_DesktopFile::read" << "ERROR: Brak informacji o wersji protokołu";
        content.problem = Problem::MissingVersion;
        return content;
    }
    const QString fileVersion = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    if (fileVersion == QLatin1String(olderVersion)) {
        // The older format gives its desktop no number, name or size: it gets the number 0, the
        // caller's name and the default scale 0. The reader stands behind VERSION here, so
        // readButtons takes the rest of DESKTOP.
        Desktop desktop;
        desktop.number = QStringLiteral("0");
        desktop.name = olderFileName;
        desktop.buttons = readButtons(xml);
        content.desktops.append(desktop);
    } else if (fileVersion == QLatin1String(version)) {
        const QString custom = tag(HLMB_DesktopWidget::CUSTOM_DESKTOP);
        while (xml.readNextStartElement()) {
            if (xml.name() != custom) {
                xml.skipCurrentElement();
                continue;
            }
            // Tested before a further desktop is read, so the first twelve stay and the file is
            // still accepted.
            if (content.desktops.size() == maxDesktops) {
                qDebug() << "HLMB_DesktopFile::read"
                         << "WARNING: Przekroczono maksymalną liczbę pulpitów - pomijam dalsze";
                break;
            }
            Desktop desktop;
            const QXmlStreamAttributes attributes = xml.attributes();
            desktop.number = attributes.value(QLatin1String("number")).toString();
            desktop.name = desktopName(attributes.value(QLatin1String("name")).toString());
            desktop.scale = scaleOf(attributes);
            desktop.buttons = readButtons(xml);
            qDebug() << "HLMB_DesktopFile::read" << "Wczytano pulpit" << content.desktops.size() << "nazwa:"
                     << desktop.name;
            content.desktops.append(desktop);
        }
        if (content.desktops.isEmpty())
            content.problem = Problem::InvalidFormat;
    } else {
        qDebug() << "HLMB_DesktopFile::read" << "ERROR: Niezgodna wersja protokołu. Oczekiwano:" << version
                 << "Otrzymano:" << fileVersion;
        content.problem = Problem::VersionMismatch;
    }
    return content;
}

QByteArray HLMB_DesktopFile::payload(const Desktop &desktop)
{
    // The scale is not written; the importer gets it beside the payload. The button attributes go
    // out as they were read, including ones that buttonAttributes does not name.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(tag(HLMB_DesktopWidget::CUSTOM_DESKTOP));
    xml.writeAttribute(QStringLiteral("number"), desktop.number);
    xml.writeAttribute(QStringLiteral("name"), desktop.name);
    for (const QXmlStreamAttributes &button : desktop.buttons) {
        xml.writeStartElement(tag(HLMB_DesktopWidget::BUTTON));
        xml.writeAttributes(button);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray HLMB_DesktopFile::encodingFor(const QVector<ExportedDesktop> &desktops, const QString &codePage)
{
    QTextCodec *codec = QTextCodec::codecForName(codePage.toLatin1());
    if (!codec)
        return QByteArrayLiteral("UTF-8");
    // One text that does not fit moves the whole file to UTF-8, since a document has one encoding:
    // with windows-1250, Łódź fits and a Cyrillic name does not.
    for (const ExportedDesktop &d : desktops) {
        if (!fits(codec, d.name))
            return QByteArrayLiteral("UTF-8");
        for (const QStringList &button : d.buttons) {
            for (const QString &value : button) {
                if (!fits(codec, value))
                    return QByteArrayLiteral("UTF-8");
            }
        }
    }
    return codec->name();
}

QByteArray HLMB_DesktopFile::write(const QVector<ExportedDesktop> &desktops, const QString &codePage)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setCodec(QTextCodec::codecForName(encodingFor(desktops, codePage)));
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(tag(HLMB_DesktopWidget::DESKTOP));
    xml.writeTextElement(tag(HLMB_DesktopWidget::VERSION), QLatin1String(version));
    for (const ExportedDesktop &d : desktops) {
        xml.writeStartElement(tag(HLMB_DesktopWidget::CUSTOM_DESKTOP));
        xml.writeAttribute(QStringLiteral("number"), QString::number(d.number));
        xml.writeAttribute(QStringLiteral("name"), d.name);
        xml.writeAttribute(QStringLiteral("scale"), QString::number(d.scale));
        for (const QStringList &button : d.buttons) {
            xml.writeStartElement(tag(HLMB_DesktopWidget::BUTTON));
            // value(i) gives an empty text for an index the row does not have, so a short row
            // still writes the full set of attributes.
            for (int i = 0; i < buttonAttributes.size(); ++i)
                xml.writeAttribute(buttonAttributes.at(i), button.value(i));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString HLMB_DesktopFile::defaultFileName(int desktopNum, const QString &desktopName)
{
    if (desktopNum == 255)
        return QStringLiteral("ntkrcAllDesktop.data");
    QString name = desktopName;
    // Sales/East? becomes ntkrc_Sales_East__Desktop.data; letters outside ASCII stay as they are.
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return QStringLiteral("ntkrc_") + name + QStringLiteral("_Desktop.data");
}

QString HLMB_DesktopFile::dialogFolder()
{
    return PlatformUser::downloadFolder();
}
