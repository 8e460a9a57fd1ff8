#pragma once
// A list of groups as one meta type, so it can travel in a queued signal.

#include "group_names.h"

#include <QMetaType>
#include <QVector>

typedef QVector<Group_Names *> GroupList;
Q_DECLARE_METATYPE(GroupList)
