#pragma once
// The words under the agent buttons (the call-centre tab of the main window and the console's
// lines panel) when the PBX refuses an agent's log-in, log-out or pause, or never answers the
// request. Plain text in red, wrapped to the width it has; the owner hides it again with the
// next request, the next agent event and the end of the link that carried the request.

#include <QLabel>

class AgentRequestNotice : public QLabel
{
    Q_OBJECT
public:
    explicit AgentRequestNotice(QWidget *parent = nullptr);

    // a log-in or log-out (pause false) or a pause (pause true) that the PBX refused
    void sayRefused(bool pause);
    // such a request that the PBX left without an answer until it expired
    void sayUnanswered(bool pause);
    // the words while they are shown, else empty
    QString shownText() const;

private:
    void say(const QString &text);
};
