/*
 * Drives one push button that shows either a line of date text or an icon. setMode puts a table
 * entry's icon, tool tip and style sheet on the button; setDate then fills in the text for mode 3,
 * while setDiameter resizes an icon button by rewriting the radius in the style sheet setMode
 * left. setDate remembers its last result so that repeated calls cost little, and a language
 * change makes it forget.
 */
#include "transparentbuttonwidget.h"
#include "ui_transparentbuttonwidget.h"
#include "localdates.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The 20px radius makes a 40 pixel button round. setDiameter finds it by its spelling, so all four
// styles must keep the "border-radius: 20px" form.
const char *const kStyleA = "QPushButton{ background-color: rgba(225, 231, 250,230); text-align: center; "
                            "border-width: 1px; border-color: #999999; border-style: none; border-radius: 20px; "
                            "color: black; font: bold 12px; }";
const char *const kStyleB = "QPushButton{ background-color: rgba(225, 231, 250,230); text-align: center; "
                            "border-width: 1px; border-color: #999999; border-style: none; border-radius: 20px; "
                            "color: black; }";
const char *const kStyleC = "QPushButton{ background-color: rgba(225, 231, 250,150); text-align: center; "
                            "border-width: 1px; border-color: #999999; border-style: none; border-radius: 20px; "
                            "color: black; font: bold 12px; }";
const char *const kStyleD = "QPushButton{ background-color: rgba(255,255,255,180); text-align: center; "
                            "border-width: 1px; border-color: #999999; border-style: none; border-radius: 20px; "
                            "color: black; font: bold 12px; }";

struct Mode {
    const char *icon;
    const char *toolTip;
    const char *style;
};

// The index is the mode number passed to setMode, so the order must stay. Tool tips are only
// marked for translation here and go through tr() when the mode is set; an entry without one needs
// an empty string, not null, because setMode reads its first character.
const Mode kModes[] = {
    {":/Icons/mobile/drawable-hdpi/outline_save_alt_black_24dp.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Save on disk"), kStyleA},
    {":/Icons/mobile/drawable-hdpi/outline_zoom_in_black_24dp.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Show full size"), kStyleA},
    {":/Icons/mobile/drawable-hdpi/outline_zoom_out_black_24dp.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Fit to window"), kStyleA},
    {nullptr, "", kStyleB},
    {":/Icons/mobile/drawable-mdpi/outline_content_copy_black_24dp.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Copy to system clipboard"), kStyleA},
    {":/Icons/mobile/drawable-hdpi/ic_person_black_24dp.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Add contact to desktop"), kStyleC},
    {":/Icons/mobile/drawable-hdpi/ic_group_black_24dp.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Add new conference to desktop"), kStyleC},
    {":/Icons/mobile/drawable-hdpi/delete_contact_box_2.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Remove contact from desktop"), kStyleD},
    {":/Icons/mobile/drawable-hdpi/edit_contact_box_2.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Edit contact on desktop"), kStyleD},
    {":/Icons/mobile/drawable-mdpi/outline_content_copy_black_24dp.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Copy confernece as new one"), kStyleD},
    {":/Icons/mobile/drawable-hdpi/add_contact_box_2.png", QT_TRANSLATE_NOOP("TransparentButtonWidget", "Add to confernece"), kStyleD},
};

} // namespace

TransparentButtonWidget::TransparentButtonWidget(QWidget *parent) : QWidget(parent), ui(new Ui::TransparentButtonWidget)
{
    ui->setupUi(this);
}

TransparentButtonWidget::~TransparentButtonWidget()
{
    delete ui;
}

QPushButton *TransparentButtonWidget::button() const
{
    return ui->pushButton;
}

QString TransparentButtonWidget::dateText(const QDate &d)
{
    const QDate today = QDate::currentDate();
    // daysTo gives 0 for an invalid date, which would read as today, so d has to be valid.
    const qint64 days = d.daysTo(today);
    if (days == 0)
        return tr("Today");
    if (days == 1 || days == -1)
        return tr("Yesterday");
    // The flag tells of another year, not of distance: on 2 January, 30 December is three days
    // back and sets it.
    return LocalDates::dayWithWeekday(d, d.year() != today.year());
}

void TransparentButtonWidget::setDate(const QDate &d)
{
    // the same day shown on the same day: the same text and width
    const QDate today = QDate::currentDate();
    // The button's own text is compared too, because setMode empties it: without that, the same
    // date set again after setMode would leave the button blank.
    if (d == m_date && today == m_dateToday && ui->pushButton->text() == m_dateText)
        return;
    const QString text = dateText(d);
    m_date = d;
    m_dateToday = today;
    m_dateText = text;
    ui->pushButton->setText(text);
    // A text 80 pixels wide gives a button of 120 and a widget of 180. These fixed widths replace
    // the bounds set for mode 3.
    const int width = ui->pushButton->fontMetrics().horizontalAdvance(text) + 40;
    ui->pushButton->setFixedWidth(width);
    setFixedWidth(width + 60);
}

void TransparentButtonWidget::changeEvent(QEvent *event)
{
    // "Today" and the date's words in the new language with the next date set
    if (event->type() == QEvent::LanguageChange)
        m_date = QDate();
    QWidget::changeEvent(event);
}

void TransparentButtonWidget::setMode(int mode)
{
    // An unknown mode leaves the button as it is.
    if (mode < 0 || mode >= int(sizeof kModes / sizeof kModes[0]))
        return;
    ui->pushButton->setText(QString());
    const Mode &m = kModes[mode];
    ui->pushButton->setIcon(m.icon ? QIcon(QLatin1String(m.icon)) : QIcon());
    ui->pushButton->setToolTip(*m.toolTip ? tr(m.toolTip) : QString());
    ui->pushButton->setStyleSheet(QLatin1String(m.style));
    if (mode == 3) {
        ui->pushButton->setEnabled(false);
        ui->pushButton->setMinimumWidth(120);
        ui->pushButton->setMaximumWidth(300);
        setMinimumWidth(140);
        setMaximumWidth(320);
    }
}

// Call it after setMode, whose style sheet brings the 20px radius back. A diameter of 50 gives an
// icon of 30, a radius of 25 and a widget of 51 by 52.
void TransparentButtonWidget::setDiameter(int diameter)
{
    if (diameter <= 0 || diameter == ui->pushButton->width())
        return;
    ui->pushButton->setFixedSize(diameter, diameter);
    ui->pushButton->setIconSize(QSize(diameter * 3 / 5, diameter * 3 / 5));
    QString style = ui->pushButton->styleSheet();
    style.replace(QRegularExpression(QStringLiteral("border-radius: *\\d+px")),
                  QStringLiteral("border-radius: %1px").arg(diameter / 2));
    ui->pushButton->setStyleSheet(style);
    setFixedSize(diameter + 1, diameter + 2);
}

// setupUi connects this slot by its name, so renaming it or the form's button breaks the
// connection.
void TransparentButtonWidget::on_pushButton_released()
{
    emit buttonReleased();
}
