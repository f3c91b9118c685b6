#pragma once
// A label of the level scene whose words come straight from the string table when the scene
// starts (titles and button captions that no rule of play changes).
#include <string>

#include "engine/core/Component.h"

namespace game {

class LevelCaption final : public engine::ComponentOf<LevelCaption> {
public:
    std::string key;

    LevelCaption() = default;
    explicit LevelCaption(std::string languageKey) : key(std::move(languageKey)) {}
    void Awake() override;
    void Start() override;
};

}  // namespace game
