/*
 * Builds the SMS requests as finished byte arrays. A method either opens a document with
 * startRequestDocument(), adds children through the shared xml() writer and closes it with
 * finishDocument(), or leaves all of that to a one-call helper of the base class. Children appear
 * in the order of the calls. User data is composed first as a markup string and then written as
 * the text of a single element.
 */
#include "smstagwriter.h"

#include "message.h"
#include "pbxinfo.h"
#include "smsid.h"
#include "userdatamarkup.h"

#include <QDebug>
#include <QXmlStreamWriter>

// The message must not be null, as it is dereferenced at once. Three independent traits shape the
// request: a conference id makes it a group message, type "External" adds TypeSMS and Time, and a
// non-zero file state adds a file notice.
QByteArray SMSTagWriter::writeSend_REQ(uint cId, const QSharedPointer<Message> &message)
{
    const Message &m = *message;
    const bool group = !m.getConferenceId().isEmpty();
    const bool outside = m.getType() == QLatin1String("External");
    const bool withFile = m.getFileState() != 0;

    startRequestDocument(QStringLiteral("Send_REQ"), cId);
    xml().writeTextElement(QStringLiteral("SMSId"), m.getSMSId());
    if (m.getDontBuffer() != 0)
        xml().writeTextElement(QStringLiteral("DontBuffer"), QString::number(m.getDontBuffer()));
    // A group message is addressed as number, "@" and conference id: number 12 in conference abc
    // gives "12@abc".
    xml().writeTextElement(QStringLiteral("Number"),
                           group ? m.getNumber() + QLatin1Char('@') + m.getConferenceId() : m.getNumber());
    xml().writeTextElement(QStringLiteral("Type"), m.getType());
    if (outside)
        xml().writeTextElement(QStringLiteral("TypeSMS"), m.getTypeSMS());
    if (!group)
        xml().writeTextElement(QStringLiteral("Text"), m.getText());
    if (outside)
        xml().writeTextElement(QStringLiteral("Time"), m.getTime());

    // Pieced together as a string because the parts nest: conference start, opening Data, file
    // notice, closing Data, conference end. The Data pair is added only for a file inside a group.
    QString userData;
    if (group) {
        userData = UserDataMarkup::conferenceStart(m);
        if (withFile)
            userData += QStringLiteral("<Data>");
    }
    if (withFile) {
        bool known = true;
        userData += UserDataMarkup::fileNotice(m, &known);
        // An unknown file state is only logged; the request is still completed and returned.
        if (!known)
            qWarning().noquote() << "ERROR " << "SMSTagWriter::writeSend_REQ"
                                 << "cos poszlo nie tak! zly stan wysylania pliku" << m.getFileState();
        qDebug().noquote() << "SMSTagWriter::writeSend_REQ" << "userData:" << userData;
    } else if (m.getGpsKind() != 0) {
        // Considered only when there is no file, so a file notice takes precedence over a
        // location. An empty result adds no element.
        const QString location = UserDataMarkup::location(m.getGpsKind(), m.getGpsPeriod());
        if (!location.isEmpty())
            xml().writeTextElement(QStringLiteral("UserData"), location);
    }
    if (group) {
        if (withFile)
            userData += QStringLiteral("</Data>");
        userData += UserDataMarkup::conferenceEnd();
        // writeTextElement() escapes the string, so the inner markup travels as plain text and the
        // receiver has to parse it a second time.
        xml().writeTextElement(QStringLiteral("UserData"), userData);
    } else if (withFile) {
        xml().writeTextElement(QStringLiteral("UserData"), userData);
    }
    return finishDocument();
}

// Common body of the two typing notices. It has no SMSId and no Text, and the user data carries
// the whole meaning.
QByteArray SMSTagWriter::writeNotice(uint cId, const QString &number, const QString &userData)
{
    startRequestDocument(QStringLiteral("Send_REQ"), cId);
    xml().writeTextElement(QStringLiteral("Number"), number);
    xml().writeTextElement(QStringLiteral("Type"), QStringLiteral("Internal"));
    // Here the element is an empty flag, whereas writeSend_REQ() writes it with a number.
    xml().writeEmptyElement(QStringLiteral("DontBuffer"));
    xml().writeTextElement(QStringLiteral("UserData"), userData);
    return finishDocument();
}

QByteArray SMSTagWriter::writeSend_REQ_typing(uint cId, const QString &number)
{
    return writeNotice(cId, number, UserDataMarkup::typing());
}

QByteArray SMSTagWriter::writeSend_REQ_typingConference(uint cId, const QString &number,
                                                        const QString &conferenceId)
{
    return writeNotice(cId, number, UserDataMarkup::typingInConference(conferenceId));
}

// Not built on writeNotice(), because this request takes a new SMSId of its own and leaves
// DontBuffer out.
QByteArray SMSTagWriter::writeSend_REQ_displayed(uint cId, const QString &number)
{
    startRequestDocument(QStringLiteral("Send_REQ"), cId);
    xml().writeTextElement(QStringLiteral("SMSId"), SMSId::next());
    xml().writeTextElement(QStringLiteral("Number"), number);
    xml().writeTextElement(QStringLiteral("Type"), QStringLiteral("Internal"));
    xml().writeTextElement(QStringLiteral("UserData"), UserDataMarkup::displayed());
    return finishDocument();
}

QByteArray SMSTagWriter::writeReceiveACK_REQ(uint cId, const QString &smsId)
{
    return writeOneValueRequest(QStringLiteral("ReceiveACK_REQ"), cId, QStringLiteral("SMSId"), smsId);
}

QByteArray SMSTagWriter::writeRegister_REQ(uint cId)
{
    startRequestDocument(QStringLiteral("Register_REQ"), cId);
    // the trailing blank is what the PBX gets as "<Sync />"
    xml().writeEmptyElement(PBXInfo::isXmlVersionBelow36() ? QStringLiteral("HandleBuffAck ")
                                                           : QStringLiteral("Sync "));
    return finishDocument();
}

QByteArray SMSTagWriter::writeUnregister_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("Unregister_REQ"), cId);
}
