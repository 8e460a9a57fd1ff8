#pragma once
// Item data roles of the history list and the contact list of the main window. The builders of
// the rows, the main window (presence, selection, markers) and the row painters meet only through
// these numbers, so they never change.

#include <QModelIndex>
#include <QString>
#include <QVariant>
#include <Qt>

namespace HistoryItemRole {

enum Role : int {
    Name = Qt::UserRole + 0,
    ExtNo = Qt::UserRole + 1,
    Favorite = Qt::UserRole + 2,
    ContactId = Qt::UserRole + 3,
    ContactType = Qt::UserRole + 4,
    RowKind = Qt::UserRole + 9,
    PhoneState = Qt::UserRole + 10,
    AppState = Qt::UserRole + 11,
    CustomState = Qt::UserRole + 12,
    Camera = Qt::UserRole + 14,
    DoorState = Qt::UserRole + 15,
    AppInfo = Qt::UserRole + 16, // HTML, as the status reader keeps it
    AppInfoTime = Qt::UserRole + 17,
    MobileOn = Qt::UserRole + 18,
    DndState = Qt::UserRole + 19,
    StartTime = Qt::UserRole + 20,
    Source = Qt::UserRole + 21,
    HType = Qt::UserRole + 22,
    CName = Qt::UserRole + 23,
    UnreadCount = Qt::UserRole + 24,
    CNumber = Qt::UserRole + 25,
    MessageText = Qt::UserRole + 26,
    SmsId = Qt::UserRole + 27,
    Unread = Qt::UserRole + 28,
    CType = Qt::UserRole + 33,
    Silenced = Qt::UserRole + 37,
    Suggested = Qt::UserRole + 41,
    ConferenceSelected = Qt::UserRole + 77,
    Marker = Qt::UserRole + 88,
    ConferenceListMarker = Qt::UserRole + 89,
    ContactsType = Qt::UserRole + 93,
    // a contact's numbers: the default (or first) one here, the further ones at +101, +102, ...
    PhoneNumber0 = Qt::UserRole + 100,
    // a group conversation has no numbers, so it keeps its type where the fourth number would be
    ConferenceType = Qt::UserRole + 103,
};

// values of RowKind
enum Kind : int {
    GroupHeader = 1, // a favourite group, or the header of the suggested contacts
    Entry = 2,       // a contact, a number, a group conversation, or its history row
    SuggestedEntry = 3, // a contact suggested below the history rows of a search
};

// Source of a history row
enum RowSource : int { CallRow = 1, MessageRow = 2 };

inline int phoneNumberRole(int i)
{
    return PhoneNumber0 + i;
}

// marker rows: these texts are their item texts too
inline QString emptyMarker()
{
    return QStringLiteral("##__EMPTY__##");
}
inline QString moreMarker()
{
    return QStringLiteral("##__MORE__##");
}
inline QString emptyConferenceListMarker()
{
    return QStringLiteral("##__EMPTY_CONFERENCE_LIST__##");
}

// the ContactId of a group conversation is this prefix followed by the conference id
inline QString conferencePrefix()
{
    return QStringLiteral("UCONF");
}

// Name of the suggested-contacts header in every language (its display text is translated)
inline QString suggestedHeaderName()
{
    return QStringLiteral("Sugerowane kontakty :");
}

// What a reader makes of a row, tested in this order: the spacer (and the contact list's "more"
// row), the empty conference list, then the row kind.
enum class RowType { Spacer, More, EmptyConferenceList, Header, Entry };

inline RowType rowType(const QModelIndex &index)
{
    const QString marker = index.data(Marker).toString();
    if (marker == emptyMarker())
        return RowType::Spacer;
    if (marker == moreMarker())
        return RowType::More;
    if (index.data(ConferenceListMarker).toString() == emptyConferenceListMarker())
        return RowType::EmptyConferenceList;
    return index.data(RowKind).toInt() == GroupHeader ? RowType::Header : RowType::Entry;
}

inline bool isGroupConversation(const QModelIndex &index)
{
    return index.data(ContactId).toString().startsWith(conferencePrefix());
}

// a number that is not in the phone book
inline bool isNumberOnly(const QModelIndex &index)
{
    return index.data(ContactId).isNull();
}

} // namespace HistoryItemRole
