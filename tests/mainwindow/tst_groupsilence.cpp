// A group conversation the user silenced, with the program's objects as the controller makes and
// wires them against the PBX test peer: a message to it, live and again as the synchronised row,
// brings no pop-up, no tray blink and no sound, while a message to a group that is not silenced
// brings all three. The main window, the pop-up and the messaging window each ask the silences
// while they handle the message, and act on the answer at once.
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "chatterlysql.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "dbconnection.h"
#include "mainwindow.h"
#include "messageboxsms.h"
#include "messagingtabwidget.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peersms.h"
#include "peersync.h"
#include "preferenceswidget.h"
#include "traycontroller.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSemaphore>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");

QString extensionOf(const QString &id)
{
    return QString::number(2000 + id.toInt());
}

// the tray calls for attention to a new message (beside missed calls of the book, or not)
bool trayAnnouncesMessage(const TrayController *tray)
{
    return tray->state() == MainWindow::NEWMESSAGE || tray->state() == MainWindow::NEWMESSAGEANDCALL;
}

template <typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// whether the user's store holds a message row with that text (of one word: no spaces the
// conversation's HTML would change), read over a connection of the test's own
bool storedMessage(const QString &text)
{
    bool found = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("silencecheck"));
        db.setDatabaseName(DBConnection::databasePath(kLogin));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT COUNT(*) FROM history WHERE text = ?"));
            query.addBindValue(text);
            found = query.exec() && query.next() && query.value(0).toInt() > 0;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("silencecheck"));
    return found;
}

// How often the new-message pop-up showed itself.
class PopupWatch : public QObject
{
public:
    explicit PopupWatch(MessageBoxSMS *popup) { popup->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

} // namespace

class TestGroupSilence : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    // What the link's, the reader's and the database object's threads sent here before now has
    // run: a call queued to each returns once its thread has handled what was queued there
    // before, and what they posted here runs before a call queued after.
    bool passComponentThreads()
    {
        for (QObject *component :
             {static_cast<QObject *>(m_controller->link()), static_cast<QObject *>(m_controller->database())}) {
            if (!QMetaObject::invokeMethod(component, [] {}, Qt::BlockingQueuedConnection))
                return false;
        }
        bool passed = false;
        QMetaObject::invokeMethod(qApp, [&passed] { passed = true; }, Qt::QueuedConnection);
        return QTest::qWaitFor([&passed] { return passed; }, NtTry::limit(10000));
    }

private slots:
    void initTestCase()
    {
        // no history: nothing announced before the test's own messages
        const QString failed = start(kLogin, kOwnId, {30, 3, 0, 0}, 2, [](const QString &) { return true; });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_window->show();
        // the pop-up stays until it is clicked, so that its count tells every announcement: the
        // user's choice in the settings
        const QString unchosen = ControllerFixture::chooseBubble(*m_controller, 1, MessageBoxSMS::untilClicked);
        QVERIFY2(unchosen.isEmpty(), qPrintable(unchosen));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    void silencedGroupAnnouncesNothing()
    {
        const QString owner = extensionOf(m_colleagues.at(0));
        const QString parts = QStringLiteral("l") + owner + QLatin1Char(';') + kLogin + QLatin1Char(';');
        const QString muted = QStringLiteral("61") + m_colleagues.at(0);
        const QString loud = QStringLiteral("62") + m_colleagues.at(0);
        MessageBoxSMS *popup = m_controller->newMessagePopup();
        ChatterlyWindow *chat = m_controller->messagingWindow();
        TrayController *tray = m_window->trayController();

        // (what the synchronised history announced at the start is put away)
        popup->resetWindowAndHide();
        // the group's first message is announced; a click on the pop-up opens its conversation
        // and takes the tray's attention away
        m_sms->receiveGroupMessage(owner, muted, QStringLiteral("Night shift"), parts,
                                   QStringLiteral("Welcome to the night shift"));
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible() && popup->messageCount() == 1, 30000);
        QCOMPARE(popup->clickKey(), QStringLiteral("UCONF") + muted);
        QTRY_VERIFY_WITH_TIMEOUT(trayAnnouncesMessage(tray), 10000);
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(popup->width() / 2, popup->height() / 2));
        QVERIFY(!popup->isVisible());
        const QString key = QStringLiteral("UCONF") + muted;
        QTRY_VERIFY_WITH_TIMEOUT(chat->groupPanel(key) && chat->isVisible(), 20000);
        QTRY_VERIFY(!trayAnnouncesMessage(tray));

        // the user silences it for an hour in its panel's settings
        ConferenceDataWidget *panel = chat->groupPanel(key);
        chat->tabs()->setCurrentWidget(chat->page(key));
        QTRY_VERIFY(panel->isVisible());
        child<QPushButton>(panel, "pushButton_settings")->click();
        // laid out: the choice and its button take room on the screen
        auto *hour = child<QRadioButton>(panel, "radioButton_1h");
        auto *apply = child<QPushButton>(panel, "pushButton_mute_apply");
        QTRY_VERIFY(!hour->visibleRegion().isEmpty() && !apply->visibleRegion().isEmpty());
        QTest::mouseClick(hour, Qt::LeftButton, {}, QPoint(8, hour->height() / 2));
        QVERIFY(hour->isChecked());
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_VERIFY(panel->isSilenced());
        // the conversation is closed: nothing in front reads the next message on arrival
        chat->close();
        QTRY_COMPARE(chat->tabs()->count(), 0);
        QVERIFY(passComponentThreads());
        QVERIFY(!trayAnnouncesMessage(tray));
        QVERIFY(!popup->isVisible());

        PreferencesWidget *preferences = m_controller->preferencesWindow();
        QSignalSpy soundKnown(preferences, &PreferencesWidget::newMessageFromExistingContactArrived);
        QSignalSpy soundNew(preferences, &PreferencesWidget::newMessageFromNewContactArrived);
        PopupWatch shown(popup);

        // a message to the silenced group: once its synchronised row is stored and handled too,
        // nothing has told the user
        const QString quiet = QStringLiteral("Coffee-machine-fixed");
        m_sms->receiveGroupMessage(owner, muted, QStringLiteral("Night shift"), parts, quiet);
        QTRY_VERIFY_WITH_TIMEOUT(storedMessage(quiet), 30000);
        QVERIFY(passComponentThreads());
        QCOMPARE(shown.shows, 0);
        QCOMPARE(popup->messageCount(), 0);
        QVERIFY2(!trayAnnouncesMessage(tray), QMetaEnum::fromType<MainWindow::TrayState>().valueToKey(tray->state()));
        QCOMPARE(soundKnown.count() + soundNew.count(), 0);

        // a group that is not silenced: the same paths announce it
        const QString heard = QStringLiteral("Server-room-door-open");
        m_sms->receiveGroupMessage(owner, loud, QStringLiteral("Day shift"), parts, heard);
        QTRY_VERIFY_WITH_TIMEOUT(storedMessage(heard), 30000);
        QVERIFY(passComponentThreads());
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(shown.shows, 1);
        QCOMPARE(popup->messageCount(), 1);
        QVERIFY2(child<QLabel>(popup, "labelText")->text().contains(heard),
                 qPrintable(child<QLabel>(popup, "labelText")->text()));
        QVERIFY(trayAnnouncesMessage(tray));
        QVERIFY(soundKnown.count() + soundNew.count() >= 1);
    }

    // A click on a new group's pop-up that comes before the database object has stored the group
    // (it is busy): the group's conversation opens once its message is stored, and the message is
    // not announced a second time.
    void popUpClickedBeforeTheGroupIsStored()
    {
        const QString owner = extensionOf(m_colleagues.at(0));
        const QString parts = QStringLiteral("l") + owner + QLatin1Char(';') + kLogin + QLatin1Char(';');
        const QString group = QStringLiteral("63") + m_colleagues.at(0);
        const QString key = QStringLiteral("UCONF") + group;
        MessageBoxSMS *popup = m_controller->newMessagePopup();
        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->close();
        QTRY_COMPARE(chat->tabs()->count(), 0);
        popup->resetWindowAndHide();
        PopupWatch watch(popup);

        auto hold = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(m_controller->database(), [hold] { hold->acquire(); }, Qt::QueuedConnection);
        // (released however the function ends; a second release frees nobody)
        const auto release = qScopeGuard([hold] { hold->release(); });
        m_sms->receiveGroupMessage(owner, group, QStringLiteral("Day shift"), parts,
                                   QStringLiteral("Welcome to the day shift"));
        QTRY_VERIFY(popup->isVisible() && popup->clickKey() == key);
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(popup->width() / 2, popup->height() / 2));
        QVERIFY(!popup->isVisible());
        QVERIFY(!chat->groupPanel(key));
        hold->release();
        QTRY_VERIFY(chat->groupPanel(key) && chat->isVisible());
        QVERIFY(passComponentThreads());
        QCOMPARE(watch.shows, 1);
    }
};

QTEST_MAIN(TestGroupSilence)
#include "tst_groupsilence.moc"
