#include "syncmsgfactory.h"

#include "historyitemmsg.h"
#include "pbxtaghandler.h"

#include <QDebug>
#include <QRegularExpression>
#include <QXmlStreamReader>

SyncMsgFactory::SyncMsgFactory(QObject *parent)
    : QObject(parent)
{
}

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

int SyncMsgFactory::reportFromText(const QString &text, int current)
{
    if (text.startsWith(QLatin1String("De")))
        return 1;
    if (text.startsWith(QLatin1String("No")))
        return 2;
    return current;
}

int SyncMsgFactory::typeMsgFromText(const QString &text, int current)
{
    if (text.startsWith(QLatin1String("Nor")))
        return 1;
    if (text.startsWith(QLatin1String("Fla")))
        return 2;
    return current;
}

HistoryItemMsg *SyncMsgFactory::handleTagSMS(QXmlStreamReader &xml, const QString &endTag)
{
    auto *msg = new HistoryItemMsg;
    m_conferenceKind = 0;
    m_locationEvent = 0;
    bool unreadSeen = false;
    const QMetaEnum keys = QMetaEnum::fromType<SyncMsg>();
    while (!xml.hasError() && !xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == endTag)
                break;
            continue;
        }
        switch (PBXTagHandler::elementKey(keys, xml.name())) {
        case MId: msg->MId = xml.readElementText().toInt(); break;
        case Date: msg->Date = xml.readElementText(); break;
        case Type: msg->HType = typeFromText(xml.readElementText()); break;
        case Unread:
            msg->unread = xml.readElementText().toInt() != 0;
            unreadSeen = true;
            break;
        case ReadDate:
            msg->ReadDate = xml.readElementText();
            msg->unread = false;
            unreadSeen = true;
            break;
        case Number: {
            msg->rawNumber = xml.readElementText();
            msg->number = msg->rawNumber;
            msg->number.remove(QRegularExpression(QStringLiteral("@.*")));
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
        case UData: readUserData(msg, xml.readElementText()); break;
        default: break;
        }
    }
    if (!unreadSeen)
        msg->unread = !(msg->HType == HistoryItemMsg::ChatIn || msg->HType == HistoryItemMsg::SmsIn);
    if (xml.hasError())
        qWarning() << "SyncMsgFactory::handleTagSMS" << xml.error() << xml.errorString();
    return msg;
}

void SyncMsgFactory::readUserData(HistoryItemMsg *msg, const QString &escaped)
{
    QString text = escaped;
    text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    // a fragment may hold several top-level elements
    QXmlStreamReader data(QStringLiteral("<UData>") + text + QStringLiteral("</UData>"));
    int depth = 0;
    QString top;
    QString parent;
    while (!data.atEnd()) {
        data.readNext();
        if (data.isEndElement()) {
            --depth;
            continue;
        }
        if (!data.isStartElement())
            continue;
        ++depth;
        const QStringRef name = data.name();
        if (depth == 2) {
            top = name.toString();
            if (top == QLatin1String("File")) {
                msg->uDataKind = 1;
            } else if (top == QLatin1String("ConferenceV2")) {
                msg->uDataKind = 3;
                m_conferenceKind = 1;
            } else if (top == QLatin1String("GPS")) {
                msg->uDataKind = 2;
            } else {
                msg->uDataKind = 0;
                qDebug().noquote() << "UData" << name << " = " << "unmanaged atribute?";
            }
        } else if (depth == 3 && top == QLatin1String("ConferenceV2")) {
            parent = name.toString();
            if (name == QLatin1String("Type")) {
                const QString type = data.readElementText();
                --depth;
                m_conferenceKind = type == QLatin1String("Conference")        ? 1
                                   : type == QLatin1String("VoiceConference") ? 2
                                   : type == QLatin1String("Notice")          ? 3
                                                                               : 0;
            }
        } else if (depth == 4 && top == QLatin1String("ConferenceV2") && parent == QLatin1String("Data")
                   && name == QLatin1String("File")) {
            msg->uDataKind = 4;
        } else if (depth == 3 && top == QLatin1String("GPS")) {
            static const QStringList events = {QString(),
                                               QStringLiteral("ShareReq"),
                                               QString(),
                                               QStringLiteral("ShareStart"),
                                               QStringLiteral("ShareStop"),
                                               QStringLiteral("DataReqStart"),
                                               QStringLiteral("DataReqStop"),
                                               QStringLiteral("Data")};
            const int at = events.indexOf(name.toString());
            if (at > 0)
                m_locationEvent = at;
        } else if (depth == 4 && top == QLatin1String("GPS")) {
            if (name == QLatin1String("Asked") && m_locationEvent == 1)
                m_locationEvent = 2;
            else if (name == QLatin1String("Cancel") && m_locationEvent == 4)
                m_locationEvent = 9;
        }
    }
}
