#include "preferenceswidget_conncetioninfo.h"
#include "ui_preferenceswidget_conncetioninfo.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>

namespace {
constexpr int TextOffset = 24;
constexpr int IconSize = 20;
constexpr int ShortWidth = 200;
constexpr int LongWidth = 300;
} // namespace

PreferencesWidget_conncetionInfo::PreferencesWidget_conncetionInfo(QWidget *parent)
    : QWidget(parent),
      ui(new Ui::PreferencesWidget_conncetionInfo),
      m_successIcon(QStringLiteral(":/Icons/32x32/PNG/32x32-91.png")),
      m_errorIcon(QStringLiteral(":/Icons/32x32/PNG/32x32-92a.png"))
{
    ui->setupUi(this);
    m_size = size();
}

PreferencesWidget_conncetionInfo::~PreferencesWidget_conncetionInfo() { delete ui; }

void PreferencesWidget_conncetionInfo::setConnectionInfo_Connecting()
{
    setState(NoIcon, ShortWidth, tr("Connecting to server"));
}

void PreferencesWidget_conncetionInfo::setConnectionInfo_Connected()
{
    setState(NoIcon, ShortWidth, tr("Connection successful"));
}

void PreferencesWidget_conncetionInfo::setConnectionInfo_LoggedIn()
{
    setState(SuccessIcon, ShortWidth, tr("Login successful"));
}

void PreferencesWidget_conncetionInfo::setConnectionInfo_WDOKRead()
{
    setState(SuccessIcon, ShortWidth, tr("Connected to server"));
}

void PreferencesWidget_conncetionInfo::setConnectionInfo_NotConnectedToServer()
{
    // a lost link is news only after a success; an error or a running attempt says more
    if (m_iconState != SuccessIcon)
        return;
    setState(NoIcon, LongWidth, tr("Disconnected from server."));
}

void PreferencesWidget_conncetionInfo::setConnectionInfo_ErrorWhileConnectingToServer()
{
    setState(ErrorIcon, LongWidth,
             tr("No connection to server. Check if provided IP address is correct and the computer is "
                "connected to the local network."));
}

void PreferencesWidget_conncetionInfo::setConnectionInfo_NotFrameFromPBX()
{
    setState(ErrorIcon, LongWidth, tr("No connection to server. No signal received from server."));
}

void PreferencesWidget_conncetionInfo::setConnectionInfo_ServerNotResponding()
{
    setState(ErrorIcon, LongWidth, tr("Server not responding. Check if the correct IP address was provided."));
}

void PreferencesWidget_conncetionInfo::setConnectionInfo_WrongLoginOrPass()
{
    setState(ErrorIcon, LongWidth,
             tr("Wrong login or password. Check if the correct login and password were provided."));
}

void PreferencesWidget_conncetionInfo::setState(IconState icon, int width, const QString &text)
{
    m_iconState = icon;
    resize(width, height());
    setInfoText(text);
}

void PreferencesWidget_conncetionInfo::setInfoText(const QString &text)
{
    m_document.clear();
    m_document.setTextWidth(width() - TextOffset);
    QTextCursor cursor(&m_document);
    cursor.insertHtml(QStringLiteral("<font style=\"font-size:12px; \">") + text + QStringLiteral("</font>"));
    // The size follows the wrapped text here rather than in paintEvent: resizing while painting
    // makes the layout paint again and again.
    m_size = QSize(qRound(m_document.size().width()) + TextOffset, qRound(m_document.size().height()) + 4);
    setMinimumHeight(m_size.height());
    resize(m_size);
    updateGeometry();
    update();
}

void PreferencesWidget_conncetionInfo::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    const QRect iconRect(0, 0, IconSize, IconSize);
    if (m_iconState == SuccessIcon)
        painter.drawImage(iconRect, m_successIcon);
    else if (m_iconState == ErrorIcon)
        painter.drawImage(iconRect, m_errorIcon);
    painter.translate(TextOffset, 0);
    const QRectF clip(0, 0, m_document.size().width(), m_document.size().height() + 4);
    m_document.drawContents(&painter, clip);
    painter.restore();
    QWidget::paintEvent(event);
}
