#pragma once
// The rooms tab against the PBX test peer: the link in its thread, the peer's rooms, the user's
// database file with the favourites table, and the tab wired to the link by the controller's own
// wiring.

#include "../../pbx/peerlink.h"
#include "appglobals.h"
#include "hlmb_singlestaticconferencecontainer.h"
#include "hlmb_staticconferenceswidget.h"
#include "peerrooms.h"
#include "roomswiring.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {

inline void registerRoomTypes()
{
    qRegisterMetaType<tStaticConferenceData>("tStaticConferenceData");
    qRegisterMetaType<tStaticConferenceMemberData>("tStaticConferenceMemberData");
    qRegisterMetaType<tStaticConferenceEV>("tStaticConferenceEV");
    qRegisterMetaType<tStaticConferenceMemberEV>("tStaticConferenceMemberEV");
    qRegisterMetaType<tStaticConferenceCallEV>("tStaticConferenceCallEV");
    qRegisterMetaType<tStaticConferenceSettingsEV>("tStaticConferenceSettingsEV");
    qRegisterMetaType<tStaticConferenceMembersEV>("tStaticConferenceMembersEV");
    qRegisterMetaType<tStaticConferenceEditType>("tStaticConferenceEditType");
    qRegisterMetaType<tCallInConferenceCmd>("tCallInConferenceCmd");
}

class RoomsFixture
{
public:
    // the peer with these rooms, the link connected to it, the favourites stored, the tab built
    // at the given desktop size and told that the PBX offers rooms
    bool start(const QList<PeerRooms::Room> &list, const QList<QPair<QString, int>> &favourites,
               const QSize &desktop = QSize(1000, 810))
    {
        rooms = new PeerRooms(&net.peer);
        for (const PeerRooms::Room &r : list)
            rooms->addRoom(r);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rooms"));
        db.setDatabaseName(dir.filePath(QStringLiteral("memory.db")));
        if (!db.open())
            return false;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS hlmb_favoriteStaticConferences (  conferenceId "
                                   "TEXT PRIMARY KEY,  position INTEGER  ); ")))
            return false;
        for (const auto &f : favourites) {
            q.prepare(QStringLiteral("INSERT INTO hlmb_favoriteStaticConferences VALUES (?, ?)"));
            q.addBindValue(f.first);
            q.addBindValue(f.second);
            if (!q.exec())
                return false;
        }
        if (!net.open(PbxPeer::Transport::Tcp, dir.path(), shortIntervals()))
            return false;
        tab = std::make_unique<HLMB_staticConferencesWidget>();
        tab->setDatabase(db);
        wireRoomsWithLink(tab.get(), net.link->link, net.link->reader, &net.link->manager);
        tab->resize(desktop.width(), desktop.height() + 200);
        // the cards take 200 pixels of the height
        tab->initStaticConferencesDesktop(desktop.width(), desktop.height() + 200);
        // the link logged in before the tab was made: the login's report has gone by
        tab->onConnectedToPBX();
        for (int i = 0; i < HLMB_staticConferencesWidget::kSlots; ++i) {
            // six pages of 300 tiles on a machine that builds other programs at the same time
            // (past a minute for one page at 150 % beside stress-ng on eight cores)
            if (!QTest::qWaitFor([this, i] { return page(i)->isDesktopComplete(); }, 120000))
                return false;
        }
        // as the PBX's report that it offers rooms does (gone by with the login too)
        tab->setStaticConferencesAvailable(true);
        return true;
    }

    ~RoomsFixture()
    {
        tab.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("rooms"));
    }

    HLMB_SingleStaticConferenceContainer *slot(int i) const { return tab->slotAt(i); }
    HLMB_SingleStaticConferencePageWidget *page(int i) const { return tab->slotAt(i)->getPageWidget(); }
    QList<PeerElement> sent(const QString &request) const
    {
        return net.peer.received(QStringLiteral("Calls"), request);
    }
    int favourites(const QString &where = QString())
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT conferenceId, position FROM hlmb_favoriteStaticConferences"));
        int n = 0;
        while (q.next()) {
            if (where.isEmpty() || where == q.value(0).toString() + QLatin1Char('@') + q.value(1).toString())
                ++n;
        }
        return n;
    }

    QTemporaryDir dir;
    PeerLink net;
    PeerRooms *rooms = nullptr;
    QSqlDatabase db;
    std::unique_ptr<HLMB_staticConferencesWidget> tab;
};

inline PeerRooms::Member member(const QString &number, const QString &name, int x, int y)
{
    PeerRooms::Member m;
    m.number = number;
    m.name = name;
    m.visible = true;
    m.x = x;
    m.y = y;
    return m;
}

inline PeerRooms::Room room(const QString &id, const QString &name, bool admin,
                            const QList<PeerRooms::Member> &members = {})
{
    PeerRooms::Room r;
    r.id = id;
    r.number = QStringLiteral("80") + id;
    r.name = name;
    r.isAdmin = admin;
    r.members = members;
    return r;
}

} // namespace
