#pragma once
#include <QImage>
#include <QString>
#include <QVector>

// Writes an animated GIF. Qt reads GIFs but cannot write them.
namespace GifWriter {
// Frames are ARGB images of one size; pixels under half opacity become transparent.
bool write(const QString& path, const QVector<QImage>& frames, int delayCs);
}
