/*
 * Turns the fields of one JSON object into checked C++ values. A typed getter looks its key up
 * through Get, tests type and range, and then either converts the value or passes a description of
 * what was expected to Fail, which adds the field's path and hands over to Record. Readers made by
 * Object, RequiredObject and Objects carry a longer path but point at the same error string, so
 * one problem anywhere stops the reads of all of them. A reader keeps plain pointers to its node
 * and to the error string, so both must outlive it.
 */
#include "engine/core/JsonReader.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A function-local static keeps the object at one address for the rest of the run, so readers can
// hold a pointer to it.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// Control characters would break the one line a message is; the file's own text may hold them.
std::string OneLine(std::string text) {
    // Without the cast, bytes of UTF-8 text above 0x7f are negative where char is signed and would
    // be replaced too.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

// Values are shown in short; a field path is cut only when a file's own key makes it absurdly long.
std::string Shortened(std::string text, std::size_t limit = 40) {
    // The dots count towards the limit: at 40, a text of 41 bytes becomes 37 bytes and "...". The
    // limit must be at least 3, or the subtraction wraps round.
    if (text.size() > limit) text = text.substr(0, limit - 3) + "...";
    return text;
}
constexpr std::size_t kPathLimit = 160;

std::string Shown(const nlohmann::json* value) {
    if (value == nullptr) return "nothing";
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one throws,
    // which would lose the message being built.
    return Shortened(value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The separator depends on whether anything has been written yet, so the second list continues the
// first with a comma, and an empty first list leaves no leading one.
std::string Joined(std::initializer_list<std::string_view> words, std::span<const std::string_view> more = {}) {
    std::string out;
    for (std::string_view w : words) out += fmt::format("{}{}", out.empty() ? "" : ", ", w);
    for (std::string_view w : more) out += fmt::format("{}{}", out.empty() ? "" : ", ", w);
    return out;
}

// The type test must stay first, because asking a text or a list for a double throws.
bool InRange(const nlohmann::json& v, float min, float max) {
    // Compared as written (a double), so a value past float's range fails instead of becoming infinity.
    return v.is_number() && v.get<double>() >= min && v.get<double>() <= max;
}

bool WholeInRange(const nlohmann::json& v, int min, int max) {
    // The parser stores non-negative integers as unsigned. They are compared as such because a
    // value above the signed 64-bit range would turn negative in the branch below.
    if (v.is_number_unsigned()) {
        const std::uint64_t x = v.get<std::uint64_t>();
        // A negative max is ruled out before its cast, which would make it a huge bound. Likewise
        // min is cast only when positive: for -5 to 10, the value 7 passes on max alone.
        return max >= 0 && x <= static_cast<std::uint64_t>(max) && (min <= 0 || x >= static_cast<std::uint64_t>(min));
    }
    // A number written as 3.0 is stored as floating point and is refused here, although its value
    // is whole.
    if (!v.is_number_integer()) return false;
    const std::int64_t x = v.get<std::int64_t>();
    return x >= min && x <= max;
}

// Equal bounds read as "a list of 3 numbers", different ones as "a list of 1 to 4 texts".
std::string Count(std::size_t minCount, std::size_t maxCount, std::string_view things) {
    if (minCount == maxCount) return fmt::format("a list of {} {}", minCount, things);
    return fmt::format("a list of {} to {} {}", minCount, maxCount, things);
}

}  // namespace

JsonReader::JsonReader(const nlohmann::json& node, std::string path, std::string& error)
    : node_(&node), path_(std::move(path)), error_(&error) {
    // Fail runs before the node is swapped, since the message shows the offending node. The empty
    // object then lets later calls work; Keys, for one, would throw on an array, which has no
    // keys.
    if (!node_->is_object()) {
        Fail("", "an object");
        node_ = &EmptyObject();
    }
}

// Points into the document without copying. A key whose value is null counts as present, so it
// fails the getters' type checks instead of giving their fallback.
const nlohmann::json* JsonReader::Get(std::string_view key) const {
    auto it = node_->find(key);
    return it == node_->end() ? nullptr : &*it;
}

bool JsonReader::Has(std::string_view key) const { return Get(key) != nullptr; }

std::vector<std::string> JsonReader::Keys() const {
    std::vector<std::string> keys;
    for (auto it = node_->begin(); it != node_->end(); ++it) keys.push_back(it.key());
    return keys;
}

// With path "layers[0]", the key "speed" gives "layers[0].speed". An empty key stands for the
// object itself, and at the top of the document that leaves an empty path.
std::string JsonReader::FieldPath(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    return fmt::format("{}.{}", path_, key);
}

void JsonReader::Record(const std::string& field, std::string_view expected, const nlohmann::json* value) {
    // Later problems are dropped, because they are often only the result of the first.
    if (!error_->empty()) return;
    if (field.empty())
        *error_ = OneLine(fmt::format("expected {} at the top, got {}", expected, Shown(value)));
    else
        *error_ = OneLine(
            fmt::format("field \"{}\": expected {}, got {}", Shortened(field, kPathLimit), expected, Shown(value)));
}

void JsonReader::Fail(std::string_view key, std::string_view expected) {
    // An absent key arrives as a null pointer, which the message shows as "nothing".
    Record(FieldPath(key), expected, key.empty() ? node_ : Get(key));
}

void JsonReader::Problem(std::string_view key, std::string_view message) {
    if (!error_->empty()) return;
    const std::string field = FieldPath(key);
    *error_ = OneLine(field.empty() ? std::string(message)
                                    : fmt::format("field \"{}\": {}", Shortened(field, kPathLimit), message));
}

// The fallback is returned as given, without a range check, so it may lie outside [min, max] to
// mark an absent key.
float JsonReader::Number(std::string_view key, float fallback, float min, float max) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    if (!InRange(*v, min, max)) {
        Fail(key, fmt::format("a number from {} to {}", min, max));
        return fallback;
    }
    return static_cast<float>(v->get<double>());
}

float JsonReader::RequiredNumber(std::string_view key, float min, float max) {
    // Once this has recorded the missing key, Number sees the error and returns its fallback, here
    // min. Any failure therefore still yields a value inside the range.
    if (!Has(key)) Fail(key, fmt::format("a number from {} to {}", min, max));
    return Number(key, min, min, max);
}

int JsonReader::Integer(std::string_view key, int fallback, int min, int max) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    if (!WholeInRange(*v, min, max)) {
        Fail(key, fmt::format("a whole number from {} to {}", min, max));
        return fallback;
    }
    // The range check has already kept the value within int, so this narrowing cannot lose
    // anything.
    return static_cast<int>(v->get<std::int64_t>());
}

int JsonReader::RequiredInteger(std::string_view key, int min, int max) {
    if (!Has(key)) Fail(key, fmt::format("a whole number from {} to {}", min, max));
    return Integer(key, min, min, max);
}

bool JsonReader::Flag(std::string_view key, bool fallback) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    // The numbers 0 and 1 and the text "true" are refused; only the JSON literals pass.
    if (!v->is_boolean()) {
        Fail(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string JsonReader::Text(std::string_view key, std::string fallback) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    // get_ref throws on another type, so is_string has to be tested first.
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
        Fail(key, "a non-empty text");
        return fallback;
    }
    return v->get<std::string>();
}

std::string JsonReader::RequiredText(std::string_view key) {
    if (!Has(key)) Fail(key, "a non-empty text");
    // A valid text is never empty, so an empty result means that an error is set.
    return Text(key, {});
}

int JsonReader::Choice(std::string_view key, std::initializer_list<std::string_view> options, int fallback) {
    const nlohmann::json* v = Get(key);
    // A fallback of -1 becomes 0 on failure, so the result is never negative.
    if (!ok()) return std::max(fallback, 0);
    // With a negative fallback an absent key falls through to Fail below. Given the options "left"
    // and "right", the text "right" returns 1.
    if (v == nullptr && fallback >= 0) return fallback;
    if (v != nullptr && v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        auto it = std::find(options.begin(), options.end(), text);
        if (it != options.end()) return static_cast<int>(it - options.begin());
    }
    Fail(key, "one of " + Joined(options));
    return std::max(fallback, 0);
}

std::pair<float, float> JsonReader::Span(std::string_view key, std::pair<float, float> fallback, float min, float max) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return fallback;
    // A single number fills both ends: 5 reads as {5, 5}, and [1, 5] as {1, 5}.
    if (InRange(*v, min, max)) return {v->get<float>(), v->get<float>()};
    if (v->is_array() && v->size() == 2 && InRange((*v)[0], min, max) && InRange((*v)[1], min, max))
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    Fail(key, fmt::format("a number or a [start, end] pair, each from {} to {}", min, max));
    return fallback;
}

void JsonReader::Numbers(std::string_view key, std::span<float> out, float min, float max) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return;
    bool good = v->is_array() && v->size() == out.size();
    // All items are checked before the first is written, so a bad list leaves `out` untouched.
    // Testing `good` first also keeps the index off a value that is no list or has the wrong
    // length.
    for (std::size_t i = 0; good && i < out.size(); ++i) good = InRange((*v)[i], min, max);
    if (!good) {
        Fail(key, fmt::format("{}, each from {} to {}", Count(out.size(), out.size(), "numbers"), min, max));
        return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>((*v)[i].get<double>());
}

std::vector<std::string> JsonReader::Texts(std::string_view key, std::size_t minCount, std::size_t maxCount) {
    std::vector<std::string> out;
    const nlohmann::json* v = Get(key);
    if (!ok()) return out;
    // A missing key fails even when minCount is 0; only a list that is present may be empty.
    if (v == nullptr || !v->is_array() || v->size() < minCount || v->size() > maxCount) {
        Fail(key, Count(minCount, maxCount, "texts"));
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& item = (*v)[i];
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
            // Record is called directly because a path such as "tags[2]" is not a key that Fail
            // could look up. The texts gathered so far are dropped with the return.
            Record(fmt::format("{}[{}]", FieldPath(key), i), "a non-empty text", &item);
            return {};
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::vector<int> JsonReader::Integers(std::string_view key, std::size_t minCount, std::size_t maxCount, int min,
                                      int max) {
    std::vector<int> out;
    const nlohmann::json* v = Get(key);
    if (!ok()) return out;
    if (v == nullptr || !v->is_array() || v->size() < minCount || v->size() > maxCount) {
        Fail(key, Count(minCount, maxCount, "whole numbers"));
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& item = (*v)[i];
        // One bad item empties the whole result, as in Texts, so callers never get a partial list.
        if (!WholeInRange(item, min, max)) {
            Record(fmt::format("{}[{}]", FieldPath(key), i), fmt::format("a whole number from {} to {}", min, max),
                   &item);
            return {};
        }
        out.push_back(static_cast<int>(item.get<std::int64_t>()));
    }
    return out;
}

JsonReader JsonReader::Object(std::string_view key) {
    const nlohmann::json* v = Get(key);
    if (v == nullptr || !ok()) return JsonReader(EmptyObject(), FieldPath(key), *error_);
    // A value that is not an object is reported by the new reader's constructor, under the child's
    // path.
    return JsonReader(*v, FieldPath(key), *error_);
}

JsonReader JsonReader::RequiredObject(std::string_view key) {
    if (!Has(key)) Fail(key, "an object");
    // After a missing key the error is set, so this returns a reader of the empty object.
    return Object(key);
}

std::vector<JsonReader> JsonReader::Objects(std::string_view key, std::size_t minCount, std::size_t maxCount) {
    std::vector<JsonReader> out;
    const nlohmann::json* v = Get(key);
    if (!ok()) return out;
    if (v == nullptr || !v->is_array() || v->size() < minCount || v->size() > maxCount) {
        Fail(key, Count(minCount, maxCount, "objects"));
        return out;
    }
    // The loop ends after the first item that is not an object. The result can then be shorter
    // than the array, with that item's reader last and reading as empty.
    for (std::size_t i = 0; i < v->size() && ok(); ++i)
        out.emplace_back((*v)[i], fmt::format("{}[{}]", FieldPath(key), i), *error_);
    return out;
}

void JsonReader::AllowOnly(std::initializer_list<std::string_view> keys, std::span<const std::string_view> more) {
    // An earlier problem skips the check, so unknown keys are reported only for an object that has
    // read cleanly so far.
    if (!ok()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(keys.begin(), keys.end(), key) == keys.end() &&
            std::find(more.begin(), more.end(), key) == more.end()) {
            *error_ = OneLine(fmt::format("field \"{}\": unknown field; expected one of {}",
                                          Shortened(FieldPath(key), kPathLimit), Joined(keys, more)));
            return;
        }
    }
}

}  // namespace engine
