// The location map with no network at all: the time from rendering a position to the page's end of
// loading in a singleMapWidget, beside a bare QWebEngineView given the same page (the tile server
// is a closed port, so only the compiled-in page and its library load). Then the RSS before any
// map, with a map open, and after the map was closed (its web view released) and once more opened
// and closed.
//
// Runs on the offscreen platform unless another is set, with scripts/headless-env.sh sourced (the
// web engine's helper processes need its runtime folder). Build Release for meaningful figures.
//
// Usage: bench_maps [rounds]

#include "benchsupport.h"
#include "guiprobe.h"
#include "procstatus.h"
#include "singlemapwidget.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QWebEngineView>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    useOffscreenUnlessSet();
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    {
        QSettings settings;
        settings.setValue(QStringLiteral("User_maps/TileServer"), QStringLiteral("http://127.0.0.1:1"));
    }
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const QString lat = QStringLiteral("52.2297");
    const QString lon = QStringLiteral("21.0122");

    const long before = statusKb("VmRSS");
    std::vector<double> mapMs;
    std::vector<double> bareMs;
    long open = -1;
    long closed = -1;
    for (int i = 0; i < rounds; ++i) {
        {
            singleMapWidget map;
            map.resize(490, 300);
            map.show();
            QElapsedTimer clock;
            clock.start();
            map.showLocation(QStringLiteral("Anna"), lat, lon, QStringLiteral("12:00"), -1);
            bool loaded = false;
            QObject::connect(map.view(), &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
            if (!waitUntil([&] { return loaded; }, 30000)) {
                std::fprintf(stderr, "the map page did not load\n");
                return 1;
            }
            mapMs.push_back(clock.elapsed());
            if (i == 0)
                open = statusKb("VmRSS");
            map.clear();
            waitUntil([] { return false; }, 200);
        }
        waitUntil([] { return false; }, 300);
        if (i == 0 || i == rounds - 1)
            closed = statusKb("VmRSS");

        QWebEngineView view;
        view.resize(490, 300);
        view.show();
        bool loaded = false;
        QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
        QElapsedTimer clock;
        clock.start();
        view.setHtml(singleMapWidget::pageFor(lat, lon, QStringLiteral("Anna"), QStringLiteral("12:00"), 15),
                     QUrl(QStringLiteral("qrc:/location_HTML/")));
        if (!waitUntil([&] { return loaded; }, 30000)) {
            std::fprintf(stderr, "the bare page did not load\n");
            return 1;
        }
        bareMs.push_back(clock.elapsed());
    }
    std::printf("page loaded (no network): map median %.0f ms, worst %.0f ms | bare view median %.0f ms, worst %.0f ms "
                "(%d rounds; the first includes starting the web engine)\n",
                median(mapMs), worst(mapMs), median(bareMs), worst(bareMs), rounds);
    std::printf("RSS: before any map %ld kB, with a map open %ld kB, after the map was closed %ld kB "
                "(after the last round)\n",
                before, open, closed);
    return 0;
}
