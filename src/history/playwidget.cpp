/*
 * Plays the recordings of one phone call and saves them to disk. A history id is set first; a web
 * token then triggers the download of an XML list, whose entries fill a selector and a table.
 * Choosing an entry either plays bytes kept in memory or downloads them, checks their size, keeps
 * them and hands them to a media player. The list and the recordings share one current network
 * reply, so starting a request drops the one before. A save runs beside playback, with a timer
 * polling its progress.
 */
#include "playwidget.h"
#include "ui_playwidget.h"

#include "appglobals.h"
#include "dbconnection.h"
#include "downloadfilename.h"
#include "qmessageboxmultilang.h"
#include "recordingcallstore.h"
#include "recordingsaver.h"
#include "replystallwatch.h"
#include "tlstrust.h"
#include "weburlbuilder.h"
#include "platformuser.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// Window heights in pixels: the small one holds the player alone, the larger one also the table,
// which shows from the second recording on.
constexpr int kSmallHeight = 140;
constexpr int kTableHeight = 400;
constexpr int kRowHeight = 20;

// The enum's key names double as the XML element names, so renaming a key changes what the parsers
// recognise. An unknown name gives -1, which lands in the default branch of their switches.
int keyOf(const QStringRef &name)
{
    static const QMetaEnum keys = QMetaEnum::fromType<PlayWidget::Modules>();
    return keys.keyToValue(name.toUtf8().constData());
}

} // namespace

PlayWidget::PlayWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::PlayWidget), m_saver(new RecordingSaver(this)), m_saveTicker(new QTimer(this))
{
    ui->setupUi(this);
    // The lambda passes the saver's outcome on as the plain int that onSaveFinished takes.
    connect(m_saver, &RecordingSaver::finished, this,
            [this](RecordingSaver::Outcome outcome, const QString &error) { onSaveFinished(outcome, error); });
    m_saveTicker->setInterval(100);
    connect(m_saveTicker, &QTimer::timeout, this, &PlayWidget::showSaveProgress);
    // the program's end stops a save: the file is not made, and nothing of it stays
    connect(qApp, &QCoreApplication::aboutToQuit, m_saver, &RecordingSaver::cancelAndWait);
    setAutoFillBackground(true);
    // Qt::Window keeps this a window of its own even when a parent is given.
    setWindowFlags(windowFlags() | Qt::Window | Qt::WindowStaysOnTopHint);
    setFocusPolicy(Qt::NoFocus);
    ui->widget_title->hide();
    ui->comboBox_recordings->hide();
    // the rows of the details box that the player does not fill
    for (QWidget *w : {static_cast<QWidget *>(ui->label_c_beginTime), static_cast<QWidget *>(ui->label_beginTime),
                       static_cast<QWidget *>(ui->line_beginTime), static_cast<QWidget *>(ui->label_c_duration),
                       static_cast<QWidget *>(ui->label_duration), static_cast<QWidget *>(ui->line_duration),
                       static_cast<QWidget *>(ui->label_c_number), static_cast<QWidget *>(ui->label_number),
                       static_cast<QWidget *>(ui->line_number), static_cast<QWidget *>(ui->label_c_dialNumber),
                       static_cast<QWidget *>(ui->label_dialNumber), static_cast<QWidget *>(ui->line_dialNumber)})
        w->hide();
    setupRecordingsTable();
    ui->tableWidget_recordings->horizontalHeader()->setStretchLastSection(true);
    ui->tableWidget_recordings->resizeColumnsToContents();
    ui->tableWidget_recordings->verticalHeader()->hide();
    ui->tableWidget_recordings->verticalHeader()->setMinimumSectionSize(kRowHeight);
    ui->tableWidget_recordings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // a chosen row would set every title in bold, wider than its column
    ui->tableWidget_recordings->horizontalHeader()->setHighlightSections(false);
    if (AppGlobals::isDarkMode()) {
        m_playIcon = QIcon(AppGlobals::themeIconFolder() + QStringLiteral("play.png"));
        m_pauseIcon = QIcon(AppGlobals::themeIconFolder() + QStringLiteral("pause.png"));
        ui->pushButton_save->setIcon(QIcon(AppGlobals::themeIconFolder() + QStringLiteral("outline_save_alt_24dp.png")));
    } else {
        m_playIcon = QIcon(QStringLiteral(":/Icons/recPlayer/play_black.png"));
        m_pauseIcon = QIcon(QStringLiteral(":/Icons/recPlayer/pause_black.png"));
    }
    // Comes last because it already uses the widgets and the play icon chosen above.
    resetPlayer(true);
}

PlayWidget::~PlayWidget()
{
    // The save is ended first and ui is deleted last: onSaveFinished and resetPlayer both write to
    // the widgets.
    m_saver->cancelAndWait();
    dropPendingReply();
    resetPlayer(false);
    delete ui;
}

// Cuts to whole seconds and never shows a zero length: 61500 ms gives "00:01:01", while 400 ms
// gives 0 s and so "00:00:01".
QString PlayWidget::durationText(qint64 ms)
{
    QString text = QTime(0, 0, 0).addSecs(int(ms / 1000)).toString(QStringLiteral("hh:mm:ss"));
    if (text == QLatin1String("00:00:00"))
        text = QStringLiteral("00:00:01");
    return text;
}

// Takes the file name out of a Content-Disposition header. For attachment; filename="a/b.wav";
// size=5 the text after "filename=" (9 characters) loses its quotes, is cut at the semicolon to
// a/b.wav and then at the last slash to b.wav. Without "filename=" the text handed on is empty.
QString PlayWidget::fileNameOfDisposition(const QByteArray &header)
{
    QString text = QString::fromUtf8(header);
    const int at = text.lastIndexOf(QLatin1String("filename="));
    text = at < 0 ? QString() : text.mid(at + 9);
    text.remove(QLatin1Char('"'));
    // a name for the save dialog only: no folder of the server's
    text = text.section(QLatin1Char(';'), 0, 0).trimmed();
    // With no slash or backslash lastIndexOf gives -1, so mid(0) keeps the whole name.
    text = text.mid(text.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
    // ".." or a name of blanks and dots would propose a folder, never a file
    return DownloadFileName::lastComponent(text);
}

// The icon shows what a press would do next: pause while playing, play otherwise.
void PlayWidget::setPlayIcon(bool playing)
{
    ui->pushButton_play->setIcon(playing ? m_pauseIcon : m_playIcon);
}

void PlayWidget::setupRecordingsTable()
{
    QTableWidget *table = ui->tableWidget_recordings;
    // clear() removes the header items too, which is why the titles are set again on each call.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(3);
    // Labels are applied to existing columns only, so the column count has to be set before them.
    table->setHorizontalHeaderLabels({tr("Connected name"), tr("Connected number"), tr("call time")});
    table->setColumnWidth(0, 170);
    table->setColumnWidth(1, 170);
    table->setColumnWidth(2, 70);
}

// Ends the current request without a word to the user. abort() emits finished, so the signals are
// disconnected and m_reply is emptied beforehand; otherwise httpFinished or onDownloadFinished
// would report a failure for a request that was dropped on purpose.
void PlayWidget::dropPendingReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// With all false, only the player and the running request go, and the list and the downloaded
// bytes stay for the next choice. With all true, everything that belongs to the call goes too, and
// the window shrinks to its small height.
void PlayWidget::resetPlayer(bool all)
{
    m_downloadBuffer.clear();
    dropPendingReply();
    if (m_player) {
        m_player->stop();
        m_player->disconnect(this);
        // Deleting the player also deletes the QBuffer it plays from, which startPlayback made its
        // child.
        delete m_player;
        m_player = nullptr;
    }
    ui->frame_slider->show();
    ui->pushButton_play->show();
    ui->frame_errorTxt->hide();
    setPlayIcon(false);
    ui->horizontalSlider_progres->setValue(0);
    m_loaded = false;
    updateSaveButton();
    ui->widget_play->hide();
    ui->widget_progressBar->show();
    ui->progressBar->setValue(0);
    if (!all)
        return;
    m_recordings.clear();
    m_cache.clear();
    {
        // the emptied selector shows nothing
        const QSignalBlocker blocker(ui->comboBox_recordings);
        // Unblocked, clear() would report index -1 and enter resetPlayer again through the
        // selector's slot.
        ui->comboBox_recordings->clear();
    }
    m_listText.clear();
    setupRecordingsTable();
    m_recordingsCount = 0;
    ui->frame_table->hide();
    m_timeOfDay.clear();
    // -1 stands for an unknown kind; addRecording then shows the caller's name and number, as for
    // each kind other than 1.
    m_historyKind = -1;
    // -1 fails the range check of downloadRecord and finds no bytes in m_cache, so neither a
    // download nor a save can start before a recording is chosen.
    m_currentIndex = -1;
    m_refreshSession = false;
    setFixedHeight(kSmallHeight);
}

// Has to run before the web token arrives: onWebTokenAquired asks for the list of the id kept
// here. An id that is not made of digits leaves m_historyId empty, and then no list is requested.
void PlayWidget::setHistoryId(const QString &HId)
{
    resetPlayer(true);
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(HId).hasMatch()) {
        qDebug() << "PlayWidget::setHistoryId" << "not a history id:" << HId;
        m_historyId.clear();
        return;
    }
    m_historyId = HId;
    // Must follow resetPlayer, which clears the time of day and the call kind that are read here.
    getDataFromDB();
}

void PlayWidget::getDataFromDB()
{
    // a handle for this read only: the thread's connection can go at an account change
    QSqlDatabase db;
    if (!DBConnection::openDBConnection(db, DBConnection::noUserId))
        return;
    QString start;
    int kind = 0;
    bool found = false;
    // When the call can't be read or isn't found, the time stays empty and the kind -1, as
    // resetPlayer left them; the recordings can still be listed.
    if (!RecordingCallStore(db).readCall(m_historyId, &start, &kind, &found) || !found)
        return;
    // Keeps what follows the last blank: "day 14:22:10" gives "14:22:10". With no blank, -1 + 1 =
    // 0 keeps the whole text.
    m_timeOfDay = start.mid(start.lastIndexOf(QLatin1Char(' ')) + 1);
    m_historyKind = kind;
}

// Requests the recordings list, both for a newly chosen call and to renew the session before a
// later download; httpFinished tells the two apart by m_refreshSession.
void PlayWidget::onWebTokenAquired(const QString &token, const QString &address)
{
    // An empty token leaves the previous one in use.
    if (!token.isEmpty())
        m_webToken = token;
    if (m_historyId.isEmpty()) {
        qDebug() << "PlayWidget::onWebTokenAquired" << "no call chosen";
        return;
    }
    const QUrl url = WebUrlBuilder::webModule(
        QStringLiteral("/gatrix/recordings_xml.php?") +
            WebUrlBuilder::encodedQuery({{QStringLiteral("uid"), m_webToken}, {QStringLiteral("id"), m_historyId}}),
        address);
    if (!url.isValid() || url.host().isEmpty()) {
        qDebug() << "PlayWidget::onWebTokenAquired" << "====>>> Zly adres pliku:" << WebUrlBuilder::forLog(url)
                 << "Blad:" << url.errorString();
        return;
    }
    qDebug() << "PlayWidget::onWebTokenAquired" << "pobieranie listy nagran URL:" << WebUrlBuilder::forLog(url);
    dropPendingReply();
    m_listText.clear();
    // Remembered for downloadRecord, which accepts recordings on this host only.
    m_moduleHost = url.host();
    QNetworkRequest request(url);
    // The request is copied by get(), so it has to be prepared before that call.
    TlsTrust::prepare(request);
    m_reply = AppGlobals::networkAccessManager()->get(request);
    ReplyStallWatch::watch(m_reply, m_transferTimeoutMs);
    TlsTrust::watch(m_reply, "PlayWidget::onWebTokenAquired");
    connect(m_reply, &QNetworkReply::readyRead, this, &PlayWidget::onListReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &PlayWidget::httpFinished);
}

// Collects the list as it arrives, so its length can be checked after each piece instead of at the
// end.
void PlayWidget::onListReadyRead()
{
    if (!m_reply)
        return;
    m_listText += QString::fromUtf8(m_reply->readAll());
    // far more than any call's recordings: a broken or hostile web module must not fill the memory
    if (m_listText.size() > MaxListChars) {
        qWarning() << "PlayWidget::onListReadyRead" << "the recordings list goes beyond" << MaxListChars
                   << "characters - dropped";
        m_listText.clear();
        // Deliberately not dropPendingReply: the signals stay connected, so the finished that
        // abort() emits reaches httpFinished, which treats the error as an empty list, tells the
        // user and closes the window.
        m_reply->abort();
    }
}

void PlayWidget::httpFinished()
{
    QNetworkReply *reply = m_reply;
    // Ignores a finished that doesn't come from the request now in use.
    if (!reply || sender() != reply)
        return;
    // Emptied before the steps below: the message box runs an event loop, close() drops a pending
    // reply, and adding the first recording starts a download that stores its own reply here.
    m_reply = nullptr;
    // an error page is no list
    if (reply->error() == QNetworkReply::NoError)
        m_listText += QString::fromUtf8(reply->readAll());
    else
        m_listText.clear();
    qDebug() << "PlayWidget::httpFinished" << "ODCZYTALEM:" << m_listText.size() << "znakow" << reply->error();
    reply->deleteLater();
    // A failed request and an empty answer end the same way, also while a session is being
    // renewed.
    if (m_listText.trimmed().isEmpty()) {
        m_listText.clear();
        QMessageBoxMultiLang::information(this, tr("Information"),
                                          tr("No recordings in PBX or you don't have a permission to read it."),
                                          QMessageBox::Ok, QMessageBox::NoButton);
        close();
        return;
    }
    // While renewing, the window is open already; only the first list brings it up.
    if (!m_refreshSession)
        show();
    QString sessionId;
    bool sessionGiven = false;
    const QList<tRecording> listed = readRecordingsList(m_listText, &sessionId, &sessionGiven);
    m_listText.clear();
    // An empty session_id element still replaces the old id; only a missing element keeps it.
    if (sessionGiven) {
        qDebug() << "PlayWidget::httpFinished" << "New session_id=" << (sessionId.isEmpty() ? "" : "***")
                 << " Old=" << (m_sessionId.isEmpty() ? "" : "***");
        m_sessionId = sessionId;
    }
    if (m_refreshSession) {
        // The list itself is shown already: its answer renews the session and lets the picked
        // recording come. One without a session id leaves the one before in use; its recordings
        // are never listed a second time.
        if (!sessionGiven)
            qDebug() << "PlayWidget::httpFinished" << "no session_id in the renewed list - the one before stays";
        // showRecord stored the chosen index before asking for a token, so the download goes on
        // from there.
        downloadRecord(m_currentIndex);
        return;
    }
    // Nothing else is needed to start playing: the first entry added to the empty selector becomes
    // current, and its slot loads that recording.
    for (const tRecording &rec : listed)
        addRecording(rec);
}

// Entries read before an XML error are kept, so a list that breaks off midway still shows its
// beginning.
QList<tRecording> PlayWidget::readRecordingsList(const QString &text, QString *sessionId, bool *sessionGiven)
{
    QList<tRecording> listed;
    *sessionGiven = false;
    QXmlStreamReader xml(text);
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("recordings"))
            parseRecordings(xml, sessionId, sessionGiven, &listed);
    }
    if (xml.hasError())
        qDebug() << "PlayWidget::readRecordingsList" << xml.errorString() << "- read" << listed.size() << "recordings";
    return listed;
}

// Reads up to the closing recordings tag. An unknown element is not skipped: the loop goes on into
// its children and examines them like direct ones.
void PlayWidget::parseRecordings(QXmlStreamReader &xml, QString *sessionId, bool *sessionGiven,
                                 QList<tRecording> *listed)
{
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("recordings"))
            return;
        if (!xml.isStartElement())
            continue;
        switch (keyOf(xml.name())) {
        case session_id:
            *sessionId = xml.readElementText();
            *sessionGiven = true;
            break;
        case recording:
            if (listed->size() >= MaxRecordings) {
                // Skipping the whole element keeps its children from being examined at this level,
                // and a session_id that follows the surplus recordings is still read.
                xml.skipCurrentElement();
                break;
            }
            listed->append(parseRecording(xml));
            break;
        default:
            break;
        }
    }
}

// The names id and lp occur both here and inside properties. They stay apart because
// parseProperties reads through to its own closing tag before this loop goes on. readElementText
// raises an error on an unexpected child element, which ends this loop and the callers' loops,
// since each of them tests hasError.
tRecording PlayWidget::parseRecording(QXmlStreamReader &xml)
{
    tRecording rec;
    while (!xml.hasError() && !xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("recording"))
            break;
        if (!xml.isStartElement())
            continue;
        switch (keyOf(xml.name())) {
        case id: rec.id = xml.readElementText(); break;
        case sub_id: rec.sub_id = xml.readElementText(); break;
        case history_id: rec.history_id = xml.readElementText(); break;
        // The list gives the path without its extension: "x/12" becomes "x/12.wav".
        case filepath: rec.filepath = xml.readElementText() + QStringLiteral(".wav"); break;
        case lp: rec.lp = xml.readElementText().toInt(); break;
        case properties: parseProperties(xml, rec); break;
        default: break;
        }
    }
    return rec;
}

void PlayWidget::addRecording(const tRecording &rec)
{
    // Must come before addItem: the first item makes the selector emit its new index at once, and
    // showRecord looks that index up in m_recordings.
    m_recordings.append(rec);
    // properties_lp counts from 0 and is shown from 1, so 0 reads "1".
    ui->comboBox_recordings->addItem(QString::number(rec.properties_lp + 1) + QLatin1Char(' ') + rec.colp_name +
                                     QStringLiteral("  (") + rec.colp_no + QStringLiteral(")  \t ") + rec.rec_duration);

    QTableWidget *table = ui->tableWidget_recordings;
    const int row = table->rowCount();
    table->setRowCount(row + 1);
    table->setRowHeight(row, kRowHeight);
    // For kind 1 the table shows the connected party (colp), for other kinds the caller (clip).
    const bool outgoing = m_historyKind == 1;
    const QStringList cells{outgoing ? rec.colp_name : rec.clip_name, outgoing ? rec.colp_no : rec.clip_no,
                            rec.rec_duration};
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells.at(column));
        // A new item is editable by default, so the exclusive-or switches that flag off.
        item->setFlags(item->flags() ^ Qt::ItemIsEditable);
        table->setItem(row, column, item);
    }
    // Selecting from code highlights the row without sending cellClicked, so it starts no
    // download.
    table->selectRow(0);

    ++m_recordingsCount;
    // One recording needs no choice and leaves the table hidden; the second one opens it.
    if (m_recordingsCount <= 1) {
        ui->frame_table->hide();
        setFixedHeight(kSmallHeight);
    } else {
        ui->frame_table->show();
        setFixedHeight(kTableHeight);
    }
}

// Fills the recording in place and returns at the closing properties tag, leaving the reader where
// parseRecording can go on. Numbers that can't be read become 0.
void PlayWidget::parseProperties(QXmlStreamReader &xml, tRecording &rec)
{
    while (!xml.hasError() && !xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("properties"))
            return;
        if (!xml.isStartElement())
            continue;
        switch (keyOf(xml.name())) {
        case id: rec.properties_id = xml.readElementText(); break;
        case lp: rec.properties_lp = xml.readElementText().toInt(); break;
        case date: rec.date = xml.readElementText(); break;
        case time: rec.time = xml.readElementText(); break;
        case info: rec.info = xml.readElementText(); break;
        case clip_no: rec.clip_no = xml.readElementText(); break;
        case clip_name: rec.clip_name = xml.readElementText(); break;
        case dial_no: rec.dial_no = xml.readElementText(); break;
        case dial_name: rec.dial_name = xml.readElementText(); break;
        case colp_no: rec.colp_no = xml.readElementText(); break;
        case colp_name: rec.colp_name = xml.readElementText(); break;
        case ring_duration: rec.ring_duration = xml.readElementText(); break;
        case rec_duration: rec.rec_duration = xml.readElementText(); break;
        case acl: rec.acl = xml.readElementText(); break;
        default: break;
        }
    }
}

// Runs for the first recording of a fresh list as well. m_refreshSession is still false then, so
// the session id that came with that list is used directly.
void PlayWidget::on_comboBox_recordings_currentIndexChanged(int index)
{
    resetPlayer(false);
    showRecord(index);
}

// Row n is m_recordings[n], since addRecording appends to both. From the first click until the
// next resetPlayer(true), each recording not yet in memory is fetched with a renewed session.
void PlayWidget::on_tableWidget_recordings_cellClicked(int row, int column)
{
    Q_UNUSED(column)
    m_refreshSession = true;
    resetPlayer(false);
    showRecord(row);
}

// Callers run resetPlayer(false) first: startPlayback stores a new player in m_player without
// deleting an earlier one. An index out of range, such as -1 from a selector without a choice, is
// ignored.
void PlayWidget::showRecord(int index)
{
    if (m_recordings.isEmpty() || index < 0 || index >= m_recordings.size())
        return;
    // Set before any request starts, because httpFinished and onDownloadFinished work on this
    // index when their answers arrive.
    m_currentIndex = index;
    qDebug() << "PlayWidget::showRecord" << "CI=" << index;
    const tRecording &rec = m_recordings.at(index);
    // The labels show rich text, so names and numbers from the list are escaped; a "<" in a name
    // would otherwise be read as markup.
    const auto bold = [](const QString &name, const QString &number) {
        return QStringLiteral("<html><body><b>") + name.toHtmlEscaped() + QStringLiteral("</b> (") +
               number.toHtmlEscaped() + QStringLiteral(")</body></html>");
    };
    ui->label_date->setText(rec.date + QStringLiteral("    ") + m_timeOfDay);
    ui->label_name->setTextFormat(Qt::RichText);
    ui->label_name->setText(bold(rec.clip_name, rec.clip_no));
    ui->label_number->setText(rec.clip_no);
    ui->label_dialName->setTextFormat(Qt::RichText);
    ui->label_dialName->setText(bold(rec.colp_name, rec.colp_no));
    ui->label_dialNumber->setText(rec.dial_no);
    ui->label_duration->setText(rec.rec_duration);
    m_downloadBuffer.clear();
    ui->horizontalSlider_progres->setValue(0);
    m_loaded = false;
    updateSaveButton();
    // value() gives an empty array for an index beyond the cache, so "never reached" and "not
    // downloaded" look the same.
    const QByteArray cachedFile = m_cache.value(index);
    if (!cachedFile.isEmpty()) {
        qDebug() << "PlayWidget::showRecord" << "MAM juz plik i nie musze pobierac. plik nr:" << index
                 << " size:" << cachedFile.size();
        startPlayback(cachedFile);
        return;
    }
    qDebug() << "PlayWidget::showRecord" << "NIE MAM pliku wiec pobieram. Plik numer:" << index;
    // In the renewing case the download waits: it starts from httpFinished once a new list has
    // come in.
    if (m_refreshSession)
        emit getWebToken();
    else
        downloadRecord(index);
}

// Sends no request when the builder gives no valid URL for the file; the user sees an error in
// place of the player.
void PlayWidget::downloadRecord(int index)
{
    if (index < 0 || index >= m_recordings.size())
        return;
    const QUrl url = WebUrlBuilder::webModuleFile(m_recordings.at(index).filepath, m_moduleHost,
                                                  {{QStringLiteral("session_id"), m_sessionId}});
    if (!url.isValid()) {
        qDebug() << "PlayWidget::downloadRecord" << "====>>> Zly adres pliku (not on the web module's host"
                 << m_moduleHost << "):" << WebUrlBuilder::forLog(QUrl(m_recordings.at(index).filepath));
        showError(tr("The recording is not kept by the PBX's web module and cannot be downloaded."));
        return;
    }
    qDebug() << "PlayWidget::downloadRecord" << "pobieram plik nagrania>> URL:" << WebUrlBuilder::forLog(url);
    dropPendingReply();
    m_downloadBuffer.clear();
    // Tells onDownloadReadyRead that the headers of this reply are still to be read.
    m_firstChunk = true;
    QNetworkRequest request(url);
    TlsTrust::prepare(request);
    m_reply = AppGlobals::networkAccessManager()->get(request);
    ReplyStallWatch::watch(m_reply, m_transferTimeoutMs);
    TlsTrust::watch(m_reply, "PlayWidget::downloadRecord");
    // the bar and its Cancel show from the request on, not only from the first bytes: a server
    // that never answers can be left too
    ui->widget_play->hide();
    ui->widget_progressBar->show();
    // A range of 0 to 0 makes the bar show activity without a percentage until the size is known.
    ui->progressBar->setRange(0, 0);
    connect(m_reply, &QNetworkReply::readyRead, this, &PlayWidget::onDownloadReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &PlayWidget::onDownloadFinished);
}

void PlayWidget::onDownloadReadyRead()
{
    if (!m_reply)
        return;
    if (m_firstChunk) {
        m_fileName = fileNameOfDisposition(m_reply->rawHeader("Content-Disposition"));
        // A missing Content-Length converts to 0, which leaves the bar in its busy state and
        // passes the size check; the check on received bytes below then sets the limit.
        m_expectedSize = m_reply->rawHeader("Content-Length").toLongLong();
        qDebug() << "PlayWidget::onDownloadReadyRead" << "Rozpoczynam pobieranie nagrania: " << m_fileName
                 << " rozmiar:" << m_expectedSize;
        m_firstChunk = false;
        if (refusedAsTooLarge(m_expectedSize))
            return;
        ui->widget_play->hide();
        ui->widget_progressBar->show();
        // The bar counts in int, so larger sizes are capped at INT_MAX.
        ui->progressBar->setRange(0, int(qMin<qint64>(m_expectedSize, INT_MAX)));
        ui->progressBar->setValue(0);
    }
    // Counts the bytes waiting in the reply before they are read, so the buffer doesn't grow past
    // the limit even if the announced length was too small. After a refusal m_reply is null, hence
    // the immediate return.
    if (refusedAsTooLarge(m_downloadBuffer.size() + m_reply->bytesAvailable()))
        return;
    m_downloadBuffer += m_reply->readAll();
    ui->progressBar->setValue(int(qMin<qint64>(m_downloadBuffer.size(), INT_MAX)));
}

// A size equal to the limit is still accepted. On true the request is gone, the buffer is empty
// and the error is shown, so the caller has nothing left to do but return.
bool PlayWidget::refusedAsTooLarge(qint64 bytes)
{
    if (bytes <= m_maxRecordingBytes)
        return false;
    // the rest is not fetched, and nothing of it is kept
    qWarning() << "PlayWidget::onDownloadReadyRead" << "the recording goes beyond" << m_maxRecordingBytes << "bytes:" << bytes;
    dropPendingReply();
    m_downloadBuffer.clear();
    // Whole megabytes: a limit of 209715200 bytes would read 200.
    showError(tr("The recording is larger than the player can hold (%1 MB).").arg(m_maxRecordingBytes / (1024 * 1024)));
    return true;
}

void PlayWidget::onDownloadFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    m_firstChunk = false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status is tested besides the error because an answer such as a redirect that wasn't
    // followed can end without a network error. With no HTTP answer the status is 0 and fails too.
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
    // Bytes may still wait in the reply at its end, so they are measured once more. This has to
    // happen while m_reply is set, since a refusal disposes of the reply through it.
    if (ok && refusedAsTooLarge(m_downloadBuffer.size() + reply->bytesAvailable()))
        return;
    if (ok)
        m_downloadBuffer += reply->readAll();
    m_reply = nullptr;
    reply->deleteLater();
    // An error answer's body was collected like a recording; it is thrown away here and never
    // reaches the cache. A successful but empty answer counts as a failure as well.
    if (!ok || m_downloadBuffer.isEmpty()) {
        qDebug() << "PlayWidget::onDownloadFinished" << "ERROR: nagranie nie zostalo pobrane" << reply->error() << status;
        m_downloadBuffer.clear();
        // the no-data limit ends a reply as cancelled; the user's Cancel never gets here
        showError(reply->error() == QNetworkReply::OperationCanceledError
                      ? tr("The PBX stopped sending the recording. Try again later.")
                      : tr("The recording could not be downloaded from the PBX. Try again later."));
        return;
    }
    // Pads the cache up to the chosen index: with an empty cache and index 2, three empty entries
    // are added and the last one is filled. Empty entries mean "not downloaded" to showRecord.
    while (m_cache.size() <= m_currentIndex)
        m_cache.append(QByteArray());
    m_cache[m_currentIndex] = m_downloadBuffer;
    qDebug() << "PlayWidget::onDownloadFinished" << "Pobieranie nagrania ukonczone - przekazuje bufor do playera";
    startPlayback(m_cache.at(m_currentIndex));
}

// Works on whichever request is running, the renewal of the list included.
void PlayWidget::on_pushButton_cancel_released()
{
    if (!m_reply)
        return;
    qDebug() << "PlayWidget::on_pushButton_cancel_released" << "the user stopped the download";
    dropPendingReply();
    m_downloadBuffer.clear();
    showError(tr("The download of the recording was cancelled."));
}

// Swaps the player's controls for the message; resetPlayer brings them back for the next
// recording. Clearing m_loaded also turns saving off.
void PlayWidget::showError(const QString &text)
{
    ui->label_error->setText(text);
    ui->widget_progressBar->hide();
    ui->widget_play->show();
    ui->frame_slider->hide();
    ui->pushButton_play->hide();
    ui->frame_errorTxt->show();
    m_loaded = false;
    updateSaveButton();
}

// Expects m_player to be free. Builds a new player for each recording and starts it at once.
void PlayWidget::startPlayback(const QByteArray &bytes)
{
    ui->horizontalSlider_progres->setValue(0);
    ui->widget_progressBar->hide();
    ui->widget_play->show();
    m_loaded = true;
    updateSaveButton();

    m_player = new QMediaPlayer(nullptr);
    connect(m_player, &QMediaPlayer::positionChanged, this, &PlayWidget::positionChanged);
    connect(m_player, &QMediaPlayer::durationChanged, this, &PlayWidget::durationChanged);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &PlayWidget::mediaStatusChanged);
    connect(m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this, &PlayWidget::onPlayerError);
    // The player reads from the buffer all through playback without owning it, so the buffer is
    // made its child and lives exactly as long. The data must be set before open(), as an open
    // QBuffer refuses new data.
    auto *buffer = new QBuffer(m_player);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    m_player->setMedia(QMediaContent(), buffer);
    // Position updates every 100 ms keep the slider moving smoothly.
    m_player->setNotifyInterval(100);
    // A new player is stopped, so this toggle starts it and sets the pause icon.
    on_pushButton_play_released();
}

void PlayWidget::on_pushButton_play_released()
{
    if (!m_player)
        return;
    if (m_player->state() == QMediaPlayer::PlayingState) {
        setPlayIcon(false);
        m_player->pause();
    } else {
        setPlayIcon(true);
        qDebug() << "PlayWidget::on_pushButton_play_released" << "play start";
        m_player->play();
    }
}

// Has to be called after each change of m_loaded and whenever a save starts or ends, since the
// button doesn't follow them by itself.
void PlayWidget::updateSaveButton()
{
    ui->pushButton_save->setEnabled(m_loaded && !m_saver->isRunning());
}

void PlayWidget::on_pushButton_save_released()
{
    // one save at a time: the button is off while one runs
    if (m_saver->isRunning())
        return;
    // Held as an own copy while the file dialog runs its event loop: a reset that empties the
    // cache meanwhile doesn't touch the bytes to be saved.
    const QByteArray bytes = m_cache.value(m_currentIndex);
    if (bytes.isEmpty())
        return;
    const QString proposed = PlatformUser::downloadFolder() + QLatin1Char('/') + m_fileName;
    const QString target = QFileDialog::getSaveFileName(this, tr("Save record to file..."), proposed,
                                                        QStringLiteral("Wave (*.wav)"));
    if (target.isEmpty() || !m_saver->start(bytes, target))
        return;
    m_saveTarget = target;
    updateSaveButton();
    // Shown once the save lasts, over the player only: the rest of the program goes on. The
    // counts are in KiB, which a recording's size never takes beyond the bar's int.
    // a long name is shortened in its middle: the dialog stays within the screen
    const QString shownName = fontMetrics().elidedText(QFileInfo(target).fileName(), Qt::ElideMiddle, 320);
    // The extra 1 keeps the maximum above 0 for a file under 1 KiB and out of reach of the
    // progress: 2500000 bytes give a maximum of 2442, while the count ends at 2441.
    m_saveProgress = new QProgressDialog(tr("Saving the recording to %1...").arg(shownName),
                                         tr("Cancel"), 0, int(bytes.size() / 1024) + 1, this);
    m_saveProgress->setObjectName(QStringLiteral("saveProgress"));
    m_saveProgress->setWindowTitle(tr("Save record to file..."));
    m_saveProgress->setWindowModality(Qt::WindowModal);
    // Closing and resetting are left to onSaveFinished, which is the one to know that the save has
    // ended.
    m_saveProgress->setAutoClose(false);
    m_saveProgress->setAutoReset(false);
    // A save that is over within half a second shows no dialog.
    m_saveProgress->setMinimumDuration(500);
    m_saveProgress->setValue(0);
    connect(m_saveProgress, &QProgressDialog::canceled, m_saver, &RecordingSaver::cancel);
    m_saveTicker->start();
}

void PlayWidget::showSaveProgress()
{
    // setValue of a modal dialog turns the event loop: the save may end meanwhile
    const QPointer<QProgressDialog> dialog = m_saveProgress;
    if (dialog && m_saver->isRunning())
        dialog->setValue(int(m_saver->written() / 1024));
}

// Ticker, dialog and button are put in order before the warning, whose event loop could otherwise
// still find them in the state of a running save. Only a failure is reported; other outcomes end
// silently.
void PlayWidget::onSaveFinished(int outcome, const QString &error)
{
    m_saveTicker->stop();
    if (m_saveProgress) {
        m_saveProgress->hide();
        m_saveProgress->deleteLater();
        m_saveProgress = nullptr;
    }
    updateSaveButton();
    if (outcome != RecordingSaver::Failed)
        return;
    qDebug() << "PlayWidget::onSaveFinished" << m_saveTarget << error;
    QMessageBoxMultiLang::warning(this, tr("Error"), error, QMessageBox::Ok, QMessageBox::NoButton);
}

void PlayWidget::on_pushButton_close_released()
{
    close();
}

// sliderMoved comes from the user's dragging, not from setValue, so the updates of positionChanged
// don't seek in turn. The slider's range is in milliseconds, so its position is passed on
// unchanged.
void PlayWidget::on_horizontalSlider_progres_sliderMoved(int position)
{
    if (m_player)
        m_player->setPosition(position);
}

void PlayWidget::positionChanged(qint64 position)
{
    ui->horizontalSlider_progres->setValue(int(position));
    ui->label_timeCurrent->setText(QTime(0, 0, 0).addMSecs(int(position)).toString(QStringLiteral("hh:mm:ss")));
}

// Gives the slider its scale: 61500 ms sets the range to 0-61500 and the label to "00:01:01".
void PlayWidget::durationChanged(qint64 duration)
{
    ui->horizontalSlider_progres->setRange(0, int(duration));
    ui->label_timeCurrent->setText(QStringLiteral("00:00:00"));
    ui->label_timeDuration->setText(durationText(duration));
}

void PlayWidget::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status != QMediaPlayer::EndOfMedia || !m_player)
        return;
    setPlayIcon(false);
    // Back in the stopped state, the next press of play starts from the beginning.
    m_player->stop();
    ui->horizontalSlider_progres->setValue(0);
    ui->label_timeCurrent->setText(QStringLiteral("00:00:00"));
}

// Doesn't go through showError, which would clear m_loaded: the bytes did arrive, so the save
// button has to stay usable, as the message promises.
void PlayWidget::onPlayerError(QMediaPlayer::Error error)
{
    qDebug() << "PlayWidget::onPlayerError" << "ERROR: nie mozno odtworzyc nagrania."
             << QStringLiteral("QMediaPlayer::") +
                    QLatin1String(QMediaPlayer::staticMetaObject
                                      .enumerator(QMediaPlayer::staticMetaObject.indexOfEnumerator("Error"))
                                      .valueToKey(error));
    ui->label_error->setText(
        tr("The recording cannot be played due to problems with the playback device. You can save it to disk."));
    ui->frame_slider->hide();
    ui->pushButton_play->hide();
    ui->frame_errorTxt->show();
}

// Stops the sound but keeps the player and the downloaded bytes until the next reset. A running
// save is left to finish.
void PlayWidget::closeEvent(QCloseEvent *event)
{
    if (m_player)
        m_player->stop();
    ui->tableWidget_recordings->clear();
    ui->tableWidget_recordings->setRowCount(0);
    // An answer to a list request still on its way would otherwise show the window again from
    // httpFinished.
    dropPendingReply();
    if (event)
        event->accept();
}
