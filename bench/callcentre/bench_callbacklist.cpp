// bench_callbacklist [calls]: a call-back list of 1,000 calls (or the number given) arrives row by
// row, as the link hands the rows of one answer to the call-centre view, and is scrolled a wheel
// notch at a time to the end and back; prints the load time, the longest GUI-thread event of the
// load and of the scrolling, beside a bare QStandardItemModel filled with the same rows.

#include "benchsupport.h"
#include "ccmainwidget.h"
#include "guiprobe.h"
#include "mytreeview.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    const int calls = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTextStream out(stdout);

    ccmainwidget view;
    view.resize(403, 700);
    view.show();
    view.addOrUpdateQueue(QStringLiteral("Sales"), QStringLiteral("300"), false);
    // the window's first exposure and painting are not the load's
    QElapsedTimer settle;
    settle.start();
    waitUntil([&settle] { return settle.elapsed() > 300; });

    // the rows arrive as queued calls, one per row, as from the link
    app.resetLongest();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < calls; ++i) {
        const QString date = QStringLiteral("2026-12-%1 %2:%3").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                 .arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        const QString number = QStringLiteral("600%1").arg(i, 6, 10, QLatin1Char('0'));
        const QString comment = i % 3 ? QStringLiteral("Caller %1").arg(i) : QString();
        QMetaObject::invokeMethod(&view, [&view, date, number, comment, i] {
            view.onAddCallToCallBack(QStringLiteral("300"), date, date, QString::number(1 + i % 4), number, comment,
                                     QStringLiteral("External"));
        }, Qt::QueuedConnection);
    }
    QStandardItemModel *model = view.queues().value(0).model;
    waitUntil([model, calls] { return model->rowCount() == calls; });
    const double loadMs = clock.nsecsElapsed() / 1e6;
    const double loadLongest = app.longestMs();
    const double loadLongestCpu = app.longestCpuMs();
    const QString loadLongestWhat = app.longestWhat;

    auto *list = qobject_cast<MyTreeView *>(view.listStack()->currentWidget());
    QScrollBar *bar = list->verticalScrollBar();
    app.resetLongest();
    clock.restart();
    int steps = 0;
    for (int value = 0; value <= bar->maximum(); value += 30, ++steps) {
        bar->setValue(value);
        list->viewport()->repaint();
        app.processEvents();
    }
    for (int value = bar->maximum(); value >= 0; value -= 30, ++steps) {
        bar->setValue(value);
        list->viewport()->repaint();
        app.processEvents();
    }
    const double scrollMs = clock.nsecsElapsed() / 1e6;

    QStandardItemModel bare;
    clock.restart();
    for (int i = 0; i < calls; ++i) {
        auto *item = new QStandardItem(QStringLiteral("600%1").arg(i, 6, 10, QLatin1Char('0')));
        for (int role = Qt::UserRole + 1; role <= Qt::UserRole + 6; ++role)
            item->setData(QStringLiteral("value"), role);
        bare.appendRow(item);
    }
    const double bareMs = clock.nsecsElapsed() / 1e6;

    out << "calls to call back: " << calls << Qt::endl;
    out << "load through the view:   " << QString::number(loadMs, 'f', 1) << " ms, longest GUI event "
        << QString::number(loadLongest, 'f', 2) << " ms (" << QString::number(loadLongestCpu, 'f', 2)
        << " ms of the GUI thread's own time; " << loadLongestWhat << ")" << Qt::endl;
    out << "bare QStandardItemModel: " << QString::number(bareMs, 'f', 1) << " ms" << Qt::endl;
    out << "scrolling " << steps << " steps of 30 px: " << QString::number(scrollMs, 'f', 1)
        << " ms, longest GUI event " << QString::number(app.longestMs(), 'f', 2) << " ms ("
        << QString::number(app.longestCpuMs(), 'f', 2) << " ms own time; " << app.longestWhat << ")" << Qt::endl;
    out << "target: no GUI stall above 16 ms" << Qt::endl;
    return 0;
}
