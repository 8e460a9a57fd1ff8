#pragma once
// The people of the test peer's demo: the logged-in user and his colleagues in a small company,
// first and last names drawn by the seed from short Polish lists, in six departments, each with
// an extension and a mobile number; and what the histories hold of them, calls and conversations
// of the last weeks, dated back from a given moment.
//
// Contact ids follow the names as the program sorts them (by their characters), and the ids the
// presence module takes for door phones are left out: every contact here is a person.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class PeerSync;

class PeerDemoBook
{
public:
    struct Person
    {
        int id = 0; // the contact id, also the id in the PBX
        QString name;
        QString extension;
        QString mobile;
        int department = 0; // 1-based, into departments()
        bool favourite = false;

        bool isNull() const { return id == 0; }
    };

    // colleagues: how many besides the user; the user's own extension is ownExtension
    PeerDemoBook(const QString &ownExtension, int colleagues, quint32 seed);

    // the departments in the order the book lists them (their group ids 1, 2, ...)
    static QStringList departments();
    const Person &own() const { return m_own; }
    // everyone but the user, in id order
    QVector<Person> colleagues() const;
    // the person with that extension (the user too), or a null one
    Person byExtension(const QString &extension) const;
    // count colleagues of the user's department who answer messages, the same ones for a seed
    QVector<Person> talkers(int count) const;
    // the people of a department, in id order
    QVector<Person> department(int department) const;
    // a caller from outside the company, one name for each n from the same lists
    static QString callerName(quint32 n);

    // the book into the synchronisation module, in place of what it held
    void fillBook(PeerSync *sync) const;
    // calls and messages of the last weeks into the histories, the newest a few minutes before now
    void fillHistories(PeerSync *sync, int calls, int messages, const QDateTime &now) const;

private:
    QVector<Person> m_people; // the user among them, in id order
    Person m_own;
    quint32 m_seed;
};
