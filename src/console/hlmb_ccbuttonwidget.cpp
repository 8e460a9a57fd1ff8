/*
 * Draws a clickable tile with a name, an agent count, a call counter and a state icon. The setters
 * store what they are given and write it to the labels; those whose value affects the icon or
 * colours finish in refreshLook(), which derives both from the stored flags. The icon has an order
 * of precedence: parking first, then a logged-out or paused agent, then the bell. A left click
 * reports the tile's number through CCButtonWidgetPressed.
 */
#include "hlmb_ccbuttonwidget.h"
#include "pbxonoff.h"

#include "appglobals.h"
#include "ui_hlmb_ccbuttonwidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

const char *const kBellRed = ":/Icons/mobile/drawable-hdpi/bell_red.png";
const char *const kBellGrey = ":/Icons/mobile/drawable-hdpi/bell_lightgray.png";

} // namespace

HLMB_CCButtonWidget::HLMB_CCButtonWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HLMB_CCButtonWidget)
{
    // The labels exist only after this call, and the setters used further down write through the
    // pointers taken from it.
    ui->setupUi(this);
    m_nameLabel = ui->label_name;
    m_agents = ui->label_agents;
    m_callsName = ui->label_callsName;
    m_callsCounter = ui->label_callsCounter;
    m_loginIco = ui->label_loginIco;
    // names come from the PBX: plain text
    for (QLabel *label : findChildren<QLabel *>()) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setTextFormat(Qt::PlainText);
    }
    setCursor(Qt::PointingHandCursor);
    setAgentsAvailable(0);
    m_loginIco->clear();
    setButtonSize(m_fixedSize);
    refreshLook();
}

HLMB_CCButtonWidget::~HLMB_CCButtonWidget()
{
    // Frees only the struct of pointers; the labels are children of this widget and are deleted
    // with it.
    delete ui;
}

void HLMB_CCButtonWidget::setName(const QString &name)
{
    m_name = name;
    m_nameLabel->setText(name);
}

void HLMB_CCButtonWidget::setCapacity(int capacity)
{
    m_capacity = capacity;
    refreshCalls();
}

void HLMB_CCButtonWidget::setCallsCount(int calls)
{
    m_calls = calls;
    refreshCalls();
    refreshLook();
}

// A capacity of -1 means no limit is shown: 3 calls read "3", while with a capacity of 10 they
// read "3/10".
void HLMB_CCButtonWidget::refreshCalls()
{
    m_callsName->setText(tr("Calls:"));
    m_callsName->setStyleSheet(m_calls >= 1 ? QStringLiteral("font-weight: bold;") : QStringLiteral("font-weight: normal;"));
    m_callsCounter->setText(m_capacity != -1 ? QStringLiteral("%1/%2").arg(m_calls).arg(m_capacity)
                                             : QString::number(m_calls));
}

void HLMB_CCButtonWidget::setAgentsAvailable(int agents)
{
    m_agents->setText(tr("Agents") + QStringLiteral(": ") + QString::number(agents));
    refreshLook();
}

void HLMB_CCButtonWidget::setSelected(bool selected)
{
    m_selected = selected;
    refreshLook();
}

// A logout decides alone and the pause value is ignored. Otherwise pause is checked after login,
// so "login" with pause on ends with the yellow headphones. Values that match nothing leave the
// previous icon state in place.
void HLMB_CCButtonWidget::setAgentState(const QString &agentLog, const QString &onOff, const QString &code)
{
    Q_UNUSED(code)
    const QString log = agentLog.toLower();
    const QString pause = onOff.toLower();
    if (log.startsWith(QLatin1String("logout"))) {
        m_agentIconShown = true;
        showIcon(QStringLiteral(":/Icons/cc/headphones_red_32x32.png"));
    } else {
        if (log.startsWith(QLatin1String("login"))) {
            showIcon(QLatin1String(kBellGrey));
            // With the flag down, the closing refreshLook() chooses the bell again, so a red bell
            // replaces the grey one set here.
            m_agentIconShown = false;
        }
        if (PbxOnOff::isOn(pause)) {
            showIcon(QStringLiteral(":/Icons/cc/headphones_yellow_32x32.png"));
            m_agentIconShown = true;
        } else if (PbxOnOff::isOff(pause)) {
            showIcon(QLatin1String(kBellGrey));
            m_agentIconShown = false;
        }
    }
    refreshLook();
}

// Nothing here leaves this mode again. The agent text is emptied once only, so a later
// setAgentsAvailable() would bring it back.
void HLMB_CCButtonWidget::setParkingMode()
{
    m_parking = true;
    m_agents->clear();
    refreshLook();
}

void HLMB_CCButtonWidget::setBell(bool bellRed)
{
    m_bellRed = bellRed;
    refreshLook();
}

void HLMB_CCButtonWidget::setButtonSize(const QSize &size)
{
    m_fixedSize = size;
    setFixedSize(size);
}

void HLMB_CCButtonWidget::showIcon(const QString &path)
{
    m_iconPath = path;
    // The proportions are kept, so a 48 by 32 picture becomes 24 by 16.
    m_loginIco->setPixmap(QPixmap(path).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void HLMB_CCButtonWidget::refreshLook()
{
    if (!m_agentIconShown && !m_parking)
        showIcon(QLatin1String(m_bellRed ? kBellRed : kBellGrey));
    // Runs after the bell choice so that parking overrides it, and an agent icon too.
    if (m_parking) {
        if (m_calls >= 1)
            showIcon(QStringLiteral(":/Icons/dialquin/History/park.png"));
        else if (AppGlobals::isDarkMode())
            showIcon(AppGlobals::themeIconFolder() + QStringLiteral("park_off.png"));
        else
            showIcon(QStringLiteral(":/Icons/dialquin/History/park_gray.png"));
    }
    const QColor button = QApplication::palette().color(QPalette::Button);
    // 150 means one and a half times the brightness: a grey of 100 becomes 150.
    const QColor light = button.lighter(150);
    const QString background = (m_selected ? light : button).name();
    const QString bottom = m_selected ? QStringLiteral("red") : button.name();
    // The leading dot limits the rules to this class, so the child labels don't get borders of
    // their own. The border has the button colour, and only the bottom edge turns red on
    // selection.
    setStyleSheet(QStringLiteral(".HLMB_CCButtonWidget{border-radius: 10px; border: 2px solid %1; border-bottom-color: %2;"
                                 " background-color: %3;}"
                                 ".HLMB_CCButtonWidget:hover{border-radius: 10px; border: 2px solid %1;"
                                 " border-bottom-color: %2; background-color: %4;}")
                      .arg(button.name(), bottom, background, light.name()));
    setFixedSize(m_fixedSize);
}

QString HLMB_CCButtonWidget::callsName() const
{
    return m_callsName->text();
}

QString HLMB_CCButtonWidget::callsNameStyle() const
{
    return m_callsName->styleSheet();
}

QString HLMB_CCButtonWidget::callsCounter() const
{
    return m_callsCounter->text();
}

QString HLMB_CCButtonWidget::agentsText() const
{
    return m_agents->text();
}

void HLMB_CCButtonWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A release outside the tile doesn't count, so the operator can cancel a click by dragging
    // away.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit CCButtonWidgetPressed(m_number);
}

// A plain QWidget subclass doesn't paint its style sheet by itself; without this the background
// and border from refreshLook() would not appear.
void HLMB_CCButtonWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
