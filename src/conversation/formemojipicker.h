#pragma once
// The small frameless window from which the user picks an emoji for the message being written:
// three compiled-in pages of emoji with tabs between them. A click on an emoji is reported as a
// URL "##EMOJI##" + the emoji; the window always opens on the first page and hides as soon as it
// loses the focus, so a click anywhere else closes it.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
namespace Ui {
class FormEmojiPicker;
}

class FormEmojiPicker : public QWidget
{
    Q_OBJECT
public:
    explicit FormEmojiPicker(QWidget *parent = nullptr);
    ~FormEmojiPicker() override;

    QTextBrowser *browser() const;

    static const QString firstPage; // "qrc:/emoij/smile.html"
    static const QString marker;    // "##EMOJI##"

signals:
    void emojiPicked(QUrl u);

private slots:
    void on_textBrowser_allEmoji_anchorClicked(const QUrl &url);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::FormEmojiPicker *ui;
};
