#include "game/layout/Contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/SpriteSampler.h"
#include "game/layout/LayoutCheck.h"

namespace game {
namespace {

using engine::Color;
using engine::Rect;
using engine::UiDrawItem;
using engine::UiDrawList;

// Layers below a text are gathered until this little of what lies under them still shows.
constexpr float kSeenThrough = 0.02f;
// The share of the drawn lines' box left out on each side: glyphs fill its middle.
constexpr float kBodyInset = 0.25f;

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

Color Over(Color top, float alpha, Color below) {
    return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
            top.b * alpha + below.b * (1 - alpha), 1};
}

float Area(const Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

Rect Intersection(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.xMax(), b.xMax()) - x, std::min(a.yMax(), b.yMax()) - y};
}

// The colour an image shows over `area` with its coverage there as alpha; empty when unknown.
std::optional<Color> LayerColour(const UiDrawItem& image, const Rect& area) {
    const Rect drawn = UiDrawList::ImageRect(image);
    const Rect cover = Intersection(drawn, area);
    if (Area(cover) <= 0 || Area(area) <= 0) return Color{0, 0, 0, 0};
    const float share = Area(cover) / Area(area);
    Color shown{1, 1, 1, 1};
    if (image.sprite && !image.sprite->file.empty()) {
        engine::SpriteSampler* sampler = engine::SpriteSampler::current();
        if (!sampler) return std::nullopt;
        Rect part{(cover.x - drawn.x) / drawn.width, (cover.y - drawn.y) / drawn.height, cover.width / drawn.width,
                  cover.height / drawn.height};
        if (image.flipX) part.x = 1 - part.xMax();
        if (image.flipY) part.y = 1 - part.yMax();
        const std::optional<Color> mean = sampler->Mean(*image.sprite, part);
        if (!mean) return std::nullopt;
        shown = *mean;
    }
    return Color{shown.r * image.color.r, shown.g * image.color.g, shown.b * image.color.b,
                 shown.a * image.color.a * share};
}

}  // namespace

float Contrast::Ratio(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<ContrastFinding> Contrast::Problems(const std::vector<UiDrawItem>& items) {
    std::vector<ContrastFinding> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& text = items[i];
        if (text.kind != UiDrawItem::Kind::Text || !engine::UiDrawList::IsVisible(text)) continue;
        // What the letters stand on: the middle of the drawn lines, where the glyphs' bodies are
        // (a small key cap's rim above and below the letter is not under it).
        const Rect lines = LayoutCheck::TextRect(text);
        const Rect area{lines.x + lines.width * kBodyInset, lines.y + lines.height * kBodyInset,
                        lines.width * (1 - 2 * kBodyInset), lines.height * (1 - 2 * kBodyInset)};
        if (Area(area) <= 0) continue;
        // The layers under the text, from the nearest down, until nothing below shows through.
        std::vector<Color> layers;
        float through = 1;
        bool known = true;
        for (std::size_t j = i; j-- > 0 && through > kSeenThrough;) {
            const UiDrawItem& below = items[j];
            if (below.kind != UiDrawItem::Kind::Image || !engine::UiDrawList::IsVisible(below)) continue;
            const std::optional<Color> layer = LayerColour(below, area);
            if (!layer) {
                known = false;
                break;
            }
            if (layer->a <= 0) continue;
            layers.push_back(*layer);
            through *= 1 - std::clamp(layer->a, 0.0f, 1.0f);
        }
        if (!known || through > kSeenThrough) continue;
        Color ground{0, 0, 0, 1};
        for (auto it = layers.rbegin(); it != layers.rend(); ++it)
            ground = Over(*it, std::clamp(it->a, 0.0f, 1.0f), ground);
        const Color colour = Over(text.color, std::clamp(text.color.a, 0.0f, 1.0f), ground);
        const Color against =
            text.outline ? Over(text.effectColor, std::clamp(text.effectColor.a, 0.0f, 1.0f), ground) : ground;
        const bool large = text.fontSize >= kLargePixels || (text.bold && text.fontSize >= kLargeBoldPixels);
        const float needed = large ? kLarge : kNormal;
        const float ratio = Ratio(colour, against);
        if (ratio + 0.005f < needed) out.push_back({&text, colour, against, ratio, needed});
    }
    return out;
}

}  // namespace game
