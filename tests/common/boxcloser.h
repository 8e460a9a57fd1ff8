#pragma once
// Closes every message box that the wired windows open on their way (a link that cannot open the
// disabled database, a secret store that is missing) and keeps their texts; a box with a button
// captioned answer gets that button pressed.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class BoxCloser : public QObject
{
public:
    explicit BoxCloser(const QString &answer = QString())
    {
        connect(&m_timer, &QTimer::timeout, this, [this, answer] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                texts << box->text();
                QAbstractButton *chosen = nullptr;
                for (QAbstractButton *button : box->buttons())
                    if (!answer.isEmpty() && button->text().contains(answer, Qt::CaseInsensitive))
                        chosen = button;
                if (chosen)
                    chosen->click();
                else
                    box->reject();
            }
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};
