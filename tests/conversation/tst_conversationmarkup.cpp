// The bubble HTML of every row kind, built from a conversation model filled from a real database
// file; the text conversion, search marks and link detection; what a peer's mark-up and anchor
// texts turn into.
#include "attachmentblocks.h"
#include "conversationfixture.h"
#include "conversationitemform.h"
#include "conversationmanipulation.h"
#include "ntresources.h"

#include <QDir>
#include <QImage>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace ConversationFixture;

namespace {

// The time cell that follows the text cell has rowspan=2, so it reaches into the 1px row that
// kClose adds. That last row is what gives the rowspan a second row to cover. A group header comes
// before both of them as a row of its own and is not spanned.
const QString kOpen = QStringLiteral("<table cellpadding=\"0\" >");
const QString kClose = QStringLiteral("  <tr><td style=\"font-size:1px;\"></td></tr></table>");

// the time cell that closes the first table row
QString timeCell(const QString &time, const QString &tick = QString(), bool sms = false)
{
    // The tick has three cases. A null string gives no details link, as for received rows. A
    // single space gives the link with a blank in it. Other text is taken as the name of an icon
    // file. The test is isNull(), not isEmpty(), so an empty but non-null string would give a link
    // around an image without a file name.
    return QStringLiteral("<td style=\"vertical-align: bottom; font-size:12px;\" align=right nowrap rowspan=2><pre>") +
           (sms ? QStringLiteral("<font color = gray>SMS</font><br>") : QString()) +
           QStringLiteral("<font style=\"font-size:13px; color: gray\">&nbsp;&nbsp;") + time +
           QStringLiteral("</font>") +
           (tick.isNull() ? QString()
                          : QStringLiteral("&nbsp;<a href=\"##DATE_DETAILS##\">") +
                                (tick == QLatin1String(" ")
                                     ? tick
                                     : QStringLiteral("<img src=\":/Icons/mobile/drawable-mdpi/") + tick +
                                           QStringLiteral("\" alt=\"\">")) +
                                QStringLiteral("</a>")) +
           QStringLiteral("</pre></td></tr>");
}

// Puts the expected table together in the order the builder writes it: opening tag, optional group
// header row, text cell, time cell, closing row. The cell must bring its own td tags, while
// timeCell() closes the row that is opened here.
QString bubble(const QString &cell, const QString &time, const QString &tick = QString(), bool sms = false,
               const QString &header = QString())
{
    return kOpen + header + QStringLiteral("<tr>") + cell + timeCell(time, tick, sms) + kClose;
}

// The row has an empty second cell, since the row below it has two columns, text and time. The
// name goes in as it stands, so a name with mark-up would have to be passed already escaped.
QString header(const QString &name)
{
    return QStringLiteral("<tr><td><p style=\" font-size:10pt; font-weight: bold;\"><font color = gray>") + name +
           QStringLiteral("</font></p></td><td></td></tr>");
}

// Turns an absolute path into the file: address that the expected img tags carry; the links around
// the pictures keep the plain path instead.
QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

// every anchor target of the HTML, as the rich-text engine reads it
QStringList anchorsOf(const QString &html)
{
    // Lets QTextDocument parse the HTML and then walks its blocks, those in table cells included.
    // What comes back is the href after the engine has resolved entities, so &amp; in the source
    // reads as & here. One anchor may be split into several fragments, and a picture and a file
    // name may share a target; the contains() check keeps each target once, in order of first
    // appearance.
    QTextDocument doc;
    doc.setHtml(html);
    QStringList found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && !found.contains(href))
                found << href;
        }
    }
    return found;
}

const char *const kUpload = "qrc:/Icons/fileTransfer/baseline_cloud_upload_black_24.png";
const char *const kDownload = "qrc:/Icons/fileTransfer/baseline_cloud_download_black_24.png";
const char *const kError = "qrc:/Icons/fileTransfer/outline_error_outline_black_24.png";

} // namespace

// One database is filled in initTestCase() and loaded once into m_model; most tests pick a row of
// it by id and compare the HTML of m_builder with the expected text. The ids are grouped: 1 to 11
// chat and SMS, 20 to 36 files, 40 to 47 locations, 60 to 66 the group, 7001 onwards calls. A new
// row needs a free id and has to be added before the model is loaded. Tests of single
// peculiarities build a small model of their own instead.
class TestConversationMarkup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // A handle to the connection, used by the row helpers, the loads and the builder. It is
    // replaced by an empty handle in cleanupTestCase() before the connection is removed.
    QSqlDatabase m_db;
    QScopedPointer<QStandardItemModel> m_model;
    QScopedPointer<ConversationManipulation> m_builder;
    // Set in initTestCase() to a path below m_dir, so the expected links can be built in the data
    // functions from the same prefix as the stored rows.
    QString m_files; // folder of the conversation's files

    // a file of the conversation in a folder of its own, with the thumbnails asked for
    QString file(const QString &folder, const QString &name, const QStringList &thumbnails = {})
    {
        // A folder per file matters because the thumbnails have fixed names, thumbnail.png and
        // thumbnail.jpg: two pictures in one folder would share them, and the case without a
        // thumbnail could not be set up.
        const QString dir = m_files + QLatin1Char('/') + folder + QLatin1Char('/');
        QDir().mkpath(dir);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // With a null format QImage::save() goes by the suffix of the name. For a .pdf name the
        // format is given as PNG, so a file exists under that name although its content is no PDF;
        // the bubble under test shows a fixed icon for it.
        picture.save(dir + name, name.endsWith(QLatin1String(".pdf")) ? "PNG" : nullptr);
        for (const QString &t : thumbnails)
            picture.save(dir + t);
        return dir + name;
    }

    // The message id is looked up as text, whereas call() looks up its id as a number; the type
    // passed has to fit what the model holds in that role. An id that is not found gives an
    // invalid index, which the tests check before building a bubble.
    QModelIndex message(int mId)
    {
        const int row = rowWith(m_model.data(), MIdRole, QString::number(mId));
        return row < 0 ? QModelIndex() : m_model->index(row, 0);
    }
    QModelIndex call(int hId)
    {
        const int row = rowWith(m_model.data(), HIdRole, hId);
        return row < 0 ? QModelIndex() : m_model->index(row, 0);
    }

    // Takes the row by value so that the default start time does not reach the caller's copy,
    // which is reused for further rows. That default is why the expected bubbles show 10:05. A
    // failing QVERIFY returns from this helper alone: the test counts as failed, yet
    // initTestCase() carries on with the next row.
    void add(Row r)
    {
        if (r.start.isEmpty())
            r.start = QStringLiteral("2024-03-05 10:05:33");
        QVERIFY(insert(m_db, r));
    }
    // The type number decides direction and channel in the rows below: 17 is a received chat
    // message, 18 a sent one, 19 a received SMS and 20 a sent one.
    Row msg(int mId, int hType, const QString &text) { return textRow(mId, hType, text); }
    Row withFile(Row r, int state, const QString &path, int subType)
    {
        // The attachment is inserted first, because the message row needs its id. Its name is the
        // part of the path after the last slash, so .../f/report.doc is stored as report.doc; a
        // path without a slash would be kept whole, since lastIndexOf() gives -1 and mid() then
        // starts at 0.
        r.attachmentId = attachment(m_db, 1, subType, path.mid(path.lastIndexOf('/') + 1), QString(), path, state);
        return r;
    }
    // why the file's transfer failed, as the transfer manager keeps it
    Row withFailure(Row r, const QString &reason)
    {
        // Works on the attachment that withFile() has already inserted, so it has to be wrapped
        // around that call and not the other way round: before it, r.attachmentId does not yet
        // name the file's record.
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("UPDATE attachments SET failure = ? WHERE id = ?"));
        q.addBindValue(reason);
        q.addBindValue(r.attachmentId);
        exec(q);
        return r;
    }
    Row inGroup(Row r, const QString &sender, const QString &msgId)
    {
        // Rows of the group share the conference id, while msgId tells its messages apart; two
        // rows with the same msgId stand for one message. The leading l in the member list marks
        // the owner and is not part of the number 200.
        r.conferenceId = QStringLiteral("UCONF42");
        r.conferenceMsgId = msgId;
        r.name = sender;
        r.conferenceParts = QStringLiteral("l200;201;305");
        return r;
    }
    Row eventRow(int mId, const QString &systemText, const QString &sender)
    {
        // An event of the group is a received message with empty text and an attachment of type 3.
        // The event itself, such as DEL305, is stored where a file would have its name.
        Row r = inGroup(msg(mId, 17, QString()), sender, QStringLiteral("G%1").arg(mId));
        r.attachmentId = attachment(m_db, 3, 1, systemText, QString(), QString(), 0);
        return r;
    }
    Row location(int mId, int hType, int kind, int period, const QString &map)
    {
        // A location is an attachment of type 2 that uses the file columns for other values: the
        // sub-type holds the period, the name and the next column the two coordinates, the path
        // the map picture, and the state the kind of event. An empty map path means that no map
        // has been drawn.
        Row r = msg(mId, hType, QString());
        r.attachmentId = attachment(m_db, 2, period, QStringLiteral("52.2297"), QStringLiteral("21.0122"), map, kind);
        return r;
    }

private slots:
    void initTestCase()
    {
        // The bubbles name icons from the compiled-in resources and the link tests depend on the
        // domain list kept there, so the run ends here if the resources are not available.
        QVERIFY(ntResourcesAvailable());
        QVERIFY(m_dir.isValid());
        m_files = m_dir.path() + QStringLiteral("/files");
        // The database belongs to user 501. The test of member names clears that number for a
        // while and has to put the same one back.
        QVERIFY(openDatabase(m_dir.path(), QStringLiteral("501"), m_db));
        QVERIFY(contact(m_db, 1, QStringLiteral("Anna Nowak"), QStringLiteral("201")));
        // The tags in this name are there to show up unescaped output: the group events 63 and 65
        // list number 305 and expect &lt;b&gt; in its place. Numbers 200 and 999 get no contact at
        // all, which leaves their names empty.
        QVERIFY(contact(m_db, 2, QStringLiteral("Piotr <b>Zięba</b>"), QStringLiteral("305")));

        // one-to-one with 201: chat, SMS and calls
        add(msg(1, 17, QStringLiteral("  Hi \n")));
        Row r = msg(2, 18, QStringLiteral("Hi"));
        // The sent rows from here to 11 have the same text and differ in unread, report and status
        // alone, so a wrong tick points to one of these fields. Here a delivered report with
        // unread still 1 gives the grey double tick; row 3 clears unread and turns it blue.
        r.unread = 1, r.report = 1;
        add(r);
        r = msg(3, 18, QStringLiteral("Hi")), r.unread = 0, r.report = 1;
        add(r);
        // Without a report the status decides: 2 gives the single grey tick, 1 in row 11 the
        // clock, and 4 in row 6 the same no-tick icon that report 2 gives in row 5.
        r = msg(4, 18, QStringLiteral("Hi")), r.unread = 1, r.status = 2;
        add(r);
        r = msg(5, 18, QStringLiteral("Hi")), r.unread = 1, r.report = 2;
        add(r);
        r = msg(6, 18, QStringLiteral("Hi")), r.unread = 1, r.status = 4;
        add(r);
        r = msg(11, 18, QStringLiteral("Hi")), r.unread = 1, r.status = 1;
        add(r);
        add(msg(7, 19, QStringLiteral("Code 1234")));
        // These are the values of row 2, unread 1 and report 1, but on a sent SMS. The expected
        // tick is the blue double one instead of the grey one, so for SMS the unread flag does not
        // hold it back.
        r = msg(8, 20, QStringLiteral("On my way")), r.unread = 1, r.report = 1;
        add(r);
        // The message type 101 is what turns an ordinary received row into a notice with a bell in
        // front of the text.
        r = msg(9, 17, QStringLiteral("Anna is available")), r.typeMsg = QStringLiteral("101");
        add(r);
        add(msg(10, 5, QStringLiteral("odd kind")));
        // The last argument marks the call as recorded; the calls without it get no play link. The
        // number before it is the length in seconds.
        add(callRow(7001, 1, QStringLiteral("201"), 3725, 1));
        // This call is with 305 while the builder's partner is 201, so its bubble has to name the
        // number. The 40 seconds must not appear, because an unanswered call shows no length.
        add(callRow(7002, 3, QStringLiteral("305"), 40));
        add(callRow(7003, 2, QStringLiteral("201"), 0));
        add(callRow(7004, 2, QStringLiteral("201"), 59 * 60 + 9, 1));

        // files in their transfer states
        add(withFile(msg(20, 17, QString()), ATT_AVAILABLE_WITH_THUMBNAIL,
                     file(QStringLiteral("a"), QStringLiteral("photo.png"), {QStringLiteral("thumbnail.jpg")}), 1));
        // Both thumbnails exist, so this row shows which one is preferred: thumbnail.png. Row 20
        // has the .jpg alone and falls back to it.
        add(withFile(msg(21, 18, QString()), ATT_AVAILABLE_WITH_THUMBNAIL,
                     file(QStringLiteral("b"), QStringLiteral("photo.png"),
                          {QStringLiteral("thumbnail.png"), QStringLiteral("thumbnail.jpg")}),
                     1));
        // The state promises a thumbnail but none is written to the folder, so the bubble has to
        // fall back to the picture itself.
        add(withFile(msg(22, 17, QString()), ATT_AVAILABLE_WITH_THUMBNAIL,
                     file(QStringLiteral("c"), QStringLiteral("photo.png")), 1));
        // The state without a thumbnail leads to the full picture, scaled by a width attribute of
        // 400 in the HTML; the size of the stored picture, 8 by 8, plays no part in that.
        add(withFile(msg(23, 17, QString()), ATT_AVAILABLE, file(QStringLiteral("d"), QStringLiteral("big.jpg")), 1));
        add(withFile(msg(24, 17, QString()), ATT_AVAILABLE, file(QStringLiteral("e"), QStringLiteral("offer.pdf")), 3));
        // From here on the paths point to files that are not created, since these bubbles show an
        // icon and the name taken from the attachment.
        add(withFile(msg(25, 18, QString()), ATT_FAILED, m_files + QStringLiteral("/f/report.doc"), 2));
        add(withFile(msg(26, 17, QString()), ATT_FAILED, m_files + QStringLiteral("/g/report.doc"), 2));
        add(withFile(msg(27, 17, QString()), ATT_DOWNLOAD_FAILED, m_files + QStringLiteral("/h/report.doc"), 2));
        add(withFile(msg(28, 17, QString()), ATT_ANNOUNCED, m_files + QStringLiteral("/i/report.doc"), 2));
        add(withFile(msg(29, 18, QString()), ATT_UPLOAD_ANNOUNCED, m_files + QStringLiteral("/j/report.doc"), 2));
        add(withFile(msg(30, 17, QString()), 11, m_files + QStringLiteral("/k/report.doc"), 2));
        // Rows 31 and 32 have the same state and differ in direction. The received one blames the
        // sender, the own one says that the upload failed.
        add(withFile(msg(31, 17, QString()), ATT_FAILED_OTHER, m_files + QStringLiteral("/l/report.doc"), 2));
        add(withFile(msg(32, 18, QString()), ATT_FAILED_OTHER, m_files + QStringLiteral("/m/report.doc"), 2));
        add(withFailure(withFile(msg(33, 17, QString()), ATT_DOWNLOAD_FAILED, m_files + QStringLiteral("/n/report.doc"), 2),
                        QStringLiteral("The file server failed to send the file (error 500).")));
        add(withFailure(withFile(msg(34, 17, QString()), ATT_FAILED, m_files + QStringLiteral("/o/report.doc"), 2),
                        QStringLiteral("The file server no longer has the file.")));
        // Rows 35 and 36 are both own files, one still on its way up and one already kept by the
        // server. Only the second may carry the delivered mark, although its bubble shows an error
        // icon.
        add(withFile(msg(35, 18, QString()), ATT_TRANSFERRING, m_files + QStringLiteral("/p/report.doc"), 2));
        add(withFile(msg(36, 18, QString()), ATT_DOWNLOAD_FAILED, m_files + QStringLiteral("/q/report.doc"), 2));

        // locations, the first with the map drawn for it
        QVERIFY(QDir().mkpath(m_files + QStringLiteral("/maps")));
        QImage map(60, 40, QImage::Format_RGB32);
        map.fill(Qt::darkGreen);
        QVERIFY(map.save(m_files + QStringLiteral("/maps/map.png")));
        add(location(40, 17, 7, 1, m_files + QStringLiteral("/maps/map.png")));
        // With no map path the bubble has to use the marker icon, while row 40 shows the drawn
        // picture.
        add(location(41, 18, 7, 1, QString()));
        add(location(42, 17, 1, 2, QString()));
        add(location(43, 18, 1, 4, QString()));
        add(location(44, 17, 3, 3, QString()));
        add(location(45, 17, 4, 9, QString()));
        add(location(46, 17, 9, 1, QString()));
        add(location(47, 17, 2, 1, QString()));

        // a group conversation
        add(inGroup(msg(60, 17, QStringLiteral("Hello all")), QStringLiteral("Anna Nowak"), QStringLiteral("G60")));
        // An own message has no sender name, so no header row is expected above it.
        r = inGroup(msg(61, 18, QStringLiteral("Hello")), QString(), QStringLiteral("G61"));
        add(r);
        r.id = 62; // the copy of the same message for another member
        add(r);
        // The text starts with the kind of event, then come the members separated by semicolons.
        // The owner's mark, a number without a contact and the trailing group name are the three
        // parts that need care here.
        add(eventRow(63, QStringLiteral("ADDl200;305;999;NAME:Team"), QStringLiteral("Anna Nowak")));
        add(eventRow(64, QStringLiteral("CHNAME  Release team "), QStringLiteral("Anna Nowak")));
        add(eventRow(65, QStringLiteral("DEL305"), QStringLiteral("Anna Nowak")));
        add(eventRow(66, QStringLiteral("ABB201"), QStringLiteral("Anna Nowak")));
        Row groupCall = callRow(7010, 71, QStringLiteral("201"), 0);
        groupCall.conferenceId = QStringLiteral("UCONF42");
        add(groupCall);

        // The model is a snapshot of the database at this point: rows inserted later would not be
        // in it. The test of the recording link loads a second model for that reason, with other
        // options.
        m_model.reset(load(m_db));
        m_builder.reset(new ConversationManipulation);
        // The partner's number decides whether a call bubble has to name the other party: 7001
        // with 201 shows no number, 7002 with 305 does. The database gives the builder the contact
        // names for the group events.
        m_builder->setPartnerNumber(QStringLiteral("201"));
        m_builder->setDatabase(m_db);
    }

    void cleanupTestCase()
    {
        // Model, builder and handle are released before the connection is removed, because Qt
        // expects no QSqlDatabase or query to use a connection that is being taken away.
        m_model.reset();
        m_builder.reset();
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

    // ---- bubbles of every row kind ----------------------------------------------------------

    void bubbleOfEachRowKind_data()
    {
        // Message ids and call ids come from different columns, so the kind column, m or c, tells
        // the test which of the two lookups to use.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("html");

        const QString time = QStringLiteral("10:05");
        const auto message = [](const QString &text) {
            return QStringLiteral("<td><ntkrsearchtxt>") + text + QStringLiteral("</ntkrsearchtxt></td>");
        };
        // This row and the next spell out the whole HTML, whereas the others go through bubble().
        // A slip in that helper therefore makes the helper-built rows disagree with the builder
        // while these two still match.
        QTest::newRow("chat received")
            << "m" << 1
            << QStringLiteral("<table cellpadding=\"0\" ><tr><td><ntkrsearchtxt>Hi</ntkrsearchtxt></td><td "
                              "style=\"vertical-align: bottom; font-size:12px;\" align=right nowrap rowspan=2><pre><font "
                              "style=\"font-size:13px; color: gray\">&nbsp;&nbsp;10:05</font></pre></td></tr>  <tr><td "
                              "style=\"font-size:1px;\"></td></tr></table>");
        QTest::newRow("chat sent, delivered, unread")
            << "m" << 2
            << QStringLiteral("<table cellpadding=\"0\" ><tr><td><ntkrsearchtxt>Hi</ntkrsearchtxt></td><td "
                              "style=\"vertical-align: bottom; font-size:12px;\" align=right nowrap rowspan=2><pre><font "
                              "style=\"font-size:13px; color: gray\">&nbsp;&nbsp;10:05</font>&nbsp;<a "
                              "href=\"##DATE_DETAILS##\"><img src=\":/Icons/mobile/drawable-mdpi/ic_double_gray_tick.png\" "
                              "alt=\"\"></a></pre></td></tr>  <tr><td style=\"font-size:1px;\"></td></tr></table>");
        QTest::newRow("chat sent, read") << "m" << 3 << bubble(message("Hi"), time, "ic_double_blue2_tick.png");
        QTest::newRow("chat sent, sent") << "m" << 4 << bubble(message("Hi"), time, "ic_single_gray_tick.png");
        QTest::newRow("chat sent, waiting for the PBX") << "m" << 11 << bubble(message("Hi"), time, "ic_single_clock.png");
        QTest::newRow("chat sent, not delivered") << "m" << 5 << bubble(message("Hi"), time, "ic_single_notick.png");
        QTest::newRow("chat sent, rejected") << "m" << 6 << bubble(message("Hi"), time, "ic_single_notick.png");
        // The null tick leaves the details link out, since a received message has no delivery
        // state; the last argument adds the grey SMS label above the time.
        QTest::newRow("SMS received") << "m" << 7 << bubble(message("Code 1234"), time, QString(), true);
        QTest::newRow("SMS sent, delivered")
            << "m" << 8 << bubble(message("On my way"), time, "ic_double_blue2_tick.png", true);
        // The bell stands outside the ntkrsearchtxt tags, which enclose the message text alone.
        QTest::newRow("notice")
            << "m" << 9
            << bubble(QStringLiteral("<td><img src=\":/Icons/mobile/drawable-mdpi/bell_red.png\"> "
                                     "<ntkrsearchtxt>Anna is available</ntkrsearchtxt></td>"),
                      time);
        QTest::newRow("unknown kind: a plain message with ticks")
            << "m" << 10 << bubble(message("odd kind"), time, "ic_double_blue2_tick.png");

        const QString out = QStringLiteral(
            "<img src=\":/Icons/mobile/mdpi - 24x24/str_gora.png\" height=\"22\" width=\"22\" alt=\"\">");
        const QString in = QStringLiteral(
            "<img src=\":/Icons/mobile/mdpi - 24x24/str_dol.png\" height=\"22\" width=\"22\" alt=\"\">");
        const QString missed = QStringLiteral(
            "<img src=\":/Icons/mobile/mdpi - 24x24/str_nieodebr.png\" height=\"22\" width=\"22\" alt=\"\">");
        // 3725 s is 1 * 3600 + 2 * 60 + 5, hence 01:02:05. The play link ends in the call's own
        // id, 7001, which is how the click finds the recording.
        QTest::newRow("outgoing call of 3725 s, recorded")
            << "c" << 7001
            << bubble(QStringLiteral("<td>") + out +
                          QStringLiteral("Outgoing call &nbsp;(01:02:05)&nbsp; <a href = \"##PLAY_RECORD##7001\">Play</a>"
                                         "</td></td>"),
                      time);
        QTest::newRow("missed call of another party")
            << "c" << 7002 << bubble(QStringLiteral("<td>") + missed + QStringLiteral("Unanswered call &nbsp;305</td>"), time);
        // A length of zero is still written out as 00:00:00 for a received call; it is not left
        // out as it is for an unanswered one.
        QTest::newRow("received call of 0 s")
            << "c" << 7003 << bubble(QStringLiteral("<td>") + in + QStringLiteral("Received call &nbsp;(00:00:00)</td>"), time);
        // 59 * 60 + 9 is 3549 s, just below the hour, so the hours must stay at 00 and the seconds
        // be padded to 09.
        QTest::newRow("received call of 59:09")
            << "c" << 7004
            << bubble(QStringLiteral("<td>") + in +
                          QStringLiteral("Received call &nbsp;(00:59:09)&nbsp; <a href = \"##PLAY_RECORD##7004\">Play</a>"
                                         "</td></td>"),
                      time);
        // Unlike a plain call, the start of a group call names the number even when it is the
        // partner's own, 201.
        QTest::newRow("group voice call started, with the partner")
            << "c" << 7010
            << bubble(QStringLiteral("<td><img src=\":/Icons/dialquin/Resources/UI/baseline_phone_in_talk_black_24dp.png\" "
                                     "height=\"24\" width=\"24\" alt=\"\">Conference call - start &nbsp;201"
                                     "&nbsp;(00:00:00)</td>"),
                      time);
    }

    void bubbleOfEachRowKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, id);
        QFETCH(QString, html);
        const QModelIndex index = kind == QLatin1String("c") ? call(id) : message(id);
        QVERIFY(index.isValid());
        QCOMPARE(m_builder->createBubble(index), html);
    }

    // The recorded call 7001 is loaded again with both options off, then 7003, which has no
    // recording, is taken from the shared model. The case where both conditions hold is covered by
    // 7001 and 7004 among the bubbles of each row kind.
    void recordingLinkNeedsBothFlags()
    {
        // the user may not play recordings: no link even for a recorded call
        QScopedPointer<QStandardItemModel> model(load(m_db, QStringLiteral("h.HId = ?"), {7001}, Options{false, false}));
        const QModelIndex index = model->index(rowWith(model.data(), HIdRole, 7001), 0);
        QVERIFY(!m_builder->createBubble(index).contains(QLatin1String("##PLAY_RECORD##")));
        // a call without recording, though the user may play them
        QVERIFY(!m_builder->createBubble(call(7003)).contains(QLatin1String("##PLAY_RECORD##")));
    }

    void fileBubbles_data()
    {
        // The rows give just the text cell; fileBubbles() adds the time cell and, where delivered
        // is true, the tick. Alignment shows the direction: right for own files, left for received
        // ones.
        QTest::addColumn<int>("mId");
        QTest::addColumn<QString>("cell");
        // an own file: whether its bubble carries the delivered mark (only once the server keeps it)
        QTest::addColumn<bool>("delivered");

        const QString a = m_files + QStringLiteral("/a/photo.png");
        const QString b = m_files + QStringLiteral("/b/photo.png");
        const QString c = m_files + QStringLiteral("/c/photo.png");
        const QString d = m_files + QStringLiteral("/d/big.jpg");
        const QString e = m_files + QStringLiteral("/e/offer.pdf");
        // Builds the cell of a viewable picture from the point after its td tag, so the caller
        // sets the alignment. Picture and name carry the same link, and that link holds the plain
        // path of the original even when a thumbnail is shown.
        const auto view = [](const QString &path, const QString &picture, const QString &name, bool width) {
            const QString link = QStringLiteral("##VIEW_FILE##") + path;
            return QStringLiteral("<a href = \"") + link + QStringLiteral("\"><img src=\"") + picture +
                   QStringLiteral("\" alt=\"obrazek\" title=\"Click to view\"") +
                   (width ? QStringLiteral(" width=\"400\"") : QString()) + QStringLiteral("></a>") +
                   QStringLiteral(" <br><a title=\"Click to view\" href = \"") + link + QStringLiteral("\">") + name +
                   QStringLiteral("</a></td>");
        };
        QTest::newRow("picture with only thumbnail.jpg")
            << 20 << "<td align=left>" + view(a, fileUrl(m_files + "/a/thumbnail.jpg"), "photo.png", false) << false;
        QTest::newRow("own picture: thumbnail.png first")
            << 21 << "<td align=right>" + view(b, fileUrl(m_files + "/b/thumbnail.png"), "photo.png", false) << true;
        QTest::newRow("picture without thumbnail: the picture itself")
            << 22 << "<td align=left>" + view(c, fileUrl(c), "photo.png", false) << false;
        QTest::newRow("picture without thumbnail state: full picture at 400")
            << 23 << "<td align=left>" + view(d, fileUrl(d), "big.jpg", true) << false;
        QTest::newRow("other file: save link")
            << 24
            << QStringLiteral("<td align=left> <img src=\"qrc:/Icons/fileTransfer/baseline_picture_as_pdf_black_24.png\" "
                              "alt=\"obrazek\"> <br><a title=\"Click to save\" href = \"##SAVE_FILE##") +
                   e + QStringLiteral("\">offer.pdf</a></td>") << false;
        // The same state gives two texts, depending on direction: an own file could not be
        // uploaded, the received one in the next row could not be downloaded. Neither offers a
        // retry, in contrast to the failed download of row 27.
        QTest::newRow("own file failed")
            << 25 << QStringLiteral("<td align=right> <img src=\"") + kError +
                         QStringLiteral("\" alt=\"obrazek\" ><br>Can't upload file: report.doc</td>") << false;
        QTest::newRow("received file failed")
            << 26 << QStringLiteral("<td align=left> <img src=\"") + kError +
                         QStringLiteral("\" alt=\"obrazek\" ><br>Can't download file: report.doc</td>") << false;
        QTest::newRow("received file whose sender could not upload it")
            << 31 << QStringLiteral("<td align=left> <img src=\"") + kError +
                         QStringLiteral("\" alt=\"obrazek\" ><br>The sender could not send the file: report.doc</td>") << false;
        QTest::newRow("own file failed, other failure")
            << 32 << QStringLiteral("<td align=right> <img src=\"") + kError +
                         QStringLiteral("\" alt=\"obrazek\" ><br>Can't upload file: report.doc</td>") << false;
        // This state is the one that can be tried again, so the link carries the full path after
        // ##RETRY_FILE##, while the text shows the bare name.
        QTest::newRow("download failed: retry")
            << 27 << QStringLiteral("<td align=left> <img src=\"") + kError +
                         QStringLiteral("\"alt=\"obrazek\" ><br>Can't download file: report.doc. <a href = \"##RETRY_FILE##") +
                         m_files + QStringLiteral("/h/report.doc\">Download again.</a></td>") << false;
        QTest::newRow("announced download")
            << 28 << QStringLiteral("<td align=left> <img src=\"") + kDownload +
                         QStringLiteral("\" alt=\"obrazek\" ><br>Transfering file: report.doc</td>") << false;
        QTest::newRow("own upload announced")
            << 29 << QStringLiteral("<td align=right> <img src=\"") + kUpload +
                         QStringLiteral("\" alt=\"obrazek\" ><br>Transfering file: report.doc</td>") << false;
        // The stored reason comes between the message and the retry link. In the next row the
        // state is the final failure: the reason is shown as well, but no link follows it.
        QTest::newRow("received file: the server's error")
            << 33 << QStringLiteral("<td align=left> <img src=\"") + kError +
                         QStringLiteral("\"alt=\"obrazek\" ><br>Can't download file: report.doc. <br>The file server failed to "
                                        "send the file (error 500). <a href = \"##RETRY_FILE##") +
                         m_files + QStringLiteral("/n/report.doc\">Download again.</a></td>") << false;
        QTest::newRow("received file gone from the server")
            << 34 << QStringLiteral("<td align=left> <img src=\"") + kError +
                         QStringLiteral("\" alt=\"obrazek\" ><br>Can't download file: report.doc<br>The file server no "
                                        "longer has the file.</td>") << false;
        QTest::newRow("own file while it goes up: no delivered mark")
            << 35 << QStringLiteral("<td align=right> <img src=\"") + kUpload +
                         QStringLiteral("\" alt=\"obrazek\" ><br>Transfering file: report.doc</td>") << false;
        QTest::newRow("own file kept by the server, its copy not fetched back: delivered")
            << 36 << QStringLiteral("<td align=right> <img src=\"") + kError +
                         QStringLiteral("\"alt=\"obrazek\" ><br>Can't download file: report.doc. <a href = \"##RETRY_FILE##") +
                         m_files + QStringLiteral("/q/report.doc\">Download again.</a></td>") << true;
        QTest::newRow("unknown state: an empty cell") << 30 << QStringLiteral("<td align=left>") << false;
    }

    // The bubble once the pictures it shows are decoded, off the GUI thread: until then it shows a
    // placeholder, and its row is told when they are done.
    QString settledBubble(const QModelIndex &index)
    {
        // Builds the bubble anew on each try, because a string made earlier does not change when a
        // picture is ready. qWaitFor() runs the event loop between tries, which lets the decoded
        // pictures arrive. A row without pictures settles on the first call. After a timeout the
        // last HTML is returned with a prefix, so the caller's comparison fails and prints what it
        // was stuck on.
        const QString placeholder = QStringLiteral("loading_1_24.png");
        QString html;
        const bool settled = QTest::qWaitFor([&] {
            html = m_builder->createBubble(index);
            return !html.contains(placeholder);
        }, NtTry::limit(20000));
        return settled ? html : QStringLiteral("still waiting: ") + html;
    }

    // The tick is a null string unless the file counts as delivered, so for own files that are not
    // delivered the details link must be missing altogether, not merely empty.
    void fileBubbles()
    {
        QFETCH(int, mId);
        QFETCH(QString, cell);
        QFETCH(bool, delivered);
        const QModelIndex index = message(mId);
        QVERIFY(index.isValid());
        QCOMPARE(settledBubble(index),
                 bubble(cell, QStringLiteral("10:05"), delivered ? QStringLiteral("ic_double_blue2_tick.png") : QString()));
    }

    // The progress is written into the shared model and taken out again before the checks, because
    // a failing QVERIFY leaves the function at once and would otherwise leave 42 % in the row for
    // other tests.
    void transferProgressIsShownWhileTransferring()
    {
        QStandardItem *item = m_model->itemFromIndex(message(28));
        item->setData(42, TransferProgressRole);
        const QString html = m_builder->createBubble(item->index());
        item->setData(QVariant(), TransferProgressRole);
        QVERIFY2(html.contains(QLatin1String("Transfering file: report.doc (42 %)</td>")), qPrintable(html));
        // a finished file does not show it
        QStandardItem *done = m_model->itemFromIndex(message(24));
        // The same progress value is put on a finished file, to show that the state and not the
        // mere presence of a value decides whether a percentage appears.
        done->setData(42, TransferProgressRole);
        const QString finished = m_builder->createBubble(done->index());
        done->setData(QVariant(), TransferProgressRole);
        QVERIFY(!finished.contains(QLatin1String("%)")));
    }

    void locationBubbles_data()
    {
        QTest::addColumn<int>("mId");
        QTest::addColumn<QString>("cell");
        // The link carries both coordinates and the full start time, separated by commas; the
        // visible text repeats the time with its seconds, unlike the time cell, which is cut to
        // 10:05.
        const QString view = QStringLiteral("<a href = \"##VIEW_LOCATION##52.2297,21.0122,2024-03-05 10:05:33\">");
        QTest::newRow("position with its map")
            << 40 << "<td align=left>" + view + "<img src=\"" + fileUrl(m_files + "/maps/map.png") +
                         "\" alt=\"obrazek\"><br>Location from 2024-03-05 10:05:33</a></td>";
        QTest::newRow("own position before its map arrived")
            << 41 << "<td align=right>" + view +
                         "<img src=\"qrc:/Icons/localization/outline_location_on_black_24dp.png\" "
                         "alt=\"obrazek\">Location from 2024-03-05 10:05:33</a></td>";
        // Period 2 reads as one hour. The received request also carries the hint about the mobile
        // version; the own request in the next row, with period 4 for until further notice, does
        // not.
        QTest::newRow("request received")
            << 42 << QStringLiteral("<td align=left><img src=\"qrc:/Icons/localization/outline_ask_24.png\" "
                                    "alt=\"obrazek\">Request to share location for: one hour<br>&nbsp;&nbsp;&nbsp;&nbsp;"
                                    "&nbsp;(You can share your location only from Nimbletalker.mobile version.)</td>");
        QTest::newRow("own request")
            << 43 << QStringLiteral("<td align=right><img src=\"qrc:/Icons/localization/outline_ask_24.png\" "
                                    "alt=\"obrazek\">Request to share location for: until further notice</td>");
        QTest::newRow("sharing started")
            << 44 << QStringLiteral("<td align=left><img src=\"qrc:/Icons/localization/outline_where_to_vote_black_24dp.png\" "
                                    "alt=\"obrazek\">Location shared for: one day</td>");
        // Period 9 has no wording of its own and none is expected: a denial, like the cancellation
        // below, leaves the period out.
        QTest::newRow("request denied, unknown period")
            << 45 << QStringLiteral("<td align=left><img src=\"qrc:/Icons/localization/outline_location_off_black_24dp.png\" "
                                    "alt=\"obrazek\">Location tracking permission request denied.</td>");
        QTest::newRow("cancelled")
            << 46 << QStringLiteral("<td align=left><img src=\"qrc:/Icons/localization/outline_location_off_black_24dp.png\" "
                                    "alt=\"obrazek\">Location tracking permission cancelled.</td>");
        QTest::newRow("other event: an empty cell") << 47 << QStringLiteral("<td align=left></td>");
    }

    void locationBubbles()
    {
        QFETCH(int, mId);
        QFETCH(QString, cell);
        const QModelIndex index = message(mId);
        QVERIFY(index.isValid());
        // Location rows follow the model's direction flag: the own ones, 41 and 43, are expected
        // with the blue double tick and the received ones with no tick.
        const bool own = index.data(OutgoingRole).toBool();
        QCOMPARE(settledBubble(index),
                 bubble(cell, QStringLiteral("10:05"), own ? QStringLiteral("ic_double_blue2_tick.png") : QString()));
    }

    void groupBubbles_data()
    {
        // The delivery code is written into the model just before the bubble is built. It matters
        // for the own message; received rows pass 0 and expect no tick whatever the code.
        QTest::addColumn<int>("mId");
        QTest::addColumn<int>("deliveryCode");
        QTest::addColumn<QString>("html");
        const QString anna = header(QStringLiteral("Anna Nowak"));
        const auto event = [](const QString &text) {
            return QStringLiteral("<td><ntkrsearchtxt>") + text + QStringLiteral("</ntkrsearchtxt></td>");
        };
        QTest::newRow("received: the sender above")
            << 60 << 0 << bubble(event("Hello all"), "10:05", QString(), false, anna);
        // Codes 0 to 4 pick their icon from the array of five. Code 5 lies one past its end, so
        // the condition must stay in front of the access; it stands for an unknown code, for which
        // the link is expected with a blank instead of an icon.
        for (int code : {0, 1, 2, 3, 4, 5}) {
            const char *ticks[] = {"ic_single_notick.png", "ic_single_gray_tick.png", "ic_double_gray_tick.png",
                                   "ic_double_blue2_tick.png", "ic_single_clock.png"};
            QTest::addRow("own, delivery code %d", code)
                << 61 << code << bubble(event("Hello"), "10:05", code < 5 ? QString(ticks[code]) : QString(" "));
        }
        // names from the phone book, escaped; the owner's mark "l" goes; an unknown member keeps
        // an empty name; the group's name after "NAME:" is no member
        QTest::newRow("members added")
            << 63 << 0
            << bubble(event("Added to the conference: <br>*  (200)<br>* Piotr &lt;b&gt;Zięba&lt;/b&gt; (305)<br>"
                            "*  (999)<br>"),
                      "10:05", QString(), false, anna);
        // The stored name has two spaces in front and one behind; the bubble shows it trimmed.
        QTest::newRow("renamed")
            << 64 << 0 << bubble(event("Changed the name o this conference: Release team"), "10:05", QString(), false, anna);
        QTest::newRow("member removed")
            << 65 << 0
            << bubble(event("Removed from the conference: <br>* Piotr &lt;b&gt;Zięba&lt;/b&gt; (305)<br>"), "10:05",
                      QString(), false, anna);
        // The number in ABB201 is not listed, since the sender in the header row is the one who
        // left.
        QTest::newRow("member left")
            << 66 << 0 << bubble(event("Left the conference."), "10:05", QString(), false, anna);
    }

    void groupBubbles()
    {
        QFETCH(int, mId);
        QFETCH(int, deliveryCode);
        QFETCH(QString, html);
        QModelIndex index = message(mId);
        QVERIFY(index.isValid());
        // The role is set on each run before the bubble is built, so row 61, used for six codes in
        // turn, does not carry over the code of the run before.
        m_model->setData(index, deliveryCode, ConferenceStatusRole);
        QCOMPARE(m_builder->createBubble(index), html);
    }

    // Rows 61 and 62 were inserted with the same group message id, G61, as one message sent to two
    // members. Loading has to merge them into the first, so 62 is not found and gives -1.
    void groupMessageIsOneRow()
    {
        QCOMPARE(rowWith(m_model.data(), MIdRole, QStringLiteral("62")), -1);
        QVERIFY(rowWith(m_model.data(), MIdRole, QStringLiteral("61")) >= 0);
    }

    void typingRow_data()
    {
        QTest::addColumn<int>("dots");
        QTest::addColumn<QString>("cell");
        // Two non-breaking spaces fill the place of each missing dot, so the row keeps its width
        // while the dots change: with 0 dots six of them follow the pen, with 2 dots two, with 3
        // none.
        const QString pen = QStringLiteral("<img src='qrc:/Icons/edit_20px.png' alt=\"writing...\" >");
        QTest::newRow("0") << 0 << "<td>&nbsp;&nbsp;" + pen + "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td>";
        QTest::newRow("2") << 2 << "<td>&nbsp;&nbsp;. . " + pen + "&nbsp;&nbsp;</td>";
        QTest::newRow("3") << 3 << "<td>&nbsp;&nbsp;. . . " + pen + "</td>";
    }

    void typingRow()
    {
        QFETCH(int, dots);
        QFETCH(QString, cell);
        QStandardItemModel model;
        model.appendRow(ConversationFixture::typingRow(dots));
        // The typing row has no start time, so its time cell holds nothing but the two leading
        // spaces.
        QCOMPARE(m_builder->createBubble(model.index(0, 0)), bubble(cell, QString()));
    }

    void memberNamesWithoutDatabaseAreTheNumbers()
    {
        // a thread that cannot open the user's database: no user is known there
        QString names;
        // The lambda writes to a local variable by reference. That works because the variable is
        // read only after wait() has returned, when the worker has ended.
        QThread *worker = QThread::create([&names] {
            ConversationManipulation builder;
            names = builder.findNamesForConferenceParts(QStringLiteral("DEL305;<i>9</i>"));
        });
        // The number is cleared before the thread starts and restored after it has ended, since it
        // is shared by the whole program and the other tests run as user 501.
        UserInfo::setCatalogNumber(QString());
        worker->start();
        worker->wait();
        delete worker;
        UserInfo::setCatalogNumber(QStringLiteral("501"));
        // Without names the event's three-letter prefix is dropped and the numbers are joined by
        // semicolons again, still escaped, because they come from a peer as well.
        QCOMPARE(names, QStringLiteral("305;&lt;i&gt;9&lt;/i&gt;"));
    }

    // ---- a peer's texts stay text -----------------------------------------------------------

    void peerMarkupStaysText_data()
    {
        // The role says which field of the row gets the hostile text. The expected text equals the
        // input, except for the group name, whose CHNAME prefix belongs to the event and is not
        // shown.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("message text") << int(TextRole)
                                      << QStringLiteral("<a href=\"##SAVE_FILE##/etc/passwd\">x</a> ##PLAY_RECORD##7")
                                      << QStringLiteral("<a href=\"##SAVE_FILE##/etc/passwd\">x</a> ##PLAY_RECORD##7");
        QTest::newRow("sender name") << int(CNameRole) << QStringLiteral("<img src=x onerror=y>Eve")
                                     << QStringLiteral("<img src=x onerror=y>Eve");
        QTest::newRow("group name") << int(AttNameRole) << QStringLiteral("CHNAME<a href='##VIEW_FILE##/x'>T</a>")
                                    << QStringLiteral("<a href='##VIEW_FILE##/x'>T</a>");
    }

    void peerMarkupStaysText()
    {
        QFETCH(int, role);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QStandardItemModel model;
        // The conference id makes it a group row, so that the sender name is shown above the text
        // and its escaping is tested too. As the row is a received one, there is no details link
        // on the time, and the list of anchors has to be completely empty.
        QStandardItem *row = item({{HTypeRole, 17}, {StartTimeRole, QStringLiteral("2024-03-05 10:05:33")},
                                   {ConferenceIdRole, QStringLiteral("UCONF7")}});
        // A group name reaches the bubble through an attachment of type 3, so this case needs
        // these two roles besides the name itself.
        if (role == AttNameRole) {
            row->setData(true, HasAttachmentRole);
            row->setData(3, AttTypeRole);
        }
        row->setData(value, role);
        model.appendRow(row);
        const QString html = m_builder->createBubble(model.index(0, 0));
        // Two checks belong together: no anchor may arise from the text, and the text must still
        // be readable in full. Dropping the tags would pass the first and fail the second.
        QCOMPARE(anchorsOf(html), QStringList());
        QTextDocument doc;
        doc.setHtml(html);
        QVERIFY2(doc.toPlainText().contains(shown), qPrintable(doc.toPlainText()));
    }

    void peerFileNameStaysText()
    {
        // a file name that closes the attribute and adds an anchor of its own
        const QString path = m_files + QStringLiteral("/z/a\" href=\"##VIEW_FILE##x <b>bold<b> 100%41.txt");
        // Besides the quote and the tags, the path contains 100%41, which would turn into 100A if
        // it were percent-decoded once too often on its way through the link. The file need not
        // exist, as the icon is given in the row.
        QStandardItemModel model;
        model.appendRow(item({{HTypeRole, 17}, {HasAttachmentRole, true}, {AttTypeRole, 1}, {AttStateRole, 2},
                              {SubTypeRole, 2}, {DirectoryRole, path}, {FileIconRole, QStringLiteral("qrc:/x.png")}}));
        const QString html = m_builder->createBubble(model.index(0, 0));
        const QStringList anchors = anchorsOf(html);
        QCOMPARE(anchors.size(), 1);
        // the one anchor leads back to exactly that path
        tEDITOR_ANCHOR_TYPE type;
        QString param;
        // Takes the way of a click: the href read by the text engine goes through QUrl and
        // targetOf() before anchorAction() splits it into a type and a parameter. Quotes, tags and
        // the percent sign have to survive all these steps for the path to compare equal.
        QVERIFY(ConversationItemForm::anchorAction(ConversationItemForm::targetOf(QUrl(anchors.first())),
                                                   QModelIndex(), type, param));
        QCOMPARE(int(type), int(SAVE_FILE));
        QCOMPARE(param, path);
        QTextDocument doc;
        doc.setHtml(html);
        QVERIFY2(doc.toPlainText().contains(QLatin1String("\" href=\"##VIEW_FILE##x <b>bold<b> 100%41.txt")),
                 qPrintable(doc.toPlainText()));
    }

    // ---- text conversion, search marks and links ---------------------------------------------

    void convertToHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // Spaces are replaced in pairs, each by a space and a &nbsp;. Four spaces make two such
        // pairs; three make one pair and a plain space left over. This keeps the width and still
        // lets a line break.
        QTest::newRow("four spaces") << "a    b" << "a &nbsp; &nbsp;b";
        QTest::newRow("three spaces") << "a   b" << "a &nbsp; b";
        QTest::newRow("CR LF") << "a\r\nb" << "a <br>b";
        QTest::newRow("tab") << "a\tb" << "a&emsp;b";
        QTest::newRow("bare ampersand") << "Tom & Jerry" << "Tom &amp; Jerry";
        // An ampersand that starts an entity is left alone, while the bare one in the row above is
        // escaped.
        QTest::newRow("entity typed by the user stays") << "a&nbsp;b" << "a&nbsp;b";
        QTest::newRow("less-than and quotes") << "1 < 2 \"x\"" << "1 &lt; 2 &quot;x&quot;";
    }

    void convertToHtml()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        // The conversion has two passes, first with false and then with true, and the expected
        // HTML is that of both. The links are inserted between them, so code that calls one pass
        // alone gets text in an intermediate form.
        QCOMPARE(m_builder->convertToHtml(m_builder->convertToHtml(text, false), true), html);
    }

    // Goes through the whole bubble and the text engine and not through the conversion alone, so
    // escaping twice would be noticed as well: the screen would then show &lt;b&gt;.
    void lessThanShowsOnScreen()
    {
        QStandardItemModel model;
        model.appendRow(item({{HTypeRole, 17}, {TextRole, QStringLiteral("a <b>c</b> & d")}}));
        QTextDocument doc;
        doc.setHtml(m_builder->createBubble(model.index(0, 0)));
        QVERIFY2(doc.toPlainText().contains(QLatin1String("a <b>c</b> & d")), qPrintable(doc.toPlainText()));
    }

    void searchMarksEveryHitIgnoringCase()
    {
        const QString span = QStringLiteral("<span style=\"background-color:yellow;\">");
        // The three hits differ in case, and each keeps its own spelling inside the span; the
        // search word is not pasted in.
        QCOMPARE(m_builder->highlightSearchText(QStringLiteral("Hello, hello HELLO!"), QStringLiteral("hello")),
                 span + "Hello</span>, " + span + "hello</span> " + span + "HELLO</span>!");
        // Hits do not overlap: after aa at position 0 the search goes on at position 2, where one
        // a is left unmarked.
        QCOMPARE(m_builder->highlightSearchText(QStringLiteral("aaa"), QStringLiteral("aa")),
                 span + "aa</span>a");
        // An empty search word would match at each position, so it has to return the text
        // untouched.
        QCOMPARE(m_builder->highlightSearchText(QStringLiteral("text"), QString()), QStringLiteral("text"));
    }

    // The texts a builder made are kept by the text and the search's words: a row whose text or
    // search changes, and rows whose two values run together alike, get what a new builder makes.
    void keptTextsFollowTheRow()
    {
        // The order of the steps matters, as each one meets what the steps before it left in
        // m_builder. With the search word put in front, ab and c run together to abc just as a and
        // bc do, so a key made by plain joining would return the wrong kept text.
        struct Step {
            QString text;
            QString search;
        };
        const QList<Step> steps = {
            {QStringLiteral("See example.com or write to office@example.com"), QString()},
            {QStringLiteral("See example.com or write to office@example.com"), QStringLiteral("example")},
            {QStringLiteral("See example.com or write to office@example.com"), QString()},
            {QStringLiteral("See example.org or write to office@example.org"), QString()},
            {QStringLiteral("abc"), QStringLiteral("a")},
            {QStringLiteral("c"), QStringLiteral("ab")},
            {QStringLiteral("bc"), QStringLiteral("a")},
            {QStringLiteral("abc"), QStringLiteral("A")},
            {QString(), QString()},
        };
        QStandardItemModel model;
        model.appendRow(item({{HTypeRole, 17}, {StartTimeRole, QStringLiteral("2026-12-01 10:00:00")}}));
        QStandardItem *row = model.item(0);
        for (int i = 0; i < steps.size(); ++i) {
            row->setData(steps.at(i).text, TextRole);
            row->setData(steps.at(i).search, SearchTextRole);
            ConversationManipulation fresh;
            // The second builder is new in each round and has kept nothing, so its result serves
            // as the reference for the shared one.
            QCOMPARE(m_builder->createBubble(row->index()), fresh.createBubble(row->index()));
        }
    }

    void links_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // The address is shown as typed and gets no scheme; the e-mail row writes its link out by
        // hand because its href has mailto: in front.
        const auto a = [](const QString &href, const QString &shown) {
            return "<a href='" + href + "' style=\"color: #3F51B5\">" + shown + "</a>";
        };
        QTest::newRow("listed domain") << "see example.com now" << "see " + a("example.com", "example.com") + " now";
        QTest::newRow("listed domain with path")
            << "www.example.org/a?b=1" << a("www.example.org/a?b=1", "www.example.org/a?b=1");
        // The full stop is taken as part of the address, both in the target and in the text shown.
        QTest::newRow("full stop after it") << "go to example.com." << "go to " + a("example.com.", "example.com.");
        QTest::newRow("in angle brackets")
            << "<www.example.com>" << "&lt;" + a("www.example.com", "www.example.com") + "&gt;";
        QTest::newRow("unlisted domain") << "see example.zzqq now" << "see example.zzqq now";
        QTest::newRow("file name is no address") << "report.docx" << "report.docx";
        QTest::newRow("IPv4 with path") << "at 10.1.2.3/admin ok" << "at " + a("10.1.2.3/admin", "10.1.2.3/admin") + " ok";
        QTest::newRow("http with unlisted domain")
            << "http://intranet.zzqq/x" << a("http://intranet.zzqq/x", "http://intranet.zzqq/x");
        QTest::newRow("e-mail: one link, domain not linked again")
            << "mail john.doe@example.com please"
            << "mail <a href='mailto:john.doe@example.com' style=\"color: #3F51B5\">john.doe@example.com</a> please";
        QTest::newRow("after a less-than") << "<www.example.com" << "&lt;" + a("www.example.com", "www.example.com");
        // Although evil.com has a listed ending, the text must stay unlinked, because
        // ##SAVE_FILE## is the prefix by which the program knows its own file links.
        QTest::newRow("looks like an anchor of the program")
            << "##SAVE_FILE##evil.com" << "##SAVE_FILE##evil.com";
        QTest::newRow("ampersand in the address")
            << "example.com/?a=1&b=2" << a("example.com/?a=1&amp;b=2", "example.com/?a=1&amp;b=2");
    }

    void links()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        // The links go in between the two passes, in place. The first pass has already dealt with
        // the typed angle brackets by then, and the second finishes the text without harming the
        // inserted anchors.
        QString converted = m_builder->convertToHtml(text, false);
        m_builder->insertLinks(converted);
        QCOMPARE(m_builder->convertToHtml(converted, true), html);
    }

    // what the editor opens when the link is clicked, and what the bubble shows
    void linkTargetsSurviveTheAttribute_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        // The href stands in single quotes, so an apostrophe in the address would end the
        // attribute early if it were not escaped.
        QTest::newRow("apostrophe in an address") << "o'brien@example.com" << "mailto:o'brien@example.com";
        QTest::newRow("in quotes") << "\"example.com\"" << "example.com";
        QTest::newRow("in angle brackets") << "<www.example.com>" << "www.example.com";
        QTest::newRow("before two spaces") << "example.com  next" << "example.com";
        QTest::newRow("ampersand") << "example.com/?a=1&b=2" << "example.com/?a=1&b=2";
        QTest::newRow("full stop after it") << "go to example.com." << "example.com.";
    }

    // The way back of a link is followed as for a click: anchor read from the HTML, QUrl,
    // targetOf(), anchorAction(). The type must be OPEN_LINK and the parameter the address as
    // typed, with & and not &amp;. At the end the whole typed text must still be visible, quotes,
    // brackets and double spaces included.
    void linkTargetsSurviveTheAttribute()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        QStandardItemModel model;
        model.appendRow(item({{HTypeRole, 17}, {TextRole, text}}));
        const QString html = m_builder->createBubble(model.index(0, 0));
        const QStringList anchors = anchorsOf(html);
        QCOMPARE(anchors.size(), 1);
        tEDITOR_ANCHOR_TYPE type;
        QString param;
        QVERIFY(ConversationItemForm::anchorAction(ConversationItemForm::targetOf(QUrl(anchors.first())),
                                                   model.index(0, 0), type, param));
        QCOMPARE(int(type), int(OPEN_LINK));
        QCOMPARE(param, opened);
        QTextDocument doc;
        doc.setHtml(html);
        QVERIFY2(doc.toPlainText().contains(text), qPrintable(doc.toPlainText()));
    }

    void missingDomainListLinksEverything()
    {
        // the list is compiled in; without it every address would be linked: it must be there
        QFile list(QStringLiteral(":/docs/tld-list-basic.txt"));
        // The path is that of the compiled-in resource, so opening it fails when the resource is
        // missing from the test program.
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QByteArray bytes = list.readAll();
        // The remaining checks fix the form of the list: one ending per line with CR LF between
        // them, no line break after the last entry, and no entries with * or !. Saving the file
        // with other line ends or with a final line break makes this test fail.
        QVERIFY(bytes.contains("\r\ncom\r\n"));
        QVERIFY(!bytes.endsWith('\n'));
        QVERIFY(!bytes.contains('*') && !bytes.contains('!'));
    }
};

QTEST_MAIN(TestConversationMarkup)
#include "tst_conversationmarkup.moc"
