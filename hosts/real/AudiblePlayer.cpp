/*
 * Plays one sound at a time on a fresh QMediaPlayer and reports ended(play) when the medium ends,
 * proves invalid or errors. Each start drops the player before it.
 */
#include "hosts/real/AudiblePlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

void AudiblePlayer::start(const QUrl& url, quint64 play)
{
    drop();
    m_player = new QMediaPlayer(this);
    auto* output = new QAudioOutput(m_player);
    // The output is parented to the player, so it is deleted with it.
    output->setVolume(kMixVolume);
    m_player->setAudioOutput(output);
    // play is captured by value, so each ended signal names the start it belongs to.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this, play](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
            emit ended(play);
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this, play] { emit ended(play); });
    m_player->setSource(url);
    m_player->play();
}

void AudiblePlayer::drop()
{
    if (!m_player)
        return;
    // The player may be the sender of the signal being handled: delete later.
    m_player->disconnect(this);
    m_player->stop();
    m_player->deleteLater();
    m_player = nullptr;
}
