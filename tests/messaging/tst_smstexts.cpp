// SMS texts of every kind through the whole program as the controller makes and wires it, logged in
// to the PBX test peer: the user pastes a text into a colleague's conversation, picks its SMS tab and
// presses Enter; a text too long for one message goes as several. An outside number sends the same
// text back. One checker after each: what the user wrote is what the PBX got, the store holds and
// the conversation shows, each message once, under an id of its own, in the order written; an empty
// text sends nothing and stores nothing. The colleague's answer from the number the SMS went to
// shows once in the open conversation.

#include "../mainwindow/controllerfixture.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "conversationitemrole.h"
#include "messagingtabwidget.h"
#include "mytextedit.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "peersms.h"
#include "peersync.h"
#include "singlemessagingwidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kLogin = QStringLiteral("2003");
// the PBX id of the user: contact 3 of the generated book, extension 2003
const QString kOwnId = QStringLiteral("3");

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// a text with the direction marks a later message of a long text may begin with left out
QString withoutMarks(QString text)
{
    return text.remove(QChar(0x200E)).remove(QChar(0x200F));
}

} // namespace

class TestSmsTexts : public QObject, private ControllerFixture::LoggedInUser
{
    Q_OBJECT

    QStringList m_conversations;
    int m_nextColleague = 0;

    ChatterlyWindow *chat() const { return m_controller->messagingWindow(); }

    // the SMS the program sent (notices aside)
    QList<PeerElement> smsOnWire() const
    {
        QList<PeerElement> messages;
        for (const PeerElement &request : m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ"))) {
            if (!PeerSms::isNotice(request))
                messages << request;
        }
        return messages;
    }

    static QString shownText(const QStandardItemModel *model, const QString &smsId, int *count)
    {
        QString text;
        *count = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->item(r)->data(SmsIdRole).toString() == smsId) {
                ++*count;
                text = model->item(r)->data(TextRole).toString();
            }
        }
        return text;
    }

    // The wire, the store and the conversation for the messages with these ids, each beside what it
    // must be; empty when all agree.
    QString disagreements(const QStandardItemModel *model, const QStringList &ids, const QStringList &texts) const
    {
        QStringList wrong;
        const QList<PeerElement> wire = smsOnWire();
        for (int i = 0; i < ids.size(); ++i) {
            const QString &id = ids.at(i);
            int onWire = 0;
            for (const PeerElement &request : wire) {
                if (request.value(QStringLiteral("SMSId")) != id)
                    continue;
                ++onWire;
                if (request.value(QStringLiteral("Text")) != texts.at(i))
                    wrong << QStringLiteral("message %1 on the wire: \"%2\"").arg(i).arg(request.value(QStringLiteral("Text")));
            }
            if (onWire != 1)
                wrong << QStringLiteral("message %1 sent %2 times").arg(i).arg(onWire);
            const QVariantList stored = ControllerFixture::storedRow(
                kLogin, QStringLiteral("SELECT COUNT(*), MAX(text) FROM history WHERE smsId = '%1'").arg(id));
            if (stored.value(0).toInt() != 1)
                wrong << QStringLiteral("message %1 stored %2 times").arg(i).arg(stored.value(0).toInt());
            else if (stored.value(1).toString() != texts.at(i))
                wrong << QStringLiteral("message %1 stored as \"%2\"").arg(i).arg(stored.value(1).toString());
            int shown = 0;
            const QString text = shownText(model, id, &shown);
            if (shown != 1)
                wrong << QStringLiteral("message %1 shown %2 times").arg(i).arg(shown);
            else if (text != texts.at(i).trimmed())
                wrong << QStringLiteral("message %1 shown as \"%2\"").arg(i).arg(text);
        }
        return wrong.join(QLatin1String("; "));
    }

private slots:
    void initTestCase()
    {
        const QString failed = start(kLogin, kOwnId, {60, 3, 0, 0}, 12,
                                     [this](const QString &id) { return !contactIdOf(id).isEmpty(); });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        for (const QString &id : qAsConst(m_colleagues))
            m_conversations << contactIdOf(id);
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // written: what the user pastes; sent: the text the PBX must get, the messages joined (empty when
    // nothing may go); messages: into how many messages it goes; back: an outside number sends the
    // same text to the user
    void smsTextAsWritten_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("back");
        const auto row = [](const char *name, const QString &written, const QString &sent, int messages, bool back) {
            QTest::newRow(name) << written << sent << messages << back;
        };
        const QString markup = QStringLiteral("<b>x</b> & ##lt; &amp; ]]> \"q\" 'a' ##SAVE_FILE## <![CDATA[");
        row("plain", QStringLiteral("See you at ten"), QStringLiteral("See you at ten"), 1, true);
        row("markup and the markup's codes", markup, markup, 1, true);
        const QString emoji = utf8("\xf0\x9f\x98\x80\xf0\x9f\x87\xb5\xf0\x9f\x87\xb1 e\xcc\x81 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d");
        row("emoji, a flag, an accent, right to left", emoji, emoji, 1, true);
        const QString letters = utf8("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xe2\x80\x94 \xc3\x84 \xe2\x82\xac \xc2\xa9 \xc3\xbf");
        row("Polish letters and the code page's edges", letters, letters, 1, true);
        row("lines and a tab", QStringLiteral("one\ntwo\tthree"), QStringLiteral("one\ntwo\tthree"), 1, true);
        const QString controls = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x0B) + QStringLiteral("c")
                                 + QChar(0x1B) + QStringLiteral("d");
        row("control characters", controls, QStringLiteral("abcd"), 1, false);
        row("half of an emoji", QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y"),
            QStringLiteral("x") + QChar(QChar::ReplacementCharacter) + QStringLiteral("y"), 1, true);
        QString longText;
        for (int i = 0; longText.size() < 6000; ++i)
            longText += QStringLiteral("word%1 ").arg(i) + (i % 50 == 0 ? utf8("\xf0\x9f\x98\x80 ") : QString());
        longText = longText.trimmed();
        row("over-long", longText, longText, 3, false);
        row("empty", QStringLiteral("  \n "), QString(), 0, false);
    }

    void smsTextAsWritten()
    {
        QFETCH(QString, written);
        QFETCH(QString, sent);
        QFETCH(int, messages);
        QFETCH(bool, back);
        ChatterlyWindow *window = chat();
        QVERIFY2(m_nextColleague < m_conversations.size(), "too few colleagues in the book");
        const QString key = m_conversations.at(m_nextColleague++);
        window->createNewMessagingTabFromContactList(QVariant(key));
        SingleMessagingWidget *conversation = window->conversation(key);
        QVERIFY(conversation);
        window->tabs()->setCurrentWidget(window->page(key));
        auto *modes = conversation->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QVERIFY(modes);
        modes->setCurrentIndex(1);
        QVERIFY(conversation->getIsSmsMode());
        const QString number = conversation->getCurrentNumber();
        QVERIFY(!number.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(window->isConnected(), 60000);

        const int before = m_sms->played().size();
        const int rowsBefore = ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT COUNT(*) FROM history"))
                                   .value(0)
                                   .toInt();
        MyTextEdit *editor = conversation->getTextEdit();
        editor->setFocus();
        // pasted, as a text with such characters comes
        editor->insertPlainText(written);
        QTest::keyClick(editor, Qt::Key_Return);

        if (messages == 0) {
            // a typing notice goes, no message: the peer's answer to a notice sent after Enter
            // shows that the link has passed the moment
            PBXConnect *link = m_controller->link();
            QMetaObject::invokeMethod(link, [link, number] { link->onMessageTextIsBeingWritten(number); });
            QVERIFY(m_peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Send_REQ"), 60000,
                                          m_peer.received(QStringLiteral("SMS"), QStringLiteral("Send_REQ")).size() + 1));
            QCOMPARE(m_sms->played().size(), before);
            QCOMPARE(ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT COUNT(*) FROM history")).value(0).toInt(),
                     rowsBefore);
            return;
        }

        QTRY_VERIFY_WITH_TIMEOUT(m_sms->played().size() >= before + messages, 60000);
        QStringList ids;
        for (const auto &p : m_sms->played().mid(before))
            ids << p.first;
        QCOMPARE(ids.size(), messages);
        // the messages as the wire has them, in the order sent
        QStringList texts;
        for (const QString &id : qAsConst(ids)) {
            for (const PeerElement &request : smsOnWire()) {
                if (request.value(QStringLiteral("SMSId")) == id) {
                    texts << request.value(QStringLiteral("Text"));
                    QCOMPARE(request.value(QStringLiteral("Type")), QStringLiteral("External"));
                    QCOMPARE(request.value(QStringLiteral("Number")), number);
                }
            }
        }
        QCOMPARE(texts.size(), messages);
        QCOMPARE(withoutMarks(texts.join(QString())).remove(QLatin1Char(' ')), QString(sent).remove(QLatin1Char(' ')));
        QTRY_COMPARE_WITH_TIMEOUT(disagreements(conversation->model(), ids, texts), QString(), 60000);
        QVERIFY(editor->toPlainText().isEmpty());

        if (!back)
            return;
        // the colleague answers from the same number: the open conversation shows it once
        const QString answerId = m_sms->receiveSms(number, sent);
        int answers = 0;
        QTRY_COMPARE_WITH_TIMEOUT(shownText(conversation->model(), answerId, &answers), sent.trimmed(), 60000);
        QCOMPARE(answers, 1);
        QCOMPARE(ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT COUNT(*), MAX(text) FROM history WHERE smsId = '%1'")
                                                          .arg(answerId)),
                 (QVariantList{1, sent}));
        // the same text from an outside number, in that number's conversation
        const QString outside = QStringLiteral("+48 600 700 8%1").arg(m_nextColleague, 2, 10, QLatin1Char('0'));
        const QString smsId = m_sms->receiveSms(outside, sent);

        QTRY_VERIFY_WITH_TIMEOUT(
            !ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT 1 FROM history WHERE smsId = '%1'").arg(smsId))
                 .isEmpty(),
            60000);
        const QVariantList stored = ControllerFixture::storedRow(
            kLogin, QStringLiteral("SELECT text, CNumber, HType FROM history WHERE smsId = '%1'").arg(smsId));
        QCOMPARE(stored.value(0).toString(), sent);
        QCOMPARE(stored.value(1).toString(), outside);
        QCOMPARE(stored.value(2).toInt(), 19);
        // opened from the Recents list, as a number outside the book is
        const QString outsideKey = QStringLiteral("U") + outside;
        window->createNewMessagingTabForUnknown(outside);
        QTRY_VERIFY_WITH_TIMEOUT(window->conversation(outsideKey), 60000);
        SingleMessagingWidget *incoming = window->conversation(outsideKey);
        int shown = 0;
        QTRY_COMPARE_WITH_TIMEOUT(shownText(incoming->model(), smsId, &shown), sent.trimmed(), 60000);
        QCOMPARE(shown, 1);
        window->close();
        QTRY_COMPARE(window->tabs()->count(), 0);
    }

    // A colleague's group whose name has an emoji at its 26th place, where the name is cut: the
    // name is kept without the emoji, and the user's answer in the group reaches the PBX whole.
    void answerInAGroupWithALongName()
    {
        const QString letters = QStringLiteral("Night shift of the ward B"); // 25 characters
        const QString name = letters + utf8("\xf0\x9f\x8c\x99 team");
        const QString id = QStringLiteral("81");
        const QString smsId = m_sms->receiveGroupMessage(QStringLiteral("2006"), id, name, QStringLiteral("l2006;2003;2009;"),
                                                         QStringLiteral("Hello all"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT 1 FROM history WHERE smsId = '%1'").arg(smsId))
                 .isEmpty(),
            60000);
        QCOMPARE(ControllerFixture::storedRow(
                     kLogin, QStringLiteral("SELECT conferenceName FROM history WHERE smsId = '%1'").arg(smsId))
                     .value(0)
                     .toString(),
                 letters);

        ChatterlyWindow *window = chat();
        const QString key = QStringLiteral("UCONF") + id;
        window->createNewMessagingTabFromContactList(QVariant(key));
        SingleMessagingWidget *conversation = window->conversation(key);
        QVERIFY(conversation);
        window->tabs()->setCurrentWidget(window->page(key));
        const int before = m_sms->played().size();
        MyTextEdit *editor = conversation->getTextEdit();
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("On my way"));
        QTest::keyClick(editor, Qt::Key_Return);
        // one copy for each other member, each read whole by the PBX
        QTRY_VERIFY_WITH_TIMEOUT(m_sms->played().size() >= before + 2, 60000);
        for (const auto &p : m_sms->played().mid(before)) {
            for (const PeerElement &request : smsOnWire()) {
                if (request.value(QStringLiteral("SMSId")) != p.first)
                    continue;
                const QString markup = request.value(QStringLiteral("UserData"));
                QVERIFY2(markup.contains(QStringLiteral("<Name>") + letters + QStringLiteral("</Name>")), qPrintable(markup));
                QVERIFY2(markup.contains(QStringLiteral("<Text>On my way</Text>")), qPrintable(markup));
            }
        }
        window->close();
        QTRY_COMPARE(window->tabs()->count(), 0);
    }

    // The user renames a group of the user's own, pasting a name whose emoji lies across the name
    // box's length limit: the new name goes to every member without the emoji's first half.
    void renameAcrossTheNameLimit()
    {
        const QString id = QStringLiteral("82");
        const QString key = QStringLiteral("UCONF") + id;
        const QString smsId = m_sms->receiveGroupMessage(QStringLiteral("2006"), id, QStringLiteral("Ward"),
                                                         QStringLiteral("l") + kLogin + QStringLiteral(";2006;2009;"),
                                                         QStringLiteral("Hello all"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !ControllerFixture::storedRow(kLogin, QStringLiteral("SELECT 1 FROM history WHERE smsId = '%1'").arg(smsId))
                 .isEmpty(),
            60000);
        ChatterlyWindow *window = chat();
        window->createNewMessagingTabFromContactList(QVariant(key));
        window->tabs()->setCurrentWidget(window->page(key));
        ConferenceDataWidget *panel = window->groupPanel(key);
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        auto *settings = panel->findChild<QPushButton *>(QStringLiteral("pushButton_settings"));
        QVERIFY(settings);
        settings->click();
        auto *box = panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_newName"));
        auto *apply = panel->findChild<QPushButton *>(QStringLiteral("pushButton_ok"));
        QVERIFY(box && apply);
        QTRY_VERIFY(box->isVisible() && apply->isVisible());
        const QString letters = QStringLiteral("Night shift of the ward C"); // 25 characters
        box->setFocus();
        // pasted: the box takes as many halves of characters as its limit lets in
        box->insert(letters + utf8("\xf0\x9f\x8c\x99 team"));
        const int before = smsOnWire().size();
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(smsOnWire().size() >= before + 2, 60000);
        for (const PeerElement &request : smsOnWire().mid(before)) {
            const QString markup = request.value(QStringLiteral("UserData"));
            const int from = markup.indexOf(QStringLiteral("<SystemMsg>"));
            const int to = markup.indexOf(QStringLiteral("</SystemMsg>"));
            QVERIFY2(from >= 0 && to > from, qPrintable(markup));
            const QString system = markup.mid(from + 11, to - from - 11);
            QVERIFY2(system.startsWith(QStringLiteral("CHNAME")) && system.endsWith(letters), qPrintable(system));
        }
        window->close();
        QTRY_COMPARE(window->tabs()->count(), 0);
    }
};

QTEST_MAIN(TestSmsTexts)
#include "tst_smstexts.moc"
