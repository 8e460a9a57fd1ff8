#include "callwidgetlook.h"
#include "ui_callwidget.h"

#include "appglobals.h"

#include <QApplication>
#include <QPushButton>

namespace {

// The common look of the action buttons, in one colour per role; the keyboard's mark stands out
// from every one of those colours (dark navy on the light look's, white on the dark look's).
QString actionSheet(const char *colour, const char *pressed)
{
    return QStringLiteral("QPushButton[flat = false] { background-color: %1; color: white; font-weight: bold; "
                          "border: 1px solid #999999; border-radius: 3px; padding: 2px 6px; min-height: 18px; }"
                          "QPushButton[flat = false]:hover { border: 2px solid #4459c3; }"
                          "QPushButton[flat = false]:pressed { background-color: %2; }"
                          "QPushButton[flat = false]:disabled { background-color: #dbdbdb; color: #8c8c8c; }"
                          "QPushButton[flat = false]:focus { outline: 2px solid %3; outline-radius: 3px; }")
        .arg(QLatin1String(colour), QLatin1String(pressed),
             CallWidgetLook::isDark() ? QStringLiteral("#ffffff") : QStringLiteral("#1a237e"));
}

// the title row's buttons sit on the window's blue in the light look
const char kTitleFocus[] = " QWidget#widget_title QPushButton:focus { outline: 2px solid #ffd54f; outline-radius: 3px; }";

// each dark enough for the white letters to read (a contrast of 3 or more; the lighter pressed
// shades only show under the pointer)
const char kGreen[] = "#15984a";
const char kGreenPressed[] = "#62d98b";
const char kMagenta[] = "#e322f5";
const char kMagentaPressed[] = "#ec6ef9";
const char kRed[] = "rgb(252, 20, 20)";
const char kRedPressed[] = "#fd6b6b";
const char kBlue[] = "#1f7fd6";
const char kBluePressed[] = "#a3d2ff";
const char kCyan[] = "#0089b3";
const char kCyanPressed[] = "#55cbee";

} // namespace

bool CallWidgetLook::isDark()
{
    return AppGlobals::isDarkMode() && QApplication::palette().color(QPalette::Window).lightness() < 128;
}

void CallWidgetLook::apply(QWidget *window, Ui::CallWidget *ui)
{
    for (QPushButton *b : {ui->pushButton_current, ui->pushButton_moveTo, ui->pushButton_holded,
                           ui->pushButton_joinHolded, ui->pushButton_join3PY})
        b->setStyleSheet(actionSheet(kGreen, kGreenPressed));
    ui->pushButton_call->setStyleSheet(
        actionSheet(kGreen, kGreenPressed) +
        QStringLiteral("QPushButton[parked_state=true] { background-color: #f0f0f0; color: #202020; }"
                       "QPushButton[parked_state=true]:hover { background-color: #fafafa; }"
                       "QPushButton[parked_state=true]:disabled { background-color: #fafafa; color: #8c8c8c; }"));
    ui->pushButton_transferMiddle->setStyleSheet(actionSheet(kMagenta, kMagentaPressed));
    for (QPushButton *b : {ui->pushButton_hangUp, ui->pushButton_targetDisconnect, ui->pushButton_nonTargetDisconnect,
                           ui->pushButton_cancelJoin})
        b->setStyleSheet(actionSheet(kRed, kRedPressed));
    for (QPushButton *b : {ui->pushButton_moh, ui->pushButton_mute, ui->pushButton_info, ui->pushButton_dialPadEnable,
                           ui->pushButton_envelope, ui->pushButton_ccTaskCompleted, ui->pushButton_openDoor})
        b->setStyleSheet(actionSheet(kBlue, kBluePressed));
    // its big letter needs the height, not a padding above and below it
    ui->pushButton_park->setStyleSheet(actionSheet(kCyan, kCyanPressed) +
                                       QStringLiteral(" QPushButton#pushButton_park { padding: 0px 4px; }"));
    ui->pushButton_park->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // the four rows of keys share the dial pad's height evenly
    for (QPushButton *key : ui->frame_dialer->findChildren<QPushButton *>())
        key->setStyleSheet(actionSheet(kBlue, kBluePressed) +
                           QStringLiteral(" QPushButton[flat = false] { min-height: 32px; }"));

    if (isDark()) {
        const QPalette pal = QApplication::palette();
        const auto enabledRule = [](const QString &colour) {
            return QStringLiteral(" QPushButton[flat = false]:enabled { background-color: %1; }").arg(colour);
        };
        for (QPushButton *b :
             {ui->pushButton_hangUp, ui->pushButton_targetDisconnect, ui->pushButton_cancelJoin,
              ui->pushButton_nonTargetDisconnect})
            b->setStyleSheet(b->styleSheet() + enabledRule(QStringLiteral("#600000")));
        for (QPushButton *b : {ui->pushButton_call, ui->pushButton_current, ui->pushButton_moveTo,
                               ui->pushButton_holded, ui->pushButton_joinHolded, ui->pushButton_join3PY})
            b->setStyleSheet(b->styleSheet() + enabledRule(QStringLiteral("#006000")));
        for (QPushButton *b : {ui->pushButton_moh, ui->pushButton_mute, ui->pushButton_dialPadEnable,
                               ui->pushButton_envelope, ui->pushButton_info, ui->pushButton_park,
                               ui->pushButton_ccTaskCompleted, ui->pushButton_openDoor})
            b->setStyleSheet(b->styleSheet() + enabledRule(pal.color(QPalette::Highlight).name()));
        for (QPushButton *key : ui->frame_dialer->findChildren<QPushButton *>())
            key->setStyleSheet(key->styleSheet() + enabledRule(pal.color(QPalette::Highlight).name()));
        ui->pushButton_park->setStyleSheet(ui->pushButton_park->styleSheet() +
                                           QStringLiteral(" QPushButton#pushButton_park{padding:0px 4px; min-width:27px;}"));
        ui->frame_holded->setStyleSheet(
            QStringLiteral("QFrame{ background-color: %1; }").arg(pal.color(QPalette::Base).name()));
        ui->frame_3PY_nonTarget->setStyleSheet(
            QStringLiteral(".QFrame{background-color: #008000; border: 1px solid #006000; border-radius: 5px;}"));
        window->setStyleSheet(QStringLiteral("QFrame#frame, QFrame#frame_holded{border: 1px solid %1}")
                                  .arg(pal.color(QPalette::Base).lighter(150).name())
                              + QLatin1String(kTitleFocus));
        // the form's dark pictures vanish on the dark look
        const QIcon copy(AppGlobals::themeIconFolder() + QStringLiteral("outline_content_copy_18dp.png"));
        ui->pushButton_copyCalledNumber->setIcon(copy);
        ui->pushButton_copyCalledNumber_holded->setIcon(copy);
        ui->pushButton_editContact->setIcon(QIcon(AppGlobals::themeIconFolder() + QStringLiteral("edit_contact_box_2.png")));
    } else {
        window->setObjectName(QStringLiteral("mainCallWidget"));
        window->setStyleSheet(QStringLiteral("QWidget#mainCallWidget{background-color: rgb(63, 81, 181);}")
                              + QLatin1String(kTitleFocus));
        ui->widget_main->setAutoFillBackground(true);
        ui->label_CalledNumber->setStyleSheet(QStringLiteral("QLabel {color:blue;}"));
        ui->label_CalledNumber_holded->setStyleSheet(QStringLiteral("QLabel {color:blue;}"));
        for (QLabel *l : {ui->label_currentState, ui->label_holdedState, ui->label_3PY_state})
            l->setStyleSheet(QStringLiteral("QLabel {color:red;}"));
        ui->frame_3PY_nonTarget->setStyleSheet(
            QStringLiteral(".QFrame{background-color: #e6ffe6; border: 1px solid black; border-radius: 5px;}"));
    }
    // 35 wide, and high enough for its letter (the big letter's line is higher than the other
    // buttons' texts)
    ui->pushButton_park->setFixedSize(35, qMax(isDark() ? 26 : 28, ui->pushButton_park->sizeHint().height()));
}

void CallWidgetLook::setLargeButtonSizes(Ui::CallWidget *ui)
{
    for (QPushButton *b : {ui->pushButton_dialPadEnable, ui->pushButton_envelope, ui->pushButton_info,
                           ui->pushButton_mute, ui->pushButton_moh, ui->pushButton_park, ui->pushButton_openDoor}) {
        b->setMinimumSize(45, 45);
        b->setMaximumSize(45, 45);
    }
    for (QPushButton *b : {ui->pushButton_hangUp, ui->pushButton_call, ui->pushButton_current, ui->pushButton_moveTo,
                           ui->pushButton_holded, ui->pushButton_joinHolded, ui->pushButton_transferMiddle,
                           ui->pushButton_targetDisconnect, ui->pushButton_nonTargetDisconnectFlat}) {
        b->setMinimumSize(45, 45);
        b->setMaximumSize(99999, 45);
    }
    for (QPushButton *key : ui->frame_dialer->findChildren<QPushButton *>())
        key->setMinimumHeight(45);
}
