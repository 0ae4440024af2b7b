// quorel-soak: a week of service in simulated time. For every soak station
// (the busiest row of each line and every station of the special
// configurations) one program runs seven days back to back, midnight to
// midnight, with the clock never stopping; at random moments it moves to
// another soak station and later back, or loads its own station again. The
// program follows the calendar of the simulated week itself: at 03:00, when
// the service day runs the other timetable, it opens the other station
// database and loads its station again, and the soak checks that it did.
//
// Checked per station visit, against the timetable as imported (not the
// program's own lists): every departure of a working timetable leaves once,
// every train sent in halts once, every passing minute sends a train
// through, nothing else moves; after every move each slot is still and off
// the scene unless it holds the train that stands then; the boards show
// the next two departures at random moments; memory does not grow from day
// to day.
//
//   quorel-soak --program-folder DIR [--holiday-db FILE] [--days N]
//               [--start YYYY-MM-DD] [--seed N] [--stations L/S,L/S,...]
//               [--excursions N] [--samples N] [--max-growth KIB]

#include "core/ServiceCalendar.h"
#include "data/StationRules.h"
#include "forms/Program.h"
#include "hosts/recording/RecordingHost.h"
#include "soak/Timetables.h"

#include "core/Failure.h"
#include "forms/SceneConstants.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <random>

using namespace soak;

namespace {

// Every time in the soak is milliseconds from midnight of the first simulated day, so day n (from
// 0) covers n*kDay up to, but not including, (n+1)*kDay.
constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;
// A departure countdown is 1 to 5 ticks of 1.4 s.
constexpr qint64 kLongestCountdown = 5 * 1400;
// A run-in from the farthest start takes well under a minute.
constexpr qint64 kLongestRunIn = kMinute;
// The service day changes at 03:00, in the night gap.
constexpr qint64 kDayChangeAt = calendar::kServiceDayStartHour * kHour;

// Writes one UTF-8 line to stdout and flushes it at once, so each station's line shows as soon as
// its run ends, even when the output goes to a pipe or file.
void say(const QString& text)
{
    const QByteArray out = text.toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Time of day as "HH:MM", the key format of the timetable lists; the day is dropped, so t = kDay +
// 3*kHour + 5*kMinute gives "03:05".
QString hhmm(qint64 t)
{
    const qint64 tod = t % kDay;
    return QStringLiteral("%1:%2")
        .arg(tod / kHour, 2, 10, QLatin1Char('0'))
        .arg(tod / kMinute % 60, 2, 10, QLatin1Char('0'));
}

// Day from 1 plus time to the millisecond; t = 90061001 is one day plus 3661001 ms and reads "day
// 2 01:01:01.001".
QString stamp(qint64 t)
{
    return QStringLiteral("day %1 %2:%3.%4")
        .arg(t / kDay + 1)
        .arg(hhmm(t))
        .arg(t / kSecond % 60, 2, 10, QLatin1Char('0'))
        .arg(t % kSecond, 3, 10, QLatin1Char('0'));
}

// Resident memory, after the heap has given back its free pages, so that
// what the allocator merely keeps does not look like growth.
qint64 residentKiB()
{
    // Trimming first hands back the free heap pages, so the figure is not inflated by memory the
    // allocator kept after a day's churn.
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Reads the number of a line like "VmRSS:   12345 kB", the first word after the six-character
    // label and the spaces. Returns -1 when the file cannot be opened or has no such line.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

bool isHoliday(const QDate& d)
{
    return calendar::dayType(d) == calendar::DayType::Holiday;
}

// One station to soak, named by line and station row as the timetable book knows them.
struct Station {
    QString line;
    QString station;
    QString why;  // "busiest", "rule N"
    QString name() const { return line + u' ' + station; }
};

// main overwrites each field from the parsed arguments, so these values only show up where an
// Options is built some other way.
struct Options {
    QString programFolder;
    QString holidayDb;
    int days = 7;
    QDate start{2026, 11, 2};
    // Each Run derives its own stream from this, so one seed repeats the whole soak move for move.
    quint32 seed = 1;
    int excursions = 3;
    int samples = 96;
    // Bound on the fitted slope of memory after day 2, in KiB per day, checked only when there are
    // at least five days.
    qint64 maxGrowthKiB = 256;
};

// Tallies for the checks. Each "Expected" counts events the timetable called for and the soak
// checked; the matching "Produced" counts those the program did exactly once. A cut event counts
// in neither pair.
struct Counts {
    qint64 visits = 0;
    qint64 departuresExpected = 0;
    qint64 departuresProduced = 0;
    qint64 departuresCut = 0;  // the move came within the countdown
    qint64 terminalExpected = 0;
    qint64 terminalProduced = 0;
    qint64 runInsExpected = 0;
    qint64 runInsProduced = 0;
    qint64 haltsExpected = 0;
    qint64 haltsProduced = 0;
    qint64 haltsCut = 0;  // the move came before the halt
    qint64 passingExpected = 0;
    qint64 passingProduced = 0;
    qint64 boards = 0;
    qint64 boardsNightGap = 0;  // empty between the last and the first train, as allowed
    qint64 boardsMorning = 0;   // of those, before the first train: it is never shown
    qint64 cleanStarts = 0;
    qint64 placed = 0;  // trains put at the platform by a move
    qint64 failedSounds = 0;

    // Field-by-field sum, used to fold the per-day tallies into the run and the runs into the
    // totals; a field added to Counts has to be added here too.
    void add(const Counts& o)
    {
        visits += o.visits;
        departuresExpected += o.departuresExpected;
        departuresProduced += o.departuresProduced;
        departuresCut += o.departuresCut;
        terminalExpected += o.terminalExpected;
        terminalProduced += o.terminalProduced;
        runInsExpected += o.runInsExpected;
        runInsProduced += o.runInsProduced;
        haltsExpected += o.haltsExpected;
        haltsProduced += o.haltsProduced;
        haltsCut += o.haltsCut;
        passingExpected += o.passingExpected;
        passingProduced += o.passingProduced;
        boards += o.boards;
        boardsNightGap += o.boardsNightGap;
        boardsMorning += o.boardsMorning;
        cleanStarts += o.cleanStarts;
        placed += o.placed;
        failedSounds += o.failedSounds;
    }
};

// What one station's run gives to main: tallies by day and in sum, memory after each day, the
// fitted growth and the fault texts.
struct RunResult {
    Station home;
    Counts counts;           // the whole run
    QVector<Counts> perDay;  // by the day of the tick, event or check
    QVector<qint64> rss;     // KiB after each day
    double growthKiBPerDay = 0;
    double wallSeconds = 0;
    // Only the first 30 texts are kept to keep the output short, while faultCount counts every
    // fault.
    QStringList faults;
    qint64 faultCount = 0;
};

// The sounds of one slot during a visit, by what they stand for.
struct SlotEvents {
    // Times are absolute, in the order drain appended them; the binary searches in endVisit need
    // each vector ascending.
    std::vector<qint64> runIn;      // SOUND_s.wav on the slot's player
    std::vector<qint64> departure;  // SOUND_r.wav
    std::vector<qint64> passing;    // exp.wav
    std::vector<qint64> halt;       // openN.wav on the door-sound player
};

// The stretch during which the program showed one station, from a move or day change to the next,
// with the sounds recorded meanwhile.
struct Visit {
    const StationTimetable* timetable = nullptr;
    qint64 start = 0;
    // Indexed by slot minus one, slots 1 to 4.
    std::array<SlotEvents, 4> tracks;
};

// One station's week: plan builds the timed actions, setUp starts the program in a temporary
// folder, and execute walks the actions in time order. Between actions the simulated clock runs
// through advanceTo, which feeds sounds into the current Visit; each move or day change closes the
// visit (endVisit), opens the next (beginVisit) and checks the scene (checkClean).
class Run {
public:
    Run(const Options& options, const Station& home, const QVector<Station>& all, int index,
        const TimetableBook& weekday, const TimetableBook* holiday)
        : m_options(options)
        , m_home(home)
        , m_all(all)
        , m_index(index)
        , m_weekday(weekday)
        , m_holiday(holiday)
        , m_random(options.seed * 7919u + quint32(index))
    {
        m_result.home = home;
        m_result.perDay.resize(options.days);
    }

    RunResult execute();

private:
    // DayEnd takes a memory figure, Move switches the shown station, Sample checks the boards,
    // DayChange checks the timetable switch the program makes by itself.
    enum class Kind { DayEnd, Move, Sample, DayChange };
    struct Action {
        Kind kind;
        QString line;
        QString station;
        bool holiday = false;  // DayChange: the timetable of the new service day
    };

    // Day -1 is the day before the start, whose type decides the timetable running until 03:00 of
    // day 1. Without a holiday database every day counts as a weekday.
    bool holidayOn(int day) const { return m_holiday && isHoliday(m_options.start.addDays(day)); }
    const TimetableBook& book(bool holiday) const { return holiday ? *m_holiday : m_weekday; }
    // Value in 0..n-1 by modulo; n of zero or less is treated as 1, giving 0.
    qint64 uniform(qint64 n) { return qint64(m_random() % quint64(qMax<qint64>(1, n))); }
    // A moment of the day that falls on no whole second, so it never meets a tick.
    qint64 momentIn(qint64 from, qint64 length)
    {
        // A whole number of seconds from `from`, plus 1 to 998 ms. With from = 0 and length = kDay
        // the latest is 86399 s + 998 ms, still inside the day and never on a tick.
        return from + uniform(length / kSecond) * kSecond + 1 + uniform(998);
    }

    void plan();
    bool setUp(QString& error);
    void advanceTo(qint64 t);
    void drain(qint64 since);
    void beginVisit(qint64 t);
    void endVisit(qint64 t);
    void checkClean(qint64 t);
    void checkBoards(qint64 t);
    void fault(const QString& text);
    // Tally of the day of t. The index is clamped, so the final moment days*kDay, which endVisit
    // and the last DayEnd reach, counts on the last day rather than past it.
    Counts& on(qint64 t) { return m_result.perDay[int(std::clamp<qint64>(t / kDay, 0, m_options.days - 1))]; }

    const Options& m_options;
    Station m_home;
    const QVector<Station>& m_all;
    int m_index;
    const TimetableBook& m_weekday;
    const TimetableBook* m_holiday;
    std::mt19937_64 m_random;

    // Keyed by time; actions at the same millisecond run in the order they were inserted.
    std::multimap<qint64, Action> m_plan;
    QTemporaryDir m_folder;
    std::unique_ptr<RecordingHost> m_host;
    std::unique_ptr<Program> m_program;
    // Which book the current visit is checked against; updated only from what the program reports
    // at a day change.
    bool m_holidayInUse = false;
    // How far the simulated clock has been run, in the same milliseconds as the plan.
    qint64 m_now = 0;
    Visit m_visit;
    RunResult m_result;
};

// Every call counts; the text is kept only while fewer than 30 are stored.
void Run::fault(const QString& text)
{
    ++m_result.faultCount;
    if (m_result.faults.size() < 30)
        m_result.faults.append(text);
}

void Run::plan()
{
    // Fixed actions are placed first so that the random moves can keep clear of them; samples are
    // placed last and may fall anywhere, including during an excursion.
    const qint64 end = m_options.days * kDay;
    bool holiday = holidayOn(-1);
    // Stretches taken by a visit elsewhere or by the timetable change.
    std::vector<std::pair<qint64, qint64>> busy;
    // True when from..to keeps 10 s away from every busy stretch and from both ends of the run. A
    // zero-length stretch at 03:00 thus keeps all moves out of 02:59:50 to 03:00:10.
    auto free = [&](qint64 from, qint64 to) {
        for (const auto& [a, b] : busy) {
            if (from < b + 10 * kSecond && a < to + 10 * kSecond)
                return false;
        }
        return from > 10 * kSecond && to < end - 10 * kSecond;
    };
    for (int day = 0; day < m_options.days; ++day) {
        const qint64 midnight = day * kDay;
        // A DayEnd at the close of every day, the last one at the end of the run.
        m_plan.emplace(midnight + kDay, Action{Kind::DayEnd, {}, {}});
        // A DayChange is planned only on days whose type differs from the day before, since only
        // then does the program switch databases at 03:00.
        if (holidayOn(day) != holiday) {
            holiday = holidayOn(day);
            m_plan.emplace(midnight + kDayChangeAt, Action{Kind::DayChange, {}, {}, holiday});
            busy.emplace_back(midnight + kDayChangeAt, midnight + kDayChangeAt);
        }
    }
    for (int day = 0; day < m_options.days; ++day) {
        const qint64 midnight = day * kDay;
        // Up to the asked number of excursions a day, giving up after 50 tries, so a crowded day
        // may get fewer. An excursion may run past midnight into the next day.
        for (int n = 0, tries = 0; n < m_options.excursions && tries < 50; ++tries) {
            const qint64 from = momentIn(midnight, kDay);
            // Away for at least 30 s and up to about three hours; the return time is drawn in
            // milliseconds.
            const qint64 to = from + 30 * kSecond + uniform(3 * kHour) + 1 + uniform(998);
            // With fewer than two stations there is nowhere else to go, and the loop below
            // choosing another station would never end.
            if (m_all.size() < 2 || !free(from, to))
                continue;
            const Station* other = nullptr;
            // Draws until the station differs from home.
            while (!other || (other->line == m_home.line && other->station == m_home.station))
                other = &m_all[int(uniform(m_all.size()))];
            m_plan.emplace(from, Action{Kind::Move, other->line, other->station});
            // The return home is planned with the outward move, and the pair marks its whole
            // stretch busy, so no other move lands inside it.
            m_plan.emplace(to, Action{Kind::Move, m_home.line, m_home.station});
            busy.emplace_back(from, to);
            ++n;
        }
        // Once a day the station shown is loaded again.
        for (int tries = 0; tries < 50; ++tries) {
            const qint64 at = momentIn(midnight, kDay);
            if (!free(at, at))
                continue;
            m_plan.emplace(at, Action{Kind::Move, m_home.line, m_home.station});
            busy.emplace_back(at, at);
            break;
        }
        // Samples are not checked against busy stretches; a sample during an excursion checks the
        // other station's boards.
        for (int n = 0; n < m_options.samples; ++n)
            m_plan.emplace(momentIn(midnight, kDay), Action{Kind::Sample, {}, {}});
    }
}

bool Run::setUp(QString& error)
{
    // The program runs in a fresh temporary folder per station, so its settings file never touches
    // the program folder.
    if (!m_folder.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    // Links point at absolute paths, so they resolve from inside the temporary folder; the return
    // value of link is not checked.
    for (const QString& item : {QStringLiteral("Train"), QStringLiteral("Sound"), QStringLiteral("network.db")})
        QFile::link(QDir(m_options.programFolder).absoluteFilePath(item), m_folder.filePath(item));
    // The holiday database appears under the file name the program is expected to open for the
    // other timetable.
    if (m_holiday)
        QFile::link(m_options.holidayDb, m_folder.filePath(QStringLiteral("network-holiday.db")));
    // The program starts on the timetable of the day before the start, matching plan's first
    // comparison.
    m_holidayInUse = holidayOn(-1);
    QFile settings(m_folder.filePath(QStringLiteral("I_Quorel.ini")));
    if (!settings.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write the settings file");
        return false;
    }
    // Names the home line and station under these keys, with CRLF line ends, so the program opens
    // at home.
    settings.write(QStringLiteral("[SET]\r\nNOW_ROSEN=%1\r\nNOW_EKI=%2\r\n").arg(m_home.line, m_home.station).toUtf8());
    settings.close();
    // Midnight of the first day, in simulated local time.
    m_host = std::make_unique<RecordingHost>(QDateTime(m_options.start, QTime(0, 0), QTimeZone::utc()),
                                             m_options.seed + quint32(m_index));
    m_host->programFolder = m_folder.path();
    // A Failure from the program's constructor becomes the run's single fault through execute.
    try {
        m_program = std::make_unique<Program>(*m_host, m_folder.path());
    } catch (const Failure& failure) {
        error = failure.message();
        return false;
    }
    // With no holiday database the program does not follow the calendar, and plan puts in no
    // DayChange either.
    m_program->MainForm1->followsCalendar = m_holiday != nullptr;
    return true;
}

void Run::drain(qint64 since)
{
    // Takes the log's events recorded since the last call, so each event is handled once.
    QVector<EventLog::Event> events = m_host->log().take();
    for (const EventLog::Event& e : events) {
        // Treats e.at as a time of day and places it at the first moment at or after `since` with
        // that time. Example: since = day 2 23:59:30 and e.at = 00:00:10 give 40 s later, day 3
        // 00:00:10. This is only unambiguous because advanceTo steps at most a minute.
        const qint64 at = since + ((e.at - since % kDay) % kDay + kDay) % kDay;
        // An error box counts against the station shown, named from the visit's timetable row, or
        // left blank without one.
        if (e.kind == QLatin1String("error")) {
            fault(QStringLiteral("%1 at %2: error box \"%3\"")
                      .arg(m_visit.timetable ? m_visit.timetable->line + u' ' + m_visit.timetable->station : QString(),
                           stamp(at), e.fields.value(QStringLiteral("message")).toString()));
            continue;
        }
        if (e.kind != QLatin1String("sound"))
            continue;
        // A sound that failed to open is tallied but still sorted below, so the timing checks
        // still see it.
        if (!e.fields.value(QStringLiteral("ok")).toBool())
            ++on(at).failedSounds;
        // The slot number is read after the first eleven characters of the player name; a name not
        // ending in a number gives 0 and is ignored.
        const int player = e.fields.value(QStringLiteral("player")).toString().mid(11).toInt();
        const QString file = e.fields.value(QStringLiteral("file")).toString();
        // Players 1 to 4 carry each slot's train sounds, told apart by file name; any other file
        // on them is ignored.
        if (player >= 1 && player <= 4) {
            SlotEvents& s = m_visit.tracks[player - 1];
            if (file == QLatin1String("Sound/exp.wav"))
                s.passing.push_back(at);
            else if (file.endsWith(QLatin1String("_s.wav")))
                s.runIn.push_back(at);
            else if (file.endsWith(QLatin1String("_r.wav")))
                s.departure.push_back(at);
        } else if (player >= 5 && player <= 8 && file == QStringLiteral("Sound/open%1.wav").arg(player - 4)) {
            // Players 5 to 8 carry the door sounds of slots 1 to 4, counted only when the file
            // number matches the slot.
            m_visit.tracks[player - 5].halt.push_back(at);
        }
    }
}

void Run::advanceTo(qint64 t)
{
    // In steps of a minute at most, so that an event's time of day names one moment.
    while (m_now < t) {
        // Example: from 10:00:30.500 to 10:03:00.000 the steps end at 10:01:30.500, 10:02:30.500
        // and 10:03:00.000.
        const qint64 step = std::min(t, m_now + kMinute);
        m_host->virtualTime().runUntil(step);
        // Drained with the step's start, so events are placed within the minute just run.
        drain(m_now);
        m_now = step;
    }
}

void Run::beginVisit(qint64 t)
{
    // The visit is taken from what the program reports it shows, not from the move asked for, so a
    // move the program did not follow is checked against the wrong row or reported.
    TMainForm1& m = *m_program->MainForm1;
    m_visit = Visit{};
    m_visit.start = t;
    // Looked up in the book of the timetable the program is known to run, weekday or holiday.
    m_visit.timetable = book(m_holidayInUse).find(m.currentLine, m.currentStation);
    ++on(t).visits;
    // Without a row the timetable stays null and endVisit, checkClean and checkBoards skip this
    // visit.
    if (!m_visit.timetable)
        fault(QStringLiteral("%1 %2: no such station row").arg(m.currentLine, m.currentStation));
}

// The visit from its start to t against the timetable: every minute tick in
// between had to do what the timetable says, and nothing else.
void Run::endVisit(qint64 t)
{
    // Only the ticks during the visit are checked: from the first whole minute after its start up
    // to t, so a visit from 00:00:00.000 starts with the 00:01 tick. Moves never fall on a tick; a
    // day change at 03:00 puts that tick in the visit it ends.
    if (!m_visit.timetable)
        return;
    const StationTimetable& tt = *m_visit.timetable;
    const QString where = tt.line + u' ' + tt.station.trimmed();
    for (int slot = 1; slot <= 4; ++slot) {
        const SlotTimetable& st = tt.tracks[slot - 1];
        SlotEvents& ev = m_visit.tracks[slot - 1];
        const QString at = QStringLiteral("%1 slot %2").arg(where).arg(slot);
        qint64 runInsMatched = 0;
        qint64 passingMatched = 0;
        qint64 departuresMatched = 0;
        // Number of values in [from, to], both ends inclusive, by binary search on the ascending
        // vector.
        auto countAt = [](const std::vector<qint64>& v, qint64 from, qint64 to) {
            return qint64(std::upper_bound(v.begin(), v.end(), to) - std::lower_bound(v.begin(), v.end(), from));
        };
        // Each tick looks up its own "HH:MM" in the slot's lists; minutes the lists lack call for
        // nothing.
        for (qint64 tick = (m_visit.start / kMinute + 1) * kMinute; tick <= t; tick += kMinute) {
            const QString now = hhmm(tick);
            // Sent in at the tick: an arrival of the working timetable or a train ending here.
            const qint64 runIns = countAt(ev.runIn, tick, tick);
            if (st.arrivals.contains(now) || st.terminalArrivals.contains(now)) {
                ++on(tick).runInsExpected;
                if (runIns == 1)
                    ++on(tick).runInsProduced;
                else
                    fault(QStringLiteral("%1 at %2: %3 trains sent in, 1 due").arg(at, stamp(tick)).arg(runIns));
                runInsMatched += runIns;
            }
            const qint64 passes = countAt(ev.passing, tick, tick);
            if (st.passing.contains(now)) {
                ++on(tick).passingExpected;
                if (passes == 1)
                    ++on(tick).passingProduced;
                else
                    fault(QStringLiteral("%1 at %2: %3 passing trains, 1 due").arg(at, stamp(tick)).arg(passes));
                passingMatched += passes;
            }
            const bool working = st.departures.contains(now);
            if (working || st.terminalDepartures.contains(now)) {
                // A departure may sound from the tick up to kLongestCountdown (7000 ms) after it,
                // the longest countdown.
                const qint64 left = countAt(ev.departure, tick, tick + kLongestCountdown);
                departuresMatched += left;
                // The visit ended within the countdown window, so a departure that has not yet
                // sounded cannot be told from one that never will.
                const bool cut = tick + kLongestCountdown >= t;
                // The timetable itself lists more than one departure in this minute on this slot,
                // which a single departure per tick cannot meet.
                if (working && st.departures.value(now) > 1)
                    fault(QStringLiteral("%1 at %2: %3 departures of the timetable in one minute")
                              .arg(at, stamp(tick))
                              .arg(st.departures.value(now)));
                // A cut departure with none or one sound counts as cut, not expected; two or more
                // are still reported below.
                if (cut && left <= 1) {
                    ++on(tick).departuresCut;
                } else if (working) {
                    ++on(tick).departuresExpected;
                    if (left == 1)
                        ++on(tick).departuresProduced;
                    else
                        fault(QStringLiteral("%1 at %2: %3 departures, 1 due").arg(at, stamp(tick)).arg(left));
                } else {
                    ++on(tick).terminalExpected;
                    if (left == 1)
                        ++on(tick).terminalProduced;
                    else
                        fault(QStringLiteral("%1 at %2: %3 departures of a train ending here, 1 due")
                                  .arg(at, stamp(tick))
                                  .arg(left));
                }
            }
        }
        // Sounds at a due minute are matched above; the rest sounded at minutes that called for no
        // run-in. Reported with the first run-in not on a whole minute or not at an arrival.
        if (runInsMatched != qint64(ev.runIn.size())) {
            qint64 first = -1;
            for (qint64 a : ev.runIn) {
                if (first < 0
                    && !(a % kMinute == 0 && (st.arrivals.contains(hhmm(a)) || st.terminalArrivals.contains(hhmm(a)))))
                    first = a;
            }
            fault(QStringLiteral("%1 (shown %2 to %3): %4 trains sent in at no arrival of the timetable (first %5)")
                      .arg(at, stamp(m_visit.start), stamp(t))
                      .arg(qint64(ev.runIn.size()) - runInsMatched)
                      .arg(stamp(first)));
        }
        if (passingMatched != qint64(ev.passing.size()))
            fault(QStringLiteral("%1: %2 passing trains at no passing minute")
                      .arg(at)
                      .arg(qint64(ev.passing.size()) - passingMatched));
        if (departuresMatched != qint64(ev.departure.size()))
            fault(QStringLiteral("%1: %2 departures at no departure of the timetable (first %3)")
                      .arg(at)
                      .arg(qint64(ev.departure.size()) - departuresMatched)
                      .arg(stamp(ev.departure.front())));

        // Every train sent in halts once, before anything else happens on its track.
        qint64 haltsMatched = 0;
        // A train's halt is any door sound after its run-in and before the next run-in, departure
        // or passing on the same slot, or before the end of the visit.
        for (qint64 a : ev.runIn) {
            // Starts at the end of the visit and is lowered to the earliest later sound on the
            // slot.
            qint64 next = t;
            for (const std::vector<qint64>* v : {&ev.runIn, &ev.departure, &ev.passing}) {
                const auto it = std::upper_bound(v->begin(), v->end(), a);
                if (it != v->end())
                    next = std::min(next, *it);
            }
            // A halt in the very millisecond of the move that ends the visit
            // came before the move: it is this train's.
            const auto until = next == t ? std::upper_bound(ev.halt.begin(), ev.halt.end(), next)
                                         : std::lower_bound(ev.halt.begin(), ev.halt.end(), next);
            // Counts halts strictly after the run-in up to the bound. Example: run-in at
            // 10:00:00.000, next departure at 10:05:00.000, one door sound at 10:00:40.000 gives
            // 1.
            const qint64 halts = qint64(until - std::upper_bound(ev.halt.begin(), ev.halt.end(), a));
            haltsMatched += halts;
            // No halt yet, and the visit ended less than a minute after the run-in: the train was
            // still running in when the move came, so it counts as cut. After a minute, no halt is
            // a fault.
            if (halts == 0 && next == t && t - a < kLongestRunIn) {
                ++on(a).haltsCut;
                continue;
            }
            ++on(a).haltsExpected;
            if (halts == 1)
                ++on(a).haltsProduced;
            else
                fault(QStringLiteral("%1: the train sent in at %2 halted %3 times").arg(at, stamp(a)).arg(halts));
        }
        // Door sounds outside every run-in's interval belong to no train sent in.
        if (haltsMatched != qint64(ev.halt.size()))
            fault(QStringLiteral("%1: %2 halts of no train sent in (first %3)")
                      .arg(at)
                      .arg(qint64(ev.halt.size()) - haltsMatched)
                      .arg(stamp(ev.halt.front())));
    }
    // Cleared so that nothing checks a closed visit again before beginVisit.
    m_visit = Visit{};
}

// After a move every slot is still; only a train that stands at this
// minute is at its platform, doors open: one due in this minute, or one
// ending here inside its window (without the board's mark).
void Run::checkClean(qint64 t)
{
    // Runs right after a move or day change, once the program has rebuilt the scene for the
    // station shown.
    if (!m_visit.timetable)
        return;
    TMainForm1& m = *m_program->MainForm1;
    const QString now = hhmm(t);
    QStringList wrong;
    for (int slot = 1; slot <= 4; ++slot) {
        const soak::SlotTimetable& track = m_visit.timetable->tracks[slot - 1];
        // Only an arrival of the working timetable carries the board's mark; a train ending here
        // stands without it.
        const bool working = track.arrivals.contains(now);
        const bool due = working || track.terminalArrivals.contains(now);
        // A running train timer means the slot was left moving after the move.
        if (m.trainTimer(slot).enabled())
            wrong.append(QStringLiteral("slot %1 train still moving").arg(slot));
        // The fault text reads the picture's tag as the countdown and the timer's tag as the
        // phase; both must be zero and the stop flag set.
        if (m.trainPicture(slot).tag() != 0 || m.trainTimer(slot).tag() != 0 || !m.slotState(slot).stops)
            wrong.append(QStringLiteral("slot %1 countdown %2, phase %3, stop flag %4")
                             .arg(slot)
                             .arg(m.trainPicture(slot).tag())
                             .arg(m.trainTimer(slot).tag())
                             .arg(m.slotState(slot).stops));
        const int left = m.trainPicture(slot).left();
        // A due train stands at the slot's stop point; otherwise the picture must be off the
        // scene.
        const int expected = due ? m.stopPoint(slot) : kOffScene;
        if (left != expected || m.departureMark(slot) != (working ? 1 : 0))
            wrong.append(QStringLiteral("slot %1 train at %2 with mark %3, %4 expected")
                             .arg(slot)
                             .arg(left)
                             .arg(m.departureMark(slot))
                             .arg(due ? QStringLiteral("standing") : QStringLiteral("gone")));
        // Not every slot has a door strip; where one is present its doors must be still and with
        // the train, or off the scene when no train is due.
        if (PictureControl* strip = m.doorStrip(slot)) {
            if (m.doorTimer(slot).enabled())
                wrong.append(QStringLiteral("slot %1 doors moving").arg(slot));
            if (strip->left() != (due ? left : kOffScene))
                wrong.append(QStringLiteral("slot %1 doors at %2").arg(slot).arg(strip->left()));
        }
        // Counts trains put at the platform by this move, the figure in brackets after the clean
        // starts.
        if (due)
            ++on(t).placed;
    }
    // A clean start counts only when all four slots passed.
    if (wrong.isEmpty())
        ++on(t).cleanStarts;
    else
        fault(QStringLiteral("%1 %2 after the move at %3: %4")
                  .arg(m.currentLine, m.currentStation.trimmed(), stamp(t), wrong.join(QStringLiteral("; "))));
}

// The two lines of each shown board against the next departures after the
// current minute, in the order of the service day. Between the last train
// and the first an empty board is right too.
void Run::checkBoards(qint64 t)
{
    // Samples fall off whole seconds, so t lies inside a minute and the boards should show the
    // departures after that minute.
    if (!m_visit.timetable)
        return;
    TMainForm1& m = *m_program->MainForm1;
    // serviceMinute gives the minute's place in the service day, which is the order the working
    // list is compared in.
    const int now = serviceMinute(hhmm(t));
    for (int slot = 1; slot <= 4; ++slot) {
        if (!m.board(slot).visible())
            continue;
        const QVector<WorkingLine>& w = m_visit.timetable->tracks[slot - 1].working;
        const QString first = m.boardLine(slot, 1).caption();
        const QString second = m.boardLine(slot, 2).caption();
        qsizetype k = 0;
        // k is the first working departure after the current minute. Example: departures 05:10,
        // 05:40, 06:10 at 05:40:20 give k = 2, so the board must read 06:10 and then an empty
        // second line.
        while (k < w.size() && serviceMinute(w[k].departure) <= now)
            ++k;
        // Past the end of the list a line must be empty, so with one departure left the second
        // line is blank.
        auto board = [&](qsizetype i) { return i < w.size() ? w[i].board : QString(); };
        ++on(t).boards;
        // Before the first departure or after the last one the board is in the night gap.
        const bool gap = k == 0 || k == w.size();
        // After the last departure the board may already show the first two of the next service
        // day, counted from the start of the list.
        const qsizetype next = k == w.size() ? 0 : k;
        if (first == board(next) && second == board(next + 1))
            continue;
        // An empty board passes only in the night gap; in the day, or a half-empty board in the
        // gap, is a fault.
        if (gap && first.isEmpty() && second.isEmpty()) {
            ++on(t).boardsNightGap;
            // Empty boards before the first departure are counted apart; an empty list counts as a
            // night gap but not a morning.
            if (k == 0 && !w.isEmpty())
                ++on(t).boardsMorning;
            continue;
        }
        fault(QStringLiteral(
                  "%1 %2 slot %3 at %4 (shown since %5): board \"%6\" / \"%7\", next departures \"%8\" / \"%9\"")
                  .arg(m.currentLine, m.currentStation.trimmed())
                  .arg(slot)
                  .arg(stamp(t), stamp(m_visit.start), first, second, board(next), board(next + 1)));
    }
}

// The actions run in time order, each after the clock reaches its moment; afterwards the clock
// runs to the end, the last visit is checked and the memory slope is fitted.
RunResult Run::execute()
{
    QElapsedTimer wall;
    wall.start();
    plan();
    QString error;
    // A failed start gives a result with one fault, zero counts and no memory figures.
    if (!setUp(error)) {
        fault(QStringLiteral("%1: the program did not start: %2").arg(m_home.name(), error));
        return m_result;
    }
    TMainForm1& m = *m_program->MainForm1;
    m_program->show();
    // The first visit starts at 0 with the station named in the settings file.
    beginVisit(0);
    // Events logged while the program was built and shown go into this first visit.
    drain(0);
    checkClean(0);
    const qint64 end = m_options.days * kDay;
    // Actions at equal times run in insertion order, since m_plan is a multimap.
    for (const auto& [at, action] : m_plan) {
        advanceTo(at);
        switch (action.kind) {
        case Kind::DayEnd:
            // Figures are taken at each DayEnd, so rss[d] is memory after day d+1.
            m_result.rss.append(residentKiB());
            break;
        case Kind::Sample:
            checkBoards(at);
            break;
        case Kind::DayChange:
            // The program has loaded its station again from the other
            // database by itself, at the tick of 03:00.
            endVisit(at);
            // The program decides the switch itself; the soak only reads which timetable it now
            // runs and compares it with the plan.
            m_holidayInUse = m.timetableDay == calendar::DayType::Holiday;
            if (m_holidayInUse != action.holiday)
                fault(QStringLiteral("%1 at %2: the %3 timetable still runs")
                          .arg(m_home.name(), stamp(at),
                               m_holidayInUse ? QStringLiteral("holiday") : QStringLiteral("weekday")));
            beginVisit(at);
            checkClean(at);
            break;
        case Kind::Move:
            // Closing the visit at the move's millisecond is what makes a halt at that same
            // millisecond count for the old visit.
            endVisit(at);
            m.currentLine = action.line;
            m.currentStation = action.station;
            // The program changes station through its own button handler, after its current line
            // and station are set.
            m_host->dispatch().deliver([&m] { m.Button0Click(nullptr); });
            beginVisit(at);
            // Whatever was logged by the move is drained into the new visit, before its scene is
            // checked.
            drain(at);
            checkClean(at);
            break;
        }
    }
    // Runs the clock from the last action to the end of the week so that endVisit covers the final
    // ticks.
    advanceTo(end);
    endVisit(end);
    // Growth per day from day 2 on (the first day warms up): the slope of
    // the least-squares line through the days' figures.
    const QVector<qint64>& r = m_result.rss;
    // Least-squares slope over the days after the first, with x the day index. Example: rss 9000,
    // 10000, 10100, 10200, 10300 gives n = 4, mean x 2.5, mean y 10150, sxy 500, sxx 5, so 100 KiB
    // a day.
    if (r.size() >= 3) {
        const int n = int(r.size()) - 1;
        double meanX = 0;
        double meanY = 0;
        for (int i = 1; i < r.size(); ++i) {
            meanX += i;
            meanY += double(r[i]);
        }
        meanX /= n;
        meanY /= n;
        double sxy = 0;
        double sxx = 0;
        for (int i = 1; i < r.size(); ++i) {
            sxy += (i - meanX) * (double(r[i]) - meanY);
            sxx += (i - meanX) * (i - meanX);
        }
        // With at least three figures there are two or more distinct x values, so sxx is above
        // zero.
        m_result.growthKiBPerDay = sxy / sxx;
        // A slope through fewer than four days is mostly the allocator's noise.
        if (n >= 4 && m_result.growthKiBPerDay > double(m_options.maxGrowthKiB))
            fault(QStringLiteral("%1: memory grows by %2 KiB a day after day 2 (%3 KiB on day 2, %4 KiB on day %5)")
                      .arg(m_home.name())
                      .arg(m_result.growthKiBPerDay, 0, 'f', 0)
                      .arg(r[1])
                      .arg(r.back())
                      .arg(r.size()));
    }
    for (const Counts& day : m_result.perDay)
        m_result.counts.add(day);
    // The program was built on the host, so it is destroyed first.
    m_program.reset();
    m_host.reset();
    m_result.wallSeconds = double(wall.elapsed()) / 1000.0;
    return m_result;
}

// Soak stations from the weekday book: the busiest row of each line, in the order lines first
// appear, then every line and station pair of the special rules that has a row and is not already
// listed.
QVector<Station> soakStations(const TimetableBook& book)
{
    QVector<Station> stations;
    auto has = [&](const QString& line, const QString& station) {
        for (const Station& s : stations) {
            if (s.line == line && s.station == station)
                return true;
        }
        return false;
    };
    // The busiest row of each line: most departures and passing trains.
    QStringList lines;
    QHash<QString, const StationTimetable*> busiest;
    for (const auto& row : book.rows()) {
        if (!lines.contains(row->line))
            lines.append(row->line);
        const StationTimetable*& best = busiest[row->line];
        // Strictly greater, so on a tie the row met first stays.
        if (!best || row->stopping + row->passingCount > best->stopping + best->passingCount)
            best = row.get();
    }
    for (const QString& line : lines)
        stations.append({line, busiest[line]->station, QStringLiteral("busiest")});
    // Each rule pairs every listed line with every listed station, so rows the book lacks are left
    // out.
    for (const SpecialRule& rule : specialRules()) {
        for (const char* l : rule.lines) {
            for (const char* s : rule.stations) {
                const QString line = QString::fromUtf8(l);
                const QString station = QString::fromUtf8(s);
                if (book.find(line, station) && !has(line, station))
                    stations.append({line, station, QStringLiteral("rule %1").arg(rule.number)});
            }
        }
    }
    return stations;
}

// "produced/expected", such as "95/96".
QString cell(qint64 produced, qint64 expected)
{
    return QStringLiteral("%1/%2").arg(produced).arg(expected);
}

}  // namespace

// Returns 2 on bad arguments or an unreadable database, 1 when any run found faults, 0 otherwise.
// Stations run one after another, each with its own program, and the tables are printed at the
// end.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorel"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A week of service in simulated time at the soak stations."));
    parser.addHelpOption();
    const QCommandLineOption folderOption(QStringLiteral("program-folder"),
                                          QStringLiteral("Program folder (network.db, Train, Sound)."),
                                          QStringLiteral("DIR"));
    const QCommandLineOption holidayOption(
        QStringLiteral("holiday-db"), QStringLiteral("Saturday/holiday station database."), QStringLiteral("FILE"));
    const QCommandLineOption daysOption(QStringLiteral("days"), QStringLiteral("Days to run (7)."), QStringLiteral("N"),
                                        QStringLiteral("7"));
    const QCommandLineOption startOption(QStringLiteral("start"), QStringLiteral("Date of the first day (2026-11-02)."),
                                         QStringLiteral("YYYY-MM-DD"), QStringLiteral("2026-11-02"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed (1)."), QStringLiteral("N"),
                                        QStringLiteral("1"));
    const QCommandLineOption stationsOption(QStringLiteral("stations"),
                                            QStringLiteral("LINE/STATION,... instead of the soak stations."),
                                            QStringLiteral("LIST"));
    const QCommandLineOption excursionsOption(QStringLiteral("excursions"),
                                              QStringLiteral("Visits elsewhere per day (3)."), QStringLiteral("N"),
                                              QStringLiteral("3"));
    const QCommandLineOption samplesOption(QStringLiteral("samples"), QStringLiteral("Board samples per day (96)."),
                                           QStringLiteral("N"), QStringLiteral("96"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Run only the soak station of that number (from 1)."),
                                        QStringLiteral("N"));
    const QCommandLineOption growthOption(QStringLiteral("max-growth"),
                                          QStringLiteral("Allowed memory growth per day after day 2, KiB (256)."),
                                          QStringLiteral("KIB"), QStringLiteral("256"));
    parser.addOptions({folderOption, holidayOption, daysOption, startOption, seedOption, stationsOption,
                       excursionsOption, samplesOption, growthOption, onlyOption});
    parser.process(app);

    Options options;
    bool ok = true;
    bool good = true;
    options.programFolder = parser.value(folderOption);
    // Made absolute because it becomes the target of a link inside the temporary folder, where a
    // relative target would resolve from there.
    options.holidayDb = parser.isSet(holidayOption) ? QFileInfo(parser.value(holidayOption)).absoluteFilePath()
                                                    : QString();
    options.days = parser.value(daysOption).toInt(&ok);
    // Each number is checked in turn; a failed conversion or value out of range clears `good` for
    // good.
    good = good && ok && options.days >= 1 && options.days <= 366;
    options.start = QDate::fromString(parser.value(startOption), Qt::ISODate);
    good = good && options.start.isValid();
    options.seed = parser.value(seedOption).toUInt(&ok);
    good = good && ok;
    options.excursions = parser.value(excursionsOption).toInt(&ok);
    good = good && ok && options.excursions >= 0;
    options.samples = parser.value(samplesOption).toInt(&ok);
    good = good && ok && options.samples >= 0;
    options.maxGrowthKiB = parser.value(growthOption).toLongLong(&ok);
    good = good && ok;
    // Only the program folder is required; every other option has a default.
    if (!good || options.programFolder.isEmpty()) {
        std::fprintf(stderr, "quorel-soak: wrong arguments (see --help)\n");
        return 2;
    }

    TimetableBook weekday;
    // The weekday book, from network.db, is the one soak stations are chosen from and moves go to.
    const QString weekdayError = weekday.load(QDir(options.programFolder).filePath(QStringLiteral("network.db")));
    if (!weekdayError.isEmpty() || weekday.rows().isEmpty()) {
        std::fprintf(stderr, "quorel-soak: cannot read %s/network.db: %s\n", qPrintable(options.programFolder),
                     qPrintable(weekdayError));
        return 2;
    }
    std::unique_ptr<TimetableBook> holiday;
    if (!options.holidayDb.isEmpty()) {
        holiday = std::make_unique<TimetableBook>();
        const QString error = holiday->load(options.holidayDb);
        if (!error.isEmpty() || holiday->rows().isEmpty()) {
            std::fprintf(stderr, "quorel-soak: cannot read %s: %s\n", qPrintable(options.holidayDb), qPrintable(error));
            return 2;
        }
    }

    QVector<Station> stations;
    if (parser.isSet(stationsOption)) {
        // Each entry is LINE/STATION split at its first slash; an empty entry between commas is
        // skipped.
        for (const QString& pair : parser.value(stationsOption).split(u',', Qt::SkipEmptyParts)) {
            const qsizetype slash = pair.indexOf(u'/');
            // Checked only against the weekday book; the holiday book need not have the row.
            if (slash < 0 || !weekday.find(pair.left(slash), pair.mid(slash + 1))) {
                std::fprintf(stderr, "quorel-soak: no station row %s\n", qPrintable(pair));
                return 2;
            }
            stations.append({pair.left(slash), pair.mid(slash + 1), QStringLiteral("chosen")});
        }
    } else {
        stations = soakStations(weekday);
    }

    QStringList week;
    for (int day = 0; day < options.days; ++day) {
        const QDate d = options.start.addDays(day);
        week.append(QStringLiteral("%1 %2").arg(d.toString(QStringLiteral("ddd MM-dd")),
                                                isHoliday(d) ? QStringLiteral("holiday") : QStringLiteral("weekday")));
    }
    say(QStringLiteral("Soak: %1 stations, %2 days from %3 (%4)%5, seed %6")
            .arg(stations.size())
            .arg(options.days)
            .arg(options.start.toString(Qt::ISODate), week.join(QStringLiteral(", ")),
                 holiday ? QString() : QStringLiteral(", weekday timetable only (no --holiday-db)"))
            .arg(options.seed));
    // Where the timetable itself cannot be checked as it stands.
    for (const Station& s : stations) {
        // Notes come from both books where present; they do not count as faults.
        for (const TimetableBook* b : {&weekday, holiday.get()}) {
            if (!b)
                continue;
            const StationTimetable* t = b->find(s.line, s.station);
            if (!t)
                continue;
            // At most three of a row's problems are printed.
            for (const QString& p : t->problems.mid(0, 3))
                say(QStringLiteral("  timetable note, %1: %2").arg(s.name(), p));
            for (int slot = 1; slot <= 4; ++slot) {
                if (!t->tracks[slot - 1].inServiceOrder)
                    say(QStringLiteral("  timetable note, %1 slot %2: departures out of order")
                            .arg(s.name())
                            .arg(slot));
            }
        }
    }

    QElapsedTimer wall;
    wall.start();
    QVector<RunResult> results;
    // 1-based; unset, zero, or not a number runs every station.
    const int only = parser.isSet(onlyOption) ? parser.value(onlyOption).toInt() : 0;
    for (int i = 0; i < stations.size(); ++i) {
        if (only > 0 && i + 1 != only)
            continue;
        // Every Run gets the full station list for its excursions and its index, which picks its
        // random stream.
        Run run(options, stations[i], stations, i, weekday, holiday.get());
        RunResult r = run.execute();
        QStringList rss;
        for (qint64 k : r.rss)
            rss.append(QString::number(k));
        // Per-station line printed as soon as the run ends, followed by up to 30 fault texts.
        say(QStringLiteral("%1 (%2): %3 visits, departures %4, run-ins %5, halts %6, passing %7, boards %8, "
                           "clean starts %9/%10, RSS KiB %11, %12 s, %13 faults")
                .arg(r.home.name(), r.home.why)
                .arg(r.counts.visits)
                .arg(cell(r.counts.departuresProduced, r.counts.departuresExpected),
                     cell(r.counts.runInsProduced, r.counts.runInsExpected),
                     cell(r.counts.haltsProduced, r.counts.haltsExpected),
                     cell(r.counts.passingProduced, r.counts.passingExpected))
                .arg(r.counts.boards)
                .arg(r.counts.cleanStarts)
                .arg(r.counts.visits)
                .arg(rss.join(u' '))
                .arg(r.wallSeconds, 0, 'f', 1)
                .arg(r.faultCount));
        for (const QString& f : r.faults)
            say(QStringLiteral("  FAULT %1").arg(f));
        results.append(r);
    }

    // The summary, as a table that pastes into a README.
    say(QString());
    say(QStringLiteral(
        "| Station | Days | Visits | Departures produced/due | Cut by a move (departures, halts) | Ending here | Run-ins | Halts | Passing | Boards (empty in the night gap) | Clean starts (train placed) | RSS KiB after each day | KiB/day after day 2 | Wall s | Faults |"));
    say(QStringLiteral("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"));
    Counts total;
    qint64 faults = 0;
    for (const RunResult& r : results) {
        const Counts& c = r.counts;
        QStringList rss;
        for (qint64 k : r.rss)
            rss.append(QString::number(k));
        say(QStringLiteral(
                "| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 (%11) | %12 (%13) | %14 | %15 | %16 | %17 |")
                .arg(r.home.name())
                .arg(options.days)
                .arg(c.visits)
                .arg(cell(c.departuresProduced, c.departuresExpected),
                     QStringLiteral("%1, %2").arg(c.departuresCut).arg(c.haltsCut))
                .arg(cell(c.terminalProduced, c.terminalExpected), cell(c.runInsProduced, c.runInsExpected),
                     cell(c.haltsProduced, c.haltsExpected), cell(c.passingProduced, c.passingExpected))
                .arg(c.boards)
                .arg(c.boardsNightGap)
                .arg(cell(c.cleanStarts, c.visits))
                .arg(c.placed)
                .arg(rss.join(u' '))
                .arg(r.growthKiBPerDay, 0, 'f', 0)
                .arg(r.wallSeconds, 0, 'f', 1)
                .arg(r.faultCount));
        total.add(c);
        faults += r.faultCount;
    }
    // Totals across stations; the memory columns stay empty, and the wall time is the whole
    // soak's.
    say(QStringLiteral("| all %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 (%11) | %12 (%13) | | | %14 | %15 |")
            .arg(results.size())
            .arg(options.days)
            .arg(total.visits)
            .arg(cell(total.departuresProduced, total.departuresExpected),
                 QStringLiteral("%1, %2").arg(total.departuresCut).arg(total.haltsCut))
            .arg(cell(total.terminalProduced, total.terminalExpected), cell(total.runInsProduced, total.runInsExpected),
                 cell(total.haltsProduced, total.haltsExpected), cell(total.passingProduced, total.passingExpected))
            .arg(total.boards)
            .arg(total.boardsNightGap)
            .arg(cell(total.cleanStarts, total.visits))
            .arg(total.placed)
            .arg(double(wall.elapsed()) / 1000.0, 0, 'f', 1)
            .arg(faults));
    // The same by day, all stations together.
    say(QString());
    say(QStringLiteral(
        "| Day | Timetable | Visits | Departures produced/due | Cut by a move (departures, halts) | Ending here | Run-ins | Halts | Passing | Boards (empty in the night gap) | Clean starts (train placed) | RSS KiB after the day, lowest-highest |"));
    say(QStringLiteral("|---|---|---|---|---|---|---|---|---|---|---|---|"));
    // Per day the tallies of all stations are added up, with the lowest and highest memory figure
    // after that day; -1 when no run has a figure for it.
    for (int day = 0; day < options.days; ++day) {
        Counts c;
        qint64 low = -1;
        qint64 high = -1;
        for (const RunResult& r : results) {
            if (day < r.perDay.size())
                c.add(r.perDay[day]);
            if (day < r.rss.size()) {
                low = low < 0 ? r.rss[day] : std::min(low, r.rss[day]);
                high = std::max(high, r.rss[day]);
            }
        }
        const QDate d = options.start.addDays(day);
        say(QStringLiteral("| %1 %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 (%12) | %13 (%14) | %15-%16 |")
                .arg(day + 1)
                .arg(d.toString(QStringLiteral("ddd yyyy-MM-dd")),
                     !holiday           ? QStringLiteral("weekday")
                         : isHoliday(d) ? QStringLiteral("holiday")
                                        : QStringLiteral("weekday"))
                .arg(c.visits)
                .arg(cell(c.departuresProduced, c.departuresExpected),
                     QStringLiteral("%1, %2").arg(c.departuresCut).arg(c.haltsCut))
                .arg(cell(c.terminalProduced, c.terminalExpected), cell(c.runInsProduced, c.runInsExpected),
                     cell(c.haltsProduced, c.haltsExpected), cell(c.passingProduced, c.passingExpected))
                .arg(c.boards)
                .arg(c.boardsNightGap)
                .arg(c.cleanStarts)
                .arg(c.placed)
                .arg(low)
                .arg(high));
    }
    say(QString());
    // Shown only when some empty boards fell before the first train, apart from the gap after the
    // last one.
    if (total.boardsMorning > 0)
        say(QStringLiteral("%1 of the %2 empty boards in the night gap were before the first train of the morning, "
                           "which a board that ran through the night never shows")
                .arg(total.boardsMorning)
                .arg(total.boardsNightGap));
    if (total.failedSounds > 0)
        say(QStringLiteral("%1 sounds could not be opened (missing files)").arg(total.failedSounds));
    say(faults == 0 ? QStringLiteral("soak: no faults") : QStringLiteral("soak: %1 faults").arg(faults));
    // Only faults fail the soak; failed sounds and timetable notes are reported but do not change
    // the exit code.
    return faults == 0 ? 0 : 1;
}
