/*
 * Ties an address to an instance, which owns it as parent.
 */
#include "vlcmedia.h"

#include "vlcinstance.h"

VlcMedia::VlcMedia(const QString &location, VlcInstance *instance)
    : QObject(instance)
    , m_location(location)
    , m_instance(instance)
{
}
