#include "ui/MapTrainLayer.h"

#include "core/EventDispatch.h"
#include "data/LineColours.h"
#include "forms/MapForm1.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

// A train: an arrowhead in its line's colour pointing the way it runs,
// outlined dark so that it stands out on its own line's stroke.
constexpr double kDot = 4.2;
constexpr double kNose = 8.0;
constexpr int kReach = 9;  // the square around a train its drawing stays in

QColor colourOf(const QString& line)
{
    const int c = lineColour(line);
    if (c < 0)
        return Qt::black;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

MapTrainLayer::MapTrainLayer(TMapForm1& form, EventDispatch& dispatch, QWidget* picture)
    : QWidget(picture)
    , m_form(form)
    , m_dispatch(dispatch)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setGeometry(picture->rect());
}

QRegion MapTrainLayer::trainArea() const
{
    QRegion area;
    for (const TrainOnMap& t : m_form.shownTrains())
        area += QRect(int(t.at.x()) - kReach, int(t.at.y()) - kReach, 2 * kReach + 1, 2 * kReach + 1);
    return area;
}

void MapTrainLayer::trainsMoved()
{
    QElapsedTimer held;
    held.start();
    const QRegion now = trainArea();
    update(m_drawn + now);
    m_drawn = now;
    m_lastUpdateMs = held.nsecsElapsed() / 1e6;
}

void MapTrainLayer::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();
    const auto& trips = m_form.positions().trips();
    for (const TrainOnMap& t : m_form.shownTrains()) {
        if (!dirty.intersects(QRect(int(t.at.x()) - kReach, int(t.at.y()) - kReach, 2 * kReach + 1, 2 * kReach + 1)))
            continue;
        const QColor colour = colourOf(trips[t.trip].line);
        const QPointF h = t.heading;
        const QPointF side(-h.y(), h.x());
        QPainterPath shape;
        shape.moveTo(t.at + h * kNose);
        shape.lineTo(t.at + side * kDot - h * kDot * 0.6);
        shape.lineTo(t.at - h * kDot);
        shape.lineTo(t.at - side * kDot - h * kDot * 0.6);
        shape.closeSubpath();
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour);
        if (h.isNull())
            p.drawEllipse(t.at, kDot, kDot);
        else
            p.drawPath(shape);
    }
}

void MapTrainLayer::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    const int i = m_form.trainAt(at.x(), at.y());
    if (i >= 0)
        QToolTip::showText(event->globalPosition().toPoint(), m_form.trainHint(m_form.shownTrains()[i]), this);
    else
        QToolTip::hideText();
    setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->ignore();  // the picture's drag follows the mouse too
}

void MapTrainLayer::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    const int i = event->button() == Qt::LeftButton ? m_form.trainAt(at.x(), at.y()) : -1;
    if (i < 0) {
        event->ignore();  // the picture's drag
        return;
    }
    m_dispatch.deliver([this, i] { m_form.trainMouseDown(i); });
}
