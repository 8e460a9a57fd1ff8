// The user panel in the main window, offscreen: the search and dial line and what it dials, the
// status menu, the own row's status info text; and its status info text editor: the length limit,
// what is and is not sent, and the keys that confirm.
#include "../common/boxcloser.h"
#include "../common/textcontrast.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "appglobals.h"
#include "appinfoeditform.h"
#include "callitem.h"
#include "dynamicwidget.h"
#include "historyitemrole.h"
#include "lineedit_entersensitive.h"
#include "mainwindowfixture.h"
#include "userwidget.h"

#include <QMenu>
#include <QStandardItem>
#include <QToolButton>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace MainWindowFixture;

namespace {

struct Panel
{
    User user;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(nullptr, nullptr);
    UserWidget *panel = window->userPanel();
    LineEdit_EnterSensitive *line = panel->findChild<LineEdit_EnterSensitive *>(QStringLiteral("lineEditFind"));
    QToolButton *callButton = panel->findChild<QToolButton *>(QStringLiteral("toolButton"));

    Panel()
    {
        window->resetOldConnection(user.id);
        window->show();
        if (!NtTry::exposed(window.get()))
            qWarning("the main window was not exposed");
    }
    void type(const QString &text)
    {
        line->setFocus();
        QTest::keyClicks(line, text);
    }
};

} // namespace

class TestUserPanel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir);
    }

    // Every change of the line filters the lists with the text as typed; the call button shows
    // only for a text that can be dialled; dialling passes the cleaner, and a refused number
    // reaches no call and tells the user why.
    void searchAndDial_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("callButton");
        QTest::addColumn<QString>("dialled"); // empty: nothing dialled
        QTest::addColumn<QString>("box");     // a part of the box's text
        QTest::newRow("a name") << "anna" << false << "" << "cannot be dialled";
        QTest::newRow("separators") << "+48 (12) 345-67" << true << "+481234567" << "";
        QTest::newRow("service code") << "*21#" << true << "*21#" << "";
        QTest::newRow("blanks only") << "   " << true << "" << "No number given";
        QTest::newRow("plus inside") << "12+34" << false << "" << "cannot be dialled";
    }
    void searchAndDial()
    {
        QFETCH(QString, typed);
        QFETCH(bool, callButton);
        QFETCH(QString, dialled);
        QFETCH(QString, box);
        Panel p;
        QSignalSpy search(p.panel, &UserWidget::sendSearchUpdate);
        QSignalSpy national(p.window.get(), &MainWindow::callNationalRequested);
        p.type(typed);
        QCOMPARE(p.panel->currentSearchState(), UserWidget::SearchActive);
        QCOMPARE(search.size(), typed.size());
        QCOMPARE(search.last().at(0).toString(), typed);
        QCOMPARE(p.callButton->isVisible(), callButton);
        QCOMPARE(p.panel->isCallButtonVisible(), callButton);

        // the call menu's "Make Call" dials whatever the call button shows
        BoxCloser boxes;
        QMenu *menu = p.panel->findChild<QToolButton *>(QStringLiteral("toolButton_2"))->menu();
        menu->actions().at(0)->trigger();
        QCOMPARE(national.size(), dialled.isEmpty() ? 0 : 1);
        if (!dialled.isEmpty()) {
            QCOMPARE(national.at(0).at(0).toString(), dialled);
            QCOMPARE(p.panel->currentSearchState(), UserWidget::SearchIdle);
            QCOMPARE(p.line->text(), QString());
            QCOMPARE(boxes.texts, QStringList());
        } else {
            QTRY_COMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts.at(0).contains(box), qPrintable(boxes.texts.at(0)));
            // the text stays for mending
            QCOMPARE(p.line->text(), typed);
        }
    }

    // Return on a dialable line dials; Up and Down go to the list; Escape leaves the line.
    void keysOfTheLine()
    {
        Panel p;
        QSignalSpy national(p.window.get(), &MainWindow::callNationalRequested);
        QSignalSpy extra(p.panel, &UserWidget::extraKeyPressed);
        QSignalSpy escape(p.panel, &UserWidget::searchTextEditEscapePressed);
        p.type(QStringLiteral("55 01"));
        QTest::keyClick(p.line, Qt::Key_Down);
        QCOMPARE(extra.size(), 1);
        p.panel->findChild<QToolButton *>(QStringLiteral("toolButton"))->click();
        QCOMPARE(national.size(), 1);
        QCOMPARE(national.at(0).at(0).toString(), QStringLiteral("5501"));
        // a number handed over by a link or a second start is dialled through the same cleaner
        emit p.window->callToProtocolNumber(QStringLiteral("+48 12-34"));
        QCOMPARE(national.size(), 2);
        QCOMPARE(national.at(1).at(0).toString(), QStringLiteral("+481234"));
        {
            BoxCloser boxes;
            emit p.window->callToProtocolNumber(QStringLiteral("20a1"));
            QTRY_COMPARE(boxes.texts.size(), 1);
            QCOMPARE(national.size(), 2);
        }
        p.type(QStringLiteral("x"));
        QTest::keyClick(p.line, Qt::Key_Escape);
        QCOMPARE(escape.size(), 1);
        QCOMPARE(p.line->text(), QString());
    }

    // The dialpad's keys write into the line; the backspace takes one back.
    void dialpad()
    {
        Panel p;
        p.panel->onPushButtonDialerClicked();
        QCOMPARE(p.panel->currentSearchState(), UserWidget::SearchActive);
        for (const char *name : {"bDigit1", "bDigitStar", "bDigit0", "bDigitHash"}) {
            auto *key = p.panel->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(key->isVisible());
            QTest::mouseClick(key, Qt::LeftButton);
        }
        QCOMPARE(p.line->text(), QStringLiteral("1*0#"));
        QVERIFY(p.callButton->isVisible());
        QAction *backspace = p.line->actions().value(0);
        QVERIFY(backspace);
        backspace->trigger();
        QCOMPARE(p.line->text(), QStringLiteral("1*0"));
    }

    // The abandoned empty line goes idle after two checks; a forgotten one after the timeout,
    // emptied; a line with text and no focus stays.
    void searchGoesIdle()
    {
        Panel p;
        p.panel->setSearchIntervals(40, 400);
        // timed from before the timeout starts: a busy machine can only make the end later, while
        // the idle checks, had they ended the line with text, would have ended it long before
        QElapsedTimer clock;
        clock.start();
        p.panel->searchWithKey(QStringLiteral("7"));
        QCOMPARE(p.panel->currentSearchState(), UserWidget::SearchActive);
        p.window->setFocus();
        QTRY_COMPARE(p.panel->currentSearchState(), UserWidget::SearchIdle);
        // a coarse timer may come up to 5 % early
        QVERIFY2(clock.elapsed() >= 380, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(p.line->text(), QString());

        p.panel->searchWithKey(QStringLiteral("7"));
        p.line->clear();
        p.window->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(p.panel->currentSearchState(), UserWidget::SearchIdle, 300);
    }

    // The status menu is closed until the login and after a lost link; it stays exclusive, the
    // current entry chosen again is sent again, and the state the PBX reports is the one checked.
    void statusMenu()
    {
        Panel p;
        auto *statusButton = p.panel->findChild<QPushButton *>(QStringLiteral("statusButton"));
        QVERIFY(statusButton->menu());
        QVERIFY(!statusButton->isEnabled());
        p.panel->setUserNameAndNumber(QStringLiteral("<b>Anna</b> & co"), QStringLiteral("201"), false);
        QVERIFY(statusButton->isEnabled());
        auto *name = p.panel->findChild<QLabel *>(QStringLiteral("label_appName"));
        QVERIFY2(name->text().contains(QStringLiteral("&lt;b&gt;Anna&lt;/b&gt; &amp; co")), qPrintable(name->text()));

        QSignalSpy chosen(p.window.get(), &MainWindow::buttonMessageActionChosen);
        const QList<QAction *> actions = statusButton->menu()->actions();
        QCOMPARE(actions.size(), 5);
        auto checked = [&actions] {
            QList<bool> c;
            for (QAction *a : actions)
                c << a->isChecked();
            return c;
        };
        actions.at(0)->trigger();
        actions.at(1)->trigger();
        QCOMPARE(checked(), (QList<bool>{false, true, false, false, false}));
        actions.at(1)->trigger();
        QCOMPARE(checked(), (QList<bool>{false, true, false, false, false}));
        QList<int> sent;
        for (const auto &args : qAsConst(chosen))
            sent << args.at(0).toInt();
        QCOMPARE(sent, (QList<int>{0, 1, 1}));

        // the state the PBX reports for the own row is the one checked, also when it was chosen
        // elsewhere; hidden and logged off, alike from outside, keep the one chosen here
        QStandardItem own;
        const struct
        {
            const char *state;
            QList<bool> checks;
        } reported[] = {
            {"BRB", {false, false, true, false, false}},
            {"AVAILABLE", {true, false, false, false, false}},
            {"UNAVAILABLE", {false, false, false, true, false}},
        };
        for (const auto &r : reported) {
            own.setData(QLatin1String(r.state), HistoryItemRole::AppState);
            p.panel->setupFromStandardItem(&own);
            QVERIFY2(checked() == r.checks, r.state);
        }
        actions.at(4)->trigger();
        p.panel->setupFromStandardItem(&own);
        QCOMPARE(checked(), (QList<bool>{false, false, false, false, true}));
        // and a choice after it still keeps the menu exclusive
        actions.at(1)->trigger();
        QCOMPARE(checked(), (QList<bool>{false, true, false, false, false}));

        p.panel->setDisconnectedWithPBX();
        QVERIFY(!statusButton->isEnabled());
        QVERIFY(name->text().contains(QStringLiteral("Disconnected with PBX")));
    }

    // The open status menu shows which state is the current one, in both looks: the entry of
    // the state the PBX reports looks other than when another state is current, by marks that
    // stand out (a contrast of 3 and more between the two pictures of the entry).
    void statusMenuShowsTheCurrentState()
    {
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            Panel p;
            p.panel->setUserNameAndNumber(QStringLiteral("Anna Kowalska"), QStringLiteral("201"), false);
            auto *statusButton = p.panel->findChild<QPushButton *>(QStringLiteral("statusButton"));
            QMenu *menu = statusButton->menu();
            const QList<QAction *> actions = menu->actions();
            QStandardItem own;
            // the menu as it opens from its button, taken while it is shown, then closed
            const auto openedIn = [&](const char *state, const QString &shot) {
                own.setData(QLatin1String(state), HistoryItemRole::AppState);
                p.panel->setupFromStandardItem(&own);
                QImage picture;
                QTimer::singleShot(0, menu, [&] {
                    if (menu->isVisible()) {
                        picture = menu->grab().toImage();
                        WindowShots::saveWithPopup(p.window.get(), menu, shot, dark);
                    }
                    menu->close();
                });
                statusButton->setFocus(Qt::TabFocusReason);
                QTest::keyClick(statusButton, Qt::Key_Space);
                return picture;
            };
            const QImage available = openedIn("AVAILABLE", QStringLiteral("statusmenu-available"));
            const QImage away = openedIn("BRB", QStringLiteral("statusmenu-brb"));
            QVERIFY(!available.isNull() && !away.isNull());
            QCOMPARE(available.size(), away.size());
            const qreal ratio = available.devicePixelRatio();
            for (int entry : {0, 2}) {
                const QRect area(menu->actionGeometry(actions.at(entry)).topLeft() * ratio,
                                 menu->actionGeometry(actions.at(entry)).size() * ratio);
                int marked = 0;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x)
                        marked += TextContrast::contrast(available.pixel(x, y), away.pixel(x, y)) >= 3.0;
                QVERIFY2(marked >= 20, qPrintable(QStringLiteral("%1, entry %2: %3 pixels")
                                                      .arg(WindowShots::lookName(dark)).arg(entry).arg(marked)));
            }
        }
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }

    // The own row's status info text: the placeholder when empty, a long text shortened with
    // "..." and never inside a character's bytes.
    void ownRowStatusInfo()
    {
        Panel p;
        p.panel->setUserNameAndNumber(QStringLiteral("Anna"), QStringLiteral("201"), false);
        QStandardItem own;
        own.setData(QStringLiteral("AVAILABLE"), HistoryItemRole::AppState);
        own.setData(QString(), HistoryItemRole::AppInfo);
        p.panel->setupFromStandardItem(&own);
        QCOMPARE(p.panel->statusInfo(), QStringLiteral("Write your status info..."));
        const QString longText = QString::fromUtf8("Żółć gęślą jaźń – ") .repeated(12);
        own.setData(longText, HistoryItemRole::AppInfo);
        p.panel->setupFromStandardItem(&own);
        p.panel->repaint();
        const QString painted = p.panel->paintedStatusInfo();
        QVERIFY2(painted.endsWith(QLatin1String("...")), qPrintable(painted));
        QVERIFY(painted.size() < longText.size());
        QVERIFY(!painted.contains(QChar::ReplacementCharacter));
        QVERIFY(longText.startsWith(painted.chopped(3)));
        // the editor opens on the text as it is, not the shortened one
        QSignalSpy info(p.window.get(), &MainWindow::changeAppInfoSignal);
        auto *pencil = p.panel->findChild<QPushButton *>(QStringLiteral("pushButton_editAppInfo"));
        QVERIFY(pencil->isVisible());
        QMetaObject::invokeMethod(pencil, "released");
        AppInfoEditForm *form = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<AppInfoEditForm *>(w))
                form = f;
        QVERIFY(form && form->isVisible());
        auto *edit = form->findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QCOMPARE(edit->toPlainText(), longText);
        edit->setPlainText(QStringLiteral("back at 3"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("back at 3"));
    }

    // The call status strip, fed through the main window's relay of the softphone's call states.
    void callStrip_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("clir");
        QTest::addColumn<QString>("relCause");
        QTest::addColumn<QStringList>("shown"); // texts in the strip; empty: hidden
        QTest::newRow("handset raised") << "MakeCall_ST" << false << "" << "" << QStringList{"Handset raised:", "Choose number"};
        QTest::newRow("handset raised with a held call") << "MakeCall_ST" << true << "" << ""
                                                         << QStringList{"Transfer:", "Choose number to transfer"};
        QTest::newRow("incoming call") << "NewCall_ST" << false << "" << "" << QStringList{"Incoming call:", "Bert Kowal", "202"};
        QTest::newRow("incoming hidden number") << "NewCall_ST" << false << "Restricted" << ""
                                                << QStringList{"Incoming call:", "Restricted number", "XXXX"};
        QTest::newRow("connected") << "Connect_ST" << false << "" << "" << QStringList{"Activ call:", "Bert Kowal"};
        QTest::newRow("rejected") << "Disconnect_ST" << false << "" << "reject_call"
                                  << QStringList{"Disconnect - Reject", "Put handset down"};
        QTest::newRow("released") << "Release_ST" << false << "" << "" << QStringList();
    }
    void callStrip()
    {
        QFETCH(QString, state);
        QFETCH(bool, held);
        QFETCH(QString, clir);
        QFETCH(QString, relCause);
        QFETCH(QStringList, shown);
        Panel p;
        DynamicWidget *strip = p.panel->callStrip();
        auto item = QSharedPointer<CallItem>::create();
        item->callsState = state;
        item->state = CallItem::stateFromText(state);
        item->cr = QStringLiteral("10");
        item->callingNumber = QStringLiteral("202");
        item->callingComment = QStringLiteral("Bert Kowal");
        item->callingClirType = clir;
        item->relCause = relCause;
        emit p.window->callStateChanged(item, held);
        if (shown.isEmpty()) {
            QTRY_VERIFY(!strip->isVisible());
            return;
        }
        QVERIFY(strip->isVisible());
        for (const QString &text : qAsConst(shown))
            QVERIFY2(strip->statusText().contains(text), qPrintable(strip->statusText()));
        if (!clir.isEmpty())
            QVERIFY(!strip->statusText().contains(QStringLiteral("202")));
        // an Echo_ST without a number leaves the strip as it is
        const QString before = strip->statusText();
        item = QSharedPointer<CallItem>::create();
        item->state = Echo_ST;
        emit p.window->callStateChanged(item, held);
        QCOMPARE(strip->statusText(), before);
    }

    // The strip's call-window button asks for the call window without a call reference, and
    // ends the current call only when the user confirms.
    void callStripButton()
    {
        Panel p;
        QSignalSpy show(p.window.get(), &MainWindow::onShowCallWidgetButtonReleased);
        QSignalSpy end(p.window.get(), &MainWindow::endCall);
        AppGlobals::setCurrentCallId(QString());
        p.panel->showCallWidgetButtonReleased();
        QCOMPARE(show.count(), 1);
        QVERIFY(end.isEmpty());
        AppGlobals::setCurrentCallId(QStringLiteral("77"));
        {
            BoxCloser no(QStringLiteral("No"));
            p.panel->showCallWidgetButtonReleased();
            QCOMPARE(no.texts, QStringList{"Finish current call?"});
        }
        QVERIFY(end.isEmpty());
        QCOMPARE(AppGlobals::currentCallId(), QStringLiteral("77"));
        {
            BoxCloser yes(QStringLiteral("Yes"));
            p.panel->showCallWidgetButtonReleased();
        }
        QCOMPARE(end.count(), 1);
        QCOMPARE(end.first(), (QVariantList{"77", "normal"}));
        QVERIFY(AppGlobals::currentCallId().isEmpty());
        QCOMPARE(show.count(), 1);
    }

    void panelScreenshots()
    {
        for (bool dark : {false, true}) {
            AppGlobals::setDarkMode(dark);
            WindowShots::applyLook(dark);
            Panel p;
            p.panel->setUserNameAndNumber(QStringLiteral("Anna Kowalska"), QStringLiteral("201"), false);
            QStandardItem own;
            own.setData(QStringLiteral("AVAILABLE"), HistoryItemRole::AppState);
            own.setData(QStringLiteral("In the office until five, then on the mobile; for urgent matters call "
                                       "the front desk"),
                        HistoryItemRole::AppInfo);
            p.panel->setupFromStandardItem(&own);
            WindowShots::save(p.window.get(), QStringLiteral("userpanel-idle"), dark);
            QVERIFY2(WindowShots::clippedTexts(p.panel).isEmpty(), qPrintable(WindowShots::clippedTexts(p.panel).join(", ")));
            p.panel->onPushButtonDialerClicked();
            p.type(QStringLiteral("201"));
            // the panel grows by the dialpad once its layout has run
            QVERIFY(passPostedEvents());
            WindowShots::save(p.window.get(), QStringLiteral("userpanel-dialpad"), dark);
            QVERIFY2(WindowShots::clippedTexts(p.panel).isEmpty(), qPrintable(WindowShots::clippedTexts(p.panel).join(", ")));
        }
        AppGlobals::setDarkMode(false);
        WindowShots::applyLook(false);
    }

    // The editor's confirmation: the text as typed is measured, the simplified text is sent; the
    // unchanged text is not sent, an emptied one is sent to clear; Return and Enter confirm.
    void editorConfirms_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key"); // 0: the Set button
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("open");
        const QString max(200, QLatin1Char('x'));
        QTest::newRow("200 accepted") << "" << max << 0 << QStringList{max} << false;
        QTest::newRow("201 refused") << "" << max + QLatin1Char('y') << 0 << QStringList{} << true;
        QTest::newRow("201 with blanks refused") << "" << QStringLiteral(" ") + max << int(Qt::Key_Return)
                                                 << QStringList{} << true;
        QTest::newRow("unchanged not sent") << "busy" << "busy" << int(Qt::Key_Return) << QStringList{} << false;
        QTest::newRow("emptied clears") << "busy" << "" << 0 << QStringList{QString()} << false;
        QTest::newRow("simplified") << "" << "  at   the\tdesk  " << int(Qt::Key_Enter) << QStringList{"at the desk"}
                                    << false;
        QTest::newRow("multi-byte") << "" << QStringLiteral("Urlop – wracam w środę") << int(Qt::Key_Return)
                                    << QStringList{QStringLiteral("Urlop – wracam w środę")} << false;
    }
    void editorConfirms()
    {
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QStringList, sent);
        QFETCH(bool, open);
        BoxCloser boxes;
        AppInfoEditForm form;
        QSignalSpy ok(&form, &AppInfoEditForm::okButtonClicked);
        form.show();
        form.setCurrentText(current);
        auto *edit = form.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        edit->setPlainText(typed);
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("label_counter"))->text(),
                 QString::number(typed.size()) + QStringLiteral("/200"));
        if (key)
            QTest::keyClick(edit, Qt::Key(key));
        else
            form.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        QStringList got;
        for (const QList<QVariant> &args : qAsConst(ok))
            got << args.at(0).toString();
        QCOMPARE(got, sent);
        QCOMPARE(form.isVisible(), open);
        // the refusal tells the user why, and keeps the text for shortening
        QCOMPARE(boxes.texts.size(), open ? 1 : 0);
        if (open) {
            QVERIFY(boxes.texts.at(0).contains(QLatin1String("too long")));
            QCOMPARE(edit->toPlainText(), typed);
        } else {
            // closed in any way, the editor is empty for the next opening
            QCOMPARE(edit->toPlainText(), QString());
        }
        QVERIFY(!edit->toPlainText().contains(QLatin1Char('\n')));
    }

    // Opened on a text, all of it is selected: typing replaces it.
    void editorOpensSelected()
    {
        AppInfoEditForm form;
        form.show();
        QVERIFY(NtTry::exposed(&form));
        form.setCurrentText(QStringLiteral("old text"));
        auto *edit = form.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("old text"));
        QTest::keyClicks(edit, QStringLiteral("new"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("new"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("label_counter"))->text(), QStringLiteral("3/200"));
    }

    void screenshots()
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            AppInfoEditForm form;
            form.show();
            QVERIFY(NtTry::exposed(&form));
            form.setCurrentText(QStringLiteral("In a meeting until 14:00, call my mobile"));
            WindowShots::save(&form, QStringLiteral("appinfoeditform"), dark);
            QCOMPARE(WindowShots::clippedTexts(&form), QStringList());
        }
        WindowShots::applyLook(false);
    }
};

QTEST_MAIN(TestUserPanel)
#include "tst_userpanel.moc"
