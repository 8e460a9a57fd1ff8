#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

std::function<bool(const QString &)> &replacement()
{
    static std::function<bool(const QString &)> put;
    return put;
}

} // namespace

bool Clipboard::putText(const QString &text)
{
    if (replacement())
        return replacement()(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    // X11 never refuses the selection to its new owner, but a clipboard without an owner
    // (no display connection) keeps the old text: only a read-back proves the write
    return clipboard->text(QClipboard::Clipboard) == text;
}

void Clipboard::replaceForTests(std::function<bool(const QString &)> put)
{
    replacement() = std::move(put);
}
