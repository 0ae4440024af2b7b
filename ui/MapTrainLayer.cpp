#include "ui/MapTrainLayer.h"

#include "core/EventDispatch.h"
#include "data/LineColours.h"
#include "forms/MapForm1.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace {

// A train: an arrowhead in its line's colour pointing the way it runs,
// outlined dark so that it stands out on its own line's stroke.
constexpr double kDot = 4.2;
constexpr double kNose = 8.0;
constexpr int kReach = 9;  // the square around a train its drawing stays in
constexpr int kDirections = 32;

QColor colourOf(const QString& line)
{
    const int c = lineColour(line);
    if (c < 0)
        return Qt::black;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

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

void MapTrainLayer::trainsMoved()
{
    // The part of the map in view, once: a region of hundreds of small
    // squares costs more to build and to paint than the view itself.
    update(visibleRegion().boundingRect());
}

const QImage& MapTrainLayer::sprite(const QColor& colour, QPointF heading)
{
    // One picture per colour and heading (in steps of 360/32 degrees), drawn
    // once: hundreds of antialiased shapes ten times a second would not do.
    const int direction = heading.isNull()
        ? kDirections
        : (int(std::lround(std::atan2(heading.y(), heading.x()) / (2 * M_PI) * kDirections)) + kDirections)
            % kDirections;
    const quint64 key = (quint64(colour.rgb()) << 8) | quint64(direction);
    auto it = m_sprites.find(key);
    if (it != m_sprites.end())
        return *it;
    QImage image(2 * kReach + 1, 2 * kReach + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kReach + 0.5, kReach + 0.5);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    if (direction == kDirections) {
        p.drawEllipse(centre, kDot, kDot);
    } else {
        const double a = direction * 2 * M_PI / kDirections;
        const QPointF h(std::cos(a), std::sin(a));
        const QPointF side(-h.y(), h.x());
        QPainterPath shape;
        shape.moveTo(centre + h * kNose);
        shape.lineTo(centre + side * kDot - h * kDot * 0.6);
        shape.lineTo(centre - h * kDot);
        shape.lineTo(centre - side * kDot - h * kDot * 0.6);
        shape.closeSubpath();
        p.drawPath(shape);
    }
    p.end();
    return *m_sprites.insert(key, image);
}

void MapTrainLayer::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    const auto& trips = m_form.positions().trips();
    for (const TrainOnMap& t : m_form.shownTrains()) {
        const QPoint corner(int(std::lround(t.at.x())) - kReach, int(std::lround(t.at.y())) - kReach);
        if (!dirty.intersects(QRect(corner, QSize(2 * kReach + 1, 2 * kReach + 1))))
            continue;
        p.drawImage(corner, sprite(colourOf(trips[t.trip].line), t.heading));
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
