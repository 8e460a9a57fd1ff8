#pragma once
// The call window: the current call, a call on hold, a three-party call or a join offer, a dial
// pad, the contact's additional information and the buttons that act on the calls. In the
// standard mode a frameless window that stays on top of the others and that no window manager
// handles; in the console mode a part of the console window. The softphone manager drives it;
// everything the user asks for leaves as a signal, the window never talks to the PBX link.
//
// "Minimise" hides the window and keeps all it shows: a window that bypasses the window manager
// has nobody to minimise it. bringToFront and show bring it back; every mouse press on it gives
// it the keyboard, which the desktop does not do for such a window. Tab reaches its buttons,
// Space and Enter press them, Escape closes it.

#include "callsession.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class CallDialPad;
class CallInfoPanel;
class CallItem;
class CallThirdPartyView;
class ChatterlySettings;
class HLMB_MiniCallWidget;
class HLMBi_MoreInfoForm;
class QMenu;

namespace Ui {
class CallWidget;
}

class CallWidget : public QWidget
{
    Q_OBJECT

public:
    // how far Alt and an arrow key move the window
    static constexpr int keyMoveStep = 20;
    enum CallButtonState { Normal = 0, Parked = 1 };

    // the state of the window while it shows no call
    static constexpr int NoCallState = 13;

    explicit CallWidget(QWidget *parent = nullptr);
    ~CallWidget() override;

    // "07:05", "01:02:03", "100:00:00": hours only when there are any
    static QString elapsedText(qint64 ms);
    // transfer of a connected call is possible on this PBX (otherwise only a redirect while ringing)
    static bool isTransferAllowed();

    // the store of the window's place; not owned
    void setSettings(ChatterlySettings *settings);
    // the window the free call window first opens beside while no place of its own is stored
    // (the main window); not owned
    void setPlaceAnchor(QWidget *anchor);

    // never in the console mode, where the console window shows and hides its part
    void hide();
    void close();
    // shows the window again, or, when it is shown, gives it the keyboard and flashes its title
    void bringToFront();
    // a window that had the keyboard gives it back as it goes (see rememberKeyboardOwner)
    void setVisible(bool visible) override;
    // show() for the user who asked for the window (Enter on a row, a row's or the card's button):
    // it comes with the keyboard, on the call button when that can be pressed. A call that comes
    // in is shown with show() alone and leaves the keyboard where it is.
    void showForUser(bool force);

    void setConsoleMode(bool on);
    bool isConsoleMode() const { return m_consoleMode; }
    // in the console: the call's box only as high as the rows it shows need, so that a short
    // column keeps more room under the window; off gives the box its designed height again
    void setDisplayFitted(bool fitted)
    {
        m_displayFitted = fitted && m_consoleMode;
        applyHeight();
    }
    bool isDisplayFitted() const { return m_displayFitted; }
    void setLargeButtonSizes();
    // the console's small call panel, which then mirrors this window
    void setMiniCallWidget(HLMB_MiniCallWidget *panel);
    void onConnectionWithPBXchanged(bool connected);
    void showConnectionState(bool idle);

    QString getCalledComment() const;
    QString getSelectedNumber() const;
    QWidget *getMainWidget() const;
    bool isInternational() const { return m_international; }
    bool isCallActive() const { return m_callActive; }
    void setInternational(bool international) { m_international = international; }
    void setCallActive(bool active) { m_callActive = active; }
    void setIsDoorIdExtNo(const QString &doorId);
    void setCallButtonText(const QString &text);
    void setHangUpButtonText(const QString &text);
    void setCurrentCallStateText(const QString &text);
    // one line about the call's own sound (plain text) below the other party, kept until the
    // window closes; empty hides it
    void showNotice(const QString &text);
    QString notice() const;
    // the current call's duration runs on
    bool isCallTimerRunning() const { return m_callTimer->isActive(); }
    void clearLabels();
    void clearNumbersCombo();
    void clearTransferredFlag() { m_transferred = false; }
    void addNumberToCombo(const QVariant &data, const QString &text);
    void setConferenceCall(bool on);
    void hideTransferButton();
    void setJoinButtonVisible(bool show);
    void onHotkeyCallActivated();

    // state read back by the softphone manager and the tests
    int callState() const { return m_callState; }
    int currentButtonMode() const { return m_currentButtonMode; }
    bool isTransferred() const { return m_transferred; }
    bool isConferenceCall() const { return m_conferenceCall; }
    bool isInfoShown() const { return m_infoShown; }
    bool holdStartFlag() const { return m_holdStartFlag; }
    QString contactId() const { return m_contactId; }
    HLMBi_MoreInfoForm *moreInfoForm() const { return m_moreInfo; }
    QMenu *moveToMenu() const { return m_moveToMenu; }
    // the height the panes now add up to
    int formulaHeight() const;

signals:
    void callButtonPressed();
    void sendMessageButtonPressed();
    void hangUpButtonPressed();
    void parkButtonPressed();
    void closing();
    void setCallAsCallBack(const QString &number);
    void transferCall();
    void holdCall();
    void retrieveCall(bool join);
    void redirectCall();
    void sendDTMF(const QString &digit);
    void editContactRequest(const QString &ctId, bool editInfo);
    void muteButtonPressed();
    void mohButtonPressed();
    void doDefaultStuffWithTheDoor(const QString &doorId);
    void join3PY(const QString &cr, const QString &name);
    void sendFacility3PY(const QString &cr, const QString &joinCommand);
    void directDisonnectNonTargetAndTransferRequest(const QString &cr);
    void redirectCallRequested(const QString &number);

public slots:
    void moveWindowToLastPos();
    void onResetWindowPosReq();
    // does nothing in the console mode, nor unforced while the user switched the window off
    void show(bool force = false);
    void setButtonFixedSize();
    void setButtonsEnable(QSharedPointer<CallItem> callItem, bool isVoipOrVOV = true);

    void setCallTimerOn();
    void startCallTimer();
    // the current pane's clock counts from an earlier start (a call connected before)
    void setCallTimerSince(const QElapsedTimer &start)
    {
        m_callTime = start;
        startCallTimer();
    }
    QElapsedTimer callTimerStart() const { return m_callTime; }
    void stopCallTimer();
    void setCallTimerOff();
    // the corner's mini call widget without a call, while the window itself may still show the
    // call's end until it closes
    void hideMiniCall();
    void copyHoldedTimeToCurrent();
    void copyHoldedIsDoorToCurrent();
    void copyRealCalledToCurrent();
    void copyUserTagToCurrent();
    // the PBX's display text of a call as the panes show it: plain text, its web links kept links
    static QString displayTextToHtml(const QString &text);
    CallPaneExtras heldPaneExtras() const;
    void showExtrasInCurrent(const CallPaneExtras &extras);
    // the held pane's call, to show it there again later; showsInHeldPane: the pane shows it now,
    // as a held call (not hidden, not marked ended)
    HeldPaneView heldPaneView() const;
    void showInHeldPane(const HeldPaneView &view);
    bool showsInHeldPane(const HeldPaneView &view) const;
    bool isHeldPaneShown() const;

    void changeCalledComment(const QString &comment);
    void changeCalledNumber(const QString &number);
    void changeRealCalledNumber(const QString &number);
    void changeSuspendedComment(const QString &comment, const QString &number);
    QString getCalledNumber() const;

    void clearCurrent(bool doNotShowText = false);
    void clearHolded(bool hide);
    bool isHoldedCleared() const;
    void showComboChooseNo();
    void hideComboChooseNo();
    void setCurrentHolded();
    void setHoldedReleased();
    void setUserTag(bool userTagForCurrent, const QString &data);
    void hideLabelsForCall() {}
    void hideCurrentButton();
    void hideUnholdButton(bool) {}
    void dialPadHide(bool hide);
    void setCallButtonDisabled(bool disabled);
    void setHangUpButtonDisabled(bool disabled);
    void setMessageButtonDisabled(bool disabled);
    void changeCallButtonState(CallWidget::CallButtonState state);

    void changeMuteButtonIcon(bool mute);
    void changeMohButtonIcon(bool moh);
    void setMuteButtonVisible(bool visible);
    void showInfo();
    void setCallAsCcCall(const QString &cr, const QString &number);
    void setCcCall();
    void setCurrentButtonToHold();
    void setCurrentButtonToTransfer();
    void setCurrentButtonToRedirect();
    void setHoldStartFlag(bool value) { m_holdStartFlag = value; }
    void transferComplete(int isError = 0);
    void holdError(int isError);

    void set3PYjoinView(const QString &targetName, const QString &targetNumber, const QString &nonTargetName,
                        const QString &nonTargetNumber, const QString &cr);
    void set3PYcallView(const QString &cr, const QString &name = QString(), const QString &number = QString());
    void clear3PY(bool doNotClearNames = true);
    void cancelJoin(bool doNotClearNames = true);
    void setStaticConferenceEnable(bool enable, const QString &id, const QString &name, const QString &number);
    void refreshMoveToButton();
    void clearMoveToMenu();
    void onConferenceGroupCreate() { m_conferenceGroupCreated = true; }
    void onConferenceGroupFree() { m_conferenceGroupCreated = false; }

    void dialPadDigitPressed(const QString &digit);
    void on_pushButton_current_released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private slots:
    void on_pushButton_holded_released();
    void on_pushButton_joinHolded_released();
    void on_pushButton_mute_released();
    void on_pushButton_moh_released();
    void on_pushButton_d0_released();
    void on_pushButton_d1_released();
    void on_pushButton_d2_released();
    void on_pushButton_d3_released();
    void on_pushButton_d4_released();
    void on_pushButton_d5_released();
    void on_pushButton_d6_released();
    void on_pushButton_d7_released();
    void on_pushButton_d8_released();
    void on_pushButton_d9_released();
    void on_pushButton_ds_released();
    void on_pushButton_dh_released();
    void on_pushButton_dialPadEnable_released();
    void on_pushButton_info_released();
    void on_pushButton_editContact_released();
    void on_pushButton_copyCalledNumber_released();
    void on_pushButton_copyCalledNumber_holded_released();
    void on_pushButton_openDoor_released();
    void on_pushButton_availibilityInform_released();
    void on_pushButton_ccTaskCompleted_pressed();
    void on_pushButton_minimize_released();
    void on_pushButton_join3PY_released();
    void on_pushButton_cancelJoin_released();
    void on_pushButton_targetDisconnect_released();
    void on_pushButton_nonTargetDisconnect_released();
    void on_pushButton_nonTargetDisconnectFlat_released();
    void on_label_info_line_linkActivated(const QString &link);

    void saveWindowGeometryToDb();
    void adjustCallTimer();
    void onTransferStartTimerTimeout();
    void restoreBackground();

private:
    // Alt and an arrow key move the window a step inside its screen's usable area: it stands
    // outside the window manager, whose own keys do not reach it
    void setUpMovingByKeys();
    void moveByKeys(const QPoint &by);
    void applyStyle();
    void applyHeight();
    // Escape and the minimise button: hide during a call, close otherwise, never in the console
    void minimiseOrClose();
    // what closing resets, shared with the no-call state
    void resetPanes();
    void collapseHeldPane();
    // the modes without a held call: no held pane, no transfer row
    void leaveHeldCall();
    void activateOnPress();
    // the window of this program that had the keyboard before this one took it: it gets it back
    // when this one goes (the desktop gives nothing back to a window it does not handle)
    void rememberKeyboardOwner();
    void checkAvailability();
    bool openDatabase();
    void setCommentLabel(const QString &text);
    void setNumberLabel(const QString &number);
    void showUserTagHtml(bool current, const QString &html);
    void setWidgetBackground(const QString &colour);
    void fixCallButtons();

    // the 3PY rows and the dial pad work on the window's labels, height and panes
    friend class CallThirdPartyView;
    friend class CallDialPad;

    Ui::CallWidget *ui;
    std::unique_ptr<CallInfoPanel> m_infoPanel;
    std::unique_ptr<CallThirdPartyView> m_thirdParty;
    std::unique_ptr<CallDialPad> m_dialPad;
    ChatterlySettings *mSettings = nullptr;
    QTimer *m_geometryTimer;
    QTimer *m_callTimer;
    QTimer *m_transferTimer;
    QTimer *m_blinkTimer;
    QPoint m_dragOffset;
    QElapsedTimer m_callTime;
    QElapsedTimer m_heldTime;
    bool m_currentTimerOff = true;
    bool m_heldTimerOff = false;
    QString m_heldDoorId;
    bool m_connectedWithPBX = false;
    bool m_idleShown = true;
    // the name line shows the user's own comment (the console between calls), not a caller's
    bool m_ownCommentShown = false;
    HLMBi_MoreInfoForm *m_moreInfo;
    QPointer<HLMB_MiniCallWidget> m_mini;
    QPointer<QWidget> m_keyboardOwner;
    QMenu *m_moveToMenu;
    bool m_ccCall = false;
    QString m_ccCr;
    QString m_ccNumber;
    CallButtonState m_callButtonState = Normal;
    bool m_infoShown = false;
    QString m_calledNumber;
    int m_currentButtonMode = 0;
    QString m_contactId;
    bool m_international = false;
    bool m_holdStartFlag = false;
    bool m_transferStarted = false;
    bool m_callActive = false;
    bool m_conferenceGroupCreated = false;
    bool m_conferenceCall = false;
    bool m_transferred = false;
    QString m_doorId;
    int m_callState = NoCallState;
    int m_heldHeight = 0;
    int m_transferRowHeight = 0;
    // the panes' heights at 100 %: the current call's pane, and the rows the user tag adds to it
    static constexpr int kCurrentHeight = 100;
    static constexpr int kUserTagExtra = 31;
    int m_currentHeight = kCurrentHeight;
    int m_userTagExtra = 0;
    int m_noticeHeight = 0;
    QIcon m_alertOnIcon;
    QIcon m_alertOffIcon;
    QString m_alertIdExt;
    bool m_consoleMode = false;
    bool m_displayFitted = false;
    QPointer<QWidget> m_placeAnchor;
    // the window stands at a place of its own (stored, or given at its first show)
    bool m_placeKnown = false;
    // the PBX's texts as they came, shown escaped in the rich-text labels
    QString m_calledComment;
    QString m_shownNumber;
};
