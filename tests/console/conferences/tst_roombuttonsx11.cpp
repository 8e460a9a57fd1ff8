// The buttons of the static conference rooms tab on a real X server, the tab wired to the link
// logged in to the PBX test peer: a member tile's call button, and the room card's menu and its
// question. A press the user drags off the button before letting go does nothing (no request to
// the PBX, no page changed), while a click and Space on the button act. Every press, move and key
// is the X server's own (xdotool).

#include "../../common/buttonways.h"
#include "../../common/linkroundtrip.h"
#include "../../common/runselsewhere.h"
#include "../../common/tiedprocess.h"
#include "../../common/xserverinput.h"
#include "../../common/linkfixture.h"
#include "../../database/testsupport.h"
#include "buttonpressguard.h"
#include "hlmb_singlestaticconferencepagewidget.h"
#include "hlmb_singlestaticconferencetabwidget.h"
#include "hlmb_staticconferencewidgetforsingleconfmember.h"
#include "roomsfixture.h"
#include "userinfo.h"

#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

using namespace ButtonWays;
using namespace XServerInput;
using Tile = HLMB_StaticConferenceWidgetForSingleConfMember;

Q_DECLARE_METATYPE(ButtonWays::Way)

class tst_RoomButtonsX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<RoomsFixture> m_rooms;
    std::map<QString, Row> m_rows;

    HLMB_SingleStaticConferenceTabWidget *card() const { return m_rooms->slot(0)->getCardWidget(); }
    HLMB_SingleStaticConferencePageWidget *page() const { return m_rooms->page(0); }
    Tile *anna() const { return page()->tileOfMember(QStringLiteral("201")); }
    QString cardPage() const
    {
        return card()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_main"))->currentWidget()->objectName();
    }
    template <typename T = QPushButton>
    static T *child(QWidget *in, const char *name)
    {
        return in->findChild<T *>(QLatin1String(name));
    }
    bool settle() const
    {
        return peerRoundTrip(m_rooms->net.link->link, m_rooms->net.link->reader, m_rooms->net.peer, m_rooms->tab.get());
    }

    // The card's menu, opened with its gear as the user opens it, runs an event loop of its own
    // until it closes: the work is done from inside it, once it shows, and the menu closed after.
    bool inMenu(const std::function<void()> &work)
    {
        auto *menu = card()->findChild<QMenu *>();
        if (!menu)
            return false;
        bool done = false;
        const auto run = [&] {
            if (done)
                return;
            done = true;
            work();
            if (menu->isVisible())
                menu->hide();
        };
        QMetaObject::Connection shown = connect(menu, &QMenu::aboutToShow, this, [&] { QTimer::singleShot(0, this, run); });
        const bool clicked = clickOn(child(card(), "pushButton_settings"));
        const bool ran = clicked && QTest::qWaitFor([&done] { return done; }, NtTry::limit(20000));
        disconnect(shown);
        return ran;
    }

    QPushButton *menuEntry(const char *name)
    {
        QPushButton *entry = child(card(), name);
        return entry && QTest::qWaitFor([entry] { return entry->isVisible(); }, NtTry::limit(20000)) ? entry : nullptr;
    }

    // a tile's button of that name in the tile's size: a small tile has buttons of its own
    static QPushButton *tileButton(Tile *tile, const QString &name)
    {
        QPushButton *big = tile->findChild<QPushButton *>(name);
        QPushButton *small = tile->findChild<QPushButton *>(name + QStringLiteral("_small"));
        QPushButton *shown = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                shown = big && big->isVisible() ? big : small && small->isVisible() ? small : nullptr;
                return shown != nullptr;
            },
            NtTry::limit(20000));
        return shown;
    }

    // the card back on its main page, through its Cancel, as the user goes back
    bool backToMain()
    {
        if (cardPage() == QLatin1String("page_main"))
            return true;
        return clickOn(child(card(), "pushButton_confirmCancel"))
               && QTest::qWaitFor([this] { return cardPage() == QLatin1String("page_main"); }, NtTry::limit(20000));
    }

    void buildRows()
    {
        m_rows[QStringLiteral("member tile, call")] = Row{
            [this]() -> QAbstractButton * { return anna() ? tileButton(anna(), QStringLiteral("pushButton_connect")) : nullptr; },
            [this] { return QVariant(m_rooms->sent(QStringLiteral("ConferenceDial_REQ")).size()); },
            // the member called is hung up with the tile's own button, which gives the call
            // button back
            [this] {
                QPushButton *hangUp = tileButton(anna(), QStringLiteral("pushButton_diconnect"));
                QVERIFY(hangUp);
                QVERIFY(clickOn(hangUp));
                QVERIFY(tileButton(anna(), QStringLiteral("pushButton_connect")));
            },
            [this] { return settle(); }};
        m_rows[QStringLiteral("room menu, remove from the tab")] = Row{
            // used from inside the menu's own event loop (buttonActsOnAClickOnly)
            [this]() -> QAbstractButton * { return menuEntry("menu_remove"); },
            [this] { return QVariant(cardPage()); },
            [this] { QVERIFY(backToMain()); },
            {}};
        m_rows[QStringLiteral("removal question, Cancel")] = Row{
            [this]() -> QAbstractButton * {
                if (cardPage() != QLatin1String("page_confirm")) {
                    bool removing = false;
                    if (!inMenu([&] {
                            QPushButton *remove = menuEntry("menu_remove");
                            removing = remove && clickOn(remove);
                        })
                        || !removing
                        || !QTest::qWaitFor([this] { return cardPage() == QLatin1String("page_confirm"); },
                                            NtTry::limit(20000)))
                        return nullptr;
                }
                return child(card(), "pushButton_confirmCancel");
            },
            [this] { return QVariant(cardPage()); },
            {},
            {}};
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(m_dir.isValid());
        useRunFolders(m_dir, QStringLiteral("tst_roombuttonsx11"));
        UserInfo::setUserId(QStringLiteral("77"));
        registerRoomTypes();
        // the rooms tab is built here without the program's controller, which guards the
        // application's buttons against a press taken back at its start: guarded the same way
        ButtonPressGuard::install();
        m_rooms = std::make_unique<RoomsFixture>();
        // room 1 in the first slot, whose page the tab shows; its members on their tiles
        QVERIFY(m_rooms->start({room(QStringLiteral("1"), QStringLiteral("Board"), true,
                                     {member(QStringLiteral("201"), QStringLiteral("Anna"), 0, 0),
                                      member(QStringLiteral("202"), QStringLiteral("Bert"), 1, 0)})},
                               {{QStringLiteral("1"), 0}}));
        QVERIFY(QTest::qWaitFor([this] { return anna() != nullptr; }, TiedProcess::kEventLimitMs));
        m_rooms->tab->move(0, 0);
        m_rooms->tab->show();
        QVERIFY(NtTry::exposed(m_rooms->tab.get()));
        buildRows();
    }

    void cleanupTestCase() { m_rooms.reset(); }

    void init() { NT_SKIP_WHEN_RUN_ELSEWHERE(); }

    // every button of the table used each of the three ways
    void buttonActsOnAClickOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Way>("way");
        for (const char *button : {"member tile, call", "room menu, remove from the tab", "removal question, Cancel"}) {
            for (Way way : {Way::DragOff, Way::Click, Way::Space})
                QTest::addRow("%s, %s", button, wayName(way)) << QString::fromLatin1(button) << way;
        }
    }
    void buttonActsOnAClickOnly()
    {
        QFETCH(QString, button);
        QFETCH(Way, way);
        const auto row = m_rows.find(button);
        QVERIFY(row != m_rows.end());
        QString wrong;
        if (button.startsWith(QLatin1String("room menu"))) {
            QVERIFY(backToMain());
            QVERIFY2(inMenu([&] { wrong = check(row->second, way); }), "the room's menu did not open");
        } else {
            wrong = check(row->second, way);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_RoomButtonsX11)
#include "tst_roombuttonsx11.moc"
