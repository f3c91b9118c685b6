// Aiming in single play by the stored targeting type: the pointer for Touch, the left stick (or
// W/A/S/D without a gamepad) for Left Stick, at the stored crosshair speed.
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "game/core/PlayerOptions.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

using engine::KeyCode;
using TT = GameManager::TargetingType;

// Drives the crosshair with simulated keys, mouse and gamepad, then reads its position back from
// the level's camera movement. Preferences come first: LoadWith stores the targeting type and
// sensitivity and then opens the level, after which a test begins play and feeds input a few
// frames at a time. Expected distances follow from the sensitivity, ten pixels a frame for each
// point, and the crosshair stops at the edge of the view. Parameterised fixtures on the same base
// cover the crosshair's look, the controls card of the countdown and a window resized during play.
class Aiming : public LevelTest {
protected:
    /// Stores the player's choices as the settings screen would have, then opens the level.
    void LoadWith(TT targeting, float sensitivity = 3.0f) {
        // Both preferences go in before Load, so the level opens with them already stored; the
        // enum is kept as its integer value.
        engine::PlayerPrefs::SetInt("TargetingType", static_cast<int>(targeting));
        engine::PlayerPrefs::SetFloat("Sensitivity", sensitivity);
        Load();
    }
    CameraMovement& Crosshair() { return *lm->cameraMovement; }
    // World units, not pixels: comparing two readings shows whether the view has panned.
    float CameraX() { return engine::Camera::main()->transform().position().x; }
};

// The crosshair a player chose on the display & access page is the one drawn in play.
struct LookCase {
    // Ends the generated test's name, so GoogleTest needs it unique within the suite and made of
    // letters and digits.
    const char* name;
    CrosshairColour colour;
    CrosshairSize size;
    // Base sprite name; the disabled crosshair is expected to carry the same name with "_empty"
    // added.
    const char* sprite;
    float pixels;
};

class CrosshairLook : public Aiming, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CrosshairLook, TheStoredColourAndSizeAreDrawn) {
    const LookCase& c = GetParam();
    PlayerOptions::SetCrosshairColour(c.colour);
    PlayerOptions::SetCrosshairSize(c.size);
    Load();
    // Stops here when there is no sprite, since the next check dereferences it.
    ASSERT_TRUE(Crosshair().crosshair);
    EXPECT_EQ(Crosshair().crosshair->name, c.sprite);
    // The std::string is needed for the join, as two C strings cannot be added; "crosshair" gives
    // "crosshair_empty".
    EXPECT_EQ(Crosshair().crosshairDisbled->name, std::string(c.sprite) + "_empty");
    EXPECT_FLOAT_EQ(Crosshair().crosshairSize, c.pixels);
}

// No colour or size appears twice, so a setting that was ignored would fail in at least two of the
// cases.
INSTANTIATE_TEST_SUITE_P(
    Choices, CrosshairLook,
    ::testing::Values(LookCase{"RedNormal", CrosshairColour::Red, CrosshairSize::Normal, "crosshair", 80},
                      LookCase{"YellowSmall", CrosshairColour::Yellow, CrosshairSize::Small, "crosshair_yellow", 56},
                      LookCase{"HighContrastLarge", CrosshairColour::HighContrast, CrosshairSize::Large,
                               "crosshair_contrast", 120}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Aiming, WithLeftStickChosenWasdMovesTheCrosshairAtTheStoredSpeedAndSpaceFiresThere) {
    LoadWith(TT::LeftStick, 4.0f);
    BeginAndPlay({0, 1, 2});
    ASSERT_EQ(Crosshair().TargetingTypeForPlayer(), TT::LeftStick);
    const engine::Vector2 start = Crosshair().GetCrosshairPos();
    h.input().KeyDown(KeyCode::D);
    // Five frames at 40 pixels should carry it 200 to the right; the tolerance of 40 allows one
    // frame more or less.
    h.Frames(5);
    h.input().KeyUp(KeyCode::D);
    h.input().KeyDown(KeyCode::W);
    h.Frames(3);
    h.input().KeyUp(KeyCode::W);
    h.Frames(2);
    const engine::Vector2 moved = Crosshair().GetCrosshairPos();
    // Sensitivity 4: 40 pixels a frame at a full push.
    EXPECT_NEAR(moved.x - start.x, 5 * 40.0f, 40.0f);
    // Three frames of W give 120 pixels upwards, again within one frame's travel.
    EXPECT_NEAR(moved.y - start.y, 3 * 40.0f, 40.0f);

    // A chicken under the crosshair, and the fire key.
    const engine::Vector3 at = engine::Camera::main()->ScreenToWorldPoint({moved.x, moved.y, 10});
    Enemy& e = PlaceEnemy({at.x, at.y, 0});
    // Far more health than one shot takes, so the hit shows as a fraction and the chicken stays
    // alive.
    e.maxDamage = 100000;
    h.Frames(1);
    const engine::Vector3 c = e.gameObject().GetComponent<engine::BoxCollider2D>()->bounds().center;
    // Puts the collider, not the transform, on the aimed point, because the collider's centre may
    // lie off the object's origin. If that centre is 0.5 too high, the chicken moves down by 0.5.
    e.transform().SetPosition(e.transform().position() + engine::Vector3{at.x - c.x, at.y - c.y, 0});
    h.Frames(1);
    h.Tap(static_cast<int>(KeyCode::Space));
    EXPECT_GT(e.damageFraction(), 0.0f);
    EXPECT_EQ(lm->score.shots, std::vector<float>{1.0f});
}

TEST_F(Aiming, WithLeftStickChosenTheMouseNeitherAimsNorFires) {
    LoadWith(TT::LeftStick);
    BeginAndPlay({0, 1, 2});
    const engine::Vector2 start = Crosshair().GetCrosshairPos();
    const int ammo = Current().ammo;
    h.input().Click({200, 900});
    h.Frames(3);
    // With pointer aiming the click would have taken the crosshair to x 200.
    EXPECT_EQ(Crosshair().GetCrosshairPos().x, start.x);
    EXPECT_EQ(Current().ammo, ammo);
}

TEST_F(Aiming, AGamepadsLeftStickAimsAndPansTheViewAtTheScreensEdge) {
    LoadWith(TT::LeftStick);
    engine::Joystick& pad = h.input().ConnectGamepad();
    pad.SetButton(engine::GamepadButton::A, true);  // the first press claims it for the player
    h.Frames(1);
    pad.SetButton(engine::GamepadButton::A, false);
    h.Frames(1);
    // Confirms that the button press claimed the pad; without that, pushing the stick would prove
    // nothing.
    ASSERT_EQ(engine::InputMapper::Instance().GetPlayer(0)->joystickCount(), 1);
    BeginAndPlay({0, 1, 2});
    // Read once play has begun, so camera movement before then does not count as panning.
    const float camera = CameraX();
    pad.SetAxis(engine::GamepadAxis::LeftX, 1.0f);
    h.Frames(60);  // 30 pixels a frame: the crosshair reaches the right edge and the view follows
    EXPECT_FLOAT_EQ(Crosshair().GetCrosshairPos().x, static_cast<float>(engine::Screen::width()));
    // From the middle of a view 1920 wide the edge is 960 pixels away, which is 32 frames at 30;
    // the other 28 frames of the push go into panning.
    EXPECT_GT(CameraX(), camera + 1.0f);
    // The stick is let go first, or it would push the crosshair off centre again after the
    // realign.
    pad.SetAxis(engine::GamepadAxis::LeftX, 0.0f);
    // Y realigns: the crosshair and the view go back to the middle.
    pad.SetButton(engine::GamepadButton::Y, true);
    h.Frames(1);
    pad.SetButton(engine::GamepadButton::Y, false);
    h.Frames(2);
    EXPECT_FLOAT_EQ(CameraX(), camera);
    EXPECT_FLOAT_EQ(Crosshair().GetCrosshairPos().x, static_cast<float>(engine::Screen::width()) * 0.5f);
}

struct CardCase {
    const char* name;
    TT targeting;
    bool gamepad;
    const char* firstLine;  // the first line's caption key
    const char* fireCap;    // what the fire line's first cap says
    const char* device;     // the device's name key
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }
class CountdownCard : public Aiming, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CountdownCard, ShowsTheDeviceInUseAndHowThePlayerAims) {
    const CardCase& c = GetParam();
    LoadWith(c.targeting);
    // Handed straight to the first player without a claiming press, and before Begin, so the pad
    // is already held when the countdown starts.
    if (c.gamepad) engine::InputMapper::Instance().GetPlayer(0)->AddController(h.input().ConnectGamepad());
    Begin({0, 1, 2});
    h.Frames(2);
    ASSERT_TRUE(h.IsShown("ControlsCard"));
    EXPECT_EQ(h.TextOf("ControlsCardDeviceName"), gm->GetString(c.device));
    EXPECT_EQ(h.TextOf("ControlsCardLine0Caption"), gm->GetString(c.firstLine));
    const int fireLine = std::string(c.firstLine) == "control_fire" ? 0 : 1;
    // A cap starting with "key_" is a text key to look up, as key_space is; "A" is compared as it
    // stands.
    EXPECT_EQ(h.TextOf("ControlsCardLine" + std::to_string(fireLine) + "KeysCap0Label"),
              std::string(c.fireCap).starts_with("key_") ? gm->GetString(c.fireCap) : std::string(c.fireCap));
    // Outlasts the countdown, so its panel must be gone afterwards.
    h.RunFor(6.5f);
    EXPECT_FALSE(h.IsShown("ReadySteadyGo"));
}

// The two targeting types crossed with both devices.
INSTANTIATE_TEST_SUITE_P(
    Aims, CountdownCard,
    ::testing::Values(
        CardCase{"MouseAndKeys", TT::Touch, false, "control_fire", "key_space", "controls_keyboard"},
        CardCase{"KeysAimingWithTheStick", TT::LeftStick, false, "control_aim", "key_space", "controls_keyboard"},
        CardCase{"GamepadWithTheMouse", TT::Touch, true, "control_movetarget", "A", "controls_gamepad"},
        CardCase{"GamepadAimingWithTheStick", TT::LeftStick, true, "control_aim", "A", "controls_gamepad"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Aiming, WithTouchChosenThePointerAimsAndTheStickDoesNot) {
    LoadWith(TT::Touch);
    engine::Joystick& pad = h.input().ConnectGamepad();
    engine::InputMapper::Instance().GetPlayer(0)->AddController(pad);
    BeginAndPlay({0, 1, 2});
    h.input().MouseMove({300, 700});
    h.Frames(2);
    // The extra parentheses stop the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Crosshair().GetCrosshairPos(), (engine::Vector2{300, 700}));
    pad.SetAxis(engine::GamepadAxis::LeftX, 1.0f);
    // At sensitivity 3, ten frames of a full push would move a stick crosshair 300 pixels, so an
    // unchanged position shows the stick is ignored.
    h.Frames(10);
    EXPECT_EQ(Crosshair().GetCrosshairPos(), (engine::Vector2{300, 700}));
}

// ---- A window resized mid-level ----

struct ResizeCase {
    const char* name;
    int width, height;
};

class ResizedWindow : public Aiming, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizedWindow, TheStickCrosshairsBoundsAndCentreFollowTheView) {
    const ResizeCase c = GetParam();
    LoadWith(TT::LeftStick, 5.0f);
    BeginAndPlay({0, 1, 2});
    // Holds a key for the given number of frames, then runs two more after the release before the
    // position is read.
    auto push = [&](KeyCode k, int frames) {
        h.input().KeyDown(k);
        h.Frames(frames);
        h.input().KeyUp(k);
        h.Frames(2);
    };
    // Sensitivity 5 is 50 pixels a frame: 60 frames could cover 3000, far past the 960 from centre
    // to edge, so the crosshair ends against the limit.
    push(KeyCode::D, 60);
    push(KeyCode::W, 40);
    ASSERT_NEAR(Crosshair().GetCrosshairPos().x, 1920.0f, 1.0f) << "at the right edge";
    ASSERT_NEAR(Crosshair().GetCrosshairPos().y, 1080.0f, 1.0f) << "at the top edge";

    // The window changes while the crosshair rests in the old top right corner, where a limit kept
    // from the old size would show.
    engine::Screen::SetSize(c.width, c.height);
    h.Frames(2);
    const float w = static_cast<float>(c.width), hgt = static_cast<float>(c.height);
    EXPECT_NEAR(Crosshair().GetCrosshairPos().x, w, 1.0f) << "still at the right edge of the new view";
    EXPECT_NEAR(Crosshair().GetCrosshairPos().y, hgt, 1.0f);
    // Pushing on tells a rescaled position from an updated limit: the old limit would hold the
    // crosshair at 1920 in the 2560 view, and let it past 1280 in the shrunk one.
    push(KeyCode::D, 30);
    push(KeyCode::W, 30);
    EXPECT_NEAR(Crosshair().GetCrosshairPos().x, w, 1.0f) << "the edge is the view's, neither past nor short of it";
    EXPECT_NEAR(Crosshair().GetCrosshairPos().y, hgt, 1.0f);
    // 200 frames allow 10000 pixels, enough to cross the widest case of 2560.
    push(KeyCode::A, 200);
    push(KeyCode::S, 200);
    EXPECT_NEAR(Crosshair().GetCrosshairPos().x, 0.0f, 1.0f);
    EXPECT_NEAR(Crosshair().GetCrosshairPos().y, 0.0f, 1.0f);

    h.Tap(static_cast<int>(KeyCode::R));
    h.Frames(2);
    // The shrunk window expects 640 by 360, for instance, so returning to the old centre of 960 by
    // 540 would fail.
    EXPECT_NEAR(Crosshair().GetCrosshairPos().x, w * 0.5f, 1.0f) << "realign centres in the new view";
    EXPECT_NEAR(Crosshair().GetCrosshairPos().y, hgt * 0.5f, 1.0f);
}

// Smaller, larger, and a square view in which only the width changes, so the aspect ratio changes
// with it.
INSTANTIATE_TEST_SUITE_P(Sizes, ResizedWindow,
                         ::testing::Values(ResizeCase{"Shrunk", 1280, 720}, ResizeCase{"Grown", 2560, 1440},
                                           ResizeCase{"Narrowed", 1080, 1080}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
