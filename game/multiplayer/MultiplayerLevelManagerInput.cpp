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
    // The fallback is used when the row is not found or has no primary binding.
    const ControlRow* row = ControlRows::Find(ControlDevice::Keyboard, rowId);
    const auto element = row ? ControlRows::Primary(ControlDevice::Keyboard, *row) : std::nullopt;
    return KeyLabels::KeyName(element ? static_cast<engine::KeyCode>(element->index) : fallback);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Replaces the first occurrence only, and returns the text unchanged when the placeholder is
    // not in it.
    if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

/// Player 1's keys on the choice panel, as bound on the Controls screen.
std::string Player1KeysHint() {
    // The key names go in after translation, so each language can place them where its sentence
    // needs them.
    std::string text = Translate("multiplayer_pick_keys_p1");
    text = Replace(text, "{left}", KeyboardKey("left", engine::KeyCode::A));
    text = Replace(text, "{right}", KeyboardKey("right", engine::KeyCode::D));
    return Replace(text, "{fire}", KeyboardKey("fire", engine::KeyCode::Space));
}

}  // namespace

// Takes the snapshot of both players' buttons that ProcessInput works from, so it has to run first
// in a frame.
void MultiplayerLevelManager::GetInput() {
    // Player 2 reads as nothing until its controls are bound (ConnectController).
    player2.buttons = PlayerButtons::Read(player2.camera ? player2.camera->inputPlayer() : nullptr);
    // Player 2 has only left and right: its one use of the stick here is the highlight in the
    // control-method choice.
    player2.buttons.move.y = 0;
    player1.buttons = PlayerButtons::Read(player1.camera ? player1.camera->inputPlayer() : nullptr);
}

// Tests the phases in order and lets the first that applies handle the frame, so one press cannot
// act in two phases. Only a finished match whose buttons are showing passes from C on to D.
void MultiplayerLevelManager::ProcessInput() {
    auto* gm = GameManager::instance;
    if (!gm) return;

    // A. The connect panel: player 1 may only leave.
    if (!connect.controllersConnected) {
        if (player1.buttons.firePressed || player1.buttons.backPressed || player1.buttons.pausePressed ||
            player1.buttons.changeWeaponPressed)
            gm->ExitMultiplayer();
        return;
    }

    // B. The control-method choice: each player moves its own highlight and confirms it.
    if (aimChoice.isChoosingControlMethod) {
        // Moves come before confirms, so a player who moves and fires in the same frame confirms
        // the card just reached. Only the sign of the stick counts: -0.3 moves one card left, the
        // same as -1.
        if (player1.buttons.move.x != 0) ChooseMethod(1, player1.buttons.move.x < 0 ? -1 : 1);
        if (player2.buttons.move.x != 0) ChooseMethod(2, player2.buttons.move.x < 0 ? -1 : 1);
        if (player1.buttons.firePressed) ConfirmMethod(1);
        if (player2.buttons.firePressed) ConfirmMethod(2);
        if (player1.buttons.backPressed) gm->ExitMultiplayer();
        return;
    }

    // C. Play, pause and the end of the match.
    if (gm->session.InPlay() || gameOver) {
        if (gm->session.Paused()) {
            // Back (or Pause) steps back: the quit question answers No, the pause menu resumes.
            if (player1.buttons.backPressed || player1.buttons.pausePressed) {
                if (Shown(pause.screens.confirmExitMenu))
                    CancelConfirmExitGame();
                else
                    ResumeGame();
                return;
            }
            // Read again each frame, since the selection can change outside this method.
            // MenuNavigate updates it too, so a move and Fire in the same frame press the newly
            // selected button.
            currentButton = scene.eventSystem ? scene.eventSystem->currentSelectedGameObject() : nullptr;
            if (player1.buttons.move.x != 0 || player1.buttons.move.y != 0) MenuNavigate(player1.buttons.move);
            if (player1.buttons.firePressed) ItemSelected(currentButton);
            return;
        }
        if (!gameOver) {
            // A held or pressed Fire inside a player's swallow time drops the whole frame's input.
            if ((player1.buttons.firePressed || player1.buttons.fireHeld) && player1.keySwallowTimer > 0 &&
                player1.keySwallowTimer > Time::time())
                return;
            // HandleTouch sets the timer after a screen wipe: a wipe at 12.0 seconds gives 12.5,
            // and Fire is dropped until then. The return also skips player 1's shot, pause and
            // weapon change for that frame.
            if ((player2.buttons.firePressed || player2.buttons.fireHeld) && player2.keySwallowTimer > 0 &&
                player2.keySwallowTimer > Time::time()) {
                Debug::DevLog("Swallowing P2 fire...");
                return;
            }
            // Stands ahead of the shots, so the frame that pauses the match fires nothing.
            if (player1.buttons.pausePressed || player1.buttons.backPressed) {
                PauseGame();
                return;
            }
            if (player1.buttons.realignPressed && player1.camera) player1.camera->ResetToCenter();
            if (player2.buttons.realignPressed && player2.camera) player2.camera->ResetToCenter();
            // An automatic weapon fires for as long as Fire is held, another only on the frame of
            // the press. Both players' shots are asked for before the weapon changes below, so
            // Fire and change pressed together use the weapon held until then.
            if (gm->session.WeaponIsAutomatic(2) ? player2.buttons.fireHeld : player2.buttons.firePressed)
                gm->router.LevelFire(gm->session.WeaponIsAutomatic(2), 2);
            if (gm->session.WeaponIsAutomatic(1) ? player1.buttons.fireHeld : player1.buttons.firePressed)
                gm->router.LevelFire(gm->session.WeaponIsAutomatic(1), 1);
            if (player1.buttons.changeWeaponPressed) NextWeapon(1);
            if (player2.buttons.changeWeaponPressed) NextWeapon(2);
            return;
        }
        // After the end, input is ignored until the game-over buttons are there to receive it.
        if (!tally.gameOverLoaded) return;
    }

    // D. The start screen (and the game-over buttons once they show).
    currentButton = scene.eventSystem ? scene.eventSystem->currentSelectedGameObject() : nullptr;
    // The vertical part is dropped here, unlike in the pause menu, so only a sideways press moves
    // the selection.
    if (player1.buttons.move.x != 0) MenuNavigate({player1.buttons.move.x, 0});
    if (player1.buttons.firePressed)
        ItemSelected(currentButton);
    else if (player1.buttons.backPressed && (gameOver || Shown(start.startUI)))
        gm->ExitMultiplayer();
}

// The menus only link their buttons for moves left and up: any horizontal press is a move
// left, any vertical one a move up, and the links go round.
void MultiplayerLevelManager::MenuNavigate(engine::Vector2 direction) {
    if (!scene.eventSystem) return;
    // Horizontal wins when both parts are set: (0.4, 1) is a move left. A zero vector would count
    // as a move up, so callers filter it out first.
    scene.eventSystem->Move(direction.x != 0 ? engine::MoveDirection::Left : engine::MoveDirection::Up);
    currentButton = scene.eventSystem->currentSelectedGameObject();
}

void MultiplayerLevelManager::ItemSelected(engine::GameObject* item) {
    // Nothing may be selected, or the selection may have been hidden since. Neither is pressed.
    if (!item || !item->activeInHierarchy()) return;
    Debug::DevLog("SELECTING GO: " + item->name);
    if (auto* b = item->GetComponent<engine::Button>()) b->Press();
}

// ---- The control-method choice ----

void MultiplayerLevelManager::ChooseMethod(int player, int direction) {
    // The choice has no index of its own: the card faces hold the state. Grey is idle, orange is
    // highlighted and green is confirmed.
    auto& cards = Cards(player);
    // A single card leaves nothing to choose between, so it keeps the face it was given.
    if (cards.size() < 2) return;
    int lit = -1;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].face && cards[i].face->sprite != aimChoice.buttonGrey) lit = static_cast<int>(i);
    const int n = static_cast<int>(cards.size());
    // Adding n keeps the remainder from going negative. With three cards, left from card 0 gives
    // (0 - 1 + 3) % 3 = 2 and right from card 2 gives (2 + 1 + 3) % 3 = 0. With no card lit, left
    // starts at the first and right at the last.
    const int next = lit < 0 ? (direction < 0 ? 0 : n - 1) : (lit + (direction < 0 ? -1 : 1) + n) % n;
    // Repaints each card, so a green one loses its colour when the highlight moves. The aiming
    // setting itself stays as last confirmed until ConfirmMethod runs again.
    for (int i = 0; i < n; ++i)
        if (cards[static_cast<std::size_t>(i)].face)
            cards[static_cast<std::size_t>(i)].face->sprite = i == next ? aimChoice.buttonOrange : aimChoice.buttonGrey;
}

void MultiplayerLevelManager::ConfirmMethod(int player) {
    auto* gm = GameManager::instance;
    if (!gm) return;
    for (MethodCard& c : Cards(player)) {
        // Only a highlighted card can be confirmed. Once it is green, pressing Fire again changes
        // nothing and plays no sound.
        if (!c.face || c.face->sprite != aimChoice.buttonOrange) continue;
        c.face->sprite = aimChoice.buttonGreen;
        (player == 1 ? gm->aiming.p1 : gm->aiming.p2) = c.type;
        if (scene.secondaryAudioSource && playerJoined) scene.secondaryAudioSource->PlayOneShot(*playerJoined);
        return;
    }
}

// A click chooses and confirms in one step, and is ignored once the choice is over.
void MultiplayerLevelManager::ClickMethod(int player, int index) {
    if (!aimChoice.isChoosingControlMethod) return;
    auto& cards = Cards(player);
    if (index < 0 || index >= static_cast<int>(cards.size()) || cards.size() < 2) return;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].face)
            cards[i].face->sprite = static_cast<int>(i) == index ? aimChoice.buttonOrange : aimChoice.buttonGrey;
    // Works because the clicked card has just been painted orange, the one colour ConfirmMethod
    // accepts.
    ConfirmMethod(player);
}

// Rebuilds both players' cards from the methods on offer, the aiming settings and the devices
// connected, so it has to run again when any of these changes.
void MultiplayerLevelManager::ShowMethodCards() {
    const auto* gm = GameManager::instance;
    for (int player = 1; player <= 2; ++player) {
        auto& cards = Cards(player);
        const auto& slots = player == 1 ? aimChoice.methodSlotsP1 : aimChoice.methodSlotsP2;
        const auto& pictures = player == 1 ? aimChoice.methodPicturesP1 : aimChoice.methodPicturesP2;
        const auto& captions = player == 1 ? aimChoice.methodCaptionsP1 : aimChoice.methodCaptionsP2;
        const TargetingType chosen = !gm ? TargetingType::None : player == 1 ? gm->aiming.p1 : gm->aiming.p2;
        const bool pad = devices && devices->HasGamepad(player);
        // Runs over the slots, so those without a card are hidden. Pictures, captions and player
        // 2's key displays are indexed by the same number and need an entry for each used slot.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const bool used = i < cards.size();
            Show(slots[i], used);
            if (!used) continue;
            const TargetingType t = cards[i].type;
            // Touch and tilt look the same for both players. Other methods depend on the device:
            // without a gamepad, player 1 gets the WASD picture and player 2 the keyboard one.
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
            // The picture gives way to the key display, so a card shows one or the other.
            if (pictures[i]) pictures[i]->gameObject().SetActive(!ownKeys);
            match::SetLabel(captions[i], Translate(key));
            // The method already set starts out green, so a player who keeps it need not confirm
            // it.
            if (cards[i].face) cards[i].face->sprite = t == chosen ? aimChoice.buttonGreen : aimChoice.buttonGrey;
        }
        // Lay the cards out side by side in the middle of the player's column.
        const float width = 330, gap = 40;
        // Two cards are 2 * 330 + 40 = 700 wide and stand at x = -185 and 185. Three are 1070 wide
        // and stand at -370, 0 and 370.
        const float total = static_cast<float>(cards.size()) * width + static_cast<float>(cards.size() - 1) * gap;
        for (std::size_t i = 0; i < cards.size() && i < slots.size(); ++i)
            if (auto* rt = slots[i] ? slots[i]->GetComponent<engine::RectTransform>() : nullptr)
                rt->anchoredPosition.x = -total / 2 + width / 2 + static_cast<float>(i) * (width + gap);
        engine::Text* hint = player == 1 ? aimChoice.methodHintP1 : aimChoice.methodHintP2;
        // The first case that fits wins: a player with a single method is told so, whatever device
        // is connected.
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
    if (gameOver) return tally.gameOverLoaded;
    return !gm->session.InPlay() && connect.controllersConnected && !aimChoice.isChoosingControlMethod;
}

void MultiplayerLevelManager::MenuMove(engine::Vector2 direction) {
    // A zero move must stop here, because MenuNavigate would take it as a move up.
    if (direction.x != 0 || direction.y != 0) MenuNavigate(direction);
}

void MultiplayerLevelManager::MenuClick() {
    // Asks the event system directly rather than using currentButton, which may date from an
    // earlier frame. ItemSelected copes with null.
    ItemSelected(scene.eventSystem ? scene.eventSystem->currentSelectedGameObject() : nullptr);
}

}  // namespace game
