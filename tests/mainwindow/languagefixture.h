#pragma once
// The run both language tests share: the process prepared as the program prepares it, the PBX test
// peer's demo, the program started in one language as "-l=<code>" starts it and logged in, the
// shipped translation file to compare with, the look of the run, the dialogs acted on from inside
// their own event loops, and the checks and screenshots of one window or dialog.
//
// The run is told by its environment: NT_LANG (the language, Polish unless set; "en" for the
// source texts), NT_LANG_SCREEN (the screen, also the pictures' width), NT_LANG_LOOK ("dark" for
// the dark look).

#include "../common/boxcloser.h"
#include "../common/ownxserver.h"
#include "../common/windowshots.h"
#include "appglobals.h"
#include "buildpaths.h"
#include "chatterlysql.h"
#include "commandline.h"
#include "controllerfixture.h"
#include "languagechecks.h"
#include "languagesetter.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peerdemo.h"
#include "preferenceswidget.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <functional>
#include <memory>

// Acts on the modal dialogs and boxes that open while a step waits for them, one step each in
// order, from inside the dialog's own event loop; a step says whether the window is the one it
// waits for. A message box that no step expects is noted and closed, so that the test fails
// instead of hanging; other modal windows (the about box) are left to the test's clicks.
class ModalSteps : public QObject
{
public:
    using Step = std::function<bool(QWidget *)>;

    ModalSteps()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalSteps::tick);
        m_timer.start(20);
    }
    void then(Step step) { m_steps << step; }
    bool done() const { return m_steps.isEmpty(); }
    QStringList unexpected;

private:
    void tick()
    {
        // a step measures the dialog, which runs the event loop: no second step meanwhile
        if (m_busy)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_handled) {
            m_waitingOn = nullptr;
            return;
        }
        if (m_steps.isEmpty()) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                unexpected << box->windowTitle() + QStringLiteral(": ") + box->text();
                handled(box);
                QTimer::singleShot(0, box, &QDialog::reject);
            }
            return;
        }
        // A step that keeps declining a dialog (one that waits for it to show, say) would leave
        // the test in the dialog's own loop until the entry's time-out, saying nothing: past the
        // event limit the dialog is noted and closed, and the test goes on to fail.
        if (modal != m_waitingOn) {
            m_waitingOn = modal;
            m_waitingSince.start();
        } else if (m_waitingSince.elapsed() > TiedProcess::kEventLimitMs) {
            const QString what = QStringLiteral("no step took %1 \"%2\" (%3, %4)")
                                     .arg(QLatin1String(modal->metaObject()->className()), modal->windowTitle(),
                                          modal->windowHandle() && modal->windowHandle()->isExposed()
                                              ? QStringLiteral("exposed")
                                              : QStringLiteral("not exposed"),
                                          modal->isActiveWindow() ? QStringLiteral("active") : QStringLiteral("not active"));
            qWarning("ModalSteps: %s", qPrintable(what));
            unexpected << what;
            handled(modal);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QTimer::singleShot(0, dialog, &QDialog::reject);
            return;
        }
        m_busy = true;
        if (m_steps.first()(modal)) {
            handled(modal);
            m_steps.removeFirst();
        }
        m_busy = false;
    }

    // a dialog kept for later (the password prompt) is a new one to act on once it shows again
    void handled(QWidget *modal)
    {
        m_handled = modal;
        m_waitingOn = nullptr;
        modal->removeEventFilter(this);
        modal->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == m_handled)
            m_handled = nullptr;
        return false;
    }

    QTimer m_timer;
    QList<Step> m_steps;
    QPointer<QWidget> m_handled;
    // the modal widget the first step has declined so far, and since when
    QPointer<QWidget> m_waitingOn;
    QElapsedTimer m_waitingSince;
    bool m_busy = false;
};

class LanguageRun
{
public:
    QTemporaryDir dir;
    PbxPeer peer;
    PeerDemo *demo = nullptr;
    // closes the boxes of the start; a test that looks at the boxes itself ends it
    std::unique_ptr<BoxCloser> boxes;
    // as the program keeps it: one per process, alive while the windows are
    std::unique_ptr<LanguageSetter> language;
    std::unique_ptr<Nimbletalker> controller;
    QString code;
    // the peer's demo, made by start: its options, and what the peer arranges before the program
    // starts (what went wrong, or nothing)
    PeerDemo::Options demoOptions;
    std::function<QString(PeerDemo *)> beforeProgram;
    // the texts the language's file translates: one of them on the screen in English missed it
    QSet<QString> english;
    // what the inspected dialogs showed wrong, "<dialog>: <what>", and the dialogs inspected
    QStringList faults;
    QStringList inspected;
    // the synchronisation panel of the first login as it showed (standard window): what was
    // wrong on it, and whether it was seen at all
    QStringList syncFaults;
    bool syncSeen = false;

    static QString languageCode() { return qEnvironmentVariable("NT_LANG", QStringLiteral("pl")); }
    // the pictures of each screen are told apart by its width in device pixels
    static QString screenWidth()
    {
        return qEnvironmentVariable("NT_LANG_SCREEN", QStringLiteral("1280x1024x24")).section(QLatin1Char('x'), 0, 0);
    }
    static bool dark() { return qEnvironmentVariable("NT_LANG_LOOK") == QLatin1String("dark"); }

    // the process as the program prepares it, and the peer's demo; what went wrong, or nothing
    QString prepare()
    {
        if (!dir.isValid())
            return QStringLiteral("no temporary folder");
        ControllerFixture::useRunFolders(dir);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return QStringLiteral("not on an X server: ") + QGuiApplication::platformName();
        // the program's translations lie beside it in the build folder
        LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
        // a type of PBX whose forwarding the program knows, so the forwarding page shows its texts
        peer.setType(QStringLiteral("VUQ"));
        if (!peer.listen(PbxPeer::Transport::Tcp))
            return QStringLiteral("the peer does not listen");
        demoOptions.presencePeriodMs = 0;
        demoOptions.chatterPeriodMs = 0;
        return QString();
    }

    // The program's database and threads serve one controller per process, as in the program:
    // true for the first test function of the process only.
    static bool firstFunction()
    {
        static bool started = false;
        return !std::exchange(started, true);
    }

    // The program as "-l=<code>" starts it: the command line read, the language and the look set
    // before any window is built, then the controller in the mode asked for, logged in to the peer.
    // What went wrong, or nothing.
    QString start(const QString &language, bool console)
    {
        const CommandLine cl = CommandLine::parse({QStringLiteral("nimbletalker"), QStringLiteral("-l=") + language});
        if (!cl.hasLanguage || cl.language != language)
            return QStringLiteral("-l=%1 read as %2").arg(language, cl.language);
        this->language = std::make_unique<LanguageSetter>();
        this->language->setLanguage(cl.language);
        AppGlobals::setConsoleMode(console);
        if (dark())
            WindowShots::applyLook(true);
        else
            StartUp::applyStyle(*qApp, console, false);
        code = language;
        // English is the source language: nothing to compare with
        if (code != QLatin1String("en")) {
            if (!m_expected.load(QStringLiteral("nimbletalker_") + code, LanguageSetter::translationsFolder()))
                return QStringLiteral("no translation file for ") + code;
            english = LanguageChecks::translatedSources(code);
            if (english.isEmpty())
                return QStringLiteral("no translated texts in the .ts file of ") + code;
        }
        demo = new PeerDemo(&peer, demoOptions);
        if (beforeProgram) {
            const QString arranged = beforeProgram(demo);
            if (!arranged.isEmpty())
                return arranged;
        }
        boxes = std::make_unique<BoxCloser>();
        if (console) {
            controller = std::make_unique<Nimbletalker>();
            controller->mainFunction();
            if (!controller->console())
                return QStringLiteral("no console");
            return ControllerFixture::logIn(*controller, ControllerFixture::accountFile(dir, peer.port()))
                       ? QString()
                       : QStringLiteral("not logged in");
        }
        controller = std::make_unique<Nimbletalker>();
        controller->mainFunction();
        MainWindow *window = controller->standardWindow();
        if (!window)
            return QStringLiteral("no main window");
        // the first login fills the store: the window shows its synchronisation panel meanwhile,
        // checked and pictured once a kind of rows starts or their dates come
        window->show();
        const auto lookAtPanel = [this, window] {
            auto *panel = window->findChild<QWidget *>(QStringLiteral("widget_progress"));
            if (syncSeen || !panel->isVisibleTo(window))
                return;
            syncSeen = true;
            // measured and pictured at once: the panel goes when the last rows are in, which any
            // turn of the event loop may bring (only the layouts' requests and the panel's own
            // events are let through)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::sendPostedEvents(panel, 0);
            for (QWidget *part : panel->findChildren<QWidget *>())
                QCoreApplication::sendPostedEvents(part, 0);
            for (const QString &clipped : WindowShots::clippedTexts(window))
                syncFaults << QStringLiteral("cut off: ") + clipped;
            for (const QString &left : LanguageChecks::englishLeft(window, english))
                syncFaults << QStringLiteral("in English: ") + left;
            WindowShots::store(window->grab().toImage(),
                               QStringLiteral("lang-%1-mainwindow-sync-%2").arg(code, screenWidth()), dark());
        };
        QObject::connect(controller->reader(), &PBXReader::fullSyncCallStarted, window, lookAtPanel, Qt::QueuedConnection);
        QObject::connect(controller->reader(), &PBXReader::fullSyncMsgStarted, window, lookAtPanel, Qt::QueuedConnection);
        QObject::connect(controller->database(), &ChatterlySql::parsingCallDate, window, lookAtPanel, Qt::QueuedConnection);
        QObject::connect(controller->database(), &ChatterlySql::parsingMsgDate, window, lookAtPanel, Qt::QueuedConnection);
        return ControllerFixture::logIn(*controller, ControllerFixture::accountFile(dir, peer.port()))
                   ? QString()
                   : QStringLiteral("not logged in");
    }

    // The controller's destructor ends the application's event loop as the program ends, which
    // also makes every later loop of this thread return at once; a run of exec() clears that.
    void finish()
    {
        controller.reset();
        boxes.reset();
        language.reset();
        AppGlobals::setConsoleMode(false);
        AppGlobals::setPolishLanguage(false);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        WindowShots::applyLook(false);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // the shipped file's text for a source text, which must read differently from the English
    QString expected(const char *context, const char *source) const
    {
        const QString text = m_expected.translate(context, source);
        return text.isEmpty() ? QStringLiteral("<no translation of \"%1\">").arg(QLatin1String(source)) : text;
    }

    // the window's picture "lang-<code>-<name>-<screen width>-<look>[-150]"
    void save(QWidget *window, const QString &name) const
    {
        WindowShots::save(window, QStringLiteral("lang-%1-%2-%3").arg(code, name, screenWidth()), dark());
    }

    // What is cut off, left in English or hard to read on the window; then its picture.
    QStringList check(QWidget *window, const QString &name) const
    {
        QStringList found = LanguageChecks::faultsOn(window, english);
        for (const QString &faint : LanguageChecks::faintTexts(window))
            found << QStringLiteral("hard to read: ") + faint;
        save(window, name);
        return found;
    }

    // the settings' page that holds the widget, chosen in the settings' list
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
        // a page taller than the window scrolls to it, as its reader does
        for (QWidget *up = w->parentWidget(); up; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up))
                area->ensureWidgetVisible(w);
        return w->isVisible();
    }

    // a window the click opened, once the window manager shows it
    static bool shown(QWidget *w)
    {
        return w && QTest::qWaitFor([w] { return w->isVisible(); }, NtTry::limit(20000)) && NtTry::exposed(w);
    }

    // One dialog as it shows: its title (the program's name where title is null; none for a
    // window without a frame, where title is empty), the texts named, what is cut off, left in
    // English or hard to read, what the part of the dialog holding a text hides of it, its place
    // on the screen; then its picture "dialog-<name>". What is wrong goes to faults.
    void inspect(QWidget *dialog, const QString &name, const char *context, const char *title,
                 const QList<const char *> &texts)
    {
        inspected << name;
        fprintf(stderr, "dialog %s\n", qPrintable(name));
        const auto fault = [this, &name](const QString &what) { faults << name + QStringLiteral(": ") + what; };
        if (!title || *title) {
            const QString wanted = title ? expected(context, title) : QStringLiteral("Nimbletalker");
            if (dialog->windowTitle() != wanted)
                fault(QStringLiteral("title \"%1\", not \"%2\"").arg(dialog->windowTitle(), wanted));
        }
        QStringList shownTexts;
        for (const auto &text : LanguageChecks::shownTexts(dialog))
            shownTexts << text.second;
        for (const char *source : texts) {
            const QString wanted = expected(context, source).remove(QLatin1Char('&'));
            if (!shownTexts.contains(wanted))
                fault(QStringLiteral("\"%1\" not shown (%2)").arg(wanted, shownTexts.join(QStringLiteral(" | "))));
        }
        for (const QString &found : LanguageChecks::faultsOn(dialog, english))
            fault(found);
        // (measured once the dialog's layouts are through)
        (void)QTest::qWaitFor([dialog] { return LanguageChecks::coveredTexts(dialog).isEmpty(); }, NtTry::limit(3000));
        for (const QString &found : LanguageChecks::coveredTexts(dialog))
            fault(QStringLiteral("covered: ") + found);
        for (const QString &faint : LanguageChecks::faintTexts(dialog))
            fault(QStringLiteral("hard to read: ") + faint);
        // the window manager places a new window after it is shown
        const auto inside = [dialog] {
            return dialog->screen()->availableGeometry().contains(dialog->frameGeometry());
        };
        if (!QTest::qWaitFor(inside, NtTry::limit(5000))) {
            const QRect g = dialog->frameGeometry();
            fault(QStringLiteral("outside the screen: %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
        }
        save(dialog, QStringLiteral("dialog-") + name);
    }

private:
    QTranslator m_expected;
};

// The slots every test of a language run shares: the process and the peer prepared once, one
// program per process (a second test function of the process is skipped), the program ended
// after each function.
class LanguageRunTest : public QObject
{
    Q_OBJECT

protected:
    LanguageRun m_run;

private slots:
    void initTestCase()
    {
        const QString problem = m_run.prepare();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        if (!LanguageRun::firstFunction())
            QSKIP("one program per process: run each test function in a process of its own");
    }

    void cleanup() { m_run.finish(); }
};

// the language test's own X server (its window manager can be made to stand still)
inline OwnXServer *&languageXServer()
{
    static OwnXServer *server = nullptr;
    return server;
}

// Each language test runs on an X server of its own with a window manager, at 96 dpi, as one
// program per process.
#define NT_LANGUAGE_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char **argv)                                                                         \
    {                                                                                                       \
        std::unique_ptr<OwnXServer> server;                                                                 \
        if (!OwnXServer::startFor("NT_LANG_SCREEN", server, "1280x1024x24"))                                 \
            return 1;                                                                                       \
        languageXServer() = server.get();                                                                   \
        QApplication app(argc, argv);                                                                       \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                            \
        TestClass test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                             \
    }
