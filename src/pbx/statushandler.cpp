/*
 * Reads Status frames with one set of templates that serves both the Qt stream reader and the
 * plain reader. Presence events become StatusItem records, emitted when complete, and request ids
 * are reported to the manager. Camera answers depend on state: trackCameraRequestForCall()
 * remembers an id, takeCId() looks it up when the id is read, and readCamera_ANS() then picks the
 * signal. The id must therefore come before the camera links in a frame.
 */
#include "statushandler.h"
#include "pbxonoff.h"
#include "plainxmlreader.h"

#include "req_ans_manager.h"
#include "richtext.h"
#include "xmlchildren.h"

#include <QDebug>
#include <QXmlStreamReader>

namespace {
const char *const kUnmanaged = "Status ";
} // namespace

StatusHandler::StatusHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
    , m_keys(QMetaEnum::fromType<Status>())
    , m_appInfoPattern(QStringLiteral("(?<=\\$)([^]]+)(?=\\$)"))
    , m_appInfoMarked(QStringLiteral("\\$([^]]+)\\$"))
{
    // Lets the pointer type travel through queued connections, which need it registered under this
    // name.
    qRegisterMetaType<QSharedPointer<StatusItem>>("QSharedPointer<StatusItem>");
}

void StatusHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    readFrame(xml);
}

void StatusHandler::readPlainFrame(PlainXmlReader &xml)
{
    readFrame(xml);
}

template <typename Xml>
void StatusHandler::readFrame(Xml &xml)
{
    while (XmlChildren::nextStart(xml)) {
        const int key = elementKey(m_keys, xml.name());
        switch (key) {
        case Refresh_EV:
        case Change_EV:
            // The item is null when the event was not closed properly, and then nothing is
            // emitted.
            if (const QSharedPointer<StatusItem> item = readStatusItem(xml, key == Refresh_EV))
                emit statusChanged(item);
            break;
        case Camera_ANS:
            readCamera_ANS(xml);
            break;
        case Answer:
            readAnswer(xml);
            break;
        case CId:
            // Runs first so that a Camera_ANS later in the frame already finds m_forCalls set for
            // this id.
            takeCId(xml.readElementText().toInt());
            manager()->setREQ_ANS_received(m_lastCId, 0);
            break;
        default:
            logUnmanaged(kUnmanaged, xml.name());
            break;
        }
    }
    logReaderErrorOf(xml);
}

void StatusHandler::trackCameraRequestForCall(uint cId, const QString &extNo)
{
    // An id the PBX never answered is handed out again once the tracker has let it expire;
    // its old entry must not turn the new request's answer into a door-call answer.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Drops entries older than the tracker's expiry time. erase() returns the following entry, so
    // the iterator advances by hand only when nothing was removed.
    for (auto it = m_cameraRequests.begin(); it != m_cameraRequests.end();) {
        if (it->sent.msecsTo(now) > REQ_ANS_Manager::ExpiryMs)
            it = m_cameraRequests.erase(it);
        else
            ++it;
    }
    // insert() replaces an entry with the same id, so a reused id carries the newest number and
    // time.
    m_cameraRequests.insert(static_cast<int>(cId), CameraRequest{extNo, now});
}

// Makes the id current and uses up its tracked request. If 12 was tracked for extension 305,
// reading id 12 sets m_forCalls and the number and removes the entry; reading 12 again finds
// nothing and clears both.
void StatusHandler::takeCId(int cId)
{
    m_lastCId = cId;
    const auto it = m_cameraRequests.constFind(cId);
    m_forCalls = it != m_cameraRequests.constEnd();
    if (m_forCalls) {
        // Copied before erase(), which invalidates the iterator.
        m_forCallsExtNo = it->extNo;
        m_cameraRequests.erase(it);
    } else {
        m_forCallsExtNo.clear();
    }
}

template <typename Xml>
void StatusHandler::readAnswer(Xml &xml)
{
    const QString element = nameText(xml.name());
    // Stands for "no id read"; the check after the loop reports only ids from 0 up.
    int cId = -1;
    int isError = 0;
    while (XmlChildren::next(xml, element)) {
        switch (elementKey(m_keys, xml.name())) {
        case CId:
            cId = xml.readElementText().toInt();
            takeCId(cId);
            break;
        case Error:
            qDebug() << "StatusHandler::readAnswer" << "Error" << xml.readElementText();
            isError = 1;
            break;
        case Camera_ANS:
            readCamera_ANS(xml);
            break;
        default:
            logUnmanaged(kUnmanaged, xml.name());
            break;
        }
    }
    // An answer that was cut off is not reported, since an Error element might have been lost with
    // the rest.
    if (cId >= 0 && XmlChildren::closed(xml, element))
        manager()->setREQ_ANS_received(cId, isError);
}

template <typename Xml>
QSharedPointer<StatusItem> StatusHandler::readStatusItem(Xml &xml, bool isRefresh)
{
    const QString element = nameText(xml.name());
    QSharedPointer<StatusItem> item(new StatusItem);
    item->isRefresh = isRefresh;
    while (XmlChildren::next(xml, element)) {
        switch (elementKey(m_keys, xml.name())) {
        case Id: item->id = xml.readElementText(); break;
        case State: item->state = xml.readElementText(); break;
        case DndStat: item->dndStat = xml.readElementText(); break;
        case AppState: item->appState = xml.readElementText(); break;
        case AppInfo:
            // Set even for an empty text, so receivers can tell an emptied info from one that was
            // not reported.
            item->appInfoSet = true;
            item->appInfo = convertAppInfo(xml.readElementText());
            break;
        case AppInfoTime:
            item->appInfoTime = xml.readElementText();
            item->appInfoSet = true;
            break;
        case CustomState: item->customState = XmlChildren::toInt(xml.readElementText()); break;
        case Camera:
            // Uses the id read so far, so Id has to precede Camera in the event. The signal goes
            // out at once, before it is known whether the event is complete.
            emit foundContactWithCamera(item->id);
            item->camera = XmlChildren::toInt(xml.readElementText());
            break;
        case Door: item->doorStateFromStr(xml.readElementText()); break;
        // Gives 1 or 0 when the element is present; without it the field keeps MobileNotSet.
        case Mobile: item->mobile = PbxOnOff::isOn(xml.readElementText()) ? 1 : 0; break;
        default: logUnmanaged(kUnmanaged, xml.name()); break;
        }
    }
    // half an event is no presence report
    if (!XmlChildren::closed(xml, element))
        return QSharedPointer<StatusItem>();
    return item;
}

// Takes the text between dollar marks, puts it back in place of the marked piece and escapes the
// result: "a $b$ c" captures "b" and becomes "a b c". Text without a marked piece is only escaped.
QString StatusHandler::convertAppInfo(const QString &text) const
{
    if (text.isEmpty())
        return text;
    QString plain = text;
    const QRegularExpressionMatch inner = m_appInfoPattern.match(text);
    if (inner.hasMatch()) {
        // copied in by hand: the captured text is data, never a replacement pattern
        const QString captured = inner.captured(0);
        QString stripped;
        int from = 0;
        QRegularExpressionMatchIterator it = m_appInfoMarked.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Copies the unmarked stretch between the previous match and this one; the tail after
            // the last match is added behind the loop.
            stripped += text.midRef(from, m.capturedStart() - from);
            stripped += captured;
            from = m.capturedEnd();
        }
        stripped += text.midRef(from);
        plain = stripped;
    }
    // a colleague's text goes into rich-text views: nothing of it may become markup
    return RichText::fromPlain(plain);
}

// For a tracked call the list starts with "-forCalls" and the extension number, and the links
// follow from index 2. Otherwise it holds links alone.
template <typename Xml>
void StatusHandler::readCamera_ANS(Xml &xml)
{
    const QString element = nameText(xml.name());
    QStringList links;
    if (m_forCalls)
        links << QStringLiteral("-forCalls") << m_forCallsExtNo;
    // Needed because the list is not empty for a call even when no link was read.
    bool linkFound = false;
    while (XmlChildren::next(xml, element)) {
        if (elementKey(m_keys, xml.name()) == Link) {
            links << xml.readElementText();
            linkFound = true;
        } else {
            logUnmanaged("Status : Camera_ANS :", xml.name());
        }
    }
    if (!linkFound || !XmlChildren::closed(xml, element))
        return;
    if (m_forCalls) {
        emit videoCallLinksGathered(links);
    } else {
        qDebug() << "StatusHandler::readCamera_ANS : not forCalls";
        emit showCameraLinksGathered(links);
    }
}
