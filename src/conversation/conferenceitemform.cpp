/*
 * Turns a press on a participant row into a popup menu, and the chosen entry into a signal that
 * carries the part. The setters only store the row's state; handleMenu reads it at the moment of
 * the press, so the state has to be set before. Nothing is called or removed here: the receivers
 * of the two signals do that.
 */
#include "conferenceitemform.h"
#include "ui_conferenceitemform.h"

#include "appglobals.h"
#include "conferencepartrole.h"
#include "qmessageboxmultilang.h"

#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>

#include <exception>

ConferenceItemForm::ConferenceItemForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ConferenceItemForm)
    , m_deleteIcon(QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_delete_forever_red_24.png"))
    , m_dialIcon(QStringLiteral(":/Icons/dialquin/Resources/Tabs/dial.png"))
{
    // Comes first: it creates the two buttons hidden below and connects their released slots by
    // name.
    ui->setupUi(this);
    m_deleteAction = new QAction(m_deleteIcon, tr("Delete part"), this);
    // The number is how handleMenu recognises the entry afterwards. An entry without data reads as
    // 0 and matches neither action.
    m_deleteAction->setData(deleteAction);
    m_callAction = new QAction(m_dialIcon, tr("Join to conference call"), this);
    m_callAction->setData(callAction);
    m_noAction = new QAction(tr("(No actions...)"), this);
    m_noAction->setEnabled(false);
    ui->pushButton_call->hide();
    ui->pushButton_deleteMe->hide();
}

ConferenceItemForm::~ConferenceItemForm()
{
    delete ui;
}

void ConferenceItemForm::setInConferenceCall(bool on)
{
    // Leaving the call resets the state, so that an old connectState cannot suppress the call
    // entry in the next call.
    m_inConferenceCall = on;
    if (!on)
        m_callState = ConferenceParts::noCall;
    update();
}

void ConferenceItemForm::setCallState(int state)
{
    m_callState = state;
    update();
}

void ConferenceItemForm::on_pushButton_deleteMe_released()
{
    if (!m_deleteMode)
        return;
    qDebug() << "DELETE" << m_part;
    emit deleteConferencePart(m_part);
}

void ConferenceItemForm::on_pushButton_call_released()
{
    if (m_inConferenceCall)
        emit callConferencePart(m_part);
}

void ConferenceItemForm::leaveEvent(QEvent *event)
{
    hide();
    QWidget::leaveEvent(event);
}

void ConferenceItemForm::paintEvent(QPaintEvent *)
{
    // the row drawn by the delegate shows through
}

void ConferenceItemForm::mousePressEventFromTreeView(QPoint globalPos)
{
    // Qt does not support exceptions passing through its event delivery, so they all end here.
    try {
        handleMenu(globalPos);
    } catch (const std::exception &e) {
        qCritical() << "ConferenceItemForm::mousePressEventFromTreeView" << e.what();
    } catch (...) {
        qCritical() << "ConferenceItemForm::mousePressEventFromTreeView" << "unknown failure";
    }
}

void ConferenceItemForm::handleMenu(const QPoint &globalPos)
{
    // A press outside the editor's own rectangle closes it and opens no menu.
    if (!rect().contains(mapFromGlobal(globalPos))) {
        close();
        return;
    }
    // The list may rebuild its rows (and so delete this editor) while the menu or a question is
    // open: everything needed afterwards is copied now, and the questions belong to the window.
    const QPointer<ConferenceItemForm> self(this);
    const QString part = m_part;
    const QString name = m_name;
    QWidget *window = this->window();

    // Without a parent, the menu on the stack outlives an editor deleted while it is open.
    QMenu menu;
    auto *title = new QWidgetAction(&menu);
    // The label shows rich text, so a name such as "<b>Ann" must be escaped to appear as written.
    auto *label = new QLabel(QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b><br>") +
                             part.toHtmlEscaped());
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(10);
    label->setMinimumWidth(200);
    label->setStyleSheet(QStringLiteral("QLabel { background-color : #4459c3; color : #FFFFFF; }"));
    title->setDefaultWidget(label);
    menu.addAction(title);
    // During the call only calling is offered, and not to a participant already in it: state 6
    // gets the entry, state 5 does not. Outside a call the owner may remove anyone but themselves.
    if (m_inConferenceCall) {
        if (m_callState != ConferenceParts::connectState)
            menu.addAction(m_callAction);
    } else if (!m_isMe && m_userIsOwner) {
        menu.addAction(m_deleteAction);
    }
    // One action means that only the title was added.
    if (menu.actions().size() == 1)
        menu.addAction(m_noAction);

    QAction *chosen = menu.exec(globalPos);
    // The actions are children of the editor, so chosen may be read only while self is still set.
    if (!chosen || !self)
        return;
    const int choice = chosen->data().toInt();
    if (choice == deleteAction) {
        if (AppGlobals::isConferenceSelectionMode()) {
            QMessageBoxMultiLang::warning(window, tr("Removing participant."),
                                          tr("You can't remove participants while adding. Finish adding first."),
                                          QMessageBox::Ok, QMessageBox::NoButton);
            return;
        }
        // a name is shown as written, also when it looks like mark-up
        QMessageBoxMultiLang box(window);
        box.prepare(QMessageBox::Warning, tr("Removing participant."),
                    tr("Are you sure you want to remove \"%1\"?").arg(name), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::NoButton);
        box.setTextFormat(Qt::PlainText);
        // The question ran its own event loop, so the editor is checked again before it emits.
        if (box.exec() == QMessageBox::Yes && self)
            emit deleteConferencePart(part);
    } else if (choice == callAction && m_inConferenceCall) {
        emit callConferencePart(part);
    }
}
