#pragma once
// This frame's pointers (mouse and touches) as the UI sees them: read from the engine's raw
// Input unless a provider is set; tests can inject samples directly.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerSample {
    /// -1 for the mouse, the finger id for touches.
    int id = -1;
    /// Pixels, origin bottom left.
    Vector2 position;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    bool isTouch = false;
};

class PointerInput final {
public:
    using Provider = std::function<void(std::vector<PointerSample>&)>;
    /// Where pointer samples come from instead of the raw Input (null restores Input).
    static void SetProvider(Provider provider);
    /// This frame's samples: the provider's, or injected ones when a test has set them.
    static const std::vector<PointerSample>& Samples();
    /// The mouse or the first touch, if any pointer is present.
    static const PointerSample* Primary();
    /// Replaces this frame's samples (tests); they last until the next frame begins.
    static void Inject(std::vector<PointerSample> samples);
};

}  // namespace engine
