#pragma once
// The bar at the top of a conversation tab: search, the shared-files panel, location, the
// notification-silence mark, the door of a door phone, and the call button with its list of
// numbers. It keeps the conversation's presence (application, phone and custom state, info text)
// for the messaging window, which feeds it and relays its signals; it never talks to the PBX.

#include "iconchooser.h"

#include <QIcon>
#include <QStringList>
#include <QWidget>

class QAction;
class QMenu;
class QTimer;
class TabBarForm;

namespace Ui {
class MessagingMenuWidget;
}

class MessagingMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MessagingMenuWidget(QWidget *parent = nullptr);
    ~MessagingMenuWidget() override;

    void setConversationId(const QString &id) { conversationIdValue = id; }
    void setName(const QString &value) { name = value; }
    QString getName() const { return name; }
    void setContactId(const QString &id) { contactId = id; }
    void setNumbers(const QStringList &list) { numbers = list; }
    void setNumberType(const QString &type) { numberType = type; }
    void setTabBarForm(TabBarForm *form) { tabBarFormValue = form; }
    void setExtNo(const QString &number);
    void setIsConference(bool value);
    void setIsNote(bool value);
    void hidePresence();
    void setIsDoorPhone(bool value);
    void setConferenceType(int type);
    void setConferenceOwner(bool value);
    void setOwnerNumber(const QString &number) { ownerNumber = number; }
    void setNoCall(bool value);
    void setCallButtonHidden(bool value);
    void setConferenceCallActive(bool active);
    void setShowMore(bool value) { showMore = value; }
    void setMobileOn(bool value);
    void refreshGpsButton(bool visible, int permission);
    void setPhoneStateText(const QString &state);
    void setPhoneState(const QString &state);
    void setPhoneStateIcon(const QString &state);
    void setNotesIcon();
    void setConversationsIcon();
    void setCustomState(int value);
    void setDoorState(int state);
    void setAppStatus(QIcon *icon, const QString &state);
    // the status text as the status reader keeps it (HTML)
    void setAppInfo(const QString &html);
    void updateAppInfo(const QString &html);
    void fillCallMenu();
    void fillCallMenuUnknown();

    QString appStatus() const { return appStatusValue; }
    bool isDoorPhoneConversation() const { return isDoorPhone; }
    // a colleague's conversation: its header and tab follow the colleague's presence
    bool showsPresence() const { return !isConference && !isNote; }
    int conferenceType() const { return conferenceTypeValue; }
    QString conversationId() const { return conversationIdValue; }
    bool isMobileOn() const { return mobileOn; }
    TabBarForm *tabBarForm() const { return tabBarFormValue; }
    QString getExtNo() const { return extNo; }
    QString getPhoneStateText() const { return phoneStateText; }
    bool isShowMore() const { return showMore; }
    QString getOwnerNumber() const { return ownerNumber; }

    // the text shown for a phone state of the PBX
    static QString phoneStateToText(const QString &state);

signals:
    void mouseClicked();
    void callInternalRequested(QString number);
    void callNationalRequested(QString number);
    void callInternationalRequested(QString number);
    void conferenceGroupCreate(QString conferenceId);
    void joinConference(QString conferenceId);
    void setNotificationSilence(QString cid, QString onTime);
    void openSearchWidget();
    void openBrowser(QString idExtNo);
    void doDefaultStuffWithTheDoor(QString contactId);
    void buttonGpsClicked(QString number, QString name);
    void changeMoreVisible(QString &conversationId, bool visible);

public slots:
    void callExtNo();
    void callNumber(QAction *actionTriggered);
    void showButtonSilence(bool value);
    void setCallButtonVisible();
    void onButtonGpsCheckTimerTimeout();

private slots:
    void on_pushButton_showMore_released();
    void on_pushButton_silence_released();
    void on_pushButton_search_released();
    void on_pushButton_browser_released();
    void on_pushButton_openDoor_released();
    void on_pushButton_gps_released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Ui::MessagingMenuWidget *ui;
    IconChooser iconChooser;
    QIcon numberIcon;
    QIcon extensionIcon;
    QString conversationIdValue;
    QString extNo;
    QString contactId;
    QString name;
    QString phoneStateText;
    QString appInfo; // plain text
    QString appStatusValue;
    QStringList numbers;
    QString numberType;
    QString ownerNumber;
    bool strangerMenu = false;
    bool noCall = false;
    bool isConference = false;
    bool isNote = false;
    bool isConferenceOwner = false;
    bool isDoorPhone = false;
    bool callButtonHidden = false;
    int conferenceTypeValue = 0;
    bool showMore = false;
    bool mobileOn = false;
    bool conferenceCallActive = false;
    TabBarForm *tabBarFormValue = nullptr;
    QMenu *callMenu;
    QTimer *gpsTimer;
};
