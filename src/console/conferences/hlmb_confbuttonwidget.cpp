/*
 * Builds and drives the side panel of one conference: its name, a call row that asks before it
 * calls or hangs up, the microphone and silence settings, the member counts and a time-stamped
 * event log. The panel does not carry out calls itself: its slots emit requests, and the results
 * come back through setters such as setConferenceInCallState, setPauseState and
 * setConferenceStats. m_inCall and m_micMode decide which buttons are shown, m_modified whether
 * closing asks to save. Widgets are bound to their slots by object name, so buildForm has to run
 * before connectSlotsByName. An event filter refits the call row, the longest check box and the
 * log when sizes change.
 */
#include "hlmb_confbuttonwidget.h"

#include "appglobals.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "platformuser.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QtMath>
#include <QAbstractTextDocumentLayout>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Two tables in one: the first five entries belong to voice level positions 1 to 5, the last five
// to silence time positions 1 to 5. Position 3 stands for 500 in the first half and 2000 in the
// second. Code that reads it adds 0 or 5 for the half and subtracts 1 from the position.
const int kThresholds[10] = {0, 250, 500, 1500, 3000, 1000, 1500, 2000, 2500, 3000};
// setModifiedMark switches between these two: the plain picture while nothing is unsaved, the one
// with the dot after a change.
const QString kSaveIcon = QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_save_black_24dp.png");
const QString kSaveDotIcon = QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_save_black_dot_24dp.png");

// the picture in white, for the coloured call-row buttons
QIcon whiteIcon(const QString &path)
{
    QPixmap pixmap(path);
    // A picture that does not load gives an empty icon, and the button then shows its text alone;
    // QPainter cannot paint on a null pixmap.
    if (pixmap.isNull())
        return QIcon();
    QPainter painter(&pixmap);
    // SourceIn takes the colour from the fill and the opacity from the picture already there, so
    // just the drawn shape turns white. With the default mode the fill would give a plain white
    // rectangle.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), Qt::white);
    return QIcon(pixmap);
}

// The name is more than a label: a button called pushButton_call is served by
// on_pushButton_call_released, so name and slot have to be changed together.
QPushButton *panelButton(const char *name, QWidget *parent, const QString &text = QString(),
                         const QString &icon = QString())
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty())
        b->setIcon(QIcon(icon));
    return b;
}

// a coloured frame around one big call-row button
QFrame *buttonFrame(const char *name, QWidget *parent, QPushButton *button, const char *colour)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    auto *l = new QHBoxLayout(f);
    l->setContentsMargins(0, 0, 0, 0);
    // The frame becomes the button's owner, also for the confirm pages, whose buttons arrive
    // without a parent. refreshInCallControls shows and hides the frame, and the button goes with
    // it.
    button->setParent(f);
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border-radius: 6px; "
                                         "padding: 4px 10px; font-weight: bold; }\n"
                                         "QPushButton:pressed { background-color: #404040; }")
                              .arg(QLatin1String(colour)));
    l->addWidget(button);
    return f;
}

// the microphone (crossed or not) with the group picture right of it, on a transparent ground
QIcon allMicIcon(const QString &mic)
{
    QPixmap pixmap(48, 24);
    // A new QPixmap holds undefined pixels, so it has to be filled before the two pictures are
    // drawn side by side.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawPixmap(QRect(0, 0, 24, 24), QPixmap(mic));
    painter.drawPixmap(QRect(24, 0, 24, 24), QPixmap(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_group_black_24dp.png")));
    return QIcon(pixmap);
}

// Gives the text of an event by its number, translated in the panel's own context since this is a
// free function. A number without a text gives an empty string, and hasMember relies on that, so a
// text added here also changes whether the member is written behind it.
QString logCommandText(tCONF_LOG_CMD cmd)
{
    switch (cmd) {
    case 0: return HLMB_ConfButtonWidget::tr("Unknown commwnd for");
    case 1: return HLMB_ConfButtonWidget::tr("Add part");
    case 2: return HLMB_ConfButtonWidget::tr("Add momentary part");
    case 3: return HLMB_ConfButtonWidget::tr("Alredy in conference");
    case 4: return HLMB_ConfButtonWidget::tr("Delete part");
    case 5: return HLMB_ConfButtonWidget::tr("Mic off: for all");
    case 6: return HLMB_ConfButtonWidget::tr("Mic on: for all");
    case 7: return HLMB_ConfButtonWidget::tr("Mic off");
    case 8: return HLMB_ConfButtonWidget::tr("Mic on");
    case 9: return HLMB_ConfButtonWidget::tr("Only one speaks: ON");
    case 10: return HLMB_ConfButtonWidget::tr("Only one speaks: OFF");
    case 11: return HLMB_ConfButtonWidget::tr("Connect");
    case 12: return HLMB_ConfButtonWidget::tr("Connecting");
    case 13: return HLMB_ConfButtonWidget::tr("Disconnect by conference part or pbx");
    case 14: return HLMB_ConfButtonWidget::tr("Disconnect by console");
    case 15: return HLMB_ConfButtonWidget::tr("Conference begin");
    case 16: return HLMB_ConfButtonWidget::tr("Conference finished by PBX");
    case 17: return HLMB_ConfButtonWidget::tr("Conference finished by console");
    case 18: return HLMB_ConfButtonWidget::tr("Pause on");
    case 19: return HLMB_ConfButtonWidget::tr("Pause off");
    case 20: return HLMB_ConfButtonWidget::tr("Conference desktop full. Can't add");
    // Both texts take the limit from PBXInfo in place of %1. 21 concerns one member, whose name is
    // written behind it; 22 concerns the whole call and stands alone (see hasMember).
    case 21:
    case 22:
        return (cmd == 21 ? HLMB_ConfButtonWidget::tr("Max size of conference achieved (%1). Can't add")
                          : HLMB_ConfButtonWidget::tr("Max size of conference achieved (%1). Can't call to all parts."))
            .arg(PBXInfo::maxConferenceMembers());
    case 25: return HLMB_ConfButtonWidget::tr("Prepared for call ");
    case 26: return HLMB_ConfButtonWidget::tr("Part released");
    case 29: return HLMB_ConfButtonWidget::tr("Connection to the PBX lost: the conference's state is not known");
    case 30: return HLMB_ConfButtonWidget::tr("The PBX refused to start the conference");
    case 31: return HLMB_ConfButtonWidget::tr("The PBX did not answer: the conference was not started");
    default: return QString();
    }
}

// an area that scrolls up and down only, as wide at least as its content; where the vertical bar
// comes up, the content gets only the width beside it, so that the bar never covers the buttons at
// the right end of a row
class ColumnScrollArea : public QScrollArea
{
public:
    ColumnScrollArea(const char *name, QWidget *content, QWidget *parent)
        : QScrollArea(parent)
    {
        setObjectName(QLatin1String(name));
        // like the panel's buttons, the area takes no focus from the window's tabs and lists
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        // The content follows the area's width, but no further than the maximum that
        // fitContentWidth sets.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setWidget(content);
        // QScrollArea::setWidget turns the content's background filling on, so it can be turned
        // off only after that call; the other way round the panel's own colour would be covered.
        content->setAutoFillBackground(false);
    }

    QSize minimumSizeHint() const override
    {
        // With the sideways bar switched off, a part beyond the right edge could not be reached.
        // So the content's least width plus the frame on both sides becomes the area's own least
        // width.
        QSize hint = QScrollArea::minimumSizeHint();
        if (widget())
            hint.setWidth(qMax(hint.width(), widget()->minimumSizeHint().width() + 2 * frameWidth()));
        return hint;
    }
    // QScrollArea bounds its hint by the font's height, which can be less than the content needs;
    // the minimum lifts it again.
    QSize sizeHint() const override { return QScrollArea::sizeHint().expandedTo(minimumSizeHint()); }

protected:
    // the content's rows changed (a button shown, a text longer): the least width changes with
    // them, and the layout around the area asks again
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::LayoutRequest) {
            fitContentWidth();
            updateGeometry();
        }
        return QScrollArea::event(e);
    }
    bool viewportEvent(QEvent *e) override
    {
        // The content is a child of the viewport, so a request from its rows lands there; it needs
        // the same treatment as one sent to the area itself.
        if (e->type() == QEvent::LayoutRequest) {
            fitContentWidth();
            updateGeometry();
        }
        return QScrollArea::viewportEvent(e);
    }
    void resizeEvent(QResizeEvent *e) override
    {
        // QScrollArea sizes the content in its own resizeEvent and respects the maximum width, so
        // the new limit has to be in place before that call.
        fitContentWidth();
        QScrollArea::resizeEvent(e);
    }

private:
    // a column narrower than the least width asked for still gets rows no wider than the part
    // beside the bar: the rows give up their spare room rather than reach under the bar
    void fitContentWidth()
    {
        if (!widget())
            return;
        // The decision uses the area's inner rectangle and not the viewport, because the viewport
        // shrinks when the bar appears and the answer would then depend on itself.
        const QRect inside = contentsRect();
        // Example: the area is 240 wide and 400 high inside and the bar needs 16. Content of at
        // least 520 in height brings the bar up and may be 224 wide; content of 380 may use the
        // full 240. The lower bound of 1 covers an area narrower than the bar.
        const bool bar = widget()->minimumSizeHint().height() > inside.height();
        widget()->setMaximumWidth(qMax(1, inside.width() - (bar ? barRoom() : 0)));
    }
    int barRoom() const
    {
        // Asks both the bar and the style and takes the larger answer, so that the room is known
        // before the bar is shown.
        return qMax(verticalScrollBar()->sizeHint().width(),
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()));
    }
};

// A question with its two buttons: side by side where the row holds them whole, else the
// question (broken between its words) above the buttons, which share the width. It asks for no
// more width than the narrower arrangement needs, so that a narrow column never cuts it.
class ConfirmRow : public QWidget
{
public:
    ConfirmRow(const QString &question, QWidget *cancel, QWidget *ok)
        : m_cancel(cancel), m_ok(ok)
    {
        m_question = new QLabel(question, this);
        m_question->setObjectName(QStringLiteral("label_question"));
        QFont bold = m_question->font();
        bold.setBold(true);
        m_question->setFont(bold);
        m_question->setWordWrap(true);
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        // The row adopts both button frames, which confirmPage makes without a parent, so they are
        // deleted with it.
        cancel->setParent(this);
        ok->setParent(this);
        arrange(true);
    }

    QLabel *question() const { return m_question; }
    bool isOneRow() const { return m_oneRow; }

    QSize minimumSizeHint() const override
    {
        // The least width is that of the stacked arrangement: the longest single word or the two
        // buttons beside each other, whichever is wider. With a word of 70 and buttons of 80 and
        // 84 at a spacing of 6, that is 170.
        const int words = widestWord();
        const int buttons = m_cancel->minimumSizeHint().width() + m_grid->horizontalSpacing() +
                            m_ok->minimumSizeHint().width();
        return QSize(qMax(words, buttons), heightAt(qMax(words, buttons)));
    }
    QSize sizeHint() const override { return QSize(oneRowWidth(), heightAt(oneRowWidth())); }
    // the call row takes its height from heightForWidth for the page it shows; the rows around
    // it keep plain heights, so that the panel's scroll area measures them by their least
    bool hasHeightForWidth() const override { return false; }
    // fitCallRow calls this directly, so it has to give the right height although
    // hasHeightForWidth answers no.
    int heightForWidth(int width) const override { return heightAt(width); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // oneRowWidth depends on the texts, the buttons and the spacing but not on the arrangement
        // in use, so a change of arrangement cannot switch itself back at the same width.
        arrange(width() >= oneRowWidth());
        QWidget::resizeEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // A new font or style changes the measured widths without a resize, so the arrangement is
        // decided again here.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            arrange(width() >= oneRowWidth());
    }

private:
    int questionWidth() const
    {
        // The question on a single line with the label's margin on both sides, and one pixel to
        // spare.
        return m_question->fontMetrics().horizontalAdvance(m_question->text()) + 2 * m_question->margin() + 1;
    }
    int widestWord() const
    {
        // The label breaks between words, so the widest word is the narrowest width at which no
        // word is cut.
        int widest = 0;
        for (const QString &word : m_question->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = qMax(widest, m_question->fontMetrics().horizontalAdvance(word));
        return widest + 2 * m_question->margin() + 1;
    }
    int buttonsHeight() const { return qMax(m_cancel->sizeHint().height(), m_ok->sizeHint().height()); }
    int oneRowWidth() const
    {
        return questionWidth() + 2 * m_grid->horizontalSpacing() + m_cancel->sizeHint().width() +
               m_ok->sizeHint().width();
    }
    int heightAt(int width) const
    {
        // One row is as high as its tallest part. Stacked, the parts add up: a question of 34 on
        // two lines, a spacing of 6 and buttons of 36 make 76.
        if (width >= oneRowWidth())
            return qMax(m_question->fontMetrics().height(), buttonsHeight());
        return m_question->heightForWidth(width) + m_grid->verticalSpacing() + buttonsHeight();
    }
    void arrange(bool oneRow)
    {
        // m_oneRow starts as true while the grid is still empty; the count lets the constructor's
        // first call through, which would otherwise place nothing.
        if (oneRow == m_oneRow && m_grid->count() > 0)
            return;
        m_oneRow = oneRow;
        // removeWidget only takes a widget out of the grid; it stays a child of the row and is
        // placed again below.
        for (QWidget *w : {static_cast<QWidget *>(m_question), m_cancel, m_ok})
            m_grid->removeWidget(w);
        // Column stretches outlive the widgets. Without the reset, column 1 would keep its stretch
        // from the stacked arrangement and the cancel button would share the spare width with the
        // question.
        for (int c = 0; c < 3; ++c)
            m_grid->setColumnStretch(c, 0);
        if (oneRow) {
            m_grid->addWidget(m_question, 0, 0);
            m_grid->addWidget(m_cancel, 0, 1);
            m_grid->addWidget(m_ok, 0, 2);
            m_grid->setColumnStretch(0, 1);
        } else {
            m_grid->addWidget(m_question, 0, 0, 1, 2);
            m_grid->addWidget(m_cancel, 1, 0);
            m_grid->addWidget(m_ok, 1, 1);
            m_grid->setColumnStretch(0, 1);
            m_grid->setColumnStretch(1, 1);
        }
        updateGeometry();
    }

    QLabel *m_question = nullptr;
    QWidget *m_cancel = nullptr;
    QWidget *m_ok = nullptr;
    QGridLayout *m_grid = nullptr;
    bool m_oneRow = true;
};

// Tells whether a log line ends with the member's name or number. 15, the begin of the conference,
// is in the list because the conference's own name is passed in the member's place.
bool hasMember(tCONF_LOG_CMD cmd)
{
    switch (cmd) {
    case 0: case 1: case 2: case 3: case 4: case 7: case 8: case 11: case 12: case 13: case 14: case 15:
    case 20: case 21: case 25: case 26:
        return true;
    default:
        // a value without a text of its own is written with the member
        return logCommandText(cmd).isEmpty();
    }
}

} // namespace

HLMB_ConfButtonWidget::HLMB_ConfButtonWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLMB_ConfButtonWidget"));
    // A subclass of plain QWidget paints the background and border of a style sheet only with this
    // attribute; without it applyStyle would show neither ground nor selection.
    setAttribute(Qt::WA_StyledBackground);
    buildForm();
    m_save->setIcon(QIcon(kSaveIcon));
    m_callRow->setCurrentWidget(m_pageMain);
    m_allMicOff->setIcon(allMicIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_mic_off_black_24dp.png")));
    m_allMicOn->setIcon(allMicIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_mic_black_24dp.png")));
    // The parent makes the timer reachable by its object name. It is a member all the same and is
    // destroyed before QWidget deletes its children, so it is not freed twice.
    m_confirmTimer.setParent(this);
    m_confirmTimer.setObjectName(QStringLiteral("confirmTimer"));
    m_confirmTimer.setSingleShot(true);
    m_confirmTimer.setInterval(ConfirmMs);
    connect(&m_confirmTimer, &QTimer::timeout, this, &HLMB_ConfButtonWidget::onConfirmTimeout);
    m_levels->hide();
    m_frameDisconnect->hide();
    // QLabel has no signal for a click, so eventFilter turns a left button release on the name
    // into the start of editing.
    m_labelName->installEventFilter(this);
    // Binds each slot named on_, object name, signal to the child of that name. It finds only
    // children that exist already, so it must follow buildForm. A name that fits no slot still
    // compiles, and its button then does nothing.
    QMetaObject::connectSlotsByName(this);
    clearConference();
    applyStyle();
}

void HLMB_ConfButtonWidget::buildForm()
{
    // the left column is as high as the screen allows: where it is lower than the panel's rows
    // need, the whole panel scrolls up and down rather than having its rows pressed over each
    // other; with room to spare the log takes what is left and scrolls its own lines (fitLog)
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("widget_panelWhole"));
    auto *outer = new QVBoxLayout(m_content);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    m_whole = new ColumnScrollArea("scrollArea_panelWhole", m_content, this);
    m_whole->installEventFilter(this);
    m_content->installEventFilter(this);
    frame->addWidget(m_whole);

    // Each call adds its rows below the last, so this order is the order on the screen. Widgets
    // made with the panel as parent move to m_content when its layout takes them.
    buildNameRow(outer);
    buildCallRow(outer);
    buildMicrophoneSettings(outer);
    buildStatsAndLog(outer);
}

void HLMB_ConfButtonWidget::buildNameRow(QVBoxLayout *outer)
{
    // name row
    m_top = new QStackedWidget(this);
    m_top->setObjectName(QStringLiteral("stackedWidget_top"));
    m_pageName = new QWidget;
    m_pageName->setObjectName(QStringLiteral("page_name"));
    auto *nameRow = new QHBoxLayout(m_pageName);
    nameRow->setContentsMargins(0, 0, 0, 0);
    m_labelName = new QLabel(m_pageName);
    m_labelName->setObjectName(QStringLiteral("label_name"));
    // The name is typed by users; as plain text, signs such as < are shown and not read as markup.
    m_labelName->setTextFormat(Qt::PlainText);
    m_labelName->setToolTip(tr("Click to change name"));
    m_labelName->setCursor(Qt::PointingHandCursor);
    // By default a label asks for the width of its whole text. This lets a long name be cut
    // instead of widening the whole panel.
    m_labelName->setMinimumWidth(1);
    QFont bold = m_labelName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_labelName->setFont(bold);
    QPushButton *edit = panelButton("pushButton_editName", m_pageName, QString(), QStringLiteral(":/Icons/edit_20px.png"));
    edit->setToolTip(tr("Change name"));
    m_save = panelButton("pushButton_save", m_pageName);
    m_save->setToolTip(tr("Save conference"));
    m_close = panelButton("pushButton_close", m_pageName, QString(), QStringLiteral(":/Icons/mobile/drawable-mdpi/close14.png"));
    m_close->setToolTip(tr("Close conference"));
    for (QPushButton *b : {edit, m_save, m_close})
        b->setFlat(true);
    nameRow->addWidget(m_labelName, 1);
    nameRow->addWidget(edit);
    nameRow->addWidget(m_save);
    nameRow->addWidget(m_close);
    m_top->addWidget(m_pageName);
    m_pageEditName = new QWidget;
    m_pageEditName->setObjectName(QStringLiteral("page_editName"));
    auto *editRow = new QHBoxLayout(m_pageEditName);
    editRow->setContentsMargins(0, 0, 0, 0);
    m_editName = new QLineEdit(m_pageEditName);
    m_editName->setObjectName(QStringLiteral("lineEdit_name"));
    m_editName->setPlaceholderText(tr("Conference name"));
    m_editName->setMaxLength(NameMaxLength);
    QPushButton *confirmName = panelButton("pushButton_changeNameConfirm", m_pageEditName, tr("OK"));
    editRow->addWidget(m_editName, 1);
    editRow->addWidget(confirmName);
    // The Return key in the field does the same as the OK button.
    connect(m_editName, &QLineEdit::returnPressed, this, &HLMB_ConfButtonWidget::on_pushButton_changeNameConfirm_released);
    m_top->addWidget(m_pageEditName);
    // The row is fixed at the higher of its two pages, so the rows below do not jump when editing
    // starts or ends.
    m_top->setFixedHeight(qMax(m_pageName->sizeHint().height(), m_pageEditName->sizeHint().height()));
    outer->addWidget(m_top);
}

void HLMB_ConfButtonWidget::buildCallRow(QVBoxLayout *outer)
{
    // call row
    m_callRow = new QStackedWidget(this);
    m_callRow->setObjectName(QStringLiteral("stackedWidget"));
    m_pageMain = new QWidget;
    m_pageMain->setObjectName(QStringLiteral("page_main"));
    auto *callRow = new QHBoxLayout(m_pageMain);
    callRow->setContentsMargins(0, 0, 0, 0);
    m_pause = panelButton("pushButton_pause", m_pageMain);
    m_framePause = buttonFrame("frame_pushButton_pause", m_pageMain, m_pause, "#3f80e8");
    QPushButton *hangUp = panelButton("pushButton_disconnect", m_pageMain, tr("Hang up"));
    hangUp->setIcon(whiteIcon(QStringLiteral(":/Icons/dialquin/handsetdown.png")));
    m_frameDisconnect = buttonFrame("frame_pushButton_disconnect", m_pageMain, hangUp, "#d9342b");
    //: a verb: calls the room's members
    QPushButton *call = panelButton("pushButton_call", m_pageMain, tr("Call"));
    call->setIcon(whiteIcon(QStringLiteral(":/Icons/dialquin/handsetupp.png")));
    m_frameCall = buttonFrame("frame_pushButton_call", m_pageMain, call, "#2e9d48");
    callRow->addWidget(m_framePause, 1);
    callRow->addWidget(m_frameDisconnect, 1);
    callRow->addWidget(m_frameCall, 1);
    m_callRow->addWidget(m_pageMain);
    // Builds one question page and puts it into the call row. The two button names must be those
    // of the slots that answer the question, since the buttons are bound by name like the others.
    const auto confirmPage = [this](const char *page, const QString &question, const char *cancel, const char *ok) {
        QWidget *cancelFrame = buttonFrame("frame_cancel", nullptr, panelButton(cancel, nullptr, tr("Cancel")), "#808080");
        QWidget *okFrame = buttonFrame("frame_ok", nullptr, panelButton(ok, nullptr, tr("Confirm")), "#2e9d48");
        auto *w = new ConfirmRow(question, cancelFrame, okFrame);
        w->setObjectName(QLatin1String(page));
        m_callRow->addWidget(w);
        return w;
    };
    // The capital C in pushButton_ConnectConfirm is the spelling of its slot; the match by name is
    // case sensitive.
    m_pageConnectConfirm = confirmPage("page_connectConfirm", tr("Confirm call?"), "pushButton_connectCancel",
                                       "pushButton_ConnectConfirm");
    m_pageDisconnectConfirm = confirmPage("page_disconnectConfirm", tr("Confirm disconnect?"),
                                          "pushButton_disconnectCancel", "pushButton_disconnectConfirm");
    // the row is as high as the page it shows needs at its width: a question above its buttons
    // takes more only while it is asked
    m_callRow->installEventFilter(this);
    connect(m_callRow, &QStackedWidget::currentChanged, this, &HLMB_ConfButtonWidget::fitCallRow);
    // The main page became current before the connection above was made, so the first height is
    // set by hand.
    fitCallRow();
    outer->addWidget(m_callRow);
}

void HLMB_ConfButtonWidget::fitCallRow()
{
    // The main page is measured by its size hint, a question page by the height it needs at the
    // row's present width. The row therefore grows for a stacked question and shrinks back when
    // the main page returns.
    QWidget *page = m_callRow->currentWidget();
    const int height = page && page != m_pageMain ? page->heightForWidth(m_callRow->width())
                                                  : m_pageMain->sizeHint().height();
    if (height > 0 && height != m_callRow->height())
        m_callRow->setFixedHeight(height);
}

void HLMB_ConfButtonWidget::buildMicrophoneSettings(QVBoxLayout *outer)
{
    // microphones of all members
    auto *micRow = new QHBoxLayout;
    m_allMicOff = panelButton("pushButton_allMicOff", this);
    m_allMicOn = panelButton("pushButton_allMicOn", this);
    //: the tool tip of the button that turns every participant's microphone off ("All on": on)
    m_allMicOff->setToolTip(tr("All off"));
    m_allMicOn->setToolTip(tr("All on"));
    for (QPushButton *b : {m_allMicOff, m_allMicOn}) {
        b->setIconSize(QSize(48, 24));
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: #a9c8f5; border-radius: 6px; padding: 4px; }"));
        micRow->addWidget(b);
    }
    micRow->addStretch();
    outer->addLayout(micRow);

    m_onlyOneSpeaks = new QCheckBox(tr("Only one speaks"), this);
    m_onlyOneSpeaks->setObjectName(QStringLiteral("checkBox_onlyOneSpeaks"));
    m_denoising = new QCheckBox(tr("Acoustic denoising"), this);
    m_denoising->setObjectName(QStringLiteral("checkBox_denoising"));
    m_muteBackground = new QCheckBox(tr("Mute the background when no voice"), this);
    m_muteBackground->setObjectName(QStringLiteral("checkBox_muteBackground"));
    outer->addWidget(m_onlyOneSpeaks);
    outer->addWidget(m_denoising);
    auto *muteRow = new QHBoxLayout;
    // the longest text of the panel: in a narrow left column it ends with "…" and is whole in its
    // tool tip rather than cut
    m_muteBackground->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_muteBackground->installEventFilter(this);
    muteRow->addWidget(m_muteBackground, 1);
    QPushButton *thresholds = panelButton("pushButton_changeThresholds", this, tr("Levels"));
    thresholds->setToolTip(tr("Show or hide the voice level and silence time"));
    muteRow->addWidget(thresholds);
    outer->addLayout(muteRow);

    m_levels = new QFrame(this);
    m_levels->setObjectName(QStringLiteral("frame_levels"));
    auto *levels = new QGridLayout(m_levels);
    levels->setContentsMargins(0, 0, 0, 0);
    const auto slider = [this, levels](int row, const QString &title, const char *name, const char *valueName,
                                       QLabel **value) {
        auto *s = new QSlider(Qt::Horizontal, m_levels);
        s->setObjectName(QLatin1String(name));
        // The positions are the places within each half of kThresholds; another range would need a
        // table of another length, and the bounds in the threshold functions too.
        s->setRange(1, 5);
        s->setPageStep(1);
        // With tracking on, the value changes at each step of a drag, so the labels follow at once
        // and each step also emits conferenceDropSilence.
        s->setTracking(true);
        s->setTickPosition(QSlider::TicksAbove);
        *value = new QLabel(m_levels);
        (*value)->setObjectName(QLatin1String(valueName));
        (*value)->setMinimumWidth((*value)->fontMetrics().horizontalAdvance(QStringLiteral("3 ") + tr("(default)")) + 4);
        levels->addWidget(new QLabel(title, m_levels), row, 0);
        levels->addWidget(s, row, 1);
        levels->addWidget(*value, row, 2);
        return s;
    };
    m_voiceLevel = slider(0, tr("Voice level"), "horizontalSlider_voiceLevel", "label_voiceLevelValue", &m_voiceLevelValue);
    m_silenceTime = slider(1, tr("Silence time"), "horizontalSlider_silenceTime", "label_silenceTimeValue",
                           &m_silenceTimeValue);
    outer->addWidget(m_levels);
}

void HLMB_ConfButtonWidget::buildStatsAndLog(QVBoxLayout *outer)
{
    auto *stats = new QFrame(this);
    stats->setObjectName(QStringLiteral("frame_stats"));
    auto *statsGrid = new QGridLayout(stats);
    statsGrid->setContentsMargins(0, 0, 0, 0);
    const auto stat = [stats, statsGrid](int row, const QString &title, const char *name) {
        auto *value = new QLabel(stats);
        value->setObjectName(QLatin1String(name));
        statsGrid->addWidget(new QLabel(title, stats), row, 0);
        statsGrid->addWidget(value, row, 1);
        return value;
    };
    m_statAll = stat(0, tr("All conference parts:"), "label_statAllValue");
    m_statRinging = stat(1, tr("Ringing:"), "label_statRingingValue");
    m_statConnected = stat(2, tr("Connected:"), "label_statConnectedValue");
    statsGrid->setColumnStretch(1, 1);
    outer->addWidget(stats);

    auto *logRow = new QHBoxLayout;
    logRow->addWidget(new QLabel(tr("Event log:"), this), 1);
    QPushButton *saveLogs = panelButton("pushButton_saveLogs", this, QString(), kSaveIcon);
    saveLogs->setFlat(true);
    saveLogs->setToolTip(tr("Save event log to file"));
    logRow->addWidget(saveLogs);
    outer->addLayout(logRow);
    m_logs = new QTextBrowser(this);
    m_logs->setObjectName(QStringLiteral("textBrowser_logs"));
    m_logs->setReadOnly(true);
    // long numbers and names break rather than scroll sideways
    m_logs->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_logs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_logs->setMinimumHeight(logLeastHeight());
    // The log is the row with a stretch, so spare height goes to it.
    outer->addWidget(m_logs, 1);
    // The document grows with each new line and also when lines break differently at another
    // width. While the whole panel scrolls, the log has to be made as high as its lines again.
    connect(m_logs->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &HLMB_ConfButtonWidget::fitLog);
}

int HLMB_ConfButtonWidget::logLeastHeight() const
{
    // three lines of the log
    const QFontMetrics metrics(m_logs->font());
    // Example: a line spacing of 16, a document margin of 4 and a frame of 1 give 48 + 8 + 2 = 58.
    return 3 * metrics.lineSpacing() + 2 * qCeil(m_logs->document()->documentMargin()) + 2 * m_logs->frameWidth();
}

// The height at which nothing has to scroll but the log. fitLog changes the log's minimum height,
// so that is taken out and the least height put in: a layout minimum of 500 with the log fixed at
// 258 leaves 242, plus 58 makes 300. The answer is thus the same in both modes, and fitLog does
// not swing between them when its own changes call it again.
int HLMB_ConfButtonWidget::wholeHeight() const
{
    // the rows above the log as the layout needs them, and the log at its least
    const int others = m_content->layout()->minimumSize().height() - m_logs->minimumHeight();
    return others + logLeastHeight() + 2 * m_whole->frameWidth();
}

void HLMB_ConfButtonWidget::fitLog()
{
    // Where the panel holds every row and the log at its least, the log takes the rest and
    // scrolls its own lines. Where it does not, the whole panel scrolls, and the log is as high
    // as its lines: one scroll bar at a time, never one inside another's area.
    const bool panelScrolls = wholeHeight() > m_whole->height();
    if (!panelScrolls) {
        m_logs->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_logs->setMinimumHeight(logLeastHeight());
        // Lifts the fixed height that the other branch sets; without this the log would keep that
        // height after the panel has room again.
        m_logs->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    m_logs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The document's height rounded up, plus the frame, shows the last line whole. An empty or
    // short log still keeps the least height of three lines.
    const int lines = qCeil(m_logs->document()->documentLayout()->documentSize().height()) + 2 * m_logs->frameWidth();
    m_logs->setFixedHeight(qMax(logLeastHeight(), lines));
}

void HLMB_ConfButtonWidget::applyStyle()
{
    const QString border = m_selected ? QStringLiteral("#3f80e8") : QStringLiteral("beige");
    const QString box = QStringLiteral("border: 2px outset %1; border-radius: 10px; font: bold 14px; min-width: 10em; "
                                       "padding: 6px;")
                            .arg(border);
    // The leading dot matches this class but not classes derived from it. The same box text goes
    // into both places marked %1, so border and padding stay equal when the pointer enters and
    // nothing shifts.
    QString sheet = QStringLiteral(".HLMB_ConfButtonWidget { background-color: #ffe5cc; %1 }\n"
                                   ".HLMB_ConfButtonWidget:hover { background-color: #ffd6b3; %1 }\n"
                                   ".HLMB_ConfButtonWidget:pressed { background-color: red; border-color: beige; }\n")
                        .arg(box);
    // the panel keeps its light ground in both looks: its own texts stay dark on it
    sheet += QStringLiteral("QLabel { color: #202020; background: transparent; }\n"
                            "QCheckBox { color: #202020; background: transparent; }\n"
                            "QCheckBox::indicator { width: 18px; height: 18px; }\n"
                            "QCheckBox::indicator:unchecked { image: url(:/Icons/dialquin/Resources/UI/check_off_g.png); }\n"
                            "QCheckBox::indicator:checked { image: url(:/Icons/dialquin/Resources/UI/check_on_r.png); }\n"
                            "#stackedWidget_top, #stackedWidget, #page_name, #page_editName, #page_main, "
                            "#page_connectConfirm, #page_disconnectConfirm, #frame_levels, #frame_stats, "
                            "#frame_pushButton_pause, #frame_pushButton_disconnect, #frame_pushButton_call, "
                            "#frame_cancel, #frame_ok, QSlider, #label_question, #scrollArea_panelWhole, #widget_panelWhole, "
                            "#scrollArea_panelWhole > QWidget { background: transparent; }\n"
                            "QPushButton[flat=\"true\"] { background: transparent; border: none; }\n");
    // The sheet is replaced whole. The call-row and microphone buttons have sheets of their own,
    // which win over this one. The change also sends StyleChange to the widgets inside, on which
    // ConfirmRow and eventFilter measure their texts again.
    setStyleSheet(sheet);
}

bool HLMB_ConfButtonWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labelName && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        on_pushButton_editName_released();
    if (watched == m_muteBackground && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
                                        event->type() == QEvent::StyleChange))
        elideMuteBackground();
    // fitCallRow sets the row's height, which brings another Resize back here. Reacting to a new
    // width alone keeps the two from calling each other without end.
    if (watched == m_callRow && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent *>(event)->size().width() != static_cast<QResizeEvent *>(event)->oldSize().width())
        fitCallRow();
    // a new height of the panel, or rows above the log shown or hidden
    if ((watched == m_whole && event->type() == QEvent::Resize) ||
        (watched == m_content && event->type() == QEvent::LayoutRequest))
        fitLog();
    // The filter looks at the events but does not consume them; the watched widgets still handle
    // them as usual.
    return QWidget::eventFilter(watched, event);
}

void HLMB_ConfButtonWidget::elideMuteBackground()
{
    // The text is taken afresh because the box may already show a shortened one. It must stay the
    // same string as in buildMicrophoneSettings, or the text would change at the first resize.
    const QString full = tr("Mute the background when no voice");
    const QFontMetrics metrics = m_muteBackground->fontMetrics();
    // what the box and its spacing take beside the text, as the style measures it
    const int textWidth = metrics.horizontalAdvance(full);
    QStyleOptionButton option;
    option.initFrom(m_muteBackground);
    option.text = full;
    // Measures the box for the whole text and subtracts the text: 230 less 205 leaves 25 for the
    // indicator and its spacing. A box 180 wide then has 155 for the words.
    const int besides = m_muteBackground->style()
                            ->sizeFromContents(QStyle::CT_CheckBox, &option, QSize(textWidth, metrics.height()),
                                               m_muteBackground)
                            .width() -
                        textWidth;
    const QString shown = metrics.elidedText(full, Qt::ElideRight, qMax(0, m_muteBackground->width() - besides));
    // Setting a text makes the layout work again, so an unchanged one is left alone. The tool tip
    // below is set just while words are missing.
    if (m_muteBackground->text() != shown)
        m_muteBackground->setText(shown);
    m_muteBackground->setToolTip(shown == full ? QString() : full);
}

// ---------------------------------------------------------------------------------------------
// Thresholds

int HLMB_ConfButtonWidget::talkingThreshold(int voiceLevel)
{
    // Out-of-range positions are pulled to the nearest end before the lookup: 4 gives 1500, 0
    // counts as 1 and gives 0, 9 counts as 5 and gives 3000.
    return kThresholds[qBound(1, voiceLevel, 5) - 1];
}

int HLMB_ConfButtonWidget::silenceThreshold(int silenceTime)
{
    // The 5 skips the voice level half: position 2 reads entry 6, which is 1500.
    return kThresholds[5 + qBound(1, silenceTime, 5) - 1];
}

namespace {
// Finds the slider position whose threshold is closest to value; first is 0 for the voice level
// half and 5 for the silence half. The comparison is strict, so a tie goes to the lower position:
// 1000 lies 500 from both 500 and 1500 in the first half and gives 3. Values beyond the table give
// position 1 or 5.
int nearestPosition(int value, int first)
{
    int best = 1;
    for (int p = 1; p <= 5; ++p) {
        if (qAbs(kThresholds[first + p - 1] - value) < qAbs(kThresholds[first + best - 1] - value))
            best = p;
    }
    return best;
}
} // namespace

// The way back from talkingThreshold. The entries of a half all differ, so a threshold from the
// table returns to exactly its own position; other values are rounded to the nearest.
int HLMB_ConfButtonWidget::voiceLevelOf(int talkingTh)
{
    return nearestPosition(talkingTh, 0);
}

int HLMB_ConfButtonWidget::silenceTimeOf(int silenceTh)
{
    return nearestPosition(silenceTh, 5);
}

// Hands out thresholds, not slider positions, and fills both also when the box is not ticked; the
// return value tells whether they are to be applied.
bool HLMB_ConfButtonWidget::getDropSilenceSettings(int &talkingTh, int &silenceTh) const
{
    talkingTh = talkingThreshold(m_voiceLevel->value());
    silenceTh = silenceThreshold(m_silenceTime->value());
    return m_muteBackground->isChecked();
}

void HLMB_ConfButtonWidget::setSliders(int voiceLevel, int silenceTime)
{
    // setValue would otherwise run the valueChanged slots, which emit conferenceDropSilence and
    // mark the conference as modified although the user touched nothing. With the signals blocked
    // the labels have to be refreshed by hand at the end.
    const QSignalBlocker a(m_voiceLevel);
    const QSignalBlocker b(m_silenceTime);
    // rows from before the conference settings hold values that are no positions
    m_voiceLevel->setValue(voiceLevel >= 1 && voiceLevel <= 5 ? voiceLevel : DefaultVoiceLevel);
    m_silenceTime->setValue(silenceTime >= 1 && silenceTime <= 5 ? silenceTime : DefaultSilenceTime);
    refreshLevelLabels();
}

void HLMB_ConfButtonWidget::refreshLevelLabels()
{
    const auto text = [](int value, int defaultValue) {
        return value == defaultValue ? QString::number(value) + QLatin1Char(' ') + tr("(default)") : QString::number(value);
    };
    m_voiceLevelValue->setText(text(m_voiceLevel->value(), DefaultVoiceLevel));
    m_silenceTimeValue->setText(text(m_silenceTime->value(), DefaultSilenceTime));
}

void HLMB_ConfButtonWidget::setDropSilence(bool dropSilence, int voiceLevel, int silenceTime)
{
    // setChecked does not emit clicked, so taking over a state sends nothing back. The bounds
    // below turn a position of 9 into 5; without them setSliders would fall back to its default.
    m_muteBackground->setChecked(dropSilence);
    setSliders(qBound(1, voiceLevel, 5), qBound(1, silenceTime, 5));
}

void HLMB_ConfButtonWidget::sendDropSilence()
{
    int talking = 0;
    int silence = 0;
    // The box and both thresholds go out together whichever of them changed, with m_inCall telling
    // the receiver whether a call is running.
    const bool drop = getDropSilenceSettings(talking, silence);
    emit conferenceDropSilence(drop, talking, silence, m_inCall);
}

// ---------------------------------------------------------------------------------------------
// Settings and state

void HLMB_ConfButtonWidget::clearConference()
{
    // The flags are set directly, since setConferenceInCallState would log the end of a
    // conference. The conference name and the start stamp are left as they are.
    m_inCall = m_paused = m_endedByConsole = false;
    m_confirmTimer.stop();
    setConferenceStats(0, 0, 0);
    m_callRow->setCurrentWidget(m_pageMain);
    m_logs->clear();
    m_denoising->setChecked(true);
    m_muteBackground->setChecked(true);
    m_onlyOneSpeaks->setChecked(false);
    setSliders(DefaultVoiceLevel, DefaultSilenceTime);
    m_levels->hide();
    m_top->setCurrentWidget(m_pageName);
    setPauseState(false);
    // refreshInCallControls reads m_micMode and m_inCall, so both have their new values before it
    // is called.
    m_micMode = MicMode_Normal;
    emit sendMicModeToConfDesktop(MicMode_Normal);
    refreshInCallControls();
    setModifiedMark(false);
}

void HLMB_ConfButtonWidget::setModifiedMark(bool modified)
{
    m_modified = modified;
    m_save->setIcon(QIcon(modified ? kSaveDotIcon : kSaveIcon));
}

void HLMB_ConfButtonWidget::setConferenceModified()
{
    setModifiedMark(true);
}

// Gives what is to be stored: slider positions instead of thresholds, and a microphone mode that
// is either Broadcast or Normal. setConferenceSettings takes the same form back.
tConferenceSettings HLMB_ConfButtonWidget::getConferenceSettings() const
{
    tConferenceSettings s;
    s.microphoneMode = m_onlyOneSpeaks->isChecked() ? MicMode_Broadcast : MicMode_Normal;
    s.denoising = m_denoising->isChecked();
    s.muteBackground = m_muteBackground->isChecked();
    s.voiceLevel = m_voiceLevel->value();
    s.silenceTime = m_silenceTime->value();
    return s;
}

void HLMB_ConfButtonWidget::setConferenceSettings(const tConferenceSettings &s)
{
    // A stored mode other than Broadcast counts as Normal. Ticking the box by code does not run
    // its click slot, so the mode is announced here. The modified mark is not touched.
    m_micMode = s.microphoneMode == MicMode_Broadcast ? MicMode_Broadcast : MicMode_Normal;
    emit sendMicModeToConfDesktop(tMICROPHONE_MODE(m_micMode));
    refreshInCallControls();
    m_onlyOneSpeaks->setChecked(m_micMode == MicMode_Broadcast);
    m_denoising->setChecked(s.denoising);
    m_muteBackground->setChecked(s.muteBackground);
    setSliders(s.voiceLevel, s.silenceTime);
    m_levels->hide();
}

bool HLMB_ConfButtonWidget::isDenoiseChecked() const
{
    return m_denoising->isChecked();
}

void HLMB_ConfButtonWidget::setDenoiseChecked(bool checked)
{
    m_denoising->setChecked(checked);
}

QString HLMB_ConfButtonWidget::getConferenceName() const
{
    // Read from the edit field and not from the label: while the field is open this is the text
    // typed so far.
    return m_editName->text();
}

void HLMB_ConfButtonWidget::setConferenceName(const QString &name)
{
    // Label and field get the same shortened text; setMaxLength bounds what is typed, this bounds
    // what comes from the program.
    m_labelName->setText(name.left(NameMaxLength));
    m_editName->setText(name.left(NameMaxLength));
}

void HLMB_ConfButtonWidget::setConferenceInCallState(bool inCall)
{
    // A repeated report of the same state ends here, so the end of a conference is logged once.
    if (inCall == m_inCall)
        return;
    m_inCall = inCall;
    // m_endedByConsole was set when the operator confirmed the hang-up; otherwise the end is
    // logged as coming from the PBX. It is cleared below so that it cannot colour the next call's
    // end.
    if (!inCall)
        addConferenceLog(QString(), QString(), m_endedByConsole ? ConfLog_ConferenceFinishedByConsole : ConfLog_ConferenceFinished);
    refreshInCallControls();
    m_endedByConsole = false;
}

void HLMB_ConfButtonWidget::leaveCallForLostLink(bool tell)
{
    // No end is logged here, because it is not known whether the conference ended. As m_inCall is
    // cleared below, a later setConferenceInCallState(false) finds nothing to change and adds no
    // such line either.
    if (tell)
        addConferenceLog(QString(), QString(), ConfLog_LinkLost);
    m_inCall = m_endedByConsole = false;
    // a hang-up half confirmed belongs to the call that is out of reach
    if (m_callRow->currentWidget() == m_pageDisconnectConfirm) {
        m_confirmTimer.stop();
        m_callRow->setCurrentWidget(m_pageMain);
    }
    refreshInCallControls();
}

void HLMB_ConfButtonWidget::setConferenceStats(int all, int ringing, int connected)
{
    m_statAll->setText(QString::number(all));
    m_statRinging->setText(QString::number(ringing));
    m_statConnected->setText(QString::number(connected));
}

void HLMB_ConfButtonWidget::setPauseState(bool paused)
{
    // The button names the next action and not the state: while paused it offers to start the
    // conversation. on_pushButton_pause_released only asks for the change; the look follows when
    // this is called.
    m_paused = paused;
    m_pause->setIcon(whiteIcon(paused ? QStringLiteral(":/Icons/recPlayer/play_black.png")
                                      : QStringLiteral(":/Icons/recPlayer/pause_black.png")));
    m_pause->setText(paused ? tr("Start conversation") : tr("Pause conversation"));
}

void HLMB_ConfButtonWidget::setButtonState(bool selected)
{
    m_selected = selected;
    applyStyle();
}

void HLMB_ConfButtonWidget::refreshInCallControls()
{
    // Works from m_inCall and m_micMode alone, so callers set these first. Closing is disabled
    // during a call, in line with tryToCloseConference, which refuses it as well.
    m_frameCall->setVisible(!m_inCall);
    m_close->setEnabled(!m_inCall);
    m_frameDisconnect->setVisible(m_inCall);
    m_framePause->setVisible(m_inCall);
    m_allMicOff->setVisible(m_inCall);
    // While only one may speak, the button that turns all microphones on is not offered, even in a
    // call.
    m_allMicOn->setVisible(m_inCall && m_micMode != MicMode_Broadcast);
}

// Returns true when the conference stays open (in a call, cancelled, or not saved) and false once
// closeConference has been emitted. Callers have to read it as "still open", not as success.
bool HLMB_ConfButtonWidget::tryToCloseConference()
{
    if (m_inCall)
        return true;
    if (m_modified) {
        const auto answer = QMessageBoxMultiLang::warning(
            this, tr("Warning"), tr("The conference is modified. Save changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        // The emit gives back the answer of the connected slot, and false where none is connected,
        // so without a receiver the conference stays open too.
        if (answer == QMessageBox::Yes) {
            // a conference whose save failed stays open: closing it would lose it
            if (!emit saveToDb(false, QString()))
                return true;
            setModifiedMark(false);
        } else if (answer != QMessageBox::No) {
            return true;
        }
    }
    emit closeConference();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Event log

void HLMB_ConfButtonWidget::addConferenceLog(const QString &name, const QString &number, tCONF_LOG_CMD cmd,
                                             const QString &data)
{
    Q_UNUSED(data)
    if (cmd == ConfLog_ClearLog) {
        m_logs->clear();
        return;
    }
    // A line reads like "14:05:09  Mic off: 205". The name is preferred, and the number stands in
    // when the name is empty.
    QString line = QTime::currentTime().toString(QStringLiteral("hh:mm:ss ")) + QLatin1Char(' ') + logCommandText(cmd);
    if (hasMember(cmd))
        line += QStringLiteral(": ") + (name.isEmpty() ? number : name);
    // names and numbers are plain text: a line is a paragraph of its own, never parsed
    QTextCursor cursor(m_logs->document());
    cursor.movePosition(QTextCursor::End);
    // A new paragraph is started only behind an existing line; otherwise the log would begin with
    // an empty one.
    if (!m_logs->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
}

QString HLMB_ConfButtonWidget::logText() const
{
    return m_logs->toPlainText();
}

QString HLMB_ConfButtonWidget::proposedLogFile() const
{
    // the conference name becomes part of a file name: nothing of it may leave the folder
    QString name = getConferenceName();
    // Path separators, other signs file systems reserve and control characters become underscores:
    // "Sales/West" turns into "Sales_West".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    // A leading dot is replaced as well, so ".." becomes "_.". An empty name does not start with a
    // dot, so name[0] is not touched then.
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    // The stamp is taken when a call is confirmed and not when the log is saved, so saving twice
    // in one call proposes the same file.
    return PlatformUser::downloadFolder() + QLatin1Char('/') + tr("Conference") +
           QLatin1Char('_') + name + QLatin1Char('_') + m_startStamp + QStringLiteral(".txt");
}

void HLMB_ConfButtonWidget::on_pushButton_saveLogs_released()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save file as..."), proposedLogFile(),
                                                      tr("All Files (*)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (QFile::exists(path))
        QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << "HLMB_ConfButtonWidget::on_pushButton_saveLogs_released" << "cannot write" << path << file.errorString();
        QMessageBoxMultiLang::critical(this, tr("Save error"),
                                       tr("The event log could not be written to %1: %2").arg(path, file.errorString()),
                                       QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    QTextStream out(&file);
    // The codec has to be set before the first text goes out, or names would be written in the
    // system's own encoding. The stream is declared after the file, so it is destroyed first and
    // writes its buffer while the file is still open.
    out.setCodec("UTF-8");
    out << logText();
}

// ---------------------------------------------------------------------------------------------
// Controls

void HLMB_ConfButtonWidget::on_pushButton_editName_released()
{
    // The field starts from the shown name each time, so text typed earlier but not confirmed does
    // not come back.
    m_editName->setText(m_labelName->text());
    m_top->setCurrentWidget(m_pageEditName);
    // The panel's buttons take no focus, so the field has to be given it for typing to work at
    // once.
    m_editName->setFocus();
}

void HLMB_ConfButtonWidget::on_pushButton_changeNameConfirm_released()
{
    // A confirmed name marks the conference as modified even when the text is the same.
    setModifiedMark(true);
    m_top->setCurrentWidget(m_pageName);
    m_labelName->setText(m_editName->text());
    emit conferenceChnageName(m_editName->text());
}

void HLMB_ConfButtonWidget::on_pushButton_close_released()
{
    tryToCloseConference();
}

void HLMB_ConfButtonWidget::on_pushButton_call_released()
{
    // Nothing is called yet: the row shows the question and the timer starts. Confirm, cancel or
    // the timeout each stop the timer and bring the main page back.
    m_callRow->setCurrentWidget(m_pageConnectConfirm);
    m_confirmTimer.start();
}

void HLMB_ConfButtonWidget::on_pushButton_ConnectConfirm_released()
{
    m_confirmTimer.stop();
    // The log covers one call, so it is emptied when the next one is confirmed. The begin line is
    // written before conferenceCall is emitted, so lines added by its receivers come after it.
    // m_inCall is not set here but by setConferenceInCallState.
    m_logs->clear();
    addConferenceLog(getConferenceName(), QString(), ConfLog_ConferenceBegin);
    m_startStamp = QDateTime::currentDateTime().toString(QStringLiteral("HHmmss_ddMMyyyy"));
    addConferenceLog(QString(), QString(), m_onlyOneSpeaks->isChecked() ? ConfLog_OnlyOneSpeaksOn : ConfLog_OnlyOneSpeaksOff);
    emit conferenceCall();
    m_callRow->setCurrentWidget(m_pageMain);
}

void HLMB_ConfButtonWidget::on_pushButton_connectCancel_released()
{
    m_confirmTimer.stop();
    m_callRow->setCurrentWidget(m_pageMain);
}

void HLMB_ConfButtonWidget::on_pushButton_disconnect_released()
{
    m_callRow->setCurrentWidget(m_pageDisconnectConfirm);
    m_confirmTimer.start();
}

void HLMB_ConfButtonWidget::on_pushButton_disconnectConfirm_released()
{
    // Set before the signal goes out, because a receiver may report the end at once through
    // setConferenceInCallState, which reads this flag to choose the log line.
    m_endedByConsole = true;
    m_confirmTimer.stop();
    emit hangUpButtonPressed();
    m_callRow->setCurrentWidget(m_pageMain);
}

void HLMB_ConfButtonWidget::on_pushButton_disconnectCancel_released()
{
    m_endedByConsole = false;
    m_confirmTimer.stop();
    m_callRow->setCurrentWidget(m_pageMain);
}

void HLMB_ConfButtonWidget::onConfirmTimeout()
{
    // the row goes back by itself: the operator is told that nothing was done, where she looks
    const QString notice = m_callRow->currentWidget() == m_pageDisconnectConfirm
                               ? tr("Not confirmed within 5 seconds: the conference goes on.")
                               : tr("Not confirmed within 5 seconds: the conference was not called.");
    // The notice had to be chosen above, while the question page was still the current one. Both
    // texts spell out the 5 seconds, so a new ConfirmMs needs new texts and translations.
    m_endedByConsole = false;
    m_callRow->setCurrentWidget(m_pageMain);
    m_confirmTimer.stop();
    // A panel that is hidden, for example behind another tab, shows no tool tip over whatever is
    // in front of it.
    if (isVisible())
        QToolTip::showText(m_callRow->mapToGlobal(QPoint(0, m_callRow->height())), notice, m_callRow);
}

void HLMB_ConfButtonWidget::on_pushButton_pause_released()
{
    // Asks for the opposite of the present state; m_paused itself changes only through
    // setPauseState.
    if (m_inCall)
        emit conferencePause(!m_paused);
}

void HLMB_ConfButtonWidget::on_pushButton_allMicOff_released()
{
    addConferenceLog(QString(), QString(), ConfLog_MicOffAll);
    // The same request as from the box for one speaker, but the box, m_micMode and the modified
    // mark stay as they are: it acts on the running call, not on the conference's settings.
    emit setAcousticInConference(QStringLiteral("Broadcast"), QStringLiteral("0"));
}

void HLMB_ConfButtonWidget::on_pushButton_allMicOn_released()
{
    addConferenceLog(QString(), QString(), ConfLog_MicOnAll);
    emit setAcousticInConference(QStringLiteral("Normal"), QStringLiteral("0"));
}

void HLMB_ConfButtonWidget::on_checkBox_onlyOneSpeaks_clicked(bool checked)
{
    m_micMode = checked ? MicMode_Broadcast : MicMode_Normal;
    emit sendMicModeToConfDesktop(tMICROPHONE_MODE(m_micMode));
    refreshInCallControls();
    // Outside a call just the setting changes. In a call, ticking also sends the request, while
    // unticking is logged and brings back the button that turns all microphones on, which sends
    // the Normal request.
    if (m_inCall) {
        addConferenceLog(QString(), QString(), checked ? ConfLog_OnlyOneSpeaksOn : ConfLog_OnlyOneSpeaksOff);
        if (checked)
            emit setAcousticInConference(QStringLiteral("Broadcast"), QStringLiteral("0"));
    }
    setModifiedMark(true);
}

void HLMB_ConfButtonWidget::on_checkBox_denoising_clicked(bool checked)
{
    // The slot hangs on clicked, which comes from the user and not from setChecked, so neither the
    // unticking below nor setDenoiseChecked starts it again.
    emit conferenceDenoise(checked, m_inCall);
    // in a call the box shows only what the PBX confirms
    if (m_inCall)
        m_denoising->setChecked(false);
    setModifiedMark(true);
}

void HLMB_ConfButtonWidget::on_checkBox_muteBackground_clicked(bool checked)
{
    Q_UNUSED(checked)
    sendDropSilence();
    // sendDropSilence reads the box, so unticking has to wait until after it. setDropSilence ticks
    // it again with the state it is given.
    if (m_inCall)
        m_muteBackground->setChecked(false);
    setModifiedMark(true);
}

void HLMB_ConfButtonWidget::on_horizontalSlider_voiceLevel_valueChanged(int)
{
    // valueChanged also comes from changes made by code, which is why setSliders blocks it; what
    // arrives here counts as the user's change.
    refreshLevelLabels();
    sendDropSilence();
    setModifiedMark(true);
}

void HLMB_ConfButtonWidget::on_horizontalSlider_silenceTime_valueChanged(int)
{
    refreshLevelLabels();
    sendDropSilence();
    setModifiedMark(true);
}

void HLMB_ConfButtonWidget::on_pushButton_changeThresholds_released()
{
    // isHidden asks for the frame's own state. isVisible would also be false while a parent is
    // hidden, and the frame would then be opened instead of closed.
    m_levels->setVisible(m_levels->isHidden());
}

void HLMB_ConfButtonWidget::on_pushButton_save_released()
{
    const bool saved = emit saveToDb(false, QString());
    // The levels fold away and name editing ends whether or not the save succeeded; only the mark
    // depends on the result.
    m_levels->hide();
    m_top->setCurrentWidget(m_pageName);
    // a failed save keeps the mark: the conference still differs from what is stored
    if (saved)
        setModifiedMark(false);
}
