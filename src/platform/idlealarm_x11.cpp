#include "idlealarm.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QX11Info>

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

#include <cstring>

namespace {

// The alarms of every IdleAlarm travel on one connection of the program's own to the X server:
// the server sends an alarm's event only to the connection that made it, and on a connection of
// our own Qt's event handling never has to know them. Its socket wakes the GUI thread when an
// alarm rings and at no other time. It lives as long as the application.
class AlarmConnection : public QObject
{
public:
    // opened at the first use; nullptr where the X server keeps no idle counter
    static AlarmConnection *instance();

    // a new alarm on the idle counter that rings for owner once test holds against value
    XSyncAlarm add(IdleAlarm *owner, XSyncTestType test, qint64 value);
    void remove(XSyncAlarm alarm);

private:
    AlarmConnection(Display *display, XSyncCounter idleCounter, int eventBase);
    ~AlarmConnection() override;

    void readEvents();

    Display *display;
    XSyncCounter idleCounter;
    int eventBase;
    QHash<XSyncAlarm, IdleAlarm *> owners;
};

// The X server's SYNC extension keeps the desktop's idle time as the system counter "IDLETIME".
XSyncCounter idleCounterOf(Display *display, int *eventBase)
{
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XSyncQueryExtension(display, eventBase, &errorBase) || !XSyncInitialize(display, &major, &minor))
        return None;
    XSyncCounter counter = None;
    int count = 0;
    XSyncSystemCounter *counters = XSyncListSystemCounters(display, &count);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(counters[i].name, "IDLETIME") == 0)
            counter = counters[i].counter;
    }
    if (counters)
        XSyncFreeSystemCounterList(counters);
    return counter;
}

AlarmConnection *AlarmConnection::instance()
{
    static QPointer<AlarmConnection> connection;
    static bool tried = false;
    if (connection || tried)
        return connection;
    tried = true;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QX11Info::isPlatformX11()
        || !QX11Info::display())
        return nullptr;
    // the display Qt shows the windows on, also when it was named on the command line
    Display *display = XOpenDisplay(XDisplayString(QX11Info::display()));
    if (!display)
        return nullptr;
    int eventBase = 0;
    const XSyncCounter counter = idleCounterOf(display, &eventBase);
    if (counter == None) {
        XCloseDisplay(display);
        return nullptr;
    }
    connection = new AlarmConnection(display, counter, eventBase);
    return connection;
}

AlarmConnection::AlarmConnection(Display *display, XSyncCounter idleCounter, int eventBase)
    : QObject(QCoreApplication::instance()), display(display), idleCounter(idleCounter), eventBase(eventBase)
{
    auto *notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &AlarmConnection::readEvents);
}

AlarmConnection::~AlarmConnection()
{
    XCloseDisplay(display);
}

XSyncAlarm AlarmConnection::add(IdleAlarm *owner, XSyncTestType test, qint64 value)
{
    // A new alarm is compared at once with the counter's last known value, and the server works
    // the idle time out anew only when asked: ask first, or a stale value rings at once.
    XSyncValue now;
    XSyncQueryCounter(display, idleCounter, &now);
    XSyncAlarmAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.trigger.counter = idleCounter;
    attributes.trigger.value_type = XSyncAbsolute;
    attributes.trigger.test_type = test;
    XSyncIntsToValue(&attributes.trigger.wait_value, unsigned(quint64(value) & 0xffffffffu), int(value >> 32));
    // no step: once rung the alarm rests until it is replaced
    XSyncIntToValue(&attributes.delta, 0);
    attributes.events = True;
    const XSyncAlarm alarm = XSyncCreateAlarm(
        display, XSyncCACounter | XSyncCAValueType | XSyncCATestType | XSyncCAValue | XSyncCADelta | XSyncCAEvents,
        &attributes);
    XFlush(display);
    owners.insert(alarm, owner);
    // the answer to the question may have brought events along, which the socket no longer shows
    if (XEventsQueued(display, QueuedAlready) > 0)
        QMetaObject::invokeMethod(this, &AlarmConnection::readEvents, Qt::QueuedConnection);
    return alarm;
}

void AlarmConnection::remove(XSyncAlarm alarm)
{
    owners.remove(alarm);
    XSyncDestroyAlarm(display, alarm);
    XFlush(display);
}

void AlarmConnection::readEvents()
{
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != eventBase + XSyncAlarmNotify)
            continue;
        const auto *notify = reinterpret_cast<const XSyncAlarmNotifyEvent *>(&event);
        // a replaced alarm's end, or a ring that came before its replacement: nobody waits for it
        if (notify->state == XSyncAlarmDestroyed)
            continue;
        IdleAlarm *owner = owners.take(notify->alarm);
        if (owner)
            emit owner->rang();
    }
}

} // namespace

struct IdleAlarm::Impl
{
    QPointer<AlarmConnection> connection;
    XSyncAlarm alarm = None;

    void set(IdleAlarm *owner, XSyncTestType test, qint64 value)
    {
        drop();
        connection = AlarmConnection::instance();
        if (connection)
            alarm = connection->add(owner, test, value);
    }

    void drop()
    {
        if (connection && alarm != None)
            connection->remove(alarm);
        alarm = None;
    }
};

IdleAlarm::IdleAlarm(QObject *parent)
    : QObject(parent)
    , d(new Impl)
{
}

IdleAlarm::~IdleAlarm()
{
    d->drop();
    delete d;
}

bool IdleAlarm::isAvailable()
{
    return AlarmConnection::instance() != nullptr;
}

void IdleAlarm::ringWhenIdleFor(qint64 ms)
{
    d->set(this, XSyncPositiveComparison, ms);
}

void IdleAlarm::ringWhenIdleBelow(qint64 ms)
{
    // "at most" is what the server compares: below ms is at most ms - 1 (below 0 never rings)
    d->set(this, XSyncNegativeComparison, ms - 1);
}

void IdleAlarm::cancel()
{
    d->drop();
}
