/*
 * Ties the editors' signals to the link's slots, and the reader's permission news to the contact
 * form, all through queued connections. A slot therefore runs later, in its receiver's thread, and
 * an emit returns at once without a result. Wire each pair once: the connections are not made
 * unique, so a second call would have a record handled twice.
 */
#include "editorswiring.h"

#include "addcontactform.h"
#include "editgroupwidget.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "userinfo.h"

void wireContactFormWithLink(AddContactForm *form, PBXConnect *link, PBXReader *reader)
{
    // the records belong to the link's slots from the moment they are emitted
    const auto q = Qt::QueuedConnection;
    QObject::connect(form, &AddContactForm::sendingContactToAddToPBX, link, &PBXConnect::addNewSubscriberToPBX, q);
    QObject::connect(form, &AddContactForm::sendingContactForEditToPBX, link, &PBXConnect::updateSubscriberInPBX, q);
    QObject::connect(form, &AddContactForm::sendingContactForTerminationToPBX, link,
                     &PBXConnect::deleteSubscriberInPBX, q);
    QObject::connect(form, &AddContactForm::sendingContactForAddFieldGroupId, link, &PBXConnect::addGroupIdToContact,
                     q);
    QObject::connect(form, &AddContactForm::sendingContactForDelFieldGroupId, link,
                     &PBXConnect::delGroupIdFormContact, q);
    // reported in the Connection Thread, applied in the form's
    QObject::connect(reader, &PBXReader::userPermisionsForBookUpdated, form,
                     [form] { form->setVipAvailable(UserInfo::hasVipBook()); }, q);
}

void wireGroupEditorWithLink(EditGroupWidget *editor, PBXConnect *link)
{
    // The queued event holds its own copy of the shared pointer, so the record outlives the local
    // one in the editor's Ok handler.
    const auto q = Qt::QueuedConnection;
    QObject::connect(editor, &EditGroupWidget::sendingGroupToAddToPBX, link, &PBXConnect::addNewGroupNamesGroup, q);
    QObject::connect(editor, &EditGroupWidget::sendingGroupForUpdateInPBX, link, &PBXConnect::updateGroupNamesGroup,
                     q);
    QObject::connect(editor, &EditGroupWidget::sendingGroupForTerminationToPBX, link,
                     &PBXConnect::deleteGroupNamesGroup, q);
}
