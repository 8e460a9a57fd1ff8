#include "gpspermission.h"

QDataStream &operator<<(QDataStream &out, const tGPS_PERMISSION &p)
{
    out << p.number << p.period << p.grantTime << p.expiry << p.latitude << p.longitude
        << p.locationTime;
    return out;
}

QDataStream &operator>>(QDataStream &in, tGPS_PERMISSION &p)
{
    in >> p.number >> p.period >> p.grantTime >> p.expiry >> p.latitude >> p.longitude
        >> p.locationTime;
    return in;
}
