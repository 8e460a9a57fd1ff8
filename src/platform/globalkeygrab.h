#pragma once
// System-wide key combinations: a combination grabbed here reaches this program while another
// application has the focus. Where the desktop cannot grab keys (no X server, Wayland, offscreen)
// every grab is refused.

#include <QObject>

class GlobalKeyGrab : public QObject
{
    Q_OBJECT
public:
    enum Modifier { Control = 1, Alt = 2, Shift = 4, Meta = 8 };

    explicit GlobalKeyGrab(QObject *parent = nullptr);
    ~GlobalKeyGrab() override;

    // false where no grab can ever succeed
    static bool isAvailable();

    // Grabs the Qt key code qtKey with the Modifier flags under id, replacing nothing: the caller
    // releases an id before it grabs it anew. false when the desktop refuses (another client
    // holds the combination, the key is not on the keyboard, no desktop).
    bool grab(size_t id, int modifiers, int qtKey);
    // releases id; an id not grabbed is ignored
    void release(size_t id);

signals:
    void pressed(size_t id);

private:
    struct Impl;
    Impl *d;
};
