/*
 * Turns a tile click into a request, with a parking space taking precedence over a waiting call.
 */
#include "tsinglecall.h"

#include "hlmb_widgetforsinglecall.h"
#include "userinfo.h"

tSingleCall::tSingleCall(HLMB_WidgetForSingleCall *tile, QObject *parent) : QObject(parent), m_tile(tile)
{
    connect(tile, &HLMB_WidgetForSingleCall::callMeImmediately, this, &tSingleCall::onTileClicked);
}

tSingleCall::~tSingleCall()
{
    // The QPointer is null if a parent widget deleted the tile first.
    delete m_tile.data();
}

void tSingleCall::onTileClicked()
{
    if (!space.isEmpty())
        emit callNumber(space);
    else if (cwId > 0)
        emit callMeImmediately(UserInfo::userId(), queue, cwId);
    // a free queue line asks for nothing
}
