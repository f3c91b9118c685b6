#include "game/ui/LevelSelectScene.h"
#include "game/i18n/Translate.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/input/ButtonExtra.h"
#include "game/input/ButtonExtraTouch.h"
#include "game/input/ClickTouchScript.h"
#include "game/input/SwipeDetector.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/SceneLoaderScreen.h"
#include "game/uikit/ThumbSize.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// A tile: a cream card with the level's picture strip along its top, the title over the
// picture and the eggs and best score below it.
constexpr Vector2 kTileSize{620, 450};
constexpr Vector2 kThumbSize{570, 160};  // the backgrounds' own proportions
constexpr float kThumbY = kTileSize.y / 2 - 28 - kThumbSize.y / 2;
constexpr float kTileSpacing = 720;
constexpr float kEggSpacing = 112;
constexpr Vector2 kEggSize{84, 105};
constexpr Vector2 kBadgeSize{112, 112};
/// The inner disc of the number badge, where the digits go.
constexpr Vector2 kBadgeFace{56, 44};

GameObject& Node(engine::Scene& s, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size,
                 Vector2 anchor = {0.5f, 0.5f}) {
    return UiElement(s, name, parent, {pos, size, AnchorAt(anchor.x, anchor.y)});
}

/// A picture that pointer hits pass through.
engine::Image& Picture(engine::Scene& s, const std::string& name, GameObject& parent, const std::string& sprite,
                       Vector2 pos, Vector2 size) {
    return AddImage(Node(s, name, parent, pos, size), sprite, true, Hits::PassThrough);
}

engine::Text& Label(engine::Scene& s, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size,
                    int fontSize, Color color, bool bold) {
    return AddLabel(s, name, parent, {pos, size}, {.size = fontSize, .color = color, .bold = bold});
}

/// Eggs in three slots: Egg0 is three empty slots (a score without an egg); Egg1 fills the
/// first slot and shows the other two empty; Egg2 and Egg3 fill the second and third.
void Eggs(engine::Scene& s, GameObject& score) {
    auto slotX = [](int i) { return (static_cast<float>(i) - 1) * kEggSpacing; };
    GameObject& egg0 = Node(s, "Egg0", score, {0, 40}, {340, 110});
    for (int i = 0; i < 3; ++i)
        Picture(s, "Empty" + std::to_string(i), egg0, "art/ui/egg_empty", {slotX(i), 0}, kEggSize);
    GameObject& egg1 = Node(s, "Egg1", score, {0, 40}, {340, 110});
    Picture(s, "Full", egg1, "art/ui/egg_full", {slotX(0), 0}, kEggSize);
    for (int i = 1; i < 3; ++i)
        Picture(s, "Empty" + std::to_string(i), egg1, "art/ui/egg_empty", {slotX(i), 0}, kEggSize);
    for (int i = 2; i <= 3; ++i) {
        GameObject& egg = Node(s, "Egg" + std::to_string(i), score, {0, 40}, {340, 110});
        Picture(s, "Full", egg, "art/ui/egg_full", {slotX(i - 1), 0}, kEggSize);
    }
}

GameObject& Tile(engine::Scene& s, GameObject& carousel, const Level& level, int number) {
    // The tile's name is the level's title key.
    GameObject& tile = Node(s, level.levelKey, carousel, {0, 0}, kTileSize);
    AddImage(tile, "art/ui/panel", false);
    tile.AddComponent<ClickTouchScript>();

    GameObject& thumb = Node(s, "level_thumbnail", tile, {0, kThumbY}, kThumbSize);
    AddImage(thumb, "Images/Levels/" + level.bgSpriteName, false, Hits::PassThrough);
    AddLabel(s, "Level Title", thumb, {{0, 0}, kThumbSize}, CreamTitle(60));

    GameObject& score = Node(s, "Score", thumb, {0, -kThumbSize.y / 2 - 130}, {kThumbSize.x, 230});
    Eggs(s, score);
    Label(s, "ScoreText", score, {0, -60}, {kThumbSize.x, 70}, 50, Palette::kInk, true);
    Label(s, "NewText", score, {0, 10}, {kThumbSize.x, 90}, 56, Palette::kInk, true);

    // The level's number on a rosette at the card's corner, so the order reads at a glance;
    // its round face leaves two digits room to breathe.
    GameObject& badge = Node(s, "NumberBadge", tile, {-kTileSize.x / 2 + 34, kTileSize.y / 2 - 34}, kBadgeSize);
    AddImage(badge, "art/ui/number_badge", true, Hits::PassThrough);
    Label(s, "Number", badge, {0, 0}, kBadgeFace, 32, Palette::kInk, true).text = std::to_string(number);

    // The lock covers the whole card: a dim veil and the padlock in the middle.
    GameObject& locked = Node(s, "Locked", thumb, {0, -kThumbY}, kTileSize - Vector2{22, 22});  // inside the rim
    auto& veil = locked.AddComponent<engine::Image>();
    veil.color = {0.12f, 0.08f, 0.05f, 0.55f};
    veil.raycastTarget = false;
    Picture(s, "Lock", locked, "art/ui/lock", {0, -40}, {150, 175});
    return tile;
}

engine::Button& Arrow(engine::Scene& s, const std::string& name, GameObject& parent, float x, const char* sprite) {
    GameObject& go = Node(s, name, parent, {x, 80}, {140, 140});
    AddImage(go, sprite);
    auto& b = go.AddComponent<engine::Button>();
    b.navigation.mode = engine::Navigation::Mode::None;
    // Tapped arrows must not keep the selection: "Fire" opens the centred tile, not an arrow.
    go.AddComponent<ButtonExtraTouch>();
    ThumbSize::AddTo(go);
    return b;
}

engine::Button& BackButton(engine::Scene& s, GameObject& safe, LevelSelect& ls) {
    GameObject& go = Node(s, "BackButton", safe, {0, 95}, {400, 110}, {0.5f, 0});
    engine::Button& b = AddButton(go, false);
    b.navigation.mode = engine::Navigation::Mode::None;  // up and down are the screen's own
    go.AddComponent<ButtonExtra>();
    ThumbSize::AddTo(go);
    engine::Text& caption =
        AddLabel(s, "BackButtonText", go, {{0, 4}, {360, 90}},
                 {.size = 46, .color = Palette::kCream, .bold = true, .outline = true, .effect = Palette::kRim});
    b.onClick.AddListener([&ls] { ls.BackToMenu(); });
    ls.backButtonLabel = &caption;
    return b;
}

engine::Button& WatchBestButton(engine::Scene& s, GameObject& safe, LevelSelect& ls) {
    GameObject& go = Node(s, "WatchBestButton", safe, {-290, 95}, {460, 110}, {1, 0});
    engine::Button& b = AddButton(go, false);
    b.navigation.mode = engine::Navigation::Mode::None;
    go.AddComponent<ButtonExtra>();
    engine::Text& caption =
        AddLabel(s, "WatchBestButtonText", go, {{0, 4}, {420, 90}},
                 {.size = 40, .color = Palette::kCream, .bold = true, .outline = true, .effect = Palette::kRim});
    caption.text = Translate("replay_watch_best");
    // Its key and pad button, just above it.
    engine::Text& keys =
        AddLabel(s, "WatchBestButtonKeys", go, {{0, 78}, {420, 40}},
                 {.size = 28, .color = Palette::kCream, .bold = true, .outline = true, .effect = Palette::kRim});
    keys.text = "W / Y";
    keys.raycastTarget = false;
    b.onClick.AddListener([&ls] { ls.WatchBestRun(); });
    go.SetActive(false);
    return b;
}

}  // namespace

void BuildLevelSelectScene(engine::Scene& scene) {
    AddGameManager(scene);

    AddMainCamera(scene, {0.55f, 0.8f, 0.95f, 1});

    GameObject& owner = scene.CreateObject("LevelSelect");
    auto& ls = owner.AddComponent<LevelSelect>();
    auto& swipes = owner.AddComponent<SwipeDetector>();
    swipes.SetEnabled(false);  // LevelSelect switches it on
    auto& music = owner.AddComponent<engine::AudioSource>();
    music.clip = engine::Clips::Find("music_menu");
    music.loop = true;
    music.playOnAwake = true;

    GameObject& canvas = AddCanvas(scene, "LevelSelectCanvas");
    AddBackdrop(scene, canvas, "Backdrop", "art/scenes/levelselect");

    GameObject& safe = UiFill(scene, "SafeArea", canvas);
    ls.safeArea = &safe;

    GameObject& carouselObj = Node(scene, "Carousel", safe, {0, 80}, kTileSize);
    auto& carousel = carouselObj.AddComponent<engine::Carousel>();
    carousel.spacing = kTileSpacing;
    swipes.carousel = &carousel;
    carousel.bounded = false;
    carousel.handlePointerInput = false;  // the tiles' touch scripts tell taps from swipes
    for (const auto& record : GameConfig::Levels()) {
        GameObject& tile = Tile(scene, carouselObj, record, static_cast<int>(ls.levels.size()) + 1);
        carousel.items.emplace_back(&tile);
        ls.levels.push_back(&tile);
    }
    carousel.backButton = &Arrow(scene, "ArrowLeft", safe, -440, "art/ui/arrow_left").gameObject();
    carousel.nextButton = &Arrow(scene, "ArrowRight", safe, 440, "art/ui/arrow_right").gameObject();
    for (GameObject* tile : ls.levels) tile->GetComponent<ClickTouchScript>()->carousel = &carousel;
    ls.carousel = &carousel;

    ls.levelTitle = &AddLabel(scene, "LockedTitle", safe, {{0, -235}, {1400, 70}}, CreamTitle(52));
    ls.levelName = &AddLabel(scene, "LockedSubtitle", safe, {{0, -300}, {1400, 60}},
                             {.size = 36, .color = Palette::kCream, .outline = true, .effect = Palette::kRim});
    ls.backButton = &BackButton(scene, safe, ls);
    ls.watchBestButton = &WatchBestButton(scene, safe, ls);

    ls.sceneLoader = &AddLoadingScreen(scene, owner, true, 1.0f);
    ls.eventSystem = &scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
}

void RegisterLevelSelectScene() { engine::SceneManager::Register("LevelSelectScene", BuildLevelSelectScene); }

}  // namespace game
