// The files beside the database: train pictures, door frames, sound files,
// album pictures; missing, broken, huge or of another kind.

#include "BadInput.h"

#include "album/ThumbnailMaker.h"

#include <QBuffer>
#include <QtEndian>

using namespace badinput;

namespace {

// A BMP header that claims width x height pixels, followed by a few bytes.
QByteArray bitmapClaiming(qint32 width, qint32 height)
{
    QByteArray b(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54 + 64);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    return b + QByteArray(64, '\x33');
}

QByteArray pngOf(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct FileCase {
    const char* name;
    const char* file;  // below the program folder; removed when bytes is null
    QByteArray bytes;
    const char* box;  // a part of every box shown, or nullptr: no box at all
};

}  // namespace

// Pictures and door frames are loaded when a train is sent in: each train
// that finds its file missing or unreadable ends that tick with one box
// naming the file; the train does not come, the next tick runs. Sounds are
// optional output: a missing or broken one plays nothing and says nothing.
TEST(BadFiles, PicturesAndSoundsThatAreMissingOrBroken)
{
    const QVector<FileCase> cases = {
        {"train picture missing", "Train/t.dat", QByteArray(), "t.dat"},
        {"train picture empty", "Train/t.dat", QByteArray(""), "Bitmap image is not valid"},
        {"train picture junk", "Train/t.dat", QByteArray(5000, '\x7f'), "Bitmap image is not valid"},
        {"train picture a PNG", "Train/t.dat", pngOf(600, 58), "Bitmap image is not valid"},
        // What the file holds is shown, the rest of the picture stays blank.
        {"train picture cut short", "Train/t.dat", bitmapClaiming(600, 58), nullptr},
        {"train picture claiming 60000 x 60000", "Train/t.dat", bitmapClaiming(60000, 60000),
         "Bitmap image is not valid"},
        {"train picture a folder", "Train/t.dat/", QByteArray(""), "t.dat"},
        {"door frame missing", "Train/Door/t_5.dat", QByteArray(), "t_5.dat"},
        {"door frame junk", "Train/Door/t_0.dat", QByteArray("BM\x01\x02", 4), "Bitmap image is not valid"},
        {"door frame claiming 60000 x 60000", "Train/Door/t_10.dat", bitmapClaiming(60000, 60000),
         "Bitmap image is not valid"},
        {"run-in sound missing", "Sound/t_s.wav", QByteArray(), nullptr},
        {"run-in sound junk", "Sound/t_s.wav", QByteArray(3000, '\x01'), nullptr},
        {"door sound missing", "Sound/open2.wav", QByteArray(), nullptr},
        {"closing chime a folder", "Sound/close2.wav/", QByteArray(""), nullptr},
        {"no Sound folder", "Sound", QByteArray(), nullptr},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        StationFixture fixture;
        buildNetwork(fixture);
        writeFile(fixture.path("I_Quorel.ini"), kSettings);
        QString path = fixture.path(c.file);
        const bool folder = path.endsWith('/');
        if (folder)
            path.chop(1);
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (folder)
            QDir().mkpath(path);
        else if (!c.bytes.isNull())
            writeFile(path, c.bytes);
        ProgramRun run(fixture);
        const Outcome o = run.run();
        if (qEnvironmentVariableIsSet("QUOREL_BADINPUT_REPORT"))
            std::printf("%s | %s\n", c.name, qPrintable(o.summary()));
        if (c.box) {
            EXPECT_FALSE(o.boxes.isEmpty());
            for (const QString& box : o.boxes)
                EXPECT_TRUE(box.contains(c.box)) << box.toStdString();
        } else {
            EXPECT_TRUE(o.boxes.isEmpty()) << o.summary().toStdString();
        }
        expectNoStormAndNothingLost(o);
    }
}

// The album's pictures are the user's: a broken, empty, huge or foreign file
// in an album shows the grey placeholder and stays where it is.
TEST(BadFiles, AlbumPicturesThatCannotBeShownGetThePlaceholder)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.jpg", QByteArray("")},
        {"junk.png", QByteArray(4000, '\x01')},
        {"cut.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)},
        {"huge.bmp", bitmapClaiming(60000, 60000)},
        {"text.gif", QByteArray("GIF89a but not really")},
    };
    for (const auto& c : cases) {
        writeFile(dir.filePath(c.name), c.bytes);
        EXPECT_TRUE(album::ThumbnailMaker::decode(dir.filePath(c.name), QSize(120, 80)).isNull()) << c.name;
        EXPECT_EQ(readFile(dir.filePath(c.name)), c.bytes) << c.name;
    }
}

// No speech engine: the start-up's message and question, announcements off
// for the run and stored off, the voice kept; an engine without a single
// voice: the same start-up as with voices, nothing fails later. Trains,
// boards and sounds run either way.
TEST(BadFiles, NoSpeechEngineOrNoVoice)
{
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "an engine without voices" : "no engine");
        StationFixture fixture;
        buildNetwork(fixture);
        writeFile(fixture.path("I_Quorel.ini"), kSettings);
        ProgramRun run(fixture);
        run.host().speechEngine().installed = installed;
        run.host().speechEngine().voices.clear();
        const Outcome o = run.run();
        EXPECT_TRUE(o.boxes.isEmpty()) << o.summary().toStdString();
        EXPECT_TRUE(o.goodStationShown);
        EXPECT_TRUE(o.goodTrainHalted);
        const auto messages = run.host().log().ofKind("message");
        EXPECT_EQ(messages.size(), installed ? 0 : 1);
        EXPECT_EQ(run.host().log().ofKind("speak").isEmpty(), !installed);
        QByteArray expected = settingsAtG1();
        if (!installed) {
            expected.replace("S02=1", "S02=0");
            expected.replace("LANGUAGE_J=1", "LANGUAGE_J=0");
            expected.replace("LANGUAGE_E=1", "LANGUAGE_E=0");
        }  // with voices and without, VOICE=1 is kept for when the voice is back
        EXPECT_EQ(o.settings, expected);
    }
}
