/*
 * Puts caption lines and the sound menu's caption and language items on the main window and
 * connects them. settle sets the initial caption state and routes each speech instance's end to
 * speechEnded, so it needs the start-up to have made VoiceForm1. showCaption fills or hides a
 * slot's line, and speechEnded clears the line only while it still shows the ended text. The
 * caption choice is read from the settings here and written back by captionsClick. The language
 * items call InterfaceLanguage, and markLanguage keeps their check marks in step with its stored
 * choice.
 */
#include "forms/AccessibilityControls.h"

#include "forms/MainForm1.h"
#include "forms/VoiceForm1.h"

namespace {

constexpr int kAmber = 45311;  // RGB #FFB000, the lit letters of a station's information board
constexpr int kLineTop = 60;   // just under the departure boards
constexpr int kLineHeight = 15;
// Left edges of the four boards; slot n uses index n-1, and its line sits 2 px to the right of
// that edge, 189 px wide.
const int kBoardLefts[4] = {10, 206, 588, 784};

constexpr Properties kLineProps = Properties(Property::Visible) | Property::Caption | kGeometry | Property::Color
    | Property::FontColor;

}  // namespace

AccessibilityControls::AccessibilityControls(TMainForm1& main, InterfaceLanguage* language)
    : Status(main.controls, QStringLiteral("Status"), ControlKind::LiveText, Properties(Property::Caption),
             &main.Panel01)
    , S13(main.controls, QStringLiteral("S13"), &main.PopupMenu3, QStringLiteral("-"))
    , S11(main.controls, QStringLiteral("S11"), &main.PopupMenu3,
          QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "字幕を表示する")))
    // Written in both languages, so that a user who reads neither finds it.
    , S12(main.controls, QStringLiteral("S12"), &main.PopupMenu3,
          QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "表示言語 / Language")))
    , S12_1(main.controls, QStringLiteral("S12_1"), &S12,
            QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "システムの設定に従う")))
    , S12_2(main.controls, QStringLiteral("S12_2"), &S12, QStringLiteral("日本語"))
    , S12_3(main.controls, QStringLiteral("S12_3"), &S12, QStringLiteral("English"))
    , m_main(main)
    , m_language(language)
{
    // S12 only holds the three language items, so it takes no check mark of its own.
    S12.checkable = false;
    S11.onClick = [this] { captionsClick(); };
    S12_1.onClick = [this] { languageClick(std::nullopt); };
    S12_2.onClick = [this] { languageClick(InterfaceLanguageKind::Japanese); };
    S12_3.onClick = [this] { languageClick(InterfaceLanguageKind::English); };
    // Without an InterfaceLanguage the submenu is disabled, and markLanguage then checks only
    // S12_1.
    S12.setEnabled(language != nullptr);
    markLanguage();

    // The lines start hidden; only showCaption makes them visible.
    for (int slot = 1; slot <= 4; ++slot) {
        auto line = std::make_unique<Control>(main.controls, QStringLiteral("Caption%1").arg(slot),
                                              ControlKind::LedLine, kLineProps, &main.Panel01);
        line->setBounds(kBoardLefts[slot - 1] + 2, kLineTop, 189, kLineHeight);
        line->setColor(kBlack);
        line->setFontColor(kAmber);
        line->look.font = QStringLiteral("ＭＳ Ｐゴシック");
        line->look.fontPixels = 12;
        line->look.bold = true;
        line->setVisible(false);
        m_lines[size_t(slot - 1)] = std::move(line);
    }

    // When the key is absent, readString returns a null string and m_storedCaptions stays empty,
    // so settle can tell "never chosen" apart from a stored false.
    IniFile ini(main.settings);
    const QString stored = ini.readString(TMainForm1::kSettingsSection, kCaptionsKey, QString());
    if (!stored.isNull())
        m_storedCaptions = ini.readBool(TMainForm1::kSettingsSection, kCaptionsKey, false);
}

void AccessibilityControls::settle()
{
    const bool deaf = !m_main.host().media().hasSoundOutput();
    // With nothing stored, S02 checked and no sound output, captions start on; any stored value
    // wins over this guess.
    S11.setChecked(m_storedCaptions.value_or(m_main.S02.checked() && deaf));
    // Without VoiceForm1 no line gets an end callback, so a caption stays until it is replaced or
    // cleared.
    if (m_main.VoiceForm1) {
        for (int slot = 1; slot <= 4; ++slot)
            m_main.VoiceForm1->DirectSS(slot).onEnded = [this, slot](const QString& text, SpeechEnd end) {
                speechEnded(slot, text, end);
            };
    }
}

void AccessibilityControls::showCaption(int slot, const QString& text)
{
    // Slots outside 1..4 are ignored, because captionLine indexes m_lines by slot-1.
    if (slot < 1 || slot > 4)
        return;
    Control& line = captionLine(slot);
    // While captions are off, any text both empties and hides the line.
    const bool shown = captionsOn() && !text.isEmpty();
    line.setCaption(shown ? text : QString());
    line.setVisible(shown);
}

// While captions are off the line's caption is empty, so the end of a non-empty text matches
// nothing and changes nothing.
void AccessibilityControls::speechEnded(int slot, const QString& text, SpeechEnd)
{
    // The end of an announcement whose line another one has taken over
    // leaves that one be.
    if (slot >= 1 && slot <= 4 && captionLine(slot).caption() == text)
        showCaption(slot, QString());
}

void AccessibilityControls::trainArrived(int slot)
{
    // Built with uiText, so the status text follows the interface language.
    Status.setCaption(uiText(QT_TRANSLATE_NOOP("Quorel", "%1番線に列車が到着しました (%2)"))
                          .arg(m_main.linePanelItem(slot, 3).caption(), m_main.boardLine(slot, 1).caption()));
}

void AccessibilityControls::captionsClick()
{
    // The new state goes both to m_storedCaptions and to the settings, so a later settle keeps the
    // user's choice.
    S11.setChecked(!S11.checked());
    m_storedCaptions = S11.checked();
    IniFile ini(m_main.settings);
    ini.writeBool(TMainForm1::kSettingsSection, kCaptionsKey, S11.checked());
    // Turning captions off clears all four lines at once. Turning them on shows nothing until the
    // next showCaption.
    if (!S11.checked()) {
        for (int slot = 1; slot <= 4; ++slot)
            showCaption(slot, QString());
    }
}

void AccessibilityControls::languageClick(std::optional<InterfaceLanguageKind> choice)
{
    // Without a language object a click does nothing.
    if (!m_language)
        return;
    m_language->choose(choice);
    markLanguage();
}

void AccessibilityControls::markLanguage()
{
    const std::optional<InterfaceLanguageKind> choice = m_language ? m_language->choice() : std::nullopt;
    // Exactly one item ends up checked: no stored choice checks S12_1.
    S12_1.setChecked(!choice);
    S12_2.setChecked(choice == InterfaceLanguageKind::Japanese);
    S12_3.setChecked(choice == InterfaceLanguageKind::English);
}
