#pragma once
// The right-button menu of the contact list and of the history list. The main window makes the
// actions, connects them and hands them in; the menu lays them out: favourites, edit, delete
// (the history menu leaves it out), add new.

#include <QIcon>
#include <QMenu>
#include <QString>

class MyRMBMenu : public QMenu
{
    Q_OBJECT

public:
    enum TypeOfMenu { NO = 0, KNOWN = 1, UNKNOWN = 2 };
    Q_ENUM(TypeOfMenu)

    explicit MyRMBMenu(const QString &title, QWidget *parent = nullptr);

    void setContactActions(QAction *favorites, QAction *edit, QAction *remove, QAction *addNew);
    void setContactActionsWithMarkAllRead(QAction *favorites, QAction *edit, QAction *remove, QAction *markAllRead,
                                          QAction *addNew);
    void addContactActions();
    void hideDeleteContactAction(bool hide);

    QMenu *callMenu() const { return m_callMenu; }
    QAction *markAllReadAction() const { return m_markAllRead; }

public slots:
    void callUnknown();

signals:
    void callInternalRequested(QString number);
    void callNationalRequested(QString number);

private slots:
    void initialSetup();
    void choseReaction(QAction *action);
    void setupMenuSendSMS();

private:
    QIcon m_favoriteSet;
    QIcon m_favoriteNotSet;
    QIcon m_editContact;
    QIcon m_deleteContact;
    QIcon m_addContact;
    QIcon m_outgoingCall;
    QIcon m_icon22;
    QIcon m_icon23;
    QIcon m_cloud;
    QIcon m_message;
    QIcon m_conference;
    QIcon m_icon31;
    QIcon m_editAction;
    QIcon m_icon45;
    QMenu *m_callMenu = nullptr;
    QAction *m_callAction = nullptr;
    QAction *m_favorites = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_addNew = nullptr;
    QAction *m_markAllRead = nullptr;
    QString m_internalNumber;
    QString m_outsideNumber;
};
