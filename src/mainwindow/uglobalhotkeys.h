#pragma once
// System-wide hot keys: key combinations registered under numeric ids, whose presses are reported
// while another application has the focus. Over the desktop's key grabs (GlobalKeyGrab).

#include <QSet>
#include <QWidget>

class GlobalKeyGrab;
class UKeySequence;

class UGlobalHotkeys : public QWidget
{
    Q_OBJECT
public:
    explicit UGlobalHotkeys(QWidget *parent = nullptr);
    ~UGlobalHotkeys() override;

    // Both throw UException for a malformed or empty text. A combination the desktop refuses
    // (held by another program, no desktop) is only logged and leaves id unregistered.
    void registerHotkey(const QString &keySeq, size_t id);
    void registerHotkey(const UKeySequence &keySeq, size_t id);
    void unregisterHotkey(size_t id);

    bool isRegistered(size_t id) const { return registeredIds.contains(id); }

signals:
    void activated(size_t id);

private:
    QSet<size_t> registeredIds;
    GlobalKeyGrab *grabs;
};
