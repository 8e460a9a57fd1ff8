// The XML traffic log ("chatterlyLogXML.log") through the controller's objects against the PBX
// test peer: a document the link sends reaches the PBX, and a document the reader reads reaches
// the screen, only once the log holds it. A program that stops at any moment (a kill right after
// a send) so leaves a log that holds everything the PBX got from it and everything it showed.
// The log's thread is held busy while the user sends or the PBX writes: the link and the reader
// wait for it (their thread sleeps in the kernel's futex call) instead of going on. (The link
// writes a document into its socket's buffer before it logs it; the buffer goes out once the
// link's thread is back in its event loop, so after the log. A flush at the write would break
// the promise, and the first case would tell.)
#include "../mainwindow/controllerfixture.h"
#include "../pbx/peerfixture.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "loggerxml.h"
#include "mainwindow.h"
#include "messageboxsms.h"
#include "messagingtabwidget.h"
#include "mytextedit.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peersms.h"
#include "peersync.h"
#include "singlemessagingwidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");

QByteArray trafficLog()
{
    QFile log(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/chatterlyLogXML.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

bool holdsText(const PeerElement &element, const QString &text)
{
    if (element.text.contains(text))
        return true;
    for (const PeerElement &child : element.children)
        if (holdsText(child, text))
            return true;
    return false;
}

// Whether the log held text when the window showed itself.
class ShowWatch : public QObject
{
public:
    ShowWatch(QWidget *window, const QString &text) : m_text(text.toUtf8()) { window->installEventFilter(this); }
    bool shown = false;
    bool logged = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            logged = trafficLog().contains(m_text);
        }
        return false;
    }

private:
    QByteArray m_text;
};

} // namespace

class TestTrafficLog : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    int m_next = 0;
    // the kernel's id of the Connection Thread (the link and the reader)
    long m_connectionTid = 0;

    // the Connection Thread sleeps in a futex call: it waits for another thread, here the log's
    bool connectionThreadWaits() const
    {
        QFile syscall(QStringLiteral("/proc/self/task/%1/syscall").arg(m_connectionTid));
        return syscall.open(QIODevice::ReadOnly) && syscall.readAll().split(' ').value(0).toLong() == SYS_futex;
    }

private slots:
    void initTestCase()
    {
        const QString failed = start(kLogin, kOwnId, {30, 3, 5, 5}, 2,
                                     [this](const QString &id) { return !contactIdOf(id).isEmpty(); });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        long tid = 0;
        QVERIFY(QMetaObject::invokeMethod(m_controller->link(), [&tid] { tid = ::syscall(SYS_gettid); },
                                          Qt::BlockingQueuedConnection));
        m_connectionTid = tid;
        QVERIFY(QFile::exists(QStringLiteral("/proc/self/task/%1/syscall").arg(m_connectionTid)));
        m_window->show();
        // the pop-up stays until it is clicked, as the user chose in the settings
        const QString unchosen = ControllerFixture::chooseBubble(*m_controller, 1, MessageBoxSMS::untilClicked);
        QVERIFY2(unchosen.isEmpty(), qPrintable(unchosen));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    void loggedBeforeItGoesOn_data()
    {
        QTest::addColumn<bool>("sent");
        QTest::newRow("a message the user sends") << true;
        QTest::newRow("a message the PBX brings") << false;
    }

    void loggedBeforeItGoesOn()
    {
        QFETCH(bool, sent);
        QVERIFY2(m_next < m_colleagues.size(), "too few colleagues in the book");
        const QString colleague = m_colleagues.at(m_next++);
        const QString text = QStringLiteral("Log me first %1").arg(m_next);
        ChatterlyWindow *chat = m_controller->messagingWindow();
        MessageBoxSMS *popup = m_controller->newMessagePopup();
        popup->resetWindowAndHide();

        SingleMessagingWidget *conversation = nullptr;
        if (sent) {
            const QString key = contactIdOf(colleague);
            chat->createNewMessagingTabFromContactList(key);
            conversation = chat->conversation(key);
            QVERIFY(conversation);
            chat->tabs()->setCurrentWidget(conversation->getTabBackground());
            QTest::keyClicks(conversation->getTextEdit(), text);
        }

        // what reached the PBX, and whether the log held it then
        bool reached = false;
        bool loggedWhenReached = false;
        const QMetaObject::Connection watch = connect(
            &m_peer, &PbxPeer::requestReceived, this, [&](PbxPeerSession *, const PeerElement &request) {
                if (!reached && holdsText(request, text)) {
                    reached = true;
                    loggedWhenReached = trafficLog().contains(text.toUtf8());
                }
            });
        const auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });
        ShowWatch shown(popup, text);

        // the log's thread busy until released
        auto gate = std::make_shared<QSemaphore>();
        auto holding = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(m_controller->xmlLogger(), [gate, holding] {
            holding->release();
            gate->acquire();
        });
        QVERIFY(holding->tryAcquire(1, 10000));
        auto release = qScopeGuard([gate] { gate->release(); });

        if (sent) {
            auto *button = conversation->findChild<QAbstractButton *>(QStringLiteral("pushButtonSend"));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            m_sms->receiveChat(QString::number(2000 + colleague.toInt()), text);
        }
        // the program waits for the log, or went on without it
        QTRY_VERIFY_WITH_TIMEOUT(reached || shown.shown || connectionThreadWaits(), 30000);
        // what the Connection Thread handed this thread before it came to wait is shown now
        QCoreApplication::sendPostedEvents();
        QVERIFY2(!reached, "the message reached the PBX before the traffic log held it");
        QVERIFY2(!shown.shown, "the message was shown before the traffic log held it");

        release.dismiss();
        gate->release();
        if (sent) {
            QTRY_VERIFY_WITH_TIMEOUT(reached, 30000);
            QVERIFY(loggedWhenReached);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(shown.shown, 30000);
            QVERIFY(shown.logged);
        }
        // logged as the program's or the PBX's document
        const QByteArray log = trafficLog();
        const int at = log.indexOf(text.toUtf8());
        const bool toPbx = log.lastIndexOf("To PBX", at) > log.lastIndexOf("From PBX", at);
        QCOMPARE(toPbx, sent);
        chat->close();
        popup->resetWindowAndHide();
    }
};

QTEST_MAIN(TestTrafficLog)
#include "tst_trafficlog.moc"
