#pragma once
// The user-data markup as a sender puts it on the wire: the text of "UserData", escaped once.

#include <QByteArray>
#include <QString>

inline QByteArray wireUserData(QByteArray markup)
{
    markup.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    return "<UserData>" + markup + "</UserData>";
}

inline QString wireUserData(const QString &markup)
{
    return QString::fromUtf8(wireUserData(markup.toUtf8()));
}

inline QByteArray wireUserData(const char *markup)
{
    return wireUserData(QByteArray(markup));
}
