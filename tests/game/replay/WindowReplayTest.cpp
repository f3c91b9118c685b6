// A run played in the real window path (the SDL device under the dummy video driver, its input
// pushed as SDL events, the frames as uneven as the clock makes them) is recorded and then
// played again headless to the same result and frame count.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "engine/core/SceneManager.h"
#include "engine/device/sdl/SdlDevice.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/replay/ReplayDirector.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/Harness.h"

namespace game::replay {
namespace {

void Push(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void PushMouse(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

TEST(WindowReplay, AFlapGamePlayedThroughTheWindowVerifiesHeadless) {
    engine::testing::Harness h;
    ReplayDirector director(h.engine(), {"test build", {}});
    RegisterGameScenes();
    engine::sdl::SdlDevice device;
    engine::sdl::SdlDeviceOptions options;
    options.width = 640;
    options.height = 360;
    options.fps = 240;
    std::string error;
    ASSERT_TRUE(device.Open(h.engine(), options, error)) << error;
    h.LoadScene("MainMenu");
    for (int i = 0; i < 3; ++i) device.RunFrame();
    engine::SceneManager::LoadScene("Bonus");  // as the menu's button does
    std::set<double> steps;
    for (int f = 0; f < 4000 && !director.shelf().Last(RunKind::Bonus); ++f) {
        // Fire starts the game, then flaps now and then; the pointer wanders.
        if (f % 45 == 5) Push(SDL_KEYDOWN, SDLK_SPACE);
        if (f % 45 == 7) Push(SDL_KEYUP, SDLK_SPACE);
        PushMouse(100 + (f * 7) % 400, 50 + (f * 3) % 250);
        ASSERT_TRUE(device.RunFrame());
        steps.insert(engine::Time::frameStep());
        std::this_thread::sleep_for(std::chrono::microseconds((f * 1733) % 6000));
    }
    const auto kept = director.shelf().Last(RunKind::Bonus);
    ASSERT_TRUE(kept) << "the chicken never came down";
    EXPECT_GT(steps.size(), 5u) << "the frames should have taken uneven steps";
    const auto recorded = RunResult::FromFields(RunKind::Bonus, kept->result);
    ASSERT_TRUE(recorded);
    auto flaps = [&] {
        const auto clips = h.audio().PlayedClips();
        return std::count(clips.begin(), clips.end(), "flap");
    };
    const auto flapsPlayed = flaps();
    EXPECT_GE(flapsPlayed, 2) << "the pushed presses reached the game";
    h.audio().ClearEvents();
    const Verdict v = director.Verify(*kept);
    EXPECT_EQ(flaps(), flapsPlayed) << "the replay flapped as the player did";
    ASSERT_EQ(v.error, "");
    EXPECT_TRUE(v.matches) << v.JsonLine(0);
    ASSERT_TRUE(v.result);
    EXPECT_EQ(v.result->score, recorded->score);
    EXPECT_EQ(v.result->kills, recorded->kills);
    EXPECT_EQ(v.frames, static_cast<int>(kept->frames.size()));
}

}  // namespace
}  // namespace game::replay
