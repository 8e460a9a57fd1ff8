#pragma once
// What the language tests read on a window: the texts a shipped translation file translates (an
// English one of them on the screen missed its translation), the texts a person reads on a window,
// the texts that reach past the side of a scrolling page and the texts that hardly stand out from
// what is painted behind them.

#include "../common/textcontrast.h"
#include "../common/windowshots.h"
#include "buildpaths.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextDocument>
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
    QFile file(BuildPaths::sourceDir() + QStringLiteral("/translations/nimbletalker_%1.ts").arg(code));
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
    (void)QTest::qWaitFor([window] { return WindowShots::clippedTexts(window).isEmpty(); }, NtTry::limit(5000));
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

// Texts that hardly stand out from what is painted behind them (near-black on a dark grey): every
// visible, enabled label, push button, tick box, choice button and group box title with a text,
// measured in the window's picture where the text is drawn. The commonest colour there is the
// background, the colour that differs most from it the ink at the core of the strokes; under a
// contrast of 3 the text is hard to read (black on white is 21, a dark grey on black about 1.5).
// A disabled widget is left out: its faded text says that it cannot be used.
// "objectName: text: #ink on #background, contrast" each.
inline QStringList faintTexts(QWidget *window)
{
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QStringList found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        QString text;
        QRect area;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            // (a rich text of empty markup draws nothing)
            if (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(text)) {
                QTextDocument shown;
                shown.setHtml(text);
                text = shown.toPlainText();
            }
            area = label->contentsRect();
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            text = button->text();
            area = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        } else if (auto *tick = qobject_cast<QCheckBox *>(w)) {
            QStyleOptionButton option;
            option.initFrom(tick);
            text = tick->text();
            area = tick->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, tick);
        } else if (auto *choice = qobject_cast<QRadioButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(choice);
            text = choice->text();
            area = choice->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, choice);
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            if (box->isCheckable())
                option.subControls |= QStyle::SC_GroupBoxCheckBox;
            option.textAlignment = box->alignment();
            option.lineWidth = 1;
            text = box->title();
            area = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        }
        text.remove(QLatin1Char('&'));
        // a text scrolled half out of sight shows too little of itself to measure
        if (text.trimmed().isEmpty() || area.width() < 4 || area.height() < 4
            || !w->visibleRegion().contains(area))
            continue;
        const QRect inWindow(w->mapTo(window, area.topLeft()), area.size());
        const QRect pixels((QPointF(inWindow.topLeft()) * ratio).toPoint(), (QSizeF(inWindow.size()) * ratio).toSize());
        const TextContrast::TextCheck t = TextContrast::measure(shot, pixels);
        if (t.ratio < 3.0)
            found << QStringLiteral("%1: %2: #%3 on #%4, contrast %5")
                         .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
                              text.left(40))
                         .arg(t.ink, 6, 16, QLatin1Char('0'))
                         .arg(t.background, 6, 16, QLatin1Char('0'))
                         .arg(t.ratio, 0, 'f', 2);
    }
    return found;
}

} // namespace LanguageChecks
