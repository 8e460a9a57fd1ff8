// The console's directory tab against private slapd servers, with the bind password in a private
// Secret Service: the filters, the result table and its links, the look-up of incoming numbers,
// the failures an operator meets (too many records, wrong password, nothing listening, a
// directory that accepts and never answers, a host that drops connection attempts, a name whose
// look-up hangs) and ldaps; the LDAP page's test button through the
// tab; screenshots of the results in both looks.

#include "../common/paintwait.h"
#include "../preferences/preferencestestsupport.h"
#include "../preferences/privatesecretservice.h"
#include "../preferences/secretstoreprobe.h"
#include "appglobals.h"
#include "hlmb_ldapwidget.h"
#include "hostileldapserver.h"
#include "ldapclient.h"
#include "ldapsettings.h"
#include "mainwindowhelmsboard.h"
#include "loopwatch.h"
#include "ownclock.h"
#include "tiedprocess.h"
#include "passwordstore.h"
#include "preferenceswidget.h"
#include "richtextlinks.h"
#include "slapdprocess.h"
#include "unansweredhost.h"
#include "startup.h"
#include "windowshots.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMutex>
#include <QWaitCondition>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>

#include <memory>

Q_DECLARE_METATYPE(QVector<HLMB_LDAPwidget::Candidate>)

namespace {

// the log lines of the program, kept for the tests that look for what was only logged
QMutex s_logMutex;
QStringList s_log;
QtMessageHandler s_previousHandler = nullptr;

void keepLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&s_logMutex);
        s_log << text;
    }
    s_previousHandler(type, context, text);
}

int logCount(const QString &text)
{
    QMutexLocker lock(&s_logMutex);
    return int(std::count_if(s_log.cbegin(), s_log.cend(), [&text](const QString &line) { return line.contains(text); }));
}

bool logContains(const QString &text)
{
    QMutexLocker lock(&s_logMutex);
    return std::any_of(s_log.cbegin(), s_log.cend(), [&text](const QString &line) { return line.contains(text); });
}

// A directory of the test's own on loopback that binds anybody and then sits on every search: it
// sends nothing, or one entry, and then waits, as a directory that walks a large tree does. It
// reads what the client sends, so that a test sees a search abandoned at the server.
class StallingDirectory : public QObject
{
public:
    explicit StallingDirectory(bool oneEntryFirst) : m_oneEntryFirst(oneEntryFirst)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection()) {
                client->setParent(this);
                connect(client, &QTcpSocket::readyRead, this, [this, client] { read(client); });
                connect(client, &QTcpSocket::disconnected, this, [this] { ++m_closed; });
            }
        });
    }
    int port() const { return m_server.serverPort(); }
    QList<int> searches() const { return m_searches; }
    QList<int> abandoned() const { return m_abandoned; }
    // connections ended by an unbind or by the client's close
    int closed() const { return m_closed; }

private:
    static QByteArray tlv(char tag, const QByteArray &content)
    {
        QByteArray out(1, tag);
        if (content.size() < 0x80) {
            out += char(content.size());
        } else {
            out += char(0x82);
            out += char(content.size() >> 8);
            out += char(content.size() & 0xff);
        }
        return out + content;
    }
    static QByteArray integer(int value)
    {
        QByteArray bytes;
        do {
            bytes.prepend(char(value & 0xff));
            value >>= 8;
        } while (value > 0);
        if (bytes.at(0) & 0x80)
            bytes.prepend('\0');
        return bytes;
    }
    static QByteArray message(int id, const QByteArray &operation) { return tlv(0x30, tlv(0x02, integer(id)) + operation); }

    void read(QTcpSocket *client)
    {
        QByteArray &buffer = m_buffers[client];
        buffer += client->readAll();
        for (;;) {
            if (buffer.size() < 2 || buffer.at(0) != 0x30)
                return;
            int length = uchar(buffer.at(1));
            int header = 2;
            if (length & 0x80) {
                const int count = length & 0x7f;
                if (buffer.size() < 2 + count)
                    return;
                length = 0;
                for (int i = 0; i < count; ++i)
                    length = (length << 8) | uchar(buffer.at(2 + i));
                header += count;
            }
            if (buffer.size() < header + length)
                return;
            const QByteArray content = buffer.mid(header, length);
            buffer.remove(0, header + length);
            handle(client, content);
        }
    }
    static int integerAt(const QByteArray &bytes, int at, int length)
    {
        int value = 0;
        for (int i = 0; i < length; ++i)
            value = (value << 8) | uchar(bytes.at(at + i));
        return value;
    }
    void handle(QTcpSocket *client, const QByteArray &content)
    {
        if (content.size() < 3 || content.at(0) != 0x02)
            return;
        const int idLength = uchar(content.at(1));
        const int id = integerAt(content, 2, idLength);
        const int at = 2 + idLength;
        if (content.size() <= at)
            return;
        const uchar operation = uchar(content.at(at));
        if (operation == 0x60) { // bind: success
            client->write(message(id, tlv(0x61, tlv(0x0a, integer(0)) + tlv(0x04, {}) + tlv(0x04, {}))));
        } else if (operation == 0x63) { // search: at most one entry, then nothing
            m_searches << id;
            if (m_oneEntryFirst) {
                const QByteArray name = tlv(0x04, "cn=Jan Kowalski,ou=people,dc=example,dc=com");
                const QByteArray cn = tlv(0x30, tlv(0x04, "cn") + tlv(0x31, tlv(0x04, "Jan Kowalski")));
                client->write(message(id, tlv(0x64, name + tlv(0x30, cn))));
            }
        } else if (operation == 0x50) { // abandon: the message id of the request given up
            m_abandoned << integerAt(content, at + 2, uchar(content.at(at + 1)));
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<int> m_searches;
    QList<int> m_abandoned;
    int m_closed = 0;
    const bool m_oneEntryFirst;
};

} // namespace

class tst_LdapWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void filters_data();
    void filters();
    void bestCandidate_data();
    void bestCandidate();
    void resultsAndLinks();
    void tooManyRecords();
    void hostileAnswers_data();
    void hostileAnswers();
    void failures_data();
    void failures();
    void directoryThatNeverAnswers();
    void stopWhileTheHostNeverAnswers_data();
    void stopWhileTheHostNeverAnswers();
    void stopAbandonsTheSearchAtTheServer_data();
    void stopAbandonsTheSearchAtTheServer();
    void incomingNumbers();
    void attributeNamesInAnyCase_data();
    void attributeNamesInAnyCase();
    void passwordOfOlderVersionMovesToStore();
    void ldaps();
    void testButtonOfLdapPage();
    void resultShots();

private:
    // the directory settings and the bind password in the secret store
    void configure(const QString &server, int port, const QString &password = SlapdProcess::readerPassword(),
                   const QString &base = SlapdProcess::peopleBase());
    std::unique_ptr<HLMB_LDAPwidget> newWidget();
    // shown once its bind password has come from the secret store: until then only the newest
    // search waits, none runs
    static bool showWhenPasswordRead(HLMB_LDAPwidget *w);
    // one interactive search to its end: the report of logsFromLDAP
    QString search(HLMB_LDAPwidget *w, const QString &text);
    static QTextBrowser *browser(HLMB_LDAPwidget *w) { return w->findChild<QTextBrowser *>("textBrowser_contacts"); }
    static QString state(HLMB_LDAPwidget *w) { return w->findChild<QLabel *>("label_state")->text(); }

    QTemporaryDir m_root;
    PrivateSecretService m_secrets;
    TestAuthority m_authority;
    SlapdProcess m_slapd;
};

void tst_LdapWidget::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_CONFIG_HOME", (m_root.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (m_root.path() + "/data").toUtf8());
    QCoreApplication::setOrganizationName("Korvel");
    QCoreApplication::setApplicationName("NimbletalkerTest");
    StartUp::applyFont(*qApp);
    s_previousHandler = qInstallMessageHandler(keepLog);
    QVERIFY2(m_secrets.start(), "no private Secret Service");
    // the directory library reads its trusted authorities once, at the first connection
    QVERIFY(m_authority.create());
    qputenv("LDAPTLS_CACERT", m_authority.caFile().toUtf8());

    m_slapd.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("+48 12 345 67 89")}, {QStringLiteral("601200300")});
    m_slapd.addPerson(QStringLiteral("Anna Nowak"), {QStringLiteral("1234")});
    m_slapd.addPerson(QStringLiteral("Kowalski (HQ)"), {QStringLiteral("2002")});
    m_slapd.addPerson(QStringLiteral("Ewa \"Ewka\" <b>Zielińska</b>"), {QStringLiteral("2003")});
    m_slapd.addPerson(QStringLiteral("Mal ##ADD_TO_BOOK##666;777"), {QStringLiteral("2004")});
    // incoming 600123: one owns it exactly, two only end with it, one of them owning a shorter number
    m_slapd.addPerson(QStringLiteral("Ola Long"), {QStringLiteral("48600123")}, {QStringLiteral("12")});
    m_slapd.addPerson(QStringLiteral("Piotr Exact"), {}, {QStringLiteral("600123")});
    m_slapd.addPerson(QStringLiteral("Zenon Mid"), {QStringLiteral("0600123")});
    for (int i = 0; i < 120; ++i)
        m_slapd.addPerson(QStringLiteral("Person %1").arg(i, 3, 10, QLatin1Char('0')), {QString::number(5000 + i)});
    QVERIFY(m_slapd.start());
}

void tst_LdapWidget::cleanupTestCase() { m_secrets.stop(); }

void tst_LdapWidget::init()
{
    QSettings().clear();
    AppGlobals::setStaticConferenceEditMode(false);
    AppGlobals::setDarkMode(false);
    configure(m_slapd.host(), m_slapd.port());
}

void tst_LdapWidget::configure(const QString &server, int port, const QString &password, const QString &base)
{
    LdapSettings s;
    s.enable = true;
    s.userName = SlapdProcess::readerDn();
    s.server = server;
    s.port = port ? QString::number(port) : QString();
    s.base = base;
    s.nameFilter = QStringLiteral("cn");
    s.numberFilter = QStringLiteral("telephoneNumber;;mobile");
    s.incomingLookup = true;
    s.write();
    QVERIFY(SecretStoreProbe::write(s.passwordKey(), password));
}

std::unique_ptr<HLMB_LDAPwidget> tst_LdapWidget::newWidget()
{
    auto w = std::make_unique<HLMB_LDAPwidget>();
    w->resize(753, 459);
    return w;
}

bool tst_LdapWidget::showWhenPasswordRead(HLMB_LDAPwidget *w)
{
    auto *store = w->findChild<PasswordStore *>();
    if (!store)
        return false;
    QSignalSpy passwordRead(store, &PasswordStore::passwordRead);
    if (!passwordRead.wait(20000))
        return false;
    w->show();
    return NtTry::exposed(w);
}

QString tst_LdapWidget::search(HLMB_LDAPwidget *w, const QString &text)
{
    QSignalSpy logs(w, &HLMB_LDAPwidget::logsFromLDAP);
    w->startSearch(text);
    if (!logs.wait(TiedProcess::kEventLimitMs))
        return QStringLiteral("(no report)");
    return logs.first().first().toString();
}

void tst_LdapWidget::filters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QString>("filter");
    QTest::newRow("name") << "abc" << false << "(|(cn=abc*)(cn=* abc*))";
    QTest::newRow("digits") << "1234" << false << "(|(telephoneNumber=*1234*)(mobile=*1234*))";
    QTest::newRow("digits and blank") << "12 34" << false << "(|(cn=12 34*)(cn=* 12 34*))";
    QTest::newRow("empty") << "" << false << "(|(cn=*)(cn=* *))";
    QTest::newRow("star only") << "*" << false << "(|(cn=*)(cn=* *))";
    QTest::newRow("stars and blanks") << " *Ko*wal " << false << "(|(cn=Kowal*)(cn=* Kowal*))";
    QTest::newRow("brackets literal") << "Kowalski (HQ)" << false
                                      << "(|(cn=Kowalski \\28HQ\\29*)(cn=* Kowalski \\28HQ\\29*))";
    QTest::newRow("backslash literal") << "a\\b" << false << "(|(cn=a\\5Cb*)(cn=* a\\5Cb*))";
    QTest::newRow("incoming") << "123" << true << "(|(telephoneNumber=*123)(mobile=*123))";
    QTest::newRow("incoming, not a number") << "1)(cn=*" << true
                                            << "(|(telephoneNumber=*1\\29\\28cn=\\2A)(mobile=*1\\29\\28cn=\\2A))";
}

void tst_LdapWidget::filters()
{
    QFETCH(QString, text);
    QFETCH(bool, incoming);
    QFETCH(QString, filter);
    QCOMPARE(HLMB_LDAPwidget::searchFilter(text, incoming, QStringLiteral("cn"),
                                           {QStringLiteral("telephoneNumber"), QStringLiteral("mobile")}),
             filter);
}

void tst_LdapWidget::bestCandidate_data()
{
    using C = HLMB_LDAPwidget::Candidate;
    QTest::addColumn<QVector<C>>("candidates");
    QTest::addColumn<QString>("name");
    QTest::newRow("exact wins over an earlier shorter one")
        << QVector<C>{{{"Short"}, {"123"}}, {{"Exact"}, {"555", "600123"}}} << "Exact";
    QTest::newRow("else the shortest number")
        << QVector<C>{{{"Long"}, {"48600123"}}, {{"Mid"}, {"0600123"}}} << "Mid";
    QTest::newRow("the first on equal length")
        << QVector<C>{{{"First"}, {"1600123"}}, {{"Second"}, {"0600123"}}} << "First";
    QTest::newRow("names joined") << QVector<C>{{{"Jan", "Kowalski"}, {"600123"}}} << "Jan Kowalski";
    QTest::newRow("no numbers") << QVector<C>{{{"Nobody"}, {}}} << "";
    QTest::newRow("no candidates") << QVector<C>{} << "";
}

void tst_LdapWidget::bestCandidate()
{
    QFETCH(QVector<HLMB_LDAPwidget::Candidate>, candidates);
    QFETCH(QString, name);
    QCOMPARE(HLMB_LDAPwidget::bestCandidate(candidates, QStringLiteral("600123")), name);
}

void tst_LdapWidget::resultsAndLinks()
{
    auto w = newWidget();
    QSignalSpy calls(w.get(), &HLMB_LDAPwidget::callNumberRequested);
    QSignalSpy adds(w.get(), &HLMB_LDAPwidget::addToBookFromLDAP);

    // a later word of the name matches too; a number search matches inside the number
    QCOMPARE(search(w.get(), QStringLiteral("kowal")), QStringLiteral("Conection OK<br>Found contacts:2"));
    QCOMPARE(state(w.get()), QStringLiteral("LDAP contacts loaded.(count: 2)"));
    QCOMPARE(search(w.get(), QStringLiteral("2002")), QStringLiteral("Conection OK<br>Found contacts:1"));
    QCOMPARE(search(w.get(), QStringLiteral("Nobody")), QStringLiteral("Conection OK<br>No contacts."));
    QCOMPARE(state(w.get()), QStringLiteral("LDAP finished."));
    QVERIFY(browser(w.get())->toPlainText().isEmpty());

    // the field's text, when none is given
    w->findChild<QLineEdit *>("lineEdit_search")->setText(QStringLiteral("Jan"));
    QCOMPARE(search(w.get(), QString()), QStringLiteral("Conection OK<br>Found contacts:1"));
    QVERIFY(browser(w.get())->toPlainText().contains(QStringLiteral("+48 12 345 67 89")));
    QStringList links = richTextLinks(browser(w.get()));
    QCOMPARE(links.size(), 3);
    emit browser(w.get())->anchorClicked(QUrl(links.at(1)));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), (QVariantList{QStringLiteral("601200300"), QStringLiteral("Jan Kowalski")}));
    emit browser(w.get())->anchorClicked(QUrl(links.at(2)));
    QCOMPARE(adds.size(), 1);
    QCOMPARE(adds.first().at(0).toString(), QStringLiteral("Jan Kowalski"));
    QCOMPARE(adds.first().at(1).toStringList(),
             (QStringList{QStringLiteral("+48 12 345 67 89"), QStringLiteral("601200300")}));

    // Values are text: markup shows as typed, a double quote becomes a single one in the links,
    // and no value can change where a link goes.
    QCOMPARE(search(w.get(), QStringLiteral("Ewa")), QStringLiteral("Conection OK<br>Found contacts:1"));
    QVERIFY(browser(w.get())->toPlainText().contains(QStringLiteral("<b>Zielińska</b>")));
    links = richTextLinks(browser(w.get()));
    emit browser(w.get())->anchorClicked(QUrl(links.at(0)));
    QCOMPARE(calls.last().at(1).toString(), QStringLiteral("Ewa 'Ewka' <b>Zielińska</b>"));
    QCOMPARE(search(w.get(), QStringLiteral("Mal")), QStringLiteral("Conection OK<br>Found contacts:1"));
    links = richTextLinks(browser(w.get()));
    QCOMPARE(links.size(), 2);
    emit browser(w.get())->anchorClicked(QUrl(links.at(0)));
    QCOMPARE(calls.last(), (QVariantList{QStringLiteral("2004"), QStringLiteral("Mal ##ADD_TO_BOOK##666;777")}));
    emit browser(w.get())->anchorClicked(QUrl(links.at(1)));
    QCOMPARE(adds.last().at(0).toString(), QStringLiteral("Mal ##ADD_TO_BOOK##666;777"));
    QCOMPARE(adds.last().at(1).toStringList(), QStringList{QStringLiteral("2004")});

    // while a static conference is edited, the numbers add instead of call
    AppGlobals::setStaticConferenceEditMode(true);
    search(w.get(), QStringLiteral("Anna"));
    QVERIFY(w->resultTable().contains(QStringLiteral("add_contact_box_2.png")));
    QVERIFY(!w->resultTable().contains(QStringLiteral("32x32-29.png")));

    // other links do nothing
    emit browser(w.get())->anchorClicked(QUrl(QStringLiteral("https://example.com/")));
    QCOMPARE(calls.size(), 3);
    QCOMPARE(adds.size(), 2);
}

void tst_LdapWidget::tooManyRecords()
{
    auto w = newWidget();
    const QString typed = search(w.get(), QStringLiteral("Person"));
    QCOMPARE(typed, QStringLiteral("<br>&nbsp;<b>The server returned too many records. Type more characters.</b>"));
    QCOMPARE(state(w.get()), QStringLiteral("LDAP finished with errors."));
    QCOMPARE(browser(w.get())->toPlainText().trimmed(),
             QStringLiteral("The server returned too many records. Type more characters."));
    QCOMPARE(search(w.get(), QStringLiteral("*")),
             QStringLiteral("<br>&nbsp;<b>Type something to search on LDAP server...</b>"));
    // one more character is few enough
    QCOMPARE(search(w.get(), QStringLiteral("Person 11")), QStringLiteral("Conection OK<br>Found contacts:10"));
}

void tst_LdapWidget::hostileAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("entries of 500,000 empty values") << int(HostileLdapServer::EmptyValues);
    QTest::newRow("an entry of 80,000 names") << int(HostileLdapServer::ManyNames);
}

// A directory whose answer is small in bytes and huge in parts: the search ends in the tab with
// its own words, as one of large values does.
void tst_LdapWidget::hostileAnswers()
{
    QFETCH(int, answer);
    HostileLdapServer server(static_cast<HostileLdapServer::Answer>(answer));
    QVERIFY(server.port() > 0);
    configure(QStringLiteral("127.0.0.1"), server.port());
    auto w = newWidget();
    const QString notice = QStringLiteral("The server's answer was too large and the search was ended. Type more characters.");
    QCOMPARE(search(w.get(), QStringLiteral("Jan")), QStringLiteral("<br>&nbsp;<b>") + notice + QStringLiteral("</b>"));
    QCOMPARE(state(w.get()), QStringLiteral("LDAP finished with errors."));
    QCOMPARE(browser(w.get())->toPlainText().trimmed(), notice);
}

void tst_LdapWidget::failures_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("report");
    const QString people = SlapdProcess::peopleBase();
    QTest::newRow("wrong password") << "" << 0 << "wrong" << people
                                    << "ERROR: ldap_bind failed with: Invalid credentials (0x31)";
    QTest::newRow("nothing listening") << "127.0.0.1" << SlapdProcess::freePort() << SlapdProcess::readerPassword()
                                       << people << "ERROR: ldap_connect failed with: Can't contact LDAP server (-1)";
    QTest::newRow("no such base") << "" << 0 << SlapdProcess::readerPassword() << "ou=nobody,dc=example,dc=com"
                                  << "ERROR: ldap_search failed with: No such object (0x20)";
    QTest::newRow("base too long") << "" << 0 << SlapdProcess::readerPassword() << QString(130, QLatin1Char('o'))
                                   << "<br>&nbsp;<b>The search base is longer than 127 characters. Shorten it in the "
                                      "LDAP settings.</b>";
    QTest::newRow("server with a path") << "ldap://127.0.0.1/x??sub" << 0 << SlapdProcess::readerPassword() << people
                                        << "<br>&nbsp;<b>The LDAP server &quot;ldap://127.0.0.1/x??sub&quot; is neither "
                                           "a host name nor an ldap:// or ldaps:// address. Correct it in the LDAP "
                                           "settings.</b>";
    QTest::newRow("no server") << " " << 0 << SlapdProcess::readerPassword() << people
                               << "<br>&nbsp;<b>No LDAP server is set. Enter it in the LDAP settings.</b>";
}

void tst_LdapWidget::failures()
{
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, password);
    QFETCH(QString, base);
    QFETCH(QString, report);
    configure(server.isEmpty() ? m_slapd.host() : server, server.isEmpty() ? m_slapd.port() : port, password, base);
    auto w = newWidget();
    QCOMPARE(search(w.get(), QStringLiteral("Jan")), report);
    QCOMPARE(state(w.get()), QStringLiteral("LDAP finished with errors."));
    // the password never reaches the log
    QVERIFY(!logContains(SlapdProcess::readerPassword()));
}

void tst_LdapWidget::directoryThatNeverAnswers()
{
    SlapdProcess frozen;
    frozen.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("2000")});
    QVERIFY(frozen.start());
    configure(frozen.host(), frozen.port());
    auto w = newWidget();
    const int limitMs = 1500;
    w->setTimeLimits(limitMs, limitMs);
    QSignalSpy logs(w.get(), &HLMB_LDAPwidget::logsFromLDAP);
    QSignalSpy names(w.get(), &HLMB_LDAPwidget::ldapFoundNameForNumber);
    QCOMPARE(search(w.get(), QStringLiteral("Jan")), QStringLiteral("Conection OK<br>Found contacts:1"));
    logs.clear();
    frozen.freeze();

    LoopWatch loop;
    // by the GUI thread's own clock: a wait for the frozen directory would take its limit
    OwnClock clock;
    w->findNameForIncomingNumber(QStringLiteral("2000"));
    w->startSearch(QStringLiteral("Jan"));
    // typing a second search meanwhile does not wait for the first
    w->startSearch(QStringLiteral("Kowalski"));
    QVERIFY2(clock.elapsed() < limitMs / 2, clock.describe().constData());

    QVERIFY(logs.wait(limitMs + 5000));
    QCOMPARE(logs.first().first().toString(), QStringLiteral("ERROR: ldap_bind failed with: Timed out (-5)"));
    QCOMPARE(state(w.get()), QStringLiteral("LDAP finished with errors."));
    QVERIFY(browser(w.get())->toPlainText().contains(QStringLiteral("Timed out (-5)")));
    QVERIFY(QTest::qWaitFor([] { return logContains(QStringLiteral("look-up of \"2000\" failed")); }, limitMs + 5000));
    // the replaced search's result was dropped; the look-up gave up and only logged
    QVERIFY(QTest::qWaitFor([] { return logContains(QStringLiteral("its result is dropped")); }, limitMs + 5000));
    QCOMPARE(logs.size(), 1);
    QCOMPARE(names.size(), 0);
    QVERIFY2(loop.longestPauseMs() < 250, qPrintable(QString::number(loop.longestPauseMs())));

    // a widget that goes while its searches wait does not wait for them either
    w->startSearch(QStringLiteral("Jan"));
    clock.restart();
    w.reset();
    QVERIFY2(clock.elapsed() < limitMs / 2, clock.describe().constData());
    frozen.resume();
}

// A directory host that drops every connection attempt, or whose name's look-up hangs: five
// searches typed in a row each replace the one before, which leaves at once and gives its thread
// back; STOP ends the last within a second; a search of another widget then answers at once.
void tst_LdapWidget::stopWhileTheHostNeverAnswers_data()
{
    QTest::addColumn<bool>("hangingLookUp");
    QTest::newRow("connect hangs") << false;
    QTest::newRow("name look-up hangs") << true;
}

void tst_LdapWidget::stopWhileTheHostNeverAnswers()
{
    QFETCH(bool, hangingLookUp);
    UnansweredHost host;
    QVERIFY(host.port() > 0);
    QVERIFY(host.dropsConnects());
    // the resolver of a network that has gone: it never answers while the test runs (its state
    // outlives the test, the look-ups left behind still hold it)
    struct Gate
    {
        QMutex mutex;
        QWaitCondition released;
        bool release = false;
    };
    auto gate = std::make_shared<Gate>();
    LdapClient::setNameLookUpForTests([gate](const QString &) {
        QMutexLocker lock(&gate->mutex);
        while (!gate->release)
            gate->released.wait(&gate->mutex);
        return QStringList{QStringLiteral("127.0.0.1")};
    });
    configure(hangingLookUp ? QStringLiteral("directory.invalid") : QStringLiteral("127.0.0.1"), host.port());
    auto w = newWidget();
    QVERIFY(showWhenPasswordRead(w.get()));
    QSignalSpy logs(w.get(), &HLMB_LDAPwidget::logsFromLDAP);
    auto *field = w->findChild<QLineEdit *>("lineEdit_search");
    auto *stop = w->findChild<QPushButton *>("pushButton_stop");
    const int droppedBefore = logCount(QStringLiteral("its result is dropped"));

    LoopWatch loop;
    for (const char *text : {"J", "Ja", "Jan", "Jan K", "Jan Ko"}) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(state(w.get()), QStringLiteral("LDAP contacts loading..."));
        QTRY_VERIFY(stop->isVisible() && stop->isEnabled());
    }
    // the four replaced searches left the directory; nothing of them is shown
    QTRY_COMPARE_WITH_TIMEOUT(logCount(QStringLiteral("its result is dropped")) - droppedBefore, 4, 10000);
    QCOMPARE(logs.size(), 0);
    QCOMPARE(state(w.get()), QStringLiteral("LDAP contacts loading..."));

    // STOP ends the search at once: one that went on waiting would end at its own time limit
    // (30 s) with a time-out, or never while the name's look-up hangs
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(logs.wait(TiedProcess::kEventLimitMs));
    QCOMPARE(logs.first().first().toString(), QStringLiteral("The search was stopped."));
    QCOMPARE(state(w.get()), QStringLiteral("LDAP search stopped."));
    QVERIFY(!stop->isEnabled());
    QVERIFY2(loop.longestPauseMs() < 250, qPrintable(QString::number(loop.longestPauseMs())));

    // every thread of the searches is free again: a search of the live directory answers at once,
    // far inside the 30 s the hanging ones had
    configure(m_slapd.host(), m_slapd.port());
    // far inside the 30 s the hanging ones had: a search that waited for a thread of theirs would
    // answer only after one of them gave up, which logs its time-out or its missing connection
    auto live = newWidget();
    const int timedOut = logCount(QStringLiteral("Timed out"));
    const int unconnected = logCount(QStringLiteral("no connection to the directory"));
    QCOMPARE(search(live.get(), QStringLiteral("Anna")), QStringLiteral("Conection OK<br>Found contacts:1"));
    QCOMPARE(logCount(QStringLiteral("Timed out")), timedOut);
    QCOMPARE(logCount(QStringLiteral("no connection to the directory")), unconnected);

    {
        QMutexLocker lock(&gate->mutex);
        gate->release = true;
    }
    gate->released.wakeAll();
    LdapClient::setNameLookUpForTests({});
}

// A directory that takes the search and answers nothing more, or one entry and then nothing: STOP
// ends the wait and gives the search up at the server too, before the connection goes, so that
// the directory stops walking its tree for nobody.
void tst_LdapWidget::stopAbandonsTheSearchAtTheServer_data()
{
    QTest::addColumn<bool>("oneEntryFirst");
    QTest::newRow("nothing answered yet") << false;
    QTest::newRow("one entry answered") << true;
}

void tst_LdapWidget::stopAbandonsTheSearchAtTheServer()
{
    QFETCH(bool, oneEntryFirst);
    StallingDirectory directory(oneEntryFirst);
    QVERIFY(directory.port() > 0);
    configure(QStringLiteral("127.0.0.1"), directory.port());
    auto w = newWidget();
    QVERIFY(showWhenPasswordRead(w.get()));
    QSignalSpy logs(w.get(), &HLMB_LDAPwidget::logsFromLDAP);
    auto *field = w->findChild<QLineEdit *>("lineEdit_search");
    auto *stop = w->findChild<QPushButton *>("pushButton_stop");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Jan"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(directory.searches().size(), 1, 20000);
    QTRY_VERIFY(stop->isEnabled());

    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(logs.wait(NtTry::limit(5000)));
    QCOMPARE(logs.first().first().toString(), QStringLiteral("The search was stopped."));
    // the abandon comes before the connection's end, on the same connection
    QTRY_VERIFY_WITH_TIMEOUT(!directory.abandoned().isEmpty() || directory.closed() > 0, 20000);
    QCOMPARE(directory.abandoned(), directory.searches());
}

void tst_LdapWidget::incomingNumbers()
{
    auto w = newWidget();
    QSignalSpy names(w.get(), &HLMB_LDAPwidget::ldapFoundNameForNumber);
    w->findNameForIncomingNumber(QStringLiteral("600123"));
    QVERIFY(names.wait(NtTry::limit(10000)));
    QCOMPARE(names.first(), (QVariantList{QStringLiteral("Piotr Exact"), QStringLiteral("600123")}));
    w->findNameForIncomingNumber(QStringLiteral("00123"));
    QVERIFY(names.wait(NtTry::limit(10000)));
    QCOMPARE(names.last(), (QVariantList{QStringLiteral("Ola Long"), QStringLiteral("00123")}));
    // nothing found: nothing said
    w->findNameForIncomingNumber(QStringLiteral("999999"));
    QVERIFY(QTest::qWaitFor([] { return logContains(QStringLiteral("\"999999\"")); }, NtTry::limit(5000)));
    QVERIFY(!names.wait(1000)); // the directory's private pool gives no end of a look-up that found nothing
    w->findNameForIncomingNumber(QString());
    QCOMPARE(names.size(), 2);

    // A number called from the results answers a later call from it without its prefix, without
    // asking the directory (here it could not: nothing listens any more).
    search(w.get(), QStringLiteral("Jan"));
    const QStringList links = richTextLinks(browser(w.get()));
    emit browser(w.get())->anchorClicked(QUrl(links.at(1)));
    configure(QStringLiteral("127.0.0.1"), SlapdProcess::freePort());
    w->loadSettings();
    w->findNameForIncomingNumber(QStringLiteral("1200300"));
    QCOMPARE(names.size(), 3);
    QCOMPARE(names.last(), (QVariantList{QStringLiteral("Jan Kowalski"), QStringLiteral("1200300")}));
    QVERIFY(AppGlobals::isLdapIncomingLookup());
}

// The settings may spell an attribute otherwise than the server answers with it: the name still
// reads as the name and the numbers as numbers.
void tst_LdapWidget::attributeNamesInAnyCase_data()
{
    QTest::addColumn<QString>("nameAttribute");
    QTest::addColumn<QString>("numberAttributes");
    QTest::newRow("name in capitals") << "CN" << "telephoneNumber;mobile";
    QTest::newRow("mixed case") << "Cn" << "TelephoneNumber;MOBILE";
    QTest::newRow("all lower case") << "cn" << "telephonenumber;mobile";
}

void tst_LdapWidget::attributeNamesInAnyCase()
{
    QFETCH(QString, nameAttribute);
    QFETCH(QString, numberAttributes);
    LdapSettings s = LdapSettings::read();
    s.nameFilter = nameAttribute;
    s.numberFilter = numberAttributes;
    s.write();
    auto w = newWidget();
    QSignalSpy names(w.get(), &HLMB_LDAPwidget::ldapFoundNameForNumber);
    QSignalSpy calls(w.get(), &HLMB_LDAPwidget::callNumberRequested);
    w->findNameForIncomingNumber(QStringLiteral("600123"));
    QVERIFY(names.wait(NtTry::limit(20000)));
    QCOMPARE(names.first(), (QVariantList{QStringLiteral("Piotr Exact"), QStringLiteral("600123")}));

    QCOMPARE(search(w.get(), QStringLiteral("Jan")), QStringLiteral("Conection OK<br>Found contacts:1"));
    const QStringList links = richTextLinks(browser(w.get()));
    QCOMPARE(links.size(), 3);
    emit browser(w.get())->anchorClicked(QUrl(links.at(1)));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), (QVariantList{QStringLiteral("601200300"), QStringLiteral("Jan Kowalski")}));
}

void tst_LdapWidget::passwordOfOlderVersionMovesToStore()
{
    // an older version kept the password among the settings; the store has none for this server
    configure(m_slapd.host(), m_slapd.port(), QString());
    const LdapSettings s = LdapSettings::read();
    QVERIFY(SecretStoreProbe::remove(s.passwordKey()));
    QSettings().setValue(QStringLiteral("User_LDAP/Password"), SlapdProcess::readerPassword());

    auto w = newWidget();
    QCOMPARE(search(w.get(), QStringLiteral("Anna")), QStringLiteral("Conection OK<br>Found contacts:1"));
    QVERIFY(QTest::qWaitFor([] { return !QSettings().contains(QStringLiteral("User_LDAP/Password")); }, NtTry::limit(10000)));
    QCOMPARE(SecretStoreProbe::read(s.passwordKey()), SlapdProcess::readerPassword());
}

void tst_LdapWidget::ldaps()
{
    SlapdProcess secure;
    secure.useTls(&m_authority);
    secure.addPerson(QStringLiteral("Jan Kowalski"), {QStringLiteral("2000")});
    QVERIFY(secure.start());
    configure(secure.url(), 0);
    auto w = newWidget();
    QCOMPARE(search(w.get(), QStringLiteral("Jan")), QStringLiteral("Conection OK<br>Found contacts:1"));

    // a server whose certificate no trusted authority signed is not searched
    TestAuthority stranger;
    QVERIFY(stranger.create());
    SlapdProcess untrusted;
    untrusted.useTls(&stranger);
    QVERIFY(untrusted.start());
    configure(untrusted.url(), 0);
    w->loadSettings();
    QCOMPARE(search(w.get(), QStringLiteral("Jan")),
             QStringLiteral("ERROR: ldap_connect failed with: Can't contact LDAP server (-1)"));
}

void tst_LdapWidget::testButtonOfLdapPage()
{
    // the page and the search wired by the console window's own wiring of them (the window's use
    // of it: tst_consolewindow's incomingCallNamedFromTheDirectory)
    AppGlobals::setConsoleMode(true);
    PreferencesWidget page;
    // the console's preferences, as the console window makes them its own
    page.setHelmsboardworkingMode();
    auto w = newWidget();
    QList<bool> enabledAnswers;
    MainWindowHelmsboard::wireDirectoryPage(&page, w.get(), [&enabledAnswers](bool enabled) { enabledAnswers << enabled; });
    page.show();
    QVERIFY(NtTry::exposed(&page));
    QVERIFY(PrefsTest::openPage(&page, QStringLiteral("LDAP")));
    auto *logsView = page.findChild<QTextBrowser *>("textBrowser_testLogs");
    auto *test = page.findChild<QPushButton *>("pushButton_test");
    auto *toFind = page.findChild<QLineEdit *>("lineEdit_testTextToFind");
    QTRY_VERIFY(test->isVisible() && toFind->isVisible());

    toFind->setFocus();
    QTest::keyClicks(toFind, QStringLiteral("Person 00"));
    QSignalSpy logs(w.get(), &HLMB_LDAPwidget::logsFromLDAP);
    QTest::mouseClick(test, Qt::LeftButton);
    QCOMPARE(logsView->toPlainText(), QStringLiteral("Connection..."));
    QVERIFY(logs.wait(NtTry::limit(10000)));
    QCOMPARE(logsView->toPlainText(), QStringLiteral("Conection OK\nFound contacts:10"));

    // a changed password, typed and left with Enter, reaches the search through the store
    auto *password = page.findChild<QLineEdit *>("lineEdit_LDAP_password");
    QVERIFY(QTest::qWaitFor([password] { return password->text() == SlapdProcess::readerPassword(); }, NtTry::limit(10000)));
    QSignalSpy changed(&page, &PreferencesWidget::LDAPchanged);
    password->setFocus();
    password->selectAll();
    QTest::keyClicks(password, QStringLiteral("wrong"));
    QTest::keyClick(password, Qt::Key_Return);
    QVERIFY(changed.wait(NtTry::limit(10000)));
    QCOMPARE(enabledAnswers, QList<bool>{true});
    QTest::mouseClick(test, Qt::LeftButton);
    QVERIFY(logs.wait(NtTry::limit(10000)));
    QCOMPARE(logsView->toPlainText(), QStringLiteral("ERROR: ldap_bind failed with: Invalid credentials (0x31)"));
}

void tst_LdapWidget::resultShots()
{
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        auto w = newWidget();
        w->show();
        QVERIFY(NtTry::exposed(w.get()));
        w->findChild<QLineEdit *>("lineEdit_search")->setText(QStringLiteral("kowal"));
        QCOMPARE(search(w.get(), QString()), QStringLiteral("Conection OK<br>Found contacts:2"));
        QVERIFY(PaintWait::paintedAgain(w.get()));
        WindowShots::save(w.get(), QStringLiteral("console-ldap-results"), dark);
        const QStringList clipped = WindowShots::clippedTexts(w.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        search(w.get(), QStringLiteral("Person"));
        WindowShots::save(w.get(), QStringLiteral("console-ldap-too-many"), dark);
    }
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

QTEST_MAIN(tst_LdapWidget)
#include "tst_ldapwidget.moc"
