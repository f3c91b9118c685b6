#include "engine/device/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/core/Debug.h"
#include "engine/core/FrameStats.h"
#include "engine/device/sdl/BlendFill.h"
#include "engine/device/sdl/SystemMemory.h"
#include "engine/device/sdl/TurnedBlit.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"

namespace engine::sdl {
namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color Opaque(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), 255}; }

// Where a UI image lands on the screen (top-left origin), its proportions kept if it asks.
SDL_FRect ImageRect(const UiDrawItem& item, float screenH) {
    const Rect r = UiDrawList::ImageRect(item);
    return {r.x, screenH - r.y - r.height, r.width, r.height};
}

// The whole pixels a copy or fill of `r` is sure to paint: SDL's software renderer truncates
// a float rectangle's corner and size, others round its edges; either way these are painted.
SDL_Rect Painted(const SDL_FRect& r) {
    const int x0 = std::max(static_cast<int>(r.x), static_cast<int>(std::ceil(r.x)));
    const int y0 = std::max(static_cast<int>(r.y), static_cast<int>(std::ceil(r.y)));
    const int x1 = std::min(static_cast<int>(r.x) + static_cast<int>(r.w), static_cast<int>(std::floor(r.x + r.w)));
    const int y1 = std::min(static_cast<int>(r.y) + static_cast<int>(r.h), static_cast<int>(std::floor(r.y + r.h)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath)
    : renderer_(renderer), sprites_(renderer), text_(renderer, std::move(fontPath), std::move(boldFontPath)) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool SdlRenderer::Open(std::string& error) {
    if (!text_.Open(error)) return false;
    measurer_.Install();
    return true;
}

void SdlRenderer::OnResize() {
    layerValid_ = false;
    sprites_.Clear();
    firstFrame_ = true;
}

void SdlRenderer::SceneUnloading() {
    firstFrame_ = true;
    sceneChanged_ = true;
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerValid_ = false;
    FrameStats::Instance().MarkSceneChange();
}

void SdlRenderer::ReleaseTextures() {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerValid_ = false;
    sprites_.Shutdown();
    text_.Clear();
}

void SdlRenderer::FitHeldScreen() {
    const bool held = Screen::sizeHeld();
    const int w = held ? Screen::width() : 0, h = held ? Screen::height() : 0;
    if (held == fitted_ && w == fittedW_ && h == fittedH_) return;
    fitted_ = held;
    fittedW_ = w;
    fittedH_ = h;
    // A held screen is drawn at its own size and scaled into the window, centred.
    SDL_RenderSetLogicalSize(renderer_, w, h);
    if (!held) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    }
    OnResize();
}

void SdlRenderer::Render() {
    FitHeldScreen();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (fitted_) {
        w = Screen::width();
        h = Screen::height();
    }
    view_ = {0, 0, w, h};
    RenderList::Collect(items_);
    // Transparent elements too: they take pointer hits, and the list serves the hit test.
    UiDrawList::Build(ui_, true);
    if (firstFrame_) {
        // List what this frame shows, rasterise it all at once on the workers, then draw.
        pass_ = Pass::List;
        requests_.clear();
        DrawAll();
        sprites_.Prepare(requests_);
        if (sceneChanged_) {
            // The scene before is gone: its art goes, and the memory it held with it.
            sprites_.ReleaseUnprepared();
            text_.Clear();
            TrimFreedMemory();
            sceneChanged_ = false;
        }
        QueueHidden();
        firstFrame_ = false;
    }
    pass_ = Pass::Draw;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The bands beside a held screen take the backdrop of the view behind everything.
    band_ = {0, 0, 0, 255};
    if (fitted_ && !Camera::allCameras().empty()) band_ = Opaque(Camera::allCameras().front()->backgroundColor);
    clip_ = view_;
    // The window is cleared only where nothing opaque covers it (see Settle).
    clearPending_ = true;
    blendedPixels_ = 0;
    filledPixels_ = 0;
    DrawAll();
    Settle(nullptr);
    if (overlay_) DrawOverlay();
    if (afterDraw_) afterDraw_();
    // The pointer is tested against what the player sees: this frame's list, until it changes.
    UiDrawList::Publish(ui_);
    ReportCounts();
    const double windowPixels = static_cast<double>(view_.w) * view_.h;
    if (windowPixels > 0) {
        FrameStats::Instance().CountPerFrame("blended_screens_per_frame", blendedPixels_ / windowPixels);
        FrameStats::Instance().CountPerFrame("cleared_screens_per_frame", filledPixels_ / windowPixels);
    }
}

void SdlRenderer::Settle(const SDL_Rect* cover) {
    if (!clearPending_ && !fillPending_) return;
    // A camera's fill that reaches every edge of the window stands for the clear.
    // (Not beside a held screen: the bands lie outside every draw.)
    const bool clearCovered = !fitted_ && (fillPending_ ? Contains(fill_, view_) : cover && Contains(*cover, view_));
    const bool fillCovered = fillPending_ && cover && Contains(*cover, fill_);
    if (clearPending_ && !clearCovered) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, band_.r, band_.g, band_.b, 255);
        SDL_RenderClear(renderer_);
        filledPixels_ += static_cast<double>(view_.w) * view_.h;
        if (fillPending_) SDL_RenderSetClipRect(renderer_, &fill_);
    }
    clearPending_ = false;
    if (fillPending_ && !fillCovered) {
        SDL_SetRenderDrawColor(renderer_, fillColor_.r, fillColor_.g, fillColor_.b, 255);
        // The background is opaque: a plain fill, not a per-pixel blend of the whole view.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &fill_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        filledPixels_ += static_cast<double>(fill_.w) * fill_.h;
    }
    fillPending_ = false;
}

void SdlRenderer::Painting(const SDL_Rect& at, bool blended) {
    const SDL_Rect& clip = clip_;
    SDL_Rect seen{};
    if (!SDL_IntersectRect(&at, &clip, &seen)) seen = {};
    Settle(!blended && seen.w > 0 ? &seen : nullptr);
    if (blended) blendedPixels_ += static_cast<double>(seen.w) * seen.h;
}

void SdlRenderer::DrawAll() {
    std::size_t from = 0;
    if (pass_ != Pass::Draw || !DrawStaticLayer(from)) DrawWorld();
    DrawUi(from);
    DrawGui();
}

namespace {
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& v) {
        Add(v.size());
        Bytes(v.data(), v.size());
    }
    void Add(const Rect& r) {
        for (float f : {r.x, r.y, r.width, r.height}) Add(f);
    }
    void Add(const Color& c) {
        for (float f : {c.r, c.g, c.b, c.a}) Add(f);
    }
};
}  // namespace

std::uint64_t SdlRenderer::LayerSignature(std::size_t end) const {
    Hasher h;
    h.Add(view_.w);
    h.Add(view_.h);
    // A raster made or replaced may be one the layer shows.
    h.Add(sprites_.rasterCount());
    for (const Camera* cam : Camera::allCameras()) {
        h.Add(cam->pixelRect());
        h.Add(cam->ViewWorldRect());
        h.Add(cam->backgroundColor);
    }
    for (const RenderItem& item : items_) {
        h.Add(item.sprite.get());
        h.Add(item.worldRect);
        h.Add(item.pivot.x);
        h.Add(item.pivot.y);
        h.Add(item.rotation);
        h.Add(item.flipX);
        h.Add(item.flipY);
        h.Add(item.color);
    }
    for (std::size_t i = 0; i < end && i < ui_.size(); ++i) {
        const UiDrawItem& item = ui_[i];
        h.Add(UiDrawList::IsVisible(item));
        h.Add(item.kind);
        h.Add(item.sprite.get());
        h.Add(item.screenRect);
        h.Add(item.color);
        h.Add(item.preserveAspect);
        h.Add(item.rotation);
        h.Add(item.flipX);
        h.Add(item.flipY);
        if (item.kind == UiDrawItem::Kind::Text) {
            h.Add(item.lines);
            h.Add(item.fontSize);
            h.Add(item.alignment);
            h.Add(item.bold);
            h.Add(item.outline);
            h.Add(item.shadow);
            h.Add(item.fitted);
            h.Add(item.effectColor);
        }
    }
    return h.h;
}

bool SdlRenderer::DrawStaticLayer(std::size_t& drawnUpTo) {
    std::size_t end = 0;
    for (std::size_t i = ui_.size(); i-- > 0;) {
        const UiDrawItem& item = ui_[i];
        auto* image = item.kind == UiDrawItem::Kind::Image ? dynamic_cast<const Image*>(item.graphic) : nullptr;
        if (image && image->staticLayer && UiDrawList::IsVisible(item)) {
            end = i + 1;
            break;
        }
    }
    if (end == 0 || !SDL_RenderTargetSupported(renderer_)) {
        if (layer_) {  // nothing to keep it for
            SDL_DestroyTexture(layer_);
            layer_ = nullptr;
        }
        layerValid_ = false;
        return false;
    }
    const std::uint64_t signature = LayerSignature(end);
    const bool stable = signature == lastSignature_;
    lastSignature_ = signature;
    if (!(layerValid_ && signature == layerSignature_)) {
        // Changing from one frame to the next (a layer fading in): drawn as it is, not kept.
        if (!stable) return false;
        int tw = 0, th = 0;
        if (layer_) SDL_QueryTexture(layer_, nullptr, nullptr, &tw, &th);
        if (layer_ && (tw != view_.w || th != view_.h)) {
            SDL_DestroyTexture(layer_);
            layer_ = nullptr;
        }
        if (!layer_) {
            // Kept in the window's own layout, so copying it to the window is a plain copy.
            SDL_Window* window = SDL_RenderGetWindow(renderer_);
            const Uint32 format = window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888
                                      ? SDL_PIXELFORMAT_RGB888
                                      : SDL_PIXELFORMAT_ARGB8888;
            layer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, view_.w, view_.h);
        }
        if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
            layerValid_ = false;
            return false;
        }
        // Drawn into the layer as it would be onto the window: cleared, then all up to its top.
        clearPending_ = true;
        SDL_RenderSetClipRect(renderer_, nullptr);
        DrawWorld();
        DrawUi(0, end);
        Settle(nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_ = view_;
        layerSignature_ = signature;
        layerValid_ = true;
    }
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    Painting(view_, false);
    SDL_RenderCopy(renderer_, layer_, nullptr, &view_);
    drawnUpTo = end;
    return true;
}

void SdlRenderer::EndFrame() {
    sprites_.EndFrame();
    text_.EndFrame();
}

void SdlRenderer::ReportCounts() {
    auto& stats = FrameStats::Instance();
    const auto made = sprites_.rasterCount(), main = sprites_.mainThreadRasterCount(), late = sprites_.lateCount();
    if (made != reportedRasters_) stats.Count("rasters", static_cast<double>(made - reportedRasters_));
    if (main != reportedMainThread_)
        stats.Count("rasters_on_main_thread", static_cast<double>(main - reportedMainThread_));
    if (late != reportedLate_) stats.Count("draws_waiting_for_raster", static_cast<double>(late - reportedLate_));
    reportedRasters_ = made;
    reportedMainThread_ = main;
    reportedLate_ = late;
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const SDL_FRect& dst, float angle, SDL_FPoint* centre, bool flipX,
                             bool flipY, Color color) {
    if (color.a <= 0.0f) return;
    if (sprite.file.empty()) {
        if (pass_ == Pass::List) return;
        // A blank sprite is a coloured rectangle; an opaque one is a plain fill (the software
        // renderer blends a "blended" fill pixel by pixel even at full alpha).
        const Uint8 a = Byte(color.a);
        Painting(Painted(dst), a != 255);
        if (a != 255) {
            // The rectangle SDL fills for this float one: corner and size truncated.
            const SDL_Rect box{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                               static_cast<int>(dst.h)};
            if (SoftwareTarget() && (SDL_RenderFlush(renderer_), true) &&
                BlendFill(SoftwareTarget(), box, clip_, {Byte(color.r), Byte(color.g), Byte(color.b), a}))
                return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), a);
        SDL_RenderFillRectF(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // Off the screen: not drawn, but likely soon (a card scrolling in, a chicken walking in).
    SDL_FRect reach = dst;
    if (angle != 0) {
        const float r = std::hypot(dst.w, dst.h);
        reach = {dst.x + dst.w / 2 - r, dst.y + dst.h / 2 - r, 2 * r, 2 * r};
    }
    if (reach.x >= static_cast<float>(view_.w) || reach.y >= static_cast<float>(view_.h) || reach.x + reach.w <= 0 ||
        reach.y + reach.h <= 0) {
        sprites_.Prefetch(sprite, dst.w, dst.h, flipX, flipY);
        return;
    }
    if (pass_ == Pass::List) {
        requests_.push_back({&sprite, dst.w, dst.h, flipX, flipY});
        return;
    }
    SpriteRasterCache::Raster raster;
    if (async_)
        raster = sprites_.GetOrQueue(sprite, dst.w, dst.h, flipX, flipY);
    else
        raster = sprites_.GetRaster(sprite, dst.w, dst.h, flipX, flipY);
    SDL_Texture* tex = raster.texture;
    if (!tex) return;
    SDL_SetTextureColorMod(tex, Byte(color.r), Byte(color.g), Byte(color.b));
    const Uint8 alpha = Byte(color.a);
    SDL_SetTextureAlphaMod(tex, alpha);
    // An opaque picture at full alpha (a background) is copied; blending it would change nothing.
    const bool blended = !(raster.opaque && alpha == 255);
    SDL_SetTextureBlendMode(tex, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // The raster is mirrored as drawn; a stand-in of the other mirroring is flipped by SDL.
    const bool fx = flipX != raster.flipX, fy = flipY != raster.flipY;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const bool unscaled =
        std::fabs(dst.w - static_cast<float>(tw)) <= 1.0f && std::fabs(dst.h - static_cast<float>(th)) <= 1.0f;
    if (angle == 0 && !fx && !fy) {
        if (unscaled) {
            // Within a pixel of the raster: copied unscaled onto whole pixels, the fastest blit.
            const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), tw, th};
            Painting(at, blended);
            // Faded or tinted art takes SDL's slowest blend: ours does it at the speed of a plain one.
            const bool modded = alpha != 255 || Byte(color.r) != 255 || Byte(color.g) != 255 || Byte(color.b) != 255;
            if (blended && modded &&
                DrawTurned(tex,
                           SDL_FRect{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(tw),
                                     static_cast<float>(th)},
                           0, nullptr, false, false, color))
                return;
            SDL_RenderCopy(renderer_, tex, nullptr, &at);
        } else {
            Painting(Painted(dst), blended);
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        }
        return;
    }
    SDL_FRect at = dst;
    if (unscaled) {
        at = {std::round(dst.x), std::round(dst.y), static_cast<float>(tw), static_cast<float>(th)};
        if (centre) *centre = {centre->x + dst.x - at.x, centre->y + dst.y - at.y};  // the pivot stays put
    }
    const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    // Turned, it covers less than its box: counted as blended over the box, covering nothing.
    if (angle != 0) {
        const float r = std::hypot(at.w, at.h) / 2;
        const SDL_FRect box{at.x + at.w / 2 - r, at.y + at.h / 2 - r, 2 * r, 2 * r};
        Painting(Painted(box), true);
    } else {
        Painting(Painted(at), blended);
    }
    if (angle != 0 && DrawTurned(tex, at, angle, centre, fx, fy, color)) return;
    SDL_RenderCopyExF(renderer_, tex, nullptr, &at, angle, centre, static_cast<SDL_RendererFlip>(flip));
}

SDL_Surface* SdlRenderer::SoftwareTarget() const {
    // Only where the software renderer draws 1:1 onto a surface we can reach.
    if (!software_ || fitted_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* target = target_;
    if (!target) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        target = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    return target && target->w == view_.w && target->h == view_.h ? target : nullptr;
}

bool SdlRenderer::DrawTurned(SDL_Texture* tex, const SDL_FRect& at, float angle, const SDL_FPoint* centre, bool flipX,
                             bool flipY, Color color) {
    SDL_Surface* target = SoftwareTarget();
    const SpriteRasterCache::Pixels px = sprites_.PixelsOf(tex);
    if (!target || !px.pixels) return false;
    TurnedBlit blit;
    blit.pixels = px.pixels;
    blit.width = px.width;
    blit.height = px.height;
    blit.pitch = px.pitch;
    blit.opaque = px.opaque;
    blit.box = at;
    blit.pivot = centre ? SDL_FPoint{at.x + centre->x, at.y + centre->y} : SDL_FPoint{at.x + at.w / 2, at.y + at.h / 2};
    blit.degrees = angle;
    blit.flipX = flipX;
    blit.flipY = flipY;
    blit.mod = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // What is queued before it lands first.
    SDL_RenderFlush(renderer_);
    return blit.Draw(target, clip_);
}

void SdlRenderer::DrawWorld() {
    const float screenH = static_cast<float>(Screen::height());
    const bool draw = pass_ == Pass::Draw;
    for (Camera* cam : Camera::allCameras()) {
        const Rect px = cam->pixelRect();
        SDL_Rect clip{static_cast<int>(px.x), static_cast<int>(screenH - px.y - px.height), static_cast<int>(px.width),
                      static_cast<int>(px.height)};
        if (draw) {
            if (fillPending_)
                Settle(nullptr);  // the camera before is filled by now (the clear may wait) (the clear may wait)
            SDL_RenderSetClipRect(renderer_, &clip);
            if (!SDL_IntersectRect(&clip, &view_, &clip_)) clip_ = {};
            // Filled with its colour unless the first thing drawn covers the view (see Settle).
            const Color bg = cam->backgroundColor;
            fillColor_ = Opaque(bg);
            fill_ = clip_;
            fillPending_ = true;
        }
        const Rect view = cam->ViewWorldRect();
        const float scale = px.height / (2.0f * cam->orthographicSize);  // pixels per world unit
        for (const RenderItem& item : items_) {
            const Rect& r = item.worldRect;
            const Vector3 topLeft = cam->WorldToScreenPoint({r.x, r.yMax(), 0});
            SDL_FRect dst{topLeft.x, screenH - topLeft.y, r.width * scale, r.height * scale};
            if (r.x > view.xMax() + 2 || r.xMax() < view.x - 2 || r.y > view.yMax() + 2 || r.yMax() < view.y - 2)
                if (item.rotation == 0) {
                    sprites_.Prefetch(*item.sprite, dst.w, dst.h, item.flipX, item.flipY);
                    continue;
                }
            const Vector3 pivot = cam->WorldToScreenPoint({item.pivot.x, item.pivot.y, 0});
            SDL_FPoint centre{pivot.x - dst.x, (screenH - pivot.y) - dst.y};
            // SDL turns clockwise on a y-down screen; the world turns counter-clockwise.
            DrawSprite(*item.sprite, dst, -item.rotation, &centre, item.flipX, item.flipY, item.color);
        }
    }
    if (draw) {
        Settle(nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_ = view_;
    }
}

void SdlRenderer::DrawUi(std::size_t from, std::size_t to) {
    const float screenH = static_cast<float>(Screen::height());
    for (std::size_t i = from; i < std::min(to, ui_.size()); ++i) {
        const UiDrawItem& item = ui_[i];
        if (!UiDrawList::IsVisible(item)) continue;
        if (item.kind == UiDrawItem::Kind::Image) {
            const Sprite& sprite = item.sprite ? *item.sprite : *SpriteLibrary::Blank();
            DrawSprite(sprite, ImageRect(item, screenH), -item.rotation, nullptr, item.flipX, item.flipY, item.color);
        } else if (pass_ == Pass::Draw) {
            const Rect& r = item.screenRect;
            const SDL_FRect box{r.x, screenH - r.y - r.height, r.width, r.height};
            TextCache::Style style;
            style.color = Opaque(item.color);
            style.shadow = item.shadow;
            style.shadowPx = static_cast<int>(std::lround(std::max(1.0f, static_cast<float>(item.fontSize) / 16.0f)));
            if (item.outline) {
                // The rim's opacity relative to the text's: the whole label fades as one.
                const float rim = item.color.a > 0 ? std::min(1.0f, item.effectColor.a) : 0.0f;
                style.outline = rim > 0;
                style.outlineColor = Opaque(item.effectColor);
                style.outlineColor.a = Byte(rim);
                style.outlinePx =
                    static_cast<int>(std::lround(std::max(1.0f, static_cast<float>(item.fontSize) / 18.0f)));
            }
            // A fitted label already has its lines; without a measurer the font wraps at the box.
            DrawText(item.lines, item.fontSize, item.bold, item.color, box, static_cast<int>(item.alignment),
                     !item.fitted, style);
        }
    }
}

void SdlRenderer::DrawText(const std::string& text, int size, bool bold, Color color, const SDL_FRect& box, int align,
                           bool wrap, const TextCache::Style& style) {
    if (text.empty() || color.a <= 0) return;
    auto r = text_.Get(text, size, bold, wrap ? static_cast<int>(box.w) : 0,
                       static_cast<TextCache::Align>(static_cast<int>(align) % 3), style);
    if (!r.texture) return;
    const int col = align % 3, row = align / 3;  // TextAnchor order: upper/middle/lower x left/centre/right
    const float x = box.x + (col == 0   ? 0
                             : col == 1 ? (box.w - static_cast<float>(r.width)) / 2
                                        : box.w - static_cast<float>(r.width));
    const float y = box.y + (row == 0   ? 0
                             : row == 1 ? (box.h - static_cast<float>(r.height)) / 2
                                        : box.h - static_cast<float>(r.height));
    const SDL_Rect dst{static_cast<int>(std::lround(x)) + r.offsetX, static_cast<int>(std::lround(y)) + r.offsetY,
                       r.textureWidth, r.textureHeight};
    // Colour, outline and shadow are in the texture: one plain copy (alpha only while fading).
    Painting(dst, true);
    SDL_SetTextureAlphaMod(r.texture, Byte(color.a));
    SDL_RenderCopy(renderer_, r.texture, nullptr, &dst);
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
                if (pass_ == Pass::Draw) {
                    TextCache::Style style;
                    style.color = Opaque(c.color);
                    DrawText(c.text, c.fontSize, false, c.color, dst, static_cast<int>(c.alignment), true, style);
                }
                break;
        }
    }
}

void SdlRenderer::DrawOverlay() {
    const auto& stats = FrameStats::Instance();
    // Refreshed twice a second: readable, and the label is not rendered anew every frame.
    if (overlayFrames_++ % 30 == 0)
        overlayLine_ = fmt::format("{:.0f} fps  {:.1f} ms", stats.recentFps(), stats.recentWorkMs());
    const std::string& line = overlayLine_;
    const int size = std::max(12, view_.h / 45);
    TextCache::Style style;
    style.outline = true;
    style.outlinePx = std::max(1, size / 12);
    const SDL_FRect box{static_cast<float>(size / 2), static_cast<float>(size / 3), static_cast<float>(size * 12),
                        static_cast<float>(size * 2)};
    DrawText(line, size, true, Color::white(), box, static_cast<int>(TextAnchor::UpperLeft), false, style);
}

// The art of hidden panels and of button states is made sure to be in the disk cache, so it is
// read back in the moment it first shows (a panel is large: rasterising it then would take a
// frame or more), without holding its memory until then. Small art, world sprites included,
// is quick to make: one that shows up new is waited for briefly (see GetOrQueue).
void SdlRenderer::QueueHidden() {
    const float screenH = static_cast<float>(Screen::height());
    std::vector<UiDrawItem> hidden;
    UiDrawList::Build(hidden, true, true);
    using State = Selectable::SelectionState;
    for (const UiDrawItem& item : hidden) {
        if (item.kind != UiDrawItem::Kind::Image) continue;
        const SDL_FRect dst = ImageRect(item, screenH);
        if (dst.w < 1 || dst.h < 1) continue;  // collapsed (a panel scaled to nothing before it opens)
        if (item.sprite) sprites_.Prefetch(*item.sprite, dst.w, dst.h, item.flipX, item.flipY, true);
        auto* image = dynamic_cast<const Image*>(item.graphic);
        if (!image) continue;
        for (const Selectable* s : Selectable::allSelectables()) {
            if (s->targetGraphic.get() != image) continue;
            for (State state : {State::Normal, State::Highlighted, State::Pressed, State::Selected, State::Disabled})
                if (SpriteRef sprite = s->SpriteFor(state, image->sprite))
                    sprites_.Prefetch(*sprite, dst.w, dst.h, item.flipX, item.flipY, true);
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
    // The whole window, bands beside a held screen included (reading goes through the viewport).
    if (fitted_) {
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok) error = SDL_GetError();
    if (fitted_) SDL_RenderSetLogicalSize(renderer_, fittedW_, fittedH_);
    if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
        error = fmt::format("{}: cannot be written ({})", path, IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::sdl
