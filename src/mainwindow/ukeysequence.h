#pragma once
// A hot-key text of the preferences ("ctrl+alt+K", "Shift+F5") as the list of Qt key codes it
// names, modifiers as Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift and Qt::Key_Meta.

#include <QObject>
#include <QVector>

class UKeySequence : public QObject
{
    Q_OBJECT
public:
    // throws UException for a malformed text
    explicit UKeySequence(const QString &text = QString(), QObject *parent = nullptr);

    void fromString(const QString &text);
    void addKey(const QString &part);
    void addKey(int key);
    int size() const { return keys.size(); }
    // throws UException "Out of bounds" outside 0 .. size() - 1
    int getKeyAt(int index) const;

private:
    QVector<int> keys;
};
