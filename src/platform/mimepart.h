#pragma once
// One part of a multipart mail: its own headers, an empty line and its encoded content, written
// piece by piece into a sink so that a large part never has to be in memory at once.

#include <QByteArray>
#include <QString>

#include <functional>

class MimePart
{
public:
    // takes the next piece of the mail; false stops the writing (the connection failed)
    using Sink = std::function<bool(const QByteArray &)>;

    virtual ~MimePart() = default;

    // headers, empty line and content, lines separated by CRLF (the line break before the next
    // boundary belongs to the boundary); false when the sink refused a piece or the content
    // could not be read (error says why)
    virtual bool writeTo(const Sink &sink, QString *error) const = 0;
};
