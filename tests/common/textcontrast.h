#pragma once
// How well text stands out from what is behind it in a picture of a window: the contrast ratio
// of the text colour against the background colour, as used for readable text (4.5 and more
// reads well; white on a light grey comes out near 1).

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <cmath>

namespace TextContrast {

inline double luminance(QRgb c)
{
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

struct TextCheck {
    QRgb background = 0;
    QRgb ink = 0;
    double ratio = 1;
    int inkPixels = 0;
};

// The commonest colour of the area is its background; the pixel that differs most from it is
// the text colour at the core of the glyph strokes.
inline TextCheck measure(const QImage &shot, const QRect &area)
{
    TextCheck t;
    QHash<QRgb, int> count;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++count[shot.pixel(x, y) & 0xffffff];
    int best = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > best) {
            best = it.value();
            t.background = it.key();
        }
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = shot.pixel(x, y) & 0xffffff;
            const double c = contrast(p, t.background);
            if (c > t.ratio) {
                t.ratio = c;
                t.ink = p;
            }
            if (c >= 2.0)
                ++t.inkPixels;
        }
    return t;
}

} // namespace TextContrast
