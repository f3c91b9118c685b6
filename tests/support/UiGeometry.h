#pragma once
// Where UI elements land on the screen, for tests that check a layout at several window sizes:
// the sizes themselves, screen rectangles of elements, and containment and overlap of them.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Failure messages show rectangles as "(x, y WxH)".
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
}

}  // namespace engine

namespace engine::testing {

struct WindowSize {
    int width;
    int height;
};

/// A 4:3 window, a 16:9 one and a 21:9 one.
inline constexpr WindowSize kWindowSizes[] = {{1024, 768}, {1920, 1080}, {2560, 1080}};

/// The same and a 32:9 one: the shapes a panel's contents must stay inside their panel at.
inline constexpr WindowSize kPanelWindowSizes[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {3840, 1080}};

inline void PrintTo(const WindowSize& w, std::ostream* os) { *os << w.width << "x" << w.height; }

inline std::string WindowSizeName(const ::testing::TestParamInfo<WindowSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

/// The element's rectangle on the screen, in pixels (origin bottom left).
inline Rect ScreenRect(const GameObject& go) {
    const auto* rt = go.GetComponent<RectTransform>();
    return rt ? rt->WorldRect() : Rect{};
}

/// `inner` lies within `outer` (half a pixel of rounding allowed).
inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMax() <= outer.yMax() + e;
}

/// The two share more than an edge.
inline bool Overlaps(const Rect& a, const Rect& b) {
    constexpr float e = 0.5f;
    return a.x < b.xMax() - e && b.x < a.xMax() - e && a.y < b.yMax() - e && b.y < a.yMax() - e;
}

inline Rect ScreenArea(const WindowSize& w) {
    return {0, 0, static_cast<float>(w.width), static_cast<float>(w.height)};
}

}  // namespace engine::testing
