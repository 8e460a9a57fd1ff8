#pragma once
// Kamailio as the SIP server of a test, on loopback, started with a configuration written by the
// test and stopped by its process (group) id; it logs every request it receives. Two roles:
// - start(): a proxy that challenges every INVITE with a digest (realm, user and password given
//   by the test), forwards authenticated INVITEs to a target (the PBX side of the test) with
//   itself in the route, and refuses REGISTER, PUBLISH, SUBSCRIBE and OPTIONS with 405;
// - startRouting(): the front of a PBX's SIP service spread over several boxes: a new request
//   goes to one box, chosen by the beginning of its request user. It stays out of the dialogs
//   it set up (no Record-Route), so requests within a call go between the client and the box
//   that took it.

#include "freeports.h"
#include "tiedprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class KamailioPeer
{
public:
    ~KamailioPeer() { stop(); }

    bool start(const QString &realm, const QString &user, const QString &password, const QString &forwardTo)
    {
        QString route = QStringLiteral(R"(request_route {
  xlog("L_NOTICE", "REQUEST $rm $ru FROM $si AUTH [$hdr(Proxy-Authorization)]\n");
  if (!mf_process_maxfwd_header("10")) { sl_send_reply("483", "Too Many Hops"); exit; }
  if (has_totag()) {
    if (loose_route()) { t_relay(); exit; }
    if (is_method("ACK")) { if (t_check_trans()) { t_relay(); } exit; }
    sl_send_reply("404", "Not here"); exit;
  }
  if (is_method("CANCEL")) { if (t_check_trans()) { t_relay(); } exit; }
  if (!is_method("INVITE")) { sl_send_reply("405", "Method Not Allowed"); exit; }
  if (!pv_proxy_authenticate("REALM", "PASSWORD", "0")) { proxy_challenge("REALM", "0"); exit; }
  if ($au != "USER") { sl_send_reply("403", "Wrong user"); exit; }
  consume_credentials();
  record_route();
  $du = "sip:FORWARD";
  t_relay();
}
)");
        route.replace(QLatin1String("REALM"), realm)
            .replace(QLatin1String("PASSWORD"), password)
            .replace(QLatin1String("USER"), user)
            .replace(QLatin1String("FORWARD"), forwardTo);
        return launch(route);
    }

    // target: "host:port" of the peer that gets every new request; byUserPrefix: the peers
    // ("host:port") that get the INVITEs whose request user begins with a prefix instead
    bool startRouting(const QString &target, const QList<QPair<QString, QString>> &byUserPrefix)
    {
        QString route = QStringLiteral(R"(request_route {
  xlog("L_NOTICE", "REQUEST $rm $ru FROM $si AUTH [$hdr(Proxy-Authorization)]\n");
  if (!mf_process_maxfwd_header("10")) { sl_send_reply("483", "Too Many Hops"); exit; }
  if (is_method("CANCEL") || is_method("ACK")) { if (t_check_trans()) { t_relay(); } exit; }
  if (has_totag()) { loose_route(); t_relay(); exit; }
  $du = "sip:TARGET";
)");
        route.replace(QLatin1String("TARGET"), target);
        for (const auto &rule : byUserPrefix) {
            route += QStringLiteral("  if (is_method(\"INVITE\") && $(rU{s.substr,0,%1}) == \"%2\") { $du = \"sip:%3\"; }\n")
                         .arg(rule.first.size()).arg(rule.first, rule.second);
        }
        route += QStringLiteral("  t_relay();\n}\n");
        return launch(route);
    }

    void stop() { m_process.end(); }

    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString logPath() const { return m_dir.filePath(QStringLiteral("kamailio.log")); }
    QString log() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    struct Request
    {
        QString method;
        QString uri;
        QString source;
        QString proxyAuthorization;
    };
    // the requests it received so far, in order
    QList<Request> requests() const
    {
        QList<Request> list;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return list;
        static const QRegularExpression line(QStringLiteral("REQUEST (\\S+) (\\S+) FROM (\\S+) AUTH \\[(.*)\\]"));
        for (const QString &text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const auto m = line.match(text);
            if (m.hasMatch())
                list << Request{m.captured(1), m.captured(2), m.captured(3), m.captured(4)};
        }
        return list;
    }
    QStringList methods() const
    {
        QStringList list;
        for (const Request &r : requests())
            list << r.method;
        return list;
    }

private:
    // writes the configuration (the shared part, then the routing) and starts kamailio
    bool launch(const QString &routing)
    {
        if (!m_dir.isValid())
            return false;
        m_port = FreePorts::udpAndTcp();
        if (!m_port)
            return false;
        const QString cfg = m_dir.filePath(QStringLiteral("kamailio.cfg"));
        QFile file(cfg);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QString text = QStringLiteral(R"(#!KAMAILIO
debug=2
log_stderror=yes
log_prefix="KREQ "
children=2
tcp_children=2
listen=udp:127.0.0.1:PORT
listen=tcp:127.0.0.1:PORT
alias="127.0.0.1:PORT"
auto_aliases=no
mpath="/usr/lib/x86_64-linux-gnu/kamailio/modules/"
loadmodule "tm.so"
loadmodule "sl.so"
loadmodule "rr.so"
loadmodule "pv.so"
loadmodule "maxfwd.so"
loadmodule "textops.so"
loadmodule "siputils.so"
loadmodule "auth.so"
loadmodule "xlog.so"
)");
        text.replace(QLatin1String("PORT"), QString::number(m_port));
        file.write((text + routing).toUtf8());
        file.close();
        QDir().mkpath(m_dir.filePath(QStringLiteral("run")));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(logPath());
        m_process.start(QStringLiteral("kamailio"),
                           {QStringLiteral("-f"), cfg, QStringLiteral("-DD"), QStringLiteral("-E"),
                            QStringLiteral("-Y"), m_dir.filePath(QStringLiteral("run")), QStringLiteral("-m"),
                            QStringLiteral("32"), QStringLiteral("-M"), QStringLiteral("4")});
        if (!m_process.waitForStarted(TiedProcess::kEventLimitMs))
            return false;
        // ready once both sides listen and its workers had a moment to start
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < TiedProcess::kEventLimitMs && m_process.state() == QProcess::Running) {
            if (FreePorts::bound(QHostAddress::LocalHost, m_port, false) && FreePorts::bound(QHostAddress::LocalHost, m_port, true)) {
                QTest::qWait(200);
                return m_process.state() == QProcess::Running;
            }
            QTest::qWait(50); // polled until both sockets are bound
        }
        return false;
    }

    QTemporaryDir m_dir;
    TiedProcess m_process;
    quint16 m_port = 0;
};
