#pragma once
// What the live row widgets of the contact list and of Recents have in common: a description
// between a call and a message button in a grid, and the mouse. A click can reach a row twice,
// directly and forwarded by the list view; timers absorb the duplicate, so one physical click
// becomes exactly one signal: a single click, a double click, or one of the two buttons. Every
// signal carries a package describing the row, which each kind of row builds itself.
//
// Closing while a click is still being decided hides the row at once and closes it two seconds
// later. A row destroyed while a single click is pending emits it from its own destructor (the
// package needs the whole row), after takePendingClick().

#include "clicktimers.h"
#include "lmbwidgetpackage.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

class PushButtonOwnToolTip;
class QGridLayout;
class SubscribersTextWidget;

class ListRowForm : public QWidget
{
    Q_OBJECT

public:
    ~ListRowForm() override;

    void setItemText(const QString &itemText) { m_itemText = itemText; }
    void setIsDoorPhone(bool doorPhone);

    // a press on the row that the list view forwards
    void mousePressEventFromTreeView(QPoint globalPos);
    // also reached from the list view's forwarded double click
    void mouseDoubleClickEvent(QMouseEvent *e) override;

    bool isHighlighted() const { return m_highlighted.load(); }
    PushButtonOwnToolTip *callButton() const { return m_callButton; }
    PushButtonOwnToolTip *messageButton() const { return m_messageButton; }
    SubscribersTextWidget *description() const { return m_description; }

signals:
    void LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void doubleClickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void buttonCallClicked(std::shared_ptr<LMBWidgetPackage> package);
    void buttonMessageClicked(std::shared_ptr<LMBWidgetPackage> package);
    // a direct left press outside conference selection
    void RMBclickedOnItem();
    void blockLMBWidget();
    void sendRequestForVideoStreamLink(QString idExtNo);
    void hideSearchWidget();

protected slots:
    virtual void onLMBclickedOnItem();
    virtual void onButtonCallClicked();
    virtual void onButtonMessageClicked();
    void treeViewCooldownOver();
    // the end of a close that waited for a click to be decided
    virtual void closeDeferred();

protected:
    // The sizes in which the two kinds of row differ.
    struct Look
    {
        QSize callButton;
        QSize messageButton;
        int spacerWidth;
        int rightMargin;
        // a press that the cool-down swallows goes on to the widget below (the list view)
        bool passOnSwallowedPresses;
    };

    explicit ListRowForm(QWidget *parent = nullptr);
    // builds buttons, description and grid inside the form's inner widget; the tool tip is
    // translated by the row
    void buildRow(QWidget *inner, const Look &look, const QString &buttonTip);

    // singleClick: the package of a single click, else of a button or a double click
    virtual std::shared_ptr<LMBWidgetPackage> package(bool singleClick) const = 0;
    // whether the row may be picked as a participant by the text it carries
    virtual bool canBePicked(const QString &itemText) const = 0;

    void mousePressEvent(QMouseEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    // the description and the buttons in the grid: left, then right or the call button in the
    // corner spanning two lines
    void placeInGrid(PushButtonOwnToolTip *left, PushButtonOwnToolTip *right, bool callInCorner);
    void setCallCheckBox(QIcon icon, bool ignoreInConference);
    void setHighlightedState(bool highlighted) { m_highlighted.exchange(highlighted); }
    void setTexts(const QString &name, const QString &number, const QString &numberNoColor);
    // cancels a single click that waits; returns whether one did
    bool takePendingClick();
    void cancelPendingClick();

    QWidget *spacerLeft() const { return m_spacerLeft; }
    QWidget *spacerRight() const { return m_spacerRight; }
    QString name() const { return m_name; }
    QString number() const { return m_number; }
    QString numberNoColor() const { return m_numberNoColor; }
    QString itemText() const { return m_itemText; }
    bool isDoorPhone() const { return m_doorPhone.load(); }
    QPoint clickPosition() const { return m_clickPosition; }

private:
    PushButtonOwnToolTip *m_callButton = nullptr;
    PushButtonOwnToolTip *m_messageButton = nullptr;
    SubscribersTextWidget *m_description = nullptr;
    QWidget *m_spacerLeft = nullptr;
    QWidget *m_spacerRight = nullptr;
    QGridLayout *m_grid = nullptr;
    bool m_passOnSwallowedPresses = false;

    // the single click after a right press, unless a double click comes
    ClickTimers m_clicks;
    QTimer m_closeTimer;

    QString m_name;
    QString m_number;
    QString m_numberNoColor;
    QString m_itemText;
    std::atomic<bool> m_highlighted{false};
    std::atomic<bool> m_doorPhone{false};
    std::atomic<bool> m_ignoreInConference{false};
    std::atomic<bool> m_inCooldown{false};
    QPoint m_clickPosition;
};
