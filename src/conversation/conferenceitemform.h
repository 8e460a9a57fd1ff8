#pragma once
// The editor that lies transparently over the participant row under the mouse: it paints
// nothing (the delegate's row shows through) and turns a left press into a menu of the row's
// actions: call the participant into the running group call, or remove the participant.

#include <QAction>
#include <QIcon>
#include <QWidget>

namespace Ui {
class ConferenceItemForm;
}

class ConferenceItemForm : public QWidget
{
    Q_OBJECT
public:
    // data of the menu entries
    static constexpr int deleteAction = 170;
    static constexpr int callAction = 187;

    explicit ConferenceItemForm(QWidget *parent = nullptr);
    ~ConferenceItemForm() override;

    void setPart(const QString &part) { m_part = part; }
    void setPartName(const QString &name) { m_name = name; }
    void setDeleteMode(bool on) { m_deleteMode = on; }
    // false also forgets the participant's call state
    void setInConferenceCall(bool on);
    void setCallState(int state);
    void setIsMe(bool me) { m_isMe = me; }
    void setUserIsOwner(bool owner) { m_userIsOwner = owner; }

    QString part() const { return m_part; }
    QString partName() const { return m_name; }
    bool isDeleteMode() const { return m_deleteMode; }
    bool isInConferenceCall() const { return m_inConferenceCall; }
    int callState() const { return m_callState; }
    bool isMe() const { return m_isMe; }
    bool userIsOwner() const { return m_userIsOwner; }

signals:
    void deleteConferencePart(QString part);
    void callConferencePart(QString part);

public slots:
    void mousePressEventFromTreeView(QPoint globalPos);

private slots:
    void on_pushButton_deleteMe_released();
    void on_pushButton_call_released();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void handleMenu(const QPoint &globalPos);

    Ui::ConferenceItemForm *ui;
    QString m_part;
    QString m_name;
    bool m_deleteMode = false;
    bool m_inConferenceCall = false;
    int m_callState = 13;
    bool m_isMe = false;
    bool m_userIsOwner = false;
    QIcon m_deleteIcon;
    QIcon m_dialIcon;
    QAction *m_deleteAction;
    QAction *m_callAction;
    QAction *m_noAction;
};
