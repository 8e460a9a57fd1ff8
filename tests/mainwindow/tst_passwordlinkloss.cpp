// A password change the user asks for in the preferences while the link to the PBX goes: with the
// program's objects as the controller makes and wires them, against the PBX test peer. Whether the
// link goes before the PBX hands out the salt of the change or before it answers the change
// itself, the dialog opens again and says in plain words what became of the password, nothing is
// kept as the new password, and the next login goes in with the password there was (never with a
// change the user was told did not happen). Screenshots of the dialog with either news, in both
// looks.
#include "../common/boxcloser.h"
#include "../common/tiedprocess.h"
#include "../common/windowshots.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "changepassdialog.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxpeersession.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "userinfo.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TestPasswordLinkLoss : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    quint16 m_port = 0;
    PeerLogin *m_login = nullptr;
    // the request of the Log module at which the peer drops the connection instead of answering
    QString m_dropAt;
    // one controller per process (its shutdown closes the database to the rest of the process)
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;

    static QAbstractButton *button(QWidget *in, const char *name) { return in->findChild<QAbstractButton *>(name); }

    // a window the click opened, once the window manager shows it
    static bool shown(QWidget *w)
    {
        return w && QTest::qWaitFor([w] { return w->isVisible(); }, NtTry::limit(20000)) && NtTry::exposed(w);
    }

    // the preferences' page that holds w, chosen in the list of pages as the user chooses it
    static bool showPageOf(PreferencesWidget *preferences, QWidget *w)
    {
        auto *list = preferences->findChild<QListView *>(QStringLiteral("listView"));
        if (!list)
            return false;
        for (int r = 0; r < list->model()->rowCount() && !w->isVisible(); ++r) {
            const QModelIndex entry = list->model()->index(r, 0);
            list->scrollTo(entry);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
            (void)QTest::qWaitFor([list, r] { return list->currentIndex().row() == r; }, NtTry::limit(5000));
        }
        return w->isVisible();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_login = PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201")).login;
        QVERIFY(m_login);
        m_port = m_peer.port();
        for (const char *request : {"GetSalt_REQ", "ChangePass_REQ"}) {
            const QString name = QString::fromLatin1(request);
            const PbxPeer::Handler answer = m_peer.handler(QStringLiteral("Log"), name);
            QVERIFY(answer);
            m_peer.setHandler(QStringLiteral("Log"), name, [this, name, answer](PbxPeerSession *s, const PeerElement &r) {
                if (m_dropAt != name) {
                    answer(s, r);
                    return;
                }
                m_dropAt.clear();
                QTimer::singleShot(0, &m_peer, [this] { m_peer.dropClients(); });
            });
        }
        QString why;
        m_window = ControllerFixture::startLoggedIn(m_controller, ControllerFixture::accountFile(m_dir, m_port), &why);
        QVERIFY2(m_window, qPrintable(why));
        // a lost link is tried again after a second, not eight
        PBXConnect *link = m_controller->link();
        PBXConnect::Intervals quick = link->intervals();
        quick.reconnect = 1000;
        QMetaObject::invokeMethod(link, [link, quick] { link->setIntervals(quick); }, Qt::BlockingQueuedConnection);
    }

    void cleanupTestCase() { m_controller.reset(); }

    // a row that failed half-way leaves the next one no open dialog
    void cleanup()
    {
        m_dropAt.clear();
        QTest::mouseClick(m_window->passwordDialog()->findChild<QPushButton *>(QStringLiteral("pushButton_cancel")),
                          Qt::LeftButton);
        m_controller->preferencesWindow()->close();
    }

    void changeLostWithTheLinkIsSaid_data()
    {
        QTest::addColumn<QString>("dropAt");
        QTest::addColumn<QString>("news");
        QTest::addColumn<QString>("shot");
        QTest::newRow("lost before the salt") << QStringLiteral("GetSalt_REQ")
                                              << QStringLiteral("your password has not been changed")
                                              << QStringLiteral("password-change-not-sent");
        QTest::newRow("lost before the answer") << QStringLiteral("ChangePass_REQ")
                                                << QStringLiteral("it may or may not have been changed")
                                                << QStringLiteral("password-change-unconfirmed");
    }

    void changeLostWithTheLinkIsSaid()
    {
        QFETCH(QString, dropAt);
        QFETCH(QString, news);
        QFETCH(QString, shot);
        BoxCloser boxes;
        ChangePassDialog *dialog = m_window->passwordDialog();
        QVERIFY(dialog);
        const QString newPassword = QStringLiteral("Fresh#Pass42");

        // the preferences through the gear, the change through its button
        m_window->show();
        QTest::mouseClick(button(m_window, "pushButton_settings"), Qt::LeftButton);
        PreferencesWidget *preferences = m_controller->preferencesWindow();
        QVERIFY(shown(preferences));
        QAbstractButton *change = button(preferences, "pushButtonChangePass");
        QVERIFY(change);
        QVERIFY(showPageOf(preferences, change));
        // (the link logged in again at the end of the row before: the button follows it)
        QTRY_COMPARE(change->text(), QStringLiteral("Change password"));
        QTest::mouseClick(change, Qt::LeftButton);
        QVERIFY(shown(dialog));
        QVERIFY(dialog->isVoluntary());
        auto *first = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_newPass1"));
        auto *second = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_newPass2"));
        QTest::keyClicks(first, newPassword);
        QTest::keyClicks(second, newPassword);

        const int logins = m_login->successfulLogins();
        const int changes = m_peer.received(QStringLiteral("Log"), QStringLiteral("ChangePass_REQ")).size();
        // the peer drops the connection at that request of the change instead of answering it
        m_dropAt = dropAt;
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_changePass")), Qt::LeftButton);

        // the dialog opens again, empty, in the same mode, and says what became of the password
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible() && dialog->hintText().contains(news), TiedProcess::kEventLimitMs);
        QVERIFY(dialog->isVoluntary());
        QCOMPARE(first->text(), QString());
        QCOMPARE(second->text(), QString());
        QVERIFY(m_dropAt.isEmpty());
        if (!shot.isEmpty()) {
            QVERIFY(NtTry::exposed(dialog));
            const QStringList clipped = WindowShots::saveInBothLooks(dialog, shot);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        }
        // nothing is kept as the new password
        QCOMPARE(UserInfo::password(), QStringLiteral("demo201"));
        QCOMPARE(UserInfo::pendingNewPassword(), QString());
        for (const QString &box : qAsConst(boxes.texts))
            QVERIFY2(!box.contains(QStringLiteral("change password")), qPrintable(box));

        // the link comes back and logs in with the password there was; a change the user was told
        // did not happen is not made there either
        QTRY_VERIFY_WITH_TIMEOUT(m_login->successfulLogins() > logins, TiedProcess::kEventLimitMs);
        QCOMPARE(m_login->lastFailure(), QString());
        QCOMPARE(m_login->user(QStringLiteral("201")).password, QStringLiteral("demo201"));
        const int changesAfter = m_peer.received(QStringLiteral("Log"), QStringLiteral("ChangePass_REQ")).size();
        QCOMPARE(changesAfter, changes + (dropAt == QLatin1String("ChangePass_REQ") ? 1 : 0));
        QCOMPARE(UserInfo::password(), QStringLiteral("demo201"));

        // the news stays until the user types; the dialog is left with Cancel
        QVERIFY(dialog->hintText().contains(news));
        QTest::keyClicks(first, QStringLiteral("a"));
        QVERIFY(!dialog->hintText().contains(news));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_cancel")), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestPasswordLinkLoss)
#include "tst_passwordlinkloss.moc"
