#include "chatterlypreviousconversationgetter.h"

#include "conversationrowstore.h"
#include "singlemessagingwidget.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kFrom = QStringLiteral(" FROM history INNER JOIN attachments ON (history.attachmentID = attachments.id) WHERE ");

const QString kGroupColumns = QStringLiteral(
    "SELECT  history.idX, history.source, history.HId, history.StartTime, history.DisplayedDate, history.HType, "
    "history.CNumber, history.CType, history.InfoNumber, history.DurationTime, history.type, history.text, "
    "history.Attempts, history.Unread, history.Status, history.Report, history.smsId, attachments.id as attID, attachments.subType, "
    "attachments.directory, history.conferenceID, history.conferenceParts, attachments.name as attName, "
    "attachments.type as attType, history.Record, history.CName, history.conferenceMSGId, history.conferenceType, "
    "history.MId, attachments.state as attState, history.TypeMsg as hTypeMsg");

const QString kExtColumns = QStringLiteral(
    "SELECT  history.idX, history.source, history.HId, history.StartTime, history.DisplayedDate, history.HType, "
    "history.CNumber, history.CType, history.InfoNumber, history.DurationTime, history.type, history.text, "
    "history.Attempts, history.Unread, history.Status, history.Report, history.smsId, attachments.id as attID, attachments.subType, "
    "attachments.directory, history.conferenceID, history.conferenceParts, attachments.name as attName, "
    "attachments.nameLong as attNameLong, attachments.type  as attType, history.Record, history.CName, history.MId, "
    "attachments.state as attState, history.TypeMsg as hTypeMsg");

const QString kNoExtColumns = QStringLiteral(
    "SELECT  history.idX, history.source, history.HId, history.StartTime, history.DisplayedDate, history.HType, "
    "history.CNumber, history.CType, history.InfoNumber, history.DurationTime, history.type, history.text, "
    "history.Attempts, history.Unread, history.Status, history.Report, history.smsId, attachments.id as attID, attachments.subType, "
    "attachments.directory, history.conferenceID, history.conferenceParts, attachments.name  as attName, "
    "attachments.nameLong as attNameLong, attachments.type as attType, history.Record , history.CName, history.MId, "
    "attachments.state as attState, history.TypeMsg as hTypeMsg");

const QString kGroupPrefix = QStringLiteral("UCONF");

} // namespace

ChatterlyPreviousConversationGetter::ChatterlyPreviousConversationGetter(SingleMessagingWidget *widget,
                                                                         QSqlDatabase *database)
    : widget(widget), database(database)
{
}

bool ChatterlyPreviousConversationGetter::conversationStatement(Statement &out, bool &isGroup)
{
    const QString key = widget->getConversationKey();
    isGroup = key.startsWith(kGroupPrefix);
    if (isGroup) {
        out.text = kGroupColumns + kFrom + QStringLiteral("( conferenceID = ? ) ");
        out.binds = {key.mid(kGroupPrefix.size())};
        return true;
    }
    const QString ext = key.startsWith(QLatin1Char('U')) ? QString() : widget->getContactExtNo();
    out.binds.clear();
    if (!ext.isEmpty()) {
        out.text = kExtColumns + kFrom + QStringLiteral("(conferenceID IS NULL) AND ( CNumber = ?");
        out.binds << ext;
    } else {
        out.text = kNoExtColumns + kFrom + QStringLiteral("(conferenceID IS NULL) AND ");
    }
    QStringList numbers;
    if (ConversationRowStore::contactPhoneNumbers(*database, key, numbers)) {
        int next = 0;
        if (ext.isEmpty()) {
            if (key.startsWith(QLatin1Char('U'))) {
                out.text += QStringLiteral("( CNumber = ?");
                out.binds << key.mid(1);
            } else if (!numbers.isEmpty()) {
                out.text += QStringLiteral("( CNumber = ?");
                out.binds << numbers.first();
                next = 1;
            }
        }
        for (int i = next; i < numbers.size(); ++i) {
            out.text += QStringLiteral(" OR CNumber = ?");
            out.binds << numbers.at(i);
        }
    }
    out.text += QStringLiteral(" ) ");
    return true;
}

QSqlQuery *ChatterlyPreviousConversationGetter::getQueryForPreviousConversationFromDate(int fromIdX)
{
    Statement statement;
    bool isGroup = false;
    conversationStatement(statement, isGroup);
    if (fromIdX >= 0) {
        statement.text += QStringLiteral(" AND ( idX >= ?)");
        statement.binds << fromIdX;
    }
    statement.text += isGroup ? QStringLiteral(" GROUP BY history.conferenceMSGId ORDER BY StartTime ASC; ")
                              : QStringLiteral(" ORDER BY StartTime ASC ;");
    auto *query = new QSqlQuery(*database);
    query->setForwardOnly(true);
    query->prepare(statement.text);
    for (const QVariant &value : qAsConst(statement.binds))
        query->addBindValue(value);
    qDebug() << "ChatterlyPreviousConversationGetter::getQueryForPreviousConversationFromDate" << statement.text
             << statement.binds;
    return query;
}

QString ChatterlyPreviousConversationGetter::boundaryStartTime(const Statement &base, bool isGroup)
{
    // the WHERE part of the conversation's statement, without the columns
    const QString where = base.text.mid(base.text.indexOf(kFrom) + kFrom.size());
    QString boundary =
        ConversationRowStore::startTimeBelowNewest(*database, where, base.binds, isGroup, qMax(0, firstPageRows - 1));
    // fewer rows than a page: everything is read at once
    if (boundary.isEmpty())
        return QString();

    // the first unseen incoming row is shown together with everything after it
    const QString first = ConversationRowStore::firstUnseenIncomingStartTime(*database, where, base.binds);
    if (!first.isNull() && first < boundary)
        boundary = first;
    return boundary;
}

void ChatterlyPreviousConversationGetter::readTodaysConversations()
{
    if (!database || !widget) {
        qWarning() << "readTodaysConversations() : no DB or no widget given in the constructor!";
        return;
    }
    Statement base;
    bool isGroup = false;
    conversationStatement(base, isGroup);
    const QString boundary = boundaryStartTime(base, isGroup);
    QSqlQuery *query = nullptr;
    if (boundary.isEmpty()) {
        query = getQueryForPreviousConversationFromDate(-1);
    } else {
        query = new QSqlQuery(*database);
        query->setForwardOnly(true);
        query->prepare(base.text + QStringLiteral(" AND ( StartTime >= ? )") +
                       (isGroup ? QStringLiteral(" GROUP BY history.conferenceMSGId") : QString()) +
                       QStringLiteral(" ORDER BY StartTime ASC, history.idX ASC ;"));
        for (const QVariant &value : qAsConst(base.binds))
            query->addBindValue(value);
        query->addBindValue(boundary);
    }
    if (!query->exec()) {
        qWarning() << "readPreviousConversation() : query error" << query->executedQuery() << query->lastQuery()
                   << query->lastError().text();
        delete query;
        return;
    }
    widget->refreshConversation(query, false);
    if (boundary.isEmpty())
        return;
    widget->startReadingOlderRows(base.text + QStringLiteral(" AND ( StartTime < ? )") +
                                      (isGroup ? QStringLiteral(" GROUP BY history.conferenceMSGId") : QString()) +
                                      QStringLiteral(" ORDER BY StartTime DESC, history.idX DESC LIMIT ? OFFSET ?"),
                                  base.binds + QVariantList{boundary});
}

void ChatterlyPreviousConversationGetter::refreshConversations(int fromIdX)
{
    if (!database || !widget) {
        qWarning() << "refreshConversations() : no DB or no widget given in the constructor!";
        return;
    }
    // a conversation that shows nothing yet is read whole, whatever the caller asked
    if (widget->getIsNewConversation()) {
        readTodaysConversations();
        return;
    }
    QSqlQuery *query = getQueryForPreviousConversationFromDate(fromIdX);
    if (!query->exec()) {
        qWarning() << "readPreviousConversation() : query error" << query->executedQuery() << query->lastQuery()
                   << query->lastError().text();
        delete query;
        return;
    }
    widget->refreshConversation(query, true);
}
