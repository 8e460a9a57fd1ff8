#include "commandline.h"

#include "dialstring.h"

#include <QTextBoundaryFinder>
#include <QUrl>

namespace {

// the value of a switch that may also come as the next element: only an element that is not
// itself a switch is taken
bool takeNext(const QStringList &args, int i, QString *value)
{
    if (i + 1 >= args.size())
        return false;
    const QString &next = args.at(i + 1);
    if (next.isEmpty() || next.startsWith(QLatin1Char('-')))
        return false;
    *value = next;
    return true;
}

struct CallSwitch
{
    const char *dashed;
    const char *plain;
    int shortLength; // up to this length the number is the next element
    const char *protocol;
};

const CallSwitch kCallSwitches[] = {
    {"-tel", "tel", 4, "TEL"},
    {"-callto", "callto", 7, "CALLTO"},
    {"-sip", "sip", 4, "SIP"},
};

} // namespace

bool CommandLine::isDialString(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!(c.unicode() >= '0' && c.unicode() <= '9') && c != QLatin1Char('+')
            && c != QLatin1Char('*') && c != QLatin1Char('#'))
            return false;
    }
    return true;
}

namespace {

// a link as a message quotes it: plain text of one line, cut at a character's end when long
QString quotedLink(const QString &link)
{
    QString text;
    text.reserve(link.size());
    // control characters (a line feed, a decoded zero byte) would break the message's line
    for (const uint c : link.toUcs4())
        text += QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QString(QChar(0xFFFD));
    if (text.size() <= CommandLine::maxQuotedLinkLength)
        return text;
    QTextBoundaryFinder ends(QTextBoundaryFinder::Grapheme, text);
    ends.setPosition(CommandLine::maxQuotedLinkLength);
    if (!ends.isAtBoundary())
        ends.toPreviousBoundary();
    return text.left(qMax(ends.position(), 1)) + QChar(0x2026);
}

// the value of a link as text: percent-decoded, without the "//" some pages write after the colon
QString decodedValue(const QString &value)
{
    QString text = QUrl::fromPercentEncoding(value.toUtf8());
    if (text.startsWith(QLatin1String("//")))
        text.remove(0, 2);
    return text;
}

} // namespace

QString CommandLine::dialStringOf(const QString &value)
{
    const QString number = decodedValue(value);
    // a link comes from any page or mail: no number of a telephone network is this long
    if (number.size() > maxLinkNumberLength)
        return QString();
    return DialString::clean(number).number;
}

QString CommandLine::linkNumber(const QString &protocol, const QString &value, const QString &link,
                                QString *error)
{
    QString part = value;
    bool sipAddress = false;
    if (protocol == QLatin1String("SIP")) {
        // split before decoding: an encoded "@" (%40) belongs to the user part and refuses it
        const int at = part.indexOf(QLatin1Char('@'));
        if (at >= 0) {
            part.truncate(at);
            sipAddress = true;
        }
    }
    const QString number = dialStringOf(part);
    if (error) {
        error->clear();
        if (number.isEmpty()) {
            const QString quoted = quotedLink(link);
            if (sipAddress)
                *error = tr("The link \"%1\" was not dialled: only a SIP address whose user part is a phone number "
                            "can be dialled.")
                             .arg(quoted);
            else if (DialString::clean(decodedValue(part)).outcome == DialString::Empty)
                *error = tr("The link \"%1\" was not dialled: it holds no phone number.").arg(quoted);
            else
                *error = tr("The link \"%1\" was not dialled: a phone number may hold only digits, *, # and a + "
                            "at its start, %2 characters at most.")
                             .arg(quoted, QString::number(maxLinkNumberLength));
        }
    }
    return number;
}

CommandLine CommandLine::parse(const QStringList &args)
{
    CommandLine cl;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto starts = [&a](const char *prefix) { return a.startsWith(QLatin1String(prefix)); };

        if (starts("-instance")) {
            if (i + 1 < args.size()) {
                cl.hasInstanceName = true;
                cl.instanceName = args.at(++i);
            }
        } else if (starts("-kill")) {
            cl.kill = true;
        } else if (starts("-noUpdate")) {
            cl.noUpdate = true;
        } else if (starts("-debugOn")) {
            cl.debugOn = true;
        } else if (starts("-cc")) {
            cl.callCentreView = true;
        } else if (starts("-transfer")) {
            cl.transfer = true;
        } else if (starts("-overrideCameraDisable")) {
            cl.cameraOverride = true;
        } else if (starts("-noWD")) {
            cl.noWatchdog = true;
        } else if (starts("-aec=")) {
            cl.hasAec = true;
            cl.aec = a.mid(5);
        } else if (starts("-vlcArgs=")) {
            cl.hasVlcArgs = true;
            cl.vlcArgs = a.mid(9);
        } else if (starts("-l=")) {
            cl.hasLanguage = true;
            cl.language = a.mid(3);
        } else if (starts("-cleanReg")) {
            cl.cleanRegistry = true;
            break;
        } else if (starts("-acf")) {
            // "-acf=path" (any one separator character) or "-acf" and the path as the next element
            QString path;
            if (a.size() > 5) {
                cl.hasConfigFile = true;
                cl.configFile = a.mid(5);
            } else if (takeNext(args, i, &path)) {
                ++i;
                cl.hasConfigFile = true;
                cl.configFile = path;
            }
        } else {
            for (const CallSwitch &sw : kCallSwitches) {
                if (!starts(sw.dashed) && !starts(sw.plain))
                    continue;
                CallRequest call{QLatin1String(sw.protocol), QString(), a, QString()};
                QString number;
                if (a.size() <= sw.shortLength) {
                    if (takeNext(args, i, &number)) {
                        ++i;
                        call.link = a + QLatin1Char(' ') + number;
                    }
                } else {
                    const int colon = a.indexOf(QLatin1Char(':'));
                    number = colon < 0 ? a : a.mid(colon + 1);
                }
                call.number = linkNumber(call.protocol, number, call.link, &call.error);
                cl.calls.append(call);
                break;
            }
        }
    }
    return cl;
}
