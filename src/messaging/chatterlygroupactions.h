#pragma once
// What the panel and the header of a group conversation ask the messaging window for: the group
// announced, left, renamed, a participant added or removed (before its first message a new group
// only changes its tab), and the typing notices of its participants.

#include <QString>
#include <QStringList>

class ChatterlyWindow;

class ChatterlyGroupActions
{
public:
    explicit ChatterlyGroupActions(ChatterlyWindow &window);

    void create(const QString &conferenceId);
    // asks first; a group that was never announced only closes its tab
    void leave(const QString &conferenceId);
    // the main window lets the user pick participants until stopAdding
    void startAdding(const QString &conferenceId);
    void stopAdding();
    void addParts(QString cId, const QString &name, const QStringList &parts);
    void rename(const QString &conferenceId, const QString &newName);
    void removePart(const QString &conferenceId, const QString &part);
    // the participants on the group's panel, with their read states
    void showParts(const QString &key, const QString &parts);
    // a group's name on its tab and as its panel's placeholder (a "CHNAME " text loses the word)
    void showName(const QString &key, QString name);
    // a participant's typing notice (only a participant's is shown), and its end
    void showWriting(const QString &conferenceID, const QString &number);
    void clearWriting(const QString &key, const QString &number);

private:
    ChatterlyWindow &w;
};
