#pragma once
// The desktops tab of the console window: up to twelve console desktops, one per tab. It makes
// the twelve desktops once and lays them out right after its first paint (behind a progress
// dialog), applies the desktop settings of "User/hlmb_desktops" (how many desktops, names,
// scales), routes edit mode and the tile editor's changes to the desktop in edit, hands presence
// and the database to every desktop, relays the desktops' signals, clears desktops for the
// preferences window and exports and imports desktop files.
//
// Presence arrives in bursts (thousands of reports at a login): reports are queued per subscriber,
// merged where merging cannot change what a tile shows, and applied in short slices from the
// event loop, so that the window keeps painting.

#include "hlmb_desktopwidget.h"

#include <QElapsedTimer>
#include <QHash>
#include <QQueue>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

class IconChooser;
class QProgressDialog;
class QSqlDatabase;
class QTabWidget;
class StatusItem;

namespace Ui {
class HLMB_DesktopManager;
}

class HLMB_DesktopManager : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesktopCount = 12;
    static constexpr int AllDesktops = 255;
    // the longest a slice of presence may take before the event loop gets its turn
    static constexpr int PresenceSliceMs = 4;
    // the longest the first layout works on before its progress window repaints
    static constexpr int RepaintStepMs = 30;

    explicit HLMB_DesktopManager(QWidget *parent = nullptr);
    ~HLMB_DesktopManager() override;

    void setEditMode(bool on);
    void onChangeDesktopWidget(QString name, QString number, QPoint pos, int isConference, bool import = false);
    void applyStatusItem(QSharedPointer<StatusItem> item);
    void setAddToConferenceVisible(bool on);
    void setDatabase(QSqlDatabase *db);

    HLMB_DesktopWidget *desktop(int number) const;
    // the keyboard on the shown desktop's tile it was last on; false before the first layout
    bool focusShownDesktop();
    QTabWidget *tabWidget() const;
    int desktopInEdit() const { return m_desktopInEdit; }
    int activeDesktops() const { return m_activeDesktops; }
    bool isFirstLayoutDone() const { return m_firstLayoutDone; }
    // the words under the desktop when its grid leaves tiles out; empty when all are shown
    QString hiddenTilesText() const;
    // subscribers whose presence waits for its slice
    int pendingPresence() const { return m_pendingOrder.size(); }

    // adds a report to the waiting ones of its subscriber, merged with the last where the result
    // on any tile is the same (exposed for its test)
    static void mergePresence(QVector<tTilePresence> &waiting, const tTilePresence &report);

signals:
    void initConferenceDesktop(int width, int height);
    void callNumber(QString number, QString name);
    void editWidgetDataAtPosition(QString name, QString number, QPoint position, bool isConf);
    void editWidgetDataAtPositionCancel();
    void refreshStatusUserOnDesktop(QString idExtNo);
    void showConference(QString confId, QString name);
    void setHiddenContactsOnBiggerSizeFlag(int desktopNum, bool hiddenContactsOnBiggerSize);
    void setScaleAfterImport(int desktopNum, int scale);
    // the first layout is done: every desktop has its grid
    void desktopsReady();

public slots:
    void onRefreshDesktopSettings();
    void onCancelEditingDesktopWidget(QPoint pos);
    void showDesktopInEdit();
    void onAllDesktopClear();
    void onSingleDesktopClear(int desktopNum);
    void onDesktopExport(int desktopNum);
    void onDesktopImport(int desktopNum);
    QPoint onFindFirstEmptyWidget();
    void conferenceChanged(QPoint pos, QString confId, QString name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void firstLayout();
    void showHiddenTiles();
    void applyPresenceSlice();
    bool importAll(const QVector<QByteArray> &payloads, const QStringList &names, const QVector<int> &scales);
    bool importOne(int target, const QByteArray &payload, const QString &name, int scale);
    void critical(const QString &title, const QString &text);

    Ui::HLMB_DesktopManager *ui;
    IconChooser *m_icons;
    HLMB_DesktopWidget *m_desktops[DesktopCount] = {};
    bool m_firstPaintDone = false;
    bool m_firstLayoutDone = false;
    // opened by the first paint, closed by the first layout
    QProgressDialog *m_progress = nullptr;
    int m_desktopInEdit = -1;
    int m_activeDesktops = 1;
    QSqlDatabase *m_db = nullptr;

    QHash<QString, QVector<tTilePresence>> m_pendingPresence;
    QQueue<QString> m_pendingOrder;
    QTimer m_presenceTimer;
};
