/*
 * Hangs a StallDeadline on a network reply as its child: each sign of movement restarts it, the
 * reply's end stops it, and its passing aborts the reply. The caller has nothing to keep, as the
 * deadline is deleted with the reply.
 */
#include "replystallwatch.h"

#include "stalldeadline.h"

#include <QDebug>
#include <QNetworkReply>

namespace ReplyStallWatch {

void watch(QNetworkReply *reply, int limitMs)
{
    if (!reply || limitMs <= 0 || reply->isFinished())
        return;
    auto *deadline = new StallDeadline("a transfer's next bytes", reply);
    deadline->setInterval(limitMs);
    // Only a running deadline is restarted, so a signal that comes after finished cannot set it
    // going again.
    const auto moved = [deadline] {
        if (deadline->isActive())
            deadline->start();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, deadline, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, deadline, moved);
    QObject::connect(reply, &QNetworkReply::uploadProgress, deadline, moved);
    QObject::connect(reply, &QNetworkReply::redirected, deadline, moved);
    QObject::connect(reply, &QNetworkReply::finished, deadline, &StallDeadline::stop);
    QObject::connect(deadline, &StallDeadline::passed, reply, [reply, limitMs] {
        if (reply->isFinished())
            return;
        qWarning() << "ReplyStallWatch::watch" << "nothing came from" << reply->url().host() << "for" << limitMs
                   << "ms - the transfer is ended";
        reply->abort();
    });
    deadline->start();
}

} // namespace ReplyStallWatch
