#pragma once
// A pop-up that shows the whole additional information of a contact as rich text. Made without a
// parent; the caller fills it with setHtml and shows it. A click outside or Escape closes it;
// links in it open only through the link opener.

#include <QTextBrowser>

class HLMBi_MoreInfoForm : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HLMBi_MoreInfoForm(QWidget *parent = nullptr);

    // clears the browser, sets the program's font and inserts the HTML
    void setHtml(const QString &html);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
