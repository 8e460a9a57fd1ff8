#pragma once
// Builds the page of one conversation tab of the messaging window: the header, the conversation, a
// group's panel beside it and the tab's label; connects them to the window, registers them in the
// window's maps and makes the tab current with the focus in its editor.

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class ChatterlyTabBackground;
class ChatterlyWindow;
class ConferenceDataWidget;
class MessagingMenuWidget;
class QFrame;
class SingleMessagingWidget;
class StatusItem;
class TabBarForm;

class ChatterlyTabBuilder
{
public:
    // what the tab shows: the conversation's key, the partner's name and numbers, the group's type
    struct Spec {
        QString key;
        QString name;
        QString extNo;
        QString idExtNo;
        QString contactType;
        QStringList numbers;
        QString numberType;
        int conferenceType = 0;
    };

    ChatterlyTabBuilder(ChatterlyWindow &window, const Spec &spec);
    void build();

private:
    void readKind();
    void buildHeader();
    void fillHeaderState();
    void connectHeader();
    void buildConversation();
    void connectConversation();
    void buildGroupPanel();
    void layOut();
    void layOutGroupPanel(QFrame *infoFrame);
    void buildLabel();
    void addTab();
    void showTab();

    ChatterlyWindow &w;
    const Spec spec;

    bool isUnknown = false;
    bool isNote = false;
    bool isConference = false;
    bool isSubscriber = false;
    bool mobileOn = false;
    bool isDoorPhone = false;
    bool hiddenNumber = false;
    bool owner = false;
    // the key the tick and the read states go by: a group's bare id, else the tab's key
    QString convKey;
    QSharedPointer<StatusItem> presence;

    ChatterlyTabBackground *page = nullptr;
    QWidget *area = nullptr;
    MessagingMenuWidget *header = nullptr;
    SingleMessagingWidget *conversation = nullptr;
    ConferenceDataWidget *panel = nullptr;
    TabBarForm *label = nullptr;
};
