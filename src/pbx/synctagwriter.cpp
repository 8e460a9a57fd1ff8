/*
 * Builds the XML requests that ask the PBX for synchronised rows, register for notices and change
 * phone-book or history data. Each public method returns one finished document: a start call opens
 * it, the elements are written to the shared writer from xml(), and finishDocument returns the
 * bytes. Change requests go through beginChange and endChange, between which the fields of the
 * changed object are written. Because the writer is shared, one document has to be finished before
 * the next is begun.
 */
#include "synctagwriter.h"

#include "contacts.h"
#include "group_names.h"
#include "phones.h"
#include "userinfo.h"

#include <QDebug>
#include <QXmlStreamWriter>

// Reverse of SyncMsgFactory::reportFromText for codes 1 and 2; another code gives an empty text.
QString SyncTagWriter::reportText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Delivered");
    case 2: return QStringLiteral("NoDelivered");
    default: return QString();
    }
}

void SyncTagWriter::writeNumber(const QString &name, int value)
{
    xml().writeTextElement(name, QString::number(value));
}

// For requests whose single value is the SyncType, such as the permission and AutoChange requests.
QByteArray SyncTagWriter::bareRequest(const QString &request, uint cId, const QString &syncType)
{
    return writeOneValueRequest(request, cId, QStringLiteral("SyncType"), syncType);
}

// The marker has three states: null leaves the element out, an empty string writes an empty Marker
// element, and other text is written as it is. With limitAlways a limit of 0 is written too;
// without it, just a limit above 0 is.
QByteArray SyncTagWriter::syncRequest(uint cId, const QString *marker, const QString &syncType, int limit,
                                      bool limitAlways)
{
    startRequestDocument(QStringLiteral("Sync_REQ"), cId);
    if (marker) {
        if (marker->isEmpty())
            xml().writeEmptyElement(QStringLiteral("Marker"));
        else
            xml().writeTextElement(QStringLiteral("Marker"), *marker);
    }
    xml().writeTextElement(QStringLiteral("SyncType"), syncType);
    if (limitAlways || limit > 0)
        writeNumber(QStringLiteral("Limit"), limit);
    return finishDocument();
}

QByteArray SyncTagWriter::writeGetPermission_REQ_Book(uint cId)
{
    return bareRequest(QStringLiteral("GetPermission_REQ"), cId, QStringLiteral("Book"));
}

QByteArray SyncTagWriter::writeSync_REQ_Book(uint cId, const QByteArray &marker, int limit)
{
    // The local copy is needed because syncRequest takes a pointer; it is used during the call
    // alone, so the copy lives long enough.
    const QString text = QString::fromLatin1(marker);
    return syncRequest(cId, &text, QStringLiteral("Book"), limit, true);
}

QByteArray SyncTagWriter::writeSync_REQ_HistoryCall(uint cId, const QByteArray &marker, int limit)
{
    const QString text = QString::fromLatin1(marker);
    return syncRequest(cId, &text, QStringLiteral("HistoryCall"), limit, true);
}

// Builds the same request as writeSync_REQ_HistoryCall, but takes the marker as a QString and so
// needs no conversion.
QByteArray SyncTagWriter::writeSync_REQ_HistoryCallUpdates(uint cId, const QString &marker, int limit)
{
    return syncRequest(cId, &marker, QStringLiteral("HistoryCall"), limit, true);
}

// Passes null and not an empty string, so the document has no Marker element at all. An empty
// marker given to writeSync_REQ_HistoryCall would still write an empty one.
QByteArray SyncTagWriter::writeSync_REQ_HistoryCallNoMarker(uint cId, int limit)
{
    return syncRequest(cId, nullptr, QStringLiteral("HistoryCall"), limit, true);
}

// An empty marker is logged but still sent, as an empty element. Unlike for the book and the
// calls, a limit of 0 leaves Limit out.
QByteArray SyncTagWriter::writeSync_REQ_HistoryMsg(uint cId, const QString &marker, int limit)
{
    if (marker.isEmpty())
        qDebug() << "SyncTagWriter::writeSync_REQ_HistoryMsg" << "Pusty marker";
    return syncRequest(cId, &marker, QStringLiteral("HistoryMsg"), limit, false);
}

QByteArray SyncTagWriter::writeAutoChange_REQ_Book(uint cId)
{
    return bareRequest(QStringLiteral("AutoChange_REQ"), cId, QStringLiteral("Book"));
}

QByteArray SyncTagWriter::writeAutoChange_REQ_HistoryCall(uint cId)
{
    return bareRequest(QStringLiteral("AutoChange_REQ"), cId, QStringLiteral("HistoryCall"));
}

// The option is the name of an empty element and not a value, so it must be a valid XML name.
QByteArray SyncTagWriter::registerRequest(uint cId, const QString &syncType, const QString &option)
{
    startRequestDocument(QStringLiteral("Register_REQ"), cId);
    xml().writeTextElement(QStringLiteral("SyncType"), syncType);
    xml().writeEmptyElement(option);
    return finishDocument();
}

QByteArray SyncTagWriter::writeRegister_REQ_Book(uint cId)
{
    return registerRequest(cId, QStringLiteral("Book"), QStringLiteral("SendOnline"));
}

// The call history registers with UnreadNum, while the book and the messages use SendOnline.
QByteArray SyncTagWriter::writeRegister_REQ_HistoryCall(uint cId)
{
    return registerRequest(cId, QStringLiteral("HistoryCall"), QStringLiteral("UnreadNum"));
}

QByteArray SyncTagWriter::writeRegister_REQ_HistoryMsg(uint cId)
{
    return registerRequest(cId, QStringLiteral("HistoryMsg"), QStringLiteral("SendOnline"));
}

// ---- change requests ----

void SyncTagWriter::beginChange(uint cId, const QString &rowType, const QString &syncType, const QString &object)
{
    startRequestDocument(QStringLiteral("SendChange_REQ"), cId);
    xml().writeStartElement(QStringLiteral("Row"));
    xml().writeTextElement(QStringLiteral("RowType"), rowType);
    xml().writeTextElement(QStringLiteral("SyncType"), syncType);
    // Opened last and left open, as is Row, so that what the caller writes next lands inside the
    // object, while RowType and SyncType stand beside it.
    xml().writeStartElement(object);
}

// Writes no end elements of its own: Row and the object are still open here and are left to
// finishDocument. A caller must therefore have closed whatever it opened inside the object.
QByteArray SyncTagWriter::endChange()
{
    return finishDocument();
}

// The flags follow the kind of change: a new contact's phone has no id but a DefaultNo, an updated
// one has its id and no DefaultNo, and a phone added to an existing contact has neither. Phone is
// closed here because further elements may follow it in the contact.
void SyncTagWriter::writePhone(Phones *phone, bool withId, bool withDefault)
{
    xml().writeStartElement(QStringLiteral("Phone"));
    if (withId)
        writeNumber(QStringLiteral("PhoneId"), phone->getPh_id());
    xml().writeTextElement(QStringLiteral("Number"), phone->getPh_number());
    xml().writeTextElement(QStringLiteral("Comment"), phone->getPh_comment());
    // A service id of 0 is sent as an empty element and not as the number 0.
    if (phone->getPh_serviceId() == 0)
        xml().writeEmptyElement(QStringLiteral("ServiceId"));
    else
        writeNumber(QStringLiteral("ServiceId"), phone->getPh_serviceId());
    xml().writeTextElement(QStringLiteral("CmtType"), phone->getPh_cmtType());
    if (withDefault)
        writeNumber(QStringLiteral("DefaultNo"), phone->getPh_defaultNo());
    // VIP is left out altogether unless the user has the VIP book.
    if (UserInfo::hasVipBook())
        writeNumber(QStringLiteral("VIP"), phone->getPh_vip());
    xml().writeEndElement();
}

// Info is written even when there is none: the text Contacts::emptyInfo is replaced by an empty
// one, so it does not reach the PBX as if it were real info.
void SyncTagWriter::writeInfo(Contacts *contact)
{
    const QString info = contact->getCont_info();
    xml().writeTextElement(QStringLiteral("Info"), info == Contacts::emptyInfo ? QString() : info);
}

// Writes one GroupId element for each group, and nothing for a contact without groups.
void SyncTagWriter::writeGroupIds(Contacts *contact)
{
    const QList<int> ids = contact->getCont_groupId();
    for (int id : ids)
        writeNumber(QStringLiteral("GroupId"), id);
}

// The contact has no id to send yet, and neither do its phones. Phones with an empty number are
// left out, as is an empty name.
QByteArray SyncTagWriter::writeSendChange_REQ_AddRowContact(uint cId, Contacts *contact)
{
    beginChange(cId, QStringLiteral("AddRow"), QStringLiteral("Book"), QStringLiteral("Contact"));
    if (!contact->getCont_name().isEmpty())
        xml().writeTextElement(QStringLiteral("Name"), contact->getCont_name());
    writeNumber(QStringLiteral("Favourite"), contact->getCont_favorite());
    writeNumber(QStringLiteral("Private"), contact->getCont_private());
    xml().writeTextElement(QStringLiteral("Type"), contact->getCont_type());
    for (Phones *phone : contact->getCont_phones()) {
        if (!phone->getPh_number().isEmpty())
            writePhone(phone, false, true);
    }
    writeGroupIds(contact);
    writeInfo(contact);
    return endChange();
}

QByteArray SyncTagWriter::writeSendChange_REQ_UpdateContact(uint cId, Contacts *contact)
{
    beginChange(cId, QStringLiteral("Update"), QStringLiteral("Book"), QStringLiteral("Contact"));
    writeNumber(QStringLiteral("ContactId"), contact->getCont_id());
    // A contact with an extension number is sent without its name, and so is one whose name is
    // empty.
    if (contact->getCont_extno().isEmpty() && !contact->getCont_name().isEmpty())
        xml().writeTextElement(QStringLiteral("Name"), contact->getCont_name());
    for (Phones *phone : contact->getCont_phones()) {
        // A phone with id 0 has nothing to be addressed by in an update;
        // writeSendChange_REQ_AddFieldPhone sends those.
        if (phone->getPh_id() != 0)
            writePhone(phone, true, false);
    }
    writeInfo(contact);
    writeGroupIds(contact);
    return endChange();
}

QByteArray SyncTagWriter::writeSendChange_REQ_DelRowContact(uint cId, Contacts *contact)
{
    beginChange(cId, QStringLiteral("DelRow"), QStringLiteral("Book"), QStringLiteral("Contact"));
    writeNumber(QStringLiteral("ContactId"), contact->getCont_id());
    return endChange();
}

// Returns an empty array when there is nothing to add, so the caller has to check for that before
// sending. Of three phones, id 0 with "100", id 7 with "200" and id 0 without a number, the first
// alone is written.
QByteArray SyncTagWriter::writeSendChange_REQ_AddFieldPhone(uint cId, const QVector<Phones *> &phones,
                                                            int contactId)
{
    // Checked before beginChange so that no document is left half written. The condition must stay
    // the same as in the loop below, or a request could go out without phones.
    bool any = false;
    for (Phones *phone : phones)
        any = any || (phone->getPh_id() == 0 && !phone->getPh_number().isEmpty());
    if (!any)
        return QByteArray();
    beginChange(cId, QStringLiteral("AddField"), QStringLiteral("Book"), QStringLiteral("Contact"));
    writeNumber(QStringLiteral("ContactId"), contactId);
    for (Phones *phone : phones) {
        if (phone->getPh_id() == 0 && !phone->getPh_number().isEmpty())
            writePhone(phone, false, false);
    }
    return endChange();
}

QByteArray SyncTagWriter::writeSendChange_REQ_DelFieldPhone(uint cId, const QVector<Phones *> &phones,
                                                            int contactId)
{
    beginChange(cId, QStringLiteral("DelField"), QStringLiteral("Book"), QStringLiteral("Contact"));
    writeNumber(QStringLiteral("ContactId"), contactId);
    for (Phones *phone : phones) {
        // A phone with id 0 has no PhoneId to name in the request. For the others the id is
        // enough, so writePhone with its full set of fields is not used.
        if (phone->getPh_id() == 0)
            continue;
        xml().writeStartElement(QStringLiteral("Phone"));
        writeNumber(QStringLiteral("PhoneId"), phone->getPh_id());
        xml().writeEndElement();
    }
    return endChange();
}

// Sends every group id the given object holds, so the contact passed in should carry the groups to
// add.
QByteArray SyncTagWriter::writeSendChange_REQ_AddFieldGroupId(uint cId, Contacts *contact)
{
    beginChange(cId, QStringLiteral("AddField"), QStringLiteral("Book"), QStringLiteral("Contact"));
    writeNumber(QStringLiteral("ContactId"), contact->getCont_id());
    writeGroupIds(contact);
    return endChange();
}

// Names every group id the given object holds, so passing a contact with its full list asks for
// its removal from all of them.
QByteArray SyncTagWriter::writeSendChange_REQ_DelFieldGroupId(uint cId, Contacts *contact)
{
    beginChange(cId, QStringLiteral("DelField"), QStringLiteral("Book"), QStringLiteral("Contact"));
    writeNumber(QStringLiteral("ContactId"), contact->getCont_id());
    writeGroupIds(contact);
    return endChange();
}

// Takes the present state and sends the opposite: current 1 writes "0", current 0 writes "1".
// Passing the wanted state would therefore ask for the reverse.
QByteArray SyncTagWriter::writeSendChange_REQ_UpdateContactFavourite(uint cId, const QString &contactId,
                                                                     int current)
{
    beginChange(cId, QStringLiteral("Update"), QStringLiteral("Book"), QStringLiteral("Contact"));
    xml().writeTextElement(QStringLiteral("ContactId"), contactId);
    xml().writeTextElement(QStringLiteral("Favourite"), current != 0 ? QStringLiteral("0") : QStringLiteral("1"));
    return endChange();
}

QByteArray SyncTagWriter::writeSendChange_REQ_AddRowGroup(uint cId, Group_Names *group)
{
    beginChange(cId, QStringLiteral("AddRow"), QStringLiteral("Book"), QStringLiteral("Group"));
    xml().writeTextElement(QStringLiteral("Name"), group->getGn_name());
    // Both flags are brought down to 0 or 1, so a stored 5 is sent as 1.
    writeNumber(QStringLiteral("Favourite"), group->getGn_favourite() != 0 ? 1 : 0);
    writeNumber(QStringLiteral("Private"), group->getGn_private() != 0 ? 1 : 0);
    return endChange();
}

// An empty name is left out, but Favourite is always sent, so the group must hold its right
// favourite value even when just the name changes. The private flag is not part of this request.
QByteArray SyncTagWriter::writeSendChange_REQ_UpdateGroup(uint cId, Group_Names *group)
{
    beginChange(cId, QStringLiteral("Update"), QStringLiteral("Book"), QStringLiteral("Group"));
    writeNumber(QStringLiteral("GroupId"), group->getGn_id());
    if (!group->getGn_name().isEmpty())
        xml().writeTextElement(QStringLiteral("Name"), group->getGn_name());
    writeNumber(QStringLiteral("Favourite"), group->getGn_favourite() != 0 ? 1 : 0);
    return endChange();
}

QByteArray SyncTagWriter::writeSendChange_REQ_DelRowGroup(uint cId, Group_Names *group)
{
    beginChange(cId, QStringLiteral("DelRow"), QStringLiteral("Book"), QStringLiteral("Group"));
    writeNumber(QStringLiteral("GroupId"), group->getGn_id());
    return endChange();
}

// Sends the opposite of the present state, as writeSendChange_REQ_UpdateContactFavourite does for
// contacts.
QByteArray SyncTagWriter::writeSendChange_REQ_UpdateGroupFavourite(uint cId, const QString &groupId, int current)
{
    beginChange(cId, QStringLiteral("Update"), QStringLiteral("Book"), QStringLiteral("Group"));
    xml().writeTextElement(QStringLiteral("GroupId"), groupId);
    xml().writeTextElement(QStringLiteral("Favourite"), current != 0 ? QStringLiteral("0") : QStringLiteral("1"));
    return endChange();
}

QByteArray SyncTagWriter::writeSendChange_REQ_UpdateAllHistoryCall(uint cId)
{
    beginChange(cId, QStringLiteral("UpdateAll"), QStringLiteral("HistoryCall"), QStringLiteral("HistoryCall"));
    xml().writeTextElement(QStringLiteral("Unread"), QStringLiteral("0"));
    return endChange();
}

// An hId of 0 or less and an empty number are left out; with both missing, the request has the
// same content as writeSendChange_REQ_UpdateAllHistoryCall.
QByteArray SyncTagWriter::writeSendChange_REQ_UpdateAllHistoryCallNumber(uint cId, int hId, const QString &number)
{
    beginChange(cId, QStringLiteral("UpdateAll"), QStringLiteral("HistoryCall"), QStringLiteral("HistoryCall"));
    xml().writeTextElement(QStringLiteral("Unread"), QStringLiteral("0"));
    if (hId > 0)
        writeNumber(QStringLiteral("HId"), hId);
    if (!number.isEmpty())
        xml().writeTextElement(QStringLiteral("CNumber"), number);
    return endChange();
}

// Works like the call variant, with MId and Number as the optional elements; each is decided on
// its own, so one may be sent without the other.
QByteArray SyncTagWriter::writeSendChange_REQ_UpdateAllHistoryMsg(uint cId, int mId, const QString &number)
{
    beginChange(cId, QStringLiteral("UpdateAll"), QStringLiteral("HistoryMsg"), QStringLiteral("HistoryMsg"));
    xml().writeTextElement(QStringLiteral("Unread"), QStringLiteral("0"));
    if (mId > 0)
        writeNumber(QStringLiteral("MId"), mId);
    if (!number.isEmpty())
        xml().writeTextElement(QStringLiteral("Number"), number);
    return endChange();
}

// Passes 0 and an empty number, the values for which both optional elements are left out.
QByteArray SyncTagWriter::writeSendChange_REQ_UpdateAllHistoryMsgNoFilter(uint cId)
{
    return writeSendChange_REQ_UpdateAllHistoryMsg(cId, 0, QString());
}

// The code goes through reportText, so 2 is sent as "NoDelivered". A code other than 1 or 2 would
// write an empty Report element. MId is written unchecked, so the caller must pass the id of a
// stored message.
QByteArray SyncTagWriter::writeSendChange_REQ_UpdateHistoryMsgReport(uint cId, int mId, int report)
{
    beginChange(cId, QStringLiteral("Update"), QStringLiteral("HistoryMsg"), QStringLiteral("HistoryMsg"));
    xml().writeTextElement(QStringLiteral("Report"), reportText(report));
    writeNumber(QStringLiteral("MId"), mId);
    return endChange();
}

// Code 1 is the one that reportText writes as "Delivered".
QByteArray SyncTagWriter::writeSendChange_REQ_UpdateHistoryMsgDelivered(uint cId, int mId)
{
    return writeSendChange_REQ_UpdateHistoryMsgReport(cId, mId, 1);
}
