/*
 * Builds the dialog in code and ends it with a result code from the button that was released. The
 * widgets get object names because the constructor's last call connects the on_<name>_<signal>
 * slots by them. While the dialog is open, the text slot keeps the save-as button off as long as
 * the new name is empty.
 */
#include "dialogsaveconference.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFrame *frame(const char *name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

// QDialog makes its push buttons auto-default unless told otherwise, and Enter in the name field
// would then press one of them. Switching it off leaves the choice to an explicit press.
QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Escape still ends the dialog through QDialog::reject() with 0. The Result values start at 2736,
// so a caller can tell that ending from the three buttons.
DialogSaveConference::DialogSaveConference(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("DialogSaveConference"));
    setWindowTitle(tr("Save conference"));
    resize(400, 283);
    setStyleSheet(QStringLiteral("QPushButton{min-width:100px;}"));
    auto *outer = new QVBoxLayout(this);

    QFrame *save = frame("frame_save", this);
    auto *saveBox = new QVBoxLayout(save);
    auto *label = new QLabel(tr("Save changes in conference:"), save);
    label->setObjectName(QStringLiteral("label"));
    m_nameOld = new QLabel(save);
    m_nameOld->setObjectName(QStringLiteral("label_nameOld"));
    // A conference name is shown as typed, so one containing "<b>" is not rendered as markup.
    m_nameOld->setTextFormat(Qt::PlainText);
    m_nameOld->setAlignment(Qt::AlignCenter);
    QFont bold = m_nameOld->font();
    bold.setBold(true);
    m_nameOld->setFont(bold);
    saveBox->addWidget(label);
    saveBox->addWidget(m_nameOld);
    saveBox->addWidget(button("pushButton_save", tr("Save"), save), 0, Qt::AlignCenter);
    outer->addWidget(save);

    QFrame *saveAs = frame("frame_saveAs", this);
    saveAs->setFrameShape(QFrame::StyledPanel);
    auto *saveAsBox = new QVBoxLayout(saveAs);
    auto *label4 = new QLabel(tr("Save as new conference (needs free space on desktop)"), saveAs);
    label4->setObjectName(QStringLiteral("label_4"));
    label4->setWordWrap(true);
    saveAsBox->addWidget(label4);
    auto *row = new QHBoxLayout;
    auto *label2 = new QLabel(tr("New name:"), saveAs);
    label2->setObjectName(QStringLiteral("label_2"));
    m_newName = new QLineEdit(saveAs);
    m_newName->setObjectName(QStringLiteral("lineEdit_newName"));
    m_newName->setFixedWidth(200);
    // a conference name is at most 26 characters wherever it is typed
    m_newName->setMaxLength(26);
    row->addStretch();
    row->addWidget(label2);
    row->addWidget(m_newName);
    row->addStretch();
    saveAsBox->addLayout(row);
    m_saveAs = button("pushButton_saveAs", tr("Save as new"), saveAs);
    // The field starts empty and textChanged() comes only with the first edit, so the starting
    // state has to be set here.
    m_saveAs->setEnabled(false);
    saveAsBox->addWidget(m_saveAs, 0, Qt::AlignCenter);
    outer->addWidget(saveAs);

    QFrame *buttons = frame("frame_buttons", this);
    auto *buttonsBox = new QHBoxLayout(buttons);
    buttonsBox->addStretch();
    buttonsBox->addWidget(button("pushButton_Cancel", tr("Cancel"), buttons));
    outer->addWidget(buttons);

    // This looks up the children by object name, so it has to stay after the last widget is
    // created. Renaming an object without its slot leaves the button without effect.
    QMetaObject::connectSlotsByName(this);
}

void DialogSaveConference::setConferenceName(const QString &name)
{
    m_nameOld->setText(name);
}

QString DialogSaveConference::newName() const
{
    return m_newName->text();
}

void DialogSaveConference::on_pushButton_Cancel_released()
{
    done(Cancelled);
}

void DialogSaveConference::on_lineEdit_newName_textChanged(const QString &text)
{
    m_saveAs->setEnabled(!text.isEmpty());
}

void DialogSaveConference::on_pushButton_save_released()
{
    done(Save);
}

void DialogSaveConference::on_pushButton_saveAs_released()
{
    done(SaveAsNew);
}
