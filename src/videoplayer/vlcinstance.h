#pragma once
// The player options of one video area, read from a command-line style list. The layer acts on
// these (everything else, the text given with "-vlcArgs=" included, is logged once as ignored):
//   "--rtsp-tcp"            RTSP over TCP only
//   "--network-caching=N"   N ms of jitter allowance for network streams
//   "--no-audio"            no audio branch at all
//   "--drop-late-frames"    only the newest decoded frame is shown

#include <QObject>
#include <QStringList>

class VlcInstance : public QObject
{
    Q_OBJECT
public:
    VlcInstance(const QStringList &args, QObject *parent = nullptr);

    QStringList arguments() const { return m_args; }
    bool rtspTcpOnly() const { return m_rtspTcp; }
    int networkCachingMs() const { return m_networkCaching; }
    bool audioEnabled() const { return m_audio; }
    bool dropLateFrames() const { return m_dropLate; }

private:
    QStringList m_args;
    bool m_rtspTcp = false;
    int m_networkCaching = 1000;
    bool m_audio = true;
    bool m_dropLate = false;
};
