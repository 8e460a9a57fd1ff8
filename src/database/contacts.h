#pragma once
// One phone-book contact with its numbers and the ids of its groups. Integer fields that start
// at notSent and the info text emptyInfo mark what a PBX row did not carry, so that the database
// keeps the stored value; extno, type and im carry a flag because an empty text is a value.

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class Phones;

typedef qint32 stanKontaktu;

class Contacts : public QObject
{
    Q_OBJECT

public:
    static constexpr int notSent = 9999999;
    static const QString emptyInfo;

    explicit Contacts(QObject *parent = nullptr);

    // The numbers are not owned: whoever holds the contact last releases them too.
    QVector<Phones *> &getCont_phones() { return phones; }
    QVector<Phones *> &getCont_phonesToRemove() { return phonesToRemove; }

    int getCont_id() const { return id; }
    QString getCont_name() const { return name; }
    QString getCont_extno() const { return extno; }
    bool hasCont_extno() const { return m_hasExtno; }
    int getCont_idExtno() const { return idExtno; }
    int getCont_private() const { return isPrivate; }
    int getCont_favorite() const { return favorite; }
    int getCont_owner() const { return owner; }
    QString getCont_type() const { return type; }
    bool hasCont_type() const { return m_hasType; }
    QString getCont_info() const { return info; }
    QString getCont_im() const { return im; }
    bool hasCont_im() const { return m_hasIm; }
    stanKontaktu getCont_stan() const { return stan; }
    int getCont_defaultPhoneId() const { return defaultPhoneId; }
    QList<int> getCont_groupId() const { return groupId; }

public slots:
    void setCont_id(int value) { id = value; }
    void setCont_name(QString &value) { name = value; }
    void setCont_extno(QString &value);
    void setCont_private(int value) { isPrivate = value; }
    void setCont_owner(int value) { owner = value; }
    void setCont_type(QString value);
    void setCont_info(QString value) { info = value; }
    void setCont_im(QString value);
    void setCont_stan(stanKontaktu &value) { stan = value; }
    void setCont_favorite(int value) { favorite = value; }
    void setCont_idExtno(int value) { idExtno = value; }
    void setCont_defaultPhoneId(int value) { defaultPhoneId = value; }
    void setCont_groupId(QList<int> value) { groupId = value; }
    void setCont_appendGroupId(int value) { groupId.append(value); }
    void setCont_insertGroupId(int index, int value) { groupId.insert(index, value); }

    bool containsGroup(int value) const { return groupId.contains(value); }
    void clearContactsItem();

private:
    QVector<Phones *> phones;
    QVector<Phones *> phonesToRemove;
    int id = 0;
    QString name;
    QString extno;
    bool m_hasExtno = false;
    int idExtno = 0;
    int isPrivate = notSent;
    int favorite = notSent;
    int owner = notSent;
    QString type;
    bool m_hasType = false;
    QString info = emptyInfo;
    QString im;
    bool m_hasIm = false;
    stanKontaktu stan = 0;
    int defaultPhoneId = 0;
    QList<int> groupId;
};
