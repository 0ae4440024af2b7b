#include "hosts/real/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void placeOnScreen(QWidget& window, Placement how)
{
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame round the client area, once the window system has given one.
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    if (window.minimumSize() != window.maximumSize()) {
        const QSize room = area.size().shrunkBy(frame);
        const QSize fitting = window.size().boundedTo(room).expandedTo(window.minimumSize());
        if (fitting != window.size())
            window.resize(fitting);
    }
    const QSize outer = window.size().grownBy(frame);
    QPoint place = how == Placement::Centre ? area.center() - QPoint(outer.width() / 2, outer.height() / 2)
                                            : window.frameGeometry().topLeft();
    // Clamped to the right and bottom first, then to the left and top, so
    // that a window larger than the area keeps its title bar on the screen.
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - outer.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - outer.height())));
    // A top-level window's position is that of its frame.
    window.move(place);
}
