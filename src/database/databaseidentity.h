#pragma once
// The id of the PBX's database: a different one means another history, so the local one goes.
// It works on the database object's connection and state, for the database object alone.

#include "chatterlysql.h"

class DatabaseIdentity
{
public:
    explicit DatabaseIdentity(ChatterlySql &owner) : q(owner) {}

    void onReceivedDBId(QString dbId);

private:
    ChatterlySql &q;
};
