#include "singlemessagingwidget.h"
#include "ui_singlemessagingwidget.h"

#include "appglobals.h"
#include "chatterlytabbackground.h"
#include "chatterlywindow.h"
#include "clipboardhelpers.h"
#include "conversationitemdelegate.h"
#include "conversationitemrole.h"
#include "dbconnection.h"
#include "formemojipicker.h"
#include "linkopener.h"
#include "messaginglook.h"
#include "myfastlistview.h"
#include "mytextedit.h"
#include "olderrowsreader.h"
#include "pastedpictures.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "tabbarform.h"
#include "testwidget.h"
#include "transparentbuttonwidget.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QPushButton>
#include <QStandardPaths>
#include <QMenu>
#include <QMimeData>
#include <QMutexLocker>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolTip>
#include <QUuid>
#include <QtConcurrent>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kGroupPrefix = QStringLiteral("UCONF");
const QString kEmojiMark = QStringLiteral("##EMOJI##");
const QString kEmojiFont = QStringLiteral("Noto Color Emoji");

bool isIncoming(int hType)
{
    return hType == 3 || hType == 17 || hType == 19;
}

QDate dayOf(const QString &startTime)
{
    return QDateTime::fromString(startTime, kTimeFormat).date();
}

QString fileNameOf(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

} // namespace

SingleMessagingWidget::SingleMessagingWidget(QWidget *parent, ChatterlyWindow *window)
    : QWidget(parent), ui(new Ui::SingleMessagingWidget), window(window), textEdit(new MyTextEdit(this)),
      itemModel(new QStandardItemModel(this)), typingTimer(new QTimer(this)), writersTimer(new QTimer(this)),
      writingRowTimer(new QTimer(this)), olderReader(new OlderRowsReader(this))
{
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

    // 2. the chat/SMS switch drawn flat
    const MessagingLook::Colours look = MessagingLook::colours();
    setStyleSheet(QStringLiteral("QTabWidget#tabWidget::pane { border: 0px; }"
                                 "QTabWidget#tabWidget QTabBar::tab { background: %1; border-left: 1px solid %2; "
                                 "border-right: 1px solid %2; border-bottom: 1px solid %2; border-radius: 1px; "
                                 "min-width: 8ex; }"
                                 "QTabWidget#tabWidget QTabBar::tab:selected, QTabWidget#tabWidget QTabBar::tab:hover "
                                 "{ background: %3; }")
                      .arg(MessagingLook::c(look.tab), MessagingLook::c(look.border), MessagingLook::c(look.window)));
    setAcceptDrops(true);
    textEdit->setFocusPolicy(Qt::StrongFocus);

    // 3. menus and timers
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
    writersTimer->setInterval(1000);
    connect(writersTimer, &QTimer::timeout, this, &SingleMessagingWidget::onWritersTick);
    writersTimer->start();
    writingRowTimer->setInterval(750);
    connect(writingRowTimer, &QTimer::timeout, this, [this] {
        if (writingRowItem)
            writingRowItem->setData((writingRowItem->data(WritingDotsRole).toInt() + 1) % 4, WritingDotsRole);
    });
    typingTimer->setInterval(5000);
    connect(typingTimer, &QTimer::timeout, typingTimer, &QTimer::stop);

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
    connect(ui->widget_find, &FindInChatWidget::searchTextInChat, this,
            qOverload<QString, bool>(&SingleMessagingWidget::onSearchTextInChat));
    connect(ui->widget_find, &FindInChatWidget::searchCancel, this, &SingleMessagingWidget::onSearchCancel);
    connect(ui->widget_unseenMsg, &MessageBeingWrittenWidget::goToUnseen, this, &SingleMessagingWidget::onGoToUnseen);
    connect(ui->widget_unseenMsg, &MessageBeingWrittenWidget::goToLast, this, &SingleMessagingWidget::onGoToLast);
    connect(ui->calendarWidget, &QCalendarWidget::clicked, this, &SingleMessagingWidget::onCalendarClicked);
    connect(&statusWatcher, &QFutureWatcherBase::finished, this, [this] {
        if (statusWatcher.future().resultCount() > 0)
            applyGroupStates(statusWatcher.result());
    });
    connect(olderReader, &OlderRowsReader::chunkRead, this, &SingleMessagingWidget::onOlderChunk);

    // 9. chat mode, nothing unseen yet
    setMouseTracking(true);
    choseSMSorMessageTabChanged(0);
    ui->widget_unseenMsg->hide();
    ui->label_4->setText(tr("Characters used:") + QLatin1Char(' ') + QStringLiteral("0  SMS: 1"));
    currentDayRow = -1;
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
    MessagingLook::applyLook(this, ui->widget_find);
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
    textEdit->setPlaceholderText(tr("Write to") + QLatin1Char(' ') + name + QStringLiteral(" ..."));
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
    if (index != 0) {
        if (ui->label_3->isHidden()) {
            ui->label_3->show();
            ui->label_4->show();
            ui->comboBox->show();
            ui->widgetChoseSMSNumber->show();
        }
        ui->pushButtonAttach->setEnabled(false);
        smsMode = true;
        ui->widgetChoseSMSNumber->setFixedHeight(36);
    } else {
        if (!ui->label_3->isHidden()) {
            ui->label_3->hide();
            ui->label_4->hide();
            ui->comboBox->hide();
        }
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
    QWidget::mousePressEvent(event);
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
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : fileName.mid(dot).toLower();
    const auto in = [&ext](std::initializer_list<const char *> list) {
        for (const char *e : list)
            if (ext == QLatin1String(e))
                return true;
        return false;
    };
    const QString base = QStringLiteral("qrc:/Icons/fileTransfer/");
    if (ext.isEmpty())
        return base + QStringLiteral("baseline_attachment_black_24.png");
    if (in({".doc", ".docx", ".rtf", ".txt"}))
        return base + QStringLiteral("baseline_format_align_left_black_24.png");
    if (in({".pdf"}))
        return base + QStringLiteral("baseline_picture_as_pdf_black_24.png");
    if (in({".ppt", ".pptx", ".xls", ".xlsx"}))
        return base + QStringLiteral("baseline_insert_chart_outlined_black_24.png");
    if (in({".zip", ".rar", ".7z"}))
        return base + QStringLiteral("baseline_folder_black_24.png");
    if (in({".wav", ".mp3"}))
        return base + QStringLiteral("baseline_volume_down_black_24.png");
    if (in({".gif"}))
        return base + QStringLiteral("baseline_insert_photo_black_24.png");
    if (in({".3gp", ".mpg", ".mpeg", ".mpe", ".mp4", ".avi"}))
        return base + QStringLiteral("baseline_local_movies_black_24.png");
    return base + QStringLiteral("baseline_attachment_black_24.png");
}

int SingleMessagingWidget::smsPartCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ucs2 = false;
    for (const QChar c : text) {
        if (c.unicode() > 0x7E && c.unicode() != 0xA2) {
            ucs2 = true;
            break;
        }
    }
    const int single = ucs2 ? 70 : 160;
    const int part = ucs2 ? 67 : 153;
    if (text.size() <= single)
        return 1;
    return (text.size() + part - 1) / part;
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
    return index.isValid() && index.data(StatusRole).toInt() == 3 && !index.data(SmsIdRole).toString().isEmpty()
           && (index.data(HTypeRole).toInt() == 18 || index.data(HTypeRole).toInt() == 20);
}

void SingleMessagingWidget::onListContextMenu(const QPoint &pos)
{
    const QModelIndex index = list->indexAt(pos);
    if (!canResend(index))
        return;
    const QString smsId = index.data(SmsIdRole).toString();
    QMenu menu(this);
    QAction *again = menu.addAction(tr("Send again"));
    if (menu.exec(list->viewport()->mapToGlobal(pos)) == again)
        emit resendMessageClicked(smsId);
}

int SingleMessagingWidget::escapedLength(const QString &text, int limit, int *reachedAt)
{
    int sum = 0;
    int at = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        sum += c == QLatin1Char('<') || c == QLatin1Char('>') ? 4
               : c == QLatin1Char('&')                        ? 5
               : c == QLatin1Char('"')                        ? 6
                                                              : 1;
        if (at < 0 && sum >= limit)
            at = i;
    }
    if (reachedAt)
        *reachedAt = at < 0 ? sum : at;
    return sum;
}

namespace {

// The longest head of text not longer than length that ends between two characters as drawn, so a
// piece never splits an emoji, a flag or a letter from its accents. A single cluster longer than a
// whole piece is cut between code points, never inside a surrogate pair; a piece is never empty.
int headEndingOnBoundary(const QString &text, int length)
{
    if (length >= text.size())
        return text.size();
    if (length > 0) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(length);
        if (graphemes.isAtBoundary())
            return length;
        const int previous = graphemes.toPreviousBoundary();
        if (previous > 0)
            return previous;
        if (text.at(length).isLowSurrogate() && text.at(length - 1).isHighSurrogate())
            --length;
        if (length > 0)
            return length;
    }
    return text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

} // namespace

int SingleMessagingWidget::nextPieceLength(const QString &text)
{
    int reachedAt = 0;
    if (escapedLength(text, MaxPieceEscaped, &reachedAt) <= MaxPieceEscaped)
        return text.size();
    // the text before the character at which the limit is reached; that character too when
    // the limit is met exactly
    int headLength = reachedAt;
    if (escapedLength(text.left(reachedAt + 1)) <= MaxPieceEscaped)
        headLength = reachedAt + 1;
    const QStringRef head = text.leftRef(headLength);
    const int lineFeed = head.lastIndexOf(QLatin1Char('\n'));
    if (lineFeed >= 0 && headLength - lineFeed < PieceBreakReach)
        return headEndingOnBoundary(text, lineFeed + 1);
    for (int i = headLength - 1; i >= 0 && headLength - i < PieceBreakReach; --i) {
        if (head.at(i).isSpace())
            return headEndingOnBoundary(text, i + 1);
    }
    // no break near the end: as many characters as the limit allows
    if (escapedLength(text.left(MaxPieceEscaped)) <= MaxPieceEscaped)
        return headEndingOnBoundary(text, qMin<int>(MaxPieceEscaped, text.size()));
    return headEndingOnBoundary(text, headLength);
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
    do {
        const int length = nextPieceLength(text);
        emit buttonSendMessageClicked(contactExtNo, text.left(length), this, QString());
        text.remove(0, length);
    } while (!text.isEmpty());
    textEdit->clear();
}

void SingleMessagingWidget::on_pushButtonAttach_clicked()
{
    // a group begun here is announced before the file follows
    if (isConference && isNewConversation)
        emit createNewConference(contactName, conferenceParts.split(QLatin1Char(';')), getConferenceId(),
                                 tATTACHMENT_CONFERENCE_TYPE(conferenceType));
    if (window && !window->isConnected()) {
        QMessageBoxMultiLang::critical(this, tr("Error sending attachment"),
                                       tr("Nimbletalker can't send attachment, <b>due to being offline</b>."
                                          "<br>Try again when you establish a connection to the server."),
                                       QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, tr("Attach file..."), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        tr("Images (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Documents (*.pdf);; All Files (*)"));
    for (const QString &path : chosen)
        sendFile(path);
}

bool SingleMessagingWidget::refusesFiles() const
{
    return (isConference && conferenceType == 3 && !isConferenceOwner) || hiddenNumber;
}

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
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("  ") + tr("Yes") + QStringLiteral("  "));
    box->button(QMessageBox::No)->setText(QStringLiteral("  ") + tr("No") + QStringLiteral("  "));
    const QPixmap clip = MessagingLook::forLook(QIcon(QStringLiteral(":/Icons/fileTransfer/clip_48.png")), QSize(48, 48))
                             .pixmap(48, 48);
    if (localPaths.size() == 1) {
        QImageReader reader(localPaths.first());
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            box->setIconPixmap(clip);
        else if (image.width() > image.height())
            box->setIconPixmap(QPixmap::fromImage(image.scaledToWidth(300, Qt::SmoothTransformation)));
        else
            box->setIconPixmap(QPixmap::fromImage(image.scaledToHeight(150, Qt::SmoothTransformation)));
        box->setText(tr("Do You really want to send this file:\n\n") + localPaths.first() + QStringLiteral("\n?"));
    } else {
        box->setIconPixmap(clip);
        box->setText(tr("Do You really want to send this files:\n\n") + localPaths.join(QLatin1Char('\n')) +
                    QStringLiteral("\n?"));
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
    for (const QString &path : localPaths)
        onTextEditDropFile(path);
}

void SingleMessagingWidget::onTextEditDropFile(const QString &path)
{
    qDebug() << "SingleMessagingWidget::onTextEditDropFile" << path;
    sendFile(path);
}

void SingleMessagingWidget::sendFile(QString path)
{
    emit refreshFileToken();
    path = path.trimmed();
    if (path.isEmpty())
        return;
    if (path.contains(QLatin1Char('&'))) {
        QMessageBoxMultiLang::information(this, tr("Wrong file..."),
                                          tr("Can't send a file with %1 in the name.").arg(QStringLiteral("\"&\"")),
                                          QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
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
                                          tr("File too large. Max file size is ") + QString::number(limit) +
                                              QStringLiteral("MB"),
                                          QMessageBox::Ok, QMessageBox::Ok);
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
    if (row.model() != itemModel || !anchorBelongsToRow(row, anchorType, param)) {
        qDebug() << "SingleMessagingWidget::onEdytorAnchorClicked ignoring a link that its row does not hold:"
                 << anchorType << param.left(300);
        return;
    }
    // the widget's own timer: the action dies with the conversation
    QTimer::singleShot(50, this, [this, anchorType, param] { runAnchorAction(anchorType, param); });
    if (atBottom)
        markRead();
}

namespace {

bool coordinateIn(const QString &text, double limit)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v >= -limit && v <= limit;
}

} // namespace

// A bubble is built from its row, so an anchor that asks for anything else (another file, another
// call's recording, a location the row does not carry) was not written by the program.
bool SingleMessagingWidget::anchorBelongsToRow(const QModelIndex &row, tEDITOR_ANCHOR_TYPE type, const QString &param)
{
    if (!row.isValid() || param.isEmpty())
        return false;
    const bool message = row.data(SourceRole).toInt() != 1;
    const bool attachment = message && row.data(HasAttachmentRole).toBool();
    const int attType = attachment ? row.data(AttTypeRole).toInt() : 0;
    switch (type) {
    case VIEW_FILE:
    case SAVE_FILE:
    case RETRY_FILE: {
        if ((attType != 1 && attType != 4) || row.data(DirectoryRole).toString() != param)
            return false;
        const int state = row.data(AttStateRole).toInt();
        const bool stored = state == ATT_AVAILABLE || state == ATT_AVAILABLE_WITH_THUMBNAIL;
        const bool image = row.data(SubTypeRole).toInt() == 1;
        if (type == VIEW_FILE)
            return stored && image;
        if (type == SAVE_FILE)
            return stored && !image;
        return state == ATT_DOWNLOAD_FAILED;
    }
    case PLAY_RECORD:
        return !message && row.data(RecordRole).toBool() && row.data(RecordAccessRole).toBool() &&
               row.data(HIdRole).toString() == param;
    case CALL_CONFERENCE: {
        QString group = row.data(ConferenceIdRole).toString();
        if (group.startsWith(kGroupPrefix))
            group.remove(0, kGroupPrefix.size());
        return group == param;
    }
    case DATE_DETAILS: {
        if (!message)
            return false;
        if (!row.data(ConferenceIdRole).toString().isEmpty())
            return param == QStringLiteral("CONF##") + row.data(ConferenceMsgIdRole).toString();
        return param == row.data(MIdRole).toString();
    }
    case VIEW_LOCATION: {
        const QStringList parts = param.split(QLatin1Char(','));
        if (parts.size() < 3) {
            qDebug() << "SingleMessagingWidget::onEdytorAnchorClicked a location needs three parts:" << param;
            return false;
        }
        const QString latitude = row.data(GpsLatitudeRole).toString();
        const QString longitude = row.data(GpsLongitudeRole).toString();
        return attType == 2 && row.data(GpsEventRole).toInt() == 7 && parts.size() == 3 && parts.at(0) == latitude &&
               parts.at(1) == longitude && parts.at(2) == row.data(StartTimeRole).toString() &&
               coordinateIn(latitude, 90) && coordinateIn(longitude, 180);
    }
    case OPEN_LINK:
        // the link is the message's own text; what may be opened is the link opener's to say
        return message;
    }
    return false;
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
        const QString tip = messageDetails(param);
        if (!tip.isEmpty())
            QToolTip::showText(QCursor::pos(), tip, this, QRect(), 50000);
        break;
    }
    case VIEW_LOCATION: {
        const QStringList parts = param.split(QLatin1Char(','));
        emit showLocation(contactExtNo, contactName, parts.at(0), parts.at(1), parts.at(2));
        break;
    }
    }
}

QString SingleMessagingWidget::messageDetails(const QString &param)
{
    if (!openDatabase()) {
        qDebug() << "SingleMessagingWidget::messageDetails the user's database cannot be opened";
        return QString();
    }
    const QString displayed = tr("Displayed");
    QSqlQuery query(database);
    if (param.startsWith(QLatin1String("CONF##"))) {
        // each recipient's row with the name of its contact, when the book has one
        query.prepare(QStringLiteral("SELECT h.CNumber, h.StartTime, h.DisplayedDate, h.Unread, "
                                     "(SELECT c.name FROM contacts c WHERE c.extno = h.CNumber LIMIT 1) "
                                     "FROM history h WHERE h.conferenceMSGId = ? ORDER BY h.idX;"));
        query.addBindValue(param.mid(6));
        if (!query.exec()) {
            qDebug() << "SingleMessagingWidget::messageDetails" << query.lastError().text() << query.lastQuery();
            return QString();
        }
        QString rows;
        while (query.next()) {
            const QString name = query.value(4).toString();
            const QString who = name.isEmpty() ? query.value(0).toString() : name;
            const QString date = query.value(2).toString();
            QString state;
            if (!date.isEmpty())
                state = displayed + QStringLiteral(": ") + date + QLatin1Char('\n');
            else if (query.value(3).toBool())
                state = tr("Not displayed");
            else
                state = QLatin1Char(' ') + displayed + QLatin1Char('.');
            rows += QStringLiteral("<tr><td>") + who.toHtmlEscaped() + QStringLiteral("&emsp;</td><td>") +
                    state.toHtmlEscaped() + QStringLiteral("</td></tr>");
        }
        return QStringLiteral("<style>p { margin: 0 0 0 0 }</style><p style='white-space:pre'>") +
               tr("Message details:").toHtmlEscaped() + QStringLiteral("<table>") + rows +
               QStringLiteral("</table></p>");
    }
    QString sent, date;
    bool unread = true;
    query.prepare(QStringLiteral("SELECT StartTime, DisplayedDate, Unread FROM history WHERE MId = ?;"));
    query.addBindValue(param);
    if (!query.exec())
        qDebug() << "SingleMessagingWidget::messageDetails" << query.lastError().text() << query.lastQuery();
    else if (query.next()) {
        sent = query.value(0).toString();
        date = query.value(1).toString();
        unread = query.value(2).toBool();
    }
    QString tip = tr("Message details:") + QStringLiteral("\n ") + tr("Sent:") + QLatin1Char(' ') + sent + QLatin1Char('\n');
    if (!date.isEmpty())
        tip += QLatin1Char(' ') + displayed + QStringLiteral(": ") + date;
    else if (unread)
        tip += QLatin1Char(' ') + tr("Not displayed");
    else
        tip += QLatin1Char(' ') + displayed + QLatin1Char('.');
    return tip;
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

// ---- rows --------------------------------------------------------------------------------------

bool SingleMessagingWidget::openDatabase()
{
    return DBConnection::openDBConnection(database, DBConnection::noUserId);
}

int SingleMessagingWidget::chooseConfirmationIconCodeForChat(int status, int report, bool unread)
{
    if (!unread)
        return Read;
    if (report == 1)
        return Delivered;
    if (report == 2)
        return Failed;
    if (report != 0)
        return NoState;
    if (status == 1 || status == 2)
        return Sent;
    if (status == 3)
        return Failed;
    return NoState;
}

int SingleMessagingWidget::findStatusAndReportAndUnreadForConferenceMsgId(const QString &conferenceMsgId,
                                                                           QSqlDatabase *db)
{
    QSqlDatabase &connection = db ? *db : database;
    if (!DBConnection::openDBConnection(connection, DBConnection::noUserId))
        return NotReadable;
    return OlderRowsReader::groupMessageState(conferenceMsgId, connection);
}

bool SingleMessagingWidget::checkIsConfMessageOnList(const QString &msgId) const
{
    return conferenceMessageIds.contains(msgId);
}

void SingleMessagingWidget::writeLinkForReadPrevious(bool isHistory)
{
    Q_UNUSED(isHistory)
}

int SingleMessagingWidget::labelUnreadCount() const
{
    // without a label the count is what the label would show
    return tabBarForm ? tabBarForm->getUnreadCount() : unreadCount;
}

void SingleMessagingWidget::setUnreadOnLabel(int count)
{
    if (tabBarForm)
        tabBarForm->setUnreadCount(count);
}

void SingleMessagingWidget::markRead()
{
    if (window)
        window->on_tabWidget_currentTabClicked();
}

QStandardItem *SingleMessagingWidget::fileEntry(const QString &fileKey, const QString &directory, int subType,
                                                const QString &date, const QString &sender) const
{
    auto *entry = new QStandardItem;
    entry->setData(fileKey, SharedFileKeyRole);
    entry->setData(directory, SharedFilePathRole);
    entry->setData(subType, SharedFileSubTypeRole);
    entry->setData(date, SharedFileDateRole);
    entry->setData(sender, SharedFileSenderRole);
    return entry;
}

// The item of one history row; dropped: the row is not shown (a notice of another owner's group).
QStandardItem *SingleMessagingWidget::buildRowItem(const ConversationRow &r, QList<QStandardItem *> &fileEntries,
                                                   bool &dropped)
{
    dropped = false;
    // a kind of call row the conversation has no picture for (a call taken by someone else, a
    // voicemail) would be an empty bubble with a read tick: only the history lists it
    static const QList<int> shownCalls = {1, 2, 3, 71, 72};
    if (r.source == 1 && !shownCalls.contains(r.hType)) {
        dropped = true;
        return nullptr;
    }
    const bool hasAttachment = r.attId != 1;
    if (r.source != 1 && hasAttachment && r.attType == 3 && r.conferenceType == 3 && !isConferenceOwner) {
        dropped = true;
        return nullptr;
    }
    auto *item = new QStandardItem(r.cNumber);
    item->setData(r.source, SourceRole);
    item->setData(r.startTime, StartTimeRole);
    item->setData(r.hType, HTypeRole);
    static const QList<int> directed = {1, 2, 3, 17, 18, 19, 20};
    if (directed.contains(r.hType))
        item->setData(r.isOutgoing(), OutgoingRole);
    if (r.source == 1) {
        item->setData(r.durationTime, DurationTimeRole);
        item->setData(r.record != 0, RecordRole);
        item->setData(r.hId, HIdRole);
        item->setData(isRecordingAccessAllowed(), RecordAccessRole);
        item->setData(r.cNumber, CNumberRole);
    } else {
        item->setData(r.text.trimmed(), TextRole);
        item->setData(r.mId, MIdRole);
        item->setData(hasAttachment, HasAttachmentRole);
        item->setData(r.unread > 0, UnreadRole);
        item->setData(r.report, ReportRole);
        item->setData(r.status, StatusRole);
        item->setData(r.smsId, SmsIdRole);
        item->setData(r.hTypeMsg, HTypeMsgRole);
        if (hasAttachment) {
            item->setData(r.attType, AttTypeRole);
            if (r.attType == 2) {
                item->setData(r.subType, GpsPeriodRole);
                item->setData(r.attState, GpsEventRole);
                item->setData(r.attName, GpsLatitudeRole);
                item->setData(r.attNameLong, GpsLongitudeRole);
                emit refershLoactionPermission(contactId, contactExtNo);
            } else if (r.attType == 1 || r.attType == 4) {
                item->setData(r.attState, AttStateRole);
                const QString fileKey = QUuid::createUuid().toString();
                const QString sender = r.isOutgoing() ? tr("Me") : r.cName;
                item->setData(fileKey, SharedFileKeyRole);
                item->setData(sender, SharedFileSenderRole);
                if (r.attState == 2 || r.attState == 7)
                    fileEntries << fileEntry(fileKey, r.directory, r.subType, r.startTime, sender);
            }
            item->setData(r.subType, SubTypeRole);
            item->setData(r.directory, DirectoryRole);
            if (r.subType != 1)
                item->setData(fileTypeIconUrl(fileNameOf(r.directory)), FileIconRole);
        }
    }
    if (!r.conferenceId.isEmpty()) {
        item->setData(r.conferenceId, ConferenceIdRole);
        item->setData(r.conferenceMsgId, ConferenceMsgIdRole);
        item->setData(r.conferenceParts, ConferencePartsRole);
        item->setData(r.attName, AttNameRole);
        item->setData(r.cName, CNameRole);
    }
    return item;
}

void SingleMessagingWidget::refreshConversation(QSqlQuery *q, bool append)
{
    const QVector<ConversationRow> rows = ConversationRow::readAll(*q);
    delete q;
    applyRows(rows, append && !isNewConversation ? Mode::Append : Mode::Full);
}

void SingleMessagingWidget::applyRows(const QVector<ConversationRow> &rows, Mode mode, const QHash<QString, int> &groupStates)
{
    QMutexLocker locker(&modelMutex);
    QList<QStandardItem *> fileEntries;
    QList<QStandardItem *> newItems;

    if (mode == Mode::Full) {
        // the reading of older rows of an earlier refresh stops here
        ++olderRun;
        olderReader->cancel();
        pendingOlder.clear();
        fullyLoaded = true;
        lastOlderQueued = false;
        items.clear();
        itemModel->clear();
        writingRowItem = nullptr;
        searchHits.clear();
        lastIdX = -1;
        currentHit = -1;
        currentDayRow = -1;
        conferenceMessageIds.clear();
        conferenceRows.clear();
        isNewConversation = true;
        lastDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        unreadSeparatorShown = false;
        scrolledAway = false;
        unreadSeparatorItem = nullptr;
        unreadCount = 0;
        setUnreadOnLabel(0);
    }
    QList<QStandardItem *> &target = mode == Mode::Full ? items : newItems;

    // the older rows of a prepended chunk have days of their own; the shown rows are below them
    QDate chunkDay;
    const int readFrom = lastIdX;
    int incoming = 0;
    for (const ConversationRow &r : rows) {
        if (mode != Mode::Prepend && r.idX <= readFrom)
            continue;
        lastIdX = qMax(lastIdX, r.idX);
        if (mode == Mode::Prepend && !r.conferenceId.isEmpty() && conferenceMessageIds.contains(r.conferenceMsgId))
            continue;

        const QDate day = dayOf(r.startTime);
        QStandardItem *daySeparator = nullptr;
        if (mode == Mode::Prepend ? day != chunkDay : day != lastDate.date()) {
            daySeparator = new QStandardItem;
            daySeparator->setData(1, DaySeparatorRole);
            daySeparator->setData(r.startTime, StartTimeRole);
        }
        if (mode == Mode::Append && unreadSeparatorShown && unreadCount == 0)
            onSomeButtonPressed();
        QStandardItem *unreadSeparatorNew = nullptr;
        if (mode != Mode::Prepend && !unreadSeparatorShown && r.unread > 0 && isIncoming(r.hType)) {
            unreadSeparatorNew = new QStandardItem;
            unreadSeparatorNew->setData(1, UnreadSeparatorRole);
            unreadSeparatorNew->setData(r.startTime, StartTimeRole);
            unreadSeparatorNew->setData(0, UnreadCountRole);
        }

        bool dropped = false;
        QStandardItem *item = buildRowItem(r, fileEntries, dropped);
        if (item && !r.conferenceId.isEmpty()) {
            const QString id = r.conferenceMsgId;
            if (mode == Mode::Append && conferenceMessageIds.contains(id)) {
                // a further recipient's row of a group message already shown
                if (QStandardItem *shown = conferenceRows.value(id))
                    shown->setData(findStatusAndReportAndUnreadForConferenceMsgId(id), ConferenceStatusRole);
                delete item;
                item = nullptr;
                dropped = true;
            } else {
                conferenceMessageIds << id;
                conferenceRows.insert(id, item);
                if (mode == Mode::Append)
                    item->setData(findStatusAndReportAndUnreadForConferenceMsgId(id), ConferenceStatusRole);
                else if (mode == Mode::Prepend)
                    item->setData(groupStates.value(id, NotReadable), ConferenceStatusRole);
            }
        }
        if (dropped) {
            delete daySeparator;
            delete unreadSeparatorNew;
            continue;
        }
        if (isIncoming(r.hType))
            ++incoming;

        if (daySeparator) {
            target << daySeparator;
            if (mode == Mode::Prepend)
                chunkDay = day;
            else
                lastDate = QDateTime::fromString(r.startTime, kTimeFormat);
        }
        if (unreadSeparatorNew) {
            target << unreadSeparatorNew;
            unreadSeparatorItem = unreadSeparatorNew;
            unreadSeparatorShown = true;
        }
        if (mode != Mode::Prepend && unreadSeparatorShown) {
            if (!r.isOutgoing()) {
                ++unreadCount;
                unreadSeparatorItem->setData(unreadCount, UnreadCountRole);
                setUnreadOnLabel(unreadCount);
            } else if (labelUnreadCount() == 0) {
                // a reply while nothing is counted unread: the separator has done its work
                if (unreadSeparatorItem && !unreadSeparatorItem->model()) {
                    target.removeOne(unreadSeparatorItem);
                    delete unreadSeparatorItem;
                    unreadSeparatorItem = nullptr;
                }
                onSomeButtonPressed();
            }
        }
        target << item;
    }

    if (mode == Mode::Prepend) {
        locker.unlock();
        // the panel gets every file at once when the last chunk is in
        qDeleteAll(fileEntries);
        if (!newItems.isEmpty()) {
            QHeaderView *header = list->verticalHeader();
            const int lengthBefore = header->length();
            const bool wasOnBottom = list->isOnBottom();
            const int value = list->verticalScrollBar()->value();
            // the shown rows began with a separator of the chunk's last day: it now stands inside
            QStandardItem *first = itemModel->rowCount() > 0 ? itemModel->item(0) : nullptr;
            const bool joinDays = first && first->data(DaySeparatorRole).toInt() == 1 &&
                                  dayOf(first->data(StartTimeRole).toString()) == chunkDay;
            itemModel->invisibleRootItem()->insertRows(0, newItems);
            int added = newItems.size();
            if (joinDays) {
                items.removeOne(first);
                itemModel->removeRow(newItems.size());
                --added;
            }
            items = newItems + items;
            if (currentDayRow >= 0)
                currentDayRow += added;
            if (!wasOnBottom)
                list->verticalScrollBar()->setValue(value + header->length() - lengthBefore);
            if (!searchText.isEmpty())
                onSearchTextInChat(searchText, false);
            if (ui->calendarWidget->isVisible()) {
                ui->calendarWidget->hide();
                on_pushButton_calendar_released();
            }
            list->requestUpdate();
            emit olderRowsAdded(newItems.size());
        }
        return;
    }

    if (!rows.isEmpty())
        isNewConversation = false;
    if (mode == Mode::Append && rows.isEmpty())
        return;

    if (QDate::currentDate() != lastDate.date()) {
        auto *today = new QStandardItem;
        today->setData(1, DaySeparatorRole);
        today->setData(QDateTime::currentDateTime(), StartTimeRole);
        lastDate = QDateTime::currentDateTime();
        target << today;
    }

    if (mode == Mode::Append) {
        const QModelIndex top = list->indexAt(QPoint(0, 0));
        if (!list->isOnBottom() && incoming > 0 &&
            !(unreadSeparatorItem && top.isValid() && top.row() == unreadSeparatorItem->row()))
            ui->widget_unseenMsg->show();
        for (QStandardItem *item : qAsConst(newItems))
            itemModel->appendRow(item);
        if (writingRowItem) {
            // the typing row moves below the new rows once they are laid out
            QTimer::singleShot(100, this, [this] { setWritingRowVisible(false); });
            QTimer::singleShot(100, this, [this] { setWritingRowVisible(!writers.isEmpty()); });
        }
        items += newItems;
        if (!searchText.isEmpty())
            onSearchTextInChat(searchText, false);
        list->requestUpdate();
    } else {
        itemModel->appendColumn(items);
        list->requestUpdate();
        if (!conferenceMessageIds.isEmpty())
            startGroupStates();
        if (!writers.isEmpty())
            refreshWritingRow();
    }

    if (unreadSeparatorShown && unreadSeparatorItem && list->isOnBottom()) {
        const QModelIndex index = unreadSeparatorItem->index();
        list->scrollTo(index, QAbstractItemView::PositionAtTop);
        list->setCurrentIndex(index);
    }
    locker.unlock();
    if (mode == Mode::Full && list->isOnBottom())
        markRead();
    if (!fileEntries.isEmpty())
        emit sendFileListToBrowser(fileEntries, mode == Mode::Append);
}

void SingleMessagingWidget::startGroupStates()
{
    const QStringList ids = conferenceMessageIds;
    // what an earlier reading left to put on the rows is out of date
    pendingGroupStates.clear();
    groupStatesDone = 0;
    statusWatcher.setFuture(QtConcurrent::run([ids]() {
        QVector<QPair<QString, int>> states;
        QSqlDatabase db;
        if (!DBConnection::openDBConnection(db)) {
            qWarning() << "SingleMessagingWidget::addStatusToConference the database is closed";
            return states;
        }
        states.reserve(ids.size());
        for (int i = ids.size() - 1; i >= 0; --i)
            states.append({ids.at(i), OlderRowsReader::groupMessageState(ids.at(i), db)});
        OlderRowsReader::releaseTaskConnection(db);
        return states;
    }));
}

bool SingleMessagingWidget::groupStatesPending() const
{
    return statusWatcher.isRunning() || groupStatesDone < pendingGroupStates.size();
}

void SingleMessagingWidget::applyGroupStates(const QVector<QPair<QString, int>> &states)
{
    pendingGroupStates = states;
    groupStatesDone = 0;
    applyNextGroupStates();
}

void SingleMessagingWidget::applyNextGroupStates()
{
    // the newest rows (those in sight) first, a slice per turn of the event loop, so that a long
    // group conversation keeps the window answering while its ticks are put on
    QElapsedTimer slice;
    slice.start();
    while (groupStatesDone < pendingGroupStates.size()) {
        const QPair<QString, int> &state = pendingGroupStates.at(groupStatesDone++);
        QStandardItem *item = conferenceRows.value(state.first);
        // only a row that still stands for that message
        if (item && item->data(ConferenceMsgIdRole).toString() == state.first)
            item->setData(state.second, ConferenceStatusRole);
        if ((groupStatesDone & 7) == 0 && slice.elapsed() >= groupStateSliceMs)
            break;
    }
    list->requestUpdate();
    if (groupStatesDone < pendingGroupStates.size()) {
        QTimer::singleShot(0, this, &SingleMessagingWidget::applyNextGroupStates);
    } else {
        pendingGroupStates.clear();
        groupStatesDone = 0;
    }
}

void SingleMessagingWidget::startReadingOlderRows(const QString &statement, const QVariantList &binds)
{
    fullyLoaded = false;
    lastOlderQueued = false;
    pendingOlder.clear();
    olderRun = olderReader->start(statement, binds, olderChunkRows);
}

void SingleMessagingWidget::onOlderChunk(int run, const QVector<ConversationRow> &rows,
                                         const QHash<QString, int> &states, bool last)
{
    if (run != olderRun || fullyLoaded)
        return;
    pendingOlder.enqueue({rows, states});
    lastOlderQueued = last;
    if (!olderApplyScheduled) {
        olderApplyScheduled = true;
        // one chunk per turn of the event loop, after what the user does
        QTimer::singleShot(0, this, &SingleMessagingWidget::applyNextOlderChunk);
    }
}

void SingleMessagingWidget::applyNextOlderChunk()
{
    olderApplyScheduled = false;
    if (pendingOlder.isEmpty() || fullyLoaded)
        return;
    auto chunk = pendingOlder.dequeue();
    // a slice of the chunk per turn, the newest first (it joins the rows already shown): a turn
    // stays short enough for the scrolling and typing in between
    if (chunk.first.size() > olderSliceRows) {
        const int keep = chunk.first.size() - olderSliceRows;
        pendingOlder.prepend({chunk.first.mid(0, keep), chunk.second});
        chunk.first = chunk.first.mid(keep);
    }
    applyRows(chunk.first, Mode::Prepend, chunk.second);
    if (!pendingOlder.isEmpty()) {
        olderApplyScheduled = true;
        QTimer::singleShot(0, this, &SingleMessagingWidget::applyNextOlderChunk);
    } else if (lastOlderQueued) {
        fullyLoaded = true;
        sendAllFileEntries();
        emit olderRowsAdded(0);
    }
}

void SingleMessagingWidget::sendAllFileEntries()
{
    QList<QStandardItem *> entries;
    for (QStandardItem *item : qAsConst(items)) {
        const int attType = item->data(AttTypeRole).toInt();
        const int state = item->data(AttStateRole).toInt();
        if ((attType == 1 || attType == 4) && (state == 2 || state == 7))
            entries << fileEntry(item->data(SharedFileKeyRole).toString(), item->data(DirectoryRole).toString(),
                                 item->data(SubTypeRole).toInt(), item->data(StartTimeRole).toString(),
                                 item->data(SharedFileSenderRole).toString());
    }
    if (!entries.isEmpty())
        emit sendFileListToBrowser(entries, false);
}

void SingleMessagingWidget::appendMessageChanges(const QString &id, bool isConferenceMessage, bool includeAllOlderMid)
{
    QMutexLocker locker(&modelMutex);
    if (itemModel->rowCount() == 0) {
        qDebug() << "SingleMessagingWidget::appendMessageChanges no rows for the message" << id;
        return;
    }
    const int roleOfId = isConferenceMessage ? ConferenceMsgIdRole : MIdRole;
    int row = findRow(roleOfId, id);
    // shown from the row written when it was sent, before the PBX's record gave it its MId
    if (row < 0 && !isConferenceMessage)
        row = findRow(SmsIdRole, smsIdOfMessage(id));
    if (row < 0)
        return;
    QStandardItem *item = itemModel->item(row);
    if (!isConferenceMessage)
        item->setData(id, MIdRole);
    qint64 m = 0;
    if (isConferenceMessage) {
        item->setData(findStatusAndReportAndUnreadForConferenceMsgId(id), ConferenceStatusRole);
        m = item->data(MIdRole).toLongLong();
    } else {
        m = id.toLongLong();
        if (!openDatabase()) {
            qWarning() << "SingleMessagingWidget::appendMessageChanges the database is closed";
        } else {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("SELECT Unread, Report, Status FROM history WHERE MId = ?;"));
            query.addBindValue(id);
            if (!query.exec() || !query.next()) {
                qWarning() << "SingleMessagingWidget::appendMessageChanges" << query.lastQuery()
                           << query.lastError().text();
            } else {
                item->setData(query.value(0).toInt() > 0, UnreadRole);
                item->setData(query.value(1).toInt(), ReportRole);
                item->setData(query.value(2).toInt(), StatusRole);
            }
        }
    }
    if (includeAllOlderMid) {
        // every unread older message above it is read too, up to the first one already read
        for (int i = row - 1; i >= 0; --i) {
            QStandardItem *above = itemModel->item(i);
            const QString mid = above->data(MIdRole).toString();
            if (mid.isEmpty() || mid.toLongLong() >= m)
                continue;
            if (!above->data(UnreadRole).toBool())
                break;
            above->setData(false, UnreadRole);
            if (isConferenceMessage)
                above->setData(int(Read), ConferenceStatusRole);
        }
    }
    list->requestUpdate();
}

int SingleMessagingWidget::findRow(int role, const QString &value) const
{
    if (value.isEmpty())
        return -1;
    for (int i = itemModel->rowCount() - 1; i >= 0; --i) {
        if (itemModel->item(i)->data(role).toString() == value)
            return i;
    }
    return -1;
}

QString SingleMessagingWidget::smsIdOfMessage(const QString &mId)
{
    if (!openDatabase())
        return QString();
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT smsId FROM history WHERE MId = ? AND source = 2;"));
    query.addBindValue(mId);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

void SingleMessagingWidget::refreshOwnMessage(const QString &smsId, const QString &groupMessageId)
{
    QMutexLocker locker(&modelMutex);
    if (!groupMessageId.isEmpty()) {
        const int row = findRow(ConferenceMsgIdRole, groupMessageId);
        if (row >= 0)
            itemModel->item(row)->setData(findStatusAndReportAndUnreadForConferenceMsgId(groupMessageId),
                                          ConferenceStatusRole);
        list->requestUpdate();
        return;
    }
    const int row = findRow(SmsIdRole, smsId);
    if (row < 0 || !openDatabase())
        return;
    QSqlQuery query(database);
    // the PBX's record when there is one
    query.prepare(QStringLiteral("SELECT MId, Unread, Report, Status FROM history WHERE smsId = ? AND source = 2 "
                                 "ORDER BY MId IS NULL LIMIT 1;"));
    query.addBindValue(smsId);
    if (!query.exec() || !query.next()) {
        qWarning() << "SingleMessagingWidget::refreshOwnMessage" << smsId << query.lastError().text();
        return;
    }
    QStandardItem *item = itemModel->item(row);
    item->setData(query.value(0).isNull() ? QString() : query.value(0).toString(), MIdRole);
    item->setData(query.value(1).toInt() > 0, UnreadRole);
    item->setData(query.value(2).toInt(), ReportRole);
    item->setData(query.value(3).toInt(), StatusRole);
    list->requestUpdate();
}

void SingleMessagingWidget::appendFileChanges(const QString &mId, int attType, int attState, int subType,
                                              const QString &directory)
{
    if (itemModel->rowCount() == 0) {
        qDebug() << "SingleMessagingWidget::appendFileChanges no rows for the message" << mId;
        return;
    }
    QStandardItem *item = nullptr;
    for (int i = 0; i < itemModel->rowCount() && !item; ++i) {
        if (itemModel->item(i)->data(MIdRole).toString() == mId)
            item = itemModel->item(i);
    }
    if (!item)
        return;
    QStandardItem *entry = nullptr;
    item->setData(attType, AttTypeRole);
    if (attType == 4 || attType == 1) {
        item->setData(attState, AttStateRole);
        if (attState == 2 || attState == 7) {
            const int hType = item->data(HTypeRole).toInt();
            const bool outgoing = hType == 1 || hType == 18 || hType == 20;
            entry = fileEntry(item->data(SharedFileKeyRole).toString(), directory, subType,
                              item->data(StartTimeRole).toString(),
                              outgoing ? tr("Me") : item->data(SharedFileSenderRole).toString());
        }
    }
    item->setData(subType, SubTypeRole);
    item->setData(directory, DirectoryRole);
    if (subType != 1)
        item->setData(fileTypeIconUrl(fileNameOf(directory)), FileIconRole);
    list->viewport()->repaint();
    list->requestUpdate();
    if (entry) {
        emit sendFileListToBrowser({entry}, true);
        // a pasted picture that the server now keeps is no longer needed
        if (openDatabase())
            PastedPictures::removeFinished(database);
    }
}

void SingleMessagingWidget::appendMapChanges(const QString &mId, const QString &directory)
{
    if (itemModel->rowCount() == 0) {
        qDebug() << "SingleMessagingWidget::appendMapChanges no rows for the message" << mId;
        return;
    }
    for (int i = 0; i < itemModel->rowCount(); ++i) {
        QStandardItem *item = itemModel->item(i);
        if (item->data(MIdRole).toString() == mId) {
            item->setData(directory, DirectoryRole);
            list->viewport()->repaint();
            list->requestUpdate();
            return;
        }
    }
}

// ---- search, days, the bottom of the list ------------------------------------------------------

void SingleMessagingWidget::closeEditorsAndResize()
{
    list->closeAllEditors(QModelIndex());
    list->resizeVisibleRowsToContents();
}

void SingleMessagingWidget::onOpenSerachWidget()
{
    if (ui->widget_search->isVisible()) {
        onSearchTextInChat(QString(), true);
        ui->calendarWidget->hide();
        ui->widget_search->hide();
        textEdit->setFocus(Qt::OtherFocusReason);
        currentDayRow = -1;
        ui->widget_find->focusAndClear();
        return;
    }
    ui->widget_search->show();
    ui->widget_find->focusAndClear();
}

void SingleMessagingWidget::onSearchCancel()
{
    onSearchTextInChat(QString(), true);
    ui->calendarWidget->hide();
    ui->widget_search->hide();
    textEdit->setFocus(Qt::OtherFocusReason);
    currentDayRow = -1;
}

void SingleMessagingWidget::onSearchTextInChat(QString txt, bool jump)
{
    searchHits.clear();
    searchText = txt;
    for (int row = 0; row < itemModel->rowCount(); ++row) {
        QStandardItem *item = itemModel->item(row);
        const bool hit = !txt.isEmpty() && (item->data(TextRole).toString().contains(txt, Qt::CaseInsensitive) ||
                                            fileNameOf(item->data(DirectoryRole).toString()).contains(txt, Qt::CaseInsensitive));
        if (hit) {
            item->setData(txt, SearchTextRole);
            searchHits << item;
        } else {
            if (!item->data(SearchTextRole).toString().isEmpty())
                item->setData(QString(), SearchTextRole);
            if (item->data(SearchCurrentRole).toBool())
                item->setData(false, SearchCurrentRole);
        }
    }
    if (jump) {
        currentHit = 0;
        if (searchHits.isEmpty()) {
            ui->widget_find->setFoundCount(0, 0);
            return;
        }
        showHit(true);
        return;
    }
    currentHit = qBound(0, currentHit, qMax(0, searchHits.size() - 1));
    ui->widget_find->setFoundCount(searchHits.isEmpty() ? 0 : currentHit + 1, searchHits.size());
    list->requestUpdate();
}

void SingleMessagingWidget::showHit(bool jump)
{
    QStandardItem *hit = searchHits.at(currentHit);
    const QModelIndex index = hit->index();
    if (jump) {
        list->scrollTo(index, QAbstractItemView::PositionAtCenter);
        list->setCurrentIndex(index);
    }
    ui->widget_find->setFoundCount(currentHit + 1, searchHits.size());
    hit->setData(true, SearchCurrentRole);
    list->requestUpdate();
}

void SingleMessagingWidget::on_pushButton_next_released()
{
    if (searchHits.isEmpty())
        return;
    searchHits.at(currentHit)->setData(false, SearchCurrentRole);
    currentHit = (currentHit + 1) % searchHits.size();
    showHit(true);
}

void SingleMessagingWidget::on_pushButton_prev_released()
{
    if (searchHits.isEmpty())
        return;
    searchHits.at(currentHit)->setData(false, SearchCurrentRole);
    currentHit = (currentHit - 1 + searchHits.size()) % searchHits.size();
    showHit(true);
}

void SingleMessagingWidget::onClearHighligtFlag(QModelIndex index)
{
    if (index.isValid())
        itemModel->setData(index, false, SearchCurrentRole);
}

void SingleMessagingWidget::selectDayRow(int row)
{
    currentDayRow = row;
    const QModelIndex index = itemModel->index(row, 0);
    list->scrollTo(index, QAbstractItemView::PositionAtTop);
    list->setCurrentIndex(index);
}

void SingleMessagingWidget::on_pushButton_nextDay_released()
{
    const int count = itemModel->rowCount();
    if (count == 0)
        return;
    int start = currentDayRow + 1;
    if (start >= count)
        start = 0;
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        if (itemModel->item(row)->data(DaySeparatorRole).toInt() == 1) {
            selectDayRow(row);
            return;
        }
    }
}

void SingleMessagingWidget::on_pushButton_prevDay_released()
{
    const int count = itemModel->rowCount();
    if (count == 0)
        return;
    // without a chosen day the newest day is passed over: it is the one in view
    bool skipFirst = currentDayRow < 0;
    int start = currentDayRow < 0 ? count - 1 : currentDayRow - 1;
    if (start < 0)
        start = count - 1;
    for (int i = 0; i < count; ++i) {
        const int row = ((start - i) % count + count) % count;
        if (itemModel->item(row)->data(DaySeparatorRole).toInt() != 1)
            continue;
        if (skipFirst) {
            skipFirst = false;
            continue;
        }
        selectDayRow(row);
        return;
    }
}

void SingleMessagingWidget::on_pushButton_calendar_released()
{
    ui->calendarWidget->clearDateRows();
    QDate first;
    for (int row = 0; row < itemModel->rowCount(); ++row) {
        QStandardItem *item = itemModel->item(row);
        if (item->data(DaySeparatorRole).toInt() != 1)
            continue;
        const QVariant start = item->data(StartTimeRole);
        const QDate day = start.type() == QVariant::DateTime
                              ? start.toDateTime().date()
                              : QDate::fromString(start.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        ui->calendarWidget->addDateRow(day, row);
        if (!first.isValid())
            first = day;
    }
    if (first.isValid())
        ui->calendarWidget->setMinimumDate(first);
    ui->calendarWidget->move(10, ui->widget_search->geometry().bottom() + 10);
    ui->calendarWidget->raise();
    ui->calendarWidget->setVisible(!ui->calendarWidget->isVisible());
}

void SingleMessagingWidget::onCalendarClicked(const QDate &date)
{
    selectDayRow(ui->calendarWidget->rowForDate(date));
    ui->calendarWidget->hide();
}

void SingleMessagingWidget::onScrollOnBottom(bool onBottom, bool wasOnBottomBefore)
{
    closeEditorsAndResize();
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
        const QModelIndex bottomLeft = list->indexAt(QPoint(0, list->viewport()->height() - 1));
        toUnseen = bottomLeft.isValid() && bottomLeft.row() < unreadSeparatorItem->row();
    }
    ui->widget_unseenMsg->setFunctionGoToLast(!toUnseen);
    if (toUnseen)
        ui->widget_unseenMsg->setUnreadNumber(unreadCount);
    closeEditorsAndResize();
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
