#pragma once
// Encrypts the login data for the PBX: the password and the PBX's salt under the PBX's RSA
// public key (PKCS#1 v1.5), as Base64 text.
//
// The key is a PEM SubjectPublicKeyInfo block. The built-in one (":/pbx/pbxpublickey.pem") is a
// placeholder: it is the public half of the test key pair of tests/pbxpeer and only fits the
// test peer. An installation names the PEM file of its PBX's key in the installation setting
// "PBX/PublicKeyFile"; a PEM block given there directly is taken as well.

#include <QByteArray>

typedef struct evp_pkey_st EVP_PKEY;

class RsaEncryptor
{
public:
    static constexpr const char *keySetting = "PBX/PublicKeyFile";
    // leading salt bytes the check character covers
    static constexpr int checkedSaltBytes = 8;

    // the key named by the setting, else the built-in one
    RsaEncryptor();
    explicit RsaEncryptor(const QByteArray &pemKey);
    ~RsaEncryptor();
    RsaEncryptor(const RsaEncryptor &) = delete;
    RsaEncryptor &operator=(const RsaEncryptor &) = delete;

    bool hasKey() const { return m_key != nullptr; }
    // the longest plain text one block of the key takes (PKCS#1 v1.5); 0 without a key
    int maxPlainTextBytes() const;
    // how long the plain text of loginPlainText is for a password and a salt of these lengths
    static int loginPlainTextSize(int passBytes, int saltBytes, bool forNewPass);
    // Base64 of the RSA block; empty when the encryption failed (logged)
    QByteArray encryptLoginData(QByteArray &pass, const QByteArray &salt, bool forNewPass);
    // the plain text encryptLoginData encrypts (Base64 before the RSA step)
    static QByteArray loginPlainText(const QByteArray &pass, const QByteArray &salt, bool forNewPass);
    static char checkCharacter(const QByteArray &salt);
    static QByteArray configuredKeyText();

private:
    void loadKey(const QByteArray &pemKey);

    QByteArray m_keyText;
    EVP_PKEY *m_key = nullptr;
};
