#pragma once
// The operator console's small call panel in the corner of its main tabs: it mirrors the call
// window (duration, caption, caller) with three buttons (1 answer, 2 hang-up, 3 microphone), so
// that a call can be handled while the console's left column is hidden. The call window is its
// only driver; its buttons say nothing while no call is mirrored.

#include <QWidget>

class QLabel;
class QPushButton;

class HLMB_MiniCallWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HLMB_MiniCallWidget(QWidget *parent = nullptr);

    // shows (on) or hides a button: 1 answer, 2 hang-up, 3 microphone (only while the panel
    // offers it); other numbers are logged and ignored
    void setButtonEnable(int button, bool on);
    void setCallTimeText(const QString &text);
    void setCallStatusText(const QString &text);
    // the comment, or the stored number when the comment is empty
    void changeCalledComment(const QString &comment);
    // stores the number and shows it while no comment is stored
    void changeCalledNumber(const QString &number);
    // hiding forgets the call: its number, comment, caption and duration
    void setCallVisible(bool visible);
    void setMuteButtonVisible(bool visible);
    void changeMuteButtonIcon(const QString &resourcePath);

    QString callTimeText() const;
    QString callStatusText() const;
    QString nameText() const;
    QString muteIconPath() const { return m_muteIcon; }
    bool isButtonShown(int button) const;
    bool isCallShown() const { return m_shown; }

protected:
    // the colours follow a change of the look
    void changeEvent(QEvent *event) override;

signals:
    void answerCall();
    void hangUpCall();
    void changeMute();

private:
    QLabel *m_time;
    QLabel *m_status;
    QLabel *m_name;
    QPushButton *m_answer;
    QPushButton *m_hangUp;
    QPushButton *m_mute;
    QString m_number;
    QString m_comment;
    QString m_muteIcon;
    bool m_muteOffered = false;
    bool m_shown = false;
    bool m_styling = false;
    QWidget *m_frame = nullptr;

    void applyLook();
    void showName();
};
