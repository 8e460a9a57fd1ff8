#pragma once
// The window in which a picture of a conversation is looked at: fitted to the window or at full
// size (panned with the mouse), saved as a copy, or put on the clipboard as a file. One viewer
// lives as long as the messaging window; closing only hides it. Its geometry is kept in the
// installation settings ("User_viewer"/"WindowPos").

#include "picturebound.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QTimer;
class TransparentButtonWidget;
namespace Ui {
class ImageViewerWidget;
}

class ImageViewerWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int positionDelayMs = 1000;

    explicit ImageViewerWidget(QWidget *parent = nullptr);
    ~ImageViewerWidget() override;

    void openImage(const QString &path);

    // for the tests: what the window shows
    QImage image() const { return m_image; }
    QString filePath() const { return m_filePath; }
    // the picture's state: decoding, shown, or refused and shown as a file
    PictureBound::State pictureState() const { return PictureBound::State(m_state); }
    QString shownText() const;
    bool isFullSize() const { return m_fullSize; }
    bool isScaledDown() const { return m_scaledDown; }
    TransparentButtonWidget *saveButton() const { return m_saveButton; }
    TransparentButtonWidget *sizeButton() const { return m_sizeButton; }
    TransparentButtonWidget *copyButton() const { return m_copyButton; }
    int sizeButtonMode() const { return m_sizeMode; }
    const QTimer *positionTimer() const { return m_positionTimer; }

    // copies the picture's file byte for byte, replacing an existing file; false with the reason
    bool saveCopyTo(const QString &target, QString *error = nullptr) const;

signals:
    void setFocusToWriteMessage();

public slots:
    void saveImageAs();
    void copyToClipboard();
    void saveWindowPos();
    void setFullSize(bool on);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap fittedPixmap();
    void showPicture(const PictureBound::Picture &picture);
    void setSizeMode(int mode);
    // the buttons over the picture, the size button only for a picture fitted down
    void showButtons();
    void restoreWindowPos();

    Ui::ImageViewerWidget *ui;
    QImage m_image;
    QString m_filePath;
    QTimer *m_positionTimer;
    TransparentButtonWidget *m_saveButton;
    TransparentButtonWidget *m_sizeButton;
    TransparentButtonWidget *m_copyButton;
    bool m_fullSize = false;
    QPoint m_lastMousePos;
    bool m_scaledDown = false;
    int m_sizeMode = 1;
    int m_state = int(PictureBound::State::Pending);
};
