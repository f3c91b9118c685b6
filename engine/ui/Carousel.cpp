#include "engine/ui/Carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Carousel::IndexOf(const GameObject* item) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (item && items[i].get() == item) return static_cast<int>(i);
    return -1;
}

GameObject* Carousel::ItemAt(int index) const {
    if (index < 0 || index >= itemCount()) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

int Carousel::Wrap(int index) const {
    const int n = itemCount();
    if (n == 0) return 0;
    if (bounded) return std::clamp(index, 0, n - 1);
    // A C++ remainder keeps the sign of the dividend, so n is added back: with five items, -1
    // stays -1, then becomes 4, the last item.
    return ((index % n) + n) % n;
}

/// The offset change that reaches `to`: the short way round on an unbounded carousel.
float Carousel::Delta(float from, float to) const {
    float d = to - from;
    const float n = static_cast<float>(itemCount());
    // With five items, going from 4 to 0 gives d = -4; round(-0.8) is -1, so d becomes 1, a single
    // step forward.
    if (!bounded && n > 0) d -= n * std::round(d / n);
    return d;
}

void Carousel::MoveToItem(int index, bool animate) {
    if (items.empty()) return;
    const int target = Wrap(index);
    // Tells Start that a move was already asked for, so startIndex does not override it.
    positioned_ = true;
    const bool changed = target != current_;
    current_ = target;
    if (animate && moveDuration > 0) {
        from_ = offset_;
        // Starts from where the row stands now, so a move can interrupt another without a jump.
        // Unbounded, to_ may leave the index range, such as 5 for item 0 of five.
        to_ = offset_ + Delta(offset_, static_cast<float>(target));
        elapsed_ = 0;
        moving_ = from_ != to_;
    } else {
        offset_ = from_ = to_ = static_cast<float>(target);
        moving_ = false;
    }
    Layout();
    if (changed) {
        UpdateButtons();
        // Comes last, with the index and arrows already updated, so a listener may ask for another
        // move.
        onIndexChanged.Invoke(current_);
    }
}

void Carousel::Next() {
    if (bounded && current_ >= itemCount() - 1) return;  // stays on the last item
    MoveToItem(current_ + 1);
}

void Carousel::Previous() {
    if (bounded && current_ <= 0) return;
    MoveToItem(current_ - 1);
}

void Carousel::DispatchItemClicked(int index) {
    if (GameObject* item = ItemAt(index)) onItemClicked.Invoke(index, item);
}

void Carousel::UpdateButtons() {
    const int n = itemCount();
    if (GameObject* next = nextButton.get()) next->SetActive(showButtons && n > 1 && (!bounded || current_ < n - 1));
    if (GameObject* back = backButton.get()) back->SetActive(showButtons && n > 1 && (!bounded || current_ > 0));
}

void Carousel::Start() {
    if (!positioned_)
        MoveToItem(startIndex, false);
    else
        Layout();
    UpdateButtons();
    // Arrow objects that are UI buttons scroll through their own clicks.
    if (GameObject* next = nextButton.get())
        if (auto* b = next->GetComponent<Button>()) b->onClick.AddListener([this] { Next(); });
    if (GameObject* back = backButton.get())
        if (auto* b = back->GetComponent<Button>()) b->onClick.AddListener([this] { Previous(); });
}

void Carousel::Update() {
    if (moving_) {
        elapsed_ += Time::deltaTime();
        const float p = moveDuration > 0 ? std::min(1.0f, elapsed_ / moveDuration) : 1.0f;
        offset_ = from_ + (to_ - from_) * EaseValue(ease, p);
        if (p >= 1) {
            moving_ = false;
            // Drops the full turns an unbounded move may have added (5 becomes 0 with five items),
            // so offset_ does not grow with every lap.
            offset_ = static_cast<float>(current_);
        }
        Layout();
    }
    if (handlePointerInput) HandlePointer();
}

void Carousel::Layout() {
    const Vector3 base = transform().position();
    const float n = static_cast<float>(itemCount());
    for (int i = 0; i < itemCount(); ++i) {
        GameObject* item = ItemAt(i);
        if (!item) continue;
        float d = static_cast<float>(i) - offset_;
        // Puts each item at its nearest place round the ring: with five items at offset 0, item 4
        // gets d = -1, just left of the centre.
        if (!bounded && n > 0) d -= n * std::round(d / n);
        const float x = d * spacing;
        // UI items and direct children are placed in their parent's space; only other objects need
        // the carousel's world x added.
        if (auto* rt = item->GetComponent<RectTransform>()) {
            rt->anchoredPosition.x = x;
        } else if (item->transform().parent() == &transform()) {
            Vector3 local = item->transform().localPosition();
            local.x = x;
            item->transform().SetLocalPosition(local);
        } else {
            Vector3 world = item->transform().position();
            world.x = base.x + x;
            item->transform().SetPosition(world);
        }
    }
}

bool Carousel::Hits(const GameObject& go, Vector2 screen) const {
    if (!go.activeInHierarchy()) return false;
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->WorldRect().Contains(screen);
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    for (SpriteRenderer* r : go.GetComponentsInChildren<SpriteRenderer>())
        if (r->enabled() && r->sprite && r->bounds().Contains(world)) return true;
    return false;
}

/// The item or world arrow under a screen point, topmost UI first.
GameObject* Carousel::HitAt(Vector2 screen) const {
    // A UI element over the carousel that belongs to none of its parts takes the tap.
    if (GameObject* ui = EventSystem::RaycastTop(screen)) {
        for (const Ref<GameObject>* part : {&nextButton, &backButton})
            if (part->get() && ui->transform().IsChildOf(part->get()->transform())) return nullptr;
        bool ours = false;
        for (const auto& item : items)
            if (item && (ui == item.get() || ui->transform().IsChildOf(item->transform()))) ours = true;
        if (!ours) return nullptr;
    }
    // Arrows with a Button are left out, as Start ties their clicks to Next and Previous and a hit
    // here would scroll twice.
    for (const Ref<GameObject>* arrow : {&nextButton, &backButton})
        if (GameObject* a = arrow->get(); a && !a->GetComponent<Button>() && Hits(*a, screen)) return a;
    for (const auto& item : items)
        if (item && Hits(*item, screen)) return item.get();
    return nullptr;
}

void Carousel::HandlePointer() {
    const PointerSample* p = PointerInput::Primary();
    if (!p) return;
    if (p->pressedThisFrame) {
        pressing_ = true;
        pressId_ = p->id;
        pressPos_ = p->position;
        pressTarget_.Reset(HitAt(p->position));
    }
    if (!p->releasedThisFrame || !pressing_ || p->id != pressId_) return;
    pressing_ = false;
    GameObject* target = pressTarget_.get();
    pressTarget_.Reset(nullptr);
    // A drag is a swipe, not a tap; a tap while the row still moves is ignored.
    if (!target || (p->position - pressPos_).magnitude() > tapSlop || HitAt(p->position) != target) return;
    if (target == nextButton.get()) return Next();
    if (target == backButton.get()) return Previous();
    if (moving_) return;
    const int index = IndexOf(target);
    if (index == current_)
        DispatchItemClicked(index);
    else if (index >= 0)
        MoveToItem(index);
}

void Carousel::RemapReferences(const ObjectMap& map) {
    for (auto& item : items) map.Remap(item);
    map.Remap(nextButton);
    map.Remap(backButton);
}

}  // namespace engine
