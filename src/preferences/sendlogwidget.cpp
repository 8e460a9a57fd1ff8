/*
 * Mails the application's logs to the support address after the user has agreed. The send button
 * gathers everything the mail needs into a MailJob on the GUI thread; a job with a mailbox waits
 * for its password to be read, one without starts at once. startTask then hands a copy to a pool
 * thread, which talks to the mail server and returns an Outcome, and the GUI thread tells the user
 * how it went. m_waitingForPassword and m_running are touched on the GUI thread only, while the
 * shared Cancel object is what reaches a send under way.
 */
#include "sendlogwidget.h"
#include "ui_sendlogwidget.h"

#include "emailaddress.h"
#include "mimeattachment.h"
#include "mimemessage.h"
#include "mimetext.h"
#include "passwordstore.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSettings>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTextCursor>
#include <QtConcurrent>

namespace {
const char *const kGroup = "SendLogs";
} // namespace

// Read afresh at each showing and each send, so changed settings count without a restart. A port
// that is not a number becomes 0, which isComplete refuses.
SendLogWidget::MailSettings SendLogWidget::MailSettings::read()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    MailSettings s;
    s.server = settings.value(QStringLiteral("SmtpServer")).toString().trimmed();
    s.port = settings.value(QStringLiteral("SmtpPort"), 587).toInt();
    s.mailbox = settings.value(QStringLiteral("Mailbox")).toString().trimmed();
    s.sender = settings.value(QStringLiteral("Sender")).toString().trimmed();
    s.supportAddress = settings.value(QStringLiteral("SupportAddress")).toString().trimmed();
    s.caFile = settings.value(QStringLiteral("CaCertificates")).toString().trimmed();
    // Off unless the installation turns it on.
    s.allowPlainAuth = settings.value(QStringLiteral("AllowPlainAuth"), false).toBool();
    return s;
}

// Mailbox and CA file may be empty: without a mailbox no user or password is set, and without a
// file no extra certificates are added. The port has to lie between 1 and 65535.
bool SendLogWidget::MailSettings::isComplete() const
{
    return !server.isEmpty() && port > 0 && port < 65536 && EmailAddress(sender).isValid() &&
           EmailAddress(supportAddress).isValid();
}

SendLogWidget::SendLogWidget(QWidget *parent)
    : QDialog(parent), ui(new Ui::SendLogWidget), m_passwords(new PasswordStore(this))
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(m_passwords, &PasswordStore::passwordRead, this, &SendLogWidget::onPasswordRead);
    // the global pool is waited for when the program ends: no mail may hold it up
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &SendLogWidget::cancelSends);
}

// A worker may outlive the dialog: it runs a static function on its own copy of the job and shares
// only the Cancel object, so it never reaches into the widget. The watchers are children and go
// with it, so no result is delivered afterwards.
SendLogWidget::~SendLogWidget()
{
    cancelSends();
    delete ui;
}

// Runs when the program quits and again from the destructor, so it has to bear being called twice.
// It only asks the sends to stop and does not wait for them; entries leave m_running when their
// watcher finishes.
void SendLogWidget::cancelSends()
{
    // Cleared so that a password arriving later finds no job and starts no mail.
    m_waitingForPassword.clear();
    for (const std::shared_ptr<SmtpClient::Cancel> &cancel : qAsConst(m_running)) {
        if (!cancel->isCancelled())
            qDebug() << "SendLogWidget::cancelSends" << "a log mail in progress is cancelled";
        cancel->cancel();
    }
}

// The names begin with a slash, so dataFolder is expected without one at its end. The files need
// not exist; composeMail leaves out those it cannot open.
QStringList SendLogWidget::logFiles(const QString &dataFolder)
{
    QStringList files;
    for (const char *name : {"/chatterlyLogXML.log", "/chatterlyLogXML1.log", "/chatterlyLog.log",
                             "/chatterlyLog1.log", "/chatterlyCrash.log"})
        files << dataFolder + QLatin1String(name);
    return files;
}

// Used both to ask for a password and to match the answer to its job, so the two sides have to
// build the key here. Mailbox "logs" gives "smtp:logs".
QString SendLogWidget::passwordKey(const QString &mailbox) { return QStringLiteral("smtp:") + mailbox; }

void SendLogWidget::showEvent(QShowEvent *event)
{
    ui->plainTextEdit_userMsg->clear();
    // Checked at every showing, so the button becomes usable as soon as the settings are complete.
    const bool configured = MailSettings::read().isComplete();
    ui->label_notConfigured->setVisible(!configured);
    ui->pushButton_sendMsg->setEnabled(configured);
    QDialog::showEvent(event);
}

void SendLogWidget::on_plainTextEdit_userMsg_textChanged()
{
    // The text is cut here after each change, which covers pasted text as well as typing.
    QString text = ui->plainTextEdit_userMsg->toPlainText();
    if (text.size() > maxMessageLength) {
        // never half of a character made of two code units
        int cut = maxMessageLength;
        // With a limit of 10 and the first half of a pair at position 9, the cut moves to 9 and
        // the whole character is dropped.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
        // This emits textChanged again and enters the slot a second time. The text then fits the
        // limit, so the nesting ends there.
        ui->plainTextEdit_userMsg->setPlainText(text);
        // Replacing the text puts the cursor at the start, so it is moved back to where typing
        // goes on.
        ui->plainTextEdit_userMsg->moveCursor(QTextCursor::End);
    }
    ui->label_charCounter->setText(QString::number(text.size()) + QLatin1Char('/') +
                                   QString::number(maxMessageLength));
}

void SendLogWidget::on_pushButton_sendMsg_released()
{
    const auto answer = QMessageBoxMultiLang::warning(
        this, tr("Sending..."), tr("Are you sure you want to send application logs to Korvel technical support?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // Taken before the dialog closes, as the next showEvent empties the box. The dialog closes
    // whatever the answer was.
    const QString message = ui->plainTextEdit_userMsg->toPlainText();
    close();
    if (answer != QMessageBox::Yes)
        return;

    // Everything is collected here on the GUI thread, so the worker need not ask UserInfo, PBXInfo
    // or the settings.
    MailJob job;
    job.settings = MailSettings::read();
    job.userMessage = message;
    job.catalogNumber = UserInfo::catalogNumber();
    job.pbxType = PBXInfo::pbxType();
    job.serialNumber = PBXInfo::serialNumber();
    job.firmwareVersion = PBXInfo::firmwareVersion();
    job.version = QCoreApplication::applicationVersion();
    job.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!job.settings.isComplete()) {
        qWarning() << "SendLogWidget::on_pushButton_sendMsg_released" << "sending logs is not configured";
        return;
    }
    // Without a mailbox there is no password to look up.
    if (job.settings.mailbox.isEmpty()) {
        startTask(job);
        return;
    }
    // Queued before the request goes out, so that even an immediate answer finds its job.
    m_waitingForPassword << job;
    m_passwords->readPassword(passwordKey(job.settings.mailbox));
}

// Each answer serves one job, the oldest with that key. Two jobs waiting for the same mailbox have
// made two requests and so get an answer each. An answer that matches no job is ignored.
void SendLogWidget::onPasswordRead(const QString &key, const QString &password, bool found)
{
    for (int i = 0; i < m_waitingForPassword.size(); ++i) {
        // A copy, because the entry is removed from the list before the job is used.
        MailJob job = m_waitingForPassword.at(i);
        if (passwordKey(job.settings.mailbox) != key)
            continue;
        m_waitingForPassword.removeAt(i);
        if (!found) {
            // No task was started for this job, so m_running and sendingChanged stay untouched and
            // only the outcome is told.
            Outcome outcome;
            outcome.step = Outcome::NoPassword;
            tellOutcome(job, outcome);
            return;
        }
        job.password = password;
        startTask(job);
        return;
    }
}

void SendLogWidget::startTask(const MailJob &confirmed)
{
    MailJob job = confirmed;
    // Each send gets its own Cancel object, held by the list, the worker's copy of the job and the
    // lambda below.
    job.cancel = std::make_shared<SmtpClient::Cancel>();
    m_running << job.cancel;
    // sendingChanged marks only the first start and the last end. With two overlapping sends it
    // gives true when the first starts, nothing at the second, and false once both are done.
    if (m_running.size() == 1)
        emit sendingChanged(true);
    auto *watcher = new QFutureWatcher<Outcome>(this);
    // Connected before setFuture, so that even a very short task is not missed. With this as
    // context the lambda runs on the GUI thread, where message boxes are allowed.
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, job] {
        const Outcome outcome = watcher->result();
        watcher->deleteLater();
        // Shared pointers compare by the object they point to, so exactly this send's entry is
        // removed.
        m_running.removeOne(job.cancel);
        if (m_running.isEmpty())
            emit sendingChanged(false);
        for (SmtpClient::SmtpError e : outcome.errors)
            onSmtpError(e);
        tellOutcome(job, outcome);
    });
    watcher->setFuture(QtConcurrent::run(&SendLogWidget::sendEmailThread, job));
}

// Builds the mail from the job alone, because it runs on the worker thread. The text part comes
// first and the logs follow in the order of logFiles.
void SendLogWidget::composeMail(const MailJob &job, MimeMessage *message)
{
    message->setSender(EmailAddress(job.settings.sender, QStringLiteral("Nimbletalker") + job.version));
    message->addRecipient(EmailAddress(job.settings.supportAddress), MimeMessage::To);
    message->setSubject(QString::fromUtf8("NTKR Logi od użytkownika ") + job.catalogNumber + QLatin1Char('/') +
                        job.pbxType + job.serialNumber);
    const QString text = QStringLiteral("PBX: \n") + QStringLiteral("  Type: ") + job.pbxType +
                         QStringLiteral("\n  Serial: ") + job.serialNumber + QStringLiteral("\n  Firmware: ") +
                         job.firmwareVersion + QStringLiteral("\n\nUser message:\n") + job.userMessage;
    message->addPart(std::make_shared<MimeText>(text));
    for (const QString &path : logFiles(job.dataFolder)) {
        // opened now: what the loggers write from here on is not sent
        auto attachment = std::make_shared<MimeAttachment>(path);
        // Log files that could not be opened are left out without an error, so the mail goes out
        // with those there are.
        if (attachment->isOpen())
            message->addPart(attachment);
    }
}

// Runs on a pool thread and must not touch widgets; whatever the user should learn goes back in
// the Outcome. It blocks through connecting, login and sending, within the timeouts set below.
SendLogWidget::Outcome SendLogWidget::sendEmailThread(const MailJob &job)
{
    qDebug() << "SendLogWidget::sendEmailThread" << "sending logs on request to" << job.settings.supportAddress;
    // Declared before the client, so it is destroyed after it: the client's error signal writes
    // into it.
    Outcome outcome;
    SmtpClient client(job.settings.server, job.settings.port);
    // The direct connection runs the lambda at the moment of the signal, so the error list is
    // already filled when a failed step is judged below.
    QObject::connect(&client, &SmtpClient::smtpError, &client,
                     [&outcome](SmtpClient::SmtpError e) { outcome.errors << e; }, Qt::DirectConnection);
    if (!job.settings.mailbox.isEmpty()) {
        client.setUser(job.settings.mailbox);
        client.setPassword(job.password);
    }
    client.setAllowPlainAuth(job.settings.allowPlainAuth);
    if (job.cancel)
        client.setCancel(job.cancel);
    if (!job.settings.caFile.isEmpty()) {
        const QList<QSslCertificate> cas = QSslCertificate::fromPath(job.settings.caFile, QSsl::Pem);
        // A CA file without certificates only brings a warning; the attempt goes on with no extra
        // certificates.
        if (cas.isEmpty())
            qWarning() << "SendLogWidget::sendEmailThread" << "no certificate in" << job.settings.caFile;
        client.addCaCertificates(cas);
    }

    MimeMessage message;
    composeMail(job, &message);
    client.setSendMessageTimeout(job.sendMessageTimeout);
    client.setResponseTimeout(job.responseTimeout);

    // Each step runs only if the one before it succeeded, and the first failure decides
    // outcome.step. login() is called even when no user was set.
    if (!client.connectToHost()) {
        qWarning() << "SendLogWidget::sendEmailThread" << "Failed to connect to host!";
        outcome.step = Outcome::Connect;
    } else if (!client.login()) {
        qWarning() << "SendLogWidget::sendEmailThread" << "Failed to login!";
        // Only a login the server refused is about the mailbox and its password; a connection
        // that broke or went silent, or that the password may not go over, is the connection's.
        outcome.step = outcome.errors.contains(SmtpClient::AuthenticationFailedError) ? Outcome::Login
                                                                                       : Outcome::Connect;
    } else if (!client.sendMail(message)) {
        qWarning() << "SendLogWidget::sendEmailThread" << "Failed to send mail!";
        outcome.step = Outcome::Send;
    } else {
        client.quit();
        qDebug() << "SendLogWidget::sendEmailThread" << "logs sent on request to" << job.settings.supportAddress;
        // The step is not set on success, so this relies on a new Outcome starting out as Sent.
        return outcome;
    }
    // Read while the client still exists, since it is gone once this function returns.
    outcome.detail = client.lastError();
    outcome.certificateProblem = client.certificateProblem();
    // A cancelled send also shows up as a failed step, so this check comes last and replaces the
    // step; otherwise the user would get an error message for it.
    if (client.wasCancelled()) {
        qDebug() << "SendLogWidget::sendEmailThread" << "sending logs on request cancelled";
        outcome.step = Outcome::Cancelled;
    }
    return outcome;
}

void SendLogWidget::onSmtpError(SmtpClient::SmtpError e)
{
    static const char *const texts[] = {"ConnectionTimeoutError",     "ResponseTimeoutError",
                                        "SendDataTimeoutError",       "AuthenticationFailedError",
                                        "ServerError 4xx smtp error", "ClientError 5xx smtp error"};
    // The value indexes the table above, so its order has to follow the values of SmtpError. A
    // value outside 0 to 5 is logged as unknown.
    const int index = int(e);
    qWarning() << "SendLogWidget::onSmtpError" << "sending logs on request failed:"
               << (index >= 0 && index < 6 ? texts[index] : "unknown error");
}

// Called on the GUI thread for each finished job and for one whose password was not found.
void SendLogWidget::tellOutcome(const MailJob &job, const Outcome &outcome)
{
    // The messages contain <br> and are shown as rich text, so texts from the settings or the
    // server are escaped to keep them from being read as markup.
    const QString server = job.settings.server.toHtmlEscaped();
    const QString detail = outcome.detail.toHtmlEscaped();
    // The dialog closed itself when the send was started, so the box normally goes over the
    // parent, or over the dialog if it has been opened again.
    QWidget *over = isVisible() ? this : parentWidget();
    switch (outcome.step) {
    case Outcome::Sent:
        QMessageBoxMultiLang::information(over, tr("Logs sent"), tr("The logs were sent to technical support."),
                                          QMessageBox::Ok, QMessageBox::Ok);
        break;
    case Outcome::NoPassword:
        QMessageBoxMultiLang::warning(
            over, tr("Sending logs failed"),
            tr("The password of the mailbox %1 is not in the secret store, so the logs were not sent.<br>"
               "Ask your administrator to store it.")
                .arg(job.settings.mailbox.toHtmlEscaped()),
            QMessageBox::Ok, QMessageBox::Ok);
        break;
    case Outcome::Cancelled:
        // the dialog or the program is going: nobody to tell
        break;
    case Outcome::Connect:
        // A certificate problem comes back as a Connect failure too. It is told first, because
        // advice to check the network would mislead here.
        if (!outcome.certificateProblem.isEmpty()) {
            QMessageBoxMultiLang::warning(
                over, tr("Sending logs failed"),
                tr("The logs were not sent: the mail server %1 showed a certificate this computer does not "
                   "trust, so no password and no log went to it.<br>%2<br>"
                   "Ask your administrator to check the mail server's certificate or the certificate "
                   "authorities in the installation settings.")
                    .arg(server, outcome.certificateProblem.toHtmlEscaped()),
                QMessageBox::Ok, QMessageBox::Ok);
            break;
        }
        // Both values go into one arg() call, so a percent sign followed by a digit in the
        // server's name is not taken for a placeholder.
        QMessageBoxMultiLang::warning(
            over, tr("Sending logs failed"),
            tr("The logs were not sent: the program could not talk to the mail server %1.<br>%2<br>"
               "Check the network connection and try again; if it keeps failing, tell your administrator.")
                .arg(server, detail),
            QMessageBox::Ok, QMessageBox::Ok);
        break;
    case Outcome::Login:
        QMessageBoxMultiLang::warning(
            over, tr("Sending logs failed"),
            tr("The logs were not sent: the mail server %1 did not accept the login of the mailbox %2.<br>%3<br>"
               "Ask your administrator to check the mailbox and its password.")
                .arg(server, job.settings.mailbox.toHtmlEscaped(), detail),
            QMessageBox::Ok, QMessageBox::Ok);
        break;
    case Outcome::Send:
        QMessageBoxMultiLang::warning(over, tr("Sending logs failed"),
                                      tr("The logs were not sent: the mail server %1 did not take the mail.<br>%2<br>"
                                         "Try again later.")
                                          .arg(server, detail),
                                      QMessageBox::Ok, QMessageBox::Ok);
        break;
    }
    // Every outcome gets here, a cancelled send included; only Sent reports true.
    emit sendFinished(outcome.step == Outcome::Sent);
}
