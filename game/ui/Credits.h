#pragma once
// The credits screen's controller: the localised credit lines, and back to the main menu on any
// button of input player 0 (or a click or tap anywhere).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/SceneControllers.h"

namespace engine {
class Text;
}

namespace game {

class Credits final : public engine::ComponentOf<Credits>, public CreditsControls {
public:
    // A developer heading with two roles, then a publisher heading with six.
    engine::Ref<engine::Text> devLabel, devProDir, devLeadPro, pubLabel, pubMD, pubSD, pubOps, pubLeadTester, pubTester,
        pubJnTesters;
    engine::Ref<engine::GameObject> safeArea;
    /// Optional captions of this scene's layout: the heading, the back button's and the hint.
    engine::Ref<engine::Text> titleLabel, backLabel, hintLabel;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Loads "MainMenu" at once.
    void BackToMenu() override;

private:
    bool AnyPressThisFrame() const;
};

}  // namespace game
