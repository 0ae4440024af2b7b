#pragma once
// The language of the program's windows. The system's own Japanese texts are
// the source; an English translation (Qt's translation files, context
// "Quorel" and "TimeTexts") is laid over them when the language is English.
// Qt's own texts (the buttons of its boxes) follow: Japanese from the
// system's Qt translations, or Qt's English.
// The language follows the system's locale (Japanese under a Japanese locale
// and under C/POSIX, English under any other) unless the user chose one,
// which the settings keep. The announcement language is a switch of its own.

#include "core/Control.h"
#include "core/IniFile.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class QTranslator;

enum class InterfaceLanguageKind { Japanese, English };

class InterfaceLanguage {
public:
    using Kind = InterfaceLanguageKind;

    static inline const QString kSettingsKey = QStringLiteral("LANGUAGE_UI");

    // Reads the stored choice and lays the language over the program's texts.
    explicit InterfaceLanguage(SettingsLocation settings);
    ~InterfaceLanguage();

    Kind language() const { return m_language; }
    // The language the windows show now (Japanese before any was laid over).
    static Kind current();
    // The user guide of that language: Readme.txt, or Readme-en.txt.
    static QString userGuideName();
    // The stored choice; none: the system's locale decides.
    std::optional<Kind> choice() const { return m_choice; }
    // The user's choice, kept in the settings at once and used from now on;
    // every window translated so far is translated again.
    void choose(std::optional<Kind> choice);

    // Lays the language over every caption and hint of a window. Called again
    // (after a change of language) it starts from the source texts it kept.
    void translate(ControlSet& window);

    // The language of a locale name as the C library writes it ("ja_JP.UTF-8",
    // "C", "en_GB"); the system's: the first of LC_ALL, LC_MESSAGES, LANG set.
    static Kind forLocale(const QString& localeName);
    static Kind ofSystem();
    static std::optional<Kind> parseChoice(const QString& stored);
    static QString choiceText(std::optional<Kind> choice);

private:
    void install();
    struct Source {
        QString caption, shownCaption, hint, shownHint;
    };

    SettingsLocation m_settings;
    std::optional<Kind> m_choice;
    Kind m_language = Kind::Japanese;
    std::unique_ptr<QTranslator> m_translator;    // the program's English
    std::unique_ptr<QTranslator> m_qtTranslator;  // Qt's own texts in Japanese
    QHash<ControlSet*, QHash<Control*, Source>> m_sources;
};

// An interface text in the language of the windows ("Quorel" context); the
// source is the system's Japanese text, marked for the translation tools
// where it is written (QT_TRANSLATE_NOOP("Quorel", ...)).
QString uiText(const char* source);
