#pragma once
// Fades or disables a whole UI subtree at once: its alpha multiplies every element below,
// and it can switch off their interaction and pointer hits.
#include "engine/core/Component.h"
#include "engine/tween/Fadeable.h"

namespace engine {

class CanvasGroup final : public ComponentOf<CanvasGroup>, public Fadeable {
public:
    float groupAlpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const override { return groupAlpha; }
    void SetAlpha(float a) override { groupAlpha = a; }
};

}  // namespace engine
