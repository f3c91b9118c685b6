/*
 * Turns a player's bindings into one value per action and answers questions about them by action
 * name. Update reads each action's bindings through Read, which shapes the raw key, mouse, pad or
 * custom axis readings, and keeps the strongest as the action's new state next to the previous
 * one. The Down and Up getters compare those two, so they hold until the next Update. Raw input
 * and pads must be up to date before Update runs. Joysticks and custom controllers are held by
 * plain pointer, so they have to be removed here before they are destroyed.
 */
#include "engine/input/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/input/CustomController.h"
#include "engine/input/GamepadLayout.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"

namespace engine {
namespace {

using Kind = BindingElement::Kind;

// Applies dead zone, scale, the negative button and inversion to what `read` answers for an element.
template <class ReadElement>
float Shape(const Binding& b, ReadElement read) {
    // With a dead zone of 0.2 and a scale of 2, a reading of 0.15 gives 0 and one of 0.3 gives
    // 0.6: the dead zone is measured on the raw reading, and what passes is not shifted down by
    // it.
    float v = b.positive.kind == Kind::None ? 0.0f : read(b.positive);
    if (b.positive.kind == Kind::Axis) {
        if (std::fabs(v) < b.deadZone) v = 0;
        v *= b.scale;
    }
    // Subtracted after scaling, so the negative element counts in full; two opposing keys held
    // together give 1 - 1 = 0. Inversion comes last and so turns both sides round.
    if (b.negative.kind != Kind::None) v -= read(b.negative);
    return b.invert ? -v : v;
}

// Several bindings (or several joysticks) on one action: the strongest reading wins.
void KeepStrongest(float& best, float v) {
    // Compares sizes but keeps the sign: -0.8 beats 0.5. On a tie the earlier reading stays, so
    // binding order decides between 1 and -1.
    if (std::fabs(v) > std::fabs(best)) best = v;
}

// Stops below Mouse0 because mouse and joystick buttons have key codes from there on, and those
// must not count as the keyboard.
bool AnyKeyboardKeyDown() {
    for (int k = 1; k < static_cast<int>(KeyCode::Mouse0); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) return true;
    return false;
}

bool AnyMouseButtonDown() {
    for (int b = 0; b <= 6; ++b)
        if (Input::GetMouseButtonDown(b)) return true;
    return false;
}

// The meaning of an element's index depends on the source: a key code for the keyboard, a button
// number for the mouse, a pad button or axis for a joystick.
std::string ElementName(const Binding& b, const BindingElement& e) {
    switch (b.source) {
        case BindingSource::Keyboard: return KeyCodeName(static_cast<KeyCode>(e.index));
        case BindingSource::Mouse: return fmt::format("button {}", e.index);
        case BindingSource::Joystick:
            return std::string(e.kind == Kind::Axis ? GamepadAxisName(e.index) : GamepadButtonName(e.index));
        case BindingSource::Custom: return fmt::format("{} axis {}", b.controllerTag, e.index);
    }
    return "";
}

const char* SourceLabel(BindingSource s) {
    switch (s) {
        case BindingSource::Keyboard: return "keyboard";
        case BindingSource::Mouse: return "mouse";
        case BindingSource::Joystick: return "joystick";
        case BindingSource::Custom: return "custom";
    }
    return "";
}

}  // namespace

Player::Player(int id, const PlayerDef& def, const ActionCatalog& catalog)
    : id_(id),
      name_(def.name),
      descriptiveName_(def.descriptiveName.empty() ? def.name : def.descriptiveName),
      hasKeyboard_(def.keyboard),
      hasMouse_(def.mouse),
      catalog_(catalog),
      bindingsByAction_(catalog.actions.size()),
      states_(catalog.actions.size()) {
    // Runs after both lists have been sized to the catalog, one entry per action under the same
    // index; SetBindings drops a binding whose action falls outside that size.
    SetBindings(def.bindings);
}

// The result is grouped by action index, which may differ from the order in which the bindings
// were set.
std::vector<Binding> Player::Bindings() const {
    std::vector<Binding> all;
    for (const auto& list : bindingsByAction_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// Replaces the whole set. The action states are left alone, so the new bindings show at the next
// Update.
void Player::SetBindings(const std::vector<Binding>& bindings) {
    for (auto& list : bindingsByAction_) list.clear();
    for (const Binding& b : bindings)
        if (b.action >= 0 && b.action < static_cast<int>(bindingsByAction_.size()))
            bindingsByAction_[static_cast<size_t>(b.action)].push_back(b);
}

// The lookup behind the named getters. A null answer makes them return false or 0, so a misspelled
// action never stops the game.
const Player::ActionState* Player::State(std::string_view action) const {
    const int i = catalog_.Find(action);
    if (i >= 0) return &states_[static_cast<size_t>(i)];
    // emplace reports an insertion just the first time a name is seen, so an action polled each
    // frame warns once instead of flooding the log.
    if (warnedActions_.emplace(action).second)
        Debug::Warning(fmt::format("Input: no action named \"{}\"; it reads as not pressed", action));
    return nullptr;
}

bool Player::GetButton(std::string_view a) const {
    const ActionState* s = State(a);
    return s && s->positive;
}
bool Player::GetButtonDown(std::string_view a) const {
    // Down needs the action to be past the threshold now and not at the previous Update.
    const ActionState* s = State(a);
    return s && s->positive && !s->prevPositive;
}
bool Player::GetButtonUp(std::string_view a) const {
    const ActionState* s = State(a);
    return s && !s->positive && s->prevPositive;
}
bool Player::GetNegativeButton(std::string_view a) const {
    // The negative half is tracked as a button of its own, so one axis action can serve as two
    // opposite buttons.
    const ActionState* s = State(a);
    return s && s->negative;
}
bool Player::GetNegativeButtonDown(std::string_view a) const {
    const ActionState* s = State(a);
    return s && s->negative && !s->prevNegative;
}
bool Player::GetNegativeButtonUp(std::string_view a) const {
    const ActionState* s = State(a);
    return s && !s->negative && s->prevNegative;
}
float Player::GetAxis(std::string_view a) const {
    const ActionState* s = State(a);
    return s ? s->value : 0.0f;
}
float Player::GetAxisPrev(std::string_view a) const {
    const ActionState* s = State(a);
    return s ? s->prevValue : 0.0f;
}

bool Player::GetAnyButtonDown() const {
    // Raw keys, mouse buttons and pad buttons count even when no action is bound to them, provided
    // the player has that device.
    if (hasKeyboard_ && AnyKeyboardKeyDown()) return true;
    if (hasMouse_ && AnyMouseButtonDown()) return true;
    for (const Joystick* j : joysticks_)
        if (j->GetAnyButtonDown()) return true;
    // Catches what the raw checks miss, such as a stick or a custom controller axis crossing the
    // threshold.
    for (const ActionState& s : states_)
        if ((s.positive && !s.prevPositive) || (s.negative && !s.prevNegative)) return true;
    return false;
}

bool Player::HasJoystick(const Joystick& joystick) const {
    // Joysticks are matched by address, not by id or name.
    return std::find(joysticks_.begin(), joysticks_.end(), &joystick) != joysticks_.end();
}

void Player::AddController(Joystick& joystick) {
    // Adding a joystick twice keeps one entry, so a single erase takes it away completely.
    if (!HasJoystick(joystick)) joysticks_.push_back(&joystick);
}

void Player::RemoveController(const Joystick& joystick) { std::erase(joysticks_, &joystick); }

// With several controllers of the same tag, the one added first is returned, while Read considers
// all of them.
CustomController* Player::GetCustomControllerWithTag(std::string_view tag) const {
    for (CustomController* c : customControllers_)
        if (c->tag() == tag) return c;
    return nullptr;
}

void Player::AddController(CustomController& controller) {
    if (std::find(customControllers_.begin(), customControllers_.end(), &controller) == customControllers_.end())
        customControllers_.push_back(&controller);
}

void Player::RemoveController(const CustomController& controller) { std::erase(customControllers_, &controller); }

// Just the disabled categories are stored, so a category never mentioned here counts as enabled.
void Player::SetCategoryEnabled(std::string_view category, bool on) {
    if (on) {
        if (auto it = disabledCategories_.find(category); it != disabledCategories_.end())
            disabledCategories_.erase(it);
    } else {
        disabledCategories_.emplace(category);
    }
}

bool Player::IsCategoryEnabled(std::string_view category) const {
    return disabledCategories_.find(category) == disabledCategories_.end();
}

float Player::Read(const Binding& b) const {
    float best = 0;
    // Bindings without a category can't be switched off. Disabling a category while its key is
    // held makes the binding read 0, so at the next Update the action shows a release unless
    // another binding keeps it pressed.
    if (!b.category.empty() && !disabledCategories_.empty() && !IsCategoryEnabled(b.category)) return 0;
    switch (b.source) {
        case BindingSource::Keyboard:
            if (hasKeyboard_)
                best = Shape(b, [](const BindingElement& e) {
                    return Input::GetKey(static_cast<KeyCode>(e.index)) ? 1.0f : 0.0f;
                });
            break;
        case BindingSource::Mouse:
            if (hasMouse_)
                best = Shape(b, [](const BindingElement& e) { return Input::GetMouseButton(e.index) ? 1.0f : 0.0f; });
            break;
        case BindingSource::Joystick:
            // Each pad is shaped on its own before the comparison, so dead zone and negative
            // button apply per pad: 0.5 on one and -0.8 on another gives -0.8. Without a pad the
            // result stays 0.
            for (const Joystick* j : joysticks_)
                KeepStrongest(best, Shape(b, [j](const BindingElement& e) {
                                  return e.kind == Kind::Axis ? j->GetAxis(e.index)
                                                              : (j->GetButton(e.index) ? 1.0f : 0.0f);
                              }));
            break;
        case BindingSource::Custom:
            for (const CustomController* c : customControllers_)
                if (c->tag() == b.controllerTag)
                    KeepStrongest(best, Shape(b, [c](const BindingElement& e) { return c->GetAxis(e.index); }));
            break;
    }
    return best;
}

void Player::Update() {
    const float threshold = catalog_.buttonThreshold;
    for (size_t a = 0; a < states_.size(); ++a) {
        float value = 0;
        for (const Binding& b : bindingsByAction_[a]) KeepStrongest(value, Read(b));
        ActionState& s = states_[a];
        // The old state has to be saved before it is overwritten. A second Update in the same
        // frame would make both halves equal and lose the frame's presses and releases.
        s.prevValue = s.value;
        s.prevPositive = s.positive;
        s.prevNegative = s.negative;
        // Scaling can push a reading past the end, for example 0.6 * 2 = 1.2, which becomes 1.
        s.value = std::clamp(value, -1.0f, 1.0f);
        // With a threshold of 0.5, a value of -0.7 sets negative and clears positive, and 0.3
        // clears both.
        s.positive = s.value >= threshold;
        s.negative = s.value <= -threshold;
    }
}

// One value per action in catalog order, the order RestoreActionValues expects.
std::vector<float> Player::actionValues() const {
    std::vector<float> values;
    for (const ActionState& s : states_) values.push_back(s.value);
    return values;
}

void Player::RestoreActionValues(const std::vector<float>& values) {
    const float threshold = catalog_.buttonThreshold;
    for (size_t a = 0; a < states_.size(); ++a) {
        ActionState& s = states_[a];
        // Actions beyond the end of the list and values that are not finite become 0, so a list
        // saved with fewer actions can still be restored.
        s.value = a < values.size() && std::isfinite(values[a]) ? std::clamp(values[a], -1.0f, 1.0f) : 0.0f;
        // The button flags are derived again from the value. The previous half is left as it is;
        // the next Update copies the restored state into it, so a button still held then is not
        // taken for a new press.
        s.positive = s.value >= threshold;
        s.negative = s.value <= -threshold;
    }
}

std::vector<std::string> Player::DescribeBindings() const {
    std::vector<std::string> lines;
    for (size_t a = 0; a < bindingsByAction_.size(); ++a) {
        for (const Binding& b : bindingsByAction_[a]) {
            std::string element = ElementName(b, b.positive);
            // A key pair bound to one action comes out like "keyboard: Move <- +D / -A", followed
            // by the inversion mark and the category, with "off" added while that category is
            // disabled.
            if (b.negative.kind != Kind::None) element = "+" + element + " / -" + ElementName(b, b.negative);
            lines.push_back(fmt::format("{}: {} <- {}{}{}", SourceLabel(b.source), catalog_.actions[a].name, element,
                                        b.invert ? " (inverted)" : "",
                                        b.category.empty()              ? ""
                                        : IsCategoryEnabled(b.category) ? " [" + b.category + "]"
                                                                        : " [" + b.category + ", off]"));
        }
    }
    return lines;
}

// Resets the previous half along with the current one, so letting go of a held action this way
// shows no release.
void Player::ClearActions() { std::fill(states_.begin(), states_.end(), ActionState{}); }

}  // namespace engine
