#include "passwordstore.h"

#include <QCoreApplication>
#include <QDebug>

#include <qt5keychain/keychain.h>

PasswordStore::PasswordStore(QObject *parent) : QObject(parent) {}

namespace {
// Jobs have no parent: the store's backend calls back into a job after its answer arrives, so a
// job must live until it has finished, even when the store has gone; it deletes itself then.
template <typename Job>
Job *newJob(const QString &login)
{
    auto *job = new Job(PasswordStore::serviceName());
    // a plain-text copy in the settings would defeat the point of the store
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(login);
    return job;
}
} // namespace

QString PasswordStore::serviceName() { return QCoreApplication::applicationName(); }

void PasswordStore::writePassword(const QString &login, const QString &password)
{
    auto *job = newJob<QKeychain::WritePasswordJob>(login);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this, login](QKeychain::Job *done) {
        const bool ok = done->error() == QKeychain::NoError;
        if (!ok)
            qWarning() << "PasswordStore::writePassword" << "secret store refused:" << done->errorString();
        emit passwordWritten(login, ok);
    });
    job->start();
}

void PasswordStore::readPassword(const QString &login)
{
    auto *job = newJob<QKeychain::ReadPasswordJob>(login);
    connect(job, &QKeychain::Job::finished, this, [this, login](QKeychain::Job *done) {
        const auto *read = static_cast<QKeychain::ReadPasswordJob *>(done);
        const bool found = read->error() == QKeychain::NoError;
        if (!found)
            qWarning() << "PasswordStore::readPassword" << "no password from the secret store:" << read->errorString();
        emit passwordRead(login, found ? read->textData() : QString(), found);
    });
    job->start();
}

void PasswordStore::deletePassword(const QString &login)
{
    auto *job = newJob<QKeychain::DeletePasswordJob>(login);
    connect(job, &QKeychain::Job::finished, this, [this, login](QKeychain::Job *done) {
        const bool ok = done->error() == QKeychain::NoError || done->error() == QKeychain::EntryNotFound;
        if (!ok)
            qWarning() << "PasswordStore::deletePassword" << "secret store refused:" << done->errorString();
        emit passwordDeleted(login, ok);
    });
    job->start();
}
