#pragma once
// Requests of the "Status" module: registration, the user's own presence, camera links.

#include "pbxwriter.h"

class StatusTagWriter : public PBXWriter
{
    Q_OBJECT
public:
    StatusTagWriter() : PBXWriter(QStringLiteral("Status")) {}

    // "yyyy-MM-dd HH:mm:ss", the time sent with an info text that has none of its own
    static QString currentTimeText();

public slots:
    QByteArray writeRegister_REQ(uint cId = 0);
    QByteArray writeUnregister_REQ(uint cId = 0);
    QByteArray writeUpdate_REQ(uint cId = 0, const QString &state = QString(), const QString &dndStat = QString(),
                               const QString &appState = QString(), const QString &appInfo = QString(),
                               const QString &appInfoTime = QString(), const QString &customState = QString(),
                               const QString &id = QString());
    QByteArray writeUpdate_REQ_onlyAppInfo(uint cId = 0, const QString &appInfo = QString(),
                                           const QString &appInfoTime = QString());
    QByteArray writeUpdate_REQ_onlyAppState(uint cId = 0, const QString &appState = QString());
    QByteArray writeCamera_REQ(uint cId, const QString &extNo);
};
