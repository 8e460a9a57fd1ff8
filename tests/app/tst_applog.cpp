#include "appglobals.h"
#include "appmessagehandler.h"
#include "crashhandler.h"
#include "crashreporting.h"
#include "loggerxml.h"
#include "pbxinfo.h"
#include "startup.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

#include <atomic>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int mode(const QString &path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// replaces the "dd.MM.yyyy hh:mm:ss" stamp by <TS> after checking it is the current time
QString withoutStamp(const QString &text)
{
    static const QRegularExpression stamp(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    const QRegularExpressionMatch m = stamp.match(text);
    if (m.hasMatch()) {
        const QDateTime t = QDateTime::fromString(m.captured(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        if (qAbs(t.secsTo(QDateTime::currentDateTime())) > 5)
            return QStringLiteral("stale stamp ") + m.captured();
    }
    QString rv = text;
    return rv.replace(stamp, QStringLiteral("<TS>"));
}
} // namespace

class TestAppLog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_folder;

    QString logPath(int n = 0) const
    {
        return m_folder + (n ? QStringLiteral("/chatterlyLog%1.log").arg(n)
                             : QStringLiteral("/chatterlyLog.log"));
    }
    QString xmlPath(int n = 0) const
    {
        return m_folder + (n ? QStringLiteral("/chatterlyLogXML%1.log").arg(n)
                             : QStringLiteral("/chatterlyLogXML.log"));
    }
    void clearFolder()
    {
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_applog"));
        m_folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(m_folder.startsWith(m_home.path()));
    }
    void init() { clearFolder(); }

    void lineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("debug") << int(QtDebugMsg) << "<TS> : Debug: x\n";
        QTest::newRow("info") << int(QtInfoMsg) << "<TS> : Info: x\n";
        QTest::newRow("warning") << int(QtWarningMsg) << "<TS> : Warning: x\n";
        QTest::newRow("critical") << int(QtCriticalMsg) << "<TS> : Critical: x\n";
        QTest::newRow("fatal") << int(QtFatalMsg) << "<TS> : Fatal: x\n";
    }
    void lineFormat()
    {
        QFETCH(int, type);
        QFETCH(QString, expected);
        appMessageHandler(QtMsgType(type), QMessageLogContext(), QStringLiteral("x"));
        QCOMPARE(withoutStamp(QString::fromUtf8(readAll(logPath()))), expected);
    }

    void handlerTakesQtDefaultFormatting()
    {
        const QtMessageHandler previous = qInstallMessageHandler(appMessageHandler);
        qDebug() << "PBXConnect::initConnection" << QStringLiteral("zażółć") << 5;
        qInstallMessageHandler(previous);
        QCOMPARE(withoutStamp(QString::fromUtf8(readAll(logPath()))),
                 QStringLiteral("<TS> : Debug: PBXConnect::initConnection \"zażółć\" 5\n"));
        QCOMPARE(mode(logPath()), 0600);
    }

    // the general log keeps no secret of a document it shows
    void generalLogRedactsSecrets()
    {
        const QtMessageHandler previous = qInstallMessageHandler(appMessageHandler);
        qDebug() << "PBXReader::readFromSocket" << QStringLiteral("<VEXIL><Log><Pass><![CDATA[hunter2]]></Pass></Log></VEXIL>");
        qInstallMessageHandler(previous);
        const QString text = QString::fromUtf8(readAll(logPath()));
        QVERIFY2(!text.contains(QLatin1String("hunter2")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("<Pass>***</Pass>")));
    }

    // the data folder holds the logs and the user databases: the user's only, also when it
    // was there already with a wider mode
    void dataFolderIsTheUsersOnly()
    {
        QDir(m_folder).removeRecursively();
        QCOMPARE(StartUp::createDataFolder(), m_folder);
        QCOMPARE(mode(m_folder), 0700);
        QVERIFY(QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                    | QFileDevice::ReadOther | QFileDevice::ExeOther));
        StartUp::createDataFolder();
        QCOMPARE(mode(m_folder), 0700);
    }

    // a log file found with a wider mode is the user's only from its next line on
    void existingLogFileNarrowedToTheUser()
    {
        writeFile(logPath(), "old\n");
        writeFile(xmlPath(), "old\n");
        QVERIFY(QFile::setPermissions(logPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        QVERIFY(QFile::setPermissions(xmlPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        appMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("next"));
        LoggerXML logger;
        logger.setFileName(xmlPath());
        QCOMPARE(mode(logPath()), 0600);
        QCOMPARE(mode(xmlPath()), 0600);
    }

    void rotatesOnlyAboveOneMebibyte()
    {
        writeFile(logPath(), QByteArray(AppLog::maxSize, 'a'));
        appMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("first"));
        QVERIFY(!QFile::exists(logPath(1)));
        const QByteArray full = readAll(logPath());
        QVERIFY(full.endsWith(" : Debug: first\n"));

        appMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("second"));
        QCOMPARE(readAll(logPath(1)), full);
        QCOMPARE(withoutStamp(QString::fromUtf8(readAll(logPath()))),
                 QStringLiteral("<TS> : Debug: second\n"));
    }

    void rotationKeepsNinePredecessors()
    {
        for (int n = 1; n <= 9; ++n)
            writeFile(logPath(n), "old " + QByteArray::number(n));
        writeFile(logPath(), QByteArray(AppLog::maxSize + 1, 'c'));
        appMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("new"));
        QCOMPARE(readAll(logPath(9)), QByteArray("old 8"));
        QCOMPARE(readAll(logPath(2)), QByteArray("old 1"));
        QCOMPARE(readAll(logPath(1)).size(), int(AppLog::maxSize + 1));
        QVERIFY(!QFile::exists(logPath(10)));
    }

    void xmlEntryFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("out");
        QTest::addColumn<QString>("expected");
        QTest::newRow("request out") << "<VEXIL><Log/></VEXIL>" << true
                                     << "To PBX <------<<< From NTKR \t \t<TS>\n<VEXIL><Log/></VEXIL>";
        QTest::newRow("frame in") << "<VEXIL><Calls/></VEXIL>" << false
                                  << "From PBX >>>------> to NTKR  \t \t<TS>\n<VEXIL><Calls/></VEXIL>";
        QTest::newRow("WDOk anywhere") << "<VEXIL><Stream><WDOk/></Stream></VEXIL>" << false
                                       << "<TS>\t<* WDOk--> *>\t\n";
        // a chat text that says so is the user's message, logged whole
        QTest::newRow("a message that says WDOk")
            << "<VEXIL><SMS><Text>WDOk &lt;WDOk/&gt;</Text></SMS></VEXIL>" << false
            << "From PBX >>>------> to NTKR  \t \t<TS>\n<VEXIL><SMS><Text>WDOk &lt;WDOk/&gt;</Text></SMS></VEXIL>";
        QTest::newRow("watchdog note") << "request: <* <--WDTest *>" << true
                                       << "<TS>\trequest: <* <--WDTest *>\n";
        QTest::newRow("empty") << "" << false << "From PBX >>>------> to NTKR  \t \t<TS>\n-- empty line --";
    }
    void xmlEntryFormat()
    {
        QFETCH(QString, text);
        QFETCH(bool, out);
        QFETCH(QString, expected);
        LoggerXML logger;
        QCOMPARE(withoutStamp(logger.formatEntry(text, out)), expected);
    }

    void xmlRedaction_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("login") << "<MakeLog><CId>3</CId><Login>201</Login><Pass>q8Zx+/=</Pass>"
                                  "<Crypt> </Crypt><Token>app-tok</Token></MakeLog>"
                               << "<MakeLog><CId>3</CId><Login>201</Login><Pass>***</Pass>"
                                  "<Crypt> </Crypt><Token>***</Token></MakeLog>";
        QTest::newRow("password change") << "<PassOld>a</PassOld><PassNew>b</PassNew>"
                                         << "<PassOld>***</PassOld><PassNew>***</PassNew>";
        QTest::newRow("salt, temp password, pin")
            << "<Salt>s1</Salt><PassTmp>1</PassTmp><Pin>1234</Pin>"
            << "<Salt>***</Salt><PassTmp>***</PassTmp><Pin>***</Pin>";
        QTest::newRow("web token answer")
            << "<WebToken_ANS><Token>w</Token><Address>h</Address></WebToken_ANS>"
            << "<WebToken_ANS><Token>***</Token><Address>h</Address></WebToken_ANS>";
        QTest::newRow("empty pin stays empty") << "<Pin></Pin><Pin/>" << "<Pin></Pin><Pin/>";
        QTest::newRow("other names kept") << "<Passage>x</Passage><ChangePass_REQ>y</ChangePass_REQ>"
                                          << "<Passage>x</Passage><ChangePass_REQ>y</ChangePass_REQ>";
        QTest::newRow("attributes") << "<Token kind=\"fs\">t</Token>" << "<Token kind=\"fs\">***</Token>";
        QTest::newRow("camera links with user and password")
            << "<Camera_ANS><Link>rtsp://door:s3cr3t@10.0.0.5:554/live</Link><Link>rtsp://cam/1</Link></Camera_ANS>"
            << "<Camera_ANS><Link>rtsp://***@10.0.0.5:554/live</Link><Link>rtsp://cam/1</Link></Camera_ANS>";
        // the element's whole contents, whatever they are made of
        QTest::newRow("CDATA") << "<VEXIL><Log><Pass><![CDATA[x<y]]></Pass></Log></VEXIL>"
                               << "<VEXIL><Log><Pass>***</Pass></Log></VEXIL>";
        QTest::newRow("split by a comment") << "<Log><Pass>ab<!-- > -->cd</Pass><Login>201</Login></Log>"
                                            << "<Log><Pass>***</Pass><Login>201</Login></Log>";
        QTest::newRow("entities and white space") << "<Log><Token>\n &amp;t&#65; </Token ></Log>"
                                                  << "<Log><Token>***</Token ></Log>";
        QTest::newRow("child elements") << "<Log><Pass><a>1</a><Pass>2</Pass></Pass></Log>"
                                        << "<Log><Pass>***</Pass></Log>";
        // not a document: a log line with words around one, or a cut one
        QTest::newRow("log line around a document")
            << "PBXConnect::write \"<?xml version=\\\"1.0\\\"?><VEXIL><Log><Pass><![CDATA[s]]></Pass></Log></VEXIL>\" 5"
            << "PBXConnect::write \"<?xml version=\\\"1.0\\\"?><VEXIL><Log><Pass>***</Pass></Log></VEXIL>\" 5";
        QTest::newRow("second document after the first") << "<Log/><Log><Salt>s</Salt></Log>"
                                                         << "<Log/><Log><Salt>***</Salt></Log>";
        QTest::newRow("cut off inside the secret") << "<Log><Pass>abc" << "<Log><Pass>***";
        QTest::newRow("cut off, no XML") << "frame: <Token>abc <x" << "frame: <Token>***";
    }
    void xmlRedaction()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LoggerXML::redactSecrets(text), expected);
    }

    void xmlWriteGoesToFileAndWindowRedacted()
    {
        LoggerXML logger;
        logger.setFileName(xmlPath());
        QSignalSpy spy(&logger, &LoggerXML::appendToXMLWidget);
        logger.write(QStringLiteral("<VEXIL><Log><Pass>sekret</Pass><Name>zażółć</Name></Log></VEXIL>"), true);
        logger.write(QStringLiteral("<VEXIL><Stream><WDOk/></Stream></VEXIL>"));
        QCOMPARE(spy.count(), 2);
        const QString first = spy.at(0).at(0).toString();
        const QString file = QString::fromUtf8(readAll(xmlPath()));
        QCOMPARE(withoutStamp(file),
                 QStringLiteral("To PBX <------<<< From NTKR \t \t<TS>\n"
                                "<VEXIL><Log><Pass>***</Pass><Name>zażółć</Name></Log></VEXIL>"
                                "<TS>\t<* WDOk--> *>\t\n"));
        QVERIFY(file.startsWith(first));
        QVERIFY(!file.contains(QLatin1String("sekret")));
        QCOMPARE(mode(xmlPath()), 0600);
    }

    // The link's way into the log (take), from a thread of its own while the log's thread is held
    // busy: the keep-alive's lines are in the file at once, without the log's thread; anything
    // else waits for the log's thread (its thread sleeps in the kernel's futex call) and is in
    // the file when take returns.
    void takeWritesOnlyTheKeepAliveInPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("out");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("logged");
        QTest::newRow("the watchdog's test note") << "request: <* <--WDTest *>" << true << true
                                                  << "request: <* <--WDTest *>";
        QTest::newRow("the PBX's answer") << "<VEXIL><Stream><WDOk/></Stream></VEXIL>" << false << true
                                          << "<* WDOk--> *>";
        QTest::newRow("the declaration before a document") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << false
                                                           << true << "encoding=\"UTF-8\"?>";
        QTest::newRow("a declaration with its document")
            << "<?xml version=\"1.0\"?><VEXIL><Calls><Ev>1</Ev></Calls></VEXIL>" << false << false
            << "<Calls><Ev>1</Ev></Calls>";
        QTest::newRow("a message that says WDOk")
            << "<VEXIL><SMS><Text>WDOk &lt;WDOk/&gt;</Text></SMS></VEXIL>" << false << false << "<Text>WDOk";
        QTest::newRow("a long document with a WDOk element")
            << "<VEXIL><Stream><WDOk/></Stream><Calls>" + QString(600, QLatin1Char('x')) + "</Calls></VEXIL>" << false
            << false << "xxx</Calls>";
        QTest::newRow("a request") << "<VEXIL><Log><Login>201</Login><Pass>s</Pass></Log></VEXIL>" << true << false
                                   << "<Login>201</Login><Pass>***</Pass>";
        QTest::newRow("the link's own note") << "sending request for more data with a new marker book" << true
                                             << false << "new marker book";
    }
    void takeWritesOnlyTheKeepAliveInPlace()
    {
        QFETCH(QString, text);
        QFETCH(bool, out);
        QFETCH(bool, inPlace);
        QFETCH(QString, logged);
        QThread logThread;
        auto *logger = new LoggerXML;
        logger->setFileName(xmlPath());
        logger->moveToThread(&logThread);
        QObject::connect(&logThread, &QThread::finished, logger, &QObject::deleteLater);
        logThread.start();
        auto gate = std::make_shared<QSemaphore>();
        auto holding = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(logger, [gate, holding] {
            holding->release();
            gate->acquire();
        });
        QVERIFY(holding->tryAcquire(1, 30000));
        std::atomic<long> callerTid{0};
        std::atomic<bool> returned{false};
        std::unique_ptr<QThread> caller(QThread::create([&] {
            callerTid = ::syscall(SYS_gettid);
            logger->take(text, out);
            returned = true;
        }));
        auto release = qScopeGuard([&] {
            gate->release();
            caller->wait();
            logThread.quit();
            logThread.wait();
        });
        caller->start();
        const auto inFile = [&] { return QString::fromUtf8(readAll(xmlPath())).contains(logged); };
        if (inPlace) {
            QTRY_VERIFY_WITH_TIMEOUT(returned, 30000);
            QVERIFY2(inFile(), "take returned before the file held the line");
            return;
        }
        // the caller waits for the log's thread
        const auto callerWaits = [&] {
            QFile syscall(QStringLiteral("/proc/self/task/%1/syscall").arg(callerTid.load()));
            return callerTid && syscall.open(QIODevice::ReadOnly)
                   && syscall.readAll().split(' ').value(0).toLong() == SYS_futex;
        };
        QTRY_VERIFY_WITH_TIMEOUT(returned || callerWaits(), 30000);
        QVERIFY2(!returned, "the line was written without the log's thread");
        QVERIFY(!inFile());
        gate->release();
        QTRY_VERIFY_WITH_TIMEOUT(returned, 30000);
        QVERIFY2(inFile(), "take returned before the file held the line");
    }

    // A page of the synchronisation as the PBX sends it: message rows whose texts hold mark-up and
    // characters outside the basic plane, and a password in every row.
    static QString syncPage(int rows)
    {
        QString body;
        for (int n = 1; n <= rows; ++n)
            body += QStringLiteral("<Row><Marker>E1:F90/%1</Marker><SyncType>HistoryMsg</SyncType><RowType>AddRow</RowType>"
                                   "<HistoryMsg><MId>%1</MId><Text><![CDATA[see </Row><Row> %1 😀 zażółć]]></Text>"
                                   "<Note>&lt;Row&gt;</Note><Pass>pin%1</Pass></HistoryMsg></Row>")
                        .arg(n);
        return QStringLiteral("<VEXIL><Sync><Records_ANS><CId>7</CId>%1</Records_ANS></Sync></VEXIL>").arg(body);
    }
    void xmlSyncPageShortened_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<QStringList>("markers"); // of the rows in the log
        QTest::addColumn<QString>("note");
        QTest::newRow("no row") << 0 << false << QStringList() << QString();
        QTest::newRow("one row") << 1 << false << QStringList{"E1:F90/1"} << QString();
        QStringList ten;
        for (int n = 1; n <= LoggerXML::rowsInFull; ++n)
            ten << QStringLiteral("E1:F90/%1").arg(n);
        QTest::newRow("as many rows as are logged whole") << LoggerXML::rowsInFull << false << ten << QString();
        QTest::newRow("one row more") << LoggerXML::rowsInFull + 1 << false
                                      << QStringList{"E1:F90/1", QStringLiteral("E1:F90/%1").arg(LoggerXML::rowsInFull + 1)}
                                      << QStringLiteral(" %1 rows not logged ").arg(LoggerXML::rowsInFull - 1);
        QTest::newRow("a full page") << 30 << false << QStringList{"E1:F90/1", "E1:F90/30"} << " 28 rows not logged ";
        QTest::newRow("a full page cut off") << 30 << true << QStringList() << QString();
    }
    void xmlSyncPageShortened()
    {
        QFETCH(int, rows);
        QFETCH(bool, cutOff);
        QFETCH(QStringList, markers);
        QFETCH(QString, note);
        QString page = syncPage(rows);
        if (cutOff)
            page.chop(30);
        LoggerXML logger;
        logger.setFileName(xmlPath());
        logger.write(page, false);
        logger.write(page, true); // what the program sends is logged whole
        const QString file = QString::fromUtf8(readAll(xmlPath()));
        const QString header = QStringLiteral("From PBX >>>------> to NTKR  \t \t<TS>\n");
        const QString out = QStringLiteral("To PBX <------<<< From NTKR \t \t<TS>\n");
        const QString logged = withoutStamp(file).section(out, 0, 0).mid(header.size());
        QVERIFY2(withoutStamp(file).startsWith(header), qPrintable(file.left(200)));
        QVERIFY2(!file.contains(QLatin1String("pin")), "a kept row's secret is hidden");
        const QString whole = LoggerXML::redactSecrets(page);
        QCOMPARE(withoutStamp(file).section(out, 1), whole);
        if (cutOff) {
            QCOMPARE(logged, whole);
            return;
        }
        // what is left is a document of the kept rows, in their order, and the count of the others
        QStringList found;
        QString comment;
        QXmlStreamReader xml(logged);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Marker"))
                found << xml.readElementText();
            else if (xml.isComment())
                comment = xml.text().toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(found, markers);
        QCOMPARE(comment, note);
        if (note.isEmpty())
            QCOMPARE(logged, whole);
    }

    void xmlRotation_data()
    {
        QTest::addColumn<bool>("console");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("rotated");
        QTest::newRow("standard, exactly 2 MiB") << false << LoggerXML::maxSize << false;
        QTest::newRow("standard, 2 MiB + 1") << false << LoggerXML::maxSize + 1 << true;
        QTest::newRow("console, 2 MiB + 1") << true << LoggerXML::maxSize + 1 << false;
        QTest::newRow("console, 8 MiB + 1") << true << LoggerXML::maxSizeConsole + 1 << true;
    }
    void xmlRotation()
    {
        QFETCH(bool, console);
        QFETCH(qint64, size);
        QFETCH(bool, rotated);
        for (int n = 1; n <= LoggerXML::predecessors; ++n)
            writeFile(xmlPath(n), "old " + QByteArray::number(n));
        writeFile(xmlPath(), QByteArray(size, 'x'));
        AppGlobals::setConsoleMode(console);
        LoggerXML logger;
        logger.setFileName(xmlPath());
        logger.write(QStringLiteral("<VEXIL/>"));
        AppGlobals::setConsoleMode(false);
        if (rotated) {
            QCOMPARE(QFileInfo(xmlPath(1)).size(), size);
            QCOMPARE(readAll(xmlPath(21)), QByteArray("old 20"));
            QCOMPARE(readAll(xmlPath(2)), QByteArray("old 1"));
            QVERIFY(!QFile::exists(xmlPath(22)));
            QVERIFY(readAll(xmlPath()).endsWith("\n<VEXIL/>"));
            QVERIFY(!readAll(xmlPath()).startsWith('x'));
        } else {
            QCOMPARE(readAll(xmlPath(1)), QByteArray("old 1"));
            QVERIFY(QFileInfo(xmlPath()).size() > size);
        }
    }

    // a fatal signal in a child process leaves the context lines in the crash file
    void crashWritesContext()
    {
        const QString report = CrashReporting::reportPath();
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            installCrashReporting();
            PBXInfo::setAddress(QStringLiteral("10.1.2.3:5529"));
            PBXInfo::setPbxType(QStringLiteral("VUQ"));
            UserInfo::setCatalogNumber(QStringLiteral("201"));
            UserInfo::setPassword(QStringLiteral("tajne-haslo"));
            UserInfo::setPublicBookPermission(QStringLiteral("Full"));
            ::raise(SIGSEGV);
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGSEGV);
        const QByteArray text = readAll(report);
        QVERIFY2(text.startsWith("!!!!_!_!_!_! APLICATION CRASH !_!_!_!_!!!!\nsignal: 11\n"), text);
        QVERIFY2(text.contains("Adres Ip PBX: 10.1.2.3\nUser login: 201\nPBX type: VUQ\n"
                               "Internal book: \nPublic book: Full\nPrivate book: \n"), text);
        QVERIFY(!text.contains("tajne"));
        QCOMPARE(mode(report), 0600);
    }
};

QTEST_GUILESS_MAIN(TestAppLog)
#include "tst_applog.moc"
