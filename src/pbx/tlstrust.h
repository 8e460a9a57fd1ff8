#pragma once
// Which TLS certificates of the PBX's servers the program trusts: the link, the file server and
// the web module alike. Every connection verifies its peer, never less: against the system's
// authorities, or, with the self-signed setting on, against the certificate pinned for that host
// and port (the first one accepted there; a changed one is refused and logged, an expired one or
// one issued for another name never passes). Pins live in the installation settings, group
// "PBXCertificatePins", key "host_port". The file server (port 5543) and the web module (the
// link's port) of the connected PBX share the link's pin.

#include <QList>
#include <QMetaType>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>

class QNetworkReply;
class QNetworkRequest;

class TlsTrust
{
    Q_GADGET
public:
    // why a certificate was refused; PBXConnect::certificateRefused reports these numbers
    enum Problem {
        NoProblem = 0,
        CertificateChanged = 1, // differs from the one accepted for this server before
        CertificateExpired,     // expired or not valid yet
        CertificateOtherHost,   // issued for another name than the address that was asked for
        CertificateUntrusted,   // no authority vouches for it (self-signed without the setting)
    };
    Q_ENUM(Problem)

    // redirects a request of the program's own follows at most
    static constexpr int MaxRedirects = 5;

    struct Verdict
    {
        bool accepted = false;
        Problem problem = NoProblem;
        QSslCertificate certificate; // the one the errors are about
        QString fingerprint;         // its SHA-256, hex
        bool pinOnSuccess = false;   // accepted as the first of its server: pin it once the connection is up
    };

    static QString fingerprintOf(const QSslCertificate &certificate);
    // the name a certificate was issued for and the start of its fingerprint, for the user
    static QString describe(const QSslCertificate &certificate, const QString &fingerprint);
    // The trust errors of a certificate that its server made itself. A certificate for another
    // name than the address asked for is never one of them: it may be any server's.
    static bool isAllowedWithSelfSigned(QSslError::SslError error);

    // SHA-256 fingerprint (hex) pinned for a server when self-signed certificates are accepted
    static QString pinnedCertificate(const QString &host, int port);
    static void setPinnedCertificate(const QString &host, int port, const QString &fingerprint);
    // the certificates accepted for a host on any port
    static void forgetPinnedCertificates(const QString &host);
    // the port whose pin a server uses: the link's for the connected PBX's file server and web module
    static int pinPort(const QString &host, int port);

    // The TLS set-up of a connection to host:port: the system's defaults, peer verified. With a
    // pinned certificate no authority vouches instead of the pin: without trusted authorities
    // every certificate reaches the error check, which compares it with the pin.
    static QSslConfiguration configuration(const QString &host, int port);
    // what to do about the TLS errors of a handshake with host:port
    static Verdict judge(const QString &host, int port, const QList<QSslError> &errors);

    // A request of the program's own to a PBX server: its TLS set-up, at most MaxRedirects
    // redirects and none from https to http.
    static void prepare(QNetworkRequest &request);
    // The reply's TLS errors are judged on the reply itself (never on the shared manager); a
    // refusal is logged with who and ends the reply with an SSL error.
    static void watch(QNetworkReply *reply, const char *who);
};
