#pragma once
// One contact of the contact list: the description between a call and a message button. Presses
// become exactly one signal each, with a package describing the row: a single press opens the
// card, a double press is reported as such (and never as a single one), the buttons ask for a
// call or a conversation, and while a conference is put together the call button (or a press on
// the row) adds the subscriber to it.
//
// The list's delegate creates, fills and closes the rows, and forwards the list view's presses.
// A row destroyed while a single press is still being decided emits it from its destructor with
// a package of its own; a receiver that must not run inside the row's destruction connects
// LMBclickedOnItem queued, and gets it once the row is gone.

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
class SubscriberForm;
}

class SubscriberForm : public QWidget
{
    Q_OBJECT

public:
    explicit SubscriberForm(QWidget *parent = nullptr);
    ~SubscriberForm() override;

    void setContactId(const QString &contactId) { m_contactId = contactId; }
    void setItemText(const QString &itemText) { m_itemText = itemText; }
    void setIsCurrent(bool current) { m_highlighted.exchange(current); }
    void setIsDoorPhone(bool doorPhone);
    void setLocalizationAvailable(bool available) { m_localizationAvailable.exchange(available); }

    void setupCallButton(QIcon *callIcon);
    void setupCallButtonConferenceCheckBox(QImage *callIcon, bool ignoreInConference = false);
    void setupMessageButton(QIcon *messageIcon, QString tooltip = QString());
    // the long form, with status, call state and camera
    void setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor, QString infoStr,
                             const QImage *stanImage, const QImage *callImage, uint cam, QString idExtNo);
    // the short form: name and number
    void setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor);
    void setupLayout();

    // a press on the row's index that the list view forwards
    void mousePressEventFromTreeView(QPoint globalPos);
    // also reached from the list view's forwarded double click
    void mouseDoubleClickEvent(QMouseEvent *e) override;

    bool isHighlighted() const { return m_highlighted.load(); }
    bool isFullInfo() const { return m_fullInfo; }
    PushButtonOwnToolTip *callButton() const { return m_callButton; }
    PushButtonOwnToolTip *messageButton() const { return m_messageButton; }
    SubscribersTextWidget *description() const { return m_description; }

signals:
    void LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void doubleClickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void buttonCallClicked(std::shared_ptr<LMBWidgetPackage> package);
    void buttonMessageClicked(std::shared_ptr<LMBWidgetPackage> package);
    void RMBclickedOnItem();
    void blockLMBWidget();
    void sendRequestForVideoStreamLink(QString idExtNo);
    void hideSearchWidget();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private slots:
    void onLMBclickedOnItem();
    void treeViewCooldownOver();
    void onButtonCallClicked();
    void onButtonMessageClicked();

private:
    std::shared_ptr<LMBWidgetPackage> package(bool withLocation) const;

    Ui::SubscriberForm *ui;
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
    QString m_info;
    QString m_itemText;
    QString m_contactId;
    const QImage *m_stateImage = nullptr;
    bool m_fullInfo = false;
    std::atomic<bool> m_highlighted{false};
    std::atomic<bool> m_doorPhone{false};
    std::atomic<bool> m_localizationAvailable{false};
    std::atomic<bool> m_ignoreInConference{false};
    std::atomic<bool> m_inCooldown{false};
    QPoint clickPosition;
};
