#pragma once
// Stacks the active children of a UI element in a column or a row, with spacing and
// padding, aligned inside the element. Children keep their own sizes.
#include "engine/core/Component.h"
#include "engine/render/Gui.h"

namespace engine {

class LayoutGroup final : public ComponentOf<LayoutGroup> {
public:
    enum class Axis { Vertical, Horizontal };
    Axis axis = Axis::Vertical;
    float spacing = 0;
    /// Padding inside the element, UI units.
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::MiddleCenter;

    /// Places the children now.
    void SetLayout();

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace engine
