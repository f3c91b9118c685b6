// Shaking a player's pads reaches the device's motor once per pad, with the strength and time
// kept in range; with no motor, the option off or a bad request nothing shakes.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputMapper.h"
#include "engine/input/Rumble.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

// Puts a recording function in place of the rumble motor and checks which pads get a request and
// with what values. Rumble takes just a player number or joystick id, so the fixture prepares the
// shared mapper instance rather than one of its own. Automatic assignment is on, so the order in
// which a test connects pads decides their owners: the first goes to player 0, the second to
// player 1. Mapper, motor and option outlive a test, so the destructor puts them back.
struct Shake {
    int joystick;
    float strength, seconds;
};

class RumbleTest : public ::testing::Test {
protected:
    InputMapper& mapper = InputMapper::Instance();
    std::vector<Shake> shakes;
    // Pads whose motor refuses (no motors in that pad).
    std::vector<int> motorless;

    RumbleTest() {
        // Clears whatever earlier tests left in the shared instance before loading.
        mapper.Reset();
        EXPECT_EQ(mapper.LoadFromFile(kShippedConfig), "");
        mapper.SetAutoAssignJoysticks(true);
        Rumble::SetEnabled(true);
        // Returning false stands for a pad that cannot shake, and such a request is not recorded.
        // The function holds a pointer to this fixture, so it must be removed before the fixture
        // goes away.
        Rumble::SetMotor([this](int id, float strength, float seconds) {
            for (int m : motorless)
                if (m == id) return false;
            shakes.push_back({id, strength, seconds});
            return true;
        });
    }
    ~RumbleTest() override {
        // Comes first because the motor function writes to members that are about to be destroyed.
        Rumble::SetMotor(nullptr);
        Rumble::SetEnabled(true);
        mapper.Reset();
    }
    Joystick& Pad(const std::string& name) { return mapper.ConnectJoystick({.name = name, .hardwareName = name}); }
};

TEST_F(RumbleTest, ShakingAPlayerShakesEachOfItsPadsAndNoOneElses) {
    Joystick& first = Pad("First");    // player 0
    Joystick& second = Pad("Second");  // player 1
    Joystick& shared = Pad("Shared");  // nobody's, until player 0 takes it too
    mapper.GetPlayer(0)->AddController(shared);

    EXPECT_TRUE(Rumble::ShakePlayer(0, 0.5f, 0.2f));
    ASSERT_EQ(shakes.size(), 2u);
    // Pads are shaken in the order the player got them: its own first, then the shared one.
    EXPECT_EQ(shakes[0].joystick, first.id());
    EXPECT_EQ(shakes[1].joystick, shared.id());
    EXPECT_FLOAT_EQ(shakes[0].strength, 0.5f);
    EXPECT_FLOAT_EQ(shakes[0].seconds, 0.2f);

    // Emptied so that the next count covers the second player's request alone.
    shakes.clear();
    EXPECT_TRUE(Rumble::ShakePlayer(1, 1.0f, 0.1f));
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].joystick, second.id());
}

TEST_F(RumbleTest, APlayerWithOnlyTheKeyboardOrNoSuchPlayerShakesNothing) {
    // No pad is connected in this test, so even an existing player has nothing to shake.
    EXPECT_FALSE(Rumble::ShakePlayer(0, 1.0f, 0.2f));
    EXPECT_FALSE(Rumble::ShakePlayer(7, 1.0f, 0.2f));
    EXPECT_FALSE(Rumble::ShakePlayer(-1, 1.0f, 0.2f));
    EXPECT_TRUE(shakes.empty());
}

TEST_F(RumbleTest, APadWithoutMotorsDoesNotCountAsShakenButTheOthersStillShake) {
    Joystick& plain = Pad("Plain");
    Joystick& buzzy = Pad("Buzzy");
    // Both pads now belong to player 0: the plain one by automatic assignment, this one by hand,
    // though it went to player 1 first.
    mapper.GetPlayer(0)->AddController(buzzy);
    motorless.push_back(plain.id());
    // One motor that accepts is enough for true; the refusal of the first pad must not stop the
    // loop over the rest.
    EXPECT_TRUE(Rumble::ShakePlayer(0, 0.5f, 0.2f));
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].joystick, buzzy.id());
    EXPECT_FALSE(Rumble::ShakeJoystick(plain.id(), 0.5f, 0.2f));
}

TEST_F(RumbleTest, WithTheOptionOffOrNoMotorNothingShakes) {
    Joystick& pad = Pad("Pad");
    Rumble::SetEnabled(false);
    EXPECT_FALSE(Rumble::ShakeJoystick(pad.id(), 1.0f, 0.2f));
    EXPECT_FALSE(Rumble::ShakePlayer(0, 1.0f, 0.2f));
    // Switched on again so that the missing motor is the sole reason for the refusals below.
    Rumble::SetEnabled(true);
    Rumble::SetMotor(nullptr);  // a device without motors: the headless one
    EXPECT_FALSE(Rumble::hasMotor());
    EXPECT_FALSE(Rumble::ShakeJoystick(pad.id(), 1.0f, 0.2f));
    EXPECT_TRUE(shakes.empty());
}

TEST_F(RumbleTest, AJoystickThatLeftIsNotShaken) {
    // Only the id is kept, since the joystick itself is gone after the next line.
    const int id = Pad("Gone").id();
    mapper.DisconnectJoystick(id);
    EXPECT_FALSE(Rumble::ShakeJoystick(id, 1.0f, 0.2f));
    EXPECT_TRUE(shakes.empty());
}

struct RequestCase {
    const char* name;
    float strength, seconds;
    bool shakes;
    // Read only when a shake is expected; the refused cases fill them with 0.
    float strengthSent, secondsSent;
};

class RumbleRequests : public RumbleTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RumbleRequests, StrengthAndTimeReachTheMotorInRange) {
    const RequestCase& c = GetParam();
    Joystick& pad = Pad("Pad");
    EXPECT_EQ(Rumble::ShakeJoystick(pad.id(), c.strength, c.seconds), c.shakes);
    // Fatal, because the checks below read the first element.
    ASSERT_EQ(shakes.size(), c.shakes ? 1u : 0u);
    if (!c.shakes) return;
    EXPECT_FLOAT_EQ(shakes[0].strength, c.strengthSent);
    EXPECT_FLOAT_EQ(shakes[0].seconds, c.secondsSent);
}

// Comparisons with not-a-number are false, so a plain "less than or equal to zero" check would let
// it through; it needs cases of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Too much is cut down and too little is refused: strength 3 is sent as 1, and 60 seconds or
// infinity as kMaxSeconds, while zero, negative strength and not-a-number send nothing.
INSTANTIATE_TEST_SUITE_P(Values, RumbleRequests,
                         ::testing::Values(RequestCase{"InRange", 0.4f, 0.25f, true, 0.4f, 0.25f},
                                           RequestCase{"TooStrong", 3.0f, 0.25f, true, 1.0f, 0.25f},
                                           RequestCase{"TooLong", 0.4f, 60.0f, true, 0.4f, Rumble::kMaxSeconds},
                                           RequestCase{"Forever", 0.4f, kInf, true, 0.4f, Rumble::kMaxSeconds},
                                           RequestCase{"ZeroStrength", 0.0f, 0.25f, false, 0, 0},
                                           RequestCase{"NegativeStrength", -1.0f, 0.25f, false, 0, 0},
                                           RequestCase{"ZeroTime", 0.4f, 0.0f, false, 0, 0},
                                           RequestCase{"NaNStrength", kNaN, 0.25f, false, 0, 0},
                                           RequestCase{"NaNTime", 0.4f, kNaN, false, 0, 0}),
                         [](const ::testing::TestParamInfo<RequestCase>& test) {
                             // These names consist of letters alone, so they can serve as case
                             // names unchanged.
                             return std::string(test.param.name);
                         });

}  // namespace
}  // namespace engine::testing
