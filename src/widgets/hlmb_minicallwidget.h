#pragma once
// Stand-in for the operator console's small call panel, which mirrors the call window: its
// duration, caption, caller and three buttons (1 answer, 2 hang-up, 3 microphone). Only what the
// call window uses of it is here; the console builds the panel itself.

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
    // stores the number and shows it while no name is shown
    void changeCalledNumber(const QString &number);
    // hiding forgets the stored number
    void setCallVisible(bool visible);
    void setMuteButtonVisible(bool visible);
    void changeMuteButtonIcon(const QString &resourcePath);

    QString callTimeText() const;
    QString callStatusText() const;
    QString nameText() const;
    QString muteIconPath() const { return m_muteIcon; }
    bool isButtonShown(int button) const;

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
    QString m_muteIcon;
    bool m_muteOffered = false;
};
