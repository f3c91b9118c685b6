#pragma once
// The player's own bindings on top of the configuration file's: one element (a key, or a gamepad
// button or trigger) for one action, or for one side of an axis action, of one device. They live
// in the preferences store, one integer per slot under a key that names it
// ("BindingKeyboardFire", "BindingGamepadMoveHorizontalNegative"); the file stays the defaults.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputConfig.h"

namespace engine {

/// Which part of an action a rebinding sets: the whole of a button action, or the positive or
/// negative button of an axis action.
enum class BindingSide { Whole, Positive, Negative };

/// A place a player can put a binding of their own: an action (or one side of it) on the
/// keyboard (BindingSource::Keyboard) or on gamepads (BindingSource::Joystick).
struct BindingSlot {
    BindingSource source = BindingSource::Keyboard;
    std::string action;
    BindingSide side = BindingSide::Whole;
};

class BindingOverrides final {
public:
    BindingOverrides() = delete;

    /// The preference key of a slot: "Binding", the device, the action's words, the side.
    static std::string PrefKey(const BindingSlot& slot);
    /// How an element is stored: a key code; a gamepad button number, or 100 + axis for a trigger.
    static int Encode(const BindingElement& element);
    /// The element a stored number stands for, or nullopt when it names nothing a player can bind
    /// on that device (a mouse button, Escape, an unknown code, a stick).
    static std::optional<BindingElement> Decode(BindingSource source, int stored);
    /// Whether `element` can be bound by a player on that device.
    static bool IsRebindable(BindingSource source, const BindingElement& element);

    /// Puts `element` in the slot's place among `bindings` (one player's, action index `action`):
    /// for a whole action it takes the place of every uncategorised binding of that device
    /// that a player could have chosen (the mouse as a key and stick axes stay); for a side, that
    /// side of the action's button pairs. Without such a binding one is added.
    static void Apply(std::vector<Binding>& bindings, int action, const BindingSlot& slot,
                      const BindingElement& element);

    /// Every slot the configuration's actions have, for both devices.
    static std::vector<BindingSlot> Slots(const InputConfig& config);
};

}  // namespace engine
