/*
 * Runs one editor through three tasks, adding, editing and deleting a group, with a mode that
 * decides what Ok emits. A setup call loads the fields and sets the mode; Ok checks an edit or a
 * deletion against the store, keeps a copy of the input, emits a shared record and closes. Closing
 * puts the mode back to idle, so a setup call has to come before the next Ok. The kept copy
 * outlives the close, which lets reopenUnsaved fill the editor again until saveAnswered drops it.
 */
#include "editgroupwidget.h"
#include "ui_editgroupwidget.h"

#include "appglobals.h"
#include "consoleframe.h"
#include "groupstore.h"
#include "qmessageboxmultilang.h"

#include <QCloseEvent>
#include <QDebug>

EditGroupWidget::EditGroupWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::EditGroupWidget)
{
    ui->setupUi(this);
    setPublicHintVisible(false);
    setWindowFlags(Qt::FramelessWindowHint);
    // a widget of our own class paints its style-sheet background only when asked to
    setAttribute(Qt::WA_StyledBackground);
    if (!AppGlobals::isDarkMode()) {
        setStyleSheet(QStringLiteral("QWidget#widgetTopBar {background: #e6f5ff; }"
                                     "QWidget#EditGroupWidgetFront {background: #F2F2F2; }"
                                     "QWidget#EditGroupWidget {background: #F2F2F2; }"));
    } else {
        const QString style = QStringLiteral("image: url(") + AppGlobals::themeIconFolder() + QStringLiteral("pub.png);");
        ui->widget_3->setStyleSheet(style);
        ui->widgetHandIco->setStyleSheet(style);
    }
    ui->lineEdit->setFocus();
    qDebug() << "EditGroupWidget : constructor";
}

EditGroupWidget::~EditGroupWidget()
{
    delete ui;
}

void EditGroupWidget::setPublicHintVisible(bool visible)
{
    ui->widgetInfoOfPublicGroup->setVisible(visible);
    ui->widgetHandIco->setVisible(visible);
}

void EditGroupWidget::setupAddGroup()
{
    ui->label_info->setText(tr("Add group"));
    m_mode = AddMode;
    ui->lineEdit->clear();
    ui->checkBoxFavorite->setChecked(false);
    ui->checkBoxPublic->setChecked(false);
    ui->lineEdit->setEnabled(true);
    ui->checkBoxFavorite->setEnabled(true);
    ui->checkBoxPublic->setEnabled(true);
    m_public = false;
    setPublicHintVisible(false);
    // show() does nothing to a window that is already visible, so it is hidden first to be shown
    // anew.
    hide();
    show();
}

void EditGroupWidget::setupEditGroup(const QString &groupId, const QSqlDatabase &db)
{
    m_groupId = groupId.toInt();
    ui->label_info->setText(tr("Edit group"));
    GroupStore::GroupRow row;
    bool found = false;
    if (!GroupStore(db).group(m_groupId, &row, &found))
        return;
    m_mode = EditMode;
    if (!found)
        return;
    ui->lineEdit->setText(row.name);
    ui->lineEdit->setEnabled(true);
    ui->checkBoxFavorite->setChecked(row.favorite);
    ui->checkBoxFavorite->setEnabled(true);
    // a group's public flag is given at creation and never changes
    ui->checkBoxPublic->setEnabled(false);
    setPublicHintVisible(row.isPublic);
    ui->checkBoxPublic->setChecked(row.isPublic);
    m_public = row.isPublic;
    m_owner = row.owner;
    m_department = row.department;
    m_db = db;
    m_loaded = row;
    // Reached only when the row was found, so for an editor that was closed before the call, its
    // visibility tells whether the group could be loaded; reopenUnsaved relies on this.
    show();
}

void EditGroupWidget::setupDeleteGroup(const QString &groupId, const QSqlDatabase &db)
{
    ui->label_info->setText(tr("Delete group"));
    m_mode = DeleteMode;
    m_groupId = groupId.toInt();
    GroupStore::GroupRow row;
    bool found = false;
    if (!GroupStore(db).group(m_groupId, &row, &found) || !found)
        return;
    ui->lineEdit->setText(row.name);
    ui->checkBoxFavorite->setChecked(row.favorite);
    m_owner = row.owner;
    m_department = row.department;
    // A deletion shows the group without letting it be altered; closeEvent enables the fields
    // again for the next task.
    ui->lineEdit->setEnabled(false);
    ui->checkBoxFavorite->setEnabled(false);
    ui->checkBoxPublic->setEnabled(false);
    setPublicHintVisible(row.isPublic);
    ui->checkBoxPublic->setChecked(row.isPublic);
    m_public = row.isPublic;
    m_db = db;
    m_loaded = row;
    show();
}

void EditGroupWidget::setConsoleMode()
{
    m_consoleMode = true;
    ui->checkBoxFavorite->hide();
    ui->pushButton->hide();
    setWindowModality(Qt::WindowModal);
}

bool EditGroupWidget::stillAsLoaded()
{
    GroupStore::GroupRow now;
    bool found = false;
    // a store that cannot be read leaves the judgement to the PBX
    if (!m_db.isValid() || !GroupStore(m_db).group(m_groupId, &now, &found))
        return true;
    if (!found) {
        const QString gone = tr("This group is no longer in the phone book: it was removed on the PBX.");
        if (m_mode == DeleteMode) {
            QMessageBoxMultiLang::warning(this, tr("Warning!"), gone + QStringLiteral("<br>") + tr("There is nothing to delete."),
                                          QMessageBox::Ok, QMessageBox::NoButton);
            close();
        } else {
            QMessageBoxMultiLang::warning(
                this, tr("Warning!"),
                gone + QStringLiteral("<br>") + tr("Nothing was sent. What you typed is still in the editor; Cancel closes it."),
                QMessageBox::Ok, QMessageBox::NoButton);
        }
        return false;
    }
    // A deletion goes ahead even if the group was renamed meanwhile. For an edit only name and
    // favourite are compared, the two fields the user can alter here.
    if (m_mode == DeleteMode || (now.name == m_loaded.name && now.favorite == m_loaded.favorite))
        return true;
    // what the user left as it was loaded follows the PBX; what the user changed stays
    if (ui->lineEdit->text() == m_loaded.name)
        ui->lineEdit->setText(now.name);
    // Each field is judged by itself. Loaded as Sales and not favourite, typed over as Sales EU,
    // and by now stored as Team and favourite: the name stays Sales EU, since it differs from
    // Sales, while the untouched box becomes ticked.
    if (ui->checkBoxFavorite->isChecked() == m_loaded.favorite)
        ui->checkBoxFavorite->setChecked(now.favorite);
    m_owner = now.owner;
    m_department = now.department;
    // The new row becomes the basis of comparison, so the next Ok passes unless the store has
    // changed once more; without this the same warning would come back at every Ok.
    m_loaded = now;
    QMessageBoxMultiLang::warning(this, tr("Warning!"),
                                  tr("This group was changed on the PBX while you were editing it. The editor now "
                                     "shows those changes where you had changed nothing, and keeps what you typed."
                                     "<br>Nothing was sent yet: press Ok again to save."),
                                  QMessageBox::Ok, QMessageBox::NoButton);
    return false;
}

void EditGroupWidget::on_pushButtonOk_clicked()
{
    const QString name = ui->lineEdit->text();
    if (name.isEmpty()) {
        QMessageBoxMultiLang::warning(this, tr("Warning!"),
                                      tr("A group must contain a valid <b>name</b>. <br>Supply a valid name for the "
                                         "group..."),
                                      QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if ((m_mode == EditMode || m_mode == DeleteMode) && !stillAsLoaded())
        return;
    // An Ok in idle mode must not overwrite the copy of a save that still waits for its answer.
    if (m_mode == AddMode || m_mode == EditMode || m_mode == DeleteMode) {
        // Starting from a fresh SentInput also clears the written mark of an earlier save. One
        // save is remembered at a time, so a new one replaces one still waiting.
        m_sent = SentInput();
        m_sent.held = true;
        m_sent.mode = m_mode;
        m_sent.groupId = m_groupId;
        m_sent.name = name;
        m_sent.favorite = ui->checkBoxFavorite->isChecked();
        m_sent.isPublic = ui->checkBoxPublic->isChecked();
    }
    QSharedPointer<Group_Names> group(new Group_Names);
    group->setGn_name(name);
    group->setGn_favourite(ui->checkBoxFavorite->isChecked() ? 1 : 0);
    // The record holds the opposite of the box: ticked public gives private 0, unticked gives 1.
    group->setGn_private(ui->checkBoxPublic->isChecked() ? 0 : 1);
    switch (m_mode) {
    case AddMode:
        group->setGn_owner(0);
        group->setGn_department(0);
        emit sendingGroupToAddToPBX(group);
        break;
    case EditMode:
    case DeleteMode:
        group->setGn_id(m_groupId);
        group->setGn_owner(m_owner);
        group->setGn_department(m_department);
        if (m_mode == EditMode)
            emit sendingGroupForUpdateInPBX(group);
        else
            emit sendingGroupForTerminationToPBX(group);
        break;
    default:
        QMessageBoxMultiLang::warning(this, tr("Warning!"), tr("Something went wrong. Group was not added/modified."),
                                      QMessageBox::Ok, QMessageBox::NoButton);
        break;
    }
    m_mode = IdleMode;
    m_groupId = 0;
    m_owner = 0;
    m_department = 0;
    m_public = false;
    setPublicHintVisible(false);
    close();
}

void EditGroupWidget::reopenUnsaved()
{
    // Copied first, because clearing m_sent makes unansweredSave answer -1 while the old input is
    // still needed below.
    const SentInput input = m_sent;
    m_sent = SentInput();
    if (!input.held || input.mode == DeleteMode)
        return;
    if (input.mode == AddMode) {
        setupAddGroup();
        ui->checkBoxPublic->setChecked(input.isPublic);
        // setChecked does not emit clicked, so the slot is called by hand to bring m_public and
        // the hint in line with the box.
        on_checkBoxPublic_clicked(input.isPublic);
    } else {
        // (a group removed on the PBX meanwhile opens nothing: there is nothing left to rename)
        setupEditGroup(QString::number(input.groupId), m_db);
        if (!isVisible())
            return;
    }
    // The typed values go in last, over what the setup call put there. After an edit m_loaded
    // holds the row just read, so the next Ok compares against that and not against the one from
    // before the first save.
    ui->lineEdit->setText(input.name);
    ui->checkBoxFavorite->setChecked(input.favorite);
}

void EditGroupWidget::on_checkBoxPublic_clicked(bool checked)
{
    m_public = checked;
    setPublicHintVisible(checked);
}

void EditGroupWidget::updateView()
{
    setPublicHintVisible(m_public);
}

void EditGroupWidget::closeEvent(QCloseEvent *event)
{
    // Runs for Ok and Cancel alike. The fields are enabled because an edit or a deletion may have
    // left some of them disabled.
    m_mode = IdleMode;
    ui->lineEdit->setEnabled(true);
    ui->checkBoxFavorite->setEnabled(true);
    ui->checkBoxPublic->setEnabled(true);
    QWidget::closeEvent(event);
}

bool EditGroupWidget::event(QEvent *e)
{
    // Hiding skips closeEvent, so mode and typed text stay, whereas Cancel ends the task.
    if (ConsoleFrame::deactivated(e))
        hide();
    return QWidget::event(e);
}

void EditGroupWidget::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    ConsoleFrame::paintEdge(this);
}

void EditGroupWidget::on_pushButtonCancel_clicked()
{
    close();
}

void EditGroupWidget::on_pushButton_clicked()
{
    ui->pushButtonCancel->click();
}
