// The player's own bindings over the configuration file's: in force at once, stored under their
// slot's key, and nothing half-done when a slot or element cannot be bound.
#include <gtest/gtest.h>

#include "engine/input/BindingOverrides.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

using Kind = BindingElement::Kind;

// Mouse and joystick buttons are key codes as well, so this also builds the elements that a
// keyboard slot must refuse.
BindingElement Key(KeyCode k) { return {Kind::Button, static_cast<int>(k)}; }

// Each test starts from the shipped bindings with the player's own cleared, and clears them again
// at the end, so a stored binding cannot leak into the next test.
class Rebinding : public InputFixture {
protected:
    Rebinding() {
        LoadShipped();
        mapper.RestoreDefaultBindings();
    }
    ~Rebinding() override { mapper.RestoreDefaultBindings(); }

    /// Whether pressing `key` alone makes `action` go down (or, `negative`, its negative side).
    bool Presses(KeyCode key, const char* action, bool negative = false) {
        // The answer is taken while the key has just gone down, before the release. The release
        // and the idle frame after it leave the key up, so calls can follow one another.
        Frame([&] { InputFeed::KeyDown(key); });
        const bool down = negative ? P(0).GetNegativeButtonDown(action) : P(0).GetButtonDown(action);
        Frame([&] { InputFeed::KeyUp(key); });
        Frame();
        return down;
    }
};

TEST_F(Rebinding, ActsAtOnceAndKeepsTheMouseAndTheJoysticks) {
    // The pad joins before the rebinding, so the count below shows that changing a key does not
    // detach it.
    Joystick& pad = mapper.ConnectJoystick({"Pad"});
    P(0).AddController(pad);
    ASSERT_TRUE(mapper.SetBinding({BindingSource::Keyboard, "Change Weapon"}, Key(KeyCode::Q)));
    EXPECT_FALSE(Presses(KeyCode::Tab, "Change Weapon"));
    EXPECT_TRUE(Presses(KeyCode::Q, "Change Weapon"));
    EXPECT_TRUE(Presses(KeyCode::Mouse1, "Change Weapon")) << "the right button is no key a player replaces";
    EXPECT_EQ(P(0).joystickCount(), 1);
    // The key is built from the source and the action with its space dropped, and the value is the
    // plain key code.
    EXPECT_EQ(PlayerPrefs::GetInt("BindingKeyboardChangeWeapon", -1), static_cast<int>(KeyCode::Q));

    // Restoring must undo both halves, the binding in force and the stored one.
    mapper.RestoreDefaultBindings();
    EXPECT_TRUE(Presses(KeyCode::Tab, "Change Weapon"));
    EXPECT_FALSE(Presses(KeyCode::Q, "Change Weapon"));
    EXPECT_FALSE(PlayerPrefs::HasKey("BindingKeyboardChangeWeapon"));
}

TEST_F(Rebinding, ASideOfAnAxisActionMovesThatSideOnly) {
    // J takes over the negative side from A, while D keeps the positive one.
    ASSERT_TRUE(
        mapper.SetBinding({BindingSource::Keyboard, "Move Horizontal", BindingSide::Negative}, Key(KeyCode::J)));
    EXPECT_TRUE(Presses(KeyCode::J, "Move Horizontal", true));
    EXPECT_FALSE(Presses(KeyCode::A, "Move Horizontal", true));
    EXPECT_TRUE(Presses(KeyCode::D, "Move Horizontal"));
    EXPECT_TRUE(Presses(KeyCode::A, "Move LS Horizontal", true)) << "another action on the same key keeps it";
}

struct Unbindable {
    const char* name;
    BindingSlot slot;
    BindingElement element;
};

// Rebinding already brings gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class UnbindableSlot : public Rebinding, public ::testing::WithParamInterface<Unbindable> {};

TEST_P(UnbindableSlot, IsRefusedAndNothingIsStored) {
    const Unbindable& c = GetParam();
    EXPECT_FALSE(mapper.SetBinding(c.slot, c.element));
    EXPECT_FALSE(PlayerPrefs::HasKey(BindingOverrides::PrefKey(c.slot)));
    // Whatever slot was refused, Space must still fire, so a refusal cannot have removed the old
    // binding first.
    EXPECT_TRUE(Presses(KeyCode::Space, "Fire"));
}

// "Fire" is a button action and takes no side, while "Move Horizontal" is an axis and needs one,
// so J is refused for both. The last case uses the number of gamepad buttons as an index, one past
// the end when counting from zero.
INSTANTIATE_TEST_SUITE_P(
    Slots, UnbindableSlot,
    ::testing::Values(
        Unbindable{"Escape", {BindingSource::Keyboard, "Fire"}, Key(KeyCode::Escape)},
        Unbindable{"AMouseButton", {BindingSource::Keyboard, "Fire"}, Key(KeyCode::Mouse0)},
        Unbindable{"AJoystickKey", {BindingSource::Keyboard, "Fire"}, Key(KeyCode::JoystickButton0)},
        Unbindable{"NoSuchAction", {BindingSource::Keyboard, "Jump"}, Key(KeyCode::J)},
        Unbindable{"AButtonActionWithASide", {BindingSource::Keyboard, "Fire", BindingSide::Positive}, Key(KeyCode::J)},
        Unbindable{"AnAxisActionWhole", {BindingSource::Keyboard, "Move Horizontal"}, Key(KeyCode::J)},
        Unbindable{
            "AStickForAButton", {BindingSource::Joystick, "Fire"}, {Kind::Axis, static_cast<int>(GamepadAxis::LeftX)}},
        Unbindable{"NoSuchGamepadButton", {BindingSource::Joystick, "Fire"}, {Kind::Button, kGamepadButtonCount}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine::testing
