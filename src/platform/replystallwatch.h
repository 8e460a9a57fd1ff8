#pragma once
// The no-data limit of a network reply (a download, an upload): the reply ends as cancelled, as
// Qt's own transfer limit ends it, once no byte moved either way for the limit. Qt's limit counts
// the time in which this process stood still (a busy machine): when the process runs again, its
// timer is overdue before the network thread has handed over the bytes that came meanwhile, and the
// reply is cancelled beside them. This limit is a StallDeadline: a deadline overdue because the
// thread stood still is set once more, and a server that then stays silent is still left.

class QNetworkReply;

namespace ReplyStallWatch {

// Watches the reply from now on (its connection, its answer's head, every byte either way) and
// ends it with abort() once nothing moved for limitMs; limitMs <= 0: no limit.
void watch(QNetworkReply *reply, int limitMs);

} // namespace ReplyStallWatch
