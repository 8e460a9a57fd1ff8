// Changes from the PBX test peer reach the views that are open, through the program's own
// wiring as the controller makes it: a colleague's presence reaches the open conversation with
// them (tab, header) and their row in an open group's panel, and the contact row under the mouse;
// a group message the PBX held for the user is confirmed on the wire; a failed group message
// leaves the one-to-one tab's mark alone; a message the PBX has not answered yet shows the
// waiting mark until it is sent, or marked not sent when the link drops; a group chat's "Call
// All" reaches the PBX; a conversation opened ends the search of the user panel; a call reaches
// the XML window's call lines and its window goes to the tray with the program; the connection
// page's synchronisation row asks the PBX. Screenshots of the conversation before and after the
// presence change, both looks.
#include "../common/boxcloser.h"
#include "../common/windowshots.h"
#include "../common/tiedprocess.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "appglobals.h"
#include "callwidget.h"
#include "chatterlytabbackground.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "conferencepartrole.h"
#include "conferenceitemdelegate.h"
#include "conversationitemdelegate.h"
#include "conversationitemrole.h"
#include "conversationmanipulation.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "iconchooser.h"
#include "traycontroller.h"
#include "mainwindow.h"
#include "modelseditor.h"
#include "messaginglook.h"
#include "messagingmenuwidget.h"
#include "messagingtabwidget.h"
#include "myitemdelegate.h"
#include "myfastlistview.h"
#include "mytextedit.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peersms.h"
#include "peerstatus.h"
#include "peersync.h"
#include "preferenceswidget.h"
#include "reddotwidget.h"
#include "singlemessagingwidget.h"
#include "tabbarform.h"
#include "userwidget.h"
#include "xmlwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <memory>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");
const QString kTick = QStringLiteral(":/Icons/mobile/drawable-mdpi/");

QString extensionOf(const QString &id)
{
    return QString::number(2000 + id.toInt());
}

QImage imageOf(const QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
}

// the text of the row's widget under the mouse
QString editorText(MyTreeView *view, const QModelIndex &index)
{
    QWidget *editor = view->indexWidget(index);
    auto *browser = editor ? editor->findChild<QTextBrowser *>() : nullptr;
    return browser ? browser->toPlainText() : QString();
}

// the pictures of a row's text as its delegate paints it
QList<QImage> picturesOf(const QTextDocument &document)
{
    QList<QImage> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                out << document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                           .value<QImage>()
                           .convertToFormat(QImage::Format_ARGB32);
        }
    return out;
}

// whether a painted row shows that phone state's picture
bool showsPhoneState(const QTextDocument &document, const QString &state)
{
    IconChooser icons;
    const QImage *image = icons.chosePhoneStateImageForSubscriber(state);
    if (!image || image->isNull())
        return false;
    const QImage expected = image->scaledToWidth(12, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    return picturesOf(document).contains(expected);
}

} // namespace

class TestOpenViewsFollow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerStatus *m_status = nullptr;
    PeerSms *m_sms = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;
    // colleagues with a row in the contacts list, one or two for each case
    QStringList m_colleagues;
    int m_next = 0;

    QModelIndex listedRow(const QString &id) const
    {
        return ControllerFixture::entryOf(m_window->contactsView()->model(), Qt::DisplayRole, id);
    }
    // the colleague's row of the contacts list; the list may be filling anew after the step
    // before (a change of the book, a search ended), so the row is waited for
    QModelIndex contactsRow(const QString &id) const
    {
        QModelIndex row;
        (void)QTest::qWaitFor([this, &id, &row] { return (row = listedRow(id)).isValid(); }, 60000);
        return row;
    }
    QString nextColleague()
    {
        return m_next < m_colleagues.size() ? m_colleagues.at(m_next++) : QString();
    }
    ChatterlyWindow *chat() const { return m_controller->messagingWindow(); }

    // a colleague publishes a presence: through the program's own writer to the peer, which
    // announces it to every connection as the PBX does
    void publish(const QString &id, const QString &state, const QString &dnd, const QString &appState,
                 const QString &info, const QString &customState)
    {
        PBXConnect *link = m_controller->link();
        QMetaObject::invokeMethod(link, [=] {
            link->sendUpdate_REQ(state, dnd, appState, info, QString(), customState, id);
        });
    }

    // the conversation with a colleague opened as from the contacts list
    SingleMessagingWidget *openConversation(const QString &id)
    {
        return openConversationWith(contactsRow(id).data(HistoryItemRole::ContactId).toString());
    }
    // by the contact's id, as its row (also one a search hides now) names it
    SingleMessagingWidget *openConversationWith(const QString &contact)
    {
        chat()->createNewMessagingTabFromContactList(contact);
        return chat()->conversation(contact);
    }
    // the conversation with a colleague opened, with its tab's label and its header; all null when
    // one of them is missing
    struct OpenTab
    {
        SingleMessagingWidget *conversation = nullptr;
        TabBarForm *label = nullptr;
        MessagingMenuWidget *header = nullptr;
    };
    OpenTab openTab(const QString &id)
    {
        SingleMessagingWidget *conversation = openConversation(id);
        if (!conversation)
            return OpenTab();
        ChatterlyTabBackground *page = conversation->getTabBackground();
        OpenTab tab{conversation, page->getTabBarForm(), chat()->header(chat()->keyOfPage(page))};
        return tab.label && tab.header ? tab : OpenTab();
    }
    // a group of the user and that colleague, opened as the main window's group builder does
    ConferenceDataWidget *openGroup(const QString &key, const QString &id)
    {
        chat()->createNewMessagingTabFromContactList(
            key, QStringLiteral("Team ") + id, QStringLiteral("l") + kLogin + QLatin1Char(';') + extensionOf(id) + QLatin1Char(';'),
            tATTACHMENT_CONFERENCE_TYPE(1));
        return chat()->groupPanel(key);
    }
    // the user types a message into the conversation and presses Send
    void send(SingleMessagingWidget *conversation, const QString &text)
    {
        chat()->tabs()->setCurrentWidget(conversation->getTabBackground());
        QTest::keyClicks(conversation->getTextEdit(), text);
        auto *button = conversation->findChild<QAbstractButton *>(QStringLiteral("pushButtonSend"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // the row of the user's own message with that text, as the conversation shows it
    QModelIndex ownRow(SingleMessagingWidget *conversation, const QString &text) const
    {
        const QStandardItemModel *model = conversation->model();
        for (int r = model->rowCount() - 1; r >= 0; --r) {
            const QModelIndex index = model->index(r, 0);
            if (index.data(TextRole).toString().contains(text))
                return index;
        }
        return QModelIndex();
    }
    // the user's own rows of a conversation with their states, for a failure's message
    static QString ownRows(SingleMessagingWidget *conversation)
    {
        QString out;
        for (int r = 0; r < conversation->model()->rowCount(); ++r) {
            const QModelIndex i = conversation->model()->index(r, 0);
            if (i.data(OutgoingRole).toBool())
                out += QStringLiteral(" [%1: status %2, report %3, unread %4, MId %5]")
                           .arg(i.data(TextRole).toString())
                           .arg(i.data(StatusRole).toInt())
                           .arg(i.data(ReportRole).toInt())
                           .arg(i.data(UnreadRole).toInt())
                           .arg(i.data(MIdRole).toString());
        }
        return out;
    }
    // the "MemberNum" texts anywhere in a request
    static QStringList members(const PeerElement &element)
    {
        QStringList out;
        if (element.name == QLatin1String("MemberNum"))
            out << element.text;
        for (const PeerElement &child : element.children)
            out += members(child);
        return out;
    }
    // the bubble as the conversation's delegate draws it
    static QString bubble(SingleMessagingWidget *conversation, const QModelIndex &index)
    {
        auto *delegate = qobject_cast<ConversationItemDelegate *>(conversation->listView()->itemDelegateForColumn(0));
        return delegate && index.isValid() ? delegate->manipulation()->createBubble(index) : QString();
    }
    static QModelIndex partRow(ConferenceDataWidget *panel, const QString &number)
    {
        for (int r = 0; r < panel->model()->rowCount(); ++r) {
            const QModelIndex index = panel->model()->index(r, 0);
            if (index.data(PartNumberRole).toString() == number)
                return index;
        }
        return QModelIndex();
    }
    void closeAllTabs()
    {
        chat()->close();
        QTRY_COMPARE(chat()->tabs()->count(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_modules = ControllerFixture::servePeerAs(m_peer, kLogin, QStringLiteral("demo2003"), kOwnId);
        QVERIFY(m_modules.login);
        m_modules.sync->generate(60, 3, 20, 20);
        m_status = new PeerStatus(&m_peer, m_modules.sync, m_modules.login);
        m_sms = new PeerSms(&m_peer, m_modules.sync, m_modules.login);
        m_boxes = std::make_unique<BoxCloser>();
        m_window = ControllerFixture::startLoggedIn(
            m_controller, ControllerFixture::accountFile(m_dir, m_peer.port(), kLogin, QStringLiteral("demo2003")));
        QVERIFY(m_window);
        QVERIFY(ControllerFixture::synchronised(m_window, *m_modules.sync, kLogin));
        QTRY_VERIFY_WITH_TIMEOUT(m_status->refreshesSent() > 0, 30000);
        const auto colleagues = [this] {
            m_colleagues = ControllerFixture::colleagues(*m_modules.sync, kOwnId,
                                                         [this](const QString &id) { return listedRow(id).isValid(); });
            return m_colleagues.size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(colleagues() >= 8, 30000);
        m_window->show();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // A colleague goes DND, busy, changes the status text and the custom state while the
    // conversation with them and a group with them are open: the tab, its icon, the header and
    // the group's panel follow, without the tabs being opened again.
    void presenceReachesTheOpenConversation()
    {
        const QString id = nextColleague();
        QVERIFY(!id.isEmpty());
        publish(id, QStringLiteral("FREE"), QStringLiteral("Off"), QStringLiteral("AVAILABLE"),
                QStringLiteral("At my desk"), QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(contactsRow(id).data(HistoryItemRole::AppInfo).toString() == QLatin1String("At my desk"),
                                 20000);
        const QString groupKey = QStringLiteral("UCONF7") + id;
        ConferenceDataWidget *panel = openGroup(groupKey, id);
        QVERIFY(panel);
        const OpenTab tab = openTab(id);
        QVERIFY(tab.conversation);
        SingleMessagingWidget *conversation = tab.conversation;
        ChatterlyTabBackground *page = conversation->getTabBackground();
        TabBarForm *label = tab.label;
        MessagingMenuWidget *header = tab.header;
        auto *tabInfo = label->findChild<QLabel *>(QStringLiteral("label_appInfo"));
        auto *tabIcon = label->findChild<QLabel *>(QStringLiteral("label_appIco"));
        auto *headerInfo = header->findChild<QLabel *>(QStringLiteral("label_appInfo"));
        QCOMPARE(label->infoText(), QStringLiteral("At my desk"));
        QVERIFY(!label->isDndShown());
        QCOMPARE(header->appStatus(), QStringLiteral("AVAILABLE"));
        const QImage availableIcon = imageOf(tabIcon);
        QTRY_COMPARE(partRow(panel, extensionOf(id)).data(PartAppInfoRole).toString(), QStringLiteral("At my desk"));

        chat()->resize(1000, 640);
        chat()->show();
        chat()->tabs()->setCurrentWidget(page);
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(chat(), QStringLiteral("messaging-presence-before"), dark);
        }
        WindowShots::applyLook(false);

        publish(id, QStringLiteral("BUSY"), QStringLiteral("On"), QStringLiteral("BUSY"),
                QStringLiteral("In a meeting until 3"), QStringLiteral("2"));
        QTRY_COMPARE_WITH_TIMEOUT(label->infoText(), QStringLiteral("In a meeting until 3"), 20000);
        // the tab: DND in place of the phone state, the busy picture, the text
        QVERIFY(label->isDndShown());
        IconChooser icons;
        const QIcon busy = MessagingLook::forLook(*icons.choseMessageIconForSubscriberWdg(QStringLiteral("BUSY"),
                                                                                          header->isMobileOn()));
        QCOMPARE(imageOf(tabIcon), busy.pixmap(tabIcon->size()).toImage().convertToFormat(QImage::Format_ARGB32));
        QVERIFY(imageOf(tabIcon) != availableIcon);
        QVERIFY2(QStringLiteral("In a meeting until 3").startsWith(tabInfo->text().remove(QChar(0x2026))),
                 qPrintable(tabInfo->text()));
        // the header
        QCOMPARE(header->appStatus(), QStringLiteral("BUSY"));
        QCOMPARE(headerInfo->toolTip().contains(QLatin1String("In a meeting until 3")), true);
        // the group's panel
        const QModelIndex part = partRow(panel, extensionOf(id));
        QCOMPARE(part.data(PartDndStateRole).toString(), QStringLiteral("On"));
        QCOMPARE(part.data(PartAppStateRole).toString(), QStringLiteral("BUSY"));
        QCOMPARE(part.data(PartPhoneStateRole).toString(), QStringLiteral("BUSY"));
        QCOMPARE(part.data(PartAppInfoRole).toString(), QStringLiteral("In a meeting until 3"));
        QCOMPARE(part.data(PartCustomStateRole).toInt(), 2);

        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(chat(), QStringLiteral("messaging-presence-after"), dark);
            QCOMPARE(WindowShots::clippedTexts(label), QStringList());
        }
        WindowShots::applyLook(false);

        // DND off again: the phone state shows once more, and the text emptied empties the tab's
        publish(id, QStringLiteral("BUSY"), QStringLiteral("Off"), QString(), QString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!label->isDndShown(), 20000);
        QVERIFY(!imageOf(label->findChild<QLabel *>(QStringLiteral("label_phoneState"))).isNull());
        QCOMPARE(partRow(panel, extensionOf(id)).data(PartDndStateRole).toString(), QStringLiteral("Off"));
        closeAllTabs();
    }

    // A PBX that writes do-not-disturb as "ON" and one that writes "On": the painted rows of
    // CONTACTS, RECENTS and an open group's panel show DND for both, as the tab does; "OFF" ends it.
    void dndInAnyLetterCaseOnPaintedRows()
    {
        QCOMPARE(AppGlobals::buttonOrder(), 3);
        // colleagues with a row in both lists
        QStringList ids;
        for (const QString &id : m_colleagues.mid(m_next)) {
            if (ControllerFixture::entryOf(m_window->recentsView()->model(), Qt::DisplayRole, id).isValid())
                ids << id;
            if (ids.size() == 2)
                break;
        }
        QVERIFY2(ids.size() == 2, "two colleagues with a row in RECENTS");
        m_colleagues.removeOne(ids.at(0));
        m_colleagues.removeOne(ids.at(1));
        const QString groupKey = QStringLiteral("UCONF71") + ids.at(0);
        chat()->createNewMessagingTabFromContactList(
            groupKey, QStringLiteral("Duty"),
            QStringLiteral("l") + kLogin + QLatin1Char(';') + extensionOf(ids.at(0)) + QLatin1Char(';') +
                extensionOf(ids.at(1)) + QLatin1Char(';'),
            tATTACHMENT_CONFERENCE_TYPE(1));
        ConferenceDataWidget *panel = chat()->groupPanel(groupKey);
        QVERIFY(panel);
        chat()->show();

        auto *contacts = qobject_cast<MyItemDelegate *>(m_window->contactsView()->itemDelegate());
        auto *recents = qobject_cast<HistoryItemDelegate *>(m_window->recentsView()->itemDelegate());
        QVERIFY(contacts && recents);
        const auto painted = [&](const QString &id, const QString &state) {
            QStringList where;
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, m_window->contactsView()->viewport()->width(), 60);
            QTextDocument contactRow;
            contacts->rowDocument(contactRow, option, contactsRow(id));
            if (showsPhoneState(contactRow, state))
                where << QStringLiteral("CONTACTS");
            option.rect.setWidth(m_window->recentsView()->viewport()->width());
            QTextDocument recentRow;
            recents->rowDocument(recentRow, option,
                                 ControllerFixture::entryOf(m_window->recentsView()->model(), Qt::DisplayRole, id));
            if (showsPhoneState(recentRow, state))
                where << QStringLiteral("RECENTS");
            QTextDocument partRowText;
            panel->delegate()->buildDocument(partRowText, partRow(panel, extensionOf(id)),
                                             panel->view()->viewport()->width(), panel->view());
            if (showsPhoneState(partRowText, state))
                where << QStringLiteral("group");
            return where;
        };
        const QStringList everywhere{QStringLiteral("CONTACTS"), QStringLiteral("RECENTS"), QStringLiteral("group")};

        const QStringList written{QStringLiteral("ON"), QStringLiteral("On")};
        for (int i = 0; i < 2; ++i)
            publish(ids.at(i), QStringLiteral("FREE"), written.at(i), QStringLiteral("AVAILABLE"),
                    QStringLiteral("DND as ") + written.at(i), QString());
        for (int i = 0; i < 2; ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(partRow(panel, extensionOf(ids.at(i))).data(PartDndStateRole).toString(),
                                      written.at(i), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(contactsRow(ids.at(i)).data(HistoryItemRole::DndState).toString(), written.at(i),
                                      20000);
            QTRY_COMPARE_WITH_TIMEOUT(painted(ids.at(i), QStringLiteral("DND")), everywhere, 20000);
            QCOMPARE(painted(ids.at(i), QStringLiteral("FREE")), QStringList());
        }

        // "OFF" in capitals ends it: the phone state shows again
        publish(ids.at(0), QStringLiteral("FREE"), QStringLiteral("OFF"), QString(), QString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(painted(ids.at(0), QStringLiteral("FREE")), everywhere, 20000);
        QCOMPARE(painted(ids.at(0), QStringLiteral("DND")), QStringList());
        QCOMPARE(painted(ids.at(1), QStringLiteral("DND")), everywhere);
        closeAllTabs();
    }

    // Every on/off value of the PBX in any letter case: a colleague reachable on the mobile
    // application (the location button of the conversation's header) and in do-not-disturb (the
    // tab) shows alike for "ON", "On" and "on", and goes for "OFF", "Off" and "off".
    void onOffInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("on");
        for (const char *word : {"ON", "On", "on"})
            QTest::newRow(word) << QString::fromLatin1(word) << true;
        for (const char *word : {"OFF", "Off", "off"})
            QTest::newRow(word) << QString::fromLatin1(word) << false;
    }
    void onOffInAnyLetterCase()
    {
        QFETCH(QString, written);
        QFETCH(bool, on);
        QString id = nextColleague();
        while (!id.isEmpty() && PeerStatus::isDoorPhone(id))
            id = nextColleague();
        QVERIFY(!id.isEmpty());
        const OpenTab tab = openTab(id);
        QVERIFY(tab.conversation);
        TabBarForm *label = tab.label;
        MessagingMenuWidget *header = tab.header;
        auto *location = header->findChild<QPushButton *>(QStringLiteral("pushButton_gps"));
        QVERIFY(location);
        const auto shown = [&] {
            return QStringLiteral("mobile %1, DND %2")
                .arg(header->isMobileOn() && location->isVisibleTo(header))
                .arg(label->isDndShown());
        };
        const auto expected = [](bool state) { return QStringLiteral("mobile %1, DND %1").arg(state); };
        const auto announce = [&](const QString &value) {
            m_status->announceFields(id, {{QStringLiteral("State"), QStringLiteral("FREE")},
                                          {QStringLiteral("DndStat"), value},
                                          {QStringLiteral("Mobile"), value}});
        };
        // from the opposite state, as the PBX writes it most often
        announce(on ? QStringLiteral("Off") : QStringLiteral("On"));
        QTRY_COMPARE_WITH_TIMEOUT(shown(), expected(!on), 20000);
        announce(written);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), expected(on), 20000);
        closeAllTabs();
    }

    // The contact row under the mouse keeps its widget when the mouse leaves the list; that
    // widget shows the colleague's new status text, as the row does.
    void hoveredRowFollowsPresence()
    {
        const QString id = nextColleague();
        QVERIFY(!id.isEmpty());
        publish(id, QStringLiteral("FREE"), QStringLiteral("Off"), QStringLiteral("AVAILABLE"),
                QStringLiteral("Back at nine"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(
            contactsRow(id).data(HistoryItemRole::AppInfo).toString() == QLatin1String("Back at nine"), 20000);
        MyTreeView *view = m_window->contactsView();
        m_window->activateWindow();
        view->scrollTo(contactsRow(id));
        // the pointer comes to rest over the row
        const QPoint over = view->visualRect(contactsRow(id)).center();
        QMouseEvent move(QEvent::MouseMove, over, view->viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTRY_VERIFY(view->indexWidget(contactsRow(id)));
        QVERIFY2(editorText(view, contactsRow(id)).contains(QLatin1String("Back at nine")),
                 qPrintable(editorText(view, contactsRow(id))));

        for (bool left : {false, true}) {
            if (left) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(view, &leave);
                QVERIFY(view->indexWidget(contactsRow(id)));
            }
            const QString text = left ? QStringLiteral("Gone home") : QStringLiteral("Lunch");
            publish(id, QStringLiteral("FREE"), QStringLiteral("Off"), QStringLiteral("BRB"), text, QString());
            QTRY_VERIFY2_WITH_TIMEOUT(editorText(view, contactsRow(id)).contains(text),
                                      qPrintable(editorText(view, contactsRow(id))), 20000);
        }
    }

    // A group message the PBX held while the user was away is confirmed on the wire with
    // "ReceiveACK_REQ"; one it did not hold is not.
    void heldGroupMessageIsConfirmed()
    {
        const QString id = nextColleague();
        QVERIFY(!id.isEmpty());
        const QString parts = extensionOf(id) + QLatin1Char(';') + kLogin + QLatin1Char(';');
        const QString live = m_sms->receiveGroupMessage(extensionOf(id), QStringLiteral("88") + id,
                                                        QStringLiteral("Crew"), QStringLiteral("l") + parts,
                                                        QStringLiteral("live"), false);
        const QString held = m_sms->receiveGroupMessage(extensionOf(id), QStringLiteral("88") + id,
                                                        QStringLiteral("Crew"), QStringLiteral("l") + parts,
                                                        QStringLiteral("kept for you"), true);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("ReceiveACK_REQ"), TiedProcess::kEventLimitMs));
        // the live one came first: its turn is over once the held one is confirmed
        QCOMPARE(m_sms->acknowledgedIds(), QStringList{held});
        QVERIFY(!m_sms->acknowledgedIds().contains(live));
    }

    // A message waits for the PBX's answer under a clock, on the bubble and the tab; then it is
    // sent (the PBX kept it and its history says so), or, never answered when the link drops, it
    // is marked not sent and "Send again" is offered.
    void waitingMark_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("sent later") << true;
        QTest::newRow("never answered") << false;
    }

    void waitingMark()
    {
        QFETCH(bool, answered);
        const QString id = nextColleague();
        QVERIFY(!id.isEmpty());
        SingleMessagingWidget *conversation = openConversation(id);
        QVERIFY(conversation);
        const QString text = QStringLiteral("Are you there? %1").arg(QLatin1String(QTest::currentDataTag()));
        m_sms->playNextSend(answered ? PeerSms::SendPlay::StoreSilently : PeerSms::SendPlay::Ignore);
        const int played = m_sms->played().size();
        send(conversation, text);
        QTRY_VERIFY_WITH_TIMEOUT(ownRow(conversation, text).isValid(), 20000);
        QVERIFY2(bubble(conversation, ownRow(conversation, text)).contains(QLatin1String("ic_single_clock.png")),
                 qPrintable(bubble(conversation, ownRow(conversation, text))));
        RedDotWidget *dot = conversation->getTabBackground()->getTabBarForm()->redDot();
        QTRY_COMPARE(dot->tickPath(), kTick + QStringLiteral("ic_single_clock.png"));
        QVERIFY(!SingleMessagingWidget::canResend(ownRow(conversation, text)));
        // the PBX has it, and keeps it without a word
        QTRY_COMPARE_WITH_TIMEOUT(m_sms->played().size(), played + 1, 20000);

        if (answered) {
            // the PBX's history brings the message as sent
            m_modules.sync->announceChange(PeerSync::HistoryMsg);
            QTRY_VERIFY2_WITH_TIMEOUT(
                bubble(conversation, ownRow(conversation, text)).contains(QLatin1String("ic_single_gray_tick.png")),
                qPrintable(bubble(conversation, ownRow(conversation, text))), 30000);
            QTRY_COMPARE_WITH_TIMEOUT(dot->tickPath(), kTick + QStringLiteral("ic_single_gray_tick.png"), 20000);
        } else {
            // the link drops with the message unanswered: it is marked not sent, and the program
            // logs in again by itself
            QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
            m_peer.dropClients();
            QTRY_VERIFY_WITH_TIMEOUT(SingleMessagingWidget::canResend(ownRow(conversation, text)), 30000);
            QVERIFY(bubble(conversation, ownRow(conversation, text)).contains(QLatin1String("ic_single_notick.png")));
            QTRY_COMPARE(dot->tickPath(), kTick + QStringLiteral("ic_single_notick.png"));
            QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 60000);
            // The link logs in on its own thread; the conversations hear of it through the event
            // queue, and until then a message sent says "offline" and stays in the editor. The
            // next case sends at once: it starts once the conversations know the link is back.
            QTRY_VERIFY_WITH_TIMEOUT(chat()->isConnected(), 20000);
        }
        closeAllTabs();
    }

    // A group message to a colleague fails; the one-to-one tab with that colleague still shows
    // the mark of the last chat message, reopened or not.
    void failedGroupMessageLeavesTheChatMark()
    {
        const QString id = nextColleague();
        QVERIFY(!id.isEmpty());
        SingleMessagingWidget *conversation = openConversation(id);
        QVERIFY(conversation);
        const QString contact = chat()->keyOfPage(conversation->getTabBackground());
        send(conversation, QStringLiteral("See you at ten"));
        const QString delivered = kTick + QStringLiteral("ic_double_gray_tick.png");
        TabBarForm *label = conversation->getTabBackground()->getTabBarForm();
        // a box the program showed on the way (a refusal to send) says why no row came
        QTRY_VERIFY2_WITH_TIMEOUT(label->redDot()->tickPath() == delivered,
                                  qPrintable(label->redDot()->tickPath() + ownRows(conversation)
                                             + QStringLiteral("; boxes: ") + m_boxes->texts.join(QLatin1String(" | "))),
                                  30000);

        const QString groupKey = QStringLiteral("UCONF6") + id;
        QVERIFY(openGroup(groupKey, id));
        SingleMessagingWidget *group = chat()->conversation(groupKey);
        QVERIFY(group);
        // the group's announcement and the text: the PBX refuses both
        m_sms->playNextSend(PeerSms::SendPlay::Refuse);
        m_sms->playNextSend(PeerSms::SendPlay::Refuse);
        send(group, QStringLiteral("Team meeting moved"));
        QTRY_VERIFY_WITH_TIMEOUT(SingleMessagingWidget::canResend(ownRow(group, QStringLiteral("Team meeting moved"))),
                                 30000);
        QCOMPARE(label->redDot()->tickPath(), delivered);

        closeAllTabs();
        chat()->createNewMessagingTabFromContactList(contact);
        QVERIFY(chat()->page(contact));
        QCOMPARE(chat()->page(contact)->getTabBarForm()->redDot()->tickPath(), delivered);
        closeAllTabs();
    }

    // The "Call All" of a group chat asks the PBX for the group's conference call with the
    // participants but the user.
    void groupCallAllReachesThePbx()
    {
        const QString id = nextColleague();
        QVERIFY(!id.isEmpty());
        // the PBX tells what it can carry, and group calls with it
        m_peer.sendDocument(QStringLiteral("Calls"), QStringLiteral("<RegisterInfo_ANS><Conf>1</Conf></RegisterInfo_ANS>"));
        QTRY_VERIFY_WITH_TIMEOUT(AppGlobals::isRegisterInfoReceived(), 20000);
        const QString groupKey = QStringLiteral("UCONF5") + id;
        QVERIFY(openGroup(groupKey, id));
        MessagingMenuWidget *header = chat()->header(groupKey);
        QVERIFY(header);
        auto *callAll = header->findChild<QToolButton *>(QStringLiteral("toolButtonCall"));
        QVERIFY(callAll);
        QTRY_VERIFY(callAll->isVisible());
        const int before = m_peer.received(QStringLiteral("Calls"), QStringLiteral("GroupCreate_REQ")).size();
        QTest::mouseClick(callAll, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupCreate_REQ"), TiedProcess::kEventLimitMs, before + 1));
        const PeerElement request = m_peer.received(QStringLiteral("Calls"), QStringLiteral("GroupCreate_REQ")).last();
        QCOMPARE(members(request), QStringList{extensionOf(id)});
        closeAllTabs();
    }

    // A search typed into the contacts list ends when a conversation opens.
    void openingAConversationEndsTheSearch()
    {
        const QString id = nextColleague();
        QVERIFY(!id.isEmpty());
        // taken before the search narrows the list, which may hide the colleague's row, and once
        // the list is filled (the test before may have left it filling anew)
        QString contact;
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->listBuilder()->isFillingContacts()
                                     && !(contact = contactsRow(id).data(HistoryItemRole::ContactId).toString()).isEmpty(),
                                 20000);
        m_window->show();
        m_window->activateWindow();
        UserWidget *panel = m_window->userPanel();
        QTest::keyClicks(m_window->contactsView(), QStringLiteral("con"));
        QTRY_COMPARE(panel->currentSearchState(), UserWidget::SearchActive);
        QVERIFY(openConversationWith(contact));
        QTRY_COMPARE(panel->currentSearchState(), UserWidget::SearchIdle);
        closeAllTabs();
    }

    // A call of the user: the XML window's call lines follow it; a double click on the tray icon
    // takes the program and the call window to the tray.
    void callReachesTheXmlWindowAndGoesToTheTray()
    {
        XMLWindow *xml = m_controller->xmlTrafficWindow();
        const auto line = [xml](const char *name) { return xml->findChild<QLabel *>(QLatin1String(name))->text(); };
        const QString colleague = extensionOf(m_colleagues.last());
        m_peer.sendDocument(QStringLiteral("Calls"),
                            QStringLiteral("<Change_EV><CR>77</CR><CallsState>NewCall_ST</CallsState>"
                                           "<Calling><Number>%1</Number></Calling></Change_EV>")
                                .arg(colleague));
        QTRY_COMPARE_WITH_TIMEOUT(line("label_currentCR"), XMLWindow::tr("Current CR: %1").arg(QStringLiteral("77")), 20000);
        QCOMPARE(line("label_inCall"), XMLWindow::tr("In Call: true"));
        CallWidget *callWindow = m_controller->softphoneManager()->callWidget();
        QVERIFY(callWindow);
        QTRY_VERIFY(callWindow->isVisible());

        m_window->show();
        emit m_window->trayController()->mainIcon()->activated(QSystemTrayIcon::DoubleClick);
        QTRY_VERIFY(!m_window->isVisible());
        QTRY_VERIFY(!callWindow->isVisible());

        m_peer.sendDocument(QStringLiteral("Calls"),
                            QStringLiteral("<Change_EV><CR>77</CR><CallsState>Release_ST</CallsState></Change_EV>"));
        QTRY_COMPARE_WITH_TIMEOUT(line("label_inCall"), XMLWindow::tr("In Call: false"), 20000);
        QCOMPARE(line("label_currentCR"), XMLWindow::tr("Current CR: %1").arg(QString()));
        m_window->show();
    }

    // A colleague renamed in the PBX's book while the conversation with them, a group with them
    // and the call window for them are open: the tab, the list of tabs, the header, the message
    // box's "Write to" line, the group's panel, the colleague's group messages and the call window
    // name them anew, without being opened again.
    void renameReachesTheOpenViews()
    {
        const QString id = nextColleague();
        QVERIFY(!id.isEmpty());
        const QString extension = extensionOf(id);
        const QString oldName = contactsRow(id).data(HistoryItemRole::Name).toString();
        const QString newName = QStringLiteral("Zofia Nowak-Renamed ") + id;
        QVERIFY(!oldName.isEmpty());

        const QString groupId = QStringLiteral("8") + id;
        const QString groupKey = QStringLiteral("UCONF") + groupId;
        ConferenceDataWidget *panel = openGroup(groupKey, id);
        QVERIFY(panel);
        SingleMessagingWidget *group = chat()->conversation(groupKey);
        QVERIFY(group);
        m_sms->receiveGroupMessage(extension, groupId, QStringLiteral("Team ") + id,
                                   QStringLiteral("l") + kLogin + QLatin1Char(';') + extension + QLatin1Char(';'),
                                   QStringLiteral("Who takes the night shift?"));
        QModelIndex groupRow;
        QTRY_VERIFY_WITH_TIMEOUT((groupRow = ownRow(group, QStringLiteral("night shift"))).isValid(), 30000);
        QTRY_VERIFY(bubble(group, groupRow).contains(oldName.toHtmlEscaped()));
        QCOMPARE(partRow(panel, extension).data(PartNameRole).toString(), oldName);

        const OpenTab tab = openTab(id);
        QVERIFY(tab.conversation);
        auto *tabName = tab.label->findChild<QLabel *>(QStringLiteral("label_name"));
        QVERIFY(tabName);
        QCOMPARE(tabName->text(), oldName);
        const QString writeTo = SingleMessagingWidget::tr("Write to %1 ...");
        QCOMPARE(tab.conversation->getTextEdit()->placeholderText(), writeTo.arg(oldName));
        // the call window, opened for the colleague with Enter on their contacts row
        auto *book = m_window->findChild<QPushButton *>(QStringLiteral("pushButtonBook"));
        QVERIFY(book);
        QTest::mouseClick(book, Qt::LeftButton);
        QTRY_COMPARE(m_window->tabStack()->currentIndex(), 0);
        MyTreeView *contacts = m_window->contactsView();
        contacts->setFocus();
        contacts->setCurrentIndex(contactsRow(id));
        QTest::keyClick(contacts, Qt::Key_Return);
        CallWidget *callWindow = m_controller->softphoneManager()->callWidget();
        QVERIFY(callWindow);
        auto *callName = callWindow->findChild<QLabel *>(QStringLiteral("label_CalledComment"));
        QVERIFY(callName);
        QTRY_COMPARE_WITH_TIMEOUT(callName->text(), oldName.toHtmlEscaped(), 20000);

        m_modules.sync->renameContact(id.toInt(), newName);
        m_modules.sync->announceChange(PeerSync::Book);
        QTRY_COMPARE_WITH_TIMEOUT(tabName->text(), newName, 30000);
        QCOMPARE(tab.conversation->getTextEdit()->placeholderText(), writeTo.arg(newName));
        QCOMPARE(tab.conversation->getTabBackground()->getTabName(), newName);
        QCOMPARE(tab.header->getName(), newName);
        QCOMPARE(partRow(panel, extension).data(PartNameRole).toString(), newName);
        groupRow = ownRow(group, QStringLiteral("night shift"));
        QVERIFY(bubble(group, groupRow).contains(newName));
        QVERIFY(!bubble(group, groupRow).contains(oldName.toHtmlEscaped()));
        QTRY_COMPARE_WITH_TIMEOUT(callName->text(), newName.toHtmlEscaped(), 20000);
        // the longer name on the tab, whole
        chat()->resize(1000, 640);
        chat()->show();
        chat()->tabs()->setCurrentWidget(tab.conversation->getTabBackground());
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(chat(), QStringLiteral("messaging-renamed"), dark);
        }
        WindowShots::applyLook(false);
        for (const QString &cut : WindowShots::clippedTexts(chat()))
            QVERIFY2(!cut.contains(newName), qPrintable(cut));
        // the contacts list, which followed before, still does
        QTRY_COMPARE_WITH_TIMEOUT(contactsRow(id).data(HistoryItemRole::Name).toString(), newName, 20000);
        QTest::keyClick(callWindow, Qt::Key_Escape);
        QTRY_VERIFY(!callWindow->isVisible());
        closeAllTabs();
    }

    // The connection page's synchronisation row: the phone book again, and the call history
    // after a typed marker, each a request to the PBX.
    void synchronisationRowAsksThePbx()
    {
        // the settings button of the main window's bottom bar, then the page "Connection with PBX"
        // in the list of pages
        PreferencesWidget *preferences = m_controller->preferencesWindow();
        auto *settings = m_window->findChild<QPushButton *>(QStringLiteral("pushButton_settings"));
        QVERIFY(settings && settings->isVisible());
        QTest::mouseClick(settings, Qt::LeftButton);
        QTRY_VERIFY(preferences->isVisible());
        QVERIFY(NtTry::exposed(preferences));
        auto *pages = preferences->findChild<QListView *>(QStringLiteral("listView"));
        const QModelIndexList connection = pages->model()->match(pages->model()->index(0, 0), Qt::DisplayRole,
                                                                 QStringLiteral("Connection with PBX"));
        QCOMPARE(connection.size(), 1);
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualRect(connection.first()).center());
        auto *book = preferences->findChild<QPushButton *>(QStringLiteral("pushButton_2"));
        auto *ask = preferences->findChild<QPushButton *>(QStringLiteral("pushButton_5"));
        auto *marker = preferences->findChild<QLineEdit *>(QStringLiteral("lineEdit_historyMarker"));
        QVERIFY(book && ask && marker);
        QTRY_VERIFY(book->isVisible() && book->isEnabled());
        // the standard mode's preferences have the light look only (the dark one is the console's)
        WindowShots::save(preferences, QStringLiteral("preferences-synchronisation-row"), false);
        QCOMPARE(WindowShots::clippedTexts(preferences), QStringList());

        const auto syncRequests = [this](const QString &type, const QString &marker) {
            int n = 0;
            for (const PeerElement &request : m_peer.received(QStringLiteral("Sync"), QStringLiteral("Sync_REQ")))
                n += request.value(QStringLiteral("SyncType")) == type
                     && (marker.isNull() || request.value(QStringLiteral("Marker")) == marker);
            return n;
        };
        const int books = syncRequests(QStringLiteral("Book"), QString());
        QTest::mouseClick(book, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(syncRequests(QStringLiteral("Book"), QString()), books + 1, 20000);

        // a marker of the peer's making is "E<epoch>:<counter>": this one it never made
        QTest::keyClicks(marker, QStringLiteral(" E9:5 "));
        QTest::mouseClick(ask, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(syncRequests(QStringLiteral("HistoryCall"), QStringLiteral("E9:5")), 1, 20000);
        preferences->hide();
    }
};

QTEST_MAIN(TestOpenViewsFollow)
#include "tst_openviewsfollow.moc"
