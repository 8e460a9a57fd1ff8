#pragma once
// Base of the request writers: one VEXIL document per call, in the code page that was current
// when the writer was created.

#include <QByteArray>
#include <QObject>
#include <QString>

class QTextCodec;
class QXmlStreamWriter;

// The request writer's element calls. A text is written so the PBX reads it back as it was given:
// characters XML cannot carry are left out (control characters, U+FFFE, U+FFFF) or stand as U+FFFD
// (a half of a surrogate pair), and a character the document's code page has no byte of its own for
// is written as a character reference; a text never breaks the document it is in.
class PBXXmlWriter
{
public:
    PBXXmlWriter(QXmlStreamWriter *writer, QTextCodec *codec);
    void writeStartElement(const QString &name);
    void writeEndElement();
    void writeEmptyElement(const QString &name);
    void writeTextElement(const QString &name, const QString &text);

    // the text without what XML cannot carry
    static QString xmlText(const QString &text);

private:
    // whether the code page gives the character (one code point) back as it was
    bool codePageKeeps(const QString &character) const;

    QXmlStreamWriter *m_writer;
    // null when every character has its bytes (a Unicode code page)
    QTextCodec *m_codec;
};

class PBXWriter : public QObject
{
    Q_OBJECT
public:
    // module: the element every request of this writer stands in, after "VEXIL" (none when empty)
    explicit PBXWriter(const QString &module = QString());
    ~PBXWriter() override;

    // the encoding named in the declaration of every document of this writer
    QByteArray codecName() const;

public slots:
    virtual void resetBuffer();
    // declaration, "VEXIL" and the writer's module element
    virtual void writeBegining();
    virtual void writeEnding();
    virtual void finishMessage();

protected:
    PBXXmlWriter &xml() { return m_xml; }
    // request element with its "CId" as first child, left open for the request's values
    void writeRequestStart(const QString &request, uint cId);
    // a new document up to the request element, as writeRequestStart leaves it
    void startRequestDocument(const QString &request, uint cId);
    void writeCId(uint cId);
    // a copy, so the writer can go on building the next document
    QByteArray document() const { return m_output; }
    // closes every element still open and hands out the document
    QByteArray finishDocument();
    // a whole document whose request carries nothing but its "CId"
    QByteArray writeIdOnlyRequest(const QString &request, uint cId);
    // a whole document whose request carries its "CId" and one value
    QByteArray writeOneValueRequest(const QString &request, uint cId, const QString &element, const QString &value);
    // optional request values are left out when empty
    void writeTextIfNotEmpty(const QString &element, const QString &value);

private:
    QString m_module;
    QByteArray m_output;
    QXmlStreamWriter *m_writer;
    PBXXmlWriter m_xml;
};
