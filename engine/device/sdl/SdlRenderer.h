#pragma once
// Draws each frame through an SDL_Renderer: every camera's sprites, then the UI, then the
// immediate-mode GUI pass. Used for the window and for off-screen screenshots alike.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/EngineSystem.h"
#include "engine/device/sdl/SpriteRasterCache.h"
#include "engine/device/sdl/TextCache.h"
#include "engine/render/RenderList.h"
#include "engine/ui/UiDrawList.h"

namespace engine::sdl {

class SdlRenderer final : public EngineSystem {
public:
    /// `renderer` stays owned by the caller.
    SdlRenderer(SDL_Renderer* renderer, std::string fontPath, std::string boldFontPath);
    bool Open(std::string& error) { return text_.Open(error); }

    void Render() override;
    void EndFrame() override;
    /// Called after each drawn frame, before it is presented (screenshots hook in here).
    void SetAfterDraw(std::function<void()> fn) { afterDraw_ = std::move(fn); }
    /// The window changed size: rasters are redone at the new size.
    void OnResize();

    /// Saves what the renderer holds now as a PNG.
    bool SavePng(const std::string& path, std::string& error);
    SDL_Renderer* renderer() const { return renderer_; }
    TextCache& text() { return text_; }
    SpriteRasterCache& sprites() { return sprites_; }
    /// Destroys every cached texture; the device calls it before it destroys the SDL renderer
    /// (which frees them itself, so destroying them later would touch freed memory).
    void ReleaseTextures();

private:
    void DrawWorld();
    void DrawUi();
    void DrawGui();
    void DrawSprite(const Sprite& sprite, const SDL_FRect& dst, float angle, SDL_FPoint* centre, bool flipX,
                    bool flipY, Color color);
    void DrawText(const std::string& text, int size, bool bold, Color color, const SDL_FRect& box, int align,
                  bool wrap, bool shadow);

    SDL_Renderer* renderer_;
    SpriteRasterCache sprites_;
    TextCache text_;
    std::vector<RenderItem> items_;
    std::vector<UiDrawItem> ui_;
    std::function<void()> afterDraw_;
};

}  // namespace engine::sdl
