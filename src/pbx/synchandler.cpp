/*
 * Takes in the rows of three data sets (book, calls, messages) and keeps each set's round going
 * until its end. readFrame() walks a frame, readRow() sends the objects out by signals, and
 * rowKindStep() decides when rows leave as a package. handOver() then asks for the next batch from
 * the last marker, or starts the round again from the marker the receiver has stored. A Track per
 * set holds what is awaited, held back or pending, and checkAnswers() asks again when an answer
 * stays out. A request sent past requestMore() has to be reported through requestSent(), or its
 * answer is not watched.
 */
#include "synchandler.h"

#include "appglobals.h"
#include "contacts.h"
#include "group_names.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "phones.h"
#include "plainxmlreader.h"
#include "req_ans_manager.h"
#include "stallcheck.h"
#include "syncmsgfactory.h"
#include "userinfo.h"

#include <QDebug>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
const QLatin1String kRowEnd("RowEnd");
const QLatin1String kDelAll("DelAll");
const QLatin1String kAddRow("AddRow");

// A number other than 0 gives 1, so "2" and "-1" become 1; an empty text or a word such as "true"
// becomes 0, because toInt() yields 0 for what it cannot parse.
int zeroOne(const QString &text)
{
    return text.toInt() != 0 ? 1 : 0;
}
} // namespace

SyncHandler::SyncHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
    , m_msgFactory(new SyncMsgFactory(this))
    , m_answerWatch(new QTimer(this))
{
    m_answerWatch->setObjectName(QStringLiteral("syncAnswerWatch"));
    connect(m_answerWatch, &QTimer::timeout, this, &SyncHandler::checkAnswers);
    for (Kind kind : {Kind::Book, Kind::Calls, Kind::Messages}) {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, kind] { writeRetryDue(kind); });
        m_writeRetry[int(kind)] = timer;
    }
    setWaits(AnswerWaitMs, WriteRetryFirstMs);
}

// The watch interval is a tenth of the answer wait, held between 20 and 1000 ms: 5000 gives 500,
// 100 gives 20 instead of 10, 30000 gives 1000 instead of 3000. A write retry already waiting
// keeps its old delay.
void SyncHandler::setWaits(int answerWaitMs, int writeRetryFirstMs)
{
    m_answerWaitMs = answerWaitMs;
    m_writeRetryFirstMs = writeRetryFirstMs;
    // a lost answer is noticed within a tenth of the wait; the watch runs only while an answer is
    // awaited, so an idle link does not wake its thread
    m_answerWatch->setInterval(std::clamp(answerWaitMs / 10, 20, 1000));
    if (m_book.awaiting || m_calls.awaiting || m_messages.awaiting)
        startWatch();
}

// The clock of the last tick starts together with the timer; otherwise the idle time since the
// watch last ran would look like a stall at the first tick.
void SyncHandler::startWatch()
{
    m_lastWatchTick.start();
    m_watchStallForgiven = false;
    m_answerWatch->start();
}

// An unknown type returns false and leaves kind as it was. Callers have to test the result: they
// start from Kind::Book and would otherwise act on the book.
bool SyncHandler::kindOf(const QString &syncType, Kind &kind)
{
    if (syncType == QLatin1String("Book"))
        kind = Kind::Book;
    else if (syncType == QLatin1String("HistoryCall"))
        kind = Kind::Calls;
    else if (syncType == QLatin1String("HistoryMsg"))
        kind = Kind::Messages;
    else
        return false;
    return true;
}

// Compares the beginning of the text, case-sensitively: "InCall" fits "InC" and "Missed" fits
// "Mis", while an outgoing call needs the whole "OutCall". Text that fits none gives NoKind, on
// which readHistoryCall() leaves the item's type alone.
int SyncHandler::callTypeFromText(const QString &text)
{
    if (text.startsWith(QLatin1String("OutCall")))
        return HistoryItemCall::OutCall;
    if (text.startsWith(QLatin1String("InC")))
        return HistoryItemCall::InCall;
    if (text.startsWith(QLatin1String("Mis")))
        return HistoryItemCall::Missed;
    if (text.startsWith(QLatin1String("Rec")))
        return HistoryItemCall::Recorded;
    if (text.startsWith(QLatin1String("Voi")))
        return HistoryItemCall::Voice;
    return HistoryItemCall::NoKind;
}

void SyncHandler::resetThisHandler()
{
    m_book = Track();
    m_calls = Track();
    m_messages = Track();
    for (QTimer *timer : m_writeRetry)
        timer->stop();
    // A wait handed to m_startWriteRetryWait cannot be stopped from here; with the ticket raised,
    // its callback finds its number outdated and does nothing.
    for (quint64 &ticket : m_writeRetryTicket)
        ++ticket;
    // the client asks for its first rounds right after the login
    m_book.lastTraffic.start();
    m_calls.lastTraffic.start();
    m_messages.lastTraffic.start();
    rowMarker.clear();
    rowTypeStr.clear();
    markerReceived = false;
    // A new connection asks every round from the stored marker. A package refused on the old one
    // left the database object dropping the rest of its round until it is asked again, and the
    // restart it waited for went with the old connection: without this word it would drop the new
    // round's rows too, and that round would end with nothing stored and nothing asked.
    emit roundRestarted(QStringLiteral("Book"));
    emit roundRestarted(QStringLiteral("HistoryCall"));
    emit roundRestarted(QStringLiteral("HistoryMsg"));
}

template <typename Xml>
void SyncHandler::readCId(Xml &xml)
{
    const int cId = xml.readElementText().toInt();
    if (manager())
        manager()->setREQ_ANS_received(cId, 0);
}

SyncHandler::Track &SyncHandler::track(Kind kind)
{
    switch (kind) {
    case Kind::Book: return m_book;
    case Kind::Calls: return m_calls;
    case Kind::Messages: break;
    }
    return m_messages;
}

// A template, so that the XML reader and the plain reader go through the same steps. Objects and
// row signals leave while the children are read; after that the data set of the last row decides
// which round is handed over, so a frame is taken to hold rows of one set.
template <typename Xml>
void SyncHandler::readFrame(Xml &xml)
{
    QMetaEnum keys = QMetaEnum::fromType<Sync>();
    forEachChildOf(xml, keys, QString(), [&](int key) {
        QString name = nameText(xml.name());
        switch (key) {
        case Records_ANS:
        case Records_EV: readRecords(xml, keys, name); break;
        case Permission_ANS: readPermissions(xml, keys, name); break;
        case Change_EV:
            readChange(xml, keys, name);
            // The flag can still be set from the last answer of a finished round. changeNoticed()
            // may just have sent a new request, and handOver() below would then take this frame
            // for its answer and ask once more.
            markerReceived = false;
            break;
        case Answer: readAnswer(xml, keys, name); break;
        case CId: readCId(xml); break;
        default: break;
        }
    });
    logReaderErrorOf(xml);

    if (rowSyncType == QLatin1String("Book"))
        handOver(Kind::Book);
    else if (rowSyncType == QLatin1String("HistoryCall"))
        handOver(Kind::Calls);
    else if (rowSyncType == QLatin1String("HistoryMsg"))
        handOver(Kind::Messages);
}

// Ends one answer of a kind and decides on the next request. Without a marker nothing happens and
// the wait for the answer goes on. A held retry stops the asking; otherwise a restart goes before
// a pending change, which stays noted and is served when the restarted round ends.
void SyncHandler::handOver(Kind kind)
{
    Track &t = track(kind);
    if (!markerReceived)
        return;
    t.awaiting = false;
    if (t.rowEndReceived) {
        if (!t.heldForRetry && !t.restartPending)
            t.writeRetries = 0; // the round came through whole
        // the answer ended the round: a package that failed before its end is asked again now,
        // else a change noticed meanwhile is asked for; a round waiting for room asks nothing
        if (t.heldForRetry) {
            markerReceived = false;
        } else if (t.restartPending) {
            markerReceived = false;
            restartRound(kind);
        } else if (t.changePending) {
            markerReceived = false;
            serveChange(kind);
        }
        return;
    }
    markerReceived = false;
    // In the middle of a round the collected rows go out here. The flags are read after the emit,
    // because a directly connected receiver can call askAgainFrom() or retryAfterWriteFailure()
    // before emitPackage() returns.
    emitPackage(kind, rowTypeStr);
    if (t.heldForRetry)
        return; // the retry asks again from the stored marker
    if (t.restartPending)
        restartRound(kind);
    else
        requestMore(kind, t.marker);
}

// Asks by the signal of the kind and puts the answer under watch. The wait is noted before the
// emit, so a directly connected receiver already finds it running.
void SyncHandler::requestMore(Kind kind, const QString &marker)
{
    track(kind).lastTraffic.start();
    track(kind).awaiting = true;
    if (!m_answerWatch->isActive())
        startWatch();
    const bool quiet = AppGlobals::isSyncInProgress();
    switch (kind) {
    case Kind::Book:
        emit requestMoreToParse(marker);
        if (!quiet)
            qDebug() << "SyncHandler::readFromPBXReader" << "emit requestMoreToParse(currentMarker);" << marker;
        break;
    case Kind::Calls:
        emit requestMoreToParseHistoryCall(marker);
        if (!quiet)
            qDebug() << "SyncHandler::readFromPBXReader" << "emit requestMoreToParse(currentHistoryCallMarker);"
                     << marker;
        break;
    case Kind::Messages:
        emit requestMoreToParseHistoryMsg(marker);
        if (!quiet)
            qDebug() << "SyncHandler::readFromPBXReader" << "emit requestMoreToParse(currentHistoryMsgMarker);"
                     << marker;
        break;
    }
}

// Notes that a package was not applied and the round has to start again from storedMarker. While
// the round is still open, handOver() starts it at the end of the answer; after RowEnd it starts
// at once.
void SyncHandler::askAgainFrom(const QString &syncType, const QString &storedMarker)
{
    Kind kind = Kind::Book;
    if (!kindOf(syncType, kind))
        return;
    Track &t = track(kind);
    if (t.restartPending || t.heldForRetry)
        return; // a further refusal before the restart is served by it
    // The count covers the whole round and is shared with the lost answers in checkAnswers();
    // serveChange() begins it anew. Past the limit the refusal is logged and dropped, so a package
    // that fails each time does not loop.
    if (t.restarts >= MaxRoundRestarts) {
        qWarning() << "SyncHandler::askAgainFrom" << syncType << "not applied" << t.restarts + 1
                   << "times in this round - its rows come with the next round";
        return;
    }
    ++t.restarts;
    t.restartPending = true;
    t.restartMarker = storedMarker;
    qWarning() << "SyncHandler::askAgainFrom" << syncType << "asking again from the stored marker" << storedMarker;
    // an answer on its way asks again at its end; after the round's end nothing would
    if (t.rowEndReceived)
        restartRound(kind);
}

// Holds the round back while the store cannot be written. As long as heldForRetry is set,
// handOver() and checkAnswers() send no request for this kind. Unlike askAgainFrom(), this has no
// limit on the number of tries.
void SyncHandler::retryAfterWriteFailure(const QString &syncType, const QString &storedMarker)
{
    Kind kind = Kind::Book;
    if (!kindOf(syncType, kind))
        return;
    Track &t = track(kind);
    if (t.heldForRetry)
        return; // its wait runs
    // a restart asked before is served by this retry, which starts from the same stored marker
    t.restartPending = false;
    t.heldForRetry = true;
    t.restartMarker = storedMarker;
    // The wait doubles with each failure up to the cap: with a first wait of 500 ms, writeRetries
    // of 0, 1 and 2 give 500, 1000 and 2000. The shift stops at 16 and is done in 64 bits, so a
    // long row of failures does not overflow the product.
    const int shift = std::min(t.writeRetries, 16);
    const int delay = int(std::min<qint64>(qint64(m_writeRetryFirstMs) << shift, WriteRetryLongestMs));
    ++t.writeRetries;
    qWarning() << "SyncHandler::retryAfterWriteFailure" << syncType << "the store could not be written - asking again"
               << "from the stored marker" << storedMarker << "in" << delay << "ms";
    if (!m_startWriteRetryWait) {
        m_writeRetry[int(kind)]->start(delay);
        return;
    }
    // m_startWriteRetryWait, when set, takes the place of the timer, and its callback may come
    // late. QPointer covers a handler deleted meanwhile, the ticket a wait that was overtaken: a
    // callback holding ticket 4 does nothing once a reset has raised the count to 5.
    const quint64 ticket = ++m_writeRetryTicket[int(kind)];
    m_startWriteRetryWait(delay, [self = QPointer<SyncHandler>(this), kind, ticket] {
        if (self && self->m_writeRetryTicket[int(kind)] == ticket)
            self->writeRetryDue(kind);
    });
}

// Ends the wait. restartMarker was set when the retry was noted, so the round starts from the
// stored marker either way: at once, or through restartPending when the answer under way ends or
// is found lost.
void SyncHandler::writeRetryDue(Kind kind)
{
    Track &t = track(kind);
    if (!t.heldForRetry)
        return;
    t.heldForRetry = false;
    // rows still on their way belong to the old request: the new one goes out at their end
    if (t.awaiting)
        t.restartPending = true;
    else
        restartRound(kind);
}

// Puts a request under the same answer watch as requestMore() without emitting anything. Marker,
// restart count and rowEndReceived stay as they are.
void SyncHandler::requestSent(const QString &syncType)
{
    Kind kind = Kind::Book;
    if (!kindOf(syncType, kind))
        return;
    Track &t = track(kind);
    t.awaiting = true;
    t.lastTraffic.start();
    if (!m_answerWatch->isActive())
        startWatch();
}

// Judges the awaited answers at each tick of the watch. lastTraffic is started again by rows as
// well as by requests, so what expires here is a silence, not the duration of a long answer.
void SyncHandler::checkAnswers()
{
    // stops once nothing is awaited any more (an answer or the check below ended every wait)
    const auto stopWhenIdle = qScopeGuard([this] {
        if (!m_book.awaiting && !m_calls.awaiting && !m_messages.awaiting)
            m_answerWatch->stop();
    });
    // A tick long overdue says this thread stood still: an answer that came meanwhile is still
    // queued to be read, so the waits are judged at the next tick, after it is read.
    const qint64 late = m_lastWatchTick.restart() - m_answerWatch->interval();
    // With an interval of 1000 ms and 6000 ms since the last tick, late is 5000. A stall is
    // forgiven once in a row: the next tick judges the waits even if it is late too, so a thread
    // that keeps stalling cannot put off the finding of a lost answer for good.
    if (!m_watchStallForgiven && StallCheck::stoodStill(late, m_answerWatch->interval())) {
        qWarning() << "SyncHandler::checkAnswers the Connection Thread stood still" << late
                   << "ms past the answer watch: judging the waits at its next tick";
        m_watchStallForgiven = true;
        return;
    }
    m_watchStallForgiven = false;
    for (Kind kind : {Kind::Book, Kind::Calls, Kind::Messages}) {
        Track &t = track(kind);
        if (!t.awaiting || !t.lastTraffic.isValid() || !t.lastTraffic.hasExpired(m_answerWaitMs))
            continue;
        // Cleared for a held round too: writeRetryDue() then sees that no rows are under way and
        // starts the round at once, instead of waiting for the end of a lost answer.
        t.awaiting = false;
        if (t.heldForRetry)
            continue; // the retry asks again anyway
        if (t.restarts >= MaxRoundRestarts) {
            qWarning() << "SyncHandler::checkAnswers" << int(kind) << "no answer after" << t.restarts
                       << "requests again - opening the link again";
            // All three waits end, as the data sets share the link. They are cleared before the
            // signal, so a wait begun by a directly connected receiver is not wiped.
            m_book.awaiting = m_calls.awaiting = m_messages.awaiting = false;
            emit answersLost();
            return;
        }
        // If MaxRoundRestarts were 3, the first three silences of a round would ask again and the
        // fourth would report the answers lost. Without a pending restart the request goes on from
        // the last row read, so rows that came before the silence are not asked for twice.
        ++t.restarts;
        qWarning() << "SyncHandler::checkAnswers" << int(kind) << "no answer for" << m_answerWaitMs
                   << "ms - asking again, restart" << t.restarts;
        if (t.restartPending)
            restartRound(kind); // the answer that was to start it again is the one lost
        else
            requestMore(kind, t.marker);
    }
}

// Opens the round again from the stored marker. fullSync and previousRowType are left alone, so a
// whole-set round interrupted before its RowEnd goes on collecting its rows.
void SyncHandler::restartRound(Kind kind)
{
    Track &t = track(kind);
    t.restartPending = false;
    t.rowEndReceived = false;
    t.marker = t.restartMarker;
    // Asked again after the round's end, the rest of a whole-set round comes row by row: the
    // round is known to be one only from its "DelAll", which is behind the stored marker.
    switch (kind) {
    case Kind::Book: emit roundRestarted(QStringLiteral("Book")); break;
    case Kind::Calls: emit roundRestarted(QStringLiteral("HistoryCall")); break;
    case Kind::Messages: emit roundRestarted(QStringLiteral("HistoryMsg")); break;
    }
    // Has to follow roundRestarted(): until the database object hears that signal it drops the
    // rows of the round, the new ones included.
    requestMore(kind, t.restartMarker);
}

// Id and error are gathered first and reported after the loop, so their order in the element does
// not matter. hasError is kept apart from the text because an empty Error element is a refusal as
// well.
template <typename Xml>
void SyncHandler::readAnswer(Xml &xml, QMetaEnum &keys, QString &name)
{
    int cId = 0;
    QString error;
    bool hasError = false;
    forEachChildOf(xml, keys, name, [&](int key) {
        if (key == CId) {
            cId = xml.readElementText().toInt();
        } else if (key == Error) {
            error = xml.readElementText();
            hasError = true;
        }
    });
    if (hasError) {
        qDebug() << "SyncHandler::answerHandler" << "Error :" << error << "CId" << cId;
        // a refused request may have been the round a change waits for
        for (Kind kind : {Kind::Book, Kind::Calls, Kind::Messages}) {
            // No data set is read from the answer, so each kind with a change waiting is asked.
            if (track(kind).changePending)
                serveChange(kind);
        }
    }
    if (manager())
        manager()->setREQ_ANS_received(cId, hasError ? 1 : 0);
}

// Rows take effect one by one as they are read. When the XML breaks off further on, that is
// logged, but the signals of the rows before it are already out.
template <typename Xml>
void SyncHandler::readRecords(Xml &xml, QMetaEnum &keys, QString &name)
{
    const bool complete = forEachChildOf(xml, keys, name, [&](int key) {
        if (key == CId) {
            readCId(xml);
        } else if (key == Id) {
            xml.readElementText();
        } else if (key == Row) {
            static const QString rowName = QStringLiteral("Row");
            QString row = rowName; // shared, not copied
            readRow(xml, keys, row);
        }
    });
    if (!complete)
        qWarning() << "SyncHandler::records_AnsHandler" << xml.error() << xml.errorString();
}

// The switch picks a setter, and the text is read once below for whichever was picked. A return
// inside the lambda ends the work on this child, not the method. For BookVIP the presence of the
// element is enough.
template <typename Xml>
void SyncHandler::readPermissions(Xml &xml, QMetaEnum &keys, QString &name)
{
    const bool complete = forEachChildOf(xml, keys, name, [&](int key) {
        const QString element = nameText(xml.name());
        void (*store)(const QString &) = nullptr;
        switch (key) {
        case CId: readCId(xml); return;
        case PublicBook: store = &UserInfo::setPublicBookPermission; break;
        case InternalBook: store = &UserInfo::setInternalBookPermission; break;
        case PrivateBook: store = &UserInfo::setPrivateBookPermission; break;
        case BookVIP:
            UserInfo::setHasVipBook(true);
            qDebug() << "SyncHandler::permission_AnsHandler" << element << " : TRUE";
            return;
        default: return;
        }
        const QString text = xml.readElementText();
        store(text);
        qDebug() << "SyncHandler::permission_AnsHandler" << element << " : " << text;
    });
    if (!complete)
        qWarning() << "SyncHandler::permission_AnsHandler" << xml.error() << xml.errorString();
    // Sent after a broken element as well, since the permissions read up to that point are already
    // stored.
    emit userPermisionsForBookUpdated();
}

template <typename Xml>
void SyncHandler::readChange(Xml &xml, QMetaEnum &keys, QString &name)
{
    forEachChildOf(xml, keys, name, [&](int key) {
        if (key != SyncType)
            return;
        const QString type = xml.readElementText();
        if (type == QLatin1String("Book"))
            changeNoticed(Kind::Book);
        else if (type == QLatin1String("HistoryCall"))
            changeNoticed(Kind::Calls);
        else if (type == QLatin1String("HistoryMsg"))
            changeNoticed(Kind::Messages);
    });
}

// Decides whether a change is asked for now or after the current round. A round without RowEnd
// counts as running until it has been silent for RoundSilenceMs; then the request goes out at
// once. Several notices fold into one flag, which handOver() serves at the round's end or
// readAnswer() on a refusal.
void SyncHandler::changeNoticed(Kind kind)
{
    Track &t = track(kind);
    // A round on its way brings the changed rows anyway or ends with a marker before them:
    // asking now from the same marker would bring every row of the batch twice.
    // A round held back for want of room starts again from the stored marker, which brings
    // the changed rows as well; the notice is served after it.
    if (t.heldForRetry
        || (!t.rowEndReceived && t.lastTraffic.isValid() && !t.lastTraffic.hasExpired(RoundSilenceMs))) {
        t.changePending = true;
        return;
    }
    serveChange(kind);
}

// Opens a new round from the marker of the last row read, with a fresh restart count. With
// rowEndReceived cleared, handOver() asks for batch after batch until the next RowEnd.
void SyncHandler::serveChange(Kind kind)
{
    Track &t = track(kind);
    t.changePending = false;
    t.rowEndReceived = false;
    t.restarts = 0;
    qDebug() << "SyncHandler::change_EVHandler" << int(kind) << t.marker;
    requestMore(kind, t.marker);
}

// Works in a fixed order: the children are read and their objects sent out, then the row is
// reported with its marker, then rowKindStep() may send the package. Receivers thus have object
// and marker before the package signal. Marker, sync type and row type are kept in members, so a
// row lacking one of them goes on with the value of the row before.
template <typename Xml>
void SyncHandler::readRow(Xml &xml, QMetaEnum &keys, QString &name)
{
    // the object elements' end names, made once: a row's other children need none
    static const QString contactName = QStringLiteral("Contact");
    static const QString groupName = QStringLiteral("Group");
    static const QString callName = QStringLiteral("HistoryCall");
    static const QString messageName = QStringLiteral("HistoryMsg");
    const bool complete = forEachChildOf(xml, keys, name, [&](int key) {
        switch (key) {
        case Marker:
            rowMarker = xml.readElementText();
            markerReceived = true;
            break;
        // The marker is assigned to its data set here, so Marker has to stand before SyncType in
        // the row; the other way round the set would get the marker of the row before.
        case SyncType:
            rowSyncType = xml.readElementText();
            if (rowSyncType == QLatin1String("Book")) {
                m_book.marker = rowMarker;
                m_book.lastTraffic.start();
            } else if (rowSyncType == QLatin1String("HistoryCall")) {
                m_calls.marker = rowMarker;
                m_calls.lastTraffic.start();
            } else if (rowSyncType == QLatin1String("HistoryMsg")) {
                m_messages.marker = rowMarker;
                m_messages.lastTraffic.start();
            }
            break;
        case RowType: rowTypeStr = xml.readElementText(); break;
        case Contact: {
            QString end = contactName; // shared, not copied
            readContact(xml, keys, end);
            break;
        }
        case Group: {
            QString end = groupName;
            readGroup(xml, keys, end);
            break;
        }
        case HistoryCall: {
            QString end = callName;
            readHistoryCall(xml, keys, end);
            break;
        }
        case HistoryMsg: {
            QString end = messageName;
            readHistoryMsg(xml, end);
            break;
        }
        case Cause: xml.readElementText(); break;
        case Phone:
            qDebug() << "!!!!!!!!!!!!!!!!!!!!! WARNING !!!!!!!!!!!!";
            qDebug() << "My WARNING : PHONE WITHOUT CONTACT??";
            qDebug() << "if it occured, that means I need to add a function to handle this...";
            // Skipped as a whole, so that the phone's own children are not met as children of the
            // row.
            xml.skipCurrentElement();
            break;
        default: break;
        }
    });
    if (!complete)
        qWarning() << "SyncHandler::rowHandler" << xml.error() << xml.errorString();

    if (rowSyncType == QLatin1String("Book")) {
        emitRowFinished(Kind::Book);
        rowKindStep(Kind::Book, rowTypeStr);
    } else if (rowSyncType == QLatin1String("HistoryCall")) {
        emitRowFinished(Kind::Calls);
        rowKindStep(Kind::Calls, rowTypeStr);
    } else if (rowSyncType == QLatin1String("HistoryMsg")) {
        emitRowFinished(Kind::Messages);
        rowKindStep(Kind::Messages, rowTypeStr);
    }
}

void SyncHandler::emitRowFinished(Kind kind)
{
    switch (kind) {
    case Kind::Book: emit parsingRowFinishedBook(m_book.marker); break;
    case Kind::Calls: emit parsingRowFinishedHistoryCall(m_calls.marker); break;
    case Kind::Messages: emit parsingRowFinishedHistoryMsg(m_messages.marker); break;
    }
}

// roundEnds reaches the receiver for the book alone; the signals of calls and messages do not
// carry it, and rowKindStep() sends them a further package of type RowEnd instead.
void SyncHandler::emitPackage(Kind kind, const QString &rowType, bool roundEnds)
{
    switch (kind) {
    case Kind::Book: emit partOfParsingFinished(rowType, roundEnds); break;
    case Kind::Calls: emit partOfParsingFinishedHistoryCall(rowType); break;
    case Kind::Messages: emit partOfParsingFinishedHistoryMsg(rowType); break;
    }
}

void SyncHandler::emitEndRow(Kind kind)
{
    switch (kind) {
    case Kind::Book:
        qDebug() << "SyncHandler::rowHandler" << " <> <> <> emit endRowSignal();";
        emit endRowSignal();
        break;
    case Kind::Calls: emit endRowSignalHistoryCall(); break;
    case Kind::Messages: emit endRowSignalHistoryMsg(); break;
    }
}

void SyncHandler::emitFullSyncStarted(Kind kind)
{
    switch (kind) {
    case Kind::Book: emit fullSyncBookStarted(); break;
    case Kind::Calls: emit fullSyncCallStarted(); break;
    case Kind::Messages: emit fullSyncMsgStarted(); break;
    }
}

// One step per row: incremental rows leave at once as a package of their own kind; after a
// "DelAll" the rows are only collected (they leave at the end of each answer), and "RowEnd"
// hands over what is collected and ends the data set's round.
void SyncHandler::rowKindStep(Kind kind, const QString &rt)
{
    // Example of a whole-set round: DelAll leaves as a package and turns fullSync on, two AddRow
    // rows are collected, and RowEnd turns it off and sends a package of type AddRow. Without the
    // DelAll, each AddRow would have left as its own package.
    Track &t = track(kind);
    const bool book = kind == Kind::Book;

    if (rt != kRowEnd && !t.fullSync) {
        if (book)
            qDebug() << "SyncHandler::rowHandler" << " <> <> <> " << rt;
        emitPackage(kind, rt);
    } else if (rt == kRowEnd) {
        emitEndRow(kind);
        t.fullSync = false;
        t.rowEndReceived = true;
        if (book)
            qDebug() << "SyncHandler::rowHandler" << " <> <> <> emit partOfParsingFinished(previousRowTypeStr);";
        // The package bears the type of the rows before RowEnd, which is why previousRowType is
        // changed further down and not before this point.
        emitPackage(kind, t.previousRowType, true);
        if (!book)
            emitPackage(kind, rt);
    }

    if (rt != t.previousRowType) {
        if (t.previousRowType == kDelAll && rt == kAddRow) {
            t.fullSync = true;
            t.previousRowType = kAddRow;
        } else if (t.previousRowType != kDelAll) {
            t.previousRowType = rt;
        } else if (rt == kRowEnd) {
            // RowEnd straight after DelAll means an empty set. The package above went out with
            // type DelAll; this one of type AddRow follows, so an empty set also gets the package
            // that closes a filled one.
            emitEndRow(kind);
            t.previousRowType = kRowEnd;
            if (book)
                qDebug() << "SyncHandler::rowHandler" << " <> <> <> emit partOfParsingFinished(QString(AddRow));";
            else
                emitRowFinished(kind);
            emitPackage(kind, kAddRow, true);
        } else {
            t.previousRowType = rt;
        }
    } else if (rt == kRowEnd) {
        emitEndRow(kind);
        t.fullSync = false;
        t.rowEndReceived = true;
    }

    // Set at the end of the step: earlier, the test at the top would hold back the package of the
    // DelAll row itself.
    if (rt == kDelAll) {
        t.fullSync = true;
        emitFullSyncStarted(kind);
    }
}

// The contact belongs to this method until parsingContactFinished() passes the pointer on, and it
// is not touched after that. An element that breaks off is not announced as a contact.
template <typename Xml>
void SyncHandler::readContact(Xml &xml, QMetaEnum &keys, QString &name)
{
    auto *contact = new Contacts;
    const bool complete = forEachChildOf(xml, keys, name, [&](int key) {
        switch (key) {
        case ContactId: contact->setCont_id(xml.readElementText().toInt()); break;
        case Name: {
            QString text = xml.readElementText();
            contact->setCont_name(text);
            break;
        }
        case ExtNo: {
            QString text = xml.readElementText();
            contact->setCont_extno(text);
            break;
        }
        case IdExtNo: contact->setCont_idExtno(xml.readElementText().toInt()); break;
        case Favourite: contact->setCont_favorite(zeroOne(xml.readElementText())); break;
        case Private: contact->setCont_private(zeroOne(xml.readElementText())); break;
        case Type: contact->setCont_type(xml.readElementText()); break;
        case DefaultPhoneId: contact->setCont_defaultPhoneId(xml.readElementText().toInt()); break;
        case GroupId: contact->setCont_appendGroupId(xml.readElementText().toInt()); break;
        case Info: contact->setCont_info(xml.readElementText()); break;
        case IM: contact->setCont_im(xml.readElementText()); break;
        case Phone: {
            static const QString phoneName = QStringLiteral("Phone");
            QString phone = phoneName; // shared, not copied
            // The id is taken at this moment, so ContactId has to stand before the phones; a phone
            // read earlier gets whatever id the contact holds by then.
            readPhone(xml, keys, phone, contact->getCont_id(), contact);
            break;
        }
        default: break;
        }
    });
    if (!complete) {
        qWarning() << "SyncHandler::contactHandler" << xml.error() << xml.errorString();
        qDeleteAll(contact->getCont_phones());
        delete contact;
        return;
    }
    emit parsingContactFinished(contact);
}

// contact has to point to an object, as it is used without a test. A complete phone goes into the
// contact's list and into the signal as the same pointer, so both refer to one object.
template <typename Xml>
void SyncHandler::readPhone(Xml &xml, QMetaEnum &keys, QString &name, int contactId, Contacts *contact)
{
    auto *phone = new Phones;
    phone->setPh_contactId(contactId);
    const bool complete = forEachChildOf(xml, keys, name, [&](int key) {
        switch (key) {
        case PhoneId: phone->setPh_id(xml.readElementText().toInt()); break;
        case Number: phone->setPh_number(xml.readElementText()); break;
        case Comment: phone->setPh_comment(xml.readElementText()); break;
        case ServiceId: phone->setPh_serviceId(xml.readElementText().toInt()); break;
        case CmtType: phone->setPh_cmtType(xml.readElementText()); break;
        case DefaultNo: phone->setPh_defaultNo(xml.readElementText().toInt()); break;
        case CLIR: phone->setPh_clir(xml.readElementText().toInt()); break;
        case VIP: phone->setPh_vip(xml.readElementText().toInt()); break;
        case MobilePhone: xml.readElementText(); break;
        default: break;
        }
    });
    if (!complete) {
        qWarning() << "SyncHandler::phoneHandler" << xml.error() << xml.errorString();
        delete phone;
        return;
    }
    contact->getCont_phones().append(phone);
    emit parsingPhoneFinished(phone);
}

// Private is reduced to 0 or 1, while Favourite and Department keep the number as sent. The group
// passes to the receiver with the signal, or is deleted here if the element breaks off.
template <typename Xml>
void SyncHandler::readGroup(Xml &xml, QMetaEnum &keys, QString &name)
{
    auto *group = new Group_Names;
    const bool complete = forEachChildOf(xml, keys, name, [&](int key) {
        switch (key) {
        case GroupId: group->setGn_id(xml.readElementText().toInt()); break;
        case Name: group->setGn_name(xml.readElementText()); break;
        case Favourite: group->setGn_favourite(xml.readElementText().toInt()); break;
        case Private: group->setGn_private(zeroOne(xml.readElementText())); break;
        case Department: group->setGn_department(xml.readElementText().toInt()); break;
        default: break;
        }
    });
    if (!complete) {
        qWarning() << "SyncHandler::groupHandler" << xml.error() << xml.errorString();
        delete group;
        return;
    }
    emit parsingGroupFinished(group);
}

template <typename Xml>
void SyncHandler::readHistoryCall(Xml &xml, QMetaEnum &keys, QString &name)
{
    auto *call = new HistoryItemCall;
    const bool complete = forEachChildOf(xml, keys, name, [&](int key) {
        switch (key) {
        case HId: call->HId = xml.readElementText().toInt(); break;
        case StartTime: call->StartTime = xml.readElementText(); break;
        case HType: {
            const int type = callTypeFromText(xml.readElementText());
            if (type != HistoryItemCall::NoKind)
                call->HType = type;
            break;
        }
        case CNumber: call->CNumber = xml.readElementText(); break;
        case CName: call->CName = xml.readElementText(); break;
        case CClir: call->CClir = xml.readElementText(); break;
        case CType: call->CType = xml.readElementText(); break;
        case DialNumber: call->DialNumber = xml.readElementText(); break;
        case DialName: call->DialName = xml.readElementText(); break;
        case ColpNumber: call->ColpNumber = xml.readElementText(); break;
        case ColpName: call->ColpName = xml.readElementText(); break;
        case InfoType: call->InfoType = xml.readElementText(); break;
        case InfoNumber: call->InfoNumber = xml.readElementText(); break;
        case InfoName: call->InfoName = xml.readElementText(); break;
        case InfoClir: call->InfoClir = xml.readElementText(); break;
        case ConfId: call->ConfId = xml.readElementText(); break;
        case DurationTime: call->DurationTime = xml.readElementText().toInt(); break;
        case Unread: call->Unread = xml.readElementText().toInt(); break;
        case Record: call->Record = xml.readElementText().toInt(); break;
        case Attempts: call->Attempts = xml.readElementText().toInt(); break;
        default: break;
        }
    });
    if (!complete) {
        qWarning() << "SyncHandler::historyCallHandler" << xml.error() << xml.errorString();
        delete call;
        return;
    }
    // Done after the loop because ConfId may stand before or after HType. An incoming call with a
    // ConfId becomes Conference; an outgoing or missed one keeps its type.
    if (!call->ConfId.isEmpty() && call->HType == HistoryItemCall::InCall)
        call->HType = HistoryItemCall::Conference;
    emit parsingHistoryItemCallFinished(call);
}

template <typename Xml>
void SyncHandler::readHistoryMsg(Xml &xml, QString &name)
{
    HistoryItemMsg *msg = m_msgFactory->handleTagSMS(xml, name);
    const bool noText = msg->Text.isEmpty();
    const int location = msg->gps.kind;
    // Dropped are messages without text if uDataKind is 0, or if it is 2 with a gps.kind of 5 or
    // 6, and those of uDataKind 3 or 4 with conference.type 0 even if they have a text. With
    // uDataKind 2, gps.kind 1 and no text, a message is kept. The row still counts: readRow() goes
    // on to report its marker, so later requests start behind the dropped message.
    const bool drop = (noText && msg->uDataKind == 0)
        || (noText && msg->uDataKind == 2 && (location == 5 || location == 6))
        || ((msg->uDataKind == 3 || msg->uDataKind == 4) && msg->conference.type == 0);
    if (drop) {
        qDebug() << "SyncHandler::historyMsgHandler"
                 << "WARNING - IGNORUJE WIADOMOSC - nie zawiera tekstu i zawiera nieznany mi typ zalacznika!!!";
        delete msg;
        return;
    }
    emit parsingHistoryItemMsgFinished(msg);
}

// The module's slots read the XML reader's frame; readPlainFrame the same from a plain frame's
// own reader

void SyncHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    readFrame(xml);
}

// Works on the same members as readFromPBXReader(), so frames of both readers can follow one
// another within a round.
void SyncHandler::readPlainFrame(PlainXmlReader &xml)
{
    readFrame(xml);
}

// Reads the rows without the handOver() that readFrame() does at the frame's end: row signals and
// packages go out, but no next batch is asked for.
void SyncHandler::records_AnsHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name)
{
    readRecords(xml, keys, name);
}

void SyncHandler::permission_AnsHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name)
{
    readPermissions(xml, keys, name);
}

void SyncHandler::change_EVHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name)
{
    readChange(xml, keys, name);
}

void SyncHandler::rowHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name)
{
    readRow(xml, keys, name);
}

void SyncHandler::historyCallHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name)
{
    readHistoryCall(xml, keys, name);
}

void SyncHandler::groupHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name)
{
    readGroup(xml, keys, name);
}

void SyncHandler::contactHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name)
{
    readContact(xml, keys, name);
}

void SyncHandler::historyMsgHandler(QXmlStreamReader &xml, QString &name)
{
    readHistoryMsg(xml, name);
}

void SyncHandler::phoneHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name, int contactId,
                               Contacts *contact)
{
    readPhone(xml, keys, name, contactId, contact);
}
