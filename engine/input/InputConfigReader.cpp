/*
 * Reads the input configuration from JSON and checks it on the way. Actions come first, then
 * custom controllers, then players, because bindings refer to actions by name and to controllers
 * by tag. The controllers' own player lists come last, as their limit is the number of players.
 * Problems are recorded in the JsonReader, whose ok() the functions test before going on. Both
 * entry points fill a fresh configuration and hand it over only when the error text is empty.
 */
#include "engine/input/InputConfigReader.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/JsonReader.h"
#include "engine/input/GamepadLayout.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

using nlohmann::json;
using Kind = BindingElement::Kind;

// Limits both the list of players and the list of holders of one custom controller.
constexpr int kMaxPlayers = 8;
constexpr std::size_t kMaxCustomAxes = 16;
// Buttons are numbered from 0, so 0 to 6 are accepted.
constexpr int kMouseButtons = 7;
// Far more than any device has; only a runaway file holds more.
constexpr std::size_t kMaxActions = 256;
constexpr std::size_t kMaxCustomControllers = 64;
// Applies to each map of each player separately, not to the file as a whole.
constexpr std::size_t kMaxBindings = 1024;

// A number in (0, max]: a scale or threshold of 0 would make its input dead.
float AboveZero(JsonReader& r, std::string_view key, float fallback, float max) {
    const json& node = r.node();
    const auto it = node.find(key);
    // is_number has to come first, since get<double> throws on a string or a list. With a max of
    // 10, the value 10 passes while 0 and 10.5 are refused; the range given to Number below starts
    // at 0 and so does not express that.
    if (it != node.end() && !(it->is_number() && it->get<double>() > 0 && it->get<double>() <= max)) {
        r.Fail(key, fmt::format("a number above 0 and at most {}", max));
        return fallback;
    }
    return r.Number(key, fallback, 0, max);
}

// The optional list under `key`: its objects, or none when the key is absent.
std::vector<JsonReader> OptionalObjects(JsonReader& r, std::string_view key, std::size_t maxCount) {
    if (!r.Has(key)) return {};
    return r.Objects(key, 0, maxCount);
}

// The position in file order is what each binding stores as its action, so the actions must not be
// reordered once players are read.
int ActionIndex(const InputConfig& c, const std::string& name) {
    for (std::size_t i = 0; i < c.actions.size(); ++i)
        if (c.actions[i].name == name) return static_cast<int>(i);
    return -1;
}

// Points into c.customControllers, so the result is good only until that list grows. Bindings may
// hold it because all controllers have been added before players are read.
const CustomControllerDef* FindCustom(const InputConfig& c, const std::string& tag) {
    for (const CustomControllerDef& d : c.customControllers)
        if (d.tag == tag) return &d;
    return nullptr;
}

void ReadActions(JsonReader& root, InputConfig& c) {
    for (JsonReader& a : root.Objects("actions", 1, kMaxActions)) {
        a.AllowOnly({"name", "type"});
        const std::string name = a.RequiredText("name");
        // Choice answers with a position in the list: 0 is "button", 1 is "axis". ok() is tested
        // before the number is used.
        const int type = a.Choice("type", {"button", "axis"}, -1);
        if (!a.ok()) return;
        // A lookup by name stops at the first match, so a second action of the same name could
        // never be bound.
        if (ActionIndex(c, name) >= 0) return a.Fail("name", "a name that no other action has");
        c.actions.push_back({name, type == 0 ? ActionType::Button : ActionType::Axis});
    }
}

// The controllers themselves; who holds them is read once the players are known.
std::vector<JsonReader> ReadCustomControllers(JsonReader& root, InputConfig& c) {
    // On success, reader i in the returned list belongs to c.customControllers[i], which
    // ReadConfig relies on to fill in the holders. On failure the list is empty, so that later
    // step has nothing to walk.
    std::vector<JsonReader> list = OptionalObjects(root, "customControllers", kMaxCustomControllers);
    for (JsonReader& d : list) {
        d.AllowOnly({"tag", "name", "axes", "players"});
        CustomControllerDef def;
        def.tag = d.RequiredText("tag");
        // def is not in the list yet, so this compares the tag with earlier controllers only.
        if (d.ok() && FindCustom(c, def.tag)) d.Fail("tag", "a tag that no other custom controller has");
        def.name = d.Text("name", def.tag);
        def.axes = d.Texts("axes", 1, kMaxCustomAxes);
        if (!d.ok()) return {};
        c.customControllers.push_back(std::move(def));
    }
    return list;
}

// Names an element of the given source in field `key` of binding `b`: a key name, a mouse button
// number or a gamepad name.
std::optional<BindingElement> Element(JsonReader& b, std::string_view key, BindingSource source, bool axisField,
                                      const CustomControllerDef* custom) {
    // The field must exist, as the result of find is used unchecked; ReadElements tests Has before
    // calling.
    const json& v = *b.node().find(key);
    const std::string name = v.is_string() ? v.get<std::string>() : "";
    switch (source) {
        case BindingSource::Keyboard:
            if (auto k = KeyCodeFromName(name)) return BindingElement{Kind::Button, static_cast<int>(*k)};
            b.Fail(key, "a key name such as \"Space\", \"A\", \"LeftControl\"");
            return std::nullopt;
        case BindingSource::Mouse:
            // The range is checked in 64 bits before narrowing to int. Otherwise a number such as
            // 4294967296 could wrap round to button 0.
            if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < kMouseButtons)
                return BindingElement{Kind::Button, v.get<int>()};
            b.Fail(key, fmt::format("a mouse button number from 0 to {}", kMouseButtons - 1));
            return std::nullopt;
        case BindingSource::Joystick:
            // The field decides which table is searched, so "LeftX" under "button" is refused, as
            // is "A" under "axis".
            if (axisField) {
                if (auto a = GamepadAxisFromName(name)) return BindingElement{Kind::Axis, static_cast<int>(*a)};
                b.Fail(key, "one of LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger");
                return std::nullopt;
            }
            if (auto button = GamepadButtonFromName(name))
                return BindingElement{Kind::Button, static_cast<int>(*button)};
            b.Fail(key,
                   "one of A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, "
                   "DPadUp, DPadDown, DPadLeft, DPadRight");
            return std::nullopt;
        case BindingSource::Custom: {
            // Names and numbers end in the same range check, and -1 stands for no match. For axes
            // "x" and "y", both "y" and 1 give index 1, while 2 or an unlisted name is refused.
            // custom is not null here, because ReadBinding stops at an unknown tag.
            std::int64_t index = -1;
            if (v.is_number_integer()) index = v.get<std::int64_t>();
            for (std::size_t i = 0; i < custom->axes.size(); ++i)
                if (v.is_string() && custom->axes[i] == name) index = static_cast<std::int64_t>(i);
            if (index >= 0 && index < static_cast<std::int64_t>(custom->axes.size()))
                return BindingElement{Kind::Axis, static_cast<int>(index)};
            b.Fail(key, fmt::format("an axis of \"{}\" (a name or a number from 0 to {})", custom->tag,
                                    custom->axes.size() - 1));
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// These are the field names in a player's object, so they have to agree with the names ReadPlayer
// allows.
const char* SourceName(BindingSource s) {
    switch (s) {
        case BindingSource::Keyboard: return "keyboardMap";
        case BindingSource::Mouse: return "mouseMap";
        case BindingSource::Joystick: return "joystickMap";
        case BindingSource::Custom: return "customMap";
    }
    return "";
}

// The element fields a binding may carry: "key" / "button" (buttons), "axis" (whole axis), or
// "positive" / "negative" (a pair of buttons making an axis).
void ReadElements(JsonReader& b, BindingSource source, ActionType type, const CustomControllerDef* custom,
                  Binding& out) {
    const char* single = source == BindingSource::Keyboard ? "key" : "button";
    const bool hasSingle = b.Has(single), hasAxis = b.Has("axis");
    // A pair counts as one form whether it has one side or both. For sources other than Custom,
    // "positive" with "negative" makes 1 and passes; "key" with "positive" makes 2 and an empty
    // binding 0, and both are refused.
    const bool hasPair = b.Has("positive") || b.Has("negative");
    if (source == BindingSource::Custom) {
        if (!hasAxis) return b.Fail("axis", "an axis of the custom controller");
    } else if (int forms = hasSingle + hasAxis + hasPair; forms != 1) {
        return b.Problem("",
                         fmt::format("expected exactly one of \"{}\", \"axis\" or \"positive\"/\"negative\"", single));
    }
    if (hasPair && type == ActionType::Button)
        return b.Problem("", "a button action takes one element, not \"positive\"/\"negative\"");
    if (hasAxis && (source == BindingSource::Keyboard || source == BindingSource::Mouse))
        return b.Problem("axis", "keys and mouse buttons have no axes; use \"positive\"/\"negative\"");
    // Leaves the element at Kind::None when its field is absent, and does nothing more once the
    // reader has failed, so later fields add no further errors.
    auto read = [&](const char* field, bool axisField, BindingElement& e) {
        if (!b.ok() || !b.Has(field)) return;
        if (auto el = Element(b, field, source, axisField, custom)) e = *el;
    };
    read(single, false, out.positive);
    read("axis", true, out.positive);
    read("positive", false, out.positive);
    // Either side of a pair may be left out; the missing one stays Kind::None.
    read("negative", false, out.negative);
}

void ReadBinding(JsonReader& b, BindingSource source, const InputConfig& c, Binding& out) {
    // Lists the fields of all sources together; what does not suit this source is refused further
    // down.
    b.AllowOnly({"action", "key", "button", "axis", "positive", "negative", "invert", "deadZone", "scale", "controller",
                 "category"});
    const std::string action = b.RequiredText("action");
    if (!b.ok()) return;
    out.action = ActionIndex(c, action);
    // A failed lookup has to stop here, because the index is used below to fetch the action's
    // type.
    if (out.action < 0) return b.Fail("action", "the name of one of the actions");
    out.source = source;
    const CustomControllerDef* custom = nullptr;
    if (source == BindingSource::Custom) {
        out.controllerTag = b.RequiredText("controller");
        if (!b.ok()) return;
        custom = FindCustom(c, out.controllerTag);
        if (!custom) return b.Fail("controller", "the tag of one of the custom controllers");
    } else if (b.Has("controller")) {
        return b.Problem("controller", "only custom-controller bindings name a controller");
    }
    ReadElements(b, source, c.actions[static_cast<std::size_t>(out.action)].type, custom, out);
    // The current values serve as fallbacks, so an absent field keeps the default from Binding: no
    // inversion, dead zone 0, scale 1. Errors from here on are left to ReadPlayer, which tests
    // ok() before keeping the binding.
    out.invert = b.Flag("invert", out.invert);
    out.deadZone = b.Number("deadZone", out.deadZone, 0, 0.95f);
    out.scale = AboveZero(b, "scale", out.scale, 10);
    // A category lets the game switch a group of bindings off (player 2's keys until player 2 joins).
    if (b.Has("category")) out.category = b.RequiredText("category");
}

void ReadPlayer(JsonReader& p, InputConfig& c, PlayerDef& out) {
    p.AllowOnly(
        {"name", "descriptiveName", "keyboard", "mouse", "keyboardMap", "mouseMap", "joystickMap", "customMap"});
    out.name = p.RequiredText("name");
    out.descriptiveName = p.Text("descriptiveName", out.name);
    out.keyboard = p.Flag("keyboard", out.keyboard);
    out.mouse = p.Flag("mouse", out.mouse);
    // This order is also the order of the player's bindings: keyboard, mouse, joystick, custom,
    // each in file order.
    for (BindingSource s :
         {BindingSource::Keyboard, BindingSource::Mouse, BindingSource::Joystick, BindingSource::Custom}) {
        for (JsonReader& b : OptionalObjects(p, SourceName(s), kMaxBindings)) {
            Binding binding;
            ReadBinding(b, s, c, binding);
            if (!b.ok()) return;
            out.bindings.push_back(std::move(binding));
        }
    }
}

void ReadPlayers(JsonReader& root, InputConfig& c) {
    // Two players at least: the match reads player 0 and player 1.
    for (JsonReader& p : root.Objects("players", 2, kMaxPlayers)) {
        PlayerDef def;
        ReadPlayer(p, c, def);
        // A player goes into the list only when read completely.
        if (!p.ok()) return;
        if (std::any_of(c.players.begin(), c.players.end(), [&](const auto& o) { return o.name == def.name; }))
            return p.Fail("name", "a name that no other player has");
        c.players.push_back(std::move(def));
    }
}

void ReadConfig(JsonReader& root, InputConfig& c) {
    root.AllowOnly({"autoAssignJoysticks", "buttonThreshold", "actions", "customControllers", "players"});
    c.autoAssignJoysticks = root.Flag("autoAssignJoysticks", c.autoAssignJoysticks);
    c.buttonThreshold = AboveZero(root, "buttonThreshold", c.buttonThreshold, 1);
    ReadActions(root, c);
    std::vector<JsonReader> controllers = ReadCustomControllers(root, c);
    ReadPlayers(root, c);
    // With two players last is 1, the highest player index a controller may name.
    const int last = static_cast<int>(c.players.size()) - 1;
    for (std::size_t i = 0; i < controllers.size() && root.ok(); ++i)
        if (controllers[i].Has("players"))
            c.customControllers[i].players = controllers[i].Integers("players", 0, kMaxPlayers, 0, last);
}

// Reads into a fresh configuration, so a failed read leaves `out` as it was.
std::string Finish(const std::string& error, InputConfig& config, InputConfig& out) {
    if (error.empty()) out = std::move(config);
    return error;
}

}  // namespace

// The returned text is the error, empty on success; only then is out replaced, otherwise the
// caller keeps its previous configuration.
std::string InputConfigReader::Read(std::string_view text, std::string_view fileLabel, InputConfig& out) {
    InputConfig config;
    const std::string error = DataFile::ReadText(text, fileLabel, [&](JsonReader& root) { ReadConfig(root, config); });
    return Finish(error, config, out);
}

std::string InputConfigReader::ReadFile(const std::string& path, InputConfig& out) {
    InputConfig config;
    const std::string error = DataFile::Read(path, [&](JsonReader& root) { ReadConfig(root, config); });
    return Finish(error, config, out);
}

}  // namespace engine
