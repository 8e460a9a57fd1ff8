#pragma once
// One upload to the file server: an HTTP/1.1 POST over a connection of its own, which reads the
// server's answer while the body still goes. A server with a size limit answers "413" as soon as it
// has the request's head and closes without reading the body; the network manager keeps writing,
// sees only the closed connection and tries again by itself. Here the head goes first with
// "Expect: 100-continue": the body follows the server's "100 Continue" (or, from a server that
// does not answer that, after a short wait), and a final answer that comes before or during the
// body ends the post with that answer. A connection lost before any answer is a network failure.
// The answer is bounded (MaxAnswerBytes); TLS is checked as for every request to the PBX's servers.

#include "stalldeadline.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QIODevice;
class QTcpSocket;

class FilePost : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxAnswerBytes = 256 * 1024;
    // how long the body waits for "100 Continue" from a server that may not send it
    static constexpr int ContinueWaitMs = 1000;

    // body: read piece by piece (a piece not there yet is announced by its readyRead), of
    // contentLength bytes; transferTimeoutMs: the longest time without a byte moving either way
    FilePost(const QUrl &url, QIODevice *body, qint64 contentLength, const QByteArray &contentType,
             int transferTimeoutMs, QObject *parent = nullptr);
    ~FilePost() override;

    void start();
    void abort();
    bool isRunning() const { return m_running; }

    // the outcome, once finished: the server's final status (0: none came), its reason phrase and
    // answer, and the network's error (NoError only for a whole answer)
    int status() const { return m_status; }
    QByteArray reasonPhrase() const { return m_reason; }
    QByteArray answer() const { return m_answer; }
    QNetworkReply::NetworkError error() const { return m_error; }
    // whether the whole body left before the answer
    bool bodySent() const { return m_sent >= m_length; }
    QUrl url() const { return m_url; }

signals:
    void uploadProgress(qint64 sent, qint64 total);
    void finished();

private:
    enum class Phase { Connecting, WaitingForContinue, SendingBody, WaitingForAnswer, Done };

    void sendHead();
    void sendBody();
    void readAnswer();
    // parses what came; true when a final answer is whole
    bool parse();
    void onDisconnected();
    void onSocketError();
    void finish(QNetworkReply::NetworkError error);
    qint64 waitingInSocket() const;

    QUrl m_url;
    QPointer<QIODevice> m_body;
    qint64 m_length;
    QByteArray m_contentType;
    QTcpSocket *m_socket = nullptr;
    // nothing moved for the transfer limit: the server is judged silent (a stall of our own thread is
    // forgiven once)
    StallDeadline m_idle{"the upload's progress"};
    QTimer m_continueWait;
    Phase m_phase = Phase::Connecting;
    bool m_running = false;
    qint64 m_sent = 0;
    QString m_pendingPin;

    QByteArray m_in;         // what came and is not parsed yet
    bool m_headDone = false; // the final answer's head is read
    int m_status = 0;
    QByteArray m_reason;
    qint64 m_answerLength = -1; // its Content-Length; -1: the answer ends with the connection
    bool m_chunked = false;
    bool m_answerDone = false;
    QByteArray m_answer;
    QNetworkReply::NetworkError m_error = QNetworkReply::NoError;
};
