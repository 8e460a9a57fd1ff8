// The console under the receptionist's pointer, as the program builds it: the controller in console
// mode logged in to the PBX test peer (a queue, a conference room of eight members, the group calls
// of ad-hoc conferences), a private directory behind a proxy that can hold its connections, the
// console window full screen on a real X server. Calls come from the peer. Nothing moves while a
// call rings, connects and ends, on any tab with a lock, locked or not, nor when the operator
// changes tab; a chosen room lays out from the font; the room's desktop and the ad-hoc
// conference's desktop fit their tab without sideways scrolling; replaced and stopped directory
// searches give their threads back; directory entries of a name the length of a book, thousands
// of numbers or control characters show in the tab and name a caller at once; an ad-hoc
// conference on a PBX line ends from the console; a book number clicked while a call rings says
// why nothing happens. Screenshots of each in the look of the run.
#include "consolesteadyfixture.h"

#include "../common/loopwatch.h"

#include <QMenu>
#include <QtTest>

class TestConsoleSteady : public ConsoleSteadyFixture
{
    Q_OBJECT

    // the directory's limit of the searches it holds: far past the wait for the one after them,
    // so that one answered only behind them fails on any machine
    static constexpr int kHeldLimitMs = 600000;
    static constexpr int kNamedWithinMs = 120000;

private slots:

    void initTestCase()
    {
        startConsole();
    }


    // The console as it first shows after the login: the call window's part and the lines lie
    // inside the left column and show there (its buttons are on top where they are), not only
    // after some later event lays the column out again.
    void leftColumnShowsAtOnce()
    {
        QWidget *left = w()->leftColumn();
        CallWidget *call = w()->getCallWidget();
        QVERIFY(left->isVisible() && call->isVisible());
        QVERIFY2(onScreen(w()).contains(onScreen(left)), qPrintable(rectText(onScreen(left))));
        QVERIFY2(onScreen(left).contains(onScreen(call)),
                 qPrintable(rectText(onScreen(call)) + QStringLiteral(" in ") + rectText(onScreen(left))));
        // (the part of the lines in sight: a low column scrolls them)
        const QRect lines = onScreen(w()->linesPanel()).intersected(onScreen(w()->linesPanel()->parentWidget()));
        QVERIFY2(!lines.isEmpty() && onScreen(left).contains(lines), qPrintable(rectText(lines)));
        auto *hangUp = child<QPushButton>(call, "pushButton_hangUp");
        QVERIFY(hangUp && hangUp->isVisible());
        QVERIFY2(topmostAt(hangUp).isEmpty(), qPrintable(topmostAt(hangUp)));
        // the column beside the pages, nothing of one over the other
        QVERIFY2(!onScreen(left).intersects(onScreen(w()->mainTabs()->currentWidget())),
                 qPrintable(rectText(onScreen(left)) + QLatin1Char(' ') +
                            rectText(onScreen(w()->mainTabs()->currentWidget()))));
        shots(QStringLiteral("console-first-look"));
    }

    // Every tab's title readable on this run's screen, scale and language, the ad-hoc
    // conference's tab too: whole, or its first word whole before the "…"; every tab inside the
    // bar. The left column stays beside the pages.
    void tabTitlesReadable()
    {
        // a run in another language has that language's words on the tabs
        if (!qEnvironmentVariableIsEmpty("NT_CONSOLE_LANGUAGE"))
            QVERIFY2(shown(QStringLiteral("Desktop")) != QStringLiteral("Desktop"), "no translations loaded");
        closeAdHocConference();
        clickTabThroughServer(QStringLiteral("Desktop"));
        settle();
        QVERIFY2(unreadableTabs().isEmpty(), qPrintable(unreadableTabs()));
        openAdHocConference();
        if (QTest::currentTestFailed())
            return;
        settle();
        QVERIFY2(unreadableTabs().isEmpty(), qPrintable(unreadableTabs()));
        QVERIFY(w()->leftColumn()->isVisible());
        QVERIFY2(!onScreen(w()->leftColumn()).intersects(onScreen(w()->mainTabs()->currentWidget())),
                 qPrintable(rectText(onScreen(w()->leftColumn()))));
        shots(QStringLiteral("console-tab-titles"));
        closeAdHocConference();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
    }

    // a test that failed half-way leaves no call, hold or lock to the next
    void cleanup()
    {
        m_proxy.setHolding(false);
        if (!m_openCall.isEmpty())
            endCall(m_openCall, m_openCaller);
        if (w()->mainTabs()->currentWidget() != w()->conferenceDesktop())
            setUnlocked(false);
    }

    // A room of eight chosen at this run's scale: its card and page lay out from the font, no two
    // widgets of the tab lie over each other or stick out of their parent where nothing scrolls,
    // no text is cut, and a name too long for its tile ends with "…".
    void roomWithEightMembers()
    {
        chooseRoom();
        if (QTest::currentTestFailed())
            return;
        HLMB_staticConferencesWidget *tab = w()->rooms();
        QTRY_VERIFY(roomPage()->isDesktopComplete());
        settle();
        const QStringList faults = overlapsAndOverhangs(tab);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
        QVERIFY2(WindowShots::clippedTexts(tab).isEmpty(), qPrintable(WindowShots::clippedTexts(tab).join('|')));

        // every member readable on its tile: a tile as high as its name's line and buttons
        for (int i = 0; i < 8; ++i) {
            HLMB_StaticConferenceWidgetForSingleConfMember *tile = roomPage()->tileOfMember(QString::number(3001 + i));
            QVERIFY(tile);
            QVERIFY(tile->isVisible());
            QVERIFY2(tile->height() >= tile->faceMinimumSize(tile->isSmall()).height(),
                     qPrintable(QString::number(tile->height())));
            auto *name = child<QLabel>(tile, tile->isSmall() ? "label_nameOrNumber_small" : "label_name");
            QVERIFY(name && name->isVisible());
            QVERIFY2(name->height() >= name->fontMetrics().height(), qPrintable(QString::number(name->height())));
            // a name of eight letters shows whole; a longer one ends with "…" and is whole in the
            // tool tip
            if (i == 2) {
                QVERIFY2(name->text().endsWith(QStringLiteral("…")), qPrintable(name->text()));
                QVERIFY2(name->text().size() >= 6, qPrintable(name->text()));
                QCOMPARE(name->toolTip(), QString::fromUtf8(kLongName));
            } else {
                QCOMPARE(name->text(), QStringLiteral("Member %1").arg(i + 1));
                QCOMPARE(name->toolTip(), QString());
            }
            QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width(),
                     qPrintable(name->text()));
        }
        // the room's counts and its buttons for all members, each whole on its card
        QWidget *card = roomSlot()->getCardWidget();
        for (const char *part : {"label_dialingValue", "label_bridgedValue", "pushButton_join", "pushButton_allMicOn",
                                 "pushButton_allMicOff", "pushButton_callAll", "pushButton_diconnectAll"}) {
            QWidget *p = child<QWidget>(card, part);
            QVERIFY2(p && p->isVisible(), part);
            QVERIFY2(onScreen(card).contains(onScreen(p)), part);
        }
        shots(QStringLiteral("console-room-eight-members"));
    }

    // The chosen room's desktop at this run's scale and screen needs no sideways scrolling: where
    // ten tiles that show an eight-letter name and their buttons are wider than the tab, fewer
    // stand side by side and the room's places wrap onto more lines in their order; every
    // member's name reads whole or ends with "…" and is whole in its tool tip, its buttons whole.
    void roomDesktopFitsTheScreen()
    {
        chooseRoom();
        if (QTest::currentTestFailed())
            return;
        clickTab(QStringLiteral("Conference\nrooms"));
        QTRY_VERIFY(roomPage()->isDesktopComplete());
        settle();
        for (int i = 0; i < 8; ++i) {
            HLMB_StaticConferenceWidgetForSingleConfMember *tile = roomPage()->tileOfMember(QString::number(3001 + i));
            QVERIFY(tile && tile->isVisible() && tile->isSmall());
            auto *name = child<QLabel>(tile, "label_nameOrNumber_small");
            QVERIFY(name && name->isVisible());
            QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width(),
                     qPrintable(name->text()));
            if (name->text() != tile->getName()) {
                QVERIFY2(name->text().endsWith(QStringLiteral("…")) && name->text().size() >= 6, qPrintable(name->text()));
                QCOMPARE(name->toolTip(), tile->getName());
            }
            // the eight letters of "Member 1" tell the members apart
            if (i != 2)
                QCOMPARE(name->text(), QStringLiteral("Member %1").arg(i + 1));
            for (const char *button : {"pushButton_micMute_small", "pushButton_connect_small"}) {
                auto *b = child<QPushButton>(tile, button);
                QVERIFY2(b && b->isVisible(), button);
                QVERIFY2(onScreen(tile).contains(onScreen(b)), qPrintable(QStringLiteral("%1 %2 on %3").arg(
                             QLatin1String(button), rectText(onScreen(b)), rectText(onScreen(tile)))));
            }
        }
        roomDesktopFitsSideways(w());
        if (QTest::currentTestFailed())
            return;
        shots(QStringLiteral("console-room-desktop"));
    }

    // the chosen room's menu entry clicked: its edit page shows once the PBX grants the edit
    QScrollArea *openRoomEdit(const char *entry, int type, const char *areaName)
    {
        auto *card = roomSlot()->getCardWidget();
        QMenu *menu = card->menu();
        QTimer chooser;
        chooser.setInterval(50);
        connect(&chooser, &QTimer::timeout, this, [&] {
            if (!menu->isVisible())
                return;
            chooser.stop();
            QTest::mouseClick(child<QPushButton>(menu, entry), Qt::LeftButton);
        });
        // the menu is the card's once the PBX has taken back an earlier edit's lock
        auto *button = child<QPushButton>(card, "pushButton_settings");
        if (!QTest::qWaitFor([button] { return button->menu() && button->isEnabled(); }, kPeerWaitMs))
            return nullptr;
        chooser.start();
        QTest::mouseClick(button, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return roomSlot()->getEditType() == type; }, kPeerWaitMs))
            return nullptr;
        auto *area = roomPage()->findChild<QScrollArea *>(QLatin1String(areaName));
        return area && QTest::qWaitFor([area] { return area->isVisible(); }, NtTry::kShortestLimitMs) ? area : nullptr;
    }

    // The chosen room's settings, its announcements and its members, opened from its card's menu:
    // none scrolls sideways at this run's screen and scale, their buttons included; leaving them
    // unchanged gives the room back.
    void roomSettingsFitTheScreen()
    {
        chooseRoom();
        if (QTest::currentTestFailed())
            return;
        clickTab(QStringLiteral("Conference\nrooms"));
        QScrollArea *area = openRoomEdit("menu_editSettings", StaticConfEdit_Settings, "scrollArea_settings");
        QVERIFY(area);
        // the page's faults after its screenshot is saved; a button clicked where it scrolled to
        const auto fits = [this, &area](const char *shot) {
            const QString faults = ConsoleLayoutChecks::roomEditPageFaults(area);
            shots(QLatin1String(shot));
            return faults;
        };
        const auto click = [&area](const char *name) {
            auto *button = child<QPushButton>(area, name);
            area->ensureWidgetVisible(button);
            QTest::mouseClick(button, Qt::LeftButton);
        };
        const QString settings = fits("console-room-settings-page");
        QVERIFY2(settings.isEmpty(), qPrintable(settings));
        click("pushButton_welcomeAnnSettings");
        QWidget *announcements = child<QWidget>(area, "page_welcomeAnnounce");
        QTRY_VERIFY(announcements->isVisible());
        const QString shown = fits("console-room-announcements");
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        click("pushButton_annOk");
        QTRY_VERIFY(!announcements->isVisible());
        click("pushButton_cancel");
        QTRY_COMPARE_WITH_TIMEOUT(roomSlot()->getEditType(), 0, kPeerWaitMs);

        area = openRoomEdit("menu_editMembers", StaticConfEdit_Members, "scrollArea_members");
        QVERIFY(area);
        const QString members = fits("console-room-members-page");
        QVERIFY2(members.isEmpty(), qPrintable(members));
        click("pushButton_cancel_membersEdit");
        QTRY_COMPARE_WITH_TIMEOUT(roomSlot()->getEditType(), 0, kPeerWaitMs);
    }

    // The ad-hoc conference's desktop at this run's scale and screen: every tile of its grid can
    // be seen whole inside the tab, where the tab is too low for its rows by scrolling up and down.
    void adHocDesktopInsideItsTab()
    {
        openAdHocConference();
        if (QTest::currentTestFailed())
            return;
        settle();
        HLMB_ConferenceWidget *desk = w()->conferenceDesktop();
        QWidget *tabPage = w()->mainTabs()->currentWidget();
        QVERIFY2(onScreen(w()).contains(onScreen(tabPage)), qPrintable(rectText(onScreen(tabPage))));
        for (int y = 0; y < desk->rows(); ++y) {
            for (int x = 0; x < desk->columns(); ++x) {
                HLMB_WidgetForSingleConfMember *tile = desk->tileAt(x, y);
                desk->showTile(tile);
                QTRY_VERIFY2(tile->visibleRegion().contains(tile->rect()) &&
                                 onScreen(tabPage).contains(onScreen(tile)),
                             qPrintable(QStringLiteral("tile %1,%2 at %3 in %4").arg(x).arg(y).arg(
                                 rectText(onScreen(tile)), rectText(onScreen(tabPage)))));
            }
        }
        auto *area = child<QScrollArea>(desk, "scrollArea_desktop");
        QVERIFY(area && !area->horizontalScrollBar()->isVisible());
        desk->showTile(desk->tileAt(0, 0));

        // its control panel in the left column: the counts on lines of their own, nothing over
        // anything, no text cut; the longest check box ends with "…" where the column is narrow
        // and is whole in its tool tip
        HLMB_ConfButtonWidget *panel = w()->linesPanel()->conferenceSlot()->controlPanel();
        QTRY_VERIFY(panel->isVisible());
        settle();
        const QStringList faults = overlapsAndOverhangs(panel);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
        QVERIFY2(WindowShots::clippedTexts(panel).isEmpty(), qPrintable(WindowShots::clippedTexts(panel).join('|')));
        // where the panel scrolls, its vertical bar lies beside the buttons at the right end of the
        // rows, never over them
        for (const char *button : {"pushButton_call", "pushButton_disconnect", "pushButton_changeThresholds",
                                   "pushButton_saveLogs"}) {
            auto *b = child<QPushButton>(panel, button);
            QVERIFY2(b, button);
            if (!b->isVisible())
                continue;
            for (QWidget *up = b->parentWidget(); up && up != panel; up = up->parentWidget()) {
                auto *area = qobject_cast<QAbstractScrollArea *>(up);
                if (!area)
                    continue;
                const QRect sight = onScreen(area->viewport());
                QVERIFY2(onScreen(b).left() >= sight.left() && onScreen(b).right() <= sight.right(),
                         qPrintable(QStringLiteral("%1 at %2 in %3 of %4").arg(QLatin1String(button), rectText(onScreen(b)),
                                                                              rectText(sight), area->objectName())));
            }
        }
        QRect countsBefore;
        for (const char *count : {"label_statAllValue", "label_statRingingValue", "label_statConnectedValue"}) {
            auto *value = child<QLabel>(panel, count);
            QVERIFY2(value && value->isVisible() && value->height() >= value->fontMetrics().height(), count);
            QVERIFY2(countsBefore.isNull() || onScreen(value).top() > countsBefore.bottom(), count);
            countsBefore = onScreen(value);
        }
        auto *mute = child<QCheckBox>(panel, "checkBox_muteBackground");
        const QString full = HLMB_ConfButtonWidget::tr("Mute the background when no voice");
        QVERIFY(mute && mute->isVisible());
        // where the column is lower than the panel, the panel scrolls to it
        auto *whole = child<QScrollArea>(panel, "scrollArea_panelWhole");
        QVERIFY(whole);
        whole->ensureWidgetVisible(mute);
        QTRY_VERIFY2(onScreen(whole->viewport()).contains(onScreen(mute)) && onScreen(panel).contains(onScreen(mute)),
                     qPrintable(rectText(onScreen(mute))));
        if (mute->text() != full) {
            QVERIFY2(mute->text().endsWith(QStringLiteral("…")), qPrintable(mute->text()));
            QCOMPARE(mute->toolTip(), full);
        }
        QVERIFY2(mute->sizeHint().width() <= mute->width() + 1,
                 qPrintable(QStringLiteral("%1 > %2").arg(mute->sizeHint().width()).arg(mute->width())));
        shots(QStringLiteral("console-adhoc-desktop-fits"));
        closeAdHocConference();
    }

    // The ad-hoc conference's panel under the call in the left column, worked by the operator: the
    // name row, the call row and the check boxes show without scrolling, on the smallest screen
    // at 150 % too; the questions before a call and before a hang-up show whole with their
    // buttons inside the panel; the panel never has a scroll bar inside another's area, nor two
    // at once, also with a log longer than the panel.
    void adHocConfirmRowsInSight()
    {
        openAdHocConference();
        if (QTest::currentTestFailed())
            return;
        HLMB_ConferenceWidget *desk = w()->conferenceDesktop();
        tConferenceContainerHLMB *slot = w()->linesPanel()->conferenceSlot();
        HLMB_ConfButtonWidget *panel = slot->controlPanel();
        // a member dialled on the Phone tab joins the open conference
        clickTab(QStringLiteral("Phone"));
        w()->digits()->clear();
        QTest::keyClicks(w()->digits(), QStringLiteral("97001"));
        QTest::mouseClick(child<QPushButton>(w(), "pushButton_dial"), Qt::LeftButton);
        QTRY_COMPARE(desk->getPartsNumbers(), QStringList{QStringLiteral("97001")});
        clickTab(w()->mainTabs()->indexOf(desk));
        settle();

        const QStringList mainRows{QStringLiteral("label_name"), QStringLiteral("pushButton_save"),
                                   QStringLiteral("pushButton_close"), QStringLiteral("pushButton_call"),
                                   QStringLiteral("checkBox_onlyOneSpeaks"), QStringLiteral("checkBox_denoising"),
                                   QStringLiteral("checkBox_muteBackground"),
                                   QStringLiteral("pushButton_changeThresholds")};
        QTRY_VERIFY2(outOfSight(panel, mainRows).isEmpty(), qPrintable(outOfSight(panel, mainRows)));
        QVERIFY2(nestedScrolling(panel).isEmpty(), qPrintable(nestedScrolling(panel)));

        QTest::mouseClick(child<QPushButton>(panel, "pushButton_call"), Qt::LeftButton);
        checkConfirmRow(panel, "page_connectConfirm", HLMB_ConfButtonWidget::tr("Confirm call?"),
                        {QStringLiteral("pushButton_connectCancel"), QStringLiteral("pushButton_ConnectConfirm")});
        if (QTest::currentTestFailed())
            return;
        shots(QStringLiteral("console-adhoc-confirm-call"));
        const int dials = m_peer.received(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ")).size();
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_ConnectConfirm"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_group->groupOf(slot->confId()).isEmpty(), kPeerWaitMs);
        const QString groupId = m_group->groupOf(slot->confId());
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ"), TiedProcess::kEventLimitMs, dials + 1));
        QVERIFY(m_group->setLegState(groupId, QStringLiteral("201"), QStringLiteral("Connect_ST")));
        QVERIFY(m_group->setLegState(groupId, QStringLiteral("97001"), QStringLiteral("Connect_ST")));
        QTRY_VERIFY_WITH_TIMEOUT(panel->isInCall(), kPeerWaitMs);
        settle();

        // in the call: the pause, the hang-up and the microphones of all in sight too; the
        // microphones switched often enough for the log to outgrow its room
        QStringList callRows = mainRows;
        callRows.removeAll(QStringLiteral("pushButton_call"));
        callRows << QStringLiteral("pushButton_pause") << QStringLiteral("pushButton_disconnect")
                 << QStringLiteral("pushButton_allMicOff") << QStringLiteral("pushButton_allMicOn");
        QTRY_VERIFY2(outOfSight(panel, callRows).isEmpty(), qPrintable(outOfSight(panel, callRows)));
        for (int i = 0; i < 12; ++i)
            QTest::mouseClick(child<QPushButton>(panel, i % 2 ? "pushButton_allMicOn" : "pushButton_allMicOff"),
                              Qt::LeftButton);
        settle();
        auto *log = child<QTextBrowser>(panel, "textBrowser_logs");
        QVERIFY(log);
        QVERIFY2(log->document()->blockCount() >= 12, qPrintable(QString::number(log->document()->blockCount())));
        QTRY_VERIFY2(nestedScrolling(panel).isEmpty(), qPrintable(nestedScrolling(panel)));
        QTRY_VERIFY2(outOfSight(panel, callRows).isEmpty(), qPrintable(outOfSight(panel, callRows)));
        // the log's last line can be brought into sight with the one bar there is
        auto *whole = child<QScrollArea>(panel, "scrollArea_panelWhole");
        const auto lastLineInSight = [whole, log] {
            QScrollBar *bar = whole->verticalScrollBar()->isVisible() ? whole->verticalScrollBar() : log->verticalScrollBar();
            bar->setValue(bar->maximum());
            const QRect line = log->cursorRect(QTextCursor(log->document()->lastBlock()))
                                   .translated(log->viewport()->mapToGlobal(QPoint(0, 0)));
            return onScreen(whole->viewport()).contains(line) && onScreen(log->viewport()).contains(line);
        };
        QTRY_VERIFY(lastLineInSight());
        QVERIFY2(nestedScrolling(panel).isEmpty(), qPrintable(nestedScrolling(panel)));
        log->verticalScrollBar()->setValue(0);
        whole->verticalScrollBar()->setValue(0);
        settle();

        QTest::mouseClick(child<QPushButton>(panel, "pushButton_disconnect"), Qt::LeftButton);
        checkConfirmRow(panel, "page_disconnectConfirm", HLMB_ConfButtonWidget::tr("Confirm disconnect?"),
                        {QStringLiteral("pushButton_disconnectCancel"), QStringLiteral("pushButton_disconnectConfirm")});
        shots(QStringLiteral("console-adhoc-confirm-disconnect"));
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_disconnectCancel"), Qt::LeftButton);
        QTRY_COMPARE(child<QStackedWidget>(panel, "stackedWidget")->currentWidget()->objectName(),
                     QStringLiteral("page_main"));
        QVERIFY(panel->isInCall());

        // ended as the operator ends it, and the panel closed
        const int ends = m_peer.received(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")).size();
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_disconnect"), Qt::LeftButton);
        auto *confirm = child<QPushButton>(panel, "pushButton_disconnectConfirm");
        QTRY_VERIFY(confirm->isVisible());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), TiedProcess::kEventLimitMs, ends + 1));
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isInCall(), kPeerWaitMs);
        closeAdHocConference();
        // without a conference the call's box has its designed height again
        QTRY_COMPARE(w()->getCallWidget()->height(), w()->getCallWidget()->formulaHeight());
    }

    // The Book and Phone tabs at this run's scale and screen: every column's header of the book
    // lies inside the window (the numbers the receptionist clicks too), no group name is cut
    // without an ellipsis, the dial pad's keys, its number field and the field's backspace lie
    // inside the tab; screenshots of both.
    void bookAndPhoneFit()
    {
        closeAdHocConference();
        clickTabThroughServer(QStringLiteral("Book"));
        HLMB_bookWidget *book = w()->book();
        MyTableView *table = book->table();
        QTRY_VERIFY_WITH_TIMEOUT(table->model() && table->model()->rowCount() > 0, kPeerWaitMs);
        settle();
        const QRect window = onScreen(w());
        QHeaderView *header = table->horizontalHeader();
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QRect r(header->mapToGlobal(QPoint(header->sectionViewportPosition(section), 0)),
                          QSize(header->sectionSize(section), header->height()));
            QVERIFY2(window.contains(r) && onScreen(table->viewport()).united(onScreen(header)).contains(r),
                     qPrintable(table->model()->headerData(section, Qt::Horizontal).toString() + QLatin1Char(' ') +
                                rectText(r)));
        }
        // each line of a heading whole, or its beginning with "…" inside its column, never its
        // middle; the whole heading in the tool tip
        auto *headings = qobject_cast<BookHeaderView *>(header);
        QVERIFY(headings);
        for (int section = 1; section < header->count(); ++section) {
            const QString heading = table->model()->headerData(section, Qt::Horizontal).toString();
            const QStringList lines = heading.split(QLatin1Char('\n'));
            const QStringList drawn = headings->shownText(section).split(QLatin1Char('\n'));
            QCOMPARE(drawn.size(), lines.size());
            for (int i = 0; i < lines.size(); ++i) {
                const QString line = lines.at(i).trimmed();
                QVERIFY2(drawn.at(i) == line || (drawn.at(i).endsWith(QStringLiteral("…")) &&
                                                 line.startsWith(drawn.at(i).chopped(1))),
                         qPrintable(line + QStringLiteral(" drawn as ") + drawn.at(i)));
                QVERIFY2(headings->fontMetrics().horizontalAdvance(drawn.at(i)) <= headings->textRoom(section),
                         qPrintable(drawn.at(i) + QStringLiteral(" in ") + QString::number(headings->textRoom(section))));
            }
            QCOMPARE(table->model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString(), heading.simplified());
        }
        // the groups and the rows whole in sight, nothing of the tab over them; a group's name
        // too long for the tree ends with "…" inside it
        auto *tree = child<QTreeWidget>(book, "treeWidget_groups");
        QVERIFY(tree);
        for (QWidget *area : {tree->viewport(), table->viewport()})
            QVERIFY2(area->visibleRegion() == QRegion(area->rect()),
                     qPrintable(area->parentWidget()->objectName() + QLatin1Char(' ') + rectText(onScreen(area)) +
                                QStringLiteral(" shows ") + rectText(area->visibleRegion().boundingRect())));
        QVERIFY2(tree->header()->sectionSize(0) <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("%1 %2").arg(tree->header()->sectionSize(0)).arg(tree->viewport()->width())));
        QCOMPARE(tree->textElideMode(), Qt::ElideRight);
        QVERIFY2(WindowShots::clippedTexts(book).isEmpty(), qPrintable(WindowShots::clippedTexts(book).join(", ")));
        // the names of the rows in sight break only between words: each word whole, or its
        // beginning with "…" where the column is narrower than the word; on a large screen the
        // column holds a long Polish surname whole
        auto *delegate = qobject_cast<BookContactsItemDelegate *>(table->itemDelegate());
        QVERIFY(delegate);
        const QFontMetrics rowMetrics(BookContactsItemDelegate::rowFont());
        QCOMPARE(delegate->columnWidth(1), header->sectionSize(1));
        for (int row = qMax(0, table->rowAt(0)); row >= 0 && row < table->model()->rowCount() &&
                                                 table->rowViewportPosition(row) < table->viewport()->height();
             ++row) {
            const QString name = table->model()->index(row, 1).data().toString();
            const QStringList words = name.split(QLatin1Char(' '));
            const QStringList cell = BookContactsItemDelegate::nameText(name, delegate->columnWidth(1)).split(QLatin1Char(' '));
            QCOMPARE(cell.size(), words.size());
            for (int i = 0; i < words.size(); ++i)
                QVERIFY2(cell.at(i) == words.at(i) ||
                             (cell.at(i).endsWith(QStringLiteral("…")) && words.at(i).startsWith(cell.at(i).chopped(1))),
                         qPrintable(name + QStringLiteral(" as ") + cell.join(QLatin1Char(' '))));
            // the information the same way, and it breaks into lines only between its words
            const QString info = table->model()->index(row, 2).data().toString().section(QLatin1Char('\n'), 0, 0);
            const QStringList infoWords = info.split(QLatin1Char(' '));
            const QStringList infoCell =
                BookContactsItemDelegate::nameText(info, delegate->columnWidth(2)).split(QLatin1Char(' '));
            QCOMPARE(infoCell.size(), infoWords.size());
            for (int i = 0; i < infoWords.size(); ++i)
                QVERIFY2(infoCell.at(i) == infoWords.at(i) ||
                             (infoCell.at(i).endsWith(QStringLiteral("…")) &&
                              infoWords.at(i).startsWith(infoCell.at(i).chopped(1))),
                         qPrintable(info + QStringLiteral(" as ") + infoCell.join(QLatin1Char(' '))));
            QCOMPARE(BookContactsItemDelegate::wrapMode(2), QTextOption::WordWrap);
        }
        if (w()->width() >= 1200)
            QVERIFY2(header->sectionSize(1) >= rowMetrics.horizontalAdvance(QStringLiteral("Lewandowska-Brzęczek")) + 12,
                     qPrintable(QString::number(header->sectionSize(1))));
        // the clock whole: as wide as its widest time, nothing of it cut by the corner
        QWidget *clock = child<QWidget>(corner(), "widget_clock");
        auto *time = child<QLabel>(clock, "label_time");
        QVERIFY(time && time->isVisible());
        QVERIFY2(time->visibleRegion() == QRegion(time->rect()),
                 qPrintable(rectText(onScreen(time)) + QStringLiteral(" shows ") +
                            rectText(time->visibleRegion().boundingRect())));
        QVERIFY2(time->width() >= time->minimumWidth() && time->minimumWidth() >= time->minimumSizeHint().width(),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(time->width()).arg(time->minimumWidth())
                                .arg(time->minimumSizeHint().width())));
        QVERIFY2(onScreen(w()).contains(onScreen(corner())), qPrintable(rectText(onScreen(corner()))));
        shots(QStringLiteral("console-fit-book"));

        clickTabThroughServer(QStringLiteral("Phone"));
        settle();
        // the number field has the keyboard
        QTRY_VERIFY(w()->digits()->hasFocus());
        QWidget *page = w()->mainTabs()->currentWidget();
        // the field, the keys and the call button under them inside the tab where the window shows it
        const QRect sight = onScreen(page).intersected(onScreen(w()));
        QVERIFY2(sight.contains(onScreen(w()->digits())), qPrintable(rectText(onScreen(w()->digits()))));
        for (const char *key : {"bDigit1", "bDigit3", "bDigitStar", "bDigitHash", "pushButton_dial"}) {
            auto *k = child<QPushButton>(page, key);
            QVERIFY(k);
            QVERIFY2(sight.contains(onScreen(k)),
                     qPrintable(QLatin1String(key) + QLatin1Char(' ') + rectText(onScreen(k)) + QStringLiteral(" in ") +
                                rectText(sight)));
            QVERIFY2(k->height() >= k->iconSize().height(), key);
        }
        // the backspace at the field's right end, inside it
        const QList<QToolButton *> actions = w()->digits()->findChildren<QToolButton *>();
        QVERIFY(!actions.isEmpty());
        for (QToolButton *b : actions)
            if (b->isVisible())
                QVERIFY2(onScreen(w()->digits()).contains(onScreen(b)), qPrintable(rectText(onScreen(b))));
        shots(QStringLiteral("console-fit-phone"));
        clickTabThroughServer(QStringLiteral("LDAP"));
        settle();
        shots(QStringLiteral("console-fit-directory"));
        // the search line with its clear button and the search button beside it, inside the tab
        page = w()->mainTabs()->currentWidget();
        const QRect directory = onScreen(page).intersected(onScreen(w()));
        auto *search = child<QLineEdit>(page, "lineEdit_search");
        auto *start = child<QPushButton>(page, "pushButton_search");
        QVERIFY2(directory.contains(onScreen(search)) && directory.contains(onScreen(start)),
                 qPrintable(rectText(onScreen(search)) + QLatin1Char(' ') + rectText(onScreen(start)) +
                            QStringLiteral(" in ") + rectText(directory)));
        QVERIFY2(!onScreen(search).intersects(onScreen(start)), qPrintable(rectText(onScreen(search))));
        QVERIFY(search->width() >= search->minimumSizeHint().width());
        clickTabThroughServer(QStringLiteral("History"));
        settle();
        shots(QStringLiteral("console-fit-history"));
        clickTabThroughServer(QStringLiteral("Desktop"));
    }

    // The tabs keep their places under the pointer: an ad-hoc conference opened and closed, and
    // the rooms tab chosen, move no tab by a pixel and change none of its pixels (save the
    // marking of the chosen tab); the conference's tab comes last; the left column stays.
    void tabsKeepTheirPlaces()
    {
        closeAdHocConference();
        chooseRoom();
        clickTabThroughServer(QStringLiteral("Desktop"));
        setUnlocked(false);
        if (QTest::currentTestFailed())
            return;
        // the pointer away from the tabs, over the clock
        QCursor::setPos(onScreen(child<QWidget>(corner(), "widget_clock")).center());
        settle();
        const QMap<QString, QRect> places = tabPlaces();
        const QMap<QString, QImage> before = tabPixels();
        const QString rooms = shown(QStringLiteral("Conference\nrooms"));
        const QString desktop = shown(QStringLiteral("Desktop"));
        QVERIFY(before.contains(rooms));
        shots(QStringLiteral("console-tabs-before-conference"));

        openAdHocConference();
        if (QTest::currentTestFailed())
            return;
        QCursor::setPos(onScreen(child<QWidget>(corner(), "widget_clock")).center());
        settle();
        QTabBar *bar = w()->mainTabs()->tabBar();
        QCOMPARE(w()->mainTabs()->indexOf(w()->conferenceDesktop()), bar->count() - 1);
        QCOMPARE(bar->count(), places.size() + 1);
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            QVERIFY2(tabPlaces().value(it.key()) == it.value(),
                     qPrintable(it.key() + QLatin1Char(' ') + rectText(it.value()) + QStringLiteral(" -> ") +
                                rectText(tabPlaces().value(it.key()))));
        // every tab but the one chosen before is as it was; the last one is whole
        QVERIFY2(changedTabs(before, tabPixels(), {desktop}).isEmpty(),
                 qPrintable(changedTabs(before, tabPixels(), {desktop})));
        QVERIFY2(bar->tabRect(bar->count() - 1).right() < bar->width(),
                 qPrintable(QStringLiteral("%1 %2").arg(bar->tabRect(bar->count() - 1).right()).arg(bar->width())));
        shots(QStringLiteral("console-tabs-conference-open"));

        // the desktop chosen again while the conference stays open: the same pixels as before
        clickTabThroughServer(QStringLiteral("Desktop"));
        QCursor::setPos(onScreen(child<QWidget>(corner(), "widget_clock")).center());
        settle();
        QVERIFY2(changedTabs(before, tabPixels()).isEmpty(), qPrintable(changedTabs(before, tabPixels())));

        closeAdHocConference();
        QCursor::setPos(onScreen(child<QWidget>(corner(), "widget_clock")).center());
        settle();
        QCOMPARE(w()->mainTabs()->currentWidget(), w()->mainTabs()->widget(0));
        QCOMPARE(tabPlaces(), places);
        QVERIFY2(changedTabs(before, tabPixels()).isEmpty(), qPrintable(changedTabs(before, tabPixels())));
        shots(QStringLiteral("console-tabs-conference-closed"));

        // the rooms: the left column stays beside them, the tabs where they were
        clickTabThroughServer(QStringLiteral("Conference\nrooms"));
        QCursor::setPos(onScreen(child<QWidget>(corner(), "widget_clock")).center());
        settle();
        QVERIFY(w()->leftColumn()->isVisible());
        QCOMPARE(tabPlaces(), places);
        QVERIFY2(changedTabs(before, tabPixels(), {desktop, rooms}).isEmpty(),
                 qPrintable(changedTabs(before, tabPixels(), {desktop, rooms})));
        shots(QStringLiteral("console-tabs-rooms"));
        clickTabThroughServer(QStringLiteral("Desktop"));

        // every tab inside the bar, none behind scroll buttons
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i) + QLatin1Char(' ') +
                                                                      rectText(bar->tabRect(i))));
    }

    // Every tab chosen in turn with a click, those without a lock too: the corner keeps its place
    // and size and the lock frame its room (hidden where no lock is, it still holds its place), so
    // that neither the corner's parts nor the tabs beside or under it move.
    void cornerKeepsItsRoomOnEveryTab()
    {
        closeAdHocConference();
        clickTabThroughServer(QStringLiteral("Desktop"));
        setUnlocked(false);
        if (QTest::currentTestFailed())
            return;
        QTabBar *bar = w()->mainTabs()->tabBar();
        settle();
        const QMap<QString, QRect> places = tabPlaces();
        const auto cornerParts = [this] {
            QStringList parts{QStringLiteral("corner ") + rectText(onScreen(corner())),
                              QStringLiteral("clock ") + rectText(onScreen(child<QWidget>(corner(), "widget_clock"))),
                              QStringLiteral("lock place ") +
                                  rectText(onScreen(child<QWidget>(corner(), "widget_lockOrRoom")))};
            return parts.join(QStringLiteral("; "));
        };
        const QString cornerAtDesktop = cornerParts();
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabEnabled(i) || w()->mainTabs()->widget(i) == w()->conferenceDesktop())
                continue;
            clickTabThroughServer(bar->tabText(i));
            settle();
            QVERIFY2(cornerParts() == cornerAtDesktop,
                     qPrintable(bar->tabText(i) + QStringLiteral(": ") + cornerParts() + QStringLiteral(" (was ") +
                                cornerAtDesktop + QLatin1Char(')')));
            QCOMPARE(tabPlaces(), places);
        }
        clickTabThroughServer(QStringLiteral("Desktop"));
    }

    // A tile added through its form on the unlocked desktop, then the lock clicked: the desktop
    // is locked again, and a click on the new tile calls its number. Clicks go through the X
    // server, so a widget left over the lock would take them.
    void lockAfterAddingATile()
    {
        closeAdHocConference();
        clickTabThroughServer(QStringLiteral("Desktop"));
        if (corner()->isLocked() == false)
            setUnlocked(false);
        QVERIFY(corner()->isLocked());
        clickThroughServer(lockButton());
        QTRY_VERIFY(!corner()->isLocked());
        QTRY_VERIFY(w()->isDesktopEdit());

        HLMB_DesktopWidget *desktop = w()->desktopManager()->desktop(0);
        WidgetForDesktop *tile = nullptr;
        for (int y = 0; y < 10 && !tile; ++y)
            for (int x = 0; x < 10 && !tile; ++x)
                if (WidgetForDesktop *t = desktop->tileAt(x, y); t && t->isFree() && t->isVisible())
                    tile = t;
        QVERIFY(tile);
        TransparentButtonWidget *add = tile->overlayButton(5);
        QVERIFY(add);
        QTRY_VERIFY(add->isVisible());
        clickThroughServer(add->button());
        HLMB_AddNewToDesktopWidget *editor = w()->tileEditor();
        QTRY_VERIFY(editor->isVisible());
        auto *number = child<QLineEdit>(editor, "lineEdit_number");
        auto *name = child<QLineEdit>(editor, "lineEdit_name");
        clickIntoField(number);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(XServerInput::typeText(QStringLiteral("97123")));
        QTRY_COMPARE(number->text(), QStringLiteral("97123"));
        clickIntoField(name);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(XServerInput::typeText(QStringLiteral("Reception desk")));
        QTRY_COMPARE(name->text(), QStringLiteral("Reception desk"));
        clickThroughServer(child<QPushButton>(editor, "pushButton_ok"));
        QTRY_VERIFY(!editor->isVisible());
        QTRY_COMPARE(tile->getNumber(), QStringLiteral("97123"));
        settle();
        shots(QStringLiteral("console-tile-added"));

        // the lock takes the click and its tool tip
        QCursor::setPos(onScreen(lockButton()).center());
        QTRY_VERIFY2(topmostAt(lockButton()).isEmpty(), qPrintable(topmostAt(lockButton())));
        clickThroughServer(lockButton());
        QTRY_VERIFY(corner()->isLocked());
        QTRY_VERIFY(!w()->isDesktopEdit());

        QSignalSpy calls(w(), &MainWindowHelmsboard::callRequested);
        clickThroughServer(tile);
        QTRY_COMPARE(calls.count(), 1);
        QCOMPARE(calls.first().first().toString(), QStringLiteral("97123"));
        // the tile's own call ends; the desktop stays locked
        QVERIFY(!w()->isDesktopEdit());
        QVERIFY(corner()->isLocked());
        // the tile goes again, so that a later run finds the desktop as it was
        setUnlocked(true);
        QTRY_VERIFY(tile->overlayButton(7) && tile->overlayButton(7)->isVisible());
        clickThroughServer(tile->overlayButton(7)->button());
        QTRY_VERIFY(tile->isFree());
        setUnlocked(false);
    }

    // Tiles 1, 50 and 200 and the tab bar stay where they were while a call rings, connects and
    // ends, on every tab with a lock, locked and unlocked, and on an open ad-hoc conference; the
    // tile under the pointer stays under it; the ringing call's buttons in the corner lie over
    // nothing and no text of the corner is cut.
    void nothingMovesUnderThePointer_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("desktop, locked") << "Desktop" << false;
        QTest::newRow("desktop, unlocked") << "Desktop" << true;
        QTest::newRow("book, locked") << "Book" << false;
        QTest::newRow("book, unlocked") << "Book" << true;
        QTest::newRow("rooms, locked") << "Conference\nrooms" << false;
        QTest::newRow("rooms, unlocked") << "Conference\nrooms" << true;
        QTest::newRow("ad-hoc conference") << "" << false;
    }
    void nothingMovesUnderThePointer()
    {
        QFETCH(QString, tab);
        QFETCH(bool, unlocked);
        if (tab.isEmpty()) {
            openAdHocConference();
            // the conference desktop's grid whole in its tab, its last row too
            HLMB_ConferenceWidget *d = w()->conferenceDesktop();
            QWidget *last = d->tileAt(d->columns() - 1, d->rows() - 1);
            QVERIFY(last);
            QVERIFY2(onScreen(w()->mainTabs()->currentWidget()).contains(onScreen(last)),
                     qPrintable(rectText(onScreen(last)) + QLatin1Char(' ') +
                                rectText(onScreen(w()->mainTabs()->currentWidget()))));
        } else {
            closeAdHocConference();
            if (tab == QLatin1String("Conference\nrooms"))
                chooseRoom();
            clickTab(tab);
            setUnlocked(unlocked);
        }
        if (QTest::currentTestFailed())
            return;
        settle();
        const QMap<QString, QRect> before = places();
        // the pointer on tile 50, or on the first tile where the page scrolls it out of sight
        QWidget *aimed = nullptr;
        for (const char *name : {"tile 50", "tile 1", "page"}) {
            QWidget *candidate = aimedAt().value(QLatin1String(name));
            if (!aimed && candidate && candidate->visibleRegion().contains(candidate->rect().center()))
                aimed = candidate;
        }
        QVERIFY(aimed);
        const QPoint pointer = onScreen(aimed).center();
        QCursor::setPos(pointer);
        const auto under = [aimed, pointer] {
            QWidget *hit = QApplication::widgetAt(pointer);
            return hit && (hit == aimed || aimed->isAncestorOf(hit));
        };
        QTRY_VERIFY(under());
        // the call window's buttons in the words of a window without a call, before any call
        // and after each one
        auto *idleCall = child<QPushButton>(w()->getCallWidget(), "pushButton_call");
        auto *idleHangUp = child<QPushButton>(w()->getCallWidget(), "pushButton_hangUp");
        QVERIFY(idleCall && idleHangUp && idleHangUp->isVisible());
        const QString callWords = QCoreApplication::translate("CallWidget", "Call");
        const QString hangUpWords = QCoreApplication::translate("CallWidget", "Hang up");
        QCOMPARE(idleCall->text(), callWords);
        QCOMPARE(idleHangUp->text(), hangUpWords);

        const QString cr = QString::number(++m_nextCall);
        const QString caller = QStringLiteral("5550%1").arg(m_nextCall);
        sendCall(QStringLiteral("NewCall_ST"), cr, caller);
        QTRY_VERIFY_WITH_TIMEOUT(mini()->isCallShown(), kPeerWaitMs);
        QTRY_VERIFY(mini()->isButtonShown(1));
        settle();
        QVERIFY2(moved(before, places()).isEmpty(), qPrintable(QStringLiteral("ringing: ") + moved(before, places())));
        QVERIFY(under());
        QVERIFY2(cornerOverlaps().isEmpty(), qPrintable(cornerOverlaps()));
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QStringLiteral(", "), QStringLiteral("-"))
                                .replace(QLatin1Char(' '), QLatin1Char('-'));
        shots(QStringLiteral("console-ringing-") + row);

        sendCall(QStringLiteral("Connect_ST"), cr, caller);
        QTRY_VERIFY_WITH_TIMEOUT(!mini()->isButtonShown(1), kPeerWaitMs);
        settle();
        QVERIFY2(moved(before, places()).isEmpty(), qPrintable(QStringLiteral("connected: ") + moved(before, places())));
        QVERIFY(under());
        QVERIFY2(cornerOverlaps().isEmpty(), qPrintable(cornerOverlaps()));

        endCall(cr, caller);
        settle();
        QVERIFY2(moved(before, places()).isEmpty(), qPrintable(QStringLiteral("after: ") + moved(before, places())));
        QVERIFY(under());
        QCOMPARE(idleCall->text(), callWords);
        QCOMPARE(idleHangUp->text(), hangUpWords);

        // back to the start: locked, no conference
        setUnlocked(false);
    }

    // Six incoming callers within moments while the directory holds every connection: each look-up
    // replaces the one before, which leaves the directory at once. The directory answers again and
    // a seventh caller is named, although the six were given ten minutes each (a seventh that
    // waited for their threads would be named only after them, long past the test's wait); none
    // of the held connections is kept open.
    void replacedLookUpsGiveTheirThreadsBack()
    {
        clickTab(QStringLiteral("Desktop"));
        HLMB_LDAPwidget *ldap = w()->ldap();
        CallWidget *call = w()->getCallWidget();
        m_proxy.setHolding(true);
        ldap->setTimeLimits(HLMB_LDAPwidget::InteractiveTimeLimitMs, kHeldLimitMs);
        for (int i = 0; i < 6; ++i) {
            const QString cr = QString::number(++m_nextCall);
            const QString caller = QStringLiteral("600%1").arg(i);
            sendCall(QStringLiteral("NewCall_ST"), cr, caller);
            QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), caller, kPeerWaitMs);
            endCall(cr, caller);
        }
        QVERIFY(m_proxy.held() >= 1);
        m_proxy.setHolding(false);

        const int limitMs = 2000;
        ldap->setTimeLimits(HLMB_LDAPwidget::InteractiveTimeLimitMs, limitMs);
        const QString cr = QString::number(++m_nextCall);
        sendCall(QStringLiteral("NewCall_ST"), cr, QStringLiteral("2000"));
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), QStringLiteral("2000"), kPeerWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledComment(), QStringLiteral("Jan Kowalski"), kNamedWithinMs);
        QCOMPARE(mini()->nameText(), QStringLiteral("Jan Kowalski"));
        QTRY_COMPARE(m_proxy.heldOpen(), 0);
        endCall(cr, QStringLiteral("2000"));
        ldap->setTimeLimits(HLMB_LDAPwidget::InteractiveTimeLimitMs, HLMB_LDAPwidget::IncomingTimeLimitMs);
    }

    // The operator's search while the directory holds every connection: the tab offers to stop
    // it, and a stop ends it at once with words saying so. Searches started meanwhile replace each
    // other; once the directory answers again, the next search is answered, although the held
    // ones were given ten minutes each (one that waited for their threads would come after them).
    void operatorSearchStopsAndRecovers()
    {
        clickTab(QStringLiteral("LDAP"));
        HLMB_LDAPwidget *ldap = w()->ldap();
        ldap->setTimeLimits(kHeldLimitMs, HLMB_LDAPwidget::IncomingTimeLimitMs);
        auto *stop = child<QPushButton>(ldap, "pushButton_stop");
        QVERIFY(stop);
        m_proxy.setHolding(true);
        const int heldBefore = m_proxy.held();
        searchDirectory(QStringLiteral("Jan"));
        QCOMPARE(directoryState(), QStringLiteral("LDAP contacts loading..."));
        QTRY_VERIFY(m_proxy.held() > heldBefore);
        QVERIFY(stop->isVisible());
        QVERIFY(stop->isEnabled());
        shots(QStringLiteral("console-ldap-search-running"));
        QTest::mouseClick(stop, Qt::LeftButton);
        QTRY_COMPARE(directoryState(), QStringLiteral("LDAP search stopped."));
        QVERIFY(!stop->isEnabled());
        QVERIFY(child<QTextBrowser>(ldap, "textBrowser_contacts")->toPlainText().contains(QStringLiteral("stopped")));
        QTRY_COMPARE(m_proxy.heldOpen(), 0);
        shots(QStringLiteral("console-ldap-search-stopped"));

        for (const char *text : {"Pe", "Per", "Pers", "Kow", "Jan"})
            searchDirectory(QString::fromLatin1(text));
        QTRY_VERIFY(m_proxy.heldOpen() >= 1);
        m_proxy.setHolding(false);
        searchDirectory(QStringLiteral("Jan"));
        QTRY_VERIFY_WITH_TIMEOUT(directoryState().startsWith(QStringLiteral("LDAP contacts loaded.")), kNamedWithinMs);
        QVERIFY(richTextLinks(child<QTextBrowser>(ldap, "textBrowser_contacts")).size() >= 2);
        QTRY_COMPARE(m_proxy.heldOpen(), 0);
        ldap->setTimeLimits(HLMB_LDAPwidget::InteractiveTimeLimitMs, HLMB_LDAPwidget::IncomingTimeLimitMs);
        clickTab(QStringLiteral("Desktop"));
    }

    // Directory entries of any shape, typed for in the tab: a name the length of a book, an entry
    // of thousands of numbers, a name with control characters. The table shows at once, the GUI
    // thread never held for long while it is laid out: a long name ends with "…", an entry shows
    // at most ten numbers, a control character shows as a blank.
    void directoryEntriesOfAnyShape_data()
    {
        QTest::addColumn<QString>("typed");
        // the number links and the add-to-book link of the entry's row
        QTest::addColumn<int>("links");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("shot");
        const QString cut = QString(HLMB_LDAPwidget::MaxNameValueLength - 1, QLatin1Char('x')) + QStringLiteral("…");
        QTest::newRow("a name of 300,000 letters") << "Longname" << 2 << QStringLiteral("Longname Test ") + cut
                                                   << "console-ldap-long-name";
        QTest::newRow("5,000 numbers") << "Manynumbers" << HLMB_LDAPwidget::MaxEntryNumbers + 1
                                       << QStringLiteral("Manynumbers Test") << "console-ldap-many-numbers";
        QTest::newRow("control characters") << "Ctrlname" << 2
                                            << QStringLiteral("Ctrlname Test Ctrlname Bell Escape [31mRed")
                                            << "console-ldap-control-characters";
    }
    void directoryEntriesOfAnyShape()
    {
        QFETCH(QString, typed);
        QFETCH(int, links);
        QFETCH(QString, names);
        QFETCH(QString, shot);
        clickTab(QStringLiteral("LDAP"));
        HLMB_LDAPwidget *ldap = w()->ldap();
        auto *results = child<QTextBrowser>(ldap, "textBrowser_contacts");
        LoopWatch loop;
        searchDirectory(typed);
        QTRY_COMPARE_WITH_TIMEOUT(directoryState(), QStringLiteral("LDAP contacts loaded.(count: 1)"), kNamedWithinMs);
        settle();
        QVERIFY2(loop.longestPauseMs() < 1000, qPrintable(QString::number(loop.longestPauseMs())));
        QCOMPARE(richTextLinks(results).size(), links);
        // the first cell of the entry's row: its names, blank for blank
        const QStringList cells = results->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(cells.size() >= 4, qPrintable(cells.join(QLatin1Char('|')).left(300)));
        QCOMPARE(cells.at(3).simplified().replace(QChar(QChar::Nbsp), QLatin1Char(' ')), names);
        shots(shot);
        clickTab(QStringLiteral("Desktop"));
    }

    // A caller whose directory entry has a name the length of a book, or control characters in
    // it: the call window names the caller at once, the name cut with "…", blanks for the controls.
    void callerNamedFromEntriesOfAnyShape_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("name");
        const QString cut = QString(HLMB_LDAPwidget::MaxNameValueLength - 1, QLatin1Char('x')) + QStringLiteral("…");
        QTest::newRow("a name of 300,000 letters") << "8800009" << QStringLiteral("Longname Test ") + cut;
        QTest::newRow("control characters") << "8800019"
                                            << QStringLiteral("Ctrlname Test Ctrlname Bell Escape [31mRed");
    }
    void callerNamedFromEntriesOfAnyShape()
    {
        QFETCH(QString, caller);
        QFETCH(QString, name);
        clickTab(QStringLiteral("Desktop"));
        CallWidget *call = w()->getCallWidget();
        LoopWatch loop;
        const QString cr = QString::number(++m_nextCall);
        sendCall(QStringLiteral("NewCall_ST"), cr, caller);
        QTRY_COMPARE_WITH_TIMEOUT(call->getCalledNumber(), caller, kPeerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!call->getCalledComment().isEmpty(), kNamedWithinMs);
        settle();
        QVERIFY2(loop.longestPauseMs() < 1000, qPrintable(QString::number(loop.longestPauseMs())));
        QCOMPARE(call->getCalledComment(), name);
        endCall(cr, caller);
    }

    // An ad-hoc conference whose operator's leg is a line of the PBX: the panel's hang-up, once
    // confirmed, asks the PBX to end that leg; the PBX ends the conference, the panel says the
    // console ended it and lets it be closed.
    void adHocConferenceEndsOnAPbxLine()
    {
        openAdHocConference();
        if (QTest::currentTestFailed())
            return;
        HLMB_ConferenceWidget *desk = w()->conferenceDesktop();
        tConferenceContainerHLMB *slot = w()->linesPanel()->conferenceSlot();
        HLMB_ConfButtonWidget *panel = slot->controlPanel();
        w()->digits()->setText(QStringLiteral("97001"));
        QTest::mouseClick(child<QPushButton>(w(), "pushButton_dial"), Qt::LeftButton);
        QCOMPARE(desk->getPartsNumbers(), QStringList{QStringLiteral("97001")});

        // the group's dial of this conference, after those of conferences before it
        const int dials = m_peer.received(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ")).size();
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_call"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_ConnectConfirm"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_group->groupOf(slot->confId()).isEmpty(), kPeerWaitMs);
        const QString groupId = m_group->groupOf(slot->confId());
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("GroupDial_REQ"), TiedProcess::kEventLimitMs, dials + 1));
        QVERIFY(m_group->setLegState(groupId, QStringLiteral("201"), QStringLiteral("Connect_ST")));
        QVERIFY(m_group->setLegState(groupId, QStringLiteral("97001"), QStringLiteral("Connect_ST")));
        QTRY_VERIFY_WITH_TIMEOUT(panel->isInCall(), kPeerWaitMs);
        QVERIFY(!child<QPushButton>(panel, "pushButton_close")->isEnabled());
        shots(QStringLiteral("console-adhoc-conference-on-a-line"));

        const int ends = m_peer.received(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")).size();
        auto *hangUp = child<QPushButton>(panel, "pushButton_disconnect");
        QVERIFY(hangUp->isVisible());
        QTest::mouseClick(hangUp, Qt::LeftButton);
        auto *confirm = child<QPushButton>(panel, "pushButton_disconnectConfirm");
        QTRY_VERIFY(confirm->isVisible());
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ"), TiedProcess::kEventLimitMs, ends + 1));
        const PeerElement end = m_peer.received(QStringLiteral("Calls"), QStringLiteral("CallEnd_REQ")).last();
        QCOMPARE(end.value(QStringLiteral("CR")), groupId + QStringLiteral("-0"));
        QCOMPARE(end.value(QStringLiteral("RelCause")), QStringLiteral("normal"));
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isInCall(), kPeerWaitMs);
        QVERIFY(panel->logText().contains(QStringLiteral("Conference finished by console")));
        QVERIFY(child<QPushButton>(panel, "pushButton_close")->isEnabled());
        closeAdHocConference();
        QCOMPARE(w()->mainTabs()->tabText(0), QStringLiteral("Desktop"));
    }

    // A number of the book clicked while a call rings: the ringing call cannot be held for it, so
    // nothing is dialled, and the console says why where the operator clicked.
    void bookNumberWhileACallRings()
    {
        clickTab(QStringLiteral("Book"));
        HLMB_bookWidget *book = w()->book();
        MyTableView *table = book->table();
        QTRY_VERIFY_WITH_TIMEOUT(table->model() && table->model()->rowCount() > 0, kPeerWaitMs);
        const QString cr = QString::number(++m_nextCall);
        sendCall(QStringLiteral("NewCall_ST"), cr, QStringLiteral("555777"));
        QTRY_VERIFY_WITH_TIMEOUT(mini()->isCallShown(), kPeerWaitMs);

        // the row under the pointer offers its numbers
        const QModelIndex index = table->model()->index(0, 3);
        QTest::mouseMove(table->viewport(), table->visualRect(index).center());
        QTRY_VERIFY(table->indexWidget(index) != nullptr);
        auto *browser = table->indexWidget(index)->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        QVERIFY(browser);
        const QStringList links = richTextLinks(browser);
        QVERIFY(!links.isEmpty());
        const int dials = m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).size();
        emit browser->anchorClicked(QUrl(links.first()));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("The call that rings must be answered or rejected first: a ringing call cannot wait "
                                "while another number is called."));
        shots(QStringLiteral("console-book-while-ringing"));
        // a round trip through the peer: the call ends, and no dial went before it
        endCall(cr, QStringLiteral("555777"));
        QCOMPARE(m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).size(), dials);
        clickTab(QStringLiteral("Desktop"));
    }

    // the tabs of this run's look and scale, a call in the corner
    void screenshots()
    {
        chooseRoom();
        openAdHocConference();
        HLMB_ConfButtonWidget *panel = w()->linesPanel()->conferenceSlot()->controlPanel();
        w()->digits()->setText(QStringLiteral("97001"));
        QTest::mouseClick(child<QPushButton>(w(), "pushButton_dial"), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        const QString cr = QString::number(++m_nextCall);
        sendCall(QStringLiteral("NewCall_ST"), cr, QStringLiteral("555888"));
        QTRY_VERIFY_WITH_TIMEOUT(mini()->isCallShown(), kPeerWaitMs);
        shots(QStringLiteral("console-adhoc-conference-desktop"));
        for (const char *tab : {"Desktop", "Book", "Conference\nrooms"}) {
            clickTab(QString::fromLatin1(tab));
            settle();
            shots(QStringLiteral("console-steady-") + QString::fromLatin1(tab).toLower().replace(QLatin1Char('\n'), QLatin1Char('-')));
        }
        endCall(cr, QStringLiteral("555888"));
        closeAdHocConference();
    }

    // A tab whose title is cut shows the whole title in its tool tip when the pointer rests on it,
    // the pointer moved by the X server over the console's active window: an ad-hoc conference
    // saved under a long name has such a tab where the tabs are narrowed (a small screen, a large
    // scale). Last of the run: the saved conference stays on the desktop.
    void cutTabShowsItsTitle()
    {
        openAdHocConference();
        if (QTest::currentTestFailed())
            return;
        HLMB_ConfButtonWidget *panel = w()->linesPanel()->conferenceSlot()->controlPanel();
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_editName"), Qt::LeftButton);
        auto *edit = child<QLineEdit>(panel, "lineEdit_name");
        QTRY_VERIFY(edit->isVisible());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Quarterly budget review"));
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_changeNameConfirm"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_save"), Qt::LeftButton);
        auto *tabs = qobject_cast<ConsoleTabWidget *>(w()->mainTabs());
        QVERIFY(tabs);
        const int index = tabs->indexOf(w()->conferenceDesktop());
        QTRY_VERIFY2(tabs->tabText(index).contains(QStringLiteral("Quarterly budget review")),
                     qPrintable(tabs->tabText(index)));
        settle();
        QVERIFY2(unreadableTabs().isEmpty(), qPrintable(unreadableTabs()));
        if (tabs->isTabTextWhole(index))
            QSKIP("every tab's title is whole on this screen");
        QVERIFY2(tabs->shownTabText(index).endsWith(QStringLiteral("…")), qPrintable(tabs->shownTabText(index)));
        // tool tips come to the active window only: the operator's click on the tab (a message
        // box just closed may have left the window manager's focus elsewhere)
        QTabBar *bar = tabs->tabBar();
        QVERIFY(XServerInput::clickOnTab(bar, index));
        QTRY_VERIFY_WITH_TIMEOUT(w()->isActiveWindow(), 15000);
        const auto pointerState = [bar] {
            QWidget *under = QApplication::widgetAt(QCursor::pos());
            return QStringLiteral("pointer at %1,%2 over %3, tab bar at %4, active window %5, popup %6")
                .arg(QCursor::pos().x()).arg(QCursor::pos().y())
                .arg(under ? QLatin1String(under->metaObject()->className()) : QStringLiteral("nothing"),
                     rectText(onScreen(bar)),
                     QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QStringLiteral("none"),
                     QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName()
                                                       : QStringLiteral("none"));
        };
        // the pointer rests on the tab; a busy machine may lose the moment the tool tip needs (its
        // timer against the moves), so the pointer leaves and comes back a few times
        for (int rest = 0; rest < 6 && !QToolTip::isVisible(); ++rest) {
            QToolTip::hideText();
            QTest::mouseMove(bar, bar->tabRect(0).center());
            QTest::mouseMove(bar, bar->tabRect(index).center());
            (void)QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(QToolTip::isVisible(), qPrintable(pointerState()), 15000);
        QCOMPARE(QToolTip::text(), tabs->tabText(index).simplified());
        shots(QStringLiteral("console-tab-tool-tip"));
        QToolTip::hideText();
        QCursor::setPos(onScreen(child<QWidget>(corner(), "widget_clock")).center());
        QTRY_VERIFY(!QToolTip::isVisible());
        closeAdHocConference();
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
    TestConsoleSteady test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_consolesteady.moc"
