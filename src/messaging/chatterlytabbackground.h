#pragma once
// The page of one conversation tab. Its chat page holds the header and the conversation; its
// browser page lists the pictures and the other files shared in the conversation, shows a chosen
// picture large (fitted or at full size, dragged with the mouse), saves a file, or finds it in
// the conversation. The lists are built on a pool thread as plain data that the GUI thread puts
// into the two models. The page also keeps the tab's new-message and new-call state for the
// messaging window.

#include "picturebound.h"

#include <QFutureWatcher>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <memory>

class CloseWidget;
class QStandardItem;
class QStandardItemModel;
class SingleMessagingWidget;
class TabBarForm;

namespace Ui {
class ChatterlyTabBackground;
}

class ChatterlyTabBackground : public QWidget
{
    Q_OBJECT
public:
    enum TabState { IDLE = 0, NEWCALL = 1, NEWMESSAGE = 2, NEWMESSAGEandCALL = 3 };

    // one shared file as the panel lists it
    struct SharedFile {
        QString path;
        bool image = false;
        QString key; // the mark of the file's row in the conversation
        QString sender;
        QString date;
        QImage thumbnail;
    };

    ChatterlyTabBackground(const QString &extNo, QWidget *parent = nullptr);
    ~ChatterlyTabBackground() override;

    QWidget *chatPage() const;
    void openBrowser();
    bool isBrowserShown() const;
    void setConversation(SingleMessagingWidget *widget) { conversation = widget; }
    SingleMessagingWidget *getConversation() const { return conversation; }
    void setTabIcon(QIcon *icon) { tabIcon = icon; }
    QIcon *getTabIcon() const { return tabIcon; }
    void setTabName(const QString &name) { tabName = name; }
    QString getTabName() const { return tabName; }
    void setTabBarForm(TabBarForm *form) { tabBarForm = form; }
    TabBarForm *getTabBarForm() const { return tabBarForm; }
    QString getExtNo() const { return extNo; }

    bool isNewMessageIndicated() const { return newMessageIndicated; }
    void setNewMessageIndicated(bool on) { newMessageIndicated = on; }
    bool isNewCallIndicated() const { return newCallIndicated; }
    void setNewCallIndicated(bool on) { newCallIndicated = on; }
    TabState tabState() const { return state; }
    void addNewCallState();
    void addNewMessageState();
    void resetTabState() { state = IDLE; }

    // the models and the viewer, for the window and the tests
    QStandardItemModel *images() const { return imagesModel; }
    QStandardItemModel *files() const { return filesModel; }
    bool isFullSize() const { return fullSize; }
    bool isPassRunning() const { return watcher.isRunning(); }
    QString viewText() const;
    const QImage &shownImage() const { return currentImage; }

    // the centre square of a picture scaled to 80 pixels; empty when it cannot be read or is
    // too large to decode (PictureBound), which is remembered: the same file is not tried again
    static QImage thumbnailFor(const QString &path);
    // copies source to target through a temporary file beside it, replacing target only when
    // the copy is complete; the reason in error when it fails (target is then unchanged)
    static bool saveCopy(const QString &source, const QString &target, QString *error);
    // asks where to save a copy of source (proposing the download folder and its name), saves
    // it there and tells the user when that fails; false when nothing was saved
    static bool saveFileAs(QWidget *parent, const QString &source);

signals:
    void showFileInChat(QString itemUuid);
    // a pass has finished and its rows are in the models
    void listsFilled();

public slots:
    // the entries are the page's from now on
    void onSendFileListToBrowser(QList<QStandardItem *> list, bool append);
    void on_pushButton_zoom_released();
    void on_pushButton_save_released();
    void on_pushButton_save_file_released();
    void on_pushButton_showInConversation_released();
    void on_pushButton_showInConversationOther_released();
    void onSelectionChanged();
    void showIndexImage(QModelIndex index);
    void onCloseButtonReleased();
    void onSetFirstOnListImages(QModelIndex idx);
    void onSetFirstOnListOther(QModelIndex idx);
    void onSetEmptyFilesListView(bool isEmpty);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startPass();
    void onPassFinished();
    void setFullSize(bool on);
    void showPreview(const PictureBound::Picture &picture);
    void adjustBrowserHeight();
    QModelIndex chosenEntry() const;
    void backToConversation();
    static QVector<SharedFile> toSharedFiles(const QList<QStandardItem *> &list);

    Ui::ChatterlyTabBackground *ui;
    SingleMessagingWidget *conversation = nullptr;
    QIcon *tabIcon = nullptr;
    bool newMessageIndicated = false;
    bool newCallIndicated = false;
    bool loaded = false;
    QString extNo;
    QString tabName;
    TabState state = IDLE;
    QStandardItemModel *imagesModel;
    QStandardItemModel *filesModel;
    QImage currentImage;
    // the file whose picture the preview shows or waits for
    QString previewPath;
    QFutureWatcher<QVector<SharedFile>> watcher;
    std::shared_ptr<std::atomic<bool>> stopFlag;
    // newest first: what the next pass lists
    QVector<SharedFile> currentList;
    bool appendMode = false;
    QVector<SharedFile> pendingList;
    bool pendingWaiting = false;
    bool pendingReplace = false;
    CloseWidget *closeButton;
    bool fullSize = false;
    QPoint lastDragPos;
    TabBarForm *tabBarForm = nullptr;
};
