#pragma once
// A bare engine on a 1920x1080 screen with one scene built by the test.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine::testing {

class RenderTest : public ::testing::Test {
protected:
    Engine engine;
    std::function<void(Scene&)> build = [](Scene&) {};

    RenderTest() { Screen::Reset(); }
    ~RenderTest() override { Screen::Reset(); }

    void Load() {
        SceneManager::Register("RenderTest", [this](Scene& s) { build(s); });
        engine.scenes().LoadNow("RenderTest");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
};

}  // namespace engine::testing
