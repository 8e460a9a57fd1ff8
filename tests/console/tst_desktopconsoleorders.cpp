// The console desktops' event orders (desktoporders.h) as the operator meets them: the console
// window logged in at the PBX test peer, whose book holds the four subscribers. Presence and call
// states come from the peer through the real link; tiles are added, edited and removed with
// clicks on their buttons, the desktop is unlocked and locked with the corner's button, the
// number and name typed into the tile editor and its OK clicked, a tile dragged onto another cell
// through the X server, a conference opened on a cell with its button, and a desktop file
// imported from the settings' desktop page. Every desktop's question for presence is answered by
// the program itself. After every step the checks of desktoporders.h. Besides: desktop names and
// sizes of hostile shape from a file, imported and exported again from the settings' page, and exports
// over an earlier file and into places where no file can be written.
//
// Each row starts from the same tiles, put there with the same clicks; Dora's row far below any
// row a desktop has is stored before the program starts (an import replaces it with the file's
// tiles, as a user's import does).

#include "consolewindowfixture.h"
#include "desktoporders.h"
#include "pickfile.h"
#include "peerstatus.h"
#include "hlmb_desktochooserdialog.h"
#include "hlmb_desktopfile.h"
#include "preferences_singledesktopeditform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

using namespace DesktopOrders;

class TestDesktopConsoleOrders : public ConsoleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tilesShowTheirOwnPresence_data() { addScripts(); }
    void tilesShowTheirOwnPresence();
    void desktopsFromFiles_data();
    void desktopsFromFiles();
    void exportToPlaces_data();
    void exportToPlaces();
    void screenshots();

private:
    HLMB_DesktopManager *manager() const { return w()->desktopManager(); }
    // one step of a script; false when it could not be taken (the reason in m_why)
    bool step(const QString &text);
    // the step's record sent by the peer and arrived at the console
    bool presence(const QString &who, const QMap<QString, QString> &fields);
    bool showDesktop(int number);
    bool setEdit(bool on);
    bool clickTileButton(int desktop, const QPoint &at, int mode);
    bool closeConference();
    bool clearDesktops();
    // the settings opened with the corner's gear and a desktop's button on their desktop page
    PreferencesWidget *clickDesktopButton(int desktop, const char *button);

    PeerStatus *m_status = nullptr;
    QObject m_recorder;
    Checker m_check;
    // records of each of the book's subscribers that reached the console
    QHash<QString, int> m_arrived;
    int m_files = 0;
    QString m_why;
};

void TestDesktopConsoleOrders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ConsoleStart::prepareProcess(m_dir);
    qRegisterMetaType<QSharedPointer<StatusItem>>("QSharedPointer<StatusItem>");
    DesktopFixture::setDesktopSetting(QStringLiteral("activeNumber"), 2);
    {
        // Dora far below any row a desktop has, stored as an earlier session left her
        QSqlDatabase db;
        QVERIFY(DesktopFixture::openUser(db, QStringLiteral("201")));
        QVERIFY(DesktopFixture::addTile(db, 0, 0, 150, QStringLiteral("14"), 0, QStringLiteral("Dora"),
                                        QStringLiteral("2014")));
        DesktopFixture::closeUser(db);
    }
    const QString served = ConsoleStart::serveOperator(m_peer, m_modules);
    QVERIFY2(served.isEmpty(), qPrintable(served));
    QVector<PeerSync::BookContact> contacts;
    for (const QString &letter : {"A", "B", "C", "D"}) {
        PeerSync::BookContact c;
        c.id = book().value(letter).id.toInt();
        c.name = book().value(letter).name;
        c.extension = book().value(letter).number;
        c.groups = {1};
        contacts << c;
    }
    m_modules.sync->setBook({QStringLiteral("Reception")}, 0, contacts);
    m_status = new PeerStatus(&m_peer, m_modules.sync, m_modules.login);

    m_controller = std::make_unique<Nimbletalker>();
    const QString failed = ConsoleStart::logIn(m_controller.get(), m_dir, m_peer.port());
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // what the reader relays, taken in this thread after the console took it
    connect(
        m_controller->reader(), &PBXReader::statusChanged, &m_recorder,
        [this](QSharedPointer<StatusItem> item) {
            for (const Subscriber &s : book())
                if (item && item->id == s.id) {
                    m_check.arrived(item);
                    ++m_arrived[item->id];
                }
        },
        Qt::QueuedConnection);
    const auto bookRows = [this] {
        QSqlQuery q(w()->database());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM contacts WHERE idextno <> ''")) && q.next() ? q.value(0).toInt()
                                                                                                         : -1;
    };
    WAIT_VERIFY2(bookRows() >= 4, "the book never came");
    WAIT_VERIFY2(!m_peer.received(QStringLiteral("Status"), QStringLiteral("Register_REQ")).isEmpty(),
                 "the console never registered for presence");
    QTRY_VERIFY_WITH_TIMEOUT(w()->conferenceDesktop()->isInitialised(), NtTry::limit(30000));
    // everybody's whole record, so that the program's and the test's last records agree
    for (const QString &letter : {"A", "B", "C", "D"})
        QVERIFY(presence(letter, {{QStringLiteral("State"), QStringLiteral("FREE")},
                                  {QStringLiteral("DndStat"), QStringLiteral("Off")},
                                  {QStringLiteral("CustomState"), QStringLiteral("0")}}));
}

void TestDesktopConsoleOrders::cleanupTestCase()
{
    m_controller.reset();
}

bool TestDesktopConsoleOrders::presence(const QString &who, const QMap<QString, QString> &fields)
{
    const QString id = book().value(who).id;
    const int before = m_arrived.value(id);
    m_status->announceFields(id, fields);
    m_why = QStringLiteral("the record never reached the console");
    return QTest::qWaitFor([this, id, before] { return m_arrived.value(id) > before; }, TiedProcess::kEventLimitMs);
}

bool TestDesktopConsoleOrders::showDesktop(int number)
{
    QTabBar *tabs = w()->mainTabs()->tabBar();
    if (w()->mainTabs()->currentIndex() != 0)
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    QTabBar *desktops = manager()->tabWidget()->tabBar();
    if (manager()->tabWidget()->currentIndex() != number)
        QTest::mouseClick(desktops, Qt::LeftButton, Qt::NoModifier, desktops->tabRect(number).center());
    m_why = QStringLiteral("desktop %1 not shown").arg(number);
    return w()->mainTabs()->currentIndex() == 0 && manager()->tabWidget()->currentWidget() == manager()->desktop(number);
}

bool TestDesktopConsoleOrders::setEdit(bool on)
{
    if (w()->isDesktopEdit() != on)
        QTest::mouseClick(lockButton(), Qt::LeftButton);
    m_why = QStringLiteral("the lock did not turn to %1 (button %2 %3, tab %4, conference %5, room %6)")
                .arg(on)
                .arg(lockButton()->isVisible())
                .arg(lockButton()->isEnabled())
                .arg(w()->mainTabs()->currentIndex())
                .arg(w()->isConferenceShown())
                .arg(corner()->isLocked());
    return w()->isDesktopEdit() == on;
}

// a click on one of the tile's buttons (5 add, 6 new conference, 7 remove, 8 edit)
bool TestDesktopConsoleOrders::clickTileButton(int desktop, const QPoint &at, int mode)
{
    WidgetForDesktop *tile = manager()->desktop(desktop)->tileAt(at);
    TransparentButtonWidget *button = tile ? tile->overlayButton(mode) : nullptr;
    if (!button || !button->isVisible()) {
        m_why = QStringLiteral("no button %1 on the tile").arg(mode);
        return false;
    }
    QTest::mouseClick(button->button(), Qt::LeftButton);
    return true;
}

// the open ad-hoc conference closed with its panel's button, not saved
bool TestDesktopConsoleOrders::closeConference()
{
    if (!w()->isConferenceShown())
        return true;
    ModalScript script;
    script.then(ModalScript::press(QMessageBox::No, &script));
    QTest::mouseClick(child<QPushButton>(w()->linesPanel()->conferenceSlot()->controlPanel(), "pushButton_close"),
                      Qt::LeftButton);
    m_why = QStringLiteral("the conference stayed open");
    return QTest::qWaitFor([this] { return !w()->isConferenceShown(); }, TiedProcess::kEventLimitMs);
}

// every tile in sight removed with its button, and no conference open
bool TestDesktopConsoleOrders::clearDesktops()
{
    if (!closeConference())
        return false;
    for (int n : {1, 0}) {
        if (!showDesktop(n) || !setEdit(true))
            return false;
        for (WidgetForDesktop *tile :
             manager()->desktop(n)->findChildren<WidgetForDesktop *>(QString(), Qt::FindDirectChildrenOnly))
            if (!tile->isFree() && tile->isVisible() && !clickTileButton(n, tile->getPosition(), 7))
                return false;
        if (!setEdit(false))
            return false;
    }
    m_check.forgetCells();
    return true;
}

// every row starts from Anna and Bert on desktop 0 and Anna on desktop 1, put there by the user
void TestDesktopConsoleOrders::init()
{
    QVERIFY2(clearDesktops(), qPrintable(m_why));
    if (QByteArray(QTest::currentTestFunction()) != "tilesShowTheirOwnPresence")
        return;
    // the rows' cells: three columns and three rows
    const QSize grid = manager()->desktop(0)->getColsAndRows();
    QVERIFY2(grid.width() >= 3 && grid.height() >= 3, qPrintable(QStringLiteral("%1x%2").arg(grid.width()).arg(grid.height())));
    for (const QString &text : QStringList{"edit 0 0,0 A", "edit 0 1,0 B", "edit 1 0,0 A", "show 0"})
        QVERIFY2(step(text), qPrintable(text + QStringLiteral(": ") + m_why));
    QTRY_COMPARE_WITH_TIMEOUT(manager()->pendingPresence(), 0, NtTry::limit(10000));
    QCOMPARE(m_check.presenceDiffers(*manager()), QString());
}

bool TestDesktopConsoleOrders::step(const QString &text)
{
    const QStringList w = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = w.value(0);
    const int desktop = w.value(1).toInt();
    if (verb == QLatin1String("p"))
        return presence(w.value(1), {{QStringLiteral("State"), w.value(2)},
                                     {QStringLiteral("DndStat"), w.value(3)},
                                     {QStringLiteral("CustomState"), w.value(4)}});
    if (verb == QLatin1String("c"))
        return presence(w.value(1), {{QStringLiteral("State"), w.value(2)}});
    if (!showDesktop(verb == QLatin1String("import") ? manager()->tabWidget()->currentIndex() : desktop))
        return false;
    if (verb == QLatin1String("show"))
        return true;
    if (verb == QLatin1String("edit")) {
        // the tile's add or edit button, the number (and a name where the book has none or the
        // step gives one) typed into the editor, and its OK
        const QPoint at = cell(w.value(2));
        const Subscriber s = subscriber(w.value(3));
        if (!setEdit(true))
            return false;
        WidgetForDesktop *tile = manager()->desktop(desktop)->tileAt(at);
        if (!tile || !clickTileButton(desktop, at, tile->isFree() ? 5 : 8))
            return false;
        HLMB_AddNewToDesktopWidget *editor = this->w()->tileEditor();
        auto *number = editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_number"));
        auto *name = editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
        if (!editor->isVisible() || !number || !name) {
            m_why = QStringLiteral("the tile editor did not open");
            return false;
        }
        // the tile's name emptied first, so that the book names the number typed
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(number, s.number);
        const QString typedName = w.value(4, s.id.isEmpty() ? s.name : QString());
        if (!typedName.isEmpty()) {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, typedName);
        }
        m_check.holds(cellKey(desktop, at), s.id.isEmpty() ? QStringLiteral("none") : s.id, true);
        QTest::mouseClick(child<QPushButton>(editor, "pushButton_ok"), Qt::LeftButton);
        m_why = QStringLiteral("the tile did not take the number: %1 \"%2\", the editor %3")
                    .arg(tile->getNumber(), tile->getName())
                    .arg(editor->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        return tile->getNumber() == s.number && tile->getName() == w.value(4, s.name) && setEdit(false);
    }
    if (verb == QLatin1String("remove")) {
        if (!setEdit(true) || !clickTileButton(desktop, cell(w.value(2)), 7))
            return false;
        m_check.holds(cellKey(desktop, cell(w.value(2))), QString(), false);
        return setEdit(false);
    }
    if (verb == QLatin1String("drop")) {
        // "drop 0 0,0 2,1": the tile at 0,0 dragged with the pointer onto the cell 2,1
        const QPoint from = cell(w.value(2));
        const QPoint to = cell(w.value(3));
        if (!setEdit(true))
            return false;
        HLMB_DesktopWidget *d = manager()->desktop(desktop);
        WidgetForDesktop *source = d->tileAt(from);
        WidgetForDesktop *target = d->tileAt(to);
        const QString moved = source->getNumber();
        // the press on the tile's left part, clear of its buttons at the right
        const QPoint start = source->mapToGlobal(QPoint(source->width() / 4, source->height() / 4));
        const QPoint end = target->mapToGlobal(target->rect().center());
        const auto number = [](int v) { return QString::number(v); };
        XServerInput::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), number(start.x()), number(start.y()),
                               QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"),
                               QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.3"),
                               QStringLiteral("mousemove"), number(start.x() + 15), number(start.y() + 15),
                               QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousemove"),
                               number((start.x() + end.x()) / 2), number((start.y() + end.y()) / 2),
                               QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousemove"),
                               number(end.x()), number(end.y()), QStringLiteral("sleep"), QStringLiteral("0.5"),
                               QStringLiteral("mouseup"), QStringLiteral("1")});
        m_why = QStringLiteral("the drop was refused");
        if (!QTest::qWaitFor([target, moved] { return target->getNumber() == moved; }, TiedProcess::kEventLimitMs))
            return false;
        m_check.dropped(desktop, from, to);
        return setEdit(false);
    }
    if (verb == QLatin1String("conference")) {
        // the subscriber's tile removed and a conference opened on its cell with the free cell's
        // button
        const QPoint at = cell(w.value(2));
        if (!setEdit(true) || !clickTileButton(desktop, at, 7))
            return false;
        m_check.holds(cellKey(desktop, at), QString(), false);
        if (!clickTileButton(desktop, at, 6))
            return false;
        m_why = QStringLiteral("no conference on the cell");
        return QTest::qWaitFor([this] { return this->w()->isConferenceShown(); }, TiedProcess::kEventLimitMs) &&
               manager()->desktop(desktop)->tileAt(at)->isConference();
    }
    if (verb == QLatin1String("import")) {
        // "import 0 B@0,0 C@1,0": a desktop file of these tiles loaded into desktop 0 (shown or
        // not) from the settings' desktop page
        const QString file = m_dir.filePath(QStringLiteral("orders%1.data").arg(++m_files));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(desktopFile(w.mid(2))) < 0) {
            m_why = QStringLiteral("the file was not written");
            return false;
        }
        f.close();
        QTest::mouseClick(child<QPushButton>(corner(), "pushButton_preferences"), Qt::LeftButton);
        PreferencesWidget *settings = m_controller->preferencesWindow();
        if (!QTest::qWaitFor([settings] { return settings->isVisible(); }, TiedProcess::kEventLimitMs)) {
            m_why = QStringLiteral("the settings did not open");
            return false;
        }
        ModalScript script;
        script.then(pickFile(file)).then(ModalScript::press(QMessageBox::Ok, &script));
        m_check.imported(desktop, w.mid(2));
        QTest::mouseClick(settings->desktopForm(desktop)->findChild<QPushButton *>(QStringLiteral("pushButton_import")),
                          Qt::LeftButton);
        (void)QTest::qWaitFor([&script] { return script.done(); }, TiedProcess::kEventLimitMs);
        m_why = QStringLiteral("the import asked otherwise: ") + script.texts().join(QLatin1Char('/'));
        return script.done() &&
               script.texts() == QStringList{QCoreApplication::translate("HLMB_DesktopManager", "Desktop imported.")} &&
               !settings->isVisible();
    }
    m_why = QStringLiteral("no such step");
    return false;
}

void TestDesktopConsoleOrders::tilesShowTheirOwnPresence()
{
    QFETCH(QStringList, script);
    script << lastChanges();
    for (int i = 0; i < script.size(); ++i) {
        QString text = script.at(i);
        text.remove(QLatin1Char('&'));
        const QString where = QStringLiteral("step %1 \"%2\"").arg(i + 1).arg(text);
        QVERIFY2(step(text), qPrintable(where + QStringLiteral(": ") + m_why));
        if (i + 1 < script.size() && script.at(i + 1).startsWith(QLatin1Char('&')))
            continue;
        QTRY_COMPARE_WITH_TIMEOUT(manager()->pendingPresence(), 0, NtTry::limit(10000));
        const QString presence = m_check.presenceDiffers(*manager());
        QVERIFY2(presence.isEmpty(), qPrintable(where + QStringLiteral(": ") + presence));
        const QString notice = Checker::hiddenNoticeDiffers(*manager(), w()->database());
        QVERIFY2(notice.isEmpty(), qPrintable(where + QStringLiteral(": ") + notice));
    }
}

PreferencesWidget *TestDesktopConsoleOrders::clickDesktopButton(int desktop, const char *button)
{
    QTest::mouseClick(child<QPushButton>(corner(), "pushButton_preferences"), Qt::LeftButton);
    PreferencesWidget *settings = m_controller->preferencesWindow();
    if (!QTest::qWaitFor([settings] { return settings->isVisible(); }, TiedProcess::kEventLimitMs))
        return nullptr;
    QTest::mouseClick(settings->desktopForm(desktop)->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    return settings;
}

// Desktops' names and sizes as a desktop file brings them, the operator importing it from the
// settings' page and exporting the desktop again: a name as long as a page, one with line breaks
// and tabs, one of two desktops offered in the chooser, sizes other than normal (0) and bigger
// (1). The desktop takes the name as the settings' field would: control characters as blanks, at
// most 26 characters; the chooser stays inside the screen, and the export proposes a file of that
// name. A size that is neither is the normal one, on the desktop and on the settings' page alike.
void TestDesktopConsoleOrders::desktopsFromFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("size");
    const int most = HLMB_DesktopWidget::MaxNameLength;
    QTest::newRow("a name of 5,000 letters") << QStringList{QString(5000, QLatin1Char('Q'))} << "0" << 0
                                             << QString(most, QLatin1Char('Q')) << 0;
    QTest::newRow("line breaks and a tab") << QStringList{QStringLiteral("Night&#10;shift&#13;&#9;desk ")} << "0"
                                           << 0 << QStringLiteral("Night shift  desk") << 0;
    QTest::newRow("the second of two, 5,000 letters") << QStringList{QStringLiteral("Day"), QString(5000, QLatin1Char('W'))}
                                                      << "0" << 1 << QString(most, QLatin1Char('W')) << 0;
    QTest::newRow("the bigger size") << QStringList{QStringLiteral("Big")} << "1" << 0 << "Big" << 1;
    QTest::newRow("a size of 7") << QStringList{QStringLiteral("Seven")} << "7" << 0 << "Seven" << 0;
    QTest::newRow("a size of -1") << QStringList{QStringLiteral("Minus")} << "-1" << 0 << "Minus" << 0;
    QTest::newRow("a size that is no number") << QStringList{QStringLiteral("Word")} << "big" << 0 << "Word" << 0;
}

void TestDesktopConsoleOrders::desktopsFromFiles()
{
    QFETCH(QStringList, names);
    QFETCH(QString, scale);
    QFETCH(int, chosen);
    QFETCH(QString, taken);
    QFETCH(int, size);
    const int desktop = 1;
    QString body;
    for (int i = 0; i < names.size(); ++i)
        body += QStringLiteral("<CUSTOM_DESKTOP number=\"%1\" name=\"%2\" scale=\"%3\">\n<BUTTON posX=\"0\" posY=\"0\" "
                               "contactid=\"none\" isConference=\"0\" name=\"Tile %1\" number=\"55%1\"/>\n"
                               "</CUSTOM_DESKTOP>\n")
                    .arg(i)
                    .arg(names.at(i), scale);
    const QString file = m_dir.filePath(QStringLiteral("names%1.data").arg(++m_files));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DESKTOP>\n<VERSION>1.1</VERSION>\n") + body.toUtf8() +
            QByteArray("</DESKTOP>\n"));
    f.close();

    {
        // (a script done with its steps closes any later box: one script a flow)
        ModalScript script;
        script.then(pickFile(file));
        QRect chooser;
        QRect screen;
        QStringList offered;
        if (names.size() > 1)
            script.then(ModalScript::on<HLMB_DesktoChooserDialog>([&](HLMB_DesktoChooserDialog *d) {
                chooser = d->frameGeometry();
                screen = d->screen()->availableGeometry();
                auto *combo = d->findChild<QComboBox *>(QStringLiteral("comboBox_list"));
                for (int i = 0; i < combo->count(); ++i)
                    offered << combo->itemText(i);
                combo->setCurrentIndex(chosen);
                QPushButton *ok = d->findChild<QPushButton *>(QStringLiteral("pushButton_ok"));
                QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
                return true;
            }));
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        QVERIFY(clickDesktopButton(desktop, "pushButton_import"));
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), TiedProcess::kEventLimitMs);
        QCOMPARE(script.texts(), QStringList{QCoreApplication::translate("HLMB_DesktopManager", "Desktop imported.")});
        if (names.size() > 1) {
            QVERIFY2(screen.contains(chooser), qPrintable(rectText(chooser) + QStringLiteral(" on ") + rectText(screen)));
            QCOMPARE(offered.size(), names.size());
            QCOMPARE(offered.at(chosen), taken);
        }
    }
    QCOMPARE(manager()->desktop(desktop)->getDesktopName(), taken);
    QCOMPARE(manager()->tabWidget()->tabText(desktop), taken);
    QCOMPARE(DesktopFixture::desktopSetting(QStringLiteral("desktop%1name").arg(desktop)).toString(), taken);
    // the size the desktop shows is the one its settings keep and their page ticks
    QCOMPARE(manager()->desktop(desktop)->getDesktopScale(), size);
    QCOMPARE(DesktopFixture::desktopSetting(QStringLiteral("desktop%1scale").arg(desktop)).toInt(), size);
    auto *bigger = m_controller->preferencesWindow()->desktopForm(desktop)->findChild<QCheckBox *>(
        QStringLiteral("checkBox_biggerSize"));
    QVERIFY(bigger);
    QCOMPARE(bigger->isChecked(), size == 1);

    // exported again: the proposed file is named after the desktop, the file holds the name
    QString proposed;
    const QString exported = m_dir.filePath(QStringLiteral("exported%1.data").arg(m_files));
    ModalScript out;
    out.then(pickFile(exported, &proposed)).then(ModalScript::press(QMessageBox::Ok, &out));
    QVERIFY(clickDesktopButton(desktop, "pushButton_export"));
    QTRY_VERIFY_WITH_TIMEOUT(out.done(), TiedProcess::kEventLimitMs);
    QCOMPARE(out.texts(), QStringList{QCoreApplication::translate("HLMB_DesktopManager", "Desktop exported.")});
    QCOMPARE(QFileInfo(proposed).fileName(), HLMB_DesktopFile::defaultFileName(desktop, taken));
    QFile back(exported);
    QVERIFY(back.open(QIODevice::ReadOnly));
    const HLMB_DesktopFile::Content content = HLMB_DesktopFile::read(back.readAll(), QString());
    QCOMPARE(content.desktops.size(), 1);
    QCOMPARE(content.desktops.first().name, taken);
    QCOMPARE(content.desktops.first().scale, size);
}

// A desktop exported from the settings' page over an earlier file (the file dialog's question
// answered Yes), and into places where no file can be written: the earlier file is replaced
// whole, and a refusal says in plain words where and why.
void TestDesktopConsoleOrders::exportToPlaces_data()
{
    QTest::addColumn<QString>("target");
    // what the place holds before: "file" a file at the target, "file in the way" a file where
    // the folder would be
    QTest::addColumn<QString>("before");
    // the box's words; %1 the test's folder
    QTest::addColumn<QString>("message");
    QTest::newRow("over an earlier file") << "earlier.data"
                                          << "file" << "Desktop exported.";
    QTest::newRow("a folder that does not exist")
        << "no/such/folder/x.data" << "" << "Can't export Desktop. There is no folder %1/no/such/folder. Choose another folder.";
    QTest::newRow("a file where the folder would be")
        << "plain.txt/x.data"
        << "file in the way" << "Can't export Desktop. There is no folder %1/plain.txt. Choose another folder.";
}

void TestDesktopConsoleOrders::exportToPlaces()
{
    QFETCH(QString, target);
    QFETCH(QString, before);
    QFETCH(QString, message);
    const QString file = m_dir.filePath(target);
    const QString earlier = before == QLatin1String("file") ? file : m_dir.filePath(target.section(QLatin1Char('/'), 0, 0));
    if (!before.isEmpty()) {
        QFile f(earlier);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("the earlier file");
        f.close();
    }
    ModalScript script;
    script.then(pickFile(file));
    if (before == QLatin1String("file"))
        // the file dialog's own question whether to replace the earlier file
        script.then(ModalScript::on<QMessageBox>([](QMessageBox *box) {
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            if (yes)
                QTimer::singleShot(0, yes, [yes] { QTest::mouseClick(yes, Qt::LeftButton); });
            return yes != nullptr;
        }));
    script.then(ModalScript::press(QMessageBox::Ok, &script));
    QVERIFY(clickDesktopButton(1, "pushButton_export"));
    QTRY_VERIFY_WITH_TIMEOUT(script.done(), TiedProcess::kEventLimitMs);
    QCOMPARE(script.texts().value(0), message.arg(QDir::toNativeSeparators(m_dir.path())));
    QFile back(earlier);
    if (before == QLatin1String("file")) {
        QVERIFY(back.open(QIODevice::ReadOnly));
        const HLMB_DesktopFile::Content content = HLMB_DesktopFile::read(back.readAll(), QString());
        QCOMPARE(content.desktops.size(), 1);
        QCOMPARE(content.desktops.first().name, manager()->desktop(1)->getDesktopName());
    } else if (!before.isEmpty()) {
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("the earlier file"));
    }
}

// The desktop with its tiles in a call, ringing, in do-not-disturb and with a custom state, and
// the tile editor open in the left column for a free cell, the subscriber's number typed: what
// the operator sees of these orders (at 150 % on a small screen in Polish in an entry of its own)
void TestDesktopConsoleOrders::screenshots()
{
    // the first cells of desktop 0 in reading order, as many as the screen gives
    const QSize grid = manager()->desktop(0)->getColsAndRows();
    QStringList cells;
    for (int y = 0; y < grid.height() && cells.size() < 5; ++y)
        for (int x = 0; x < grid.width() && cells.size() < 5; ++x)
            if (manager()->desktop(0)->tileAt(x, y)->isVisible())
                cells << QStringLiteral("%1,%2").arg(x).arg(y);
    QVERIFY2(cells.size() >= 4, qPrintable(QStringLiteral("%1x%2").arg(grid.width()).arg(grid.height())));
    const QStringList steps = {"p A FREE Off 0", "c A BUSY", "p B FREE On 0", "p C FREE Off 3", "c C RING", "p D FREE Off 0",
                               "c D BUSY", "edit 0 " + cells.at(0) + " A", "edit 0 " + cells.at(1) + " B",
                               "edit 0 " + cells.at(2) + " C", "edit 0 " + cells.at(3) + " D", "show 0"};
    for (const QString &text : steps)
        QVERIFY2(step(text), qPrintable(text + QStringLiteral(": ") + m_why));
    QTRY_COMPARE_WITH_TIMEOUT(manager()->pendingPresence(), 0, NtTry::limit(10000));
    QCOMPARE(m_check.presenceDiffers(*manager()), QString());
    QCOMPARE(Checker::hiddenNoticeDiffers(*manager(), w()->database()), QString());
    QString suffix;
    if (!qEnvironmentVariable("NT_CONSOLE_SCREEN").isEmpty())
        suffix += QLatin1Char('-') + qEnvironmentVariable("NT_CONSOLE_SCREEN").section(QLatin1Char('x'), 1, 1);
    if (!qEnvironmentVariable("NT_CONSOLE_LANGUAGE").isEmpty())
        suffix += QLatin1Char('-') + qEnvironmentVariable("NT_CONSOLE_LANGUAGE");
    QVERIFY(NtTry::exposed(w()));
    shots(QStringLiteral("console-desktop-orders") + suffix);

    // the editor for the next cell (or the last tile's, when the screen has no more), Bert's
    // number typed
    QVERIFY2(setEdit(true), qPrintable(m_why));
    const QPoint editedCell = cell(cells.value(4, cells.at(3)));
    QVERIFY2(clickTileButton(0, editedCell, cells.size() > 4 ? 5 : 8), qPrintable(m_why));
    HLMB_AddNewToDesktopWidget *editor = w()->tileEditor();
    QTRY_VERIFY(editor->isVisible());
    auto *number = editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_number"));
    auto *name = editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(number, book().value(QStringLiteral("B")).number);
    QCOMPARE(name->text(), book().value(QStringLiteral("B")).name);
    shots(QStringLiteral("console-desktop-orders-editor") + suffix);
    QTest::mouseClick(child<QPushButton>(editor, "pushButton_cancel"), Qt::LeftButton);
    QTRY_VERIFY(!editor->isVisible());
    QVERIFY2(setEdit(false), qPrintable(m_why));
}

QTEST_MAIN(TestDesktopConsoleOrders)
#include "tst_desktopconsoleorders.moc"
