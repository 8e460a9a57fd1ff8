#pragma once
// One call as one "Calls" event reported it. The reader fills a new record per event, sets its
// numeric state and emits it; after that nobody writes it. Records of one call are told apart
// by nothing but their "cr".

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// Numeric call state; 11 and 13 have no state text (the softphone uses 13 for calls of its own).
enum CallState : int {
    MakeCall_ST = 0,
    NewCall_ST = 1,
    NewCW_ST = 2,
    Release_ST = 3,
    Park_ST = 4,
    Connect_ST = 5,
    Alerting_ST = 6,
    Echo_ST = 7,
    Proceeding_ST = 8,
    Disconnect_ST = 9,
    HoldOn_ST = 10,
    Transfered_ST = 12,
    Reserve_ST = 14,
};

class CallItem : public QObject
{
    Q_OBJECT
public:
    // the state of a record whose state text was missing or unknown; equals no CallState
    static constexpr int NoState = -1;

    explicit CallItem(QObject *parent = nullptr);

    // the state a state text stands for (first entry it begins with), NoState for none
    static int stateFromText(const QString &callsState);
    // translated short reason of the call's end, empty when there is none to show
    QString releaseReasonText() const;

    QString srcId;
    QString channel;
    QString dstId;
    QString callsState;
    int state = NoState;
    QString cr;
    QString calledNumber;
    QString calledComment;
    QString calledPrivNumber;
    QString calledPrivComment;
    QString callingTerminalType;
    QString callingNumber;
    QString callingComment;
    QString callingGroup;
    QString callingClirType;
    QString callingAreaCode;
    QString callingVip;
    QString suspendedNumber;
    QString suspendedComment;
    QString suspendedClirType;
    QString suspendedAreaCode;
    QString colpNumber;
    QString colpComment;
    QString colpClirType;
    QString colpAreaCode;
    QString autoDial;
    QString exLock;
    QString threePty;
    QString ctiVoip;
    QString mobilePhone;
    QString newCr;
    QString relCause;
    QString relSource;
    QString hId;
    QString groupId;
    QString memberId;
    QString duration;
    QString userId;
    QString accousticsType;
    QString denoise;
    QString dropSilence;
    QString detectTalk;
    QString talkingThreshold;
    QString silenceThreshold;
    QString talkState;
    bool joined = false;
    bool joining = false;
    bool refreshed = false;
    QString joinedNumber;
    QString joinedComment;
};

Q_DECLARE_METATYPE(CallState)
