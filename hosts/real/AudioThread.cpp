#include "hosts/real/AudioThread.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QThread>

namespace {

QThread* g_thread = nullptr;
QObject* g_home = nullptr;

void stopAudioThread()
{
    if (!g_thread)
        return;
    // Leaving the loop runs the deferred deletes of the players still there.
    g_thread->quit();
    g_thread->wait(3000);
    delete g_home;
    delete g_thread;
    g_home = nullptr;
    g_thread = nullptr;
}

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
    qAddPostRoutine(stopAudioThread);
    QMetaObject::invokeMethod(g_home, [] {
        QAudioOutput output;
        QMediaPlayer player;
        player.setAudioOutput(&output);
    });
    return g_home;
}
