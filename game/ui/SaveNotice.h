#pragma once
// A short notice on the main menu when the save folder could not be used: the game plays on
// without saving, and the player should know that before playing a level. Hidden while the
// preferences reach a file on disk.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game {

class SaveNotice final : public engine::ComponentOf<SaveNotice> {
public:
    /// Shows the text of "main_nosave" in the current language.
    engine::Text* label = nullptr;

    /// Builds the notice (a dark band with its label) in the upper left of `parent`.
    static SaveNotice& AddTo(engine::Scene& scene, engine::GameObject& parent);

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::ObjectMap& map) override { map.Remap(label); }

private:
    std::string shownLanguage_;
};

}  // namespace game
