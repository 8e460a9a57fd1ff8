// The side panel of a group conversation over a real database file, headless: the participants
// built from the parts text, their presence, typing, read and call state, the panel's actions
// and settings (the mute choice reaching user_silence), and the participants list's rows and
// menu as the real list view shows them.
#include "../common/timerpass.h"
#include "documentlines.h"
#include "conferencedatawidget.h"
#include "conferenceitemdelegate.h"
#include "conferenceitemform.h"
#include "conferencepartrole.h"
#include "conversationfixture.h"
#include "appglobals.h"
#include "modalscript.h"
#include "mytreeview.h"
#include "notificationsilencemonitor.h"
#include "richtext.h"
#include "ntresources.h"
#include "pbxinfo.h"
#include "startup.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using namespace ConversationFixture;

namespace {

// The tests compare this id with the first argument of the panel's signals, and the mute test also
// with the cId column of user_silence.
const QString kConference = QStringLiteral("UCONF77");

// display texts of the rows, in order
QStringList rowTexts(const QStandardItemModel *model)
{
    QStringList texts;
    // The trailing "##__EMPTY__##" row is included, so an expected list has to end with it.
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->item(r)->text();
    return texts;
}

// Finds a row by its exact display text, owner mark and case included: the owner 201 is found as
// "l201", not as "201" or "L201". Gives null when no row matches, which most callers use
// unchecked, so the text must fit the parts given to the panel.
QStandardItem *row(const QStandardItemModel *model, const QString &text)
{
    const QList<QStandardItem *> found = model->findItems(text);
    return found.isEmpty() ? nullptr : found.first();
}

// Searches the whole tree below w by object name and type, and gives null when the name or the
// type does not fit. A renamed widget in the form therefore shows up here at run time, not when
// compiling.
template <typename T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// every role of every row, to compare two builds of the same text
QList<QMap<int, QVariant>> snapshot(const QStandardItemModel *model)
{
    QList<QMap<int, QVariant>> rows;
    // Rows are kept in model order, so comparing two snapshots also compares the number of rows
    // and their sorting.
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->itemData(model->index(r, 0));
    return rows;
}

// the pixels of one row as the delegate paints it for a view of that width
QImage paintRow(ConferenceItemDelegate &delegate, QWidget *view, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    const QSize size = delegate.sizeHint(option, index);
    // The row is moved to the origin after its size is known, so areas tested on the image are
    // counted from the row's own top left corner and not from its place in the view.
    option.rect = QRect(QPoint(0, 0), size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

bool uniform(const QImage &image, const QRect &area)
{
    // Compares with the area's first pixel and not with white, so a plain background of another
    // colour passes as empty too. The area has to lie inside the image, since QImage::pixel is
    // undefined outside it.
    const QRgb first = image.pixel(area.topLeft());
    // QRect's bottom and right are the last pixels inside, hence <=: a 14 pixel square starting at
    // 6 covers 6 to 19.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

// The tests share one database, filled once in initTestCase, and build their own panels on it. The
// user is 202, who has no contact row; contacts 1 to 5 hold the numbers 201, 203, 20, 204 and 205.
// Expected row orders, names and presence ids all rest on these five entries, so changing one
// affects several tests.
class TestConversationGroup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;

    // Builds an unparented panel that the caller has to delete. The parts are set last, because
    // setParts sends its refresh signal at once and that signal carries the conference id set
    // before.
    ConferenceDataWidget *panel(const QString &parts, int type = 1)
    {
        auto *p = new ConferenceDataWidget;
        p->setConferenceId(kConference);
        p->setPlaceholderText(QStringLiteral("Sales"));
        p->setConferenceType(type);
        p->setParts(parts);
        return p;
    }

    // the participants list's menu for the row: opened by a press as the list reports it, its
    // entries read, the entry of that text chosen (none: the menu is closed)
    QStringList menuOf(ConferenceDataWidget *p, const QString &rowText, const QString &pick = QString())
    {
        MyTreeView *view = p->view();
        // two presses within the double-click time are a double click to the list, and it
        // ignores the mouse for as long after a press: both timers have run, however late the
        // event loop came to them
        if (!passTimersOf(QApplication::doubleClickInterval()))
            return {QStringLiteral("(timers never ran)")};
        const QModelIndex index = p->model()->indexFromItem(row(p->model(), rowText));
        const QPoint at = view->visualRect(index).center();
        // Moving the mouse over the row is what opens its persistent editor. The second move, one
        // pixel on, gives the list a real change of position inside the same row.
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseMove(view->viewport(), at + QPoint(1, 0));
        if (!view->isPersistentEditorOpen(index))
            return {QStringLiteral("(no editor)")};
        QStringList entries;
        // Queued before the press: if the menu runs its own event loop, the press does not return
        // until the menu closes, so only a timer can read it and close it. The lambda writes to
        // the local entries, which is why the function must not return before it has run.
        QTimer::singleShot(100, this, [&] {
            // Without an open menu the list stays empty, and a caller that compares the entries
            // fails on that.
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *a : menu->actions()) {
                // An entry without text is reported as "[title]"; the expected lists of
                // menuEntries have it in first place.
                entries << (a->text().isEmpty() ? QStringLiteral("[title]") : a->text());
                if (!pick.isEmpty() && a->text() == pick)
                    chosen = a;
            }
            if (chosen)
                menu->setActiveAction(chosen);
            // Return triggers the active action, Escape closes the menu without one. If pick is
            // not among the entries the menu is closed too, so a caller sees no signal instead of
            // a hanging menu.
            QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
        });
        // the list reports a handled press of its rows
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
        // the menu's reader above has surely run before its entries are handed back
        if (!passTimersOf(100))
            return {QStringLiteral("(the menu's reader did not run)")};
        return entries;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ntResourcesAvailable());
        StartUp::applyFont(*qApp);
        QVERIFY(m_dir.isValid());
        QVERIFY(openDatabase(m_dir.path(), QStringLiteral("202"), m_db));
        // The first number is the phone book id that the presence setters take, the last text is
        // the participant's number. Id 1 is 201 here, and id 3 below is 20.
        QVERIFY(contact(m_db, 1, QStringLiteral("Zoe Adams"), QStringLiteral("201")));
        QVERIFY(contact(m_db, 2, QStringLiteral("adam <b>Brown</b>"), QStringLiteral("203")));
        // 20 is the beginning of 201, 203 and the others, so a look-up that compared only the
        // start of a number would mark the wrong row.
        QVERIFY(contact(m_db, 3, QStringLiteral("Twenty"), QStringLiteral("20")));
        // "(" comes before "0" in character order, so this name would sort ahead of the own row's
        // key "00000000" in a plain comparison.
        QVERIFY(contact(m_db, 4, QStringLiteral("(Admin)"), QStringLiteral("204")));
        QVERIFY(contact(m_db, 5, QStringLiteral("O'Brien \"Bob\"; DROP TABLE contacts"), QStringLiteral("205")));
        PBXInfo::setXmlVersion(QStringLiteral("3.9"));
        QVERIFY(PBXInfo::isXmlVersion39());
    }

    // Runs before each test function and each data row. It undoes the version 3.8 set by
    // addAndLeaveByProtocolVersion, and a selection mode left on when deleteAndCallFromTheMenu
    // stops at a failed check.
    void init()
    {
        PBXInfo::setXmlVersion(QStringLiteral("3.9"));
        AppGlobals::setConferenceSelectionMode(false);
    }

    void cleanupTestCase()
    {
        // The member's handle is dropped first, because Qt warns that a connection is still in use
        // when it is removed while a QSqlDatabase copy of it lives.
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

    // ---- the parts text ----

    void partsTextBuildsRows_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("ownerNumber");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<bool>("part");
        const QString end = QStringLiteral("##__EMPTY__##");
        // The empty piece is dropped and the own row 202 comes first. The others follow by name,
        // regardless of case: 203 is "adam <b>Brown</b>" and goes before 201, "Zoe Adams",
        // although 201 stands first in the text and owns the group. The empty row closes the list.
        QTest::newRow("owner, own, empty piece, other")
            << "l201;202;;203" << QStringList{"202", "203", "l201", end} << "201" << false << true;
        QTest::newRow("only separators") << ";;" << QStringList{end} << "" << false << false;
        // A mark alone is no participant: it gives neither a row nor an owner number.
        QTest::newRow("an owner mark without a number") << "l;;" << QStringList{end} << "" << false << false;
        QTest::newRow("a participant twice") << "l201;l201;202" << QStringList{"202", "l201", end} << "201" << false
                                             << true;
        // 204 is "(Admin)", whose name would sort before "00000000"; the own row still has to come
        // first.
        QTest::newRow("a name sorting before the own row") << "204;202" << QStringList{"202", "204", end} << ""
                                                           << false << true;
        // "L" marks an owner as "l" does, and the row's text keeps the letter as written, while
        // the owner number comes without it.
        QTest::newRow("the user owns it, capital mark") << "L202;201" << QStringList{"L202", "201", end} << "202"
                                                        << true << true;
        // Without 202 in the text there is no own row, so the names alone decide the order, and
        // the panel reports that the user is not part of the group.
        QTest::newRow("not a participant") << "l201;203" << QStringList{"203", "l201", end} << "201" << false
                                           << false;
        QTest::newRow("a quote in a number") << "20\"5;202" << QStringList{"202", "20\"5", end} << "" << false
                                             << true;
    }

    void partsTextBuildsRows()
    {
        QFETCH(QString, parts);
        QFETCH(QStringList, rows);
        QFETCH(QString, ownerNumber);
        QFETCH(bool, owner);
        QFETCH(bool, part);
        QScopedPointer<ConferenceDataWidget> p(new ConferenceDataWidget);
        p->setConferenceId(kConference);
        // Both spies are in place before setParts, which sends each signal once during the call.
        QSignalSpy partOf(p.data(), &ConferenceDataWidget::setIamPartOfConference);
        QSignalSpy refresh(p.data(), &ConferenceDataWidget::refreshConferencePartsData);
        p->setParts(parts);
        QCOMPARE(rowTexts(p->model()), rows);
        QCOMPARE(p->getOwnerNumber(), ownerNumber);
        QCOMPARE(p->isOwner(), owner);
        QCOMPARE(partOf.count(), 1);
        QCOMPARE(partOf.first().at(0).toBool(), part);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(refresh.first().at(0).toString(), kConference);
        QStringList participants = rows;
        // The closing row is not a participant, so the refresh signal names one number fewer than
        // the model has rows.
        participants.removeLast();
        QCOMPARE(refresh.first().at(1).toStringList().size(), participants.size());
        // the same text gives the same rows
        const auto first = snapshot(p->model());
        // setParts has to replace the old rows: if it added to them or kept anything from the
        // first build, the snapshots would differ.
        p->setParts(parts);
        QCOMPARE(snapshot(p->model()), first);
    }

    void rowRoles()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l201;202;;203;205")));
        QStandardItemModel *m = p->model();
        QStandardItem *own = row(m, QStringLiteral("202"));
        // This fixed key puts the own row ahead of names that begin with a letter, since digits
        // come before letters.
        QCOMPARE(own->data(PartSortKeyRole).toString(), QStringLiteral("00000000"));
        // The own row carries no name; the delegate writes "You" for it, as rowText checks.
        QVERIFY(!own->data(PartNameRole).isValid());
        QStandardItem *brown = row(m, QStringLiteral("203"));
        // names come from the phone book as they stand; the look-up binds the number
        QCOMPARE(brown->data(PartNameRole).toString(), QStringLiteral("adam <b>Brown</b>"));
        // The key is the name in lower case, so "adam" sorts before "Zoe" although capital letters
        // come first in character order.
        QCOMPARE(brown->data(PartSortKeyRole).toString(), QStringLiteral("adam <b>brown</b>"));
        QCOMPARE(row(m, QStringLiteral("205"))->data(PartNameRole).toString(),
                 QStringLiteral("O'Brien \"Bob\"; DROP TABLE contacts"));
        QStandardItem *ownerRow = row(m, QStringLiteral("l201"));
        // The number role keeps the owner mark. Code that compares it with a plain number has to
        // take the mark off first.
        QCOMPARE(ownerRow->data(PartNumberRole).toString(), QStringLiteral("l201"));
        // 13 is the call state a row has before setPartCallState reaches it.
        QCOMPARE(ownerRow->data(PartCallStateRole).toInt(), 13);
        QCOMPARE(ownerRow->data(PartWritingRole).toBool(), false);
        QCOMPARE(ownerRow->data(PartUserIsOwnerRole).toBool(), false);
        QStandardItem *end = m->item(m->rowCount() - 1);
        QCOMPARE(end->data(PartEmptyRowRole).toString(), QStringLiteral("##__EMPTY__##"));
        QCOMPARE(end->data(PartSortKeyRole), QVariant());
        // participants() gives the order of the parts text with the marks kept and the empty piece
        // dropped, not the sorted order of the rows.
        QCOMPARE(p->participants(), (QStringList{"l201", "202", "203", "205"}));
        // an unknown number is its own name
        p->setParts(QStringLiteral("202;777"));
        QCOMPARE(row(m, QStringLiteral("777"))->data(PartNameRole).toString(), QStringLiteral("777"));
    }

    void ownerFlagWithoutAnOwnerPiece()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l202;201")));
        QVERIFY(p->isOwner());
        // The new text has no owner mark. The owner number is emptied, but isOwner keeps its
        // earlier answer, so the two must not be derived from each other.
        p->setParts(QStringLiteral("201;202"));
        QVERIFY(p->isOwner());
        QCOMPARE(p->getOwnerNumber(), QString());
    }

    void addAndLeaveByProtocolVersion()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l202;201")));
        auto *add = child<QPushButton>(p.data(), "pushButton_addParts");
        auto *leave = child<QPushButton>(p.data(), "pushButton_leaveConference");
        // The panel is not shown here, so isVisible would be false for every child; isHidden tells
        // whether the button itself was hidden.
        QVERIFY(!add->isHidden());
        QVERIFY(leave->isEnabled());
        // Now the user is not in the list: adding disappears, while leaving stays in place but
        // disabled.
        p->setParts(QStringLiteral("l201;203"));
        QVERIFY(add->isHidden());
        QVERIFY(!leave->isEnabled());

        // The version is changed before the second panel is built, and that panel hides both
        // buttons even though the user owns the group.
        PBXInfo::setXmlVersion(QStringLiteral("3.8"));
        QScopedPointer<ConferenceDataWidget> old(panel(QStringLiteral("l202;201")));
        QVERIFY(old->isOwner());
        QVERIFY(child<QPushButton>(old.data(), "pushButton_addParts")->isHidden());
        QVERIFY(child<QPushButton>(old.data(), "pushButton_leaveConference")->isHidden());
    }

    // ---- presence, typing, read and call state ----

    void presenceByPhoneBookId()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l20;201;202")));
        QStandardItemModel *m = p->model();
        // The setters take the phone book id, not the number. The panel looks up the number for
        // the id and marks the row that holds it, whether or not the row has an owner mark.
        p->setPartPhoneState(QStringLiteral("3"), QStringLiteral("BUSY")); // id 3 is number 20
        p->setPartAppState(QStringLiteral("3"), QStringLiteral("BRB"));
        p->setPartCustomState(QStringLiteral("1"), 4);
        p->setPartAppInfo(QStringLiteral("1"), QStringLiteral("<i>away</i>"));
        p->setPartMobileOn(QStringLiteral("1"), 1);
        p->setPartDndState(QStringLiteral("1"), QStringLiteral("On"));
        QCOMPARE(row(m, QStringLiteral("l20"))->data(PartPhoneStateRole).toString(), QStringLiteral("BUSY"));
        QCOMPARE(row(m, QStringLiteral("l20"))->data(PartAppStateRole).toString(), QStringLiteral("BRB"));
        // a state for 20 never marks 201, nor the other way round
        QCOMPARE(row(m, QStringLiteral("201"))->data(PartPhoneStateRole), QVariant());
        // Each setter fills only its own role: the custom state went to id 1, so the row of 20
        // still has none.
        QCOMPARE(row(m, QStringLiteral("l20"))->data(PartCustomStateRole), QVariant());
        QCOMPARE(row(m, QStringLiteral("201"))->data(PartCustomStateRole).toUInt(), 4u);
        QCOMPARE(row(m, QStringLiteral("201"))->data(PartAppInfoRole).toString(), QStringLiteral("<i>away</i>"));
        QCOMPARE(row(m, QStringLiteral("201"))->data(PartMobileOnRole).toInt(), 1);
        QCOMPARE(row(m, QStringLiteral("201"))->data(PartDndStateRole).toString(), QStringLiteral("On"));
        // an id the phone book does not hold, or someone not in the group, changes nothing
        const auto before = snapshot(m);
        p->setPartPhoneState(QStringLiteral("999"), QStringLiteral("RING"));
        p->setPartPhoneState(QStringLiteral("2"), QStringLiteral("RING")); // 203
        // Put unbound into a query, this id would make the condition true for every contact. The
        // unchanged snapshot shows that it is taken as a plain value that matches nobody.
        p->setPartPhoneState(QStringLiteral("1\" OR \"1\"=\"1"), QStringLiteral("RING"));
        QCOMPARE(snapshot(m), before);
        // the trailing row never takes a state
        QCOMPARE(m->item(m->rowCount() - 1)->data(PartPhoneStateRole), QVariant());
    }

    void callAndReadStateMatchTheNumber()
    {
        // the last owner mark wins: the user owns it; 20 keeps its mark
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l20;201;l202")));
        QVERIFY(p->isOwner());
        QStandardItemModel *m = p->model();
        QSignalSpy start(p.data(), &ConferenceDataWidget::sendStartConferenceCall);
        // The number comes without a mark, has to reach the row "l20" and must leave "201" alone,
        // so the comparison is on the whole number after the mark is taken off.
        p->setPartCallState(QStringLiteral("20"), 6);
        p->setPartReadState(QStringLiteral("20"), 3);
        QCOMPARE(row(m, QStringLiteral("l20"))->data(PartCallStateRole).toInt(), 6);
        QCOMPARE(row(m, QStringLiteral("201"))->data(PartCallStateRole).toInt(), 13);
        QCOMPARE(row(m, QStringLiteral("l20"))->data(PartReadStateRole).toInt(), 3);
        QCOMPARE(row(m, QStringLiteral("201"))->data(PartReadStateRole), QVariant());
        // The state of another participant does not announce a call; only the own number's state 5
        // does, as the next steps show.
        QCOMPARE(start.count(), 0);

        // the owner's own call connected: every row knows, and the call is announced each time
        p->setPartCallState(QStringLiteral("202"), 5);
        p->setPartCallState(QStringLiteral("202"), 5);
        QCOMPARE(start.count(), 2);
        QCOMPARE(start.first().at(0).toString(), kConference);
        QVERIFY(p->isInConferenceCall());
        // The own row is looked up in both spellings of the mark. The one that does not exist
        // gives null and is skipped.
        for (const QString &text : {QStringLiteral("L202"), QStringLiteral("l202"), QStringLiteral("l20"),
                                    QStringLiteral("201")})
            if (QStandardItem *item = row(m, text))
                QVERIFY2(item->data(PartInConferenceCallRole).toBool(), qPrintable(text));
        // State 9 ends the user's call: the in-call role is withdrawn from the participants' rows
        // and nothing is announced.
        p->setPartCallState(QStringLiteral("202"), 9);
        QCOMPARE(start.count(), 2);
        QVERIFY(!row(m, QStringLiteral("201"))->data(PartInConferenceCallRole).toBool());
        // The closing row is left out when the in-call role is written, so it has no value there
        // at all, not even false.
        QVERIFY(!m->item(m->rowCount() - 1)->data(PartInConferenceCallRole).isValid());

        // a participant's connected call does not announce anything
        p->setPartCallState(QStringLiteral("201"), 5);
        QCOMPARE(start.count(), 2);
    }

    // Two typing notices 4 s apart: the mark ends 10 s after the first. A panel closed while a
    // notice runs is never reached by its timer.
    void typingMarkEndsWithTheFirstNotice()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l201;202;203")));
        auto *gone = panel(QStringLiteral("201;202"));
        // This panel is deleted while the timer of its notice is pending. A timer that outlived it
        // would fire into freed memory during the long wait below.
        gone->setPartIsWriting(true, QStringLiteral("201"));
        delete gone;

        // Started before the first notice, so the measured time cannot come out shorter than the
        // mark really lasted.
        QElapsedTimer clock;
        clock.start();
        p->setPartIsWriting(true, QStringLiteral("201"));
        p->setPartIsWriting(true, QStringLiteral("203"));
        QStandardItem *owner = row(p->model(), QStringLiteral("l201"));
        QVERIFY(owner->data(PartWritingRole).toBool());
        // A notice that ends typing clears the mark at once, without waiting for the timer.
        p->setPartIsWriting(false, QStringLiteral("203"));
        QVERIFY(!row(p->model(), QStringLiteral("203"))->data(PartWritingRole).toBool());
        QTest::qWait(4000); // the renewal comes four seconds in, at a person's pace: not a marker
        p->setPartIsWriting(true, QStringLiteral("201"));
        QTRY_VERIFY_WITH_TIMEOUT(!owner->data(PartWritingRole).toBool(), 12000);
        const qint64 ended = clock.elapsed();
        // the mark's timer is a coarse one: it may fire up to 5 % early
        QVERIFY2(ended >= 9500 && ended < 11500, qPrintable(QString::number(ended)));
        // Covers the timer of 203 as well, whose mark was taken back early: no timer may be left
        // over once the marks are gone.
        QTRY_COMPARE(p->runningWritingTimers(), 0);
    }

    // ---- mute ----

    void muteValue_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QString>("value");
        // One hour is added to the full date and time, so the row below, at 23:30, ends at 00:30
        // on the next day.
        QTest::newRow("1h") << "2024-05-01 10:15:30" << "radioButton_1h" << false << "2024-05-01 11:15:30";
        QTest::newRow("1h past midnight") << "2024-05-01 23:30:00" << "radioButton_1h" << false
                                          << "2024-05-02 00:30:00";
        // This choice ends at the next midnight and not 24 hours later: at 23:59 it mutes for a
        // single minute.
        QTest::newRow("today at 23:59") << "2024-05-01 23:59:00" << "radioButton_1d" << false << "2024-05-02 00:00:00";
        // "Always" is stored as an end one hundred years ahead, at midnight: 2024 becomes 2124 and
        // the 08:00 is dropped.
        QTest::newRow("always") << "2024-05-01 08:00:00" << "radioButton_always" << false << "2124-05-01 00:00:00";
        // An empty value means there is nothing to send; muteReachesTheDatabase checks that
        // applying it emits no signal.
        QTest::newRow("never while not muted") << "2024-05-01 08:00:00" << "radioButton_never" << false << "";
        QTest::newRow("muted: NEVER whatever is checked") << "2024-05-01 08:00:00" << "radioButton_1h" << true
                                                          << "NEVER";
    }

    void muteValue()
    {
        QFETCH(QString, now);
        QFETCH(QString, choice);
        QFETCH(bool, muted);
        QFETCH(QString, value);
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l202;201")));
        // Set before the choice, because ending a mute puts the choice back to "never" and could
        // undo a button checked earlier.
        p->setSilenceState(muted);
        child<QRadioButton>(p.data(), qPrintable(choice))->setChecked(true);
        // The time is passed in, so the results around midnight do not depend on when the test
        // runs.
        QCOMPARE(p->muteValueAt(QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"))), value);
    }

    void muteReachesTheDatabase()
    {
        // Declared before the panel, so it is destroyed after it and both connections end while
        // the monitor still exists.
        NotificationSilenceMonitor monitor;
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l202;201")));
        // the panel alone: the messaging window (a later area) relays its mute to the monitor
        connect(p.data(), &ConferenceDataWidget::setNotificationSilence, &monitor,
                &NotificationSilenceMonitor::onSetNotificationSilence);
        connect(&monitor, &NotificationSilenceMonitor::notificationSilenceChange, p.data(),
                [&p](const QString &cid, bool silent) {
                    if (cid == kConference)
                        p->setSilenceState(silent);
                },
                Qt::QueuedConnection);
        QSignalSpy sent(p.data(), &ConferenceDataWidget::setNotificationSilence);
        p->resize(300, 500);
        p->show();
        // The clicks below are real mouse events at positions in the window, so the panel has to
        // be on screen first.
        QVERIFY(NtTry::exposed(p.data()));
        child<QPushButton>(p.data(), "pushButton_settings")->click();
        QTRY_VERIFY(child<QGroupBox>(p.data(), "groupBox_mute")->isVisible());
        // "never" while not muted sends nothing
        QTest::mouseClick(child<QPushButton>(p.data(), "pushButton_mute_apply"), Qt::LeftButton);
        QCOMPARE(sent.count(), 0);

        // on its circle: a radio button takes clicks on its circle and text only
        auto *hour = child<QRadioButton>(p.data(), "radioButton_1h");
        // Eight pixels from the left edge at half the height hits the circle; the default, the
        // widget's centre, may lie beside the text.
        QTest::mouseClick(hour, Qt::LeftButton, {}, QPoint(8, hour->height() / 2));
        QVERIFY(hour->isChecked());
        QTest::mouseClick(child<QPushButton>(p.data(), "pushButton_mute_apply"), Qt::LeftButton);
        QCOMPARE(sent.count(), 1);
        QSqlQuery query(m_db);
        QVERIFY(query.exec(QStringLiteral("SELECT cId, notifEndTime FROM user_silence")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), kConference);
        const QDateTime end = QDateTime::fromString(query.value(1).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // One hour is 3600 seconds. The clock is read again after the click, so up to a minute of
        // difference is accepted.
        QVERIFY(qAbs(QDateTime::currentDateTime().secsTo(end) - 3600) < 60);
        QVERIFY(!query.next());
        // Ends the open SELECT before the monitor removes the row and the same query object is
        // used again.
        query.finish();
        // the monitor's answer comes back: muted, the choice hidden
        QTRY_VERIFY(p->isSilenced());
        QVERIFY(child<QLabel>(p.data(), "label_muteInfo")->isVisible());
        QVERIFY(!child<QRadioButton>(p.data(), "radioButton_1h")->isVisible());

        // The same button now ends the mute. The hour is still the last choice made, but a muted
        // panel sends "NEVER" whatever is checked.
        QTest::mouseClick(child<QPushButton>(p.data(), "pushButton_mute_apply"), Qt::LeftButton);
        QCOMPARE(sent.last().at(1).toString(), QStringLiteral("NEVER"));
        // Read straight after the click without waiting: the monitor is connected directly and has
        // deleted the row by then. Its answer to the panel is queued, which is why the muted state
        // below is awaited.
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM user_silence")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        QTRY_VERIFY(!p->isSilenced());
        QVERIFY(child<QRadioButton>(p.data(), "radioButton_never")->isChecked());
        QVERIFY(child<QRadioButton>(p.data(), "radioButton_1h")->isVisible());
    }

    // ---- settings page and actions ----

    void settingsPageByOwnerAndType()
    {
        // a notice group of someone else: no info panel
        QScopedPointer<ConferenceDataWidget> notice(panel(QStringLiteral("l201;202"), 3));
        QVERIFY(!notice->isInfoPanelAllowed());
        QScopedPointer<ConferenceDataWidget> conference(panel(QStringLiteral("l201;202"), 1));
        QVERIFY(conference->isInfoPanelAllowed());

        // its owner: subject and adding, but neither mute nor leave
        QScopedPointer<ConferenceDataWidget> own(panel(QStringLiteral("l202;201"), 3));
        QVERIFY(own->isInfoPanelAllowed());
        // Showing is needed because isVisible is true only when all parents are shown as well. The
        // button is pressed through click(), so there is no need to wait for the window.
        own->show();
        auto *settings = child<QPushButton>(own.data(), "pushButton_settings");
        settings->click();
        QVERIFY(child<QFrame>(own.data(), "frame_settings")->isVisible());
        QVERIFY(!child<QFrame>(own.data(), "frame_tree")->isVisible());
        QVERIFY(child<QGroupBox>(own.data(), "groupBox_add")->isVisible());
        QVERIFY(child<QGroupBox>(own.data(), "groupBox_subject")->isVisible());
        QVERIFY(!child<QGroupBox>(own.data(), "groupBox_mute")->isVisible());
        QVERIFY(!child<QGroupBox>(own.data(), "groupBox_leave")->isVisible());
        QVERIFY(!child<QLabel>(own.data(), "label_info")->isVisible());
        // The button's colour marks the open page. The text is compared as a whole, quotes
        // included, and has to be empty again after the second click.
        QCOMPARE(settings->styleSheet(), QStringLiteral("background-color: \"red\""));
        settings->click();
        QVERIFY(child<QFrame>(own.data(), "frame_tree")->isVisible());
        QCOMPARE(settings->styleSheet(), QString());

        // no longer a participant: only the note
        QScopedPointer<ConferenceDataWidget> left(panel(QStringLiteral("l201;203")));
        left->show();
        child<QPushButton>(left.data(), "pushButton_settings")->click();
        QVERIFY(child<QLabel>(left.data(), "label_info")->isVisible());
        for (const char *box : {"groupBox_add", "groupBox_mute", "groupBox_leave", "groupBox_subject"})
            QVERIFY2(!child<QGroupBox>(left.data(), box)->isVisible(), box);
    }

    void actionsLeaveAsSignals()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l202;201")));
        p->show();
        QVERIFY(NtTry::exposed(p.data()));
        child<QPushButton>(p.data(), "pushButton_settings")->click();
        QSignalSpy add(p.data(), &ConferenceDataWidget::conferenceAddClicked);
        QSignalSpy leave(p.data(), &ConferenceDataWidget::conferenceLeaveClicked);
        QSignalSpy rename(p.data(), &ConferenceDataWidget::conferenceChangeNameClicked);
        QTest::mouseClick(child<QPushButton>(p.data(), "pushButton_addParts"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(p.data(), "pushButton_leaveConference"), Qt::LeftButton);
        QCOMPARE(add.count(), 1);
        QCOMPARE(add.first().at(0).toString(), kConference);
        QCOMPARE(leave.count(), 1);
        auto *name = child<QLineEdit>(p.data(), "lineEdit_newName");
        QCOMPARE(name->placeholderText(), QStringLiteral("Sales"));
        // The name typed below has 13 characters and is not cut by this limit.
        QCOMPARE(name->maxLength(), 26);
        // The field is still empty here: the placeholder shows the present name but does not count
        // as input, so no renaming is sent.
        QTest::mouseClick(child<QPushButton>(p.data(), "pushButton_ok"), Qt::LeftButton);
        QCOMPARE(rename.count(), 0);
        QTest::keyClicks(name, QStringLiteral("Sales <north>"));
        QTest::mouseClick(child<QPushButton>(p.data(), "pushButton_ok"), Qt::LeftButton);
        QCOMPARE(rename.count(), 1);
        QCOMPARE(rename.first().at(1).toString(), QStringLiteral("Sales <north>"));
        // The field is cleared after sending, so a second press would meet the empty case above.
        QVERIFY(name->text().isEmpty());

        // while participants are picked in the main window
        p->setAddingPartsMode(true);
        QVERIFY(!child<QGroupBox>(p.data(), "groupBox_mute")->isEnabled());
        QVERIFY(!child<QGroupBox>(p.data(), "groupBox_subject")->isEnabled());
        QVERIFY(!child<QGroupBox>(p.data(), "groupBox_leave")->isEnabled());
        QVERIFY(!child<QPushButton>(p.data(), "pushButton_addParts")->isVisible());
        auto *info = child<QLabel>(p.data(), "label_infoAdd");
        QVERIFY(info->isVisible());
        QVERIFY(info->text().contains(QStringLiteral("Continue in main window")));
        p->setAddingPartsMode(false);
        QVERIFY(child<QPushButton>(p.data(), "pushButton_addParts")->isVisible());
        QVERIFY(!info->isVisible());
    }

    void deleteModeMarksEveryRow()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l202;201;203")));
        auto *del = child<QPushButton>(p.data(), "pushButton_delete");
        QVERIFY(del->isHidden());
        // The button is hidden here, so its checked state is set directly; the delete mode follows
        // that state and not a mouse click.
        del->setChecked(true);
        QCOMPARE(row(p->model(), QStringLiteral("201"))->data(PartDeleteModeRole).toBool(), true);
        QVERIFY(!child<QPushButton>(p.data(), "pushButton_addParts")->isEnabled());
        // a new list keeps the mode
        p->setParts(QStringLiteral("l202;201;205"));
        QCOMPARE(row(p->model(), QStringLiteral("205"))->data(PartDeleteModeRole).toBool(), true);
        // Cancelling has to undo three things together: the button's checked state, the role on
        // the rows and the disabled add button.
        p->cancelDeleteMode();
        QVERIFY(!del->isChecked());
        QCOMPARE(row(p->model(), QStringLiteral("205"))->data(PartDeleteModeRole).toBool(), false);
        QVERIFY(child<QPushButton>(p.data(), "pushButton_addParts")->isEnabled());
    }

    // ---- the participants list ----

    void rowText()
    {
        UserInfo::setCatalogNumber(QStringLiteral("202"));
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("L202;l203;201;205")));
        p->resize(300, 500);
        ConferenceItemDelegate *delegate = p->delegate();
        const auto document = [&](const QString &text) {
            // The document belongs to the panel and is freed with it, so the test can keep several
            // at once without deleting them.
            auto *doc = new QTextDocument(p.data());
            delegate->buildDocument(*doc, p->model()->indexFromItem(row(p->model(), text)), 300);
            return doc;
        };
        // the user: "You", bold when marked as the owner
        QTextDocument *own = document(QStringLiteral("L202"));
        QVERIFY(own->toPlainText().startsWith(QStringLiteral("You")));
        QTextCursor at(own);
        // charFormat describes the character before the cursor, so position 1 reads the first
        // letter of the name.
        at.setPosition(1);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        // a name holding mark-up shows as written
        QTextDocument *owner = document(QStringLiteral("l203"));
        QVERIFY2(owner->toPlainText().startsWith(QStringLiteral("adam <b>Brown</b>")), qPrintable(owner->toPlainText()));
        at = QTextCursor(owner);
        at.setPosition(1);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(owner->toPlainText().contains(QStringLiteral("203")));

        // typing instead of the status text, never on the own row
        QStandardItem *zoe = row(p->model(), QStringLiteral("201"));
        // the status text as the status reader keeps it: HTML
        zoe->setData(RichText::fromPlain(QStringLiteral("see <www.example.com/a?b=1> & more")), PartAppInfoRole);
        QTextDocument *status = document(QStringLiteral("201"));
        QVERIFY(status->toPlainText().contains(QStringLiteral("see <www.example.com/a?b=1> & more")));
        // the address in the blue 12-pixel font between the grey parts
        bool blue = false;
        // The text is split into fragments where the format changes, so the address is found in a
        // fragment of its own and its colour can be read there.
        for (QTextBlock b = status->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(QStringLiteral("www.example.com/a?b=1"))) {
                    blue = it.fragment().charFormat().foreground().color() == QColor(QStringLiteral("#3F51B5"));
                    QCOMPARE(it.fragment().charFormat().font().pixelSize(), 12);
                }
        // Also fails when no fragment held the address, in which case the font size above was not
        // compared at all.
        QVERIFY(blue);
        zoe->setData(true, PartWritingRole);
        QTextDocument *typing = document(QStringLiteral("201"));
        QVERIFY(typing->toPlainText().contains(QStringLiteral("Writing...")));
        // The typing text takes the place of the status text, which is still stored in its role
        // and is not lost.
        QVERIFY(!typing->toPlainText().contains(QStringLiteral("see")));
        row(p->model(), QStringLiteral("L202"))->setData(true, PartWritingRole);
        QVERIFY(!document(QStringLiteral("L202"))->toPlainText().contains(QStringLiteral("Writing...")));

        // a long name is cut with "…" as it is drawn, regular or bold (the owner), so that the
        // number stays beside it on the first line
        zoe->setData(QString(60, QLatin1Char('M')), PartNameRole);
        QTextDocument *longName = document(QStringLiteral("201"));
        const QString firstLine = longName->begin().text();
        QVERIFY(firstLine.startsWith(QLatin1Char('M')));
        QVERIFY(firstLine.count(QLatin1Char('M')) < 60);
        QVERIFY(firstLine.contains(QChar(0x2026)));
        QCOMPARE(lineOfText(*longName, QStringLiteral("201")), 0);
        // The owner's name is drawn bold and is wider than in the regular font. If it were
        // measured in the regular font, too much would be kept and the number would wrap.
        row(p->model(), QStringLiteral("l203"))->setData(QStringLiteral("Próba kodowania ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż — koniec"),
                                                         PartNameRole);
        QTextDocument *longOwner = document(QStringLiteral("l203"));
        QVERIFY2(longOwner->toPlainText().contains(QChar(0x2026)), qPrintable(longOwner->toPlainText()));
        QCOMPARE(lineOfText(*longOwner, QStringLiteral("203")), 0);
    }

    void rowPaintingAndSize()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("L202;201")));
        p->resize(300, 500);
        p->show();
        QVERIFY(NtTry::exposed(p.data()));
        ConferenceItemDelegate *delegate = p->delegate();
        QStandardItemModel *m = p->model();
        MyTreeView *view = p->view();
        const QModelIndex end = m->index(m->rowCount() - 1, 0);
        QStyleOptionViewItem option;
        option.widget = view;
        // The closing row takes one pixel and gets no editor, so it cannot be hovered into a menu
        // like a participant's row.
        QCOMPARE(delegate->sizeHint(option, end), QSize(1, 1));
        QCOMPARE(delegate->createEditor(view->viewport(), option, end), nullptr);
        // Stops before the closing row. The height of at least 40 also keeps the areas tested
        // below, which reach down to row 29 at most, inside the images.
        for (int r = 0; r + 1 < m->rowCount(); ++r)
            QVERIFY(delegate->sizeHint(option, m->index(r, 0)).height() >= 40);

        // the tick area at the right: a tick for the others, never for the user
        const int w = view->rect().width();
        // In a view 300 pixels wide the column starts at 245: the tick area covers x 251 to 264,
        // the bin 246 to 289 and the call image, further down, 275 to 288.
        const QRect tick(w - 1 - 54 + 6, 6, 14, 14);
        const QRect bin(w - 1 - 54 + 1, 10, 44, 20);
        QStandardItem *other = row(m, QStringLiteral("201"));
        QStandardItem *own = row(m, QStringLiteral("L202"));
        // Both rows get the same read state and delete mode, so a difference between their images
        // comes from whose row it is.
        for (QStandardItem *item : {other, own}) {
            item->setData(3, PartReadStateRole);
            item->setData(true, PartDeleteModeRole);
        }
        QImage ownImage = paintRow(*delegate, view, m->indexFromItem(own));
        QVERIFY(uniform(ownImage, bin));
        QImage otherImage = paintRow(*delegate, view, m->indexFromItem(other));
        QVERIFY(!uniform(otherImage, bin));
        // The read state 3 stays set while the delete mode is taken off, and now the other's row
        // shows its tick where the bin was.
        for (QStandardItem *item : {other, own})
            item->setData(false, PartDeleteModeRole);
        QVERIFY(uniform(paintRow(*delegate, view, m->indexFromItem(own)), tick));
        QVERIFY(!uniform(paintRow(*delegate, view, m->indexFromItem(other)), tick));

        // the call image only while the user is in the group's call
        const QRect call(w - 1 - 54 + 30, 6, 14, 14);
        other->setData(6, PartCallStateRole);
        // State 6 alone paints nothing; the in-call role, set next, is what lets the image appear.
        QVERIFY(uniform(paintRow(*delegate, view, m->indexFromItem(other)), call));
        other->setData(true, PartInConferenceCallRole);
        QVERIFY(!uniform(paintRow(*delegate, view, m->indexFromItem(other)), call));
        // The in-call role is still true here, so it is state 9 itself that has no image.
        other->setData(9, PartCallStateRole);
        QVERIFY(uniform(paintRow(*delegate, view, m->indexFromItem(other)), call));
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("ownCall");     // the user's call state, 0 for none
        QTest::addColumn<int>("partCall");    // the participant's
        QTest::addColumn<QStringList>("entries");
        const QString title = QStringLiteral("[title]");
        // The owner may remove others. The two rows below show that neither the own row nor a list
        // owned by someone else offers an action.
        QTest::newRow("owner on another") << "l202;201" << "201" << 0 << 0 << QStringList{title, "Delete part"};
        QTest::newRow("owner on own row") << "l202;201" << "l202" << 0 << 0 << QStringList{title, "(No actions...)"};
        QTest::newRow("not the owner") << "l201;202" << "l201" << 0 << 0 << QStringList{title, "(No actions...)"};
        // While the user is in the call, joining a ringing participant replaces the removal,
        // although the user owns the group.
        QTest::newRow("in the call, participant ringing")
            << "l202;201" << "201" << 5 << 6 << QStringList{title, "Join to conference call"};
        // Both are connected with state 5: there is nobody to call in, and removal is not offered
        // during the call either.
        QTest::newRow("in the call, participant talking")
            << "l202;201" << "201" << 5 << 5 << QStringList{title, "(No actions...)"};
    }

    void menuEntries()
    {
        QFETCH(QString, parts);
        // This local name hides the helper function row() for the rest of the method; menuOf looks
        // up the item itself from the text.
        QFETCH(QString, row);
        QFETCH(int, ownCall);
        QFETCH(int, partCall);
        QFETCH(QStringList, entries);
        QScopedPointer<ConferenceDataWidget> p(panel(parts));
        p->resize(300, 400);
        p->show();
        QVERIFY(NtTry::exposed(p.data()));
        // 0 leaves the row at its starting state. The user's state goes first, so the in-call role
        // is on the rows before the participant's state arrives.
        if (ownCall)
            p->setPartCallState(QStringLiteral("202"), ownCall);
        if (partCall)
            p->setPartCallState(QStringLiteral("201"), partCall);
        QCOMPARE(menuOf(p.data(), row), entries);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void deleteAndCallFromTheMenu()
    {
        // Two owner marks: the last one counts, so the user owns the group, while "L205" keeps its
        // letter and can be removed like any other participant.
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("L205;201;l202")));
        QVERIFY(p->isOwner());
        p->resize(300, 400);
        p->show();
        QVERIFY(NtTry::exposed(p.data()));
        QSignalSpy deleted(p.data(), &ConferenceDataWidget::deleteConferencePart);
        QSignalSpy called(p.data(), &ConferenceDataWidget::callConferencePart);

        // while participants are being picked the removal is refused
        AppGlobals::setConferenceSelectionMode(true);
        {
            ModalScript script;
            // Prepared before the menu is opened, because the message box comes up from the chosen
            // entry and has to be answered while menuOf is still at work.
            script.then(ModalScript::press(QMessageBox::Ok, &script));
            // Entry 0 is the title, so the removal is entry 1: it is still offered in this mode
            // and is refused only after it is chosen.
            QCOMPARE(menuOf(p.data(), QStringLiteral("L205"), QStringLiteral("Delete part")).value(1), QStringLiteral("Delete part"));
            QTRY_VERIFY(script.done());
            QCOMPARE(script.texts().value(0), QStringLiteral("You can't remove participants while adding. Finish adding first."));
        }
        QCOMPARE(deleted.count(), 0);
        AppGlobals::setConferenceSelectionMode(false);
        {
            // "No" keeps the participant
            ModalScript script;
            script.then(ModalScript::press(QMessageBox::No, &script));
            menuOf(p.data(), QStringLiteral("L205"), QStringLiteral("Delete part"));
            QTRY_VERIFY(script.done());
            // The name stands in the question as the phone book holds it, with its own quotes
            // inside the added ones.
            QCOMPARE(script.texts().value(0),
                     QStringLiteral("Are you sure you want to remove \"O'Brien \"Bob\"; DROP TABLE contacts\"?"));
        }
        QCOMPARE(deleted.count(), 0);
        {
            ModalScript script;
            script.then(ModalScript::press(QMessageBox::Yes, &script));
            menuOf(p.data(), QStringLiteral("L205"), QStringLiteral("Delete part"));
            QTRY_VERIFY(script.done());
            QCOMPARE(script.titles().value(0), QStringLiteral("Removing participant."));
        }
        QCOMPARE(deleted.count(), 1);
        // The signal passes the row's text with the owner mark, "L205", so a receiver that needs
        // the plain number has to take the mark off.
        QCOMPARE(deleted.first(), (QList<QVariant>{kConference, QStringLiteral("L205")}));

        // in the call: a ringing participant is called in
        p->setPartCallState(QStringLiteral("202"), 5);
        p->setPartCallState(QStringLiteral("201"), 6);
        menuOf(p.data(), QStringLiteral("201"), QStringLiteral("Join to conference call"));
        // Checked right after the menu closes: calling someone in asks no question, unlike the
        // removal.
        QCOMPARE(called.count(), 1);
        QCOMPARE(called.first(), (QList<QVariant>{kConference, QStringLiteral("201")}));
    }

    // the list rebuilt while a row's menu is open: nothing is reached through the gone editor
    void listRebuiltUnderAnOpenMenu()
    {
        QScopedPointer<ConferenceDataWidget> p(panel(QStringLiteral("l202;201")));
        p->resize(300, 400);
        p->show();
        QVERIFY(NtTry::exposed(p.data()));
        MyTreeView *view = p->view();
        // should the row's editor outlive the rebuild, its question is answered
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Yes, &script));
        // The position is worked out before the rebuild, while the row of 201 still exists.
        const QPoint at = view->visualRect(p->model()->indexFromItem(row(p->model(), QStringLiteral("201")))).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseMove(view->viewport(), at + QPoint(1, 0));
        // Set only inside the open menu; without this check the test would also pass if no menu
        // had come up.
        bool rebuilt = false;
        QTimer::singleShot(100, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Replaces the rows while the menu of 201 is open, so the row it was opened for no
            // longer exists when "Delete part" is chosen below.
            p->setParts(QStringLiteral("l202;203"));
            rebuilt = true;
            for (QAction *a : menu->actions())
                if (a->text() == QLatin1String("Delete part"))
                    menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
        // the menu's handler above has surely run
        QVERIFY(passTimersOf(100));
        QVERIFY(rebuilt);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The new list stands as set: 203 has taken the place of 201, and choosing the old menu's
        // entry has removed no row from it.
        QCOMPARE(rowTexts(p->model()), (QStringList{"l202", "203", "##__EMPTY__##"}));
    }
};

// Makes the application object that the widgets need. The moc file is included after it because
// the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestConversationGroup)
#include "tst_conversationgroup.moc"
