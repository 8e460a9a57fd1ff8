// The wait for a window's next paint, over windows of the shapes the program shows: one that
// paints itself, and ones that their children cover wholly with their own backgrounds, where the
// window's own update paints nothing. Each window is shown and has painted what it was shown with
// before the wait begins, so the paint waited for is one the wait itself must bring.
#include "paintwait.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TestPaintWait : public QObject
{
    Q_OBJECT

private slots:
    void paintsAgain_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("a bare window") << int(Bare);
        QTest::newRow("covered by an opaque child") << int(Covered);
        QTest::newRow("covered by an opaque child covered by its own") << int(CoveredTwice);
        QTest::newRow("a scroll area of a stack of labels") << int(ScrolledStack);
    }

    void paintsAgain()
    {
        QFETCH(int, shape);
        auto window = std::make_unique<QWidget>();
        switch (shape) {
        case Covered:
            fillWithOpaque(window.get());
            break;
        case CoveredTwice:
            fillWithOpaque(fillWithOpaque(window.get()));
            break;
        case ScrolledStack: {
            auto *area = new QScrollArea;
            auto *stack = new QStackedWidget;
            stack->setAutoFillBackground(true);
            for (int i = 0; i < 3; ++i) {
                auto *label = new QLabel(QStringLiteral("page %1").arg(i));
                label->setAutoFillBackground(true);
                stack->addWidget(label);
            }
            area->setWidget(stack);
            area->setWidgetResizable(true);
            fill(window.get(), area);
            break;
        }
        default:
            break;
        }
        window->resize(400, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // the paints the window was shown with come first, and then nothing is left to paint
        QVERIFY(PaintWait::paintedAgain(window.get()));
        QVERIFY(PaintWait::paintedAgain(window.get()));
    }

private:
    enum Shape { Bare, Covered, CoveredTwice, ScrolledStack };

    static QWidget *fill(QWidget *parent, QWidget *child)
    {
        auto *layout = new QVBoxLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
        return child;
    }
    static QWidget *fillWithOpaque(QWidget *parent)
    {
        auto *child = new QWidget;
        child->setAutoFillBackground(true);
        return fill(parent, child);
    }
};

QTEST_MAIN(TestPaintWait)
#include "tst_paintwait.moc"
