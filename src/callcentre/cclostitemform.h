#pragma once
// The live widget laid over the row of a call-back list under the mouse pointer: the caller
// with the attempts and the date of the last attempt. Its clicks leave as packages for the
// contact card and the call window.

#include "lmbwidgetpackage.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

class QGridLayout;
class SubscribersTextWidget;

namespace Ui {
class CcLostItemForm;
}

class CcLostItemForm : public QWidget
{
    Q_OBJECT
public:
    explicit CcLostItemForm(QWidget *parent = nullptr);
    ~CcLostItemForm() override;

    void setPressed(bool pressed);
    bool isPressed() const { return m_pressed; }
    QString name() const { return m_name; }
    QString number() const { return m_number; }
    int tries() const { return m_tries; }

public slots:
    void setupSubscInfoLabel(const QString &nameStr, const QString &numberStr, int tries, const QString &dateFirst,
                             const QString &dateLast);
    void setupLayout();
    // a press anywhere on the list: on this row it is a click, elsewhere the widget goes
    void mousePressEventFromTreeView(const QPoint &globalPos);

signals:
    void LMBclickedOnItem(std::shared_ptr<LMBWidgetPackage> package);
    void doubleClickedOnItem(std::shared_ptr<LMBWidgetPackage> package);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<LMBWidgetPackage> package(const QPoint &globalPos) const;

    QString m_name;
    QString m_number;
    int m_tries = 0;
    QString m_dateFirst = QStringLiteral("2099-19-61 12:77:99");
    QString m_dateLast;
    std::atomic_bool m_pressed{false};
    Ui::CcLostItemForm *ui;
    QWidget *m_inner;
    QGridLayout *m_grid;
    SubscribersTextWidget *m_subscriber;
};
