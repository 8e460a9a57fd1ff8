#pragma once
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

// One picture of the program, drawn from layers: glyphs of the icon font, dots, rings,
// letters and rectangles. A recipe is text, one layer after another separated by ';':
//   @24 | @60x20            canvas size (default: taken from the file name)
//   g NAME [..]             icon-font glyph by its ligature name
//   dot COLOUR [..]         filled circle      ring COLOUR [..]   circle outline
//   text WORD COLOUR [..]   bold letters ('_' stands for a blank)
//   rect COLOUR X Y W H     rectangle in fractions of the canvas; rrect adds a radius
//   empty                   nothing at all (a transparent picture)
//   spin N                  animation of N frames turning the picture (GIF only)
// Optional layer words: a colour (#rrggbb[aa] or a colour name), xSCALE (fraction of the
// canvas), an anchor (c tl tr bl br l r t b), atX,Y (centre of the layer in fractions of
// the canvas) and rDEGREES (rotation).
// An empty recipe derives the glyph, colour and size from the file name
// ("baseline_call_end_black_24dp.png" is the "call_end" glyph in black at 24 pixels).
class IconRecipe
{
public:
    struct Layer {
        QString kind;
        QString arg;
        QColor color;
        double scale = 1.0;
        QString anchor = QStringLiteral("c");
        double rotation = 0;
        QPointF at{-1, -1}; // centre in fractions of the canvas, when given
        QVector<double> box;
    };

    // resourcePath like "Icons/mobile/drawable-mdpi/phone_red.png"
    IconRecipe(const QString& resourcePath, const QString& recipe);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QSize size() const { return m_size; }
    int frames() const { return m_frames; }
    QImage render(int frame = 0) const;

    // Glyph names of the icon font, read from its code-point list.
    static bool loadCodepoints(const QString& scssPath);
    static void setFonts(const QString& iconFamily, const QString& textFamily);
    static QColor namedColor(const QString& word, bool* ok);

private:
    void deriveFromName();
    void parse(const QString& recipe);
    QColor defaultColor() const;

    QString m_path;
    QString m_base;
    QSize m_size;
    int m_frames = 1;
    QVector<Layer> m_layers;
    QString m_error;

    static QHash<QString, uint> s_codepoints;
    static QString s_iconFamily;
    static QString s_textFamily;
};
