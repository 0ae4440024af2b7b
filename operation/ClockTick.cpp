// The clock tick: the scheduler of the scene. Seconds 50, 55 and 57 prepare
// standing trains for departure; second 0 advances the boards, scans the
// timetables and sends trains in.

#include "forms/MainForm1.h"

#include "core/Failure.h"
#include "data/DataForm1.h"
#include "data/ShiftJisText.h"

void TMainForm1::Clock1ClockTime(int hour, int minute, int second)
{
    if (second == 0) {
        showProgramTime();
        // A new service day on the other timetable (at 03:00, or after the
        // clock jumped): the station is loaded again from its database, in
        // place of this minute's processing, as a move in this second would.
        if (followServiceDay()) {
            Button0Click(nullptr);
            return;
        }
    }
    switch (second) {
    case 50:
        for (int slot = 1; slot <= 4; ++slot) {
            if (!trainTimer(slot).enabled() && slotState(slot).departureDue && S02.checked())
                announce(slot);
        }
        break;
    case 55:
        for (int slot = 1; slot <= 4; ++slot) {
            if (!trainTimer(slot).enabled() && slotState(slot).departureDue && S01.checked())
                playSound(soundPlayer(slot), QStringLiteral("/Sound/close%1.wav").arg(slot));
        }
        break;
    case 57:
        // Doors still shown open at the standing train close. A strip and an
        // empty slot's train both parked off the scene are no doors: closing
        // them would draw nothing, and after a failed move it would fail on
        // the train query every minute.
        if (Door02.left() == Train02.left() && Door02.left() != kOffScene)
            startClosing(2);
        if (Door04.left() == Train04.left() && Door04.left() != kOffScene)
            startClosing(4);
        break;
    case 0:
        minuteProcessing(hour, minute);
        break;
    default:
        break;
    }
}

void TMainForm1::minuteProcessing(int hour, int minute)
{
    const QString now = timeText(hour, minute);
    Info05_2.setCaption(now);
    Info06_2.setCaption(Info05_2.caption());
    Info07_2.setCaption(Info05_2.caption());
    Info08_2.setCaption(Info05_2.caption());
    for (SlotState& state : slotStates)
        state.stops = true;

    TDataForm1& d = data();
    const bool terminalStation = !d.Query0.fieldAsString(QStringLiteral("END")).isEmpty();
    for (int slot = 1; slot <= 4; ++slot) {
        bool arrivalDue = false;
        bool departureDue = false;
        const TDataForm1::SlotLists& lists = d.lists(slot);
        SlotState& state = slotState(slot);

        // Every matching line is applied, in order: what stays is what the
        // last arrival and the last departure among them set (of one line,
        // the departure after the arrival), so only those are applied, however
        // many lines repeat the minute.
        const QStringList& working = lists.working;
        qsizetype lastArrival = -1;
        qsizetype lastDeparture = -1;
        for (qsizetype k = 0; k < working.size(); ++k) {
            if (sjis::substringEquals(working[k], 1, 5, now))
                lastArrival = k;
            if (sjis::substringEquals(working[k], 7, 5, now))
                lastDeparture = k;
        }
        arrivalDue = lastArrival >= 0;
        departureDue = lastDeparture >= 0;
        if (departureDue) {
            boardLine(slot, 1).setVisible(true);
            auto boardText = [&](qsizetype index) {
                return index < working.size() ? sjis::substring(working[index], 7, sjis::length(working[index]))
                                              : QString();
            };
            showBoardLines(slot, boardText(lastDeparture + 1), boardText(lastDeparture + 2));
        }
        if (arrivalDue || departureDue) {
            state.departureDue = lastDeparture < lastArrival;
            showSlotTags(slot);
        }
        for (const QString& line : lists.passing) {
            if (sjis::substringEquals(line, 1, 5, now))
                state.stops = false;
        }
        if (terminalStation) {
            for (const QString& line : lists.terminal) {
                if (sjis::substringEquals(line, 1, 5, now))
                    arrivalDue = true;
                if (sjis::substringEquals(line, 7, 5, now))
                    departureDue = true;
            }
        }

        if (arrivalDue)
            dispatchTrain(slot, false);
        if (departureDue) {
            const int r = m_host.random().next();
            state.countdown = slot % 2 == 1 ? r % 5 + 1 : r % 3 + 1;
            showSlotTags(slot);
            if (PictureControl* strip = doorStrip(slot))
                strip->setLeft(kOffScene);
        }
        if (!state.stops)
            dispatchTrain(slot, true);
    }
}

void TMainForm1::selectTrain(int slot)
{
    Query& trains = data().trainQuery(slot);
    trains.first();
    const int count = trains.recordCount();
    if (count > 0)
        trains.moveBy(m_host.random().next() % count);
    takeSelectedTrain(slot);
}

void TMainForm1::takeSelectedTrain(int slot)
{
    const Query& trains = data().trainQuery(slot);
    auto take = [&](const QString& column) -> std::optional<QString> {
        try {
            return trains.fieldAsString(column);
        } catch (const Failure&) {
            return std::nullopt;
        }
    };
    SelectedTrain& train = slotState(slot).train;
    train.image = take(QStringLiteral("IMAGE"));
    train.type = take(QStringLiteral("TYPE"));
    train.sound = take(QStringLiteral("SOUND"));
    train.doors = take(QStringLiteral("ZAHYO"));
}

QString TMainForm1::selectedTrainField(int slot, const std::optional<QString>& taken, const QString& column)
{
    return taken ? *taken : data().trainQuery(slot).fieldAsString(column);
}

void TMainForm1::loadTrainPicture(int slot)
{
    const SelectedTrain& selected = slotState(slot).train;
    PictureControl& train = trainPicture(slot);
    const QImage picture = PictureControl::readBitmap(PictureControl::pathInFolder(
        programFolder + QStringLiteral("/Train"), selectedTrainField(slot, selected.image, QStringLiteral("IMAGE")),
        QStringLiteral(".dat")));
    train.setPicture(picture);
    train.setHint(selectedTrainField(slot, selected.type, QStringLiteral("TYPE")));
    train.setVisible(false);
    train.setWidth(picture.width());
    train.setVisible(true);
}

void TMainForm1::dispatchTrain(int slot, bool passing)
{
    selectTrain(slot);
    if (S01.checked()) {
        if (passing)
            playSound(soundPlayer(slot), QStringLiteral("/Sound/exp.wav"));
        else
            playTrainSound(slot, QStringLiteral("_s.wav"));
    }
    loadTrainPicture(slot);
    PictureControl& train = trainPicture(slot);
    if (!passing && doorStrip(slot))
        loadDoorFrames(slot);

    // The nearer end starts 2000 px or more beyond the edge of the scene on
    // the side the train comes from.
    const int r = m_host.random().next();
    const int spread = passing ? 2 * (r % 2000) : 2 * (r % 1000);
    if (slotState(slot).leftToRight)
        train.setLeft(-train.width() - 2000 - spread);
    else
        train.setLeft(Panel03.width() + 2000 + spread);

    // A run-in starts at the first interval of its profile, not at whatever
    // the slot's previous train left: a train that replaced a standing one
    // would otherwise crawl in at 200 ms a step.
    if (!passing)
        trainTimer(slot).setInterval(10);
    slotState(slot).phase = passing ? TrainPhase::Passing : TrainPhase::RunningIn;
    showSlotTags(slot);
    trainTimer(slot).setEnabled(true);
    if (S02.checked())
        announce(slot);
}

void TMainForm1::Timer1Timer()
{
    for (int slot = 1; slot <= 4; ++slot) {
        Control& first = boardLine(slot, 1);
        if (slotState(slot).departureDue)
            first.setVisible(!first.visible());
    }
}
