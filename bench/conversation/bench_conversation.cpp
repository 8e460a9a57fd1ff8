// Opens a conversation of 10,000 mixed rows (chat and SMS, calls, pictures and other files,
// locations, group events, notices) from a real database file in the conversation list, then
// scrolls it to the top and back to the bottom. Prints the time to the first painted page, the
// longest GUI event of each scroll step (scrolling, measuring the rows that come into view,
// painting, opening the editor) as median, 95 % and worst, how many rows one step measured, and
// the memory: after loading the model, after the first page, after scrolling, and the peak.
// Beside it the bare figure: the same visible bubbles laid out and drawn in plain QTextDocuments.
// Times of the GUI thread's own are given as well, since on a busy machine the wall clock also
// counts other processes.
//
// Runs on the offscreen platform unless another is set. Build Release for meaningful figures.
//
// The list is scrolled a page at a time (what dragging the scroll bar does), or by the step given
// in pixels (30: one wheel notch). The mouse stays over the list, so every step also opens the
// editor of the row that scrolled under it, as the list does for a still mouse.
//
// Usage: bench_conversation [rows] [step in pixels, 0 = a page] [width] [height]

#include "benchsupport.h"
#include "conversationfixture.h"
#include "conversationitemdelegate.h"
#include "conversationmanipulation.h"
#include "guiprobe.h"
#include "myfastlistview.h"
#include "ntresources.h"
#include "procstatus.h"
#include "startup.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace ConversationFixture;

namespace {

// the delegate, noting which rows it measures
class CountingDelegate : public ConversationItemDelegate
{
public:
    using ConversationItemDelegate::ConversationItemDelegate;
    mutable QVector<int> measured;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        measured << index.row();
        return ConversationItemDelegate::sizeHint(option, index);
    }
};

bool fill(QSqlDatabase &db, const QString &folder, int rows)
{
    for (int c = 0; c < 500; ++c)
        contact(db, c + 1, QStringLiteral("Colleague %1").arg(c), QString::number(200 + c));
    // a few pictures that many rows share, each with its thumbnail
    for (int p = 0; p < 8; ++p) {
        const QString dir = folder + QStringLiteral("/p%1/").arg(p);
        picture(dir + QStringLiteral("photo.jpg"), 1280, 960, QColor::fromHsv(p * 40, 120, 220));
        picture(dir + QStringLiteral("thumbnail.jpg"), 160, 120, QColor::fromHsv(p * 40, 120, 220));
    }
    picture(folder + QStringLiteral("/maps/map.png"), 200, 120, QColor(0xa5, 0xd6, 0xa7));
    const QStringList texts = {
        QStringLiteral("Hi"),
        QStringLiteral("Can you call me back when you are free?"),
        QStringLiteral("The offer is on example.com, write to office@example.com for the details."),
        QStringLiteral("A longer message that needs more than one line in its bubble, so that the bubble wraps "
                       "at the width of the conversation and grows downwards. It goes on for a while."),
        QStringLiteral("Tabs\tand  runs   of spaces <and> \"quotes\" & ampersands"),
        QStringLiteral("OK"),
    };
    db.transaction();
    const QDateTime start(QDate::currentDate().addDays(-rows / 60 - 1), QTime(8, 0));
    for (int i = 0; i < rows; ++i) {
        Row r;
        r.id = i + 1;
        r.start = start.addSecs(i * 60 * 24).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        r.hType = i % 2 ? 17 : 18;
        r.text = texts.at(i % texts.size());
        r.unread = i % 7 == 0;
        r.report = i % 3 == 0 ? 1 : 0;
        r.status = 2;
        switch (i % 20) {
        case 10: r.hType = 19; break;
        case 11: r.hType = 20; break;
        case 12:
        case 13:
            r.source = 1;
            r.hType = i % 20 == 12 ? 1 : 3;
            r.duration = i % 4000;
            r.record = 1;
            r.typeMsg.clear();
            r.number = i % 40 == 12 ? QStringLiteral("201") : QStringLiteral("305");
            break;
        case 14: {
            const QString dir = folder + QStringLiteral("/p%1/").arg(i % 8);
            r.attachmentId = attachment(db, 1, 1, QStringLiteral("photo.jpg"), QString(), dir + "photo.jpg", 7);
            break;
        }
        case 15:
            r.attachmentId = attachment(db, 1, 3, QStringLiteral("offer.pdf"), QString(),
                                        folder + QStringLiteral("/f%1/offer.pdf").arg(i), 2);
            break;
        case 16:
            r.attachmentId = attachment(db, 2, 1, QStringLiteral("52.2297"), QStringLiteral("21.0122"),
                                        folder + QStringLiteral("/maps/map.png"), 7);
            break;
        case 17:
            r.hType = 17;
            r.conferenceId = QStringLiteral("UCONF42");
            r.conferenceMsgId = QStringLiteral("G%1").arg(i);
            r.name = QStringLiteral("Colleague 3");
            r.attachmentId = attachment(db, 3, 2, QStringLiteral("ADDl200;%1;%2;NAME:Team").arg(201 + i % 400).arg(202 + i % 400),
                                        QString(), QString(), 0);
            break;
        case 18: r.typeMsg = QStringLiteral("101"); break;
        case 19:
            r.attachmentId = attachment(db, 1, 2, QStringLiteral("minutes.docx"), QString(),
                                        folder + QStringLiteral("/d%1/minutes.docx").arg(i), 4);
            break;
        default: break;
        }
        if (!insert(db, r))
            return false;
    }
    return db.commit();
}

struct Figures {
    QVector<double> ms;
    double median() const { return ms.isEmpty() ? 0 : ::median(std::vector<double>(ms.begin(), ms.end())); }
    double worst() const { return ms.isEmpty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double percentile(double p) const
    {
        QVector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0 : v.at(qMin(v.size() - 1, int(v.size() * p)));
    }
    int over(double limit) const { return int(std::count_if(ms.begin(), ms.end(), [limit](double m) { return m > limit; })); }
};

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 10000;
    const int stepPixels = argc > 2 ? atoi(argv[2]) : 0;
    const int width = argc > 3 ? atoi(argv[3]) : 480;
    const int height = argc > 4 ? atoi(argv[4]) : 700;
    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    if (!ntResourcesAvailable())
        return 1;
    StartUp::applyFont(app);

    QSqlDatabase db;
    if (!openDatabase(dir.path(), QStringLiteral("600"), db) || !fill(db, dir.path() + QStringLiteral("/files"), rows)) {
        std::fprintf(stderr, "could not fill the database\n");
        return 1;
    }
    const long rssBefore = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    QStandardItemModel *model = load(db);
    const double loadMs = timer.nsecsElapsed() / 1e6;
    const long rssModel = statusKb("VmRSS");

    // first page: the list opened at the bottom, measured and painted
    CountingDelegate delegate(db);
    delegate.setPartnerNumber(QStringLiteral("201"));
    MyFastListView view(nullptr, &delegate);
    PaintWatch watch;
    view.viewport()->installEventFilter(&watch);
    view.resize(width, height);
    bool relaidOut = false;
    // queued after the list's own re-layout, so it runs once that is done
    QObject::connect(&view, &MyFastListView::updateSignal, &view, [&relaidOut] { relaidOut = true; },
                     Qt::QueuedConnection);
    app.resetLongest();
    qint64 cpu = threadCpuNs();
    timer.restart();
    view.setModel(model);
    view.show();
    view.requestUpdate();
    waitUntil([&relaidOut] { return relaidOut; }, 5000);
    watch.armed = true;
    waitUntil([&watch] { return watch.painted; }, 5000);
    const double firstPageMs = timer.nsecsElapsed() / 1e6;
    const double firstPageCpuMs = (threadCpuNs() - cpu) / 1e6;
    const double firstPageLongest = app.longestMs();
    const long rssFirstPage = statusKb("VmRSS");
    const int firstPageMeasured = delegate.measured.size();

    // to the top and back, each step scrolled from an event of its own as the wheel or the
    // scroll bar's slider does it
    QScrollBar *bar = view.verticalScrollBar();
    Figures stalls, stallsCpu, stepCpu, bare;
    QString worstWhat;
    int maxMeasured = 0, maxInView = 0, outside = 0;
    const auto step = [&](int value) {
        delegate.measured.clear();
        watch.painted = false;
        app.resetLongest();
        const qint64 start = threadCpuNs();
        QTimer::singleShot(0, bar, [bar, value] { bar->setValue(value); });
        waitUntil([&watch] { return watch.painted; }, 2000);
        stepCpu.ms << (threadCpuNs() - start) / 1e6;
        if (stalls.ms.isEmpty() || app.longestMs() > stalls.worst())
            worstWhat = app.longestWhat;
        stalls.ms << app.longestMs();
        stallsCpu.ms << app.longestCpuMs();

        const int top = view.rowAt(0);
        int bottom = view.rowAt(view.viewport()->height() - 1);
        if (bottom < 0)
            bottom = model->rowCount() - 1;
        maxMeasured = qMax(maxMeasured, delegate.measured.size());
        maxInView = qMax(maxInView, bottom - top + 1);
        // A step measures the rows in view at that moment: unmeasured rows have the default height,
        // so a page holds more of them than once they are measured; nothing beyond that.
        const int page = view.viewport()->height() / view.verticalHeader()->defaultSectionSize() + 2;
        for (int row : qAsConst(delegate.measured))
            outside += (row < top - page || row > bottom + page) ? 1 : 0;

        // the bare figure: the same bubbles in plain documents, laid out and drawn
        QStringList html;
        for (int row = top; row <= bottom && row >= 0; ++row)
            html << delegate.manipulation()->createBubble(model->index(row, 0));
        QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        const qint64 bareStart = threadCpuNs();
        for (const QString &h : qAsConst(html)) {
            QTextDocument doc;
            doc.setDefaultFont(ConversationManipulation::bubbleFont());
            doc.setHtml(h);
            doc.setTextWidth(width - ConversationManipulation::kTextMargin);
            doc.size();
            doc.drawContents(&painter);
        }
        bare.ms << (threadCpuNs() - bareStart) / 1e6;
    };
    const int page = stepPixels > 0 ? stepPixels : view.viewport()->height();
    while (bar->value() > bar->minimum())
        step(qMax(bar->minimum(), bar->value() - page));
    const int upSteps = stalls.ms.size();
    while (bar->value() < bar->maximum())
        step(qMin(bar->maximum(), bar->value() + page));
    const long rssScrolled = statusKb("VmRSS");

    std::printf("conversation of %d rows (%d in the model), list %d x %d\n", rows, model->rowCount(), width, height);
    std::printf("model loaded from the file:        %8.1f ms\n", loadMs);
    std::printf("first painted page:                %8.1f ms (GUI thread's own time %.1f ms, longest event %.1f ms;"
                " %d rows measured)\n",
                firstPageMs, firstPageCpuMs, firstPageLongest, firstPageMeasured);
    std::printf("scroll steps (%d up, %d down) of %d px each:\n", upSteps, stalls.ms.size() - upSteps, page);
    std::printf("  longest GUI event of a step: median %6.2f ms, 95 %% %6.2f ms, worst %6.2f ms (%s);"
                " above 16 ms: %d\n",
                stalls.median(), stalls.percentile(0.95), stalls.worst(), qPrintable(worstWhat), stalls.over(16));
    std::printf("  the same in the GUI thread's own time: median %6.2f ms, worst %6.2f ms; above 16 ms: %d\n",
                stallsCpu.median(), stallsCpu.worst(), stallsCpu.over(16));
    std::printf("  GUI thread's time per step, all events: median %6.2f ms, worst %6.2f ms\n", stepCpu.median(),
                stepCpu.worst());
    std::printf("  bare QTextDocuments, the bubbles in view: median %6.2f ms, worst %6.2f ms\n", bare.median(),
                bare.worst());
    std::printf("  rows measured in one step: at most %d (rows in view: at most %d, %d at the default height);"
                " measured outside the view: %d\n",
                maxMeasured, maxInView, view.viewport()->height() / view.verticalHeader()->defaultSectionSize(),
                outside);
    std::printf("memory: before %ld kB, model %+ld kB, first page %+ld kB, after scrolling %+ld kB, peak %ld kB\n",
                rssBefore, rssModel - rssBefore, rssFirstPage - rssModel, rssScrolled - rssFirstPage,
                statusKb("VmHWM"));
    view.setModel(nullptr);
    delete model;
    return 0;
}
