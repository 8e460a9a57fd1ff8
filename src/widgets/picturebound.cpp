#include "picturebound.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {

// passes of a progressive JPEG's decoder over its pixels, summed over its scans
constexpr qint64 MaxScanWork = 400LL * 1000 * 1000;
// decisions kept: refusals are a few bytes each, pictures are counted by their size
constexpr int MaxRefusalsKept = 4096;
constexpr int MaxShownKeptBytes = 64 * 1024 * 1024;

// Bytes of the header, read with their bounds checked: a value past the end reads as 0 and marks
// the reader short.
class Bytes
{
public:
    explicit Bytes(const QByteArray &data) : m_data(data) {}
    int size() const { return m_data.size(); }
    quint32 u8(int at) const
    {
        if (at < 0 || at >= m_data.size()) {
            m_short = true;
            return 0;
        }
        return quint8(m_data.at(at));
    }
    quint32 be16(int at) const { return u8(at) << 8 | u8(at + 1); }
    quint32 le16(int at) const { return u8(at) | u8(at + 1) << 8; }
    quint32 le24(int at) const { return le16(at) | u8(at + 2) << 16; }
    quint32 be32(int at) const { return be16(at) << 16 | be16(at + 2); }
    quint32 le32(int at) const { return le16(at) | le16(at + 2) << 16; }
    bool startsWith(const char *text, int at = 0) const { return m_data.mid(at, int(qstrlen(text))) == text; }
    bool isShort() const { return m_short; }

private:
    const QByteArray &m_data;
    mutable bool m_short = false;
};

void grow(QSize &canvas, qint64 width, qint64 height)
{
    canvas.setWidth(int(qMax<qint64>(canvas.width(), qMin<qint64>(width, 1 << 30))));
    canvas.setHeight(int(qMax<qint64>(canvas.height(), qMin<qint64>(height, 1 << 30))));
}

void measurePng(const Bytes &b, PictureBound::Canvas &c)
{
    if (!b.startsWith("IHDR", 12))
        return void(c.fault = QStringLiteral("no IHDR chunk first"));
    c.size = QSize(0, 0);
    grow(c.size, b.be32(16), b.be32(20));
    c.frames = 1;
    // sixteen bits a channel are decoded as sixteen bits a channel
    c.bytesPerPixel = b.u8(24) == 16 ? 8 : 4;
}

// Walks a GIF's blocks: the logical screen and every frame's place and size. The decoder composes
// each frame on a canvas of the screen's size, or of the frame's extent where that is larger.
void measureGif(const Bytes &b, PictureBound::Canvas &c)
{
    c.size = QSize(0, 0);
    grow(c.size, b.le16(6), b.le16(8));
    int at = 13;
    if (b.u8(10) & 0x80)
        at += 3 * (1 << ((b.u8(10) & 7) + 1));
    const auto skipSubBlocks = [&b](int at) {
        while (at < b.size()) {
            const int length = int(b.u8(at));
            at += 1 + length;
            if (length == 0)
                break;
        }
        return at;
    };
    while (at < b.size()) {
        const quint32 introducer = b.u8(at);
        if (introducer == 0x2C) {
            grow(c.size, qint64(b.le16(at + 1)) + b.le16(at + 5), qint64(b.le16(at + 3)) + b.le16(at + 7));
            ++c.frames;
            const quint32 flags = b.u8(at + 9);
            at += 10;
            if (flags & 0x80)
                at += 3 * (1 << ((flags & 7) + 1));
            at = skipSubBlocks(at + 1); // after the LZW code size
        } else if (introducer == 0x21) {
            at = skipSubBlocks(at + 2);
        } else {
            break; // the trailer, or bytes the decoder stops at
        }
    }
}

bool isStandalone(quint32 marker)
{
    return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks a JPEG's markers: the frame's size and components, and its scans, each of which a
// progressive decoder applies to the whole picture.
void measureJpeg(const Bytes &b, PictureBound::Canvas &c)
{
    c.size = QSize(0, 0);
    c.scans = 0;
    bool progressive = false;
    int components = 1;
    int at = 2;
    while (at + 1 < b.size()) {
        if (b.u8(at) != 0xFF) {
            ++at; // bytes between markers: the decoder skips them too
            continue;
        }
        const quint32 marker = b.u8(at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (isStandalone(marker)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9)
            break;
        const int length = int(b.be16(at + 2));
        if (length < 2)
            break;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            grow(c.size, b.be16(at + 7), b.be16(at + 5));
            components = qMax(components, int(b.u8(at + 9)));
            progressive = progressive || (marker & 0x03) == 0x02 || (marker & 0x03) == 0x03;
            c.frames = 1;
        }
        at += 2 + length;
        if (marker == 0xDA) {
            ++c.scans;
            // the coded data up to the next marker that is not a restart or a stuffed 0xFF
            while (at + 1 < b.size()) {
                if (b.u8(at) == 0xFF) {
                    const quint32 next = b.u8(at + 1);
                    if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                        break;
                }
                ++at;
            }
        }
    }
    c.scans = qMax(1, c.scans);
    // one baseline scan is decoded row by row, and at a reduced size when asked; anything else
    // keeps every coefficient of the whole picture (two bytes per pixel and component)
    c.scalable = !progressive && c.scans == 1;
    if (!c.scalable)
        c.bytesPerPixel = 4 + 2 * qBound(1, components, 4);
}

void measureBmp(const Bytes &b, PictureBound::Canvas &c)
{
    c.size = QSize(0, 0);
    const quint32 header = b.le32(14);
    if (header == 12) {
        grow(c.size, b.le16(18), b.le16(20));
    } else {
        // the height is negative for a picture stored top down
        grow(c.size, qAbs(qint64(qint32(b.le32(18)))), qAbs(qint64(qint32(b.le32(22)))));
    }
    c.frames = 1;
}

void measureWebp(const Bytes &b, PictureBound::Canvas &c)
{
    c.size = QSize(0, 0);
    c.frames = 1;
    if (b.startsWith("VP8X", 12)) {
        grow(c.size, qint64(b.le24(24)) + 1, qint64(b.le24(27)) + 1);
        // an animation is composed on the canvas beside the frame being decoded
        if (b.u8(20) & 0x02)
            c.frames = 2;
    } else if (b.startsWith("VP8L", 12)) {
        const quint32 bits = b.le32(21);
        grow(c.size, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    } else if (b.startsWith("VP8 ", 12)) {
        grow(c.size, b.le16(26) & 0x3FFF, b.le16(28) & 0x3FFF);
    } else {
        c.fault = QStringLiteral("no VP8 chunk first");
    }
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2 pixels").arg(size.width()).arg(size.height());
}

} // namespace

PictureBound::Canvas PictureBound::measure(const QByteArray &bytes)
{
    const Bytes b(bytes);
    Canvas c;
    if (b.startsWith("\x89PNG\r\n\x1a\n")) {
        c.format = "png";
        measurePng(b, c);
    } else if (b.startsWith("\xff\xd8\xff")) {
        c.format = "jpeg";
        measureJpeg(b, c);
    } else if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) {
        c.format = "gif";
        measureGif(b, c);
    } else if (b.startsWith("BM")) {
        c.format = "bmp";
        measureBmp(b, c);
    } else if (b.startsWith("RIFF") && b.startsWith("WEBP", 8)) {
        c.format = "webp";
        measureWebp(b, c);
    } else {
        c.fault = QStringLiteral("not a picture of a format shown here");
        return c;
    }
    if (c.fault.isEmpty() && b.isShort() && c.size.isEmpty())
        c.fault = QStringLiteral("its header is cut short");
    return c;
}

bool PictureBound::admits(const Canvas &canvas, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!canvas.fault.isEmpty())
        return refuse(canvas.fault);
    if (canvas.format.isEmpty() || canvas.size.isEmpty())
        return refuse(QStringLiteral("no size in its header"));
    const qint64 pixels = qint64(canvas.size.width()) * canvas.size.height();
    if (canvas.scalable)
        return pixels <= MaxScaledSourcePixels
                   || refuse(sizeText(canvas.size) + QStringLiteral(": too large to decode"));
    // counted in pixels first: a header can declare sides whose product of bytes overflows
    const qint64 bytes = pixels > MaxDecodedBytes ? MaxDecodedBytes + 1
                                                  : pixels * canvas.bytesPerPixel * (canvas.frames > 1 ? 2 : 1);
    if (bytes > MaxDecodedBytes)
        return refuse(sizeText(canvas.size) + (canvas.frames > 1 ? QStringLiteral(" in %1 frames").arg(canvas.frames) : QString())
                      + QStringLiteral(": too large to decode"));
    if (pixels * qMin(canvas.scans, 1 << 20) > MaxScanWork)
        return refuse(sizeText(canvas.size) + QStringLiteral(" in %1 scans: too slow to decode").arg(canvas.scans));
    return true;
}

QImage PictureBound::decode(const QByteArray &bytes, const QSize &fit, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QImage();
    };
    if (bytes.size() > MaxFileBytes)
        return refuse(QStringLiteral("%1 bytes: too large a picture file").arg(bytes.size()));
    const Canvas canvas = measure(bytes);
    QString why;
    if (!admits(canvas, &why))
        return refuse(why);

    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // the format this class measured, and no other reader guessed from the content
    QImageReader reader(&buffer, canvas.format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    QSize bounding = fit.isValid() && !fit.isEmpty() ? fit : QSize(MaxShownSide, MaxShownSide);
    const qint64 pixels = qint64(canvas.size.width()) * canvas.size.height();
    const qint64 allowed = MaxDecodedBytes / 4;
    if (canvas.scalable && pixels > allowed) {
        // what it is decoded at must itself be within the budget
        const double factor = std::sqrt(double(allowed) / double(pixels));
        bounding = bounding.boundedTo(QSize(int(canvas.size.width() * factor), int(canvas.size.height() * factor)));
    }
    // the canvas, not the frame: a GIF's frame is drawn on its whole canvas and scaled with it
    if (canvas.size.width() > bounding.width() || canvas.size.height() > bounding.height())
        reader.setScaledSize(canvas.size.scaled(bounding, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return refuse(reader.errorString());
    // turned by its orientation after it was scaled: fitted again
    if (fit.isValid() && !fit.isEmpty() && (image.width() > fit.width() || image.height() > fit.height()))
        image = image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage PictureBound::decodeFile(const QString &path, const QSize &fit, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return QImage();
    }
    if (file.size() > MaxFileBytes) {
        if (reason)
            *reason = QStringLiteral("%1 bytes: too large a picture file").arg(file.size());
        return QImage();
    }
    return decode(file.readAll(), fit, reason);
}

// ---- the GUI thread's side ---------------------------------------------------------------------

PictureBound::PictureBound(QObject *parent)
    : QObject(parent), m_pool(new QThreadPool(this)), m_shown(MaxShownKeptBytes)
{
    qRegisterMetaType<PictureBound::Picture>();
    // two at a time: a conversation full of pictures leaves the other threads' work its cores
    m_pool->setMaxThreadCount(2);
}

PictureBound *PictureBound::instance()
{
    static QPointer<PictureBound> bound;
    if (!bound)
        bound = new PictureBound(QCoreApplication::instance());
    return bound;
}

QString PictureBound::keyOf(const QString &path, const QSize &fit, qint64 *bytes)
{
    const QFileInfo info(path);
    *bytes = info.size();
    return info.absoluteFilePath() + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n') +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n') +
           QString::number(fit.width()) + QLatin1Char('x') + QString::number(fit.height());
}

PictureBound::Picture PictureBound::request(const QString &path, const QSize &fit)
{
    Picture picture;
    picture.path = path;
    const QString key = keyOf(path, fit, &picture.bytes);
    if (const QImage *image = m_shown.object(key)) {
        picture.state = State::Ready;
        picture.image = *image;
        return picture;
    }
    const auto refused = m_refused.constFind(key);
    if (refused != m_refused.constEnd()) {
        picture.state = State::Refused;
        picture.reason = *refused;
        return picture;
    }
    if (m_running.contains(key))
        return picture;
    m_running.insert(key);
    auto *watcher = new QFutureWatcher<Picture>(this);
    connect(watcher, &QFutureWatcher<Picture>::finished, this, [this, watcher, key, fit] {
        watcher->deleteLater();
        Picture done = watcher->result();
        m_running.remove(key);
        if (done.state == State::Ready) {
            const qint64 cost = done.image.sizeInBytes();
            if (cost <= MaxShownKeptBytes / 4)
                m_shown.insert(key, new QImage(done.image), int(cost));
        } else {
            if (m_refused.size() >= MaxRefusalsKept)
                m_refused.clear();
            m_refused.insert(key, done.reason);
            qDebug() << "PictureBound::request" << "not shown as a picture:" << done.path << done.reason;
        }
        emit settled(done.path, fit, done);
    });
    watcher->setFuture(QtConcurrent::run(m_pool, [path, fit, bytes = picture.bytes] {
        Picture done;
        done.path = path;
        done.bytes = bytes;
        done.image = decodeFile(path, fit, &done.reason);
        done.state = done.image.isNull() ? State::Refused : State::Ready;
        return done;
    }));
    return picture;
}

void PictureBound::decodeLater(QObject *context, const QByteArray &bytes, const QSize &fit,
                               const std::function<void(const QImage &, const QString &)> &done)
{
    struct Result {
        QImage image;
        QString reason;
    };
    PictureBound *bound = instance();
    auto *watcher = new QFutureWatcher<Result>(bound);
    QPointer<QObject> receiver(context);
    connect(watcher, &QFutureWatcher<Result>::finished, bound, [watcher, receiver, done] {
        watcher->deleteLater();
        const Result result = watcher->result();
        if (receiver)
            done(result.image, result.reason);
    });
    watcher->setFuture(QtConcurrent::run(bound->m_pool, [bytes, fit] {
        Result result;
        result.image = decode(bytes, fit, &result.reason);
        return result;
    }));
}

QString PictureBound::asFileHtml(const QString &path, qint64 bytes, const QString &icon)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringLiteral("<img src=\"") + icon.toHtmlEscaped() + QStringLiteral("\" alt=\"\"><br>") + name.toHtmlEscaped() +
           QStringLiteral("&nbsp;(") + QLocale().formattedDataSize(bytes).toHtmlEscaped() + QLatin1Char(')');
}

void PictureBound::forget()
{
    m_shown.clear();
    m_refused.clear();
}
