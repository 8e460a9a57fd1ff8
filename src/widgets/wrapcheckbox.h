#pragma once
// A check box whose text breaks between words onto further lines where its row is narrower than
// the text: it asks for the room of one line but makes do with the room of its longest word, and
// is as tall as its lines need at the width it is given. The indicator stays beside the first
// line; a click anywhere on the text toggles it, as on a plain check box.

#include <QCheckBox>

class WrapCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit WrapCheckBox(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // where the text's lines start, from the left edge of the box
    int textLeft() const;
    // the height of the text's lines at the box's present width
    int textHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    int lineHeight() const;
    int textHeightFor(int width) const;
};
