#include "pastedpictures.h"

#include "conversationrowstore.h"
#include "dbconnection.h"
#include "picturebound.h"
#include "platformuser.h"
#include "userinfo.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QUuid>
#include <QtConcurrent>

namespace {

const QString kPrefix = QStringLiteral("Nimbletalker_clipboard_");

// copies written in this run that no row may name yet
QSet<QString> &freshCopies()
{
    static QSet<QString> set;
    return set;
}

} // namespace

QString PastedPictures::folder()
{
    const QString user = DBConnection::userFolder(UserInfo::catalogNumber());
    if (user.isEmpty())
        return QString();
    const QString path = user + QStringLiteral("/clipboard");
    if (!QDir().mkpath(path))
        return QString();
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink() || QString::number(info.ownerId()) != PlatformUser::id())
        return QString();
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return QString();
    return info.absoluteFilePath();
}

namespace {

// A new copy's name made exclusively in dir, as an empty file readable by the user only; empty
// when none could be made. The copy is kept from the clean-ups from here on.
QString createCopy(const QString &dir)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"));
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
        const QString path = dir + QLatin1Char('/') + kPrefix + stamp + QLatin1Char('_') + unique + QStringLiteral(".jpg");
        QFile file(path);
        // NewOnly: never writes into a file that is there already, also not through a link
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            qWarning() << "PastedPictures::createCopy cannot create" << path << file.errorString();
            return QString();
        }
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        freshCopies().insert(path);
        return path;
    }
    return QString();
}

// Encodes the picture into the copy made by createCopy; any thread. On failure the file goes and
// reason says why.
bool writeCopy(const QString &path, const QImage &picture, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly)) {
        *reason = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "jpg");
    const bool written = writer.write(picture);
    file.close();
    if (!written) {
        *reason = writer.errorString();
        QFile::remove(path);
    }
    return written;
}

} // namespace

QString PastedPictures::save(const QImage &picture)
{
    const QString dir = folder();
    if (dir.isEmpty() || picture.isNull())
        return QString();
    const QString path = createCopy(dir);
    if (path.isEmpty())
        return QString();
    QString reason;
    if (!writeCopy(path, picture, &reason)) {
        qWarning() << "PastedPictures::save cannot write" << path << reason;
        freshCopies().remove(path);
        return QString();
    }
    return path;
}

void PastedPictures::saveLater(QObject *context, const QByteArray &bytes, const QImage &picture,
                               const std::function<void(const QString &, const QString &)> &done)
{
    struct Result {
        bool written = false;
        QString reason;
    };
    const QString dir = folder();
    const QString path = dir.isEmpty() ? QString() : createCopy(dir);
    auto *watcher = new QFutureWatcher<Result>;
    QPointer<QObject> receiver(context);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, [watcher, receiver, path, done] {
        watcher->deleteLater();
        const Result result = watcher->result();
        if (!result.written || !receiver) {
            if (!path.isEmpty()) {
                QFile::remove(path);
                freshCopies().remove(path);
            }
        }
        if (receiver)
            done(result.written ? path : QString(), result.reason);
    });
    watcher->setFuture(QtConcurrent::run([bytes, picture, path] {
        Result result;
        if (path.isEmpty()) {
            result.reason = QStringLiteral("no folder for the copy");
            return result;
        }
        QImage image = picture;
        if (!bytes.isEmpty())
            image = PictureBound::decode(bytes, QSize(), &result.reason);
        if (image.isNull()) {
            if (result.reason.isEmpty())
                result.reason = QStringLiteral("not a picture");
            return result;
        }
        result.written = writeCopy(path, image, &result.reason);
        return result;
    }));
}

bool PastedPictures::isPastedPicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.fileName().startsWith(kPrefix))
        return false;
    const QString dir = folder();
    return !dir.isEmpty() && info.absolutePath() == dir;
}

int PastedPictures::removeFinished(QSqlDatabase &db, bool atExit)
{
    const QString dir = folder();
    if (dir.isEmpty() || !db.isOpen())
        return 0;
    const QStringList names = QDir(dir).entryList({kPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    if (names.isEmpty())
        return 0;
    // a row shows the file (directory) or still has to send it (localPath, before it is stored)
    int removed = 0;
    for (const QString &name : names) {
        const QString path = dir + QLatin1Char('/') + name;
        QVector<ConversationRowStore::AttachmentUse> uses;
        // not knowing whether a row needs it, the file stays
        if (!ConversationRowStore::attachmentUses(db, path, uses))
            return removed;
        const bool named = !uses.isEmpty();
        bool needed = false;
        for (const ConversationRowStore::AttachmentUse &use : qAsConst(uses))
            needed = needed || use.shown || (use.state != 2 && use.state != 7);
        // a copy of this run that no row names yet is still on its way into a message
        if (needed || (!named && !atExit && freshCopies().contains(path)))
            continue;
        if (QFile::remove(path)) {
            freshCopies().remove(path);
            ++removed;
        }
    }
    return removed;
}
