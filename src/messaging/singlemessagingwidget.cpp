#include "singlemessagingwidget.h"
#include "ui_singlemessagingwidget.h"

#include "appglobals.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "clipboardhelpers.h"
#include "conversationitemdelegate.h"
#include "conversationitemform.h"
#include "conversationmanipulation.h"
#include "conversationanchors.h"
#include "conversationitemrole.h"
#include "conversationolderrows.h"
#include "conversationrowupdates.h"
#include "conversationsearch.h"
#include "dbconnection.h"
#include "formemojipicker.h"
#include "linkopener.h"
#include "lookwatch.h"
#include "messaginglook.h"
#include "messagetext.h"
#include "myfastlistview.h"
#include "mytextedit.h"
#include "olderrowsreader.h"
#include "pastedpictures.h"
#include "pbxinfo.h"
#include "picturebound.h"
#include "platformuser.h"
#include "qmessageboxmultilang.h"
#include "tabbarform.h"
#include "testwidget.h"
#include "transparentbuttonwidget.h"
#include "uploadfilename.h"
#include "windowplacement.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QMutexLocker>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QSqlError>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolTip>
#include <QUuid>
#include <QtConcurrent>

namespace {

const QString kGroupPrefix = QStringLiteral("UCONF");
const QString kEmojiMark = QStringLiteral("##EMOJI##");
const QString kEmojiFont = QStringLiteral("Noto Color Emoji");

} // namespace

SingleMessagingWidget::SingleMessagingWidget(QWidget *parent, ChatterlyWindow *window)
    : QWidget(parent), ui(new Ui::SingleMessagingWidget), window(window), textEdit(new MyTextEdit(this)),
      itemModel(new QStandardItemModel(this)), typingTimer(new QTimer(this)), writersTimer(new QTimer(this)),
      writingRowTimer(new QTimer(this)), olderReader(new OlderRowsReader(this))
{
    olderRows = new ConversationOlderRows(*this);
    // 1. the form; the emoji bar only where the link to the PBX carries emoji
    ui->setupUi(this);
    emojiPicker = new FormEmojiPicker(nullptr);
    emojiPicker->hide();
    ui->pushButton_lock->hide();
    ui->pushButton_openEmoji->hide();
    if (!PBXInfo::codePage().toLower().contains(QLatin1String("utf-8"))) {
        ui->toolButton_openEmoji->hide();
        ui->textBrowser_emoji->hide();
    }
    ui->textBrowser_emoji->viewport()->setAutoFillBackground(false);

    // 2. the chat/SMS switch drawn flat; it is as large as its tabs are in the look (the form fixes
    // its size to its hint): a row of fixed height cut their tops off under the text box
    LookWatch::follow(this, [this] {
        const MessagingLook::Colours look = MessagingLook::colours();
        setStyleSheet(QStringLiteral("QTabWidget#tabWidget::pane { border: 0px; }"
                                     "QTabWidget#tabWidget QTabBar::tab { background: %1; border-left: 1px solid %2; "
                                     "border-right: 1px solid %2; border-bottom: 1px solid %2; border-radius: 1px; "
                                     "min-width: 8ex; }"
                                     "QTabWidget#tabWidget QTabBar::tab:selected, QTabWidget#tabWidget QTabBar::tab:hover "
                                     "{ background: %3; }")
                          .arg(MessagingLook::c(look.tab), MessagingLook::c(look.border), MessagingLook::c(look.window)));
    });
    setAcceptDrops(true);
    textEdit->setFocusPolicy(Qt::StrongFocus);

    // 3. menus and timers
    setUpMenusAndTimers();

    // 4. the editor: the program's font, with the emoji font for emoji
    textEdit->setUndoRedoEnabled(true);
    QFont editorFont = font();
    editorFont.setFamilies({font().family(), kEmojiFont});
    editorFont.setPointSize(11);
    textEdit->setFont(editorFont);

    // 5. the input area
    auto *input = static_cast<QVBoxLayout *>(ui->widget_input->layout());
    input->insertWidget(2, textEdit, 100);
    input->setStretchFactor(ui->widget_addons, 1);
    input->setStretchFactor(ui->widgetLowestButtonLayout, 1);
    input->setAlignment(ui->widgetLowestButtonLayout, Qt::AlignTop);
    refreshRecentEmojis();
    showEmojiLockState(AppGlobals::isEmojiListLocked());

    // 6. the load-test button in debug mode only
    if (AppGlobals::isDebugOn()) {
        ui->widget->setBaseSize(160, 28);
        ui->pushButtonTest->show();
    } else {
        ui->widget->setBaseSize(120, 28);
        ui->pushButtonTest->hide();
    }
    testPanel = new testWidget(nullptr);

    // 7. the list, its date overlay, and the splitter between list and input
    DBConnection::getDBConnection(database, DBConnection::noUserId);
    delegate = new ConversationItemDelegate(database, this);
    list = new MyFastListView(this, delegate);
    list->setModel(itemModel);
    // a message marked "not sent" offers to send it again
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &SingleMessagingWidget::onListContextMenu);
    dateOverlay = new TransparentButtonWidget(list);
    dateOverlay->setMode(3);
    dateOverlay->hide();
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(list);
    splitter->addWidget(ui->widget_input);
    splitter->setChildrenCollapsible(false);
    ui->verticalLayout_main->addWidget(splitter);

    // 8. connections
    connectParts();

    // 9. chat mode, nothing unseen yet
    setMouseTracking(true);
    choseSMSorMessageTabChanged(0);
    ui->widget_unseenMsg->hide();
    ui->label_4->setText(tr("Characters used:") + QLatin1Char(' ') + QStringLiteral("0  SMS: 1"));
    searchBar = new ConversationSearch(ui, itemModel, list, textEdit);
    rowUpdates = new ConversationRowUpdates(*this);
    ui->widget_search->hide();

    // 10. the calendar of the day navigation
    ui->calendarWidget->hide();
    ui->calendarWidget->setFixedSize(320, 190);
    ui->calendarWidget->setMaximumDate(QDate::currentDate());
    ui->calendarWidget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ui->calendarWidget->setDateEditEnabled(false);
    ui->calendarWidget->setWeekdayTextFormat(Qt::Saturday, ui->calendarWidget->headerTextFormat());
    ui->calendarWidget->setWeekdayTextFormat(Qt::Sunday, ui->calendarWidget->headerTextFormat());

    // 11. the name under the list, while something is typed
    ui->label_nameDown->hide();
    MessagingLook::followLook(this, ui->widget_find);
}

void SingleMessagingWidget::setUpMenusAndTimers()
{
    enterSendsMenu = new QMenu(this);
    enterSendsEnableAction = new QAction(tr("Enable enter sends message"), this);
    enterSendsDisableAction = new QAction(tr("Disable enter sends message"), this);
    connect(enterSendsEnableAction, &QAction::triggered, this, &SingleMessagingWidget::onQActionTriggeredSetEnterSendEnable);
    connect(enterSendsDisableAction, &QAction::triggered, this,
            &SingleMessagingWidget::onQActionTriggeredSetEnterSendDisable);
    ui->pushButtonSend->setMenu(enterSendsMenu);
    emojiLockMenu = new QMenu(this);
    lockAction = new QAction(QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_lock_open_black_24dp.png")),
                             tr("Lock visible emoji set"), this);
    lockAction->setToolTip(tr("Current set of emoji locked.\nClick to unlock."));
    unlockAction = new QAction(QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_lock_outline_black_24dp.png")),
                               tr("Unlock visible emoji set"), this);
    unlockAction->setToolTip(tr("Current set of emoji unlocked.\nClick to lock."));
    connect(lockAction, &QAction::triggered, this, &SingleMessagingWidget::on_pushButton_lock_released);
    connect(unlockAction, &QAction::triggered, this, &SingleMessagingWidget::on_pushButton_lock_released);
    ui->toolButton_openEmoji->setMenu(emojiLockMenu);
    // counts down while someone is typing, and sleeps otherwise
    writersTimer->setInterval(1000);
    connect(writersTimer, &QTimer::timeout, this, &SingleMessagingWidget::onWritersTick);
    writingRowTimer->setInterval(750);
    connect(writingRowTimer, &QTimer::timeout, this, [this] {
        if (writingRowItem)
            writingRowItem->setData((writingRowItem->data(WritingDotsRole).toInt() + 1) % 4, WritingDotsRole);
    });
    typingTimer->setInterval(5000);
    connect(typingTimer, &QTimer::timeout, typingTimer, &QTimer::stop);
}

void SingleMessagingWidget::connectParts()
{
    connect(textEdit, &MyTextEdit::enterPresed, this, &SingleMessagingWidget::on_pushButtonSend_clicked);
    connect(textEdit, &MyTextEdit::mouseClicked, this, &SingleMessagingWidget::onMouseClickedOnTextEdit);
    connect(textEdit, &QTextEdit::textChanged, this, &SingleMessagingWidget::mouseClicked);
    connect(textEdit, &QTextEdit::textChanged, this, &SingleMessagingWidget::onTextEditTextChanged);
    connect(textEdit, &MyTextEdit::sendPasteFiles, this, &SingleMessagingWidget::sendDropFiles);
    connect(textEdit, &MyTextEdit::keyPressEventFromTextEdit, this, &SingleMessagingWidget::keyPressEventFromTextEdit);
    connect(emojiPicker, &FormEmojiPicker::emojiPicked, this, &SingleMessagingWidget::on_textBrowser_emoji_anchorClicked);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &SingleMessagingWidget::choseSMSorMessageTabChanged);
    connect(testPanel, &testWidget::testMessageSend, this, &SingleMessagingWidget::testMessageSend,
            Qt::DirectConnection);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &SingleMessagingWidget::onScrollValueChanged);
    connect(delegate, &ConversationItemDelegate::edytorAnchorClicked, this, &SingleMessagingWidget::onEdytorAnchorClicked);
    connect(delegate, &ConversationItemDelegate::selectedText, this, &SingleMessagingWidget::onSelectedText);
    connect(delegate, &ConversationItemDelegate::clearHighligtFlag, this, &SingleMessagingWidget::onClearHighligtFlag);
    connect(delegate, &ConversationItemDelegate::editorClicked, this, &SingleMessagingWidget::onEditorClicked);
    connect(delegate, &ConversationItemDelegate::setLockEditors, this, &SingleMessagingWidget::onSetLockEditors,
            Qt::DirectConnection);
    connect(list, &MyFastListView::scrollOnBottom, this, &SingleMessagingWidget::onScrollOnBottom);
    list->viewport()->installEventFilter(this);
    connect(ui->widget_find, &FindInChatWidget::searchTextInChat, this,
            qOverload<QString, bool>(&SingleMessagingWidget::onSearchTextInChat));
    connect(ui->widget_find, &FindInChatWidget::searchCancel, this, &SingleMessagingWidget::onSearchCancel);
    connect(ui->widget_unseenMsg, &MessageBeingWrittenWidget::goToUnseen, this, &SingleMessagingWidget::onGoToUnseen);
    connect(ui->widget_unseenMsg, &MessageBeingWrittenWidget::goToLast, this, &SingleMessagingWidget::onGoToLast);
    connect(ui->calendarWidget, &QCalendarWidget::clicked, this, &SingleMessagingWidget::onCalendarClicked);
    connect(&statusWatcher, &QFutureWatcherBase::finished, this, [this] {
        if (statusWatcher.future().resultCount() > 0)
            olderRows->applyGroupStates(statusWatcher.result());
    });
    connect(olderReader, &OlderRowsReader::chunkRead, this,
            [this](int run, const QVector<ConversationRow> &rows, const QHash<QString, int> &states, bool last) {
                olderRows->chunkRead(run, rows, states, last);
            });
}

SingleMessagingWidget::~SingleMessagingWidget()
{
    emojiPicker->deleteLater();
    writersTimer->stop();
    // nothing read elsewhere reaches a widget that is going
    delete olderReader;
    olderReader = nullptr;
    if (statusWatcher.isRunning()) {
        qDebug() << "SingleMessagingWidget::~SingleMessagingWidget waiting for the group states";
        statusWatcher.waitForFinished();
    }
    delete testPanel;
    delete searchBar;
    delete rowUpdates;
    delete olderRows;
    delete ui;
}

// ---- identity and modes ------------------------------------------------------------------------

void SingleMessagingWidget::setPartnerNumber(const QString &number)
{
    contactExtNo = number;
    delegate->setPartnerNumber(number);
}

void SingleMessagingWidget::setContactName(const QString &name)
{
    contactName = name;
    //: the empty message box of a conversation; %1 is the colleague's or the group's name
    textEdit->setPlaceholderText(tr("Write to %1 ...").arg(name));
    ui->label_nameDown->setText(name);
}

void SingleMessagingWidget::setIsConference(bool value)
{
    isConference = value;
    ui->tabWidget->setVisible(!value);
    if (value)
        applyChatMode(false);
}

void SingleMessagingWidget::setIsConferenceView()
{
    ui->tabWidget->setVisible(!isConference);
    if (isConference)
        applyChatMode(false);
}

void SingleMessagingWidget::setIsAnote(bool note)
{
    isNoteTab = note;
    ui->tabWidget->setVisible(!note);
    if (note)
        applyChatMode(false);
}

void SingleMessagingWidget::setComboNumbers(const QStringList &numbers)
{
    if (numbers.isEmpty()) {
        applyChatMode(false);
        ui->tabWidget->setTabEnabled(1, false);
        return;
    }
    ui->comboBox->addItems(numbers);
}

void SingleMessagingWidget::setHasNoPhoneNumber()
{
    applyChatMode(false);
    ui->tabWidget->setTabEnabled(1, false);
}

void SingleMessagingWidget::setNotASubscriber()
{
    applyChatMode(true);
    ui->tabWidget->setTabEnabled(0, false);
}

void SingleMessagingWidget::setCurrentNumber(const QString &number)
{
    ui->comboBox->setCurrentText(number);
}

QString SingleMessagingWidget::getCurrentNumber() const
{
    return ui->comboBox->currentText();
}

void SingleMessagingWidget::applyChatMode(bool sms)
{
    const int index = sms ? 1 : 0;
    if (ui->tabWidget->currentIndex() != index)
        ui->tabWidget->setCurrentIndex(index); // reaches choseSMSorMessageTabChanged
    else
        choseSMSorMessageTabChanged(index);
}

void SingleMessagingWidget::choseSMSorMessageTabChanged(int index)
{
    // Each part says itself whether it is shown: a window not shown yet has every part hidden,
    // and the number's box left shown in a message's strip of ten pixels took the keyboard unseen.
    const bool sms = index != 0;
    ui->label_3->setVisible(sms);
    ui->label_4->setVisible(sms);
    ui->comboBox->setVisible(sms);
    if (sms) {
        ui->widgetChoseSMSNumber->show();
        ui->pushButtonAttach->setEnabled(false);
        smsMode = true;
        ui->widgetChoseSMSNumber->setFixedHeight(36);
    } else {
        ui->pushButtonAttach->setEnabled(true);
        smsMode = false;
        ui->widgetChoseSMSNumber->setFixedHeight(10);
    }
    repaint();
    updateGeometry();
    testPanel->setMessageKind(!smsMode);
    ui->widgetChoseSMSNumber->setVisible(smsMode);
    onTextEditTextChanged();
}

QString SingleMessagingWidget::getContactExtNo() const
{
    if (!contactExtNo.isEmpty())
        return contactExtNo;
    if (key.startsWith(kGroupPrefix))
        return key;
    qWarning() << "SingleMessagingWidget::getContactExtNo no number for" << key;
    return QString();
}

QString SingleMessagingWidget::getConferenceId() const
{
    if (isConference && key.startsWith(kGroupPrefix))
        return key.mid(kGroupPrefix.size());
    if (isConference)
        qDebug() << "SingleMessagingWidget::getConferenceId group key without its prefix:" << key;
    return QString();
}

void SingleMessagingWidget::setCurrentTab(bool current)
{
    if (tabBarForm)
        tabBarForm->setCurrent(current);
}

void SingleMessagingWidget::setTextEditWrittersHeight(int h)
{
    const QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int s : sizes)
        total += s;
    splitter->setSizes({total - h, h});
}

void SingleMessagingWidget::showTextEdit(bool show)
{
    ui->widget_input->setVisible(show);
}

void SingleMessagingWidget::showExtraName(bool show)
{
    ui->label_nameDown->setVisible(show);
}

void SingleMessagingWidget::setFocusToTextEditWriteMessage()
{
    textEdit->setFocus(Qt::OtherFocusReason);
}

void SingleMessagingWidget::onSetIamPartOfConference(bool flag)
{
    const bool enabled = flag && PBXInfo::isXmlVersion39();
    ui->pushButtonSend->setEnabled(enabled);
    ui->pushButtonAttach->setEnabled(enabled);
}

// ---- typing row --------------------------------------------------------------------------------

void SingleMessagingWidget::setSomeoneIsWriting(const QString &number, bool conference)
{
    const QString who = !conference && number.isEmpty() ? contactExtNo : number;
    writers.insert(who, 10);
    refreshWritingRow();
}

void SingleMessagingWidget::stopShowSomeoneIsWriting(const QString &number, bool conference)
{
    if (conference)
        writers.remove(number);
    else
        writers.clear();
    refreshWritingRow();
}

void SingleMessagingWidget::stopShowSomeoneIsWriting()
{
    writers.clear();
    refreshWritingRow();
}

void SingleMessagingWidget::onWritersTick()
{
    bool removed = false;
    for (auto it = writers.begin(); it != writers.end();) {
        if (--it.value() < 1) {
            it = writers.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        refreshWritingRow();
}

void SingleMessagingWidget::refreshWritingRow()
{
    if (writers.isEmpty())
        writersTimer->stop();
    else if (!writersTimer->isActive())
        writersTimer->start();
    // the context object drops the call with the widget
    QTimer::singleShot(100, this, [this] { setWritingRowVisible(!writers.isEmpty()); });
}

void SingleMessagingWidget::setWritingRowVisible(bool visible)
{
    QMutexLocker locker(&modelMutex);
    if (visible) {
        if (writingRowItem)
            return;
        writingRowItem = new QStandardItem;
        writingRowItem->setData(1, WritingRowRole);
        writingRowItem->setData(tr("Writing..."), TextRole);
        writingRowItem->setData(0, WritingDotsRole);
        itemModel->appendRow(writingRowItem);
        items << writingRowItem;
        list->requestUpdate();
        writingRowTimer->start();
    } else if (writingRowItem) {
        writingRowTimer->stop();
        list->setRowHidden(writingRowItem->row(), true);
        // the hidden row stays until the next full refresh clears the model
        writingRowItem = nullptr;
    }
}

void SingleMessagingWidget::pageInteracted()
{
    emit mouseClicked();
}

// ---- events ------------------------------------------------------------------------------------

void SingleMessagingWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        list->onSetLockEditors(false);
        list->closeAllEditors(QModelIndex());
    }
    emit mouseClicked();
    readOnClick();
    QWidget::mousePressEvent(event);
}

bool SingleMessagingWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonPress)
        readOnClick();
    return QWidget::eventFilter(watched, event);
}

void SingleMessagingWidget::readOnClick()
{
    // a click into the list or the message box turns the user to this conversation, also while
    // the list stands at its "New" bar above the newest rows
    if (labelUnreadCount() > 0 && window)
        window->readTurnedTo(this);
}

void SingleMessagingWidget::focusOutEvent(QFocusEvent *event)
{
    if (emojiPicker->isVisible())
        emojiPicker->hide();
    QWidget::focusOutEvent(event);
}

void SingleMessagingWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    const QRect area = list->geometry();
    const int inputHeight = ui->widget_input->isVisible() ? ui->widget_input->height() : 0;
    ui->widget_unseenMsg->move(area.x() + (area.width() - ui->widget_unseenMsg->width()) / 2,
                               height() - inputHeight - ui->widget_unseenMsg->height() - 7);
    dateOverlay->move((area.width() - dateOverlay->width()) / 2, 10);
}

// ---- file-type icons and SMS counter -----------------------------------------------------------

QString SingleMessagingWidget::fileTypeIconUrl(const QString &fileName)
{
    return MessageText::fileTypeIconUrl(fileName);
}

int SingleMessagingWidget::smsPartCount(const QString &text)
{
    return MessageText::smsPartCount(text);
}

int SingleMessagingWidget::escapedLength(const QString &text, int limit, int *reachedAt)
{
    return MessageText::escapedLength(text, limit, reachedAt);
}

int SingleMessagingWidget::nextPieceLength(const QString &text)
{
    return MessageText::nextPieceLength(text);
}

void SingleMessagingWidget::onTextEditTextChanged()
{
    const bool empty = textEdit->document()->isEmpty();
    ui->label_nameDown->setVisible(!empty);
    const QString text = textEdit->toPlainText();
    if (smsMode) {
        ui->label_4->setText(tr("Characters used:") + QStringLiteral("  ") + QString::number(text.size()) +
                             QStringLiteral(" SMS: ") + QString::number(smsPartCount(text)));
        return;
    }
    if (typingTimer->isActive() || empty)
        return;
    if (isConference)
        emit messageTextIsBeingWrittenInConference(key);
    else
        emit messageTextIsBeingWritten(contactExtNo);
    typingTimer->start();
}

// ---- enter sends, emoji, the load test ---------------------------------------------------------

void SingleMessagingWidget::setEnterSending(bool enable)
{
    enterSends = enable;
    textEdit->setEnterSends(enable);
    enterSendsMenu->clear();
    if (enable) {
        ui->pushButtonSend->setIcon(MessagingLook::forLook(
            QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_keyboard_return_black_48dp.png"))));
        ui->pushButtonSend->setToolButtonStyle(Qt::ToolButtonIconOnly);
        ui->pushButtonSend->setToolTip(tr("Enter sends message\nCtrl+Enter or Shift+Enter moves to a new line"));
        enterSendsMenu->addAction(enterSendsDisableAction);
    } else {
        // without its icon the button shows its text
        ui->pushButtonSend->setIcon(QIcon());
        ui->pushButtonSend->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ui->pushButtonSend->setToolTip(tr("Enter moves to a new line\nCtrl+Enter or Shift+Enter sends message"));
        enterSendsMenu->addAction(enterSendsEnableAction);
    }
}

void SingleMessagingWidget::onQActionTriggeredSetEnterSendEnable()
{
    onQActionTriggeredSetEnterSend(true);
}

void SingleMessagingWidget::onQActionTriggeredSetEnterSendDisable()
{
    onQActionTriggeredSetEnterSend(false);
}

void SingleMessagingWidget::onQActionTriggeredSetEnterSend(bool enable)
{
    textEdit->setEnterSends(enable);
    emit enterIsSending(enable);
}

void SingleMessagingWidget::refreshRecentEmojis()
{
    QString html = QStringLiteral(
        "<html><head><style>a:link {color: black;background-color: transparent;text-decoration: none;}"
        "a:visited {color: black;background-color: transparent;text-decoration: none;}"
        "a:hover {color: black;background-color: gray;text-decoration: none;}</style></head><body>"
        "<p style=\"font-family: '") + kEmojiFont + QStringLiteral("'; font-size:14pt; text-align: right;\">");
    for (const QString &emoji : AppGlobals::recentEmojis(15))
        html += QStringLiteral("<a href=\"") + kEmojiMark + emoji.toHtmlEscaped() + QStringLiteral("\">") +
                emoji.toHtmlEscaped() + QStringLiteral("</a>");
    html += QStringLiteral("</p></body></html>");
    ui->textBrowser_emoji->setHtml(html);
}

void SingleMessagingWidget::on_textBrowser_emoji_anchorClicked(const QUrl &url)
{
    QString text = url.toString();
    if (!text.startsWith(kEmojiMark))
        return;
    text.remove(kEmojiMark);
    textEdit->textCursor().insertText(text);
    if (AppGlobals::addRecentEmoji(text))
        emit emojiLastChanged();
    textEdit->setFocus(Qt::OtherFocusReason);
    // the bar keeps no selection of its own
    ui->textBrowser_emoji->setSource(QUrl());
    refreshRecentEmojis();
}

void SingleMessagingWidget::on_pushButton_openEmoji_released()
{
    const QPoint corner = list->mapToGlobal(QPoint(0, 0));
    emojiPicker->move(corner.x() + list->width() - emojiPicker->width() - ui->pushButton_openEmoji->width(),
                      corner.y() + list->height() - emojiPicker->height());
    if (emojiPicker->isVisible()) {
        emojiPicker->hide();
        textEdit->setFocus(Qt::OtherFocusReason);
    } else {
        emojiPicker->show();
    }
}

void SingleMessagingWidget::on_toolButton_openEmoji_released()
{
    on_pushButton_openEmoji_released();
}

void SingleMessagingWidget::on_pushButton_lock_released()
{
    const bool locked = !AppGlobals::isEmojiListLocked();
    AppGlobals::setEmojiListLocked(locked);
    showEmojiLockState(locked);
    emit emojiLockChanged(locked);
}

void SingleMessagingWidget::showEmojiLockState(bool locked)
{
    emojiLockMenu->clear();
    if (locked) {
        ui->pushButton_lock->setIcon(
            MessagingLook::forLook(QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_lock_outline_black_24dp.png"))));
        ui->pushButton_lock->setToolTip(tr("Current set of emoji locked.\nClick to unlock."));
        emojiLockMenu->addAction(unlockAction);
    } else {
        ui->pushButton_lock->setIcon(
            MessagingLook::forLook(QIcon(QStringLiteral(":/Icons/mobile/drawable-hdpi/ic_lock_open_black_24dp.png"))));
        ui->pushButton_lock->setToolTip(tr("Current set of emoji unlocked.\nClick to lock."));
        emojiLockMenu->addAction(lockAction);
    }
}

void SingleMessagingWidget::on_pushButtonTest_released()
{
    testPanel->show();
    testPanel->raise();
}

int SingleMessagingWidget::testMessageSend(int cnt, int max, bool sendFile, QString extModifier)
{
    if (window && !window->isConnected())
        return testWidget::NoConnection;
    if (!sendFile) {
        emit buttonSendMessageClicked(contactExtNo + extModifier, testWidget::testMessageText(cnt, max), this, QString());
        return testWidget::Sent;
    }
    if (lastAttachedFile.isEmpty())
        return testWidget::NoFileToResend;
    emit uploadAttachedFile(contactExtNo + extModifier, this, lastAttachedFile);
    return testWidget::Sent;
}

// ---- composing and links that the messaging flows carry out -------------------------------------

bool SingleMessagingWidget::canResend(const QModelIndex &index)
{
    return ConversationManipulation::canSendAgain(index);
}

void SingleMessagingWidget::onListContextMenu(const QPoint &pos)
{
    const QModelIndex index = list->indexAt(pos);
    if (canResend(index))
        offerSendAgain(index.data(SmsIdRole).toString(), list->viewport()->mapToGlobal(pos));
}

void SingleMessagingWidget::offerSendAgain(const QString &smsId, const QPoint &pointer, const QRect &mark)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu_sendAgain"));
    QAction *again = menu.addAction(tr("Send again"));
    const QPoint at = mark.isValid() ? WindowPlacement::popupBeside(mark, menu.sizeHint()) : pointer;
    if (menu.exec(at) == again)
        emit resendMessageClicked(smsId);
}

void SingleMessagingWidget::on_pushButtonSend_clicked()
{
    list->scrollToBottom();
    if (key.startsWith(kGroupPrefix) && !PBXInfo::isXmlVersion39())
        return;
    if (!ui->pushButtonSend->isEnabled())
        return;
    if (key.startsWith(kGroupPrefix) && conferenceType == 3 && !isConferenceOwner)
        return;
    typingTimer->stop();
    QString text = textEdit->toPlainText().trimmed();
    if (window && !window->isConnected()) {
        QMessageBoxMultiLang::critical(this, tr("Error sending message"),
                                       tr("Nimbletalker was unable to send the message, <b>due to being offline</b>."
                                          "<br>Try again when you establish a connection to the server."),
                                       QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // what has not gone out yet stays in the box: a piece the store could not take is not sent
    QString rest = text;
    for (const QString &piece : MessageText::pieces(text)) {
        sendNotSaved = false;
        emit buttonSendMessageClicked(contactExtNo, piece, this, QString());
        if (sendNotSaved) {
            sendNotSaved = false;
            textEdit->setPlainText(rest);
            textEdit->moveCursor(QTextCursor::End);
            QMessageBoxMultiLang::critical(
                this, tr("Error sending message"),
                tr("Nimbletalker did not send the message, <b>because it could not be saved</b>: the disk may be full, "
                   "or the program's data folder cannot be written.<br>The text stays in the box. Send it again once "
                   "the program can save again."),
                QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        // a later piece may begin with a direction mark of its own, not in the text
        rest.remove(0, rest.startsWith(piece) ? piece.size() : piece.size() - 1);
    }
    textEdit->clear();
}

void SingleMessagingWidget::resendNotSaved()
{
    QMessageBoxMultiLang::critical(this, tr("Error sending message"),
                                   tr("Nimbletalker did not send the message again, <b>because it could not be saved</b>: "
                                      "the disk may be full, or the program's data folder cannot be written.<br>It stays "
                                      "marked as not sent. Send it again once the program can save again."),
                                   QMessageBox::Ok, QMessageBox::Ok);
}

void SingleMessagingWidget::on_pushButtonAttach_clicked()
{
    // a group begun here is announced before the file follows
    if (isConference && isNewConversation)
        emit createNewConference(contactName, conferenceParts.split(QLatin1Char(';')), getConferenceId(),
                                 tATTACHMENT_CONFERENCE_TYPE(conferenceType));
    if (refusesAttachmentOffline())
        return;
    // every file is offered first: the filter is the user's to narrow
    QString filter = tr("All Files (*)");
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, tr("Attach file..."), PlatformUser::downloadFolder(),
        tr("Images (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Documents (*.pdf);; All Files (*)"), &filter);
    for (const QString &path : chosen)
        sendFile(path);
}

bool SingleMessagingWidget::refusesAttachmentOffline()
{
    if (!window || window->isConnected())
        return false;
    QMessageBoxMultiLang::critical(this, tr("Error sending attachment"),
                                   tr("Nimbletalker can't send attachment, <b>due to being offline</b>."
                                      "<br>Try again when you establish a connection to the server."),
                                   QMessageBox::Ok, QMessageBox::Ok);
    return true;
}

bool SingleMessagingWidget::refusesFiles() const
{
    return (isConference && conferenceType == 3 && !isConferenceOwner) || hiddenNumber;
}

namespace {

// the names the files at localPaths are sent under, one a line, each cut in the middle to fit (the
// extension says what the file is)
QString namesToSend(const QStringList &localPaths, const QFont &font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.averageCharWidth() * 60;
    QStringList names;
    for (const QString &path : localPaths)
        names << metrics.elidedText(UploadFileName::of(path), Qt::ElideMiddle, width);
    return names.join(QLatin1Char('\n'));
}

} // namespace

void SingleMessagingWidget::sendDropFiles(const QStringList &localPaths)
{
    if (refusesFiles()) {
        qDebug() << "SingleMessagingWidget::sendDropFiles refused in" << key;
        return;
    }
    if (localPaths.isEmpty())
        return;
    // on the heap: a conversation closed while the box is open takes the box with it
    auto *box = new QMessageBox(this);
    // the window's frames carry its own background; the box keeps the standard one
    box->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    box->setWindowTitle(tr("Sending files"));
    // file names are no markup
    box->setTextFormat(Qt::PlainText);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("  ") + tr("Yes") + QStringLiteral("  "));
    box->button(QMessageBox::No)->setText(QStringLiteral("  ") + tr("No") + QStringLiteral("  "));
    const QPixmap clip = MessagingLook::forLook(QIcon(QStringLiteral(":/Icons/fileTransfer/clip_48.png")), QSize(48, 48))
                             .pixmap(48, 48);
    if (localPaths.size() == 1) {
        // the file's picture comes into the box when it is decoded; the clip stays for any other file
        box->setIconPixmap(clip);
        const QString path = localPaths.first();
        const QSize fit(300, 150);
        const auto preview = [box](const PictureBound::Picture &picture) {
            if (picture.state == PictureBound::State::Ready)
                box->setIconPixmap(QPixmap::fromImage(picture.image));
        };
        preview(PictureBound::instance()->request(path, fit));
        connect(PictureBound::instance(), &PictureBound::settled, box,
                [path, fit, preview](const QString &settled, const QSize &at, const PictureBound::Picture &picture) {
                    if (settled == path && at == fit)
                        preview(picture);
                });
        box->setText(tr("Do You really want to send this file:\n\n") + namesToSend(localPaths, box->font())
                     + QStringLiteral("\n?"));
    } else {
        box->setIconPixmap(clip);
        box->setText(tr("Do You really want to send this files:\n\n") + namesToSend(localPaths, box->font())
                     + QStringLiteral("\n?"));
    }
    QPointer<SingleMessagingWidget> self(this);
    const int answer = box->exec();
    if (!self)
        return;
    delete box;
    if (answer == QMessageBox::No) {
        qDebug() << "SingleMessagingWidget::sendDropFiles not sent" << localPaths;
        return;
    }
    // the box showed the names that are sent
    for (const QString &path : localPaths)
        offerFile(path, true);
}


void SingleMessagingWidget::onTextEditDropFile(const QString &path)
{
    qDebug() << "SingleMessagingWidget::onTextEditDropFile" << path;
    sendFile(path);
}

void SingleMessagingWidget::sendFile(QString path)
{
    offerFile(path, false);
}

void SingleMessagingWidget::offerFile(QString path, bool nameShown)
{
    emit refreshFileToken();
    // blanks around a path typed or dropped are no part of it; those of a file's own name are
    if (!QFileInfo::exists(path))
        path = path.trimmed();
    if (path.isEmpty())
        return;
    // the file server takes the name in its address; the folders on the way are no concern of it
    if (QFileInfo(path).fileName().contains(QLatin1Char('&'))) {
        QMessageBoxMultiLang::information(this, tr("Wrong file..."),
                                          tr("Can't send a file with %1 in the name.").arg(QStringLiteral("\"&\"")),
                                          QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    QFile file(path);
    // the system reads a path only up to a NUL: it would open another file than the one named
    if (path.contains(QChar::Null) || !file.open(QIODevice::ReadOnly)) {
        QMessageBoxMultiLang::information(this, tr("Wrong file..."), tr("Can't open file."), QMessageBox::Ok,
                                          QMessageBox::Ok);
        return;
    }
    const qint64 size = file.size();
    file.close();
    const int limit = AppGlobals::fileServerMaxFileMB();
    if (limit == 0) {
        QMessageBoxMultiLang::information(this, tr("Can't upload file..."),
                                          tr("The current PBX setup does not allow file transfers."), QMessageBox::Ok,
                                          QMessageBox::Ok);
        return;
    }
    if (size > qint64(limit) * 1024 * 1024) {
        QMessageBoxMultiLang::information(this, tr("Can't upload file..."),
                                          tr("File too large. Max file size is %1MB").arg(limit),
                                          QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (!nameShown && UploadFileName::changes(path)) {
        QMessageBoxMultiLang box(this);
        box.prepare(QMessageBox::Question, tr("Sending files"),
                    tr("The name of this file holds line breaks or other control characters, which cannot be "
                       "sent. It will be sent as:\n\n%1")
                        .arg(namesToSend({path}, box.font())),
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        QPointer<SingleMessagingWidget> self(this);
        const int answer = box.exec();
        if (!self || answer != QMessageBox::Ok)
            return;
    }
    lastAttachedFile = path;
    emit uploadAttachedFile(contactExtNo, this, path);
}

void SingleMessagingWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void SingleMessagingWidget::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void SingleMessagingWidget::dropEvent(QDropEvent *event)
{
    if (refusesFiles()) {
        qDebug() << "SingleMessagingWidget::dropEvent refused in" << key;
        event->ignore();
        return;
    }
    const QMimeData *data = event->mimeData();
    // files come as URLs; text that merely looks like a file link is text
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        // the box is not run inside the drag's own event handling
        QTimer::singleShot(0, this, [this, paths] { sendDropFiles(paths); });
        return;
    }
    if (data->hasText() && !data->text().isEmpty()) {
        textEdit->append(data->text());
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void SingleMessagingWidget::onEdytorAnchorClicked(tEDITOR_ANCHOR_TYPE anchorType, QString param, QModelIndex row)
{
    qDebug() << "SingleMessagingWidget::onEdytorAnchorClicked" << anchorType << param;
    if (row.model() != itemModel || !ConversationAnchors::belongsToRow(row, anchorType, param)) {
        qDebug() << "SingleMessagingWidget::onEdytorAnchorClicked ignoring a link that its row does not hold:"
                 << anchorType << param.left(300);
        return;
    }
    if (anchorType == SEND_AGAIN) {
        // the mark's place is read now: the editor that shows it closes when the mouse leaves
        QRect mark;
        if (auto *form = qobject_cast<ConversationItemForm *>(list->indexWidget(row)))
            mark = form->anchorRect(QStringLiteral("##SEND_AGAIN##"));
        const QPoint pointer = QCursor::pos();
        QTimer::singleShot(50, this, [this, param, pointer, mark] { offerSendAgain(param, pointer, mark); });
    } else {
        // the widget's own timer: the action dies with the conversation
        QTimer::singleShot(50, this, [this, anchorType, param] { runAnchorAction(anchorType, param); });
    }
    if (atBottom)
        markRead();
}

void SingleMessagingWidget::runAnchorAction(tEDITOR_ANCHOR_TYPE type, const QString &param)
{
    switch (type) {
    case VIEW_FILE:
        emit openImageViewer(param);
        break;
    case SAVE_FILE:
        ChatterlyTabBackground::saveFileAs(this, param);
        break;
    case OPEN_LINK:
        LinkOpener::openLink(param);
        break;
    case RETRY_FILE:
        emit retryDownloadFile(param);
        break;
    case PLAY_RECORD:
        emit playRec(param);
        break;
    case CALL_CONFERENCE:
        if (QMessageBoxMultiLang::question(this, tr("Join to conference?"), tr("Are you sure you want to join the conference?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
            emit joinConference(param);
        break;
    case DATE_DETAILS: {
        if (!openDatabase()) {
            qDebug() << "SingleMessagingWidget::runAnchorAction the user's database cannot be opened";
            break;
        }
        const QString tip = ConversationAnchors::messageDetails(database, param);
        if (!tip.isEmpty())
            QToolTip::showText(QCursor::pos(), tip, this, QRect(), 50000);
        break;
    }
    case VIEW_LOCATION: {
        const QStringList parts = param.split(QLatin1Char(','));
        emit showLocation(contactExtNo, contactName, parts.at(0), parts.at(1), parts.at(2));
        break;
    }
    case SEND_FILE_AGAIN:
        if (!refusesAttachmentOffline())
            sendFile(param);
        break;
    case SEND_AGAIN:
        // a menu beside the mark, opened by onEdytorAnchorClicked
        break;
    }
}

void SingleMessagingWidget::onCopyToClipboard(QString s, bool isFile)
{
    if (isFile) {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), s.toUtf8());
        setClipboardMimeData(data);
    } else {
        copyTextToClipboard(s);
    }
}

bool SingleMessagingWidget::isRecordingAccessAllowed()
{
    if (recordingAccess < 0) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("User"));
        recordingAccess = settings.value(QStringLiteral("RecAccess"), false).toBool() ? 1 : 0;
    }
    return recordingAccess == 1;
}

// ---- search, days, the bottom of the list ------------------------------------------------------

void SingleMessagingWidget::closeEditorsAndResize()
{
    list->closeAllEditors(QModelIndex());
    list->resizeVisibleRowsToContents();
}

void SingleMessagingWidget::onOpenSerachWidget()
{
    searchBar->toggle();
}

void SingleMessagingWidget::onSearchCancel()
{
    searchBar->cancel();
}

void SingleMessagingWidget::onSearchTextInChat(QString txt, bool jump)
{
    searchBar->search(txt, jump);
}

void SingleMessagingWidget::on_pushButton_next_released()
{
    searchBar->next();
}

void SingleMessagingWidget::on_pushButton_prev_released()
{
    searchBar->previous();
}

void SingleMessagingWidget::onClearHighligtFlag(QModelIndex index)
{
    searchBar->clearHighlight(index);
}

void SingleMessagingWidget::on_pushButton_nextDay_released()
{
    searchBar->nextDay();
}

void SingleMessagingWidget::on_pushButton_prevDay_released()
{
    searchBar->previousDay();
}

void SingleMessagingWidget::on_pushButton_calendar_released()
{
    searchBar->toggleCalendar();
}

void SingleMessagingWidget::onCalendarClicked(const QDate &date)
{
    searchBar->calendarClicked(date);
}

void SingleMessagingWidget::onScrollOnBottom(bool onBottom, bool wasOnBottomBefore)
{
    // Said by the list on every move of its bar, which closes its editors and measures the rows
    // in view itself right after this: measuring them here as well, before and after, took two
    // thirds of a wheel step's measuring.
    if (onBottom) {
        ui->widget_unseenMsg->setUnreadNumber(0);
        ui->widget_unseenMsg->hide();
        dateOverlay->hide();
        atBottom = true;
        if (unreadSeparatorShown && !wasOnBottomBefore && scrolledAway)
            markRead();
    } else {
        ui->widget_unseenMsg->show();
        atBottom = false;
        if (unreadSeparatorShown)
            scrolledAway = true;
    }
    bool toUnseen = false;
    if (unreadSeparatorShown && unreadCount > 0 && unreadSeparatorItem) {
        // where the unread bar stands among the rows in view, as they are measured
        list->resizeVisibleRowsToContents();
        const QModelIndex bottomLeft = list->indexAt(QPoint(0, list->viewport()->height() - 1));
        toUnseen = bottomLeft.isValid() && bottomLeft.row() < unreadSeparatorItem->row();
    }
    ui->widget_unseenMsg->setFunctionGoToLast(!toUnseen);
    if (toUnseen)
        ui->widget_unseenMsg->setUnreadNumber(unreadCount);
}

void SingleMessagingWidget::onScrollValueChanged(int value)
{
    Q_UNUSED(value)
    if (!atBottom)
        scrolledAway = true;
    const QModelIndex top = list->indexAt(QPoint(0, 0));
    const QVariant start = top.data(StartTimeRole);
    const QDate day = start.type() == QVariant::DateTime ? start.toDateTime().date()
                                                         : QDate::fromString(start.toString().section(QLatin1Char(' '), 0, 0),
                                                                             QStringLiteral("yyyy-MM-dd"));
    if (atBottom || !day.isValid() || day == QDate::currentDate()) {
        dateOverlay->hide();
        return;
    }
    dateOverlay->setDate(day);
    dateOverlay->show();
}

void SingleMessagingWidget::onGoToUnseen()
{
    closeEditorsAndResize();
    if (unreadSeparatorItem) {
        const QModelIndex index = unreadSeparatorItem->index();
        list->scrollTo(index, QAbstractItemView::PositionAtTop);
        list->setCurrentIndex(index);
    }
    list->resizeVisibleRowsToContents();
    textEdit->setFocus(Qt::OtherFocusReason);
}

void SingleMessagingWidget::onGoToLast()
{
    closeEditorsAndResize();
    list->scrollToNewest();
    textEdit->setFocus(Qt::OtherFocusReason);
}

void SingleMessagingWidget::onSomeButtonPressed()
{
    if (unreadSeparatorItem && unreadSeparatorItem->model())
        list->setRowHidden(unreadSeparatorItem->row(), true);
    unreadSeparatorItem = nullptr;
    unreadSeparatorShown = false;
    scrolledAway = false;
    unreadCount = 0;
    setUnreadOnLabel(0);
}

void SingleMessagingWidget::onShowFileInChat(QString itemUuid)
{
    if (itemUuid.isEmpty()) {
        qDebug() << "SingleMessagingWidget::onShowFileInChat no file key";
        list->scrollToBottom();
        return;
    }
    for (int row = 0; row < itemModel->rowCount(); ++row) {
        if (itemModel->item(row)->data(SharedFileKeyRole).toString() == itemUuid)
            list->scrollTo(itemModel->index(row, 0), QAbstractItemView::PositionAtTop);
    }
}

void SingleMessagingWidget::onEditorClicked(QModelIndex index)
{
    list->closeAllEditors(index);
    // a press on a message is a click into the list
    readOnClick();
}

void SingleMessagingWidget::onSelectedText(QString s)
{
    list->onSetLockEditors(!s.isEmpty());
    emit selectedText(s);
}

void SingleMessagingWidget::onSetLockEditors(bool lock)
{
    list->onSetLockEditors(lock);
}

void SingleMessagingWidget::onMouseClickedOnTextEdit()
{
    list->onSetLockEditors(false);
    list->closeAllEditors(QModelIndex());
    emit mouseClicked();
    readOnClick();
}

bool SingleMessagingWidget::handleKeyPress(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_End && mods == Qt::ControlModifier) {
        if (unreadSeparatorItem)
            onGoToUnseen();
        else
            onGoToLast();
        return false;
    }
    if (event->key() == Qt::Key_F && mods == Qt::ControlModifier) {
        if (ui->widget_search->isVisible())
            onSearchCancel();
        else
            onOpenSerachWidget();
        return true;
    }
    if (!ui->widget_search->isVisible())
        return false;
    if (event->key() == Qt::Key_Escape) {
        if (ui->calendarWidget->isVisible())
            ui->calendarWidget->hide();
        else
            onSearchCancel();
        return true;
    }
    return ui->widget_find->handleKey(event);
}
