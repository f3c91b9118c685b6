/*
 * Builds a warning band and keeps its text in the game's current language. AddTo makes the band
 * and label, Start hides the band if preferences are persistent, and Update fetches the text
 * whenever the language differs from the one last shown.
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

SaveNotice& SaveNotice::AddTo(engine::Scene& scene, engine::GameObject& parent) {
    engine::GameObject& band = UiElement(scene, "SaveNotice", parent, {{230, -70}, {400, 104}, AnchorAt(0, 1)});
    auto& image = band.AddComponent<engine::Image>();
    image.sprite = engine::SpriteLibrary::Blank();
    image.color = Palette::kRim;
    // The band is only information, so pointer hits pass through it.
    image.raycastTarget = false;
    auto& notice = band.AddComponent<SaveNotice>();
    TextStyle style = CreamTitle(27);
    style.shadow = false;
    notice.label = &AddLabel(scene, "SaveNoticeText", band, {{0, 0}, {-28, -16}, kStretch}, style);
    return notice;
}

void SaveNotice::Start() {
    if (engine::PlayerPrefs::Current().IsPersistent()) gameObject().SetActive(false);
}

// The main menu can change the language while it shows; the notice follows.
void SaveNotice::Update() {
    // Without a game manager or label nothing is recorded, so the text is still fetched once both
    // exist.
    const GameManager* gm = GameManager::instance;
    if (!gm || !label || gm->currentLang == shownLanguage_) return;
    shownLanguage_ = gm->currentLang;
    label->text = gm->GetString("main_nosave");
}

}  // namespace game
