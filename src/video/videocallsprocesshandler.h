#pragma once
// Owner of the call window's controller, made by the application controller: shows the cameras
// of the door phones that call the user, each call's pictures beside the other calls' ones, and
// closes a call's pictures closeDelayMs after that call ends, unless the same extension's links
// come again in between; the window goes with the last call's pictures. Entries other than the
// close and the position reset first ask whether cameras are allowed.

#include "vidwindowowner.h"

#include <QHash>
#include <QStringList>

class QTimer;

class VideoCallsProcessHandler : public VidWindowOwner
{
    Q_OBJECT
public:
    static constexpr int closeDelayMs = 3000;

    explicit VideoCallsProcessHandler(QObject *parent = nullptr);
    ~VideoCallsProcessHandler() override;

public slots:
    // the PBX's answer for a call: "-forCalls", the extension asked for, its links
    void openCammeraStreamCall(QStringList arguments);
    // the call with the camera of idExtNo ended
    void closeCammeraStream(QString idExtNo);
    void resetWindowPosReq();

protected:
    void cameraAskedFor(const QString &idExtNo) override;

private:
    void onCloseTimerTimeout(const QString &idExtNo);
    void cancelClose(const QString &idExtNo);
    // the pictures of every call that lives, anew
    void showLiveCalls();

    // the close of an ended call's pictures, by its extension
    QHash<QString, QTimer *> closeTimers;
    // the links that each call's answer brought, by the extension the answer named
    QHash<QString, QStringList> callLinks;
};
