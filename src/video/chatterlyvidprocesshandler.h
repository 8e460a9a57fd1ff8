#pragma once
// Owner of the door window's controller, made by the application controller: opens the
// cameras the user asks for (rows, contact card, user panel, the preferences) and reopens the
// window of the previous run. Every entry but the quit and the position reset first asks
// whether cameras are allowed (the PBX's right or the camera override) and does nothing
// otherwise.

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <memory>

class ChatterlyVID;
class StatusItem;

class ChatterlyVidProcessHandler : public QObject
{
    Q_OBJECT
public:
    explicit ChatterlyVidProcessHandler(QObject *parent = nullptr);
    ~ChatterlyVidProcessHandler() override;

    ChatterlyVID *controller() const { return chatterlyVid; }

signals:
    void sendRequestForVideoStreamLink(QString idExtNo);
    void doDefaultStuffWithTheDoor(QString idExtNo);
    void doorStateChanged(QSharedPointer<StatusItem> statItem);
    void resetWindowPosReq();

public slots:
    void startPreviousChatterlyVID();
    void startTransmissionInChatterlyVID(QStringList args);
    void setApropriateModeForIncomingLinks(QString idExtNo, bool isForDoors);
    void readStatusItem(QSharedPointer<StatusItem> statItem);
    void quitChatterlyVID(std::shared_ptr<int> clear);
    void onResetWindowPosReq();

private:
    void createChatterlyVID();

    ChatterlyVID *chatterlyVid = nullptr;
};
