#pragma once
// The web tokens the PBX hands out, each for the request that asked first: the recordings player,
// the PBX's web module and the QR code of the mobile configuration. It keeps the requests waiting
// for their tokens; the window relays the link's answers and its signals carry the tokens on.

#include <QList>
#include <QQueue>
#include <QString>

class MainWindow;

class WebTokenRequests
{
public:
    explicit WebTokenRequests(MainWindow *window);

    void onPlayRec(const QString &HId);
    // asks the link for a web token for kind (1 recordings, 2 the PBX's web module, 3 the QR code
    // of the mobile configuration); each request gets an answer of its own, in order
    void requestWebToken(int kind);
    void onWebTokenAquired(const QString &token, const QString &address);
    void onServiceUnavailable(int isError);
    // oldest first (1 recordings, 2 web module, 3 QR)
    QList<int> pending() const { return requests; }

private:
    MainWindow *const w;
    // what the web tokens asked for are for, in the order asked
    QQueue<int> requests;
};
