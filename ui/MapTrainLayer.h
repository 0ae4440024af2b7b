#pragma once
// The trains on the route map: a transparent layer over the map picture,
// under the station markers, that draws TMapForm1's trains where the core
// placed them, shows a train's hint on hover and forwards a click on one.

#include <QHash>
#include <QImage>
#include <QWidget>

class EventDispatch;
class TMapForm1;

class MapTrainLayer : public QWidget {
public:
    MapTrainLayer(TMapForm1& form, EventDispatch& dispatch, QWidget* picture);

    // The core moved the trains: the part of the map in view is drawn again.
    void trainsMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QImage& sprite(const QColor& colour, QPointF heading);

    TMapForm1& m_form;
    EventDispatch& m_dispatch;
    QHash<quint64, QImage> m_sprites;  // the trains' pictures by colour and heading
};
