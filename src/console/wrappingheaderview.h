#pragma once
// A horizontal table header whose titles wrap between words when their section is narrower than
// the title's line, and grow the header's height to hold every line. Only where a section is
// narrower than a title's longest word does the section show its icon instead (the model's
// decoration of the section), or without one cut that word with "…"; the whole title is then the
// section's tool tip.
//
// sectionSizeHint() of a section is the width at which its title shows whole (its longest word);
// the height of sectionSizeFromContents() is the one the title needs at the section's width.

#include <QHeaderView>

class WrappingHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit WrappingHeaderView(QWidget *parent = nullptr);

    // the font the titles are drawn with, when a style sheet gives the sections a font of their
    // own (the header's own font otherwise)
    void setTitleFont(const QFont &font);

    // the width a section's title needs on one line, without wrapping
    int oneLineWidth(int logicalIndex) const;
    // the narrowest a section with a title can be: its icon, or a letter and "…"
    int leastWidth(int logicalIndex) const;
    // the same three measures for a title the section is about to get (sectionSizeHint() for
    // the width that shows it whole)
    int wholeWidth(int logicalIndex, const QString &title) const;
    int oneLineWidth(int logicalIndex, const QString &title) const;
    int leastWidth(int logicalIndex, const QString &title) const;
    // the lines a section's title shows at a width: wrapped between words, a word too long cut
    QStringList titleLines(int logicalIndex, int width) const;
    // whether the title of a section shows whole at its present width
    bool titleIsWhole(int logicalIndex) const;

    QSize sizeHint() const override;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    bool viewportEvent(QEvent *event) override;

private:
    QString title(int logicalIndex) const;
    QFont titleFont() const;
    // what the style leaves around a title inside its section: padding, borders
    QSize inset(int logicalIndex) const;
    int widestWord(const QString &text) const;
    QIcon icon(int logicalIndex) const;

    QFont m_titleFont;
    bool m_hasTitleFont = false;
};
