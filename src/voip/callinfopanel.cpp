/*
 * Looks up the contact behind a number and shows its information in the call window. fill() serves
 * the panel with the edit button and showLine() the one-line summary; both get their data from
 * findInfo(). showLine() also stores the whole text in m_moreInfoText, which openMoreInfo() shows
 * when the link is clicked, so the line has to be filled first.
 */
#include "callinfopanel.h"
#include "ui_callwidget.h"

#include "callinfostore.h"
#include "dbconnection.h"
#include "hlmbi_moreinfoform.h"
#include "userinfo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QFontMetrics>

namespace {

// The target of the summary's link: showLine() writes it and openMoreInfo() recognises it, so it
// must be the same in both.
const char kMoreInfoMarker[] = "##MORE_INFO##";

// A contact's information as rich text: escaped, line ends as breaks.
QString infoToHtml(QString text)
{
    // Removing the carriage return makes "\r\n" one break. Escaping comes before the breaks are
    // put in, or the tags themselves would show as text.
    text.remove(QLatin1Char('\r'));
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

} // namespace

CallInfoPanel::CallInfoPanel(Ui::CallWidget *ui, HLMBi_MoreInfoForm *moreInfo) : ui(ui), m_moreInfo(moreInfo) {}

bool CallInfoPanel::openDatabase()
{
    return DBConnection::openDBConnection(m_db, DBConnection::noUserId);
}

// The out parameters are written only when a contact is found, so callers set their defaults
// first. An empty result can mean no contact or a contact without information; contactId tells the
// two apart.
QString CallInfoPanel::findInfo(const QString &number, QString *extNo, bool *isPrivate, QString *contactId)
{
    const QString wanted = number.trimmed();
    if (wanted.isEmpty() || !openDatabase())
        return QString();
    CallInfoStore::ContactInfo contact;
    if (!CallInfoStore::findContact(m_db, wanted, &contact))
        return QString();
    if (extNo)
        *extNo = contact.extNo;
    if (isPrivate)
        *isPrivate = contact.isPrivate;
    if (contactId)
        *contactId = contact.contactId;
    return contact.info;
}

void CallInfoPanel::showLine(const QString &number)
{
    if (number.trimmed().isEmpty()) {
        ui->label_info_line->clear();
        return;
    }
    const QString info = findInfo(number);
    m_moreInfoText = info;
    // Splitting an empty text still gives one empty entry, so first() is valid even when nothing
    // was found.
    const QStringList lines = info.split(QLatin1Char('\n'));
    const QFontMetrics metrics(ui->label_info_line->font());
    const QString first = lines.first();
    const int w1 = metrics.horizontalAdvance(first);
    const int w2 = metrics.horizontalAdvance(QStringLiteral(" (...)"));
    const int available = ui->label_info_line->width();
    // the whole text stays here; the link only names the action
    const QString link =
        QStringLiteral("&nbsp;<a href=\"") + QLatin1String(kMoreInfoMarker) + QStringLiteral("\">(...)</a>");
    // Cuts the first line so that " (...)" still fits, and drops the ellipsis character, as the
    // link already shows dots. Both uses below have a line wider than available - w2, so there is
    // an ellipsis to chop.
    const auto elided = [&] {
        QString text = metrics.elidedText(first, Qt::ElideRight, available - w2);
        text.chop(1);
        return text;
    };
    QString html;
    // With 200 pixels available and 30 for the link, a first line of 180 stays whole without a
    // link if it is the only one. If more lines follow, 200 < 210 holds and it is cut to 170 to
    // make room for the link.
    if (available < w1)
        html = elided().toHtmlEscaped() + link;
    else if (lines.size() > 1)
        html = (available < w1 + w2 ? elided() : first).toHtmlEscaped() + link;
    else
        html = first.toHtmlEscaped();
    if (info.isEmpty())
        ui->label_info_line->clear();
    else
        ui->label_info_line->setText(html);
}

void CallInfoPanel::openMoreInfo(const QString &link)
{
    if (!link.startsWith(QLatin1String(kMoreInfoMarker)))
        return;
    qDebug() << "MORE INFO" << m_moreInfoText;
    m_moreInfo->setHtml(infoToHtml(m_moreInfoText));
    m_moreInfo->move(QCursor::pos());
    m_moreInfo->show();
}

void CallInfoPanel::fill(const QString &number, QString *contactId)
{
    ui->textEdit_info->clear();
    ui->textEdit_info->setReadOnly(true);
    // contactId must not be null here, unlike in findInfo(). Clearing it first leaves it empty
    // when no contact is found.
    contactId->clear();

    QString info;
    QString extNo;
    bool isPrivate = false;
    if (!number.isEmpty())
        info = findInfo(number, &extNo, &isPrivate, contactId);
    // The book that holds the contact decides whether it can be edited.
    if (extNo.isEmpty())
        ui->pushButton_editContact->setEnabled(
            !(isPrivate ? UserInfo::isPrivateBookReadOnly() : UserInfo::isPublicBookReadOnly()));
    // Without a contact there is nothing to edit, and with both books read-only no contact could
    // be changed.
    ui->pushButton_editContact->setVisible(!contactId->isEmpty() &&
                                           !(UserInfo::isPrivateBookReadOnly() && UserInfo::isPublicBookReadOnly()));
    if (info.isEmpty()) {
        const QString none = QCoreApplication::translate("CallWidget", "No additional information.");
        ui->textEdit_info->append(QStringLiteral("<HTML><HEAD/><BODY>") + none + QStringLiteral("</BODY></HTML>"));
    } else {
        ui->textEdit_info->append(QStringLiteral("<HTML><HEAD/><BODY><p>") + infoToHtml(info) +
                                  QStringLiteral("</p></BODY></HTML>"));
        // Shows a long text from its beginning instead of its end.
        ui->textEdit_info->moveCursor(QTextCursor::Start);
        ui->textEdit_info->ensureCursorVisible();
    }
}
