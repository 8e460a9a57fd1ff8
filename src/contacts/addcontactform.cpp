/*
 * Runs the editor window that adds, edits or deletes one phone book contact. The setup methods
 * fill the form, the user changes it, and Ok checks it against the store again and sends it out as
 * Contacts objects through signals. The number rows are a fixed pool: m_rows never changes order,
 * while the first m_rowsShown entries of m_shownOrder are the rows on screen. m_loaded holds the
 * contact as last read, so Ok can spot changes made elsewhere. m_sent holds the last input sent,
 * so reopenUnsaved() can give it back. Call clearForm() before filling the form for another
 * contact.
 */
#include "addcontactform.h"
#include "ui_addcontactform.h"

#include "addcontact_addnumberwidget.h"
#include "appglobals.h"
#include "consoleframe.h"
#include "pbxinfo.h"
#include "phones.h"
#include "qmessageboxmultilang.h"
#include "shortinfoform.h"
#include "userinfo.h"
#include "wrappedtextfit.h"

#include <QCoreApplication>
#include <QHash>
#include <QDebug>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// Qt::UserRole itself holds the group id, so the extra data of a group item starts one above it.
constexpr int kPrivateRole = Qt::UserRole + 1;
constexpr int kDepartmentRole = Qt::UserRole + 2;

// Lets paints, layout and timers run in the middle of a method. Clicks and keys stay queued, so
// the user cannot start another action while a method is only half done.
void processPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString tabStyle(bool dark)
{
    const QString background = dark ? QStringLiteral("#757575") : QStringLiteral("white");
    const QString border = dark ? QStringLiteral("#656565") : QStringLiteral("lightgrey");
    return QStringLiteral("QTabBar::tab { height: 28px; min-width: 232px; }"
                          "QTabBar::tab:selected { border: 2px solid %1; border-bottom: 2px solid red;"
                          " background: %2; }")
        .arg(border, background);
}

} // namespace

// Builds every number row once and then only shows, hides and moves them. A row's index, from 1 to
// maxRows, therefore names the same widget for the life of the form.
AddContactForm::AddContactForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AddContactForm)
    , m_groupModel(new QStandardItemModel(this))
{
    ui->setupUi(this);
    m_titles[NewMode] = tr("Add contact");
    m_titles[EditMode] = tr("Edit contact");
    m_titles[DeleteMode] = tr("Delete contact");
    m_extensionPrefix = tr("Extention number: <b>");
    // Accepts up to 26 characters, none of them a caret or a semicolon.
    ui->lineEditContactsName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^^;]{0,26}")), this));
    ui->plainTextEdit->setMaximumBlockCount(160);
    ui->listViewGroups->setModel(m_groupModel);
    ui->label_extNoInfo->setTextFormat(Qt::RichText);

    const bool dark = AppGlobals::isDarkMode();
    const QString folder = AppGlobals::themeIconFolder();
    m_publicGroupIcon = dark ? QIcon(folder + QStringLiteral("pub.png"))
                             : QIcon(QStringLiteral(":/Icons/dialquin/ChoseGroupBox/pubblack.png"));

    for (int index = 1; index <= maxRows; ++index) {
        auto *row = new addContact_addNumberWidget(ui->widget_add, index);
        row->setObjectName(QStringLiteral("numberRow%1").arg(index));
        row->setGeometry(0, 0, 400, rowHeight);
        connect(row, &addContact_addNumberWidget::deleteAddNumberWidget, this,
                &AddContactForm::deleteOneOfAddNumberFields);
        m_rows << row;
    }
    // Both lists start equal. Only m_shownOrder is rearranged later, and clearForm() sets it back
    // from m_rows.
    m_shownOrder = m_rows;

    m_infoPopup = new shortInfoForm(this);
    connect(this, &AddContactForm::decreseSize, this, &AddContactForm::resizeWindowToFitWigets);

    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    // A QWidget subclass paints a style sheet background only with this attribute, and the sheet
    // below sets one for the form itself.
    setAttribute(Qt::WA_StyledBackground);
    if (!dark)
        setStyleSheet(QStringLiteral("QWidget#widget { background : #e6f5ff ;} QWidget#AddContactForm { background : "
                                     "white; } "));
    ui->tabWidget->setStyleSheet(tabStyle(dark));
    if (dark)
        ui->widget_hand->setStyleSheet(QStringLiteral("image: url(") + folder + QStringLiteral("pub.png);"));
    ui->widget->hide();

    // row 1 on screen, as every opening leaves it
    ui->widget_2Layout->insertWidget(0, m_rows.first());
    ui->widget_2Layout->setStretch(0, 100);
    m_rows.first()->show();
    m_rowsShown = 1;
    ui->label_extNoInfo->hide();
    setTitle(m_titles[NewMode]);
    fixHeight(baseHeight + rowHeight * m_rowsShown);
}

AddContactForm::~AddContactForm()
{
    // The model, the rows and the popup have QObject parents that delete them; the ui object has
    // none.
    delete ui;
}

void AddContactForm::setTitle(const QString &title)
{
    setWindowTitle(title);
    ui->label_info->setText(title);
}

// Gives the stored phone id of a row, where 0 means a number the store does not hold yet. The id
// is found by the row's own index and not by its place on screen, so it stays with the row when
// rows move: the row with index 3 uses m_numberIds[2] wherever it is shown.
int &AddContactForm::numberId(addContact_addNumberWidget *row)
{
    return m_numberIds[row->index() - 1];
}

// ---- rows ----

void AddContactForm::addNumberField(const QString &text)
{
    // Does nothing when the pool is used up; callers that must not lose a number test m_rowsShown
    // first.
    if (m_rowsShown >= maxRows)
        return;
    fixHeight(baseHeight + rowHeight * (m_rowsShown + 1));
    // The first hidden row follows directly after the shown ones. With two rows shown it is entry
    // 2, it goes into layout slot 2, and the height becomes baseHeight plus three rows.
    addContact_addNumberWidget *row = m_shownOrder.at(m_rowsShown);
    row->show();
    // the row shows the short code and VIP level as the others do for this contact
    row->setShortcutVisible(m_public && PBXInfo::pbxType().startsWith(QLatin1String("IP")));
    row->setVipVisible(m_public && m_vipAvailable);
    if (!text.isEmpty()) {
        row->setNumber(text);
        row->setFocusToType();
    }
    ui->widget_2Layout->insertWidget(m_rowsShown, row);
    ui->widget_2Layout->setStretch(0, 100);
    ++m_rowsShown;
    if (m_rowsShown == maxRows)
        ui->pushButtonAddField->setEnabled(false);
}

void AddContactForm::on_pushButtonAddField_clicked()
{
    addNumberField(QString());
}

// Takes a row off the screen and moves it to the end of m_shownOrder, so the shown rows stay
// together at the front. With order 1 2 3 4 and three shown, deleting row 2 gives 1 3 4 2 and two
// shown. The row's id in m_numberIds is kept on purpose: a hidden row with an id is how Ok knows
// which stored number to remove.
void AddContactForm::deleteOneOfAddNumberFields(QWidget *widget)
{
    auto *row = qobject_cast<addContact_addNumberWidget *>(widget);
    const int position = m_shownOrder.indexOf(row);
    // A widget that is not a number row casts to null, is not found in the list and ends here.
    if (!row || position < 0)
        return;
    ui->pushButtonAddField->setEnabled(true);
    m_shownOrder.removeAt(position);
    m_shownOrder.append(row);
    ui->widget_2Layout->removeWidget(row);
    row->hide();
    row->clearNumberField();
    updateGeometry();
    // A row that was already hidden must not lower the count.
    if (position < m_rowsShown)
        --m_rowsShown;
    qDebug() << "delete index " << m_rowsShown;
    // History numbers wait only while all rows are in use, so the row just moved to the end is the
    // very one addNumberField() takes next. It still has its id, so the history number is sent as
    // the new text of the deleted one. The row count is the same as before, so no shrinking is
    // needed.
    if (m_historyWaiting) {
        m_historyWaiting = false;
        addNumberField(m_historyNumber);
        return;
    }
    processPendingEvents();
    // The height is set after the layout has had time to settle. The count is read when the timer
    // fires, so several quick deletions all end at the height for the final number of rows.
    QTimer::singleShot(50, this, &AddContactForm::decreseSizeSignalEmiter);
}

void AddContactForm::decreseSizeSignalEmiter()
{
    emit decreseSize(m_rowsShown);
}

void AddContactForm::resizeWindowToFitWigets(int number)
{
    fixHeight(baseHeight + rowHeight * number);
}

// ---- groups ----

void AddContactForm::filterGroupsForPublic(bool isPublic)
{
    m_public = isPublic;
    if (PBXInfo::pbxType().startsWith(QLatin1String("IP"))) {
        for (addContact_addNumberWidget *row : qAsConst(m_rows))
            row->setShortcutVisible(isPublic);
    }
    if (m_vipAvailable) {
        for (addContact_addNumberWidget *row : qAsConst(m_rows))
            row->setVipVisible(isPublic);
    }
    updateListView();
}

// Reacts to the user's click only. setChecked() does not emit clicked, so code that sets the box
// must call filterGroupsForPublic() itself.
void AddContactForm::on_checkBoxPublicContact_clicked(bool checked)
{
    filterGroupsForPublic(checked);
}

void AddContactForm::updateListView()
{
    const int count = m_groupModel->rowCount();
    qDebug() << "AddContactForm::updateListView : model->rowCount" << count;
    for (int i = 0; i < count; ++i) {
        // a private contact belongs to private groups only
        const bool publicGroup = m_groupModel->item(i)->data(kPrivateRole).toInt() == 0;
        // For a public contact no row is hidden; for a private one the rows whose private flag is
        // 0 are.
        ui->listViewGroups->setRowHidden(i, !m_public && publicGroup);
    }
}

// Fills the group list and, in edit mode, ticks the groups of the contact. It reads m_mode,
// m_extNo, m_contactId and m_public, so it has to run after setupEditContact() when a stored
// contact is opened.
void AddContactForm::setAvailableGroups(const QSqlDatabase &db)
{
    const ContactFormStore store(db);
    const bool withDepartments = m_mode != NewMode && !m_extNo.isEmpty();
    QVector<ContactFormStore::GroupRow> groups;
    // When the read fails, the list of the previous opening stays as it is.
    if (store.groups(withDepartments, &groups)) {
        if (!m_groupItems.isEmpty()) {
            qDebug() << "list not empty " << m_groupItems.size();
            for (int i = 0; i < m_groupItems.size(); ++i)
                qDebug() << "            delete listOfItems.takeAt(0)";
        }
        // The model owns its items and deletes them here, so m_groupItems holds dead pointers
        // until the next line empties it. The two calls belong together.
        m_groupModel->clear();
        m_groupItems.clear();
        for (const ContactFormStore::GroupRow &group : qAsConst(groups)) {
            auto *item = new QStandardItem(group.name.toString());
            item->setCheckable(true);
            item->setEditable(false);
            item->setData(group.id, Qt::UserRole);
            item->setData(group.isPrivate, kPrivateRole);
            item->setData(group.department, kDepartmentRole);
            if (group.isPrivate.toInt() == 0)
                item->setIcon(m_publicGroupIcon);
            m_groupItems << item;
        }
        for (QStandardItem *item : qAsConst(m_groupItems))
            m_groupModel->appendRow(item);
        updateListView();
    }
    if (m_mode == EditMode) {
        QSet<int> member;
        if (store.groupsOfContact(m_contactId, &member, "AddContactForm::setAvailableGroups")) {
            for (QStandardItem *item : qAsConst(m_groupItems)) {
                if (member.contains(item->data(Qt::UserRole).toInt()))
                    item->setCheckState(Qt::Checked);
            }
        }
    }
    // Also reached when the groups could not be read, so that the rows left from before follow the
    // current m_public.
    updateListView();
}

// ---- loading ----

void AddContactForm::takeNumber(addContact_addNumberWidget *row, const ContactFormStore::NumberRow &number)
{
    const int serviceId = number.serviceId;
    row->setNumberAndShortcut(number.number, serviceId != 0 ? QString::number(serviceId) : QString());
    row->setVip(number.vip);
    const QString type = number.cmtType;
    // setNumberType() takes a known key or free text, so for a custom type the comment itself is
    // handed over as the type.
    if (type == QLatin1String("Custom")) {
        const QString comment = number.comment;
        if (!comment.isEmpty())
            row->setNumberType(comment);
    } else if (!type.trimmed().isEmpty()) {
        // a number stored without a type keeps "Main"
        row->setNumberType(type);
    }
    numberId(row) = number.phoneId;
}

// Loads a stored contact into a form that clearForm() has already emptied; it does not reset old
// rows itself. The result is false only when the store was read and the contact is not there.
bool AddContactForm::setupEditContact(const QSqlDatabase &db, const QVariant &contactId)
{
    m_mode = EditMode;
    setTitle(m_titles[EditMode]);
    m_contactId = contactId;
    ContactFormStore::ContactRow contact;
    bool found = false;
    const bool read = ContactFormStore(db).contact(contactId, &contact, &found);
    // Kept for Ok, which compares it with the store again in stillAsLoaded() and merges against it
    // in takeChangesOfStore().
    m_loaded = found ? contact : ContactFormStore::ContactRow();
    if (read && found) {
        // public and private are chosen when the contact is made
        ui->checkBoxPublicContact->setEnabled(false);
        ui->lineEditContactsName->setText(contact.name);
        m_extNo = contact.extNo;
        if (!m_extNo.isEmpty()) {
            ui->lineEditContactsName->setEnabled(false);
            ui->label_extNoInfo->setText(m_extensionPrefix + m_extNo.toHtmlEscaped());
            ui->label_extNoInfo->show();
        }
        const bool isPublic = contact.isPrivate == 0;
        ui->checkBoxPublicContact->setChecked(isPublic);
        filterGroupsForPublic(isPublic);
        ui->plainTextEdit->setPlainText(contact.info);
        m_defaultPhoneId = contact.defaultPhoneId;

        // A found contact must come with at least one number entry. If the number in it is empty,
        // the contact has none, and the first row is taken off the screen.
        addContact_addNumberWidget *first = m_shownOrder.first();
        if (!contact.numbers.first().number.isEmpty())
            takeNumber(first, contact.numbers.first());
        else
            deleteOneOfAddNumberFields(first);
        for (int i = 1; i < contact.numbers.size(); ++i) {
            if (m_rowsShown >= maxRows)
                break; // a sixth number is not shown
            // n is taken before the row is added. addNumberField() then raises m_rowsShown to n +
            // 1, and entry n is the row that has just appeared.
            const int n = m_rowsShown;
            if (m_shownOrder.at(n)->isHidden())
                addNumberField(QString());
            takeNumber(m_shownOrder.at(n), contact.numbers.at(i));
        }
    }
    m_db = db;
    // Runs after the last row was added, so that all rows and the group list agree on public or
    // private, also when no contact was found.
    filterGroupsForPublic(m_public);
    // a store that cannot be read shows what it has, as before; only a contact known gone is refused
    return !read || found;
}

// Shows the contact as for editing, but locked. The mode and title are set after
// setupEditContact(), which would otherwise leave the form in edit mode and make Ok send an edit.
bool AddContactForm::setupDeleteContact(const QSqlDatabase &db, const QVariant &contactId)
{
    clearForm();
    const bool held = setupEditContact(db, contactId);
    disableAllFields();
    m_mode = DeleteMode;
    setTitle(m_titles[DeleteMode]);
    for (addContact_addNumberWidget *row : qAsConst(m_rows))
        row->disableEditing();
    return held;
}

QString AddContactForm::contactGoneText()
{
    return tr("This contact is no longer in the phone book: it was removed on the PBX.");
}

void AddContactForm::disableAllFields()
{
    ui->checkBoxPublicContact->setEnabled(false);
    ui->lineEditContactsName->setEnabled(false);
    ui->pushButtonAddField->setEnabled(false);
    ui->listViewGroups->setEnabled(false);
    ui->plainTextEdit->setEnabled(false);
    for (addContact_addNumberWidget *row : qAsConst(m_rows))
        row->setEnabled(false);
}

// Brings the form back to an empty new, private contact with only row 1 on screen. It leaves
// m_sent alone because Ok fills it just before calling here and reopenUnsaved() needs it later.
// m_historyNumber stays as well, since Ok still tests it afterwards.
void AddContactForm::clearForm()
{
    processPendingEvents();
    repaint();
    m_mode = NewMode;
    setTitle(m_titles[NewMode]);
    // Without this, Ok would take the hidden rows of the previous contact for numbers to remove.
    for (int &id : m_numberIds)
        id = 0;
    m_defaultPhoneId = 0;
    m_public = false;
    m_extNo.clear();
    ui->lineEditContactsName->clear();
    ui->lineEditContactsName->setEnabled(true);
    ui->checkBoxPublicContact->setChecked(false);
    ui->checkBoxPublicContact->setEnabled(true);
    ui->plainTextEdit->clear();
    ui->plainTextEdit->setEnabled(true);
    ui->pushButtonAddField->setEnabled(true);
    ui->listViewGroups->setEnabled(true);
    m_historyWaiting = false;
    ui->label_extNoInfo->hide();

    for (addContact_addNumberWidget *row : qAsConst(m_rows)) {
        row->clearNumberField();
        row->setEnabled(true);
        if (row != m_rows.first()) {
            ui->widget_2Layout->removeWidget(row);
            row->hide();
        }
    }
    // Row 1 may have been deleted or moved behind others, so it is put back into slot 0 to match
    // the order restored below.
    if (ui->widget_2Layout->indexOf(m_rows.first()) != 0) {
        ui->widget_2Layout->removeWidget(m_rows.first());
        ui->widget_2Layout->insertWidget(0, m_rows.first());
    }
    ui->widget_2Layout->setStretch(0, 100);
    m_rows.first()->show();
    m_shownOrder = m_rows;
    m_rowsShown = 1;

    updateGeometry();
    repaint();
    filterGroupsForPublic(false);
    if (UserInfo::isPublicBookReadOnly()) {
        // such a user keeps private contacts only
        ui->checkBoxPublicContact->setChecked(false);
        ui->checkBoxPublicContact->setEnabled(false);
    }
    processPendingEvents();
    QTimer::singleShot(100, this, &AddContactForm::decreseSizeSignalEmiter);
}

// Prefills a new contact; numbers beyond maxRows are dropped. With fromHistory the first number is
// also remembered, which makes Ok emit turnOffBookEditMode().
void AddContactForm::setupNewContact(const QString &name, const QStringList &numbers, bool fromHistory)
{
    ui->lineEditContactsName->setText(name);
    if (fromHistory && !numbers.isEmpty())
        m_historyNumber = numbers.first();
    const int count = qMin(numbers.size(), int(maxRows));
    for (int i = 0; i < count; ++i) {
        if (i >= m_rowsShown)
            addNumberField(QString());
        m_shownOrder.at(i)->setNumberAndShortcut(numbers.at(i), QString());
    }
}

void AddContactForm::setupNewContactName(const QString &text)
{
    ui->lineEditContactsName->setText(text);
}

void AddContactForm::setupNewContactNumber(const QString &text)
{
    m_rows.first()->setNumber(text);
}

void AddContactForm::setupNewContactFocus()
{
    ui->lineEditContactsName->setFocus();
}

void AddContactForm::setupTab(bool additionalInfo)
{
    ui->tabWidget->setCurrentIndex(additionalInfo ? 1 : 0);
}

// Adds the number at once if a row is free. Otherwise it is kept in m_historyNumber, and the next
// deletion of a row puts it in.
void AddContactForm::addNumberFromHistory(const QString &number)
{
    m_historyNumber = number;
    if (m_rowsShown >= maxRows) {
        m_historyWaiting = true;
        m_infoPopup->setInfoText(tr("You are using the maximum number of phone numbers for a contact. When you "
                                    "delete one of the numbers, a number from history will be placed in its place."));
        m_infoPopup->exec();
        return;
    }
    addNumberField(number);
}

// Makes the window taller before the number page appears; showAdditionalInfoTab() makes it smaller
// only after the page has changed. The page with the rows therefore has its full height while it
// is on screen.
void AddContactForm::resizeToMainTab()
{
    fixHeight(baseHeight + rowHeight * m_rowsShown);
    ui->tabWidget->setCurrentIndex(0);
    updateGeometry();
    processPendingEvents();
}

void AddContactForm::on_tabWidget_tabBarClicked(int index)
{
    if (index == 0)
        resizeToMainTab();
    else
        showAdditionalInfoTab();
}

void AddContactForm::showAdditionalInfoTab()
{
    ui->tabWidget->setCurrentIndex(1);
    updateGeometry();
    processPendingEvents();
    // The second page has no number rows, so the base height is enough.
    fixHeight(baseHeight);
}

// Only stores the flag. The rows take it over at the next filterGroupsForPublic() or
// addNumberField(), so set it before filling the form.
void AddContactForm::setVipAvailable(bool available)
{
    m_vipAvailable = available;
}

void AddContactForm::setConsoleMode()
{
    m_consoleMode = true;
    // Replaces the flags set in the constructor. Qt hides a widget whose window flags change, so
    // call this before show().
    setWindowFlags(Qt::FramelessWindowHint);
    ui->pushButton_3->hide();
    ui->widget->show();
}

// ---- Ok ----

bool AddContactForm::groupChanges(Contacts *added, Contacts *removed)
{
    QSet<int> stored;
    if (!ContactFormStore(m_db).groupsOfContact(m_contactId, &stored, "AddContactForm::groupChanges"))
        return false;
    for (QStandardItem *item : qAsConst(m_groupItems)) {
        const int id = item->data(Qt::UserRole).toInt();
        const bool ticked = item->checkState() == Qt::Checked;
        if (ticked && !stored.contains(id) && !added->containsGroup(id))
            added->setCont_appendGroupId(id);
        else if (!ticked && stored.contains(id) && !removed->containsGroup(id))
            removed->setCont_appendGroupId(id);
    }
    return true;
}

void AddContactForm::showRefusal(const QString &text)
{
    if (m_mode == NewMode) {
        m_infoPopup->setInfoText(text);
        m_infoPopup->exec();
    } else {
        QMessageBoxMultiLang::warning(this, tr("Warning!"), text, QMessageBox::Ok, QMessageBox::NoButton);
    }
}

namespace {

// The order counts: the same numbers in another order are taken as a change.
bool sameNumbers(const QVector<ContactFormStore::NumberRow> &a, const QVector<ContactFormStore::NumberRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const ContactFormStore::NumberRow &x = a.at(i);
        const ContactFormStore::NumberRow &y = b.at(i);
        if (x.number != y.number || x.serviceId != y.serviceId || x.cmtType != y.cmtType || x.comment != y.comment
            || x.phoneId != y.phoneId || x.vip != y.vip)
            return false;
    }
    return true;
}

bool sameContact(const ContactFormStore::ContactRow &a, const ContactFormStore::ContactRow &b)
{
    return a.name == b.name && a.isPrivate == b.isPrivate && a.extNo == b.extNo && a.info == b.info
           && a.defaultPhoneId == b.defaultPhoneId && sameNumbers(a.numbers, b.numbers);
}

} // namespace

// Tells Ok whether it may go on. False means that the user has been told why and nothing may be
// sent.
bool AddContactForm::stillAsLoaded()
{
    ContactFormStore::ContactRow now;
    bool found = false;
    // a store that cannot be read leaves the judgement to the PBX, as before
    if (!ContactFormStore(m_db).contact(m_contactId, &now, &found))
        return true;
    if (!found) {
        if (m_mode == DeleteMode) {
            // The message comes before clearForm(), which resets the mode that showRefusal() uses
            // to choose the kind of dialog.
            showRefusal(contactGoneText() + QStringLiteral("<br>") + tr("There is nothing to delete."));
            clearForm();
            close();
        } else {
            // what the user typed stays: there is no contact left to save it to
            showRefusal(contactGoneText() + QStringLiteral("<br>")
                        + tr("Nothing was sent. What you typed is still in the form; Cancel closes it."));
        }
        return false;
    }
    // A contact that changed in the meantime can still be deleted; only an edit has to be merged
    // first.
    if (m_mode == DeleteMode || sameContact(now, m_loaded))
        return true;
    takeChangesOfStore(now);
    showRefusal(tr("This contact was changed on the PBX while you were editing it. The form now shows those "
                   "changes where you had changed nothing, and keeps what you typed.<br>Nothing was sent yet: "
                   "press Ok again to save."));
    return false;
}

// Merges three states: the contact as loaded, as stored now, and as typed. A field that still
// equals the loaded value takes the new stored one, and any other keeps the user's text. At the
// end m_loaded becomes the new state, so the next Ok passes unless the store changes once more.
void AddContactForm::takeChangesOfStore(const ContactFormStore::ContactRow &now)
{
    // A copy, since m_loaded is replaced at the end.
    const ContactFormStore::ContactRow was = m_loaded;
    if (m_extNo.isEmpty() && ui->lineEditContactsName->text() == was.name)
        ui->lineEditContactsName->setText(now.name);
    if (ui->plainTextEdit->toPlainText() == was.info)
        ui->plainTextEdit->setPlainText(now.info);

    // Numbers are matched by phone id, not by position, because the user and the PBX may each have
    // added or removed some.
    QHash<int, ContactFormStore::NumberRow> before;
    QHash<int, ContactFormStore::NumberRow> after;
    for (const ContactFormStore::NumberRow &n : was.numbers)
        if (n.phoneId != 0)
            before.insert(n.phoneId, n);
    for (const ContactFormStore::NumberRow &n : now.numbers)
        if (n.phoneId != 0 && !n.number.isEmpty())
            after.insert(n.phoneId, n);
    // Ids the form already knows, including those in rows the user removed. Without the hidden
    // ones, the last loop would bring a removed number back as if the PBX had added it.
    QSet<int> held;
    // rows the user removed: a number the PBX removed as well needs no removal
    for (addContact_addNumberWidget *row : qAsConst(m_rows)) {
        int &id = numberId(row);
        if (id != 0 && m_shownOrder.indexOf(row) >= m_rowsShown && !after.contains(id))
            id = 0;
        if (id != 0)
            held.insert(id);
    }
    // A copy of the list, because deleteOneOfAddNumberFields() rearranges m_shownOrder while the
    // loop runs.
    const QList<addContact_addNumberWidget *> shown = shownRows();
    for (addContact_addNumberWidget *row : shown) {
        int &id = numberId(row);
        if (id == 0)
            continue;
        // Say 100 was loaded and 200 is stored now. A row still showing 100 changes to 200, while
        // a row where the user typed 150 keeps 150 and is sent under the same id.
        const bool untouched = row->getNumber() == before.value(id).number;
        if (after.contains(id)) {
            if (untouched)
                takeNumber(row, after.value(id));
        } else {
            // gone on the PBX: a number the user left goes with it, one the user typed is sent as new
            id = 0;
            if (untouched)
                deleteOneOfAddNumberFields(row);
        }
    }
    // the numbers the PBX added, while there is room
    for (const ContactFormStore::NumberRow &n : now.numbers) {
        if (n.phoneId == 0 || n.number.isEmpty() || held.contains(n.phoneId) || m_rowsShown >= maxRows)
            continue;
        addNumberField(QString());
        // addNumberField() has already raised the count, so the new row is the last shown one.
        takeNumber(m_shownOrder.at(m_rowsShown - 1), n);
    }
    m_defaultPhoneId = now.defaultPhoneId;
    m_loaded = now;
}

// Copies what is on screen before clearForm() wipes it. Rows the user removed are left out, and
// reopenUnsaved() recognises them by their missing ids.
AddContactForm::SentInput AddContactForm::captureInput() const
{
    SentInput input;
    input.held = true;
    input.mode = m_mode;
    input.contactId = m_contactId;
    input.name = ui->lineEditContactsName->text();
    input.info = ui->plainTextEdit->toPlainText();
    input.isPublic = m_public;
    for (addContact_addNumberWidget *row : shownRows()) {
        SentInput::Row r;
        r.id = m_numberIds[row->index() - 1];
        r.number = row->getNumber();
        const QPair<bool, QString> type = row->getCmtType();
        r.custom = type.first;
        // For a custom type the free text is stored in place of the key, so putRow() can hand
        // either one to setNumberType().
        r.type = type.first ? row->getComment() : type.second;
        r.serviceId = row->getServiceId();
        r.vip = row->getVip();
        input.rows << r;
    }
    for (QStandardItem *item : m_groupItems)
        if (item->checkState() == Qt::Checked)
            input.ticked.insert(item->data(Qt::UserRole).toInt());
    return input;
}

void AddContactForm::putRow(addContact_addNumberWidget *row, const SentInput::Row &input)
{
    row->setNumberAndShortcut(input.number, input.serviceId != 0 ? QString::number(input.serviceId) : QString());
    row->setNumberType(input.type);
    row->setVip(input.vip);
    numberId(row) = input.id;
}

// Gives the last sent input back to the user by loading the contact afresh and laying the saved
// input over it. The input is used up by the first call; another call before the next Ok does
// nothing.
void AddContactForm::reopenUnsaved()
{
    // a deletion has no input to give back: the contact is still listed when it was not deleted
    if (!m_sent.held || m_sent.mode == DeleteMode) {
        m_sent = SentInput();
        return;
    }
    // Copied out and emptied first, so the rest works on its own copy while m_sent is free for the
    // next Ok.
    const SentInput input = m_sent;
    m_sent = SentInput();
    clearForm();
    if (input.mode == EditMode)
        setupEditContact(m_db, input.contactId);
    // Comes after setupEditContact(), which sets the mode and contact id the group list depends
    // on.
    setAvailableGroups(m_db);
    // The box is disabled for a user who may only read the public book; the contact then stays
    // private as clearForm() left it.
    if (input.mode == NewMode && ui->checkBoxPublicContact->isEnabled()) {
        ui->checkBoxPublicContact->setChecked(input.isPublic);
        filterGroupsForPublic(input.isPublic);
    }
    if (m_extNo.isEmpty())
        ui->lineEditContactsName->setText(input.name);
    ui->plainTextEdit->setPlainText(input.info);
    // the stored numbers the user kept take the user's text; the ones the user removed go again
    QSet<int> kept;
    for (const SentInput::Row &r : input.rows)
        if (r.id != 0)
            kept.insert(r.id);
    const QList<addContact_addNumberWidget *> shown = shownRows();
    for (addContact_addNumberWidget *row : shown) {
        const int id = numberId(row);
        if (id != 0 && kept.contains(id)) {
            for (const SentInput::Row &r : input.rows)
                if (r.id == id)
                    putRow(row, r);
        } else if (id != 0) {
            // The row keeps its id while hidden, so the next Ok asks for the removal again.
            deleteOneOfAddNumberFields(row);
        }
    }
    for (const SentInput::Row &r : input.rows) {
        if (r.id != 0)
            continue;
        // An empty row without an id is used before a new one is added. For a new contact with two
        // numbers, the first goes into the empty row 1 and the second gets an added row.
        addContact_addNumberWidget *free = nullptr;
        for (addContact_addNumberWidget *row : shownRows())
            if (numberId(row) == 0 && row->getNumber().isEmpty())
                free = row;
        if (!free && m_rowsShown < maxRows) {
            addNumberField(QString());
            free = m_shownOrder.at(m_rowsShown - 1);
        }
        if (free)
            putRow(free, r);
    }
    // Replaces the ticks read from the store with the user's own. groupChanges() compares them
    // with the store again at the next Ok.
    for (QStandardItem *item : qAsConst(m_groupItems))
        item->setCheckState(input.ticked.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    setupTab(false);
    show();
    activateWindow();
}

// Handles Ok for all three modes. Objects handed to a signal are not deleted here and not used
// afterwards; those that are not sent are deleted on the spot.
void AddContactForm::on_pushButton_5_clicked()
{
    if ((m_mode == EditMode || m_mode == DeleteMode) && !stillAsLoaded())
        return;
    auto *contact = new Contacts;
    contact->setCont_id(m_contactId.toInt());

    if (m_mode == DeleteMode) {
        // kept until the PBX answers: a lost link is told
        m_sent = captureInput();
        emit sendingContactForTerminationToPBX(contact);
        processPendingEvents();
        clearForm();
        close();
    } else {
        // The name of a contact with an extension is locked in the form, so it is checked below
        // but not sent.
        QString name = ui->lineEditContactsName->text();
        if (m_extNo.isEmpty())
            contact->setCont_name(name);
        contact->setCont_favorite(1);
        contact->setCont_private(m_public ? 0 : 1);
        contact->setCont_type(QStringLiteral("Subscriber"));
        const QString info = ui->plainTextEdit->toPlainText();
        qDebug() << "CTINFO" << info;
        contact->setCont_info(info);
        contact->setCont_defaultPhoneId(m_defaultPhoneId);
        // Rows off the screen were emptied when they were hidden, so only a number the user can
        // see counts.
        bool anyNumber = false;
        // Goes through the pool and not the screen order. A shown row with a number is sent with
        // its id, 0 for a new one; a hidden row that still has an id goes to the removals. If ids
        // 11 and 12 were loaded and the second row was deleted, 11 is sent and 12 is removed.
        for (addContact_addNumberWidget *row : qAsConst(m_rows)) {
            const bool onScreen = m_shownOrder.indexOf(row) < m_rowsShown;
            const QString number = row->getNumber();
            anyNumber = anyNumber || !number.isEmpty();
            if (onScreen && !number.isEmpty()) {
                auto *phone = new Phones;
                phone->setPh_id(numberId(row));
                phone->setPh_number(number);
                phone->setPh_comment(row->getComment());
                phone->setPh_serviceId(row->getServiceId());
                phone->setPh_cmtType(row->getCmtType().second);
                phone->setPh_vip(row->getVip());
                // The default mark belongs to the row with index 1, wherever it stands on screen.
                if (row == m_rows.first())
                    phone->setPh_defaultNo(1);
                contact->getCont_phones() << phone;
                qDebug() << "add ph " << number;
            } else if (!onScreen && numberId(row) != 0) {
                auto *phone = new Phones;
                phone->setPh_id(numberId(row));
                contact->getCont_phonesToRemove() << phone;
            }
        }

        auto *added = new Contacts;
        auto *removed = new Contacts;
        added->setCont_id(contact->getCont_id());
        removed->setCont_id(contact->getCont_id());
        // A new contact carries its group ids itself. For a stored one the differences go out
        // separately in added and removed, which stay empty, and are deleted, for a new contact.
        if (m_mode == NewMode) {
            for (QStandardItem *item : qAsConst(m_groupItems)) {
                if (item->checkState() == Qt::Checked)
                    contact->setCont_appendGroupId(item->data(Qt::UserRole).toInt());
            }
        } else {
            groupChanges(added, removed);
        }

        // A contact with an extension needs no further number; any other needs a name and at least
        // one number.
        const bool valid = !name.isEmpty() && (!m_extNo.isEmpty() || anyNumber);
        if (!valid) {
            // nothing of a refused contact leaves the editor, its group changes included
            qDeleteAll(contact->getCont_phones());
            qDeleteAll(contact->getCont_phonesToRemove());
            delete contact;
            delete added;
            delete removed;
            showRefusal(tr("Contact must contain a valid <b>Name</b>. <br>Add a neme valid name..."));
        } else {
            // Group changes are sent ahead of the contact, and only when there are any.
            if (!added->getCont_groupId().isEmpty())
                emit sendingContactForAddFieldGroupId(added);
            else
                delete added;
            if (!removed->getCont_groupId().isEmpty())
                emit sendingContactForDelFieldGroupId(removed);
            else
                delete removed;
            // kept until the PBX answers: a refusal or a lost link gives it back to the user
            m_sent = captureInput();
            if (m_mode == NewMode) {
                emit sendingContactToAddToPBX(contact);
            } else {
                emit sendingContactForEditToPBX(contact);
                processPendingEvents();
            }
            clearForm();
            close();
        }
    }
    if (!m_historyNumber.isEmpty())
        emit turnOffBookEditMode();
}

// Only hides the form: nothing is sent, and the fields keep their content until the next
// clearForm().
void AddContactForm::on_pushButton_4_clicked()
{
    hide();
}

void AddContactForm::on_pushButton_3_clicked()
{
    hide();
}

// Hides the form when it loses activation, except while its own popup is open, as the popup itself
// takes the activation away.
bool AddContactForm::event(QEvent *e)
{
    if (ConsoleFrame::deactivated(e) && m_infoPopup->isHidden())
        hide();
    // The zero timer lets the show finish first, so the labels have their real widths when they
    // are measured.
    if (e->type() == QEvent::Show)
        QTimer::singleShot(0, this, &AddContactForm::fitWrappedTexts);
    return QWidget::event(e);
}

// The heights are made for the English texts: a language whose notes wrap to more lines gets the
// lines they need once the layout has given them their widths.
void AddContactForm::fixHeight(int height)
{
    setFixedSize(formWidth, height);
    QTimer::singleShot(0, this, &AddContactForm::fitWrappedTexts);
}

void AddContactForm::fitWrappedTexts()
{
    // The queued call can run before the form is first shown or after it was hidden; showing it
    // queues another one.
    if (isVisible())
        WrappedTextFit::grow(this);
}

void AddContactForm::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    // Drawn last, so that the edge lies on top of what the base class paints.
    ConsoleFrame::paintEdge(this);
}
