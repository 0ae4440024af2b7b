// Draws the information window's logo into a file (the build embeds it into
// the core as :/info/logo.png), or with --icon the program's icon at one
// size of the desktop's icon theme.
#include "tools/logoart/LogoArt.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const bool logo = argc == 3 && std::strcmp(argv[1], "--out") == 0;
    const bool icon = argc == 5 && std::strcmp(argv[1], "--out") == 0 && std::strcmp(argv[3], "--icon") == 0;
    const int size = icon ? std::atoi(argv[4]) : 0;
    if ((!logo && !icon) || (icon && (size < 16 || size > 1024))) {
        std::fprintf(stderr, "usage: quorel-logoart --out FILE.png [--icon SIZE]\n");
        return 2;
    }
    // Fonts need an application; the build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QImage image = icon ? logoart::drawIcon(size) : logoart::drawLogo();
    if (!QDir().mkpath(QFileInfo(out).absolutePath()) || !image.save(out, "PNG")) {
        std::fprintf(stderr, "quorel-logoart: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
