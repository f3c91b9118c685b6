// The match's weapons: drawing the two hands, changing weapon, publishing each player's current
// weapon, shots from fire buttons, touches and clicks, the ammunition check and the one crate,
// whose refill goes to the player who shot it.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/core/GameData.h"
#include "game/core/PlayerOptions.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/multiplayer/MatchText.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/play/AmmoCrate.h"
#include "game/play/CrateDrop.h"
#include "game/play/ShotTarget.h"

namespace game {

using engine::Debug;
using engine::Time;
using engine::TouchPhase;
using match::SetLabel;

// ---- The hands ----

void MultiplayerLevelManager::SelectRandomWeapons() {
    // Deals both hands from one draw. Player 1 holds the drawn records themselves, player 2 holds
    // its own records filled from the same ones, so each player starts with the same weapons but
    // spends ammunition separately.
    const int n = static_cast<int>(weapons.size());
    if (n < 4) {
        Debug::Error("MultiplayerScene: the match needs at least four weapons to draw three from");
        return;
    }
    // A partial shuffle over every entry but the last: three distinct weapons.
    std::vector<Weapon*> drawn;
    // Each pass swaps the drawn weapon to the front and the next draw starts behind it, so no
    // entry comes up twice. With A, B, C, D and j = 2 on the first pass, C is drawn, A moves to
    // slot 2 and the list becomes C, B, A, D. The list stays in this new order afterwards.
    for (int i = 0; i < 3; ++i) {
        const int j = engine::Random::Range(i, n - 1);
        Debug::DevLog("Weapon " + std::to_string(i) + ": index " + std::to_string(j));
        drawn.push_back(weapons[static_cast<std::size_t>(j)]);
        weapons[static_cast<std::size_t>(j)] = weapons[static_cast<std::size_t>(i)];
        // The entry just pushed is drawn[i], so it serves as the temporary of the swap: slot i has
        // already been copied over slot j by now.
        weapons[static_cast<std::size_t>(i)] = drawn[static_cast<std::size_t>(i)];
    }
    // Both hands have four slots whatever happens next. A slot stays null when its source or
    // player 2's record is missing, which is why the readers of a hand test for null.
    player1.hand.weapons.assign(4, nullptr);
    player2.hand.weapons.assign(4, nullptr);
    Weapon* wipe = scene.screenWipe ? scene.screenWipe->GetComponent<Weapon>() : nullptr;
    // Slots 0 to 2 take the draw and slot 3 takes the screen wipe, so the wipe is the last weapon
    // before the hand goes round.
    for (std::size_t i = 0; i < 4; ++i) {
        Weapon* source = i < 3 ? drawn[i] : wipe;
        player1.hand.weapons[i] = source;
        if (i < recordsP2.size() && recordsP2[i] && source) {
            recordsP2[i]->Clone(*source);
            player2.hand.weapons[i] = recordsP2[i];
        }
    }
    engine::Image* pictures[3] = {start.randomWeapon1, start.randomWeapon2, start.randomWeapon3};
    for (std::size_t i = 0; i < 3; ++i)
        if (pictures[i] && player2.hand.weapons[i]) pictures[i]->sprite = player2.hand.weapons[i]->weaponImage;
    UpdateHandView(1);
    UpdateHandView(2);
}

void MultiplayerLevelManager::UpdateHandView(int player) {
    const auto& hand = Side(player).hand.weapons;
    const auto& images = player == 1 ? huds.selectedWeaponImagesP1 : huds.selectedWeaponImagesP2;
    // The shorter of the two lists ends the loop, and a null image or weapon leaves that picture
    // as it was.
    for (std::size_t i = 0; i < images.size() && i < hand.size(); ++i)
        if (images[i] && hand[i]) images[i]->sprite = hand[i]->weaponImage;
}

Weapon* MultiplayerLevelManager::CurrentWeapon(int player) const { return Side(player).hand.Current(); }

// Any number other than 1 means player 2, so a wrong player number is not rejected here.
MatchPlayer& MultiplayerLevelManager::Side(int player) { return player == 1 ? player1 : player2; }
const MatchPlayer& MultiplayerLevelManager::Side(int player) const { return player == 1 ? player1 : player2; }

// Steps the hand on by one and goes back to slot 0 after the last, then publishes the weapon now
// in hand through RefreshAmmoP1 or RefreshAmmoP2.
void MultiplayerLevelManager::NextWeapon(int player) {
    auto* gm = GameManager::instance;
    if (scene.eventSystem) scene.eventSystem->SetSelectedGameObject(nullptr);
    const bool two = player == 2;
    // The last shot time belongs to the weapon being put away, so it is cleared for the next one.
    if (gm) gm->session.SetLastShotTime(player, 0);
    WeaponHand& hand = Side(player).hand;
    // A reference into the hand, so the step below is already in place when the refresh at the end
    // asks for the current weapon.
    int& current = hand.current;
    engine::GameObject* spinner = two ? huds.weaponSpinnerP2 : huds.weaponSpinnerP1;
    current += 1;
    if (current >= hand.Size()) {
        current = 0;
        if (spinner) spinner->transform().SetLocalEulerAngles({0, 0, 0});
    } else if (spinner) {
        // A quarter turn per weapon suits a hand of four: slots 0, 1, 2 and 3 stand at 0, 90, 180
        // and 270 degrees. Going round sets the angle to 0 outright, which keeps slot and spinner
        // in step.
        engine::Vector3 e = spinner->transform().localEulerAngles();
        e.z += 90.0f;
        spinner->transform().SetLocalEulerAngles(e);
    }
    if (spinner)
        Debug::DevLog(std::string(two ? "Move weapons P2. Now: " : "Move weapons P1. Now: ") +
                      std::to_string(spinner->transform().localEulerAngles().z));
    if (two)
        RefreshAmmoP2();
    else
        RefreshAmmoP1();
}

// Puts the current weapon's ammunition on the HUD and hands the weapon to the session. It has to
// run after a weapon change or a refill, or both would still show the earlier state.
void MultiplayerLevelManager::RefreshAmmoP1() {
    auto* gm = GameManager::instance;
    Weapon* w = CurrentWeapon(1);
    if (!gm || !w) return;
    SetLabel(huds.uiAmmoCountP1, std::to_string(w->ammo));
    gm->session.TakeWeapon(1, *w);
}

void MultiplayerLevelManager::RefreshAmmoP2() {
    auto* gm = GameManager::instance;
    Weapon* w = CurrentWeapon(2);
    if (!gm || !w) return;
    SetLabel(huds.uiAmmoCountP2, std::to_string(w->ammo));
    gm->session.TakeWeapon(2, *w);
}

// ---- Shots ----

engine::Camera* MultiplayerLevelManager::CameraOf(int player) const {
    // Null when the player has no camera movement, so callers check before converting a position.
    const CameraMovement* cm = Side(player).camera;
    return cm ? cm->cam : nullptr;
}

void MultiplayerLevelManager::FireButtonPressed(engine::Vector2 position, int player) {
    auto* gm = GameManager::instance;
    if (!gm || !gm->session.InPlay()) return;
    const int who = player == 1 ? 1 : 2;
    const engine::Camera* cam = CameraOf(who);
    if (!cam) return;
    Debug::DevLog("Fire button pressed at pos: (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
                  ")");
    // The position is in screen pixels and is converted through the firing player's own camera.
    // The phase is given as Began because HandleTouch drops every other phase.
    HandleTouch(0, cam->ScreenToWorldPoint({position.x, position.y, 0}), TouchPhase::Began, who);
}

void MultiplayerLevelManager::TouchAndMouseFiring() {
    auto* gm = GameManager::instance;
    const engine::Camera* cam = CameraOf(1);
    if (!gm || !cam) return;
    // Touches and clicks are player 1's, and only when player 1 chose to aim with them (the
    // single-player aiming setting has no say in a match); they aim in player 1's half,
    // through player 1's view.
    if (gm->aiming.p1 != TargetingType::Touch) return;
    const float half = static_cast<float>(engine::Screen::width()) * 0.5f;
    auto shoot = [&](engine::Vector2 p, TouchPhase phase) {
        // On a screen 1920 wide, half is 960: a press at x = 959 shoots and one at 960 is ignored.
        if (p.x >= half) return;
        HandleTouch(0, cam->ScreenToWorldPoint({p.x, p.y, 0}), phase, 1);
    };
    const int touches = engine::Input::touchCount();
    // While there is a touch the mouse is not read, even if the touches were all over UI objects,
    // so one frame cannot shoot from both.
    if (touches > 0) {
        for (int i = 0; i < touches; ++i) {
            const engine::Touch t = engine::Input::GetTouch(i);
            if (scene.eventSystem && scene.eventSystem->IsPointerOverGameObject(t.fingerId)) continue;
            shoot(t.position, t.phase);
        }
        return;
    }
    if (engine::Input::GetMouseButtonDown(0) && !(scene.eventSystem && scene.eventSystem->IsPointerOverGameObject(-1)))
        shoot(engine::Input::mousePosition(), TouchPhase::Began);
}

// Carries a shot through for either player: spend the ammunition, then wipe the screen or look for
// a target, then record the score.
void MultiplayerLevelManager::HandleTouch(int /*touchFingerId*/, engine::Vector3 touchPosition, TouchPhase touchPhase,
                                          int player) {
    auto* gm = GameManager::instance;
    if (!gm) return;
    // Only the start of a touch shoots, so a finger held down gives one shot. Nothing fires in the
    // first half second of the clock or while the pause menu shows.
    if (touchPhase != TouchPhase::Began || clock.elapsed < 0.5f || match::Shown(pause.screens.pauseMenu)) return;
    const bool two = player != 1;
    MatchPlayer& side = Side(two ? 2 : 1);
    Weapon* w = side.hand.Current();
    if (!w) return;
    Debug::DevLog("Touch weapon: " + std::to_string(w->index));
    // An empty weapon returns before the score is touched, so pulling the trigger on it does not
    // count as a miss.
    if (w->ammo <= 0) {
        if (scene.secondaryAudioSource && sounds.weaponEmpty)
            scene.secondaryAudioSource->PlayOneShot(*sounds.weaponEmpty);
        return;
    }
    // The round is spent before the target is known, so a miss costs as much as a hit. With one
    // round left, the count drops to 0 and the session is told the weapon is empty, yet this shot
    // still goes on.
    w->ammo -= 1;
    gm->session.SetWeaponHasAmmo(two ? 2 : 1, w->ammo > 0);
    SetLabel(two ? huds.uiAmmoCountP2 : huds.uiAmmoCountP1, std::to_string(w->ammo));
    if (scene.secondaryAudioSource) gm->PlayWeaponSoundEffect(*w, *scene.secondaryAudioSource);

    // A wipe is counted on its own and leaves accuracy alone, being neither a hit nor a miss.
    if (w->isScreenWipe) {
        if (cameras.uiCamera)
            if (auto* splats = cameras.uiCamera->gameObject().GetComponent<Splats>()) splats->ClearSplatsFromScreen();
        ++side.score.wipes;
        // NextWeapon puts another weapon in hand at once. For half a second ProcessInput drops
        // this player's Fire, so a button still held from the wipe does not shoot it.
        side.keySwallowTimer = Time::time() + 0.5f;
        NextWeapon(two ? 2 : 1);
        return;
    }

    Debug::DevLog("Touched: (" + std::to_string(touchPosition.x) + ", " + std::to_string(touchPosition.y) + ")");
    engine::GameObject* target = ShotTarget(touchPosition.xy());
    Enemy* enemy = target ? target->GetComponent<Enemy>() : nullptr;
    if (enemy && !enemy->dead) {
        Debug::DevLog("Damaging...");
        const int damage = HitPoints(w->damage);
        // Read before the damage is applied, so only the shot that brings the fraction from below
        // 1 to 1 or more is recorded as the finishing one: 0.8 to 1.0 counts.
        const bool wasStanding = enemy->damageFraction() < 1.0f;
        enemy->ApplyDamage(damage);
        side.score.Hit(damage, wasStanding && enemy->damageFraction() >= 1.0f);
        PlayerOptions::RumbleHit(two ? 1 : 0);
    } else if (auto* crate = target ? target->GetComponent<AmmoCrate>() : nullptr) {
        // A crate hit goes down as neither a hit nor a miss.
        crate->RegisterHit(two ? 2 : 1);
    } else {
        // The first text means something was struck that was neither a live enemy nor a crate, the
        // second that nothing was struck.
        Debug::DevLog(target ? "Record ZERO accuracy (1)" : "Record ZERO accuracy (2)");
        side.score.Miss();
    }
    Debug::DevLog("Accuracy points P1: " + std::to_string(player1.score.shots.size()) +
                  ", P2: " + std::to_string(player2.score.shots.size()));
}

void MultiplayerLevelManager::CheckEmptyWeapons() {
    // The match goes on while either player has ammunition left. Both hands must be empty
    // together.
    if (player1.hand.AmmoLeft() + player2.hand.AmmoLeft() == 0) {
        Debug::DevLog("NO AMMO LEFT! Ending game");
        // A reason that is already set is kept.
        if (tally.endReason.empty()) tally.endReason = "ammo";
        GameOver();
    }
}

// ---- The crate ----

void MultiplayerLevelManager::QueueAmmoCrate() {
    Debug::DevLog("Ammo Crate queued");
    // Only raises the flag. SpawnAmmoCrate starts the drop when it next runs and its other
    // conditions hold.
    crateState.queueAmmoCrate = true;
}

void MultiplayerLevelManager::SpawnAmmoCrate() {
    if (!crateState.queueAmmoCrate || crateState.ammoCrateDeployed || gameOver) return;
    if (scene.secondaryAudioSource && sounds.crateArrives)
        scene.secondaryAudioSource->PlayOneShot(*sounds.crateArrives);
    // Set before the delay starts, so further calls during those three seconds do not start a
    // second drop.
    crateState.ammoCrateDeployed = true;
    StartCoroutine(DropAmmoCrateAfterDelay(3.0f));
}

engine::Routine MultiplayerLevelManager::DropAmmoCrateAfterDelay(float delay) {
    Debug::DevLog("Spawning Ammo Crate after delay: " + std::to_string(delay));
    co_await engine::WaitForSeconds(delay);
    // The cameras and the crate are looked up after the wait, so the drop uses what exists at that
    // moment.
    const engine::Camera* main = CameraOf(1);
    if (!cameras.uiCamera || !main || !crateState.ammoCrate) co_return;
    // Anywhere across the level, whatever the players' views show.
    const CrateDrop drop = DropCrate(*crateState.ammoCrate, *cameras.uiCamera, *main, crateState.ammoBaseline);
    // The crate and its baseline are kept together because LandCrate needs both.
    crateState.spawnedAmmoCrate = drop.crate;
    crateState.ammoWorldBaseline = drop.worldBaseline;
    Debug::DevLog("Ammo baseline: " + std::to_string(crateState.ammoWorldBaseline));
}

void MultiplayerLevelManager::LandCrate() {
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the free function.
    game::LandCrate(crateState.spawnedAmmoCrate.get(), crateState.ammoWorldBaseline);
}

void MultiplayerLevelManager::HitAmmoCrate(int player) {
    Debug::DevLog("Replenish Ammo supplies!");
    const bool one = player == 1;
    // The refill comes first, so the refresh shows and publishes the new counts.
    RefillByHalf(Side(player).hand.weapons);
    if (one)
        RefreshAmmoP1();
    else
        RefreshAmmoP2();
}

// ---- What the game manager routes here ----

void MultiplayerLevelManager::SetCrosshairDeltas(int player, float x, float y) {
    CameraMovement* cm = Side(player).camera;
    if (!cm) return;
    cm->deltaX = x;
    cm->deltaY = y;
}

engine::Vector2 MultiplayerLevelManager::CrosshairPosition(int player) const {
    const CameraMovement* cm = Side(player).camera;
    // Without a camera the answer is (0, 0), which a caller cannot tell from a real position
    // there.
    return cm ? cm->GetCrosshairPos() : engine::Vector2{0, 0};
}

}  // namespace game
