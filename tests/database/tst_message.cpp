/*
 * Checks the small conversions of a message: status and kind words to numbers, the conference type
 * to its markup text, escaping, the location block, and ids built from the time and a 16-bit
 * counter. Where a method has a partner ending in _data, the partner fills a table and the test
 * runs once for each of its rows. The id tests share the one counter of SMSId, which constructing
 * a Message moves on as well as making an id. A test that relies on the counter's value therefore
 * sets it first.
 */
#include "message.h"
#include "userdatamarkup.h"
#include "smsid.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <thread>
#include <vector>

class tst_Message : public QObject
{
    Q_OBJECT
private slots:
    void statusWords_data();
    void statusWords();
    void kindTexts_data();
    void kindTexts();
    void conferenceTypeText_data();
    void conferenceTypeText();
    void numberInConferenceForm();
    void markupEscaping_data();
    void markupEscaping();
    void locationBlock();

    void idFormat();
    void idFromCurrentTime();
    void counterWrap();
    void idsUniqueAcrossThreads();
};

void tst_Message::statusWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("warns");
    QTest::newRow("NoSent") << "NoSent" << int(Message_ACK::NoSent) << false;
    QTest::newRow("Reject") << "Reject" << int(Message_ACK::Reject) << false;
    QTest::newRow("Sent") << "Sent" << int(Message_ACK::Sent) << false;
    QTest::newRow("Delivered") << "Delivered" << int(Message_ACK::Delivered) << false;
    // Words are matched with their case, and an unknown one gives NONE and a warning.
    QTest::newRow("lower case") << "delivered" << int(Message_ACK::NONE) << true;
    QTest::newRow("empty") << "" << int(Message_ACK::NONE) << true;
}

void tst_Message::statusWords()
{
    QFETCH(QString, word);
    QFETCH(int, status);
    QFETCH(bool, warns);
    Message_ACK ack;
    // Starting from Sent shows that an unknown word resets the status to NONE and does not leave
    // the earlier one standing.
    ack.setStatus(int(Message_ACK::Sent));
    // The expected warning has to be registered before the call that logs it; the test also fails
    // if the warning never comes.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Message_ACK::setStatus : no such status"));
    ack.setStatus(word);
    QCOMPARE(ack.getStatus(), status);
}

void tst_Message::kindTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("ChatIn") << "ChatIn" << 17;
    QTest::newRow("ChatOut") << "ChatOut" << 18;
    QTest::newRow("SmsIn") << "SmsIn" << 19;
    QTest::newRow("SmsOut") << "SmsOut" << 20;
    // The text need not be complete: "ChatI" is already enough to tell the incoming kind from the
    // outgoing one, while "Chat" alone decides nothing.
    QTest::newRow("prefix only") << "ChatI" << 17;
    QTest::newRow("Chat leaves kind") << "Chat" << 5;
    QTest::newRow("case matters") << "smsin" << 5;
}

void tst_Message::kindTexts()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    Message m;
    // 5 is none of the kinds the words give (17 to 20), so finding it afterwards proves that the
    // text left the kind alone.
    m.setKind(5);
    m.setKind(text);
    QCOMPARE(m.getKind(), kind);
}

void tst_Message::conferenceTypeText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Conference";
    QTest::newRow("1") << 1 << "Conference";
    QTest::newRow("2") << 2 << "VoiceConference";
    QTest::newRow("3") << 3 << "Notice";
    // A type without a text of its own gives an empty Type element; the element itself stays in
    // the markup.
    QTest::newRow("5") << 5 << "";
    QTest::newRow("-1") << -1 << "";
}

// what a group message carries in its user data on the wire
void tst_Message::conferenceTypeText()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    Message m;
    m.setConferenceType(type);
    m.setConferenceId(QStringLiteral("7"));
    const QString markup = UserDataMarkup::conferenceStart(m);
    // Only the head of the markup is compared, so whatever follows the id is left open. Type 2
    // must begin with "<ConferenceV2><Type>VoiceConference</Type><Id>7</Id>".
    QVERIFY2(markup.startsWith(QStringLiteral("<ConferenceV2><Type>") + text + QStringLiteral("</Type><Id>7</Id>")),
             qPrintable(markup));
}

void tst_Message::numberInConferenceForm()
{
    Message m;
    m.setNumber(QStringLiteral("201"));
    // Without a conference id the conference form falls back to the plain number; once the id is
    // set, the same call gives "CONF5".
    QCOMPARE(m.getNumber(true), QStringLiteral("201"));
    m.setConferenceId(QStringLiteral("5"));
    QCOMPARE(m.getNumber(true), QStringLiteral("CONF5"));
    QCOMPARE(m.getNumber(false), QStringLiteral("201"));
    QCOMPARE(m.getNumber(), QStringLiteral("201"));
}

void tst_Message::markupEscaping_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("all three") << "a<b & c>d" << "a##lt;b ##amp; c##gt;d";
    // The ampersand is escaped itself, so a typed "&lt;" becomes "##amp;lt;" and unescaping
    // returns "&lt;", not "<".
    QTest::newRow("entity typed by the user") << "&lt;" << "##amp;lt;";
    QTest::newRow("markup typed by the user") << "</Text><X>" << "##lt;/Text##gt;##lt;X##gt;";
    // A single # is no escape and passes unchanged.
    QTest::newRow("nothing to do") << "plain text #1" << "plain text #1";
    QTest::newRow("empty") << "" << "";
}

void tst_Message::markupEscaping()
{
    QFETCH(QString, plain);
    QFETCH(QString, escaped);
    Message m;
    m.setText(plain);
    m.setConferenceName(plain);
    QCOMPARE(m.getTextEscaped(), escaped);
    QCOMPARE(m.getConferenceNameEscaped(), escaped);
    QCOMPARE(Message::unescapeMarkupValue(escaped), plain);
}

void tst_Message::locationBlock()
{
    Message m;
    m.setLocation(7, 30, QStringLiteral("52.1"), QStringLiteral("21.0"), QStringLiteral("2026-01-02 03:04:05"));
    // Replaces the latitude and longitude only; kind, period and time stay as setLocation() gave
    // them.
    m.setCoordinates(QStringLiteral("50.5"), QStringLiteral("19.9"));
    const Message::Location loc = m.getLocation();
    QCOMPARE(loc.kind, 7);
    QCOMPARE(loc.period, 30);
    QCOMPARE(loc.latitude, QStringLiteral("50.5"));
    QCOMPARE(loc.longitude, QStringLiteral("19.9"));
    QCOMPARE(loc.time, QStringLiteral("2026-01-02 03:04:05"));
    QCOMPARE(m.getGpsKind(), 7);
}

void tst_Message::idFormat()
{
    // The time is written in upper case hex, followed by the counter in lower case hex filled up
    // to four digits: 10 becomes "000a".
    QCOMPARE(SMSId::format(0x18BCFE56800LL, 10), QStringLiteral("18BCFE56800000a"));
    QCOMPARE(SMSId::format(0x18BCFE56800LL, 0xffff), QStringLiteral("18BCFE56800ffff"));
    // The time part is not padded, so an id's length varies and its parts must be split from the
    // right.
    QCOMPARE(SMSId::format(0xABCLL, 0x1b2), QStringLiteral("ABC01b2"));
}

void tst_Message::idFromCurrentTime()
{
    SMSId::setCounter(0x2a);
    // The times taken before and after bracket the one inside the id, so the check holds however
    // long the call takes.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    Message m;
    m.calculateSMSId();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const QString id = m.getSMSId();
    // constructing took the counter to 0x2b, the id took that value
    QVERIFY2(id.endsWith(QLatin1String("002b")), qPrintable(id));
    bool ok = false;
    // Cuts off the four counter digits and reads the rest as milliseconds in base 16.
    const qint64 time = id.left(id.size() - 4).toLongLong(&ok, 16);
    QVERIFY(ok);
    // The hex parsing above accepts either case, so upper case needs a check of its own.
    QCOMPARE(id.left(id.size() - 4), id.left(id.size() - 4).toUpper());
    QVERIFY(time >= before && time <= after);
    QCOMPARE(SMSId::counter(), quint16(0x2c));

    // This overload writes to its argument and leaves the message's own id as it was, but it uses
    // up a counter value all the same.
    QString other;
    m.calculateSMSId(other);
    QVERIFY(other.endsWith(QLatin1String("002c")));
    QCOMPARE(m.getSMSId(), id);
}

void tst_Message::counterWrap()
{
    // Constructing a message at 65535 moves the counter to 1, passing over 0, whereas next() below
    // wraps to 0 and hands it out as "0000".
    SMSId::setCounter(65535);
    { Message m; }
    QCOMPARE(SMSId::counter(), quint16(1));

    SMSId::setCounter(65535);
    QVERIFY(SMSId::next().endsWith(QLatin1String("ffff")));
    QCOMPARE(SMSId::counter(), quint16(0));
    QVERIFY(SMSId::next().endsWith(QLatin1String("0000")));
}

void tst_Message::idsUniqueAcrossThreads()
{
    // GUI, link and database threads make ids and messages at once; none may repeat.
    SMSId::setCounter(0);
    constexpr int threads = 8;
    // 8 threads make 24000 ids, and the 12000 messages among them take one more step each. That is
    // 36000 steps, below 65536, so the counter does not wrap during the test.
    constexpr int perThread = 3000;
    std::vector<QStringList> made(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it while the workers run.
        workers.emplace_back([t, &made] {
            for (int i = 0; i < perThread; ++i) {
                if (i % 2) {
                    Message m;
                    m.calculateSMSId();
                    // Each worker appends only to its own list, and the vector got its full size
                    // before the threads began, so the lists need no lock.
                    made[t] << m.getSMSId();
                } else {
                    made[t] << SMSId::next();
                }
            }
        });
    }
    for (std::thread &w : workers)
        w.join();
    QSet<QString> unique;
    for (const QStringList &ids : made)
        for (const QString &id : ids)
            unique.insert(id);
    // The set drops duplicates, so a single repeated id makes it smaller than the number made.
    QCOMPARE(unique.size(), threads * perThread);
    // every step was counted: one per id, one more per message
    QCOMPARE(int(SMSId::counter()), threads * perThread + threads * perThread / 2);
}

QTEST_GUILESS_MAIN(tst_Message)
#include "tst_message.moc"
