#pragma once
// Owner of the call window's controller, made by the application controller: shows the camera
// of a door phone that calls the user and closes the window closeDelayMs after the call ends,
// unless new links arrive in between. Entries other than the close and the position reset
// first ask whether cameras are allowed.

#include "vidwindowowner.h"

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
    void openCammeraStreamCall(QStringList arguments);
    void closeCammeraStream();
    void resetWindowPosReq();

private slots:
    void onCloseTimerTimeout();

private:
    QTimer *closeTimer;
};
