#pragma once
// The web tokens the PBX hands out, each for the request that asked first: the recordings player,
// the PBX's web module and the QR code of the mobile configuration. It works on the main window's
// members.

#include "mainwindow.h"

class WebTokenRequests
{
public:
    explicit WebTokenRequests(MainWindow *window);

    void onPlayRec(const QString &HId);
    void requestWebToken(int kind);
    void onWebTokenAquired(const QString &token, const QString &address);
    void onServiceUnavailable(int isError);

private:
    MainWindow *const w;
};
