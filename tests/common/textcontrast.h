#pragma once
// How well text stands out from what is behind it in a picture of a window: the contrast ratio
// of the text colour against the background colour, as used for readable text (4.5 and more
// reads well; white on a light grey comes out near 1).

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QLabel>
#include <QRegion>
#include <QRgb>
#include <QStringList>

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

// Texts that do not stand out from what is drawn behind them in the window as it paints now:
// the visible labels with text inside parts, and the rows of the lists among parts.
inline QStringList faintTexts(QWidget *window, const QList<QWidget *> &parts)
{
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QStringList found;
    const auto check = [&](const QString &what, QWidget *w, const QRect &area) {
        const QRect inWindow(w->mapTo(window, area.topLeft()), area.size());
        const QRect pixels(inWindow.topLeft() * ratio, inWindow.size() * ratio);
        const TextCheck t = measure(shot, pixels);
        if (t.ratio < 3.0)
            found << QStringLiteral("%1: #%2 on #%3, contrast %4")
                         .arg(what)
                         .arg(t.ink, 6, 16, QLatin1Char('0'))
                         .arg(t.background, 6, 16, QLatin1Char('0'))
                         .arg(t.ratio, 0, 'f', 2);
    };
    for (QWidget *part : parts) {
        if (auto *view = qobject_cast<QAbstractItemView *>(part)) {
            if (!view->isVisibleTo(window))
                continue;
            QAbstractItemModel *model = view->model();
            for (int r = 0; r < qMin(model->rowCount(), 6); ++r) {
                const QRect row = view->visualRect(model->index(r, 0)).intersected(view->viewport()->rect());
                if (!row.isEmpty())
                    check(view->objectName() + QStringLiteral(" row ") + QString::number(r), view->viewport(),
                          row.adjusted(2, 2, -2, -2));
            }
            continue;
        }
        // a label in a tab scrolled half out of sight shows too little of its text to measure
        for (QLabel *label : part->findChildren<QLabel *>()) {
            if (label->isVisibleTo(window) && !label->text().isEmpty() && label->visibleRegion() == QRegion(label->rect()))
                check(label->objectName() + QStringLiteral(" \"") + label->text().left(20) + QLatin1Char('"'), label,
                      label->rect());
        }
    }
    return found;
}

// pixels of an area (in logical pixels) that changed between two pictures of a window by a
// contrast a person sees (3 and more): how much a focus mark or a change of state shows
inline int markedPixels(const QImage &before, const QImage &after, const QRect &logical)
{
    const qreal ratio = after.devicePixelRatio();
    const QRect area = QRect(logical.topLeft() * ratio, logical.size() * ratio).intersected(after.rect());
    int marked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            marked += contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0;
    return marked;
}

} // namespace TextContrast
