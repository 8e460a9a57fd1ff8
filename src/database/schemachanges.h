#pragma once
// A change of a store's schema (a table, index or trigger made or dropped) committed by one of
// this program's connections, told to the owners of its other connections. SQLite reads the
// schema again and prepares a connection's statements anew at their next run after such a change;
// told at once, a connection whose runs someone waits for (the notices' look-ups) does that work
// before its next run instead of in it.

#include <QObject>

class SchemaChanges : public QObject
{
    Q_OBJECT

public:
    static SchemaChanges &instance();
    // any thread, once the change is committed
    static void tell();

signals:
    // emitted in the thread that told it (connect queued to a connection's own thread)
    void changed();

private:
    SchemaChanges() = default;
};
