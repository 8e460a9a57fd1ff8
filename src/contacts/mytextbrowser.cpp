#include "mytextbrowser.h"

#include <QScrollBar>

MyTextBrowser::MyTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setTextBackgroundColor(Qt::transparent);
    setMouseTracking(true);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { margin-top: -2px; background: transparent; border: none; }"));
    setAcceptRichText(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setOpenLinks(false);
    setOpenExternalLinks(true);
    setReadOnly(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(0);
}

void MyTextBrowser::mousePressEvent(QMouseEvent *e)
{
    // the plain widget ignores the press, so it travels on to the row
    QWidget::mousePressEvent(e);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void MyTextBrowser::scrollContentsBy(int dx, int dy)
{
    QTextBrowser::scrollContentsBy(dx, dy);
    QScrollBar *bar = verticalScrollBar();
    if (bar->value() != bar->minimum())
        bar->setValue(bar->minimum());
}
