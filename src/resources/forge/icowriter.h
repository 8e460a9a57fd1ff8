#pragma once
#include <QImage>
#include <QString>

// Writes a Windows icon of one picture. Qt's own writer leaves the padding of the transparency
// mask's rows as it found it in memory, so the same picture gave different files from build to
// build (and the resources made from them missed the compiler cache).
namespace IcoWriter {
// A picture of at most 256 x 256 pixels, 32 bits with its alpha; pixels without any opacity are
// marked transparent in the mask as well.
bool write(const QString& path, const QImage& picture);
}
