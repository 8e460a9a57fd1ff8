#pragma once
// The one provider of the small status pictures of contact, history, conversation and console
// views. Every picture is stored when the chooser is built (a file's picture decoded once for all
// choosers, each keeping its own copy); the choose functions only
// return stored pointers, so delegates may call them for every painted row. The chooser owns
// what it hands out: callers never delete it. GUI thread only.

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <memory>
#include <vector>

class IconChooser : public QObject
{
    Q_OBJECT
public:
    enum IconStatus {
        OFF = 0,
        FREE = 1,
        BUSY = 2,
        RING = 3,
        CALL = 4,
        SLEEP = 5,
        OUTOFORDER = 6,
        BRB = 7,
        AVAILABLE = 8,
        UNAVAILABLE = 9,
        DND = 10
    };
    Q_ENUM(IconStatus)

    explicit IconChooser(QObject* parent = nullptr);
    ~IconChooser() override;

    // The value of an exact, case-sensitive key ("BUSY"), or -1 for any other text.
    static int statusOf(const QString& state);

    QIcon* doorIcon(int doorState);
    QImage* typeImage(int doorState);
    // Kind of a list row by the prefix of its id: "Su" subscriber, "Dp" door phone, "Gr" group.
    QImage* contactKindImage(const QString& rowId, bool mobileOn);
    QIcon* conferenceTypeIcon(int conferenceType);
    QPixmap* conferenceTypePixmap(int conferenceType);
    QImage* flagImage(bool on);
    QImage* selectModeImage() { return m_checkDisabledImage; }
    QImage* defaultStateImage() { return m_historyImage; }
    QIcon* defaultIcon() { return m_historyIcon; }
    QPixmap* primaryStatePixmap() { return m_landlinePixmap; }
    QPixmap* secondaryStatePixmap() { return m_notePixmap; }
    // the tab icon of the notes conversation
    QIcon* notesIcon() { return m_noteIcon; }
    QIcon* landlineIcon() { return m_landlineIcon; }
    QImage* landlineImage() { return m_landlineImage; }

public slots:
    QIcon* chosePhoneIconForSubscriberWdg(QString state);
    QIcon* choseMessageIconForSubscriberWdg(QString state, bool mobileOn);
    QIcon* choseMessageIconForUserWdg(QString state);
    // kind: the history kind number (OutCall 1, InCall 2, MissedCall 3, ChatIn 17, ChatOut 18,
    // SmsIn 19, SmsOut 20, 71 and 72 incoming call kinds); flag tells own chats apart
    QImage* choseHistoryTypeImage(int kind, bool flag);
    QPixmap* chosePhonePixmapForSubscriber(QString state);
    QImage* choseMessageImageForSubscriber(QString state, bool mobileOn);
    // tagged with the image text "stat" naming the state the picture stands for
    QImage* chosePhoneStateImageForSubscriber(QString state);
    QImage* choseCustomStateImageForSubscriber(int value);
    // type: group conversation kind (1 Conference, 2 VoiceConference, 3 Notice)
    QImage* choseMessageImageForConference(int type, bool isSilence);

private:
    QIcon* icon(const QString& path);
    QImage* image(const QString& path);
    QPixmap* pixmap(const QString& path);

    std::vector<std::unique_ptr<QIcon>> m_icons;
    std::vector<std::unique_ptr<QImage>> m_images;
    std::vector<std::unique_ptr<QPixmap>> m_pixmaps;

    // icons
    QIcon* m_emptyIcon = nullptr;
    QIcon* m_phoneOffIcon = nullptr;
    QIcon* m_phoneBusyIcon = nullptr;
    QIcon* m_phoneRingIcon = nullptr;
    QIcon* m_phoneSleepIcon = nullptr;
    QIcon* m_phoneOutOfOrderIcon = nullptr;
    QIcon* m_landlineIcon = nullptr;
    QIcon* m_conferenceIcon = nullptr;
    QIcon* m_noticeIcon = nullptr;
    QIcon* m_noteIcon = nullptr;
    QIcon* m_doorPhoneKindIcon = nullptr;
    QIcon* m_groupKindIcon = nullptr;
    QIcon* m_historyIcon = nullptr;
    QIcon* m_historyIcon2 = nullptr;
    QIcon* m_msgIcon[4] = {};       // BUSY, BRB, AVAILABLE, UNAVAILABLE
    QIcon* m_msgMobileIcon[4] = {}; // the same with a mobile
    QIcon* m_userBusyIcon = nullptr;
    QIcon* m_userBrbIcon = nullptr;
    QIcon* m_userAvailableIcon = nullptr;
    QIcon* m_userUnavailableIcon = nullptr;
    QIcon* m_doorIcon[3] = {}; // closed, open, alarm
    QIcon* m_emptyIcon2 = nullptr;

    // images
    QImage* m_stateFreeImage = nullptr;
    QImage* m_stateBusyImage = nullptr;
    QImage* m_stateRingImage = nullptr;
    QImage* m_stateCallImage = nullptr;
    QImage* m_stateSleepImage = nullptr;
    QImage* m_stateOutOfOrderImage = nullptr;
    QImage* m_stateDndImage = nullptr;
    QImage* m_stateOffImage = nullptr;
    QImage* m_landlineImage = nullptr;
    QImage* m_msgImage[4] = {};
    QImage* m_msgMobileImage[4] = {};
    QImage* m_historyImage = nullptr;
    QImage* m_doorPhoneKindImage = nullptr;
    QImage* m_groupKindImage = nullptr;
    QImage* m_conferenceSilentImage = nullptr;
    QImage* m_conferenceImage = nullptr;
    QImage* m_noticeImage = nullptr;
    QImage* m_doorImage[3] = {};
    QImage* m_emptyDoorImage = nullptr;
    QImage* m_customImage[10] = {};
    QImage* m_emptyCustomImage = nullptr;
    QImage* m_outCallImage = nullptr;
    QImage* m_inCallImage = nullptr;
    QImage* m_missedCallImage = nullptr;
    QImage* m_messageInImage = nullptr;
    QImage* m_messageOutImage = nullptr;
    QImage* m_messageOutPendingImage = nullptr;
    QImage* m_checkOnImage = nullptr;
    QImage* m_checkOffImage = nullptr;
    QImage* m_checkDisabledImage = nullptr;
    QImage* m_checkOffGreyImage = nullptr;
    QImage* m_emptyImage2 = nullptr;

    // pixmaps
    QPixmap* m_phoneOffPixmap = nullptr;
    QPixmap* m_phoneFreePixmap = nullptr;
    QPixmap* m_phoneBusyPixmap = nullptr;
    QPixmap* m_phoneRingPixmap = nullptr;
    QPixmap* m_phoneSleepPixmap = nullptr;
    QPixmap* m_phoneOutOfOrderPixmap = nullptr;
    QPixmap* m_landlinePixmap = nullptr;
    QPixmap* m_conferencePixmap = nullptr;
    QPixmap* m_noticePixmap = nullptr;
    QPixmap* m_notePixmap = nullptr;
};
