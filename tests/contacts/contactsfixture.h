#pragma once
// Shared by the phone-book tests: a private data and settings folder per run, the bundled font,
// a catcher of every link the desktop is asked to open, screenshots in both looks, and the
// clicks on a link of a text browser.

#include "../common/paintwait.h"
#include "../common/windowshots.h"
#include "appglobals.h"
#include "startup.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <functional>

namespace ContactsFixture {

inline void useRunFolders(const QTemporaryDir &dir, const char *application)
{
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QString::fromLatin1(application));
    AppGlobals::initAlertSettings();
    AppGlobals::initGpsPermissionSettings();
    StartUp::applyFont(*qApp);
}

// Every link handed to the desktop, by scheme. Web and mail links may arrive; any other scheme
// (file, javascript, tel, a custom one) must never get this far.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    static QStringList schemes()
    {
        return {"http", "https", "mailto", "file", "javascript", "tel", "ftp", "data", "camera", "smb"};
    }
    UrlCatcher()
    {
        for (const QString &scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "take");
    }
    ~UrlCatcher() override
    {
        for (const QString &scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
    // links of a scheme that must never be opened
    QList<QUrl> forbidden() const
    {
        QList<QUrl> found;
        for (const QUrl &url : opened) {
            const QString scheme = url.scheme().toLower();
            if (scheme != "http" && scheme != "https" && scheme != "mailto")
                found << url;
        }
        return found;
    }

public slots:
    void take(const QUrl &url) { opened << url; }
};

// the targets of the links of a document, in order
inline QStringList anchors(const QTextDocument *document)
{
    QStringList found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty() && !found.contains(format.anchorHref()))
                found << format.anchorHref();
        }
    }
    return found;
}

// clicks the first link of the browser whose target starts with the text, as a user would
inline bool clickLink(QTextBrowser *browser, const QString &targetStart)
{
    const QTextDocument *document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().anchorHref().startsWith(targetStart))
                continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position() + qMax(0, fragment.length() / 2));
            const QPoint at = browser->cursorRect(cursor).center();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            return true;
        }
    }
    return false;
}

// Builds the window for each look (the windows read the look when they are made), lets the
// caller fill and show it, saves its picture and checks that no text of it is cut off.
inline void shotsInBothLooks(const QString &name, const std::function<QWidget *(bool dark)> &make)
{
    for (bool dark : {false, true}) {
        AppGlobals::setDarkMode(dark);
        AppGlobals::setConsoleMode(false);
        WindowShots::applyLook(dark);
        QWidget *window = make(dark);
        QVERIFY(window);
        // a shown window is pictured once it has painted what it stands as
        if (window->isVisible())
            QVERIFY(PaintWait::paintedAgain(window));
        else
            QApplication::processEvents();
        WindowShots::save(window, name, dark);
        const QStringList clipped = WindowShots::clippedTexts(window->window());
        QVERIFY2(clipped.isEmpty(), qPrintable(name + ": " + clipped.join(", ")));
        delete window->window();
    }
    AppGlobals::setDarkMode(false);
    WindowShots::applyLook(false);
}

} // namespace ContactsFixture
