// Wiring of the contact and group editors.

#include "nimbletalker.h"

#include "addcontactform.h"
#include "editgroupwidget.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "userinfo.h"

void Nimbletalker::wireEditors()
{
    // the records belong to the link's slots from the moment they are emitted
    const auto q = Qt::QueuedConnection;
    connect(addContactForm, &AddContactForm::sendingContactToAddToPBX, pbxConnect, &PBXConnect::addNewSubscriberToPBX, q);
    connect(addContactForm, &AddContactForm::sendingContactForEditToPBX, pbxConnect, &PBXConnect::updateSubscriberInPBX,
            q);
    connect(addContactForm, &AddContactForm::sendingContactForTerminationToPBX, pbxConnect,
            &PBXConnect::deleteSubscriberInPBX, q);
    connect(addContactForm, &AddContactForm::sendingContactForAddFieldGroupId, pbxConnect,
            &PBXConnect::addGroupIdToContact, q);
    connect(addContactForm, &AddContactForm::sendingContactForDelFieldGroupId, pbxConnect,
            &PBXConnect::delGroupIdFormContact, q);
    connect(editGroupWidget, &EditGroupWidget::sendingGroupToAddToPBX, pbxConnect, &PBXConnect::addNewGroupNamesGroup, q);
    connect(editGroupWidget, &EditGroupWidget::sendingGroupForUpdateInPBX, pbxConnect,
            &PBXConnect::updateGroupNamesGroup, q);
    connect(editGroupWidget, &EditGroupWidget::sendingGroupForTerminationToPBX, pbxConnect,
            &PBXConnect::deleteGroupNamesGroup, q);
    // reported in the Connection Thread, applied in this one
    connect(pbxReader, &PBXReader::userPermisionsForBookUpdated, addContactForm,
            [this] { addContactForm->setVipAvailable(UserInfo::hasVipBook()); }, q);
}
