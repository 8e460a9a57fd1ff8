#pragma once
// Turns the file name a peer sent into a place inside our own download folder. The name is
// outside input: it never becomes a path as it stands.

#include <QString>

#include <functional>

class DownloadFileName
{
public:
    // used when the peer's name is refused
    static const QString fallbackName;

    // The last component of the peer's name (after the last "/" or "\"), or an empty text when
    // that component is refused: empty, "." or "..", only dots and blanks, or holding a control
    // character or ":".
    static QString lastComponent(const QString &peerName);

    // folder + "/" + a name for the peer's file that stays inside folder and that neither an
    // existing file nor a path for which taken() says true uses ("name (2).ext" and so on).
    static QString pathInFolder(const QString &folder, const QString &peerName,
                                const std::function<bool(const QString &path)> &taken = {});

private:
    DownloadFileName() = delete;
};
