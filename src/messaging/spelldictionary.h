#pragma once
// The Polish spelling dictionary of the message editors: the system's Hunspell files
// (pl_PL.aff and pl_PL.dic in /usr/share/hunspell), loaded once in the background, since
// reading them takes most of a second, and then shared by every editor. Words are handed to the
// checker in the dictionary's own encoding. Asked for and used on the GUI thread only.

#include <QFutureWatcher>
#include <QObject>

#include <memory>

class Hunspell;
class QTextCodec;

class SpellDictionary : public QObject
{
    Q_OBJECT
public:
    // the process's Polish dictionary; its loading starts at the first call
    static SpellDictionary *polish();
    // a dictionary of the given files, for tests
    SpellDictionary(const QString &affixFile, const QString &wordFile, QObject *parent = nullptr);
    ~SpellDictionary() override;

    static QString systemFolder();

    bool isReady() const { return m_checker != nullptr; }
    // loading failed (files missing or unreadable): nothing is ever marked
    bool isUnavailable() const { return m_failed; }
    // false for an empty word and while the dictionary is not ready; a word the dictionary's
    // encoding cannot write is not Polish, so it is misspelled
    bool isMisspelled(const QString &word) const;

signals:
    void ready();

private:
    struct Loaded;
    void onLoaded();

    QFutureWatcher<Loaded *> m_watcher;
    std::unique_ptr<Hunspell> m_checker;
    QTextCodec *m_codec = nullptr;
    bool m_failed = false;
    bool m_consumed = false;
};
