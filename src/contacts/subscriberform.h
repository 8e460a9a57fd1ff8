#pragma once
// One contact of the contact list: the description between a call and a message button. Presses
// become exactly one signal each, with a package describing the row: a single press opens the
// card, a double press is reported as such (and never as a single one), the buttons ask for a
// call or a conversation, and while a conference is put together the call button (or a press on
// the row) adds the subscriber to it.
//
// The list's delegate creates, fills and closes the rows, and forwards the list view's presses.
// A row destroyed while a single press is still being decided emits it from its destructor with
// a package of its own; a receiver that must not run inside the row's destruction connects
// LMBclickedOnItem queued, and gets it once the row is gone.

#include "listrowform.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <atomic>
#include <memory>

namespace Ui {
class SubscriberForm;
}

class SubscriberForm : public ListRowForm
{
    Q_OBJECT

public:
    explicit SubscriberForm(QWidget *parent = nullptr);
    ~SubscriberForm() override;

    void setContactId(const QString &contactId) { m_contactId = contactId; }
    void setIsCurrent(bool current) { setHighlightedState(current); }
    void setLocalizationAvailable(bool available) { m_localizationAvailable.exchange(available); }

    void setupCallButton(QIcon *callIcon);
    void setupCallButtonConferenceCheckBox(QImage *callIcon, bool ignoreInConference = false);
    void setupMessageButton(QIcon *messageIcon, QString tooltip = QString());
    // the long form, with status, call state and camera
    void setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor, QString infoStr,
                             const QImage *stanImage, const QImage *callImage, uint cam, QString idExtNo);
    // the short form: name and number
    void setupSubscInfoLabel(QString nameStr, QString numberStr, QString numberStrNoColor);
    void setupLayout();

    bool isFullInfo() const { return m_fullInfo; }

protected:
    void paintEvent(QPaintEvent *e) override;
    // withLocation: the package of a single click also says whether the phone can be located
    std::shared_ptr<LMBWidgetPackage> package(bool withLocation) const override;
    bool canBePicked(const QString &itemText) const override;

private:
    Ui::SubscriberForm *ui;
    QString m_info;
    QString m_contactId;
    const QImage *m_stateImage = nullptr;
    bool m_fullInfo = false;
    std::atomic<bool> m_localizationAvailable{false};
};
