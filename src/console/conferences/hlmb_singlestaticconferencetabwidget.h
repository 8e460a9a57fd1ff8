#pragma once
// The small card of one room slot in the static conference rooms tab: an empty slot with its add
// button, the room (name, number, counters, the buttons for all members and the settings menu),
// the question before the room leaves the slot, or "Disconnected with PBX". The frame's colours
// tell free, selected, active and in edit. The room container feeds it and relays its signals.
// The card is a stop of the Tab chain: Enter or Space on it, or on one of its buttons, chooses
// the room as a click does; a card with the keyboard draws a ring.

#include "tstaticconferenceedittype.h"
#include "tstaticconferenceev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>

class ElidingLabel;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;

class HLMB_SingleStaticConferenceTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLMB_SingleStaticConferenceTabWidget(QWidget *parent = nullptr);

    void setStaticConferenceSettings(const tStaticConferenceSettingsEV &s);
    void setStaticConferenceState(const tStaticConferenceEV &ev);
    void setConnected(bool c);
    void setFree(bool f);
    void setActive(bool a);
    void setSelected(bool s);
    void setEditType(int type);
    void setLockedByOther(bool locked);
    void setWaiting(bool waiting);
    void setJoinEnabled(bool enabled);
    void setName(const QString &name);
    void setNumber(const QString &number);
    void resetView();

    bool isActive() const { return m_active; }
    bool isLockedByOther() const { return m_lockedByOther; }
    int editType() const { return m_editType; }
    tStaticConferenceSettingsEV settings() const { return m_settings; }
    QMenu *menu() const { return m_menu; }
    // the card's style sheet as last built
    QString lookSheet() const { return styleSheet(); }

signals:
    void setMeSelected();
    void setMeStaticConfeence();
    void setMeFree();
    void staticConferenceDialAll();
    void staticConferenceDisconnectAll();
    void staticConferenceDialMe();
    void staticConferenceSetMicToAll(bool micOn);
    void sendConferenceSetMembers(tStaticConferenceMembersEV record);
    void sendConferenceEditLockRequest(tStaticConferenceEditType type);
    void sendConferenceEditCancel();

public slots:
    void on_pushButton_addStaticConference_released();
    void on_pushButton_confirmOk_released();
    void on_pushButton_confirmCancel_released();
    void on_pushButton_close_released();
    void on_pushButton_callAll_released();
    void on_pushButton_diconnectAll_released();
    void on_pushButton_join_released();
    void on_pushButton_allMicOn_released();
    void on_pushButton_allMicOff_released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void buildForm();
    void buildMenu();
    void requestEdit(tStaticConferenceEditType type);
    void refreshLook();
    void showMainStack();
    void updateSettingsButton();
    QIcon joinIcons(const QString &right) const;
    void sendAllMic(bool muted);

    tStaticConferenceSettingsEV m_settings;
    QString m_name;
    QString m_number;
    bool m_selected = false;
    bool m_free = true;
    bool m_active = false;
    bool m_connected = false;
    int m_editType = 0;
    bool m_lockedByOther = false;
    bool m_waiting = false;
    QMenu *m_menu = nullptr;
    QPushButton *m_removeEntry = nullptr;
    QTimer m_waitTimer;
    bool m_waitPhase = false;
    QIcon m_loading1;
    QIcon m_loading2;
    QIcon m_settingsIcon;

    QStackedWidget *m_main = nullptr;
    QWidget *m_pageMain = nullptr;
    QWidget *m_pageDisconnect = nullptr;
    QWidget *m_pageEmpty = nullptr;
    QWidget *m_pageConfirm = nullptr;
    ElidingLabel *m_labelName = nullptr;
    ElidingLabel *m_labelNumber = nullptr;
    QLabel *m_dialingValue = nullptr;
    QLabel *m_bridgedValue = nullptr;
    QPushButton *m_settingsButton = nullptr;
    QPushButton *m_join = nullptr;
    QPushButton *m_allMicOn = nullptr;
    QPushButton *m_allMicOff = nullptr;
    QPushButton *m_callAll = nullptr;
    QPushButton *m_disconnectAll = nullptr;
};
