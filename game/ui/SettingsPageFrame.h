#pragma once
// What the settings pages (Settings, Controls, Display & Access) share: the game manager, the
// menu music on the page controller's object, the barn backdrop, the safe area, and a board with
// the title badge over its top edge. Each page lays its own rows and buttons on the board.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {

struct SettingsPageFrame {
    engine::GameObject& safeArea;
    engine::GameObject& board;
    engine::Text& title;
};

struct SettingsBoardLayout {
    /// The board's centre and size in reference pixels.
    engine::Vector2 centre{0, -40};
    engine::Vector2 size;
    /// The title's box inside the badge, and its font size.
    float titleWidth = 560;
    int titleSize = 56;
};

/// The scene's game manager and the page controller's object, which plays the menu music.
engine::GameObject& AddSettingsPageObject(engine::Scene& scene, const std::string& name);

/// The backdrop, the safe area and the board with its title badge.
SettingsPageFrame AddSettingsPageFrame(engine::Scene& scene, const SettingsBoardLayout& layout);

}  // namespace game
