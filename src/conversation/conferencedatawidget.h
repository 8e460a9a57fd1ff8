#pragma once
// The side panel of a group conversation: its participants with presence, typing, read and call
// state, and the actions on the group (add and remove participants, change the subject, leave,
// mute the conversation's notifications, call a participant into the group's call). The panel
// never talks to the PBX: every user action leaves as a signal that the messaging window
// connects, and the messaging window feeds it through the setters. It reads the phone book only
// to turn numbers into names.

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>

class ConferenceItemDelegate;
class MyTreeView;
class QStandardItem;
class QStandardItemModel;
class QTimer;
namespace Ui {
class ConferenceDataWidget;
}

class ConferenceDataWidget : public QWidget
{
    Q_OBJECT
public:
    // how long a typing notice marks its participant
    static constexpr int writingMs = 10000;

    explicit ConferenceDataWidget(QWidget *parent = nullptr);
    ~ConferenceDataWidget() override;

    void setConferenceId(const QString &id) { m_conferenceId = id; }
    QString conferenceId() const { return m_conferenceId; }
    // tATTACHMENT_CONFERENCE_TYPE: 1 conference, 2 voice conference, 3 notice
    void setConferenceType(int type) { m_conferenceType = type; }
    void setPlaceholderText(const QString &text);
    void setInfoPanel(QWidget *panel) { m_infoPanel = panel; }
    QWidget *getInfoPanel() const { return m_infoPanel; }
    bool isInfoPanelAllowed() const;
    bool isOwner() const { return m_owner; }
    bool isPart() const { return m_part; }
    bool isInConferenceCall() const { return m_ownCall; }
    QString getOwnerNumber() const { return m_ownerNumber; }
    QStringList participants() const { return m_participants; }

    void setParts(const QString &parts);
    // the participants' names read again from the book (a colleague renamed); each row keeps its
    // place and its states
    void followBookNames();
    void setAddingPartsMode(bool adding);
    void cancelDeleteMode();
    void setSilenceState(bool muted);
    bool isSilenced() const { return m_silenced; }

    // presence of a participant known by its phone-book id (contacts.idextno)
    void setPartPhoneState(const QString &id, const QString &value);
    void setPartAppState(const QString &id, const QString &value);
    void setPartCustomState(const QString &id, unsigned int value);
    void setPartAppInfo(const QString &id, const QString &value);
    void setPartMobileOn(const QString &id, int value);
    void setPartDndState(const QString &id, const QString &value);
    void setPartCallState(const QString &number, int callState);
    void setPartReadState(const QString &number, int readState);
    void setPartIsWriting(bool writing, const QString &number);

    // the value that Apply of the mute settings sends at that time, empty when it sends nothing
    QString muteValueAt(const QDateTime &now) const;
    // the name the panel shows for a piece of the parts text
    QString findNameForConferencePart(const QString &piece);

    QStandardItemModel *model() const { return m_model; }
    MyTreeView *view() const { return m_view; }
    ConferenceItemDelegate *delegate() const { return m_delegate; }
    int runningWritingTimers() const;

signals:
    void conferenceLeaveClicked(QString contactId);
    void conferenceAddClicked(QString contactId);
    void conferenceChangeNameClicked(QString contactId, QString newName);
    void setIamPartOfConference(bool flag);
    void deleteConferencePart(QString conferenceId, QString part);
    void callConferencePart(QString conferenceId, QString part);
    void sendStartConferenceCall(QString conferenceId);
    void refreshConferencePartsData(QString conferenceId, QStringList parts);
    void setNotificationSilence(QString cid, QString onTime);

private slots:
    void on_pushButton_leaveConference_released();
    void on_pushButton_addParts_released();
    void on_pushButton_ok_released();
    void on_pushButton_delete_toggled(bool checked);
    void on_pushButton_settings_toggled(bool checked);
    void on_pushButton_mute_apply_released();
    void onDeleteConferencePart(QString part);
    void onCallConferencePart(QString part);

private:
    bool openDatabase();
    // the PBX ids of the participants the book knows, each with its number
    void mapParticipantIds(const QStringList &pieces);
    QStandardItem *createRow(const QString &piece);
    // the participant rows of that number, with or without the owner's prefix
    QList<QStandardItem *> rowsOf(const QString &number) const;
    QList<QStandardItem *> participantRows() const;
    void setPresence(const QString &id, int role, const QVariant &value);
    void setDeleteMode(bool on);

    Ui::ConferenceDataWidget *ui;
    MyTreeView *m_view;
    ConferenceItemDelegate *m_delegate;
    QStandardItemModel *m_model;
    QString m_conferenceId;
    QString m_partsText;
    QStringList m_participants;
    bool m_owner = false;
    bool m_part = false;
    bool m_ownCall = false;
    QString m_ownerNumber;
    QWidget *m_infoPanel = nullptr;
    int m_conferenceType = 1;
    bool m_silenced = false;
    QString m_normalButtonStyle;
    // the typing timers are the panel's children: none outlives it
    QMap<QString, QTimer *> m_writingTimers;
    // presence names a participant by PBX id: looked up once per participants list, so that the
    // presence of everybody else costs no look-up
    QHash<QString, QString> m_numberById;
    QSqlDatabase m_db;
};
