// A chat message from a colleague whose conversation is open in the messaging window, but not in
// its current tab, with the program's objects as the controller makes and wires them against the
// PBX test peer: the message reaches that conversation's view, and its tab counts it unread and
// blinks until it is read, whether the window is the active one, behind another, minimised or
// hidden. Screenshots of a blinking tab in both looks.
#include "../common/windowshots.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "chatterlysql.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "mainwindow.h"
#include "messageboxsms.h"
#include "messagingtabwidget.h"
#include "nimbletalker.h"
#include "pbxreader.h"
#include "peersms.h"
#include "peerstatus.h"
#include "peersync.h"
#include "singlemessagingwidget.h"
#include "tabbarform.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");

bool showsText(const SingleMessagingWidget *conversation, const QString &text)
{
    const QStandardItemModel *model = conversation->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r)->data(TextRole).toString().contains(text))
            return true;
    return false;
}

// red ink (a light red on the dark tabs) in the tab's name as the tab bar draws it
int redInkOfName(QTabBar *bar, TabBarForm *label)
{
    const auto *name = label->findChild<QLabel *>(QStringLiteral("label_name"));
    const QImage shot = bar->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect area(name->mapTo(bar, QPoint(0, 0)) * ratio, name->size() * ratio);
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 160 && c.red() - c.green() > 70 && c.red() - c.blue() > 70;
        }
    return red;
}

} // namespace

class TestNewMessageTabs : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    int m_next = 0;

    // the conversation opened and read down to its last message, as a click on its tab does
    void openRead(ChatterlyWindow *chat, const QString &key)
    {
        chat->createNewMessagingTabFromContactList(key);
        QVERIFY(chat->page(key));
        chat->tabs()->setCurrentWidget(chat->page(key));
        SingleMessagingWidget *conversation = chat->conversation(key);
        QTRY_VERIFY(conversation->getIsOnBottom());
        chat->on_tabWidget_currentTabClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!chat->hasUnreadForTab(key), 20000);
        QCOMPARE(chat->page(key)->tabState(), ChatterlyTabBackground::IDLE);
    }

private slots:
    void initTestCase()
    {
        // colleagues listed in the contacts, two for each case
        const QString failed = start(kLogin, kOwnId, {60, 3, 20, 20}, 8,
                                     [this](const QString &id) { return !contactIdOf(id).isEmpty(); });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_window->show();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // The colleague's tab is open but another is current: the message shows in its conversation,
    // and its tab counts it and blinks until the user reads it.
    void messageToAnOpenTabBehindTheCurrentOne_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("active") << QStringLiteral("active");
        QTest::newRow("behind the main window") << QStringLiteral("behind");
        QTest::newRow("minimised") << QStringLiteral("minimised");
        QTest::newRow("hidden") << QStringLiteral("hidden");
    }

    void messageToAnOpenTabBehindTheCurrentOne()
    {
        QFETCH(QString, window);
        QVERIFY2(m_next + 1 < m_colleagues.size(), "too few colleagues in the book");
        const QString senderId = m_colleagues.at(m_next++);
        const QString otherId = m_colleagues.at(m_next++);
        const QString extNo = QString::number(2000 + senderId.toInt());
        const QString sender = contactIdOf(senderId);
        const QString other = contactIdOf(otherId);

        ChatterlyWindow *chat = m_controller->messagingWindow();
        openRead(chat, sender);
        openRead(chat, other);
        QCOMPARE(chat->keyOfPage(chat->tabs()->currentWidget()), other);
        ChatterlyTabBackground *page = chat->page(sender);
        TabBarForm *label = page->getTabBarForm();
        QCOMPARE(label->getUnreadCount(), 0);

        if (window == QLatin1String("active")) {
            chat->activateWindow();
        } else if (window == QLatin1String("behind")) {
            m_window->raise();
            m_window->activateWindow();
        } else if (window == QLatin1String("minimised")) {
            chat->showMinimized();
        } else {
            chat->hide();
        }

        const QString text = QStringLiteral("Call me back, %1").arg(QLatin1String(QTest::currentDataTag()));
        m_sms->receiveChat(extNo, text);

        SingleMessagingWidget *conversation = chat->conversation(sender);
        QTRY_VERIFY_WITH_TIMEOUT(showsText(conversation, text), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(page->tabState(), ChatterlyTabBackground::NEWMESSAGE, 30000);
        QVERIFY(chat->isNewMessageBlinking());
        QTRY_COMPARE(label->getUnreadCount(), 1);
        // the tab goes red and back, its label with it
        QTabBar *bar = chat->tabs()->tabBar();
        const int index = chat->tabs()->indexOf(page);
        QTRY_COMPARE_WITH_TIMEOUT(bar->tabTextColor(index), QColor(Qt::red), 10000);
        QVERIFY2(redInkOfName(bar, label) > 0, "the name of a lit tab is not drawn red");
        QTRY_VERIFY_WITH_TIMEOUT(bar->tabTextColor(index) != QColor(Qt::red), 10000);
        QCOMPARE(redInkOfName(bar, label), 0);
        // the current tab took no part in it
        ChatterlyTabBackground *current = chat->page(other);
        QCOMPARE(current->tabState(), ChatterlyTabBackground::IDLE);
        QCOMPARE(current->getTabBarForm()->getUnreadCount(), 0);

        if (window == QLatin1String("active")) {
            chat->showNormal();
            for (bool dark : {false, true}) {
                WindowShots::applyLook(dark);
                // the switch holds the event loop: a late tick may be due; the shot follows a fresh one
                QTRY_VERIFY_WITH_TIMEOUT(redInkOfName(bar, label) == 0, 10000);
                QTRY_VERIFY_WITH_TIMEOUT(redInkOfName(bar, label) > 0, 10000);
                WindowShots::save(chat, QStringLiteral("messaging-tab-blinking"), dark);
            }
            WindowShots::applyLook(false);
        }

        // read by a click on its tab: it blinks no more, in the database too
        chat->showNormal();
        chat->tabs()->setCurrentWidget(page);
        QTRY_VERIFY(conversation->getIsOnBottom());
        chat->on_tabWidget_currentTabClicked();
        QCOMPARE(page->tabState(), ChatterlyTabBackground::IDLE);
        QCOMPARE(label->getUnreadCount(), 0);
        QVERIFY(!chat->isNewMessageBlinking());
        QTRY_VERIFY_WITH_TIMEOUT(!chat->hasUnreadForTab(sender), 20000);

        // the next case starts without tabs
        chat->close();
        QTRY_VERIFY(chat->tabs()->count() == 0);
    }
};

QTEST_MAIN(TestNewMessageTabs)
#include "tst_newmessagetabs.moc"
