#include "engine/device/sdl/TextCache.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include <fmt/format.h>

namespace engine::sdl {
namespace {
constexpr std::uint64_t kIdleFrames = 300;
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)), boldFontPath_(std::move(boldFontPath)) {}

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
        error = fmt::format("font '{}' cannot be opened (set another with --font or COOPSHOT_FONT; Debian's "
                            "package fonts-dejavu-core provides the default)",
                            fontPath_);
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(boldFontPath_, ec)) boldFontPath_ = fontPath_;
    return true;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldFontPath_ : fontPath_).c_str(), pixelSize);
    if (font) fonts_[key] = font;
    return font;
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) {
    if (text.empty()) return {};
    // Built in a kept buffer: every label looks itself up every frame.
    key_.clear();
    fmt::format_to(std::back_inserter(key_), "{}|{}|{}|{}|{}", pixelSize, bold ? 1 : 0, wrapWidth,
                   static_cast<int>(align), text);
    const std::string& key = key_;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {};
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!s) return {};
    Rendered r{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (!r.texture) return {};
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    entries_[key] = Entry{r, frame_};
    return r;
}

bool TextCache::Measure(const std::string& text, int pixelSize, bool bold, int& w, int& h) {
    TTF_Font* font = Font(pixelSize, bold);
    return font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Clear() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.rendered.texture);
    entries_.clear();
}

}  // namespace engine::sdl
