#include "game/layout/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "game/LaunchOptions.h"
#include "game/bonus/BonusGame.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/multiplayer/MatchDevices.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Rect;
using engine::UiDrawItem;
using engine::UiDrawList;

constexpr double kFrame = 1.0 / 60.0;
// Half a pixel of rounding either way.
constexpr float kSlack = 0.5f;
// A picture this share of the window or larger is a panel its contents must stay inside.
constexpr float kPanelShare = 0.15f;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - kSlack && b.x < a.xMax() - kSlack && a.y < b.yMax() - kSlack && b.y < a.yMax() - kSlack;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

std::string PathOf(const GameObject* go) {
    std::string path = go ? go->name : "?";
    for (const engine::Transform* t = go ? go->transform().parent() : nullptr; t; t = t->parent()) {
        if (t->gameObject().GetComponent<engine::Canvas>()) break;
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

const GameObject* RootCanvas(const GameObject* go) {
    const GameObject* root = nullptr;
    for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<engine::Canvas>()) root = &t->gameObject();
    return root;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const engine::Transform* t = b ? &b->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == a) return true;
    return false;
}

/// The button an element belongs to (the element itself, or the nearest button above it).
const GameObject* OwningButton(const GameObject* go) {
    for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<engine::Button>()) return &t->gameObject();
    return nullptr;
}

std::string Describe(const UiDrawItem& item) {
    if (item.kind == UiDrawItem::Kind::Text) {
        std::string shown = item.text;
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        return fmt::format("'{}' (\"{}\")", PathOf(item.object), shown);
    }
    return fmt::format("'{}'", PathOf(item.object));
}

std::string Box(const Rect& r) { return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", r.x, r.y, r.width, r.height); }

/// Inside a carousel: its cards scroll through the window and past its edges by design.
bool InCarousel(const GameObject* go) {
    for (const engine::Transform* t = go ? go->transform().parent() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<engine::Carousel>()) return true;
    return false;
}

/// A picture between the element and the panel holds it (a badge set across the panel's rim by
/// design, a button holding its caption): the element belongs to that picture, not to the panel.
bool OnADecorationOf(const GameObject* element, const GameObject* panel, const std::set<const GameObject*>& pictured) {
    if (!IsAncestor(panel, element)) return false;
    for (const engine::Transform* t = element->transform().parent(); t && &t->gameObject() != panel; t = t->parent())
        if (pictured.count(&t->gameObject())) return true;
    return false;
}

bool IsButtonFace(const UiDrawItem& item) {
    if (item.kind != UiDrawItem::Kind::Image || !item.object) return false;
    auto* b = item.object->GetComponent<engine::Button>();
    return b && b->isActiveAndEnabled() && static_cast<const engine::Graphic*>(b->targetGraphic.get()) == item.graphic;
}

std::vector<std::string> LanguagesOfTheFile() {
    std::vector<std::string> out;
    pugi::xml_document doc;
    if (!doc.load_file(engine::Resources::Path("languages.xml").c_str())) return out;
    for (const pugi::xml_node& n : doc.child("languages").children())
        if (n.type() == pugi::node_element) out.emplace_back(n.name());
    return out;
}

}  // namespace

LayoutCheck::LayoutCheck(engine::Engine& engine) : engine_(engine), input_(engine.GetSystem<engine::ScriptedInput>()) {
    languages_ = LanguagesOfTheFile();
    sizes_.assign(std::begin(kSizes), std::end(kSizes));
}

void LayoutCheck::Limit(std::vector<std::string> languages, std::vector<WindowSize> sizes) {
    if (!languages.empty()) languages_ = std::move(languages);
    if (!sizes.empty()) sizes_ = std::move(sizes);
}

engine::Rect LayoutCheck::TextRect(const UiDrawItem& item) {
    const Rect& box = item.screenRect;
    if (!item.fitted) return box;
    const int align = static_cast<int>(item.alignment);
    const int col = align % 3, row = align / 3;  // upper/middle/lower x left/centre/right
    const float w = static_cast<float>(item.textWidth), h = static_cast<float>(item.textHeight);
    const float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - w) / 2 : box.xMax() - w;
    // Screen rectangles grow upwards: the upper row hangs from the box's top.
    const float y = row == 0 ? box.yMax() - h : row == 1 ? box.y + (box.height - h) / 2 : box.y;
    return {x, y, w, h};
}

std::vector<std::string> LayoutCheck::Problems(const std::vector<UiDrawItem>& items, int width, int height) {
    std::vector<std::string> out;
    const Rect window{0, 0, static_cast<float>(width), static_cast<float>(height)};
    struct Element {
        const UiDrawItem* item;
        Rect rect;
        const GameObject* canvas;
        const GameObject* button;
    };
    std::vector<Element> elements;
    // Panels: large pictures that hold a screen's contents (the window's backdrops hold all).
    std::vector<const UiDrawItem*> panels;
    for (const UiDrawItem& item : items)
        if (UiDrawList::IsVisible(item) && item.kind == UiDrawItem::Kind::Image && item.sprite && !IsButtonFace(item) &&
            !InCarousel(item.object) && item.screenRect.width * item.screenRect.height >= kPanelShare * window.width * window.height &&
            !Inside(window, item.screenRect))
            panels.push_back(&item);
    // A panel-sized picture on another panel (a title badge across its rim) decorates that panel.
    std::vector<const UiDrawItem*> outer;
    for (const UiDrawItem* p : panels)
        if (std::none_of(panels.begin(), panels.end(),
                         [&](const UiDrawItem* q) { return q != p && IsAncestor(q->object, p->object); }))
            outer.push_back(p);
    panels.swap(outer);
    std::set<const GameObject*> pictured;
    for (const UiDrawItem& item : items)
        if (UiDrawList::IsVisible(item) && item.kind == UiDrawItem::Kind::Image) pictured.insert(item.object);
    for (const UiDrawItem& item : items) {
        if (!UiDrawList::IsVisible(item)) continue;
        const bool text = item.kind == UiDrawItem::Kind::Text;
        if (!text && !IsButtonFace(item)) continue;
        const Rect r = text ? TextRect(item) : item.screenRect;
        // A button as large as the window is a backdrop (a click beside a panel closes it).
        if (!text && Inside(window, r)) continue;
        if (text && item.textCut)
            out.push_back(fmt::format("does not fit: {} in its box {} even at {} px (asked {} px)", Describe(item),
                                      Box(item.screenRect), item.fontSize, item.requestedFontSize));
        // Partly off the window is cut by its edge; wholly off, it cannot be read or pressed.
        if (r.width > 0 && r.height > 0 && !Inside(r, window) && !InCarousel(item.object))
            out.push_back(fmt::format("outside the window: {} at {}", Describe(item), Box(r)));
        if (!InCarousel(item.object))
            for (const UiDrawItem* panel : panels)
                if (RootCanvas(panel->object) == RootCanvas(item.object) && Overlap(r, panel->screenRect) &&
                    !OnADecorationOf(item.object, panel->object, pictured) &&
                    !Inside(r, panel->screenRect))
                    out.push_back(fmt::format("across the edge of panel '{}': {} at {}", PathOf(panel->object),
                                              Describe(item), Box(r)));
        if (r.width > 0 && r.height > 0)
            elements.push_back({&item, r, RootCanvas(item.object), OwningButton(item.object)});
    }
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Element& a = elements[i];
            const Element& b = elements[j];
            if (a.canvas != b.canvas || !Overlap(a.rect, b.rect)) continue;
            // An element and its own parts (a button's caption, a panel's title) are one thing.
            if (IsAncestor(a.item->object, b.item->object) || IsAncestor(b.item->object, a.item->object)) continue;
            if (a.button && a.button == b.button) continue;
            out.push_back(fmt::format("overlap: {} at {} and {} at {}", Describe(*a.item), Box(a.rect),
                                      Describe(*b.item), Box(b.rect)));
        }
    return out;
}

// ---- Driving the game ----

void LayoutCheck::Reset() {
    engine_.scenes().Restart();
    engine::Input::Reset();
    engine::InputMapper::Instance().Reset();
    engine::LoadInputBindings();
    engine::Time::SetTimeScale(1);
    // Each walk's match starts as a first one, asking player 2 to join.
    MatchDevices::Forget();
}

void LayoutCheck::Load(const std::string& scene) { engine_.scenes().LoadNow(scene); Frames(2); }

void LayoutCheck::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kFrame);
}

void LayoutCheck::RunFor(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

bool LayoutCheck::RunUntil(bool (*done)(), float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

void LayoutCheck::Click(const std::string& name) {
    GameObject* go = engine::FindGameObject(name);
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !input_) {
        problems_.push_back(fmt::format("{}: could not press '{}' (not on the screen)", prefix_, name));
        return;
    }
    input_->Click(rt->WorldRect().center());
    Frames(2);
}

void LayoutCheck::Key(int keyCode) {
    if (input_) input_->TapKey(static_cast<KeyCode>(keyCode));
    Frames(2);
}

void LayoutCheck::Check(const std::string& screen) {
    if (std::find(screenList_.begin(), screenList_.end(), screen) == screenList_.end()) screenList_.push_back(screen);
    ++screens_;
    std::vector<UiDrawItem> items;
    UiDrawList::Build(items);
    for (const UiDrawItem& item : items)
        if (item.kind == UiDrawItem::Kind::Text || IsButtonFace(item)) ++elements_;
    for (std::string& line : Problems(items, engine::Screen::width(), engine::Screen::height()))
        problems_.push_back(fmt::format("{} {}: {}", prefix_, screen, line));
}

void LayoutCheck::SimpleScene(const std::string& scene, const std::string& screen, std::vector<float> times) {
    Load(scene);
    float at = 0;
    for (float t : times) {
        RunFor(t - at);
        at = t;
        Check(times.size() > 1 ? fmt::format("{} at {:.1f} s", screen, t) : screen);
    }
}

void LayoutCheck::MainMenu() {
    Load("MainMenu");
    RunFor(1.0f);
    Check("main menu");
    Click("LanguageButton");
    RunFor(0.5f);
    Check("language panel");
    Click("LanguageBackButton");
    RunFor(0.5f);
    Click("AchievementsButton");
    RunFor(0.5f);
    Check("achievements");
    Key(static_cast<int>(KeyCode::Escape));
    RunFor(0.5f);
    Click("LeaderboardsButton");
    RunFor(0.5f);
    Check("leaderboards");
    Key(static_cast<int>(KeyCode::Escape));
    RunFor(0.5f);
    // A save that cannot be read: the message, and behind it the new game / load game choice.
    if (GameManager* gm = GameManager::instance; gm && gm->mainMenu) {
        gm->mainMenu->ShowErrorMessage(gm->GetString("settings_msg_loaderror"));
        RunFor(0.3f);
        Check("load error message");
        Click("MessageBackButton");
        RunFor(0.3f);
        Check("new or saved game");
        Click("SaveLoadBackButton");
        RunFor(0.3f);
    }
}

void LayoutCheck::ReachScene(const std::string& scene) {
    for (int i = 0; i < static_cast<int>(5.0 / kFrame) && engine::SceneManager::activeSceneName() != scene; ++i)
        Frames(1);
    if (engine::SceneManager::activeSceneName() != scene)
        problems_.push_back(fmt::format("{}: the '{}' scene did not open", prefix_, scene));
    Frames(2);
}

// The settings board and the pages behind its buttons, each reached with its button.
void LayoutCheck::SettingsPages() {
    Load("Settings");
    RunFor(0.5f);
    Check("settings");

    Click("DisplayButton");
    ReachScene("DisplaySettings");
    RunFor(0.5f);
    Check("display & access");
    // Every value turned once with its own arrow (the longest names and the largest preview),
    // then turned back, so the walks after this one see the settings as they were.
    static constexpr const char* kRows[] = {"FullScreen", "CrosshairColour", "CrosshairSize", "ReducedMotion",
                                            "Vibration"};
    for (const char* row : kRows) Click(std::string(row) + "More");
    Click("CrosshairSizeMore");
    RunFor(0.3f);
    Check("display & access, values changed");
    Click("CrosshairSizeLess");
    for (const char* row : kRows) Click(std::string(row) + "Less");
    Click("BackButton");
    ReachScene("Settings");

    Click("ControlsButton");
    ReachScene("Controls");
    RunFor(0.5f);
    Check("controls: keyboard");
    Click("ControlRow0");
    RunFor(0.3f);
    Check("controls: waiting for a key");
    Click("BackButton");  // gives up the wait
    Click("GamepadTab");
    RunFor(0.3f);
    Check("controls: gamepad");
    Click("BackButton");
    ReachScene("Settings");
}

void LayoutCheck::LevelScreens() {
    LaunchOptions::current().level = 0;
    Load("LevelScene");
    RunFor(0.5f);
    Check("weapon choice");
    for (const char* w : {"Weapon0", "Weapon1", "Weapon2"}) Click(w);
    Check("weapon choice, three chosen");
    Click("StartButton");
    RunFor(0.5f);
    Check("countdown");
    RunFor(2.0f);
    Check("countdown numbers");
    RunFor(4.0f);
    Check("play");
    Key(static_cast<int>(KeyCode::Escape));
    RunFor(0.3f);
    Check("pause");
    Click("QuitButton");
    RunFor(0.3f);
    Check("confirm exit");
    Click("ConfirmExitNoButton");
    RunFor(0.3f);
    Click("ContinueButton");
    RunFor(0.3f);
    if (auto* lm = engine::FindObjectOfType<LevelManager>()) {
        lm->GameOver();
        RunFor(12.0f);
        Check("result");
    }
    LaunchOptions::current().level = -1;
}

void LayoutCheck::Match() {
    Load("MainMenu");
    Click("MultiplayerButton");
    RunUntil([] { return engine::SceneManager::activeSceneName() == "MultiplayerScene"; }, 10);
    Frames(2);
    Check("match: connect");
    Key(static_cast<int>(KeyCode::Return));
    RunUntil([] {
        auto* mm = engine::FindObjectOfType<MultiplayerLevelManager>();
        return mm && mm->isChoosingControlMethod;
    }, 3);
    RunFor(0.5f);
    Check("match: controls choice");
    if (auto* mm = engine::FindObjectOfType<MultiplayerLevelManager>(); mm && mm->methodSlotsP1.front())
        Click(mm->methodSlotsP1.front()->name);
    RunUntil([] {
        GameObject* start = engine::FindGameObject("StartButton");
        return start && start->activeInHierarchy();
    }, 3);
    RunFor(0.5f);
    Check("match: start");
    Click("StartButton");
    RunFor(1.0f);
    Check("match: countdown");
    RunFor(5.6f);
    Check("match: play");
    Key(static_cast<int>(KeyCode::Escape));
    RunFor(0.3f);
    Check("match: pause");
    Click("QuitButton");
    RunFor(0.3f);
    Check("match: confirm exit");
    Click("ConfirmExitNoButton");
    RunFor(0.3f);
    Click("ContinueButton");
    RunFor(0.3f);
    if (auto* mm = engine::FindObjectOfType<MultiplayerLevelManager>()) {
        mm->GameOver();
        RunFor(11.5f);
        Check("match: result");
    }
}

void LayoutCheck::Bonus() {
    Load("Bonus");
    RunFor(0.5f);
    Check("flap game: start");
    Key(static_cast<int>(KeyCode::Space));
    RunFor(0.3f);
    Check("flap game: flight");
    Key(static_cast<int>(KeyCode::Escape));
    RunFor(0.3f);
    if (!BonusGame::instance || !BonusGame::instance->paused)
        problems_.push_back(fmt::format("{}: Escape during the flight did not pause the flap game", prefix_));
    Check("flap game: paused");
    Click("ContinueButton");
    RunFor(0.1f);
    RunUntil([] { return BonusGame::instance && BonusGame::instance->deathSequence; }, 6);
    RunFor(2.5f);
    Check("flap game: over");
}

void LayoutCheck::Walk(const std::string& language, WindowSize size) {
    Reset();
    engine::Screen::SetSize(size.width, size.height);
    LaunchOptions::current().language = language;
    prefix_ = fmt::format("{} {}x{}", language, size.width, size.height);
    SimpleScene("Intro", "intro", {1.0f, 4.0f});
    MainMenu();
    Load("LevelSelectScene");
    RunFor(0.5f);
    Check("level select");
    SettingsPages();
    SimpleScene("Credits", "credits", {1.0f});
    LevelScreens();
    SimpleScene("CompletedScene", "completed", {3.0f, 8.0f});
    Bonus();
    Match();
}

int LayoutCheck::Run(std::FILE* out) {
    const std::string keptLanguage = LaunchOptions::current().language;
    const int keptW = engine::Screen::width(), keptH = engine::Screen::height();
    if (!engine::TextMeasurer::current())
        std::fprintf(out, "check-layout: no font to measure with: labels are not checked for fit\n");
    for (const WindowSize& size : sizes_)
        for (const std::string& language : languages_) Walk(language, size);
    Reset();
    LaunchOptions::current().language = keptLanguage;
    engine::Screen::SetSize(keptW, keptH);
    std::set<std::string> seen;
    int count = 0;
    for (const std::string& line : problems_)
        if (seen.insert(line).second) {
            std::fprintf(out, "%s\n", line.c_str());
            ++count;
        }
    const int perWalk = languages_.empty() || sizes_.empty()
                            ? 0
                            : screens_ / static_cast<int>(languages_.size() * sizes_.size());
    std::fprintf(out, "check-layout: %d screens x %zu languages x %zu sizes, %d elements, %d problems\n", perWalk,
                 languages_.size(), sizes_.size(), elements_, count);
    return count > 0 ? 1 : 0;
}

}  // namespace game
