#pragma once
// Reader of the "Stream" module: the PBX's description of itself, which starts the login,
// and the watchdog answers.

#include "pbxtaghandler.h"

class StreamTagHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    enum Stream { Get = 0, WDTest = 1, Version = 2, ServerInfo = 3, WDOk = 4, Ver = 5, Type = 6, SN = 7 };
    Q_ENUM(Stream)

    StreamTagHandler(REQ_ANS_Manager *manager, QObject *parent);

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;
    void serverInfoHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &groupName);
    void onWDOKRead();

signals:
    void loginWithSalt();
    void wdOKSignalRead();
    void checkConferenceEnable();
};
