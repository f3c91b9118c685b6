// The intro cartoon played through its scene: the script, its one-event-a-frame rule, the
// splat supply, the actors stopping at the edges and the ways on to the main menu.
#include <gtest/gtest.h>

#include "engine/input/Joystick.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Fadeable.h"
#include "game/actors/Egg.h"
#include "game/actors/Enemy.h"
#include "game/ui/IntroScene.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/UiGeometry.h"

namespace game {
namespace {

using engine::KeyCode;

class Intro : public ScreensTest {
protected:
    // Looked up on each call instead of being kept, so it still gives the live scene's script
    // after a test loads the intro again.
    IntroScene& Script() { return h.Find<IntroScene>(); }
    // The component is used without a check, so the object passed in must carry a Fadeable.
    static float Alpha(engine::GameObject* o) { return o->GetComponent<engine::Fadeable>()->alpha(); }
    bool Walking() { return Script().chickenBasic->speed > 0; }
    // Counts by exact alpha: a splat halfway through its fade is not counted, so a total of 10
    // means ten finished fades.
    int SplatsShown() {
        int n = 0;
        for (const auto& s : Script().splatPositions) n += Alpha(s.get()) == 1.0f ? 1 : 0;
        return n;
    }
    // Moves the chicken along x only, so a test can carry it over several script thresholds
    // between two frames.
    void PlaceBasicChicken(float x) {
        auto& t = Script().chickenBasic->transform();
        t.SetPosition({x, t.position().y, 0});
    }
};

TEST_F(Intro, ReleasingSpaceDuringTheLogoFadeGoesStraightToTheMainMenu) {
    Load("Intro");
    h.Frames(20);
    // Proves the logo is still fading, so the skip below really falls inside the fade and not in
    // the cartoon after it.
    ASSERT_LT(Alpha(Script().studioLogo.get()), 1.0f);
    h.input().KeyDown(KeyCode::Space);
    h.Frames(1);
    EXPECT_EQ(Current(), "Intro") << "pressing is not enough; the release skips";
    // Press and release need a frame each: with both in one frame the test could not tell which of
    // them caused the skip.
    h.input().KeyUp(KeyCode::Space);
    h.Frames(1);
    EXPECT_EQ(Current(), "MainMenu");
}

TEST_F(Intro, AnyButtonOfAPadNoPlayerHasYetEndsTheCartoonOnItsRelease) {
    for (const auto button : {engine::GamepadButton::A, engine::GamepadButton::B, engine::GamepadButton::Start}) {
        SCOPED_TRACE(static_cast<int>(button));
        // Each round ends in the main menu, so the intro has to be loaded afresh for the next
        // button.
        Load("Intro");
        engine::Joystick& pad = h.input().ConnectGamepad();
        h.Frames(20);
        pad.SetButton(button, true);
        h.Frames(1);
        EXPECT_EQ(Current(), "Intro");
        pad.SetButton(button, false);
        h.Frames(1);
        EXPECT_EQ(Current(), "MainMenu");
    }
}

TEST_F(Intro, TheWholeCartoonSplatsTenEggsShowsTheTitleThenLoadsTheMainMenu) {
    Load("Intro");
    ASSERT_TRUE(h.RunUntil([&] { return Walking(); }, 3)) << "the first chicken sets off once the logo is in";
    EXPECT_FLOAT_EQ(Alpha(Script().studioLogo.get()), 1.0f);
    ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("TitleText"); }, 15));
    // The title has to outlast these 2.5 s and be gone within 1 s more, which brackets its three
    // seconds without depending on the exact frame.
    h.RunFor(2.5f);
    ASSERT_EQ(Current(), "Intro") << "the title stays three seconds";
    EXPECT_EQ(SplatsShown(), 10);
    // Checked next to the visible splats: one sound per egg, so neither a silent splat nor a
    // doubled sound passes.
    EXPECT_EQ(TimesPlayed("egg_splat"), 10);
    EXPECT_TRUE(h.RunUntil([&] { return Current() == "MainMenu"; }, 1));
}

TEST_F(Intro, OnlyTheFirstPendingEventActsInAFrame) {
    Load("Intro");
    ASSERT_TRUE(h.RunUntil([&] { return Walking(); }, 3));
    IntroScene& s = Script();
    ASSERT_FALSE(s.splat1);
    PlaceBasicChicken(0.5f);  // past five thresholds at once
    h.Frames(1);
    // The flag numbers are not the firing order. After the jump the first frame sets splat1, the
    // second splat3, and splat2 is set by the fifth. Reordering the script's checks would change
    // which flag each frame sets.
    EXPECT_TRUE(s.splat1);
    EXPECT_FALSE(s.splat3);
    h.Frames(1);
    EXPECT_TRUE(s.splat3);
    EXPECT_FALSE(s.splat4);
    h.Frames(3);
    EXPECT_TRUE(s.splat2) << "the throws past 0 follow, one a frame";
    EXPECT_FALSE(s.splat8);
}

TEST_F(Intro, WithFewerSplatsTheLaterThrowsDoNothing) {
    Build("Intro");
    // Cut right after Build and ahead of the next frame, so the throws find three splats from the
    // start.
    Script().splats.resize(3);
    h.Frames(1);
    ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("TitleText"); }, 15));
    h.RunFor(1.0f);
    // One egg is thrown for each splat there is. The flags below are set even so: they record that
    // a step of the script has passed, not that an egg flew, and the title is still reached.
    EXPECT_EQ(Script().throwingEggs.size(), 3u);
    EXPECT_EQ(SplatsShown(), 3);
    EXPECT_TRUE(Script().splat9 && Script().splat10) << "every throw was still made, with nothing to throw at";
}

TEST_F(Intro, ActorsThatReachAnEdgeStopInsteadOfTurningBack) {
    Load("Intro");
    Enemy& heli = *Script().chickenHelicopter;
    Enemy& police = *Script().chickenPolice;
    // Speed is also 0 before the helicopter sets off, so its start is awaited first; otherwise the
    // next wait could succeed at once.
    ASSERT_TRUE(h.RunUntil([&] { return heli.speed > 0; }, 5));
    ASSERT_TRUE(h.RunUntil([&] { return heli.speed == 0; }, 10)) << "the helicopter never reached the edge";
    EXPECT_GT(heli.transform().position().x, 10.0f);
    // The position is part of the condition for the same reason: speed 0 alone could also describe
    // a police chicken that has not started.
    ASSERT_TRUE(h.RunUntil([&] { return police.speed == 0 && police.transform().position().x < -10; }, 10));
    h.Frames(10);
    EXPECT_GT(heli.transform().position().x, 10.0f) << "stopped, not on the way back";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// ---- The cartoon at every window shape ----

class IntroWindows : public ::testing::TestWithParam<engine::testing::WindowSize> {
protected:
    // The parameter is already set when the fixture is constructed, so the window has its shape
    // before a scene is loaded into it.
    engine::testing::Harness h{{.width = GetParam().width, .height = GetParam().height}};
};

TEST_P(IntroWindows, EachPanelShowsItsWholeHeightAndItsLandscapeReachesBothSides) {
    RegisterIntroScene();
    h.LoadScene("Intro");
    h.RunFor(1.0f);
    const engine::Camera& cam = *engine::Camera::main();
    // orthographicSize is half the visible height. With the camera at y 0 and a size of 5, top is
    // 5 and bottom is 5 - 10 = -5. The sides are found the same way from orthographicWidth().
    const float top = cam.transform().position().y + cam.orthographicSize, bottom = top - 2 * cam.orthographicSize;
    const float right = cam.transform().position().x + cam.orthographicWidth(),
                left = right - 2 * cam.orthographicWidth();
    for (const char* name : {"NightPanel", "MorningPanel", "MarchPanel"}) {
        auto* panel = h.Require(name).GetComponent<engine::SpriteRenderer>();
        const engine::Bounds b = panel->bounds();
        // The ground along the bottom of the art, and the truck on it, stay in the picture.
        EXPECT_GE(b.min().y, bottom - 0.01f) << name;
        EXPECT_LE(b.max().y, top + 0.01f) << name;
        // Starts from the panel's own edges and is widened by each piece below it, so the side
        // pieces may supply the width that the panel lacks in a wide window.
        float lo = b.min().x, hi = b.max().x;
        for (const engine::SpriteRenderer* piece :
             h.Require(name).GetComponentsInChildren<engine::SpriteRenderer>(false)) {
            lo = std::min(lo, piece->bounds().min().x);
            hi = std::max(hi, piece->bounds().max().x);
            EXPECT_FLOAT_EQ(piece->color.a, panel->color.a) << "a side fades with its panel";
        }
        EXPECT_LE(lo, left) << name;
        EXPECT_GE(hi, right) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, IntroWindows, ::testing::ValuesIn(engine::testing::kPanelWindowSizes),
                         engine::testing::WindowSizeName);

}  // namespace
}  // namespace game
