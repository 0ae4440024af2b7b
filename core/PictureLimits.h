#pragma once
// What a picture file may claim before it is decoded, so that a damaged or
// hostile file (a few hundred bytes claiming a huge picture or a huge
// chunk) cannot make a reader allocate gigabytes or work for seconds.

#include <QSize>
#include <QString>

namespace PictureLimits {

// The most pixels a decoded picture may have. Every picture ends up in 32
// bits, and the image reader's allocation limit counts the bytes of the
// file's own depth (a 1-bit picture within it is 32 times that converted).
qint64 mostDecodedPixels();

// The most pixels a file may claim even where it is decoded at a reduced
// size (JPEG): a progressive JPEG keeps the whole picture's coefficients in
// memory. Camera photos stay below it.
constexpr qint64 kMostClaimedPixels = 64LL * 1024 * 1024;

bool fits(QSize claimed, QSize decoded);

// Why the file should not be handed to an image reader, or empty: a PNG
// chunk claiming more bytes than the file holds (the PNG library allocates
// and clears what a chunk claims before it finds the file short).
QString damagedStructure(const QString& path);

}  // namespace PictureLimits
