#pragma once
// The camera window: a frameless main window with four video areas, of which one, two or all
// four show, a narrow strip of buttons above them, a context menu of actions, and a menu bar
// and tool bar hidden until Ctrl+Alt+K. Each area plays one stream through its own player and
// carries the door button of its door phone. The window keeps its place and size per layout;
// the door window (mode 1) also keeps which streams were open and whether it was open at exit.
// The call window (mode 2) stays on top, never takes the focus when shown, keeps no list of
// streams and stores its places in its own settings group. GUI thread only.

#include <QIcon>
#include <QMainWindow>
#include <QSet>
#include <QSharedPointer>

#include <array>
#include <memory>

class BaseForVlcWidget;
class DialogForURL;
class FrameLess;
class InstanceWrapForVLC;
class QAction;
class QShortcut;
class QTimer;
class ScreenNumber;
class StatusItem;
class VidMode;
class VlcWidgetVideo;

namespace Ui {
class MainVidWindow;
}

class MainVidWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum ClosingState { Open = 0, Closed = 1, Closing = 2 };
    // the extension text of a stream typed in by the user: "FROMURL" + area
    static const QLatin1String typedUrlMark;
    static constexpr int defaultWidth = 920;
    static constexpr int defaultHeight = 522;

    MainVidWindow(QWidget *parent, VidMode *vidMode, ScreenNumber *screenNumber);
    ~MainVidWindow() override;

    void openInArea1(const QString &url, const QString &idExtNo) { openInArea(1, url, idExtNo); }
    void openInArea2(const QString &url, const QString &idExtNo) { openInArea(2, url, idExtNo); }
    void openInArea3(const QString &url, const QString &idExtNo) { openInArea(3, url, idExtNo); }
    void openInArea4(const QString &url, const QString &idExtNo) { openInArea(4, url, idExtNo); }
    void openInArea(int area, const QString &url, const QString &idExtNo);

    InstanceWrapForVLC *getInstance1() const { return players[0]; }
    InstanceWrapForVLC *getInstance2() const { return players[1]; }
    InstanceWrapForVLC *getInstance3() const { return players[2]; }
    InstanceWrapForVLC *getInstance4() const { return players[3]; }
    InstanceWrapForVLC *getInstance(int area) const;
    int getClosingState() const { return closingState; }
    int getVidMode() const;
    // areas whose player exists and is active
    int activePlayersCount() const;
    QString areaUrl(int area) const;
    QString areaIdExtNo(int area) const;
    BaseForVlcWidget *overlay(int area) const;
    VlcWidgetVideo *videoWidget(int area) const;
    // the settings group of this window's places: "User_Call" or "User_VID"
    QString settingsGroup() const;

    void refreshLockIcon();
    void saveVidOpenedState();
    void quitVidWindow(std::shared_ptr<int> clear);
    void saveWindowGeometry();

signals:
    void sendingUrlToInstance1(QString url);
    void sendingUrlToInstance2(QString url);
    void sendingUrlToInstance3(QString url);
    void sendingUrlToInstance4(QString url);
    void doDefaultStuffWithTheDoor(QString idExtNo);

public slots:
    void moveMainWindowToLastPos(bool dontStealFocus);
    void moveMainWindowToLastPos();
    void moveMainWindowToLastPosDontStealFocus();
    void stopUnnesessaryWidgets(int n);
    void stopWidget(int n);
    void onDoorStateChanged(QSharedPointer<StatusItem> item);
    void clearEmptyVideoWidgets();
    void onResetWindowPosReq();

private slots:
    void on_actionokno_nr_1_triggered();
    void on_actionOkno_nr_2_triggered();
    void on_actionOkno_nr_3_triggered();
    void on_actionOkno_nr_4_triggered();
    void reactToDialogsUrl(int area, QString url);
    void checkIfGeometryChanged();
    void toggleMenu();
    void toggleLock4(bool checked);
    void toggleMaximized();
    void setMyStyleSheet();
    void on_pushButton_One_Four_released();
    void on_pushButton_Quit_released();
    void on_pushButton_Maximize_released();
    void disableActionCloseTransmission(int area);
    void openAllDoors();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupVlcPlayers();
    void setShortcuts();
    void applySingleAreaLayout();
    void showArea(int area, bool show);
    void askForUrl(int area);
    void saveSettings();
    void pressDoorOfArea(int area);
    QString geometryKey() const;
    bool isCallWindow() const;
    // a door can be opened for the area's stream: it belongs to an extension and was not typed in
    static bool isDoorExtension(const QString &idExtNo);

    Ui::MainVidWindow *ui;
    FrameLess *frameLess;
    QIcon fourIcon, blankIcon, fourBlackIcon, blankBlackIcon, expandIcon, returnNormalIcon;
    std::array<QIcon, 4> areaIcons;
    int closingState = Closed;
    std::array<QAction *, 4> closeTransmission{};
    QAction *closeAction;
    QAction *lockOn4Action;
    QAction *maximizeAction;
    std::array<InstanceWrapForVLC *, 4> players{};
    VidMode *vidMode;
    ScreenNumber *screenNumber;
    QShortcut *menuShortcut;
    bool menuVisible = false;
    DialogForURL *urlDialog;
    std::array<QString, 4> areaUrls;
    std::array<QString, 4> areaIdExtNos;
    QTimer *geometryTimer;
    // areas whose stream was moved to a lower area and is being stopped there
    QSet<int> movedAway;
};
