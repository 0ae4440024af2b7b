// Draws the train pictures and door frames of the fleet into the program
// folder: Train/<IMAGE>.dat and Train/Door/<IMAGE>_<n>.dat, Windows bitmaps.
#include "tools/fleet/Fleet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <cstdio>

namespace {

// Prints the expected command line and returns exit status 2, which keeps bad usage apart from the
// status 1 of a failed read or write.
int usage()
{
    std::fprintf(stderr, "usage: quorel-trainart --fleet FLEET.tsv --out TRAIN_DIR [--stamp FILE]\n");
    return 2;
}

bool save(const QImage& img, const QString& path)
{
    // The program loads these as bitmaps whatever the extension says.
    if (img.save(path, "BMP"))
        return true;
    std::fprintf(stderr, "quorel-trainart: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString fleetPath, outDir, stamp;
    const QStringList args = app.arguments();
    // Arguments are read as option and value pairs from index 1. An unknown option ends the run
    // with usage, and a last option with no value after it is not read.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--fleet"))
            fleetPath = args[i + 1];
        else if (args[i] == QLatin1String("--out"))
            outDir = args[i + 1];
        else if (args[i] == QLatin1String("--stamp"))
            stamp = args[i + 1];
        else
            return usage();
    }
    if (fleetPath.isEmpty() || outDir.isEmpty())
        return usage();
    QString error;
    const QList<fleet::Train> trains = fleet::readFleet(fleetPath, &error);
    if (trains.isEmpty()) {
        // readFleet can return an empty list without setting error, and that case is reported as
        // an empty fleet. Both cases return 1 before any folder is made.
        std::fprintf(stderr, "quorel-trainart: %s\n", qPrintable(error.isEmpty() ? "empty fleet" : error));
        return 1;
    }
    // mkpath makes the output folder and its Door subfolder in one call, and it also succeeds when
    // they already exist.
    if (!QDir().mkpath(outDir + QLatin1String("/Door"))) {
        std::fprintf(stderr, "quorel-trainart: cannot create %s/Door\n", qPrintable(outDir));
        return 1;
    }
    // A picture shared by two lines is drawn once; both rows must describe it alike.
    QHash<QString, QString> drawn;
    for (const fleet::Train& t : trains) {
        // These are the fields that rows sharing a picture must agree on, joined with spaces. A
        // missing second band is written as "-" so that two such rows still compare equal.
        const QString geometry = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                     .arg(t.cars)
                                     .arg(t.carMetres)
                                     .arg(t.doors)
                                     .arg(t.body.name(), t.band.name(), t.band2.isValid() ? t.band2.name() : "-",
                                          t.front.name());
        // A picture already drawn is skipped when this row gives the same fields as the first row,
        // and it stops the run when the fields differ.
        if (drawn.contains(t.image)) {
            if (drawn[t.image] != geometry) {
                std::fprintf(stderr, "quorel-trainart: picture %s is described in two ways\n", qPrintable(t.image));
                return 1;
            }
            continue;
        }
        drawn.insert(t.image, geometry);
        // The first failed write ends the run with status 1, and the files written before it stay
        // on disk.
        if (!save(fleet::drawTrain(t), outDir + u'/' + t.image + QLatin1String(".dat")))
            return 1;
        // Frames are numbered from 0 to kFrameCount − 1, so with a kFrameCount of 3 a picture gets
        // IMAGE_0, IMAGE_1 and IMAGE_2.
        for (int n = 0; n < fleet::kFrameCount; ++n)
            if (!save(fleet::drawDoorFrame(t, n), QStringLiteral("%1/Door/%2_%3.dat").arg(outDir, t.image).arg(n)))
                return 1;
    }
    // The stamp is written only after every picture has been saved, so it appears only for a
    // complete run. A stamp file that cannot be opened fails the run with status 1 and no message.
    if (!stamp.isEmpty()) {
        QFile f(stamp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        f.write(QByteArray::number(drawn.size()) + " pictures\n");
    }
    // drawn.size() counts distinct pictures, not fleet rows. It is cast to long long to match
    // %lld.
    std::printf("quorel-trainart: %lld pictures with %d door frames each in %s\n", static_cast<long long>(drawn.size()),
                fleet::kFrameCount, qPrintable(outDir));
    return 0;
}
