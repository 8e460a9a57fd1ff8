/*
 * Lets the user edit one short text and hands it out through okButtonClicked. setCurrentText()
 * stores the starting text, against which on_pushButton_clicked() compares what is in the editor;
 * Return and Enter take the same path through the event filter. Every way of closing ends in
 * closeEvent(), which empties the editor.
 */
#include "appinfoeditform.h"
#include "ui_appinfoeditform.h"

#include "frameless.h"
#include "qmessageboxmultilang.h"

#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>

AppInfoEditForm::AppInfoEditForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AppInfoEditForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // dragged by its title, never resized
    frameLess = new FrameLess(this, 0);
    // The filter sees the editor's keys before the editor does.
    ui->textEdit->installEventFilter(this);
    on_textEdit_textChanged();
}

AppInfoEditForm::~AppInfoEditForm()
{
    delete frameLess;
    delete ui;
}

void AppInfoEditForm::setCurrentText(const QString &text)
{
    currentText = text;
    ui->textEdit->setPlainText(text);
    ui->textEdit->selectAll();
    ui->textEdit->setFocus(Qt::OtherFocusReason);
}

void AppInfoEditForm::clearText()
{
    ui->textEdit->clear();
}

bool AppInfoEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->textEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true swallows the key, so no line break gets into the text. Modifiers are not
        // looked at, so Shift+Return confirms too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_pushButton_clicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppInfoEditForm::closeEvent(QCloseEvent *event)
{
    ui->textEdit->clear();
    QWidget::closeEvent(event);
}

void AppInfoEditForm::on_pushButton_clicked()
{
    // Read before close(), which clears the editor.
    const QString text = ui->textEdit->toPlainText();
    if (text == currentText) {
        qDebug() << "AppInfoEditForm::on_pushButton_clicked" << "the text is unchanged, nothing sent";
        close();
        return;
    }
    if (text.isEmpty()) {
        emit okButtonClicked(QString());
        close();
        return;
    }
    // The limit applies to the text as typed, before simplified() shortens it; the popup stays
    // open for correction.
    if (text.size() > maxLength) {
        QMessageBoxMultiLang::warning(this, tr("Warning!"),
                                      tr("Status information is too long. <br>Max length is <b>200</b> signs."),
                                      QMessageBoxMultiLang::Ok, QMessageBoxMultiLang::Ok);
        return;
    }
    // Trims the ends and turns each run of white space into one space: " in  a meeting " is sent
    // as "in a meeting".
    emit okButtonClicked(text.simplified());
    close();
}

void AppInfoEditForm::on_pushButton_2_clicked()
{
    close();
}

void AppInfoEditForm::on_textEdit_textChanged()
{
    ui->label_counter->setText(QString::number(ui->textEdit->toPlainText().size()) + QStringLiteral("/")
                               + QString::number(maxLength));
}
