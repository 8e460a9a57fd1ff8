// The program's dialogs in each language it ships, started as "-l=<code>" starts it and logged in
// to the PBX test peer's demo, on an X server of the test's own with a window manager. Each dialog
// is opened as its user opens it (a click or a key on the window it belongs to): the about box
// and its licences, the contact editor for a new contact and for a colleague of the book, the
// group editor, the status comment, the service account, the traffic log, the settings' log
// sending, password change and lock (enabled, refused, and asked when the settings open), and
// the message boxes the program builds on the way. On each: its title and the texts named are
// the translations the shipped file holds, no text the file translates is left in English, no
// text is cut off or hidden by the part of the dialog that holds it, and the dialog lies wholly
// on its screen. Screenshots "lang-<code>-dialog-<name>-<screen width>" (with "-150" at 150 %).
#include "../common/boxcloser.h"
#include "../common/ownxserver.h"
#include "../common/windowshots.h"
#include "aboutnimbletalker.h"
#include "addcontactform.h"
#include "appinfoeditform.h"
#include "buildpaths.h"
#include "changepassdialog.h"
#include "commandline.h"
#include "controllerfixture.h"
#include "dialogpasswordask.h"
#include "editgroupwidget.h"
#include "historyitemrole.h"
#include "languagechecks.h"
#include "languagesetter.h"
#include "licensedialog.h"
#include "lmbwidget.h"
#include "mainsortfilterwidget.h"
#include "mainwindow.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "peerdemo.h"
#include "peerdemobook.h"
#include "preferenceswidget.h"
#include "sendlogwidget.h"
#include "startup.h"
#include "useraccountdialog.h"
#include "xmlwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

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
        if (!modal || !modal->isVisible() || modal == m_handled)
            return;
        if (m_steps.isEmpty()) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                unexpected << box->windowTitle() + QStringLiteral(": ") + box->text();
                handled(box);
                QTimer::singleShot(0, box, &QDialog::reject);
            }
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
    bool m_busy = false;
};

template <typename T>
T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(w))
            return found;
    return nullptr;
}

} // namespace

class TestLanguageDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerDemo *m_demo = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    // as the program keeps it: one per process, alive while the windows are
    std::unique_ptr<LanguageSetter> m_language;
    std::unique_ptr<Nimbletalker> m_controller;
    QTranslator m_expected;
    QString m_code;
    QSet<QString> m_english;
    // what the dialogs showed wrong, "<dialog>: <what>", and the dialogs checked
    QStringList m_faults;
    QStringList m_checked;

    static QString screenWidth()
    {
        return qEnvironmentVariable("NT_LANG_SCREEN", QStringLiteral("1280x1024x24")).section(QLatin1Char('x'), 0, 0);
    }
    static QString language() { return qEnvironmentVariable("NT_LANG", QStringLiteral("pl")); }

    // the shipped file's text for a source text
    QString expected(const char *context, const char *source) const
    {
        const QString text = m_expected.translate(context, source);
        return text.isEmpty() ? QStringLiteral("<no translation of \"%1\">").arg(QLatin1String(source)) : text;
    }

    // the program as "-l=<code>" starts it, logged in to the peer
    bool start(const QString &code)
    {
        const CommandLine cl = CommandLine::parse({QStringLiteral("nimbletalker"), QStringLiteral("-l=") + code});
        if (!cl.hasLanguage || cl.language != code)
            return false;
        m_language = std::make_unique<LanguageSetter>();
        m_language->setLanguage(cl.language);
        StartUp::applyStyle(*qApp, false, false);
        m_code = code;
        if (!m_expected.load(QStringLiteral("nimbletalker_") + code, LanguageSetter::translationsFolder()))
            return false;
        m_english = LanguageChecks::translatedSources(code);
        if (m_english.isEmpty())
            return false;
        m_boxes = std::make_unique<BoxCloser>();
        const bool started =
            ControllerFixture::startLoggedIn(m_controller, ControllerFixture::accountFile(m_dir, m_peer.port()));
        // from here on the dialogs' own boxes are what the test looks at
        m_boxes.reset();
        return started;
    }

    // One dialog as it shows: its title (the program's name where title is null; none for a
    // window without a frame, where title is empty), the texts named, what is cut off or left in
    // English, its place on the screen; then its picture.
    void inspect(QWidget *dialog, const QString &name, const char *context, const char *title,
                 const QList<const char *> &texts)
    {
        m_checked << name;
        fprintf(stderr, "dialog %s\n", qPrintable(name));
        const auto fault = [this, &name](const QString &what) { m_faults << name + QStringLiteral(": ") + what; };
        if (!title || *title) {
            const QString wanted = title ? expected(context, title) : QStringLiteral("Nimbletalker");
            if (dialog->windowTitle() != wanted)
                fault(QStringLiteral("title \"%1\", not \"%2\"").arg(dialog->windowTitle(), wanted));
        }
        QStringList shown;
        for (const auto &text : LanguageChecks::shownTexts(dialog))
            shown << text.second;
        for (const char *source : texts) {
            const QString wanted = expected(context, source).remove(QLatin1Char('&'));
            if (!shown.contains(wanted))
                fault(QStringLiteral("\"%1\" not shown (%2)").arg(wanted, shown.join(QStringLiteral(" | "))));
        }
        for (const QString &found : LanguageChecks::faultsOn(dialog, m_english))
            fault(found);
        // (measured once the dialog's layouts are through)
        (void)QTest::qWaitFor([dialog] { return LanguageChecks::coveredTexts(dialog).isEmpty(); }, 3000);
        for (const QString &found : LanguageChecks::coveredTexts(dialog))
            fault(QStringLiteral("covered: ") + found);
        // the window manager places a new window after it is shown
        const auto inside = [dialog] {
            return dialog->screen()->availableGeometry().contains(dialog->frameGeometry());
        };
        if (!QTest::qWaitFor(inside, 5000)) {
            const QRect g = dialog->frameGeometry();
            fault(QStringLiteral("outside the screen: %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
        }
        WindowShots::save(dialog, QStringLiteral("lang-%1-dialog-%2-%3").arg(m_code, name, screenWidth()), false);
    }

    // a window the click opened, once the window manager shows it
    static bool shown(QWidget *w)
    {
        return w && QTest::qWaitFor([w] { return w->isVisible(); }, 20000) && QTest::qWaitForWindowExposed(w);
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
            (void)QTest::qWaitFor([list, r] { return list->currentIndex().row() == r; }, 5000);
        }
        // a page taller than the window scrolls to it, as its reader does
        for (QWidget *up = w->parentWidget(); up; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up))
                area->ensureWidgetVisible(w);
        return w->isVisible();
    }

    // the live row widget of a row of the list, made as the pointer moves over it; the row is
    // asked for again at each move, as the list may be sorted again meanwhile
    static QWidget *hover(MyTreeView *view, const std::function<QModelIndex()> &row)
    {
        QWidget *editor = nullptr;
        int step = 0;
        (void)QTest::qWaitFor([&] {
            const QModelIndex index = row();
            if (!index.isValid())
                return false;
            view->scrollTo(index);
            QTest::mouseMove(view->viewport(), view->visualRect(index).center() - QPoint(0, ++step % 2));
            return (editor = view->indexWidget(row())) != nullptr;
        }, 10000);
        return editor;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
        QVERIFY(m_peer.listen(PbxPeer::Transport::Tcp));
        PeerDemo::Options options;
        options.presencePeriodMs = 0;
        options.chatterPeriodMs = 0;
        m_demo = new PeerDemo(&m_peer, options);
    }

    void init()
    {
        static bool started = false;
        if (started)
            QSKIP("one program per process: run each test function in a process of its own");
        started = true;
    }

    void cleanup()
    {
        m_controller.reset();
        m_boxes.reset();
        m_language.reset();
        AppGlobals::setPolishLanguage(false);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // The dialogs of the standard window and of its settings, one after the other as a user opens
    // and closes them.
    void standardDialogs()
    {
        QVERIFY(start(language()));
        ModalSteps modals;
        MainWindow *window = m_controller->standardWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto button = [](QWidget *parent, const char *name) {
            return parent->findChild<QAbstractButton *>(QLatin1String(name));
        };

        // the about box from the program's logo, and its licences
        QTest::mouseClick(button(window, "pushButton_korvel"), Qt::LeftButton);
        AboutNimbletalker *about = m_controller->aboutDialog();
        QVERIFY(shown(about));
        inspect(about, QStringLiteral("about"), "AboutNimbletalker", "About Nimbletalker", {"Licenses"});
        // (the licences wait in a loop of their own)
        modals.then([this, button](QWidget *modal) {
            auto *licenses = qobject_cast<LicenseDialog *>(modal);
            if (!licenses || !shown(licenses))
                return false;
            inspect(licenses, QStringLiteral("licenses"), "LicenseDialog", "Licenses", {});
            QTimer::singleShot(0, button(licenses, "pushButton"), &QAbstractButton::click);
            return true;
        });
        QTest::mouseClick(button(about, "pushButton_licence"), Qt::LeftButton);
        QTRY_VERIFY(modals.done());
        QTRY_VERIFY(!about->findChild<LicenseDialog *>()->isVisible());
        QTest::mouseClick(button(about, "pushButton"), Qt::LeftButton);
        QTRY_VERIFY(!about->isVisible());

        // a new contact from the window's button
        QTest::mouseClick(button(window, "pushButton_AddContact"), Qt::LeftButton);
        AddContactForm *contact = m_controller->contactEditor();
        QVERIFY(shown(contact));
        inspect(contact, QStringLiteral("contact-new"), "AddContactForm", "Add contact", {"Add contact"});
        contact->close();
        QTRY_VERIFY(!contact->isVisible());

        // a colleague of the book: a press of the row opens the card, whose pencil opens the editor
        QTest::mouseClick(button(window, "pushButtonBook"), Qt::LeftButton);
        QTRY_VERIFY(!window->isRecentsActive());
        const PeerDemoBook::Person colleague = m_demo->book().talkers(1).first();
        const auto row = [window, &colleague] {
            return ControllerFixture::entryOf(window->contactsView()->model(), HistoryItemRole::Name, colleague.name);
        };
        QTRY_VERIFY_WITH_TIMEOUT(row().isValid(), 30000);
        QWidget *rowForm = hover(window->contactsView(), row);
        QVERIFY(rowForm);
        QTest::mouseClick(rowForm, Qt::RightButton, Qt::NoModifier, rowForm->rect().center());
        LMBWidget *card = window->card();
        QVERIFY(shown(card));
        auto *edit = button(card, "pushButton_editContact");
        QVERIFY(edit);
        QTRY_VERIFY(edit->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(shown(contact));
        QCOMPARE(contact->mode(), int(AddContactForm::EditMode));
        inspect(contact, QStringLiteral("contact-edit"), "AddContactForm", "Edit contact", {"Edit contact"});
        contact->close();
        QTRY_VERIFY(!contact->isVisible());
        card->hide();

        // a new group from the menu of the groups' list (a right click on one of its entries)
        auto *groups = window->filterBar()->findChild<QComboBox *>(QStringLiteral("comboBoxChoseGroup"));
        QVERIFY(groups);
        QTest::mouseClick(groups, Qt::LeftButton);
        QTRY_VERIFY(groups->view()->isVisible());
        QAbstractItemView *entries = groups->view();
        const QPoint at = entries->visualRect(entries->model()->index(0, 0)).center();
        // the right button's press, its menu request as the window system sends it, its release
        QTest::mousePress(entries->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, entries->viewport()->mapToGlobal(at));
        QApplication::sendEvent(entries->viewport(), &request);
        QTest::mouseRelease(entries->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QMenu *menu = window->filterBar()->fixedEntryMenu()->isVisible() ? window->filterBar()->fixedEntryMenu()
                                                                          : window->filterBar()->groupMenu();
        QTRY_VERIFY(menu->isVisible());
        QAction *addGroup = menu->actions().first();
        QCOMPARE(addGroup->text(), expected("MainSortFilterWidget", "Add &new group"));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(addGroup).center());
        EditGroupWidget *groupEditor = m_controller->groupEditor();
        QVERIFY(shown(groupEditor));
        if (groups->view()->isVisible())
            groups->hidePopup();
        inspect(groupEditor, QStringLiteral("group-new"), "EditGroupWidget", "", {"Add group", "Name:", "Cancel"});
        // a group without a name is refused in a box of its own
        modals.then([this](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box || !shown(box))
                return false;
            inspect(box, QStringLiteral("group-name-missing"), "EditGroupWidget", "Warning!",
                    {"A group must contain a valid <b>name</b>. <br>Supply a valid name for the group..."});
            QTimer::singleShot(0, box, &QDialog::accept);
            return true;
        });
        QTest::mouseClick(button(groupEditor, "pushButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(modals.done());
        QTest::mouseClick(button(groupEditor, "pushButtonCancel"), Qt::LeftButton);
        QTRY_VERIFY(!groupEditor->isVisible());

        // the status comment from the user's panel, and the box for a comment too long
        QTest::mouseClick(button(window, "pushButton_editAppInfo"), Qt::LeftButton);
        auto *comment = topLevel<AppInfoEditForm>();
        QVERIFY(shown(comment));
        inspect(comment, QStringLiteral("status-comment"), "AppInfoEditForm", "", {"Comment:", "Set", "Cancel"});
        auto *commentText = comment->findChild<QTextEdit *>();
        QVERIFY(commentText);
        commentText->setFocus();
        QTest::keyClicks(commentText, QString(201, QLatin1Char('a')));
        modals.then([this](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box || !shown(box))
                return false;
            inspect(box, QStringLiteral("status-comment-too-long"), "AppInfoEditForm", "Warning!",
                    {"Status information is too long. <br>Max length is <b>200</b> signs."});
            QTimer::singleShot(0, box, &QDialog::accept);
            return true;
        });
        QTest::mouseClick(button(comment, "pushButton"), Qt::LeftButton);
        QTRY_VERIFY(modals.done());
        QTest::mouseClick(button(comment, "pushButton_2"), Qt::LeftButton);
        QTRY_VERIFY(!comment->isVisible());

        // the service account from its button in the window's bar
        QAbstractButton *accountButton = button(window, "pushButton_Acc");
        QVERIFY(accountButton);
        if (accountButton->isVisible()) {
            QTest::mouseClick(accountButton, Qt::LeftButton);
            auto *account = window->findChild<UserAccountDialog *>();
            QVERIFY(shown(account));
            inspect(account, QStringLiteral("service-account"), "UserAccountDialog", "Account", {"PIN code"});
            QTest::mouseClick(button(account, "pushButton_cancel"), Qt::LeftButton);
            QTRY_VERIFY(!account->isVisible());
        }

        // the traffic log through its keys, typed on the window once it has the keyboard again
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+Alt+1")));
        XMLWindow *traffic = m_controller->xmlTrafficWindow();
        QVERIFY(shown(traffic));
        inspect(traffic, QStringLiteral("traffic-log"), "XMLWindow", "Historia VEXIL", {"Clear logging window", "Find All"});
        traffic->close();
        QTRY_VERIFY(!traffic->isVisible());

        // the settings through the gear: the log sending, the password change and the lock
        window->show();
        QTest::mouseClick(button(window, "pushButton_settings"), Qt::LeftButton);
        PreferencesWidget *preferences = m_controller->preferencesWindow();
        QVERIFY(shown(preferences));
        QTest::mouseClick(button(preferences, "pushButton_sendLogs"), Qt::LeftButton);
        auto *logs = preferences->findChild<SendLogWidget *>();
        QVERIFY(shown(logs));
        inspect(logs, QStringLiteral("send-logs"), "SendLogWidget", "Send logs to support", {"Send"});
        logs->close();
        QTRY_VERIFY(!logs->isVisible());

        auto *changePassword = button(preferences, "pushButtonChangePass");
        QVERIFY(changePassword);
        QVERIFY(showPageOf(preferences, changePassword));
        QTest::mouseClick(changePassword, Qt::LeftButton);
        ChangePassDialog *newPassword = window->passwordDialog();
        QVERIFY(shown(newPassword));
        inspect(newPassword, QStringLiteral("password-change"), "ChangePassDialog", nullptr,
                {"New password", "Retype new password", "Change your password"});
        QTest::mouseClick(button(newPassword, "pushButton_cancel"), Qt::LeftButton);
        QTRY_VERIFY(!newPassword->isVisible());

        // the lock asks the current password; a wrong one is refused in a box of its own
        auto *lock = button(preferences, "checkBox_askPasswordWhenOpen");
        QVERIFY(lock);
        QVERIFY(showPageOf(preferences, lock));
        modals.then([this](QWidget *modal) {
            auto *dialog = qobject_cast<DialogPasswordAsk *>(modal);
            if (!dialog || !shown(dialog))
                return false;
            inspect(dialog, QStringLiteral("password-lock"), "DialogPasswordAsk", nullptr,
                    {"You must enter your current password to enable this option.", "Ok", "Cancel"});
            auto *field = dialog->findChild<QLineEdit *>();
            auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            field->setText(QStringLiteral("not the password"));
            QTimer::singleShot(0, ok, &QAbstractButton::click);
            return true;
        });
        modals.then([this](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box || !shown(box))
                return false;
            inspect(box, QStringLiteral("password-wrong"), "DialogPasswordAsk", "Error", {"Incorrect password."});
            QTimer::singleShot(0, box, &QDialog::accept);
            return true;
        });
        // on the box itself: a tick box wider than its text takes no click past the text
        QTest::mouseClick(lock, Qt::LeftButton, Qt::NoModifier, QPoint(lock->height() / 2, lock->height() / 2));
        QTRY_VERIFY(modals.done());
        QTRY_VERIFY(!preferences->findChild<DialogPasswordAsk *>()->isVisible());
        QVERIFY(!qobject_cast<QCheckBox *>(lock)->isChecked());

        // with the right password the lock is on, and the settings opened again ask for it
        const auto typePassword = [](QWidget *modal) {
            auto *dialog = qobject_cast<DialogPasswordAsk *>(modal);
            if (!dialog || !shown(dialog))
                return false;
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("demo201"));
            QTimer::singleShot(0, dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                               &QAbstractButton::click);
            return true;
        };
        modals.then(typePassword);
        QTest::mouseClick(lock, Qt::LeftButton, Qt::NoModifier, QPoint(lock->height() / 2, lock->height() / 2));
        QTRY_VERIFY(modals.done());
        QTRY_VERIFY(qobject_cast<QCheckBox *>(lock)->isChecked());
        preferences->close();
        QTRY_VERIFY(!preferences->isVisible());
        modals.then([this, typePassword](QWidget *modal) {
            auto *dialog = qobject_cast<DialogPasswordAsk *>(modal);
            if (!dialog || !shown(dialog))
                return false;
            inspect(dialog, QStringLiteral("password-locked-settings"), "DialogPasswordAsk", nullptr,
                    {"The preferences window is locked. Enter the password or contact with administrator."});
            return typePassword(dialog);
        });
        QTest::mouseClick(button(window, "pushButton_settings"), Qt::LeftButton);
        QTRY_VERIFY(modals.done());
        QTRY_VERIFY(preferences->isVisible());
        preferences->hide();

        QVERIFY2(modals.unexpected.isEmpty(), qPrintable(modals.unexpected.join(QLatin1Char('\n'))));
        qInfo("checked: %s", qPrintable(m_checked.join(QStringLiteral(", "))));
        m_faults.removeDuplicates();
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char **argv)
{
    std::unique_ptr<OwnXServer> server;
    if (!OwnXServer::startFor("NT_LANG_SCREEN", server, "1280x1024x24"))
        return 1;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestLanguageDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languages_dialogs.moc"
