#pragma once
// The one link to the PBX: plain TCP or a secure WebSocket, the greeting, reconnects, the
// link's side of the watchdog, and the socket writer that every request slot ends in.
// Lives in the Connection Thread; GUI and database objects reach its slots queued.
//
// The link decides when to connect, greet, log in and give up; the helpers hold the rest:
// LinkSchedule the timers of those decisions and of the watchdog, LinkTransport the sockets and
// the certificate trust, LoginFlow the login data and the refusals, MessageOutbox the messages
// waiting for their answer, LinkDatabase the link's own database connection (user_data and the
// synchronisation markers), ConferenceRequests the requests of static conference rooms and
// group calls.
//
// The link's code is kept in files by what it does: pbxconnect.cpp the connection (open, greet,
// lost, closed, the socket writer), pbxconnect_watchdog.cpp the ends of a connection and the
// watchdog, pbxconnect_login.cpp the login and the session's start, pbxconnect_sync.cpp the
// synchronisation's requests and the registration for live events, pbxconnect_requests.cpp the
// requests of the other modules.
//
// Request slots of a module follow one pattern: a module writer on the stack, an id from
// REQ_ANS_Manager::getNewCId, the writer's document through writeToSocket. Each module keeps
// its slots in its own block below.

#include "linkschedule.h"
#include "req_ans_manager.h"

#include <memory>

#include <QAbstractSocket>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// Calls module: static conference rooms
#include "tcallinconferencecmd.h"
#include "tstaticconferenceedittype.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include "typeofreq.h"
// SMS module: messages
#include "message.h"

class QMutex;
class QTcpSocket;
class QThread;
class QWebSocket;
class ConferenceRequests;
class LinkDatabase;
class LinkTransport;
class MessageOutbox;
class REQ_ANS_Manager;
class LoginFlow;
// Sync
class Contacts;
class Group_Names;

class PBXConnect : public QObject
{
    Q_OBJECT
public:
    using Intervals = LinkSchedule::Intervals;

    static constexpr int PlainPort = 5529;
    static constexpr int SecurePort = 5543;
    // a refused login is asked again on its own at most this often with the same password
    // (a PBX locks an account after a few wrong ones); then the link waits for the user
    static constexpr int MaxLoginRetries = 2;

    // why no login data were sent (loginEncryptionFailed)
    enum LoginDataProblem {
        NoUsableKey = 1, // the PBX's public key is missing or unusable
        PasswordTooLong, // the password and the salt do not fit one block of the key
    };
    Q_ENUM(LoginDataProblem)

    explicit PBXConnect(QObject *parent = nullptr);
    ~PBXConnect() override;

    void setupThread(QThread *thread, REQ_ANS_Manager *manager, QMutex *socketMutex);
    // tests shorten the deadlines; the program keeps the defaults
    void setIntervals(const Intervals &intervals);
    Intervals intervals() const { return m_schedule->intervals(); }

    QTcpSocket *getSocket() const;
    QWebSocket *getSocketEncrypted() const;
    QString host() const { return m_host; }
    int port() const { return m_port; }
    bool isSecureLink() const;
    // the socket of the current kind of link is connected (to be asked in the link's thread)
    bool linkIsUp() const;

public slots:
    void startPBXConnect();
    void initConnection();
    void initConnectionNoSavePass(const QString &password);
    void connected();
    void reConnectIfError();
    void tryToConnect();
    void disconnected();
    void disconnectPBX();
    void endConnection();
    void restartWDTestTimer();
    // the reader met bytes that are no document of the link
    void unreadableDataRead();
    // The reader cannot read on past a frame (see PBXReader::disconnectPBXdueXMLerrorSignal): the
    // link closes the connection itself and ends it as when the PBX drops it. To be called in the
    // link's thread while the reader reads, so that the connection ended is the one read from.
    void readerEndsLink();
    void readingFrameFinishedReceived();
    void wdOKTimerAtEnd();
    // The PBX left a synchronisation round unanswered however often it was asked: the link is
    // taken as lost and said so, as when the connection drops, and opened anew.
    void syncAnswersLost();
    void stopWDTestTimer();
    void wdOKTimerStop();
    void wdOKTimerStart();
    // the end of a successful login: stops the connection and login deadlines and starts the
    // watchdog (unless it is switched off)
    void startWatchdog();
    void clearOldDBConnection(const QString &name);
    void resetOldConnection(const QString &name);
    bool connectToDatabase(const QString &name);
    // false when the document did not reach a connected link
    bool writeToSocket(const QByteArray &document);
    // shutdown: stops every timer for good (may be called from another thread)
    void deleteTimers();

    // Log module requests
    // -- login: salt, encrypted login data, forced password change
    void getSalt();
    void loginUsingSaltedPass(const QByteArray &salt);
    QByteArray generateCryptedFromSalt(QByteArray &pass, const QByteArray &salt, bool forNewPass);
    void newPasswordSet(const QString &newPass);
    // -- the logged-in session
    void getPermisions();
    void sendVoipEnableREQ(bool enable);
    void onGetWebToken();
    void onFileSvAqured();

    // Sync module requests
    // -- rows after a marker; an empty marker means the one stored in the user's database
    void sendSync_REQ(const QString &marker);
    void sendSync_REQ();
    void sendHistoryCallSync_REQ(const QString &marker);
    void sendHistoryCallSync_REQ();
    void sendHistoryMsgSync_REQ(const QString &marker);
    void sendHistoryMsgSync_REQ();
    QString selectLastHistoryMsgMarker();
    void getHistoryCallUpdates(const QString &marker);
    void getHistoryCallUpdatesNoMarker();
    void endRowSignalReceived();
    // -- phone-book edits (the slot owns and deletes the contact)
    void addNewSubscriberToPBX(Contacts *contact);
    void updateSubscriberInPBX(Contacts *contact);
    void deleteSubscriberInPBX(Contacts *contact);
    void addGroupIdToContact(Contacts *contact);
    void delGroupIdFormContact(Contacts *contact);
    void addNewGroupNamesGroup(QSharedPointer<Group_Names> group);
    void updateGroupNamesGroup(QSharedPointer<Group_Names> group);
    void deleteGroupNamesGroup(QSharedPointer<Group_Names> group);
    void updateContactsFavoriteStatus(const QString &id, int current);
    void updateGroupNamesFavoriteStatus(const QString &id, int current);
    // -- history read marks and delivery reports
    void sendAllHistoryCallsAreRead();
    void sendUpdateAllHistoryCallHId(int hId);
    void sendUpdateAllHistoryCallNumber(const QString &number);
    void sendUpdateAllHistoryCallHIdNumber(int hId, const QString &number);
    void sendAllHistoryIsRead();
    void sendUpdateAllHistoryMsgMId(int mId);
    void sendUpdateAllHistoryMsgNumber(const QString &number);
    void sendUpdateAllHistoryMsgMIdNumber(int mId, const QString &number);
    void sendUpdateAllHistoryConferenceMsgMIdNumber(int mId, const QString &conferenceId, const QString &numbers);
    void sendUpdateReportDelivered(int mId);

    // Status module requests
    // -- presence and camera links
    void getStatusUpdates();
    void sendUpdate_REQ(const QString &state, const QString &dndStat, const QString &appState,
                        const QString &appInfo, const QString &appInfoTime, const QString &customState,
                        const QString &id);
    void sendUpdate_REQ_onlyAppInfo(const QString &appInfo);
    void sendUpdate_REQ_onlyAppState(int index);
    void sendUpdate_REQ_BRBState(bool isBRB);
    void requestLinkForVideoStream(const QString &idExtNo);
    // the answer's links go to the call's video: the reader learns the id through
    // cameraRequestForCallSent
    void requestLinkForVideoStreamToCalls(const QString &idExtNo);

    // SMS module requests
    void sendSMS_Send_REQ(QSharedPointer<Message> message);
    void sendSMS_Send_REQ_Notify(const QString &number);
    void sendACKBufferedRead(const QString &smsId);
    void onMessageTextIsBeingWritten(const QString &num);
    void onMessageTextIsBeingWrittenInConference(const QString &cID, const QStringList &sendList);
    void sendSMSRegister_REQ();
    void sendSMSUnregister_REQ();

    // Calls module requests
    // -- call control
    void callNumberInternal(const QString &number);
    void callNumberNational(const QString &number);
    void callNumberInternational(const QString &number);
    void endCallWithCR(const QString &currentCR, const QString &cause);
    void holdCallWithCR(const QString &currentCR);
    void retrieveCallWithCR(const QString &currentCR, bool join);
    void transferCall(const QString &currentCR, const QString &holdedCR);
    void redirectCallWithCR(const QString &currentCR, const QString &number);
    void parkCallIntoWithCR(const QString &currentCR, const QString &parking);
    void parkCallWithCR(const QString &currentCR);
    void sendDigitWithCR(const QString &digit, const QString &cr);
    void onGetCallsListOfNumber(const QString &number);
    void onJoin3PY(const QString &cr, const QString &name);
    void onSendFacility3PY(const QString &cr, const QString &joinCommand);

    // Calls module: static conference rooms
    void getStaticConferencesList();
    void getStaticConferenceMembersList(QString conferenceId);
    void staticConferenceRegisterEventStream(QString conferenceId);
    void onSendConferenceEditLockRequest(QString conferenceId, tStaticConferenceEditType type);
    void onSendConferenceEditUnlockRequest(QString conferenceId);
    void onSendStaticConferenceSet(tStaticConferenceSettingsEV cData);
    void staticConferenceAddMember(tStaticConferenceMemberEV data);
    // a non-empty reset scope makes the change a reset
    void staticConferenceSetMember(tStaticConferenceMemberEV data);
    void staticConferenceDelMember(QString conferenceID, QString number);
    void onSendStaticConferenceSetMembers(tStaticConferenceMembersEV mData);
    void onSendStaticConferenceSetMembersDefault(tStaticConferenceMembersEV mData);
    void onSendConferenceSetMembersReset(tStaticConferenceMembersEV mData);
    // the room's noise suppression, background muting and talk detection for all its calls
    void onSendConferenceSetCalls(tStaticConferenceMembersEV mData);
    void staticConferenceCallOrKickMember(QString conferenceId, tCallInConferenceCmd cmd, QStringList param);
    void staticConferenceMute(QString conferenceId, bool micOn, bool allMembers, QStringList listOfNumbers);
    // callOnly: number is the id of one call; otherwise the member's own mute state changes
    void sendMemberOrCallMicState(QString conferenceId, QString number, bool isMuted, bool callOnly);

    // Calls module: group calls
    void conferenceGroupCreate(QString conferenceId, QString name, QStringList partsList, bool denoise,
                               bool dropSilence, int talkingTh, int silenceTh, QString micMode);
    void conferenceGroupAddMember(QString groupId, QStringList parts, bool denoise, bool dropSilence, int talkingTh,
                                  int silenceTh, QString micMode);
    void conferenceGroupDelMember(QString groupId, QString channel);
    void callConference(QString groupId, QString conferenceName, int channel);
    void setConferencePause(QString groupId, bool pause);
    void conferenceGroupSetAcoustic(QString groupId, QString mic, QString channel);
    void setConferenceDenoise(QString groupId, bool denoise);
    void setConferenceDropSilence(QString groupId, bool dropSilence, int tTh, int sTh);

    // Service module requests
    // -- do-not-disturb, invoked account, forwarding
    void onSendDndSettings(int dndOnOff);
    void onSendAccState(const QString &state, const QString &number, const QString &pass);
    void onSendFwdSettingsToJOQ(int fwdOnOff, const QString &fwdStatus, const QString &fwdType,
                                const QString &number, int ringCount);
    void onSendFwdSettingsToVUQ(int fwdAllOnOff, const QString &fwdAllNumber, int fwdBusyOnOff,
                                const QString &fwdBusyNumber, int fwdNoAnswerOnOff,
                                const QString &fwdNoAnswerNumber, int fwdNoAnswerRingTime);
    void onSendFwdSettingsToVUQ_allOnly(int fwdAllOnOff, const QString &fwdAllNumber);
    void onSendFwdSettingsToVUQ_busyOnly(int fwdBusyOnOff, const QString &fwdBusyNumber);
    void onSendFwdSettingsToVUQ_noAnswerOnly(int fwdNoAnswerOnOff, const QString &fwdNoAnswerNumber,
                                             int fwdNoAnswerRingTime);

    // Term module requests
    // -- door phones
    void sendDoorDefaultActionREQ(const QString &extNo);
    void turnSpeakerOn();
    void turnSpeakerOff();

    // QCC module requests
    // -- call centre
    void getCcList();
    void getPauseList();
    void registerToQccStream();
    void registerQueueCalls();
    void callMeImmediately(const QString &myId, const QString &queue, int cw_id);
    void onChangeAgentStateInCcQueue(const QString &state, const QString &queueNum);
    void onChangeAgentPauseInCcQueue(const QString &state, const QString &queueNum, const QString &pauseCode);
    void onGetCallsToCallBack(const QString &queue, int count, bool desc);
    void onSetCallAsCallBack(const QString &number);

    // Park module requests
    void getParkingList();
    void writeParkingRegister_REQ(QString parking);
    void writeParkingUnregister_REQ(QString parking);

signals:
    // a request for rows of this synchronisation type ("Book", "HistoryCall", "HistoryMsg") went out
    void syncRequestSent(QString syncType);
    void writeToLogger(QString text, bool isOut);
    void tryingToConnect();
    void connectedToSocket();
    void errorWhileConnectingToSocket();
    void errorWhileConnectingToDB();
    void disconectedWithPBX();
    // the connection that carried the requests so far is gone: nothing sent on it is answered,
    // and what waited for an answer there is asked anew after the next login
    void awaitedAnswersGone();
    // a change of the phone book could not be written to the link (it is down): the name of the
    // request's kind ("EDIT_Contact", "ADD_Group", ...)
    void bookChangeNotSent(QString kind);
    // ... or it went out on the link, to be answered there
    void bookChangeWritten(QString kind);
    void connectedButNoResponse();
    void wrongLoginOrPass();
    void disconnectedPBX();
    void wdOKTimerTimeout();
    // The PBX answers the watchdog: said at the first answer of a login and at the first one after
    // anything else this link said of its state (a loss, an attempt, a refusal), not at every
    // answer, so that the windows of an idle program are not woken every few seconds to hear
    // what they show already.
    void linkAnswers();
    void cleared(int component);
    void restarted(int component);
    // The PBX presented a certificate that is not accepted (problem: TlsTrust::Problem); the
    // handshake fails and the link tries again later. certificate: its name and fingerprint.
    void certificateRefused(int problem, QString certificate);

    // Log
    // The login data could not be encrypted (problem: LoginDataProblem): nothing was sent and
    // the link is closed until the user connects again.
    void loginEncryptionFailed(int problem);
    // The PBX refused the login; retrying: the link asks again on its own in a few seconds,
    // otherwise it has stopped and waits for the user.
    void loginRefused(bool retrying);
    // what answered the greeting or the login could not be read (no PBX, or not one this program
    // reads), the attempts-th time in a row: the next attempt follows after waitMs, longer with
    // every such attempt
    void answerUnreadable(int attempts, int waitMs);
    void updateViews();

    // Sync
    // Status module: a camera request for a calling door phone went out with this id
    void cameraRequestForCallSent(uint cId, QString extNo);

    // Log: a change of the password went with the connection before the PBX answered it; sent: the
    // change had gone out (the PBX may have made it), else it never left. Nothing is kept of it:
    // the next login goes in with the password there was.
    void passwordChangeUnconfirmed(bool sent);

    // SMS: a message did not reach the PBX, or the PBX refused it or never answered (the link
    // dropped or the request expired); it is to be marked "not sent"
    void messageNotSent(QSharedPointer<Message> message);
    // SMS: the PBX took the message
    void messageAccepted(QSharedPointer<Message> message);

private slots:
    void sendWDTest();
    // Log: the outcome of a forced password change
    void onRequestAnswered(const QString &REQType, int cId, int isError);
    void onWebSocketConnected();
    void onWebSocketDisconnected();
    void onWebSocketError(QAbstractSocket::SocketError error);
    void onSecureHandshakeTimedOut(const QString &reason);

private:
    // Log
    bool encryptOrReport(QByteArray &pass, const QByteArray &salt, bool forNewPass, QByteArray &out);
    // ends the connection without a new attempt until the user connects again
    void stopUntilUserConnects(const char *why);
    // a synchronisation request on its way, logged under head unless a synchronisation runs
    void writeSyncRequest(const QByteArray &document, const char *head);

    void dropLink();
    // the PBX's answer to a request that may be the password change waiting for it
    void passwordChangeAnswered(uint cId, int isError);
    // the connection went: a password change still waiting is given up and told
    void failPendingPasswordChange();
    // The open connection can carry nothing more (a frame the reader cannot read past, a
    // failure of the secure connection): the link closes it and tells it lost, once, as when the
    // PBX drops it; the next attempt follows on the usual schedule.
    void endDeadConnection(const char *why, const QString &logLine);
    // A deadline of the greeting or the login passed: with what came unreadable, the link closes
    // and waits as after a closed connection; else a new attempt starts at once and `said` is
    // reported.
    void loginDeadlinePassed(void (PBXConnect::*said)());

    // Presence, calls, messages and services of the session, and with a store the change notices
    // and the histories: asked for once the book is in, or at once when there is no store.
    void registerForLiveEvents(bool withStore);
    // false when the bytes did not go out whole on a connected link
    bool sendBytes(const QByteArray &bytes);
    // SMS: messages still waiting for their answer are reported not sent
    void failPendingMessages(const char *why);
    // writes a change of the phone book, and tells when the link could not take it
    void writeBookChange(TypeOfREQ kind, const QByteArray &document);
    // the connection is closed or lost: every answer awaited on it is given up
    void connectionGone(const char *why);
    void onRequestExpired(const QString &REQType, int cId);
    bool loadConnectionData();
    // connectedToSocket went out for the current connection
    bool m_connectionAnnounced = false;

    QMutex *m_socketMutex = nullptr;
    QString m_dbConnectionName;
    // guarded: at exit the tracker may go before the link's goodbye
    QPointer<REQ_ANS_Manager> m_manager;
    int m_syncLimit = 30;
    // the watchdog probe as last built, and the code page it was built for: the same document
    // every 5 s, built again only when the PBX's code page changes
    QByteArray m_wdTestProbe;
    QString m_wdTestCodePage;
    // linkAnswers went out since the link last said anything else of its state
    bool m_answersShown = false;
    // the connection went and no new one is greeted yet: a watchdog answer read now is of the
    // connection that went
    bool m_connectionGone = false;
    QString m_appState;
    bool m_savePassword = false;
    QByteArray m_login;
    QByteArray m_password;
    QString m_host;
    int m_port = 0;
    QString m_appToken;
    bool m_endRowHandled = false;
    bool m_statusREQSent = false;
    // the sockets, TLS trust, bytes out (a child: it goes to the link's thread with it)
    LinkTransport *m_transport;
    // SMS: messages sent and not yet answered
    std::unique_ptr<MessageOutbox> m_outbox;
    // the link's own connection: user_data and the synchronisation markers
    std::unique_ptr<LinkDatabase> m_database;

    // Log: encryption, password change, refusals
    std::unique_ptr<LoginFlow> m_loginFlow;
    // Calls: static conference rooms and group calls
    std::unique_ptr<ConferenceRequests> m_conferences;

    // the timers: the next attempt, the answers awaited, the watchdog's probing (a child: it goes
    // to the link's thread with it)
    LinkSchedule *m_schedule;
};
