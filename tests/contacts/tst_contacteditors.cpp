// The contact editor, its number rows, the group editor and the filter bar over the user's real
// database, synchronised from the PBX test peer by the link, the reader and the database object
// in their threads. The editors' records go to the link as the application controller wires
// them; the peer applies each change and announces it, and the test reads it back from the
// database the synchronisation wrote.

#include "../common/paintwait.h"
#include "../pbx/peerfixture.h"
#include "../pbx/sessionfixture.h"
#include "../common/linkroundtrip.h"
#include "../common/modalscript.h"
#include "../common/tiedprocess.h"
#include "addcontact_addnumberwidget.h"
#include "addcontactform.h"
#include "contactsfixture.h"
#include "editgroupwidget.h"
#include "editorswiring.h"
#include "mainsortfilterwidget.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "peerlogin.h"
#include "peersync.h"
#include "phones.h"
#include "shortinfoform.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlError>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace ContactsFixture;
using namespace SessionFixture;

namespace {

// Gives null when the object has no such child. Most callers use the result directly, so a changed
// object name in a form ends the test at that line.
template <typename T>
T *child(QObject *o, const QString &name)
{
    return o->findChild<T *>(name);
}

// Order and repetition are kept, since the tests compare the exact sequence of elements in a
// record. Two ticked groups, for example, have to give "ContactId", "GroupId", "GroupId".
QStringList childNames(const PeerElement &e)
{
    QStringList names;
    for (const PeerElement &c : e.children)
        names << c.name;
    return names;
}

// what the editors emitted, seen before the link takes the records over
struct Emitted
{
    // Names, groups and phones get one entry for each record sent, so the same index in the three
    // lists means the same record.
    QStringList names;
    QList<QList<int>> groups;
    QList<QList<QPair<QString, int>>> phones; // number and default flag
    // Unlike the lists above this one is flat: the phone ids to remove from all records, one after
    // another.
    QList<int> removed;
};

} // namespace

// The peer, the session and the database are set up once and shared, so what a test changes stays
// for the tests after it, which run in the order of declaration. filterBarEntries() expects an
// exact list of groups and therefore has to run before filterBarRemembersTheEntry() adds
// "Auditors". Contact 7 is gone after deletedContact(), and contact 5 stays in "Sales".
class tst_ContactEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void newContactReachesThePeerAndComesBack();
    void refusedChangeIsReported();
    void editSendsGroupChangesAsTheirOwnRecords();
    void refusedNameSendsNothing();
    void removedNumberIsRemovedAtThePeer();
    void clearedNumberTextSendsNothingForIt();
    void contactWithExtensionNumber();
    void privateContactsSeePrivateGroups();
    void rowsAndWindowSize();
    void numberFromHistoryWaitsForAFreeRow();
    void readOnlyPublicBook();
    void deletedContact();
    void numberRow();
    void numberRowTypes_data();
    void numberRowTypes();

    void filterBarEntries();
    void filterBarRemembersTheEntry();
    void filterBarMenus();
    void filterBarWithoutDatabase();

    void groupEditorAddsEditsDeletes();
    void groupEditorRefusesAnEmptyName();
    void groupEditorStateBetweenOpenings();

    void screenshots();

private:
    // the editor as the application controller wires it
    void wire(AddContactForm *form);
    void wire(EditGroupWidget *editor);
    void openNew(AddContactForm &form);
    void openEdit(AddContactForm &form, int contactId);
    QVariant value(const QString &sql, const QVariantList &binds = {});
    QStringList column(const QString &sql, const QVariantList &binds = {});
    bool waitForBook();
    // The change requests the peer has received since the last clearReceived(), which init() calls
    // before each test. Tests that make several changes clear the list in between, so that first()
    // is the newest step's record.
    QList<PeerElement> changes() const { return m_peer.received(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")); }
    QStandardItem *groupItem(AddContactForm &form, const QString &name);
    void observe(AddContactForm &form, Emitted &seen);

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerSync *m_sync = nullptr;
    // Held by pointer so that it can be started after the peer is ready and ended in
    // cleanupTestCase() before the database handle goes.
    std::unique_ptr<Session> m_session;
    QSqlDatabase m_db;
    // Ids the peer gave to the groups made in initTestCase(). "Friends" is the private one of the
    // three; "Sales" and "Board" are public.
    int m_sales = 0;
    int m_friends = 0;
    int m_board = 0;
};

// The order matters: the peer has to serve its book before the user is prepared with its port, and
// the session can only start with that user. The test then waits until the whole book is in the
// database, because each later test reads contacts and groups from there.
void tst_ContactEditors::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, "NimbletalkerEditorsTest");
    ChatterlySql::registerMetaTypes();
    m_sync = PeerFixture::servePeer(m_peer, catalogNumber, QStringLiteral("secret")).sync;
    QVERIFY(m_sync);
    m_sync->generate(12, 4, 0, 0);
    m_sales = m_sync->addGroup(QStringLiteral("Sales"), false);
    m_friends = m_sync->addGroup(QStringLiteral("Friends"), true, true);
    m_board = m_sync->addGroup(QStringLiteral("Board"), false);
    QVERIFY(prepareUser(m_peer.port(), QStringLiteral("secret")));
    QVERIFY(DBConnection::openDBConnection(m_db, catalogNumber));

    m_session = std::make_unique<Session>();
    m_session->start();
    QVERIFY2(waitForBook(), "the phone book was not synchronised");
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM contacts")).toInt(), 12);
    QVERIFY(UserInfo::hasVipBook());
}

// The session ends first, while everything it works with still exists. The handle is then emptied,
// since a Qt database connection should not be removed while a copy of it is still held.
void tst_ContactEditors::cleanupTestCase()
{
    m_session.reset();
    m_db = QSqlDatabase();
    DBConnection::removeThreadConnection();
}

// Puts back what single tests change: the list of received requests, the right to the public book
// that readOnlyPublicBook() lowers, and the two looks used by the screenshots.
void tst_ContactEditors::init()
{
    m_peer.clearReceived();
    UserInfo::setPublicBookPermission(QStringLiteral("Full"));
    AppGlobals::setConsoleMode(false);
    AppGlobals::setDarkMode(false);
}

void tst_ContactEditors::wire(AddContactForm *form)
{
    wireContactFormWithLink(form, m_session->link, m_session->reader);
    // the session logged in before this form was made; the program's form is there from the start
    form->setVipAvailable(UserInfo::hasVipBook());
}

void tst_ContactEditors::wire(EditGroupWidget *editor)
{
    wireGroupEditorWithLink(editor, m_session->link);
}

// the opening sequences of the main window
void tst_ContactEditors::openNew(AddContactForm &form)
{
    form.clearForm();
    form.setAvailableGroups(m_db);
    form.show();
    form.setupTab(false);
    form.setupNewContactFocus();
}

// The contact is loaded before the groups, because the groups offered depend on it: a contact with
// an extension number is also offered its department, one without is not.
void tst_ContactEditors::openEdit(AddContactForm &form, int contactId)
{
    form.clearForm();
    form.setupEditContact(m_db, contactId);
    form.setAvailableGroups(m_db);
    form.show();
}

// A query that cannot be run gives an empty list, just as one without rows does. Values come back
// as text, and a NULL as an empty string.
QStringList tst_ContactEditors::column(const QString &sql, const QVariantList &binds)
{
    QSqlQuery query(m_db);
    query.prepare(sql);
    for (const QVariant &b : binds)
        query.addBindValue(b);
    QStringList values;
    if (query.exec())
        while (query.next())
            values << query.value(0).toString();
    return values;
}

// The first value of the first row, or an invalid QVariant when there is none. The tests use
// isValid() to ask whether a contact or group exists. Numbers arrive as text and are converted by
// the caller.
QVariant tst_ContactEditors::value(const QString &sql, const QVariantList &binds)
{
    const QStringList values = column(sql, binds);
    return values.isEmpty() ? QVariant() : QVariant(values.first());
}

// The book is up to date when the marker stored in the user's database equals the peer's own. The
// two also agree before a change has reached the peer, so callers first wait for the request there
// and only then for the book.
bool tst_ContactEditors::waitForBook()
{
    const auto stored = [this] {
        return value(QStringLiteral("SELECT lastBookMarker FROM user_data WHERE id = 1")).toString();
    };
    const bool arrived = waitFor([&] { return stored() == m_sync->marker(PeerSync::Book); }, 20000);
    // Both markers go to the log on a timeout, which shows whether the synchronisation did not
    // begin or stopped on the way.
    if (!arrived)
        qWarning() << "tst_ContactEditors::waitForBook stored" << stored() << "peer" << m_sync->marker(PeerSync::Book);
    return arrived;
}

// Finds a group by its exact name among those the form offers, hidden rows included. Null means
// that it is not in the list at all, which some tests check for.
QStandardItem *tst_ContactEditors::groupItem(AddContactForm &form, const QString &name)
{
    auto *model = qobject_cast<QStandardItemModel *>(child<QListView>(&form, "listViewGroups")->model());
    const QList<QStandardItem *> found = model->findItems(name);
    return found.isEmpty() ? nullptr : found.first();
}

void tst_ContactEditors::observe(AddContactForm &form, Emitted &seen)
{
    // Direct, and connected before the link: the record is read before it is posted to the
    // link, whose thread frees it.
    const auto take = [&seen](Contacts *c) {
        // Values are copied, and no pointer to the record or to its phones is kept, so the log can
        // still be read once the record is gone.
        seen.names << c->getCont_name();
        seen.groups << c->getCont_groupId();
        QList<QPair<QString, int>> phones;
        for (Phones *p : c->getCont_phones())
            phones << qMakePair(p->getPh_number(), p->getPh_defaultNo());
        seen.phones << phones;
        for (Phones *p : c->getCont_phonesToRemove())
            seen.removed << p->getPh_id();
    };
    connect(&form, &AddContactForm::sendingContactToAddToPBX, this, take, Qt::DirectConnection);
    connect(&form, &AddContactForm::sendingContactForEditToPBX, this, take, Qt::DirectConnection);
}

// ---- contact editor ----

void tst_ContactEditors::newContactReachesThePeerAndComesBack()
{
    // Follows one contact all the way round: typed into the form, sent as a record, stored by the
    // peer, synchronised into the database and opened again for editing. Names with an ampersand
    // and a text in angle brackets show that the record escapes and reads back such characters.
    AddContactForm form;
    wire(&form);
    openNew(form);
    QCOMPARE(form.mode(), int(AddContactForm::NewMode));
    QCOMPARE(form.windowTitle(), QStringLiteral("Add contact"));
    QTest::keyClicks(child<QLineEdit>(&form, "lineEditContactsName"), QStringLiteral("Zed & Co"));
    QTest::keyClicks(child<QLineEdit>(form.shownRows().first(), "lineEditNumber"), QStringLiteral("600111222"));
    child<QPlainTextEdit>(&form, "plainTextEdit")->setPlainText(QStringLiteral("met at <fair>"));
    QStandardItem *friends = groupItem(form, QStringLiteral("Friends"));
    QVERIFY(friends);
    friends->setCheckState(Qt::Checked);
    // pushButton_5 is the editor's Ok in all these tests. The form closes at once and does not
    // wait for the peer's answer.
    QTest::mouseClick(child<QPushButton>(&form, "pushButton_5"), Qt::LeftButton);
    QVERIFY(!form.isVisible());

    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")));
    const PeerElement row = changes().first().child(QStringLiteral("Row"));
    QCOMPARE(row.value(QStringLiteral("RowType")), QStringLiteral("AddRow"));
    QCOMPARE(row.value(QStringLiteral("SyncType")), QStringLiteral("Book"));
    const PeerElement contact = row.child(QStringLiteral("Contact"));
    QCOMPARE(childNames(contact),
             QStringList({"Name", "Favourite", "Private", "Type", "Phone", "GroupId", "Info"}));
    QCOMPARE(contact.value(QStringLiteral("Name")), QStringLiteral("Zed & Co"));
    QCOMPARE(contact.value(QStringLiteral("Favourite")), QStringLiteral("1"));
    // The contact is private because the public box was left unticked. The service id further down
    // is empty since no short code was typed, and the only number is the default one.
    QCOMPARE(contact.value(QStringLiteral("Private")), QStringLiteral("1"));
    QCOMPARE(contact.value(QStringLiteral("Type")), QStringLiteral("Subscriber"));
    QCOMPARE(contact.value(QStringLiteral("GroupId")), QString::number(m_friends));
    QCOMPARE(contact.value(QStringLiteral("Info")), QStringLiteral("met at <fair>"));
    const PeerElement phone = contact.child(QStringLiteral("Phone"));
    QCOMPARE(childNames(phone), QStringList({"Number", "Comment", "ServiceId", "CmtType", "DefaultNo", "VIP"}));
    QCOMPARE(phone.value(QStringLiteral("Number")), QStringLiteral("600111222"));
    QCOMPARE(phone.value(QStringLiteral("CmtType")), QStringLiteral("Main"));
    QCOMPARE(phone.value(QStringLiteral("ServiceId")), QString());
    QCOMPARE(phone.value(QStringLiteral("DefaultNo")), QStringLiteral("1"));

    // back through the synchronisation, and open again as it is stored now
    QVERIFY(waitForBook());
    const QVariant id = value(QStringLiteral("SELECT contactid FROM contacts WHERE name = ?"), {"Zed & Co"});
    QVERIFY(id.isValid());
    QCOMPARE(value(QStringLiteral("SELECT private FROM contacts WHERE contactid = ?"), {id}).toInt(), 1);
    QCOMPARE(column(QStringLiteral("SELECT groupid FROM groups WHERE contactid = ?"), {id}),
             QStringList({QString::number(m_friends)}));
    openEdit(form, id.toInt());
    QCOMPARE(form.windowTitle(), QStringLiteral("Edit contact"));
    QCOMPARE(child<QLineEdit>(&form, "lineEditContactsName")->text(), QStringLiteral("Zed & Co"));
    QCOMPARE(form.shownRows().size(), 1);
    QCOMPARE(child<QLineEdit>(form.shownRows().first(), "lineEditNumber")->text(), QStringLiteral("600111222"));
    QCOMPARE(groupItem(form, QStringLiteral("Friends"))->checkState(), Qt::Checked);
    // Whether a contact is public can be chosen only when it is made; in edit mode the box is
    // fixed.
    QVERIFY(!child<QCheckBox>(&form, "checkBoxPublicContact")->isEnabled());
}

// A change the PBX refuses is reported under its kind; nothing changes locally.
void tst_ContactEditors::refusedChangeIsReported()
{
    // The spy has to listen before the change is sent, or a quick answer could be missed.
    QSignalSpy answers(&m_session->manager, &REQ_ANS_Manager::REQ_ANS_Received);
    m_sync->refuseChanges(1);
    AddContactForm form;
    wire(&form);
    openNew(form);
    child<QLineEdit>(&form, "lineEditContactsName")->setText(QStringLiteral("Refused One"));
    child<QLineEdit>(form.shownRows().first(), "lineEditNumber")->setText(QStringLiteral("123"));
    child<QPushButton>(&form, "pushButton_5")->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 5000);
    QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("ADD_Contact"));
    QCOMPARE(answers.at(0).at(2).toInt(), 1);
    // Asked only after the refusal has arrived. Before that, a missing contact would prove
    // nothing, as the change might still have been on its way.
    QVERIFY(!value(QStringLiteral("SELECT contactid FROM contacts WHERE name = ?"), {"Refused One"}).isValid());
}

void tst_ContactEditors::editSendsGroupChangesAsTheirOwnRecords()
{
    AddContactForm form;
    wire(&form);
    openEdit(form, 5);
    // a contact without extension number is offered the groups that are no departments
    QVERIFY(!groupItem(form, QStringLiteral("Group 2")));
    // Both groups are ticked in one edit. They must travel together in one AddField record with
    // two GroupId elements, sent before the Update of the contact itself, so two requests are
    // awaited and not three.
    groupItem(form, QStringLiteral("Sales"))->setCheckState(Qt::Checked);
    groupItem(form, QStringLiteral("Board"))->setCheckState(Qt::Checked);
    child<QPushButton>(&form, "pushButton_5")->click();
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"), TiedProcess::kEventLimitMs, 2));
    QList<PeerElement> sent = changes();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).value(QStringLiteral("Row/RowType")), QStringLiteral("AddField"));
    QCOMPARE(childNames(sent.at(0).child("Row").child("Contact")), QStringList({"ContactId", "GroupId", "GroupId"}));
    QCOMPARE(sent.at(0).value(QStringLiteral("Row/Contact/ContactId")), QStringLiteral("5"));
    QCOMPARE(sent.at(1).value(QStringLiteral("Row/RowType")), QStringLiteral("Update"));
    QVERIFY(waitForBook());
    // The contact was already in group 2, a department the form did not even offer. It stays,
    // because the form sends only the ticks that changed and not the whole set of groups.
    QStringList groups = column(QStringLiteral("SELECT groupid FROM groups WHERE contactid = 5 ORDER BY groupid"));
    QCOMPARE(groups, QStringList({"2", QString::number(m_sales), QString::number(m_board)}));

    // the next edit takes one away, and an edit without group changes sends none
    m_peer.clearReceived();
    openEdit(form, 5);
    QCOMPARE(groupItem(form, QStringLiteral("Board"))->checkState(), Qt::Checked);
    groupItem(form, QStringLiteral("Board"))->setCheckState(Qt::Unchecked);
    child<QPushButton>(&form, "pushButton_5")->click();
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"), TiedProcess::kEventLimitMs, 2));
    sent = changes();
    // Taking a group away is a record of its own as well, with the single id that was unticked.
    // "Sales" was left as it was and is not mentioned.
    QCOMPARE(sent.at(0).value(QStringLiteral("Row/RowType")), QStringLiteral("DelField"));
    QCOMPARE(sent.at(0).value(QStringLiteral("Row/Contact/GroupId")), QString::number(m_board));
    QVERIFY(waitForBook());
    QCOMPARE(column(QStringLiteral("SELECT groupid FROM groups WHERE contactid = 5 ORDER BY groupid")),
             QStringList({"2", QString::number(m_sales)}));

    m_peer.clearReceived();
    openEdit(form, 5);
    child<QPushButton>(&form, "pushButton_5")->click();
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")));
    // The wait above ends with the first request and says nothing about a second. After a full
    // exchange over the same link anything sent earlier has arrived too, so a count of 1 really
    // means that no group record followed.
    QVERIFY(linkRoundTrip(m_session->link, m_peer));
    QCOMPARE(changes().size(), 1);
    QCOMPARE(changes().first().value(QStringLiteral("Row/RowType")), QStringLiteral("Update"));
    QVERIFY(waitForBook());
}

// A refused name sends nothing at all, also not the group changes made before Ok.
void tst_ContactEditors::refusedNameSendsNothing()
{
    AddContactForm form;
    wire(&form);
    openEdit(form, 5);
    // The group is ticked first so that there is a change that could be sent. The empty name has
    // to hold back this one too, not just the contact's own record.
    groupItem(form, QStringLiteral("Board"))->setCheckState(Qt::Checked);
    child<QLineEdit>(&form, "lineEditContactsName")->clear();
    {
        // The message box runs its own event loop inside click(), so the script that presses its
        // button has to be in place before the click. Otherwise the test would wait there for a
        // user.
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        child<QPushButton>(&form, "pushButton_5")->click();
        QVERIFY(script.done());
        QCOMPARE(script.titles(), QStringList({"Warning!"}));
        QCOMPARE(script.texts(), QStringList({"Contact must contain a valid <b>Name</b>. <br>Add a neme valid name..."}));
    }
    QVERIFY(form.isVisible());
    QCOMPARE(form.mode(), int(AddContactForm::EditMode));

    // a new contact without a number: the editor's own notice
    openNew(form);
    // This contact has a name but no number. The refusal comes in a shortInfoForm and not in a
    // message box, and it shows the same text as the one for a missing name.
    child<QLineEdit>(&form, "lineEditContactsName")->setText(QStringLiteral("Nobody"));
    {
        QString shown;
        ModalScript script;
        script.then(ModalScript::on<shortInfoForm>([&shown](shortInfoForm *notice) {
            shown = notice->infoText();
            // The press is put off to the next turn of the event loop, so that this handler has
            // returned before the notice closes. The button is the context of the timer: if it is
            // gone by then, nothing is called.
            QTimer::singleShot(0, child<QPushButton>(notice, "pushButton_ok"), &QPushButton::released);
            return true;
        }));
        child<QPushButton>(&form, "pushButton_5")->click();
        QVERIFY(script.done());
        QCOMPARE(shown, QStringLiteral("Contact must contain a valid <b>Name</b>. <br>Add a neme valid name..."));
    }
    QVERIFY(form.isVisible());
    // Nothing can be awaited when nothing is to be sent. The exchange over the link makes sure
    // that an unwanted record would have arrived before the requests are counted.
    QVERIFY(linkRoundTrip(m_session->link, m_peer));
    QCOMPARE(changes().size(), 0);
}

void tst_ContactEditors::removedNumberIsRemovedAtThePeer()
{
    AddContactForm form;
    Emitted seen;
    // Connected before wire(), because direct slots of a signal run in the order of connection and
    // the record must be read before it is handed on.
    observe(form, seen);
    wire(&form);
    openEdit(form, 4);
    QCOMPARE(form.shownRows().size(), 2);
    addContact_addNumberWidget *first = form.shownRows().at(0);
    QCOMPARE(child<QLineEdit>(first, "lineEditNumber")->text(), QStringLiteral("+48610000004"));
    // Contact 4 has the phones 40 and 41. The button in the first row removes that row from the
    // form at once, but the peer hears of it only after Ok: first an Update with the number that
    // is left, then a DelField with phone 40.
    QTest::mouseClick(child<QPushButton>(first, "pushButton"), Qt::LeftButton);
    QCOMPARE(form.shownRows().size(), 1);
    child<QPushButton>(&form, "pushButton_5")->click();
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"), TiedProcess::kEventLimitMs, 2));
    const QList<PeerElement> sent = changes();
    QCOMPARE(sent.at(0).value(QStringLiteral("Row/RowType")), QStringLiteral("Update"));
    QCOMPARE(sent.at(0).value(QStringLiteral("Row/Contact/Phone/PhoneId")), QStringLiteral("41"));
    QCOMPARE(sent.at(1).value(QStringLiteral("Row/RowType")), QStringLiteral("DelField"));
    QCOMPARE(sent.at(1).value(QStringLiteral("Row/Contact/Phone/PhoneId")), QStringLiteral("40"));
    // the number left is not made the default one
    QCOMPARE(seen.phones.first(), (QList<QPair<QString, int>>{{"+48600000004", 0}}));
    QCOMPARE(seen.removed, QList<int>({40}));
    QVERIFY(waitForBook());
    QCOMPARE(column(QStringLiteral("SELECT phoneoid FROM phones WHERE contactid = 4")), QStringList({"41"}));
}

// Emptying the text of a row is not the same as removing the row. The record then carries just the
// first number, nothing is listed for removal, and no DelField is sent, so both phones 80 and 81
// are still in the database afterwards.
void tst_ContactEditors::clearedNumberTextSendsNothingForIt()
{
    AddContactForm form;
    Emitted seen;
    observe(form, seen);
    wire(&form);
    openEdit(form, 8);
    child<QLineEdit>(form.shownRows().at(1), "lineEditNumber")->clear();
    child<QPushButton>(&form, "pushButton_5")->click();
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")));
    QVERIFY(linkRoundTrip(m_session->link, m_peer));
    QCOMPARE(changes().size(), 1);
    QCOMPARE(seen.phones.first(), (QList<QPair<QString, int>>{{"+48610000008", 1}}));
    QVERIFY(seen.removed.isEmpty());
    QVERIFY(waitForBook());
    QCOMPARE(column(QStringLiteral("SELECT phoneoid FROM phones WHERE contactid = 8 ORDER BY phoneoid")),
             QStringList({"80", "81"}));
}

void tst_ContactEditors::contactWithExtensionNumber()
{
    AddContactForm form;
    Emitted seen;
    observe(form, seen);
    wire(&form);
    openEdit(form, 3);
    // The name of a contact with an extension number belongs to the subscriber and cannot be
    // changed here. The record therefore leaves it out, and the stored name is still "Contact 3"
    // at the end.
    QVERIFY(!child<QLineEdit>(&form, "lineEditContactsName")->isEnabled());
    auto *label = child<QLabel>(&form, "label_extNoInfo");
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Extention number: <b>2003"));
    // the subscriber's department group is offered and ticked
    QVERIFY(groupItem(form, QStringLiteral("Group 4")));
    QCOMPARE(groupItem(form, QStringLiteral("Group 4"))->checkState(), Qt::Checked);
    // valid without a number; the record carries no name, so the PBX keeps the subscriber's
    QTest::mouseClick(child<QPushButton>(form.shownRows().first(), "pushButton"), Qt::LeftButton);
    child<QPushButton>(&form, "pushButton_5")->click();
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"), TiedProcess::kEventLimitMs, 2));
    QCOMPARE(seen.names, QStringList({QString()}));
    const QList<PeerElement> sent = changes();
    QCOMPARE(sent.at(0).value(QStringLiteral("Row/RowType")), QStringLiteral("Update"));
    QVERIFY(!sent.at(0).has(QStringLiteral("Row/Contact/Name")));
    QCOMPARE(sent.at(1).value(QStringLiteral("Row/RowType")), QStringLiteral("DelField"));
    QVERIFY(waitForBook());
    QCOMPARE(value(QStringLiteral("SELECT name FROM contacts WHERE contactid = 3")).toString(), QStringLiteral("Contact 3"));
    // An extension number is enough to make the contact valid, so its last phone can go. A contact
    // without one is refused in the same state, as refusedNameSendsNothing() shows.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM phones WHERE contactid = 3")).toInt(), 0);
}

void tst_ContactEditors::privateContactsSeePrivateGroups()
{
    AddContactForm form;
    wire(&form);
    openNew(form);
    auto *list = child<QListView>(&form, "listViewGroups");
    // The form keeps all offered groups in its model and hides the rows that do not fit, so the
    // hidden flag of each row has to be asked; the model alone would list "Sales" and "Board" for
    // a private contact too.
    const auto shownGroups = [&] {
        QStringList names;
        auto *model = qobject_cast<QStandardItemModel *>(list->model());
        for (int i = 0; i < model->rowCount(); ++i)
            if (!list->isRowHidden(i))
                names << model->item(i)->text();
        return names;
    };
    addContact_addNumberWidget *row = form.shownRows().first();
    QCOMPARE(shownGroups(), QStringList({"Friends"}));
    // isVisibleTo() asks whether the field would be visible if the form were, so the check depends
    // on the field and the widgets between it and the form, not on the window itself.
    QVERIFY(!child<QLineEdit>(row, "lineEditShortcut")->isVisibleTo(&form));
    QVERIFY(!child<QWidget>(row, "frame_vip")->isVisibleTo(&form));

    QTest::mouseClick(child<QCheckBox>(&form, "checkBoxPublicContact"), Qt::LeftButton);
    QStringList all = shownGroups();
    all.sort();
    QCOMPARE(all, QStringList({"Board", "Friends", "Sales"}));
    // short codes on an "IP" PBX, VIP levels with the permission
    QVERIFY(PBXInfo::pbxType().startsWith(QLatin1String("IP")));
    QVERIFY(child<QLineEdit>(row, "lineEditShortcut")->isVisibleTo(&form));
    QVERIFY(child<QWidget>(row, "frame_vip")->isVisibleTo(&form));
    // a row added now shows them as well
    child<QPushButton>(&form, "pushButtonAddField")->click();
    QVERIFY(child<QLineEdit>(form.shownRows().at(1), "lineEditShortcut")->isVisibleTo(&form));

    // without the VIP permission there are no levels
    form.setVipAvailable(false);
    // Opening the form anew makes the contact private again, so the public box has to be clicked
    // once more. Without that the levels would be hidden for being private, and the missing
    // permission would not be tested.
    openNew(form);
    QTest::mouseClick(child<QCheckBox>(&form, "checkBoxPublicContact"), Qt::LeftButton);
    QVERIFY(!child<QWidget>(form.shownRows().first(), "frame_vip")->isVisibleTo(&form));
}

void tst_ContactEditors::rowsAndWindowSize()
{
    AddContactForm form;
    openNew(form);
    // The height is 400 plus 46 for each number row: 446 with one, 584 with four and 630 with
    // five.
    QTRY_COMPARE(form.height(), 446);
    QCOMPARE(form.width(), 480);
    auto *add = child<QPushButton>(&form, "pushButtonAddField");
    for (int i = 0; i < 4; ++i)
        add->click();
    QCOMPARE(form.shownRows().size(), 5);
    // Five rows are the limit, and the button to add one is disabled there. Removing a row enables
    // it again.
    QVERIFY(!add->isEnabled());
    QCOMPARE(form.height(), 400 + 5 * 46);
    QTest::mouseClick(child<QPushButton>(form.shownRows().at(2), "pushButton"), Qt::LeftButton);
    QVERIFY(add->isEnabled());
    // Growing is compared at once, but after a removal the window gets smaller only a little
    // later, so this height is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(form.height(), 400 + 4 * 46, 500);

    // the second tab has its own size; the first takes the rows' size again
    form.on_tabWidget_tabBarClicked(1);
    QCOMPARE(form.height(), 400);
    form.on_tabWidget_tabBarClicked(0);
    QCOMPARE(form.height(), 400 + 4 * 46);
    form.clearForm();
    QTRY_COMPARE(form.height(), 446);
}

void tst_ContactEditors::numberFromHistoryWaitsForAFreeRow()
{
    AddContactForm form;
    openNew(form);
    for (int i = 0; i < 4; ++i)
        child<QPushButton>(&form, "pushButtonAddField")->click();
    QString shown;
    ModalScript script;
    script.then(ModalScript::on<shortInfoForm>([&shown](shortInfoForm *notice) {
        shown = notice->infoText();
        QTimer::singleShot(0, child<QPushButton>(notice, "pushButton_ok"), &QPushButton::released);
        return true;
    }));
    // All five rows are in use, so the number cannot be placed and the notice opens inside this
    // call; the script above answers it. The number is not lost but kept by the form.
    form.addNumberFromHistory(QStringLiteral("600999888"));
    QVERIFY(script.done());
    QVERIFY(shown.startsWith(QStringLiteral("You are using the maximum number of phone numbers")));
    QCOMPARE(form.shownRows().size(), 5);
    QTest::mouseClick(child<QPushButton>(form.shownRows().at(1), "pushButton"), Qt::LeftButton);
    // One row was removed and the kept number took its place straight away, so there are still
    // five rows. It sits in the last one.
    QCOMPARE(form.shownRows().size(), 5);
    QCOMPARE(child<QLineEdit>(form.shownRows().last(), "lineEditNumber")->text(), QStringLiteral("600999888"));

    // a number from the history also makes Ok tell the console's phone book to end its edit mode
    QSignalSpy ended(&form, &AddContactForm::turnOffBookEditMode);
    form.hide();
    openNew(form);
    // The form was hidden and opened anew before, with no number from the history this time.
    // Closing it with pushButton_4 then sends no request to end the edit mode.
    child<QPushButton>(&form, "pushButton_4")->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(ended.count(), 0);
}

void tst_ContactEditors::readOnlyPublicBook()
{
    // Both wordings of a missing right must act alike. The box is left unticked and disabled, so a
    // new contact can only be private.
    for (const QString &permission : {QStringLiteral("No"), QStringLiteral("Only read")}) {
        UserInfo::setPublicBookPermission(permission);
        AddContactForm form;
        openNew(form);
        auto *box = child<QCheckBox>(&form, "checkBoxPublicContact");
        QVERIFY(!box->isChecked());
        QVERIFY(!box->isEnabled());
    }
}

void tst_ContactEditors::deletedContact()
{
    AddContactForm form;
    wire(&form);
    // The form shows the contact that is to be deleted, with all its fields disabled, and Ok
    // serves as the confirmation. The record then needs nothing but the contact id.
    form.setupDeleteContact(m_db, 7);
    form.setAvailableGroups(m_db);
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Delete contact"));
    for (const char *name : {"lineEditContactsName", "checkBoxPublicContact", "pushButtonAddField", "listViewGroups",
                             "plainTextEdit"})
        QVERIFY2(!child<QWidget>(&form, name)->isEnabled(), name);
    QVERIFY(!form.shownRows().first()->isEnabled());
    child<QPushButton>(&form, "pushButton_5")->click();
    QVERIFY(!form.isVisible());
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")));
    const PeerElement contact = changes().first().child("Row").child("Contact");
    QCOMPARE(changes().first().value(QStringLiteral("Row/RowType")), QStringLiteral("DelRow"));
    QCOMPARE(childNames(contact), QStringList({"ContactId"}));
    QCOMPARE(contact.value(QStringLiteral("ContactId")), QStringLiteral("7"));
    QVERIFY(waitForBook());
    QVERIFY(!value(QStringLiteral("SELECT name FROM contacts WHERE contactid = 7")).isValid());
    // back in the mode of a new contact
    QCOMPARE(form.mode(), int(AddContactForm::NewMode));
}

void tst_ContactEditors::numberRow()
{
    QWidget owner;
    // The row is a child that lives on the stack. It is declared after its owner, so it is
    // destroyed first and leaves the owner's list of children. In the other order the owner would
    // try to delete it.
    addContact_addNumberWidget row(&owner, 1);
    row.show();
    auto *number = child<QLineEdit>(&row, "lineEditNumber");
    auto *shortcut = child<QLineEdit>(&row, "lineEditShortcut");
    // The field keeps a plus sign, digits, stars and hashes and drops the blank, the letter and
    // the dash. It stops at 20 characters: "+48600*#" takes 8 of them, which leaves room for 12 of
    // the 19 digits typed after the dash.
    QTest::keyClicks(number, QStringLiteral("+48 a600*#-1234567890123456789"));
    QCOMPARE(number->text(), QStringLiteral("+48600*#123456789012"));
    row.setShortcutVisible(true);
    QTest::keyClicks(shortcut, QStringLiteral("1234"));
    QCOMPARE(shortcut->text(), QStringLiteral("123"));
    QCOMPARE(row.getServiceId(), 123);
    row.setShortcutVisible(false);
    // A hidden short code counts as none. The field had given 123 a moment ago, and the same row
    // now reports 0, so a contact that may not have a code does not send one left in the field.
    QCOMPARE(row.getServiceId(), 0);

    row.setVipVisible(true);
    row.setVip(7);
    QCOMPARE(row.getVip(), 7);

    QSignalSpy removed(&row, &addContact_addNumberWidget::deleteAddNumberWidget);
    QTest::mouseClick(child<QPushButton>(&row, "pushButton"), Qt::LeftButton);
    QCOMPARE(removed.count(), 1);
    // The row does not remove or clear itself; it only tells which row was meant by sending its
    // own pointer. What happens to it is up to the form, which is why the number is still there.
    QCOMPARE(removed.at(0).at(0).value<QWidget *>(), &row);
    QCOMPARE(number->text(), QStringLiteral("+48600*#123456789012"));

    row.disableEditing();
    QVERIFY(!number->isEnabled());
    row.setNumberType(QStringLiteral("Home office"));
    // Makes a used row as good as new: it can be edited again, the number is empty, the type is
    // back to "Main", and the level is 0 and hidden.
    row.clearNumberField();
    QVERIFY(number->isEnabled());
    QCOMPARE(number->text(), QString());
    QCOMPARE(row.getCmtType(), qMakePair(false, QStringLiteral("Main")));
    QCOMPARE(row.getVip(), 0);
    QVERIFY(!child<QWidget>(&row, "frame_vip")->isVisibleTo(&row));
    // the added type stays in the list
    QVERIFY(child<QComboBox>(&row, "comboBoxNumberType")->findText(QStringLiteral("Home office")) >= 0);
}

// A type is told by a flag and a key: known types give their key, anything else gives "Custom",
// and the text itself is then found in the comment. Known keys are matched with their letter case,
// so "mobile" is free text.
void tst_ContactEditors::numberRowTypes_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("comment");
    QTest::newRow("known key") << "Mobile" << false << "Mobile" << "Mobile";
    QTest::newRow("a key shown with another text") << "WorkFax" << false << "WorkFax" << "Work Fax";
    QTest::newRow("free text") << "Home office" << true << "Custom" << "Home office";
    QTest::newRow("another letter case is free text") << "mobile" << true << "Custom" << "mobile";
}

void tst_ContactEditors::numberRowTypes()
{
    QFETCH(QString, set);
    QFETCH(bool, custom);
    QFETCH(QString, type);
    QFETCH(QString, comment);
    QWidget owner;
    addContact_addNumberWidget row(&owner, 1);
    row.setNumberType(set);
    QCOMPARE(row.getCmtType(), qMakePair(custom, type));
    QCOMPARE(row.getComment(), comment);
    // typed by the user instead of chosen
    child<QComboBox>(&row, "comboBoxNumberType")->setEditText(comment);
    // The user types what is displayed, not the key. "Work Fax" typed in has to lead back to the
    // key "WorkFax", while "Home office" stays a custom type.
    QCOMPARE(row.getCmtType(), qMakePair(custom, type));
}

// ---- group editor ----

void tst_ContactEditors::groupEditorAddsEditsDeletes()
{
    EditGroupWidget editor;
    wire(&editor);
    // These records are shared pointers, so keeping them in the list keeps them alive. They can be
    // examined after the click, unlike the contact records, whose values have to be copied while
    // they are sent.
    QList<QSharedPointer<Group_Names>> updates;
    connect(&editor, &EditGroupWidget::sendingGroupForUpdateInPBX, this,
            [&updates](QSharedPointer<Group_Names> g) { updates << g; });

    editor.setupAddGroup();
    QVERIFY(editor.isVisible());
    QTest::keyClicks(child<QLineEdit>(&editor, "lineEdit"), QStringLiteral("Marketing"));
    QTest::mouseClick(child<QCheckBox>(&editor, "checkBoxPublic"), Qt::LeftButton);
    QVERIFY(child<QWidget>(&editor, "widgetInfoOfPublicGroup")->isVisible());
    QVERIFY(child<QWidget>(&editor, "widgetHandIco")->isVisible());
    child<QPushButton>(&editor, "pushButtonOk")->click();
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.mode(), int(EditGroupWidget::IdleMode));
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")));
    // A new group says whether it is private and has no id yet. The record of an edit further down
    // has the id instead and leaves "Private" out, since that can no longer change.
    const PeerElement added = changes().first().child("Row").child("Group");
    QCOMPARE(changes().first().value(QStringLiteral("Row/RowType")), QStringLiteral("AddRow"));
    QCOMPARE(childNames(added), QStringList({"Name", "Favourite", "Private"}));
    QCOMPARE(added.value(QStringLiteral("Name")), QStringLiteral("Marketing"));
    QCOMPARE(added.value(QStringLiteral("Favourite")), QStringLiteral("0"));
    QCOMPARE(added.value(QStringLiteral("Private")), QStringLiteral("0"));
    QVERIFY(waitForBook());
    const QVariant id = value(QStringLiteral("SELECT id FROM group_names WHERE name = 'Marketing' AND private = 0"));
    QVERIFY(id.isValid());

    // a public group: public ticked and fixed, the hint shown; a rename carries id, owner, department
    m_peer.clearReceived();
    editor.setupEditGroup(id.toString(), m_db);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.mode(), int(EditGroupWidget::EditMode));
    auto *isPublic = child<QCheckBox>(&editor, "checkBoxPublic");
    QVERIFY(isPublic->isChecked());
    QVERIFY(!isPublic->isEnabled());
    QVERIFY(child<QWidget>(&editor, "widgetInfoOfPublicGroup")->isVisible());
    child<QLineEdit>(&editor, "lineEdit")->setText(QStringLiteral("Marketing EU"));
    QTest::mouseClick(child<QCheckBox>(&editor, "checkBoxFavorite"), Qt::LeftButton);
    child<QPushButton>(&editor, "pushButtonOk")->click();
    QCOMPARE(updates.size(), 1);
    // Id, owner and department are not fields the user can edit. They have to be read from the
    // database at set-up and handed on unchanged with the new name.
    QCOMPARE(updates.first()->getGn_id(), id.toInt());
    QCOMPARE(updates.first()->getGn_owner(), 0);
    QCOMPARE(updates.first()->getGn_department(), 0);
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")));
    const PeerElement edited = changes().first().child("Row").child("Group");
    QCOMPARE(childNames(edited), QStringList({"GroupId", "Name", "Favourite"}));
    QCOMPARE(edited.value(QStringLiteral("Favourite")), QStringLiteral("1"));
    QVERIFY(waitForBook());
    QCOMPARE(value(QStringLiteral("SELECT name FROM group_names WHERE id = ?"), {id}).toString(),
             QStringLiteral("Marketing EU"));
    QCOMPARE(value(QStringLiteral("SELECT favorite FROM group_names WHERE id = ?"), {id}).toInt(), 1);

    // deleting shows the group read-only and goes at once
    m_peer.clearReceived();
    editor.setupDeleteGroup(id.toString(), m_db);
    QVERIFY(editor.isVisible());
    QVERIFY(!child<QLineEdit>(&editor, "lineEdit")->isEnabled());
    QVERIFY(!child<QCheckBox>(&editor, "checkBoxFavorite")->isEnabled());
    child<QPushButton>(&editor, "pushButtonOk")->click();
    QVERIFY(m_peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")));
    QCOMPARE(changes().first().value(QStringLiteral("Row/RowType")), QStringLiteral("DelRow"));
    QCOMPARE(changes().first().value(QStringLiteral("Row/Group/GroupId")), id.toString());
    // The group may be looked for only once the deletion has come back through the
    // synchronisation; the editor itself does not touch the database.
    QVERIFY(waitForBook());
    QVERIFY(!value(QStringLiteral("SELECT name FROM group_names WHERE id = ?"), {id}).isValid());

    // a group that is not there opens nothing
    editor.setupEditGroup(QStringLiteral("987654"), m_db);
    QVERIFY(!editor.isVisible());
}

void tst_ContactEditors::groupEditorRefusesAnEmptyName()
{
    EditGroupWidget editor;
    wire(&editor);
    editor.setupAddGroup();
    {
        ModalScript script;
        script.then(ModalScript::press(QMessageBox::Ok, &script));
        child<QPushButton>(&editor, "pushButtonOk")->click();
        QVERIFY(script.done());
        QCOMPARE(script.texts(),
                 QStringList({"A group must contain a valid <b>name</b>. <br>Supply a valid name for the group..."}));
    }
    // The editor stays open in its mode after the refusal, so that the user can enter a name and
    // press Ok again.
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.mode(), int(EditGroupWidget::AddMode));

    // Ok on an editor shown without a set-up: told, nothing sent
    editor.close();
    // Shown directly, the editor has no mode for Ok to act on. A name is typed in first, so that
    // the message comes from the missing mode and not from an empty name.
    editor.show();
    child<QLineEdit>(&editor, "lineEdit")->setText(QStringLiteral("x"));
    ModalScript wrong;
    wrong.then(ModalScript::press(QMessageBox::Ok, &wrong));
    child<QPushButton>(&editor, "pushButtonOk")->click();
    QCOMPARE(wrong.texts(), QStringList({"Something went wrong. Group was not added/modified."}));
    QVERIFY(!editor.isVisible());
    QVERIFY(linkRoundTrip(m_session->link, m_peer));
    QCOMPARE(changes().size(), 0);
}

void tst_ContactEditors::groupEditorStateBetweenOpenings()
{
    EditGroupWidget editor;
    // "Sales" is a public group, so this opening leaves the public box ticked and disabled and the
    // hint visible. The next opening, for a new group, must show none of it.
    editor.setupEditGroup(QString::number(m_sales), m_db);
    QVERIFY(child<QWidget>(&editor, "widgetInfoOfPublicGroup")->isVisible());
    child<QPushButton>(&editor, "pushButton")->click(); // the top bar's close clicks Cancel
    QVERIFY(!editor.isVisible());
    editor.setupAddGroup();
    QCOMPARE(child<QLineEdit>(&editor, "lineEdit")->text(), QString());
    for (const char *box : {"checkBoxPublic", "checkBoxFavorite"}) {
        QVERIFY(!child<QCheckBox>(&editor, box)->isChecked());
        QVERIFY(child<QCheckBox>(&editor, box)->isEnabled());
    }
    QVERIFY(!child<QWidget>(&editor, "widgetInfoOfPublicGroup")->isVisible());
    // The box is clicked on and off again: the hint has to follow each change, not just the first
    // one.
    QTest::mouseClick(child<QCheckBox>(&editor, "checkBoxPublic"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(&editor, "checkBoxPublic"), Qt::LeftButton);
    QVERIFY(!child<QWidget>(&editor, "widgetHandIco")->isVisible());
}

// ---- filter bar ----

namespace {

// The signal passes id and text by reference, so the slot takes them the same way and stores
// copies. The slot keeps a pointer to this object, which therefore must not be moved or copied and
// has to exist as long as the bar sends updates.
struct FilterLog
{
    QList<QPair<QVariant, QString>> updates;
    explicit FilterLog(MainSortFilterWidget *bar)
    {
        QObject::connect(bar, &MainSortFilterWidget::sendFilterUpdate, bar,
                         [this](QVariant &id, QString &text) { updates << qMakePair(id, text); });
    }
};

QStringList entries(MainSortFilterWidget *bar)
{
    auto *combo = bar->findChild<QComboBox *>(QStringLiteral("comboBoxChoseGroup"));
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

void tst_ContactEditors::filterBarEntries()
{
    // A remembered entry from earlier would be chosen in place of the favourites, so the stored
    // settings are removed before the bar is made.
    QSettings().remove(QStringLiteral("User"));
    MainSortFilterWidget bar;
    bar.resetOldConnection(catalogNumber);
    FilterLog log(&bar);
    bar.setupGroupComboBox();
    const QString indent(9, QLatin1Char(' '));
    // the groups under their heading, in the order the database gives them
    QStringList listed = entries(&bar);
    // Takes the rows from "from" up to but not including "to" and sorts them, because the order
    // inside a section is left to the database. For example, section(8, 10) gives the two rows
    // below "Public".
    const auto section = [&listed](int from, int to) {
        QStringList names = listed.mid(from, to - from);
        names.sort();
        return names;
    };
    QCOMPARE(listed.mid(0, 3), QStringList({"Favorites", "All Contacts", "Internal Numbers"}));
    QCOMPARE(section(3, 7), QStringList({indent + "Group 1", indent + "Group 2", indent + "Group 3", indent + "Group 4"}));
    QCOMPARE(listed.at(7), QStringLiteral("Public"));
    QCOMPARE(section(8, 10), QStringList({indent + "Board", indent + "Sales"}));
    QCOMPARE(listed.mid(10), QStringList({"Private", indent + "Friends"}));
    // The fixed entries have no constant row: "Public" is at 7 because three entries and four
    // groups come before it, and "Private" at 10 after two more.
    QCOMPARE(bar.fixedIndex(MainSortFilterWidget::PublicContacts), 7);
    QCOMPARE(bar.fixedIndex(MainSortFilterWidget::PrivateContacts), 10);
    // nothing stored: the favourites
    QCOMPARE(log.updates.size(), 1);
    // The id is 0 for "Favorites" and for "Public" alike, so a receiver has to look at the text to
    // tell the fixed entries apart. Only groups have an id of their own.
    QCOMPARE(log.updates.first().first.toInt(), 0);
    QCOMPARE(log.updates.first().second, QStringLiteral("Favorites"));

    auto *combo = child<QComboBox>(&bar, "comboBoxChoseGroup");
    combo->setCurrentIndex(combo->findData(m_sales));
    QCOMPARE(log.updates.size(), 2);
    QCOMPARE(log.updates.last().first.toInt(), m_sales);
    QCOMPARE(log.updates.last().second, indent + QStringLiteral("Sales"));

    // a rebuild while "Public" is chosen tells it once, and nothing of the rebuild
    combo->setCurrentIndex(7);
    log.updates.clear();
    bar.setupGroupComboBox();
    QCOMPARE(log.updates.size(), 1);
    QCOMPARE(log.updates.first().first.toInt(), 0);
    QCOMPARE(log.updates.first().second, QStringLiteral("Public"));
}

void tst_ContactEditors::filterBarRemembersTheEntry()
{
    QSettings settings;
    settings.remove(QStringLiteral("User"));
    {
        MainSortFilterWidget bar;
        bar.resetOldConnection(catalogNumber);
        bar.setupGroupComboBox();
        auto *combo = child<QComboBox>(&bar, "comboBoxChoseGroup");
        // Choosing an entry is enough to have it stored. The bar is gone at the end of this block,
        // so the bars below can know of the choice from the settings alone.
        combo->setCurrentIndex(combo->findData(m_friends));
    }
    QCOMPARE(settings.value(QStringLiteral("User/contacts_entry")).toString(),
             QStringLiteral("group:%1").arg(m_friends));

    // another group comes before it: the entry, not its old row, is chosen again after a restart
    const int extra = m_sync->addGroup(QStringLiteral("Auditors"), false);
    m_sync->announceChange(PeerSync::Book);
    QVERIFY(waitForBook());
    {
        MainSortFilterWidget bar;
        bar.resetOldConnection(catalogNumber);
        FilterLog log(&bar);
        bar.setupGroupComboBox();
        QCOMPARE(log.updates.size(), 1);
        QCOMPARE(log.updates.first().first.toInt(), m_friends);
    }

    // an old row is read once and kept as the entry it names
    settings.remove(QStringLiteral("User/contacts_entry"));
    settings.setValue(QStringLiteral("User/contacts_idx"), 1);
    {
        MainSortFilterWidget bar;
        bar.resetOldConnection(catalogNumber);
        FilterLog log(&bar);
        bar.setupGroupComboBox();
        QCOMPARE(log.updates.first().second, QStringLiteral("All Contacts"));
    }
    QVERIFY(!settings.contains(QStringLiteral("User/contacts_idx")));
    QCOMPARE(settings.value(QStringLiteral("User/contacts_entry")).toString(), QStringLiteral("fixed:All Contacts"));

    // a group that is gone leaves the favourites
    settings.setValue(QStringLiteral("User/contacts_entry"), QStringLiteral("group:%1").arg(extra + 1000));
    {
        MainSortFilterWidget bar;
        bar.resetOldConnection(catalogNumber);
        FilterLog log(&bar);
        bar.setupGroupComboBox();
        QCOMPARE(log.updates.first().second, QStringLiteral("Favorites"));
        // the main window's rebuild of its model applies the same entry again
        bar.restoreGroupIndex();
        QCOMPARE(log.updates.size(), 2);
        QCOMPARE(log.updates.last().second, QStringLiteral("Favorites"));
    }
}

void tst_ContactEditors::filterBarMenus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new MainSortFilterWidget(&window);
    layout->addWidget(bar);
    EditGroupWidget editor;
    bar->setEditGroupWidget(&editor);
    bar->resetOldConnection(catalogNumber);
    bar->setupGroupComboBox();
    window.resize(342, 40);
    window.show();
    QVERIFY(NtTry::exposed(&window));
    auto *combo = child<QComboBox>(bar, "comboBoxChoseGroup");
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The point is in the coordinates of the list's viewport, and the same one is used for the
    // mouse event and for the menu request, so both mean the same row.
    const auto rightClick = [&](int row) {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        // the release of a right click must not choose the entry
        const int before = combo->currentIndex();
        QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QCOMPARE(combo->currentIndex(), before);
        bar->onCustomMenuRequested(at);
    };

    rightClick(bar->fixedIndex(MainSortFilterWidget::AllContacts));
    QVERIFY(bar->fixedEntryMenu()->isVisible());
    // A fixed entry can be neither edited nor deleted nor made a favourite, so its menu offers a
    // new group and nothing else.
    QCOMPARE(bar->fixedEntryMenu()->actions().size(), 1);
    QCOMPARE(bar->fixedEntryMenu()->actions().first()->text(), QStringLiteral("Add &new group"));
    bar->fixedEntryMenu()->hide();

    // Friends is a favourite group: its menu offers the removal, and the choice sends the value read
    const int friendsRow = combo->findData(m_friends);
    rightClick(friendsRow);
    QVERIFY(bar->groupMenu()->isVisible());
    QStringList texts;
    for (QAction *a : bar->groupMenu()->actions())
        if (!a->isSeparator())
            texts << a->text();
    QCOMPARE(texts, QStringList({"Add &new group", "Remove from favorites", "&Edit group", "Delete g&roup"}));
    QSignalSpy favourite(bar, &MainSortFilterWidget::sendUpdateOfGroupsFavoriteProperty);
    bar->favoriteAction()->trigger();
    QCOMPARE(favourite.count(), 1);
    QCOMPARE(favourite.at(0), QList<QVariant>({QString::number(m_friends), 1}));
    bar->groupMenu()->hide();

    rightClick(combo->findData(m_sales));
    QCOMPARE(bar->favoriteAction()->text(), QStringLiteral("Add to favorites"));
    // "edit" opens the group editor on that group
    bar->groupMenu()->actions().at(2)->trigger();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.mode(), int(EditGroupWidget::EditMode));
    QCOMPARE(editor.groupId(), m_sales);
    bar->groupMenu()->hide();
    combo->hidePopup();
}

void tst_ContactEditors::filterBarWithoutDatabase()
{
    MainSortFilterWidget bar;
    QSignalSpy failed(&bar, &MainSortFilterWidget::errorWhileConnecting);
    // No database can be opened under this name. The bar reports that once and still lists its
    // five fixed entries, without any groups.
    bar.resetOldConnection(QStringLiteral("../not-a-user"));
    QCOMPARE(failed.count(), 1);
    bar.setupGroupComboBox();
    QCOMPARE(entries(&bar), QStringList({"Favorites", "All Contacts", "Internal Numbers", "Public", "Private"}));
    // the bar gave the thread's connection back: the tests' own handle must open again
    bar.clearOldDBConnection(QStringLiteral("../not-a-user"));
    QVERIFY(DBConnection::openDBConnection(m_db, catalogNumber));
}

// ---- pictures ----

void tst_ContactEditors::screenshots()
{
    // The lambdas return new widgets that are open and filled and do not delete them. This one has
    // a public contact with two rows, so the picture shows the short codes and levels as well as
    // the number fields.
    shotsInBothLooks(QStringLiteral("contacts-editor-new"), [this](bool) -> QWidget * {
        auto *form = new AddContactForm;
        form->setVipAvailable(true);
        openNew(*form);
        form->setupNewContactName(QStringLiteral("Zoe Example"));
        form->setupNewContactNumber(QStringLiteral("600111222"));
        child<QPushButton>(form, "pushButtonAddField")->click();
        QTest::mouseClick(child<QCheckBox>(form, "checkBoxPublicContact"), Qt::LeftButton);
        return form;
    });
    shotsInBothLooks(QStringLiteral("contacts-editor-edit"), [this](bool) -> QWidget * {
        auto *form = new AddContactForm;
        openEdit(*form, 3);
        return form;
    });
    shotsInBothLooks(QStringLiteral("contacts-group-editor"), [this](bool) -> QWidget * {
        auto *editor = new EditGroupWidget;
        editor->setupEditGroup(QString::number(m_sales), m_db);
        return editor;
    });
    shotsInBothLooks(QStringLiteral("contacts-filter-bar"), [](bool dark) -> QWidget * {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *bar = new MainSortFilterWidget(window);
        layout->addWidget(bar);
        layout->addStretch();
        bar->resetOldConnection(catalogNumber);
        bar->setupGroupComboBox();
        window->resize(342, 300);
        window->show();
        // the picture is still taken: a window never shown is recorded as the test's failure
        QTest::qVerify(NtTry::exposed(window), "window shown", "", __FILE__, __LINE__);
        auto *combo = child<QComboBox>(bar, "comboBoxChoseGroup");
        combo->showPopup();
        // the popup drawn whole, its opening effect over
        QTest::qVerify(PaintWait::paintedAgain(combo->view()), "popup painted", "", __FILE__, __LINE__);
        // The open list is a window of its own and would not be in the picture of the returned
        // window. It is saved here separately, which is why this lambda needs to know the look,
        // and closed before the window is returned.
        WindowShots::save(combo->view(), QStringLiteral("contacts-filter-list"), dark);
        combo->hidePopup();
        return window;
    });
}

QTEST_MAIN(tst_ContactEditors)
#include "tst_contacteditors.moc"
