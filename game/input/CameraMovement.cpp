/*
 * Aiming runs in three stages that share deltaX and deltaY, then vectorX and vectorY. The input
 * mapper's update event feeds calibrated acceleration into the tilt controller; Update reads tilt
 * or stick into the deltas, turns them into a crosshair position and clamps it; OnGUI takes the
 * pointer instead under Touch, then draws and publishes crosshairPos. FitToScreen has to run
 * before anything that uses the edges or the start position, so Start, Update and ResetToCenter
 * call it first. Camera pans go through MoveCamera with a Vector3, which holds the view between
 * the walls and does nothing outside play.
 */
#include "game/input/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/CustomController.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Screen.h"

namespace game {

using engine::Debug;
using engine::Screen;
using engine::Vector3;

namespace {

constexpr const char* kTiltControllerTag = "TiltController";

float W() { return static_cast<float>(Screen::width()); }
float H() { return static_cast<float>(Screen::height()); }

GameManager* Manager() { return GameManager::instance; }

std::string Describe(Vector3 v) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z); }

}  // namespace

// Input bindings and the subscription number are left at their defaults, so a copy never
// unsubscribes the feed of its source; it gets its own through SetUpInputPlayer.
CameraMovement::CameraMovement(const CameraMovement& other)
    : ComponentOf(other),
      player(other.player),
      multiplayer(other.multiplayer),
      cameraWallLeft(other.cameraWallLeft),
      cameraWallRight(other.cameraWallRight),
      crosshair(other.crosshair),
      crosshairDisbled(other.crosshairDisbled),
      sensitivity(other.sensitivity) {}

CameraMovement::~CameraMovement() = default;

// Copied wall pointers still name the walls of the source until they have gone through the map.
void CameraMovement::RemapReferences(const engine::ObjectMap& map) {
    map.Remap(cameraWallLeft);
    map.Remap(cameraWallRight);
}

// ---- Life cycle ----

void CameraMovement::Awake() {
    // Player 1 is known from the start; a match binds player 2 once its controller is chosen.
    if (player == 1) SetUpInputPlayer();
}

void CameraMovement::OnDestroy() {
    // The subscribed handler captures this object, so it must be gone before the object is. Zero
    // stands for no subscription.
    if (inputUpdateSubscription_)
        engine::InputMapper::Instance().inputSourcesUpdated.Unsubscribe(inputUpdateSubscription_);
    inputUpdateSubscription_ = 0;
}

void CameraMovement::FitToScreen() {
    const float w = W(), h = H();
    if (w == fittedWidth_ && h == fittedHeight_) return;
    // False on the first call, when the fitted size is still 0; that also keeps the two divisions
    // below from dividing by zero.
    const bool resized = fittedWidth_ > 0 && fittedHeight_ > 0 && w > 0 && h > 0;
    const float sx = resized ? w / fittedWidth_ : 1.0f, sy = resized ? h / fittedHeight_ : 1.0f;
    fittedWidth_ = w;
    fittedHeight_ = h;
    leftEdge = 0;
    rightEdge = w;
    bottomEdge = 0;
    topEdge = h;
    adjustmentVectorX = 0;
    initialVectorX = w * 0.5f;
    // In a match on a 1920 pixel wide screen, player 1 starts at 480 with edges 0 and 960 and an
    // adjustment of -480; player 2 starts at 1440 with edges 960 and 1920 and an adjustment of
    // 480.
    if (multiplayer && player == 1) {
        initialVectorX = w * 0.25f;
        rightEdge = w * 0.5f;
        adjustmentVectorX = -w * 0.25f;
    } else if (player == 2) {
        initialVectorX = w * 0.75f;
        leftEdge = w * 0.5f;
        adjustmentVectorX = w * 0.25f;
    }
    // A resized window keeps the crosshair at the same place in the view.
    if (resized) {
        // Going from 1280 to 1920 pixels wide gives a factor of 1.5, so a crosshair at 400 moves
        // to 600.
        vectorX *= sx;
        vectorY *= sy;
        crosshairPos = {vectorX, vectorY};
    }
}

void CameraMovement::Start() {
    FitToScreen();
    vectorX = initialVectorX;
    vectorY = H() * 0.5f;
    crosshairPos = {vectorX, vectorY};

    cam = gameObject().GetComponent<engine::Camera>();
    // A missing wall counts as x = 0. Walls at -10 and 30 give a start of 20 - 10 = 10.
    const float left = cameraWallLeft ? cameraWallLeft->transform().position().x : 0.0f;
    const float right = cameraWallRight ? cameraWallRight->transform().position().x : 0.0f;
    // Midway between the walls; the camera keeps its own depth in front of the play plane.
    initialCameraPos = {(right - left) * 0.5f + left, 0, transform().position().z};
    transform().SetPosition(initialCameraPos);

    resetOrientation = true;
    if (auto* gm = Manager()) sensitivity = gm->gameData->GetSensitivity();
    Debug::DevLog(fmt::format("Crosshair {}: targeting {}, sensitivity {}, crosshair at ({}, {}), camera at {}", player,
                              static_cast<int>(TargetingTypeForPlayer()), sensitivity, vectorX, vectorY,
                              Describe(initialCameraPos)));
}

// ---- Per frame ----

GameManager::TargetingType CameraMovement::TargetingTypeForPlayer() const {
    auto* gm = Manager();
    if (!gm) return TargetingType::Touch;
    if (gm->multiplayer) {
        if (player == 1) return gm->aiming.p1;
        if (player == 2) return gm->aiming.p2;
    }
    return gm->gameData->GetTargetingType();
}

void CameraMovement::Update() {
    // The bounds follow the view: a window resized mid-level moves them with it.
    FitToScreen();
    // Touch and None return before EdgePanAndClamp, so their crosshair is not clamped in this
    // pass.
    switch (TargetingTypeForPlayer()) {
        case TargetingType::None: return;
        case TargetingType::Touch:
            // The pointer places the crosshair (in the GUI pass); tilt only pans.
            ProcessTilt();
            return;
        case TargetingType::Tilt: AimByTilt(); break;
        case TargetingType::LeftStick: AimByStick(); break;
    }
    EdgePanAndClamp();
}

void CameraMovement::AimByTilt() {
    ProcessTilt();
    // Comes after ProcessTilt, whose pan needs the wider range. At 1920 pixels, a delta of 0 gives
    // x = 960 and 0.25 gives 1920. In a match player 1's adjustment makes these 480 and 1440, and
    // EdgePanAndClamp then cuts 1440 to 960.
    deltaX = std::clamp(deltaX, -0.25f, 0.25f);
    deltaY = std::clamp(deltaY, -0.25f, 0.25f);
    // A quarter tilt from the calibrated rest spans half the screen each way.
    vectorX = (deltaX + 0.25f) * 2.0f * W() + adjustmentVectorX;
    vectorY = (deltaY + 0.25f) * 2.0f * H();
    LogAim("tilted");
}

void CameraMovement::LogAim(const char* how) {
    // A tenth of the screen's width further on, the development log says where the crosshair went.
    if (std::abs(vectorX - loggedAim_.x) + std::abs(vectorY - loggedAim_.y) < W() * 0.1f) return;
    // Moved on only when a line is written, so slow movements add up until they reach the
    // threshold.
    loggedAim_ = {vectorX, vectorY};
    Debug::DevLog(fmt::format("Crosshair {} {} to ({:.0f}, {:.0f})", player, how, vectorX, vectorY));
}

void CameraMovement::AimByStick() {
    ProcessLeftStick(false);
    // Pixels per update for a stick reading of 1: sensitivity 3 gives 30, and a reading of 0.5
    // then moves the crosshair 15.
    magicMultiplier = sensitivity * 10.0f;
    auto* gm = Manager();
    const auto joystick = !gm           ? GameManager::JoystickType::Unknown
                          : player == 1 ? gm->controllers.p1Joystick
                                        : gm->controllers.p2Joystick;
    // Each side of the start is scaled by its own span. For player 1 in a 1920 pixel wide match,
    // -1 lands on 0, 0 on 480 and 1 on 960.
    if (joystick == GameManager::JoystickType::SiriRemote) {
        // A remote's touch surface places the crosshair absolutely within the player's area.
        vectorX = initialVectorX + deltaX * (deltaX <= 0 ? initialVectorX - leftEdge : rightEdge - initialVectorX);
        vectorY = H() * 0.5f + deltaY * (deltaY <= 0 ? H() * 0.5f - bottomEdge : topEdge - H() * 0.5f);
        return;
    }
    vectorX += deltaX * magicMultiplier;
    vectorY += deltaY * magicMultiplier;
    LogAim("steered");
}

void CameraMovement::EdgePanAndClamp() {
    // Tested before the clamp, while an overshoot still shows; resting exactly on an edge counts
    // too. Stick input pointing back inward has already moved the crosshair off the edge, so it
    // does not pan.
    if (vectorX <= leftEdge || vectorX >= rightEdge) MoveCamera(Vector3{deltaX, 0, 0});
    const float beforeX = vectorX, beforeY = vectorY;
    vectorX = std::clamp(vectorX, leftEdge, rightEdge);
    vectorY = std::clamp(vectorY, bottomEdge, topEdge);
    // Set by ResetToCenter and cleared here, so only the first clamp after a reset is logged.
    if (debug) {
        debug = false;
        Debug::DevLog(fmt::format("BEFORE Clamp: ({}, {})", beforeX, beforeY));
        Debug::DevLog(fmt::format("Clamped back to: ({}, {})", vectorX, vectorY));
    }
}

// ---- Camera ----

float CameraMovement::HalfViewWidth() const {
    // Without a camera the half width is 0, and MoveCamera then limits the camera's centre to the
    // walls themselves.
    if (!cam) return 0.0f;
    const float z = cam->nearClipPlane;
    return (cam->ViewportToWorldPoint({1, 1, z}).x - cam->ViewportToWorldPoint({0, 0, z}).x) * 0.5f;
}

void CameraMovement::MoveCamera(Vector3 offset) {
    auto* gm = Manager();
    if (!gm || !gm->session.InPlay()) return;
    auto& t = transform();
    Vector3 p = t.position() + offset;
    if (cameraWallLeft && cameraWallRight) {
        // With walls at -20 and 20 and a half width of 8, the camera travels from -12 to 12. With
        // walls at -5 and 5 the limits cross (3 and -3), and it stays at 0.
        const float half = HalfViewWidth();
        const float lo = cameraWallLeft->transform().position().x + half;
        const float hi = cameraWallRight->transform().position().x - half;
        // A level narrower than the view cannot be panned at all: keep it centred.
        p.x = lo <= hi ? std::clamp(p.x, lo, hi) : (lo + hi) * 0.5f;
    }
    t.SetPosition(p);
}

// The values last until ProcessTilt or ProcessLeftStick next reads a bound input player into the
// same deltas.
void CameraMovement::MoveCrosshairs(float x, float y) {
    deltaX = x;
    deltaY = y;
}

// Unlike the Vector3 overload, this moves nothing by itself.
void CameraMovement::MoveCamera(float x, float y) {
    deltaX = x;
    deltaY = y;
}

void CameraMovement::ResetToCenter() {
    FitToScreen();
    vectorX = initialVectorX;
    vectorY = static_cast<float>(Screen::height() / 2);
    // Set directly, because MoveCamera would ignore the request outside play.
    transform().SetPosition(initialCameraPos);
    debug = true;
    resetOrientation = true;
}

// ---- Input ----

void CameraMovement::ProcessTilt() {
    if (!inputPlayer_) return;
    Vector3 tilt{inputPlayer_->GetAxis("Tilt Horizontal"), inputPlayer_->GetAxis("Tilt Vertical"), 0};
    const float len2 = tilt.x * tilt.x + tilt.y * tilt.y;
    // Shortens the tilt to length 1 and keeps its direction: (0.9, 1.2) has length 1.5 and becomes
    // (0.6, 0.8).
    if (len2 > 1.0f) tilt = tilt / std::sqrt(len2);
    deltaX = tilt.x;
    deltaY = tilt.y;
    if (tilt.x < -kTiltPanThreshold) MoveCamera(Vector3{-kTiltPanStep, 0, 0});
    if (tilt.x > kTiltPanThreshold) MoveCamera(Vector3{kTiltPanStep, 0, 0});
}

void CameraMovement::ProcessLeftStick(bool moveCameraOnly) {
    // The deltas stay as they were, so values given through MoveCrosshairs remain in force.
    if (!inputPlayer_) {
        Debug::DevLog(fmt::format("Crosshair {}: no input player to read the stick from", player));
        return;
    }
    // Readings outside the dead zone pass unscaled: 0.04 becomes 0, 0.06 stays 0.06.
    auto dead = [](float v) { return v > -kStickDeadZone && v < kStickDeadZone ? 0.0f : v; };
    leftStickDirection = {dead(inputPlayer_->GetAxis("Move LS Horizontal")),
                          dead(inputPlayer_->GetAxis("Move LS Vertical"))};
    if (moveCameraOnly) {
        MoveCamera(Vector3{leftStickDirection.x, 0, 0});
        return;
    }
    deltaX = leftStickDirection.x;
    deltaY = leftStickDirection.y;
}

void CameraMovement::ConnectController() { SetUpInputPlayer(); }

void CameraMovement::SetUpInputPlayer() {
    // The mapper counts players from 0, this class from 1.
    inputPlayer_ = engine::InputMapper::Instance().GetPlayer(player - 1);
    // Re-subscribing replaces the old subscription, so the feed runs once per update.
    if (inputUpdateSubscription_)
        engine::InputMapper::Instance().inputSourcesUpdated.Unsubscribe(inputUpdateSubscription_);
    inputUpdateSubscription_ =
        engine::InputMapper::Instance().inputSourcesUpdated.Subscribe([this] { OnInputUpdate(); });
    // The subscription above stands even without an input player, which lets OnInputUpdate try the
    // binding again during play.
    if (!inputPlayer_) {
        controller_ = nullptr;
        return;
    }
    controller_ = inputPlayer_->GetCustomControllerWithTag(kTiltControllerTag);
    if (controller_) return;
    Debug::DevLog("No custom controller added - adding now...");
    // Shared, not taken: in a match both players' tilt comes from the one device.
    if (auto* shared = engine::InputMapper::Instance().FindCustomController(kTiltControllerTag)) {
        inputPlayer_->AddController(*shared);
        controller_ = shared;
    }
}

void CameraMovement::OnInputUpdate() {
    auto* gm = Manager();
    if (!gm || !gm->session.InPlay()) return;
    if (!controller_) SetUpInputPlayer();
    if (!controller_) return;
    // The device's present attitude becomes the rest position, so the axes written below start
    // from zero after a reset.
    if (resetOrientation) {
        resetOrientation = false;
        centerOffset = engine::Input::acceleration();
        Debug::DevLog("Input acceleration: " + Describe(centerOffset));
    }
    const Vector3 a = engine::Input::acceleration();
    // Axis 0 takes the device's y and axis 1 its x; the order decides which tilt action each one
    // drives. A rest of -0.6 and a reading of -0.5 give 0.1.
    controller_->SetAxisValue(0, a.y - centerOffset.y);
    controller_->SetAxisValue(1, a.x - centerOffset.x);
    controller_->SetAxisValue(2, a.z - centerOffset.z);
}

// ---- GUI ----

bool CameraMovement::WeaponHasAmmo(bool& draw) const {
    // Two separate answers: draw says whether this crosshair belongs to someone playing, the
    // result whether that player's weapon is loaded. Player 2 outside a match gets false for both.
    auto* gm = Manager();
    draw = false;
    if (!gm) return false;
    if (player == 1) {
        draw = true;
        return gm->session.WeaponHasAmmo(1);
    }
    if (player == 2 && gm->multiplayer) {
        draw = true;
        return gm->session.WeaponHasAmmo(2);
    }
    return false;
}

void CameraMovement::OnGUI() {
    if (TargetingTypeForPlayer() == TargetingType::Touch) {
        // The crosshair sits where the last finger was, or where the mouse last moved to.
        const engine::Vector2 mouse = engine::Input::mousePosition();
        // A touch wins over the mouse. After the finger lifts, the crosshair stays there until the
        // mouse position changes.
        if (engine::Input::touchCount() > 0) {
            pointer_ = engine::Input::GetTouch(0).position;
        } else if (!pointerKnown_ || mouse != lastMouse_) {
            pointer_ = mouse;
        }
        // Recorded during touches as well, so mouse movement made meanwhile does not pull the
        // crosshair away once the finger lifts.
        lastMouse_ = mouse;
        pointerKnown_ = true;
        vectorX = pointer_.x;
        vectorY = pointer_.y;
        // In a match the pointer's crosshair stays in its player's half like every other.
        if (multiplayer) {
            vectorX = std::clamp(vectorX, leftEdge, rightEdge);
            vectorY = std::clamp(vectorY, bottomEdge, topEdge);
        }
    }
    auto* gm = Manager();
    if (!gm || !gm->session.InPlay() || gm->session.Paused()) return;
    bool draw = false;
    const bool loaded = WeaponHasAmmo(draw);
    if (!draw) return;
    // Published before the hidden check, so the aim position stays current while the crosshair is
    // not drawn.
    crosshairPos = {vectorX, vectorY};
    if (crosshairHidden) return;
    const float half = crosshairSize * 0.5f;
    // The GUI measures y from the top: at height 1080 with vectorY 300 and size 80, the top edge
    // is 1080 - 300 - 40 = 740.
    engine::Gui::DrawTexture({vectorX - half, H() - vectorY - half, crosshairSize, crosshairSize},
                             loaded ? crosshair : crosshairDisbled);
    crosshairPos = {vectorX, vectorY};
}

}  // namespace game
