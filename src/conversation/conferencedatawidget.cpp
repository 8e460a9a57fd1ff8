#include "conferencedatawidget.h"
#include "ui_conferencedatawidget.h"

#include "conferenceitemdelegate.h"
#include "conferencepartrole.h"
#include "conversationlook.h"
#include "dbconnection.h"
#include "extensionnamestore.h"
#include "mytreeview.h"
#include "pbxinfo.h"
#include "userinfo.h"

#include <QDebug>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

namespace {

const char kRedButton[] = "background-color: \"red\"";
const char kOwnSortKey[] = "00000000";

QString ownNumber()
{
    return UserInfo::catalogNumber();
}

} // namespace

ConferenceDataWidget::ConferenceDataWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::ConferenceDataWidget)
{
    ui->setupUi(this);
    m_view = new MyTreeView(this);
    m_delegate = new ConferenceItemDelegate(this);
    m_model = new QStandardItemModel(this);
    m_view->setHeaderHidden(true);
    m_view->setIndentation(0);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    ui->horizontalLayout->addWidget(m_view);
    m_normalButtonStyle = ui->pushButton_delete->styleSheet();
    if (ConversationLook::isDark(this)) {
        ui->pushButton_delete->setIcon(QIcon(QStringLiteral(":/Icons/darkMode/baseline_delete_forever_24dp.png")));
        ui->pushButton_settings->setIcon(QIcon(QStringLiteral(":/Icons/darkMode/baseline_settings_24dp.png")));
    }

    connect(m_delegate, &ConferenceItemDelegate::deleteConferencePart, this, &ConferenceDataWidget::onDeleteConferencePart);
    connect(m_delegate, &ConferenceItemDelegate::callConferencePart, this, &ConferenceDataWidget::onCallConferencePart);
    connect(m_view, &MyTreeView::mousePressEvent_LMB, m_delegate, &ConferenceItemDelegate::mousePressEvent_LMB);
    connect(m_view, &MyTreeView::mouseDoubleClickEventLMB, m_delegate,
            &ConferenceItemDelegate::mouseDoubleClickEventLMB, Qt::DirectConnection);

    ui->frame_tree->show();
    ui->frame_settings->hide();
    ui->label_infoAdd->hide();
    ui->label_muteInfo->hide();
    ui->pushButton_delete->hide();
}

ConferenceDataWidget::~ConferenceDataWidget()
{
    for (QTimer *timer : qAsConst(m_writingTimers)) {
        timer->stop();
        timer->deleteLater();
    }
    delete ui;
}

void ConferenceDataWidget::setPlaceholderText(const QString &text)
{
    ui->lineEdit_newName->setPlaceholderText(text);
}

bool ConferenceDataWidget::isInfoPanelAllowed() const
{
    return !(m_conferenceType == 3 && !m_owner);
}

bool ConferenceDataWidget::openDatabase()
{
    if (m_db.isOpen())
        return true;
    return DBConnection::openDBConnection(m_db, DBConnection::noUserId);
}

QString ConferenceDataWidget::findNameForConferencePart(const QString &piece)
{
    if (!openDatabase())
        return piece;
    const QString number = ConferenceItemDelegate::partNumber(piece.trimmed());
    QString name;
    bool found = false;
    if (ExtensionNameStore(m_db, "ConferenceDataWidget::findNameForConferencePart").nameOfExtension(number, &name, &found)
        && found)
        return name;
    return number;
}

void ConferenceDataWidget::mapParticipantIds(const QStringList &pieces)
{
    m_numberById.clear();
    if (!openDatabase())
        return;
    const ExtensionNameStore book(m_db, "ConferenceDataWidget::mapParticipantIds");
    for (const QString &piece : pieces) {
        const QString number = ConferenceItemDelegate::partNumber(piece);
        QString id;
        bool found = false;
        if (book.idOfExtension(number, &id, &found) && found && !id.isEmpty())
            m_numberById.insert(id, number);
    }
}

QStandardItem *ConferenceDataWidget::createRow(const QString &piece)
{
    const QString number = ConferenceItemDelegate::partNumber(piece);
    auto *item = new QStandardItem(piece);
    if (number == ownNumber()) {
        item->setData(QLatin1String(kOwnSortKey), PartSortKeyRole);
    } else {
        const QString name = findNameForConferencePart(piece);
        item->setData(name, PartNameRole);
        item->setData(name.toLower(), PartSortKeyRole);
    }
    item->setData(piece, PartNumberRole);
    item->setData(false, PartWritingRole);
    item->setData(ConferenceParts::noCall, PartCallStateRole);
    item->setData(m_owner, PartUserIsOwnerRole);
    item->setEditable(false);
    return item;
}

void ConferenceDataWidget::setParts(const QString &parts)
{
    m_partsText = parts;
    const QStringList split = parts.split(QLatin1Char(';'));
    m_model->clear();
    m_participants.clear();
    m_part = false;
    qDebug() << "Conference Parts:" << parts;

    // A piece without a number ("", "l") names nobody, and a participant listed twice is one.
    QStringList pieces;
    for (const QString &piece : split) {
        if (!ConferenceItemDelegate::partNumber(piece).isEmpty() && !pieces.contains(piece))
            pieces << piece;
    }

    const QString own = ownNumber();
    bool ownerNamed = false;
    for (const QString &piece : qAsConst(pieces)) {
        const QString lower = piece.toLower();
        if (!lower.startsWith(QLatin1Char('l')))
            continue;
        m_ownerNumber = QString(lower).remove(QLatin1Char('l'));
        m_owner = m_ownerNumber == own;
        ownerNamed = true;
    }
    if (!ownerNamed)
        m_ownerNumber.clear();

    QList<QStandardItem *> ownRows;
    QList<QStandardItem *> others;
    for (const QString &piece : qAsConst(pieces)) {
        if (piece == own || piece.toLower() == QLatin1Char('l') + own)
            m_part = true;
        QStandardItem *item = createRow(piece);
        (ConferenceItemDelegate::partNumber(piece) == own ? ownRows : others) << item;
        m_participants << piece;
    }

    if (PBXInfo::isXmlVersion39()) {
        ui->pushButton_addParts->setVisible(m_owner);
        ui->pushButton_leaveConference->setEnabled(m_part);
    } else {
        ui->pushButton_addParts->hide();
        ui->pushButton_leaveConference->hide();
    }
    emit setIamPartOfConference(m_part);

    // The user's own row first, then the others by name; the trailing row last. Sorted here
    // rather than by the sort key alone: a name that sorts before the own row's key ("(Admin)",
    // "000") must not come before the user.
    std::stable_sort(others.begin(), others.end(), [](const QStandardItem *a, const QStandardItem *b) {
        return a->data(PartSortKeyRole).toString() < b->data(PartSortKeyRole).toString();
    });
    auto *trailing = new QStandardItem(QLatin1String(ConferenceParts::emptyRowMarker()));
    trailing->setData(QLatin1String(ConferenceParts::emptyRowMarker()), PartEmptyRowRole);
    trailing->setEditable(false);
    m_model->appendColumn(ownRows + others + QList<QStandardItem *>{trailing});
    m_model->setSortRole(PartSortKeyRole);
    mapParticipantIds(pieces);
    emit refreshConferencePartsData(m_conferenceId, m_participants);

    if (ui->pushButton_delete->isChecked())
        setDeleteMode(true);
}

void ConferenceDataWidget::followBookNames()
{
    for (QStandardItem *item : participantRows()) {
        if (!item->data(PartNameRole).isValid())
            continue; // the user's own row is named by the program
        const QString name = findNameForConferencePart(item->data(PartNumberRole).toString());
        if (name == item->data(PartNameRole).toString())
            continue;
        item->setData(name, PartNameRole);
        item->setData(name.toLower(), PartSortKeyRole);
    }
}

QList<QStandardItem *> ConferenceDataWidget::participantRows() const
{
    QList<QStandardItem *> rows;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStandardItem *item = m_model->item(r);
        if (item && !item->data(PartEmptyRowRole).isValid())
            rows << item;
    }
    return rows;
}

QList<QStandardItem *> ConferenceDataWidget::rowsOf(const QString &number) const
{
    QList<QStandardItem *> rows;
    if (number.isEmpty())
        return rows;
    for (QStandardItem *item : participantRows()) {
        if (ConferenceItemDelegate::partNumber(item->text()) == number)
            rows << item;
    }
    return rows;
}

void ConferenceDataWidget::setPresence(const QString &id, int role, const QVariant &value)
{
    const QString number = m_numberById.value(id);
    for (QStandardItem *item : rowsOf(number))
        item->setData(value, role);
}

void ConferenceDataWidget::setPartPhoneState(const QString &id, const QString &value)
{
    setPresence(id, PartPhoneStateRole, value);
}

void ConferenceDataWidget::setPartAppState(const QString &id, const QString &value)
{
    setPresence(id, PartAppStateRole, value);
}

void ConferenceDataWidget::setPartCustomState(const QString &id, unsigned int value)
{
    setPresence(id, PartCustomStateRole, value);
}

void ConferenceDataWidget::setPartAppInfo(const QString &id, const QString &value)
{
    setPresence(id, PartAppInfoRole, value);
}

void ConferenceDataWidget::setPartMobileOn(const QString &id, int value)
{
    setPresence(id, PartMobileOnRole, value);
}

void ConferenceDataWidget::setPartDndState(const QString &id, const QString &value)
{
    setPresence(id, PartDndStateRole, value);
}

void ConferenceDataWidget::setPartIsWriting(bool writing, const QString &number)
{
    for (QStandardItem *item : rowsOf(number))
        item->setData(writing, PartWritingRole);
    if (writing) {
        // An earlier notice's timer keeps running: the mark ends with the first of them.
        auto *timer = new QTimer(this);
        m_writingTimers.insert(number, timer);
        timer->setSingleShot(true);
        timer->setInterval(writingMs);
        // a coarse timer may end the mark half a second early
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, timer, number] {
            timer->stop();
            setPartIsWriting(false, number);
            if (m_writingTimers.value(number) == timer)
                m_writingTimers.remove(number);
            timer->deleteLater();
        });
        timer->start();
        return;
    }
    if (QTimer *timer = m_writingTimers.take(number)) {
        timer->stop();
        timer->deleteLater();
    }
}

int ConferenceDataWidget::runningWritingTimers() const
{
    int n = 0;
    for (const QTimer *timer : findChildren<QTimer *>()) {
        if (timer->isActive() && timer->interval() == writingMs)
            ++n;
    }
    return n;
}

void ConferenceDataWidget::setPartCallState(const QString &number, int callState)
{
    const QList<QStandardItem *> rows = rowsOf(number);
    if (number == ownNumber()) {
        m_ownCall = callState == ConferenceParts::connectState;
        if (m_owner && m_ownCall)
            emit sendStartConferenceCall(m_conferenceId);
    }
    for (QStandardItem *item : rows)
        item->setData(callState, PartCallStateRole);
    for (QStandardItem *item : participantRows())
        item->setData(m_ownCall, PartInConferenceCallRole);
}

void ConferenceDataWidget::setPartReadState(const QString &number, int readState)
{
    for (QStandardItem *item : rowsOf(number))
        item->setData(readState, PartReadStateRole);
}

void ConferenceDataWidget::setSilenceState(bool muted)
{
    m_silenced = muted;
    const QList<QRadioButton *> radios = {ui->radioButton_never, ui->radioButton_1h, ui->radioButton_1d,
                                          ui->radioButton_always};
    if (!muted) {
        ui->radioButton_never->setChecked(true);
        ui->label_muteInfo->hide();
        for (QRadioButton *radio : radios)
            radio->show();
    } else {
        ui->label_muteInfo->show();
        for (QRadioButton *radio : radios)
            radio->hide();
    }
}

QString ConferenceDataWidget::muteValueAt(const QDateTime &now) const
{
    if (m_silenced)
        return QStringLiteral("NEVER");
    if (ui->radioButton_1h->isChecked())
        return now.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (ui->radioButton_1d->isChecked())
        return now.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    if (ui->radioButton_always->isChecked())
        return now.addYears(100).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    return QString();
}

void ConferenceDataWidget::on_pushButton_mute_apply_released()
{
    const QString value = muteValueAt(QDateTime::currentDateTime());
    if (!value.isEmpty())
        emit setNotificationSilence(m_conferenceId, value);
}

void ConferenceDataWidget::setAddingPartsMode(bool adding)
{
    ui->groupBox_mute->setEnabled(!adding);
    ui->groupBox_subject->setEnabled(!adding);
    ui->groupBox_leave->setEnabled(!adding);
    ui->pushButton_addParts->setVisible(!adding);
    ui->label_infoAdd->setVisible(adding);
    ui->label_infoAdd->setText(QStringLiteral("<span style=\"color: red\"><b>") + tr("Continue in main window") +
                               QStringLiteral("</b></span>"));
}

void ConferenceDataWidget::setDeleteMode(bool on)
{
    for (QStandardItem *item : participantRows())
        item->setData(on, PartDeleteModeRole);
}

void ConferenceDataWidget::on_pushButton_delete_toggled(bool checked)
{
    setDeleteMode(checked);
    if (checked) {
        ui->pushButton_delete->setStyleSheet(QLatin1String(kRedButton));
        ui->pushButton_addParts->setEnabled(false);
        ui->pushButton_leaveConference->setEnabled(false);
    } else {
        m_view->viewport()->update();
        ui->pushButton_delete->setStyleSheet(m_normalButtonStyle);
        ui->pushButton_addParts->setEnabled(true);
        ui->pushButton_leaveConference->setEnabled(true);
    }
}

void ConferenceDataWidget::cancelDeleteMode()
{
    ui->pushButton_delete->setChecked(false);
    setDeleteMode(false);
    m_view->viewport()->update();
}

void ConferenceDataWidget::on_pushButton_settings_toggled(bool checked)
{
    ui->pushButton_settings->setStyleSheet(checked ? QLatin1String(kRedButton) : m_normalButtonStyle);
    ui->frame_tree->setVisible(!checked);
    ui->frame_settings->setVisible(checked);
    if (!checked || !m_part) {
        ui->groupBox_add->hide();
        ui->groupBox_mute->hide();
        ui->groupBox_leave->hide();
        ui->groupBox_subject->hide();
        ui->label_info->show();
    } else {
        int w = 0;
        for (QPushButton *button : {ui->pushButton_ok, ui->pushButton_leaveConference, ui->pushButton_addParts,
                                    ui->pushButton_mute_apply})
            w = qMax(w, button->width());
        for (QPushButton *button : {ui->pushButton_ok, ui->pushButton_leaveConference, ui->pushButton_addParts,
                                    ui->pushButton_mute_apply})
            button->setMinimumWidth(w);
        ui->label_info->hide();
        ui->groupBox_add->setVisible(m_owner);
        ui->groupBox_subject->setVisible(m_owner);
        ui->groupBox_mute->setVisible(m_conferenceType != 3);
        ui->groupBox_leave->setVisible(m_conferenceType != 3);
    }
    setSilenceState(m_silenced);
}

void ConferenceDataWidget::on_pushButton_ok_released()
{
    // the box's length limit counts halves of characters: an emoji across it leaves its first half,
    // which is no character and is left out
    const QString typed = ui->lineEdit_newName->text();
    QString name;
    for (int i = 0; i < typed.size(); ++i) {
        const bool pair = typed.at(i).isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate();
        if (pair)
            name += typed.midRef(i++, 2);
        else if (!typed.at(i).isSurrogate())
            name += typed.at(i);
    }
    if (name.isEmpty())
        return;
    emit conferenceChangeNameClicked(m_conferenceId, name);
    ui->lineEdit_newName->clear();
}

void ConferenceDataWidget::on_pushButton_leaveConference_released()
{
    emit conferenceLeaveClicked(m_conferenceId);
}

void ConferenceDataWidget::on_pushButton_addParts_released()
{
    emit conferenceAddClicked(m_conferenceId);
}

void ConferenceDataWidget::onDeleteConferencePart(QString part)
{
    emit deleteConferencePart(m_conferenceId, part);
}

void ConferenceDataWidget::onCallConferencePart(QString part)
{
    emit callConferencePart(m_conferenceId, part);
}
