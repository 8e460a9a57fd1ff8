#pragma once
// Paints the rows of the console history as small rich texts (direction icon, name, number with
// its call and add links, start, duration, play link, first line of the contact's information),
// measures them, and makes the editor the table opens over the hovered cell of the number, record
// and information columns. Values are escaped in the text and percent-encoded in the links. The
// name and the information wrap at the widths their columns have; the start shows in the
// language's own date and time form. A table too narrow for seven columns folds the name over the
// number and the duration under the start; the direction's icon names the call's kind under the
// pointer.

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
    // the width the names wrap at; 0: on one line
    void setNameColumnWidth(int width) { nameColumnWidth = width; }
    // a narrow table shows a start's date and time on two lines, and a number's add link under
    // the number where they do not fit beside each other (0: always beside)
    void setStartOnTwoLines(bool twoLines) { startOnTwoLines = twoLines; }
    bool startOnTwoLinesSet() const { return startOnTwoLines; }
    void setNumberColumnWidth(int width) { numberColumnWidth = width; }
    int numberWidthSet() const { return numberColumnWidth; }
    // the number's cell shows the name above the number (the name's column is hidden), the
    // start's cell the duration under the time (the duration's column is hidden)
    void setFolds(bool nameOverNumber, bool durationUnderStart)
    {
        nameInNumber = nameOverNumber;
        durationInStart = durationUnderStart;
    }
    bool nameOverNumber() const { return nameInNumber; }
    bool durationUnderStart() const { return durationInStart; }
    // what kind of call a history type is, in words (the direction icon's tool tip)
    static QString typeText(int type);

    // the width a column needs for the cells it shows whole: the start (on one line or two) and
    // the duration, the icons; 0 for the columns whose texts wrap or vary (name, number,
    // information)
    static int contentWidth(int column, bool twoLines = false);
    // the width a number's cell needs: its icon, the number and, outside the book, the add link
    static int numberWidth(const QString &number, bool withAddLink);

    QString cellHtml(const QModelIndex &index) const;
    // seconds as "hh:mm:ss"; hours go on counting past a day
    static QString durationText(qint64 seconds);
    // a stored start ("yyyy-MM-dd HH:mm:ss") as the language writes a date with its time; a text
    // that is no such time stays as it is
    static QString startText(const QString &stored);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

signals:
    void callNumberRequested(QString number, QString name);
    void playRec(QString HId);
    void showMoreInfo(QString info);
    void addNumberToBook(QString number);

private:
    // the width a column's text wraps at, 0 for the columns that do not wrap
    int wrapWidth(int column) const;

    int infoColumnWidth = 0;
    int nameColumnWidth = 0;
    int numberColumnWidth = 0;
    bool startOnTwoLines = false;
    bool nameInNumber = false;
    bool durationInStart = false;
};
