#include "callstagwriter.h"

#include "userinfo.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

bool CallsTagWriter::isValidCommandName(const QString &command)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return name.match(command).hasMatch();
}

void CallsTagWriter::writeBegining()
{
    PBXWriter::writeBegining();
    xml().writeStartElement(QStringLiteral("Calls"));
}

void CallsTagWriter::startRequest(const QString &request, uint cId, const QString &cr)
{
    writeBegining();
    writeRequestStart(request, cId);
    xml().writeTextElement(QStringLiteral("CR"), cr);
}

QByteArray CallsTagWriter::finish()
{
    writeEnding();
    return document();
}

QByteArray CallsTagWriter::writeRegister_REQ(uint cId)
{
    writeBegining();
    writeRequestStart(QStringLiteral("Register_REQ"), cId);
    xml().writeEmptyElement(QStringLiteral("Refresh"));
    return finish();
}

QByteArray CallsTagWriter::writeDial_REQ(uint cId, const QString &number, tCallType callType)
{
    writeBegining();
    writeRequestStart(QStringLiteral("Dial_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Number"), number);
    if (callType == NationalCall)
        xml().writeTextElement(QStringLiteral("NrType"), QStringLiteral("National"));
    else if (callType == InternationalCall)
        xml().writeTextElement(QStringLiteral("NrType"), QStringLiteral("International"));
    if (UserInfo::isYfxTerminal())
        xml().writeEmptyElement(QStringLiteral("SpkOn"));
    return finish();
}

QByteArray CallsTagWriter::writeCallEnd_REQ(uint cId, const QString &currentCR, const QString &cause)
{
    startRequest(QStringLiteral("CallEnd_REQ"), cId, currentCR);
    xml().writeTextElement(QStringLiteral("RelCause"), cause);
    return finish();
}

QByteArray CallsTagWriter::writeHold_REQ(uint cId, const QString &currentCR)
{
    startRequest(QStringLiteral("Hold_REQ"), cId, currentCR);
    return finish();
}

QByteArray CallsTagWriter::writeRetrieve_REQ(uint cId, const QString &currentCR, bool join)
{
    startRequest(QStringLiteral("Retrieve_REQ"), cId, currentCR);
    if (join) {
        xml().writeEmptyElement(QStringLiteral("JoinCall"));
        xml().writeEmptyElement(QStringLiteral("JoinSound"));
    }
    return finish();
}

QByteArray CallsTagWriter::writeTransfer_REQ(uint cId, const QString &currentCR, const QString &holdedCR)
{
    startRequest(QStringLiteral("Transfer_REQ"), cId, currentCR);
    xml().writeStartElement(QStringLiteral("Holded"));
    xml().writeTextElement(QStringLiteral("CR"), holdedCR);
    return finish();
}

QByteArray CallsTagWriter::writeRedirect_REQ(uint cId, const QString &currentCR, const QString &number)
{
    startRequest(QStringLiteral("Redirect_REQ"), cId, currentCR);
    xml().writeTextElement(QStringLiteral("Number"), number);
    return finish();
}

QByteArray CallsTagWriter::writePark_REQ(uint cId, const QString &currentCR)
{
    startRequest(QStringLiteral("Park_REQ"), cId, currentCR);
    return finish();
}

QByteArray CallsTagWriter::writeParkInto_REQ(uint cId, const QString &currentCR, const QString &parking)
{
    startRequest(QStringLiteral("ParkInto_REQ"), cId, currentCR);
    xml().writeTextElement(QStringLiteral("Parking"), parking);
    return finish();
}

QByteArray CallsTagWriter::writeSendDigit_REQ(uint cId, const QString &digit, const QString &currentCR)
{
    startRequest(QStringLiteral("SendDigit_REQ"), cId, currentCR);
    xml().writeTextElement(QStringLiteral("Digits"), digit);
    return finish();
}

QByteArray CallsTagWriter::writeCallList_REQ(uint cId, const QString &number)
{
    writeBegining();
    writeRequestStart(QStringLiteral("CallList_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Number"), number);
    return finish();
}

QByteArray CallsTagWriter::writeJoin_REQ(uint cId, const QString &cr, const QString &name)
{
    startRequest(QStringLiteral("Join_REQ"), cId, cr);
    xml().writeTextElement(QStringLiteral("Comment"), name);
    xml().writeEmptyElement(QStringLiteral("JoinSound"));
    return finish();
}

QByteArray CallsTagWriter::writeFacility_REQ(uint cId, const QString &cr, const QString &joinCommand)
{
    if (!isValidCommandName(joinCommand))
        return QByteArray();
    startRequest(QStringLiteral("Facility_REQ"), cId, cr);
    xml().writeStartElement(QStringLiteral("Join"));
    xml().writeEmptyElement(joinCommand);
    return finish();
}

// ---- static conferences and group calls
