#pragma once
// The state of one track slot that lasts from one event to the next, by
// name: what its train does and when it leaves, what its doors do, which
// train of the line it is and what is announced of it. The handlers read
// and write this record; the window's Tags only show a copy of it.

#include <QString>

#include <optional>

// What the slot's train last began. The phase stays when the train timer
// stops: a departing or passing train whose timer stopped has left the
// scene. Whether the train still moves is the train timer's running state.
enum class TrainPhase {
    Empty,      // no train since the station was loaded
    RunningIn,  // sent in to halt at the platform
    Standing,   // halted at the platform, or placed there by the station's load
    Departing,  // leaving the platform
    Passing,    // sent through without a stop
};

enum class DoorPhase { Opening, Closing };

// The row of the line's trains the slot's train was drawn from. A field
// the selection could not read (a table without the column) is empty here
// and read again where it is used, so that it fails there.
struct SelectedTrain {
    std::optional<QString> image;  // IMAGE: the picture and the door frames
    std::optional<QString> type;   // TYPE: the picture's hint
    std::optional<QString> sound;  // SOUND: the stem of the run-in and departure sounds
    std::optional<QString> doors;  // ZAHYO: the door positions on the picture
};

struct SlotState {
    TrainPhase phase = TrainPhase::Empty;
    bool leftToRight = false;  // the direction of the slot's trains
    bool stops = true;         // false: the train sent this minute passes
    // The departure mark: set from the minute the slot's train is due to
    // arrive until the minute it departs; the first board line blinks.
    bool departureDue = false;
    int countdown = 0;  // Train00t ticks left before the standing train departs; 0: none
    DoorPhase doorPhase = DoorPhase::Opening;
    int doorStep = 0;  // ticks of the door phase so far
    SelectedTrain train;
    QString track;        // the track number the line panel shows
    QString destination;  // the first board line's text after its departure time

    // The values the Tags show: the train timer's motion (0 running in or
    // through, 1 departing), the first board line's mark, the door timer's
    // phase (0 opening, 1 closing), the train picture's countdown.
    int motionTag() const { return phase == TrainPhase::Departing ? 1 : 0; }
    int markTag() const { return departureDue ? 1 : 0; }
    int doorTag() const { return doorPhase == DoorPhase::Closing ? 1 : 0; }
};
