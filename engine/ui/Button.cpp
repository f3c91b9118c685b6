/*
 * Turns pointer clicks and submits into one press, which does nothing unless the button is
 * interactable and runs the shared hook before the button's own listeners.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {
std::function<void(Button&)>& clickHook() {
    static std::function<void(Button&)> hook;
    return hook;
}
}  // namespace

void Button::SetClickSoundHook(std::function<void(Button&)> hook) { clickHook() = std::move(hook); }

void Button::Press() {
    if (!IsInteractable()) return;
    if (clickHook()) clickHook()(*this);
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }
void Button::OnSubmit() { Press(); }

}  // namespace engine
