#pragma once
// Starts each frame with an empty immediate-mode GUI list.
#include "engine/core/EngineSystem.h"

namespace engine {

class GuiSystem final : public EngineSystem {
public:
    void BeginFrame() override;
};

}  // namespace engine
