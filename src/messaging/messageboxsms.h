#pragma once
// The new-message pop-up of the standard mode: a small window at the bottom-right corner of the
// primary screen that announces a new message or a missed call, stays above other windows and
// never takes the keyboard focus. Depending on the user's choice it hides after a set time or
// stays until it is dealt with; when it stays and a second sender or conversation announces
// something, it shrinks to a blinking icon that stands for several new items.
//
// A click asks the messaging window to open the announced conversation (or the history view for
// several senders) and the main window to clear its attention state; the close button marks the
// announced conversation as read. There is one pop-up for the whole program, made by the
// controller and handed to the main window, which keeps its database handle in step.

#include <QPointer>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

class Message;

namespace Ui {
class MessageBoxSMS;
}

class MessageBoxSMS : public QWidget
{
    Q_OBJECT

public:
    // values of the show duration besides a time in milliseconds
    static constexpr int neverShow = 0;
    static constexpr int untilClicked = 65535;
    // sizes of the two forms
    static constexpr int fullWidth = 300;
    static constexpr int compactWidth = 60;
    static constexpr int boxHeight = 46;
    // widest body text, in pixels of the body label's font
    static constexpr int bodyWidth = 220;

    explicit MessageBoxSMS(QWidget *parent = nullptr);
    ~MessageBoxSMS() override;

    int showDuration() const { return duration; }
    // only the icon is shown: new items from several senders
    bool isCompact() const { return fromManyUsers; }
    bool isIconBlinking() const { return icoTimer.isActive(); }
    int messageCount() const { return msgCount; }
    int missedCallCount() const { return callCount; }
    // the key of the conversation a click opens
    QString clickKey() const;

    // The window whose controls the pop-up never covers, and the bar of controls along its
    // bottom: where the corner would cover the window, the pop-up stands beside it (left, right,
    // above or below, whichever the usable area has room for), else inside it just above that bar.
    void keepClearOf(QWidget *window, QWidget *bottomBar);

    // the user's database changes (called by the main window)
    void clearOldDBConnection(QString name);
    void resetOldConnection(QString userId);

signals:
    void mouseClicked(bool fromManyUsers, int msgCnt, int callCnt, QString contactId);
    void messageOrCallHasBeenReadOnBubble(QString extNo);
    void clearTray();
    // answered through a direct connection: *rv is set when the emission returns
    void isSilence(QString cid, bool *rv);

public slots:
    void setContentForMessageBox(QSharedPointer<Message> message);
    void setContentForMessageBoxCall(QString name, QString _number);
    void resetWindowAndHide();
    void setShowDuration(int duration);
    void trayCleared();
    void trayRefreshCalls();
    void trayChangeIco(int icoCode);
    // the PBX removed these messages (their message ids and MIds) from its history: an
    // announcement of one of them is taken back, the others stay as if it had never come
    void followRemovedMessages(QStringList smsIds, QStringList mIds);

private slots:
    void on_pushButton_clicked();
    void onTimerTimeout();
    void onIcoTimerTimeout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void getDataFromMessageNumber(const QString &number, const QString &conferenceName, bool several);
    bool isFromAnotherSender(const Message &message) const;
    // puts an announcement on the pop-up (what the public slots do once it is taken)
    void announceMessage(const QSharedPointer<Message> &message);
    void announceCall(const QString &name, const QString &callNumber);
    // counts an announcement; false when it only turned the pop-up compact (another sender's
    // while it stays until clicked)
    bool countAnnouncement(int &count, bool fromAnotherSender);
    void showTitle();
    void showBody(QString text, int fontSize, bool cutByCharacters);
    void showAtCorner();
    // where a pop-up of this size stands in the usable area, clear of the window kept clear of
    // the corner, or beside the main window; then kept clear of the other open windows' buttons
    QPoint placeFor(const QSize &size, const QRect &area) const;
    QPoint placeBesideWindow(const QSize &size, const QRect &area) const;
    void enterCompactMode();
    void resetContent();
    // picture: one of the pop-up's pictures, by name
    void setIcon(const char *picture);

    Ui::MessageBoxSMS *ui;
    QString userId;
    QTimer showTimer;
    QTimer icoTimer;
    // places the pop-up again after another window opened, moved or changed its size
    QTimer replaceTimer;
    int duration = 10000;
    bool fromManyUsers = false;
    int msgCount = 0;
    int callCount = 0;
    int titleLength = 0;
    QString number;
    QString contactId;
    QString conferenceId;
    QString titleHtml;
    QString shownFileId;
    QSqlDatabase db;
    QPointer<QWidget> clearOfWindow;
    QPointer<QWidget> clearOfBar;
    int previousIcoCode = 0;
    int currentIcoCode = 0;
    // what the pop-up announces since it was last reset, in order: a message, or a missed call
    // (no message)
    struct Announcement
    {
        QSharedPointer<Message> message;
        QString callName;
        QString callNumber;
    };
    QVector<Announcement> announced;
    // SMS ids of the latest messages announced
    QStringList recentSmsIds;
    static constexpr int recentSmsIdsKept = 64;
};
