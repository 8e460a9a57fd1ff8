#pragma once
// Reader of the "Service" module: the user's forwarding, invoked account, lock and
// do-not-disturb, and the answers to its "Set_REQ" requests.

#include "pbxtaghandler.h"
#include "serviceitem.h"

#include <QSharedPointer>

class ServiceHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    enum Service {
        Refresh_EV, Change_EV, Answer, CId, Error, Id, Dnd, Fwd, OnOff, FwdStatus, FwdType, RingCount, Number,
        Lock, Acc, FwdAll, FwdOnBusy, FwdNoAnswer, RingTime, AgentLog, AgentPause, MobilePhone,
    };
    Q_ENUM(Service)

    ServiceHandler(REQ_ANS_Manager *manager, QObject *parent);

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;

signals:
    void serviceChanged(QSharedPointer<ServiceItem> item);
    void serviceAccChanged(QSharedPointer<ServiceItem> item);
    void dndChanged(QString dnd, bool isRefresh_EV);

private:
    struct Field
    {
        int key;
        QString *text;
        int *number;
    };
    // true when the group ended whole
    bool readGroup(QXmlStreamReader &xml, const QList<Field> &fields, const char *step);
    void readEvent(QXmlStreamReader &xml, bool isRefresh);
    void readAnswer(QXmlStreamReader &xml);

    QMetaEnum m_keys;
};
