#include "taskbarbutton.h"

TaskbarButton::TaskbarButton(QObject *parent) : QObject(parent) {}

bool TaskbarButton::isSupported() { return false; }

void TaskbarButton::setWindow(QWindow *window) { m_window = window; }

void TaskbarButton::setOverlayIcon(const QIcon &icon) { m_overlay = icon; }
