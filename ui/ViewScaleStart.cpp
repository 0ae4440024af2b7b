#include "ui/ViewScaleStart.h"

#include "forms/ViewScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace viewscale {

namespace {

// Room for the window system's frame round the client area, in device
// pixels: the sides and the title bar.
constexpr QSize kFrameRoom{16, 48};
constexpr qreal kStep = 0.05;

}  // namespace

ScreenArea primaryScreenArea(int& argc, char** argv)
{
    QGuiApplication screens(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->availableGeometry().size(), screen->devicePixelRatio()};
}

qreal startFactor(int percent, const ScreenArea& screen, QSize window)
{
    const qreal wanted = percent == kDesktop ? screen.ratio : percent / 100.0;
    if (screen.available.isEmpty() || window.isEmpty())
        return std::max<qreal>(1, wanted);
    const qreal width = screen.available.width() * screen.ratio - kFrameRoom.width();
    const qreal height = screen.available.height() * screen.ratio - kFrameRoom.height();
    const qreal fitting = std::min(width / window.width(), height / window.height());
    if (wanted <= fitting)
        return std::max<qreal>(1, wanted);
    // Whole steps, a hair's breadth kept for the rounding of 1.6 and the like.
    return std::max<qreal>(1, std::floor(fitting / kStep + 1e-6) * kStep);
}

FactorEnvironment::FactorEnvironment(qreal factor, const ScreenArea& screen)
{
    if (std::abs(factor - screen.ratio) < 1e-3)
        return;  // the desktop's own
    // The factor alone, without the desktop's: Qt multiplies the two.
    set("QT_ENABLE_HIGHDPI_SCALING", "0");
    set("QT_SCREEN_SCALE_FACTORS", QByteArray());
    set("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 4));
}

void FactorEnvironment::set(const char* name, const QByteArray& value)
{
    m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

void FactorEnvironment::restore()
{
    for (const Saved& saved : m_saved) {
        if (saved.wasSet)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
    m_saved.clear();
}

}  // namespace viewscale
