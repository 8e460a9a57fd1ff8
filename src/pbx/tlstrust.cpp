/*
 * Decides whether a TLS handshake with a PBX server that raised certificate errors may go on, and
 * remembers accepted self-signed certificates as SHA-256 pins in QSettings. A request passes
 * through prepare() before it is sent and its reply through watch() straight after, so that the
 * handlers are in place before the handshake. Errors then go to judge(), which reads the pin but
 * stores nothing; a first pin is written only once the reply reports the connection encrypted.
 * Reading and writing a pin both map the port through pinPort(), so they meet at the same key.
 */
#include "tlstrust.h"

#include "appglobals.h"
#include "pbxinfo.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QStringList>

namespace {

const char *const kPinGroup = "PBXCertificatePins";
// the file server of a PBX whose link is encrypted
constexpr int kFileServerPort = 5543;
const char *const kPendingPin = "ntPendingPin";

// Host "pbx" and port 5061 give "pbx_5061"; forgetPinnedCertificates() relies on the host standing
// first, followed by the underscore.
QString pinKey(const QString &host, int port)
{
    return QStringLiteral("%1_%2").arg(host).arg(port);
}

// what the certificate errors of a handshake mean to the user, the worst first
TlsTrust::Problem problemOf(const QList<QSslError> &errors)
{
    // Stays in force when no error concerns dates or the host name. A date error returns at once,
    // while a name mismatch only replaces the value, as a date error may still follow in the list.
    TlsTrust::Problem problem = TlsTrust::CertificateUntrusted;
    for (const QSslError &e : errors) {
        switch (e.error()) {
        case QSslError::CertificateExpired:
        case QSslError::CertificateNotYetValid:
            return TlsTrust::CertificateExpired;
        case QSslError::HostNameMismatch:
            problem = TlsTrust::CertificateOtherHost;
            break;
        default:
            break;
        }
    }
    return problem;
}

} // namespace

QString TlsTrust::fingerprintOf(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

QString TlsTrust::describe(const QSslCertificate &certificate, const QString &fingerprint)
{
    QString name = certificate.subjectInfo(QSslCertificate::CommonName).join(QStringLiteral(", "));
    if (name.isEmpty())
        name = QStringLiteral("?");
    QStringList pairs;
    // Eight pairs are the first 16 of a SHA-256's 64 hex digits: "a1b2c3..." becomes
    // "A1:B2:C3...".
    for (int i = 0; i + 1 < fingerprint.size() && pairs.size() < 8; i += 2)
        pairs << fingerprint.mid(i, 2).toUpper();
    // Both places are filled in one arg() call, so a "%2" inside the certificate's name stays
    // plain text.
    return QStringLiteral("\"%1\", SHA-256 %2...").arg(name, pairs.join(QLatin1Char(':')));
}

bool TlsTrust::isAllowedWithSelfSigned(QSslError::SslError error)
{
    switch (error) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
        return true;
    default:
        return false;
    }
}

int TlsTrust::pinPort(const QString &host, int port)
{
    // An empty or non-numeric port becomes 0, and the given port is then used as it is. With the
    // link on port 5061, ports 5543 and 5061 of its host both give 5061, while 8080 stays 8080.
    const int linkPort = PBXInfo::port().toInt();
    if (linkPort > 0 && host.compare(PBXInfo::host(), Qt::CaseInsensitive) == 0
        && (port == kFileServerPort || port == linkPort))
        return linkPort;
    return port;
}

QString TlsTrust::pinnedCertificate(const QString &host, int port)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kPinGroup));
    return settings.value(pinKey(host, pinPort(host, port))).toString();
}

void TlsTrust::setPinnedCertificate(const QString &host, int port, const QString &fingerprint)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kPinGroup));
    const QString key = pinKey(host, pinPort(host, port));
    if (fingerprint.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, fingerprint);
    settings.sync();
}

void TlsTrust::forgetPinnedCertificates(const QString &host)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kPinGroup));
    const QString prefix = host + QLatin1Char('_');
    for (const QString &key : settings.childKeys()) {
        if (key.startsWith(prefix))
            settings.remove(key);
    }
    settings.sync();
}

QSslConfiguration TlsTrust::configuration(const QString &host, int port)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Until a pin exists the default authorities stay in place, so a certificate they vouch for
    // raises no error and is not pinned.
    if (AppGlobals::acceptSelfSignedCertificate() && !pinnedCertificate(host, port).isEmpty())
        tls.setCaCertificates({});
    return tls;
}

TlsTrust::Verdict TlsTrust::judge(const QString &host, int port, const QList<QSslError> &errors)
{
    Verdict verdict;
    // the certificate the errors are about: the peer's own one where an error names it
    for (const QSslError &e : errors) {
        // The first certificate named by an error is taken, and a later name mismatch or
        // self-signed error replaces it, since those two concern the peer's own certificate rather
        // than an issuer's.
        if (!e.certificate().isNull()
            && (verdict.certificate.isNull() || e.error() == QSslError::HostNameMismatch
                || e.error() == QSslError::SelfSignedCertificate)) {
            verdict.certificate = e.certificate();
        }
    }
    // Without a certificate the fingerprint stays empty, which rules out acceptance below.
    verdict.fingerprint = verdict.certificate.isNull() ? QString() : fingerprintOf(verdict.certificate);

    // Without the self-signed setting the certificate must verify, host name included. With it,
    // the trust errors of a self-signed certificate are accepted for the certificate pinned for
    // this server (or the first one seen), never a changed one and never an expired one.
    bool accept = AppGlobals::acceptSelfSignedCertificate() && !errors.isEmpty() && !verdict.fingerprint.isEmpty();
    // One error outside the allowed four is enough to refuse, whatever the others are.
    for (const QSslError &e : errors) {
        if (!accept)
            break;
        accept = isAllowedWithSelfSigned(e.error());
    }
    verdict.problem = problemOf(errors);
    if (accept) {
        const QString pinned = pinnedCertificate(host, port);
        if (!pinned.isEmpty() && pinned != verdict.fingerprint) {
            verdict.problem = CertificateChanged;
            accept = false;
        }
        // Set only for a server without a pin; the caller has to store the fingerprint once the
        // handshake succeeds.
        verdict.pinOnSuccess = accept && pinned.isEmpty();
    }
    verdict.accepted = accept;
    if (accept)
        verdict.problem = NoProblem;
    return verdict;
}

void TlsTrust::prepare(QNetworkRequest &request)
{
    const QUrl url = request.url();
    if (url.scheme() == QLatin1String("https"))
        request.setSslConfiguration(configuration(url.host(), url.port(443)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
}

void TlsTrust::watch(QNetworkReply *reply, const char *who)
{
    // The reply is the context object, so the handler goes away with it; the text behind who is
    // not copied and must outlive the reply.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply, who](const QList<QSslError> &errors) {
        const QUrl url = reply->url();
        const Verdict verdict = judge(url.host(), url.port(443), errors);
        if (verdict.accepted) {
            if (verdict.pinOnSuccess)
                reply->setProperty(kPendingPin, verdict.fingerprint);
            // Waives just the errors that were judged, not whatever else the handshake may raise.
            reply->ignoreSslErrors(errors);
            return;
        }
        QStringList texts;
        for (const QSslError &e : errors)
            texts << e.errorString();
        qWarning().noquote() << who
                             << QStringLiteral("certificate %1 of %2:%3 refused (%4): %5")
                                    .arg(describe(verdict.certificate, verdict.fingerprint), url.host())
                                    .arg(url.port(443))
                                    .arg(QLatin1String(QMetaEnum::fromType<Problem>().valueToKey(verdict.problem)),
                                         texts.join(QStringLiteral("; ")));
    });
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [reply, who] {
        const QString fingerprint = reply->property(kPendingPin).toString();
        if (fingerprint.isEmpty())
            return;
        // Cleared before use, so that a later handshake of the same reply, as after a redirect,
        // cannot store this fingerprint for another server.
        reply->setProperty(kPendingPin, QVariant());
        const QUrl url = reply->url();
        // Another reply may have pinned this server since judge() ran; the earlier pin is kept.
        if (!pinnedCertificate(url.host(), url.port(443)).isEmpty())
            return;
        setPinnedCertificate(url.host(), url.port(443), fingerprint);
        qDebug() << who << "certificate of" << url.host() << url.port(443) << "pinned, SHA-256" << fingerprint;
    });
}
