#include "widgetfordesktop.h"
#include "ui_widgetfordesktop.h"

#include "appglobals.h"
#include "iconchooser.h"
#include "transparentbuttonwidget.h"
#include "pbxonoff.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>

namespace {

bool startsWith(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// mode of the overlay button -> what it reports
constexpr tWidgetForDesktopButton kButtonCodes[6] = {
    ButtonAddContact,     // 5 "Add contact to desktop"
    ButtonNewConference,  // 6 "Add new conference to desktop"
    ButtonRemove,         // 7 "Remove contact from desktop"
    ButtonEdit,           // 8 "Edit contact on desktop"
    ButtonCopyConference, // 9 "Copy confernece as new one"
    ButtonPress,          // 10 "Add to confernece"
};

} // namespace

WidgetForDesktop::WidgetForDesktop(QWidget *parent, IconChooser *icons)
    : QWidget(parent)
    , ui(new Ui::WidgetForDesktop)
    , m_icons(icons ? icons : new IconChooser(this))
{
    ui->setupUi(this);
    ui->label_name->clear();
    // the label takes the room the tile gives it, whatever the name's length: showName fits the
    // name into it
    ui->label_name->setSizePolicy(QSizePolicy::Expanding, ui->label_name->sizePolicy().verticalPolicy());
    ui->label_name->setMinimumWidth(1);
    ui->horizontalLayout->setStretchFactor(ui->label_name, 1);
    ui->label_name->installEventFilter(this);
    ui->label_num->clear();
    ui->label_customState->clear();
    ui->label_phoneState->clear();
    // An empty picture label keeps its room in its row, so that the texts stand where they stand
    // beside a picture, but is not shown: a desktop shows a few hundred tiles without a state, and
    // every label shown is shown, laid out and painted.
    for (QLabel *picture : {ui->label_phoneState, ui->label_customState}) {
        QSizePolicy policy = picture->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        picture->setSizePolicy(policy);
        picture->hide();
    }
    setCustomState(0);
    setPhoneState(QStringLiteral("EMPTY"), QStringLiteral("off"));
    restyle();
    setFocusPolicy(Qt::NoFocus);
}

WidgetForDesktop::~WidgetForDesktop()
{
    delete ui;
}

TransparentButtonWidget *WidgetForDesktop::overlayButton(int mode) const
{
    return mode >= 5 && mode <= 10 ? m_buttons[mode - 5] : nullptr;
}

void WidgetForDesktop::ensureButtons()
{
    if (m_buttons[0])
        return;
    for (int i = 0; i < 6; ++i) {
        auto *button = new TransparentButtonWidget(this);
        button->setMode(i + 5);
        button->hide();
        const tWidgetForDesktopButton code = kButtonCodes[i];
        connect(button, &TransparentButtonWidget::buttonReleased, this, [this, code] {
            if (code == ButtonNewConference) {
                // the cell becomes a conference before the desktop hears of it
                setConference(true);
            }
            emit widgetForDesktopButtonPressed(code, m_position);
        });
        m_buttons[i] = button;
    }
    applyKeyboardStop();
    placeButtons();
}

void WidgetForDesktop::setKeyboardStop(bool on)
{
    if (on == m_keyboardStop)
        return;
    m_keyboardStop = on;
    applyKeyboardStop();
}

void WidgetForDesktop::applyKeyboardStop()
{
    // Tab goes from the tile to its overlay buttons and then leaves the desktop: a desktop of two
    // hundred tiles is one stop, crossed with the arrows
    setFocusPolicy(m_keyboardStop ? Qt::TabFocus : Qt::NoFocus);
    for (TransparentButtonWidget *b : m_buttons)
        if (b)
            b->button()->setFocusPolicy(m_keyboardStop ? Qt::TabFocus : Qt::NoFocus);
}

QColor WidgetForDesktop::focusRingColour()
{
    // the program's focus colour of each look (its style sheets mark buttons with it)
    return AppGlobals::isDarkMode() ? QColor(0xa9, 0xb6, 0xff) : QColor(0x44, 0x59, 0xc3);
}

void WidgetForDesktop::placeButtons()
{
    if (!m_buttons[0])
        return;
    const int w = width();
    // a narrow tile (narrower columns on a small screen) keeps room beside two buttons for its
    // number and the start of its name: smaller buttons
    // (no smaller than the 28 pixels the style sheet gives a button)
    const int diameter = qBound(28, (w - 60) / 3, 40);
    for (TransparentButtonWidget *b : m_buttons)
        b->setDiameter(diameter);
    const int y = height() / 2 - m_buttons[0]->height() / 2;
    const int editWidth = m_buttons[3]->width();
    m_buttons[0]->move(5, y);
    m_buttons[1]->move(w - m_buttons[1]->width() - 5, y);
    m_buttons[3]->move(w - editWidth - 5, y);
    m_buttons[5]->move(w - m_buttons[5]->width() - 5, y);
    m_buttons[4]->move(w - editWidth - 5, y);
    m_buttons[2]->move(w - m_buttons[2]->width() - editWidth - 10, y);
    keepTextsClearOfButtons();
}

void WidgetForDesktop::keepTextsClearOfButtons()
{
    if (!m_textMargins)
        m_textMargins = layout()->contentsMargins();
    QMargins margins = *m_textMargins;
    for (TransparentButtonWidget *b : m_buttons) {
        if (!b || !b->isVisibleTo(this))
            continue;
        // a button in the left half keeps the texts right of it, one in the right half left of it
        if (b->geometry().center().x() < width() / 2)
            margins.setLeft(qMax(margins.left(), b->geometry().right() + 1));
        else
            margins.setRight(qMax(margins.right(), width() - b->x()));
    }
    if (margins != layout()->contentsMargins())
        layout()->setContentsMargins(margins);
    // A tile too narrow for its number and the state pictures beside the buttons leaves the
    // pictures out while the buttons show (they are back when the buttons go): the number stays
    // whole.
    // (the number is measured only beside a button: every change of a tile passes here)
    const bool tight = margins != *m_textMargins &&
                       width() - margins.left() - margins.right() <
                           QFontMetrics(ui->label_num->font()).horizontalAdvance(ui->label_num->text()) +
                               2 * ui->label_phoneState->minimumHeight() + 16;
    if (tight != m_picturesLeftOut) {
        m_picturesLeftOut = tight;
        // left out, the pictures give their room to the number
        for (QLabel *picture : {ui->label_phoneState, ui->label_customState}) {
            QSizePolicy policy = picture->sizePolicy();
            policy.setRetainSizeWhenHidden(!tight);
            picture->setSizePolicy(policy);
        }
        showPictureLabels();
    }
}

void WidgetForDesktop::showPictureLabels()
{
    ui->label_phoneState->setVisible(!m_picturesLeftOut && !m_phonePixmap.isNull());
    ui->label_customState->setVisible(!m_picturesLeftOut && !m_customPixmap.isNull());
}

QSize WidgetForDesktop::leastSizeFor(const QString &name) const
{
    // the tile's own margins, spacers and icons at the normal scale, and the name's text in the
    // name's font
    QFont font = ui->label_name->font();
    font.setPointSize(12);
    const QSize chrome = layout()->minimumSize();
    const int nameWidth = QFontMetrics(font).horizontalAdvance(name);
    return QSize(chrome.width() + nameWidth + 2, chrome.height());
}

void WidgetForDesktop::setName(const QString &name)
{
    m_name = name;
    showName();
    m_free = false;
    restyle();
    showWholeNameInToolTip();
}

void WidgetForDesktop::setNumber(const QString &number)
{
    ui->label_num->setText(number);
    m_free = false;
    restyle();
    showWholeNameInToolTip();
}

void WidgetForDesktop::showWholeNameInToolTip()
{
    // the tile elides a long name: its tool tip holds it whole, as plain text (a name from the
    // book may hold anything)
    QStringList lines;
    for (const QString &line : {m_name, ui->label_num->text()})
        if (!line.isEmpty())
            lines << line.toHtmlEscaped();
    setToolTip(m_free || lines.isEmpty() ? QString()
                                         : QStringLiteral("<p style=\"white-space:pre\">%1</p>")
                                               .arg(lines.join(QStringLiteral("<br>"))));
}

QString WidgetForDesktop::getName() const
{
    return m_name;
}

bool WidgetForDesktop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_name && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        showName();
    return QWidget::eventFilter(watched, event);
}

void WidgetForDesktop::showName()
{
    QLabel *label = ui->label_name;
    const QRect room = label->contentsRect();
    const int width = room.width();
    if (m_name.isEmpty() || width <= 0) {
        label->setText(m_name);
        return;
    }
    // Fitting a name shapes its whole text. A desktop passes its scale and its size to every tile
    // while it is built, which would fit two hundred names again to the same room: the name is
    // fitted again only when it, its room, its font or its wrapping changed (or the label was
    // cleared meanwhile).
    const ShownName shown{m_name, label->wordWrap() ? room.size() : QSize(width, 0), label->font(), label->wordWrap(), QString()};
    if (m_shownName && *m_shownName == shown && label->text() == m_shownName->text)
        return;
    m_shownName = shown;
    const QFontMetrics metrics(label->font());
    if (!label->wordWrap()) {
        label->setText(metrics.elidedText(m_name, Qt::ElideRight, width));
        m_shownName->text = label->text();
        return;
    }
    // as many whole lines as the label holds, the last one ended with "…" when more would follow
    const int lineCount = qMax(1, room.height() / qMax(1, metrics.lineSpacing()));
    QTextLayout layout(m_name, label->font());
    layout.beginLayout();
    QStringList lines;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == lineCount - 1) {
            lines << metrics.elidedText(m_name.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << m_name.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    label->setText(lines.join(QLatin1Char('\n')));
    m_shownName->text = label->text();
}

QString WidgetForDesktop::getNumber() const
{
    return ui->label_num->text();
}

void WidgetForDesktop::setFree(bool free)
{
    m_free = free;
    restyle();
    showWholeNameInToolTip();
}

void WidgetForDesktop::setConference(bool conference)
{
    m_isConference = conference ? 1 : 0;
    // a conference shows no number; a cell that holds a contact again shows it
    ui->label_num->setVisible(!conference);
    restyle();
}

void WidgetForDesktop::setEditedMark(bool on)
{
    m_editedMark = on;
    restyle();
}

void WidgetForDesktop::setEditMode(bool on)
{
    m_editMode = on;
    if (on)
        ensureButtons();
    applyEditModeButtons();
    if (!on && m_editedMark && !isConference())
        m_editedMark = false;
    restyle();
}

void WidgetForDesktop::applyEditModeButtons()
{
    const Qt::CursorShape shape = m_editMode && !m_free ? Qt::SizeAllCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape) {
        setCursor(shape);
        ui->label_name->setCursor(shape);
        ui->label_num->setCursor(shape);
    }
    if (!m_buttons[0])
        return;
    if (!m_editMode) {
        for (int i = 0; i < 5; ++i)
            m_buttons[i]->hide();
        return;
    }
    if (m_free) {
        // a free cell takes a contact or a new conference
        m_buttons[0]->show();
        m_buttons[1]->show();
        m_buttons[2]->hide();
        m_buttons[3]->hide();
        m_buttons[4]->hide();
        return;
    }
    m_buttons[0]->hide();
    m_buttons[1]->hide();
    m_buttons[2]->show();
    m_buttons[3]->setVisible(!isConference());
    m_buttons[4]->setVisible(isConference());
}

void WidgetForDesktop::setAddToConferenceVisible(bool visible)
{
    m_addToConferenceVisible = visible && !m_free;
    if (m_addToConferenceVisible)
        ensureButtons();
    if (m_buttons[5])
        m_buttons[5]->setVisible(m_addToConferenceVisible);
    keepTextsClearOfButtons();
}

void WidgetForDesktop::setTileSize(const QSize &size)
{
    setFixedSize(size);
    placeButtons();
}

void WidgetForDesktop::setScale(int scale)
{
    // a desktop passes its scale to every tile when its settings are read again: the fonts of
    // two hundred tiles set to what they are cost a relayout of each
    if (m_scaleApplied && scale == m_scale)
        return;
    m_scaleApplied = true;
    m_scale = scale;
    const bool bigger = scale == 1;
    QFont name = ui->label_name->font();
    name.setPointSize(bigger ? 16 : 12);
    ui->label_name->setFont(name);
    ui->label_name->setWordWrap(bigger);
    showName();
    QFont number = ui->label_num->font();
    number.setPointSize(bigger ? 12 : 11);
    ui->label_num->setFont(number);
    ui->label_phoneState->setMinimumHeight(bigger ? 24 : 16);
    showCustomPixmap();
    showPhonePixmap();
}

// ---------------------------------------------------------------------------------------------
// Presence

void WidgetForDesktop::setPhoneState(const QString &state, const QString &dnd)
{
    if (!state.isEmpty())
        m_phoneState = state;
    if (m_dnd) {
        if (PbxOnOff::isOff(dnd)) {
            m_dnd = false;
            redrawPhoneState();
        }
        return;
    }
    if (!dnd.isEmpty()) {
        if (PbxOnOff::isOn(dnd)) {
            m_dnd = true;
            m_phonePixmap = QPixmap::fromImage(*m_icons->chosePhoneStateImageForSubscriber(QStringLiteral("DND")));
            showPhonePixmap();
        } else if (PbxOnOff::isOff(dnd)) {
            // Every presence refresh of the PBX carries the do-not-disturb text, "off" for nearly
            // everybody: the phone state it brings is what the tile shows. Any other text changes
            // nothing, not even the picture of a new state.
            redrawPhoneState();
        }
        return;
    }
    if (!state.isEmpty())
        redrawPhoneState();
}

void WidgetForDesktop::redrawPhoneState()
{
    if (startsWith(m_phoneState, "FREE") || startsWith(m_phoneState, "OFF") || startsWith(m_phoneState, "EMPTY"))
        m_phonePixmap = QPixmap();
    else
        m_phonePixmap = *m_icons->chosePhonePixmapForSubscriber(m_phoneState);
    showPhonePixmap();
}

void WidgetForDesktop::setCustomState(int state)
{
    m_customState = state;
    m_customPixmap = state == 0 ? QPixmap() : QPixmap::fromImage(*m_icons->choseCustomStateImageForSubscriber(state));
    showCustomPixmap();
}

namespace {

// the picture at size logical pixels, drawn for the screen's pixel ratio
QPixmap fitted(const QPixmap &source, int size, qreal ratio)
{
    const int device = qRound(size * ratio);
    QPixmap p = source.scaled(device, device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.setDevicePixelRatio(ratio);
    return p;
}

} // namespace

void WidgetForDesktop::showPhonePixmap()
{
    if (m_phonePixmap.isNull())
        ui->label_phoneState->clear();
    else
        ui->label_phoneState->setPixmap(fitted(m_phonePixmap, m_scale == 1 ? 24 : 16, devicePixelRatioF()));
    showPictureLabels();
}

void WidgetForDesktop::showCustomPixmap()
{
    if (m_customPixmap.isNull())
        ui->label_customState->clear();
    else
        ui->label_customState->setPixmap(fitted(m_customPixmap, m_scale == 1 ? 16 : 12, devicePixelRatioF()));
    showPictureLabels();
}

// ---------------------------------------------------------------------------------------------
// Content

void WidgetForDesktop::clearTile(bool keepEditMode)
{
    const bool wasEditMode = m_editMode;
    m_name.clear();
    ui->label_name->clear();
    ui->label_num->clear();
    m_free = true;
    m_editMode = false;
    m_editedMark = false;
    m_conferenceId.clear();
    m_contactId.clear();
    setConference(false);
    clearPresence();
    setEditMode(keepEditMode && wasEditMode);
}

void WidgetForDesktop::clearPresence()
{
    setCustomState(0);
    // "FREE" clears the picture whatever the do-not-disturb state was
    m_dnd = false;
    m_phoneState = QStringLiteral("FREE");
    m_phonePixmap = QPixmap();
    showPhonePixmap();
}

tWidgetForDesktopData WidgetForDesktop::getData() const
{
    tWidgetForDesktopData d;
    d.name = getName();
    d.number = getNumber();
    d.isConference = m_isConference;
    d.conferenceId = m_conferenceId;
    d.free = m_free;
    d.dnd = m_dnd;
    d.phoneState = m_phoneState;
    d.customState = m_customState;
    d.contactId = m_contactId;
    return d;
}

void WidgetForDesktop::setData(const tWidgetForDesktopData &data)
{
    setName(data.name);
    setNumber(data.number);
    setFree(data.free);
    m_conferenceId = data.conferenceId;
    setConference(data.isConference != 0);
    setPhoneState(QString(), data.dnd ? QStringLiteral("ON") : QStringLiteral("OFF"));
    setPhoneState(data.phoneState, QString());
    setEditMode(m_editMode);
    m_contactId = data.contactId;
    setCustomState(data.customState);
}

// ---------------------------------------------------------------------------------------------
// Look and mouse

void WidgetForDesktop::restyle()
{
    const bool dark = AppGlobals::isDarkMode();
    QString background;
    QString hover;
    if (m_free) {
        background = hover = dark ? QStringLiteral("#3c3c3c") : QStringLiteral("#f2f2f2");
    } else if (isConference()) {
        // orange in both looks: a dark one under the dark look's light text
        background = dark ? QStringLiteral("#6b4423") : QStringLiteral("#ffe5cc");
        hover = dark ? QStringLiteral("#7d5029") : QStringLiteral("#ffd6b3");
    } else {
        background = dark ? QStringLiteral("#3c3c3c") : QStringLiteral("#e6f5ff");
        hover = dark ? QStringLiteral("#4f4f4f") : QStringLiteral("#ccebff");
    }
    const QColor border = m_editedMark ? QColor(Qt::red)
                          : dark       ? QApplication::palette().color(QPalette::Window)
                                       : QColor(Qt::white);
    // Painted here rather than by a style sheet of the tile's own: a desktop fills two hundred
    // tiles at once, and each sheet would be parsed and laid over the tile and its labels again
    // whenever the tile's kind changes. The labels paint no background of their own.
    if (QColor(background) != m_background || QColor(hover) != m_hoverBackground || border != m_border) {
        m_background = QColor(background);
        m_hoverBackground = QColor(hover);
        m_border = border;
        update();
    }
    applyEditModeButtons();
    keepTextsClearOfButtons();
}

void WidgetForDesktop::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (m_hoverBackground != m_background)
        update();
}

void WidgetForDesktop::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_hoverBackground != m_background)
        update();
}

void WidgetForDesktop::drawFrame(QPainter &painter, const QColor &fill) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // a 2-pixel border with rounded corners around the tile's colour
    painter.setPen(QPen(m_border, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
}

QPixmap WidgetForDesktop::framePicture(const QColor &fill) const
{
    // The same pixels as the frame drawn straight onto the desktop, which fills the tile's place
    // with its plain colour first; at a fractional scale a tile's place does not start on a whole
    // pixel, and the frame is drawn where it stands.
    const QWidget *desktop = parentWidget();
    const qreal ratio = devicePixelRatioF();
    if (!desktop || !desktop->autoFillBackground() || ratio != qreal(int(ratio)))
        return QPixmap();
    const QBrush ground = desktop->palette().brush(desktop->backgroundRole());
    if (ground.style() != Qt::SolidPattern || !ground.isOpaque())
        return QPixmap();
    const QString key = QStringLiteral("WidgetForDesktop frame %1x%2@%3 %4 %5 %6")
                            .arg(width())
                            .arg(height())
                            .arg(int(ratio))
                            .arg(ground.color().rgba(), 0, 16)
                            .arg(fill.rgba(), 0, 16)
                            .arg(m_border.rgba(), 0, 16);
    QPixmap frame;
    if (QPixmapCache::find(key, &frame))
        return frame;
    frame = QPixmap(size() * int(ratio));
    frame.setDevicePixelRatio(ratio);
    frame.fill(ground.color());
    QPainter painter(&frame);
    drawFrame(painter, fill);
    painter.end();
    QPixmapCache::insert(key, frame);
    return frame;
}

void WidgetForDesktop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Two hundred tiles of a desktop share a size and a few colours, and an antialiased rounded
    // frame costs more to draw than the rest of a tile: it is drawn once and copied.
    const QColor fill = underMouse() ? m_hoverBackground : m_background;
    const QPixmap frame = framePicture(fill);
    if (frame.isNull())
        drawFrame(painter, fill);
    else
        painter.drawPixmap(0, 0, frame);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(focusRingColour(), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
    }
}

void WidgetForDesktop::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        emit keyboardMove(m_position, -1, 0);
        return;
    case Qt::Key_Right:
        emit keyboardMove(m_position, 1, 0);
        return;
    case Qt::Key_Up:
        emit keyboardMove(m_position, 0, -1);
        return;
    case Qt::Key_Down:
        emit keyboardMove(m_position, 0, 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // a held key dials once
        if (event->isAutoRepeat() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            break;
        if (!m_editMode) {
            // what a click does: call the contact, open the conference (add to the room in edit)
            emit widgetForDesktopButtonPressed(ButtonPress, m_position);
        } else if (m_free) {
            emit widgetForDesktopButtonPressed(ButtonAddContact, m_position);
        } else if (!isConference()) {
            emit widgetForDesktopButtonPressed(ButtonEdit, m_position);
        } else {
            // a conference's remove and copy are its overlay buttons, the next Tab stops
            break;
        }
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void WidgetForDesktop::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void WidgetForDesktop::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void WidgetForDesktop::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->pos();
    QWidget::mousePressEvent(event);
}

void WidgetForDesktop::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_editMode && rect().contains(event->pos()))
        emit widgetForDesktopButtonPressed(ButtonPress, m_position);
    QWidget::mouseReleaseEvent(event);
}

void WidgetForDesktop::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_editMode || m_free)
        return;
    if ((event->pos() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(dragMimeType), QByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setDragCursor(grab(), Qt::MoveAction);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}
