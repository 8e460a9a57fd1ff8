#pragma once
// The rooms tab against the PBX test peer: the link in its thread, logging in as the program
// does, the peer's rooms, the user's database file with the favourites table, and the tab wired to
// the link by the controller's own wiring, so that every login's report (the PBX offers rooms, the
// user is logged in) reaches the tab as it does in the program.

#include "../../pbx/peerlink.h"
#include "appglobals.h"
#include "hlmb_singlestaticconferencecontainer.h"
#include "hlmb_staticconferenceswidget.h"
#include "peerlogin.h"
#include "peerrooms.h"
#include "roomswiring.h"
#include "tiedprocess.h"
#include "userinfo.h"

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
    // the peer with these rooms, the favourites stored, the tab built at the given desktop size and
    // wired to the link, and the link logged in: the login's report that the PBX offers rooms has
    // made the tab ask for them
    bool start(const QList<PeerRooms::Room> &list, const QList<QPair<QString, int>> &favourites,
               const QSize &desktop = QSize(1000, 810))
    {
        rooms = new PeerRooms(&net.peer);
        for (const PeerRooms::Room &r : list)
            rooms->addRoom(r);
        login = new PeerLogin(&net.peer);
        PeerLogin::User user;
        user.password = QStringLiteral("secret");
        // the test's own user: the login report sets it
        user.id = UserInfo::userId();
        user.rights << QStringLiteral("Conferences");
        login->setUser(QString::fromLatin1(kCatalogNumber), user);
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
        if (!net.listen(PbxPeer::Transport::Tcp, dir.path())
            || !writeUserData(QStringLiteral("127.0.0.1:%1").arg(net.peer.port())))
            return false;
        // The peer answers in this thread, which builds six desktops of tiles meanwhile: on a busy
        // machine its answers to the greeting and the login come later than the link's few
        // seconds, and an attempt given up would log in once more (and the tab ask for its rooms
        // again). The link waits for them as long as the test waits for an event; it connects
        // again at once after a loss.
        PBXConnect::Intervals intervals = shortIntervals();
        intervals.noAnswer = intervals.login = TiedProcess::kEventLimitMs;
        net.link = std::make_unique<Link>(intervals, Link::Login::Real);
        tab = std::make_unique<HLMB_staticConferencesWidget>();
        tab->setDatabase(db);
        wireRoomsWithLink(tab.get(), net.link->link, net.link->reader, &net.link->manager);
        tab->resize(desktop.width(), desktop.height() + 200);
        // the cards take 200 pixels of the height
        tab->initStaticConferencesDesktop(desktop.width(), desktop.height() + 200);
        net.link->call(&PBXConnect::initConnection);
        for (int i = 0; i < HLMB_staticConferencesWidget::kSlots; ++i) {
            // six pages of 300 tiles on a machine that builds other programs at the same time
            // (past a minute for one page at 150 % beside stress-ng on eight cores)
            if (!QTest::qWaitFor([this, i] { return page(i)->isDesktopComplete(); }, TiedProcess::kEventLimitMs)) {
                qWarning("RoomsFixture::start: the desktop of slot %d was not complete", i);
                return false;
            }
        }
        if (!net.peer.waitForRequest(QStringLiteral("Calls"), QStringLiteral("ConferenceList_REQ"),
                                     TiedProcess::kEventLimitMs)) {
            qWarning("RoomsFixture::start: no room list asked for after the login (%d logins at the peer)",
                     login->successfulLogins());
            return false;
        }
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
    PeerLogin *login = nullptr;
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
