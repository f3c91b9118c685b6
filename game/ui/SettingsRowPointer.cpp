#include "game/ui/SettingsRowPointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/ui/Settings.h"

namespace game {

void SettingsRowPointer::OnPointerEnter(const engine::PointerEventData& e) {
    // The mouse moves the one highlight as the keys do (a finger highlights by pressing).
    if (Settings* s = settings.get(); s && !e.isTouch) s->ChangeHighlight(row);
}

void SettingsRowPointer::OnPointerDown(const engine::PointerEventData&) {
    Settings* s = settings.get();
    if (!s) return;
    s->ChangeHighlight(row);
    if (option < 0 || !s->targetingSlider) return;
    const auto* gm = GameManager::instance;
    if (!gm) return;
    const auto& types = gm->aiming.offered;
    const auto wanted = static_cast<GameManager::TargetingType>(option);
    if (std::find(types.begin(), types.end(), wanted) != types.end())
        s->targetingSlider->SetValue(static_cast<float>(option));
}

void SettingsRowPointer::OnPointerUp(const engine::PointerEventData&) {
    Settings* s = settings.get();
    // Only a slider that was worked settles; a caption that was pressed changes nothing.
    if (!s || option >= 0 || !gameObject().GetComponent<engine::Slider>()) return;
    if (row == Settings::kSoundFxRow) s->SliderSoundFxDidChangeEnd();
    if (row == Settings::kTargetingRow && s->targetingSlider)
        s->targetingSlider->SetValue(s->NearestOfferedTargeting(s->targetingSlider->value()));
}

}  // namespace game
