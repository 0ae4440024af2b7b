// The interface's language: the locale rule, the user's choice kept across
// a start, and every text of the windows in English when English is chosen
// (the Japanese texts are the golden traces' affair).

#include "forms/InterfaceLanguage.h"
#include "album/Album.h"
#include "core/ServiceCalendar.h"
#include "core/WebAddress.h"
#include "forms/AccessibilityControls.h"
#include "forms/TimeTexts.h"
#include "support/ProgramHarness.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using Kind = InterfaceLanguageKind;

// Sets the locale variables for a test and puts them back after it.
class LocaleVariables {
public:
    explicit LocaleVariables(const QMap<QByteArray, QByteArray>& values)
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            m_saved.insert(name, qgetenv(name));
            if (values.contains(name))
                qputenv(name, values[name]);
            else
                qunsetenv(name);
        }
    }
    ~LocaleVariables()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value().isEmpty())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

private:
    QMap<QByteArray, QByteArray> m_saved;
};

bool hasJapanese(const QString& text)
{
    static const QRegularExpression japanese("[\\x{3040}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff01}-\\x{ff9f}]");
    return text.contains(japanese);
}

}  // namespace

TEST(InterfaceLanguage, FollowsTheLocaleJapaneseUnderJapaneseAndCEnglishOtherwise)
{
    const struct {
        const char* locale;
        Kind kind;
    } cases[] = {
        {"ja_JP.UTF-8", Kind::Japanese},
        {"ja_JP.eucJP", Kind::Japanese},
        {"ja", Kind::Japanese},
        {"C", Kind::Japanese},
        {"C.UTF-8", Kind::Japanese},
        {"POSIX", Kind::Japanese},
        {"", Kind::Japanese},
        {"en_US.UTF-8", Kind::English},
        {"en_GB", Kind::English},
        {"de_DE.UTF-8@euro", Kind::English},
        {"jv_ID", Kind::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterfaceLanguage::forLocale(c.locale), c.kind) << c.locale;

    // LC_ALL before LC_MESSAGES before LANG.
    {
        LocaleVariables env({{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}});
        EXPECT_EQ(InterfaceLanguage::ofSystem(), Kind::English);
    }
    {
        LocaleVariables env({{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}});
        EXPECT_EQ(InterfaceLanguage::ofSystem(), Kind::Japanese);
    }
    {
        LocaleVariables env({});
        EXPECT_EQ(InterfaceLanguage::ofSystem(), Kind::Japanese);
    }
}

TEST(InterfaceLanguage, TheMenuChoiceIsKeptAcrossARestartAndOverridesTheLocale)
{
    StationFixture fixture;
    fixture.writeSettings({"[SET]", "NOW_ROSEN=L"});
    const SettingsLocation settings = SettingsLocation::at(fixture.path("I_Quorel.ini"));
    LocaleVariables env({{"LC_ALL", "ja_JP.UTF-8"}});
    {
        InterfaceLanguage language(settings);
        EXPECT_EQ(language.language(), Kind::Japanese);
        EXPECT_FALSE(language.choice().has_value());
        language.choose(Kind::English);
        EXPECT_EQ(InterfaceLanguage::current(), Kind::English);
        EXPECT_EQ(timetext::text(timetext::kCancel), "Cancel");
        EXPECT_EQ(InterfaceLanguage::userGuideName(), "Readme-en.txt");
    }
    EXPECT_EQ(timetext::text(timetext::kCancel), "キャンセル");
    {
        InterfaceLanguage restarted(settings);
        EXPECT_EQ(restarted.choice(), Kind::English);
        EXPECT_EQ(restarted.language(), Kind::English);
        restarted.choose(std::nullopt);  // back to the system's
        EXPECT_EQ(restarted.language(), Kind::Japanese);
        EXPECT_EQ(InterfaceLanguage::userGuideName(), "Readme.txt");
    }
    EXPECT_FALSE(InterfaceLanguage(settings).choice().has_value());
    EXPECT_TRUE(fixture.readSettings().contains("NOW_ROSEN=L"));
    // Rubbish stored is the system's choice, not a failure.
    fixture.writeSettings({"[SET]", "LANGUAGE_UI=klingon"});
    EXPECT_FALSE(InterfaceLanguage(settings).choice().has_value());
}

TEST(InterfaceLanguage, InEnglishNoTextOfTheProgramsOwnIsLeftInJapanese)
{
    StationFixture fixture;
    fixture.addStation(stationRow("L", "A", {{"EKI_E", "Ay"}}));
    fixture.addStation(stationRow("L", "B", {{"EKI_E", "Bee"}, {"NORIBA1", "1"}, {"NORIBA2", "2"}}));
    fixture.write();
    LocaleVariables env({{"LC_ALL", "en_US.UTF-8"}});
    ProgramHarness run(fixture);
    TMainForm1& main = run.start("L", "B", QTime(10, 0));
    // Texts meant to stay bilingual, or that are the station's own data.
    const QStringList bilingual = {"表示言語 / Language", "日本語", "Japanese [日本語]", "English [英語]"};
    QStringList left;
    auto check = [&](ControlSet& set, bool allOwn) {
        for (Control* c : set.controls()) {
            const bool ownText = allOwn || c->kind() == ControlKind::MenuItem || c->kind() == ControlKind::Group
                || c->kind() == ControlKind::Hidden || !c->hint().isEmpty();
            if (!ownText)
                continue;
            for (const QString& text : {c->caption(), c->hint()}) {
                // Station names keep both scripts ("宝町 - Takaracho").
                const bool stationName = text.contains(QRegularExpression(" - [A-Za-z]"));
                if (hasJapanese(text) && !bilingual.contains(text) && !stationName)
                    left << set.windowName() + "." + c->name() + ": " + text;
            }
        }
    };
    check(main.controls, false);
    check(run.program->InfoForm1->controls, true);  // the station's data never shows there
    check(run.program->MapForm1->controls, false);

    // The texts of the boxes and the time dialog, filled with Latin data: the
    // service day of every national holiday (each name the calendar knows),
    // the album's reports and question, the refused addresses.
    QStringList shown;
    for (QDate day(1948, 7, 20); day.year() <= 2030; day = day.addDays(1)) {
        if (calendar::isNationalHoliday(day))
            shown << timetext::serviceDayText(day, QTime(12, 0));
    }
    album::AddResult added;
    added.renamed.push_back({"/media/p.jpg", "p (2).jpg"});
    for (album::CopyFailure failure :
         {album::CopyFailure::Unreadable, album::CopyFailure::NameNotText, album::CopyFailure::NotWritten})
        added.failures.push_back({"/media/q.jpg", failure, "No space left on device"});
    added.cancelled = true;
    shown << TMainForm1::addReport(added) << TMainForm1::trashQuestion("p.jpg")
          << refusedAddressMessage("file:///etc/passwd", AddressKind::Web)
          << refusedAddressMessage("file:///etc/passwd", AddressKind::Mail);
    for (const QString& text : shown) {
        if (hasJapanese(text))
            left << text;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join("\n").toStdString();
    EXPECT_EQ(timetext::serviceDayText(QDate(2026, 5, 6), QTime(12, 0)),
              "Service of 6 May 2026(Wed) Substitute holiday: Saturday/holiday timetable");
    EXPECT_EQ(main.S07.caption(), "Set the time…");
    EXPECT_TRUE(main.timetableGroup(1).caption().startsWith("Timetable (track "))
        << main.timetableGroup(1).caption().toStdString();

    // Switched back at run time: the static texts are Japanese again at once.
    main.access->S12_2.onClick();
    EXPECT_EQ(main.S01.caption(), "[発着音]を鳴らす");
    EXPECT_EQ(main.FadeButton4.hint(), "ユーザーズガイド");
    EXPECT_EQ(main.S07.caption(), "時刻を指定…");
    EXPECT_TRUE(main.access->S12_2.checked());
}
