#pragma once
// The achievement list and the leaderboards, drawn over whatever scene is showing when the
// game services are asked for a screen. The close button, a click beside the panel, Escape,
// Backspace, Return or the "Back" and "Fire" actions close it. Lives on the persistent game
// manager object.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class GameServices;
struct ScreenRequest;
}  // namespace engine

namespace game {

class ServicesScreens final : public engine::ComponentOf<ServicesScreens> {
public:
    /// Draw order over the scenes' own canvases.
    int sortingOrder = 100;

    void Update() override;
    void OnDestroy() override;

    /// A services screen is showing: scenes leave their own Back and Escape handling alone.
    static bool IsOpen();
    void Close();
    /// The overlay's root object while open (tests look inside it).
    engine::GameObject* overlay() const;

private:
    void OpenLaunchScreen(engine::GameServices& client);
    void Open(const engine::ScreenRequest& request);
    void ReadInput();
    engine::GameServices* Client() const;

    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::Button> closeButton_;
    bool open_ = false;
};

}  // namespace game
