#pragma once
// The question asked before an ad-hoc conference is saved: save into the conference it was
// loaded from, save as a new conference under a new name, or cancel. The result code tells the
// choice; the new name is read with newName().

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class DialogSaveConference : public QDialog
{
    Q_OBJECT
public:
    enum Result { Cancelled = 2736, Save = 2737, SaveAsNew = 2738 };

    explicit DialogSaveConference(QWidget *parent = nullptr);

    void setConferenceName(const QString &name);
    QString newName() const;

public slots:
    void on_pushButton_Cancel_released();
    void on_lineEdit_newName_textChanged(const QString &text);
    void on_pushButton_save_released();
    void on_pushButton_saveAs_released();

private:
    QLabel *m_nameOld;
    QLineEdit *m_newName;
    QPushButton *m_saveAs;
};
