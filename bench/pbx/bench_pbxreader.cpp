// Throughput of the PBX reader's framer and dispatch against a bare QXmlStreamReader over the
// same frames. Feeds the stream in 1000-byte reads, as the socket reader does. The sides take
// turns over the rounds (9); each round prints its ratio by the wall clock and by the thread's
// CPU time, the summary their medians.
//   bench_pbxreader [--rounds N] [recorded-stream-file]

#include "benchsupport.h"
#include "pbxreader.h"
#include "streamsample.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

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
    QStringList args = app.arguments().mid(1);
    int rounds = 9;
    const int roundsAt = args.indexOf(QStringLiteral("--rounds"));
    if (roundsAt >= 0 && roundsAt + 1 < args.size()) {
        rounds = qMax(1, args.at(roundsAt + 1).toInt());
        args.erase(args.begin() + roundsAt, args.begin() + roundsAt + 2);
    }
    QByteArray stream;
    if (!args.isEmpty()) {
        QFile f(args.first());
        if (!f.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot read " << args.first() << "\n";
            return 1;
        }
        stream = f.readAll();
    } else {
        for (const QByteArray &frame : sampleFrames())
            stream += frame;
    }
    const QList<QByteArray> docs = documents(stream);
    const int bytes = stream.size();
    std::printf("stream: %d bytes, %d documents, %d rounds\n", bytes, int(docs.size()), rounds);

    int dispatched = 0;
    int tokens = 0;
    // one reader for every round, as the link keeps one for its connection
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
    const auto readerSide = [&] {
        dispatched = 0;
        const RateClock clock;
        for (int i = 0; i < bytes; i += PBXReader::ReadChunkSize)
            reader.parseDataStream(
                QByteArray::fromRawData(stream.constData() + i, qMin(PBXReader::ReadChunkSize, bytes - i)));
        return clock.stop(bytes);
    };
    const auto bareSide = [&] {
        tokens = 0;
        const RateClock clock;
        for (const QByteArray &doc : docs) {
            QXmlStreamReader xml(doc);
            while (!xml.atEnd()) {
                xml.readNext();
                ++tokens;
            }
        }
        return clock.stop(bytes);
    };

    RoundRatios ratios;
    for (int r = 0; r < rounds; ++r) {
        Rates framed, bare;
        if (r % 2 == 0) {
            framed = readerSide();
            bare = bareSide();
        } else {
            bare = bareSide();
            framed = readerSide();
        }
        std::printf("  round %d: PBXReader framer + dispatch %.1f MB/s (%d dispatches), bare QXmlStreamReader %.1f MB/s "
                    "(%d tokens); by CPU time %.1f and %.1f MB/s\n",
                    r + 1, framed.wall / 1e6, dispatched, bare.wall / 1e6, tokens, framed.cpu / 1e6, bare.cpu / 1e6);
        ratios.add(r, "reader / bare", framed, bare);
    }
    ratios.printMedians("target reader / bare at least 0.95 by CPU time");
    return 0;
}
