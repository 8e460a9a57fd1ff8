/*
 * Holds the process's single notifier, made at first use, and emits its signal.
 */
#include "schemachanges.h"

SchemaChanges &SchemaChanges::instance()
{
    static SchemaChanges changes;
    return changes;
}

void SchemaChanges::tell()
{
    emit instance().changed();
}
