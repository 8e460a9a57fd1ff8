#pragma once
// Builds the rich-text bubble of one conversation row from its item roles: chat and SMS with
// their delivery ticks, calls, files in every transfer state, locations, group events, notices
// and the typing row. Message texts are escaped, marked for the search and linked here.
//
// Every value that comes from outside the program (texts, names, paths, coordinates) is HTML-
// escaped before it enters a bubble, so a peer's mark-up or anchor text shows as plain text;
// the anchors ("##SAVE_FILE##" and the others) are written only by this class.

#include <QCache>
#include <QMargins>
#include <QMultiHash>
#include <QObject>
#include <QPersistentModelIndex>
#include <QRegExp>
#include <QSqlDatabase>

class QFont;
class QModelIndex;

class ConversationManipulation : public QObject
{
    Q_OBJECT
public:
    ConversationManipulation();

    void setPartnerNumber(const QString &number) { partnerNumber = number; }
    void setDatabase(const QSqlDatabase &db) { database = db; }

    QString createBubble(const QModelIndex &index);
    // The bubble's HTML and where it sits in a row of width w. mode 2: margins for the editor
    // (inner = outer), mode 1: for painting (inner = outer - 1).
    QString getBubbleHtmlAndMargins(const QModelIndex &index, int w, int mode, QMargins &outer, QMargins &inner);
    // members named in a group event ("ADD..." or "DEL..."), one HTML line each
    QString findNamesForConferenceParts(QString text);

    QString convertToHtml(QString text, bool onlyAmpersands);
    QString highlightSearchText(QString text, const QString &searchText);
    void insertLinks(QString &text);

    static bool getCallDescription(int hType, QString &description, QString &icon);
    static QString chooseMessageStatusIcon(int status, int report, bool unread, bool sms);
    static QString chooseStatusIconForConference(int deliveryCode);
    // the row is the user's own message marked "not sent", which can be sent again
    static bool canSendAgain(const QModelIndex &index);

    // The transfer state and the path of the file a file row's bubble shows: the row's own, except
    // for the sender's own file whose copy back from the server failed while the file is still
    // where it was sent from: that file, as stored.
    static int shownFile(const QModelIndex &index, QString *path);

    // width of the row left for a bubble's text
    static constexpr int kTextMargin = 47;
    // "Roboto" 11 pt: the default font of every document that lays out a bubble or a label
    static QFont bubbleFont();

signals:
    // the picture a row's bubble waited for is decoded or refused: the row is measured again
    void rowPictureSettled(const QModelIndex &index);

private:
    // The source of a picture of a file in a bubble: the file's own URL once it is decoded, a
    // placeholder while it is (the row is told when it is done), empty when the file is refused
    // as a picture.
    QString pictureSource(const QString &path, const QModelIndex &index);
    QString messageText(const QModelIndex &index);
    QString fileCell(const QModelIndex &index, bool own);
    // why the user's own file did not go, and the offer to send it again while it is there
    QString uploadFailure(const QModelIndex &index);
    QString groupEventCell(const QModelIndex &index);
    QString locationCell(const QModelIndex &index, bool own);
    QString callCell(const QModelIndex &index, int hType, const QString &description, const QString &icon);

    QRegExp urlPattern;
    QRegExp mailPattern;
    QRegExp tldPattern;
    QString partnerNumber;
    QSqlDatabase database;
    // A message's text as its bubble shows it (escaped, marked for the search, linked) by the text
    // and the search's words: the patterns that find the links cost more than the rest of the
    // bubble, and rows are built again for every measuring and every paint while a long
    // conversation scrolls.
    QCache<QString, QString> shownTexts{4000};
    // rows whose bubble shows a placeholder, by the file whose picture they wait for
    QMultiHash<QString, QPersistentModelIndex> waitingRows;
};
