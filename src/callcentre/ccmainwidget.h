#pragma once
// The call-centre tab of the main window, for a user whom the PBX knows as an agent: the agent
// buttons, one tab per queue over WidgetBehindButtonsCc, the counts of the chosen queue and its
// list of calls to call back. It applies the PBX's queue and agent events, asks for the lists and
// sends the agent's requests as signals, and sums the agent's state up for the tray icon. Under
// the buttons it says that an agent request waits for the PBX, and when the PBX refused it or
// never answered it.

#include "lmbwidgetpackage.h"
#include "tccqueue.h"

#include <QHash>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class AgentRequestNotice;
class CcCustomButtonBar;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class WidgetBehindButtonsCc;

namespace Ui {
class ccmainwidget;
}

class ccmainwidget : public QWidget
{
    Q_OBJECT

public:
    explicit ccmainwidget(QWidget *parent = nullptr);
    ~ccmainwidget() override;

    void addOrUpdateQueue(const QString &name, const QString &idExtNo, bool isPermanent);
    void deleteAllQueues();
    // clears the selection of every list
    void clearSelectedItem();
    QModelIndex currentQueueViewIndex() const;

    // for the tests and the main window's repaint
    const QHash<int, tCcQueue> &queues() const { return m_queues; }
    int currentQueue() const { return m_currentQueue; }
    int queueCount() const { return m_queueCount; }
    const CcCustomButtonBar *customButtons() const { return m_customButtons; }
    WidgetBehindButtonsCc *tabStrip() const { return m_tabStrip; }
    QString waitingText() const;
    QString agentsText() const;
    QToolButton *sortButton() const { return m_sortButton; }
    QStackedWidget *listStack() const { return m_listStack; }
    // the words under the agent buttons; empty while none shows
    QString agentNoticeText() const;

public slots:
    void onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting);
    void onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                        const QString &agentPauseCode);
    // The PBX answers a request for a queue's calls to call back with the whole list: the rows of
    // the answer take the place of those the list holds, also of the rows of an answer to an
    // earlier request that came after the list was emptied for a later one.
    void onCallsToCallBackAnswer(const QString &queue);
    void onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                             const QString &tries, const QString &number, const QString &comment,
                             const QString &nrType);
    void onRecvCallsToCallBack_EV(const QString &queue);
    // the texts and codes are read during the call, never kept
    void onSetCustomButtonsInMainWindow(int number, QString *pbCustomTextTab, QString *pbCustomCodeTab);
    void LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void on_buttonLostSort_released();
    // the PBX refused an agent request (a pause, or else a log-in or log-out) with its error name
    // (plain text, may be empty), took it, or never answered it
    void agentRequestRefused(bool pause, const QString &reason = QString());
    void agentRequestAnswered();
    void agentRequestUnanswered(bool pause);
    // the words about an agent request go with the link that carried it
    void clearAgentNotice();

signals:
    void changeAgentStateInCcQueue(QString state, QString queueNum);
    void changeAgentPauseInCcQueue(QString state, QString queueNum, QString pauseCode);
    void getCallsToCallBack(QString queue, int count, bool desc);
    void refreshCcUnread(bool someUnread);
    void refreshCcState(bool someLogged, bool somePause);
    void LMBclickedOnItem_signal(std::shared_ptr<LMBWidgetPackage> package);
    void showCallWidgetCtId(QString ctId, bool isVideo);
    void showCallWidgetForUnknown(QString number, QString name);

protected:
    // the main window hands the keys of the CC tab here; none of them does anything
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void buttonClicked(int index);

private:
    void setupForm();
    void _addCCqueue(const QString &name, const QString &idExtNo, bool isPermanent);
    // the key of the queue with that number; -1 when none
    int keyOf(const QString &idExtNo) const;
    void refreshCounts();
    void refreshUnread();
    void clearList(tCcQueue &queue);

    Ui::ccmainwidget *ui;
    QHash<int, tCcQueue> m_queues;
    int m_queueCount = 0;
    int m_currentQueue = -1;
    CcCustomButtonBar *m_customButtons;
    QWidget *m_customButtonsWidget;
    AgentRequestNotice *m_agentNotice;
    WidgetBehindButtonsCc *m_tabStrip;
    QHBoxLayout *m_tabLayout;
    QStackedWidget *m_statsStack;
    QLabel *m_waiting;
    QLabel *m_agents;
    QToolButton *m_sortButton;
    QStackedWidget *m_listStack;
};
