#pragma once
// One agent state of an "Agent_EV": a queue, the agent's login state in it and the pause.

#include <QString>

struct AgentItem
{
    QString queue;
    QString agentLog;
    QString pauseOnOff;
    QString pauseCode;
};
