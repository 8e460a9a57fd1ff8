#pragma once
// Kinds of tracked requests, reported by name with every answer or expiry.

#include <QString>

enum class TypeOfREQ : int {
    ADD_Contact = 0,
    EDIT_Contact = 1,
    DELETE_Contact = 2,
    ADD_Group = 3,
    EDIT_Group = 4,
    DELETE_Group = 5,
    LOGIN_Error = 6,
    UPDATE_History = 7,
    ChangePass_confirm = 8,
    GetQueues_REQ_error = 9,
    Hold_REQ = 10,
    Transfer_REQ = 11,
    Set_REQ = 12,
    StaticConferenceSettingsSync = 13,
    StaticConferenceEditLock_settings = 14,
    StaticConferenceEditLock_desktop = 15,
    StaticConferenceEditLock_members = 16,
    StaticConferenceEditLock_logs = 17,
    StaticConferenceEditUnlock = 18,
    DEFAULT = 19,
    // a message ("Send_REQ"); the link keeps the message under the request id
    SMS_Send = 20,
    // the list of static conference rooms ("ConferenceList_REQ"): a plain answer ends it too
    StaticConferenceList = 21,
    // the agent's login and pause requests, refused with an error the operator must hear of
    AgentLog_REQ = 22,
    AgentPause_REQ = 23,
    // an ad-hoc conference's group ("GroupCreate_REQ"): the console lets the operator start it
    // again once it is refused or unanswered
    GroupCreate_REQ = 24,
};

// The name the controller acts on; history updates and unknown values are "DEFAULT".
QString typeOfREQName(int kind);
inline QString typeOfREQName(TypeOfREQ kind) { return typeOfREQName(static_cast<int>(kind)); }
