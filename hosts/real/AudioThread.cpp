#include "hosts/real/AudioThread.h"

#include "hosts/real/WorkerThreads.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QThread>

namespace {

QThread* g_thread = nullptr;
QObject* g_home = nullptr;

}  // namespace

QObject* AudioThread::home()
{
    if (g_home)
        return g_home;
    g_thread = new QThread;
    g_thread->setObjectName(QStringLiteral("audio"));
    g_home = new QObject;
    g_home->moveToThread(g_thread);
    g_thread->start();
    qAddPostRoutine(AudioThread::stop);
    QMetaObject::invokeMethod(g_home, [] {
        QAudioOutput output;
        QMediaPlayer player;
        player.setAudioOutput(&output);
    });
    return g_home;
}

void AudioThread::stop()
{
    if (!g_thread)
        return;
    // Leaving the loop runs the deferred deletes of the players still there.
    // A thread that would not end is left to the process's exit: deleting
    // it running would abort the program.
    if (WorkerThreads::quitAndJoin(*g_thread)) {
        delete g_home;
        delete g_thread;
    }
    g_home = nullptr;
    g_thread = nullptr;
}
