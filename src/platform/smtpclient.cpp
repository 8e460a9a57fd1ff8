/*
 * Speaks SMTP over one socket as a chain of blocking steps: connectToHost, then login, sendMail
 * and quit. Commands go out through writeData and answers come in through readResponse; command
 * joins the two and compares the code. The waits for the connection, the handshake, written bytes
 * and answers all run in waitUntil, and failWait turns a wait that went wrong into a failure whose
 * text fail keeps for lastError. The extension list that ehlo fills decides whether TLS is started
 * and which login is used.
 */
#include "smtpclient.h"

#include "mimemessage.h"
#include "stalldeadline.h"

#include <QDebug>
#include <QEventLoop>
#include <QHostAddress>
#include <QLocale>
#include <QMutexLocker>
#include <QSslConfiguration>
#include <QSslSocket>

namespace {
// a server answer line longer than this is no SMTP
constexpr qint64 maxLineLength = 64 * 1024;
// lines of one answer: a server's list of extensions has a few dozen; one that goes on without
// end would keep the send waiting and fill the memory
constexpr int maxResponseLines = 200;
// what may wait in the socket's buffer before writing waits for the connection
constexpr qint64 writeBacklog = 256 * 1024;
} // namespace

void SmtpClient::Cancel::cancel()
{
    // The lock is held until the quit is posted: detach has to wait for it, so the loop, which
    // lives on the waiting thread's stack, cannot be destroyed between the check and the post. The
    // call is queued because the loop usually belongs to another thread.
    QMutexLocker lock(&m_mutex);
    m_cancelled = true;
    if (m_loop)
        QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
}

bool SmtpClient::Cancel::isCancelled() const
{
    QMutexLocker lock(&m_mutex);
    return m_cancelled;
}

bool SmtpClient::Cancel::attach(QEventLoop *loop)
{
    // The loop is stored and the flag read under one lock, so no cancel is lost: one that came
    // earlier shows in the return value, one that comes later finds the loop to wake.
    QMutexLocker lock(&m_mutex);
    m_loop = loop;
    return !m_cancelled;
}

void SmtpClient::Cancel::detach()
{
    QMutexLocker lock(&m_mutex);
    m_loop = nullptr;
}

SmtpClient::SmtpClient(const QString &host, int port, QObject *parent)
    : QObject(parent), m_host(host), m_port(port)
{
    // A queued connection, as to a receiver in another thread, has to know the type of the
    // signal's argument.
    qRegisterMetaType<SmtpClient::SmtpError>("SmtpClient::SmtpError");
}

SmtpClient::~SmtpClient() = default;

bool SmtpClient::isEncrypted() const { return m_socket && m_socket->isEncrypted(); }

// Returns false in every case, so that a step can end with "return fail(...)". With error at -1
// the text is stored and logged, but smtpError is not emitted.
bool SmtpClient::fail(const QString &text, int error)
{
    m_lastError = text;
    qWarning() << "SmtpClient:" << text;
    if (error >= 0)
        emit smtpError(SmtpError(error));
    return false;
}

bool SmtpClient::connectToHost()
{
    m_certificateProblem.clear();
    m_socket = std::make_unique<QSslSocket>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!m_extraCas.isEmpty())
        tls.setCaCertificates(tls.caCertificates() + m_extraCas);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setSslConfiguration(tls);
    m_socket->setPeerVerifyName(m_host);

    m_socket->connectToHost(m_host, quint16(m_port));
    const Wait connected =
        waitUntil([this] { return m_socket->state() == QAbstractSocket::ConnectedState; }, m_connectionTimeout);
    if (connected == Wait::Closed)
        return fail(QStringLiteral("cannot connect to %1:%2: %3").arg(m_host).arg(m_port).arg(m_socket->errorString()));
    if (connected != Wait::Ready) {
        m_socket->abort();
        return failWait(connected, QStringLiteral("cannot connect to %1:%2: no answer in time").arg(m_host).arg(m_port),
                        ConnectionTimeoutError);
    }
    // The server speaks first: the empty command sends nothing and only reads the greeting, and
    // EHLO may follow only after that.
    if (!command(QByteArray(), 220) || !ehlo())
        return false;
    // Null and empty differ here: STARTTLS offered without parameters comes back empty but not
    // null. When it is not offered the connection stays in the clear, and login decides whether
    // the password may go over it.
    if (extension("STARTTLS").isNull())
        return true;

    if (!command("STARTTLS", 220))
        return false;
    // Whatever came after the go-ahead came in the clear, from the server or from anyone between
    // it and us: read after the upgrade it would stand for the server's own answers.
    if (m_socket->bytesAvailable() > 0) {
        m_socket->abort();
        return fail(QStringLiteral("%1 said more than its go-ahead for STARTTLS: the connection is not trusted")
                        .arg(m_host),
                    ServerError);
    }
    m_socket->startClientEncryption();
    const Wait encrypted = waitUntil([this] { return m_socket->isEncrypted(); }, m_connectionTimeout);
    // A cancel is told apart before the certificate is looked at, so that it is not reported as a
    // TLS failure.
    if (encrypted == Wait::Cancelled)
        return failWait(encrypted, QString(), -1);
    if (encrypted != Wait::Ready) {
        QStringList reasons;
        QSslCertificate certificate = m_socket->peerCertificate();
        for (const QSslError &e : m_socket->sslHandshakeErrors()) {
            reasons << e.errorString();
            // After a failed handshake the socket may hold no peer certificate; the first error
            // that carries one then supplies the names and the date for the message.
            if (certificate.isNull())
                certificate = e.certificate();
        }
        if (!reasons.isEmpty()) {
            const auto names = [](const QStringList &parts) {
                return parts.isEmpty() ? QStringLiteral("(no name)") : parts.join(QStringLiteral(", "));
            };
            m_certificateProblem =
                QStringLiteral("the certificate \"%1\" (issued by \"%2\", valid until %3) is not trusted: %4")
                    .arg(names(certificate.subjectInfo(QSslCertificate::CommonName)),
                         names(certificate.issuerInfo(QSslCertificate::CommonName)),
                         // for the person who reads it in the program's message: the language's form
                         QLocale().toString(certificate.expiryDate().toLocalTime(), QLocale::ShortFormat),
                         reasons.join(QStringLiteral("; ")));
        }
        // Without certificate errors the handshake failed for another reason, and
        // certificateProblem stays empty so that the user is not told of a bad certificate.
        if (reasons.isEmpty())
            reasons << (encrypted == Wait::TimedOut ? QStringLiteral("no answer in time") : m_socket->errorString());
        m_socket->abort();
        return fail(QStringLiteral("the secure connection (STARTTLS) to %1 failed: %2")
                        .arg(m_host, reasons.join(QStringLiteral("; "))));
    }
    // what the server offered before TLS is forgotten, as the protocol says
    return ehlo();
}

bool SmtpClient::ehlo()
{
    // The client names itself by its own end of the connection, written as an address in brackets,
    // so it needs no host name; IPv6 addresses carry a tag of their own.
    const QHostAddress local = m_socket->localAddress();
    const QByteArray literal = local.protocol() == QAbstractSocket::IPv6Protocol
                                   ? "[IPv6:" + local.toString().toLatin1() + ']'
                                   : '[' + local.toString().toLatin1() + ']';
    Response response;
    if (!command("EHLO " + literal, 250, &response))
        return false;
    // the first line greets; each further line names one extension and its parameters
    m_extensions = response.lines.mid(1);
    // Servers may write keywords in either case; in capitals they can be compared byte by byte in
    // extension(). Parameters such as the login mechanisms are raised along with them.
    for (QByteArray &line : m_extensions)
        line = line.toUpper();
    return true;
}

bool SmtpClient::login()
{
    // No user means that no login is wanted, which counts as success.
    if (m_user.isEmpty())
        return true;
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return fail(QStringLiteral("not connected"));
    // This has to stand before the choice of mechanism: both send the password merely as base64,
    // which anyone who reads the line can decode.
    if (!m_socket->isEncrypted() && !m_allowPlainAuth)
        return fail(QStringLiteral("%1 offers no secure connection (STARTTLS); the password is not sent in the clear")
                        .arg(m_host));
    // The offer "AUTH PLAIN LOGIN" gives the two entries PLAIN and LOGIN. Without an AUTH line
    // there is one empty entry, which matches neither, and the last return reports it.
    const QList<QByteArray> mechanisms = extension("AUTH").split(' ');
    const QByteArray user = m_user.toUtf8();
    const QByteArray password = m_password.toUtf8();
    if (mechanisms.contains("PLAIN")) {
        // PLAIN takes one token of three fields parted by zero bytes; the first, the identity to
        // act as, is left empty, hence the zero byte in front of the user.
        const QByteArray token = QByteArray('\0' + user + '\0' + password).toBase64();
        return command("AUTH PLAIN " + token, 235, nullptr, AuthenticationFailedError, "AUTH PLAIN ***");
    }
    if (mechanisms.contains("LOGIN")) {
        // Each 334 asks for the next part, and the first refusal ends the chain. User and password
        // go as lines without a space, so command would show the whole line as the refused
        // command; the texts given here keep the password out of the log and lastError.
        return command("AUTH LOGIN", 334, nullptr, AuthenticationFailedError) &&
               command(user.toBase64(), 334, nullptr, AuthenticationFailedError, "AUTH LOGIN user") &&
               command(password.toBase64(), 235, nullptr, AuthenticationFailedError, "***");
    }
    return fail(QStringLiteral("%1 offers no login this client knows (AUTH PLAIN or LOGIN)").arg(m_host));
}

bool SmtpClient::sendMail(const MimeMessage &message)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return fail(QStringLiteral("not connected"));
    const QList<EmailAddress> recipients = message.recipients();
    if (!message.sender().isValid())
        return fail(QStringLiteral("the sender address \"%1\" is not usable").arg(message.sender().address()));
    if (recipients.isEmpty())
        return fail(QStringLiteral("the mail has no recipient"));
    // All addresses are checked before the first command, so that an unusable one does not leave a
    // mail half begun at the server.
    for (const EmailAddress &r : recipients) {
        if (!r.isValid())
            return fail(QStringLiteral("the recipient address \"%1\" is not usable").arg(r.address()));
    }
    if (!command("MAIL FROM:<" + message.sender().address().toLatin1() + '>', 250))
        return false;
    // One refused recipient fails the whole send. As DATA has not been sent yet, the recipients
    // accepted before it get nothing either.
    for (const EmailAddress &r : recipients) {
        // 251: the server forwards the mail itself
        if (!command("RCPT TO:<" + r.address().toLatin1() + '>', 250, nullptr, -1, QByteArray(), 251))
            return false;
    }
    if (!command("DATA", 354))
        return false;

    // A line that starts with "." gets a second one, so that no line of the mail ends it early.
    bool lineStart = true;
    // Pieces may be cut anywhere, so lineStart outlives each call: a line break at the end of one
    // piece and a dot at the start of the next still count as a line start. On such a dot the
    // extra one is added and from stays on the original, which goes out with the next run: ".a"
    // becomes "." and then ".a", in all "..a".
    const MimePart::Sink sink = [this, &lineStart](const QByteArray &piece) {
        QByteArray out;
        out.reserve(piece.size() + 64);
        int from = 0;
        for (int i = 0; i < piece.size(); ++i) {
            const char c = piece.at(i);
            if (lineStart && c == '.') {
                out.append(piece.constData() + from, i - from);
                out += '.';
                from = i;
            }
            lineStart = c == '\n';
        }
        out.append(piece.constData() + from, piece.size() - from);
        return writeData(out);
    };
    QString partError;
    if (!message.writeTo(sink, &partError)) {
        // a mail cut short must not be delivered: the connection goes without the final dot
        m_socket->abort();
        // With no text from the message itself, the reason that fail stored last is passed on.
        return fail(partError.isEmpty() ? m_lastError : partError);
    }
    // The mail ends with a dot alone on its line. If the text already ended with a line break only
    // the dot line is added, otherwise the break comes first; a mail without any bytes counts as
    // standing at a line start.
    if (!writeData(lineStart ? QByteArrayLiteral(".\r\n") : QByteArrayLiteral("\r\n.\r\n")))
        return false;
    // The buffer is emptied under the longer send limit first, so that the response limit, which
    // starts with the next command, measures the server's answer and not the upload.
    const Wait written = waitUntil([this] { return m_socket->bytesToWrite() == 0; }, m_sendMessageTimeout);
    if (written != Wait::Ready)
        return failWait(written, QStringLiteral("sending the mail to %1 timed out").arg(m_host), SendDataTimeoutError);
    return command(QByteArray(), 250);
}

void SmtpClient::quit()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // The answer to QUIT is awaited but not judged: by now the result of the mail is known.
    // Closing is then given one second at most.
    if (sendCommand("QUIT")) {
        Response response;
        readResponse(&response);
    }
    m_socket->disconnectFromHost();
    waitUntil([this] { return m_socket->state() == QAbstractSocket::UnconnectedState; }, 1000);
}

bool SmtpClient::writeData(const QByteArray &bytes)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return fail(QStringLiteral("%1 closed the connection").arg(m_host));
    // write() only queues. Up to 256 KiB may stay queued while the caller goes on; with 300 KiB
    // queued the call waits until 256 KiB or less are left, so a large mail does not pile up in
    // memory.
    m_socket->write(bytes);
    if (m_socket->bytesToWrite() <= writeBacklog)
        return true;
    const Wait written =
        waitUntil([this] { return m_socket->bytesToWrite() <= writeBacklog; }, m_sendMessageTimeout);
    return written == Wait::Ready ||
           failWait(written, QStringLiteral("sending the mail to %1 timed out").arg(m_host), SendDataTimeoutError);
}

SmtpClient::Wait SmtpClient::waitUntil(const std::function<bool()> &ready, int timeoutMs)
{
    // A condition that already holds wins even over a cancel, and needs no event loop.
    if (ready())
        return Wait::Ready;
    QEventLoop loop;
    // a step of many round trips (the TLS handshake, a mail larger than the socket's buffers) may
    // find its limit overdue beside the server's answer after this thread stood still
    StallDeadline limit("the mail server's answer");
    bool expired = false;
    QObject::connect(&limit, &StallDeadline::passed, &loop, [&loop, &expired] {
        expired = true;
        loop.quit();
    });
    QSslSocket *socket = m_socket.get();
    // These signals merely end exec(); the loop below then looks at the state afresh, so a wake
    // without cause does no harm.
    QObject::connect(socket, &QIODevice::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QIODevice::bytesWritten, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QSslSocket::encryptedBytesWritten, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QAbstractSocket::stateChanged, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    // The limit covers the whole wait and is not restarted by a wake, so a server that trickles
    // bytes without completing a line still runs out of time.
    limit.start(timeoutMs);
    Wait result = Wait::TimedOut;
    for (;;) {
        // The order of the checks ranks the outcomes. A cancel comes first, and attach is called
        // on every turn because its return value also tells of one that came during exec(). Ready
        // comes before closed, so that an answer sent just before the server hung up is still
        // read, and the time limit comes last.
        if (m_cancel && !m_cancel->attach(&loop)) {
            result = Wait::Cancelled;
            break;
        }
        if (ready()) {
            result = Wait::Ready;
            break;
        }
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            result = Wait::Closed;
            break;
        }
        if (expired)
            break;
        loop.exec();
    }
    // The loop ends with this function, so Cancel has to drop its pointer to it before the return.
    if (m_cancel)
        m_cancel->detach();
    return result;
}

bool SmtpClient::failWait(Wait wait, const QString &timedOut, int timeoutError)
{
    // The text and code handed in serve a time-out only; a cancel and a closed connection have
    // texts of their own and emit no smtpError.
    switch (wait) {
    case Wait::Cancelled:
        m_socket->abort();
        return fail(QStringLiteral("the send to %1 was cancelled").arg(m_host));
    case Wait::Closed:
        return fail(QStringLiteral("%1 closed the connection").arg(m_host));
    case Wait::TimedOut:
        return fail(timedOut, timeoutError);
    case Wait::Ready:
        break;
    }
    return true;
}

bool SmtpClient::sendCommand(const QByteArray &command)
{
    return writeData(command + "\r\n");
}

bool SmtpClient::readResponse(Response *response)
{
    response->code = 0;
    response->lines.clear();
    for (;;) {
        // Waits for a whole line or for more bytes than a line may have, so that a peer which
        // never sends a line break is turned away instead of filling the memory. The time limit
        // starts anew for each line.
        const Wait answered = waitUntil(
            [this] { return m_socket->canReadLine() || m_socket->bytesAvailable() > maxLineLength; },
            m_responseTimeout);
        if (answered != Wait::Ready)
            return failWait(answered, QStringLiteral("%1 did not answer in time").arg(m_host), ResponseTimeoutError);
        if (!m_socket->canReadLine())
            return fail(QStringLiteral("%1 answers with something that is no SMTP").arg(m_host), ServerError);
        const QByteArray line = m_socket->readLine(maxLineLength).trimmed();
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        // A line is three digits from 100 to 599, followed by nothing, a space or a hyphen.
        if (!ok || code < 100 || code > 599 || (line.size() > 3 && line.at(3) != ' ' && line.at(3) != '-'))
            return fail(QStringLiteral("%1 answers with something that is no SMTP").arg(m_host), ServerError);
        response->code = code;
        response->lines << line.mid(4);
        if (response->lines.size() > maxResponseLines)
            return fail(QStringLiteral("%1 answers with more lines than SMTP has").arg(m_host), ServerError);
        // A hyphen after the code announces more lines: "250-SIZE" goes on, while "250 OK" or a
        // bare "250" ends the answer. The code of the last line is the one that counts.
        if (line.size() <= 3 || line.at(3) == ' ')
            return true;
    }
}

QByteArray SmtpClient::extension(const QByteArray &keyword) const
{
    for (const QByteArray &line : m_extensions) {
        if (line == keyword)
            return QByteArray("");
        // The separator is part of the match, so that only whole keywords count: for AUTH, "AUTH
        // PLAIN" and "AUTH=PLAIN" both give "PLAIN", while "AUTHX" gives nothing.
        if (line.startsWith(keyword + ' ') || line.startsWith(keyword + '='))
            return line.mid(keyword.size() + 1);
    }
    return QByteArray();
}

bool SmtpClient::command(const QByteArray &text, int expected, Response *response, int onRefusal,
                         const QByteArray &shownAs, int alsoExpected)
{
    Response local;
    Response *r = response ? response : &local;
    if (!text.isEmpty() && !sendCommand(text))
        return false;
    if (!readResponse(r))
        return false;
    if (r->code == expected || (alsoExpected && r->code == alsoExpected))
        return true;
    const QString said = QString::fromUtf8(r->lines.join(' '));
    // Only the first word of a command is shown, which keeps mail addresses out of the text: "MAIL
    // FROM:<...>" appears as "MAIL".
    const QString what = text.isEmpty() ? QStringLiteral("the connection")
                                         : QString::fromLatin1(shownAs.isEmpty() ? text.split(' ').value(0) : shownAs);
    int error = onRefusal;
    // A 550 becomes ClientError and a 451 ServerError; an unexpected code below 400 also counts as
    // ServerError.
    if (error < 0)
        error = r->code >= 500 ? ClientError : ServerError;
    return fail(QStringLiteral("%1 refused %2: %3 %4").arg(m_host, what).arg(r->code).arg(said), error);
}
