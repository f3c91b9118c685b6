/*
 * Builds a notice band and keeps its visibility and text in step with the state of the preferences
 * store. Start and Update both run Follow, so the band is right from the first frame and reacts
 * when saving fails or recovers later.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/uikit/UiKit.h"

namespace game {

// The offset is measured from the anchored edge: -70 reaches down from the top (1), while 70
// reaches up from the bottom (0).
SaveNotice& SaveNotice::AddTo(engine::Scene& scene, engine::GameObject& parent) { return Build(scene, parent, -70, 1); }

SaveNotice& SaveNotice::AddAtLowerLeft(engine::Scene& scene, engine::GameObject& parent) {
    return Build(scene, parent, 70, 0);
}

SaveNotice& SaveNotice::Build(engine::Scene& scene, engine::GameObject& parent, float y, float anchorY) {
    // The holder stays active and watches; the band inside it comes and goes.
    engine::GameObject& holder = UiElement(scene, "SaveNoticeHolder", parent, {{230, y}, {400, 104}, AnchorAt(0, anchorY)});
    engine::GameObject& shown = UiFill(scene, "SaveNotice", holder);
    auto& image = shown.AddComponent<engine::Image>();
    image.sprite = engine::SpriteLibrary::Blank();
    image.color = Palette::kRim;
    // The band must not catch pointer hits meant for controls beneath it.
    image.raycastTarget = false;
    auto& notice = holder.AddComponent<SaveNotice>();
    notice.band = &shown;
    TextStyle style = CreamTitle(27);
    style.shadow = false;
    notice.label = &AddLabel(scene, "SaveNoticeText", shown, {{0, 0}, {-28, -16}, kStretch}, style);
    return notice;
}

// True for a store that does not persist at all, and for a persistent one whose latest save
// failed.
bool SaveNotice::ProgressUnsaved() {
    const engine::PreferencesStore& store = engine::PlayerPrefs::Current();
    return !store.IsPersistent() || store.LastSaveFailed();
}

void SaveNotice::Start() { Follow(); }

void SaveNotice::Update() { Follow(); }

// Shown while progress is not saved, in the current language (the main menu can change it
// while the notice shows).
void SaveNotice::Follow() {
    const bool show = ProgressUnsaved();
    if (band && band->activeSelf() != show) band->SetActive(show);
    const GameManager* gm = GameManager::instance;
    if (!show || !gm || !label || gm->currentLang == shownLanguage_) return;
    // Remembered so the text is fetched only when the language differs from the one shown; a
    // change made while hidden is picked up at the next showing.
    shownLanguage_ = gm->currentLang;
    label->text = gm->GetString("main_nosave");
}

}  // namespace game
