#include "myrmbmenu.h"

#include <QDebug>

MyRMBMenu::MyRMBMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    initialSetup();
}

void MyRMBMenu::initialSetup()
{
    m_favoriteSet = QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_star_filled_black_blue_24dp.png"));
    m_favoriteNotSet = QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_star_border_black_24dp.png"));
    m_editContact = QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/edit_contact_box_2.png"));
    m_deleteContact = QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/delete_contact_box_2.png"));
    m_addContact = QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/add_contact_box_2.png"));
    m_outgoingCall = QIcon(QStringLiteral(":/Icons/dialquin/contact/outergreen2.png"));
    m_icon22 = QIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-22.png"));
    m_icon23 = QIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-23.png"));
    m_cloud = QIcon(QStringLiteral(":/Icons/dialquin/contact/cloud22.png"));
    m_message = QIcon(QStringLiteral(":/Icons/mobile/drawable-mdpi/chat_green_sms.png"));
    m_conference = QIcon(QStringLiteral(":/Icons/dialquin/Resources/UI/conference_32.ico"));
    m_icon31 = QIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-31.png"));
    m_editAction = QIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-30.png"));
    m_icon45 = QIcon(QStringLiteral(":/Icons/16x16/PNG/16x16-45.png"));

    //: a verb: calls the contact (a menu of its numbers, or its one number)
    m_callMenu = new QMenu(tr("Call"), this);
    m_callMenu->setIcon(m_outgoingCall);
    connect(m_callMenu, &QMenu::triggered, this, &MyRMBMenu::choseReaction);
    m_callAction = new QAction(m_outgoingCall, tr("Call"), this);
}

void MyRMBMenu::setContactActions(QAction *favorites, QAction *edit, QAction *remove, QAction *addNew)
{
    m_favorites = favorites;
    m_edit = edit;
    m_delete = remove;
    m_addNew = addNew;
    m_markAllRead = nullptr;
    if (m_edit)
        m_edit->setIcon(m_editAction);
    if (m_delete)
        m_delete->setIcon(m_deleteContact);
    if (m_addNew)
        m_addNew->setIcon(m_addContact);
}

void MyRMBMenu::setContactActionsWithMarkAllRead(QAction *favorites, QAction *edit, QAction *remove,
                                                 QAction *markAllRead, QAction *addNew)
{
    setContactActions(favorites, edit, remove, addNew);
    m_markAllRead = markAllRead;
}

void MyRMBMenu::addContactActions()
{
    for (QAction *action : {m_favorites, m_edit, m_delete, m_addNew}) {
        if (action)
            addAction(action);
    }
}

void MyRMBMenu::hideDeleteContactAction(bool hide)
{
    if (!m_delete)
        return;
    if (hide)
        removeAction(m_delete);
    else
        addAction(m_delete);
}

void MyRMBMenu::choseReaction(QAction *action)
{
    const QString text = action->text();
    if (text == m_internalNumber) {
        qDebug() << "ExtNo : " << text;
        emit callInternalRequested(text);
    } else {
        qDebug() << "City No : " << text;
        emit callNationalRequested(text);
    }
    // the chosen entry is still being delivered: it goes from the menu now and from memory later
    const QList<QAction *> entries = m_callMenu->actions();
    for (QAction *entry : entries) {
        m_callMenu->removeAction(entry);
        if (entry->parent() == m_callMenu)
            entry->deleteLater();
    }
}

void MyRMBMenu::callUnknown()
{
    emit callNationalRequested(m_outsideNumber);
}

void MyRMBMenu::setupMenuSendSMS() {}
