// Platform sounds: every sound step swallows its failures, so a missing or
// unplayable file never disturbs the scene.

#include "forms/MainForm1.h"

#include <QFileInfo>

QString TMainForm1::soundFile(const QString& file) const
{
    // Without the platform's acoustics a sound plays its dry copy, where
    // the generator made one (Sound/Dry/, by the same name).
    if (!S08.checked()) {
        const QFileInfo sound(programFolder + file);
        const QString dry = sound.path() + QStringLiteral("/Dry/") + sound.fileName();
        if (QFileInfo(dry).isFile())
            return dry;
    }
    return programFolder + file;
}

void TMainForm1::playSound(MediaPlayerControl& player, const QString& file)
{
    try {
        player.setFileName(soundFile(file));
        player.open();
        player.play();
    } catch (...) {
        // Optional output: nothing plays, nothing is said.
    }
}

void TMainForm1::playTrainSound(int slot, const QString& suffix)
{
    try {
        playSound(soundPlayer(slot),
                  QStringLiteral("/Sound/")
                      + selectedTrainField(slot, slotState(slot).train.sound, QStringLiteral("SOUND")) + suffix);
    } catch (...) {
    }
}

void TMainForm1::mediaPlayerNotify(int slot)
{
    if (S01.checked())
        soundPlayer(slot).close();
}
