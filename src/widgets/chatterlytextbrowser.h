#pragma once
// The read-only rich-text view of a conversation bubble. Its context menu copies the file, the
// link or the text under the pointer through copyToClipboard; its owner handles the anchors
// (anchorClicked), since the browser opens none itself.

#include <QTextBrowser>
#include <QUrl>

class QAction;

class ChatterlyTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    // data of the context menu's entries
    enum MenuEntry { CopyFile = 170, CopyLink = 187, CopyText = 204 };

    explicit ChatterlyTextBrowser(QWidget *parent = nullptr);

signals:
    void copyToClipboard(QString s, bool isFile);
    void setLockEditors(bool lock);
    void selectedText(QString text);
    void mousePressOnEditorsBrowser();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setCopyAvailable(bool available);

    QAction *m_copyFile;
    QAction *m_copyLink;
    QAction *m_copyText;
    QUrl m_highlightedUrl;
    bool m_copyAvailable = false;
};
