#pragma once
// Reads the fields of one JSON object of a data file with range checks. The first problem is
// written to the shared error string as "field "<full.path>": expected <what>, got <value>";
// after that every read returns its fallback, so a parser reads on without branching and the
// caller looks at the error once at the end.
//
// Numbers are checked as written (finite, inside [min, max]) before they are narrowed to float
// or int, so 1e39 never becomes infinity and 2^32 never wraps round to a small number.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonReader final {
public:
    /// `path` prefixes every field name in messages ("" for the document itself, "layers[0]"
    /// below it). A node that is not an object is a problem of its own.
    JsonReader(const nlohmann::json& node, std::string path, std::string& error);

    bool ok() const { return error_->empty(); }
    bool Has(std::string_view key) const;
    /// The object read (for handing a part of it on whole).
    const nlohmann::json& node() const { return *node_; }
    /// The object's keys, in the file's order.
    std::vector<std::string> Keys() const;

    /// Optional number in [min, max]; `fallback` when the key is absent.
    float Number(std::string_view key, float fallback, float min, float max);
    float RequiredNumber(std::string_view key, float min, float max);
    /// Optional whole number in [min, max] (written without a fraction).
    int Integer(std::string_view key, int fallback, int min, int max);
    int RequiredInteger(std::string_view key, int min, int max);
    bool Flag(std::string_view key, bool fallback);
    /// Optional non-empty text; `fallback` when absent.
    std::string Text(std::string_view key, std::string fallback);
    std::string RequiredText(std::string_view key);
    /// Index of the key's text among `options`; `fallback` when absent (-1 makes the key required).
    int Choice(std::string_view key, std::initializer_list<std::string_view> options, int fallback);
    /// A number (start = end) or a [start, end] pair, each in [min, max].
    std::pair<float, float> Span(std::string_view key, std::pair<float, float> fallback, float min, float max);
    /// Optional list of exactly out.size() numbers in [min, max]; `out` keeps its values when absent.
    void Numbers(std::string_view key, std::span<float> out, float min, float max);
    /// The required list under `key` of minCount..maxCount non-empty texts.
    std::vector<std::string> Texts(std::string_view key, std::size_t minCount, std::size_t maxCount);
    /// The required list under `key` of minCount..maxCount whole numbers in [min, max].
    std::vector<int> Integers(std::string_view key, std::size_t minCount, std::size_t maxCount, int min, int max);
    /// The child object under `key`; an absent key reads as an empty object.
    JsonReader Object(std::string_view key);
    JsonReader RequiredObject(std::string_view key);
    /// The objects of the required array under `key`, which must hold minCount..maxCount of them.
    std::vector<JsonReader> Objects(std::string_view key, std::size_t minCount, std::size_t maxCount);

    /// Refuses any key not listed, so a misspelt field is reported instead of silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> keys, std::span<const std::string_view> more = {});
    /// Records "field "<path>": expected <expected>, got <value>" unless an earlier problem was recorded.
    void Fail(std::string_view key, std::string_view expected);
    /// Records "field "<path>": <message>" for problems the value alone does not explain.
    void Problem(std::string_view key, std::string_view message);
    std::string FieldPath(std::string_view key) const;

private:
    const nlohmann::json* Get(std::string_view key) const;
    void Record(const std::string& field, std::string_view expected, const nlohmann::json* value);

    const nlohmann::json* node_;
    std::string path_;
    std::string* error_;
};

}  // namespace engine
