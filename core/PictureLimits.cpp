/*
 * Checks what a picture file claims before it is decoded: fits tests a claimed and a decoded size
 * against two pixel caps, and damagedStructure walks a PNG's chunk headers looking for one that
 * runs past the file's end.
 */
#include "core/PictureLimits.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace PictureLimits {

qint64 mostDecodedPixels()
{
    // The allocation limit is in megabytes; dividing by the 4 bytes of a 32-bit pixel gives
    // pixels, so 256 MB allows 67,108,864 pixels.
    return qint64(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
}

bool fits(QSize claimed, QSize decoded)
{
    auto pixels = [](QSize s) { return qint64(s.width()) * qint64(s.height()); };
    return claimed.isValid() && decoded.isValid() && pixels(claimed) <= kMostClaimedPixels
        && pixels(decoded) <= mostDecodedPixels();
}

QString damagedStructure(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(8) != QByteArrayLiteral("\x89PNG\r\n\x1a\n"))
        return {};
    const qint64 size = file.size();
    qint64 pos = 8;
    while (pos + 12 <= size) {
        if (!file.seek(pos))
            return {};
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            return {};
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        // Each chunk has 12 bytes of length, type and CRC around its data, so its data must fit in
        // what remains after those.
        if (length > size - pos - 12)
            return QStringLiteral("PNG chunk %1 claims %2 bytes, the file holds %3")
                .arg(QString::fromLatin1(head.mid(4, 4).toHex()))
                .arg(length)
                .arg(size - pos - 12);
        if (head.mid(4, 4) == "IEND")
            break;
        pos += 12 + length;
    }
    return {};
}

}  // namespace PictureLimits
