#pragma once
// A bare engine with a canvas, an event system and helpers to make UI elements and to
// press and release the mouse at a point.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* canvas = nullptr;
    EventSystem* events = nullptr;
    std::function<void(Scene&)> build = [](Scene&) {};

    UiTest() { Screen::Reset(); }
    ~UiTest() override {
        Screen::Reset();
        PointerInput::Inject({});
    }

    void Load() {
        SceneManager::Register("UiTest", [this](Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>();
            events = &s.CreateObject("EventSystem").AddComponent<EventSystem>();
            build(s);
        });
        engine.scenes().LoadNow("UiTest");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    /// A centred element of `size` at `pos` (UI units from the parent's centre).
    static GameObject& Element(Scene& s, const std::string& name, GameObject& parent, Vector2 pos = {},
                               Vector2 size = {100, 100}) {
        GameObject& o = s.CreateObject(name, &parent.transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    /// One frame with the mouse at `p` (pixels, bottom left).
    void Mouse(Vector2 p, bool press, bool release, bool held) {
        PointerInput::Inject({PointerSample{-1, p, press, release, held, false}});
        Frames(1);
    }
    void Click(Vector2 p) {
        Mouse(p, true, false, true);
        Mouse(p, false, true, false);
    }
};

}  // namespace engine::testing
