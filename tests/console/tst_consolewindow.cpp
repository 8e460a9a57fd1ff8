// The operator console as the program builds it: the controller in console mode, logged in to the
// PBX test peer, its console window full screen on a real X server. The tabs, dial pad, corner
// widget, number routing, the relay to and from the link, an ad-hoc conference run through the
// peer's group calls, an incoming caller named from a private LDAP directory (also one that never
// answers), the screen choice, screenshots of every tab and corner state in both looks, and last
// the closing.
#include "consolewindowfixture.h"

#include <QScrollBar>

class TestConsoleWindow : public ConsoleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startConsole();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
    }

    // Full screen with the console's tabs; the standard window never shows, its tray icon is
    // hidden; the rooms tab opens once the rooms report their slots built.
    void startsAsTheConsole()
    {
        QTRY_VERIFY(w()->isVisible());
        QVERIFY(w()->isFullScreen());
        QVERIFY(!m_controller->standardWindow()->isVisible());
        QVERIFY(!m_controller->standardWindow()->isTrayShown());
        QCOMPARE(m_controller->softphoneManager()->callWidget(), w()->getCallWidget());
        QTabWidget *tabs = w()->mainTabs();
        const QStringList building = {QStringLiteral("Desktop"), QStringLiteral("Book"), QStringLiteral("Phone"),
                                      QStringLiteral("History"), QStringLiteral("Building\nConferences...")};
        const QStringList built = {QStringLiteral("Desktop"), QStringLiteral("Book"), QStringLiteral("Phone"),
                                   QStringLiteral("History"), QStringLiteral("Conference\nrooms")};
        QVERIFY2(tabTexts() == building || tabTexts() == built, qPrintable(tabTexts().join('|')));
        if (tabTexts() == building)
            QVERIFY(!tabs->isTabEnabled(4));
        QTRY_VERIFY_WITH_TIMEOUT(tabTexts() == built, 90000);
        QVERIFY(tabs->isTabEnabled(4));
        // beside the tabs, or above the pages where the screen is too narrow for both
        const QRect cornerPlace(corner()->mapToGlobal(QPoint(0, 0)), corner()->size());
        const QRect pagePlace(tabs->currentWidget()->mapToGlobal(QPoint(0, 0)), tabs->currentWidget()->size());
        QVERIFY(tabs->cornerWidget(Qt::TopRightCorner) == corner() || cornerPlace.bottom() < pagePlace.top());
        // the desktop tab is current and its lock is offered
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(lockButton()->toolTip(), QStringLiteral("Desktop locked.\nClick to unlock."));
    }

    // A later plain start brings the console forward; its two tool keys go through the
    // preferences' lock (not locked here: the XML window is asked for at once).
    void laterStartAndToolKeys()
    {
        w()->showMinimized();
        QTRY_VERIFY(w()->isMinimized());
        bool shown = false;
        m_controller->bringWindowForward(&shown);
        QVERIFY(shown);
        QTRY_VERIFY(!w()->isMinimized());
        QVERIFY(w()->isFullScreen());
        QVERIFY(!m_controller->standardWindow()->isVisible());

        QSignalSpy xml(m_controller->preferencesWindow(), &PreferencesWidget::showXMLWindow);
        w()->activateWindow();
        QVERIFY(NtTry::active(w()));
        QTest::keyClick(w(), Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE(xml.count(), 1);
    }

    // Keys feed the digit field; backspace deletes; the dial button routes the number and
    // clears the field only when it was dialled.
    void dialPad()
    {
        selectTab(QStringLiteral("Phone"));
        QLineEdit *digits = w()->digits();
        digits->clear();
        for (const char *key : {"bDigit9", "bDigit7", "bDigit0", "bDigit0", "bDigit1", "bDigitStar", "bDigitHash"}) {
            auto *button = child<QPushButton>(w(), key);
            QVERIFY2(button, key);
            QCOMPARE(button->size(), QSize(120, 60));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(digits->text(), QStringLiteral("97001*#"));
        QCOMPARE(w()->focusWidget(), static_cast<QWidget *>(digits));
        QVERIFY(!w()->getCallWidget()->isCallActive());
        QAction *backspace = digits->actions().value(0);
        QVERIFY(backspace);
        backspace->trigger();
        backspace->trigger();
        QCOMPARE(digits->text(), QStringLiteral("97001"));

        QSignalSpy calls(w(), &MainWindowHelmsboard::callRequested);
        QTest::mouseClick(child<QPushButton>(w(), "pushButton_dial"), Qt::LeftButton);
        QCOMPARE(calls.count(), 1);
        QCOMPARE(calls.at(0).at(0).toString(), QStringLiteral("97001"));
        QCOMPARE(calls.at(0).at(2).toBool(), true); // a known extension
        QCOMPARE(digits->text(), QString());

        // an empty field stays as it is: the box tells why
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        QTest::mouseClick(child<QPushButton>(w(), "pushButton_dial"), Qt::LeftButton);
        QTRY_VERIFY(script.done());
        QCOMPARE(script.titles(), QStringList{QStringLiteral("No number given")});
        QCOMPARE(calls.count(), 1);
        m_controller->softphoneManager()->disconnectVoIPcall();
    }

    // Every number passes the cleaner; plain calling is internal exactly for a known extension.
    void plainRouting_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dialled"); // empty: refused
        QTest::addColumn<bool>("internal");
        QTest::addColumn<QString>("boxTitle");
        QTest::newRow("spaces, brackets, dashes") << " +48 (22) 123-45 " << "+482212345" << false << "";
        QTest::newRow("known extension") << "97001" << "97001" << true << "";
        QTest::newRow("unknown number") << "555 0101" << "5550101" << false << "";
        QTest::newRow("empty") << "" << "" << false << "No number given";
        QTest::newRow("only removable characters") << " ( ) - " << "" << false << "No number given";
        QTest::newRow("a letter") << "12a3" << "" << false << "*";
        QTest::newRow("a plus inside") << "12+3" << "" << false << "*";
    }
    void plainRouting()
    {
        QFETCH(QString, typed);
        QFETCH(QString, dialled);
        QFETCH(bool, internal);
        QFETCH(QString, boxTitle);
        QSignalSpy calls(w(), &MainWindowHelmsboard::callRequested);
        ModalScript script;
        if (!boxTitle.isEmpty())
            script.then(ModalScript::press(QMessageBox::Ok, &script));
        const bool result = w()->tryCallNumberWithParams(typed, QString(), false);
        QTRY_VERIFY(script.done());
        QCOMPARE(result, !dialled.isEmpty());
        if (dialled.isEmpty()) {
            QCOMPARE(calls.count(), 0);
            QCOMPARE(script.titles().size(), 1);
            if (boxTitle != QLatin1String("*"))
                QCOMPARE(script.titles().first(), boxTitle);
            else
                QVERIFY(script.texts().first().contains(typed));
        } else {
            QCOMPARE(calls.count(), 1);
            QCOMPARE(calls.at(0).at(0).toString(), dialled);
            QCOMPARE(calls.at(0).at(2).toBool(), internal);
            QVERIFY(script.titles().isEmpty());
        }
        m_controller->softphoneManager()->disconnectVoIPcall();
    }

    // The corner's lock: unlocking the desktop shows the red label, which stays on the book tab,
    // whose lock then relocks the desktop; the book's own lock is undone by leaving the book. A
    // desktop edit feeds the tile editor instead of dialling.
    void locksAndDesktopEdit()
    {
        selectTab(QStringLiteral("Desktop"));
        QVERIFY(corner()->isLocked());
        QTest::mouseClick(lockButton(), Qt::LeftButton);
        QVERIFY(w()->isDesktopEdit());
        QVERIFY(lockInfo()->isVisible());
        QCOMPARE(lockInfo()->text(), QStringLiteral("Desktop unlocked"));
        QCOMPARE(lockButton()->toolTip(), QStringLiteral("Desktop unlocked.\nClick to lock."));
        // the corner shows its text in the room it always keeps, beside or above the tabs and over
        // none of them, and on this screen all the tabs are in view
        QTabBar *bar = w()->mainTabs()->tabBar();
        const auto within = [this](QWidget *widget) { return QRect(widget->mapTo(w(), QPoint(0, 0)), widget->size()); };
        QTRY_VERIFY2(corner()->width() >= corner()->sizeHint().width() && !within(bar).intersects(within(corner())),
                     qPrintable(QStringLiteral("%1 %2 %3").arg(corner()->width()).arg(corner()->sizeHint().width())
                                    .arg(within(bar).intersects(within(corner())))));
        QVERIFY(within(corner()).contains(within(lockInfo())));
        QVERIFY2(bar->tabRect(bar->count() - 1).right() < bar->width(),
                 qPrintable(QStringLiteral("%1 %2").arg(bar->tabRect(bar->count() - 1).right()).arg(bar->width())));

        QSignalSpy calls(w(), &MainWindowHelmsboard::callRequested);
        QCOMPARE(w()->tryCallNumberWithParams(QStringLiteral(" 97001 "), QStringLiteral("Anna"), false), false);
        QCOMPARE(calls.count(), 0);
        auto *editorNumber = w()->tileEditor()->findChild<QLineEdit *>(QStringLiteral("lineEdit_number"));
        QVERIFY(editorNumber);
        QCOMPARE(editorNumber->text(), QStringLiteral("97001"));
        shots(QStringLiteral("console-desktop-unlocked"));

        selectTab(QStringLiteral("Book"));
        QVERIFY(lockInfo()->isVisible());
        QCOMPARE(lockInfo()->text(), QStringLiteral("Desktop unlocked"));
        QTest::mouseClick(lockButton(), Qt::LeftButton);
        QVERIFY(!w()->isDesktopEdit());
        QVERIFY(!w()->isBookEdit());
        QVERIFY(corner()->isLocked());
        QCOMPARE(lockButton()->toolTip(), QStringLiteral("Book locked.\nClick to unlock."));

        QTest::mouseClick(lockButton(), Qt::LeftButton);
        QVERIFY(w()->isBookEdit());
        QCOMPARE(lockInfo()->text(), QStringLiteral("Book unlocked"));
        shots(QStringLiteral("console-book-unlocked"));
        selectTab(QStringLiteral("History"));
        QVERIFY(!w()->isBookEdit());
        QVERIFY(corner()->isLocked());
        // the lock frame shows only where a lock exists
        QVERIFY(child<QFrame>(corner(), "frame_edit")->isHidden());
        QVERIFY(w()->leftColumn()->isVisible());
        selectTab(QStringLiteral("Conference\nrooms"));
        // the left column stays, so that the tabs never move
        QVERIFY(w()->leftColumn()->isVisible());
        QVERIFY(!child<QFrame>(corner(), "frame_edit")->isHidden());

        // the rooms' lock without an open room
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        QTest::mouseClick(lockButton(), Qt::LeftButton);
        QTRY_VERIFY(script.done());
        QCOMPARE(script.texts(), QStringList{QStringLiteral("First, you have to open any conferece.")});
        selectTab(QStringLiteral("Desktop"));
        QVERIFY(w()->leftColumn()->isVisible());
    }

    // While a room is edited numbers are offered to it: a phone-book row of another type than a
    // subscriber is refused, the outcome shows 1.5 s after the last one.
    void roomEditRouting()
    {
        w()->onStaticConferenceSetInEditState(QStringLiteral("no-such-room"), QStringLiteral("Morning call"),
                                              StaticConfEdit_Desktop);
        QVERIFY(AppGlobals::isStaticConferenceEditMode());
        auto *pages = child<QStackedWidget>(corner(), "stackedWidget_conference");
        QVERIFY(child<QWidget>(corner(), "widget_staticConferenceEdit")->isVisible());
        QCOMPARE(child<QLabel>(corner(), "label_staticConferenceName")->text(), QStringLiteral("Morning call"));
        QSignalSpy calls(w(), &MainWindowHelmsboard::callRequested);

        QCOMPARE(w()->tryCallNumberWithParams(QStringLiteral("97002"), QString(), false), false);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_deny"));
        QCOMPARE(child<QLabel>(corner(), "label_denyName")->text(), QStringLiteral("Test 97002"));
        shots(QStringLiteral("console-corner-refused"));
        // no room holds this id: the member is not added; the next row comes a while later, as a
        // person drags it, and the outcome waits from that last one
        QTest::qWait(700);
        QCOMPARE(w()->tryCallNumberWithParams(QStringLiteral("777"), QString(), false), true);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_exist"));
        QCOMPARE(child<QLabel>(corner(), "label_existName")->text(), QStringLiteral("777"));
        QElapsedTimer since;
        since.start();
        QTRY_COMPARE_WITH_TIMEOUT(pages->currentWidget()->objectName(), QStringLiteral("page_confName"), 3000);
        QVERIFY2(since.elapsed() >= 1400, qPrintable(QString::number(since.elapsed())));
        QCOMPARE(calls.count(), 0);
        shots(QStringLiteral("console-corner-room"));

        w()->onStaticConferenceCloseInEditState();
        QVERIFY(!AppGlobals::isStaticConferenceEditMode());
        QVERIFY(!child<QWidget>(corner(), "widget_staticConferenceEdit")->isVisible());
    }

    // Events of the reader reach their panels, the console's requests reach the peer: every
    // queue registers its calls once, agent requests, the rooms' list, the ad-hoc conference's
    // members and microphones, web tokens in order.
    void relayThroughTheLink()
    {
        const int registrations = received("QCC", "RegisterQueueCalls_REQ");
        const int groups = w()->linesPanel()->queueGroupCount();
        emit m_controller->reader()->addCcQueue(QStringLiteral("Support"), QStringLiteral("301"), false, 5);
        emit m_controller->reader()->addCcQueue(QStringLiteral("VIP"), QStringLiteral("302"), true, 3);
        QTRY_COMPARE(w()->linesPanel()->queueGroupCount(), groups + 2);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("RegisterQueueCalls_REQ"), TiedProcess::kEventLimitMs,
                                      registrations + 2));
        // a third registration, handed to the link before the probe, would have reached the peer
        QVERIFY(passPostedEvents());
        QVERIFY(linkRoundTrip(m_controller->link(), m_peer));
        QCOMPARE(received("QCC", "RegisterQueueCalls_REQ"), registrations + 2);

        const int pauses = received("QCC", "AgentPause_REQ");
        emit w()->linesPanel()->changeAgentPauseInCcQueue(QStringLiteral("On"), QStringLiteral("300"), QStringLiteral("1"));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("AgentPause_REQ"), TiedProcess::kEventLimitMs, pauses + 1));

        const int lists = received("Calls", "ConferenceList_REQ");
        emit w()->rooms()->getStaticConferencesList();
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceList_REQ"), TiedProcess::kEventLimitMs, lists + 1));

        // the ad-hoc conference's members and microphones, asked by its desktop and by its panel
        HLMB_ConferenceWidget *desk = w()->conferenceDesktop();
        const int adds = received("Calls", "GroupAddMember_REQ");
        emit desk->conferenceGroupAddMember(QStringLiteral("G1"), {QStringLiteral("202")}, false, false, 0, 0,
                                            QStringLiteral("Normal"));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupAddMember_REQ"), TiedProcess::kEventLimitMs, adds + 1));
        const int removals = received("Calls", "GroupDelMember_REQ");
        emit desk->conferenceGroupDelMember(QStringLiteral("G1"), QStringLiteral("3"));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupDelMember_REQ"), TiedProcess::kEventLimitMs, removals + 1));
        const int acoustics = received("Calls", "GroupConfAcoustics_REQ");
        emit desk->setAcousticInConference(QStringLiteral("G1"), QStringLiteral("Mute"), QStringLiteral("3"));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupConfAcoustics_REQ"), TiedProcess::kEventLimitMs,
                                      acoustics + 1));
        emit w()->linesPanel()->setAcousticInConference(QStringLiteral("G1"), QStringLiteral("Normal"), QStringLiteral("0"));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupConfAcoustics_REQ"), TiedProcess::kEventLimitMs,
                                      acoustics + 2));

        // the player asks, then the rooms: the first token goes to the player only
        QSignalSpy toPlayer(w(), &MainWindowHelmsboard::webTokenAquired);
        const int tokens = received("Log", "GetWebToken_REQ");
        emit w()->player()->getWebToken();
        emit w()->rooms()->getWebToken();
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Log"), QStringLiteral("GetWebToken_REQ"), TiedProcess::kEventLimitMs, tokens + 2));
        QTRY_COMPARE(toPlayer.count(), 1);
        // the second token has come back and been handed on before the probe's answer
        QVERIFY(peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this));
        QVERIFY(passPostedEvents());
        QCOMPARE(toPlayer.count(), 1);
        // the peer hands out a new token each time
        QVERIFY(toPlayer.at(0).at(0).toString().startsWith(QStringLiteral("web-token")));
        // a token nobody asked for reaches nobody
        LogCapture log;
        w()->onWebTokenAquired(QStringLiteral("stray"), QStringLiteral("127.0.0.1"));
        QCOMPARE(toPlayer.count(), 1);
        QVERIFY(log.contains(QStringLiteral("a web token nobody asked for")));
    }

    // Each agent request says at once that it waits for the PBX. A request the PBX refuses is
    // said in words under the agent buttons, a pause otherwise than a login, with the PBX's
    // reason where it names one; the next agent event takes the words away. A request the PBX
    // never answers is said after its own few seconds; a lost link takes the words away.
    void refusedAgentRequests()
    {
        selectTab(QStringLiteral("Desktop"));
        HLMB_LinesContainerWidget *lines = w()->linesPanel();
        auto *refusal = child<QLabel>(lines, "label_agentRefused");
        QVERIFY(refusal);
        const QString waiting = QStringLiteral("Waiting for the PBX…");
        emit lines->changeAgentPauseInCcQueue(QStringLiteral("On"), QStringLiteral("300"), QStringLiteral("no-such-code"));
        QCOMPARE(lines->agentRefusalText(), waiting);
        QTRY_VERIFY_WITH_TIMEOUT(lines->agentRefusalText() != waiting, kPeerWaitMs);
        QVERIFY(lines->agentRefusalText().startsWith(QStringLiteral("The PBX refused the pause.")));
        QVERIFY(refusal->isVisible());
        QVERIFY(lines->rect().contains(QRect(refusal->mapTo(lines, QPoint(0, 0)), refusal->size())));
        shots(QStringLiteral("console-agent-pause-refused"));

        emit lines->changeAgentStateInCcQueue(QStringLiteral("Sideways"), QStringLiteral("300"));
        QCOMPARE(lines->agentRefusalText(), waiting);
        QTRY_VERIFY_WITH_TIMEOUT(lines->agentRefusalText() != waiting, kPeerWaitMs);
        QVERIFY(lines->agentRefusalText().startsWith(QStringLiteral("The PBX refused the login or logout.")));

        // accepted requests say nothing
        emit lines->changeAgentStateInCcQueue(QStringLiteral("Login"), QStringLiteral("300"));
        QTRY_VERIFY_WITH_TIMEOUT(m_qcc->isLoggedIn(QStringLiteral("300")), kPeerWaitMs);
        emit lines->changeAgentStateInCcQueue(QStringLiteral("Logout"), QStringLiteral("300"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_qcc->isLoggedIn(QStringLiteral("300")), kPeerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(lines->agentRefusalText().isEmpty(), kPeerWaitMs);

        // a refusal with the PBX's reason says the reason
        m_qcc->setAgentAnswer(PeerQcc::AgentAnswer::Refuse, QStringLiteral("NoRights"));
        emit lines->changeAgentPauseInCcQueue(QStringLiteral("On"), QStringLiteral("300"), QString());
        QCOMPARE(lines->agentRefusalText(), waiting);
        QTRY_COMPARE_WITH_TIMEOUT(lines->agentRefusalText(),
                                  QStringLiteral("The PBX refused the pause. You have no rights to do this."), kPeerWaitMs);

        // a log-in that the PBX leaves without an answer is told after its own few seconds
        m_qcc->setAgentAnswer(PeerQcc::AgentAnswer::Ignore);
        const int logins = received("QCC", "AgentLog_REQ");
        emit lines->changeAgentStateInCcQueue(QStringLiteral("Login"), QStringLiteral("300"));
        QCOMPARE(lines->agentRefusalText(), waiting);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("AgentLog_REQ"), kPeerWaitMs, logins + 1));
        QTRY_COMPARE_WITH_TIMEOUT(lines->agentRefusalText(),
                                  QStringLiteral("The PBX did not answer the login or logout request. Try again."),
                                  int(REQ_ANS_Manager::AgentExpiryMs) + 30000);
        m_qcc->setAgentAnswer(PeerQcc::AgentAnswer::Take);

        // the link drops and comes back: the words went with it
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        m_peer.dropClients();
        QTRY_VERIFY_WITH_TIMEOUT(lines->agentRefusalText().isEmpty(), kPeerWaitMs);
        // logged in again for the tests that follow
        QTRY_VERIFY_WITH_TIMEOUT(!loggedIn.isEmpty(), 60000);
        QVERIFY(lines->agentRefusalText().isEmpty());
    }

    // A new ad-hoc conference from a free cell of the unlocked desktop, by clicks alone: the cell
    // offers a contact and a conference, the conference opens in its panel with its tile marked,
    // a member joins from the dial pad, and closed without saving it leaves the cell free and
    // stores nothing.
    void newConferenceFromAFreeTile()
    {
        HLMB_ConferenceWidget *desk = w()->conferenceDesktop();
        unlockDesktop();
        if (QTest::currentTestFailed())
            return;
        HLMB_DesktopWidget *desktop = w()->desktopManager()->desktop(0);
        WidgetForDesktop *tile = nullptr;
        for (int y = 0; y < 10 && !tile; ++y)
            for (int x = 0; x < 10 && !tile; ++x)
                if (WidgetForDesktop *t = desktop->tileAt(x, y); t && t->isFree() && t->isVisible())
                    tile = t;
        QVERIFY(tile);
        const QPoint cell = tile->getPosition();
        TransparentButtonWidget *addContact = tile->overlayButton(5);
        TransparentButtonWidget *addConference = tile->overlayButton(6);
        QVERIFY(addContact && addContact->isVisible());
        QVERIFY(addConference && addConference->isVisible());
        QVERIFY2(!addContact->geometry().intersects(addConference->geometry()), "the two offers overlap");
        QVERIFY(tile->rect().contains(addConference->geometry()));
        shots(QStringLiteral("console-desktop-free-tile-offers"));

        QTest::mouseClick(addConference->button(), Qt::LeftButton);
        QTRY_VERIFY(w()->isConferenceShown());
        QTRY_COMPARE(w()->mainTabs()->currentWidget(), static_cast<QWidget *>(desk));
        QVERIFY(!w()->isDesktopEdit());
        QVERIFY(corner()->isLocked());
        HLMB_ConfButtonWidget *panel = w()->linesPanel()->conferenceSlot()->controlPanel();
        QVERIFY(panel->isVisible());
        QVERIFY(tile->isConference());
        QCOMPARE(tile->getName(), QStringLiteral("Conference"));
        for (const char *key : {"bDigit9", "bDigit7", "bDigit0", "bDigit0", "bDigit1"})
            QTest::mouseClick(child<QPushButton>(w(), key), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w(), "pushButton_dial"), Qt::LeftButton);
        QCOMPARE(desk->getPartsNumbers(), QStringList{QStringLiteral("97001")});
        shots(QStringLiteral("console-new-conference-from-tile"));

        ModalScript script;
        script.then(ModalScript::press(QMessageBox::No, &script));
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_close"), Qt::LeftButton);
        QTRY_VERIFY(script.done());
        QCOMPARE(script.texts(), QStringList{QStringLiteral("The conference is modified. Save changes?")});
        QVERIFY(!w()->isConferenceShown());
        QCOMPARE(w()->mainTabs()->tabText(0), QStringLiteral("Desktop"));
        QVERIFY(tile->isFree());
        QVERIFY(!tile->isConference());
        QSqlQuery row(w()->database());
        row.prepare(QStringLiteral("SELECT COUNT(*) FROM hlmb_desktop_contacts WHERE posX = ? AND posY = ? AND "
                                   "desktopNum = 0"));
        row.addBindValue(cell.x());
        row.addBindValue(cell.y());
        QVERIFY(row.exec() && row.next());
        QCOMPARE(row.value(0).toInt(), 0);
    }

    // An ad-hoc conference on a new tile of the desktop in edit: numbers routed while it is open
    // join as momentary members; starting it asks the peer for the group with the softphone's
    // start-paused choice already set (the first "Create_ST" brings the pause request) and the
    // group calls the operator in; the members' call records reach their tiles and counters; the
    // softphone's pause events reach the panel; saved, closed and opened again from its tile.
    void adHocConference()
    {
        HLMB_ConferenceWidget *desk = w()->conferenceDesktop();
        unlockDesktop();
        if (QTest::currentTestFailed())
            return;
        emit w()->desktopManager()->editWidgetDataAtPosition(QString(), QString(), QPoint(1, 0), true);
        QVERIFY(w()->isConferenceShown());
        QVERIFY(!w()->isDesktopEdit());
        QVERIFY(corner()->isLocked());
        QTRY_COMPARE(w()->mainTabs()->currentWidget(), static_cast<QWidget *>(desk));
        // the conference's tab comes last, behind every tab that was there
        const int conferenceTab = w()->mainTabs()->count() - 1;
        QCOMPARE(w()->mainTabs()->widget(conferenceTab), static_cast<QWidget *>(desk));
        QCOMPARE(w()->mainTabs()->tabText(conferenceTab), QStringLiteral("  Conference:  "));
        QCOMPARE(w()->mainTabs()->tabText(0), QStringLiteral("Desktop"));
        tConferenceContainerHLMB *slot = w()->linesPanel()->conferenceSlot();
        HLMB_ConfButtonWidget *panel = slot->controlPanel();
        QVERIFY(panel->isVisible());

        QSignalSpy calls(w(), &MainWindowHelmsboard::callRequested);
        QCOMPARE(w()->tryCallNumberWithParams(QStringLiteral(" 97001 "), QString(), false), false);
        w()->digits()->setText(QStringLiteral("555 0101"));
        QTest::mouseClick(child<QPushButton>(w(), "pushButton_dial"), Qt::LeftButton);
        QCOMPARE(calls.count(), 0);
        QCOMPARE(desk->getPartsNumbers(), QStringList({QStringLiteral("97001"), QStringLiteral("5550101")}));
        QVERIFY(desk->memberTile(QStringLiteral("97001"))->isMomentary());
        QCOMPARE(desk->memberTile(QStringLiteral("97001"))->getName(), QStringLiteral("Test 97001"));
        QCOMPARE(child<QLabel>(panel, "label_statAllValue")->text(), QStringLiteral("2"));
        // the desktop tells the panel's log who joined
        QVERIFY(panel->logText().contains(QStringLiteral("Test 97001")));

        // started: the group, the pause request its creation brings, the operator called in
        const int creates = received("Calls", "GroupCreate_REQ");
        const int pauses = received("Calls", "GroupPause_REQ");
        const int dials = received("Calls", "GroupDial_REQ");
        emit child<QPushButton>(panel, "pushButton_call")->released();
        emit child<QPushButton>(panel, "pushButton_ConnectConfirm")->released();
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupCreate_REQ"), TiedProcess::kEventLimitMs, creates + 1));
        const QString groupId = m_group->groupOf(slot->confId());
        QVERIFY(!groupId.isEmpty());
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupPause_REQ"), TiedProcess::kEventLimitMs, pauses + 1));
        QCOMPARE(m_peer.received(QStringLiteral("Calls"), QStringLiteral("GroupPause_REQ")).last().value(QStringLiteral("Group_Id")),
                 groupId);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ"), TiedProcess::kEventLimitMs, dials + 1));
        QCOMPARE(m_peer.received(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ")).last().value(QStringLiteral("Channel")),
                 QStringLiteral("0"));

        // the legs' call records reach the tiles, the panel's state and its counters
        QVERIFY(m_group->setLegState(groupId, QStringLiteral("201"), QStringLiteral("Connect_ST")));
        QTRY_VERIFY(panel->isInCall());
        QVERIFY(m_group->setLegState(groupId, QStringLiteral("97001"), QStringLiteral("Alerting_ST")));
        QVERIFY(m_group->setLegState(groupId, QStringLiteral("97001"), QStringLiteral("Connect_ST")));
        QTRY_COMPARE(desk->memberTile(QStringLiteral("97001"))->getCallState(), 5);
        QTRY_COMPARE(child<QLabel>(panel, "label_statConnectedValue")->text(), QStringLiteral("1"));
        QVERIFY(m_group->setLegState(groupId, QStringLiteral("5550101"), QStringLiteral("Alerting_ST")));
        QTRY_COMPARE(child<QLabel>(panel, "label_statRingingValue")->text(), QStringLiteral("1"));

        // the PBX pauses and resumes the group: the softphone tells the panel
        const QString creator = m_group->group(groupId).creatorId;
        m_group->sendGroupState(groupId, QStringLiteral("Pause_ST"), creator);
        QTRY_VERIFY(panel->logText().contains(QStringLiteral("Pause on")));
        QVERIFY(panel->isPaused());
        m_group->sendGroupState(groupId, QStringLiteral("Create_ST"), QStringLiteral("someone else"));
        QTRY_VERIFY(!panel->isPaused());
        QVERIFY(panel->logText().contains(QStringLiteral("Pause off")));
        // the panel's pause button asks the softphone, which asks the PBX
        const int pausesNow = received("Calls", "GroupPause_REQ");
        emit child<QPushButton>(panel, "pushButton_pause")->released();
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupPause_REQ"), TiedProcess::kEventLimitMs, pausesNow + 1));
        if (QWidget *xml = m_controller->xmlTrafficWindow())
            xml->hide(); // opened by the tool key above, it would cover the conference
        shots(QStringLiteral("console-adhoc-conference"));

        // a conference in a call is never closed
        QVERIFY(w()->linesPanel()->tryToCloseConference());
        QVERIFY(w()->isConferenceShown());
        m_group->endGroup(groupId);
        QTRY_VERIFY(!panel->isInCall());

        // saved onto its tile, closed, opened again from the tile
        emit child<QPushButton>(panel, "pushButton_save")->released();
        const QString confId = slot->confId();
        QSqlQuery row(w()->database());
        row.prepare(QStringLiteral("SELECT posX, posY, desktopNum FROM hlmb_desktop_contacts WHERE contactid = ?"));
        row.addBindValue(confId);
        QVERIFY(row.exec() && row.next());
        QCOMPARE(QPoint(row.value(0).toInt(), row.value(1).toInt()), QPoint(1, 0));
        QCOMPARE(row.value(2).toInt(), 0);
        WidgetForDesktop *tile = w()->desktopManager()->desktop(0)->tileAt(1, 0);
        QVERIFY(tile);
        QCOMPARE(tile->getConferenceId(), confId);
        emit child<QPushButton>(panel, "pushButton_close")->released();
        QVERIFY(!w()->isConferenceShown());
        QCOMPARE(w()->mainTabs()->currentWidget(), w()->mainTabs()->widget(0));
        QCOMPARE(w()->mainTabs()->tabText(0), QStringLiteral("Desktop"));
        QVERIFY(desk->getPartsNumbers().isEmpty());
        emit w()->desktopManager()->showConference(confId, QStringLiteral("Conference"));
        QVERIFY(w()->isConferenceShown());
        QCOMPARE(w()->mainTabs()->tabText(w()->mainTabs()->indexOf(desk)), QStringLiteral("  Conference: Conference  "));
        QCOMPARE(desk->getPartsNumbers(), QStringList({QStringLiteral("97001"), QStringLiteral("5550101")}));
        QCOMPARE(child<QLabel>(panel, "label_statAllValue")->text(), QStringLiteral("2"));
        // a member routed into the saved conference changes it: the counter follows, closing asks
        w()->digits()->setText(QStringLiteral("555 0102"));
        QTest::mouseClick(child<QPushButton>(w(), "pushButton_dial"), Qt::LeftButton);
        QTRY_COMPARE(child<QLabel>(panel, "label_statAllValue")->text(), QStringLiteral("3"));
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::No, &script));
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_close"), Qt::LeftButton);
        QTRY_VERIFY(script.done());
        QCOMPARE(script.texts(), QStringList{QStringLiteral("The conference is modified. Save changes?")});
        QVERIFY(!w()->isConferenceShown());
        QCOMPARE(w()->mainTabs()->tabText(0), QStringLiteral("Desktop"));
    }

    // An incoming caller named from the directory, on the program's whole road: the peer rings,
    // the softphone shows the caller in the console's call window and asks the console, whose
    // directory tab looks the number up; the entry owning exactly that number wins over one whose
    // number only ends with it. A directory that accepts and never answers (slapd stopped with
    // SIGSTOP) blocks nothing: the call shows at once, the GUI thread keeps turning while the
    // look-up waits, and the look-up gives up at its limit and only logs. An answer that comes
    // after its call has ended names no later call. A number called from the directory's results
    // names its later call, without its prefix, from the tab's memory.
    void incomingCallNamedFromTheDirectory()
    {
        SlapdProcess slapd;
        slapd.addPerson(QStringLiteral("Ola Long"), {QStringLiteral("48600123")});
        slapd.addPerson(QStringLiteral("Piotr Exact"), {}, {QStringLiteral("600123")});
        slapd.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("2000")}, {QStringLiteral("601200300")});
        QVERIFY(slapd.start());
        // an anonymous bind: this directory lets anyone read
        ConsoleStart::writeDirectory(slapd.host(), quint16(slapd.port()), true);
        emit m_controller->preferencesWindow()->LDAPchanged();
        QCOMPARE(w()->mainTabs()->tabText(2), QStringLiteral("LDAP"));
        // the settings page's test searches through the console's directory tab and shows its report
        PreferencesWidget *page = m_controller->preferencesWindow();
        page->findChild<QLineEdit *>(QStringLiteral("lineEdit_testTextToFind"))->setText(QStringLiteral("Jan"));
        emit page->findChild<QPushButton *>(QStringLiteral("pushButton_test"))->released();
        auto *report = page->findChild<QTextBrowser *>(QStringLiteral("textBrowser_testLogs"));
        QTRY_VERIFY_WITH_TIMEOUT(report->toPlainText().startsWith(QStringLiteral("Conection OK")), kPeerWaitMs);
        HLMB_LDAPwidget *ldap = w()->ldap();
        CallWidget *call = w()->getCallWidget();
        HLMB_MiniCallWidget *mini = corner()->getMiniCallWidget();
        selectTab(QStringLiteral("Desktop"));

        sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("801"), QStringLiteral("600123"));
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), QStringLiteral("600123"), kPeerWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledComment(), QStringLiteral("Piotr Exact"), kPeerWaitMs);
        QCOMPARE(mini->nameText(), QStringLiteral("Piotr Exact"));
        QVERIFY(PaintWait::paintedAgain(w()));
        shots(QStringLiteral("console-call-named-from-ldap"));
        endCall(QStringLiteral("801"));

        // the directory freezes: the program's limit for the look-up, shortened here; the
        // operator's searches keep the program's own limit and replace each other while they wait
        const int limitMs = 2000;
        ldap->setTimeLimits(HLMB_LDAPwidget::InteractiveTimeLimitMs, limitMs);
        slapd.freeze();
        for (int i = 0; i < 5; ++i)
            ldap->startSearch(QStringLiteral("Jan"));
        // the event loop is measured once the window's own work after its start is over
        QVERIFY(LoopWatch::waitUntilQuiet());
        {
            LogCapture log;
            const QString gaveUp = QStringLiteral("look-up of \"2000\" failed");
            QElapsedTimer clock;
            clock.start();
            sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("802"), QStringLiteral("2000"));
            QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), QStringLiteral("2000"), kPeerWaitMs);
            QVERIFY(!log.contains(gaveUp));
            QCOMPARE(mini->nameText(), QStringLiteral("2000"));
            LoopWatch loop;
            QTRY_VERIFY_WITH_TIMEOUT(log.contains(gaveUp), limitMs + 10000);
            // it waited for the directory's limit and for nobody else: a look-up queued behind the
            // operator's searches would give up only after their limit
            QVERIFY2(clock.elapsed() >= limitMs - 100 && clock.elapsed() < HLMB_LDAPwidget::InteractiveTimeLimitMs,
                     qPrintable(QString::number(clock.elapsed())));
            QVERIFY2(loop.longestPauseMs() < 250, qPrintable(QString::number(loop.longestPauseMs())));
            QVERIFY(log.contains(QStringLiteral("Timed out")));
            // the call rings on unnamed
            QCOMPARE(call->getCalledNumber(), QStringLiteral("2000"));
            QCOMPARE(call->getCalledComment(), QString());
            QVERIFY(call->isCallActive());
        }
        endCall(QStringLiteral("802"));

        // A look-up that waits for the frozen directory past its call's end; the next caller, named
        // by the PBX, has a number ending with the first one's. The late answer leaves it alone.
        ldap->setTimeLimits(HLMB_LDAPwidget::InteractiveTimeLimitMs, HLMB_LDAPwidget::InteractiveTimeLimitMs);
        QSignalSpy found(ldap, &HLMB_LDAPwidget::ldapFoundNameForNumber);
        sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("803"), QStringLiteral("600123"));
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), QStringLiteral("600123"), kPeerWaitMs);
        endCall(QStringLiteral("803"));
        sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("804"), QStringLiteral("48600123"), QStringLiteral("Reception"));
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledComment(), QStringLiteral("Reception"), kPeerWaitMs);
        slapd.resume();
        QVERIFY(found.wait(NtTry::limit(20000)));
        QCOMPARE(found.first(), (QVariantList{QStringLiteral("Piotr Exact"), QStringLiteral("600123")}));
        QCOMPARE(call->getCalledNumber(), QStringLiteral("48600123"));
        QCOMPARE(call->getCalledComment(), QStringLiteral("Reception"));
        QCOMPARE(mini->nameText(), QStringLiteral("Reception"));
        endCall(QStringLiteral("804"));

        // called from the results; later that number calls in without its prefix, when the
        // directory is gone
        QSignalSpy reports(ldap, &HLMB_LDAPwidget::logsFromLDAP);
        ldap->startSearch(QStringLiteral("Jan"));
        QVERIFY(reports.wait(NtTry::limit(20000)));
        QCOMPARE(reports.first().first().toString(), QStringLiteral("Conection OK<br>Found contacts:1"));
        auto *results = child<QTextBrowser>(ldap, "textBrowser_contacts");
        const QStringList links = richTextLinks(results);
        QCOMPARE(links.size(), 3);
        QSignalSpy calls(w(), &MainWindowHelmsboard::callRequested);
        const int dials = received("Calls", "Dial_REQ");
        emit results->anchorClicked(QUrl(links.at(1)));
        QCOMPARE(calls.count(), 1);
        QCOMPARE(calls.first().at(0).toString(), QStringLiteral("601200300"));
        // The dial leaves once the colleague's calls are known (or their wait is over): a later
        // case's own dial must not meet it on its way
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), kPeerWaitMs, dials + 1));
        QCOMPARE(m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).last().value(QStringLiteral("Number")),
                 QStringLiteral("601200300"));
        m_controller->softphoneManager()->disconnectVoIPcall();
        slapd.stop();
        found.clear();
        sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("805"), QStringLiteral("1200300"));
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), QStringLiteral("1200300"), kPeerWaitMs);
        QCOMPARE(found.size(), 1);
        QCOMPARE(call->getCalledComment(), QStringLiteral("Jan Kowalski"));
        QCOMPARE(mini->nameText(), QStringLiteral("Jan Kowalski"));
        endCall(QStringLiteral("805"));

        // the directory off again: the tab goes, incoming numbers are no longer looked up
        LdapSettings off = LdapSettings::read();
        off.enable = false;
        off.incomingLookup = false;
        off.write();
        emit m_controller->preferencesWindow()->LDAPchanged();
        QVERIFY(!tabTexts().contains(QStringLiteral("LDAP")));
        QVERIFY(!AppGlobals::isLdapIncomingLookup());
    }

    // Outside texts with markup reach the console as typed: a contact renamed in the PBX's book
    // (through the synchronisation into the console's book and onto a desktop tile), the name the
    // PBX gives an incoming caller and a desktop's title. No label that
    // received one guesses its format. A screenshot of them.
    void outsideTextsAsTyped()
    {
        const QString marked = QStringLiteral("<font color=red size=7>HACK</font> & <b>Co</b>");
        const QString marker = QStringLiteral("<font color=red");
        // a subscriber of the generated book, renamed on the PBX
        int contactId = 0;
        QString extNo;
        {
            QSqlQuery q(w()->database());
            QVERIFY(q.exec(QStringLiteral("SELECT contactid, extno FROM contacts WHERE extno <> '' AND contactid < 9000 "
                                          "ORDER BY contactid LIMIT 1")));
            QVERIFY(q.next());
            contactId = q.value(0).toInt();
            extNo = q.value(1).toString();
        }
        m_modules.sync->renameContact(contactId, marked);
        m_modules.sync->announceChange(PeerSync::Book);
        const auto bookName = [this, contactId] {
            QSqlQuery q(w()->database());
            q.prepare(QStringLiteral("SELECT name FROM contacts WHERE contactid = ?"));
            q.addBindValue(contactId);
            return q.exec() && q.next() ? q.value(0).toString() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(bookName(), marked, kPeerWaitMs);

        // onto a tile of the desktop as the tile editor puts it, and a desktop titled with markup
        selectTab(QStringLiteral("Desktop"));
        HLMB_DesktopWidget *desktop = w()->desktopManager()->desktop(0);
        QTRY_VERIFY(desktop->isInitialised());
        desktop->onChangeDesktopWidget(bookName(), extNo, QPoint(0, 0), 0);
        QSettings().setValue(QStringLiteral("User/hlmb_desktops/desktop0name"), marked);
        w()->desktopManager()->onRefreshDesktopSettings();
        QCOMPARE(desktop->getDesktopName(), marked.left(HLMB_DesktopWidget::MaxNameLength));

        // a caller the PBX names
        sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("821"), QStringLiteral("600900100"), marked);
        QTRY_COMPARE_WITH_TIMEOUT(w()->getCallWidget()->getCalledComment(), marked, kPeerWaitMs);
        QStringList guessed;
        int received = 0;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (const QLabel *label : top->findChildren<QLabel *>()) {
                if (!label->text().contains(marker) && !label->text().contains(marker.toHtmlEscaped()))
                    continue;
                ++received;
                // shown as typed: plain text, or rich text that holds it escaped
                if (label->textFormat() == Qt::AutoText ||
                    (label->textFormat() == Qt::RichText && label->text().contains(marker)))
                    guessed << label->objectName() + QStringLiteral(" in ") + QString::fromLatin1(top->metaObject()->className());
            }
        }
        QVERIFY2(guessed.isEmpty(), qPrintable(guessed.join(QStringLiteral(", "))));
        // the tile, the call window and the corner at least
        QVERIFY2(received >= 3, qPrintable(QString::number(received)));
        QCOMPARE(desktop->tileAt(0, 0)->getName(), marked);
        shots(QStringLiteral("console-markup-names"));

        endCall(QStringLiteral("821"));
        desktop->onDeleteDesktopWidget(QPoint(0, 0));
        QSettings().remove(QStringLiteral("User/hlmb_desktops/desktop0name"));
        w()->desktopManager()->onRefreshDesktopSettings();
    }

    // The History tab with the keyboard alone, every key the X server's own: Tab brings the keys
    // into the table, Down moves its row, Enter dials the row's number at the PBX (a conference's
    // row has none); the menu key and Shift+F10 open the row's actions, playing only where the
    // call was recorded, adding only a number outside the book; their letters add the number
    // through the book's form and play the recording as the row's links do.
    void historyByKeys()
    {
        using XServerInput::pressKey;
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const struct
        {
            int hId;
            const char *time;
            int type;
            const char *number;
            int record;
        } calls[] = {{9101, "07:01:00", 1, "555123456", 1},
                     {9102, "07:02:00", 2, "97001", 0},
                     {9103, "07:03:00", 72, "conf9", 0},
                     {9104, "07:04:00", 3, "555999000", 0}};
        for (const auto &call : calls) {
            QSqlQuery q(w()->database());
            q.prepare(QStringLiteral("INSERT INTO history (source, HId, StartTime, HType, CNumber, CName, DurationTime, "
                                     "Record, Unread) VALUES (0, ?, ?, ?, ?, '', 30, ?, 0)"));
            q.addBindValue(call.hId);
            q.addBindValue(today + QLatin1Char(' ') + QLatin1String(call.time));
            q.addBindValue(call.type);
            q.addBindValue(QLatin1String(call.number));
            q.addBindValue(call.record);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        HLMB_HistoryWidget *history = w()->history();
        MyTableView *table = history->table();
        QSignalSpy loaded(history, &HLMB_HistoryWidget::historyLoaded);
        QTRY_VERIFY(w()->isVisible());
        selectTab(MainWindowHelmsboard::tr("History"));
        history->onUpdateHistory();
        QVERIFY(loaded.wait(TiedProcess::kEventLimitMs));
        const auto rowOf = [history](const QString &number) {
            for (int r = 0; r < history->historyModel()->rowCount(); ++r)
                if (history->historyModel()->item(r, 2)->text() == number)
                    return r;
            return -1;
        };
        // the row the keys are on, moved there with Down and Up as a person does
        const auto goTo = [&](const QString &number) {
            const int row = rowOf(number);
            for (int k = 0; k < 40 && table->currentIndex().row() != row; ++k) {
                const int from = table->currentIndex().row();
                if (!pressKey(from < row ? QStringLiteral("Down") : QStringLiteral("Up")))
                    return false;
                if (!QTest::qWaitFor([&] { return table->currentIndex().row() != from; }, TiedProcess::kEventLimitMs))
                    return false;
            }
            return row >= 0 && table->currentIndex().row() == row;
        };
        // empty when the key opened the row's menu, else where the key may have gone
        QString opened;
        const auto openMenu = [&](const QString &key) {
            if (!pressKey(key))
                return QStringLiteral("the key %1 could not be pressed").arg(key);
            if (QTest::qWaitFor([history] { return history->rowMenu()->isVisible(); }, TiedProcess::kEventLimitMs))
                return QString();
            const QWidget *focus = QApplication::focusWidget();
            const QWidget *popup = QApplication::activePopupWidget();
            return QStringLiteral("the key %1 opened no row menu; focus on %2, active window %3, popup %4; X focus: %5")
                .arg(key, focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName()
                                : QStringLiteral("nothing"),
                     w()->isActiveWindow() ? QStringLiteral("the console") : QStringLiteral("another"),
                     popup ? QString::fromLatin1(popup->metaObject()->className()) : QStringLiteral("none"),
                     XServerInput::xFocusHolder(w()));
        };
        const auto action = [history](const char *name) {
            return history->rowMenu()->findChild<QAction *>(QLatin1String(name));
        };
        // the letter a menu entry is chosen with, in this run's language
        const auto letter = [&action](const char *name) {
            const QString text = action(name)->text();
            return text.mid(text.indexOf(QLatin1Char('&')) + 1, 1).toLower();
        };

        // the pointer away from the rows, which it would choose as it passes over them
        const QPoint aside = (QPointF(w()->geometry().topLeft() + QPoint(2, 2)) * w()->devicePixelRatioF()).toPoint();
        QVERIFY(XServerInput::xdotool(
            {QStringLiteral("mousemove"), QString::number(aside.x()), QString::number(aside.y())}));
        w()->activateWindow();
        WAIT_VERIFY2(w()->isActiveWindow() && XServerInput::xFocusIsOn(w()), "the console never had the keyboard");
        for (int k = 0; k < 40 && QApplication::focusWidget() != table; ++k) {
            QVERIFY(pressKey(QStringLiteral("Tab")));
            QVERIFY(passPostedEvents());
        }
        QCOMPARE(QApplication::focusWidget(), table);
        QVERIFY(table->currentIndex().isValid());

        // Enter on the conference's row dials nothing; on the stranger's row its number (while no
        // edit or conference of an earlier case takes the number instead)
        QTRY_VERIFY2(!w()->isDesktopEdit() && !w()->isConferenceShown() && !w()->isRoomEdit(),
                     qPrintable(QStringLiteral("desktop edit %1, conference %2, room edit %3")
                                    .arg(w()->isDesktopEdit())
                                    .arg(w()->isConferenceShown())
                                    .arg(w()->isRoomEdit())));
        // nor the dial of an earlier case within the second in which the softphone takes a second
        // dial for a repeated press
        QTRY_VERIFY_WITH_TIMEOUT(!m_controller->softphoneManager()->isDialGuarded(), kPeerWaitMs);
        const int dials = received("Calls", "Dial_REQ");
        QVERIFY(goTo(QStringLiteral("conf9")));
        QVERIFY(pressKey(QStringLiteral("Return")));
        QVERIFY(goTo(QStringLiteral("555999000")));
        QVERIFY(pressKey(QStringLiteral("Return")));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), kPeerWaitMs, dials + 1));
        QVERIFY(peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this));
        QCOMPARE(received("Calls", "Dial_REQ"), dials + 1);
        QCOMPARE(m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).last().value(QStringLiteral("Number")),
                 QStringLiteral("555999000"));
        m_controller->softphoneManager()->disconnectVoIPcall();
        w()->activateWindow();
        WAIT_VERIFY2(w()->isActiveWindow() && XServerInput::xFocusIsOn(w()), "the console never had the keyboard");
        for (int k = 0; k < 40 && QApplication::focusWidget() != table; ++k) {
            QVERIFY(pressKey(QStringLiteral("Tab")));
            QVERIFY(passPostedEvents());
        }
        QCOMPARE(QApplication::focusWidget(), table);

        // what each row's menu offers: a known number is not added, a conference not called,
        // only the recorded call played
        const struct
        {
            const char *number;
            bool call, add, play;
        } offers[] = {{"555999000", true, true, false},
                      {"conf9", false, false, false},
                      {"97001", true, false, false},
                      {"555123456", true, true, true}};
        for (const auto &offer : offers) {
            QVERIFY2(goTo(QLatin1String(offer.number)), offer.number);
            QSignalSpy shown(history->rowMenu(), &QMenu::aboutToShow);
            QVERIFY2((opened = openMenu(QStringLiteral("Menu"))).isEmpty(), qPrintable(opened));
            QCOMPARE(action("historyCallAction")->isEnabled(), offer.call);
            QCOMPARE(action("historyAddAction")->isEnabled(), offer.add);
            QCOMPARE(action("historyPlayAction")->isEnabled(), offer.play);
            QVERIFY(pressKey(QStringLiteral("Escape")));
            WAIT_VERIFY2(!history->rowMenu()->isVisible(), "the row's menu stayed open");
            QCOMPARE(QApplication::focusWidget(), table);
            // shown once: the request the window system makes of the menu key, which came
            // before the Escape, opened no second one
            QCOMPARE(shown.count(), 1);
        }

        // the right button on the known number's row: that row's menu, the row the keys' one
        const int known = rowOf(QStringLiteral("97001"));
        const QPoint onKnown =
            table->viewport()->mapToGlobal(table->visualRect(history->historyModel()->index(known, 3)).center());
        QVERIFY(XServerInput::clickAt(onKnown, 3));
        WAIT_VERIFY2(history->rowMenu()->isVisible(), "the right button opened no row menu");
        QCOMPARE(table->currentIndex().row(), known);
        QVERIFY(!action("historyAddAction")->isEnabled());
        QVERIFY(pressKey(QStringLiteral("Escape")));
        WAIT_VERIFY2(!history->rowMenu()->isVisible(), "the row's menu stayed open");
        QVERIFY(XServerInput::xdotool(
            {QStringLiteral("mousemove"), QString::number(aside.x()), QString::number(aside.y())}));
        QVERIFY(goTo(QStringLiteral("555123456")));

        // Shift+F10 on the recorded call, then the letter of playing: its recordings are asked
        // for as by its link
        QVERIFY2((opened = openMenu(QStringLiteral("shift+F10"))).isEmpty(), qPrintable(opened));
        QVERIFY(action("historyCallAction")->text().startsWith(HLMB_HistoryWidget::tr("&Call %1").arg(QStringLiteral("555123456"))));
        const QString language = qEnvironmentVariable("NT_CONSOLE_LANGUAGE");
        WindowShots::saveWithPopup(w(), history->rowMenu(),
                                   QStringLiteral("console-history-row-menu")
                                       + (language.isEmpty() ? QString() : QLatin1Char('-') + language),
                                   AppGlobals::isDarkMode());
        const int tokens = received("Log", "GetWebToken_REQ");
        // the peer serves no web module: the player, having asked it for the call's list, says
        // there is none
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        QVERIFY(pressKey(letter("historyPlayAction")));
        WAIT_VERIFY2(!history->rowMenu()->isVisible(), "the row's menu stayed open");
        QCOMPARE(w()->player()->historyId(), QStringLiteral("9101"));
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Log"), QStringLiteral("GetWebToken_REQ"), kPeerWaitMs, tokens + 1));
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), kPeerWaitMs);
        QCOMPARE(script.texts(), QStringList{PlayWidget::tr("No recordings in PBX or you don't have a permission to read it.")});
        w()->player()->hide();
        w()->activateWindow();
        WAIT_VERIFY2(w()->isActiveWindow() && XServerInput::xFocusIsOn(w()), "the console never had the keyboard");
        WAIT_COMPARE(QApplication::focusWidget(), table);

        // the menu key, then the letter of adding: the book takes the number, its add button the
        // keys, and Space opens the new contact's form with it
        QVERIFY2((opened = openMenu(QStringLiteral("Menu"))).isEmpty(), qPrintable(opened));
        QSignalSpy added(history, &HLMB_HistoryWidget::addNumberToBook);
        const QString addText = action("historyAddAction")->text();
        const bool addEnabled = action("historyAddAction")->isEnabled();
        QVERIFY(pressKey(letter("historyAddAction")));
        // (a failure says where the keys went: the menu still open, the add entry not taken, or
        // another window's focus)
        WAIT_VERIFY2(w()->mainTabs()->currentWidget()->findChild<HLMB_bookWidget *>() == w()->book(),
                     qPrintable(QStringLiteral("the book's tab did not come; row menu %1; its add entry \"%2\" %3 "
                                               "when the letter was pressed, taken %4 times; X focus: %5")
                                    .arg(history->rowMenu()->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"),
                                         addText, addEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                                    .arg(added.count())
                                    .arg(XServerInput::xFocusHolder(w()))));
        QCOMPARE(w()->book()->pendingNumber(), QStringLiteral("555123456"));
        WAIT_COMPARE(QApplication::focusWidget(), w()->book()->findChild<QWidget *>(QStringLiteral("pushButton_contact_add")));
        // (a window of another program on the display would take the key)
        WAIT_VERIFY2(XServerInput::xFocusIsOn(w()), qPrintable(XServerInput::xFocusHolder(w())));
        QVERIFY(pressKey(QStringLiteral("space")));
        const auto shownForm = []() -> AddContactForm * {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<AddContactForm *>(top); found && found->isVisible())
                    return found;
            return nullptr;
        };
        WAIT_VERIFY2(shownForm(), "Space on the add button opened no contact form");
        AddContactForm *form = shownForm();
        QCOMPARE(form->rowsShown(), 1);
        QCOMPARE(form->shownRows().first()->getNumber(), QStringLiteral("555123456"));
        form->hide();
        // leaving the book locks it again
        selectTab(MainWindowHelmsboard::tr("Desktop"));
        QTRY_VERIFY(w()->book()->pendingNumber().isEmpty());
    }

    // At this run's scale and on this run's screen: the console covers its screen and no more,
    // every main tab can be reached and shows its whole title, a desktop whose grid leaves tiles
    // out says so under it, the history's column titles stay whole once its rows need the scroll
    // bar, the preferences of the logged-in account lie inside the available area with OK in
    // reach, and no text of any of them is cut. Screenshots of each.
    void fitsTheScreen()
    {
        QScreen *screen = w()->windowHandle()->screen();
        // the pictures of a screen of the test's own are told apart by its size
        const QString size = qEnvironmentVariableIsSet("NT_CONSOLE_SCREEN")
                                 ? QLatin1Char('-') + qEnvironmentVariable("NT_CONSOLE_SCREEN").section(QLatin1Char('x'), 0, 1)
                                 : QString();
        const QRect available = screen->availableGeometry();
        QTRY_VERIFY(w()->isVisible());
        QVERIFY2(screen->geometry().contains(w()->frameGeometry()),
                 qPrintable(QStringLiteral("%1 %2").arg(rectText(w()->frameGeometry()), rectText(screen->geometry()))));

        // all tabs in view at once and the corner covering none of them; each shows its title whole
        QTabBar *bar = w()->mainTabs()->tabBar();
        const auto within = [this](QWidget *widget) { return QRect(widget->mapTo(w(), QPoint(0, 0)), widget->size()); };
        QTRY_VERIFY2(!within(bar).intersects(within(corner())),
                     qPrintable(rectText(within(bar)) + rectText(within(corner()))));
        QVERIFY(corner()->isVisible());
        QVERIFY(w()->rect().contains(within(corner())));
        QVERIFY2(bar->tabRect(bar->count() - 1).right() <= bar->width(),
                 qPrintable(QString::number(bar->tabRect(bar->count() - 1).right())));
        for (int i = 0; i < bar->count(); ++i) {
            bar->setCurrentIndex(i);
            QApplication::processEvents();
            const QRect tab = bar->tabRect(i);
            QVERIFY2(bar->rect().contains(tab), qPrintable(bar->tabText(i) + rectText(tab)));
            int textWidth = 0;
            for (const QString &line : bar->tabText(i).split(QLatin1Char('\n')))
                textWidth = qMax(textWidth, bar->fontMetrics().horizontalAdvance(line));
            QVERIFY2(tab.width() >= textWidth, qPrintable(bar->tabText(i)));
        }
        selectTab(QStringLiteral("Desktop"));

        // a tile beyond the columns shown now: the desktop says so, and no more once it is gone;
        // a tile below the rows in sight is scrolled to, not hidden
        HLMB_DesktopWidget *desktop = w()->desktopManager()->desktop(0);
        QTRY_VERIFY(desktop->isInitialised());
        const QSize grid = desktop->getColsAndRows();
        QVERIFY2(grid.width() >= 1 && grid.height() >= 1, qPrintable(QString::number(grid.width())));
        QVERIFY(w()->desktopManager()->hiddenTilesText().isEmpty());
        const auto placeTile = [this](int x, int y, const QString &name) {
            QSqlQuery q(w()->database());
            q.prepare(QStringLiteral("INSERT INTO hlmb_desktop_contacts (contactid, isConference, name, number, posX, "
                                     "posY, desktopNum) VALUES ('', 0, ?, '97001', ?, ?, 0)"));
            q.addBindValue(name);
            q.addBindValue(x);
            q.addBindValue(y);
            return q.exec();
        };
        {
            QSqlQuery q(w()->database());
            QVERIFY(q.exec(QStringLiteral("DELETE FROM hlmb_desktop_contacts WHERE desktopNum = 0 AND posX = 0 AND posY = 0")));
        }
        QVERIFY(placeTile(0, 0, QStringLiteral("Shown")));
        QVERIFY(placeTile(grid.width(), 0, QStringLiteral("Beyond the columns")));
        QVERIFY(placeTile(0, grid.height(), QStringLiteral("Beyond the rows")));
        desktop->reloadTiles();
        QCOMPARE(desktop->hiddenTileCount(), 1);
        const QString warning = w()->desktopManager()->hiddenTilesText();
        QVERIFY2(warning.startsWith(QStringLiteral("Tiles hidden on this desktop: 1.")), qPrintable(warning));
        auto *rowsBar = child<QScrollBar>(desktop, "scrollBar_rows");
        QTRY_VERIFY(rowsBar->isVisible());
        QVERIFY(rowsBar->maximum() + rowsBar->pageStep() >= grid.height() + 1);
        auto *warningLabel = child<QLabel>(w()->desktopManager(), "label_hiddenTiles");
        QVERIFY(warningLabel->isVisible());
        QVERIFY(w()->rect().contains(QRect(warningLabel->mapTo(w(), QPoint(0, 0)), warningLabel->size())));
        QVERIFY2(WindowShots::clippedTexts(w()).isEmpty(), qPrintable(WindowShots::clippedTexts(w()).join('|')));
        shots(QStringLiteral("console-desktop-hidden-tiles") + size);
        {
            QSqlQuery q(w()->database());
            QVERIFY(q.exec(QStringLiteral("DELETE FROM hlmb_desktop_contacts WHERE desktopNum = 0 AND name IN "
                                          "('Shown', 'Beyond the columns', 'Beyond the rows')")));
        }
        desktop->reloadTiles();
        QCOMPARE(desktop->hiddenTileCount(), 0);
        QVERIFY(w()->desktopManager()->hiddenTilesText().isEmpty());
        QVERIFY(!warningLabel->isVisible());
        QTRY_VERIFY(!rowsBar->isVisible());

        // the history with more rows than it can show
        {
            QSqlQuery q(w()->database());
            q.prepare(QStringLiteral("INSERT INTO history (source, HId, StartTime, HType, CNumber, CName, "
                                     "DurationTime, Record, Unread) VALUES (1, ?, ?, 2, ?, ?, 10, 0, 0)"));
            for (int i = 0; i < 80; ++i) {
                q.addBindValue(900000 + i);
                q.addBindValue(QDateTime::currentDateTime().addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                q.addBindValue(QString::number(5000 + i));
                q.addBindValue(QStringLiteral("Caller %1").arg(i));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        selectTab(QStringLiteral("History"));
        QSignalSpy loaded(w()->history(), &HLMB_HistoryWidget::historyLoaded);
        w()->history()->onUpdateHistory();
        QVERIFY(loaded.wait(NtTry::limit(30000)));
        MyTableView *table = w()->history()->table();
        QTRY_VERIFY(table->verticalScrollBar()->isVisible());
        QHeaderView *header = table->horizontalHeader();
        for (int column = 1; column < header->count(); ++column) {
            // a narrow table folds a column into another
            if (header->isSectionHidden(column))
                continue;
            const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
            // a column with an icon may show it in place of its title, which it then says under
            // the pointer
            if (header->sectionSize(column) < header->sectionSizeHint(column)
                && !header->model()->headerData(column, Qt::Horizontal, Qt::DecorationRole).isNull()) {
                const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                header->height() / 2);
                QHelpEvent hover(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
                QCoreApplication::sendEvent(header->viewport(), &hover);
                QTRY_VERIFY(QToolTip::isVisible());
                QCOMPARE(QToolTip::text(), title);
                QToolTip::hideText();
                continue;
            }
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(title).arg(header->sectionSize(column))
                                    .arg(header->sectionSizeHint(column))));
        }
        // the last column still takes the room the others leave, and no more: nothing to read
        // sideways, also where a narrow screen folds columns into others
        QVERIFY(header->sectionPosition(6) + header->sectionSize(6) >= table->viewport()->width());
        QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
        QVERIFY2(WindowShots::clippedTexts(w()).isEmpty(), qPrintable(WindowShots::clippedTexts(w()).join('|')));
        shots(QStringLiteral("console-history-scrolled") + size);
        selectTab(QStringLiteral("Desktop"));

        // the preferences of the logged-in account, opened from the corner: the program places
        // them once they have their final size and frame
        PreferencesWidget *p = m_controller->preferencesWindow();
        QTest::mouseClick(child<QPushButton>(corner(), "pushButton_preferences"), Qt::LeftButton);
        QTRY_VERIFY(p->isVisible());
        QVERIFY(NtTry::exposed(p));
        QTRY_VERIFY2(available.contains(p->frameGeometry()),
                     qPrintable(QStringLiteral("%1 %2").arg(rectText(p->frameGeometry()), rectText(available))));
        for (QPushButton *ok : p->findChildren<QPushButton *>()) {
            if (ok->isVisible() && ok->text().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0)
                QVERIFY(p->rect().contains(QRect(ok->mapTo(p, QPoint(0, 0)), ok->size())));
        }
        QVERIFY2(WindowShots::clippedTexts(p).isEmpty(), qPrintable(WindowShots::clippedTexts(p).join('|')));
        shots(QStringLiteral("console-preferences") + size, p);
        p->hide();
        twoScreens();
        p->moveToScreen(QStringLiteral("DP-1"));

        // every other window the console has open
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != w() && top->windowHandle())
                QVERIFY2(available.contains(top->frameGeometry()),
                         qPrintable(top->metaObject()->className() + rectText(top->frameGeometry())));
        }
    }

    // Every tab and the corner's states in the look of this run, each as the operator sees it: the
    // tab chosen with a click shows its page and the corner, and no text of the window is cut; the
    // power menu shows both its entries whole inside the screen; the corner's call shows the
    // caller's name and number whole.
    void screenshots()
    {
        const bool dark = AppGlobals::isDarkMode();
        QTabBar *bar = w()->mainTabs()->tabBar();
        const auto cut = [](QWidget *widget) { return WindowShots::clippedTexts(widget).join(QStringLiteral("; ")); };
        for (int i = 0; i < w()->mainTabs()->count(); ++i) {
            if (!w()->mainTabs()->isTabEnabled(i))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            QTRY_COMPARE(w()->mainTabs()->currentIndex(), i);
            QVERIFY(PaintWait::paintedAgain(w()));
            QString name = w()->mainTabs()->tabText(i).toLower().replace(QLatin1Char('\n'), QLatin1Char('-'));
            name.replace(QLatin1Char(' '), QLatin1Char('-'));
            WindowShots::save(w(), QStringLiteral("console-tab-") + name, dark);
            QVERIFY2(w()->mainTabs()->currentWidget()->isVisible(), qPrintable(name));
            QVERIFY2(corner()->isVisible() && lockButton()->isVisible() == !child<QFrame>(corner(), "frame_edit")->isHidden(),
                     qPrintable(name));
            QVERIFY2(cut(w()).isEmpty(), qPrintable(name + QStringLiteral(": ") + cut(w())));
        }
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
        QTRY_COMPARE(w()->mainTabs()->currentIndex(), 0);

        QMenu *power = corner()->powerMenu();
        power->popup(child<QPushButton>(corner(), "pushButton_mainClose")->mapToGlobal(QPoint(0, 32)));
        QVERIFY(PaintWait::paintedAgain(power));
        QVERIFY(PaintWait::paintedAgain(w()));
        WindowShots::save(w(), QStringLiteral("console-power-menu"), dark);
        QVERIFY(power->isVisible());
        QVERIFY2(w()->windowHandle()->screen()->geometry().contains(power->frameGeometry()),
                 qPrintable(rectText(power->frameGeometry())));
        for (const char *entry : {"menu_minimize", "menu_exit"}) {
            auto *button = child<QPushButton>(power, entry);
            QVERIFY2(button && button->isVisible(), entry);
            QVERIFY2(QRect(QPoint(0, 0), power->size()).contains(QRect(button->mapTo(power, QPoint(0, 0)), button->size())),
                     entry);
        }
        QVERIFY2(cut(power).isEmpty(), qPrintable(cut(power)));
        power->hide();

        HLMB_MiniCallWidget *mini = corner()->getMiniCallWidget();
        mini->setCallVisible(true);
        mini->setCallStatusText(QStringLiteral("Call with:"));
        mini->changeCalledNumber(QStringLiteral("2001"));
        mini->changeCalledComment(QStringLiteral("Anna Nowak"));
        mini->setCallTimeText(QStringLiteral("01:23"));
        mini->setMuteButtonVisible(true);
        QVERIFY(PaintWait::paintedAgain(w()));
        WindowShots::save(w(), QStringLiteral("console-corner-call"), dark);
        QVERIFY(mini->isVisible() && mini->isCallShown());
        QCOMPARE(mini->nameText(), QStringLiteral("Anna Nowak"));
        QCOMPARE(mini->callTimeText(), QStringLiteral("01:23"));
        QVERIFY2(cut(corner()).isEmpty(), qPrintable(cut(corner())));
        mini->setCallVisible(false);
    }

    // The screen choice: a change moves the windows and counts down; unconfirmed it reverts,
    // confirmed it is stored; a stored screen that is gone falls back to the primary one.
    void screenChoice()
    {
        PreferencesWidget *p = m_controller->preferencesWindow();
        auto *box = child<QGroupBox>(p, "groupBox_otherThanDefaultMonitor");
        auto *list = child<QComboBox>(p, "comboBox_displays");
        auto *confirm = child<QPushButton>(p, "pushButton_confirnNewDisplay");
        QVERIFY(!box->isHidden());
        p->show();
        p->resize(400, 300);
        QVERIFY(NtTry::exposed(p));
        QVERIFY(PrefsTest::openPage(p, QStringLiteral("General")));
        QTRY_VERIFY(box->isVisible());
        // the box's check mark turned on with the keyboard, as Tab brings it there
        QVERIFY(!box->isChecked());
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        QCOMPARE(list->count(), 2);
        const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
        const int height = QGuiApplication::primaryScreen()->geometry().height();
        QCOMPARE(list->itemText(0), QStringLiteral("Screen: 1  Unknown  (%1x%2) ACTIVE").arg(half).arg(height));
        QCOMPARE(list->itemText(1), QStringLiteral("Screen: 2  Maker Model  (%1x%2) ").arg(half).arg(height));

        chooseFromList(list, 1);
        QCOMPARE(p->currentScreen(), QStringLiteral("DP-2"));
        // centred on the chosen screen as far as the window stays wholly inside the usable area
        const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
        const auto width = [p] { return p->frameGeometry().width(); };
        QTRY_COMPARE(p->pos().x(), qMin(half + (half - width()) / 2, usable.right() + 1 - width()));
        QVERIFY(usable.contains(p->frameGeometry()));
        QVERIFY(!confirm->isHidden());
        QCOMPARE(confirm->text(), QStringLiteral("Confirm screen change  15..."));
        QTRY_COMPARE_WITH_TIMEOUT(confirm->text(), QStringLiteral("Confirm screen change  14..."), 2500);
        // the console's move hands the activation round: the preferences, which hold the
        // confirmation, stay open and come back to the front
        QVERIFY(p->isVisible());
        QTRY_VERIFY(p->isActiveWindow());
        // not confirmed: back on the first screen after 15 s
        QTRY_VERIFY_WITH_TIMEOUT(confirm->isHidden(), 20000);
        QCOMPARE(p->currentScreen(), QStringLiteral("DP-1"));
        QTRY_COMPARE(p->pos().x(), qMax(usable.left(), (half - width()) / 2));
        // and after the move back as well
        QVERIFY(p->isVisible());
        QTRY_VERIFY(p->isActiveWindow());

        // the preferences closed (the operator turned to the console): opened again from the
        // corner, on the page of the screens
        const auto reopen = [this, p] {
            if (!p->isVisible()) {
                QTest::mouseClick(child<QPushButton>(corner(), "pushButton_preferences"), Qt::LeftButton);
                QTRY_VERIFY(p->isVisible());
                QVERIFY(NtTry::exposed(p));
            }
            QVERIFY(PrefsTest::openPage(p, QStringLiteral("General")));
        };
        reopen();
        chooseFromList(list, 1);
        QCOMPARE(p->currentScreen(), QStringLiteral("DP-2"));
        QVERIFY(!confirm->isHidden());
        QTRY_VERIFY(p->isActiveWindow());
        QTRY_VERIFY(confirm->isVisible());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(confirm->isHidden());
        QCOMPARE(QSettings().value(QStringLiteral("User/myScreen")).toString(), QStringLiteral("DP-2"));
        // the change confirmed, the preferences close again when the operator turns to the
        // console
        w()->activateWindow();
        QTRY_VERIFY(!p->isVisible());
        reopen();

        // the next start: the stored screen is gone
        QSettings().setValue(QStringLiteral("User/myScreen"), QStringLiteral("HDMI-9"));
        p->setDisplayOnStartApp(QStringLiteral("DP-1"), QSize(half, height));
        QVERIFY(!child<QFrame>(p, "frame_monitorError")->isHidden());
        QCOMPARE(QSettings().value(QStringLiteral("User/myScreen")).toString(), QStringLiteral("default"));
        p->hide();
    }

    // The mini call widget is silent while hidden and offers the microphone only while allowed;
    // the more-info pop-up hides when another window becomes active.
    void miniWidgetAndPopup()
    {
        HLMB_MiniCallWidget *mini = corner()->getMiniCallWidget();
        QSignalSpy answer(mini, &HLMB_MiniCallWidget::answerCall);
        mini->setCallVisible(false);
        child<QPushButton>(mini, "pushButton_answer")->click();
        QCOMPARE(answer.count(), 0);
        mini->setCallVisible(true);
        child<QPushButton>(mini, "pushButton_answer")->click();
        QCOMPARE(answer.count(), 1);
        mini->setMuteButtonVisible(false);
        mini->setButtonEnable(3, true);
        QVERIFY(!mini->isButtonShown(3));
        mini->changeCalledNumber(QStringLiteral("2001"));
        mini->changeCalledComment(QString());
        QCOMPARE(mini->nameText(), QStringLiteral("2001"));
        mini->setCallVisible(false);

        HLMBi_MoreInfoForm popup;
        popup.setHtml(QStringLiteral("<b>Desk</b> 4"));
        popup.show();
        popup.activateWindow();
        QVERIFY(NtTry::exposed(&popup));
        QTRY_VERIFY(popup.isActiveWindow());
        w()->activateWindow();
        QTRY_VERIFY(!popup.isVisible());

        auto *clock = child<hlmb_clockWidget>(corner(), "widget_clock");
        QTRY_VERIFY(clock->timeText().contains(QTime::currentTime().toString(QStringLiteral("hh:mm"))));
    }

    // Closing from the power menu: hidden at once, the softphone's leg ended, queued work still
    // delivered for about a second, then every window closed.
    void closing()
    {
        LogCapture log;
        bool delivered = false;
        QTimer::singleShot(500, this, [&delivered] { delivered = true; });
        QElapsedTimer took;
        took.start();
        auto *exit = corner()->powerMenu()->findChild<QPushButton *>(QStringLiteral("menu_exit"));
        QVERIFY(exit);
        emit exit->released();
        QVERIFY(took.elapsed() >= 900);
        QVERIFY(delivered);
        QVERIFY(!w()->isVisible());
        QVERIFY(log.contains(QStringLiteral("CLOSE console - menu power button")));
        QVERIFY(log.contains(QStringLiteral("MainWindowHelmsboard::closeApp")));
    }
};

int main(int argc, char **argv)
{
    // another screen size than the session's: an X server of the test's own, with its window
    // manager
    std::unique_ptr<OwnXServer> server;
    if (!OwnXServer::startFor("NT_CONSOLE_SCREEN", server))
        return 1;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestConsoleWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_consolewindow.moc"
