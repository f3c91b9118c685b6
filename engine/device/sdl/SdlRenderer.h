#pragma once
// Draws each frame through an SDL_Renderer: every camera's sprites, then the UI, then the
// immediate-mode GUI pass. Used for the window and for off-screen screenshots alike.
//
// The first frame of a scene (and the first after a resize) is drawn twice over: a pass that
// only lists the rasters it needs, which the workers make in parallel, then the real drawing.
// The same frame queues the rasters of hidden and off-screen art (templates, closed panels,
// other cards of a carousel), so later frames find them ready.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/EngineSystem.h"
#include "engine/device/sdl/FontMeasurer.h"
#include "engine/device/sdl/SpriteRasterCache.h"
#include "engine/device/sdl/TextCache.h"
#include "engine/render/RenderList.h"
#include "engine/ui/UiDrawList.h"

namespace engine::sdl {

class SdlRenderer final : public EngineSystem {
public:
    /// `renderer` stays owned by the caller.
    SdlRenderer(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath);
    /// Opens the font; labels are then fitted with it (see TextFit).
    bool Open(std::string& error);

    void Render() override;
    void EndFrame() override;
    void SceneUnloading() override;
    /// Called after each drawn frame, before it is presented (screenshots hook in here).
    void SetAfterDraw(std::function<void()> fn) { afterDraw_ = std::move(fn); }
    /// The window changed size: rasters are redone at the new size.
    void OnResize();
    /// Real-time drawing (a window): after a scene's first frame, a raster that is missing is
    /// made on the workers while the nearest one of the same picture stands in. Off: every
    /// frame waits for what it draws (screenshots, tests).
    void SetAsyncRasters(bool on) { async_ = on; }
    /// A line of frame figures (fps, work ms) in the top left corner.
    void SetStatsOverlay(bool on) { overlay_ = on; }
    /// The surface a software renderer off screen draws on (a window's is found by itself).
    void SetTargetSurface(SDL_Surface* surface) { target_ = surface; }

    /// Saves what the renderer holds now as a PNG.
    bool SavePng(const std::string& path, std::string& error);
    SDL_Renderer* renderer() const { return renderer_; }
    TextCache& text() { return text_; }
    SpriteRasterCache& sprites() { return sprites_; }
    /// Destroys every cached texture; the device calls it before it destroys the SDL renderer
    /// (which frees them itself, so destroying them later would touch freed memory).
    void ReleaseTextures();

private:
    enum class Pass { List, Draw };
    void DrawAll();
    void DrawWorld();
    /// The UI items [from, to) in draw order.
    void DrawUi(std::size_t from = 0, std::size_t to = SIZE_MAX);
    /// Draws the world and the UI up to the topmost static layer showing; false when there is
    /// none. The layer is copied from a texture while nothing in it changes.
    bool DrawStaticLayer(std::size_t& drawnUpTo);
    /// A hash of what the world and UI items [0, end) show now.
    std::uint64_t LayerSignature(std::size_t end) const;
    void DrawGui();
    void DrawOverlay();
    void QueueHidden();
    void DrawSprite(const Sprite& sprite, const SDL_FRect& dst, float angle, SDL_FPoint* centre, bool flipX, bool flipY,
                    Color color);
    /// A turned raster blended by our own loop on the software renderer (see TurnedBlit);
    /// false where SDL draws it.
    /// The surface the software renderer draws on 1:1 now (the window's or the off-screen
    /// one); null on other renderers, into a texture, or beside a held screen.
    SDL_Surface* SoftwareTarget() const;
    bool DrawTurned(SDL_Texture* tex, const SDL_FRect& at, float angle, const SDL_FPoint* centre, bool flipX,
                    bool flipY, Color color);
    void DrawText(const std::string& text, int size, bool bold, Color color, const SDL_FRect& box, int align, bool wrap,
                  const TextCache::Style& style);
    void ReportCounts();
    /// Follows the screen's held size (see Screen::HoldSize).
    void FitHeldScreen();
    /// Does the clear and the camera fill still owed, unless `cover` (what the next draw paints
    /// opaquely, within the clip) hides them; every draw calls it first.
    void Settle(const SDL_Rect* cover);
    /// A draw is about to paint `at` (before clipping), blended or as a plain copy.
    void Painting(const SDL_Rect& at, bool blended);

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    bool software_ = false;
    bool fitted_ = false;
    int fittedW_ = 0, fittedH_ = 0;
    SDL_Color band_{0, 0, 0, 255};
    SpriteRasterCache sprites_;
    TextCache text_;
    FontMeasurer measurer_{text_};
    std::vector<RenderItem> items_;
    std::vector<UiDrawItem> ui_;
    std::vector<SpriteRasterCache::Request> requests_;
    std::function<void()> afterDraw_;
    Pass pass_ = Pass::Draw;
    SDL_Rect view_{};
    SDL_Rect clip_{};  // where draws land now: the view, or a camera's part of it
    bool clearPending_ = false, fillPending_ = false;
    SDL_Rect fill_{};
    SDL_Color fillColor_{};
    double blendedPixels_ = 0;      // this frame's pixels drawn with blending
    double filledPixels_ = 0;       // and those cleared or filled with a camera's colour
    SDL_Texture* layer_ = nullptr;  // the static layer as last drawn
    std::uint64_t layerSignature_ = 0, lastSignature_ = 0;
    bool layerValid_ = false;
    bool firstFrame_ = true;
    bool sceneChanged_ = false;
    bool async_ = false;
    bool overlay_ = false;
    std::string overlayLine_;
    std::uint64_t overlayFrames_ = 0;
    std::uint64_t reportedMainThread_ = 0, reportedLate_ = 0, reportedRasters_ = 0;
};

}  // namespace engine::sdl
