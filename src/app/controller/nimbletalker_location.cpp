// Location sharing: requests to send or watch a position, and the map.

#include "nimbletalker.h"

#include "appglobals.h"
#include "chatterlysql.h"
#include "chatterlywindow.h"
#include "filetransfermanager.h"
#include "mapviewer.h"
#include "message.h"
#include "messageboxsms.h"

#include <QMessageBox>
#include <QPushButton>

// ---- location sharing ----

void Nimbletalker::sendLocationMessage(const QString &number, int gpsKind, int period, int dontBuffer)
{
    QSharedPointer<Message> msg(new Message);
    msg->calculateSMSId();
    msg->setUnread(true);
    msg->setKind(QStringLiteral("ChatOut"));
    msg->setNumber(number);
    msg->setType(QStringLiteral("Internal"));
    msg->setGpsKind(gpsKind);
    // Zero means "not given": the setter is skipped and the message keeps its own initial period,
    // as with the start and stop requests below.
    if (period != 0)
        msg->setGpsPeriod(period);
    if (dontBuffer != 0)
        msg->setDontBuffer(dontBuffer);
    // The message travels as a shared pointer, so it outlives this function for as long as a
    // receiver holds a copy.
    emit sendGpsMessageToPbx(msg);
}

void Nimbletalker::onButtonGpsClicked(const QString &number, const QString &name)
{
    QString expiry;
    // A non-zero permission opens the map at once and returns, so the colleague is asked only when
    // the value is 0.
    if (AppGlobals::gpsPermission(number, &expiry) != 0) {
        mapViewer->openMapForUser(number, name, QString(), QString(), QString());
        qDebug() << "Nimbletalker::onButtonGpsClicked" << "zgoda na lokalizacje jest:" << number;
        return;
    }

    QMessageBox box(QMessageBox::Question, tr("Ask for permission"),
                    //: %1 is the colleague's name, %2 the number
                    tr("Send to %1 (%2) a request to share location for a selected time.").arg(name, number));
    struct Choice
    {
        QString caption;
        int period;
        const char *log;
    };
    const Choice choices[] = {
        {tr("Once"), 1, "location ASK for once for"},
        {tr("One hour"), 2, "location ASK for 1h for"},
        {tr("One day"), 3, "location ASK for 1d for"},
        {tr("Until further notice"), 4, "location ASK for forever for"},
    };
    QList<QAbstractButton *> buttons;
    // Buttons are appended in the order of choices, so a button's position here is also the index
    // of its choice.
    for (const Choice &choice : choices)
        buttons << box.addButton(QLatin1Char(' ') + choice.caption + QLatin1Char(' '), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel)->setText(tr("Cancel"));
    box.setObjectName(QStringLiteral("gpsPermissionBox"));
    box.exec();

    // Cancel was never put in the list, so it gives -1 and nothing is sent. "One day" gives index
    // 2, which sends kind 1 with period 3.
    const int index = buttons.indexOf(box.clickedButton());
    if (index < 0) {
        qDebug() << "location CANCEL for" << name << number;
        return;
    }
    qDebug() << choices[index].log << name << number;
    sendLocationMessage(number, 1, choices[index].period);
}

void Nimbletalker::onStartWatchingLocation(const QString &number, bool isStart)
{
    // The period stays at its default; only the kind tells start (5) from stop (6).
    sendLocationMessage(number, isStart ? 5 : 6);
}

void Nimbletalker::onConfirmLocationDataRecv(const QString &number)
{
    // The 0 merely fills the period's place so that 2 can be passed as dontBuffer;
    // sendLocationMessage then leaves the period unset.
    sendLocationMessage(number, 8, 0, 2);
}
