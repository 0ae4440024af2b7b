#pragma once
// The trains on the route map: a transparent layer over the map picture,
// under the station markers, that draws TMapForm1's trains where the core
// placed them, shows a train's hint on hover and forwards a click on one.

#include <QRegion>
#include <QWidget>

class EventDispatch;
class TMapForm1;

class MapTrainLayer : public QWidget {
public:
    MapTrainLayer(TMapForm1& form, EventDispatch& dispatch, QWidget* picture);

    // The core moved the trains: repaint where they were and where they are.
    void trainsMoved();
    // How long the last update held the GUI thread (the bench reads it), ms.
    double lastUpdateMs() const { return m_lastUpdateMs; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRegion trainArea() const;

    TMapForm1& m_form;
    EventDispatch& m_dispatch;
    QRegion m_drawn;  // where the trains were drawn last
    double m_lastUpdateMs = 0;
};
