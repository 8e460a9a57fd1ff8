#pragma once
// What the language tests read on a window: the texts a shipped translation file translates (an
// English one of them on the screen missed its translation), the texts a person reads on a window
// and the texts that reach past the side of a scrolling page.

#include "../common/windowshots.h"
#include "buildpaths.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <QXmlStreamReader>

namespace LanguageChecks {


// The texts of a shipped translation file that read differently in its language: an English one
// of these on the screen is a text that missed its translation.
inline QSet<QString> translatedSources(const QString &code)
{
    QSet<QString> sources;
    QFile file(BuildPaths::sourceDir() + QStringLiteral("/src/app/translations/nimbletalker_%1.ts").arg(code));
    if (!file.open(QIODevice::ReadOnly))
        return sources;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool numerus = xml.attributes().hasAttribute(QStringLiteral("type"))
                                 && xml.attributes().value(QStringLiteral("type")) != QLatin1String("unfinished");
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // a single word of a few letters ("Tel", "SIP") is often the same text in a name
            // or a number the PBX sends: only texts of some length say anything
            if (!numerus && translation.trimmed() != source.trimmed() && source.size() >= 5
                && !source.contains(QLatin1Char('%')) && !source.contains(QLatin1Char('<')))
                sources << source;
        }
    }
    return sources;
}

// what a person reads on a widget, each with the widget's name
inline QList<QPair<QString, QString>> shownTexts(QWidget *window)
{
    QList<QPair<QString, QString>> texts;
    const auto add = [&texts](QWidget *w, const QString &text) {
        if (!text.isEmpty())
            texts << qMakePair(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
                               text);
    };
    add(window, window->windowTitle());
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        add(w, w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, button->text().remove(QLatin1Char('&')));
        else if (auto *line = qobject_cast<QLineEdit *>(w))
            add(w, line->placeholderText());
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            add(w, box->title());
        else if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
    }
    return texts;
}

// Texts inside a scroll area that reach past its view's side: the reader has to scroll sideways
// to read them, which a page made to scroll up and down only does not invite. One per widget,
// "objectName: text".
inline QStringList pastTheSide(QWidget *window)
{
    QStringList found;
    for (QScrollArea *area : window->findChildren<QScrollArea *>()) {
        if (!area->isVisibleTo(window) || !area->widget())
            continue;
        QWidget *view = area->viewport();
        for (QWidget *w : area->widget()->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(area->widget()))
                continue;
            QString text;
            if (auto *label = qobject_cast<QLabel *>(w))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                text = button->text();
            else if (auto *box = qobject_cast<QGroupBox *>(w))
                text = box->title();
            if (text.isEmpty())
                continue;
            const QRect seen(w->mapTo(view, QPoint(0, 0)), w->size());
            // scrolled to its start, the text's end lies past the view's right side
            const int start = seen.x() + area->horizontalScrollBar()->value();
            if (start + w->width() > view->width() + 1)
                found << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                             + QStringLiteral(": ") + text.left(60);
        }
        // a field or a list reaching past the side makes the page scroll sideways as well
        if (area->horizontalScrollBar()->maximum() > 0)
            found << area->objectName() + QStringLiteral(": scrolls sideways by %1 px").arg(area->horizontalScrollBar()->maximum());
    }
    return found;
}

// English left on the window where the language's file has a translation (english: what
// translatedSources read), "objectName: text" each
inline QStringList englishLeft(QWidget *window, const QSet<QString> &english)
{
    QStringList left;
    for (const auto &shown : shownTexts(window)) {
        if (english.contains(shown.second))
            left << shown.first + QStringLiteral(": ") + shown.second;
    }
    return left;
}

// What is cut off, reaches past the side or is left in English on the window, each said as
// "<what>: objectName: text".
inline QStringList faultsOn(QWidget *window, const QSet<QString> &english)
{
    QStringList faults;
    // a window whose texts just changed settles its layouts over a few passes of the loop
    // (a tick box's lines, then the page's height): measured once they are through
    (void)QTest::qWaitFor([window] { return WindowShots::clippedTexts(window).isEmpty(); }, 5000);
    for (const QString &clipped : WindowShots::clippedTexts(window))
        faults << QStringLiteral("cut off: ") + clipped;
    // not even a window as wide as its screen allows may leave a line to be read sideways
    for (const QString &clipped : pastTheSide(window))
        faults << QStringLiteral("past the side: ") + clipped;
    // an empty field's hint is its text: the field shows it whole
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        if (!field->isVisibleTo(window) || !field->text().isEmpty() || field->placeholderText().isEmpty())
            continue;
        QStyleOptionFrame option;
        option.initFrom(field);
        const QRect text = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        if (text.width() - 4 < field->fontMetrics().horizontalAdvance(field->placeholderText()))
            faults << QStringLiteral("cut off: %1: %2").arg(field->objectName(), field->placeholderText());
    }
    for (const QString &left : englishLeft(window, english))
        faults << QStringLiteral("in English: ") + left;
    return faults;
}

// Texts that the part of the window holding them does not show whole: a label or button that
// reaches past the bottom or the side of a widget it lies in (a tab's page squeezed into a
// window too low for it). Texts inside a scrolling view are left out: it shows them by scrolling.
// "objectName: text" each.
inline QStringList coveredTexts(QWidget *window)
{
    QStringList found;
    QList<QWidget *> texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            texts << button;
    for (QWidget *w : texts) {
        if (!w->isVisibleTo(window))
            continue;
        for (QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea *>(up) || qobject_cast<QAbstractScrollArea *>(up->parentWidget()))
                break;
            const QRect inside(w->mapTo(up, QPoint(0, 0)), w->size());
            // one pixel of rounding at a fractional scale
            if (!up->rect().adjusted(-1, -1, 1, 1).contains(inside)) {
                QString text;
                if (auto *label = qobject_cast<QLabel *>(w))
                    text = label->text();
                else
                    text = qobject_cast<QAbstractButton *>(w)->text();
                found << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                             + QStringLiteral(": ") + text.left(60);
                break;
            }
            if (up == window)
                break;
        }
    }
    return found;
}

} // namespace LanguageChecks
