#include "spelldictionary.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTextCodec>
#include <QtConcurrent>

#include <hunspell.hxx>

struct SpellDictionary::Loaded {
    std::unique_ptr<Hunspell> checker;
    QByteArray encoding;
};

SpellDictionary *SpellDictionary::polish()
{
    static SpellDictionary *instance = [] {
        auto *d = new SpellDictionary(systemFolder() + QStringLiteral("/pl_PL.aff"),
                                      systemFolder() + QStringLiteral("/pl_PL.dic"), qApp);
        return d;
    }();
    return instance;
}

QString SpellDictionary::systemFolder()
{
    return QStringLiteral("/usr/share/hunspell");
}

SpellDictionary::SpellDictionary(const QString &affixFile, const QString &wordFile, QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &SpellDictionary::onLoaded);
    if (!QFileInfo(affixFile).isReadable() || !QFileInfo(wordFile).isReadable()) {
        qWarning() << "SpellDictionary::SpellDictionary no dictionary files" << affixFile << wordFile
                   << "- spelling is not checked";
        m_failed = true;
        return;
    }
    const QByteArray aff = QFile::encodeName(affixFile);
    const QByteArray dic = QFile::encodeName(wordFile);
    m_watcher.setFuture(QtConcurrent::run([aff, dic]() -> Loaded * {
        auto *loaded = new Loaded;
        loaded->checker = std::make_unique<Hunspell>(aff.constData(), dic.constData());
        loaded->encoding = QByteArray::fromStdString(loaded->checker->get_dict_encoding());
        return loaded;
    }));
}

SpellDictionary::~SpellDictionary()
{
    // a load that is still running, or whose end was not delivered, is released here
    if (!m_consumed && !m_failed && !m_watcher.future().isCanceled() && m_watcher.future().isStarted()) {
        m_watcher.waitForFinished();
        if (m_watcher.future().resultCount() > 0)
            delete m_watcher.result();
    }
}

void SpellDictionary::onLoaded()
{
    m_consumed = true;
    std::unique_ptr<Loaded> loaded(m_watcher.result());
    m_codec = QTextCodec::codecForName(loaded->encoding);
    if (!m_codec) {
        qWarning() << "SpellDictionary::onLoaded unknown encoding" << loaded->encoding << "- spelling is not checked";
        m_failed = true;
        return;
    }
    m_checker = std::move(loaded->checker);
    qDebug() << "SpellDictionary::onLoaded" << loaded->encoding;
    emit ready();
}

bool SpellDictionary::isMisspelled(const QString &word) const
{
    if (word.isEmpty() || !m_checker)
        return false;
    if (!m_codec->canEncode(word))
        return true;
    return !m_checker->spell(m_codec->fromUnicode(word).toStdString());
}
