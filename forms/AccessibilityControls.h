#pragma once
// What lets more people follow the main window: a caption line under each
// platform's departure board that shows the announcement being spoken there,
// and the sound menu's items for the captions and the interface language.
// Built after the main window's own controls, so its menu items come last in
// the sound menu and its lines lie above the scene.

#include "core/Control.h"
#include "core/MenuItemControl.h"
#include "core/TimerControl.h"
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
    // else on when announcements are on and no sound device is there.
    void settle();

    // An announcement of a slot begins: its text runs under the slot's board
    // until the speech ends (an empty text clears the line).
    void showCaption(int slot, const QString& text);
    bool captionsOn() const { return S11.checked(); }
    Control& captionLine(int slot) { return *m_lines[size_t(slot - 1)]; }

    // How long an announcement takes to say: the caption stays that long.
    static int speakingMsecs(const QString& text);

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
    std::array<std::unique_ptr<TimerControl>, 4> m_ends;
};
