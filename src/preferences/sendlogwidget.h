#pragma once
// The "Send Logs" dialog: the user writes a short message and, after confirming, the program's
// logs and crash notes go by mail to technical support. The mail is sent by a task on the global
// thread pool; the user is told when it has gone or which step failed. A send in progress is
// cancelled when the dialog goes or the program quits: quitting never waits on a mail server.
//
// Nothing of the mail is built in: server, port, mailbox, sender and support address (and a PEM
// file of extra certificate authorities) come from the installation settings, group "SendLogs";
// the mailbox password from the desktop's secret store under the key "smtp:" + mailbox. Without
// the settings the dialog says that sending logs is not configured and sends nothing.

#include "smtpclient.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class MimeMessage;
class PasswordStore;

namespace Ui {
class SendLogWidget;
}

class SendLogWidget : public QDialog
{
    Q_OBJECT

public:
    static constexpr int maxMessageLength = 500;
    static constexpr int sendMessageTimeoutMs = 600000;
    static constexpr int responseTimeoutMs = 590000;

    // the mail set-up of the installation
    struct MailSettings
    {
        QString server;
        int port = 587;
        QString mailbox; // the SMTP login; empty: the server takes mail without one
        QString sender;
        QString supportAddress;
        QString caFile; // PEM of certificate authorities trusted beside the system's
        bool allowPlainAuth = false; // the password may go over a connection without TLS

        static MailSettings read();
        bool isComplete() const;
    };

    // what one send needs, taken in the GUI thread when the user confirmed
    struct MailJob
    {
        MailSettings settings;
        QString password;
        QString userMessage;
        QString catalogNumber;
        QString pbxType;
        QString serialNumber;
        QString firmwareVersion;
        QString version;
        QString dataFolder;
        int sendMessageTimeout = sendMessageTimeoutMs;
        int responseTimeout = responseTimeoutMs;
        // set by the GUI thread to end the send
        std::shared_ptr<SmtpClient::Cancel> cancel;
    };

    struct Outcome
    {
        enum Step { Sent, NoPassword, Connect, Login, Send, Cancelled };
        Step step = Sent;
        QString detail;
        QString certificateProblem; // the server's certificate was not trusted
        QList<SmtpClient::SmtpError> errors;
    };

    explicit SendLogWidget(QWidget *parent = nullptr);
    ~SendLogWidget() override;

    // the logs in the order they are attached; files that do not exist are skipped when sending
    static QStringList logFiles(const QString &dataFolder);
    static QString passwordKey(const QString &mailbox);
    // the mail of a job, ready to send
    static void composeMail(const MailJob &job, MimeMessage *message);
    // the background task: sends one mail; runs in a thread of the global pool. The client's
    // error codes come back in the outcome and are logged by onSmtpError in the GUI thread.
    static Outcome sendEmailThread(const MailJob &job);

    // a mail is on its way
    bool isSending() const { return !m_running.isEmpty(); }
    // ends every send in progress at once (their tasks end within a moment, telling no one)
    void cancelSends();

public slots:
    void on_pushButton_sendMsg_released();
    void onSmtpError(SmtpClient::SmtpError e);
    void on_plainTextEdit_userMsg_textChanged();

signals:
    // a send has ended and the user was told; sent false: which step failed was shown
    void sendFinished(bool sent);
    // the first send started or the last one ended
    void sendingChanged(bool sending);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onPasswordRead(const QString &key, const QString &password, bool found);
    void startTask(const MailJob &job);
    void tellOutcome(const MailJob &job, const Outcome &outcome);

    Ui::SendLogWidget *ui;
    PasswordStore *m_passwords;
    // confirmed sends whose mailbox password is being read from the secret store
    QList<MailJob> m_waitingForPassword;
    // the sends whose tasks run
    QList<std::shared_ptr<SmtpClient::Cancel>> m_running;
};
