/*
 * Turns a password and a salt into the Base64 text of one RSA block. The constructor gets PEM
 * text, from its argument or from configuredKeyText, and loadKey parses it into m_key, which the
 * object owns until its destructor frees it. encryptLoginData builds the plain text with
 * loginPlainText and passes it through OpenSSL. A key that fails to load leaves m_key null, and
 * encryptLoginData then returns an empty array, so callers test hasKey or the result.
 */
#include "rsaencryptor.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

// Stays at global scope: Q_INIT_RESOURCE declares an external function and would not link from
// inside a namespace.
static void initPbxKeyResource()
{
    // the resource lives in a static library: nothing else would pull it into the program
    Q_INIT_RESOURCE(pbxkeys);
}

namespace {

// Check character of the login text: a Pearson hash over the first checkedSaltBytes bytes of
// the salt (all of a shorter salt; an empty salt gives the start value). h starts at 0 and for
// each byte b becomes kCheckTable[h ^ b]; the result is mapped onto '!'..'~' as 0x21 + h % 94.
// The table is a fixed permutation of 0..255 that the PBX side holds as well.
const unsigned char kCheckTable[256] = {
    0xE2, 0x77, 0x08, 0x07, 0x36, 0xD1, 0x4A, 0x6B, 0xCA, 0x9B, 0x3A, 0x80, 0x4D, 0x11, 0x71, 0x93,
    0x0A, 0xD8, 0x2F, 0x12, 0x4C, 0xBA, 0xFA, 0xE1, 0xF5, 0xDA, 0x70, 0x91, 0x37, 0x72, 0x18, 0x60,
    0xD5, 0x0B, 0x85, 0xE0, 0x1E, 0xBD, 0x29, 0xA1, 0xE5, 0x30, 0x79, 0x76, 0x99, 0x28, 0x75, 0xA9,
    0xD0, 0x83, 0xB2, 0x16, 0x5E, 0x14, 0xBC, 0x86, 0x4F, 0x23, 0xF3, 0x8A, 0x73, 0x7B, 0x7A, 0x68,
    0x74, 0x96, 0xF4, 0xC1, 0x67, 0xE3, 0x58, 0x8B, 0xE4, 0x84, 0x01, 0xA6, 0xB5, 0xDB, 0x1B, 0xB0,
    0xDF, 0xEF, 0x10, 0xC5, 0xCB, 0xA7, 0x6A, 0xB8, 0xC2, 0xAB, 0xF7, 0x66, 0x56, 0xAF, 0xF8, 0x5C,
    0x0C, 0x7C, 0xBB, 0x6E, 0x43, 0xB9, 0x82, 0x8F, 0x05, 0xBE, 0x5A, 0xA3, 0xB6, 0x8C, 0xF1, 0x7F,
    0x94, 0x39, 0xB3, 0xAA, 0x51, 0x92, 0x02, 0x1D, 0x00, 0x87, 0xA5, 0xCC, 0xE6, 0x24, 0xEB, 0x9D,
    0xC4, 0x54, 0x2A, 0x1F, 0x17, 0x1A, 0xC9, 0x20, 0xEE, 0x9C, 0xA4, 0x27, 0x2B, 0xA8, 0xAE, 0x0E,
    0x62, 0x3B, 0xD6, 0x25, 0xC7, 0x40, 0x53, 0x34, 0x15, 0xD7, 0x52, 0x19, 0x95, 0x41, 0x2D, 0x4B,
    0x46, 0xF0, 0x1C, 0x97, 0xCF, 0xDE, 0xBF, 0xEA, 0x6F, 0x78, 0xDC, 0x31, 0x03, 0x7E, 0xE7, 0x3C,
    0x7D, 0xC3, 0x8D, 0xC0, 0x44, 0x38, 0x3E, 0x45, 0x5F, 0x5B, 0xFB, 0xE9, 0x98, 0xCE, 0x42, 0xD3,
    0x4E, 0x50, 0xE8, 0x55, 0x64, 0x61, 0x89, 0xDD, 0xB4, 0x81, 0x8E, 0xF9, 0x2E, 0xD9, 0xAC, 0xC8,
    0xEC, 0xA2, 0xB1, 0x0F, 0x47, 0x3D, 0xB7, 0x21, 0xD4, 0x13, 0x5D, 0x22, 0x35, 0xA0, 0x9E, 0x65,
    0x88, 0x33, 0xD2, 0xFF, 0x09, 0xED, 0x48, 0x06, 0x63, 0x0D, 0xF2, 0xAD, 0x3F, 0x57, 0x90, 0x26,
    0x04, 0x6D, 0xFE, 0x69, 0x32, 0x2C, 0xFC, 0x59, 0xFD, 0xF6, 0xC6, 0x9F, 0xCD, 0x49, 0x6C, 0x9A,
};

// Empties OpenSSL's error queue for this thread, oldest entry first, so a later failure does not
// report these errors again. Gives an empty text when nothing was queued.
QByteArray openSslError()
{
    QByteArray text;
    while (const unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        if (!text.isEmpty())
            text += "; ";
        text += buffer;
    }
    return text;
}

} // namespace

RsaEncryptor::RsaEncryptor()
{
    loadKey(configuredKeyText());
}

RsaEncryptor::RsaEncryptor(const QByteArray &pemKey)
{
    loadKey(pemKey);
}

RsaEncryptor::~RsaEncryptor()
{
    EVP_PKEY_free(m_key);
}

QByteArray RsaEncryptor::configuredKeyText()
{
    const QString configured = QSettings().value(QLatin1String(keySetting)).toString().trimmed();
    // A value that starts like a PEM block is the key itself, not a path. trimmed() took its final
    // line break off, so one is put back.
    if (configured.startsWith(QLatin1String("-----BEGIN")))
        return configured.toLatin1() + '\n';
    QString path = configured;
    if (path.isEmpty()) {
        initPbxKeyResource();
        path = QStringLiteral(":/pbx/pbxpublickey.pem");
    }
    QFile file(path);
    // A named file that cannot be read does not fall back to the built-in key: the empty text
    // leaves the object without a key.
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "RsaEncryptor::configuredKeyText : cannot read the PBX key" << path << file.errorString();
        return QByteArray();
    }
    return file.readAll();
}

// Runs once per object, from a constructor, as it sets m_key without freeing an earlier one.
void RsaEncryptor::loadKey(const QByteArray &pemKey)
{
    m_keyText = pemKey;
    // The BIO reads straight from m_keyText without copying it, so that array must stay unchanged
    // while the BIO is in use.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(m_keyText.constData(), m_keyText.size()),
                                                   &BIO_free);
    m_key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    // PEM_read_bio_PUBKEY accepts other key types too, such as EC, so the type is checked before
    // the key is kept.
    if (m_key && EVP_PKEY_get_base_id(m_key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(m_key);
        m_key = nullptr;
        qCritical() << "Could not load public key" << "not an RSA key";
        return;
    }
    if (!m_key)
        qCritical() << "Could not load public key" << openSslError();
}

// A 2048-bit key has blocks of 256 bytes and takes 245. The limit holds for the Base64 text, so
// compare it with loginPlainTextSize, not with the password's length.
int RsaEncryptor::maxPlainTextBytes() const
{
    // PKCS#1 v1.5 padding takes eleven bytes of the block
    return m_key ? qMax(0, EVP_PKEY_get_size(m_key) - 11) : 0;
}

int RsaEncryptor::loginPlainTextSize(int passBytes, int saltBytes, bool forNewPass)
{
    // The 2 stands for the semicolon and the check character. Dividing before multiplying rounds
    // up to whole Base64 groups: 8 password and 8 salt bytes give raw 18 and 24 characters, one
    // byte more gives 28.
    const int raw = (forNewPass ? 0 : 2) + passBytes + saltBytes;
    return (raw + 2) / 3 * 4; // Base64
}

char RsaEncryptor::checkCharacter(const QByteArray &salt)
{
    unsigned char h = 0;
    const int n = qMin(salt.size(), checkedSaltBytes);
    // Without the cast, a salt byte above 0x7F could be a negative char and index outside the
    // table.
    for (int i = 0; i < n; ++i)
        h = kCheckTable[h ^ static_cast<unsigned char>(salt.at(i))];
    return static_cast<char>(0x21 + h % 94);
}

// Nothing separates password and salt. For the password "ab" and an empty salt, h stays 0, the
// check character is '!', and ";!ab" becomes "OyFhYg==". With forNewPass the two leading
// characters are left out.
QByteArray RsaEncryptor::loginPlainText(const QByteArray &pass, const QByteArray &salt, bool forNewPass)
{
    QByteArray plain;
    if (!forNewPass) {
        plain += ';';
        plain += checkCharacter(salt);
    }
    plain += pass;
    plain += salt;
    return plain.toBase64();
}

QByteArray RsaEncryptor::encryptLoginData(QByteArray &pass, const QByteArray &salt, bool forNewPass)
{
    if (!m_key) {
        qCritical() << "could not encrypt" << "no public key";
        return QByteArray();
    }
    const QByteArray plain = loginPlainText(pass, salt, forNewPass);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(m_key, nullptr),
                                                                   &EVP_PKEY_CTX_free);
    size_t outLength = 0;
    // The encrypt call with a null output only asks for the buffer size. OpenSSL reports failure
    // as zero or a negative number, hence the tests for <= 0.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0
        || EVP_PKEY_encrypt(ctx.get(), nullptr, &outLength,
                            reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()))
               <= 0) {
        qCritical() << "could not encrypt" << openSslError();
        return QByteArray();
    }
    QByteArray cipher(int(outLength), '\0');
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &outLength,
                         reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()))
        <= 0) {
        qCritical() << "could not encrypt" << openSslError();
        return QByteArray();
    }
    // The first length was an upper bound; the second call stored the real one.
    cipher.resize(int(outLength));
    return cipher.toBase64();
}
