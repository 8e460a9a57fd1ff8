#include "nimbletalker.h"

#include "loggerxml.h"
#include "parkcallevitem.h"
#include "qcccallevitem.h"
#include "qtextcodecibm852.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStandardPaths>

Nimbletalker::Nimbletalker(QObject *parent) : QObject(parent)
{
    QTextCodecIBM852::registerCodec();
    m_xmlLogger = new LoggerXML;
    m_xmlLogThread.setObjectName(QStringLiteral("XML loging Thread"));
}

Nimbletalker::~Nimbletalker()
{
    if (m_xmlLogThread.isRunning()) {
        m_xmlLogThread.quit();
        m_xmlLogThread.wait(threadWaitMs);
    }
    delete m_xmlLogger;
}

int Nimbletalker::mainFunction()
{
    qRegisterMetaType<ParkCallEvItem>("ParkCallEvItem");
    qRegisterMetaType<QccCallEvItem>("QccCallEvItem");

    m_xmlLogger->setFileName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             + QStringLiteral("/chatterlyLogXML.log"));
    m_xmlLogger->moveToThread(&m_xmlLogThread);
    m_xmlLogThread.start(QThread::InheritPriority);

    // until a window owns the close action, a kill request ends the program here
    connect(this, &Nimbletalker::killMeSignal, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return 0;
}

void Nimbletalker::setBuildDate(const QString &date) { emit changeBuildDate(date); }

void Nimbletalker::readNewConfFromIniFileFunction(const QString &iniFile)
{
    emit readNewConfFromIniFileSignal(iniFile);
}

void Nimbletalker::killMeFunction()
{
    qDebug() << "Nimbletalker::killMeFunction";
    emit killMeSignal();
}
