#pragma once
// Log of the XML traffic with the PBX ("chatterlyLogXML.log"). Lives in its own thread; the link
// hands it every document and waits until it is written (take), so the log is complete and in
// order. The keep-alive's lines, every few seconds of an idle day, the link's thread writes
// itself under the log's lock: the same order and the same promise without waking two threads.
// Texts of secret elements (passwords, tokens, PINs) are replaced by "***" before the entry
// reaches the file or the XML traffic window. The pages of a synchronisation are logged by their
// first and last rows, so a full synchronisation of a large book fits in the log with its start.

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class QFile;

class LoggerXML : public QObject
{
    Q_OBJECT

public:
    explicit LoggerXML(QObject *parent = nullptr);
    ~LoggerXML() override;

    static constexpr qint64 maxSize = 2 * 1024 * 1024;
    static constexpr qint64 maxSizeConsole = 8 * 1024 * 1024;
    static constexpr int predecessors = 21;
    // a page of the synchronisation with more rows than this is logged by its first and last rows
    static constexpr int rowsInFull = 10;

    // the entry as written: time stamp, direction header, redacted text
    QString formatEntry(const QString &text, bool writeOut) const;
    // the PBX's answer to the watchdog's test: a short document with a "WDOk" element (not a
    // text that merely says so)
    static bool isKeepAliveAnswer(const QString &text);
    // The lines the link's thread writes itself (take): the keep-alive's (the watchdog's test
    // note and the PBX's answer) and a bare XML declaration, which heads each of the PBX's
    // documents. They come every few seconds all day long and carry no data of the user's.
    static bool isWrittenInPlace(const QString &text);
    static QString redactSecrets(const QString &text);
    // a "Records_ANS" answer of more than rowsInFull rows with the rows between its first and its
    // last one replaced by a comment that counts them; any other text as it is
    static QString shortenSyncPage(const QString &text);
    // user and password of every "scheme://user:pass@host" address in text read "***"
    static QString redactUrlCredentials(const QString &text);

    // The XML traffic window's entries wait here while the window is hidden, so that the
    // watchdog's traffic of an idle day never wakes the GUI thread: shown false, every later
    // entry is held (the newest heldBlocks lines and heldChars characters of them, as the
    // window keeps them); shown true, the held entries are handed over and every later one goes
    // out through appendToXMLWidget again (as before the first call). Any thread.
    QStringList exchangeWithWindow(bool shown);
    static constexpr int heldBlocks = 10000;
    static constexpr qint64 heldChars = 512 * 1024;

    // The link's way in, called in the link's own thread: the text is in the file (and on its
    // way to the window) when this returns. A line isWrittenInPlace is written here in the
    // caller's thread, anything else is handed to the log's thread and waited for. Every earlier line of
    // the caller was written before it came back, so the order is the caller's.
    void take(const QString &text, bool writeOut);

public slots:
    // any thread: the file and the held entries are kept under a lock
    void write(const QString &text, bool writeOut);
    void write(const QString &text);
    void commitDataToFile();
    void setFileName(const QString &fileName);

signals:
    void appendToXMLWidget(QString entry);

private:
    bool openFile();

    QMutex m_fileMutex;
    QFile *m_file = nullptr;
    bool m_timeStamp = true;
    QMutex m_windowMutex;
    bool m_windowShown = true;
    QStringList m_held;
    int m_heldBlocks = 0;
    qint64 m_heldChars = 0;
};
