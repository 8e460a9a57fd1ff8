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
    // a download is written under its final name plus this until its whole body arrived
    static const QString partSuffix;
    // the longest name a folder entry may have, in bytes of the file system's encoding
    static constexpr int MaxNameBytes = 255;
    // "name (2).ext" up to "name (MaxNumber).ext"; past it no name is found
    static constexpr int MaxNumber = 9999;

    // The last component of the peer's name (after the last "/" or "\"), or an empty text when
    // that component is refused: empty, "." or "..", only dots and blanks, or holding a control
    // character or ":".
    static QString lastComponent(const QString &peerName);

    // name shortened by whole characters, the extension kept, so that it still fits the file
    // system's limit with the numbering " (MaxNumber)" and partSuffix added
    static QString fitted(const QString &name);

    // folder + "/" + a name for the peer's file that stays inside folder and that neither an
    // existing file nor a path for which taken() says true uses ("name (2).ext" and so on), the
    // name shortened to fit (see fitted()). Empty when every number up to MaxNumber is taken.
    static QString pathInFolder(const QString &folder, const QString &peerName,
                                const std::function<bool(const QString &path)> &taken = {});

private:
    DownloadFileName() = delete;
};
