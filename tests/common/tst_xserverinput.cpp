// The clicks through the X server as a window receives them: clicks at one place stay single
// clicks however soon they come after each other, a double click is one, and the click after a
// double click at the same place is not taken with it (a text box would take it for a triple
// click and choose its whole line).
#include "xserverinput.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace {

// a window that notes each press, release and double click it gets, with its button
class MouseLog : public QWidget
{
public:
    QStringList seen;

protected:
    bool event(QEvent *event) override
    {
        const char *what = nullptr;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            what = "press";
            break;
        case QEvent::MouseButtonRelease:
            what = "release";
            break;
        case QEvent::MouseButtonDblClick:
            what = "double";
            break;
        default:
            break;
        }
        if (what) {
            // by the X server's number of the button, as xdotool names it
            const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
            const int number = button == Qt::LeftButton     ? 1
                               : button == Qt::MiddleButton ? 2
                               : button == Qt::RightButton  ? 3
                                                            : 0;
            seen << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(number);
        }
        return QWidget::event(event);
    }
};

// where the cursor stands, for a click on a letter of the line
class LineEdit : public QLineEdit
{
public:
    using QLineEdit::cursorRect;
};

} // namespace

class TestXServerInput : public QObject
{
    Q_OBJECT

    MouseLog m_window;
    LineEdit m_edit;

private slots:
    void initTestCase()
    {
        m_window.setWindowTitle(QStringLiteral("mouse log"));
        m_window.setGeometry(100, 100, 400, 300);
        m_window.show();
        QVERIFY(NtTry::exposed(&m_window));
        m_window.activateWindow();
        QVERIFY(NtTry::active(&m_window));
    }

    void clicksAtOnePlace_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("seen");
        const QStringList click{QStringLiteral("press %1"), QStringLiteral("release %1")};
        const QStringList twice{QStringLiteral("press %1"), QStringLiteral("release %1"), QStringLiteral("double %1"),
                                QStringLiteral("release %1")};
        QTest::newRow("two clicks") << QStringList{QStringLiteral("click"), QStringLiteral("click")} << 1
                                    << click + click;
        QTest::newRow("two right clicks") << QStringList{QStringLiteral("click"), QStringLiteral("click")} << 3
                                          << click + click;
        QTest::newRow("a double click") << QStringList{QStringLiteral("double")} << 1 << twice;
        QTest::newRow("a click after a double click")
            << QStringList{QStringLiteral("double"), QStringLiteral("click")} << 1 << twice + click;
        QTest::newRow("a double click after a click")
            << QStringList{QStringLiteral("click"), QStringLiteral("double")} << 1 << click + twice;
        QTest::newRow("two double clicks") << QStringList{QStringLiteral("double"), QStringLiteral("double")} << 1
                                           << twice + twice;
        QTest::newRow("a right double click after a right click")
            << QStringList{QStringLiteral("click"), QStringLiteral("double")} << 3 << click + twice;
    }

    // the clicks one right after the other, as a test makes them; a row's first click follows
    // the row before's last one at the same place just as soon
    void clicksAtOnePlace()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, button);
        QFETCH(QStringList, seen);
        for (QString &event : seen)
            event = event.arg(button);
        m_window.seen.clear();
        const QPoint middle = m_window.mapToGlobal(m_window.rect().center());
        QCOMPARE(XServerInput::coverOf(&m_window, middle), QString());
        for (const QString &click : qAsConst(clicks)) {
            if (click == QLatin1String("double"))
                QVERIFY(XServerInput::doubleClickAt(middle, button));
            else
                QVERIFY(XServerInput::clickAt(middle, button));
        }
        // each press comes as a press or a double click, each release as a release
        QTRY_VERIFY2(m_window.seen.size() >= seen.size(), qPrintable(m_window.seen.join(QStringLiteral(", "))));
        QCOMPARE(m_window.seen, seen);
    }

    // a double click on a word of a line chooses the word; a click there right after it puts the
    // cursor there, where a third press within the double-click time would choose the whole line
    void clickAfterADoubleClickInText()
    {
        m_edit.setText(QStringLiteral("one two three"));
        m_edit.setGeometry(600, 100, 300, 40);
        m_edit.show();
        QVERIFY(NtTry::exposed(&m_edit));
        m_edit.setCursorPosition(5);
        const QPoint onTwo = m_edit.mapToGlobal(m_edit.cursorRect().center());
        m_edit.setCursorPosition(0);
        QCOMPARE(XServerInput::coverOf(&m_edit, onTwo), QString());
        QVERIFY(XServerInput::doubleClickAt(onTwo));
        QTRY_COMPARE(m_edit.selectedText(), QStringLiteral("two"));
        QVERIFY(XServerInput::clickAt(onTwo));
        QTRY_VERIFY2(!m_edit.hasSelectedText(), qPrintable(m_edit.selectedText()));
        QCOMPARE(m_edit.cursorPosition(), 5);
    }
};

QTEST_MAIN(TestXServerInput)
#include "tst_xserverinput.moc"
