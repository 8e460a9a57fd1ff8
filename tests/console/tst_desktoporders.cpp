// The console desktops under the PBX's presence in orders of events beside the usual ones: a tile
// given another subscriber, an unknown number or a conference, a tile removed, dropped on another
// cell or put on another desktop, one subscriber on two tiles, presence before its tile exists or
// still waiting for its slice when the tile changes, a call moving from one subscriber to
// another, and a desktop file imported over the shown desktop. The manager is shown on a real user
// database with two desktops; the test answers the desktops' presence questions with the last
// record of each subscriber, as the main window does. After every step two checks: every tile
// shows the presence of its own subscriber and nothing else (a free cell and a conference none):
// what a new tile shows after the records of that subscriber since the subscriber came onto the
// cell (the first of them the answer to the desktop's question; a content dropped on another cell
// shown anew there); and the notice under the shown
// desktop counts the stored tiles that are out of sight.

#include "desktopfixture.h"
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

namespace {

struct Subscriber
{
    QString id;
    QString name;
    QString number;
};

// the book of the test: A to D by letter
const QHash<QString, Subscriber> &book()
{
    static const QHash<QString, Subscriber> subscribers = {
        {QStringLiteral("A"), {QStringLiteral("11"), QStringLiteral("Anna"), QStringLiteral("2011")}},
        {QStringLiteral("B"), {QStringLiteral("12"), QStringLiteral("Bert"), QStringLiteral("2012")}},
        {QStringLiteral("C"), {QStringLiteral("13"), QStringLiteral("Cleo"), QStringLiteral("2013")}},
        {QStringLiteral("D"), {QStringLiteral("14"), QStringLiteral("Dora"), QStringLiteral("2014")}},
    };
    return subscribers;
}

QPoint cell(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
}

// a desktop file of one desktop with tiles given as "B@0,0" (a letter of the book, or a number
// nobody in the book has)
QByteArray desktopFile(const QStringList &tiles)
{
    QString buttons;
    for (const QString &tile : tiles) {
        const QString who = tile.section(QLatin1Char('@'), 0, 0);
        const QPoint at = cell(tile.section(QLatin1Char('@'), 1));
        const Subscriber s = book().value(who, {QString(), QStringLiteral("Stranger"), who});
        buttons += QStringLiteral("<BUTTON posX=\"%1\" posY=\"%2\" contactid=\"%3\" isConference=\"0\" name=\"%4\" "
                                  "number=\"%5\"/>\n")
                       .arg(at.x())
                       .arg(at.y())
                       .arg(s.id.isEmpty() ? QStringLiteral("none") : s.id, s.name, s.number);
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DESKTOP>\n<VERSION>1.1</VERSION>\n"
                           "<CUSTOM_DESKTOP number=\"0\" name=\"Imported\" scale=\"0\">\n") +
            buttons + QStringLiteral("</CUSTOM_DESKTOP>\n</DESKTOP>\n"))
        .toUtf8();
}

} // namespace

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
    // what a tile shows of presence, and what the last record of its subscriber would show
    QString shown(const WidgetForDesktop &tile);
    QString expected(int desktop, const WidgetForDesktop &tile);
    // the cell's subscriber from now on (empty: none), with the answer to the desktop's question
    // when the desktop asks (a known subscriber)
    void holds(const QString &key, const QString &id, bool asks);
    // the checks; empty when they hold, else what differs
    QString presenceDiffers(HLMB_DesktopManager &m);
    QString hiddenNoticeDiffers(HLMB_DesktopManager &m);

    QTemporaryDir m_root;
    QSqlDatabase m_db;
    int m_user = 700;
    IconChooser m_icons;
    // the last record of each subscriber, as the main window keeps them
    QHash<QString, QSharedPointer<StatusItem>> m_presence;
    // by cell ("desktop:x,y"): its subscriber, and the records it got since it came onto the cell
    QHash<QString, QString> m_holder;
    QHash<QString, QVector<QSharedPointer<StatusItem>>> m_got;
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
    m_presence.clear();
    m_holder.clear();
    m_got.clear();
}

namespace {

QString cellKey(int desktop, const QPoint &at)
{
    return QStringLiteral("%1:%2,%3").arg(desktop).arg(at.x()).arg(at.y());
}

} // namespace

void TestDesktopOrders::holds(const QString &key, const QString &id, bool asks)
{
    if (m_holder.value(key) != id)
        m_got.remove(key);
    m_holder.insert(key, id);
    if (asks && m_presence.contains(id))
        m_got[key].append(m_presence.value(id));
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
    // the main window's answer to a desktop's question: the last record it has of the subscriber
    connect(m.get(), &HLMB_DesktopManager::refreshStatusUserOnDesktop, m.get(),
            [this, desktops = m.get()](const QString &id) {
                if (const QSharedPointer<StatusItem> record = m_presence.value(id))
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
    if (verb == QLatin1String("p")) {
        // "p A BUSY On 3": a whole record of subscriber A
        auto record = QSharedPointer<StatusItem>::create();
        record->id = book().value(w.value(1)).id;
        record->state = w.value(2);
        record->dndStat = w.value(3);
        record->customState = w.value(4).toInt();
        m_presence.insert(record->id, record);
        for (auto it = m_holder.cbegin(); it != m_holder.cend(); ++it)
            if (it.value() == record->id)
                m_got[it.key()].append(record);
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
        const Subscriber s = book().value(w.value(3), {QString(), QStringLiteral("Stranger"), w.value(3)});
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
        holds(cellKey(w.value(1).toInt(), cell(w.value(2))), s.id.isEmpty() ? QStringLiteral("none") : s.id, true);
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
        holds(cellKey(w.value(1).toInt(), cell(w.value(2))), QString(), false);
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
        // the two cells trade their contents, and what those got
        const QString a = cellKey(w.value(1).toInt(), cell(w.value(2)));
        const QString b = cellKey(w.value(1).toInt(), to);
        const QString held = m_holder.take(a);
        const auto got = m_got.take(a);
        if (m_holder.contains(b))
            m_holder.insert(a, m_holder.take(b));
        if (m_got.contains(b))
            m_got.insert(a, m_got.take(b));
        m_holder.insert(b, held);
        m_got.insert(b, got);
        // a moved content is shown anew in its new cell (a null record: the move)
        for (const QString &key : {a, b})
            if (!m_holder.value(key).isEmpty())
                m_got[key].append(nullptr);
        m_why = QStringLiteral("the drop was refused");
        return taken;
    }
    if (verb == QLatin1String("conference")) {
        // a saved ad-hoc conference written into the cell, as the console window passes it on
        show();
        holds(cellKey(w.value(1).toInt(), cell(w.value(2))), QString(), false);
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
        // every cell of the desktop emptied, then the file's tiles, each of them asking
        const QString desktop = w.value(1) + QLatin1Char(':');
        for (const QString &key : m_holder.keys())
            if (key.startsWith(desktop))
                holds(key, QString(), false);
        for (const QString &tile : w.mid(2)) {
            const QString who = book().value(tile.section(QLatin1Char('@'), 0, 0)).id;
            holds(desktop + tile.section(QLatin1Char('@'), 1), who.isEmpty() ? QStringLiteral("none") : who, true);
        }
        m.onDesktopImport(w.value(1).toInt());
        m_why = QStringLiteral("the import asked otherwise: ") + script.texts().join(QLatin1Char('/'));
        return script.done() && script.texts() == QStringList{QStringLiteral("Desktop imported.")};
    }
    m_why = QStringLiteral("no such step");
    return false;
}

QString TestDesktopOrders::shown(const WidgetForDesktop &tile)
{
    const auto same = [](const QPixmap &p, const QImage &image) {
        return p.toImage().convertToFormat(QImage::Format_ARGB32) == image.convertToFormat(QImage::Format_ARGB32);
    };
    QString phone;
    const QPixmap p = tile.phoneStatePixmap();
    if (!p.isNull()) {
        phone = QStringLiteral("other picture");
        if (same(p, *m_icons.chosePhoneStateImageForSubscriber(QStringLiteral("DND"))))
            phone = QStringLiteral("DND");
        for (const char *state : {"BUSY", "RING", "SLEEP", "OUTOFORDER"})
            if (same(p, m_icons.chosePhonePixmapForSubscriber(QLatin1String(state))->toImage()))
                phone = QLatin1String(state);
    }
    int custom = 0;
    const QPixmap c = tile.customStatePixmap();
    if (!c.isNull()) {
        custom = -1;
        for (int code = 1; code <= 10; ++code)
            if (same(c, *m_icons.choseCustomStateImageForSubscriber(code)))
                custom = code;
    }
    return QStringLiteral("[%1] custom %2").arg(phone).arg(custom);
}

QString TestDesktopOrders::expected(int desktop, const WidgetForDesktop &tile)
{
    const QString key = cellKey(desktop, tile.getPosition());
    // the cell's own subscriber, and not another's or none
    const QString id = tile.isFree() || tile.isConference() ? QString() : tile.getContactId();
    if (m_holder.value(key) != id)
        return QStringLiteral("the subscriber \"%1\"").arg(m_holder.value(key));
    auto reference = std::make_unique<WidgetForDesktop>(nullptr, &m_icons);
    for (const QSharedPointer<StatusItem> &r : m_got.value(key)) {
        if (!r) {
            // moved: the content as a new tile takes it
            auto moved = std::make_unique<WidgetForDesktop>(nullptr, &m_icons);
            moved->setData(reference->getData());
            reference = std::move(moved);
            continue;
        }
        reference->setPhoneState(r->state, r->dndStat);
        if (r->customState != StatusItem::CustomStateNotSet)
            reference->setCustomState(r->customState);
    }
    return shown(*reference);
}

QString TestDesktopOrders::presenceDiffers(HLMB_DesktopManager &m)
{
    QStringList differs;
    for (int n = 0; n < 2; ++n) {
        for (WidgetForDesktop *tile : m.desktop(n)->findChildren<WidgetForDesktop *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString is = shown(*tile);
            const QString should = expected(n, *tile);
            if (is != should)
                differs << QStringLiteral("desktop %1 cell %2,%3 (%4): shows %5, not %6")
                               .arg(n)
                               .arg(tile->getPosition().x())
                               .arg(tile->getPosition().y())
                               .arg(tile->isFree() ? QStringLiteral("free") : tile->getName(), is, should);
        }
    }
    return differs.join(QStringLiteral("; "));
}

QString TestDesktopOrders::hiddenNoticeDiffers(HLMB_DesktopManager &m)
{
    auto *d = qobject_cast<HLMB_DesktopWidget *>(m.tabWidget()->currentWidget());
    if (!d)
        return QStringLiteral("no desktop shown");
    // the stored tiles of the shown desktop that no tile in sight holds
    QStringList outOfSight;
    for (const QString &row : rows(m_db, d->getDesktopNumber())) {
        const WidgetForDesktop *tile = d->tileAt(cell(row.section(QLatin1Char(' '), 0, 0)));
        if (!tile || !tile->isVisible())
            outOfSight << row;
    }
    const QString notice = m.hiddenTilesText();
    if (d->hiddenTileCount() == outOfSight.size() && notice.isEmpty() == outOfSight.isEmpty() &&
        (notice.isEmpty() || notice.contains(QString::number(outOfSight.size()))))
        return QString();
    return QStringLiteral("out of sight: %1 (%2); the desktop counts %3; the notice: \"%4\"")
        .arg(outOfSight.size())
        .arg(outOfSight.join(QStringLiteral(", ")))
        .arg(d->hiddenTileCount())
        .arg(notice);
}

void TestDesktopOrders::tilesShowTheirOwnPresence_data()
{
    QTest::addColumn<QStringList>("script");
    // a step marked "&" comes before the presence of the steps before it was applied
    QTest::newRow("another subscriber on a tile in do-not-disturb")
        << QStringList{"p A BUSY On 3", "edit 0 0,0 B"};
    QTest::newRow("a number nobody has on a busy tile") << QStringList{"p A BUSY Off 5", "edit 0 0,0 555"};
    QTest::newRow("another subscriber whose presence is known")
        << QStringList{"p A RING On 3", "p C SLEEP On 2", "edit 0 0,0 C"};
    QTest::newRow("presence waiting for its slice while the tile changes")
        << QStringList{"p A BUSY On 3", "&edit 0 0,0 B", "p B RING Off 0"};
    QTest::newRow("the same subscriber renamed keeps its presence") << QStringList{"p A BUSY On 3", "edit 0 0,0 A Anne"};
    QTest::newRow("presence before the tile exists") << QStringList{"p C BUSY On 2", "edit 0 2,0 C"};
    QTest::newRow("a call moves on, the first subscriber's end first")
        << QStringList{"p A BUSY Off 0", "p A FREE Off 0", "p B BUSY Off 0"};
    QTest::newRow("a call moves on, the second subscriber's start first")
        << QStringList{"p A BUSY Off 0", "p B BUSY Off 0", "p A FREE Off 0"};
    QTest::newRow("two calls of one subscriber end in the other order")
        << QStringList{"p A RING Off 0", "p A BUSY Off 0", "p A RING Off 0", "p A FREE Off 0"};
    QTest::newRow("presence after the tile was removed") << QStringList{"p A BUSY On 4", "remove 0 0,0", "p A RING Off 1"};
    QTest::newRow("a subscriber put on another desktop")
        << QStringList{"p A BUSY On 4", "remove 0 0,0", "edit 1 2,2 A", "p A RING Off 1"};
    QTest::newRow("a tile dropped on a free cell") << QStringList{"p A BUSY On 2", "drop 0 0,0 2,1", "p A RING Off 0"};
    QTest::newRow("two subscribers swapped by a drop")
        << QStringList{"p A BUSY On 2", "p B RING Off 6", "drop 0 0,0 1,0", "p B BUSY Off 1"};
    QTest::newRow("the same subscriber twice on a desktop")
        << QStringList{"edit 0 2,2 A", "p A RING On 7", "remove 0 0,0", "p A BUSY Off 0"};
    QTest::newRow("a conference saved onto a subscriber's cell") << QStringList{"p A BUSY On 3", "conference 0 0,0"};
    QTest::newRow("a desktop file imported over the shown desktop")
        << QStringList{"p A BUSY On 3", "p B RING Off 2", "import 0 B@0,0 C@1,0", "p C BUSY Off 1"};
    QTest::newRow("a desktop file with a number nobody has over a busy tile")
        << QStringList{"p A BUSY On 3", "import 0 555@0,0"};
    QTest::newRow("a desktop file imported into the desktop not shown")
        << QStringList{"show 0", "p A BUSY On 3", "import 1 B@0,0 A@3,3", "show 0"};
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
    for (const QString &key : {"0:0,0", "1:0,0"})
        m_holder.insert(key, QStringLiteral("11"));
    m_holder.insert(QStringLiteral("0:1,0"), QStringLiteral("12"));
    auto m = manager();
    QVERIFY(m);
    QCOMPARE(hiddenNoticeDiffers(*m), QString());

    // and at the end everybody's presence changes once more: every tile follows its own subscriber
    script << QStringList{"p A SLEEP On 1", "p B BUSY Off 9", "p C RING Off 4", "p D OUTOFORDER On 2"};
    for (int i = 0; i < script.size(); ++i) {
        QString text = script.at(i);
        text.remove(QLatin1Char('&'));
        const QString where = QStringLiteral("step %1 \"%2\"").arg(i + 1).arg(text);
        QVERIFY2(step(*m, text), qPrintable(where + QStringLiteral(": ") + m_why));
        if (i + 1 < script.size() && script.at(i + 1).startsWith(QLatin1Char('&')))
            continue;
        QTRY_COMPARE_WITH_TIMEOUT(m->pendingPresence(), 0, NtTry::limit(10000));
        const QString presence = presenceDiffers(*m);
        QVERIFY2(presence.isEmpty(), qPrintable(where + QStringLiteral(": ") + presence));
        const QString notice = hiddenNoticeDiffers(*m);
        QVERIFY2(notice.isEmpty(), qPrintable(where + QStringLiteral(": ") + notice));
    }
}

QTEST_MAIN(TestDesktopOrders)
#include "tst_desktoporders.moc"
