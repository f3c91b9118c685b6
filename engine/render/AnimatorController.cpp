#include "engine/render/AnimatorController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {

float AnimatorState::length() const {
    if (frames.empty() || frameRate <= 0) return 0;
    return static_cast<float>(frames.size()) / frameRate;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {

using json = nlohmann::json;

bool ReadParameters(const json& doc, AnimatorController& c, std::string& error) {
    if (!doc.contains("parameters")) return true;
    if (!doc["parameters"].is_object()) {
        error = "\"parameters\" must be an object of name -> {\"type\": float|bool|trigger}";
        return false;
    }
    for (auto& [name, param] : doc["parameters"].items()) {
        AnimatorParameter p;
        p.name = name;
        const std::string type = param.is_object() ? param.value("type", "") : (param.is_string() ? param.get<std::string>() : "");
        if (type == "float") {
            p.type = AnimatorParameterType::Float;
            if (param.is_object() && param.contains("default") && param["default"].is_number())
                p.defaultFloat = param["default"].get<float>();
        } else if (type == "bool") {
            p.type = AnimatorParameterType::Bool;
            if (param.is_object() && param.contains("default") && param["default"].is_boolean())
                p.defaultBool = param["default"].get<bool>();
        } else if (type == "trigger") {
            p.type = AnimatorParameterType::Trigger;
        } else {
            error = fmt::format("parameters.{}.type: expected \"float\", \"bool\" or \"trigger\"", name);
            return false;
        }
        c.parameters.push_back(p);
    }
    return true;
}

bool ReadStates(const json& doc, AnimatorController& c, std::string& error) {
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty()) {
        error = "\"states\": expected a non-empty array";
        return false;
    }
    for (std::size_t i = 0; i < doc["states"].size(); ++i) {
        const json& s = doc["states"][i];
        const std::string where = fmt::format("states[{}]", i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            error = where + ".name: expected a string";
            return false;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        state.frameRate = s.value("fps", 10.0f);
        state.loop = s.value("loop", true);
        if (!(state.frameRate > 0) || state.frameRate > 1000) {
            error = where + ".fps: expected a number above 0";
            return false;
        }
        if (s.contains("frames")) {
            if (!s["frames"].is_array()) {
                error = where + ".frames: expected an array of sprite paths";
                return false;
            }
            for (const json& f : s["frames"]) {
                if (!f.is_string()) {
                    error = where + ".frames: expected sprite paths (strings)";
                    return false;
                }
                // A missing frame is warned about by the library and left out.
                if (SpriteRef sprite = SpriteLibrary::Load(f.get<std::string>())) state.frames.push_back(sprite);
            }
        }
        if (c.FindState(state.name)) {
            error = where + ".name: \"" + state.name + "\" is used twice";
            return false;
        }
        c.states.push_back(std::move(state));
    }
    return true;
}

bool ReadCondition(const json& j, const AnimatorController& c, const std::string& where, AnimatorCondition& out,
                   std::string& error) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string()) {
        error = where + ".param: expected a parameter name";
        return false;
    }
    out.parameter = j["param"].get<std::string>();
    const AnimatorParameter* p = c.FindParameter(out.parameter);
    if (!p) {
        error = where + ".param: \"" + out.parameter + "\" is not a declared parameter";
        return false;
    }
    const std::string mode = j.value("mode", p->type == AnimatorParameterType::Trigger ? "trigger" : "");
    if (mode == "greater" || mode == "less") {
        if (p->type != AnimatorParameterType::Float || !j.contains("value") || !j["value"].is_number()) {
            error = where + ": \"" + mode + "\" needs a float parameter and a numeric \"value\"";
            return false;
        }
        out.mode = mode == "greater" ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less;
        out.threshold = j["value"].get<float>();
    } else if (mode == "true" || mode == "false") {
        if (p->type != AnimatorParameterType::Bool) {
            error = where + ": \"" + mode + "\" needs a bool parameter";
            return false;
        }
        out.mode = mode == "true" ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot;
    } else if (mode == "trigger" && p->type == AnimatorParameterType::Trigger) {
        out.mode = AnimatorCondition::Mode::Trigger;
    } else {
        error = where + ".mode: expected greater, less (float), true, false (bool) or trigger";
        return false;
    }
    return true;
}

bool ReadTransitions(const json& doc, AnimatorController& c, std::string& error) {
    if (!doc.contains("transitions")) return true;
    if (!doc["transitions"].is_array()) {
        error = "\"transitions\": expected an array";
        return false;
    }
    for (std::size_t i = 0; i < doc["transitions"].size(); ++i) {
        const json& t = doc["transitions"][i];
        const std::string where = fmt::format("transitions[{}]", i);
        AnimatorTransition tr;
        tr.from = t.is_object() ? t.value("from", "") : "";
        if (tr.from == "*") tr.from.clear();
        tr.to = t.is_object() ? t.value("to", "") : "";
        if (!c.FindState(tr.to)) {
            error = where + ".to: expected the name of a state";
            return false;
        }
        if (!tr.from.empty() && !c.FindState(tr.from)) {
            error = where + ".from: expected the name of a state or \"*\"";
            return false;
        }
        if (t.contains("exitTime")) {
            if (!t["exitTime"].is_number()) {
                error = where + ".exitTime: expected a number";
                return false;
            }
            tr.exitTime = t["exitTime"].get<float>();
        }
        const json conds = t.value("conditions", json::array());
        if (!conds.is_array()) {
            error = where + ".conditions: expected an array";
            return false;
        }
        for (std::size_t k = 0; k < conds.size(); ++k) {
            AnimatorCondition cond;
            if (!ReadCondition(conds[k], c, fmt::format("{}.conditions[{}]", where, k), cond, error)) return false;
            tr.conditions.push_back(cond);
        }
        c.transitions.push_back(std::move(tr));
    }
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object with \"states\"";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    if (!ReadParameters(doc, *c, error) || !ReadStates(doc, *c, error) || !ReadTransitions(doc, *c, error))
        return nullptr;
    c->defaultState = doc.value("default", c->states.front().name);
    if (!c->FindState(c->defaultState)) {
        error = "default: expected the name of a state";
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& relativePath) {
    std::string error;
    auto text = Resources::LoadText(relativePath, &error);
    if (!text) {
        Debug::Warning(error);
        return nullptr;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Debug::Warning(fmt::format("{}: not valid JSON", Resources::Path(relativePath)));
        return nullptr;
    }
    auto c = FromJson(doc, error);
    if (!c) Debug::Warning(fmt::format("{}: {}", Resources::Path(relativePath), error));
    return c;
}

}  // namespace engine
