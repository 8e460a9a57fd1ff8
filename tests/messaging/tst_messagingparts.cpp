// The parts of a conversation tab on their own, offscreen: the header's call button, call list,
// call area and presence texts, and its location button while a permission runs out; the tab
// page's shared-files panel with its thumbnails, lists that arrive before it is opened or while
// it is busy, the picture viewer's keys, saving and finding a file in the conversation.

#include "processmemory.h"
#include "../common/hostilepictures.h"
#include "../common/poolpass.h"
#include "appglobals.h"
#include "buildpaths.h"
#include "languagesetter.h"
#include "singlemessagingwidget.h"
#include "chatterlytabbackground.h"
#include "chatterlytabblinker.h"
#include "conversationfixture.h"
#include "messagingmenuwidget.h"
#include "messagetext.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QLocale>
#include <QTextDocumentFragment>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QToolButton>

#include <functional>

namespace {

template <typename T>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// the call signals of a header, as "signal(argument)"
QStringList callsOf(MessagingMenuWidget &header, const std::function<void()> &act)
{
    QStringList calls;
    const auto note = [&calls](const char *name) {
        return [&calls, name](const QString &arg) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), arg); };
    };
    QObject context;
    QObject::connect(&header, &MessagingMenuWidget::callInternalRequested, &context, note("internal"));
    QObject::connect(&header, &MessagingMenuWidget::callNationalRequested, &context, note("national"));
    QObject::connect(&header, &MessagingMenuWidget::callInternationalRequested, &context, note("international"));
    QObject::connect(&header, &MessagingMenuWidget::conferenceGroupCreate, &context, note("create"));
    QObject::connect(&header, &MessagingMenuWidget::joinConference, &context, note("join"));
    act();
    return calls;
}

} // namespace

class TestMessagingParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sendPieces_data();
    void sendPieces();
    void piecesKeepTheDirection_data();
    void piecesKeepTheDirection();
    void callButton_data();
    void callButton();
    void callListAlwaysDialsNationally();
    void callArea();
    void presenceTexts();
    void presenceTextsTranslated_data();
    void presenceTextsTranslated();
    void locationPermissionRunsOut();
    void thumbnails();
    void pictureThatClaimsGigabytes_data();
    void pictureThatClaimsGigabytes();
    void previewOfHostilePictures_data();
    void previewOfHostilePictures();
    void listsBeforeAndDuringAPass();
    void emptyLists();
    void viewerKeysAndShowInConversation();
    void savingReplacesOnlyWhenComplete();
    void tabsBlink();

private:
    QStandardItem *entry(const QString &path, bool image, const QString &key, const QString &sender = QStringLiteral("Anna"));
    QTemporaryDir m_dir;
};

void TestMessagingParts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerTest"));
    AppGlobals::initGpsPermissionSettings();
}

void TestMessagingParts::sendPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("pieces");
    const QString a2800(2800, QLatin1Char('a'));
    QTest::newRow("exactly the limit") << a2800 << QList<int>{2800};
    QTest::newRow("3000 letters") << QString(3000, QLatin1Char('a')) << QList<int>{2800, 200};
    // a line feed 150 characters before the cut ends the piece
    QTest::newRow("line feed near the cut")
        << QString(2649, QLatin1Char('a')) + QLatin1Char('\n') + QString(400, QLatin1Char('b')) << QList<int>{2650, 400};
    // one 250 characters before it is too far: the later space is taken
    QTest::newRow("far line feed, near space")
        << QString(2549, QLatin1Char('a')) + QLatin1Char('\n') + QString(150, QLatin1Char('b')) + QLatin1Char(' ')
               + QString(400, QLatin1Char('c'))
        << QList<int>{2701, 400};
    // "&" counts 5: a piece of them stops at 560, not at 2800 characters
    QTest::newRow("escaped characters") << QString(1200, QLatin1Char('&')) << QList<int>{560, 560, 80};
    QTest::newRow("mixed, the limit inside a reference")
        << QString(2798, QLatin1Char('a')) + QStringLiteral("<zz") << QList<int>{2798, 3};
    // the limit falls between the two halves of an emoji, an accent and its letter, or inside a flag
    const auto repeated = [](const QString &unit, int times) {
        QString text = QStringLiteral("x");
        for (int i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    QTest::newRow("emoji at the cut") << repeated(QStringLiteral("\U0001F600"), 1500) << QList<int>{2799, 202};
    QTest::newRow("combining mark at the cut") << repeated(QStringLiteral("e\u0301"), 1500) << QList<int>{2799, 202};
    QTest::newRow("flag at the cut") << repeated(QStringLiteral("\U0001F1F5\U0001F1F1"), 800) << QList<int>{2797, 404};
    // the space near the limit carries an accent: the piece ends before both
    QTest::newRow("accented space")
        << QString(2700, QLatin1Char('a')) + QStringLiteral(" \u0301") + QString(400, QLatin1Char('b'))
        << QList<int>{2700, 402};
    // one letter with more marks than a piece holds is cut between them
    QTest::newRow("cluster longer than a piece")
        << QStringLiteral("a") + QString(3000, QChar(0x0301)) << QList<int>{2800, 201};
}

// No piece of a long text is longer than 2800 once escaped, a piece ends at a line feed or a
// space near the limit when there is one, and never inside a character as drawn.
void TestMessagingParts::sendPieces()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, pieces);
    QList<int> seen;
    QString rest = text;
    while (!rest.isEmpty() && seen.size() < 10) {
        const int n = SingleMessagingWidget::nextPieceLength(rest);
        const QString piece = rest.left(n);
        QVERIFY(SingleMessagingWidget::escapedLength(piece) <= SingleMessagingWidget::MaxPieceEscaped);
        // every piece stands on its own as UTF-8: no half of a surrogate pair at either end
        QCOMPARE(QString::fromUtf8(piece.toUtf8()), piece);
        seen << n;
        rest.remove(0, n);
    }
    QCOMPARE(seen, pieces);
}

// Each piece of a long text is laid out in the direction of the whole message: a piece that
// begins with a word of the other direction gets the mark of the message's direction, which
// counts in its length; nothing else of the text changes.
void TestMessagingParts::piecesKeepTheDirection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("marks"); // the first character of each later piece, "" when none
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD ");
    const QString latin = QStringLiteral("hello world ");
    QString latinThenHebrew = QString(2790, QLatin1Char('a')) + QLatin1Char(' ');
    while (latinThenHebrew.size() < 3400)
        latinThenHebrew += hebrew + latin;
    QTest::newRow("Latin message, Hebrew at the cut") << latinThenHebrew << QStringList{QStringLiteral("\u200E")};
    QString hebrewThenLatin = hebrew + QString(2790, QChar(0x05D0)) + QLatin1Char(' ');
    while (hebrewThenLatin.size() < 3400)
        hebrewThenLatin += latin + hebrew;
    QTest::newRow("Hebrew message, Latin at the cut") << hebrewThenLatin << QStringList{QStringLiteral("\u200F")};
    QTest::newRow("one direction") << QString(3000, QLatin1Char('a')) << QStringList{QString()};
    // a piece of exactly the limit has no room left: the mark takes the place of its last letter
    QTest::newRow("full piece") << QString(2800, QChar(0x05D0)) + QStringLiteral("abc") + QString(2800, QChar(0x05D0))
                                << QStringList{QStringLiteral("\u200F"), QString()};
}

void TestMessagingParts::piecesKeepTheDirection()
{
    QFETCH(QString, text);
    QFETCH(QStringList, marks);
    const QStringList pieces = MessageText::pieces(text);
    QCOMPARE(pieces.size(), marks.size() + 1);
    QString joined;
    for (int i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        QVERIFY(MessageText::escapedLength(piece) <= MessageText::MaxPieceEscaped);
        QCOMPARE(piece.isRightToLeft(), text.isRightToLeft());
        if (i > 0) {
            const QString mark = marks.at(i - 1);
            QCOMPARE(piece.left(mark.size()), mark);
            joined += piece.mid(mark.size());
        } else {
            joined += piece;
        }
    }
    QCOMPARE(joined, text);
}

void TestMessagingParts::callButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("colleague") << "colleague" << "internal(201)";
    QTest::newRow("contact without extension") << "landline" << "national(0221234567)";
    QTest::newRow("outside number") << "stranger" << "national(0611111111)";
    QTest::newRow("outside number, international") << "international" << "international(0049301234)";
    QTest::newRow("group without a call") << "group" << "create(17)";
    QTest::newRow("group with a call") << "group call" << "join(17)";
    QTest::newRow("outside number without numbers") << "empty stranger" << "";
}

void TestMessagingParts::callButton()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    MessagingMenuWidget header;
    if (kind == QLatin1String("colleague")) {
        header.setExtNo(QStringLiteral("201"));
        header.setNumbers({QStringLiteral("0221234567")});
        header.fillCallMenu();
    } else if (kind == QLatin1String("landline")) {
        header.setNumbers({QStringLiteral("0221234567"), QStringLiteral("0601234567")});
        header.fillCallMenu();
    } else if (kind.endsWith(QLatin1String("stranger")) || kind == QLatin1String("international")) {
        const QString number = kind == QLatin1String("international") ? QStringLiteral("0049301234")
                                                                      : QStringLiteral("0611111111");
        if (!kind.startsWith(QLatin1String("empty"))) {
            header.setExtNo(number);
            header.setNumbers({number});
        }
        header.setNumberType(kind == QLatin1String("international") ? QStringLiteral("International")
                                                                    : QStringLiteral("National"));
        header.fillCallMenuUnknown();
    } else {
        header.setConversationId(QStringLiteral("UCONF17"));
        header.setIsConference(true);
        if (kind == QLatin1String("group call"))
            header.setConferenceCallActive(true);
    }
    const QStringList calls = callsOf(header, [&header] { child<QToolButton>(header, "toolButtonCall")->click(); });
    QCOMPARE(calls, expected.isEmpty() ? QStringList() : QStringList{expected});
}

void TestMessagingParts::callListAlwaysDialsNationally()
{
    MessagingMenuWidget header;
    header.setExtNo(QStringLiteral("201"));
    header.setNumbers({QStringLiteral("0221234567"), QStringLiteral("0601234567")});
    header.fillCallMenu();
    QMenu *menu = child<QToolButton>(header, "toolButtonCallList")->menu();
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << action->text();
    QCOMPARE(entries, (QStringList{QStringLiteral("201"), QStringLiteral("0221234567"), QStringLiteral("0601234567")}));
    // the extension from the list goes out as a national number, as every entry does
    const QStringList calls = callsOf(header, [menu] {
        menu->actions().at(0)->trigger();
        menu->actions().at(2)->trigger();
    });
    QCOMPARE(calls, (QStringList{QStringLiteral("national(201)"), QStringLiteral("national(0601234567)")}));
}

void TestMessagingParts::callArea()
{
    MessagingMenuWidget header;
    header.show();
    QWidget *area = child<QWidget>(header, "widgetCallMenuButton");
    QToolButton *list = child<QToolButton>(header, "toolButtonCallList");
    header.setConversationId(QStringLiteral("UCONF17"));
    header.setIsConference(true);

    // before the PBX answered the register-info request nothing is offered, not even to the owner
    AppGlobals::setRegisterInfoReceived(false);
    header.setConferenceOwner(true);
    QVERIFY(!area->isVisible());
    AppGlobals::setRegisterInfoReceived(true);
    header.setCallButtonVisible();
    QVERIFY(area->isVisible());
    QVERIFY(!list->isVisible()); // a group has no list of numbers

    // a Notice group of another owner offers no call
    header.setConferenceType(3);
    header.setConferenceOwner(false);
    QVERIFY(!area->isVisible());
    header.setConferenceOwner(true);
    QVERIFY(area->isVisible());

    // a group without participants has the area switched off for good
    header.setCallButtonHidden(true);
    header.setCallButtonVisible();
    QVERIFY(!area->isVisible());

    // a hidden number is never called
    MessagingMenuWidget hidden;
    hidden.show();
    hidden.setExtNo(QStringLiteral("XXXX12"));
    hidden.setNoCall(true);
    QVERIFY(!child<QWidget>(hidden, "widgetCallMenuButton")->isVisible());
    AppGlobals::setRegisterInfoReceived(false);
}

void TestMessagingParts::presenceTexts()
{
    MessagingMenuWidget header;
    QLabel *desktop = child<QLabel>(header, "label_appStatus_desktop");
    QIcon icon(QStringLiteral(":/Icons/mobile/mdpi - 24x24/history.png"));
    header.setAppStatus(&icon, QStringLiteral("BUSYDND"));
    QCOMPARE(desktop->text(), QStringLiteral("Desktop: Do not disturb"));
    // an empty state keeps the one before
    header.setAppStatus(&icon, QString());
    QCOMPARE(header.appStatus(), QStringLiteral("BUSYDND"));
    QCOMPARE(desktop->text(), QStringLiteral("Desktop: Do not disturb"));
    header.setAppStatus(&icon, QStringLiteral("brb"));
    QCOMPARE(desktop->text(), QStringLiteral("Desktop: Unavailable"));

    // phone states are compared exactly
    QCOMPARE(MessagingMenuWidget::phoneStateToText(QStringLiteral("BUSY")), QStringLiteral("Busy"));
    QCOMPARE(MessagingMenuWidget::phoneStateToText(QStringLiteral("BUSY ")), QStringLiteral("BUSY "));
    QCOMPARE(MessagingMenuWidget::phoneStateToText(QStringLiteral("OUTOFORDER")), QStringLiteral("Out of order"));
    QCOMPARE(MessagingMenuWidget::phoneStateToText(QStringLiteral("SLEEP")), QStringLiteral("No activity"));
}

// the header names where the colleague is present as one text per state, in every language
void TestMessagingParts::presenceTextsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("mobile");
    QTest::newRow("en") << "en" << "Desktop: Do not disturb" << "Mobile: Available";
    QTest::newRow("pl") << "pl" << QString::fromUtf8("Komputer: „Nie przeszkadzać”") << QString::fromUtf8("Telefon komórkowy: dostępny");
    QTest::newRow("hr") << "hr" << QString::fromUtf8("Računalo: „Ne uznemiravaj”") << QString::fromUtf8("Mobitel: dostupan");
    QTest::newRow("sk") << "sk" << QString::fromUtf8("Počítač: „Nerušiť“") << QString::fromUtf8("Mobil: dostupný");
    QTest::newRow("sl") << "sl" << QString::fromUtf8("Računalnik: »Ne moti«") << QString::fromUtf8("Mobilni telefon: na voljo");
}

void TestMessagingParts::presenceTextsTranslated()
{
    QFETCH(QString, language);
    QFETCH(QString, desktop);
    QFETCH(QString, mobile);
    LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
    QTranslator translator;
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(QStringLiteral("nimbletalker_") + language, LanguageSetter::translationsFolder()));
        QCoreApplication::installTranslator(&translator);
    }
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    MessagingMenuWidget header;
    header.setMobileOn(true);
    QIcon icon(QStringLiteral(":/Icons/mobile/mdpi - 24x24/history.png"));
    header.setAppStatus(&icon, QStringLiteral("BUSYDND"));
    QCOMPARE(child<QLabel>(header, "label_appStatus_desktop")->text(), desktop);
    QCOMPARE(child<QLabel>(header, "label_appStatus_mobile")->text(), mobile);
}

void TestMessagingParts::locationPermissionRunsOut()
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // a one-hour permission granted almost an hour ago
    const QString granted = QDateTime::currentDateTime().addSecs(-3600 + 1).toString(format);
    AppGlobals::setGpsPermission(QStringLiteral("205"), 2, granted, QString(), QString(), QString());
    MessagingMenuWidget header;
    header.show();
    QPushButton *gps = child<QPushButton>(header, "pushButton_gps");
    header.setExtNo(QStringLiteral("205"));
    header.setMobileOn(true);
    QVERIFY(gps->isVisible());
    QCOMPARE(gps->toolTip(), QStringLiteral("Location permission granted. \nClick to open location."));
    const auto *timer = header.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 10000);

    // the timer's next look finds it expired
    // the wall clock has passed the hour (the store keeps whole seconds)
    const QDateTime expiry = QDateTime::fromString(granted, format).addSecs(3600 + 1);
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() >= expiry, 10000);
    header.onButtonGpsCheckTimerTimeout();
    QCOMPARE(gps->toolTip(), QStringLiteral("No location permission. \nClick to ask for it."));
    QVERIFY(!timer->isActive());

    // without the mobile application there is no location button
    header.setMobileOn(false);
    QVERIFY(!gps->isVisible());
}

QStandardItem *TestMessagingParts::entry(const QString &path, bool image, const QString &key, const QString &sender)
{
    auto *item = new QStandardItem;
    item->setData(path, 2027);
    item->setData(image ? 1 : 3, 2029);
    item->setData(key, 2030);
    item->setData(sender, 2031);
    item->setData(QStringLiteral("2024-05-06 07:08:09"), 2032);
    return item;
}

void TestMessagingParts::thumbnails()
{
    const QString folder = m_dir.path() + QStringLiteral("/thumbs");
    // a wide picture: the centre square, scaled to 80 pixels
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    for (int x = 100; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            wide.setPixel(x, y, qRgb(0, 0, 255));
    QDir().mkpath(folder + QStringLiteral("/a"));
    QVERIFY(wide.save(folder + QStringLiteral("/a/wide.png")));
    const QImage square = ChatterlyTabBackground::thumbnailFor(folder + QStringLiteral("/a/wide.png"));
    QCOMPARE(square.size(), QSize(80, 80));
    QCOMPARE(QColor(square.pixel(2, 40)), QColor(Qt::blue));
    QCOMPARE(QColor(square.pixel(77, 40)), QColor(Qt::blue));

    // a folder that holds a thumbnail.jpg gives that one
    QVERIFY(ConversationFixture::picture(folder + QStringLiteral("/b/photo.png"), 400, 400, Qt::green));
    QImage thumb(160, 120, QImage::Format_RGB32);
    thumb.fill(Qt::yellow);
    QVERIFY(thumb.save(folder + QStringLiteral("/b/thumbnail.jpg")));
    const QImage fromThumb = ChatterlyTabBackground::thumbnailFor(folder + QStringLiteral("/b/photo.png"));
    QCOMPARE(fromThumb.size(), QSize(80, 80));
    QVERIFY(qRed(fromThumb.pixel(40, 40)) > 200 && qGreen(fromThumb.pixel(40, 40)) > 200);

    // a file that is no picture gives an empty thumbnail
    QFile text(folder + QStringLiteral("/c.jpg"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QVERIFY(ChatterlyTabBackground::thumbnailFor(text.fileName()).isNull());
}

namespace {
// the lines of the log that name a file, from the moment it is made
struct LogLines
{
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        {
            QMutexLocker lock(&mutex());
            lines() << text;
        }
        previous()(type, context, text);
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler p = nullptr;
        return p;
    }
    LogLines() { previous() = qInstallMessageHandler(handler); }
    ~LogLines() { qInstallMessageHandler(previous()); }
    int count(const QString &part) const
    {
        QMutexLocker lock(&mutex());
        return lines().filter(part).size();
    }
};

} // namespace

// Pictures whose few bytes claim far more than they hold: a GIF of 38 bytes whose one frame claims
// 14060 x 3421 pixels (decoding it would take most of a gigabyte), and an animation of small
// frames on a canvas of 4000 x 4000, which is composed at the canvas's size beside each frame.
void TestMessagingParts::pictureThatClaimsGigabytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("claimed");
    const QByteArray graphicControl = QByteArray::fromHex("21f90400000000" "00");
    const QByteArray fewBitsOfLzw = QByteArray::fromHex("020344010000");
    QTest::newRow("one frame as large as its canvas")
        << QByteArray("GIF89a", 6) + QByteArray::fromHex("ec365d0d000000") // 14060 x 3421, no colour table
               + graphicControl + QByteArray::fromHex("2c00000000ec365d0d00") // the one frame, as large
               + fewBitsOfLzw + QByteArray::fromHex("3b")
        << "14060x3421";
    QByteArray animation = QByteArray("GIF89a", 6) + QByteArray::fromHex("a00fa00f000000"); // 4000 x 4000
    for (int frame = 0; frame < 2; ++frame)
        animation += graphicControl + QByteArray::fromHex("2c000000009001900100") // 400 x 400 at the corner
                     + fewBitsOfLzw;
    animation += QByteArray::fromHex("3b");
    QTest::newRow("two small frames on a large canvas") << animation << "4000x4000";
}

// A colleague sends such a picture: the shared-files page lists it without a thumbnail, the
// process stays small, and a later pass over the same files does not try it again.
void TestMessagingParts::pictureThatClaimsGigabytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, claimed);
    const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString folder = m_dir.path() + QStringLiteral("/hostile-") + row + QStringLiteral("/x");
    QVERIFY(QDir().mkpath(folder));
    const QString gif = folder + QStringLiteral("/wide.gif");
    {
        QFile file(gif);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString good = m_dir.path() + QStringLiteral("/hostile/y/small.png");
    QVERIFY(ConversationFixture::picture(good, 300, 200, Qt::magenta));

    LogLines log;
    const qint64 peakBefore = peakResidentKb();
    QVERIFY(peakBefore > 0);
    ChatterlyTabBackground page(QStringLiteral("201"));
    QSignalSpy filled(&page, &ChatterlyTabBackground::listsFilled);
    page.onSendFileListToBrowser({entry(gif, true, "gif"), entry(good, true, "png")}, false);
    page.openBrowser();
    QVERIFY(filled.wait(60000));
    QCOMPARE(page.images()->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        const QModelIndex index = page.images()->index(r, 0);
        const bool isGif = index.data(2030).toString() == QLatin1String("gif");
        QCOMPARE(index.data(Qt::DecorationRole).value<QPixmap>().isNull(), isGif);
    }
    const QString refused = QStringLiteral("no thumbnail of") + QLatin1Char(' ') + QLatin1Char('"') + gif;
    QCOMPARE(log.count(refused), 1);
    QVERIFY2(log.count(claimed) == 1, qPrintable(QString::number(log.count(claimed))));

    // the next pass over the same files lists it again without a second try
    page.onSendFileListToBrowser({entry(gif, true, "gif"), entry(good, true, "png")}, false);
    QVERIFY(filled.wait(60000));
    QCOMPARE(page.images()->rowCount(), 2);
    QCOMPARE(log.count(refused), 1);
    const qint64 grownKb = peakResidentKb() - peakBefore;
    QVERIFY2(grownKb < 100 * 1024, qPrintable(QString::number(grownKb)));
}

void TestMessagingParts::listsBeforeAndDuringAPass()
{
    const QString folder = m_dir.path() + QStringLiteral("/lists");
    QStringList pictures;
    for (int i = 0; i < 6; ++i) {
        pictures << folder + QStringLiteral("/%1/p.png").arg(i);
        QVERIFY(ConversationFixture::picture(pictures.last(), 1200, 900, QColor::fromHsv(i * 50, 200, 200)));
    }
    ChatterlyTabBackground page(QStringLiteral("201"));
    QSignalSpy filled(&page, &ChatterlyTabBackground::listsFilled);
    // before the panel is opened the lists are only collected; a missing file is left out
    page.onSendFileListToBrowser({entry(pictures[0], true, "k0"), entry(pictures[1], true, "k1"),
                                  entry(folder + QStringLiteral("/gone.png"), true, "kx")},
                                 false);
    page.onSendFileListToBrowser({entry(pictures[2], true, "k2")}, true);
    QVERIFY(!page.isPassRunning());
    QCOMPARE(page.images()->rowCount(), 0);
    page.openBrowser();
    QVERIFY(filled.wait(NtTry::limit(5000)));
    QStringList keys;
    for (int r = 0; r < page.images()->rowCount(); ++r)
        keys << page.images()->index(r, 0).data(2030).toString();
    // newest first
    QCOMPARE(keys, (QStringList{"k2", "k1", "k0"}));

    // while a pass runs, a full list replaces what waits and a later one is added to it
    page.onSendFileListToBrowser({entry(pictures[0], true, "k0"), entry(pictures[1], true, "k1"),
                                  entry(pictures[2], true, "k2"), entry(pictures[3], true, "k3")},
                                 false);
    page.onSendFileListToBrowser({entry(pictures[4], true, "k4")}, false);
    page.onSendFileListToBrowser({entry(pictures[5], true, "k5")}, true);
    QTRY_VERIFY(!page.isPassRunning() && page.images()->rowCount() == 2);
    // no further pass: the pool's runs have ended and what they handed over has run
    QVERIFY(passPoolRuns());
    QVERIFY(!page.isPassRunning());
    keys.clear();
    for (int r = 0; r < page.images()->rowCount(); ++r)
        keys << page.images()->index(r, 0).data(2030).toString();
    QCOMPARE(keys, (QStringList{"k5", "k4"}));
}

// The preview of the shared-files page, over the hostile pictures: the chosen picture is decoded
// off the GUI thread (the preview waits for it), the small one is shown, every other one is shown
// as a file with its name and size, and the process does not hold what their headers declare.
void TestMessagingParts::previewOfHostilePictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    for (const HostilePictures::Picture &p : HostilePictures::all())
        QTest::newRow(qPrintable(p.name)) << p.name << p.bytes << p.shown;
}

void TestMessagingParts::previewOfHostilePictures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    const QString path = m_dir.path() + QStringLiteral("/preview/") + name;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const qint64 before = residentKb();
    ChatterlyTabBackground page(QStringLiteral("201"));
    page.resize(700, 500);
    page.show();
    QSignalSpy filled(&page, &ChatterlyTabBackground::listsFilled);
    page.onSendFileListToBrowser({entry(path, true, "kHostile")}, false);
    page.openBrowser();
    QVERIFY(filled.wait(NtTry::limit(30000)));
    if (shown) {
        QTRY_COMPARE_WITH_TIMEOUT(page.shownImage().size(), QSize(64, 48), 20000);
    } else {
        const auto text = [&page] { return QTextDocumentFragment::fromHtml(page.viewText()).toPlainText(); };
        QTRY_VERIFY_WITH_TIMEOUT(text().contains(name), 20000);
        QVERIFY2(text().contains(QLocale().formattedDataSize(bytes.size())), qPrintable(text()));
        QVERIFY(page.shownImage().isNull());
    }
    QVERIFY2(peakResidentKb() - before < 50 * 1024, qPrintable(QString::number(peakResidentKb() - before)));
}

void TestMessagingParts::emptyLists()
{
    ChatterlyTabBackground page(QStringLiteral("201"));
    page.resize(600, 500);
    page.show();
    QSignalSpy filled(&page, &ChatterlyTabBackground::listsFilled);
    page.openBrowser();
    QVERIFY(filled.wait(NtTry::limit(5000)));
    QCOMPARE(page.viewText(), QStringLiteral("No images in conversation..."));
    // the files tab is not the current one: its parts are only marked shown or hidden
    QVERIFY(!page.findChild<QLabel *>(QStringLiteral("label_noFiles"))->isHidden());
    QVERIFY(page.findChild<QWidget *>(QStringLiteral("frame_menu_files"))->isHidden());
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_noFiles"))->text(), QStringLiteral("No files in conversation..."));
}

void TestMessagingParts::viewerKeysAndShowInConversation()
{
    const QString folder = m_dir.path() + QStringLiteral("/viewer");
    QVERIFY(ConversationFixture::picture(folder + QStringLiteral("/big.png"), 2000, 1500, Qt::darkCyan));
    QDir().mkpath(folder);
    QFile doc(folder + QStringLiteral("/notes.txt"));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.write("x");
    doc.close();
    ChatterlyTabBackground page(QStringLiteral("201"));
    page.resize(700, 500);
    page.show();
    QSignalSpy filled(&page, &ChatterlyTabBackground::listsFilled);
    QSignalSpy show(&page, &ChatterlyTabBackground::showFileInChat);
    page.onSendFileListToBrowser({entry(folder + QStringLiteral("/big.png"), true, "kImg", "<b>Anna</b>"),
                                  entry(doc.fileName(), false, "kDoc")},
                                 false);
    page.openBrowser();
    QVERIFY(filled.wait(NtTry::limit(5000)));
    QTRY_COMPARE(page.shownImage().size(), QSize(2000, 1500));
    // the sender is shown as written
    QVERIFY(page.findChild<QLabel *>(QStringLiteral("label_imgName"))->text().contains(QLatin1String("&lt;b&gt;Anna")));

    // Escape in full size goes back to the fitted picture and stays; again: back to the conversation
    page.findChild<QPushButton *>(QStringLiteral("pushButton_zoom"))->click();
    QVERIFY(page.isFullSize());
    QTest::keyClick(&page, Qt::Key_Escape);
    QVERIFY(!page.isFullSize());
    QVERIFY(page.isBrowserShown());
    QTest::keyClick(&page, Qt::Key_Escape);
    QVERIFY(!page.isBrowserShown());

    // in the other files, the row's file is found whichever of its cells is current
    page.openBrowser();
    page.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    auto *files = page.findChild<QTableView *>(QStringLiteral("listView_files"));
    files->setCurrentIndex(page.files()->index(0, 2));
    page.findChild<QPushButton *>(QStringLiteral("pushButton_showInConversationOther"))->click();
    QCOMPARE(show.count(), 1);
    QCOMPARE(show.first().at(0).toString(), QStringLiteral("kDoc"));
    QVERIFY(!page.isBrowserShown());
}

void TestMessagingParts::savingReplacesOnlyWhenComplete()
{
    const QString folder = m_dir.path() + QStringLiteral("/save");
    QDir().mkpath(folder);
    QFile source(folder + QStringLiteral("/source.bin"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(QByteArray(300000, 'n'));
    source.close();
    QFile old(folder + QStringLiteral("/target.bin"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QString error;
    QVERIFY(ChatterlyTabBackground::saveCopy(source.fileName(), old.fileName(), &error));
    QCOMPARE(QFileInfo(old.fileName()).size(), 300000);
    // no temporary file is left beside it
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

    // a source that cannot be read leaves the old file as it was and says why
    QFile::remove(old.fileName());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QVERIFY(!ChatterlyTabBackground::saveCopy(folder + QStringLiteral("/missing"), old.fileName(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    old.close();
    // a place that cannot hold a file
    error.clear();
    QVERIFY(!ChatterlyTabBackground::saveCopy(source.fileName(), source.fileName() + QStringLiteral("/inside.bin"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(QFileInfo(source.fileName()).size(), 300000);
}

QTEST_MAIN(TestMessagingParts)

// One routine lets both kinds blink: a message tab and a call tab go on and off each on its own
// timer; a tab with a call that got a message too blinks by the message timer and stays lit while
// its call is lit; a forgotten tab stops, and a timer no tab needs stops with it.
void TestMessagingParts::tabsBlink()
{
    QTabWidget tabs;
    auto *message = new ChatterlyTabBackground(QStringLiteral("201"));
    auto *call = new ChatterlyTabBackground(QStringLiteral("202"));
    auto *both = new ChatterlyTabBackground(QStringLiteral("203"));
    for (ChatterlyTabBackground *page : {message, call, both})
        tabs.addTab(page, page->objectName());
    ChatterlyTabBlinker blinker(&tabs, 20);
    const QColor lit(Qt::red);
    const auto colourOf = [&tabs](QWidget *page) { return tabs.tabBar()->tabTextColor(tabs.indexOf(page)); };

    blinker.indicate(ChatterlyTabBlinker::NewMessage, QStringLiteral("m"), message);
    blinker.indicate(ChatterlyTabBlinker::NewCall, QStringLiteral("c"), call);
    blinker.indicate(ChatterlyTabBlinker::NewCall, QStringLiteral("b"), both);
    QVERIFY(blinker.isBlinking(ChatterlyTabBlinker::NewMessage));
    QVERIFY(blinker.isBlinking(ChatterlyTabBlinker::NewCall));
    for (QWidget *page : {static_cast<QWidget *>(message), static_cast<QWidget *>(call)}) {
        QTRY_COMPARE_WITH_TIMEOUT(colourOf(page), lit, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(colourOf(page) != lit, 10000);
    }
    QCOMPARE(message->tabState(), ChatterlyTabBackground::NEWMESSAGE);
    QCOMPARE(call->tabState(), ChatterlyTabBackground::NEWCALL);

    // the call of "b" lit, then its message: the message timer keeps it lit from now on
    QTRY_VERIFY_WITH_TIMEOUT(both->isNewCallIndicated(), 10000);
    blinker.indicate(ChatterlyTabBlinker::NewMessage, QStringLiteral("b"), both);
    QCOMPARE(both->tabState(), ChatterlyTabBackground::NEWMESSAGEandCALL);
    for (int turn = 0; turn < 3; ++turn) {
        QTRY_COMPARE_WITH_TIMEOUT(colourOf(message), lit, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(colourOf(message) != lit, 10000);
        QCOMPARE(colourOf(both), lit);
        QVERIFY(both->isNewCallIndicated());
    }

    // forgotten tabs: the timers stop once no tab of their kind is left
    QVERIFY(blinker.forget(QStringLiteral("m")));
    QVERIFY(!blinker.forget(QStringLiteral("m")));
    blinker.stopIdle();
    QVERIFY(blinker.isBlinking(ChatterlyTabBlinker::NewMessage));
    blinker.restartWithout(QStringLiteral("b"));
    QVERIFY(!blinker.isBlinking(ChatterlyTabBlinker::NewMessage));
    QVERIFY(blinker.isBlinking(ChatterlyTabBlinker::NewCall));
    blinker.forget(QStringLiteral("c"));
    blinker.stopIdle();
    QVERIFY(!blinker.isBlinking(ChatterlyTabBlinker::NewCall));
    blinker.paintNormal(both);
    QVERIFY(colourOf(both) != lit);
}

#include "tst_messagingparts.moc"
