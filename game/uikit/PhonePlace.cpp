#include "game/uikit/PhonePlace.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/uikit/ThumbSize.h"

namespace game {

PhonePlace& PhonePlace::AddTo(engine::GameObject& element, Place phone) {
    auto& p = element.AddComponent<PhonePlace>();
    if (auto* rt = element.GetComponent<engine::RectTransform>())
        p.tall = {rt->anchoredPosition, rt->sizeDelta, element.transform().localScale().x};
    // A button grown already (built in a phone's window) was laid out at its designed size.
    if (const auto* thumb = element.GetComponent<ThumbSize>()) {
        p.tall.pos = thumb->designedAt();
        p.tall.size = thumb->designed;
    }
    p.phone = phone;
    p.Apply();
    return p;
}

bool PhonePlace::ShortWindow() { return ThumbSize::ShortWindow(); }

void PhonePlace::Apply() {
    const int now = ShortWindow() ? 1 : 0;
    if (now == shown_) return;
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    shown_ = now;
    const Place& p = now ? phone : tall;
    rt->anchoredPosition = p.pos;
    rt->sizeDelta = p.size;
    gameObject().transform().SetLocalScale({p.scale, p.scale, 1});
    // A thumb's size is grown from the place now shown, in this frame already.
    if (auto* thumb = gameObject().GetComponent<ThumbSize>()) thumb->Fit();
}

}  // namespace game
