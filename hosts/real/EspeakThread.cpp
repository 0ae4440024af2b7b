/*
 * Keeps every libespeak-ng call on one worker thread, made on first use. start initialises the
 * library there once, waiting, and caches the sample rate in m_sampleRate: -2 untried, 0 or less
 * failed. availableVoices and phonemes wait for the worker, while render is queued and answers on
 * the context's thread. Samples reach a QVector passed as user data through collect. stop ends the
 * thread but keeps the object.
 */
#include "hosts/real/EspeakThread.h"

#include "core/WaveFile.h"
#include "hosts/real/ChildProcessThread.h"
#include "hosts/real/WorkerThreads.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

#include <QPointer>
#include <QVector>

namespace {

int collect(short* wav, int count, espeak_EVENT* events)
{
    // user_data is the last argument of espeak_Synth. phonemes passes nullptr, so its sound is
    // dropped here, and returning 0 lets the synthesis go on.
    auto* out = static_cast<QVector<qint16>*>(events->user_data);
    if (wav && out)
        out->append(QVector<qint16>(wav, wav + count));
    return 0;
}

}  // namespace

EspeakThread*& EspeakThread::pointer()
{
    static EspeakThread* thread = nullptr;
    return thread;
}

EspeakThread& EspeakThread::instance()
{
    if (!pointer())
        pointer() = new EspeakThread;
    return *pointer();
}

void EspeakThread::stop()
{
    // Kept after its thread has ended: calls made later queue on its
    // worker and are never run.
    if (EspeakThread* thread = pointer())
        WorkerThreads::quitAndJoin(thread->m_thread);
}

EspeakThread::EspeakThread() : m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("espeak"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

bool EspeakThread::start()
{
    // A failed start is cached too, so later calls return false without posting.
    if (m_sampleRate != -2)
        return m_sampleRate > 0;
    // Capturing rate by reference works only because the call below blocks until the lambda has
    // run.
    int rate = 0;
    QMetaObject::invokeMethod(
        m_worker,
        [&rate] {
            // Synthesis gives way to the GUI thread's timers (the ordinary
            // scheduler ignores thread priorities; a nice value it heeds).
            setpriority(PRIO_PROCESS, gettid(), kSynthesisNice);
            // Without the flag the library ends the whole program when its
            // data cannot be read; a speech engine that cannot start only
            // leaves its voices out.
            rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
            if (rate > 0)
                espeak_SetSynthCallback(collect);
        },
        Qt::BlockingQueuedConnection);
    m_sampleRate = rate;
    return rate > 0;
}

QStringList EspeakThread::availableVoices(const QStringList& names)
{
    QStringList found;
    // Voices are asked only after a successful start().
    if (m_sampleRate <= 0)
        return found;
    QMetaObject::invokeMethod(
        m_worker,
        [&] {
            // Each accepted name leaves that voice selected, and render and phonemes set their own
            // voice before synthesising.
            for (const QString& name : names)
                if (espeak_SetVoiceByName(name.toUtf8().constData()) == EE_OK)
                    found << name;
        },
        Qt::BlockingQueuedConnection);
    return found;
}

void EspeakThread::render(const QString& voiceName, const QString& text, const QString& wavPath, QObject* context,
                          std::function<void(bool)> done)
{
    // The rate is read at posting time and used for the wave header.
    const int rate = m_sampleRate;
    QPointer<QObject> back(context);
    QMetaObject::invokeMethod(m_worker, [=] {
        bool ok = false;
        if (rate > 0 && espeak_SetVoiceByName(voiceName.toUtf8().constData()) == EE_OK) {
            QVector<qint16> pcm;
            const QByteArray utf8 = text.toUtf8();
            // The length includes the terminating NUL. Synchronize waits for the synthesis, and a
            // synthesis that yields no samples counts as a failure.
            ok = espeak_Synth(utf8.constData(), size_t(utf8.size() + 1), 0, POS_CHARACTER, 0,
                              espeakCHARS_UTF8 | espeakPHONEMES, nullptr, &pcm)
                    == EE_OK
                && espeak_Synchronize() == EE_OK && !pcm.isEmpty();
            if (ok) {
                // The samples are scaled to the speech peak before they are written.
                WaveFile::normalise(pcm, WaveFile::kSpeechPeak);
                ok = WaveFile::writeMono16(wavPath, pcm, rate);
            }
        }
        // done is skipped when the context has been deleted meanwhile.
        if (back)
            QMetaObject::invokeMethod(
                back, [done, ok] { done(ok); }, Qt::QueuedConnection);
    });
}

QString EspeakThread::phonemes(const QString& voiceName, const QString& text)
{
    QString result;
    if (m_sampleRate <= 0)
        return result;
    QMetaObject::invokeMethod(
        m_worker,
        [&] {
            if (espeak_SetVoiceByName(voiceName.toUtf8().constData()) != EE_OK)
                return;
            char* buffer = nullptr;
            size_t size = 0;
            // The buffer and size are valid only after fclose, which is why the result is read
            // after it.
            FILE* trace = open_memstream(&buffer, &size);
            if (!trace)
                return;
            // Mode 1: the phoneme names, separated by a blank (bits 8..23).
            espeak_SetPhonemeTrace(1 | (int(' ') << 8), trace);
            const QByteArray utf8 = text.toUtf8();
            espeak_Synth(utf8.constData(), size_t(utf8.size() + 1), 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8 | espeakPHONEMES, nullptr, nullptr);
            espeak_Synchronize();
            // Tracing is switched off before the stream is closed, so the library holds no closed
            // FILE.
            espeak_SetPhonemeTrace(0, nullptr);
            std::fclose(trace);
            // simplified() turns the trace's line breaks and runs of blanks into single blanks.
            result = QString::fromUtf8(buffer, qsizetype(size)).simplified();
            std::free(buffer);
        },
        Qt::BlockingQueuedConnection);
    return result;
}
