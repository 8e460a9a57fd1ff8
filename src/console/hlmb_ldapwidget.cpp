/*
 * Searches an LDAP directory on pool threads and turns the entries into an HTML table for the
 * operator or into a name for an incoming number. Both kinds of request go through runJob, which
 * starts searchJob with copies of the settings; the anonymous helpers connect, search and fill the
 * job's SearchResult there, and a future watcher brings it back to the GUI thread. Code reached
 * from searchJob therefore must not touch widgets or members. Each kind has its own cancel flag,
 * generation counter and pending slot, and no job starts before the bind password has been read.
 * The table's links carry numbers and names between markers, which on_anchorClicked takes apart
 * again.
 */
#include "hlmb_ldapwidget.h"
#include "ui_hlmb_ldapwidget.h"

#include "appglobals.h"
#include "ldapclient.h"
#include "ldapsettings.h"
#include "passwordstore.h"

#include <QAction>
#include <QTextBrowser>
#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QIcon>
#include <QShortcut>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>

namespace {
// resultRow writes these markers and on_anchorClicked searches for them, so both sides must use
// the same constants. The second marker separates the number part from the name in both kinds of
// link.
const QString kCallCode = QStringLiteral("##CALL_CODE##");
const QString kCallNameCode = QStringLiteral("##CALL_NAME_CODE##");
const QString kAddToBook = QStringLiteral("##ADD_TO_BOOK##");

// a value inside a link target: nothing in it can end the target or stand for a marker
QString linkPayload(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Accepts ASCII digits only, not the digits of other scripts. searchFilter puts such a text into
// the filter unescaped, so a wider test here would need escaping there. "+49" fails because of its
// sign and is searched as a name.
bool digitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The state of one running search: what it works on, and what it hands back.
struct Job
{
    // The references are valid only while searchJob runs: its parameters keep the settings and the
    // flag alive, and a Job must not outlive that call.
    const HLMB_LDAPwidget::Settings &settings;
    bool onlyOne;
    const std::atomic<bool> &cancel;
    // the search's limit runs from the moment it was asked for, also while it waited for a thread
    QDeadlineTimer deadline;
    // The helpers write their notices, table rows and candidates here, and searchJob hands the
    // whole back by value.
    HLMB_LDAPwidget::SearchResult out;

    bool cancelled() const { return cancel.load(); }
    // what is left of the limit for the next wait, at least 1 ms so that it ends at once
    int remainingMs() const { return int(qBound<qint64>(1, deadline.remainingTime(), std::numeric_limits<int>::max())); }
};

// Appends to the info text, where showLdapInfo replaces it. Code 49 is written as "0x31" and code
// -1 as "-1". An incoming look-up has no place to show the text, so for it the error goes to the
// log alone.
void logLdapError(Job &job, const QString &name, int code)
{
    const QString text = LdapClient::errorText(code);
    // the library's own codes are negative and read best in decimal; the server's in hexadecimal
    const QString codeText =
        code < 0 ? QString::number(code) : QStringLiteral("0x") + QString::number(code, 16).toLower();
    if (!job.onlyOne)
        job.out.info += QStringLiteral("ERROR: ") + name + QStringLiteral(" failed with: ") + text.toHtmlEscaped() +
                        QStringLiteral(" (") + codeText + QLatin1Char(')');
    qWarning() << "HLMB_LDAPwidget::logLdapError" << (job.onlyOne ? "incoming" : "search") << name << text << code;
}

// Shared by the job's notices and the widget's own. The escaping lets texts that contain settings,
// such as the server name, appear as typed instead of being read as markup.
QString ldapNotice(const QString &text) { return QStringLiteral("<br>&nbsp;<b>") + text.toHtmlEscaped() + QStringLiteral("</b>"); }

// a notice that replaces the info text of an interactive search
void showLdapInfo(Job &job, const QString &text)
{
    qDebug() << "HLMB_LDAPwidget::showLdapInfo" << text;
    if (!job.onlyOne)
        job.out.info = ldapNotice(text);
}

// Returns a connected and bound client, or null. Null can mean a failure or a cancelled job; the
// caller tells them apart by reading the cancel flag, not by the info text.
std::unique_ptr<LdapClient> LDAP_openConnection(Job &job)
{
    QElapsedTimer clock;
    clock.start();
    auto ld = std::make_unique<LdapClient>();
    const HLMB_LDAPwidget::Settings &s = job.settings;
    // The settings are checked before the client is opened, so a missing or malformed address
    // gives the operator an instruction instead of a library error code.
    if (s.server.trimmed().isEmpty()) {
        showLdapInfo(job, HLMB_LDAPwidget::tr("No LDAP server is set. Enter it in the LDAP settings."));
        return nullptr;
    }
    if (LdapClient::url(s.server, s.port).isEmpty()) {
        showLdapInfo(job, HLMB_LDAPwidget::tr("The LDAP server \"%1\" is neither a host name nor an ldap:// or "
                                              "ldaps:// address. Correct it in the LDAP settings.")
                              .arg(s.server));
        return nullptr;
    }
    int rc = ld->open(s.server, s.port);
    if (rc != LdapClient::Success) {
        logLdapError(job, QStringLiteral("ldap_init"), rc);
        return nullptr;
    }
    // a replaced or stopped job leaves its wait for the directory at once (the request abandoned)
    // and gives its thread back
    ld->setCancelCheck([&job] { return job.cancelled(); });
    // Wraps each library call so that the calls below can be chained with ||: a false answer ends
    // the chain at that step. It also returns false when the call succeeded but the job was
    // cancelled meanwhile.
    const auto step = [&job, &rc](int code, const char *name) {
        rc = code;
        // A cancelled wait is not an error, so it is kept out of the log and the info text.
        if (rc != LdapClient::Success && rc != LdapClient::Cancelled)
            logLdapError(job, QString::fromLatin1(name), rc);
        // a replaced job goes no further than the step it was in
        return rc == LdapClient::Success && !job.cancelled();
    };
    // each wait gets what is left of the job's limit: a server that accepts and never answers, or
    // answers each step just in time, ends the job at its limit
    const auto limit = [&job, &ld]() { return ld->setTimeout(job.remainingMs()); };
    // LDAP counts this limit in whole seconds and takes 0 as no limit, hence rounding up and the
    // minimum of 1. With 4200 ms left it is 5 seconds, with 300 ms left it is 1, and an expired
    // deadline also gives 1.
    const int seconds = qMax(1, int((job.deadline.remainingTime() + 999) / 1000));
    // The order matters: the options must be in place before the connection and the bind use them.
    // The wait limit is set a second time before the bind because connecting has used up part of
    // the time.
    if (!step(ld->setOption(LdapClient::Option::ProtocolVersion, s.protocolVersion),
              "SetOption LDAP_OPT_PROTOCOL_VERSION") ||
        !step(ld->setOption(LdapClient::Option::SizeLimit, HLMB_LDAPwidget::SizeLimit), "SetOption LDAP_OPT_SIZELIMIT") ||
        !step(ld->setOption(LdapClient::Option::TimeLimitSeconds, seconds), "SetOption LDAP_TIMEOUT") ||
        !step(limit(), "SetOption LDAP_OPT_NETWORK_TIMEOUT") || !step(ld->connect(), "ldap_connect") ||
        !step(limit(), "SetOption LDAP_OPT_NETWORK_TIMEOUT") || !step(ld->bind(s.userName, s.password), "ldap_bind"))
        return nullptr;
    qDebug() << "HLMB_LDAPwidget::LDAP_openConnection" << "connected to" << LdapClient::url(s.server, s.port) << "as"
             << s.userName << "in" << clock.elapsed() << "ms";
    return ld;
}

// Accepts a null pointer and leaves the caller's pointer null, so the client cannot be used after
// closing.
void LDAP_closeConnection(std::unique_ptr<LdapClient> &ld)
{
    if (ld)
        ld->close();
    ld.reset();
}

// a name, attribute or base longer than the directory calls take: refused with a notice
bool withinLimits(Job &job, const QString &filter)
{
    // The checks form one else-if chain, so only the first problem is reported. The filter is
    // measured in its finished form, where every number attribute repeats the typed text. With
    // "telephoneNumber" and the text 0301234 each part takes 27 characters: four attributes make
    // 111 and pass the limit of 127, five make 138 and are refused.
    const HLMB_LDAPwidget::Settings &s = job.settings;
    QString problem;
    if (s.base.size() > HLMB_LDAPwidget::MaxBaseLength)
        problem = HLMB_LDAPwidget::tr("The search base is longer than %n characters. Shorten it in the LDAP settings.",
                                      nullptr, HLMB_LDAPwidget::MaxBaseLength);
    else if (s.nameAttribute.size() > HLMB_LDAPwidget::MaxNameAttributeLength)
        problem = HLMB_LDAPwidget::tr("The name filter is longer than %n characters. Shorten it in the LDAP settings.",
                                      nullptr, HLMB_LDAPwidget::MaxNameAttributeLength);
    else if (std::any_of(s.numberAttributes.cbegin(), s.numberAttributes.cend(), [](const QString &a) {
                 return a.size() > HLMB_LDAPwidget::MaxNumberAttributeLength;
             }))
        problem = HLMB_LDAPwidget::tr("A number attribute is longer than %n characters. Shorten it in the LDAP settings.",
                                      nullptr, HLMB_LDAPwidget::MaxNumberAttributeLength);
    else if (filter.size() > HLMB_LDAPwidget::MaxFilterLength)
        problem = HLMB_LDAPwidget::tr("The search is longer than %n characters. Type a shorter text or use fewer number attributes.",
                                      nullptr, HLMB_LDAPwidget::MaxFilterLength);
    // An empty problem means that no limit was exceeded. Otherwise the notice is stored here, and
    // the caller has only to give up before it sends the request.
    if (problem.isEmpty())
        return true;
    showLdapInfo(job, problem);
    return false;
}

// a directory's value as the program takes it: control characters become blanks
QString cleanValue(const QString &value)
{
    QString clean = value;
    for (QChar &c : clean) {
        // Line and paragraph separators have Unicode categories of their own, so the control test
        // alone would miss them. Each character is replaced one for one, which keeps the length
        // unchanged.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return clean;
}

// The names and numbers of one entry as the table and the callers' names take them. Numbers are
// only dropped from what is shown: the incoming look-up compares all of them.
void takeValues(Job &job, const LdapClient::Attribute &attribute, bool isName, QStringList *names,
                QStringList *numbers)
{
    // The two lists belong to the entry, not to the attribute, so the limits count across calls.
    // Two number attributes with seven values each show the first seven and then three more; the
    // other four are counted as dropped.
    int dropped = 0;
    for (const QString &value : attribute.values) {
        if (isName) {
            // Unlike the limit on the count of numbers, this one applies to both kinds of search,
            // so a caller's name also has at most MaxEntryNames parts.
            if (names->size() == HLMB_LDAPwidget::MaxEntryNames) {
                ++dropped;
                continue;
            }
            QString name = cleanValue(value);
            // The ellipsis counts towards the limit: a name of 200 characters becomes 127
            // characters and "…", 128 in all.
            if (name.size() > HLMB_LDAPwidget::MaxNameValueLength)
                name = name.left(HLMB_LDAPwidget::MaxNameValueLength - 1) + QStringLiteral("…");
            *names << name;
        } else {
            // The length limit holds for both kinds of search, the count limit only for the table.
            // A number is dropped whole rather than cut, since a shortened number would call
            // someone else.
            if (value.size() > HLMB_LDAPwidget::MaxNumberValueLength ||
                (!job.onlyOne && numbers->size() == HLMB_LDAPwidget::MaxEntryNumbers)) {
                ++dropped;
                continue;
            }
            *numbers << cleanValue(value);
        }
    }
    if (dropped > 0)
        qDebug() << "HLMB_LDAPwidget::LDAP_searchContacts" << dropped << "values of" << attribute.name
                 << "left out (too many or too long)";
}

// Builds one table row: the names, a call link for each number and one link that adds the entry to
// the phone book. Shown text is HTML-escaped, while link values are percent-encoded; the two must
// not be exchanged.
QString resultRow(const QStringList &names, const QStringList &numbers)
{
    QString name = names.join(QLatin1Char(' '));
    // Only the name carried in the links loses its double quotes; the name column is built from
    // the original names and still shows them.
    name.replace(QLatin1Char('"'), QLatin1Char('\''));
    QStringList shownNames;
    for (const QString &n : names)
        shownNames << n.toHtmlEscaped();
    // The mode is read while the row is built, so a finished table keeps its icons when the mode
    // changes later. The link is the same in both modes.
    const QString icon =
        AppGlobals::isStaticConferenceEditMode()
            ? QStringLiteral("<img title='' src='qrc:/Icons/mobile/drawable-hdpi/add_contact_box_2.png' width='16' "
                             "height='16' alt='add'>")
            : QStringLiteral("<img title='' src='qrc:/Icons/32x32/PNG/32x32-29.png' width='16' height='16' alt='call'>");
    QString row = QStringLiteral("<tr><td>") + shownNames.join(QStringLiteral("&nbsp;")) + QStringLiteral("</td><td>");
    QStringList payloads;
    // For the number "+49 30" and the name "Ann Lee" the target is
    // "##CALL_CODE##%2B49%2030##CALL_NAME_CODE##Ann%20Lee".
    for (const QString &number : numbers) {
        row += icon + QStringLiteral("<a href=\"") + kCallCode + linkPayload(number) + kCallNameCode +
               linkPayload(name) + QStringLiteral("\">") + number.toHtmlEscaped() + QStringLiteral("</a>") +
               QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
        // Encoding turns a semicolon inside a number into %3B, so the plain semicolons of the
        // joined list can only be separators.
        payloads << linkPayload(number);
    }
    // An entry without numbers gets this link too; its number part is then empty and the receiver
    // of the signal gets an empty list.
    row += QStringLiteral("</td><td style=\"text-align: center\"><a href=\"") + kAddToBook +
           payloads.join(QLatin1Char(';')) + kCallNameCode + linkPayload(name) +
           QStringLiteral("\"><img title='' src='qrc:/Icons/dialquin/Resources/AddItem_gray.png' width='24' "
                          "height='24' alt='Add'></a></td></tr>");
    return row;
}

// Returns the number of entries, with 0 as a successful search without hits, -1 after a failure,
// or the widget's Cancelled value. The table or the candidates are filled only after the whole
// answer has arrived.
int LDAP_searchContacts(LdapClient &ld, Job &job, const QString &param)
{
    const HLMB_LDAPwidget::Settings &s = job.settings;
    // Written by searchFilter for typed searches only. It stays false for an incoming look-up,
    // where the notice that depends on it is not stored anyway.
    bool typedSomething = false;
    const QString filter =
        HLMB_LDAPwidget::searchFilter(param, job.onlyOne, s.nameAttribute, s.numberAttributes, &typedSomething);
    qDebug() << "HLMB_LDAPwidget::LDAP_searchContacts" << "filter" << filter;
    if (!withinLimits(job, filter))
        return -1;
    // Only the name and number attributes are requested. The loop below relies on this, as it
    // takes every attribute that is not the name for a number.
    QStringList attributes{s.nameAttribute};
    attributes << s.numberAttributes;

    QElapsedTimer clock;
    clock.start();
    QVector<LdapClient::Entry> entries;
    QString failedCall;
    // Connecting and binding have used part of the job's time, so the search gets only what is
    // left.
    ld.setTimeout(job.remainingMs());
    const int rc = ld.search(s.base, filter, attributes, &entries, [&job] { return job.cancelled(); }, &failedCall);
    // Exceeding the limit discards the entries already received. With a SizeLimit of 100, a search
    // that matches 101 entries shows no table but a notice, and its wording depends on whether
    // anything was typed.
    if (rc == LdapClient::SizeLimitExceeded) {
        showLdapInfo(job, typedSomething ? HLMB_LDAPwidget::tr("The server returned too many records. Type more characters.")
                                         : HLMB_LDAPwidget::tr("Type something to search on LDAP server..."));
        return -1;
    }
    if (rc == LdapClient::AnswerTooLarge || rc == LdapClient::MessageTooLarge) {
        qWarning() << "HLMB_LDAPwidget::LDAP_searchContacts" << LdapClient::errorText(rc) << "; the search was ended";
        showLdapInfo(job, HLMB_LDAPwidget::tr("The server's answer was too large and the search was ended. Type more characters."));
        return -1;
    }
    // The client's code for a stopped wait is translated into the widget's own value, which is the
    // one searchJob and the finish handlers compare with.
    if (rc == LdapClient::Cancelled) {
        qDebug() << "HLMB_LDAPwidget::LDAP_searchContacts" << "stopped; the flag is cleared";
        return HLMB_LDAPwidget::Cancelled;
    }
    if (rc != LdapClient::Success) {
        logLdapError(job, failedCall, rc);
        return -1;
    }
    qDebug() << "HLMB_LDAPwidget::LDAP_searchContacts" << "search took" << clock.elapsed() << "ms," << entries.size()
             << "entries";
    for (const LdapClient::Entry &entry : qAsConst(entries)) {
        QStringList names;
        QStringList numbers;
        if (entry.isEmpty())
            qDebug() << "HLMB_LDAPwidget::LDAP_searchContacts" << "an entry without attributes";
        for (const LdapClient::Attribute &attribute : entry) {
            // the server may answer with the attribute's name in its own letter case
            takeValues(job, attribute, attribute.name.compare(s.nameAttribute, Qt::CaseInsensitive) == 0, &names,
                       &numbers);
        }
        // A look-up needs the plain values for comparing numbers, while the table needs finished
        // HTML. Each entry counts in the returned total, even one without names or numbers.
        if (job.onlyOne)
            job.out.candidates << HLMB_LDAPwidget::Candidate{names, numbers};
        else
            job.out.table += resultRow(names, numbers);
    }
    return entries.size();
}
} // namespace

HLMB_LDAPwidget::HLMB_LDAPwidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::HLMB_LDAPwidget), m_passwordStore(new PasswordStore(this))
{
    ui->setupUi(this);
    ui->frame_state->hide();
    // links act through on_anchorClicked only: the browser follows none of them itself
    ui->textBrowser_contacts->setOpenLinks(false);
    ui->textBrowser_contacts->setOpenExternalLinks(false);
    connect(ui->textBrowser_contacts, &QTextBrowser::anchorClicked, this, &HLMB_LDAPwidget::on_anchorClicked);
    // white behind the table in the light look; the dark look keeps its own ground so that its
    // light text stays readable
    ui->textBrowser_contacts->setStyleSheet(AppGlobals::isDarkMode() ? QString()
                                                                     : QStringLiteral("background-color:white;"));
    const QString clearIcon = AppGlobals::isDarkMode()
                                  ? QStringLiteral(":/Icons/mobile/drawable-mdpi/outline_backspace_white_18dp.png")
                                  : QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_backspace_black_36dp.png");
    // The field must be emptied before the search starts: startSearch falls back to the field's
    // text when it gets an empty string, so the old text would be searched again.
    QAction *clear = ui->lineEdit_search->addAction(QIcon(clearIcon), QLineEdit::TrailingPosition);
    connect(clear, &QAction::triggered, this, [this] {
        ui->lineEdit_search->clear();
        startSearch(QString());
    });
    connect(m_passwordStore, &PasswordStore::passwordRead, this, &HLMB_LDAPwidget::onPasswordRead);
    // Escape stops the operator's search from the search line or the results, as STOP does
    auto *stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Escape to this widget and its children, so the key keeps its other uses elsewhere in
    // the window.
    stop->setContext(Qt::WidgetWithChildrenShortcut);
    connect(stop, &QShortcut::activated, this, [this] {
        // The button's enabled state doubles as the sign that a search is running; without one,
        // Escape does nothing.
        if (ui->pushButton_stop->isEnabled())
            on_pushButton_stop_released();
    });
    ui->pushButton_stop->setToolTip(tr("Stop the search (Esc)"));
    // runJob and the destructor write through these pointers without a null check, so both flags
    // must exist before the first request.
    for (auto &cancel : m_cancel)
        cancel = std::make_shared<std::atomic<bool>>(false);
    // Comes last because it may ask the password store for the password, and the answer needs the
    // passwordRead connection made above.
    loadSettings();
}

// Jobs may outlive the widget, since they work on copies of the settings and share ownership of
// their flag. The watchers are children of the widget and go with it, so no late result reaches a
// deleted object.
HLMB_LDAPwidget::~HLMB_LDAPwidget()
{
    // running jobs stop at their next check, waiting ones do not start; nobody waits for them
    for (auto &cancel : m_cancel)
        cancel->store(true);
    delete ui;
}

QThreadPool *HLMB_LDAPwidget::pool(Kind kind)
{
    // Never deleted: a job blocked in the directory until its time limit must not hold up the
    // program's exit; its thread ends with the process.
    // Each kind has its threads: replaced searches that wait for a hanging directory keep theirs
    // until their own limit, and a caller's name must not queue behind them.
    static QThreadPool *jobs[2] = {nullptr, nullptr};
    // Created on first use and without a lock, so this must be called from the GUI thread only, as
    // runJob does.
    if (!jobs[kind]) {
        jobs[kind] = new QThreadPool;
        // With four jobs of one kind still busy, a fifth waits in the queue while its deadline
        // runs on.
        jobs[kind]->setMaxThreadCount(4);
    }
    return jobs[kind];
}

// Takes effect with the next request; running and pending jobs keep the deadline they already
// have.
void HLMB_LDAPwidget::setTimeLimits(int interactiveMs, int incomingMs)
{
    m_timeLimitMs[Interactive] = interactiveMs;
    m_timeLimitMs[Incoming] = incomingMs;
}

bool HLMB_LDAPwidget::loadSettings()
{
    const LdapSettings stored = LdapSettings::read();
    AppGlobals::setLdapIncomingLookup(stored.incomingLookup);
    // Starts from a fresh object, so the old password disappears together with the old settings
    // and stays empty until onPasswordRead fills it. Jobs already running keep their own copy.
    Settings s;
    s.userName = stored.userName;
    s.server = stored.server;
    s.port = stored.port.trimmed().toInt(); // empty or not a number: 0
    s.base = stored.base;
    s.nameAttribute = stored.nameFilter;
    // "telephoneNumber;mobile;;" gives two attributes, as empty parts are skipped. Those beyond
    // MaxNumberAttributes are cut off without a notice.
    const QStringList numbers = stored.numberFilter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    s.numberAttributes = numbers.mid(0, MaxNumberAttributes);
    s.protocolVersion = stored.protocolVersion;
    m_settings = s;
    if (stored.enable)
        ui->lineEdit_search->clear();

    // Must be set before a password is requested or handed over, because onPasswordRead ignores an
    // answer whose key differs from it.
    m_passwordKey = stored.passwordKey();
    const QString moved = stored.movePasswordToStore(m_passwordStore);
    // A non-empty value is the password itself, so it is used directly and no read from the store
    // is needed.
    if (!moved.isEmpty()) {
        onPasswordRead(m_passwordKey, moved, true);
    } else {
        // Cleared before the read is requested, so an answer that comes at once is not
        // overwritten. Until the answer arrives, runJob parks new requests.
        m_passwordKnown = false;
        m_passwordStore->readPassword(m_passwordKey);
    }
    return stored.enable;
}

void HLMB_LDAPwidget::onPasswordRead(const QString &key, const QString &password, bool found)
{
    // The settings may have changed while the store was being read; an answer for the former key
    // must not become the password of the new account.
    if (key != m_passwordKey)
        return;
    // A password that was not found counts as known too. The waiting searches then go ahead with
    // an empty one instead of waiting for good.
    m_settings.password = found ? password : QString();
    m_passwordKnown = true;
    for (Kind kind : {Interactive, Incoming}) {
        if (m_pending[kind]) {
            m_pending[kind] = false;
            // The original deadline is passed on, so the wait for the password counts against the
            // limit. If the password takes 2 of an incoming look-up's 5 seconds, 3 remain for the
            // directory.
            runJob(kind, std::exchange(m_pendingText[kind], QString()), m_pendingDeadline[kind]);
        }
    }
}

// The widget's counterpart of the job helper of the same name: it writes straight into the browser
// and so belongs to the GUI thread.
void HLMB_LDAPwidget::showLdapInfo(const QString &text)
{
    qDebug() << "HLMB_LDAPwidget::showLdapInfo" << text;
    ui->textBrowser_contacts->setHtml(ldapNotice(text));
}

void HLMB_LDAPwidget::startSearch(const QString &text)
{
    const QString searched = text.isEmpty() ? ui->lineEdit_search->text() : text;
    ui->textBrowser_contacts->clear();
    showLdapInfo(tr("LDAP contacts loading..."));
    ui->label_state->setText(tr("LDAP contacts loading..."));
    // Set before runJob because the request may first wait for the password. A replaced search
    // does not reset it, as its result is dropped; the newest one does so in onSearchFinished.
    setSearchRunning(true);
    runJob(Interactive, searched);
}

void HLMB_LDAPwidget::findNameForIncomingNumber(const QString &number)
{
    if (number.isEmpty())
        return;
    qDebug() << "HLMB_LDAPwidget::findNameForIncomingNumber" << number << "cached:" << m_cachedNumber;
    // The called number may carry a prefix that the incoming one lacks: a cached "0049301234"
    // answers for "301234", but not the other way round. In this case the signal is emitted before
    // the method returns.
    if (m_cachedNumber.endsWith(number) && !m_cachedName.isEmpty()) {
        qDebug() << "HLMB_LDAPwidget::findNameForIncomingNumber" << "answered from the last call";
        emit ldapFoundNameForNumber(m_cachedName, number);
        return;
    }
    // One field is enough for the number, because only the newest look-up's result is delivered.
    m_incomingNumber = number;
    runJob(Incoming, number);
}

void HLMB_LDAPwidget::runJob(Kind kind, const QString &text, QDeadlineTimer deadline)
{
    // Forever stands for "none given"; only a request that waited for the password brings its own
    // deadline.
    if (deadline.isForever())
        deadline = QDeadlineTimer(m_timeLimitMs[kind]);
    // the running job of this kind is replaced: it leaves the directory at once, its result is
    // dropped
    m_cancel[kind]->store(true);
    // The new job needs a flag object of its own. Setting the old one back to false would let the
    // replaced job, which shares it, carry on.
    m_cancel[kind] = std::make_shared<std::atomic<bool>>(false);
    // The flag alone is not enough: a job may have finished just before it was set, with its
    // signal still queued. The generation catches that result. The stop button leaves the
    // generation alone, so a stopped search still reports back.
    const int generation = ++m_generation[kind];
    if (!m_passwordKnown) {
        m_pending[kind] = true;
        m_pendingText[kind] = text;
        m_pendingDeadline[kind] = deadline;
        return;
    }
    auto *watcher = new QFutureWatcher<SearchResult>(this);
    // Connected before setFuture, so that a job which ends very quickly cannot finish unnoticed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, kind, generation] {
        watcher->deleteLater();
        if (generation != m_generation[kind]) {
            qDebug() << "HLMB_LDAPwidget::runJob" << "a replaced search ended; its result is dropped";
            return;
        }
        if (kind == Interactive)
            onSearchFinished(watcher->result());
        else
            onIncomingSearchFinished(watcher->result());
    });
    // QtConcurrent stores copies of the arguments, so a later loadSettings does not change what
    // this job works with.
    watcher->setFuture(QtConcurrent::run(pool(kind), &HLMB_LDAPwidget::searchJob, m_settings, text, kind == Incoming,
                                         m_cancel[kind], deadline));
}

HLMB_LDAPwidget::SearchResult HLMB_LDAPwidget::searchJob(const Settings &settings, const QString &text, bool onlyOne,
                                                         std::shared_ptr<std::atomic<bool>> cancel, QDeadlineTimer deadline)
{
    Job job{settings, onlyOne, *cancel, deadline, {}};
    // replaced while it waited for a thread: only the newest request of a kind runs
    if (job.cancelled()) {
        job.out.result = Cancelled;
        return job.out;
    }
    // Declared after job and therefore destroyed before it; the client's cancel check holds a
    // reference to job.
    std::unique_ptr<LdapClient> ld = LDAP_openConnection(job);
    if (!ld) {
        // A null client does not tell why. Without this check a search stopped while connecting
        // would be reported as an error.
        if (job.cancelled()) {
            job.out.result = Cancelled;
            return job.out;
        }
        qWarning() << "HLMB_LDAPwidget::searchJob" << "no connection to the directory";
        job.out.result = -1;
        return job.out;
    }
    // Only the operator's search gets a table head. After a failure the table stays unclosed,
    // which does no harm to the display because onSearchFinished then shows the info text instead.
    if (!onlyOne)
        job.out.table = QStringLiteral("<font size='4'>  <table border='1'><tr><th>") + tr("Name") +
                        QStringLiteral("</th><th>") + tr("Numbers") + QStringLiteral("</th><th>") + tr("Add to book") +
                        QStringLiteral("</tr>");
    QElapsedTimer clock;
    clock.start();
    int result = LDAP_searchContacts(*ld, job, text);
    qDebug() << "HLMB_LDAPwidget::searchJob" << "search ended with" << result << "after" << clock.elapsed() << "ms";
    if (result >= 0 || result == Cancelled) {
        if (!onlyOne)
            job.out.table += QStringLiteral("</table></font>");
    } else {
        qWarning() << "HLMB_LDAPwidget::searchJob" << "search failed with" << result;
        result = -1;
    }
    if (result == Cancelled)
        job.out.candidates.clear();
    LDAP_closeConnection(ld);
    job.out.result = result;
    return job.out;
}

// The state frame appears with the first search and stays visible afterwards; only the stop button
// follows the running state.
void HLMB_LDAPwidget::setSearchRunning(bool running)
{
    ui->frame_state->show();
    ui->pushButton_stop->setEnabled(running);
}

void HLMB_LDAPwidget::onSearchFinished(const SearchResult &result)
{
    setSearchRunning(false);
    // Must be tested before the general failure branch, since Cancelled is negative as well.
    if (result.result == Cancelled) {
        ui->label_state->setText(tr("LDAP search stopped."));
        showLdapInfo(tr("The search was stopped."));
        emit logsFromLDAP(tr("The search was stopped."));
    } else if (result.result < 0) {
        ui->label_state->setText(tr("LDAP finished with errors."));
        ui->textBrowser_contacts->setHtml(result.info);
        emit logsFromLDAP(result.info);
    } else if (result.result > 0) {
        // Kept only when entries were found, so a failed, stopped or empty search leaves the
        // previous table in resultTable().
        m_resultTable = result.table;
        emit logsFromLDAP(tr("Conection OK") + QStringLiteral("<br>") + tr("Found contacts:") +
                          QString::number(result.result));
        ui->label_state->setText(tr("LDAP contacts loaded.(count: %n)", nullptr, result.result));
        ui->textBrowser_contacts->setHtml(result.table);
    } else {
        ui->label_state->setText(tr("LDAP finished."));
        ui->textBrowser_contacts->clear();
        emit logsFromLDAP(tr("Conection OK") + QStringLiteral("<br>") + tr("No contacts."));
    }
}

void HLMB_LDAPwidget::onIncomingSearchFinished(const SearchResult &result)
{
    // Taken out before the result is examined, so the number is also cleared when the look-up
    // failed.
    const QString number = std::exchange(m_incomingNumber, QString());
    if (result.result < 0) {
        qWarning() << "HLMB_LDAPwidget::onIncomingSearchFinished" << "look-up of" << number << "failed with"
                   << result.result;
        return;
    }
    const QString name = bestCandidate(result.candidates, number);
    if (!name.isEmpty())
        emit ldapFoundNameForNumber(name, number);
}

// For the name attribute "cn", typing "Lee" gives "(|(cn=Lee*)(cn=* Lee*))", which finds the text
// at the start of the name or after a blank. Typing "123" searches the number attributes for
// "*123*" instead.
QString HLMB_LDAPwidget::searchFilter(const QString &text, bool onlyOne, const QString &nameAttribute,
                                      const QStringList &numberAttributes, bool *typedSomething)
{
    QString value;
    bool numberSearch = true;
    if (onlyOne) {
        // The star stands in front only, so the stored number must end with the incoming one:
        // "301234" also finds "+49301234".
        value = QStringLiteral("*") + LdapClient::escapeFilterValue(text);
    } else {
        QString typed = text;
        // Typed stars are removed rather than escaped, so a text of nothing but stars and blanks
        // counts as empty and lists every entry that has the name attribute.
        typed.remove(QLatin1Char('*'));
        typed = typed.trimmed();
        if (typedSomething)
            *typedSomething = !typed.isEmpty();
        if (typed.isEmpty()) {
            value = QStringLiteral("*");
            numberSearch = false;
        } else if (digitsOnly(typed)) {
            value = QStringLiteral("*") + typed + QStringLiteral("*");
        } else {
            value = LdapClient::escapeFilterValue(typed) + QStringLiteral("*");
            numberSearch = false;
        }
    }
    // Both values go into one arg call, which replaces the places in a single pass. With chained
    // calls, a "%2" inside the attribute would be replaced as well.
    if (!numberSearch)
        return QStringLiteral("(|(%1=%2)(%1=* %2))").arg(nameAttribute, value);
    QString filter = QStringLiteral("(|");
    for (const QString &attribute : numberAttributes)
        filter += QStringLiteral("(%1=%2)").arg(attribute, value);
    return filter + QLatin1Char(')');
}

// The incoming filter matches endings, so longer numbers can be among the hits. For "1234", an
// entry with "991234" wins over one with "+491234", having fewer extra characters, but an exact
// "1234" wins even if it comes last.
QString HLMB_LDAPwidget::bestCandidate(const QVector<Candidate> &candidates, const QString &number)
{
    const Candidate *shortest = nullptr;
    int shortestLength = 0;
    for (const Candidate &candidate : candidates) {
        qDebug() << "HLMB_LDAPwidget::bestCandidate" << candidate.names << candidate.numbers;
        for (const QString &n : candidate.numbers) {
            if (n == number)
                return candidate.names.join(QLatin1Char(' '));
            // The strict comparison keeps the earlier entry when two numbers are equally long.
            if (!shortest || n.size() < shortestLength) {
                shortest = &candidate;
                shortestLength = n.size();
            }
        }
    }
    return shortest ? shortest->names.join(QLatin1Char(' ')) : QString();
}

// setupUi connects this slot and the others named on_object_signal by their names. Renaming a slot
// or its form object breaks the connection without a compile error.
void HLMB_LDAPwidget::on_pushButton_search_released() { startSearch(QString()); }

void HLMB_LDAPwidget::on_lineEdit_search_returnPressed() { startSearch(QString()); }

void HLMB_LDAPwidget::on_pushButton_reload_released()
{
    ui->lineEdit_search->clear();
    startSearch(QString());
}

// Only raises the flag. The button and the texts change when the job notices it and its Cancelled
// result reaches onSearchFinished.
void HLMB_LDAPwidget::on_pushButton_stop_released() { m_cancel[Interactive]->store(true); }

void HLMB_LDAPwidget::on_lineEdit_search_textChanged(const QString &) {}

void HLMB_LDAPwidget::on_anchorClicked(const QUrl &url)
{
    // markers stay as written; the values between them are percent-encoded
    const QString link = url.toString();
    const auto decoded = [](const QString &part) { return QUrl::fromPercentEncoding(part.toUtf8()); };
    if (link.startsWith(kCallCode)) {
        // In "##CALL_CODE##123##CALL_NAME_CODE##Ann" the second marker is found at 16 and the
        // first is 13 long, so three characters from 13 on are the number. Without the second
        // marker, a length of -1 takes the whole rest and the name stays empty.
        const int nameAt = link.indexOf(kCallNameCode);
        const QString number = decoded(link.mid(kCallCode.size(), nameAt < 0 ? -1 : nameAt - kCallCode.size()));
        const QString name = nameAt < 0 ? QString() : decoded(link.mid(nameAt + kCallNameCode.size()));
        if (number.isEmpty())
            return;
        // Remembered for findNameForIncomingNumber, which can then name this number without asking
        // the directory.
        m_cachedNumber = number;
        m_cachedName = name;
        emit callNumberRequested(number, name);
    } else if (link.startsWith(kAddToBook)) {
        qDebug() << "HLMB_LDAPwidget::on_anchorClicked" << link;
        const int nameAt = link.indexOf(kCallNameCode);
        const QString numberPart = link.mid(kAddToBook.size(), nameAt < 0 ? -1 : nameAt - kAddToBook.size());
        QStringList numbers;
        // Split first and decode afterwards; the other way round, a semicolon that belongs to a
        // number would cut it in two.
        for (const QString &n : numberPart.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            numbers << decoded(n);
        const QString name = nameAt < 0 ? QString() : decoded(link.mid(nameAt + kCallNameCode.size()));
        emit addToBookFromLDAP(name, numbers);
    }
}
