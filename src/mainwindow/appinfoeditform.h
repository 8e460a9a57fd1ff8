#pragma once
// The popup in which the user edits the status info text that colleagues see beside the user's
// presence: at most 200 characters, an unchanged text is not sent.

#include <QWidget>

namespace Ui {
class AppInfoEditForm;
}
class FrameLess;

class AppInfoEditForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxLength = 200;

    explicit AppInfoEditForm(QWidget *parent = nullptr);
    ~AppInfoEditForm() override;

    // opens on text (plain, as the user typed it): all of it selected, the editor focused
    void setCurrentText(const QString &text);
    void clearText();

signals:
    // plain text; the writer escapes it for the document
    void okButtonClicked(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_textEdit_textChanged();

private:
    Ui::AppInfoEditForm *ui;
    FrameLess *frameLess;
    QString currentText;
};
