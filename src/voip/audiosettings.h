#pragma once
// The sound and audio-device preferences of the user in the one-row table user_audio. Every read
// and every write is one statement on the connection the object was given; nothing is cached.
// Use it in the thread that owns that connection.

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class AudioSettings : public QObject
{
    Q_OBJECT

public:
    explicit AudioSettings(const QSqlDatabase &db, QObject *parent = nullptr);

    // The value of the column in row 1; invalid when the statement fails, the row is missing or
    // the name is not a column of user_audio.
    QVariant getValueFromTable(const QString &column);
    // Writes the value into the column of row 1; nothing happens for an empty column name, a
    // null value or a name that is not a column of user_audio.
    void setValueToTable(const QString &column, const QVariant &value);

    bool getRingtonesEnabled();
    int getRingtoneType();
    int getNewMessageRingtoneType();
    bool getFirstMessageEnabled();
    bool getNewMessageEnabled();
    // 100 when nothing usable is stored
    int getVolume();
    QString getAudioOut();
    QString getVoIPAudioIn();
    QString getVoIPAudioOut();
    int getNotificationBubble();
    int getPeriodicReminder();

    static bool isColumn(const QString &column);

public slots:
    void setNotificationsEnabled(bool on);
    void setRingtonesEnabled(bool on);
    void setRingtoneType(int type);
    void setNewMessageRingtoneType(int type);
    void setFirstMessageEnabled(bool on);
    void setNewMessageEnabled(bool on);
    void setVolume(int volume);
    void setAudioIn(const QString &device);
    void setAudioOut(const QString &device);
    void setVoIPAudioIn(const QString &device);
    void setVoIPAudioOut(const QString &device);
    void setPeriodicReminder(int ms);
    void setNotificationBubble(int value);

private:
    QVariant readOr(const char *column, const QVariant &fallback);

    QSqlDatabase m_db;
};
