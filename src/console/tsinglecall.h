#pragma once
// One line of a group of the console's lines panel: a call waiting in a queue, a parking space
// (free or holding a parked call) or a free position. The line owns its tile and acts on its own
// queue, CW_Id and space when the tile is clicked.

#include <QObject>
#include <QPointer>
#include <QString>

class HLMB_WidgetForSingleCall;

class tSingleCall : public QObject
{
    Q_OBJECT
public:
    explicit tSingleCall(HLMB_WidgetForSingleCall *tile, QObject *parent = nullptr);
    // deletes the tile
    ~tSingleCall() override;

    QString queue;
    int cwId = -1;
    int position = -1;
    int priority = 0;
    bool free = true;
    QString number;
    QString name;
    // parking space number; empty on queue lines
    QString space;
    int waitTime = 0;
    HLMB_WidgetForSingleCall *tile() const { return m_tile; }

signals:
    void callMeImmediately(QString myId, QString queue, int cw_id);
    void callNumber(QString number);

private:
    void onTileClicked();

    QPointer<HLMB_WidgetForSingleCall> m_tile;
};
