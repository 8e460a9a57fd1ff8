/*
 * Loads every picture once in the constructor and afterwards only hands out pointers to them. The
 * helpers icon, image and pixmap store each object in an owning list; the named members are plain
 * pointers into those lists. The choosing methods map a state text, through statusOf, or a number
 * to one of these members, with a fallback for unknown values. Callers get a non-null pointer that
 * stays valid while the chooser lives and mustn't be deleted, and a change made through it is seen
 * by everyone using that picture of this chooser.
 */
#include "iconchooser.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMetaEnum>

namespace {

// Resource folders. The same file name can exist in more than one of them: phone_red.png is taken
// from M for the icon and from X for the pixmap, so the prefix is part of the choice.
const QString M = QStringLiteral(":/Icons/mobile/drawable-mdpi/");
const QString X = QStringLiteral(":/Icons/mobile/drawable-xhdpi/");
const QString H = QStringLiteral(":/Icons/mobile/drawable-hdpi/");
const QString T = QStringLiteral(":/Icons/mobile/mdpi - 24x24/");
const QString C = QStringLiteral(":/Icons/dialquin/contact/");
const QString U = QStringLiteral(":/Icons/dialquin/Resources/UI/");

const char kStatTag[] = "stat";

// index into the four-entry messaging-state tables, -1 for any other state
int messagingIndex(int status)
{
    // The numbers follow the order of msgColours in the constructor: BUSY is red, BRB yellow,
    // AVAILABLE green, UNAVAILABLE grey. Reordering one side alone would show wrong colours.
    switch (status) {
    case IconChooser::BUSY:
        return 0;
    case IconChooser::BRB:
        return 1;
    case IconChooser::AVAILABLE:
        return 2;
    case IconChooser::UNAVAILABLE:
        return 3;
    default:
        return -1;
    }
}

// The program makes a chooser for each of its views, several of them before its first window
// paints, and a file holds the same picture for all of them: each file is decoded once, and each
// chooser keeps a copy of its own, which shares the pixels until it is changed (the "stat" tag
// changes only that chooser's copy).
QImage decodedOnce(const QString& path)
{
    static QMutex lock;
    static QHash<QString, QImage> decoded;
    // Held until the result has been copied out, since an insert from another thread could
    // otherwise move the entry being read. A file that can't be decoded is remembered as a null
    // image and isn't tried again.
    const QMutexLocker locked(&lock);
    QHash<QString, QImage>::const_iterator it = decoded.constFind(path);
    if (it == decoded.cend())
        it = decoded.insert(path, QImage(path));
    return *it;
}

} // namespace

QIcon* IconChooser::icon(const QString& path)
{
    // An empty path still yields a real object holding a null icon, so callers can dereference the
    // result without a check. The list owns the object through a unique_ptr, so its address holds
    // when the list grows.
    m_icons.push_back(std::make_unique<QIcon>(path.isEmpty() ? QIcon() : QIcon(path)));
    return m_icons.back().get();
}

QImage* IconChooser::image(const QString& path)
{
    // Images alone go through the shared cache; icons and pixmaps are made anew for each chooser.
    m_images.push_back(std::make_unique<QImage>(path.isEmpty() ? QImage() : decodedOnce(path)));
    return m_images.back().get();
}

QPixmap* IconChooser::pixmap(const QString& path)
{
    m_pixmaps.push_back(std::make_unique<QPixmap>(path.isEmpty() ? QPixmap() : QPixmap(path)));
    return m_pixmaps.back().get();
}

IconChooser::IconChooser(QObject* parent)
    : QObject(parent)
{
    static const char* const msgColours[4] = {"red", "yellow", "green", "grey"};

    m_emptyIcon = icon(QString());
    m_phoneOffIcon = icon(M + "phone_whiter.png");
    m_phoneBusyIcon = icon(M + "phone_red.png");
    m_phoneRingIcon = icon(C + "innerbell2.png");
    m_phoneSleepIcon = icon(M + "phone_yellow.png");
    m_phoneOutOfOrderIcon = icon(M + "phone_black.png");
    m_landlineIcon = icon(C + "landline16.png");

    // a null image cannot carry the "stat" tag: the free state gets a transparent picture
    // of the size of the others instead
    m_stateFreeImage = image(QString());
    *m_stateFreeImage = QImage(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size and a format starts with undefined pixels, so it has to be filled.
    m_stateFreeImage->fill(Qt::transparent);
    m_stateBusyImage = image(M + "phone_red.png");
    m_stateRingImage = image(C + "innerbell2.png");
    // The same file as the busy picture, but an object of its own, so that the two can carry
    // different tags.
    m_stateCallImage = image(M + "phone_red.png");
    m_stateSleepImage = image(M + "phone_yellow.png");
    m_stateOutOfOrderImage = image(M + "outline_warning_black_24dp.png");
    m_stateDndImage = image(M + "ic_dnd_red_24dp.png");
    m_stateOffImage = image(M + "outline_warning_black_24dp.png");
    m_landlineImage = image(C + "landline16.png");

    m_phoneOffPixmap = pixmap(M + "phone_whiter.png");
    m_phoneFreePixmap = pixmap(X + "phone_green.png");
    m_phoneBusyPixmap = pixmap(X + "phone_red.png");
    m_phoneRingPixmap = pixmap(C + "innerbell2.png");
    m_phoneSleepPixmap = pixmap(X + "phone_yellow.png");
    m_phoneOutOfOrderPixmap = pixmap(M + "outline_warning_black_24dp.png");
    m_landlinePixmap = pixmap(C + "landline16.png");

    m_conferencePixmap = pixmap(U + "conference_32.ico");
    m_noticePixmap = pixmap(U + "notice_32_gray.png");
    m_notePixmap = pixmap(QStringLiteral(":/Icons/baseline_note_add_black_24dp.png"));

    m_conferenceIcon = icon(U + "conference_32.ico");
    m_noticeIcon = icon(U + "notice_32_gray.png");
    m_noteIcon = icon(QStringLiteral(":/Icons/baseline_note_add_black_24dp.png"));
    m_doorPhoneKindIcon = icon(QStringLiteral(":/Icons/IdleIcons/door-closed-gray_24.png"));
    m_groupKindIcon = icon(QStringLiteral(":/Icons/IdleIcons/IdleGroup_blue_24.png"));

    // The index i is the one messagingIndex returns, here and in the three similar loops below.
    for (int i = 0; i < 4; ++i)
        m_msgIcon[i] = icon(T + "tv_" + msgColours[i] + ".png");
    m_historyIcon = icon(T + "history.png");
    for (int i = 0; i < 4; ++i)
        m_msgMobileIcon[i] = icon(T + "tvtel_" + msgColours[i] + ".png");
    m_historyIcon2 = icon(T + "history.png");

    m_userBusyIcon = icon(H + "appred1.png");
    m_userBrbIcon = icon(QStringLiteral(":/Icons/dialquin/Resources/brb.png"));
    m_userAvailableIcon = icon(H + "appgreen1.png");
    m_userUnavailableIcon = icon(H + "appgray1.png");

    for (int i = 0; i < 4; ++i)
        m_msgImage[i] = image(T + "tv_" + msgColours[i] + ".png");
    m_historyImage = image(T + "history.png");
    for (int i = 0; i < 4; ++i)
        m_msgMobileImage[i] = image(T + "tvtel_" + msgColours[i] + ".png");

    m_doorPhoneKindImage = image(QStringLiteral(":/Icons/IdleIcons/door-closed-gray_24.png"));
    m_groupKindImage = image(QStringLiteral(":/Icons/IdleIcons/IdleGroup_blue_24.png"));
    m_conferenceSilentImage = image(U + "baseline_volume_off_grey_24.png");
    m_conferenceImage = image(U + "conference_32.ico");
    m_noticeImage = image(U + "notice_32_gray.png");

    // Positions 0, 1 and 2 belong to the door states 1, 2 and 4, as doorIcon and typeImage map
    // them.
    static const char* const doors[3] = {"close_door.png", "open_door.png", "alarm_open_door.png"};
    for (int i = 0; i < 3; ++i)
        m_doorImage[i] = image(T + doors[i]);
    m_emptyDoorImage = image(QString());
    for (int i = 0; i < 3; ++i)
        m_doorIcon[i] = icon(T + doors[i]);
    m_emptyIcon2 = icon(QString());

    // The position is the custom state minus one: state 1 is dotgreen.png and state 10
    // dotbrown.png. A new dot needs a longer array, loop and range check in
    // choseCustomStateImageForSubscriber.
    static const char* const dots[10] = {"dotgreen.png", "dotred.png",    "dotyellow.png", "dotblack.png",
                                         "dotgray.png",  "dotblue.png",   "dotviolet.png", "dotpink.png",
                                         "dotorange.png", "dotbrown.png"};
    for (int i = 0; i < 10; ++i)
        m_customImage[i] = image(C + dots[i]);
    m_emptyCustomImage = image(QString());

    m_outCallImage = image(T + "str_gora.png");
    m_inCallImage = image(T + "str_dol.png");
    m_missedCallImage = image(T + "str_nieodebr.png");
    m_messageInImage = image(T + "message1.png");
    m_messageOutImage = image(T + "message2.png");
    m_messageOutPendingImage = image(T + "message3.png");

    m_checkOnImage = image(U + "check_on_r.png");
    m_checkOffImage = image(U + "check_off_r.png");
    m_checkDisabledImage = image(U + "check_disable_g.png");
    m_checkOffGreyImage = image(U + "check_off_g.png");
    m_emptyImage2 = image(QString());

    // contact views read the tag back to name the state under the picture
    m_stateFreeImage->setText(kStatTag, QStringLiteral("FREE"));
    // Tags come after all pictures are in place: assigning a new image through one of the
    // pointers, as done for the free state above, would drop its tag. Setting one detaches this
    // copy from the cached pixels.
    m_stateOffImage->setText(kStatTag, QStringLiteral("OFF"));
    m_stateBusyImage->setText(kStatTag, QStringLiteral("BUSY"));
    m_stateRingImage->setText(kStatTag, QStringLiteral("RING"));
    m_stateCallImage->setText(kStatTag, QStringLiteral("CALL"));
    m_stateSleepImage->setText(kStatTag, QStringLiteral("SLEEP"));
    m_stateOutOfOrderImage->setText(kStatTag, QStringLiteral("OUTOFORDER"));
    m_stateDndImage->setText(kStatTag, QStringLiteral("DND"));
}

IconChooser::~IconChooser() = default;

// Gives the enum value for an exact key and -1 for anything else, which the callers' default
// branches take up. Case counts: "BUSY" is found, "busy" gives -1.
int IconChooser::statusOf(const QString& state)
{
    static const QMetaEnum me = QMetaEnum::fromType<IconStatus>();
    bool ok = false;
    const QByteArray key = state.toUtf8();
    const int v = me.keyToValue(key.constData(), &ok);
    // keyToValue also takes a scoped "IconChooser::BUSY"; only the bare key counts
    if (!ok || key != me.valueToKey(v))
        return -1;
    return v;
}

QIcon* IconChooser::chosePhoneIconForSubscriberWdg(QString state)
{
    switch (statusOf(state)) {
    case FREE:
        // A null icon, not a null pointer: a free phone shows no picture here, while the pixmap
        // version below shows a green one.
        return m_emptyIcon;
    case BUSY:
    case CALL:
        return m_phoneBusyIcon;
    case RING:
        return m_phoneRingIcon;
    case SLEEP:
        return m_phoneSleepIcon;
    case OUTOFORDER:
        return m_phoneOutOfOrderIcon;
    default: // OFF, DND, BRB, AVAILABLE, UNAVAILABLE and any other text
        return m_phoneOffIcon;
    }
}

// Same grouping as the icon version, with CALL drawn as BUSY and unlisted states as off, but FREE
// has a visible picture.
QPixmap* IconChooser::chosePhonePixmapForSubscriber(QString state)
{
    switch (statusOf(state)) {
    case FREE:
        return m_phoneFreePixmap;
    case BUSY:
    case CALL:
        return m_phoneBusyPixmap;
    case RING:
        return m_phoneRingPixmap;
    case SLEEP:
        return m_phoneSleepPixmap;
    case OUTOFORDER:
        return m_phoneOutOfOrderPixmap;
    default:
        return m_phoneOffPixmap;
    }
}

QImage* IconChooser::chosePhoneStateImageForSubscriber(QString state)
{
    switch (statusOf(state)) {
    // OFF shares the transparent picture of FREE, so its tag reads "FREE". The picture tagged
    // "OFF" goes to states without a case here, such as BRB, and to unknown text.
    case OFF:
    case FREE:
        return m_stateFreeImage;
    case BUSY:
        return m_stateBusyImage;
    case RING:
        return m_stateRingImage;
    case CALL:
        return m_stateCallImage;
    case SLEEP:
        return m_stateSleepImage;
    case OUTOFORDER:
        return m_stateOutOfOrderImage;
    case DND:
        return m_stateDndImage;
    default:
        return m_stateOffImage;
    }
}

QIcon* IconChooser::choseMessageIconForSubscriberWdg(QString state, bool mobileOn)
{
    // A state outside the four messaging ones, such as "RING", gives -1: with mobileOn it becomes
    // the grey mobile icon (index 3), without it the history icon.
    const int i = messagingIndex(statusOf(state));
    if (mobileOn)
        return m_msgMobileIcon[i < 0 ? 3 : i];
    return i < 0 ? m_historyIcon : m_msgIcon[i];
}

QImage* IconChooser::choseMessageImageForSubscriber(QString state, bool mobileOn)
{
    // Same rules as the icon version above; the two have to change together so that a state looks
    // alike in both.
    const int i = messagingIndex(statusOf(state));
    if (mobileOn)
        return m_msgMobileImage[i < 0 ? 3 : i];
    return i < 0 ? m_historyImage : m_msgImage[i];
}

QIcon* IconChooser::choseMessageIconForUserWdg(QString state)
{
    switch (statusOf(state)) {
    case BUSY:
        return m_userBusyIcon;
    case BRB:
        return m_userBrbIcon;
    case AVAILABLE:
        return m_userAvailableIcon;
    case UNAVAILABLE:
        return m_userUnavailableIcon;
    // Unknown text gets the same grey icon as UNAVAILABLE, but leaves a warning in the log.
    default:
        qWarning() << "IconChooser::choseMessageIconForUserWdg : default - so gray !!!!!!!!!!!";
        return m_userUnavailableIcon;
    }
}

QImage* IconChooser::choseCustomStateImageForSubscriber(int value)
{
    // Shifts the 1-based state to the 0-based array: 1 reads entry 0 and 10 entry 9. Values such
    // as 0 or 11 get a null image, not an out-of-range read.
    if (value >= 1 && value <= 10)
        return m_customImage[value - 1];
    return m_emptyCustomImage;
}

QImage* IconChooser::choseHistoryTypeImage(int kind, bool flag)
{
    switch (kind) {
    case 1:
        return m_outCallImage;
    case 2:
    case 71:
    case 72:
        return m_inCallImage;
    case 3:
        return m_missedCallImage;
    case 17:
    case 19:
        return m_messageInImage;
    case 18:
        // The one kind that looks at flag: set, it gives the same picture as kind 20; unset, the
        // pending one.
        return flag ? m_messageOutImage : m_messageOutPendingImage;
    case 20:
        return m_messageOutImage;
    default:
        return m_historyImage;
    }
}

QImage* IconChooser::choseMessageImageForConference(int type, bool isSilence)
{
    // isSilence matters for type 1 alone. Type 3 ignores it, and any other type is logged and
    // drawn as a conference that isn't silent.
    if (type == 1)
        return isSilence ? m_conferenceSilentImage : m_conferenceImage;
    if (type == 3)
        return m_noticeImage;
    qDebug() << "IconChooser::choseMessageImageForConference" << "ERROR: zly typ konferencji:" << type;
    return m_conferenceImage;
}

QIcon* IconChooser::conferenceTypeIcon(int conferenceType)
{
    // Unlike choseMessageImageForConference, any type other than 3 counts as a conference here,
    // with nothing logged.
    return conferenceType == 3 ? m_noticeIcon : m_conferenceIcon;
}

QPixmap* IconChooser::conferenceTypePixmap(int conferenceType)
{
    return conferenceType == 3 ? m_noticePixmap : m_conferencePixmap;
}

QIcon* IconChooser::doorIcon(int doorState)
{
    // The states are 1, 2 and 4, not consecutive numbers, so they can't index the array directly.
    // Any other value, 3 included, gets the null icon.
    switch (doorState) {
    case 1:
        return m_doorIcon[0];
    case 2:
        return m_doorIcon[1];
    case 4:
        return m_doorIcon[2];
    default:
        return m_emptyIcon2;
    }
}

QImage* IconChooser::typeImage(int doorState)
{
    // The image counterpart of doorIcon, with the same states; a new door state has to be added to
    // both.
    switch (doorState) {
    case 1:
        return m_doorImage[0];
    case 2:
        return m_doorImage[1];
    case 4:
        return m_doorImage[2];
    default:
        return m_emptyDoorImage;
    }
}

QImage* IconChooser::contactKindImage(const QString& rowId, bool mobileOn)
{
    // The first two letters of the row id decide, and case counts. No state is known at this
    // point, so a "Su" row gets the grey picture (index 3), and mobileOn picks its mobile form;
    // the other kinds ignore mobileOn.
    if (rowId.startsWith(QLatin1String("Su")))
        return mobileOn ? m_msgMobileImage[3] : m_msgImage[3];
    if (rowId.startsWith(QLatin1String("Dp")))
        return m_doorPhoneKindImage;
    if (rowId.startsWith(QLatin1String("Gr")))
        return m_groupKindImage;
    return m_historyImage;
}

QImage* IconChooser::flagImage(bool on)
{
    return on ? m_checkOnImage : m_checkOffImage;
}
