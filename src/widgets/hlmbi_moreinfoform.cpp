#include "hlmbi_moreinfoform.h"

#include "linkopener.h"

#include <QApplication>
#include <QKeyEvent>

HLMBi_MoreInfoForm::HLMBi_MoreInfoForm(QWidget *parent) : QTextBrowser(parent)
{
    setWindowFlags(Qt::Popup);
    setReadOnly(true);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { LinkOpener::openLink(url); });
    resize(320, 200);
}

void HLMBi_MoreInfoForm::setHtml(const QString &html)
{
    clear();
    document()->setDefaultFont(QApplication::font());
    setFont(QApplication::font());
    insertHtml(html);
    moveCursor(QTextCursor::Start);
}

void HLMBi_MoreInfoForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
