#pragma once
// A short notice when progress is not being saved: on the main menu when the save folder could
// not be used (the game plays on without saving, and the player should know that before playing
// a level), and in play when saves start failing (a full disk, an I/O error, a folder gone
// read-only). The game keeps trying at each save; the notice goes once a save works again.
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
    /// The band shown while progress is not saved; it holds the label.
    engine::GameObject* band = nullptr;
    /// Shows the text of "main_nosave" in the current language.
    engine::Text* label = nullptr;

    /// Builds the notice (a dark band with its label) in the upper left of `parent`.
    static SaveNotice& AddTo(engine::Scene& scene, engine::GameObject& parent);
    /// A one-line notice along the bottom edge, for play: it shows only once a save failed (a
    /// missing save folder was told on the main menu already).
    static SaveNotice& AddAlongTheBottom(engine::Scene& scene, engine::GameObject& parent);
    /// Whether progress is not reaching the disk now: no save file, or the last save failed.
    static bool ProgressUnsaved();

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::ObjectMap& map) override {
        map.Remap(band);
        map.Remap(label);
    }

private:
    struct Place;
    static SaveNotice& Build(engine::Scene& scene, engine::GameObject& parent, const Place& place);
    void Follow();
    bool onlyWhenFailing_ = false;
    std::string shownLanguage_;
};

}  // namespace game
