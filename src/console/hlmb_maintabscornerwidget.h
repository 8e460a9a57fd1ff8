#pragma once
// The corner of the console's main tabs: the mini call widget, the box of the conference room in
// edit with the outcome of adding a number (1.5 s), the lock of the current tab, the clock, the
// preferences button (handled by the console window) and the power menu. It keeps the lock state
// and asks the console window to change it (changeLockMode); the window decides and calls
// toggleLock back.
//
// Its size is that of the most it can show, whatever it shows now: a call coming or going, a lock
// or a room in edit change nothing around it. Where one row is too narrow for all of it, the
// mini call widget takes a second row (setTwoRows; the console window decides).

#include "ttabtype.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>

class HLMB_MiniCallWidget;
class QFrame;
class QHBoxLayout;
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
    // the mini call widget in a row of its own under the rest
    void setTwoRows(bool twoRows);
    // Where even two rows are wider than the room: the lock's words give way (the lock's icon and
    // its tool tip still say what is unlocked), so that no part lies over the lock.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    bool isTwoRows() const { return m_twoRows; }
    // the size the corner asks for in either arrangement (the same whatever it shows)
    QSize arrangedSizeHint(bool twoRows);
    // in two rows, the room the mini call widget's row takes at the corner's right end, with the
    // corner's margins; an invalid size in one row
    QSize callRowFoot() const;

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
    // the lock's text keeps the width of the longest one
    void reserveRoom();

    HLMB_MiniCallWidget *widget_forMiniCallWidget = nullptr;
    QWidget *widget_staticConferenceEdit = nullptr;
    QStackedWidget *stackedWidget_conference = nullptr;
    QWidget *page_confName = nullptr;
    QWidget *page_added = nullptr;
    QWidget *page_deny = nullptr;
    QWidget *page_exist = nullptr;
    QLabel *label_staticConferenceCmd = nullptr;
    QLabel *label_staticConferenceName = nullptr;
    QLabel *label_addIco = nullptr;
    QLabel *label_addedName = nullptr;
    QLabel *label_denyName = nullptr;
    QLabel *label_existIco = nullptr;
    QLabel *label_existName = nullptr;
    QPushButton *pushButton_staticConferenceCloseEdit = nullptr;
    QFrame *frame_edit = nullptr;
    QLabel *label_info = nullptr;
    QPushButton *pushButton_editDesktopMode = nullptr;
    QFrame *line_left = nullptr;
    hlmb_clockWidget *widget_clock = nullptr;
    QFrame *line_right = nullptr;
    QPushButton *pushButton_preferences = nullptr;
    QPushButton *pushButton_mainClose = nullptr;

    QIcon m_lockIcon;
    QIcon m_unlockIcon;
    QMenu *m_powerMenu = nullptr;
    QHBoxLayout *m_topRow = nullptr;
    QHBoxLayout *m_callRow = nullptr;
    bool m_twoRows = false;
    bool m_compact = false;
    QTimer m_feedbackTimer;
    bool m_locked = false;
    int m_effectiveType = TabNone;
    int m_tabType = TabNone;
    QString m_lockedToolTip;
    QString m_unlockedToolTip;
    QString m_infoText;
    bool m_styling = false;
};
