/*
 * Turns the stored state of a conversation into the labels, icons, buttons and call menu of its
 * header, and button clicks into signals that carry the stored ids and numbers. Many setters only
 * store a value, which shows once a later call reads it: phone text and numbers wait for
 * fillCallMenu or fillCallMenuUnknown. Whichever of these two ran last also sets strangerMenu, by
 * which callExtNo picks its signal. The location button keeps itself current through a timer that
 * runs again only while a permission is found.
 */
#include "messagingmenuwidget.h"
#include "ui_messagingmenuwidget.h"

#include "appglobals.h"
#include "messaginglook.h"
#include "richtext.h"

#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

MessagingMenuWidget::MessagingMenuWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::MessagingMenuWidget), numberIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-23.png")),
      extensionIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-22.png")), callMenu(new QMenu(this)), gpsTimer(new QTimer(this))
{
    // Besides building the form, setupUi connects the slots named on_pushButton_..._released by
    // object name, so renaming a button or its slot breaks the click without a compile error.
    ui->setupUi(this);
    setFixedHeight(36);
    for (QWidget *w : {static_cast<QWidget *>(ui->pushButton_silence), static_cast<QWidget *>(ui->pushButton_showMore),
                       static_cast<QWidget *>(ui->pushButton_openDoor), static_cast<QWidget *>(ui->label_header_appStatus),
                       static_cast<QWidget *>(ui->label_header_PhoneState), static_cast<QWidget *>(ui->label_header_appInfo),
                       static_cast<QWidget *>(ui->frame_appStatus), static_cast<QWidget *>(ui->frame_phone),
                       static_cast<QWidget *>(ui->frame_appInfo)})
        w->hide();
    ui->label_customState->clear();
    ui->label_number->clear();
    ui->label_appInfo->clear();
    ui->label_icoPhoneState->clear();
    ui->label_ico_appStatus->setToolTip(tr("Application state"));
    ui->label_icoPhoneState->setToolTip(tr("Phone state"));
    ui->label_ico_appInfo->setToolTip(tr("Comment"));
    ui->toolButtonCallList->setMenu(callMenu);
    connect(ui->toolButtonCall, &QToolButton::clicked, this, &MessagingMenuWidget::callExtNo);
    // the list's own actions, however they were chosen
    connect(callMenu, &QMenu::triggered, this, &MessagingMenuWidget::callNumber);

    // Single shot, because refreshGpsButton starts it anew each time it finds a permission. With a
    // permission the check repeats every 10 seconds; the first one that finds 0 leaves the timer
    // stopped.
    gpsTimer->setSingleShot(true);
    gpsTimer->setInterval(10000);
    gpsTimer->setTimerType(Qt::CoarseTimer);
    connect(gpsTimer, &QTimer::timeout, this, &MessagingMenuWidget::onButtonGpsCheckTimerTimeout);
    MessagingLook::followLook(this);
}

// ui is no QObject child and must be deleted here; callMenu and gpsTimer have this widget as
// parent and go with it.
MessagingMenuWidget::~MessagingMenuWidget()
{
    gpsTimer->stop();
    delete ui;
}

void MessagingMenuWidget::setExtNo(const QString &number)
{
    extNo = number;
    if (!number.isEmpty())
        ui->label_number->setText(QLatin1Char('(') + number + QLatin1Char(')'));
}

// False only stores the flag: what hidePresence has hidden is not shown again. The same holds for
// setIsNote.
void MessagingMenuWidget::setIsConference(bool value)
{
    isConference = value;
    if (value)
        hidePresence();
}

void MessagingMenuWidget::setIsNote(bool value)
{
    isNote = value;
    if (value) {
        hidePresence();
        ui->widgetCallMenuButton->hide();
    }
}

void MessagingMenuWidget::hidePresence()
{
    ui->label_icoPhoneState->setToolTip(QString());
    ui->frame_appInfo->hide();
    ui->frame_appStatus->hide();
    ui->label_header_PhoneState->hide();
    ui->label_number->hide();
}

void MessagingMenuWidget::setIsDoorPhone(bool value)
{
    isDoorPhone = value;
    ui->pushButton_openDoor->setVisible(value);
}

// The call button is not refreshed here, although setCallButtonVisible reads the type; set the
// type before setConferenceOwner or setNoCall, which do refresh it. A type without a pixmap keeps
// the previous icon.
void MessagingMenuWidget::setConferenceType(int type)
{
    conferenceTypeValue = type;
    if (QPixmap *pixmap = iconChooser.conferenceTypePixmap(type))
        ui->label_icoPhoneState->setPixmap(*pixmap);
}

void MessagingMenuWidget::setConferenceOwner(bool value)
{
    isConferenceOwner = value;
    setCallButtonVisible();
}

void MessagingMenuWidget::setNoCall(bool value)
{
    noCall = value;
    setCallButtonVisible();
}

void MessagingMenuWidget::setCallButtonHidden(bool value)
{
    callButtonHidden = value;
    ui->widgetCallMenuButton->setVisible(!value);
}

void MessagingMenuWidget::setCallButtonVisible()
{
    // The choice made by setCallButtonHidden wins: without this return, a later change of owner or
    // noCall would bring the button back.
    if (callButtonHidden)
        return;
    // In a conference of type 3 only the owner may call: with isConferenceOwner false everything
    // is hidden below, with true the call button shows, though without the list.
    const bool othersNotice = isConference && conferenceTypeValue == 3 && !isConferenceOwner;
    if (!AppGlobals::isRegisterInfoReceived() || noCall || othersNotice) {
        ui->widgetCallMenuButton->hide();
        ui->toolButtonCallList->hide();
        ui->toolButtonCall->hide();
        return;
    }
    ui->widgetCallMenuButton->show();
    ui->toolButtonCall->show();
    // A conference is called by its id and not by a number, so the list of numbers has no use
    // there.
    ui->toolButtonCallList->setVisible(!isConference);
}

void MessagingMenuWidget::setConferenceCallActive(bool active)
{
    ui->widgetCallMenuButton->show();
    ui->toolButtonCallList->hide();
    // callExtNo reads this flag to choose between joinConference and conferenceGroupCreate, so it
    // must change together with the button's text.
    conferenceCallActive = active;
    if (active) {
        //: a verb: joins the running call of the conference
        ui->toolButtonCall->setText(tr("Join"));
        ui->toolButtonCall->setToolTip(tr("Join to ongoing conference"));
    } else {
        ui->toolButtonCall->setText(tr("Call All"));
        ui->toolButtonCall->setToolTip(tr("Make a new conference call"));
    }
}

// The permission is looked up by extNo, so setExtNo has to come first.
void MessagingMenuWidget::setMobileOn(bool value)
{
    mobileOn = value;
    QString expiry;
    refreshGpsButton(mobileOn, AppGlobals::gpsPermission(extNo, &expiry));
}

void MessagingMenuWidget::refreshGpsButton(bool visible, int permission)
{
    ui->pushButton_gps->setVisible(visible);
    // A timer still running from before is left alone: it fires once, comes back here through
    // setMobileOn and is not started again.
    if (!visible)
        return;
    if (permission != 0) {
        ui->pushButton_gps->setIcon(QIcon(QStringLiteral(":/Icons/localization/outline_where_to_vote_black_24dp.png")));
        ui->pushButton_gps->setToolTip(tr("Location permission granted. \nClick to open location."));
        gpsTimer->start();
    } else {
        ui->pushButton_gps->setIcon(QIcon(QStringLiteral(":/Icons/localization/outline_ask_24.png")));
        ui->pushButton_gps->setToolTip(tr("No location permission. \nClick to ask for it."));
    }
}

void MessagingMenuWidget::onButtonGpsCheckTimerTimeout()
{
    gpsTimer->stop();
    // the permission read drops the expired ones first
    setMobileOn(mobileOn);
}

// The comparison is exact and case-sensitive; a state not listed comes back unchanged, so the
// header shows the raw word rather than nothing.
QString MessagingMenuWidget::phoneStateToText(const QString &state)
{
    if (state == QLatin1String("OFF"))
        return tr("Unavailable");
    if (state == QLatin1String("FREE"))
        return tr("Available");
    if (state == QLatin1String("BUSY"))
        return tr("Busy");
    if (state == QLatin1String("RING"))
        return tr("Ringing");
    if (state == QLatin1String("CALL"))
        return tr("In call");
    if (state == QLatin1String("SLEEP"))
        return tr("No activity");
    if (state == QLatin1String("OUTOFORDER"))
        return tr("Out of order");
    return state;
}

// Stores the text without touching the label. For a stranger, follow it with fillCallMenuUnknown;
// setPhoneState would call fillCallMenu and turn strangerMenu off.
void MessagingMenuWidget::setPhoneStateText(const QString &state)
{
    phoneStateText = phoneStateToText(state);
}

void MessagingMenuWidget::setPhoneState(const QString &state)
{
    setPhoneStateText(state);
    fillCallMenu();
}

void MessagingMenuWidget::setPhoneStateIcon(const QString &state)
{
    if (state.isEmpty())
        return;
    if (QPixmap *pixmap = iconChooser.chosePhonePixmapForSubscriber(state))
        ui->label_icoPhoneState->setPixmap(*pixmap);
}

void MessagingMenuWidget::setNotesIcon()
{
    if (QPixmap *pixmap = iconChooser.secondaryStatePixmap())
        ui->label_icoPhoneState->setPixmap(*pixmap);
}

void MessagingMenuWidget::setConversationsIcon()
{
    if (QPixmap *pixmap = iconChooser.primaryStatePixmap())
        ui->label_icoPhoneState->setPixmap(*pixmap);
}

void MessagingMenuWidget::setCustomState(int value)
{
    const QImage *image = iconChooser.choseCustomStateImageForSubscriber(value);
    // No image means no custom state, so the old mark is cleared, unlike the phone icons above,
    // which stay when no pixmap is found.
    if (!image || image->isNull()) {
        ui->label_customState->clear();
        return;
    }
    // scaled returns a copy, so the chooser's image keeps its size. The ratio is kept as well: 24
    // by 12 becomes 12 by 6.
    ui->label_customState->setPixmap(
        QPixmap::fromImage(image->scaled(12, 12, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void MessagingMenuWidget::setDoorState(int state)
{
    if (QIcon *icon = iconChooser.doorIcon(state))
        ui->pushButton_openDoor->setIcon(*icon);
    if (state == 2)
        ui->pushButton_openDoor->setToolTip(tr("The door is open"));
    else if (state == 4)
        ui->pushButton_openDoor->setToolTip(tr("Door alarm"));
    else
        ui->pushButton_openDoor->setToolTip(tr("Open the door"));
}

// An empty state keeps the last one, so a caller can change just the icon or refresh the texts.
// The mobile line reads mobileOn, which setMobileOn does not write to the label; call that first.
void MessagingMenuWidget::setAppStatus(QIcon *icon, const QString &state)
{
    if (!state.isEmpty())
        appStatusValue = state;
    const QString current = appStatusValue;
    if (icon)
        ui->label_ico_appStatus->setPixmap(icon->pixmap(24, 24, QIcon::Normal, QIcon::Off));
    //: where the colleague is present: the mobile application
    ui->label_appStatus_mobile->setText(mobileOn ? tr("Mobile: Available") : QString());
    // where the colleague is present: the desktop program, one whole text per state
    QString desktop;
    // Only the beginning is compared, so a state with more text after the word still matches.
    // Before any state has been set the value is empty and falls through to Unavailable.
    if (current.startsWith(QLatin1String("AVAILABLE")))
        desktop = tr("Desktop: Available");
    else if (current.startsWith(QLatin1String("BUSY")))
        desktop = tr("Desktop: Do not disturb");
    else if (current.startsWith(QLatin1String("BRB")))
        desktop = tr("Desktop: Be right back");
    else
        desktop = tr("Desktop: Unavailable");
    ui->label_appStatus_desktop->setText(desktop);
}

void MessagingMenuWidget::setAppInfo(const QString &html)
{
    // The full plain text is kept apart from the label, because resizeEvent shortens what the
    // label shows and needs the whole text to lengthen it again.
    appInfo = RichText::toPlain(html);
    ui->label_appInfo->setText(appInfo);
    ui->label_appInfo->setToolTip(RichText::toolTip(appInfo));
}

void MessagingMenuWidget::updateAppInfo(const QString &html)
{
    setAppInfo(html);
    fillCallMenu();
}

// Must run after setExtNo and setNumbers, which do not rebuild the menu themselves. The extension
// comes first, ahead of the other numbers.
void MessagingMenuWidget::fillCallMenu()
{
    callMenu->clear();
    strangerMenu = false;
    ui->label_phoneState->setText(phoneStateText);
    if (!extNo.isEmpty())
        callMenu->addAction(extensionIcon, extNo);
    for (const QString &number : qAsConst(numbers))
        callMenu->addAction(numberIcon, number);
}

// The menu for a stranger: the phone state is bold and extNo is left out of the list, though
// callExtNo may still dial it.
void MessagingMenuWidget::fillCallMenuUnknown()
{
    callMenu->clear();
    strangerMenu = true;
    ui->label_phoneState->setText(QStringLiteral("<b>") + phoneStateText + QStringLiteral("</b>"));
    for (const QString &number : qAsConst(numbers))
        callMenu->addAction(numberIcon, number);
}

void MessagingMenuWidget::callExtNo()
{
    qDebug() << "MessagingMenuWidget::callExtNo : ExtNo : " << extNo;
    if (isConference) {
        // A copy, since remove edits in place and conversationIdValue must keep its prefix for the
        // other signals: "UCONF12" is sent as "12".
        QString id = conversationIdValue;
        id.remove(QStringLiteral("UCONF"));
        if (conferenceCallActive)
            emit joinConference(id);
        else
            emit conferenceGroupCreate(id);
        return;
    }
    if (strangerMenu) {
        // An international stranger is called by the first of numbers, any other by extNo. If the
        // one needed is empty, nothing is emitted.
        if (numberType.startsWith(QLatin1String("International"))) {
            if (!numbers.isEmpty())
                emit callInternationalRequested(numbers.first());
        } else if (!extNo.isEmpty()) {
            emit callNationalRequested(extNo);
        }
        return;
    }
    // The extension is preferred and goes out as an internal call; the first number is used only
    // when there is no extension.
    if (!extNo.isEmpty())
        emit callInternalRequested(extNo);
    else if (!numbers.isEmpty())
        emit callNationalRequested(numbers.first());
}

void MessagingMenuWidget::callNumber(QAction *actionTriggered)
{
    // A public slot can also be called directly, without an action.
    if (!actionTriggered)
        return;
    // The entry's text is the number to dial, so a label or formatting added in the fill methods
    // would end up in the call.
    const QString number = actionTriggered->text();
    if (!strangerMenu) {
        if (number == extNo)
            qDebug() << "MessagingMenuWidget::callNumber : ExtNo : " << number;
        else
            qDebug() << "MessagingMenuWidget::callNumber : City No : " << number;
    }
    emit callNationalRequested(number);
}

void MessagingMenuWidget::showButtonSilence(bool value)
{
    ui->pushButton_silence->setVisible(value);
}

void MessagingMenuWidget::on_pushButton_showMore_released()
{
    // The flag flips here before the signal, so the receiver gets the new value; setShowMore
    // corrects it without a signal.
    showMore = !showMore;
    emit changeMoreVisible(conversationIdValue, showMore);
}

void MessagingMenuWidget::on_pushButton_silence_released()
{
    emit setNotificationSilence(conversationIdValue, QStringLiteral("NEVER"));
}

void MessagingMenuWidget::on_pushButton_search_released()
{
    emit openSearchWidget();
}

void MessagingMenuWidget::on_pushButton_browser_released()
{
    emit openBrowser(conversationIdValue);
}

void MessagingMenuWidget::on_pushButton_openDoor_released()
{
    emit doDefaultStuffWithTheDoor(contactId);
}

void MessagingMenuWidget::on_pushButton_gps_released()
{
    emit buttonGpsClicked(extNo, name);
}

// Presses that a child button accepts do not arrive here, so mouseClicked reports those on the
// rest of the bar.
void MessagingMenuWidget::mousePressEvent(QMouseEvent *event)
{
    emit mouseClicked();
    QWidget::mousePressEvent(event);
}

void MessagingMenuWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Shortened from appInfo each time, not from the label, so a wider bar shows more of the text
    // again.
    ui->label_appInfo->setText(fontMetrics().elidedText(appInfo, Qt::ElideRight, ui->label_appInfo->width()));
}
