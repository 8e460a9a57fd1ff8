/*
 * Turns one message row of the PBX's XML into a HistoryItemMsg. handleTagSMS walks the row and
 * fills the record, with small text parsers mapping the PBX's words to the numbers the record
 * stores. User data sits in the row as escaped text, so it needs a second pass: convertUserData
 * makes it parseable, then readUserData opens a reader of its own on the result and hands each
 * block to readConference, readFile or readLocation. They all write into the same record, and the
 * last top-level block settles uDataKind.
 */
#include "syncmsgfactory.h"

#include "historyitemmsg.h"
#include "message.h"
#include "pbxtaghandler.h"
#include "plainxmlreader.h"
#include "userdatamarkup.h"

#include <QDebug>
#include <QXmlStreamReader>

namespace {

// one level of XML escaping undone
QString unescapeXml(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand comes last so that exactly one level is undone: "&amp;lt;" ends as "&lt;".
    // Replaced first, it would create a new "&lt;" that the lines above then turn into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Counterpart of the escapeMarkupValue call in convertUserData: the elements named in valueTags
// there are read through here, otherwise their codes would stay in the text.
QString decoded(QXmlStreamReader &xml)
{
    return Message::unescapeMarkupValue(xml.readElementText());
}

// The number without the domain a chat address carries: from every "@" to the end of its line
// (what the pattern "@.*" removed). Every message row has a number, so no pattern is built here.
QString withoutDomain(const QString &address)
{
    int at = address.indexOf(QLatin1Char('@'));
    if (at < 0)
        return address;
    // Copies the pieces between the domains. "12@a\n34@b" gives "12", then continues at the line
    // break and adds "\n34"; the second "@" has no line end after it, so the result is "12\n34".
    QString number;
    int from = 0;
    while (at >= 0) {
        number += address.midRef(from, at - from);
        const int lineEnd = address.indexOf(QLatin1Char('\n'), at);
        if (lineEnd < 0)
            return number;
        from = lineEnd;
        at = address.indexOf(QLatin1Char('@'), from);
    }
    return number + address.midRef(from);
}

} // namespace

SyncMsgFactory::SyncMsgFactory(QObject *parent)
    : QObject(parent)
{
}

// Compares prefixes, so the rest of the word does not matter; a text that matches none gives
// NoKind.
int SyncMsgFactory::typeFromText(const QString &text)
{
    if (text.startsWith(QLatin1String("ChatI")))
        return HistoryItemMsg::ChatIn;
    if (text.startsWith(QLatin1String("ChatO")))
        return HistoryItemMsg::ChatOut;
    if (text.startsWith(QLatin1String("SmsI")))
        return HistoryItemMsg::SmsIn;
    if (text.startsWith(QLatin1String("SmsO")))
        return HistoryItemMsg::SmsOut;
    return HistoryItemMsg::NoKind;
}

// The tests run in order, so a text starting with "No" is 3 even if it ends in "ng". "Sending"
// gives 1 through its ending. An unknown text leaves the current value as it was.
int SyncMsgFactory::statusFromText(const QString &text, int current)
{
    if (text.startsWith(QLatin1String("No")))
        return 3;
    if (text.endsWith(QLatin1String("ng")))
        return 1;
    if (text == QLatin1String("Sent"))
        return 2;
    if (text == QLatin1String("Reject"))
        return 4;
    return current;
}

// "Delivered" gives 1 and "NoDelivered" gives 2, the same codes that SyncTagWriter::reportText
// turns back into words. An unknown text keeps the current value.
int SyncMsgFactory::reportFromText(const QString &text, int current)
{
    if (text.startsWith(QLatin1String("De")))
        return 1;
    if (text.startsWith(QLatin1String("No")))
        return 2;
    return current;
}

// Matches on the first three letters; an unknown text keeps the value the record already has.
int SyncMsgFactory::typeMsgFromText(const QString &text, int current)
{
    if (text.startsWith(QLatin1String("Nor")))
        return 1;
    if (text.startsWith(QLatin1String("Fla")))
        return 2;
    return current;
}

// Expects the reader to stand inside the row and stops at the end tag named by endTag. On a reader
// error the record is still returned, holding what was read up to then.
template <typename Xml>
HistoryItemMsg *SyncMsgFactory::handleTagSMS(Xml &xml, const QString &endTag)
{
    auto *msg = new HistoryItemMsg;
    bool unreadSeen = false;
    const QMetaEnum keys = QMetaEnum::fromType<SyncMsg>();
    // Each readElementText call also consumes the end tag of its element. An element without a
    // case is stepped into rather than skipped, so known names inside it are read as well.
    while (!xml.hasError() && !xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == endTag)
                break;
            continue;
        }
        // Element names are looked up among the SyncMsg enumerators, so a new element needs an
        // enumerator of the same spelling as well as a case here.
        switch (PBXTagHandler::elementKey(keys, xml.name())) {
        case MId: msg->MId = xml.readElementText().toInt(); break;
        case Date: msg->Date = xml.readElementText(); break;
        case Type: msg->HType = typeFromText(xml.readElementText()); break;
        case Unread:
            msg->unread = xml.readElementText().toInt() != 0;
            unreadSeen = true;
            break;
        // A read date implies that the message was read, whatever the date's text is. It also
        // counts as a statement about the flag, so the fallback after the loop leaves it alone.
        case ReadDate:
            msg->ReadDate = xml.readElementText();
            msg->unread = false;
            unreadSeen = true;
            break;
        case SMSId: msg->smsId = xml.readElementText(); break;
        case Number: {
            msg->rawNumber = xml.readElementText();
            msg->number = withoutDomain(msg->rawNumber);
            break;
        }
        case Text: msg->Text = xml.readElementText(); break;
        case StatusDate: msg->StatusDate = xml.readElementText(); break;
        case ReportDate: msg->ReportDate = xml.readElementText(); break;
        case DisplayedDate: msg->DisplayedDate = xml.readElementText(); break;
        case Status: msg->Status = statusFromText(xml.readElementText(), msg->Status); break;
        case Report: msg->Report = reportFromText(xml.readElementText(), msg->Report); break;
        case TypeMsg: msg->TypeMsg = typeMsgFromText(xml.readElementText(), msg->TypeMsg); break;
        case Displayed: msg->displayed = true; break;
        case UData:
            readUserData(msg, xml.readElementText());
            // Takes the Date read so far, so Date has to stand before UData in the row for the
            // location to get its time.
            msg->gps.time = msg->Date;
            break;
        default: break;
        }
    }
    // Decided after the loop because Type may come anywhere in the row. With neither Unread nor
    // ReadDate the flag follows from the kind: false for ChatIn and SmsIn, true for the others,
    // NoKind included.
    if (!unreadSeen)
        msg->unread = !(msg->HType == HistoryItemMsg::ChatIn || msg->HType == HistoryItemMsg::SmsIn);
    if (xml.hasError())
        qWarning() << "SyncMsgFactory::handleTagSMS" << xml.error() << xml.errorString();
    return msg;
}

// The template's body is in this source file, so callers elsewhere can link to it just for the two
// readers instantiated here; a third reader type needs its own line.
template HistoryItemMsg *SyncMsgFactory::handleTagSMS(QXmlStreamReader &xml, const QString &endTag);
template HistoryItemMsg *SyncMsgFactory::handleTagSMS(PlainXmlReader &xml, const QString &endTag);

// Works on plain text before any parser sees it, because a bare "<" or "&" in a value would stop
// the parser. The tags are searched with their brackets, so "Name" does not match inside
// "FileName".
QString SyncMsgFactory::convertUserData(const QString &text)
{
    QString markup = UserDataMarkup::isEscapedTwice(text) ? unescapeXml(text) : text;
    static const QStringList valueTags = {QStringLiteral("Text"), QStringLiteral("FileName"),
                                          QStringLiteral("FileNameLong"), QStringLiteral("Name")};
    for (const QString &tag : valueTags) {
        const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
        const int from = markup.indexOf(open);
        // The last closing tag is taken, so a value that itself contains one stays whole: in
        // "<Text>a</Text>b</Text>" the value runs from 6 to 15 and is "a</Text>b".
        const int to = markup.lastIndexOf(QLatin1String("</") + tag + QLatin1Char('>'));
        const int start = from + open.size();
        // Covers a missing opening tag as well as a missing closing one, where "to" is -1. An
        // empty value has "to" equal to "start" and passes.
        if (from < 0 || to < start)
            continue;
        // Undoing entities first brings "a &lt; b" and "a < b" to the same text, so both are
        // escaped alike and not twice.
        markup.replace(start, to - start, Message::escapeMarkupValue(unescapeXml(markup.mid(start, to - start))));
    }
    return markup;
}

// A parse error is logged and ends the loop; what the earlier blocks stored in the record stays.
void SyncMsgFactory::readUserData(HistoryItemMsg *msg, const QString &escaped)
{
    // a fragment may hold several top-level elements
    QXmlStreamReader xml(QStringLiteral("<UData>") + convertUserData(escaped) + QStringLiteral("</UData>"));
    const QMetaEnum keys = QMetaEnum::fromType<SyncMsg>();
    xml.readNextStartElement(); // the wrapper
    while (xml.readNextStartElement()) {
        switch (PBXTagHandler::elementKey(keys, xml.name())) {
        case File:
            readFile(xml, msg);
            msg->uDataKind = 1;
            break;
        case ConferenceV2:
            // Set before the call, unlike in the other cases, because readConference changes it to
            // 4 when the conversation carries a file.
            msg->uDataKind = 3;
            readConference(xml, msg);
            break;
        case GPS:
            readLocation(xml, msg);
            msg->uDataKind = 2;
            break;
        default:
            // An unknown block also sets the kind, so one that follows a known block resets it to
            // 0.
            msg->uDataKind = 0;
            PBXTagHandler::logUnmanaged("UData", xml.name());
            xml.skipCurrentElement();
            break;
        }
    }
    if (xml.hasError())
        qWarning() << "SyncMsgFactory::readUserData" << xml.error() << xml.errorString();
}

void SyncMsgFactory::readConference(QXmlStreamReader &xml, HistoryItemMsg *msg)
{
    // Starts from a fresh structure so that no field of an earlier conversation block in the same
    // user data remains.
    msg->conference = tATTACHMENT_CONFERENCE();
    const QMetaEnum keys = QMetaEnum::fromType<SyncMsg>();
    while (xml.readNextStartElement()) {
        switch (PBXTagHandler::elementKey(keys, xml.name())) {
        case Type: {
            const QString type = xml.readElementText();
            msg->conference.type = type == QLatin1String("Conference")        ? ATTACHMENT_CONFERENCE
                                   : type == QLatin1String("VoiceConference") ? ATTACHMENT_VOICE_CONFERENCE
                                   : type == QLatin1String("Notice")          ? ATTACHMENT_NOTICE
                                                                               : 0;
            break;
        }
        // Goes to the message's own Text and replaces what the row had given so far.
        case Text: msg->Text = decoded(xml); break;
        case Id: msg->conference.Id = xml.readElementText(); break;
        case MSGId: msg->conference.MSGId = xml.readElementText(); break;
        case SystemMsg: msg->conference.SystemMsg = xml.readElementText(); break;
        case Parts: msg->conference.Parts = xml.readElementText(); break;
        case Name: msg->conference.Name = UserDataMarkup::keptConferenceName(decoded(xml)); break;
        case Data:
            while (xml.readNextStartElement()) {
                if (PBXTagHandler::elementKey(keys, xml.name()) == File) {
                    readFile(xml, msg);
                    msg->uDataKind = 4;
                } else {
                    PBXTagHandler::logUnmanaged("UData ConferenceV2_Data", xml.name());
                    xml.skipCurrentElement();
                }
            }
            break;
        default:
            PBXTagHandler::logUnmanaged("UData ConferenceV2", xml.name());
            xml.skipCurrentElement();
            break;
        }
    }
}

// Stores the last stage seen together with the fields that belong to it. The file structure is not
// cleared here, so the name and size from Begin survive a later End in the same data.
void SyncMsgFactory::readFile(QXmlStreamReader &xml, HistoryItemMsg *msg)
{
    const QMetaEnum keys = QMetaEnum::fromType<SyncMsg>();
    tATTACHMENT_FILE &file = msg->file;
    while (xml.readNextStartElement()) {
        const int stage = PBXTagHandler::elementKey(keys, xml.name());
        if (stage != Begin && stage != End && stage != Fail) {
            PBXTagHandler::logUnmanaged("UData File", xml.name());
            xml.skipCurrentElement();
            continue;
        }
        file.stage = stage == Begin ? tATTACHMENT_FILE::Begin
                     : stage == End ? tATTACHMENT_FILE::End
                                    : tATTACHMENT_FILE::Fail;
        const char *where = stage == Begin ? "UData File Begin" : stage == End ? "UData File End" : "UData File Fail";
        // Each branch must consume its element completely, by reading its text or skipping it;
        // otherwise readNextStartElement would descend into it and the loops would lose their
        // level. FileID is accepted in every stage, the other fields in one stage each.
        while (xml.readNextStartElement()) {
            const int key = PBXTagHandler::elementKey(keys, xml.name());
            if (key == FileID)
                file.FileID = xml.readElementText();
            else if (stage == Begin && key == FileType)
                file.FileType = xml.readElementText().toInt();
            else if (stage == Begin && key == FileName)
                file.FileName = decoded(xml);
            else if (stage == Begin && key == FileSize)
                file.FileSize = xml.readElementText();
            else if (stage == End && key == FileNameLong)
                file.FileNameLong = decoded(xml);
            else if (stage == End && key == Hash)
                file.Hash = xml.readElementText();
            else {
                PBXTagHandler::logUnmanaged(where, xml.name());
                xml.skipCurrentElement();
            }
        }
    }
}

// The outer element gives a first kind, which its children may refine: ShareStart sets 3, an Asked
// inside it changes that to 2, and a Period of "60" stores 60. ShareStop sets 4, and a Cancel
// inside it makes it 9.
void SyncMsgFactory::readLocation(QXmlStreamReader &xml, HistoryItemMsg *msg)
{
    const QMetaEnum keys = QMetaEnum::fromType<SyncMsg>();
    tATTACHMENT_GPS &gps = msg->gps;
    while (xml.readNextStartElement()) {
        const int event = PBXTagHandler::elementKey(keys, xml.name());
        switch (event) {
        case Data: gps.kind = 7; break;
        case ShareReq: gps.kind = 1; break;
        case ShareStart: gps.kind = 3; break;
        case ShareStop: gps.kind = 4; break;
        case DataReqStart: gps.kind = 5; break;
        case DataReqStop: gps.kind = 6; break;
        default:
            PBXTagHandler::logUnmanaged("UData GPS", xml.name());
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            const int key = PBXTagHandler::elementKey(keys, xml.name());
            if (event == Data && (key == Latitude || key == Longitude)) {
                // positions end up in the map page: anything but a number is no position
                const QString value = xml.readElementText();
                // A refused value leaves the field as it was, and the other coordinate is still
                // read.
                if (!UserDataMarkup::isCoordinate(value))
                    qWarning() << "SyncMsgFactory: position is not a number, ignored:" << value;
                else
                    (key == Latitude ? gps.Latitude : gps.Longitude) = value.trimmed();
            } else if ((event == ShareReq || event == ShareStart) && key == Asked) {
                gps.kind = 2;
                xml.skipCurrentElement();
            } else if ((event == ShareReq || event == ShareStart) && key == Period) {
                gps.period = xml.readElementText().toInt();
            } else if (event == ShareStop && key == Cancel) {
                gps.kind = 9;
                xml.skipCurrentElement();
            } else {
                // User is expected here but not used, so it is skipped without a log entry.
                if (key != User)
                    PBXTagHandler::logUnmanaged("UData GPS", xml.name());
                xml.skipCurrentElement();
            }
        }
    }
}
