#pragma once
// The small window in which a contact group is added, renamed or made a favourite, or deleted.
// It reads the group through the opener's query and never writes the database: the change goes
// to the PBX as a record, and the group list changes when the synchronisation brings it back.

#include "group_names.h"

#include <QSharedPointer>
#include "groupstore.h"

#include <QSqlDatabase>
#include <QWidget>

class QSqlDatabase;

namespace Ui {
class EditGroupWidget;
}

class EditGroupWidget : public QWidget
{
    Q_OBJECT

public:
    enum Mode { AddMode = 0, EditMode = 1, DeleteMode = 2, IdleMode = 3 };

    explicit EditGroupWidget(QWidget *parent = nullptr);
    ~EditGroupWidget() override;

    void setupAddGroup();
    // db: the opener's connection of this thread
    void setupEditGroup(const QString &groupId, const QSqlDatabase &db);
    void setupDeleteGroup(const QString &groupId, const QSqlDatabase &db);
    void setConsoleMode();

    int mode() const { return m_mode; }
    int groupId() const { return m_groupId; }

    // What the user's last Ok sent is kept until the PBX has answered it: the mode it was sent in,
    // -1 when nothing waits.
    int unansweredSave() const { return m_sent.held ? m_sent.mode : -1; }
    void saveAnswered() { m_sent = SentInput(); }
    // the link wrote the save out: a link lost from now on may take its answer with it
    void saveWritten() { m_sent.written = m_sent.held; }
    bool isSaveWritten() const { return m_sent.written; }
    // The PBX refused a new group or a rename, or the link went before the PBX answered it: the
    // editor opens again with what the user had typed. (A deletion has nothing to give back.)
    void reopenUnsaved();

public slots:
    void on_pushButtonOk_clicked();
    void on_checkBoxPublic_clicked(bool checked);
    void updateView();
    void closeEvent(QCloseEvent *event) override;

signals:
    void sendingGroupToAddToPBX(QSharedPointer<Group_Names> group);
    void sendingGroupForUpdateInPBX(QSharedPointer<Group_Names> group);
    void sendingGroupForTerminationToPBX(QSharedPointer<Group_Names> group);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private slots:
    void on_pushButtonCancel_clicked();
    void on_pushButton_clicked();

private:
    void setPublicHintVisible(bool visible);
    // Ok of an edit or a deletion against the store as it is now: false when the group was
    // removed or changed on the PBX since the editor was opened (the user has been told, and
    // nothing is to be sent this time)
    bool stillAsLoaded();

    // the user's input as it was when Ok sent it
    struct SentInput
    {
        bool held = false;
        bool written = false;
        int mode = AddMode;
        int groupId = 0;
        QString name;
        bool favorite = false;
        bool isPublic = false;
    };

    Ui::EditGroupWidget *ui;
    int m_mode = IdleMode;
    int m_groupId = 0;
    int m_owner = 0;
    int m_department = 0;
    bool m_public = false;
    bool m_consoleMode = false;
    QSqlDatabase m_db;
    // the group as it was stored when the editor was opened on it, or last told changed
    GroupStore::GroupRow m_loaded;
    SentInput m_sent;
};
