#include "idletimechecker.h"

#include "idletime.h"

#include <QDebug>
#include <QTimer>

IdleTimeChecker::IdleTimeChecker(QObject *parent)
    : QObject(parent), timer(new QTimer(this)), idleSource(&IdleTime::idleMilliseconds)
{
    qDebug() << "IdleTimeChecker : constructor";
    connect(timer, &QTimer::timeout, this, &IdleTimeChecker::check);
    timer->start(pollMs);
}

IdleTimeChecker::~IdleTimeChecker()
{
    timer->stop();
}

void IdleTimeChecker::setIdleSource(IdleSource source)
{
    idleSource = std::move(source);
}

bool IdleTimeChecker::isPolling() const
{
    return timer->isActive();
}

void IdleTimeChecker::setSecondsTillBRB(int value)
{
    if (value == 0) {
        timer->stop();
        return;
    }
    threshold = value * 10;
    // a running timer keeps its phase
    if (!timer->isActive())
        timer->start(pollMs);
}

void IdleTimeChecker::check()
{
    const quint32 tenths = idleSource() / 100;
    if (tenths > quint32(qMax(threshold, 0))) {
        if (!away) {
            away = true;
            emit setBRB(true);
        }
    } else if (away) {
        away = false;
        emit setBRB(false);
    }
}
