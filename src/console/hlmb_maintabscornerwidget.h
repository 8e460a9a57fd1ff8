#pragma once
// The corner of the console's main tabs: the mini call widget, the box of the conference room in
// edit with the outcome of adding a number (1.5 s), the lock of the current tab, the clock, the
// preferences button (handled by the console window) and the power menu. It keeps the lock state
// and asks the console window to change it (changeLockMode); the window decides and calls
// toggleLock back.

#include "ttabtype.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>

class HLMB_MiniCallWidget;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class hlmb_clockWidget;

class HLMB_MainTabsCornerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HLMB_MainTabsCornerWidget(QWidget *parent = nullptr);

    void toggleLock();
    void setTabType(const tTAB_TYPE &type);
    // the unlocked tab, 0 while locked
    int getTabType() const { return m_effectiveType; }
    int servedTabType() const { return m_tabType; }
    bool isLocked() const { return m_locked; }
    // asks for a change only when the wanted state differs from the current one
    void requestLockState(bool unlock);
    void setLockFrameHidden(bool hidden);
    void setStaticConferenceEditView(bool editing, const QString &name);
    void showMemberAdded(const QString &name, const QString &number);
    void showMemberAlreadyOnList(const QString &name, const QString &number);
    void showMemberRefused(const QString &name, const QString &number);
    HLMB_MiniCallWidget *getMiniCallWidget() const { return widget_forMiniCallWidget; }
    QMenu *powerMenu() const { return m_powerMenu; }

signals:
    void changeLockMode(tTAB_TYPE currentTabIndex, bool doNotCloseConference);
    void minimizeApp();
    void closeApp();
    void staticConferenceCloseEdit();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_pushButton_editDesktopMode_released();
    void on_pushButton_staticConferenceCloseEdit_released();

private:
    void buildForm();
    void buildPowerMenu();
    void showOutcome(QWidget *page, QLabel *label, const QString &name, const QString &number);
    void applyToolTip();
    // colours and icons of the look (dark or light)
    void applyLook();

    HLMB_MiniCallWidget *widget_forMiniCallWidget;
    QWidget *widget_staticConferenceEdit;
    QStackedWidget *stackedWidget_conference;
    QWidget *page_confName;
    QWidget *page_added;
    QWidget *page_deny;
    QWidget *page_exist;
    QLabel *label_staticConferenceCmd;
    QLabel *label_staticConferenceName;
    QLabel *label_addIco;
    QLabel *label_addedName;
    QLabel *label_denyName;
    QLabel *label_existIco;
    QLabel *label_existName;
    QPushButton *pushButton_staticConferenceCloseEdit;
    QFrame *frame_edit;
    QLabel *label_info;
    QPushButton *pushButton_editDesktopMode;
    QFrame *line_left;
    hlmb_clockWidget *widget_clock;
    QFrame *line_right;
    QPushButton *pushButton_preferences;
    QPushButton *pushButton_mainClose;

    QIcon m_lockIcon;
    QIcon m_unlockIcon;
    QMenu *m_powerMenu = nullptr;
    QTimer m_feedbackTimer;
    bool m_locked = false;
    int m_effectiveType = TabNone;
    int m_tabType = TabNone;
    QString m_lockedToolTip;
    QString m_unlockedToolTip;
    QString m_infoText;
    bool m_styling = false;
};
