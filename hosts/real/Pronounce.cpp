// What the synthesisers make of a text, read from their own analyses: the
// door through which anyone checks a name without listening. The texts go
// through the same corrections as for speaking.

#include "hosts/real/RealSpeechEngine.h"

#include "hosts/real/EspeakThread.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Open JTalk speaks only the first line of its input, and of that the first
// 1023 bytes: the texts go in batches within that, each its own sentence
// between separators whose words are known.
constexpr qsizetype kOpenJtalkLineBytes = 1000;
const QString kSeparator = QStringLiteral("。〓。");
const QString kSeparatorWord = QStringLiteral("〓");

bool runQuietly(const QString& program, const QStringList& args, QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The words of the trace's text analysis: surface and pronunciation.
struct Word {
    QString surface;
    QString pronunciation;
};

QVector<Word> analysedWords(const QString& trace)
{
    QVector<Word> words;
    bool inside = false;
    for (const QString& line : trace.split(u'\n')) {
        if (line.startsWith(u'[')) {
            inside = line == QStringLiteral("[Text analysis result]");
            continue;
        }
        const QStringList fields = line.split(u',');
        if (!inside || fields.size() < 10)
            continue;
        QString pronunciation = fields[9];
        pronunciation.remove(QChar(0x2019));  // the dictionary's accent marks
        words.push_back({fields[0], pronunciation});
    }
    return words;
}

}  // namespace

QStringList RealSpeechEngine::pronounce(int languageId, const QStringList& texts)
{
    QStringList result;
    for (qsizetype i = 0; i < texts.size(); ++i)
        result << QString();
    int voice = 0;
    for (int i = 0; i < m_voices.size() && voice == 0; ++i) {
        if (m_voices[i].languageId == languageId)
            voice = i + 1;
    }
    if (voice == 0)
        return result;
    const Voice& v = m_voices[voice - 1];
    QTemporaryDir scratch;

    if (v.synth == Synth::Espeak) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            result[i] = m_espeak->phonemes(v.espeakName, spokenText(voice, texts[i]));
        return result;
    }

    if (v.synth == Synth::Festival) {
        // One run for all texts, each cut into utterances as text2wave cuts
        // it and taken through the voice's modules up to the phones it
        // would synthesise. That cut costs 50 ms a text: a text of one
        // sentence is one utterance without it.
        QString script = QStringLiteral("(voice_cmu_us_slt_arctic_hts)\n");
        script += festivalPreamble();
        script += QStringLiteral(
            "(define (quorel_analyse u)\n"
            "  (Token_POS u) (Token u) (POS u) (Phrasify u) (Word u) (Pauses u) (Intonation u) (PostLex u) u)\n"
            "(defvar quorel_segments nil)\n"
            "(define (quorel_collect u)\n"
            "  (set! quorel_segments (append quorel_segments (mapcar item.name (utt.relation.items u 'Segment)))) u)\n"
            "(set! tts_hooks (list quorel_analyse quorel_collect))\n"
            "(define (quorel_phones text)\n"
            "  (set! quorel_segments nil) (tts_text text nil) (format t \"%l\\n\" quorel_segments))\n"
            "(define (quorel_sentence_phones text)\n"
            "  (let ((u (eval (list 'Utterance 'Text text))))\n"
            "    (Initialize u) (Text u) (quorel_analyse u)\n"
            "    (format t \"%l\\n\" (mapcar item.name (utt.relation.items u 'Segment)))))\n");
        static const QRegularExpression sentenceBreak(QStringLiteral("[.?!:;]\\s+\\S"));
        for (const QString& text : texts) {
            QString quoted = spokenText(voice, text);
            quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
            quoted.replace(u'\n', u' ');
            script += QStringLiteral("(%1 \"%2\")\n")
                          .arg(quoted.contains(sentenceBreak) ? QStringLiteral("quorel_phones")
                                                              : QStringLiteral("quorel_sentence_phones"),
                               quoted);
        }
        const QString file = scratch.filePath(QStringLiteral("phones.scm"));
        QFile f(file);
        QByteArray output;
        if (!f.open(QIODevice::WriteOnly) || f.write(script.toUtf8()) < 0 || !f.flush())
            return result;
        f.close();
        if (!runQuietly(m_festival, {QStringLiteral("-b"), file}, &output))
            return result;
        // One line per text: ("pau" "t" "ow" ...), or nil for no phones.
        const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
        qsizetype i = 0;
        for (const QString& line : lines) {
            if (i >= result.size())
                break;
            if (line == QStringLiteral("nil")) {
                ++i;
            } else if (line.startsWith(u'(') && line.endsWith(u')')) {
                QString phones = line.mid(1, line.size() - 2);
                phones.remove(u'"');
                result[i++] = phones.simplified();
            }
        }
        return result;
    }

    // Open JTalk: batches of texts, each ended by the separator, analysed
    // by as many runs at once as there are cores.
    struct Batch {
        qsizetype first, last;
        QString input, trace;
        std::unique_ptr<QProcess> run;
    };
    std::vector<Batch> batches;
    for (qsizetype first = 0; first < texts.size();) {
        QString line;
        qsizetype last = first;
        while (last < texts.size()) {
            const QString next = line + spokenText(voice, texts[last]).simplified() + kSeparator;
            if (last > first && next.toUtf8().size() > kOpenJtalkLineBytes)
                break;
            line = next;
            ++last;
        }
        Batch b{first, last, scratch.filePath(QStringLiteral("in%1.txt").arg(batches.size())),
                scratch.filePath(QStringLiteral("trace%1.txt").arg(batches.size())), nullptr};
        QFile in(b.input);
        if (in.open(QIODevice::WriteOnly) && in.write(line.toUtf8() + '\n') > 0 && in.flush())
            batches.push_back(std::move(b));
        first = last;
    }
    const size_t together = size_t(std::max(1, QThread::idealThreadCount()));
    for (size_t wave = 0; wave < batches.size(); wave += together) {
        const size_t end = std::min(batches.size(), wave + together);
        for (size_t k = wave; k < end; ++k) {
            Batch& b = batches[k];
            b.run = std::make_unique<QProcess>();
            // The fastest speech, of a sample a frame: the analysis is the
            // same at any speed, and the sound is thrown away.
            b.run->start(m_openJtalkProgram,
                         {QStringLiteral("-x"), m_setup.openJtalkDictionary, QStringLiteral("-m"), m_openJtalkVoice,
                          QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-p"), QStringLiteral("1"),
                          QStringLiteral("-ow"), QProcess::nullDevice(), QStringLiteral("-ot"), b.trace, b.input});
        }
        for (size_t k = wave; k < end; ++k) {
            Batch& b = batches[k];
            if (!b.run->waitForFinished(60000) || b.run->exitStatus() != QProcess::NormalExit || b.run->exitCode() != 0)
                continue;
            QFile t(b.trace);
            if (!t.open(QIODevice::ReadOnly))
                continue;
            const QVector<Word> words = analysedWords(QString::fromUtf8(t.readAll()));
            qsizetype at = b.first;
            QVector<Word> current;
            for (qsizetype w = 0; w < words.size() && at < b.last; ++w) {
                if (words[w].surface != kSeparatorWord) {
                    current.push_back(words[w]);
                    continue;
                }
                // The separator's own full stops are not the text's.
                if (!current.isEmpty() && current.back().surface == QStringLiteral("。"))
                    current.pop_back();
                QString said;
                for (const Word& word : current)
                    said += word.pronunciation;
                result[at++] = said;
                current.clear();
                if (w + 1 < words.size() && words[w + 1].surface == QStringLiteral("。"))
                    ++w;
            }
        }
    }
    return result;
}
