#include "game/services/AchievementNotice.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/i18n/Translate.h"
#include "game/services/AchievementTexts.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kBoxSize{800, 124};
/// The box's middle when in place, below the top row of a level's display.
constexpr float kInPlaceY = -230;
/// Out of sight above the top of the screen.
constexpr float kHiddenY = kBoxSize.y;

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

AchievementNotice* AchievementNotice::Find() {
    return GameManager::instance ? GameManager::instance->gameObject().GetComponent<AchievementNotice>() : nullptr;
}

void AchievementNotice::Show(const Achievement& a) { queue_.push_back(AchievementTexts::Name(a)); }

void AchievementNotice::Hold() {
    if (held_) return;
    held_ = true;
    sceneChange_ = engine::SceneManager::sceneChanging().Subscribe([this](const std::string&) { Release(); });
}

void AchievementNotice::Release() {
    if (!held_) return;
    held_ = false;
    if (engine::SceneManager::current()) engine::SceneManager::sceneChanging().Unsubscribe(sceneChange_);
    sceneChange_ = 0;
}

void AchievementNotice::OnDestroy() { Release(); }

float AchievementNotice::shown() const {
    if (!showing_) return 0;
    const float out = slideTime + holdTime;
    if (elapsed_ < slideTime) return EaseOut(elapsed_ / slideTime);
    if (elapsed_ < out) return 1;
    return 1 - EaseOut(std::min(1.0f, (elapsed_ - out) / slideTime));
}

void AchievementNotice::Update() {
    // A copy of the manager object made by a reloaded scene stands down.
    if (GameManager::instance && &GameManager::instance->gameObject() != &gameObject()) return;
    if (!showing_) {
        if (queue_.empty() || held_) return;
        Begin();
    }
    // Held while coming in or in place: straight on to the slide out, from where it stands.
    if (const float out = slideTime + holdTime; held_ && elapsed_ < out) elapsed_ = out + slideTime * (1 - shown());
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (elapsed_ >= 2 * slideTime + holdTime) {
        showing_ = false;
        if (box_) box_->SetActive(false);
        if (!queue_.empty() && !held_) Begin();
        return;
    }
    Place(shown());
}

void AchievementNotice::Begin() {
    if (!box_) Build();
    if (heading_) heading_->SetText(Translate("achievement_unlocked"));
    if (name_) name_->SetText(queue_.front());
    queue_.pop_front();
    elapsed_ = 0;
    showing_ = true;
    if (box_) box_->SetActive(true);
    Place(0);
    GameManager* gm = GameManager::instance;
    if (gm && gm->secondaryAudio && unlockSound) gm->secondaryAudio->PlayOneShot(*unlockSound);
}

void AchievementNotice::Place(float in) {
    if (engine::RectTransform* rt = boxRect_.get()) rt->anchoredPosition = {0, kHiddenY + (kInPlaceY - kHiddenY) * in};
}

void AchievementNotice::Build() {
    // Under this object rather than in the scene, so it lives as long as the game manager.
    engine::Scene& scene = gameObject().scene();
    engine::GameObject& canvas = scene.CreateObject("AchievementNoticeCanvas", &gameObject().transform());
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    canvas_ = &canvas;

    // Nothing on it takes pointer hits: shots and clicks go through to the scene.
    engine::GameObject& box = UiElement(scene, "AchievementNotice", canvas, {{0, kHiddenY}, kBoxSize, AnchorAt(0.5f, 1)});
    AddImage(box, "art/ui/achievement_notice", false, Hits::PassThrough);
    AddImage(UiElement(scene, "Trophy", box, {{-330, 0}, {80, 80}}), "art/ui/icon_achievements", true, Hits::PassThrough);
    heading_ = &AddLabel(scene, "Heading", box, {{50, 24}, {620, 40}},
                         {.size = 28, .color = Palette::kGold, .bold = true, .alignment = engine::TextAnchor::MiddleLeft});
    name_ = &AddLabel(scene, "Name", box, {{50, -20}, {620, 50}},
                      {.size = 34, .color = Palette::kCream, .bold = true, .alignment = engine::TextAnchor::MiddleLeft});
    box_ = &box;
    boxRect_ = box.GetComponent<engine::RectTransform>();
}

}  // namespace game
