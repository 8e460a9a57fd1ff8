// The call window's one held pane over a parked call, a held call and a current call, in the
// running program: the application controller logged in at the PBX test peer. The user parks,
// holds, takes back, transfers and ends with the window's buttons; the peer answers those
// requests as the PBX does (the call's new state follows the answer) and reports what the other
// parties and the desk phone do. After every step one checker looks at the window: every live
// call in one place (the current one in the call pane, a held or parked one in the held pane,
// which shows one of them while any is left), no ended call shown, and the buttons of the
// current call's state.
//
// The entries beside the plain one run on an X server of their own of the screen NT_CALL_SCREEN
// names, at the scale QT_SCALE_FACTOR gives, in the language NT_CALL_LANGUAGE names (taken as
// the program takes one at its start) and in the look NT_CALL_LOOK names ("dark"); there the
// window is also measured after every step (inside the screen, nothing over another, no text cut)
// and the held pane beside a current call is saved as a picture.

#include "../common/layoutchecks.h"
#include "../common/linkroundtrip.h"
#include "../common/timerpass.h"
#include "../mainwindow/controllerfixture.h"
#include "callchanges.h"
#include "buildpaths.h"
#include "callwidget.h"
#include "languagesetter.h"
#include "chatterlyvoip.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "peerelement.h"
#include "peerlogin.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace CallChanges;

class TestHeldCalls : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    // the last state the PBX reported of each reference
    QHash<QString, QString> m_last;
    // calls that were held or parked when their other party hung up
    QSet<QString> m_heldWhenDisconnected;
    // the two calls of the transfer the user asked for
    QStringList m_transferred;
    // the calls the window showed (in the call pane and the held pane) when the user pressed a
    // button, and "<request> <cr>" of each call the requests since named
    QStringList m_shown;
    QStringList m_requested;

    // the window measured after every step: on a screen of the entry's own
    static bool measured() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
    // the window's texts as the program's language says them
    static QString windowText(const char *text) { return QCoreApplication::translate("CallWidget", text); }
    static QString softphoneText(const char *text) { return QCoreApplication::translate("ChatterlyVoIP", text); }

    ChatterlyVoIP *voip() const { return m_controller->softphone(); }
    CallWidget *window() const { return voip()->callWidget(); }
    QPushButton *button(const char *name) const { return window()->findChild<QPushButton *>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return window()->findChild<QLabel *>(QLatin1String(name)); }

    void send(const QString &state, const QString &cr)
    {
        if (state == QLatin1String("Disconnect")
            && (m_last.value(cr) == QLatin1String("HoldOn") || m_last.value(cr) == QLatin1String("Park")))
            m_heldWhenDisconnected.insert(cr);
        m_last.insert(cr, state);
        m_peer.sendDocument(Calls, changeEvent(state, cr));
    }

    bool live(const QString &cr) const { return m_last.contains(cr) && m_last.value(cr) != QLatin1String("Release"); }
    bool waiting(const QString &cr) const
    {
        return m_last.value(cr) == QLatin1String("HoldOn") || m_last.value(cr) == QLatin1String("Park");
    }

    // the PBX's answers to the user's requests: the answer, then the call's new state
    void answerRequests()
    {
        const auto answer = [this](const char *request, std::function<void(const PeerElement &)> then) {
            m_peer.setHandler(Calls, QLatin1String(request), [this, request, then](PbxPeerSession *session, const PeerElement &r) {
                for (const QString &path : {QStringLiteral("CR"), QStringLiteral("Holded/CR")})
                    if (r.has(path))
                        m_requested << QStringLiteral("%1 %2").arg(QLatin1String(request), r.value(path));
                m_peer.sendAnswer(session, Calls, r.value(QStringLiteral("CId")));
                then(r);
            });
        };
        answer("Hold_REQ", [this](const PeerElement &r) { send(QStringLiteral("HoldOn"), r.value(QStringLiteral("CR"))); });
        // the window parks into the parking chosen in the preferences
        for (const char *park : {"Park_REQ", "ParkInto_REQ"})
            answer(park, [this](const PeerElement &r) { send(QStringLiteral("Park"), r.value(QStringLiteral("CR"))); });
        answer("Retrieve_REQ", [this](const PeerElement &r) {
            const QString cr = r.value(QStringLiteral("CR"));
            // a parked call rings back at the user's extension
            if (m_last.value(cr) == QLatin1String("Park"))
                send(QStringLiteral("NewCall"), cr);
            send(QStringLiteral("Connect"), cr);
        });
        answer("CallEnd_REQ", [this](const PeerElement &r) {
            const QString cr = r.value(QStringLiteral("CR"));
            send(QStringLiteral("Release"), cr);
            // the release that joins the other two parties takes the held call with it
            if (r.value(QStringLiteral("RelCause")) == QLatin1String("new_call"))
                for (const QString &other : m_last.keys())
                    if (m_last.value(other) == QLatin1String("HoldOn"))
                        send(QStringLiteral("Release"), other);
        });
        // the two calls joined leave the user
        answer("Transfer_REQ", [this](const PeerElement &r) {
            send(QStringLiteral("Release"), r.value(QStringLiteral("CR")));
            send(QStringLiteral("Release"), r.value(QStringLiteral("Holded/CR")));
        });
    }

    QStringList violations()
    {
        QStringList found;
        // what the softphone follows is live
        for (const QString &cr : QStringList{voip()->currentCallReference()} + voip()->waitingCallReferences())
            if (!cr.isEmpty() && !live(cr))
                found << QStringLiteral("follows the ended call %1").arg(cr);
        QStringList current;
        QStringList held;
        for (auto it = m_last.cbegin(); it != m_last.cend(); ++it) {
            if (!live(it.key()))
                continue;
            (waiting(it.key()) ? held : current) << it.key();
        }
        std::sort(held.begin(), held.end());
        // every held or parked call is followed, not only the last one: it can be taken back, and
        // its end is seen
        const QStringList followed = voip()->waitingCallReferences();
        const QString heldCall = voip()->heldCallReference();
        if (!heldCall.isEmpty() && m_last.value(heldCall) != QLatin1String("HoldOn")
            && m_last.value(heldCall) != QLatin1String("Disconnect"))
            found << QStringLiteral("follows call %1 (%2) as the held call").arg(heldCall, m_last.value(heldCall));
        for (const QString &cr : qAsConst(held))
            if (!followed.contains(cr))
                found << QStringLiteral("does not follow the %1 call %2").arg(m_last.value(cr) == QLatin1String("Park") ? "parked" : "held", cr);
        // the outcome of a transfer stands over its calls while any of them is live
        if (window()->isTransferred()) {
            const bool transferLive = std::any_of(m_transferred.cbegin(), m_transferred.cend(),
                                                  [this](const QString &cr) { return live(cr); });
            if (!transferLive && window()->isVisible() && !held.isEmpty())
                found << QStringLiteral("the transfer's outcome stands with %1 held or parked").arg(held.join(QLatin1Char(',')));
            return found;
        }
        if (voip()->isCloseTimerActive())
            return found;
        if (!window()->isVisible()) {
            // a parked call without a call of the softphone on it keeps no window open
            for (const QString &cr : current + held)
                if (m_last.value(cr) != QLatin1String("Park"))
                    found << QStringLiteral("window closed with call %1 (%2)").arg(cr, m_last.value(cr));
            return found;
        }
        if (current.size() + held.size() == 0)
            found << QStringLiteral("window shown without a call");
        const QString shownNumber = window()->getCalledNumber();
        if (current.size() == 1 && shownNumber != partyOf(current.first()).number)
            found << QStringLiteral("call pane shows \"%1\" for call %2").arg(shownNumber, current.first());
        if (current.isEmpty() && !shownNumber.isEmpty())
            for (const QString &cr : m_last.keys())
                if (shownNumber == partyOf(cr).number)
                    found << QStringLiteral("call pane shows call %1 (%2) with no current call").arg(cr, m_last.value(cr));
        // the held pane: one of the held or parked calls while any is left
        auto *pane = window()->findChild<QFrame *>(QStringLiteral("frame_holded"));
        const bool paneShown = pane->isVisibleTo(window()) && pane->height() > 0;
        const QString paneNumber = label("label_CalledNumber_holded")->text();
        QString paneCall;
        for (const QString &cr : m_last.keys())
            if (partyOf(cr).number == paneNumber)
                paneCall = cr;
        if (!held.isEmpty()) {
            if (!paneShown)
                found << QStringLiteral("held pane hidden with %1 held or parked").arg(held.join(QLatin1Char(',')));
            else if (!held.contains(paneCall))
                found << QStringLiteral("held pane shows \"%1\" (call %2, %3) with %4 held or parked")
                             .arg(paneNumber, paneCall, m_last.value(paneCall, QStringLiteral("none")), held.join(QLatin1Char(',')));
            else if (!button("pushButton_holded")->isEnabled() || label("label_holdedState")->text() != windowText("Holded:"))
                found << QStringLiteral("held pane shows call %1 as \"%2\", its button %3").arg(
                    paneCall, label("label_holdedState")->text(), button("pushButton_holded")->isEnabled() ? "enabled" : "disabled");
        } else if (paneShown && !(m_last.value(paneCall) == QLatin1String("Disconnect") && m_heldWhenDisconnected.contains(paneCall))) {
            found << QStringLiteral("held pane shows \"%1\" (call %2, %3) with nothing held or parked")
                         .arg(paneNumber, paneCall, m_last.value(paneCall, QStringLiteral("none")));
        }
        // the buttons of the current call's state
        if (current.size() == 1) {
            const QString state = m_last.value(current.first());
            const bool ringing = state == QLatin1String("NewCall");
            if (button("pushButton_call")->isEnabled() != ringing)
                found << QStringLiteral("call button %1 in %2").arg(button("pushButton_call")->isEnabled() ? "enabled" : "disabled", state);
            if (ringing && button("pushButton_call")->text() != softphoneText("Answer"))
                found << QStringLiteral("call button says \"%1\" while ringing").arg(button("pushButton_call")->text());
            if (!button("pushButton_hangUp")->isEnabled())
                found << QStringLiteral("hang-up disabled in %1").arg(state);
            const bool transferOffered = button("pushButton_transferMiddle")->isVisibleTo(window());
            if (state == QLatin1String("Connect") && transferOffered != !held.isEmpty())
                found << QStringLiteral("transfer %1 in %2 with held or parked \"%3\"")
                             .arg(transferOffered ? "offered" : "not offered", state, held.join(QLatin1Char(',')));
            // with nothing held or parked left the call's own button is back: hold while it is
            // connected, the transfer on ring while it rings
            QPushButton *own = button("pushButton_current");
            const bool ownShown = own->isVisibleTo(window()) && own->isEnabled();
            if (held.isEmpty() && (state == QLatin1String("Connect") || ringing) && !ownShown)
                found << QStringLiteral("no %1 button for the call alone in %2").arg(ringing ? "transfer on ring" : "hold", state);
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        // the language and the look are taken before any window is built, as the program does
        const QString language = qEnvironmentVariable("NT_CALL_LANGUAGE");
        if (!language.isEmpty()) {
            static LanguageSetter setter;
            LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
            setter.setLanguage(language);
            QVERIFY2(windowText("Holded:") != QLatin1String("Holded:"), qPrintable(language + QStringLiteral(" not loaded")));
        }
        const bool dark = qEnvironmentVariable("NT_CALL_LOOK") == QLatin1String("dark");
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        m_boxes = std::make_unique<BoxCloser>();
        QString why;
        QVERIFY2(startAtThePeer(m_dir, m_peer, m_controller, &why), qPrintable(why));
        // the "-transfer" option: the window offers "Transfer callers" beside a held call
        PBXInfo::setTransferEnabled(true);
        AppGlobals::setShowCallWidget(true);
        // the parking chosen in the preferences: the window offers the park button
        AppGlobals::setParkingNumber(QStringLiteral("700"));
        answerRequests();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    void cleanup()
    {
        // the PBX releases what is left; the window closes
        for (const QString &cr : m_last.keys())
            if (live(cr))
                send(QStringLiteral("Release"), cr);
        QTRY_VERIFY_WITH_TIMEOUT(!window()->isVisible() && voip()->currentCallReference().isEmpty()
                                     && voip()->waitingCallReferences().isEmpty(),
                                 TiedProcess::kEventLimitMs);
        m_last.clear();
        m_heldWhenDisconnected.clear();
        m_transferred.clear();
        m_shown.clear();
        m_requested.clear();
    }

    // "<State> <cr>": the PBX reports the call's state (its other party, the desk phone);
    // "park", "hold", "take back", "transfer", "end": the user presses the window's button
    // (Bert Kowal 10, Cyril Lis 11, Dana Wrona 12)
    void orders_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Bert parked, then Cyril held at the desk phone, then Dana talks: Cyril in the held pane
        const QStringList parkedFirst{"NewCall 10", "Connect 10", "park", "NewCall 11", "Connect 11", "HoldOn 11",
                                      "NewCall 12", "Connect 12"};
        // Cyril held with the window's button, then Bert parked, then Dana talks: Bert in the held pane
        const QStringList heldFirst{"NewCall 11", "Connect 11", "hold", "NewCall 10", "Connect 10", "park",
                                    "NewCall 12", "Connect 12"};
        // the call the held pane shows after each start, and the other one
        struct Start
        {
            QString name;
            QStringList steps;
            QString pane;
            QString other;
        };
        const QList<Start> starts{{"parked first", parkedFirst, "11", "10"}, {"held first", heldFirst, "10", "11"}};
        for (const Start &start : starts) {
            const auto row = [&](const char *name, const QStringList &rest) {
                QStringList steps = start.steps;
                for (QString step : rest)
                    steps << step.replace(QLatin1String("%pane"), start.pane).replace(QLatin1String("%other"), start.other);
                QTest::newRow(qPrintable(start.name + QStringLiteral(", ") + QLatin1String(name))) << steps;
            };
            row("held released", {"Release 11", "Release 12", "Release 10"});
            row("held hangs up", {"Disconnect 11", "Release 11", "Release 12", "Release 10"});
            row("parked released", {"Release 10", "Release 11", "Release 12"});
            row("parked hangs up", {"Disconnect 10", "Release 10", "Release 12", "Release 11"});
            row("current released, then held, then parked", {"Release 12", "Release 11", "Release 10"});
            row("current released, then parked, then held", {"Release 12", "Release 10", "Release 11"});
            row("current hangs up, held released", {"Disconnect 12", "Release 12", "Release 11", "Release 10"});
            row("take back, it ends", {"Release 12", "take back", "Release %pane", "Release %other"});
            row("take back, the other ends", {"Release 12", "take back", "Release %other", "Release %pane"});
            row("take back, park it", {"Release 12", "take back", "park", "Release %pane", "Release %other"});
            row("held ends, take back the parked one beside the current call", {"Release 11", "take back", "Release 10"});
            row("transfer to the pane's call", {"transfer", "wait", "Release %other"});
            row("end beside the pane's call", {"end", "Release %other"});
            row("a new call after the held one ends", {"Release 11", "Release 12", "NewCall 12", "Connect 12", "Release 12"});
        }
        // Bert parked, then Cyril parked, then Dana talks: Cyril in the held pane, Bert behind it
        const QStringList twoParked{"NewCall 10", "Connect 10", "park", "NewCall 11", "Connect 11", "park",
                                    "NewCall 12", "Connect 12"};
        const auto parkedRow = [&](const char *name, const QStringList &rest) {
            QTest::newRow(qPrintable(QStringLiteral("two parked, ") + QLatin1String(name))) << twoParked + rest;
        };
        parkedRow("the pane's one released", {"Release 11", "Release 12", "Release 10"});
        parkedRow("the first released", {"Release 10", "Release 11", "Release 12"});
        parkedRow("the pane's one hangs up", {"Disconnect 11", "Release 11", "Release 12", "Release 10"});
        parkedRow("the first hangs up", {"Disconnect 10", "Release 10", "Release 12", "Release 11"});
        parkedRow("both taken back in turn", {"take back", "take back", "Release 10"});
        parkedRow("the current one parked too", {"park", "Release 11", "Release 12", "Release 10"});
        parkedRow("the current one ends, the first rings back",
                  {"Release 12", "NewCall 10", "Connect 10", "Release 10", "Release 11"});
        parkedRow("transfer to the pane's call", {"transfer", "wait", "Release 10"});
        parkedRow("end beside the pane's call", {"end", "Release 10"});
        // Bert and Ewa parked, Cyril held at the desk phone, Dana talks: Cyril in the held pane, Ewa
        // and Bert behind it
        const QStringList heldAndTwoParked{"NewCall 10", "Connect 10", "park", "NewCall 13", "Connect 13", "park",
                                           "NewCall 11", "Connect 11", "HoldOn 11", "NewCall 12", "Connect 12"};
        QTest::newRow("held and two parked, each released in turn")
            << heldAndTwoParked + QStringList{"Release 11", "Release 13", "Release 12", "Release 10"};
        QTest::newRow("held and two parked, each taken back in turn")
            << heldAndTwoParked + QStringList{"Release 12", "take back", "take back", "take back", "Release 10"};
        // the held call ends while the call beside it rings or talks: the call alone has its button
        QTest::newRow("held ends beside a ringing call")
            << QStringList{"NewCall 11", "Connect 11", "hold", "NewCall 12", "Release 11", "Connect 12", "hold",
                           "Release 12"};
        QTest::newRow("held hangs up beside a connected call")
            << QStringList{"NewCall 11", "Connect 11", "hold", "NewCall 12", "Connect 12", "Disconnect 11",
                           "Release 11", "hold", "Release 12"};
        // the held call parked at the desk phone while another call talks: the talk goes on, the
        // parked call in the held pane
        const QStringList heldBesideTalk{"NewCall 11", "Connect 11", "HoldOn 11", "NewCall 12", "Connect 12"};
        QTest::newRow("held parked beside a connected call, released")
            << heldBesideTalk + QStringList{"Park 11", "Release 11", "hold", "Release 12"};
        QTest::newRow("held parked beside a connected call, taken back")
            << heldBesideTalk + QStringList{"Park 11", "take back", "Release 11"};
        // the held call alone parked at the desk phone
        QTest::newRow("held alone parked, taken back")
            << QStringList{"NewCall 11", "Connect 11", "HoldOn 11", "Park 11", "take back", "Release 11"};
        // Bert parked alone, rings back when taken back while a call rings
        QTest::newRow("parked alone, taken back") << QStringList{"NewCall 10", "Connect 10", "park", "take back", "Release 10"};
        QTest::newRow("held, parked, held again")
            << QStringList{"NewCall 10", "Connect 10", "park", "NewCall 11", "Connect 11", "HoldOn 11", "Connect 11",
                           "HoldOn 11", "Release 10", "Connect 11", "Release 11"};
    }
    void orders()
    {
        QFETCH(QStringList, steps);
        QStringList report;
        play(steps, report);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(report.isEmpty(), qPrintable(QLatin1Char('\n') + report.join(QLatin1Char('\n'))));
    }

    // The held pane beside the current call, in the light and the dark look of the entries that
    // take one: Cyril held with the window's button while Dana talks, Bert parked behind the pane.
    // The window measured and saved as a picture.
    void heldPaneShots()
    {
        QStringList report;
        play({"NewCall 10", "Connect 10", "park", "NewCall 11", "Connect 11", "HoldOn 11", "NewCall 12", "Connect 12"},
             report);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(NtTry::exposed(window()));
        QCOMPARE(label("label_CalledNumber_holded")->text(), partyOf(QStringLiteral("11")).number);
        QString name = QStringLiteral("callwindow-heldpane");
        const QString screen = qEnvironmentVariable("NT_CALL_SCREEN").section(QLatin1Char('x'), 0, 0);
        if (!screen.isEmpty())
            name += QLatin1Char('-') + screen;
        const QString language = qEnvironmentVariable("NT_CALL_LANGUAGE");
        if (!language.isEmpty())
            name += QLatin1Char('-') + language;
        const QStringList faults = LayoutChecks::windowFaults(window());
        WindowShots::save(window(), name, AppGlobals::isDarkMode());
        QVERIFY2(report.isEmpty(), qPrintable(QLatin1Char('\n') + report.join(QLatin1Char('\n'))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    }

private:
    // Plays the steps of a row, each followed by the checks; what was wrong goes to the report.
    void play(const QStringList &steps, QStringList &report)
    {
        bool laidOut = true;
        const QHash<QString, const char *> buttons{{"park", "pushButton_park"},
                                                   {"hold", "pushButton_current"},
                                                   {"take back", "pushButton_holded"},
                                                   {"transfer", "pushButton_transferMiddle"},
                                                   {"end", "pushButton_hangUp"}};
        for (const QString &step : steps) {
            if (buttons.contains(step)) {
                QPushButton *b = button(buttons.value(step));
                if (!window()->isVisible() || !b->isVisibleTo(window()) || !b->isEnabled()) {
                    report << step + QStringLiteral(": the window offers no such button");
                    continue;
                }
                m_shown.clear();
                for (const QString &cr : m_last.keys())
                    if (live(cr) && (cr == voip()->currentCallReference()
                                     || (partyOf(cr).number == label("label_CalledNumber_holded")->text()
                                         && window()->findChild<QFrame *>(QStringLiteral("frame_holded"))->isVisibleTo(window()))))
                        m_shown << cr;
                // the transfer joins the current call and the call the held pane shows
                if (step == QLatin1String("transfer"))
                    m_transferred = m_shown;
                QTest::mouseClick(b, Qt::LeftButton);
            } else if (step == QLatin1String("wait")) {
                // the program's timers of the last step have run (the transfer's hang-up, 2 s)
                QVERIFY(passTimersOf(2000));
            } else {
                send(step.section(QLatin1Char(' '), 0, 0), step.section(QLatin1Char(' '), 1));
            }
            // the request reached the peer, and what the peer sent since reached the window
            QVERIFY(peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this, TiedProcess::kEventLimitMs));
            // the user's button acts on the calls the window shows, none other
            const QStringList requests = m_requested;
            m_requested.removeDuplicates();
            for (const QString &request : qAsConst(m_requested)) {
                if (!m_shown.contains(request.section(QLatin1Char(' '), 1)))
                    report << step + QStringLiteral(": %1, a call the window did not show").arg(request);
                if (requests.count(request) > 1)
                    report << step + QStringLiteral(": %1 asked for %2 times").arg(request).arg(requests.count(request));
            }
            m_requested.clear();
            const QStringList v = violations();
            if (!v.isEmpty())
                report << step + QStringLiteral(": ") + v.join(QLatin1String("; "));
            // the window as a person sees it on the entry's screen; the first fault of a row is
            // enough (a window outside the screen is waited for before it counts)
            if (laidOut && measured() && window()->isVisible()) {
                const QStringList faults = LayoutChecks::windowFaults(window());
                if (!faults.isEmpty()) {
                    report << step + QStringLiteral(": ") + faults.join(QLatin1String("; "));
                    laidOut = false;
                }
            }
        }
    }
};

QTEST_MAIN(TestHeldCalls)
#include "tst_heldcalls.moc"
