// The LDAP page of the settings window: the directory server of the console's search. Every
// change is stored at once and announced with LDAPchanged; the bind password goes to the
// desktop's secret store, never into the settings.

#include "preferenceswidget.h"
#include "ui_preferenceswidget.h"

#include "appglobals.h"
#include "ldapsettings.h"
#include "passwordstore.h"

#include <QDebug>

void PreferencesWidget::loadLdapSettings()
{
    if (!m_ldapPasswordStore) {
        m_ldapPasswordStore = new PasswordStore(this);
        connect(m_ldapPasswordStore, &PasswordStore::passwordRead, this, &PreferencesWidget::onLdapPasswordRead);
        connect(m_ldapPasswordStore, &PasswordStore::passwordWritten, this, &PreferencesWidget::onLdapPasswordStored);
        connect(m_ldapPasswordStore, &PasswordStore::passwordDeleted, this, &PreferencesWidget::onLdapPasswordStored);
        // the protocol rows line up with the fields of the settings frame above them
        ui->gridLayout_34->setContentsMargins(ui->gridLayout_32->contentsMargins());
    }
    ui->comboBox_LDAP_protocol->clear();
    ui->comboBox_LDAP_protocol->addItem(tr("version 2"), 2);
    ui->comboBox_LDAP_protocol->addItem(tr("version 3"), 3);

    const LdapSettings s = LdapSettings::read();
    ui->checkBox_LDAP_enable->setChecked(s.enable);
    ui->frame_LDAP_settings->setVisible(s.enable);
    ui->lineEdit_LDAP_userName->setText(s.userName);
    ui->lineEdit_LDAP_server->setText(s.server);
    ui->lineEdit_LDAP_port->setText(s.port);
    ui->lineEdit_LDAP_base->setText(s.base);
    ui->lineEdit_LDAP_nameFilter->setText(s.nameFilter);
    ui->lineEdit_LDAP_numberFilter->setText(s.numberFilter);
    ui->lineEdit_LDAP_displayName->setText(s.displayName);
    ui->checkBox_incomingLookup->setChecked(s.incomingLookup);
    ui->comboBox_LDAP_protocol->setCurrentIndex(ui->comboBox_LDAP_protocol->findData(s.protocolVersion));

    m_ldapPasswordKey = s.passwordKey();
    ui->lineEdit_LDAP_password->clear();
    const QString moved = s.movePasswordToStore(m_ldapPasswordStore);
    if (!moved.isEmpty()) {
        m_ldapPasswordLoaded = true;
        m_ldapStoredPassword = moved;
        ui->lineEdit_LDAP_password->setText(moved);
    } else {
        m_ldapPasswordLoaded = false;
        m_ldapStoredPassword.clear();
        // only the console offers the page: the standard mode leaves the store alone
        if (AppGlobals::isConsoleMode())
            m_ldapPasswordStore->readPassword(m_ldapPasswordKey);
    }
}

bool PreferencesWidget::saveLdapSettings()
{
    LdapSettings s;
    s.enable = ui->checkBox_LDAP_enable->isChecked();
    s.incomingLookup = ui->checkBox_incomingLookup->isChecked();
    s.userName = ui->lineEdit_LDAP_userName->text();
    s.server = ui->lineEdit_LDAP_server->text();
    s.base = ui->lineEdit_LDAP_base->text();
    s.nameFilter = ui->lineEdit_LDAP_nameFilter->text();
    s.numberFilter = ui->lineEdit_LDAP_numberFilter->text();
    s.displayName = ui->lineEdit_LDAP_displayName->text();
    s.port = ui->lineEdit_LDAP_port->text().trimmed();
    if (s.port.isEmpty())
        s.port = ui->lineEdit_LDAP_port->placeholderText().trimmed();
    // no version chosen (a stored value the list does not offer): the stored one stays
    const QVariant version = ui->comboBox_LDAP_protocol->currentData();
    s.protocolVersion = version.isValid() ? version.toInt() : LdapSettings::read().protocolVersion;
    s.write();
    return syncLdapPassword();
}

bool PreferencesWidget::syncLdapPassword()
{
    // until the store has told the stored password, only one the user typed may replace it
    if (!m_ldapPasswordLoaded && !ui->lineEdit_LDAP_password->isModified())
        return false;
    const QString key =
        LdapSettings::passwordKey(ui->lineEdit_LDAP_userName->text(), ui->lineEdit_LDAP_server->text());
    const QString password = ui->lineEdit_LDAP_password->text();
    if (key == m_ldapPasswordKey && password == m_ldapStoredPassword)
        return false;
    // another user or server: the password moves to its key
    if (key != m_ldapPasswordKey)
        m_ldapPasswordStore->deletePassword(m_ldapPasswordKey);
    m_ldapPasswordKey = key;
    m_ldapStoredPassword = password;
    m_ldapPasswordLoaded = true;
    if (password.isEmpty())
        m_ldapPasswordStore->deletePassword(key);
    else
        m_ldapPasswordStore->writePassword(key, password);
    return true;
}

void PreferencesWidget::onLdapPasswordRead(const QString &key, const QString &password, bool found)
{
    if (key != m_ldapPasswordKey || m_ldapPasswordLoaded)
        return;
    m_ldapPasswordLoaded = true;
    m_ldapStoredPassword = found ? password : QString();
    if (!ui->lineEdit_LDAP_password->isModified())
        ui->lineEdit_LDAP_password->setText(m_ldapStoredPassword);
    // the user changed the user or the server, or typed a password, while the store answered
    syncLdapPassword();
}

void PreferencesWidget::onLdapPasswordStored(const QString &key, bool ok)
{
    if (key != m_ldapPasswordKey)
        return;
    if (!ok) {
        ui->textBrowser_testLogs->setPlainText(
            tr("The desktop's secret store did not keep the LDAP password, so the directory search runs without it. "
               "Start a secret store (for example GNOME Keyring) and enter the password again."));
    }
    emit LDAPchanged();
}

void PreferencesWidget::onLdapSettingChanged()
{
    qDebug() << "PreferencesWidget::onLdapSettingChanged" << "PREF LDAP REFRESH";
    // a new password is announced once the store has it, so that the search reads the new one
    if (!saveLdapSettings())
        emit LDAPchanged();
}

void PreferencesWidget::on_checkBox_LDAP_enable_released()
{
    ui->frame_LDAP_settings->setVisible(ui->checkBox_LDAP_enable->isChecked());
    onLdapSettingChanged();
}

void PreferencesWidget::on_comboBox_LDAP_protocol_activated(int) { onLdapSettingChanged(); }
void PreferencesWidget::on_lineEdit_LDAP_userName_editingFinished() { onLdapSettingChanged(); }
void PreferencesWidget::on_lineEdit_LDAP_password_editingFinished() { onLdapSettingChanged(); }
void PreferencesWidget::on_lineEdit_LDAP_server_editingFinished() { onLdapSettingChanged(); }
void PreferencesWidget::on_lineEdit_LDAP_port_editingFinished() { onLdapSettingChanged(); }
void PreferencesWidget::on_lineEdit_LDAP_base_editingFinished() { onLdapSettingChanged(); }
void PreferencesWidget::on_lineEdit_LDAP_nameFilter_editingFinished() { onLdapSettingChanged(); }
void PreferencesWidget::on_lineEdit_LDAP_numberFilter_editingFinished() { onLdapSettingChanged(); }
void PreferencesWidget::on_lineEdit_LDAP_displayName_editingFinished() { onLdapSettingChanged(); }
void PreferencesWidget::on_checkBox_incomingLookup_released() { onLdapSettingChanged(); }

void PreferencesWidget::on_pushButton_test_released()
{
    ui->textBrowser_testLogs->clear();
    ui->textBrowser_testLogs->setHtml(tr("Connection..."));
    emit testLDAPconnection(ui->lineEdit_testTextToFind->text());
}
