#pragma once
// A label of one line of plain text that shows as much of its text as its width allows and ends
// it with "…" where it is cut; the whole text is its tool tip then. It asks for the room of the
// whole text but makes do with the room of "…", so that a long name never pushes a layout's
// buttons away or has its letters cut off in the middle.

#include <QLabel>

class ElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    // the whole text (plain text)
    void setFullText(const QString &text);
    QString fullText() const { return m_full; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QString m_full;
};
