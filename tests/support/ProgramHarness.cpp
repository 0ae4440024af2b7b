/*
 * Sets up a program under test and takes it down again. The settings go into the fixture folder
 * first; then a recording host and a Program are built on that folder, the harness is registered
 * as the controls' listener, and the program is shown. Later station moves go through the host's
 * dispatcher, and errors and time are read back from the host.
 */
#include "support/ProgramHarness.h"

#include "hosts/recording/EventLog.h"

ProgramHarness::~ProgramHarness()
{
    // The listener is detached before the members are destroyed, so that tearing down the program
    // cannot call back into a harness that is already being destroyed.
    if (program)
        program->MainForm1->controls.setListener(nullptr);
}

TMainForm1& ProgramHarness::start(const QString& line, const QString& station, const QTime& at, quint32 seed)
{
    m_fixture.writeSettings({"[SET]", "NOW_ROSEN=" + line, "NOW_EKI=" + station});
    host = std::make_unique<RecordingHost>(at.msecsSinceStartOfDay(), seed);
    host->programFolder = m_fixture.folder();
    program = std::make_unique<Program>(*host, m_fixture.folder());
    program->MainForm1->controls.setListener(this);
    program->show();
    return main();
}

TMainForm1& ProgramHarness::startOn(const QString& line, const QString& station, const QDateTime& at,
                                    const QStringList& settings, quint32 seed)
{
    m_fixture.writeSettings(QStringList{"[SET]", "NOW_ROSEN=" + line, "NOW_EKI=" + station} + settings);
    host = std::make_unique<RecordingHost>(at, seed);
    host->programFolder = m_fixture.folder();
    program = std::make_unique<Program>(*host, m_fixture.folder());
    program->MainForm1->controls.setListener(this);
    // followsCalendar is set after construction but before show, so the first move already follows
    // the service day.
    program->MainForm1->followsCalendar = true;
    program->show();
    return main();
}

void ProgramHarness::moveTo(const QString& line, const QString& station)
{
    main().currentLine = line;
    main().currentStation = station;
    // The click is delivered through the host's dispatcher rather than called directly, so it runs
    // like a real event.
    host->dispatch().deliver([this] { main().Button0Click(nullptr); });
}

QStringList ProgramHarness::errors() const
{
    QStringList messages;
    // Only the message field of each error event is collected, in log order.
    for (const EventLog::Event& event : host->log().ofKind(QStringLiteral("error")))
        messages.append(event.fields.value(QStringLiteral("message")).toString());
    return messages;
}

QString ProgramHarness::time() const
{
    return EventLog::timeOfDay(host->virtualTime().msecsSinceMidnight());
}
