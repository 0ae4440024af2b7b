// quorel-probe: runs the program's core headless in simulated time and
// prints its state as one JSON object.
//
//   quorel-probe --program-folder DIR [--line L] [--station S] --at HH:MM:SS
//                [--date YYYY-MM-DD] [--advance SECONDS] [--seed N] [--speech-out DIR]
//                [--album-add PATH...] [--album-delete NAME] [--click CONTROL]...
//   quorel-probe [--program-folder DIR] --pronounce VOICE   (texts on standard input)

#include "core/Failure.h"
#include "core/IniFile.h"
#include "core/JsonWriter.h"
#include "core/LoudspeakerZones.h"
#include "core/ProgramFolder.h"
#include "core/WaveFile.h"
#include "forms/Program.h"
#include "hosts/real/RealSpeechEngine.h"
#include "hosts/recording/RecordingHost.h"
#include "probe/StateReport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Prints the message to standard error, prefixed with the tool's name, and returns 2, which
// callers pass straight out as the exit status.
int usage(const QString& message)
{
    std::fprintf(stderr, "quorel-probe: %s\n", qPrintable(message));
    return 2;
}

// The speech output: every Speak of the run rendered by the real engine
// with the voice its instance had selected, written as DIR/NNN.wav, and
// when each would play: a loudspeaker zone says its announcements one after
// the other and drops a repeat of what it is saying or about to say.
class SpeechOut {
public:
    // The real engine's voices are copied into the recording host, so the program chooses from the
    // same list that the renders will use.
    SpeechOut(RecordingHost& host, const QString& programFolder, const QString& folder)
        : m_host(host)
        , m_engine(SpeechSetup::forProgramFolder(programFolder))
        , m_folder(folder)
    {
        for (const RealSpeechEngine::Voice& v : m_engine.voices())
            host.speechEngine().voices.push_back({v.productName, v.gender, v.languageId});
        host.speechEngine().onSpeak = [this](const QString& text, int voice, int zone) {
            // The Speak is paired with the log's last event at the time of the callback; that
            // event's index, time and instance field are kept with the text, voice and zone.
            const EventLog::Event& event = m_host.log().events().back();
            m_spoken.push_back({int(m_host.log().events().size()) - 1, event.at,
                                event.fields.value(QStringLiteral("instance")).toString(), text, voice, zone});
        };
    }

    // Renders one after another, so that the files come in event order.
    void write()
    {
        // Place acoustics are read at write time, so the value the run last set applies to every
        // rendering.
        m_engine.setPlaceAcoustics(m_host.speechEngine().placeAcoustics);
        QDir().mkpath(m_folder);
        int number = 0;
        LoudspeakerZones zones;
        QHash<int, qint64> zoneFree;  // when each zone's last announcement ends
        QHash<quint64, qint64> ends;
        QHash<QString, int> ownZones;  // instances without a platform
        for (const Spoken& s : m_spoken) {
            QString rendered;
            // renderText reports its file through a callback; the local loop waits for it, so each
            // render finishes before the next one starts.
            QEventLoop loop;
            m_engine.renderText(s.text, s.voice, [&](const QString& path) {
                rendered = path;
                loop.quit();
            });
            loop.exec();
            // The number is raised before checking whether the render worked, so a failed render
            // still uses a number: if the second one fails, the files are 001.wav and 003.wav.
            const QString target = QDir(m_folder).filePath(
                QStringLiteral("%1.wav").arg(++number, 3, 10, QLatin1Char('0')));
            // QFile::copy does not overwrite an existing file, so a file left by an earlier run is
            // removed first.
            QFile::remove(target);
            const bool written = !rendered.isEmpty() && QFile::copy(rendered, target);
            // The wav field is an empty string when the engine gave no file or the copy failed;
            // such an announcement gets no play time.
            m_host.log().addField(s.eventIndex, QStringLiteral("wav"), written ? target : QString());
            if (!written)
                continue;

            // Zone 0 means no platform: each such instance is given a negative zone number of its
            // own, so its announcements queue only with each other.
            int zone = s.zone;
            if (zone == 0)
                zone = ownZones.contains(s.instance) ? ownZones[s.instance]
                                                     : (ownZones[s.instance] = -1 - int(ownZones.size()));
            // Announcement numbers start at 1, so a front of 0 means an empty queue; every entry
            // that has ended by this one's request time is dropped from the front.
            while (zones.front(zone) != 0 && ends.value(zones.front(zone)) <= s.at)
                zones.pop(zone);
            // When the zone refuses the text as a repeat, the file is kept but is marked as
            // dropped and given no play time.
            if (!zones.enqueue(zone, quint64(number), s.text)) {
                m_host.log().addField(s.eventIndex, QStringLiteral("dropped"), QStringLiteral("repeat"));
                continue;
            }
            // An announcement starts at the later of its request time and the end of the zone's
            // previous one: asked at 10:00:05.000 while the zone is busy until 10:00:08.200, it
            // plays at 10:00:08.200.
            const qint64 start = std::max(s.at, zoneFree.value(zone, 0));
            // A negative length from WaveFile counts as zero, so the end is never before the
            // start.
            const qint64 end = start + std::max<qint64>(0, WaveFile::lengthMsecs(target));
            zoneFree[zone] = end;
            ends[quint64(number)] = end;
            m_host.log().addField(s.eventIndex, QStringLiteral("plays"), EventLog::timeOfDay(start));
        }
    }

private:
    // eventIndex is the log entry that receives the wav, dropped and plays fields; at is in the
    // same milliseconds as the wave lengths added to it.
    struct Spoken {
        int eventIndex;
        qint64 at;
        QString instance;
        QString text;
        int voice;
        int zone;
    };
    RecordingHost& m_host;
    RealSpeechEngine m_engine;
    QString m_folder;
    QVector<Spoken> m_spoken;
};

// --pronounce: one line out for each line in, what the voice says.
int pronounce(const QString& programFolder, const QString& voice)
{
    bool ok = false;
    const int languageId = voice.toInt(&ok);
    // Only the three language ids named in the message are accepted; anything else, or a
    // non-number, is a usage error.
    if (!ok || (languageId != 1041 && languageId != 1033 && languageId != 2057))
        return usage(QStringLiteral("--pronounce wants a voice's language: 1041, 1033 or 2057"));
    QStringList texts;
    std::string line;
    // All of standard input is read before the engine is asked, so every line is pronounced in one
    // call; each line is read as UTF-8.
    while (std::getline(std::cin, line))
        texts << QString::fromUtf8(line.data(), qsizetype(line.size()));
    RealSpeechEngine engine(SpeechSetup::forProgramFolder(programFolder));
    for (const QString& said : engine.pronounce(languageId, texts)) {
        const QByteArray out = said.toUtf8();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}

// A control of the program's windows by the name the probe's report gives
// it: the main window's bare, another window's after its window's name.
Control* findControl(Program& program, const QString& name)
{
    const std::vector<RegisteredWindow>& windows = program.forms.windows.windows();
    for (const RegisteredWindow& window : windows) {
        const QString prefix = window.name + u'.';
        // The main window is the list's first and is skipped here, so its controls go by their
        // bare names; a name whose prefix matches another window is looked up only in that window,
        // with no fallback to the main window.
        if (&window != &windows.front() && name.startsWith(prefix)) {
            const ControlSet* controls = window.controlSet();
            return controls ? controls->find(name.mid(prefix.size())) : nullptr;
        }
    }
    // A dotted name that matches no window's prefix is looked up unchanged among the main window's
    // controls.
    const ControlSet* mainControls = windows.front().controlSet();
    return mainControls ? mainControls->find(name) : nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorel"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs the simulator's core in simulated time and prints its state."));
    parser.addHelpOption();
    const QCommandLineOption folderOption(
        QStringLiteral("program-folder"),
        QStringLiteral("Program folder (default: the program's own, as the simulator finds it)."),
        QStringLiteral("DIR"));
    const QCommandLineOption lineOption(QStringLiteral("line"), QStringLiteral("Current line (overrides NOW_ROSEN)."),
                                        QStringLiteral("L"));
    const QCommandLineOption stationOption(QStringLiteral("station"),
                                           QStringLiteral("Current station (overrides NOW_EKI)."), QStringLiteral("S"));
    const QCommandLineOption atOption(QStringLiteral("at"), QStringLiteral("Local time when the window is shown."),
                                      QStringLiteral("HH:MM:SS"));
    const QCommandLineOption dateOption(
        QStringLiteral("date"),
        QStringLiteral("Date of --at: the day's timetable follows the calendar and the service day."),
        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption advanceOption(QStringLiteral("advance"), QStringLiteral("Seconds to run afterwards."),
                                           QStringLiteral("SECONDS"), QStringLiteral("0"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the pseudo-random generator."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption speechOutOption(
        QStringLiteral("speech-out"),
        QStringLiteral("Speak through the real engine and write each announcement to DIR/NNN.wav."),
        QStringLiteral("DIR"));
    const QCommandLineOption pronounceOption(
        QStringLiteral("pronounce"),
        QStringLiteral("Read texts from standard input and print, for each, what the voice of the language "
                       "(1041, 1033, 2057) says: Japanese in katakana, English as phones."),
        QStringLiteral("VOICE"));
    const QCommandLineOption albumAddOption(
        QStringLiteral("album-add"),
        QStringLiteral(
            "After the advance, adds the pictures (this and the further arguments) to the album as its menu does."),
        QStringLiteral("PATH"));
    const QCommandLineOption albumDeleteOption(
        QStringLiteral("album-delete"),
        QStringLiteral(
            "After the adds, deletes the album's picture of that name as its menu does (the question answered Yes)."),
        QStringLiteral("NAME"));
    const QCommandLineOption clickOption(
        QStringLiteral("click"),
        QStringLiteral(
            "Last, clicks the named control as the window does, or presses the mouse button on it when it answers a press (a route map marker); repeatable, in order (WINDOW.X for a control of another window, as the report names it)."),
        QStringLiteral("CONTROL"));
    parser.addOptions({folderOption, lineOption, stationOption, atOption, dateOption, advanceOption, seedOption,
                       speechOutOption, pronounceOption, albumAddOption, albumDeleteOption, clickOption});
    parser.addPositionalArgument(QStringLiteral("PATH"), QStringLiteral("More pictures for --album-add."),
                                 QStringLiteral("[PATH...]"));
    parser.process(app);
    // Bare arguments are accepted only with --album-add, where they count as further pictures to
    // add; anything else is refused with exit status 2.
    if (!parser.positionalArguments().isEmpty() && !parser.isSet(albumAddOption))
        return usage(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    // --pronounce is handled before --at is checked, so it needs no time; the folder is found the
    // same way as for a full run.
    if (parser.isSet(pronounceOption))
        return pronounce(parser.isSet(folderOption) ? QDir(parser.value(folderOption)).absolutePath()
                                                    : programfolder::locate(QCoreApplication::applicationDirPath()),
                         parser.value(pronounceOption));

    if (!parser.isSet(atOption))
        return usage(QStringLiteral("--at is required"));
    // Only the full HH:MM:SS form is accepted here, seconds included.
    const QTime at = QTime::fromString(parser.value(atOption), QStringLiteral("HH:mm:ss"));
    if (!at.isValid())
        return usage(QStringLiteral("--at wants HH:MM:SS"));
    // Without --date the scheduler's undated day is used, and followsCalendar is left false
    // further down.
    QDate date = VirtualScheduler::kUndatedDay;
    if (parser.isSet(dateOption)) {
        date = QDate::fromString(parser.value(dateOption), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return usage(QStringLiteral("--date wants YYYY-MM-DD"));
    }
    bool ok = false;
    const double advance = parser.value(advanceOption).toDouble(&ok);
    // A year of simulated time is more than any run needs; nan, inf and the
    // like would not move the clock at all.
    constexpr double kLongestAdvance = 366.0 * 86400.0;
    // The limit in the message is kLongestAdvance written out: 366 × 86400 = 31622400 seconds.
    if (!ok || !(advance >= 0 && advance <= kLongestAdvance))
        return usage(QStringLiteral("--advance wants a number of seconds from 0 to 31622400"));
    // toUInt fails on negative numbers and on values above 4294967295, so either ends the run as a
    // usage error.
    const quint32 seed = parser.value(seedOption).toUInt(&ok);
    if (!ok)
        return usage(QStringLiteral("--seed wants a whole number"));
    const QString folder = parser.isSet(folderOption) ? QDir(parser.value(folderOption)).absolutePath()
                                                      : programfolder::locate(QCoreApplication::applicationDirPath());

    // --at and --date are read on the program's clock: Tokyo's when its
    // settings keep Tokyo time, else simulated local time.
    const ClockZone zone = TMainForm1::storedClockZone(SettingsLocation::forProgramFolder(folder));
    // The start instant is --at on the date in Tokyo's zone when the settings keep Tokyo time, and
    // is otherwise taken in UTC.
    RecordingHost host(QDateTime(date, at, zone == ClockZone::Tokyo ? tokyoTimeZone() : QTimeZone::utc()), seed);
    host.programFolder = folder;
    // The speech output is set up before the program is built, so its onSpeak hook is in place
    // before the program can first speak.
    std::unique_ptr<SpeechOut> speechOut;
    if (parser.isSet(speechOutOption))
        speechOut = std::make_unique<SpeechOut>(host, folder, QDir(parser.value(speechOutOption)).absolutePath());

    std::unique_ptr<Program> program;
    try {
        // When building the program fails, the report is made from the log alone with no program,
        // and the exit status is still 0: the failure is shown in the JSON, not in the exit code.
        program = std::make_unique<Program>(host, folder);
    } catch (const Failure& failure) {
        // The program would show the error box and end here.
        host.log().add(QStringLiteral("error"), {{QStringLiteral("message"), failure.message()}});
        const QByteArray out = stateReport(nullptr, host.log()).toUtf8();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fputc('\n', stdout);
        return 0;
    }

    // The probe never writes the settings file; a private copy carries the
    // line and station given on the command line.
    QTemporaryDir scratch;
    if (parser.isSet(lineOption) || parser.isSet(stationOption)) {
        const SettingsLocation original = program->MainForm1->settings;
        const QString copy = scratch.filePath(QStringLiteral("I_Quorel.ini"));
        QFile::copy(original.readPath, copy);
        // Owner read and write are set so that IniFile can write into the copy, whatever
        // permissions the original had.
        QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            IniFile ini(SettingsLocation::at(copy));
            if (parser.isSet(lineOption))
                ini.writeString(QStringLiteral("SET"), QStringLiteral("NOW_ROSEN"), parser.value(lineOption));
            if (parser.isSet(stationOption))
                ini.writeString(QStringLiteral("SET"), QStringLiteral("NOW_EKI"), parser.value(stationOption));
        }
        // The settings are switched after the program is built but before show(), so showing the
        // window reads the line and station from the copy.
        program->MainForm1->settings = SettingsLocation::at(copy);
    }

    // Without a date the probe keeps the weekday timetable, as it always has.
    program->MainForm1->followsCalendar = parser.isSet(dateOption);
    program->show();
    // The advance is given in milliseconds: --advance 1.5 runs the virtual clock for 1500 ms after
    // the window is shown.
    host.virtualTime().advance(qint64(advance * 1000));

    // The user's actions after the advance, as the window delivers them;
    // the recording host answers every question with Yes.
    TMainForm1& main = *program->MainForm1;
    QList<std::pair<QString, Control*>> clicks;
    // Every --click name is looked up before any action is delivered, so a misspelt name ends the
    // run with status 2 before the album actions run and before anything is printed.
    for (const QString& name : parser.values(clickOption)) {
        Control* control = findControl(*program, name);
        if (!control)
            return usage(QStringLiteral("--click: no control named '%1'").arg(name));
        clicks.append({name, control});
    }
    host.answerYes = true;
    if (parser.isSet(albumAddOption)) {
        // Paths are made absolute against the probe's working folder and then given as the answer
        // to the program's open-files question.
        QStringList paths = parser.values(albumAddOption) + parser.positionalArguments();
        for (QString& path : paths)
            path = QFileInfo(path).absoluteFilePath();
        host.openFilesAnswer = paths;
        host.dispatch().deliver([&] { main.P01Click(); }, QStringLiteral("P01"));
    }
    if (parser.isSet(albumDeleteOption)) {
        const QString name = parser.value(albumDeleteOption);
        // The named picture is selected first, and only then is the delete menu item clicked, as a
        // user would do it.
        host.dispatch().deliver([&] { main.IkThumb1SelectionChanged(name); }, QStringLiteral("IkThumb1"));
        host.dispatch().deliver([&] { main.P02Click(); }, QStringLiteral("P02"));
    }
    // Clicks are delivered in command-line order; a control answers by onClick when it has one,
    // else by onMouseDown, and a control with neither gets nothing.
    for (const auto& [name, control] : clicks) {
        if (control->onClick)
            host.dispatch().deliver(control->onClick, name);
        else if (control->onMouseDown)
            host.dispatch().deliver(control->onMouseDown, name);
    }

    // Speech is rendered only after every action, so announcements caused by the clicks are
    // included, and their wav and plays fields are added to the log before the report below is
    // built.
    if (speechOut)
        speechOut->write();

    // The report is written as UTF-8 followed by one newline.
    const QByteArray out = stateReport(program.get(), host.log()).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
