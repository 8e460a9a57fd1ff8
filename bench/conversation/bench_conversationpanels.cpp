// Two figures of the windows around a conversation.
//
// Emoji picker: the time from the press of the emoji button (the picker's show) to the first
// painted page, the first time and again after hiding, beside the bare figure of a plain
// QTextBrowser showing the same page's HTML. Target: within 50 ms, also the first time.
//
// Group panel: a panel of 60 participants (the conference limit) under a storm of 5,000
// presence and typing events, each delivered as its own queued call so that the list paints in
// between; prints the longest GUI event (the worst stall) and the longest paint, beside the bare
// cost of setting the same item data on a QStandardItemModel in a plain QTreeView. Target: every
// update painted within one 16 ms frame.
//
// Runs on the offscreen platform unless another is set. Build Release for meaningful figures.
//
// Usage: bench_conversationpanels [rounds of the picker, default 20]

#include "benchsupport.h"
#include "conferencedatawidget.h"
#include "conferencepartrole.h"
#include "conversationfixture.h"
#include "formemojipicker.h"
#include "guiprobe.h"
#include "ntresources.h"
#include "startup.h"
#include "userinfo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QTreeView>

#include <cstdio>

using namespace ConversationFixture;

namespace {

// ms from the call to the first paint of the watched widget
double timeToPaint(QWidget *watched, const std::function<void()> &show)
{
    PaintWatch watch;
    watched->installEventFilter(&watch);
    watch.armed = true;
    QElapsedTimer clock;
    clock.start();
    show();
    waitUntil([&] { return watch.painted; }, 10000);
    const double ms = clock.nsecsElapsed() / 1e6;
    watched->removeEventFilter(&watch);
    return ms;
}

void emojiPicker(int rounds)
{
    std::vector<double> again;
    double first = 0;
    {
        FormEmojiPicker picker;
        first = timeToPaint(picker.browser()->viewport(), [&] { picker.show(); });
        for (int i = 0; i < rounds; ++i) {
            picker.hide();
            QCoreApplication::processEvents();
            again.push_back(timeToPaint(picker.browser()->viewport(), [&] { picker.show(); }));
        }
    }
    QFile page(QStringLiteral(":/emoij/smile.html"));
    page.open(QIODevice::ReadOnly);
    const QString html = QString::fromUtf8(page.readAll());
    std::vector<double> bare;
    for (int i = 0; i < rounds; ++i) {
        QTextBrowser browser;
        browser.resize(400, 300);
        bare.push_back(timeToPaint(browser.viewport(), [&] {
            browser.setHtml(html);
            browser.show();
        }));
    }
    std::printf("emoji picker, button to first painted page: first %.1f ms, again median %.1f ms, worst %.1f ms\n",
                first, median(again), worst(again));
    std::printf("  bare QTextBrowser with the same HTML:       median %.1f ms, worst %.1f ms\n", median(bare),
                worst(bare));
}

struct Storm {
    double worstMs = 0;
    double worstCpuMs = 0;
    QString what;
};

// 5,000 events, each its own queued call, then the loop runs until all are done and painted
Storm runStorm(TimedApplication &app, QWidget *shown, const std::function<void(int)> &event)
{
    app.resetLongest();
    int done = 0;
    for (int i = 0; i < 5000; ++i)
        QMetaObject::invokeMethod(
            shown,
            [&event, &done, i] {
                event(i);
                ++done;
            },
            Qt::QueuedConnection);
    waitUntil([&] { return done == 5000; });
    QCoreApplication::processEvents();
    return {app.longestMs(), app.longestCpuMs(), app.longestWhat};
}

void groupPanel(TimedApplication &app, QSqlDatabase &db)
{
    db.transaction();
    QStringList parts{QStringLiteral("l300")};
    for (int i = 1; i < 60; ++i) {
        contact(db, i, QStringLiteral("Colleague number %1").arg(i), QString::number(300 + i));
        parts << QString::number(300 + i);
    }
    db.commit();
    const QStringList appStates = {QStringLiteral("AVAILABLE"), QStringLiteral("BRB"), QStringLiteral("BUSY"),
                                   QStringLiteral("UNAVAILABLE")};
    const QStringList phoneStates = {QStringLiteral("FREE"), QStringLiteral("BUSY"), QStringLiteral("RING"),
                                     QStringLiteral("CALL")};

    ConferenceDataWidget panel;
    panel.setConferenceId(QStringLiteral("UCONF1"));
    panel.resize(300, 900);
    QElapsedTimer build;
    build.start();
    panel.setParts(parts.join(QLatin1Char(';')));
    const double buildMs = build.nsecsElapsed() / 1e6;
    panel.show();
    waitUntil([&] { return panel.isVisible(); });
    QCoreApplication::processEvents();

    QRandomGenerator random(7);
    const Storm storm = runStorm(app, &panel, [&](int i) {
        const QString id = QString::number(1 + random.bounded(59));
        switch (i % 5) {
        case 0: panel.setPartAppState(id, appStates.at(i % 4)); break;
        case 1: panel.setPartPhoneState(id, phoneStates.at(i % 4)); break;
        case 2: panel.setPartAppInfo(id, QStringLiteral("Status text %1 www.example.com").arg(i)); break;
        case 3: panel.setPartIsWriting(true, QString::number(301 + random.bounded(59))); break;
        default: panel.setPartIsWriting(false, QString::number(301 + random.bounded(59))); break;
        }
    });

    panel.hide();
    QStandardItemModel model;
    for (int i = 0; i < 60; ++i)
        model.appendRow(new QStandardItem(parts.at(i)));
    QTreeView view;
    view.setModel(&model);
    view.resize(300, 900);
    view.show();
    QCoreApplication::processEvents();
    QRandomGenerator random2(7);
    const Storm bare = runStorm(app, &view, [&](int i) {
        QStandardItem *item = model.item(1 + random2.bounded(59));
        switch (i % 5) {
        case 0: item->setData(appStates.at(i % 4), PartAppStateRole); break;
        case 1: item->setData(phoneStates.at(i % 4), PartPhoneStateRole); break;
        case 2: item->setData(QStringLiteral("Status text %1").arg(i), Qt::DisplayRole); break;
        default: item->setData(i % 5 == 3, PartWritingRole); break;
        }
    });

    std::printf("group panel of 60: built in %.1f ms; 5,000 presence and typing events: worst GUI event %.2f ms "
                "(thread CPU %.2f ms; %s)\n",
                buildMs, storm.worstMs, storm.worstCpuMs, qPrintable(storm.what));
    std::printf("  bare QStandardItemModel in a QTreeView:   worst GUI event %.2f ms (thread CPU %.2f ms; %s)\n",
                bare.worstMs, bare.worstCpuMs, qPrintable(bare.what));
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    if (!ntResourcesAvailable())
        return 1;
    StartUp::applyFont(app);
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20;

    emojiPicker(qMax(1, rounds));

    UserInfo::setCatalogNumber(QStringLiteral("300"));
    QSqlDatabase db;
    if (!openDatabase(dir.path(), QStringLiteral("300"), db)) {
        std::printf("no database\n");
        return 1;
    }
    groupPanel(app, db);
    return 0;
}
