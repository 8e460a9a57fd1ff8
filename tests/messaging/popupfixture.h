#pragma once
// The new-message pop-up's tests: a user database with a few colleagues, the messages the
// reader and the database object hand to the pop-up, and what its two labels show as plain text.

#include "../conversation/conversationfixture.h"
#include "message.h"
#include "richtext.h"
#include "messageboxsms.h"

#include <QLabel>
#include <QSharedPointer>
#include <QSqlQuery>
#include <QTextDocument>

namespace PopupFixture {

// colleagues of the phone book; Jan is reached by an outside number of his too
inline bool fillBook(QSqlDatabase &db)
{
    if (!ConversationFixture::contact(db, 2, QStringLiteral("Anna Nowak"), QStringLiteral("202")) ||
        !ConversationFixture::contact(db, 3, QStringLiteral("Jan Kowalski"), QStringLiteral("203")) ||
        !ConversationFixture::contact(db, 4, QStringLiteral("<i>Eve</i> & co"), QStringLiteral("204")) ||
        !ConversationFixture::contact(db, 5, QStringLiteral("Małgorzata Wiśniewska-Zielonka von Brzęczyszczykiewicz"), QStringLiteral("205")))
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO phones (contactid, phone_no) VALUES (?, ?)"));
    query.addBindValue(3);
    query.addBindValue(QStringLiteral("600100200"));
    return ConversationFixture::exec(query);
}

// a received message of text as typed; its record holds the text as the reader gives it, HTML
// with blanks as non-breaking ones
inline QSharedPointer<Message> chat(const QString &from, const QString &text, const QString &smsId = QString())
{
    auto message = QSharedPointer<Message>::create();
    message->setNumber(from);
    message->setText(RichText::fromPlain(text).replace(QLatin1Char(' '), QLatin1String("&nbsp;")));
    message->setKind(17);
    message->setSMSId(smsId);
    return message;
}

// a message of group conversation id, with the participants text that names its owner ("l")
inline QSharedPointer<Message> group(const QString &from, const QString &id, const QString &name, const QString &text,
                                     const QString &parts = QString(), int type = 1)
{
    auto message = chat(from, text);
    message->setConferenceId(id);
    message->setConferenceName(name);
    message->setConferenceType(type);
    message->setConferenceParts(parts.isEmpty() ? QStringLiteral("l202;203;204;301;") + from : parts);
    return message;
}

inline QSharedPointer<Message> file(const QString &from, const QString &fileId, int state)
{
    auto message = chat(from, QStringLiteral("report.pdf"));
    message->setUDataKind(1);
    message->setFileId(fileId);
    message->setFileState(state);
    return message;
}

inline QSharedPointer<Message> location(const QString &from, int kind)
{
    auto message = chat(from, QStringLiteral("##GPS##"));
    message->setUDataKind(2);
    message->setGpsKind(kind);
    return message;
}

// what a rich-text label shows, line breaks as "\n"
inline QString shown(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

inline QLabel *title(MessageBoxSMS *popup) { return popup->findChild<QLabel *>(QStringLiteral("labelFrom")); }
inline QLabel *body(MessageBoxSMS *popup) { return popup->findChild<QLabel *>(QStringLiteral("labelText")); }
inline QWidget *icon(MessageBoxSMS *popup) { return popup->findChild<QWidget *>(QStringLiteral("widget")); }

} // namespace PopupFixture
