/*
 * Shows a card for one contact, unknown number or call centre entry and turns its buttons and keys
 * into request signals. The fields are filled first; a show request then sets the kind and shows
 * the card, and showEvent lays it out from those fields. Hiding or closing wipes most of them and
 * removes the number rows, so the card has to be filled again before the next show. After
 * blockForShowing, requests are refused until the cool-down clears m_blocked. Losing the focus
 * hides the card, which is why focus is handled with care throughout.
 */
#include "lmbwidget.h"
#include "ui_lmbwidget.h"

#include "appglobals.h"
#include "clipboardhelpers.h"
#include "infolinks.h"
#include "linkopener.h"
#include "phones.h"
#include "userinfo.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kToolTipMs = 5000;
constexpr int kRowHeight = 36;
const QString kTextButtonStyle = QStringLiteral("Text-align:left;color: rgb(68, 89, 195);padding-left: 12;");
const QString kTitlePrefix = QStringLiteral("<html><head/><body><p><span style=\" font-size:11pt; color:#FFFFFF;\">");
// Closes the info text in layOut as well, so the opening part there must keep the same nesting of
// paragraph and span.
const QString kTitleSuffix = QStringLiteral("</span></p></body></html>");

// a button shows '&' as a mnemonic unless it is doubled
QString buttonText(const QString &text)
{
    // "R&D" becomes "R&&D", which the button shows as "R&D"; undoubled, the D would turn into a
    // shortcut.
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Decides whether the button of the clicked number is drawn pressed. Types 1 and 5 are still
// calls, 0 and 6 are not.
bool isCall(int historyType)
{
    return historyType >= 1 && historyType <= 5;
}

} // namespace

LMBWidget::LMBWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LMBWidget)
{
    ui->setupUi(this);
    m_copyIcon = QIcon(QStringLiteral(":/Icons/dialquin/Resources/UI/outline_content_copy_black_18dp.png"));
    m_favoriteIcon = QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_star_filled_black_blue_24dp.png"));
    m_notFavoriteIcon = QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_star_border_black_24dp.png"));
    m_alertIcon = QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/bell_red.png"));
    m_noAlertIcon = QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/baseline_notifications_gray_18dp.png"));

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NoMousePropagation, false);
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    ui->widget_forCcData->setAttribute(Qt::WA_StyledBackground);
    setMinimumSize(100, 100);
    // the card hides itself when it loses the focus, so it must be able to take it
    setFocusPolicy(Qt::StrongFocus);
    // The leading dot in ".QWidget" matches plain QWidget objects and not subclasses, so the card
    // keeps the background its own rule gives it.
    setStyleSheet(QStringLiteral(
        "QWidget#LMBWidget { background: #3F51B5; }"
        ".QWidget, ccDataFormForLMB, QGroupBox { background: rgb(245, 245, 245); }"
        "QLabel, QGroupBox, QGroupBox::title, QPushButton { color: #212121; }"
        "QPushButton:flat:hover { border: 1px solid rgba(68, 89, 195, 120); "
        "background-color: rgba(204, 230, 255, 100); padding: 2px; }"
        "QPushButton:flat:pressed { border: 1px solid rgba(68, 89, 195, 120); "
        "background-color: rgba(204, 230, 255, 150); padding-top: 4px; }"));

    // This finds only the buttons of the form. Number rows come later and get the same settings in
    // addNumberRow.
    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        button->setFlat(true);
        if (button == ui->pushButton_close)
            continue;
        // A button that took the focus on a click would take it from the card, and focusOutEvent
        // would hide the card and wipe its data in the middle of the click.
        button->setFocusPolicy(Qt::NoFocus);
        if (button != ui->pushButton_setCallAsCallBack)
            button->setCursor(Qt::PointingHandCursor);
    }
    for (QPushButton *button : {ui->pushButton_chat, ui->pushButton_extNo, ui->pushButton_doorOpen, ui->pushButton,
                                ui->pushButton_localization, ui->pushButton_availAlert})
        button->setStyleSheet(kTextButtonStyle);
    for (QPushButton *button : {ui->pushButton_chat, ui->pushButton_extNo, ui->pushButton_doorOpen, ui->pushButton,
                                ui->pushButton_favoriteChange, ui->pushButton_editContact,
                                ui->pushButton_addToContacts, ui->pushButton_deleteFromContacts})
        button->setToolTipDuration(kToolTipMs);
    // the close cross keeps the size the form gives it: the look's padding for a text would make
    // it taller than the row above the name
    ui->pushButton_close->setStyleSheet(QStringLiteral("QPushButton { min-height: 0px; padding: 0px; }"));
    ui->pushButton_availAlert->setIcon(m_noAlertIcon);
    for (QWidget *w : {static_cast<QWidget *>(ui->pushButton_extNo), static_cast<QWidget *>(ui->pushButton_copyExtNo),
                       static_cast<QWidget *>(ui->pushButton_doorOpen),
                       static_cast<QWidget *>(ui->pushButton_localization)})
        w->hide();
    ui->label_ctName->clear();
    ui->label_information->clear();

    connect(ui->label_information, &QLabel::linkActivated, this,
            [](const QString &link) { LinkOpener::openLink(link); });
    connect(ui->widget_forCcData, &ccDataFormForLMB::callCC, this, &LMBWidget::onCallCC);
    // The request goes out first, then the star flips at once without waiting for an answer.
    connect(ui->pushButton_favoriteChange, &QPushButton::clicked, this, [this] {
        if (!m_contactId.isEmpty())
            emit favoriteChangeRequest(m_contactId);
        m_favorite.exchange(!m_favorite.load());
        updateFavoriteButton();
    });
    connect(ui->pushButton_editContact, &QPushButton::clicked, this, [this] {
        if (!m_contactId.isEmpty())
            emit editContactRequest(m_contactId);
    });
    connect(ui->pushButton_deleteFromContacts, &QPushButton::clicked, this, [this] {
        if (!m_contactId.isEmpty())
            emit deleteContactRequest(m_contactId);
    });
    connect(ui->pushButton_addToContacts, &QPushButton::clicked, this, [this] {
        // firstKey needs a map that is not empty. The map is sorted by text, so the first number
        // is the lowest as a string and not the first added: "12" comes before "9".
        if (!m_numbers.isEmpty())
            emit addContactRequest(m_numbers.firstKey(), m_name, m_numberKind);
    });

    m_blockClicks.onCooldownOver([this] { m_blocked.exchange(false); });
    // Single shot, because the slot decides after each check whether another one is due.
    m_locationTimer.setSingleShot(true);
    m_locationTimer.setInterval(locationCheckMs);
    connect(&m_locationTimer, &QTimer::timeout, this, &LMBWidget::onButtonGpsCheckTimerTimeout);

    // the native window exists before the first real show, so that it opens at once
    m_priming = true;
    setWindowOpacity(0);
    // The flag m_priming makes showEvent skip layout, activation and focus, and hideEvent skip the
    // wiping. Zero opacity keeps this short appearance out of sight.
    QWidget::show();
    hide();
    setWindowOpacity(0.97);
    m_priming = false;
}

LMBWidget::~LMBWidget()
{
    m_locationTimer.stop();
    qDebug() << "DELETE" << "LMBWidget::~LMBWidget";
    // This frees only the struct of pointers; the widgets are children of the card and go with it.
    delete ui;
}

QList<QPushButton *> LMBWidget::numberButtons() const
{
    // m_numberWidgets holds number buttons and copy buttons in turn. The copy buttons have an icon
    // but no text, and that is how they are left out.
    QList<QPushButton *> buttons;
    for (QWidget *w : m_numberWidgets) {
        auto *button = qobject_cast<QPushButton *>(w);
        if (button && !button->text().isEmpty())
            buttons << button;
    }
    return buttons;
}

void LMBWidget::addPhoneNumber(const QString &number, const QString &type)
{
    // The first type given for a number wins: after "100" as Work, adding "100" as Home changes
    // nothing and makes no second row.
    if (!m_numbers.contains(number))
        m_numbers.insert(number, type);
}

QIcon LMBWidget::typeIcon(const QString &type) const
{
    // Built once, on the first call. A type without an entry, the empty one included, gets the
    // fallback icon below.
    static const QMap<QString, QString> icons = {
        {QStringLiteral("Main"), QStringLiteral("ic_assignment_turned_in_black_24dp.png")},
        {QStringLiteral("Mobile"), QStringLiteral("ic_phone_android_black_24dp.png")},
        {QStringLiteral("Work"), QStringLiteral("ic_work_black_24dp.png")},
        {QStringLiteral("Home"), QStringLiteral("ic_home_black_24dp.png")},
        {QStringLiteral("WorkFax"), QStringLiteral("ic_print_black_24dp.png")},
        {QStringLiteral("HomeFax"), QStringLiteral("ic_print_black_24dp.png")},
        {QStringLiteral("MobilePhone"), QStringLiteral("ic_mobilephone_red_24dp.png")},
    };
    return QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/")
                 + icons.value(type, QStringLiteral("location_city.png")));
}

// ---- showing ----

void LMBWidget::showAs(Kind kind)
{
    if (m_blocked.load()) {
        qDebug() << "LMBWidget::showEvent blocked for showing";
        // Even on a hidden card close() runs closeEvent, so the data filled in for the refused
        // request is dropped.
        close();
        return;
    }
    // The kind must be set before the show, because showEvent runs inside it and layOut reads
    // m_kind.
    m_kind = kind;
    QWidget::show();
}

void LMBWidget::onShowLMBWidgetRequested()
{
    // While the card is blocked the alert button is left alone. Otherwise it is settled before
    // showAs, since layOut adds height for it only when it is not hidden.
    if (!m_blocked.load()) {
        // an alert needs the subscriber's extension id; a contact without one has no presence
        ui->pushButton_availAlert->setVisible(!m_itemText.isEmpty());
        updateAvailabilityButton(!m_itemText.isEmpty() && AppGlobals::statusAlert(m_itemText));
    }
    showAs(ContactKind);
}

void LMBWidget::onShowLMBWidgetRequestedUnknown()
{
    ui->pushButton_availAlert->hide();
    showAs(UnknownKind);
}

void LMBWidget::onShowLMBWidgetRequestedForCc()
{
    ui->pushButton_availAlert->hide();
    showAs(CallCentreKind);
}

void LMBWidget::showEvent(QShowEvent *e)
{
    if (m_priming) {
        QWidget::showEvent(e);
        return;
    }
    // Catches a show that did not come through showAs, such as a direct call of the base class.
    if (m_blocked.load()) {
        qDebug() << "LMBWidget::showEvent blocked for showing";
        close();
        return;
    }
    // The layout comes before the focus, so the card has its final size and place when it becomes
    // active. It needs the focus because losing it is what hides the card later.
    layOut();
    QWidget::showEvent(e);
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void LMBWidget::layOut()
{
    // Counts rows for the height and also serves as the grid row in addNumberRow, so it has to be
    // right before the numbers are added.
    m_rowCount = 0;

    if (!m_name.isEmpty() || m_kind == CallCentreKind) {
        // A call centre card shows the name with the clicked number in smaller type below, or the
        // number alone. The middle piece closes the span opened by kTitlePrefix and opens a new
        // one, which kTitleSuffix closes. Name and number are escaped, as the label reads rich
        // text.
        QString title;
        if (m_kind != CallCentreKind)
            title = m_name.toHtmlEscaped();
        else if (!m_name.isEmpty())
            title = m_name.toHtmlEscaped() + QStringLiteral("</span><br><span style=\" font-size:9pt; color:#FFFFFF;\">")
                    + m_clickedNumber.toHtmlEscaped();
        else
            title = m_clickedNumber.toHtmlEscaped();
        ui->label_ctName->setText(kTitlePrefix + title + kTitleSuffix);
    }

    if (!m_extNo.isEmpty()) {
        ui->pushButton_extNo->setText(buttonText(m_extNo));
        ui->pushButton_extNo->show();
        ui->pushButton_copyExtNo->show();
        ++m_rowCount;
        // setDown changes only how the button looks and emits no click. It marks the number the
        // history entry was about.
        ui->pushButton_extNo->setDown(isCall(m_historyType) && m_extNo == m_clickedNumber);
    } else {
        ui->pushButton_extNo->hide();
        ui->pushButton_copyExtNo->hide();
    }

    const bool location = m_localizationAvailable.load();
    // The permission is looked up by extension, so the lookup, the repeated check and the counted
    // row need one.
    if (location && !m_extNo.isEmpty()) {
        ++m_rowCount;
        updateLocationButton();
        m_locationTimer.start();
    }
    ui->pushButton_localization->setVisible(location);

    if (m_doorPhone.load()) {
        ++m_rowCount;
        ui->pushButton_doorOpen->show();
    } else {
        ui->pushButton_doorOpen->hide();
    }

    // History types 17 to 20 mark the chat button in the way call types mark a number.
    ui->pushButton_chat->setDown(m_historyType >= 17 && m_historyType <= 20);

    if (m_info.isEmpty()) {
        ui->label_information->hide();
    } else {
        // toCardHtml returns text that is already escaped, with its links in place, so escaping it
        // here would show the link tags as text.
        ui->label_information->setText(QStringLiteral("<html><head/><body><p><span style=\" color:#4459c3;\">")
                                       + InfoLinks::toCardHtml(m_info) + kTitleSuffix);
        ui->label_information->show();
    }

    // The counter goes up only after the row is placed. With an extension and neither location nor
    // door, the first number lands in grid row 1 and the second in row 2; unused grid rows take no
    // space.
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it) {
        addNumberRow(it.key(), it.value());
        ++m_rowCount;
    }
    ++m_rowCount;

    // Must precede the height sum, which depends on whether the strip of edit buttons is hidden.
    updateEditingRights();

    if (m_kind == CallCentreKind) {
        ui->widget_info->hide();
        ui->widget_forCcData->show();
        ui->pushButton_setCallAsCallBack->show();
        ui->widget_forCcData->setCcCallData(m_tries, m_dateFirst, m_dateLast);
    } else {
        ui->widget_forCcData->hide();
        ui->pushButton_setCallAsCallBack->hide();
        ui->widget_forNumbers->show();
        ui->widget_info->show();
    }

    // Carries out pending layout work now, so that the heights read next are current.
    layout()->activate();
    // An extension and two numbers give 1 + 2 + 1 = 4 rows, or 144 pixels. With edit buttons,
    // alert button and margin another 32 + 36 + 22 = 90 are added to the two fixed parts, before
    // any info text.
    int height = ui->widget->height() + ui->widget_2->height() + kRowHeight * m_rowCount;
    if (!m_info.isEmpty())
        height += ui->label_information->heightForWidth(width());
    if (!ui->widget_editButtons->isHidden())
        height += 32;
    if (!ui->pushButton_availAlert->isHidden())
        height += 36;
    height += 22;
    // The width stays as it is, and the sum never pushes the height below what the layout asks
    // for.
    resize(width(), qMax(height, sizeHint().height()));

    // the card stays on the screen it is on: its bottom edge above the screen's available area's
    if (const QScreen *s = screen()) {
        const int bottom = s->availableGeometry().bottom();
        // With y 700, height 400 and a bottom of 1039 the overflow is 700 + 400 - 1 - 1039 = 60.
        // The card moves to y 590, which leaves its lower edge 50 pixels above the limit.
        const int overflow = y() + this->height() - 1 - bottom;
        if (overflow > 0)
            move(x(), y() - overflow - 50);
    }
    update();
}

void LMBWidget::addNumberRow(const QString &number, const QString &type)
{
    QString text = number;
    if (!type.isEmpty())
        text += QStringLiteral(" - ") + Phones::translateNumberType(type);
    auto *button = new QPushButton(typeIcon(type), buttonText(text), this);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(26);
    button->setIconSize(QSize(18, 18));
    button->setStyleSheet(kTextButtonStyle);
    button->setToolTip(tr("Call number"));
    button->setToolTipDuration(kToolTipMs);
    button->setFocusPolicy(Qt::NoFocus);
    button->setDown(isCall(m_historyType) && number == m_clickedNumber);
    // The number is captured by value, because a receiver of the signal may hide the card and so
    // clear m_numbers. The kind is read at the click and holds for all rows: a value beginning
    // with "International" picks the first signal, anything else, even an empty one, the second.
    connect(button, &QPushButton::clicked, this, [this, number] {
        if (m_numberKind.startsWith(QLatin1String("International")))
            emit callInternationalRequested(number);
        else
            emit callNationalRequested(number);
    });

    auto *copy = new QPushButton(m_copyIcon, QString(), this);
    copy->setFlat(true);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setMinimumSize(26, 26);
    copy->setIconSize(QSize(18, 18));
    copy->setFocusPolicy(Qt::NoFocus);
    copy->setToolTip(tr("Copy number to clipboard"));
    connect(copy, &QPushButton::released, this, [number] { copyTextToClipboard(number); });

    ui->verticalLayout_allNumbers->addWidget(button, m_rowCount, 0);
    ui->verticalLayout_allNumbers->addWidget(copy, m_rowCount, 1);
    // The rows are made while the card is being shown, and a widget added to a parent already on
    // show stays invisible until it is shown itself.
    button->show();
    copy->show();
    // The number column takes the spare width, so the copy buttons keep their size at the edge.
    ui->verticalLayout_allNumbers->setColumnStretch(0, 10);
    m_numberWidgets << button << copy;
}

void LMBWidget::updateEditingRights()
{
    const bool publicReadOnly = UserInfo::isPublicBookReadOnly();
    const bool privateReadOnly = UserInfo::isPrivateBookReadOnly();
    // a PBX subscriber (with an extension number) is a public contact
    const bool readOnly = m_extNo.isEmpty() && m_private.load() ? privateReadOnly : publicReadOnly;
    // A private contact without an extension follows the private book's right; the same contact
    // with an extension follows the public one.
    ui->pushButton_editContact->setEnabled(!readOnly);
    ui->pushButton_deleteFromContacts->setEnabled(!readOnly);
    // With neither book writable the whole strip disappears. Otherwise a card without a contact id
    // offers only adding, and one with an id offers editing, deleting and the favourite star.
    const bool bothReadOnly = publicReadOnly && privateReadOnly;
    if (!bothReadOnly)
        updateFavoriteButton();
    ui->pushButton_addToContacts->setHidden(!m_contactId.isEmpty() || bothReadOnly);
    for (QPushButton *button :
         {ui->pushButton_editContact, ui->pushButton_deleteFromContacts, ui->pushButton_favoriteChange})
        button->setHidden(m_contactId.isEmpty() || bothReadOnly);
    ui->widget_editButtons->setHidden(bothReadOnly);
}

void LMBWidget::updateFavoriteButton()
{
    const bool favorite = m_favorite.load();
    const QString tip = favorite ? tr("Remove from favorites") : tr("Add to favorites");
    ui->pushButton_favoriteChange->setIcon(favorite ? m_favoriteIcon : m_notFavoriteIcon);
    ui->pushButton_favoriteChange->setToolTip(tip);
    ui->pushButton_favoriteChange->setStatusTip(tip);
    ui->pushButton_favoriteChange->setWhatsThis(tip);
    ui->pushButton_favoriteChange->setIconSize(QSize(26, 26));
}

void LMBWidget::updateLocationButton()
{
    QString expiry;
    QPushButton *button = ui->pushButton_localization;
    // Any result other than 0 counts as granted. The question is asked anew on each timer check,
    // so an open card follows a change of the permission.
    if (AppGlobals::gpsPermission(m_extNo, &expiry) != 0) {
        button->setIcon(QIcon(QStringLiteral(":/Icons/localization/outline_where_to_vote_black_24dp.png")));
        button->setToolTip(tr("Location permission granted. \nClick to open location."));
        button->setText(tr("Show on map"));
    } else {
        button->setIcon(QIcon(QStringLiteral(":/Icons/localization/outline_ask_24.png")));
        button->setToolTip(tr("No location permission. \nClick to ask for it."));
        button->setText(tr("Ask for location"));
    }
}

void LMBWidget::updateAvailabilityButton(bool alert)
{
    ui->pushButton_availAlert->setIcon(alert ? m_alertIcon : m_noAlertIcon);
}

void LMBWidget::onButtonGpsCheckTimerTimeout()
{
    m_locationTimer.stop();
    // The chain of checks ends here once the card is hidden or has no extension; the next layOut
    // starts it again.
    if (!isVisible() || !m_localizationAvailable.load() || m_extNo.isEmpty())
        return;
    updateLocationButton();
    m_locationTimer.start();
}

// ---- hiding ----

void LMBWidget::clearShown(bool withFlags)
{
    m_name.clear();
    m_contactId.clear();
    m_extNo.clear();
    m_info.clear();
    m_numbers.clear();
    // closeEvent leaves the flags alone. When a visible card closes, the hide that follows comes
    // back with withFlags set and resets them.
    if (withFlags) {
        m_private.exchange(false);
        m_favorite.exchange(false);
        m_doorPhone.exchange(false);
        m_localizationAvailable.exchange(false);
    }
    ui->label_ctName->clear();
    ui->label_information->clear();
    m_rowCount = 0;
    for (QWidget *w : qAsConst(m_numberWidgets)) {
        ui->verticalLayout_allNumbers->removeWidget(w);
        // deleteLater waits for the event loop, so the old row is taken out of the layout and
        // hidden now, or it could still show beside new ones.
        w->hide();
        // a number button may be the one whose click made the card hide
        w->deleteLater();
    }
    m_numberWidgets.clear();
    m_locationTimer.stop();
    // Shrinks the card to its minimum height, so the next contact does not start from the height
    // of this one.
    resize(width(), 100);
}

void LMBWidget::hideEvent(QHideEvent *e)
{
    if (!m_priming)
        clearShown(true);
    QWidget::hideEvent(e);
}

void LMBWidget::closeEvent(QCloseEvent *e)
{
    clearShown(false);
    QWidget::closeEvent(e);
}

void LMBWidget::blockForShowing()
{
    qDebug() << "LMBWidget::blockForShowing";
    // The flag is set before hide(), so a show request caused by the hiding is refused too. The
    // cool-down started below ends the block through the callback set in the constructor.
    m_blocked.exchange(true);
    hide();
    m_blockClicks.startCooldown();
}

// ---- input ----

void LMBWidget::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // Keeps the distance from the card's corner to the pointer. Corner (100, 100) and press
        // (130, 110) give (30, 10); with the pointer at (230, 160) mouseMoveEvent puts the corner
        // at (200, 150).
        m_dragOffset = e->globalPos() - frameGeometry().topLeft();
        const QScreen *s = screen();
        qDebug() << "PRES: dragPos" << m_dragOffset << e->globalPos() << (s ? s->geometry() : QRect())
                 << "numOfScr: " << QGuiApplication::screens().size();
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void LMBWidget::mouseMoveEvent(QMouseEvent *e)
{
    // A move event names no single button, so the held buttons are asked.
    if (e->buttons() & Qt::LeftButton) {
        move(e->globalPos() - m_dragOffset);
        e->accept();
        return;
    }
    QWidget::mouseMoveEvent(e);
}

void LMBWidget::keyPressEvent(QKeyEvent *e)
{
    qDebug() << "LMBWidget keyPressEvent" << e->key();
    switch (e->key()) {
    case Qt::Key_Return:
        // The extension goes before the numbers, and of those the first in sort order is called.
        // With neither, the key does nothing.
        if (!m_extNo.isEmpty())
            emit callInternalRequestedExtNo(m_extNo);
        else if (!m_numbers.isEmpty())
            emit callNationalRequested(m_numbers.firstKey());
        return;
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
        close();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void LMBWidget::focusInEvent(QFocusEvent *e)
{
    if (m_blocked.load()) {
        e->ignore();
        return;
    }
    QWidget::focusInEvent(e);
}

void LMBWidget::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    // Hides whatever the reason for the lost focus, and hideEvent then wipes the data; filling the
    // card and showing it again is the only way back.
    hide();
}

void LMBWidget::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(e);
}

// ---- actions ----

void LMBWidget::on_pushButton_extNo_clicked()
{
    if (!m_extNo.isEmpty())
        emit callInternalRequestedExtNo(m_extNo);
}

// No connect call names this slot: setupUi connects slots called on_object_signal by their names,
// so renaming a button in the form or a slot here breaks the link silently. A known contact is
// opened by id, otherwise by the first number. Number widgets exist only while m_numbers has
// entries, which firstKey relies on.
void LMBWidget::on_pushButton_chat_clicked()
{
    if (!m_contactId.isEmpty())
        emit openChatterlyRequested(QVariant(m_contactId));
    else if (!m_numberWidgets.isEmpty())
        emit openChatterlyRequestedForUnknown(QVariant(m_numbers.firstKey()));
}

void LMBWidget::on_pushButton_clicked()
{
    on_pushButton_chat_clicked();
}

void LMBWidget::on_pushButton_close_clicked()
{
    close();
}

void LMBWidget::on_pushButton_doorOpen_clicked()
{
    emit doDefaultStuffWithTheDoor(m_itemText);
}

void LMBWidget::on_pushButton_copyExtNo_released()
{
    copyTextToClipboard(m_extNo);
}

void LMBWidget::on_pushButton_availAlert_released()
{
    if (m_itemText.isEmpty())
        return;
    // The stored alert decides the direction, not the icon, so the toggle stays right when the
    // alert was changed elsewhere.
    if (AppGlobals::statusAlert(m_itemText)) {
        AppGlobals::removeStatusAlert(m_itemText);
        updateAvailabilityButton(false);
        qDebug() << "Wylaczam informowanie o dostepnosci dla:" << m_name << "idExt:" << m_itemText;
    } else {
        AppGlobals::setStatusAlert(m_itemText, QStringLiteral("FREE"));
        updateAvailabilityButton(true);
        qDebug() << "Wlaczam informowanie o dostepnosci dla:" << m_name << "idExt:" << m_itemText;
    }
    // Sent after the alert has changed, so lists that repaint at once read the new state.
    emit repaintLists();
}

void LMBWidget::on_pushButton_localization_released()
{
    if (!m_extNo.isEmpty())
        emit buttonGpsClicked(m_extNo, m_name);
}

void LMBWidget::on_pushButton_setCallAsCallBack_released()
{
    // Without a number there is nothing to mark, and the card stays open.
    if (m_clickedNumber.isEmpty())
        return;
    emit setCallAsCallBack(m_clickedNumber);
    hide();
}

void LMBWidget::onCallCC()
{
    qDebug() << "DZWONIE:" << m_clickedNumber;
    // The call centre number goes out as a national call whatever m_numberKind says, unlike the
    // number rows.
    emit callNationalRequested(m_clickedNumber);
}
