#pragma once
// Telephone links that later starts hand to the running program, on their way to the dial: each
// one is dialled, or the user is told once why it is not. The softphone takes one dial a second
// and drops the others as repeated presses of a button; links are no repeated presses, so one that
// comes sooner waits its turn, and links are dialled in the order they came.

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class LinkDialer : public QObject
{
    Q_OBJECT

public:
    // loggedIn: whether the link to the PBX is up now; msUntilNextDial: how long a dial would
    // still be dropped (0: it goes now)
    LinkDialer(std::function<bool()> loggedIn, std::function<int()> msUntilNextDial, QObject *parent = nullptr);

    int waiting() const { return m_waiting.size(); }

public slots:
    // a cleaned number of a link
    void take(const QString &number);
    // a link without a number to dial; reason: plain text for the user
    void refuse(const QString &reason);

signals:
    void dial(QString number);
    // text: plain text for the user
    void notDialled(QString text);

private:
    void next();

    std::function<bool()> m_loggedIn;
    std::function<int()> m_msUntilNextDial;
    QStringList m_waiting;
    QTimer m_turn;
};
