#pragma once
// Draws the rows of a group conversation's participants list from the roles the group panel
// writes (presence, name and number, status text or "Writing...", read tick, call state), and
// makes the row editor that offers the row's actions. Never changes the model.

#include <QImage>
#include <QStyledItemDelegate>

class IconChooser;
class QTextDocument;

class ConferenceItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ConferenceItemDelegate(QObject *parent = nullptr);
    ~ConferenceItemDelegate() override;

    bool eventFilter(QObject *object, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

    // the text of a row as it is drawn, laid out at the width of the row's text area, in the
    // colours of the look the view is shown in (the application's, without a view)
    void buildDocument(QTextDocument &document, const QModelIndex &index, int viewWidth,
                       const QWidget *view = nullptr) const;

    static bool isEmptyRow(const QModelIndex &index);
    // the part number of a row: its piece without one leading "l" or "L"
    static QString partNumber(const QString &piece);
    static bool isOwnerMarked(const QString &piece);

signals:
    void deleteConferencePart(QString part);
    void callConferencePart(QString part);
    void mousePressEvent_LMB(QPoint globalPos);
    // the event is valid while the signal is delivered: connect directly
    void mouseDoubleClickEventLMB(QMouseEvent *event);

private:
    IconChooser *m_icons;
    QImage m_singleTick;
    QImage m_clock;
    QImage m_noTick;
    QImage m_doubleTick;
    QImage m_doubleBlueTick;
    QImage m_deleteImage;
    QImage m_talkingImage;
    QImage m_ringingImage;
};
