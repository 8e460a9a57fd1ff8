#pragma once
// One area of the video window: holds the area's video widget in its layout and lays the door
// button ("Open connected door/gate") over its lower right corner. The button is offered only
// for a stream of a door phone; it shows while the mouse is over the area, stays while the door
// is reported open or in alarm, and in the call window stays all the time. Its icon follows
// the door state the PBX reports. A press, or keypad Enter while it shows, emits
// doorButtonPressed. What the area's player has to say about its stream (a camera that cannot
// be reached, a refused login, a lost stream) lies over the picture in plain words; a notice
// that offers "Try again" emits retryRequested when it is pressed.

#include <QSharedPointer>
#include <QWidget>

class IconChooser;
class QFrame;
class QLabel;
class QPushButton;
class QShortcut;
class QTimer;
class StatusItem;
class VidMode;

namespace Ui {
class BaseForVlcWidget;
}

class BaseForVlcWidget : public QWidget
{
    Q_OBJECT
public:
    // the button's place: its 32-pixel square and a 6-pixel margin from the right and bottom
    static constexpr int buttonInset = 38;

    explicit BaseForVlcWidget(QWidget *parent = nullptr);
    ~BaseForVlcWidget() override;

    void setVidMode(VidMode *mode) { vidMode = mode; }
    void setHasDoor(bool b);
    void setCallMode(bool b);
    void setIconForDoorWidet(QSharedPointer<StatusItem> item);

    bool getHasDoor() const { return hasDoor; }
    QWidget *doorButton() const;

    // text is plain; offerRetry adds the "Try again" button; hideAfterMs > 0 takes the notice
    // away by itself after that long
    void showNotice(const QString &text, bool offerRetry = false, int hideAfterMs = 0);
    void hideNotice();
    // the notice's text while one is shown, else empty
    QString noticeText() const;
    QFrame *noticeFrame() const { return notice; }

signals:
    void doorButtonPressed();
    void retryRequested();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onShortcutActive();

private:
    bool inCallWindow() const;
    void showDoorButton(bool show);
    void processEvents();
    void placeNotice();

    Ui::BaseForVlcWidget *ui;
    VidMode *vidMode = nullptr;
    IconChooser *iconChooser;
    QShortcut *enterShortcut;
    QFrame *notice;
    QLabel *noticeLabel;
    QPushButton *retryButton;
    QTimer *noticeTimer;
    bool showButton = false;
    bool hovered = false;
    bool hasDoor = false;
};
