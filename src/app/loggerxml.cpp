#include "loggerxml.h"

#include "appglobals.h"
#include "logrotation.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <QXmlStreamReader>

#include <utility>

namespace {
// The local time of every line (the watchdog's lines come every few seconds): the offset from UTC
// is asked once a quarter of an hour, at the quarter's start (where daylight saving time changes),
// since asking for the local time reads the system's time-zone file each time.
QString timeStamp()
{
    constexpr qint64 quarterMs = 15 * 60 * 1000;
    thread_local qint64 offsetValidUntilMs = -1;
    thread_local qint64 offsetMs = 0;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (nowMs >= offsetValidUntilMs) {
        offsetMs = qint64(QDateTime::fromMSecsSinceEpoch(nowMs).offsetFromUtc()) * 1000;
        offsetValidUntilMs = (nowMs / quarterMs + 1) * quarterMs;
    }
    return QDateTime::fromMSecsSinceEpoch(nowMs + offsetMs, Qt::UTC).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}
} // namespace

LoggerXML::LoggerXML(QObject *parent) : QObject(parent)
{
    qDebug() << "Logger : constructor";
}

LoggerXML::~LoggerXML()
{
    if (m_file && m_file->isOpen())
        m_file->close();
    delete m_file;
}

namespace {

// passwords (plain or encrypted with the login salt), the login, web and file-server tokens,
// conference PINs and the login salt
const char *const kSecretNames[] = {"Pass", "PassOld", "PassNew", "PassTmp", "Password", "Token", "Pin", "Salt"};

bool isSecretName(QStringView name)
{
    for (const char *secret : kSecretNames) {
        if (name == QLatin1String(secret))
            return true;
    }
    return false;
}

// the end of the start tag of a secret element at from ("<Name" followed by '>', white space or
// "/>"), -1 when there is none; empty: the element is empty ("<Name/>")
int secretStartTagEnd(const QString &text, int from, QString *name, bool *empty)
{
    for (int at = text.indexOf(QLatin1Char('<'), from); at >= 0; at = text.indexOf(QLatin1Char('<'), at + 1)) {
        int end = at + 1;
        while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')))
            ++end;
        if (end == at + 1 || end >= text.size() || !isSecretName(QStringView(text).mid(at + 1, end - at - 1)))
            continue;
        const QChar next = text.at(end);
        if (next != QLatin1Char('>') && next != QLatin1Char('/') && !next.isSpace())
            continue;
        const int close = text.indexOf(QLatin1Char('>'), end);
        if (close < 0)
            return -1;
        *name = text.mid(at + 1, end - at - 1);
        *empty = text.at(close - 1) == QLatin1Char('/');
        return close + 1;
    }
    return -1;
}

} // namespace

QString LoggerXML::redactSecrets(const QString &text)
{
    // most lines carry no secret at all: a look for the names is enough for them
    static const QStringList startTags = [] {
        QStringList tags;
        for (const char *secret : kSecretNames)
            tags << QLatin1Char('<') + QLatin1String(secret);
        return tags;
    }();
    bool any = false;
    for (const QString &tag : startTags)
        any = any || text.contains(tag);
    if (!any)
        return redactUrlCredentials(text);

    // The contents of every secret element, whatever they are made of (text, CDATA, comments,
    // child elements), as the XML reader finds the element's start and end.
    QVector<QPair<int, int>> hidden; // [from, to) of the text
    const int first = text.indexOf(QLatin1Char('<'));
    const QString xmlText = text.mid(first);
    QXmlStreamReader xml(xmlText);
    int readTo = first; // what the reader has checked, as a position of text
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.hasError())
            break;
        readTo = first + int(xml.characterOffset());
        if (!xml.isStartElement() || !isSecretName(xml.name()))
            continue;
        const int from = readTo;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement())
                ++depth;
            else if (xml.isEndElement())
                --depth;
        }
        if (xml.hasError() || depth > 0) {
            // the element does not end where the reader can see it: all of the rest goes
            hidden.append({from, int(text.size())});
            readTo = int(text.size());
            break;
        }
        readTo = first + int(xml.characterOffset());
        hidden.append({from, int(text.lastIndexOf(QLatin1String("</"), readTo - 1))});
    }
    // What the reader could not read (not XML, a line with words around a document): each secret
    // element from its start tag to its end tag, or to the end of the text when it has none.
    for (int at = readTo; at < text.size();) {
        QString name;
        bool empty = false;
        const int from = secretStartTagEnd(text, at, &name, &empty);
        if (from < 0)
            break;
        if (empty) {
            at = from;
            continue;
        }
        const int end = text.indexOf(QStringLiteral("</") + name, from);
        hidden.append({from, end < 0 ? int(text.size()) : end});
        at = end < 0 ? int(text.size()) : end;
    }

    QString rv = text;
    for (int i = hidden.size() - 1; i >= 0; --i) {
        const int from = hidden.at(i).first;
        const int to = hidden.at(i).second;
        if (to > from)
            rv.replace(from, to - from, QStringLiteral("***"));
    }
    return redactUrlCredentials(rv);
}

QString LoggerXML::shortenSyncPage(const QString &text)
{
    // A page of a full synchronisation holds 30 rows of a few hundred characters each: a book of
    // 50,000 contacts would fill every predecessor of the log and push the login out of it. The
    // first and last rows keep the markers a page starts and ends with; a page of a few changes is
    // logged whole.
    if (!text.contains(QLatin1String("<Records_ANS")))
        return text;
    const int first = text.indexOf(QLatin1Char('<'));
    QXmlStreamReader xml(text.mid(first));
    QVector<QPair<int, int>> rows; // [from, to) of each row, as positions of text
    bool inAnswer = false;
    int depth = 0; // inside the answer
    int rowFrom = 0;
    int readTo = first;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.hasError())
            return text; // not read to its end: whatever it holds is logged as it came
        const int tokenFrom = readTo;
        readTo = first + int(xml.characterOffset());
        if (xml.isStartElement()) {
            if (!inAnswer) {
                inAnswer = xml.name() == QLatin1String("Records_ANS");
                continue;
            }
            if (++depth == 1 && xml.name() == QLatin1String("Row"))
                rowFrom = tokenFrom;
        } else if (xml.isEndElement() && inAnswer) {
            if (depth == 0)
                break; // the answer's end: a document holds one
            if (depth-- == 1 && xml.name() == QLatin1String("Row"))
                rows.append({rowFrom, readTo});
        }
    }
    if (rows.size() <= rowsInFull)
        return text;
    const int from = rows.first().second;
    const int to = rows.last().first;
    QString rv = text;
    rv.replace(from, to - from, QStringLiteral("<!-- %1 rows not logged -->").arg(rows.size() - 2));
    return rv;
}

QString LoggerXML::redactUrlCredentials(const QString &text)
{
    // "rtsp://user:password@host/..." (camera links) becomes "rtsp://***@host/..."; a line without
    // a link holds none (most lines)
    if (!text.contains(QLatin1String("://")))
        return text;
    static const QRegularExpression credentials(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/@\\s<>\"]+@"));
    QString rv = text;
    rv.replace(credentials, QStringLiteral("\\1***@"));
    return rv;
}

bool LoggerXML::isKeepAliveAnswer(const QString &text)
{
    // the answer is a few dozen characters; a chat text can say "WDOk" but never holds its tag
    // (the document escapes it)
    constexpr int answerChars = 512;
    return text.size() <= answerChars && text.contains(QLatin1String("<WDOk"));
}

bool LoggerXML::isWrittenInPlace(const QString &text)
{
    if (text == QLatin1String("request: <* <--WDTest *>") || isKeepAliveAnswer(text))
        return true;
    // "<?xml version=... ?>" and nothing else
    constexpr int declarationChars = 128;
    const QStringView trimmed = QStringView(text).trimmed();
    return trimmed.size() <= declarationChars && trimmed.startsWith(QLatin1String("<?xml"))
           && trimmed.endsWith(QLatin1String("?>")) && trimmed.indexOf(QLatin1Char('<'), 1) < 0;
}

QString LoggerXML::formatEntry(const QString &text, bool writeOut) const
{
    const QString stamp = m_timeStamp ? timeStamp() : QString();
    if (!writeOut && isKeepAliveAnswer(text))
        return stamp + QStringLiteral("\t<* WDOk--> *>\t\n");
    if (text.startsWith(QLatin1String("request: <*")))
        return stamp + QLatin1Char('\t') + redactSecrets(text) + QLatin1Char('\n');
    const QString header = writeOut ? tr("To PBX <------<<< From NTKR \t \t")
                                    : tr("From PBX >>>------> to NTKR  \t \t");
    const QString body = text.isEmpty() ? QStringLiteral("-- empty line --")
                                         : redactSecrets(writeOut ? text : shortenSyncPage(text));
    return header + stamp + QLatin1Char('\n') + body;
}

bool LoggerXML::openFile()
{
    if (!LogRotation::openForAppend(*m_file, true)) {
        qWarning() << "Logger::write : error while opening the file";
        return false;
    }
    return true;
}

QStringList LoggerXML::exchangeWithWindow(bool shown)
{
    QMutexLocker lock(&m_windowMutex);
    m_windowShown = shown;
    if (!shown)
        return {};
    m_heldBlocks = 0;
    m_heldChars = 0;
    return std::exchange(m_held, {});
}

void LoggerXML::setFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    QMutexLocker lock(&m_fileMutex);
    delete m_file;
    m_file = new QFile(fileName);
    openFile();
}

void LoggerXML::take(const QString &text, bool writeOut)
{
    if (isWrittenInPlace(text) || QThread::currentThread() == thread()) {
        write(text, writeOut);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text, writeOut] { write(text, writeOut); }, Qt::BlockingQueuedConnection);
}

void LoggerXML::write(const QString &text, bool writeOut)
{
    QMutexLocker fileLock(&m_fileMutex);
    if (m_file) {
        const qint64 limit = AppGlobals::isConsoleMode() ? maxSizeConsole : maxSize;
        if (m_file->size() > limit) {
            m_file->close();
            LogRotation::rotate(m_file->fileName(), predecessors);
            openFile();
        }
    }
    const QString entry = formatEntry(text, writeOut);
    {
        // sent under the lock: an entry sent before the window was hidden never comes behind
        // the entries held after it
        QMutexLocker lock(&m_windowMutex);
        if (m_windowShown) {
            emit appendToXMLWidget(entry);
        } else {
            const auto blocksOf = [](const QString &t) { return t.count(QLatin1Char('\n')) + 1; };
            m_held << entry;
            m_heldBlocks += blocksOf(entry);
            m_heldChars += entry.size();
            while (m_held.size() > 1
                   && (m_heldBlocks - blocksOf(m_held.first()) >= heldBlocks || m_heldChars > heldChars)) {
                m_heldBlocks -= blocksOf(m_held.first());
                m_heldChars -= m_held.takeFirst().size();
            }
        }
    }
    if (!m_file || !m_file->isOpen())
        return;
    // the bytes themselves: a text stream and its codec for every line cost more than the line
    m_file->write(entry.toUtf8());
    m_file->flush();
}

void LoggerXML::write(const QString &text) { write(text, false); }

void LoggerXML::commitDataToFile()
{
    QMutexLocker lock(&m_fileMutex);
    if (m_file)
        m_file->flush();
}
