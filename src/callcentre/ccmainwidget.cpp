#include "ccmainwidget.h"

#include <QDebug>
#include <QKeyEvent>

ccmainwidget::ccmainwidget(QWidget *parent) : QWidget(parent) {}

void ccmainwidget::addOrUpdateQueue(const QString &name, const QString &idExtNo, bool isPermanent)
{
    qDebug() << "ccmainwidget::addOrUpdateQueue" << name << idExtNo << isPermanent;
}

void ccmainwidget::deleteAllQueues()
{
    qDebug() << "ccmainwidget::deleteAllQueues";
}

void ccmainwidget::clearSelectedItem() {}

QModelIndex ccmainwidget::currentQueueViewIndex() const
{
    return QModelIndex();
}

void ccmainwidget::onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting)
{
    qDebug() << "ccmainwidget::onRecvQueue_EV" << queue << agentsAvailable << callsAwaiting;
}

void ccmainwidget::onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                                  const QString &agentPauseCode)
{
    qDebug() << "ccmainwidget::onRecvAgent_EV" << queue << agentLog << agentPauseOnOff << agentPauseCode;
}

void ccmainwidget::onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                                       const QString &tries, const QString &number, const QString &comment,
                                       const QString &nrType)
{
    Q_UNUSED(dateCreated)
    Q_UNUSED(comment)
    qDebug() << "ccmainwidget::onAddCallToCallBack" << queue << date << tries << number << nrType;
}

void ccmainwidget::onRecvCallsToCallBack_EV(const QString &queue)
{
    qDebug() << "ccmainwidget::onRecvCallsToCallBack_EV" << queue;
}

void ccmainwidget::onSetCustomButtonsInMainWindow(int number, QString *pbCustomTextTab, QString *pbCustomCodeTab)
{
    Q_UNUSED(pbCustomTextTab)
    Q_UNUSED(pbCustomCodeTab)
    qDebug() << "ccmainwidget::onSetCustomButtonsInMainWindow" << number;
}

void ccmainwidget::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}
