/*
 * Builds the markup by joining strings, without an XML writer. Values taken from a message go
 * through element(), where the escaping happens; the rest is fixed tags and integers.
 * conferenceStart() leaves its element open, so the caller appends what follows and then
 * conferenceEnd(), while typingInConference() closes its own. In the other direction
 * fromUserData() prepares received text for parsing, and two helpers judge coordinates and shorten
 * group names.
 */
#include "userdatamarkup.h"

#include "message.h"

#include <QRegularExpression>

namespace {
const QString kWriteStart = QStringLiteral("Write start");
} // namespace

QString UserDataMarkup::element(const QString &name, const QString &value)
{
    // Only the value is escaped. The name goes in twice as it is, so it must be a fixed tag name,
    // not text from a message.
    return QLatin1Char('<') + name + QLatin1Char('>') + Message::escapeMarkupValue(value) + QLatin1String("</")
           + name + QLatin1Char('>');
}

QString UserDataMarkup::displayed()
{
    return element(QStringLiteral("Notify"), QStringLiteral("Message displayed"));
}

QString UserDataMarkup::typing()
{
    return element(QStringLiteral("Notify2"), kWriteStart);
}

QString UserDataMarkup::typingInConference(const QString &conferenceId)
{
    // Works on a copy, as the parameter is const: "UCONF12" goes out as "12", an id without the
    // prefix unchanged.
    QString id = conferenceId;
    if (id.startsWith(QLatin1String("UCONF")))
        id.remove(QStringLiteral("UCONF"));
    return QStringLiteral("<ConferenceV2>") + element(QStringLiteral("Id"), id) + typing() + conferenceEnd();
}

QString UserDataMarkup::location(int gpsKind, int period)
{
    // Only kind 1 uses the period, which is an int and so needs no escaping.
    switch (gpsKind) {
    case 1:
        return QStringLiteral("<GPS><ShareReq><Period>%1</Period><User/></ShareReq></GPS>").arg(period);
    case 5: return QStringLiteral("<GPS><DataReqStart/></GPS>");
    case 6: return QStringLiteral("<GPS><DataReqStop/></GPS>");
    case 8: return QStringLiteral("<GPS><DataOk/></GPS>");
    default: return QString();
    }
}

QString UserDataMarkup::conferenceStart(const Message &message)
{
    QString markup = QStringLiteral("<ConferenceV2>");
    markup += element(QStringLiteral("Type"), message.getConferenceTypeText());
    markup += element(QStringLiteral("Id"), message.getConferenceId());
    markup += element(QStringLiteral("Text"), message.getText());
    markup += element(QStringLiteral("MSGId"), message.getConferenceMsgId());
    markup += element(QStringLiteral("Name"), message.getConferenceName());
    // The one child left out when empty; the others are written even without a value.
    if (!message.getSystemMsg().isEmpty())
        markup += element(QStringLiteral("SystemMsg"), message.getSystemMsg());
    markup += element(QStringLiteral("Parts"), message.getConferenceParts());
    return markup;
}

// known is written without a null test, so it must point to a bool. For an unknown state the
// result is "<File></File>" and not an empty string, so the caller has to look at known.
QString UserDataMarkup::fileNotice(const Message &message, bool *known)
{
    *known = true;
    QString markup = QStringLiteral("<File>");
    // FileID is the only value the three notices share, so it is what ties an End or Fail to its
    // Begin.
    switch (message.getFileState()) {
    case 1:
        markup += QStringLiteral("<Begin>") + element(QStringLiteral("FileID"), message.getFileId())
                  + element(QStringLiteral("FileType"), QString::number(message.getFileType()))
                  + element(QStringLiteral("FileName"), message.getFileName())
                  + element(QStringLiteral("FileSize"), message.getFileSize()) + QStringLiteral("</Begin>");
        break;
    case 2:
        markup += QStringLiteral("<End>") + element(QStringLiteral("FileID"), message.getFileId())
                  + element(QStringLiteral("FileNameLong"), message.getFileNameLong())
                  + element(QStringLiteral("Hash"), message.getFileHash()) + QStringLiteral("</End>");
        break;
    case 3:
        markup += QStringLiteral("<Fail>") + element(QStringLiteral("FileID"), message.getFileId())
                  + QStringLiteral("</Fail>");
        break;
    default:
        *known = false;
        break;
    }
    return markup + QStringLiteral("</File>");
}

bool UserDataMarkup::isEscapedTwice(const QString &text)
{
    // Escaped once, the reader has already given back the tags; escaped twice, the fragment
    // still begins with an entity where its first tag should be.
    return text.trimmed().startsWith(QLatin1String("&lt;"));
}

QString UserDataMarkup::fromUserData(const QString &text)
{
    // Text that already starts with a tag is left alone: an "&lt;" further on belongs to a value
    // and must not become a tag.
    if (!isEscapedTwice(text))
        return text;
    QString markup = text;
    // "&lt;Id&gt;7&lt;/Id&gt;" becomes "<Id>7</Id>". "&amp;" is not turned back, so it remains an
    // entity for whoever parses the result.
    markup.replace(QLatin1String("&lt;"), QLatin1String("<"));
    markup.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return markup;
}

bool UserDataMarkup::isCoordinate(const QString &text)
{
    // Judges the form, not the range: "-51,5" and "999" match, "1234", "5." and "1e3" do not.
    // Being static, the expression is built once.
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]{1,3}([.,][0-9]+)?$"));
    return number.match(text.trimmed()).hasMatch();
}

QString UserDataMarkup::keptConferenceName(const QString &name)
{
    // Lengths count UTF-16 units. If a 30-unit name has a surrogate pair at 25 and 26, the cut at
    // 26 would split it, so 25 units are kept. Testing length against the size first keeps
    // at(length) within the name.
    int length = qMin(name.size(), MaxConferenceNameLength);
    if (length < name.size() && length > 0 && name.at(length - 1).isHighSurrogate() && name.at(length).isLowSurrogate())
        --length;
    return name.left(length);
}
