/*
 * Checks the table of translated texts: that each listed language has a text for the listed keys,
 * how a key or language that isn't there is handled, and how a device locale maps to a language.
 * Broken files are written to a temporary directory that becomes the resource root for one test,
 * and the old root is put back afterwards. The last group restarts the game with a controlled
 * environment to see which language wins: the command line, then the player's stored choice, then
 * the device, with English as the fallback. Resource root, log sink, development flag and
 * environment are shared by the whole process, so tests that change them restore them.
 */
#include <cctype>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/i18n/Lang.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Each name is passed to Lang as it stands and also becomes the test's name, so it must match the
// language file's case and hold only letters, digits or underscores.
const char* const kLanguages[] = {"English", "French", "German", "Spanish", "Italian", "Portuguese", "Dutch"};

// The list is kept by hand: a key newly used by the game is checked in the shipped languages only
// once it is added here.
std::vector<std::string> KeysTheGameUses() {
    std::vector<std::string> keys{"bonus_back",
                                  "bonus_gameover",
                                  "bonus_highscore",
                                  "bonus_start1",
                                  "bonus_start2",
                                  "bonus_tryagain",
                                  "congrats",
                                  "congrats2",
                                  "control_changeweapon",
                                  "control_fire",
                                  "control_movetarget",
                                  "control_pause",
                                  "level_confirm",
                                  "level_continue",
                                  "level_gameover",
                                  "level_gameover_accuracy",
                                  "level_gameover_highscore",
                                  "level_gameover_lowscore1",
                                  "level_gameover_lowscore2",
                                  "level_gameover_noeggs",
                                  "level_gameover_score",
                                  "level_gameover_time",
                                  "level_gameover_total",
                                  "level_gameover_tryagain",
                                  "level_help_crate",
                                  "level_help_shino",
                                  "level_quit",
                                  "level_start",
                                  "level_weapon_damage",
                                  "level_weapon_pick",
                                  "level_weapon_rounds",
                                  "level_weapon_speed",
                                  "level_weapon_unavailable",
                                  "level_weapons_choose3",
                                  "level_weapons_chosen3",
                                  "level_weapons_chosen4",
                                  "levelselect_subtitle",
                                  "levelselect_title",
                                  "loading",
                                  "main_back",
                                  "main_bonus",
                                  "main_loadgame",
                                  "main_newgame",
                                  "main_nosave",
                                  "main_play",
                                  "main_settings",
                                  "multiplayer_continue",
                                  "multiplayer_controller",
                                  "multiplayer_draw",
                                  "multiplayer_p1_win",
                                  "multiplayer_p2_win",
                                  "multiplayer_title",
                                  "multiplayer_tryagain",
                                  "player1",
                                  "player2",
                                  "press_any_key",
                                  "settings_crosshairs",
                                  "settings_msg_loaderror",
                                  "settings_music",
                                  "settings_soundfx",
                                  "settings_targeting",
                                  "settings_targeting_desc",
                                  "settings_targeting_leftstick",
                                  "settings_targeting_tilt",
                                  "settings_targeting_touch",
                                  "settings_targeting_mouse",
                                  "control_wipe",
                                  "control_weapons"};
    // Level titles share a prefix, so "plain_crazy" becomes the key "level_plain_crazy".
    for (const char* level : {"plain_crazy", "shooting_gallery", "the_clouds", "to_the_castle", "the_castle",
                              "forest_critters", "the_mountains", "wartorn_sunset", "the_beach", "castle_meadow",
                              "the_desert", "flying_high", "purple_trees", "the_rainforest", "the_riverbank"})
        keys.push_back(std::string("level_") + level);
    // Gives "level_weapon_1" to "level_weapon_8"; both ends are included.
    for (int w = 1; w <= 8; ++w) keys.push_back("level_weapon_" + std::to_string(w));
    return keys;
}

class ShippedLanguages : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLanguages, EveryKeyTheGameUsesHasAText) {
    Lang lang("languages", GetParam());
    for (const std::string& key : KeysTheGameUses()) {
        // Must come before the text check and stop the test: getString answers a missing key with
        // "####", which isn't empty and would pass the next line.
        ASSERT_TRUE(lang.hasString(key)) << GetParam() << " lacks " << key;
        // An empty text doesn't end the loop, so one run reports all the empty ones up to the
        // first missing key.
        EXPECT_FALSE(lang.getString(key).empty()) << GetParam() << " " << key;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ShippedLanguages, ::testing::ValuesIn(kLanguages),
                         [](const auto& test) { return std::string(test.param); });

TEST(Lang, KeysAndLanguagesAreCaseSensitive) {
    Lang lang("languages", "English");
    // "####" is the answer for an unknown key, so any other text proves that the key was found.
    EXPECT_NE(lang.getString("main_play"), "####");
    EXPECT_EQ(lang.getString("Main_Play"), "####");
    EXPECT_FALSE(lang.setLanguage("languages", "english"));
    EXPECT_TRUE(lang.Strings.empty());  // a failed switch leaves nothing behind
}

TEST(Lang, MissingKeyShowsHashesInAllBuildsAndLogsOnlyInDevelopment) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so it has to be removed before the test
    // returns.
    engine::Debug::SetSink([&](engine::Debug::Level, const std::string& l) { lines.push_back(l); });
    Lang lang("languages", "German");
    const bool wasDev = engine::Debug::isDevelopmentBuild();
    for (bool dev : {true, false}) {
        engine::Debug::SetDevelopmentBuild(dev);
        // Drops what loading the language or the previous round logged, so the count below belongs
        // to this one lookup.
        lines.clear();
        EXPECT_EQ(lang.getString("no_such_key"), "####");
        // The player sees the hashes in either build; the log line is written once in development
        // and not at all otherwise.
        EXPECT_EQ(lines.size(), dev ? 1u : 0u);
    }
    engine::Debug::SetDevelopmentBuild(wasDev);
    engine::Debug::SetSink(nullptr);
}

struct LocaleCase {
    const char* locale;
    const char* language;
};
class DeviceLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DeviceLanguage, FollowsTheLocale) {
    // The second argument is the answer for a locale whose language the game lacks: "ja_JP.UTF-8"
    // gives "English".
    EXPECT_EQ(Lang::LanguageForLocale(GetParam().locale, "English"), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceLanguage,
                         ::testing::Values(LocaleCase{"it_IT.UTF-8", "Italian"}, LocaleCase{"de", "German"},
                                           LocaleCase{"fr_CA", "French"}, LocaleCase{"es_ES@euro", "Spanish"},
                                           LocaleCase{"pt-BR", "Portuguese"}, LocaleCase{"nl_BE.UTF-8", "Dutch"},
                                           LocaleCase{"ja_JP.UTF-8", "English"}, LocaleCase{"C", "English"},
                                           LocaleCase{"", "English"}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             std::string locale;
                             // Test names may hold only letters, digits and underscores, so
                             // "it_IT.UTF-8" turns into "it_IT_UTF_8" and the full name is
                             // "Locale_it_IT_UTF_8IsItalian". The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (const char* p = c.locale; *p; ++p)
                                 locale += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return (locale.empty() ? std::string("NoLocale") : "Locale_" + locale) + "Is" + c.language;
                         });

struct BrokenFile {
    const char* name;
    const char* text;      // empty: no file at all
    const char* expected;  // in the message besides the file's name
};
class BrokenLanguageFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenLanguageFile, StopsTheGameNamingTheFile) {
    engine::testing::TempDir dir;
    const std::string oldRoot = engine::Resources::root();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Lang reads it. With no text the directory stays empty, which is the unreadable-file
    // case.
    if (*GetParam().text) std::ofstream(dir / "languages.xml") << GetParam().text;
    engine::Resources::SetRoot(dir.path().string());
    // Turns a fatal stop into an exception that the test can catch and inspect.
    engine::Debug::SetFatalThrows(true);
    try {
        Lang lang("languages", "English");
        // Reached only if the constructor took the broken file. It records a failure without
        // leaving the function, so the settings below are still restored.
        ADD_FAILURE() << "accepted";
    } catch (const engine::FatalError& e) {
        EXPECT_NE(e.message.find("languages.xml"), std::string::npos) << e.message;
        EXPECT_NE(e.message.find(GetParam().expected), std::string::npos) << e.message;
    }
    engine::Debug::SetFatalThrows(false);
    engine::Resources::SetRoot(oldRoot);
}

// The last case asks for English but expects "German" in the message: a bad entry under another
// language stops the load too. The duplicate-key case expects the key in its quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLanguageFile,
    ::testing::Values(
        BrokenFile{"NoFile", "", "cannot be read"},
        BrokenFile{"UnclosedXml", "<root><English><s name=\"a\">x</s>", "not valid XML"},
        BrokenFile{"DuplicateKey", "<root><English><s name=\"a\">x</s><s name=\"a\">y</s></English></root>", "\"a\""},
        BrokenFile{"LooseText", "<root><English>loose text<s name=\"a\">x</s></English></root>", "English"},
        BrokenFile{"StringWithoutAName", "<root><German><s>x</s></German></root>", "German"}),
    [](const auto& test) {
        const auto& c = test.param;
        return std::string(c.name);
    });

TEST(Lang, InnerTextKeepsTextOfNestedMarkup) {
    engine::testing::TempDir dir;
    const std::string oldRoot = engine::Resources::root();
    std::ofstream(dir / "languages.xml") << "<root><English><s name=\"k\">Go <b>now</b>!</s></English></root>";
    engine::Resources::SetRoot(dir.path().string());
    // The pieces "Go ", "now" and "!" are joined in document order, with the tags dropped and the
    // spaces kept.
    EXPECT_EQ(Lang("languages", "English").getString("k"), "Go now!");
    engine::Resources::SetRoot(oldRoot);
}

// A string nested hundreds of thousands of tags deep (a damaged or hostile file) is read like
// any other: its text, with no crash.
TEST(Lang, DeeplyNestedMarkupIsReadWithoutExhaustingTheStack) {
    // Each level adds seven characters of tags, about 2.1 million in all. A reader that called
    // itself once per level would need 300000 nested calls.
    constexpr int kDepth = 300000;
    std::string xml = "<root><English><s name=\"k\">";
    for (int i = 0; i < kDepth; ++i) xml += "<b>";
    xml += "deep";
    for (int i = 0; i < kDepth; ++i) xml += "</b>";
    // The "!" after the last closing tag shows that reading climbs all the way back out, and the
    // second string shows that it then goes on to the next entry.
    xml += "!</s><s name=\"after\">next</s></English></root>";
    engine::testing::TempDir dir;
    const std::string oldRoot = engine::Resources::root();
    std::ofstream(dir / "languages.xml") << xml;
    engine::Resources::SetRoot(dir.path().string());
    Lang lang("languages", "English");
    // The root can go back before the lookups because the constructor has already loaded the
    // texts.
    engine::Resources::SetRoot(oldRoot);
    EXPECT_EQ(lang.getString("k"), "deep!");
    EXPECT_EQ(lang.getString("after"), "next");
}

TEST(Lang, ParseReportsABrokenFileInsteadOfStoppingTheGame) {
    // The old entry is there to show that a failed parse empties the table rather than leaving
    // stale texts.
    std::unordered_map<std::string, std::string> table{{"old", "x"}};
    const auto broken = Lang::Parse("<root><English>", "test.xml", "English", table);
    EXPECT_NE(broken.error.find("test.xml: not valid XML"), std::string::npos) << broken.error;
    EXPECT_TRUE(table.empty());
    // A valid file without the wanted language is not an error: only the found flag tells the
    // caller, who can then fall back.
    const auto missing = Lang::Parse("<root><English><s name=\"a\">x</s></English></root>", "t", "Dutch", table);
    EXPECT_TRUE(missing.error.empty());
    EXPECT_FALSE(missing.found);
    const auto found = Lang::Parse("<root><Dutch><s name=\"a\">x <i>y</i></s></Dutch></root>", "t", "Dutch", table);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(table.at("a"), "x y");
}

// Starting the game: the device language, a --lang choice, and the English fallback.
class StartLanguage : public testing::GameCoreTest {
protected:
    void SetUp() override {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(v);
            // The value is copied because the pointer from getenv may not survive later changes to
            // the environment. An empty optional means the variable was not set, which differs
            // from set but empty.
            saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
        // Runs after the variables are cleared, so the base set-up doesn't see the locale of the
        // machine running the tests.
        testing::GameCoreTest::SetUp();
    }
    void TearDown() override {
        // The base is torn down first, while the test's own environment is still in place; the
        // saved values return after that.
        testing::GameCoreTest::TearDown();
        for (auto& [name, value] : saved)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(StartLanguage, DeviceInItalianStartsInItalianAndJapaneseInEnglish) {
    setenv("LANG", "it_IT.UTF-8", 1);
    // The locale is looked at when the game starts, so a change to the environment must come
    // before the restart that is meant to see it.
    Restart();
    EXPECT_EQ(gm().language.current(), "Italian");
    // The expected text comes from the shipped file through a second table, so rewording a
    // translation doesn't break the test.
    EXPECT_EQ(gm().GetString("main_play"), Lang("languages", "Italian").getString("main_play"));
    EXPECT_TRUE(Logged("Language Italian loaded"));
    setenv("LC_ALL", "ja_JP.UTF-8", 1);  // LC_ALL wins over LANG
    Restart();
    EXPECT_EQ(gm().language.current(), "English");
}

TEST_F(StartLanguage, ThePlayersChoiceIsKeptAcrossARestartAndWinsOverTheDevice) {
    setenv("LANG", "de_DE.UTF-8", 1);
    Restart();
    EXPECT_EQ(gm().language.current(), "German") << "nothing chosen yet: the device language";
    gm().ChangeLanguage("French");
    EXPECT_EQ(gm().language.current(), "French");
    Restart();
    EXPECT_EQ(gm().language.current(), "French");
    EXPECT_EQ(gm().GetString("main_play"), Lang("languages", "French").getString("main_play"));
    // Choosing the device's own language is a choice too: it stays when the device changes.
    gm().ChangeLanguage("German");
    // Device and choice now differ, so German after the restart can only come from the stored
    // choice.
    setenv("LANG", "it_IT.UTF-8", 1);
    Restart();
    EXPECT_EQ(gm().language.current(), "German");
}

TEST_F(StartLanguage, AFailedChoiceAndTheCommandLineAreNotKept) {
    setenv("LANG", "nl_NL.UTF-8", 1);
    Restart();
    // Spanish is the choice that must survive: neither the failed switch after it, nor its English
    // fallback, nor the command line's Italian may replace it in the last restart.
    gm().ChangeLanguage("Spanish");
    gm().ChangeLanguage("Klingon");  // falls back to English for now
    LaunchOptions::current().language = "Italian";
    Restart();
    EXPECT_EQ(gm().language.current(), "Italian") << "the command line wins for its run";
    // The option outlives a restart, so it is cleared to let the stored choice count again.
    LaunchOptions::current().language.clear();
    Restart();
    EXPECT_EQ(gm().language.current(), "Spanish");
}

TEST_F(StartLanguage, MissingLanguageFallsBackToEnglish) {
    // With a Dutch device, English can only be the fixed fallback and not a return to the device's
    // language.
    setenv("LANG", "nl_NL.UTF-8", 1);
    Restart();
    gm().ChangeLanguage("Klingon");
    EXPECT_EQ(gm().language.current(), "English");
    EXPECT_EQ(gm().GetString("main_play"), Lang("languages", "English").getString("main_play"));
    EXPECT_TRUE(Logged("Language doesn't exist, reverting to default language (English)"));
}

TEST_F(StartLanguage, CommandLineChoiceWinsAndAnUnknownOneGivesEnglish) {
    setenv("LANG", "es_ES.UTF-8", 1);
    LaunchOptions::current().language = "Portuguese";
    Restart();
    EXPECT_EQ(gm().language.current(), "Portuguese");
    // An unknown name on the command line leads to English, not to the Spanish of the device.
    LaunchOptions::current().language = "Esperanto";
    Restart();
    EXPECT_EQ(gm().language.current(), "English");
}

}  // namespace
}  // namespace game
