#pragma once
// Reads the fields of one JSON object of a sound recipe with range checks. The first problem is
// written to the shared error string (naming the full field path, what was expected and what was
// found); after that every read returns its fallback, so a parser can read on without branching.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class RecipeReader final {
public:
    /// `path` prefixes every field name in messages ("" for the recipe itself, "layers[0]" below it).
    RecipeReader(const nlohmann::json& node, std::string path, std::string& error);

    bool ok() const { return error_->empty(); }
    bool Has(std::string_view key) const;

    /// Optional number in [min, max]; `fallback` when the key is absent.
    float Number(std::string_view key, float fallback, float min, float max);
    float RequiredNumber(std::string_view key, float min, float max);
    /// Optional whole number in [min, max].
    int Integer(std::string_view key, int fallback, int min, int max);
    bool Flag(std::string_view key, bool fallback);
    std::string RequiredText(std::string_view key);
    /// Index of the key's text among `options`; `fallback` when absent (-1 makes the key required).
    int Choice(std::string_view key, std::initializer_list<std::string_view> options, int fallback);
    /// A number (start = end) or a [start, end] pair, each in [min, max].
    std::pair<float, float> Span(std::string_view key, std::pair<float, float> fallback, float min, float max);
    /// The child object under `key`; an absent key reads as an empty object.
    RecipeReader Object(std::string_view key);
    /// The objects of the array under `key`, which must hold minCount..maxCount of them.
    std::vector<RecipeReader> Objects(std::string_view key, std::size_t minCount, std::size_t maxCount);

    /// Refuses any key not listed, so a misspelt field is reported instead of silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> keys, std::span<const std::string_view> more = {});
    /// Records "field "<path>": expected <expected>, got <value>" unless an earlier problem was recorded.
    void Fail(std::string_view key, std::string_view expected);
    /// Records "field "<path>": <message>" for problems the value alone does not explain.
    void Problem(std::string_view key, std::string_view message);
    std::string FieldPath(std::string_view key) const;

private:
    const nlohmann::json* Get(std::string_view key) const;

    const nlohmann::json* node_;
    std::string path_;
    std::string* error_;
};

}  // namespace engine
