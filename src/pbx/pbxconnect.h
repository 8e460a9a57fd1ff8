#pragma once
// The one link to the PBX: plain TCP or a secure WebSocket, the greeting, reconnects, the
// link's side of the watchdog, and the socket writer that every request slot ends in.
// Lives in the Connection Thread; GUI and database objects reach its slots queued.
//
// Request slots of a module follow one pattern: a module writer on the stack, an id from
// REQ_ANS_Manager::getNewCId, the writer's document through writeToSocket. Each module keeps
// its slots in its own block below and their bodies in its own section of pbxconnect.cpp.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSslError>
#include <QSharedPointer>
#include <QString>
#include <QAbstractSocket>

#include "typeofreq.h"

class QMutex;
class QTcpSocket;
class QThread;
class QTimer;
class QWebSocket;
class REQ_ANS_Manager;
// Log
class RsaEncryptor;
// Sync
class Contacts;
class Group_Names;

class PBXConnect : public QObject
{
    Q_OBJECT
public:
    struct Intervals
    {
        int wdTest = 5000;
        int wdOk = 5000;
        int reconnect = 8000;
        int noAnswer = 6000;
        int login = 8000;
        int greetingRetry = 5000;
        int connectWait = 10000;
    };

    static constexpr int PlainPort = 5529;
    static constexpr int SecurePort = 5543;

    explicit PBXConnect(QObject *parent = nullptr);
    ~PBXConnect() override;

    void setupThread(QThread *thread, REQ_ANS_Manager *manager, QMutex *socketMutex);
    // tests shorten the deadlines; the program keeps the defaults
    void setIntervals(const Intervals &intervals);
    Intervals intervals() const { return m_intervals; }

    QTcpSocket *getSocket() const { return m_tcpSocket; }
    QWebSocket *getSocketEncrypted() const { return m_webSocket; }
    QString host() const { return m_host; }
    int port() const { return m_port; }
    bool isSecureLink() const { return m_secure; }

    // SHA-256 fingerprint (hex) pinned for a PBX when self-signed certificates are accepted
    static QString pinnedCertificate(const QString &host, int port);
    static void setPinnedCertificate(const QString &host, int port, const QString &fingerprint);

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
    void readingFrameFinishedReceived();
    void wdOKTimerAtEnd();
    void stopWDTestTimer();
    void wdOKTimerStop();
    void wdOKTimerStart();
    // the end of a successful login: stops the connection and login deadlines and starts the
    // watchdog (unless it is switched off)
    void startWatchdog();
    void clearOldDBConnection(const QString &name);
    void resetOldConnection(const QString &name);
    bool connectToDatabase(const QString &name);
    void writeToSocket(const QByteArray &document);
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

    // SMS module requests

    // Calls module requests

    // Service module requests

    // Term module requests

    // QCC module requests

    // Park module requests

signals:
    void writeToLogger(QString text, bool isOut);
    void tryingToConnect();
    void connectedToSocket();
    void errorWhileConnectingToSocket();
    void errorWhileConnectingToDB();
    void disconectedWithPBX();
    void connectedButNoResponse();
    void wrongLoginOrPass();
    void disconnectedPBX();
    void wdOKTimerTimeout();
    void cleared(int component);
    void restarted(int component);
    // the PBX presented a certificate that differs from the one pinned for it
    void certificateRefused(QString reason);

    // Log
    // the login data could not be encrypted here (no usable PBX key): nothing was sent; emitted
    // once until an encryption succeeds again
    void loginEncryptionFailed(QString reason);
    void updateViews();

    // Sync

private slots:
    void sendWDTest();
    // Log: the outcome of a forced password change
    void onRequestAnswered(const QString &REQType, int cId, int isError);
    void onWebSocketConnected();
    void onWebSocketDisconnected();
    void onWebSocketError(QAbstractSocket::SocketError error);
    void onWebSocketSslError(const QList<QSslError> &errors);

private:
    // Log
    bool encryptOrReport(QByteArray &pass, const QByteArray &salt, bool forNewPass, QByteArray &out);
    // Sync
    QByteArray storedMarker(const char *statement, const char *head);

    void dropLink();
    void stopLoginTimers();
    void sendBytes(const QByteArray &bytes);
    bool loadConnectionData();
    // fingerprint of the certificate this handshake presented, known from its TLS errors
    QString m_presentedFingerprint;

    QMutex *m_socketMutex = nullptr;
    QString m_dbConnectionName;
    REQ_ANS_Manager *m_manager = nullptr;
    int m_syncLimit = 30;
    bool m_wdTestSent = false;
    QTcpSocket *m_tcpSocket = nullptr;
    QWebSocket *m_webSocket = nullptr;
    // the kind of link the current connection was opened with
    bool m_secure = false;
    QString m_appState;
    bool m_savePassword = false;
    QByteArray m_login;
    QByteArray m_password;
    QString m_host;
    int m_port = 0;
    QSqlDatabase m_db;
    QString m_newPassword;
    QString m_appToken;
    bool m_endRowHandled = false;
    bool m_statusREQSent = false;

    // Log
    RsaEncryptor *m_encryptor = nullptr;
    // id of the password change waiting for its answer, 0 when none
    uint m_changePassCId = 0;
    // the new password of that change, taken for the next login once the PBX confirms it
    QString m_changedPassword;
    bool m_encryptionFailureShown = false;

    Intervals m_intervals;
    QTimer *m_wdTestTimer;
    QTimer *m_reconnectTimer;
    QTimer *m_noAnswerTimer;
    QTimer *m_loginTimer;
    QTimer *m_greetingRetryTimer;
    QTimer *m_wdOkTimer;
};
