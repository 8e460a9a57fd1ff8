#pragma once
// The header row of a group in the contact and history lists: one left-aligned button with the
// group's name over the whole row. The button lets the mouse through, so a press anywhere on the
// header reaches the header itself.

#include <QString>
#include <QWidget>

namespace Ui {
class GroupForm;
}

class GroupForm : public QWidget
{
    Q_OBJECT

public:
    explicit GroupForm(QWidget *parent = nullptr);
    ~GroupForm() override;

    // the name shown on the header, one blank in from the left; the other two texts are unused
    void setGroupName(const QString &text, const QString & = QString(), const QString & = QString());
    QString groupName() const;

signals:
    void LMBclickedOnItem();
    void RMBclickedOnItem();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    Ui::GroupForm *ui;
};
