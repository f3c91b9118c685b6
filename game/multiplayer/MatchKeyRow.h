#pragma once
// One row of keys on the countdown's controls panels: caps side by side from the row's left
// edge, each as wide as its name (key names are translated, so the widths are worked out when
// the scene starts, in the language then in use). A cap may also be a picture (the mouse).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MatchKeyRow final : public engine::ComponentOf<MatchKeyRow> {
public:
    struct Cap {
        /// What the cap says: a language key when `translated`, else the text itself.
        std::string text;
        bool translated = false;
        /// The cap's element (a key plate with a label child, or a picture).
        engine::GameObject* element = nullptr;
        engine::Text* label = nullptr;
    };
    std::vector<Cap> caps;
    float gap = 10;
    float height = 46;

    void Start() override;
    /// Sets the caps' words and widths and places them from the left.
    void Layout();
    /// The width a cap needs for `text` at the caps' font size.
    static float CapWidth(const std::string& text);
};

}  // namespace game
