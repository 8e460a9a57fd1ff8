#include "clipboardhelpers.h"

#include "clipboard.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace {

constexpr int kAttempts = 10;

// the text being copied; empty while no copy is under way
QString &pendingText()
{
    static QString text;
    return text;
}

// Each copy has its own chain of attempts. An empty text counts as "no copy under way", so a copy
// may start while the chain of an empty one is still pending: that older chain then stops.
int &currentCopy()
{
    static int copy = 0;
    return copy;
}

void scheduleAttempt(int n);

void attempt(int n, int copy)
{
    if (copy != currentCopy())
        return;
    if (Clipboard::putText(pendingText())) {
        pendingText().clear();
        return;
    }
    qDebug() << "copyTextToClipboard NIE UDALO sie w probie" << n;
    scheduleAttempt(n - 1);
}

void scheduleAttempt(int n)
{
    if (n < 1) {
        qDebug() << "copyTextToClipboard ERROR otwarcie schowka zakonczone niepowodzeniem!! nie moge skopiowac!! nieudane w "
                 << kAttempts << "probach.";
        pendingText().clear();
        return;
    }
    const int copy = currentCopy();
    QTimer::singleShot(n == kAttempts ? 1 : 50, [n, copy] { attempt(n, copy); });
}

} // namespace

void copyTextToClipboard(const QString &text)
{
    if (!pendingText().isEmpty()) {
        qDebug() << "copyTextToClipboard Odrzucam kopiowanie tekstu:" << text << "poniewaz zajmuje sie tekstem:"
                 << pendingText();
        return;
    }
    pendingText() = text;
    ++currentCopy();
    scheduleAttempt(kAttempts);
}

void copyFileToClipboard(const QString &path)
{
    if (!pendingText().isEmpty()) {
        qDebug() << "copyFileToClipboard Odrzucam kopiowanie pliku:" << path << "poniewaz zajmuje sie:" << pendingText();
        return;
    }
    pendingText() = path;
    ++currentCopy();
    scheduleAttempt(kAttempts);
}

void setClipboardMimeData(QMimeData *data)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(data, QClipboard::Clipboard);
    else
        delete data;
}
