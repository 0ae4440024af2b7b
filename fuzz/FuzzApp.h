#pragma once
// The Qt application a target needs before it can read pictures or fonts,
// made once for the whole run and drawing off the screen.

#include <QGuiApplication>

inline void startOffscreenGui()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app)
}
