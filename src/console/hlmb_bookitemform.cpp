#include "hlmb_bookitemform.h"
#include "ui_hlmb_bookitemform.h"

#include "appglobals.h"
#include "bookcontactsitemdelegate.h"

#include <QDebug>
#include <QTextOption>
#include <QUrl>

namespace {
const QString kInternal = QStringLiteral("##INTERNAL##");
const QString kExternal = QStringLiteral("##EXTERNAL##");
const QString kMoreInfo = QStringLiteral("##MORE_INFO##");
const QString kName = QStringLiteral("##NAME##");

QString decoded(const QString &part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}
} // namespace

Hlmb_bookItemForm::Hlmb_bookItemForm(QWidget *parent) : QWidget(parent), ui(new Ui::Hlmb_bookItemForm)
{
    ui->setupUi(this);
    ui->textBrowser->setOpenLinks(false);
    ui->textBrowser->setOpenExternalLinks(false);
    if (AppGlobals::isDarkMode())
        ui->textBrowser->setStyleSheet(QStringLiteral("QTextBrowser { background-color: ")
                                       + palette().highlight().color().name() + QStringLiteral("; }"));
}

Hlmb_bookItemForm::~Hlmb_bookItemForm()
{
    delete ui;
}

void Hlmb_bookItemForm::setItemHtml(const QString &html, bool manualWrap, bool linksOnly)
{
    QTextBrowser *browser = ui->textBrowser;
    browser->clear();
    BookContactsItemDelegate::addRowImages(browser->document());
    browser->document()->setDefaultFont(BookContactsItemDelegate::rowFont());
    if (width != 0) {
        setFixedWidth(width);
        browser->document()->setTextWidth(width);
    }
    QTextOption option = browser->document()->defaultTextOption();
    // as the cell under it draws the text: the numbers' own breaks, or between words (a word too
    // long for the cell comes already cut with "…")
    option.setWrapMode(manualWrap ? QTextOption::ManualWrap : QTextOption::WordWrap);
    browser->document()->setDefaultTextOption(option);
    browser->textCursor().insertHtml(html);
    browser->setTextInteractionFlags(linksOnly ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                                               : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                     | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

void Hlmb_bookItemForm::splitCallLink(const QString &rest, QString *number, QString *name)
{
    const int at = rest.indexOf(kName);
    *number = decoded(at < 0 ? rest : rest.left(at));
    *name = at < 0 ? QString() : decoded(rest.mid(at + kName.size()));
}

QString Hlmb_bookItemForm::moreInfoHtml(const QString &rest)
{
    // the link carries the text percent-encoded: its line breaks arrive as "%0A"
    return decoded(rest).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

void Hlmb_bookItemForm::on_textBrowser_anchorClicked(const QUrl &url)
{
    const QString s = url.toString();
    QString number;
    QString name;
    if (s.startsWith(kInternal)) {
        splitCallLink(s.mid(kInternal.size()), &number, &name);
        emit callInternalRequestedExtNo(number, name);
    } else if (s.startsWith(kExternal)) {
        splitCallLink(s.mid(kExternal.size()), &number, &name);
        emit callNationalRequested(number, name);
    } else if (s.startsWith(kMoreInfo)) {
        const QString rest = s.mid(kMoreInfo.size());
        qDebug() << "Hlmb_bookItemForm::on_textBrowser_anchorClicked"
                 << "MORE INFO" << rest;
        emit showMoreInfo(moreInfoHtml(rest));
    }
}
