#pragma once
// What the game manager may ask of each scene's controller. Every registering controller
// implements the one interface of its kind and registers itself with the scene router when its
// scene starts; the router holds it through a ControllerRef, which reads as none once the
// controller's scene has gone. So the manager (and the raw key dispatcher behind it) can never
// call into a screen that no longer exists, and it needs to know nothing of the screens beyond
// these few calls.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
struct AudioClip;
}  // namespace engine

namespace game {

/// The main menu.
class MainMenuControls {
public:
    /// Escape: closes the open panel (or asks to quit on the bare menu).
    virtual void KeyBack() = 0;
    virtual void KeyDirection(engine::Vector2 direction) = 0;
    /// Return: clicks `item` (the selected control).
    virtual void KeySelect(engine::GameObject* item) = 0;
    virtual void LoadSinglePlayer() = 0;
    virtual void ShowErrorMessage(const std::string& message) = 0;

protected:
    ~MainMenuControls() = default;
};

/// Level select.
class LevelSelectControls {
public:
    /// Moves the carousel one tile on (or back).
    virtual void Scroll(bool scrollForward) = 0;
    virtual void HandleControllerDirection(engine::Vector2 direction) = 0;
    /// Opens the highlighted level (`force`: even a locked one, in development builds).
    virtual void HandlerControllerActionPress(bool force) = 0;
    virtual void BackToMenu() = 0;

protected:
    ~LevelSelectControls() = default;
};

/// The settings screen.
class SettingsControls {
public:
    virtual void ChangeSlider(bool increase) = 0;
    virtual void ChangeHighlight(bool moveDown) = 0;
    virtual void MoveCrosshairs(float x, float y) = 0;
    virtual void BackToMenu() = 0;

protected:
    ~SettingsControls() = default;
};

/// The credits.
class CreditsControls {
public:
    virtual void BackToMenu() = 0;

protected:
    ~CreditsControls() = default;
};

/// What both level play controllers (the single-player level and the two-player match) answer.
/// `player` is 0 in single play, 1 or 2 in a match.
class LevelPlayControls {
public:
    virtual void PauseGame() = 0;
    virtual void NextWeapon(int player) = 0;
    /// Writes the stick deltas of that player's crosshair.
    virtual void SetCrosshairDeltas(int player, float x, float y) = 0;
    /// The published crosshair position of that player, in screen pixels.
    virtual engine::Vector2 CrosshairPosition(int player) const = 0;
    virtual void FireButtonPressed(engine::Vector2 position, int player) = 0;
    virtual void HitAmmoCrate(int player) = 0;
    /// The chicken death sound of this scene (none: the game's default).
    virtual const engine::AudioClip* EnemyDeadClip() const = 0;
    /// A menu of the scene (weapon choice, pause, confirm, result) takes the arrow keys and
    /// Return; false while play runs.
    virtual bool MenuTakesKeys() const = 0;
    virtual void MenuMove(engine::Vector2 direction) = 0;
    virtual void MenuClick() = 0;

protected:
    ~LevelPlayControls() = default;
};

/// The single-player level.
class SinglePlayerControls : public LevelPlayControls {
public:
    virtual void GameOver() = 0;
    /// The pause key: pauses play, or resumes it from the pause menu.
    virtual void PauseKey() = 0;
    virtual void DebugEggAward() = 0;
    virtual void WeaponHighlighted(engine::GameObject& button) = 0;

protected:
    ~SinglePlayerControls() = default;
};

/// The two-player match.
class MatchControls : public LevelPlayControls {
public:
    virtual bool IsGameOver() const = 0;
    virtual void BeginGame() = 0;
    virtual void BackToMenu() = 0;

protected:
    ~MatchControls() = default;
};

/// A weak reference to a registered controller, seen through the interface of its kind: empty
/// when nothing registered, and once the controller is destroyed.
template <class Controls>
class ControllerRef {
public:
    /// Holds `controls` for as long as the component it belongs to lives.
    void Reset(Controls& controls) {
        controls_ = &controls;
        component_.Reset(dynamic_cast<engine::Component*>(&controls));
    }
    void Clear() {
        controls_ = nullptr;
        component_.Reset(nullptr);
    }
    Controls* get() const { return component_ ? controls_ : nullptr; }
    Controls* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Whether `controller` is the one held (false once it is gone).
    template <class T>
    bool Is(const T* controller) const {
        return controller && get() && component_.get() == static_cast<const engine::Component*>(controller);
    }

private:
    engine::Ref<engine::Component> component_;
    Controls* controls_ = nullptr;
};

}  // namespace game
