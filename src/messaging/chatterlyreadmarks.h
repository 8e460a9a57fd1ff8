#pragma once
// The delivery tick on a conversation's tab (the least advanced of the user's messages in a group,
// else the state of the newest one) and the read state of each participant on a group's panel.

#include <QString>

class ConferenceDataWidget;
class ConversationStore;
class TabBarForm;

class ChatterlyReadMarks
{
public:
    // convKey: a group's id with or without its "UCONF" prefix; extNo: the partner's number
    static void showTick(ConversationStore &store, TabBarForm *label, const QString &convKey, const QString &extNo,
                         bool isConference);
    // parts: the group's participants, each followed by ";"
    static void showPartReadStates(ConversationStore &store, ConferenceDataWidget *panel, const QString &groupId,
                                   const QString &parts);
};
