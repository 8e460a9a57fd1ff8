#pragma once
// The button of one group of the console's lines panel: a call-centre queue (its name, the calls
// waiting against the capacity, the agents available and the operator's agent state) or the
// parking (the calls parked). A press selects the group.

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

namespace Ui {
class HLMB_CCButtonWidget;
}

class HLMB_CCButtonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLMB_CCButtonWidget(QWidget *parent = nullptr);
    ~HLMB_CCButtonWidget() override;

    void setName(const QString &name);
    QString name() const { return m_name; }
    void setNumber(const QString &number) { m_number = number; }
    QString number() const { return m_number; }
    void setCapacity(int capacity);
    int getCapacity() const { return m_capacity; }
    void setCallsCount(int calls);
    int callsCount() const { return m_calls; }
    void setAgentsAvailable(int agents);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setAgentState(const QString &agentLog, const QString &onOff, const QString &code);
    void setParkingMode();
    bool isParking() const { return m_parking; }
    void setBell(bool bellRed);
    bool bell() const { return m_bellRed; }
    void setButtonSize(const QSize &size);
    QSize buttonSize() const { return m_fixedSize; }

    // what the button shows, for the tests
    QString callsName() const;
    QString callsNameStyle() const;
    QString callsCounter() const;
    QString agentsText() const;
    // the picture in the state icon's place
    QString stateIcon() const { return m_iconPath; }

signals:
    void CCButtonWidgetPressed(QString queueNum);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshLook();
    void refreshCalls();
    void showIcon(const QString &path);

    bool m_selected = false;
    QString m_number;
    QString m_name;
    int m_capacity = -1;
    int m_calls = 0;
    bool m_bellRed = false;
    bool m_parking = false;
    bool m_agentIconShown = true;
    QSize m_fixedSize = QSize(180, 60);
    QString m_iconPath;

    Ui::HLMB_CCButtonWidget *ui;
    QLabel *m_nameLabel;
    QLabel *m_agents;
    QLabel *m_callsName;
    QLabel *m_callsCounter;
    QLabel *m_loginIco;
};
