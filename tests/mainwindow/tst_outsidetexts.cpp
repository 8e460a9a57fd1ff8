// Text from colleagues and from the PBX, with the program's objects as the controller makes and
// wires them, against the PBX test peer: a status text or a message holding markup, entities,
// quotes, a line feed or Polish letters is shown as it was typed in every view that shows it, the
// user's own status text reaches the editor as typed and goes back to the PBX as typed, and no
// label that received such a text guesses its format.
#include "../common/boxcloser.h"
#include "../common/textcontrast.h"
#include "../common/windowshots.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "appinfoeditform.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "conferenceitemdelegate.h"
#include "conferencepartrole.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "mainwindow.h"
#include "messageboxsms.h"
#include "messagingmenuwidget.h"
#include "messagingtabwidget.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peersms.h"
#include "peersync.h"
#include "peerstatus.h"
#include "chatterlysql.h"
#include "tabbarform.h"
#include "userwidget.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

using namespace HistoryItemRole;

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");

// what a rich text shows, as plain text
QString shown(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// a text on one line, as the rows and one-line labels show a line feed
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '));
}

// what one line of a row shows of a short text: its first line, marked where more lines follow
QString rowLine(const QString &text)
{
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    return first == text ? text : first + QChar(0x2026);
}

// a label cut to its width shows the start of the text and an ellipsis
bool showsStartOf(const QString &label, const QString &text)
{
    QString start = oneLine(label);
    if (start.endsWith(QChar(0x2026)))
        start.chop(1);
    return !start.isEmpty() && oneLine(text).startsWith(start);
}

// the row as its delegate paints it
QString paintedRow(MyTreeView *view, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 360, 48);
    QTextDocument document;
    if (auto *contacts = qobject_cast<MyItemDelegate *>(view->itemDelegate()))
        contacts->rowDocument(document, option, index);
    else if (auto *recents = qobject_cast<HistoryItemDelegate *>(view->itemDelegate()))
        recents->rowDocument(document, option, index);
    return document.toPlainText();
}

// the text of the widget a row gets under the mouse, and what its tool tip shows
QString hoverText(MyTreeView *view, const QModelIndex &index, QString *toolTip = nullptr)
{
    view->openPersistentEditor(index);
    // laid out as it is before it is drawn: the row's text is cut to the width it gets
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QString text;
    if (QWidget *editor = view->indexWidget(index))
        if (auto *browser = editor->findChild<QTextBrowser *>()) {
            text = browser->toPlainText();
            if (toolTip)
                *toolTip = shown(browser->toolTip());
        }
    view->closePersistentEditor(index);
    return text;
}

} // namespace


// Takes a label's text and format at the moment its window shows.
class ShowWatch : public QObject
{
public:
    ShowWatch(QWidget *window, QLabel *label) : m_label(label) { window->installEventFilter(this); }
    bool shown = false;
    QString text;
    Qt::TextFormat format = Qt::AutoText;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            text = m_label->text();
            format = m_label->textFormat();
        }
        return false;
    }

private:
    QLabel *m_label;
};

class TestOutsideTexts : public QObject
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
    // subscribers with a row in both lists, one for each case
    QStringList m_colleagues;
    int m_next = 0;

    QModelIndex contactsRow(const QString &id) const
    {
        return ControllerFixture::entryOf(m_window->contactsView()->model(), Qt::DisplayRole, id);
    }
    // a history row names the extension it was with
    QModelIndex recentsRow(const QString &id) const
    {
        return ControllerFixture::entryOf(m_window->recentsView()->model(), CNumber, QString::number(2000 + id.toInt()));
    }

    AppInfoEditForm *statusEditor() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<AppInfoEditForm *>(w))
                return form;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_modules = ControllerFixture::servePeerAs(m_peer, kLogin, QStringLiteral("demo2003"), kOwnId);
        QVERIFY(m_modules.login);
        m_modules.sync->generate(300, 3, 300, 100);
        m_status = new PeerStatus(&m_peer, m_modules.sync, m_modules.login);
        m_sms = new PeerSms(&m_peer, m_modules.sync, m_modules.login);
        m_boxes = std::make_unique<BoxCloser>();
        m_window = ControllerFixture::startLoggedIn(
            m_controller, ControllerFixture::accountFile(m_dir, m_peer.port(), kLogin, QStringLiteral("demo2003")));
        QVERIFY(m_window);
        QVERIFY(ControllerFixture::synchronised(m_window, *m_modules.sync, kLogin));
        QTRY_VERIFY_WITH_TIMEOUT(m_status->refreshesSent() > 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->ownRow()->text(), kOwnId, 30000);
        QTRY_VERIFY(m_window->recentsModel()->rowCount() > 0);

        // the lists fill in the background
        const auto colleagues = [this] {
            m_colleagues = ControllerFixture::colleagues(*m_modules.sync, kOwnId, [this](const QString &id) {
                return recentsRow(id).isValid() && contactsRow(id).isValid();
            });
            return m_colleagues.size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(colleagues() >= 4, 30000);
        m_controller->newMessagePopup()->setShowDuration(60000);
        m_window->show();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // From what the user or a colleague typed to every place that shows it, and from the user's
    // own status editor back to the PBX.
    void shownAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("marker"); // a piece no label may take as markup
        QTest::newRow("markup, entities and quotes")
            << QStringLiteral("R&D <b>x</b> \"q\" 'a' &amp; more") << QStringLiteral("<b>x</b>");
        QTest::newRow("two lines") << QStringLiteral("On holiday\nback on <i>Monday</i>") << QStringLiteral("<i>");
        QTest::newRow("Polish letters and blanks")
            << QString::fromUtf8("Zaj\xc4\x99ty, oddzwoni\xc4\x99 & wr\xc3\xb3""c\xc4\x99") << QStringLiteral("& wr");
        QTest::newRow("a font tag") << QStringLiteral("<font color=red size=7>HACK</font>")
                                    << QStringLiteral("<font color=red");
    }

    void shownAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, marker);
        // a colleague of its own for each case
        QVERIFY2(m_next < m_colleagues.size(), "too few subscribers in both lists");
        const QString id = m_colleagues.at(m_next++);
        const QString extNo = QString::number(2000 + id.toInt());
        const QString line = oneLine(typed);
        PBXConnect *link = m_controller->link();

        // a colleague publishes it: through the program's own writer to the peer, back as an event
        QMetaObject::invokeMethod(link, [link, typed, id] {
            link->sendUpdate_REQ(QStringLiteral("FREE"), QStringLiteral("OFF"), QStringLiteral("AVAILABLE"), typed,
                                 QString(), QString(), id);
        });
        MyTreeView *contacts = m_window->contactsView();
        MyTreeView *recents = m_window->recentsView();
        // a row has one line for the status: the first, marked where more follow
        QTRY_VERIFY2_WITH_TIMEOUT(paintedRow(contacts, contactsRow(id)).contains(rowLine(typed)),
                                  qPrintable(paintedRow(contacts, contactsRow(id))), 20000);
        QTRY_VERIFY2(paintedRow(recents, recentsRow(id)).contains(rowLine(typed)),
                     qPrintable(paintedRow(recents, recentsRow(id))));
        for (MyTreeView *view : {contacts, recents}) {
            // the list in view, as wide as the window lets it be
            QTest::mouseClick(m_window->findChild<QPushButton *>(view == contacts ? QStringLiteral("pushButtonBook")
                                                                                  : QStringLiteral("pushButtonHistory")),
                              Qt::LeftButton);
            QTRY_VERIFY(view->isVisible());
            QString toolTip;
            const QString hover = hoverText(view, view == contacts ? contactsRow(id) : recentsRow(id), &toolTip);
            QVERIFY2(hover.contains(rowLine(typed)), qPrintable(hover));
            // the whole text, line feeds kept
            QVERIFY2(toolTip.contains(typed), qPrintable(toolTip));
        }

        // the conversation: header and tab take the presence the main window keeps
        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->createNewMessagingTabFromContactList(contactsRow(id).data(ContactId));
        QTRY_VERIFY(!chat->headersFor(id).isEmpty());
        auto *headerInfo = chat->headersFor(id).first()->findChild<QLabel *>(QStringLiteral("label_appInfo"));
        QCOMPARE(headerInfo->textFormat(), Qt::PlainText);
        QVERIFY2(showsStartOf(headerInfo->text(), typed), qPrintable(headerInfo->text()));
        QCOMPARE(shown(headerInfo->toolTip()), line);
        auto *tab = qobject_cast<TabBarForm *>(
            chat->tabs()->tabBar()->tabButton(chat->tabs()->currentIndex(), QTabBar::LeftSide));
        QVERIFY(tab);
        auto *tabInfo = tab->findChild<QLabel *>(QStringLiteral("label_appInfo"));
        QCOMPARE(tabInfo->textFormat(), Qt::PlainText);
        QVERIFY2(tabInfo->text().isEmpty() || showsStartOf(tabInfo->text(), typed), qPrintable(tabInfo->text()));
        QCOMPARE(shown(tabInfo->toolTip()), line);

        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("a font tag")) {
            for (bool dark : {false, true}) {
                WindowShots::applyLook(dark);
                WindowShots::save(chat, QStringLiteral("messaging-markup-status"), dark);
            }
            WindowShots::applyLook(false);
        }

        // a group conversation with the colleague: the participants panel
        const QString group = QStringLiteral("UCONF9") + id;
        chat->createNewMessagingTabFromContactList(group, QStringLiteral("Team"),
                                                   QStringLiteral("l") + kLogin + QLatin1Char(';') + extNo
                                                       + QLatin1Char(';'),
                                                   tATTACHMENT_CONFERENCE_TYPE(1));
        ConferenceDataWidget *panel = chat->groupPanel(group);
        QVERIFY(panel);
        const auto panelRow = [panel, &extNo] {
            for (int r = 0; r < panel->model()->rowCount(); ++r)
                if (panel->model()->index(r, 0).data(PartNumberRole).toString() == extNo)
                    return panel->model()->index(r, 0);
            return QModelIndex();
        };
        QTRY_VERIFY(!panelRow().data(PartAppInfoRole).toString().isEmpty());
        ConferenceItemDelegate partDelegate;
        QTextDocument part;
        partDelegate.buildDocument(part, panelRow(), 360);
        QVERIFY2(part.toPlainText().contains(line), qPrintable(part.toPlainText()));

        // a message from the colleague: the new-message pop-up
        MessageBoxSMS *popup = m_controller->newMessagePopup();
        popup->resetWindowAndHide();
        auto *body = popup->findChild<QLabel *>(QStringLiteral("labelText"));
        // the pop-up hides itself after its show time, which a loaded machine can outlast
        // between two looks: what it showed is taken when it shows
        ShowWatch popupShown(popup, body);
        m_sms->receiveChat(extNo, typed);
        QTRY_VERIFY_WITH_TIMEOUT(popupShown.shown, 60000);
        QCOMPARE(popupShown.format, Qt::RichText);
        QCOMPARE(shown(popupShown.text), line);

        // the user's own status: the panel, the editor, and one more character back to the PBX
        QMetaObject::invokeMethod(link, [link, typed] { link->sendUpdate_REQ_onlyAppInfo(typed); });
        UserWidget *user = m_window->userPanel();
        QTRY_COMPARE_WITH_TIMEOUT(user->statusInfo(), typed, 20000);
        QMetaObject::invokeMethod(user->findChild<QPushButton *>(QStringLiteral("pushButton_editAppInfo")), "released");
        AppInfoEditForm *form = statusEditor();
        QVERIFY(form && form->isVisible());
        auto *edit = form->findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QCOMPARE(edit->toPlainText(), typed);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("label_counter"))->text(),
                 QString::number(typed.size()) + QStringLiteral("/200"));

        // no label that shows outside text guesses its format
        for (QWidget *window : {static_cast<QWidget *>(m_window), static_cast<QWidget *>(chat),
                                static_cast<QWidget *>(popup), static_cast<QWidget *>(form)}) {
            for (const QLabel *label : window->findChildren<QLabel *>()) {
                const bool received = label->text().contains(marker) || label->text().contains(marker.toHtmlEscaped());
                QVERIFY2(!(received && label->textFormat() == Qt::AutoText),
                         qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
            }
        }

        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral("!"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!form->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_status->presence(kOwnId).fields.value(QStringLiteral("AppInfo")),
                                  (typed + QLatin1Char('!')).simplified(), 20000);
    }

    // A colleague whose name in the PBX's book holds markup: renamed there, it reaches the
    // conversation's header and tab as typed, in both looks.
    void markedUpNameInTheConversation()
    {
        const QString marked = QStringLiteral("<font color=red size=7>HACK</font> & <b>Co</b>");
        const QString marker = QStringLiteral("<font color=red");
        QVERIFY(!m_colleagues.isEmpty());
        const QString id = m_colleagues.last();
        m_modules.sync->renameContact(id.toInt(), marked);
        m_modules.sync->announceChange(PeerSync::Book);
        QTRY_COMPARE_WITH_TIMEOUT(contactsRow(id).data(Name).toString(), marked, 30000);

        ChatterlyWindow *chat = m_controller->messagingWindow();
        chat->createNewMessagingTabFromContactList(contactsRow(id).data(ContactId));
        QTRY_VERIFY(!chat->headersFor(id).isEmpty());
        chat->show();
        const auto showing = [chat] {
            QStringList found;
            for (const QLabel *label : chat->findChildren<QLabel *>())
                if (label->isVisible() && label->text().contains(QStringLiteral("HACK")))
                    found << label->objectName();
            return found;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!showing().isEmpty(), 20000);
        for (const QLabel *label : chat->findChildren<QLabel *>()) {
            if (!label->text().contains(marker))
                continue;
            // the raw name only in a label that shows it as plain text
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
        }
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(chat, QStringLiteral("messaging-markup-name"), dark);
        }
        WindowShots::applyLook(false);
    }

    // The look switched while the windows are open, light to dark and back: every tab's title (the
    // current one and the others), the conversation's header and the main window's lists stand out
    // from what they are drawn on, in the new look.
    void lookSwitchedWithWindowsOpen()
    {
        ChatterlyWindow *chat = m_controller->messagingWindow();
        const QString other = contactsRow(m_colleagues.first()).data(ContactId).toString();
        const QString current = contactsRow(m_colleagues.last()).data(ContactId).toString();
        for (const QString &key : {other, current})
            chat->createNewMessagingTabFromContactList(key);
        chat->show();
        QTRY_VERIFY(!chat->headersFor(m_colleagues.last()).isEmpty());
        QCOMPARE(chat->keyOfPage(chat->tabs()->currentWidget()), current);
        const QList<QWidget *> messagingParts{chat->tabs()->tabBar(), chat->headersFor(m_colleagues.last()).first()};
        for (bool dark : {true, false}) {
            WindowShots::applyLook(dark);
            WindowShots::save(chat, QStringLiteral("messaging-look-switched"), dark);
            WindowShots::save(m_window, QStringLiteral("main-look-switched"), dark);
            const QStringList faint = TextContrast::faintTexts(chat, messagingParts) +
                                      TextContrast::faintTexts(m_window, {m_window->contactsView(), m_window->recentsView()});
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
            // the tabs took the new look
            QTabBar *bar = chat->tabs()->tabBar();
            const QImage tabs = bar->grab().toImage();
            const QRect tab = bar->tabRect(bar->currentIndex());
            const double behind = TextContrast::luminance(
                TextContrast::measure(tabs, QRect(tab.topLeft() * tabs.devicePixelRatio(), tab.size() * tabs.devicePixelRatio()))
                    .background);
            QVERIFY2(dark ? behind < 0.1 : behind > 0.6, qPrintable(QString::number(behind)));
        }
    }
};

QTEST_MAIN(TestOutsideTexts)
#include "tst_outsidetexts.moc"
