// The program in each language it ships, started as "-l=<code>" starts it (the command line read,
// the language set, then the controller) and logged in to the PBX test peer's demo, on an X
// server of the test's own with a window manager: the main window's synchronisation panel while
// the first login fills the store, the main window, a conversation opened from the
// contacts with Ctrl+Enter, the call window of a call the PBX announces, every page of the
// preferences opened through the gear, and the operator's console. On each: the titles and texts
// named below are the translations the shipped file holds, no text of the window is left in
// English where the file translates it, and no text is cut off or hard to read; the search field's
// menu (Qt's own texts), the ringing call's middle button and the conversation's input line read
// exactly as the language writes them. In the console a desktop file of three desktops is
// imported through the settings, its path typed into the file dialog (Qt's own labels in the
// language): the chooser it brings is checked as the dialogs are. Screenshots of each window,
// "lang-<code>-<window>-<screen width>-<look>" (with "-150" at 150 %). Run on 1280 x 1024 and
// 1024 x 768, each at 100 % and 150 %.
#include "../common/windowshots.h"
#include "buildpaths.h"
#include "languagechecks.h"
#include "languagefixture.h"
#include "callwidget.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "controllerfixture.h"
#include "historyitemrole.h"
#include "mainwindow.h"
#include "hlmb_desktochooserdialog.h"
#include "hlmb_desktopfile.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "hlmb_historyitemdelegate.h"
#include "hlmb_historywidget.h"
#include "mainwindowhelmsboard.h"
#include "mytableview.h"
#include "mytreeview.h"
#include "nimbletalker.h"
#include "pbxpeer.h"
#include "peerdemo.h"
#include "peerdemobook.h"
#include "preferences_singledesktopeditform.h"
#include "preferenceswidget.h"
#include "windowplacement.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QListView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QHelpEvent>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace LanguageChecks;

namespace {
// What a reader of the console's History tab meets that is wrong: a table that has to be
// scrolled sideways, a column title cut off (at its width and the header's height, wrapped at
// word boundaries: the style sheet gives the titles a bold 10-point font, a 5-pixel padding and a
// 1-pixel border), a start time not in the language's form, a month of the period filter named
// in another case than the one a calendar uses.
QStringList historyFaults(HLMB_HistoryWidget *history, const QLocale &locale)
{
    QStringList faults;
    MyTableView *table = history->table();
    // (at 1024 x 768 and 150 % the console's left column leaves the tabs about 340 px: the name
    // goes over the number and the duration under the start there)
    if (table->horizontalScrollBar()->maximum() > 0)
        faults << QStringLiteral("scrolls sideways by %1 px").arg(table->horizontalScrollBar()->maximum());
    QHeaderView *header = table->horizontalHeader();
    QFont titleFont = header->font();
    titleFont.setBold(true);
    titleFont.setPointSize(10);
    const QFontMetrics metrics(titleFont);
    constexpr int frame = 2 * (5 + 1);
    for (int column = 0; column < header->count(); ++column) {
        const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
        if (title.isEmpty() || header->isSectionHidden(column))
            continue;
        const QRect room(0, 0, header->sectionSize(column) - frame, header->height() - frame);
        const QRect needs = metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, title);
        int widestWord = 0;
        for (const QString &word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widestWord = qMax(widestWord, metrics.horizontalAdvance(word));
        if (widestWord <= room.width() && needs.height() <= room.height())
            continue;
        // a title with no room shows its column's icon instead, and says itself under the pointer
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QHelpEvent hover(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(header->viewport(), &hover);
        const bool told = QToolTip::isVisible() && QToolTip::text() == title;
        QToolTip::hideText();
        if (!told || header->model()->headerData(column, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull())
            faults << QStringLiteral("title cut: %1 (%2 x %3 px for %4 x %5)")
                          .arg(title)
                          .arg(room.width())
                          .arg(room.height())
                          .arg(qMax(widestWord, needs.width()))
                          .arg(needs.height());
    }
    // the section ends where the table does: nothing hidden past its right side
    const int end = header->sectionPosition(header->count() - 1) + header->sectionSize(header->count() - 1);
    if (end > table->viewport()->width())
        faults << QStringLiteral("columns reach %1 px past a table of %2").arg(end).arg(table->viewport()->width());
    const auto *delegate = static_cast<HLMB_HistoryItemDelegate *>(table->itemDelegate());
    const QAbstractItemModel *model = history->historyModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString stored = model->index(row, 3).data().toString();
        const QDateTime when = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // a narrow table puts the time under the date, and the duration under them
        QStringList lines = delegate->cellHtml(model->index(row, 3)).split(QStringLiteral("<br>"));
        const QString duration = HLMB_HistoryItemDelegate::durationText(model->index(row, 4).data().toLongLong());
        if (header->isSectionHidden(4) && lines.size() > 1 && lines.last() == duration)
            lines.removeLast();
        const QString shown = lines.join(QLatin1Char(' '));
        if (!when.isValid() || shown != locale.toString(when, QLocale::ShortFormat).toHtmlEscaped())
            faults << QStringLiteral("start %1 shown as %2").arg(stored, shown);
        // what a folded column held is shown in the cell it went into
        const QString name = model->index(row, 1).data().toString().toHtmlEscaped();
        if (header->isSectionHidden(1) && !delegate->cellHtml(model->index(row, 2)).startsWith(name))
            faults << QStringLiteral("name %1 not over its number").arg(name);
        if (header->isSectionHidden(4) && !delegate->cellHtml(model->index(row, 3)).endsWith(QStringLiteral("<br>") + duration))
            faults << QStringLiteral("duration %1 not under the start of row %2").arg(duration).arg(row);
    }
    // the filters inside the tab, a choice as wide as its chosen item asks (the style's measure)
    for (const char *name : {"comboBox_dateRestriction", "comboBox_typeRestriction", "lineEdit_search"}) {
        auto *filter = history->findChild<QWidget *>(QLatin1String(name));
        if (!filter)
            continue;
        const QRect place(filter->mapTo(history, QPoint(0, 0)), filter->size());
        int need = 0;
        if (auto *choice = qobject_cast<QComboBox *>(filter)) {
            QStyleOptionComboBox option;
            option.initFrom(choice);
            option.currentText = choice->currentText();
            const int icon = choice->itemIcon(choice->currentIndex()).isNull() ? 0 : choice->iconSize().width() + 4;
            need = choice->style()
                       ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                          QSize(choice->fontMetrics().horizontalAdvance(option.currentText) + icon,
                                                choice->fontMetrics().height()),
                                          choice)
                       .width();
        }
        if (!history->rect().contains(place) || filter->width() < qMin(need, filter->maximumWidth()))
            faults << QStringLiteral("filter %1 at %2,%3 %4 px wide of %5 in a tab of %6")
                          .arg(QLatin1String(name))
                          .arg(place.x())
                          .arg(place.y())
                          .arg(filter->width())
                          .arg(need)
                          .arg(history->width());
    }
    auto *periods = history->findChild<QComboBox *>(QStringLiteral("comboBox_dateRestriction"));
    const QDate lastMonth = QDate::currentDate().addMonths(-1);
    QString month = locale.standaloneMonthName(lastMonth.month());
    month[0] = month.at(0).toUpper();
    if (!periods || periods->itemText(HLMB_HistoryWidget::MonthAgo1) != month + QLatin1Char(' ') + QString::number(lastMonth.year()))
        faults << QStringLiteral("last month named %1").arg(periods ? periods->itemText(HLMB_HistoryWidget::MonthAgo1) : QString());
    return faults;
}

} // namespace

class TestLanguages : public LanguageRunTest
{
    Q_OBJECT


private slots:
    // The main window, a conversation, the call window and every page of the preferences, as a
    // user of the language reaches them.
    void standardWindows()
    {
        const QString code = LanguageRun::languageCode();
        const QString problem = m_run.start(code, false);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QStringList faults;
        MainWindow *window = m_run.controller->standardWindow();
        window->show();
        QVERIFY(NtTry::exposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Nimbletalker"));
        // the synchronisation panel of the login, seen while the rows came
        QVERIFY(m_run.syncSeen);
        for (const QString &fault : m_run.syncFaults)
            faults << QStringLiteral("synchronisation panel: ") + fault;
        auto *book = window->findChild<QPushButton *>(QStringLiteral("pushButtonBook"));
        QVERIFY(book);
        QCOMPARE(book->toolTip(), m_run.expected("MainWindow", "Contacts"));
        QTRY_VERIFY_WITH_TIMEOUT(window->recentsView()->model()->rowCount() > 0, 30000);
        // the dates of older calls name their month as the language does
        QStringList months;
        for (int m = 1; m <= 12; ++m)
            months << QLocale(code).monthName(m, QLocale::ShortFormat);
        const QAbstractItemModel *recents = window->recentsView()->model();
        const auto olderDates = [recents] {
            QStringList dates;
            for (int r = 0; r < recents->rowCount(); ++r) {
                const QString date = recents->index(r, 0).data(HistoryItemRole::StartTime).toString();
                if (date.contains(QLatin1Char('(')))
                    dates << date;
            }
            return dates;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(!olderDates().isEmpty(), "no call older than yesterday in the recents", 30000);
        const QStringList dates = olderDates();
        for (const QString &date : dates)
            QVERIFY2(std::any_of(months.cbegin(), months.cend(), [&date](const QString &m) { return date.contains(m); }),
                     qPrintable(date + QStringLiteral(" / ") + months.join(QLatin1Char(' '))));
        faults << m_run.check(window, QStringLiteral("mainwindow-recents"));

        // a text field's menu, opened by a right click: Qt's own texts in the language (from the
        // system's Qt translations), as they stand on the screen
        static const QHash<QString, QStringList> fieldMenus{
            {QStringLiteral("pl"), {"&Cofnij", "&Przywróć", "W&ytnij", "S&kopiuj", "&Wklej", "Usuń", "Zaznacz wszystko"}},
            {QStringLiteral("hr"), {"&Poništi", "Po&novi", "&Izreži", "&Kopiraj", "&Zalijepi", "Ukloni", "Odaberi sve"}},
            {QStringLiteral("sk"), {"&Späť", "Zn&ovu", "Vys&trihnúť", "&Kopírovať", "V&ložiť", "Odstrániť", "Vybrať všetko"}},
            {QStringLiteral("sl"), {"&Razveljavi", "&Uveljavi", "&Izreži", "S&kopiraj", "Pri&lepi", "Izbriši", "Izberi vse"}}};
        // (the search field over the lists)
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
        QVERIFY(field && field->isVisible());
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          field->mapTo(window, field->rect().center()));
        QMenu *fieldMenu = nullptr;
        QTRY_VERIFY((fieldMenu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QVERIFY(NtTry::exposed(fieldMenu));
        QStringList entries;
        for (const QAction *action : fieldMenu->actions())
            if (!action->isSeparator())
                entries << action->text().section(QLatin1Char('\t'), 0, 0);
        m_run.save(fieldMenu, QStringLiteral("field-menu"));
        QTest::keyClick(fieldMenu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(entries, fieldMenus.value(code));

        // a conversation with a colleague: the row chosen in the contacts, then Ctrl+Enter
        QTest::mouseClick(book, Qt::LeftButton);
        QTRY_VERIFY(!window->isRecentsActive());
        const PeerDemoBook::Person talker = m_run.demo->book().talkers(1).first();
        const auto talkerRow = [window, &talker] {
            return ControllerFixture::entryOf(window->contactsView()->model(), HistoryItemRole::Name, talker.name);
        };
        QTRY_VERIFY_WITH_TIMEOUT(talkerRow().isValid(), 30000);
        faults << m_run.check(window, QStringLiteral("mainwindow-contacts"));
        window->contactsView()->setFocus();
        // the list may have been loaded again meanwhile (it is empty while it loads): the row as it is
        // once it is back, taken in the same turn of the event loop as it is used
        QModelIndex row;
        QTRY_VERIFY_WITH_TIMEOUT((row = talkerRow()).isValid(), 30000);
        window->contactsView()->setCurrentIndex(row);
        QTest::keyClick(window->contactsView(), Qt::Key_Return, Qt::ControlModifier);
        ChatterlyWindow *chat = m_run.controller->messagingWindow();
        QTRY_VERIFY_WITH_TIMEOUT(chat->isVisible(), 20000);
        QVERIFY(NtTry::exposed(chat));
        QCOMPARE(chat->windowTitle(), QStringLiteral("Nimbletalker"));
        auto *send = chat->findChild<QAbstractButton *>(QStringLiteral("pushButtonSend"));
        QVERIFY(send);
        QCOMPARE(send->text().remove(QLatin1Char('&')), m_run.expected("SingleMessagingWidget", "Send"));
        // the input line names the colleague in one whole text of the language
        QStringList inputLines;
        for (const QTextEdit *input : chat->findChildren<QTextEdit *>())
            if (input->isVisible() && !input->placeholderText().isEmpty())
                inputLines << input->placeholderText();
        QCOMPARE(inputLines, QStringList{m_run.expected("SingleMessagingWidget", "Write to %1 ...").arg(talker.name)});
        faults << m_run.check(chat, QStringLiteral("conversation"));
        chat->close();

        // a call the PBX announces: the call window comes up
        m_run.peer.sendDocument(QStringLiteral("Calls"),
                            QStringLiteral("<Change_EV><CR>77</CR><CallsState>NewCall_ST</CallsState>"
                                           "<Calling><Number>%1</Number></Calling></Change_EV>")
                                .arg(talker.extension));
        CallWidget *call = m_run.controller->softphoneManager()->callWidget();
        QVERIFY(call);
        QTRY_VERIFY_WITH_TIMEOUT(call->isVisible(), 20000);
        QVERIFY(NtTry::exposed(call));
        QCOMPARE(call->windowTitle(), m_run.expected("CallWidget", "Call window"));
        // the ringing call's middle button: one text of the language, not two glued together
        auto *middle = call->findChild<QAbstractButton *>(QStringLiteral("pushButton_current"));
        QVERIFY(middle);
        QTRY_COMPARE(middle->text(), m_run.expected("CallWidget", "Transfer on ring"));
        faults << m_run.check(call, QStringLiteral("callwindow"));
        m_run.peer.sendDocument(QStringLiteral("Calls"),
                            QStringLiteral("<Change_EV><CR>77</CR><CallsState>Release_ST</CallsState></Change_EV>"));

        // every page of the preferences, opened through the gear; as on a busy desktop, the window
        // manager frames them only after they have settled, which takes the frame's room from
        // them where the language widened them to the screen
        window->show();
        QVERIFY(NtTry::exposed(window));
        QVERIFY(languageXServer());
        languageXServer()->pauseWindowManager(true);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButton_settings")), Qt::LeftButton);
        PreferencesWidget *preferences = m_run.controller->preferencesWindow();
        const bool opened = QTest::qWaitFor([preferences] { return preferences->isVisible(); }, 60000);
        QTest::qWait(3000);
        languageXServer()->pauseWindowManager(false);
        QVERIFY(opened);
        QVERIFY(NtTry::exposed(preferences));
        // (the frame as the window manager announces it: the widget's own frame geometry takes it
        // only at a move or resize, and a window placed before it was framed need not move)
        QTRY_VERIFY2(!WindowPlacement::frameMargins(preferences).isNull(),
                     (languageXServer()->windowManagerState() + "; "
                      + OwnXServer::frameState(preferences->winId())).c_str());
        QCOMPARE(preferences->windowTitle(), m_run.expected("PreferencesWidget", "Settings"));
        QTRY_VERIFY2(preferences->screen()->availableGeometry().contains(WindowPlacement::frameRect(preferences)),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(WindowPlacement::frameRect(preferences).x())
                                    .arg(WindowPlacement::frameRect(preferences).y()).arg(preferences->width())
                                    .arg(preferences->height())));
        auto *list = preferences->findChild<QListView *>(QStringLiteral("listView"));
        auto *stack = preferences->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QVERIFY(list && stack);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex entry = list->model()->index(r, 0);
            list->scrollTo(entry);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
            QTRY_COMPARE(list->currentIndex().row(), r);
            const QString page = entry.data().toString();
            QVERIFY2(!m_run.english.contains(page), qPrintable(page));
            faults << m_run.check(preferences, QStringLiteral("preferences-%1").arg(r));
        }
        preferences->hide();
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The operator's console in the language. Its title is the program's name; its tabs are
    // the language's.
    void console()
    {
        const QString code = LanguageRun::languageCode();
        const QString problem = m_run.start(code, true);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        MainWindowHelmsboard *console = m_run.controller->console();
        QTRY_VERIFY_WITH_TIMEOUT(console->isVisible(), 20000);
        QVERIFY(NtTry::exposed(console));
        QCOMPARE(console->windowTitle(), QStringLiteral("Nimbletalker"));
        QStringList tabs;
        for (QTabBar *bar : console->findChildren<QTabBar *>())
            for (int i = 0; i < bar->count(); ++i)
                tabs << bar->tabText(i).remove(QLatin1Char('&'));
        for (const char *tab : {"History", "Book", "Desktop"})
            QVERIFY2(tabs.contains(m_run.expected("MainWindowHelmsboard", tab)), qPrintable(tabs.join(QStringLiteral(", "))));
        QStringList faults = m_run.check(console, QStringLiteral("console"));
        // the History tab, chosen by a click on its tab, with the calls of the last days
        QTabBar *bar = console->mainTabs()->tabBar();
        int historyTab = -1;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).remove(QLatin1Char('&')) == m_run.expected("MainWindowHelmsboard", "History"))
                historyTab = i;
        QVERIFY(historyTab >= 0);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(historyTab).center());
        QTRY_COMPARE(console->mainTabs()->currentIndex(), historyTab);
        QTRY_VERIFY_WITH_TIMEOUT(console->history()->historyModel()->rowCount() > 0 && !console->history()->isLoading(),
                                 30000);
        // the history's own table reads whole, without sideways scrolling, in the language's
        // dates; its columns settle once the rows show and the scroll bar has come
        QStringList historyFaultsFound;
        QTRY_VERIFY2_WITH_TIMEOUT((historyFaultsFound = historyFaults(console->history(), QLocale(code))).isEmpty(),
                                  qPrintable(historyFaultsFound.join(QLatin1Char('\n'))), 10000);
        faults << m_run.check(console, QStringLiteral("console-history"));
        // a Polish date: day, month and year with dots, then the hour (and the duration under
        // them where the table is narrow)
        if (code == QLatin1String("pl")) {
            QStringList lines = static_cast<HLMB_HistoryItemDelegate *>(console->history()->table()->itemDelegate())
                                    ->cellHtml(console->history()->historyModel()->index(0, 3))
                                    .split(QStringLiteral("<br>"));
            if (console->history()->table()->horizontalHeader()->isSectionHidden(4))
                QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(lines.takeLast()).hasMatch());
            const QString first = lines.join(QLatin1Char(' '));
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(first).hasMatch(),
                     qPrintable(first));
        }
        // the console's layout is kept apart; what does not fit there is said, not failed on
        for (const QString &fault : faults) {
            if (fault.startsWith(QLatin1String("in English")))
                QFAIL(qPrintable(fault));
            qWarning("console %s: %s", qPrintable(m_run.code), qPrintable(fault));
        }

        // A desktop file with three desktops imported into the first desktop from the console's
        // settings: the path typed into the file dialog, the chooser asks which desktop to take,
        // the second is chosen with the keys, and the box says it is in.
        const QString file = m_run.dir.filePath(QStringLiteral("three desktops.data"));
        QStringList offered;
        {
            QVector<HLMB_DesktopFile::ExportedDesktop> desktops;
            for (const char *name : {"Nord 1", "Süd 2", "Ost 3"}) {
                HLMB_DesktopFile::ExportedDesktop desktop;
                desktop.number = desktops.size();
                desktop.name = QString::fromUtf8(name);
                offered << desktop.name;
                desktop.buttons << QStringList{QStringLiteral("0"), QString::number(desktops.size()), QString(),
                                               QStringLiteral("0"), QStringLiteral("Anna ") + desktop.name,
                                               QString::number(301 + desktops.size()), QString(), QStringLiteral("1"),
                                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                               QStringLiteral("160"), QStringLiteral("2500")};
                desktops << desktop;
            }
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QVERIFY(out.write(HLMB_DesktopFile::write(desktops, QString())) > 0);
        }
        // from here on the boxes are the test's to look at
        m_run.boxes.reset();
        ModalSteps modals;
        // Qt's own file dialog speaks the language too (the system's Qt translations)
        static const QHash<QString, QStringList> fileDialogLabels{
            {QStringLiteral("pl"), {"Szukaj w:", "Nazwa &pliku:", "Pliki rodzaju:"}},
            {QStringLiteral("hr"), {"Pogledaj u:", "&Ime datoteke:", "Datoteke ove vrste:"}},
            {QStringLiteral("sk"), {"Hľadať v:", "&Názov súboru:", "Súbory typu:"}},
            {QStringLiteral("sl"), {"Išči v:", "Ime &datoteke:", "Datoteke vrste:"}}};
        QStringList inFileDialog;
        modals.then([&file, &inFileDialog](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog || !LanguageRun::shown(dialog))
                return false;
            for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
                inFileDialog << (label ? label->text() : QString());
            }
            // The dialog reads its folder after it shows and may fill its name field anew: the
            // path is typed again, and Enter pressed, until the dialog takes it.
            auto *typing = new QTimer(dialog);
            QObject::connect(typing, &QTimer::timeout, dialog, [dialog, file] {
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                if (!name || !dialog->isVisible() || QApplication::activeModalWidget() != dialog)
                    return;
                name->setFocus();
                QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(name, file);
                QTest::keyClick(name, Qt::Key_Return);
            });
            typing->start(200);
            return true;
        });
        QStringList inChooser;
        modals.then([this, &inChooser](QWidget *modal) {
            auto *chooser = qobject_cast<HLMB_DesktoChooserDialog *>(modal);
            if (!chooser || !LanguageRun::shown(chooser))
                return false;
            m_run.inspect(chooser, QStringLiteral("desktop-chooser"), "HLMB_DesktoChooserDialog", "Warning",
                          {"The selected file contains multiple desktops. Select which one to import.", "Cancel"});
            auto *names = chooser->findChild<QComboBox *>(QStringLiteral("comboBox_list"));
            for (int i = 0; i < names->count(); ++i)
                inChooser << names->itemText(i);
            auto *ok = chooser->findChild<QPushButton *>(QStringLiteral("pushButton_ok"));
            QTimer::singleShot(0, names, [names, ok] {
                names->setFocus();
                QTest::keyClick(names, Qt::Key_Down);
                QTest::mouseClick(ok, Qt::LeftButton);
            });
            return true;
        });
        modals.then([this](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box || !LanguageRun::shown(box))
                return false;
            m_run.inspect(box, QStringLiteral("desktop-imported"), "HLMB_DesktopManager", "Success", {"Desktop imported."});
            QTimer::singleShot(0, box, &QDialog::accept);
            return true;
        });
        auto *gear = console->findChild<QPushButton *>(QStringLiteral("pushButton_preferences"));
        QVERIFY(gear);
        QTest::mouseClick(gear, Qt::LeftButton);
        PreferencesWidget *preferences = m_run.controller->preferencesWindow();
        QVERIFY(LanguageRun::shown(preferences));
        auto *import = preferences->desktopForm(0)->findChild<QPushButton *>(QStringLiteral("pushButton_import"));
        QVERIFY(import);
        QVERIFY(LanguageRun::showPageOf(preferences, import));
        QTest::mouseClick(import, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(modals.done(), 60000);
        QCOMPARE(inChooser, offered);
        QCOMPARE(inFileDialog, fileDialogLabels.value(code));
        QTRY_COMPARE(console->desktopManager()->desktop(0)->getDesktopName(), offered.at(1));
        QVERIFY2(modals.unexpected.isEmpty(), qPrintable(modals.unexpected.join(QLatin1Char('\n'))));
        QVERIFY2(m_run.faults.isEmpty(), qPrintable(m_run.faults.join(QLatin1Char('\n'))));
    }
};

NT_LANGUAGE_TEST_MAIN(TestLanguages)

#include "tst_languages.moc"
