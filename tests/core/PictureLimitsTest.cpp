// Pictures that claim more than they hold: a progressive JPEG claiming
// 16000 x 16000 and a PNG text chunk claiming a gigabyte, each under a
// kilobyte, once cost the album's thumbnailing 2.3 s and 0.8 GB, and 1.8 s
// and 1 GB; a bitmap header claiming 11000 x 11000 (which the image reader
// refuses too) now says why. All are refused before decoding. The files are
// the fuzz targets' regression cases.

#include "core/PictureLimits.h"
#include "album/ThumbnailMaker.h"
#include "core/Failure.h"
#include "core/PictureControl.h"
#include "support/Paths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QString corpus(const char* name)
{
    return sourceFolder() + QStringLiteral("/fuzz/corpus/pictures/") + QString::fromLatin1(name);
}

}  // namespace

TEST(PictureLimits, AHugeClaimIsRefusedBeforeDecoding)
{
    for (const char* name : {"rle8_bitmap_claims_11000x11000.bmp", "oom_progressive_jpeg_claims_16000x16000.jpg",
                             "timeout_png_text_chunk_claims_1gb.png"})
        EXPECT_TRUE(album::ThumbnailMaker::decode(corpus(name), QSize(160, 120)).isNull()) << name;

    try {
        PictureControl::readBitmap(corpus("rle8_bitmap_claims_11000x11000.bmp"));
        FAIL() << "no PictureError";
    } catch (const PictureError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("11000 x 11000 pixels is too large")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(PictureLimits::damagedStructure(corpus("timeout_png_text_chunk_claims_1gb.png")).isEmpty());
}

TEST(PictureLimits, PicturesWithinTheLimitsStillDecode)
{
    // The seeds of the same corpus: a door frame, a small PNG, a progressive JPEG.
    EXPECT_EQ(PictureControl::readBitmap(corpus("door_frame.bmp")).format(), QImage::Format_RGB32);
    for (const char* name : {"small.png", "progressive.jpg", "small.tif", "small.gif"})
        EXPECT_FALSE(album::ThumbnailMaker::decode(corpus(name), QSize(160, 120)).isNull()) << name;
    EXPECT_TRUE(PictureLimits::damagedStructure(corpus("small.png")).isEmpty());
    // A camera photo's size is within both limits; a 1-bit picture within the
    // reader's byte limit but 32 times that in 32 bits is not.
    EXPECT_TRUE(PictureLimits::fits(QSize(8000, 6000), QSize(160, 120)));
    EXPECT_FALSE(PictureLimits::fits(QSize(8000, 6000), QSize(8000, 6000)));
    EXPECT_FALSE(PictureLimits::fits(QSize(30000, 30000), QSize(30000, 30000)));
    EXPECT_FALSE(PictureLimits::fits(QSize(16000, 16000), QSize(2000, 2000)));
}
