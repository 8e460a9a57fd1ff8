#pragma once
// Data of the connected PBX, readable from every thread.

#include <QString>

namespace PBXInfo {

QString host();
QString port();
// "host" alone or "host:port"
void setAddress(const QString &address);
void setPort(const QString &port);
QString serialNumber();
void setSerialNumber(const QString &v);
QString pbxType();
void setPbxType(const QString &v);
QString firmwareVersion();
void setFirmwareVersion(const QString &v);
QString codePage();
void setCodePage(const QString &v);

bool isXmlVersion36();
bool isXmlVersionBelow36();
bool isXmlVersion39();
void setXmlVersion(const QString &version);

bool isTransferEnabled();
void setTransferEnabled(bool v);
void updateTransferCapability();

int maxConferenceMembers();
void setMaxConferenceMembers(int v);
bool hasParking();
void setHasParking(bool v);
bool isWebModuleEncrypted();
void setWebModuleEncrypted(bool v);
bool isFileServerEnabled();
void setFileServerEnabled(bool v);

} // namespace PBXInfo
