#pragma once
// A small SMTP client that sends one mail at a time, each step blocking and answering true or
// false; it is meant for a worker thread (it lives and works in the thread that made it).
//
// Security: when the server offers STARTTLS the connection is upgraded and the server's
// certificate verified before anything else is said; a failed upgrade ends the connection, it is
// never retried in the clear, and a go-ahead followed by more bytes in the clear ends it too.
// Without TLS the password is not sent unless plain login was allowed (setAllowPlainAuth). Login
// is AUTH PLAIN or AUTH LOGIN, whichever the server offers.
//
// Every wait runs a small event loop woken by the socket, its time limit or a Cancel handed to
// the client, so another thread can end a send at once (the program quitting never waits for a
// mail server that does not answer).

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <memory>

class MimeMessage;
class QEventLoop;
class QSslSocket;

class SmtpClient : public QObject
{
    Q_OBJECT

public:
    enum SmtpError {
        ConnectionTimeoutError = 0,
        ResponseTimeoutError = 1,
        SendDataTimeoutError = 2,
        AuthenticationFailedError = 3,
        ServerError = 4, // a 4xx answer
        ClientError = 5, // a 5xx answer
    };
    Q_ENUM(SmtpError)

    // Ends a send from any thread: the step that waits closes the connection and fails.
    class Cancel
    {
    public:
        void cancel();
        bool isCancelled() const;

    private:
        friend class SmtpClient;
        // false when the send was cancelled already
        bool attach(QEventLoop *loop);
        void detach();

        mutable QMutex m_mutex;
        bool m_cancelled = false;
        QEventLoop *m_loop = nullptr;
    };

    explicit SmtpClient(const QString &host, int port = 587, QObject *parent = nullptr);
    ~SmtpClient() override;

    void setUser(const QString &user) { m_user = user; }
    void setPassword(const QString &password) { m_password = password; }
    // lets the password go over a connection without TLS
    void setAllowPlainAuth(bool allow) { m_allowPlainAuth = allow; }
    // trusted beside the system's certificate authorities
    void addCaCertificates(const QList<QSslCertificate> &certificates) { m_extraCas += certificates; }
    void setConnectionTimeout(int ms) { m_connectionTimeout = ms; }
    void setResponseTimeout(int ms) { m_responseTimeout = ms; }
    void setSendMessageTimeout(int ms) { m_sendMessageTimeout = ms; }
    // shared with whoever may end the send; the client only reads it
    void setCancel(std::shared_ptr<Cancel> cancel) { m_cancel = std::move(cancel); }

    bool connectToHost();
    bool login();
    bool sendMail(const MimeMessage &message);
    void quit();

    // the connection runs over TLS
    bool isEncrypted() const;
    // what went wrong last, in plain words; never holds the password
    QString lastError() const { return m_lastError; }
    // the server's certificate was not trusted: which one and why, in plain words; else empty
    QString certificateProblem() const { return m_certificateProblem; }
    bool wasCancelled() const { return m_cancel && m_cancel->isCancelled(); }

signals:
    void smtpError(SmtpClient::SmtpError e);

private:
    struct Response
    {
        int code = 0;
        QList<QByteArray> lines;
    };
    bool sendCommand(const QByteArray &command);
    // reads one (possibly multi-line) answer; false on a time-out, a closed connection or garbage
    bool readResponse(Response *response);
    // sends a command and expects the answer code; anything else is reported as onRefusal, or as
    // its class when that is -1 (no SmtpError value: an enum holds no -1)
    bool command(const QByteArray &command, int expected, Response *response = nullptr,
                 int onRefusal = -1, const QByteArray &shownAs = QByteArray(),
                 int alsoExpected = 0);
    enum class Wait { Ready, Closed, TimedOut, Cancelled };
    // runs until ready() holds, the connection closes, the time is up or the send is cancelled
    Wait waitUntil(const std::function<bool()> &ready, int timeoutMs);
    // a wait that did not end ready: the failure it stands for
    bool failWait(Wait wait, const QString &timedOut, int timeoutError);
    bool ehlo();
    // the parameters of an extension the server offered ("" without any); null when not offered
    QByteArray extension(const QByteArray &keyword) const;
    bool writeData(const QByteArray &bytes);
    bool fail(const QString &text, int error = -1);

    QString m_host;
    int m_port;
    QString m_user;
    QString m_password;
    bool m_allowPlainAuth = false;
    QList<QSslCertificate> m_extraCas;
    int m_connectionTimeout = 30000;
    int m_responseTimeout = 30000;
    int m_sendMessageTimeout = 60000;
    std::unique_ptr<QSslSocket> m_socket;
    QList<QByteArray> m_extensions;
    QString m_lastError;
    QString m_certificateProblem;
    std::shared_ptr<Cancel> m_cancel;
};
