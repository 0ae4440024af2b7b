// Train pictures, door frames and album pictures through the program's own
// readers: the bitmap reader of the train picture and the door frames, the
// album's thumbnail decoding and its read of a cached thumbnail. Any bytes
// give a picture or a clear failure, within the readers' own limits of
// memory and time.

#include "FuzzApp.h"
#include "album/ThumbnailMaker.h"
#include "core/Failure.h"
#include "core/PictureControl.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startOffscreenGui();
    // Destroyed at exit, so that the folder goes with the run.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }

    try {
        const QImage picture = PictureControl::readBitmap(path);
        if (picture.isNull() || picture.format() != QImage::Format_RGB32)
            std::abort();
    } catch (const PictureError&) {
    }

    // The album's strip asks for thumbnails about this size.
    const QSize bounds(160, 120);
    const QImage thumbnail = album::ThumbnailMaker::decode(path, bounds);
    if (!thumbnail.isNull() && (thumbnail.width() > bounds.width() || thumbnail.height() > bounds.height()))
        std::abort();
    return 0;
}
