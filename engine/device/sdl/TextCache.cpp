/*
 * Renders strings through SDL_ttf into textures and keeps those textures for reuse. Get builds a
 * key from the text and what shapes its look; on a miss it takes a font from Font, renders the
 * glyphs, sends outlined or shadowed ones through Compose and uploads the result. A hit stamps the
 * entry with the frame counter that EndFrame advances, and EndFrame drops entries by that age, so
 * it belongs once in each frame. The cache owns its fonts and textures; a Rendered only borrows
 * its texture until the entry is dropped.
 */
#include "engine/device/sdl/TextCache.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine::sdl {
namespace {
constexpr std::uint64_t kIdleFrames = 300;

struct Layer {
    int dx, dy;
    SDL_Color color;
    float alpha;
};
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)), boldFontPath_(std::move(boldFontPath)) {}

// The renderer must still exist here: SDL frees a renderer's textures along with it, and Clear
// would then destroy them a second time.
TextCache::~TextCache() {
    Clear();
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

bool TextCache::Open(std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = fmt::format("the font library could not start: {}", TTF_GetError());
        return false;
    }
    if (!Font(24, false)) {
        error = fmt::format(
            "font '{}' cannot be opened (set another with --font or COOPSHOT_FONT; Debian's "
            "package fonts-dejavu-core provides the default)",
            fontPath_);
        return false;
    }
    std::error_code ec;
    // Without a bold file, bold labels use the regular face instead of failing.
    if (!std::filesystem::exists(boldFontPath_, ec)) boldFontPath_ = fontPath_;
    return true;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Clamping first lets all sizes below 4 share one font. Doubling leaves the low bit for the
    // weight: 24 regular is 48, 24 bold is 49.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldFontPath_ : fontPath_).c_str(), pixelSize);
    if (font) fonts_[key] = font;
    return font;
}

std::string_view TextCache::Clip(std::string_view text) {
    if (text.size() <= kMaxTextBytes) return text;
    // Here text[end] is the first byte left out, readable because the text is longer than the
    // limit. If a three-byte character starts at 4094, bytes 4096 and 4095 are continuation bytes,
    // so the cut moves back to 4094 and drops the character whole.
    std::size_t end = kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a character
    if (!warnedLong_) {
        warnedLong_ = true;
        Debug::Warning(fmt::format("a text of {} bytes is drawn cut to its first {} (\"{}...\")", text.size(), end,
                                   text.substr(0, std::min<std::size_t>(end, 40))));
    }
    return text.substr(0, end);
}

// Lays the white glyphs out as the label looks: the outline (four copies shifted by its
// width), the shadow, then the text, composed with "over" into a transparent picture.
SDL_Surface* TextCache::Compose(SDL_Surface* glyphs, const Style& style, int& offsetX, int& offsetY) {
    // Painted in this order, so the glyphs end up on top and the shadow covers the outline where
    // they meet.
    std::vector<Layer> layers;
    const int o = style.outline ? std::max(1, style.outlinePx) : 0;
    const int s = style.shadow ? std::max(1, style.shadowPx) : 0;
    if (style.outline)
        for (auto [dx, dy] : {std::pair{-o, 0}, {o, 0}, {0, -o}, {0, o}})
            layers.push_back({dx, dy, style.outlineColor, style.outlineColor.a / 255.0f});
    if (style.shadow) layers.push_back({s, s, SDL_Color{40, 24, 12, 255}, 0.6f});
    layers.push_back({0, 0, style.color, 1.0f});
    // The shadow falls right and down, so only the outline needs room on the left and top. An
    // outline of 1 with a shadow of 3 adds 1 pixel there and 3 on the other sides, and the offset
    // becomes -1, -1.
    const int left = o, top = o, right = std::max(o, s), bottom = std::max(o, s);
    const int w = glyphs->w + left + right, h = glyphs->h + top + bottom;
    offsetX = -left;
    offsetY = -top;

    // Premultiplied colour and alpha per pixel, layer over layer.
    std::vector<float> acc(static_cast<std::size_t>(w) * h * 4, 0.0f);
    for (const Layer& L : layers) {
        const float r = L.color.r / 255.0f, g = L.color.g / 255.0f, b = L.color.b / 255.0f;
        for (int y = 0; y < glyphs->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
            float* out = &acc[(static_cast<std::size_t>(y + top + L.dy) * w + left + L.dx) * 4];
            for (int x = 0; x < glyphs->w; ++x, out += 4) {
                // The glyphs are white, so only their alpha, the coverage, is read; the colour
                // comes from the layer.
                const float a = static_cast<float>(row[x] >> 24) / 255.0f * L.alpha;
                if (a <= 0) continue;
                const float keep = 1 - a;
                out[0] = r * a + out[0] * keep;
                out[1] = g * a + out[1] * keep;
                out[2] = b * a + out[2] * keep;
                out[3] = a + out[3] * keep;
            }
        }
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        const float* in = &acc[static_cast<std::size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x, in += 4) {
            const float a = in[3];
            if (a <= 0) {
                row[x] = 0;
                continue;
            }
            auto byte = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            // Dividing by alpha turns the premultiplied sums back into straight colour, which
            // SDL_BLENDMODE_BLEND expects: red 0.3 at alpha 0.6 is stored as 0.5, or 128.
            row[x] = byte(a) << 24 | byte(in[0] / a) << 16 | byte(in[1] / a) << 8 | byte(in[2] / a);
        }
    }
    return picture;
}

TextCache::Rendered TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, Align align,
                                   const Style& style) {
    if (text.empty()) return {};
    text = Clip(text);
    // Built in a kept buffer: every label looks itself up every frame.
    key_.clear();
    const SDL_Color c = style.color, e = style.outlineColor;
    // A bold, centred, white, unwrapped label of size 24 has a key beginning 24|1|0|1|ffffff|. The
    // colour's alpha is left out because the texture is made without it.
    fmt::format_to(std::back_inserter(key_), "{}|{}|{}|{}|{:02x}{:02x}{:02x}|", pixelSize, bold ? 1 : 0, wrapWidth,
                   static_cast<int>(align), c.r, c.g, c.b);
    if (style.outline)
        fmt::format_to(std::back_inserter(key_), "o{}:{:02x}{:02x}{:02x}{:02x}|", style.outlinePx, e.r, e.g, e.b, e.a);
    if (style.shadow) fmt::format_to(std::back_inserter(key_), "s{}|", style.shadowPx);
    key_.append(text);
    const std::string& key = key_;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {};
    // Alignment is a setting of the shared font, so it is set again before each render.
    TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
    const bool plain = !style.outline && !style.shadow;
    // A plain label is rendered in its colour directly; an outlined one is composed from white.
    const SDL_Color fg = plain ? SDL_Color{c.r, c.g, c.b, 255} : SDL_Color{255, 255, 255, 255};
    text_.assign(text);
    const bool wraps = wrapWidth > 0 || text_.find('\n') != std::string::npos;
    SDL_Surface* s = wraps ? TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), fg, static_cast<Uint32>(wrapWidth))
                           : TTF_RenderUTF8_Blended(font, text_.c_str(), fg);
    if (!s) return {};
    // Width and height stay those of the bare glyphs even when Compose enlarges the picture, so an
    // outline does not shift the layout.
    Rendered r{nullptr, s->w, s->h, 0, 0, s->w, s->h};
    if (!plain) {
        SDL_Surface* composed = Compose(s, style, r.offsetX, r.offsetY);
        SDL_FreeSurface(s);
        if (!composed) return {};
        s = composed;
        r.textureWidth = s->w;
        r.textureHeight = s->h;
    }
    r.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!r.texture) return {};
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    entries_[key] = Entry{r, frame_};
    return r;
}

bool TextCache::Measure(std::string_view text, int pixelSize, bool bold, int& w, int& h) {
    TTF_Font* font = Font(pixelSize, bold);
    text_.assign(Clip(text));
    return font && TTF_SizeUTF8(font, text_.c_str(), &w, &h) == 0;
}

int TextCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Sweeps run only every 60 frames, so an entry last used at frame 10 survives the one at
        // 300 (290 idle) and goes at 360 (350 idle).
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Fonts stay open for later labels; Rendered values handed out before this hold dead textures.
void TextCache::Clear() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.rendered.texture);
    entries_.clear();
}

}  // namespace engine::sdl
