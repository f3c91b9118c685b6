#include "engine/input/InputConfigReader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/input/GamepadLayout.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

using nlohmann::json;
using Kind = BindingElement::Kind;

constexpr int kMaxPlayers = 8;
constexpr int kMaxCustomAxes = 16;
constexpr int kMouseButtons = 7;

std::string At(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }
std::string Join(const std::string& path, std::string_view field) {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

// Walks the document, keeping the first error with the path of the field it concerns.
class Reader final {
public:
    Reader(std::string_view file, const InputConfig& building) : file_(file), config_(building) {}

    bool Fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = fmt::format("{}: {}: {}", file_, path.empty() ? "top level" : path, what);
        return false;
    }
    const std::string& error() const { return error_; }

    bool OnlyFields(const json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) {
        if (!obj.is_object()) return Fail(path, "expected an object");
        for (const auto& [key, value] : obj.items()) {
            bool known = false;
            for (std::string_view a : allowed) known |= key == a;
            if (!known) return Fail(Join(path, key), "unexpected field (misspelt?)");
        }
        return true;
    }

    std::optional<std::string> String(const json& obj, const std::string& path, const char* field, bool required) {
        if (!obj.contains(field)) {
            if (required) Fail(Join(path, field), "missing; expected a non-empty string");
            return std::nullopt;
        }
        const json& v = obj[field];
        if (!v.is_string() || v.get<std::string>().empty()) {
            Fail(Join(path, field), "expected a non-empty string");
            return std::nullopt;
        }
        return v.get<std::string>();
    }

    bool Bool(const json& obj, const std::string& path, const char* field, bool& out) {
        if (!obj.contains(field)) return true;
        if (!obj[field].is_boolean()) return Fail(Join(path, field), "expected true or false");
        out = obj[field].get<bool>();
        return true;
    }

    bool Number(const json& obj, const std::string& path, const char* field, float lo, float hi, bool loOpen,
                float& out) {
        if (!obj.contains(field)) return true;
        const json& v = obj[field];
        const double d = v.is_number() ? v.get<double>() : NAN;
        if (!v.is_number() || !std::isfinite(d) || d > hi || d < lo || (loOpen && d == lo))
            return Fail(Join(path, field), fmt::format("expected a number {} {} and at most {}",
                                                        loOpen ? "above" : "from", lo, hi));
        out = static_cast<float>(d);
        return true;
    }

    const json* Array(const json& obj, const std::string& path, const char* field, bool required) {
        if (!obj.contains(field)) {
            if (required) Fail(Join(path, field), "missing; expected an array");
            return nullptr;
        }
        if (!obj[field].is_array()) {
            Fail(Join(path, field), "expected an array");
            return nullptr;
        }
        return &obj[field];
    }

    int ActionIndex(const std::string& name) const {
        for (size_t i = 0; i < config_.actions.size(); ++i)
            if (config_.actions[i].name == name) return static_cast<int>(i);
        return -1;
    }

private:
    std::string file_;
    const InputConfig& config_;
    std::string error_;
};


bool ReadActions(Reader& r, const json& root, InputConfig& c) {
    const json* list = r.Array(root, "", "actions", true);
    if (!list) return false;
    if (list->empty()) return r.Fail("actions", "expected at least one action");
    std::set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& a = (*list)[i];
        const std::string path = At("actions", i);
        if (!r.OnlyFields(a, path, {"name", "type"})) return false;
        auto name = r.String(a, path, "name", true);
        auto type = r.String(a, path, "type", true);
        if (!name || !type) return false;
        if (!seen.insert(*name).second) return r.Fail(path + ".name", fmt::format("\"{}\" is defined twice", *name));
        if (*type != "button" && *type != "axis")
            return r.Fail(path + ".type", fmt::format("\"{}\"; expected \"button\" or \"axis\"", *type));
        c.actions.push_back({*name, *type == "button" ? ActionType::Button : ActionType::Axis});
    }
    return true;
}

// Names an element of the given source: a key name, a mouse button number or a gamepad name.
std::optional<BindingElement> Element(Reader& r, const json& v, const std::string& path, BindingSource source,
                                      bool axisField, const CustomControllerDef* custom) {
    switch (source) {
    case BindingSource::Keyboard: {
        auto key = v.is_string() ? KeyCodeFromName(v.get<std::string>()) : std::nullopt;
        if (!key) {
            r.Fail(path, fmt::format("unknown key {}; expected a key name such as \"Space\", \"A\", \"LeftControl\"",
                                     v.dump()));
            return std::nullopt;
        }
        return BindingElement{Kind::Button, static_cast<int>(*key)};
    }
    case BindingSource::Mouse: {
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() >= kMouseButtons) {
            r.Fail(path, fmt::format("{}; expected a mouse button number from 0 to {}", v.dump(), kMouseButtons - 1));
            return std::nullopt;
        }
        return BindingElement{Kind::Button, v.get<int>()};
    }
    case BindingSource::Joystick: {
        const std::string name = v.is_string() ? v.get<std::string>() : "";
        if (axisField) {
            if (auto a = GamepadAxisFromName(name)) return BindingElement{Kind::Axis, static_cast<int>(*a)};
            r.Fail(path, fmt::format("unknown axis {}; expected LeftX, LeftY, RightX, RightY, LeftTrigger or "
                                     "RightTrigger", v.dump()));
            return std::nullopt;
        }
        if (auto b = GamepadButtonFromName(name)) return BindingElement{Kind::Button, static_cast<int>(*b)};
        r.Fail(path, fmt::format("unknown button {}; expected A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, "
                                 "LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft or DPadRight", v.dump()));
        return std::nullopt;
    }
    case BindingSource::Custom: {
        int index = -1;
        if (v.is_number_integer()) index = v.get<int>();
        else if (v.is_string())
            for (size_t i = 0; i < custom->axes.size(); ++i)
                if (custom->axes[i] == v.get<std::string>()) index = static_cast<int>(i);
        if (index < 0 || index >= static_cast<int>(custom->axes.size())) {
            r.Fail(path, fmt::format("{}; expected an axis of \"{}\" (a name or a number from 0 to {})", v.dump(),
                                     custom->tag, custom->axes.size() - 1));
            return std::nullopt;
        }
        return BindingElement{Kind::Axis, index};
    }
    }
    return std::nullopt;
}

const char* SourceName(BindingSource s) {
    switch (s) {
    case BindingSource::Keyboard: return "keyboardMap";
    case BindingSource::Mouse: return "mouseMap";
    case BindingSource::Joystick: return "joystickMap";
    case BindingSource::Custom: return "customMap";
    }
    return "";
}

const CustomControllerDef* FindCustom(const InputConfig& c, const std::string& tag) {
    for (const CustomControllerDef& d : c.customControllers)
        if (d.tag == tag) return &d;
    return nullptr;
}

// The element fields a binding may carry: "key" / "button" (buttons), "axis" (whole axis), or
// "positive" / "negative" (a pair of buttons making an axis).
bool ReadElements(Reader& r, const json& b, const std::string& path, BindingSource source, ActionType type,
                  const CustomControllerDef* custom, Binding& out) {
    const char* single = source == BindingSource::Keyboard ? "key" : "button";
    const bool hasSingle = b.contains(single), hasAxis = b.contains("axis");
    const bool hasPair = b.contains("positive") || b.contains("negative");
    if (source == BindingSource::Custom) {
        if (!hasAxis) return r.Fail(path + ".axis", "missing; expected an axis of the custom controller");
    } else if (int forms = hasSingle + hasAxis + hasPair; forms != 1) {
        return r.Fail(path, fmt::format("expected exactly one of \"{}\", \"axis\" or \"positive\"/\"negative\"", single));
    }
    if (hasPair && type == ActionType::Button)
        return r.Fail(path, "a button action takes one element, not \"positive\"/\"negative\"");
    if (hasAxis && (source == BindingSource::Keyboard || source == BindingSource::Mouse))
        return r.Fail(path + ".axis", "keys and mouse buttons have no axes; use \"positive\"/\"negative\"");
    auto read = [&](const char* field, bool axisField, BindingElement& e) {
        if (!b.contains(field)) return true;
        auto el = Element(r, b[field], Join(path, field), source, axisField, custom);
        if (!el) return false;
        e = *el;
        return true;
    };
    return read(single, false, out.positive) && read("axis", true, out.positive) &&
           read("positive", false, out.positive) && read("negative", false, out.negative);
}

bool ReadCategory(Reader& r, const json& b, const std::string& path, Binding& out) {
    if (!b.contains("category")) return true;
    auto name = r.String(b, path, "category", true);
    if (!name) return false;
    out.category = *name;
    return true;
}

bool ReadBinding(Reader& r, const json& b, const std::string& path, BindingSource source, const InputConfig& c,
                 Binding& out) {
    if (!r.OnlyFields(b, path, {"action", "key", "button", "axis", "positive", "negative", "invert", "deadZone",
                                "scale", "controller", "category"}))
        return false;
    auto action = r.String(b, path, "action", true);
    if (!action) return false;
    out.action = r.ActionIndex(*action);
    if (out.action < 0) return r.Fail(path + ".action", fmt::format("\"{}\" is not one of the actions", *action));
    out.source = source;
    const CustomControllerDef* custom = nullptr;
    if (source == BindingSource::Custom) {
        auto tag = r.String(b, path, "controller", true);
        if (!tag) return false;
        custom = FindCustom(c, *tag);
        if (!custom) return r.Fail(path + ".controller", fmt::format("no custom controller is tagged \"{}\"", *tag));
        out.controllerTag = *tag;
    } else if (b.contains("controller")) {
        return r.Fail(path + ".controller", "only custom-controller bindings name a controller");
    }
    const ActionType type = c.actions[static_cast<size_t>(out.action)].type;
    return ReadElements(r, b, path, source, type, custom, out) && r.Bool(b, path, "invert", out.invert) &&
           r.Number(b, path, "deadZone", 0, 0.95f, false, out.deadZone) &&
           r.Number(b, path, "scale", 0, 10, true, out.scale) && ReadCategory(r, b, path, out);
}

bool ReadCustomControllers(Reader& r, const json& root, InputConfig& c) {
    const json* list = r.Array(root, "", "customControllers", false);
    if (!list) return r.error().empty();
    for (size_t i = 0; i < list->size(); ++i) {
        const json& d = (*list)[i];
        const std::string path = At("customControllers", i);
        if (!r.OnlyFields(d, path, {"tag", "name", "axes", "players"})) return false;
        CustomControllerDef def;
        auto tag = r.String(d, path, "tag", true);
        if (!tag) return false;
        if (FindCustom(c, *tag)) return r.Fail(path + ".tag", fmt::format("\"{}\" is used twice", *tag));
        def.tag = *tag;
        def.name = r.String(d, path, "name", false).value_or(def.tag);
        const json* axes = r.Array(d, path, "axes", true);
        if (!axes) return false;
        if (axes->empty() || axes->size() > kMaxCustomAxes)
            return r.Fail(path + ".axes", fmt::format("expected 1 to {} axis names", kMaxCustomAxes));
        for (size_t a = 0; a < axes->size(); ++a) {
            if (!(*axes)[a].is_string() || (*axes)[a].get<std::string>().empty())
                return r.Fail(At(path + ".axes", a), "expected a non-empty axis name");
            def.axes.push_back((*axes)[a].get<std::string>());
        }
        if (const json* players = r.Array(d, path, "players", false)) {
            for (size_t p = 0; p < players->size(); ++p) {
                const json& v = (*players)[p];
                if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() >= kMaxPlayers)
                    return r.Fail(At(path + ".players", p), "expected a player number");
                def.players.push_back(v.get<int>());
            }
        } else if (!r.error().empty()) {
            return false;
        }
        c.customControllers.push_back(std::move(def));
    }
    return true;
}

bool ReadPlayer(Reader& r, const json& p, const std::string& path, InputConfig& c, PlayerDef& out) {
    if (!r.OnlyFields(p, path, {"name", "descriptiveName", "keyboard", "mouse", "keyboardMap", "mouseMap",
                                "joystickMap", "customMap"}))
        return false;
    auto name = r.String(p, path, "name", true);
    if (!name) return false;
    out.name = *name;
    out.descriptiveName = r.String(p, path, "descriptiveName", false).value_or(out.name);
    if (!r.error().empty() || !r.Bool(p, path, "keyboard", out.keyboard) || !r.Bool(p, path, "mouse", out.mouse))
        return false;
    for (BindingSource s : {BindingSource::Keyboard, BindingSource::Mouse, BindingSource::Joystick, BindingSource::Custom}) {
        const std::string mapPath = path + "." + SourceName(s);
        const json* map = r.Array(p, path, SourceName(s), false);
        if (!map) {
            if (!r.error().empty()) return false;
            continue;
        }
        for (size_t i = 0; i < map->size(); ++i) {
            Binding b;
            if (!ReadBinding(r, (*map)[i], At(mapPath, i), s, c, b)) return false;
            out.bindings.push_back(std::move(b));
        }
    }
    return true;
}

bool ReadPlayers(Reader& r, const json& root, InputConfig& c) {
    const json* list = r.Array(root, "", "players", true);
    if (!list) return false;
    // Two players at least: the match reads player 0 and player 1.
    if (list->size() < 2 || list->size() > kMaxPlayers)
        return r.Fail("players", fmt::format("expected 2 to {} players", kMaxPlayers));
    for (size_t i = 0; i < list->size(); ++i) {
        PlayerDef def;
        if (!ReadPlayer(r, (*list)[i], At("players", i), c, def)) return false;
        for (const PlayerDef& other : c.players)
            if (other.name == def.name)
                return r.Fail(At("players", i) + ".name", fmt::format("\"{}\" is used twice", def.name));
        c.players.push_back(std::move(def));
    }
    for (size_t i = 0; i < c.customControllers.size(); ++i)
        for (size_t p = 0; p < c.customControllers[i].players.size(); ++p)
            if (c.customControllers[i].players[p] >= static_cast<int>(c.players.size()))
                return r.Fail(At(At("customControllers", i) + ".players", p),
                              fmt::format("expected a player number from 0 to {}", c.players.size() - 1));
    return true;
}

}  // namespace

std::string InputConfigReader::Read(std::string_view text, std::string_view fileLabel, InputConfig& out) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number too large for any type
        return fmt::format("{}: not valid JSON ({})", fileLabel, e.what());
    }
    InputConfig config;
    Reader r(fileLabel, config);
    if (!root.is_object()) return fmt::format("{}: expected a JSON object at the top", fileLabel);
    bool ok = r.OnlyFields(root, "", {"autoAssignJoysticks", "buttonThreshold", "actions", "customControllers",
                                          "players"}) &&
              r.Bool(root, "", "autoAssignJoysticks", config.autoAssignJoysticks) &&
              r.Number(root, "", "buttonThreshold", 0, 1, true, config.buttonThreshold) &&
              ReadActions(r, root, config) && ReadCustomControllers(r, root, config) && ReadPlayers(r, root, config);
    if (!ok) return r.error();
    out = std::move(config);
    return "";
}

std::string InputConfigReader::ReadFile(const std::string& path, InputConfig& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fmt::format("{}: cannot be opened; expected the input configuration there", path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return fmt::format("{}: cannot be read", path);
    return Read(text.str(), path, out);
}

}  // namespace engine
