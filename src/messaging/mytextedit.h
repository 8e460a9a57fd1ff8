#pragma once
// The box in which a message is written. It decides which keys send and which break the line,
// turns pasted pictures and pasted files into attachments (sendPasteFiles), replaces typed
// emoticons by emoji where the link to the PBX carries them, offers Copy and Paste in its menu,
// and, with a Polish interface, marks misspelled words with a red wave. It sends nothing itself:
// the conversation widget acts on its signals.

#include <QSharedPointer>
#include <QTextCursor>
#include <QTextEdit>

class QAction;
class QMimeData;
class QTimer;
class SpellDictionary;

class MyTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    // data of the context menu's entries
    enum MenuEntry { PasteEntry = 170, CopyEntry = 187 };

    explicit MyTextEdit(QWidget *parent = nullptr);
    ~MyTextEdit() override;

    void setEnterSends(bool on) { enterSends = on; }
    bool isEnterSends() const { return enterSends; }

    // tests: another dictionary, and the checking switched on or off regardless of the language
    void setSpellDictionary(SpellDictionary *dictionary);
    void setSpellCheckOn(bool on);
    bool isSpellCheckOn() const { return spellCheckOn; }
    bool isEmoticonsOff() const { return emoticonsOff; }
    // the words marked by the last finished pass
    QStringList misspelledWords() const;

signals:
    void enterPresed();
    void mouseClicked();
    // local files to send: a pasted picture written to a file, or files copied in a file manager
    void sendPasteFiles(QStringList localPaths);
    void keyPressEventFromTextEdit(QKeyEvent *e);
    // a spell pass has set its marks
    void spellCheckFinished();

public slots:
    void setCopyAvailable(bool yes);
    void onSpellCheckTimer();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    bool pasteRule();
    // a picture on the clipboard as a file to send, decoded (when it comes from another program)
    // and encoded off the GUI thread; the user is told when it cannot be
    void pastePicture(const QMimeData *data);
    // hands on the pastes that are done, in the order they were pasted
    void deliverPastes();
    bool emoticonRule(QChar typed);
    void restartSpellTimer(int ms);
    void continueSpellPass(int run);

    bool enterSends = true;
    QAction *pasteAction;
    QAction *copyAction;
    bool copyAvailable = false;
    SpellDictionary *dictionary = nullptr;
    bool spellCheckOn = false;
    QTimer *spellTimer;
    bool emoticonsOff = true;
    int spellRun = 0;
    bool inKeyPress = false;
    // the pass under way: where it has got to and what it has found
    QTextCursor walk;
    QList<QTextEdit::ExtraSelection> marks;
    // pastes in their order, each with the files it sends once it is done (none: it failed)
    struct Paste {
        bool done = false;
        QStringList paths;
    };
    QList<QSharedPointer<Paste>> pastes;
    bool delivering = false;
};
