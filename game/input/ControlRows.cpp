/*
 * Builds one fixed table of control rows per device, then answers questions about those rows from
 * the live bindings of input player 0. The tables hold only names, sides and flags; CollectSlot
 * reads the mapper afresh on every call, so nothing here needs refreshing after Rebind. Shown
 * merges a row's bindings with the raw keys of FixedKeys, and Primary picks from its result.
 * FindClash looks wider than Shown, at every slot of the other rows. Rebind does not consult
 * FindClash, so a caller that wants to refuse a key in use has to ask first.
 */
#include "game/input/ControlRows.h"

#include <algorithm>
#include <string_view>

#include "engine/input/InputMapper.h"

namespace game {
namespace {

using engine::BindingElement;
using engine::BindingSide;
using engine::BindingSlot;
using engine::BindingSource;
using engine::KeyCode;
using Kind = BindingElement::Kind;

constexpr int kPlayer = 0;

BindingSource SourceOf(ControlDevice d) {
    return d == ControlDevice::Gamepad ? BindingSource::Joystick : BindingSource::Keyboard;
}

// Keeps the order of the list. Shown reads only the first slot, so the action whose binding is to
// be displayed must come first.
std::vector<BindingSlot> Slots(BindingSource source, std::initializer_list<std::pair<const char*, BindingSide>> list) {
    std::vector<BindingSlot> slots;
    for (const auto& [action, side] : list) slots.push_back({source, action, side});
    return slots;
}

// Partner works one way: FindClash reads it only from the row being rebound. Two rows that may
// share a key must therefore name each other, as pause and back do.
ControlRow Row(const char* id, const char* caption, const char* hint, std::vector<BindingSlot> slots, bool play,
               bool menus, const char* partner = "") {
    return {id, caption, hint, std::move(slots), play, menus, partner};
}

// The four directions: on the keyboard one key drives the menus' move, the stick-aiming move and
// the view's pan; on a gamepad the d-pad moves through menus (the sticks are fixed).
void Directions(std::vector<ControlRow>& rows, BindingSource source) {
    // The stick and tilt names of the table below are used for the keyboard only.
    const bool keys = source == BindingSource::Keyboard;
    struct Dir {
        const char* id;
        const char* caption;
        const char* axis;
        const char* stick;
        const char* tilt;
        BindingSide side;
    };
    const Dir dirs[4] = {
        {"up", "controls_up", "Move Vertical", "Move LS Vertical", "Tilt Vertical", BindingSide::Positive},
        {"down", "controls_down", "Move Vertical", "Move LS Vertical", "Tilt Vertical", BindingSide::Negative},
        {"left", "controls_left", "Move Horizontal", "Move LS Horizontal", "Tilt Horizontal", BindingSide::Negative},
        {"right", "controls_right", "Move Horizontal", "Move LS Horizontal", "Tilt Horizontal", BindingSide::Positive},
    };
    for (const Dir& d : dirs) {
        // Goes through string_view to compare the text; two plain char pointers would compare
        // addresses.
        const bool sideways = std::string_view(d.axis) == "Move Horizontal";
        if (keys) {
            rows.push_back(Row(d.id, d.caption, sideways ? "controls_hint_sideways" : "controls_hint_updown",
                               Slots(source, {{d.axis, d.side}, {d.stick, d.side}, {d.tilt, d.side}}), true, true));
        } else {
            // Menus only, so FindClash sets these rows against each other, fire and back, while a
            // d-pad button may also serve changeweapon, wipe, realign or pause, which act in play
            // only.
            rows.push_back(Row(d.id, d.caption, "controls_hint_menus", Slots(source, {{d.axis, d.side}}), false, true));
        }
    }
}

// The ids tie these rows to FixedKeys and to the partner names, so renaming one means changing it
// there too. The order also decides which row FindClash reports when several hold the same
// element.
std::vector<ControlRow> MakeRows(BindingSource source) {
    std::vector<ControlRow> rows;
    rows.push_back(
        Row("fire", "control_fire", "controls_hint_fire", Slots(source, {{"Fire", BindingSide::Whole}}), true, true));
    rows.push_back(Row("changeweapon", "control_changeweapon", "",
                       Slots(source, {{"Change Weapon", BindingSide::Whole}}), true, false));
    // The wipe straight to hand, by a key or button of its own (the number keys pick the
    // three weapons; they are fixed keys of the keyboard page).
    rows.push_back(Row("wipe", "control_wipe", "", Slots(source, {{"Screen Wipe", BindingSide::Whole}}), true, false));
    rows.push_back(
        Row("realign", "control_realign", "", Slots(source, {{"Realign", BindingSide::Whole}}), true, false));
    rows.push_back(
        Row("pause", "control_pause", "", Slots(source, {{"Pause", BindingSide::Whole}}), true, false, "back"));
    // Back also pauses a level, so it counts in play too; it may share pause's key.
    rows.push_back(Row("back", "main_back", "controls_hint_back", Slots(source, {{"Back", BindingSide::Whole}}), true,
                       true, "pause"));
    Directions(rows, source);
    return rows;
}

// The kind must match too, because the index alone does not say whether it numbers a button or an
// axis.
bool Same(const BindingElement& a, const BindingElement& b) { return a.kind == b.kind && a.index == b.index; }

// Relies on the mouse codes lying together just below JoystickButton0. A gamepad element's index
// is no KeyCode, so callers check for the keyboard first.
bool IsMouseKey(const BindingElement& e) {
    return e.kind == Kind::Button && e.index >= static_cast<int>(KeyCode::Mouse0) &&
           e.index < static_cast<int>(KeyCode::JoystickButton0);
}

// The elements input player 0 has on one slot now (categorised ones included), with whether
// they are fixed.
void CollectSlot(const BindingSlot& slot, std::vector<ShownBinding>& out, ControlDevice device) {
    auto& mapper = engine::InputMapper::Instance();
    const engine::Player* player = mapper.GetPlayer(kPlayer);
    const int action = mapper.ActionIndex(slot.action);
    // A missing player or an unknown action name adds nothing, and the row then reads as unbound.
    if (!player || action < 0) return;
    for (const engine::Binding& b : player->Bindings()) {
        if (b.action != action || b.source != slot.source) continue;
        BindingElement e;
        if (slot.side == BindingSide::Whole) {
            // A binding with a negative half is a pair of keys for two directions, not one key for
            // the whole action.
            if (b.negative.kind != Kind::None) continue;
            e = b.positive;
        } else {
            // Takes one half of a pair: with D as positive and A as negative, the "left" row gets
            // A. A full axis covers both directions at once, so it is no key for either.
            e = slot.side == BindingSide::Positive ? b.positive : b.negative;
            if (e.kind == Kind::Axis) continue;
        }
        if (e.kind == Kind::None) continue;
        // Fixed elements are still collected, since they are drawn and can clash, but Primary
        // passes over them.
        const bool fixed = !b.category.empty() || !engine::BindingOverrides::IsRebindable(slot.source, e);
        out.push_back({device, e, device == ControlDevice::Keyboard && IsMouseKey(e), fixed});
    }
}

// Looks at every slot, not just the first one that Shown displays, so an element sitting on a
// secondary slot alone still counts as used.
bool RowUses(ControlDevice device, const ControlRow& row, const BindingElement& element) {
    std::vector<ShownBinding> all;
    for (const BindingSlot& slot : row.slots) CollectSlot(slot, all, device);
    return std::any_of(all.begin(), all.end(), [&](const ShownBinding& s) { return Same(s.element, element); });
}

}  // namespace

// Each table is built on first use and never changed afterwards, so references to it, and the
// pointers Find returns, stay valid while the program runs.
const std::vector<ControlRow>& ControlRows::For(ControlDevice device) {
    static const std::vector<ControlRow> keyboard = MakeRows(BindingSource::Keyboard);
    static const std::vector<ControlRow> gamepad = MakeRows(BindingSource::Joystick);
    return device == ControlDevice::Gamepad ? gamepad : keyboard;
}

const ControlRow* ControlRows::Find(ControlDevice device, const std::string& id) {
    for (const ControlRow& r : For(device))
        if (r.id == id) return &r;
    return nullptr;
}

// A row named here must exist in the keyboard table, or FindClash finds no owner for the key and
// reports nothing. An entry with an empty row needs a caption, which FindClash returns as it
// stands.
const std::vector<FixedKey>& ControlRows::FixedKeys() {
    // What the raw key dispatcher and the window read themselves (see ControllerLogic).
    static const std::vector<FixedKey> keys{
        {KeyCode::Mouse0, "fire", ""},
        {KeyCode::Return, "fire", ""},
        {KeyCode::KeypadEnter, "fire", "", false},
        {KeyCode::LeftControl, "changeweapon", ""},
        {KeyCode::LeftBracket, "changeweapon", ""},
        {KeyCode::P, "pause", ""},
        {KeyCode::Escape, "back", ""},
        {KeyCode::UpArrow, "up", ""},
        {KeyCode::DownArrow, "down", ""},
        {KeyCode::LeftArrow, "left", ""},
        {KeyCode::RightArrow, "right", ""},
        {KeyCode::Alpha1, "", "control_weapons"},
        {KeyCode::Alpha2, "", "control_weapons"},
        {KeyCode::Alpha3, "", "control_weapons"},
        {KeyCode::F11, "", "controls_fullscreen"},
        {KeyCode::F12, "", "controls_screenshot"},
    };
    return keys;
}

std::vector<ShownBinding> ControlRows::Shown(ControlDevice device, const ControlRow& row) {
    std::vector<ShownBinding> found;
    // One slot can stand for the row because Rebind gives all its slots the same element.
    if (!row.slots.empty()) CollectSlot(row.slots.front(), found, device);
    if (device == ControlDevice::Keyboard) {
        for (const FixedKey& k : FixedKeys()) {
            if (k.row != row.id || !k.shown) continue;
            const BindingElement e{Kind::Button, static_cast<int>(k.key)};
            found.push_back({device, e, IsMouseKey(e), true});
        }
    }
    // Each element once, the player's own before the fixed ones.
    std::vector<ShownBinding> shown;
    // Two passes put the changeable bindings first. If Return is both the player's binding for
    // fire and a fixed key, the first pass adds it as changeable and the second drops the fixed
    // copy, so Primary can still return it.
    for (bool fixed : {false, true}) {
        for (const ShownBinding& s : found) {
            if (s.fixed != fixed) continue;
            const bool seen = std::any_of(shown.begin(), shown.end(),
                                          [&](const ShownBinding& o) { return Same(o.element, s.element); });
            if (!seen) shown.push_back(s);
        }
    }
    return shown;
}

// Empty when the row has nothing bound, or only fixed elements.
std::optional<BindingElement> ControlRows::Primary(ControlDevice device, const ControlRow& row) {
    for (const ShownBinding& s : Shown(device, row))
        if (!s.fixed) return s.element;
    return std::nullopt;
}

std::optional<ControlClash> ControlRows::FindClash(ControlDevice device, const ControlRow& row,
                                                   const BindingElement& element) {
    // The row itself is let through, so choosing its present key again is no clash. The test for
    // an empty partner matters: without it, a row with no partner would match the fixed keys that
    // have no row, and Alpha1 would pass as free.
    auto mayShare = [&](const std::string& other) {
        return other == row.id || (!row.partner.empty() && other == row.partner);
    };
    for (const ControlRow& other : For(device)) {
        if (mayShare(other.id)) continue;
        // Rows that are never live in the same place can use one key without conflict.
        if (!((other.play && row.play) || (other.menus && row.menus))) continue;
        if (RowUses(device, other, element)) return ControlClash{other.captionKey};
    }
    // Only a button's index can be compared with a key code; an axis might have the same number by
    // chance.
    if (device == ControlDevice::Keyboard && element.kind == Kind::Button) {
        for (const FixedKey& k : FixedKeys()) {
            // Unlike the rows above, fixed keys are checked without regard to play or menus, and
            // those not shown count as well. P is allowed for back, whose partner is pause, but
            // for wipe it is reported under pause's caption.
            if (static_cast<int>(k.key) != element.index || mayShare(k.row)) continue;
            if (k.row.empty()) return ControlClash{k.captionKey};
            if (const ControlRow* owner = Find(device, k.row)) return ControlClash{owner->captionKey};
        }
    }
    return std::nullopt;
}

bool ControlRows::Rebind(ControlDevice device, const ControlRow& row, const BindingElement& element) {
    // Tested before any slot is written, so an element refused here changes nothing.
    if (!engine::BindingOverrides::IsRebindable(SourceOf(device), element)) return false;
    bool all = true;
    // SetBinding stands on the left of && so that it runs for every slot even after one has
    // failed; the other way round, the first failure would skip the rest. A false result can thus
    // leave some slots changed.
    for (const BindingSlot& slot : row.slots) all = engine::InputMapper::Instance().SetBinding(slot, element) && all;
    return all;
}

}  // namespace game
