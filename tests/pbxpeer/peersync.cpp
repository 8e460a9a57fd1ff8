#include "peersync.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerelement.h"

#include <QDateTime>

namespace {
const QString kFullPrefix = QStringLiteral("F");
} // namespace

PeerSync::PeerSync(PbxPeer *peer)
    : QObject(peer)
    , m_peer(peer)
{
    peer->setHandler(QStringLiteral("Sync"), QStringLiteral("Sync_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onSync(s, r); });
    peer->setHandler(QStringLiteral("Sync"), QStringLiteral("GetPermission_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onPermission(s, r); });
    for (const char *request : {"Register_REQ", "AutoChange_REQ", "SendChange_REQ"})
        peer->setHandler(QStringLiteral("Sync"), QLatin1String(request),
                         [this](PbxPeerSession *s, const PeerElement &r) { answer(s, r); });
}

QString PeerSync::syncTypeName(Set set)
{
    switch (set) {
    case Book: return QStringLiteral("Book");
    case HistoryCall: return QStringLiteral("HistoryCall");
    case HistoryMsg: break;
    }
    return QStringLiteral("HistoryMsg");
}

QString PeerSync::contact(int id, const QString &name) const
{
    const int group = m_groups > 0 ? 1 + id % m_groups : 0;
    QString xml = QStringLiteral("<Contact><ContactId>%1</ContactId><Name>%2</Name>").arg(id).arg(name.toHtmlEscaped());
    if (isSubscriber(id))
        xml += QStringLiteral("<ExtNo>%1</ExtNo><IdExtNo>%2</IdExtNo>").arg(2000 + id).arg(id);
    xml += QStringLiteral("<Favourite>%1</Favourite><Private>0</Private><Type>Public</Type>"
                          "<DefaultPhoneId>%2</DefaultPhoneId>")
               .arg(id % 7 == 0 ? 1 : 0)
               .arg(id * 10);
    if (group > 0)
        xml += QStringLiteral("<GroupId>%1</GroupId>").arg(group);
    xml += QStringLiteral("<Info>note %1</Info>").arg(id);
    xml += QStringLiteral("<Phone><PhoneId>%1</PhoneId><Number>+4861%2</Number><Comment>work</Comment>"
                          "<ServiceId>0</ServiceId><CmtType>Work</CmtType><DefaultNo>1</DefaultNo><CLIR>0</CLIR>"
                          "<VIP>0</VIP></Phone>")
               .arg(id * 10)
               .arg(id, 7, 10, QLatin1Char('0'));
    if (id % 2 == 0)
        xml += QStringLiteral("<Phone><PhoneId>%1</PhoneId><Number>+4860%2</Number><Comment>mobile</Comment>"
                              "<ServiceId>0</ServiceId><CmtType>Mobile</CmtType><DefaultNo>0</DefaultNo>"
                              "<CLIR></CLIR><VIP>0</VIP></Phone>")
                   .arg(id * 10 + 1)
                   .arg(id, 7, 10, QLatin1Char('0'));
    return xml + QStringLiteral("</Contact>");
}

QString PeerSync::call(int id) const
{
    static const char *const kinds[] = {"OutCall", "InCall", "Missed"};
    const QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(qint64(id) * 600);
    return QStringLiteral("<HistoryCall><HId>%1</HId><StartTime>%2</StartTime><HType>%3</HType>"
                          "<CNumber>%4</CNumber><CName>Caller %1</CName><DurationTime>%5</DurationTime>"
                          "<Unread>%6</Unread><Record>0</Record><Attempts>1</Attempts></HistoryCall>")
        .arg(id)
        .arg(start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(QLatin1String(kinds[id % 3]))
        .arg(2000 + id % 500)
        .arg(id % 3 == 2 ? 0 : 30 + id % 300)
        .arg(id % 3 == 2 ? 1 : 0);
}

QString PeerSync::message(int id) const
{
    const QDateTime at = QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addSecs(qint64(id) * 300);
    return QStringLiteral("<HistoryMsg><MId>%1</MId><Date>%2</Date><Type>%3</Type><Number>%4</Number>"
                          "<Text>message %1</Text><Unread>0</Unread><Status>Sent</Status></HistoryMsg>")
        .arg(id)
        .arg(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(id % 2 ? QStringLiteral("ChatIn") : QStringLiteral("ChatOut"))
        .arg(2000 + id % 500);
}

void PeerSync::record(Set set, const QString &rowType, int id, const QString &object)
{
    DataSet &data = m_sets[set];
    data.counter += 1;
    if (rowType == QLatin1String("DelRow"))
        data.objects.remove(id);
    else
        data.objects.insert(id, object);
    data.changes.append({data.counter, rowType, object});
}

void PeerSync::generate(int contacts, int groups, int calls, int messages)
{
    for (DataSet &data : m_sets)
        data = DataSet();
    m_groups = groups;
    m_messageIds.clear();
    forgetMarkers();
    for (int g = 1; g <= groups; ++g)
        // groups before contacts in a whole-set round: their keys sort first
        record(Book, QStringLiteral("AddRow"), -g,
               QStringLiteral("<Group><GroupId>%1</GroupId><Name>Group %1</Name><Favourite>%2</Favourite>"
                              "<Private>0</Private><Department>%1</Department></Group>")
                   .arg(g)
                   .arg(g == 1 ? 1 : 0));
    addContacts(contacts);
    addCalls(calls);
    addMessages(messages);
    // a fresh data set starts its change history here: older markers mean a whole-set round
    for (DataSet &data : m_sets)
        data.changes.clear();
}

void PeerSync::addContacts(int count)
{
    DataSet &data = m_sets[Book];
    for (int i = 0; i < count; ++i) {
        const int id = data.nextId++;
        record(Book, QStringLiteral("AddRow"), id, contact(id, QStringLiteral("Contact %1").arg(id)));
    }
}

void PeerSync::renameContact(int contactId, const QString &name)
{
    record(Book, QStringLiteral("Update"), contactId, contact(contactId, name));
}

void PeerSync::deleteContact(int contactId)
{
    record(Book, QStringLiteral("DelRow"), contactId,
           QStringLiteral("<Contact><ContactId>%1</ContactId></Contact>").arg(contactId));
}

void PeerSync::addCalls(int count)
{
    DataSet &data = m_sets[HistoryCall];
    for (int i = 0; i < count; ++i) {
        const int id = data.nextId++;
        record(HistoryCall, QStringLiteral("AddRow"), id, call(id));
    }
}

void PeerSync::addMessages(int count)
{
    DataSet &data = m_sets[HistoryMsg];
    for (int i = 0; i < count; ++i) {
        const int id = data.nextId++;
        record(HistoryMsg, QStringLiteral("AddRow"), id, message(id));
    }
}

QStringList PeerSync::subscriberIds() const
{
    QStringList ids;
    const QMap<int, QString> &contacts = m_sets[Book].objects;
    // group rows have negative keys and come first
    for (auto it = contacts.lowerBound(1); it != contacts.constEnd(); ++it) {
        if (isSubscriber(it.key()))
            ids << QString::number(it.key());
    }
    return ids;
}

bool PeerSync::holdsSubscriber(const QString &id) const
{
    bool ok = false;
    const int contactId = id.toInt(&ok);
    return ok && isSubscriber(contactId) && m_sets[Book].objects.contains(contactId);
}

int PeerSync::storeMessage(const QString &smsId, const QString &fields)
{
    DataSet &data = m_sets[HistoryMsg];
    const int id = data.nextId++;
    record(HistoryMsg, QStringLiteral("AddRow"), id,
           QStringLiteral("<HistoryMsg><MId>%1</MId>%2</HistoryMsg>").arg(id).arg(fields));
    m_messageIds.insert(smsId, id);
    return id;
}

void PeerSync::announceChange(Set set)
{
    m_peer->sendDocument(QStringLiteral("Sync"),
                         QStringLiteral("<Change_EV><SyncType>%1</SyncType></Change_EV>").arg(syncTypeName(set)));
}

QString PeerSync::row(Set set, const QString &marker, const QString &rowType, const QString &object) const
{
    return QStringLiteral("<Row><Marker>%1</Marker><SyncType>%2</SyncType><RowType>%3</RowType>%4</Row>")
        .arg(marker, syncTypeName(set), rowType, object);
}

void PeerSync::onSync(PbxPeerSession *session, const PeerElement &request)
{
    const QString type = request.value(QStringLiteral("SyncType"));
    const Set set = type == QLatin1String("Book") ? Book
                    : type == QLatin1String("HistoryCall") ? HistoryCall
                                                           : HistoryMsg;
    DataSet &data = m_sets[set];
    int limit = request.value(QStringLiteral("Limit")).toInt();
    if (limit <= 0)
        limit = 30;
    const QString marker = request.value(QStringLiteral("Marker"));
    const QString epoch = QStringLiteral("E%1:").arg(m_epoch);

    QStringList rows;
    // "E<epoch>:<counter>", or "E<epoch>:F<counter>[/<last key sent>]" inside a whole-set round
    QString body = marker.startsWith(epoch) ? marker.mid(epoch.size()) : QString();
    bool incremental = false;
    qint64 since = 0;
    if (!body.isEmpty() && !body.startsWith(kFullPrefix)) {
        bool ok = false;
        since = body.toLongLong(&ok);
        const qint64 oldest = data.changes.isEmpty() ? data.counter : data.changes.first().counter - 1;
        incremental = ok && since >= oldest && since <= data.counter;
        if (!incremental)
            body.clear();
    }

    if (incremental) {
        qint64 last = since;
        for (const Change &change : qAsConst(data.changes)) {
            if (change.counter <= since)
                continue;
            if (rows.size() == limit)
                break;
            last = change.counter;
            rows << row(set, epoch + QString::number(last), change.rowType, change.object);
        }
        if (last == data.counter)
            rows << row(set, epoch + QString::number(last), QStringLiteral("RowEnd"), QString());
    } else {
        // whole set: resume after the last key an earlier answer of this round carried
        qint64 round = data.counter;
        auto it = data.objects.constBegin();
        if (body.startsWith(kFullPrefix)) {
            const QStringList parts = body.mid(1).split(QLatin1Char('/'));
            round = parts.value(0).toLongLong();
            if (parts.size() > 1)
                it = data.objects.upperBound(parts.value(1).toInt());
        } else {
            rows << row(set, epoch + kFullPrefix + QString::number(round), QStringLiteral("DelAll"), QString());
        }
        for (; it != data.objects.constEnd() && rows.size() < limit; ++it)
            rows << row(set, epoch + kFullPrefix + QString::number(round) + QLatin1Char('/') + QString::number(it.key()),
                        QStringLiteral("AddRow"), it.value());
        if (it == data.objects.constEnd())
            rows << row(set, epoch + QString::number(round), QStringLiteral("RowEnd"), QString());
    }
    data.rowsSent += rows.size();
    ++m_answers;
    session->sendRaw(m_peer->document(QStringLiteral("Sync"),
                                      QStringLiteral("<Records_ANS><CId>%1</CId>%2</Records_ANS>")
                                          .arg(request.value(QStringLiteral("CId")), rows.join(QString()))));
}

void PeerSync::onPermission(PbxPeerSession *session, const PeerElement &request)
{
    session->sendRaw(m_peer->document(
        QStringLiteral("Sync"),
        QStringLiteral("<Permission_ANS><CId>%1</CId><PublicBook>Full</PublicBook><InternalBook>Full</InternalBook>"
                       "<PrivateBook>Full</PrivateBook><BookVIP/></Permission_ANS>")
            .arg(request.value(QStringLiteral("CId")))));
}

void PeerSync::answer(PbxPeerSession *session, const PeerElement &request)
{
    m_peer->sendAnswer(session, QStringLiteral("Sync"), request.value(QStringLiteral("CId")));
}
