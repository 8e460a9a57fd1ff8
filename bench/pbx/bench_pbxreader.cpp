// Throughput of the PBX reader's framer and dispatch against a bare QXmlStreamReader over the
// same frames. Feeds the stream in 1000-byte reads, as the socket reader does.
//   bench_pbxreader [recorded-stream-file]

#include "pbxreader.h"
#include "streamsample.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <limits>

namespace {

double mbPerSecond(qint64 bytes, qint64 ns) { return ns ? (bytes / 1e6) / (ns / 1e9) : 0; }

// the documents of a stream, for the bare parser
QList<QByteArray> documents(const QByteArray &stream)
{
    QList<QByteArray> docs;
    int from = 0;
    for (int at = stream.indexOf("</VEXIL>"); at >= 0; at = stream.indexOf("</VEXIL>", from)) {
        docs << stream.mid(from, at + 8 - from).trimmed();
        from = at + 8;
    }
    return docs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    QByteArray stream;
    if (argc > 1) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (!f.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot read " << argv[1] << "\n";
            return 1;
        }
        stream = f.readAll();
    } else {
        for (const QByteArray &frame : sampleFrames())
            stream += frame;
    }
    const QList<QByteArray> docs = documents(stream);
    // Interleaved rounds, best of each: the machine's other load hits both sides alike.
    const int rounds = 9;
    qint64 readerNs = std::numeric_limits<qint64>::max();
    qint64 bareNs = std::numeric_limits<qint64>::max();
    int dispatched = 0;
    int tokens = 0;
    for (int r = 0; r < rounds; ++r) {
        dispatched = 0;
        PBXReader reader;
        // a module reader that takes every element, as the real ones do
        const auto consume = [&dispatched](QXmlStreamReader &xml) {
            ++dispatched;
            while (!xml.atEnd())
                xml.readNext();
        };
        QObject::connect(&reader, &PBXReader::sendToCallsHandler, consume);
        QObject::connect(&reader, &PBXReader::sendToStatusHandler, consume);
        QObject::connect(&reader, &PBXReader::sendToSyncHandler, consume);
        QObject::connect(&reader, &PBXReader::sendToStreamHandler, consume);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < stream.size(); i += PBXReader::ReadChunkSize)
            reader.parseDataStream(QByteArray::fromRawData(stream.constData() + i,
                                                           qMin(PBXReader::ReadChunkSize, stream.size() - i)));
        readerNs = qMin(readerNs, t.nsecsElapsed());

        tokens = 0;
        t.restart();
        for (const QByteArray &doc : docs) {
            QXmlStreamReader xml(doc);
            while (!xml.atEnd()) {
                xml.readNext();
                ++tokens;
            }
        }
        bareNs = qMin(bareNs, t.nsecsElapsed());
    }

    const qint64 bytes = stream.size();
    const double reader = mbPerSecond(bytes, readerNs);
    const double bare = mbPerSecond(bytes, bareNs);
    QTextStream out(stdout);
    out << "stream: " << stream.size() << " bytes, " << docs.size() << " documents, best of " << rounds << " rounds\n";
    out << "PBXReader framer + dispatch: " << QString::number(reader, 'f', 1) << " MB/s (" << dispatched
        << " dispatches)\n";
    out << "bare QXmlStreamReader:       " << QString::number(bare, 'f', 1) << " MB/s (" << tokens
        << " tokens)\n";
    out << "ratio: " << QString::number(bare > 0 ? reader / bare : 0, 'f', 2) << " (target >= 0.70)\n";
    return 0;
}
