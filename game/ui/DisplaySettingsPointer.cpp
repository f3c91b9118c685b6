/*
 * Passes a press or click on to the page; without a page, or for a click without a step, nothing
 * happens.
 */
#include "game/ui/DisplaySettingsPointer.h"

#include "game/ui/DisplaySettings.h"

namespace game {

void DisplaySettingsPointer::OnPointerDown(const engine::PointerEventData&) {
    if (DisplaySettings* p = page.get()) p->Highlight(row);
}

void DisplaySettingsPointer::OnPointerClick(const engine::PointerEventData&) {
    if (DisplaySettings* p = page.get(); p && step != 0) p->ChangeRow(row, step > 0);
}

}  // namespace game
