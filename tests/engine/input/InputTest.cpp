// Raw input: each press shows in exactly one frame, touches run through their phases.
#include <limits>
#include <vector>

#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

// Feeds key, mouse, axis and touch events into the raw input state and reads them back through
// Input one frame at a time. That state is static and shared by the whole program, so the fixture
// resets it before and after each test. The key test records a down, held and up triple per frame
// and compares the whole sequence, while the touch tests follow a finger through its phases. A
// press or touch that starts and ends inside one frame is spread over two, so a reader that looks
// once per frame sees both.
struct KeyFrames {
    bool down, held, up;
};

class RawKeys : public InputFixture {};

TEST_F(RawKeys, PressIsDownInOneFrameHeldWhileDownAndUpOnceOnRelease) {
    std::vector<KeyFrames> seen;
    auto record = [&] {
        seen.push_back(
            {Input::GetKeyDown(KeyCode::Return), Input::GetKey(KeyCode::Return), Input::GetKeyUp(KeyCode::Return)});
    };
    Frame([] { InputFeed::KeyDown(KeyCode::Return); });
    record();
    // A repeat for a key that is already down must not count as a new press, hence the expected
    // false, true, false for frame 2.
    Frame([] { InputFeed::KeyDown(KeyCode::Return); });  // key repeat from the device
    record();
    Frame();
    record();
    Frame([] { InputFeed::KeyUp(KeyCode::Return); });
    record();
    Frame();
    record();
    const std::vector<KeyFrames> expected{
        {true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(seen[i].down, expected[i].down);
        EXPECT_EQ(seen[i].held, expected[i].held);
        EXPECT_EQ(seen[i].up, expected[i].up);
    }
}

TEST_F(RawKeys, PressAndReleaseWithinOneFrameIsStillAPressThenAReleaseNextFrame) {
    Frame([] {
        InputFeed::KeyDown(KeyCode::P);
        InputFeed::KeyUp(KeyCode::P);
    });
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    // Still held although the release has already arrived: the key goes up in the next frame,
    // where up is reported.
    EXPECT_TRUE(Input::GetKey(KeyCode::P));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::P));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::P));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::P));
}

TEST_F(RawKeys, MouseButtonsAreKeysAndReleaseAllUnsticksEverything) {
    Frame([] {
        InputFeed::MouseButtonDown(1);
        InputFeed::KeyDown(KeyCode::LeftControl);
    });
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    // Letting everything go counts as real releases, so both the mouse button and the key report
    // up once instead of just vanishing.
    Frame([] { InputFeed::ReleaseAll(); });  // the window lost focus
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(RawKeys, OutOfRangeCodesAndBadAxisValuesAreHarmless) {
    Frame([] {
        InputFeed::KeyDown(static_cast<KeyCode>(-5));
        InputFeed::KeyDown(static_cast<KeyCode>(100000));
        // Not-a-number reads back as 0, and 7 is cut to the upper limit of 1.
        InputFeed::SetAxis("x axis", std::numeric_limits<float>::quiet_NaN());
        InputFeed::SetAxis("y axis", 7.0f);
    });
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));
    EXPECT_EQ(Input::GetAxis("x axis"), 0.0f);
    EXPECT_EQ(Input::GetAxis("y axis"), 1.0f);
}

TEST(KeyCodeNames, NamesRoundTripAndKeepTheGameNumbers) {
    struct Case {
        const char* name;
        int code;
    };
    // Joystick names follow a pattern of twenty keys per block: JoystickButton0 is 330, so
    // Joystick2Button3 is 330 + 2 * 20 + 3 = 373.
    for (Case c : {Case{"Return", 13}, Case{"Escape", 27}, Case{"Space", 32}, Case{"P", 112}, Case{"LeftBracket", 91},
                   Case{"RightBracket", 93}, Case{"UpArrow", 273}, Case{"DownArrow", 274}, Case{"RightArrow", 275},
                   Case{"LeftArrow", 276}, Case{"LeftControl", 306}, Case{"F1", 282}, Case{"Mouse1", 324},
                   Case{"JoystickButton0", 330}, Case{"Joystick2Button3", 373}}) {
        SCOPED_TRACE(c.name);
        auto key = KeyCodeFromName(c.name);
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(static_cast<int>(*key), c.code);
        EXPECT_EQ(KeyCodeName(*key), c.name);
    }
    // Names are case-sensitive, so "space" fails where "Space" works. Button 20 is one past the
    // twenty of a block, and there is no fifth joystick.
    for (const char* bad : {"", "space", "Joystick5Button0", "JoystickButton20", "F13", "Alpha10"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(KeyCodeFromName(bad).has_value());
    }
}

class Touches : public InputFixture {};

TEST_F(Touches, TouchRunsBeganStationaryMovedEndedAndIsGoneAfter) {
    Frame([] { InputFeed::TouchBegan(3, {100, 200}); });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Frame closes the previous frame with kDt, so this is the time since the touch began.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, kDt);

    // The two moves add up within the frame. From (100, 200) to (120, 190) the delta is (20, -10),
    // not the last step of (10, -5).
    Frame([] {
        InputFeed::TouchMoved(3, {110, 195});
        InputFeed::TouchMoved(3, {120, 190});
    });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{120, 190}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, -10}));

    Frame([] { InputFeed::TouchEnded(3, {120, 190}); });
    // An ended touch stays in the list for one frame so that its end can be seen, and is removed
    // in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);  // out of range: a harmless ended touch
}

TEST_F(Touches, TapWithinOneFrameBeginsThenEndsNextFrame) {
    Frame([] {
        InputFeed::TouchBegan(0, {50, 50});
        InputFeed::TouchEnded(0, {52, 50});
    });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Nothing is reported here; the end that arrived during the first frame takes effect now.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, QuickSecondTapNearbyCountsAsDoubleTap) {
    Frame([] { InputFeed::TouchBegan(0, {50, 50}); });
    Frame([] { InputFeed::TouchEnded(0, {50, 50}); });
    // Starts one frame after the first tap ended and 10 by 5 units away. The finger id differs, so
    // the count depends on time and place and not on the id.
    Frame([] { InputFeed::TouchBegan(1, {60, 55}); });
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Frame([] { InputFeed::TouchEnded(1, {60, 55}); });
    // Follows just as quickly as the second tap did, so distance alone resets the count.
    Frame([] { InputFeed::TouchBegan(2, {900, 500}); });  // far away: a new tap
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

}  // namespace
}  // namespace engine::testing
