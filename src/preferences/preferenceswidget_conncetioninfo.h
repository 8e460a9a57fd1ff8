#pragma once
// One line of words with a small status icon that tells the user what the PBX link is doing.

#include <QImage>
#include <QSize>
#include <QTextDocument>
#include <QWidget>

namespace Ui {
class PreferencesWidget_conncetionInfo;
}

class PreferencesWidget_conncetionInfo : public QWidget
{
    Q_OBJECT

public:
    enum IconState { NoIcon = 0, SuccessIcon = 1, ErrorIcon = 2 };

    explicit PreferencesWidget_conncetionInfo(QWidget *parent = nullptr);
    ~PreferencesWidget_conncetionInfo() override;

    int iconState() const { return m_iconState; }
    QString text() const { return m_document.toPlainText(); }

public slots:
    void setConnectionInfo_Connecting();
    void setConnectionInfo_Connected();
    void setConnectionInfo_LoggedIn();
    void setConnectionInfo_WDOKRead();
    void setConnectionInfo_NotConnectedToServer();
    void setConnectionInfo_ErrorWhileConnectingToServer();
    void setConnectionInfo_NotFrameFromPBX();
    void setConnectionInfo_ServerNotResponding();
    void setConnectionInfo_WrongLoginOrPass();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setState(IconState icon, int width, const QString &text);
    void setInfoText(const QString &text);

    Ui::PreferencesWidget_conncetionInfo *ui;
    QTextDocument m_document;
    int m_iconState = NoIcon;
    QSize m_size;
    QImage m_successIcon;
    QImage m_errorIcon;
};
