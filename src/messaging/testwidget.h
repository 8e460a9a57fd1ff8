#pragma once
// The message load test of a conversation: a numbered series of test messages (or the last file
// sent by hand, again), one per tick of a pacing thread, each handed to the conversation through
// testMessageSend, whose answer says whether the run goes on. The conversation widget creates
// one for itself and connects testMessageSend directly (it returns a value).
//
// A stopped run sends nothing more, also from ticks already on their way; START waits until the
// pacing thread of a stopped run has ended.

#include <QDateTime>
#include <QWidget>

class WorkerThread;

namespace Ui {
class testWidget;
}

class testWidget : public QWidget
{
    Q_OBJECT

public:
    // answers of testMessageSend
    enum SendResult { Sent = 0, NoFileToResend = 1, NoConnection = 3 };

    explicit testWidget(QWidget *parent = nullptr);
    ~testWidget() override;

    // the conversation's tab changed: chat (true) or SMS; ignored during a run
    void setMessageKind(bool chat);
    // the text of test message cnt of maxCnt: "dd-MM-yyyy    hh:mm:ss.zzz    msg:  <cnt> / <max>"
    static QString testMessageText(int cnt, int maxCnt, const QDateTime &now = QDateTime::currentDateTime());

    bool isRunning() const { return running; }
    WorkerThread *workerThread() const { return worker; }

signals:
    int testMessageSend(int cnt, int maxCnt, bool sendFile, QString extModifier);

public slots:
    void onDoThreadThings(int cnt);
    void on_pushButton_start_released();
    void onWorkerFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateRunState();
    void stopRun();

    Ui::testWidget *ui;
    bool running = false;
    bool chatKind = true;
    int maxCount = 0;
    WorkerThread *worker;
};
