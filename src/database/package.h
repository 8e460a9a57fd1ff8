#pragma once
// Phone-book rows of one part of a synchronisation answer. The package does not own its
// records: whoever takes them over (the database object) deletes them, or clearLists does.

#include "abstractpackage.h"

#include <QSharedPointer>
#include <QVector>

class Contacts;
class Group_Names;

class Package : public AbstractPackage
{
    Q_OBJECT

public:
    explicit Package(QObject *parent = nullptr);

    // each contact carries its own numbers and group ids
    QVector<Contacts *> contacts;
    QVector<Group_Names *> groups;
    // handed over at the PBX's "RowEnd": the last package of the book's round (in a full
    // synchronisation the last rows' package, whose row type is theirs)
    bool roundEnd = false;

public slots:
    // deletes the records (contacts with their numbers, groups); the marker stays
    void clearLists();
};
