/*
 * Turns a resource path and a recipe text into a picture. The constructor settles the canvas size
 * from the path, then fills the layer list, either by parsing the recipe or, when that is blank,
 * from the words of the file name. Problems end up as text in m_error instead of being thrown, so
 * callers check isValid() before they draw. render() then paints the layers in list order, later
 * ones over earlier ones. The code points and font families are shared by all instances; the code
 * points must be loaded before the first recipe is constructed, the fonts set before the first
 * render().
 */
#include "iconrecipe.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

QHash<QString, uint> IconRecipe::s_codepoints;
QString IconRecipe::s_iconFamily;
QString IconRecipe::s_textFamily;

namespace {

const QStringList kAnchors{"c", "tl", "tr", "bl", "br", "l", "r", "t", "b"};

// Density of the folder an icon lives in: the same 24 dp is 36 pixels at hdpi.
double densityOf(const QString& path)
{
    if (path.contains(QLatin1String("drawable-xhdpi")))
        return 2.0;
    if (path.contains(QLatin1String("drawable-hdpi")))
        return 1.5;
    // A folder such as drawable-mdpi, or a path without a density folder, counts as density 1.
    return 1.0;
}

} // namespace

QColor IconRecipe::namedColor(const QString& word, bool* ok)
{
    static const QHash<QString, QString> names{
        {"black", "#303030"},  {"white", "#ffffff"},  {"red", "#e53935"},    {"green", "#43a047"},
        {"yellow", "#f9a825"}, {"gray", "#9e9e9e"},   {"grey", "#9e9e9e"},   {"blue", "#1e88e5"},
        {"violet", "#8e24aa"}, {"pink", "#ec407a"},   {"orange", "#fb8c00"}, {"brown", "#795548"},
        {"darkgrey", "#616161"}, {"lightgrey", "#cfd8dc"}, {"accent", "#ff4081"},
        {"navy", "#4459c3"},   {"teal", "#00897b"},   {"amber", "#ffb300"},
        {"lightgray", "#cfd8dc"}, {"whiter", "#f5f5f5"}};
    *ok = true;
    if (word.startsWith(QLatin1Char('#'))) {
        QColor c;
        // QColor would read nine characters as #aarrggbb, with alpha first. Recipes put alpha
        // last, so "#ff000080" is split into "#ff0000" and alpha 0x80 = 128.
        if (word.size() == 9) { // #rrggbbaa
            c = QColor(word.left(7));
            c.setAlpha(word.mid(7).toInt(ok, 16));
        } else {
            c = QColor(word);
        }
        *ok = *ok && c.isValid();
        return c;
    }
    const auto it = names.find(word.toLower());
    if (it == names.end()) {
        *ok = false;
        return {};
    }
    return QColor(*it);
}

// Reads lines of the form "name": hex and skips the others. A name that occurs twice keeps its
// last value, and entries from an earlier call stay in the table.
bool IconRecipe::loadCodepoints(const QString& scssPath)
{
    QFile f(scssPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    static const QRegularExpression re(QStringLiteral("^\\s*\"([a-z0-9_]+)\":\\s*([0-9a-f]+)"));
    QTextStream in(&f);
    while (!in.atEnd()) {
        const auto m = re.match(in.readLine());
        if (m.hasMatch())
            s_codepoints.insert(m.captured(1), m.captured(2).toUInt(nullptr, 16));
    }
    return !s_codepoints.isEmpty();
}

void IconRecipe::setFonts(const QString& iconFamily, const QString& textFamily)
{
    s_iconFamily = iconFamily;
    s_textFamily = textFamily;
}

IconRecipe::IconRecipe(const QString& resourcePath, const QString& recipe)
    : m_path(resourcePath)
{
    m_base = QFileInfo(resourcePath).fileName();
    const int dot = m_base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        m_base = m_base.left(dot);

    // size from the name: "..._24dp" at the folder's density, a trailing pixel count
    // ("close14", "gotoNew24"), the folder of a fixed-size set, else 24 dp
    const double density = densityOf(resourcePath);
    // The order of the tests decides: "call_24dp" in drawable-hdpi gives 24 * 1.5 = 36, while a
    // file under "/32x32/" gives 32 with no density applied, whatever digits end its name.
    static const QRegularExpression dp(QStringLiteral("(\\d+)dp"));
    // Takes two digits after a letter or underscore, with an optional "_N" behind them, so
    // "wait24_3" reads as 24. Values below 10, as in "step_05", are left to the 24 dp default.
    static const QRegularExpression trailing(QStringLiteral("[a-zA-Z_](\\d\\d)(_\\d+)?$"));
    static const QRegularExpression setDir(QStringLiteral("/(\\d+)x(\\d+)/"));
    int px = 0;
    auto m = dp.match(m_base);
    if (m.hasMatch()) {
        px = qRound(m.captured(1).toInt() * density);
    } else if ((m = setDir.match(resourcePath)).hasMatch()) {
        px = m.captured(1).toInt();
    } else if ((m = trailing.match(m_base)).hasMatch() && m.captured(1).toInt() >= 10) {
        px = qRound(m.captured(1).toInt() * density);
    } else {
        px = qRound(24 * density);
    }
    m_size = QSize(px, px);

    if (recipe.trimmed().isEmpty())
        deriveFromName();
    else
        parse(recipe);
}

// The theme folder outranks the name, and among the words of the name the first colour wins:
// "phone_red" is red, but under /darkMode/ it is light grey.
QColor IconRecipe::defaultColor() const
{
    if (m_path.contains(QLatin1String("/darkMode/")))
        return QColor(0xe6, 0xe6, 0xe6);
    if (m_path.contains(QLatin1String("/lightMode/")))
        return QColor(0x42, 0x42, 0x42);
    const QStringList words = m_base.split(QRegularExpression(QStringLiteral("[_\\-]")));
    for (const QString& w : words) {
        bool ok = false;
        const QColor c = namedColor(w, &ok);
        if (ok)
            return c;
    }
    return QColor(0x55, 0x55, 0x55);
}

// Appends one glyph layer and keeps those already there, because parse() also calls this for
// "auto" in the middle of a recipe.
void IconRecipe::deriveFromName()
{
    static const QStringList prefixes{"baseline", "outline", "ic", "round"};
    static const QRegularExpression sizeWord(QStringLiteral("^(\\d+dp|\\d+|\\d+x\\d+)$"));
    QStringList words = m_base.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    while (!words.isEmpty() && prefixes.contains(words.first()))
        words.removeFirst();
    // Colour and size words are dropped since they never belong to the glyph name here:
    // "baseline_call_end_black_24dp" leaves "call", "end", and "call_end" is looked up first.
    QStringList rest;
    for (const QString& w : words) {
        bool isColor = false;
        namedColor(w, &isColor);
        if (isColor || sizeWord.match(w).hasMatch())
            continue;
        rest << w;
    }
    // try the longest name first, then shorter ones ("keyboard_arrow_down" before "keyboard")
    for (int n = rest.size(); n > 0; --n) {
        const QString name = rest.mid(0, n).join(QLatin1Char('_'));
        if (s_codepoints.contains(name)) {
            Layer l;
            l.kind = QStringLiteral("g");
            l.arg = name;
            l.color = defaultColor();
            m_layers << l;
            return;
        }
    }
    m_error = QStringLiteral("no glyph for %1: give it a recipe").arg(m_path);
}

// Splits the recipe at ';' and each part at blanks; the first word selects the kind. "@", "spin"
// and "auto" are handled at once and skip the word loop, the rest become layers. Most errors end
// parsing, and none is cleared later, so one bad part makes the whole recipe invalid.
void IconRecipe::parse(const QString& recipe)
{
    const QStringList parts = recipe.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QStringList w = part.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        const QString kind = w.takeFirst();
        if (kind.startsWith(QLatin1Char('@'))) {
            const QStringList wh = kind.mid(1).split(QLatin1Char('x'));
            // A single number serves for both sides: "@24" is 24 x 24, "@60x20" is 60 x 20. This
            // replaces the size the constructor took from the path.
            m_size = QSize(wh.value(0).toInt(), wh.value(wh.size() > 1 ? 1 : 0).toInt());
            if (!w.isEmpty())
                m_error = QStringLiteral("%1: size takes no further words").arg(m_path);
            continue;
        }
        if (kind == QLatin1String("spin")) {
            // A missing or unreadable count reads as 0 and is raised to 1, so there is at least
            // one frame to draw.
            m_frames = qMax(1, w.value(0).toInt());
            continue;
        }
        if (kind == QLatin1String("auto")) {
            deriveFromName();
            continue;
        }
        Layer l;
        l.kind = kind;
        l.color = defaultColor();
        if (kind == QLatin1String("g") || kind == QLatin1String("text")) {
            if (w.isEmpty()) {
                m_error = QStringLiteral("%1: %2 needs a name").arg(m_path, kind);
                return;
            }
            l.arg = w.takeFirst();
            if (kind == QLatin1String("g") && !s_codepoints.contains(l.arg)) {
                m_error = QStringLiteral("%1: unknown glyph %2").arg(m_path, l.arg);
                return;
            }
        }
        for (const QString& t : qAsConst(w)) {
            bool ok = false;
            const QColor c = namedColor(t, &ok);
            // Colours are tried first, so "red" is not taken for a word starting with 'r'. The
            // digit test on rotations lets a bare "r" through to the anchors, and whatever is left
            // must be a number for the box. A repeated colour, scale or anchor replaces the one
            // before, while numbers add up in order.
            if (ok) {
                l.color = c;
            } else if (t.startsWith(QLatin1Char('x')) && t.size() > 1) {
                l.scale = t.mid(1).toDouble(&ok);
            } else if (t.startsWith(QLatin1Char('r')) && t.size() > 1 && t[1].isDigit()) {
                l.rotation = t.mid(1).toDouble(&ok);
            } else if (t.startsWith(QLatin1String("at"))) {
                const QStringList xy = t.mid(2).split(QLatin1Char(','));
                bool okY = false;
                l.at = QPointF(xy.value(0).toDouble(&ok), xy.value(1).toDouble(&okY));
                ok = ok && okY && xy.size() == 2;
            } else if (kAnchors.contains(t)) {
                l.anchor = t;
                ok = true;
            } else {
                l.box << t.toDouble(&ok);
            }
            if (!ok) {
                m_error = QStringLiteral("%1: cannot read '%2'").arg(m_path, t);
                return;
            }
        }
        // render() has a branch for each of these kinds and paints nothing for others, so a new
        // kind has to be added in both places.
        static const QStringList kinds{"g", "dot", "ring", "text", "rect", "rrect", "empty"};
        if (!kinds.contains(kind)) {
            m_error = QStringLiteral("%1: unknown layer %2").arg(m_path, kind);
            return;
        }
        m_layers << l;
    }
    // "empty" counts as a layer, which lets a deliberately blank picture pass while "@24" alone is
    // an error. An error already set by "auto" is kept, as it says more.
    if (m_layers.isEmpty() && m_error.isEmpty())
        m_error = QStringLiteral("%1: recipe draws nothing").arg(m_path);
}

QImage IconRecipe::render(int frame) const
{
    QImage img(m_size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRectF canvas(QPointF(0, 0), QSizeF(m_size));
    if (m_frames > 1) {
        p.translate(canvas.center());
        // The turn is about the canvas centre and applies to all layers: with 8 frames, frame 1 is
        // at 45 degrees and frame 0 is upright.
        p.rotate(360.0 * frame / m_frames);
        p.translate(-canvas.center());
    }
    const double side = qMin(canvas.width(), canvas.height());

    for (const Layer& l : m_layers) {
        if (l.kind == QLatin1String("empty"))
            continue;
        if (l.kind == QLatin1String("rect") || l.kind == QLatin1String("rrect")) {
            const QVector<double>& b = l.box;
            // Box values scale with width and height separately, and missing ones read as 0. On 60
            // x 20, "0 0 0.5 1" covers 30 x 20 pixels. Scale, anchor and layer rotation have no
            // effect on rectangles.
            const QRectF r(b.value(0) * canvas.width(), b.value(1) * canvas.height(),
                           b.value(2) * canvas.width(), b.value(3) * canvas.height());
            p.setPen(Qt::NoPen);
            p.setBrush(l.color);
            if (l.kind == QLatin1String("rrect"))
                p.drawRoundedRect(r, b.value(4) * side, b.value(4) * side);
            else
                p.drawRect(r);
            continue;
        }
        // square cell of the layer, placed by its anchor
        const double s = side * l.scale;
        // Starts centred; each letter of the anchor then moves one axis, and "c" moves none. On 60
        // x 20 with scale 0.5 the cell is 10 pixels wide, and "br" puts its corner at (50, 10).
        QPointF origin((canvas.width() - s) / 2, (canvas.height() - s) / 2);
        if (l.anchor.contains(QLatin1Char('l')))
            origin.setX(0);
        if (l.anchor.contains(QLatin1Char('r')))
            origin.setX(canvas.width() - s);
        if (l.anchor.contains(QLatin1Char('t')))
            origin.setY(0);
        if (l.anchor.contains(QLatin1Char('b')))
            origin.setY(canvas.height() - s);
        // A given centre overrides the anchor. The default of -1 marks it as absent, so only x is
        // tested.
        if (l.at.x() >= 0)
            origin = QPointF(l.at.x() * canvas.width() - s / 2, l.at.y() * canvas.height() - s / 2);
        const QRectF cell(origin, QSizeF(s, s));

        p.save();
        if (l.rotation != 0) {
            p.translate(cell.center());
            p.rotate(l.rotation);
            p.translate(-cell.center());
        }
        if (l.kind == QLatin1String("dot")) {
            p.setPen(Qt::NoPen);
            p.setBrush(l.color);
            const double inset = s * 0.12;
            p.drawEllipse(cell.adjusted(inset, inset, -inset, -inset));
        } else if (l.kind == QLatin1String("ring")) {
            const double pen = qMax(1.0, s * 0.1);
            p.setPen(QPen(l.color, pen));
            p.setBrush(Qt::NoBrush);
            // The outline straddles the ellipse, so half the pen is added to the inset. The outer
            // edge of a ring then matches that of a dot of equal scale.
            const double inset = s * 0.12 + pen / 2;
            p.drawEllipse(cell.adjusted(inset, inset, -inset, -inset));
        } else if (l.kind == QLatin1String("g")) {
            QFont f(s_iconFamily);
            f.setPixelSize(qMax(1, qRound(s)));
            f.setStyleStrategy(QFont::PreferAntialias);
            QPainterPath path;
            // The name is known to be in the table, since parse() and deriveFromName() check it.
            // fromUcs4 also copes with code points above U+FFFF, which need two QChars.
            const QString ch = QString::fromUcs4(&s_codepoints[l.arg], 1);
            path.addText(0, 0, f, ch);
            // glyphs are drawn centred on their cell; the font designs them centred in the em
            p.translate(cell.center() - path.boundingRect().center());
            p.fillPath(path, l.color);
        } else if (l.kind == QLatin1String("text")) {
            // words run across the whole canvas (banners are wider than high), placed by
            // the anchor and shrunk until they fit
            QFont f(s_textFamily);
            f.setBold(true);
            QString word = l.arg;
            word.replace(QLatin1Char('_'), QLatin1Char(' '));
            // on a wide canvas an anchored word keeps clear of the square at the other end,
            // where a logo may sit
            QRectF area = canvas.adjusted(side * 0.1, 0, -side * 0.1, 0);
            // A scaled-down word stays in its cell, which the anchor has already placed. At full
            // scale on 60 x 20 the area runs from x = 2 to 58; anchor "r" moves its left edge to
            // 20, anchor "l" its right edge to 40.
            if (l.scale < 1.0)
                area = cell;
            else if (l.anchor == QLatin1String("r") && canvas.width() > canvas.height())
                area.setLeft(canvas.height());
            else if (l.anchor == QLatin1String("l") && canvas.width() > canvas.height())
                area.setRight(canvas.width() - canvas.height());
            int px = qMax(1, qRound(side * l.scale * 0.6));
            f.setPixelSize(px);
            // Shrinks a pixel at a time, measuring anew because the metrics belong to one font
            // size. It stops at 4 pixels even if the word is still too wide.
            while (px > 4 && QFontMetricsF(f).horizontalAdvance(word) > area.width()) {
                f.setPixelSize(--px);
            }
            int align = Qt::AlignVCenter;
            if (l.scale >= 1.0 && l.anchor.contains(QLatin1Char('l')))
                align |= Qt::AlignLeft;
            else if (l.scale >= 1.0 && l.anchor.contains(QLatin1Char('r')))
                align |= Qt::AlignRight;
            else
                align |= Qt::AlignHCenter;
            p.setFont(f);
            p.setPen(l.color);
            p.drawText(area, align, word);
        }
        // Undoes this layer's rotation and glyph offset, so the next layer starts from the frame's
        // own transform.
        p.restore();
    }
    return img;
}
