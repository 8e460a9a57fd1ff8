// The sound device list's listing thread at the list's end: a listing under way, longer than a
// moment (as on a busy machine), is waited for, so that no thread is left inside the sound
// systems' code while the process takes them down on its way out.
#include "sounddevicelist.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QtTest>

namespace {

// the threads of this process that carry the name, as the system shows them
int threadsNamed(const QByteArray &name)
{
    int found = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++found;
    }
    return found;
}

// the system keeps 15 characters of a thread's name
const QByteArray kListingThread = QByteArrayLiteral("sound device li");

} // namespace

class TestSoundDeviceList : public QObject
{
    Q_OBJECT

private slots:
    void listingUnderWayEndsWithTheList()
    {
        // each listing takes 3 s more, longer than the list's end used to wait
        SoundDeviceList::setListingDelayForTests(3000);
        QPointer<SoundDeviceList> list = SoundDeviceList::instance();
        QVERIFY(list->isListing());
        QTRY_COMPARE(threadsNamed(kListingThread), 1);
        // the thread is gone with the list: it ended before the list did
        QPointer<QThread> thread = list->listingThreadForTests();
        delete list.data();
        QVERIFY2(thread.isNull(), "the listing thread outlived the list");
        QTRY_COMPARE(threadsNamed(kListingThread), 0);
        SoundDeviceList::setListingDelayForTests(0);
        // a new list lists again
        QTRY_VERIFY(SoundDeviceList::instance()->isListed());
    }
};

QTEST_GUILESS_MAIN(TestSoundDeviceList)
#include "tst_sounddevicelist.moc"
