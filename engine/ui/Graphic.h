#pragma once
// Base of the UI elements that draw (images and texts): a colour and whether the element
// takes pointer hits.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Fadeable.h"

namespace engine {

class Graphic : public Component, public Fadeable {
public:
    Color color = Color::white();
    /// Takes pointer hits (and so blocks elements below it).
    bool raycastTarget = true;

    float alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
};

}  // namespace engine
