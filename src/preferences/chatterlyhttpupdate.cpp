#include "chatterlyhttpupdate.h"

#include "appglobals.h"
#include "dbconnection.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "replystallwatch.h"
#include "tlstrust.h"
#include "weburlbuilder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <unistd.h>

namespace {
const char *const kGroup = "Update";
const char *const kName = "InstallerName";
const char *const kLength = "InstallerLength";
const char *const kSha256 = "InstallerSha256";
const char *const kEntityTag = "InstallerETag";
const char *const kPartSuffix = ".part";

// a weak tag ("W/...") names content that may differ in its bytes: it identifies no installer
QByteArray strongEntityTag(const QByteArray &header)
{
    const QByteArray tag = header.trimmed();
    if (tag.size() < 2 || tag.size() > 200 || !tag.startsWith('"') || !tag.endsWith('"'))
        return QByteArray();
    return tag;
}

QVariant offered(const char *key)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    return settings.value(QLatin1String(key));
}
} // namespace

ChatterlyHttpUpdate::ChatterlyHttpUpdate(QWidget *parent)
    : QWidget(parent),
      installerFileName(QLatin1String(defaultInstallerName)),
      checkTimer(new QTimer(this)),
      m_digest(QCryptographicHash::Sha256)
{
    qRegisterMetaType<ChatterlyHttpUpdate::Outcome>("ChatterlyHttpUpdate::Outcome");
    checkTimer->setSingleShot(true);
    checkTimer->setTimerType(Qt::CoarseTimer);
    connect(checkTimer, &QTimer::timeout, this, &ChatterlyHttpUpdate::downloadFile);
    timedCheckForUpdate();
    hide();
}

ChatterlyHttpUpdate::~ChatterlyHttpUpdate()
{
    checkTimer->stop();
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        reply = nullptr;
        removePartialFile();
    }
}

namespace {
// the file name as the header gives it, quotes removed; empty when it names none
QString headerFileName(const QByteArray &contentDisposition)
{
    static const QRegularExpression fileName(QStringLiteral("(?:^|;)\\s*filename\\s*=\\s*(\"[^\"]*\"|[^;]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString name = fileName.match(QString::fromLatin1(contentDisposition)).captured(1).trimmed();
    name.remove(QLatin1Char('"'));
    return name.trimmed();
}

// types whose content is read, not run as an installer
bool isTextType(const QString &type)
{
    static const QRegularExpression textual(
        QStringLiteral("^(text/.*|application/(json|.*\\+json|xml|.*\\+xml|xhtml.*|javascript|ecmascript|"
                       "x-javascript|x-sh|x-shellscript|x-csh|x-perl|x-python|x-php|x-httpd-php)(\\s*;.*)?)$"));
    return textual.match(type).hasMatch();
}
} // namespace

QString ChatterlyHttpUpdate::installerName(const QByteArray &contentDisposition)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]+$"));
    QString name = headerFileName(contentDisposition);
    name = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    // no hidden file, no "." or ".." and nothing the folder's file system may not take
    if (name.size() > 200 || name.startsWith(QLatin1Char('.')) || !allowed.match(name).hasMatch())
        return QLatin1String(defaultInstallerName);
    return name;
}

bool ChatterlyHttpUpdate::namesFile(const QByteArray &contentDisposition)
{
    return !headerFileName(contentDisposition).isEmpty();
}

bool ChatterlyHttpUpdate::looksLikeText(const QByteArray &head)
{
    // UTF-16 text carries zero bytes: it is read as what it says it is
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        const bool little = head.startsWith("\xFF\xFE");
        QString text;
        for (int i = 2; i + 1 < head.size(); i += 2) {
            const uchar a = uchar(head.at(i));
            const uchar b = uchar(head.at(i + 1));
            text += QChar(little ? ushort(a | b << 8) : ushort(b | a << 8));
        }
        return looksLikeText(text.toUtf8());
    }
    const QByteArray bytes = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
    const QByteArray start = bytes.trimmed().left(2);
    // a script names its interpreter; JSON, HTML and XML open with their brackets
    if (start.startsWith("#!") || start.startsWith('{') || start.startsWith('[') || start.startsWith('<'))
        return true;
    // Text in any code page (UTF-8, a Windows or ISO code page, IBM852) has no control bytes
    // other than tab, line ends, form feed and escape; every installer, archive or program format
    // has some in its first bytes (zero bytes in the headers, if nothing else).
    for (const char c : bytes) {
        const uchar u = uchar(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1b)
            return false;
        if (u == 0x7f)
            return false;
    }
    return true;
}

QString ChatterlyHttpUpdate::updateFolder()
{
    const QString folder = DBConnection::dataFolder() + QStringLiteral("/update");
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != uint(::getuid()))
        return QString();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

void ChatterlyHttpUpdate::timedCheckForUpdate()
{
    checkTimer->stop();
    if (reply) {
        // dropped without its finish handling: the half-written file goes with it
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        reply = nullptr;
        removePartialFile();
    }
    const int delay = delayFor(QRandomGenerator::global()->generate());
    qDebug() << "ChatterlyHttpUpdate::timedCheckForUpdate" << "next check in" << delay / 1000 << "s";
    checkTimer->start(delay);
}

void ChatterlyHttpUpdate::downloadFile()
{
    if (reply) {
        timedCheckForUpdate();
        return;
    }
    const QString path = QStringLiteral("/gatrix/update.php?app=nimbletalker&ver=") +
                         QCoreApplication::applicationVersion();
    const QUrl url = WebUrlBuilder::webModuleHttpsOnly(path);
    if (url.isEmpty()) {
        qDebug() << "ChatterlyHttpUpdate::downloadFile" << "no update check:"
                 << (PBXInfo::host().isEmpty() ? "no PBX yet" : "the PBX's web module is not encrypted");
        emit checkEnded(NoSecureWebModule);
        return;
    }
    qDebug() << "ChatterlyHttpUpdate::downloadFile" << url.toString();
    if (!url.isValid()) {
        QMessageBoxMultiLang::information(this, tr("Error"),
                                          tr("Incorrect URL: %1: %2").arg(url.toString(), url.errorString()),
                                          QMessageBox::Ok, QMessageBox::Ok);
        emit checkEnded(Failed);
        return;
    }
    requestInstaller(url);
}

void ChatterlyHttpUpdate::requestInstaller(const QUrl &url)
{
    requestUrl = url;
    firstChunkPending = true;
    m_digest.reset();
    m_expectedLength = -1;
    m_entityTag.clear();
    m_written = 0;
    QNetworkRequest request(url);
    // the web module is trusted as the link is: by an authority, or by the certificate the user
    // accepted for the PBX; never from https to http
    TlsTrust::prepare(request);
    request.setMaximumRedirectsAllowed(maxRedirects);
    reply = AppGlobals::networkAccessManager()->get(request);
    // a web module that stops sending must not keep the transfer (and its file) open
    ReplyStallWatch::watch(reply, m_transferTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, &ChatterlyHttpUpdate::httpFinished);
    connect(reply, &QNetworkReply::readyRead, this, &ChatterlyHttpUpdate::httpReadyRead);
    // only its own answers: other requests of the shared manager handle their errors themselves
    connect(reply, &QNetworkReply::sslErrors, this, &ChatterlyHttpUpdate::sslErrors);
    TlsTrust::watch(reply, "ChatterlyHttpUpdate::requestInstaller");
}

void ChatterlyHttpUpdate::sslErrors(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &e : errors)
        texts << e.errorString();
    qWarning() << "ChatterlyHttpUpdate::sslErrors" << requestUrl.host() << texts;
}

bool ChatterlyHttpUpdate::acceptAnswer()
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return false; // an error answer: its finish says so
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().trimmed().toLower();
    if (isTextType(type)) {
        drop(NotInstaller, QStringLiteral("an answer of type %1 is no installer").arg(type));
        return false;
    }
    const QByteArray disposition = reply->rawHeader("Content-Disposition");
    if (!namesFile(disposition)) {
        drop(NotInstaller, QStringLiteral("the answer names no file (Content-Disposition: %1)")
                               .arg(QString::fromLatin1(disposition.left(200))));
        return false;
    }
    if (looksLikeText(reply->peek(sniffBytes))) {
        drop(NotInstaller, QStringLiteral("the answer (type %1) is text, JSON, HTML or a script").arg(type));
        return false;
    }
    const QString name = installerName(disposition);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    m_expectedLength = length.isValid() ? length.toLongLong() : -1;
    if (m_expectedLength > m_maxBytes) {
        drop(TooLarge, QStringLiteral("the answer has %1 bytes, more than the %2 an installer may have")
                           .arg(m_expectedLength)
                           .arg(m_maxBytes));
        return false;
    }
    const QString folder = updateFolder();
    if (folder.isEmpty()) {
        drop(Failed, QStringLiteral("no private folder for the installer"));
        return false;
    }
    m_finalPath = folder + QLatin1Char('/') + name;
    // A name and a length say too little: a newer build may keep both. Only the web module's own
    // tag for this version of the file spares the transfer; otherwise the bytes decide (offer).
    m_entityTag = strongEntityTag(reply->rawHeader("ETag"));
    if (!m_entityTag.isEmpty() && m_expectedLength >= 0 && offered(kName).toString() == name &&
        offered(kLength).toLongLong() == m_expectedLength && offered(kEntityTag).toByteArray() == m_entityTag &&
        QFileInfo::exists(m_finalPath)) {
        drop(AlreadyOffered, QStringLiteral("%1 (%2 bytes, tag %3) was offered before")
                                 .arg(name)
                                 .arg(m_expectedLength)
                                 .arg(QString::fromLatin1(m_entityTag)));
        return false;
    }
    installerFileName = m_finalPath + QLatin1String(kPartSuffix);
    qDebug() << "ChatterlyHttpUpdate::httpReadyRead" << "saving to" << installerFileName;
    installerFile = createInstallerFile(installerFileName);
    if (!installerFile) {
        drop(Failed, QStringLiteral("the installer cannot be saved"));
        return false;
    }
    return true;
}

QFile *ChatterlyHttpUpdate::createInstallerFile(const QString &fileName)
{
    auto *file = new QFile(fileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qWarning() << "ChatterlyHttpUpdate::createInstallerFile" << fileName << file->errorString();
        QMessageBoxMultiLang::information(
            this, tr("Error"),
            tr("Unable to save file %1: %2.").arg(QDir::toNativeSeparators(fileName), file->errorString()),
            QMessageBox::Ok, QMessageBox::Ok);
        file->remove();
        delete file;
        return nullptr;
    }
    return file;
}

void ChatterlyHttpUpdate::httpReadyRead()
{
    if (firstChunkPending) {
        // the content is judged by its first bytes: wait for enough of them (or the end)
        if (reply->bytesAvailable() < sniffBytes && !reply->isFinished())
            return;
        firstChunkPending = false;
        if (!acceptAnswer())
            return; // dropped (finished already ran) or an error answer
    }
    if (installerFile)
        writeAvailable();
}

void ChatterlyHttpUpdate::writeAvailable()
{
    const QByteArray bytes = reply->readAll();
    if (m_written + bytes.size() > m_maxBytes) {
        drop(TooLarge, QStringLiteral("the answer goes beyond the %1 bytes an installer may have").arg(m_maxBytes));
        return;
    }
    if (installerFile->write(bytes) != bytes.size()) {
        drop(Failed, QStringLiteral("writing %1 failed: %2").arg(installerFileName, installerFile->errorString()));
        return;
    }
    m_digest.addData(bytes);
    m_written += bytes.size();
}

void ChatterlyHttpUpdate::drop(Outcome outcome, const QString &why)
{
    qWarning() << "ChatterlyHttpUpdate: transfer dropped:" << why;
    QNetworkReply *dropped = reply;
    reply = nullptr;
    dropped->disconnect(this);
    dropped->abort();
    dropped->deleteLater();
    removePartialFile();
    firstChunkPending = true;
    emit checkEnded(outcome);
}

void ChatterlyHttpUpdate::removePartialFile()
{
    if (!installerFile)
        return;
    installerFile->close();
    installerFile->remove();
    delete installerFile;
    installerFile = nullptr;
}

void ChatterlyHttpUpdate::httpFinished()
{
    if (!reply)
        return;
    if (firstChunkPending && reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0) {
        // the whole answer came before enough of it to judge it, or with no ready-read at all
        firstChunkPending = false;
        acceptAnswer();
        if (!reply)
            return;
    }
    if (installerFile && reply->bytesAvailable() > 0)
        writeAvailable();
    if (!reply)
        return;
    firstChunkPending = true;
    QNetworkReply *done = reply;
    reply = nullptr;
    done->deleteLater();

    const bool truncated = installerFile && m_expectedLength >= 0 && m_written != m_expectedLength;
    if (done->error() != QNetworkReply::NoError || truncated) {
        qWarning() << "ChatterlyHttpUpdate::httpFinished" << requestUrl.host()
                   << (truncated ? QStringLiteral("the installer came incomplete") : done->errorString());
        removePartialFile();
        emit checkEnded(Failed);
        timedCheckForUpdate();
        return;
    }
    if (!installerFile) {
        qWarning() << "ChatterlyHttpUpdate::httpFinished" << "no installer in the answer";
        emit checkEnded(NoUpdate);
        return;
    }
    installerFile->close();
    delete installerFile;
    installerFile = nullptr;
    offer();
}

void ChatterlyHttpUpdate::offer()
{
    const QString name = QFileInfo(m_finalPath).fileName();
    const QByteArray digest = m_digest.result().toHex();
    if (offered(kName).toString() == name && offered(kLength).toLongLong() == m_written &&
        offered(kSha256).toByteArray() == digest && QFileInfo::exists(m_finalPath)) {
        QFile::remove(installerFileName);
        // the same bytes under a tag of the web module's: the next check stops at its headers
        QSettings settings;
        settings.beginGroup(QLatin1String(kGroup));
        settings.setValue(QLatin1String(kEntityTag), m_entityTag);
        qDebug() << "ChatterlyHttpUpdate::offer" << name << "was offered before";
        emit checkEnded(AlreadyOffered);
        return;
    }
    QFile::remove(m_finalPath);
    if (!QFile::rename(installerFileName, m_finalPath)) {
        qWarning() << "ChatterlyHttpUpdate::offer" << "cannot name the installer" << m_finalPath;
        QFile::remove(installerFileName);
        emit checkEnded(Failed);
        return;
    }
    {
        QSettings settings;
        settings.beginGroup(QLatin1String(kGroup));
        settings.setValue(QLatin1String(kName), name);
        settings.setValue(QLatin1String(kLength), m_written);
        settings.setValue(QLatin1String(kSha256), digest);
        settings.setValue(QLatin1String(kEntityTag), m_entityTag);
    }
    qDebug() << "ChatterlyHttpUpdate::offer" << "installer saved:" << m_finalPath << m_written << "bytes" << digest;
    QMessageBoxMultiLang::information(
        this, tr("Finished downloading update"),
        tr("A new version of Nimbletalker is available.<br>Its installer was saved as<br>%1")
            .arg(QDir::toNativeSeparators(m_finalPath).toHtmlEscaped()),
        QMessageBox::Ok, QMessageBox::Ok);
    emit checkEnded(Offered);
}
