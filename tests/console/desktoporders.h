#pragma once
// The console desktops' event orders, shared by the sweep on the manager alone
// (tst_desktoporders) and the one through the console window logged in at the PBX test peer
// (tst_desktopconsoleorders): the book of four subscribers, the scripts, and one checker.
//
// Every tile shows the presence of its own subscriber and nothing else (a free cell and a
// conference none): what a new tile shows after the records of that subscriber since the
// subscriber came onto the cell (the first of them the answer to the desktop's question; a
// content dropped on another cell shown anew there). The notice under the shown desktop counts
// the stored tiles that are out of sight.

#include "desktopfixture.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "iconchooser.h"
#include "pbxonoff.h"
#include "statusitem.h"
#include "widgetfordesktop.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSharedPointer>
#include <QTabWidget>
#include <QTest>
#include <QVector>

#include <memory>

namespace DesktopOrders {

struct Subscriber
{
    QString id;
    QString name;
    QString number;
};

// the book of the sweeps: A to D by letter
inline const QHash<QString, Subscriber> &book()
{
    static const QHash<QString, Subscriber> subscribers = {
        {QStringLiteral("A"), {QStringLiteral("11"), QStringLiteral("Anna"), QStringLiteral("2011")}},
        {QStringLiteral("B"), {QStringLiteral("12"), QStringLiteral("Bert"), QStringLiteral("2012")}},
        {QStringLiteral("C"), {QStringLiteral("13"), QStringLiteral("Cleo"), QStringLiteral("2013")}},
        {QStringLiteral("D"), {QStringLiteral("14"), QStringLiteral("Dora"), QStringLiteral("2014")}},
    };
    return subscribers;
}

// a letter of the book, or a number nobody in the book has
inline Subscriber subscriber(const QString &who)
{
    return book().value(who, {QString(), QStringLiteral("Stranger"), who});
}

inline QPoint cell(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
}

inline QString cellKey(int desktop, const QPoint &at)
{
    return QStringLiteral("%1:%2,%3").arg(desktop).arg(at.x()).arg(at.y());
}

// a desktop file of one desktop with tiles given as "B@0,0" (a letter of the book, or a number
// nobody in the book has)
inline QByteArray desktopFile(const QStringList &tiles)
{
    QString buttons;
    for (const QString &tile : tiles) {
        const QPoint at = cell(tile.section(QLatin1Char('@'), 1));
        const Subscriber s = subscriber(tile.section(QLatin1Char('@'), 0, 0));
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

// The table: at the start desktop 0 holds Anna on 0,0 and Bert on 1,0 (and Dora stored far below
// any row a desktop has), desktop 1 Anna on 0,0. Steps: "p A BUSY On 3" a whole record of A;
// "c A RING" a call event of A (its phone state alone, as the PBX reports a call);
// "edit 0 0,0 B [name]" the tile's add or edit button and the editor's answer with B's number (or
// a number nobody has); "remove 0 0,0"; "drop 0 0,0 2,1" the tile dragged onto another cell of
// its desktop; "conference 0 0,0" a conference written into the cell; "import 0 B@0,0 C@1,0" a
// desktop file of these tiles loaded into desktop 0; "show 0". A step marked "&" comes before
// the presence of the steps before it was applied.
inline void addScripts()
{
    QTest::addColumn<QStringList>("script");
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
    QTest::newRow("a second tile of a subscriber placed during a call")
        << QStringList{"c A BUSY", "edit 1 2,2 A", "c A FREE"};
    QTest::newRow("a subscriber put on another cell during a call")
        << QStringList{"p A FREE Off 2", "c A RING", "remove 0 0,0", "edit 0 2,1 A", "c A BUSY"};
    QTest::newRow("a call of a subscriber in do-not-disturb, a tile placed during it")
        << QStringList{"p A FREE On 0", "c A RING", "edit 0 2,2 A", "p A RING Off 0", "c A FREE"};
    QTest::newRow("a tile given another subscriber who is in a call")
        << QStringList{"c B BUSY", "edit 0 0,0 B", "c B FREE"};
    QTest::newRow("a conference saved onto a subscriber's cell") << QStringList{"p A BUSY On 3", "conference 0 0,0"};
    QTest::newRow("a desktop file imported over the shown desktop")
        << QStringList{"p A BUSY On 3", "p B RING Off 2", "import 0 B@0,0 C@1,0", "p C BUSY Off 1"};
    QTest::newRow("a desktop file with a number nobody has over a busy tile")
        << QStringList{"p A BUSY On 3", "import 0 555@0,0"};
    QTest::newRow("a desktop file imported into the desktop not shown")
        << QStringList{"show 0", "p A BUSY On 3", "import 1 B@0,0 A@3,3", "show 0"};
}

// at the end of every script everybody's presence changes once more: every tile follows its own
// subscriber
inline QStringList lastChanges()
{
    return {"p A SLEEP On 1", "p B BUSY Off 9", "p C RING Off 4", "p D OUTOFORDER On 2"};
}

// the tiles of the start: "desktop:x,y" -> subscriber id (Dora's row is no tile)
inline QHash<QString, QString> startTiles()
{
    return {{QStringLiteral("0:0,0"), QStringLiteral("11")},
            {QStringLiteral("0:1,0"), QStringLiteral("12")},
            {QStringLiteral("1:0,0"), QStringLiteral("11")}};
}

class Checker
{
public:
    // what the main window keeps of each subscriber: every record's fields over the ones before
    QHash<QString, QSharedPointer<StatusItem>> presence;

    void forgetCells()
    {
        m_holder.clear();
        m_got.clear();
    }

    // The answer to a desktop's question for a subscriber: the record kept of the subscriber's
    // reports, field by field (none before the first record)
    QSharedPointer<StatusItem> answer(const QString &id) const
    {
        const QSharedPointer<StatusItem> kept = presence.value(id);
        if (!kept)
            return {};
        auto state = QSharedPointer<StatusItem>::create();
        state->id = id;
        state->state = kept->state;
        state->dndStat = kept->dndStat;
        state->customState = kept->customState;
        return state;
    }

    // the cell's subscriber from now on (empty: none; "none": a number nobody has), with the
    // answer to the desktop's question when the desktop asks (a known subscriber): the answer
    // reaches every tile of the subscriber
    void holds(const QString &key, const QString &id, bool asks)
    {
        if (m_holder.value(key) != id)
            m_got.remove(key);
        m_holder.insert(key, id);
        if (const QSharedPointer<StatusItem> state = asks ? answer(id) : nullptr)
            for (auto it = m_holder.cbegin(); it != m_holder.cend(); ++it)
                if (it.value() == id)
                    m_got[it.key()].append(state);
    }

    // a record reaching the desktops: every cell that holds its subscriber gets it
    void arrived(const QSharedPointer<StatusItem> &record)
    {
        auto kept = QSharedPointer<StatusItem>::create();
        if (const QSharedPointer<StatusItem> before = presence.value(record->id)) {
            kept->state = before->state;
            kept->dndStat = before->dndStat;
            kept->customState = before->customState;
        }
        kept->id = record->id;
        if (!record->state.isEmpty())
            kept->state = record->state;
        if (!record->dndStat.isEmpty())
            kept->dndStat = record->dndStat;
        if (record->customState != StatusItem::CustomStateNotSet)
            kept->customState = record->customState;
        presence.insert(record->id, kept);
        for (auto it = m_holder.cbegin(); it != m_holder.cend(); ++it)
            if (it.value() == record->id)
                m_got[it.key()].append(record);
    }

    // the two cells trade their contents and what those got; a moved content is shown anew in
    // its new cell (a null record: the move)
    void dropped(int desktop, const QPoint &from, const QPoint &to)
    {
        const QString a = cellKey(desktop, from);
        const QString b = cellKey(desktop, to);
        const QString held = m_holder.take(a);
        const auto got = m_got.take(a);
        if (m_holder.contains(b))
            m_holder.insert(a, m_holder.take(b));
        if (m_got.contains(b))
            m_got.insert(a, m_got.take(b));
        m_holder.insert(b, held);
        m_got.insert(b, got);
        for (const QString &key : {a, b})
            if (!m_holder.value(key).isEmpty())
                m_got[key].append(nullptr);
    }

    // every cell of the desktop emptied, then the file's tiles, each of them asking
    void imported(int desktop, const QStringList &tiles)
    {
        const QString prefix = QString::number(desktop) + QLatin1Char(':');
        for (const QString &key : m_holder.keys())
            if (key.startsWith(prefix))
                holds(key, QString(), false);
        for (const QString &tile : tiles) {
            const QString who = book().value(tile.section(QLatin1Char('@'), 0, 0)).id;
            holds(prefix + tile.section(QLatin1Char('@'), 1), who.isEmpty() ? QStringLiteral("none") : who, true);
        }
    }

    // what a tile shows of presence
    QString shown(const WidgetForDesktop &tile) const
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

    // what the records of the cell's own subscriber would leave on a tile
    QString expected(int desktop, const WidgetForDesktop &tile) const
    {
        const QString key = cellKey(desktop, tile.getPosition());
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

    // the checks; empty when they hold, else what differs
    QString presenceDiffers(HLMB_DesktopManager &m) const
    {
        QStringList differs;
        for (int n = 0; n < 2; ++n) {
            for (WidgetForDesktop *tile :
                 m.desktop(n)->findChildren<WidgetForDesktop *>(QString(), Qt::FindDirectChildrenOnly)) {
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

    static QString hiddenNoticeDiffers(HLMB_DesktopManager &m, QSqlDatabase &db)
    {
        auto *d = qobject_cast<HLMB_DesktopWidget *>(m.tabWidget()->currentWidget());
        if (!d)
            return QStringLiteral("no desktop shown");
        // the stored tiles of the shown desktop that no tile in sight holds
        QStringList outOfSight;
        for (const QString &row : DesktopFixture::rows(db, d->getDesktopNumber())) {
            const WidgetForDesktop *tile = d->tileAt(cell(row.section(QLatin1Char(' '), 0, 0)));
            // (in sight on its desktop, also while another tab of the console is shown)
            if (!tile || !tile->isVisibleTo(d))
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

private:
    mutable IconChooser m_icons;
    // by cell ("desktop:x,y"): its subscriber, and the records it got since it came onto the cell
    QHash<QString, QString> m_holder;
    QHash<QString, QVector<QSharedPointer<StatusItem>>> m_got;
};

} // namespace DesktopOrders
