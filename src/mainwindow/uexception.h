#pragma once
// The error of the hot-key classes: a hot-key text that names no key combination.

#include <QByteArray>
#include <QString>

#include <exception>

class UException : public std::exception
{
public:
    explicit UException(const QString &message)
        : m_message(message.toLocal8Bit())
    {
    }

    const char *what() const noexcept override { return m_message.constData(); }

private:
    QByteArray m_message;
};
