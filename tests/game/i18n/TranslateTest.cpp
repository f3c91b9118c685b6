// Translate is how every screen shows a language key: the game manager's language while it
// runs, the key itself before and after, never a blank or a stale manager's table.
#include <string>

#include <gtest/gtest.h>

#include "game/i18n/Lang.h"
#include "game/i18n/Translate.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

class FixedText final : public TextSource {
public:
    explicit FixedText(std::string prefix) : prefix_(std::move(prefix)) {}
    std::string GetString(const std::string& key) const override { return prefix_ + key; }

private:
    std::string prefix_;
};

TEST(Translate, WithoutATextSourceShowsTheKeyAndALeavingSourceNeverClearsItsSuccessor) {
    EXPECT_EQ(Translate("main_play"), "main_play");
    const FixedText first("first:");
    const FixedText second("second:");
    SetTextSource(&first);
    EXPECT_EQ(Translate("main_play"), "first:main_play");
    SetTextSource(&second);
    ClearTextSource(&first);
    EXPECT_EQ(Translate("main_play"), "second:main_play");
    ClearTextSource(&second);
    EXPECT_EQ(Translate("main_play"), "main_play");
}

class TranslateInTheGame : public testing::GameCoreTest {};

TEST_F(TranslateInTheGame, ReadsTheManagersLanguageUntilTheManagerIsGone) {
    gm().ChangeLanguage("German");
    EXPECT_EQ(Translate("main_play"), Lang("languages", "German").getString("main_play"));
    EXPECT_NE(Translate("main_play"), "main_play");
    engine.reset();  // the program ends, and its manager with it
    EXPECT_EQ(Translate("main_play"), "main_play") << "no text from a manager that is gone";
}

}  // namespace
}  // namespace game
