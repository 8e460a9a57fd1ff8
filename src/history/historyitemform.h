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

#include "listrowform.h"

#include <QIcon>
#include <QImage>
#include <QRect>
#include <QString>

#include <atomic>
#include <memory>

namespace Ui {
class HistoryItemForm;
}

class HistoryItemForm : public ListRowForm
{
    Q_OBJECT

public:
    explicit HistoryItemForm(QWidget *parent = nullptr);
    ~HistoryItemForm() override;

    // set by the delegate when it fills the form from the row
    void setHighlighted(bool highlighted) { setHighlightedState(highlighted); }
    void setIdExtNo(const QString &idExtNo) { m_idExtNo = idExtNo; }
    void setConference(bool conference, int type);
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

    bool isLongDescription() const { return m_longDescription.load(); }
    int unreadCount() const { return m_unreadCount.load(); }
    QString dateText() const { return m_dateText; }
    // where the corner shows the date and the badge, in form coordinates
    QRect dateRect() const;
    QRect badgeRect() const;

    using ListRowForm::treeViewCooldownOver;

public slots:
    // while participants are picked a single click does nothing
    void onLMBclickedOnItem() override;
    // both buttons end a single click that waits
    void onButtonCallClicked() override;
    void onButtonMessageClicked() override;

protected:
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void closeDeferred() override;
    // singleClick: the package of a single click also carries the history kind and the mobile flag
    std::shared_ptr<LMBWidgetPackage> package(bool singleClick) const override;
    bool canBePicked(const QString &itemText) const override;

private:
    void storeDescription(const QString &name, const QString &number, const QString &numberNoColor,
                          const QString &cType, const QString &type, const QImage *histTypeImg, const QString &date);

    Ui::HistoryItemForm *ui;

    QString m_typeText;
    QString m_dateText;
    QString m_cType;
    QString m_idExtNo;
    const QImage *m_histTypeImage = nullptr;
    const QImage *m_stateImage = nullptr;
    uint m_camera = 0;
    bool m_messageUsable = false;
    bool m_callHidden = false;
    std::atomic<bool> m_longDescription{false};
    std::atomic<bool> m_mobile{false};
    std::atomic<bool> m_conference{false};
    std::atomic<int> m_conferenceType{0};
    std::atomic<bool> m_conferenceCheck{false};
    std::atomic<int> m_historyType{0};
    std::atomic<int> m_unreadCount{0};
};
