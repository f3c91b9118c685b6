#include "game/layout/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "game/LaunchOptions.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/bonus/BonusGame.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/layout/Contrast.h"
#include "game/level/LevelManager.h"
#include "game/multiplayer/MatchDevices.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementNotice.h"
#include "game/services/AchievementTexts.h"
#include "game/services/AchievementsOf.h"
#include "game/uikit/ThumbSize.h"

namespace game {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Rect;
using engine::UiDrawItem;
using engine::UiDrawList;

constexpr double kFrame = 1.0 / 60.0;
// The long waits and plays to a level's end go at fewer frames a second, as on a slow machine:
// 10 while nobody aims (the eggs, the tally), 20 for the bot's sure shots and 30 for its misses
// (at fewer it aims worse, and its shots beside a chicken hit the next one).
constexpr double kWaitFrame = 1.0 / 10.0;
constexpr double kSureShotFrame = 1.0 / 20.0;
constexpr double kMissFrame = 1.0 / 30.0;
// Half a pixel of rounding either way.
constexpr float kSlack = 0.5f;
// A picture this share of the window or larger is a panel its contents must stay inside.
constexpr float kPanelShare = 0.15f;
// The bot's plays start from this seed, so every walk sees the same result.
constexpr std::uint64_t kPlaySeed = 7;
// The level whose sure-shot play counts up the widest numbers.
constexpr int kWidestTallyLevel = 0;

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

std::string Hex(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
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

engine::Rect LayoutCheck::TextRect(const UiDrawItem& item) { return UiDrawList::TextRect(item); }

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
            !InCarousel(item.object) &&
            item.screenRect.width * item.screenRect.height >= kPanelShare * window.width * window.height &&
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
    // A picture shown in a plain patch of colour (a preview on its patch of sky) stays inside the
    // patch, and the patch inside its panel.
    std::vector<const UiDrawItem*> patches;
    for (const UiDrawItem& item : items)
        if (UiDrawList::IsVisible(item) && item.kind == UiDrawItem::Kind::Image && !item.sprite &&
            !IsButtonFace(item) && !InCarousel(item.object) && !Inside(window, item.screenRect))
            patches.push_back(&item);
    for (const UiDrawItem* patch : patches) {
        for (const UiDrawItem* panel : panels)
            if (RootCanvas(panel->object) == RootCanvas(patch->object) && IsAncestor(panel->object, patch->object) &&
                !Inside(patch->screenRect, panel->screenRect))
                out.push_back(fmt::format("across the edge of panel '{}': {} at {}", PathOf(panel->object),
                                          Describe(*patch), Box(patch->screenRect)));
        for (const UiDrawItem& item : items)
            if (UiDrawList::IsVisible(item) && item.kind == UiDrawItem::Kind::Image && item.sprite && item.object &&
                item.object->transform().parent() == &patch->object->transform() &&
                !Inside(item.screenRect, patch->screenRect))
                out.push_back(fmt::format("outside its box '{}': {} at {}", PathOf(patch->object), Describe(item),
                                          Box(item.screenRect)));
    }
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
                    !OnADecorationOf(item.object, panel->object, pictured) && !Inside(r, panel->screenRect))
                    out.push_back(fmt::format("across the edge of panel '{}': {} at {}", PathOf(panel->object),
                                              Describe(item), Box(r)));
        if (r.width > 0 && r.height > 0)
            elements.push_back({&item, r, RootCanvas(item.object), OwningButton(item.object)});
    }
    for (const ContrastFinding& f : Contrast::Problems(items))
        out.push_back(
            fmt::format("too faint: {} at {} is {:.2f}:1 against what it stands on (needs {:.1f}:1; text {}, "
                        "under it {})",
                        Describe(*f.text), Box(TextRect(*f.text)), f.ratio, f.needed, Hex(f.colour), Hex(f.against)));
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

std::vector<std::string> LayoutCheck::SmallForAThumb(const std::vector<UiDrawItem>& items, int width, int height) {
    std::vector<std::string> out;
    // In points, as the screen's density has them (window pixels on a 96-dpi screen).
    const float perPoint = ThumbSize::PixelsPerPoint();
    if (static_cast<float>(height) > static_cast<float>(kPhoneHeight) * perPoint) return out;
    const float thumb = kThumb * perPoint;
    const Rect window{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (const UiDrawItem& item : items) {
        if (!UiDrawList::IsVisible(item) || !IsButtonFace(item)) continue;
        const Rect& r = item.screenRect;
        // A backdrop button (the window's size) and one wholly off the window are no target.
        if (Inside(window, r) || !Overlap(r, window)) continue;
        // (A hair under, from the canvas's scale, still fills a thumb.)
        if (r.width < thumb - 0.05f || r.height < thumb - 0.05f)
            out.push_back(
                fmt::format("small for a thumb: {} at {} (needs {:.0f}x{:.0f})", Describe(item), Box(r), thumb, thumb));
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

void LayoutCheck::Load(const std::string& scene) {
    engine_.scenes().LoadNow(scene);
    Frames(2);
}

namespace {
// Thrown between frames when the check is asked to stop, and caught in Run.
struct StopAsked {};
}  // namespace

void LayoutCheck::StopIfAsked() const {
    if (stop_ && stop_()) throw StopAsked{};
}

void LayoutCheck::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        StopIfAsked();
        engine_.Frame(kFrame);
    }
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
    StopIfAsked();
    if (std::find(screenList_.begin(), screenList_.end(), screen) == screenList_.end()) screenList_.push_back(screen);
    ++screens_;
    std::vector<UiDrawItem> items;
    UiDrawList::Build(items);
    for (const UiDrawItem& item : items)
        if (item.kind == UiDrawItem::Kind::Text || IsButtonFace(item)) ++elements_;
    for (std::string& line : Problems(items, engine::Screen::width(), engine::Screen::height()))
        problems_.push_back(fmt::format("{} {}: {}", prefix_, screen, line));
    for (std::string& line : SmallForAThumb(items, engine::Screen::width(), engine::Screen::height()))
        problems_.push_back(fmt::format("{} {}: {}", prefix_, screen, line));
    CheckNoticeOver(screen);
}

namespace {

const Achievement* LongestNamed(const AchievementController& ach) {
    const Achievement* longest = nullptr;
    std::size_t most = 0;
    for (const Achievement* a : ach.achievements)
        if (const std::size_t n = AchievementTexts::Name(*a).size(); !longest || n > most) {
            longest = a;
            most = n;
        }
    return longest;
}

bool Under(const GameObject* o, const GameObject* root) {
    for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

}  // namespace

void LayoutCheck::CheckNoticeOver(const std::string& screen) {
    // Wherever a notice may come in (not while a level holds it back), it stands clear of the
    // screen's texts and buttons.
    GameManager* gm = GameManager::instance;
    auto* notice = gm ? gm->gameObject().GetComponent<game::AchievementNotice>() : nullptr;
    if (!notice || notice->held() || notice->showing() || !AchievementsOf(*gm)) return;
    const Achievement* longest = LongestNamed(*AchievementsOf(*gm));
    if (!longest) return;
    notice->ShowInPlace(*longest);
    const GameObject* box = notice->box();
    std::vector<UiDrawItem> items;
    UiDrawList::Build(items);
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const Rect window{0, 0, static_cast<float>(width), static_cast<float>(height)};
    Rect noticeRect{};
    for (const UiDrawItem& item : items)
        if (item.object == box) noticeRect = item.screenRect;
    const std::string where = screen + ", with the achievement notice";
    if (std::find(screenList_.begin(), screenList_.end(), where) == screenList_.end()) screenList_.push_back(where);
    for (const UiDrawItem& item : items) {
        if (!UiDrawList::IsVisible(item) || !item.object || Under(item.object, box)) continue;
        const bool text = item.kind == UiDrawItem::Kind::Text && !item.text.empty();
        const bool button = IsButtonFace(item) && !Inside(window, item.screenRect);
        if (!text && !button) continue;
        const Rect r = text ? TextRect(item) : item.screenRect;
        if (Overlap(r, noticeRect))
            problems_.push_back(fmt::format("{} {}: the notice at {} covers {} at {}", prefix_, where, Box(noticeRect),
                                            Describe(item), Box(r)));
    }
    // The notice's own texts fit, and it stays in the window.
    std::vector<UiDrawItem> own;
    for (const UiDrawItem& item : items)
        if (Under(item.object, box)) own.push_back(item);
    for (std::string& line : Problems(own, width, height))
        problems_.push_back(fmt::format("{} {}: {}", prefix_, where, line));
    notice->Clear();
}

std::string LayoutCheck::Uncovered(int width, int height) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || width <= 0 || height <= 0) return "";
    std::vector<Rect> pictures;
    for (const engine::SpriteRenderer* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
        if (!r->enabled() || !r->gameObject().activeInHierarchy() || !r->sprite || r->color.a < 0.5f) continue;
        const engine::Bounds b = r->bounds();
        const engine::Vector3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
        pictures.push_back(
            {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)});
    }
    // A grid of points over the window, the edges included.
    constexpr int kColumns = 96, kRows = 27;
    int bare = 0;
    float firstX = -1, lastX = -1;
    for (int i = 0; i <= kColumns; ++i)
        for (int j = 0; j <= kRows; ++j) {
            const float x = static_cast<float>(width) * static_cast<float>(i) / kColumns;
            const float y = static_cast<float>(height) * static_cast<float>(j) / kRows;
            const bool covered = std::any_of(pictures.begin(), pictures.end(), [&](const Rect& r) {
                return x >= r.x - 0.5f && x <= r.xMax() + 0.5f && y >= r.y - 0.5f && y <= r.yMax() + 0.5f;
            });
            if (covered) continue;
            ++bare;
            if (firstX < 0) firstX = x;
            lastX = std::max(lastX, x);
        }
    if (bare == 0) return "";
    return fmt::format("{:.0f} % of the window is bare (no picture from x {:.0f} to {:.0f})",
                       100.0 * bare / ((kColumns + 1) * (kRows + 1)), firstX, lastX);
}

void LayoutCheck::CheckCovered(const std::string& screen) {
    Check(screen);
    if (const std::string bare = Uncovered(engine::Screen::width(), engine::Screen::height()); !bare.empty())
        problems_.push_back(fmt::format("{} {}: {}", prefix_, screen, bare));
}

void LayoutCheck::SimpleScene(const std::string& scene, const std::string& screen, std::vector<float> times,
                              bool covered) {
    Load(scene);
    float at = 0;
    for (float t : times) {
        RunFor(t - at);
        at = t;
        const std::string name = times.size() > 1 ? fmt::format("{} at {:.1f} s", screen, t) : screen;
        if (covered)
            CheckCovered(name);
        else
            Check(name);
    }
}

void LayoutCheck::MainMenu() {
    Load("MainMenu");
    RunFor(1.0f);
    Check("main menu");
    // The quit question, asked by Escape on the bare menu and by the Quit button; No each time.
    Key(static_cast<int>(KeyCode::Escape));
    RunFor(0.5f);
    QuitQuestion("quit question");
    Click("QuitButton");
    RunFor(0.5f);
    QuitQuestion("quit question, from its button");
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
    if (GameManager* gm = GameManager::instance; gm && gm->router.MainMenu()) {
        gm->router.MainMenu()->ShowErrorMessage(gm->GetString("settings_msg_loaderror"));
        RunFor(0.3f);
        Check("load error message");
        Click("MessageBackButton");
        RunFor(0.3f);
        Check("new or saved game");
        Click("SaveLoadBackButton");
        RunFor(0.3f);
    }
}

void LayoutCheck::QuitQuestion(const std::string& screen) {
    GameObject* panel = engine::FindGameObject("QuitPanel");
    if (!panel || !panel->activeInHierarchy()) {
        problems_.push_back(fmt::format("{}: the {} did not open", prefix_, screen));
        return;
    }
    Check(screen);
    Click("QuitNoButton");
    RunFor(0.5f);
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
    // Stick aiming shows the fourth row (the crosshair's speed): picked with its option's
    // caption, checked, and Touch picked back the same way.
    Click("TargetingLeftStickLabel");
    RunFor(0.3f);
    if (!engine::FindGameObject("CrosshairsSlider") || !engine::FindGameObject("CrosshairsSlider")->activeInHierarchy())
        problems_.push_back(fmt::format("{}: picking Left Stick did not show the crosshair's speed", prefix_));
    Check("settings, stick aiming");
    Click("TargetingTouchLabel");
    RunFor(0.3f);

    Click("DisplayButton");
    ReachScene("DisplaySettings");
    RunFor(0.5f);
    Check("display & access");
    // Every value turned once with its own arrow (the longest names, and the crosshair from
    // normal to large: the largest preview), then turned back, so the walks after this one see
    // the settings as they were.
    static constexpr const char* kRows[] = {"FullScreen", "CrosshairColour", "CrosshairSize", "ReducedMotion",
                                            "Vibration"};
    for (const char* row : kRows) Click(std::string(row) + "More");
    RunFor(0.3f);
    if (PlayerOptions::crosshairSize() != CrosshairSize::Large)
        problems_.push_back(fmt::format("{}: the crosshair size's arrow did not turn it to large", prefix_));
    Check("display & access, values changed");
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
    // Keys another action uses are refused with a line naming that action.
    Key(static_cast<int>(KeyCode::R));
    RunFor(0.3f);
    Check("controls: key refused");
    Click("ControlRow0");
    RunFor(0.3f);
    Key(static_cast<int>(KeyCode::Tab));
    RunFor(0.3f);
    Check("controls: key refused, longer action");
    Click("RestoreButton");
    RunFor(0.3f);
    Check("controls: defaults restored");
    Click("GamepadTab");
    RunFor(0.3f);
    Check("controls: gamepad");
    Click("BackButton");
    ReachScene("Settings");
}

void LayoutCheck::LevelScreens(WindowSize size) {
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
    AchievementNotice();
    // Each language plays its levels to their ends once, in its first walk, and looks at each
    // result in every window size (the window resized while the result shows); the walks at the
    // other sizes stop here.
    if (!(size.width == sizes_.front().width && size.height == sizes_.front().height)) {
        LaunchOptions::current().level = -1;
        return;
    }
    // The long plays below are not listened to: without a device every sound is silent and
    // costs nothing, which keeps the whole walk quick.
    engine::AudioDevice* const sound = engine::Audio::Device();
    engine::Audio::SetDevice(nullptr);
    // Nothing shot any more: the chickens' eggs fill the screen and end the level without an egg.
    auto* lm = engine::FindObjectOfType<LevelManager>();
    if (!lm || !RunUntilOver(*lm, 180, kWaitFrame) || lm->levelEnd != LevelManager::LevelEnd::CoveredInEggs) {
        problems_.push_back(fmt::format("{}: the eggs did not end the level", prefix_));
    } else {
        WaitForTally(*lm);
        CheckAtEverySize("result: covered in eggs");
    }
    // Try again, and a bot that misses every shot empties the three weapons.
    Click("TryAgainButton");
    ReachScene("LevelScene");
    PlayToResult(0, kMissFrame, LevelManager::LevelEnd::OutOfAmmo, "result: out of ammo");
    // A sure shot on the longest level plays to three eggs, the widest tally and a new best.
    LaunchOptions::current().level = kWidestTallyLevel;
    Load("LevelScene");
    PlayToResult(1, kSureShotFrame, LevelManager::LevelEnd::OutOfAmmo, "result: level complete");
    WatchReplay();
    engine::Audio::SetDevice(sound);
    LaunchOptions::current().level = -1;
    // Unlocks the plays earned are announced before the next scene is looked at.
    if (GameManager* gm = GameManager::instance)
        if (auto* notice = gm->gameObject().GetComponent<game::AchievementNotice>())
            for (int i = 0; i < static_cast<int>(60 / kFrame) && (notice->showing() || notice->waiting() > 0); ++i)
                Frames(1);
}

// The run just played, watched from its result: the band over it, playing and paused.
void LayoutCheck::WatchReplay() {
    if (!engine::FindGameObject("WatchReplayButton")) return;  // runs are not recorded in this walk
    Click("WatchReplayButton");
    RunFor(2.0f);
    Check("watching a replay");
    Key(static_cast<int>(KeyCode::Space));
    Check("watching a replay: paused");
    Key(static_cast<int>(KeyCode::Escape));
    RunFor(0.5f);
}

void LayoutCheck::CheckAtEverySize(const std::string& screen) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const std::string prefix = prefix_;
    for (const WindowSize& s : sizes_) {
        engine::Screen::SetSize(s.width, s.height);
        prefix_ = fmt::format("{} {}x{}", language_, s.width, s.height);
        Frames(2);
        Check(screen);
    }
    engine::Screen::SetSize(w, h);
    prefix_ = prefix;
    Frames(2);
}

bool LayoutCheck::RunUntilOver(const LevelManager& lm, float seconds, double frame) {
    for (int i = 0; i < static_cast<int>(seconds / frame) && !lm.gameOver; ++i) engine_.Frame(frame);
    return lm.gameOver;
}

void LayoutCheck::WaitForTally(const LevelManager& lm) {
    for (int i = 0; i < static_cast<int>(20 / kWaitFrame) && !lm.tally.gameOverScoreCalculated; ++i)
        engine_.Frame(kWaitFrame);
    if (!lm.tally.gameOverScoreCalculated)
        problems_.push_back(fmt::format("{}: the result's tally did not finish", prefix_));
    RunFor(0.5f);
}

void LayoutCheck::PlayToResult(float accuracy, double frame, LevelManager::LevelEnd end, const std::string& screen) {
    auto* lm = engine::FindObjectOfType<LevelManager>();
    if (!lm) {
        problems_.push_back(fmt::format("{}: no level for the {}", prefix_, screen));
        return;
    }
    // The same play in every language and window.
    engine::Random::InitState(kPlaySeed);
    AutoplaySettings settings;
    settings.accuracy = accuracy;
    settings.reportResult = false;
    // The bot narrows the ways to aim to its own for its run; the rest of the walk has them all.
    GameManager* gm = GameManager::instance;
    const auto aims = gm ? gm->aiming.offered : decltype(gm->aiming.offered){};
    lm->gameObject().AddComponent<AutoplayBot>().settings = settings;
    const bool over = RunUntilOver(*lm, 900, frame);
    if (gm) gm->aiming.offered = aims;
    if (!over || lm->levelEnd != end) {
        problems_.push_back(fmt::format("{}: the bot's play did not reach the {}", prefix_, screen));
        return;
    }
    WaitForTally(*lm);
    CheckAtEverySize(screen);
}

void LayoutCheck::AchievementNotice() {
    GameManager* gm = GameManager::instance;
    auto* notice = gm ? gm->gameObject().GetComponent<game::AchievementNotice>() : nullptr;
    if (!notice || !AchievementsOf(*gm) || AchievementsOf(*gm)->achievements.empty()) {
        problems_.push_back(fmt::format("{}: no achievement notice to show", prefix_));
        return;
    }
    const Achievement* longest = nullptr;
    std::size_t most = 0;
    for (const Achievement* a : AchievementsOf(*gm)->achievements)
        if (const std::size_t n = AchievementTexts::Name(*a).size(); !longest || n > most) {
            longest = a;
            most = n;
        }
    notice->Show(*longest);
    RunFor(notice->slideTime + 0.5f);
    Check("achievement notice");
    RunFor(notice->holdTime + notice->slideTime);
}

void LayoutCheck::Match() {
    Load("MainMenu");
    Click("MultiplayerButton");
    RunUntil([] { return engine::SceneManager::activeSceneName() == "MultiplayerScene"; }, 10);
    Frames(2);
    Check("match: connect");
    Key(static_cast<int>(KeyCode::Return));
    RunUntil(
        [] {
            auto* mm = engine::FindObjectOfType<MultiplayerLevelManager>();
            return mm && mm->aimChoice.isChoosingControlMethod;
        },
        3);
    RunFor(0.5f);
    Check("match: controls choice");
    if (auto* mm = engine::FindObjectOfType<MultiplayerLevelManager>(); mm && mm->aimChoice.methodSlotsP1.front())
        Click(mm->aimChoice.methodSlotsP1.front()->name);
    RunUntil(
        [] {
            GameObject* start = engine::FindGameObject("StartButton");
            return start && start->activeInHierarchy();
        },
        3);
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
    CheckCovered("flap game: start");
    Key(static_cast<int>(KeyCode::Space));
    RunFor(0.3f);
    CheckCovered("flap game: flight");
    Key(static_cast<int>(KeyCode::Escape));
    RunFor(0.3f);
    if (!BonusGame::instance || !BonusGame::instance->paused)
        problems_.push_back(fmt::format("{}: Escape during the flight did not pause the flap game", prefix_));
    CheckCovered("flap game: paused");
    Click("ContinueButton");
    RunFor(0.1f);
    RunUntil([] { return BonusGame::instance && BonusGame::instance->deathSequence; }, 6);
    RunFor(2.5f);
    CheckCovered("flap game: over");
}

void LayoutCheck::Walk(const std::string& language, WindowSize size) {
    Reset();
    engine::Screen::SetSize(size.width, size.height);
    LaunchOptions::current().language = language;
    language_ = language;
    prefix_ = fmt::format("{} {}x{}", language, size.width, size.height);
    SimpleScene("Intro", "intro", {1.0f, 4.0f, 7.0f}, true);
    MainMenu();
    Load("LevelSelectScene");
    RunFor(0.5f);
    Check("level select");
    SettingsPages();
    SimpleScene("Credits", "credits", {1.0f});
    LevelScreens(size);
    SimpleScene("CompletedScene", "completed", {3.0f, 8.0f});
    Bonus();
    Match();
}

int LayoutCheck::Run(std::FILE* out) {
    const std::string keptLanguage = LaunchOptions::current().language;
    const int keptW = engine::Screen::width(), keptH = engine::Screen::height();
    if (!engine::TextMeasurer::current())
        std::fprintf(out, "check-layout: no font to measure with: labels are not checked for fit\n");
    bool stopped = false;
    try {
        for (const WindowSize& size : sizes_)
            for (const std::string& language : languages_) Walk(language, size);
    } catch (const StopAsked&) {
        stopped = true;
    }
    Reset();
    LaunchOptions::current().language = keptLanguage;
    engine::Screen::SetSize(keptW, keptH);
    if (stopped) return kStopped;
    std::set<std::string> seen;
    int count = 0;
    for (const std::string& line : problems_)
        if (seen.insert(line).second) {
            std::fprintf(out, "%s\n", line.c_str());
            ++count;
        }
    const int perWalk =
        languages_.empty() || sizes_.empty() ? 0 : screens_ / static_cast<int>(languages_.size() * sizes_.size());
    std::fprintf(out, "check-layout: %d screens x %zu languages x %zu sizes, %d elements, %d problems\n", perWalk,
                 languages_.size(), sizes_.size(), elements_, count);
    return count > 0 ? 1 : 0;
}

}  // namespace game
