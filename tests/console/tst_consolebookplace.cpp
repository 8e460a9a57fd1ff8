// The console's Book tab while the PBX changes the phone book under it: the operator's console
// logged in to the PBX test peer, a book of many contacts synchronised from it, and contacts that
// come, go and are renamed while the operator has a contact chosen by the keys in the unlocked book
// or the table scrolled by the wheel. What the keys then act on is the contact form that the Edit
// button opens.
#include "consolewindowfixture.h"

#include "bookcontactsitemdelegate.h"

#include <QScrollBar>

namespace {

// contacts the test adds to the generated book, enough for several screens of rows
constexpr int kContacts = 90;

} // namespace

class TestConsoleBookPlace : public ConsoleWindowFixture
{
    Q_OBJECT

    HLMB_bookWidget *book() const { return w()->book(); }
    MyTableView *table() const { return book()->table(); }
    QStandardItemModel *rows() const { return book()->contactsModel(); }
    QWidget *editButton() const { return child<QWidget>(book(), "pushButton_contact_edit"); }

    // the contact id a row shows, -1 for no row
    int contactAt(int row) const
    {
        return row >= 0 && row < rows()->rowCount()
                   ? rows()->index(row, 3).data(BookContactsItemDelegate::ContactIdRole).toInt()
                   : -1;
    }
    int rowOf(int contactId) const
    {
        for (int row = 0; row < rows()->rowCount(); ++row)
            if (contactAt(row) == contactId)
                return row;
        return -1;
    }
    int currentContact() const { return table()->currentIndex().isValid() ? contactAt(table()->currentIndex().row()) : -1; }
    // the contacts on screen from the top, each with where its row starts in the table
    QList<QPair<int, int>> visibleContacts() const
    {
        QList<QPair<int, int>> shown;
        const int height = table()->viewport()->height();
        for (int row = qMax(0, table()->rowAt(0)); row < rows()->rowCount(); ++row) {
            const int y = table()->rowViewportPosition(row);
            if (y >= height)
                break;
            shown << qMakePair(contactAt(row), y);
        }
        return shown;
    }
    // a row that starts at y shows whole, or from its top where it is higher than the table
    bool inSightAt(int row, int y) const
    {
        return row >= 0 && y >= 0 && (y + table()->rowHeight(row) <= table()->viewport()->height() || y == 0);
    }
    bool inSight(int row) const { return inSightAt(row, table()->rowViewportPosition(row)); }
    static AddContactForm *shownForm()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<AddContactForm *>(top); found && found->isVisible())
                return found;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        startConsole();
        m_modules.sync->addContacts(kContacts);
        // the last row a contact of the PBX's, that the PBX can take away
        m_modules.sync->renameContact(1, QStringLiteral("Zuzanna Last"));
        m_modules.sync->announceChange(PeerSync::Book);
        QTRY_VERIFY(w()->isVisible());
        selectTab(MainWindowHelmsboard::tr("Book"));
        const int contacts = m_modules.sync->contactNames().size();
        WAIT_VERIFY2(!book()->isLoading() && rows()->rowCount() >= contacts,
                     qPrintable(QStringLiteral("the table holds %1 rows of %2").arg(rows()->rowCount()).arg(contacts)));
        // the table must scroll for the cases below
        QVERIFY(table()->verticalScrollBar()->maximum() > 0);
        // the book unlocked by the corner's lock, as the operator unlocks it
        QVERIFY(pointerTo(lockButton()->mapToGlobal(lockButton()->rect().center())));
        QVERIFY(XServerInput::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        WAIT_VERIFY2(w()->isBookEdit() && editButton()->isVisible(), "the corner's lock did not unlock the book");
    }

    void cleanupTestCase()
    {
        m_controller.reset();
    }

    // A contact that the PBX adds, removes or renames refreshes the table: the contact the operator
    // had chosen stays chosen (or, when it went, the nearest one below it) and is what the Edit
    // button opens; rows that stay on screen stay where they were, a chosen contact that a new
    // name sorts elsewhere stays where it was on screen, and a table at its top stays there.
    void keepsItsPlace_data()
    {
        QTest::addColumn<QStringList>("keys"); // pressed in the table; none: the wheel over it
        QTest::addColumn<QString>("change");    // "added above", "chosen removed", "top removed", "chosen renamed"
        QTest::newRow("near the top, a contact added above") << QStringList{"Down", "Down"} << "added above";
        QTest::newRow("inside, a contact added above")
            << QStringList{"ctrl+End", "Prior", "Prior", "Up", "Up"} << "added above";
        QTest::newRow("last chosen and removed") << QStringList{"ctrl+End"} << "chosen removed";
        QTest::newRow("inside, its contact removed") << QStringList{"ctrl+End", "Prior", "Prior", "Up"} << "chosen removed";
        QTest::newRow("inside, the top contact removed") << QStringList{"ctrl+End", "Prior", "Up", "Up"} << "top removed";
        QTest::newRow("inside, renamed so that it moves")
            << QStringList{"ctrl+End", "Prior", "Prior", "Up", "Up"} << "chosen renamed";
        QTest::newRow("scrolled by the wheel, a contact added above") << QStringList() << "added above";
    }
    void keepsItsPlace()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, change);
        QVERIFY(pointerAside());
        QVERIFY(tabTo(table()));
        // every case starts on the first contact
        QVERIFY(XServerInput::pressKey(QStringLiteral("ctrl+Home")));
        WAIT_VERIFY2(table()->currentIndex().row() == 0 && table()->verticalScrollBar()->value() == 0,
                     "ctrl+Home did not choose the first contact");
        if (keys.isEmpty()) {
            // the pointer over the table's middle, the wheel turned down (the unlocked book chooses
            // no row under the pointer)
            QVERIFY(pointerTo(table()->viewport()->mapToGlobal(table()->viewport()->rect().center())));
            QVERIFY(XServerInput::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("4"),
                                           QStringLiteral("5")}));
            WAIT_VERIFY2(table()->verticalScrollBar()->value() > 0, "the wheel did not scroll the table");
            QVERIFY(pointerAside());
        }
        for (const QString &key : qAsConst(keys)) {
            const QModelIndex before = table()->currentIndex();
            const int value = table()->verticalScrollBar()->value();
            QVERIFY(XServerInput::pressKey(key));
            // each key moves the chosen row or the table
            WAIT_VERIFY2(table()->currentIndex() != before || table()->verticalScrollBar()->value() != value,
                         qPrintable(key));
            QVERIFY(passPostedEvents());
            // the table follows the keys: the row they chose is on screen
            WAIT_VERIFY2(inSight(table()->currentIndex().row()),
                         qPrintable(QStringLiteral("%1 chose row %2, which starts at %3 of %4")
                                        .arg(key)
                                        .arg(table()->currentIndex().row())
                                        .arg(table()->rowViewportPosition(table()->currentIndex().row()))
                                        .arg(table()->viewport()->height())));
        }
        QVERIFY(table()->currentIndex().isValid());

        const int chosen = currentContact();
        const int chosenRow = table()->currentIndex().row();
        const bool chosenInSight = inSight(chosenRow);
        const int chosenAt = table()->rowViewportPosition(chosenRow);
        const bool atTop = table()->verticalScrollBar()->value() == 0;
        const QList<QPair<int, int>> shown = visibleContacts();
        QVERIFY(!shown.isEmpty());
        const QMap<int, QString> names = m_modules.sync->contactNames();
        int gone = -1;
        int expectedChosen = chosen;
        int added = -1;
        QString renamed;
        if (change == QLatin1String("added above")) {
            // a name that sorts before every other one, also those added before it
            m_modules.sync->addContacts(1);
            added = m_modules.sync->contactNames().lastKey();
            m_modules.sync->renameContact(added, QStringLiteral("Aaron %1").arg(1000 - added));
        } else if (change == QLatin1String("chosen renamed")) {
            // sorted two screens further down: out of sight where the table stands
            const int far = qMin(rows()->rowCount() - 2, chosenRow + 2 * shown.size());
            QVERIFY(far > chosenRow + shown.size());
            renamed = rows()->index(far, 1).data().toString() + QStringLiteral(" b");
            m_modules.sync->renameContact(chosen, renamed);
        } else {
            gone = change == QLatin1String("top removed") ? shown.first().first : chosen;
            QVERIFY(gone != -1);
            QVERIFY(names.contains(gone));
            if (gone == chosen)
                expectedChosen = chosenRow + 1 < rows()->rowCount() ? contactAt(chosenRow + 1) : contactAt(chosenRow - 1);
            m_modules.sync->deleteContact(gone);
        }
        m_modules.sync->announceChange(PeerSync::Book);
        const auto nameOf = [this](int contactId) {
            const int row = rowOf(contactId);
            return row >= 0 ? rows()->index(row, 1).data().toString() : QString();
        };
        WAIT_VERIFY2(!book()->isLoading() && (added == -1 || nameOf(added).startsWith(QLatin1String("Aaron")))
                         && (gone == -1 || rowOf(gone) < 0) && (renamed.isEmpty() || nameOf(chosen) == renamed),
                     "the change never reached the table");
        QVERIFY(passPostedEvents());

        QCOMPARE(currentContact(), expectedChosen);
        const int nowChosen = table()->currentIndex().row();
        QVERIFY(table()->selectionModel()->isRowSelected(nowChosen, QModelIndex()));
        const QScrollBar *bar = table()->verticalScrollBar();
        if (chosenInSight) {
            QVERIFY2(inSight(nowChosen), qPrintable(QStringLiteral("the chosen row is at %1 of %2")
                                                        .arg(table()->rowViewportPosition(nowChosen))
                                                        .arg(table()->viewport()->height())));
        }
        if (!renamed.isEmpty()) {
            // the renamed contact where it was on screen, among its new neighbours
            if (bar->value() > 0 && bar->value() < bar->maximum())
                QCOMPARE(table()->rowViewportPosition(nowChosen), chosenAt);
        } else if (atTop) {
            QCOMPARE(bar->value(), 0);
            if (added != -1)
                QCOMPARE(contactAt(0), added);
        } else {
            // the first row of the screen that is still there starts where it did
            int kept = 0;
            while (kept < shown.size() && shown.at(kept).first == gone)
                ++kept;
            // (a screen of one row, which went: the chosen row that follows it is in sight, above)
            QVERIFY(kept < shown.size() || chosenInSight);
            const int row = kept < shown.size() ? rowOf(shown.at(kept).first) : nowChosen;
            QVERIFY(row >= 0);
            const bool goneBelow = gone != -1 && gone != shown.at(0).first;
            const int was = kept < shown.size() ? shown.at(kept).second : chosenAt;
            const QString where = QStringLiteral("at %1, was at %2").arg(table()->rowViewportPosition(row)).arg(was);
            // (a chosen row that would be out of sight with that row where it was comes back where
            // it was itself: a short table of high rows)
            const int chosenThere = table()->rowViewportPosition(nowChosen) - table()->rowViewportPosition(row) + was;
            if (chosenInSight && !inSightAt(nowChosen, chosenThere))
                QCOMPARE(table()->rowViewportPosition(nowChosen), chosenAt);
            // (a table at its end stays there: a row gone below it brings that row down)
            else if (goneBelow && bar->value() == bar->maximum())
                QVERIFY2(table()->rowViewportPosition(row) > was, qPrintable(where));
            else
                QVERIFY2(table()->rowViewportPosition(row) == was, qPrintable(where));
        }

        // what the keys act on: Tab to the Edit button, Space opens the chosen contact
        const QString chosenName = rows()->index(nowChosen, 1).data().toString();
        QVERIFY(tabTo(editButton()));
        QVERIFY(XServerInput::pressKey(QStringLiteral("space")));
        WAIT_VERIFY2(shownForm(), "Space on the Edit button opened no contact form");
        AddContactForm *form = shownForm();
        QCOMPARE(form->mode(), int(AddContactForm::EditMode));
        QCOMPARE(child<QLineEdit>(form, "lineEditContactsName")->text(), chosenName);
        form->hide();
    }
};

QTEST_MAIN(TestConsoleBookPlace)
#include "tst_consolebookplace.moc"
