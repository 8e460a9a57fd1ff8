#pragma once
// The label of one conversation tab of the messaging window: the partner's presence (or the
// group's or door's icon), name and number, custom and phone state, a one-line status text, the
// unread counter or delivery tick, and the tab's close button. The width follows the name and
// number; the status text is elided to what is left.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

class IconChooser;
class RedDotWidget;
namespace Ui {
class TabBarForm;
}

class TabBarForm : public QWidget
{
    Q_OBJECT
public:
    // noPresence: a group conversation or another tab without a subscriber's presence
    TabBarForm(QWidget *parent, bool noPresence);
    ~TabBarForm() override;

    void setContactName(const QString &name);
    void setNumberText(const QString &text, bool isInline);
    // the status text as the status reader keeps it (HTML)
    void setInfoText(const QString &html);
    void setStatusIcon(const QIcon *icon);
    void setStatusIconByState(int doorState);
    // type: tATTACHMENT_CONFERENCE_TYPE
    void setConferenceIcon(int type, bool muted);
    void setCustomStateIcon(int code);
    void setPhoneState(const QString &phone, const QString &dnd);
    void setUnreadCount(int count);
    int getUnreadCount() const { return m_unreadCount; }
    void setConfirmation(int status, int report, bool unread, bool isSms);
    void resetConfirmation();
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    void setRedDotVisible(bool visible);
    // the name in that colour (a blinking tab); an invalid colour gives it back to the look
    void setNameColor(const QColor &color);

    RedDotWidget *redDot() const { return m_redDot; }
    // fixed part of the tab's width: the icon and close button, and the two state icons unless
    // the tab shows no presence
    int baseWidth() const { return m_baseWidth; }
    bool isDndShown() const { return m_dndShown; }
    QString infoText() const { return m_infoText; }

signals:
    void touchThisTab(TabBarForm *ptr, bool closeIt);
    void unreadChanged();

private slots:
    void on_pushButton_close_released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTabWidth(int width);
    void moveRedDot();
    void showPhoneState(const QString &state, bool asImage);

    Ui::TabBarForm *ui;
    IconChooser *m_icons;
    RedDotWidget *m_redDot;
    int m_nameWidth = 0;
    int m_numberWidth = 0;
    int m_baseWidth = 0;
    QString m_infoText; // HTML
    bool m_dndShown = false;
    QString m_lastPhoneState;
    bool m_current = false;
    int m_unreadCount = 0;
    QIcon m_closeIcon;
    QIcon m_closeGreyIcon;
};
