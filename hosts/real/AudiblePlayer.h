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
    // Linear gain of every clip: several trains, doors and announcements
    // mix, and at full gain their peaks meeting would clip.
    static constexpr float kMixVolume = 0.7f;

    void start(const QUrl& url, quint64 play);
    void drop();

signals:
    // The clip of that play has ended, or could not be played.
    void ended(quint64 play);

private:
    QMediaPlayer* m_player = nullptr;
};
