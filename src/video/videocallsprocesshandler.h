#pragma once
// Owner of the call window's controller, made by the application controller: shows the camera
// of a door phone that calls the user and closes the window closeDelayMs after the call ends,
// unless new links arrive in between. Entries other than the close and the position reset
// first ask whether cameras are allowed.

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

class ChatterlyVID;
class QTimer;
class StatusItem;

class VideoCallsProcessHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int closeDelayMs = 3000;

    explicit VideoCallsProcessHandler(QObject *parent = nullptr);
    ~VideoCallsProcessHandler() override;

    ChatterlyVID *controller() const { return chatterlyVid; }

signals:
    void sendRequestForVideoStreamLink(QString idExtNo);
    void doDefaultStuffWithTheDoor(QString idExtNo);
    void doorStateChanged(QSharedPointer<StatusItem> statItem);

public slots:
    void openCammeraStreamCall(QStringList arguments);
    void closeCammeraStream();
    void setApropriateModeForIncomingLinks(QString idExtNo, bool isForDoors);
    void readStatusItem(QSharedPointer<StatusItem> statItem);
    void resetWindowPosReq();

private slots:
    void onCloseTimerTimeout();

private:
    void createChatterlyVID();

    ChatterlyVID *chatterlyVid = nullptr;
    QTimer *closeTimer;
};
