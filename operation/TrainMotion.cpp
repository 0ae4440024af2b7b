// Train motion: a train moves a fixed step per tick of its timer and slows
// down or speeds up by the timer's interval, changed at fixed distances from
// the stop point (the tables in data/MotionProfiles.h).

#include "forms/AccessibilityControls.h"
#include "forms/MainForm1.h"

#include "data/DataForm1.h"
#include "data/MotionProfiles.h"

namespace {

using motion::kDeparture;
using motion::kDepartureEnd;
using motion::kPassingStep;
using motion::kRunIn;
using motion::kRunInStep;

// A distance is met at two neighbouring offsets, so a train of either parity
// meets it exactly once: on the left of the stop point at -k or -k + 1, on
// its right at k or k + 1.
bool meets(int offset, int k, bool leftOfStopPoint)
{
    return leftOfStopPoint ? (offset == -k || offset == -k + 1) : (offset == k || offset == k + 1);
}

}  // namespace

int TMainForm1::stopPoint(int slot)
{
    const PictureControl& platform = slot <= 2 ? Home01 : Home02;
    return (platform.width() - trainPicture(slot).width()) / 2 + 50;
}

bool TMainForm1::trainStands(int slot)
{
    const PictureControl& train = trainPicture(slot);
    const int offset = train.left() - stopPoint(slot);
    return !trainTimer(slot).enabled() && !train.picture().isNull() && (offset == 0 || offset == 1);
}

void TMainForm1::trainTick(int slot)
{
    PictureControl& train = trainPicture(slot);
    TimerControl& timer = trainTimer(slot);
    const SlotState& state = slotState(slot);
    const bool rightward = state.leftToRight;

    // The stop flag, not the phase, chooses the passing step: it is the
    // minute's, and a train sent in keeps running by it.
    if (!state.stops) {
        train.setLeft(train.left() + (rightward ? kPassingStep : -kPassingStep));
        timer.setInterval(motion::kPassingInterval);
        const int offset = train.left() - stopPoint(slot);
        if ((rightward && offset >= kDepartureEnd) || (!rightward && offset <= -kDepartureEnd))
            timer.setEnabled(false);
        return;
    }
    if (state.phase != TrainPhase::Departing) {
        train.setLeft(train.left() + (rightward ? kRunInStep : -kRunInStep));
        const int offset = train.left() - stopPoint(slot);
        for (const auto& [k, interval] : kRunIn) {
            if (meets(offset, k, rightward)) {
                if (k == 0)
                    halt(slot);
                else
                    timer.setInterval(interval);
                break;
            }
        }
        return;
    }
    train.setLeft(train.left() + (rightward ? kRunInStep : -kRunInStep));
    const int offset = train.left() - stopPoint(slot);
    for (const auto& [k, interval] : kDeparture) {
        if (meets(offset, k, !rightward)) {
            if (k == kDepartureEnd)
                timer.setEnabled(false);
            else
                timer.setInterval(interval);
            break;
        }
    }
}

void TMainForm1::halt(int slot)
{
    slotState(slot).phase = TrainPhase::Standing;
    showSlotTags(slot);
    trainTimer(slot).setEnabled(false);
    if (access)
        access->trainArrived(slot);
    if (S02.checked())
        announce(slot);
    if (S01.checked()) {
        try {
            if (soundPlayer(slot).isOpen())
                soundPlayer(slot).stop();
        } catch (...) {
            // The run-in sound could not be cut: the door sound plays anyway.
        }
        playSound(doorSoundPlayer(slot), QStringLiteral("/Sound/open%1.wav").arg(slot));
    }
    if (doorStrip(slot))
        startOpening(slot);
}

void TMainForm1::Train00tTimer()
{
    for (int slot = 1; slot <= 4; ++slot) {
        SlotState& state = slotState(slot);
        if (state.countdown <= 0)
            continue;
        --state.countdown;
        showSlotTags(slot);
        if (state.countdown > 0)
            continue;
        // Only a train standing on the slot departs. A countdown that ends
        // while the slot's train still runs in is spent, and that train
        // halts; one on an empty slot (its train gone before a move, or
        // never placed) plays nothing and moves nothing.
        if (!trainStands(slot))
            continue;
        if (S01.checked())
            playTrainSound(slot, QStringLiteral("_r.wav"));
        state.phase = TrainPhase::Departing;
        showSlotTags(slot);
        trainTimer(slot).setEnabled(true);
    }
}
