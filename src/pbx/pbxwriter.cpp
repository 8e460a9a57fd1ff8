#include "pbxwriter.h"

#include "pbxinfo.h"

#include <QIODevice>
#include <QTextCodec>
#include <QXmlStreamWriter>

PBXWriter::PBXWriter(const QString &module)
    : m_module(module)
    , m_writer(new QXmlStreamWriter(&m_output))
{
    // An unknown code page leaves the writer's default (UTF-8), which it then declares.
    if (QTextCodec *codec = QTextCodec::codecForName(PBXInfo::codePage().toUtf8()))
        m_writer->setCodec(codec);
    m_writer->setAutoFormatting(true);
}

PBXWriter::~PBXWriter()
{
    delete m_writer;
}

QByteArray PBXWriter::codecName() const
{
    return m_writer->codec() ? m_writer->codec()->name() : QByteArray("UTF-8");
}

void PBXWriter::resetBuffer()
{
    m_writer->device()->reset();
    m_output.clear();
}

void PBXWriter::writeBegining()
{
    resetBuffer();
    m_writer->writeStartDocument();
    m_writer->writeStartElement(QStringLiteral("VEXIL"));
    if (!m_module.isEmpty())
        m_writer->writeStartElement(m_module);
}

void PBXWriter::writeEnding()
{
    m_writer->writeEndDocument();
}

void PBXWriter::finishMessage()
{
    writeEnding();
}

void PBXWriter::writeRequestStart(const QString &request, uint cId)
{
    m_writer->writeStartElement(request);
    writeCId(cId);
}

void PBXWriter::startRequestDocument(const QString &request, uint cId)
{
    writeBegining();
    writeRequestStart(request, cId);
}

void PBXWriter::writeCId(uint cId)
{
    m_writer->writeTextElement(QStringLiteral("CId"), QString::number(cId));
}

QByteArray PBXWriter::finishDocument()
{
    writeEnding();
    return document();
}

QByteArray PBXWriter::writeIdOnlyRequest(const QString &request, uint cId)
{
    startRequestDocument(request, cId);
    return finishDocument();
}

QByteArray PBXWriter::writeOneValueRequest(const QString &request, uint cId, const QString &element,
                                           const QString &value)
{
    startRequestDocument(request, cId);
    xml().writeTextElement(element, value);
    return finishDocument();
}

void PBXWriter::writeTextIfNotEmpty(const QString &element, const QString &value)
{
    if (!value.isEmpty())
        m_writer->writeTextElement(element, value);
}
