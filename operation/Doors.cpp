// Door animation of the trains on slots 2 and 4: door frames drawn at the
// train's door positions on a strip over the train, one frame per tick.

#include "forms/MainForm1.h"

#include <QSet>

#include <algorithm>

#include "core/Conversion.h"
#include "data/CommaText.h"

#include <QPainter>

namespace {

constexpr int kNothing = -1;
constexpr int kDisable = -2;  // marks the last step of a phase

// Frame drawn at each door step: opening shows frames 1..10, closing 9..2,
// holds frame 2 for three ticks, then 1 and 0.
int openingFrame(int step)
{
    return step <= 9 ? step + 1 : kNothing;
}

int closingFrame(int step)
{
    if (step <= 7)
        return 9 - step;
    if (step == 10)
        return 1;
    if (step == 11)
        return 0;
    return kNothing;
}

}  // namespace

void TMainForm1::resetDoors()
{
    Door02t.setEnabled(false);
    Door02.setLeft(kOffScene);
    Door04t.setEnabled(false);
    Door04.setLeft(kOffScene);
    for (PictureControl* strip : {&Door02, &Door04})
        clearDoorStrip(*strip);
}

void TMainForm1::clearDoorStrip(PictureControl& strip)
{
    strip.setCutout(false);
    QImage& canvas = strip.canvas();
    if (canvas.isNull() || canvas.width() < kStripWidth || canvas.height() < kStripHeight) {
        canvas = QImage(qMax(kStripWidth, canvas.width()), qMax(kStripHeight, canvas.height()), QImage::Format_RGB32);
        canvas.fill(Qt::white);
    } else {
        for (int y = 0; y < kStripHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            std::fill(line, line + kStripWidth, kStripBlank);
        }
    }
    strip.pictureChanged();
    strip.setCutout(true);
}

void TMainForm1::loadDoorFrames(int slot)
{
    const QString image = selectedTrainField(slot, slotState(slot).train.image, QStringLiteral("IMAGE"));
    std::array<QImage, 11>& frames = doorFrames(slot);
    for (int n = 0; n <= 10; ++n) {
        frames[n] = PictureControl::readBitmap(PictureControl::pathInFolder(
            programFolder + QStringLiteral("/Train/Door"), image, u'_' + QString::number(n) + QStringLiteral(".dat")));
    }
    PictureControl& strip = *doorStrip(slot);
    const int width = trainPicture(slot).width();
    strip.setWidth(width);
    // The strip's picture takes the train's width; what it gains is white,
    // so it shows nothing.
    QImage resized(qMax(1, width), kStripHeight, QImage::Format_RGB32);
    resized.fill(Qt::white);
    {
        QPainter painter(&resized);
        painter.drawImage(0, 0, strip.picture());
    }
    strip.setPicture(resized);
}

QVector<int> TMainForm1::doorPositions(int slot)
{
    // Read again only when the train's list changed: the door timer asks
    // every tick.
    DoorPositions& known = m_doorPositions.at(slot - 1);
    const QString text = selectedTrainField(slot, slotState(slot).train.doors, QStringLiteral("ZAHYO"));
    if (known.valid && known.text == text)
        return known.positions;
    // No strip shows more doors than it is pixels wide: a longer list is
    // damaged, and the rest of it is not read.
    QVector<int> all;
    for (const QString& item : splitCommaText(text, kStripWidth))
        all.append(strToInt(item));
    // A door drawn twice at one place draws the same pixels: only its last
    // time counts, which keeps what lies on top where doors overlap.
    QVector<int> positions;
    QSet<int> seen;
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        if (!seen.contains(all[i])) {
            seen.insert(all[i]);
            positions.append(all[i]);
        }
    }
    std::reverse(positions.begin(), positions.end());
    known = {true, text, positions};
    return positions;
}

void TMainForm1::drawDoorFrames(int slot, const QVector<int>& positions, int frame)
{
    if (positions.isEmpty())
        return;
    QImage& canvas = doorStrip(slot)->canvas();
    const QImage& picture = doorFrames(slot)[frame];
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int x : positions) {
        // A door beyond the strip draws nothing: skip it rather than clip it.
        if (x + picture.width() > 0 && x < canvas.width())
            painter.drawImage(x, 0, picture);
    }
}

void TMainForm1::startOpening(int slot)
{
    doorStrip(slot)->setLeft(trainPicture(slot).left());
    SlotState& state = slotState(slot);
    state.doorStep = 0;
    state.doorPhase = DoorPhase::Opening;
    showSlotTags(slot);
    doorTimer(slot).setEnabled(true);
}

void TMainForm1::startClosing(int slot)
{
    SlotState& state = slotState(slot);
    state.doorStep = 0;
    state.doorPhase = DoorPhase::Closing;
    showSlotTags(slot);
    doorTimer(slot).setEnabled(true);
}

void TMainForm1::drawOpen(int slot)
{
    PictureControl& strip = *doorStrip(slot);
    strip.setLeft(trainPicture(slot).left());
    strip.setCutout(false);
    drawDoorFrames(slot, doorPositions(slot), 10);
    strip.pictureChanged();
    strip.setCutout(true);
}

void TMainForm1::doorTick(int slot)
{
    const QVector<int> positions = doorPositions(slot);
    PictureControl& strip = *doorStrip(slot);
    TimerControl& timer = doorTimer(slot);
    SlotState& state = slotState(slot);
    const int step = state.doorStep;
    const bool closing = state.doorPhase == DoorPhase::Closing;
    const int frame = closing ? closingFrame(step) : openingFrame(step);
    const bool last = closing ? step == 11 : step == 9;

    strip.setCutout(false);
    // One painter for all doors of the tick; the last closing step wipes the
    // whole strip once, whatever the doors drew before.
    if (!positions.isEmpty() && frame != kNothing) {
        drawDoorFrames(slot, positions, frame);
        if (last) {
            timer.setEnabled(false);
            if (closing) {
                strip.setLeft(kOffScene);
                QPainter painter(&strip.canvas());
                painter.fillRect(0, 0, kStripWidth, kStripHeight, Qt::white);
            }
        }
    }
    strip.pictureChanged();
    strip.setCutout(true);
    ++state.doorStep;
}
