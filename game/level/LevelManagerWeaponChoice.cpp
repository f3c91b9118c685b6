// The weapon choice screen: eight weapon buttons, an information panel, a status line that
// counts the choice, back and start.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"
#include "game/i18n/Translate.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelText.h"
#include "game/uikit/UiKit.h"

namespace game {

using engine::Debug;

namespace {

// Accepts null, so empty entries in choice.weapons are skipped by the callers.
Weapon* WeaponOf(const engine::GameObject* go) { return go ? go->GetComponent<Weapon>() : nullptr; }

engine::Selectable* SelectableOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::Selectable>() : nullptr;
}

// Asks for the object's own switch and ignores its parents, unlike activeInHierarchy.
bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

}  // namespace

// Brings the screen up with no card marked, then chooses again the weapons kept for a retry. Start
// stays hidden until three are chosen.
void LevelManager::LayoutPickWeapons() {
    Debug::DevLog("Layout Pick Weapons...");
    if (choice.startGameButton) choice.startGameButton->SetActive(false);
    if (choice.panel) choice.panel->SetActive(true);
    for (engine::GameObject* b : choice.weapons) {
        const Weapon* w = WeaponOf(b);
        // Backgrounds and badges are looked up by the weapon's index, not by its button's place in
        // the list, so an index outside the array is skipped.
        if (!w || w->index < 0 || w->index >= static_cast<int>(choice.weaponBackgrounds.size())) continue;
        if (auto* bg = choice.weaponBackgrounds[static_cast<std::size_t>(w->index)]) bg->gameObject().SetActive(false);
        if (static_cast<std::size_t>(w->index) < choice.weaponChosenBadges.size())
            if (auto* badge = choice.weaponChosenBadges[static_cast<std::size_t>(w->index)]) badge->SetActive(false);
    }
    ConfigureWeaponChoiceButtonNavigation();
    if (auto* gm = GameManager::instance) gm->session.SetInPlay(false);
    if (!choice.weapons.empty() && choice.weapons[0] && scene.eventSystem) {
        scene.eventSystem->firstSelectedGameObject = choice.weapons[0];
        scene.eventSystem->SetSelectedGameObject(choice.weapons[0]);
    }
    // Comes last: it needs the cleared cards, and it may move the selection from the first card to
    // Start.
    RestoreRetryWeapons();
}

// Replays the earlier choice through WeaponSelected, so hand, badges and Start all follow as they
// do for a press. The outer loop runs over the stored list, which keeps the weapons in their old
// order.
void LevelManager::RestoreRetryWeapons() {
    auto* gm = GameManager::instance;
    if (!gm || gm->progress.weaponsForRetry().empty()) return;
    const std::vector<int> chosen = gm->progress.TakeWeaponsForRetry();
    // WeaponSelected is a toggle, so without the selected test an index stored twice would take
    // its weapon out again.
    for (int index : chosen)
        for (engine::GameObject* b : choice.weapons)
            if (const Weapon* w = WeaponOf(b); w && w->index == index && !w->selected) WeaponSelected(*b);
    // Trying again with the same weapons is one press away.
    if (Shown(choice.startGameButton) && scene.eventSystem)
        scene.eventSystem->SetSelectedGameObject(choice.startGameButton);
}

void LevelManager::SetStatusLine(const std::string& key, engine::Color color) {
    level::SetLabel(choice.choose3WeaponsText, Translate(key), color);
}

// Fills the information panel for the card under the cursor. The status line is set afresh from
// the count, which also clears the red warning left by a fourth choice.
void LevelManager::WeaponHighlighted(engine::GameObject& button) {
    if (hand.weapons.size() < 3)
        SetStatusLine("level_weapons_choose3", engine::Color::white());
    else
        SetStatusLine("level_weapons_chosen3", engine::Color::green());
    const Weapon* w = WeaponOf(&button);
    if (!w) return;
    currentButton = &button;
    // The text keys count from one: index 0 reads level_weapon_1.
    level::SetLabel(choice.weaponName, Translate("level_weapon_" + std::to_string(w->index + 1)));
    level::SetLabel(choice.weaponRounds, std::to_string(w->maxAmmo));
    level::SetLabel(choice.weaponDamage, std::to_string(w->damage));
    level::SetLabel(choice.weaponRPM, std::to_string(w->rpm));
}

// Toggles a weapon in or out of the hand. The hand holds pointers to the buttons' own Weapon
// components, so those must live as long as the hand uses them.
void LevelManager::WeaponSelected(engine::GameObject& button) {
    Weapon* w = WeaponOf(&button);
    if (!w) return;
    currentButton = &button;
    auto it = std::find(hand.weapons.begin(), hand.weapons.end(), w);
    if (it != hand.weapons.end()) {
        // Erasing keeps the others in order, so later weapons move up one place in the cycle.
        hand.weapons.erase(it);
        w->selected = false;
        SetStatusLine("level_weapons_choose3", engine::Color::white());
    } else if (hand.weapons.size() >= 3) {
        // A fourth weapon is refused: the hand and the weapon's selected flag stay as they are,
        // and only the warning shows.
        SetStatusLine("level_weapons_chosen4", Palette::kWarningRed);
    } else {
        hand.weapons.push_back(w);
        w->selected = true;
        if (hand.weapons.size() == 3)
            SetStatusLine("level_weapons_chosen3", engine::Color::green());
        else
            SetStatusLine("level_weapons_choose3", engine::Color::white());
    }
    UpdateWeaponButtonViews(*w);
}

// Redraws one card, then everything that depends on the whole hand: the badges, Start and the
// navigation.
void LevelManager::UpdateWeaponButtonViews(Weapon& w) {
    Debug::DevLog("Update Weapon Button Views (id: " + std::to_string(w.index));
    if (w.index >= 0 && w.index < static_cast<int>(choice.weaponBackgrounds.size())) {
        if (engine::Image* bg = choice.weaponBackgrounds[static_cast<std::size_t>(w.index)]) {
            bg->gameObject().SetActive(w.selected);
            if (choice.weaponBgSprite) bg->sprite = choice.weaponBgSprite;
            // The rotations need an entry for each index that has a background, since only the
            // background array's size is checked.
            bg->transform().SetEulerAngles(choice.weaponBgRotationsArray[static_cast<std::size_t>(w.index)]);
        }
    }
    ShowChosenOrder();
    if (choice.startGameButton) choice.startGameButton->SetActive(hand.weapons.size() == 3);
    // Must follow the line above, because the navigation is laid out by whether Start is showing.
    ConfigureWeaponChoiceButtonNavigation();
}

void LevelManager::ShowChosenOrder() {
    // Each chosen card's badge shows its place in the cycle; un-choosing one moves the later ones up.
    for (std::size_t i = 0; i < choice.weaponChosenBadges.size(); ++i) {
        engine::GameObject* badge = choice.weaponChosenBadges[i];
        if (!badge) continue;
        // Here i is a weapon index and the position found is the place in the hand. A hand of 4,
        // 1, 6 puts 1 on badge 4, 2 on badge 1 and 3 on badge 6; taking out 4 leaves 1 and 2 on
        // the other two.
        auto it = std::find_if(hand.weapons.begin(), hand.weapons.end(),
                               [i](const Weapon* w) { return w->index == static_cast<int>(i); });
        badge->SetActive(it != hand.weapons.end());
        if (it == hand.weapons.end()) continue;
        // Order is the name the scene builder gives the label inside the badge.
        if (engine::GameObject* order = badge->Find("Order"))
            level::SetLabel(order->GetComponent<engine::Text>(), std::to_string(it - hand.weapons.begin() + 1));
    }
}

void LevelManager::RefreshAllWeaponViews() {
    for (engine::GameObject* b : choice.weapons)
        if (Weapon* w = WeaponOf(b)) UpdateWeaponButtonViews(*w);
}

// Links the bottom row, Start and Back; the top row's links are set once by the scene builder. It
// has to run again whenever Start appears or goes, or the keys would lead to a hidden button or
// pass by a visible one.
void LevelManager::ConfigureWeaponChoiceButtonNavigation() {
    // The cards are reached by fixed places up to 7, so a shorter list is left alone.
    if (choice.weapons.size() < 8) return;
    engine::GameObject* start = choice.startGameButton;
    engine::GameObject* back = choice.backToLevelSelectButton;
    engine::GameObject* below = Shown(start) ? start : back;
    auto* W = choice.weapons.data();
    // Left from the first card of the row wraps to the last, and right from the last wraps to the
    // first.
    SetNavigationForButton(W[4], W[0], below, W[7], W[5]);
    SetNavigationForButton(W[5], W[1], below, W[4], W[6]);
    SetNavigationForButton(W[6], W[2], below, W[5], W[7]);
    SetNavigationForButton(W[7], W[3], below, W[6], W[4]);
    if (Shown(start)) SetNavigationForButton(start, W[5], back, nullptr, nullptr);
    // Down from Back returns to the first card, closing the vertical loop.
    SetNavigationForButton(back, Shown(start) ? start : W[4], W[0], nullptr, nullptr);
}

// Replaces all four links at once. A null neighbour, or one without a Selectable, becomes a null
// link; a button without a Selectable is skipped.
void LevelManager::SetNavigationForButton(engine::GameObject* button, engine::GameObject* up, engine::GameObject* down,
                                          engine::GameObject* left, engine::GameObject* right) {
    engine::Selectable* s = SelectableOf(button);
    if (!s) return;
    s->navigation.mode = engine::Navigation::Mode::Explicit;
    s->navigation.selectOnUp = SelectableOf(up);
    s->navigation.selectOnDown = SelectableOf(down);
    s->navigation.selectOnLeft = SelectableOf(left);
    s->navigation.selectOnRight = SelectableOf(right);
}

void LevelManager::MultipleButtonsAlertClosed(engine::GameObject* buttonPressed) {
    Debug::DevLog("Clicked button name is " + (buttonPressed ? buttonPressed->name : std::string("null")));
}

}  // namespace game
