#pragma once
// Owner of the door window's controller, made by the application controller: opens the
// cameras the user asks for (rows, contact card, user panel, the preferences) and reopens the
// window of the previous run. Every entry but the quit and the position reset first asks
// whether cameras are allowed (the PBX's right or the camera override) and does nothing
// otherwise.

#include "vidwindowowner.h"

#include <QSharedPointer>
#include <QStringList>

#include <memory>

class ChatterlyVidProcessHandler : public VidWindowOwner
{
    Q_OBJECT
public:
    explicit ChatterlyVidProcessHandler(QObject *parent = nullptr);
    ~ChatterlyVidProcessHandler() override;

signals:
    void resetWindowPosReq();

public slots:
    void startPreviousChatterlyVID();
    void startTransmissionInChatterlyVID(QStringList args);
    void quitChatterlyVID(std::shared_ptr<int> clear);
    void onResetWindowPosReq();

protected:
    void controllerMade(ChatterlyVID *vid) override;
};
