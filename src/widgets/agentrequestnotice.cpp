#include "agentrequestnotice.h"

#include "appglobals.h"
#include "lookwatch.h"

AgentRequestNotice::AgentRequestNotice(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("label_agentRefused"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(6, 3, 6, 3);
    // a red that stays readable on the light and on the dark ground
    LookWatch::follow(this, [this] {
        setStyleSheet(AppGlobals::isDarkMode() ? QStringLiteral("color: #ff8a80;") : QStringLiteral("color: #b00020;"));
    });
    hide();
}

void AgentRequestNotice::sayRefused(bool pause)
{
    say(pause ? tr("The PBX refused the pause. Log in to the queue first, or choose another pause code in the "
                   "preferences.")
              : tr("The PBX refused the login or logout. Check that you are an agent of this queue, or ask your "
                   "administrator."));
}

void AgentRequestNotice::sayUnanswered(bool pause)
{
    say(pause ? tr("The PBX did not answer the pause request. Try again.")
              : tr("The PBX did not answer the login or logout request. Try again."));
}

QString AgentRequestNotice::shownText() const
{
    return isHidden() ? QString() : text();
}

void AgentRequestNotice::say(const QString &words)
{
    setText(words);
    show();
}
