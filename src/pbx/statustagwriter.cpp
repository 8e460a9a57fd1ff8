/*
 * Builds the Status requests: registration, presence updates and the camera query. The update
 * methods differ in how they treat empty values, which decides whether a field is left out or sent
 * empty.
 */
#include "statustagwriter.h"

#include <QDateTime>
#include <QXmlStreamWriter>

// Local time without a zone, used as the stamp when the caller gives none.
QString StatusTagWriter::currentTimeText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QByteArray StatusTagWriter::writeRegister_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("Register_REQ"), cId);
}

QByteArray StatusTagWriter::writeUnregister_REQ(uint cId)
{
    return writeIdOnlyRequest(QStringLiteral("Unregister_REQ"), cId);
}

// Empty arguments are left out, so this method cannot send an empty AppInfo;
// writeUpdate_REQ_onlyAppInfo() can.
QByteArray StatusTagWriter::writeUpdate_REQ(uint cId, const QString &state, const QString &dndStat,
                                            const QString &appState, const QString &appInfo,
                                            const QString &appInfoTime, const QString &customState,
                                            const QString &id)
{
    startRequestDocument(QStringLiteral("Update_REQ"), cId);
    writeTextIfNotEmpty(QStringLiteral("State"), state);
    writeTextIfNotEmpty(QStringLiteral("DndStat"), dndStat);
    writeTextIfNotEmpty(QStringLiteral("AppState"), appState);
    writeTextIfNotEmpty(QStringLiteral("AppInfo"), appInfo);
    // A given time is sent even without an info text. If only the info is given, the current time
    // is added; if both are empty, no time is written.
    if (!appInfoTime.isEmpty())
        xml().writeTextElement(QStringLiteral("AppInfoTime"), appInfoTime);
    else if (!appInfo.isEmpty())
        xml().writeTextElement(QStringLiteral("AppInfoTime"), currentTimeText());
    writeTextIfNotEmpty(QStringLiteral("CustomState"), customState);
    writeTextIfNotEmpty(QStringLiteral("Id"), id);
    return finishDocument();
}

// Writes both elements unconditionally, so an empty appInfo goes out as an empty element with a
// time stamp.
QByteArray StatusTagWriter::writeUpdate_REQ_onlyAppInfo(uint cId, const QString &appInfo, const QString &appInfoTime)
{
    startRequestDocument(QStringLiteral("Update_REQ"), cId);
    xml().writeTextElement(QStringLiteral("AppInfo"), appInfo);
    xml().writeTextElement(QStringLiteral("AppInfoTime"), appInfoTime.isEmpty() ? currentTimeText() : appInfoTime);
    return finishDocument();
}

// With an empty appState the request holds no AppState element at all.
QByteArray StatusTagWriter::writeUpdate_REQ_onlyAppState(uint cId, const QString &appState)
{
    startRequestDocument(QStringLiteral("Update_REQ"), cId);
    writeTextIfNotEmpty(QStringLiteral("AppState"), appState);
    return finishDocument();
}

QByteArray StatusTagWriter::writeCamera_REQ(uint cId, const QString &extNo)
{
    return writeOneValueRequest(QStringLiteral("Camera_REQ"), cId, QStringLiteral("Id"), extNo);
}
