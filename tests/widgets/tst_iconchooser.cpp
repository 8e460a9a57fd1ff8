// IconChooser: what a person sees for each state, kind and type (the colour of the picture,
// and that states to be told apart are drawn differently), the "stat" tag a row's picture
// carries, and that the same input always yields the same stored picture.
#include "iconchooser.h"
#include "ntresources.h"

#include <QApplication>
#include <QColor>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QImage pixels(const QImage& i)
{
    return i.convertToFormat(QImage::Format_ARGB32);
}

// what an icon draws at the size the rows and buttons use
QImage iconPixels(const QIcon& icon)
{
    return icon.isNull() ? QImage() : pixels(icon.pixmap(QSize(24, 24)).toImage());
}

// The colour a person would name for a picture: the median hue of its coloured pixels, or a
// shade of grey when most of it has no colour. White marks drawn over a coloured disc and
// anti-aliased edges do not count. "none" when nothing is drawn.
QString seenColour(const QImage& picture)
{
    const QImage p = pixels(picture);
    std::vector<int> hues;
    std::vector<double> values; // of the coloured pixels
    std::vector<double> greys;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const QColor c = QColor::fromRgba(p.pixel(x, y));
            if (c.alpha() < 200)
                continue;
            if (c.hsvSaturationF() < 0.08 && c.valueF() > 0.95)
                continue; // a white mark
            if (c.hsvSaturationF() >= 0.3) {
                hues.push_back(c.hsvHue());
                values.push_back(c.valueF());
            } else {
                greys.push_back(c.valueF());
            }
        }
    }
    if (hues.empty() && greys.empty())
        return QStringLiteral("none");
    if (hues.size() < greys.size()) {
        std::sort(greys.begin(), greys.end());
        const double v = greys[greys.size() / 2];
        return v < 0.3 ? QStringLiteral("black") : v < 0.55 ? QStringLiteral("dark grey") : QStringLiteral("grey");
    }
    std::sort(hues.begin(), hues.end());
    std::sort(values.begin(), values.end());
    const int h = hues[hues.size() / 2];
    if (h < 12 || h >= 350)
        return QStringLiteral("red");
    if (h < 35)
        return values[values.size() / 2] < 0.6 ? QStringLiteral("brown") : QStringLiteral("orange");
    if (h < 65)
        return QStringLiteral("yellow");
    if (h < 165)
        return QStringLiteral("green");
    if (h < 190)
        return QStringLiteral("teal");
    if (h < 250)
        return QStringLiteral("blue");
    if (h < 320)
        return QStringLiteral("violet");
    return QStringLiteral("pink");
}

QString seenColour(const QIcon& icon)
{
    return icon.isNull() ? QStringLiteral("none") : seenColour(iconPixels(icon));
}

bool drawnAlike(const QImage& a, const QImage& b)
{
    return pixels(a) == pixels(b);
}

} // namespace

class TestIconChooser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ntResourcesAvailable()); }

    // the phone of a subscriber in the book (icon), on the card (pixmap) and in a row (image),
    // and the state a row's picture tells the delegates
    void phoneState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("pixmap");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("tag");
        QTest::newRow("OFF") << "OFF" << "grey" << "grey" << "none" << "FREE";
        QTest::newRow("FREE") << "FREE" << "none" << "green" << "none" << "FREE";
        QTest::newRow("BUSY") << "BUSY" << "red" << "red" << "red" << "BUSY";
        QTest::newRow("RING") << "RING" << "orange" << "orange" << "orange" << "RING";
        QTest::newRow("CALL") << "CALL" << "red" << "red" << "red" << "CALL";
        QTest::newRow("SLEEP") << "SLEEP" << "yellow" << "yellow" << "yellow" << "SLEEP";
        QTest::newRow("OUTOFORDER") << "OUTOFORDER" << "black" << "orange" << "orange" << "OUTOFORDER";
        QTest::newRow("DND") << "DND" << "grey" << "grey" << "red" << "DND";
        for (const char* s : {"BRB", "AVAILABLE", "UNAVAILABLE", "busy", "", "IconChooser::BUSY", "FREE|BUSY"})
            QTest::newRow(s) << s << "grey" << "grey" << "orange" << "OFF";
    }
    void phoneState()
    {
        QFETCH(QString, state);
        QFETCH(QString, icon);
        QFETCH(QString, pixmap);
        QFETCH(QString, image);
        QFETCH(QString, tag);
        IconChooser ic;
        QCOMPARE(seenColour(*ic.chosePhoneIconForSubscriberWdg(state)), icon);
        QCOMPARE(seenColour(ic.chosePhonePixmapForSubscriber(state)->toImage()), pixmap);
        const QImage* img = ic.chosePhoneStateImageForSubscriber(state);
        // a free line draws nothing but still has the size of the others, so rows line up
        QVERIFY(!img->isNull());
        QCOMPARE(seenColour(*img), image);
        QCOMPARE(img->text(QStringLiteral("stat")), tag);
    }

    // the same state reads the same in the book, on the card and in a row
    void phoneStatePicturesAgree()
    {
        IconChooser ic;
        QVERIFY(!drawnAlike(*ic.chosePhoneStateImageForSubscriber("BUSY"),
                            *ic.chosePhoneStateImageForSubscriber("SLEEP")));
        QVERIFY(!drawnAlike(*ic.chosePhoneStateImageForSubscriber("OUTOFORDER"),
                            *ic.chosePhoneStateImageForSubscriber("DND")));
        QVERIFY(!drawnAlike(ic.chosePhonePixmapForSubscriber("FREE")->toImage(),
                            ic.chosePhonePixmapForSubscriber("OFF")->toImage()));
    }

    void messagingState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("mobileColour");
        QTest::newRow("BUSY") << "BUSY" << "red" << "red";
        QTest::newRow("BRB") << "BRB" << "yellow" << "yellow";
        QTest::newRow("AVAILABLE") << "AVAILABLE" << "green" << "green";
        QTest::newRow("UNAVAILABLE") << "UNAVAILABLE" << "grey" << "grey";
        // no messaging state of its own: the desktop shows the neutral history mark, a mobile
        // the grey one
        QTest::newRow("DND") << "DND" << "dark grey" << "grey";
        QTest::newRow("garbage") << "xyz" << "dark grey" << "grey";
    }
    void messagingState()
    {
        QFETCH(QString, state);
        QFETCH(QString, colour);
        QFETCH(QString, mobileColour);
        IconChooser ic;
        const QImage desktop = *ic.choseMessageImageForSubscriber(state, false);
        const QImage mobile = *ic.choseMessageImageForSubscriber(state, true);
        QCOMPARE(seenColour(desktop), colour);
        QCOMPARE(seenColour(mobile), mobileColour);
        // the icon of the book and the picture of a row show the same
        QVERIFY(drawnAlike(iconPixels(*ic.choseMessageIconForSubscriberWdg(state, false)), desktop));
        QVERIFY(drawnAlike(iconPixels(*ic.choseMessageIconForSubscriberWdg(state, true)), mobile));
        // a user with a mobile is told apart from one at the desktop only
        QVERIFY(!drawnAlike(desktop, mobile));
    }

    // the user's own state button
    void userState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("warns");
        QTest::newRow("BUSY") << "BUSY" << "red" << false;
        QTest::newRow("BRB") << "BRB" << "yellow" << false;
        QTest::newRow("AVAILABLE") << "AVAILABLE" << "green" << false;
        QTest::newRow("UNAVAILABLE") << "UNAVAILABLE" << "grey" << false;
        QTest::newRow("FREE") << "FREE" << "grey" << true;
    }
    void userState()
    {
        QFETCH(QString, state);
        QFETCH(QString, colour);
        QFETCH(bool, warns);
        IconChooser ic;
        if (warns)
            QTest::ignoreMessage(QtWarningMsg, "IconChooser::choseMessageIconForUserWdg : default - so gray !!!!!!!!!!!");
        QCOMPARE(seenColour(*ic.choseMessageIconForUserWdg(state)), colour);
    }

    // the dot of a custom state, numbered as the PBX numbers them
    void customState_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("colour");
        const char* colours[] = {"green", "red", "yellow", "black", "grey", "blue", "violet", "pink", "orange", "brown"};
        for (int i = 0; i < 10; ++i)
            QTest::newRow(qPrintable(QString::number(i + 1))) << i + 1 << colours[i];
        QTest::newRow("0") << 0 << "none";
        QTest::newRow("11") << 11 << "none";
    }
    void customState()
    {
        QFETCH(int, value);
        QFETCH(QString, colour);
        IconChooser ic;
        QCOMPARE(seenColour(*ic.choseCustomStateImageForSubscriber(value)), colour);
    }

    // the mark of a history row: a call out, in or missed, a message in or out, sent or not
    void historyKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("looksLike");
        QTest::newRow("out call") << 1 << false << "green" << "";
        QTest::newRow("in call") << 2 << false << "blue" << "";
        QTest::newRow("71") << 71 << false << "blue" << "in call";
        QTest::newRow("conference call") << 72 << true << "blue" << "in call";
        QTest::newRow("missed") << 3 << false << "red" << "";
        QTest::newRow("chat in") << 17 << false << "blue" << "";
        QTest::newRow("sms in") << 19 << true << "blue" << "chat in";
        QTest::newRow("chat out, not yet read") << 18 << false << "dark grey" << "";
        QTest::newRow("chat out, read") << 18 << true << "green" << "";
        QTest::newRow("sms out") << 20 << false << "green" << "chat out, read";
        QTest::newRow("received by someone") << 4 << false << "dark grey" << "none";
        QTest::newRow("voice mail") << 5 << false << "dark grey" << "none";
        QTest::newRow("none") << 0 << false << "dark grey" << "";
    }
    void historyKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, flag);
        QFETCH(QString, colour);
        QFETCH(QString, looksLike);
        IconChooser ic;
        const QImage mark = *ic.choseHistoryTypeImage(kind, flag);
        QCOMPARE(seenColour(mark), colour);
        // the kinds a person must tell apart each have their own mark
        const QList<QPair<QString, QImage>> distinct{
            {"out call", *ic.choseHistoryTypeImage(1, false)},
            {"in call", *ic.choseHistoryTypeImage(2, false)},
            {"missed", *ic.choseHistoryTypeImage(3, false)},
            {"chat in", *ic.choseHistoryTypeImage(17, false)},
            {"chat out, not yet read", *ic.choseHistoryTypeImage(18, false)},
            {"chat out, read", *ic.choseHistoryTypeImage(18, true)},
            {"none", *ic.choseHistoryTypeImage(0, false)},
        };
        const QString own = looksLike.isEmpty() ? QString::fromLatin1(QTest::currentDataTag()) : looksLike;
        for (const auto& other : distinct)
            QCOMPARE(drawnAlike(mark, other.second), other.first == own);
    }

    void conference_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("tabColour");
        QTest::newRow("conference") << 1 << false << "blue" << "blue";
        QTest::newRow("silenced conference") << 1 << true << "grey" << "blue";
        QTest::newRow("notice") << 3 << false << "grey" << "grey";
        QTest::newRow("silenced notice") << 3 << true << "grey" << "grey";
    }
    void conference()
    {
        QFETCH(int, type);
        QFETCH(bool, silent);
        QFETCH(QString, colour);
        QFETCH(QString, tabColour);
        IconChooser ic;
        QCOMPARE(seenColour(*ic.choseMessageImageForConference(type, silent)), colour);
        QCOMPARE(seenColour(ic.conferenceTypePixmap(type)->toImage()), tabColour);
        QCOMPARE(seenColour(*ic.conferenceTypeIcon(type)), tabColour);
        // a silenced conference is told apart from one that rings; a notice never rings
        QCOMPARE(drawnAlike(*ic.choseMessageImageForConference(type, true),
                            *ic.choseMessageImageForConference(type, false)),
                 type == 3);
        QVERIFY(!drawnAlike(ic.conferenceTypePixmap(1)->toImage(), ic.conferenceTypePixmap(3)->toImage()));
    }

    void voiceConferenceIsLoggedAsWrongType()
    {
        IconChooser ic;
        QTest::ignoreMessage(QtDebugMsg, "IconChooser::choseMessageImageForConference ERROR: zly typ konferencji: 2");
        QVERIFY(drawnAlike(*ic.choseMessageImageForConference(2, false), *ic.choseMessageImageForConference(1, false)));
    }

    void doorsRowKindsAndChecks()
    {
        IconChooser ic;
        // closed, open, alarm: a calm, a warm and an alarming colour
        QCOMPARE(seenColour(*ic.typeImage(1)), QStringLiteral("teal"));
        QCOMPARE(seenColour(*ic.typeImage(2)), QStringLiteral("orange"));
        QCOMPARE(seenColour(*ic.typeImage(4)), QStringLiteral("red"));
        QVERIFY(ic.typeImage(3)->isNull());
        QVERIFY(drawnAlike(iconPixels(*ic.doorIcon(4)), *ic.typeImage(4)));
        QVERIFY(ic.doorIcon(0)->isNull());

        // the kind of a row by its id: a subscriber shows the desktop, with a mobile or not
        QCOMPARE(seenColour(*ic.contactKindImage("Su12", true)), QStringLiteral("grey"));
        QCOMPARE(seenColour(*ic.contactKindImage("Su12", false)), QStringLiteral("grey"));
        QVERIFY(!drawnAlike(*ic.contactKindImage("Su12", true), *ic.contactKindImage("Su12", false)));
        QVERIFY(drawnAlike(*ic.contactKindImage("Su12", false), *ic.choseMessageImageForSubscriber("UNAVAILABLE", false)));
        QCOMPARE(seenColour(*ic.contactKindImage("Dp3", false)), QStringLiteral("grey"));
        QCOMPARE(seenColour(*ic.contactKindImage("Gr7", false)), QStringLiteral("blue"));
        QVERIFY(!drawnAlike(*ic.contactKindImage("Dp3", false), *ic.contactKindImage("Su12", false)));
        // an id of no known kind gets the neutral mark
        QVERIFY(drawnAlike(*ic.contactKindImage("su12", false), *ic.defaultStateImage()));

        // the check boxes of a row: ticked, empty and not to be changed are told apart
        QCOMPARE(seenColour(*ic.flagImage(true)), QStringLiteral("red"));
        QCOMPARE(seenColour(*ic.flagImage(false)), QStringLiteral("red"));
        QVERIFY(!drawnAlike(*ic.flagImage(true), *ic.flagImage(false)));
        QCOMPARE(seenColour(*ic.selectModeImage()), QStringLiteral("grey"));
        QCOMPARE(seenColour(*ic.defaultStateImage()), QStringLiteral("dark grey"));
        QVERIFY(drawnAlike(iconPixels(*ic.defaultIcon()), *ic.defaultStateImage()));
        QCOMPARE(seenColour(ic.primaryStatePixmap()->toImage()), QStringLiteral("dark grey"));
        QVERIFY(drawnAlike(ic.primaryStatePixmap()->toImage(), *ic.landlineImage()));
        QVERIFY(!ic.secondaryStatePixmap()->isNull());
        QVERIFY(!drawnAlike(ic.secondaryStatePixmap()->toImage(), ic.primaryStatePixmap()->toImage()));
    }

    // delegates call the chooser for every painted row and keep the pointers
    void picturesAreStoredOnce()
    {
        IconChooser ic;
        QCOMPARE(ic.chosePhoneStateImageForSubscriber("BUSY"), ic.chosePhoneStateImageForSubscriber("BUSY"));
        QCOMPARE(ic.chosePhoneIconForSubscriberWdg("RING"), ic.chosePhoneIconForSubscriberWdg("RING"));
        // equal pictures, but each state has its own tagged one
        QVERIFY(ic.chosePhoneStateImageForSubscriber("BUSY") != ic.chosePhoneStateImageForSubscriber("CALL"));
        QVERIFY(ic.chosePhoneStateImageForSubscriber("OUTOFORDER") != ic.chosePhoneStateImageForSubscriber("BRB"));
        IconChooser other;
        QVERIFY(ic.choseHistoryTypeImage(1, false) != other.choseHistoryTypeImage(1, false));
    }

    // A file is decoded once for all choosers, yet each chooser's pictures are its own: a picture
    // changed through one chooser, or a chooser deleted, leaves another's as the file draws it,
    // with its own tag.
    void choosersKeepTheirOwnPictures()
    {
        const QImage file(QStringLiteral(":/Icons/mobile/mdpi - 24x24/str_gora.png"));
        const QImage phone(QStringLiteral(":/Icons/mobile/drawable-mdpi/phone_red.png"));
        QVERIFY(!file.isNull() && !phone.isNull());
        auto first = std::make_unique<IconChooser>();
        IconChooser second;
        QImage* changed = first->choseHistoryTypeImage(1, false);
        QVERIFY(drawnAlike(*changed, file));
        changed->fill(Qt::blue);
        first->chosePhoneStateImageForSubscriber(QStringLiteral("BUSY"))->setText(QStringLiteral("stat"),
                                                                                 QStringLiteral("CALL"));
        QVERIFY(drawnAlike(*second.choseHistoryTypeImage(1, false), file));
        QCOMPARE(second.chosePhoneStateImageForSubscriber(QStringLiteral("BUSY"))->text(QStringLiteral("stat")),
                 QStringLiteral("BUSY"));
        first.reset();
        IconChooser third;
        for (IconChooser* ic : {&second, &third}) {
            QVERIFY(drawnAlike(*ic->choseHistoryTypeImage(1, false), file));
            QVERIFY(drawnAlike(*ic->chosePhoneStateImageForSubscriber(QStringLiteral("BUSY")), phone));
            QCOMPARE(ic->chosePhoneStateImageForSubscriber(QStringLiteral("CALL"))->text(QStringLiteral("stat")),
                     QStringLiteral("CALL"));
        }
    }
};

QTEST_MAIN(TestIconChooser)
#include "tst_iconchooser.moc"
