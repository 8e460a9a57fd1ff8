/*
 * Lists the files shared in a conversation and lets the user view, save or find one. Lists enter
 * through onSendFileListToBrowser and stay in currentList until openBrowser starts the first pass;
 * startPass hands the worker a copy, and onPassFinished fills both models on the GUI thread. Lists
 * that come during a pass gather in pendingList, from which the end of that pass starts the next.
 * Choosing a picture leads through showIndexImage to PictureBound, whose answer reaches
 * showPreview directly or by the settled signal. The stop flag, shared with the worker, is set
 * only by the destructor.
 */
#include "chatterlytabbackground.h"
#include "ui_chatterlytabbackground.h"

#include "closewidget.h"
#include "lookwatch.h"
#include "messaginglook.h"
#include "messagetext.h"
#include "picturebound.h"
#include "platformuser.h"
#include "qmessageboxmultilang.h"
#include "singlemessagingwidget.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QDateTime>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtConcurrent>

#include <algorithm>

namespace {

const QString kFileIcon = QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_file_present_black_24dp.png");

// Takes the part after the last "/": "/a/b/c.png" gives "c.png", a path without a slash comes back
// whole, and one ending in a slash gives an empty name.
QString fileNameOf(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

} // namespace

ChatterlyTabBackground::ChatterlyTabBackground(const QString &extNo, QWidget *parent)
    : QWidget(parent), ui(new Ui::ChatterlyTabBackground), extNo(extNo), imagesModel(new QStandardItemModel(this)),
      filesModel(new QStandardItemModel(this)), stopFlag(std::make_shared<std::atomic<bool>>(false))
{
    ui->setupUi(this);
    ui->listView_browser->setModel(imagesModel);
    ui->listView_browser->setWrapping(false);
    ui->listView_files->setModel(filesModel);
    ui->listView_files->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(ui->listView_browser->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChatterlyTabBackground::onSelectionChanged);
    // The range changes when thumbnails are added or the view gets narrower, which is when the
    // scroll bar may appear or go and the strip needs another height.
    connect(ui->listView_browser->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &ChatterlyTabBackground::adjustBrowserHeight);
    connect(&watcher, &QFutureWatcherBase::finished, this, &ChatterlyTabBackground::onPassFinished);
    // An answer counts only if it is for the file now chosen, so a slow picture cannot replace one
    // picked later. An invalid fit marks the unscaled request that showIndexImage makes; answers
    // for a given size are passed over.
    connect(PictureBound::instance(), &PictureBound::settled, this,
            [this](const QString &path, const QSize &fit, const PictureBound::Picture &picture) {
                if (path == previewPath && !fit.isValid())
                    showPreview(picture);
            });

    LookWatch::follow(this, [this] {
        const MessagingLook::Colours look = MessagingLook::colours();
        ui->tabWidget->tabBar()->setStyleSheet(
            QStringLiteral("QTabBar::tab {     background: %1;     border-top-left-radius: 1px;     "
                           "border-top-right-radius: 1px;     border: 2px solid %2;    min-width: 8ex;     padding: 2px; } "
                           "QTabBar::tab:selected {     background: %3;     border-bottom: 2px  solid #f089ac; } "
                           "QTabBar::tab:hover {     border: 2px solid lightblue;} QTabBar::tab:selected:hover{     "
                           "border: 2px solid lightblue;    border-bottom: 2px  solid #f089ac; } ")
                .arg(MessagingLook::c(look.tab), MessagingLook::c(look.border), MessagingLook::c(look.window)));
    });
    ui->tabWidget->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; }"));
    ui->scrollArea->setStyleSheet(QStringLiteral("background-color:transparent;"));
    setAutoFillBackground(true);
    ui->stackedWidget->setCurrentWidget(ui->page_chat);
    ui->tabWidget->setCurrentIndex(0);
    // Stays hidden until showIndexImage has a picture to describe.
    ui->frame_menu_img->hide();
    onSetEmptyFilesListView(true);

    // The button lies over the pictures tab outside any layout, so resizeEvent has to place it and
    // raise it above its siblings.
    closeButton = new CloseWidget(ui->tab_images);
    closeButton->setFixedSize(24, 24);
    closeButton->show();
    connect(closeButton, &CloseWidget::closeButtonReleased, this, &ChatterlyTabBackground::onCloseButtonReleased);
    MessagingLook::followLook(this);
}

// Raises the stop flag before waiting: the pass looks at it before each file, so the wait lasts at
// most as long as the file in hand instead of the whole list. The form is deleted last.
ChatterlyTabBackground::~ChatterlyTabBackground()
{
    QElapsedTimer waited;
    waited.start();
    *stopFlag = true;
    watcher.waitForFinished();
    qDebug() << "ChatterlyTabBackground::~ChatterlyTabBackground waited" << waited.elapsed() << "ms for the file lists";
    delete ui;
}

QWidget *ChatterlyTabBackground::chatPage() const
{
    return ui->page_chat;
}

bool ChatterlyTabBackground::isBrowserShown() const
{
    return ui->stackedWidget->currentWidget() == ui->page_browser;
}

QString ChatterlyTabBackground::viewText() const
{
    return ui->label_view->text();
}

// A call turns IDLE into NEWCALL and NEWMESSAGE into NEWMESSAGEandCALL. In the other two states
// the call is already noted, so a repeated one changes nothing; only resetTabState goes back to
// IDLE.
void ChatterlyTabBackground::addNewCallState()
{
    if (state == IDLE)
        state = NEWCALL;
    else if (state == NEWMESSAGE)
        state = NEWMESSAGEandCALL;
}

void ChatterlyTabBackground::addNewMessageState()
{
    if (state == IDLE)
        state = NEWMESSAGE;
    else if (state == NEWCALL)
        state = NEWMESSAGEandCALL;
}

// The first opening starts the pass over what has been collected so far, so a conversation whose
// browser stays closed costs no file checks or thumbnails. Later openings show the models as they
// are.
void ChatterlyTabBackground::openBrowser()
{
    ui->stackedWidget->setCurrentWidget(ui->page_browser);
    ui->listView_browser->setFocus();
    // There is no event to hand on here; the null call only brings the strip height, the fitted
    // picture and the close button up to date with the page now shown.
    resizeEvent(nullptr);
    if (!loaded) {
        loaded = true;
        startPass();
    }
}

// ---- the lists ---------------------------------------------------------------------------------

QVector<ChatterlyTabBackground::SharedFile> ChatterlyTabBackground::toSharedFiles(const QList<QStandardItem *> &list)
{
    QVector<SharedFile> files;
    for (const QStandardItem *item : list) {
        SharedFile file;
        file.path = item->data(SharedFilePathRole).toString();
        // Sub-type 1 goes to the pictures; any other value, or none at all (which reads as 0),
        // goes to the files.
        file.image = item->data(SharedFileSubTypeRole).toInt() == 1;
        file.key = item->data(SharedFileKeyRole).toString();
        file.sender = item->data(SharedFileSenderRole).toString();
        file.date = item->data(SharedFileDateRole).toString();
        files << file;
    }
    return files;
}

void ChatterlyTabBackground::onSendFileListToBrowser(QList<QStandardItem *> list, bool append)
{
    // the entries are given in the conversation's order, oldest first
    QVector<SharedFile> files = toSharedFiles(list);
    // The items belong to this page, and their data has been copied, so they are freed here, ahead
    // of the early returns below.
    qDeleteAll(list);
    for (const SharedFile &file : qAsConst(files))
        qDebug() << "ChatterlyTabBackground::onSendFileListToBrowser" << file.path << QFile::exists(file.path);
    if (*stopFlag)
        return;
    // During a pass the entries are only stored, still oldest first. An append extends what waits;
    // a full list discards it and sets pendingReplace, which later appends leave set. So append a,
    // b, then full c, d, then append e leaves c, d, e waiting as a replacement.
    if (watcher.isRunning()) {
        if (append) {
            pendingList += files;
        } else {
            pendingList = files;
            pendingReplace = true;
        }
        pendingWaiting = true;
        return;
    }
    // From here on the order is newest first, which is the order of the rows in both views.
    std::reverse(files.begin(), files.end());
    if (loaded) {
        currentList = files;
        appendMode = append;
        startPass();
    } else {
        // collected until the panel is opened; a full list replaces what was collected
        currentList = append ? files + currentList : files;
        // Before the first pass the models are empty and currentList holds everything, so that
        // pass has to fill them from scratch.
        appendMode = false;
    }
}

namespace {
// Pictures whose thumbnail could not be made, by path, size and time of change: every pass over
// the shared files would otherwise pay for the same failure again. Passes of every page run in
// the thread pool.
QMutex failedThumbnailsMutex;
QSet<QString> failedThumbnails;
constexpr int MaxRememberedFailures = 10000;

// Size and time of change are part of the key, so a file that is replaced or finishes downloading
// under the same path gets a new key and is tried again.
QString failureKey(const QFileInfo &info)
{
    return info.absoluteFilePath() + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n')
           + QString::number(info.lastModified().toMSecsSinceEpoch());
}
} // namespace

// Runs on a pool thread, which is why it works with QImage; QPixmap is left to the GUI thread in
// onPassFinished.
QImage ChatterlyTabBackground::thumbnailFor(const QString &path)
{
    const QFileInfo info(path);
    const QString thumbnail = info.dir().filePath(QStringLiteral("thumbnail.jpg"));
    // A "thumbnail.jpg" in the picture's folder is decoded in place of the picture, and a failure
    // is then remembered for that file.
    const QFileInfo source(QFile::exists(thumbnail) ? thumbnail : path);
    const QString key = failureKey(source);
    {
        // The lock ends with this block: decoding must not hold up the passes of other pages, and
        // the lambda below takes the same non-recursive mutex again.
        QMutexLocker lock(&failedThumbnailsMutex);
        if (failedThumbnails.contains(key))
            return QImage();
    }
    const auto failed = [&key, &source](const QString &reason) {
        qDebug() << "ChatterlyTabBackground::thumbnailFor" << "no thumbnail of" << source.filePath() << reason;
        QMutexLocker lock(&failedThumbnailsMutex);
        // A full set is emptied as a whole, which bounds the memory; the cost is one more attempt
        // for each forgotten file.
        if (failedThumbnails.size() >= MaxRememberedFailures)
            failedThumbnails.clear();
        failedThumbnails.insert(key);
        return QImage();
    };
    // A downloaded file may declare any size: its header is measured before a pixel is read.
    QString reason;
    const QImage image = PictureBound::decodeFile(source.filePath(), QSize(400, 400), &reason);
    if (image.isNull())
        return failed(reason);
    const int w = image.width();
    const int h = image.height();
    const int side = qMin(w, h);
    // Cuts the centre square: an image of 400 x 300 has side 300 and starts at x = 50, y = 0, and
    // the result is scaled to 80 x 80. A portrait image is cut at top and bottom instead.
    const QImage square = image.copy(w > h ? (w - h) / 2 : 0, h > w ? (h - w) / 2 : 0, side, side);
    return square.scaledToHeight(80, Qt::SmoothTransformation);
}

// The worker gets its own copies of the list and of the pointer to the stop flag and touches no
// member of the page, so currentList may change while it runs. The watcher reports the end to
// onPassFinished.
void ChatterlyTabBackground::startPass()
{
    if (*stopFlag)
        return;
    const QVector<SharedFile> list = currentList;
    std::shared_ptr<std::atomic<bool>> stop = stopFlag;
    watcher.setFuture(QtConcurrent::run([list, stop]() {
        QVector<SharedFile> found;
        for (SharedFile file : list) {
            if (*stop) {
                qDebug() << "ChatterlyTabBackground::fillListsOfFiles stopped";
                return QVector<SharedFile>();
            }
            // Files that are no longer on the disk are left out of the lists.
            if (!QFile::exists(file.path))
                continue;
            if (file.image)
                file.thumbnail = thumbnailFor(file.path);
            // A picture without a thumbnail is listed all the same, with an empty icon, and can
            // still be chosen and saved.
            found << file;
        }
        return found;
    }));
}

// Moves the result of a pass into the models on the GUI thread, chooses the first new entry of
// each kind, and then starts the next pass if entries have come in the meantime.
void ChatterlyTabBackground::onPassFinished()
{
    // result() needs a stored result, so a future without one is turned away first.
    if (*stopFlag || watcher.future().resultCount() == 0)
        return;
    const QVector<SharedFile> found = watcher.result();
    if (!appendMode) {
        imagesModel->clear();
        filesModel->clear();
    }
    int imageRow = 0;
    int fileRow = 0;
    bool firstImage = true;
    bool firstFile = true;
    for (const SharedFile &file : found) {
        if (file.image) {
            auto *item = new QStandardItem;
            item->setData(file.path, SharedFilePathRole);
            item->setData(file.key, SharedFileKeyRole);
            item->setData(file.sender, SharedFileSenderRole);
            item->setData(file.date, SharedFileDateRole);
            // QPixmap belongs to the GUI thread, so the conversion from the worker's QImage waits
            // until here.
            item->setData(QPixmap::fromImage(file.thumbnail), Qt::DecorationRole);
            item->setToolTip(fileNameOf(file.path));
            // Appended entries are newer than the rows already there. Counting up from row 0 puts
            // them on top and keeps their own order: new e, d above old c, b gives e, d, c, b.
            if (appendMode)
                imagesModel->insertRow(imageRow++, item);
            else
                imagesModel->appendRow(item);
            if (firstImage) {
                firstImage = false;
                // The index exists only once the item is in the model. Making it current also
                // selects it, which leads through onSelectionChanged to the preview.
                onSetFirstOnListImages(item->index());
            }
        } else {
            auto *name = new QStandardItem(QIcon(kFileIcon), fileNameOf(file.path));
            name->setData(file.path, SharedFilePathRole);
            name->setData(file.key, SharedFileKeyRole);
            // Only the name in column 0 carries the path and the key; chosenEntry relies on this.
            QList<QStandardItem *> row{name, new QStandardItem(file.sender), new QStandardItem(file.date)};
            if (appendMode)
                filesModel->insertRow(fileRow++, row);
            else
                filesModel->appendRow(row);
            if (firstFile) {
                firstFile = false;
                onSetEmptyFilesListView(false);
                onSetFirstOnListOther(name->index());
            }
        }
    }
    // clear() also drops the columns and the first picture brings one back, so no columns means no
    // picture has been added since.
    if (imagesModel->columnCount() == 0) {
        ui->label_view->setPixmap(QPixmap());
        ui->label_view->setText(tr("No images in conversation..."));
        ui->frame_menu_img->hide();
        ui->label_imgName->clear();
        currentImage = QImage();
    }
    onSetEmptyFilesListView(filesModel->rowCount() == 0);
    emit listsFilled();

    if (pendingWaiting && !*stopFlag) {
        QVector<SharedFile> next = pendingList;
        // What waited is still oldest first and is turned round once, here. The waiting fields are
        // reset before the pass starts, so entries that come during it begin a new batch.
        std::reverse(next.begin(), next.end());
        currentList = next;
        appendMode = !pendingReplace;
        pendingList.clear();
        pendingWaiting = false;
        pendingReplace = false;
        startPass();
    }
}

void ChatterlyTabBackground::onSetFirstOnListImages(QModelIndex idx)
{
    adjustBrowserHeight();
    ui->listView_browser->setCurrentIndex(idx);
}

void ChatterlyTabBackground::onSetFirstOnListOther(QModelIndex idx)
{
    ui->listView_files->setCurrentIndex(idx);
}

void ChatterlyTabBackground::onSetEmptyFilesListView(bool isEmpty)
{
    ui->listView_files->setVisible(!isEmpty);
    ui->frame_menu_files->setVisible(!isEmpty);
    ui->label_noFiles->setVisible(isEmpty);
}

// ---- the picture -------------------------------------------------------------------------------

void ChatterlyTabBackground::onSelectionChanged()
{
    const QModelIndexList selected = ui->listView_browser->selectionModel()->selectedIndexes();
    // The selection also becomes empty, for instance when the model is cleared; the preview then
    // stays until something else is chosen.
    if (selected.isEmpty())
        return;
    showIndexImage(selected.first());
    ui->listView_browser->setCurrentIndex(selected.first());
}

void ChatterlyTabBackground::showIndexImage(QModelIndex index)
{
    if (!index.isValid())
        return;
    ui->frame_menu_img->show();
    // Rich text collapses ordinary spaces, so the gaps between the fields are made of eight
    // non-breaking ones.
    const QString space = QString(8, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    // The label shows rich text, so names, senders and dates are escaped; otherwise a file called
    // "a<b>.png" would lose part of its name as a tag.
    ui->label_imgName->setText(
        QStringLiteral("<b>") + tr("File: ") + QStringLiteral("</b>&nbsp;") +
        fileNameOf(index.data(SharedFilePathRole).toString()).toHtmlEscaped() + space + QStringLiteral("<b>") +
        tr("Sender: ") + QStringLiteral("</b>&nbsp;") + index.data(SharedFileSenderRole).toString().toHtmlEscaped() +
        space + QStringLiteral("<b>") + tr("Date: ") + QStringLiteral("</b>&nbsp;") +
        index.data(SharedFileDateRole).toString().toHtmlEscaped());
    // decoded off the GUI thread; the picture comes when it is ready, a refused one as a file
    previewPath = index.data(SharedFilePathRole).toString();
    // previewPath is set before the request, since the settled signal is compared with it. The
    // empty size asks for the picture unscaled.
    showPreview(PictureBound::instance()->request(previewPath, QSize()));
}

// Shows whatever state the picture is in: the image when Ready, a file entry when Refused, and an
// empty area with a busy cursor while Pending. Each new picture starts fitted.
void ChatterlyTabBackground::showPreview(const PictureBound::Picture &picture)
{
    currentImage = picture.state == PictureBound::State::Ready ? picture.image : QImage();
    setFullSize(false);
    if (picture.state == PictureBound::State::Refused) {
        // Comes after setFullSize, whose setPixmap would remove the text from the label.
        ui->label_view->setTextFormat(Qt::RichText);
        ui->label_view->setText(PictureBound::asFileHtml(picture.path, picture.bytes,
                                                         MessageText::fileTypeIconUrl(fileNameOf(picture.path))));
    }
    // setFullSize has just set the arrow, so the busy cursor can only be set after it.
    setCursor(picture.state == PictureBound::State::Pending ? Qt::BusyCursor : Qt::ArrowCursor);
}

// Fitted view only shrinks: in an area of 800 x 600 a picture of 500 x 300 keeps its size, while
// one of 1600 x 900 becomes 800 x 450. Scaling starts from currentImage each time, so repeated
// changes lose no quality.
void ChatterlyTabBackground::setFullSize(bool on)
{
    fullSize = on;
    if (!on) {
        setCursor(Qt::ArrowCursor);
        ui->label_view->setCursor(Qt::ArrowCursor);
        const QSize area = ui->scrollArea->size();
        if (currentImage.isNull())
            ui->label_view->setPixmap(QPixmap());
        else if (currentImage.width() < area.width() && currentImage.height() < area.height())
            ui->label_view->setPixmap(QPixmap::fromImage(currentImage));
        else
            ui->label_view->setPixmap(QPixmap::fromImage(currentImage.scaled(area, Qt::KeepAspectRatio, Qt::FastTransformation)));
        ui->pushButton_zoom->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_zoom_in_black_24dp.png")));
        ui->pushButton_zoom->setToolTip(tr("Show full size"));
    } else {
        ui->label_view->setCursor(Qt::OpenHandCursor);
        ui->label_view->setPixmap(QPixmap::fromImage(currentImage));
        ui->pushButton_zoom->setIcon(QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_zoom_out_black_24dp.png")));
        ui->pushButton_zoom->setToolTip(tr("Fit to window"));
    }
}

void ChatterlyTabBackground::on_pushButton_zoom_released()
{
    setFullSize(!fullSize);
}

void ChatterlyTabBackground::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isBrowserShown()) {
        setFullSize(!fullSize);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ChatterlyTabBackground::mousePressEvent(QMouseEvent *event)
{
    if (fullSize) {
        lastDragPos = event->pos();
        ui->label_view->setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void ChatterlyTabBackground::mouseReleaseEvent(QMouseEvent *event)
{
    if (fullSize)
        ui->label_view->setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

// Drags the full-size picture by moving the scroll bars against the mouse: 10 pixels to the right
// lower the horizontal value by 10. lastDragPos moves along, so each event adds only its own step.
void ChatterlyTabBackground::mouseMoveEvent(QMouseEvent *event)
{
    if (!fullSize || event->buttons() == Qt::NoButton) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // the picture follows the mouse; the scroll bars keep it from uncovering the area
    const QPoint delta = event->pos() - lastDragPos;
    QScrollBar *h = ui->scrollArea->horizontalScrollBar();
    QScrollBar *v = ui->scrollArea->verticalScrollBar();
    h->setValue(h->value() - delta.x());
    v->setValue(v->value() - delta.y());
    lastDragPos = event->pos();
}

void ChatterlyTabBackground::adjustBrowserHeight()
{
    // The thumbnails are 80 pixels high; the strip gets 20 more for its surroundings and another
    // 20 while the scroll bar is visible.
    const int height = ui->listView_browser->horizontalScrollBar()->isVisible() ? 120 : 100;
    ui->listView_browser->setFixedHeight(height);
}

void ChatterlyTabBackground::resizeEvent(QResizeEvent *event)
{
    // openBrowser calls this with null, which the base class must not receive.
    if (event)
        QWidget::resizeEvent(event);
    adjustBrowserHeight();
    ui->tabWidget->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; } QTabBar::tab { width:130px; height:20px}"));
    // The fitted size depends on the area, so it is worked out again; a picture at full size
    // returns to the fitted view.
    if (!currentImage.isNull())
        setFullSize(false);
    closeButton->move(ui->tab_images->width() - closeButton->width(), ui->tab_images->rect().top());
    closeButton->raise();
}

// ---- save, show in the conversation, back ------------------------------------------------------

QModelIndex ChatterlyTabBackground::chosenEntry() const
{
    if (ui->tabWidget->currentWidget() == ui->tab_files) {
        const QModelIndex current = ui->listView_files->currentIndex();
        // The current cell may be the sender or the date, which hold no path or key, so the name
        // in column 0 of the same row is taken.
        return current.isValid() ? current.sibling(current.row(), 0) : QModelIndex();
    }
    return ui->listView_browser->currentIndex();
}

// Copies in blocks of 65536 bytes, so a large file is not held in memory: 150000 bytes go as
// 65536, 65536 and 18928. QSaveFile puts the new file in the target's place only at commit().
bool ChatterlyTabBackground::saveCopy(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    QByteArray block;
    while (!(block = in.read(1 << 16)).isEmpty()) {
        if (out.write(block) != block.size()) {
            if (error)
                *error = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    // An empty block means either the end of the file or a failed read; without this check a
    // half-read file would be committed as complete.
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = in.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

void ChatterlyTabBackground::on_pushButton_save_released()
{
    const QModelIndex entry = chosenEntry();
    if (!entry.isValid()) {
        qDebug() << "ChatterlyTabBackground::on_pushButton_save_released no file chosen";
        return;
    }
    saveFileAs(this, entry.data(SharedFilePathRole).toString());
}

// Cancelling the dialog and a failed copy both return false, but only the failure brings a
// message.
bool ChatterlyTabBackground::saveFileAs(QWidget *parent, const QString &source)
{
    const QString proposed = PlatformUser::downloadFolder() + QLatin1Char('/') + fileNameOf(source);
    const QString target = QFileDialog::getSaveFileName(parent, tr("Save file as..."), proposed, tr("All Files (*)"));
    if (target.isEmpty())
        return false;
    QString error;
    if (saveCopy(source, target, &error))
        return true;
    qDebug() << "ChatterlyTabBackground::saveFileAs" << source << "->" << target << error;
    QMessageBoxMultiLang::warning(parent, tr("Save file as..."),
                                  tr("The file could not be saved as %1: %2. Choose another folder or name.")
                                      .arg(QDir::toNativeSeparators(target), error),
                                  QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

// Both tabs have a save button and share one handler, because chosenEntry goes by the tab that is
// open.
void ChatterlyTabBackground::on_pushButton_save_file_released()
{
    on_pushButton_save_released();
}

void ChatterlyTabBackground::on_pushButton_showInConversation_released()
{
    const QModelIndex entry = chosenEntry();
    if (!entry.isValid())
        return;
    // The key goes out to whoever finds the row in the conversation; this page only turns back to
    // the chat.
    emit showFileInChat(entry.data(SharedFileKeyRole).toString());
    ui->stackedWidget->setCurrentWidget(ui->page_chat);
}

void ChatterlyTabBackground::on_pushButton_showInConversationOther_released()
{
    on_pushButton_showInConversation_released();
}

void ChatterlyTabBackground::backToConversation()
{
    ui->stackedWidget->setCurrentWidget(ui->page_chat);
    // A page may have no conversation set, in which case only the page is switched.
    if (conversation)
        conversation->setFocusToTextEditWriteMessage();
}

void ChatterlyTabBackground::onCloseButtonReleased()
{
    setFullSize(false);
    backToConversation();
}

void ChatterlyTabBackground::keyPressEvent(QKeyEvent *event)
{
    if (isBrowserShown() && event->key() == Qt::Key_Escape) {
        // Escape goes back one step at a time: from full size to the fitted picture, and on the
        // next press to the conversation. On the files tab it returns at once.
        if (ui->tabWidget->currentWidget() == ui->tab_images && fullSize)
            setFullSize(false);
        else
            backToConversation();
        return;
    }
    QWidget::keyPressEvent(event);
}
