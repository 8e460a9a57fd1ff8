#pragma once
// What the video tests share: settings in a folder of this run, cameras allowed, a look at the
// colours of an area's picture, and the streams of the loopback RTSP server.

#include "appglobals.h"
#include "rtspserverprocess.h"
#include "vlc.h"

#include <QCoreApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace VideoFixture {

// the grounds of the server's "/cam1" .. "/cam4" streams
inline QRgb ground(int cam)
{
    static const QRgb grounds[4] = {qRgb(0xe5, 0x39, 0x35), qRgb(0x43, 0xa0, 0x47), qRgb(0x1e, 0x88, 0xe5),
                                    qRgb(0xfd, 0xd8, 0x35)};
    return grounds[(cam - 1) & 3];
}

// share of the picture's pixels close to colour
inline double shareOf(const QImage &picture, QRgb colour)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || image.width() < 2 || image.height() < 2)
        return 0;
    qint64 near = 0;
    for (int y = 0; y < image.height(); y += 2) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = line[x];
            near += qAbs(qRed(p) - qRed(colour)) < 40 && qAbs(qGreen(p) - qGreen(colour)) < 40 &&
                    qAbs(qBlue(p) - qBlue(colour)) < 40;
        }
    }
    return double(near) / ((image.height() / 2) * (image.width() / 2));
}

// installation settings of this run only; cameras allowed; the media framework started
inline void prepare(const QTemporaryDir &dir)
{
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerVideoTest"));
    AppGlobals::setCameraAllowed(true);
    Vlc::initialise();
    QTRY_VERIFY_WITH_TIMEOUT(Vlc::isInitialised(), 30000);
}

inline void clearSettings()
{
    QSettings settings;
    settings.clear();
}

} // namespace VideoFixture
