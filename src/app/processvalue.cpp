#include "processvalue.h"

QMutex &ProcessValue::textMutex()
{
    static QMutex m;
    return m;
}
