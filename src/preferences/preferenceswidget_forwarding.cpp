// PreferencesWidget: the "Forwarding (FWD)" and "Do not disturb (DND)" pages and the main
// window's FWD and DND buttons. Forwarding and DND are states the PBX keeps: the pages send the
// user's choices as requests and show what the PBX reports back. Only the buttons' functions and
// the DND automation are stored here.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "pbxinfo.h"
#include "preferencesstore.h"
#include "qmessageboxmultilang.h"
#include "serviceitem.h"
#include "pbxonoff.h"

#include <QDebug>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>

#include <algorithm>
#include <iterator>

namespace {

bool isOn(const QString &onOff)
{
    return PbxOnOff::isOn(onOff);
}

} // namespace

// The full text must be "VUQ" for the first kind, while the three other names match as prefixes,
// so "JOQ" followed by a suffix is still Joq. Anything else is Unknown, which hides the forwarding
// controls and keeps the page from saving.
PreferencesWidget::PbxKind PreferencesWidget::pbxKind()
{
    const QString type = PBXInfo::pbxType();
    if (type == QLatin1String("VUQ"))
        return PbxKind::Vuq;
    if (type.startsWith(QLatin1String("JOQ")) || type.startsWith(QLatin1String("KVO")) ||
        type.startsWith(QLatin1String("WUX")))
        return PbxKind::Joq;
    return PbxKind::Unknown;
}

// Pairs each button with the text that stands for it in requests and in the PBX's reports. The
// texts are compared exactly, so their spelling and capitals must stay. The first pair is the
// fallback both for reading and for showing.
QVector<QPair<QRadioButton *, QString>> PreferencesWidget::fwdCallTypes() const
{
    return {{ui->radioButton_all, QStringLiteral("All")},
            {ui->radioButton_internal, QStringLiteral("Inside")},
            {ui->radioButton_inDirect, QStringLiteral("OutSide")},
            {ui->radioButton_inAnounced, QStringLiteral("Transfered")},
            {ui->radioButton_group, QStringLiteral("Group")}};
}

// Works like fwdCallTypes(): "Immediate" is listed first and therefore stands in for an unknown or
// missing condition.
QVector<QPair<QRadioButton *, QString>> PreferencesWidget::fwdConditions() const
{
    return {{ui->radioButton_implicity, QStringLiteral("Immediate")},
            {ui->radioButton_unanswered, QStringLiteral("NoReply")},
            {ui->radioButton_busy, QStringLiteral("Busy")},
            {ui->radioButton_dnd, QStringLiteral("DND")}};
}

namespace {

// the wire text of the checked button; the first one's when none is checked
QString checkedWireText(const QVector<QPair<QRadioButton *, QString>> &buttons)
{
    // Starting with the first text guarantees a usable value even if no button is checked; the
    // list must not be empty.
    QString text = buttons.first().second;
    for (const auto &button : buttons)
        if (button.first->isChecked())
            text = button.second;
    return text;
}

// Checks the button whose text equals the given one, or the first button when none does. The
// changes fire the buttons' toggled signals, so a caller showing a PBX report must hold
// m_showingPbxState, as onServiceChanged does, or they would count as the user's edits.
void checkWireText(const QVector<QPair<QRadioButton *, QString>> &buttons, const QString &text)
{
    // the buttons of a group exclude each other: unchecking needs that switched off for a moment
    for (const auto &button : buttons) {
        button.first->setAutoExclusive(false);
        button.first->setChecked(false);
    }
    // Preselecting the first button leaves the group with a choice when the text is empty or
    // unknown: an unknown call type shows as "All".
    buttons.first().first->setChecked(true);
    for (const auto &button : buttons) {
        if (button.second == text) {
            // With exclusivity off, checking one button no longer unchecks the others, so the
            // preselected one is cleared by hand. If the match is the first button itself, the
            // next line checks it again.
            buttons.first().first->setChecked(false);
            button.first->setChecked(true);
            break;
        }
    }
    // Exclusivity returns only now, when exactly one button is checked.
    for (const auto &button : buttons)
        button.first->setAutoExclusive(true);
}

} // namespace

QString PreferencesWidget::fwdCallTypeText() const { return checkedWireText(fwdCallTypes()); }

QString PreferencesWidget::fwdConditionText() const { return checkedWireText(fwdConditions()); }

void PreferencesWidget::showFwdCallType(const QString &type) { checkWireText(fwdCallTypes(), type); }

void PreferencesWidget::showFwdCondition(const QString &condition) { checkWireText(fwdConditions(), condition); }

// ---------------------------------------------------------------------------------------------
// Storage

int PreferencesWidget::readButtonFunction(const QString &statement)
{
    // The range of the value is not checked here; setupFWD and setupDND compare it with the
    // entries they offer.
    return PreferencesStore::readButtonFunction(m_database, statement);
}

// Callers list the values in the order of the question marks in the statement.
void PreferencesWidget::writeSettings(const QString &statement, const QVariantList &values)
{
    PreferencesStore::writeSettings(m_database, statement, values);
}

// ---------------------------------------------------------------------------------------------
// What the user changed and has not sent yet

void PreferencesWidget::watchFwdDndEdits()
{
    // Builds one slot per forwarding kind. The slot takes no arguments, so the same one fits
    // signals that carry a bool, a text or a number. Changes made while m_showingPbxState is set
    // come from the program and are not counted as edits.
    const auto marks = [this](FwdGroup group) {
        return [this, group] {
            if (!m_showingPbxState)
                m_fwdEdited[group] = true;
        };
    };
    const auto watch = [this, &marks](FwdGroup group, QCheckBox *box, QLineEdit *number, QSpinBox *count) {
        connect(box, &QAbstractButton::toggled, this, marks(group));
        connect(number, &QLineEdit::textChanged, this, marks(group));
        // valueChanged has a second, text-carrying overload in some Qt 5 versions, so the int one
        // is named explicitly.
        if (count)
            connect(count, qOverload<int>(&QSpinBox::valueChanged), this, marks(group));
    };
    watch(FwdAllGroup, ui->checkBox_fwdAll, ui->lineEdit_fwdAllNumber, nullptr);
    watch(FwdBusyGroup, ui->checkBox_fwdBusy, ui->lineEdit_fwdOnBusyNumber, nullptr);
    watch(FwdNoAnswerGroup, ui->checkBox_fwdNoAnswer, ui->lineEdit_fwdNoAnswerNumber, ui->spinBox_fwdNoAnswerTime);
    watch(FwdJoqGroup, ui->checkBox_joq_fwd, ui->lineEdit_joq_number, ui->spinBox_joq_rings);
    // The condition and call type travel in the same request as the Joq number, so touching one of
    // these buttons protects the whole Joq group from being overwritten by a report.
    for (const auto &button : fwdConditions() + fwdCallTypes())
        connect(button.first, &QAbstractButton::toggled, this, marks(FwdJoqGroup));
    connect(ui->checkBox_dnd, &QAbstractButton::toggled, this, [this] {
        if (!m_showingPbxState)
            m_dndEdited = true;
    });
}

// Only the marks are dropped; the controls keep their contents until the next PBX report, which
// may then overwrite them. The last reported states are left alone.
void PreferencesWidget::forgetFwdDndEdits()
{
    std::fill(std::begin(m_fwdEdited), std::end(m_fwdEdited), false);
    m_dndEdited = false;
}

// ---------------------------------------------------------------------------------------------
// Forwarding page

void PreferencesWidget::setupFWD()
{
    int stored = readButtonFunction(QStringLiteral("SELECT fwd_button FROM user_settings  WHERE id = 1 ;"));
    const PbxKind kind = pbxKind();
    QStringList items;
    if (kind == PbxKind::Vuq)
        items = QStringList{tr("Show this window"), tr("On/Off FWD all"), tr("On/Off FWD on busy"),
                            tr("On/Off FWD on no answer")};
    else if (kind == PbxKind::Joq)
        items = QStringList{tr("Show this window"), tr("On/Off FWD")};
    if (items.isEmpty()) {
        qDebug() << "PreferencesWidget::setupFWD" << "unknown PBX type for forwarding:" << PBXInfo::pbxType();
    } else {
        // Clearing the list and adding the first entry change the current index; blocking keeps
        // these passing values from reaching the slot.
        const QSignalBlocker blocker(ui->comboBox_fwdButtonFunction);
        ui->comboBox_fwdButtonFunction->clear();
        for (int i = 0; i < items.size(); ++i)
            ui->comboBox_fwdButtonFunction->addItem(items.at(i), i);
        // The number may have been stored for another PBX kind: 3 is valid among the four Vuq
        // entries but not among the two Joq ones, and falls back to 0.
        if (stored < 0 || stored >= items.size()) {
            qDebug() << "PreferencesWidget::setupFWD" << "stored FWD button function out of range:" << stored;
            stored = 0;
        }
    }
    ui->comboBox_fwdButtonFunction->setCurrentIndex(stored);
    // Called directly because setCurrentIndex() sends no signal when the index stays the same, for
    // instance when 0 is stored and the refilled list already stands on 0.
    on_comboBox_fwdButtonFunction_currentIndexChanged(ui->comboBox_fwdButtonFunction->currentIndex());
}

// An Unknown kind matches neither test, so all four groups and the button function chooser
// disappear.
void PreferencesWidget::showForwardingControls()
{
    const PbxKind kind = pbxKind();
    const bool vuq = kind == PbxKind::Vuq;
    const bool joq = kind == PbxKind::Joq;
    ui->groupBox_all->setVisible(vuq);
    ui->groupBox_onBusy->setVisible(vuq);
    ui->groupBox_noAnswer->setVisible(vuq);
    ui->groupBox_fwd->setVisible(joq);
    ui->label_fwdButtonFunction->setVisible(vuq || joq);
    ui->comboBox_fwdButtonFunction->setVisible(vuq || joq);
}

// Disabling the field leaves its text in place, so the FWD button can still switch forwarding on
// with that number.
void PreferencesWidget::on_checkBox_fwdAll_stateChanged(int state)
{
    ui->lineEdit_fwdAllNumber->setEnabled(state != 0);
}

void PreferencesWidget::on_checkBox_fwdBusy_stateChanged(int state)
{
    ui->lineEdit_fwdOnBusyNumber->setEnabled(state != 0);
}

void PreferencesWidget::on_checkBox_fwdNoAnswer_stateChanged(int state)
{
    ui->lineEdit_fwdNoAnswerNumber->setEnabled(state != 0);
    ui->spinBox_fwdNoAnswerTime->setEnabled(state != 0);
}

void PreferencesWidget::on_checkBox_joq_fwd_stateChanged(int state)
{
    ui->lineEdit_joq_number->setEnabled(state != 0);
    ui->groupBox_forward->setEnabled(state != 0);
    ui->groupBox_callType->setEnabled(state != 0);
}

// With a function above 0 a left click no longer opens the window, hence the hint. Index 0 and an
// empty selection (-1) show only a space.
void PreferencesWidget::on_comboBox_fwdButtonFunction_currentIndexChanged(int index)
{
    ui->label_fwdButtonHelp->setText(
        index > 0 ? tr("<b>You can still open this window by pressing right mouse button on FWD button.</b>")
                  : QStringLiteral(" "));
}

void PreferencesWidget::on_comboBox_dndButtonFunction_currentIndexChanged(int index)
{
    ui->label_dndButtonHelp->setText(
        index > 0 ? tr("<b>You can still open this window by pressing right mouse button on DND button.</b>")
                  : QStringLiteral(" "));
}

// Returns false, with nothing stored or sent, when a needed number is missing; otherwise it saves
// and returns true. An Unknown PBX kind also returns true, although nothing is saved, so the
// missing kind does not count as a failed check.
bool PreferencesWidget::checkFwdSettingsOnPageClose()
{
    const int function = ui->comboBox_fwdButtonFunction->currentIndex();
    bool missing = false;
    switch (pbxKind()) {
    case PbxKind::Vuq: {
        // A number is needed not only for a ticked box but also for the kind the main window's
        // button switches: with function 2 chosen, a blank busy number is refused even while its
        // box is unticked. Spaces alone count as blank.
        const auto needs = [function](QCheckBox *box, int ownFunction, QLineEdit *number) {
            return (box->isChecked() || function == ownFunction) && number->text().trimmed().isEmpty();
        };
        missing = needs(ui->checkBox_fwdAll, 1, ui->lineEdit_fwdAllNumber) ||
                  needs(ui->checkBox_fwdBusy, 2, ui->lineEdit_fwdOnBusyNumber) ||
                  needs(ui->checkBox_fwdNoAnswer, 3, ui->lineEdit_fwdNoAnswerNumber);
        break;
    }
    case PbxKind::Joq:
        missing = (ui->checkBox_joq_fwd->isChecked() || function != 0) &&
                  ui->lineEdit_joq_number->text().trimmed().isEmpty();
        break;
    case PbxKind::Unknown:
        qWarning() << "PreferencesWidget::checkFwdSettingsOnPageClose" << "ERROR: unknown PBX type"
                   << PBXInfo::pbxType() << "- forwarding not saved";
        return true;
    }
    if (missing) {
        QMessageBoxMultiLang::critical(this, tr("Check FWD settings"), tr("You must provide a forwarding phone number."),
                                       QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    saveFwdSettings();
    return true;
}

void PreferencesWidget::saveFwdSettings()
{
    // sent: from here on the page shows what the PBX reports
    const QScopedValueRollback<bool> showing(m_showingPbxState, true);
    // From here reports may fill the controls again. The flag set above keeps the unticking below
    // from marking the groups as edited, which would make onServiceChanged ignore the answer to
    // this very request.
    std::fill(std::begin(m_fwdEdited), std::end(m_fwdEdited), false);
    writeSettings(QStringLiteral("UPDATE user_settings SET  fwd_button = ? WHERE id = 1;"),
                  {ui->comboBox_fwdButtonFunction->currentIndex()});
    switch (pbxKind()) {
    case PbxKind::Vuq: {
        // The three choices are copied before the boxes are cleared; reading them afterwards would
        // send everything as off.
        const bool all = ui->checkBox_fwdAll->isChecked();
        const bool busy = ui->checkBox_fwdBusy->isChecked();
        const bool noAnswer = ui->checkBox_fwdNoAnswer->isChecked();
        // the boxes show what the PBX reports, not what was asked for
        ui->checkBox_fwdAll->setChecked(false);
        ui->checkBox_fwdBusy->setChecked(false);
        ui->checkBox_fwdNoAnswer->setChecked(false);
        emit sendFwdSettingsToVUQ(all, ui->lineEdit_fwdAllNumber->text().trimmed(), busy,
                                  ui->lineEdit_fwdOnBusyNumber->text().trimmed(), noAnswer,
                                  ui->lineEdit_fwdNoAnswerNumber->text().trimmed(),
                                  ui->spinBox_fwdNoAnswerTime->value());
        break;
    }
    case PbxKind::Joq: {
        // Read before the box is cleared, for the same reason as the Vuq choices. The condition
        // and call type can be read later, since isChecked() does not depend on a button being
        // enabled.
        const bool on = ui->checkBox_joq_fwd->isChecked();
        ui->checkBox_joq_fwd->setChecked(false);
        emit sendFwdSettingsToJOQ(on, fwdConditionText(), fwdCallTypeText(), ui->lineEdit_joq_number->text().trimmed(),
                                  ui->spinBox_joq_rings->value());
        break;
    }
    case PbxKind::Unknown: break;
    }
}

// Takes over a PBX report, which may cover only some of the forwarding kinds. Each kind's state is
// recorded for the FWD button, and its controls follow only if the user has no unsent change
// there.
void PreferencesWidget::onServiceChanged(QSharedPointer<ServiceItem> serviceItem)
{
    if (!serviceItem)
        return;
    const ServiceItem &item = *serviceItem;
    // The previous value is restored at the end, not simply false, so a report arriving during
    // saveFwdSettings does not end the protection there too early.
    const QScopedValueRollback<bool> showing(m_showingPbxState, true);
    // a kind the user is changing on the page keeps the user's values until they are sent
    const auto mirror = [this](FwdGroup group, const QString &onOff, QCheckBox *box, QLineEdit *number,
                               const QString &text) {
        // An empty on/off text means the report says nothing about this kind; both the recorded
        // state and the controls stay as they were.
        if (onOff.isEmpty())
            return false;
        // Recorded before the edit check, so the button stays correct while the page holds unsent
        // changes.
        m_fwdReported[group] = {isOn(onOff), text};
        if (m_fwdEdited[group])
            return false;
        box->setChecked(isOn(onOff));
        number->setText(text);
        return true;
    };
    mirror(FwdAllGroup, item.fwdAllOnOff, ui->checkBox_fwdAll, ui->lineEdit_fwdAllNumber, item.fwdAllNumber);
    mirror(FwdBusyGroup, item.fwdBusyOnOff, ui->checkBox_fwdBusy, ui->lineEdit_fwdOnBusyNumber, item.fwdBusyNumber);
    // The ring time belongs to the same group: it is taken over only if the box and number were,
    // so a half-finished edit is not mixed with reported values.
    if (mirror(FwdNoAnswerGroup, item.fwdNoAnswerOnOff, ui->checkBox_fwdNoAnswer, ui->lineEdit_fwdNoAnswerNumber,
               item.fwdNoAnswerNumber))
        ui->spinBox_fwdNoAnswerTime->setValue(item.fwdNoAnswerRingTime);
    if (mirror(FwdJoqGroup, item.fwdOnOff, ui->checkBox_joq_fwd, ui->lineEdit_joq_number, item.number)) {
        showFwdCondition(item.fwdStatus);
        showFwdCallType(item.fwdType);
        ui->spinBox_joq_rings->setValue(item.ringCount);
    }
    updateFwdButton();
}

// Sends the tooltip and light for the chosen button function, using the recorded reports alone.
void PreferencesWidget::updateFwdButton()
{
    // the button shows the PBX's state, not what the user is still changing on the page
    const FwdReported &all = m_fwdReported[FwdAllGroup];
    const FwdReported &busy = m_fwdReported[FwdBusyGroup];
    const FwdReported &noAnswer = m_fwdReported[FwdNoAnswerGroup];
    const FwdReported &joq = m_fwdReported[FwdJoqGroup];
    QString tip;
    bool lit = false;
    switch (ui->comboBox_fwdButtonFunction->currentIndex()) {
    // Nothing is selected, so the button keeps its present tooltip and light.
    case -1: return;
    case 0:
        tip = tr("Open FWD settings");
        // A button that only opens the window stands for no single kind, so it lights when at
        // least one is on.
        lit = noAnswer.on || all.on || busy.on || joq.on;
        break;
    case 1:
        // Index 1 means "FWD all" on a Vuq PBX but the single forwarding on a Joq one.
        if (pbxKind() == PbxKind::Vuq) {
            tip = tr("On/Off FWD all to number: ") + all.number;
            lit = all.on;
        } else {
            tip = tr("On/Off FWD to number: ") + joq.number;
            lit = joq.on;
        }
        break;
    case 2:
        tip = tr("On/Off FWD on busy to number: ") + busy.number;
        lit = busy.on;
        break;
    // With the lists setupFWD builds, only index 3, forwarding on no answer, gets here.
    default:
        tip = tr("On/Off FWD if no answer to number: ") + noAnswer.number;
        lit = noAnswer.on;
        break;
    }
    emit setFWDbuttonTolltip(tip);
    emit setFWDbuttonLedEnable(lit);
}

void PreferencesWidget::openOnPage(QWidget *page)
{
    // The list and the page stack are numbered separately, so the page's stack index is first
    // turned into a list row.
    const QModelIndex index = m_pageModel->index(rowOfPage(m_pageModel, ui->stackedWidget->indexOf(page)), 0);
    // Without a valid row the selection is left alone, and the window still opens.
    if (index.isValid()) {
        ui->listView->setCurrentIndex(index);
        showListRow(index, true);
    }
    bringWindowToFrontOrOpen();
}

// Before login every click leads to the connection page. After it, a click other than the left one
// opens the FWD page, and a left click runs the chosen function.
void PreferencesWidget::onFWDbutton(bool LMB)
{
    if (!m_loggedIn) {
        openOnPage(ui->pageConnection);
        return;
    }
    if (!LMB) {
        openOnPage(ui->pageFWD);
        return;
    }
    // the button switches the PBX's state; its request is newer than a change on the page
    const auto toggleOr = [this](FwdGroup group, QLineEdit *number, const std::function<void(const QString &)> &send) {
        const QString text = number->text().trimmed();
        // Forwarding cannot be switched without a number, so the page opens for the user to enter
        // one.
        if (text.isEmpty()) {
            openOnPage(ui->pageFWD);
            return;
        }
        // Must come before the mark is cleared, because the senders call isOnNow, which still
        // needs it. Example: the PBX reports off and the user has ticked the box without sending;
        // the reported off is inverted and "on" goes out. With the mark cleared first, the ticked
        // box would be read and "off" sent.
        send(text);
        m_fwdEdited[group] = false;
    };
    // on as the page shows it, or as the PBX reported it while the user changes it on the page
    const auto isOnNow = [this](FwdGroup group, QCheckBox *box) {
        return m_fwdEdited[group] ? m_fwdReported[group].on : box->isChecked();
    };
    switch (ui->comboBox_fwdButtonFunction->currentIndex()) {
    case 1:
        if (pbxKind() == PbxKind::Vuq) {
            toggleOr(FwdAllGroup, ui->lineEdit_fwdAllNumber, [this, isOnNow](const QString &number) {
                emit sendFwdSettingsToVUQ_allOnly(!isOnNow(FwdAllGroup, ui->checkBox_fwdAll), number);
            });
        } else if (pbxKind() == PbxKind::Joq) {
            toggleOr(FwdJoqGroup, ui->lineEdit_joq_number, [this, isOnNow](const QString &number) {
                // The Joq request carries the complete setting, so condition, call type and ring
                // count go along as the page shows them.
                emit sendFwdSettingsToJOQ(!isOnNow(FwdJoqGroup, ui->checkBox_joq_fwd), fwdConditionText(), fwdCallTypeText(),
                                          number, ui->spinBox_joq_rings->value());
            });
        }
        break;
    case 2:
        toggleOr(FwdBusyGroup, ui->lineEdit_fwdOnBusyNumber, [this, isOnNow](const QString &number) {
            emit sendFwdSettingsToVUQ_busyOnly(!isOnNow(FwdBusyGroup, ui->checkBox_fwdBusy), number);
        });
        break;
    case 3:
        toggleOr(FwdNoAnswerGroup, ui->lineEdit_fwdNoAnswerNumber, [this, isOnNow](const QString &number) {
            emit sendFwdSettingsToVUQ_noAnswerOnly(!isOnNow(FwdNoAnswerGroup, ui->checkBox_fwdNoAnswer), number,
                                                   ui->spinBox_fwdNoAnswerTime->value());
        });
        break;
    // Function 0 and an empty selection open the page, as a right click does.
    default: openOnPage(ui->pageFWD); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Do-not-disturb page

int PreferencesWidget::dndInactivitySeconds() const
{
    // The spin box holds minutes and the result is in seconds: 5 gives 300, and an unticked box
    // gives 0.
    return ui->checkBox_dndAfterTime->isChecked() ? ui->spinBox_dndInactivity->value() * 60 : 0;
}

void PreferencesWidget::setupDND()
{
    int stored = readButtonFunction(QStringLiteral("SELECT dnd_button FROM user_settings  WHERE id = 1 ;"));
    // Only two functions exist here, 0 to open the window and 1 to switch DND.
    if (stored < 0 || stored > 1) {
        qDebug() << "PreferencesWidget::setupDND" << "stored DND button function out of range:" << stored;
        stored = 0;
    }
    {
        const QSignalBlocker blocker(ui->comboBox_dndButtonFunction);
        ui->comboBox_dndButtonFunction->clear();
        ui->comboBox_dndButtonFunction->addItem(tr("Show this window"), 0);
        ui->comboBox_dndButtonFunction->addItem(tr("On/Off DND"), 1);
    }
    PreferencesStore::Dnd dnd;
    // If the stored automation cannot be read, its controls keep the values they have.
    if (PreferencesStore::readDnd(m_database, &dnd)) {
        ui->checkBox_dndAfterTime->setChecked(dnd.onInactivity);
        ui->spinBox_dndInactivity->setValue(dnd.inactivityTime);
        ui->checkBox_dndAfterExit->setChecked(dnd.afterExit);
    }
    ui->comboBox_dndButtonFunction->setCurrentIndex(stored);
    // As in setupFWD, called directly because selecting the index already current sends no signal.
    on_comboBox_dndButtonFunction_currentIndexChanged(stored);
    // The delay is announced only while the DND box is off, both here and after saving.
    if (!ui->checkBox_dnd->isChecked())
        emit changeBRBDelayDND(dndInactivitySeconds());
}

void PreferencesWidget::saveDndSettings()
{
    writeSettings(QStringLiteral("UPDATE user_settings SET  dnd_button = ? WHERE id = 1;"),
                  {ui->comboBox_dndButtonFunction->currentIndex()});
    writeSettings(
        QStringLiteral("UPDATE user_dnd SET  on_inactivity = ?, inactivity_time = ?, after_exit = ? WHERE id = 1;"),
        {ui->checkBox_dndAfterTime->isChecked() ? 1 : 0, ui->spinBox_dndInactivity->value(),
         ui->checkBox_dndAfterExit->isChecked() ? 1 : 0});
    // Unlike the forwarding boxes, the DND box keeps the user's choice while waiting for the PBX's
    // report.
    emit sendDndSettings(ui->checkBox_dnd->isChecked() ? 1 : 0);
    // sent: from here on the page shows what the PBX reports
    m_dndEdited = false;
    if (!ui->checkBox_dnd->isChecked())
        emit changeBRBDelayDND(dndInactivitySeconds());
}

// Switches DND only on a left click with function 1 chosen; other clicks open the DND page, or the
// connection page before login.
void PreferencesWidget::onDNDbutton(bool LMB)
{
    if (!m_loggedIn) {
        openOnPage(ui->pageConnection);
        return;
    }
    if (LMB && ui->comboBox_dndButtonFunction->currentIndex() == 1) {
        // the PBX's state switched; the button's request is newer than a change on the page
        const bool on = m_dndEdited ? m_dndReported : ui->checkBox_dnd->isChecked();
        // Cleared only after the current state was worked out from it. If the user ticked the box
        // without sending and the PBX reported off, the request is 1; afterwards the box follows
        // reports again.
        m_dndEdited = false;
        emit sendDndSettings(on ? 0 : 1);
        return;
    }
    openOnPage(ui->pageDND);
}

void PreferencesWidget::readDndChanged(const QString &dnd, bool isRefresh_EV)
{
    // Kept even during an unsent edit, since onDNDbutton then relies on it instead of the box.
    m_dndReported = isOn(dnd);
    // a change the user made on the page and has not sent yet stays
    if (!m_dndEdited) {
        const QScopedValueRollback<bool> showing(m_showingPbxState, true);
        ui->checkBox_dnd->setChecked(m_dndReported);
    }
    if (!isRefresh_EV || !m_firstDndRefresh)
        return;
    // Used up by the first refresh report whether DND is on or not, so DND the user switches on
    // later is not switched off by another refresh.
    m_firstDndRefresh = false;
    // DND that this program switched on when it last ended goes off at the first report after the start
    if (m_dndReported && ui->checkBox_dndAfterExit->isChecked())
        emit sendDndSettings(0);
}

// Follows the idle state in both directions: true asks for DND, false ends it. Without the
// inactivity option neither request is sent.
void PreferencesWidget::onDNDidleTime(bool brb)
{
    if (ui->checkBox_dndAfterTime->isChecked())
        emit sendDndSettings(brb ? 1 : 0);
}

// Counterpart of readDndChanged: DND requested here is switched off at the first refresh report of
// the next run, if the option is still ticked.
void PreferencesWidget::onSendPrefOnCloseEvent()
{
    if (ui->checkBox_dndAfterExit->isChecked())
        emit sendDndSettings(1);
}
