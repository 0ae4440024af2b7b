#pragma once
// Every file of the Sound folder: its name, the level it is brought to, and
// how it is made. The program plays these names; what each sound does and
// how long it runs follows the train motion (see Motion.h).

#include "tools/soundgen/TrainScene.h"

#include <QString>
#include <QVector>

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

// A SOUND stem of the fleet and the formation its trains typically have.
struct Stem {
    std::string name;
    Formation formation;
};

// The stems of sounds.txt, each with the median formation (by length) of its
// trains in fleet.tsv (ten cars of twenty metres for a stem the fleet does
// not know); empty with `error` set when either cannot be read.
std::vector<Stem> readStems(const QString& stemsPath, const QString& fleetPath, QString* error);

struct SoundFile {
    std::string name;  // file name in the Sound folder
    double peak;       // the loudest sample's level, 0..1 of full scale
    std::function<Layers()> render;
};

// <stem>_s.wav and <stem>_r.wav per stem, exp.wav, open1..4.wav, close1..4.wav.
std::vector<SoundFile> catalogue(const std::vector<Stem>& stems);

// Brings both layers to the file's level together (so the tones stay what
// they are in the mix) and returns the mix, which starts from silence and
// ends on its own decay.
Buffer levelled(Layers& layers, double peak);

// The 16-bit samples of a file.
QVector<qint16> pcm16(const Buffer& b);

// The three scenes of a train.
Layers runIn(const TrainSound& train);
Layers departure(const TrainSound& train);
Layers passing();

}  // namespace soundgen
