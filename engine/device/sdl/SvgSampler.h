#pragma once
// The colours of sprites as SDL_image draws their SVG files, for the layout check's contrast
// rule: each file is rasterised once, small, and kept with running sums of its pixels.
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteSampler.h"

namespace engine::sdl {

class SvgSampler final : public SpriteSampler {
public:
    SvgSampler() = default;
    ~SvgSampler() override;
    SvgSampler(const SvgSampler&) = delete;
    SvgSampler& operator=(const SvgSampler&) = delete;

    std::optional<Color> Mean(const Sprite& sprite, Rect part) override;
    /// Makes this the installed sampler (until it is destroyed).
    void Install() { SpriteSampler::Use(this); }

private:
    struct Raster {
        int width = 0, height = 0;
        /// Sums over the rectangle from the top-left corner to each pixel (exclusive), of
        /// premultiplied red, green, blue and alpha, (width + 1) x (height + 1) of each.
        std::vector<double> sums[4];
        bool ok = false;
    };
    const Raster& RasterOf(const Sprite& sprite);
    std::map<std::string, Raster> rasters_;
};

}  // namespace engine::sdl
