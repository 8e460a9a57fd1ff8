/*
 * Runs the panel in which the user picks participants for a new conference or notice, or adds them
 * to an existing conference. Either way in opens the panel and fills conferenceParts;
 * onButtonConferenceAdd() then toggles numbers in that list, and the OK handler passes it to the
 * messaging window. A non-empty extendedConferenceId tells an extension from a new conference. The
 * ticks are kept apart from the list, as ConferenceSelected on the items of both models, so a
 * change to the list has to be followed by an update of the marks. OK and cancel both end in
 * leaveSelection() and forgetSelection().
 */
#include "conferencebuilder.h"
#include "contactlists.h"
#include "ui_mainwindow.h"

#include "appglobals.h"
#include "chatterlywindow.h"
#include "historyitemdelegate.h"
#include "historyitemrole.h"
#include "modelseditor.h"
#include "myitemdelegate.h"
#include "mytreeview.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "userinfo.h"
#include "userwidget.h"
#include <QStandardItemModel>
#include <QTimer>
#include <QDebug>

ConferenceBuilder::ConferenceBuilder(MainWindow *window, Ui::MainWindow *form) : w(window), ui(form) {}

// Meant to run once, when both models exist: the connections are not unique, so a second call
// would make each click run its handler twice.
void ConferenceBuilder::setUpConferenceBuilding()
{
    conferenceParts.clear();
    existingConferenceParts.clear();
    clearConferenceMarks();
    // the panel's handlers are not slots, so the form connects none of them by name
    QObject::connect(ui->pushButton_newConference, &QPushButton::released, w,
                     &MainWindow::on_pushButton_newConference_released);
    QObject::connect(ui->pushButton_createNewConference, &QPushButton::released, w,
            &MainWindow::on_pushButton_createNewConference_released);
    QObject::connect(ui->pushButton_nowNotice, &QPushButton::released, w,
                     &MainWindow::on_pushButton_nowNotice_released);
    QObject::connect(ui->pushButton_conferenceOk, &QPushButton::released, w,
                     &MainWindow::on_pushButton_conferenceOk_released);
    QObject::connect(ui->pushButton_close, &QPushButton::released, w, &MainWindow::conferenceCancel);
    QObject::connect(ui->pushButton_close_2, &QPushButton::released, w, &MainWindow::conferenceCancel);
    // the name field's Return confirms as the OK button does
    QObject::connect(ui->lineEdit_conferenceName, &QLineEdit::returnPressed, w,
                     &MainWindow::on_pushButton_conferenceOk_released);
    ui->lineEdit_conferenceName->setMaxLength(100);
    // the panel's texts sit on its buttons, not in the middle of its height
    ui->label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ui->label_adding->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ui->pushButton_note->setVisible(w->messagingWindow() != nullptr);
    onCheckConferenceEnable();
}

// The folded panel is 28 high and an opened one at least 120 more, so 50 tells them apart.
// isVisibleTo() asks only up to the panel, so the answer holds while the window itself is hidden.
bool ConferenceBuilder::isConferencePanelOpen() const
{
    return ui->widget_mainLowSG->height() >= 50
           || ui->stackedWidget_conference->isVisibleTo(ui->widget_mainLowSG);
}

void ConferenceBuilder::onCheckConferenceEnable()
{
    // groups need the messaging window and a PBX that carries their data
    ui->pushButton_newConference->setVisible(PBXInfo::isXmlVersion39() && w->messagingWindow());
}

void ConferenceBuilder::on_pushButton_note_released()
{
    if (!w->messagingWindow())
        return;
    w->messagingWindow()->createNewMessagingTabForUnknown(QStringLiteral("note"));
    w->activateMessagingWindow();
}

// Opening adds 120 to the present height, 28 becoming 148, and a second opening would add 120
// again; both callers that open therefore check isConferencePanelOpen() first. With adding set it
// stops early, leaving newConferenceStage and the Recents list as they are.
void ConferenceBuilder::showConferencePanel(bool show, bool adding, const QString &name)
{
    ui->stackedWidget_conference->setCurrentIndex(0);
    QWidget *panel = ui->widget_mainLowSG;
    if (show) {
        const int height = panel->height() + 120;
        panel->setMinimumHeight(height);
        panel->resize(panel->width(), height);
        ui->stackedWidget_conference->show();
    } else {
        ui->stackedWidget_conference->hide();
        // The minimum goes down first, because resize() cannot go below it.
        panel->setMinimumHeight(28);
        panel->resize(panel->width(), 28);
    }
    if (adding) {
        ui->stackedWidget_conference->setCurrentIndex(1);
        ui->lineEdit_conferenceName->setEnabled(false);
        ui->lineEdit_conferenceName->setText(name);
        ui->label_adding->setText(MainWindow::tr("Above, add the participants."));
        return;
    }
    newConferenceStage = show;
    w->setupHistoryModel();
    ui->stackedWidget_conference->setCurrentIndex(0);
    ui->lineEdit_conferenceName->setEnabled(true);
    ui->lineEdit_conferenceName->clear();
    ui->label_adding->setText(MainWindow::tr("Above, select the new participants."));
}

// Works as a toggle: with the panel open, whichever way it was opened, the button cancels.
void ConferenceBuilder::on_pushButton_newConference_released()
{
    if (isConferencePanelOpen()) {
        conferenceCancel();
        return;
    }
    showConferencePanel(true, false, QString());
    w->userPanel()->changeFocusEnable(false);
    w->setHistoryViewActive(true);
    w->userPanel()->changeFocusEnable(true);
    w->changeTrayStateToIdleForAll();
    ui->lineEdit_conferenceName->clear();
    conferenceParts.clear();
    existingConferenceParts.clear();
    clearConferenceMarks();
    ui->lineEdit_conferenceName->setFocus(Qt::OtherFocusReason);
}

void ConferenceBuilder::on_pushButton_createNewConference_released()
{
    // The default name is only a placeholder, which the OK handler takes when the field is left
    // empty. createConferenceNames() must have run before this, or there is no name to fall back
    // on.
    ui->lineEdit_conferenceName->setPlaceholderText(conferenceDefaultName);
    conferenceType = 1;
    enterParticipantSelection();
}

void ConferenceBuilder::on_pushButton_nowNotice_released()
{
    ui->lineEdit_conferenceName->setPlaceholderText(noticeDefaultName);
    // The type is kept until the OK handler casts it for newConferenceBegin(); extending an
    // existing conference does not use it.
    conferenceType = 3;
    enterParticipantSelection();
}

void ConferenceBuilder::enterParticipantSelection()
{
    ui->stackedWidget_conference->setCurrentIndex(1);
    newConferenceStage = false;
    conferenceParts.clear();
    // The user is the first participant, so a new conference's list starts with one entry; the OK
    // handler relies on this when it takes a size of 1 to mean that nobody was chosen.
    conferenceParts << QLatin1Char('l') + UserInfo::catalogNumber();
    w->recentsDelegate()->setSearchPattern(w->contactLists()->currentSearchText());
    w->listBuilder()->setupHistoryModel(w->contactLists()->currentSearchText(), false, conferenceParts);
    w->checkUnreadInRecents();
    AppGlobals::setConferenceSelectionMode(true);
    w->repaint();
    // The marks sit on the items, so they are set after Recents has been rebuilt. The user's own
    // rows get one as well, since the list already holds the user's number.
    refreshConferenceMarks(w->recentsModel(), true);
    refreshConferenceMarks(w->contactsModel(), true);
    ui->lineEdit_conferenceName->setFocus(Qt::OtherFocusReason);
}

// Opens the panel straight on the selection page, with the name fixed. parts is a list separated
// by semicolons; empty pieces are dropped and a leading l or L is cut off, so "l20;;L21;305" gives
// 20, 21 and 305.
void ConferenceBuilder::onAddToExistingConference(QString cId, QString name, QString parts)
{
    if (isConferencePanelOpen()) {
        qDebug() << "MainWindow::onAddToExistingConference" << "the panel is in use: ignored" << cId;
        return;
    }
    extendedConferenceId = cId;
    showConferencePanel(true, true, name);
    AppGlobals::setConferenceSelectionMode(true);
    conferenceParts.clear();
    clearConferenceMarks();
    for (const QString &part : parts.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        conferenceParts << (part.startsWith(QLatin1Char('l'), Qt::CaseInsensitive) ? part.mid(1) : part);
    }
    // The copy keeps the present members apart, and onButtonConferenceAdd() refuses to toggle
    // them. They also stay in conferenceParts, so the OK handler passes old and new members
    // together.
    existingConferenceParts = conferenceParts;
    refreshConferenceMarks(w->recentsModel(), false);
    refreshConferenceMarks(w->contactsModel(), false);
    w->repaint();
    w->update();
    w->toFrontFromTray();
}

void ConferenceBuilder::onButtonConferenceAdd(QString number, QString idExtNo)
{
    // The user and the present members cannot be toggled; clicking them does nothing.
    if (number == UserInfo::catalogNumber() || existingConferenceParts.contains(number))
        return;
    bool mark = false;
    // Looked up before the limit is checked, so a participant can still be taken out when the list
    // is full.
    if (conferenceParts.contains(number)) {
        conferenceParts.removeAll(number);
    } else if (conferenceParts.size() >= maxConferenceEntries) {
        QMessageBoxMultiLang::warning(w, MainWindow::tr("Conference to big."),
                                      MainWindow::tr("The maximum number of conference participants has been reached."),
                                      QMessageBox::Ok, QMessageBox::NoButton);
        return;
    } else {
        conferenceParts << number;
        mark = true;
    }
    setConferenceMarkForNumber(mark, number, idExtNo);
}

void ConferenceBuilder::on_pushButton_conferenceOk_released()
{
    // Read before leaveSelection(), which clears the name field.
    const QString name = ui->lineEdit_conferenceName->text().isEmpty()
                             ? ui->lineEdit_conferenceName->placeholderText()
                             : ui->lineEdit_conferenceName->text();
    // This return comes before anything is reset, so the panel and the selection stay for the user
    // to go on.
    if (extendedConferenceId.isEmpty() && conferenceParts.size() == 1) {
        QMessageBoxMultiLang::question(w, MainWindow::tr("Conference"),
                                       MainWindow::tr("You have to add at least one part to the conference."),
                                       QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    // The panel is folded before sending, but the participants and the conference id are needed
    // for the call and are forgotten only after it. Without a messaging window the selection is
    // simply dropped.
    leaveSelection();
    if (w->messagingWindow()) {
        if (!extendedConferenceId.isEmpty())
            w->messagingWindow()->sendAddPartsToExistingConference(extendedConferenceId, name, conferenceParts);
        else
            w->messagingWindow()->newConferenceBegin(name, conferenceParts,
                                                   tATTACHMENT_CONFERENCE_TYPE(conferenceType));
    }
    forgetSelection();
}

void ConferenceBuilder::conferenceCancel()
{
    leaveSelection();
    forgetSelection();
}

// Resets only the panel and the global selection mode; the chosen participants stay until
// forgetSelection().
void ConferenceBuilder::leaveSelection()
{
    showConferencePanel(false, false, QString());
    AppGlobals::setConferenceSelectionMode(false);
}

void ConferenceBuilder::forgetSelection()
{
    conferenceParts.clear();
    existingConferenceParts.clear();
    clearConferenceMarks();
    // Must be emptied, or the next new conference would be taken for an extension of this one.
    extendedConferenceId.clear();
    if (w->messagingWindow())
        w->messagingWindow()->clearAddingToConferenceState();
}

void ConferenceBuilder::createConferenceNames(const QString &userName)
{
    if (userName.isEmpty()) {
        conferenceDefaultName = MainWindow::tr("Conf.");
        noticeDefaultName = MainWindow::tr("Notice");
        return;
    }
    const QStringList parts = userName.split(QLatin1Char(' '));
    //: a new conference's default name; %1 is the user's first name
    conferenceDefaultName = MainWindow::tr("Conf. %1").arg(parts.first());
    //: a new notice group's default name; %1 is the user's first name
    noticeDefaultName = MainWindow::tr("Notice %1").arg(parts.first());
    // Only the second word gives the initial, whatever follows it: "Ann Bell Cole" gives "Conf.
    // Ann B.". Two spaces in a row make that word empty, and the initial is left out.
    if (parts.size() >= 2 && !parts.at(1).isEmpty()) {
        const QString initial = QLatin1Char(' ') + parts.at(1).left(1) + QLatin1Char('.');
        conferenceDefaultName += initial;
        noticeDefaultName += initial;
    }
}

void ConferenceBuilder::setConferenceMode(bool on)
{
    conferenceMode = on;
    w->contactsDelegate()->setConferenceMode(on);
    w->contactsView()->setConferenceMode(on);
    QPushButton *button = ui->pushButton_AddContact;
    button->setProperty("conference", on);
    if (on) {
        button->setFixedSize(130, 22);
        button->setText(MainWindow::tr("Add to conference"));
        button->setIcon(QIcon(QStringLiteral(":/Icons/dialquin/Resources/UI/conference_32.ico")));
        w->contactsView()->setSelectionMode(QAbstractItemView::MultiSelection);
    } else {
        button->setFixedSize(36, 22);
        button->setText(MainWindow::tr("Add"));
        button->setIcon(QIcon());
        w->contactsView()->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    w->resetModelUpdateTimerSearch();
    // A style sheet rule that depends on a dynamic property is not evaluated again when the
    // property changes; unpolishing and polishing makes the button take up the new "conference"
    // value.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

namespace {

// every row of a list, groups' members included
void forEachRow(QStandardItemModel *model, const std::function<void(QStandardItem *)> &visit)
{
    // A std::function held by name lets the lambda call itself. It visits the first column only, a
    // parent before its children, and skips places where the model has no item.
    std::function<void(QStandardItem *)> walk = [&](QStandardItem *parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem *item = parent->child(row);
            if (!item)
                continue;
            visit(item);
            if (item->hasChildren())
                walk(item);
        }
    };
    walk(model->invisibleRootItem());
}

void setMark(QStandardItem *item, bool mark)
{
    // A role never set reads as false, so clearing a row that was never marked writes nothing and
    // the views get no change signal for it.
    if (item->data(HistoryItemRole::ConferenceSelected).toBool() != mark)
        item->setData(mark, HistoryItemRole::ConferenceSelected);
}

} // namespace

void ConferenceBuilder::clearConferenceMarks()
{
    for (QStandardItemModel *model : {w->contactsModel(), w->recentsModel()})
        forEachRow(model, [](QStandardItem *item) { setMark(item, false); });
    w->repaint();
}

void ConferenceBuilder::refreshConferenceMarks(QStandardItemModel *model, bool repaintWindow)
{
    // The list may hold a number bare or with l or L in front, so all three forms are tried: a row
    // with number 20 matches an entry "l20". An empty number never matches, which keeps rows
    // without a number unmarked.
    const auto chosen = [this](const QString &number) {
        return !number.isEmpty()
               && (conferenceParts.contains(number) || conferenceParts.contains(QLatin1Char('l') + number)
                   || conferenceParts.contains(QLatin1Char('L') + number));
    };
    forEachRow(model, [&chosen](QStandardItem *item) {
        // Writes the answer either way, so rows no longer in the list lose their mark too.
        setMark(item, chosen(item->data(HistoryItemRole::CNumber).toString())
                          || chosen(item->data(HistoryItemRole::ExtNo).toString()));
    });
    if (repaintWindow)
        w->repaint();
}

void ConferenceBuilder::setConferenceMarkForNumber(bool mark, const QString &number, const QString &idExtNo)
{
    // the same participant by its number or its extension id, exactly: ticking 20 marks no 201
    const auto same = [&number, &idExtNo](QStandardItem *item) {
        if (!number.isEmpty()
            && (item->data(HistoryItemRole::ExtNo).toString() == number
                || item->data(HistoryItemRole::CNumber).toString() == number))
            return true;
        return !idExtNo.isEmpty() && item->data(Qt::DisplayRole).toString() == idExtNo;
    };
    // One participant can stand in several rows, in groups and in both lists, so the walk goes on
    // after a match and marks them all.
    for (QStandardItemModel *model : {w->recentsModel(), w->contactsModel()})
        forEachRow(model, [&](QStandardItem *item) {
            if (same(item))
                setMark(item, mark);
        });
    w->repaint();
}
