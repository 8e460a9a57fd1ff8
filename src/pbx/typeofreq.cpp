/*
 * Maps a request kind, passed as a plain int, to a fixed name spelled like its enumerator. The
 * switch has no default label: the kinds without a name of their own and the integers outside the
 * enumeration all leave it and share the one return at the end.
 */
#include "typeofreq.h"

QString typeOfREQName(int kind)
{
    // The enum's underlying type is fixed as int, so the cast is well defined for any int; 99,
    // say, matches no case.
    switch (static_cast<TypeOfREQ>(kind)) {
    case TypeOfREQ::ADD_Contact: return QStringLiteral("ADD_Contact");
    case TypeOfREQ::EDIT_Contact: return QStringLiteral("EDIT_Contact");
    case TypeOfREQ::DELETE_Contact: return QStringLiteral("DELETE_Contact");
    case TypeOfREQ::ADD_Group: return QStringLiteral("ADD_Group");
    case TypeOfREQ::EDIT_Group: return QStringLiteral("EDIT_Group");
    case TypeOfREQ::DELETE_Group: return QStringLiteral("DELETE_Group");
    case TypeOfREQ::LOGIN_Error: return QStringLiteral("LOGIN_Error");
    case TypeOfREQ::ChangePass_confirm: return QStringLiteral("ChangePass_confirm");
    case TypeOfREQ::GetQueues_REQ_error: return QStringLiteral("GetQueues_REQ_error");
    case TypeOfREQ::Hold_REQ: return QStringLiteral("Hold_REQ");
    case TypeOfREQ::Transfer_REQ: return QStringLiteral("Transfer_REQ");
    case TypeOfREQ::Set_REQ: return QStringLiteral("Set_REQ");
    case TypeOfREQ::StaticConferenceSettingsSync: return QStringLiteral("StaticConferenceSettingsSync");
    case TypeOfREQ::StaticConferenceEditLock_settings:
        return QStringLiteral("StaticConferenceEditLock_settings");
    case TypeOfREQ::StaticConferenceEditLock_desktop:
        return QStringLiteral("StaticConferenceEditLock_desktop");
    case TypeOfREQ::StaticConferenceEditLock_members:
        return QStringLiteral("StaticConferenceEditLock_members");
    case TypeOfREQ::StaticConferenceEditLock_logs: return QStringLiteral("StaticConferenceEditLock_logs");
    case TypeOfREQ::StaticConferenceEditUnlock: return QStringLiteral("StaticConferenceEditUnlock");
    case TypeOfREQ::SMS_Send: return QStringLiteral("SMS_Send");
    case TypeOfREQ::StaticConferenceList: return QStringLiteral("StaticConferenceList");
    case TypeOfREQ::AgentLog_REQ: return QStringLiteral("AgentLog_REQ");
    case TypeOfREQ::AgentPause_REQ: return QStringLiteral("AgentPause_REQ");
    case TypeOfREQ::GroupCreate_REQ: return QStringLiteral("GroupCreate_REQ");
    // Listed although they get no name of their own: without a default label, a compiler that
    // warns of unhandled enumerators can point out a kind added to the enum but not here.
    case TypeOfREQ::UPDATE_History:
    case TypeOfREQ::DEFAULT:
        break;
    }
    // The result is never empty, but 7, 19 and 99 cannot be told apart by it.
    return QStringLiteral("DEFAULT");
}
