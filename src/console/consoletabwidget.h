#pragma once
// The console's main tabs. Where the tabs side by side need more than the bar's width (a small
// screen, a large scale, longer words of a language), every tab is at most as wide as lets all of
// them fit, a conference tab and the directory's tab included, and a title cut short ends with
// "…" and shows whole in its tool tip. The widest a tab may be is decided from the bar's width
// alone, so a tab that comes or goes moves no other one.
// Where the tabs would be cut beside the console's left column, that column (and the corner above
// it and the pages) can live under the tabs: the tabs then take the whole width.

#include <QPointer>
#include <QTabWidget>

class QStackedWidget;

class ConsoleTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit ConsoleTabWidget(QWidget *parent = nullptr);

    // Sets the widest a tab may be so that the tabs there are, save the optional pages', and
    // every optional page's tab as wide as optionalWidest, fit into width side by side; never
    // below the narrowest a tab is drawn. Returns that width, 0 where no tab needs to be limited.
    int fitTabs(int width, const QList<QWidget *> &optional, int optionalWidest);
    // the font a title is drawn in, the room of a tab beside its title (its padding, border and
    // margins) and the widest a tab may be, as the bar's style sheet gives them: a limited title
    // is cut to what is left
    void setTitleLook(const QFont &font, int sides, int widest);
    // the width the tab at index asks for when nothing limits it
    int naturalTabWidth(int index) const;
    // the widest a tab may be now; 0 while nothing limits it
    int tabWidthLimit() const;
    // the tab's title as the bar shows it fits its tab
    bool isTabTextWhole(int index) const;
    // the tab's title as the bar draws it
    QString shownTabText(int index) const;

    // Under the tabs: top at the right, as large as it asks to be, and side at the left, as wide
    // as it is, beside top where top leaves it the room, else under it; the pages take what is
    // left under top and beside side.
    // Either may be null; both null give the pages the whole room under the tabs.
    // topFoot: where the lowest part of top, at its right end, is narrower than the rest (the
    // corner's row of its own for a call), its size: side then stands beside that part, right
    // under the rest, where the part leaves it the room, rather than under the whole of top.
    void setBesidePages(QWidget *side, QWidget *top, const QSize &topFoot = QSize());
    QWidget *sideWidget() const { return m_side; }
    QWidget *topWidget() const { return m_top; }
    // the room of the pages' frame given the whole room under the tabs
    QRect pagesRoom(const QRect &underTabs) const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    void placeBesidePages();

    QPointer<QWidget> m_side;
    QPointer<QWidget> m_top;
    QStackedWidget *m_stack = nullptr;
    // the pages' frame and the pages where they stand beside the widgets kept there
    QRect m_pane;
    QRect m_pages;
    bool m_placing = false;
    // how far under the tabs side begins: 0 beside top, else under top or under its wider part
    int m_sideDown = 0;
};
