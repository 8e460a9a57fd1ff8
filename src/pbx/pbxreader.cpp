#include "pbxreader.h"

#include "appglobals.h"
#include "contacts.h"
#include "group_names.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "logtaghandler.h"
#include "package.h"
#include "phones.h"
#include "plainxmlreader.h"
#include "synchandler.h"
#include "callstaghandler.h"
#include "parktaghandler.h"
#include "pbxinfo.h"
#include "pbxtaghandler.h"
#include "qcctaghandler.h"
#include "servicehandler.h"
#include "smstaghandler.h"
#include "statushandler.h"
#include "streamtaghandler.h"
#include "xmlbalancecheck.h"

#include <QDebug>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMutex>
#include <QTcpSocket>
#include <QTextCodec>
#include <QThread>
#include <QWebSocket>
#include <QXmlStreamReader>

#include <cctype>
#include <cstring>
#include <utility>

namespace {
// Start tag and the other tags are matched byte by byte; none of them repeats its first byte,
// so a mismatch only has to be compared again with that first byte.
inline int advance(const QByteArray &tag, int index, char c)
{
    if (c == tag.at(index))
        return index + 1;
    return c == tag.at(0) ? 1 : 0;
}
// The bytes from there that surely come before the end tag: up to the tag where the bytes hold it,
// else all but the last ones, where the tag may begin
int runBefore(const QByteArray &close, const char *from, int size)
{
    const void *end = memmem(from, size_t(size), close.constData(), size_t(close.size()));
    return end ? int(static_cast<const char *>(end) - from) : qMax(0, size - (close.size() - 1));
}
} // namespace

PBXReader::PBXReader(QObject *parent)
    : QObject(parent)
{
    // a reserved buffer keeps its size when it is emptied (see resetFrameMatcher)
    m_frame.reserve(FrameBufferReserve);
    setCodePage(QStringLiteral("IBM852"));
}

PBXReader::~PBXReader()
{
    // rows read but never handed over
    for (Contacts *contact : qAsConst(collectedContacts))
        qDeleteAll(contact->getCont_phones());
    qDeleteAll(collectedContacts);
    qDeleteAll(collectedGroups);
    qDeleteAll(collectedHistoryCalls);
    qDeleteAll(collectedHistoryMsgs);
    if (m_tcpSocket)
        m_tcpSocket->disconnect(this);
    if (m_webSocket)
        m_webSocket->disconnect(this);
}

void PBXReader::setupThread(QThread *thread, REQ_ANS_Manager *manager, QMutex *socketMutex)
{
    m_manager = manager;
    m_socketMutex = socketMutex;
    connect(thread, &QThread::started, this, &PBXReader::initHandlers);
}

void PBXReader::setSocket(QTcpSocket *socket)
{
    m_tcpSocket = socket;
}

void PBXReader::setSocketEncrypted(QWebSocket *socket)
{
    m_webSocket = socket;
}

void PBXReader::initHandlers()
{
    emit getSocketFromConnection();
    const bool secure = AppGlobals::isEncryptedXml();
    if ((secure && !m_webSocket) || (!secure && !m_tcpSocket))
        qWarning() << "PBXReader::initHandlers"
                   << "ERROR !! nie udalo sie pobrac socketa z modulu connection - nie bedzie dzialac "
                      "aplikacja... polaczenie szyfrowane:"
                   << secure;

    wireStreamAndLog();
    wireSync();
    wireStatusAndSms();
    wireCalls();
    wireServiceQccPark();
    wireSockets();
}

void PBXReader::wireStreamAndLog()
{
    // Stream
    m_streamHandler = new StreamTagHandler(m_manager, this);
    connect(this, &PBXReader::sendToStreamHandler, m_streamHandler, &StreamTagHandler::readFromPBXReader);
    connect(m_streamHandler, &StreamTagHandler::loginWithSalt, this, &PBXReader::loginWithSaltToPBX);
    connect(m_streamHandler, &StreamTagHandler::wdOKSignalRead, this, &PBXReader::wdOKSignalRead);
    connect(m_streamHandler, &StreamTagHandler::checkConferenceEnable, this,
            &PBXReader::onCheckConferenceEnable);

    // Log
    m_logHandler = new LogTagHandler(m_manager, this);
    connect(this, &PBXReader::sendToLogHandler, m_logHandler, &LogTagHandler::readFromPBXReader);
    connect(m_logHandler, &LogTagHandler::saltAcquired, this, &PBXReader::saltAcquired);
    connect(m_logHandler, &LogTagHandler::loggedIn, this, &PBXReader::loggedInToPBX);
    connect(m_logHandler, &LogTagHandler::notLoggedIn, this, &PBXReader::notLoggedIn);
    connect(m_logHandler, &LogTagHandler::changePassTmp, this, &PBXReader::changePassTmp);
    connect(m_logHandler, &LogTagHandler::cameraAvailableRead, this, &PBXReader::cameraAvailableRead);
    connect(m_logHandler, &LogTagHandler::setAgentAvailable, this, &PBXReader::setAgentAvailable);
    connect(m_logHandler, &LogTagHandler::setParkAvailable, this, &PBXReader::setParkAvailable);
    connect(m_logHandler, &LogTagHandler::fileSvAquired, this, &PBXReader::onFileSvAqured);
    connect(m_logHandler, &LogTagHandler::receivedDBId, this, &PBXReader::receivedDBId);
    connect(m_logHandler, &LogTagHandler::setStaticConferencesAvailable, this,
            &PBXReader::setStaticConferencesAvailable);
    connect(m_logHandler, &LogTagHandler::voipInfoAquired, this, &PBXReader::voipInfoAquired);
    connect(m_logHandler, &LogTagHandler::webTokenAquired, this, &PBXReader::onWebTokenAquired);
    connect(m_logHandler, &LogTagHandler::fileSvTokenAquired, this, &PBXReader::onFileSvTokenAquired);
}

void PBXReader::wireSync()
{
    // Sync
    m_syncHandler = new SyncHandler(m_manager, this);
    connect(this, &PBXReader::sendToSyncHandler, m_syncHandler, &SyncHandler::readFromPBXReader);
    connect(this, &PBXReader::resetSyncHandler, m_syncHandler, &SyncHandler::resetThisHandler);
    connect(m_logHandler, &LogTagHandler::resetSyncHandler, m_syncHandler, &SyncHandler::resetThisHandler);
    connect(m_syncHandler, &SyncHandler::requestMoreToParse, this, &PBXReader::receivedPacketEndSignal);
    connect(m_syncHandler, &SyncHandler::requestMoreToParseHistoryCall, this,
            &PBXReader::receivedHistoryCallPacketEndSignal);
    connect(m_syncHandler, &SyncHandler::requestMoreToParseHistoryMsg, this,
            &PBXReader::receivedHistoryMsgPacketEndSignal);
    connect(m_syncHandler, &SyncHandler::parsingRowFinishedBook, this, &PBXReader::setLatestMarkerBook);
    connect(m_syncHandler, &SyncHandler::parsingRowFinishedHistoryCall, this,
            &PBXReader::setLatestMarkerHistoryCall);
    connect(m_syncHandler, &SyncHandler::parsingRowFinishedHistoryMsg, this, &PBXReader::setLatestMarkerHistoryMsg);
    connect(m_syncHandler, &SyncHandler::parsingGroupFinished, this, &PBXReader::receivedGroupItemFromHandler);
    connect(m_syncHandler, &SyncHandler::parsingHistoryItemCallFinished, this,
            &PBXReader::receivedHistoryCallItemFromHandler);
    connect(m_syncHandler, &SyncHandler::parsingHistoryItemMsgFinished, this,
            &PBXReader::receivedHistoryMsgItemFromHandler);
    connect(m_syncHandler, &SyncHandler::parsingContactFinished, this, &PBXReader::receivedContactItemFromHandler);
    connect(m_syncHandler, &SyncHandler::userPermisionsForBookUpdated, this,
            &PBXReader::userPermisionsForBookUpdated);
    connect(m_syncHandler, &SyncHandler::partOfParsingFinished, this, &PBXReader::receivedEndOfRecords_ANS);
    connect(m_syncHandler, &SyncHandler::partOfParsingFinishedHistoryCall, this,
            &PBXReader::receivedEndOfHistoryCallRecords_ANS);
    connect(m_syncHandler, &SyncHandler::partOfParsingFinishedHistoryMsg, this,
            &PBXReader::receivedEndOfHistoryMsgRecords_ANS);
    connect(m_syncHandler, &SyncHandler::endRowSignal, this, &PBXReader::endRowSignal);
    connect(m_syncHandler, &SyncHandler::endRowSignalHistoryCall, this, &PBXReader::endRowSignalHistoryCall);
    connect(m_syncHandler, &SyncHandler::endRowSignalHistoryMsg, this, &PBXReader::endRowSignalHistoryMsg);
    connect(m_syncHandler, &SyncHandler::fullSyncBookStarted, this, &PBXReader::fullSyncBookStarted);
    connect(m_syncHandler, &SyncHandler::fullSyncCallStarted, this, &PBXReader::fullSyncCallStarted);
    connect(m_syncHandler, &SyncHandler::fullSyncMsgStarted, this, &PBXReader::fullSyncMsgStarted);
    connect(m_syncHandler, &SyncHandler::roundRestarted, this, &PBXReader::syncRoundRestarted);
    connect(m_syncHandler, &SyncHandler::answersLost, this, &PBXReader::syncAnswersLost);
}

void PBXReader::wireStatusAndSms()
{
    // Status
    m_statusHandler = new StatusHandler(m_manager, this);
    connect(this, &PBXReader::sendToStatusHandler, m_statusHandler, &StatusHandler::readFromPBXReader);
    connect(m_statusHandler, &StatusHandler::statusChanged, this, &PBXReader::statusChanged);
    connect(m_statusHandler, &StatusHandler::videoCallLinksGathered, this, &PBXReader::openCammeraStreamCall);
    connect(m_statusHandler, &StatusHandler::showCameraLinksGathered, this, &PBXReader::openCammeraStream);

    // SMS
    {
        // a child of the reader, reached only through the signals below
        auto *sms = new SMSTagHandler(m_manager, this);
        connect(this, &PBXReader::sendToSMSHandler, sms, &SMSTagHandler::readFromPBXReader);
        connect(sms, &SMSTagHandler::parsingTextMessageFinished, this, &PBXReader::parsingSMSTextMessageFinished);
        connect(sms, &SMSTagHandler::parsingAcknowledgeEVFinished, this,
                &PBXReader::parsingSMSAcknowledgeEVFinished);
        connect(sms, &SMSTagHandler::parsingUserDataNotifyFinished, this,
                &PBXReader::parsingSMSUserDataNotifyFinished);
        connect(sms, &SMSTagHandler::parsingUserDataNotify2Finished, this,
                &PBXReader::parsingSMSUserDataNotify2Finished);
        connect(sms, &SMSTagHandler::parsingConferenceUserDataFinished, this,
                &PBXReader::parsingSMSConferenceUserDataFinished);
        connect(sms, &SMSTagHandler::parsingGpsUserDataFinished, this, &PBXReader::parsingSMSGpsUserDataFinished);
    }
}

void PBXReader::wireCalls()
{
    // Calls
    m_callsHandler = new CallsTagHandler(m_manager, this);
    connect(this, &PBXReader::sendToCallsHandler, m_callsHandler, &CallsTagHandler::readFromPBXReader);
    connect(this, &PBXReader::resetCallsHandler, m_callsHandler, &CallsTagHandler::clearVectorOfExtNo);
    connect(this, &PBXReader::loggedIn, m_callsHandler, &CallsTagHandler::followLogin);
    connect(this, &PBXReader::addIdExtNoToVectorOfCameras, m_callsHandler, &CallsTagHandler::appendIdExtNoToMap);
    connect(m_callsHandler, &CallsTagHandler::callHasBeenRead, this, &PBXReader::callHasBeenReadFromHandler);
    connect(m_callsHandler, &CallsTagHandler::refreshCallInfo, this, &PBXReader::callHasBeenRefreshed);
    connect(m_callsHandler, &CallsTagHandler::requestCameraStreamForCall, this,
            &PBXReader::requestCameraStreamForCall);
    connect(m_callsHandler, &CallsTagHandler::videoCallEnded, this, &PBXReader::closeCammeraStream);
    connect(m_callsHandler, &CallsTagHandler::recvCallCallBack_EV, this, &PBXReader::onRecvCallCallBack_EV);
    connect(m_callsHandler, &CallsTagHandler::groupConferenceChangeState, this,
            &PBXReader::groupConferenceChangeState);
    connect(m_callsHandler, &CallsTagHandler::disconnectVoIP, this, &PBXReader::disconnectVoIP);
    connect(m_callsHandler, &CallsTagHandler::recvUserTag_EV, this, &PBXReader::onRecvUserTag_EV);
    connect(m_callsHandler, &CallsTagHandler::callsListFor3PY, this, &PBXReader::onCallsListFor3PY);
    connect(m_callsHandler, &CallsTagHandler::recvFacility_EV, this, &PBXReader::onRecvFacility_EV);

    // Calls: static conference rooms
    connect(m_callsHandler, &CallsTagHandler::addStaticConference, this, &PBXReader::addStaticConference);
    connect(m_callsHandler, &CallsTagHandler::addStaticConferenceMember, this, &PBXReader::addStaticConferenceMember);
    connect(m_callsHandler, &CallsTagHandler::setStaticConference_Confernece_EV, this,
            &PBXReader::setStaticConference_Confernece_EV);
    connect(m_callsHandler, &CallsTagHandler::setStaticConference_ConferneceSettings_EV, this,
            &PBXReader::setStaticConference_ConferneceSettings_EV);
    connect(m_callsHandler, &CallsTagHandler::setStaticConference_ConferneceMember_EV, this,
            &PBXReader::setStaticConference_ConferneceMember_EV);
    connect(m_callsHandler, &CallsTagHandler::setStaticConference_ConferneceMembers_EV, this,
            &PBXReader::setStaticConference_ConferneceMembers_EV);
    connect(m_callsHandler, &CallsTagHandler::setStaticConference_ConferneceCall_EV, this,
            &PBXReader::setStaticConference_ConferneceCall_EV);
}

void PBXReader::wireServiceQccPark()
{
    // Service
    m_serviceHandler = new ServiceHandler(m_manager, this);
    connect(this, &PBXReader::sendToServiceHandler, m_serviceHandler, &ServiceHandler::readFromPBXReader);
    connect(m_serviceHandler, &ServiceHandler::serviceChanged, this, &PBXReader::serviceChanged);
    connect(m_serviceHandler, &ServiceHandler::serviceAccChanged, this, &PBXReader::serviceAccChanged);
    connect(m_serviceHandler, &ServiceHandler::dndChanged, this, &PBXReader::dndChanged);

    // QCC
    m_qccHandler = new QccTagHandler(m_manager, this);
    connect(this, &PBXReader::sendToQccHandler, m_qccHandler, &QccTagHandler::readFromPBXReader);
    connect(m_qccHandler, &QccTagHandler::addQueue, this, &PBXReader::addCcQueue);
    connect(m_qccHandler, &QccTagHandler::addPause, this, &PBXReader::addCcPause);
    connect(m_qccHandler, &QccTagHandler::registerToQccStream, this, &PBXReader::registerToQccStream);
    connect(m_qccHandler, &QccTagHandler::recvAgent_EV, this, &PBXReader::recvAgent_EV);
    connect(m_qccHandler, &QccTagHandler::recvQueue_EV, this, &PBXReader::recvQueue_EV);
    // leave after the frame has been read, when the thread's event loop runs again; the start of
    // an answer takes the same way as its rows, so that it comes after the rows of the answer before
    connect(m_qccHandler, &QccTagHandler::callsToCallBackAnswer, this, &PBXReader::callsToCallBackAnswer,
            Qt::QueuedConnection);
    connect(m_qccHandler, &QccTagHandler::addCallToCallBack, this, &PBXReader::addCallToCallBack,
            Qt::QueuedConnection);
    connect(m_qccHandler, &QccTagHandler::recvCallsToCallBack_EV, this, &PBXReader::recvCallsToCallBack_EV);
    connect(m_qccHandler, &QccTagHandler::recvQccCallEv, this, &PBXReader::recvQccCallEv);
    connect(m_qccHandler, &QccTagHandler::setCcAvailable, this, &PBXReader::setCcAvailable);

    // Park
    m_parkHandler = new ParkTagHandler(m_manager, this);
    connect(this, &PBXReader::sendToParkHandler, m_parkHandler, &ParkTagHandler::readFromPBXReader);
    connect(m_parkHandler, &ParkTagHandler::addParking, this, &PBXReader::addParking);
    connect(m_parkHandler, &ParkTagHandler::recvPark_EV, this, &PBXReader::recvPark_EV);
    connect(m_parkHandler, &ParkTagHandler::recvParkedCallEv, this, &PBXReader::recvParkedCallEv);
}

void PBXReader::wireSockets()
{
    if (m_webSocket) {
        connect(m_webSocket, &QWebSocket::textMessageReceived, this, &PBXReader::onWebSocketMessageReceived);
        connect(m_webSocket, &QWebSocket::binaryMessageReceived, this,
                &PBXReader::onWebSocketBinaryMessageReceived);
        // a partial frame of an earlier connection must not prefix the first frame of this one
        connect(m_webSocket, &QWebSocket::connected, this, &PBXReader::resetFrameMatcher);
    }
    if (m_tcpSocket) {
        connect(m_tcpSocket, &QTcpSocket::readyRead, this, &PBXReader::readyRead, Qt::QueuedConnection);
        // neither a partial frame nor bytes kept from an earlier connection
        connect(m_tcpSocket, &QTcpSocket::connected, this,
                [this] {
                    m_unread.clear();
                    resetFrameMatcher();
                },
                Qt::QueuedConnection);
        // at once, in the socket's thread: after this signal Qt may close the socket
        connect(m_tcpSocket, &QAbstractSocket::errorOccurred, this, &PBXReader::keepUnreadBytes, Qt::DirectConnection);
    }
}

void PBXReader::readyRead()
{
    if (!m_tcpSocket)
        return;
    if (!m_unread.isEmpty())
        parseDataStream(std::exchange(m_unread, QByteArray()));
    while (m_tcpSocket->isOpen()) {
        QByteArray chunk;
        {
            QMutexLocker locker(m_socketMutex);
            chunk = m_tcpSocket->read(ReadChunkSize);
        }
        if (chunk.isEmpty())
            break;
        parseDataStream(chunk);
    }
}

void PBXReader::onWebSocketBinaryMessageReceived(const QByteArray &message)
{
    parseDataStream(message);
}

void PBXReader::onWebSocketMessageReceived(const QString &message)
{
    qDebug() << "PBXReader::onWebSocketMessageReceived"
             << "Dostalem ramke tekstowa a nie powinienem msg:" << message.size();
    parseDataStream(message.toUtf8());
}

// A write that meets a reset of the link makes Qt close the socket at once, and with it go the
// bytes it had read and not yet handed on (the reading is queued): often the answer the PBX sent
// just before it failed, say to a message it has taken. They are kept here, before Qt closes the
// socket, for the queued reading. (Bytes the socket had not read yet are gone with it: Qt closes
// the descriptor before it says why.) Without the socket's lock: this runs inside Qt's own handling
// of the socket, in its thread, where a caller of this thread may hold the lock already.
void PBXReader::keepUnreadBytes(QAbstractSocket::SocketError error)
{
    // only where the PBX closed or reset the link: a close of the program's own (a wait for the
    // end that ran out, say) leaves the old connection's bytes unread, as it always did
    if (error != QAbstractSocket::RemoteHostClosedError || !m_tcpSocket || !m_tcpSocket->isOpen()
        || m_tcpSocket->bytesAvailable() == 0)
        return;
    m_unread += m_tcpSocket->readAll();
    QMetaObject::invokeMethod(this, &PBXReader::readyRead, Qt::QueuedConnection);
}

void PBXReader::resetFrameMatcher()
{
    // emptied, not freed: every frame would otherwise grow its buffer anew, copying itself each time
    m_frame.resize(0);
    m_inFrame = false;
    m_frameIndex = 0;
}

void PBXReader::parseDataStream(const QByteArray &chunk)
{
    const QByteArray &frameOpen = AppGlobals::vexilOpen();
    const QByteArray &frameClose = AppGlobals::vexilClose();
    const QByteArray &declOpen = AppGlobals::xmlDeclOpen();
    const QByteArray &declClose = AppGlobals::xmlDeclClose();

    const char *bytes = chunk.constData();
    const int size = chunk.size();
    // stray bytes are reported once a chunk: garbage comes in runs
    bool strayReported = false;
    for (int i = 0; i < size; ++i) {
        if (m_inFrame && !m_inDeclaration && m_frameIndex == 0) {
            // Inside a frame everything before its end tag is taken at once; the last bytes of a
            // chunk without it, where the end tag may begin, go byte by byte.
            const int run = runBefore(frameClose, bytes + i, size - i);
            if (m_frame.size() + run >= MaxBufferSize) {
                qWarning() << "PBXReader::parseDataStream : frame of" << MaxBufferSize
                           << "bytes without its end, dropped";
                resetFrameMatcher();
                // the rest of the read is read on: the next frame may begin in it
                i += run - 1;
                continue;
            }
            m_frame.append(bytes + i, run);
            i += run;
            if (i >= size)
                break;
        }
        if (m_inDeclaration && !m_inFrame && m_declarationIndex == 0) {
            // the same for a declaration, up to its end or a '<', which ends one without end
            int run = runBefore(declClose, bytes + i, size - i);
            if (const void *open = memchr(bytes + i, '<', size_t(run)))
                run = int(static_cast<const char *>(open) - (bytes + i));
            if (m_declaration.size() + run >= MaxDeclarationSize) {
                qWarning() << "PBXReader::parseDataStream : declaration of" << MaxDeclarationSize
                           << "bytes without its end, dropped";
                // the bytes past the bound are read on: a frame may follow a header without end
                i += MaxDeclarationSize - m_declaration.size() - 1;
                dropDeclaration();
                continue;
            }
            m_declaration.append(bytes + i, run);
            i += run;
            if (i >= size)
                break;
        }
        const char c = bytes[i];
        if (m_inFrame) {
            m_frame.append(c);
            if (m_frame.size() >= MaxBufferSize) {
                qWarning() << "PBXReader::parseDataStream : frame of" << m_frame.size()
                           << "bytes without its end, dropped";
                resetFrameMatcher();
                continue;
            }
            m_frameIndex = advance(frameClose, m_frameIndex, c);
            if (m_frameIndex == frameClose.size()) {
                // "<VEXIL></VEXIL>" carries nothing
                if (m_frame.size() > frameOpen.size() + frameClose.size())
                    handleFrame(chunk);
                resetFrameMatcher();
                if (std::exchange(m_endAsked, false)) {
                    // the connection ends here: what came after the frame is of no document
                    dropDeclaration();
                    m_unread.clear();
                    return;
                }
            }
            if (!m_inDeclaration)
                continue;
        } else if (!m_inDeclaration) {
            m_frameIndex = advance(frameOpen, m_frameIndex, c);
            // between documents only white space (or a separating NUL) belongs to the link
            if (m_frameIndex == 0 && !strayReported && c != '<' && c != '\0' && !std::isspace(static_cast<unsigned char>(c))
                && advance(declOpen, m_declarationIndex, c) == 0) {
                strayReported = true;
                emit unreadableData();
            }
            if (m_frameIndex == 0) {
                m_frame.resize(0);
            } else {
                if (m_frameIndex == 1)
                    m_frame.resize(0);
                m_frame.append(c);
                if (m_frameIndex == frameOpen.size()) {
                    m_inFrame = true;
                    m_frameIndex = 0;
                }
            }
            m_declarationIndex = advance(declOpen, m_declarationIndex, c);
            if (m_declarationIndex == 0) {
                m_declaration.clear();
            } else {
                if (m_declarationIndex == 1)
                    m_declaration.clear();
                m_declaration.append(c);
                if (m_declarationIndex == declOpen.size()) {
                    m_inDeclaration = true;
                    m_declarationIndex = 0;
                }
            }
            continue;
        }

        if (c == '<' && !m_inFrame) {
            // no declaration holds a '<': this one has no end, and the '<' may begin a frame
            qWarning() << "PBXReader::parseDataStream : declaration without its end, dropped";
            dropDeclaration();
            --i;
            continue;
        }
        m_declaration.append(c);
        if (m_declaration.size() >= MaxDeclarationSize) {
            qWarning() << "PBXReader::parseDataStream : declaration of" << m_declaration.size()
                       << "bytes without its end, dropped";
            dropDeclaration();
            continue;
        }
        m_declarationIndex = advance(declClose, m_declarationIndex, c);
        if (m_declarationIndex == declClose.size()) {
            if (m_declaration.size() > declOpen.size() + declClose.size())
                takeDeclaration();
            dropDeclaration();
        }
    }
}

void PBXReader::dropDeclaration()
{
    m_declaration.clear();
    m_inDeclaration = false;
    m_declarationIndex = 0;
}

void PBXReader::handleFrame(const QByteArray &chunk)
{
    const int frameSize = m_frame.size();
    bool read = false;
    if (m_codec && m_frameUnits != FrameUnits::Other) {
        // the traffic log gets the frame as it came; the parse reads its bytes
        static const QMetaMethod toLogger = QMetaMethod::fromSignal(&PBXReader::writeToLogger);
        if (isSignalConnected(toLogger))
            emit writeToLogger(m_codec->toUnicode(m_frame), false);
        read = readFrameBytes();
    } else {
        QString text;
        if (m_codec)
            text = m_codec->toUnicode(m_frame);
        else
            qWarning() << "ERROR! Nieznana strona kodowa:" << m_codePage << " TO NIGDY NIE POWINNO WYSTAPIC!!!";
        emit writeToLogger(text, false);
        read = readFromSocket(text);
    }
    if (!read) {
        // The bytes themselves go to the traffic log only, which masks secrets; the general
        // log gets their sizes.
        qWarning() << "=== XML PARSER ERROR === network data === "
                   << "PBXReader::parseDataStream" << "len=" << chunk.size();
        qWarning() << "=== XML PARSER ERROR === frame===" << "len=" << frameSize;
    }
}

// Every frame of a sync repeats its declaration: only a new one is read for its code page
void PBXReader::takeDeclaration()
{
    static const QMetaMethod toLogger = QMetaMethod::fromSignal(&PBXReader::writeToLogger);
    const bool logged = isSignalConnected(toLogger);
    const bool same = m_declaration == m_lastDeclaration;
    if (!logged && same)
        return;
    const QString text = QString::fromUtf8(m_declaration);
    if (logged)
        emit writeToLogger(text, false);
    if (same)
        return;
    readCodePageFromHead(text);
    m_lastDeclaration = m_declaration;
}

void PBXReader::readCodePageFromHead(const QString &declaration)
{
    if (!declaration.startsWith(QLatin1String("<?xml"))) {
        qDebug() << "PBXReader::readCodePageFromHead" << " dziwna ramka msg:" << declaration.size();
        return;
    }
    const int at = declaration.indexOf(QLatin1String("encoding="));
    if (at < 0)
        return;
    const QString rest = declaration.mid(at + 9);
    if (rest.isEmpty())
        return;
    const QChar quote = rest.at(0);
    const QString codePage = rest.section(quote, 1, 1);
    // every frame of a sync repeats its declaration: only a change is news
    if (codePage.isEmpty() || codePage == m_codePage)
        return;
    qDebug() << "Zmieniam strone kodowa z:" << m_codePage << "na:" << codePage;
    setCodePage(codePage);
}

void PBXReader::setCodePage(const QString &codePage)
{
    m_codePage = codePage;
    // a declaration seen before is read again after a code page set from elsewhere
    m_lastDeclaration.clear();
    m_codec = QTextCodec::codecForName(codePage.toUtf8());
    m_frameUnits = frameUnitsOf(m_codec);
    m_declarationForBytes = m_frameUnits == FrameUnits::SingleByte
                                ? "<?xml version=\"1.0\" encoding=\"" + m_codec->name() + "\"?>"
                                : QByteArray();
    PBXInfo::setCodePage(codePage);
}

// Whether a frame's bytes can be judged and parsed as they came: UTF-8, or a code page of one
// byte per character that keeps ASCII and turns every byte into a character XML allows (the
// frame's markup is then its ASCII bytes). Any other code page is decoded first.
PBXReader::FrameUnits PBXReader::frameUnitsOf(QTextCodec *codec)
{
    if (!codec)
        return FrameUnits::Other;
    if (codec->mibEnum() == 106)
        return FrameUnits::Utf8;
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = codec->toUnicode(all);
    if (text.size() != 256)
        return FrameUnits::Other;
    for (int b = 0; b < 256; ++b) {
        const ushort c = text.at(b).unicode();
        if (b < 128 ? c != b : (c < 0x80 || (c >= 0xd800 && c <= 0xdfff) || c >= 0xfffe))
            return FrameUnits::Other;
    }
    return FrameUnits::SingleByte;
}

// The PBX names one element of its call events "3PTY", which is no XML name (a name cannot
// start with a digit): the stream reader would stop there and the rest of the event would be
// lost. It is read as "_3PTY", the key the calls reader knows it by.
static QString withReadableElementNames(const QString &frame)
{
    if (!frame.contains(QLatin1String("3PTY")))
        return frame;
    QString text = frame;
    text.replace(QLatin1String("<3PTY"), QLatin1String("<_3PTY"));
    text.replace(QLatin1String("</3PTY"), QLatin1String("</_3PTY"));
    return text;
}

bool PBXReader::readFromSocket(const QString &received)
{
    const QString frame = withReadableElementNames(received);
    const int depth = XmlBalanceCheck::unbalancedDepth(frame);
    if (depth != 0) {
        qWarning() << "===========================================";
        qWarning() << "===========================================";
        qWarning() << "ERROR!! XML Parser ERROR!! start=" << depth << " frame:" << frame.size();
        qWarning() << "===========================================";
        qWarning() << "===========================================";
        emit writeToLogger(QStringLiteral("ERROR!! XML Parser ERROR!! unbalanced frame: ") + frame, false);
        resetFrameMatcher();
        emit unreadableData();
        m_endAsked = true;
        emit disconnectPBXdueXMLerrorSignal();
        return false;
    }
    QXmlStreamReader xml(frame);
    parseFrame(xml);
    return true;
}

// The frame's bytes as they came (UTF-8 or a code page of one byte per character): a plain
// whole frame, which is what the PBX sends, is judged by the lexical check on its bytes and then
// parsed from them by the one reader, which decodes them once; anything else is decoded and
// judged by the XML reader, as every frame once was.
bool PBXReader::readFrameBytes()
{
    // The lexical check tells whether the frame may hold the "3PTY" name, so that the others are
    // not searched once more; the bytes of the name are ASCII in both kinds of code page.
    bool mayHoldThirdParty = false;
    const bool plain = XmlBalanceCheck::isPlainAndWhole(m_frame, m_frameUnits == FrameUnits::Utf8, &mayHoldThirdParty);
    if (!plain || mayHoldThirdParty) {
        m_frame.replace("<3PTY", "<_3PTY");
        m_frame.replace("</3PTY", "</_3PTY");
    }
    if (!plain)
        return readFromSocket(m_codec->toUnicode(m_frame));
    // (a frame with a comment or CDATA says it may hold the name, and goes to the XML reader)
    if (!mayHoldThirdParty && readPlainFrame())
        return true;
    if (!m_xml)
        m_xml.reset(new QXmlStreamReader);
    QXmlStreamReader &xml = *m_xml;
    // (the reader is emptied after each frame: it starts anew here)
    // the frame's own declaration went before it: a code page other than UTF-8 is named again
    if (!m_declarationForBytes.isEmpty())
        xml.addData(m_declarationForBytes);
    xml.addData(m_frame);
    parseFrame(xml);
    // the frame's bytes are not held until the next one
    xml.clear();
    return true;
}

// The answers of a synchronisation and the presence events are most of what the link reads. Such
// a frame, plain and with nothing the plain reader leaves to the XML reader, goes to its module's
// reader through PlainXmlReader, as parseFrame would hand it over.
bool PBXReader::readPlainFrame()
{
    const bool syncTakes = m_syncHandler && m_syncListeners == 1;
    const bool statusTakes = m_statusHandler && m_statusListeners == 1;
    if (!m_plainFrames || (!syncTakes && !statusTakes))
        return false;
    // (the lexical check took the frame: its UTF-8 is well formed)
    const bool utf8 = m_frameUnits == FrameUnits::Utf8;
    PlainXmlReader xml(m_frame, utf8 ? nullptr : m_codec, m_declarationForBytes.size());
    static const QMetaEnum modules = QMetaEnum::fromType<Modules>();
    // Up to the first module's element nothing is done, so a frame of another module (or one
    // parseFrame has a word about) is still the XML reader's
    int module = -1;
    while (module < 0) {
        if (xml.atEnd())
            return false;
        xml.readNext();
        if (xml.isStartElement())
            module = PBXTagHandler::elementKey(modules, xml.name());
        else if (xml.name() == QLatin1String("VEXIL"))
            return false;
    }
    // Only where the module's reader is the one listener (a frame another one hears goes its way);
    // either module's reader reads on to the end of the frame.
    if (module == Sync && syncTakes)
        m_syncHandler->readPlainFrame(xml);
    else if (module == Status && statusTakes)
        m_statusHandler->readPlainFrame(xml);
    else
        return false;
    ++m_plainFramesRead;
    PBXTagHandler::logReaderErrorOf(xml);
    emit readingFrameFinished();
    return true;
}

void PBXReader::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&PBXReader::sendToSyncHandler))
        ++m_syncListeners;
    else if (signal == QMetaMethod::fromSignal(&PBXReader::sendToStatusHandler))
        ++m_statusListeners;
}

void PBXReader::disconnectNotify(const QMetaMethod &signal)
{
    // (an invalid method: every connection of the reader went)
    if (!signal.isValid()) {
        m_syncListeners = receivers(SIGNAL(sendToSyncHandler(QXmlStreamReader &)));
        m_statusListeners = receivers(SIGNAL(sendToStatusHandler(QXmlStreamReader &)));
    } else if (signal == QMetaMethod::fromSignal(&PBXReader::sendToSyncHandler)) {
        --m_syncListeners;
    } else if (signal == QMetaMethod::fromSignal(&PBXReader::sendToStatusHandler)) {
        --m_statusListeners;
    }
}

void PBXReader::parseFrame(QXmlStreamReader &xml)
{
    static const QMetaEnum modules = QMetaEnum::fromType<Modules>();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const int module = PBXTagHandler::elementKey(modules, xml.name());
            if (module >= 0)
                dispatch(module, xml);
        } else if (xml.name() == QLatin1String("VEXIL")) {
            qDebug() << "PBXReader::readFromSocket"
                     << "Frame ended here, and it should not - some tags are not handled" << xml.name();
        }
    }
    PBXTagHandler::logReaderError(xml);
    // (a whole frame's end is known from its end tag: the reader's wish for more is no fault)
    if (xml.error() == QXmlStreamReader::NotWellFormedError)
        emit unreadableData();
    emit readingFrameFinished();
}

void PBXReader::dispatch(int module, QXmlStreamReader &xml)
{
    switch (static_cast<Modules>(module)) {
    case Stream: emit sendToStreamHandler(xml); break;
    case Log: emit sendToLogHandler(xml); break;
    case Status: emit sendToStatusHandler(xml); break;
    case Calls: emit sendToCallsHandler(xml); break;
    case Service: emit sendToServiceHandler(xml); break;
    case Sync: emit sendToSyncHandler(xml); break;
    case SMS: emit sendToSMSHandler(xml); break;
    case QCC: emit sendToQccHandler(xml); break;
    case Park: emit sendToParkHandler(xml); break;
    case IVR:
    case Term:
    case TAI:
    case PBX:
    case GSM:
    case CDR:
        break;
    }
}

void PBXReader::loginWithSaltToPBX()
{
    emit resetSyncHandler();
    emit loginWithSalt();
}

void PBXReader::loggedInToPBX()
{
    emit loggedIn();
}

// ---- Sync: packages ----

void PBXReader::receivedContactItemFromHandler(Contacts *contact)
{
    collectedContacts.append(contact);
}

void PBXReader::receivedGroupItemFromHandler(Group_Names *group)
{
    collectedGroups.append(group);
}

void PBXReader::receivedHistoryCallItemFromHandler(HistoryItemCall *call)
{
    collectedHistoryCalls.append(call);
    emit sendHistoryItemForMessageWindow(call->CNumber, call->HType, call->StartTime, call->Record, call->HId,
                                         call->DurationTime, call->ConfId);
}

void PBXReader::receivedHistoryMsgItemFromHandler(HistoryItemMsg *msg)
{
    if (msg->uDataKind == 1)
        emit onFileSvAqured();
    collectedHistoryMsgs.append(msg);
}

void PBXReader::setLatestMarkerBook(const QString &marker)
{
    latestMarkerBook = marker;
}

void PBXReader::setLatestMarkerHistoryCall(const QString &marker)
{
    latestMarkerHistoryCall = marker;
}

void PBXReader::setLatestMarkerHistoryMsg(const QString &marker)
{
    latestMarkerHistoryMsg = marker;
}

void PBXReader::receivedEndOfRecords_ANS(const QString &rowType, bool roundEnds)
{
    QSharedPointer<Package> package(new Package);
    package->roundEnd = roundEnds;
    package->contacts.swap(collectedContacts);
    package->groups.swap(collectedGroups);
    QString type = rowType;
    package->setRowTypeFromString(type);
    package->setMarker(latestMarkerBook);
    emit sendPackageForword(package);
}

void PBXReader::receivedEndOfHistoryCallRecords_ANS(const QString &rowType)
{
    QSharedPointer<HistoryPackage> package(new HistoryPackage);
    package->calls.swap(collectedHistoryCalls);
    forwardHistoryPackage(package, HistoryPackage::Calls, rowType, latestMarkerHistoryCall);
}

void PBXReader::receivedEndOfHistoryMsgRecords_ANS(const QString &rowType)
{
    QSharedPointer<HistoryPackage> package(new HistoryPackage);
    package->messages.swap(collectedHistoryMsgs);
    forwardHistoryPackage(package, HistoryPackage::Messages, rowType, latestMarkerHistoryMsg);
}

void PBXReader::forwardHistoryPackage(const QSharedPointer<HistoryPackage> &package, int kind, QString rowType,
                                      QString marker)
{
    package->setHistoryType(kind);
    package->setRowTypeFromString(rowType);
    package->setMarker(marker);
    emit sendHistoryPackageForword(package);
}

void PBXReader::receivedPacketEndSignal(const QString &marker)
{
    emit SendForMoreToProcess(marker);
}

void PBXReader::receivedHistoryCallPacketEndSignal(const QString &marker)
{
    emit SendForMoreHistoryCallToProcess(marker);
}

void PBXReader::receivedHistoryMsgPacketEndSignal(const QString &marker)
{
    emit SendForMoreHistoryMagToProcess(marker);
}

void PBXReader::onPackageNotApplied(const QString &kind, const QString &storedMarker)
{
    if (m_syncHandler)
        m_syncHandler->askAgainFrom(kind, storedMarker);
}

void PBXReader::setSyncWaits(int answerWaitMs, int writeRetryFirstMs)
{
    if (m_syncHandler)
        m_syncHandler->setWaits(answerWaitMs, writeRetryFirstMs);
}

void PBXReader::setSyncWriteRetryWait(std::function<void(int delayMs, std::function<void()> over)> start)
{
    if (m_syncHandler)
        m_syncHandler->setWriteRetryWait(std::move(start));
}

void PBXReader::onStoreWriteFailed(const QString &kind, const QString &storedMarker)
{
    if (m_syncHandler)
        m_syncHandler->retryAfterWriteFailure(kind, storedMarker);
}

void PBXReader::onSyncRequestSent(const QString &kind)
{
    if (m_syncHandler)
        m_syncHandler->requestSent(kind);
}

void PBXReader::onCameraRequestForCallSent(uint cId, const QString &extNo)
{
    if (m_statusHandler)
        m_statusHandler->trackCameraRequestForCall(cId, extNo);
}

void PBXReader::onConnectionGone()
{
    if (m_callsHandler)
        m_callsHandler->linkLost();
}
