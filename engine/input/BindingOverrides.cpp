/*
 * Turns a player's choice of a key, gamepad button or trigger into a stored integer and back, and
 * writes it into a list of bindings. Decode passes what it rebuilds through IsRebindable, so a
 * stored number is checked again each time it is read; Apply makes no such check and writes the
 * element it is given. Slots lists the places a choice can go, and PrefKey turns each into its key
 * in the store. Nothing here keeps state: Apply changes just the vector passed to it.
 */
#include "engine/input/BindingOverrides.h"

#include <algorithm>

#include "engine/input/GamepadLayout.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

using Kind = BindingElement::Kind;

// Keeps triggers apart from buttons within one integer: button numbers end at 14, so on a gamepad
// anything from 100 up means an axis. Numbers already stored depend on this value.
constexpr int kTriggerBase = 100;

bool IsTrigger(int axis) {
    return axis == static_cast<int>(GamepadAxis::LeftTrigger) || axis == static_cast<int>(GamepadAxis::RightTrigger);
}

// "Move LS Horizontal" -> "MoveLSHorizontal".
std::string Words(const std::string& action) {
    std::string out;
    for (char c : action)
        if (c != ' ') out += c;
    return out;
}

// A binding a player's choice replaces: of the device, in no category, one element a player
// could have picked (the mouse as a key, and stick axes, stay as they are).
bool ReplacedByWhole(const Binding& b, int action, BindingSource source) {
    // A configured binding to Escape fails IsRebindable, so it stays beside the key the player
    // chose.
    return b.action == action && b.source == source && b.category.empty() && b.negative.kind == Kind::None &&
           BindingOverrides::IsRebindable(source, b.positive);
}

// A pair of buttons that make an axis action (a stick's own axis is no pair).
bool IsPair(const Binding& b, int action, BindingSource source) {
    // One filled side is enough, so a lone positive key of an axis action counts too and its empty
    // side can still be set.
    return b.action == action && b.source == source && b.category.empty() && b.positive.kind != Kind::Axis &&
           (b.negative.kind != Kind::None || b.positive.kind != Kind::None);
}

}  // namespace

std::string BindingOverrides::PrefKey(const BindingSlot& slot) {
    // Any source but Joystick gets the keyboard prefix; Slots makes slots for just these two.
    std::string key = slot.source == BindingSource::Joystick ? "BindingGamepad" : "BindingKeyboard";
    key += Words(slot.action);
    if (slot.side == BindingSide::Positive) key += "Positive";
    if (slot.side == BindingSide::Negative) key += "Negative";
    return key;
}

int BindingOverrides::Encode(const BindingElement& element) {
    // LeftTrigger is axis 4 and is stored as 104, button B as 1. The device is not part of the
    // number, so Decode has to be told it.
    return element.kind == Kind::Axis ? kTriggerBase + element.index : element.index;
}

bool BindingOverrides::IsRebindable(BindingSource source, const BindingElement& e) {
    if (source == BindingSource::Keyboard) {
        // Escape cancels a capture, so it is never a choice; mouse buttons and joystick keys are
        // no keyboard keys.
        return e.kind == Kind::Button && IsValidKeyCode(e.index) && e.index < static_cast<int>(KeyCode::Mouse0) &&
               e.index != static_cast<int>(KeyCode::Escape) && !KeyCodeName(static_cast<KeyCode>(e.index)).empty();
    }
    if (source == BindingSource::Joystick) {
        if (e.kind == Kind::Button) return e.index >= 0 && e.index < kGamepadButtonCount;
        return e.kind == Kind::Axis && IsTrigger(e.index);
    }
    // Mouse and custom-controller elements are not offered as choices.
    return false;
}

std::optional<BindingElement> BindingOverrides::Decode(BindingSource source, int stored) {
    BindingElement e{Kind::Button, stored};
    // For a joystick 105 becomes axis 5, RightTrigger, and passes; 100 becomes axis 0, a stick,
    // and is refused, as is 15, one past the last button. Keyboard numbers from 100 up stay key
    // codes.
    if (source == BindingSource::Joystick && stored >= kTriggerBase) e = {Kind::Axis, stored - kTriggerBase};
    if (!IsRebindable(source, e)) return std::nullopt;
    return e;
}

void BindingOverrides::Apply(std::vector<Binding>& bindings, int action, const BindingSlot& slot,
                             const BindingElement& element) {
    if (slot.side == BindingSide::Whole) {
        auto first = std::find_if(bindings.begin(), bindings.end(),
                                  [&](const Binding& b) { return ReplacedByWhole(b, action, slot.source); });
        // Starts from a default Binding, so the inversion, dead zone and scale of the binding it
        // replaces are not carried over to the new element.
        Binding chosen;
        chosen.action = action;
        chosen.source = slot.source;
        chosen.positive = element;
        if (first == bindings.end()) {
            bindings.push_back(chosen);
            return;
        }
        *first = chosen;
        // The first keeps its place; the others of the device go.
        const auto keep = static_cast<std::ptrdiff_t>(first - bindings.begin());
        // Runs from the back so that an erase shifts just the bindings already looked at. It stops
        // above keep because the chosen binding can match ReplacedByWhole itself and would be
        // erased.
        for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(bindings.size()) - 1; i > keep; --i)
            if (ReplacedByWhole(bindings[static_cast<std::size_t>(i)], action, slot.source))
                bindings.erase(bindings.begin() + i);
        return;
    }
    bool found = false;
    // Sets the side in each matching pair, not just the first: an action on both the arrows and
    // A/D ends up with the same positive key in both pairs.
    for (Binding& b : bindings) {
        if (!IsPair(b, action, slot.source)) continue;
        (slot.side == BindingSide::Positive ? b.positive : b.negative) = element;
        found = true;
    }
    if (found) return;
    // The other side stays Kind::None. With a key in it the new binding passes IsPair, so a later
    // choice for the other side goes into this same binding.
    Binding pair;
    pair.action = action;
    pair.source = slot.source;
    (slot.side == BindingSide::Positive ? pair.positive : pair.negative) = element;
    bindings.push_back(pair);
}

std::vector<BindingSlot> BindingOverrides::Slots(const InputConfig& config) {
    std::vector<BindingSlot> slots;
    // Keyboard slots come before gamepad slots. One button action and one axis action give three
    // slots per device, six in all.
    for (BindingSource source : {BindingSource::Keyboard, BindingSource::Joystick}) {
        for (const ActionDef& a : config.actions) {
            if (a.type == ActionType::Button) {
                slots.push_back({source, a.name, BindingSide::Whole});
            } else {
                slots.push_back({source, a.name, BindingSide::Positive});
                slots.push_back({source, a.name, BindingSide::Negative});
            }
        }
    }
    return slots;
}

}  // namespace engine
