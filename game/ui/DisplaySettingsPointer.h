#pragma once
// Lets a pointer (mouse or touch) work a row of the display & access page: a press on the
// row's caption highlights it; a click on an arrow steps the value that way, and a click on the
// value itself steps it forwards.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class DisplaySettings;

class DisplaySettingsPointer final : public engine::ComponentOf<DisplaySettingsPointer>,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerClickHandler {
public:
    engine::Ref<DisplaySettings> page;
    int row = 0;
    /// +1 / -1: this element steps the value; 0: it only highlights the row.
    int step = 0;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;
};

}  // namespace game
