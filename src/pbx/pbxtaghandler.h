#pragma once
// Base of the module readers ("tag handlers"). PBXReader creates one per module in the
// Connection Thread and hands it, through a direct signal, the QXmlStreamReader it is reading;
// the handler reads on from the same reader, synchronously, to the end of the frame, and
// reports what it found through its own signals, which the reader relays.
//
// A module handler declares a Q_ENUM named after its module whose keys are the element names,
// overrides readFromPBXReader, and looks names up with elementKey().

#include <QMetaEnum>
#include <QObject>
#include <QStringRef>

#include <functional>

class QXmlStreamReader;
class REQ_ANS_Manager;

class PBXTagHandler : public QObject
{
    Q_OBJECT
public:
    PBXTagHandler(REQ_ANS_Manager *manager, QObject *parent);

    // value of the key equal to name, -1 when name is none of the keys
    static int elementKey(const QMetaEnum &keys, const QStringRef &name);
    // the reader's error, if any, as every module reader logs it after its loop
    static void logReaderError(const QXmlStreamReader &xml);
    // Hands the key of every start element up to the end element named endName (the end of the
    // document when endName is empty) to child, which may read the element; true when that end
    // was reached, false after a reader error.
    static bool forEachChild(QXmlStreamReader &xml, const QMetaEnum &keys, const QString &endName,
                             const std::function<void(int key)> &child);
    static void logUnmanaged(const char *module, const QStringRef &name);

public slots:
    virtual void readFromPBXReader(QXmlStreamReader &xml) = 0;

protected:
    REQ_ANS_Manager *manager() const { return m_manager; }

private:
    REQ_ANS_Manager *m_manager;
};
