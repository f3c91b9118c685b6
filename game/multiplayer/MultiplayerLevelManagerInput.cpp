// Both players' input: read once a frame from each crosshair's input player and acted on by the
// phase the match is in. Only player 1 drives the menus.
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Player.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/Translate.h"
#include "game/input/CameraMovement.h"
#include "game/input/ControlRows.h"
#include "game/input/KeyLabels.h"
#include "game/multiplayer/MatchDevices.h"
#include "game/multiplayer/MatchText.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/uikit/UiKit.h"

namespace game {

using engine::Debug;
using engine::Time;
using match::Shown;

namespace {

/// The key the player's keyboard bindings put on a row of the Controls screen ("Space", "F").
std::string KeyboardKey(const char* rowId, engine::KeyCode fallback) {
    const ControlRow* row = ControlRows::Find(ControlDevice::Keyboard, rowId);
    const auto element = row ? ControlRows::Primary(ControlDevice::Keyboard, *row) : std::nullopt;
    return KeyLabels::KeyName(element ? static_cast<engine::KeyCode>(element->index) : fallback);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

/// Player 1's keys on the choice panel, as bound on the Controls screen.
std::string Player1KeysHint() {
    std::string text = Translate("multiplayer_pick_keys_p1");
    text = Replace(text, "{left}", KeyboardKey("left", engine::KeyCode::A));
    text = Replace(text, "{right}", KeyboardKey("right", engine::KeyCode::D));
    return Replace(text, "{fire}", KeyboardKey("fire", engine::KeyCode::Space));
}

}  // namespace

void MultiplayerLevelManager::GetInput() {
    // Player 2 reads as nothing until its controls are bound (ConnectController).
    buttonsP2 = PlayerButtons::Read(cameraMovementP2 ? cameraMovementP2->inputPlayer() : nullptr);
    buttonsP2.move.y = 0;
    buttonsP1 = PlayerButtons::Read(cameraMovementP1 ? cameraMovementP1->inputPlayer() : nullptr);
}

void MultiplayerLevelManager::ProcessInput() {
    auto* gm = GameManager::instance;
    if (!gm) return;

    // A. The connect panel: player 1 may only leave.
    if (!controllersConnected) {
        if (buttonsP1.firePressed || buttonsP1.backPressed || buttonsP1.pausePressed || buttonsP1.changeWeaponPressed)
            gm->ExitMultiplayer();
        return;
    }

    // B. The control-method choice: each player moves its own highlight and confirms it.
    if (isChoosingControlMethod) {
        if (buttonsP1.move.x != 0) ChooseMethod(1, buttonsP1.move.x < 0 ? -1 : 1);
        if (buttonsP2.move.x != 0) ChooseMethod(2, buttonsP2.move.x < 0 ? -1 : 1);
        if (buttonsP1.firePressed) ConfirmMethod(1);
        if (buttonsP2.firePressed) ConfirmMethod(2);
        if (buttonsP1.backPressed) gm->ExitMultiplayer();
        return;
    }

    // C. Play, pause and the end of the match.
    if (gm->session.InPlay() || gameOver) {
        if (gm->session.Paused()) {
            // Back (or Pause) steps back: the quit question answers No, the pause menu resumes.
            if (buttonsP1.backPressed || buttonsP1.pausePressed) {
                if (Shown(pause.screens.confirmExitMenu))
                    CancelConfirmExitGame();
                else
                    ResumeGame();
                return;
            }
            currentButton = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
            if (buttonsP1.move.x != 0 || buttonsP1.move.y != 0) MenuNavigate(buttonsP1.move);
            if (buttonsP1.firePressed) ItemSelected(currentButton);
            return;
        }
        if (!gameOver) {
            // A held or pressed Fire inside a player's swallow time drops the whole frame's input.
            if ((buttonsP1.firePressed || buttonsP1.fireHeld) && keySwallowTimerP1 > 0 &&
                keySwallowTimerP1 > Time::time())
                return;
            if ((buttonsP2.firePressed || buttonsP2.fireHeld) && keySwallowTimerP2 > 0 &&
                keySwallowTimerP2 > Time::time()) {
                Debug::DevLog("Swallowing P2 fire...");
                return;
            }
            if (buttonsP1.pausePressed || buttonsP1.backPressed) {
                PauseGame();
                return;
            }
            if (buttonsP1.realignPressed && cameraMovementP1) cameraMovementP1->ResetToCenter();
            if (buttonsP2.realignPressed && cameraMovementP2) cameraMovementP2->ResetToCenter();
            if (gm->session.WeaponIsAutomatic(2) ? buttonsP2.fireHeld : buttonsP2.firePressed)
                gm->router.LevelFire(gm->session.WeaponIsAutomatic(2), 2);
            if (gm->session.WeaponIsAutomatic(1) ? buttonsP1.fireHeld : buttonsP1.firePressed)
                gm->router.LevelFire(gm->session.WeaponIsAutomatic(1), 1);
            if (buttonsP1.changeWeaponPressed) NextWeapon(1);
            if (buttonsP2.changeWeaponPressed) NextWeapon(2);
            return;
        }
        if (!gameOverLoaded) return;
    }

    // D. The start screen (and the game-over buttons once they show).
    currentButton = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    if (buttonsP1.move.x != 0) MenuNavigate({buttonsP1.move.x, 0});
    if (buttonsP1.firePressed)
        ItemSelected(currentButton);
    else if (buttonsP1.backPressed && (gameOver || Shown(start.startUI)))
        gm->ExitMultiplayer();
}

// The menus only link their buttons for moves left and up: any horizontal press is a move
// left, any vertical one a move up, and the links go round.
void MultiplayerLevelManager::MenuNavigate(engine::Vector2 direction) {
    if (!eventSystem) return;
    eventSystem->Move(direction.x != 0 ? engine::MoveDirection::Left : engine::MoveDirection::Up);
    currentButton = eventSystem->currentSelectedGameObject();
}

void MultiplayerLevelManager::ItemSelected(engine::GameObject* item) {
    if (!item || !item->activeInHierarchy()) return;
    Debug::DevLog("SELECTING GO: " + item->name);
    if (auto* b = item->GetComponent<engine::Button>()) b->Press();
}

// ---- The control-method choice ----

void MultiplayerLevelManager::ChooseMethod(int player, int direction) {
    auto& cards = Cards(player);
    if (cards.size() < 2) return;
    int lit = -1;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].face && cards[i].face->sprite != buttonGrey) lit = static_cast<int>(i);
    const int n = static_cast<int>(cards.size());
    const int next = lit < 0 ? (direction < 0 ? 0 : n - 1) : (lit + (direction < 0 ? -1 : 1) + n) % n;
    for (int i = 0; i < n; ++i)
        if (cards[static_cast<std::size_t>(i)].face)
            cards[static_cast<std::size_t>(i)].face->sprite = i == next ? buttonOrange : buttonGrey;
}

void MultiplayerLevelManager::ConfirmMethod(int player) {
    auto* gm = GameManager::instance;
    if (!gm) return;
    for (MethodCard& c : Cards(player)) {
        if (!c.face || c.face->sprite != buttonOrange) continue;
        c.face->sprite = buttonGreen;
        (player == 1 ? gm->targetingTypeP1 : gm->targetingTypeP2) = c.type;
        if (secondaryAudioSource && playerJoined) secondaryAudioSource->PlayOneShot(*playerJoined);
        return;
    }
}

void MultiplayerLevelManager::ClickMethod(int player, int index) {
    if (!isChoosingControlMethod) return;
    auto& cards = Cards(player);
    if (index < 0 || index >= static_cast<int>(cards.size()) || cards.size() < 2) return;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].face) cards[i].face->sprite = static_cast<int>(i) == index ? buttonOrange : buttonGrey;
    ConfirmMethod(player);
}

void MultiplayerLevelManager::ShowMethodCards() {
    const auto* gm = GameManager::instance;
    for (int player = 1; player <= 2; ++player) {
        auto& cards = Cards(player);
        const auto& slots = player == 1 ? aimChoice.methodSlotsP1 : aimChoice.methodSlotsP2;
        const auto& pictures = player == 1 ? aimChoice.methodPicturesP1 : aimChoice.methodPicturesP2;
        const auto& captions = player == 1 ? aimChoice.methodCaptionsP1 : aimChoice.methodCaptionsP2;
        const TargetingType chosen = !gm           ? TargetingType::None
                                     : player == 1 ? gm->targetingTypeP1
                                                   : gm->targetingTypeP2;
        const bool pad = devices && devices->HasGamepad(player);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const bool used = i < cards.size();
            Show(slots[i], used);
            if (!used) continue;
            const TargetingType t = cards[i].type;
            const char* picture = t == TargetingType::Touch  ? "art/ui/tutorial_mouse"
                                  : t == TargetingType::Tilt ? "art/ui/tutorial_tilt"
                                  : pad                      ? "art/ui/tutorial_gamepad"
                                  : player == 1              ? "art/ui/tutorial_wasd"
                                                             : "art/ui/tutorial_keyboard";
            const char* key = t == TargetingType::Touch  ? "multiplayer_method_mouse"
                              : t == TargetingType::Tilt ? "settings_targeting_tilt"
                              : pad                      ? "multiplayer_method_stick"
                                                         : "multiplayer_method_keys";
            if (pictures[i]) pictures[i]->sprite = engine::SpriteLibrary::Load(picture);
            // Player 2 on the keyboard: its own keys as they are bound, not a picture.
            const bool ownKeys = player == 2 && t == TargetingType::LeftStick && !pad;
            if (player == 2) Show(aimChoice.methodKeysP2[i], ownKeys);
            if (pictures[i]) pictures[i]->gameObject().SetActive(!ownKeys);
            match::SetLabel(captions[i], Translate(key));
            if (cards[i].face) cards[i].face->sprite = t == chosen ? buttonGreen : buttonGrey;
        }
        // Lay the cards out side by side in the middle of the player's column.
        const float width = 330, gap = 40;
        const float total = static_cast<float>(cards.size()) * width + static_cast<float>(cards.size() - 1) * gap;
        for (std::size_t i = 0; i < cards.size() && i < slots.size(); ++i)
            if (auto* rt = slots[i] ? slots[i]->GetComponent<engine::RectTransform>() : nullptr)
                rt->anchoredPosition.x = -total / 2 + width / 2 + static_cast<float>(i) * (width + gap);
        engine::Text* hint = player == 1 ? aimChoice.methodHintP1 : aimChoice.methodHintP2;
        match::SetLabel(hint, cards.size() < 2 ? Translate("multiplayer_method_only")
                              : pad            ? Translate("multiplayer_pick_pad")
                              : player == 1    ? Player1KeysHint()
                                               : Translate("multiplayer_pick_keys_p2"));
    }
}

// ---- What the raw key dispatcher may ask ----

bool MultiplayerLevelManager::MenuTakesKeys() const {
    const auto* gm = GameManager::instance;
    if (!gm) return false;
    if (gm->session.Paused()) return true;
    if (gameOver) return gameOverLoaded;
    return !gm->session.InPlay() && controllersConnected && !isChoosingControlMethod;
}

void MultiplayerLevelManager::MenuMove(engine::Vector2 direction) {
    if (direction.x != 0 || direction.y != 0) MenuNavigate(direction);
}

void MultiplayerLevelManager::MenuClick() {
    ItemSelected(eventSystem ? eventSystem->currentSelectedGameObject() : nullptr);
}

}  // namespace game
