#pragma once
// The still image of a location message: the position is drawn in a map off screen, and once its
// tiles are there the picture is stored as "map.png" in the user's folder and its path in the
// message's attachments row, so the conversation can show it. Never shown itself.

#include <QHash>
#include <QList>
#include <QQueue>
#include <QWidget>

class singleMapWidget;
class QTimer;

struct tMAP_TRANSFER
{
    qint64 id = 0;
    singleMapWidget *map = nullptr;
    QTimer *timer = nullptr; // gives up on a map whose page never loads
};

class mapTransferManagerWidget : public QWidget
{
    Q_OBJECT

public:
    // a map whose page has not loaded after this long is given up (its view released)
    static constexpr int GiveUpMs = 30000;
    // a map whose tiles did not all come (no network) is drawn again after attempt × this,
    // at most MaxRefetches times
    static constexpr int RefetchDelayMs = 120000;
    static constexpr int MaxRefetches = 10;
    // maps drawn at the same time (each is a web view of its own); the others wait their turn
    static constexpr int MaxDrawnAtOnce = 2;

    explicit mapTransferManagerWidget(QWidget *parent = nullptr);
    ~mapTransferManagerWidget() override;

    // maps being drawn, and those waiting for their turn
    int runningMaps() const { return m_transfers.size() + m_waiting.size(); }
    // tests shorten the wait before the picture is taken
    void setGrabDelay(int ms) { m_grabDelayMs = ms; }
    void setRefetchDelay(int ms) { m_refetchDelayMs = ms; }

signals:
    void mapDownloadSuccess(int id);

public slots:
    void addMapToGet(int id);
    void onMapLoadFinished(int id);

private:
    void draw(int id);
    void grab(qint64 id);
    void drop(qint64 id);
    // the map of id is done with (drawn or given up): its view goes, the next waiting one starts
    void release(qint64 id);
    int indexOf(qint64 id) const;

    QList<tMAP_TRANSFER> m_transfers;
    QQueue<int> m_waiting;
    int m_grabDelayMs = 500;
    int m_refetchDelayMs = RefetchDelayMs;
    QHash<qint64, int> m_refetches; // id, how often its map was drawn again
};
