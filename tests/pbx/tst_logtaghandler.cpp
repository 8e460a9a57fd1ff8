// The "Log" module reader through PBXReader: answers and refusals, tokens, terminal type and
// call-group limits.

#include "pbxinfo.h"
#include "pbxreader.h"
#include "req_ans_manager.h"
#include "userinfo.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The inner text goes in unescaped, so a caller must pass well-formed XML elements; several may
// stand side by side, as in the token rows.
QString logFrame(const QString &inner)
{
    return QStringLiteral("<VEXIL><Log>%1</Log></VEXIL>").arg(inner);
}
} // namespace

class tst_LogTagHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void fileServerToken_data();
    void fileServerToken();
    void webTokenWithoutToken();
    void saltWithoutSalt();
    void terminalTypeAnswer();
    void callGroups();
    void userDataWithoutLoginAreIgnored();

private:
    QTemporaryDir m_dir;
    // Both objects are owned by hand: init() creates them before a test or data row and cleanup()
    // deletes them, so a login begun in one test cannot reach the next.
    REQ_ANS_Manager *m_manager = nullptr;
    PBXReader *m_reader = nullptr;
};

void tst_LogTagHandler::initTestCase()
{
    // the user's data go to the installation settings
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    // A default QSettings builds its path from these two names, so they keep the test's settings
    // apart from those of an installed application.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerLogTest"));
}

void tst_LogTagHandler::init()
{
    m_manager = new REQ_ANS_Manager;
    m_reader = new PBXReader;
    // The test's own thread is passed and no mutex. initHandlers() comes after this call, in the
    // same order as the fixture of the module reader tests uses.
    m_reader->setupThread(QThread::currentThread(), m_manager, nullptr);
    m_reader->initHandlers();
}

void tst_LogTagHandler::cleanup()
{
    // The reader goes first because it was given the manager's address.
    delete m_reader;
    delete m_manager;
}

void tst_LogTagHandler::answers_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("errorFlag");
    QTest::newRow("LoginFailed") << QStringLiteral("<Error>LoginFailed</Error>") << 1 << 1;
    QTest::newRow("LoginBlocked") << QStringLiteral("<Error>LoginBlocked</Error>") << 1 << 1;
    QTest::newRow("LackOfEquipment") << QStringLiteral("<Error>LackOfEquipment</Error>") << 1 << 1;
    // An error text outside the three refusals still sets the error flag of the answer, but must
    // not report the user as not logged in.
    QTest::newRow("other error") << QStringLiteral("<Error>Busy</Error>") << 0 << 1;
    QTest::newRow("no error") << QString() << 0 << 0;
}

void tst_LogTagHandler::answers()
{
    QFETCH(QString, error);
    QFETCH(int, refusals);
    QFETCH(int, errorFlag);
    QSignalSpy refused(m_reader, &PBXReader::notLoggedIn);
    QSignalSpy answered(m_manager, &REQ_ANS_Manager::REQ_ANS_Received);
    // The id comes from the manager, so the answer in the frame names a request the manager has
    // handed out.
    const uint cId = m_manager->getNewCId();
    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<Answer><CId>%1</CId>%2</Answer>").arg(cId).arg(error))));
    QCOMPARE(refused.size(), refusals);
    QCOMPARE(answered.size(), 1);
    // Argument 2 of the signal is the error flag, after the kind of request and its id.
    QCOMPARE(answered.first().at(2).toInt(), errorFlag);
}

void tst_LogTagHandler::fileServerToken_data()
{
    QTest::addColumn<QString>("inner");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("complete") << QStringLiteral("<Token>t</Token><Address>a</Address><MaxFileMB>20</MaxFileMB>") << true;
    // Token and address alone are not enough: without MaxFileMB nothing is emitted, so a receiver
    // never sees a token whose size limit is missing.
    QTest::newRow("no size limit") << QStringLiteral("<Token>t</Token><Address>a</Address>") << false;
    QTest::newRow("no token") << QStringLiteral("<Address>a</Address><MaxFileMB>20</MaxFileMB>") << false;
}

void tst_LogTagHandler::fileServerToken()
{
    QFETCH(QString, inner);
    QFETCH(bool, emitted);
    QSignalSpy token(m_reader, &PBXReader::onFileSvTokenAquired);
    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<FileSvToken_ANS>%1</FileSvToken_ANS>").arg(inner))));
    QCOMPARE(token.size(), emitted ? 1 : 0);
    // The guard is needed because first() on an empty spy would assert in the rows that expect no
    // signal.
    if (emitted)
        QCOMPARE(token.first(), QVariantList({QStringLiteral("a"), QStringLiteral("t"), 20}));
}

void tst_LogTagHandler::webTokenWithoutToken()
{
    QSignalSpy token(m_reader, &PBXReader::onWebTokenAquired);
    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<WebToken_ANS><CId>3</CId><Address>x</Address></WebToken_ANS>"))));
    // Unlike the file server token, a web token answer that lacks its token is still reported,
    // with an empty string in the token's place and the address kept.
    QCOMPARE(token.size(), 1);
    QCOMPARE(token.first(), QVariantList({QString(), QStringLiteral("x")}));
}

void tst_LogTagHandler::saltWithoutSalt()
{
    QSignalSpy salt(m_reader, &PBXReader::saltAcquired);
    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<Salt_ANS><CId>3</CId></Salt_ANS>"))));
    QCOMPARE(salt.size(), 0);
    // The spy keeps counting across both frames, so a size of 1 here belongs to the second answer
    // alone.
    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<Salt_ANS><CId>4</CId><Salt>abc</Salt></Salt_ANS>"))));
    QCOMPARE(salt.size(), 1);
    QCOMPARE(salt.first().first().toByteArray(), QByteArray("abc"));
}

void tst_LogTagHandler::terminalTypeAnswer()
{
    QSignalSpy answered(m_manager, &REQ_ANS_Manager::REQ_ANS_Received);
    const uint cId = m_manager->getNewCId();
    QVERIFY(m_reader->readFromSocket(
        logFrame(QStringLiteral("<TermType_ANS><CId>%1</CId><TerminalType>YFX 80</TerminalType></TermType_ANS>").arg(cId))));
    QVERIFY(UserInfo::isYfxTerminal());
    QCOMPARE(answered.size(), 1);
    QCOMPARE(answered.first().at(2).toInt(), 0);
}

void tst_LogTagHandler::callGroups()
{
    QSignalSpy loggedIn(m_reader, &PBXReader::loggedIn);
    // The salt answer has to come first: user data are taken only while a login is on its way.
    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<Salt_ANS><Salt>abc</Salt></Salt_ANS>"))));
    QVERIFY(m_reader->readFromSocket(logFrame(
        QStringLiteral("<LogInfo_ANS><CallGroups><Odd>1</Odd><MembersMax>6</MembersMax></CallGroups><Id>9</Id></LogInfo_ANS>"))));
    QCOMPARE(PBXInfo::maxConferenceMembers(), 6);
    // elements after the call groups are still read
    QCOMPARE(UserInfo::userId(), QStringLiteral("9"));
    QCOMPARE(loggedIn.size(), 1);
}

// The user's data answer a login; with none on its way (no salt answered since the last
// outcome) they start no session and change nothing.
void tst_LogTagHandler::userDataWithoutLoginAreIgnored()
{
    QSignalSpy loggedIn(m_reader, &PBXReader::loggedIn);
    // A known id is stored first, so that an ignored frame (1 stays) can be told from an accepted
    // one (66).
    UserInfo::setUserId(QStringLiteral("1"));
    const QString userData = QStringLiteral("<LogInfo_ANS><Id>66</Id></LogInfo_ANS>");
    QVERIFY(m_reader->readFromSocket(logFrame(userData)));
    QCOMPARE(loggedIn.size(), 0);
    QCOMPARE(UserInfo::userId(), QStringLiteral("1"));

    // a refused login ends the one on its way as well
    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<Salt_ANS><Salt>abc</Salt></Salt_ANS>"))));
    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<Answer><CId>5</CId><Error>LoginFailed</Error></Answer>"))));
    QVERIFY(m_reader->readFromSocket(logFrame(userData)));
    // The count covers the whole test so far: neither the unasked user data nor those after the
    // refusal started a session.
    QCOMPARE(loggedIn.size(), 0);

    QVERIFY(m_reader->readFromSocket(logFrame(QStringLiteral("<Salt_ANS><Salt>abc</Salt></Salt_ANS>"))));
    QVERIFY(m_reader->readFromSocket(logFrame(userData)));
    QCOMPARE(loggedIn.size(), 1);
    QCOMPARE(UserInfo::userId(), QStringLiteral("66"));
    // one login, one session
    QVERIFY(m_reader->readFromSocket(logFrame(userData)));
    QCOMPARE(loggedIn.size(), 1);
}

// The guiless main supplies a QCoreApplication without needing a display.
QTEST_GUILESS_MAIN(tst_LogTagHandler)
#include "tst_logtaghandler.moc"
