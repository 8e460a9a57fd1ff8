// The links in the bubbles of the real messaging window, offscreen: each kind does what it says
// when its row holds the parameter, and nothing (logged) for a forged one: a file that is not the
// row's, a history id that is not the row's, coordinates that are not the row's or no
// coordinates at all. The user's own file whose copy back never came is shown and saved from
// where it was sent from; one the file server refused says why and is offered to be sent again.
// Saving a file through a temporary file, with a failure reported; web links
// only through the link opener (caught by the desktop's URL handlers); the message details of a
// single and a group message; search with its wrap; the day navigation and its calendar.

#include "conversationlinksfixture.h"
#include "findinchatwidget.h"
#include "messagingtabwidget.h"
#include "modalscript.h"
#include "mycalendarwidget.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolTip>


using namespace LinksFixture;

class TestConversationLinks : public QObject
{
    Q_OBJECT

public slots:
    // the desktop's handler of web and mail links
    void openUrl(const QUrl &url) { m_events << QStringLiteral("open:") + url.toString(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void links_data();
    void links();
    void recordingPermission();
    void savingAFile();
    void ownFileBubbles();
    void messageDetails();
    void groupDetailsAndJoining();
    void searchWithWrap();
    void dayNavigation();

private:
    QModelIndex row(const QString &name) const;
    void record(SingleMessagingWidget *c);
    QString expand(QString text) const;

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QString m_folder;
    QScopedPointer<ChatterlyWindow> m_window;
    SingleMessagingWidget *m_anna = nullptr;
    QStringList m_events;
};

void TestConversationLinks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(prepare(m_dir.path(), m_db));
    m_folder = m_dir.path() + QStringLiteral("/files");
    // the save dialog proposes the download folder: one of the test's own
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("downloads"))));
    QFile dirs(m_dir.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOWNLOAD_DIR=\"" + m_dir.filePath(QStringLiteral("downloads")).toUtf8() + "\"\n");
    dirs.close();
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), m_dir.filePath(QStringLiteral("downloads")));
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openUrl");
    // files may go: "Send again." sends
    AppGlobals::setFileServerMaxFileMB(4);
}

void TestConversationLinks::init()
{
    m_events.clear();
    m_window.reset(new ChatterlyWindow);
    m_anna = openAnna(m_window.data());
    QVERIFY(m_anna);
    record(m_anna);
}

void TestConversationLinks::cleanup()
{
    QToolTip::hideText();
    m_window.reset();
}

void TestConversationLinks::record(SingleMessagingWidget *c)
{
    connect(c, &SingleMessagingWidget::openImageViewer, this, [this](QString p) { m_events << "view:" + p; });
    connect(c, &SingleMessagingWidget::retryDownloadFile, this, [this](QString p) { m_events << "retry:" + p; });
    connect(c, &SingleMessagingWidget::playRec, this, [this](QString p) { m_events << "play:" + p; });
    connect(c, &SingleMessagingWidget::joinConference, this, [this](QString p) { m_events << "join:" + p; });
    connect(c, &SingleMessagingWidget::uploadAttachedFile, this,
            [this](QString, SingleMessagingWidget *, QString p) { m_events << "send:" + p; });
    connect(c, &SingleMessagingWidget::showLocation, this,
            [this](QString ext, QString name, QString latitude, QString longitude, QString time) {
                m_events << "location:" + QStringList{ext, name, latitude, longitude, time}.join(QLatin1Char(','));
            });
}

// the rows of Anna's conversation by a short name
QModelIndex TestConversationLinks::row(const QString &name) const
{
    if (name == QLatin1String("photo"))
        return rowWhere(m_anna, DirectoryRole, m_folder + QStringLiteral("/1/holiday photo.jpg"));
    if (name == QLatin1String("offer"))
        return rowWhere(m_anna, DirectoryRole, m_folder + QStringLiteral("/2/offer.pdf"));
    if (name == QLatin1String("minutes"))
        return rowWhere(m_anna, DirectoryRole, m_folder + QStringLiteral("/3/minutes.docx"));
    if (name == QLatin1String("record"))
        return rowWhere(m_anna, RecordRole, true);
    if (name == QLatin1String("location"))
        return rowWhere(m_anna, GpsLatitudeRole, QStringLiteral("52.2297"));
    if (name == QLatin1String("badLocation"))
        return rowWhere(m_anna, GpsLatitudeRole, QStringLiteral("91.5"));
    if (name == QLatin1String("link"))
        return rowWhere(m_anna, TextRole, QStringLiteral("Hello! Did you get the offer from example.com?"));
    if (name == QLatin1String("mail"))
        return rowWhere(m_anna, TextRole, QStringLiteral("Hello, yes. Write to office@example.com for the details."));
    if (name == QLatin1String("caps"))
        return rowWhere(m_anna, TextRole, QStringLiteral("Prices at HTTP://Example.com/Prices"));
    if (name == QLatin1String("read"))
        return rowWhere(m_anna, MIdRole, QStringLiteral("300"));
    if (name == QLatin1String("ownCopy"))
        return rowWhere(m_anna, MIdRole, QStringLiteral("320"));
    if (name == QLatin1String("refused"))
        return rowWhere(m_anna, MIdRole, QStringLiteral("321"));
    return QModelIndex();
}

QString TestConversationLinks::expand(QString text) const
{
    return text.replace(QLatin1String("$F"), m_folder)
        .replace(QLatin1String("$O"), m_dir.filePath(QStringLiteral("own")))
        .replace(QLatin1String("$D1"), at(1, "").trimmed());
}

void TestConversationLinks::links_data()
{
    QTest::addColumn<QString>("rowName");
    // "own:<prefix>": the bubble's own link of that kind, clicked in the row's editor;
    // "click:<target>": a link with that target clicked in the row's editor (a forged bubble);
    // "call:<kind>:<param>": the conversation told of a click in that row with that parameter
    QTest::addColumn<QString>("click");
    // what happens; empty: nothing, and the refusal is logged
    QTest::addColumn<QString>("expected");

    // (the record's history id: the third row of the sample, 7000 + 103)
    QTest::newRow("picture") << "photo" << "own:##VIEW_FILE##" << "view:$F/1/holiday photo.jpg";
    QTest::newRow("another file in the picture's bubble")
        << "photo" << "click:##VIEW_FILE##/etc/passwd" << "";
    QTest::newRow("another row's picture") << "offer" << "click:##VIEW_FILE##$F/1/holiday photo.jpg" << "";
    QTest::newRow("a file that is not there to view") << "offer" << "click:##VIEW_FILE##$F/2/offer.pdf" << "";
    QTest::newRow("download again") << "minutes" << "own:##RETRY_FILE##" << "retry:$F/3/minutes.docx";
    QTest::newRow("download another row's file again") << "minutes" << "click:##RETRY_FILE##$F/2/offer.pdf" << "";
    QTest::newRow("download a stored file again") << "offer" << "call:4:$F/2/offer.pdf" << "";
    QTest::newRow("save another file") << "offer" << "click:##SAVE_FILE##/root/.ssh/id_rsa" << "";
    QTest::newRow("save a file in a bubble without one") << "read" << "call:2:$F/2/offer.pdf" << "";
    QTest::newRow("that file's copy that never came") << "ownCopy" << "click:##SAVE_FILE##$F/5/price list.pdf" << "";
    QTest::newRow("no download again of the user's own file") << "ownCopy" << "call:4:$F/5/price list.pdf" << "";
    QTest::newRow("send again") << "refused" << "own:##SEND_FILE_AGAIN##" << "send:$O/backup.iso";
    QTest::newRow("send another file again") << "refused" << "click:##SEND_FILE_AGAIN##$O/price list.pdf" << "";
    QTest::newRow("send a received file again") << "minutes" << "call:9:$F/3/minutes.docx" << "";
    QTest::newRow("recording") << "record" << "own:##PLAY_RECORD##" << "play:7103";
    QTest::newRow("another call's recording") << "record" << "click:##PLAY_RECORD##7104" << "";
    QTest::newRow("a recording of a message") << "read" << "call:5:300" << "";
    QTest::newRow("location") << "location" << "own:##VIEW_LOCATION##"
                              << "location:201,Anna Nowak,52.2297,21.0122,$D1 09:00:00";
    QTest::newRow("other coordinates") << "location" << "click:##VIEW_LOCATION##50.06,19.94,$D1 09:00:00" << "";
    QTest::newRow("another time") << "location" << "call:8:52.2297,21.0122,$D1 09:00:01" << "";
    QTest::newRow("two parts") << "location" << "call:8:52.2297,21.0122" << "";
    QTest::newRow("four parts") << "location" << "call:8:52.2297,21.0122,$D1 09:00:00,x" << "";
    QTest::newRow("stored beyond the pole") << "badLocation" << "own:##VIEW_LOCATION##" << "";
    QTest::newRow("stored beyond the pole, told directly")
        << "badLocation" << "call:8:91.5,21.0122,$D1 09:05:00" << "";
    QTest::newRow("a location in a text bubble") << "read" << "call:8:52.2297,21.0122,$D1 09:00:00" << "";
    QTest::newRow("details of another message") << "read" << "call:7:301" << "";
    QTest::newRow("a group of a single conversation") << "read" << "call:6:77" << "";
    QTest::newRow("web link without a scheme") << "link" << "own:example" << "open:http://example.com?";
    QTest::newRow("web link in capitals") << "caps" << "own:HTTP" << "open:http://example.com/Prices";
    QTest::newRow("mail link") << "mail" << "own:mailto" << "open:mailto:office@example.com";
    QTest::newRow("a file link is never opened") << "link" << "click:file:///etc/passwd" << "";
    QTest::newRow("a script link is never opened") << "link" << "click:javascript:alert(1)" << "";
}

void TestConversationLinks::links()
{
    QFETCH(QString, rowName);
    QFETCH(QString, click);
    QFETCH(QString, expected);
    const QModelIndex index = row(rowName);
    QVERIFY2(index.isValid(), qPrintable(rowName));
    ModalScript boxes; // a forged save must not even ask where to
    if (expected.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("ignoring|refused|three parts")));

    if (click.startsWith(QLatin1String("own:"))) {
        QVERIFY(clickOwnLink(m_anna, index, click.mid(4)));
    } else if (click.startsWith(QLatin1String("click:"))) {
        ConversationItemForm *form = hover(m_anna, index);
        QVERIFY(form);
        // a forged target no bubble shows (no click can bring it): handed to the link handler
        form->on_textBrowser_anchorClicked(QUrl(expand(click.mid(6))));
    } else {
        const QString kind = click.section(QLatin1Char(':'), 1, 1);
        m_anna->onEdytorAnchorClicked(tEDITOR_ANCHOR_TYPE(kind.toInt()), expand(click.section(QLatin1Char(':'), 2)), index);
    }
    // a good link clicked afterwards: what the first one did comes before it
    QVERIFY(clickOwnLink(m_anna, row(QStringLiteral("record")), QStringLiteral("##PLAY_RECORD##")));
    QStringList wanted;
    if (!expected.isEmpty())
        wanted << expand(expected);
    wanted << QStringLiteral("play:7103");
    QTRY_COMPARE(m_events, wanted);
    QCOMPARE(boxes.titles(), QStringList());
    QCOMPARE(shownTip(), QString());
}

// The permission is read once per conversation: a conversation opened before it was taken away
// still plays; one opened after it shows no link, and a forged one is refused.
void TestConversationLinks::recordingPermission()
{
    QSettings().setValue(QStringLiteral("User/RecAccess"), false);
    QVERIFY(m_anna->isRecordingAccessAllowed());
    QVERIFY(clickOwnLink(m_anna, row(QStringLiteral("record")), QStringLiteral("##PLAY_RECORD##")));
    QTRY_COMPARE(m_events, QStringList{QStringLiteral("play:7103")});

    m_events.clear();
    m_window.reset(new ChatterlyWindow);
    m_anna = openAnna(m_window.data());
    QVERIFY(m_anna);
    record(m_anna);
    QSettings().setValue(QStringLiteral("User/RecAccess"), true);
    QVERIFY(!m_anna->isRecordingAccessAllowed());
    const QModelIndex call = row(QStringLiteral("record"));
    ConversationItemForm *form = hover(m_anna, call);
    QVERIFY(form);
    QVERIFY2(!form->text().contains(QLatin1String("##PLAY_RECORD##")), qPrintable(form->text()));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("ignoring")));
    m_anna->onEdytorAnchorClicked(PLAY_RECORD, QStringLiteral("7103"), call);
    QVERIFY(clickOwnLink(m_anna, row(QStringLiteral("location")), QStringLiteral("##VIEW_LOCATION##")));
    QTRY_COMPARE(m_events.size(), 1);
    QVERIFY(m_events.first().startsWith(QLatin1String("location:")));
}

void TestConversationLinks::savingAFile()
{
    const QString offer = m_folder + QStringLiteral("/2/offer.pdf");
    const QString targetDir = m_dir.path() + QStringLiteral("/saved");
    QVERIFY(QDir().mkpath(targetDir));
    const QString target = targetDir + QStringLiteral("/my offer.pdf");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    {
        ModalScript script;
        QString proposed;
        script.then(ModalScript::saveAs(target, &proposed)).then(ModalScript::press(QMessageBox::Yes, &script));
        QVERIFY(clickOwnLink(m_anna, row(QStringLiteral("offer")), QStringLiteral("##SAVE_FILE##")));
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), 15000);
        QCOMPARE(proposed, m_dir.filePath(QStringLiteral("downloads/offer.pdf")));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("%PDF-1.4 the offer\n"));
        // replaced through a temporary file that is gone
        QCOMPARE(QDir(targetDir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("my offer.pdf")});
        QCOMPARE(QFileInfo(offer).size(), qint64(19));
    }

    // the received file went from the disk: the user is told, the file in place stays
    QVERIFY(QFile::rename(offer, offer + QStringLiteral(".away")));
    QFile::remove(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        ModalScript script;
        QString proposed;
        script.then(ModalScript::saveAs(target, &proposed))
            .then(ModalScript::press(QMessageBox::Yes, &script))
            .then(ModalScript::press(QMessageBox::Ok, &script));
        QVERIFY(clickOwnLink(m_anna, row(QStringLiteral("offer")), QStringLiteral("##SAVE_FILE##")));
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), 15000);
        QCOMPARE(script.titles().last(), QStringLiteral("Save file as..."));
        QVERIFY2(script.texts().last().contains(QLatin1String("could not be saved")), qPrintable(script.texts().last()));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        old.close();
        QCOMPARE(QDir(targetDir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("my offer.pdf")});
    }
    QVERIFY(QFile::rename(offer + QStringLiteral(".away"), offer));

    // The user's own file whose copy back from the server never came is saved from where it was
    // sent from. A user without a downloads folder is offered the home folder.
    const QString downloads = m_dir.filePath(QStringLiteral("downloads"));
    QVERIFY(QFile::rename(downloads, downloads + QStringLiteral(".away")));
    {
        ModalScript script;
        QString proposed;
        const QString copy = targetDir + QStringLiteral("/prices.pdf");
        script.then(ModalScript::saveAs(copy, &proposed));
        QVERIFY(clickOwnLink(m_anna, row(QStringLiteral("ownCopy")), QStringLiteral("##SAVE_FILE##")));
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), 15000);
        QCOMPARE(proposed, QDir::homePath() + QStringLiteral("/price list.pdf"));
        QFile saved(copy);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("the user's own file\n"));
    }
    QVERIFY(QFile::rename(downloads + QStringLiteral(".away"), downloads));
}

// What the bubbles of the user's own files say: the file where it was sent from when only its copy
// back failed; why the file server refused one, with the offer to send it again.
void TestConversationLinks::ownFileBubbles()
{
    ConversationItemForm *form = hover(m_anna, row(QStringLiteral("ownCopy")));
    QVERIFY(form);
    QVERIFY2(hrefsOf(form->text()).contains(QStringLiteral("##SAVE_FILE##") + m_dir.filePath(QStringLiteral("own/price list.pdf"))),
             qPrintable(form->text()));
    QVERIFY2(!form->text().contains(QLatin1String("Can't download")), qPrintable(form->text()));

    form = hover(m_anna, row(QStringLiteral("refused")));
    QVERIFY(form);
    const QString text = QTextDocumentFragment::fromHtml(form->text()).toPlainText();
    QVERIFY2(text.contains(QLatin1String("Can't upload file: backup.iso")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("The file server refused the file as too large. Send again.")), qPrintable(text));
}

void TestConversationLinks::messageDetails()
{
    // read: three lines
    QVERIFY(clickOwnLink(m_anna, row(QStringLiteral("read")), QStringLiteral("##DATE_DETAILS##")));
    QTRY_COMPARE(shownTip(), QStringLiteral("Message details:\n Sent: %1\n Displayed: %2")
                                 .arg(at(1, "11:00:00"), at(1, "12:30:00")));
    QToolTip::hideText();
    QTRY_COMPARE(shownTip(), QString());

    // delivered, not read yet
    const QModelIndex unread = rowWhere(m_anna, TextRole, QStringLiteral("Got it, hello"));
    QVERIFY(clickOwnLink(m_anna, unread, QStringLiteral("##DATE_DETAILS##")));
    QTRY_COMPARE(shownTip(), QStringLiteral("Message details:\n Sent: %1\n Not displayed").arg(at(0, "08:16:00")));
}

void TestConversationLinks::groupDetailsAndJoining()
{
    m_window->createNewMessagingTabFromContactList(QStringLiteral("UCONF77"));
    SingleMessagingWidget *group = m_window->conversation(QStringLiteral("UCONF77"));
    QVERIFY(group);
    QTRY_VERIFY(group->isFullyLoaded());
    record(group);
    const QModelIndex message = rowWhere(group, ConferenceMsgIdRole, QStringLiteral("G900"));
    QVERIFY(message.isValid());

    // every participant with the state of the copy sent to them; names shown as written
    QVERIFY(clickOwnLink(group, message, QStringLiteral("##DATE_DETAILS##")));
    QTRY_VERIFY(!shownTip().isEmpty());
    const QString tip = shownTip();
    QVERIFY2(tip.startsWith(QLatin1String("<style>p { margin: 0 0 0 0 }</style><p style='white-space:pre'>Message details:<table>")),
             qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("<tr><td>Anna Nowak&emsp;</td><td>Displayed: %1\n</td></tr>").arg(at(0, "08:40:00"))),
             qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("<tr><td>Piotr Zięba&emsp;</td><td>Not displayed</td></tr>")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("<tr><td>&lt;b&gt;Bold&lt;/b&gt; &amp; Co&emsp;</td>")), qPrintable(tip));
    QToolTip::hideText();

    // joining the group's call is asked first
    {
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::No, &script));
        group->onEdytorAnchorClicked(CALL_CONFERENCE, QStringLiteral("77"), message);
        QTRY_VERIFY(script.done());
        QCOMPARE(script.titles(), QStringList{QStringLiteral("Join to conference?")});
    }
    {
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Yes, &script));
        group->onEdytorAnchorClicked(CALL_CONFERENCE, QStringLiteral("77"), message);
        QTRY_COMPARE(m_events, QStringList{QStringLiteral("join:77")});
    }
    // another group's call, or a group message's details under another id: nothing
    ModalScript none;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("ignoring")));
    group->onEdytorAnchorClicked(CALL_CONFERENCE, QStringLiteral("78"), message);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("ignoring")));
    group->onEdytorAnchorClicked(DATE_DETAILS, QStringLiteral("CONF##G901"), message);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("ignoring")));
    group->onEdytorAnchorClicked(DATE_DETAILS, QStringLiteral("310"), message);
    m_window->tabs()->setCurrentWidget(m_window->page(QStringLiteral("1")));
    QVERIFY(clickOwnLink(m_anna, row(QStringLiteral("record")), QStringLiteral("##PLAY_RECORD##")));
    QTRY_COMPARE(m_events, (QStringList{QStringLiteral("join:77"), QStringLiteral("play:7103")}));
    QCOMPARE(none.titles(), QStringList());
    QCOMPARE(shownTip(), QString());
}

void TestConversationLinks::searchWithWrap()
{
    auto *find = m_anna->findChild<FindInChatWidget *>(QStringLiteral("widget_find"));
    auto *text = find->findChild<QLineEdit *>(QStringLiteral("lineEdit_findText"));
    auto *counter = find->findChild<QLabel *>(QStringLiteral("label_cnt"));
    auto *bar = m_anna->findChild<QWidget *>(QStringLiteral("widget_search"));
    QVERIFY(find && text && counter && bar);
    m_anna->onOpenSerachWidget();
    QVERIFY(bar->isVisible());

    // capitals find small letters: in a message text and in a file's name
    text->setText(QStringLiteral("OFFER"));
    const QModelIndex inText = row(QStringLiteral("link"));
    const QModelIndex inName = row(QStringLiteral("offer"));
    QCOMPARE(counter->text(), QStringLiteral("1/2"));
    QCOMPARE(inText.data(SearchTextRole).toString(), QStringLiteral("OFFER"));
    QCOMPARE(inName.data(SearchTextRole).toString(), QStringLiteral("OFFER"));
    QCOMPARE(row(QStringLiteral("read")).data(SearchTextRole).toString(), QString());
    QVERIFY(inText.data(SearchCurrentRole).toBool());
    QCOMPARE(m_anna->listView()->currentIndex(), inText);

    auto *next = find->findChild<QPushButton *>(QStringLiteral("pushButton_next"));
    auto *prev = find->findChild<QPushButton *>(QStringLiteral("pushButton_prev"));
    QVERIFY(next && prev);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(counter->text(), QStringLiteral("2/2"));
    QVERIFY(!inText.data(SearchCurrentRole).toBool());
    QVERIFY(inName.data(SearchCurrentRole).toBool());
    QCOMPARE(m_anna->listView()->currentIndex(), inName);
    // after the last comes the first, before the first the last
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(counter->text(), QStringLiteral("1/2"));
    QCOMPARE(m_anna->listView()->currentIndex(), inText);
    QTest::mouseClick(prev, Qt::LeftButton);
    QCOMPARE(counter->text(), QStringLiteral("2/2"));
    QCOMPARE(m_anna->listView()->currentIndex(), inName);
    QVERIFY(!inText.data(SearchCurrentRole).toBool());

    // marked again after new rows: the current hit stays
    m_anna->onSearchTextInChat(QStringLiteral("OFFER"), false);
    QCOMPARE(counter->text(), QStringLiteral("2/2"));

    // nothing found, and an empty text: nothing marked, 0 of 0
    text->setText(QStringLiteral("no such words"));
    QCOMPARE(counter->text(), QStringLiteral("0/0"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(counter->text(), QStringLiteral("0/0"));
    text->setText(QString());
    QCOMPARE(counter->text(), QStringLiteral("0/0"));
    for (int r = 0; r < m_anna->model()->rowCount(); ++r) {
        QCOMPARE(m_anna->model()->index(r, 0).data(SearchTextRole).toString(), QString());
        QVERIFY(!m_anna->model()->index(r, 0).data(SearchCurrentRole).toBool());
    }

    // closed: the marks go
    text->setText(QStringLiteral("offer"));
    QCOMPARE(counter->text(), QStringLiteral("1/2"));
    m_anna->onOpenSerachWidget();
    QVERIFY(!bar->isVisible());
    QCOMPARE(inText.data(SearchTextRole).toString(), QString());
}

void TestConversationLinks::dayNavigation()
{
    QStandardItemModel *model = m_anna->model();
    QList<int> days;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data(DaySeparatorRole).toInt() == 1)
            days << r;
    QCOMPARE(days.size(), 3);
    const auto dayOf = [model](int r) { return model->index(r, 0).data(StartTimeRole).toString().left(10); };
    QCOMPARE(dayOf(days.at(0)), at(2, "").trimmed());
    QCOMPARE(dayOf(days.at(2)), at(0, "").trimmed());
    MyFastListView *list = m_anna->listView();
    auto *prevDay = m_anna->findChild<QPushButton *>(QStringLiteral("pushButton_prevDay"));
    auto *nextDay = m_anna->findChild<QPushButton *>(QStringLiteral("pushButton_nextDay"));
    auto *calendarButton = m_anna->findChild<QPushButton *>(QStringLiteral("pushButton_calendar"));
    auto *calendar = m_anna->findChild<MyCalendarWidget *>(QStringLiteral("calendarWidget"));
    QVERIFY(prevDay && nextDay && calendarButton && calendar);
    m_anna->onOpenSerachWidget();

    // without a chosen day the newest one (in view) is passed over
    QTest::mouseClick(prevDay, Qt::LeftButton);
    QCOMPARE(list->currentIndex().row(), days.at(1));
    QTest::mouseClick(prevDay, Qt::LeftButton);
    QCOMPARE(list->currentIndex().row(), days.at(0));
    // before the oldest comes the newest, after the newest the oldest
    QTest::mouseClick(prevDay, Qt::LeftButton);
    QCOMPARE(list->currentIndex().row(), days.at(2));
    QTest::mouseClick(nextDay, Qt::LeftButton);
    QCOMPARE(list->currentIndex().row(), days.at(0));
    QTest::mouseClick(nextDay, Qt::LeftButton);
    QCOMPARE(list->currentIndex().row(), days.at(1));

    // the calendar offers the days of the conversation and goes to the one clicked
    QTest::mouseClick(calendarButton, Qt::LeftButton);
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->minimumDate(), QDate::currentDate().addDays(-2));
    emit calendar->clicked(QDate::currentDate());
    QVERIFY(!calendar->isVisible());
    QCOMPARE(list->currentIndex().row(), days.at(2));
    QTest::mouseClick(prevDay, Qt::LeftButton);
    QCOMPARE(list->currentIndex().row(), days.at(1));

    // closing the search forgets the chosen day
    m_anna->onSearchCancel();
    m_anna->onOpenSerachWidget();
    QTest::mouseClick(prevDay, Qt::LeftButton);
    QCOMPARE(list->currentIndex().row(), days.at(1));
}

QTEST_MAIN(TestConversationLinks)
#include "tst_conversationlinks.moc"
