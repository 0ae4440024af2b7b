/*
 * Gives scroll bars their own look through one shared proxy style over Fusion. Fusion still
 * decides where the arrow buttons, track and thumb lie and how the mouse works them.
 * drawComplexControl repaints only the scroll bar: a white track, raised grey buttons with arrows,
 * and a bevelled grey thumb that turns blue under the mouse. styleSceneScrollBar applies the
 * style, turns on hover events so the part under the mouse repaints, and fixes the bar at 12
 * pixels high.
 */
#include "ui/ScrollBarLook.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

// Draws the scroll bar itself; where its parts lie and how the mouse works
// them stays the base style's.
class SceneBarStyle : public QProxyStyle {
public:
    static inline const QColor kHotThumb{0x5A, 0x82, 0xC8};
    static inline const QColor kHotButton{0xC8, 0xDC, 0xFA};

    // The base style supplies the rectangles of the parts that the drawing below fills.
    SceneBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* p,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // Other complex controls, or an option that is not a slider's, go to the base style
        // unchanged.
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, p, widget);
            return;
        }
        p->save();
        p->fillRect(option->rect, Qt::white);
        const bool horizontal = bar->orientation == Qt::Horizontal;
        const QRect sub = subControlRect(control, option, SC_ScrollBarSubLine, widget);
        const QRect add = subControlRect(control, option, SC_ScrollBarAddLine, widget);
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        // A bar with an empty range draws grey arrows, no highlight and no thumb. For example,
        // minimum 0 and maximum 0 when the content fits.
        const bool enabled = bar->maximum > bar->minimum;
        // Hot-tracking: the part under the mouse (or held) lights up.
        auto hot = [&](SubControl part) {
            // A part lights only while it is the active part and the mouse is over the bar or the
            // bar is held down.
            return enabled && (bar->activeSubControls & part) && (bar->state & (State_MouseOver | State_Sunken));
        };
        // A button looks pressed only while it is the active part and the bar is sunken.
        raised(p, sub, bar->activeSubControls & SC_ScrollBarSubLine && bar->state & State_Sunken,
               hot(SC_ScrollBarSubLine));
        raised(p, add, bar->activeSubControls & SC_ScrollBarAddLine && bar->state & State_Sunken,
               hot(SC_ScrollBarAddLine));
        arrow(p, sub, horizontal ? Qt::LeftArrow : Qt::UpArrow, enabled);
        arrow(p, add, horizontal ? Qt::RightArrow : Qt::DownArrow, enabled);
        if (enabled && thumb.isValid()) {
            p->fillRect(thumb, hot(SC_ScrollBarSlider) ? kHotThumb : QColor(0x90, 0x90, 0x90));
            p->setPen(QColor(0xD0, 0xD0, 0xD0));
            p->drawLine(thumb.topLeft(), thumb.topRight());
            p->drawLine(thumb.topLeft(), thumb.bottomLeft());
            p->setPen(QColor(0x40, 0x40, 0x40));
            p->drawLine(thumb.bottomLeft(), thumb.bottomRight());
            p->drawLine(thumb.topRight(), thumb.bottomRight());
        }
        p->restore();
    }

private:
    // The bevel has light top and left edges and dark bottom and right ones. Pressed swaps them,
    // so the button reads as sunk in.
    static void raised(QPainter* p, const QRect& r, bool pressed, bool hot)
    {
        if (!r.isValid())
            return;
        p->fillRect(r, hot ? kHotButton : QColor(0xD8, 0xD8, 0xD8));
        p->setPen(pressed ? QColor(0x60, 0x60, 0x60) : Qt::white);
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.topLeft(), r.bottomLeft());
        p->setPen(pressed ? Qt::white : QColor(0x60, 0x60, 0x60));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->drawLine(r.topRight(), r.bottomRight());
    }

    // Draws a small filled triangle around the rectangle's centre. For a left arrow with centre
    // (6,6), the tip is at (4,6) and the back corners are at (7,3) and (7,9).
    static void arrow(QPainter* p, const QRect& r, Qt::ArrowType type, bool enabled)
    {
        if (!r.isValid())
            return;
        const QPoint c = r.center();
        QPolygon triangle;
        switch (type) {
        case Qt::LeftArrow:
            triangle << QPoint(c.x() - 2, c.y()) << QPoint(c.x() + 1, c.y() - 3) << QPoint(c.x() + 1, c.y() + 3);
            break;
        case Qt::RightArrow:
            triangle << QPoint(c.x() + 2, c.y()) << QPoint(c.x() - 1, c.y() - 3) << QPoint(c.x() - 1, c.y() + 3);
            break;
        case Qt::UpArrow:
            triangle << QPoint(c.x(), c.y() - 2) << QPoint(c.x() - 3, c.y() + 1) << QPoint(c.x() + 3, c.y() + 1);
            break;
        default:
            triangle << QPoint(c.x(), c.y() + 2) << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1);
            break;
        }
        p->setPen(Qt::NoPen);
        p->setBrush(enabled ? QColor(Qt::black) : QColor(0xA0, 0xA0, 0xA0));
        p->drawPolygon(triangle);
    }
};

}  // namespace

void styleSceneScrollBar(QScrollBar* bar)
{
    // One style serves every bar. It is built on the first call and parented to the application,
    // so it lives as long as the application; the bars only use it.
    static SceneBarStyle* style = [] {
        auto* s = new SceneBarStyle;
        s->setParent(qApp);
        return s;
    }();
    bar->setStyle(style);
    bar->setAttribute(Qt::WA_Hover);  // hover moves repaint the part under the mouse
    // The fixed height suits a horizontal bar; a vertical bar needs its height limits reset by the
    // caller.
    bar->setFixedHeight(12);
}
