#pragma once
// Paints the rows of the console book as small rich texts (name, first line of the information
// with a link to the rest, every number as a call link flowing over as many lines as the column
// needs), measures them, and makes the editor that the table opens over the hovered cell so its
// links can be clicked. Values from the book are escaped in the text and percent-encoded in the
// links, so no value can change what a link does.

#include <QImage>
#include <QStyledItemDelegate>
#include <QTextOption>

class QTextDocument;

class BookContactsItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // roles of the numbers cell (column 3) and the name carried by every cell
    enum Role {
        ContactIdRole = Qt::UserRole + 1,
        NameRole = Qt::UserRole + 5,
        HasInternalRole = Qt::UserRole + 10,
        EntryCountRole = Qt::UserRole + 100,
        FirstEntryRole = Qt::UserRole + 101,
    };

    explicit BookContactsItemDelegate(QObject *parent = nullptr);

    void setEditMode(bool on) { editMode = on; }
    bool isEditMode() const { return editMode; }
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const { return column >= 0 && column < 4 ? columnWidths[column] : 0; }
    // what the numbers column needs at least for the widest number seen, its label on a line
    // above it; forgotten for another list of contacts
    int leastNumbersWidth() const { return widestNumber; }
    void forgetWidestNumber() { widestNumber = 0; }

    QString cellHtml(const QModelIndex &index) const;
    // the picture in front of every number link: "add" while a conference room is being edited
    static QString numberIconHtml();
    // the first line of an information text, with a link to the whole text when it has more; with
    // a width, each word of the line too long for a line of a cell that wide is cut with "…"
    static QString infoHtml(const QString &info, int width = 0);
    // a link that calls number; marker is "##INTERNAL##" or "##EXTERNAL##"
    static QString callLinkHtml(const QString &marker, const QString &number, const QString &name);
    // a value inside a link target: nothing in it can end the target or stand for a marker
    static QString linkPayload(const QString &value);
    // the font of the rows
    static QFont rowFont();
    // gives doc the pictures that the rows name by "qrc:" addresses (a plain document loads none)
    static void addRowImages(QTextDocument *doc);
    // how the text of a column's cells breaks into lines
    static QTextOption::WrapMode wrapMode(int column);
    // the number of laid-out lines of html at width
    static int lineCount(const QString &html, int width, QTextOption::WrapMode wrap);
    // a name as a cell of width shows it (plain text): whole words, each one too long for a line
    // cut with "…"
    static QString nameText(const QString &name, int width);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // the whole text of a name or information cell whose text the cell shows cut, else empty
    QString cutToolTip(const QModelIndex &index) const;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

signals:
    void onCallInternalRequestedExtNo(QString number, QString name);
    void onCallNationalRequested(QString number, QString name);
    void setNumbersColumnWidthMin(int min);
    void showMoreInfo(QString info);

private:
    QString numbersHtml(const QModelIndex &index) const;

    bool editMode = false;
    int columnWidths[4] = {30, 220, 220, 150};
    mutable int widestNumber = 0;
    QImage shareImage;
};
