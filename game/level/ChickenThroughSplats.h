#pragma once
// Keeps a chicken readable behind the splats: a chicken standing under a splat is drawn once
// more over it, part see-through, with the same picture, facing and size, so its shape and
// costume show through the egg. A chicken in the clear is left as it is.
//
// Sits on any object of the level; it draws with the pool of sprites the scene builder gives it
// (drawn just over the splats), one per chicken at most.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ChickenThroughSplats final : public engine::ComponentOf<ChickenThroughSplats> {
public:
    /// How opaque the chicken is drawn over a splat.
    float alpha = 0.75f;
    /// A splat hides a chicken when this share of its picture (from the middle) covers the
    /// chicken's middle: the splat's ragged rim is left out.
    float splatCore = 0.8f;
    /// The pool (the field holds seven chickens at most).
    std::vector<engine::SpriteRenderer*> sprites;

    void LateUpdate() override;
    /// Chickens drawn over splats in the last frame.
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};

}  // namespace game
