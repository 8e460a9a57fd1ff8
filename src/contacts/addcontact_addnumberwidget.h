#pragma once
// One number row of the contact editor: type or free comment, number, VIP level, short code and
// a Remove button. The editor shows, hides, fills and reads the rows; the row only reports that
// its Remove button was clicked.

#include <QPair>
#include <QString>
#include <QWidget>

namespace Ui {
class addContact_addNumberWidget;
}

class addContact_addNumberWidget : public QWidget
{
    Q_OBJECT

public:
    addContact_addNumberWidget(QWidget *parent, int index);
    ~addContact_addNumberWidget() override;

    int index() const { return m_index; }

    void clearNumberField();
    void disableEditing();

    QString getNumber() const;
    QString getComment() const;
    // (custom, type): a known type key as it is, any other text as ("Custom", with the text as comment)
    QPair<bool, QString> getCmtType() const;
    int getServiceId() const;
    int getVip() const;

    void setNumber(const QString &number);
    void setNumberAndShortcut(const QString &number, const QString &serviceId);
    void setNumberType(const QString &type);
    void setVip(int level);
    void setFocusToType();
    void setShortcutVisible(bool visible);
    void setVipVisible(bool visible);

signals:
    void deleteAddNumberWidget(QWidget *widget);

private slots:
    void on_pushButton_clicked();

private:
    Ui::addContact_addNumberWidget *ui;
    int m_index;
};
