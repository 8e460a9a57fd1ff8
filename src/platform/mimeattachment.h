#pragma once
// A file attached to a mail, base64 in lines of 76 characters. The file is opened when the
// attachment is made and only the bytes it held then are sent: a log that keeps growing, or is
// renamed by its rotation, is sent as it was. The content is read in pieces while sending.

#include "mimepart.h"

#include <QFile>

#include <memory>

class MimeAttachment : public MimePart
{
public:
    explicit MimeAttachment(const QString &path, const QByteArray &contentType = "application/octet-stream");

    // false when the file could not be opened (a missing file among them)
    bool isOpen() const { return m_file->isOpen(); }
    QString errorString() const { return m_file->errorString(); }
    QString fileName() const { return m_name; }
    qint64 size() const { return m_size; }

    bool writeTo(const Sink &sink, QString *error) const override;

    // bytes read per piece: whole base64 lines (57 bytes each)
    static constexpr qint64 pieceSize = 57 * 1024;

private:
    std::unique_ptr<QFile> m_file;
    QString m_name;
    QByteArray m_contentType;
    qint64 m_size = 0;
};
