#include "game/level/LevelSceneBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/LaunchOptions.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/actors/Splats.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/level/ChickenThroughSplats.h"
#include "game/level/ControlsCard.h"
#include "game/level/HitEffects.h"
#include "game/level/HudWeaponPick.h"
#include "game/level/LevelCaption.h"
#include "game/level/LevelManager.h"
#include "game/level/WeaponButton.h"
#include "game/play/AmmoCrate.h"
#include "game/play/LevelTuning.h"
#include "game/play/LevelWorld.h"
#include "game/play/PlaySounds.h"
#include "game/play/WeaponWheel.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/uikit/KeyCapStrip.h"
#include "game/uikit/SaveNotice.h"
#include "game/uikit/ThumbSize.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vector2;

constexpr Color kClearColor{0.19f, 0.3f, 0.47f, 1};

constexpr int kWorldBackgroundOrder = -100;

// ---------------------------------------------------------------------------------------------
// UI building blocks the shared kit has no twin for

/// Art on the level's screens: it never takes a click, the panels and buttons do.
engine::Image& AddPicture(Scene& scene, const std::string& name, GameObject& parent, const std::string& sprite,
                          UiRect rect, bool preserveAspect = true) {
    return AddImage(UiElement(scene, name, parent, rect), sprite, preserveAspect, Hits::PassThrough);
}

/// A picture without a sprite of its own: a flat tint, or a frame whose picture the level
/// picks later (a weapon's icon).
engine::Image& AddBlankImage(GameObject& go, Color tint = Color::white(), Hits hits = Hits::PassThrough) {
    auto& image = go.AddComponent<engine::Image>();
    image.color = tint;
    image.raycastTarget = hits == Hits::Block;
    return image;
}

/// A frame for a weapon's picture, filled in once the weapons are known.
engine::Image& AddIconFrame(Scene& scene, const std::string& name, GameObject& parent, UiRect rect) {
    engine::Image& image = AddBlankImage(UiElement(scene, name, parent, rect));
    image.preserveAspect = true;
    return image;
}

/// A full-screen dark shade that keeps clicks from the level beneath it.
engine::Image& AddShade(Scene& scene, const std::string& name, GameObject& canvas) {
    return AddBlankImage(UiFill(scene, name, canvas), Palette::kShade, Hits::Block);
}

/// A solid dark band under text that changes colour.
engine::Image& AddBand(Scene& scene, const std::string& name, GameObject& parent, UiRect rect) {
    engine::Image& band = AddBlankImage(UiElement(scene, name, parent, rect), Palette::kBand);
    band.sprite = engine::SpriteLibrary::Blank();
    return band;
}

/// Light text with a rim and a shadow over the HUD's art.
TextStyle HudStyle(int size, TextAnchor align = TextAnchor::MiddleCenter) {
    TextStyle style = CreamTitle(size);
    style.alignment = align;
    return style;
}

/// Brown text on the cream panels.
TextStyle InkStyle(int size, TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
    return {.size = size, .bold = bold, .alignment = align};
}

/// An orange menu button whose cream caption, "<name>Text", fills the face clear of its rim and
/// scales with the button's height; `caption` receives the label.
engine::Button& AddMenuButton(Scene& scene, const std::string& name, GameObject& parent, UiRect rect,
                              engine::Text** caption = nullptr) {
    GameObject& go = UiElement(scene, name, parent, rect);
    engine::Button& button = AddButton(go, false);
    engine::Text& text = AddLabel(scene, name + "Text", go, {{0, 4}, {-40, -20}, kStretch},
                                  {.size = static_cast<int>(rect.size.y * 0.4f),
                                   .color = Palette::kCream,
                                   .bold = true,
                                   .outline = true,
                                   .effect = Palette::kButtonRim});
    if (caption) *caption = &text;
    ThumbSize::AddTo(go);
    return button;
}

// ---------------------------------------------------------------------------------------------
// World

void AddEnemyTemplates(engine::Scene& scene, LevelManager& lm) {
    const auto kinds = EnemyKindConfig::LoadAllOrDie();
    auto make = [&](EnemyKind k) { return &CreateEnemyTemplate(scene, EnemyKindConfig::Find(kinds, k)); };
    for (EnemyKind k : kAllEnemyKinds) lm.enemies.Set(k, make(k));
    GhostTemplate(scene);
}

GameObject& AddCamera(engine::Scene& scene, const LevelTuning& tuning, GameObject& left, GameObject& right,
                      LevelManager& lm) {
    // The background covers the whole view, so the clear colour is never seen: the camera's own.
    engine::Camera& camera = AddMainCamera(scene, kClearColor);
    camera.orthographicSize = tuning.orthographicSize;
    GameObject& camObj = camera.gameObject();
    auto& cm = camObj.AddComponent<CameraMovement>();
    cm.player = 1;
    cm.multiplayer = false;
    cm.cameraWallLeft = &left;
    cm.cameraWallRight = &right;
    cm.crosshair = engine::SpriteLibrary::Load(PlayerOptions::CrosshairSprite(0, true));
    cm.crosshairDisbled = engine::SpriteLibrary::Load(PlayerOptions::CrosshairSprite(0, false));
    cm.crosshairSize = PlayerOptions::CrosshairPixels();
    Splats& splats = CreateSplatsOn(camObj);
    splats.queueAmmoCrate = [&lm] { lm.QueueAmmoCrate(); };
    splats.gameOver = [&lm] { lm.EndLevel(LevelManager::LevelEnd::CoveredInEggs); };
    splats.throwsAllowed = [&lm] { return lm.PlayHasBegun(); };
    return camObj;
}

/// The pools of hit effects: world sprites for sparks, bursts and feathers, and "+N" labels on
/// their own layer of the canvas, under the HUD.
void AddHitEffects(Scene& scene, GameObject& canvas, LevelManager& lm) {
    auto& fx = scene.CreateObject("HitEffects").AddComponent<HitEffects>();
    lm.hitEffects = &fx;
    auto sprites = [&](const char* name, const char* art, int count, int order) {
        std::vector<engine::SpriteRenderer*> pool;
        for (int i = 0; i < count; ++i) {
            GameObject& o = scene.CreateObject(name + std::to_string(i), &fx.transform());
            pool.push_back(&AddSprite(o, art, order));
            o.SetActive(false);
        }
        return pool;
    };
    // Over the chickens (and their ghosts), under the crate, the eggs and the splats.
    fx.sparks = sprites("HitSpark", "art/fx/hit_spark", 6, 120);
    fx.bursts = sprites("KillBurst", "art/fx/kill_burst", 3, 110);
    fx.feathers = sprites("Feather", "art/fx/feather", 21, 130);
    GameObject& layer = UiFill(scene, "HitPopups", canvas);
    for (int i = 0; i < 8; ++i) {
        engine::Text& t = AddLabel(scene, "HitPopup" + std::to_string(i), layer, {{0, 0}, {420, 130}, AnchorAt(0, 0)},
                                   HudStyle(fx.popupFontSize));
        t.gameObject().SetActive(false);
        fx.popups.push_back(&t);
    }
}

/// A chicken under a splat is drawn over it again, part see-through: a pool of sprites just
/// above the splats.
void AddChickensThroughSplats(Scene& scene) {
    auto& through = scene.CreateObject("ChickensThroughSplats").AddComponent<ChickenThroughSplats>();
    for (int i = 0; i < 8; ++i) {
        GameObject& o = scene.CreateObject("ChickenOverSplat" + std::to_string(i), &through.transform());
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sortingOrder = kSplatSortingOrder + 1;
        through.sprites.push_back(&r);
        o.SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Screens

void BuildHud(Scene& scene, GameObject& canvas, LevelManager& lm) {
    GameObject& hud = UiFill(scene, "HUD", canvas);
    lm.hud.panel = &hud;
    GameObject& area = UiFill(scene, "SafeArea", hud);
    lm.hud.safeArea = &area;

    // Top strip: score on the left, the game clock in the middle, weapon slots and pause on the right.
    AddPicture(scene, "ScorePlate", area, "art/ui/button_small", {{150, -80}, {110, 110}, AnchorAt(0, 1)});
    AddPicture(scene, "ScoreStar", area, "art/ui/star", {{150, -80}, {70, 70}, AnchorAt(0, 1)});
    lm.hud.uiScore =
        &AddLabel(scene, "Score", area, {{420, -80}, {400, 90}, AnchorAt(0, 1)}, HudStyle(64, TextAnchor::MiddleLeft));
    lm.hud.uiScore->SetText("0");
    lm.hud.uiGameTime = &AddLabel(scene, "GameTime", area, {{0, -80}, {300, 90}, AnchorAt(0.5f, 1)}, HudStyle(68));
    lm.hud.uiGameTime->SetText("0:00");

    engine::Button& pause = AddMenuButton(scene, "PauseButton", area, {{-110, -85}, {130, 130}, AnchorAt(1, 1)});
    // The pause button wears the small round face; it glows and presses like the others.
    pause.gameObject().GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("art/ui/button_small");
    AddPicture(scene, "PauseIcon", pause.gameObject(), "art/ui/icon_pause", {{0, 4}, {80, 80}});
    pause.onClick.AddListener([&lm] { lm.PauseGame(); });

    lm.hud.weaponSlotSprite = engine::SpriteLibrary::Load("art/ui/weapon_slot");
    lm.hud.weaponSlotSelectedSprite = engine::SpriteLibrary::Load("art/ui/weapon_slot_selected");
    engine::Image* slotIcons[4] = {};
    for (int i = 0; i < 4; ++i) {
        const float x = -300.0f - static_cast<float>(3 - i) * 150.0f;
        // The slots and the wheel are controls, not the level: a press on them never fires.
        engine::Image& slot =
            AddImage(UiElement(scene, "WeaponSlot" + std::to_string(i), area, {{x, -85}, {140, 101}, AnchorAt(1, 1)}),
                     "art/ui/weapon_slot", true, Hits::Block);
        lm.hud.weaponSlots.push_back(&slot);
        auto& pick = slot.gameObject().AddComponent<HudWeaponPick>();
        pick.level = &lm;
        pick.slot = i;
        slotIcons[i] = &AddIconFrame(scene, "WeaponSlotIcon" + std::to_string(i), slot.gameObject(),
                                     {{0, 0}, {-30, -30}, kStretch});
        // On a phone the picture keeps its shape while the place a thumb presses grows round it.
        GameObject& reach =
            UiElement(scene, "WeaponSlotReach" + std::to_string(i), slot.gameObject(), {{0, 0}, {140, 101}});
        auto& reachArea = reach.AddComponent<engine::Image>();
        reachArea.color.a = 0;
        reachArea.raycastTarget = true;
        ThumbSize::AddTo(reach);
    }

    // Bottom left: the weapon wheel (the current weapon at the top) and the shots left.
    engine::Image& wheel = AddImage(UiElement(scene, "WeaponSpinner", area, {{170, 170}, {280, 280}, AnchorAt(0, 0)}),
                                    "art/ui/weapon_wheel", true, Hits::Block);
    lm.hud.weaponSpinner = &wheel.gameObject();
    wheel.gameObject().AddComponent<HudWeaponPick>().level = &lm;
    // The ring marks the current weapon: it stays at the top while the wheel turns under it.
    AddPicture(scene, "WeaponSpinnerRing", area, "art/ui/weapon_wheel_ring", {{170, 252}, {99, 99}, AnchorAt(0, 0)});
    // The pictures ride on the rim: siblings of the wheel that WeaponWheel places from its angle.
    auto& rim = area.AddComponent<WeaponWheel>();
    rim.wheel = wheel.gameObject().GetComponent<engine::RectTransform>();
    engine::Image* wheelIcons[4] = {};
    for (int i = 0; i < 4; ++i) {
        wheelIcons[i] =
            &AddIconFrame(scene, "SelectedWeapon" + std::to_string(i), area, {{170, 170}, {100, 50}, AnchorAt(0, 0)});
        wheelIcons[i]->raycastTarget = true;  // a picture on the rim is part of the wheel
        wheelIcons[i]->gameObject().AddComponent<HudWeaponPick>().level = &lm;
        rim.pictures[static_cast<std::size_t>(i)] = wheelIcons[i];
    }
    rim.Place(0);
    lm.hud.selectedWeapon0 = wheelIcons[0];
    lm.hud.selectedWeapon1 = wheelIcons[1];
    lm.hud.selectedWeapon2 = wheelIcons[2];
    lm.hud.selectedWeapon3 = wheelIcons[3];
    AddPicture(scene, "AmmoPlate", area, "art/ui/button", {{470, 110}, {300, 90}, AnchorAt(0, 0)});
    lm.hud.uiAmmoCount = &AddLabel(scene, "AmmoCount", area, {{470, 116}, {280, 80}, AnchorAt(0, 0)}, HudStyle(56));
    lm.hud.uiAmmoCount->SetText("0");
    // The slots mirror the wheel: same pictures, same order.
    lm.hud.hudSlotIcons.assign(slotIcons, slotIcons + 4);
}

// One card of the weapon grid: the weapon itself, a button that picks it. A chosen card turns
// green and wears its place in the cycle on a badge; the card under the keys or the pointer
// wears an orange frame around it, so "here" never looks like "chosen".
GameObject& AddWeaponCard(Scene& scene, GameObject& area, LevelManager& lm, const GameConfig::WeaponRecord& record,
                          int i) {
    const int row = i / 4, col = i % 4;
    const Vector2 pos{-830.0f + 265.0f * static_cast<float>(col) + 130.0f, 170.0f - 250.0f * static_cast<float>(row)};
    GameObject& b = UiElement(scene, "Weapon" + std::to_string(i), area, {pos, {250, 180}});
    AddImage(b, "art/ui/weapon_slot", false);
    engine::Image& bg = AddPicture(scene, "Chosen", b, "art/ui/weapon_chosen", {{0, 0}, {16, 16}, kStretch}, false);
    lm.choice.weaponBackgrounds[static_cast<std::size_t>(record.index)] = &bg;
    AddIconFrame(scene, "Icon", b, {{0, 6}, {-50, -60}, kStretch});
    // The frame is the button's state picture: unseen while the card is plain.
    engine::Image& cursor = AddPicture(scene, "Cursor", b, "art/ui/weapon_cursor", {{0, 0}, {28, 28}, kStretch}, false);
    auto& button = b.AddComponent<engine::Button>();
    button.targetGraphic = &cursor;
    button.colors.normalColor = button.colors.disabledColor = {1, 1, 1, 0};
    button.colors.highlightedColor = button.colors.selectedColor = Color::white();
    button.colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    GameObject& badge =
        AddPicture(scene, "ChosenBadge", b, "art/ui/order_badge", {{-28, -28}, {60, 60}, AnchorAt(1, 1)}).gameObject();
    AddLabel(scene, "Order", badge, {{0, 1}, {60, 56}}, HudStyle(34));
    lm.choice.weaponChosenBadges[static_cast<std::size_t>(record.index)] = &badge;
    GameConfig::Apply(record, b.AddComponent<Weapon>());
    b.AddComponent<WeaponButton>();
    button.onClick.AddListener([&lm, &b] { lm.WeaponSelected(b); });
    return b;
}

// Back and Start sit in the panel's bottom corners, inside its frame, whatever the window's shape
// (placed from the panel's centre, as the panel is, not from the window's corners).
constexpr float kChoiceButtonX = 650;
constexpr float kChoiceButtonY = -375;
constexpr Vector2 kChoiceButtonSize{380, 100};

void BuildWeaponChoice(Scene& scene, GameObject& canvas, LevelManager& lm) {
    const auto& catalog = GameConfig::Weapons();
    GameObject& screen = AddShade(scene, "WeaponChoice", canvas).gameObject();
    lm.choice.panel = &screen;
    GameObject& area = UiFill(scene, "SafeAreaWeapons", screen);
    lm.choice.safeAreaWeapons = &area;

    // The level waits behind the card: the shade, the card and what they cover are drawn once.
    AddPicture(scene, "WeaponChoicePanel", area, "art/ui/panel", {{0, 0}, {1800, 1000}}, false).staticLayer = true;
    // The status line turns white, green or red: it sits on a dark band so every colour reads.
    // It sits over the weapon grid, inside the panel's frame.
    // Below the card's top sheen, which shows whole above it.
    AddBand(scene, "StatusBand", area, {{-300, 362}, {1040, 100}});
    lm.choice.choose3WeaponsText = &AddLabel(scene, "Choose3Weapons", area, {{-300, 362}, {1020, 90}}, HudStyle(56));

    // The highlight is turned per weapon, so its art is the same every way up; the badge is a
    // separate picture that always stands upright in the card's corner.
    lm.choice.weaponBgSprite = engine::SpriteLibrary::Load("art/ui/weapon_chosen");
    lm.choice.weaponChosenBadges.assign(8, nullptr);
    lm.choice.weaponBackgrounds.assign(8, nullptr);
    for (int i = 0; i < 8; ++i)
        lm.choice.weapons.push_back(&AddWeaponCard(scene, area, lm, catalog[static_cast<std::size_t>(i)], i));
    // Top row navigation is automatic within the row and down into the bottom row.
    for (int i = 0; i < 4; ++i) {
        auto* s = lm.choice.weapons[static_cast<std::size_t>(i)]->GetComponent<engine::Button>();
        s->navigation.mode = engine::Navigation::Mode::Explicit;
        s->navigation.selectOnLeft =
            lm.choice.weapons[static_cast<std::size_t>((i + 3) % 4)]->GetComponent<engine::Button>();
        s->navigation.selectOnRight =
            lm.choice.weapons[static_cast<std::size_t>((i + 1) % 4)]->GetComponent<engine::Button>();
        s->navigation.selectOnDown = lm.choice.weapons[static_cast<std::size_t>(i + 4)]->GetComponent<engine::Button>();
    }

    // Information panel on the right.
    GameObject& info = UiElement(scene, "WeaponInfo", area, {{610, 40}, {480, 560}});
    AddPicture(scene, "WeaponInfoPlate", info, "art/ui/weapon_slot", {{0, 0}, {0, 0}, kStretch}, false);
    lm.choice.weaponName = &AddLabel(scene, "WeaponName", info, {{0, -80}, {420, 80}, AnchorAt(0.5f, 1)},
                                     InkStyle(46, TextAnchor::MiddleCenter, true));
    const char* rows[3] = {"Rounds", "Damage", "Speed"};
    engine::Text** labels[3] = {&lm.choice.weaponRoundsLabel, &lm.choice.weaponDamageLabel, &lm.choice.weaponRPMLabel};
    engine::Text** values[3] = {&lm.choice.weaponRounds, &lm.choice.weaponDamage, &lm.choice.weaponRPM};
    for (int r = 0; r < 3; ++r) {
        const float y = 60.0f - 90.0f * static_cast<float>(r);
        *labels[r] = &AddLabel(scene, std::string("Weapon") + rows[r] + "Label", info, {{-60, y}, {260, 70}},
                               InkStyle(36, TextAnchor::MiddleLeft));
        *values[r] = &AddLabel(scene, std::string("Weapon") + rows[r], info, {{110, y}, {160, 70}},
                               InkStyle(40, TextAnchor::MiddleRight, true));
    }
    lm.choice.shinoText = &AddLabel(scene, "HelpShino", area, {{-300, -215}, {1040, 50}}, InkStyle(34));
    lm.choice.ammoCrateText = &AddLabel(scene, "HelpCrate", area, {{-300, -265}, {1040, 50}}, InkStyle(34));

    engine::Button& back = AddMenuButton(
        scene, "BackButton", area, {{-kChoiceButtonX, kChoiceButtonY}, kChoiceButtonSize}, &lm.choice.backButtonText);
    back.onClick.AddListener([&lm] { lm.BackToLevelSelect(); });
    lm.choice.backToLevelSelectButton = &back.gameObject();
    engine::Button& start = AddMenuButton(
        scene, "StartButton", area, {{kChoiceButtonX, kChoiceButtonY}, kChoiceButtonSize}, &lm.choice.startButtonText);
    start.onClick.AddListener([&lm] { lm.BeginGame(); });
    lm.choice.startGameButton = &start.gameObject();
}

// The controls card: the device on the left with its name, each control with its caps on the
// right. What it says is filled in when the countdown starts, from the bindings then in force.
void AddControlsCard(Scene& scene, GameObject& area, LevelManager& lm) {
    GameObject& card = UiElement(scene, "ControlsCard", area, {{0, -60}, {1400, 490}});
    auto& c = card.AddComponent<ControlsCard>();
    lm.countdown.controlsCard = &c;
    AddPicture(scene, "ControlsCardPlate", card, "art/ui/panel", {{0, 0}, {0, 0}, kStretch}, false);
    c.devicePicture =
        &AddPicture(scene, "ControlsCardDevice", card, "art/ui/device_keyboard_mouse", {{-430, 30}, {360, 250}});
    c.deviceName = &AddLabel(scene, "ControlsCardDeviceName", card, {{-430, -112}, {460, 50}},
                             InkStyle(34, TextAnchor::MiddleCenter, true));
    c.changeHint =
        &AddLabel(scene, "ControlsCardHint", card, {{-430, -150}, {460, 36}}, InkStyle(22, TextAnchor::MiddleCenter));
    constexpr float kRow0 = 180, kRowStep = 60, kKeysLeft = -150;
    for (int i = 0; i < 7; ++i) {
        const float y = kRow0 - kRowStep * static_cast<float>(i);
        const std::string n = "ControlsCardLine" + std::to_string(i);
        KeyCapStrip& caps = AddKeyCapStrip(scene, card, n + "Keys", {kKeysLeft + 190, y}, {380, 52}, 4, 24, false);
        engine::Text& caption = AddLabel(scene, n + "Caption", card, {{kKeysLeft + 380 + 30 + 200, y}, {400, 56}},
                                         InkStyle(32, TextAnchor::MiddleLeft, true));
        c.lines.push_back({&caption, &caps});
    }
}

void BuildCountdown(Scene& scene, GameObject& canvas, LevelManager& lm) {
    GameObject& panel = UiFill(scene, "ReadySteadyGo", canvas);
    lm.countdown.panel = &panel;
    GameObject& area = UiFill(scene, "SafeAreaReadySteadyGo", panel);
    lm.countdown.safeAreaReadySteadyGo = &area;
    TextStyle count = HudStyle(150);
    count.color = Palette::kGold;
    lm.countdown.readySteadyGoText = &AddLabel(scene, "ReadySteadyGoText", area, {{0, 290}, {1400, 220}}, count);

    AddControlsCard(scene, area, lm);
}

void BuildPauseAndConfirm(Scene& scene, GameObject& canvas, LevelManager& lm) {
    // The level underneath takes no clicks while paused.
    lm.hud.hudOverlayPanel = &AddShade(scene, "HudOverlay", canvas).gameObject();

    GameObject& pause = UiElement(scene, "PauseMenu", canvas, {{0, 0}, {900, 620}});
    lm.pause.screens.pauseMenu = &pause;
    lm.pause.screens.overlay = lm.hud.hudOverlayPanel;
    // The paused level, its shade and this plate are drawn once while the pause menu shows.
    AddPicture(scene, "PausePlate", pause, "art/ui/panel", {{0, 0}, {0, 0}, kStretch}, false).staticLayer = true;
    AddLabel(scene, "PauseTitle", pause, {{0, -120}, {700, 110}, AnchorAt(0.5f, 1)},
             InkStyle(76, TextAnchor::MiddleCenter, true))
        .gameObject()
        .AddComponent<LevelCaption>("level_paused");
    engine::Button& cont =
        AddMenuButton(scene, "ContinueButton", pause, {{0, 10}, {520, 120}}, &lm.pause.screens.continueText);
    cont.onClick.AddListener([&lm] { lm.ResumeGame(); });
    lm.pause.screens.pauseMenuContinueButton = &cont.gameObject();
    engine::Button& quit =
        AddMenuButton(scene, "QuitButton", pause, {{0, -150}, {520, 120}}, &lm.pause.screens.quitText);
    quit.onClick.AddListener([&lm] { lm.ExitGame(); });

    GameObject& confirm = UiElement(scene, "ConfirmExitMenu", canvas, {{0, 0}, {1000, 560}});
    lm.pause.screens.confirmExitMenu = &confirm;
    AddPicture(scene, "ConfirmPlate", confirm, "art/ui/panel", {{0, 0}, {0, 0}, kStretch}, false);
    lm.pause.screens.confirmText = &AddLabel(scene, "ConfirmText", confirm, {{0, 90}, {820, 200}}, InkStyle(50));
    engine::Text* yesText = nullptr;
    engine::Text* noText = nullptr;
    engine::Button& yes = AddMenuButton(scene, "ConfirmExitYesButton", confirm, {{-220, -130}, {380, 110}}, &yesText);
    yes.onClick.AddListener([&lm] { lm.ConfirmExitGame(); });
    yesText->gameObject().AddComponent<LevelCaption>("level_confirm_yes");
    engine::Button& no = AddMenuButton(scene, "ConfirmExitNoButton", confirm, {{220, -130}, {380, 110}}, &noText);
    no.onClick.AddListener([&lm] { lm.CancelConfirmExitGame(); });
    noText->gameObject().AddComponent<LevelCaption>("level_confirm_no");
    lm.pause.screens.confirmExitNoButton = &no.gameObject();
    // Left and right move between the two answers.
    yes.navigation.mode = no.navigation.mode = engine::Navigation::Mode::Explicit;
    yes.navigation.selectOnRight = &no;
    no.navigation.selectOnLeft = &yes;
    cont.navigation.mode = quit.navigation.mode = engine::Navigation::Mode::Explicit;
    cont.navigation.selectOnDown = &quit;
    quit.navigation.selectOnUp = &cont;
}

void BuildGameOver(Scene& scene, GameObject& canvas, LevelManager& lm) {
    GameObject& shade = AddShade(scene, "GameOverPanel", canvas).gameObject();
    lm.result.panel = &shade;
    GameObject& area = UiFill(scene, "SafeAreaGameOver", shade);
    lm.result.safeAreaGameOver = &area;
    GameObject& panel = UiElement(scene, "GameOverPlate", area, {{0, 0}, {1300, 960}});
    AddPicture(scene, "GameOverPlateArt", panel, "art/ui/panel", {{0, 0}, {0, 0}, kStretch}, false);
    // Below the highlight stripe along the panel art's top edge, as wide as the plate's cream
    // allows, so no outcome wraps.
    lm.result.goLabel = &AddLabel(scene, "GameOverTitle", panel, {{0, -125}, {1140, 86}, AnchorAt(0.5f, 1)},
                                  InkStyle(84, TextAnchor::MiddleCenter, true));

    // Four rows: what each part of the score is, what a bonus was made from (the accuracy,
    // the clock), and the points it brought; the total under a rule.
    engine::Text** captions[4] = {&lm.result.goPointsLabel, &lm.result.goAccuracyLabel, &lm.result.goTimeBonusLabel,
                                  &lm.result.goFinalScoreLabel};
    engine::Text** sources[4] = {nullptr, &lm.result.goAccuracy, &lm.result.goTimeBonus, nullptr};
    engine::Text** values[4] = {&lm.result.goPoints, &lm.result.goAccuracyPoints, &lm.result.goTimeBonusPoints,
                                &lm.result.goFinalScore};
    const char* names[4] = {"Points", "Accuracy", "TimeBonus", "FinalScore"};
    const char* valueNames[4] = {"Points", "AccuracyPoints", "TimeBonusPoints", "FinalScore"};
    for (int r = 0; r < 4; ++r) {
        const float y = 270.0f - 75.0f * static_cast<float>(r) - (r == 3 ? 30.0f : 0.0f);
        const int size = r == 3 ? 52 : 44;
        // The final score's caption is bold like the figures.
        *captions[r] = &AddLabel(scene, std::string("GameOver") + names[r] + "Label", panel, {{-250, y}, {520, 80}},
                                 InkStyle(size, TextAnchor::MiddleLeft, r == 3));
        if (sources[r])
            *sources[r] = &AddLabel(scene, std::string("GameOver") + names[r], panel, {{125, y}, {190, 80}},
                                    InkStyle(size, TextAnchor::MiddleRight));
        *values[r] = &AddLabel(scene, std::string("GameOver") + valueNames[r], panel, {{375, y}, {270, 80}},
                               InkStyle(size, TextAnchor::MiddleRight, true));
    }
    AddBlankImage(UiElement(scene, "TotalRule", panel, {{0, 66}, {1020, 5}}), Color{0.54f, 0.35f, 0.17f, 1});

    GameObject* eggs[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Vector2 pos{-170.0f + 170.0f * static_cast<float>(i), -108};
        AddPicture(scene, "EggSlot" + std::to_string(i + 1), panel, "art/ui/egg_empty", {pos, {120, 150}});
        eggs[i] =
            &AddPicture(scene, "Egg" + std::to_string(i + 1), panel, "art/ui/egg_full", {pos, {120, 150}}).gameObject();
    }
    lm.result.egg1 = eggs[0];
    lm.result.egg2 = eggs[1];
    lm.result.egg3 = eggs[2];
    lm.result.noEggsText = &AddLabel(scene, "NoEggsText", panel, {{0, -212}, {900, 56}},
                                     {.size = 40, .color = Color{0.6f, 0.1f, 0.05f, 1}, .bold = true});
    // The help text turns red or green: a dark band under it keeps either colour readable.
    lm.result.scoreHelpBand = &AddBand(scene, "ScoreHelpBand", panel, {{0, -275}, {1120, 66}}).gameObject();
    lm.result.scoreHelpText =
        &AddLabel(scene, "ScoreHelpText", panel, {{0, -275}, {1100, 60}}, InkStyle(38, TextAnchor::MiddleCenter, true));

    engine::Button& again =
        AddMenuButton(scene, "TryAgainButton", panel, {{-270, -380}, {460, 110}}, &lm.result.tryAgainText);
    again.onClick.AddListener([&lm] { lm.NewGame(); });
    lm.result.tryAgainButton = &again.gameObject();
    engine::Button& next =
        AddMenuButton(scene, "NextLevelButton", panel, {{270, -380}, {460, 110}}, &lm.result.nextLevelText);
    next.onClick.AddListener([&lm] { lm.BackToLevelSelect(); });
    lm.result.nextLevelButton = &next.gameObject();
    engine::Text* watchText = nullptr;
    engine::Button& watch = AddMenuButton(scene, "WatchReplayButton", panel, {{0, -380}, {380, 110}}, &watchText);
    watch.onClick.AddListener([&lm] { lm.WatchReplay(); });
    watchText->gameObject().AddComponent<LevelCaption>("replay_watch");
    lm.result.watchReplayButton = &watch.gameObject();
    again.navigation.mode = next.navigation.mode = watch.navigation.mode = engine::Navigation::Mode::Explicit;
    again.navigation.selectOnRight = &watch;
    watch.navigation.selectOnLeft = &again;
    watch.navigation.selectOnRight = &next;
    next.navigation.selectOnLeft = &watch;
}

void AddSounds(GameObject& owner, engine::Scene& scene, LevelManager& lm) {
    using engine::Clips;
    auto& music = owner.AddComponent<engine::AudioSource>();
    music.loop = true;
    lm.sounds = PlaySounds::Load();
    music.clip = lm.sounds.music;
    GameObject& fx = scene.CreateObject("Effects", &owner.transform());
    lm.scene.secondaryAudioSource = &fx.AddComponent<engine::AudioSource>();
}

}  // namespace

void BuildLevelScene(engine::Scene& scene) {
    AddGameManager(scene);
    const LevelTuning tuning = LevelTuning::LoadOrDie();

    GameObject& managerObj = scene.CreateObject("LevelManager");
    auto& lm = managerObj.AddComponent<LevelManager>();
    lm.tuning = tuning;
    AddSounds(managerObj, scene, lm);

    // World: the background spans the level; the walls sit at its two ends.
    GameObject& bg = scene.CreateObject("Background");
    // The level's own picture is chosen when the level starts.
    bg.AddComponent<engine::SpriteRenderer>().sortingOrder = kWorldBackgroundOrder;
    lm.scene.background = &bg;
    const float half = tuning.levelWidth / 2;
    GameObject& left = AddLevelWall(scene, "WallLeft", -half, tuning.wallTriggerWidth);
    GameObject& right = AddLevelWall(scene, "WallRight", half, tuning.wallTriggerWidth);
    AddCamera(scene, tuning, left, right, lm);
    AddEnemyTemplates(scene, lm);
    lm.crateState.ammoCrate = &AddCrateTemplate(scene);
    AddChickensThroughSplats(scene);

    GameObject& wipe = scene.CreateObject("ScreenWipe");
    GameConfig::Apply(GameConfig::ScreenWipe(), wipe.AddComponent<Weapon>());
    lm.scene.screenWipe = &wipe;

    // UI, drawn in this order: the hits' "+N", HUD, countdown, weapon choice, game over, pause shade,
    // pause, confirm.
    GameObject& canvasObj = AddCanvas(scene, "LevelCanvas");
    AddHitEffects(scene, canvasObj, lm);
    BuildHud(scene, canvasObj, lm);
    BuildCountdown(scene, canvasObj, lm);
    BuildWeaponChoice(scene, canvasObj, lm);
    BuildGameOver(scene, canvasObj, lm);
    BuildPauseAndConfirm(scene, canvasObj, lm);
    // Over everything: a save that fails in play (a full disk) is told at once.
    SaveNotice::AddAlongTheBottom(scene, canvasObj);
    if (lm.hud.selectedWeapon3) lm.hud.selectedWeapon3->sprite = wipe.GetComponent<Weapon>()->weaponImage;

    GameObject& events = scene.CreateObject("EventSystem");
    lm.scene.eventSystem = &events.AddComponent<engine::EventSystem>();
}

void RegisterLevelScene() { engine::SceneManager::Register("LevelScene", BuildLevelScene); }

}  // namespace game
