// Laying out and listing a menu-sized UI: about 200 elements (panels, buttons with labels)
// under one canvas, as the device asks for them every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/sdl/FontMeasurer.h"
#include "engine/device/sdl/TextCache.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {

using namespace engine;

/// 10 panels, each with a column of 6 buttons that carry a label and an icon, plus the panel's own
/// title, background and footer: 210 UI elements in all.
void BuildMenu(Scene& s, std::vector<RectTransform*>& panels) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    for (int p = 0; p < 10; ++p) {
        auto& panel = s.CreateObject("Panel" + std::to_string(p), &canvas.transform());
        auto& rt = panel.AddComponent<RectTransform>();
        // Panel centres run from x = -800 to 820 in steps of 180. With a width of 170 that leaves
        // 10 units between neighbours.
        rt.anchoredPosition = {-800.0f + 180.0f * static_cast<float>(p), 0};
        rt.sizeDelta = {170, 900};
        panel.AddComponent<Image>();
        auto& group = panel.AddComponent<LayoutGroup>();
        // Each panel has eight children: a title of 60, six buttons of 100 and a footer of 40.
        // Stacked with seven gaps of 10 they need 770 units, which fits the panel's height of 900.
        group.spacing = 10;
        // Callers rebuild the layout through these pointers. They are borrowed from the scene's
        // objects, so they must not be used after the scene is gone.
        panels.push_back(&rt);
        auto& title = s.CreateObject("Title", &panel.transform());
        title.AddComponent<RectTransform>().sizeDelta = {160, 60};
        title.AddComponent<Text>().text = "Panel " + std::to_string(p);
        // Three objects per button give 18, and the panel, title and footer bring it to 21 per
        // panel. The canvas is not part of the 210.
        for (int b = 0; b < 6; ++b) {
            auto& button = s.CreateObject("Button" + std::to_string(b), &panel.transform());
            button.AddComponent<RectTransform>().sizeDelta = {150, 100};
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            auto& label = s.CreateObject("Label", &button.transform());
            label.AddComponent<RectTransform>().Stretch();
            label.AddComponent<Text>().text = "Option " + std::to_string(b);
            auto& icon = s.CreateObject("Icon", &button.transform());
            icon.AddComponent<RectTransform>().sizeDelta = {32, 32};
            icon.AddComponent<Image>();
        }
        auto& footer = s.CreateObject("Footer", &panel.transform());
        footer.AddComponent<RectTransform>().sizeDelta = {160, 40};
        footer.AddComponent<Image>();
    }
}

// Times both halves of a frame's UI work: every panel is laid out again in each iteration,
// although nothing has changed, and then the draw list is built. Subtracting the draw-list-only
// result gives a rough cost for layout.
void BM_LayoutAndDrawList200(benchmark::State& state) {
    Screen::Reset();
    Engine engine;
    std::vector<RectTransform*> panels;
    // The builder captures `panels` by reference and fills it during LoadNow, so the vector must
    // exist before the load and be filled before the loop starts.
    SceneManager::Register("Bench", [&](Scene& s) { BuildMenu(s, panels); });
    engine.scenes().LoadNow("Bench");
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        for (RectTransform* p : panels) RectTransform::ForceRebuildLayout(*p);
        UiDrawList::Build(items);
        // Keeps the compiler from treating the finished list as unused and dropping work from the
        // timed loop.
        benchmark::DoNotOptimize(items.data());
    }
    // Counts the entries of the last list built, which need not equal the number of UI objects in
    // the scene.
    state.counters["elements"] = static_cast<double>(items.size());
}
BENCHMARK(BM_LayoutAndDrawList200);

/// The per-frame part alone: the device's list of what to draw, layout already done.
void BM_DrawListOnly200(benchmark::State& state) {
    Screen::Reset();
    Engine engine;
    std::vector<RectTransform*> panels;
    SceneManager::Register("BenchDraw", [&](Scene& s) { BuildMenu(s, panels); });
    engine.scenes().LoadNow("BenchDraw");
    // Done once, outside the timed loop, so the iterations pay for Build alone.
    for (RectTransform* p : panels) RectTransform::ForceRebuildLayout(*p);
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        UiDrawList::Build(items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_DrawListOnly200);

/// The same with every label fitted in the real font, as a window draws it (results cached:
/// this is the steady frame, not the first).
void BM_DrawListFitted200(benchmark::State& state) {
    Screen::Reset();
    Engine engine;
    sdl::TextCache fonts(nullptr, sdl::TextCache::kDefaultFont, sdl::TextCache::kDefaultBoldFont);
    std::string error;
    // A font that cannot be opened skips the benchmark with the reason, before any scene is built.
    if (!fonts.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    sdl::FontMeasurer measurer(fonts);
    // Installed before the scene is loaded and laid out, so the real font's measurements are in
    // place for both. The measurer is declared after `fonts` and is therefore destroyed before it.
    measurer.Install();
    std::vector<RectTransform*> panels;
    SceneManager::Register("BenchFit", [&](Scene& s) { BuildMenu(s, panels); });
    engine.scenes().LoadNow("BenchFit");
    for (RectTransform* p : panels) RectTransform::ForceRebuildLayout(*p);
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        UiDrawList::Build(items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_DrawListFitted200);

// Times one pointer query at a fixed point. The layout is settled first and no draw list is built
// here, so neither cost enters the result.
void BM_PointerHitTest200(benchmark::State& state) {
    Screen::Reset();
    Engine engine;
    std::vector<RectTransform*> panels;
    SceneManager::Register("BenchHit", [&](Scene& s) { BuildMenu(s, panels); });
    engine.scenes().LoadNow("BenchHit");
    for (RectTransform* p : panels) RectTransform::ForceRebuildLayout(*p);
    for (auto _ : state) benchmark::DoNotOptimize(UiDrawList::HitTest({700, 600}));
}
BENCHMARK(BM_PointerHitTest200);

}  // namespace

BENCHMARK_MAIN();
