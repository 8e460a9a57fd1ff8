#pragma once
// Requests of the "Calls" module. The link never makes up a call reference: every "CR" comes
// from a CallItem the PBX reported and is passed through unchanged.

#include "pbxwriter.h"

enum tCallType { InternalCall = 1, NationalCall = 2, InternationalCall = 3 };

class CallsTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    using PBXWriter::PBXWriter;

    // a facility command becomes an element name, so only plain names can be sent
    static bool isValidCommandName(const QString &command);

public slots:
    void writeBegining() override;
    QByteArray writeRegister_REQ(uint cId);
    QByteArray writeDial_REQ(uint cId, const QString &number, tCallType callType);
    QByteArray writeCallEnd_REQ(uint cId, const QString &currentCR, const QString &cause);
    QByteArray writeHold_REQ(uint cId, const QString &currentCR);
    QByteArray writeRetrieve_REQ(uint cId, const QString &currentCR, bool join);
    QByteArray writeTransfer_REQ(uint cId, const QString &currentCR, const QString &holdedCR);
    QByteArray writeRedirect_REQ(uint cId, const QString &currentCR, const QString &number);
    QByteArray writePark_REQ(uint cId, const QString &currentCR);
    QByteArray writeParkInto_REQ(uint cId, const QString &currentCR, const QString &parking);
    QByteArray writeSendDigit_REQ(uint cId, const QString &digit, const QString &currentCR);
    QByteArray writeCallList_REQ(uint cId, const QString &number);
    QByteArray writeJoin_REQ(uint cId, const QString &cr, const QString &name);
    // empty when joinCommand is no plain element name
    QByteArray writeFacility_REQ(uint cId, const QString &cr, const QString &joinCommand);

    // ---- static conferences and group calls

private:
    void startRequest(const QString &request, uint cId, const QString &cr);
    QByteArray finish();
};
