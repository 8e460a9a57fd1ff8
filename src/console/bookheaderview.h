#pragma once
// The headings of the console book's columns: each line of a heading is cut to its column with
// "…", so that a narrow column shows the heading's beginning rather than its middle cut on both
// sides; the whole heading is the column's tool tip (the model's).

#include <QHeaderView>

class BookHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit BookHeaderView(QWidget *parent = nullptr);

    // the heading of the column as its section shows it (plain text, lines joined by "\n")
    QString shownText(int logicalIndex) const;
    // what a line of the section's text may take
    int textRoom(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
