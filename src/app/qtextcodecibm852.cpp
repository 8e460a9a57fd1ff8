#include "qtextcodecibm852.h"

#include <QDebug>

namespace {

struct Pair
{
    uchar byte;
    ushort unicode;
};

const Pair kPairs[] = {
    {0xA4, 0x0104}, {0xA5, 0x0105}, {0x8F, 0x0106}, {0x86, 0x0107}, {0xA8, 0x0118},
    {0xA9, 0x0119}, {0x9D, 0x0141}, {0x88, 0x0142}, {0xE3, 0x0143}, {0xE4, 0x0144},
    {0xE0, 0x00D3}, {0xA2, 0x00F3}, {0x97, 0x015A}, {0x98, 0x015B}, {0x8D, 0x0179},
    {0xAB, 0x017A}, {0xBD, 0x017B}, {0xBE, 0x017C}, {0xC4, 0x2014},
};

struct Tables
{
    ushort toUnicode[256];
    Tables()
    {
        for (int i = 0; i < 256; ++i)
            toUnicode[i] = ushort(i);
        for (const Pair &p : kPairs)
            toUnicode[p.byte] = p.unicode;
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

char byteOf(ushort u)
{
    for (const Pair &p : kPairs) {
        if (p.unicode == u)
            return char(p.byte);
    }
    return u <= 0xFF ? char(u) : '?';
}

} // namespace

QByteArray QTextCodecIBM852::name() const { return QByteArrayLiteral("IBM852"); }

QList<QByteArray> QTextCodecIBM852::aliases() const
{
    return {QByteArrayLiteral("CP852"), QByteArrayLiteral("852"), QByteArrayLiteral("csPCp852")};
}

int QTextCodecIBM852::mibEnum() const { return 2010; }

QString QTextCodecIBM852::convertToUnicode(const char *in, int length, ConverterState *) const
{
    const Tables &t = tables();
    QString rv(length, Qt::Uninitialized);
    QChar *out = rv.data();
    for (int i = 0; i < length; ++i)
        out[i] = QChar(t.toUnicode[uchar(in[i])]);
    return rv;
}

QByteArray QTextCodecIBM852::convertFromUnicode(const QChar *in, int length, ConverterState *) const
{
    QByteArray rv;
    rv.reserve(length);
    for (int i = 0; i < length; ++i) {
        const ushort u = in[i].unicode();
        if (u == '\n')
            rv += "\r\n";
        else
            rv += byteOf(u);
    }
    return rv;
}

bool QTextCodecIBM852::registerCodec()
{
    static QTextCodecIBM852 *s_codec = new QTextCodecIBM852; // Qt deletes registered codecs
    const bool ours = QTextCodec::codecForName("IBM852") == s_codec;
    if (!ours)
        qWarning() << "QTextCodecIBM852::registerCodec another codec serves IBM852";
    return ours;
}
