/*
 * Saves the drawn frame on request and shows a fading notice about the outcome. Request only sets
 * a flag; AfterDraw acts on it once the frame is complete, so Take reads finished pixels. Take
 * leaves its result in notice_ and noticeSince_, which DrawNotice reads on each later frame until
 * the time is up.
 */
#include "engine/device/sdl/ScreenshotKey.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/device/sdl/ScreenshotFolder.h"
#include "engine/device/sdl/SdlRenderer.h"

namespace engine::sdl {
namespace {

// The path as a player would type it: ~/Pictures/... rather than /home/name/Pictures/...
std::string Shown(const std::filesystem::path& file) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return file.string();
    const auto inside = file.lexically_relative(home);
    // The comparison goes by path parts, not characters. With home /home/me,
    // /home/me/Pictures/a.png gives Pictures/a.png, while /home/mel/a.png gives ../mel/a.png and
    // is shown in full.
    if (inside.empty() || *inside.begin() == "..") return file.string();
    return (std::filesystem::path("~") / inside).string();
}

}  // namespace

void ScreenshotKey::AfterDraw(SdlRenderer& renderer) {
    if (requested_) {
        // Cleared before the attempt, so a failed save is not retried on every frame.
        requested_ = false;
        Take(renderer);
    }
    DrawNotice(renderer);
}

void ScreenshotKey::Take(SdlRenderer& renderer) {
    const auto folder = ScreenshotFolder::Choose(ScreenshotFolder::FromEnvironment(dataDir_));
    std::string error;
    if (folder.empty()) {
        error = "no pictures folder and no data folder is known";
    } else {
        std::error_code ec;
        // The result is not looked at here; whether the shot succeeded is decided by SavePng,
        // whose message reaches the notice.
        std::filesystem::create_directories(folder, ec);
        const auto file = ScreenshotFolder::NewFile(folder, std::time(nullptr));
        if (renderer.SavePng(file.string(), error)) {
            lastFile_ = file;
            notice_ = noticeText_(Shown(file));
            noticeSince_ = SDL_GetTicks64();
            Debug::Log("Screenshot saved: " + file.string());
            return;
        }
    }
    Debug::Warning("screenshot not saved: " + error);
    // lastFile_ is left alone on failure and still names the previous successful shot.
    notice_ = "Screenshot not saved: " + error;
    noticeSince_ = SDL_GetTicks64();
}

void ScreenshotKey::DrawNotice(SdlRenderer& renderer) {
    if (notice_.empty()) return;
    const double age = static_cast<double>(SDL_GetTicks64() - noticeSince_) / 1000.0;
    if (age >= kNoticeSeconds) {
        notice_.clear();
        return;
    }
    SDL_Renderer* r = renderer.renderer();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // Stays at 1 until 2.0 seconds, then falls in a straight line: 0.5 at 2.25 seconds, 0 at 2.5.
    const double fade = std::clamp((kNoticeSeconds - age) / 0.5, 0.0, 1.0);
    // A 1080-pixel-high output gives size 30; below 504 the floor of 14 takes over.
    const int size = std::max(14, h / 36);
    // Wrapped text comes back as wide as the wrap width, so only a line too long for the screen wraps.
    const int maxWidth = w * 9 / 10;
    int textWidth = 0, textHeight = 0;
    // A failed measurement counts as too long, so the text is wrapped rather than risk running off
    // the screen.
    const bool wrap = !renderer.text().Measure(notice_, size, false, textWidth, textHeight) || textWidth > maxWidth;
    const auto text = renderer.text().Get(notice_, size, false, wrap ? maxWidth : 0, TextCache::Align::Center);
    if (!text.texture) return;
    const int pad = size * 2 / 3;
    // Centred across and a thirtieth of the height from the top. At size 30 the padding is 20 at
    // each side, but 10 above and below.
    const SDL_Rect box{(w - text.width) / 2 - pad, h / 30, text.width + 2 * pad, text.height + pad};
    const SDL_Rect words{box.x + pad, box.y + pad / 2, text.width, text.height};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // The outline brown of the game's art, nearly opaque, so the words read on any scene.
    SDL_SetRenderDrawColor(r, 0x3b, 0x24, 0x12, static_cast<Uint8>(220 * fade));
    SDL_RenderFillRect(r, &box);
    // SDL keeps these modulations on the texture, so both are set on each draw.
    SDL_SetTextureColorMod(text.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(text.texture, static_cast<Uint8>(255 * fade));
    SDL_RenderCopy(r, text.texture, nullptr, &words);
}

}  // namespace engine::sdl
