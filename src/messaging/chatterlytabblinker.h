#pragma once
// Lets the tabs of the messaging window blink in the highlight colour: those with a new message on
// one timer, those with a missed call on another. A tab with both blinks by the message timer,
// which keeps it lit while its call is shown lit.

#include <QMap>
#include <QObject>
#include <QString>

class ChatterlyTabBackground;
class QTabWidget;
class QTimer;

class ChatterlyTabBlinker : public QObject
{
    Q_OBJECT
public:
    enum Kind { NewMessage = 0, NewCall = 1 };

    ChatterlyTabBlinker(QTabWidget *tabs, int intervalMs, QObject *parent = nullptr);

    // the tab of key (page, when it is not blinking yet) counts one more of kind and blinks
    void indicate(Kind kind, const QString &key, QWidget *page);
    bool isBlinking(Kind kind) const;
    // the tab's text in the colour of the look in effect again
    void paintNormal(QWidget *page);
    // the tab of key blinks no more; true when it did
    bool forget(const QString &key);
    // a kind that no tab blinks for stops its timer
    void stopIdle();
    // the tab of key closed: the others blink on from a fresh tick
    void restartWithout(const QString &key);
    void clear();

private:
    void toggle(Kind kind);
    // lit: the highlight colour; otherwise the tab's text takes its colour from the look, so a
    // look changed at run time reaches it too
    void setTabTextColour(QWidget *page, bool lit);

    QTabWidget *tabs;
    const int intervalMs;
    QTimer *timers[2];
    QMap<QString, ChatterlyTabBackground *> pages[2];
};
