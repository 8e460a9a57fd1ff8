#pragma once
// The live widget over one row of the history list (and of the lists that share its delegate):
// the description of the partner between a call and a message button, the date in the corner,
// the unread badge, and a highlighted background once the row has been pressed.
//
// Its work is the mouse. A click can reach the row twice, directly and forwarded by the list
// view; timers absorb the duplicate, so one physical click becomes exactly one signal: a single
// click, a double click, or one of the two buttons. Every signal carries a package describing
// the row (its contact id, the display text, the plain number, the name and the call type).
//
// A form destroyed while a single click is still being decided emits that click from its
// destructor with a package of its own; receivers connect LMBclickedOnItem queued and so act on
// it once the form is gone (the delegate does). Closing while a click is decided hides the form
// at once and closes it two seconds later.

#include "lmbwidgetpackage.h"

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QString>
#include "clicktimers.h"

#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

class PushButtonOwnToolTip;
class QGridLayout;
class SubscribersTextWidget;

namespace Ui {
class HistoryItemForm;
}

class HistoryItemForm : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryItemForm(QWidget *parent = nullptr);
    ~HistoryItemForm() override;

    // set by the delegate when it fills the form from the row
    void setItemText(const QString &itemText) { m_itemText = itemText; }
    void setHighlighted(bool highlighted) { m_highlighted.exchange(highlighted); }
    void setIdExtNo(const QString &idExtNo) { m_idExtNo = idExtNo; }
    void setConference(bool conference, int type);
    void setIsDoorPhone(bool doorPhone);
    void setMobileOn(bool mobileOn) { m_mobile.exchange(mobileOn); }
    void setHistoryType(int type) { m_historyType.exchange(type); }
    void setUnreadCount(int count) { m_unreadCount.exchange(count); }
    // the suggested contacts of a search cannot be called from the row
    void hideCallButton(bool hide);

    void setupCallButton(QIcon *callIcon, const QString &tooltip = QString());
    void setupCallButton(QImage *callIcon, const QString &tooltip = QString());
    // while a conference is put together the call button is its check box
    void setupCallButtonConferenceCheckBox(QImage *callIcon, bool ignoreInAdding = false);
    void setupMessageButton(QIcon *messageIcon, const QString &tooltip = QString());
    // the long form, with status, state images and camera
    void setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor, QString cTypeStr,
                             QString infoStr, const QImage *stanImage, const QImage *callImage, QString typeStr,
                             const QImage *histTypeImg, QString dateT, uint cam, QString idExtNo);
    // the short form: name and number
    void setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor, QString cTypeStr,
                             QString typeStr, const QImage *histTypeImg, QString dateT);
    void setConferenceCheckBox(bool state) { m_conferenceCheck.exchange(state); }
    // places description and buttons by the process-wide button order
    void setupLayout();

    // a press on the row that the list view forwards
    void mousePressEventFromTreeView(QPoint globalPos);
    // also reached from the list view's forwarded double click
    void mouseDoubleClickEvent(QMouseEvent *e) override;

    bool isHighlighted() const { return m_highlighted.load(); }
    bool isLongDescription() const { return m_longDescription.load(); }
    int unreadCount() const { return m_unreadCount.load(); }
    QString dateText() const { return m_dateText; }
    PushButtonOwnToolTip *callButton() const { return m_callButton; }
    PushButtonOwnToolTip *messageButton() const { return m_messageButton; }
    SubscribersTextWidget *description() const { return m_description; }
    // where the corner shows the date and the badge, in form coordinates
    QRect dateRect() const;
    QRect badgeRect() const;

public slots:
    void onLMBclickedOnItem();
    void onButtonCallClicked();
    void onButtonMessageClicked();
    void treeViewCooldownOver();

signals:
    void LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void doubleClickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void buttonCallClicked(std::shared_ptr<LMBWidgetPackage> package);
    void buttonMessageClicked(std::shared_ptr<LMBWidgetPackage> package);
    void sendRequestForVideoStreamLink(QString idExtNo);
    void blockLMBWidget();
    void hideSearchWidget();
    // a direct left press outside conference selection
    void RMBclickedOnItem();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // singleClick: the package of a single click also carries the history kind and the mobile flag
    std::shared_ptr<LMBWidgetPackage> package(bool singleClick) const;
    void storeDescription(const QString &name, const QString &number, const QString &numberNoColor,
                          const QString &cType, const QString &type, const QImage *histTypeImg, const QString &date);

    Ui::HistoryItemForm *ui;
    PushButtonOwnToolTip *m_callButton;
    PushButtonOwnToolTip *m_messageButton;
    SubscribersTextWidget *m_description;
    QWidget *m_spacerLeft;
    QWidget *m_spacerRight;
    QGridLayout *m_grid;

    // the single click after a right press, unless a double click comes
    ClickTimers clicks;
    QTimer closeTimer;

    QString m_name;
    QString m_number;
    QString m_numberNoColor;
    QString m_typeText;
    QString m_dateText;
    QString m_cType;
    QString m_idExtNo;
    QString m_itemText;
    const QImage *m_histTypeImage = nullptr;
    const QImage *m_stateImage = nullptr;
    uint m_camera = 0;
    bool m_messageUsable = false;
    bool m_callHidden = false;
    std::atomic<bool> m_longDescription{false};
    std::atomic<bool> m_doorPhone{false};
    std::atomic<bool> m_mobile{false};
    std::atomic<bool> m_conference{false};
    std::atomic<int> m_conferenceType{0};
    std::atomic<bool> m_ignoreInAdding{false};
    std::atomic<bool> m_conferenceCheck{false};
    std::atomic<int> m_historyType{0};
    std::atomic<int> m_unreadCount{0};
    std::atomic<bool> m_highlighted{false};
    std::atomic<bool> m_inCooldown{false};
    QPoint clickPosition;
};
