#pragma once
// The controller of one video window (the door window, or with forCalls the call window): owns
// the window, its mode, its layout and the argument receiver, and turns argument lists into
// streams. A start that finds no link, neither in the list nor among the streams stored at the
// last close, closes the window (the door window says so first).

#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class MainVidWindow;
class ScreenNumber;
class StatusItem;
class VidInstance;
class VidMode;
class WidgetNotViewed;

class ChatterlyVID : public QObject
{
    Q_OBJECT
public:
    ChatterlyVID(QObject *parent, bool forCalls);
    ~ChatterlyVID() override;

    bool isVidWindowOpen();
    void loadSettings();
    void quitVidWindow(std::shared_ptr<int> clear);
    void setDoorIdExtNo(const QString &idExtNo);
    void clearStoredArgs();
    void readForCallsArgs(const QStringList &list);
    // The open window shows the links of args beside the pictures it shows, those of replacing
    // giving way to them; false (nothing changed) when they do not fit.
    bool showCallLinks(const QStringList &args, const QStringList &replacing);
    // these links' areas stop; the window closes when no other area plays
    void closeCallLinks(const QStringList &urls);

    MainVidWindow *getWindow() const { return window; }
    VidMode *getVidMode() const { return vidMode; }
    ScreenNumber *getScreenNumber() const { return screenNumber; }

signals:
    void doDefaultStuffWithTheDoor(QString idExtNo);
    void resetWindowPosReq();

public slots:
    void startChatterlyVID();
    bool startChatterlyVID(QStringList list);
    void handleArgs();
    void handleArgs(QStringList args);
    void onDoorStateChanged(QSharedPointer<StatusItem> statItem);
    void closeVidWindow();

private:
    // The stored links, addresses without credentials; credentials that a file of an older
    // version held in the addresses move to the secret store.
    QVariantMap storedLinks();
    // true when the start waits for the secret store and comes again once it has answered
    bool waitForCredentials();

    bool windowOpen = false;
    bool waitingForCredentials = false;
    WidgetNotViewed *notViewed;
    VidMode *vidMode;
    ScreenNumber *screenNumber;
    MainVidWindow *window;
    VidInstance *vidInstance;
    QStringList storedArgs;
    QVariantMap links;
    QStringList otherArgs;
};
