#pragma once
// The input mapper: players by index, named actions bound to keys, mouse buttons, joystick
// elements and custom controllers, joysticks connecting and leaving, and their assignment to
// players. Call Update once per frame after the device has reported its input and before anything
// reads an action; Input::EndFrame closes the frame.
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/ActionCatalog.h"
#include "engine/input/BindingOverrides.h"
#include "engine/input/ControllerStatus.h"
#include "engine/input/CustomController.h"
#include "engine/input/InputConfig.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Player.h"

namespace engine {

/// The pads as they stand: each one, which player holds which, and what the mapper last mirrored
/// of them into the raw input. A replay starts from it.
struct PadSnapshot {
    struct Pad {
        int id = 0;
        JoystickInfo info;
        Joystick::State state;
        bool operator==(const Pad&) const = default;
    };
    std::vector<Pad> pads;
    /// Per player, the ids of its pads in order.
    std::vector<std::vector<int>> playerPads;
    std::vector<int> mirroredKeys;
    std::vector<float> mirroredAxes;
    bool autoAssign = false;
    int nextId = 0;
    bool operator==(const PadSnapshot&) const = default;
};

class InputMapper final {
public:
    /// The game's mapper.
    static InputMapper& Instance();

    InputMapper();
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    /// Reads and applies a configuration file; answers "" or the message naming file and field
    /// (the mapper then keeps its previous configuration).
    std::string LoadFromFile(const std::string& path);
    std::string LoadFromText(std::string_view json, std::string_view fileLabel);
    /// Replaces players, actions and custom controllers. Earlier Player and CustomController
    /// pointers become invalid; connected joysticks stay and are assigned afresh.
    void Configure(const InputConfig& config);
    /// A configuration has been applied.
    bool isReady() const { return ready_; }

    // The player's own bindings. They belong to player 0 (the one who plays alone and is player 1
    // of a match), are kept in the preferences store and come on top of the configuration,
    // which stays the defaults.
    /// Reads the stored bindings and puts them in force over the configuration's. A stored value
    /// that names nothing bindable is skipped with a warning naming its key, and the default stays.
    void ApplyStoredBindings();
    /// Stores `element` for the slot and puts it in force at once (the disk is written by the
    /// store's next save). False, changing nothing, when the slot or element is not bindable.
    bool SetBinding(const BindingSlot& slot, const BindingElement& element);
    /// Forgets every stored binding: the configuration's are in force again.
    void RestoreDefaultBindings();
    /// The configuration's own bindings of a player (before the player's choices).
    std::vector<Binding> DefaultBindings(int player) const;
    /// The actions as configured (index = a binding's action).
    const std::vector<ActionDef>& actions() const;
    /// Index of the named action, or -1.
    int ActionIndex(std::string_view name) const;

    int playerCount() const { return static_cast<int>(players_.size()); }
    /// Null when there is no such player.
    Player* GetPlayer(int index) const;
    Player* GetPlayer(std::string_view name) const;
    const std::vector<Player*>& players() const { return playerViews_; }

    /// Whether the device has a keyboard (and a mouse); desktop devices do.
    bool hasKeyboard() const { return keyboardPresent_; }
    void SetKeyboardPresent(bool present) { keyboardPresent_ = present; }
    bool hasMouse() const { return mousePresent_; }
    void SetMousePresent(bool present) { mousePresent_ = present; }

    /// A device reports a new joystick, through the input feed: it is assigned if automatic
    /// assignment is on, then the connected event fires. Ids are never reused. While the feed is
    /// diverted the pad is kept aside with the others (see SetAsideJoysticks).
    Joystick& ConnectJoystick(JoystickInfo info);
    /// Through the input feed: fires the about-to-disconnect event, takes the joystick from every
    /// player, fires the disconnected event and forgets it. Unknown ids are ignored.
    void DisconnectJoystick(int joystickId);
    /// The game's side of a connection report (a recorded one, or the live one once told).
    void AddJoystick(int joystickId, JoystickInfo info);
    void RemoveJoystick(int joystickId);

    /// While a recorded run plays, the connected pads step aside (their changes still reach the
    /// feed, which hands them to the watcher) and the run's own pads take their place; bringing
    /// them back forgets the run's pads and gives every player its pads again, let go.
    void SetAsideJoysticks();
    void BringBackJoysticks();
    PadSnapshot SavePads() const;
    /// Replaces the game's pads with the snapshot's (no connection events fire).
    void RestorePads(const PadSnapshot& snapshot);
    /// Hands every pad's device changes to the input feed (Update does it first).
    void TakeDeviceChanges();
    Joystick* GetJoystick(int joystickId) const;
    /// In connection order.
    const std::vector<Joystick*>& joysticks() const { return joystickViews_; }
    bool IsJoystickAssigned(const Joystick& joystick) const;

    const std::vector<CustomController*>& customControllers() const { return customViews_; }
    /// The first custom controller with that tag, whoever holds it; null if none.
    CustomController* FindCustomController(std::string_view tag) const;

    /// While on, a joystick that arrives (or is still unassigned when this is switched on) goes to
    /// the first player, in player order, that has no joystick.
    bool autoAssignJoysticks() const { return autoAssign_; }
    void SetAutoAssignJoysticks(bool on);

    Event<const ControllerStatus&> controllerConnected;
    Event<const ControllerStatus&> controllerPreDisconnect;
    Event<const ControllerStatus&> controllerDisconnected;
    /// Fires in Update before the actions are read: the place to feed custom controllers.
    Event<> inputSourcesUpdated;

    /// Samples joysticks, mirrors them into the raw named axes and joystick-button keys, fires
    /// inputSourcesUpdated, then reads every player's actions.
    void Update();
    /// Back to an unconfigured mapper with no joysticks and no subscribers (tests).
    void Reset();

private:
    void AssignToFreePlayer(Joystick& joystick);
    void MirrorToRawInput();
    static ControllerStatus StatusOf(const Joystick& joystick);

    /// The configuration as applied by Configure, before the player's bindings.
    InputConfig defaults_;
    bool ready_ = false;
    bool autoAssign_ = false;
    bool keyboardPresent_ = true;
    bool mousePresent_ = true;
    int nextJoystickId_ = 0;
    std::unique_ptr<ActionCatalog> catalog_;
    std::vector<std::unique_ptr<Player>> players_;
    std::vector<Player*> playerViews_;
    std::vector<std::unique_ptr<Joystick>> joysticks_;
    std::vector<Joystick*> joystickViews_;
    struct Aside {
        std::vector<std::unique_ptr<Joystick>> joysticks;
        std::vector<std::vector<int>> playerPads;
        int nextId = 0;
        bool active = false;
    } aside_;
    std::vector<std::unique_ptr<CustomController>> customs_;
    std::vector<CustomController*> customViews_;
    std::bitset<kKeyCodeCount> mirroredKeys_;
    /// Last values written to the raw axes; only changes are written, so a device that sets a raw
    /// axis itself is not overwritten by an idle joystick.
    std::vector<float> mirroredAxes_;
};

}  // namespace engine
