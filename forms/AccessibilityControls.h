#pragma once
// What lets more people follow the main window: a caption line under each
// platform's departure board that shows the announcement being spoken there,
// and the sound menu's items for the captions and the interface language.
// Built after the main window's own controls, so its menu items come last in
// the sound menu and its lines lie above the scene.

#include "core/Control.h"
#include "core/MenuItemControl.h"
#include "core/SpeechEngine.h"
#include "forms/InterfaceLanguage.h"

#include <array>
#include <memory>
#include <optional>

class TMainForm1;

class AccessibilityControls {
public:
    static inline const QString kCaptionsKey = QStringLiteral("CAPTIONS");

    AccessibilityControls(TMainForm1& main, InterfaceLanguage* language);

    // After the start-up has read the settings: captions on or off as stored,
    // else on when announcements are on and no sound device is there; the
    // lines listen to the speech instances the start-up made.
    void settle();

    // An announcement of a slot is given to its speech instance: its text
    // runs under the slot's board until the instance tells that the speech
    // of that text has ended (played out, cut off or failed), or another
    // announcement of the slot takes its place (an empty text clears the line).
    void showCaption(int slot, const QString& text);
    void speechEnded(int slot, const QString& text, SpeechEnd end);
    bool captionsOn() const { return S11.checked(); }
    Control& captionLine(int slot) { return *m_lines[size_t(slot - 1)]; }

    // A train halts at its platform: told to assistive technology.
    void trainArrived(int slot);
    Control Status;

    // The caption switch and the language menu.
    MenuItemControl S13;
    MenuItemControl S11;
    MenuItemControl S12;
    MenuItemControl S12_1;
    MenuItemControl S12_2;
    MenuItemControl S12_3;

private:
    void captionsClick();
    void languageClick(std::optional<InterfaceLanguageKind> choice);
    void markLanguage();

    TMainForm1& m_main;
    InterfaceLanguage* m_language;
    std::optional<bool> m_storedCaptions;
    std::array<std::unique_ptr<Control>, 4> m_lines;
};
