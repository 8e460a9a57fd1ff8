#pragma once
// The call window's dial pad: shown and hidden below the call, it grows the window by its height,
// and keeps the last digits sent during the call in its line.

#include <QString>

class CallWidget;

namespace Ui {
class CallWidget;
}

class CallDialPad
{
public:
    CallDialPad(CallWidget &window, Ui::CallWidget *ui);

    void toggle();
    // showing it starts with an empty line
    void setHidden(bool hide);
    // a digit sent: into the line, which keeps the last ones
    void addDigit(const QString &digit);
    // hidden and empty without changing the window's height; the caller applies it
    void reset();
    int height() const { return m_height; }

private:
    CallWidget &m_window;
    Ui::CallWidget *ui;
    int m_height = 0;
};
