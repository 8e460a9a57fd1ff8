#include "pbxinfo.h"

#include "crashreporting.h"
#include "processvalue.h"
#include "versionnumber.h"

#include <QDebug>
#include <QStringList>

using namespace ProcessValue;

namespace {
Text s_host, s_port, s_serialNumber, s_pbxType, s_firmwareVersion;
Text s_codePage{QStringLiteral("IBM852")};
Flag s_xml36{false}, s_xml39{false}, s_transfer{false}, s_parking{false}, s_webEncrypted{false};
Flag s_fileServer{false};
Number s_maxConferenceMembers{0};
} // namespace

QString PBXInfo::host() { return s_host.get(); }
QString PBXInfo::port() { return s_port.get(); }

void PBXInfo::setAddress(const QString &address)
{
    if (!address.contains(QLatin1Char(':'))) {
        s_host.set(address);
    } else {
        const QStringList parts = address.split(QLatin1Char(':'));
        s_host.set(parts.value(0));
        s_port.set(parts.value(1));
    }
    CrashReporting::refreshContext();
}

void PBXInfo::setPort(const QString &port) { s_port.set(port); }
QString PBXInfo::serialNumber() { return s_serialNumber.get(); }
void PBXInfo::setSerialNumber(const QString &v) { s_serialNumber.set(v); }
QString PBXInfo::pbxType() { return s_pbxType.get(); }
void PBXInfo::setPbxType(const QString &v)
{
    s_pbxType.set(v);
    CrashReporting::refreshContext();
}
QString PBXInfo::firmwareVersion() { return s_firmwareVersion.get(); }
void PBXInfo::setFirmwareVersion(const QString &v) { s_firmwareVersion.set(v); }
QString PBXInfo::codePage() { return s_codePage.get(); }
void PBXInfo::setCodePage(const QString &v) { s_codePage.set(v); }

bool PBXInfo::isXmlVersion36() { return s_xml36.load(); }
bool PBXInfo::isXmlVersionBelow36() { return !s_xml36.load(); }
bool PBXInfo::isXmlVersion39() { return s_xml39.load(); }

void PBXInfo::setXmlVersion(const QString &version)
{
    // "3.10" is a later protocol than "3.9", so not a decimal fraction
    s_xml36.exchange(VersionNumber::isAtLeast(version, 3, 6));
    s_xml39.exchange(VersionNumber::isAtLeast(version, 3, 9));
    qDebug() << "PBXInfo::setXmlVersion" << s_xml36.load();
}

bool PBXInfo::isTransferEnabled() { return s_transfer.load(); }
void PBXInfo::setTransferEnabled(bool v) { s_transfer.exchange(v); }

void PBXInfo::updateTransferCapability()
{
    const QString type = pbxType();
    const QString fw = firmwareVersion();
    if (type.toLower() == QLatin1String("vuq")) {
        const bool enabled = fw.contains(QLatin1Char('.')) && VersionNumber::isAtLeast(fw, 1, 14);
        s_transfer.exchange(enabled);
        if (enabled)
            qDebug() << "TRANSFER wlaczony! firmware version=" << fw << "(oczekiwany>=1.14)"
                     << " pbxType=" << type << "(oczekiwany:VUQ)";
        else
            qDebug() << "TRANSFER WYLACZONY! firmware version=" << fw << "(oczekiwany>=1.14)"
                     << " pbxType=" << type << "(oczekiwany:VUQ)";
        return;
    }
    s_transfer.exchange(true);
    qDebug() << "TRANSFER wlaczony! firmware version=" << fw << " pbxType=" << type;
}

int PBXInfo::maxConferenceMembers() { return s_maxConferenceMembers.load(); }
void PBXInfo::setMaxConferenceMembers(int v) { s_maxConferenceMembers.exchange(v); }
bool PBXInfo::hasParking() { return s_parking.load(); }
void PBXInfo::setHasParking(bool v) { s_parking.exchange(v); }
bool PBXInfo::isWebModuleEncrypted() { return s_webEncrypted.load(); }
void PBXInfo::setWebModuleEncrypted(bool v) { s_webEncrypted.exchange(v); }
bool PBXInfo::isFileServerEnabled() { return s_fileServer.load(); }
void PBXInfo::setFileServerEnabled(bool v) { s_fileServer.exchange(v); }
