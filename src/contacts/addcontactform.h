#pragma once
// The window in which a phone-book contact is added, edited or deleted: name, up to five numbers
// with type, VIP level and short code, public or private, groups, and a free text. It reads the
// contact through the opener's connection and never writes the database: Ok emits new records that
// the link sends to the PBX, and the phone book changes when the synchronisation brings the
// change back. A refused name sends nothing at all.
//
// One editor per process, made by the application controller without a parent.

#include "contactformstore.h"
#include "contacts.h"

#include <QIcon>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class addContact_addNumberWidget;
class QStandardItem;
class QStandardItemModel;
class shortInfoForm;

namespace Ui {
class AddContactForm;
}

class AddContactForm : public QWidget
{
    Q_OBJECT

public:
    enum Mode { NewMode = 0, EditMode = 1, DeleteMode = 2 };
    static constexpr int maxRows = 5;
    static constexpr int formWidth = 480;
    static constexpr int baseHeight = 400;
    static constexpr int rowHeight = 46;

    explicit AddContactForm(QWidget *parent = nullptr);
    ~AddContactForm() override;

    void clearForm();
    // db: the opener's connection of this thread
    void setAvailableGroups(const QSqlDatabase &db);
    void setupEditContact(const QSqlDatabase &db, const QVariant &contactId);
    void setupDeleteContact(const QSqlDatabase &db, const QVariant &contactId);
    void setupNewContact(const QString &name, const QStringList &numbers, bool fromHistory);
    void setupNewContactName(const QString &text);
    void setupNewContactNumber(const QString &text);
    void setupNewContactFocus();
    void setupTab(bool additionalInfo);
    void addNumberFromHistory(const QString &number);
    void resizeToMainTab();
    void setVipAvailable(bool available);
    void setConsoleMode();

    int mode() const { return m_mode; }
    int rowsShown() const { return m_rowsShown; }
    bool isVipAvailable() const { return m_vipAvailable; }
    // the rows on screen, in screen order
    QList<addContact_addNumberWidget *> shownRows() const { return m_shownOrder.mid(0, m_rowsShown); }
    shortInfoForm *infoPopup() const { return m_infoPopup; }

public slots:
    void on_pushButton_5_clicked();
    void on_pushButtonAddField_clicked();
    void deleteOneOfAddNumberFields(QWidget *widget);
    void on_checkBoxPublicContact_clicked(bool checked);
    void updateListView();
    void on_tabWidget_tabBarClicked(int index);
    void showAdditionalInfoTab();
    void decreseSizeSignalEmiter();
    void resizeWindowToFitWigets(int number);

signals:
    void sendingContactToAddToPBX(Contacts *contact);
    void sendingContactForEditToPBX(Contacts *contact);
    void sendingContactForTerminationToPBX(Contacts *contact);
    void sendingContactForAddFieldGroupId(Contacts *contact);
    void sendingContactForDelFieldGroupId(Contacts *contact);
    void decreseSize(int rows);
    void turnOffBookEditMode();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private slots:
    void on_pushButton_4_clicked();
    void on_pushButton_3_clicked();

private:
    void fixHeight(int height);
    void fitWrappedTexts();
    void addNumberField(const QString &text);
    void filterGroupsForPublic(bool isPublic);
    void disableAllFields();
    void takeNumber(addContact_addNumberWidget *row, const ContactFormStore::NumberRow &number);
    void setTitle(const QString &title);
    int &numberId(addContact_addNumberWidget *row);
    // the group changes of an edit: two records with the contact id, each empty when nothing changed
    bool groupChanges(Contacts *added, Contacts *removed);
    void showRefusal(const QString &text);

    Ui::AddContactForm *ui;
    QString m_titles[3];
    int m_mode = NewMode;
    QList<addContact_addNumberWidget *> m_rows;
    QList<addContact_addNumberWidget *> m_shownOrder;
    int m_rowsShown = 0;
    int m_numberIds[maxRows] = {0, 0, 0, 0, 0};
    int m_defaultPhoneId = 0;
    QString m_extNo;
    QVariant m_contactId;
    bool m_public = false;
    QString m_historyNumber;
    bool m_historyWaiting = false;
    bool m_vipAvailable = false;
    bool m_consoleMode = false;
    QStandardItemModel *m_groupModel;
    QList<QStandardItem *> m_groupItems;
    QIcon m_publicGroupIcon;
    QSqlDatabase m_db;
    QString m_extensionPrefix;
    shortInfoForm *m_infoPopup;
};
