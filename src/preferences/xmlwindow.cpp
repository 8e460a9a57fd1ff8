#include "xmlwindow.h"
#include "ui_xmlwindow.h"

#include "appglobals.h"
#include "qmessageboxmultilang.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {
int blocksOf(const QString &text) { return text.count(QLatin1Char('\n')) + 1; }
} // namespace

XMLWindow::XMLWindow(QWidget *parent)
    : QWidget(parent),
      ui(new Ui::XMLWindow),
      connectedIcon(QStringLiteral(":/Icons/dialquin/Resources/appstreegreen1.png")),
      disconnectedIcon(QStringLiteral(":/Icons/dialquin/Resources/appstreegray1.png"))
{
    ui->setupUi(this);
    ui->plainTextEdit->setMaximumBlockCount(maxBlocks);

    const int fontId = QFontDatabase::addApplicationFont(QStringLiteral(":/Fonts/Roboto-Regular.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    QFont paneFont = families.isEmpty() ? ui->plainTextEdit->font() : QFont(families.first());
    paneFont.setPointSize(9);
    ui->plainTextEdit->setFont(paneFont);

    const QColor ink(90, 90, 90);
    for (QWidget *w : {static_cast<QWidget *>(ui->plainTextEdit), static_cast<QWidget *>(ui->lineEditFind)}) {
        QPalette p = w->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, QPalette::Text, ink);
        w->setPalette(p);
    }
    // the dark look exists only in the console; elsewhere white text would stand on white
    if (AppGlobals::isConsoleMode() && AppGlobals::isDarkMode())
        ui->plainTextEdit->setStyleSheet(QStringLiteral("color: white;"));

    ui->frame_calls->hide();
    connect(ui->pushButton_clear, &QPushButton::released, ui->plainTextEdit, &QPlainTextEdit::clear);
    setWindowIcon(disconnectedIcon);
}

XMLWindow::~XMLWindow() { delete ui; }

void XMLWindow::appendXmlLine(const QString &text)
{
    if (loggingHalted)
        return;
    if (isVisible()) {
        ui->plainTextEdit->appendPlainText(text);
        return;
    }
    m_pending << text;
    m_pendingBlocks += blocksOf(text);
    m_pendingChars += text.size();
    // the oldest entries would leave the pane at once: they need not wait; and a sync of large
    // frames must not pile up for a window nobody may ever open
    while (m_pending.size() > 1
           && (m_pendingBlocks - blocksOf(m_pending.first()) >= maxBlocks || m_pendingChars > maxPendingChars)) {
        m_pendingBlocks -= blocksOf(m_pending.first());
        m_pendingChars -= m_pending.takeFirst().size();
    }
}

void XMLWindow::flushPending()
{
    if (m_pending.isEmpty())
        return;
    // one paragraph per entry, as if each had been appended on its own
    ui->plainTextEdit->appendPlainText(m_pending.join(QLatin1Char('\n')));
    m_pending.clear();
    m_pendingBlocks = 0;
    m_pendingChars = 0;
}

void XMLWindow::setHeldEntries(std::function<QStringList(bool shown)> exchange)
{
    m_heldEntries = std::move(exchange);
    if (m_heldEntries && !isVisible())
        m_heldEntries(false);
}

void XMLWindow::showEvent(QShowEvent *event)
{
    flushPending();
    // the held entries came after those that reached the window while it was hidden
    // (dropped if the view was halted, as those that came through appendXmlLine)
    const QStringList held = m_heldEntries ? m_heldEntries(true) : QStringList();
    if (!held.isEmpty() && !loggingHalted)
        ui->plainTextEdit->appendPlainText(held.join(QLatin1Char('\n')));
    QWidget::showEvent(event);
}

void XMLWindow::hideEvent(QHideEvent *event)
{
    if (m_heldEntries)
        m_heldEntries(false);
    QWidget::hideEvent(event);
}

// The watchdog's answer comes every few seconds: a new icon each time would send its change
// to every widget of the window.
void XMLWindow::changeIconConnected()
{
    if (!m_showsConnected)
        setWindowIcon(connectedIcon);
    m_showsConnected = true;
}

void XMLWindow::changeIconDisconected()
{
    if (m_showsConnected)
        setWindowIcon(disconnectedIcon);
    m_showsConnected = false;
}

void XMLWindow::changeIconWDOKRead() { changeIconConnected(); }

void XMLWindow::setTextEditWindowVisible(bool setVisible)
{
    setVisible ? show() : hide();
    if (setVisible) {
        raise();
        activateWindow();
    }
}

void XMLWindow::setCurrentCR(const QString &cr) { ui->label_currentCR->setText(tr("Current CR: %1").arg(cr)); }

void XMLWindow::setCurrentState(const QString &state)
{
    ui->label_currentState->setText(tr("Current state: %1").arg(state));
}

void XMLWindow::setHoldedCR(const QString &cr) { ui->label_holdedCR->setText(tr("Holded CR: %1").arg(cr)); }

void XMLWindow::setHoldedState(const QString &state)
{
    ui->label_holdedState->setText(tr("Holded state: %1").arg(state));
}

void XMLWindow::setInCall(bool val)
{
    ui->label_inCall->setText(val ? tr("In Call: true") : tr("In Call: false"));
}

void XMLWindow::setInHold(bool val)
{
    ui->label_inHold->setText(val ? tr("In Hold: true") : tr("In Hold: false"));
}

void XMLWindow::find(bool backwards)
{
    const QString phrase = ui->lineEditFind->text();
    if (phrase.isEmpty())
        return;
    ui->plainTextEdit->find(phrase, backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags());
}

void XMLWindow::on_pushButtonFind_released() { find(false); }

void XMLWindow::on_pushButton_released() { find(true); }

void XMLWindow::on_pushButton_2_released() { ui->plainTextEdit->moveCursor(QTextCursor::Start); }

void XMLWindow::on_pushButton_3_released() { ui->plainTextEdit->moveCursor(QTextCursor::End); }

void XMLWindow::on_pushButton_4_released()
{
    QTextDocument *document = ui->plainTextEdit->document();
    if (highlightApplied) {
        QTextCursor all(document);
        all.select(QTextCursor::Document);
        all.setCharFormat(QTextCharFormat());
        highlightApplied = false;
    }
    const QString phrase = ui->lineEditFind->text();
    if (phrase.isEmpty()) {
        QMessageBoxMultiLang::information(this, tr("Search field is empty"),
                                          tr("Provide a phrase to perform the search with."), QMessageBox::Ok,
                                          QMessageBox::Ok);
        return;
    }
    QTextCharFormat marked;
    marked.setForeground(Qt::blue);
    marked.setBackground(Qt::yellow);
    bool found = false;
    QTextCursor edit(document);
    edit.beginEditBlock();
    QTextCursor hit(document);
    for (;;) {
        hit = document->find(phrase, hit);
        if (hit.isNull())
            break;
        found = true;
        hit.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        hit.mergeCharFormat(marked);
    }
    edit.endEditBlock();
    highlightApplied = true;
    if (!found)
        QMessageBoxMultiLang::information(this, tr("Could not find the phrase"),
                                          tr("The phrase you are looking for was not used in the XML."),
                                          QMessageBox::Ok, QMessageBox::Ok);
}

void XMLWindow::on_pushButton_halt_clicked()
{
    loggingHalted = !loggingHalted;
    ui->pushButton_halt->setText(loggingHalted ? tr("Resume") : tr("Halt"));
}
