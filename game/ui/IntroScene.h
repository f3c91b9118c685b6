#pragma once
// The intro cartoon that opens the game: the maker's logo fades in, four costumed chickens cross
// the screen throwing eggs that splat onto fixed places, the title shows once the first chicken
// is across, and three seconds later the main menu loads. Releasing Space (or any of the usual
// skip presses) goes to the main menu at once.
//
// The chickens are ordinary enemy actors driven only through their speed; nothing else of the
// game is needed, so this scene runs before the game manager exists.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace game {

class Egg;
class Enemy;

class IntroScene final : public engine::ComponentOf<IntroScene> {
public:
    /// Speed of a thrown egg, world units per second.
    static constexpr float kEggSpeed = 25.0f;
    /// Speed the basic chicken sets off at once the logo is in.
    static constexpr float kBasicSpeed = 3.0f;
    static constexpr float kHelicopterSpeed = 8.0f;
    static constexpr float kPoliceSpeed = -6.5f;
    /// Seconds the title shows before the main menu.
    static constexpr float kTitleSeconds = 3.0f;

    // ---- Scene references ----
    /// The egg that is thrown (an inactive template with a sprite and the splat sound).
    engine::Ref<engine::GameObject> egg;
    /// The splat pictures, each already at its place on the screen.
    std::vector<engine::Ref<engine::GameObject>> splats;
    engine::Ref<Enemy> chickenBasic, chickenPolice, chickenHelicopter, chickenBunker;
    engine::Ref<engine::GameObject> studioLogo;
    engine::Ref<engine::GameObject> titleText;
    /// Backdrop panels after the first, faded in as the story moves on (optional).
    engine::Ref<engine::GameObject> morningPanel, marchPanel;

    // ---- Run-time state ----
    std::vector<engine::Ref<engine::GameObject>> splatPositions;
    std::vector<engine::Ref<Egg>> throwingEggs;
    std::vector<engine::Ref<engine::GameObject>> availableSplatPositions;
    bool splat1 = false, splat2 = false, splat3 = false, splat4 = false, splat5 = false, splat6 = false, splat7 = false,
         splat8 = false, splat9 = false, splat10 = false;

    void Start() override;
    void Update() override;

    /// Throws an egg from the chicken at a random free splat (nothing when none is left).
    void ThrowEggFromChicken(Enemy& chicken);
    /// Whether the player asked to skip this frame.
    static bool SkipPressed();

private:
    engine::Routine FadeInLogo();
    engine::Routine ShowTitleThenMenu();
    void ScriptBasicChicken();
    void ScriptHelicopter();
    void ScriptPolice();
    void MoveEggs();
    void KeepActorsFromTurning();
    void FadeInPanel(const engine::Ref<engine::GameObject>& panel);
    void Throw(bool& done, Enemy* from);

    bool titleShown_ = false;
};

}  // namespace game
