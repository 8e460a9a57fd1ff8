// The call-centre page: the four custom agent buttons of the call-centre view and the console,
// kept in the user's table ccCustomButtons and handed to both views whenever they change.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "appglobals.h"
#include "ccbuttoncode.h"
#include "preferencesstore.h"

#include <QDebug>

namespace {

const QString kActionLogin = QStringLiteral("q");
const QString kActionPause = QStringLiteral("p");

// the item whose code part equals data; -1 when none
int itemWithData(const QComboBox *box, const QString &data)
{
    return box->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

void PreferencesWidget::setupCcControls()
{
    actionBoxes[0] = ui->comboBox_action1;
    actionBoxes[1] = ui->comboBox_action2;
    actionBoxes[2] = ui->comboBox_action3;
    actionBoxes[3] = ui->comboBox_action4;
    queueBoxes[0] = ui->comboBox_queue1;
    queueBoxes[1] = ui->comboBox_queue2;
    queueBoxes[2] = ui->comboBox_queue3;
    queueBoxes[3] = ui->comboBox_queue4;
    pauseBoxes[0] = ui->comboBox_pauseReason1;
    pauseBoxes[1] = ui->comboBox_pauseReason2;
    pauseBoxes[2] = ui->comboBox_pauseReason3;
    pauseBoxes[3] = ui->comboBox_pauseReason4;
    pauseLabels[0] = ui->label_pauseReason1;
    pauseLabels[1] = ui->label_pauseReason2;
    pauseLabels[2] = ui->label_pauseReason3;
    pauseLabels[3] = ui->label_pauseReason4;
    labelEdits[0] = ui->lineEdit_label1;
    labelEdits[1] = ui->lineEdit_label2;
    labelEdits[2] = ui->lineEdit_label3;
    labelEdits[3] = ui->lineEdit_label4;
    buttonGroups[0] = ui->groupBox_button1;
    buttonGroups[1] = ui->groupBox_button2;
    buttonGroups[2] = ui->groupBox_button3;
    buttonGroups[3] = ui->groupBox_button4;
    for (int i = 0; i < CcButtons; ++i)
        pbCustomTextTab[i] = QStringLiteral("null");
    resetCcActionLists();
}

void PreferencesWidget::resetCcActionLists()
{
    for (int i = 0; i < CcButtons; ++i) {
        queueBoxes[i]->clear();
        pauseBoxes[i]->clear();
        actionBoxes[i]->clear();
        //: a call-centre button acts on all queues
        queueBoxes[i]->addItem(tr("All"), QStringLiteral("qALL"));
        //: the default kind of an agent's pause (a noun)
        pauseBoxes[i]->addItem(tr("Working pause"), QStringLiteral("pW"));
        actionBoxes[i]->addItem(tr("Agent logging"), kActionLogin);
        actionBoxes[i]->addItem(tr("Agent pauses"), kActionPause);
    }
    // the lists went with the link: the boxes show no queue or pause the buttons were not given
    showStoredCcChoices();
}

void PreferencesWidget::addQueueToList(const QString &name, const QString &idExtNo)
{
    qDebug() << "===>>> kolejka" << tr("Login/Logout from queue: ") + name;
    for (QComboBox *box : queueBoxes)
        box->addItem(name, QStringLiteral("q") + idExtNo);
    showStoredCcChoices();
}

void PreferencesWidget::addPauseToList(const QString &name, const QString &code, bool isPrivate)
{
    qDebug() << "===>>> pauza" << tr("On/Off Pause") + (isPrivate ? QStringLiteral(" (Private): ") : QStringLiteral(": ")) + name;
    for (QComboBox *box : pauseBoxes)
        box->addItem(name, QStringLiteral("p") + code);
    showStoredCcChoices();
}

void PreferencesWidget::refreshCcView()
{
    setupPageList(true);
}

void PreferencesWidget::emitCustomButtons()
{
    emit setCustomButtonsInMainWindow(pbCustomNumber, pbCustomTextTab, pbCustomCodeTab);
}

void PreferencesWidget::readCustomButtons()
{
    QStringList codes;
    QStringList texts;
    if (PreferencesStore::readCustomButtons(m_database, CcButtons, &pbCustomNumber, &codes, &texts)) {
        for (int i = 0; i < CcButtons; ++i) {
            pbCustomCodeTab[i] = codes.at(i);
            pbCustomTextTab[i] = texts.at(i);
        }
    }
    emitCustomButtons();
}

void PreferencesWidget::refreshCustomButtonsInThisWindow()
{
    {
        const QSignalBlocker blocker(ui->comboBox_customPBnum);
        ui->comboBox_customPBnum->setCurrentIndex(pbCustomNumber);
    }
    on_comboBox_customPBnum_currentIndexChanged(ui->comboBox_customPBnum->currentIndex());
    showStoredCcChoices();
    for (int i = 0; i < CcButtons; ++i) {
        QString pausePart;
        QString queuePart;
        if (!CcButtonCode::split(pbCustomCodeTab[i], &pausePart, &queuePart)) {
            qDebug() << "PreferencesWidget::refreshCustomButtonsInThisWindow" << "ERROR - niepoprawny zapis danych w bazie!!"
                     << pbCustomCodeTab[i];
            continue;
        }
        labelEdits[i]->setText(pbCustomTextTab[i]);
    }
}

void PreferencesWidget::showStoredCcChoices()
{
    for (int i = 0; i < CcButtons; ++i) {
        QString pausePart;
        QString queuePart;
        if (!CcButtonCode::split(pbCustomCodeTab[i], &pausePart, &queuePart))
            continue;
        const bool pause = !pausePart.isEmpty();
        pauseBoxes[i]->setVisible(pause);
        pauseLabels[i]->setVisible(pause);
        actionBoxes[i]->setCurrentIndex(itemWithData(actionBoxes[i], pause ? kActionPause : kActionLogin));
        queueBoxes[i]->setCurrentIndex(itemWithData(queueBoxes[i], queuePart));
        pauseBoxes[i]->setCurrentIndex(itemWithData(pauseBoxes[i], pausePart));
    }
}

void PreferencesWidget::on_comboBox_customPBnum_currentIndexChanged(int index)
{
    qDebug() << "index=" << index;
    if (index >= 0 && index <= CcButtons) {
        for (int i = 0; i < CcButtons; ++i)
            buttonGroups[i]->setVisible(i < index);
    }
    saveCustomButtonsNumber(index);
}

void PreferencesWidget::saveCustomButtonsNumber(int number)
{
    pbCustomNumber = number;
    PreferencesStore::saveCustomButtonsNumber(m_database, number);
    emitCustomButtons();
}

void PreferencesWidget::onCustomButtonActionChanged(int button, int index)
{
    const bool pause = actionBoxes[button]->itemData(index).toString() == kActionPause;
    pauseBoxes[button]->setVisible(pause);
    pauseLabels[button]->setVisible(pause);
    pauseBoxes[button]->setCurrentIndex(0);
    queueBoxes[button]->setCurrentIndex(0);
    fillCustomButtonLabel(button);
    saveCustomButton(button);
}

void PreferencesWidget::fillCustomButtonLabel(int button)
{
    const bool pause = actionBoxes[button]->currentData().toString() == kActionPause;
    QString label;
    if (pause && queueBoxes[button]->currentData().toString() == QLatin1String("qALL"))
        label = pauseBoxes[button]->currentText();
    else if (pause)
        label = queueBoxes[button]->currentText() + QLatin1Char(' ') + pauseBoxes[button]->currentText();
    else
        label = queueBoxes[button]->currentText();
    labelEdits[button]->setText(label);
}

void PreferencesWidget::saveCustomButton(int button)
{
    // a queue or pause the lists do not hold (they come with each login; the link is down) stays
    // as it was stored: a new caption must not take the button's queue or pause away
    QString storedPause;
    QString storedQueue;
    CcButtonCode::split(pbCustomCodeTab[button], &storedPause, &storedQueue);
    const QString queuePart =
        queueBoxes[button]->currentIndex() >= 0 ? queueBoxes[button]->currentData().toString() : storedQueue;
    const bool pause = actionBoxes[button]->currentData().toString() == kActionPause;
    const QString pausePart =
        pauseBoxes[button]->currentIndex() >= 0 ? pauseBoxes[button]->currentData().toString() : storedPause;
    pbCustomCodeTab[button] = pause ? pausePart + queuePart : queuePart;
    pbCustomTextTab[button] = labelEdits[button]->text();
    PreferencesStore::saveCustomButton(m_database, button, pbCustomCodeTab[button], pbCustomTextTab[button]);
    emitCustomButtons();
}

void PreferencesWidget::on_comboBox_action1_activated(int index) { onCustomButtonActionChanged(0, index); }
void PreferencesWidget::on_comboBox_action2_activated(int index) { onCustomButtonActionChanged(1, index); }
void PreferencesWidget::on_comboBox_action3_activated(int index) { onCustomButtonActionChanged(2, index); }
void PreferencesWidget::on_comboBox_action4_activated(int index) { onCustomButtonActionChanged(3, index); }

void PreferencesWidget::on_comboBox_queue1_activated(int) { fillCustomButtonLabel(0); saveCustomButton(0); }
void PreferencesWidget::on_comboBox_queue2_activated(int) { fillCustomButtonLabel(1); saveCustomButton(1); }
void PreferencesWidget::on_comboBox_queue3_activated(int) { fillCustomButtonLabel(2); saveCustomButton(2); }
void PreferencesWidget::on_comboBox_queue4_activated(int) { fillCustomButtonLabel(3); saveCustomButton(3); }

void PreferencesWidget::on_comboBox_pauseReason1_activated(int) { fillCustomButtonLabel(0); saveCustomButton(0); }
void PreferencesWidget::on_comboBox_pauseReason2_activated(int) { fillCustomButtonLabel(1); saveCustomButton(1); }
void PreferencesWidget::on_comboBox_pauseReason3_activated(int) { fillCustomButtonLabel(2); saveCustomButton(2); }
void PreferencesWidget::on_comboBox_pauseReason4_activated(int) { fillCustomButtonLabel(3); saveCustomButton(3); }

void PreferencesWidget::on_lineEdit_label1_editingFinished() { saveCustomButton(0); }
void PreferencesWidget::on_lineEdit_label2_editingFinished() { saveCustomButton(1); }
void PreferencesWidget::on_lineEdit_label3_editingFinished() { saveCustomButton(2); }
void PreferencesWidget::on_lineEdit_label4_editingFinished() { saveCustomButton(3); }
