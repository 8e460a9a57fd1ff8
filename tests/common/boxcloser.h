#pragma once
// Closes every message box that the wired windows open on their way (a link that cannot open the
// disabled database, a secret store that is missing) and keeps their texts; a box with a button
// captioned answer gets that button pressed.
//
// A box is taken when it is shown (an event filter of the application), not by looking over the
// windows now and then: the list of windows is found among all the program's widgets, which in a
// console of many desktops are tens of thousands, and looking 50 times a second took half of such
// a program's time.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class BoxCloser : public QObject
{
public:
    explicit BoxCloser(const QString &answer = QString()) : m_answer(answer)
    {
        qApp->installEventFilter(this);
        // the boxes open before this closer was made
        QTimer::singleShot(0, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w))
                    close(box);
            }
        });
    }
    ~BoxCloser() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                // after the show: a modal box's own event loop runs by then, and the answer ends it
                QPointer<QMessageBox> shown(box);
                QTimer::singleShot(0, this, [this, shown] {
                    if (shown)
                        close(shown);
                });
            }
        }
        return false;
    }

private:
    void close(QMessageBox *box)
    {
        if (!box->isVisible())
            return;
        texts << box->text();
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : box->buttons())
            if (!m_answer.isEmpty() && button->text().contains(m_answer, Qt::CaseInsensitive))
                chosen = button;
        if (chosen)
            chosen->click();
        else
            box->reject();
    }

    const QString m_answer;
};
