#pragma once
// The contact card: a small frameless window beside the main window that shows who a clicked row
// is (name, extension, numbers with their types, the info text with its links) and offers
// one-click actions: call or copy a number, chat, open the door, location, an availability
// alert, favourite, edit, add or delete. For a queue's lost call it shows the call-centre box.
//
// The main window fills it through the setters and asks it to show itself in one of three kinds;
// every hide empties what the fill set. For a second after blockForShowing no show request opens
// it (a link of a row was clicked, the row's click must not open the card as well).

#include <QIcon>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include "clicktimers.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <atomic>

class QPushButton;

namespace Ui {
class LMBWidget;
}

class LMBWidget : public QWidget
{
    Q_OBJECT

public:
    enum Kind { ContactKind = 0, UnknownKind = 1, CallCentreKind = 2 };
    static constexpr int blockMs = 1000;
    static constexpr int locationCheckMs = 1000;

    explicit LMBWidget(QWidget *parent = nullptr);
    ~LMBWidget() override;

    void setName(const QString &name) { m_name = name; }
    void setContactId(const QString &contactId) { m_contactId = contactId; }
    void setExtNo(const QString &extNo) { m_extNo = extNo; }
    void setInfo(const QString &info) { m_info = info; }
    void setItemText(const QString &itemText) { m_itemText = itemText; }
    void setNumber(const QString &number) { m_clickedNumber = number; }
    void setNumberKind(const QString &numberKind) { m_numberKind = numberKind; }
    void setHistoryType(int historyType) { m_historyType = historyType; }
    void setIsDoorPhone(bool doorPhone) { m_doorPhone.exchange(doorPhone); }
    void setLocalizationAvailable(bool available) { m_localizationAvailable.exchange(available); }
    void setPrivate(bool isPrivate) { m_private.exchange(isPrivate); }
    void setFavorite(bool favorite) { m_favorite.exchange(favorite); }
    void setCcDateFirst(const QString &date) { m_dateFirst = date; }
    void setCcDateLast(const QString &date) { m_dateLast = date; }
    void setCcTries(int tries) { m_tries = tries; }
    void addPhoneNumber(const QString &number, const QString &type);

    int kind() const { return m_kind; }
    bool isBlocked() const { return m_blocked.load(); }
    // the numbers listed, in the order shown
    QStringList numbers() const { return m_numbers.keys(); }
    QList<QPushButton *> numberButtons() const;

public slots:
    void blockForShowing();
    void onShowLMBWidgetRequested();
    void onShowLMBWidgetRequestedUnknown();
    void onShowLMBWidgetRequestedForCc();

signals:
    void callInternalRequestedExtNo(QString extNo);
    void callNationalRequested(QString number);
    void callInternationalRequested(QString number);
    void openChatterlyRequested(QVariant contactId);
    void openChatterlyRequestedForUnknown(QVariant number);
    void editContactRequest(QString ctId);
    void deleteContactRequest(QString ctId);
    void favoriteChangeRequest(QString ctId);
    void addContactRequest(QString number, QString name, QString cType);
    void doDefaultStuffWithTheDoor(QString itemText);
    void setCallAsCallBack(QString number);
    void repaintLists();
    void buttonGpsClicked(QString number, QString name);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void changeEvent(QEvent *e) override;

private slots:
    void on_pushButton_extNo_clicked();
    void on_pushButton_chat_clicked();
    void on_pushButton_clicked();
    void on_pushButton_close_clicked();
    void on_pushButton_doorOpen_clicked();
    void on_pushButton_copyExtNo_released();
    void on_pushButton_availAlert_released();
    void on_pushButton_localization_released();
    void on_pushButton_setCallAsCallBack_released();
    void onCallCC();
    void onButtonGpsCheckTimerTimeout();

private:
    void showAs(Kind kind);
    void layOut();
    void addNumberRow(const QString &number, const QString &type);
    void updateEditingRights();
    void updateFavoriteButton();
    void updateLocationButton();
    void updateAvailabilityButton(bool alert);
    void clearShown(bool withFlags);
    QIcon typeIcon(const QString &type) const;

    Ui::LMBWidget *ui;
    QString m_name;
    QString m_contactId;
    QString m_extNo;
    QString m_info;
    QString m_itemText;
    QMap<QString, QString> m_numbers;
    std::atomic<bool> m_doorPhone{false};
    std::atomic<bool> m_localizationAvailable{false};
    int m_kind = ContactKind;
    QString m_dateFirst;
    QString m_dateLast;
    int m_tries = 0;
    QString m_numberKind;
    int m_rowCount = 0;
    QList<QWidget *> m_numberWidgets;
    int m_historyType = 0;
    QString m_clickedNumber;
    std::atomic<bool> m_blocked{false};
    std::atomic<bool> m_private{false};
    std::atomic<bool> m_favorite{false};
    QPoint m_dragOffset;
    // a click on a row's link is no click on the row: the card stays closed for a while
    ClickTimers m_blockClicks{blockMs};
    QTimer m_locationTimer;
    bool m_priming = false;

    QIcon m_copyIcon;
    QIcon m_favoriteIcon;
    QIcon m_notFavoriteIcon;
    QIcon m_alertIcon;
    QIcon m_noAlertIcon;
};
