#pragma once
// The argument receiver of a video controller: sorts a list of arguments into stream links and
// other arguments and places the links into the window's areas.

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class MainVidWindow;
class ScreenNumber;
class VidMode;

class VidInstance : public QObject
{
    Q_OBJECT
public:
    VidInstance(QObject *parent, VidMode *vidMode, ScreenNumber *screenNumber);

    void setWindow(MainVidWindow *w) { window = w; }
    // areas 1 to 4, ascending, whose player is missing or not active
    QList<int> freeAreas() const;

    // Sorts args: an argument that, trimmed, starts with "rtsp:" is a link, kept in links with
    // idExtNo (one entry per address); every other argument goes to others, trimmed.
    static void sortArguments(const QStringList &args, const QString &idExtNo, QVariantMap *links,
                              QStringList *others);

    // Places the links beside the streams that play: an area that plays one of replacing takes
    // a new link first, then the free areas; a link that plays already stays (labelled anew).
    // False, changing nothing, when they do not fit into the four areas (or four are locked).
    bool placeBesideOthers(const QVariantMap &links, const QStringList &replacing);
    // stops the areas that play one of urls; false, stopping nothing, when no other area plays
    bool stopLinks(const QStringList &urls);

public slots:
    void handleArgs(QStringList args);
    void handleArgsLinks(QVariantMap mapOfArgsLinks);
    void handleArgsNotLinks(QStringList argsNotLinks);
    int openUrlInWindow(QString url, QString idExtNo);

private:
    int nextArea = 1;
    MainVidWindow *window = nullptr;
    ScreenNumber *screenNumber;
    VidMode *vidMode;
};
