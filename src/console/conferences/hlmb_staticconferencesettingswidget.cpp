/*
 * Turns a room's settings and member defaults into form controls and back, and passes the
 * operator's announcement requests on as signals. setSettings keeps the loaded records, fills the
 * controls, then reads the form back as a baseline that isChanged compares with later. The
 * controls are built first and tied to their slots by object name, so the names in the builders
 * and in the slots must agree. The announcement page carries out no transfer itself: it emits a
 * request, and the progress display is driven from outside through showTransferStarted, then
 * onAnnTransferFinished or stopTransferWait. One timer gives that display its shortest time,
 * another moves its picture.
 */
#include "hlmb_staticconferencesettingswidget.h"

#include "appglobals.h"
#include "grouptitle.h"
#include "pbxonoff.h"
#include "platformuser.h"
#include "widewatch.h"
#include "wrapcheckbox.h"

#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The value saved for each slider position, at index position minus one: position 3 gives 500. The
// limits in talkingPosition lie halfway between neighbours here, so a changed step needs its
// limits changed too.
const int kTalkingSteps[5] = {0, 250, 500, 1500, 3000};
// The same for the silence slider, paired with the limits in silencePosition: position 2 gives
// 1500.
const int kSilenceSteps[5] = {1000, 1500, 2000, 2500, 3000};

bool isOn(const QString &text)
{
    return PbxOnOff::isOn(text);
}

// Loading goes through isOn, but saving writes just these two words, so a value the PBX spelled
// another way comes back in this spelling.
QString onOff(bool on)
{
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

// Sets the object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression. connectSlotsByName finds the widgets by these names; a renamed one
// loses its slot without a build error.
template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Being flat also keeps these icon buttons out of the announcement page's style rule, which gives
// a minimum width to buttons that are not flat.
QPushButton *flatButton(const char *name, const QString &icon)
{
    auto *b = named(new QPushButton, name);
    b->setFlat(true);
    b->setIcon(QIcon(icon));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Positions run from 1 to 5 and serve, less one, as the index into the step tables.
QSlider *thresholdSlider(const char *name)
{
    auto *s = named(new QSlider(Qt::Horizontal), name);
    s->setRange(1, 5);
    // The default page step of 10 would throw the handle from one end to the other.
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksAbove);
    return s;
}

} // namespace

HLMB_StaticConferenceSettingsWidget::HLMB_StaticConferenceSettingsWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HLMB_StaticConferenceSettingsWidget"));
    buildForm();
    m_stack->setCurrentWidget(m_mainPage);
    m_progress->setVisible(false);
    // Single shot, so isActive() later answers whether the shortest display time is still running.
    m_transferMinTimer.setSingleShot(true);
    // a coarse timer may end a little early: the result never shows before the minimum
    m_transferMinTimer.setTimerType(Qt::PreciseTimer);
    // In milliseconds: an answer after 300 ms is held until 2000 ms, one after 5 seconds shows at
    // once.
    m_transferMinTimer.setInterval(2000);
    connect(&m_transferMinTimer, &QTimer::timeout, this, [this] {
        // With no answer yet the timer just runs out, and onAnnTransferFinished then shows the
        // result itself when it comes.
        if (m_resultPending)
            showResult();
    });
    m_animationTimer.setInterval(500);
    connect(&m_animationTimer, &QTimer::timeout, this, [this] {
        // Each tick swaps the two pictures, so a full turn takes two ticks, one second.
        m_animationPhase = !m_animationPhase;
        const QString pic = m_animationPhase ? QStringLiteral(":/Icons/mobile/drawable-mdpi/loading_1_24.png")
                                             : QStringLiteral(":/Icons/mobile/drawable-mdpi/loading_2_24.png");
        m_loadingIco->setPixmap(QPixmap(pic).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    // Must come after buildForm: it connects only children that exist by now, matching on_<object
    // name>_<signal> to the slots.
    QMetaObject::connectSlotsByName(this);
}

// The stack owns both pages once they are added; the pointers kept here only serve to switch
// between them.
void HLMB_StaticConferenceSettingsWidget::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = named(new QStackedWidget(this), "stackedWidget_settings");
    outer->addWidget(m_stack);
    m_mainPage = buildMainPage();
    m_annPage = buildAnnouncementPage();
    m_stack->addWidget(m_mainPage);
    m_stack->addWidget(m_annPage);
}

// The widgets are created without a parent; the layouts they are put in give them to the page or
// to the group box, which then deletes them.
QWidget *HLMB_StaticConferenceSettingsWidget::buildMainPage()
{
    const bool dark = AppGlobals::isDarkMode();
    const QString theme = AppGlobals::themeIconFolder();
    auto *page = named(new QWidget, "page_mainSettings");
    auto *layout = new QHBoxLayout(page);

    auto *conf = named(new QGroupBox(tr("Conference settings")), "groupBox_conference");
    auto *c = new QVBoxLayout(conf);
    auto *form = new QGridLayout;
    form->addWidget(named(new QLabel(tr("Name:")), "label_4"), 0, 0);
    m_name = named(new QLineEdit, "lineEdit_name");
    form->addWidget(m_name, 0, 1);
    form->addWidget(named(new QLabel(tr("PIN:")), "label"), 1, 0);
    m_pin = named(new QLineEdit, "lineEdit_pin");
    form->addWidget(m_pin, 1, 1);
    c->addLayout(form);
    auto *bigRow = new QHBoxLayout;
    m_big = named(new WrapCheckBox(tr("Big conference (more than 150 users)")), "checkBox_bigConference");
    // Explains why the size box is greyed out, so setSettings shows it only when the size is
    // locked.
    m_lockInfo = flatButton("pushButton_lockInfo", dark ? theme + QStringLiteral("Info16.png")
                                                        : QStringLiteral(":/Icons/Info16.png"));
    bigRow->addWidget(m_big);
    bigRow->addWidget(m_lockInfo);
    bigRow->addStretch();
    c->addLayout(bigRow);
    m_adminsOnly = named(new WrapCheckBox(tr("Only allow conference admins to talk")), "checkBox_adminsOnly");
    m_adminsHangup = named(new WrapCheckBox(tr("Hang up all members when last admin exit")), "checkBox_adminsHangup");
    m_adminsMute = named(new WrapCheckBox(tr("Users cannot talk until a conference admin is in the conference")),
                         "checkBox_adminsMute");
    m_melodyEmpty = named(new WrapCheckBox(tr("Melody when only one member")), "checkBox_melodyEmpty");
    for (QWidget *w : {static_cast<QWidget *>(m_adminsOnly), static_cast<QWidget *>(m_adminsHangup),
                       static_cast<QWidget *>(m_adminsMute), static_cast<QWidget *>(m_melodyEmpty)})
        c->addWidget(w);
    auto *welcomeRow = new QHBoxLayout;
    m_welcome = named(new WrapCheckBox(tr("Welcome annonucemnet")), "checkBox_welcomeSoundEnabled");
    m_welcomeSettings = flatButton("pushButton_welcomeAnnSettings",
                                   dark ? theme + QStringLiteral("baseline_settings_24dp.png")
                                        : QStringLiteral(":/Icons/dialquin/Resources/UI/baseline_settings_black_24dp.png"));
    welcomeRow->addWidget(m_welcome);
    welcomeRow->addWidget(m_welcomeSettings);
    welcomeRow->addStretch();
    c->addLayout(welcomeRow);
    m_newSound = named(new QGroupBox(tr("New member announcement")), "groupBox_newSoundEnabled");
    // The box's own check mark is the on/off option, and clearing it greys out the two radio
    // buttons inside. Making a box checkable also checks it, hence the explicit false that
    // follows.
    m_newSound->setCheckable(true);
    m_newSound->setChecked(false);
    auto *ns = new QVBoxLayout(m_newSound);
    m_soundOnly = named(new QRadioButton(tr("announcement")), "radioButton_newSoundType_sound");
    m_soundAndName = named(new QRadioButton(tr("announcement and name")), "radioButton_newSoundType_soundAndName");
    ns->addWidget(m_soundOnly);
    ns->addWidget(m_soundAndName);
    c->addWidget(m_newSound);
    // Radio buttons exclude each other within one parent, so a box of its own keeps the language
    // choice apart from the announcement type.
    auto *langBox = named(new QGroupBox(tr("Announcements language: ")), "groupBox_2");
    auto *lb = new QHBoxLayout(langBox);
    m_pl = named(new QRadioButton(tr("Polish")), "radioButton_languagePL");
    m_en = named(new QRadioButton(tr("English")), "radioButton_languageEN");
    lb->addWidget(m_pl);
    lb->addWidget(m_en);
    lb->addStretch();
    c->addWidget(langBox);
    c->addStretch();
    layout->addWidget(conf);
    m_conferenceBox = conf;
    GroupTitle::keepWhole(m_newSound);
    GroupTitle::keepWhole(langBox);

    auto *members = named(new QGroupBox(tr("Members settings")), "groupBox_members");
    auto *m = new QVBoxLayout(members);
    auto *ringRow = new QHBoxLayout;
    m_autoRinging = named(new WrapCheckBox(tr("Auto ringing")), "checkBox_autoRinging");
    ringRow->addWidget(m_autoRinging);
    ringRow->addWidget(flatButton("pushButton", dark ? theme + QStringLiteral("Info16.png")
                                                     : QStringLiteral(":/Icons/Info16.png")));
    ringRow->addStretch();
    m->addLayout(ringRow);
    m_muted = named(new WrapCheckBox(tr("Non-desktop members muted by default")), "checkBox_muted");
    m_denoise = named(new WrapCheckBox(tr("Acoustic denoising")), "checkBox_denoising");
    m_detectTalk = named(new WrapCheckBox(tr("Detect talk")), "checkBox_detectTalk");
    m->addWidget(m_muted);
    m->addWidget(m_denoise);
    m->addWidget(m_detectTalk);
    m_dropSilence = named(new QGroupBox(tr("Mute the background when no voice")), "groupBox_dropSilence");
    m_dropSilence->setCheckable(true);
    m_dropSilence->setChecked(false);
    auto *ds = new QGridLayout(m_dropSilence);
    ds->addWidget(named(new QLabel(tr("Voice level")), "label_2"), 0, 0);
    m_talking = thresholdSlider("horizontalSlider_talkingThreshold");
    ds->addWidget(m_talking, 0, 1);
    m_talkingValue = named(new QLabel, "label_talkingThresholdValue");
    // Reserves room for the longest text, "3 (default)", so the sliders beside it do not change
    // width when the words come and go.
    m_talkingValue->setMinimumWidth(m_talkingValue->fontMetrics().horizontalAdvance(QStringLiteral("3 ") +
                                                                                     tr("(default)")) + 4);
    ds->addWidget(m_talkingValue, 0, 2);
    ds->addWidget(named(new QLabel(tr("Silence time")), "label_3"), 1, 0);
    m_silence = thresholdSlider("horizontalSlider_silenceThreshold");
    ds->addWidget(m_silence, 1, 1);
    m_silenceValue = named(new QLabel, "label_silenceThresholdValue");
    m_silenceValue->setMinimumWidth(m_talkingValue->minimumWidth());
    ds->addWidget(m_silenceValue, 1, 2);
    auto *resetFrame = named(new QFrame, "frame_resetToDefaultsThresholds");
    auto *rf = new QHBoxLayout(resetFrame);
    rf->setContentsMargins(0, 0, 0, 0);
    rf->addStretch();
    auto *reset = flatButton("pushButton_defaultThresholds",
                             dark ? theme + QStringLiteral("outline_replay_circle_filled_24dp.png")
                                  : QStringLiteral(":/Icons/mobile/drawable-hdpi/outline_replay_circle_filled_black_24dp.png"));
    //: a verb: puts the room's settings back as they were
    reset->setText(tr("Reset"));
    rf->addWidget(reset);
    ds->addWidget(resetFrame, 2, 0, 1, 3);
    m->addWidget(m_dropSilence);
    m->addStretch();
    layout->addWidget(members);
    m_membersBox = members;
    GroupTitle::keepWhole(m_dropSilence);
    // the two boxes side by side where the page has the width for both, one under the other where not
    WideWatch::follow(
        page, [this, layout] {
            // The width at which both boxes fit side by side: what each needs there, the gap
            // between them and the page's outer margins.
            const QMargins margins = layout->contentsMargins();
            return sideBySide(m_conferenceBox) + sideBySide(m_membersBox) + layout->spacing() + margins.left() +
                   margins.right();
        },
        [layout](bool wide) { layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom); });
    return page;
}

// Both languages share this builder. The code is appended to the object names, so "pl" gives
// pushButton_upload_pl, which binds to on_pushButton_upload_pl_released. Another language would
// need slots of its own and a text field of its own, since a code other than "pl" lands in
// m_textEn.
QWidget *HLMB_StaticConferenceSettingsWidget::buildLanguageTab(const QString &lang)
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab_") + lang);
    auto *l = new QVBoxLayout(tab);
    const auto line = [] {
        auto *f = new QFrame;
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };
    const auto row = [&lang](const QString &text, const char *prefix, const QString &buttonText) {
        auto *r = new QHBoxLayout;
        auto *label = new QLabel(text);
        label->setWordWrap(true);
        r->addWidget(label, 1);
        auto *b = new QPushButton(buttonText);
        b->setObjectName(QLatin1String(prefix) + lang);
        r->addWidget(b);
        return r;
    };
    l->addLayout(row(tr("Upload new announcement file to PBX"), "pushButton_upload_", tr("Upload")));
    l->addWidget(line());
    l->addLayout(row(tr("Download current announcement file from PBX"), "pushButton_download_", tr("Download")));
    l->addWidget(line());
    auto *label = new QLabel(tr("Text to synthesize (The text will be sent to the PBX, then an audio announcement will "
                                "be generated from it. You can listen to the generated announcement by downloading it "
                                "using the button above)"));
    label->setWordWrap(true);
    l->addWidget(label);
    auto *text = new QTextEdit;
    text->setObjectName(QStringLiteral("textEdit_text_") + lang);
    // Pasted formatting is dropped, so what the operator sees is what toPlainText sends.
    text->setAcceptRichText(false);
    l->addWidget(text, 1);
    auto *help = new QLabel(
        tr("The script above is synthesised into a sound file. Use proper punctuation. Square brackets enclose "
           "comments that are not spoken, e.g. [unintelligible sound]. A maximum of 3000 script characters per sound "
           "file allowed. A break tag with a time property inserts silence, e.g. <break time=\"2s\"/>. A sub tag "
           "with an alias property changes the pronunciation, e.g. <sub alias=\"korwel\">Korvel</sub>."));
    // Without this the label could take the text for rich text and swallow the <break> and <sub>
    // examples instead of showing them.
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    l->addWidget(help);
    auto *tts = new QHBoxLayout;
    tts->addStretch();
    auto *send = new QPushButton(tr("Send text"));
    send->setObjectName(QStringLiteral("pushButton_tts_") + lang);
    tts->addWidget(send);
    l->addLayout(tts);
    (lang == QLatin1String("pl") ? m_textPl : m_textEn) = text;
    return tab;
}

QWidget *HLMB_StaticConferenceSettingsWidget::buildAnnouncementPage()
{
    auto *page = named(new QWidget, "page_welcomeAnnounce");
    // The selector leaves flat buttons out, so the small icon button that hides the status line
    // keeps its size.
    page->setStyleSheet(QStringLiteral("QPushButton[flat = false] {\n\tmin-width: 100px;\n\tmax-width: 16666666px;\n}\n"));
    auto *l = new QVBoxLayout(page);
    m_annUnavailable = named(new QLabel(tr("Announcements need the encrypted (https) web module of the PBX. Ask "
                                           "the PBX administrator to switch it on.")),
                             "label_annUnavailable");
    m_annUnavailable->setWordWrap(true);
    m_annUnavailable->setVisible(false);
    l->addWidget(m_annUnavailable);
    m_tabs = named(new QTabWidget, "tabWidget");
    // Polish must stay the first tab as long as the settings button opens the page at index 0.
    m_tabs->addTab(buildLanguageTab(QStringLiteral("pl")), QStringLiteral("PL"));
    m_tabs->addTab(buildLanguageTab(QStringLiteral("en")), QStringLiteral("EN"));
    l->addWidget(m_tabs, 1);
    m_progress = named(new QFrame, "frame_progress");
    auto *p = new QHBoxLayout(m_progress);
    m_loadingIco = named(new QLabel, "label_loadingIco");
    m_stateIco = named(new QLabel, "label_stateIco");
    m_progressInfo = named(new QLabel, "label_progressInfo");
    m_progressInfo->setWordWrap(true);
    // the black pictures vanish on the dark look's field
    m_hideStat = flatButton("pushButton_hideStat", AppGlobals::isDarkMode()
                                                       ? AppGlobals::themeIconFolder() + QStringLiteral("ic_clear_24dp.png")
                                                       : QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_clear_black_24dp.png"));
    p->addWidget(m_loadingIco);
    p->addWidget(m_stateIco);
    p->addWidget(m_progressInfo, 1);
    p->addWidget(m_hideStat);
    l->addWidget(m_progress);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(named(new QPushButton(tr("OK")), "pushButton_annOk"));
    l->addLayout(okRow);
    return page;
}

// Gives three quarters of the preferred width, but not less than the box's minimum. With a
// preferred width of 400 and a minimum of 250 the result is 300; with a minimum of 350 it is 350.
int HLMB_StaticConferenceSettingsWidget::sideBySide(const QWidget *box)
{
    // a box beside another may break its longer lines, but not most of them
    return qMax(box->minimumSizeHint().width(), box->sizeHint().width() * 3 / 4);
}

// Stacked boxes share one column, so the wider one decides, where the side by side layout adds
// both. The page margins are not counted in.
int HLMB_StaticConferenceSettingsWidget::columnWidth() const
{
    return qMax(sideBySide(m_conferenceBox), sideBySide(m_membersBox));
}

// Picks the position whose step is nearest, a tie going to the higher one: 124 gives 1, 125 gives
// 2. A value of 700 gives 3 and is saved again as 500. Anything below zero ends at 1, anything
// from 2250 up at 5.
int HLMB_StaticConferenceSettingsWidget::talkingPosition(int t)
{
    return t <= 124 ? 1 : t <= 374 ? 2 : t <= 999 ? 3 : t <= 2249 ? 4 : 5;
}

// Rounds the same way: 1300 gives position 2 and is saved as 1500, and anything below 1250 gives
// 1.
int HLMB_StaticConferenceSettingsWidget::silencePosition(int s)
{
    return s <= 1249 ? 1 : s <= 1749 ? 2 : s <= 2249 ? 3 : s <= 2749 ? 4 : 5;
}

// The order matters: the loaded records are stored first because getSettings builds on them, and
// the baseline is taken last, when every control has its value.
void HLMB_StaticConferenceSettingsWidget::setSettings(const tStaticConferenceSettingsEV &settings,
                                                      const tStaticConferenceMembersEV &members, bool sizeLocked)
{
    m_loadedSettings = settings;
    m_loadedMembers = members;
    m_name->setText(settings.name);
    m_pin->setText(settings.pin);
    (settings.language.startsWith(QLatin1String("pl")) ? m_pl : m_en)->setChecked(true);
    m_melodyEmpty->setChecked(isOn(settings.melodyEmpty));
    m_welcome->setChecked(isOn(settings.welcomeSoundEnabled));
    m_newSound->setChecked(isOn(settings.newSoundEnabled));
    m_adminsMute->setChecked(isOn(settings.adminsMute));
    m_adminsOnly->setChecked(isOn(settings.adminsOnly));
    m_adminsHangup->setChecked(isOn(settings.adminsHangup));
    (settings.newSoundType.startsWith(QLatin1String("SoundAndName")) ? m_soundAndName : m_soundOnly)->setChecked(true);
    // A locked size only stops the operator's clicks; the box is still filled below and read on
    // save, so the loaded size is kept.
    m_big->setEnabled(!sizeLocked);
    m_lockInfo->setVisible(sizeLocked);
    // The check mark for a big conference stands for small buttons: "small" in any letter case
    // sets it, anything else clears it.
    m_big->setChecked(settings.buttonsSize.startsWith(QLatin1String("small"), Qt::CaseInsensitive));
    m_autoRinging->setChecked(isOn(members.autoRinging));
    m_denoise->setChecked(isOn(members.denoise));
    m_dropSilence->setChecked(isOn(members.dropSilence));
    m_detectTalk->setChecked(isOn(members.detectTalk));
    m_muted->setChecked(isOn(members.muted));
    {
        // Keeps the two setValue calls from running the label slots while only one slider has its
        // new value.
        const QSignalBlocker a(m_silence);
        const QSignalBlocker b(m_talking);
        // Empty or unreadable text converts to 0, which puts either slider at position 1.
        m_silence->setValue(silencePosition(static_cast<int>(members.silenceThreshold.toUInt())));
        m_talking->setValue(talkingPosition(members.talkingThreshold.toInt()));
    }
    // Needed even without the blockers: a slider already at the wanted position sends no signal,
    // so on a first load its label would stay empty.
    updateSliderLabels();
    // what the untouched form gives: values the PBX words differently are no change of the operator
    getSettings(m_baselineSettings, m_baselineMembers);
}

// Compares the form with the baseline, not with the loaded records. If the PBX sent a threshold of
// 700, the untouched form gives 500 and so does the baseline, so nothing counts as changed. An
// edit that is put back by hand also counts as no change.
bool HLMB_StaticConferenceSettingsWidget::isChanged() const
{
    tStaticConferenceSettingsEV s;
    tStaticConferenceMembersEV m;
    getSettings(s, m);
    return s != m_baselineSettings || m != m_baselineMembers;
}

// Also used to take the baseline and to test for changes, so it must stay free of side effects on
// the form.
void HLMB_StaticConferenceSettingsWidget::getSettings(tStaticConferenceSettingsEV &settings,
                                                      tStaticConferenceMembersEV &members) const
{
    // Starting from the loaded records carries through the fields the form has no control for.
    settings = m_loadedSettings;
    members = m_loadedMembers;
    settings.name = m_name->text();
    settings.pin = m_pin->text();
    // An empty PIN is also marked for clearing. A room loaded without a PIN gets the mark in its
    // baseline too, so it does not look edited.
    if (settings.pin.isEmpty())
        settings.pinClear = QStringLiteral("Clear");
    // Just two languages come out: a room loaded with another code has English checked and is
    // saved as "en".
    settings.language = m_pl->isChecked() ? QStringLiteral("pl") : QStringLiteral("en");
    settings.melodyEmpty = onOff(m_melodyEmpty->isChecked());
    settings.welcomeSoundEnabled = onOff(m_welcome->isChecked());
    settings.newSoundEnabled = onOff(m_newSound->isChecked());
    settings.adminsMute = onOff(m_adminsMute->isChecked());
    settings.adminsOnly = onOff(m_adminsOnly->isChecked());
    settings.adminsHangup = onOff(m_adminsHangup->isChecked());
    // The type is read even while the announcement is switched off, so the choice survives until
    // it is switched on again.
    settings.newSoundType = m_soundAndName->isChecked() ? QStringLiteral("SoundAndName") : QStringLiteral("Sound");
    settings.buttonsSize = m_big->isChecked() ? QStringLiteral("Small") : QStringLiteral("Normal");
    members.muted = onOff(m_muted->isChecked());
    members.denoise = onOff(m_denoise->isChecked());
    members.detectTalk = onOff(m_detectTalk->isChecked());
    members.dropSilence = onOff(m_dropSilence->isChecked());
    members.autoRinging = onOff(m_autoRinging->isChecked());
    // The bound keeps the index within the five steps whatever the slider gives: position 2 reads
    // index 1, which is 1500.
    members.silenceThreshold = QString::number(kSilenceSteps[qBound(1, m_silence->value(), 5) - 1]);
    members.talkingThreshold = QString::number(kTalkingSteps[qBound(1, m_talking->value(), 5) - 1]);
}

// Shows positions, not the stored values. The defaults named here, 2 for silence and 3 for voice,
// must match those set by on_pushButton_defaultThresholds_released.
void HLMB_StaticConferenceSettingsWidget::updateSliderLabels()
{
    const auto text = [](int position, int defaultPosition) {
        QString t = QString::number(position);
        if (position == defaultPosition)
            t += QLatin1Char(' ') + tr("(default)");
        return t;
    };
    m_silenceValue->setText(text(m_silence->value(), 2));
    m_talkingValue->setText(text(m_talking->value(), 3));
}

// Puts only the two sliders at their fixed defaults, which save as 1500 and 500, not at the values
// the room was loaded with. It can therefore make isChanged true.
void HLMB_StaticConferenceSettingsWidget::on_pushButton_defaultThresholds_released()
{
    m_silence->setValue(2);
    m_talking->setValue(3);
    updateSliderLabels();
}

void HLMB_StaticConferenceSettingsWidget::on_horizontalSlider_talkingThreshold_valueChanged(int)
{
    updateSliderLabels();
}

void HLMB_StaticConferenceSettingsWidget::on_horizontalSlider_silenceThreshold_valueChanged(int)
{
    updateSliderLabels();
}

// With no widget given, the tip is not tied to an area and may stay for up to 50 seconds, time
// enough to read it.
void HLMB_StaticConferenceSettingsWidget::on_pushButton_lockInfo_released()
{
    QToolTip::showText(QCursor::pos(),
                       tr("You can't change conference desktop size \nbecause there is at least one member placed\n in "
                          "removed part of desktop. Plese move it up."),
                       nullptr, QRect(), 50000);
}

// Belongs to the info button beside "Auto ringing", whose object name is plain "pushButton".
void HLMB_StaticConferenceSettingsWidget::on_pushButton_released()
{
    QToolTip::showText(QCursor::pos(),
                       tr("Automatically ring all fixed members \nwhen the first participant enters the conference room."),
                       nullptr, QRect(), 50000);
}

// The flag is kept as well as applied, because a transfer disables the tabs and its end must
// restore this state rather than simply enable them.
void HLMB_StaticConferenceSettingsWidget::setAnnouncementsAvailable(bool available)
{
    m_announcementsAvailable = available;
    m_annUnavailable->setVisible(!available);
    m_tabs->setEnabled(available);
}

// The signal goes out after the page has changed, so a receiver that measures or reads the form
// finds the new page.
void HLMB_StaticConferenceSettingsWidget::on_pushButton_welcomeAnnSettings_released()
{
    m_tabs->setCurrentIndex(0);
    m_stack->setCurrentWidget(m_annPage);
    emit setAnnouncementView(true);
}

// Only turns the page back: no text is sent, and what was typed stays in the fields.
void HLMB_StaticConferenceSettingsWidget::on_pushButton_annOk_released()
{
    m_stack->setCurrentWidget(m_mainPage);
    emit setAnnouncementView(false);
}

// Suggests the same file for upload and download. The base name is translated, the ending is not.
QString HLMB_StaticConferenceSettingsWidget::startPath() const
{
    return QDir(PlatformUser::downloadFolder()).filePath(tr("conference_welcome") + QStringLiteral(".wav"));
}

// A cancelled dialog returns an empty path, and then nothing is emitted. The progress display does
// not start here but when showTransferStarted is called.
void HLMB_StaticConferenceSettingsWidget::askUpload(const QString &lang)
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open file"), startPath(), tr("Sound files (*.wav *.mp3)"));
    if (!path.isEmpty())
        emit uploadAnnouncementBeginProcedure(path, lang);
}

void HLMB_StaticConferenceSettingsWidget::askDownload(const QString &lang)
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save file as..."), startPath(), tr("All Files (*)"));
    if (!path.isEmpty())
        emit downloadAnnouncementBeginProcedure(path, lang);
}

// Reads the field of the given language only, and an empty one sends nothing, so a stray click
// starts no request.
void HLMB_StaticConferenceSettingsWidget::askTts(const QString &lang)
{
    const QString text = (lang == QLatin1String("pl") ? m_textPl : m_textEn)->toPlainText();
    if (!text.isEmpty())
        emit ttsAnnouncementBeginProcedure(text, lang);
}

// These slots only add the language; each is found by the name of its button in buildLanguageTab.
void HLMB_StaticConferenceSettingsWidget::on_pushButton_download_pl_released() { askDownload(QStringLiteral("pl")); }
void HLMB_StaticConferenceSettingsWidget::on_pushButton_upload_pl_released() { askUpload(QStringLiteral("pl")); }
void HLMB_StaticConferenceSettingsWidget::on_pushButton_tts_pl_released() { askTts(QStringLiteral("pl")); }
void HLMB_StaticConferenceSettingsWidget::on_pushButton_upload_en_released() { askUpload(QStringLiteral("en")); }
void HLMB_StaticConferenceSettingsWidget::on_pushButton_download_en_released() { askDownload(QStringLiteral("en")); }
void HLMB_StaticConferenceSettingsWidget::on_pushButton_tts_en_released() { askTts(QStringLiteral("en")); }

// Clearing the pending mark first keeps the result of an earlier transfer from appearing in this
// one, and starting the timer again gives this one the full two seconds.
void HLMB_StaticConferenceSettingsWidget::showTransferStarted()
{
    m_resultPending = false;
    m_transferMinTimer.start();
    // Blocks the upload, download and text buttons while a transfer runs; showResult or
    // stopTransferWait gives them back.
    m_tabs->setEnabled(false);
    m_stateIco->setVisible(false);
    m_loadingIco->setVisible(true);
    m_progressInfo->setText(tr("Transfering. Please wait..."));
    m_animationTimer.start();
    // The status line cannot be dismissed before there is a result to read.
    m_hideStat->setVisible(false);
    m_progress->setVisible(true);
}

// Stores the answer, then shows it now or leaves it to the timer. A second answer inside the
// minimum time replaces the first, and only the later one is seen.
void HLMB_StaticConferenceSettingsWidget::onAnnTransferFinished(int errCode, const QString &errTxt)
{
    m_resultCode = errCode;
    m_resultText = errTxt;
    m_resultPending = true;
    // the waiting display stays at least as long as the minimum, however fast the answer
    if (!m_transferMinTimer.isActive())
        showResult();
}

// Reached from the timer or straight from onAnnTransferFinished; clearing the pending mark keeps
// the result from being shown twice.
void HLMB_StaticConferenceSettingsWidget::showResult()
{
    m_resultPending = false;
    m_loadingIco->setVisible(false);
    m_animationTimer.stop();
    // Zero means success; any other code shows the text that came with it, unchanged.
    if (m_resultCode != 0) {
        m_stateIco->setPixmap(QPixmap(QStringLiteral(":/Icons/mobile/drawable-xhdpi/ic_exclamation_red.png"))
                                  .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_progressInfo->setText(m_resultText);
    } else {
        m_stateIco->setPixmap(QPixmap(AppGlobals::isDarkMode()
                                          ? AppGlobals::themeIconFolder() + QStringLiteral("ic_done_24dp.png")
                                          : QStringLiteral(":/Icons/mobile/drawable-mdpi/ic_done_black_24dp.png"))
                                  .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_progressInfo->setText(tr("Transfer completed successfully."));
    }
    m_stateIco->setVisible(true);
    m_hideStat->setVisible(true);
    // Back to the remembered availability, so the tabs stay disabled if the announcements became
    // unavailable meanwhile.
    m_tabs->setEnabled(m_announcementsAvailable);
}

// Ends the wait without a result: the tabs come back, and a stored answer is dropped instead of
// being shown by the timer.
void HLMB_StaticConferenceSettingsWidget::stopTransferWait()
{
    m_tabs->setEnabled(m_announcementsAvailable);
    m_transferMinTimer.stop();
    m_resultPending = false;
}

// Hides the frame only; the next showTransferStarted brings it back.
void HLMB_StaticConferenceSettingsWidget::on_pushButton_hideStat_released()
{
    m_progress->setVisible(false);
}
