/*
 * Turns the login module's XML answers into signals, stored settings and the session-wide rights
 * held by UserInfo, PBXInfo and AppGlobals. readFromPBXReader() picks a read method by element,
 * and these methods all advance the same stream reader, so a text can be taken from it only once.
 * m_loginOutstanding ties the answers together: a salt sets it, a login refusal or the user's data
 * clears it. Outcomes of requests are also passed to the request tracker, when there is one.
 */
#include "logtaghandler.h"

#include "appglobals.h"
#include "pbxinfo.h"
#include "req_ans_manager.h"
#include "userinfo.h"

#include <QDateTime>
#include <QDebug>
#include <QSettings>
#include <QXmlStreamReader>

namespace {

// a secret's presence and length, never its text
QString masked(const QString &secret)
{
    // An empty secret stays distinguishable from a present one in the log: four characters give
    // "*** (4 chars)".
    return secret.isEmpty() ? QStringLiteral("<empty>") : QStringLiteral("*** (%1 chars)").arg(secret.size());
}

} // namespace

LogTagHandler::LogTagHandler(REQ_ANS_Manager *manager, QObject *parent)
    : PBXTagHandler(manager, parent)
{
}

bool LogTagHandler::isLoginRefusal(const QString &error)
{
    // The comparison is exact and case-sensitive. A text missing from this list leaves the login
    // outstanding in readAnswer() and emits no notLoggedIn().
    return error == QLatin1String("NotLoggedIn") || error == QLatin1String("LackOfEquipment")
        || error == QLatin1String("LoginBlocked") || error == QLatin1String("Cti2Forbidden")
        || error == QLatin1String("LoginFailed");
}

void LogTagHandler::readFromPBXReader(QXmlStreamReader &xml)
{
    QMetaEnum keys = QMetaEnum::fromType<Log>();
    // The keys handed to the lambda are values of the Log enum, taken from its meta-enum, so the
    // enumerators' spelling is part of the protocol and renaming one changes what is recognised.
    forEachChild(xml, keys, QString(), [&](int key) {
        switch (key) {
        case LogInfo_ANS:
            if (!m_loginOutstanding) {
                qWarning() << "LogTagHandler::readFromPBXReader" << "user's data with no login on its way - ignored";
                // Consumes the whole element with its children, so nothing inside it can change
                // settings or rights.
                xml.skipCurrentElement();
                break;
            }
            // Cleared before the data is read: receivers of loggedIn() already see the login as
            // finished, and a second answer without a new salt is ignored.
            m_loginOutstanding = false;
            qDebug() << "LogTagHandler::readFromPBXReader" << "Informacja o zalogowanym";
            readLogInfo_ANS(xml, keys);
            break;
        // These answers are only logged; none of their content is taken over here.
        case AppType_ANS:
        case TermType_ANS:
        case VoIPConf_ANS:
        case LineList_ANS:
        case LineInfo_ANS:
            qDebug() << "LogTagHandler::readFromPBXReader" << xml.name();
            break;
        case WebToken_ANS: {
            QString token;
            QString address;
            readWebToken_ANS(xml, keys, token, address);
            qDebug() << "LogTagHandler::readFromPBXReader" << "WebToken token:" << masked(token)
                     << "address: " << address;
            // Emitted even when the token or the address is empty, so receivers have to expect
            // empty strings; the file server's token, by contrast, is announced only when
            // complete.
            emit webTokenAquired(token, address);
            break;
        }
        case Salt_ANS:
            qDebug() << "LogTagHandler::readFromPBXReader" << "Sól do szyfrowanego logowania";
            readSalt_ANS(xml, keys);
            break;
        case FileSvToken_ANS:
            // Only the log line is held back during a synchronisation; the answer is read either
            // way.
            if (!AppGlobals::isSyncInProgress())
                qDebug() << "LogTagHandler::readFromPBXReader" << "Token do transferu plikow";
            readFileSvToken_ANS(xml, keys);
            break;
        case TerminalType:
            UserInfo::setTerminalType(xml.readElementText());
            break;
        case Answer:
            if (!AppGlobals::isSyncInProgress())
                qDebug() << "LogTagHandler::readFromPBXReader" << "Answer";
            readAnswer(xml, keys);
            break;
        // An id standing directly in the module, outside an Answer, is reported to the tracker as
        // received without error. Text that is not a number becomes id 0.
        case CId: {
            qDebug() << "LogTagHandler::readFromPBXReader" << "ERROR: i co ja robię tu.... Nie powinienem tu być";
            const int cId = xml.readElementText().toInt();
            if (manager())
                manager()->setREQ_ANS_received(cId, 0);
            break;
        }
        default:
            break;
        }
    });
    logReaderError(xml);
}

void LogTagHandler::readAnswer(QXmlStreamReader &xml, QMetaEnum &keys)
{
    // Collected first and reported after the loop, because the id and the error may come in either
    // order. An answer without an id is reported under 0.
    int cId = 0;
    bool isError = false;
    forEachChild(xml, keys, QString(), [&](int key) {
        switch (key) {
        case CId:
            cId = xml.readElementText().toInt();
            break;
        case Error: {
            const QString text = xml.readElementText();
            isError = true;
            qDebug() << "LogTagHandler::readAnswer : Error : " << text;
            if (isLoginRefusal(text)) {
                qDebug() << "LogTagHandler::readAnswer : Będę próbował się zalogować ponownie.";
                // Reset before the signal, so that a slot called directly by notLoggedIn() no
                // longer finds a login on its way.
                m_loginOutstanding = false;
                emit notLoggedIn();
            } else {
                // Such an error does not end the login, but isError is already set, so the tracker
                // still gets it as a failure.
                qDebug() << "LogTagHandler::readAnswer : Olewam ten błąd - tak było od początku!";
            }
            break;
        }
        default:
            break;
        }
    });
    if (manager())
        manager()->setREQ_ANS_received(cId, isError ? 1 : 0);
}

void LogTagHandler::readSalt_ANS(QXmlStreamReader &xml, QMetaEnum &keys)
{
    forEachChild(xml, keys, QString(), [&](int key) {
        // An answer without a Salt element emits nothing and leaves m_loginOutstanding as it was.
        if (key != Salt)
            return;
        qDebug() << "! ! ! ! ! LogTagHandler::readSalt_ANS : salt acquired" << QTime::currentTime();
        const QByteArray salt = xml.readElementText().toUtf8();
        // Set before the signal, so the login counts as on its way by the time receivers act on
        // the salt; without it the user's data that follows would be ignored.
        m_loginOutstanding = true;
        emit saltAcquired(salt);
        // the salt goes into the encrypted login data: its length only
        qDebug() << "LogTagHandler::readSalt_ANS" << "Salt : " << masked(QString::fromUtf8(salt));
    });
}

void LogTagHandler::readLogInfo_ANS(QXmlStreamReader &xml, QMetaEnum &keys)
{
    // Comes before any of the user's data is read, and so ahead of every other signal of this
    // method.
    emit resetSyncHandler();
    QSettings settings;
    settings.beginGroup(QStringLiteral("User"));
    // The right is granted by the mere presence of Join, so it is withdrawn first; otherwise one
    // left from an earlier login would outlast an answer without that element.
    UserInfo::setCanJoinCall(false);
    bool voip = false;

    // Reads the element's text once, stores it under the "User" group and returns it, since a
    // caller such as the Id case could not read it from the stream again. "Id" ends up as
    // "User/Id".
    const auto storeSetting = [&](const char *key, const char *line) {
        const QString text = xml.readElementText();
        settings.setValue(QLatin1String(key), text);
        qDebug() << "LogTagHandler::readLogInfo_ANS" << line << text;
        return text;
    };

    forEachChild(xml, keys, QString(), [&](int key) {
        switch (key) {
        case Language: storeSetting("Language", "Language : "); break;
        case Id: UserInfo::setUserId(storeSetting("Id", "Id : ")); break;
        case LogType: storeSetting("LogType", "LogType : "); break;
        case Comment: storeSetting("Comment", "Comment : "); break;
        case Number: storeSetting("Number", "Number : "); break;
        case RecAccess: storeSetting("RecAccess", "RecAccess : "); break;
        case PassTmp:
            for (int i = 0; i < 4; ++i)
                qDebug() << "============================";
            // the text may be a temporary password: only whether it came is logged
            qDebug() << "LogTagHandler::readLogInfo_ANS" << "PassTmp : " << masked(xml.readElementText());
            // Emitted while the data is still being read, so receivers connected directly hear of
            // the temporary password before loggedIn().
            emit changePassTmp();
            break;
        // The element's presence alone grants the right; its text is only logged. That log
        // statement is also what consumes the text from the stream, as with Camera and Agent
        // below.
        case VoIP:
            qDebug() << "LogTagHandler::readLogInfo_ANS" << "VoIP : " << xml.readElementText();
            UserInfo::setVoipAllowed(true);
            voip = true;
            break;
        case Camera:
            qDebug() << "LogTagHandler::readLogInfo_ANS" << "Camera : " << xml.readElementText();
            AppGlobals::setCameraAllowed(true);
            emit cameraAvailableRead();
            break;
        case Agent:
            qDebug() << "LogTagHandler::readLogInfo_ANS" << "Jestem Agentem CC : " << xml.readElementText();
            UserInfo::setCcAgent(true);
            emit setAgentAvailable();
            break;
        case Park:
            qDebug() << "LogTagHandler::readLogInfo_ANS" << "Centrala obsługuje parkingi.";
            PBXInfo::setHasParking(true);
            emit setParkAvailable();
            break;
        case FileSv:
            qDebug() << "================================FILE TRANSFER SERVER ENABLE============================";
            PBXInfo::setFileServerEnabled(true);
            emit fileSvAquired();
            break;
        case DBId: {
            const QString id = xml.readElementText();
            qDebug() << "LogTagHandler::readLogInfo_ANS" << "DBId from pbx=" << id;
            // Goes out inside the loop and therefore ahead of loggedIn(), which leaves room to
            // check the database id before the login goes on.
            emit receivedDBId(id);
            break;
        }
        case Gatrix_Encrypt:
            qDebug() << "LogTagHandler::readLogInfo_ANS" << "Centrala obsluguje szyfrowane Gatrix";
            PBXInfo::setWebModuleEncrypted(true);
            break;
        case CallGroups: {
            // Copied because the reader's name changes as soon as it moves on to the children.
            QString name = xml.name().toString();
            readCallGroups(xml, keys, name);
            break;
        }
        case Conferences:
            qDebug() << "LogTagHandler::readLogInfo_ANS" << "Centrala obsluguje konferencje statyczne";
            emit setStaticConferencesAvailable();
            break;
        case Join:
            qDebug() << "LogTagHandler::readLogInfo_ANS"
                     << "Centrala obsluguje wejscie na 3-go i mam do tego uprawnienia";
            UserInfo::setCanJoinCall(true);
            break;
        default:
            break;
        }
    });
    // The settings are written out before the two closing signals, so receivers can rely on the
    // stored values. The VoIP result is sent even when it is false, and loggedIn() stays last
    // because it tells receivers that the rights are complete.
    settings.endGroup();
    settings.sync();
    emit voipInfoAquired(voip);
    emit loggedIn();
}

void LogTagHandler::readCallGroups(QXmlStreamReader &xml, QMetaEnum &keys, QString &groupName)
{
    forEachChild(xml, keys, groupName, [&](int key) {
        // Text that is not a number sets the maximum to 0.
        if (key == MembersMax)
            PBXInfo::setMaxConferenceMembers(xml.readElementText().toInt());
        else
            logUnmanaged("LogTagHandler::readCallGroups", xml.name());
    });
}

void LogTagHandler::readWebToken_ANS(QXmlStreamReader &xml, QMetaEnum &keys, QString &token, QString &address)
{
    // Emptied first, so that an element missing from the answer yields an empty string and not the
    // caller's earlier value.
    token.clear();
    address.clear();
    forEachChild(xml, keys, QString(), [&](int key) {
        switch (key) {
        case CId:
            qDebug() << "LogTagHandler::readWebToken_ANS" << xml.name() << " = " << xml.readElementText();
            break;
        case Token: token = xml.readElementText(); break;
        case Address: address = xml.readElementText(); break;
        default: break;
        }
    });
}

void LogTagHandler::readFileSvToken_ANS(QXmlStreamReader &xml, QMetaEnum &keys)
{
    QString token;
    QString address;
    // -1 marks a limit that did not come. A limit of 0 differs from it and still lets the token be
    // announced.
    int maxFileMB = -1;
    forEachChild(xml, keys, QString(), [&](int key) {
        switch (key) {
        case Token: token = xml.readElementText(); break;
        case Address: address = xml.readElementText(); break;
        case MaxFileMB: maxFileMB = xml.readElementText().toInt(); break;
        default: break;
        }
    });
    // All three parts are needed; if one is missing, the answer is dropped without a signal.
    if (!address.isEmpty() && !token.isEmpty() && maxFileMB != -1)
        emit fileSvTokenAquired(address, token, maxFileMB);
}
