#pragma once
// Lets a pointer (mouse or touch) work the settings rows: pressing on a row's caption or slider,
// or moving the mouse onto it, highlights that row; letting go of the sound slider plays the
// sample at its new volume; a dragged targeting slider settles on the nearest offered choice;
// pressing an option caption of the targeting row picks that choice.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class Settings;

class SettingsRowPointer final : public engine::ComponentOf<SettingsRowPointer>,
                                 public engine::IPointerEnterHandler,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler {
public:
    /// The screen's controller (scene reference).
    engine::Ref<Settings> settings;
    /// The row this element belongs to (Settings::kMusicRow ...).
    int row = 0;
    /// On an option caption: the targeting type it picks; -1 elsewhere.
    int option = -1;

    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
};

}  // namespace game
