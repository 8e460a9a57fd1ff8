// IconChooser: which picture each state, kind and type gets, the "stat" tags, and that the
// same input always yields the same stored picture.
#include "iconchooser.h"
#include "ntresources.h"

#include <QApplication>
#include <QTest>

namespace {

const QString M = QStringLiteral(":/Icons/mobile/drawable-mdpi/");
const QString X = QStringLiteral(":/Icons/mobile/drawable-xhdpi/");
const QString H = QStringLiteral(":/Icons/mobile/drawable-hdpi/");
const QString T = QStringLiteral(":/Icons/mobile/mdpi - 24x24/");
const QString C = QStringLiteral(":/Icons/dialquin/contact/");
const QString U = QStringLiteral(":/Icons/dialquin/Resources/UI/");

QImage pixels(const QImage& i)
{
    return i.convertToFormat(QImage::Format_ARGB32);
}

// An icon is identified by what it draws: every listed file has its own picture.
QImage iconPixels(const QIcon& icon)
{
    return icon.isNull() ? QImage() : pixels(icon.pixmap(QSize(24, 24)).toImage());
}

QImage expectedImage(const QString& path)
{
    return path.isEmpty() ? QImage() : pixels(QImage(path));
}

QImage expectedIcon(const QString& path)
{
    return path.isEmpty() ? QImage() : iconPixels(QIcon(path));
}

} // namespace

class TestIconChooser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ntResourcesAvailable()); }

    void phoneState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("pixmap");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("tag");
        QTest::newRow("OFF") << "OFF" << M + "phone_whiter.png" << M + "phone_whiter.png" << "" << "FREE";
        QTest::newRow("FREE") << "FREE" << "" << X + "phone_green.png" << "" << "FREE";
        QTest::newRow("BUSY") << "BUSY" << M + "phone_red.png" << X + "phone_red.png" << M + "phone_red.png" << "BUSY";
        QTest::newRow("RING") << "RING" << C + "innerbell2.png" << C + "innerbell2.png" << C + "innerbell2.png" << "RING";
        QTest::newRow("CALL") << "CALL" << M + "phone_red.png" << X + "phone_red.png" << M + "phone_red.png" << "CALL";
        QTest::newRow("SLEEP") << "SLEEP" << M + "phone_yellow.png" << X + "phone_yellow.png" << M + "phone_yellow.png"
                               << "SLEEP";
        QTest::newRow("OUTOFORDER") << "OUTOFORDER" << M + "phone_black.png" << M + "outline_warning_black_24dp.png"
                                    << M + "outline_warning_black_24dp.png" << "OUTOFORDER";
        QTest::newRow("DND") << "DND" << M + "phone_whiter.png" << M + "phone_whiter.png" << M + "ic_dnd_red_24dp.png"
                             << "DND";
        for (const char* s : {"BRB", "AVAILABLE", "UNAVAILABLE", "busy", "", "IconChooser::BUSY", "FREE|BUSY"})
            QTest::newRow(s) << s << M + "phone_whiter.png" << M + "phone_whiter.png"
                             << M + "outline_warning_black_24dp.png" << "OFF";
    }
    void phoneState()
    {
        QFETCH(QString, state);
        QFETCH(QString, icon);
        QFETCH(QString, pixmap);
        QFETCH(QString, image);
        QFETCH(QString, tag);
        IconChooser ic;
        QCOMPARE(iconPixels(*ic.chosePhoneIconForSubscriberWdg(state)), expectedIcon(icon));
        QCOMPARE(pixels(ic.chosePhonePixmapForSubscriber(state)->toImage()), expectedImage(pixmap));
        const QImage* img = ic.chosePhoneStateImageForSubscriber(state);
        if (image.isEmpty()) {
            // nothing drawn, yet the tag is readable
            const QImage p = pixels(*img);
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x)
                    QCOMPARE(qAlpha(p.pixel(x, y)), 0);
        } else {
            QCOMPARE(pixels(*img), expectedImage(image));
        }
        QCOMPARE(img->text(QStringLiteral("stat")), tag);
    }

    void messagingState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QString>("file");
        QTest::newRow("BUSY") << "BUSY" << false << T + "tv_red.png";
        QTest::newRow("BUSY mobile") << "BUSY" << true << T + "tvtel_red.png";
        QTest::newRow("BRB") << "BRB" << false << T + "tv_yellow.png";
        QTest::newRow("BRB mobile") << "BRB" << true << T + "tvtel_yellow.png";
        QTest::newRow("AVAILABLE") << "AVAILABLE" << false << T + "tv_green.png";
        QTest::newRow("AVAILABLE mobile") << "AVAILABLE" << true << T + "tvtel_green.png";
        QTest::newRow("UNAVAILABLE") << "UNAVAILABLE" << false << T + "tv_grey.png";
        QTest::newRow("UNAVAILABLE mobile") << "UNAVAILABLE" << true << T + "tvtel_grey.png";
        QTest::newRow("DND") << "DND" << false << T + "history.png";
        QTest::newRow("DND mobile") << "DND" << true << T + "tvtel_grey.png";
        QTest::newRow("garbage") << "xyz" << false << T + "history.png";
    }
    void messagingState()
    {
        QFETCH(QString, state);
        QFETCH(bool, mobile);
        QFETCH(QString, file);
        IconChooser ic;
        QCOMPARE(iconPixels(*ic.choseMessageIconForSubscriberWdg(state, mobile)), expectedIcon(file));
        QCOMPARE(pixels(*ic.choseMessageImageForSubscriber(state, mobile)), expectedImage(file));
    }

    void userState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("warns");
        QTest::newRow("BUSY") << "BUSY" << H + "appred1.png" << false;
        QTest::newRow("BRB") << "BRB" << ":/Icons/dialquin/Resources/brb.png" << false;
        QTest::newRow("AVAILABLE") << "AVAILABLE" << H + "appgreen1.png" << false;
        QTest::newRow("UNAVAILABLE") << "UNAVAILABLE" << H + "appgray1.png" << false;
        QTest::newRow("FREE") << "FREE" << H + "appgray1.png" << true;
    }
    void userState()
    {
        QFETCH(QString, state);
        QFETCH(QString, file);
        QFETCH(bool, warns);
        IconChooser ic;
        if (warns)
            QTest::ignoreMessage(QtWarningMsg, "IconChooser::choseMessageIconForUserWdg : default - so gray !!!!!!!!!!!");
        QCOMPARE(iconPixels(*ic.choseMessageIconForUserWdg(state)), expectedIcon(file));
    }

    void customState_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("file");
        const char* dots[] = {"dotgreen", "dotred", "dotyellow", "dotblack", "dotgray",
                              "dotblue", "dotviolet", "dotpink", "dotorange", "dotbrown"};
        for (int i = 0; i < 10; ++i)
            QTest::newRow(dots[i]) << i + 1 << C + dots[i] + ".png";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("11") << 11 << "";
    }
    void customState()
    {
        QFETCH(int, value);
        QFETCH(QString, file);
        IconChooser ic;
        QCOMPARE(pixels(*ic.choseCustomStateImageForSubscriber(value)), expectedImage(file));
    }

    void historyKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("file");
        QTest::newRow("out call") << 1 << false << T + "str_gora.png";
        QTest::newRow("in call") << 2 << false << T + "str_dol.png";
        QTest::newRow("71") << 71 << false << T + "str_dol.png";
        QTest::newRow("conference call") << 72 << true << T + "str_dol.png";
        QTest::newRow("missed") << 3 << false << T + "str_nieodebr.png";
        QTest::newRow("chat in") << 17 << false << T + "message1.png";
        QTest::newRow("sms in") << 19 << true << T + "message1.png";
        QTest::newRow("chat out, flag false") << 18 << false << T + "message3.png";
        QTest::newRow("chat out, flag true") << 18 << true << T + "message2.png";
        QTest::newRow("sms out") << 20 << false << T + "message2.png";
        QTest::newRow("received by someone") << 4 << false << T + "history.png";
        QTest::newRow("voice mail") << 5 << false << T + "history.png";
        QTest::newRow("none") << 0 << false << T + "history.png";
    }
    void historyKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, flag);
        QFETCH(QString, file);
        IconChooser ic;
        QCOMPARE(pixels(*ic.choseHistoryTypeImage(kind, flag)), expectedImage(file));
    }

    void conference_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("tabPicture");
        QTest::newRow("conference") << 1 << false << U + "conference_32.ico" << U + "conference_32.ico";
        QTest::newRow("silenced conference") << 1 << true << U + "baseline_volume_off_grey_24.png" << U + "conference_32.ico";
        QTest::newRow("notice") << 3 << false << U + "notice_32_gray.png" << U + "notice_32_gray.png";
        QTest::newRow("silenced notice") << 3 << true << U + "notice_32_gray.png" << U + "notice_32_gray.png";
    }
    void conference()
    {
        QFETCH(int, type);
        QFETCH(bool, silent);
        QFETCH(QString, image);
        QFETCH(QString, tabPicture);
        IconChooser ic;
        QCOMPARE(pixels(*ic.choseMessageImageForConference(type, silent)), expectedImage(image));
        QCOMPARE(pixels(ic.conferenceTypePixmap(type)->toImage()), expectedImage(tabPicture));
        QCOMPARE(iconPixels(*ic.conferenceTypeIcon(type)), expectedIcon(tabPicture));
    }

    void voiceConferenceIsLoggedAsWrongType()
    {
        IconChooser ic;
        QTest::ignoreMessage(QtDebugMsg, "IconChooser::choseMessageImageForConference ERROR: zly typ konferencji: 2");
        QCOMPARE(pixels(*ic.choseMessageImageForConference(2, false)), expectedImage(U + "conference_32.ico"));
    }

    void doorsRowKindsAndChecks()
    {
        IconChooser ic;
        QCOMPARE(pixels(*ic.typeImage(1)), expectedImage(T + "close_door.png"));
        QCOMPARE(pixels(*ic.typeImage(2)), expectedImage(T + "open_door.png"));
        QCOMPARE(pixels(*ic.typeImage(4)), expectedImage(T + "alarm_open_door.png"));
        QVERIFY(ic.typeImage(3)->isNull());
        QCOMPARE(iconPixels(*ic.doorIcon(4)), expectedIcon(T + "alarm_open_door.png"));
        QVERIFY(ic.doorIcon(0)->isNull());

        QCOMPARE(pixels(*ic.contactKindImage("Su12", true)), expectedImage(T + "tvtel_grey.png"));
        QCOMPARE(pixels(*ic.contactKindImage("Su12", false)), expectedImage(T + "tv_grey.png"));
        QCOMPARE(pixels(*ic.contactKindImage("Dp3", false)), expectedImage(":/Icons/IdleIcons/door-closed-gray_24.png"));
        QCOMPARE(pixels(*ic.contactKindImage("Gr7", false)), expectedImage(":/Icons/IdleIcons/IdleGroup_blue_24.png"));
        QCOMPARE(pixels(*ic.contactKindImage("su12", false)), expectedImage(T + "history.png"));

        QCOMPARE(pixels(*ic.flagImage(true)), expectedImage(U + "check_on_r.png"));
        QCOMPARE(pixels(*ic.flagImage(false)), expectedImage(U + "check_off_r.png"));
        QCOMPARE(pixels(*ic.selectModeImage()), expectedImage(U + "check_disable_g.png"));
        QCOMPARE(pixels(*ic.defaultStateImage()), expectedImage(T + "history.png"));
        QCOMPARE(iconPixels(*ic.defaultIcon()), expectedIcon(T + "history.png"));
        QCOMPARE(pixels(ic.primaryStatePixmap()->toImage()), expectedImage(C + "landline16.png"));
        QCOMPARE(pixels(ic.secondaryStatePixmap()->toImage()),
                 expectedImage(":/Icons/baseline_note_add_black_24dp.png"));
        QCOMPARE(pixels(*ic.landlineImage()), expectedImage(C + "landline16.png"));
    }

    // delegates call the chooser for every painted row and keep the pointers
    void picturesAreStoredOnce()
    {
        IconChooser ic;
        QCOMPARE(ic.chosePhoneStateImageForSubscriber("BUSY"), ic.chosePhoneStateImageForSubscriber("BUSY"));
        QCOMPARE(ic.chosePhoneIconForSubscriberWdg("RING"), ic.chosePhoneIconForSubscriberWdg("RING"));
        // equal files, but each state has its own tagged picture
        QVERIFY(ic.chosePhoneStateImageForSubscriber("BUSY") != ic.chosePhoneStateImageForSubscriber("CALL"));
        QVERIFY(ic.chosePhoneStateImageForSubscriber("OUTOFORDER") != ic.chosePhoneStateImageForSubscriber("BRB"));
        IconChooser other;
        QVERIFY(ic.choseHistoryTypeImage(1, false) != other.choseHistoryTypeImage(1, false));
    }
};

QTEST_MAIN(TestIconChooser)
#include "tst_iconchooser.moc"
