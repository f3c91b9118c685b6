// Touch gestures and button extras on the menus: swipes scroll the level carousel, taps
// that end a swipe are no taps, selection ticks are rate limited and touch buttons let go.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/SceneLoader.h"
#include "tests/game/ui/MenuFixture.h"
#include "tests/support/ParamName.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kCentre{960, 620};  // over the centred tile

class Touch : public MenuTest {
protected:
    engine::Carousel& carousel() { return *h.Find<LevelSelect>().carousel; }
    SceneLoader& loader() { return h.Find<SceneLoader>(); }
    /// A finger put down at `from` and moved to `to` in `steps` equal moves, then lifted.
    void Drag(Vector2 from, Vector2 to, int steps) {
        h.input().TouchBegin(0, from);
        h.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            h.input().TouchMove(0, from + (to - from) * t);
            h.Frames(1);
        }
        h.input().TouchEnd(0, to);
        h.Frames(1);
    }
    void Tap(Vector2 at) {
        h.input().Tap(0, at);
        h.Frames(2);
    }
    int Ticks() {
        const auto clips = h.audio().PlayedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), "menu_select"));
    }
};

struct SwipeCase {
    Vector2 travel;
    int steps;
    int index;  // the carousel's item afterwards (it starts on 0 and wraps round)
};
class Swipes : public Touch, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, TravelBeyondTwentyPixelsAlongTheLongerAxisScrolls) {
    Load("LevelSelectScene");
    const SwipeCase& c = GetParam();
    Drag(kCentre, kCentre + c.travel, c.steps);
    EXPECT_EQ(carousel().currentIndex(), c.index);
}
INSTANTIATE_TEST_SUITE_P(Drags, Swipes,
                         ::testing::Values(SwipeCase{{-20, 0}, 1, 0}, SwipeCase{{-21, 0}, 1, 1},
                                           SwipeCase{{30, 30}, 1, 0},   // diagonal: neither axis wins
                                           SwipeCase{{31, 30}, 1, 14},  // right: the previous tile
                                           SwipeCase{{0, -40}, 1, 0},   // vertical swipes do not scroll
                                           // Further on, one more tile per 720 pixels (the
                                           // tiles' spacing on this screen), in one move or ten.
                                           SwipeCase{{-70, 0}, 10, 1}, SwipeCase{{-740, 0}, 10, 1},
                                           SwipeCase{{-760, 0}, 10, 2}, SwipeCase{{-760, 0}, 1, 2},
                                           SwipeCase{{1500, 0}, 30, 12}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "Drag" + ::engine::testing::NumberName(c.travel.x) + "By" +
                                    ::engine::testing::NumberName(c.travel.y) +
                                    (c.steps > 1 ? "In" + std::to_string(c.steps) + "Steps" : std::string());
                         });

// One phone at pixel densities 1 and 3 (the window's pixels, and the finger's, three times as
// many): a swipe over the same share of the screen moves the carousel as far at either.
struct DensityCase {
    const char* name;
    float share;  // of the screen's width, leftwards
    int steps;
    int index;
};
void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.name; }
class SwipesAtEveryDensity : public Touch, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(SwipesAtEveryDensity, MoveTheCarouselByTheShareOfTheScreenTravelled) {
    const DensityCase& c = GetParam();
    for (const int density : {1, 3}) {
        const float w = 844.0f * static_cast<float>(density), ht = 390.0f * static_cast<float>(density);
        engine::Screen::SetSize(static_cast<int>(w), static_cast<int>(ht));
        Load("LevelSelectScene");
        const Vector2 from{w * 0.8f, ht * 0.55f};
        Drag(from, from - Vector2{w * c.share, 0}, c.steps);
        EXPECT_EQ(carousel().currentIndex(), c.index) << "at pixel density " << density;
    }
}
INSTANTIATE_TEST_SUITE_P(Phone, SwipesAtEveryDensity,
                         ::testing::Values(DensityCase{"AFlick", 0.05f, 2, 1},
                                           DensityCase{"HalfTheScreen", 0.5f, 12, 2},
                                           DensityCase{"ALongSlowDrag", 0.7f, 40, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

struct VerticalCase {
    Vector2 travel;
    bool swipe;  // else the lift is a tap on the tile, which opens its level
};
void PrintTo(const VerticalCase& c, std::ostream* os) { *os << c.travel.x << ", " << c.travel.y; }
class VerticalSwipes : public Touch, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalSwipes, AnUpOrDownDragIsASwipeOnlyBeyondTwentyPixelsAndThenItsLiftIsNoTap) {
    const VerticalCase& c = GetParam();
    Load("LevelSelectScene");
    h.RunFor(0.6f);  // well clear of the start, when any lift would still read as a swipe's
    const float before = gm().lastSwipeAction;
    Drag(kCentre, kCentre + c.travel, 1);
    EXPECT_EQ(gm().lastSwipeAction > before, c.swipe);
    EXPECT_EQ(loader().loadScene, !c.swipe);
    EXPECT_EQ(carousel().currentIndex(), 0) << "an up or down swipe does not scroll";
}
INSTANTIATE_TEST_SUITE_P(Drags, VerticalSwipes,
                         ::testing::Values(VerticalCase{{0, 20}, false}, VerticalCase{{0, 21}, true},
                                           VerticalCase{{0, -20}, false}, VerticalCase{{0, -21}, true},
                                           VerticalCase{{12, 20}, false},  // the longer axis, not far enough
                                           VerticalCase{{12, 21}, true}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return "Drag" + ::engine::testing::NumberName(c.travel.x) + "By" +
                                    ::engine::testing::NumberName(c.travel.y);
                         });

TEST_F(Touch, ALiftSoonAfterASwipeIsNoTapButALaterTapOpensTheTile) {
    StoreScore(0, 16000);
    Load("LevelSelectScene");
    Drag(kCentre, kCentre + Vector2{40, 0}, 2);  // back to the first level
    ASSERT_EQ(carousel().currentIndex(), 0);
    h.RunFor(0.36f);  // the row has stopped, but the swipe was under half a second ago
    ASSERT_FALSE(carousel().isMoving());
    Tap(kCentre);
    EXPECT_FALSE(loader().loadScene);
    h.RunFor(0.2f);
    Tap(kCentre);
    EXPECT_TRUE(loader().loadScene);
    EXPECT_EQ(gm().progress.level(), 0);
}

TEST_F(Touch, AMouseReleaseAPixelFromItsPressIsNoClick) {
    Load("LevelSelectScene");
    h.input().MouseMove(kCentre);
    h.input().MouseDown();
    h.Frames(1);
    h.input().MouseMove(kCentre + Vector2{1, 0});
    h.input().MouseUp();
    h.Frames(2);
    EXPECT_FALSE(loader().loadScene);
    h.input().Click(kCentre);
    h.Frames(2);
    EXPECT_TRUE(loader().loadScene);
}

TEST_F(Touch, SelectionsWithinHalfASecondTickOnce) {
    Load("MainMenu");
    h.RunFor(0.6f);
    const int before = Ticks();
    h.input().TapKey(engine::KeyCode::DownArrow);
    h.Frames(1);
    h.RunFor(0.3f);
    h.input().TapKey(engine::KeyCode::DownArrow);
    h.Frames(1);
    EXPECT_EQ(Selected(), "BonusButton");
    EXPECT_EQ(Ticks(), before + 1);
    h.RunFor(0.5f);
    h.input().TapKey(engine::KeyCode::UpArrow);
    h.Frames(1);
    EXPECT_EQ(Ticks(), before + 2);
}

TEST_F(Touch, ATouchButtonLetsGoOfTheSelectionOnlyWhileGameTimeRuns) {
    Load("LevelSelectScene");
    auto& events = *engine::EventSystem::current();
    engine::Time::SetTimeScale(0);
    events.SetSelectedGameObject(carousel().nextButton.get());
    h.RunFor(0.5f);
    EXPECT_EQ(Selected(), "ArrowRight");
    engine::Time::SetTimeScale(1);
    h.RunFor(0.2f);
    EXPECT_EQ(Selected(), "");
}

}  // namespace
}  // namespace game
