/*
 * Turns frames of SMS events into Message and Message_ACK records and hands them out by signal.
 * The dispatch loop passes an event to a handler that fills one shared record until the event's
 * closing tag. User data is a second XML document carried as text: it is kept aside while the
 * event is read and parsed afterwards into the same record. Request ids take another path and go
 * straight to the request manager. The handlers share no member state here, only the reader, whose
 * position each one moves forward for its caller.
 */
#include "smstaghandler.h"

#include "req_ans_manager.h"
#include "userdatamarkup.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// an element's text with the markup's "##" codes turned back
QString markupValue(QXmlStreamReader &xml)
{
    // IncludeChildElements merges the text of nested elements into the value; the default mode
    // would raise a reader error on the first child and end the parsing.
    return Message::unescapeMarkupValue(xml.readElementText(QXmlStreamReader::IncludeChildElements));
}

} // namespace

SMSTagHandler::SMSTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
{
}

void SMSTagHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    QMetaEnum keys = QMetaEnum::fromType<SMS>();
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        switch (elementKey(keys, xml.name())) {
        case Receive_EV: {
            // The name is copied because the reader's own view of it changes with the next token,
            // while the handler needs it to recognise the closing tag.
            QString name = xml.name().toString();
            receive_EVHandler(xml, keys, name);
            break;
        }
        case Acknowledge_EV: {
            QString name = xml.name().toString();
            acknowledge_EVHandler(xml, keys, name);
            break;
        }
        case Answer:
            readAnswer(xml, keys);
            break;
        // Reached for an id outside an Answer, since readAnswer() consumes the ones inside. Such
        // an id is reported with error 0.
        case CId:
            if (manager())
                manager()->setREQ_ANS_received(xml.readElementText().toInt(), 0);
            break;
        default:
            break;
        }
    }
    logReaderError(xml);
}

// Consumes the reader up to the closing Answer tag and reports once, after the loop, so CId and
// Error may come in either order. Id 7 with an Error element beside it ends as
// setREQ_ANS_received(7, 1); an Answer without an id reports nothing.
void SMSTagHandler::readAnswer(QXmlStreamReader &xml, QMetaEnum &metaEnum)
{
    // A refused message must not look sent: "Error" goes to the tracker with the id.
    bool haveId = false;
    // toInt() also gives 0 for unreadable text, so haveId and not this value tells whether an id
    // was present.
    int cId = 0;
    int isError = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("Answer"))
            break;
        if (!xml.isStartElement())
            continue;
        // Compared by its text because the SMS enum has no Error key.
        if (xml.name() == QLatin1String("Error")) {
            isError = 1;
            qDebug() << "SMSTagHandler::readAnswer : Error :" << xml.readElementText();
        } else if (elementKey(metaEnum, xml.name()) == CId) {
            haveId = true;
            cId = xml.readElementText().toInt();
        }
    }
    if (haveId && manager())
        manager()->setREQ_ANS_received(cId, isError);
}

// Collects the fields of one event in any order and emits only when the closing tag named by
// eventName is reached. An event cut short, or a field with an unexpected child element, puts the
// reader in error: the loop ends, nothing is emitted and a warning is logged.
void SMSTagHandler::receive_EVHandler(QXmlStreamReader &xml, QMetaEnum &metaEnum, QString &eventName)
{
    QSharedPointer<Message> message(new Message());
    message->setUnread(true);
    // Default kind, replaced below when Type starts with a capital E: "External" gives "SmsIn",
    // while "Internal" stays "ChatIn".
    message->setKind(QStringLiteral("ChatIn"));
    // The user data is read once the whole event is: its signals carry the record on to other
    // threads, which must find every field ("Buffered" may follow "UserData") and no field
    // written after the record has left.
    bool userDataHandled = false;
    QString userData;
    while (!xml.hasError() && !xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // Character data and other nameless tokens also come through here; their empty name
            // does not match, so only the event's own end tag finishes the record.
            if (xml.name() == eventName) {
                // With user data present parsingTextMessageFinished is not emitted, even if the
                // event had a Text; UserDataHandler() chooses the signals from the markup.
                if (userDataHandled)
                    UserDataHandler(userData, metaEnum, message);
                else
                    emit parsingTextMessageFinished(message);
                break;
            }
            continue;
        }
        switch (elementKey(metaEnum, xml.name())) {
        case SMSId: message->setSMSId(xml.readElementText()); break;
        case Buffered: message->setBuffered(xml.readElementText().toInt()); break;
        case RecvTime: message->setRecvTime(xml.readElementText()); break;
        case Number: message->setNumber(xml.readElementText()); break;
        case Type: {
            const QString type = xml.readElementText();
            message->setType(type);
            if (type.startsWith(QLatin1Char('E')))
                message->setKind(QStringLiteral("SmsIn"));
            break;
        }
        case TypeSMS: message->setTypeSMS(xml.readElementText()); break;
        case Text: {
            const QString text = xml.readElementText();
            qDebug() << "SMSTagHandler::receive_EVHandler : text : " << text;
            const QString converted = convertTextToHTML(text);
            qDebug() << "SMSTagHandler::receive_EVHandler : text conv : " << converted;
            message->setText(converted);
            break;
        }
        case UserData: {
            QString text = xml.readElementText();
            // readElementText() has already removed the outer XML escaping; the conversion yields
            // the markup that is later parsed as its own document. A repeated UserData element
            // would replace the earlier one.
            userData = convertUserData(text);
            userDataHandled = true;
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError())
        qWarning() << "SMSTagHandler::receive_EVHandler" << xml.error() << xml.errorString();
}

// Works like receive_EVHandler(), with a fresh Message_ACK per event: the report is emitted at the
// closing tag, so a truncated one is logged and dropped. Fields that were not sent keep the
// defaults of Message_ACK.
void SMSTagHandler::acknowledge_EVHandler(QXmlStreamReader &xml, QMetaEnum &metaEnum, QString &eventName)
{
    QSharedPointer<Message_ACK> ack(new Message_ACK());
    while (!xml.hasError() && !xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.name() == eventName) {
                emit parsingAcknowledgeEVFinished(ack);
                break;
            }
            continue;
        }
        switch (elementKey(metaEnum, xml.name())) {
        case SMSId: ack->setSMSId(xml.readElementText()); break;
        case Status: ack->setStatus(xml.readElementText()); break;
        case ACKId: ack->setACKId(xml.readElementText()); break;
        case Buffered: ack->setBuffered(xml.readElementText().toInt()); break;
        case RecvTime: ack->setRecvTime(xml.readElementText()); break;
        default:
            break;
        }
    }
    if (xml.hasError())
        qWarning() << "SMSTagHandler::acknowledge_EVHandler" << xml.error() << xml.errorString();
}

// Parses the converted user data with a reader of its own, separate from the frame's. The signal
// depends on the element found, and markup with none of these elements emits nothing.
// conferenceHandler() and gpsHandler() read on to the end of the markup, so elements after their
// opening tag do not return to this switch.
void SMSTagHandler::UserDataHandler(QString &markup, QMetaEnum &metaEnum, QSharedPointer<Message> message)
{
    QXmlStreamReader xml(markup);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        switch (elementKey(metaEnum, xml.name())) {
        case Notify:
            message->setNotify(markupValue(xml));
            emit parsingUserDataNotifyFinished(message);
            break;
        case Notify2:
            message->setNotify2(markupValue(xml));
            emit parsingUserDataNotify2Finished(message);
            break;
        case ConferenceV2:
            conferenceHandler(xml, metaEnum, message);
            emit parsingConferenceUserDataFinished(message);
            break;
        case GPS:
            gpsHandler(xml, metaEnum, message);
            // gpsHandler() sets kind 7 as soon as it meets a Data element, so 7 does not prove
            // that coordinates were accepted.
            if (message->getGpsKind() == 7) {
                // This is the local time of reading, not a time taken from the markup; "hh" counts
                // to 23 because the format has no AM/PM part.
                message->setLocationTime(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
                emit parsingGpsUserDataFinished(message);
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        qWarning() << "SMSTagHandler::UserDataHandler" << xml.error() << xml.errorString();
}

// Copies the conference fields into the record. A non-empty Notify2 is announced from here, so its
// signal precedes the parsingConferenceUserDataFinished that the caller emits for the same record.
void SMSTagHandler::conferenceHandler(QXmlStreamReader &xml, QMetaEnum &metaEnum, QSharedPointer<Message> message)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        switch (elementKey(metaEnum, xml.name())) {
        case Text: {
            // The "##" codes must be undone before convertTextToHTML(), which rewrites every "#"
            // and would leave no code to recognise.
            const QString text = markupValue(xml);
            qDebug() << QStringLiteral("SMSTagHandler::conferenceHandler") + QStringLiteral(": text : ") << text;
            const QString converted = convertTextToHTML(text);
            qDebug() << QStringLiteral("SMSTagHandler::conferenceHandler") + QStringLiteral(": text conv : ")
                     << converted;
            message->setText(converted);
            break;
        }
        case Notify2: message->setNotify2(markupValue(xml)); break;
        case Id: message->setConferenceId(markupValue(xml)); break;
        case MSGId: message->setConferenceMsgId(markupValue(xml)); break;
        case Name: message->setConferenceName(UserDataMarkup::keptConferenceName(markupValue(xml))); break;
        case SystemMsg: message->setSystemMsg(markupValue(xml)); break;
        case Parts: message->setConferenceParts(markupValue(xml)); break;
        default:
            break;
        }
    }
    if (!message->getNotify2().isEmpty())
        emit parsingUserDataNotify2Finished(message);
}

void SMSTagHandler::gpsHandler(QXmlStreamReader &xml, QMetaEnum &metaEnum, QSharedPointer<Message> message)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && elementKey(metaEnum, xml.name()) == Data) {
            // Set before the position is read, because the caller uses the kind to decide whether
            // to emit.
            message->setGpsKind(7);
            readUData_GPS_Data(xml, metaEnum, message);
        }
    }
}

void SMSTagHandler::readUData_GPS_Data(QXmlStreamReader &xmlReader, QMetaEnum &metaEnum,
                                       QSharedPointer<Message> message)
{
    // Both values wait in locals so that the record gets a full pair or none: a latitude of "52.2"
    // without a longitude leaves the coordinates untouched.
    QString latitude;
    QString longitude;
    while (!xmlReader.atEnd()) {
        xmlReader.readNext();
        if (!xmlReader.isStartElement())
            continue;
        switch (elementKey(metaEnum, xmlReader.name())) {
        case Latitude: latitude = xmlReader.readElementText(); break;
        case Longitude: longitude = xmlReader.readElementText(); break;
        default:
            logUnmanaged("SMSTagHandler::readUData_GPS_DataUData ", xmlReader.name());
            break;
        }
    }
    if (latitude.isEmpty() || longitude.isEmpty())
        return;
    if (!UserDataMarkup::isCoordinate(latitude) || !UserDataMarkup::isCoordinate(longitude)) {
        qWarning() << "SMSTagHandler::readUData_GPS_Data : position is not a number, ignored:" << latitude
                   << longitude;
        return;
    }
    message->setCoordinates(latitude, longitude);
}

QString SMSTagHandler::convertUserData(QString &tagText)
{
    return UserDataMarkup::fromUserData(tagText);
}

// Works on text in which line breaks and tabs are spelled out as a backslash and a letter. For
// example, "a #1\t2" becomes "a &#35;1\t2", then "a &#35;1&#9;2", and finally
// "a&nbsp;&#35;1&#9;2". Escaping has to come first, or it would also escape the entities and
// breaks added by the later steps.
QString SMSTagHandler::convertTextToHTML(QString text)
{
    // A peer's text is shown as rich text: it must not bring its own markup, nor spell the
    // "##...##" tokens the conversation view turns into actions.
    text = text.toHtmlEscaped();
    // Must run before the tab step, whose "&#9;" contains a "#" that would otherwise be rewritten.
    text.replace(QLatin1Char('#'), QLatin1String("&#35;"));
    // The pair goes before its halves; otherwise one line end would give a blank and a break.
    text.replace(QLatin1String("\\r\\n"), QLatin1String("<br>"));
    text.replace(QLatin1String("\\n"), QLatin1String("<br>"));
    text.replace(QLatin1String("\\r"), QLatin1String(" "));
    text.replace(QLatin1String("\\t"), QLatin1String("&#9;"));
    // Last, so that the blank left by a lone "\r" becomes non-breaking too.
    text.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    return text;
}
