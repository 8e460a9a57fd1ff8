#pragma once
// The one way a picture from outside (a received file, a file the user picks, the clipboard, an
// answer of the PBX's web module) becomes pixels. A file of a few bytes can declare any size, and
// a decoder allocates what the format lets it: a GIF is composed on a canvas as large as its
// logical screen and every frame's extent, whatever size the reader reports for the frame. So the
// header is read first, by this class's own parser of each format it shows (PNG, JPEG, GIF, BMP,
// WebP; every other format is shown as a file), and the largest canvas the format can make is
// measured against a budget before a pixel is decoded. Decoding runs off the GUI thread; what was
// decided about a file, shown or refused, is remembered, so the same bytes are never decoded twice
// nor handed to another loader.

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>

class QThreadPool;

class PictureBound : public QObject
{
    Q_OBJECT
public:
    // what one decode may allocate for its pixels (a copy made to scale or turn it comes on top)
    static constexpr qint64 MaxDecodedBytes = 64LL * 1024 * 1024;
    // a JPEG decoded at a reduced size never holds its full size, but its decoder walks it: at most
    // this many pixels declared
    static constexpr qint64 MaxScaledSourcePixels = 120LL * 1000 * 1000;
    // a picture file larger than this is shown as a file
    static constexpr qint64 MaxFileBytes = 48LL * 1024 * 1024;
    // the side a picture shown in a window is decoded at, at most
    static constexpr int MaxShownSide = 8192;

    // What a picture's header declares: its format as this class reads it, the largest canvas a
    // decoder of that format makes for it, and what one of its pixels costs there.
    struct Canvas {
        QByteArray format; // "png", "jpeg", "gif", "bmp", "webp"; empty: not a picture shown here
        QSize size;        // the canvas: for a GIF the logical screen and every frame's extent
        int frames = 0;    // frames seen (a GIF's or WebP's animation: at least 2)
        int bytesPerPixel = 4;
        bool scalable = false; // decodes at a reduced size without ever holding the full one
        int scans = 1;         // a progressive JPEG's scans, each a pass over the whole picture
        QString fault;         // why the header cannot be read; empty when it can
    };
    static Canvas measure(const QByteArray &bytes);

    // Whether a picture of that canvas may be decoded; reason says why not (for the user's log).
    static bool admits(const Canvas &canvas, QString *reason = nullptr);

    // The picture of bytes, decoded within the budget and no larger than fit (its shape kept; an
    // invalid fit: as large as the budget allows, at most MaxShownSide). Null, with the reason,
    // when refused or unreadable. Any thread; slow: never on the GUI thread.
    static QImage decode(const QByteArray &bytes, const QSize &fit, QString *reason = nullptr);
    // the same for a file, read whole when it is no larger than MaxFileBytes
    static QImage decodeFile(const QString &path, const QSize &fit, QString *reason = nullptr);

    // ---- the GUI thread's side: decoded in a pool of its own, remembered --------------------

    enum class State { Pending, Ready, Refused };
    struct Picture {
        State state = State::Pending;
        QImage image;   // Ready: the decoded picture
        QString reason; // Refused: why, in plain words for the log
        QString path;   // the file
        qint64 bytes = 0; // the file's size
    };

    static PictureBound *instance();

    // The picture of a file at fit as far as it is known: Ready or Refused when it was decided
    // before (for the file's present size and time), else Pending, and its decode is started (once).
    // settled() tells when a pending one is decided.
    Picture request(const QString &path, const QSize &fit);
    // The bytes of a picture that is no file (the clipboard, a network answer) decoded off the GUI
    // thread; done runs on the GUI thread with the picture or a null one and the reason, unless
    // context is gone by then.
    static void decodeLater(QObject *context, const QByteArray &bytes, const QSize &fit,
                            const std::function<void(const QImage &, const QString &)> &done);

    // A refused picture as a file: the icon (a "qrc:" or "file:" URL), the file's name and its
    // size, as rich text
    static QString asFileHtml(const QString &path, qint64 bytes,
                              const QString &icon = QStringLiteral("qrc:/Icons/fileTransfer/baseline_attachment_black_24.png"));

    // decodes waiting or running (for the tests)
    int pending() const { return m_running.size(); }
    // forgets every decision (for the tests)
    void forget();

signals:
    // a requested picture of path at fit was decided; picture holds it (also when too large to keep)
    void settled(const QString &path, const QSize &fit, const PictureBound::Picture &picture);

private:
    explicit PictureBound(QObject *parent = nullptr);
    static QString keyOf(const QString &path, const QSize &fit, qint64 *bytes);

    QThreadPool *m_pool;
    QCache<QString, QImage> m_shown;  // decoded pictures, by their size in bytes
    QHash<QString, QString> m_refused; // key -> reason
    QSet<QString> m_running;
};

Q_DECLARE_METATYPE(PictureBound::Picture)
