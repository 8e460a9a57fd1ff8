#pragma once
// Requests of the "Log" module.

#include "pbxwriter.h"

class LogTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    using PBXWriter::PBXWriter;

public slots:
    void writeBegining() override;
    QByteArray writeLogout(uint cId);
};
