/*
 * Keeps the peer's phone book and its call and message histories, and answers the requests by
 * which a client synchronises them. The edits here end in record(), which numbers the change,
 * appends it to the set's change list and updates the set's current objects. onSync() then serves
 * either the changes after the client's marker or, when the marker does not fit, the whole set in
 * pieces. Recording alone tells clients nothing: announceChange() sends the notice, and the rows
 * go out when a Sync_REQ asks for them. Book edits sent by a client come in through onSendChange()
 * and take the same path.
 */
#include "peersync.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerelement.h"
#include "peerlogin.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimer>

#include <utility>

namespace {
// Begins the part of a marker after the epoch when the client is inside a whole-set round; a plain
// number there means a position in the change list.
const QString kFullPrefix = QStringLiteral("F");
constexpr int kAnnounceDelayMs = 30;
// group keys in id order lie below this; group ids stay far smaller
constexpr int kGroupKeyBase = 1 << 24;

// Both texts go in with a single arg() call, so a "%1" or "%2" inside the text stays as written
// instead of being taken for a placeholder. Only the text is escaped; the name must already be a
// valid element name.
QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}
} // namespace

// The handlers capture this object, which is a child of the peer and is therefore deleted with it.
PeerSync::PeerSync(PbxPeer *peer)
    : QObject(peer)
    , m_peer(peer)
{
    peer->setHandler(QStringLiteral("Sync"), QStringLiteral("Sync_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onSync(s, r); });
    peer->setHandler(QStringLiteral("Sync"), QStringLiteral("GetPermission_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onPermission(s, r); });
    peer->setHandler(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onSendChange(s, r); });
    // These two requests change no state here; they only get the plain answer with their CId.
    for (const char *request : {"Register_REQ", "AutoChange_REQ"})
        peer->setHandler(QStringLiteral("Sync"), QLatin1String(request),
                         [this](PbxPeerSession *s, const PeerElement &r) { answer(s, r); });
}

// HistoryMsg leaves the switch by break and shares the final return, so every path returns a name
// while the switch still lists each case.
QString PeerSync::syncTypeName(Set set)
{
    switch (set) {
    case Book: return QStringLiteral("Book");
    case HistoryCall: return QStringLiteral("HistoryCall");
    case HistoryMsg: break;
    }
    return QStringLiteral("HistoryMsg");
}

// Everything follows from the id and the number of groups, so the same id gives the same contact
// again. With 3 groups, id 14 is a favourite (14 % 7 is 0), belongs to group 1 + 14 % 3 = 3, and
// has a work phone with id 140 and a mobile with id 141.
PeerSync::Contact PeerSync::generatedContact(int id, const QString &name) const
{
    Contact c;
    c.id = id;
    c.name = name;
    if (isSubscriber(id)) {
        c.extNo = QString::number(2000 + id);
        c.idExtNo = id;
        c.subscriber = true;
    }
    c.favourite = id % 7 == 0 ? 1 : 0;
    // Must equal the id of the work phone below, because the default number is found by comparing
    // phone ids.
    c.defaultPhoneId = id * 10;
    // Without groups the remainder would divide by zero, so the contact then belongs to none.
    if (m_groups > 0)
        c.groups << 1 + id % m_groups;
    c.info = QStringLiteral("note %1").arg(id);
    Phone work;
    work.id = id * 10;
    // The id is padded with zeros to seven digits: id 42 gives +48610000042.
    work.number = QStringLiteral("+4861%1").arg(id, 7, 10, QLatin1Char('0'));
    work.comment = QStringLiteral("work");
    work.cmtType = QStringLiteral("Work");
    work.defaultNo = 1;
    c.phones << work;
    if (id % 2 == 0) {
        Phone mobile;
        mobile.id = id * 10 + 1;
        mobile.number = QStringLiteral("+4860%1").arg(id, 7, 10, QLatin1Char('0'));
        mobile.comment = QStringLiteral("mobile");
        mobile.cmtType = QStringLiteral("Mobile");
        c.phones << mobile;
    }
    return c;
}

QString PeerSync::phoneXml(const Phone &p) const
{
    return QStringLiteral("<Phone><PhoneId>%1</PhoneId><Number>%2</Number><Comment>%3</Comment><ServiceId>%4</ServiceId>"
                          "<CmtType>%5</CmtType><DefaultNo>%6</DefaultNo><CLIR>0</CLIR><VIP>%7</VIP></Phone>")
        .arg(p.id)
        .arg(p.number.toHtmlEscaped(), p.comment.toHtmlEscaped())
        .arg(p.serviceId)
        .arg(p.cmtType.toHtmlEscaped())
        .arg(p.defaultNo)
        .arg(p.vip);
}

// Builds the complete row of a contact, as whole-set rounds and AddRow or Update changes carry it.
// The group and phone elements repeat, one for each entry.
QString PeerSync::contactXml(const Contact &c) const
{
    QString xml = QStringLiteral("<Contact><ContactId>%1</ContactId><Name>%2</Name>").arg(c.id).arg(c.name.toHtmlEscaped());
    // A contact without an extension gets neither element, rather than empty ones.
    if (!c.extNo.isEmpty())
        xml += QStringLiteral("<ExtNo>%1</ExtNo><IdExtNo>%2</IdExtNo>").arg(c.extNo.toHtmlEscaped()).arg(c.idExtNo);
    xml += QStringLiteral("<Favourite>%1</Favourite><Private>%2</Private><Type>%3</Type>"
                          "<DefaultPhoneId>%4</DefaultPhoneId>")
               .arg(c.favourite)
               .arg(c.isPrivate)
               .arg(c.type.toHtmlEscaped())
               .arg(c.defaultPhoneId);
    for (int group : c.groups)
        xml += QStringLiteral("<GroupId>%1</GroupId>").arg(group);
    xml += QStringLiteral("<Info>%1</Info>").arg(c.info.toHtmlEscaped());
    for (const Phone &p : c.phones)
        xml += phoneXml(p);
    return xml + QStringLiteral("</Contact>");
}

QString PeerSync::groupXml(const Group &g) const
{
    return QStringLiteral("<Group><GroupId>%1</GroupId><Name>%2</Name><Favourite>%3</Favourite><Private>%4</Private>"
                          "<Department>%5</Department></Group>")
        .arg(g.id)
        .arg(g.name.toHtmlEscaped())
        .arg(g.favourite)
        .arg(g.isPrivate)
        .arg(g.department);
}

// Keeps the contact records and the Book set in step: the record is what later edits start from,
// the XML is what onSync() sends. For a DelRow only the contact's id is read, and the row carries
// nothing else.
void PeerSync::recordContact(const QString &rowType, const Contact &contact)
{
    if (rowType == QLatin1String("DelRow"))
        m_contacts.remove(contact.id);
    else
        m_contacts.insert(contact.id, contact);
    record(Book, rowType, contact.id,
           rowType == QLatin1String("DelRow")
               ? QStringLiteral("<Contact><ContactId>%1</ContactId></Contact>").arg(contact.id)
               : contactXml(contact));
}

// Groups and contacts share the key space of the Book set, and a whole-set round walks it in
// ascending order. Both forms are negative for group ids from 1 up to the base, so groups come
// before contacts with positive ids. Groups 1 and 2 get -16777215 and -16777214 in id order,
// otherwise -1 and -2, which sends group 2 first.
int PeerSync::groupKey(int groupId) const
{
    return m_groupsInIdOrder ? groupId - kGroupKeyBase : -groupId;
}

void PeerSync::addDepartment(int id, const QString &name, bool favourite)
{
    Group group;
    group.id = id;
    group.name = name;
    group.favourite = favourite ? 1 : 0;
    group.department = id;
    m_groupRecords.insert(id, group);
    // groups before contacts in a whole-set round: their keys sort first
    record(Book, QStringLiteral("AddRow"), groupKey(id), groupXml(group));
}

// A row given through addCallRow() wins; any other id is worked out from the number alone. Id 5
// starts 5 * 600 seconds after 08:00, at 08:50, and 5 % 3 = 2 makes it a missed call: no duration,
// no recording, unread, from number 2005.
PeerSync::CallRow PeerSync::callRow(int id) const
{
    const auto given = m_callRows.constFind(id);
    if (given != m_callRows.constEnd())
        return *given;
    CallRow row;
    static const char *const kinds[] = {"OutCall", "InCall", "Missed"};
    row.id = id;
    row.start = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(qint64(id) * 600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.kind = QLatin1String(kinds[id % 3]);
    row.number = QString::number(2000 + id % 500);
    row.name = QStringLiteral("Caller %1").arg(id);
    const bool missed = id % 3 == 2;
    row.duration = missed ? 0 : 30 + id % 300;
    // The middle test keeps a zero setting from reaching the remainder; with it no call is
    // recorded.
    row.recorded = !missed && m_recordedEvery > 0 && id % m_recordedEvery == 0;
    row.unread = missed;
    return row;
}

// The id and the recorded flag of the given row are overwritten here, whatever the caller set.
int PeerSync::addCallRow(CallRow row)
{
    DataSet &data = m_sets[HistoryCall];
    row.id = data.nextId++;
    row.recorded = row.kind != QLatin1String("Missed") && m_recordedEvery > 0 && row.id % m_recordedEvery == 0;
    // Must come before call(), which reads the row back through callRow() and would otherwise send
    // a generated one.
    m_callRows.insert(row.id, row);
    record(HistoryCall, QStringLiteral("AddRow"), row.id, call(row.id));
    return row.id;
}

// The row is stored as XML only and gets no entry in m_messageIds, so a later change has to name
// the returned id through changeMessageRow().
int PeerSync::addMessageRow(const MessageRow &row)
{
    DataSet &data = m_sets[HistoryMsg];
    const int id = data.nextId++;
    QString fields = element(QStringLiteral("Date"), row.date)
                     + element(QStringLiteral("Type"), row.incoming ? QStringLiteral("ChatIn") : QStringLiteral("ChatOut"))
                     + element(QStringLiteral("Number"), row.number) + element(QStringLiteral("Text"), row.text)
                     + element(QStringLiteral("Unread"), row.unread ? QStringLiteral("1") : QStringLiteral("0"))
                     + element(QStringLiteral("Status"), QStringLiteral("Sent")) + element(QStringLiteral("StatusDate"), row.date);
    // Only outgoing messages have a delivery report; it is given the message's own date.
    if (!row.incoming)
        fields += element(QStringLiteral("Report"), QStringLiteral("Delivered")) + element(QStringLiteral("ReportDate"), row.date);
    if (!row.userData.isEmpty())
        fields += element(QStringLiteral("UData"), row.userData);
    // The fields are joined on after arg() has run, so a percent sign in a message text cannot be
    // taken for a placeholder.
    record(HistoryMsg, QStringLiteral("AddRow"), id,
           QStringLiteral("<HistoryMsg><MId>%1</MId>").arg(id) + fields + QStringLiteral("</HistoryMsg>"));
    return id;
}

QString PeerSync::call(int id) const
{
    const CallRow row = callRow(id);
    return QStringLiteral("<HistoryCall><HId>%1</HId><StartTime>%2</StartTime><HType>%3</HType>"
                          "<CNumber>%4</CNumber><CName>%5</CName><DurationTime>%6</DurationTime>"
                          "<Unread>%7</Unread><Record>%8</Record><Attempts>1</Attempts></HistoryCall>")
        .arg(QString::number(id), row.start.toHtmlEscaped(), row.kind, row.number.toHtmlEscaped(),
             row.name.toHtmlEscaped(), QString::number(row.duration), QString::number(row.unread ? 1 : 0),
             QString::number(row.recorded ? 1 : 0));
}

// Message 1 is dated 09:05, five minutes after the base time, and comes in as a ChatIn from 2001;
// even ids are ChatOut. The id fills both places marked %1.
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

void PeerSync::record(Set set, const QString &rowType, int id, const QString &rowObject, const QString &wholeObject)
{
    record(m_sets[set], rowType, id, rowObject, wholeObject);
}

// A change has two forms: rowObject goes into the change list for clients that follow along,
// wholeObject into the current objects for whole-set rounds. They differ when a row carries only
// part of an object; an empty wholeObject means rowObject is already complete. A DelRow drops the
// object and stays in the change list.
void PeerSync::record(DataSet &data, const QString &rowType, int id, const QString &rowObject,
                      const QString &wholeObject)
{
    // Each change takes the next number, so the numbers in the list have no gaps; onSync() relies
    // on this when it works out the oldest marker it can still serve.
    data.counter += 1;
    if (rowType == QLatin1String("DelRow"))
        data.objects.remove(id);
    else
        data.objects.insert(id, wholeObject.isEmpty() ? rowObject : wholeObject);
    data.changes.append({data.counter, rowType, rowObject});
}

// Starts the three shared sets anew and fills them with made-up data. The number of groups has to
// be set before the contacts are made, because generatedContact() spreads them over the groups.
// Group 1 becomes the favourite.
void PeerSync::generate(int contacts, int groups, int calls, int messages)
{
    for (DataSet &data : m_sets)
        data = DataSet();
    m_contacts.clear();
    m_groupRecords.clear();
    m_groups = groups;
    m_groupsInIdOrder = false;
    m_messageIds.clear();
    m_callRows.clear();
    forgetMarkers();
    for (int g = 1; g <= groups; ++g)
        addDepartment(g, QStringLiteral("Group %1").arg(g), g == 1);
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
        recordContact(QStringLiteral("AddRow"), generatedContact(id, QStringLiteral("Contact %1").arg(id)));
    }
}

// An id the book does not hold is filled in with its generated contact under the new name, and
// still goes out as an Update.
void PeerSync::renameContact(int contactId, const QString &name)
{
    Contact c = m_contacts.value(contactId, generatedContact(contactId, name));
    c.name = name;
    recordContact(QStringLiteral("Update"), c);
}

// Only the phone whose id is the contact's default changes. Without such a phone the numbers stay
// as they are, but the Update is recorded all the same.
void PeerSync::renumberContact(int contactId, const QString &number)
{
    Contact c = m_contacts.value(contactId);
    for (Phone &phone : c.phones) {
        if (phone.id == c.defaultPhoneId)
            phone.number = number;
    }
    recordContact(QStringLiteral("Update"), c);
}

QMap<int, QString> PeerSync::contactNames() const
{
    QMap<int, QString> names;
    for (const Contact &c : m_contacts)
        names.insert(c.id, c.name);
    return names;
}

// Gives an empty string when the contact is unknown or none of its phones has the default id.
QString PeerSync::defaultNumberOf(int contactId) const
{
    const Contact c = m_contacts.value(contactId);
    for (const Phone &phone : c.phones) {
        if (phone.id == c.defaultPhoneId)
            return phone.number;
    }
    return QString();
}

// A blank contact with just the id is enough, since recordContact() reads nothing else for a
// DelRow. The change is recorded even when the book holds no such contact.
void PeerSync::deleteContact(int contactId)
{
    Contact c;
    c.id = contactId;
    recordContact(QStringLiteral("DelRow"), c);
}

int PeerSync::addGroup(const QString &name, bool isPrivate, bool favourite)
{
    Group group;
    // One above the highest id in use; lastKey() may not be called on an empty map, hence the
    // separate first id. With groups 1 to 3, deleting 3 frees that id for the next new group.
    group.id = m_groupRecords.isEmpty() ? 1 : m_groupRecords.lastKey() + 1;
    group.name = name;
    group.isPrivate = isPrivate ? 1 : 0;
    group.favourite = favourite ? 1 : 0;
    m_groupRecords.insert(group.id, group);
    record(Book, QStringLiteral("AddRow"), groupKey(group.id), groupXml(group));
    return group.id;
}

void PeerSync::renameGroup(int groupId, const QString &name)
{
    if (!m_groupRecords.contains(groupId))
        return;
    m_groupRecords[groupId].name = name;
    record(Book, QStringLiteral("Update"), groupKey(groupId), groupXml(m_groupRecords.value(groupId)));
}

// The id is also taken out of the contact records, so that a contact row built later no longer
// names the group. An unknown id records nothing.
void PeerSync::deleteGroup(int groupId)
{
    if (!m_groupRecords.remove(groupId))
        return;
    for (Contact &c : m_contacts)
        c.groups.removeAll(groupId);
    record(Book, QStringLiteral("DelRow"), groupKey(groupId),
           QStringLiteral("<Group><GroupId>%1</GroupId></Group>").arg(groupId));
}

// Replaces the book with given data. Departments get their ids from their place in the list,
// starting at 1, so a favourite of 0 marks none. Here a contact is a subscriber because it has an
// extension, not by the rule for generated ids.
void PeerSync::setBook(const QStringList &departments, int favourite, const QVector<BookContact> &contacts)
{
    m_sets[Book] = DataSet();
    m_contacts.clear();
    m_groupRecords.clear();
    m_groups = departments.size();
    m_groupsInIdOrder = true;
    forgetMarkers();
    for (int g = 1; g <= departments.size(); ++g)
        addDepartment(g, departments.at(g - 1), g == favourite);
    for (const BookContact &given : contacts) {
        Contact c;
        c.id = given.id;
        c.name = given.name;
        if (!given.extension.isEmpty()) {
            c.extNo = given.extension;
            c.idExtNo = given.id;
            c.subscriber = true;
        }
        c.favourite = given.favourite ? 1 : 0;
        c.groups = given.groups;
        c.info = given.info;
        if (!given.mobile.isEmpty()) {
            Phone mobile;
            // Phone ids come from a running number here, not from the contact id, and phones that
            // clients add draw on the same number.
            mobile.id = m_nextPhoneId++;
            mobile.number = given.mobile;
            mobile.comment = QStringLiteral("mobile");
            mobile.cmtType = QStringLiteral("Mobile");
            mobile.defaultNo = 1;
            c.defaultPhoneId = mobile.id;
            c.phones << mobile;
        }
        recordContact(QStringLiteral("AddRow"), c);
        // Keeps the next free id above every given one, in whatever order they come: after 5, 9
        // and 7 it is at least 10. A contact added later would otherwise replace one of these.
        m_sets[Book].nextId = qMax(m_sets[Book].nextId, c.id + 1);
    }
    // The loading itself is not served as changes; a client without a current marker gets the
    // whole book instead.
    m_sets[Book].changes.clear();
}

// Each call is worked out from its new id. The additions stay in the change list and are not
// announced here, so the caller decides when clients hear of them.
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
    for (const Contact &c : m_contacts) {
        if (c.subscriber)
            ids << QString::number(c.id);
    }
    return ids;
}

// toInt() gives 0 for text that is not a number, so the result of the look-up counts only together
// with ok.
bool PeerSync::holdsSubscriber(const QString &id) const
{
    bool ok = false;
    const int contactId = id.toInt(&ok);
    const auto contact = m_contacts.constFind(contactId);
    return ok && contact != m_contacts.constEnd() && contact->subscriber;
}

// The fields are ready-made XML and are put in last, so percent signs in them are left alone. The
// smsId is kept so that changeMessage() can find the row again.
int PeerSync::storeMessage(const QString &smsId, const QString &fields)
{
    DataSet &data = m_sets[HistoryMsg];
    const int id = data.nextId++;
    record(HistoryMsg, QStringLiteral("AddRow"), id,
           QStringLiteral("<HistoryMsg><MId>%1</MId>%2</HistoryMsg>").arg(id).arg(fields));
    m_messageIds.insert(smsId, id);
    return id;
}

// Each login has a set of its own with its own row ids, made on first use. The same id can
// therefore occur under several logins, which is why changeMessage() also looks for the smsId in
// the row.
int PeerSync::storeMessageOf(const QString &login, const QString &smsId, const QString &fields)
{
    DataSet &data = m_userMessages[login];
    const int id = data.nextId++;
    record(data, QStringLiteral("AddRow"), id, QStringLiteral("<HistoryMsg><MId>%1</MId>%2</HistoryMsg>").arg(id).arg(fields));
    m_messageIds.insert(smsId, id);
    return id;
}

// Any row given for this id is dropped too; callRow() would from then on return generated data for
// it.
void PeerSync::deleteCall(int id)
{
    m_callRows.remove(id);
    record(HistoryCall, QStringLiteral("DelRow"), id, QStringLiteral("<HistoryCall><HId>%1</HId></HistoryCall>").arg(id));
}

// An empty login means the shared history, any other the set kept for that login.
void PeerSync::deleteMessage(int mId, const QString &login)
{
    DataSet &data = login.isEmpty() ? m_sets[HistoryMsg] : m_userMessages[login];
    record(data, QStringLiteral("DelRow"), mId, QStringLiteral("<HistoryMsg><MId>%1</MId></HistoryMsg>").arg(mId));
}

bool PeerSync::changeMessage(const QString &smsId, const QString &element, const QString &text,
                             const QString &dateElement)
{
    // An unknown smsId gives 0, which changeMessageIn() turns down.
    const int id = m_messageIds.value(smsId);
    DataSet *data = &m_sets[HistoryMsg];
    // With logins in use the shared history is left out. The row id alone does not tell whose row
    // is meant, so a set counts only if its object under that id also holds the smsId. The loop
    // ends at the first match; without one data stays null and the change is turned down.
    if (m_owners) {
        data = nullptr;
        for (auto it = m_userMessages.begin(); it != m_userMessages.end() && !data; ++it) {
            if (it->objects.contains(id) && it->objects.value(id).contains(QStringLiteral("<SMSId>") + smsId))
                data = &it.value();
        }
    }
    return changeMessageIn(data, id, element, text, dateElement);
}

bool PeerSync::changeMessageRow(int mId, const QString &element, const QString &text, const QString &dateElement)
{
    return changeMessageIn(&m_sets[HistoryMsg], mId, element, text, dateElement);
}

// Records a single UpdateAll row that stands for all messages with the number up to mId, instead
// of one change for each. The type tells whether the user's own messages or the received ones are
// meant.
void PeerSync::readAllUpTo(int mId, const QString &number, bool own)
{
    DataSet &data = m_sets[HistoryMsg];
    const QString row = QStringLiteral("<HistoryMsg><MId>%1</MId><Type>%2</Type><Number>%3</Number><Unread>0</Unread>"
                                       "</HistoryMsg>")
                            .arg(mId)
                            .arg(own ? QStringLiteral("ChatOut") : QStringLiteral("ChatIn"), number.toHtmlEscaped());
    // the history's own row of that MId stays whole for a later full synchronisation
    record(data, QStringLiteral("UpdateAll"), mId, row, data.objects.value(mId, row));
    announceChange(HistoryMsg);
}

// Sets one element and its date element in a stored message, then records and announces the
// complete object, not just the changed fields. The parameter called element hides the helper
// function of that name here.
bool PeerSync::changeMessageIn(DataSet *data, int id, const QString &element, const QString &text,
                               const QString &dateElement)
{
    // Id 0 stands for a message that was not found.
    if (!id || !data || !data->objects.contains(id))
        return false;
    QString object = data->objects.value(id);
    const auto put = [&object](const QString &name, const QString &value) {
        // Matches the element with text or in its empty form, so a value can be emptied and filled
        // again. Escaped text has no "<", which lets the pattern stop at the closing tag.
        const QRegularExpression old(QStringLiteral("<%1>[^<]*</%1>|<%1/>").arg(name));
        const QString now = value.isEmpty() ? QStringLiteral("<%1/>").arg(name)
                                            : QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
        if (object.contains(old))
            object.replace(old, now);
        else
            object.insert(object.lastIndexOf(QLatin1String("</HistoryMsg>")), now);
    };
    put(element, text);
    put(dateElement, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    record(*data, QStringLiteral("Update"), id, object);
    announceChange(HistoryMsg);
    return true;
}

// The notice names the set but carries no rows and no marker.
void PeerSync::announceChange(Set set)
{
    m_peer->sendDocument(QStringLiteral("Sync"),
                         QStringLiteral("<Change_EV><SyncType>%1</SyncType></Change_EV>").arg(syncTypeName(set)));
}

// Every row has its own marker, so a client can go on from whichever row it took last.
QString PeerSync::row(Set set, const QString &marker, const QString &rowType, const QString &object) const
{
    return QStringLiteral("<Row><Marker>%1</Marker><SyncType>%2</SyncType><RowType>%3</RowType>%4</Row>")
        .arg(marker, syncTypeName(set), rowType, object);
}

// Serves one piece of a set. The client's marker alone says where to go on, so the peer keeps no
// position for each client. A marker with another epoch, an unreadable one or one outside the
// change list starts a whole-set round.
void PeerSync::onSync(PbxPeerSession *session, const PeerElement &request)
{
    const QString type = request.value(QStringLiteral("SyncType"));
    const Set set = type == QLatin1String("Book") ? Book
                    : type == QLatin1String("HistoryCall") ? HistoryCall
                                                           : HistoryMsg;
    // Held requests are kept with their session until releaseAnswers() passes them here again.
    // This test comes before the one for lost answers, so a request may be held first and then
    // lost.
    if (m_hold[set]) {
        m_held[set].append({session, request});
        return;
    }
    if (m_lose[set] > 0) {
        --m_lose[set];
        ++m_answersLost;
        return;
    }
    // With logins in use each user has a message history of their own; the book and the calls are
    // shared by all.
    DataSet &data = set == HistoryMsg && m_owners ? m_userMessages[m_owners->loginOf(session)] : m_sets[set];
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
        // The oldest usable marker is the one just before the first change kept. With changes 5 to
        // 9 in the list, markers 4 to 9 can be followed, while 3 has missed a change and 10 was
        // not reached yet. With an empty list only the current counter fits.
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
            // Checked before the change is taken, so last stays at the change sent last and the
            // next request goes on from there.
            if (rows.size() == limit)
                break;
            last = change.counter;
            rows << row(set, epoch + QString::number(last), change.rowType, change.object);
        }
        // RowEnd tells the client it is up to date and comes on top of the limit. With changes 5
        // to 9, marker 4 and limit 3, the first answer has 5, 6 and 7; the next has 8, 9 and
        // RowEnd.
        if (last == data.counter)
            rows << row(set, epoch + QString::number(last), QStringLiteral("RowEnd"), QString());
    } else {
        // whole set: resume after the last key an earlier answer of this round carried
        qint64 round = data.counter;
        auto it = data.objects.constBegin();
        if (body.startsWith(kFullPrefix)) {
            const QStringList parts = body.mid(1).split(QLatin1Char('/'));
            round = parts.value(0).toLongLong();
            // Takes the first key above the one sent last, so the round goes on properly even if
            // that object has been deleted since. For "F9/12" the round is 9 and the next key is
            // 13 or higher.
            if (parts.size() > 1)
                it = data.objects.upperBound(parts.value(1).toInt());
        } else {
            // Only the first answer of a round has the DelAll row, and it counts towards the
            // limit: with 30 rows, 29 objects follow it. An empty set gives just DelAll and
            // RowEnd.
            rows << row(set, epoch + kFullPrefix + QString::number(round), QStringLiteral("DelAll"), QString());
        }
        for (; it != data.objects.constEnd() && rows.size() < limit; ++it)
            rows << row(set, epoch + kFullPrefix + QString::number(round) + QLatin1Char('/') + QString::number(it.key()),
                        QStringLiteral("AddRow"), it.value());
        // The test is for the end of the set, not for the limit, so a last piece that fills the
        // limit exactly still gets its RowEnd in the same answer.
        if (it == data.objects.constEnd())
            rows << row(set, epoch + QString::number(round), QStringLiteral("RowEnd"), QString());
    }
    // Counts DelAll and RowEnd as well as the data rows.
    data.rowsSent += rows.size();
    ++m_answers;
    session->sendRaw(m_peer->document(QStringLiteral("Sync"),
                                      QStringLiteral("<Records_ANS><CId>%1</CId>%2</Records_ANS>")
                                          .arg(request.value(QStringLiteral("CId")), rows.join(QString()))));
}

// The hold has to be lifted first, or onSync() would put each request back. The list is taken out
// whole before the loop, so nothing alters it meanwhile. The answers show the data as it is at
// release, not as it was when the requests came.
void PeerSync::releaseAnswers(Set set)
{
    m_hold[set] = false;
    const auto held = std::exchange(m_held[set], {});
    for (const auto &request : held) {
        if (request.first)
            onSync(request.first, request.second);
    }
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

// ---- changes of the client ----

PeerSync::Phone PeerSync::phoneFrom(const PeerElement &element)
{
    Phone p;
    p.number = element.value(QStringLiteral("Number"));
    p.comment = element.value(QStringLiteral("Comment"));
    p.cmtType = element.value(QStringLiteral("CmtType"));
    p.serviceId = element.value(QStringLiteral("ServiceId")).toInt();
    p.defaultNo = element.value(QStringLiteral("DefaultNo")).toInt();
    p.vip = element.value(QStringLiteral("VIP")).toInt();
    return p;
}

// Applies one row of a client's request to the book and returns false, with nothing changed, for
// an unknown contact or row type; the client then gets a refusal.
bool PeerSync::applyContactChange(const QString &rowType, const PeerElement &element)
{
    const int id = element.value(QStringLiteral("ContactId")).toInt();
    QList<int> groups;
    QVector<PeerElement> phones;
    for (const PeerElement &child : element.children) {
        if (child.name == QLatin1String("GroupId"))
            groups << child.text.toInt();
        else if (child.name == QLatin1String("Phone"))
            phones << child;
    }

    if (rowType == QLatin1String("AddRow")) {
        Contact c;
        // The peer gives out the id and ignores any ContactId in the request. The client learns
        // the contact's and the phones' ids from the recorded row.
        c.id = m_sets[Book].nextId++;
        c.name = element.value(QStringLiteral("Name"));
        c.favourite = element.value(QStringLiteral("Favourite")).toInt() != 0 ? 1 : 0;
        c.isPrivate = element.value(QStringLiteral("Private")).toInt() != 0 ? 1 : 0;
        c.type = element.value(QStringLiteral("Type"));
        c.info = element.value(QStringLiteral("Info"));
        // the peer's rule for every contact it makes up, also one the client adds
        c.subscriber = isSubscriber(c.id);
        c.groups = groups;
        for (const PeerElement &p : qAsConst(phones)) {
            Phone phone = phoneFrom(p);
            phone.id = m_nextPhoneId++;
            // If several phones are marked as default, the last one counts.
            if (phone.defaultNo != 0)
                c.defaultPhoneId = phone.id;
            c.phones << phone;
        }
        recordContact(rowType, c);
        return true;
    }
    if (!m_contacts.contains(id))
        return false;
    Contact c = m_contacts.value(id);
    if (rowType == QLatin1String("DelRow")) {
        recordContact(rowType, c);
        return true;
    }
    if (rowType == QLatin1String("Update")) {
        // An element that is present but empty clears the value, while a missing one leaves it
        // alone; value() by itself would not show the difference.
        if (element.has(QStringLiteral("Name")))
            c.name = element.value(QStringLiteral("Name"));
        if (element.has(QStringLiteral("Favourite")))
            c.favourite = element.value(QStringLiteral("Favourite")).toInt() != 0 ? 1 : 0;
        if (element.has(QStringLiteral("Info")))
            c.info = element.value(QStringLiteral("Info"));
        // Phones are matched by PhoneId and unknown ids are passed over, so an Update neither adds
        // nor removes a phone. The default mark and the group elements of the row are not taken
        // over either.
        for (const PeerElement &p : qAsConst(phones)) {
            const int phoneId = p.value(QStringLiteral("PhoneId")).toInt();
            for (Phone &phone : c.phones) {
                if (phone.id != phoneId)
                    continue;
                const Phone changed = phoneFrom(p);
                phone.number = changed.number;
                phone.comment = changed.comment;
                phone.cmtType = changed.cmtType;
                phone.serviceId = changed.serviceId;
                phone.vip = changed.vip;
            }
        }
        recordContact(rowType, c);
        return true;
    }
    // fields: the row carries only what changed, the whole set keeps the contact as it is now
    const bool add = rowType == QLatin1String("AddField");
    if (!add && rowType != QLatin1String("DelField"))
        return false;
    QString fields;
    for (int group : qAsConst(groups)) {
        if (add && !c.groups.contains(group))
            c.groups << group;
        else if (!add)
            c.groups.removeAll(group);
        // The row lists each group the client named, even one the contact already had or did not
        // have.
        fields += QStringLiteral("<GroupId>%1</GroupId>").arg(group);
    }
    for (const PeerElement &p : qAsConst(phones)) {
        if (add) {
            Phone phone = phoneFrom(p);
            phone.id = m_nextPhoneId++;
            c.phones << phone;
            fields += phoneXml(phone);
        } else {
            const int phoneId = p.value(QStringLiteral("PhoneId")).toInt();
            // Runs from the back so that removing an entry does not shift those still to be
            // visited.
            for (int i = c.phones.size() - 1; i >= 0; --i) {
                if (c.phones.at(i).id == phoneId)
                    c.phones.removeAt(i);
            }
            fields += QStringLiteral("<Phone><PhoneId>%1</PhoneId></Phone>").arg(phoneId);
        }
    }
    // Does not go through recordContact(), which would send the complete contact as the change.
    m_contacts.insert(c.id, c);
    record(Book, rowType, c.id, QStringLiteral("<Contact><ContactId>%1</ContactId>%2</Contact>").arg(c.id).arg(fields),
           contactXml(c));
    return true;
}

// The group counterpart of applyContactChange(): the peer gives out the id of a new group, an
// Update changes only the name and the favourite mark, and false means nothing was changed. There
// are no field rows for groups.
bool PeerSync::applyGroupChange(const QString &rowType, const PeerElement &element)
{
    if (rowType == QLatin1String("AddRow")) {
        Group g;
        g.id = m_groupRecords.isEmpty() ? 1 : m_groupRecords.lastKey() + 1;
        g.name = element.value(QStringLiteral("Name"));
        g.favourite = element.value(QStringLiteral("Favourite")).toInt() != 0 ? 1 : 0;
        g.isPrivate = element.value(QStringLiteral("Private")).toInt() != 0 ? 1 : 0;
        m_groupRecords.insert(g.id, g);
        record(Book, rowType, groupKey(g.id), groupXml(g));
        return true;
    }
    const int id = element.value(QStringLiteral("GroupId")).toInt();
    if (!m_groupRecords.contains(id))
        return false;
    Group g = m_groupRecords.value(id);
    if (rowType == QLatin1String("DelRow")) {
        m_groupRecords.remove(id);
        for (Contact &c : m_contacts)
            c.groups.removeAll(id);
        record(Book, rowType, groupKey(id), QStringLiteral("<Group><GroupId>%1</GroupId></Group>").arg(id));
        return true;
    }
    if (rowType != QLatin1String("Update"))
        return false;
    if (element.has(QStringLiteral("Name")))
        g.name = element.value(QStringLiteral("Name"));
    if (element.has(QStringLiteral("Favourite")))
        g.favourite = element.value(QStringLiteral("Favourite")).toInt() != 0 ? 1 : 0;
    m_groupRecords.insert(id, g);
    record(Book, rowType, groupKey(id), groupXml(g));
    return true;
}

// Takes an edit of the book. The client gets its answer straight away, the notice to fetch the
// result follows later.
void PeerSync::onSendChange(PbxPeerSession *session, const PeerElement &request)
{
    const PeerElement row = request.child(QStringLiteral("Row"));
    const QString cId = request.value(QStringLiteral("CId"));
    if (row.value(QStringLiteral("SyncType")) != QLatin1String("Book")) {
        // read marks of the histories: taken, nothing to announce
        answer(session, request);
        return;
    }
    const QString rowType = row.value(QStringLiteral("RowType"));
    bool applied = false;
    // While refusals are left, each Book request uses one up and is turned down without being
    // looked at.
    if (m_refusals > 0) {
        --m_refusals;
    } else if (row.has(QStringLiteral("Contact"))) {
        applied = applyContactChange(rowType, row.child(QStringLiteral("Contact")));
    } else if (row.has(QStringLiteral("Group"))) {
        applied = applyGroupChange(rowType, row.child(QStringLiteral("Group")));
    }
    if (!applied) {
        m_peer->sendAnswer(session, QStringLiteral("Sync"), cId, QStringLiteral("Refused"));
        return;
    }
    ++m_changesApplied;
    answer(session, request);
    // The requests of one edit come one after the other: they are announced once, as the PBX
    // does, so that the client asks for the book once for all of them.
    if (!m_announcePending) {
        // The delay runs from the first change and later ones do not extend it. Edits at 0, 10 and
        // 20 ms share the notice at 30 ms, and one at 40 ms starts a new delay that ends at 70 ms.
        m_announcePending = true;
        QTimer::singleShot(kAnnounceDelayMs, this, [this] {
            // Cleared before the notice goes out, so that the next edit starts a notice of its
            // own.
            m_announcePending = false;
            announceChange(Book);
        });
    }
}
