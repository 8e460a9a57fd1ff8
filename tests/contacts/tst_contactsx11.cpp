// What needs a desktop's focus (Xvfb with a window manager): the contact card hides when it
// loses the focus, and in console mode the editors hide when their window is deactivated.

#include "../common/timerpass.h"
#include "addcontactform.h"
#include "contactsfixture.h"
#include "editgroupwidget.h"
#include "lmbwidget.h"
#include "shortinfoform.h"

#include <QLineEdit>
#include <QPushButton>

using namespace ContactsFixture;

class tst_ContactsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cardHidesWhenItLosesTheFocus();
    void editorsHideOnDeactivationInConsoleMode_data();
    void editorsHideOnDeactivationInConsoleMode();
    void contactEditorStaysWhileItsNoticeIsOpen();

private:
    // brings the other window forward, as a click on it would
    void activate(QWidget *w)
    {
        w->show();
        w->raise();
        w->activateWindow();
        QVERIFY(NtTry::active(w));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_other;
};

void tst_ContactsX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, "NimbletalkerContactsX11Test");
}

void tst_ContactsX11::init()
{
    m_other = std::make_unique<QWidget>();
    m_other->setWindowTitle(QStringLiteral("main window"));
    m_other->setGeometry(600, 100, 300, 200);
    activate(m_other.get());
}

void tst_ContactsX11::cleanup()
{
    m_other.reset();
    AppGlobals::setConsoleMode(false);
}

void tst_ContactsX11::cardHidesWhenItLosesTheFocus()
{
    LMBWidget card;
    card.move(200, 100);
    card.setName(QStringLiteral("Ann Smith"));
    card.setExtNo(QStringLiteral("201"));
    card.addPhoneNumber(QStringLiteral("600100200"), QStringLiteral("Mobile"));
    card.onShowLMBWidgetRequested();
    QVERIFY(NtTry::active(&card));
    QTRY_VERIFY_WITH_TIMEOUT(card.hasFocus(), 15000);
    activate(m_other.get());
    QTRY_VERIFY(!card.isVisible());
    QVERIFY(card.numbers().isEmpty());

    // blocked, the card does not come back for the row's own click
    card.blockForShowing();
    card.setName(QStringLiteral("Ann Smith"));
    card.onShowLMBWidgetRequested();
    QVERIFY(!card.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!card.isBlocked(), LMBWidget::blockMs + 500);
    card.setName(QStringLiteral("Ann Smith"));
    card.onShowLMBWidgetRequested();
    QVERIFY(NtTry::active(&card));
}

void tst_ContactsX11::editorsHideOnDeactivationInConsoleMode_data()
{
    QTest::addColumn<bool>("console");
    QTest::addColumn<bool>("groupEditor");
    QTest::newRow("contact editor, console") << true << false;
    QTest::newRow("group editor, console") << true << true;
    QTest::newRow("contact editor, standard mode") << false << false;
    QTest::newRow("group editor, standard mode") << false << true;
}

void tst_ContactsX11::editorsHideOnDeactivationInConsoleMode()
{
    QFETCH(bool, console);
    QFETCH(bool, groupEditor);
    AppGlobals::setConsoleMode(console);
    std::unique_ptr<QWidget> editor;
    if (groupEditor) {
        auto *groups = new EditGroupWidget;
        editor.reset(groups);
        if (console)
            groups->setConsoleMode();
        groups->setupAddGroup();
    } else {
        auto *contacts = new AddContactForm;
        editor.reset(contacts);
        if (console)
            contacts->setConsoleMode();
        contacts->clearForm();
    }
    editor->move(150, 150);
    activate(editor.get());
    activate(m_other.get());
    if (console) {
        QTRY_VERIFY(!editor->isVisible());
    } else {
        // the editor's deactivation came before the other window's activation; what it posted
        // has run
        QVERIFY(passPostedEvents());
        QVERIFY(editor->isVisible());
    }
}

void tst_ContactsX11::contactEditorStaysWhileItsNoticeIsOpen()
{
    AppGlobals::setConsoleMode(true);
    AddContactForm form;
    form.setConsoleMode();
    form.clearForm();
    form.move(150, 150);
    activate(&form);
    form.findChild<QLineEdit *>(QStringLiteral("lineEditContactsName"))->setText(QStringLiteral("Nobody"));
    bool stayed = false;
    QTimer::singleShot(0, &form, [&] {
        shortInfoForm *notice = form.infoPopup();
        QTRY_VERIFY(notice->isVisible());
        // the notice took the focus from the editor, which stays: the editor's deactivation came
        // before the notice's activation, and what it posted has run
        QTRY_VERIFY(notice->isActiveWindow());
        QVERIFY(passPostedEvents());
        stayed = form.isVisible();
        notice->hide();
    });
    form.findChild<QPushButton *>(QStringLiteral("pushButton_5"))->click();
    QVERIFY(stayed);
}

QTEST_MAIN(tst_ContactsX11)
#include "tst_contactsx11.moc"
