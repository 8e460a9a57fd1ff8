#pragma once
// A link without sockets: what it would send reaches its traffic log, which is enough to see
// every document it writes; the request ids go to a real request tracker.

#include "pbxconnect.h"
#include "req_ans_manager.h"

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

struct OfflineLink
{
    QThread neverStarted;
    QMutex socketMutex;
    REQ_ANS_Manager manager;
    PBXConnect link;
    // the documents the link sent, in order
    QStringList sent;

    OfflineLink()
    {
        link.setupThread(&neverStarted, &manager, &socketMutex);
        QObject::connect(&link, &PBXConnect::writeToLogger, [this](const QString &text, bool out) {
            if (out)
                sent << text;
        });
    }
};
