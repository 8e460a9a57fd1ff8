/*
 * Lets a test put rows into the attachments table, start a FileTransferManager against the
 * loopback server, and then read back the row's columns and the requests the server recorded. The
 * helpers share m_db, m_server and m_ftm, which start out closed or empty. The database must be
 * open before a row helper runs, and the server must exist before address, requestsTo,
 * uploadAnswers or newManager is called. newManager hands over the address together with the
 * token, so it belongs after the server has its port.
 */
#pragma once
// What the tests of the file transfers share: a file server on loopback (HTTPS, its certificate
// made once per run), the user's database with its file rows, and the manager under test with
// short waits between attempts.

#include "../common/httpstestserver.h"
#include "conversationfixture.h"
#include "filetransfermanager.h"
#include "fileroad.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kUser = QStringLiteral("100");
const char *const kDownload = "/api/ntkr/download_file.php";
const char *const kUpload = "/api/ntkr/upload_file.php";
// the manager's unit of the waits between attempts, shortened for the tests
const int kRetryUnitMs = 5;

} // namespace

class FileServerFixture : public QObject
{
protected:
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::unique_ptr<HttpsTestServer> m_server;
    std::unique_ptr<FileTransferManager> m_ftm;
    int m_folderCounter = 0;
    int m_messageId = 5000;

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->serverPort()); }

    // where the database object puts a received file: one fresh folder per file
    QString downloadPath(const QString &name)
    {
        // Only builds the path and creates no folder; the counter rises on each call, so a test
        // must keep the result to find the file again.
        return DBConnection::userFolder(kUser) + QStringLiteral("/attachments/files/%1/").arg(++m_folderCounter) + name;
    }

    int fileRow(int state, int subType, const QString &name, const QString &nameLong, const QString &hash,
                const QString &directory, const QString &fileId = QString(), const QString &localPath = QString())
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("INSERT INTO attachments (type, subType, name, nameLong, hash, directory, state, fileID, "
                                 "localPath) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Bound in the order of the column list, not of the parameters: state comes after
        // directory. An empty localPath is stored as NULL.
        for (const QVariant &v : {QVariant(subType), QVariant(name), QVariant(nameLong), QVariant(hash),
                                  QVariant(directory), QVariant(state), QVariant(fileId),
                                  localPath.isEmpty() ? QVariant(QVariant::String) : QVariant(localPath)})
            q.addBindValue(v);
        return ConversationFixture::exec(q) ? q.lastInsertId().toInt() : 0;
    }

    QVariant column(int id, const char *name)
    {
        QSqlQuery q(m_db);
        // A column name cannot be bound, so it is put into the text; pass literals only.
        q.prepare(QStringLiteral("SELECT %1 FROM attachments WHERE id = ?").arg(QLatin1String(name)));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }
    // A missing row also gives 0, because column then returns an invalid QVariant.
    int stateOf(int id) { return column(id, "state").toInt(); }

    QList<HttpsTestServer::Request> requestsTo(const char *path) const
    {
        QList<HttpsTestServer::Request> found;
        for (const auto &r : m_server->fullRequests()) {
            // Matched as a prefix, so a request with a query string after the path counts too.
            if (r.target.startsWith(QLatin1String(path)))
                found << r;
        }
        return found;
    }

    QSharedPointer<Message> beginCameBack(const QSharedPointer<Message> &sent, const QString &localPath)
    {
        return ownBeginCameBack(m_db, ++m_messageId, sent, localPath, downloadPath(sent->getFileName()));
    }

    void uploadAnswers(const QString &name, const QString &hash)
    {
        // The two-argument arg() fills both places in one pass, so a "%2" inside name stays as it
        // is.
        m_server->setAnswer(QLatin1String(kUpload),
                            HttpsTestServer::file(QStringLiteral("ok\nfile_name=%1\nhash=%2\n").arg(name, hash).toUtf8(),
                                                  "text/plain"));
    }

    void newManager(int limitMb = 4)
    {
        // Destroys the previous manager, so spies and connections have to be made again after this
        // call.
        m_ftm.reset(new FileTransferManager);
        m_ftm->setRetryDelayUnit(kRetryUnitMs);
        m_ftm->setFileSvToken(address(), QStringLiteral("tok+en"), limitMb);
    }
};
