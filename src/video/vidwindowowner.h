#pragma once
// What the two owners of a video window controller share: the controller made on first use,
// the door phone whose camera is asked for, the door states passed on, and a start that opens
// the window or hands the links to the one already open. Every entry here first asks whether
// cameras are allowed (the PBX's right or the camera override) and does nothing otherwise.

#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>

class ChatterlyVID;
class StatusItem;

class VidWindowOwner : public QObject
{
    Q_OBJECT
public:
    ChatterlyVID *controller() const { return chatterlyVid; }

signals:
    void sendRequestForVideoStreamLink(QString idExtNo);
    void doDefaultStuffWithTheDoor(QString idExtNo);
    void doorStateChanged(QSharedPointer<StatusItem> statItem);

public slots:
    void setApropriateModeForIncomingLinks(QString idExtNo, bool isForDoors);
    void readStatusItem(QSharedPointer<StatusItem> statItem);

protected:
    // forCalls: the call window rather than the door window
    VidWindowOwner(bool forCalls, QObject *parent);

    // the controller, made when missing
    ChatterlyVID *ensureController();
    // a new controller: an owner connects what only it passes on
    virtual void controllerMade(ChatterlyVID *vid) { Q_UNUSED(vid) }
    // the camera of this extension is asked for (a call of it begins)
    virtual void cameraAskedFor(const QString &idExtNo) { Q_UNUSED(idExtNo) }
    // opens the window with these links, or hands them to the window already open
    void showLinks(const QStringList &links);

    ChatterlyVID *chatterlyVid = nullptr;
    // the extensions whose camera was last asked for as a door phone's
    QSet<QString> doorExtNos;

private:
    const bool m_forCalls;
};
