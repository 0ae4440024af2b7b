#pragma once
// The view scale: how large the windows are drawn, chosen in the sound menu
// and kept in the settings as VIEW_SCALE, in per cent of the windows' own
// size, 0 following the desktop's scale. The menu's texts are written here
// once, marked for the translation tools.

#include "core/IniFile.h"
#include "forms/InterfaceLanguage.h"

#include <QString>
#include <QtGlobal>

namespace viewscale {

inline constexpr const char* kMenuItem = QT_TRANSLATE_NOOP("Quorel", "表示倍率");
inline constexpr const char* kFollowDesktop = QT_TRANSLATE_NOOP("Quorel", "デスクトップに合わせる");
// "%1" a scale in per cent.
inline constexpr const char* kPercent = QT_TRANSLATE_NOOP("Quorel", "%1 %");
// After the desktop's item: the scale the windows are shown at.
inline constexpr const char* kDesktopShown = QT_TRANSLATE_NOOP("Quorel", "（%1 %）");
// After a chosen scale the screen cannot hold: the largest it can.
inline constexpr const char* kFitted = QT_TRANSLATE_NOOP("Quorel", "（画面に合わせて %1 %）");

// In the interface's language.
inline QString text(const char* source)
{
    return uiText(source);
}

inline constexpr int kDesktop = 0;
// The menu's choices in order.
inline constexpr int kChoices[] = {kDesktop, 100, 150, 200};

inline const QString kSettingsKey = QStringLiteral("VIEW_SCALE");

// The stored scale: one of the choices, the desktop's for anything else.
struct Stored {
    int percent = kDesktop;
    bool present = false;  // the key is in the file
};
Stored read(const SettingsLocation& settings);

}  // namespace viewscale
