/*
 * Builds the labels shown over a watched replay and keeps the state line current. Create puts a
 * canvas in the persistent scene, so it outlives scene changes, and returns it; the caller passes
 * that canvas to Update, which finds the state label by name and rewrites it. No reference to the
 * overlay is held here.
 */
#include "game/replay/WatchOverlay.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/Translate.h"
#include "game/uikit/UiKit.h"

namespace game::replay {
namespace {

// Create names the label with this and Update looks it up by it.
constexpr const char* kStateLabel = "ReplayState";
constexpr const char* kHintLabel = "ReplayHint";
// Above every screen of a run.
constexpr int kOverlayOrder = 950;

// Looks at direct children only, so the label must stay right under the canvas. Gives null without
// an overlay or a match.
engine::Text* Label(engine::GameObject* overlay, const char* name) {
    if (!overlay) return nullptr;
    for (engine::Transform* child : overlay->transform().children())
        if (child->gameObject().name == name) return child->gameObject().GetComponent<engine::Text>();
    return nullptr;
}

}  // namespace

engine::GameObject& WatchOverlay::Create() {
    engine::Scene& scene = engine::SceneManager::persistentScene();
    engine::GameObject& canvas = AddCanvas(scene, "ReplayOverlay", kOverlayOrder);
    // Low in the middle, clear of the score, the clock, the weapons and the pause button.
    engine::Text& state = AddLabel(scene, kStateLabel, canvas, {{0, 96}, {900, 64}, AnchorAt(0.5f, 0)}, CreamTitle(48));
    // The keys stand on a dark band, so they read over splats and a bright sky alike.
    auto& band = UiElement(scene, "ReplayHintBand", canvas, {{0, 40}, {1160, 50}, AnchorAt(0.5f, 0)})
                     .AddComponent<engine::Image>();
    band.sprite = engine::SpriteLibrary::Blank();
    band.color = Palette::kBand;
    band.raycastTarget = false;
    engine::Text& hint = AddLabel(scene, kHintLabel, canvas, {{0, 40}, {1100, 44}, AnchorAt(0.5f, 0)},
                                  {.size = 28, .color = Palette::kCream, .outline = true, .effect = Palette::kRim});
    // Neither label may take pointer hits, or it would swallow the run's recorded clicks beneath
    // it.
    state.raycastTarget = false;
    hint.raycastTarget = false;
    hint.text = Translate("replay_watch_keys");
    // Fills the state label at once, so it is not blank before the first update.
    Update(&canvas, false, false, 1);
    return canvas;
}

// Does nothing when the overlay is null or has lost its label.
void WatchOverlay::Update(engine::GameObject* overlay, bool paused, bool ended, int speed) {
    engine::Text* state = Label(overlay, kStateLabel);
    if (!state) return;
    const std::string title = Translate("replay_title");
    // The end wins over a pause, so a run that is both ended and paused shows as ended.
    std::string text = ended    ? Translate("replay_ended")
                       : paused ? title + " – " + Translate("replay_paused")
                                : fmt::format("{}  ×{}", title, speed);
    // The text is assigned only when it differs, which lets this be called every frame.
    if (state->text != text) state->text = std::move(text);
}

}  // namespace game::replay
