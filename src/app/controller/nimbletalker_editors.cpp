// Wiring of the contact and group editors.

#include "nimbletalker.h"

#include "addcontactform.h"
#include "editgroupwidget.h"
#include "editorswiring.h"
#include "mainwindow.h"
#include "mainwindowhelmsboard.h"
#include "pbxconnect.h"
#include "pbxreader.h"

// Hands the contact form and the group editor to helpers that connect them to the PBX; only the
// form gets pbxReader.
void Nimbletalker::wireEditors()
{
    wireContactFormWithLink(addContactForm, pbxConnect, pbxReader);
    wireGroupEditorWithLink(editGroupWidget, pbxConnect);
}
