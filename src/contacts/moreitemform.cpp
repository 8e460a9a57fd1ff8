#include "moreitemform.h"
#include "ui_moreitemform.h"

#include <QDebug>

namespace {

const QString kMore = QStringLiteral("##LOAD__MORE__ITEMS##");
const QString kAll = QStringLiteral("##LOAD__ALL__ITEMS##");

QString linkCell(const QString &align, const QString &target, const QString &text)
{
    return QStringLiteral("<table align=\"%1\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                          "style=\"display: inline-block; border-color: grey; background-color: #eeeeee;\">"
                          "<tr><td><a href=\"%2\" style=\"color: black; font-size: 13px; text-decoration: none;\">"
                          "%3</a></td></tr></table>")
        .arg(align, target, text.toHtmlEscaped());
}

} // namespace

MoreItemForm::MoreItemForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MoreItemForm)
{
    ui->setupUi(this);
    setStyleSheet(QStringLiteral("QTextBrowser { border: none; }"));
    ui->textBrowser->insertHtml(linkCell(QStringLiteral("right"), kMore, tr("Show more")));
    ui->textBrowser_right->insertHtml(linkCell(QStringLiteral("left"), kAll, tr("Show all")));
}

MoreItemForm::~MoreItemForm()
{
    delete ui;
}

void MoreItemForm::on_textBrowser_anchorClicked(const QUrl &url)
{
    qDebug() << "MoreItemForm::on_textBrowser_anchorClicked" << url;
    if (url.toString(QUrl::FullyDecoded).startsWith(kMore))
        emit loadMoreItems(false);
}

void MoreItemForm::on_textBrowser_right_anchorClicked(const QUrl &url)
{
    qDebug() << "MoreItemForm::on_textBrowser_right_anchorClicked" << url;
    if (url.toString(QUrl::FullyDecoded).startsWith(kAll))
        emit loadMoreItems(true);
}
