// The console's book and history tabs over a real database file: the group tree, the rows and
// their links, the search and its pattern, the column widths, the unlocked book with the shared
// editors, the history's filters, rows and links, loads replaced by newer ones, and screenshots of
// both tabs in both looks.

#include "addcontactform.h"
#include "addcontact_addnumberwidget.h"
#include "appglobals.h"
#include "bookcontactsitemdelegate.h"
#include "bookgenerator.h"
#include "editgroupwidget.h"
#include "hlmb_bookitemform.h"
#include "hlmb_bookwidget.h"
#include "hlmb_historyitemdelegate.h"
#include "hlmb_historyitemform.h"
#include "hlmb_historywidget.h"
#include "historysqlmodel.h"
#include "modelseditor.h"
#include "mytableview.h"
#include "poolpass.h"
#include "testsupport.h"
#include "paintwait.h"
#include "windowshots.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QStyleOptionViewItem>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>

#include <memory>

namespace {

const int kWait = 20000;

// the mouse's moves that reach a window from the window system, before its widgets get them
struct MoveCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::MouseMove ? 1 : 0;
        return false;
    }
};

QVariant orNull(const QString &text)
{
    return text.isNull() ? QVariant(QVariant::String) : QVariant(text);
}

void contact(QSqlDatabase &db, int id, const QString &name, const QString &extno, const QString &info = QString(),
             int isPrivate = 0, const QString &idextno = QStringLiteral("1"), int defaultPhone = 0)
{
    QSqlQuery query(db);
    query.prepare("INSERT INTO contacts (contactid, name, extno, idextno, private, favorite, type, info, "
                  "defaultphoneid) VALUES (?, ?, ?, ?, ?, 0, 'Subscriber', ?, ?)");
    query.addBindValue(id);
    query.addBindValue(orNull(name));
    query.addBindValue(orNull(extno));
    query.addBindValue(idextno);
    query.addBindValue(isPrivate);
    query.addBindValue(orNull(info));
    query.addBindValue(defaultPhone ? QVariant(defaultPhone) : QVariant(QVariant::Int));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

void phone(QSqlDatabase &db, int phoneId, int contactId, const QString &number, const QString &comment,
           const QString &type, int clir = 0)
{
    QSqlQuery query(db);
    query.prepare("INSERT INTO phones (phoneoid, contactid, phone_no, comment, clir, cmt_type) VALUES (?, ?, ?, ?, "
                  "?, ?)");
    query.addBindValue(phoneId);
    query.addBindValue(contactId);
    query.addBindValue(number);
    query.addBindValue(orNull(comment));
    query.addBindValue(clir);
    query.addBindValue(type);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

void group(QSqlDatabase &db, int id, const QString &name, int department, int isPrivate, const QList<int> &members)
{
    QSqlQuery query(db);
    query.prepare("INSERT INTO group_names (id, name, favorite, private, department) VALUES (?, ?, 0, ?, ?)");
    query.addBindValue(id);
    query.addBindValue(name);
    query.addBindValue(isPrivate);
    query.addBindValue(department);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    for (int member : members) {
        query.prepare("INSERT INTO groups (contactid, groupid) VALUES (?, ?)");
        query.addBindValue(member);
        query.addBindValue(id);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
}

void call(QSqlDatabase &db, int hid, const QString &start, int type, const QString &number, const QString &name,
          int duration, int record = 0)
{
    QSqlQuery query(db);
    query.prepare("INSERT INTO history (source, HId, StartTime, HType, CNumber, CName, DurationTime, Record, Unread) "
                  "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 0)");
    query.addBindValue(hid);
    query.addBindValue(start);
    query.addBindValue(type);
    query.addBindValue(number);
    query.addBindValue(orNull(name));
    query.addBindValue(duration);
    query.addBindValue(record);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

// the link targets of a rich text, in document order
QStringList anchors(const QTextDocument *doc)
{
    QStringList found;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && (found.isEmpty() || found.last() != href))
                found << href;
        }
    }
    return found;
}

QStringList column(const QStandardItemModel *model, int c)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->item(r, c)->text();
    return texts;
}

// the entries [label, number] of a numbers cell, as "label=number"
QStringList entries(const QStandardItemModel *model, int row)
{
    const QModelIndex index = model->index(row, 3);
    QStringList out;
    const int n = index.data(BookContactsItemDelegate::EntryCountRole).toInt();
    for (int i = 0; i < n; ++i) {
        const QStringList entry = index.data(BookContactsItemDelegate::FirstEntryRole + i).toStringList();
        out << entry.value(0) + QLatin1Char('=') + entry.value(1);
    }
    return out;
}

int rowOf(const QStandardItemModel *model, const QString &name)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->item(r, 1)->text() == name)
            return r;
    }
    return -1;
}

// what a history row shows in its cells that are not hidden, as plain text, one cell a line
QString shownRow(HLMB_HistoryWidget *history, int row)
{
    const auto *delegate = static_cast<HLMB_HistoryItemDelegate *>(history->table()->itemDelegate());
    QStringList cells;
    for (int c = 0; c < history->historyModel()->columnCount(); ++c) {
        if (history->table()->horizontalHeader()->isSectionHidden(c))
            continue;
        QTextDocument doc;
        doc.setHtml(delegate->cellHtml(history->historyModel()->index(row, c)));
        cells << doc.toPlainText();
    }
    return cells.join(QLatin1Char('\n'));
}

// the tool tip a cell of the history table says under the pointer
QString cellToolTip(MyTableView *table, const QModelIndex &index)
{
    const QPoint at = table->visualRect(index).center();
    QHelpEvent hover(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(table->viewport(), &hover);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

// the browser of the editor that the table opened over index
QTextBrowser *editorBrowser(MyTableView *table, const QModelIndex &index)
{
    table->openEditorAt(index);
    QWidget *editor = table->indexWidget(index);
    return editor ? editor->findChild<QTextBrowser *>(QStringLiteral("textBrowser")) : nullptr;
}

} // namespace

class tst_ConsoleBook : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    tst_ConsoleBook() : UserDatabaseTest(6000) {}

private slots:
    void init();

    void globPattern_data();
    void globPattern();
    void groupTree();
    void rowsOfContacts();
    void groupsAndLists();
    void search_data();
    void search();
    void newerSearchReplacesRunning();
    void linksOfRows();
    void refreshAfterSynchronisation();
    void failedLoadKeepsRows();
    void moreInfo();
    void numbersFlowOverLines();
    void namesBreakBetweenWords_data();
    void namesBreakBetweenWords();
    void columnWidths();
    void unlockedBookAndEditors();
    void historyRowsAndLinks();
    void historyRowsByKeys();
    void historyFilters();
    void narrowHistory();
    void periodBounds_data();
    void periodBounds();
    void durations_data();
    void durations();
    void languageForms_data();
    void languageForms();
    void historySqlModel();
    void screenshots();

private:
    void fillFixture();
    std::unique_ptr<HLMB_bookWidget> newBook();
    std::unique_ptr<HLMB_HistoryWidget> newHistory();
    std::unique_ptr<HLMB_HistoryWidget> historyOfFourCalls();
    void waitBook(HLMB_bookWidget *book);
    void searchBook(HLMB_bookWidget *book, const QString &text);
    void waitHistory(HLMB_HistoryWidget *history);
};

void tst_ConsoleBook::init()
{
    nextUser();
    QVERIFY(DBConnection::openDBConnection(m_db));
    BookGenerator::prepareSchema(m_db);
    QSettings().remove(QStringLiteral("User/hlmb_book"));
    AppGlobals::setDarkMode(false);
}

// A small book: an internal contact with two numbers (one hidden, one without a comment), a
// contact with nothing, a private one, one whose values would be markup, and groups of every kind.
void tst_ConsoleBook::fillFixture()
{
    contact(m_db, 1, "Kowalski Jan", "201", "Room 12\nSecond floor");
    phone(m_db, 11, 1, "600100200", "Mobile private", "Mobile", 1);
    phone(m_db, 12, 1, "221234567", QString(), "Work");
    contact(m_db, 2, "Nobody Empty", QString());
    contact(m_db, 3, "Zielinska Anna", QString(), "Customer", 1);
    phone(m_db, 31, 3, "501502503", "Home", "Home");
    contact(m_db, 4, "O'Brien <b>&amp; Co ##NAME##x", QString(), QString(), 0, QStringLiteral("0"));
    phone(m_db, 41, 4, "48#1%2", "Fax", "Fax");
    contact(m_db, 5, "Star*Man", "205");
    group(m_db, 1, "Sales", 1, 0, {1, 5});
    group(m_db, 2, "Suppliers", 0, 0, {4});
    group(m_db, 3, "Friends", 0, 1, {3});
}

std::unique_ptr<HLMB_bookWidget> tst_ConsoleBook::newBook()
{
    auto book = std::make_unique<HLMB_bookWidget>();
    book->resize(1000, 500);
    return book;
}

std::unique_ptr<HLMB_HistoryWidget> tst_ConsoleBook::newHistory()
{
    auto history = std::make_unique<HLMB_HistoryWidget>();
    history->resize(1200, 400);
    return history;
}

// today's four calls of the fixture's book (an extension with more numbers, an unnamed caller
// recorded, a room, a number outside the book) in a history shown and loaded
std::unique_ptr<HLMB_HistoryWidget> tst_ConsoleBook::historyOfFourCalls()
{
    fillFixture();
    const QString today = QDateTime::currentDateTime().toString("yyyy-MM-dd");
    call(m_db, 101, today + " 08:00:00", 2, "201", QString(), 3725);
    call(m_db, 102, today + " 09:00:00", 1, "999888777", "Stranger <i>", 65, 1);
    call(m_db, 103, today + " 10:00:00", 72, "conf1", "Morning meeting", 600);
    call(m_db, 104, today + " 11:00:00", 3, "501502503", QString(), 0);
    auto history = newHistory();
    history->show();
    if (!NtTry::exposed(history.get()))
        return nullptr;
    history->setDatabase(&m_db);
    waitHistory(history.get());
    return history;
}

void tst_ConsoleBook::waitBook(HLMB_bookWidget *book)
{
    if (book->isLoading()) {
        QSignalSpy loaded(book, &HLMB_bookWidget::contactsLoaded);
        QVERIFY(loaded.wait(kWait));
    }
}

void tst_ConsoleBook::searchBook(HLMB_bookWidget *book, const QString &text)
{
    QSignalSpy loaded(book, &HLMB_bookWidget::contactsLoaded);
    book->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
    QVERIFY(loaded.wait(kWait));
}

void tst_ConsoleBook::waitHistory(HLMB_HistoryWidget *history)
{
    if (history->isLoading()) {
        QSignalSpy loaded(history, &HLMB_HistoryWidget::historyLoaded);
        QVERIFY(loaded.wait(kWait));
    }
}

void tst_ConsoleBook::globPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("letters and digits") << "ab1"
                                        << "[aA][bB]1";
    QTest::newRow("mixed case") << "Ab-1"
                                << "[Aa][bB]-1";
    QTest::newRow("wildcards match themselves") << "*?["
                                                << "[*][?][[]";
    QTest::newRow("polish letters") << "Łó"
                                    << "[Łł][óÓ]";
}

void tst_ConsoleBook::globPattern()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QCOMPARE(HLMB_bookWidget::toCaseInsensitiveGlob(text), pattern);
    // one builder for the console and the contact list
    QCOMPARE(HLMB_bookWidget::toCaseInsensitiveGlob(text), ModelsEditor::globPattern(text));
}

void tst_ConsoleBook::groupTree()
{
    fillFixture();
    auto book = newBook();
    book->setDatabase(&m_db);
    waitBook(book.get());
    auto *tree = book->findChild<QTreeWidget *>(QStringLiteral("treeWidget_groups"));
    QStringList shape;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        QVERIFY(top->isExpanded() || top->childCount() == 0);
        QStringList children;
        for (int c = 0; c < top->childCount(); ++c)
            children << top->child(c)->text(0) + QLatin1Char('#') + top->child(c)->text(1);
        shape << top->text(0) + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    QCOMPARE(shape, QStringList({"All contacts()", "Internal numbers(Sales#1)", "Public(Suppliers#2)",
                                 "Private(Friends#3)"}));
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
}

void tst_ConsoleBook::rowsOfContacts()
{
    fillFixture();
    auto book = newBook();
    book->setDatabase(&m_db);
    waitBook(book.get());
    const QStandardItemModel *model = book->contactsModel();
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(column(model, 1), QStringList({"Kowalski Jan", "Nobody Empty", "O'Brien <b>&amp; Co ##NAME##x",
                                            "Star*Man", "Zielinska Anna"}));
    // the internal number first, a hidden number as "Restricted", an empty comment by its type
    const int jan = rowOf(model, "Kowalski Jan");
    QCOMPARE(entries(model, jan), QStringList({"Internal=201", "Mobile private=Restricted", "Work=221234567"}));
    QVERIFY(model->index(jan, 3).data(BookContactsItemDelegate::HasInternalRole).toBool());
    QCOMPARE(model->index(jan, 3).data(BookContactsItemDelegate::ContactIdRole).toInt(), 1);
    // a contact with nothing still has its row
    const int nobody = rowOf(model, "Nobody Empty");
    QCOMPARE(entries(model, nobody), QStringList());
    QVERIFY(!model->index(nobody, 3).data(BookContactsItemDelegate::HasInternalRole).toBool());
    QCOMPARE(model->item(rowOf(model, "Zielinska Anna"), 0)->text(), QStringLiteral("1"));
    QCOMPARE(model->item(jan, 0)->text(), QStringLiteral("0"));
}

void tst_ConsoleBook::groupsAndLists()
{
    fillFixture();
    auto book = newBook();
    book->setDatabase(&m_db);
    waitBook(book.get());
    auto *tree = book->findChild<QTreeWidget *>(QStringLiteral("treeWidget_groups"));
    const auto choose = [&](QTreeWidgetItem *item) {
        QSignalSpy loaded(book.get(), &HLMB_bookWidget::contactsLoaded);
        QMetaObject::invokeMethod(book.get(), "on_treeWidget_groups_itemClicked", Q_ARG(QTreeWidgetItem *, item),
                                  Q_ARG(int, 0));
        QVERIFY(loaded.wait(kWait));
    };
    choose(tree->topLevelItem(1));
    QCOMPARE(column(book->contactsModel(), 1), QStringList({"Kowalski Jan", "Star*Man"}));
    choose(tree->topLevelItem(2));
    QCOMPARE(column(book->contactsModel(), 1), QStringList({"O'Brien <b>&amp; Co ##NAME##x"}));
    choose(tree->topLevelItem(3));
    QCOMPARE(column(book->contactsModel(), 1), QStringList({"Zielinska Anna"}));
    choose(tree->topLevelItem(1)->child(0));
    QCOMPARE(column(book->contactsModel(), 1), QStringList({"Kowalski Jan", "Star*Man"}));
    // a search covers the whole book, whatever group is chosen
    searchBook(book.get(), "anna");
    QCOMPARE(column(book->contactsModel(), 1), QStringList({"Zielinska Anna"}));
}

void tst_ConsoleBook::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("name, any case") << "KOWAL" << QStringList{"Kowalski Jan"};
    QTest::newRow("internal number") << "205" << QStringList{"Star*Man"};
    QTest::newRow("information") << "second floor" << QStringList{"Kowalski Jan"};
    QTest::newRow("a number") << "1234" << QStringList{"Kowalski Jan"};
    QTest::newRow("apostrophe") << "o'brien" << QStringList{"O'Brien <b>&amp; Co ##NAME##x"};
    QTest::newRow("asterisk only itself") << "*" << QStringList{"Star*Man"};
    QTest::newRow("question mark only itself") << "?" << QStringList();
    QTest::newRow("bracket only itself") << "[" << QStringList();
    QTest::newRow("nothing found") << "xyz" << QStringList();
}

void tst_ConsoleBook::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    fillFixture();
    auto book = newBook();
    book->setDatabase(&m_db);
    waitBook(book.get());
    auto *field = book->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QSignalSpy loaded(book.get(), &HLMB_bookWidget::contactsLoaded);
    field->setText(text);
    // nothing runs before the typing has paused: the pause is still being waited for
    QVERIFY(book->findChild<QTimer *>(QStringLiteral("searchTimer"))->isActive());
    QCOMPARE(loaded.count(), 0);
    QVERIFY(loaded.wait(kWait));
    QCOMPARE(column(book->contactsModel(), 1), names);
}

void tst_ConsoleBook::newerSearchReplacesRunning()
{
    QVERIFY(BookGenerator::fillPhoneBook(m_db, 20000, 3));
    auto book = newBook();
    book->show();
    book->setDatabase(&m_db);
    waitBook(book.get());
    QCOMPARE(book->contactsModel()->rowCount(), 20000);
    // the whole book again, and before it has been read a search for one contact
    QSignalSpy loaded(book.get(), &HLMB_bookWidget::contactsLoaded);
    const QStandardItemModel *before = book->contactsModel();
    QMetaObject::invokeMethod(book.get(), "searchNow");
    QTRY_VERIFY(book->contactsModel() != before);
    QVERIFY(book->isLoading());
    book->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText("Contact 12345");
    book->findChild<QTimer *>(QStringLiteral("searchTimer"))->stop();
    QMetaObject::invokeMethod(book.get(), "searchNow");
    QVERIFY(loaded.wait(kWait));
    // the first search's end never comes
    QVERIFY(passPoolRuns());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(column(book->contactsModel(), 1), QStringList{"Contact 12345"});
    QCOMPARE(entries(book->contactsModel(), 0),
             QStringList({"Internal=" + BookGenerator::extensionOf(12345), "Work=" + BookGenerator::numberOf(12345, 0),
                          "Work=" + BookGenerator::numberOf(12345, 1), "Work=" + BookGenerator::numberOf(12345, 2)}));
}

void tst_ConsoleBook::linksOfRows()
{
    fillFixture();
    auto book = newBook();
    book->show();
    QVERIFY(NtTry::exposed(book.get()));
    book->setDatabase(&m_db);
    waitBook(book.get());
    const QStandardItemModel *model = book->contactsModel();
    QSignalSpy internal(book.get(), &HLMB_bookWidget::onCallInternalRequestedExtNo);
    QSignalSpy external(book.get(), &HLMB_bookWidget::onCallNationalRequested);

    QTextBrowser *browser = editorBrowser(book->table(), model->index(rowOf(model, "Kowalski Jan"), 3));
    QVERIFY(browser);
    const QStringList links = anchors(browser->document());
    QCOMPARE(links.size(), 3);
    QVERIFY(links.at(0).startsWith("##INTERNAL##201##NAME##"));
    QVERIFY(links.at(1).startsWith("##EXTERNAL##"));
    emit browser->anchorClicked(QUrl(links.at(0)));
    QCOMPARE(internal.count(), 1);
    QCOMPARE(internal.at(0), QVariantList({"201", "Kowalski Jan"}));
    emit browser->anchorClicked(QUrl(links.at(2)));
    QCOMPARE(external.at(0), QVariantList({"221234567", "Kowalski Jan"}));

    // a name and number that look like markup or markers stay what they are
    const int odd = rowOf(model, "O'Brien <b>&amp; Co ##NAME##x");
    browser = editorBrowser(book->table(), model->index(odd, 3));
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().startsWith("Fax: "));
    QVERIFY(browser->toPlainText().endsWith("48#1%2"));
    const QStringList oddLinks = anchors(browser->document());
    QCOMPARE(oddLinks.size(), 1);
    emit browser->anchorClicked(QUrl(oddLinks.at(0)));
    QCOMPARE(external.count(), 2);
    QCOMPARE(external.at(1), QVariantList({"48#1%2", "O'Brien <b>&amp; Co ##NAME##x"}));
    // the name cell shows the name as text
    const QString nameHtml =
        static_cast<BookContactsItemDelegate *>(book->table()->itemDelegate())->cellHtml(model->index(odd, 1));
    QTextDocument doc;
    doc.setHtml(nameHtml);
    QCOMPARE(doc.toPlainText(), QStringLiteral("O'Brien <b>&amp; Co ##NAME##x"));

    // hovering opens an editor on the cell under the mouse, only in the columns with links
    const QRect cell = book->table()->visualRect(model->index(rowOf(model, "Zielinska Anna"), 3));
    QTest::mouseMove(book->table()->viewport(), cell.center());
    QTRY_VERIFY(book->table()->indexWidget(model->index(rowOf(model, "Zielinska Anna"), 3)));
    QVERIFY(!book->table()->indexWidget(model->index(odd, 3)));
}

void tst_ConsoleBook::refreshAfterSynchronisation()
{
    fillFixture();
    auto book = newBook();
    book->setDatabase(&m_db);
    waitBook(book.get());
    searchBook(book.get(), "anna");
    // a synchronisation brought a contact; several refresh requests make one reload of everything
    contact(m_db, 6, "Adamski Piotr", "206");
    QSignalSpy loaded(book.get(), &HLMB_bookWidget::contactsLoaded);
    book->onUpdateBook();
    book->onUpdateBook();
    QVERIFY(loaded.wait(kWait));
    // the search line cleared by the refresh starts no search of its own: this load is the only one
    QVERIFY(!book->findChild<QTimer *>(QStringLiteral("searchTimer"))->isActive());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(column(book->contactsModel(), 1).first(), QStringLiteral("Adamski Piotr"));
    QCOMPARE(book->contactsModel()->rowCount(), 6);
    QVERIFY(book->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text().isEmpty());
    auto *tree = book->findChild<QTreeWidget *>(QStringLiteral("treeWidget_groups"));
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
}

void tst_ConsoleBook::failedLoadKeepsRows()
{
    fillFixture();
    const QString today = QDateTime::currentDateTime().toString("yyyy-MM-dd");
    call(m_db, 1, today + " 08:00:00", 2, "201", QString(), 10);
    auto book = newBook();
    book->setDatabase(&m_db);
    waitBook(book.get());
    auto history = newHistory();
    history->setDatabase(&m_db);
    waitHistory(history.get());
    TestSupport::exec(m_db, "DROP TABLE phones");
    TestSupport::exec(m_db, "ALTER TABLE history RENAME TO history_gone");
    searchBook(book.get(), "kowal");
    QCOMPARE(book->contactsModel()->rowCount(), 5);
    QSignalSpy loaded(history.get(), &HLMB_HistoryWidget::historyLoaded);
    history->onUpdateHistory();
    QVERIFY(loaded.wait(kWait));
    QCOMPARE(column(history->historyModel(), 1), QStringList{"Kowalski Jan"});
}

void tst_ConsoleBook::moreInfo()
{
    Hlmb_bookItemForm form;
    QSignalSpy info(&form, &Hlmb_bookItemForm::showMoreInfo);
    auto *browser = form.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
    emit browser->anchorClicked(QUrl(QStringLiteral("##MORE_INFO##a%0Ab")));
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("a<br>b"));

    // one line: the line and no link; more: the first line and a link to the whole, escaped
    QCOMPARE(BookContactsItemDelegate::infoHtml("one line"), QStringLiteral("one line "));
    QCOMPARE(BookContactsItemDelegate::infoHtml(QString()), QString());
    form.setItemHtml(BookContactsItemDelegate::infoHtml("<i>x</i>\nsecond & third"), false, false);
    QCOMPARE(browser->toPlainText(), QStringLiteral("<i>x</i> (...)"));
    const QStringList links = anchors(browser->document());
    QCOMPARE(links.size(), 1);
    emit browser->anchorClicked(QUrl(links.at(0)));
    QCOMPARE(info.at(1).at(0).toString(), QStringLiteral("&lt;i&gt;x&lt;/i&gt;<br>second &amp; third"));
}

void tst_ConsoleBook::numbersFlowOverLines()
{
    // entries of equal width: as many per line as the column holds, then a break
    QStandardItemModel model(1, 4);
    QStandardItem *cell = model.item(0, 3);
    if (!cell) {
        cell = new QStandardItem;
        model.setItem(0, 3, cell);
    }
    const int n = 4;
    cell->setData(n, BookContactsItemDelegate::EntryCountRole);
    cell->setData(false, BookContactsItemDelegate::HasInternalRole);
    for (int i = 0; i < n; ++i)
        cell->setData(QStringList{"W", QString::number(100 + i)}, BookContactsItemDelegate::FirstEntryRole + i);
    BookContactsItemDelegate delegate;
    const int v = QFontMetrics(BookContactsItemDelegate::rowFont()).horizontalAdvance("W: 100");
    QSignalSpy min(&delegate, &BookContactsItemDelegate::setNumbersColumnWidthMin);
    // room for three: the running widths after each entry are v+24, 2v+64, 3v+104
    delegate.setColumnWidth(3, 3 * v + 64 + 40 + 1);
    QString html = delegate.cellHtml(model.index(0, 3));
    QCOMPARE(html.count("<br>"), 1);
    QCOMPARE(html.count("&nbsp; &nbsp;"), 2);
    QCOMPARE(min.count(), n);
    QCOMPARE(min.at(0).at(0).toInt(), v + 34);
    // a narrow column: every entry on a line of its own, the first one too
    delegate.setColumnWidth(3, v + 30);
    html = delegate.cellHtml(model.index(0, 3));
    QCOMPARE(html.count("<br>"), n);
    QCOMPARE(html.count("&nbsp; &nbsp;"), 0);
    QCOMPARE(BookContactsItemDelegate::lineCount(html, v + 30, QTextOption::ManualWrap), n + 1);
    // a column narrower than an entry: the entry's number on a line of its own, whole
    delegate.setColumnWidth(3, v + 20);
    html = delegate.cellHtml(model.index(0, 3));
    QCOMPARE(html.count("<br>"), 2 * n);
    QCOMPARE(BookContactsItemDelegate::lineCount(html, v + 20, QTextOption::ManualWrap), 2 * n + 1);
}

// the lines a cell's text is laid out in at the column's width, as the table draws it
static QStringList laidOutLines(const QString &html, int width, int column)
{
    QTextDocument doc;
    doc.setDefaultFont(BookContactsItemDelegate::rowFont());
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(BookContactsItemDelegate::wrapMode(column));
    doc.setDefaultTextOption(option);
    doc.setTextWidth(width);
    doc.setHtml(html);
    doc.size();
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (int i = 0; block.layout() && i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    return lines;
}

void tst_ConsoleBook::namesBreakBetweenWords_data()
{
    // widths as the names' own words need them in the rows' font (plus the cell's margins)
    const QFontMetrics metrics(BookContactsItemDelegate::rowFont());
    const auto need = [&metrics](const char *text) { return metrics.horizontalAdvance(QString::fromUtf8(text)) + 12; };
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    QTest::newRow("whole on one line") << 1 << "Anna Lewandowska" << need("Anna Lewandowska") << 1;
    QTest::newRow("a word a line") << 1 << "Anna Lewandowska" << need("Lewandowska") << 2;
    QTest::newRow("a word too long ends with …") << 1 << "Anna Lewandowska" << need("Lewan") << 2;
    QTest::newRow("Polish letters, hyphenated") << 1 << "Grzegorz Brzęczyszczykiewicz-Łęcka" << need("Grzegorz") << 2;
    QTest::newRow("three words, narrow") << 1 << "Jędrzej Żółć Świętochowski" << need("Jędrz") << 3;
    // the information's first line breaks the same way
    QTest::newRow("information whole") << 2 << "note 1" << need("note 1") << 1;
    QTest::newRow("information, a word a line") << 2 << "Anna Lewandowska" << need("Lewandowska") << 2;
    QTest::newRow("information, a word too long") << 2 << "notatka" << need("no") << 1;
    QTest::newRow("information, a long Polish word") << 2 << "Konstantynopolitańczykowianeczka" << need("Konstan") << 1;
}

void tst_ConsoleBook::namesBreakBetweenWords()
{
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, lines);
    QStandardItemModel model(1, 4);
    model.setItem(0, column, new QStandardItem(name));
    BookContactsItemDelegate delegate;
    delegate.setColumnWidth(column, width);
    const QModelIndex index = model.index(0, column);
    const QString shown = BookContactsItemDelegate::nameText(name, width);
    QCOMPARE(delegate.cellHtml(index),
             column == 1 ? shown.toHtmlEscaped() : BookContactsItemDelegate::infoHtml(name, width));
    if (column == 2)
        QCOMPARE(BookContactsItemDelegate::infoHtml(name, width), shown.toHtmlEscaped() + QLatin1Char(' '));
    // every word whole, or its beginning with "…" where it is wider than the column
    const QStringList words = name.split(QLatin1Char(' '));
    const QStringList shownWords = shown.split(QLatin1Char(' '));
    QCOMPARE(shownWords.size(), words.size());
    const QFontMetrics metrics(BookContactsItemDelegate::rowFont());
    for (int i = 0; i < words.size(); ++i) {
        if (shownWords.at(i) == words.at(i))
            continue;
        QVERIFY2(shownWords.at(i).endsWith(QStringLiteral("…")), qPrintable(shownWords.at(i)));
        QVERIFY2(words.at(i).startsWith(shownWords.at(i).chopped(1)), qPrintable(shownWords.at(i)));
        QVERIFY2(metrics.horizontalAdvance(shownWords.at(i)) <= width, qPrintable(shownWords.at(i)));
    }
    // a text cut short is whole in the cell's tool tip
    QCOMPARE(delegate.cutToolTip(index), shown == name ? QString() : name);
    // the cell's lines break only between the words shown, and the row is as high as they need
    const QStringList laidOut = laidOutLines(delegate.cellHtml(index), width, column);
    for (const QString &line : laidOut)
        for (const QString &part : line.split(QLatin1Char(' ')))
            QVERIFY2(shownWords.contains(part), qPrintable(line + QStringLiteral(" | ") + laidOut.join(QLatin1Char('/'))));
    QCOMPARE(laidOut.size(), lines);
    QStyleOptionViewItem option;
    QCOMPARE(delegate.sizeHint(option, index).height(), lines * 19 + 6);
}

void tst_ConsoleBook::columnWidths()
{
    fillFixture();
    {
        QSettings settings;
        settings.setValue("User/hlmb_book/book_colW_1", 180);
        settings.setValue("User/hlmb_book/book_colW_2", 140);
    }
    auto book = newBook();
    book->setDatabase(&m_db);
    waitBook(book.get());
    QHeaderView *header = book->table()->horizontalHeader();
    // nothing is applied or overwritten before the table has been shown once
    header->resizeSection(1, 120);
    QCOMPARE(QSettings().value("User/hlmb_book/book_colW_1").toInt(), 180);
    book->show();
    QVERIFY(NtTry::exposed(book.get()));
    QTRY_COMPARE(header->sectionSize(1), 180);
    QCOMPARE(header->sectionSize(2), 140);
    QCOMPARE(header->sectionSize(0), 30);
    // the name column stays between 100 and 250
    header->resizeSection(1, 400);
    QCOMPARE(header->sectionSize(1), 250);
    QCOMPARE(QSettings().value("User/hlmb_book/book_colW_1").toInt(), 250);
    header->resizeSection(1, 20);
    QCOMPARE(header->sectionSize(1), 100);
    // the information column leaves the numbers their room, and keeps at least 100
    header->resizeSection(2, 5000);
    QVERIFY(header->sectionSize(2) < book->table()->viewport()->width() - 30 - 100);
    header->resizeSection(2, 10);
    QCOMPARE(header->sectionSize(2), 100);
    // a later load keeps the widths
    searchBook(book.get(), "a");
    QCOMPARE(header->sectionSize(1), 100);
    QCOMPARE(header->sectionSize(2), 100);
}

void tst_ConsoleBook::unlockedBookAndEditors()
{
    fillFixture();
    AddContactForm contactEditor;
    EditGroupWidget groupEditor;
    auto book = newBook();
    book->setContactEditor(&contactEditor);
    book->setGroupEditor(&groupEditor);
    book->show();
    QVERIFY(NtTry::exposed(book.get()));
    book->setDatabase(&m_db);
    waitBook(book.get());
    auto *contactButtons = book->findChild<QGroupBox *>(QStringLiteral("frame_buttonsForContacts"));
    auto *groupButtons = book->findChild<QGroupBox *>(QStringLiteral("frame_buttonsForGroup"));
    auto *info = book->findChild<QLabel *>(QStringLiteral("label_info"));
    QVERIFY(!contactButtons->isVisible());
    QVERIFY(!book->findChild<QPushButton *>(QStringLiteral("pushButton_bookLock"))->isVisible());

    // the history hands over a number: the book unlocks and says what to do (the console's corner
    // lock calls the book's handler; the book stands alone here, without the console around it)
    book->on_pushButton_bookLock_toggled(true);
    book->onAddNumberToBook(QStringLiteral("777<b>"));
    QVERIFY(contactButtons->isVisible());
    QVERIFY(groupButtons->isVisible());
    QCOMPARE(info->text(), QStringLiteral("You are adding number: <b>777&lt;b&gt;</b> to contacts book. <br>Create "
                                          "new contact or choose one from a list and edit it to add number from "
                                          "history."));
    // no hover editors while unlocked
    const QStandardItemModel *model = book->contactsModel();
    const QRect cell = book->table()->visualRect(model->index(0, 3));
    MoveCounter moves;
    book->windowHandle()->installEventFilter(&moves);
    QTest::mouseMove(book->table()->viewport(), cell.center());
    QTRY_VERIFY(moves.count > 0);
    QVERIFY(passPostedEvents());
    QVERIFY(!book->table()->indexWidget(model->index(0, 3)));
    auto *edit = book->findChild<QToolButton *>(QStringLiteral("pushButton_contact_edit"));
    QVERIFY(!edit->isEnabled());

    // adding: the pending number is the new contact's only number
    QMetaObject::invokeMethod(book.get(), "on_pushButton_contact_add_released");
    QVERIFY(contactEditor.isVisible());
    QCOMPARE(contactEditor.mode(), int(AddContactForm::NewMode));
    QCOMPARE(contactEditor.rowsShown(), 1);
    contactEditor.hide();

    // editing the selected contact loads it
    book->table()->selectRow(rowOf(model, "Zielinska Anna"));
    QVERIFY(edit->isEnabled());
    QMetaObject::invokeMethod(book.get(), "on_pushButton_contact_edit_released");
    QVERIFY(contactEditor.isVisible());
    QCOMPARE(contactEditor.mode(), int(AddContactForm::EditMode));
    contactEditor.hide();
    QMetaObject::invokeMethod(book.get(), "on_pushButton_contact_del_released");
    QCOMPARE(contactEditor.mode(), int(AddContactForm::DeleteMode));
    contactEditor.hide();
    book->onContactEdit(QString());
    QVERIFY(!contactEditor.isVisible());

    // groups: a built-in list cannot be edited, a group can
    auto *tree = book->findChild<QTreeWidget *>(QStringLiteral("treeWidget_groups"));
    auto *groupEdit = book->findChild<QToolButton *>(QStringLiteral("pushButton_group_edit"));
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(!groupEdit->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    QVERIFY(groupEdit->isEnabled());
    QMetaObject::invokeMethod(book.get(), "on_pushButton_group_edit_released");
    QCOMPARE(groupEditor.mode(), int(EditGroupWidget::EditMode));
    QCOMPARE(groupEditor.groupId(), 1);
    groupEditor.hide();

    // the editor's end of a history number unlocks the console's book
    QSignalSpy turnOff(book.get(), &HLMB_bookWidget::turnOffBookEditMode);
    emit contactEditor.turnOffBookEditMode();
    QCOMPARE(turnOff.count(), 1);

    // locking again forgets the number and the message
    book->on_pushButton_bookLock_toggled(false);
    QVERIFY(info->text().isEmpty());
    QVERIFY(book->pendingNumber().isEmpty());
    QVERIFY(!contactButtons->isVisible());
}

void tst_ConsoleBook::historyRowsAndLinks()
{
    // the extension of a contact with two more numbers: listed once
    auto history = historyOfFourCalls();
    QVERIFY(history);
    const QStandardItemModel *model = history->historyModel();
    QCOMPARE(model->columnCount(), 7);
    QCOMPARE(column(model, 1), QStringList({"Zielinska Anna", "Morning meeting", "Stranger <i>", "Kowalski Jan"}));
    QCOMPARE(model->item(3, 6)->text(), QStringLiteral("Room 12\nSecond floor"));
    auto *delegate = static_cast<HLMB_HistoryItemDelegate *>(history->table()->itemDelegate());
    QCOMPARE(delegate->cellHtml(model->index(3, 4)), QStringLiteral("01:02:05"));
    // a conference: the group icon and no number links
    QVERIFY(delegate->cellHtml(model->index(1, 0)).contains("ic_group_black_24dp.png"));
    QCOMPARE(delegate->cellHtml(model->index(1, 2)), QString());
    QCOMPARE(delegate->cellHtml(model->index(0, 5)), QString());

    QSignalSpy calls(history.get(), &HLMB_HistoryWidget::callNumberRequested);
    QSignalSpy adds(history.get(), &HLMB_HistoryWidget::addNumberToBook);
    QSignalSpy plays(history.get(), &HLMB_HistoryWidget::playRec);
    // a number in the book only calls; any other also adds
    QTextBrowser *browser = editorBrowser(history->table(), model->index(3, 2));
    QVERIFY(browser);
    QCOMPARE(anchors(browser->document()).size(), 1);
    browser = editorBrowser(history->table(), model->index(2, 2));
    const QStringList links = anchors(browser->document());
    QCOMPARE(links.size(), 2);
    emit browser->anchorClicked(QUrl(links.at(0)));
    QCOMPARE(calls.at(0), QVariantList({"999888777", "Stranger <i>"}));
    emit browser->anchorClicked(QUrl(links.at(1)));
    QCOMPARE(adds.at(0), QVariantList({"999888777"}));
    // the play link names the call, not the number
    browser = editorBrowser(history->table(), model->index(2, 5));
    const QStringList play = anchors(browser->document());
    QCOMPARE(play.size(), 1);
    emit browser->anchorClicked(QUrl(play.at(0)));
    QCOMPARE(plays.at(0), QVariantList({"102"}));
    // the information cell: first line and a link to the whole
    QSignalSpy more(delegate, &HLMB_HistoryItemDelegate::showMoreInfo);
    browser = editorBrowser(history->table(), model->index(3, 6));
    const QStringList info = anchors(browser->document());
    QCOMPARE(info.size(), 1);
    emit browser->anchorClicked(QUrl(info.at(0)));
    QCOMPARE(more.at(0).at(0).toString(), QStringLiteral("Room 12<br>Second floor"));
}

// The rows' actions without the pointer's links: Enter (also the keypad's) calls the current row's
// number and nothing on a conference; the row the keys are on shows as chosen from the first Tab;
// the menu key opens the current row's actions, Shift+F10 too, the right button those of the row
// under the pointer: calling, adding only a number outside the book, playing only a recorded call.
// An open menu keeps its row while a reload puts another call above it; a reload while the table
// has the keys leaves them the newest row.
void tst_ConsoleBook::historyRowsByKeys()
{
    auto history = historyOfFourCalls();
    QVERIFY(history);
    const QString today = QDateTime::currentDateTime().toString("yyyy-MM-dd");
    MyTableView *table = history->table();
    const QStandardItemModel *model = history->historyModel();
    QCOMPARE(column(model, 2), QStringList({"501502503", "conf1", "999888777", "201"}));
    QMenu *menu = history->rowMenu();
    const auto action = [menu](const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); };
    QSignalSpy calls(history.get(), &HLMB_HistoryWidget::callNumberRequested);
    QSignalSpy adds(history.get(), &HLMB_HistoryWidget::addNumberToBook);
    QSignalSpy plays(history.get(), &HLMB_HistoryWidget::playRec);

    // the keys go from the search field to the table, which starts on its first row
    auto *search = history->findChild<QLineEdit *>(QStringLiteral("lineEdit_search"));
    history->activateWindow();
    search->setFocus();
    QTRY_VERIFY(search->hasFocus());
    QTest::keyClick(search, Qt::Key_Tab);
    QTRY_VERIFY(table->hasFocus());
    QCOMPARE(table->currentIndex().row(), 0);
    // the row the keys are on shows as chosen, before any arrow
    const auto shade = [table](int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 6));
        return table->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
    };
    QTRY_VERIFY(shade(0) != shade(1));
    QCOMPARE(shade(1), shade(2));
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentIndex().row(), 1);
    QTest::keyClick(table, Qt::Key_Return);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Return);
    QTest::keyClick(table, Qt::Key_Up);
    QTest::keyClick(table, Qt::Key_Up);
    QTest::keyClick(table, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0), QVariantList({"999888777", "Stranger <i>"}));
    QCOMPARE(calls.at(1), QVariantList({"501502503", "Zielinska Anna"}));

    // what each row's menu offers, opened by the menu key or Shift+F10 on the row
    const struct
    {
        int row;
        bool call, add, play, info;
    } offers[] = {{0, true, false, false, false},
                  {1, false, false, false, false},
                  {2, true, true, true, false},
                  {3, true, false, false, true}};
    for (const auto &offer : offers) {
        table->setCurrentIndex(model->index(offer.row, 2));
        if (offer.row % 2)
            QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
        else
            QTest::keyClick(table, Qt::Key_Menu);
        QTRY_VERIFY(menu->isVisible());
        const QString row = QString::number(offer.row);
        QVERIFY2(action("historyCallAction")->isEnabled() == offer.call, qPrintable(row));
        QVERIFY2(action("historyAddAction")->isEnabled() == offer.add, qPrintable(row));
        QVERIFY2(action("historyPlayAction")->isEnabled() == offer.play, qPrintable(row));
        QVERIFY2(action("historyInfoAction")->isEnabled() == offer.info, qPrintable(row));
        // Enter takes the first thing offered
        QCOMPARE(menu->activeAction(), offer.call ? action("historyCallAction") : nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    // the recorded call's menu, a newer call loaded above it while it is open: still its recording
    table->setCurrentIndex(model->index(2, 2));
    QTest::keyClick(table, Qt::Key_Menu);
    QTRY_VERIFY(menu->isVisible());
    call(m_db, 105, today + " 12:00:00", 3, "600700800", QString(), 0, 1);
    QSignalSpy loaded(history.get(), &HLMB_HistoryWidget::historyLoaded);
    history->onUpdateHistory();
    QVERIFY(loaded.wait(kWait));
    QCOMPARE(history->historyModel()->rowCount(), 5);
    QTest::keyClick(menu, Qt::Key_P);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(plays.size(), 1);
    QCOMPARE(plays.at(0), QVariantList({"102"}));
    // reloads while the table has the keys leave them on the call they were on, which the newer
    // call moved down: Enter calls that one, not the newest
    QTRY_VERIFY(table->hasFocus());
    history->onUpdateHistory();
    QVERIFY(loaded.wait(kWait));
    QCOMPARE(table->currentIndex().row(), 3);
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.at(2).at(0).toString(), QStringLiteral("999888777"));

    // the right button: the menu of the row under the pointer, which becomes the keys' row
    model = history->historyModel();
    const int stranger = 3;
    QCOMPARE(model->item(stranger, 2)->text(), QStringLiteral("999888777"));
    // (the request the window system makes of a right press: Qt Test hands widgets the press alone)
    const auto rightPress = [](QWidget *on, const QPoint &at) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
        QApplication::sendEvent(on, &request);
    };
    rightPress(table->viewport(), table->visualRect(model->index(stranger, 3)).center());
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(table->currentIndex().row(), stranger);
    QTest::keyClick(menu, Qt::Key_A);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(adds.size(), 1);
    QCOMPARE(adds.at(0), QVariantList({"999888777"}));
    // also over a number's hover editor
    const QModelIndex number = model->index(4, 2);
    QTest::mouseMove(table->viewport(), table->visualRect(number).center());
    QTRY_VERIFY(table->indexWidget(number));
    QWidget *browser = table->indexWidget(number)->findChild<QTextBrowser *>()->viewport();
    rightPress(browser, browser->rect().center());
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(table->currentIndex().row(), 4);
    QVERIFY(action("historyCallAction")->text().startsWith(QStringLiteral("&Call 201")));
    QVERIFY(action("historyInfoAction")->isEnabled());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(calls.size(), 3);
}

// The History tab as narrow as the console leaves it at 1024 x 768 and 150 % (about 340 px for the
// table), and every width from a wide one down to it, the window resized while it shows: nothing
// to scroll sideways, every piece of each row shown (the name, the number, the start, the
// duration; the call's kind under the pointer over its icon), and the number's links taken by
// the pointer in the narrowest table, in both looks.
void tst_ConsoleBook::narrowHistory()
{
    fillFixture();
    const QString today = QDateTime::currentDateTime().toString("yyyy-MM-dd");
    call(m_db, 101, today + " 08:00:00", 2, "201", QString(), 3725);
    call(m_db, 102, today + " 09:00:00", 1, "+48222326697", QString::fromUtf8("Grzegorz Brzęczyszczykiewicz"), 65, 1);
    call(m_db, 103, today + " 10:00:00", 72, "conf1", "Morning meeting", 600);
    call(m_db, 104, today + " 11:00:00", 3, "501502503", QString(), 0);
    call(m_db, 105, today + " 11:30:00", 5, "600100200", QString(), 31);
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        auto history = newHistory();
        history->show();
        QVERIFY(NtTry::exposed(history.get()));
        history->setDatabase(&m_db);
        waitHistory(history.get());
        const QStandardItemModel *model = history->historyModel();
        QCOMPARE(model->rowCount(), 5);
        int stranger = -1;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->item(r, 2)->text() == QLatin1String("+48222326697"))
                stranger = r;
        }
        QVERIFY(stranger >= 0);
        MyTableView *table = history->table();
        QHeaderView *header = table->horizontalHeader();
        const auto *delegate = static_cast<HLMB_HistoryItemDelegate *>(table->itemDelegate());
        for (int width : {1200, 900, 700, 560, 480, 420, 380, 360}) {
            history->resize(width, 400);
            // the columns follow the room once the resize is through
            QTRY_COMPARE(header->sectionPosition(6) + header->sectionSize(6), table->viewport()->width());
            QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
            for (int r = 0; r < model->rowCount(); ++r) {
                const QString shown = shownRow(history.get(), r);
                const QDateTime start = QDateTime::fromString(model->item(r, 3)->text(), "yyyy-MM-dd HH:mm:ss");
                QStringList pieces = {model->item(r, 1)->text(), HLMB_HistoryItemDelegate::durationText(
                                                                     model->item(r, 4)->text().toLongLong()),
                                      QLocale().toString(start.date(), QLocale::ShortFormat),
                                      QLocale().toString(start.time(), QLocale::ShortFormat)};
                if (model->item(r, 0)->text() != QLatin1String("72"))
                    pieces << model->item(r, 2)->text();
                for (const QString &piece : qAsConst(pieces))
                    QVERIFY2(piece.isEmpty() || shown.contains(piece),
                             qPrintable(QStringLiteral("%1 px, row %2: %3 not in\n%4").arg(width).arg(r).arg(piece, shown)));
                QCOMPARE(cellToolTip(table, model->index(r, 0)),
                         HLMB_HistoryItemDelegate::typeText(model->item(r, 0)->text().toInt()));
            }
            // the recorded call's play link stays in its own column
            QVERIFY(!header->isSectionHidden(5));
            QVERIFY(delegate->cellHtml(model->index(stranger, 5)).contains("##PLAY_RECORD##"));
        }
        QVERIFY2(table->viewport()->width() < 360, qPrintable(QString::number(table->viewport()->width())));
        // the narrowest: the name over the number, the duration under the start, their titles joined
        QVERIFY(header->isSectionHidden(1));
        QVERIFY(header->isSectionHidden(4));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name / Number"));
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Start time / Duration"));
        // the folded start says what its lines are under the pointer
        QCOMPARE(cellToolTip(table, model->index(0, 3)),
                 QStringLiteral("Start time: %1\nDuration: 00:00:31")
                     .arg(HLMB_HistoryItemDelegate::startText(model->item(0, 3)->text())));
        // every cell in sight inside its row: the name wraps in its number's width, no row is cut
        for (int r = 0; r < model->rowCount() && table->rowViewportPosition(r) < table->viewport()->height(); ++r) {
            for (int c : {2, 3})
                QVERIFY2(table->rowHeight(r) >= delegate->sizeHint(QStyleOptionViewItem(), model->index(r, c)).height(),
                         qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
        }
        WindowShots::save(history.get(), QStringLiteral("console-history-narrow"), dark);
        const QStringList clipped = WindowShots::clippedTexts(history.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));

        // the pointer over the stranger's number opens its editor: its links call and add
        QSignalSpy calls(history.get(), &HLMB_HistoryWidget::callNumberRequested);
        QSignalSpy adds(history.get(), &HLMB_HistoryWidget::addNumberToBook);
        const QModelIndex number = model->index(stranger, 2);
        QTest::mouseMove(table->viewport(), table->visualRect(number).center());
        QTRY_VERIFY(table->indexWidget(number));
        auto *browser = table->indexWidget(number)->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        QVERIFY(browser);
        QVERIFY(browser->toPlainText().startsWith(model->item(stranger, 1)->text()));
        const auto clickAnchor = [&browser](const QString &prefix) {
            QTextDocument *doc = browser->document();
            for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    if (!it.fragment().charFormat().anchorHref().startsWith(prefix))
                        continue;
                    QTextCursor cursor(doc);
                    cursor.setPosition(it.fragment().position());
                    const QRect at = browser->cursorRect(cursor);
                    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      QPoint(at.left() + 4, at.center().y()));
                    return true;
                }
            }
            return false;
        };
        QVERIFY(clickAnchor(QStringLiteral("##EXTERNAL##")));
        QTRY_COMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0), QVariantList({"+48222326697", QString::fromUtf8("Grzegorz Brzęczyszczykiewicz")}));
        QVERIFY(clickAnchor(QStringLiteral("##ADD_TO_BOOK##")));
        QTRY_COMPARE(adds.size(), 1);
        QCOMPARE(adds.at(0), QVariantList({"+48222326697"}));
        // and the play link over its recording
        QSignalSpy plays(history.get(), &HLMB_HistoryWidget::playRec);
        const QModelIndex record = model->index(stranger, 5);
        QTest::mouseMove(table->viewport(), table->visualRect(record).center());
        QTRY_VERIFY(table->indexWidget(record));
        browser = table->indexWidget(record)->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        QVERIFY(browser);
        QVERIFY(clickAnchor(QStringLiteral("##PLAY_RECORD##")));
        QTRY_COMPARE(plays.size(), 1);
        QCOMPARE(plays.at(0), QVariantList({"102"}));

        // wide again: every column back, with its own title
        history->resize(1200, 400);
        QTRY_VERIFY(!header->isSectionHidden(1) && !header->isSectionHidden(4));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Number"));
        QCOMPARE(delegate->cellHtml(model->index(stranger, 3)).count("<br>"), 0);
    }
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

void tst_ConsoleBook::historyFilters()
{
    fillFixture();
    const QDateTime now = QDateTime::currentDateTime();
    const QString today = now.toString("yyyy-MM-dd");
    call(m_db, 1, today + " 08:00:00", 2, "201", QString(), 10);
    call(m_db, 2, today + " 08:01:00", 72, "c1", "Conference", 10);
    call(m_db, 3, today + " 08:02:00", 1, "555", "Recorded out", 10, 1);
    call(m_db, 4, now.addDays(-40).toString("yyyy-MM-dd") + " 08:00:00", 3, "556", "Old missed", 10);
    // a message row is no call
    TestSupport::exec(m_db, "INSERT INTO history (source, MId, StartTime, HType, CNumber, CName) VALUES (2, 1, '"
                                + today + " 08:03:00', 17, '557', 'A message')");
    auto history = newHistory();
    history->setDatabase(&m_db);
    waitHistory(history.get());
    QCOMPARE(column(history->historyModel(), 1), QStringList({"Recorded out", "Conference", "Kowalski Jan"}));

    auto *types = history->findChild<QComboBox *>(QStringLiteral("comboBox_typeRestriction"));
    auto *dates = history->findChild<QComboBox *>(QStringLiteral("comboBox_dateRestriction"));
    const auto choose = [&](QComboBox *box, int index) {
        QSignalSpy loaded(history.get(), &HLMB_HistoryWidget::historyLoaded);
        box->setCurrentIndex(index);
        QVERIFY(loaded.wait(kWait));
    };
    choose(types, HLMB_HistoryWidget::Conferences);
    QCOMPARE(column(history->historyModel(), 1), QStringList({"Conference"}));
    choose(types, HLMB_HistoryWidget::Recorded);
    QCOMPARE(column(history->historyModel(), 1), QStringList({"Recorded out"}));
    choose(types, HLMB_HistoryWidget::Missed);
    QCOMPARE(column(history->historyModel(), 1), QStringList());
    choose(dates, HLMB_HistoryWidget::AllTime);
    QCOMPARE(column(history->historyModel(), 1), QStringList({"Old missed"}));
    choose(types, HLMB_HistoryWidget::AllTypes);
    QCOMPARE(history->historyModel()->rowCount(), 4);

    // the search: names of the call and of the contact, numbers, with an apostrophe
    auto *field = history->findChild<QLineEdit *>(QStringLiteral("lineEdit_search"));
    const auto search = [&](const QString &text) {
        QSignalSpy loaded(history.get(), &HLMB_HistoryWidget::historyLoaded);
        field->setText(text);
        QVERIFY(loaded.wait(kWait));
    };
    search("kowal");
    QCOMPARE(column(history->historyModel(), 1), QStringList({"Kowalski Jan"}));
    search("556");
    QCOMPARE(column(history->historyModel(), 1), QStringList({"Old missed"}));
    search("d'o");
    QCOMPARE(column(history->historyModel(), 1), QStringList());
    // the month items carry the names of the last three months
    QCOMPARE(dates->itemText(HLMB_HistoryWidget::MonthAgo1),
             HLMB_HistoryWidget::monthName(now.date().addMonths(-1)));
}

void tst_ConsoleBook::periodBounds_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const QDateTime third(QDate(2026, 3, 3), QTime(14, 30));
    QTest::newRow("seven days") << third << int(HLMB_HistoryWidget::LastSevenDays) << "2026-02-24 00:00:00"
                                << QString();
    QTest::newRow("this month on the 3rd") << third << int(HLMB_HistoryWidget::ThisMonth) << "2026-03-01 00:00:00"
                                           << QString();
    QTest::newRow("last month") << third << int(HLMB_HistoryWidget::MonthAgo1) << "2026-02-01 00:00:00"
                                << "2026-03-01 00:00:00";
    QTest::newRow("three months back over a year") << QDateTime(QDate(2026, 1, 31), QTime(9, 0))
                                                   << int(HLMB_HistoryWidget::MonthAgo3) << "2025-10-01 00:00:00"
                                                   << "2025-11-01 00:00:00";
    QTest::newRow("all") << third << int(HLMB_HistoryWidget::AllTime) << QString() << QString();
}

void tst_ConsoleBook::periodBounds()
{
    QFETCH(QDateTime, now);
    QFETCH(int, period);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QString f;
    QString t;
    HLMB_HistoryWidget::periodBounds(period, now, &f, &t);
    QCOMPARE(f, from);
    QCOMPARE(t, to);
}

void tst_ConsoleBook::durations_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("an hour and more") << qint64(3725) << "01:02:05";
    QTest::newRow("over a day") << qint64(90000) << "25:00:00";
}

void tst_ConsoleBook::durations()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(HLMB_HistoryItemDelegate::durationText(seconds), text);
}

// What the history writes for people in each language the program ships (and in English): a
// start as that language writes a day and its hour, and a month of the period filter by the name
// a calendar gives it, not the case a date puts it in ("grudnia" in "14 grudnia").
void tst_ConsoleBook::languageForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QString>("monthItem");
    QTest::newRow("pl") << "pl_PL" << "2026-12-14 17:05:09" << "14.12.2026 17:05" << QDate(2026, 12, 1)
                        << QString::fromUtf8("Grudzień 2026");
    QTest::newRow("pl, March") << "pl_PL" << "2026-03-02 08:00:00" << "02.03.2026 08:00" << QDate(2026, 3, 1)
                               << "Marzec 2026";
    QTest::newRow("hr") << "hr_HR" << "2026-12-14 17:05:09" << "14. 12. 2026. 17:05" << QDate(2026, 12, 1)
                        << "Prosinac 2026";
    QTest::newRow("sk") << "sk_SK" << "2026-12-14 07:05:09" << "14. 12. 2026 7:05" << QDate(2026, 12, 1)
                        << "December 2026";
    QTest::newRow("sl") << "sl_SI" << "2026-12-14 17:05:09" << "14. 12. 26 17:05" << QDate(2026, 12, 1)
                        << "December 2026";
    QTest::newRow("en") << "en_US" << "2026-12-14 17:05:09" << "12/14/26 5:05 PM" << QDate(2026, 12, 1)
                        << "December 2026";
    // a start that is no time is shown as it came
    QTest::newRow("not a time") << "pl_PL" << "2026-13-40 99:00:00" << "2026-13-40 99:00:00" << QDate(2026, 1, 1)
                                << QString::fromUtf8("Styczeń 2026");
}

void tst_ConsoleBook::languageForms()
{
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(QString, start);
    QFETCH(QDate, month);
    QFETCH(QString, monthItem);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QString shown = HLMB_HistoryItemDelegate::startText(stored);
    const QString named = HLMB_HistoryWidget::monthName(month);
    QLocale::setDefault(before);
    QCOMPARE(shown, start);
    QCOMPARE(named, monthItem);
}

void tst_ConsoleBook::historySqlModel()
{
    const QString today = QDateTime::currentDateTime().toString("yyyy-MM-dd");
    call(m_db, 1, today + " 08:00:00", 1, "201", QString(), 10);
    call(m_db, 2, today + " 08:01:00", 5, "202", QString(), 10);
    HistorySqlModel model;
    model.setQuery(QStringLiteral("SELECT HType, CNumber FROM history ORDER BY HId"), m_db);
    QCOMPARE(model.rowCount(), 2);
    // the type shows as a picture, an unknown type as itself
    QCOMPARE(model.index(0, 0).data().toString(), QString());
    QCOMPARE(model.index(0, 0).data(Qt::DecorationRole).type(), QVariant::Icon);
    QCOMPARE(model.index(1, 0).data(Qt::DecorationRole).toInt(), 5);
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("202"));
}

void tst_ConsoleBook::screenshots()
{
    fillFixture();
    const QString today = QDateTime::currentDateTime().toString("yyyy-MM-dd");
    call(m_db, 101, today + " 08:00:00", 2, "201", QString(), 3725);
    call(m_db, 102, today + " 09:00:00", 1, "999888777", "Stranger", 65, 1);
    call(m_db, 103, today + " 10:00:00", 72, "conf1", "Morning meeting", 600);
    call(m_db, 104, today + " 11:00:00", 3, "501502503", QString(), 0);
    call(m_db, 105, today + " 11:30:00", 5, "600100200", QString(), 31);
    for (bool dark : {false, true}) {
        WindowShots::applyLook(dark);
        AppGlobals::setDarkMode(dark);
        {
            auto book = newBook();
            book->show();
            QVERIFY(NtTry::exposed(book.get()));
            book->setDatabase(&m_db);
            waitBook(book.get());
            QVERIFY(PaintWait::paintedAgain(book.get()));
            WindowShots::save(book.get(), QStringLiteral("console-book"), dark);
            // the console's corner lock calls the book's handler; the book stands alone here
            book->on_pushButton_bookLock_toggled(true);
            book->onAddNumberToBook(QStringLiteral("999888777"));
            book->table()->selectRow(0);
            QVERIFY(PaintWait::paintedAgain(book.get()));
            WindowShots::save(book.get(), QStringLiteral("console-book-unlocked"), dark);
            const QStringList clipped = WindowShots::clippedTexts(book.get());
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        }
        {
            auto history = newHistory();
            history->show();
            QVERIFY(NtTry::exposed(history.get()));
            history->setDatabase(&m_db);
            waitHistory(history.get());
            QVERIFY(PaintWait::paintedAgain(history.get()));
            WindowShots::save(history.get(), QStringLiteral("console-history"), dark);
            const QStringList clipped = WindowShots::clippedTexts(history.get());
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        }
    }
    WindowShots::applyLook(false);
    AppGlobals::setDarkMode(false);
}

QTEST_MAIN(tst_ConsoleBook)
#include "tst_consolebook.moc"
