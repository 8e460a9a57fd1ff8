#include "aboutnimbletalker.h"
#include "ui_aboutnimbletalker.h"

#include "licensedialog.h"
#include "localdates.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QLocale>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

namespace {
// the compiler's stamp ("Dec  5 2026  07:55:00") in the program's language; another text as it is
QString shownBuildDate(const QString &stamp)
{
    const QDateTime built = QLocale::c().toDateTime(stamp.simplified(), QStringLiteral("MMM d yyyy hh:mm:ss"));
    if (!built.isValid())
        return stamp;
    return LocalDates::dayAndMonth(built.date(), true) + QStringLiteral("  ") +
           QLocale().toString(built.time(), QLocale::ShortFormat);
}
} // namespace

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

    // under the build date, in the picture's free band above the maker's link
    m_updateState = new QLabel(ui->widgetForPixmap);
    m_updateState->setObjectName(QStringLiteral("label_updateState"));
    m_updateState->setTextFormat(Qt::PlainText);
    m_updateState->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
    m_updateState->setWordWrap(true);
    m_formWidth = width();
    layOutTexts();
}

// Under the picture's name the texts take the box's width and as many lines as the language
// needs; what lies below them moves down and the box grows with them.
void AboutNimbletalker::layOutTexts()
{
    const int textWidth = m_formWidth - 2 * textLeft;
    // under the build date's line, whatever height its label was given
    int y = qMax(textTop, ui->label_cityAndDate->geometry().bottom() + 1);
    const int stateHeight =
        m_updateState->text().isEmpty() ? lineHeight : qMax(lineHeight, m_updateState->heightForWidth(textWidth));
    m_updateState->setGeometry(textLeft, y, textWidth, stateHeight);
    y += stateHeight + 1;
    ui->textBrowser->move(ui->textBrowser->x(), y);
    y += ui->textBrowser->height() + 6;
    QTextBrowser *licence = ui->textBrowser_3;
    licence->setGeometry(licence->x(), y, textWidth + 2 * (textLeft - licence->x()), licence->height());
    licence->document()->setTextWidth(licence->viewport()->width());
    const int licenceHeight = qMax(licence->height(), qCeil(licence->document()->size().height()));
    licence->resize(licence->width(), licenceHeight);
    y += licenceHeight + 4;
    // the buttons as wide and high as their texts need at the scale in use
    QWidget *buttons = ui->layoutWidget;
    const QSize buttonsNeed = buttons->layout()->minimumSize().expandedTo(buttons->layout()->sizeHint());
    buttons->setGeometry(buttons->x(), y, qMax(buttons->width(), buttonsNeed.width()),
                         qMax(buttons->height(), buttonsNeed.height()));
    y += buttons->height() + 6;
    ui->widgetForPixmap->setMinimumSize(qMax(ui->widgetForPixmap->minimumWidth(), buttons->geometry().right() + 6), y);
    if (isVisible() && height() < y + 2)
        resize(width(), y + 2);
}

QString AboutNimbletalker::updateText() const
{
    return m_updateState->text();
}

void AboutNimbletalker::onUpdateCheckEnded(ChatterlyHttpUpdate::Outcome outcome)
{
    // the timed checks of the program speak only when there is something to offer
    if (!m_awaitingUpdate)
        return;
    m_awaitingUpdate = false;
    QString text;
    switch (outcome) {
    case ChatterlyHttpUpdate::NoUpdate:
    case ChatterlyHttpUpdate::AlreadyOffered:
        // an installer offered before was offered with its place; nothing newer came
        text = tr("No update available");
        break;
    case ChatterlyHttpUpdate::Offered:
        text = tr("A new version was downloaded");
        break;
    case ChatterlyHttpUpdate::NoSecureWebModule:
        text = tr("Updates are checked only over an encrypted link");
        break;
    case ChatterlyHttpUpdate::NotInstaller:
    case ChatterlyHttpUpdate::TooLarge:
    case ChatterlyHttpUpdate::Failed:
        text = tr("The update check failed");
        break;
    }
    m_updateState->setText(text);
    layOutTexts();
    qDebug() << "AboutNimbletalker::onUpdateCheckEnded" << outcome;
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
                                   tr("Built %1").arg(shownBuildDate(v).toHtmlEscaped()) + QStringLiteral("</span>"));
}

void AboutNimbletalker::on_pushButton_released() { close(); }

void AboutNimbletalker::closeAfterTimeout() { close(); }

void AboutNimbletalker::showEvent(QShowEvent *event)
{
    m_updateState->clear();
    layOutTexts();
    m_awaitingUpdate = true;
    emit checkForUpdate();
    autoCloseTimer->start(autoCloseMs);
    QDialog::showEvent(event);
    activateWindow();
}
