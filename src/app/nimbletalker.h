#pragma once
// The application controller: creates the long-lived components and their threads, wires them
// together and shuts them down in order. It grows with every component that exists.

#include <QObject>
#include <QString>
#include <QThread>

class LoggerXML;

class Nimbletalker : public QObject
{
    Q_OBJECT

public:
    explicit Nimbletalker(QObject *parent = nullptr);
    ~Nimbletalker() override;

    LoggerXML *xmlLogger() const { return m_xmlLogger; }

    static constexpr unsigned long threadWaitMs = 5000;

public slots:
    int mainFunction();
    void setBuildDate(const QString &date);
    void readNewConfFromIniFileFunction(const QString &iniFile);
    void killMeFunction();

signals:
    void changeBuildDate(QString date);
    void readNewConfFromIniFileSignal(QString iniFile);
    void killMeSignal();
    void callToProtocolNumber(QString number);

private:
    QThread m_xmlLogThread;
    LoggerXML *m_xmlLogger = nullptr;
};
