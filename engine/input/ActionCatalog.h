#pragma once
// The actions every player shares, looked up by name.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputConfig.h"

namespace engine {

struct ActionCatalog {
    std::vector<ActionDef> actions;
    std::map<std::string, int, std::less<>> byName;
    float buttonThreshold = 0.5f;

    /// Index of the named action, or -1.
    int Find(std::string_view name) const {
        auto it = byName.find(name);
        return it == byName.end() ? -1 : it->second;
    }
};

}  // namespace engine
