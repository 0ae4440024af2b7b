/*
 * Builds the route map window: a white scroll box holding the map picture, a timer for the trains,
 * and one clickable marker control for each entry of the marker table, drawn with neither fill nor
 * outline. The markers are created lowest first, so a later marker lies above an earlier one, and
 * m_markers owns them all. A marker is found either by its name or, for a point on the picture,
 * through the marker table's own hit test. Show and FormClose change the window's visibility and
 * then let the trains timer follow it, moved and scrolled record what the ui reports, and
 * reportWindow writes that state along with the trains in service when it is called.
 */
#include "forms/MapForm1.h"

#include "core/Host.h"
#include "core/JsonWriter.h"
#include "data/MapMarkers.h"
#include "forms/MainForm1.h"

TMapForm1::TMapForm1(Host& host, Forms& forms)
    : TrainsTimer(controls, QStringLiteral("TrainsTimer"), host.scheduler(), host.dispatch(), kTrainsInterval, false)
    , m_host(host)
    , m_forms(forms)
{
    // Each tick of the timer runs TrainsTimerTimer on this window.
    TrainsTimer.onTimer = [this] { TrainsTimerTimer(); };
    ScrollBox1.setBounds(0, 0, kClientWidth, kClientHeight);
    ScrollBox1.setColor(0xFFFFFF);
    Image1.setBounds(0, 0, kMapPictureWidth, kMapPictureHeight);

    // Created lowest first, so that each lies above those before it.
    const Properties markerProps = Properties(Property::Visible) | kGeometry | Property::Hint;
    for (const MapMarker* m : mapMarkersBottomToTop()) {
        auto control = std::make_unique<Control>(controls, QString::fromLatin1(m->name), ControlKind::Shape,
                                                 markerProps, &Image1);
        control->setBounds(m->left, m->top, kMapMarkerSize, kMapMarkerSize);
        control->setHint(QString::fromUtf8(mapMarkerHint(*m)));
        control->setShowHint(true);
        control->look.noFill = true;
        control->look.noOutline = true;
        control->look.handCursor = true;
        // The raw pointer stays valid after the move into m_markers, because moving the unique_ptr
        // leaves the Control itself in place. This lets the handler hand the pressed marker to
        // markerMouseDown.
        Control* self = control.get();
        control->onMouseDown = [this, self] { markerMouseDown(*self); };
        m_markers.push_back(std::move(control));
    }
}

TMapForm1::~TMapForm1() = default;

// A linear search by name: the first match is returned, and an unknown name gives null.
Control* TMapForm1::marker(const QString& name) const
{
    for (const auto& m : m_markers)
        if (m->name() == name)
            return m.get();
    return nullptr;
}

Control* TMapForm1::markerAt(int x, int y) const
{
    // The controls stand where the marker table puts them, lowest first.
    const MapMarker* hit = mapMarkerAt(x, y);
    // A point on no marker, or a table entry with no control of that name, gives null.
    return hit ? marker(QString::fromLatin1(hit->name)) : nullptr;
}

void TMapForm1::Show()
{
    // Visibility is set before updateTrainsTimer so that the timer follows the new state;
    // FormClose follows the same order.
    visible = true;
    m_forms.windows.bringToFront(controls.windowName());
    updateTrainsTimer();
}

void TMapForm1::FormClose()
{
    visible = false;
    updateTrainsTimer();
}

void TMapForm1::moved(int newLeft, int newTop, int newWidth, int newHeight)
{
    // Once the window has been moved it counts as placed, so reportWindow writes centred as false
    // from then on.
    placed = true;
    left = newLeft;
    top = newTop;
    width = newWidth;
    height = newHeight;
}

void TMapForm1::scrolled(int newLeft, int newTop)
{
    scrollLeft = newLeft;
    scrollTop = newTop;
}

void TMapForm1::reportWindow(JsonWriter& json)
{
    json.member(QStringLiteral("caption"), kCaption);
    json.member(QStringLiteral("visible"), visible);
    json.member(QStringLiteral("centred"), !placed);
    json.member(QStringLiteral("left"), left);
    json.member(QStringLiteral("top"), top);
    json.member(QStringLiteral("width"), width);
    json.member(QStringLiteral("height"), height);
    json.member(QStringLiteral("scrollLeft"), scrollLeft);
    json.member(QStringLiteral("scrollTop"), scrollTop);
    json.member(QStringLiteral("trainsShown"), trainsShown);
    // Every train in service at the program's time, where its marker lies
    // on the picture (whole pixels).
    json.key(QStringLiteral("trains"));
    json.beginArray();
    // The trains are computed afresh for each report. t.trip indexes the trips of m_positions, and
    // positions are rounded to whole pixels, so an x of 12.5 is written as 13.
    for (const TrainOnMap& t : trainsNow()) {
        const Trip& trip = m_positions.trips()[t.trip];
        json.beginObject();
        json.member(QStringLiteral("line"), trip.line);
        json.member(QStringLiteral("train"), trip.train);
        json.member(QStringLiteral("kind"), trip.kind);
        json.member(QStringLiteral("destination"), trip.destination);
        json.member(QStringLiteral("from"), t.from);
        json.member(QStringLiteral("to"), t.to);
        json.member(QStringLiteral("x"), qRound(t.at.x()));
        json.member(QStringLiteral("y"), qRound(t.at.y()));
        json.endObject();
    }
    json.endArray();
}
