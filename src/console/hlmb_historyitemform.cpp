/*
 * Shows a cell's html in a text browser and turns clicks on its links into signals. The delegate
 * fills it through setItemHtml(), after setWidth() where the column has a fixed width. Links are
 * no real addresses: a marker at the start names the action and the rest is its percent-encoded
 * value, which the click handler takes apart.
 */
#include "hlmb_historyitemform.h"
#include "ui_hlmb_historyitemform.h"

#include "appglobals.h"
#include "bookcontactsitemdelegate.h"
#include "hlmb_bookitemform.h"

#include <QDebug>
#include <QUrl>

namespace {
// These markers have to match, letter for letter, those written into the links by the delegate's
// html; a mismatch makes a click do nothing.
const QString kExternal = QStringLiteral("##EXTERNAL##");
const QString kPlayRecord = QStringLiteral("##PLAY_RECORD##");
const QString kMoreInfo = QStringLiteral("##MORE_INFO##");
const QString kAddToBook = QStringLiteral("##ADD_TO_BOOK##");
} // namespace

HLMB_HistoryItemForm::HLMB_HistoryItemForm(QWidget *parent) : QWidget(parent), ui(new Ui::HLMB_HistoryItemForm)
{
    // setupUi() also connects on_textBrowser_anchorClicked() by name, so renaming the slot or the
    // browser would cut the links off without a compile error.
    ui->setupUi(this);
    // Otherwise the browser would try to load the clicked link as a page and lose the cell's text;
    // anchorClicked is still emitted.
    ui->textBrowser->setOpenLinks(false);
    ui->textBrowser->setOpenExternalLinks(false);
    // Hides the text cursor.
    ui->textBrowser->setCursorWidth(0);
    // as the cell under it is painted: a name longer than its line breaks inside
    ui->textBrowser->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (AppGlobals::isDarkMode())
        ui->textBrowser->setStyleSheet(QStringLiteral("QTextBrowser { background-color: ")
                                       + palette().highlight().color().name() + QStringLiteral("; }"));
}

HLMB_HistoryItemForm::~HLMB_HistoryItemForm()
{
    // The ui object is a plain struct without a parent; the widgets it points to are children of
    // the form and go with it.
    delete ui;
}

void HLMB_HistoryItemForm::setItemHtml(const QString &html, bool linksOnly)
{
    QTextBrowser *browser = ui->textBrowser;
    browser->clear();
    BookContactsItemDelegate::addRowImages(browser->document());
    browser->document()->setDefaultFont(BookContactsItemDelegate::rowFont());
    // 0 means setWidth() gave no width, and the form keeps the size it is given from outside.
    if (width != 0) {
        setFixedWidth(width);
        browser->document()->setTextWidth(width);
    }
    browser->textCursor().insertHtml(html);
    // Links work by mouse and keyboard either way; linksOnly merely drops the selecting of text.
    browser->setTextInteractionFlags(linksOnly ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                                               : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                     | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

void HLMB_HistoryItemForm::on_textBrowser_anchorClicked(const QUrl &url)
{
    const QString s = url.toString();
    // Applied only after the marker is cut off: "%2B49" becomes "+49".
    const auto decoded = [](const QString &part) { return QUrl::fromPercentEncoding(part.toUtf8()); };
    if (s.startsWith(kExternal)) {
        QString number;
        QString name;
        // Passed on still encoded, as the payload holds both number and name for splitCallLink()
        // to separate.
        Hlmb_bookItemForm::splitCallLink(s.mid(kExternal.size()), &number, &name);
        emit callNumberRequested(number, name);
    } else if (s.startsWith(kPlayRecord)) {
        emit playRec(decoded(s.mid(kPlayRecord.size())));
    } else if (s.startsWith(kMoreInfo)) {
        // Not decoded here either: moreInfoHtml() receives the encoded payload. A link with none
        // of the four markers is ignored.
        const QString rest = s.mid(kMoreInfo.size());
        qDebug() << "HLMB_HistoryItemForm::on_textBrowser_anchorClicked"
                 << "MORE INFO" << rest;
        emit showMoreInfo(Hlmb_bookItemForm::moreInfoHtml(rest));
    } else if (s.startsWith(kAddToBook)) {
        const QString number = decoded(s.mid(kAddToBook.size()));
        qDebug() << "HLMB_HistoryItemForm::on_textBrowser_anchorClicked"
                 << "number to add to the book:" << number;
        emit addNumberToBook(number);
    }
}
