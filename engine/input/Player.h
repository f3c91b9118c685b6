#pragma once
// One player of the input mapper: the controllers assigned to it and, each frame, the value of
// every action as its bindings read those controllers. Presses are derived from this frame's and
// the previous frame's values, so each press is reported in exactly one frame.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ActionCatalog.h"
#include "engine/input/InputConfig.h"

namespace engine {

class Joystick;
class CustomController;

class Player final {
public:
    Player(int id, const PlayerDef& def, const ActionCatalog& catalog);

    int id() const { return id_; }
    /// The configuration name ("Player0").
    const std::string& name() const { return name_; }
    /// The name to show or log ("Player 1").
    const std::string& descriptiveName() const { return descriptiveName_; }

    // Action reads. For an axis action the plain button reads are its positive side.
    // An unknown action name reads as released / 0, with one warning.
    bool GetButton(std::string_view action) const;
    bool GetButtonDown(std::string_view action) const;
    bool GetButtonUp(std::string_view action) const;
    bool GetPositiveButtonDown(std::string_view action) const { return GetButtonDown(action); }
    bool GetNegativeButton(std::string_view action) const;
    bool GetNegativeButtonDown(std::string_view action) const;
    bool GetNegativeButtonUp(std::string_view action) const;
    /// The action's value in [-1, 1] (0 or 1 for a button action read from buttons).
    float GetAxis(std::string_view action) const;
    float GetAxisPrev(std::string_view action) const;
    /// Any button of this player's controllers went down this frame, bound to an action or not.
    bool GetAnyButtonDown() const;

    // Controllers.
    bool hasKeyboard() const { return hasKeyboard_; }
    void SetHasKeyboard(bool on) { hasKeyboard_ = on; }
    bool hasMouse() const { return hasMouse_; }
    void SetHasMouse(bool on) { hasMouse_ = on; }
    int joystickCount() const { return static_cast<int>(joysticks_.size()); }
    const std::vector<Joystick*>& joysticks() const { return joysticks_; }
    bool HasJoystick(const Joystick& joystick) const;
    /// Adds the joystick to this player; other players that have it keep it.
    void AddController(Joystick& joystick);
    void RemoveController(const Joystick& joystick);
    const std::vector<CustomController*>& customControllers() const { return customControllers_; }
    /// The first of this player's custom controllers with that tag, or null.
    CustomController* GetCustomControllerWithTag(std::string_view tag) const;
    void AddController(CustomController& controller);
    void RemoveController(const CustomController& controller);

    /// Switches a category of bindings (the "category" of a binding in the configuration) off
    /// or on again; a binding of a category that is off reads as released / 0. All start on.
    void SetCategoryEnabled(std::string_view category, bool on);
    bool IsCategoryEnabled(std::string_view category) const;

    /// Every binding in force, action by action, in configuration order.
    std::vector<Binding> Bindings() const;
    /// Replaces the bindings (the player's own rebindings applied); controllers and this frame's
    /// action values stay as they are.
    void SetBindings(const std::vector<Binding>& bindings);

    /// One line per binding ("keyboard: Fire <- Space"), for development diagnostics.
    std::vector<std::string> DescribeBindings() const;

    /// Reads every binding into this frame's action values (the input mapper calls it once a frame).
    void Update();
    /// Each action's reading of the last update (a recorded run starts from them), and back.
    std::vector<float> actionValues() const;
    void RestoreActionValues(const std::vector<float>& values);
    /// Forgets action values (nothing pressed, nothing held).
    void ClearActions();

private:
    struct ActionState {
        float value = 0, prevValue = 0;
        bool positive = false, prevPositive = false, negative = false, prevNegative = false;
    };
    const ActionState* State(std::string_view action) const;
    float Read(const Binding& binding) const;

    int id_;
    std::string name_, descriptiveName_;
    bool hasKeyboard_, hasMouse_;
    const ActionCatalog& catalog_;
    std::vector<std::vector<Binding>> bindingsByAction_;
    /// Categories switched off; bindings of them are skipped.
    std::set<std::string, std::less<>> disabledCategories_;
    std::vector<ActionState> states_;
    std::vector<Joystick*> joysticks_;
    std::vector<CustomController*> customControllers_;
    mutable std::set<std::string, std::less<>> warnedActions_;
};

}  // namespace engine
