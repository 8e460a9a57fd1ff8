/*
 * Pairs each web token with the purpose it was asked for. A request puts its kind at the back of a
 * queue and then has the window emit getWebToken; an answer takes the kind at the front and goes
 * on as one of the window's signals or as an address the desktop opens. An answer does not say
 * which request it belongs to, so the pairing rests on answers coming in the order of the
 * requests.
 */
#include "webtokenrequests.h"
#include "mainwindow.h"

#include "playwidget.h"
#include "qmessageboxmultilang.h"
#include "weburlbuilder.h"
#include <QDesktopServices>
#include <QDebug>

WebTokenRequests::WebTokenRequests(MainWindow *window) : w(window) {}

void WebTokenRequests::onPlayRec(const QString &HId)
{
    w->recordingsPlayer()->setHistoryId(HId);
    requestWebToken(1);
}

void WebTokenRequests::requestWebToken(int kind)
{
    // Queued before the signal, because a directly connected receiver could answer inside the emit
    // and would then find the queue empty.
    requests.enqueue(kind);
    emit w->getWebToken();
}

void WebTokenRequests::onWebTokenAquired(const QString &token, const QString &address)
{
    // The link answers its requests in order: each answer serves the oldest request waiting, so
    // a second request while one waits gets a token of its own.
    if (requests.isEmpty()) {
        qDebug() << "MainWindow::onWebTokenAquired" << "Dostalem WebToken ale nie wiem po co...";
        return;
    }
    switch (requests.dequeue()) {
    case 1:
        emit w->webTokenAquired(token, address);
        break;
    case 2: {
        const QUrl url = WebUrlBuilder::webModule(
            QStringLiteral("/gatrix/start.php?")
                + WebUrlBuilder::encodedQuery({{QStringLiteral("uid"), token}}),
            address);
        qDebug() << "MainWindow::onWebTokenAquired" << "the web module:" << WebUrlBuilder::forLog(url);
        if (url.isEmpty() || !QDesktopServices::openUrl(url))
            qDebug() << "MainWindow::onWebTokenAquired" << "ERROR: the web module cannot be opened";
        break;
    }
    case 3:
        qDebug() << "MainWindow::onWebTokenAquired" << "a token for the QR code";
        emit w->webTokenAquiredForQR(token, address);
        break;
    default:
        // The unknown kind has left the queue by now, so the next answer still meets its own
        // request.
        qDebug() << "MainWindow::onWebTokenAquired" << "Dostalem WebToken ale nie wiem po co...";
        break;
    }
}

void WebTokenRequests::onServiceUnavailable(int isError)
{
    if (isError == 0)
        return;
    w->myShowFunction(false);
    QMessageBoxMultiLang::critical(w, MainWindow::tr("PBX ansver"), MainWindow::tr("Service unavailable"),
                                   QMessageBox::Ok, QMessageBox::Ok);
}
