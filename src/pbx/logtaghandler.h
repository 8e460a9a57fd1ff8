#pragma once
// Reader of the "Log" module: the salt, the outcome of the login, the user's data and rights,
// and the module's token answers.

#include "pbxtaghandler.h"

#include <QString>

class LogTagHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    enum Log {
        ChangePass_REQ, LogInfo_ANS, AppType_ANS, TermType_ANS, VoIPConf_ANS, WebToken_ANS, Salt_ANS,
        LineList_ANS, LineInfo_ANS, FileSvToken_ANS, TerminalType, Answer, Error, CId, Login, Pass, Crypt,
        AppType, Language, Id, LogType, Comment, Number, PassTmp, RecAccess, VoIP, Camera, Agent, Park, MAC,
        IP, Salt, Token, FileSv, Address, MaxFileMB, DBId, Gatrix_Encrypt, CallGroups, MembersMax,
        Conferences, Join
    };
    Q_ENUM(Log)

    LogTagHandler(REQ_ANS_Manager *manager, QObject *parent);

    // "Error" texts by which the PBX refuses a login
    static bool isLoginRefusal(const QString &error);
    // a salt was answered and its login's outcome has not come yet
    bool isLoginOutstanding() const { return m_loginOutstanding; }

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;
    void readAnswer(QXmlStreamReader &xml, QMetaEnum &keys);
    void readSalt_ANS(QXmlStreamReader &xml, QMetaEnum &keys);
    void readLogInfo_ANS(QXmlStreamReader &xml, QMetaEnum &keys);
    void readWebToken_ANS(QXmlStreamReader &xml, QMetaEnum &keys, QString &token, QString &address);
    void readFileSvToken_ANS(QXmlStreamReader &xml, QMetaEnum &keys);
    void readCallGroups(QXmlStreamReader &xml, QMetaEnum &keys, QString &groupName);

signals:
    void saltAcquired(QByteArray salt);
    void loggedIn();
    void notLoggedIn();
    void changePassTmp();
    void resetSyncHandler();
    void cameraAvailableRead();
    void setAgentAvailable();
    void setParkAvailable();
    void fileSvAquired();
    void receivedDBId(QString DBId);
    void setStaticConferencesAvailable();
    void voipInfoAquired(bool available);
    void webTokenAquired(QString token, QString address);
    void fileSvTokenAquired(QString address, QString token, int maxFileMB);

private:
    // The user's data answer a login: one that comes while none is on its way (no salt answered
    // since the last outcome) would start a session nobody asked for.
    bool m_loginOutstanding = false;
};
