#pragma once
// Reader of the "Sync" module: rows of the phone book, the call history and the message history
// with their markers, the user's phone-book permissions and the notices of changed data. The row
// kinds decide when the rows collected so far leave (through the reader) as one package, and the
// end of each answer asks for the next batch until the PBX reports the last row.

#include "pbxtaghandler.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

class QTimer;

class Contacts;
class Group_Names;
class HistoryItemCall;
class HistoryItemMsg;
class Phones;
class PlainXmlReader;
class SyncMsgFactory;

class SyncHandler : public PBXTagHandler
{
    Q_OBJECT
public:
    enum Sync {
        Answer, Records_ANS, Records_EV, Permission_ANS, Change_EV, CId, Id, SyncType, Marker, Limit, Row, RowType,
        Contact, Group, PublicBook, InternalBook, PrivateBook, Cause, HistoryCall, ContactId, Name, ExtNo, IdExtNo,
        Favourite, Private, Type, DefaultPhoneId, GroupId, Info, IM, Phone, ServiceId, PhoneId, Number, Comment,
        CanSMS, CmtType, DefaultNo, MobilePhone, CLIR, VIP, Department, HId, StartTime, HType, CNumber, CName,
        CClir, CType, DialNumber, DialName, ColpNumber, ColpName, InfoType, InfoNumber, InfoName, InfoClir,
        DurationTime, Unread, Record, Attempts, HistoryMsg, ConfId, BookVIP,
        // an answer that refuses a request
        Error
    };
    Q_ENUM(Sync)

    SyncHandler(REQ_ANS_Manager *manager, QObject *parent);

    // call kind of an "HType" text; 0 when it names none
    static int callTypeFromText(const QString &text);

    // how often one round of a kind is asked again after the database could not apply a package
    static constexpr int MaxRoundRestarts = 3;
    // a round with no row for this long no longer holds back a change notice
    static constexpr int RoundSilenceMs = 30000;
    // a request of a round unanswered for this long is taken as lost and asked again
    static constexpr int AnswerWaitMs = 30000;
    // the first wait before a round is asked again after the store could not be written; it
    // doubles with every further failure up to the longest
    static constexpr int WriteRetryFirstMs = 5000;
    static constexpr int WriteRetryLongestMs = 300000;

    // shorter waits for a test on loopback
    void setWaits(int answerWaitMs, int writeRetryFirstMs);
    // The wait before a retry after a failed write runs on a timer of the handler's own. A test
    // may start it instead, to see how long it is and to end it when it chooses ("over").
    using WaitStart = std::function<void(int delayMs, std::function<void()> over)>;
    void setWriteRetryWait(WaitStart start) { m_startWriteRetryWait = std::move(start); }

public slots:
    void resetThisHandler();
    // The database could not apply a package of this kind ("Book", "HistoryCall", "HistoryMsg"):
    // its rows are asked again from the stored marker, at the end of the answer on its way or
    // at once when the round has ended. roundRestarted goes out just before that request.
    void askAgainFrom(const QString &syncType, const QString &storedMarker);
    // The store could not be written (full disk, I/O error): the round is asked again from the
    // stored marker after a wait that grows with every failure, as long as it takes; these
    // retries do not count against MaxRoundRestarts.
    void retryAfterWriteFailure(const QString &syncType, const QString &storedMarker);
    // the link sent a request for rows of this kind; its answer is awaited from now on
    void requestSent(const QString &syncType);
    void readFromPBXReader(QXmlStreamReader &xml) override;
    // the same frame read by the plain frames' reader
    void readPlainFrame(PlainXmlReader &xml);
    void records_AnsHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name);
    void permission_AnsHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name);
    void change_EVHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name);
    void rowHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name);
    void historyCallHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name);
    void groupHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name);
    void contactHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name);
    void historyMsgHandler(QXmlStreamReader &xml, QString &name);
    void phoneHandler(QXmlStreamReader &xml, QMetaEnum &keys, QString &name, int contactId, Contacts *contact);

signals:
    void requestMoreToParse(const QString &marker);
    void requestMoreToParseHistoryCall(const QString &marker);
    void requestMoreToParseHistoryMsg(const QString &marker);
    void parsingRowFinishedBook(const QString &marker);
    void parsingRowFinishedHistoryCall(const QString &marker);
    void parsingRowFinishedHistoryMsg(const QString &marker);
    void parsingGroupFinished(Group_Names *group);
    void parsingHistoryItemCallFinished(HistoryItemCall *call);
    void parsingHistoryItemMsgFinished(HistoryItemMsg *msg);
    void parsingContactFinished(Contacts *contact);
    void parsingPhoneFinished(Phones *phone);
    void userPermisionsForBookUpdated();
    // roundEnds: handed over at the PBX's "RowEnd", the last package of the book's round
    void partOfParsingFinished(QString rowType, bool roundEnds);
    void partOfParsingFinishedHistoryCall(QString rowType);
    void partOfParsingFinishedHistoryMsg(QString rowType);
    void dellAllReceived();
    void endRowSignal();
    void endRowSignalHistoryCall();
    void endRowSignalHistoryMsg();
    void fullSyncBookStarted();
    void fullSyncCallStarted();
    void fullSyncMsgStarted();
    // the packages of this kind that follow belong to a request from the stored marker (also
    // for every kind when the handler is reset for a new connection)
    void roundRestarted(QString syncType);
    // requests of a round stayed unanswered after every allowed restart: the link is taken as
    // broken and must be opened again
    void answersLost();

private:
    // The per-type state of the row kinds: one instance each for the book and both histories.
    struct Track
    {
        QString marker;
        QString previousRowType;
        bool fullSync = false;
        bool rowEndReceived = false;
        // asked to go back to a stored marker, done at the end of the next answer
        bool restartPending = false;
        QString restartMarker;
        int restarts = 0;
        // a request is on its way and its answer has not come yet
        bool awaiting = false;
        // the store could not be written: nothing more is asked until the retry wait is over
        bool heldForRetry = false;
        int writeRetries = 0;
        // A change notice that came while a round was on its way: served at the round's end, so
        // the same rows are not asked for twice from one marker.
        bool changePending = false;
        // last request or row of this kind; a round silent for longer is taken as lost
        QElapsedTimer lastTraffic;
    };
    enum class Kind { Book, Calls, Messages };

    void rowKindStep(Kind kind, const QString &rowType);
    void emitPackage(Kind kind, const QString &rowType, bool roundEnds = false);
    void emitRowFinished(Kind kind);
    void emitEndRow(Kind kind);
    void emitFullSyncStarted(Kind kind);
    void requestMore(Kind kind, const QString &marker);
    void restartRound(Kind kind);
    void checkAnswers();
    void startWatch();
    void writeRetryDue(Kind kind);
    static bool kindOf(const QString &syncType, Kind &kind);
    // a change notice of this kind: the next batch from the last marker, now or at the round's end
    void changeNoticed(Kind kind);
    void serveChange(Kind kind);
    Track &track(Kind kind);
    void handOver(Kind kind);
    // The readers behind the slots, over either reader of a frame (QXmlStreamReader or
    // PlainXmlReader)
    template <typename Xml>
    void readFrame(Xml &xml);
    template <typename Xml>
    void readCId(Xml &xml);
    // "Answer": its id is reported with the error flag when it carries an "Error"
    template <typename Xml>
    void readAnswer(Xml &xml, QMetaEnum &keys, QString &name);
    template <typename Xml>
    void readRecords(Xml &xml, QMetaEnum &keys, QString &name);
    template <typename Xml>
    void readPermissions(Xml &xml, QMetaEnum &keys, QString &name);
    template <typename Xml>
    void readChange(Xml &xml, QMetaEnum &keys, QString &name);
    template <typename Xml>
    void readRow(Xml &xml, QMetaEnum &keys, QString &name);
    template <typename Xml>
    void readContact(Xml &xml, QMetaEnum &keys, QString &name);
    template <typename Xml>
    void readPhone(Xml &xml, QMetaEnum &keys, QString &name, int contactId, Contacts *contact);
    template <typename Xml>
    void readGroup(Xml &xml, QMetaEnum &keys, QString &name);
    template <typename Xml>
    void readHistoryCall(Xml &xml, QMetaEnum &keys, QString &name);
    template <typename Xml>
    void readHistoryMsg(Xml &xml, QString &name);

    Track m_book;
    Track m_calls;
    Track m_messages;
    QString rowMarker;
    QString rowSyncType;
    QString rowTypeStr;
    bool markerReceived = false;
    SyncMsgFactory *m_msgFactory;
    int m_answerWaitMs = AnswerWaitMs;
    int m_writeRetryFirstMs = WriteRetryFirstMs;
    QTimer *m_answerWatch = nullptr;
    // the watch's last tick, and whether the tick after a stall of this thread already waited once
    QElapsedTimer m_lastWatchTick;
    bool m_watchStallForgiven = false;
    QTimer *m_writeRetry[3] = {nullptr, nullptr, nullptr};
    WaitStart m_startWriteRetryWait;
    // a wait started elsewhere that ends after the handler was reset, or after a newer one
    // started, asks nothing
    quint64 m_writeRetryTicket[3] = {0, 0, 0};
};
