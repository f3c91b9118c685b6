#include "game/services/AchievementNotice.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "game/core/GameManager.h"
#include "game/i18n/Translate.h"
#include "game/services/AchievementTexts.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kBoxSize{800, 124};

/// The places a notice may stand, in the order they are tried: first below the top row of a
/// level's display, then hard under the top edge, then above the bottom edge, then the
/// corners. Offsets are the box's middle from its anchor, UI units.
struct Slot {
    Vector2 anchor;
    Vector2 offset;
    /// A screen without room for the whole notice gets it smaller, in a corner.
    float scale = 1;
};
constexpr float kSmall = 0.72f;
constexpr float kEdge = kBoxSize.y / 2 + 8;
constexpr float kSide = kBoxSize.x / 2 + 16;
constexpr float kSmallEdge = kBoxSize.y * kSmall / 2 + 6;
constexpr float kSmallSide = kBoxSize.x * kSmall / 2 + 12;
constexpr Slot kSlots[] = {
    {{0.5f, 1}, {0, -230}},
    {{0.5f, 1}, {0, -kEdge}},
    {{0.5f, 0}, {0, kEdge}},
    {{0.5f, 0}, {0, 230}},
    {{0, 1}, {kSide, -kEdge}},
    {{1, 1}, {-kSide, -kEdge}},
    {{0, 0}, {kSide, kEdge}},
    {{1, 0}, {-kSide, kEdge}},
    {{0, 1}, {kSmallSide, -kSmallEdge}, kSmall},
    {{1, 1}, {-kSmallSide, -kSmallEdge}, kSmall},
    {{0, 0}, {kSmallSide, kSmallEdge}, kSmall},
    {{1, 0}, {-kSmallSide, kSmallEdge}, kSmall},
};

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

bool Under(const engine::GameObject* o, const engine::GameObject* root) {
    for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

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

void AchievementNotice::ShowInPlace(const Achievement& a) {
    queue_.clear();
    queue_.push_back(AchievementTexts::Name(a));
    Begin();
    elapsed_ = slideTime;
    Place(1);
}

void AchievementNotice::Clear() {
    queue_.clear();
    showing_ = false;
    if (box_) box_->SetActive(false);
}

void AchievementNotice::Begin() {
    if (!box_) Build();
    if (heading_) heading_->SetText(Translate("achievement_unlocked"));
    if (name_) name_->SetText(queue_.front());
    queue_.pop_front();
    elapsed_ = 0;
    showing_ = true;
    if (box_) box_->SetActive(true);
    ChooseSlot();
    Place(0);
    GameManager* gm = GameManager::instance;
    if (gm && gm->secondaryAudio && unlockSound) gm->secondaryAudio->PlayOneShot(*unlockSound);
}

std::vector<engine::Rect> AchievementNotice::Obstacles() const {
    // What a player reads or presses on the screens under the notice: every text shown and
    // every button face that is not a backdrop filling the window.
    std::vector<engine::Rect> out;
    const engine::Rect window{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    for (const engine::UiDrawItem& item : engine::UiDrawList::Build()) {
        if (!item.object || Under(item.object, canvas_.get())) continue;
        if (item.kind == engine::UiDrawItem::Kind::Text) {
            if (item.text.empty()) continue;
            out.push_back(engine::UiDrawList::TextRect(item));
            continue;
        }
        const auto* button = item.object->GetComponent<engine::Button>();
        if (!button || !button->isActiveAndEnabled() ||
            static_cast<const engine::Graphic*>(button->targetGraphic.get()) != item.graphic)
            continue;
        const engine::Rect& r = item.screenRect;
        if (r.x <= window.x && r.y <= window.y && r.xMax() >= window.xMax() && r.yMax() >= window.yMax()) continue;
        out.push_back(r);
    }
    return out;
}

void AchievementNotice::ChooseSlot() {
    engine::RectTransform* rt = boxRect_.get();
    if (!rt) return;
    const std::vector<engine::Rect> obstacles = Obstacles();
    float best = -1;
    for (const Slot& slot : kSlots) {
        rt->anchorMin = rt->anchorMax = slot.anchor;
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = slot.offset;
        rt->transform().SetLocalScale({slot.scale, slot.scale, 1});
        const engine::Rect r = rt->WorldRect();
        float covered = 0;
        for (const engine::Rect& o : obstacles) covered += OverlapArea(r, o);
        if (best < 0 || covered < best) {
            best = covered;
            slot_ = static_cast<int>(&slot - kSlots);
        }
        if (covered == 0) break;
    }
    rt->anchorMin = rt->anchorMax = kSlots[slot_].anchor;
    rt->transform().SetLocalScale({kSlots[slot_].scale, kSlots[slot_].scale, 1});
}

void AchievementNotice::Place(float in) {
    engine::RectTransform* rt = boxRect_.get();
    if (!rt) return;
    // In from the nearer edge, top or bottom, and out the same way.
    const Slot& slot = kSlots[slot_];
    const float away = kBoxSize.y * slot.scale;
    const Vector2 hidden{slot.offset.x, slot.anchor.y > 0.5f ? away : -away};
    rt->anchoredPosition = hidden + (slot.offset - hidden) * in;
}

void AchievementNotice::Build() {
    // Under this object rather than in the scene, so it lives as long as the game manager.
    engine::Scene& scene = gameObject().scene();
    engine::GameObject& canvas = scene.CreateObject("AchievementNoticeCanvas", &gameObject().transform());
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    canvas_ = &canvas;

    // Nothing on it takes pointer hits: shots and clicks go through to the scene.
    engine::GameObject& box =
        UiElement(scene, "AchievementNotice", canvas, {{0, kBoxSize.y}, kBoxSize, AnchorAt(0.5f, 1)});
    AddImage(box, "art/ui/achievement_notice", false, Hits::PassThrough);
    AddImage(UiElement(scene, "Trophy", box, {{-330, 0}, {80, 80}}), "art/ui/icon_achievements", true,
             Hits::PassThrough);
    heading_ =
        &AddLabel(scene, "Heading", box, {{50, 24}, {620, 40}},
                  {.size = 28, .color = Palette::kGold, .bold = true, .alignment = engine::TextAnchor::MiddleLeft});
    name_ =
        &AddLabel(scene, "Name", box, {{50, -20}, {620, 50}},
                  {.size = 34, .color = Palette::kCream, .bold = true, .alignment = engine::TextAnchor::MiddleLeft});
    box_ = &box;
    boxRect_ = box.GetComponent<engine::RectTransform>();
}

}  // namespace game
