#include "game/uikit/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/uikit/UiKit.h"

namespace game {

struct SaveNotice::Place {
    UiRect rect;
    bool onlyWhenFailing;
};

SaveNotice& SaveNotice::AddTo(engine::Scene& scene, engine::GameObject& parent) {
    return Build(scene, parent, {{{230, -70}, {400, 104}, AnchorAt(0, 1)}, false});
}

SaveNotice& SaveNotice::AddAlongTheBottom(engine::Scene& scene, engine::GameObject& parent) {
    // Below the result's plate, which leaves a band of the screen's height free at its foot.
    return Build(scene, parent, {{{0, 28}, {1000, 52}, AnchorAt(0.5f, 0)}, true});
}

SaveNotice& SaveNotice::Build(engine::Scene& scene, engine::GameObject& parent, const Place& place) {
    // The holder stays active and watches; the band inside it comes and goes.
    engine::GameObject& holder = UiElement(scene, "SaveNoticeHolder", parent, place.rect);
    engine::GameObject& shown = UiFill(scene, "SaveNotice", holder);
    auto& image = shown.AddComponent<engine::Image>();
    image.sprite = engine::SpriteLibrary::Blank();
    image.color = Palette::kRim;
    image.raycastTarget = false;
    auto& notice = holder.AddComponent<SaveNotice>();
    notice.band = &shown;
    notice.onlyWhenFailing_ = place.onlyWhenFailing;
    TextStyle style = CreamTitle(27);
    style.shadow = false;
    notice.label = &AddLabel(scene, "SaveNoticeText", shown, {{0, 0}, {-28, -8}, kStretch}, style);
    return notice;
}

bool SaveNotice::ProgressUnsaved() {
    const engine::PreferencesStore& store = engine::PlayerPrefs::Current();
    return !store.IsPersistent() || store.LastSaveFailed();
}

void SaveNotice::Start() { Follow(); }

void SaveNotice::Update() { Follow(); }

// Shown while progress is not saved, in the current language (the main menu can change it
// while the notice shows).
void SaveNotice::Follow() {
    const bool show = onlyWhenFailing_ ? engine::PlayerPrefs::Current().LastSaveFailed() : ProgressUnsaved();
    if (band && band->activeSelf() != show) band->SetActive(show);
    const GameManager* gm = GameManager::instance;
    if (!show || !gm || !label || gm->language.current() == shownLanguage_) return;
    shownLanguage_ = gm->language.current();
    label->text = gm->GetString("main_nosave");
}

}  // namespace game
