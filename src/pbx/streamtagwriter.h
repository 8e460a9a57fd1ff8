#pragma once
// Requests of the "Stream" module: the greeting and the watchdog probe (neither carries an id).

#include "pbxwriter.h"

class StreamTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    using PBXWriter::PBXWriter;

public slots:
    void writeBegining() override;
    QByteArray writeGet();
    QByteArray writeWDTest();
};
