#include "conferencebuilder.h"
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

ConferenceBuilder::ConferenceBuilder(MainWindow *window) : w(window) {}

void ConferenceBuilder::setUpConferenceBuilding()
{
    w->conferenceParts.clear();
    w->existingConferenceParts.clear();
    clearConferenceMarks();
    // the panel's handlers are not slots, so the form connects none of them by name
    QObject::connect(w->ui->pushButton_newConference, &QPushButton::released, w,
                     &MainWindow::on_pushButton_newConference_released);
    QObject::connect(w->ui->pushButton_createNewConference, &QPushButton::released, w,
            &MainWindow::on_pushButton_createNewConference_released);
    QObject::connect(w->ui->pushButton_nowNotice, &QPushButton::released, w,
                     &MainWindow::on_pushButton_nowNotice_released);
    QObject::connect(w->ui->pushButton_conferenceOk, &QPushButton::released, w,
                     &MainWindow::on_pushButton_conferenceOk_released);
    QObject::connect(w->ui->pushButton_close, &QPushButton::released, w, &MainWindow::conferenceCancel);
    QObject::connect(w->ui->pushButton_close_2, &QPushButton::released, w, &MainWindow::conferenceCancel);
    // the name field's Return confirms as the OK button does
    QObject::connect(w->ui->lineEdit_conferenceName, &QLineEdit::returnPressed, w,
                     &MainWindow::on_pushButton_conferenceOk_released);
    w->ui->lineEdit_conferenceName->setMaxLength(100);
    // the panel's texts sit on its buttons, not in the middle of its height
    w->ui->label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    w->ui->label_adding->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    w->ui->pushButton_note->setVisible(w->chatterlyWindow != nullptr);
    onCheckConferenceEnable();
}

bool ConferenceBuilder::isConferencePanelOpen() const
{
    return w->ui->widget_mainLowSG->height() >= 50
           || w->ui->stackedWidget_conference->isVisibleTo(w->ui->widget_mainLowSG);
}

void ConferenceBuilder::onCheckConferenceEnable()
{
    // groups need the messaging window and a PBX that carries their data
    w->ui->pushButton_newConference->setVisible(PBXInfo::isXmlVersion39() && w->chatterlyWindow);
}

void ConferenceBuilder::on_pushButton_note_released()
{
    if (!w->chatterlyWindow)
        return;
    w->chatterlyWindow->createNewMessagingTabForUnknown(QStringLiteral("note"));
    w->activateMessagingWindow();
}

void ConferenceBuilder::showConferencePanel(bool show, bool adding, const QString &name)
{
    w->ui->stackedWidget_conference->setCurrentIndex(0);
    QWidget *panel = w->ui->widget_mainLowSG;
    if (show) {
        const int height = panel->height() + 120;
        panel->setMinimumHeight(height);
        panel->resize(panel->width(), height);
        w->ui->stackedWidget_conference->show();
    } else {
        w->ui->stackedWidget_conference->hide();
        panel->setMinimumHeight(28);
        panel->resize(panel->width(), 28);
    }
    if (adding) {
        w->ui->stackedWidget_conference->setCurrentIndex(1);
        w->ui->lineEdit_conferenceName->setEnabled(false);
        w->ui->lineEdit_conferenceName->setText(name);
        w->ui->label_adding->setText(MainWindow::tr("Above, add the participants."));
        return;
    }
    w->newConferenceStage = show;
    w->setupHistoryModel();
    w->ui->stackedWidget_conference->setCurrentIndex(0);
    w->ui->lineEdit_conferenceName->setEnabled(true);
    w->ui->lineEdit_conferenceName->clear();
    w->ui->label_adding->setText(MainWindow::tr("Above, select the new participants."));
}

void ConferenceBuilder::on_pushButton_newConference_released()
{
    if (isConferencePanelOpen()) {
        conferenceCancel();
        return;
    }
    showConferencePanel(true, false, QString());
    w->userWidget->changeFocusEnable(false);
    w->setHistoryViewActive(true);
    w->userWidget->changeFocusEnable(true);
    w->trayState = MainWindow::IDLE;
    emit w->trayClearedSignal();
    w->ui->lineEdit_conferenceName->clear();
    w->conferenceParts.clear();
    w->existingConferenceParts.clear();
    clearConferenceMarks();
    w->ui->lineEdit_conferenceName->setFocus(Qt::OtherFocusReason);
}

void ConferenceBuilder::on_pushButton_createNewConference_released()
{
    w->ui->lineEdit_conferenceName->setPlaceholderText(w->conferenceDefaultName);
    w->conferenceType = 1;
    enterParticipantSelection();
}

void ConferenceBuilder::on_pushButton_nowNotice_released()
{
    w->ui->lineEdit_conferenceName->setPlaceholderText(w->noticeDefaultName);
    w->conferenceType = 3;
    enterParticipantSelection();
}

void ConferenceBuilder::enterParticipantSelection()
{
    w->ui->stackedWidget_conference->setCurrentIndex(1);
    w->newConferenceStage = false;
    w->conferenceParts.clear();
    w->conferenceParts << QLatin1Char('l') + UserInfo::catalogNumber();
    w->historyDelegate->setSearchPattern(w->searchText);
    w->modelsEditor->setupHistoryModel(w->searchText, false, w->conferenceParts);
    w->checkUnreadInRecents();
    AppGlobals::setConferenceSelectionMode(true);
    w->repaint();
    refreshConferenceMarks(w->historyModel, true);
    refreshConferenceMarks(w->bookModel, true);
    w->ui->lineEdit_conferenceName->setFocus(Qt::OtherFocusReason);
}

void ConferenceBuilder::onAddToExistingConference(QString cId, QString name, QString parts)
{
    if (isConferencePanelOpen()) {
        qDebug() << "MainWindow::onAddToExistingConference" << "the panel is in use: ignored" << cId;
        return;
    }
    w->extendedConferenceId = cId;
    showConferencePanel(true, true, name);
    AppGlobals::setConferenceSelectionMode(true);
    w->conferenceParts.clear();
    clearConferenceMarks();
    for (const QString &part : parts.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        w->conferenceParts << (part.startsWith(QLatin1Char('l'), Qt::CaseInsensitive) ? part.mid(1) : part);
    }
    w->existingConferenceParts = w->conferenceParts;
    refreshConferenceMarks(w->historyModel, false);
    refreshConferenceMarks(w->bookModel, false);
    w->repaint();
    w->update();
    w->toFrontFromTray();
}

void ConferenceBuilder::onButtonConferenceAdd(QString number, QString idExtNo)
{
    if (number == UserInfo::catalogNumber() || w->existingConferenceParts.contains(number))
        return;
    bool mark = false;
    if (w->conferenceParts.contains(number)) {
        w->conferenceParts.removeAll(number);
    } else if (w->conferenceParts.size() >= w->maxConferenceEntries) {
        QMessageBoxMultiLang::warning(w, MainWindow::tr("Conference to big."),
                                      MainWindow::tr("The maximum number of conference participants has been reached."),
                                      QMessageBox::Ok, QMessageBox::NoButton);
        return;
    } else {
        w->conferenceParts << number;
        mark = true;
    }
    setConferenceMarkForNumber(mark, number, idExtNo);
}

void ConferenceBuilder::on_pushButton_conferenceOk_released()
{
    const QString name = w->ui->lineEdit_conferenceName->text().isEmpty()
                             ? w->ui->lineEdit_conferenceName->placeholderText()
                             : w->ui->lineEdit_conferenceName->text();
    if (w->extendedConferenceId.isEmpty() && w->conferenceParts.size() == 1) {
        QMessageBoxMultiLang::question(w, MainWindow::tr("Conference"),
                                       MainWindow::tr("You have to add at least one part to the conference."),
                                       QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    leaveSelection();
    if (w->chatterlyWindow) {
        if (!w->extendedConferenceId.isEmpty())
            w->chatterlyWindow->sendAddPartsToExistingConference(w->extendedConferenceId, name, w->conferenceParts);
        else
            w->chatterlyWindow->newConferenceBegin(name, w->conferenceParts,
                                                   tATTACHMENT_CONFERENCE_TYPE(w->conferenceType));
    }
    forgetSelection();
}

void ConferenceBuilder::conferenceCancel()
{
    leaveSelection();
    forgetSelection();
}

void ConferenceBuilder::leaveSelection()
{
    showConferencePanel(false, false, QString());
    AppGlobals::setConferenceSelectionMode(false);
}

void ConferenceBuilder::forgetSelection()
{
    w->conferenceParts.clear();
    w->existingConferenceParts.clear();
    clearConferenceMarks();
    w->extendedConferenceId.clear();
    if (w->chatterlyWindow)
        w->chatterlyWindow->clearAddingToConferenceState();
}

void ConferenceBuilder::createConferenceNames(const QString &userName)
{
    if (userName.isEmpty()) {
        w->conferenceDefaultName = MainWindow::tr("Conf.");
        w->noticeDefaultName = MainWindow::tr("Notice");
        return;
    }
    const QStringList parts = userName.split(QLatin1Char(' '));
    w->conferenceDefaultName = MainWindow::tr("Conf.") + QLatin1Char(' ') + parts.first();
    w->noticeDefaultName = MainWindow::tr("Notice") + QLatin1Char(' ') + parts.first();
    if (parts.size() >= 2 && !parts.at(1).isEmpty()) {
        const QString initial = QLatin1Char(' ') + parts.at(1).left(1) + QLatin1Char('.');
        w->conferenceDefaultName += initial;
        w->noticeDefaultName += initial;
    }
}

void ConferenceBuilder::setConferenceMode(bool on)
{
    w->conferenceMode = on;
    w->bookDelegate->setConferenceMode(on);
    w->bookView->setConferenceMode(on);
    QPushButton *button = w->ui->pushButton_AddContact;
    button->setProperty("conference", on);
    if (on) {
        button->setFixedSize(130, 22);
        button->setText(MainWindow::tr("Add to conference"));
        button->setIcon(QIcon(QStringLiteral(":/Icons/dialquin/Resources/UI/conference_32.ico")));
        w->bookView->setSelectionMode(QAbstractItemView::MultiSelection);
    } else {
        button->setFixedSize(36, 22);
        button->setText(MainWindow::tr("Add"));
        button->setIcon(QIcon());
        w->bookView->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    w->restartTimer(w->bookModelTimer, 200);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

namespace {

// every row of a list, groups' members included
void forEachRow(QStandardItemModel *model, const std::function<void(QStandardItem *)> &visit)
{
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
    if (item->data(HistoryItemRole::ConferenceSelected).toBool() != mark)
        item->setData(mark, HistoryItemRole::ConferenceSelected);
}

} // namespace

void ConferenceBuilder::clearConferenceMarks()
{
    for (QStandardItemModel *model : {w->bookModel, w->historyModel})
        forEachRow(model, [](QStandardItem *item) { setMark(item, false); });
    w->repaint();
}

void ConferenceBuilder::refreshConferenceMarks(QStandardItemModel *model, bool repaintWindow)
{
    const auto chosen = [this](const QString &number) {
        return !number.isEmpty()
               && (w->conferenceParts.contains(number) || w->conferenceParts.contains(QLatin1Char('l') + number)
                   || w->conferenceParts.contains(QLatin1Char('L') + number));
    };
    forEachRow(model, [&chosen](QStandardItem *item) {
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
    for (QStandardItemModel *model : {w->historyModel, w->bookModel})
        forEachRow(model, [&](QStandardItem *item) {
            if (same(item))
                setMark(item, mark);
        });
    w->repaint();
}
