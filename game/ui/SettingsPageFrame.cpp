/*
 * Builds the common base of a settings page in two calls: one makes the object that the page adds
 * its controller to, the other nests the board and its badge under a canvas.
 */
#include "game/ui/SettingsPageFrame.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/uikit/UiKit.h"

namespace game {

engine::GameObject& AddSettingsPageObject(engine::Scene& scene, const std::string& name) {
    AddGameManager(scene);
    engine::GameObject& o = scene.CreateObject(name);
    auto& music = o.AddComponent<engine::AudioSource>();
    music.clip = engine::Clips::Find("music_menu");
    music.loop = true;
    return o;
}

SettingsPageFrame AddSettingsPageFrame(engine::Scene& scene, const SettingsBoardLayout& layout) {
    engine::GameObject& canvas = AddCanvas(scene, "Canvas");
    AddBackdrop(scene, canvas, "Background", "art/scenes/settings");
    // The backdrop hangs on the canvas itself, while the board and all on it sit under the safe
    // area.
    engine::GameObject& safe = UiFill(scene, "SafeArea", canvas);
    engine::GameObject& board = UiElement(scene, "Panel", safe, {layout.centre, layout.size});
    AddImage(board, "art/ui/panel", false);
    // Centred on the board's top edge: a board 820 high puts it at y 410, so its lower half
    // reaches 160 down into the board and rows must start below that.
    engine::GameObject& badge = UiElement(scene, "Badge", board, {{0, layout.size.y / 2}, {960, 320}});
    AddImage(badge, "art/ui/title_badge");
    engine::Text& title = AddLabel(scene, "TitleLabel", badge, {{0, 6}, {layout.titleWidth, 120}},
                                   {.size = layout.titleSize, .bold = true});
    return {safe, board, title};
}

}  // namespace game
