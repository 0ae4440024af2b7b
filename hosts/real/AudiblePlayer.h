#pragma once
// The audio-thread side of one media device: plays a clip on a fresh player
// (reusing one is unreliable on this backend) and reports its end. All of
// its functions run on the audio thread; the device posts to them.

#include <QObject>
#include <QUrl>

class QMediaPlayer;

class AudiblePlayer : public QObject {
    Q_OBJECT
public:
    // Linear gain of every clip: four trains running in at once, their doors
    // and an announcement mix, and at a higher gain their peaks meeting clip
    // (at 0.7, 0.01 % of the samples of four trains at once did).
    static constexpr float kMixVolume = 0.4f;

    void start(const QUrl& url, quint64 play);
    void drop();

signals:
    // The clip of that play has ended, or could not be played.
    void ended(quint64 play);

private:
    QMediaPlayer* m_player = nullptr;
};
