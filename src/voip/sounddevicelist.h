#pragma once
// The sound devices Qt offers (what the notification sounds can play on, under the names the
// desktop shows), listed on a thread of its own: a listing asks the sound systems and takes from
// milliseconds to seconds, and under load longer than the PBX link's watchdog waits. The GUI
// thread uses the last list that came back. A request while a listing runs is folded into one
// more listing after it, so that a burst of device events costs two listings at most.
//
// One per process, made on first use in the GUI thread; its first listing starts at once.

#include <QAudioDeviceInfo>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

class SoundDeviceList : public QObject
{
    Q_OBJECT

public:
    static SoundDeviceList *instance();
    ~SoundDeviceList() override;

    // the last lists that came back; empty before the first
    QList<QAudioDeviceInfo> devices(QAudio::Mode mode) const;
    QStringList names(QAudio::Mode mode) const;
    // a list came back at least once
    bool isListed() const { return m_listed; }
    // how many listings came back (tests wait for a listing that began after a change)
    int listings() const { return m_listings; }

    // lists the devices again (the sound systems' devices changed)
    void refresh();
    // a listing is under way
    bool isListing() const { return m_running; }

    // For tests: every listing takes this much longer, as a sound system that stalls makes it.
    static void setListingDelayForTests(int ms);
    // For tests: the thread that lists (it goes with the list once it has ended)
    QThread *listingThreadForTests() const { return m_thread; }

signals:
    // a listing came back with other devices than the one before
    void changed();

private:
    SoundDeviceList();
    void take(const QList<QAudioDeviceInfo> &inputs, const QList<QAudioDeviceInfo> &outputs);

    QThread *m_thread;
    QObject *m_worker;
    // raised when the list ends or the program quits: the listing thread starts no more calls
    std::shared_ptr<std::atomic<bool>> m_closing;
    QList<QAudioDeviceInfo> m_inputs;
    QList<QAudioDeviceInfo> m_outputs;
    bool m_listed = false;
    bool m_running = false;
    bool m_again = false;
    int m_listings = 0;
};
