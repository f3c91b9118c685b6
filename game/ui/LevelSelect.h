#pragma once
// Level select: one tile per level in a scrolling carousel, each with its localised title,
// the stored best score, the eggs that score earns and, while the level is locked, a lock.
// The centred tile opens with "Fire" or a tap; "Back" returns to the main menu.
//
// A tile's children, by path: "level_thumbnail" (the picture; its width bounds the title),
// "level_thumbnail/Level Title", "level_thumbnail/Score/Egg0".."Egg3",
// "level_thumbnail/Score/ScoreText" and "level_thumbnail/Locked". Whether a level is locked
// is read from the Locked child alone.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PressRepeat.h"
#include "game/core/SceneControllers.h"

namespace engine {
class Button;
class Carousel;
class EventSystem;
class GameObject;
class Player;
class Text;
}  // namespace engine

namespace game {

class SceneLoader;

class LevelSelect final : public engine::ComponentOf<LevelSelect>, public LevelSelectControls {
public:
    /// Input is not read for this long after "Fire", seconds.
    static constexpr float kKeySwallowTime = 0.3f;
    /// How often a held direction moves again, seconds.
    static constexpr float kMoveRepeat = 0.3f;

    /// Index of the centred tile, copied from the carousel each frame; -1 before the first.
    int highlightedLevel = -1;
    /// The two lines of the locked-level message (empty unless a locked tile is centred).
    engine::Text* levelName = nullptr;
    engine::Text* levelTitle = nullptr;
    /// The tiles, in level order.
    std::vector<engine::GameObject*> levels;
    engine::EventSystem* eventSystem = nullptr;
    engine::Button* backButton = nullptr;
    engine::Text* backButtonLabel = nullptr;
    /// Shown under a level whose best run is kept (and plays on this build).
    engine::Button* watchBestButton = nullptr;
    /// The level the watch button was last decided for.
    int watchBestLevel = -2;
    std::string lockedMessage1;
    std::string lockedMessage2;
    SceneLoader* sceneLoader = nullptr;
    engine::Carousel* carousel = nullptr;
    engine::Player* player = nullptr;
    engine::Vector2 moveVector{0, 0};
    bool actionButtonPressed = false;
    bool backButtonPressed = false;
    float keySwallowTimer = 0;
    engine::GameObject* currentButton = nullptr;
    engine::GameObject* safeArea = nullptr;

    void OnItemClicked(int itemIndex, engine::GameObject* itemObject);
    void SelectLevel(int itemIndex, engine::GameObject* itemObject, bool force);
    void SelectCurrentItem(bool force);
    void HandleControllerDirection(engine::Vector2 direction) override;
    void HandlerControllerActionPress(bool force) override;
    void HighlightBackButton(bool highlight);
    void LevelScroll(bool direction);
    /// The carousel one tile on or back.
    void Scroll(bool scrollForward) override;
    void BackToMenu() override;
    void WatchBestRun();
    void LoadLevelScene();
    void LayoutLevelTiles();

    /// Whether a tile shows its lock.
    static bool IsTileLocked(const engine::GameObject* tile);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::PressRepeat moveRepeat_{kMoveRepeat};
    void ReadInput();
    void ProcessInput();
    void LayoutTile(int i, engine::GameObject& tile);
    void ScaleTiles();
    void HideArrows();
};

}  // namespace game
