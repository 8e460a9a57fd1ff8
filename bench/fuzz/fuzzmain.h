#pragma once
// What every libFuzzer target of the program shares: an application object made once (the
// offscreen platform where pictures or documents are laid out), logs off, and the input as text.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzMain {

template <typename App>
void makeApplication(const char *name)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.critical=false;*.info=false");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(name), nullptr};
    // never destroyed: a fuzzing run ends with exit(), and an application torn down then (its
    // screens, its GL contexts) crashes or leaks in the platform plugin, not in the code fuzzed
    static App *app = new App(argc, argv);
    Q_UNUSED(app)
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
}

} // namespace FuzzMain
