#pragma once
// The last row of the contact list while the model holds more contacts than it shows: "Show
// more" asks for the next page, "Show all" for the whole list.

#include <QUrl>
#include <QWidget>

namespace Ui {
class MoreItemForm;
}

class MoreItemForm : public QWidget
{
    Q_OBJECT

public:
    explicit MoreItemForm(QWidget *parent = nullptr);
    ~MoreItemForm() override;

public slots:
    void on_textBrowser_anchorClicked(const QUrl &url);
    void on_textBrowser_right_anchorClicked(const QUrl &url);

signals:
    void loadMoreItems(bool all = false);

private:
    Ui::MoreItemForm *ui;
};
