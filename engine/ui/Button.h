#pragma once
// A control that raises its click callbacks when clicked by a pointer or submitted while
// selected.
#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public ComponentOf<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent<> onClick;

    /// Clicks the button as a player would: nothing happens unless it is interactable.
    void Press();
    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;

    /// Called for every button click in the game (the UI click sound lives here).
    static void SetClickSoundHook(std::function<void(Button&)> hook);
};

}  // namespace engine
