#pragma once
// The view scale at the start. Qt draws the windows at a scale factor it
// reads from the environment once, when the application is made: the factor
// is worked out here from the chosen scale and the screen, handed to Qt, and
// the environment put back afterwards, so that the programs the program
// opens (a browser, a file manager) see the desktop's own.

#include <QByteArray>
#include <QSize>

#include <vector>

namespace viewscale {

// The primary screen as the desktop gives it: its available area (the
// desktop less the panels) in device-independent pixels, and their ratio
// to the device's pixels (the desktop's scale).
struct ScreenArea {
    QSize available;
    qreal ratio = 1;
};

// The primary screen, read through a short-lived application of its own
// (the program's application cannot be made before its factor is known).
ScreenArea primaryScreenArea(int& argc, char** argv);

// The factor the windows are drawn at, in device pixels per pixel of their
// design: the chosen scale (per cent; 0 the desktop's own ratio), made
// smaller, in steps of 5 per cent, when the window, with room for its frame,
// would not fit the available area at it; never below 1.
qreal startFactor(int percent, const ScreenArea& screen, QSize window);

// Sets Qt's scale factor to factor for the application made next, unless it
// is the desktop's own; restore() puts back the environment as it was.
class FactorEnvironment {
public:
    FactorEnvironment(qreal factor, const ScreenArea& screen);
    void restore();

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    void set(const char* name, const QByteArray& value);
    std::vector<Saved> m_saved;
};

}  // namespace viewscale
