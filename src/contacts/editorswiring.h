#pragma once
// The contact and group editors against the link: what they ask of the PBX, and the permissions
// that open the VIP book to the contact form. The controller wires them with these functions; a
// test that needs these wires builds them with them too.

class AddContactForm;
class EditGroupWidget;
class PBXConnect;
class PBXReader;

void wireContactFormWithLink(AddContactForm *form, PBXConnect *link, PBXReader *reader);
void wireGroupEditorWithLink(EditGroupWidget *editor, PBXConnect *link);
