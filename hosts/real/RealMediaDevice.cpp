#include "hosts/real/RealMediaDevice.h"

#include "core/Failure.h"
#include "core/WaveFile.h"
#include "hosts/real/AudiblePlayer.h"
#include "hosts/real/AudioThread.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>

#include <algorithm>
#include <limits>

bool RealMediaDevice::audioOutputAvailable()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

RealMediaDevice::RealMediaDevice(Output output) : m_audible(output == Output::Automatic && audioOutputAvailable())
{
    m_silentEnd.setSingleShot(true);
    m_silentEnd.setTimerType(Qt::PreciseTimer);
    connect(&m_silentEnd, &QTimer::timeout, this, [this] { ended(m_play); });
    if (!m_audible)
        return;
    m_player = new AudiblePlayer;
    m_player->moveToThread(AudioThread::home()->thread());
    // Queued across the threads: the notice runs on this device's thread.
    connect(m_player, &AudiblePlayer::ended, this, [this](quint64 play) { ended(play); });
}

RealMediaDevice::~RealMediaDevice()
{
    if (!m_player)
        return;
    disconnect(m_player, nullptr, this, nullptr);
    QMetaObject::invokeMethod(m_player, [player = m_player] {
        player->drop();
        player->deleteLater();
    });
}

void RealMediaDevice::open(const QString& filePath)
{
    close();
    const QFileInfo info(filePath);
    if (!info.isFile() || !info.isReadable())
        throw Failure(QStringLiteral("Cannot open %1").arg(filePath));
    m_url = QUrl::fromLocalFile(info.absoluteFilePath());
    // A clip claiming a tiny byte rate would be hours long: the timer takes what an int holds.
    m_lengthMsecs = std::clamp<qint64>(WaveFile::lengthMsecs(filePath), 0, std::numeric_limits<int>::max());
    m_open = true;
}

void RealMediaDevice::play()
{
    if (!m_open)
        throw Failure(QStringLiteral("Nothing is open to play"));
    dropPlayer();
    const quint64 play = ++m_play;
    if (!m_audible) {
        m_silentEnd.start(int(m_lengthMsecs));
        return;
    }
    QMetaObject::invokeMethod(m_player, [player = m_player, url = m_url, play] { player->start(url, play); });
}

void RealMediaDevice::stop()
{
    if (!m_open)
        throw Failure(QStringLiteral("Nothing is open to stop"));
    ++m_play;
    dropPlayer();
}

void RealMediaDevice::close()
{
    if (!m_open)
        return;
    ++m_play;
    dropPlayer();
    m_open = false;
    m_url.clear();
}

void RealMediaDevice::dropPlayer()
{
    m_silentEnd.stop();
    if (m_player)
        QMetaObject::invokeMethod(m_player, [player = m_player] { player->drop(); });
}

void RealMediaDevice::ended(quint64 play)
{
    // Posted, so the notice never runs inside the handler that started the
    // play, and one notice per play: a notice of a play since stopped or
    // replaced carries an old number.
    QMetaObject::invokeMethod(
        this,
        [this, play] {
            if (play != m_play)
                return;
            ++m_play;
            if (onEnded)
                onEnded();
        },
        Qt::QueuedConnection);
}
