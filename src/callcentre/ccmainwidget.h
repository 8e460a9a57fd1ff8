#pragma once
// The call-centre tab of the main window. For now it is only its interface: it keeps no queues,
// shows nothing, logs what reaches it and never asks the PBX for anything.

#include "lmbwidgetpackage.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class ccmainwidget : public QWidget
{
    Q_OBJECT

public:
    explicit ccmainwidget(QWidget *parent = nullptr);

    void addOrUpdateQueue(const QString &name, const QString &idExtNo, bool isPermanent);
    void deleteAllQueues();
    // clears the selection of every list
    void clearSelectedItem();
    QModelIndex currentQueueViewIndex() const;

public slots:
    void onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting);
    void onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                        const QString &agentPauseCode);
    void onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                             const QString &tries, const QString &number, const QString &comment,
                             const QString &nrType);
    void onRecvCallsToCallBack_EV(const QString &queue);
    // the texts and codes are read during the call
    void onSetCustomButtonsInMainWindow(int number, QString *pbCustomTextTab, QString *pbCustomCodeTab);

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
};
