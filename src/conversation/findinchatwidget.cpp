/*
 * Relays between the search bar's controls and the conversation, holding no search state of its
 * own. Edited text leaves through searchTextInChat, the close button through searchCancel, and the
 * owner returns its result through setFoundCount. The on_… slots are connected by name in setupUi,
 * so renaming a slot or its control breaks the link silently.
 */
#include "findinchatwidget.h"
#include "ui_findinchatwidget.h"

#include "conversationmanipulation.h"

#include <QKeyEvent>

FindInChatWidget::FindInChatWidget(QWidget *parent) : QWidget(parent), ui(new Ui::FindInChatWidget)
{
    ui->setupUi(this);
    focusAndClear();
    setAttribute(Qt::WA_NoSystemBackground);
    ui->lineEdit_findText->setFont(ConversationManipulation::bubbleFont());
    ui->label_cnt->setFont(ConversationManipulation::bubbleFont());
    // The bar floats over the conversation and its glyphs are dark: it keeps a light surface of
    // its own in both looks.
    ui->frame_searching->setStyleSheet(QStringLiteral(
        "QFrame#frame_searching{ background-color: #fafafa; border: 1px solid #c4c4c4; border-radius: 4px; }"
        "QLabel{ color: #202020; background: transparent; }"
        "QLineEdit{ background-color: #ffffff; color: #202020; border: 1px solid #c4c4c4; border-radius: 3px; }"));
}

FindInChatWidget::~FindInChatWidget()
{
    delete ui;
}

// Clearing a field that held text also fires textChanged, so a search for the empty text goes out;
// an already empty field sends nothing.
void FindInChatWidget::focusAndClear()
{
    ui->lineEdit_findText->setFocus(Qt::OtherFocusReason);
    ui->lineEdit_findText->clear();
}

void FindInChatWidget::setFoundCount(int current, int all)
{
    ui->label_cnt->setText(QString::number(current) + QLatin1Char('/') + QString::number(all));
}

bool FindInChatWidget::handleKey(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if ((event->key() == Qt::Key_F3 && shift) || event->key() == Qt::Key_Up) {
        // Emitting the button's released signal runs whatever is connected to it, without the
        // button being pressed or focused.
        emit ui->pushButton_prev->released();
        return true;
    }
    if ((event->key() == Qt::Key_F3 && !shift) || event->key() == Qt::Key_Down) {
        emit ui->pushButton_next->released();
        return true;
    }
    return false;
}

void FindInChatWidget::on_lineEdit_findText_textChanged(const QString &text)
{
    emit searchTextInChat(text, true);
}

void FindInChatWidget::on_pushButton_openClose_released()
{
    emit searchCancel();
}
