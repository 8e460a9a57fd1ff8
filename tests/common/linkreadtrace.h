/*
 * Turns one reading of a byte stream into a flat list of lines that can be compared with another
 * reading. readAll builds a fresh PBXReader, connects its signals to lambdas that each append a
 * line to a local list, then feeds the bytes in. The lambdas have no receiver object, so they run
 * directly inside the emitting call and the lines keep the order of emission. Log messages reach
 * the same list through g_trace, which readAll points at it while it feeds. The text functions
 * flatten each record to one line and leave the record's deletion to the signal handlers.
 */
#pragma once
// Everything the link's reader gives for a stream of the PBX's bytes, as lines of text: every
// package with every field of its records, the requests for more, the other signals of the
// synchronisation, every presence record and camera answer, and every log line, in order. Two readers that must read alike (the plain
// synchronisation frames' reader on and off) are compared by these lines.

#include "contacts.h"
#include "group_names.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "package.h"
#include "pbxreader.h"
#include "phones.h"
#include "req_ans_manager.h"
#include "statusitem.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

namespace LinkReadTrace {

// Qt's message handler is a plain function that cannot capture the list, so it finds it here. Null
// except while readAll feeds its reader.
inline QStringList *g_trace = nullptr;

// Replaces the handler that was installed instead of passing messages on to it, so they don't show
// in the usual log while a reading runs. A warning "late at QTime("10:15:00.000")" becomes "log1:
// late at clock".
inline void traceMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // (a few lines carry the clock, which no two readers share)
    static const QRegularExpression clock(QStringLiteral("Q(Date)?Time\\(\"[^\"]*\"\\)"));
    // The message goes in with the last arg(), so percent signs within it are not taken for places
    // to fill.
    if (g_trace)
        *g_trace << QStringLiteral("log%1: %2").arg(int(type)).arg(QString(message).replace(clock, QStringLiteral("clock")));
}

// Needs a contact that is not null, with its phones still alive. The flags from the hasCont_
// methods stand beside their texts, so two readers that agree on a text but not on its flag still
// differ.
inline QString contactText(Contacts *c)
{
    QStringList phones;
    for (Phones *p : c->getCont_phones())
        phones << QStringList{QString::number(p->getPh_id()), QString::number(p->getPh_contactId()), p->getPh_number(),
                              p->getPh_comment(), QString::number(p->getPh_clir()),
                              QString::number(p->getPh_mobilephone()), QString::number(p->getPh_serviceId()),
                              p->getPh_cmtType(), QString::number(p->getPh_vip()),
                              QString::number(p->getPh_defaultNo())}
                      .join(QLatin1Char('|'));
    QStringList groups;
    for (int g : c->getCont_groupId())
        groups << QString::number(g);
    // Empty values keep their place between the bars, so a field missing in one reading does not
    // shift the others. Groups 3 and 7 give "3,7"; a contact without phones ends its line with a
    // bar.
    return QStringList{QString::number(c->getCont_id()), c->getCont_name(), c->getCont_extno(),
                       QString::number(c->hasCont_extno()), QString::number(c->getCont_idExtno()),
                       QString::number(c->getCont_private()), QString::number(c->getCont_favorite()),
                       c->getCont_type(), QString::number(c->hasCont_type()), c->getCont_info(), c->getCont_im(),
                       QString::number(c->hasCont_im()), QString::number(c->getCont_defaultPhoneId()),
                       groups.join(QLatin1Char(',')), phones.join(QLatin1Char(';'))}
        .join(QLatin1Char('|'));
}

inline QString callText(HistoryItemCall *c)
{
    return QStringList{QString::number(c->HId), c->StartTime, QString::number(c->HType), c->CNumber, c->CName,
                       c->CClir, c->CType, c->DialNumber, c->DialName, c->ColpNumber, c->ColpName, c->InfoType,
                       c->InfoNumber, c->InfoName, c->InfoClir, QString::number(c->DurationTime),
                       QString::number(c->Unread), QString::number(c->Record), QString::number(c->Attempts),
                       c->ConfId}
        .join(QLatin1Char('|'));
}

// The file, conference and gps parts are written for every message whatever its TypeMsg, so a
// value left in a part by one reader alone shows as a difference.
inline QString messageText(HistoryItemMsg *m)
{
    return QStringList{QString::number(m->MId), m->Date, QString::number(m->HType), QString::number(m->unread),
                       m->ReadDate, m->smsId, m->number, m->rawNumber, m->Text, QString::number(m->Status),
                       m->StatusDate, QString::number(m->Report), m->ReportDate, QString::number(m->TypeMsg),
                       QString::number(m->displayed), m->DisplayedDate, QString::number(m->uDataKind),
                       QString::number(m->file.FileType), m->file.FileName, m->file.FileNameLong, m->file.Hash,
                       m->file.FileID, m->file.FileSize, QString::number(m->file.stage), m->conference.Id,
                       m->conference.MSGId, m->conference.Name, m->conference.SystemMsg, m->conference.Parts,
                       QString::number(m->conference.type), QString::number(m->gps.kind),
                       QString::number(m->gps.period), m->gps.Latitude, m->gps.Longitude, m->gps.time}
        .join(QLatin1Char('|'));
}

// Everything one reader gives for a stream fed in pieces of `piece` bytes (0: each part whole),
// after the UTF-8 declaration the PBX sends first; plainFrames: how many went the plain way
inline QStringList readAll(const QList<QByteArray> &stream, int piece, bool plainPath, int *plainFrames)
{
    // Both are new for each call, so nothing carries over from an earlier reading. The tracker is
    // declared first and therefore outlives the reader that is given its address.
    REQ_ANS_Manager tracker;
    PBXReader reader;
    reader.setPlainFrames(plainPath);
    reader.setupThread(QThread::currentThread(), &tracker, nullptr);
    reader.initHandlers();
    // Emitted before the connections below exist, so whatever this reset sets off leaves no line
    // in the trace.
    emit reader.resetSyncHandler();
    QStringList trace;
    const auto note = [&trace](const QString &text) { trace << text; };
    // This handler ends the records' life: their text must be complete before the deletions at its
    // end.
    QObject::connect(&reader, &PBXReader::sendPackageForword, [&](QSharedPointer<Package> p) {
        QStringList rows;
        for (Contacts *c : qAsConst(p->contacts))
            rows << contactText(c);
        for (Group_Names *g : qAsConst(p->groups))
            rows << QStringList{QString::number(g->getGn_id()), g->getGn_name(), QString::number(g->getGn_favourite()),
                                QString::number(g->getGn_private()), QString::number(g->getGn_department())}
                        .join(QLatin1Char('|'));
        note(QStringLiteral("book %1 %2: %3").arg(p->getRowType()).arg(p->getMarker(), rows.join(QLatin1String(" / "))));
        // Phones go first, as they are reached through their contacts. qDeleteAll leaves the old
        // pointers in the package's lists, so nothing may follow them afterwards.
        for (Contacts *c : qAsConst(p->contacts))
            qDeleteAll(c->getCont_phones());
        qDeleteAll(p->contacts);
        qDeleteAll(p->groups);
    });
    QObject::connect(&reader, &PBXReader::sendHistoryPackageForword, [&](QSharedPointer<HistoryPackage> p) {
        QStringList rows;
        for (HistoryItemCall *c : qAsConst(p->calls))
            rows << callText(c);
        for (HistoryItemMsg *m : qAsConst(p->messages))
            rows << messageText(m);
        note(QStringLiteral("history %1 %2 %3: %4")
                 .arg(p->getHistoryType())
                 .arg(p->getRowType())
                 .arg(p->getMarker(), rows.join(QLatin1String(" / "))));
        qDeleteAll(p->calls);
        qDeleteAll(p->messages);
    });
    QObject::connect(&reader, &PBXReader::SendForMoreToProcess, [&](const QString &m) { note("more book " + m); });
    QObject::connect(&reader, &PBXReader::SendForMoreHistoryCallToProcess, [&](const QString &m) { note("more calls " + m); });
    QObject::connect(&reader, &PBXReader::SendForMoreHistoryMagToProcess, [&](const QString &m) { note("more messages " + m); });
    QObject::connect(&reader, &PBXReader::endRowSignal, [&] { note("end book"); });
    QObject::connect(&reader, &PBXReader::endRowSignalHistoryCall, [&] { note("end calls"); });
    QObject::connect(&reader, &PBXReader::endRowSignalHistoryMsg, [&] { note("end messages"); });
    QObject::connect(&reader, &PBXReader::fullSyncBookStarted, [&] { note("full book"); });
    QObject::connect(&reader, &PBXReader::fullSyncCallStarted, [&] { note("full calls"); });
    QObject::connect(&reader, &PBXReader::fullSyncMsgStarted, [&] { note("full messages"); });
    QObject::connect(&reader, &PBXReader::statusChanged, [&](QSharedPointer<StatusItem> s) {
        note(QStringList{QStringLiteral("presence"), QString::number(s->isRefresh), QString::number(s->appInfoSet), s->id,
                         s->state, s->dndStat, s->appState, s->appInfo, s->appInfoTime, QString::number(s->doorState),
                         QString::number(s->camera), QString::number(s->customState), QString::number(s->mobile)}
                 .join(QLatin1Char('|')));
    });
    QObject::connect(&reader, &PBXReader::openCammeraStreamCall,
                     [&](const QStringList &links) { note("call camera " + links.join(QLatin1Char('|'))); });
    QObject::connect(&reader, &PBXReader::openCammeraStream,
                     [&](const QStringList &links) { note("camera " + links.join(QLatin1Char('|'))); });
    QObject::connect(&reader, &PBXReader::userPermisionsForBookUpdated, [&] { note("permissions"); });
    QObject::connect(&reader, &PBXReader::onFileSvAqured, [&] { note("file server"); });
    QObject::connect(&reader, &PBXReader::readingFrameFinished, [&] { note("frame read"); });
    QObject::connect(&reader, &PBXReader::unreadableData, [&] { note("unreadable"); });
    QObject::connect(&reader, &PBXReader::disconnectPBXdueXMLerrorSignal, [&] { note("disconnect"); });
    // The signal's second argument is dropped, so a difference in it alone would not show.
    QObject::connect(&reader, &PBXReader::writeToLogger, [&](const QString &text, bool) { note("traffic " + text); });
    QObject::connect(&reader, &PBXReader::sendHistoryItemForMessageWindow,
                     [&](QString number, int type, QString start, int record, int id, int duration, QString conf) {
                         note(QStringLiteral("to messages %1 %2 %3 %4 %5 %6 %7")
                                  .arg(number).arg(type).arg(start).arg(record).arg(id).arg(duration).arg(conf));
                     });
    // Set before the handler is installed, so no message finds it null. Both are process-wide, so
    // only one readAll may run at a time.
    g_trace = &trace;
    const QtMessageHandler previous = qInstallMessageHandler(traceMessage);
    // the link's code page, as the PBX declares it before its first answers
    reader.parseDataStream("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    for (const QByteArray &bytes : stream) {
        // With piece 4 a part of 10 bytes goes in as 4, 4 and 2; with 0 it goes in as one call of
        // 10. Pieces never join two parts, and an empty part makes no call at all.
        const int size = piece > 0 ? piece : bytes.size();
        for (int i = 0; i < bytes.size(); i += size)
            reader.parseDataStream(bytes.mid(i, size));
    }
    qInstallMessageHandler(previous);
    // The list is local to this call, so the global pointer must be cleared before returning.
    g_trace = nullptr;
    *plainFrames = reader.plainFramesRead();
    // The plain frame count goes out through plainFrames, which must not be null, and stays out of
    // the lines because it may differ between readings that should match.
    return trace;
}

} // namespace LinkReadTrace
