#pragma once
// The panel at the top of the main window: the user's own name, presence and status info text,
// the status menu, the search and dial line with its dialpad and call menu, and the place of the
// call status strip. It sends nothing to the PBX itself: every request leaves as a signal.

#include "callitem.h"

#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

namespace Ui {
class UserWidget;
}
class AppInfoEditForm;
class DynamicWidget;
class IconChooser;
class QAction;
class QFrame;
class QKeyEvent;
class QMenu;
class QPushButton;
class QStandardItem;

class QLabel;

class UserWidget : public QWidget
{
    Q_OBJECT
public:
    enum SearchState { SearchActive = 0, SearchIdle = 1 };

    explicit UserWidget(QWidget *parent = nullptr);
    ~UserWidget() override;

    SearchState currentSearchState() const { return searchState; }
    QString statusInfo() const { return statusInfoText; }
    // the status info text as painted: shortened to its row
    QString paintedStatusInfo() const { return paintedText; }
    // the call status strip's place in the panel (row 7)
    DynamicWidget *callStrip() const { return callStatusStrip; }

    // the long intervals, shortened by tests only
    void setSearchIntervals(int idleCheckMs, int timeoutMs);

    // the words under the dial line while a refused dial's reason shows, else empty
    QString dialRefusalText() const;

public slots:
    void setupFromStandardItem(QStandardItem *userItem);
    // A dial was refused (plain text): when it is the number last dialled from this panel's
    // line, the reason shows under the line until the line changes, the number stays in the line
    // to be dialled again, and true is returned; otherwise nothing happens here.
    bool showCallNotPlaced(const QString &number, const QString &reason);
    void setUserNameAndNumber(const QString &userName, const QString &userNumber, bool isDisconnected);
    void setUserNameAndNumber(const QString &userName, const QString &userNumber)
    {
        setUserNameAndNumber(userName, userNumber, false);
    }
    void setDisconnectedWithPBX();
    // the call status strip: the user's phone, the calls the softphone manager passes on
    void setDamagedState(bool damage);
    void onCallStateChanged(QSharedPointer<CallItem> callItm, bool isHolded);
    void onShowHoldPrepareState();
    void showTransferInfo();
    void onCancelHoldPrepareStatee();
    void showCallWidgetButtonReleased();
    void externalProtocolCall(const QString &number);
    void searchWithKey(const QString &key);
    void switchSearchState(UserWidget::SearchState state, bool changeFocus);
    void switchSearchState(UserWidget::SearchState state) { switchSearchState(state, true); }
    void hideSearchWidget();
    void onPushButtonSearchClicked();
    void onPushButtonDialerClicked();
    bool isCallButtonVisible() const;
    void changeFocusEnable(bool enable);
    void showLogoutAccButton(bool show);
    void setFullSyncView(bool enable);
    bool eventFilter(QObject *obj, QEvent *ev) override;

signals:
    void buttonMessageActionChosen(int index);
    void changeAppInfoSignal(QString text);
    void callRequested(QString number);
    void openSendSMSforNumber(QString number);
    void addNewContactEmited();
    void sendSearchUpdate(QString text);
    void searchTextEditEscapePressed();
    void extraKeyPressed(QKeyEvent *event);
    void preferenceWindowRequested();
    void logoutAccReq();
    void userWidgetEntered();
    // the strip's requests: end the current call, show the call window, cancel the transfer
    void endCall(QString cr, QString cause);
    void onShowCallWidgetButtonReleased();
    void cancelHold();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onPushButtonDigitPressed(QPushButton *b, const QString &digit);
    void onInfoStatusButtonClicked();
    void on_pushButton_editAppInfo_released();
    void on_lineEditFind_textChanged(const QString &text);
    void on_toolButton_released();
    void onSendSMSAtivated();
    void onExtraKeyReact(QKeyEvent *event);
    void onActionTriggered();

private:
    void buildGrid();
    void buildDialpad();
    void onStatusActionTriggered(bool checked);
    // the status menu's check on the user's own messaging state
    void markCurrentState(const QString &appState);
    void onSearchIdleTick();
    // the line's text through the dial-string cleaner; false (and the user told why) when it
    // cannot be dialled
    bool takeNumber(QString *number);
    void showCallControls(bool show);

    Ui::UserWidget *ui;
    QPushButton *statusButton;
    QPushButton *searchButton;
    QPushButton *dialpadButton;
    QPushButton *settingsButton;
    QPushButton *logoutAccButton;
    QFrame *dialpadFrame;
    QMenu *statusMenu;
    QMenu *callMenu;
    QAction *backspaceAction;
    QList<QAction *> statusActions;
    DynamicWidget *callStatusStrip;
    QLabel *dialRefusal;
    // the number the refusal is about, and whether one came while the dial was being sent
    QString refusedNumber;
    QString lastDialled;
    bool dialRefused = false;
    AppInfoEditForm *appInfoEditForm;
    IconChooser *iconChooser;
    QTimer searchIdleTimer;
    QTimer searchTimeoutTimer;

    SearchState searchState = SearchIdle;
    bool typingFlag = false;
    bool disconnectedFlag = true;
    int lastCallState = -1;
    bool idleTickSeen = false;
    bool checkedStates[5] = {false, false, false, false, false};
    QString statusInfoText; // plain text
    QString paintedText;
    QString lastAppInfo; // plain text, as the user typed it
};
