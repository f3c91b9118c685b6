#pragma once
// Whether each text can be read against what it stands on: its colour and the colour under it
// (the pictures and plain patches drawn before it, as the sprite sampler sees them) reach 4.5:1,
// or 3:1 for large text. A text in an outline is read against its outline.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace game {

struct ContrastFinding {
    const engine::UiDrawItem* text = nullptr;
    /// The colours compared, opaque: the text's and what it is read against.
    engine::Color colour, against;
    float ratio = 0;
    float needed = 0;
};

class Contrast final {
public:
    static constexpr float kNormal = 4.5f;
    static constexpr float kLarge = 3.0f;
    /// Large text: at least this many pixels, or this many in bold.
    static constexpr int kLargePixels = 24;
    static constexpr int kLargeBoldPixels = 19;

    /// The ratio of two colours' relative luminances (1 to 21), their alpha ignored.
    static float Ratio(engine::Color a, engine::Color b);
    /// Each visible text of the draw list (in draw order) below its needed contrast. Texts over
    /// what no picture fully covers (the game world) and those over a sprite that cannot be
    /// sampled are left out; without an installed sprite sampler, so are those over any sprite.
    static std::vector<ContrastFinding> Problems(const std::vector<engine::UiDrawItem>& items);
};

}  // namespace game
