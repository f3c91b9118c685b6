// What a landed shot looks like: the chicken glows and ruffles, its points rise from the spot,
// and a kill adds a burst and feathers that a plain hit does not.
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/Rumble.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerOptions.h"
#include "game/level/HitEffects.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

// Fires real shots in the headless level scene and checks the feedback each one leaves: glow,
// point labels, bursts, feathers, pad shake and armour ring. Most tests load the scene, begin
// play, place a chicken that stands still, run a frame and click on its collider; the screen edge
// cases hand a position to ShowHit directly. The helpers read the pools of lm->hitEffects, so they
// work only after Load has set lm.
class HitLook : public LevelTest {
protected:
    // Aims by the collider, not by the object's position, which need not be its middle. The enemy
    // must carry a BoxCollider2D, as the pointer is used unchecked.
    engine::Vector3 CentreOf(const Enemy& e) {
        return e.gameObject().GetComponent<engine::BoxCollider2D>()->bounds().center;
    }
    /// The "+N" labels now showing.
    std::vector<engine::Text*> Popups() {
        std::vector<engine::Text*> shown;
        // The pool also holds labels that are switched off, so being in it does not count as
        // showing.
        for (engine::Text* t : lm->hitEffects->popups)
            if (t->gameObject().activeInHierarchy()) shown.push_back(t);
        return shown;
    }
    int Shown(const std::vector<engine::SpriteRenderer*>& pool) {
        int n = 0;
        // Each active object adds 1 and each inactive one 0.
        for (auto* s : pool) n += s->gameObject().activeInHierarchy();
        return n;
    }
    // The result is compared directly with the camera's WorldToScreenPoint, so both must be in
    // screen pixels.
    engine::Vector2 ScreenOf(const engine::Text& t) {
        return t.gameObject().GetComponent<engine::RectTransform>()->WorldRect().center();
    }
};

TEST_F(HitLook, AHitGlowsOnTheChickenAndItsPointsRiseFromWhereItLanded) {
    Load();
    BeginAndPlay({0, 1, 2});
    Enemy& e = PlaceEnemy({2, -1, 0});
    h.Frames(1);
    auto* sprite = e.gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::Vector3 at = CentreOf(e);
    ClickWorld(at);
    ASSERT_FALSE(e.dead);
    EXPECT_EQ(sprite->color, Enemy::kHitFlash) << "the chicken glows the moment it is hit";
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    // A hit is worth the weapon's damage but at most 200 points: damage 150 would read +150, and
    // damage 350 would read +200.
    EXPECT_EQ(popups[0]->text, "+" + std::to_string(std::min(200, Current().damage)));
    const engine::Vector2 hitPx = engine::Camera::main()->WorldToScreenPoint(at).xy();
    // Copied now, because the same label is measured again after it has moved.
    const engine::Vector2 first = ScreenOf(*popups[0]);
    EXPECT_NEAR(first.x, hitPx.x, 2.0f);
    EXPECT_GT(first.y, hitPx.y) << "just above the spot";
    EXPECT_EQ(Shown(lm->hitEffects->bursts), 0) << "a plain hit has no kill burst";
    EXPECT_EQ(Shown(lm->hitEffects->feathers), 0);

    h.RunFor(0.3f);
    EXPECT_EQ(sprite->color, engine::Color::white()) << "the glow is short";
    EXPECT_GT(ScreenOf(*popups[0]).y, first.y) << "the points rise";
    EXPECT_GT(e.damageFraction(), 0.0f) << "and the chicken keeps its hurt look";
    // With the two frames inside ClickWorld and the 0.3 s above, about 1.33 s have passed since
    // the click when the labels are counted.
    h.RunFor(1.0f);
    EXPECT_TRUE(Popups().empty()) << "and are gone within a second";
}

TEST_F(HitLook, AKillPopsBiggerWithABurstAndFeathers) {
    Load();
    BeginAndPlay({5, 0, 1});  // the crossbow brings a basic chicken down with one shot
    Enemy& e = PlaceEnemy({2, -1, 0});
    h.Frames(1);
    ClickWorld(CentreOf(e));
    ASSERT_TRUE(e.dead);
    EXPECT_EQ(lm->score.kills, 1);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_GT(popups[0]->fontSize, lm->hitEffects->popupFontSize);
    EXPECT_EQ(Shown(lm->hitEffects->bursts), 1);
    EXPECT_GE(Shown(lm->hitEffects->feathers), 5);
    h.RunFor(1.5f);
    EXPECT_EQ(lm->hitEffects->active(), 0) << "everything settles";
}

TEST_F(HitLook, WithReducedMotionAKillShowsItsPointsButNoBurstOrFeathers) {
    // Set before Load, so the scene is built and started with the option already on.
    PlayerOptions::SetReducedMotion(true);
    Load();
    BeginAndPlay({5, 0, 1});
    Enemy& e = PlaceEnemy({2, -1, 0});
    h.Frames(1);
    ClickWorld(CentreOf(e));
    ASSERT_TRUE(e.dead);
    EXPECT_EQ(Popups().size(), 1u) << "the score still shows";
    EXPECT_EQ(Shown(lm->hitEffects->bursts), 0);
    EXPECT_EQ(Shown(lm->hitEffects->feathers), 0);
}

TEST_F(HitLook, AHitBuzzesThePlayersPadAndAMissDoesNot) {
    std::vector<int> shaken;
    // The callback writes to the local list by reference, so it must not outlive this test; the
    // last line takes it off.
    engine::Rumble::SetMotor([&](int id, float, float) {
        shaken.push_back(id);
        return true;
    });
    Load();
    engine::Joystick& pad = h.input().ConnectGamepad();
    // Connecting the pad is not enough for this check: it has to belong to the player who shoots.
    engine::InputMapper::Instance().GetPlayer(0)->AddController(pad);
    BeginAndPlay({0, 1, 2});
    Enemy& e = PlaceEnemy({2, -1, 0});
    h.Frames(1);
    ClickWorld({-6, 3, 0});  // empty sky
    // The miss comes first, while the list is still empty, so an entry here could not be blamed on
    // the hit.
    EXPECT_TRUE(shaken.empty());
    ClickWorld(CentreOf(e));
    // Comparing the whole list also shows that one hit asks for one shake and on no other pad.
    EXPECT_EQ(shaken, std::vector<int>{pad.id()});
    engine::Rumble::SetMotor(nullptr);
}

TEST_F(HitLook, ABurstOnOneChickenReadsAsOneGrowingSum) {
    Load();
    BeginAndPlay({4, 0, 1});  // the minigun, 20 rounds a second
    Enemy& e = PlaceEnemy({2, -1, 0});
    // Keeps the chicken alive through a second of fire; a kill would end the run of hits on it.
    e.maxDamage = 100000;
    h.Frames(1);
    h.input().MouseMove(engine::Camera::main()->WorldToScreenPoint(CentreOf(e)).xy());
    h.input().MouseDown(0);
    h.RunFor(1.0f);
    h.input().MouseUp(0);
    h.Frames(1);
    // One second at 20 rounds a second gives about 20 shots, so 15 leaves room for a late first
    // round.
    ASSERT_GE(lm->score.shots.size(), 15u);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    // Nothing else scores in this test, so the single label must equal the level's whole score,
    // with no round lost or counted twice.
    EXPECT_EQ(popups[0]->text, "+" + std::to_string(lm->score.points));
}

TEST_F(HitLook, HitsOnTwoChickensApartShowTwoLabels) {
    Load();
    BeginAndPlay({0, 1, 2});
    Enemy& a = PlaceEnemy({-3, -1, 0});
    Enemy& b = PlaceEnemy({3, -1, 0});
    h.Frames(1);
    ClickWorld(CentreOf(a));
    ClickWorld(CentreOf(b));
    // The clicks are two frames apart, far less than a label's life, so the first label is still
    // up when the second appears.
    EXPECT_EQ(Popups().size(), 2u);
}

// ---- Numbers that read, and armour that rings ----

struct EdgeCase {
    const char* name;
    /// Where the shot lands, as a share of the view (0,0 lower left .. 1,1 upper right).
    float u, v;
};

class HitNumberAtEdge : public HitLook, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(HitNumberAtEdge, StaysWholeOnTheScreenLargeAndDarkRimmed) {
    Load();
    BeginAndPlay({0, 1, 2});
    const EdgeCase c = GetParam();
    const engine::Camera& cam = *engine::Camera::main();
    const float w = static_cast<float>(engine::Screen::width()), hgt = static_cast<float>(engine::Screen::height());
    // Turns the share of the view into pixels and then into a world point: on a view 1000 pixels
    // wide, 0.01 becomes pixel 10, where a label centred on the spot would stick out.
    const engine::Vector3 at = cam.ScreenToWorldPoint({c.u * w, c.v * hgt, 0});
    lm->hitEffects->ShowHit(at, 200, false);
    h.Frames(1);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    const auto rect = popups[0]->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    // Half a pixel of slack on each side absorbs float rounding.
    EXPECT_GE(rect.x, -0.5f);
    EXPECT_GE(rect.y, -0.5f);
    EXPECT_LE(rect.xMax(), w + 0.5f);
    EXPECT_LE(rect.yMax(), hgt + 0.5f);
    EXPECT_GE(popups[0]->fontSize, 60) << "large";
    EXPECT_TRUE(popups[0]->outline);
    EXPECT_EQ(popups[0]->effectColor.a, 1.0f) << "a solid rim";
}

INSTANTIATE_TEST_SUITE_P(Corners, HitNumberAtEdge,
                         ::testing::Values(EdgeCase{"LowerLeft", 0.01f, 0.01f}, EdgeCase{"UpperLeft", 0.01f, 0.99f},
                                           EdgeCase{"UpperRight", 0.99f, 0.99f}, EdgeCase{"LowerRight", 0.99f, 0.01f},
                                           EdgeCase{"Middle", 0.5f, 0.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HitLook, AHitOnArmourLooksAndSoundsUnlikeOneOnASoftChicken) {
    Load();
    BeginAndPlay({0, 1, 2});  // the pistol: neither chicken falls to one shot
    Enemy& soft = PlaceEnemy({-3, -1, 0});
    // PlaceEnemy makes only the Basic kind, so this one is set up by hand.
    engine::GameObject& riot = engine::Object::Instantiate(*lm->enemies[EnemyKind::Riot], {3, -1, 0}, {0, 0, 0});
    riot.SetActive(true);
    Enemy& armoured = *riot.GetComponent<Enemy>();
    armoured.speed = 0;
    ASSERT_TRUE(armoured.armoured);
    ASSERT_FALSE(soft.armoured);
    h.Frames(1);
    ClickWorld(CentreOf(soft));
    ASSERT_EQ(Popups().size(), 1u);
    const engine::Color softColour = Popups()[0]->color;
    EXPECT_EQ(CountPlayed("hit_armour"), 0);
    // Lets the first label disappear. Otherwise two would be showing and Popups()[0] might be the
    // soft chicken's.
    h.RunFor(1.2f);
    ClickWorld(CentreOf(armoured));
    ASSERT_FALSE(armoured.dead);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_NE(Popups()[0]->color, softColour) << "its own colour";
    EXPECT_EQ(CountPlayed("hit_armour"), 1) << "and its own ring";
}

}  // namespace
}  // namespace game::testing
