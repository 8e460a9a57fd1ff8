#pragma once
// The row of up to four custom agent buttons that the call-centre view and the console's lines
// panel show: reads the configured codes (CcButtonCode), builds the tool buttons into the
// owner's layout, turns a click into the agent's log or pause request and lights each button by
// the PBX's agent events, never by the click itself.

#include "tcustomccbutton.h"

#include <QIcon>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class QBoxLayout;
class QWidget;

class CcCustomButtonBar : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxButtons = 4;

    // buttons are made children of owner and inserted at the front of layout; buttonStyle is
    // their style sheet; fontPointSize 0 keeps the owner's font
    CcCustomButtonBar(QWidget *owner, QBoxLayout *layout, const QString &buttonStyle, int fontPointSize,
                      const QString &logName);

    // the four built-in buttons shown until the first configuration
    void setDefaultButtons();
    // texts and codes hold at least number entries; they are read during the call
    void applyConfiguration(int number, const QString *texts, const QString *codes);
    void setupButtons(int number);

    int count() const { return m_count; }
    const tCustomCCButton &button(int index) const { return m_buttons[index]; }

    // the state rule for the buttons bound to queue
    void refreshCustomButtons(const QString &queue, const QString &state, const QString &onOff, const QString &code);
    // lights the "ALL" buttons from the agent state of every queue (logged in, pause code):
    // the login buttons when all are logged in, the pause buttons when every logged-in queue
    // holds one and the same pause code
    void refreshAllQueues(const QVector<QPair<bool, QString>> &queues);

public slots:
    void customButtonClicked(int number, int code);

signals:
    void changeAgentStateInCcQueue(QString state, QString queueNum);
    void changeAgentPauseInCcQueue(QString state, QString queueNum, QString pauseCode);

protected:
    // a button's height follows what its icon and text need once it is shown in its look
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeButtons();
    void showIcon(tCustomCCButton &entry);

    QWidget *m_owner;
    QBoxLayout *m_layout;
    QString m_style;
    int m_fontPointSize;
    QString m_logName;
    QIcon m_loginOn;
    QIcon m_loginOff;
    QIcon m_pauseOn;
    QIcon m_pauseOff;
    tCustomCCButton m_buttons[MaxButtons];
    int m_count = 0;
};
