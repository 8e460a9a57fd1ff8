#pragma once
// Shared by the tests of the links, search and day navigation of a conversation: a user database
// with a conversation with Anna (201) that holds every kind of bubble over three days, a few rows
// more for the message details and a group of the user's, and the real messaging window over it.

#include "appglobals.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "conversationfixture.h"
#include "conversationitemform.h"
#include "myfastlistview.h"
#include "ntresources.h"
#include "richtextlinks.h"
#include "singlemessagingwidget.h"
#include "startup.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBrowser>

namespace LinksFixture {

using namespace ConversationFixture;

inline QString at(int daysBack, const char *time)
{
    return QDate::currentDate().addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

inline bool run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

// The database of user 301 under dir, the files of its conversation under dir + "/files".
inline bool prepare(const QString &dir, QSqlDatabase &db)
{
    if (!openDatabase(dir, QStringLiteral("301"), db) || !ntResourcesAvailable())
        return false;
    StartUp::applyFont(*qApp);
    AppGlobals::initGpsPermissionSettings();
    AppGlobals::initEmojiSettings();
    AppGlobals::setRegisterInfoReceived(true);
    qRegisterMetaType<QList<QStandardItem *>>();
    QSettings().setValue(QStringLiteral("User/RecAccess"), true);
    const QString folder = dir + QStringLiteral("/files");
    if (!fillSample(db, folder))
        return false;
    QDir().mkpath(folder + QStringLiteral("/2"));
    QFile offer(folder + QStringLiteral("/2/offer.pdf"));
    if (!offer.open(QIODevice::WriteOnly) || offer.write("%PDF-1.4 the offer\n") <= 0)
        return false;
    offer.close();

    // The user's own files where they were sent from: one on the server whose copy back could
    // not be fetched, one the file server refused (as the transfers leave their rows).
    const QString own = dir + QStringLiteral("/own");
    QDir().mkpath(own);
    for (const char *name : {"price list.pdf", "backup.iso"}) {
        QFile file(own + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write("the user's own file\n") <= 0)
            return false;
    }
    const int fetchedInVain = attachment(db, 1, 3, QStringLiteral("price list.pdf"), QStringLiteral("srv.pdf"),
                                         folder + QStringLiteral("/5/price list.pdf"), 4);
    const int refused = attachment(db, 1, 2, QStringLiteral("backup.iso"), QString(),
                                   folder + QStringLiteral("/6/backup.iso"), 3);
    QSqlQuery ownFiles(db);
    ownFiles.prepare(QStringLiteral("UPDATE attachments SET localPath = ?, failure = ? WHERE id = ?"));
    ownFiles.addBindValue(QVariantList{own + QStringLiteral("/price list.pdf"), own + QStringLiteral("/backup.iso")});
    ownFiles.addBindValue(QVariantList{QVariant(QVariant::String),
                                       QStringLiteral("The file server refused the file as too large.")});
    ownFiles.addBindValue(QVariantList{fetchedInVain, refused});
    if (!ownFiles.execBatch())
        return false;
    Row file = textRow(320, 18, QString(), at(1, "10:00:00"));
    file.attachmentId = fetchedInVain;
    Row big = textRow(321, 18, QString(), at(1, "10:05:00"));
    big.attachmentId = refused;
    if (!insert(db, file) || !insert(db, big))
        return false;

    // an own message read at noon, and a location with a latitude beyond the pole
    Row r = textRow(300, 18, QStringLiteral("See you at noon"), at(1, "11:00:00"));
    bool ok = insert(db, r) && run(db, QStringLiteral("UPDATE history SET DisplayedDate = '") + at(1, "12:30:00") +
                                           QStringLiteral("' WHERE MId = 300"));
    r = textRow(301, 17, QString(), at(1, "09:05:00"));
    r.attachmentId = attachment(db, 2, 1, QStringLiteral("91.5"), QStringLiteral("21.0122"), QString(), 7);
    ok = ok && insert(db, r);
    r = textRow(302, 17, QStringLiteral("Prices at HTTP://Example.com/Prices"), at(0, "08:20:00"));
    ok = ok && insert(db, r);

    // the user's group 77: one message to three participants, read by one of them
    ok = ok && contact(db, 6, QStringLiteral("<b>Bold</b> & Co"), QStringLiteral("306"));
    const QStringList to = {QStringLiteral("201"), QStringLiteral("305"), QStringLiteral("306")};
    for (int i = 0; i < to.size(); ++i) {
        r = textRow(310 + i, 18, QStringLiteral("Agenda for Monday"), at(0, "08:30:00"));
        r.number = to.at(i);
        r.conferenceId = QStringLiteral("77"), r.conferenceMsgId = QStringLiteral("G900");
        r.conferenceParts = QStringLiteral("l301;201;305;306"), r.conferenceType = 1;
        r.unread = i == 0 ? 0 : 1;
        ok = ok && insert(db, r);
    }
    return ok && run(db, QStringLiteral("UPDATE history SET conferenceName = 'Planning', DisplayedDate = '") +
                             at(0, "08:40:00") + QStringLiteral("' WHERE MId = 310"));
}

// the first row of the conversation whose role holds value
inline QModelIndex rowWhere(SingleMessagingWidget *c, int role, const QVariant &value)
{
    QStandardItemModel *model = c->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(role) == value || (value.type() == QVariant::String && index.data(role).toString() == value.toString()))
            return index;
    }
    return QModelIndex();
}

// The editor that the list opens over the row under the mouse; the row is scrolled into view.
inline ConversationItemForm *hover(SingleMessagingWidget *c, const QModelIndex &index)
{
    MyFastListView *list = c->listView();
    list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    const QRect rect = list->visualRect(index);
    if (!rect.isValid())
        return nullptr;
    QMouseEvent move(QEvent::MouseMove, rect.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    return qobject_cast<ConversationItemForm *>(list->indexWidget(index));
}

// Where an image of a bubble's text stands on the screen, as the row's editor lays it out; empty
// when the text has no such image.
inline QRect imageOnScreen(QTextBrowser *browser, const char *name)
{
    const QRect local = firstCharacterRect(browser, [name](const QTextCharFormat &format) {
        return format.isImageFormat() && format.toImageFormat().name().contains(QLatin1String(name));
    });
    return local.isNull() ? QRect() : QRect(browser->viewport()->mapToGlobal(local.topLeft()), local.size());
}

// the link targets of a bubble's text
inline QStringList hrefsOf(const QString &html)
{
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*([\"'])(.*?)\\1"));
    QStringList found;
    for (auto it = href.globalMatch(html); it.hasNext();)
        found << it.next().captured(2);
    return found;
}

// The bubble's own link that begins with prefix, clicked in the row's editor; false when the
// bubble has none.
inline bool clickOwnLink(SingleMessagingWidget *c, const QModelIndex &index, const QString &prefix)
{
    ConversationItemForm *form = hover(c, index);
    if (!form)
        return false;
    for (const QString &target : hrefsOf(form->text())) {
        if (target.startsWith(prefix)) {
            // the row's link handler itself: through a synthetic click the details' tool tip
            // does not stay up offscreen
            form->on_textBrowser_anchorClicked(QUrl(target));
            return true;
        }
    }
    qWarning() << "no link" << prefix << "in" << form->text();
    return false;
}

// the text of the tool tip on the screen, empty when none is shown
inline QString shownTip()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return static_cast<QLabel *>(w)->text();
    return QString();
}

// the messaging window of user 301 with Anna's conversation open and read whole
inline SingleMessagingWidget *openAnna(ChatterlyWindow *w)
{
    w->resetOldConnection(QStringLiteral("301"));
    w->changeToConnected();
    w->resize(1000, 700);
    w->show();
    w->createNewMessagingTabFromContactList(QStringLiteral("1"));
    SingleMessagingWidget *c = w->conversation(QStringLiteral("1"));
    if (c && !QTest::qWaitFor([c] { return c->isFullyLoaded(); }, NtTry::limit(10000)))
        return nullptr;
    return c;
}

} // namespace LinksFixture
