// PreferencesWidget: the "VoIP" page. It switches the softphone on and off for the user, chooses
// the microphone and loudspeaker of the softphone from the SIP library's devices, and names a
// SIP server other than the PBX. Device choices are stored by name, since the library's indexes
// change as devices come and go, and are matched again whenever the lists are rebuilt.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "appglobals.h"
#include "audiosettings.h"
#include "preferencesstore.h"
#include "replacenonasciichars.h"
#include "sipaudiodevices.h"
#include "sipendpoint.h"
#include "sounddevicelist.h"
#include "userinfo.h"
#include "qmessageboxmultilang.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

constexpr int kNoDevice = 255;
// what each entry of the two lists keeps beside its shown text
constexpr int kLibraryNameRole = Qt::UserRole + 1;
constexpr int kDefaultEntryRole = Qt::UserRole + 2;

struct DeviceList
{
    QStringList names;      // the library's names, in the order of the entries
    QStringList normalised; // the same, plain ASCII and trimmed
    int defaultEntry = -1;  // the entry of the sound system's default device
};

// the entry of the stored name S: the default device, else the exact name, else the name that
// differs only in characters above code 126; -1 when none
int entryOf(const QString &stored, const DeviceList &list, const QString &defaultText)
{
    if (stored == QLatin1String("0") || stored.startsWith(defaultText))
        return list.defaultEntry;
    int entry = list.names.indexOf(stored);
    if (entry < 0)
        entry = list.normalised.indexOf(replaceNonAsciiChars(stored).trimmed());
    return entry;
}

} // namespace

sip::Endpoint *PreferencesWidget::sipEndpoint() const { return m_sipEndpoint; }

QString PreferencesWidget::findStringWithPrefix(const QStringList &list, const QString &prefix)
{
    for (const QString &text : list) {
        if (text.startsWith(prefix))
            return text;
    }
    return prefix;
}

void PreferencesWidget::setupVoIPIO(sip::Endpoint *ep)
{
    // Asking the sound systems for their devices takes up to seconds: they are asked once for
    // the SIP library and again when the page is opened. The lists follow the library's list
    // when the sound server reported a device gone or back; a login or a call only applies the
    // stored choice.
    const bool sameLibrary = ep && ep == m_sipEndpoint
                             && ui->comboBox_VoIP_audioIn->count() + ui->comboBox_VoIP_audioOut->count() > 0;
    const bool listed = sameLibrary && ep->audDevManager().generation() == m_voipDeviceGeneration;
    showVoIPDevices(ep, !listed, !sameLibrary);
}

void PreferencesWidget::showVoIPDevices(sip::Endpoint *ep, bool list, bool askSystem)
{
    QComboBox *in = ui->comboBox_VoIP_audioIn;
    QComboBox *out = ui->comboBox_VoIP_audioOut;
    for (QWidget *w : {static_cast<QWidget *>(in), static_cast<QWidget *>(out),
                       static_cast<QWidget *>(ui->label_audioIn_VoIP), static_cast<QWidget *>(ui->label_audioOut_VoIP)})
        w->setEnabled(true);
    if (!ep) {
        in->clear();
        out->clear();
        qDebug() << "PreferencesWidget::setupVoIPIO" << "no SIP library yet: the device lists cannot be refreshed";
        return;
    }
    m_sipEndpoint = ep;
    const QString defaultText = tr("Default Audio Device");
    if (list)
        listVoIPDevices(ep, defaultText, askSystem);

    // the library's name of each entry, as the stored choice names it
    const auto namesOf = [](const QComboBox *combo) {
        DeviceList names;
        for (int i = 0; i < combo->count(); ++i) {
            const QString name = combo->itemData(i, kLibraryNameRole).toString();
            names.names << name;
            names.normalised << replaceNonAsciiChars(name).trimmed();
            if (combo->itemData(i, kDefaultEntryRole).toBool())
                names.defaultEntry = i;
        }
        return names;
    };
    const DeviceList inputs = namesOf(in);
    const DeviceList outputs = namesOf(out);

    AudioSettings settings(m_database);
    const QString storedOut = settings.getVoIPAudioOut();
    if (!storedOut.isEmpty()) {
        const int entry = entryOf(storedOut, outputs, defaultText);
        if (entry >= 0) {
            out->setCurrentIndex(entry);
            on_comboBox_VoIP_audioOut_activated(entry);
        } else {
            emit soundOutputVoIPChanged(kNoDevice);
            qWarning().noquote() << "UWAGA! Brak wybranego urzadzenia wyjsciowego do prowadzenia rozmow! (wybrane:"
                                 << storedOut << ")";
        }
    }
    const QString storedIn = settings.getVoIPAudioIn();
    if (!storedIn.isEmpty()) {
        const int entry = entryOf(storedIn, inputs, defaultText);
        if (entry >= 0) {
            in->setCurrentIndex(entry);
            on_comboBox_VoIP_audioIn_activated(entry);
        } else {
            emit soundInputVoIPChanged(kNoDevice);
            qWarning().noquote() << "UWAGA! Brak wybranego urzadzenia wejsciowego do prowadzenia rozmow! (wybrane:"
                                 << storedIn << ")";
        }
    }
    const bool voip = UserInfo::isVoipAvailable();
    in->setEnabled(voip);
    out->setEnabled(voip);
}

void PreferencesWidget::listVoIPDevices(sip::Endpoint *ep, const QString &defaultText, bool askSystem)
{
    QComboBox *in = ui->comboBox_VoIP_audioIn;
    QComboBox *out = ui->comboBox_VoIP_audioOut;
    in->clear();
    out->clear();
    sip::AudioDevices &devices = ep->audDevManager();
    if (askSystem)
        devices.refreshDevs();
    m_voipDeviceGeneration = devices.generation();
    const int count = devices.getDevCount();
    qDebug() << "PreferencesWidget::setupVoIPIO" << "devices:" << count;

    // the desktop's names of the devices, as last listed outside the GUI thread
    const QStringList qtInputs = SoundDeviceList::instance()->names(QAudio::AudioInput);
    const QStringList qtOutputs = SoundDeviceList::instance()->names(QAudio::AudioOutput);

    const auto add = [&defaultText](QComboBox *combo, const QStringList &qtNames, const sip::AudioDevInfo &info,
                                    int index) {
        if (info.isDefault)
            combo->addItem(defaultText, QVariantList{defaultText, index});
        else
            combo->addItem(findStringWithPrefix(qtNames, info.name), QVariantList{info.name, index});
        combo->setItemData(combo->count() - 1, info.name, kLibraryNameRole);
        combo->setItemData(combo->count() - 1, info.isDefault, kDefaultEntryRole);
    };
    for (int i = 0; i < count; ++i) {
        sip::AudioDevInfo info;
        try {
            info = devices.getDevInfo(i);
        } catch (const sip::Error &e) {
            qWarning().noquote() << "PreferencesWidget::setupVoIPIO" << e.info();
            continue;
        }
        if (info.inputCount > 0)
            add(in, qtInputs, info, i);
        if (info.outputCount > 0)
            add(out, qtOutputs, info, i);
        qDebug().noquote() << "PreferencesWidget::setupVoIPIO" << info.name << "in:" << info.inputCount
                           << "out:" << info.outputCount;
    }
}

void PreferencesWidget::showDesktopNamesOfVoIPDevices()
{
    const std::pair<QComboBox *, QAudio::Mode> lists[] = {{ui->comboBox_VoIP_audioIn, QAudio::AudioInput},
                                                          {ui->comboBox_VoIP_audioOut, QAudio::AudioOutput}};
    for (const auto &[combo, mode] : lists) {
        const QStringList names = SoundDeviceList::instance()->names(mode);
        for (int i = 0; i < combo->count(); ++i) {
            if (!combo->itemData(i, kDefaultEntryRole).toBool())
                combo->setItemText(i, findStringWithPrefix(names, combo->itemData(i, kLibraryNameRole).toString()));
        }
    }
}

void PreferencesWidget::on_comboBox_VoIP_audioIn_activated(int index)
{
    const QVariantList data = ui->comboBox_VoIP_audioIn->itemData(index).toList();
    if (data.size() != 2)
        return;
    emit soundInputVoIPChanged(data.at(1).toInt());
    AudioSettings(m_database).setVoIPAudioIn(data.at(0).toString());
}

void PreferencesWidget::on_comboBox_VoIP_audioOut_activated(int index)
{
    const QVariantList data = ui->comboBox_VoIP_audioOut->itemData(index).toList();
    if (data.size() != 2)
        return;
    emit soundOutputVoIPChanged(data.at(1).toInt());
    AudioSettings(m_database).setVoIPAudioOut(data.at(0).toString());
}

void PreferencesWidget::on_groupBox_enableVoIP_clicked(bool checked)
{
    AppGlobals::setSoftphoneEnabled(checked);
    saveEnableVoipIfAvailable(checked);
    if (checked)
        ui->checkBox_ringtone->setChecked(true);
    ui->comboBox_VoIP_audioIn->setEnabled(checked);
    ui->comboBox_VoIP_audioOut->setEnabled(checked);
    if (UserInfo::isVoipAllowedOrOverride())
        emit voipEnabledIfAvailable(checked);
}

void PreferencesWidget::onVoipInfoAquired(bool enabled) { ui->groupBox_enableVoIP->setEnabled(enabled); }

void PreferencesWidget::saveEnableVoipIfAvailable(bool on)
{
    PreferencesStore::saveEnableVoipIfAvailable(m_database, on);
}

void PreferencesWidget::on_lineEdit_sipAddress_textChanged(const QString &)
{
    ui->groupBox_advancedVoipSettings->setCheckable(ui->lineEdit_sipAddress->text().isEmpty() &&
                                                    ui->lineEdit_sipPort->text().isEmpty());
}

void PreferencesWidget::on_lineEdit_sipPort_textChanged(const QString &text) { on_lineEdit_sipAddress_textChanged(text); }

void PreferencesWidget::loadSipServerSettings()
{
    QString address;
    QString port;
    if (!PreferencesStore::readSipServer(m_database, &address, &port))
        return;
    ui->lineEdit_sipAddress->setText(address);
    ui->lineEdit_sipPort->setText(port);
    ui->groupBox_advancedVoipSettings->setChecked(!ui->lineEdit_sipAddress->text().isEmpty() ||
                                                  !ui->lineEdit_sipPort->text().isEmpty());
    AppGlobals::setSipServer(ui->lineEdit_sipAddress->text().trimmed());
    AppGlobals::setSipPort(ui->lineEdit_sipPort->text().trimmed());
}

bool PreferencesWidget::checkSipServerOnPageClose()
{
    // The softphone registers at "address:port" as typed: a text it cannot use would be stored
    // while the phone quietly never registered.
    const QString address = ui->lineEdit_sipAddress->text().trimmed();
    const QString port = ui->lineEdit_sipPort->text().trimmed();
    QLineEdit *wrong = nullptr;
    QString text;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!port.isEmpty() && (!digits.match(port).hasMatch() || port.toInt() < 1 || port.toInt() > 65535)) {
        wrong = ui->lineEdit_sipPort;
        text = tr("The SIP server port must be a number from 1 to 65535.<br>"
                  "Correct it, or leave the box empty to use the usual one.");
    } else if (address.contains(QRegularExpression(QStringLiteral("\\s")))) {
        wrong = ui->lineEdit_sipAddress;
        text = tr("The SIP server address may not contain spaces.");
    } else if (!port.isEmpty() && address.contains(QLatin1Char(':'))) {
        wrong = ui->lineEdit_sipAddress;
        text = tr("The SIP server port is given twice: after \":\" in the address and in the Port box.<br>"
                  "Give it in one place only.");
    }
    if (!wrong)
        return true;
    qWarning() << "PreferencesWidget::checkSipServerOnPageClose" << "refused:" << address << port;
    QMessageBoxMultiLang::warning(this, tr("Invalid SIP server"), text, QMessageBox::Ok, QMessageBox::Ok);
    wrong->setFocus();
    wrong->selectAll();
    return false;
}

void PreferencesWidget::saveSipServerSettings()
{
    const QString address = ui->lineEdit_sipAddress->text().trimmed();
    const QString port = ui->lineEdit_sipPort->text().trimmed();
    AppGlobals::setSipServer(address);
    AppGlobals::setSipPort(port);
    if (!m_database.isOpen())
        return;
    PreferencesStore::saveSipServer(m_database, address, port);
}
