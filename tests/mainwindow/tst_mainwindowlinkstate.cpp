// What the main window says of the link to the PBX, through the controller's wiring against the
// PBX test peer, as the link is lost in each of the ways the PBX can end it (it drops or closes
// the connection, sends a frame the link cannot read past, restarts): while the link is down the
// user panel says "Disconnected with PBX", the tray shows the link lost and the user's own state
// cannot be changed; once the link's next attempt has logged in again, the panel shows the user
// again and the tray the link up. A change of the phone book the user makes while the link is down
// reaches no PBX: the user is told that it was not sent, and gets the typing back in the form. A PBX
// that restarts while the phone book is being synchronised: the link is shown lost, and once the
// PBX is back the synchronisation goes on from where it stopped and ends with the whole book.

#include "../common/windowshots.h"
#include "addcontact_addnumberwidget.h"
#include "addcontactform.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxpeersession.h"
#include "pbxreader.h"
#include "peersync.h"
#include "traycontroller.h"
#include "userwidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <utility>
#include <QPushButton>
#include <QScopeGuard>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book
const QString kOwnId = QStringLiteral("3");
const QString kLost = QStringLiteral("Disconnected with PBX");

enum class Loss { Drops, Closes, NoXml, Unbalanced, Restarts };

} // namespace

Q_DECLARE_METATYPE(Loss)

class TestMainWindowLinkState : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    void setIntervals(const PBXConnect::Intervals &intervals)
    {
        PBXConnect *link = m_controller->link();
        QMetaObject::invokeMethod(link, [link, intervals] { link->setIntervals(intervals); },
                                  Qt::BlockingQueuedConnection);
    }

    QString panelText() const
    {
        auto *label = m_window->userPanel()->findChild<QLabel *>(QStringLiteral("label_appName"));
        return label ? label->text() : QStringLiteral("(no name label)");
    }

    // the user's own state can be changed (the panel's state button takes clicks)
    bool stateButtonEnabled() const
    {
        auto *button = m_window->userPanel()->findChild<QPushButton *>(QStringLiteral("statusButton"));
        return button && button->isEnabled();
    }

private slots:
    void initTestCase()
    {
        const QString failed = start(kLogin, kOwnId, {12, 2, 2, 2}, 2, [](const QString &) { return true; });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_window->show();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    void lostLinkIsShownUntilTheNextLogin_data()
    {
        QTest::addColumn<Loss>("loss");
        QTest::newRow("the PBX drops the connection") << Loss::Drops;
        QTest::newRow("the PBX closes the connection") << Loss::Closes;
        QTest::newRow("a frame that is no XML") << Loss::NoXml;
        QTest::newRow("an unbalanced frame") << Loss::Unbalanced;
        QTest::newRow("the PBX restarts") << Loss::Restarts;
    }

    void lostLinkIsShownUntilTheNextLogin()
    {
        QFETCH(Loss, loss);
        PBXConnect *link = m_controller->link();
        const PBXConnect::Intervals patient = link->intervals();

        // the session is up and the window says so
        QTRY_COMPARE(m_peer.sessions().size(), 1);
        QTRY_VERIFY2(!panelText().contains(kLost), qPrintable(panelText()));
        QTRY_VERIFY(m_window->trayController()->isConnected());
        QVERIFY(stateButtonEnabled());
        PbxPeerSession *session = m_peer.sessions().first();

        // the next attempt waits until the test has looked at the window (and where a check
        // failed, comes soon, so that the next row finds a session again)
        const quint16 port = m_peer.port();
        bool closed = false;
        const auto restore = qScopeGuard([&] {
            if (closed)
                m_peer.listen(PbxPeer::Transport::Tcp, port);
            setIntervals(patient);
        });
        PBXConnect::Intervals holding = patient;
        holding.reconnect = 600000;
        setIntervals(holding);
        QSignalSpy lost(link, &PBXConnect::disconectedWithPBX);
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        switch (loss) {
        case Loss::Drops: session->drop(); break;
        case Loss::Closes: session->leave(); break;
        case Loss::NoXml:
            session->sendRaw("<VEXIL><Status a=1><Change_EV><Id>bad</Id></Change_EV></Status></VEXIL>");
            break;
        case Loss::Unbalanced:
            session->sendRaw("<VEXIL><Status><Change_EV><Id>bad</Id></Status></VEXIL>");
            break;
        case Loss::Restarts:
            m_peer.close();
            closed = true;
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(lost.count() >= 1, TiedProcess::kEventLimitMs);

        // the window says the link is lost while it is
        QTRY_VERIFY2(panelText().contains(kLost), qPrintable(panelText()));
        QTRY_VERIFY(!m_window->trayController()->isConnected());
        QVERIFY(!stateButtonEnabled());
        if (loss == Loss::Drops)
            WindowShots::save(m_window, QStringLiteral("mainwindow-link-lost"), false);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(loggedIn.count(), 0);

        // the PBX is back: the link's next attempt logs in, and the window says the link is up
        if (std::exchange(closed, false))
            QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp, port));
        PBXConnect::Intervals soon = patient;
        soon.reconnect = 200;
        setIntervals(soon);
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, TiedProcess::kEventLimitMs);
        QTRY_VERIFY2(!panelText().contains(kLost), qPrintable(panelText()));
        QTRY_VERIFY(m_window->trayController()->isConnected());
        QTRY_VERIFY(stateButtonEnabled());
        QCOMPARE(lost.count(), 1);
        QCOMPARE(m_peer.sessions().size(), 1);
    }

    void bookSyncInFlightWhenThePbxRestarts()
    {
        PBXConnect *link = m_controller->link();
        const PBXConnect::Intervals patient = link->intervals();
        QTRY_COMPARE(m_peer.sessions().size(), 1);
        const quint16 port = m_peer.port();
        const PbxPeer::Handler answer = m_peer.handler(QStringLiteral("Sync"), QStringLiteral("Sync_REQ"));
        QVERIFY(answer);
        bool closed = false;
        const auto restore = qScopeGuard([&] {
            m_peer.setHandler(QStringLiteral("Sync"), QStringLiteral("Sync_REQ"), answer);
            if (closed)
                m_peer.listen(PbxPeer::Transport::Tcp, port);
            setIntervals(patient);
        });
        PBXConnect::Intervals holding = patient;
        holding.reconnect = 600000;
        setIntervals(holding);
        // the PBX goes down instead of its third answer of the round (the rows come 30 at a time)
        int asked = 0;
        m_peer.setHandler(QStringLiteral("Sync"), QStringLiteral("Sync_REQ"),
                          [&](PbxPeerSession *session, const PeerElement &request) {
                              if (request.value(QStringLiteral("SyncType")) == QLatin1String("Book")
                                  && ++asked == 3) {
                                  // (not inside the peer's own handling of the session)
                                  QMetaObject::invokeMethod(
                                      &m_peer,
                                      [&] {
                                          m_peer.close();
                                          closed = true;
                                      },
                                      Qt::QueuedConnection);
                                  return;
                              }
                              answer(session, request);
                          });
        QSignalSpy lost(link, &PBXConnect::disconectedWithPBX);
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        m_modules.sync->addContacts(100);
        m_modules.sync->announceChange(PeerSync::Book);

        QTRY_VERIFY_WITH_TIMEOUT(closed && lost.count() >= 1, TiedProcess::kEventLimitMs);
        QTRY_VERIFY2(panelText().contains(kLost), qPrintable(panelText()));
        QTRY_VERIFY(!m_window->trayController()->isConnected());
        const int askedBefore = asked;

        // the PBX is back: the round goes on after its last stored row, and the book is whole
        QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp, port));
        closed = false;
        PBXConnect::Intervals soon = patient;
        soon.reconnect = 200;
        setIntervals(soon);
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, TiedProcess::kEventLimitMs);
        QVERIFY(ControllerFixture::synchronised(m_window, *m_modules.sync, kLogin));
        QVERIFY(asked > askedBefore);
        const QVariantList stored =
            ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT COUNT(*) FROM contacts"));
        QVERIFY(!stored.isEmpty());
        QCOMPARE(stored.first().toInt(), m_modules.sync->contactNames().size());
        QTRY_VERIFY2(!panelText().contains(kLost), qPrintable(panelText()));
        QTRY_VERIFY(m_window->trayController()->isConnected());
        QCOMPARE(lost.count(), 1);
    }

    void newContactWhileTheLinkIsDownIsToldNotSent()
    {
        PBXConnect *link = m_controller->link();
        const PBXConnect::Intervals patient = link->intervals();
        QTRY_COMPARE(m_peer.sessions().size(), 1);
        const auto restore = qScopeGuard([&] { setIntervals(patient); });
        PBXConnect::Intervals holding = patient;
        holding.reconnect = 600000;
        setIntervals(holding);
        QSignalSpy lost(link, &PBXConnect::disconectedWithPBX);
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        m_peer.sessions().first()->drop();
        QTRY_VERIFY_WITH_TIMEOUT(lost.count() >= 1, TiedProcess::kEventLimitMs);
        QTRY_VERIFY2(panelText().contains(kLost), qPrintable(panelText()));
        const int changesAsked = m_peer.received(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")).size();
        const QString told = QStringLiteral("There is no connection to the PBX: the change to the phone book was not "
                                            "sent. What you typed is in the contact form again.");
        const int toldBefore = m_boxes->texts.count(told);

        // the user adds a contact in the editor
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("pushButton_AddContact")), Qt::LeftButton);
        AddContactForm *form = m_window->contactForm();
        QTRY_VERIFY(form->isVisible());
        QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("lineEditContactsName")),
                         QStringLiteral("Added Offline"));
        QTest::keyClicks(form->findChild<addContact_addNumberWidget *>(QStringLiteral("numberRow1"))
                             ->findChild<QLineEdit *>(QStringLiteral("lineEditNumber")),
                         QStringLiteral("600700801"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("pushButton_5")), Qt::LeftButton);

        // told at once that it was not sent, not left to believe it was saved; the typing is back
        QTRY_VERIFY2_WITH_TIMEOUT(m_boxes->texts.count(told) == toldBefore + 1,
                                  qPrintable(m_boxes->texts.join(QLatin1Char('\n'))), TiedProcess::kEventLimitMs);
        QTRY_VERIFY(form->isVisible());
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("lineEditContactsName"))->text(),
                 QStringLiteral("Added Offline"));
        form->close();

        // the link comes back; the PBX never heard of the contact, and nothing more is told
        PBXConnect::Intervals soon = patient;
        soon.reconnect = 200;
        setIntervals(soon);
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, TiedProcess::kEventLimitMs);
        QTRY_VERIFY2(!panelText().contains(kLost), qPrintable(panelText()));
        QCOMPARE(m_peer.received(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")).size(), changesAsked);
        QVERIFY(!m_modules.sync->contactNames().values().contains(QStringLiteral("Added Offline")));
        QCOMPARE(m_boxes->texts.count(told), toldBefore + 1);
    }
};

QTEST_MAIN(TestMainWindowLinkState)
#include "tst_mainwindowlinkstate.moc"
