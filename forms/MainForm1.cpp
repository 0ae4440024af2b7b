#include "forms/MainForm1.h"

#include "core/Host.h"
#include "core/JsonWriter.h"
#include "data/DataForm1.h"
#include "data/ShiftJisText.h"
#include "forms/AccessibilityControls.h"
#include "forms/MapForm1.h"
#include "forms/VoiceForm1.h"

#include <iterator>

void ProgressBarControl::setPosition(int position)
{
    position = qBound(minimum, position, maximum);
    if (position != m_position) {
        m_position = position;
        changed();
    }
}

TMainForm1::TMainForm1(Host& host, Forms& forms, QString folder) : m_host(host), m_forms(forms)
{
    defineWindow();
    wireHandlers();

    // Construction: the state starts empty, the hints of the trains are on,
    // and every board clock shows the clock's time.
    programFolder = std::move(folder);
    while (programFolder.size() > 1 && (programFolder.endsWith(u'/') || programFolder.endsWith(u'\\')))
        programFolder.chop(1);
    currentLine.clear();
    currentStation.clear();
    settings = SettingsLocation::forProgramFolder(programFolder);
    createAlbum();
    for (int slot = 1; slot <= 4; ++slot)
        trainPicture(slot).setShowHint(true);
    for (int n = 0; n < int(ImageList0.size()); ++n)
        ImageList0[n]
            = QImage(QStringLiteral(":/segments/segment_%1.png").arg(n)).convertToFormat(QImage::Format_RGB32);
    Info05_2.setCaption(format2(Clock1.hour()) + u':' + format2(Clock1.minute()));
    Info06_2.setCaption(Info05_2.caption());
    Info07_2.setCaption(Info05_2.caption());
    Info08_2.setCaption(Info05_2.caption());
}

TMainForm1::~TMainForm1() = default;

void TMainForm1::wireHandlers()
{
    Clock1.onClockTime = [this](int h, int m, int s) { Clock1ClockTime(h, m, s); };
    // After a suspend or a jump of the computer's clock the station is
    // loaded again at the new time, as a move of the time does.
    Clock1.onClockGap = [this] { timeMoved(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
    Train00t.onTimer = [this] { Train00tTimer(); };
    // The handlers of a slot family are one handler taking the slot. A train
    // or its doors that cannot be moved stop where they are: the next
    // dispatch starts them afresh.
    for (int slot = 1; slot <= 4; ++slot) {
        trainTimer(slot).onTimer = [this, slot] { trainTick(slot); };
        trainTimer(slot).setStopsOnFailure(true);
        if (doorStrip(slot)) {
            doorTimer(slot).onTimer = [this, slot] { doorTick(slot); };
            doorTimer(slot).setStopsOnFailure(true);
        }
        slotControls(slot).voiceButton.onClick = [this, slot] { announce(slot); };
    }
    Button0.onClick = [this] { Button0Click(&Button0); };
    Info00_10.onClick = [this] { Info00_10Click(); };
    Info00_11.onClick = [this] { Info00_11Click(); };
    Info00_15.onClick = [this] { Info00_15Click(); };
    MultiColComboBox1.onClick = [this] { MultiColComboBox1Change(); };
    FadeButton1.onClick = [this] { FadeButton1Click(); };
    FadeButton4.onClick = [this] { FadeButton4Click(); };
    FadeButton2.onClick = [this] { SN_00Click(); };
    // the photo album and the bottom bar's links
    FadeButton5.onClick = [this] { FadeButton5Click(); };
    FadeButton0.onClick = [this] { FadeButton0Click(); };
    SpeedButton1.onClick = [this] { SpeedButton1Click(); };
    P01.onClick = [this] { P01Click(); };
    P02.onClick = [this] { P02Click(); };
    P04_1.onClick = [this] { P04_1Click(); };
    P04_2.onClick = [this] { P04_2Click(); };
    P06.onClick = [this] { P06Click(); };
    S01.onClick = [this] { S01Click(); };
    S02.onClick = [this] { S02Click(); };
    S08.onClick = [this] { S08Click(); };
    S04.onClick = [this] { S04Click(); };
    S05.onClick = [this] { S05Click(); };
    S07.onClick = [this] { S07Click(); };
    for (int i = 0; i < int(std::size(viewscale::kChoices)); ++i) {
        const int percent = viewscale::kChoices[i];
        viewScaleItem(i).onClick = [this, percent] { viewScaleClick(percent); };
    }
    showViewScale();
    Button1.onClick = [this] { Button1Click(&Button1); };
    Button2.onClick = [this] { Button2Click(&Button2); };
    // Both players of a slot report their ends to the slot's handler.
    EventDispatch& dispatch = m_host.dispatch();
    for (int slot = 1; slot <= 4; ++slot) {
        // Named as a source: an end of play is no action of the user's.
        auto notify = [this, slot, &dispatch] {
            dispatch.deliver([this, slot] { mediaPlayerNotify(slot); },
                             QStringLiteral("MediaPlayerNotify%1").arg(slot));
        };
        soundPlayer(slot).onNotify = notify;
        doorSoundPlayer(slot).onNotify = notify;
    }
}

void TMainForm1::showSlotTags(int slot)
{
    const SlotState& state = slotState(slot);
    trainPicture(slot).setTag(state.countdown);
    trainTimer(slot).setTag(state.motionTag());
    boardLine(slot, 1).setTag(state.markTag());
    if (doorStrip(slot))
        doorTimer(slot).setTag(state.doorTag());
}

std::unique_ptr<MediaDevice> TMainForm1::mediaDevice(const QString& playerName)
{
    return m_host.media().createMediaDevice(playerName);
}

void TMainForm1::FormShow()
{
    speechSetUp();
    startClock();

    data().Query0.open();
    {
        IniFile ini(settings);
        currentLine = ini.readString(kSettingsSection, QStringLiteral("NOW_ROSEN"), currentLine);
        currentStation = ini.readString(kSettingsSection, QStringLiteral("NOW_EKI"), currentStation);
        S01.setChecked(ini.readBool(kSettingsSection, QStringLiteral("S01"), S01.checked()));
        S08.setChecked(ini.readBool(kSettingsSection, QStringLiteral("S08"), S08.checked()));
    }
    m_host.speech().setPlaceAcoustics(S08.checked());
    const viewscale::Stored scale = viewscale::read(settings);
    viewScale = scale.percent;
    viewScaleStored = scale.present;
    showViewScale();
    // A first start, or a stored station the database no longer holds,
    // shows a station rather than an empty scene, and the route map in
    // front of it to pick another.
    const bool firstStart = !stationExists(currentLine, currentStation);
    if (firstStart)
        chooseFirstStation();
    Button0Click(nullptr);
    if (firstStart && m_forms.MapForm1)
        m_forms.MapForm1->Show();
}

void TMainForm1::reportWindow(JsonWriter& json) const
{
    json.member(QStringLiteral("caption"), controls.caption());
}

bool TMainForm1::stationExists(const QString& line, const QString& station)
{
    Query query(QStringLiteral("QueryFirst"), data().database, QString());
    query.setSql(QStringLiteral("SELECT EKI_J FROM station WHERE ROSEN_J=? AND EKI_J=?"), {line, station});
    query.open();
    return !query.isEmpty();
}

void TMainForm1::chooseFirstStation()
{
    if (stationExists(kFirstLine, kFirstStation)) {
        currentLine = kFirstLine;
        currentStation = kFirstStation;
        return;
    }
    // A database without it: its first station.
    Query& rows = data().Query0;
    if (rows.isEmpty())
        return;
    rows.first();
    currentLine = rows.fieldAsString(QStringLiteral("ROSEN_J"));
    currentStation = rows.fieldAsString(QStringLiteral("EKI_J"));
}

void TMainForm1::FormClose()
{
    MediaPlayer1.close();
    Clock1.setAutomaticUpdate(false);
    for (int slot = 1; slot <= 4; ++slot)
        trainTimer(slot).setEnabled(false);

    IniFile ini(settings);
    ini.writeString(kSettingsSection, QStringLiteral("NOW_ROSEN"), currentLine);
    ini.writeString(kSettingsSection, QStringLiteral("NOW_EKI"), currentStation);
    ini.writeBool(kSettingsSection, QStringLiteral("S01"), S01.checked());
    ini.writeBool(kSettingsSection, QStringLiteral("S02"), S02.checked());
    ini.writeBool(kSettingsSection, QStringLiteral("S08"), S08.checked());
    if (S02.enabled() && VoiceForm1) {
        const int selected = VoiceForm1->ComboBox1.itemIndex();
        ini.writeInteger(kSettingsSection, QStringLiteral("VOICE"),
                         selected < 0 && unavailableVoice >= 0 ? unavailableVoice : selected);
    }
    ini.writeBool(kSettingsSection, QStringLiteral("LANGUAGE_J"), S04.checked());
    ini.writeBool(kSettingsSection, QStringLiteral("LANGUAGE_E"), S05.checked());
    // The clock is written once it was ever Tokyo's: a file that never
    // chose it stays as it was.
    const bool tokyo = m_host.scheduler().clockZone() == ClockZone::Tokyo;
    if (tokyo || !ini.readString(kSettingsSection, kTokyoTimeKey, QString()).isNull())
        ini.writeBool(kSettingsSection, kTokyoTimeKey, tokyo);
    // Likewise the view scale, once one was chosen.
    if (viewScale != viewscale::kDesktop || viewScaleStored)
        ini.writeInteger(kSettingsSection, viewscale::kSettingsKey, viewScale);
}
