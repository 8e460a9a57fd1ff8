#pragma once
// Requests of the "Stream" module: the greeting and the watchdog probe (neither carries an id).

#include "pbxwriter.h"

class StreamTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    StreamTagWriter() : PBXWriter(QStringLiteral("Stream")) {}

public slots:
    QByteArray writeGet();
    QByteArray writeWDTest();
};
