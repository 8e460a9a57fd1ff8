// Wiring of the request tracker, and what the controller does with answers and refusals.

#include "nimbletalker.h"

#include "addcontactform.h"
#include "ccmainwidget.h"
#include "editgroupwidget.h"
#include "chatterlyhttpupdate.h"
#include "chatterlywindow.h"
#include "idletimechecker.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "maptransfermanagerwidget.h"
#include "notificationsilencemonitor.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "qmessageboxmultilang.h"
#include "req_ans_manager.h"
#include "tstaticconferenceedittype.h"
#include "userinfo.h"
#include "videocallsprocesshandler.h"

#include <QHash>
#include <QMessageBox>
#include <QTimer>

namespace {
bool isAgentRequest(const QString &REQType)
{
    return REQType == QLatin1String("AgentLog_REQ") || REQType == QLatin1String("AgentPause_REQ");
}
} // namespace

void Nimbletalker::wireRequestTracker()
{
    connect(reqAnsManager, &REQ_ANS_Manager::REQ_Expired, this, &Nimbletalker::onREQ_ANS_ManagerREQ_Expired);
    connect(reqAnsManager, &REQ_ANS_Manager::REQ_ANS_Received, this,
            &Nimbletalker::onREQ_ANS_ManagerREQ_ANS_Received);
    // the agent hears the PBX's own reason of a refusal
    // a link that goes takes the answers still awaited with it
    connect(pbxConnect, &PBXConnect::awaitedAnswersGone, this, &Nimbletalker::contactSaveUnanswered,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::awaitedAnswersGone, this, &Nimbletalker::groupSaveUnanswered,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::bookChangeNotSent, this, &Nimbletalker::reportChangeNotSent,
            Qt::QueuedConnection);
    // (queued from the link's thread in the order it wrote and lost: a loss told before the save
    // was written is none of the save's)
    connect(pbxConnect, &PBXConnect::bookChangeWritten, this,
            [this](const QString &REQType) {
                if (REQType == contactSaveKind())
                    addContactForm->saveWritten();
                if (REQType == groupSaveKind())
                    editGroupWidget->saveWritten();
            },
            Qt::QueuedConnection);
    connect(reqAnsManager, &REQ_ANS_Manager::REQ_Refused, this,
            [this](const QString &REQType, int, const QString &reason) {
                if (isAgentRequest(REQType))
                    tellAgentWindows(REQType == QLatin1String("AgentPause_REQ"), AgentAnswer::Refused, reason);
            });
}

// ---- request answers ----

void Nimbletalker::onREQ_ANS_ManagerREQ_Expired(const QString &REQType, int cId)
{
    qDebug() << "onREQ_ANS_ManagerREQ_Expired" << REQType << cId;
    if (REQType == contactSaveKind())
        contactSaveUnanswered();
    if (REQType == groupSaveKind())
        groupSaveUnanswered();
    // the agent pressed a button and the PBX never said whether it took the request
    if (isAgentRequest(REQType))
        tellAgentWindows(REQType == QLatin1String("AgentPause_REQ"), AgentAnswer::Unanswered);
    // the ad-hoc conference may be started again
    if (REQType == typeOfREQName(TypeOfREQ::GroupCreate_REQ) && consoleWindow)
        consoleWindow->conferenceCreateAnswered(false, true);
}

void Nimbletalker::tellAgentWindows(bool pause, AgentAnswer answer, const QString &reason)
{
    // the agent buttons are the call-centre tab's in the main window and the console's lines
    // panel; whichever shows them says it under them
    if (ccmainwidget *view = mainWindow->callCentreView()) {
        switch (answer) {
        case AgentAnswer::Taken: view->agentRequestAnswered(); break;
        case AgentAnswer::Refused: view->agentRequestRefused(pause, reason); break;
        case AgentAnswer::Unanswered: view->agentRequestUnanswered(pause); break;
        }
    }
    if (consoleWindow) {
        switch (answer) {
        case AgentAnswer::Taken: consoleWindow->agentRequestAnswered(); break;
        case AgentAnswer::Refused: consoleWindow->agentRequestRefused(pause, reason); break;
        case AgentAnswer::Unanswered: consoleWindow->agentRequestUnanswered(pause); break;
        }
    }
}

void Nimbletalker::onREQ_ANS_ManagerREQ_ANS_Received(const QString &REQType, int cId, int isError)
{
    Q_UNUSED(cId)
    if (REQType == QLatin1String("ChangePass_confirm")) {
        if (isError != 0) {
            qDebug() << "ERROR!! Wymuszenie zmiany hasła Nie udało się błąd:" << isError;
            QMessageBoxMultiLang::critical(nullptr, tr("Error changing password"),
                                           tr("Nimbletalker was unable to change password<br>Try again later."),
                                           QMessageBox::Ok, QMessageBox::NoButton);
        } else if (UserInfo::pendingNewPassword().isEmpty()) {
            // a change the lost link gave up (told to the user then): there is nothing to keep
            qWarning() << "Nimbletalker::onREQ_ANS_ManagerREQ_ANS_Received" << "a password change confirmed that "
                       << "no longer waits - nothing stored";
        } else {
            qDebug() << "Wymuszenie zmiany hasła zostało zrealizowane!";
            const QString newPassword = UserInfo::pendingNewPassword();
            preferences->saveNewPassword(newPassword);
            preferences->setPasswordText(newPassword);
            UserInfo::setPassword(newPassword);
        }
        // the new password is the account's password now, or it was refused: keep no second copy
        UserInfo::setPendingNewPassword(QString());
    } else if (REQType == QLatin1String("GetQueues_REQ_error")) {
        qDebug() << "Nimbletalker::onREQ_ANS_ManagerREQ_ANS_Received" << REQType << isError;
    } else if (REQType == QLatin1String("Hold_REQ")) {
        qDebug() << "dostalem odp od holda err=" << isError;
        emit Hold_REQerror(isError);
    } else if (REQType == QLatin1String("Transfer_REQ")) {
        qDebug() << "dostalem odp na transfer err=" << isError;
        emit transferCallConfirmed(isError);
    } else if (REQType == typeOfREQName(TypeOfREQ::GroupCreate_REQ)) {
        if (consoleWindow)
            consoleWindow->conferenceCreateAnswered(isError != 0, false);
    } else if (REQType == QLatin1String("Set_REQ")) {
        qDebug() << (isError != 0 ? "Usluga niedostępna!!! err=" : "Usluga dostępna!!! err=") << isError;
        emit serviceUnavailable(isError);
    } else if (isAgentRequest(REQType)) {
        // a refusal was told with its reason just before
        if (isError == 0)
            tellAgentWindows(REQType == QLatin1String("AgentPause_REQ"), AgentAnswer::Taken);
    } else if (isError != 0 && REQType.endsWith(QLatin1String("_Contact"))) {
        reportRefusedChange(REQType);
    } else if (REQType == contactSaveKind()) {
        contactSaveAnswered(REQType, isError);
    } else if (isError != 0 && REQType.endsWith(QLatin1String("_Group"))) {
        reportRefusedChange(REQType);
    } else if (REQType == groupSaveKind() && !m_refusalsPending.contains(REQType)
               && !m_refusalsShown.contains(REQType)) {
        // (a refusal of the same save, told in a moment, gives the input back)
        editGroupWidget->saveAnswered();
    }
}

QString Nimbletalker::groupSaveKind() const
{
    if (!editGroupWidget)
        return QString();
    switch (editGroupWidget->unansweredSave()) {
    case EditGroupWidget::AddMode: return typeOfREQName(TypeOfREQ::ADD_Group);
    case EditGroupWidget::EditMode: return typeOfREQName(TypeOfREQ::EDIT_Group);
    case EditGroupWidget::DeleteMode: return typeOfREQName(TypeOfREQ::DELETE_Group);
    default: return QString();
    }
}

namespace {

// A save whose answer the lost link took: the user reads what may have happened and, but for a
// deletion (no input to give back), finds the input in its form again
template <typename Form>
void tellSaveUnanswered(Form *form, bool deletion, QString text, const QString &inputBack)
{
    const bool again = !form->isVisible() && !deletion;
    if (again)
        text += QLatin1Char(' ') + inputBack;
    else
        form->saveAnswered();
    QMessageBoxMultiLang::warning(nullptr, Nimbletalker::tr("Phone book"), text, QMessageBox::Ok,
                                  QMessageBox::NoButton);
    if (again)
        form->reopenUnsaved();
}

} // namespace

QString Nimbletalker::contactSaveKind() const
{
    if (!addContactForm)
        return QString();
    switch (addContactForm->unansweredSave()) {
    case AddContactForm::NewMode: return typeOfREQName(TypeOfREQ::ADD_Contact);
    case AddContactForm::EditMode: return typeOfREQName(TypeOfREQ::EDIT_Contact);
    case AddContactForm::DeleteMode: return typeOfREQName(TypeOfREQ::DELETE_Contact);
    default: return QString();
    }
}

void Nimbletalker::contactSaveAnswered(const QString &REQType, int isError)
{
    // (a refusal of the same save, told in a moment, gives the input back)
    if (isError != 0 || REQType != contactSaveKind() || m_refusalsPending.contains(REQType)
        || m_refusalsShown.contains(REQType))
        return;
    // an edit goes as several requests: the save is taken once none of them waits
    const int mode = addContactForm->unansweredSave();
    const TypeOfREQ kind = mode == AddContactForm::NewMode    ? TypeOfREQ::ADD_Contact
                           : mode == AddContactForm::EditMode ? TypeOfREQ::EDIT_Contact
                                                              : TypeOfREQ::DELETE_Contact;
    if (reqAnsManager->pendingOf(kind) == 0)
        addContactForm->saveAnswered();
}

void Nimbletalker::contactSaveUnanswered()
{
    if (contactSaveKind().isEmpty() || !addContactForm->isSaveWritten())
        return;
    const int mode = addContactForm->unansweredSave();
    const QString text =
        mode == AddContactForm::NewMode
            ? tr("The connection to the PBX was lost before it confirmed the new contact: it may or may not have "
                 "been added.")
        : mode == AddContactForm::EditMode
            ? tr("The connection to the PBX was lost before it confirmed the changes to the contact: they may or "
                 "may not have been made.")
            : tr("The connection to the PBX was lost before it confirmed the deletion of the contact: look in the "
                 "phone book once connected whether it is gone.");
    tellSaveUnanswered(addContactForm, mode == AddContactForm::DeleteMode, text,
                       tr("What you typed is in the contact form again; look in the phone book once connected "
                          "before you save it again."));
}

void Nimbletalker::groupSaveUnanswered()
{
    if (groupSaveKind().isEmpty() || !editGroupWidget->isSaveWritten())
        return;
    const int mode = editGroupWidget->unansweredSave();
    const QString text =
        mode == EditGroupWidget::AddMode
            ? tr("The connection to the PBX was lost before it confirmed the new group: it may or may not have "
                 "been added.")
        : mode == EditGroupWidget::EditMode
            ? tr("The connection to the PBX was lost before it confirmed the changes to the group: they may or "
                 "may not have been made.")
            : tr("The connection to the PBX was lost before it confirmed the deletion of the group: look in the "
                 "phone book once connected whether it is gone.");
    tellSaveUnanswered(editGroupWidget, mode == EditGroupWidget::DeleteMode, text,
                       tr("What you typed is in the group editor again; look in the phone book once connected "
                          "before you save it again."));
}

void Nimbletalker::reportChangeNotSent(const QString &REQType)
{
    qDebug() << "Nimbletalker::reportChangeNotSent" << REQType;
    // the requests of one save fail together: one box tells them
    if (m_notSentPending.contains(REQType))
        return;
    m_notSentPending << REQType;
    if (m_notSentPending.size() == 1)
        QTimer::singleShot(refusalGatherMs, this, &Nimbletalker::showChangesNotSent);
}

void Nimbletalker::showChangesNotSent()
{
    const QStringList kinds = m_notSentPending;
    m_notSentPending.clear();
    if (kinds.isEmpty())
        return;
    const bool saved = kinds.contains(contactSaveKind());
    const bool again =
        saved && !addContactForm->isVisible() && addContactForm->unansweredSave() != AddContactForm::DeleteMode;
    if (saved && !again)
        addContactForm->saveAnswered();
    const bool groupSaved = kinds.contains(groupSaveKind());
    const bool groupAgain = groupSaved && !editGroupWidget->isVisible()
                            && editGroupWidget->unansweredSave() != EditGroupWidget::DeleteMode;
    if (groupSaved && !groupAgain)
        editGroupWidget->saveAnswered();
    QString text = tr("There is no connection to the PBX: the change to the phone book was not sent.");
    if (again)
        text += QLatin1Char(' ') + tr("What you typed is in the contact form again.");
    if (groupAgain)
        text += QLatin1Char(' ') + tr("What you typed is in the group editor again.");
    QMessageBoxMultiLang::warning(nullptr, tr("Phone book"), text, QMessageBox::Ok, QMessageBox::NoButton);
    if (again)
        addContactForm->reopenUnsaved();
    if (groupAgain)
        editGroupWidget->reopenUnsaved();
}

void Nimbletalker::reportRefusedChange(const QString &REQType)
{
    qDebug() << "Nimbletalker::reportRefusedChange" << REQType;
    // The requests of one edit are answered together: their refusals make one box. A refusal
    // while the box of its kind is open belongs to the change that box is about.
    if (m_refusalsShown.contains(REQType) || m_refusalsPending.contains(REQType))
        return;
    m_refusalsPending << REQType;
    if (!m_showingRefusals)
        QTimer::singleShot(refusalGatherMs, this, &Nimbletalker::showRefusedChanges);
}

void Nimbletalker::showRefusedChanges()
{
    if (m_showingRefusals)
        return;
    m_showingRefusals = true;
    static const QMap<QString, const char *> texts = {
        {QStringLiteral("ADD_Contact"), QT_TR_NOOP("The PBX did not accept the new contact.")},
        {QStringLiteral("EDIT_Contact"), QT_TR_NOOP("The PBX did not accept the changes to the contact.")},
        {QStringLiteral("DELETE_Contact"), QT_TR_NOOP("The PBX did not accept the deletion of the contact.")},
        {QStringLiteral("ADD_Group"), QT_TR_NOOP("The PBX did not accept the new group.")},
        {QStringLiteral("EDIT_Group"), QT_TR_NOOP("The PBX did not accept the changes to the group.")},
        {QStringLiteral("DELETE_Group"), QT_TR_NOOP("The PBX did not accept the deletion of the group.")},
    };
    QStringList shown;
    while (!m_refusalsPending.isEmpty()) {
        const QString kind = m_refusalsPending.takeFirst();
        m_refusalsShown.insert(kind);
        shown << kind;
        // the form's last save refused: what the user typed comes back (unless the form is in use
        // again, for something else)
        const bool again = kind == contactSaveKind() && !addContactForm->isVisible()
                           && addContactForm->unansweredSave() != AddContactForm::DeleteMode;
        if (kind == contactSaveKind() && !again)
            addContactForm->saveAnswered();
        const bool groupAgain = kind == groupSaveKind() && !editGroupWidget->isVisible()
                                && editGroupWidget->unansweredSave() != EditGroupWidget::DeleteMode;
        if (kind == groupSaveKind() && !groupAgain)
            editGroupWidget->saveAnswered();
        QString text = tr(texts.value(kind));
        if (again)
            text += QLatin1Char(' ') + tr("What you typed is in the contact form again.");
        if (groupAgain)
            text += QLatin1Char(' ') + tr("What you typed is in the group editor again.");
        QMessageBoxMultiLang::warning(nullptr, tr("Phone book"), text, QMessageBox::Ok, QMessageBox::NoButton);
        if (again)
            addContactForm->reopenUnsaved();
        if (groupAgain)
            editGroupWidget->reopenUnsaved();
    }
    // late answers of the same changes still belong to these boxes for a moment after the last
    // of them is closed (while the user reads the next box, the first one's change is still told)
    QTimer::singleShot(refusalGatherMs, this, [this, shown] {
        for (const QString &kind : shown)
            m_refusalsShown.remove(kind);
    });
    m_showingRefusals = false;
}
