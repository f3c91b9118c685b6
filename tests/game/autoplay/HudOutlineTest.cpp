// What the bots read of the HUD: the level's own pictures and labels, wherever the layout puts
// them on this screen, and nothing the HUD is not showing.
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/HudOutline.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

// Checks which screen points the bots take as free of the HUD, using a level that is really
// running. HudOutline first reads the panels with a margin in pixels and then answers for single
// points, so it must be read again after the HUD changes.
class HudOutlineInALevel : public LevelTest {
protected:
    engine::Vector2 CentreOf(const std::string& name) {
        engine::GameObject* go = h.Object(name);
        EXPECT_NE(go, nullptr) << name;
        // A missing object fails the test by name and yields an empty vector instead of a null
        // access.
        return go ? go->GetComponent<engine::RectTransform>()->WorldRect().center() : engine::Vector2{};
    }
};

TEST_F(HudOutlineInALevel, CoversTheShownHudAndLeavesTheFieldClear) {
    Load(0);
    BeginAndPlay();
    HudOutline outline;
    outline.Read({lm->hud.panel}, 20);
    for (const char* part : {"PauseButton", "WeaponSpinner", "AmmoCount", "Score", "GameTime"})
        EXPECT_FALSE(outline.Clear(CentreOf(part))) << part;
    const engine::Vector2 pause = CentreOf("PauseButton");
    const float half = h.Object("PauseButton")->GetComponent<engine::RectTransform>()->WorldRect().height / 2;
    // With a margin of 20, a point 10 beyond the button's edge is still covered and one 30 beyond
    // is clear.
    EXPECT_FALSE(outline.Clear({pause.x, pause.y - half - 10})) << "the margin keeps clicks off its edge";
    EXPECT_TRUE(outline.Clear({pause.x, pause.y - half - 30}));
    const engine::Vector2 middle{static_cast<float>(engine::Screen::width()) / 2,
                                 static_cast<float>(engine::Screen::height()) / 2};
    EXPECT_TRUE(outline.Clear(middle));

    lm->hud.panel->SetActive(false);
    // The null entry checks that a missing panel is accepted.
    outline.Read({lm->hud.panel, nullptr}, 20);
    EXPECT_TRUE(outline.Clear(CentreOf("PauseButton"))) << "a hidden HUD covers nothing";
}

}  // namespace
}  // namespace game::testing
