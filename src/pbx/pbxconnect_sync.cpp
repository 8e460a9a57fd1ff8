// The synchronisation's requests (the book, the histories, their read marks and edits) and the
// registration for live events once the book is in.
#include "pbxconnect.h"

#include "appglobals.h"
#include "callstagwriter.h"
#include "contacts.h"
#include "group_names.h"
#include "linkdatabase.h"
#include "pbxinfo.h"
#include "phones.h"
#include "req_ans_manager.h"
#include "servicetagwriter.h"
#include "smstagwriter.h"
#include "statustagwriter.h"
#include "synctagwriter.h"
#include "userinfo.h"

#include <QDebug>

// ---- Sync module requests ----

void PBXConnect::writeSyncRequest(const QByteArray &document, const char *head)
{
    // The document is sent whether or not a synchronisation runs. Only the debug line depends on
    // that state, and head is used for nothing but its prefix.
    writeToSocket(document);
    // a synchronisation sends thousands of these: only the ones outside it go to the log
    if (!AppGlobals::isSyncInProgress())
        qDebug() << head << "request: " << document;
}

// Asks for the next part of the book from the given marker. An empty marker falls back to the
// overload below, which reads the stored one. The early return keeps that to one request and one
// syncRequestSent, though both overloads write their log line.
void PBXConnect::sendSync_REQ(const QString &marker)
{
    emit writeToLogger(QStringLiteral("sending request for more data with a new marker book"), true);
    if (marker.isEmpty()) {
        sendSync_REQ();
        return;
    }
    SyncTagWriter writer;
    writeSyncRequest(writer.writeSync_REQ_Book(m_manager->getNewCId(), marker.toUtf8(), m_syncLimit),
                     "PBXConnect::sendSync_REQ");
    emit syncRequestSent(QStringLiteral("Book"));
}

// Asks for the book from the marker kept in user_data. It announces itself with the same "Book" as
// the overload above, so a receiver of syncRequestSent cannot tell which marker was used.
void PBXConnect::sendSync_REQ()
{
    const QByteArray marker = m_database->storedMarker("SELECT LastBookMarker FROM user_data", "PBXConnect::sendSync_REQ");
    emit writeToLogger(QStringLiteral("sending request for more data with a latest marker book"), true);
    SyncTagWriter writer;
    writeSyncRequest(writer.writeSync_REQ_Book(m_manager->getNewCId(), marker, m_syncLimit),
                     "PBXConnect::sendSync_REQ");
    emit syncRequestSent(QStringLiteral("Book"));
}

// Continues the call history from a given marker through the writer's "updates" request, while the
// overload it falls back to on an empty marker uses writeSync_REQ_HistoryCall. Changing one of the
// two documents therefore does not change the other.
void PBXConnect::sendHistoryCallSync_REQ(const QString &marker)
{
    emit writeToLogger(QStringLiteral("sending request for more data with a new marker Call"), true);
    if (marker.isEmpty()) {
        sendHistoryCallSync_REQ();
        return;
    }
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryCallUpdates(m_manager->getNewCId(), marker, m_syncLimit));
    emit syncRequestSent(QStringLiteral("HistoryCall"));
}

// Starts the call history from the database marker. registerForLiveEvents() uses this overload
// once the registrations are out.
void PBXConnect::sendHistoryCallSync_REQ()
{
    const QByteArray marker =
        m_database->storedMarker("SELECT lastHistoryMarker FROM user_data", "PBXConnect::sendHistoryCallSync_REQ");
    qDebug() << "PBXConnect::sendHistoryCallSync_REQ" << "sendHistoryCallSync_REQ() lastMarker " << marker;
    emit writeToLogger(QStringLiteral("sending request for data with a db marker Call"), true);
    SyncTagWriter writer;
    writeSyncRequest(writer.writeSync_REQ_HistoryCall(m_manager->getNewCId(), marker, m_syncLimit),
                     "PBXConnect::sendHistoryCallSync_REQ");
    emit syncRequestSent(QStringLiteral("HistoryCall"));
}

// Unlike the call history, messages use the same writer method with a given marker and with the
// stored one. Only the source of the marker differs between the two overloads.
void PBXConnect::sendHistoryMsgSync_REQ(const QString &marker)
{
    emit writeToLogger(QStringLiteral("sending request for more data with a new marker Msg"), true);
    if (marker.isEmpty()) {
        sendHistoryMsgSync_REQ();
        return;
    }
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryMsg(m_manager->getNewCId(), marker, m_syncLimit));
    emit syncRequestSent(QStringLiteral("HistoryMsg"));
}

void PBXConnect::sendHistoryMsgSync_REQ()
{
    emit writeToLogger(QStringLiteral("sending request for data with a db marker Msg "), true);
    const QString marker = selectLastHistoryMsgMarker();
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryMsg(m_manager->getNewCId(), marker, m_syncLimit));
    emit syncRequestSent(QStringLiteral("HistoryMsg"));
}

QString PBXConnect::selectLastHistoryMsgMarker()
{
    return m_database->lastHistoryMsgMarker();
}

// Sends the same document as sendHistoryCallSync_REQ(marker), but without its fallback: an empty
// marker goes to the writer as it is and the database is not consulted.
void PBXConnect::getHistoryCallUpdates(const QString &marker)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryCallUpdates(m_manager->getNewCId(), marker, m_syncLimit));
    emit syncRequestSent(QStringLiteral("HistoryCall"));
}

// Asks for the call history without reading the stored marker at all; m_syncLimit is still passed
// on.
void PBXConnect::getHistoryCallUpdatesNoMarker()
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSync_REQ_HistoryCallNoMarker(m_manager->getNewCId(), m_syncLimit));
    emit syncRequestSent(QStringLiteral("HistoryCall"));
    emit writeToLogger(QStringLiteral("sent request for history with no marker "), true);
}

void PBXConnect::endRowSignalReceived()
{
    qDebug() << "PBXConnect::endRowSignalReceived"
             << " <> <> <> endRowSignalReceived (synchro statusów powinno nastąpić) ; statusREQSent = "
             << m_statusREQSent;
    // Registration is done once: registerForLiveEvents() sets this flag at its end, and dropLink()
    // clears it. Further end rows in between stop here, so they neither register again nor request
    // the histories again.
    if (m_endRowHandled)
        return;
    registerForLiveEvents(true);
}

// Sends the registrations first, then the status request, then the histories. Without a store, the
// status, SMS, service and calls registrations and the status request still go out, but everything
// about the book and the histories is left out. Each document takes its own id from the manager.
void PBXConnect::registerForLiveEvents(bool withStore)
{
    // Raised only while the requests of this method go out; it is lowered again at the end.
    m_statusREQSent = true;

    {
        StatusTagWriter status;
        writeToSocket(status.writeRegister_REQ(m_manager->getNewCId()));
    }
    sendSMSRegister_REQ();
    {
        ServiceTagWriter service;
        writeToSocket(service.writeRegister_REQ(m_manager->getNewCId()));
    }

    SyncTagWriter writer;
    // The documents are gathered first so that one loop logs and sends them in the order they were
    // added. With no store the list stays empty and the loop does nothing.
    QList<QByteArray> registrations;
    if (!withStore) {
        // a change notice would ask for rows that cannot be kept
    } else if (PBXInfo::isXmlVersion36()) {
        registrations << writer.writeRegister_REQ_Book(m_manager->getNewCId());
        registrations << writer.writeRegister_REQ_HistoryCall(m_manager->getNewCId());
        registrations << writer.writeRegister_REQ_HistoryMsg(m_manager->getNewCId());
    } else {
        // This branch has two requests and none for messages, which matches the end of the method:
        // the message history is asked for only under the same version check.
        registrations << writer.writeAutoChange_REQ_Book(m_manager->getNewCId());
        registrations << writer.writeAutoChange_REQ_HistoryCall(m_manager->getNewCId());
    }
    for (const QByteArray &document : qAsConst(registrations)) {
        qDebug() << "PBXConnect::endRowSignalReceived" << " <> <> <> " << document;
        writeToSocket(document);
    }

    {
        CallsTagWriter calls;
        writeToSocket(calls.writeRegister_REQ(m_manager->getNewCId()));
    }
    getStatusUpdates();
    if (withStore) {
        // The overloads without an argument are used, so both histories start from the markers in
        // the database.
        sendHistoryCallSync_REQ();
        if (PBXInfo::isXmlVersion36())
            sendHistoryMsgSync_REQ();
    }
    m_statusREQSent = false;
    // Set for a direct call as well, with or without a store, so an end row that arrives later
    // does not register a second time.
    m_endRowHandled = true;
}

// Takes ownership: the contact and its phones must be on the heap, and the caller must not touch
// them afterwards. The document is complete before writeBookChange() is entered, so they can be
// deleted right after it. The id is drawn with the same type that is handed to writeBookChange();
// keep the two alike.
void PBXConnect::addNewSubscriberToPBX(Contacts *contact)
{
    SyncTagWriter writer;
    const uint cId = m_manager->getNewCId(TypeOfREQ::ADD_Contact);
    writeBookChange(TypeOfREQ::ADD_Contact, writer.writeSendChange_REQ_AddRowContact(cId, contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

// Splits one edit into up to three requests, each with its own id. A contact with an empty
// extension number, two phones to add and one to remove gives a row update, one request for both
// added phones and one for the removal. The contact is consumed, as in addNewSubscriberToPBX().
void PBXConnect::updateSubscriberInPBX(Contacts *contact)
{
    SyncTagWriter writer;
    // A contact with an extension number gets no row update; only its phone changes are sent.
    if (contact->getCont_extno().isEmpty()) {
        const uint cId = m_manager->getNewCId(TypeOfREQ::EDIT_Contact);
        writeBookChange(TypeOfREQ::EDIT_Contact, writer.writeSendChange_REQ_UpdateContact(cId, contact));
    }
    if (!contact->getCont_phones().isEmpty()) {
        const uint cId = m_manager->getNewCId(TypeOfREQ::EDIT_Contact);
        // The writer may return an empty document even for a list that is not empty. Nothing is
        // sent then, and the id already drawn is simply passed over.
        const QByteArray added =
            writer.writeSendChange_REQ_AddFieldPhone(cId, contact->getCont_phones(), contact->getCont_id());
        if (!added.isEmpty())
            writeBookChange(TypeOfREQ::EDIT_Contact, added);
    }
    if (!contact->getCont_phonesToRemove().isEmpty()) {
        const uint cId = m_manager->getNewCId(TypeOfREQ::EDIT_Contact);
        writeBookChange(TypeOfREQ::EDIT_Contact,
                        writer.writeSendChange_REQ_DelFieldPhone(cId, contact->getCont_phonesToRemove(),
                                                                 contact->getCont_id()));
    }
    // Both lists are deleted element by element, so a phone object may stand in only one of them.
    // This must come after the last request, since the writers read the lists.
    qDeleteAll(contact->getCont_phones());
    qDeleteAll(contact->getCont_phonesToRemove());
    delete contact;
}

void PBXConnect::deleteSubscriberInPBX(Contacts *contact)
{
    SyncTagWriter writer;
    const uint cId = m_manager->getNewCId(TypeOfREQ::DELETE_Contact);
    writeBookChange(TypeOfREQ::DELETE_Contact, writer.writeSendChange_REQ_DelRowContact(cId, contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

// Group membership counts as an edit of the contact, hence EDIT_Contact and not a group type. The
// contact is deleted here too.
void PBXConnect::addGroupIdToContact(Contacts *contact)
{
    SyncTagWriter writer;
    const uint cId = m_manager->getNewCId(TypeOfREQ::EDIT_Contact);
    writeBookChange(TypeOfREQ::EDIT_Contact, writer.writeSendChange_REQ_AddFieldGroupId(cId, contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

void PBXConnect::delGroupIdFormContact(Contacts *contact)
{
    SyncTagWriter writer;
    const uint cId = m_manager->getNewCId(TypeOfREQ::EDIT_Contact);
    writeBookChange(TypeOfREQ::EDIT_Contact, writer.writeSendChange_REQ_DelFieldGroupId(cId, contact));
    qDeleteAll(contact->getCont_phones());
    delete contact;
}

// The writer borrows the raw pointer for the call only. The shared pointer keeps ownership, so
// nothing is deleted here, unlike in the contact methods.
void PBXConnect::addNewGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    const uint cId = m_manager->getNewCId(TypeOfREQ::ADD_Group);
    writeBookChange(TypeOfREQ::ADD_Group, writer.writeSendChange_REQ_AddRowGroup(cId, group.data()));
}

void PBXConnect::updateGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    const uint cId = m_manager->getNewCId(TypeOfREQ::EDIT_Group);
    writeBookChange(TypeOfREQ::EDIT_Group, writer.writeSendChange_REQ_UpdateGroup(cId, group.data()));
}

void PBXConnect::deleteGroupNamesGroup(QSharedPointer<Group_Names> group)
{
    SyncTagWriter writer;
    const uint cId = m_manager->getNewCId(TypeOfREQ::DELETE_Group);
    writeBookChange(TypeOfREQ::DELETE_Group, writer.writeSendChange_REQ_DelRowGroup(cId, group.data()));
}

// Goes straight to the socket with an id that carries no type, so this change does not pass
// through writeBookChange() as the other contact edits do.
void PBXConnect::updateContactsFavoriteStatus(const QString &id, int current)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateContactFavourite(m_manager->getNewCId(), id, current));
}

void PBXConnect::updateGroupNamesFavoriteStatus(const QString &id, int current)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateGroupFavourite(m_manager->getNewCId(), id, current));
}

void PBXConnect::sendAllHistoryCallsAreRead()
{
    qDebug() << "PBXConnect::sendAllHistoryCallsAreRead() : clearing unread calls in PBX";
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateAllHistoryCall(m_manager->getNewCId()));
}

void PBXConnect::sendUpdateAllHistoryCallHId(int hId)
{
    sendUpdateAllHistoryCallHIdNumber(hId, QString());
}

void PBXConnect::sendUpdateAllHistoryCallNumber(const QString &number)
{
    sendUpdateAllHistoryCallHIdNumber(0, number);
}

// Common end of the two methods above: an id comes with an empty number, and a number comes with
// id 0.
void PBXConnect::sendUpdateAllHistoryCallHIdNumber(int hId, const QString &number)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateAllHistoryCallNumber(
        m_manager->getNewCId(TypeOfREQ::UPDATE_History), hId, number));
}

void PBXConnect::sendAllHistoryIsRead()
{
    // Id 0 and an empty number together name neither one message nor one number.
    sendUpdateAllHistoryMsgMIdNumber(0, QString());
}

void PBXConnect::sendUpdateAllHistoryMsgMId(int mId)
{
    sendUpdateAllHistoryMsgMIdNumber(mId, QString());
}

void PBXConnect::sendUpdateAllHistoryMsgNumber(const QString &number)
{
    sendUpdateAllHistoryMsgMIdNumber(0, number);
}

void PBXConnect::sendUpdateAllHistoryMsgMIdNumber(int mId, const QString &number)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateAllHistoryMsg(m_manager->getNewCId(TypeOfREQ::UPDATE_History),
                                                                 mId, number));
}

// Sends one read mark per participant, addressed as number@conference. With numbers
// "L101;102;;103", own number "102" and conference "7", the marks go to "101@7" and "103@7". An
// empty list sends nothing, and a repeated number is sent again.
void PBXConnect::sendUpdateAllHistoryConferenceMsgMIdNumber(int mId, const QString &conferenceId,
                                                            const QString &numbers)
{
    const QString own = UserInfo::catalogNumber();
    for (QString part : numbers.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        // Only one leading letter is removed, and before the comparison with the own number, so
        // "l102" is recognised as "102" too. The loop variable is a copy because it is changed
        // here.
        if (part.startsWith(QLatin1Char('l')) || part.startsWith(QLatin1Char('L')))
            part.remove(0, 1);
        if (part == own)
            continue;
        sendUpdateAllHistoryMsgMIdNumber(mId, part + QLatin1Char('@') + conferenceId);
    }
}

void PBXConnect::sendUpdateReportDelivered(int mId)
{
    SyncTagWriter writer;
    writeToSocket(writer.writeSendChange_REQ_UpdateHistoryMsgDelivered(
        m_manager->getNewCId(TypeOfREQ::UPDATE_History), mId));
}
