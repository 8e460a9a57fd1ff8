#include "aboutnimbletalker.h"
#include "ui_aboutnimbletalker.h"

#include "licensedialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

AboutNimbletalker::AboutNimbletalker(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::AboutNimbletalker),
      autoCloseTimer(new QTimer(this))
{
    autoCloseTimer->setObjectName(QStringLiteral("autoCloseTimer"));
    autoCloseTimer->setTimerType(Qt::CoarseTimer);
    connect(autoCloseTimer, &QTimer::timeout, this, &QWidget::close);

    ui->setupUi(this);
    // made after the form: its own "pushButton" would otherwise be wired to this box's slot
    m_licenseDialog = new LicenseDialog(this);

    setStyleSheet(QStringLiteral("AboutNimbletalker { background: #4459c3; }"
                                 "QWidget#widgetForPixmap { image: url(:/Icons/dialquin/splash.png); }"));
    for (QTextBrowser *browser : {ui->textBrowser, ui->textBrowser_3}) {
        browser->viewport()->setAutoFillBackground(false);
        browser->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; }"));
    }
    ui->textBrowser->setHtml(QStringLiteral("<span style=\"color:white;\">Korvel</span>"));
    ui->textBrowser_3->setHtml(
        tr("<span style=\"color:white;\">Free software under the GNU GPL, version 3 or later.</span>"));

    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    setAppVersion(QCoreApplication::applicationVersion());
    setWindowTitle(tr("About Nimbletalker"));

    connect(ui->pushButton_licence, &QPushButton::released, m_licenseDialog, &QDialog::exec);
}

AboutNimbletalker::~AboutNimbletalker()
{
    autoCloseTimer->stop();
    autoCloseTimer->deleteLater();
    delete ui;
    qDebug() << "AboutNimbletalker::~AboutNimbletalker";
}

void AboutNimbletalker::setAppVersion(const QString &v)
{
    ui->label_version->setText(QStringLiteral("<span style=\"white-space: pre-wrap; font-size:12pt; font-weight:600; "
                                              "color:white; text-decoration:none;\">") +
                               v.toHtmlEscaped() + QStringLiteral("</span>"));
}

void AboutNimbletalker::setAppDate(const QString &v)
{
    ui->label_cityAndDate->setText(QStringLiteral("<span style=\"white-space: pre-wrap; font-size:10pt; "
                                                  "font-weight:400; color:white; text-decoration:none;\">") +
                                   tr("Built ") + v.toHtmlEscaped() + QStringLiteral("</span>"));
}

void AboutNimbletalker::on_pushButton_released() { close(); }

void AboutNimbletalker::closeAfterTimeout() { close(); }

void AboutNimbletalker::showEvent(QShowEvent *event)
{
    emit checkForUpdate();
    autoCloseTimer->start(autoCloseMs);
    QDialog::showEvent(event);
    activateWindow();
}
