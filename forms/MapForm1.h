#pragma once
// The route map window: a picture of the whole network with a clickable
// marker on the stations. Created at start-up, visible from the start.
//
// The window's own state is its place, size, visibility and scroll position;
// the ui keeps them here as the user changes them and follows them back.

#include "core/Control.h"
#include "core/TimerControl.h"
#include "data/TrainPositions.h"

#include <memory>
#include <optional>
#include <vector>

struct Forms;
class Host;
class JsonWriter;

class TMapForm1 {
public:
    TMapForm1(Host& host, Forms& forms);
    ~TMapForm1();

    ControlSet controls{QStringLiteral("MapForm1")};
    // The white scroll box filling the client area and the picture it carries.
    Control ScrollBox1{controls, QStringLiteral("ScrollBox1"), ControlKind::ScrollBox,
                       Properties(Property::Visible) | kGeometry | Property::Color};
    Control Image1{controls, QStringLiteral("Image1"), ControlKind::Picture, Properties(Property::Visible) | kGeometry,
                   &ScrollBox1};
    // The markers SN_..., children of the picture, lowest first: where two
    // overlap, the later one receives the press.
    const std::vector<std::unique_ptr<Control>>& markers() const { return m_markers; }
    Control* marker(const QString& name) const;
    // The marker a press at a picture point reaches: the uppermost containing
    // it, as the marker table says (mapMarkerAt).
    Control* markerAt(int x, int y) const;

    // ---- the window ----
    static inline const QString kCaption = QStringLiteral("◆ DUVIV OVEVER MAP");
    static constexpr int kOuterWidth = 800;
    static constexpr int kOuterHeight = 602;
    static constexpr int kClientWidth = 792;
    static constexpr int kClientHeight = 568;
    static constexpr int kFirstScrollLeft = 183;
    static constexpr int kFirstScrollTop = 229;

    bool visible = true;  // defined visible: shown as soon as it is created
    bool placed = false;  // false: centred on the desktop when first shown
    int left = 0;         // outer frame on the desktop, once placed
    int top = 0;
    int width = kOuterWidth;
    int height = kOuterHeight;
    int scrollLeft = kFirstScrollLeft;  // the picture point at the client area's top-left corner
    int scrollTop = kFirstScrollTop;

    // Shows the window without making it modal and raises it; when it is
    // shown already it only comes to the front.
    void Show();
    // The close box hides the window; it keeps its place, size and scroll position.
    void FormClose();
    // The ui reports what the user did to the window.
    void moved(int left, int top, int width, int height);
    void scrolled(int left, int top);
    // The window's part of the probe's report: its place, scroll and trains.
    void reportWindow(JsonWriter& json);

    // navigation/RouteMap.cpp: a mouse button pressed on a marker, the
    // handlers SN_G01MouseDown .. SN_E38MouseDown, all alike.
    void markerMouseDown(const Control& marker);

    // ---- the trains in service (navigation/MapTrains.cpp) ----
    static inline const QString kTrainsCheckCaption = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "列車を表示"));
    static inline const QString kMoveButtonCaption = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "次の駅へ移動"));
    // The map's update of its trains, at more than ten a second: running
    // only while the trains are shown on a window that is on screen.
    static constexpr int kTrainsInterval = 80;
    TimerControl TrainsTimer;
    bool trainsShown = true;  // the check box "列車を表示"
    bool minimised = false;   // the ui reports it

    // The window came on screen; the check box changed; the window was
    // minimised or restored.
    void windowShown();
    void TrainsCheckClick(bool checked);
    void setMinimised(bool isMinimised);
    // The trains as last updated, for the ui to draw.
    const std::vector<TrainOnMap>& shownTrains() const { return m_shown; }
    const TrainPositions& positions() const { return m_positions; }
    // The trains in service at the program's time now, of the day's
    // timetable (the database in use).
    std::vector<TrainOnMap> trainsNow();
    void TrainsTimerTimer();

    // The hint over a train: kind, destination, next stop and its time.
    QString trainHint(const TrainOnMap& train) const;
    // The shown train whose marker holds a picture point, or -1.
    int trainAt(double x, double y) const;
    // A click on a train: its list of remaining calls ("HH:MM station")
    // opens, with the button that moves the main window to its next station.
    void trainMouseDown(int shownIndex);
    std::optional<int> askedTrip;  // the trip whose list is open
    QStringList askedCalls() const;
    QString askedTitle() const;
    QString askedNextStation() const;  // EKI_J, or empty once it has left its last
    void MoveButtonClick();
    void closeTrainList();

private:
    void updateTrainsTimer();
    double serviceSecondNow() const;
    void loadTrips();

    Host& m_host;
    Forms& m_forms;
    TrainPositions m_positions;
    QString m_tripsFrom;  // the database file the trips were read from
    std::vector<TrainOnMap> m_shown;
    std::vector<std::unique_ptr<Control>> m_markers;
};
