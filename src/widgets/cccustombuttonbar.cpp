/*
 * Keeps up to four button records and the tool buttons drawn from them. Both setDefaultButtons and
 * applyConfiguration fill the records first and then let setupButtons build the widgets anew. A
 * click ends in customButtonClicked, which reads the record and emits a request without touching
 * isActive; a button turns active only in refreshCustomButtons, which picks records by queue name.
 * refreshAllQueues sums up the agent's queues and passes the result through that same function
 * under the name "ALL".
 */
#include "cccustombuttonbar.h"
#include "pbxonoff.h"

#include "appglobals.h"
#include "ccbuttoncode.h"

#include <QBoxLayout>
#include <QDebug>
#include <QEvent>
#include <QToolButton>

namespace {

const QString kAll = QStringLiteral("ALL");

} // namespace

CcCustomButtonBar::CcCustomButtonBar(QWidget *owner, QBoxLayout *layout, const QString &buttonStyle,
                                     int fontPointSize, const QString &logName)
    : QObject(owner)
    , m_owner(owner)
    , m_layout(layout)
    , m_style(buttonStyle)
    , m_fontPointSize(fontPointSize)
    , m_logName(logName)
    , m_loginOn(AppGlobals::sharedIconFolder() + QStringLiteral("check_circle_24dp_on.png"))
    , m_loginOff(AppGlobals::sharedIconFolder() + QStringLiteral("check_circle_24dp_off.png"))
    , m_pauseOn(AppGlobals::sharedIconFolder() + QStringLiteral("pause_circle_filled_24dp_on.png"))
    , m_pauseOff(AppGlobals::sharedIconFolder() + QStringLiteral("pause_circle_filled_24dp_off.png"))
{
}

void CcCustomButtonBar::setDefaultButtons()
{
    static const struct
    {
        const char *text;
        bool isPause;
    } defaults[MaxButtons] = {{"WszystkieN", false}, {"Kolejka 01N", false}, {"ŚniadanieN", true}, {"InstrukcjeN", true}};
    removeButtons();
    for (int i = 0; i < MaxButtons; ++i) {
        tCustomCCButton &entry = m_buttons[i];
        entry.id = i + 1;
        entry.text = QString::fromUtf8(defaults[i].text);
        entry.isPause = defaults[i].isPause;
        // The records point at the bar's own icon members, so a copy of a record must not be used
        // once the bar is gone.
        entry.iconOn = entry.isPause ? &m_pauseOn : &m_loginOn;
        entry.iconOff = entry.isPause ? &m_pauseOff : &m_loginOff;
        entry.isActive = false;
        entry.queue.clear();
        entry.pauseCode.clear();
    }
    setupButtons(MaxButtons);
}

// A row whose code cannot be parsed still gets a button with its new text, in the inactive state.
void CcCustomButtonBar::applyConfiguration(int number, const QString *texts, const QString *codes)
{
    removeButtons();
    const int used = qBound(0, number, int(MaxButtons));
    for (int i = 0; i < used; ++i) {
        qDebug() << m_logName << "code" << codes[i] << "text" << texts[i];
        tCustomCCButton &entry = m_buttons[i];
        entry.id = i;
        entry.text = texts[i];
        entry.isActive = false;
        const CcButtonCode parsed = CcButtonCode::parse(codes[i]);
        if (!parsed.valid) {
            // the entry keeps the binding it had
            qDebug() << m_logName << "ERROR - niepoprawny zapis danych w bazie!!" << codes[i];
            continue;
        }
        entry.isPause = parsed.isPause;
        entry.queue = parsed.queue;
        // A login button may carry an old pause code: its request does not send it and its refresh
        // does not compare it.
        entry.pauseCode = parsed.isPause ? parsed.pauseCode : entry.pauseCode;
        entry.iconOn = entry.isPause ? &m_pauseOn : &m_loginOn;
        entry.iconOff = entry.isPause ? &m_pauseOff : &m_loginOff;
    }
    // The number goes on as it came, so that setupButtons logs one that is too large: with 6, four
    // records are filled above and four buttons are built.
    setupButtons(number);
}

void CcCustomButtonBar::setupButtons(int number)
{
    if (number > MaxButtons) {
        qDebug().noquote() << "ERROR: dostalem zla liczbe przyciskow custom do ustawienia (" << number << ")";
        number = MaxButtons;
    }
    removeButtons();
    m_count = qMax(0, number);
    for (int i = 0; i < m_count; ++i) {
        tCustomCCButton &entry = m_buttons[i];
        auto *button = new QToolButton(m_owner);
        button->setText(entry.text);
        button->setCursor(Qt::PointingHandCursor);
        // as high as its icon and the line under it need: a low panel scrolls instead
        button->setMinimumHeight(40);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->installEventFilter(this);
        button->setStyleSheet(m_style);
        button->setIconSize(QSize(25, 25));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (m_fontPointSize > 0) {
            QFont font = button->font();
            font.setPointSize(m_fontPointSize);
            button->setFont(font);
        }

        entry.button = button;
        // every new button shows the off icon until the next agent event
        if (entry.iconOff)
            button->setIcon(*entry.iconOff);
        // Inserting at i keeps the buttons in record order, ahead of whatever else the layout
        // holds.
        m_layout->insertWidget(i, button);
        // The lambda takes i and id by value; i picks the record on a click, while id is only
        // logged.
        const int id = entry.id;
        connect(button, &QToolButton::clicked, this, [this, i, id] { customButtonClicked(i, id); });
    }
    m_layout->setContentsMargins(1, 1, 1, 1);
}

bool CcCustomButtonBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    // These events can change the size hint, so the minimum is worked out again: a hint of 52
    // gives 52, one of 31 gives 40. It is set only when it differs, which spares the layout
    // needless work.
    if (button && (event->type() == QEvent::Show || event->type() == QEvent::FontChange ||
                   event->type() == QEvent::StyleChange)) {
        const int needed = qMax(40, button->sizeHint().height());
        if (button->minimumHeight() != needed)
            button->setMinimumHeight(needed);
    }
    return QObject::eventFilter(watched, event);
}

// Drops only the widgets and the count. The other fields of the records stay, which lets
// setupButtons call this after its callers have filled them.
void CcCustomButtonBar::removeButtons()
{
    for (tCustomCCButton &entry : m_buttons) {
        if (!entry.button)
            continue;
        m_layout->removeWidget(entry.button);
        delete entry.button;
        entry.button = nullptr;
    }
    m_count = 0;
}

void CcCustomButtonBar::customButtonClicked(int number, int code)
{
    qDebug().noquote() << "wciśnięto przycisk numer " << number << "o kodzie" << code;
    if (number < 0 || number >= m_count) {
        qDebug().noquote() << "ERROR!! rozjechala sie numeracja przyciskow!! dostalem " << number << "a max to "
                           << m_count;
        return;
    }
    const tCustomCCButton &entry = m_buttons[number];
    if (!entry.button) {
        qDebug() << "ERROR!! Zły numer przycisku:" << number;
        return;
    }
    qDebug() << "Custom Button" << "stste" << entry.isActive << "queue" << entry.queue << "pauseCode"
             << entry.pauseCode;
    // an empty queue makes the PBX apply the request to all the agent's queues; the working
    // pause goes without a code
    const QString queue = entry.queue == kAll ? QString() : entry.queue;
    const QString pauseCode = entry.pauseCode == QLatin1String("W") ? QString() : entry.pauseCode;
    // The request is the opposite of the state last reported. An active pause button bound to
    // "ALL" with code "W" emits "Off" with an empty queue and an empty code; the icon changes only
    // when an event comes back through refreshCustomButtons.
    if (entry.isPause)
        emit changeAgentPauseInCcQueue(entry.isActive ? QStringLiteral("Off") : QStringLiteral("On"), queue, pauseCode);
    else
        emit changeAgentStateInCcQueue(entry.isActive ? QStringLiteral("Logout") : QStringLiteral("Login"), queue);
}

void CcCustomButtonBar::refreshCustomButtons(const QString &queue, const QString &state, const QString &onOff,
                                             const QString &code)
{
    for (int i = 0; i < m_count; ++i) {
        tCustomCCButton &entry = m_buttons[i];
        if (entry.queue != queue)
            continue;
        if (!entry.isPause) {
            // An empty state marks an event about pauses alone and leaves login buttons as they
            // are; a state other than "Login" puts them out.
            if (!state.isEmpty())
                entry.isActive = state == QLatin1String("Login");
        } else if (PbxOnOff::isOn(onOff)) {
            // A pause that starts also puts out the queue's other pause buttons: with buttons for
            // "5" and "7", code "7" lights the second and clears the first.
            entry.isActive = entry.pauseCode == code;
        } else if (PbxOnOff::isOff(onOff)) {
            entry.isActive = false;
        } else if (state == QLatin1String("Logout")) {
            entry.isActive = false;
        }
        showIcon(entry);
    }
}

// Runs in two passes: the first settles the login buttons, the second sends an empty state so that
// only pause buttons change.
void CcCustomButtonBar::refreshAllQueues(const QVector<QPair<bool, QString>> &queues)
{
    bool allLogged = true;
    for (const auto &queue : queues)
        allLogged = allLogged && queue.first;
    refreshCustomButtons(kAll, allLogged ? QStringLiteral("Login") : QStringLiteral("Logout"), QString(), QString());

    // Stands for "no logged-in queue seen yet". An empty string could not, since it is the code of
    // a queue that is logged in but not paused.
    static const QString noCode = QStringLiteral("##1234##magicNameUniq##");
    QString common = noCode;
    int logged = 0;
    bool mismatch = false;
    // Logged-out queues have no say: "5", a logged-out queue and "5" give a common "5". The codes
    // "5" and empty are a mismatch in either order, so one unpaused queue is enough to put the
    // pause buttons out.
    for (const auto &queue : queues) {
        if (!queue.first)
            continue;
        ++logged;
        if (common != noCode && common != queue.second) {
            qDebug() << "mismatch" << common << queue.second;
            mismatch = true;
            break;
        }
        common = queue.second;
    }
    if (logged == 0)
        return;
    if (!mismatch && !common.isEmpty()) {
        qDebug() << "Ustawiam PAUZE ALL" << common;
        refreshCustomButtons(kAll, QString(), QStringLiteral("On"), common);
    } else {
        qDebug() << "wylaczam PAUZE ALL";
        refreshCustomButtons(kAll, QString(), QStringLiteral("Off"), common);
    }
}

void CcCustomButtonBar::showIcon(tCustomCCButton &entry)
{
    const QIcon *icon = entry.isActive ? entry.iconOn : entry.iconOff;
    if (entry.button && icon)
        entry.button->setIcon(*icon);
}
