#include "forms/Program.h"

#include "core/Host.h"
#include "forms/AccessibilityControls.h"
#include "forms/VoiceForm1.h"

#include <QDir>

Program::Program(Host& host, const QString& programFolder) : m_host(host)
{
    language = std::make_unique<InterfaceLanguage>(SettingsLocation::forProgramFolder(programFolder));
    forms.language = language.get();
    MainForm1 = std::make_unique<TMainForm1>(host, forms, programFolder);
    forms.MainForm1 = MainForm1.get();
    MainForm1->access = std::make_unique<AccessibilityControls>(*MainForm1, language.get());
    DataForm1 = std::make_unique<TDataForm1>(databasePath(programFolder));
    forms.DataForm1 = DataForm1.get();
    MapForm1 = std::make_unique<TMapForm1>(host, forms);
    forms.MapForm1 = MapForm1.get();
    InfoForm1 = std::make_unique<TInfoForm1>(host, forms);
    forms.InfoForm1 = InfoForm1.get();
    registerWindows();
    for (const RegisteredWindow& window : forms.windows.windows())
        if (ControlSet* controls = window.controlSet())
            language->translate(*controls);
}

void Program::registerWindows()
{
    // Every window of the program, the main window first, in the order the
    // probe reports them. The ui makes each one's presenter.
    forms.windows.add({MainForm1->controls.windowName(), [this] { return &MainForm1->controls; },
                       [this](JsonWriter& json) { MainForm1->reportWindow(json); }});
    forms.windows.add({MapForm1->controls.windowName(), [this] { return &MapForm1->controls; },
                       [this](JsonWriter& json) { MapForm1->reportWindow(json); }});
    // Made by the speech set-up, and only when speech is installed.
    forms.windows.add({TVoiceForm1::kWindowName,
                       [this] { return MainForm1->VoiceForm1 ? &MainForm1->VoiceForm1->controls : nullptr; },
                       [this](JsonWriter& json) { MainForm1->VoiceForm1->reportWindow(json); }});
    forms.windows.add({InfoForm1->controls.windowName(), [this] { return &InfoForm1->controls; }, {}});
    // The time dialog: no controls of its own, it edits the main window's time.
    forms.windows.add({TMainForm1::kTimeDialog, {}, {}});
}

Program::~Program()
{
    // The main window owns timers that reach into the data holder: it goes first.
    MainForm1.reset();
}

QString Program::databasePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(TDataForm1::databaseFileName(calendar::DayType::Weekday));
}

void Program::show()
{
    m_host.dispatch().deliver([this] { MainForm1->FormShow(); });
    // The captions' default needs the announcements' switch the start-up
    // read. Named as a source: no action of the user's, so the failures the
    // start-up showed are not shown again.
    m_host.dispatch().deliver([this] { MainForm1->access->settle(); }, QStringLiteral("CaptionsDefault"));
}

void Program::close()
{
    m_host.dispatch().deliver([this] { MainForm1->FormClose(); });
}
