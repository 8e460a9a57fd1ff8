#pragma once
// A press taken back does nothing. Qt tells a push or tool button's released() as soon as a held
// press is dragged off it, and the program's buttons act on released() (their slots are named so):
// a user who presses a button, thinks better of it and lets go beside it would still set it off.
// Installed once on the application, this filter lets such a button go up without that signal, so
// that neither released() nor clicked() comes of the press. A press that comes back onto the
// button before it is let go, a click and the keys act as before.

#include <QObject>

class ButtonPressGuard : public QObject
{
    Q_OBJECT

public:
    // on the running application, once; later calls do nothing
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ButtonPressGuard(QObject *parent);
};
