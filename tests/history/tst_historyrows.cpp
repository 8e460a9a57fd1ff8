// The rows of the history list as a person meets them: the painted texts with their highlights,
// the live row widget and how its presses become exactly one signal each, the delegate's routing
// of those signals to the main window's actions, the header row, and screenshots of history and
// contact lists built by ModelsEditor from a real database file.

#include "../contacts/contactsfixture.h"
#include "documentlines.h"
#include "richtextlinks.h"
#include "appglobals.h"
#include "bookgenerator.h"
#include "groupform.h"
#include "historyfixture.h"
#include "historyitemdelegate.h"
#include "historyitemform.h"
#include "historyitemrole.h"
#include "historyrowpainting.h"
#include "modelseditor.h"
#include "pushbuttonowntooltip.h"
#include "subscriberstextwidget.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace HistoryItemRole;

Q_DECLARE_METATYPE(QStandardItem *)

namespace {

const int kWait = 20000;
using Roles = QMap<int, QVariant>;

// The list view of the main window as the rows need it: presses and double clicks in it are
// handed to the delegate, which passes them to the row's widget.
class RowsView : public QTreeView
{
    Q_OBJECT
public:
    explicit RowsView(HistoryItemDelegate *delegate, QWidget *parent = nullptr)
        : QTreeView(parent)
    {
        setItemDelegate(delegate);
        delegate->setParent(this);
        setHeaderHidden(true);
        setIndentation(0);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setMouseTracking(true);
        connect(this, &RowsView::pressedAt, delegate, &HistoryItemDelegate::mousePressEvent_LMB);
        connect(this, &RowsView::doubleClicked, delegate, &HistoryItemDelegate::mouseDoubleClickEventLMB);
    }

signals:
    void pressedAt(QPoint globalPos);
    void doubleClicked(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            emit pressedAt(e->globalPos());
        QTreeView::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        emit doubleClicked(e);
        QTreeView::mouseDoubleClickEvent(e);
    }
};

QString packageText(const std::shared_ptr<LMBWidgetPackage> &package)
{
    return package->getContactId().isEmpty() ? package->getNumber() : package->getContactId();
}

// Every action the delegate asks the main window for, in order, as "signal(arguments)".
QStringList *recordActions(HistoryItemDelegate *d, QStringList *log)
{
    using P = std::shared_ptr<LMBWidgetPackage>;
    const auto say = [log](const QString &name, const QStringList &args) {
        log->append(name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'));
    };
    QObject::connect(d, &HistoryItemDelegate::LMBclickedOnItem, d, [say](P p) { say("LMBclickedOnItem", {packageText(p)}); });
    QObject::connect(d, &HistoryItemDelegate::LMBclickedOnUnknownItem, d,
                     [say](P p) { say("LMBclickedOnUnknownItem", {packageText(p)}); });
    QObject::connect(d, &HistoryItemDelegate::buttonCallClicked, d,
                     [say](QVariant v) { say("buttonCallClicked", {v.toString()}); });
    QObject::connect(d, &HistoryItemDelegate::buttonCallClickedForUnknown, d,
                     [say](QString v) { say("buttonCallClickedForUnknown", {v}); });
    QObject::connect(d, &HistoryItemDelegate::buttonMessageClicked, d,
                     [say](QVariant v) { say("buttonMessageClicked", {v.toString()}); });
    QObject::connect(d, &HistoryItemDelegate::buttonMessageClickedForUnknown, d,
                     [say](QVariant v) { say("buttonMessageClickedForUnknown", {v.toString()}); });
    QObject::connect(d, &HistoryItemDelegate::showCallWidgetCtId, d,
                     [say](QString id, bool now) { say("showCallWidgetCtId", {id, now ? "true" : "false"}); });
    QObject::connect(d, &HistoryItemDelegate::showCallWidgetForUnknown, d,
                     [say](QString n, QString name) { say("showCallWidgetForUnknown", {n, name}); });
    QObject::connect(d, &HistoryItemDelegate::showCallWidgetForUnknownInternational, d,
                     [say](QString n, QString name) { say("showCallWidgetForUnknownInternational", {n, name}); });
    QObject::connect(d, &HistoryItemDelegate::buttonConferenceAdd, d,
                     [say](QString n, QString text) { say("buttonConferenceAdd", {n, text}); });
    QObject::connect(d, &HistoryItemDelegate::sendRequestForVideoStreamLink, d,
                     [say](QString id, bool door) { say("sendRequestForVideoStreamLink", {id, door ? "door" : "camera"}); });
    QObject::connect(d, &HistoryItemDelegate::blockLMBWidget, d, [say] { say("blockLMBWidget", {}); });
    return log;
}

// the texts of a document drawn in one colour, joined
QString textsInColor(const QTextDocument &document, const QColor &color)
{
    QString found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().foreground().color() == color) {
                if (!found.isEmpty())
                    found += QLatin1Char('|');
                found += QString(fragment.text()).replace(QChar::Nbsp, QLatin1Char(' '));
            }
        }
    }
    return found;
}

QString plainTextOf(const QTextDocument &document)
{
    QString text = document.toPlainText();
    // images (the state picture behind the extension) are not text
    return text.replace(QChar::LineSeparator, QLatin1Char('\n'))
        .replace(QChar::Nbsp, QLatin1Char(' '))
        .remove(QChar::ObjectReplacementCharacter);
}

// pixels of the badge's red in a rectangle of an image
int redPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++count;
        }
    }
    return count;
}

// Clicks the middle of the first linked picture whose target starts with the text (the link
// finder of the phone-book tests aims at a fragment's left edge, which for a picture right behind
// another picture is the other one).
bool clickImageLink(QTextBrowser *browser, const QString &targetStart)
{
    const QRect picture = firstCharacterRect(
        browser, [&targetStart](const QTextCharFormat &format) { return format.anchorHref().startsWith(targetStart); });
    if (picture.isNull())
        return false;
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, picture.center());
    return true;
}

// the innermost widget under the name of a row, where a person presses to open the row
QWidget *nameTarget(HistoryItemForm *form, QPoint *at)
{
    QWidget *description = form->description();
    const QPoint onName(20, 8);
    QWidget *deepest = description->childAt(onName);
    QWidget *target = deepest ? deepest : description;
    *at = target->mapFrom(description, onName);
    return target;
}

// a row widget as the delegate fills it, in a frame as wide as a list
struct FormInFrame
{
    std::unique_ptr<QWidget> frame{new QWidget};
    HistoryItemForm *form;
    QImage stateImage{QStringLiteral(":/Icons/mobile/drawable-xhdpi/phone_green.png")};
    QIcon messageIcon{QStringLiteral(":/Icons/mobile/drawable-mdpi/chat_green_sms.png")};

    explicit FormInFrame(const QString &itemText = QStringLiteral("12"), int unread = 0)
    {
        auto *layout = new QVBoxLayout(frame.get());
        layout->setContentsMargins(0, 0, 0, 0);
        form = new HistoryItemForm(frame.get());
        layout->addWidget(form);
        frame->resize(360, 50);
        form->setItemText(itemText);
        form->setIdExtNo(QStringLiteral("512"));
        form->setHistoryType(2);
        form->setMobileOn(true);
        form->setUnreadCount(unread);
        form->setupCallButton(&stateImage, QStringLiteral("Incoming call"));
        form->setupMessageButton(&messageIcon, QStringLiteral("Click"));
        form->setupSubscInfoLabel(QStringLiteral("Ann Smith"), QStringLiteral("201"), QStringLiteral("201"),
                                  QStringLiteral("Internal"), QStringLiteral("In the office"), nullptr, &stateImage,
                                  QStringLiteral(" Incoming call"), nullptr, QStringLiteral("12:30"), 0,
                                  QStringLiteral("512"));
        frame->show();
        QVERIFY(NtTry::exposed(frame.get()));
    }
    // the innermost widget under the middle of the description, where a person would press
    QWidget *textTarget(QPoint *at) const { return nameTarget(form, at); }
};

// A right press on a fresh row, whose single click is decided one double-click interval later:
// by the time its click comes, every click pressed before it has been decided too.
void waitForALaterClick()
{
    // while participants are picked a press picks rather than opens the card
    const bool picking = AppGlobals::isConferenceSelectionMode();
    AppGlobals::setConferenceSelectionMode(false);
    const auto restore = qScopeGuard([picking] { AppGlobals::setConferenceSelectionMode(picking); });
    FormInFrame marker;
    QSignalSpy single(marker.form, &HistoryItemForm::LMBclickedOnItem);
    QPoint at;
    QTest::mousePress(marker.textTarget(&at), Qt::RightButton, Qt::NoModifier, at);
    QTRY_COMPARE_WITH_TIMEOUT(single.count(), 1, 20000);
}

// the presence the main window writes on the rows, by the rows' display text (idextno)
void writePresence(QStandardItem *parent, const QMap<QString, Roles> &presence)
{
    for (int r = 0; r < parent->rowCount(); ++r) {
        QStandardItem *item = parent->child(r);
        const Roles roles = presence.value(item->text());
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            item->setData(it.value(), it.key());
        writePresence(item, presence);
    }
}

} // namespace

class tst_HistoryRows : public TestSupport::UserDatabaseTest
{
    Q_OBJECT

public:
    tst_HistoryRows() : UserDatabaseTest(6000) {}

private:
    // no link of a row reaches the desktop during the tests
    ContactsFixture::UrlCatcher m_urls;

    QString minutesAgo(int minutes) const
    {
        return QDateTime::currentDateTime().addSecs(-60 * minutes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // A phone book and a history with every kind of row: known contacts (one unread, one with a
    // camera, a door phone), a contact found through its number, numbers nobody has (national,
    // international, with unread texts), a group conversation.
    void fillRows()
    {
        using namespace HistoryFixture;
        contact(m_db, 12, "Ann Smith", "201", {"48221000201"});
        contact(m_db, 13, "Bert Kowalski", "202", {"48221000202"});
        contact(m_db, 14, "Celina Nowak", "203", {"48221000203"}, 1);
        contact(m_db, 15, "Main gate", "300", {});
        contact(m_db, 16, "Dariusz Lis", QVariant(QVariant::String), {"48601200300"}, 1);
        contact(m_db, 17, QString::fromUtf8("Ewa Zielińska"), "205", {"48221000205"}, 1);
        contact(m_db, 18, QString::fromUtf8("Filip Wójcik"), "206", {"48221000206", "48601777888"});
        contact(m_db, 19, "Hanna Mazur", "207", {"48221000207"});
        group(m_db, 1, "Sales", true, {12, 13, 19});
        group(m_db, 2, "Warehouse", false, {15, 18});
        history(m_db, minutesAgo(3), 1, 3, "201", 1, "Ann Smith");
        history(m_db, minutesAgo(8), 2, 17, "202", 0, QString(), "See you at three");
        history(m_db, minutesAgo(15), 2, 17, "202", 1, QString(), "Quarterly figures are in", "conf7", 1,
                "Sales team");
        history(m_db, minutesAgo(14), 2, 18, "201", 0, QString(), "Thanks", "conf7", 1, "Sales team");
        history(m_db, minutesAgo(25), 1, 1, "203", 0, "Celina Nowak");
        history(m_db, minutesAgo(40), 1, 2, "300", 0, "Main gate");
        history(m_db, minutesAgo(70), 2, 19, "48501999888", 1, "Courier", "Parcel at the front desk");
        history(m_db, minutesAgo(71), 2, 19, "48501999888", 1, "Courier", "Parcel on its way");
        history(m_db, minutesAgo(60 * 26), 1, 2, "48601200300", 0, QString(), QString(), QString(), 0, QString(),
                "International");
        history(m_db, minutesAgo(60 * 30), 1, 2, "48227001122", 0, "Reception", QString(), QString(), 0, QString(),
                "National");
        history(m_db, minutesAgo(60 * 50), 1, 3, "4930123456", 0, "Berlin office", QString(), QString(), 0,
                QString(), "International");
        for (int i = 0; i < 12; ++i)
            history(m_db, minutesAgo(60 * 24 * 45 + i), 2, 17, "205", 1, QString(), QStringLiteral("Note %1").arg(i));
    }

    static QMap<QString, Roles> presence()
    {
        return {
            {"512", {{AppState, "AVAILABLE"}, {PhoneState, "FREE"}, {CustomState, 3},
                     {AppInfo, "In the office until 16:00, plan on www.example.com/plan"}}},
            {"513", {{AppState, "BUSY"}, {PhoneState, "BUSY"}, {DndState, "On"}, {MobileOn, 1}}},
            {"514", {{AppState, "BRB"}, {PhoneState, "CALL"}, {Camera, 1}, {AppInfo, "Back at 2 pm"}}},
            {"515", {{DoorState, 1}, {PhoneState, "FREE"}}},
            {"517", {{AppState, "UNAVAILABLE"}, {PhoneState, "OFF"}, {MobileOn, 1}}},
            {"519", {{AppState, "AVAILABLE"}, {PhoneState, "RING"}}},
        };
    }

    // one history build appended the way the main window does it, with presence on the rows
    void buildHistory(QStandardItemModel &model, const QString &search = QString())
    {
        ModelsEditor editor;
        QSignalSpy spy(&editor, &ModelsEditor::appendHmodel);
        editor.setupHistoryModel(search, false, {});
        QVERIFY(spy.wait(kWait));
        QList<QStandardItem *> items = spy.at(0).at(0).value<QList<QStandardItem *>>();
        if (spy.at(0).at(1).toBool())
            items << ModelsEditor::makeMarkerItem(emptyConferenceListMarker());
        items << ModelsEditor::makeMarkerItem(emptyMarker());
        model.clear();
        model.appendColumn(items);
        editor.appendCompleted();
        writePresence(model.invisibleRootItem(), presence());
    }

    void fillContacts(QStandardItemModel &model, ModelsEditor::ListKind list, const QString &search)
    {
        ModelsEditor editor;
        QSignalSpy spy(&editor, &ModelsEditor::contactsFilled);
        editor.clearContactModel(&model);
        editor.setContactsFromAllQueryToModel(&model, 0, editor.listName(list), search, ModelsEditor::NewFill);
        QVERIFY(spy.wait(kWait));
        writePresence(model.invisibleRootItem(), presence());
    }

    static QModelIndex rowNamed(const QAbstractItemModel &model, const QString &name,
                                const QModelIndex &parent = QModelIndex())
    {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex index = model.index(r, 0, parent);
            if (index.data(Name).toString() == name)
                return index;
            const QModelIndex inside = rowNamed(model, name, index);
            if (inside.isValid())
                return inside;
        }
        return QModelIndex();
    }

    // the list in a window as wide as the main window's
    static QWidget *listWindow(QStandardItemModel *model, HistoryItemDelegate **delegate, RowsView **view,
                               int height = 560)
    {
        auto *window = new QWidget;
        window->setWindowTitle(QStringLiteral("Recents"));
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *d = new HistoryItemDelegate;
        auto *v = new RowsView(d, window);
        v->setModel(model);
        v->expandAll();
        layout->addWidget(v);
        window->resize(380, height);
        window->show();
        if (!NtTry::exposed(window))
            qWarning() << "the list window was not exposed";
        d->setScrollBarVisible(v->verticalScrollBar()->isVisible());
        *delegate = d;
        *view = v;
        return window;
    }

private slots:
    void initTestCase()
    {
        UserDatabaseTest::initTestCase();
        ContactsFixture::useRunFolders(m_dir, "NimbletalkerHistoryRowsTest");
        qRegisterMetaType<QList<QStandardItem *>>("QList<QStandardItem*>");
        qRegisterMetaType<std::shared_ptr<LMBWidgetPackage>>();
    }

    void init()
    {
        nextUser();
        AppGlobals::setButtonOrder(3);
        AppGlobals::setConferenceSelectionMode(false);
        AppGlobals::setDoubleClickFunction(0);
        QVERIFY(DBConnection::openDBConnection(m_db));
        BookGenerator::prepareSchema(m_db);
    }

    void cleanup()
    {
        AppGlobals::setConferenceSelectionMode(false);
        UserDatabaseTest::cleanup();
    }

    // ---- texts of a painted row ----

    void colorPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("html");
        const QString grey = QStringLiteral("<span style=\" color:#464646;\">%1</span>");
        const QString red = QStringLiteral("<span style=\" color:red;\">%1</span>");
        QTest::newRow("no pattern") << "Joanna" << "" << "Joanna";
        QTest::newRow("no hit") << "Joanna" << "xy" << "Joanna";
        QTest::newRow("first hit only, case-blind") << "Joanna Hanna" << "ANN"
                                                    << grey.arg("Jo") + red.arg("ann") + grey.arg("a Hanna");
        QTest::newRow("hit at the start") << "Anna" << "an" << grey.arg("") + red.arg("An") + grey.arg("na");
        QTest::newRow("mark-up without a hit is text") << "<b>Bob</b> & Co" << "" << "&lt;b&gt;Bob&lt;/b&gt; &amp; Co";
        QTest::newRow("each part escaped") << "<i>x</i>\"<b>" << "x</i>"
                                           << grey.arg("&lt;i&gt;") + red.arg("x&lt;/i&gt;")
                                                  + grey.arg("&quot;&lt;b&gt;");
    }

    void colorPattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, html);
        QCOMPARE(HistoryItemDelegate::colorPattern(text, pattern), html);
    }

    // What a row says and what it marks: the search hit in red, addresses in the status text in
    // blue, outside texts as text, a long name cut before its highlight.
    void rowTexts_data()
    {
        QTest::addColumn<Roles>("roles");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("blue");

        QTest::newRow("contact with a status text")
            << Roles{{Name, "Ann Smith"}, {ExtNo, "201"}, {AppInfo, "Back at 3 &lt;soon&gt;, www.example.com/plan"}} << ""
            << "Ann Smith   201\nBack at 3 <soon>, www.example.com/plan" << "" << " 201|www.example.com/plan";
        QTest::newRow("hit in the name") << Roles{{Name, "Joanna"}, {ExtNo, "301"}} << "ann" << "Joanna   301\n"
                                         << "ann" << " 301";
        // the rest of a highlighted text is grey, like a name
        QTest::newRow("hit in the extension") << Roles{{Name, "Joanna"}, {ExtNo, "301"}} << "01" << "Joanna   301\n"
                                              << "01" << " ";
        QTest::newRow("mark-up in name and status stays text")
            << Roles{{Name, "<b>Bob</b> & Co"}, {ExtNo, "202"}, {AppInfo, "&lt;a href='x'&gt;x&lt;/a&gt;"}} << "bob"
            << "<b>Bob</b> & Co   202\n<a href='x'>x</a>" << "Bob" << " 202";
        QTest::newRow("a long name is cut before its hit")
            << Roles{{Name, "Maximilian Alexander Konstantin Wolfgang Friedrich Kowalski-Nowakowski"}, {ExtNo, "203"}}
            << "nowakowski" << "" << "" << " 203";
        QTest::newRow("number only, with a name")
            << Roles{{Name, "Courier"}, {CNumber, "48501999888"}, {PhoneNumber0, "48501999888"}} << "999"
            << "Courier  \n 48501999888" << "999" << " ";
        QTest::newRow("number only, without a name") << Roles{{CNumber, "48227001122"}} << "" << "48227001122  " << ""
                                                     << "";
        QTest::newRow("group conversation: no id on the second line")
            << Roles{{Name, "Sales team"}, {ExtNo, "conf7"}, {ContactId, "UCONFconf7"}} << "" << "Sales team  \n"
            << "" << "";
    }

    void rowTexts()
    {
        QFETCH(Roles, roles);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, red);
        QFETCH(QString, blue);
        QStandardItemModel model;
        auto *item = new QStandardItem(QStringLiteral("512"));
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            item->setData(it.value(), it.key());
        item->setData(Entry, RowKind);
        model.appendRow(item);
        HistoryItemDelegate delegate;
        delegate.setSearchPattern(pattern);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 360, 40);
        QTextDocument document;
        delegate.rowDocument(document, option, model.index(0, 0));
        if (text.isEmpty()) {
            // cut to what fits: the start of the name, never the hit behind it
            QVERIFY(plainTextOf(document).startsWith(QStringLiteral("Maximilian")));
            QVERIFY(!plainTextOf(document).contains(QStringLiteral("Nowakowski")));
        } else {
            QCOMPARE(plainTextOf(document), text);
        }
        QCOMPARE(textsInColor(document, Qt::red), red);
        QCOMPARE(textsInColor(document, QColor(QStringLiteral("#3F51B5"))), blue);
    }

    // A name too wide for its row is cut with "…" as it is drawn, regular or bold (an unread row),
    // so the extension, the pictures and the camera stay on the first line and the status text on
    // the second; a name that fits stays whole.
    void longNamesKeepTheFirstLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("unread");
        QTest::addColumn<int>("camera");
        QTest::addColumn<int>("viewWidth");
        QTest::addColumn<bool>("cut");
        const QString polish = QStringLiteral("Próba kodowania ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż — koniec");
        QTest::newRow("wide letters") << polish << 0 << 0 << 280 << true;
        QTest::newRow("wide letters, bold") << polish << 4 << 0 << 280 << true;
        QTest::newRow("capitals, bold, with the camera")
            << QStringLiteral("WWWW MMMM WWWW MMMM WWWW MMMM WWWW") << 12 << 1 << 360 << true;
        QTest::newRow("one word") << QStringLiteral("Wolfeschlegelsteinhausenbergerdorff") << 0 << 0 << 280 << true;
        QTest::newRow("a name that fits, bold") << QStringLiteral("Ann Smith") << 3 << 1 << 280 << false;
    }

    void longNamesKeepTheFirstLine()
    {
        QFETCH(QString, name);
        QFETCH(int, unread);
        QFETCH(int, camera);
        QFETCH(int, viewWidth);
        QFETCH(bool, cut);
        QStandardItemModel model;
        auto *item = new QStandardItem(QStringLiteral("512"));
        item->setData(name, Name);
        item->setData(QStringLiteral("4711"), ExtNo);
        item->setData(QStringLiteral("FREE"), PhoneState);
        item->setData(QStringLiteral("Back at three"), AppInfo);
        item->setData(unread, UnreadCount);
        item->setData(camera, Camera);
        item->setData(Entry, RowKind);
        model.appendRow(item);
        HistoryItemDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, viewWidth, 40);
        QTextDocument document;
        delegate.rowDocument(document, option, model.index(0, 0));
        const QString text = plainTextOf(document);
        QCOMPARE(lineOfText(document, QStringLiteral("4711")), 0);
        QCOMPARE(lineOfText(document, QStringLiteral("Back at three")), 1);
        if (!cut) {
            QVERIFY2(text.startsWith(name + QStringLiteral(" ")), qPrintable(text));
            return;
        }
        const int mark = text.indexOf(QChar(0x2026));
        QVERIFY2(mark > 0, qPrintable(text));
        QVERIFY2(name.startsWith(text.left(mark)), qPrintable(text));
        // measured as painted: no taller than the same row with a short name
        const QSize cutRow = delegate.sizeHint(option, model.index(0, 0));
        item->setData(QStringLiteral("Ann"), Name);
        QCOMPARE(cutRow, delegate.sizeHint(option, model.index(0, 0)));
    }

    // The camera link of a row stays one link, whatever the row's id holds.
    void cameraLinkOfARow()
    {
        QStandardItemModel model;
        auto *item = new QStandardItem(QStringLiteral("5'12\"><x"));
        item->setData("Ann", Name);
        item->setData("201", ExtNo);
        item->setData(1, Camera);
        model.appendRow(item);
        HistoryItemDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 360, 40);
        QTextDocument document;
        delegate.rowDocument(document, option, model.index(0, 0));
        const QStringList anchors = ContactsFixture::anchors(&document);
        QCOMPARE(anchors.size(), 1);
        QVERIFY(anchors.first().startsWith(QStringLiteral("camera:5")));
        QCOMPARE(plainTextOf(document), QStringLiteral("Ann   201\n"));
    }

    // The badge in the painted row and in its widget: red with the count, none without unread
    // events or while participants are picked; the date ends at its rectangle's right edge.
    void badgeAndDate_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<bool>("picking");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("bold");
        QTest::newRow("none") << 0 << false << "" << false;
        QTest::newRow("one") << 1 << false << "1" << false;
        QTest::newRow("nine") << 9 << false << "9" << false;
        QTest::newRow("fifteen") << 15 << false << "9" << true;
        QTest::newRow("while picking") << 15 << true << "" << false;
    }

    void badgeAndDate()
    {
        QFETCH(int, unread);
        QFETCH(bool, picking);
        QFETCH(QString, badge);
        QFETCH(bool, bold);
        if (!badge.isEmpty()) {
            bool isBold = false;
            QCOMPARE(HistoryRowPainting::badgeText(unread, &isBold), badge);
            QCOMPARE(isBold, bold);
        }
        AppGlobals::setConferenceSelectionMode(picking);

        QStandardItemModel model;
        auto *item = new QStandardItem(QStringLiteral("512"));
        item->setData("Ann Smith", Name);
        item->setData("201", ExtNo);
        item->setData(unread, UnreadCount);
        item->setData(Entry, RowKind);
        item->setData("14 Mar 2019(Th)", StartTime);
        model.appendRow(item);
        HistoryItemDelegate *delegate = nullptr;
        RowsView *view = nullptr;
        std::unique_ptr<QWidget> window(listWindow(&model, &delegate, &view, 120));
        const QRect row = view->visualRect(model.index(0, 0));
        const QRect right = delegate->rightIconRect(view->rect().width());
        const QImage shot = view->viewport()->grab().toImage();
        const QRect disc = QRect(right.x() - 8, right.y() + 12, 10, 10).translated(row.topLeft());
        QCOMPARE(redPixels(shot, disc) > 20, !badge.isEmpty());

        FormInFrame f(QStringLiteral("12"), unread);
        const QImage formShot = f.form->grab().toImage();
        QCOMPARE(redPixels(formShot, f.form->badgeRect()) > 20, !badge.isEmpty());
        // a long date grows to the left and still ends where its rectangle ends
        const QRect date = f.form->dateRect();
        QCOMPARE(date.right(), f.form->rect().right() - 22 + 19);
        QVERIFY(date.width() >= QFontMetrics(QFont(f.form->font().family(), 7)).horizontalAdvance("12:30") - 1);
    }

    // ---- the row widget ----

    void formLayoutByButtonOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("callColumn"); // -1: hidden
        QTest::addColumn<int>("messageColumn");
        QTest::addColumn<int>("callRowSpan");
        QTest::newRow("1: call, message") << 1 << 0 << 2 << 1;
        QTest::newRow("2: message, call") << 2 << 2 << 0 << 1;
        QTest::newRow("3: message, call at the top right") << 3 << 2 << 0 << 2;
        QTest::newRow("4: call only") << 4 << 0 << -1 << 1;
    }

    void formLayoutByButtonOrder()
    {
        QFETCH(int, order);
        QFETCH(int, callColumn);
        QFETCH(int, messageColumn);
        QFETCH(int, callRowSpan);
        AppGlobals::setButtonOrder(order);
        FormInFrame f;
        auto *grid = qobject_cast<QGridLayout *>(f.form->findChild<QWidget *>(QStringLiteral("widget"))->layout());
        QVERIFY(grid);
        const auto place = [grid](QWidget *w, int *rowSpan = nullptr) {
            int row = 0, column = -1, rows = 0, columns = 0;
            const int at = grid->indexOf(w);
            if (at < 0 || w->isHidden())
                return -1;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            if (rowSpan)
                *rowSpan = rows;
            return column;
        };
        int span = 0;
        QCOMPARE(place(f.form->callButton(), &span), callColumn);
        QCOMPARE(span, callRowSpan);
        QCOMPARE(place(f.form->messageButton()), messageColumn);
        QCOMPARE(place(f.form->description()), 1);
        if (order == 3) {
            const int at = grid->indexOf(f.form->callButton());
            QCOMPARE(grid->itemAt(at)->alignment(), Qt::AlignTop);
        }
        // a hidden message button never speaks
        QSignalSpy message(f.form, &HistoryItemForm::buttonMessageClicked);
        QTest::mouseClick(f.form->messageButton(), Qt::LeftButton);
        QCOMPARE(message.count(), messageColumn < 0 ? 0 : 1);
    }

    // A click forwarded by the view is acted on at once; the form's own press of the same click is
    // nothing more. A press on a button is left to the button, a press outside closes the form.
    void formForwardedClickIsOneClick()
    {
        FormInFrame f;
        QSignalSpy single(f.form, &HistoryItemForm::LMBclickedOnItem);
        QSignalSpy leftPress(f.form, &HistoryItemForm::RMBclickedOnItem);
        QPoint at;
        QWidget *target = f.textTarget(&at);
        const QPoint global = target->mapToGlobal(at);
        f.form->mousePressEventFromTreeView(global);
        QCOMPARE(single.count(), 1);
        QVERIFY(f.form->isHighlighted());
        const auto package = single.at(0).at(0).value<std::shared_ptr<LMBWidgetPackage>>();
        QCOMPARE(package->getPosition(), global);
        QCOMPARE(package->getName(), QStringLiteral("Ann Smith"));
        QCOMPARE(package->getNumber(), QStringLiteral("201"));
        QCOMPARE(package->getContactId(), QStringLiteral("12"));
        QCOMPARE(package->getItemText(), QStringLiteral("512"));
        QCOMPARE(package->getNumberKind(), QStringLiteral("Internal"));
        QCOMPARE(package->getHistoryType(), 2);
        QVERIFY(package->isLocalizationAvailable());

        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
        waitForALaterClick();
        QCOMPARE(single.count(), 1);
        QCOMPARE(leftPress.count(), 0);

        const QWidget *call = f.form->callButton();
        f.form->mousePressEventFromTreeView(call->mapToGlobal(call->rect().center()));
        QCOMPARE(single.count(), 1);
        f.form->mousePressEventFromTreeView(f.form->mapToGlobal(QPoint(-40, -40)));
        QCOMPARE(single.count(), 1);
        QVERIFY(!f.form->isVisible());
    }

    // A right press decides its single click after the double-click interval; a double click in
    // between replaces it, hides the search and closes the row.
    void formRightPressAndDoubleClick()
    {
        FormInFrame f;
        QSignalSpy single(f.form, &HistoryItemForm::LMBclickedOnItem);
        QPoint at;
        QWidget *target = f.textTarget(&at);
        QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
        QCOMPARE(single.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(single.count(), 1, 20000);
        waitForALaterClick();
        QCOMPARE(single.count(), 1);

        FormInFrame g;
        QSignalSpy gSingle(g.form, &HistoryItemForm::LMBclickedOnItem);
        QSignalSpy gDouble(g.form, &HistoryItemForm::doubleClickedOnItem);
        QSignalSpy hideSearch(g.form, &HistoryItemForm::hideSearchWidget);
        target = g.textTarget(&at);
        QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
        waitForALaterClick();
        QCOMPARE(gSingle.count(), 0);
        QCOMPARE(gDouble.count(), 1);
        QCOMPARE(gDouble.at(0).at(0).value<std::shared_ptr<LMBWidgetPackage>>()->getHistoryType(), 0);
        QCOMPARE(hideSearch.count(), 1);
        QVERIFY(!g.form->isVisible());
    }

    // The buttons act when released: left on the call or the message button, right on either
    // opens the card.
    void formButtons()
    {
        FormInFrame f;
        QSignalSpy call(f.form, &HistoryItemForm::buttonCallClicked);
        QSignalSpy message(f.form, &HistoryItemForm::buttonMessageClicked);
        QSignalSpy single(f.form, &HistoryItemForm::LMBclickedOnItem);
        QTest::mouseClick(f.form->callButton(), Qt::LeftButton);
        QTest::mouseClick(f.form->messageButton(), Qt::LeftButton);
        QTest::mouseClick(f.form->messageButton(), Qt::RightButton);
        QCOMPARE(call.count(), 1);
        QCOMPARE(message.count(), 1);
        QCOMPARE(single.count(), 1);
        QCOMPARE(call.at(0).at(0).value<std::shared_ptr<LMBWidgetPackage>>()->getHistoryType(), 0);
    }

    // While a conference is put together a press on the row and a click on its message button
    // each tick it through the call action, refused for group conversations, rows without an id
    // and rows that may not be added; a double click does nothing.
    void formInConferenceSelection_data()
    {
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<int>("calls");
        QTest::newRow("contact") << "12" << false << 2;
        QTest::newRow("group conversation") << "UCONFconf7" << false << 0;
        QTest::newRow("no id") << "" << false << 0;
        QTest::newRow("may not be added") << "12" << true << 0;
    }

    void formInConferenceSelection()
    {
        QFETCH(QString, itemText);
        QFETCH(bool, ignored);
        QFETCH(int, calls);
        AppGlobals::setConferenceSelectionMode(true);
        FormInFrame f(itemText);
        QImage check(16, 16, QImage::Format_ARGB32);
        check.fill(Qt::gray);
        f.form->setupCallButtonConferenceCheckBox(&check, ignored);
        QSignalSpy call(f.form, &HistoryItemForm::buttonCallClicked);
        QSignalSpy message(f.form, &HistoryItemForm::buttonMessageClicked);
        QSignalSpy twice(f.form, &HistoryItemForm::doubleClickedOnItem);
        QSignalSpy single(f.form, &HistoryItemForm::LMBclickedOnItem);
        QPoint at;
        QWidget *target = f.textTarget(&at);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(f.form->messageButton(), Qt::LeftButton);
        f.form->mousePressEventFromTreeView(target->mapToGlobal(at));
        QCOMPARE(call.count(), calls);
        QCOMPARE(message.count(), 0);
        QCOMPARE(twice.count(), 0);
        QCOMPARE(single.count(), 0);
        if (calls)
            QCOMPARE(call.at(0).at(0).value<std::shared_ptr<LMBWidgetPackage>>()->getContactId(), itemText);
    }

    // Closing while a click is being decided hides the row at once and closes it two seconds later.
    void formClosesLateWhileAClickIsDecided()
    {
        FormInFrame f;
        QPointer<HistoryItemForm> form = f.form;
        form->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy single(form, &HistoryItemForm::LMBclickedOnItem);
        form->mousePressEventFromTreeView(form->mapToGlobal(form->rect().center()));
        QCOMPARE(single.count(), 1);
        // timed from before the close: a busy machine can only make the end later
        QElapsedTimer clock;
        clock.start();
        form->close();
        QVERIFY(form);
        QVERIFY(!form->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!form, 30000);
        // a coarse timer may come up to 5 % early
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
    }

    // ---- the header row ----

    void groupHeader()
    {
        GroupForm header;
        header.resize(300, 23);
        header.show();
        QVERIFY(NtTry::exposed(&header));
        header.setGroupName(QStringLiteral("Sales"));
        QCOMPARE(header.groupName(), QStringLiteral(" Sales"));
        QSignalSpy left(&header, &GroupForm::LMBclickedOnItem);
        QSignalSpy right(&header, &GroupForm::RMBclickedOnItem);
        // the button lets the press through to the header
        auto *button = header.findChild<QPushButton *>(QStringLiteral("pushButton"));
        QVERIFY(button->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTest::mouseClick(&header, Qt::LeftButton, Qt::NoModifier, button->geometry().center());
        QTest::mouseClick(&header, Qt::RightButton, Qt::NoModifier, button->geometry().center());
        QCOMPARE(left.count(), 1);
        QCOMPARE(right.count(), 1);

        // the delegate names a favourite group four blanks in, the suggested contacts one
        QStandardItemModel model;
        auto *group = new QStandardItem(QStringLiteral("Sales"));
        group->setData(1, Name);
        group->setData(GroupHeader, RowKind);
        auto *suggested = new QStandardItem(QStringLiteral("Suggested contacts:"));
        suggested->setData(suggestedHeaderName(), Name);
        suggested->setData(GroupHeader, RowKind);
        model.appendRow(group);
        model.appendRow(suggested);
        HistoryItemDelegate delegate;
        QWidget parent;
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = model.index(row, 0);
            std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
            auto *form = qobject_cast<GroupForm *>(editor.get());
            QVERIFY(form);
            QVERIFY(form->autoFillBackground());
            delegate.setEditorData(form, index);
            QCOMPARE(form->groupName(), row == 0 ? QStringLiteral("    Sales") : QStringLiteral(" Suggested contacts:"));
        }
    }

    // What the buttons of a row tell when the mouse rests on them.
    void buttonTooltips_data()
    {
        QTest::addColumn<Roles>("roles");
        QTest::addColumn<QString>("callTip");
        QTest::addColumn<QString>("messageTip");
        const QString open = QStringLiteral("Click to open latest events window");
        QTest::newRow("own message not read yet, busy on the desktop, mobile on")
            << Roles{{ExtNo, "201"}, {Source, 2}, {HType, 18}, {Unread, 1}, {StartTime, "12:30"}, {UnreadCount, 0},
                     {AppState, "BUSY"}, {MobileOn, 1}}
            << "Outgoing message (12:30)\n  (not read yet)"
            << "Desktop: do not disturb\nMobile: available\n\n" + open;
        QTest::newRow("missed calls of a number")
            << Roles{{CNumber, "48227001122"}, {Source, 1}, {HType, 3}, {StartTime, "yesterday"}, {UnreadCount, 4}}
            << "Missed call (yesterday)\n  Number of unread events: 4" << open;
        QTest::newRow("door phone") << Roles{{ExtNo, "300"}, {Source, 1}, {HType, 2}, {DoorState, 2}}
                                    << "Incoming call" << "Doors opened\n\n" + open;
        QTest::newRow("only the mobile")
            << Roles{{ExtNo, "205"}, {Source, 2}, {HType, 17}, {StartTime, "9 Mar (Tu)"}, {MobileOn, 1}}
            << "Incoming message (9 Mar (Tu))" << "Desktop: unavailable\nMobile: available\n\n" + open;
        QTest::newRow("silenced conference of an unknown kind")
            << Roles{{ExtNo, "c1"}, {ContactId, "UCONFc1"}, {ConferenceType, 1}, {Silenced, true}, {HType, 99}}
            << "No data." << "Conference (notifications silenced)\n\n" + open;
        QTest::newRow("notice") << Roles{{ExtNo, "c2"}, {ContactId, "UCONFc2"}, {ConferenceType, 3}, {HType, 17}}
                                << "Incoming message" << "Notice\n\n" + open;
    }

    void buttonTooltips()
    {
        QFETCH(Roles, roles);
        QFETCH(QString, callTip);
        QFETCH(QString, messageTip);
        QStandardItemModel model;
        auto *item = new QStandardItem(QStringLiteral("512"));
        item->setData("Ann Smith", Name);
        item->setData(Entry, RowKind);
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            item->setData(it.value(), it.key());
        model.appendRow(item);
        HistoryItemDelegate delegate;
        QWidget parent;
        const QModelIndex index = model.index(0, 0);
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        auto *form = qobject_cast<HistoryItemForm *>(editor.get());
        QVERIFY(form);
        delegate.setEditorData(form, index);
        QCOMPARE(form->callButton()->toolTipText(), callTip);
        QCOMPARE(form->messageButton()->toolTipText(), messageTip);
    }

    // ---- the delegate's actions ----

    // A single click opens the conversation of a row with unread events, else the card; both
    // buttons open the conversation (or add the row while a conference is put together); a
    // double click acts by the preference. Every case through the view, on rows built from the
    // database.
    void clickRouting_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("doubleClick");
        QTest::addColumn<bool>("picking");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("click: unread contact") << "Ann Smith" << "click" << 0 << false
                                               << QStringList{"buttonMessageClicked(12)"};
        QTest::newRow("click: unread number")
            << "Courier" << "click" << 0 << false << QStringList{"buttonMessageClickedForUnknown(48501999888)"};
        QTest::newRow("click: unread group conversation")
            << "Sales team" << "click" << 0 << false << QStringList{"buttonMessageClicked(UCONFconf7)"};
        QTest::newRow("click: contact") << "Celina Nowak" << "click" << 0 << false
                                        << QStringList{"LMBclickedOnItem(14)"};
        QTest::newRow("click: contact found by its number")
            << "Dariusz Lis" << "click" << 0 << false << QStringList{"LMBclickedOnItem(16)"};
        QTest::newRow("click: number") << "Reception" << "click" << 0 << false
                                       << QStringList{"LMBclickedOnUnknownItem(48227001122)"};
        QTest::newRow("call button opens the conversation")
            << "Celina Nowak" << "call" << 0 << false << QStringList{"buttonMessageClicked(14)"};
        QTest::newRow("message button of a number")
            << "Reception" << "message" << 0 << false << QStringList{"buttonMessageClickedForUnknown(48227001122)"};
        // the card that the press on the link asks for comes after the request to keep it shut
        // a press on a button dragged off it and let go elsewhere is taken back: no call, no
        // conversation (the button gets the release, where the pointer left it)
        QTest::newRow("call button let go off it") << "Celina Nowak" << "call off" << 0 << false << QStringList{};
        QTest::newRow("message button let go off it") << "Reception" << "message off" << 0 << false << QStringList{};
        QTest::newRow("picking: call button let go off it")
            << "Celina Nowak" << "call off" << 0 << true << QStringList{};
        QTest::newRow("camera link of a contact")
            << "Celina Nowak" << "camera" << 0 << false
            << QStringList{"blockLMBWidget()", "sendRequestForVideoStreamLink(514,camera)", "LMBclickedOnItem(14)"};
        QTest::newRow("picking: the check box adds the contact")
            << "Celina Nowak" << "call" << 0 << true << QStringList{"buttonConferenceAdd(203,514)"};
        QTest::newRow("picking: a press on the row adds the contact")
            << "Celina Nowak" << "click" << 0 << true << QStringList{"buttonConferenceAdd(203,514)"};
        QTest::newRow("picking: a group conversation is refused")
            << "Sales team" << "click" << 0 << true << QStringList{};
        QTest::newRow("picking: a number is refused") << "Reception" << "call" << 0 << true << QStringList{};
        QTest::newRow("double click calls a contact")
            << "Celina Nowak" << "double" << 1 << false
            << QStringList{"LMBclickedOnItem(14)", "buttonCallClicked(203)"};
        QTest::newRow("double click calls a number")
            << "Reception" << "double" << 1 << false
            << QStringList{"LMBclickedOnUnknownItem(48227001122)", "buttonCallClickedForUnknown(48227001122)"};
        QTest::newRow("double click never calls a group conversation")
            << "Sales team" << "double" << 1 << false << QStringList{"buttonMessageClicked(UCONFconf7)"};
        QTest::newRow("double click opens the conversation")
            << "Celina Nowak" << "double" << 2 << false
            << QStringList{"LMBclickedOnItem(14)", "buttonMessageClicked(14)"};
        QTest::newRow("double click opens the call window")
            << "Celina Nowak" << "double" << 0 << false
            << QStringList{"LMBclickedOnItem(14)", "showCallWidgetCtId(14,false)"};
        QTest::newRow("double click: call window for a number")
            << "Reception" << "double" << 0 << false
            << QStringList{"LMBclickedOnUnknownItem(48227001122)", "showCallWidgetForUnknown(48227001122,Reception)"};
        QTest::newRow("double click: international call window")
            << "Berlin office" << "double" << 0 << false
            << QStringList{"LMBclickedOnUnknownItem(4930123456)",
                           "showCallWidgetForUnknownInternational(4930123456,Berlin office)"};
    }

    void clickRouting()
    {
        QFETCH(QString, row);
        QFETCH(QString, action);
        QFETCH(int, doubleClick);
        QFETCH(bool, picking);
        QFETCH(QStringList, expected);
        fillRows();
        QStandardItemModel model;
        buildHistory(model);
        AppGlobals::setDoubleClickFunction(doubleClick);
        AppGlobals::setConferenceSelectionMode(picking);

        HistoryItemDelegate *delegate = nullptr;
        RowsView *view = nullptr;
        std::unique_ptr<QWidget> window(listWindow(&model, &delegate, &view));
        QStringList log;
        recordActions(delegate, &log);
        const QModelIndex index = rowNamed(model, row);
        QVERIFY2(index.isValid(), qPrintable(row));
        view->scrollTo(index);
        view->openPersistentEditor(index);
        auto *form = qobject_cast<HistoryItemForm *>(view->indexWidget(index));
        QVERIFY(form);
        QApplication::processEvents();

        QPoint at;
        QWidget *target = nameTarget(form, &at);
        if (action == QLatin1String("click")) {
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        } else if (action == QLatin1String("double")) {
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
        } else if (action == QLatin1String("call")) {
            QVERIFY(form->callButton()->isVisible());
            QTest::mouseClick(form->callButton(), Qt::LeftButton);
        } else if (action == QLatin1String("message")) {
            QVERIFY(form->messageButton()->isVisible());
            QTest::mouseClick(form->messageButton(), Qt::LeftButton);
        } else if (action.endsWith(QLatin1String(" off"))) {
            QWidget *button = action.startsWith(QLatin1String("call")) ? static_cast<QWidget *>(form->callButton())
                                                                       : form->messageButton();
            QVERIFY(button->isVisible());
            const QPoint off(button->width() / 2, -button->height());
            QTest::mousePress(button, Qt::LeftButton);
            QMouseEvent move(QEvent::MouseMove, off, button->mapToGlobal(off), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(button, &move);
            QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, off);
        } else if (action == QLatin1String("camera")) {
            auto *browser = form->description()->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
            QVERIFY(clickImageLink(browser, QStringLiteral("camera:")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(log, expected, 20000);
        // nothing more once a later click has been decided
        waitForALaterClick();
        QCOMPARE(log, expected);
        QCOMPARE(m_urls.opened, QList<QUrl>());
    }

    // A row widget destroyed while its single click is being decided delivers the click after it
    // is gone, without turning the event loop inside its destructor, and for its own row even
    // when the delegate has moved on to another row.
    void clickOfADestroyedRow()
    {
        fillRows();
        QStandardItemModel model;
        buildHistory(model);
        HistoryItemDelegate *delegate = nullptr;
        RowsView *view = nullptr;
        std::unique_ptr<QWidget> window(listWindow(&model, &delegate, &view));
        QStringList log;
        recordActions(delegate, &log);
        const QModelIndex celina = rowNamed(model, "Celina Nowak");
        view->openPersistentEditor(celina);
        QPointer<HistoryItemForm> form = qobject_cast<HistoryItemForm *>(view->indexWidget(celina));
        QVERIFY(form);
        QPoint at;
        QWidget *target = nameTarget(form, &at);
        QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
        // the mouse moves on to the unread row of Ann before the click is decided
        view->openPersistentEditor(rowNamed(model, "Ann Smith"));

        bool eventLoopRan = false;
        QTimer::singleShot(0, [&eventLoopRan] { eventLoopRan = true; });
        delete form.data();
        QVERIFY(!form);
        QVERIFY(!eventLoopRan);
        QCOMPARE(log, QStringList());
        QTRY_COMPARE(log, QStringList{"LMBclickedOnItem(14)"});
        // a later press on the unread row of Ann (it opens her conversation), decided after the
        // first: the gone row said nothing more
        auto *ann = qobject_cast<HistoryItemForm *>(view->indexWidget(rowNamed(model, "Ann Smith")));
        QVERIFY(ann);
        target = nameTarget(ann, &at);
        QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
        QTRY_VERIFY_WITH_TIMEOUT(log.size() >= 2, 20000);
        QCOMPARE(log, (QStringList{"LMBclickedOnItem(14)", "buttonMessageClicked(12)"}));
    }

    // ---- screenshots ----

    void screenshots()
    {
        fillRows();
        QVERIFY(BookGenerator::fillPhoneBook(m_db, 1100, 1, 1000));
        QStandardItemModel recents;
        buildHistory(recents);
        // the user waits to be told when Celina is free
        AppGlobals::setStatusAlert(QStringLiteral("514"), QStringLiteral("FREE"));
        for (int order = 1; order <= 4; ++order) {
            AppGlobals::setButtonOrder(order);
            ContactsFixture::shotsInBothLooks(QStringLiteral("history-order%1").arg(order), [&](bool) {
                HistoryItemDelegate *delegate = nullptr;
                RowsView *view = nullptr;
                QWidget *window = listWindow(&recents, &delegate, &view);
                view->selectionModel()->select(rowNamed(recents, "Celina Nowak"), QItemSelectionModel::Select);
                view->openPersistentEditor(rowNamed(recents, "Bert Kowalski"));
                return window;
            });
        }
        AppGlobals::setButtonOrder(3);
        AppGlobals::removeStatusAlert(QStringLiteral("514"));

        // a search: hits in red, contacts suggested below the history
        QStandardItemModel found;
        buildHistory(found, QStringLiteral("an"));
        QVERIFY(rowNamed(found, suggestedHeaderName()).isValid());
        ContactsFixture::shotsInBothLooks(QStringLiteral("history-search"), [&](bool) {
            HistoryItemDelegate *delegate = nullptr;
            RowsView *view = nullptr;
            QWidget *window = listWindow(&found, &delegate, &view);
            delegate->setSearchPattern(QStringLiteral("an"));
            view->openPersistentEditor(rowNamed(found, suggestedHeaderName()));
            return window;
        });

        // conference selection: check boxes in place of the kinds and dates
        AppGlobals::setConferenceSelectionMode(true);
        ContactsFixture::shotsInBothLooks(QStringLiteral("history-picking"), [&](bool) {
            HistoryItemDelegate *delegate = nullptr;
            RowsView *view = nullptr;
            QWidget *window = listWindow(&recents, &delegate, &view);
            view->openPersistentEditor(rowNamed(recents, "Celina Nowak"));
            return window;
        });
        AppGlobals::setConferenceSelectionMode(false);

        // contact lists: favourites with their groups and suggested contacts, and a long list
        // ending in "Show more"
        QStandardItemModel favourites;
        fillContacts(favourites, ModelsEditor::Favorites, QStringLiteral("an"));
        QVERIFY(rowNamed(favourites, suggestedHeaderName()).isValid());
        ContactsFixture::shotsInBothLooks(QStringLiteral("contactlist-favourites-search"), [&](bool) {
            HistoryItemDelegate *delegate = nullptr;
            RowsView *view = nullptr;
            QWidget *window = listWindow(&favourites, &delegate, &view);
            delegate->setSearchPattern(QStringLiteral("an"));
            view->openPersistentEditor(rowNamed(favourites, QStringLiteral("1")));
            return window;
        });
        QStandardItemModel all;
        fillContacts(all, ModelsEditor::AllContacts, QString());
        QCOMPARE(all.item(all.rowCount() - 1)->data(Marker).toString(), moreMarker());
        ContactsFixture::shotsInBothLooks(QStringLiteral("contactlist-more"), [&](bool) {
            HistoryItemDelegate *delegate = nullptr;
            RowsView *view = nullptr;
            QWidget *window = listWindow(&all, &delegate, &view, 300);
            const QModelIndex more = all.index(all.rowCount() - 1, 0);
            view->scrollToBottom();
            view->openPersistentEditor(more);
            QApplication::processEvents();
            return window;
        });
    }
};

QTEST_MAIN(tst_HistoryRows)
#include "tst_historyrows.moc"
