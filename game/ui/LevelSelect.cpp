/*
 * Runs the level choice screen: a carousel of level tiles, a back button and a button to watch the
 * best run. Start fills each tile from the saved scores and opens its lock where the level before
 * has earned an egg. Each frame Update turns the player's input into at most one action, and
 * LateUpdate then refreshes the locked message and the tile sizes. Clicks and the Fire button meet
 * in SelectLevel, which stores the chosen level before LoadLevelScene hands over to the scene
 * loader. The loader's loadScene flag blocks a second choice.
 */
#include "game/ui/LevelSelect.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/GamepadLayout.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SafeAreaFit.h"
#include "game/i18n/Translate.h"
#include "game/input/SwipeDetector.h"
#include "game/replay/ReplayDirector.h"
#include "game/ui/SceneLoader.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

}  // namespace

// The lock is read from the tile's own Locked object, so what the player sees and what can be
// opened agree. A tile without that object counts as open.
bool LevelSelect::IsTileLocked(const GameObject* tile) {
    const GameObject* locked = tile ? tile->Find("level_thumbnail/Locked") : nullptr;
    return locked && locked->activeInHierarchy();
}

// ---- Life cycle ----

void LevelSelect::Awake() {
    if (carousel)
        carousel->onItemClicked.AddListener([this](int index, GameObject* item) { OnItemClicked(index, item); });
    if (levelName) levelName->SetText("");
    if (levelTitle) levelTitle->SetText("");
    // May be null; ReadInput then reports no input.
    player = engine::InputMapper::Instance().GetPlayer(0);
    GameManager* gm = GameManager::instance;
    // The manager is optional here and in the methods below: without it the screen still opens,
    // but tiles keep their scores and locks as built.
    if (gm) gm->SceneSetup(&gameObject());
    // Opens on the first level without an egg, or on the first level once all have one.
    if (gm && carousel) carousel->startIndex = std::max(0, gm->LastUnlockedLevel());
    if (gm && safeArea) FitToSafeArea(safeArea);
    if (auto* swipes = gameObject().GetComponent<SwipeDetector>()) swipes->SetEnabled(true);
}

void LevelSelect::Start() {
    LayoutLevelTiles();
    if (sceneLoader) sceneLoader->HideLoadingScreen();
    GameManager* gm = GameManager::instance;
    if (gm) gm->router.Register(*this);
    if (backButtonLabel) backButtonLabel->SetText(Translate("main_back"));
    // Translated once and kept, because LateUpdate writes these texts again each frame.
    lockedMessage1 = Translate("levelselect_title");
    lockedMessage2 = Translate("levelselect_subtitle");
}

// A tile's position in levels is its level index, counted from 0, so the order of the list
// matters. Empty entries are skipped but still take up an index.
void LevelSelect::LayoutLevelTiles() {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i]) LayoutTile(static_cast<int>(i), *levels[i]);
}

void LevelSelect::LayoutTile(int i, GameObject& tile) {
    engine::Debug::DevLog(fmt::format("Checking Level {}", i + 1));
    GameManager* gm = GameManager::instance;
    // The translation key is built from the tile's object name, so renaming a tile changes the
    // title it looks up.
    if (GameObject* titleObj = tile.Find("level_thumbnail/Level Title"))
        if (auto* title = titleObj->GetComponent<engine::Text>()) title->SetText(Translate("level_" + tile.name));
    if (!gm) return;
    const int score = gm->GetLevelScore(i);
    GameObject* eggs[4] = {tile.Find("level_thumbnail/Score/Egg0"), tile.Find("level_thumbnail/Score/Egg1"),
                           tile.Find("level_thumbnail/Score/Egg2"), tile.Find("level_thumbnail/Score/Egg3")};
    GameObject* scoreObj = tile.Find("level_thumbnail/Score/ScoreText");
    // Everything is hidden first, so laying out a tile again leaves nothing from an earlier score.
    for (GameObject* egg : eggs) Show(egg, false);
    Show(scoreObj, false);
    const bool inRange = i >= 0 && i < GameManager::kLevelCount;
    if (score > 0 && inRange) {
        Show(scoreObj, true);
        if (auto* text = scoreObj ? scoreObj->GetComponent<engine::Text>() : nullptr)
            text->SetText(std::to_string(score));
        // Egg0 stands for a level that has a score but no egg yet, and gives way to Egg1 once one
        // is earned. With two eggs earned, Egg1 and Egg2 show and Egg0 does not.
        Show(eggs[0], true);
        const int earned = gm->progress.EggsForScore(score, i);
        if (earned >= 1) {
            Show(eggs[1], true);
            Show(eggs[0], false);
        }
        if (earned >= 2) Show(eggs[2], true);
        if (earned >= 3) Show(eggs[3], true);
    }
    GameObject* locked = tile.Find("level_thumbnail/Locked");
    // The lock is only ever hidden here, never shown, so a tile has to start out locked. The first
    // level is open from the start; any other opens when the score of the level before reaches
    // what one egg needs there.
    if (i == 0) {
        // A tile at index kLevelCount, one past the last level, can still be unlocked by the last
        // level's score, though it shows no score of its own.
        Show(locked, false);
    } else if (i - 1 < GameManager::kLevelCount) {
        const int previous = gm->GetLevelScore(i - 1);
        if (previous >= gm->progress.ScoreNeededForEggs(1, i - 1)) Show(locked, false);
    }
    // An open level nobody has scored on yet says so, instead of leaving its card blank.
    GameObject* fresh = tile.Find("level_thumbnail/Score/NewText");
    Show(fresh, score <= 0 && !(locked && locked->activeSelf()));
    if (auto* text = fresh ? fresh->GetComponent<engine::Text>() : nullptr) text->SetText(Translate("levelselect_new"));
}

// ---- Each frame ----

void LevelSelect::Update() {
    if (carousel) highlightedLevel = carousel->currentIndex();
    // Whether a best run can be watched is looked up only when the highlighted level changes, not
    // on every frame.
    if (watchBestButton && highlightedLevel != watchBestLevel) {
        watchBestLevel = highlightedLevel;
        const bool loading = sceneLoader && sceneLoader->loadScene;
        Show(&watchBestButton->gameObject(),
             !loading && replay::CanWatchBest(replay::RunKind::Level, highlightedLevel));
    }
    keySwallowTimer = std::max(0.0f, keySwallowTimer - engine::Time::deltaTime());
    // The clamp above stops the timer at exactly 0, so this comparison works: 0.1 left and a frame
    // of 0.15 gives 0, not -0.05. While time is left, the whole input step is skipped, the watch
    // key included.
    if (keySwallowTimer != 0) {
        moveRepeat_.Reset();
        return;
    }
    ReadInput();
    ProcessInput();
    // W on the keyboard, or Y on a pad, watches the best run where the button shows.
    const bool watchKey =
        engine::Input::GetKeyDown(engine::KeyCode::W) ||
        engine::Input::GetKeyDown(engine::JoystickButtonKey(0, static_cast<int>(engine::GamepadButton::Y)));
    if (watchKey && watchBestButton && watchBestButton->gameObject().activeSelf()) WatchBestRun();
}

namespace {
// One bit per direction, so that held directions and fresh presses from several axes can be
// combined in one number.
enum DirectionBit : unsigned { kLeft = 1, kRight = 2, kDown = 4, kUp = 8 };

// There is no dead zone here: any value other than zero sets a bit. For example, {-0.3, 0.8} gives
// kLeft | kUp, which is 9.
unsigned Bits(Vector2 v) {
    return (v.x < 0 ? kLeft : 0u) | (v.x > 0 ? kRight : 0u) | (v.y < 0 ? kDown : 0u) | (v.y > 0 ? kUp : 0u);
}
}  // namespace

void LevelSelect::ReadInput() {
    // Cleared before the player check, so that nothing from the last frame is acted on again when
    // there is no player.
    moveVector = {0, 0};
    actionButtonPressed = backButtonPressed = false;
    if (!player) return;
    Vector2 held = {player->GetAxis("Move Horizontal"), player->GetAxis("Move Vertical")};
    // The second pair of axes is read only when the first is fully at rest; the two are never
    // added together.
    if (held.x == 0 && held.y == 0) held = {player->GetAxis("Move LS Horizontal"), player->GetAxis("Move LS Vertical")};
    unsigned pressed = 0;
    for (const char* axis : {"Move Horizontal", "Move LS Horizontal"})
        pressed |=
            (player->GetPositiveButtonDown(axis) ? kRight : 0u) | (player->GetNegativeButtonDown(axis) ? kLeft : 0u);
    for (const char* axis : {"Move Vertical", "Move LS Vertical"})
        pressed |=
            (player->GetPositiveButtonDown(axis) ? kUp : 0u) | (player->GetNegativeButtonDown(axis) ? kDown : 0u);
    // Every press moves once, however soon after the last; a held direction repeats.
    const unsigned moves = moveRepeat_.Step(Bits(held), pressed, engine::Time::unscaledTime());
    // One direction is taken per frame, in the order left, right, down, up. A diagonal of 9 (left
    // and up) therefore moves left.
    if (moves & kLeft)
        moveVector.x = -1;
    else if (moves & kRight)
        moveVector.x = 1;
    else if (moves & kDown)
        moveVector.y = -1;
    else if (moves & kUp)
        moveVector.y = 1;
    actionButtonPressed = player->GetButtonDown("Fire");
    backButtonPressed = player->GetButtonDown("Back");
}

void LevelSelect::ProcessInput() {
    // One action per frame: Back comes before a direction, and a direction before Fire, so a Fire
    // pressed in the same frame as a move is dropped.
    if (backButtonPressed) {
        BackToMenu();
    } else if (moveVector.x != 0 || moveVector.y != 0) {
        HandleControllerDirection(moveVector);
    } else if (actionButtonPressed) {
        currentButton = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
        engine::Debug::DevLog("FIRE PRESSED: " + (currentButton ? currentButton->name : std::string("nothing")));
        // In a development build the press is forced, which opens locked levels too.
        HandlerControllerActionPress(engine::Debug::isDevelopmentBuild());
        // Holds off further input for a short time after Fire, through the timer in Update.
        keySwallowTimer = kKeySwallowTime;
    }
}

void LevelSelect::LateUpdate() {
    // The locked-level message follows the centred tile.
    if (levelName) levelName->SetText("");
    if (levelTitle) levelTitle->SetText("");
    // The index is checked against the list first, because it comes from the carousel and not from
    // levels.
    if (highlightedLevel >= 0 && highlightedLevel < static_cast<int>(levels.size()) &&
        IsTileLocked(levels[static_cast<std::size_t>(highlightedLevel)])) {
        if (levelTitle) levelTitle->SetText(lockedMessage1);
        if (levelName) levelName->SetText(lockedMessage2);
    }
    ScaleTiles();
}

void LevelSelect::ScaleTiles() {
    // Tiles beside the centre stand back a little, so the one that "Fire" opens is plain.
    if (!carousel || levels.empty()) return;
    const float n = static_cast<float>(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i]) continue;
        // Signed distance from the centre, counted in tiles; it is fractional while the carousel
        // is scrolling.
        float d = static_cast<float>(i) - carousel->scrollPosition();
        // On a carousel that wraps round, the shorter way is used. With 10 tiles and the scroll at
        // 0, tile 9 has d = 9, and taking off 10 * round(0.9) gives -1, a direct neighbour.
        if (!carousel->bounded) d -= n * std::round(d / n);
        // The centred tile keeps full size, one half a step away gets 0.91, and from one step on
        // the size stays at 0.82.
        const float s = 1.0f - 0.18f * std::min(1.0f, std::fabs(d));
        levels[i]->transform().SetLocalScale({s, s, 1});
    }
}

// ---- Operations ----

void LevelSelect::OnItemClicked(int itemIndex, GameObject* itemObject) {
    engine::Debug::DevLog(fmt::format("Item Clicked: {} {}", itemIndex, itemObject ? itemObject->name : ""));
    // A click never forces, so a locked tile does not respond to it even in a development build.
    SelectLevel(itemIndex, itemObject, false);
}

void LevelSelect::SelectLevel(int itemIndex, GameObject* itemObject, bool force) {
    // The null test also covers a carousel that has no item at the current index.
    if (!itemObject || (IsTileLocked(itemObject) && !force)) return;
    // Once a scene is loading, the chosen level must not change under it.
    if (sceneLoader && sceneLoader->loadScene) return;
    // Stored before the load begins, since every level uses the same scene name and the scene name
    // alone does not tell them apart.
    if (GameManager::instance) GameManager::instance->progress.SetLevel(itemIndex);
    LoadLevelScene();
}

void LevelSelect::SelectCurrentItem(bool force) {
    if (!carousel) return;
    SelectLevel(carousel->currentIndex(), carousel->ItemAt(carousel->currentIndex()), force);
}

// Down moves the highlight to the back button, and any other direction takes it away again.
// Vertical is tested first, so a diagonal vector would not scroll.
void LevelSelect::HandleControllerDirection(Vector2 direction) {
    if (direction.y > 0) {
        HighlightBackButton(false);
    } else if (direction.y < 0) {
        HighlightBackButton(true);
    } else if (direction.x < 0) {
        HighlightBackButton(false);
        LevelScroll(false);
    } else if (direction.x > 0) {
        HighlightBackButton(false);
        LevelScroll(true);
    }
}

// Unless the back button is selected, Fire goes to the centred tile, so nothing needs to be
// selected to open a level.
void LevelSelect::HandlerControllerActionPress(bool force) {
    GameObject* selected = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    if (selected && backButton && selected == &backButton->gameObject())
        BackToMenu();
    else
        SelectCurrentItem(force);
}

void LevelSelect::HighlightBackButton(bool highlight) {
    if (!eventSystem) return;
    // An empty selection means the carousel has the focus. Asking for the highlight when there is
    // no back button clears the selection as well.
    eventSystem->SetSelectedGameObject(highlight && backButton ? &backButton->gameObject() : nullptr);
}

void LevelSelect::LevelScroll(bool direction) {
    // The scroll request goes through the router, with which Start registered this object, and not
    // straight to Scroll. Without a game manager a direction press does not scroll.
    if (GameManager::instance) GameManager::instance->router.LevelSelectScroll(direction);
}

void LevelSelect::Scroll(bool scrollForward) {
    if (!carousel) return;
    if (scrollForward)
        carousel->Next();
    else
        carousel->Previous();
}

void LevelSelect::HideArrows() {
    // Update looks at this button again only when the highlighted level changes, and keeps it
    // hidden while a scene is loading.
    if (watchBestButton) Show(&watchBestButton->gameObject(), false);
    if (!carousel) return;
    Show(carousel->nextButton.get(), false);
    Show(carousel->backButton.get(), false);
}

void LevelSelect::LoadLevelScene() {
    HideArrows();
    if (backButton) Show(&backButton->gameObject(), false);
    if (!sceneLoader) return;
    // The scene name must be set before the loading screen is shown, as the loader is given no
    // other target.
    sceneLoader->scene = "LevelScene";
    sceneLoader->ShowLoadingScreen();
}

void LevelSelect::WatchBestRun() {
    // As in SelectLevel, nothing new starts once a scene is loading.
    if (sceneLoader && sceneLoader->loadScene) return;
    replay::WatchBest(replay::RunKind::Level, highlightedLevel, "LevelSelectScene");
}

void LevelSelect::BackToMenu() {
    if (levelTitle) levelTitle->SetText("");
    if (levelName) levelName->SetText("");
    HideArrows();
    if (!sceneLoader) return;
    sceneLoader->scene = "MainMenu";
    // Only the way back to the menu sets a minimum load time; LoadLevelScene leaves the loader's
    // value alone.
    sceneLoader->minLoadTime = 10;
    sceneLoader->ShowLoadingScreen();
}

}  // namespace game
