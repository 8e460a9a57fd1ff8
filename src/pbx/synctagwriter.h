#pragma once
// Requests of the "Sync" module: rows after a marker, permissions, registrations, and the
// change requests by which the user's phone-book edits and history read marks reach the PBX.

#include "pbxwriter.h"

#include <QVector>

class Contacts;
class Group_Names;
class Phones;

class SyncTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    SyncTagWriter() : PBXWriter(QStringLiteral("Sync")) {}

    // "Report" text of a delivery report code
    static QString reportText(int code);

public slots:
    QByteArray writeGetPermission_REQ_Book(uint cId);
    QByteArray writeSync_REQ_Book(uint cId, const QByteArray &marker, int limit);
    QByteArray writeSync_REQ_HistoryCall(uint cId, const QByteArray &marker, int limit);
    QByteArray writeSync_REQ_HistoryCallUpdates(uint cId, const QString &marker, int limit);
    QByteArray writeSync_REQ_HistoryCallNoMarker(uint cId, int limit);
    QByteArray writeSync_REQ_HistoryMsg(uint cId, const QString &marker, int limit);
    QByteArray writeAutoChange_REQ_Book(uint cId);
    QByteArray writeAutoChange_REQ_HistoryCall(uint cId);
    QByteArray writeRegister_REQ_Book(uint cId);
    QByteArray writeRegister_REQ_HistoryCall(uint cId);
    QByteArray writeRegister_REQ_HistoryMsg(uint cId);

    QByteArray writeSendChange_REQ_AddRowContact(uint cId, Contacts *contact);
    QByteArray writeSendChange_REQ_UpdateContact(uint cId, Contacts *contact);
    QByteArray writeSendChange_REQ_DelRowContact(uint cId, Contacts *contact);
    // empty when no number is new
    QByteArray writeSendChange_REQ_AddFieldPhone(uint cId, const QVector<Phones *> &phones, int contactId);
    QByteArray writeSendChange_REQ_DelFieldPhone(uint cId, const QVector<Phones *> &phones, int contactId);
    QByteArray writeSendChange_REQ_AddFieldGroupId(uint cId, Contacts *contact);
    QByteArray writeSendChange_REQ_DelFieldGroupId(uint cId, Contacts *contact);
    QByteArray writeSendChange_REQ_UpdateContactFavourite(uint cId, const QString &contactId, int current);
    QByteArray writeSendChange_REQ_AddRowGroup(uint cId, Group_Names *group);
    QByteArray writeSendChange_REQ_UpdateGroup(uint cId, Group_Names *group);
    QByteArray writeSendChange_REQ_DelRowGroup(uint cId, Group_Names *group);
    QByteArray writeSendChange_REQ_UpdateGroupFavourite(uint cId, const QString &groupId, int current);
    QByteArray writeSendChange_REQ_UpdateAllHistoryCall(uint cId);
    QByteArray writeSendChange_REQ_UpdateAllHistoryCallNumber(uint cId, int hId, const QString &number);
    QByteArray writeSendChange_REQ_UpdateAllHistoryMsg(uint cId, int mId, const QString &number);
    QByteArray writeSendChange_REQ_UpdateAllHistoryMsgNoFilter(uint cId);
    QByteArray writeSendChange_REQ_UpdateHistoryMsgReport(uint cId, int mId, int report);
    QByteArray writeSendChange_REQ_UpdateHistoryMsgDelivered(uint cId, int mId);

private:
    QByteArray bareRequest(const QString &request, uint cId, const QString &syncType);
    // "Register_REQ" of one kind of data, with the empty element that says what to send with it
    QByteArray registerRequest(uint cId, const QString &syncType, const QString &option);
    QByteArray syncRequest(uint cId, const QString *marker, const QString &syncType, int limit, bool limitAlways);
    // "SendChange_REQ" > "Row" > "RowType", "SyncType" and the object element left open
    void beginChange(uint cId, const QString &rowType, const QString &syncType, const QString &object);
    QByteArray endChange();
    void writePhone(Phones *phone, bool withId, bool withDefault);
    void writeInfo(Contacts *contact);
    void writeGroupIds(Contacts *contact);
    void writeNumber(const QString &name, int value);
};
