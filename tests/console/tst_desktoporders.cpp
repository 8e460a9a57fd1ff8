// The console desktops under the PBX's presence in orders of events beside the usual ones: a tile
// given another subscriber, an unknown number or a conference, a tile removed, dropped on another
// cell or put on another desktop, one subscriber on two tiles, presence before its tile exists or
// still waiting for its slice when the tile changes, a call moving from one subscriber to
// another, a tile placed during a call, and a desktop file imported over the shown desktop. The
// manager is shown on a real user database with two desktops; the test answers the desktops'
// presence questions with the state it keeps of each subscriber, in the form the main window
// answers with. After every step the checks of desktoporders.h (shared with the same sweep through
// the console window, tst_desktopconsoleorders, which the program answers itself).

#include "desktoporders.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "iconchooser.h"
#include "modalscript.h"
#include "pickfile.h"
#include "ntresources.h"
#include "pbxinfo.h"
#include "qtextcodecibm852.h"
#include "startup.h"
#include "statusitem.h"
#include "transparentbuttonwidget.h"
#include "widgetfordesktop.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace DesktopFixture;

using namespace DesktopOrders;

class TestDesktopOrders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tilesShowTheirOwnPresence_data();
    void tilesShowTheirOwnPresence();

private:
    std::unique_ptr<HLMB_DesktopManager> manager();
    // one step of a script; false when it could not be taken (the reason in m_why)
    bool step(HLMB_DesktopManager &m, const QString &text);

    QTemporaryDir m_root;
    QSqlDatabase m_db;
    int m_user = 700;
    Checker m_check;
    int m_files = 0;
    QString m_why;
};

void TestDesktopOrders::initTestCase()
{
    QVERIFY(m_root.isValid());
    useFolders(m_root.path());
    QVERIFY(QTextCodecIBM852::registerCodec());
    QVERIFY(ntResourcesAvailable());
    StartUp::applyFont(*qApp);
}

void TestDesktopOrders::init()
{
    QSettings().clear();
    setDesktopSetting(QStringLiteral("activeNumber"), 2);
    PBXInfo::setCodePage(QStringLiteral("IBM852"));
    QVERIFY(openUser(m_db, QString::number(++m_user)));
    m_check.presence.clear();
    m_check.forgetCells();
}

void TestDesktopOrders::cleanup()
{
    closeUser(m_db);
}

std::unique_ptr<HLMB_DesktopManager> TestDesktopOrders::manager()
{
    auto m = std::make_unique<HLMB_DesktopManager>();
    QSignalSpy ready(m.get(), &HLMB_DesktopManager::desktopsReady);
    m->setDatabase(&m_db);
    m->resize(1000, 500);
    m->show();
    if (!ready.wait(NtTry::limit(10000)))
        return nullptr;
    // the main window's answer to a desktop's question: the subscriber's state it keeps
    connect(m.get(), &HLMB_DesktopManager::refreshStatusUserOnDesktop, m.get(),
            [this, desktops = m.get()](const QString &id) {
                if (const QSharedPointer<StatusItem> record = m_check.answer(id))
                    desktops->applyStatusItem(record);
            });
    return m;
}

bool TestDesktopOrders::step(HLMB_DesktopManager &m, const QString &text)
{
    const QStringList w = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = w.value(0);
    HLMB_DesktopWidget *d = m.desktop(w.value(1).toInt());
    const auto show = [&m, d] { m.tabWidget()->setCurrentWidget(d); };
    if (verb == QLatin1String("p") || verb == QLatin1String("c")) {
        // "p A BUSY On 3": a whole record of subscriber A; "c A RING": its phone state alone
        auto record = QSharedPointer<StatusItem>::create();
        record->id = book().value(w.value(1)).id;
        record->state = w.value(2);
        if (verb == QLatin1String("p")) {
            record->dndStat = w.value(3);
            record->customState = w.value(4).toInt();
        }
        m_check.arrived(record);
        m.applyStatusItem(record);
        return true;
    }
    if (verb == QLatin1String("show")) {
        show();
        return true;
    }
    if (verb == QLatin1String("edit")) {
        // "edit 0 0,0 B [name]": the tile's add or edit button, then the editor's answer with B's
        // number (or a number nobody has) as the console window passes it on
        show();
        WidgetForDesktop *tile = d->tileAt(cell(w.value(2)));
        const Subscriber s = subscriber(w.value(3));
        QSignalSpy asked(&m, &HLMB_DesktopManager::editWidgetDataAtPosition);
        m.setEditMode(true);
        TransparentButtonWidget *button = tile ? tile->overlayButton(tile->isFree() ? 5 : 8) : nullptr;
        if (!button || button->isHidden()) {
            m_why = QStringLiteral("no add or edit button on the tile");
            return false;
        }
        button->button()->click();
        if (asked.count() != 1) {
            m_why = QStringLiteral("the tile asked for no editor");
            return false;
        }
        m_check.holds(cellKey(w.value(1).toInt(), cell(w.value(2))), s.id.isEmpty() ? QStringLiteral("none") : s.id, true);
        m.onChangeDesktopWidget(w.value(4, s.name), s.number, cell(w.value(2)), 0);
        m.setEditMode(false);
        return true;
    }
    if (verb == QLatin1String("remove")) {
        show();
        m.setEditMode(true);
        WidgetForDesktop *tile = d->tileAt(cell(w.value(2)));
        if (!tile || !tile->overlayButton(7) || tile->overlayButton(7)->isHidden()) {
            m_why = QStringLiteral("no remove button on the tile");
            return false;
        }
        m_check.holds(cellKey(w.value(1).toInt(), cell(w.value(2))), QString(), false);
        tile->overlayButton(7)->button()->click();
        m.setEditMode(false);
        return true;
    }
    if (verb == QLatin1String("drop")) {
        // "drop 0 0,0 2,1": the tile at 0,0 dragged onto the cell 2,1 of the same desktop
        show();
        m.setEditMode(true);
        const QPoint to = cell(w.value(3));
        const QSize c = d->getCellSize();
        QMimeData mime;
        mime.setData(QLatin1String(WidgetForDesktop::dragMimeType), QByteArray());
        const bool taken = d->handleDrop(d->tileAt(cell(w.value(2))), &mime,
                                         QPoint(to.x() * c.width() + c.width() / 2, to.y() * c.height() + c.height() / 2));
        m.setEditMode(false);
        m_check.dropped(w.value(1).toInt(), cell(w.value(2)), to);
        m_why = QStringLiteral("the drop was refused");
        return taken;
    }
    if (verb == QLatin1String("conference")) {
        // a saved ad-hoc conference written into the cell, as the console window passes it on
        show();
        m_check.holds(cellKey(w.value(1).toInt(), cell(w.value(2))), QString(), false);
        d->conferenceChanged(cell(w.value(2)), QStringLiteral("C9"), QStringLiteral("Board"));
        return true;
    }
    if (verb == QLatin1String("import")) {
        // "import 0 B@0,0 C@1,0": a desktop file of these tiles loaded into desktop 0 (shown or
        // not)
        const QString file = m_root.filePath(QStringLiteral("orders%1.data").arg(++m_files));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(desktopFile(w.mid(2))) < 0) {
            m_why = QStringLiteral("the file was not written");
            return false;
        }
        f.close();
        ModalScript script;
        script.then(pickFile(file)).then(ModalScript::press(QMessageBox::Ok, &script));
        m_check.imported(w.value(1).toInt(), w.mid(2));
        m.onDesktopImport(w.value(1).toInt());
        m_why = QStringLiteral("the import asked otherwise: ") + script.texts().join(QLatin1Char('/'));
        return script.done() && script.texts() == QStringList{QStringLiteral("Desktop imported.")};
    }
    m_why = QStringLiteral("no such step");
    return false;
}

void TestDesktopOrders::tilesShowTheirOwnPresence_data()
{
    addScripts();
}

void TestDesktopOrders::tilesShowTheirOwnPresence()
{
    QFETCH(QStringList, script);
    for (const QString &letter : {"A", "B", "C", "D"})
        QVERIFY(addContact(m_db, book().value(letter).id.toInt(), book().value(letter).name,
                           book().value(letter).number));
    // desktop 0: Anna and Bert, and Dora stored far below any row a desktop has; desktop 1: Anna
    QVERIFY(addTile(m_db, 0, 0, 0, QStringLiteral("11"), 0, QStringLiteral("Anna"), QStringLiteral("2011")));
    QVERIFY(addTile(m_db, 0, 1, 0, QStringLiteral("12"), 0, QStringLiteral("Bert"), QStringLiteral("2012")));
    QVERIFY(addTile(m_db, 0, 0, 150, QStringLiteral("14"), 0, QStringLiteral("Dora"), QStringLiteral("2014")));
    QVERIFY(addTile(m_db, 1, 0, 0, QStringLiteral("11"), 0, QStringLiteral("Anna"), QStringLiteral("2011")));
    const QHash<QString, QString> start = startTiles();
    for (auto it = start.cbegin(); it != start.cend(); ++it)
        m_check.holds(it.key(), it.value(), false);
    auto m = manager();
    QVERIFY(m);
    QCOMPARE(Checker::hiddenNoticeDiffers(*m, m_db), QString());

    // and at the end everybody's presence changes once more: every tile follows its own subscriber
    script << lastChanges();
    for (int i = 0; i < script.size(); ++i) {
        QString text = script.at(i);
        text.remove(QLatin1Char('&'));
        const QString where = QStringLiteral("step %1 \"%2\"").arg(i + 1).arg(text);
        QVERIFY2(step(*m, text), qPrintable(where + QStringLiteral(": ") + m_why));
        if (i + 1 < script.size() && script.at(i + 1).startsWith(QLatin1Char('&')))
            continue;
        QTRY_COMPARE_WITH_TIMEOUT(m->pendingPresence(), 0, NtTry::limit(10000));
        const QString presence = m_check.presenceDiffers(*m);
        QVERIFY2(presence.isEmpty(), qPrintable(where + QStringLiteral(": ") + presence));
        const QString notice = Checker::hiddenNoticeDiffers(*m, m_db);
        QVERIFY2(notice.isEmpty(), qPrintable(where + QStringLiteral(": ") + notice));
    }
}

QTEST_MAIN(TestDesktopOrders)
#include "tst_desktoporders.moc"
