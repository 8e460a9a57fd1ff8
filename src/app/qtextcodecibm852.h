#pragma once
// The PBX's code page "IBM852": Latin-1 with the Polish letters at their code page 852 places,
// 0xC4 as the em dash, and CR LF line ends when encoding.
//
// Creating the codec registers it with Qt. Qt's ICU codecs also know "IBM852" (with a different
// table), and Qt caches the first codec it hands out for a name, so registerCodec() must run
// before anything asks Qt for that name.

#include <QTextCodec>

class QTextCodecIBM852 : public QTextCodec
{
public:
    QTextCodecIBM852() = default;
    ~QTextCodecIBM852() override = default;

    QByteArray name() const override;
    QList<QByteArray> aliases() const override;
    int mibEnum() const override;

    // creates the one instance of the process (Qt owns it); true when Qt now returns it for
    // "IBM852"
    static bool registerCodec();

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override;
    QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *state) const override;
};
