#pragma once
// The three-party (3PY) rows of the call window: the join offer while the called party is busy
// (join, cancel, disconnect one of the two), which gives up by itself after ten seconds, and the
// call of three with the party that can be disconnected. It keeps the two parties' names and the
// call reference the rows' buttons act on.

#include <QString>
#include <QTimer>

class CallWidget;

namespace Ui {
class CallWidget;
}

class CallThirdPartyView
{
public:
    CallThirdPartyView(CallWidget &window, Ui::CallWidget *ui);

    void showJoinOffer(const QString &targetName, const QString &targetNumber, const QString &nonTargetName,
                       const QString &nonTargetNumber, const QString &cr);
    // name, number: the party that may be disconnected; both empty: the one of the join offer
    void showCall(const QString &cr, const QString &name, const QString &number);
    void clear(bool doNotClearNames);
    void cancelJoin(bool doNotClearNames);
    // the parties of a join of the held call with the current one
    void setParties(const QString &targetName, const QString &targetNumber, const QString &nonTargetName,
                    const QString &nonTargetNumber);

    QString callReference() const { return m_cr; }
    bool isCallShown() const { return m_callShown; }
    // the height the rows add to the window
    int height() const { return m_height; }

private:
    CallWidget &m_window;
    Ui::CallWidget *ui;
    QTimer m_joinTimer;
    QString m_cr;
    QString m_nonTargetName;
    QString m_nonTargetNumber;
    QString m_targetName;
    QString m_targetNumber;
    bool m_callShown = false;
    int m_height = 0;
};
