// The console's History tab while the PBX changes the history under it: the operator's console
// logged in to the PBX test peer, a history of many calls synchronised from it, and calls that
// come and go while the operator has a call chosen by the keys or the table scrolled by the wheel.
#include "consolewindowfixture.h"

#include "hlmb_historyitemdelegate.h"

#include <QScrollBar>

namespace {

// calls the test adds to the history, enough for several screens of rows
constexpr int kCalls = 90;

} // namespace

class TestConsoleHistory : public ConsoleWindowFixture
{
    Q_OBJECT

    HLMB_HistoryWidget *history() const { return w()->history(); }
    MyTableView *table() const { return history()->table(); }
    QStandardItemModel *rows() const { return history()->historyModel(); }

    // the history id of the call a row shows, -1 for no row
    int callAt(int row) const
    {
        const QStandardItem *record = row >= 0 ? rows()->item(row, 5) : nullptr;
        return record ? record->data(HLMB_HistoryItemDelegate::HIdRole).toInt() : -1;
    }
    int rowOf(int hId) const
    {
        for (int row = 0; row < rows()->rowCount(); ++row)
            if (callAt(row) == hId)
                return row;
        return -1;
    }
    int currentCall() const { return table()->currentIndex().isValid() ? callAt(table()->currentIndex().row()) : -1; }
    // the calls on screen from the top, each with where its row starts in the table
    QList<QPair<int, int>> visibleCalls() const
    {
        QList<QPair<int, int>> shown;
        const int height = table()->viewport()->height();
        for (int row = qMax(0, table()->rowAt(0)); row < rows()->rowCount(); ++row) {
            const int y = table()->rowViewportPosition(row);
            if (y >= height)
                break;
            shown << qMakePair(callAt(row), y);
        }
        return shown;
    }
    int addCall(int minutesAgo, const QString &number)
    {
        PeerSync::CallRow call;
        call.start = QDateTime::currentDateTime().addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        call.kind = QStringLiteral("InCall");
        call.number = number;
        call.duration = 30;
        return m_modules.sync->addCallRow(call);
    }
    bool tableHasKeys() { return tabTo(table()); }

private slots:
    void initTestCase()
    {
        startConsole();
        // calls of strangers, a minute apart, the newest ten minutes ago
        for (int k = 0; k < kCalls; ++k)
            addCall(10 + k, QStringLiteral("5550%1").arg(100 + k));
        m_modules.sync->announceChange(PeerSync::HistoryCall);
        QTRY_VERIFY(w()->isVisible());
        selectTab(MainWindowHelmsboard::tr("History"));
        WAIT_VERIFY2(!history()->isLoading() && rows()->rowCount() >= kCalls,
                     qPrintable(QStringLiteral("the table holds %1 rows").arg(rows()->rowCount())));
        // the table must scroll for the cases below
        QVERIFY(table()->verticalScrollBar()->maximum() > 0);
    }

    void cleanupTestCase()
    {
        m_controller.reset();
    }

    // A call that the PBX adds or removes reloads the table: the call the operator had chosen
    // stays chosen (or, when it went, the nearest one below it), and rows that stay on screen
    // stay where they were, unless the table was at its top, where a new call shows.
    void keepsItsPlace_data()
    {
        QTest::addColumn<QStringList>("keys");  // pressed in the table; none: the wheel over it
        QTest::addColumn<QString>("change");     // "new", "chosen removed", "top removed"
        QTest::addColumn<bool>("dial");          // Enter afterwards dials the chosen call's number
        QTest::newRow("oldest chosen, a new call") << QStringList{"ctrl+End"} << "new" << true;
        QTest::newRow("near the top, a new call") << QStringList{"Down", "Down"} << "new" << true;
        QTest::newRow("oldest chosen and removed") << QStringList{"ctrl+End"} << "chosen removed" << false;
        QTest::newRow("inside, its call removed")
            << QStringList{"ctrl+End", "Up", "Up", "Up", "Up", "Up", "Up"} << "chosen removed" << true;
        QTest::newRow("inside, the top call removed") << QStringList{"ctrl+End", "Up", "Up", "Up"} << "top removed" << false;
        QTest::newRow("scrolled by the wheel, a new call") << QStringList() << "new" << false;
    }
    void keepsItsPlace()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, change);
        QFETCH(bool, dial);
        QVERIFY(pointerAside());
        QVERIFY(tableHasKeys());
        // every case starts on the newest call
        QVERIFY(XServerInput::pressKey(QStringLiteral("ctrl+Home")));
        WAIT_VERIFY2(table()->currentIndex().row() == 0 && table()->verticalScrollBar()->value() == 0,
                     "ctrl+Home did not choose the newest call");
        if (keys.isEmpty()) {
            // the pointer over the table's middle, the wheel turned down: the row under it is chosen
            QVERIFY(pointerTo(table()->viewport()->mapToGlobal(table()->viewport()->rect().center())));
            QVERIFY(XServerInput::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("4"),
                                           QStringLiteral("5")}));
            WAIT_VERIFY2(table()->verticalScrollBar()->value() > 0, "the wheel did not scroll the table");
            // a small move where the pointer is: the row under it is chosen, as a person's hand does
            QVERIFY(XServerInput::xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("1"), QStringLiteral("0")}));
            // (the newest call, chosen by the keys, is above the screen now)
            WAIT_VERIFY2(table()->currentIndex().row() > 0
                             && table()->currentIndex().row()
                                    == table()->rowAt(table()->viewport()->mapFromGlobal(QCursor::pos()).y()),
                         "the row under the pointer was not chosen");
        }
        for (const QString &key : qAsConst(keys)) {
            const QModelIndex before = table()->currentIndex();
            const int value = table()->verticalScrollBar()->value();
            QVERIFY(XServerInput::pressKey(key));
            // each key moves the chosen row or the table
            WAIT_VERIFY2(table()->currentIndex() != before || table()->verticalScrollBar()->value() != value,
                         qPrintable(key));
            QVERIFY(passPostedEvents());
        }
        QVERIFY(table()->currentIndex().isValid());

        const int chosen = currentCall();
        const int chosenRow = table()->currentIndex().row();
        const bool atTop = table()->verticalScrollBar()->value() == 0;
        const QList<QPair<int, int>> shown = visibleCalls();
        QVERIFY(!shown.isEmpty());
        int gone = -1;
        int expectedChosen = chosen;
        int added = -1;
        if (change == QLatin1String("new")) {
            added = addCall(0, QStringLiteral("5559999"));
        } else {
            gone = change == QLatin1String("top removed") ? shown.first().first : chosen;
            QVERIFY(gone != -1);
            if (gone == chosen)
                expectedChosen = chosenRow + 1 < rows()->rowCount() ? callAt(chosenRow + 1) : callAt(chosenRow - 1);
            m_modules.sync->deleteCall(gone);
        }
        m_modules.sync->announceChange(PeerSync::HistoryCall);
        WAIT_VERIFY2(!history()->isLoading() && (added == -1 || rowOf(added) >= 0) && (gone == -1 || rowOf(gone) < 0),
                     "the change never reached the table");
        QVERIFY(passPostedEvents());

        QCOMPARE(currentCall(), expectedChosen);
        QVERIFY(table()->selectionModel()->isRowSelected(table()->currentIndex().row(), QModelIndex()));
        if (atTop) {
            QCOMPARE(table()->verticalScrollBar()->value(), 0);
            if (added != -1)
                QCOMPARE(callAt(0), added);
        } else {
            // the first row of the screen that is still there starts where it did
            int kept = 0;
            while (kept < shown.size() && shown.at(kept).first == gone)
                ++kept;
            QVERIFY(kept < shown.size());
            const int row = rowOf(shown.at(kept).first);
            QVERIFY(row >= 0);
            // (a call gone below it from a table at its end: the end comes up by that row)
            const bool goneBelow = gone != -1 && gone != shown.at(0).first;
            const QScrollBar *bar = table()->verticalScrollBar();
            // (a table at its end stays there: that row moves down by less than its height)
            const QString where = QStringLiteral("at %1, was at %2").arg(table()->rowViewportPosition(row)).arg(shown.at(kept).second);
            if (goneBelow && bar->value() == bar->maximum())
                QVERIFY2(table()->rowViewportPosition(row) > shown.at(kept).second, qPrintable(where));
            else if (bar->value() == bar->maximum() && bar->value() > 0)
                QVERIFY2(table()->rowViewportPosition(row) >= shown.at(kept).second
                             && table()->rowViewportPosition(row) - shown.at(kept).second < table()->rowHeight(row),
                         qPrintable(where));
            else
                QCOMPARE(table()->rowViewportPosition(row), shown.at(kept).second);
        }

        if (dial) {
            QCOMPARE(QApplication::focusWidget(), table());
            QTRY_VERIFY_WITH_TIMEOUT(!m_controller->softphoneManager()->isDialGuarded(), kPeerWaitMs);
            const int dials = received("Calls", "Dial_REQ");
            const QString number = rows()->item(table()->currentIndex().row(), 2)->text();
            QVERIFY(XServerInput::pressKey(QStringLiteral("Return")));
            QVERIFY(m_peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("Dial_REQ"), kPeerWaitMs, dials + 1));
            QCOMPARE(m_peer.received(QStringLiteral("Calls"), QStringLiteral("Dial_REQ")).last().value(QStringLiteral("Number")),
                     number);
            m_controller->softphoneManager()->disconnectVoIPcall();
        }
    }
};

QTEST_MAIN(TestConsoleHistory)
#include "tst_consolehistory.moc"
