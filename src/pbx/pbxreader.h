#pragma once
// Cuts VEXIL documents out of the PBX's byte stream and hands every module element to the
// reader of its module. Lives in the Connection Thread beside PBXConnect and shares its
// socket mutex (held only around each read).
//
// Adding a module reader: create it in initHandlers() (its own block), connect the module's
// sendTo...Handler signal to its readFromPBXReader, and relay its signals through signals
// declared in the module's block below.

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

// records carried by the relays
#include "callitem.h"
#include "message.h"
#include "qcccallevitem.h"
#include "serviceitem.h"
#include "statusitem.h"
#include "tcallfor3py.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>
// Calls: static conference rooms
#include "tstaticconferencecallev.h"
#include "tstaticconferencedata.h"
#include "tstaticconferenceev.h"
#include "tstaticconferencememberdata.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"
// Park
#include "parkcallevitem.h"

class QMutex;
class QTcpSocket;
class QTextCodec;
class QThread;
class QWebSocket;
class QXmlStreamReader;
class REQ_ANS_Manager;
class StreamTagHandler;
// Log
class LogTagHandler;
// Sync
class Contacts;
class Group_Names;
class HistoryItemCall;
class HistoryItemMsg;
class HistoryPackage;
class Package;
class SyncHandler;
class StatusHandler;
class ServiceHandler;
class QccTagHandler;
// Calls: static conference rooms
class CallsTagHandler;
// Park
class ParkTagHandler;

class PBXReader : public QObject
{
    Q_OBJECT
public:
    enum Modules {
        Stream = 0,
        Log = 1,
        IVR = 2,
        Status = 3,
        Calls = 4,
        Term = 5,
        Service = 6,
        Sync = 7,
        SMS = 8,
        TAI = 9,
        PBX = 10,
        GSM = 11,
        CDR = 12,
        QCC = 13,
        Park = 14,
    };
    Q_ENUM(Modules)

    // a frame that grows this large without its end is dropped
    static constexpr int MaxBufferSize = 150000;
    // A declaration ("<?xml version=... encoding=... standalone=...?>") is well under a hundred
    // bytes, with room here for any spacing; one that grows longer, or meets a '<' (which no
    // declaration holds), has no end: it is dropped and what follows is read as if it had not
    // come, so that a header without end does not take in the frames after it.
    static constexpr int MaxDeclarationSize = 1024;
    static constexpr int ReadChunkSize = 1000;
    static constexpr int FrameBufferReserve = 16 * 1024;

    explicit PBXReader(QObject *parent = nullptr);
    ~PBXReader() override;

    void setupThread(QThread *thread, REQ_ANS_Manager *manager, QMutex *socketMutex);
    // the synchronisation's waits for a lost answer and before a retry after a failed write
    // (SyncHandler::setWaits); in the reader's thread, after its handlers were made
    void setSyncWaits(int answerWaitMs, int writeRetryFirstMs);
    // who starts the wait before a retry after a failed write (SyncHandler::setWriteRetryWait)
    void setSyncWriteRetryWait(std::function<void(int delayMs, std::function<void()> over)> start);
    QString codePage() const { return m_codePage; }
    // Feeds one chunk of received bytes through the frame matcher; complete frames are
    // checked and dispatched before it returns.
    void parseDataStream(const QByteArray &chunk);
    void resetFrameMatcher();
    // Plain frames of the synchronisation and of presence are read by a reader of their own,
    // cheaper than the XML reader and giving the same (on by default; off reads every frame with
    // the XML reader)
    void setPlainFrames(bool on) { m_plainFrames = on; }
    // how many frames went that way
    int plainFramesRead() const { return m_plainFramesRead; }

public slots:
    void setSocket(QTcpSocket *socket);
    void setSocketEncrypted(QWebSocket *socket);
    void initHandlers();
    void readyRead();
    void onWebSocketBinaryMessageReceived(const QByteArray &message);
    void onWebSocketMessageReceived(const QString &message);
    bool readFromSocket(const QString &frame);
    void loginWithSaltToPBX();
    void loggedInToPBX();
    // Status: the link sent a camera request for a calling door phone with this id
    void onCameraRequestForCallSent(uint cId, const QString &extNo);
    // the link's connection is gone: the calls it told of are in doubt until the PBX tells them again
    void onConnectionGone();

    // Sync: rows collected into packages
    void receivedContactItemFromHandler(Contacts *contact);
    void receivedGroupItemFromHandler(Group_Names *group);
    void receivedHistoryCallItemFromHandler(HistoryItemCall *call);
    void receivedHistoryMsgItemFromHandler(HistoryItemMsg *msg);
    void setLatestMarkerBook(const QString &marker);
    void setLatestMarkerHistoryCall(const QString &marker);
    void setLatestMarkerHistoryMsg(const QString &marker);
    void receivedEndOfRecords_ANS(const QString &rowType, bool roundEnds);
    void receivedEndOfHistoryCallRecords_ANS(const QString &rowType);
    void receivedEndOfHistoryMsgRecords_ANS(const QString &rowType);
    void receivedPacketEndSignal(const QString &marker);
    void receivedHistoryCallPacketEndSignal(const QString &marker);
    void receivedHistoryMsgPacketEndSignal(const QString &marker);
    // the database could not apply a package: its kind is asked again from the stored marker
    void onPackageNotApplied(const QString &kind, const QString &storedMarker);
    // the database could not write a package of this kind (full disk, I/O error)
    void onStoreWriteFailed(const QString &kind, const QString &storedMarker);
    // the link sent a request for rows of this kind
    void onSyncRequestSent(const QString &kind);

signals:
    // dispatch of one module element; the handler reads on from the same reader
    void sendToStreamHandler(QXmlStreamReader &xml);
    void sendToLogHandler(QXmlStreamReader &xml);
    void sendToStatusHandler(QXmlStreamReader &xml);
    void sendToCallsHandler(QXmlStreamReader &xml);
    void sendToServiceHandler(QXmlStreamReader &xml);
    void sendToSyncHandler(QXmlStreamReader &xml);
    void sendToSMSHandler(QXmlStreamReader &xml);
    void sendToQccHandler(QXmlStreamReader &xml);
    void sendToParkHandler(QXmlStreamReader &xml);

    void readingFrameFinished();
    // A frame that cannot be read (unbalanced, or rejected by the XML reader): the connection is
    // to end, as the rest of what came with it cannot be trusted to be cut right. What the same
    // read held after it is dropped.
    void disconnectPBXdueXMLerrorSignal();
    // bytes came that are no document of the link (outside every frame, an unbalanced frame, a
    // frame that is no XML): what answered may be no PBX, or not one the program can read
    void unreadableData();
    void writeToLogger(QString text, bool isOut);
    void getSocketFromConnection();
    void resetSyncHandler();
    void resetCallsHandler();
    void addIdExtNoToVectorOfCameras(QString extNo, QString link);
    void loginWithSalt();
    void loggedIn();

    // Stream relays
    void wdOKSignalRead();
    void onCheckConferenceEnable();

    // Log relays
    void saltAcquired(QByteArray salt);
    void notLoggedIn();
    void changePassTmp();
    void cameraAvailableRead();
    void setAgentAvailable();
    void setParkAvailable();
    void onFileSvAqured();
    // connect directly and handle on a database connection of the Connection Thread
    void receivedDBId(QString DBId);
    void setStaticConferencesAvailable();
    void voipInfoAquired(bool available);
    void onWebTokenAquired(QString token, QString address);
    void onFileSvTokenAquired(QString address, QString token, int maxFileMB);

    // Sync relays
    void sendPackageForword(QSharedPointer<Package> package);
    void sendHistoryPackageForword(QSharedPointer<HistoryPackage> package);
    void SendForMoreToProcess(QString marker);
    void SendForMoreHistoryCallToProcess(QString marker);
    void SendForMoreHistoryMagToProcess(QString marker);
    void sendHistoryItemForMessageWindow(QString number, int hType, QString startTime, int record, int hId,
                                         int durationTime, QString confId);
    void userPermisionsForBookUpdated();
    void endRowSignal();
    void endRowSignalHistoryCall();
    void endRowSignalHistoryMsg();
    void fullSyncBookStarted();
    void fullSyncCallStarted();
    void fullSyncMsgStarted();
    void sqlParisngAnswer();
    void sqlHistoryParisngAnswer();
    // the packages of this kind that follow answer a request from the stored marker
    void syncRoundRestarted(QString kind);
    // synchronisation requests stayed unanswered: the link must be opened again
    void syncAnswersLost();

    // Status relays
    void statusChanged(QSharedPointer<StatusItem> item);
    void openCammeraStreamCall(QStringList links);
    void openCammeraStream(QStringList links);

    // SMS relays
    void parsingSMSTextMessageFinished(QSharedPointer<Message> message);
    void parsingSMSAcknowledgeEVFinished(QSharedPointer<Message_ACK> ack);
    void parsingSMSUserDataNotifyFinished(QSharedPointer<Message> message);
    void parsingSMSUserDataNotify2Finished(QSharedPointer<Message> message);
    void parsingSMSConferenceUserDataFinished(QSharedPointer<Message> message);
    void parsingSMSGpsUserDataFinished(QSharedPointer<Message> message);

    // Calls relays
    void callHasBeenReadFromHandler(QSharedPointer<CallItem> item);
    void callHasBeenRefreshed(QSharedPointer<CallItem> item, bool isHolded);
    void requestCameraStreamForCall(QString idExtNo);
    void disconnectVoIP();
    void onRecvCallCallBack_EV(QString cr, QString number);
    void onRecvUserTag_EV(QString cr, QString data);
    void onCallsListFor3PY(QString number, QList<tCallFor3PY> calls);
    void onRecvFacility_EV(QString cr, QString join_cr, QString join_action, QString join_number,
                           QString join_comment);
    // the call with the camera of this extension ended (no other call of it lives)
    void closeCammeraStream(QString idExtNo);
    void groupConferenceChangeState(QString groupId, QString conferenceId, QString state, QString dstId);

    // Calls relays: static conference rooms
    void addStaticConference(tStaticConferenceData conf);
    void addStaticConferenceMember(tStaticConferenceMemberData data);
    void setStaticConference_Confernece_EV(tStaticConferenceEV ev);
    void setStaticConference_ConferneceSettings_EV(tStaticConferenceSettingsEV ev);
    void setStaticConference_ConferneceMember_EV(tStaticConferenceMemberEV ev);
    void setStaticConference_ConferneceMembers_EV(tStaticConferenceMembersEV ev);
    void setStaticConference_ConferneceCall_EV(tStaticConferenceCallEV ev);

    // Service relays
    void serviceChanged(QSharedPointer<ServiceItem> item);
    void serviceAccChanged(QSharedPointer<ServiceItem> item);
    void dndChanged(QString dnd, bool isRefresh_EV);

    // QCC relays
    void addCcQueue(QString name, QString idExtNo, bool isPermanent, int capacity);
    void addCcPause(QString name, QString code, bool isPrivate);
    void registerToQccStream();
    void recvAgent_EV(QString queue, QString agentLog, QString agentPauseOnOff, QString agentPauseCode);
    void recvQueue_EV(QString queue, int agentsAvailable, int callsAwaiting, int capacity);
    // an answer's whole list of calls to call back begins; its rows follow through addCallToCallBack
    void callsToCallBackAnswer(QString queue);
    void addCallToCallBack(QString queue, QString date, QString dateCreated, QString tries, QString number,
                           QString comment, QString nrType);
    void recvCallsToCallBack_EV(QString queue);
    void recvQccCallEv(QccCallEvItem callEv);
    void setCcAvailable();

    // Park relays
    void addParking(QString number, QString spaceStart, int capacity);
    void recvPark_EV(QString parking, int callsParked, int capacity, QString spaceStart);
    void recvParkedCallEv(ParkCallEvItem callEv);

private:
    void keepUnreadBytes(QAbstractSocket::SocketError error);
    // initHandlers, one module group at a time: each handler's input and its signals
    void wireStreamAndLog();
    void wireSync();
    void wireStatusAndSms();
    void wireCalls();
    void wireServiceQccPark();
    // the frames of the socket the connection gave
    void wireSockets();
    void handleFrame(const QByteArray &chunk);
    bool readFrameBytes();
    // a plain frame whose first module is the synchronisation's or presence's, read by
    // PlainXmlReader; false (with nothing done) for any other frame
    bool readPlainFrame();
    void parseFrame(QXmlStreamReader &xml);
    void takeDeclaration();
    void dropDeclaration();
    void readCodePageFromHead(const QString &declaration);
    void setCodePage(const QString &codePage);
    void dispatch(int module, QXmlStreamReader &xml);
    // the rows collected up to the end of a history part leave as one package with its last marker
    // (rowType and marker are copies: the package's setters take their values by reference)
    void forwardHistoryPackage(const QSharedPointer<HistoryPackage> &package, int kind, QString rowType,
                               QString marker);
    // (the listeners of sendToSyncHandler and sendToStatusHandler are counted)
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

    QTcpSocket *m_tcpSocket = nullptr;
    QWebSocket *m_webSocket = nullptr;
    REQ_ANS_Manager *m_manager = nullptr;
    QMutex *m_socketMutex = nullptr;

    StreamTagHandler *m_streamHandler = nullptr;
    StatusHandler *m_statusHandler = nullptr;
    ServiceHandler *m_serviceHandler = nullptr;
    QccTagHandler *m_qccHandler = nullptr;
    // Calls
    CallsTagHandler *m_callsHandler = nullptr;
    // Park
    ParkTagHandler *m_parkHandler = nullptr;

    // Log
    LogTagHandler *m_logHandler = nullptr;

    // Sync
    SyncHandler *m_syncHandler = nullptr;
    QString latestMarkerBook;
    QString latestMarkerHistoryCall;
    QString latestMarkerHistoryMsg;
    QVector<Contacts *> collectedContacts;
    QVector<Group_Names *> collectedGroups;
    QVector<HistoryItemCall *> collectedHistoryCalls;
    QVector<HistoryItemMsg *> collectedHistoryMsgs;

    QString m_codePage;
    QTextCodec *m_codec = nullptr;
    // how the code page's bytes stand for characters (see frameUnitsOf)
    enum class FrameUnits { Utf8, SingleByte, Other };
    static FrameUnits frameUnitsOf(QTextCodec *codec);
    FrameUnits m_frameUnits = FrameUnits::Other;
    QByteArray m_declarationForBytes;
    // one reader for every frame of the link
    std::unique_ptr<QXmlStreamReader> m_xml;
    bool m_plainFrames = true;
    int m_syncListeners = 0;
    int m_statusListeners = 0;
    int m_plainFramesRead = 0;

    bool m_inFrame = false;
    int m_frameIndex = 0;
    QByteArray m_frame;
    // a frame of the chunk being read asked for the end of the connection: nothing more of the
    // chunk is read
    bool m_endAsked = false;
    // what the PBX sent before the socket failed, taken out of it before Qt dropped it (see
    // keepUnreadBytes); read before the socket's own bytes
    QByteArray m_unread;
    bool m_inDeclaration = false;
    int m_declarationIndex = 0;
    QByteArray m_declaration;
    // the last declaration read for its code page
    QByteArray m_lastDeclaration;
};
