/*
 * Plays the PBX side of the login: it hands out a salt, decrypts what the client sends back and
 * compares it with the users set by the test. A client must ask for a salt on its connection
 * before each "MakeLog" or "ChangePass_REQ", as either one uses the salt up. checkLoginText does
 * the common check for both and leaves the reason of a failure in m_lastFailure. A good login puts
 * the session into m_loggedIn, on which the softphone switch and sessionsOfNumber rely.
 */
#include "peerlogin.h"

#include "pbxpeer.h"
#include "pbxpeersession.h"
#include "peerelement.h"

#include <QDebug>
#include <QFile>
#include <QRandomGenerator>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

// Q_INIT_RESOURCE must not be used inside a namespace, hence this plain function. The call makes
// sure that the resource is registered even when it is linked in from a static library.
static void initPeerKeyResource()
{
    Q_INIT_RESOURCE(peerkeys);
}

PeerLogin::PeerLogin(PbxPeer *peer, const QByteArray &pemPrivateKey)
    : QObject(peer)
    , m_peer(peer)
{
    QByteArray pem = pemPrivateKey;
    if (pem.isEmpty()) {
        initPeerKeyResource();
        QFile file(QStringLiteral(":/pbxpeer/pbxtestkey.pem"));
        if (file.open(QIODevice::ReadOnly))
            pem = file.readAll();
    }
    // The BIO reads straight from pem's memory without a copy, so pem has to live until the key is
    // parsed.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), pem.size()), &BIO_free);
    m_key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    // The peer goes on without a key: decrypt then returns nothing, and logins that get as far as
    // the check fail with "cannot decrypt".
    if (!m_key)
        qWarning() << "PeerLogin: no private key";

    using namespace std::placeholders;
    peer->setHandler(QStringLiteral("Log"), QStringLiteral("GetSalt_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onGetSalt(s, r); });
    peer->setHandler(QStringLiteral("Log"), QStringLiteral("MakeLog"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onMakeLog(s, r); });
    peer->setHandler(QStringLiteral("Log"), QStringLiteral("ChangePass_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) { onChangePass(s, r); });
    // the softphone switch of the logged-in user: kept per login, "On" or "Off" only
    peer->setHandler(QStringLiteral("Log"), QStringLiteral("SetVoIPMode_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) {
                         const QString mode = r.value("OnOff");
                         // The request names no user; the login comes from the session, so without
                         // a good "MakeLog" on this connection the answer is "NotLogged".
                         const QString login = m_loggedIn.value(s);
                         if (login.isEmpty()) {
                             answer(s, r.value("CId"), QStringLiteral("NotLogged"));
                             return;
                         }
                         if (mode != QLatin1String("On") && mode != QLatin1String("Off")) {
                             answer(s, r.value("CId"), QStringLiteral("BadValue"));
                             return;
                         }
                         // Stored by login and not by session, so the value outlives the
                         // connection and a test can still read it later.
                         m_voipModes.insert(login, mode);
                         answer(s, r.value("CId"));
                     });
    peer->setHandler(QStringLiteral("Log"), QStringLiteral("GetTermType_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) {
                         s->sendRaw(m_peer->document(
                             QStringLiteral("Log"),
                             QStringLiteral("<TermType_ANS><CId>%1</CId><TerminalType>YFX 40</TerminalType>"
                                            "</TermType_ANS>")
                                 .arg(r.value("CId"))));
                     });
    peer->setHandler(QStringLiteral("Log"), QStringLiteral("GetWebToken_REQ"),
                     [this](PbxPeerSession *s, const PeerElement &r) {
                         s->sendRaw(m_peer->document(
                             QStringLiteral("Log"),
                             QStringLiteral("<WebToken_ANS><CId>%1</CId><Token>web-token-%2</Token>"
                                            "<Address>127.0.0.1</Address></WebToken_ANS>")
                                 .arg(r.value("CId"))
                                 .arg(++m_webTokens)));
                     });
    // Both maps have the session's address as key. Entries left behind could be taken for those of
    // a later session that gets the same address.
    connect(peer, &PbxPeer::clientDisconnected, this, [this](PbxPeerSession *s) {
        m_salts.remove(s);
        m_loggedIn.remove(s);
    });
}

PeerLogin::~PeerLogin()
{
    EVP_PKEY_free(m_key);
}

// Undoes the outer Base64 and then the RSA encryption with PKCS#1 v1.5 padding, which the client
// must have used too. Failures give an empty array, which callers treat as undecryptable.
QByteArray PeerLogin::decrypt(const QString &base64) const
{
    if (!m_key)
        return QByteArray();
    const QByteArray cipher = QByteArray::fromBase64(base64.toLatin1());
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(m_key, nullptr),
                                                                   &EVP_PKEY_CTX_free);
    size_t length = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(cipher.constData());
    // This first decrypt call has no output buffer and only asks for the largest possible size,
    // 256 bytes for a 2048-bit key.
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0
        || EVP_PKEY_decrypt(ctx.get(), nullptr, &length, in, size_t(cipher.size())) <= 0)
        return QByteArray();
    QByteArray plain(int(length), '\0');
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &length, in,
                         size_t(cipher.size()))
        <= 0)
        return QByteArray();
    // The second call sets length to the true size of the text; without the cut, zero bytes would
    // follow it and the salt would not be found at the end.
    plain.resize(int(length));
    return plain;
}

void PeerLogin::answer(PbxPeerSession *session, const QString &cId, const QString &error)
{
    m_peer->sendAnswer(session, QStringLiteral("Log"), cId, error);
}

// A user may be logged in on several connections, and all are returned. Their order is that of the
// map's keys, not of the logins.
QList<PbxPeerSession *> PeerLogin::sessionsOfNumber(const QString &number) const
{
    QList<PbxPeerSession *> found;
    for (auto it = m_loggedIn.constBegin(); it != m_loggedIn.constEnd(); ++it) {
        if (m_users.value(it.value()).number == number)
            found << it.key();
    }
    return found;
}

namespace {
// A salt begins with one of these heads. The check character covers the first eight bytes of the
// salt; the characters here were worked out by hand from the PBX's algorithm (the table hash), so
// the peer checks what the client computes without the client's own function.
struct KnownHead
{
    const char *head;
    char check;
};
const KnownHead kHeads[] = {{"Qx7!kP2z", '7'}, {"9f3kZ0aQ", '\\'}, {"mN4pT8wR", 'U'}, {"Hy2bV6cL", '_'}};
} // namespace

void PeerLogin::onGetSalt(PbxPeerSession *session, const PeerElement &request)
{
    // A salt set by the test serves one request only; the next one gets a generated salt again.
    QByteArray salt = m_nextSalt;
    m_nextSalt.clear();
    if (salt.isEmpty()) {
        const KnownHead &head = kHeads[QRandomGenerator::global()->bounded(int(sizeof kHeads / sizeof kHeads[0]))];
        salt = head.head;
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        // A generated salt is 16 characters long: 8 from the head, which decide the check
        // character, and 8 random ones. The 1 taken from sizeof keeps the closing zero byte of
        // alphabet out of the choice.
        for (int i = 0; i < 8; ++i)
            salt += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)];
        // Only generated salts are entered here. A salt from setNextSalt has no check character of
        // its own, so a login with it normally ends in "wrong check character".
        m_checks.insert(salt, head.check);
    }
    // A second request on the same connection replaces the first salt, so only the latest one
    // counts. The login is kept with it, because onMakeLog compares it and onChangePass finds the
    // user by it.
    m_salts.insert(session, {request.value(QStringLiteral("Login")), salt});
    session->sendRaw(m_peer->document(
        QStringLiteral("Log"),
        QStringLiteral("<Salt_ANS><CId>%1</CId><Salt>%2</Salt></Salt_ANS>")
            .arg(request.value(QStringLiteral("CId")), QString::fromLatin1(salt))));
}

// The decrypted text is itself Base64 and is decoded once more here. For a login with password
// "abc" and a 16-character salt beginning "Qx7!kP2z", the 21 bytes are ";7abc" and the salt;
// dropping two leaves 19, and cutting the salt leaves "abc". The salt must not be empty, since any
// text ends with an empty one; both callers test that first. *password is set only on success.
bool PeerLogin::checkLoginText(const QString &pass, const QByteArray &salt, bool login, QString *password)
{
    const QByteArray plain = QByteArray::fromBase64(decrypt(pass));
    if (plain.isEmpty()) {
        m_lastFailure = QStringLiteral("cannot decrypt");
        return false;
    }
    QByteArray rest = plain;
    if (login) {
        // The size is tested first, as at(1) below needs two bytes.
        if (rest.size() < 2 || rest.at(0) != ';') {
            m_lastFailure = QStringLiteral("no check character");
            return false;
        }
        if (!m_checks.contains(salt) || rest.at(1) != m_checks.value(salt)) {
            m_lastFailure = QStringLiteral("wrong check character");
            return false;
        }
        rest = rest.mid(2);
    }
    if (!rest.endsWith(salt)) {
        m_lastFailure = QStringLiteral("wrong salt");
        return false;
    }
    *password = QString::fromUtf8(rest.left(rest.size() - salt.size()));
    return true;
}

QString PeerLogin::logInfo(const User &user) const
{
    QString inner = QStringLiteral("<LogInfo_ANS><Language>EN</Language><Id>%1</Id><LogType>Normal</LogType>"
                                   "<Comment>%2</Comment><Number>%3</Number><RecAccess>All</RecAccess>")
                        .arg(user.id, user.name.toHtmlEscaped(), user.number);
    if (user.forcePasswordChange)
        inner += QStringLiteral("<PassTmp>1</PassTmp>");
    // A right is granted by the element being there. One that stands in both lists is written
    // twice.
    for (const QString &right : user.rights + m_everyonesRights)
        inner += QStringLiteral("<%1>1</%1>").arg(right);
    inner += QStringLiteral("<DBId>%1</DBId><CallGroups><MembersMax>%2</MembersMax></CallGroups></LogInfo_ANS>")
                 .arg(user.dbId)
                 .arg(user.membersMax);
    return inner;
}

void PeerLogin::onMakeLog(PbxPeerSession *session, const PeerElement &request)
{
    const QString cId = request.value(QStringLiteral("CId"));
    const QString login = request.value(QStringLiteral("Login"));
    // take removes the salt whatever the outcome, so after a refusal the client has to ask for a
    // new one.
    const auto salted = m_salts.take(session);
    // the test's log says why: a refusal under load is otherwise hard to tell from a wrong password
    const auto refuse = [&](const QString &why, const QString &error) {
        m_lastFailure = why;
        qDebug().noquote() << "PeerLogin: login of" << login << "refused (" + why + "):" << error;
        answer(session, cId, error);
    };
    // Comes before the checks, so even correct data is refused while a refusal is set;
    // m_lastFailure keeps its former value.
    if (!m_refusal.isEmpty()) {
        qDebug().noquote() << "PeerLogin: login of" << login << "refused as told:" << m_refusal;
        answer(session, cId, m_refusal);
        return;
    }
    QString password;
    // Without a salt for this session, take gave an empty pair. A salt asked for under another
    // login does not count either.
    if (salted.second.isEmpty() || salted.first != login) {
        refuse(QStringLiteral("no salt asked for this login"), QStringLiteral("LoginFailed"));
        return;
    }
    if (!checkLoginText(request.value(QStringLiteral("Pass")), salted.second, true, &password)) {
        refuse(m_lastFailure, QStringLiteral("LoginFailed"));
        return;
    }
    const auto found = m_users.constFind(login);
    if (found == m_users.constEnd() || found->password != password) {
        refuse(QStringLiteral("wrong login or password"), QStringLiteral("LoginFailed"));
        return;
    }
    // Tested after the password, so a blocked user with a wrong password gets "LoginFailed" and
    // not "LoginBlocked".
    if (found->blocked) {
        refuse(QStringLiteral("blocked"), QStringLiteral("LoginBlocked"));
        return;
    }
    m_lastFailure.clear();
    ++m_successfulLogins;
    m_loggedIn.insert(session, login);
    session->sendRaw(m_peer->document(QStringLiteral("Log"), logInfo(*found)));
    // Emitted last, so a slot called directly already finds the session in m_loggedIn, and what it
    // sends follows the user's data.
    emit loggedIn(login);
}

void PeerLogin::onChangePass(PbxPeerSession *session, const PeerElement &request)
{
    const QString cId = request.value(QStringLiteral("CId"));
    const auto salted = m_salts.take(session);
    QString oldPassword;
    QString newPassword;
    // Cleared first, so that a reason found after the condition below can only come from
    // checkLoginText.
    m_lastFailure.clear();
    // The user is the one the salt was asked for. The iterator leads into m_users, so the new
    // password is stored in place.
    const auto user = m_users.find(salted.first);
    // The order matters: salt and user are tested before the texts are checked against them, and
    // oldPassword and newPassword hold values only after both checks passed. An empty or unchanged
    // new password is refused as well.
    if (salted.second.isEmpty() || user == m_users.end()
        || !checkLoginText(request.value(QStringLiteral("PassOld")), salted.second, false, &oldPassword)
        || !checkLoginText(request.value(QStringLiteral("PassNew")), salted.second, false, &newPassword)
        || oldPassword != user->password || newPassword.isEmpty() || newPassword == oldPassword) {
        if (m_lastFailure.isEmpty())
            m_lastFailure = QStringLiteral("password change refused");
        answer(session, cId, QStringLiteral("ChangePassFailed"));
        return;
    }
    m_lastFailure.clear();
    user->password = newPassword;
    // Ends the forced change, so the next login's data no longer carries "PassTmp".
    user->forcePasswordChange = false;
    answer(session, cId);
}
