#pragma once
// The editor over a hovered cell of the console book: a borderless text browser with the cell's
// rich text, whose link clicks become call requests or the request to show a whole information
// text. The history's editor reads its links with the same helpers.

#include <QWidget>

class QUrl;

namespace Ui {
class Hlmb_bookItemForm;
}

class Hlmb_bookItemForm : public QWidget
{
    Q_OBJECT

public:
    explicit Hlmb_bookItemForm(QWidget *parent = nullptr);
    ~Hlmb_bookItemForm() override;

    void setWidth(int w) { width = w; }
    void setItemHtml(const QString &html, bool manualWrap, bool linksOnly);

    // The number and name of a call link's target after its marker ("123##NAME##Jan").
    static void splitCallLink(const QString &rest, QString *number, QString *name);
    // The text a "##MORE_INFO##" link carries, as HTML with its line breaks.
    static QString moreInfoHtml(const QString &rest);

signals:
    void callInternalRequestedExtNo(QString number, QString name);
    void callNationalRequested(QString number, QString name);
    void showMoreInfo(QString info);

private slots:
    void on_textBrowser_anchorClicked(const QUrl &url);

private:
    Ui::Hlmb_bookItemForm *ui;
    int width = 0;
};
