#pragma once
// Settings and results of the softphone's SIP layer. Their shape follows the user-agent API the
// softphone was designed against: an endpoint with its transports, media and log settings, one
// account, and calls that report their state through callbacks.

#include <QList>
#include <QString>

namespace sip {

class LogWriter;

// Transport kinds; the values are those of the original API's transport types.
enum TransportType { TransportUdp = 1, TransportTcp = 2 };

struct TransportConfig
{
    unsigned port = 0; // 0: any free port
};

struct UaConfig
{
    QString userAgent; // sent whole in the User-Agent header
};

struct LogConfig
{
    unsigned msgLogging = 1; // 1: whole SIP messages are logged
    unsigned level = 5;      // 0 fatal only ... 5 and above: everything
    unsigned consoleLevel = 4;
    unsigned decor = 0;
    LogWriter *writer = nullptr; // not owned; null: lines go to the general log
};

// Echo canceller choices; the numbers are those of the original API's echo options.
enum EchoCanceller { EchoDefault = 0, EchoSpeex = 1, EchoSimple = 2, EchoWebRtc = 3 };

struct MediaConfig
{
    bool noVad = false;
    unsigned ecOptions = EchoDefault;
    unsigned ecTailLen = 200; // milliseconds
    int jbInit = -1;
    int jbMinPre = -1;
    int jbMax = -1;
};

struct EpConfig
{
    UaConfig uaConfig;
    LogConfig logConfig;
    MediaConfig medConfig;
    // The library's own files (its settings, call list, certificates) live here; empty: the
    // folder "sip" in the program's data folder. Created with access for the user only.
    QString dataFolder;
};

struct CodecInfo
{
    QString codecId; // "PCMU/8000/1"
    unsigned priority = 0; // 0: disabled
};

struct AuthCredInfo
{
    QString scheme = QStringLiteral("digest");
    QString realm = QStringLiteral("*"); // "*": any realm the server names
    QString username;
    int dataType = 0; // 0: data is the password, 1: data is the digest hash HA1
    QString data;
};

struct AccountRegConfig
{
    QString registrarUri;
    bool registerOnAdd = false; // the layer never registers; true is logged and ignored
    unsigned timeoutSec = 300;
    unsigned retryIntervalSec = 0;
};

struct AccountSipConfig
{
    QList<AuthCredInfo> authCreds;
};

struct AccountCallConfig
{
    unsigned timerMinSESec = 90;
    unsigned timerSessExpiresSec = 1800;
};

struct AccountConfig
{
    QString idUri;
    AccountRegConfig regConfig;
    AccountSipConfig sipConfig;
    AccountCallConfig callConfig;
};

struct AccountInfo
{
    int id = -1;
    bool isDefault = false;
    QString uri;
    bool regIsConfigured = false;
    bool regIsActive = false;
    int regStatus = 0;
    QString regStatusText;
    bool onlineStatus = false;
    QString onlineStatusText;
};

struct OnIncomingCallParam
{
    int callId = -1;
    QString remoteUri;
};

struct OnRegStateParam
{
    int code = 0;
    QString reason;
};

struct CallOpParam
{
    explicit CallOpParam(bool useDefaultCallSetting = false) : useDefaultCallSetting(useDefaultCallSetting) {}
    bool useDefaultCallSetting = false;
    int statusCode = 0; // answer: 200 takes the call, 180 rings, 3xx..6xx refuse it; hang-up: the refusal code of a call not yet answered
    QString reason;
};

// Dialog states in the order of the original API's invite-session states.
enum InvState {
    InvStateNull = 0,
    InvStateCalling,
    InvStateIncoming,
    InvStateEarly,
    InvStateConnecting,
    InvStateConfirmed,
    InvStateDisconnected
};

enum MediaType { MediaTypeNone = 0, MediaTypeAudio = 1 };
enum MediaStatus { MediaStatusNone = 0, MediaStatusActive, MediaStatusLocalHold, MediaStatusRemoteHold, MediaStatusError };
enum MediaDir { MediaDirNone = 0, MediaDirEncoding = 1, MediaDirDecoding = 2, MediaDirEncodingDecoding = 3 };

struct CallMediaInfo
{
    unsigned index = 0;
    MediaType type = MediaTypeNone;
    MediaDir dir = MediaDirNone;
    MediaStatus status = MediaStatusNone;
    int audioConfSlot = -1;
};

// How a call ended, as far as this side can tell.
enum CallEnd {
    EndNone = 0,       // it has not ended
    EndHere,           // this program ended it (hang-up, cancel, refusal)
    EndByRemote,       // the far end ended it: BYE, or CANCEL of a call not yet answered
    EndRefused,        // a final refusal of the INVITE (lastStatusCode: 4xx..6xx, 487 included)
    EndNoResponse,     // the SIP server never answered (lastStatusCode 408)
    EndConnectionLost, // the transport or the media was lost (lastStatusCode 503)
};

struct CallInfo
{
    int id = -1;
    bool incoming = false;
    QString localUri;
    QString remoteUri;
    QString remoteContact;
    InvState state = InvStateNull;
    QString stateText;
    // the final status of an ended call, 0 when no SIP response ended it (a hang-up on either
    // side); a call that got no answer ends with 408, one whose server could not be reached or
    // whose media was lost with 503 (as the original API reported them)
    int lastStatusCode = 0;
    QString lastReason;
    CallEnd end = EndNone;
    bool challenged = false; // the SIP server asked this call for the digest credential
    bool wasConfirmed = false; // the call was answered at some point
    QList<CallMediaInfo> media;
    int connectDurationSec = 0;
};

struct OnCallStateParam
{
};

struct OnCallMediaStateParam
{
};

struct OnDtmfDigitParam
{
    QString digit;
};

// The state of a transfer this call asked for (REFER): the far end's progress reports.
struct OnCallTransferStatusParam
{
    int statusCode = 0;
    bool finalNotify = false;
};

} // namespace sip
