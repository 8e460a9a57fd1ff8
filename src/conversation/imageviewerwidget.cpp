/*
 * Shows one picture at a time, fitted to the window or in full size with panning by mouse, and
 * offers to save or copy its file. openImage asks PictureBound for the picture and shows whatever
 * state comes back; a later settled signal leads to showPicture again. m_image keeps the decoded
 * picture, from which both the fitted and the full-size pixmap are made. Saving and copying work
 * from the file at m_filePath instead. The window's place is kept in QSettings, written after a
 * delay.
 */
#include "imageviewerwidget.h"
#include "ui_imageviewerwidget.h"

#include "clipboardhelpers.h"
#include "platformuser.h"
#include "qmessageboxmultilang.h"
#include "transparentbuttonwidget.h"

#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QUrl>

namespace {

const char kGroup[] = "User_viewer";
const char kKey[] = "WindowPos";

// The size button's mode names what its next click brings: FullSizeMode while the picture is
// fitted, FitMode while it is in full size.
enum ButtonMode { SaveMode = 0, FullSizeMode = 1, FitMode = 2, CopyMode = 4 };

// A path without a slash comes back whole, since lastIndexOf then gives -1 and the cut starts at
// 0.
QString fileName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// the new offset of a picture of `size` in an area of `area` along one axis after a step:
// a picture smaller than the area stays where the layout put it; a larger one never uncovers
// the area
int panned(int offset, int step, int size, int area)
{
    if (size <= area)
        return offset;
    // With a size of 1000 in an area of 400 the offset stays within -600 to 0: from -580 a step of
    // -50 ends at -600, not at -630.
    return qBound(area - size, offset + step, 0);
}

} // namespace

ImageViewerWidget::ImageViewerWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::ImageViewerWidget), m_positionTimer(new QTimer(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_Hover);
    m_positionTimer->setInterval(positionDelayMs);
    // Each move or resize starts this single-shot timer anew, so dragging the window writes the
    // settings once it has rested, not at every event.
    m_positionTimer->setSingleShot(true);
    m_positionTimer->setTimerType(Qt::VeryCoarseTimer);
    connect(m_positionTimer, &QTimer::timeout, this, &ImageViewerWidget::saveWindowPos);

    m_saveButton = new TransparentButtonWidget(this);
    m_saveButton->setMode(SaveMode);
    m_sizeButton = new TransparentButtonWidget(this);
    m_sizeButton->setMode(FullSizeMode);
    m_copyButton = new TransparentButtonWidget(this);
    m_copyButton->setMode(CopyMode);
    for (TransparentButtonWidget *button : {m_saveButton, m_sizeButton, m_copyButton})
        button->hide();
    connect(m_saveButton, &TransparentButtonWidget::buttonReleased, this, &ImageViewerWidget::saveImageAs);
    connect(m_sizeButton, &TransparentButtonWidget::buttonReleased, this, [this] { setFullSize(!m_fullSize); });
    connect(m_copyButton, &TransparentButtonWidget::buttonReleased, this, &ImageViewerWidget::copyToClipboard);
    connect(PictureBound::instance(), &PictureBound::settled, this,
            [this](const QString &path, const QSize &fit, const PictureBound::Picture &picture) {
                // An answer for a picture opened earlier is dropped by the path check. The invalid
                // fit marks an answer to a request without a target size, the kind openImage
                // makes.
                if (path == m_filePath && !fit.isValid())
                    showPicture(picture);
            });
    restoreWindowPos();
}

ImageViewerWidget::~ImageViewerWidget()
{
    delete ui;
}

void ImageViewerWidget::restoreWindowPos()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    const QRect stored = settings.value(QLatin1String(kKey)).toRect();
    settings.endGroup();
    // Nothing stored yet reads as an empty rectangle; the present geometry is then saved as the
    // first one.
    if (stored.isEmpty()) {
        saveWindowPos();
        return;
    }
    resize(stored.size());
    // a place on a screen that is no longer there would leave the viewer out of sight
    for (const QScreen *screen : QGuiApplication::screens()) {
        // Just the top left corner has to lie on a screen. When it lies on none, the stored size
        // still applies and only the move is left out.
        if (screen->availableGeometry().contains(stored.topLeft())) {
            move(stored.topLeft());
            return;
        }
    }
    qDebug() << "ImageViewerWidget::restoreWindowPos" << "stored place is on no screen:" << stored;
}

void ImageViewerWidget::saveWindowPos()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    // pos() and size() are the counterparts of the move() and resize() in restoreWindowPos, so the
    // frame does not shift the window from one start to the next.
    settings.setValue(QLatin1String(kKey), QRect(pos(), size()));
    settings.endGroup();
}

void ImageViewerWidget::openImage(const QString &path)
{
    // decoded off the GUI thread: the window opens at once and the picture comes when it is ready
    m_filePath = path;
    // m_filePath must be set before this, as the settled handler compares against it. A picture
    // still pending empties the view here, so the previous one does not remain under the new
    // title.
    showPicture(PictureBound::instance()->request(path, QSize()));
    setWindowTitle(fileName(path));
    if (isMinimized()) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    } else if (isVisible()) {
        activateWindow();
    } else {
        show();
        activateWindow();
    }
}

void ImageViewerWidget::showPicture(const PictureBound::Picture &picture)
{
    m_state = int(picture.state);
    // In any state but Ready the image is null, which makes fittedPixmap return an empty pixmap
    // and clears the label.
    m_image = picture.state == PictureBound::State::Ready ? picture.image : QImage();
    // the fitted size needs the scroll area's size: lay the window out before it is first shown
    if (!isVisible() && layout())
        layout()->activate();
    m_fullSize = false;
    setCursor(picture.state == PictureBound::State::Pending ? Qt::BusyCursor : Qt::ArrowCursor);
    ui->label_view->setPixmap(fittedPixmap());
    if (picture.state == PictureBound::State::Refused) {
        // what cannot be shown as a picture is shown as the file it is
        ui->label_view->setTextFormat(Qt::RichText);
        // The text has to follow setPixmap: a label holds either a pixmap or a text, and the later
        // call wins.
        ui->label_view->setText(PictureBound::asFileHtml(picture.path, picture.bytes));
    }
    setSizeMode(FullSizeMode);
    // the picture came while the pointer is over the window: its buttons as on entering
    if (underMouse())
        showButtons();
}

QPixmap ImageViewerWidget::fittedPixmap()
{
    if (m_image.isNull()) {
        m_scaledDown = false;
        return QPixmap();
    }
    const QSize area = ui->scrollArea->size();
    // Only a picture smaller than the area in both directions is shown as it is. Otherwise it is
    // scaled with its proportions kept: 1600×900 in an area of 800×600 becomes 800×450.
    // m_scaledDown records the choice and decides in showButtons whether the size button appears.
    if (m_image.width() < area.width() && m_image.height() < area.height()) {
        m_scaledDown = false;
        return QPixmap::fromImage(m_image);
    }
    m_scaledDown = true;
    return QPixmap::fromImage(m_image.scaled(area, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void ImageViewerWidget::setSizeMode(int mode)
{
    m_sizeMode = mode;
    m_sizeButton->setMode(mode);
}

void ImageViewerWidget::setFullSize(bool on)
{
    m_fullSize = on;
    if (on) {
        setCursor(Qt::OpenHandCursor);
        // Taken from m_image, as the label's present pixmap may be the reduced one. m_scaledDown
        // is left alone, so the size button stays available for the way back.
        ui->label_view->setPixmap(QPixmap::fromImage(m_image));
        setSizeMode(FitMode);
    } else {
        setCursor(Qt::ArrowCursor);
        ui->label_view->setPixmap(fittedPixmap());
        setSizeMode(FullSizeMode);
    }
}

void ImageViewerWidget::mousePressEvent(QMouseEvent *event)
{
    // The starting point for the first step that mouseMoveEvent measures.
    m_lastMousePos = event->pos();
    if (m_fullSize)
        setCursor(Qt::ClosedHandCursor);
    QWidget::mousePressEvent(event);
}

void ImageViewerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_fullSize)
        setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

void ImageViewerWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setFullSize(!m_fullSize);
    QWidget::mouseDoubleClickEvent(event);
}

void ImageViewerWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_fullSize) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint step = event->pos() - m_lastMousePos;
    const QSize area = ui->scrollArea->viewport()->size();
    const QSize label = ui->label_view->size();
    // The label's place in the viewport is its current offset, zero or negative along an axis on
    // which the picture is larger than the area.
    const QPoint offset = ui->label_view->mapTo(ui->scrollArea->viewport(), QPoint(0, 0));
    // The distance really moved after the limits are applied, which is 0 along an axis where the
    // picture fits.
    const int dx = panned(offset.x(), step.x(), label.width(), area.width()) - offset.x();
    const int dy = panned(offset.y(), step.y(), label.height(), area.height()) - offset.y();
    // Moves the label inside the contents widget directly; the offset is read back from the
    // label's position at the next event.
    if (dx != 0 || dy != 0)
        ui->scrollAreaWidgetContents->scroll(dx, dy);
    m_lastMousePos = event->pos();
}

void ImageViewerWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // Escape works in two stages: it first leaves the full size, and closes the viewer only when
    // the picture is fitted.
    if (m_fullSize) {
        setFullSize(false);
        return;
    }
    close();
    emit setFocusToWriteMessage();
}

void ImageViewerWidget::enterEvent(QEvent *event)
{
    showButtons();
    QWidget::enterEvent(event);
}

void ImageViewerWidget::showButtons()
{
    // Placed from the right edge leftwards, each button from its neighbour's position, so the
    // order matters. With a window 800 wide and buttons 30 wide they stand at 760, 725 and 690.
    m_saveButton->move(width() - m_saveButton->width() - 10, 14);
    m_copyButton->move(m_saveButton->x() - m_copyButton->width() - 5, 14);
    m_saveButton->show();
    m_copyButton->show();
    m_sizeButton->setVisible(m_scaledDown);
    if (m_scaledDown)
        m_sizeButton->move(m_copyButton->x() - m_sizeButton->width() - 5, 14);
}

void ImageViewerWidget::leaveEvent(QEvent *event)
{
    for (TransparentButtonWidget *button : {m_saveButton, m_sizeButton, m_copyButton})
        button->hide();
    QWidget::leaveEvent(event);
}

void ImageViewerWidget::moveEvent(QMoveEvent *event)
{
    m_positionTimer->start();
    QWidget::moveEvent(event);
}

void ImageViewerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The fitted pixmap depends on the area's size, so a resize makes it anew and ends the full
    // size.
    m_fullSize = false;
    setCursor(Qt::ArrowCursor);
    ui->label_view->setPixmap(fittedPixmap());
    setSizeMode(FullSizeMode);
    m_positionTimer->start();
}

bool ImageViewerWidget::saveCopyTo(const QString &target, QString *error) const
{
    // Written beside the target and renamed over it only when complete: an existing file is
    // replaced, but never lost to a copy that fails half-way (or to saving the picture onto
    // its own file).
    QFile source(m_filePath);
    QSaveFile out(target);
    bool ok = source.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        // An empty chunk before the end of the source means a failed read, and a short write
        // counts as failure too; either ends the loop. A file of 150000 bytes goes in pieces of
        // 65536, 65536 and 18928.
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    // The source's error is checked once more, because a failed read must not lead to a commit.
    // Without commit, QSaveFile discards what was written and the target stays as it was.
    if (ok && source.error() == QFileDevice::NoError)
        ok = out.commit();
    else
        ok = false;
    if (!ok) {
        // The source's error goes first, since the output has none to report when reading failed.
        const QString reason = source.error() != QFileDevice::NoError ? source.errorString() : out.errorString();
        qDebug() << "ImageViewerWidget::saveCopyTo" << m_filePath << "->" << target << reason;
        if (error)
            *error = reason;
    }
    return ok;
}

void ImageViewerWidget::saveImageAs()
{
    const QString proposed = PlatformUser::downloadFolder() + QLatin1Char('/') + fileName(m_filePath);
    const QString target = QFileDialog::getSaveFileName(nullptr, tr("Save file as..."), proposed, tr("All Files (*)"));
    // An empty name means the dialog was cancelled.
    if (target.isEmpty())
        return;
    QString error;
    if (!saveCopyTo(target, &error))
        QMessageBoxMultiLang::warning(this, tr("Save file as..."),
                                      tr("The picture could not be saved as \"%1\": %2. Choose another folder or name.")
                                          .arg(target, error),
                                      QMessageBox::Ok, QMessageBox::NoButton);
}

void ImageViewerWidget::copyToClipboard()
{
    auto *data = new QMimeData;
    // the file's URL as a file manager pastes it: blanks, "#" and other letters encoded
    data->setData(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(m_filePath).toEncoded());
    setClipboardMimeData(data);
}

// Empty while the label shows a pixmap; after a refused picture it is the HTML that showPicture
// set.
QString ImageViewerWidget::shownText() const
{
    return ui->label_view->text();
}
