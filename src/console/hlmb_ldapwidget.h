#pragma once
// The console's directory tab. The operator types a name or a number; the widget searches the
// company's LDAP directory in the background and shows the entries as a table in which every
// number calls and every row adds the entry to the phone book. It also names incoming numbers
// from the directory (a short search of its own).
//
// What the console window connects: loadSettings() when the LDAP preferences change (its answer
// shows or hides the tab); findNameForIncomingNumber() with the number of an incoming call (it
// returns at once, the name comes later with ldapFoundNameForNumber); startSearch() with the
// preferences' test text, whose report comes back with logsFromLDAP; and the four signals.
//
// Searches run as jobs on a pool of threads of their own; the GUI thread never waits for the
// directory. A new search replaces the running one of its kind, which leaves the directory at once
// (its thread free for the next) and whose result is dropped; a search's time limit runs from the
// moment it was asked for. The operator's search shows a stop button while it runs.
// The bind password comes from the desktop's secret store.

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <memory>

class PasswordStore;
class QThreadPool;
class QUrl;

namespace Ui {
class HLMB_LDAPwidget;
}

class HLMB_LDAPwidget : public QWidget
{
    Q_OBJECT

public:
    // every search asks the server for at most this many entries
    static constexpr int SizeLimit = 100;
    // time limits of a search: the server's, the connect's and each answer's
    static constexpr int InteractiveTimeLimitMs = 30000;
    static constexpr int IncomingTimeLimitMs = 5000;
    // the result of a search that was stopped
    static constexpr int Cancelled = -99999;
    // the longest base, filter and attribute names the directory calls take, in characters
    static constexpr int MaxBaseLength = 127;
    static constexpr int MaxFilterLength = 127;
    static constexpr int MaxNameAttributeLength = 127;
    static constexpr int MaxNumberAttributeLength = 49;
    static constexpr int MaxNumberAttributes = 10;
    // What one entry shows: a directory may hold a name the length of a book or thousands of
    // numbers in one entry, and laying such a table out holds the GUI thread for minutes. A name
    // longer than MaxNameValueLength ends with "…", an entry shows at most MaxEntryNames names
    // and MaxEntryNumbers numbers, and a "number" longer than MaxNumberValueLength is none.
    static constexpr int MaxNameValueLength = 128;
    static constexpr int MaxEntryNames = 4;
    static constexpr int MaxNumberValueLength = 64;
    static constexpr int MaxEntryNumbers = MaxNumberAttributes;

    // the settings a job works on: a copy taken when it starts
    struct Settings
    {
        QString userName;
        QString password;
        QString server;
        int port = 0;
        QString base;
        QString nameAttribute;
        QStringList numberAttributes;
        int protocolVersion = 3;
    };
    // one directory entry found by an incoming look-up
    struct Candidate
    {
        QStringList names;
        QStringList numbers;
    };
    struct SearchResult
    {
        // entries found, or below 0 for a failure (Cancelled for a stopped search)
        int result = -1;
        QString table;
        QString info;
        QVector<Candidate> candidates;
    };

    explicit HLMB_LDAPwidget(QWidget *parent = nullptr);
    ~HLMB_LDAPwidget() override;

    // The search filter for a typed text (interactive) or an incoming number (onlyOne): values
    // escaped so they match only themselves, then the program's "*" added. typedSomething tells
    // whether anything but "*" and blanks was typed.
    static QString searchFilter(const QString &text, bool onlyOne, const QString &nameAttribute,
                                const QStringList &numberAttributes, bool *typedSomething = nullptr);
    // the name of the best entry for a number: one owning exactly that number, else the one owning
    // the shortest number (the first on equal length); empty when none has a number
    static QString bestCandidate(const QVector<Candidate> &candidates, const QString &number);
    // one search from start to end on the calling thread, given up at the deadline; cancel ends
    // every wait for the directory at once and is read before each entry, attribute and further
    // value
    static SearchResult searchJob(const Settings &settings, const QString &text, bool onlyOne,
                                  std::shared_ptr<std::atomic<bool>> cancel, QDeadlineTimer deadline);

    // tests shorten the time limits; the program keeps InteractiveTimeLimitMs and IncomingTimeLimitMs
    void setTimeLimits(int interactiveMs, int incomingMs);
    // the last search's table (empty while none has finished with entries)
    QString resultTable() const { return m_resultTable; }

public slots:
    // reads the settings; when the directory is enabled, empties the search field; returns "Enable"
    bool loadSettings();
    // an interactive search for text, or for the search field's text when text is empty
    void startSearch(const QString &text = QString());
    void findNameForIncomingNumber(const QString &number);

signals:
    void callNumberRequested(QString number, QString name);
    void ldapFoundNameForNumber(QString name, QString number);
    void addToBookFromLDAP(QString name, QStringList numbers);
    void logsFromLDAP(QString logs);

private slots:
    void on_pushButton_search_released();
    void on_lineEdit_search_returnPressed();
    void on_pushButton_reload_released();
    void on_pushButton_stop_released();
    void on_lineEdit_search_textChanged(const QString &text);

private:
    // the result links (connected by hand: no form object carries its name)
    void on_anchorClicked(const QUrl &url);
    enum Kind { Interactive = 0, Incoming = 1 };

    static QThreadPool *pool(Kind kind);
    void showLdapInfo(const QString &text);
    void onPasswordRead(const QString &key, const QString &password, bool found);
    // deadline: when the job must have ended; none given: the kind's limit from now
    void runJob(Kind kind, const QString &text, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    void onSearchFinished(const SearchResult &result);
    void setSearchRunning(bool running);
    void onIncomingSearchFinished(const SearchResult &result);

    Ui::HLMB_LDAPwidget *ui;
    PasswordStore *m_passwordStore;
    Settings m_settings;
    QString m_passwordKey;
    bool m_passwordKnown = false;
    int m_timeLimitMs[2] = {InteractiveTimeLimitMs, IncomingTimeLimitMs};
    // a request waits here while the password is being read (only the newest of each kind)
    bool m_pending[2] = {false, false};
    QString m_pendingText[2];
    QDeadlineTimer m_pendingDeadline[2];
    // the newest job of each kind: a finished job of an older generation is dropped
    int m_generation[2] = {0, 0};
    std::shared_ptr<std::atomic<bool>> m_cancel[2];
    QString m_resultTable;
    QString m_incomingNumber;
    // the last number called from the results, and its name
    QString m_cachedNumber;
    QString m_cachedName;
};
