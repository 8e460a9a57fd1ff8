// The program's dialogs in each language it ships, started as "-l=<code>" starts it and logged in
// to the PBX test peer's demo, on an X server of the test's own with a window manager. Each dialog
// is opened as its user opens it (a click or a key on the window it belongs to): the about box
// and its licences, the contact editor for a new contact and for a colleague of the book, the
// group editor, the status comment, the service account, the traffic log, the settings' log
// sending, password change and lock (enabled, refused, and asked when the settings open), and
// the message boxes the program builds on the way. On each: its title and the texts named are
// the translations the shipped file holds, no text the file translates is left in English, no
// text is cut off or hidden by the part of the dialog that holds it, and the dialog lies wholly
// on its screen, and every text stands out from what is painted behind it (also in the dark
// look, which one run takes). Screenshots "lang-<code>-dialog-<name>-<screen width>-<look>" (with "-150" at 150 %).
#include "aboutnimbletalker.h"
#include "addcontactform.h"
#include "appinfoeditform.h"
#include "buildpaths.h"
#include "changepassdialog.h"
#include "controllerfixture.h"
#include "dialogpasswordask.h"
#include "editgroupwidget.h"
#include "historyitemrole.h"
#include "languagechecks.h"
#include "languagefixture.h"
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

#include <functional>
#include <memory>

namespace {

template <typename T>
T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(w))
            return found;
    return nullptr;
}

} // namespace

class TestLanguageDialogs : public LanguageRunTest
{
    Q_OBJECT


    QString expected(const char *context, const char *source) const { return m_run.expected(context, source); }
    static bool shown(QWidget *w) { return LanguageRun::shown(w); }
    void inspect(QWidget *dialog, const QString &name, const char *context, const char *title,
                 const QList<const char *> &texts)
    {
        m_run.inspect(dialog, name, context, title, texts);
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
        }, NtTry::limit(10000));
        return editor;
    }

private slots:
    // The dialogs of the standard window and of its settings, one after the other as a user opens
    // and closes them.
    void standardDialogs()
    {
        const QString problem = m_run.start(LanguageRun::languageCode(), false);
        // from here on the dialogs' own boxes are what the test looks at
        m_run.boxes.reset();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ModalSteps modals;
        MainWindow *window = m_run.controller->standardWindow();
        window->show();
        QVERIFY(NtTry::exposed(window));
        const auto button = [](QWidget *parent, const char *name) {
            return parent->findChild<QAbstractButton *>(QLatin1String(name));
        };

        // the about box from the program's logo, and its licences
        QTest::mouseClick(button(window, "pushButton_korvel"), Qt::LeftButton);
        AboutNimbletalker *about = m_run.controller->aboutDialog();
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
        AddContactForm *contact = m_run.controller->contactEditor();
        QVERIFY(shown(contact));
        inspect(contact, QStringLiteral("contact-new"), "AddContactForm", "Add contact", {"Add contact"});
        contact->close();
        QTRY_VERIFY(!contact->isVisible());

        // a colleague of the book: a press of the row opens the card, whose pencil opens the editor
        QTest::mouseClick(button(window, "pushButtonBook"), Qt::LeftButton);
        QTRY_VERIFY(!window->isRecentsActive());
        const PeerDemoBook::Person colleague = m_run.demo->book().talkers(1).first();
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
        EditGroupWidget *groupEditor = m_run.controller->groupEditor();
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
        XMLWindow *traffic = m_run.controller->xmlTrafficWindow();
        QVERIFY(shown(traffic));
        inspect(traffic, QStringLiteral("traffic-log"), "XMLWindow", "VEXIL history", {"Clear logging window", "Find All"});
        traffic->close();
        QTRY_VERIFY(!traffic->isVisible());

        // the settings through the gear: the log sending, the password change and the lock
        window->show();
        QTest::mouseClick(button(window, "pushButton_settings"), Qt::LeftButton);
        PreferencesWidget *preferences = m_run.controller->preferencesWindow();
        QVERIFY(shown(preferences));
        QTest::mouseClick(button(preferences, "pushButton_sendLogs"), Qt::LeftButton);
        auto *logs = preferences->findChild<SendLogWidget *>();
        QVERIFY(shown(logs));
        inspect(logs, QStringLiteral("send-logs"), "SendLogWidget", "Send logs to support", {"Send"});
        logs->close();
        QTRY_VERIFY(!logs->isVisible());

        auto *changePassword = button(preferences, "pushButtonChangePass");
        QVERIFY(changePassword);
        QVERIFY(LanguageRun::showPageOf(preferences, changePassword));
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
        QVERIFY(LanguageRun::showPageOf(preferences, lock));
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
        // (typed and confirmed on the prompt as it is: whether the window manager still shows it
        // uncovered is no condition of typing into it, and a step that waits for that again after
        // the prompt was inspected can wait forever)
        const auto typePassword = [](QWidget *modal) {
            auto *dialog = qobject_cast<DialogPasswordAsk *>(modal);
            if (!dialog || !dialog->isVisible())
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
        qInfo("checked: %s", qPrintable(m_run.inspected.join(QStringLiteral(", "))));
        m_run.faults.removeDuplicates();
        QVERIFY2(m_run.faults.isEmpty(), qPrintable(m_run.faults.join(QLatin1Char('\n'))));
    }
};

NT_LANGUAGE_TEST_MAIN(TestLanguageDialogs)

#include "tst_languages_dialogs.moc"
