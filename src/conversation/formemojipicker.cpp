/*
 * Shows pages of emoji in a text browser and sorts its link clicks: a link holding the marker
 * leaves as emojiPicked, another one loads as the next page. Keyboard focus belongs to the form
 * itself, because losing it is what hides the window.
 */
#include "formemojipicker.h"
#include "ui_formemojipicker.h"

#include <QDebug>

const QString FormEmojiPicker::firstPage = QStringLiteral("qrc:/emoij/smile.html");
const QString FormEmojiPicker::marker = QStringLiteral("##EMOJI##");

FormEmojiPicker::FormEmojiPicker(QWidget *parent) : QWidget(parent), ui(new Ui::FormEmojiPicker)
{
    ui->setupUi(this);
    ui->textBrowser_allEmoji->viewport()->setAutoFillBackground(false);
    ui->textBrowser_allEmoji->setStyleSheet(QStringLiteral("background: transparent; border: 0px; font-size:16pt;"));
    // the browser's own link handling would try to open "##EMOJI##…" as a page
    ui->textBrowser_allEmoji->setOpenLinks(false);
    // A click that moved the focus into the browser would reach focusOutEvent and hide the form.
    ui->textBrowser_allEmoji->setFocusPolicy(Qt::NoFocus);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

FormEmojiPicker::~FormEmojiPicker()
{
    delete ui;
}

QTextBrowser *FormEmojiPicker::browser() const
{
    return ui->textBrowser_allEmoji;
}

void FormEmojiPicker::on_textBrowser_allEmoji_anchorClicked(const QUrl &url)
{
    const QString text = url.toString();
    qDebug() << "FormEmojiPicker::on_textBrowser_allEmoji_anchorClicked" << url << text;
    // For "qrc:/emoij/smile.html##EMOJI##x" the marker is found at 21, and the text from there on
    // is emitted without the page's address.
    const int at = text.lastIndexOf(marker);
    if (at >= 0) {
        // the browser resolves the link against the page's address: the marker follows the page
        emit emojiPicked(QUrl(text.mid(at), QUrl::TolerantMode));
        return;
    }
    ui->textBrowser_allEmoji->setSource(QUrl(text));
}

void FormEmojiPicker::focusOutEvent(QFocusEvent *event)
{
    hide();
    QWidget::focusOutEvent(event);
}

void FormEmojiPicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ui->textBrowser_allEmoji->setSource(QUrl(firstPage));
    raise();
    // Without the focus taken here, no focus-out would come later to close the window.
    setFocus(Qt::OtherFocusReason);
}
