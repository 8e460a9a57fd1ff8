// Files dropped on and pasted into the messaging window on a real X server with a window
// manager: the confirmation box (a picture's preview, or the list of every file), what the
// window hands to the transfers once the user agrees, text that is dropped, and the
// conversations that take no files. Screenshots of the box over the window in both looks.

#include "../common/paintwait.h"
#include "../common/timerpass.h"
#include "appglobals.h"
#include "chatterlywindow.h"
#include "conversationfixture.h"
#include "message.h"
#include "messagingtabwidget.h"
#include "modalscript.h"
#include "myfastlistview.h"
#include "mytextedit.h"
#include "ntresources.h"
#include "pbxinfo.h"
#include "singlemessagingwidget.h"
#include "startup.h"
#include "userinfo.h"
#include "windowshots.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace ConversationFixture;

namespace {

// what the box showed, and the answer given
struct BoxSeen {
    QString title;
    QString text;
    QSize icon;
    QStringList buttons;
};

} // namespace

class TestMessagingDrops : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void droppedFilesAreConfirmedAndSent();
    void droppedTextAndRefusingConversations();
    void pastedFilesInTheWindow();
    void screenshots();

private:
    void openWindow();
    // a drag of data that enters over the editor of the conversation and is dropped there, as
    // the window system delivers it
    bool drop(SingleMessagingWidget *conversation, QMimeData *data, bool onTheList = false);
    // answers the confirmation box with button, noting what it showed
    // picture: the box shows a picture, decoded off the GUI thread (the clip until it comes)
    ModalScript::Step answer(QMessageBox::StandardButton button, BoxSeen *seen, bool picture = false);
    QVector<QSharedPointer<Message>> sentDuring(const std::function<void()> &act);
    QString picture(const QString &name, int w, int h);

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QHash<int, QSharedPointer<StatusItem>> m_presence;
    QScopedPointer<ChatterlyWindow> m_window;
    QVector<QSharedPointer<Message>> m_sent;
};

void TestMessagingDrops::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ntResourcesAvailable());
    StartUp::applyFont(*qApp);
    QVERIFY(openDatabase(m_dir.path(), QStringLiteral("301"), m_db));
    AppGlobals::initGpsPermissionSettings();
    AppGlobals::initEmojiSettings();
    AppGlobals::setRegisterInfoReceived(true);
    qRegisterMetaType<QList<QStandardItem *>>();
    QVERIFY(contact(m_db, 1, QStringLiteral("Anna Nowak"), QStringLiteral("201")));
    Row r = textRow(1, 17, QStringLiteral("Send me the photos"), QStringLiteral("2026-03-01 09:00:00"));
    QVERIFY(insert(m_db, r));
    // a notice group of Anna's: the user only reads it
    r = textRow(2, 17, QStringLiteral("The office is closed on Friday"), QStringLiteral("2026-03-01 09:10:00"));
    r.conferenceId = QStringLiteral("9"), r.conferenceMsgId = QStringLiteral("G2"), r.name = QStringLiteral("Anna Nowak");
    r.conferenceParts = QStringLiteral("l201;301;305"), r.conferenceType = 3;
    QVERIFY(insert(m_db, r));
    QSqlQuery name(m_db);
    QVERIFY(name.exec(QStringLiteral("UPDATE history SET conferenceName = 'Office news' WHERE MId = 2")));
}

void TestMessagingDrops::init()
{
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
    openWindow();
}

void TestMessagingDrops::openWindow()
{
    UserInfo::setCatalogNumber(QStringLiteral("301"));
    AppGlobals::setFileServerMaxFileMB(4);
    m_window.reset(new ChatterlyWindow);
    m_window->setSharedContactMap(&m_presence);
    m_window->resetOldConnection(QStringLiteral("301"));
    m_window->changeToConnected();
    m_window->resize(900, 600);
    m_window->move(30, 30);
    connect(m_window.data(), &ChatterlyWindow::uploadAttachedFileStart, this,
            [this](QSharedPointer<Message> m) { m_sent << m; });
    m_sent.clear();
}

void TestMessagingDrops::cleanup()
{
    m_window.reset();
}

QString TestMessagingDrops::picture(const QString &name, int w, int h)
{
    const QString path = m_dir.filePath(QStringLiteral("files/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0x4d, 0xa3, 0xd9));
    return image.save(path) ? path : QString();
}

bool TestMessagingDrops::drop(SingleMessagingWidget *conversation, QMimeData *data, bool onTheList)
{
    QWidget *target = onTheList ? conversation->listView()->viewport() : conversation->getTextEdit()->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        delete data;
        return false;
    }
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    delete data;
    return dropped.isAccepted();
}

ModalScript::Step TestMessagingDrops::answer(QMessageBox::StandardButton button, BoxSeen *seen, bool picture)
{
    return ModalScript::on<QMessageBox>([button, seen, picture](QMessageBox *box) {
        if (!box->button(button) || (picture && box->iconPixmap().size() == QSize(48, 48)))
            return false;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->iconPixmap().size();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << b->text();
        seen->buttons.sort();
        QTimer::singleShot(0, box->button(button), &QAbstractButton::click);
        return true;
    });
}

QVector<QSharedPointer<Message>> TestMessagingDrops::sentDuring(const std::function<void()> &act)
{
    m_sent.clear();
    act();
    return m_sent;
}

// Files dropped on a conversation are named in one box; "Yes" sends each of them as the
// attach button would, "No" none.
void TestMessagingDrops::droppedFilesAreConfirmedAndSent()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    QVERIFY(NtTry::exposed(w));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    const QString wide = picture(QStringLiteral("beach 2026 #1.png"), 800, 400);
    const QString tall = picture(QStringLiteral("zdjęcie.jpg"), 300, 600);
    const QString pdf = m_dir.filePath(QStringLiteral("files/offer.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();

    // one picture, on the bubbles or on the editor: shown scaled in the box
    const QVector<QPair<QString, QSize>> pictures = {{wide, QSize(300, 150)}, {tall, QSize(75, 150)}};
    for (const auto &[path, size] : pictures) {
        BoxSeen seen;
        ModalScript script;
        script.then(answer(QMessageBox::Yes, &seen, true));
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path)});
        QVERIFY(drop(chat, data, path == wide));
        QTRY_VERIFY(script.done());
        QTRY_COMPARE(m_sent.size(), 1);
        QCOMPARE(seen.title, QStringLiteral("Sending files"));
        // the name that is sent, not the folders on the way
        QCOMPARE(seen.text, QStringLiteral("Do You really want to send this file:\n\n") + QFileInfo(path).fileName()
                                + QStringLiteral("\n?"));
        QCOMPARE(seen.icon, size);
        QCOMPARE(seen.buttons, (QStringList{"  No  ", "  Yes  "}));
        QCOMPARE(m_sent.first()->getFileName(), path);
        QCOMPARE(m_sent.first()->getNumber(), QStringLiteral("201"));
        m_sent.clear();
        QVERIFY(chat->getTextEdit()->toPlainText().isEmpty());
    }

    // three files and a web address: one box with the three, "No" sends none, "Yes" all in order
    for (const QMessageBox::StandardButton button : {QMessageBox::No, QMessageBox::Yes}) {
        BoxSeen seen;
        ModalScript script;
        script.then(answer(button, &seen));
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(wide), QUrl(QStringLiteral("https://example.com/x.png")),
                       QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(tall)});
        QVERIFY(drop(chat, data));
        QTRY_VERIFY(script.done());
        QCOMPARE(seen.text, QStringLiteral("Do You really want to send this files:\n\n") + QFileInfo(wide).fileName()
                                + QLatin1Char('\n') + QFileInfo(pdf).fileName() + QLatin1Char('\n')
                                + QFileInfo(tall).fileName() + QStringLiteral("\n?"));
        QCOMPARE(seen.icon, QSize(48, 48));
        if (button == QMessageBox::No) {
            // the answer's sending would have come with the box's end or from what it posted
            QVERIFY(passPostedEvents());
            QCOMPARE(m_sent.size(), 0);
        } else {
            QTRY_COMPARE(m_sent.size(), 3);
            QCOMPARE(m_sent.at(0)->getFileName(), wide);
            QCOMPARE(m_sent.at(1)->getFileName(), pdf);
            QCOMPARE(m_sent.at(2)->getFileName(), tall);
        }
    }

    // a dropped file goes through the checks of every file
    m_sent.clear();
    const QString amp = picture(QStringLiteral("fish & chips.png"), 40, 40);
    {
        // in a scope of its own: a finished script still refuses every box it sees
        BoxSeen seen;
        ModalScript script;
        script.then(answer(QMessageBox::Yes, &seen)).then(ModalScript::press(QMessageBox::Ok, &script));
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(amp)});
        QVERIFY(drop(chat, data));
        QTRY_VERIFY(script.done());
        QCOMPARE(script.titles(), QStringList{QStringLiteral("Wrong file...")});
        QCOMPARE(m_sent.size(), 0);
    }

    // the conversation is closed while its box is open: the box goes with it, nothing is sent
    QPointer<SingleMessagingWidget> gone = chat;
    ModalScript closing;
    closing.then(ModalScript::on<QMessageBox>([w](QMessageBox *) {
        QTimer::singleShot(0, w, [w] { w->tabs()->tabCloseRequested(w->tabs()->currentIndex()); });
        return true;
    }));
    chat->sendDropFiles({wide});
    QVERIFY(closing.done());
    QTRY_VERIFY(!gone);
    QCOMPARE(m_sent.size(), 0);
}

// Dropped text lands in the editor, also text that looks like a file's address; another
// owner's notice group and a hidden number take nothing.
void TestMessagingDrops::droppedTextAndRefusingConversations()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    QVERIFY(NtTry::exposed(w));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    ModalScript none;
    chat->getTextEdit()->setPlainText(QStringLiteral("Look:"));
    auto *text = new QMimeData;
    text->setText(QStringLiteral("file:///etc/passwd"));
    QVERIFY(drop(chat, text));
    QCOMPARE(chat->getTextEdit()->toPlainText(), QStringLiteral("Look:\nfile:///etc/passwd"));

    const QString path = picture(QStringLiteral("notice.png"), 50, 50);
    for (const QString &key : {QStringLiteral("UCONF9"), QStringLiteral("UXXXX1234")}) {
        if (key.startsWith(QLatin1String("UCONF")))
            w->createNewMessagingTabFromContactList(key);
        else
            w->createNewMessagingTabForUnknown(key.mid(1));
        SingleMessagingWidget *refusing = w->conversation(key);
        QVERIFY(refusing);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path)});
        QVERIFY(!drop(refusing, data));
        // a paste there is refused the same way
        refusing->sendDropFiles({path});
    }
    // an accepted drop asks its box from a zero-timer, which runs before what is posted now
    QVERIFY(passPostedEvents());
    QCOMPARE(none.titles(), QStringList());
    QCOMPARE(m_sent.size(), 0);
}

// Files copied in a file manager and pasted into the window's editor with Ctrl+V go the same way.
void TestMessagingDrops::pastedFilesInTheWindow()
{
    ChatterlyWindow *w = m_window.data();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    w->show();
    QVERIFY(NtTry::active(w));
    SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
    MyTextEdit *editor = chat->getTextEdit();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    const QString a = picture(QStringLiteral("copied a.png"), 200, 100);
    const QString b = picture(QStringLiteral("copied b.png"), 100, 200);
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    QApplication::clipboard()->setMimeData(data);
    QTRY_VERIFY(QApplication::clipboard()->mimeData()->hasUrls());
    BoxSeen seen;
    ModalScript script;
    script.then(answer(QMessageBox::Yes, &seen));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(script.done());
    QTRY_COMPARE(m_sent.size(), 2);
    QCOMPARE(seen.text, QStringLiteral("Do You really want to send this files:\n\n") + QFileInfo(a).fileName()
                            + QLatin1Char('\n') + QFileInfo(b).fileName() + QStringLiteral("\n?"));
    QCOMPARE(m_sent.at(0)->getFileName(), a);
    QCOMPARE(m_sent.at(1)->getFileName(), b);
    QVERIFY(editor->toPlainText().isEmpty());
}

// The confirmation box over the window, with a picture and with a list of files, in both looks.
void TestMessagingDrops::screenshots()
{
    const QString photo = picture(QStringLiteral("holiday.png"), 900, 600);
    const QString other = m_dir.filePath(QStringLiteral("files/Quarterly report with a long name 2026.pdf"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    for (const bool dark : {false, true}) {
        AppGlobals::setDarkMode(dark);
        WindowShots::applyLook(dark);
        openWindow();
        ChatterlyWindow *w = m_window.data();
        w->createNewMessagingTabFromContactList(QStringLiteral("1"));
        QVERIFY(NtTry::exposed(w));
        SingleMessagingWidget *chat = w->conversation(QStringLiteral("1"));
        for (const QStringList &paths : {QStringList{photo}, QStringList{photo, other}}) {
            QStringList clipped = {QStringLiteral("not taken")};
            ModalScript script;
            script.then(ModalScript::on<QMessageBox>([&](QMessageBox *box) {
                if (!NtTry::exposed(box))
                    return false;
                if (!PaintWait::paintedAgain(box))
                    return false;
                WindowShots::save(box, paths.size() == 1 ? QStringLiteral("messaging-dropbox-picture")
                                                         : QStringLiteral("messaging-dropbox-files"),
                                  dark);
                clipped = WindowShots::clippedTexts(box);
                // the box stands over the window
                const QRect over = w->frameGeometry();
                if (!over.contains(box->frameGeometry().center()))
                    clipped << QStringLiteral("box not over the window");
                QTimer::singleShot(0, box->button(QMessageBox::No), &QAbstractButton::click);
                return true;
            }));
            chat->sendDropFiles(paths);
            QVERIFY(script.done());
            QCOMPARE(clipped, QStringList());
        }
        m_window.reset();
    }
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
}

QTEST_MAIN(TestMessagingDrops)
#include "tst_messagingdrops.moc"
