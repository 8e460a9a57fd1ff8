/*
 * Builds the XML requests of the "Service" module. Apart from registration, which needs only an
 * id, each request opens with startSet, adds one or more groups through the writer behind xml(),
 * and ends with finishDocument, which returns the bytes. That writer is shared by all methods, so
 * one document must be finished before the next is started. The last group is left open for
 * finishDocument to close.
 */
#include "servicetagwriter.h"

#include <QXmlStreamWriter>

namespace {
// Any value other than 0 counts as on, so 2 and -1 both give "On".
QString onOff(int value)
{
    return value ? QStringLiteral("On") : QStringLiteral("Off");
}
} // namespace

void ServiceTagWriter::startSet(uint cId)
{
    startRequestDocument(QStringLiteral("Set_REQ"), cId);
}

// Leaves the group open so that the caller can add to it, as the no-answer forms do with RingTime.
// End it before starting another group, or the next one is nested inside it.
void ServiceTagWriter::writeOnOffNumber(const QString &group, int value, const QString &number)
{
    xml().writeStartElement(group);
    xml().writeTextElement(QStringLiteral("OnOff"), onOff(value));
    xml().writeTextElement(QStringLiteral("Number"), number);
}

QByteArray ServiceTagWriter::writeRegister_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("Register_REQ"), cId);
}

QByteArray ServiceTagWriter::writeSetDnd_REQ(uint cId, int dndOnOff)
{
    startSet(cId);
    xml().writeStartElement(QStringLiteral("Dnd"));
    xml().writeTextElement(QStringLiteral("OnOff"), onOff(dndOnOff));
    return finishDocument();
}

// state is written as it comes, not passed through onOff, so the caller supplies the exact word.
QByteArray ServiceTagWriter::writeAccState_REQ(uint cId, const QString &state, const QString &number,
                                               const QString &pass)
{
    startSet(cId);
    xml().writeStartElement(QStringLiteral("Acc"));
    xml().writeTextElement(QStringLiteral("OnOff"), state);
    xml().writeTextElement(QStringLiteral("Number"), number);
    xml().writeTextElement(QStringLiteral("Pass"), pass);
    return finishDocument();
}

// Puts the whole forwarding state into a single "Fwd" group. All five fields are written even when
// fwdOnOff is 0, so an "Off" request still carries number and ring count.
QByteArray ServiceTagWriter::writeSetFwdJOQ_REQ(uint cId, int fwdOnOff, const QString &fwdStatus,
                                                const QString &fwdType, const QString &number, int ringCount)
{
    startSet(cId);
    xml().writeStartElement(QStringLiteral("Fwd"));
    xml().writeTextElement(QStringLiteral("OnOff"), onOff(fwdOnOff));
    xml().writeTextElement(QStringLiteral("FwdStatus"), fwdStatus);
    xml().writeTextElement(QStringLiteral("FwdType"), fwdType);
    xml().writeTextElement(QStringLiteral("RingCount"), QString::number(ringCount));
    xml().writeTextElement(QStringLiteral("Number"), number);
    return finishDocument();
}

// Sends all three groups in every request, so a form that is off goes out as "Off" with its
// number. To leave the other forms out of the request, use the methods for a single group below.
// The first two groups are ended here to make the three siblings.
QByteArray ServiceTagWriter::writeSetFwdVUQ_REQ(uint cId, int fwdAllOnOff, const QString &fwdAllNumber,
                                                int fwdBusyOnOff, const QString &fwdBusyNumber,
                                                int fwdNoAnswerOnOff, const QString &fwdNoAnswerNumber,
                                                int fwdNoAnswerRingTime)
{
    startSet(cId);
    writeOnOffNumber(QStringLiteral("FwdAll"), fwdAllOnOff, fwdAllNumber);
    xml().writeEndElement();
    writeOnOffNumber(QStringLiteral("FwdOnBusy"), fwdBusyOnOff, fwdBusyNumber);
    xml().writeEndElement();
    writeOnOffNumber(QStringLiteral("FwdNoAnswer"), fwdNoAnswerOnOff, fwdNoAnswerNumber);
    xml().writeTextElement(QStringLiteral("RingTime"), QString::number(fwdNoAnswerRingTime));
    return finishDocument();
}

// The request names only "FwdAll"; the busy and no-answer groups are absent rather than sent as
// "Off".
QByteArray ServiceTagWriter::writeSetFwdVUQ_allOnly_REQ(uint cId, int fwdAllOnOff, const QString &fwdAllNumber)
{
    startSet(cId);
    writeOnOffNumber(QStringLiteral("FwdAll"), fwdAllOnOff, fwdAllNumber);
    return finishDocument();
}

QByteArray ServiceTagWriter::writeSetFwdVUQ_busyOnly_REQ(uint cId, int fwdBusyOnOff, const QString &fwdBusyNumber)
{
    startSet(cId);
    writeOnOffNumber(QStringLiteral("FwdOnBusy"), fwdBusyOnOff, fwdBusyNumber);
    return finishDocument();
}

QByteArray ServiceTagWriter::writeSetFwdVUQ_noAnswerOnly_REQ(uint cId, int fwdNoAnswerOnOff,
                                                             const QString &fwdNoAnswerNumber,
                                                             int fwdNoAnswerRingTime)
{
    startSet(cId);
    writeOnOffNumber(QStringLiteral("FwdNoAnswer"), fwdNoAnswerOnOff, fwdNoAnswerNumber);
    // Lands inside "FwdNoAnswer", which is still open, and that is where ServiceHandler looks for
    // RingTime in events as well.
    xml().writeTextElement(QStringLiteral("RingTime"), QString::number(fwdNoAnswerRingTime));
    return finishDocument();
}
