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
#include <QSet>
#include <QVector>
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
    // false when the store holds no such contact (removed on the PBX meanwhile): the form is then
    // not to be shown, and the opener tells the user with contactGoneText
    bool setupEditContact(const QSqlDatabase &db, const QVariant &contactId);
    bool setupDeleteContact(const QSqlDatabase &db, const QVariant &contactId);
    static QString contactGoneText();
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

    // What the user's last Ok sent is kept until the PBX has answered it: the mode it was sent in,
    // -1 when nothing waits.
    int unansweredSave() const { return m_sent.held ? m_sent.mode : -1; }
    void saveAnswered() { m_sent = SentInput(); }
    // the link wrote the save out: a link lost from now on may take its answer with it
    void saveWritten() { m_sent.written = m_sent.held; }
    bool isSaveWritten() const { return m_sent.written; }
    // The PBX refused a new contact or an edit, or the link went before the PBX answered it: the
    // form opens again with what the user had typed. (A deletion has nothing to give back.)
    void reopenUnsaved();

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
    // the user's input as it was when Ok sent it
    struct SentInput
    {
        bool held = false;
        bool written = false;
        int mode = NewMode;
        QVariant contactId;
        QString name;
        QString info;
        bool isPublic = false;
        struct Row
        {
            int id = 0;
            QString number;
            bool custom = false;
            QString type;
            int serviceId = 0;
            int vip = 0;
        };
        QVector<Row> rows; // on screen, in screen order
        QSet<int> ticked;
    };
    SentInput captureInput() const;
    void putRow(addContact_addNumberWidget *row, const SentInput::Row &input);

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
    // Ok of an edit or a deletion against the store as it is now: false when the contact was
    // removed or changed on the PBX since the form was opened (the user has been told, and nothing
    // is to be sent this time)
    bool stillAsLoaded();
    // the PBX's changes taken into the fields the user left as they were loaded
    void takeChangesOfStore(const ContactFormStore::ContactRow &now);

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
    // the contact as it was stored when the form was opened on it, or last told changed
    ContactFormStore::ContactRow m_loaded;
    SentInput m_sent;
    QString m_extensionPrefix;
    shortInfoForm *m_infoPopup;
};
