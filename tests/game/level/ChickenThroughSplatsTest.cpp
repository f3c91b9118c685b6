// A chicken behind a splat stays readable: it is drawn over the splat again, part see-through,
// until the splat is wiped; a chicken in the clear is drawn once.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/Splats.h"
#include "game/level/ChickenThroughSplats.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

// Stages a splat by hand and reads the overlays back. Splat() only changes state, so the tests run
// frames before they ask Drawn() for the outcome.
class ThroughSplats : public LevelTest {
protected:
    /// An egg has landed on the named place.
    engine::GameObject& Splat(const std::string& name) {
        engine::GameObject& splat = h.Require(name);
        auto& splats = *engine::Camera::main()->gameObject().GetComponent<Splats>();
        // The place is now taken, so it comes off the list of free ones.
        std::erase(splats.availableSplatPositions, &splat);
        splat.GetComponent<engine::SpriteRenderer>()->color.a = 1.0f;
        splats.splatsEnabled = false;  // no eggs of the chickens' own meanwhile
        return splat;
    }
    // Inactive entries of `sprites` are skipped, so the size of the result is the number of
    // overlays showing now.
    std::vector<const engine::SpriteRenderer*> Drawn() {
        std::vector<const engine::SpriteRenderer*> on;
        for (const engine::SpriteRenderer* r : h.Find<ChickenThroughSplats>().sprites)
            if (r->gameObject().activeInHierarchy()) on.push_back(r);
        return on;
    }
};

TEST_F(ThroughSplats, AChickenUnderASplatShowsOverItUntilTheWipe) {
    Load();
    BeginAndPlay({0, 1, 2});
    engine::GameObject& splat = Splat("EggR2C3");
    // The centre of the picture's bounds rather than the object's position, so the chicken stands
    // behind the visible splat wherever its pivot lies.
    const engine::Vector3 at = splat.GetComponent<engine::SpriteRenderer>()->bounds().center;
    Enemy& hidden = PlaceEnemy({at.x, at.y, 0});
    Enemy& clear = PlaceEnemy({at.x + 9, at.y, 0});  // far from any splat
    (void)clear;
    h.Frames(2);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u) << "only the chicken under the splat";
    const auto* body = hidden.gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(drawn[0]->sprite, body->sprite) << "its own picture, step by step";
    EXPECT_EQ(drawn[0]->flipX, body->flipX);
    // A higher sorting order is drawn later, hence on top of the splat.
    EXPECT_GT(drawn[0]->sortingOrder, splat.GetComponent<engine::SpriteRenderer>()->sortingOrder);
    EXPECT_GT(drawn[0]->color.a, 0.3f);
    EXPECT_LT(drawn[0]->color.a, 1.0f) << "part see-through: the splat still shows";
    EXPECT_NEAR(drawn[0]->transform().position().x, hidden.transform().position().x, 1e-3f);

    lm->FireWipe();
    ASSERT_EQ(lm->score.wipes, 1);
    h.RunFor(1.5f);
    // Checked first, so that the empty list below is tied to a splat that has fully faded.
    ASSERT_EQ(splat.GetComponent<engine::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_TRUE(Drawn().empty()) << "the splat is gone, and the chicken is drawn once";
}

TEST_F(ThroughSplats, ADeadChickenIsNotDrawnOverTheSplat) {
    Load();
    BeginAndPlay({0, 1, 2});
    engine::GameObject& splat = Splat("EggR3C5");
    const engine::Vector3 at = splat.GetComponent<engine::SpriteRenderer>()->bounds().center;
    Enemy& e = PlaceEnemy({at.x, at.y, 0});
    h.Frames(2);
    // Proves the overlay was there, or the empty list at the end would show nothing.
    ASSERT_EQ(Drawn().size(), 1u);
    // Set directly, with no shot or wipe: the splat stays opaque, so the flag is what must end the
    // overlay.
    e.dead = true;
    h.Frames(1);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace game::testing
