#include "idletime.h"

#include <QtTest>

// Runs on a real X server: the screen-saver extension answers and the idle time grows while
// nobody touches the display.
class TestIdleTimeX11 : public QObject
{
    Q_OBJECT

private slots:
    void idleTimeGrowsWithoutInput()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QCOMPARE(IdleTime::isAvailable(), true);
        const quint32 first = IdleTime::idleMilliseconds();
        QTRY_VERIFY2(IdleTime::idleMilliseconds() >= first + 200,
                     qPrintable(QString("%1 -> %2").arg(first).arg(IdleTime::idleMilliseconds())));
    }
};

QTEST_MAIN(TestIdleTimeX11)
#include "tst_idletimex11.moc"
