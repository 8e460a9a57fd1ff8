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

public slots:
    // deletes the records (contacts with their numbers, groups); the marker stays
    void clearLists();
};
