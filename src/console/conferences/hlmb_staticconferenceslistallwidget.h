#pragma once
// The modal dialog "Choose conference": the rooms the user may administrate, from which the
// operator picks one for a slot of the static conference rooms tab. The tab empties it, asks the
// PBX for the room list and runs it; the list fills while the dialog is open. The result is the
// chosen room's id (as a number, -1 for none); chosenId() gives it as the PBX wrote it.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class HLMB_StaticConferencesListAllWidget : public QDialog
{
    Q_OBJECT
public:
    explicit HLMB_StaticConferencesListAllWidget(QWidget *parent = nullptr);

    void clearList();
    void addConference(const QString &id, const QString &name, const QString &number);
    void listComplete();
    QString chosenId() const { return m_chosenId; }
    QListWidget *list() const { return m_list; }
    bool isLoadingShown() const;
    bool isNothingShown() const;

public slots:
    void on_pushButton_ok_released();
    void on_pushButton_cancel_released();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_loading = nullptr;
    QLabel *m_nothing = nullptr;
    bool m_overlaysPlaced = false;
    QString m_chosenId;
};
