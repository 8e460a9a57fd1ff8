#include "messageboxsms.h"
#include "ui_messageboxsms.h"

#include "dbconnection.h"
#include "historyhousekeeping.h"
#include "message.h"
#include "richtext.h"
#include "sendercontactstore.h"
#include "windowplacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHideEvent>
#include <QIcon>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>

namespace {

// The pictures of the icon, by the name its "picture" property takes. The icon paints the picture
// itself from an icon read once: while the tray blinks the picture changes about four times a
// second, and a style sheet rule per picture made each change re-polish the icon and read the
// picture's file again.
const char *const blankIcon = "blank.png";
const char *const newMessageIcon = "mail3.png";
const char *const missedCallRedIcon = "call_missed_red.png";
const char *const chatIcon = "ic_chat_bubble_outline_black_24dp.png";
const char *const groupIcon = "conference_32b.ico";
const char *const missedCallIcon = "call_missed.png";

const QIcon &pictureIcon(const QString &picture)
{
    static const QHash<QString, QIcon> icons = [] {
        const struct
        {
            const char *name;
            const char *file;
        } files[] = {
            {blankIcon, ":/Icons/mobile/drawable-hdpi/blank.png"},
            {newMessageIcon, ":/Icons/dialquin/Resources/mail3.png"},
            {missedCallRedIcon, ":/Icons/mobile/drawable-hdpi/call_missed_red.png"},
            {chatIcon, ":/Icons/mobile/drawable-hdpi/ic_chat_bubble_outline_black_24dp.png"},
            {groupIcon, ":/Icons/dialquin/Resources/UI/conference_32b.ico"},
            {missedCallIcon, ":/Icons/mobile/drawable-hdpi/call_missed.png"},
        };
        QHash<QString, QIcon> read;
        for (const auto &file : files)
            read.insert(QString::fromLatin1(file.name), QIcon(QString::fromLatin1(file.file)));
        return read;
    }();
    static const QIcon none;
    const auto found = icons.constFind(picture);
    return found == icons.constEnd() ? none : *found;
}

// file states of a transfer message
constexpr int fileBegin = 1;
constexpr int fileEnd = 2;
constexpr int fileFail = 3;
// user-data kind of a location message
constexpr int locationData = 2;
// group type of a voice conference
constexpr int voiceConference = 2;

// The pop-up paints its own light background whatever the look, so its texts are dark in both;
// the close button shows only its icon.
const char *const popupStyle = "QLabel { color: #1e1e1e; background: transparent; }"
                               "QPushButton#pushButton { background: transparent; border: none; padding: 0px;"
                               " min-height: 0px; min-width: 0px; }";

QString paragraph(int pointSize, int weight, const QString &html)
{
    return QStringLiteral("<p style=\"margin:0px; font-size:%1pt; font-weight:%2;\">%3</p>")
        .arg(pointSize)
        .arg(weight)
        .arg(html);
}

} // namespace

MessageBoxSMS::MessageBoxSMS(QWidget *parent) : QWidget(parent), ui(new Ui::MessageBoxSMS)
{
    ui->setupUi(this);
    setStyleSheet(QString::fromLatin1(popupStyle));
    ui->widget->installEventFilter(this);
    setIcon(chatIcon);
    // A notification: above the other windows, no frame, and never activated, not even by a
    // click (the window manager gives it no keyboard).
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
    setFocusPolicy(Qt::NoFocus);
    // nothing of it takes the keyboard either: Tab goes on in the window the user works in
    for (QWidget *part : findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    // a window that opens, moves or changes its size while the pop-up shows may now lie under
    // it: it is placed again once the window manager has settled (a drag moves many times)
    replaceTimer.setSingleShot(true);
    replaceTimer.setInterval(60);
    connect(&replaceTimer, &QTimer::timeout, this, [this] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (isVisible() && screen)
            move(placeFor(size(), screen->availableGeometry()));
    });

    showTimer.setSingleShot(true);
    showTimer.setInterval(duration);
    connect(&showTimer, &QTimer::timeout, this, &MessageBoxSMS::onTimerTimeout);
    icoTimer.setInterval(550);
    connect(&icoTimer, &QTimer::timeout, this, &MessageBoxSMS::onIcoTimerTimeout);
}

MessageBoxSMS::~MessageBoxSMS()
{
    showTimer.stop();
    delete ui;
}

QString MessageBoxSMS::clickKey() const
{
    if (!conferenceId.isEmpty())
        return QStringLiteral("UCONF") + conferenceId;
    if (!contactId.isEmpty())
        return contactId;
    return QStringLiteral("U") + number;
}

// ---- the user's database -----------------------------------------------------------------------

void MessageBoxSMS::clearOldDBConnection(QString name)
{
    qDebug() << "MessageBoxSMS::clearOldDBConnection" << name;
    // The connection is this thread's, shared with the windows: the main window removes it once
    // none of them holds it, so only the handle goes here.
    db = QSqlDatabase();
}

void MessageBoxSMS::resetOldConnection(QString id)
{
    userId = id;
    if (!DBConnection::openDBConnection(db, userId))
        qDebug() << "MessageBoxSMS::resetOldConnection" << "Baza zamknieta. odpuszczam wykonanie funcji";
}

// ---- announcements -----------------------------------------------------------------------------

bool MessageBoxSMS::isFromAnotherSender(const Message &message) const
{
    const int fileState = message.getFileState();
    // the end of the transfer whose begin is on screen belongs to it, from whichever conversation
    if ((fileState == fileEnd || fileState == fileFail) && !shownFileId.isEmpty() &&
        message.getFileId() == shownFileId)
        return false;
    if (conferenceId.isEmpty() && !number.isEmpty())
        return message.getNumber(false) != number || !message.getConferenceId().isEmpty();
    if (!conferenceId.isEmpty())
        return message.getConferenceId() != conferenceId;
    return false;
}

void MessageBoxSMS::setContentForMessageBox(QSharedPointer<Message> message)
{
    if (!message || duration == neverShow)
        return;
    // With a PBX of 3.6 or later a message comes live and again as the stored row of the
    // synchronised history: it is announced and counted once.
    const QString smsId = message->getSMSId();
    if (!smsId.isEmpty() && recentSmsIds.contains(smsId))
        return;
    const QString messageConferenceId = message->getConferenceId();
    if (!messageConferenceId.isEmpty()) {
        // the group's rules, as the database object keeps them, for a message not stored yet
        QString parts = message->getConferenceParts();
        if (message->getMId().isEmpty() &&
            !HistoryHousekeeping::acceptGroupMessage(db, messageConferenceId, message->getNumber(false),
                                                     message->getSystemMsg(), message->getConferenceType(), parts))
            return;
        bool silenced = false;
        emit isSilence(messageConferenceId, &silenced);
        if (silenced)
            return;
    }
    if (!smsId.isEmpty()) {
        recentSmsIds.append(smsId);
        if (recentSmsIds.size() > recentSmsIdsKept)
            recentSmsIds.removeFirst();
    }
    announceMessage(message);
}

void MessageBoxSMS::announceMessage(const QSharedPointer<Message> &message)
{
    announced.append({message, QString(), QString()});
    if (!countAnnouncement(msgCount, isFromAnotherSender(*message)))
        return;

    QString text = RichText::toPlain(message->getText());
    const QString messageConferenceId = message->getConferenceId();
    number = message->getNumber(false);
    setWindowTitle(tr("Nimbletalker Info"));
    const QString conferenceName = message->getConferenceName();
    const bool group = !conferenceName.isEmpty();
    conferenceId = messageConferenceId;
    getDataFromMessageNumber(number, conferenceName, msgCount > 1);

    const QString fileId = message->getFileId();
    switch (message->getFileState()) {
    case fileBegin:
        shownFileId = fileId;
        text = tr("Transfered file.");
        break;
    case fileEnd:
    case fileFail:
        if (shownFileId == fileId)
            shownFileId.clear();
        text = message->getFileState() == fileEnd ? tr("Transfered file.") : tr("Transfer file failed.");
        break;
    default:
        shownFileId.clear();
        break;
    }

    const QString systemMsg = message->getSystemMsg();
    if (systemMsg.startsWith(QLatin1String("ADD")))
        text = tr("User added to the conference...");
    else if (systemMsg.startsWith(QLatin1String("DEL")))
        text = tr("User has removed from conference...");
    else if (systemMsg.startsWith(QLatin1String("ABB")))
        text = tr("User has left the conference.");
    else if (systemMsg.startsWith(QLatin1String("CHNAME")))
        text = tr("The user has changed the name of the conference to: %1").arg(conferenceName);

    if (message->getUDataKind() == locationData) {
        switch (message->getGpsKind()) {
        case 1:
            text = tr("Request to share location.");
            break;
        case 3:
            text = tr("Location shared.");
            break;
        case 4:
            text = tr("Location tracking permission request denied.");
            break;
        case 7:
            text = tr("Location.");
            break;
        case 9:
            text = tr("Location tracking permission cancelled.");
            break;
        default:
            break;
        }
    }

    if (group && message->getConferenceType() == voiceConference && text == QLatin1String("1"))
        text = tr("Conference call - start");

    showTitle();

    if (msgCount >= 2)
        text = callCount > 0 ? tr("Calls and messages.") : tr("Few messages.");
    else if (callCount > 0)
        text = tr("Calls and messages.");

    showBody(text, group ? 8 : 9, false);
    setIcon(group ? groupIcon : chatIcon);
    showAtCorner();
}

void MessageBoxSMS::setContentForMessageBoxCall(QString name, QString _number)
{
    if (duration == neverShow)
        return;
    announceCall(name, _number);
}

void MessageBoxSMS::announceCall(const QString &name, const QString &_number)
{
    announced.append({QSharedPointer<Message>(), name, _number});
    if (!countAnnouncement(callCount, (conferenceId.isEmpty() && !number.isEmpty() && number != _number) ||
                                          !conferenceId.isEmpty()))
        return;

    QString text = _number;
    number = _number;
    setWindowTitle(tr("Nimbletalker Info"));
    getDataFromMessageNumber(_number, QString(), false);
    showTitle();

    if (callCount >= 2)
        text = msgCount > 0 ? tr("Calls and messages.") : tr("Few calls.");
    else if (msgCount > 0)
        text = tr("Calls and messages.");

    // a number longer than the name above it is cut by characters; the counts stay whole
    showBody(text, 9, text == _number);
    setIcon(missedCallIcon);
    showAtCorner();
}

bool MessageBoxSMS::countAnnouncement(int &count, bool fromAnotherSender)
{
    showTimer.stop();
    ++count;
    if (duration != untilClicked) {
        // the pop-up hides the set time after the latest announcement
        showTimer.start();
        return true;
    }
    if (isVisible() && fromAnotherSender) {
        enterCompactMode();
        return false;
    }
    return true;
}

void MessageBoxSMS::showTitle()
{
    // a sender outside the phone book is shown by the number
    if (titleHtml.isEmpty()) {
        titleHtml = paragraph(10, 600, number.toHtmlEscaped());
        titleLength = number.length();
    }
    ui->labelFrom->setText(titleHtml);
}

void MessageBoxSMS::showBody(QString text, int fontSize, bool cutByCharacters)
{
    text = text.trimmed();
    // measured in the size the body is shown in
    QFont font(ui->labelText->font());
    font.setPointSize(fontSize);
    const QFontMetrics metrics(font);
    if (text.length() > titleLength && text.length() > 10) {
        if (cutByCharacters)
            text = text.left(qMax(0, titleLength - 3)) + QStringLiteral("...");
        else
            text = metrics.elidedText(text, Qt::ElideRight, bodyWidth);
    }
    // a body no longer than the title in characters can still be wider than the pop-up
    if (metrics.horizontalAdvance(text) > bodyWidth)
        text = metrics.elidedText(text, Qt::ElideRight, bodyWidth);
    ui->labelText->setText(paragraph(fontSize, 400, text.toHtmlEscaped()));
}

void MessageBoxSMS::getDataFromMessageNumber(const QString &number, const QString &conferenceName, bool several)
{
    // the contact of an earlier announcement must not answer a click on this one
    contactId.clear();
    QString name;
    // the number as an extension, else as one of a contact's numbers
    if (SenderContactStore::byExtension(db, number, name, contactId) && name.isNull())
        SenderContactStore::byPhoneNumber(db, number, name, contactId);
    if (name.isEmpty()) {
        titleHtml.clear();
        return;
    }
    titleLength = name.length();
    // a long name is cut at the pop-up's width; the whole name counts against the body's length
    QFont bold(ui->labelFrom->font());
    bold.setBold(true);
    if (conferenceName.isEmpty()) {
        bold.setPointSizeF(10);
        titleHtml = paragraph(10, 600, QFontMetrics(bold).elidedText(name, Qt::ElideRight, bodyWidth).toHtmlEscaped());
        return;
    }
    bold.setPointSizeF(9);
    QFont sender(ui->labelFrom->font());
    sender.setPointSizeF(8);
    const QString senderLine =
        several ? QString()
                : QStringLiteral("<br/>") +
                      QFontMetrics(sender).elidedText(name, Qt::ElideRight, bodyWidth).toHtmlEscaped();
    titleHtml = paragraph(9, 600,
                          QFontMetrics(bold).elidedText(conferenceName, Qt::ElideRight, bodyWidth).toHtmlEscaped() +
                              QStringLiteral("<span style=\"font-size:8pt; font-weight:500;\">%1</span>")
                                  .arg(senderLine));
}

// ---- showing and hiding ------------------------------------------------------------------------

void MessageBoxSMS::keepClearOf(QWidget *window, QWidget *bottomBar)
{
    clearOfWindow = window;
    clearOfBar = bottomBar;
}

namespace {

// What a user works with: a pop-up over it hides it from the eye and takes the pointer's clicks.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QAbstractItemView *>(w);
}

// the controls of the program's open windows (the settings' page list and buttons, the messaging
// window's switches and message box, a dialog's Cancel), on the screen; of the main window,
// which counts as a whole besides, its lists and their scroll bars are left out: they fill it,
// and the pop-up may stand over their lowest rows where nothing else is free
QVector<QRect> controlsOfOpenWindows(const QWidget *self, const QWidget *mainWindow)
{
    QVector<QRect> controls;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == self || !top->isVisible() || top->isMinimized())
            continue;
        const Qt::WindowType kind = top->windowType();
        if (kind == Qt::Popup || kind == Qt::ToolTip || kind == Qt::Desktop)
            continue;
        for (const QWidget *control : top->findChildren<QWidget *>()) {
            if (!isControl(control) || !control->isVisible())
                continue;
            if (top == mainWindow
                && (qobject_cast<const QAbstractItemView *>(control) || qobject_cast<const QScrollBar *>(control)))
                continue;
            const QRect seen = control->visibleRegion().boundingRect();
            if (!seen.isEmpty())
                controls << QRect(control->mapToGlobal(seen.topLeft()), seen.size());
        }
    }
    return controls;
}

// how much of the rectangles the place covers
qint64 coveredArea(const QRect &place, const QVector<QRect> &rects)
{
    qint64 area = 0;
    for (const QRect &rect : rects) {
        const QRect both = place.intersected(rect);
        if (!both.isEmpty())
            area += qint64(both.width()) * both.height();
    }
    return area;
}

} // namespace

QPoint MessageBoxSMS::placeFor(const QSize &size, const QRect &area) const
{
    const QPoint place = placeBesideWindow(size, area);
    const QVector<QRect> controls = controlsOfOpenWindows(this, clearOfWindow);
    if (coveredArea(QRect(place, size), controls) == 0)
        return place;
    // An open window's controls lie there: up the right side of the screen, then the left, to the
    // first place that covers none of them, and none of the main window where that can be had;
    // with none free, the place that covers least of them.
    constexpr int step = 8;
    const QRect window = clearOfWindow && clearOfWindow->isVisible() && !clearOfWindow->isMinimized()
                             ? WindowPlacement::frameRect(clearOfWindow)
                             : QRect();
    QPoint least = place;
    qint64 leastCovered = coveredArea(QRect(place, size), controls);
    for (const bool clearOfMainWindow : {true, false}) {
        for (const int x : {area.right() - size.width() - 3, area.left() + 4}) {
            for (int y = area.bottom() - size.height() - 1; y >= area.top(); y -= step) {
                const QRect candidate(QPoint(x, y), size);
                if (clearOfMainWindow && candidate.intersects(window))
                    continue;
                const qint64 covered = coveredArea(candidate, controls);
                if (covered == 0)
                    return candidate.topLeft();
                if (covered < leastCovered) {
                    leastCovered = covered;
                    least = candidate.topLeft();
                }
            }
        }
    }
    return least;
}

QPoint MessageBoxSMS::placeBesideWindow(const QSize &size, const QRect &area) const
{
    constexpr int gap = 4;
    const QPoint corner(area.right() - size.width() - gap, area.bottom() - size.height() - 2);
    if (!clearOfWindow || !clearOfWindow->isVisible() || clearOfWindow->isMinimized())
        return corner;
    const QRect window = WindowPlacement::frameRect(clearOfWindow);
    if (!QRect(corner, size).intersects(window))
        return corner;
    // beside the window, as near to the corner as the usable area lets it
    const int besideY = qBound(area.top(), window.bottom() - size.height() + 1, area.bottom() - size.height() + 1);
    const int besideX = qBound(area.left(), window.right() - size.width() + 1, area.right() - size.width() + 1);
    const QPoint beside[] = {
        QPoint(window.left() - gap - size.width(), besideY),
        QPoint(window.right() + 1 + gap, besideY),
        QPoint(besideX, window.top() - gap - size.height()),
        QPoint(besideX, window.bottom() + 1 + gap),
    };
    for (const QPoint &at : beside) {
        const QRect place(at, size);
        if (area.contains(place) && !place.intersects(window))
            return at;
    }
    // no room around it: over the window's lowest rows, just above its bar of controls
    const int barTop = clearOfBar && clearOfBar->isVisible() ? clearOfBar->mapToGlobal(QPoint(0, 0)).y()
                                                             : window.bottom() + 1;
    return QPoint(qMax(window.left(), window.right() - size.width() - gap), barTop - size.height() - 2);
}

void MessageBoxSMS::showAtCorner()
{
    adjustSize();
    resize(fromManyUsers ? compactWidth : fullWidth, boxHeight);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        move(placeFor(size(), screen->availableGeometry()));
    show();
}

void MessageBoxSMS::enterCompactMode()
{
    fromManyUsers = true;
    showAtCorner();
    ui->labelFrom->hide();
    ui->labelText->hide();
    setIcon(blankIcon);
    ui->widget->show();
}

void MessageBoxSMS::followRemovedMessages(QStringList smsIds, QStringList mIds)
{
    QVector<Announcement> remaining;
    for (const Announcement &a : qAsConst(announced)) {
        const bool removed = a.message
                             && ((!a.message->getSMSId().isEmpty() && smsIds.contains(a.message->getSMSId()))
                                 || (!a.message->getMId().isEmpty() && mIds.contains(a.message->getMId())));
        if (!removed)
            remaining.append(a);
    }
    if (remaining.size() == announced.size())
        return;
    if (!isVisible()) {
        announced = remaining;
        return;
    }
    // the pop-up is put together again from what is left, in the order it came; a timed one
    // keeps the time it had left
    const int left = showTimer.isActive() ? showTimer.remainingTime() : -1;
    resetContent();
    if (remaining.isEmpty()) {
        showTimer.stop();
        hide();
        return;
    }
    for (const Announcement &a : qAsConst(remaining)) {
        if (a.message)
            announceMessage(a.message);
        else
            announceCall(a.callName, a.callNumber);
    }
    if (left >= 0 && duration != untilClicked)
        showTimer.start(left);
}

void MessageBoxSMS::resetContent()
{
    announced.clear();
    fromManyUsers = false;
    ui->labelText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->labelFrom->show();
    ui->labelText->show();
    ui->widget->show();
    icoTimer.stop();
    msgCount = 0;
    callCount = 0;
    contactId.clear();
    number.clear();
    conferenceId.clear();
}

void MessageBoxSMS::setIcon(const char *picture)
{
    if (ui->widget->property("picture").toString() == QLatin1String(picture))
        return;
    ui->widget->setProperty("picture", QString::fromLatin1(picture));
    ui->widget->update();
}

void MessageBoxSMS::resetWindowAndHide()
{
    resetContent();
    hide();
}

void MessageBoxSMS::trayCleared() { resetWindowAndHide(); }

void MessageBoxSMS::onTimerTimeout() { resetWindowAndHide(); }

void MessageBoxSMS::setShowDuration(int d)
{
    qDebug() << "MessageBoxSMS::setShowDuration" << "duration" << d;
    if (d < 0) {
        qWarning() << "MessageBoxSMS::setShowDuration" << "no such duration, kept" << duration;
        return;
    }
    if (d == 0) {
        duration = neverShow;
        showTimer.stop();
    } else if (d == 1) {
        duration = untilClicked;
        showTimer.stop();
    } else {
        duration = d;
        showTimer.setInterval(d);
    }
}

// ---- following the main window's tray ----------------------------------------------------------

void MessageBoxSMS::trayChangeIco(int icoCode)
{
    if (!fromManyUsers || duration != untilClicked)
        return;
    previousIcoCode = currentIcoCode;
    currentIcoCode = icoCode;
    switch (icoCode) {
    case 0:
        setIcon(blankIcon);
        break;
    case 1:
        setIcon(newMessageIcon);
        break;
    case 2:
        setIcon(missedCallRedIcon);
        break;
    default:
        break;
    }
    // the same picture twice is a picture at rest, not a blink
    if (previousIcoCode == currentIcoCode)
        icoTimer.stop();
    else
        icoTimer.start();
}

void MessageBoxSMS::onIcoTimerTimeout() { trayChangeIco(previousIcoCode); }

void MessageBoxSMS::trayRefreshCalls()
{
    if (fromManyUsers) {
        callCount = 0;
        enterCompactMode();
    } else if (!isHidden() && callCount != 0) {
        resetWindowAndHide();
    }
}

// ---- the user's answers ------------------------------------------------------------------------

void MessageBoxSMS::mousePressEvent(QMouseEvent *event)
{
    const QString key = clickKey();
    qDebug() << "MessageBoxSMS::mousePressEvent" << key;
    emit mouseClicked(fromManyUsers, msgCount, callCount, key);
    resetWindowAndHide();
    event->accept();
}

void MessageBoxSMS::on_pushButton_clicked()
{
    if (!fromManyUsers)
        emit messageOrCallHasBeenReadOnBubble(conferenceId.isEmpty() ? number : QStringLiteral("UCONF") + conferenceId);
    emit clearTray();
    resetWindowAndHide();
}

void MessageBoxSMS::showEvent(QShowEvent *event)
{
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void MessageBoxSMS::hideEvent(QHideEvent *event)
{
    showTimer.stop();
    replaceTimer.stop();
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool MessageBoxSMS::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->widget && event->type() == QEvent::Paint) {
        QPainter painter(ui->widget);
        pictureIcon(ui->widget->property("picture").toString()).paint(&painter, ui->widget->contentsRect());
        return true;
    }
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize: {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && window != this && window->isWindow() && window->windowType() != Qt::ToolTip
            && window->windowType() != Qt::Popup)
            replaceTimer.start();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MessageBoxSMS::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
    const QColor edge = QColor::fromRgbF(0, 0.5, 0.9, 0.8);
    const QColor nearEdge = QColor::fromRgbF(0.97, 0.97, 1, 0.9);
    gradient.setColorAt(0, edge);
    gradient.setColorAt(0.1, nearEdge);
    gradient.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0.9));
    gradient.setColorAt(0.9, nearEdge);
    gradient.setColorAt(1, edge);
    painter.fillRect(rect(), gradient);
    painter.end();
    QWidget::paintEvent(event);
}
