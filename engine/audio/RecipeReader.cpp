/*
 * Reads typed, range-checked fields from a JSON object and turns the first failure into a message
 * naming the field's path. Readers made by Object and Objects point to the same error string, so
 * once anything fails the getters return fallbacks and later problems leave the message alone. A
 * caller can therefore read a whole recipe straight through and check for an error afterwards. The
 * JSON node and the error string are held by pointer and must outlive the reader.
 */
#include "engine/audio/RecipeReader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

// Static, so readers can keep pointing at it after the call that chose it has returned.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

std::string Shown(const nlohmann::json* value) {
    if (value == nullptr) return "nothing";
    std::string text = value->dump();
    // Long values are cut to 37 characters plus dots, 40 in all, so a misplaced list cannot flood
    // the message.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::string Joined(std::initializer_list<std::string_view> words) {
    std::string out;
    for (std::string_view w : words) {
        if (!out.empty()) out += ", ";
        out += w;
    }
    return out;
}

}  // namespace

RecipeReader::RecipeReader(const nlohmann::json& node, std::string path, std::string& error)
    : node_(&node), path_(std::move(path)), error_(&error) {
    if (!node_->is_object()) {
        // Fail must run before the node is replaced, as it prints the offending value. Afterwards
        // lookups find an empty object instead of having to deal with a list or number.
        Fail("", "an object");
        node_ = &EmptyObject();
    }
}

// A null pointer means the key is absent. A key whose value is JSON null still counts as present,
// so it fails the type checks rather than taking the fallback.
const nlohmann::json* RecipeReader::Get(std::string_view key) const {
    auto it = node_->find(key);
    return it == node_->end() ? nullptr : &*it;
}

bool RecipeReader::Has(std::string_view key) const { return Get(key) != nullptr; }

// "gate" under "tracks[0]" becomes "tracks[0].gate"; an empty key names the node itself.
std::string RecipeReader::FieldPath(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    return fmt::format("{}.{}", path_, key);
}

void RecipeReader::Fail(std::string_view key, std::string_view expected) {
    if (!error_->empty()) return;
    const nlohmann::json* value = key.empty() ? node_ : Get(key);
    std::string field = FieldPath(key);
    *error_ = fmt::format("field \"{}\": expected {}, got {}", field.empty() ? "(recipe)" : field, expected,
                          Shown(value));
}

// For faults that a plain expected-and-got message cannot describe: the caller supplies the whole
// text, and the value is not added.
void RecipeReader::Problem(std::string_view key, std::string_view message) {
    if (!error_->empty()) return;
    std::string field = FieldPath(key);
    *error_ = fmt::format("field \"{}\": {}", field.empty() ? "(recipe)" : field, message);
}

float RecipeReader::Number(std::string_view key, float fallback, float min, float max) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!v->is_number() || !(v->get<double>() >= min && v->get<double>() <= max)) {
        Fail(key, fmt::format("a number from {} to {}", min, max));
        return fallback;
    }
    return v->get<float>();
}

float RecipeReader::RequiredNumber(std::string_view key, float min, float max) {
    if (!Has(key)) Fail(key, fmt::format("a number from {} to {}", min, max));
    // If the key is missing the error is already set and this returns `min`, so the caller still
    // gets a number in range.
    return Number(key, min, min, max);
}

int RecipeReader::Integer(std::string_view key, int fallback, int min, int max) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    // Compared as long long before narrowing, so 4294967297 is refused rather than wrapping to 1.
    // A value written as 4.0 is refused as well, since JSON stores it as a float.
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
        Fail(key, fmt::format("a whole number from {} to {}", min, max));
        return fallback;
    }
    return v->get<int>();
}

bool RecipeReader::Flag(std::string_view key, bool fallback) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    if (!v->is_boolean()) {
        Fail(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string RecipeReader::RequiredText(std::string_view key) {
    const nlohmann::json* v = Get(key);
    if (!ok()) return {};
    if (v == nullptr || !v->is_string()) {
        Fail(key, "a text");
        return {};
    }
    return v->get<std::string>();
}

// Returns the position of the text in `options`. A negative fallback makes the field required;
// after an error the result is raised to at least 0, so it can still serve as an index.
int RecipeReader::Choice(std::string_view key, std::initializer_list<std::string_view> options, int fallback) {
    const nlohmann::json* v = Get(key);
    if (!ok()) return std::max(fallback, 0);
    if (v == nullptr && fallback >= 0) return fallback;
    if (v != nullptr && v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        auto it = std::find(options.begin(), options.end(), text);
        if (it != options.end()) return static_cast<int>(it - options.begin());
    }
    Fail(key, "one of " + Joined(options));
    return std::max(fallback, 0);
}

std::pair<float, float> RecipeReader::Span(std::string_view key, std::pair<float, float> fallback, float min,
                                           float max) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    auto inRange = [&](const nlohmann::json& x) {
        return x.is_number() && x.get<double>() >= min && x.get<double>() <= max;
    };
    // A single number fills both ends: 440 gives {440, 440}. In a pair the start may be larger
    // than the end, which allows falling ranges.
    if (inRange(*v)) return {v->get<float>(), v->get<float>()};
    if (v->is_array() && v->size() == 2 && inRange((*v)[0]) && inRange((*v)[1]))
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    Fail(key, fmt::format("a number or a [start, end] pair, each from {} to {}", min, max));
    return fallback;
}

RecipeReader RecipeReader::Object(std::string_view key) {
    const nlohmann::json* v = Get(key);
    // An absent object reads as an empty one, so its fields take their fallbacks; callers that
    // must tell the difference use Has.
    if (v == nullptr || !ok()) return RecipeReader(EmptyObject(), FieldPath(key), *error_);
    return RecipeReader(*v, FieldPath(key), *error_);
}

std::vector<RecipeReader> RecipeReader::Objects(std::string_view key, std::size_t minCount, std::size_t maxCount) {
    std::vector<RecipeReader> out;
    const nlohmann::json* v = Get(key);
    if (!ok()) return out;
    // The list itself is required, even when `minCount` is 0.
    if (v == nullptr || !v->is_array() || v->size() < minCount || v->size() > maxCount) {
        Fail(key, fmt::format("a list of {} to {} objects", minCount, maxCount));
        return out;
    }
    // The constructor reports an element that is not an object, and the ok() test then ends the
    // loop. That element's reader is still in the result, reading as empty.
    for (std::size_t i = 0; i < v->size() && ok(); ++i)
        out.emplace_back((*v)[i], fmt::format("{}[{}]", FieldPath(key), i), *error_);
    return out;
}

// Catches misspelt fields, which would otherwise silently take their fallbacks. `more` lets
// callers add a shared list of names to their own.
void RecipeReader::AllowOnly(std::initializer_list<std::string_view> keys, std::span<const std::string_view> more) {
    if (!ok()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(keys.begin(), keys.end(), key) == keys.end() &&
            std::find(more.begin(), more.end(), key) == more.end()) {
            std::string allowed = Joined(keys);
            for (std::string_view m : more) allowed += fmt::format(", {}", m);
            *error_ = fmt::format("field \"{}\": unknown field; expected one of {}", FieldPath(key), allowed);
            // One unknown field is enough; going on would overwrite its message, since this writes
            // to the error directly.
            return;
        }
    }
}

}  // namespace engine
