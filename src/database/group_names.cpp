/*
 * Puts a reused group back to its starting values: id 0, empty name, notSent elsewhere.
 */
#include "group_names.h"

Group_Names::Group_Names(QObject *parent) : QObject(parent) {}

void Group_Names::clearGroupNameItem()
{
    id = 0;
    name.clear();
    favourite = notSent;
    isPrivate = notSent;
    owner = notSent;
    department = notSent;
}
