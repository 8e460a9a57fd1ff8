#include "globalkeygrab.h"

struct GlobalKeyGrab::Impl
{
};

GlobalKeyGrab::GlobalKeyGrab(QObject *parent)
    : QObject(parent)
    , d(nullptr)
{
}

GlobalKeyGrab::~GlobalKeyGrab() = default;

bool GlobalKeyGrab::isAvailable()
{
    return false;
}

bool GlobalKeyGrab::grab(size_t, int, int)
{
    return false;
}

void GlobalKeyGrab::release(size_t)
{
}
