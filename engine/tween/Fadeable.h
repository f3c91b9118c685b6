#pragma once
// Anything whose colour alpha a fade can drive (sprites, UI images and texts). The tween
// facility finds these on an object without knowing the renderer or the UI.

namespace engine {

class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float alpha() const = 0;
    virtual void SetAlpha(float a) = 0;
};

}  // namespace engine
