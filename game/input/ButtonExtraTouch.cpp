#include "game/input/ButtonExtraTouch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace game {

void ButtonExtraTouch::OnSelect() { StartCoroutine(DeselectButton()); }

engine::Routine ButtonExtraTouch::DeselectButton() {
    co_await engine::WaitForSeconds(kDeselectDelay);
    auto* events = engine::EventSystem::current();
    // A selection that has meanwhile moved on (a key press) is someone else's to keep.
    if (events && events->currentSelectedGameObject() == &gameObject()) events->SetSelectedGameObject(nullptr);
}

}  // namespace game
