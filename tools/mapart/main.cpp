// Draws the route map picture from the network tables into one PNG file and
// writes the table of its line strokes; the build embeds both into the core
// as :/map/route_map.png and :/map/route_map_strokes.tsv.
#include "tools/mapart/MapArt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 7 || std::strcmp(argv[1], "--data") != 0 || std::strcmp(argv[3], "--out") != 0
        || std::strcmp(argv[5], "--strokes") != 0) {
        std::fprintf(stderr, "usage: quorel-mapart --data NETWORK_DIR --out FILE.png --strokes FILE.tsv\n");
        return 2;
    }
    // The type needs the font machinery, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    mapart::NetworkInput input;
    QString error;
    if (!mapart::readNetwork(QString::fromLocal8Bit(argv[2]), input, error)) {
        std::fprintf(stderr, "quorel-mapart: %s\n", qPrintable(error));
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[4]);
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!mapart::drawRouteMap(input).save(out, "PNG")) {
        std::fprintf(stderr, "quorel-mapart: cannot write %s\n", argv[4]);
        return 1;
    }
    QFile strokes(QString::fromLocal8Bit(argv[6]));
    if (!strokes.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || strokes.write(mapart::strokeTable(input).toUtf8()) < 0) {
        std::fprintf(stderr, "quorel-mapart: cannot write %s\n", argv[6]);
        return 1;
    }
    return 0;
}
