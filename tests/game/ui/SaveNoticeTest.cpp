// A save folder the game cannot use: play goes on without saving, and the main menu says so.
#include "game/i18n/Lang.h"
#include "tests/game/ui/MenuFixture.h"

namespace game {
namespace {

class SaveNoticeTest : public MenuTest {};

TEST_F(SaveNoticeTest, AnUnusableSaveFolderIsToldOnTheMainMenuInTheCurrentLanguage) {
    std::string error;
    ASSERT_FALSE(h.services().OpenPreferences("/proc/coopshot-no-such-folder/coopshot.db", error));
    Load("MainMenu");
    EXPECT_TRUE(h.IsShown("SaveNotice"));
    EXPECT_EQ(h.TextOf("SaveNoticeText"), gm().GetString("main_nosave"));
    gm().ChangeLanguage("Dutch");
    h.Frames(1);
    EXPECT_EQ(h.TextOf("SaveNoticeText"), Lang("languages", "Dutch").getString("main_nosave"));
}

TEST_F(SaveNoticeTest, AWorkingSaveFileShowsNoNotice) {
    Load("MainMenu");
    EXPECT_FALSE(h.IsShown("SaveNotice"));
}

}  // namespace
}  // namespace game
