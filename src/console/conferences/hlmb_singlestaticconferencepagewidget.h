#pragma once
// The working page of one static conference room: a desktop of 10 x 30 member tiles on which
// the permanent members pinned to the desktop keep their cells and every other call in the room
// takes the first free one; the room's event log; the permanent members list and the settings
// form, edited under the PBX's edit lock. The room container hands the page every event of its
// room and relays its requests with the room id; the page never talks to the link itself.
//
// The 300 tiles are built in slices between events so that the console stays responsive; events
// of the room that arrive before the desktop is complete are applied, in order, once it is; so
// are the call events of a burst that would hold the event loop longer than a slice.

#include "tcallinconferencecmd.h"
#include "tconf_log_cmd.h"
#include "tstaticconferencecallev.h"
#include "tstaticconferencememberdata.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QVector>
#include <QIcon>
#include <QWidget>

#include <functional>

class HLMB_StaticConferenceSettingsWidget;
class HLMB_StaticConferenceWidgetForSingleConfMember;
class QFrame;
class QPushButton;
class QStackedWidget;
class QScrollArea;
class QTableWidget;
class QTextBrowser;
class tSTATIC_MEMBER_FULL;

class HLMB_SingleStaticConferencePageWidget : public QWidget
{
    Q_OBJECT
public:
    using Tile = HLMB_StaticConferenceWidgetForSingleConfMember;

    explicit HLMB_SingleStaticConferencePageWidget(QWidget *parent = nullptr);
    ~HLMB_SingleStaticConferencePageWidget() override;

    void addPermanentMember(const tStaticConferenceMemberData &data);
    void modifyPermanentMember(const tStaticConferenceMemberEV &e);
    void setStaticConferenceMembers_EV(const tStaticConferenceMembersEV &e);
    void setStaticConferenceCall_EV(const tStaticConferenceCallEV &e);
    void setStaticConferenceConferenceSettings_EV(const tStaticConferenceSettingsEV &e);
    bool isOperatorInConference() const;
    void addConferenceLog(const QString &name, const QString &number, tCONF_LOG_CMD cmd, const QString &data);
    void clearConferenceDesktop();
    void onAnnTransferFinished(int errCode, const QString &errTxt);
    QString getWelcomeSound() const { return m_settings.welcomeSound; }
    void setIsInEdit(int state);
    bool addNumberToMembersList(const QString &unused, const QString &number, const QString &name);
    HLMB_StaticConferenceSettingsWidget *settingsForm() const { return m_settingsForm; }

    // read by the rooms tab, the container and the tests
    bool isDesktopComplete() const { return m_complete; }
    int editState() const { return m_editState; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // tiles side by side on the screen: the grid's ten, or fewer where the page is too narrow
    // for ten tiles that show their names and buttons (the places then wrap onto more lines)
    int shownColumns() const { return m_shownColumns; }
    QSize tileSize() const { return m_tileSize; }
    int tallRowsFrom() const { return m_tallRowsFrom; }
    bool smallTiles() const { return m_smallTiles; }
    Tile *tileAt(int x, int y) const;
    Tile *tileOfMember(const QString &number) const { return m_memberIndex.value(number); }
    Tile *tileOfCall(const QString &callId) const { return m_callIndex.value(callId); }
    Tile *temporaryTile() const { return m_temporaryTile; }
    const tSTATIC_MEMBER_FULL *permanentMember(const QString &number) const { return m_permanentMembers.value(number); }
    tStaticConferenceSettingsEV settings() const { return m_settings; }
    tStaticConferenceMembersEV membersDefault() const { return m_membersDefault; }
    bool hasUnsavedChanges() const;
    // a tile dropped on another during layout editing: the two swap and the PBX learns the cells
    void dropTileOn(Tile *source, Tile *target);
    QString logText() const;
    // the file name the log's save dialog proposes
    QString proposedLogFileName() const;

signals:
    void snedMemberCallOrKickCmd(tCallInConferenceCmd cmd, QString param);
    void sendMemberOrCallMicState(QString number, bool isMuted, bool callOnly);
    void addToEditedOtherConference(QString number, QString name);
    void staticConferenceSetMember(tStaticConferenceMemberEV data);
    void staticConferenceAddMember(tStaticConferenceMemberEV data);
    void staticConferenceDelMember(QString number);
    void staticConferenceDesktopEditOpen();
    void sendConferenceAndMembersSettingsToPBX(tStaticConferenceSettingsEV cData, tStaticConferenceMembersEV mData);
    void sendConferenceNoChangeSettingsToPBX();
    void sendCancelConferenceEdit();
    void sendConferencEditUnlockReq();
    void uploadAnnouncementBeginProcedure(QString file, QString lang);
    void downloadAnnouncementBeginProcedure(QString file, QString lang);
    void ttsAnnouncementBeginProcedure(QString text, QString lang);
    void desktopComplete();

public slots:
    void initConferenceDesktop(int width, int height);
    Tile *addMomentaryPartToConference(const QString &callid, const QString &num, const QString &name,
                                       bool momentaryPart);
    void onDeleteMomentaryPart(const QString &number);
    void onShowMeInTemporaryWidget(HLMB_StaticConferenceWidgetForSingleConfMember *w);
    void sendMicStateToLogsFronConferenceCall_EV(const tStaticConferenceCallEV &e);

    void on_pushButton_saveToPBX_released();
    void on_pushButton_cancel_released();
    void on_pushButton_saveToPBX_members_released();
    void on_pushButton_cancel_membersEdit_released();
    void on_pushButton_clearLogs_released();
    void on_pushButton_saveLogs_released();
    void on_pushButton_closeLogs_released();
    void on_tableWidget_cellClicked(int row, int column);
    void onHeaderClicked(int column);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildLogsPage(const QIcon &removeIcon, const QIcon &saveIcon);
    void buildMembersPage(const QIcon &saveIcon);
    void buildSettingsPage(const QIcon &saveIcon);
    void computeGrid(bool small);
    // the grid made again for the room the desktop's area has now
    void fitToArea();
    void buildTileSlice();
    QRect cellGeometry(int x, int y) const;
    int shownLines() const;
    // column and line on the screen of the grid's place (x, y)
    QPoint shownCell(int x, int y) const;
    void connectMemberTile(Tile *tile);
    void setDesktopSize(bool small);
    Tile *findFreeTile(bool wholeDesktop, bool takeMomentary);
    void swapTiles(const QPoint &a, const QPoint &b);
    void releaseMemberTile(const QString &number);
    void applyWhenComplete(std::function<void()> step);
    bool burstSliceSpent();
    void hideTemporaryTile();
    bool temporaryShows(const QString &number) const;
    void fillMembersTable();
    void addMemberRow(const QString &name, const QString &number, bool pinned);
    void setPinned(int row, bool pinned);
    void findChangesInMembersAndSend();
    void loadSettingsPage();

    // form
    QStackedWidget *m_stack = nullptr;
    QWidget *m_pageDesktop = nullptr;
    QScrollArea *m_desktopArea = nullptr;
    QWidget *m_pageLogs = nullptr;
    QWidget *m_pageMembers = nullptr;
    QWidget *m_pageSettings = nullptr;
    QScrollArea *m_membersArea = nullptr;
    QScrollArea *m_settingsArea = nullptr;
    QTextBrowser *m_logs = nullptr;
    QTableWidget *m_table = nullptr;
    HLMB_StaticConferenceSettingsWidget *m_settingsForm = nullptr;
    QFrame *m_frameButtons = nullptr;

    // desktop
    bool m_initialised = false;
    bool m_complete = false;
    QSize m_desktopSize;
    int m_columns = 10;
    int m_shownColumns = 10;
    int m_rows = 30;
    int m_maxRows = 30;
    QSize m_tileSize;
    int m_tallRowsFrom = -1;
    bool m_smallTiles = false;
    int m_built = 0;
    QTimer m_buildTimer;
    QVector<std::function<void()>> m_pending;
    bool m_draining = false;
    bool m_burstOpen = false;
    int m_burstEvents = 0;
    QElapsedTimer m_burstClock;
    QHash<QString, Tile *> m_positionIndex;
    QHash<QString, Tile *> m_memberIndex;
    QHash<QString, Tile *> m_callIndex;
    QHash<QString, tSTATIC_MEMBER_FULL *> m_permanentMembers;
    Tile *m_temporaryTile = nullptr;

    // editing
    int m_editState = 0;
    bool m_membersChanged = false;
    tStaticConferenceSettingsEV m_settings;
    tStaticConferenceMembersEV m_membersDefault;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
