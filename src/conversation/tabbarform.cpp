#include "tabbarform.h"
#include "ui_tabbarform.h"

#include "conversationlook.h"
#include "iconchooser.h"
#include "lookwatch.h"
#include "reddotwidget.h"
#include "richtext.h"
#include "pbxonoff.h"

#include <QEvent>
#include <QBoxLayout>

namespace {

constexpr int kIconSize = 24;
// room beside a number shown below the name for the unread dot or tick, which sits at the
// tab's lower right
constexpr int kDotRoom = 20;

// A label of exactly its text's width: the label's own minimum can be a pixel wider than the
// text's advance, and a label narrower than its minimum cuts its text.
void fitToText(QLabel *label, int textWidth)
{
    label->setFixedWidth(qMax(textWidth, label->minimumSizeHint().width()));
}

// The number is blue on the light tab bar; on a dark one a lighter blue keeps it readable.
QString numberStyle(const QWidget *w)
{
    return ConversationLook::isDark(w) ? QStringLiteral("QLabel {color:%1;}").arg(ConversationLook::darkNumberColor())
                                       : QStringLiteral("QLabel {color:blue;}");
}

} // namespace

TabBarForm::TabBarForm(QWidget *parent, bool noPresence)
    : QWidget(parent)
    , ui(new Ui::TabBarForm)
    , m_icons(new IconChooser(nullptr))
    , m_closeGreyIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/close14g.png"))
{
    ui->setupUi(this);
    setStyleSheet(QStringLiteral("background-color: transparent;"));
    ui->label_customState->setFixedSize(12, 12);
    ui->label_customState->clear();
    ui->label_phoneState->setFixedSize(16, 16);
    ui->label_phoneState->clear();
    ui->label_appIco->setFixedSize(kIconSize, kIconSize);
    // room the texts leave goes to their column, not to the icon's: the status line's start stays
    // where it is whatever width it is given
    ui->horizontalLayout_3->addStretch(1);
    if (auto *row = qobject_cast<QBoxLayout *>(layout()))
        row->setStretch(1, 1);
    ui->label_appInfo->clear();
    m_baseWidth = ui->label_appIco->width() + ui->pushButton_close->width();
    if (noPresence) {
        ui->label_phoneState->hide();
        ui->label_customState->hide();
    } else {
        m_baseWidth += ui->label_phoneState->width() + ui->label_customState->width();
    }
    m_redDot = new RedDotWidget(this);
    m_redDot->hide();
    m_redDot->clearConfirmation();
    ui->pushButton_close->installEventFilter(this);
    LookWatch::follow(this, [this] {
        m_closeIcon = QIcon(ConversationLook::icon(this, QStringLiteral(":/Icons/mobile/drawable-mdpi/close14.png"),
                                                   QStringLiteral("close14.png")));
        if (m_current)
            ui->pushButton_close->setIcon(m_closeIcon);
        ui->label_number->setStyleSheet(numberStyle(this));
        ui->label_numberDown->setStyleSheet(numberStyle(this));
    });
    ui->label_number->clear();
    ui->label_name->clear();
    ui->label_numberDown->hide();
}

TabBarForm::~TabBarForm()
{
    delete ui;
    delete m_icons;
}

void TabBarForm::setTabWidth(int width)
{
    setFixedWidth(width);
    moveRedDot();
}

void TabBarForm::moveRedDot()
{
    m_redDot->move(width() - ui->pushButton_close->width() - 20, height() - 16);
}

void TabBarForm::setContactName(const QString &name)
{
    ui->label_name->setText(name);
    m_nameWidth = ui->label_name->fontMetrics().horizontalAdvance(name);
    fitToText(ui->label_name, m_nameWidth);
    setTabWidth(m_nameWidth + m_numberWidth + m_baseWidth + 10);
    setInfoText(m_infoText);
}

void TabBarForm::setNumberText(const QString &text, bool isInline)
{
    if (isInline) {
        ui->label_number->setText(text);
        m_numberWidth = ui->label_number->fontMetrics().horizontalAdvance(text);
        fitToText(ui->label_number, m_numberWidth);
        setTabWidth(m_nameWidth + m_numberWidth + m_baseWidth + 10);
        setInfoText(m_infoText);
        return;
    }
    ui->label_appInfo->hide();
    ui->label_numberDown->show();
    ui->label_numberDown->setText(text);
    m_numberWidth = ui->label_numberDown->fontMetrics().horizontalAdvance(text);
    setTabWidth(qMax(m_nameWidth, m_numberWidth) + m_baseWidth + 10 + kDotRoom);
}

void TabBarForm::setInfoText(const QString &html)
{
    m_infoText = html;
    // one line under the name: a line feed reads as a blank
    const QString text = RichText::toPlain(html).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int tabWidth = width();
    const int reserved = m_redDot->hasContent() ? tabWidth - m_redDot->x() : 0;
    int available = qMax(0, tabWidth - reserved - ui->label_appIco->width() - 10);
    if (m_redDot->hasContent() && layout()) {
        // the line ends before the marks, from where the layout puts it (the icon's column may
        // be wider than the icon)
        layout()->activate();
        available = qMax(0, qMin(available, m_redDot->x() - ui->label_appInfo->x() - 2));
    }
    ui->label_appInfo->setFixedWidth(available);
    ui->label_appInfo->setText(ui->label_appInfo->fontMetrics().elidedText(text, Qt::ElideRight, available));
    ui->label_appInfo->setToolTip(RichText::toolTip(text));
}

void TabBarForm::setStatusIcon(const QIcon *icon)
{
    ui->label_appIco->setPixmap(icon ? icon->pixmap(kIconSize, kIconSize) : QPixmap());
}

void TabBarForm::setStatusIconByState(int doorState)
{
    setStatusIcon(m_icons->doorIcon(doorState));
}

void TabBarForm::setConferenceIcon(int type, bool muted)
{
    if (muted) {
        const QImage *image = m_icons->choseMessageImageForConference(type, true);
        ui->label_appIco->setPixmap(image ? QPixmap::fromImage(image->scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio))
                                          : QPixmap());
    } else {
        setStatusIcon(m_icons->conferenceTypeIcon(type));
    }
}

void TabBarForm::setCustomStateIcon(int code)
{
    const QImage *image = m_icons->choseCustomStateImageForSubscriber(code);
    if (!image || image->isNull()) {
        ui->label_customState->clear();
        return;
    }
    ui->label_customState->setPixmap(
        QPixmap::fromImage(image->scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// "FREE…" and "OFF…" show no picture; any other state its phone picture (or the DND picture)
void TabBarForm::showPhoneState(const QString &state, bool asImage)
{
    if (state.startsWith(QLatin1String("FREE")) || state.startsWith(QLatin1String("OFF"))) {
        ui->label_phoneState->clear();
        return;
    }
    QPixmap pixmap;
    if (asImage) {
        const QImage *image = m_icons->chosePhoneStateImageForSubscriber(state);
        if (image)
            pixmap = QPixmap::fromImage(*image);
    } else if (const QPixmap *p = m_icons->chosePhonePixmapForSubscriber(state)) {
        pixmap = *p;
    }
    ui->label_phoneState->setPixmap(pixmap.isNull() ? pixmap
                                                    : pixmap.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TabBarForm::setPhoneState(const QString &phone, const QString &dnd)
{
    if (!phone.isEmpty())
        m_lastPhoneState = phone;
    if (m_dndShown) {
        if (PbxOnOff::isOff(dnd)) {
            m_dndShown = false;
            showPhoneState(m_lastPhoneState, false);
        }
        return;
    }
    if (PbxOnOff::isOn(dnd)) {
        m_dndShown = true;
        showPhoneState(QStringLiteral("DND"), true);
        return;
    }
    // DND stays off: the PBX reports "Off" beside every phone state, which must still show
    if (!phone.isEmpty())
        showPhoneState(phone, false);
}

void TabBarForm::setUnreadCount(int count)
{
    m_unreadCount = count;
    m_redDot->setCount(count);
    setInfoText(m_infoText);
    emit unreadChanged();
}

void TabBarForm::setConfirmation(int status, int report, bool unread, bool isSms)
{
    m_redDot->setConfirmation(status, report, unread, isSms);
    setInfoText(m_infoText);
}

void TabBarForm::resetConfirmation()
{
    m_redDot->clearConfirmation();
    setInfoText(m_infoText);
    m_redDot->update();
}

void TabBarForm::setCurrent(bool current)
{
    m_current = current;
    ui->pushButton_close->setIcon(current ? m_closeIcon : m_closeGreyIcon);
}

void TabBarForm::setNameColor(const QColor &color)
{
    // the form's style sheet fixes its labels' palettes: only a rule of the label's own recolours it
    ui->label_name->setStyleSheet(color.isValid() ? QStringLiteral("QLabel {color:%1;}").arg(color.name())
                                                  : QString());
}

void TabBarForm::setRedDotVisible(bool visible)
{
    m_redDot->setVisible(visible);
}

void TabBarForm::on_pushButton_close_released()
{
    emit touchThisTab(this, true);
}

bool TabBarForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->pushButton_close) {
        if (event->type() == QEvent::Enter)
            ui->pushButton_close->setIcon(m_closeIcon);
        else if (event->type() == QEvent::Leave && !m_current)
            ui->pushButton_close->setIcon(m_closeGreyIcon);
    }
    return QWidget::eventFilter(watched, event);
}
