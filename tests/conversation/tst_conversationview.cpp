// The conversation list over a model filled from a real database file: the delegate's bubbles,
// the editor over the hovered row and its anchors, the list's scrolling and bottom tracking, and
// the overlays (search bar, calendar, date header, scroll-down button).
#include "../common/timerpass.h"
#include "conversationfixture.h"
#include "conversationitemdelegate.h"
#include "conversationitemform.h"
#include "findinchatwidget.h"
#include "messagebeingwrittenwidget.h"
#include "myfastlistview.h"
#include "mycalendarwidget.h"
#include "ntresources.h"
#include "startup.h"
#include "transparentbuttonwidget.h"

#include "chatterlytextbrowser.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedPointer>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

using namespace ConversationFixture;

// Lets the two Qt types travel through the data table of searchBarKeys, whose addColumn and QFETCH
// need them as metatypes. The macro has to stand at global scope, hence its place before the
// unnamed namespace.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// the delegate, noting every row it measures
class CountingDelegate : public ConversationItemDelegate
{
public:
    using ConversationItemDelegate::ConversationItemDelegate;
    // Mutable because sizeHint is const. As a set it counts a row once however often the view asks
    // for it; the tests clear it between steps to see what a single scroll or resize costs.
    mutable QSet<int> measured;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Noted before the base class answers, so the set tells which rows the view asked about,
        // however the base class finds the size.
        measured.insert(index.row());
        return ConversationItemDelegate::sizeHint(option, index);
    }
};

// Builds a row without the database. Types 18 and 20 are marked as outgoing, any other type, such
// as 17 or 5, as incoming. The item has no owner until it is appended to a model.
QStandardItem *message(int mId, int hType, const QString &text)
{
    return item({{SourceRole, 2}, {HTypeRole, hType}, {OutgoingRole, hType == 18 || hType == 20}, {TextRole, text},
                 {MIdRole, QString::number(mId)}, {StartTimeRole, QStringLiteral("2024-03-05 10:05:33")}});
}

// the editor of the model's first row, as the list opens it, in a shown window
QWidget *openEditor(QWidget &host, ConversationItemDelegate &delegate, const QModelIndex &index, int height)
{
    // Follows the order in which a view opens an editor: create, fill with data, place. The editor
    // is a child of host and is deleted with it unless the test deletes it first. Null comes back
    // when the window was not exposed in time, so callers verify the pointer before they use it.
    host.resize(500, 200);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 500, height);
    QWidget *editor = delegate.createEditor(&host, option, index);
    delegate.setEditorData(editor, index);
    editor->setGeometry(option.rect);
    host.show();
    return NtTry::exposed(&host) ? editor : nullptr;
}

// the first and last column of the row's pixels in the colour
QPair<int, int> extentOf(const QImage &image, int y, QColor colour)
{
    // Both stay -1 when the colour does not occur in that line of pixels, which bubbleColours uses
    // as its test. Only exact matches count, so pixels blended at a rounded edge are left out.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (QColor(image.pixel(x, y)) == colour) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

QImage paintRow(ConversationItemDelegate &delegate, const QModelIndex &index, int width)
{
    QStyleOptionViewItem option;
    // The height of 1000 is a placeholder: the size hint is asked for with the real width, and the
    // rectangle is then cut to the height it returned, as a view would do before painting.
    option.rect = QRect(0, 0, width, 1000);
    const QSize size = delegate.sizeHint(option, index);
    option.rect = QRect(0, 0, width, size.height());
    QImage image(width, size.height(), QImage::Format_RGB32);
    // A fresh image has undefined pixels. White differs from the bubble colours the tests look
    // for, so what is found was painted by the delegate.
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

// Sends an angle delta without a pixel delta, as a plain mouse wheel does; 120 is one notch and a
// positive value turns it up. The event is delivered before the function returns, so the caller
// can read the scroll bar straight away.
void wheel(QAbstractScrollArea *view, int delta, Qt::Orientation orientation = Qt::Vertical)
{
    const QPoint at = view->rect().center();
    const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(view->viewport(), &event);
}

// Delivers a move with no button held directly to the viewport, without touching the real pointer.
// Handlers have run when it returns, which lets the tests check the hovered row or the cursor
// without waiting.
void mouseMove(QWidget *viewport, const QPoint &at)
{
    QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// the list shown with the model, laid out and scrolled to its bottom as it opens
bool showList(MyFastListView &view, QAbstractItemModel *model, int height)
{
    // The model must be taller than the view: success means a scroll bar with a range above 0 that
    // stands at its maximum. A short or empty model gives false after the time limit, so
    // emptyViewStaysAtTheBottom shows its view by itself.
    view.resize(420, height);
    view.setModel(model);
    view.show();
    if (!NtTry::exposed(&view))
        return false;
    view.requestUpdate();
    QScrollBar *bar = view.verticalScrollBar();
    return QTest::qWaitFor([bar] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }, NtTry::limit(2000));
}

int openEditors(const MyFastListView &view)
{
    // Counts visible forms, because an editor that was closed may remain as a hidden child until
    // its deferred deletion runs.
    int n = 0;
    for (auto *form : view.viewport()->findChildren<ConversationItemForm *>())
        n += form->isVisible() ? 1 : 0;
    return n;
}

} // namespace

// The tests share the database connection but build their own model, delegate and view. Where a
// list is shown, the model and the delegate are declared ahead of the view, so the view is
// destroyed first and never outlives what it points to. The order of the groups follows the
// layers: delegate, editor, list, overlays.
class TestConversationView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One connection for the loader and all delegates. It is opened in initTestCase and released
    // in cleanupTestCase.
    QSqlDatabase m_db;

    // a conversation of n text messages over several days, loaded from the database
    QStandardItemModel *conversation(int n)
    {
        QSqlQuery query(m_db);
        // Empties the table first, so ids can start at 1 again and no test sees the rows of an
        // earlier one.
        query.exec(QStringLiteral("DELETE FROM history"));
        // One transaction for all rows, so that 400 inserts are written with a single commit.
        m_db.transaction();
        for (int i = 0; i < n; ++i) {
            Row r;
            r.id = i + 1;
            // Every third message, starting with the first, is an outgoing 18; the rest are
            // incoming 17.
            r.hType = i % 3 == 0 ? 18 : 17;
            // Ten messages share a day and each is a minute later than the one before: i = 25
            // falls on 3 March 2024 at 09:25, i = 399 on 9 April at 15:39. The dates therefore
            // only ever go forward.
            r.start = QDateTime(QDate(2024, 3, 1).addDays(i / 10), QTime(9, 0).addSecs(i * 60))
                          .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            // Every fourth text is long, so the rows differ in height and the list cannot get by
            // with a single one.
            r.text = i % 4 == 0 ? QStringLiteral("A longer message that takes some room in its bubble, number %1").arg(i)
                                : QStringLiteral("Message %1").arg(i);
            insert(m_db, r);
        }
        m_db.commit();
        // The caller owns the returned model; the tests put it into a QScopedPointer. It can hold
        // more rows than n, because separators are loaded along with the messages.
        return load(m_db);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ntResourcesAvailable());
        // The font is set before any row is measured, since heights, wrapping and widths in the
        // tests depend on it.
        StartUp::applyFont(*qApp);
        QVERIFY(m_dir.isValid());
        QVERIFY(openDatabase(m_dir.path(), QStringLiteral("502"), m_db));
    }

    void cleanupTestCase()
    {
        // The member's handle is dropped first, as the connection should have no user left when it
        // is removed.
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

    // ---- delegate ---------------------------------------------------------------------------

    void dayLabels()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // the label's text inside its grey mark-up
        const auto label = [](const QDateTime &d) -> QString {
            // Strips the mark-up and keeps the text: the opening tag has 28 characters and the
            // closing one 7, so a 40 character label for today gives mid(28, 5), "Today". When a
            // tag is missing, the returned text says so, and the comparison fails with the real
            // label in its message.
            QString text = ConversationItemDelegate::createDayLabel(d);
            const QString open = QStringLiteral("<font size = 2 color = gray>");
            const QString close = QStringLiteral("</font>");
            if (!text.startsWith(open) || !text.endsWith(close))
                return QStringLiteral("mark-up missing: ") + text;
            return text.mid(open.size(), text.size() - open.size() - close.size());
        };
        QCOMPARE(label(now), QStringLiteral("Today"));
        QCOMPARE(label(now.addDays(-1)), QStringLiteral("Yesterday"));
        QCOMPARE(label(now.addDays(1)), QStringLiteral("Yesterday"));
        QCOMPARE(label(QDateTime()), QStringLiteral("Today"));
        const QDateTime before = now.addDays(-2);
        // On 1 and 2 January the day before yesterday belongs to the old year and its label
        // carries that year, so these checks apply only when both days fall in the same year.
        if (before.date().year() == now.date().year()) {
            const QString text = label(before);
            QVERIFY2(!text.contains(QString::number(now.date().year())), qPrintable(text));
            QVERIFY2(text.endsWith(QLatin1Char('(') + QLocale().dayName(before.date().dayOfWeek()) +
                                   QLatin1Char(')')),
                     qPrintable(text));
        }
        // written as the language of the program writes a date (not the system's): the day without
        // a leading zero, the ordinal dot where the language has one, the weekday whole
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        // The 3rd of June has a one-digit day, which would show a leading zero. Last year's date
        // tests the form with the year, this year's the form without it.
        const QDateTime lastYear(QDate(now.date().year() - 1, 6, 3), QTime(12, 0));
        const QString year = QString::number(lastYear.date().year());
        const QDateTime thisYear(QDate(now.date().year(), 6, 3), QTime(12, 0));
        // %1 marks the place of the year, which in Croatian is followed by a dot of its own. In a
        // run during 2024 the Polish row expects "3 czerwca 2023 (sobota)" for last year's date.
        const struct
        {
            QLocale::Language language;
            QLocale::Country country;
            const char *month;
            const char *monthWithYear;
        } languages[] = {{QLocale::English, QLocale::UnitedStates, "June 3", "June 3, %1"},
                         {QLocale::Polish, QLocale::Poland, "3 czerwca", "3 czerwca %1"},
                         {QLocale::Croatian, QLocale::Croatia, "3. lipnja", "3. lipnja %1."},
                         {QLocale::Slovak, QLocale::Slovakia, "3. júna", "3. júna %1"},
                         {QLocale::Slovenian, QLocale::Slovenia, "3. junij", "3. junij %1"}};
        for (const auto &language : languages) {
            // Must come before the locale below is constructed: a default-constructed QLocale
            // takes the default of that moment, and the weekday expected from it has to be in the
            // same language as the label.
            QLocale::setDefault(QLocale(language.language, language.country));
            const QLocale locale;
            QCOMPARE(label(lastYear), QString::fromUtf8(language.monthWithYear).arg(year) + QStringLiteral(" (") +
                                          locale.dayName(lastYear.date().dayOfWeek()) + QLatin1Char(')'));
            // From 2 to 4 June the date lies within a day of now and the label is a word such as
            // "Today", so the written form is compared on other days only.
            if (thisYear.date().daysTo(now.date()) > 1 || thisYear.date().daysTo(now.date()) < -1)
                QCOMPARE(label(thisYear), QString::fromUtf8(language.month) + QStringLiteral(" (") +
                                              locale.dayName(thisYear.date().dayOfWeek()) + QLatin1Char(')'));
        }
    }

    void trailingSeparatorReadsToday()
    {
        // the last message is of an earlier day: the list ends with today's separator
        QScopedPointer<QStandardItemModel> model(conversation(3));
        // The three messages all date from 1 March 2024, so the last row of the model is not a
        // message but the separator that the loader put after them.
        const QModelIndex last = model->index(model->rowCount() - 1, 0);
        QVERIFY(last.data(DaySeparatorRole).toBool());
        const QDateTime at =
            QDateTime::fromString(last.data(StartTimeRole).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY(ConversationItemDelegate::createDayLabel(at).contains(QLatin1String("Today")));
    }

    void bubbleSidesAndWrapping()
    {
        QStandardItemModel model;
        model.appendRow(message(1, 18, QStringLiteral("Short one")));
        // another kind of incoming message that shows ticks as well, so both bubbles hold the same
        model.appendRow(message(2, 5, QStringLiteral("Short one")));
        // 40 repeats of 15 characters make 600, far more than fits into one line at a width of
        // 500.
        model.appendRow(message(3, 17, QStringLiteral("A long message ").repeated(40)));
        ConversationItemDelegate delegate(m_db);
        const int w = 500;
        // Own and incoming messages are told apart by where the bubble sits: at a row width of 500
        // the own one must end at about 490 and the other one start at about 10. Both are read in
        // the middle of the row, along one line of pixels.
        const QImage own = paintRow(delegate, model.index(0, 0), w);
        const QImage other = paintRow(delegate, model.index(1, 0), w);
        const auto ownSpan = extentOf(own, own.height() / 2, QColor(231, 255, 219));
        const auto otherSpan = extentOf(other, other.height() / 2, QColor(247, 247, 247));
        // the pen is 2 pixels wide around the bubble's rectangle
        QVERIFY2(qAbs(ownSpan.second - (w - 10)) <= 1, qPrintable(QString::number(ownSpan.second)));
        QVERIFY2(qAbs(otherSpan.first - 10) <= 1, qPrintable(QString::number(otherSpan.first)));
        // The same text with the same ticks has to give bubbles of equal width on either side.
        QCOMPARE(ownSpan.second - ownSpan.first, otherSpan.second - otherSpan.first);

        // a long text wraps at the row width less 47 and grows downwards
        const QImage wrapped = paintRow(delegate, model.index(2, 0), w);
        // Read 12 pixels below the top, a line near the bubble's upper end. The bound works out as
        // 500 - 47 + 12 + 2 = 467: the wrapping width, the offset on the left and the pen.
        const auto span = extentOf(wrapped, 12, QColor(247, 247, 247));
        QVERIFY2(span.second <= w - 47 + 12 + 2, qPrintable(QString::number(span.second)));
        QVERIFY(wrapped.height() > 3 * own.height());
    }

    void separatorAndTypingRowHeights()
    {
        QStandardItemModel model;
        auto *day = new QStandardItem;
        day->setData(1, DaySeparatorRole);
        day->setData(QStringLiteral("2024-03-05 10:05:33"), StartTimeRole);
        model.appendRow(day);
        auto *unread = new QStandardItem;
        unread->setData(1, UnreadSeparatorRole);
        model.appendRow(unread);
        model.appendRow(typingRow(1));
        ConversationItemDelegate delegate(m_db);
        // A narrow and a wide row give the same heights, since separators and the typing row do
        // not wrap. The height of 10 in the option must not matter either.
        for (int width : {200, 700}) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, width, 10);
            QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(), 30);
            QCOMPARE(delegate.sizeHint(option, model.index(1, 0)).height(), 30);
            QCOMPARE(delegate.sizeHint(option, model.index(2, 0)).height(), 40);
        }
    }

    // The rows also fix which colour wins: a group event overrides the colour of a received
    // message, and the current search hit overrides the group event.
    void bubbleColours_data()
    {
        QTest::addColumn<int>("hType");
        QTest::addColumn<QString>("typeMsg");
        QTest::addColumn<int>("attType");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("received") << 17 << "1" << 0 << false << QColor(247, 247, 247);
        QTest::newRow("own") << 18 << "1" << 0 << false << QColor(231, 255, 219);
        QTest::newRow("own notice") << 18 << "101" << 0 << false << QColor(254, 232, 216);
        QTest::newRow("group event") << 17 << "1" << 3 << false << QColor(254, 232, 216);
        QTest::newRow("current hit over a group event") << 17 << "1" << 3 << true << QColor(199, 210, 242);
    }

    void bubbleColours()
    {
        QFETCH(int, hType);
        QFETCH(QString, typeMsg);
        QFETCH(int, attType);
        QFETCH(bool, current);
        QFETCH(QColor, colour);
        QStandardItemModel model;
        QStandardItem *item = message(1, hType, QStringLiteral("Hello"));
        item->setData(typeMsg, HTypeMsgRole);
        // 0 stands for a message without an attachment; its attachment roles are then left unset
        // rather than set to 0.
        if (attType) {
            item->setData(true, HasAttachmentRole);
            item->setData(attType, AttTypeRole);
            item->setData(QStringLiteral("ABB201"), AttNameRole);
        }
        item->setData(current, SearchCurrentRole);
        model.appendRow(item);
        ConversationItemDelegate delegate(m_db);
        const QImage image = paintRow(delegate, model.index(0, 0), 400);
        // The bubble's fill has to appear somewhere on the middle line; extentOf gives -1 when it
        // does not.
        QVERIFY(extentOf(image, image.height() / 2, colour).first >= 0);
    }

    void changedRowIsMeasuredAfresh()
    {
        QStandardItemModel model;
        model.appendRow(message(1, 17, QStringLiteral("Short")));
        ConversationItemDelegate delegate(m_db);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 400, 10);
        const int before = delegate.sizeHint(option, model.index(0, 0)).height();
        // Asked twice without a change, the delegate must give the same height again.
        QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(), before);
        // The row keeps its index and id and only its text changes, so a height remembered for the
        // row would now be wrong. Going back to the short text afterwards must bring back the
        // first height exactly.
        model.setData(model.index(0, 0), QStringLiteral("Now a much longer text ").repeated(12), TextRole);
        QVERIFY(delegate.sizeHint(option, model.index(0, 0)).height() > 2 * before);
        model.setData(model.index(0, 0), QStringLiteral("Short"), TextRole);
        QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(), before);
    }

    // ---- editor -----------------------------------------------------------------------------

    void menuOverAnAnchorWithoutEntry()
    {
        // a group-call anchor offers nothing to copy: no menu, no copy, the lock is let go, and
        // the right click is left to what lies beneath (the row's own menu)
        ChatterlyTextBrowser browser;
        browser.resize(300, 80);
        browser.setHtml(QStringLiteral("<a href=\"##CALL_CONFERENCE##\">Join the call</a>"));
        browser.show();
        QVERIFY(NtTry::exposed(&browser));
        QSignalSpy copied(&browser, &ChatterlyTextBrowser::copyToClipboard);
        QSignalSpy lock(&browser, &ChatterlyTextBrowser::setLockEditors);
        const QPoint at = anchorPoint(&browser, QStringLiteral("##CALL_CONFERENCE##"));
        // The position is given in viewport coordinates, like the result of anchorPoint, and once
        // more in screen coordinates. The event is sent to the viewport, where a text browser
        // receives its mouse input.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, browser.viewport()->mapToGlobal(at));
        QApplication::sendEvent(browser.viewport(), &event);
        QVERIFY(!QApplication::activePopupWidget());
        // An event object starts out accepted, so finding it ignored shows that the browser
        // refused it.
        QVERIFY(!event.isAccepted());
        QCOMPARE(copied.count(), 0);
        QCOMPARE(lock.count(), 2);
        QCOMPARE(lock.at(0).at(0).toBool(), true);
        QCOMPARE(lock.at(1).at(0).toBool(), false);
    }

    // type is the number behind tEDITOR_ANCHOR_TYPE and param the value expected with it. Type 0
    // means that the anchor must be refused; param is then not compared.
    void anchorActions_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("param");
        QTest::newRow("save") << "##SAVE_FILE##/home/u/files/p" << false << 2 << "/home/u/files/p";
        QTest::newRow("view") << "##VIEW_FILE##/home/u/a b.png" << false << 1 << "/home/u/a b.png";
        QTest::newRow("retry") << "##RETRY_FILE##/home/u/r.doc" << false << 4 << "/home/u/r.doc";
        QTest::newRow("a path holding an anchor keeps it")
            << "##SAVE_FILE##/home/u/x##SAVE_FILE##y" << false << 2 << "/home/u/x##SAVE_FILE##y";
        QTest::newRow("play") << "##PLAY_RECORD##7" << false << 5 << "7";
        // For these anchors the value comes from the row, not from the link: a one-to-one message
        // gives its id 77, a group message "CONF##" followed by its group message id G9, and a
        // group call the conference id UCONF42 without its leading "UCONF".
        QTest::newRow("details, one-to-one") << "##DATE_DETAILS##" << false << 7 << "77";
        QTest::newRow("details, group") << "##DATE_DETAILS##" << true << 7 << "CONF##G9";
        QTest::newRow("group call") << "##CALL_CONFERENCE##" << true << 6 << "42";
        QTest::newRow("send again: the row's message") << "##SEND_AGAIN##" << false << 10 << "S1ROW";
        // The text after the anchor is ignored, so a link cannot make the program send a message
        // other than that of its row.
        QTest::newRow("send again names no other message") << "##SEND_AGAIN##S1OTHER" << false << 10 << "S1ROW";
        // A location needs a latitude, a longitude and a time, separated by commas; the refused
        // rows further down each break one of these, for instance with a latitude of 91, beyond
        // the 90 degrees that exist.
        QTest::newRow("location") << "##VIEW_LOCATION##52.2297,-21.0122,2024-03-05 10:05:33" << false << 8
                                  << "52.2297,-21.0122,2024-03-05 10:05:33";
        // The link arrives with its HTML entity and leaves with a plain "&", as a browser needs
        // it.
        QTest::newRow("web link") << "http://example.com/?a=1&amp;b=2" << false << 3 << "http://example.com/?a=1&b=2";
        QTest::newRow("mail link") << "mailto:anna@example.com" << false << 3 << "mailto:anna@example.com";
        // malformed parameters: nothing is emitted
        QTest::newRow("id with more than digits") << "##PLAY_RECORD##7;8" << false << 0 << "";
        QTest::newRow("empty id") << "##PLAY_RECORD##" << false << 0 << "";
        QTest::newRow("relative path") << "##SAVE_FILE##etc/passwd" << false << 0 << "";
        QTest::newRow("empty path") << "##VIEW_FILE##" << false << 0 << "";
        QTest::newRow("latitude out of range") << "##VIEW_LOCATION##91,0,2024-03-05 10:05:33" << false << 0 << "";
        QTest::newRow("no time") << "##VIEW_LOCATION##52,21" << false << 0 << "";
        QTest::newRow("not a number") << "##VIEW_LOCATION##x,21,2024-03-05 10:05:33" << false << 0 << "";
        QTest::newRow("unknown anchor of ours") << "##EMOJI##x" << false << 0 << "";
    }

    void anchorActions()
    {
        QFETCH(QString, target);
        QFETCH(bool, group);
        QFETCH(int, type);
        QFETCH(QString, param);
        QStandardItemModel model;
        QStandardItem *item = message(77, group ? 17 : 18, QStringLiteral("x"));
        item->setData(QStringLiteral("S1ROW"), SmsIdRole);
        // The conference roles are set for group rows only; whether they exist decides which form
        // "details" takes.
        if (group) {
            item->setData(QStringLiteral("UCONF42"), ConferenceIdRole);
            item->setData(QStringLiteral("G9"), ConferenceMsgIdRole);
        }
        model.appendRow(item);
        tEDITOR_ANCHOR_TYPE kind;
        QString value;
        // A refusal writes a debug line, which has to be announced before the call. QtTest also
        // fails the test if the announced message never comes, so this checks the logging as well.
        if (!type)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("malformed parameter")));
        QCOMPARE(ConversationItemForm::anchorAction(target, model.index(0, 0), kind, value), type != 0);
        // kind and value start without a value and are filled only on success, so they may be read
        // only in this branch.
        if (type) {
            QCOMPARE(int(kind), type);
            QCOMPARE(value, param);
        }
    }

    // These three anchors take their parameter from the row, so with an invalid index there is
    // nothing to act on and the call must return false. Paths and links, in contrast, carry theirs
    // in the target itself.
    void rowAnchorsNeedTheRow()
    {
        tEDITOR_ANCHOR_TYPE kind;
        QString value;
        QVERIFY(!ConversationItemForm::anchorAction(QStringLiteral("##CALL_CONFERENCE##"), QModelIndex(), kind, value));
        QVERIFY(!ConversationItemForm::anchorAction(QStringLiteral("##DATE_DETAILS##"), QModelIndex(), kind, value));
        QVERIFY(!ConversationItemForm::anchorAction(QStringLiteral("##SEND_AGAIN##"), QModelIndex(), kind, value));
    }

    // a click on the file name of a real editor reaches the conversation with the exact path
    void clickOnAnchorEmitsOnce()
    {
        // Holds characters that could be changed on the way through the HTML: quotes, "&", a tag,
        // a letter outside ASCII, and "%41", which would turn into "A" if the link were
        // percent-decoded once too often.
        const QString path = m_dir.path() + QStringLiteral("/files/x/Umowa \"ż\" 100%41 & <b>.pdf");
        QStandardItemModel model;
        model.appendRow(item({{HTypeRole, 17}, {StartTimeRole, QStringLiteral("2024-03-05 10:05:33")},
                              {HasAttachmentRole, true}, {AttTypeRole, 1}, {AttStateRole, 2}, {SubTypeRole, 3},
                              {DirectoryRole, path}, {FileIconRole, fileIconUrl(path)}}));
        QWidget host;
        ConversationItemDelegate delegate(m_db);
        QWidget *editor = openEditor(host, delegate, model.index(0, 0), 120);
        QVERIFY(editor);

        QSignalSpy clicked(&delegate, &ConversationItemDelegate::edytorAnchorClicked);
        auto *browser = editor->findChild<ChatterlyTextBrowser *>();
        // Asks where the link lies in the laid-out document, so the click hits the real anchor;
        // the next line makes sure that there is such a place.
        const QPoint at = anchorPoint(browser, QStringLiteral("##SAVE_FILE##"));
        QVERIFY(at.x() >= 0);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Exactly one signal for one click: a second connection along the way from browser to form
        // to delegate would show up here as 2.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().at(0).value<tEDITOR_ANCHOR_TYPE>(), SAVE_FILE);
        QCOMPARE(clicked.first().at(1).toString(), path);

        // the editor goes: the conversation's selection is cleared at once
        QSignalSpy selected(&delegate, &ConversationItemDelegate::selectedText);
        // Deleting runs the editor's destructor at once, so the signal with the empty selection
        // must already have been sent when the next line reads the spy.
        delete editor;
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().at(0).toString(), QString());
    }

    void selectionReachesTheConversation()
    {
        QStandardItemModel model;
        model.appendRow(message(5, 17, QStringLiteral("select me please")));
        QWidget host;
        ConversationItemDelegate delegate(m_db);
        QWidget *editor = openEditor(host, delegate, model.index(0, 0), 60);
        QVERIFY(editor);
        QSignalSpy selected(&delegate, &ConversationItemDelegate::selectedText);
        auto *browser = editor->findChild<ChatterlyTextBrowser *>();
        // find returns a cursor with the found words selected; setting it on the browser makes the
        // selection change as if the user had marked them.
        QTextCursor cursor = browser->document()->find(QStringLiteral("me please"));
        browser->setTextCursor(cursor);
        QVERIFY(!selected.isEmpty());
        // The selection may be reported more than once while it is being set, so the last report
        // is the one that counts.
        QCOMPARE(selected.last().at(0).toString(), QStringLiteral("me please"));
    }

    // ---- list view --------------------------------------------------------------------------

    void followsNewRowsAtTheBottomOnly()
    {
        QScopedPointer<QStandardItemModel> model(conversation(60));
        CountingDelegate delegate(m_db);
        MyFastListView view(nullptr, &delegate);
        QVERIFY(showList(view, model.data(), 400));
        QVERIFY(view.isOnBottom());

        // rows arrive at the bottom: the last one comes into view
        for (int i = 0; i < 5; ++i)
            model->appendRow(message(1000 + i, 17, QStringLiteral("New %1").arg(i)));
        // The appended rows are laid out by this request, which runs later from the event loop;
        // the check below therefore retries.
        view.requestUpdate();
        const int last = model->rowCount() - 1;
        // A point 5 pixels above the lower edge of the viewport has to lie in the last row.
        QTRY_COMPARE(view.rowAt(view.viewport()->height() - 5), last);

        // the user reads older rows: new rows leave the place alone
        QSignalSpy bottom(&view, &MyFastListView::scrollOnBottom);
        // A third of the way down is far enough from the end that the list must report that it has
        // left the bottom. The spy is created just before, so it holds no signals from opening the
        // list.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 3);
        QVERIFY(!view.isOnBottom());
        QCOMPARE(bottom.last().at(0).toBool(), false);
        QCOMPARE(bottom.last().at(1).toBool(), true);
        QVERIFY(passPostedEvents());
        // The position is recorded after the pending layout has run; taken earlier, it could still
        // move for reasons that have nothing to do with the new rows.
        const int value = view.verticalScrollBar()->value();
        const int top = view.rowAt(0);
        for (int i = 0; i < 5; ++i)
            model->appendRow(message(2000 + i, 17, QStringLiteral("Later %1").arg(i)));
        view.requestUpdate();
        QVERIFY(passPostedEvents()); // the update runs queued, the table's own layout on a zero-timer
        // Both the scroll value and the topmost row must stay: the value alone could be unchanged
        // while rows above had altered their height and moved the text.
        QCOMPARE(view.verticalScrollBar()->value(), value);
        QCOMPARE(view.rowAt(0), top);
        QVERIFY(!view.isOnBottom());
    }

    void measuresOnlyTheRowsInView()
    {
        QScopedPointer<QStandardItemModel> model(conversation(400));
        CountingDelegate delegate(m_db);
        MyFastListView view(nullptr, &delegate);
        QVERIFY(showList(view, model.data(), 300));
        QVERIFY(passPostedEvents());
        const int rows = model->rowCount();
        // the rows in view and nothing far above them
        QVERIFY2(delegate.measured.size() < 40, qPrintable(QString::number(delegate.measured.size())));
        for (int row : qAsConst(delegate.measured))
            QVERIFY2(row > rows - 40, qPrintable(QString::number(row)));

        // scrolled to the middle: the rows now in view are measured, and those the list lays out
        // ahead while it is idle (twice as many as in view, the way it moves); the rest not
        delegate.measured.clear();
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
        QVERIFY(passPostedEvents());
        const int top = view.rowAt(0);
        const int bottom = view.rowAt(view.viewport()->height() - 5);
        QVERIFY(top > 0 && bottom >= top);
        for (int row = top; row <= bottom; ++row)
            QVERIFY2(delegate.measured.contains(row), qPrintable(QString::number(row)));
        const int inView = bottom - top + 1;
        // The rows in view, twice as many laid out ahead, and 4 to spare: with 8 rows in view at
        // most 28 may be measured.
        QVERIFY2(delegate.measured.size() <= 3 * inView + 4, qPrintable(QString::number(delegate.measured.size())));
        // The same allowance as a range, in both directions: with rows 200 to 207 in view, rows
        // 182 to 225 are permitted.
        for (int row : qAsConst(delegate.measured))
            QVERIFY2(row >= top - 2 * inView - 2 && row <= bottom + 2 * inView + 2, qPrintable(QString::number(row)));

        // a resize lays out again without measuring every row
        delegate.measured.clear();
        // The height stays and the width shrinks from 420, so texts wrap differently and the rows
        // in view need new heights. Nothing measured at all would be as wrong as everything
        // measured.
        view.resize(300, 300);
        QTRY_COMPARE(view.width(), 300);
        QVERIFY(passPostedEvents());
        QVERIFY2(!delegate.measured.isEmpty() && delegate.measured.size() < 60,
                 qPrintable(QString::number(delegate.measured.size())));
    }

    // One notch is 120 and moves the list by 30 pixels; a part of a notch counts as a whole one,
    // so 10 moves 30 and -130 moves 60. Turning up lowers the scroll bar's value, hence the
    // opposite signs.
    void wheelScrollsWholeNotches_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("moved");
        QTest::newRow("one notch up") << 120 << -30;
        QTest::newRow("touchpad step") << 10 << -30;
        QTest::newRow("nothing") << 0 << 0;
        QTest::newRow("two notches down") << -240 << 60;
        QTest::newRow("one and a bit down") << -130 << 60;
    }

    void wheelScrollsWholeNotches()
    {
        QFETCH(int, delta);
        QFETCH(int, moved);
        QScopedPointer<QStandardItemModel> model(conversation(60));
        ConversationItemDelegate delegate(m_db);
        MyFastListView view(nullptr, &delegate);
        QVERIFY(showList(view, model.data(), 300));
        // Starts in the middle, so that a move of 60 pixels either way does not run into an end of
        // the range and come out shorter.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
        const int before = view.verticalScrollBar()->value();
        wheel(&view, delta);
        QCOMPARE(view.verticalScrollBar()->value() - before, moved);
    }

    void oneEditorOnTheHoveredRow()
    {
        QScopedPointer<QStandardItemModel> model(conversation(30));
        ConversationItemDelegate delegate(m_db);
        MyFastListView view(nullptr, &delegate);
        QVERIFY(showList(view, model.data(), 400));
        QVERIFY(passPostedEvents());
        // Two different rows that are both in view, one near the lower edge and one in the middle.
        // The moves below aim 5 pixels under the top of the row.
        const int first = view.rowAt(view.viewport()->height() - 20);
        const int second = view.rowAt(view.viewport()->height() / 2);
        QVERIFY(first != second && first >= 0 && second >= 0);
        mouseMove(view.viewport(), QPoint(100, view.rowViewportPosition(first) + 5));
        QCOMPARE(openEditors(view), 1);
        QVERIFY(view.isPersistentEditorOpen(model->index(first, 0)));
        mouseMove(view.viewport(), QPoint(100, view.rowViewportPosition(second) + 5));
        // Still one: opening the editor on the new row has to close the one on the old row in the
        // same step.
        QCOMPARE(openEditors(view), 1);
        QVERIFY(view.isPersistentEditorOpen(model->index(second, 0)));
        QVERIFY(!view.isPersistentEditorOpen(model->index(first, 0)));

        // the context menu's lock keeps it open while the list scrolls; a wheel turn closes it
        view.onSetLockEditors(true);
        // Moving the bar from code stands for a scroll that does not come from the wheel; under
        // the lock the editor must survive it, and the leave event after it.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() - 40);
        QVERIFY(view.isPersistentEditorOpen(model->index(second, 0)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&view, &leave);
        QVERIFY(view.isPersistentEditorOpen(model->index(second, 0)));
        // The wheel is the way out of the lock: it lets go of it and closes the editor, so no
        // editor stays open on a row that has scrolled away.
        wheel(&view, -120);
        QVERIFY(!view.isLocked());
        QVERIFY(!view.isPersistentEditorOpen(model->index(second, 0)));

        // leaving the view closes the editor
        mouseMove(view.viewport(), QPoint(100, 20));
        // The index is taken from the view, since after the scrolling it is not known beforehand
        // which row lies at this point.
        const QModelIndex hovered = view.hoveredIndex();
        QVERIFY(view.isPersistentEditorOpen(hovered));
        QApplication::sendEvent(&view, &leave);
        QVERIFY(!view.isPersistentEditorOpen(hovered));
        QVERIFY(!view.hoveredIndex().isValid());
    }

    void emptyViewStaysAtTheBottom()
    {
        QStandardItemModel model;
        CountingDelegate delegate(m_db);
        MyFastListView view(nullptr, &delegate);
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        // Called before the window is exposed and with no rows, the direct way into the measuring
        // must cope with having no first or last row in view.
        view.resizeVisibleRowsToContents();
        QVERIFY(NtTry::exposed(&view));
        view.requestUpdate();
        QVERIFY(passPostedEvents());
        QVERIFY(delegate.measured.isEmpty());
        // With nothing to scroll the view counts as being at the bottom, so the first rows that
        // arrive are followed.
        QVERIFY(view.isOnBottom());
    }

    // ---- overlays ---------------------------------------------------------------------------

    void searchBar()
    {
        FindInChatWidget bar;
        QSignalSpy search(&bar, &FindInChatWidget::searchTextInChat);
        QSignalSpy cancel(&bar, &FindInChatWidget::searchCancel);
        auto *edit = bar.findChild<QLineEdit *>(QStringLiteral("lineEdit_findText"));
        QTest::keyClicks(edit, QStringLiteral("ab"));
        edit->clear();
        // One signal for each change of the text: "a", "ab" and the emptied field.
        QCOMPARE(search.count(), 3);
        QCOMPARE(search.at(1).at(0).toString(), QStringLiteral("ab"));
        // an emptied text still asks the conversation to clear its marks
        QCOMPARE(search.at(2).at(0).toString(), QString());
        QVERIFY(search.at(2).at(1).toBool());

        bar.setFoundCount(3, 7);
        // The first argument is the current hit and the second the total, shown in that order.
        QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("label_cnt"))->text(), QStringLiteral("3/7"));

        QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButton_openClose")), Qt::LeftButton);
        QCOMPARE(cancel.count(), 1);
    }

    void searchBarKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("button");
        QTest::newRow("Up") << Qt::Key_Up << Qt::KeyboardModifiers() << "pushButton_prev";
        QTest::newRow("Shift+F3") << Qt::Key_F3 << Qt::KeyboardModifiers(Qt::ShiftModifier) << "pushButton_prev";
        QTest::newRow("Down") << Qt::Key_Down << Qt::KeyboardModifiers() << "pushButton_next";
        QTest::newRow("F3") << Qt::Key_F3 << Qt::KeyboardModifiers() << "pushButton_next";
        // An empty button name means that the bar must not handle the key, so handleKey returns
        // false and neither button is released.
        QTest::newRow("Enter is not the bar's") << Qt::Key_Return << Qt::KeyboardModifiers() << "";
    }

    void searchBarKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, button);
        FindInChatWidget bar;
        // The keys are observed through the buttons' released signals, the same way a mouse click
        // takes, so a key and its button cannot drift apart.
        QSignalSpy prev(bar.findChild<QPushButton *>(QStringLiteral("pushButton_prev")), &QPushButton::released);
        QSignalSpy next(bar.findChild<QPushButton *>(QStringLiteral("pushButton_next")), &QPushButton::released);
        // Passed straight to handleKey without a focused widget; the return value tells the caller
        // whether the key has been used up.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCOMPARE(bar.handleKey(&event), !button.isEmpty());
        QCOMPARE(prev.count(), button == QLatin1String("pushButton_prev") ? 1 : 0);
        QCOMPARE(next.count(), button == QLatin1String("pushButton_next") ? 1 : 0);
    }

    void calendarRowsAndCells()
    {
        MyCalendarWidget calendar;
        const QDate day(2024, 3, 5);
        calendar.setCurrentPage(2024, 3);
        calendar.addDateRow(day, 17);
        calendar.addDateRow(day, 21); // replaced
        QCOMPARE(calendar.rowForDate(day), 21);
        // 0 is the answer for a day without an entry.
        QCOMPARE(calendar.rowForDate(QDate(2024, 3, 6)), 0);
        calendar.resize(320, 240);
        calendar.show();
        QVERIFY(NtTry::exposed(&calendar));

        // the day with rows is blue with the hand cursor; a day without rows grey with the arrow
        auto *table = calendar.findChild<QTableView *>();
        // A month page also shows days of the neighbouring months, so a number can occur twice.
        // Row 0 holds the weekday names and is skipped, and a day up to 20 is accepted only in
        // rows 1 to 3: 5 March 2024 is found in row 2, while 5 April in the last row is passed
        // over. No match gives an invalid rectangle, which the check below catches.
        const auto cellOf = [table](const QDate &d) {
            for (int r = 0; r < table->model()->rowCount(); ++r)
                for (int c = 0; c < table->model()->columnCount(); ++c) {
                    const QModelIndex i = table->model()->index(r, c);
                    if (i.data().toInt() == d.day() && r > 0 && (d.day() > 20 || r < 4))
                        return table->visualRect(i);
                }
            return QRect();
        };
        const QRect withRows = cellOf(day);
        const QRect without = cellOf(QDate(2024, 3, 12));
        QVERIFY(withRows.isValid() && without.isValid());
        const QImage shot = table->viewport()->grab().toImage();
        // Read 4 pixels above the cell's lower edge, below the digits, so that the background is
        // compared and not the number. In a cell 30 high that is 11 pixels under its centre.
        QCOMPARE(QColor(shot.pixel(withRows.center() + QPoint(0, withRows.height() / 2 - 4))), QColor(199, 220, 255));
        QCOMPARE(QColor(shot.pixel(without.center() + QPoint(0, without.height() / 2 - 4))), QColor(237, 237, 237));

        mouseMove(table->viewport(), withRows.center());
        QVERIFY(calendar.isHandCursorShown());
        QCOMPARE(calendar.cursor().shape(), Qt::PointingHandCursor);
        mouseMove(table->viewport(), without.center());
        QVERIFY(!calendar.isHandCursorShown());
        QCOMPARE(calendar.cursor().shape(), Qt::ArrowCursor);

        // it hides shortly after the mouse leaves
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&calendar, &leave);
        // The hiding is delayed, so it is waited for, but for no more than half a second.
        QTRY_VERIFY_WITH_TIMEOUT(!calendar.isVisible(), 500);
    }

    void overlayButtonModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("0") << 0 << "Save on disk";
        QTest::newRow("1") << 1 << "Show full size";
        QTest::newRow("2") << 2 << "Fit to window";
        QTest::newRow("3") << 3 << "";
        QTest::newRow("4") << 4 << "Copy to system clipboard";
        QTest::newRow("5") << 5 << "Add contact to desktop";
        QTest::newRow("6") << 6 << "Add new conference to desktop";
        QTest::newRow("7") << 7 << "Remove contact from desktop";
        // The modes are plain numbers from 0 to 10, and the tool tips are compared letter for
        // letter.
        QTest::newRow("8") << 8 << "Edit contact on desktop";
        QTest::newRow("9") << 9 << "Copy confernece as new one";
        QTest::newRow("10") << 10 << "Add to confernece";
    }

    void overlayButtonModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, toolTip);
        TransparentButtonWidget w;
        w.setMode(mode);
        QPushButton *button = w.button();
        QCOMPARE(button->toolTip(), toolTip);
        QCOMPARE(button->text(), QString());
        // Mode 3 is the exception among the modes: it has no icon and no tool tip, its button is
        // disabled, and the widget gets a width range of 140 to 320. It is the mode that
        // dateHeader uses.
        QCOMPARE(button->icon().isNull(), mode == 3);
        if (!button->icon().isNull())
            QVERIFY(!button->icon().pixmap(24, 24).isNull());
        QCOMPARE(button->isEnabled(), mode != 3);
        if (mode == 3) {
            QCOMPARE(w.minimumWidth(), 140);
            QCOMPARE(w.maximumWidth(), 320);
        }
        // a mode that does not exist changes nothing
        w.setMode(11);
        QCOMPARE(button->toolTip(), toolTip);
        QSignalSpy released(&w, &TransparentButtonWidget::buttonReleased);
        // A disabled button does not react to clicks, so mode 3 has no signal to check.
        if (button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(released.count(), 1);
        }
    }

    void dateHeader()
    {
        TransparentButtonWidget header;
        header.setMode(3);
        const QDate today = QDate::currentDate();
        header.setDate(today);
        QCOMPARE(header.button()->text(), QStringLiteral("Today"));
        // The button is the text's width plus 40 and the widget 60 wider still: a text of 50
        // pixels gives a button of 90 and a header of 150.
        const int width = header.button()->fontMetrics().horizontalAdvance(QStringLiteral("Today")) + 40;
        QCOMPARE(header.button()->width(), width);
        QCOMPARE(header.width(), width + 60);
        header.setDate(today.addDays(1));
        QCOMPARE(header.button()->text(), QStringLiteral("Yesterday"));
        header.setDate(today.addDays(-1));
        QCOMPARE(header.button()->text(), QStringLiteral("Yesterday"));
        // Two years back the year always has to be written, whatever today's date is.
        const QDate old(today.year() - 2, 12, 24);
        header.setDate(old);
        QVERIFY2(header.button()->text().startsWith(QLatin1String("24 ")), qPrintable(header.button()->text()));
        QVERIFY(header.button()->text().contains(QString::number(old.year())));
        const QDate before = today.addDays(-2);
        header.setDate(before);
        // In the first two days of January this date lies in the previous year, and the check
        // without the year does not apply.
        if (before.year() == today.year())
            QVERIFY(!header.button()->text().contains(QString::number(today.year())));
    }

    void scrollDownButton()
    {
        MessageBeingWrittenWidget w;
        auto *button = w.findChild<QPushButton *>(QStringLiteral("pushButton_go"));
        QCOMPARE(button->toolTip(), QStringLiteral("Scroll to bottom"));
        QSignalSpy last(&w, &MessageBeingWrittenWidget::goToLast);
        QSignalSpy unseen(&w, &MessageBeingWrittenWidget::goToUnseen);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(last.count(), 1);
        // The flag switches the tool tip and the signal of the same button together; the click
        // below must reach goToUnseen instead of goToLast.
        w.setFunctionGoToLast(false);
        QCOMPARE(button->toolTip(), QStringLiteral("Scroll to new"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(unseen.count(), 1);

        // The unread number switches the button's task as well: 0 brings back the way to the
        // bottom, and a number above it the way to the new messages.
        w.setUnreadNumber(0);
        QCOMPARE(button->toolTip(), QStringLiteral("Scroll to bottom"));
        // Counts pixels of pure red in a grab of the widget, the colour of the badge. With nothing
        // unread there must be none.
        const auto redPixels = [&w] {
            const QImage image = w.grab().toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += QColor(image.pixel(x, y)) == QColor(Qt::red) ? 1 : 0;
            return n;
        };
        QCOMPARE(redPixels(), 0);
        w.setUnreadNumber(150);
        QCOMPARE(button->toolTip(), QStringLiteral("Scroll to new"));
        QVERIFY(redPixels() > 100);
        // The badge shows two digits at most: 150 is cut to 99, while 99 and 98 are shown as they
        // are.
        QCOMPARE(MessageBeingWrittenWidget::badgeText(150), QStringLiteral("99"));
        QCOMPARE(MessageBeingWrittenWidget::badgeText(99), QStringLiteral("99"));
        QCOMPARE(MessageBeingWrittenWidget::badgeText(98), QStringLiteral("98"));
    }
};

// Each data row of the table-driven tests above counts as a test of its own, named after its
// newRow text, and can be run singly as function:row from the command line.
QTEST_MAIN(TestConversationView)
#include "tst_conversationview.moc"
