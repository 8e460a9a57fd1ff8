#pragma once
// The one way the program opens a link in another program (a browser, a mail program). Only web
// and mail links are opened: "http", "https" and "mailto", whatever their case; a link without a
// scheme ("www.example.com") is opened as "http://…"; any other scheme (file, javascript, a
// custom protocol handler, …) is logged and not opened, whoever wrote the link.

#include <QString>
#include <QUrl>

class LinkOpener
{
public:
    // true when the link was handed to the desktop
    static bool openLink(const QUrl &url);
    static bool openLink(const QString &text);

    // the link as it would be opened, or an invalid URL when it would be refused
    static QUrl openableUrl(const QString &text);
};
