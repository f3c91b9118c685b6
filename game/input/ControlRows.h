#pragma once
// The controls a player sees and can change, per device: each row names the mapped actions (or
// action sides) that its one key drives, where it acts (in play, on menus), and which fixed raw
// keys of the dispatcher do the same. The Controls screen lists and rebinds these rows, the
// countdown's controls card shows them, and the refusal of a key already in use is decided here.
//
// A row drives several slots when input.json gives them one key: "Left" is the menus' move,
// the stick-aiming move and the view's pan, all on A. Escape is a fixed key: it goes back (and
// pauses) whatever the bindings, and it cancels a capture, so it is never a player's choice.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/BindingOverrides.h"
#include "engine/input/KeyCode.h"

namespace game {

enum class ControlDevice { Keyboard, Gamepad };

struct ControlRow {
    /// "fire", "changeweapon", ...
    std::string id;
    /// The language key of the row's name.
    std::string captionKey;
    /// The language key of a short note on where it acts ("" for none).
    std::string hintKey;
    /// What the row's key drives; the first slot's bindings are the ones shown.
    std::vector<engine::BindingSlot> slots;
    bool play = false, menus = false;
    /// A row that may share this row's key (pause and back both pause a level).
    std::string partner;
};

/// A key the raw dispatcher (or the window) reads itself; no binding changes it.
struct FixedKey {
    engine::KeyCode key;
    /// The row whose work it does, or "" (then `captionKey` says what it does).
    std::string row;
    std::string captionKey;
    /// Drawn in its row (a second key of the same name, keypad Enter, is not).
    bool shown = true;
};

/// One thing drawn in a row: a key, a mouse button, a gamepad element.
struct ShownBinding {
    ControlDevice device = ControlDevice::Keyboard;
    engine::BindingElement element;
    /// A key code of the mouse (Mouse0 = left click), on the keyboard page.
    bool mouse = false;
    /// Not the player's to change (a raw key, the arrows a match hands to player 2, the mouse).
    bool fixed = false;
};

/// Another row (or a fixed key) that already has a key.
struct ControlClash {
    /// The language key naming what has it.
    std::string captionKey;
};

class ControlRows final {
public:
    ControlRows() = delete;

    static const std::vector<ControlRow>& For(ControlDevice device);
    /// The row of that device with that id, or null.
    static const ControlRow* Find(ControlDevice device, const std::string& id);
    /// The keyboard's fixed keys, in the order they are listed.
    static const std::vector<FixedKey>& FixedKeys();

    /// What input player 0's bindings (with the player's own) put on the row, then the fixed
    /// keys doing its work; each element once.
    static std::vector<ShownBinding> Shown(ControlDevice device, const ControlRow& row);
    /// The row's own key or button (the one a rebinding replaces), if it has one.
    static std::optional<engine::BindingElement> Primary(ControlDevice device, const ControlRow& row);

    /// What already uses `element` where `row` acts (a row of the same device sharing play or
    /// menus, or a fixed key), or nullopt when `row` may have it.
    static std::optional<ControlClash> FindClash(ControlDevice device, const ControlRow& row,
                                                 const engine::BindingElement& element);
    /// Gives the row `element` (every slot of it), stored and in force at once. False when the
    /// element cannot be bound on that device.
    static bool Rebind(ControlDevice device, const ControlRow& row, const engine::BindingElement& element);
};

}  // namespace game
