#pragma once
// One player's crosshair, and the pan of that player's camera across a level wider than the
// view. Sits on a camera object: the main camera in a level (player 1), the two player cameras
// in a match (players 1 and 2, each confined to its half of the screen).
//
// Each frame it turns the player's aiming input into a crosshair position in screen pixels
// (origin bottom left) by the player's targeting type:
//   Touch      the crosshair follows the pointer (mouse, or the last touch); tilt pans the view
//   Tilt       the calibrated device tilt places the crosshair within the player's half
//   LeftStick  the stick moves the crosshair (places it, on a TV remote)
//   None       the crosshair stays put
// and pans the camera when the input asks for it, never showing beyond the two walls. In the GUI
// pass it draws the crosshair (its empty look when the current weapon has no ammunition) and
// publishes the drawn position, at which firing aims.
//
// Tilt reaches it through the input actions "Tilt Horizontal" and "Tilt Vertical", which the
// input configuration binds to the custom controller tagged "TiltController" (fed here from the
// accelerometer) and, on a desktop, to keys and the right stick.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/GameManager.h"

namespace engine {
class Camera;
class CustomController;
class GameObject;
class Player;
class ObjectMap;
}  // namespace engine

namespace game {

class CameraMovement final : public engine::ComponentOf<CameraMovement> {
public:
    using TargetingType = GameManager::TargetingType;

    /// Side of the drawn crosshair, pixels.
    static constexpr float kCrosshairSize = 80.0f;
    /// Side of this crosshair as drawn, pixels (the player's size option).
    float crosshairSize = kCrosshairSize;
    /// Tilt beyond this (either way) pans the camera.
    static constexpr float kTiltPanThreshold = 0.2f;
    /// World units a tilt pan moves the camera per frame.
    static constexpr float kTiltPanStep = 0.5f;
    /// Stick readings closer to 0 than this count as 0.
    static constexpr float kStickDeadZone = 0.05f;

    // Scene values.
    /// 1 or 2: whose crosshair this is.
    int player = 1;
    /// True on both crosshairs of a match.
    bool multiplayer = false;
    /// Their x positions bound the camera's travel.
    engine::GameObject* cameraWallLeft = nullptr;
    engine::GameObject* cameraWallRight = nullptr;
    /// Drawn while the current weapon has ammunition, and while it has none.
    engine::SpriteRef crosshair;
    engine::SpriteRef crosshairDisbled;
    /// Not drawn while set: the countdown's controls card is on the screen, and nothing covers it.
    bool crosshairHidden = false;

    // Working state (public: the game manager's stick forwarder writes the deltas).
    engine::Camera* cam = nullptr;
    float vectorX = 0, vectorY = 0;
    float initialVectorX = 0;
    float deltaX = 0, deltaY = 0;
    float leftEdge = 0, rightEdge = 0, bottomEdge = 0, topEdge = 0;
    float adjustmentVectorX = 0;
    engine::Vector2 crosshairPos;
    float sensitivity = 3.0f;
    float magicMultiplier = 30.0f;
    engine::Vector3 initialCameraPos;
    engine::Vector3 centerOffset;
    bool resetOrientation = true;
    engine::Vector2 leftStickDirection;
    bool debug = false;

    CameraMovement() = default;
    CameraMovement(const CameraMovement& other);
    ~CameraMovement() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;
    void RemapReferences(const engine::ObjectMap& map) override;

    /// The match's per-player choice, else the single-player setting (always Touch).
    TargetingType TargetingTypeForPlayer() const;
    engine::Vector2 GetCrosshairPos() const { return crosshairPos; }
    /// Crosshair and camera back to their start; tilt is recalibrated at the next input update.
    void ResetToCenter();
    /// Binds player 2 once the match knows its controller.
    void ConnectController();
    /// Both only set the aiming deltas.
    void MoveCrosshairs(float x, float y);
    void MoveCamera(float x, float y);
    /// Pans the camera by `offset` (world units) during play, kept between the walls.
    void MoveCamera(engine::Vector3 offset);
    /// Reads the tilt actions into the deltas; pans beyond the tilt threshold.
    void ProcessTilt();
    /// Reads the left stick into the deltas (or only pans, with moveCameraOnly).
    void ProcessLeftStick(bool moveCameraOnly);
    /// Feeds device acceleration, relative to the last calibration, into the tilt controller.
    void OnInputUpdate();
    /// Binds this crosshair's input player, subscribes the tilt feed, finds the tilt controller.
    void SetUpInputPlayer();

    /// This crosshair's input player (library player `player` - 1), once bound.
    engine::Player* inputPlayer() const { return inputPlayer_; }
    engine::CustomController* controller() const { return controller_; }

private:
    void AimByTilt();
    void AimByStick();
    /// Development builds say where the crosshair went, each time it has gone a tenth of the width.
    void LogAim(const char* how);
    void EdgePanAndClamp();
    /// Sets the crosshair's bounds and start from the screen's size, once per size.
    void FitToScreen();
    float HalfViewWidth() const;
    bool WeaponHasAmmo(bool& draw) const;

    engine::Player* inputPlayer_ = nullptr;
    engine::CustomController* controller_ = nullptr;
    int inputUpdateSubscription_ = 0;
    engine::Vector2 pointer_;
    engine::Vector2 lastMouse_;
    bool pointerKnown_ = false;
    float fittedWidth_ = 0, fittedHeight_ = 0;
    /// Where the tilt crosshair was last told of in the development log.
    engine::Vector2 loggedAim_{-1, -1};
};

}  // namespace game
