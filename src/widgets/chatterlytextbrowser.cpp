#include "chatterlytextbrowser.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {
const QString kSaveFile = QStringLiteral("##SAVE_FILE##");
const QString kViewFile = QStringLiteral("##VIEW_FILE##");
const QString kMailto = QStringLiteral("mailto:");
} // namespace

ChatterlyTextBrowser::ChatterlyTextBrowser(QWidget *parent)
    : QTextBrowser(parent), m_copyFile(new QAction(tr("Copy file"), this)),
      m_copyLink(new QAction(tr("Copy link"), this)), m_copyText(new QAction(tr("Copy text"), this))
{
    m_copyFile->setData(int(CopyFile));
    m_copyLink->setData(int(CopyLink));
    m_copyText->setData(int(CopyText));
    m_copyText->setShortcut(QKeySequence::Copy);

    setAcceptDrops(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse |
                            Qt::LinksAccessibleByKeyboard);
    // the owner acts on anchors through anchorClicked; the browser itself follows none
    setOpenLinks(false);
    setOpenExternalLinks(true);
    setAcceptRichText(true);
    setReadOnly(true);
    setMouseTracking(true);

    connect(this, QOverload<const QUrl &>::of(&QTextBrowser::highlighted), this, [this](const QUrl &url) { m_highlightedUrl = url; });
    connect(this, &QTextEdit::copyAvailable, this, &ChatterlyTextBrowser::setCopyAvailable);
    connect(this, &QTextEdit::selectionChanged, this,
            [this] { emit selectedText(textCursor().selection().toPlainText()); });
}

void ChatterlyTextBrowser::setCopyAvailable(bool available)
{
    qDebug() << "ChatterlyTextBrowser::setCopyAvailable" << available;
    m_copyAvailable = available;
}

void ChatterlyTextBrowser::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        emit mousePressOnEditorsBrowser();
    }
    // a right press keeps a selection for the context menu
    if (!m_copyAvailable)
        QTextBrowser::mousePressEvent(event);
}

void ChatterlyTextBrowser::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = new QMenu;
    menu->setStyleSheet(QString());
    QString text;
    // the link under the pointer; the last hovered one when the menu came from the keyboard
    const QString link = event->reason() == QContextMenuEvent::Mouse ? anchorAt(event->pos())
                                                                     : m_highlightedUrl.toString();
    if (m_copyAvailable) {
        text = textCursor().selection().toPlainText();
        menu->addAction(m_copyText);
    } else if (!link.isEmpty()) {
        if (link.startsWith(QLatin1String("##"))) {
            if (link.startsWith(kSaveFile) || link.startsWith(kViewFile))
                menu->addAction(m_copyFile);
        } else {
            menu->addAction(m_copyLink);
        }
    } else {
        // the bubble's first table row shows as selected: that is what gets copied
        QTextCursor cursor(document());
        cursor.setPosition(1);
        cursor.movePosition(QTextCursor::NextRow, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
        text = toPlainText();
        // the bubble ends with its time, which is not part of the message
        static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d"));
        QRegularExpressionMatch last;
        for (auto it = time.globalMatch(text); it.hasNext();)
            last = it.next();
        if (last.hasMatch())
            text.truncate(last.capturedStart());
        text = text.trimmed();
        menu->addAction(m_copyText);
    }

    // the menu runs its own event loop, in which the list view may close this editor
    QPointer<ChatterlyTextBrowser> self(this);
    emit setLockEditors(true);
    const bool empty = menu->actions().isEmpty();
    QAction *chosen = empty ? nullptr : menu->exec(event->globalPos());
    delete menu;
    if (!self)
        return;
    emit setLockEditors(false);
    // Nothing to copy (one of the program's own marks): what lies beneath may have a menu of its
    // own there (the row of a message that was not sent offers to send it again).
    if (empty)
        event->ignore();
    if (!chosen)
        return;

    switch (chosen->data().toInt()) {
    case CopyFile: {
        QString path = link;
        if (path.startsWith(kSaveFile))
            path.remove(0, kSaveFile.size());
        else if (path.startsWith(kViewFile))
            path.remove(0, kViewFile.size());
        // the bubble's own anchors carry their parameter percent-encoded where it holds a "%" or
        // a quote
        path = QUrl::fromPercentEncoding(path.toUtf8());
        emit copyToClipboard(QUrl::fromLocalFile(path).toString(), true);
        break;
    }
    case CopyLink: {
        QString address = link;
        if (address.startsWith(kMailto))
            address.remove(0, kMailto.size());
        emit copyToClipboard(address, false);
        break;
    }
    case CopyText:
        emit copyToClipboard(text, false);
        break;
    default:
        break;
    }
}
