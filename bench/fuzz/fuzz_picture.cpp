// libFuzzer target: any bytes offered as a picture from outside, decoded by PictureBound as the
// viewer does (as large as its budget allows) and as a bubble does (fitted), beside the header
// measurement itself.

#include "fuzzmain.h"
#include "picturebound.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QGuiApplication>("fuzz_picture");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzMain::bytes(data, size);
    const PictureBound::Canvas canvas = PictureBound::measure(bytes);
    const QImage shown = PictureBound::decode(bytes, QSize());
    // what was decoded never exceeds what the header let through
    if (!shown.isNull() && !PictureBound::admits(canvas))
        __builtin_trap();
    PictureBound::decode(bytes, QSize(400, 400));
    return 0;
}
