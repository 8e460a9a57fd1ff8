#pragma once
// A mailbox of a mail: the address and an optional display name.

#include <QByteArray>
#include <QString>

class EmailAddress
{
public:
    EmailAddress() = default;
    explicit EmailAddress(const QString &address, const QString &name = QString());

    QString address() const { return m_address; }
    QString name() const { return m_name; }

    // An address that may stand in an SMTP command and a header as it is: one "@", printable
    // ASCII, no blanks, line breaks or brackets. Addresses come from the installation settings;
    // one that could add a command or a header is never sent.
    bool isValid() const;

    // the header form: "<address>" or "name <address>", the name quoted or encoded as it needs
    QByteArray toHeader() const;

private:
    QString m_address;
    QString m_name;
};
