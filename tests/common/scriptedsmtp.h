#pragma once
// A mail server on loopback whose every answer the test chooses: it refuses, drops or answers in
// one-byte pieces at the step it is told to, and it can say more than it was asked (what a
// machine between the program and the server would slip in before STARTTLS). It offers STARTTLS
// with the certificate it is given and takes any login. It runs in the thread that made it; the
// client under test works in another one.
//
// The steps: "greeting", "EHLO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "body" (the answer
// after the mail's final dot) and "QUIT".

#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

class ScriptedSmtp : public QTcpServer
{
public:
    enum class Act { Answer, Drop };

    ScriptedSmtp(const QString &certificateFile, const QString &keyFile)
    {
        QFile cert(certificateFile);
        if (cert.open(QIODevice::ReadOnly))
            m_certificate = QSslCertificate(&cert, QSsl::Pem);
        QFile key(keyFile);
        if (key.open(QIODevice::ReadOnly)) {
            const QByteArray pem = key.readAll();
            m_key = QSslKey(pem, QSsl::Ec, QSsl::Pem);
            if (m_key.isNull())
                m_key = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
        }
        m_pieceTimer.setInterval(1);
        QObject::connect(&m_pieceTimer, &QTimer::timeout, [this] { writePiece(); });
    }

    bool start() { return !m_certificate.isNull() && !m_key.isNull() && listen(QHostAddress::LocalHost); }

    // the answer at a step, in place of the usual one (CRLF between lines, none at the end)
    void answer(const QByteArray &step, const QByteArray &text) { m_answers.insert(step, text); }
    // the connection is closed at the step instead of an answer
    void dropAt(const QByteArray &step) { m_drops << step; }
    // every answer goes out one byte at a time
    void setPieces(bool pieces) { m_pieces = pieces; }

    // the steps the client reached, in order, each with " +tls" when it came encrypted
    QStringList steps() const { return m_steps; }
    QByteArray received() const { return m_received; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (m_socket) {
            // one client at a time: a second one is turned away
            QTcpSocket other;
            other.setSocketDescriptor(descriptor);
            other.abort();
            return;
        }
        m_socket = new QSslSocket(this);
        m_socket->setLocalCertificate(m_certificate);
        m_socket->setPrivateKey(m_key);
        m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        m_socket->setSocketDescriptor(descriptor);
        QObject::connect(m_socket, &QIODevice::readyRead, [this] { readLines(); });
        QObject::connect(m_socket, &QAbstractSocket::disconnected, m_socket, &QObject::deleteLater);
        step("greeting", "220 scripted ESMTP");
    }

private:
    void readLines()
    {
        while (m_socket && m_socket->canReadLine()) {
            const QByteArray line = m_socket->readLine();
            m_received += line;
            if (m_inData) {
                if (line == ".\r\n") {
                    m_inData = false;
                    step("body", "250 queued");
                }
                continue;
            }
            const QByteArray word = line.trimmed().split(' ').value(0).toUpper();
            if (word == "EHLO") {
                step("EHLO", m_socket->isEncrypted() ? "250-scripted\r\n250 AUTH PLAIN LOGIN"
                                                     : "250-scripted\r\n250-STARTTLS\r\n250 AUTH PLAIN LOGIN");
            } else if (word == "STARTTLS") {
                m_tlsAfterAnswer = true;
                step("STARTTLS", "220 go ahead");
            } else if (word == "AUTH") {
                step("AUTH", "235 welcome");
            } else if (word == "MAIL") {
                step("MAIL", "250 sender ok");
            } else if (word == "RCPT") {
                step("RCPT", "250 recipient ok");
            } else if (word == "DATA") {
                if (step("DATA", "354 go on"))
                    m_inData = m_lastAnswer.startsWith("354");
            } else if (word == "QUIT") {
                step("QUIT", "221 bye");
            } else {
                send("500 what?");
            }
        }
    }

    // answers a step; false when it dropped the connection instead
    bool step(const QByteArray &name, const QByteArray &usual)
    {
        m_steps << QString::fromLatin1(name) + (m_socket->isEncrypted() ? QStringLiteral(" +tls") : QString());
        if (m_drops.contains(name)) {
            m_socket->abort();
            return false;
        }
        m_lastAnswer = m_answers.value(name, usual);
        send(m_lastAnswer);
        return true;
    }

    void send(const QByteArray &text)
    {
        const QByteArray bytes = text + "\r\n";
        if (!m_pieces) {
            m_socket->write(bytes);
            startTlsWhenAnswered();
            return;
        }
        m_pending += bytes;
        if (!m_pieceTimer.isActive())
            m_pieceTimer.start();
    }

    void writePiece()
    {
        if (!m_socket || m_pending.isEmpty()) {
            m_pieceTimer.stop();
            return;
        }
        m_socket->write(m_pending.left(1));
        m_socket->flush();
        m_pending.remove(0, 1);
        if (m_pending.isEmpty()) {
            m_pieceTimer.stop();
            startTlsWhenAnswered();
        }
    }

    void startTlsWhenAnswered()
    {
        if (!m_tlsAfterAnswer)
            return;
        m_tlsAfterAnswer = false;
        if (m_lastAnswer.startsWith("220"))
            m_socket->startServerEncryption();
    }

    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QByteArray, QByteArray> m_answers;
    QList<QByteArray> m_drops;
    bool m_pieces = false;
    QPointer<QSslSocket> m_socket;
    QTimer m_pieceTimer;
    QByteArray m_pending;
    QByteArray m_lastAnswer;
    bool m_inData = false;
    bool m_tlsAfterAnswer = false;
    QStringList m_steps;
    QByteArray m_received;
};
