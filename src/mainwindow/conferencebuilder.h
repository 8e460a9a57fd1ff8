#pragma once
// Building a group conversation (a conference or a notice) from the lists: the panel under the
// lists, the participants ticked on the rows of both lists, the names offered when the user gives
// none, and the hand-over to the messaging window. It keeps what is being chosen and the names.

#include "mainwindow.h"

namespace Ui {
class MainWindow;
}

class ConferenceBuilder
{
public:
    // the most numbers a group may be built with
    static constexpr int maxConferenceEntries = 60;

    ConferenceBuilder(MainWindow *window, Ui::MainWindow *form);

    QStringList chosenParts() const { return conferenceParts; }
    QStringList lockedParts() const { return existingConferenceParts; }
    QString extendedConference() const { return extendedConferenceId; }
    int newConferenceType() const { return conferenceType; }
    bool isChoiceShown() const { return newConferenceStage; }
    bool isContactsConferenceMode() const { return conferenceMode; }
    QString defaultConferenceName() const { return conferenceDefaultName; }
    QString defaultNoticeName() const { return noticeDefaultName; }

    void setUpConferenceBuilding();
    bool isConferencePanelOpen() const;
    void onCheckConferenceEnable();
    void on_pushButton_note_released();
    void showConferencePanel(bool show, bool adding, const QString &name);
    void on_pushButton_newConference_released();
    void on_pushButton_createNewConference_released();
    void on_pushButton_nowNotice_released();
    void enterParticipantSelection();
    void onAddToExistingConference(QString cId, QString name, QString parts);
    void onButtonConferenceAdd(QString number, QString idExtNo);
    void on_pushButton_conferenceOk_released();
    void conferenceCancel();
    void createConferenceNames(const QString &userName);
    void setConferenceMode(bool on);
    void clearConferenceMarks();
    void refreshConferenceMarks(QStandardItemModel *model, bool repaintWindow);
    void setConferenceMarkForNumber(bool mark, const QString &number, const QString &idExtNo);

private:
    // the panel hidden and the lists left; then what was chosen forgotten (after it was sent)
    void leaveSelection();
    void forgetSelection();

    MainWindow *const w;
    Ui::MainWindow *const ui;
    // the numbers chosen so far (the user's own first, with its "l"), the members of the group
    // being extended, and the names offered when the user gives none
    QStringList conferenceParts;
    QStringList existingConferenceParts;
    QString extendedConferenceId;
    int conferenceType = 1;
    bool newConferenceStage = false;
    QString conferenceDefaultName;
    QString noticeDefaultName;
    // the CONTACTS list shows check boxes
    bool conferenceMode = false;
};
