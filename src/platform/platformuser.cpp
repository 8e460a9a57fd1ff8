#include "platformuser.h"

#include <unistd.h>

QString PlatformUser::id() { return QString::number(::getuid()); }
