// The crosshair: aiming by tilt within a player's half, the camera pans and the walls that stop
// them, the pointer-following crosshair and what the GUI pass draws and publishes.
#include <cmath>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Gui.h"
#include "engine/render/SpriteLibrary.h"
#include "game/input/CameraMovement.h"
#include "tests/game/actors/ActorsFixture.h"
#include "tests/support/ParamName.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::InputFeed;
using TargetingType = GameManager::TargetingType;

class CameraMovementTest : public ActorsTest {
protected:
    float wallX = 20.0f;
    bool match = false;
    CameraMovement* p1 = nullptr;
    CameraMovement* p2 = nullptr;

    CameraMovementTest() {
        const std::string error = engine::InputMapper::Instance().LoadFromFile(engine::Resources::Path("input.json"));
        EXPECT_EQ(error, "");
        build = [this](engine::Scene& s) {
            auto& left = s.CreateObject("CameraWallLeft");
            left.transform().SetPosition({-wallX, 0, 0});
            auto& right = s.CreateObject("CameraWallRight");
            right.transform().SetPosition({wallX, 0, 0});
            p1 = &AddCrosshair(s, "Player1Camera", 1, left, right);
            if (match) p2 = &AddCrosshair(s, "Player2Camera", 2, left, right);
        };
    }

    CameraMovement& AddCrosshair(engine::Scene& s, const char* name, int player, GameObject& left, GameObject& right) {
        auto& cam = AddCamera(s, name);
        auto& c = cam.AddComponent<CameraMovement>();
        c.player = player;
        c.multiplayer = match;
        c.cameraWallLeft = &left;
        c.cameraWallRight = &right;
        c.crosshair = engine::SpriteLibrary::Load("art/items/crosshair");
        c.crosshairDisbled = engine::SpriteLibrary::Load("art/items/crosshair_empty");
        return c;
    }

    /// Starts play: tilt is calibrated at the device's attitude in the first input update.
    void Play(engine::Vector3 rest = {0, 0, -1}) {
        gm().session.SetInPlay(true);
        gm().session.SetWeaponHasAmmo(1, true);
        InputFeed::SetAcceleration(rest);
        Frames(2);
    }

    static float CameraX(const CameraMovement& c) { return c.transform().position().x; }

    /// This frame's crosshair drawings (the only GUI textures with a crosshair sprite).
    std::vector<engine::GuiCommand> Crosshairs() const {
        std::vector<engine::GuiCommand> out;
        for (const auto& c : engine::Gui::commands())
            if (c.sprite && (c.sprite == p1->crosshair || c.sprite == p1->crosshairDisbled)) out.push_back(c);
        return out;
    }
};

struct TiltCase {
    int player;
    float tiltX;
    float cameraMoved;  // world units in the frame
    float crosshairX;   // pixels after the frame, on a 1920-pixel screen
};

class TiltAiming : public CameraMovementTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltAiming, TiltPlacesTheCrosshairInItsHalfAndPansPastTheThreshold) {
    const TiltCase& c = GetParam();
    match = true;
    Load();
    gm().multiplayer = true;
    gm().aiming.p1 = TargetingType::Tilt;
    gm().aiming.p2 = TargetingType::Tilt;
    p2->ConnectController();
    Play();
    CameraMovement& m = c.player == 1 ? *p1 : *p2;
    const float before = CameraX(m);
    InputFeed::SetAcceleration({c.tiltX, 0, -1});
    Frames(1);
    EXPECT_NEAR(CameraX(m) - before, c.cameraMoved, 1e-4f);
    EXPECT_NEAR(m.vectorX, c.crosshairX, 1e-2f);
    EXPECT_NEAR(m.vectorY, 540.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Halves, TiltAiming,
                         ::testing::Values(TiltCase{1, 0.0f, 0.0f, 480.0f},  // at rest: the middle of the left half
                                           TiltCase{1, 0.1f, 0.0f, 864.0f},  // within the half: no pan
                                           TiltCase{1, -0.2f, -0.2f,
                                                    0.0f},  // no tilt pan at exactly 0.2; edge pan only
                                           TiltCase{1, -0.21f, -0.71f, 0.0f},  // tilt pan 0.5 plus the edge pan
                                           TiltCase{1, -0.3f, -0.75f, 0.0f},   // the worked example: clamped to 0
                                           TiltCase{1, 0.3f, 0.75f, 960.0f},   // the other way, clamped to the half
                                           TiltCase{2, 0.0f, 0.0f, 1440.0f},   // player 2 at rest
                                           TiltCase{2, -0.3f, -0.75f, 960.0f}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "Player" + std::to_string(c.player) + "Tilt" +
                                    ::engine::testing::NumberName(c.tiltX);
                         });  // player 2 never enters the left half

TEST_F(CameraMovementTest, PanningNeverShowsBeyondTheWalls) {
    Load();
    Play();
    auto& cam = *p1->gameObject().GetComponent<engine::Camera>();
    auto viewInsideWalls = [&] {
        const engine::Rect view = cam.ViewWorldRect();
        return view.x >= -wallX - 1e-3f && view.xMax() <= wallX + 1e-3f;
    };
    // Single-player aims by touch: the tilt only pans, half a unit per frame.
    for (float tilt : {-1.0f, 1.0f, -1.0f}) {
        InputFeed::SetAcceleration({tilt, 0, -1});
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            ASSERT_TRUE(viewInsideWalls()) << "camera at " << CameraX(*p1);
        }
        EXPECT_NEAR(CameraX(*p1), tilt * (wallX - cam.orthographicWidth()), 1e-3f) << "resting against the wall";
    }
}

TEST_F(CameraMovementTest, LevelNarrowerThanTheViewStaysCentred) {
    wallX = 5.0f;
    Load();
    Play();
    InputFeed::SetAcceleration({-1, 0, -1});
    Frames(10);
    EXPECT_NEAR(CameraX(*p1), 0.0f, 1e-4f);
}

TEST_F(CameraMovementTest, NoPanBeforePlayBegins) {
    Load();
    Frames(1);
    InputFeed::SetAcceleration({-1, 0, -1});
    Frames(10);
    EXPECT_NEAR(CameraX(*p1), 0.0f, 1e-4f);
}

TEST_F(CameraMovementTest, TouchCrosshairFollowsThePointerAndShowsWhetherTheWeaponIsLoaded) {
    Load();
    Play();
    InputFeed::MousePosition({300, 200});
    Frames(1);
    EXPECT_EQ(p1->GetCrosshairPos(), (engine::Vector2{300, 200}));
    ASSERT_EQ(Crosshairs().size(), 1u);
    const auto drawn = Crosshairs().front();
    EXPECT_EQ(drawn.rect, (engine::Rect{260, 1080 - 200 - 40, 80, 80})) << "centred, in top-left GUI pixels";
    EXPECT_EQ(drawn.sprite, p1->crosshair);

    gm().session.SetWeaponHasAmmo(1, false);
    Frames(1);
    ASSERT_EQ(Crosshairs().size(), 1u);
    EXPECT_EQ(Crosshairs().front().sprite, p1->crosshairDisbled);

    // Paused: nothing drawn, and the published position keeps its last value.
    gm().session.SetPaused(true);
    InputFeed::MousePosition({900, 700});
    Frames(1);
    EXPECT_TRUE(Crosshairs().empty());
    EXPECT_EQ(p1->GetCrosshairPos(), (engine::Vector2{300, 200}));
}

TEST_F(CameraMovementTest, ResetToCenterBringsCrosshairAndCameraBackAndRecalibrates) {
    engine::Screen::SetSize(1920, 1081);
    match = true;
    Load();
    gm().multiplayer = true;
    gm().aiming.p1 = TargetingType::Tilt;
    Play();
    InputFeed::SetAcceleration({-0.3f, 0.1f, -1});
    Frames(5);
    ASSERT_LT(CameraX(*p1), -1.0f);
    p1->ResetToCenter();
    EXPECT_EQ(p1->vectorX, 480.0f);
    EXPECT_EQ(p1->vectorY, 540.0f) << "whole pixels: an odd height drops the half";
    EXPECT_NEAR(CameraX(*p1), 0.0f, 1e-4f);
    // The attitude at the reset is the new rest: the crosshair now sits still in the middle.
    Frames(2);
    EXPECT_NEAR(CameraX(*p1), 0.0f, 1e-4f);
    EXPECT_NEAR(p1->vectorX, 480.0f, 1e-2f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Stick bindings without the shipped configuration's dead zone, so the crosshair's own is seen.
constexpr const char* kStickConfig = R"({
  "actions": [
    {"name": "Move LS Horizontal", "type": "axis"}, {"name": "Move LS Vertical", "type": "axis"},
    {"name": "Tilt Horizontal", "type": "axis"}, {"name": "Tilt Vertical", "type": "axis"}
  ],
  "players": [
    {"name": "Player0", "joystickMap": [{"action": "Move LS Horizontal", "axis": "LeftX"},
                                        {"action": "Move LS Vertical", "axis": "LeftY"}]},
    {"name": "Player1"}
  ]
})";

struct StickCase {
    const char* name;
    GameManager::JoystickType joystick;
    engine::Vector2 stick;
    engine::Vector2 crosshair;  // pixels after the frame
    float cameraMoved;
};

class StickAiming : public CameraMovementTest, public ::testing::WithParamInterface<StickCase> {
protected:
    StickAiming() {
        EXPECT_EQ(engine::InputMapper::Instance().LoadFromText(kStickConfig, "stick test"), "");
        match = true;
    }
};

TEST_P(StickAiming, StickMovesOrPlacesTheCrosshair) {
    const StickCase& c = GetParam();
    auto& mapper = engine::InputMapper::Instance();
    engine::Joystick& pad = mapper.ConnectJoystick({"Pad", "Pad", "pad-guid"});
    mapper.GetPlayer(0)->AddController(pad);
    Load();
    gm().multiplayer = true;
    gm().aiming.p1 = TargetingType::LeftStick;
    gm().controllers.p1Joystick = c.joystick;
    Play();
    ASSERT_EQ(p1->vectorX, 480.0f);
    pad.SetAxis(engine::GamepadAxis::LeftX, c.stick.x);
    pad.SetAxis(engine::GamepadAxis::LeftY, c.stick.y);
    Frames(1);
    EXPECT_NEAR(p1->vectorX, c.crosshair.x, 1e-2f);
    EXPECT_NEAR(p1->vectorY, c.crosshair.y, 1e-2f);
    EXPECT_NEAR(CameraX(*p1), c.cameraMoved, 1e-4f);
}

using JT = GameManager::JoystickType;
INSTANTIATE_TEST_SUITE_P(
    Sticks, StickAiming,
    ::testing::Values(StickCase{"InsideDeadZone", JT::GamePad, {0.04f, -0.04f}, {480, 540}, 0},
                      StickCase{"JustOutsideDeadZone", JT::GamePad, {0.05f, 0}, {481.5f, 540}, 0},
                      StickCase{"FullDeflectionAtSensitivityThree", JT::GamePad, {1, 1}, {510, 570}, 0},
                      StickCase{"RemoteAtRestIsTheStart", JT::SiriRemote, {0, 0}, {480, 540}, 0},
                      StickCase{"RemoteCornerPansAtTheEdge", JT::SiriRemote, {-1, -1}, {0, 0}, -1}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
