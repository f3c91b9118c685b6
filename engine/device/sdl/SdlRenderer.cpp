#include "engine/device/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine::sdl {
namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath)
    : renderer_(renderer), sprites_(renderer), text_(renderer, std::move(fontPath), std::move(boldFontPath)) {}

void SdlRenderer::OnResize() { sprites_.Clear(); }

void SdlRenderer::ReleaseTextures() {
    sprites_.Clear();
    text_.Clear();
}

void SdlRenderer::Render() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    DrawWorld();
    DrawUi();
    DrawGui();
    if (afterDraw_) afterDraw_();
}

void SdlRenderer::EndFrame() {
    sprites_.EndFrame();
    text_.EndFrame();
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const SDL_FRect& dst, float angle, SDL_FPoint* centre, bool flipX,
                             bool flipY, Color color) {
    if (color.a <= 0.0f) return;
    SDL_Texture* tex = sprites_.Get(sprite, dst.w, dst.h);
    if (!tex && sprite.file.empty()) {
        // A blank sprite is a coloured rectangle; an opaque one is a plain fill (the software
        // renderer blends a "blended" fill pixel by pixel even at full alpha).
        const Uint8 a = Byte(color.a);
        SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), a);
        SDL_RenderFillRectF(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!tex) return;
    SDL_SetTextureColorMod(tex, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(tex, Byte(color.a));
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect at = dst;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (std::fabs(at.w - static_cast<float>(tw)) <= 1.0f && std::fabs(at.h - static_cast<float>(th)) <= 1.0f) {
        // Within a pixel of the raster: copy it unscaled onto whole pixels (a scaled copy
        // costs a filtered pass and a temporary surface in the software renderer).
        at = {std::round(dst.x), std::round(dst.y), static_cast<float>(tw), static_cast<float>(th)};
        if (centre) *centre = {centre->x + dst.x - at.x, centre->y + dst.y - at.y};  // the pivot stays put
    }
    SDL_RenderCopyExF(renderer_, tex, nullptr, &at, angle, centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawWorld() {
    RenderList::Collect(items_);
    const float screenH = static_cast<float>(Screen::height());
    for (Camera* cam : Camera::allCameras()) {
        const Rect px = cam->pixelRect();
        SDL_Rect clip{static_cast<int>(px.x), static_cast<int>(screenH - px.y - px.height), static_cast<int>(px.width),
                      static_cast<int>(px.height)};
        SDL_RenderSetClipRect(renderer_, &clip);
        const Color bg = cam->backgroundColor;
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        // The background is opaque: a plain fill, not a per-pixel blend of the whole view.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const Rect view = cam->ViewWorldRect();
        const float scale = px.height / (2.0f * cam->orthographicSize);  // pixels per world unit
        for (const RenderItem& item : items_) {
            const Rect& r = item.worldRect;
            if (r.x > view.xMax() + 2 || r.xMax() < view.x - 2 || r.y > view.yMax() + 2 || r.yMax() < view.y - 2)
                if (item.rotation == 0) continue;
            const Vector3 topLeft = cam->WorldToScreenPoint({r.x, r.yMax(), 0});
            SDL_FRect dst{topLeft.x, screenH - topLeft.y, r.width * scale, r.height * scale};
            const Vector3 pivot = cam->WorldToScreenPoint({item.pivot.x, item.pivot.y, 0});
            SDL_FPoint centre{pivot.x - dst.x, (screenH - pivot.y) - dst.y};
            // SDL turns clockwise on a y-down screen; the world turns counter-clockwise.
            DrawSprite(*item.sprite, dst, -item.rotation, &centre, item.flipX, item.flipY, item.color);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawUi() {
    UiDrawList::Build(ui_);
    const float screenH = static_cast<float>(Screen::height());
    for (const UiDrawItem& item : ui_) {
        const Rect& r = item.screenRect;
        SDL_FRect dst{r.x, screenH - r.y - r.height, r.width, r.height};
        if (item.kind == UiDrawItem::Kind::Image) {
            if (item.preserveAspect && item.sprite && item.sprite->size.x > 0 && item.sprite->size.y > 0) {
                const float aspect = item.sprite->size.x / item.sprite->size.y;
                if (dst.w / dst.h > aspect) {
                    const float w = dst.h * aspect;
                    dst.x += (dst.w - w) / 2;
                    dst.w = w;
                } else {
                    const float h = dst.w / aspect;
                    dst.y += (dst.h - h) / 2;
                    dst.h = h;
                }
            }
            const Sprite& sprite = item.sprite ? *item.sprite : *SpriteLibrary::Blank();
            DrawSprite(sprite, dst, -item.rotation, nullptr, item.flipX, item.flipY, item.color);
        } else {
            if (item.outline) {
                Color rim = item.effectColor;
                rim.a *= item.color.a;
                const float o = std::max(1.0f, item.fontSize / 18.0f);
                for (auto [dx, dy] : {std::pair{-o, 0.0f}, {o, 0.0f}, {0.0f, -o}, {0.0f, o}}) {
                    SDL_FRect off{dst.x + dx, dst.y + dy, dst.w, dst.h};
                    DrawText(item.text, item.fontSize, item.bold, rim, off, static_cast<int>(item.alignment), true, false);
                }
            }
            DrawText(item.text, item.fontSize, item.bold, item.color, dst, static_cast<int>(item.alignment), true,
                     item.shadow);
        }
    }
}

void SdlRenderer::DrawText(const std::string& text, int size, bool bold, Color color, const SDL_FRect& box, int align,
                           bool wrap, bool shadow) {
    if (text.empty() || color.a <= 0) return;
    auto r = text_.Get(text, size, bold, wrap ? static_cast<int>(box.w) : 0,
                       static_cast<TextCache::Align>(static_cast<int>(align) % 3));
    if (!r.texture) return;
    const int col = align % 3, row = align / 3;  // TextAnchor order: upper/middle/lower x left/centre/right
    float x = box.x + (col == 0 ? 0 : col == 1 ? (box.w - r.width) / 2 : box.w - r.width);
    float y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - r.height) / 2 : box.h - r.height);
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(r.width), static_cast<float>(r.height)};
    if (shadow) {
        SDL_FRect sh = dst;
        const float off = std::max(1.0f, size / 16.0f);
        sh.x += off;
        sh.y += off;
        SDL_SetTextureColorMod(r.texture, 40, 24, 12);
        SDL_SetTextureAlphaMod(r.texture, Byte(color.a * 0.6f));
        SDL_RenderCopyF(renderer_, r.texture, nullptr, &sh);
    }
    SDL_SetTextureColorMod(r.texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(r.texture, Byte(color.a));
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

void SdlRenderer::DrawGui() {
    for (const GuiCommand& c : Gui::commands()) {
        SDL_FRect dst{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
        switch (c.kind) {
            case GuiCommand::Kind::Texture:
                if (c.sprite) DrawSprite(*c.sprite, dst, 0, nullptr, false, false, c.color);
                break;
            case GuiCommand::Kind::Box:
                DrawSprite(*SpriteLibrary::Blank(), dst, 0, nullptr, false, false, c.color);
                break;
            case GuiCommand::Kind::Label:
                DrawText(c.text, c.fontSize, false, c.color, dst, static_cast<int>(c.alignment), true, false);
                break;
        }
    }
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
        error = fmt::format("{}: cannot be written ({})", path, IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::sdl
