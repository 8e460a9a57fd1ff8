#include "mytextedit.h"

#include "appglobals.h"
#include "pastedpictures.h"
#include "pbxinfo.h"
#include "qmessageboxmultilang.h"
#include "spelldictionary.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>

namespace {
// a spell pass gives the event loop back after this long
constexpr qint64 kSliceMs = 4;
} // namespace

MyTextEdit::MyTextEdit(QWidget *parent)
    : QTextEdit(parent), pasteAction(new QAction(tr("Paste"), this)), copyAction(new QAction(tr("Copy"), this)),
      spellTimer(new QTimer(this))
{
    pasteAction->setShortcut(QKeySequence::Paste);
    pasteAction->setData(int(PasteEntry));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setData(int(CopyEntry));

    setAcceptRichText(false);
    // a message holds no tab characters: Tab and Shift+Tab walk on to the next control
    setTabChangesFocus(true);
    // files dropped on the conversation are the conversation widget's
    setAcceptDrops(false);
    connect(this, &QTextEdit::copyAvailable, this, &MyTextEdit::setCopyAvailable);

    emoticonsOff = !PBXInfo::codePage().toLower().contains(QLatin1String("utf-8"));

    spellTimer->setSingleShot(true);
    connect(spellTimer, &QTimer::timeout, this, &MyTextEdit::onSpellCheckTimer);
    // text that arrives without a key (a paste from the menu, the editor cleared after sending)
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (spellCheckOn && !inKeyPress)
            restartSpellTimer(1);
    });
    if (AppGlobals::isPolishLanguage()) {
        setSpellDictionary(SpellDictionary::polish());
        spellCheckOn = true;
    }
}

MyTextEdit::~MyTextEdit()
{
    spellTimer->stop();
}

void MyTextEdit::setSpellDictionary(SpellDictionary *d)
{
    if (dictionary)
        disconnect(dictionary, nullptr, this, nullptr);
    dictionary = d;
    if (dictionary && !dictionary->isReady())
        connect(dictionary, &SpellDictionary::ready, this, [this] {
            if (spellCheckOn)
                restartSpellTimer(1);
        });
}

void MyTextEdit::setSpellCheckOn(bool on)
{
    spellCheckOn = on;
    if (on) {
        restartSpellTimer(1);
    } else {
        spellTimer->stop();
        ++spellRun;
        marks.clear();
        setExtraSelections({});
    }
}

QStringList MyTextEdit::misspelledWords() const
{
    QStringList words;
    for (const QTextEdit::ExtraSelection &mark : extraSelections())
        words << mark.cursor.selectedText();
    return words;
}

void MyTextEdit::setCopyAvailable(bool yes)
{
    qDebug() << "MyTextEdit::setCopyAvailable" << yes;
    copyAvailable = yes;
}

void MyTextEdit::keyPressEvent(QKeyEvent *e)
{
    inKeyPress = true;
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool shiftOrCtrl = mods & (Qt::ShiftModifier | Qt::ControlModifier);

    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (mods & Qt::ControlModifier)) {
        // Ctrl+Tab belongs to the window around the box (its conversations' tabs), not to the text
        e->ignore();
        inKeyPress = false;
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Return sends unless Shift or Ctrl is held; the keypad's Enter the other way round;
        // with "Enter sends" off both are reversed
        const bool send = key == Qt::Key_Return ? enterSends != shiftOrCtrl : enterSends == shiftOrCtrl;
        if (send) {
            if (!document()->isEmpty())
                emit enterPresed();
        } else {
            QKeyEvent lineBreak(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString());
            QTextEdit::keyPressEvent(&lineBreak);
        }
    } else if ((key == Qt::Key_Insert && mods == Qt::ShiftModifier) || (key == Qt::Key_V && mods == Qt::ControlModifier)) {
        if (!pasteRule())
            QTextEdit::keyPressEvent(e);
    } else if ((key == Qt::Key_C || key == Qt::Key_Insert) && mods == Qt::ControlModifier) {
        // nothing selected here: the conversation copies what is selected in its bubbles
        if (textCursor().selection().toPlainText().isEmpty())
            emit keyPressEventFromTextEdit(e);
        else
            QTextEdit::keyPressEvent(e);
    } else if (key == Qt::Key_End && mods == Qt::ControlModifier) {
        emit keyPressEventFromTextEdit(e);
    } else if (e->text().isEmpty() || emoticonsOff || !emoticonRule(e->text().at(0))) {
        QTextEdit::keyPressEvent(e);
    }
    inKeyPress = false;

    if (spellCheckOn) {
        const bool wordEnded = key == Qt::Key_Space || key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter;
        restartSpellTimer(wordEnded || !textCursor().atEnd() ? 1 : 1000);
    }
}

bool MyTextEdit::emoticonRule(QChar typed)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return false;
    const int pos = cursor.position();
    const QChar p1 = pos >= 1 ? document()->characterAt(pos - 1) : QChar();
    const QChar p2 = pos >= 2 ? document()->characterAt(pos - 2) : QChar();
    for (const auto &entry : AppGlobals::emoticonTable()) {
        const QString &keys = entry.first;
        if (keys.at(1) != typed.toUpper())
            continue;
        int remove = 0;
        if (p1 == keys.at(0))
            remove = 1;
        else if (p1 == QLatin1Char('-') && p2 == keys.at(0))
            remove = 2; // the face with a nose
        else
            continue;
        cursor.beginEditBlock();
        for (int i = 0; i < remove; ++i)
            cursor.deletePreviousChar();
        cursor.insertText(entry.second);
        cursor.endEditBlock();
        setTextCursor(cursor);
        return true;
    }
    return false;
}

bool MyTextEdit::pasteRule()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return false;
    if (data->hasImage()) {
        pastePicture(data);
        return true;
    }
    // files copied in a file manager come as URLs; text that merely looks like one is text
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    if (paths.isEmpty())
        return false;
    // after a picture pasted before them that is still being written
    auto paste = QSharedPointer<Paste>::create();
    paste->done = true;
    paste->paths = paths;
    pastes.append(paste);
    deliverPastes();
    return true;
}

void MyTextEdit::pastePicture(const QMimeData *data)
{
    auto paste = QSharedPointer<Paste>::create();
    pastes.append(paste);
    const auto written = [this, paste](const QString &path, const QString &reason) {
        paste->done = true;
        if (path.isEmpty())
            qDebug() << "MyTextEdit::pastePicture not pasted:" << reason;
        else
            paste->paths = QStringList{path};
        deliverPastes();
    };
    // Another program's picture comes as the bytes of its file format: measured and decoded like
    // any picture from outside. One this program put there is a picture already. Either is
    // encoded as JPEG off the GUI thread.
    for (const QString &format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        const QByteArray bytes = data->data(format);
        if (bytes.isEmpty())
            continue;
        PastedPictures::saveLater(this, bytes, QImage(), written);
        return;
    }
    if (data->formats().contains(QLatin1String("application/x-qt-image")))
        PastedPictures::saveLater(this, QByteArray(), qvariant_cast<QImage>(data->imageData()), written);
    else
        written(QString(), QStringLiteral("no picture format that can be read"));
}

void MyTextEdit::deliverPastes()
{
    // a paste's box waits in its own event loop: the pastes done meanwhile follow once it closes
    if (delivering)
        return;
    delivering = true;
    QPointer<MyTextEdit> self(this);
    while (!pastes.isEmpty() && pastes.first()->done) {
        const QStringList paths = pastes.takeFirst()->paths;
        if (paths.isEmpty()) {
            QMessageBoxMultiLang::information(this, tr("Paste"),
                                              tr("The picture on the clipboard cannot be sent: it is damaged or too large."),
                                              QMessageBox::Ok, QMessageBox::Ok);
        } else {
            qDebug() << "MyTextEdit::deliverPastes sending" << paths;
            emit sendPasteFiles(paths);
        }
        if (!self)
            return;
    }
    delivering = false;
}

void MyTextEdit::mousePressEvent(QMouseEvent *e)
{
    emit mouseClicked();
    QTextEdit::mousePressEvent(e);
}

void MyTextEdit::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = new QMenu;
    menu->setStyleSheet(QString());
    copyAction->setEnabled(copyAvailable);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    pasteAction->setEnabled(data && (data->hasImage() || data->hasUrls() || !data->text().isEmpty()));
    menu->addAction(copyAction);
    menu->addAction(pasteAction);
    QPointer<MyTextEdit> self(this);
    QAction *chosen = menu->exec(e->globalPos());
    delete menu;
    if (!self || !chosen)
        return;
    switch (chosen->data().toInt()) {
    case PasteEntry:
        if (!pasteRule())
            paste();
        break;
    case CopyEntry:
        copy();
        break;
    default:
        break;
    }
}

void MyTextEdit::restartSpellTimer(int ms)
{
    spellTimer->stop();
    spellTimer->start(ms);
}

void MyTextEdit::onSpellCheckTimer()
{
    const int run = ++spellRun;
    marks.clear();
    walk = QTextCursor(document());
    if (document()->isEmpty()) {
        setExtraSelections({});
        emit spellCheckFinished();
        return;
    }
    continueSpellPass(run);
}

void MyTextEdit::continueSpellPass(int run)
{
    // a newer pass, or a key typed meanwhile, makes this one stop
    if (run != spellRun)
        return;
    QElapsedTimer slice;
    slice.start();
    QTextCharFormat wave;
    wave.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wave.setUnderlineColor(Qt::red);
    for (;;) {
        const int from = walk.position();
        walk.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        const int end = walk.position();
        QString word = walk.selectedText();
        // leading quotes, digits and other non-letters are not part of the word
        while (!word.isEmpty() && !word.at(0).isLetter() && walk.anchor() < end) {
            const int step = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
            walk.setPosition(qMin(walk.anchor() + step, end));
            walk.setPosition(end, QTextCursor::KeepAnchor);
            word = walk.selectedText();
        }
        // and so are closing quotes and other marks that the word boundary leaves attached
        int wordEnd = end;
        while (!word.isEmpty() && !word.at(word.size() - 1).isLetter()) {
            const int step = word.at(word.size() - 1).isLowSurrogate() && word.size() > 1 ? 2 : 1;
            wordEnd -= step;
            word.chop(step);
        }
        if (wordEnd != end) {
            const int anchor = walk.anchor();
            walk.setPosition(anchor);
            walk.setPosition(wordEnd, QTextCursor::KeepAnchor);
        }
        if (dictionary && dictionary->isMisspelled(word)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = walk;
            mark.format = wave;
            marks << mark;
        }
        walk.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor);
        if (walk.atEnd() || walk.position() <= from) {
            setExtraSelections(marks);
            emit spellCheckFinished();
            return;
        }
        if (slice.elapsed() >= kSliceMs) {
            QTimer::singleShot(0, this, [this, run] { continueSpellPass(run); });
            return;
        }
    }
}
