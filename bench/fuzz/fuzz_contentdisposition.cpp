// libFuzzer target: what the web module says of a file it sends: the "Content-Disposition" of an
// update installer and of a recording (the names the program would save them under) and the
// installer check of the answer's first bytes.

#include "chatterlyhttpupdate.h"
#include "fuzzmain.h"
#include "playwidget.h"

#include <QRegularExpression>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzMain::makeApplication<QCoreApplication>("fuzz_contentdisposition");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzMain::bytes(data, size);
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._-]{1,200}$"));
    // an installer's name stays a plain name inside the update folder
    const QString installer = ChatterlyHttpUpdate::installerName(bytes);
    if (!safe.match(installer).hasMatch() || installer.startsWith(QLatin1Char('.')))
        std::abort();
    ChatterlyHttpUpdate::namesFile(bytes);
    // a recording's name offered in the save dialog names no folder, nor the one above
    const QString recording = PlayWidget::fileNameOfDisposition(bytes);
    if (recording.contains(QLatin1Char('/')) || recording.contains(QLatin1Char('\\'))
        || recording == QLatin1String(".") || recording == QLatin1String(".."))
        std::abort();
    // the same bytes as the start of an answer: text of any code page is never an installer
    const bool text = ChatterlyHttpUpdate::looksLikeText(bytes.left(ChatterlyHttpUpdate::sniffBytes));
    bool control = false;
    for (const char c : bytes.left(ChatterlyHttpUpdate::sniffBytes)) {
        const uchar u = uchar(c);
        control = control || (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1b) || u == 0x7f;
    }
    if (!control && !text)
        std::abort();
    return 0;
}
