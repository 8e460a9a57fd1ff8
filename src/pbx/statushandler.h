#pragma once
// Reader of the "Status" module: presence events into StatusItem records, answers to the
// request tracker, and the stream links of camera answers.

#include "pbxtaghandler.h"
#include "statusitem.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QStringList>

class PlainXmlReader;

class StatusHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    enum Status {
        Refresh_EV = 0,
        Change_EV = 1,
        Camera_ANS = 2,
        Answer = 3,
        CId = 4,
        Id = 5,
        State = 6,
        DndStat = 7,
        AppState = 8,
        AppInfo = 9,
        AppInfoTime = 10,
        CustomState = 11,
        Camera = 12,
        Link = 13,
        Door = 14,
        Mobile = 15,
        Error = 16,
    };
    Q_ENUM(Status)

    StatusHandler(REQ_ANS_Manager *manager, QObject *parent);

    // info text as receivers show it: dollar marks stripped, HTML-escaped, line feeds as "<br>"
    QString convertAppInfo(const QString &text) const;

public slots:
    void readFromPBXReader(QXmlStreamReader &xml) override;
    // the same frame read by the plain frames' reader
    void readPlainFrame(PlainXmlReader &xml);
    // a camera request for a calling door phone went out with this id
    void trackCameraRequestForCall(uint cId, const QString &extNo);

signals:
    void statusChanged(QSharedPointer<StatusItem> item);
    void videoCallLinksGathered(QStringList links);
    void showCameraLinksGathered(QStringList links);
    void foundContactWithCamera(QString idExtNo);

private:
    // (over QXmlStreamReader or PlainXmlReader)
    template <typename Xml>
    void readFrame(Xml &xml);
    template <typename Xml>
    QSharedPointer<StatusItem> readStatusItem(Xml &xml, bool isRefresh);
    template <typename Xml>
    void readCamera_ANS(Xml &xml);
    template <typename Xml>
    void readAnswer(Xml &xml);
    void takeCId(int cId);

    struct CameraRequest
    {
        QString extNo;
        QDateTime sent;
    };

    QMetaEnum m_keys;
    int m_lastCId = 0;
    // the last id read belongs to a camera request for a call; its number goes with the links
    bool m_forCalls = false;
    QString m_forCallsExtNo;
    QHash<int, CameraRequest> m_cameraRequests;
    QRegularExpression m_appInfoPattern;
    QRegularExpression m_appInfoMarked;
};
