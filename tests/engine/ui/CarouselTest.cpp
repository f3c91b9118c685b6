/*
 * Puts a Carousel with four tiles and two arrow objects into a scene and checks how it scrolls,
 * wraps, answers taps and hides its arrows. Make stores the scene recipe in build, loads it and
 * runs one frame; only then are the fixture's pointers set and the items laid out. The current
 * index changes as soon as a move is asked for, while the scroll position follows over the next
 * frames, so checks of item positions come after Seconds.
 */
#include "engine/ui/Carousel.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

/// Four world tiles 4 units apart under a carousel at the origin, seen by a camera there.
class Carousels : public UiTest {
protected:
    Carousel* carousel = nullptr;
    GameObject *next = nullptr, *back = nullptr;
    std::vector<std::pair<int, std::string>> clicks;
    std::vector<int> changes;

    void Make(bool bounded, int start = 0) {
        // bounded and start are copied because the recipe is kept in a member and outlives this
        // call.
        build = [&, bounded, start](Scene& s) {
            auto& cam = s.CreateObject("Main Camera");
            cam.tag = "MainCamera";
            cam.AddComponent<Camera>();
            auto& root = s.CreateObject("Carousel");
            carousel = &root.AddComponent<Carousel>();
            carousel->bounded = bounded;
            carousel->startIndex = start;
            auto tile = std::make_shared<Sprite>();
            tile->size = {300, 200};  // 3 x 2 world units
            for (int i = 0; i < 4; ++i) {
                // The items get no position here. The carousel lays them out, so item 2 ends up at
                // x = 8.
                auto& item = s.CreateObject("Level" + std::to_string(i), &root.transform());
                item.AddComponent<SpriteRenderer>().sprite = tile;
                carousel->items.push_back(&item);
            }
            next = &s.CreateObject("NextArrow");
            back = &s.CreateObject("BackArrow");
            carousel->nextButton = next;
            carousel->backButton = back;
            carousel->onItemClicked.AddListener([&](int i, GameObject* go) { clicks.emplace_back(i, go->name); });
            carousel->onIndexChanged.AddListener([&](int i) { changes.push_back(i); });
        };
        Load();
        Frames(1);
    }
    float ItemX(int i) const { return carousel->ItemAt(i)->transform().position().x; }
    // Converts seconds to frames at 60 a second. Adding a half rounds to the nearest count, so 0.1
    // gives 6 frames even if the product falls just short of 6.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) Frames(1);
    }
    void Tap(Vector2 p) { Click(p); }
};

TEST_F(Carousels, BoundedStopsAtTheEndsAndHidesTheArrowThatLeadsNowhere) {
    Make(true);
    EXPECT_FLOAT_EQ(ItemX(0), 0);
    EXPECT_FLOAT_EQ(ItemX(2), 8);
    EXPECT_FALSE(back->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    // Going back from the first item is ignored and reports no change.
    carousel->Previous();
    EXPECT_EQ(carousel->currentIndex(), 0);
    // Five steps from item 0 reach item 3 after three. The other two do nothing, which is why
    // changes holds only 1, 2 and 3.
    for (int i = 0; i < 5; ++i) carousel->Next();
    EXPECT_EQ(carousel->currentIndex(), 3);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3}));
}

TEST_F(Carousels, MovesEaseOverAFractionOfASecondAndHoldWhilePaused) {
    Make(true);
    carousel->Next();
    EXPECT_TRUE(carousel->isMoving());
    Seconds(0.1f);
    EXPECT_GT(carousel->scrollPosition(), 0.0f);
    EXPECT_LT(carousel->scrollPosition(), 1.0f);
    Time::SetTimeScale(0);
    const float held = carousel->scrollPosition();
    // Frames go on during this second, but with a time scale of 0 the scroll must stand still.
    Seconds(1);
    EXPECT_FLOAT_EQ(carousel->scrollPosition(), held);
    // Without this the move would stay frozen and the checks below would fail.
    Time::SetTimeScale(1);
    Seconds(0.4f);
    EXPECT_FALSE(carousel->isMoving());
    EXPECT_FLOAT_EQ(ItemX(1), 0);  // the current item sits at the carousel's position
    EXPECT_FLOAT_EQ(ItemX(0), -4);
}

TEST_F(Carousels, UnboundedWrapsTheShortWayRound) {
    Make(false);
    carousel->Previous();
    EXPECT_EQ(carousel->currentIndex(), 3);
    Seconds(0.1f);
    EXPECT_LT(carousel->scrollPosition(), 0.0f);  // scrolls back one step, not forward three
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ItemX(3), 0);
    // Item 0 has been placed after item 3, one spacing to the right, so the row has no gap at the
    // seam.
    EXPECT_FLOAT_EQ(ItemX(0), 4);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(Carousels, TappingTheCentredItemClicksItAndTappingAnotherCentresIt) {
    Make(true, 1);
    Camera* cam = Camera::main();
    // Worked out anew at each use, since an item's screen position changes as the carousel
    // scrolls.
    auto screenOf = [&](int i) { return cam->WorldToScreenPoint(carousel->ItemAt(i)->transform().position()).xy(); };
    // Item 2 is one step off centre, so this tap only starts a move to it and reports no click.
    Tap(screenOf(2));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(carousel->currentIndex(), 2);
    // Lets the scroll finish, so that the next tap finds item 2 in the centre.
    Seconds(0.5f);
    Tap(screenOf(2));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (std::pair<int, std::string>{2, "Level2"}));
    // A press that drags away is a swipe, not a tap.
    Mouse(screenOf(2), true, false, true);
    Mouse(screenOf(2) + Vector2{60, 0}, false, true, false);
    EXPECT_EQ(clicks.size(), 1u);
    carousel->Submit();
    EXPECT_EQ(clicks.back(), (std::pair<int, std::string>{2, "Level2"}));
}

TEST_F(Carousels, AMoveAskedForBeforeStartIsKept) {
    build = [&](Scene& s) {
        carousel = &s.CreateObject("Carousel").AddComponent<Carousel>();
        for (int i = 0; i < 3; ++i)
            carousel->items.push_back(&s.CreateObject("I" + std::to_string(i), &carousel->transform()));
        // Asked for while the scene is still being built. The start index must not override it,
        // and with false as the second argument the item is in place after a single frame.
        carousel->MoveToItem(2, false);
    };
    Load();
    Frames(1);
    EXPECT_EQ(carousel->currentIndex(), 2);
    EXPECT_FLOAT_EQ(carousel->ItemAt(2)->transform().position().x, 0);
}

}  // namespace
}  // namespace engine::testing
