#pragma once
// A location-sharing permission that the peer of one conversation granted.

#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QVariant>

struct tGPS_PERMISSION
{
    QString number;     // conversation number, equal to the settings key
    QVariant period;    // int: 2 one hour, 3 one day, 4 until further notice
    QString grantTime;  // "yyyy-MM-dd hh:mm:ss"
    QString expiry;     // "yyyy-MM-dd hh:mm:ss", empty when the kind has no duration
    QString latitude;
    QString longitude;
    QString locationTime;
};

QDataStream &operator<<(QDataStream &out, const tGPS_PERMISSION &p);
QDataStream &operator>>(QDataStream &in, tGPS_PERMISSION &p);

Q_DECLARE_METATYPE(tGPS_PERMISSION)
