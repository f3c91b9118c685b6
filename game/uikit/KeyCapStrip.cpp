/*
 * Turns a list of bindings into a row of drawn caps, reusing a fixed set of image and label pairs.
 * AddKeyCapStrip builds those pairs once and leaves them hidden; Show can then be called whenever
 * the bindings change, and each call sets the pictures, sizes, tints and positions afresh. The
 * strip's height drives both the cap widths and the choice of picture, so it has to be set before
 * Show runs.
 */
#include "game/uikit/KeyCapStrip.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/input/KeyLabels.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

/// The key cap drawn nearest the shape a cap needs, so its rounded corners stay round.
std::string CapSprite(const KeyLabel& label, float width, float height) {
    // Only these two pictures have longer variants; the others are used as they come.
    if (label.sprite != "art/ui/key_cap" && label.sprite != "art/ui/pad_pill") return label.sprite;
    const float aspect = width / height;
    if (label.sprite == "art/ui/pad_pill") return aspect > 2.6f ? "art/ui/pad_pill_long" : "art/ui/pad_pill";
    // At a height of 58, caps under 87 wide take the plain picture, those under 174 the wide one,
    // and the rest the long one.
    if (aspect < 1.5f) return "art/ui/key_cap";
    return aspect < 3.0f ? "art/ui/key_cap_wide" : "art/ui/key_cap_long";
}

/// Fixed keys are drawn a shade darker, as keys that cannot be changed.
constexpr engine::Color kFixedTint{0.80f, 0.76f, 0.70f, 1};

}  // namespace

// Works in two passes, because a strip that ends at its right edge needs the total width before
// its first cap can be placed. Bindings beyond the last place are dropped, and an empty list hides
// the whole row and returns 0.
float KeyCapStrip::Show(const std::vector<ShownBinding>& bindings) {
    float total = 0;
    std::vector<float> widths;
    std::vector<KeyLabel> labels;
    shown_ = 0;
    fixedShown_ = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const bool used = i < bindings.size();
        if (places[i].image) places[i].image->gameObject().SetActive(used);
        if (!used) continue;
        labels.push_back(KeyLabels::For(bindings[i]));
        widths.push_back(KeyLabels::CapWidth(labels.back(), height));
        // The gap is added only between caps, so the first one adds none.
        total += widths.back() + (shown_ > 0 ? gap : 0);
        ++shown_;
        if (bindings[i].fixed) ++fixedShown_;
    }
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    const float stripWidth = own ? own->sizeDelta.x : total;
    // Positions count from the strip's centre. With a strip 400 wide, caps of 58 and 100 and a gap
    // of 10, the total is 168: from the right, x starts at 32 and the last cap ends at 200.
    float x = fromRight ? stripWidth / 2 - total : -stripWidth / 2;
    for (int i = 0; i < shown_; ++i) {
        Place& p = places[static_cast<std::size_t>(i)];
        const KeyLabel& label = labels[static_cast<std::size_t>(i)];
        const float w = widths[static_cast<std::size_t>(i)];
        if (!p.image) continue;
        p.image->sprite = engine::SpriteLibrary::Load(CapSprite(label, w, height));
        p.image->preserveAspect = label.keepsShape;
        const bool fixed = allFixed || bindings[static_cast<std::size_t>(i)].fixed;
        p.image->color = fixed ? kFixedTint : engine::Color::white();
        auto& rt = *p.image->gameObject().GetComponent<engine::RectTransform>();
        rt.anchoredPosition = {x + w / 2, 0};
        rt.sizeDelta = {w, height};
        // The scale is written for unmirrored caps too, since this place may have shown a mirrored
        // one before.
        p.image->transform().SetLocalScale({label.mirrored ? -1.0f : 1.0f, 1, 1});
        if (p.label) {
            p.label->SetText(label.text);
            // Round face buttons carry their letter a little higher, on the button's top.
            auto& lrt = *p.label->gameObject().GetComponent<engine::RectTransform>();
            lrt.anchoredPosition = {0, label.keepsShape ? height * 0.06f : height * 0.05f};
            // A mirrored picture would mirror its label too; the mouse has none.
        }
        x += w + gap;
    }
    return total;
}

KeyCapStrip& AddKeyCapStrip(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Vector2 pos, engine::Vector2 size, int capacity, int fontSize, bool fromRight) {
    engine::GameObject& strip = UiElement(scene, name, parent, {pos, size});
    auto& caps = strip.AddComponent<KeyCapStrip>();
    caps.height = size.y;
    caps.fromRight = fromRight;
    for (int i = 0; i < capacity; ++i) {
        const std::string capName = name + "Cap" + std::to_string(i);
        engine::GameObject& cap = UiElement(scene, capName, strip, {{0, 0}, {size.y, size.y}});
        engine::Image& image = AddImage(cap, "art/ui/key_cap", false, Hits::PassThrough);
        engine::Text& label = AddLabel(scene, capName + "Label", cap, {{0, 0}, {0, -size.y * 0.2f}, kStretch},
                                       {.size = fontSize, .bold = true, .alignment = engine::TextAnchor::MiddleCenter});
        caps.places.push_back({&image, &label});
        // Hidden until Show has a binding for it.
        cap.SetActive(false);
    }
    return caps;
}

}  // namespace game
