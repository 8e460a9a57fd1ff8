#pragma once
// The editor over a hovered cell of the console history: the cell's rich text in a borderless
// browser whose links call the number, play the call's recordings, add the number to the book or
// show the contact's whole information.

#include <QWidget>

class QUrl;

namespace Ui {
class HLMB_HistoryItemForm;
}

class HLMB_HistoryItemForm : public QWidget
{
    Q_OBJECT

public:
    explicit HLMB_HistoryItemForm(QWidget *parent = nullptr);
    ~HLMB_HistoryItemForm() override;

    void setWidth(int w) { width = w; }
    void setItemHtml(const QString &html, bool linksOnly);

signals:
    void callNumberRequested(QString number, QString name);
    void playRec(QString HId);
    void showMoreInfo(QString info);
    void addNumberToBook(QString number);

private slots:
    void on_textBrowser_anchorClicked(const QUrl &url);

private:
    Ui::HLMB_HistoryItemForm *ui;
    int width = 0;
};
