#pragma once
// Paints the rows of the console history as small rich texts (direction icon, name, number with
// its call and add links, start, duration, play link, first line of the contact's information),
// measures them, and makes the editor the table opens over the hovered cell of the number, record
// and information columns. Values are escaped in the text and percent-encoded in the links.

#include <QStyledItemDelegate>

class HLMB_HistoryItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Role {
        HIdRole = Qt::UserRole + 1,   // column 5
        NameRole = Qt::UserRole + 2,  // column 2
        HTypeRole = Qt::UserRole + 3, // column 2
        InBookRole = Qt::UserRole + 4 // column 2
    };

    explicit HLMB_HistoryItemDelegate(QObject *parent = nullptr);

    void setInfoColumnWidth(int width) { infoColumnWidth = width; }
    int infoWidth() const { return infoColumnWidth; }

    QString cellHtml(const QModelIndex &index) const;
    // seconds as "hh:mm:ss"; hours go on counting past a day
    static QString durationText(qint64 seconds);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

signals:
    void callNumberRequested(QString number, QString name);
    void playRec(QString HId);
    void showMoreInfo(QString info);
    void addNumberToBook(QString number);

private:
    int infoColumnWidth = 0;
};
