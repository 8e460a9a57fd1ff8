#pragma once
// A frameless pop-up that shows details of a book, history or call row as rich text. Made
// without a parent; the caller fills it with setHtml and shows it. It hides itself when another
// window becomes active (a click elsewhere), on its close button or on Escape; links in it open
// only through the link opener.

#include <QWidget>

class QTextBrowser;

class HLMBi_MoreInfoForm : public QWidget
{
    Q_OBJECT

public:
    explicit HLMBi_MoreInfoForm(QWidget *parent = nullptr);

    // clears the browser, sets its default font (Roboto, 11 pt) and inserts the HTML
    void setHtml(const QString &html);
    QString toPlainText() const;
    QTextBrowser *textBrowser() const { return m_browser; }

public slots:
    void on_pushButton_close_released();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTextBrowser *m_browser;
};
