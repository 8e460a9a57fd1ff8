#include "appstyle.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFontDatabase>
#include <QStyleFactory>

QPalette AppStyle::darkPalette()
{
    const QColor window(QStringLiteral("#2b2b2b"));
    const QColor base(QStringLiteral("#3c3f41"));
    const QColor highlight(QStringLiteral("#4459c3"));
    const QColor link(QStringLiteral("#81d3e6"));
    // the bevel shades all come from the lightened base colour, as a name, so they are opaque
    const QColor bevel(base.lighter(150).name());

    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Button, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::BrightText, Qt::red);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Highlight, highlight);
        p.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    p.setColor(QPalette::Link, link);
    p.setColor(QPalette::LinkVisited, link);
    for (QPalette::ColorRole r : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
        p.setColor(r, bevel);
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::darkGray);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::darkGray);
    return p;
}

QString AppStyle::toolTipRule()
{
    return QStringLiteral("QToolTip { color: white; background-color: #2b2b2b; border: 1px solid #555; }");
}

QString AppStyle::styleSheet(const QString& resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly)) {
        qDebug() << "AppStyle::styleSheet cannot open" << resource;
        return QString();
    }
    return QString::fromLatin1(f.readAll());
}

void AppStyle::apply(bool dark)
{
    if (dark) {
        const QString sheet = styleSheet(QStringLiteral(":/dark.qss"));
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
        qApp->setStyleSheet(sheet + toolTipRule());
    } else {
        qApp->setStyleSheet(styleSheet(QStringLiteral(":/default.qss")));
    }
}

QFont AppStyle::applyFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Fonts/Roboto-Regular.ttf"));
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    QFont font(family);
    qDebug() << "Global font is : " << font;
    font.setPointSizeF(10.0);
    QApplication::setFont(font);
    return font;
}
