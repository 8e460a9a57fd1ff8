#include "tabkeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void TabKeys::install(QWidget *window, std::function<void(bool forward)> switchTab)
{
    const struct
    {
        QKeySequence keys;
        bool forward;
    } tabKeys[] = {
        {QKeySequence(Qt::CTRL + Qt::Key_Tab), true},
        {QKeySequence(Qt::CTRL + Qt::Key_PageDown), true},
        {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Backtab), false},
        {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Tab), false},
        {QKeySequence(Qt::CTRL + Qt::Key_PageUp), false},
    };
    for (const auto &entry : tabKeys) {
        auto *shortcut = new QShortcut(entry.keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        const bool forward = entry.forward;
        QObject::connect(shortcut, &QShortcut::activated, window, [switchTab, forward] { switchTab(forward); });
        // Ctrl+Shift+Tab arrives as Backtab: where both forms match, one of them gets the key
        QObject::connect(shortcut, &QShortcut::activatedAmbiguously, window,
                         [switchTab, forward] { switchTab(forward); });
    }
}
