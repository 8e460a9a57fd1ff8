/*
 * Turns the result of an executed query into a vector of plain row structs. Columns are looked up
 * by name once, before the loop, and then read by position, so statements with different column
 * lists can share this reader. What ties them to it are the column names and aliases they select.
 */
#include "conversationrow.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

QVector<ConversationRow> ConversationRow::readAll(QSqlQuery &query)
{
    QVector<ConversationRow> rows;
    // The record describes the columns without a row being fetched. indexOf gives -1 for a name
    // the statement lacks, and the two readers below rely on that.
    const QSqlRecord rec = query.record();
    const auto col = [&rec](const char *name) { return rec.indexOf(QLatin1String(name)); };
    const int cIdX = col("idX"), cSource = col("source"), cHId = col("HId"), cStart = col("StartTime"),
              cHType = col("HType"), cNumber = col("CNumber"), cDuration = col("DurationTime"), cText = col("text"),
              cUnread = col("Unread"), cStatus = col("Status"), cReport = col("Report"), cAttId = col("attID"),
              cSubType = col("subType"), cDir = col("directory"), cConfId = col("conferenceID"),
              cParts = col("conferenceParts"), cAttName = col("attName"), cAttNameLong = col("attNameLong"),
              cAttType = col("attType"), cRecord = col("Record"), cName = col("CName"),
              cConfMsgId = col("conferenceMSGId"), cConfType = col("conferenceType"), cMId = col("MId"),
              cAttState = col("attState"), cTypeMsg = col("hTypeMsg"), cSmsId = col("smsId"),
              cLocalPath = col("attLocalPath"), cFailure = col("attFailure");
    const auto text = [&query](int c) { return c < 0 ? QString() : query.value(c).toString(); };
    // A NULL in a column that exists also becomes 0, just as text() gives an empty string for it.
    const auto number = [&query](int c) { return c < 0 ? 0 : query.value(c).toInt(); };
    // Starts with the row after the current one, so a caller that has already called next() loses
    // that row here.
    while (query.next()) {
        ConversationRow r;
        r.idX = number(cIdX);
        r.source = number(cSource);
        r.hId = number(cHId);
        r.startTime = text(cStart);
        r.hType = number(cHType);
        r.cNumber = text(cNumber);
        r.durationTime = number(cDuration);
        r.text = text(cText);
        r.unread = number(cUnread);
        r.status = number(cStatus);
        r.smsId = text(cSmsId);
        r.report = number(cReport);
        // a statement without the attachment's id has no attachment
        r.attId = cAttId < 0 ? 1 : number(cAttId);
        r.subType = number(cSubType);
        r.directory = text(cDir);
        r.conferenceId = text(cConfId);
        r.conferenceParts = text(cParts);
        r.attName = text(cAttName);
        r.attNameLong = text(cAttNameLong);
        r.attType = number(cAttType);
        r.record = number(cRecord);
        r.cName = text(cName);
        r.conferenceMsgId = text(cConfMsgId);
        r.conferenceType = number(cConfType);
        r.mId = text(cMId);
        r.attState = number(cAttState);
        r.hTypeMsg = text(cTypeMsg);
        r.attLocalPath = text(cLocalPath);
        r.attFailure = text(cFailure);
        rows << r;
    }
    return rows;
}
