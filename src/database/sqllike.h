#pragma once
// Text that goes into a LIKE pattern as itself: the statements that take such a pattern add
// "ESCAPE '\'", so a "%", "_" or "\" typed by the user or found in a path matches only itself.

#include <QString>

class SqlLike
{
public:
    // text with "\", "%" and "_" preceded by "\"
    static QString literal(const QString &text);
};
