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
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/ActorTemplates.h"
#include "game/level/AmmoCrate.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/actors/Splats.h"
#include "game/LaunchOptions.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerBuilder.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/level/AutoplayBot.h"
#include "game/level/LevelCaption.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTuning.h"
#include "game/level/WeaponButton.h"
#include "game/level/WeaponWheel.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

// Colours of the game's menus: dark brown ink on cream panels, cream on orange buttons.
constexpr Color kInk{0.23f, 0.14f, 0.07f, 1};
constexpr Color kCream{1.0f, 0.95f, 0.84f, 1};
constexpr Color kGold{1.0f, 0.85f, 0.3f, 1};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.62f};

constexpr int kWorldBackgroundOrder = -100;
constexpr int kCrateOrder = 850;

// ---------------------------------------------------------------------------------------------
// UI building blocks

struct Anchor {
    Vector2 min{0.5f, 0.5f};
    Vector2 max{0.5f, 0.5f};
};
constexpr Anchor kCenter{};
constexpr Anchor kStretch{{0, 0}, {1, 1}};
constexpr Anchor At(float x, float y) { return {{x, y}, {x, y}}; }

class UiBuilder {
public:
    explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

    GameObject& Node(const std::string& name, GameObject& parent, Anchor a, Vector2 pos, Vector2 size) {
        GameObject& go = scene_.CreateObject(name, &parent.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetAnchors(a.min, a.max);
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return go;
    }
    GameObject& Fill(const std::string& name, GameObject& parent) {
        GameObject& go = Node(name, parent, kStretch, {0, 0}, {0, 0});
        return go;
    }
    engine::Image& Image(const std::string& name, GameObject& parent, const char* sprite, Anchor a, Vector2 pos,
                         Vector2 size, Color tint = Color::white()) {
        GameObject& go = Node(name, parent, a, pos, size);
        auto& img = go.AddComponent<engine::Image>();
        if (sprite) img.sprite = engine::SpriteLibrary::Load(sprite);
        img.color = tint;
        img.preserveAspect = sprite != nullptr;
        img.raycastTarget = false;
        return img;
    }
    engine::Text& Label(const std::string& name, GameObject& parent, Anchor a, Vector2 pos, Vector2 size,
                        int fontSize, Color color = kInk, TextAnchor align = TextAnchor::MiddleCenter) {
        GameObject& go = Node(name, parent, a, pos, size);
        auto& t = go.AddComponent<engine::Text>();
        t.fontSize = fontSize;
        t.color = color;
        t.alignment = align;
        return t;
    }
    /// A label over the art of the HUD: light text with a rim and a shadow.
    engine::Text& HudLabel(const std::string& name, GameObject& parent, Anchor a, Vector2 pos, Vector2 size,
                           int fontSize, TextAnchor align) {
        engine::Text& t = Label(name, parent, a, pos, size, fontSize, kCream, align);
        t.bold = true;
        t.outline = true;
        t.shadow = true;
        t.effectColor = {0.23f, 0.14f, 0.07f, 0.9f};
        return t;
    }
    engine::Text& Caption(const std::string& name, GameObject& parent, Anchor a, Vector2 pos, Vector2 size,
                          int fontSize, const char* key, Color color = kInk) {
        engine::Text& t = Label(name, parent, a, pos, size, fontSize, color);
        t.gameObject().AddComponent<LevelCaption>(key);
        return t;
    }
    /// An orange menu button with a caption; `caption` receives the label.
    engine::Button& Button(const std::string& name, GameObject& parent, Anchor a, Vector2 pos, Vector2 size,
                           engine::Text** caption = nullptr, const char* sprite = "art/ui/button") {
        GameObject& go = Node(name, parent, a, pos, size);
        auto& img = go.AddComponent<engine::Image>();
        img.sprite = engine::SpriteLibrary::Load(sprite);
        auto& b = go.AddComponent<engine::Button>();
        b.targetGraphic = &img;
        b.spriteState.highlightedSprite = engine::SpriteLibrary::Load("art/ui/button_highlight");
        b.spriteState.pressedSprite = engine::SpriteLibrary::Load("art/ui/button_pressed");
        engine::Text& t = Label(name + "Text", go, kStretch, {0, 4}, {-40, -20}, static_cast<int>(size.y * 0.4f),
                                kCream);
        t.bold = true;
        t.outline = true;
        t.effectColor = {0.23f, 0.14f, 0.07f, 0.8f};
        if (caption) *caption = &t;
        return b;
    }
    engine::Scene& scene() { return scene_; }

private:
    engine::Scene& scene_;
};

// ---------------------------------------------------------------------------------------------
// World

GameObject& AddWall(engine::Scene& scene, const char* name, float x, float width) {
    GameObject& wall = scene.CreateObject(name);
    // Shots pass through the edge triggers: a chicken stepping in from the edge is still a target.
    wall.layer = engine::Physics2D::IgnoreRaycastLayer;
    wall.transform().SetPosition({x, 0, 0});
    auto& box = wall.AddComponent<engine::BoxCollider2D>();
    box.size = {width, 40};  // tall enough for walkers and fliers alike
    box.isTrigger = true;
    return wall;
}

GameObject& AddCrateTemplate(engine::Scene& scene) {
    GameObject& crate = scene.CreateTemplate("AmmoCrate");
    auto& sr = crate.AddComponent<engine::SpriteRenderer>();
    sr.sprite = engine::SpriteLibrary::Load("art/items/crate");
    sr.sortingOrder = kCrateOrder;
    GameObject& chute = scene.CreateObject("Parachute", &crate.transform());
    chute.transform().SetLocalPosition({0, 1.45f, 0});
    auto& chuteSprite = chute.AddComponent<engine::SpriteRenderer>();
    chuteSprite.sprite = engine::SpriteLibrary::Load("art/items/parachute");
    chuteSprite.sortingOrder = kCrateOrder - 1;
    auto& rb = crate.AddComponent<engine::Rigidbody2D>();
    rb.freezeRotation = true;
    // The crate falls through the chickens rather than landing on them; the shot query still finds it.
    auto& box = crate.AddComponent<engine::BoxCollider2D>();
    box.size = sr.sprite ? sr.sprite->worldSize() : Vector2{1.5f, 1.3f};
    box.isTrigger = true;
    crate.AddComponent<AmmoCrate>();
    return crate;
}

void AddEnemyTemplates(engine::Scene& scene, LevelManager& lm) {
    const auto kinds = EnemyKindConfig::LoadAllOrDie();
    auto make = [&](EnemyKind k) { return &CreateEnemyTemplate(scene, EnemyKindConfig::Find(kinds, k)); };
    lm.enemyBasic = make(EnemyKind::Basic);
    lm.enemyPolice = make(EnemyKind::Police);
    lm.enemyRiot = make(EnemyKind::Riot);
    lm.enemyRobot = make(EnemyKind::Robot);
    lm.enemyNinja = make(EnemyKind::Ninja);
    lm.enemyHelicopter = make(EnemyKind::Helicopter);
    lm.enemyRocket = make(EnemyKind::Rocket);
    lm.enemyTank = make(EnemyKind::Tank);
    lm.enemyBunker = make(EnemyKind::Bunker);
    GhostTemplate(scene);
}

GameObject& AddCamera(engine::Scene& scene, const LevelTuning& tuning, GameObject& left, GameObject& right,
                      LevelManager& lm) {
    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.transform().SetPosition({0, 0, -10});
    camObj.AddComponent<engine::Camera>().orthographicSize = tuning.orthographicSize;
    auto& cm = camObj.AddComponent<CameraMovement>();
    cm.player = 1;
    cm.multiplayer = false;
    cm.cameraWallLeft = &left;
    cm.cameraWallRight = &right;
    cm.crosshair = engine::SpriteLibrary::Load("art/items/crosshair");
    cm.crosshairDisbled = engine::SpriteLibrary::Load("art/items/crosshair_empty");
    Splats& splats = CreateSplatsOn(camObj);
    splats.queueAmmoCrate = [&lm] { lm.QueueAmmoCrate(); };
    splats.gameOver = [&lm] { lm.GameOver(); };
    return camObj;
}

// ---------------------------------------------------------------------------------------------
// Screens

void BuildHud(UiBuilder& ui, GameObject& canvas, LevelManager& lm) {
    GameObject& hud = ui.Fill("HUD", canvas);
    lm.hud = &hud;
    GameObject& area = ui.Fill("SafeArea", hud);
    lm.safeArea = &area;

    // Top strip: score on the left, the game clock in the middle, weapon slots and pause on the right.
    ui.Image("ScorePlate", area, "art/ui/button_small", At(0, 1), {150, -80}, {110, 110});
    ui.Image("ScoreStar", area, "art/ui/star", At(0, 1), {150, -80}, {70, 70});
    lm.uiScore = &ui.HudLabel("Score", area, At(0, 1), {420, -80}, {400, 90}, 64, TextAnchor::MiddleLeft);
    lm.uiScore->SetText("0");
    lm.uiGameTime = &ui.HudLabel("GameTime", area, At(0.5f, 1), {0, -80}, {300, 90}, 68, TextAnchor::MiddleCenter);
    lm.uiGameTime->SetText("0:00");

    engine::Button& pause = ui.Button("PauseButton", area, At(1, 1), {-110, -85}, {130, 130}, nullptr,
                                      "art/ui/button_small");
    ui.Image("PauseIcon", pause.gameObject(), "art/ui/icon_pause", kCenter, {0, 4}, {80, 80});
    pause.onClick.AddListener([&lm] { lm.PauseGame(); });

    lm.weaponSlotSprite = engine::SpriteLibrary::Load("art/ui/weapon_slot");
    lm.weaponSlotSelectedSprite = engine::SpriteLibrary::Load("art/ui/weapon_slot_selected");
    engine::Image* slotIcons[4] = {};
    for (int i = 0; i < 4; ++i) {
        const float x = -300.0f - static_cast<float>(3 - i) * 150.0f;
        engine::Image& slot =
            ui.Image("WeaponSlot" + std::to_string(i), area, "art/ui/weapon_slot", At(1, 1), {x, -85}, {140, 101});
        lm.weaponSlots.push_back(&slot);
        slotIcons[i] = &ui.Image("WeaponSlotIcon" + std::to_string(i), slot.gameObject(), nullptr, kStretch, {0, 0},
                                 {-30, -30});
        slotIcons[i]->preserveAspect = true;
    }

    // Bottom left: the weapon wheel (the current weapon at the top) and the shots left.
    engine::Image& wheel = ui.Image("WeaponSpinner", area, "art/ui/spinner", At(0, 0), {170, 170}, {280, 280});
    lm.weaponSpinner = &wheel.gameObject();
    // The pictures ride on the rim: siblings of the wheel that WeaponWheel places from its angle.
    auto& rim = area.AddComponent<WeaponWheel>();
    rim.wheel = wheel.gameObject().GetComponent<engine::RectTransform>();
    engine::Image* wheelIcons[4] = {};
    for (int i = 0; i < 4; ++i) {
        wheelIcons[i] = &ui.Image("SelectedWeapon" + std::to_string(i), area, nullptr, At(0, 0), {170, 170},
                                  {100, 50});
        wheelIcons[i]->preserveAspect = true;
        rim.pictures[static_cast<std::size_t>(i)] = wheelIcons[i];
    }
    rim.Place(0);
    lm.selectedWeapon0 = wheelIcons[0];
    lm.selectedWeapon1 = wheelIcons[1];
    lm.selectedWeapon2 = wheelIcons[2];
    lm.selectedWeapon3 = wheelIcons[3];
    ui.Image("AmmoPlate", area, "art/ui/button", At(0, 0), {470, 110}, {300, 90});
    lm.uiAmmoCount = &ui.HudLabel("AmmoCount", area, At(0, 0), {470, 116}, {280, 80}, 56, TextAnchor::MiddleCenter);
    lm.uiAmmoCount->SetText("0");
    // The slots mirror the wheel: same pictures, same order.
    lm.hudSlotIcons.assign(slotIcons, slotIcons + 4);
}

void BuildWeaponChoice(UiBuilder& ui, GameObject& canvas, LevelManager& lm) {
    const auto& catalog = GameConfig::Weapons();
    engine::Image& backdrop = ui.Image("WeaponChoice", canvas, nullptr, kStretch, {0, 0}, {0, 0}, kShade);
    backdrop.raycastTarget = true;
    GameObject& screen = backdrop.gameObject();
    lm.weaponChoiceUI = &screen;
    GameObject& area = ui.Fill("SafeAreaWeapons", screen);
    lm.safeAreaWeapons = &area;

    ui.Image("WeaponChoicePanel", area, "art/ui/panel", kCenter, {0, 0}, {1800, 1000}).preserveAspect = false;
    // The status line turns white, green or red: it sits on a dark band so every colour reads.
    // It sits over the weapon grid, inside the panel's frame.
    engine::Image& band = ui.Image("StatusBand", area, nullptr, kCenter, {-300, 380}, {1040, 100},
                                   Color{0.23f, 0.14f, 0.07f, 0.92f});
    band.sprite = engine::SpriteLibrary::Blank();
    lm.choose3WeaponsText = &ui.HudLabel("Choose3Weapons", area, kCenter, {-300, 380}, {1020, 90}, 56,
                                         TextAnchor::MiddleCenter);

    // The highlight is turned per weapon, so its art is the same every way up; the tick is a
    // separate picture that always stands upright in the card's corner.
    lm.weaponBgSprite = engine::SpriteLibrary::Load("art/ui/weapon_chosen");
    lm.weaponChosenBadges.assign(8, nullptr);
    lm.weaponBackgrounds.assign(8, nullptr);
    for (int i = 0; i < 8; ++i) {
        const GameConfig::WeaponSpec& spec = catalog[static_cast<std::size_t>(i)];
        const int row = i / 4, col = i % 4;
        const Vector2 pos{-830.0f + 265.0f * static_cast<float>(col) + 130.0f, 170.0f - 250.0f * static_cast<float>(row)};
        GameObject& b = ui.Node("Weapon" + std::to_string(i), area, kCenter, pos, {250, 180});
        auto& face = b.AddComponent<engine::Image>();
        face.sprite = engine::SpriteLibrary::Load("art/ui/weapon_slot");
        auto& button = b.AddComponent<engine::Button>();
        button.targetGraphic = &face;
        button.colors.highlightedColor = {1.0f, 0.93f, 0.6f, 1};
        button.colors.selectedColor = {1.0f, 0.93f, 0.6f, 1};
        engine::Image& bg = ui.Image("Chosen", b, "art/ui/weapon_chosen", kStretch, {0, 0}, {16, 16});
        bg.preserveAspect = false;
        lm.weaponBackgrounds[static_cast<std::size_t>(spec.index)] = &bg;
        ui.Image("Icon", b, nullptr, kStretch, {0, 6}, {-50, -60}).preserveAspect = true;
        lm.weaponChosenBadges[static_cast<std::size_t>(spec.index)] =
            &ui.Image("ChosenTick", b, "art/ui/check_badge", At(1, 1), {-30, -30}, {54, 54}).gameObject();
        GameConfig::Apply(spec, b.AddComponent<Weapon>());
        b.AddComponent<WeaponButton>();
        button.onClick.AddListener([&lm, &b] { lm.WeaponSelected(b); });
        lm.weapons.push_back(&b);
    }
    // Top row navigation is automatic within the row and down into the bottom row.
    for (int i = 0; i < 4; ++i) {
        auto* s = lm.weapons[static_cast<std::size_t>(i)]->GetComponent<engine::Button>();
        s->navigation.mode = engine::Navigation::Mode::Explicit;
        s->navigation.selectOnLeft = lm.weapons[static_cast<std::size_t>((i + 3) % 4)]->GetComponent<engine::Button>();
        s->navigation.selectOnRight = lm.weapons[static_cast<std::size_t>((i + 1) % 4)]->GetComponent<engine::Button>();
        s->navigation.selectOnDown = lm.weapons[static_cast<std::size_t>(i + 4)]->GetComponent<engine::Button>();
    }

    // Information panel on the right.
    GameObject& info = ui.Node("WeaponInfo", area, kCenter, {610, 40}, {480, 560});
    ui.Image("WeaponInfoPlate", info, "art/ui/weapon_slot", kStretch, {0, 0}, {0, 0}).preserveAspect = false;
    lm.weaponName = &ui.Label("WeaponName", info, At(0.5f, 1), {0, -80}, {420, 80}, 46);
    lm.weaponName->bold = true;
    const char* rows[3] = {"Rounds", "Damage", "Speed"};
    engine::Text** labels[3] = {&lm.weaponRoundsLabel, &lm.weaponDamageLabel, &lm.weaponRPMLabel};
    engine::Text** values[3] = {&lm.weaponRounds, &lm.weaponDamage, &lm.weaponRPM};
    for (int r = 0; r < 3; ++r) {
        const float y = 60.0f - 90.0f * static_cast<float>(r);
        *labels[r] = &ui.Label(std::string("Weapon") + rows[r] + "Label", info, kCenter, {-60, y}, {260, 70}, 36, kInk,
                               TextAnchor::MiddleLeft);
        *values[r] = &ui.Label(std::string("Weapon") + rows[r], info, kCenter, {110, y}, {160, 70}, 40, kInk,
                               TextAnchor::MiddleRight);
        (*values[r])->bold = true;
    }
    lm.shinoText = &ui.Label("HelpShino", area, kCenter, {-300, -215}, {1040, 50}, 34);
    lm.ammoCrateText = &ui.Label("HelpCrate", area, kCenter, {-300, -265}, {1040, 50}, 34);

    engine::Button& back = ui.Button("BackButton", area, At(0, 0), {330, 160}, {380, 100}, &lm.backButtonText);
    back.onClick.AddListener([&lm] { lm.BackToLevelSelect(); });
    lm.backToLevelSelectButton = &back.gameObject();
    engine::Button& start = ui.Button("StartButton", area, At(1, 0), {-330, 160}, {380, 100}, &lm.startButtonText);
    start.onClick.AddListener([&lm] { lm.BeginGame(); });
    lm.startGameButton = &start.gameObject();
}

// One key of the tutorial: a small card with the key's name (a blank wide card for Space).
void AddKeyCap(UiBuilder& ui, GameObject& parent, const std::string& name, const char* label, float x, float y,
               float width) {
    ui.Image(name, parent, "art/ui/weapon_slot", kCenter, {x, y}, {width, 58}).preserveAspect = false;
    engine::Text& t = ui.Label(name + "Label", parent, kCenter, {x, y + 2}, {width, 50}, 28);
    t.bold = true;
    t.SetText(label);
}

// The mouse as a key: a small picture of it, mirrored for the right button.
void AddMouseCap(UiBuilder& ui, GameObject& parent, const std::string& name, bool rightButton, float x, float y) {
    engine::Image& m = ui.Image(name, parent, "art/ui/tutorial_mouse", kCenter, {x, y}, {110, 82});
    if (rightButton) m.transform().SetLocalScale({-1, 1, 1});
}

// The right half of the tutorial: for each control its keys, then its name.
void AddControlRows(UiBuilder& ui, GameObject& tut, LevelManager& lm) {
    constexpr float kKeysRight = 230;  // the keys end here; the captions start after a gap
    constexpr float kRow0 = 128, kRowStep = 64;
    auto y = [&](int row) { return kRow0 - kRowStep * static_cast<float>(row); };
    auto caption = [&](const std::string& name, int row) -> engine::Text& {
        engine::Text& t = ui.Label(name, tut, kCenter, {kKeysRight + 30 + 210, y(row)}, {420, 60}, 32, kInk,
                                   TextAnchor::MiddleLeft);
        t.bold = true;
        return t;
    };
    // Fire: left click, Space.
    AddMouseCap(ui, tut, "KeyFireMouse", false, kKeysRight - 232, y(0));
    AddKeyCap(ui, tut, "KeyFireSpace", "", kKeysRight - 85, y(0), 170);
    lm.controlTouchFire = &caption("ControlTouchFire", 0);
    // Look around: arrows or A / D.
    AddKeyCap(ui, tut, "KeyLeft", "\u2190", kKeysRight - 239, y(1), 58);
    AddKeyCap(ui, tut, "KeyRight", "\u2192", kKeysRight - 175, y(1), 58);
    AddKeyCap(ui, tut, "KeyA", "A", kKeysRight - 93, y(1), 58);
    AddKeyCap(ui, tut, "KeyD", "D", kKeysRight - 29, y(1), 58);
    lm.controlTouchMoveTarget = &caption("ControlTouchMoveTarget", 1);
    // Switch weapon: right click, Tab.
    AddMouseCap(ui, tut, "KeyWeaponMouse", true, kKeysRight - 158, y(2));
    AddKeyCap(ui, tut, "KeyTab", "Tab", kKeysRight - 48, y(2), 96);
    lm.controlTouchChangeWeapon = &caption("ControlTouchChangeWeapon", 2);
    // Realign: R.
    AddKeyCap(ui, tut, "KeyR", "R", kKeysRight - 29, y(3), 58);
    caption("ControlRealign", 3).gameObject().AddComponent<LevelCaption>("control_realign");
    // Pause: Esc.
    AddKeyCap(ui, tut, "KeyEsc", "Esc", kKeysRight - 48, y(4), 96);
    lm.controlTouchPause = &caption("ControlTouchPause", 4);
}

void BuildCountdown(UiBuilder& ui, GameObject& canvas, LevelManager& lm) {
    GameObject& panel = ui.Fill("ReadySteadyGo", canvas);
    lm.readySteadyGoUI = &panel;
    GameObject& area = ui.Fill("SafeAreaReadySteadyGo", panel);
    lm.safeAreaReadySteadyGo = &area;
    lm.readySteadyGoText = &ui.HudLabel("ReadySteadyGoText", area, kCenter, {0, 290}, {1400, 220}, 150,
                                        TextAnchor::MiddleCenter);
    lm.readySteadyGoText->color = kGold;

    // How to play on this machine: the mouse and the keyboard pictured on the left, each
    // control with its keys on the right. It clears the weapon wheel below and the count above.
    // Nothing here tilts, so the panel has no swinging picture.
    GameObject& tut = ui.Node("ControlTutorialTouch", area, kCenter, {0, -40}, {1400, 380});
    lm.controlTutorialTouch = &tut;
    ui.Image("TutorialPlate", tut, "art/ui/panel", kStretch, {0, 0}, {0, 0}).preserveAspect = false;
    ui.Image("TutorialMouse", tut, "art/ui/tutorial_mouse", kCenter, {-530, 0}, {280, 210});
    ui.Image("TutorialKeyboard", tut, "art/ui/tutorial_keyboard", kCenter, {-250, 0}, {280, 210});
    AddControlRows(ui, tut, lm);
}

void BuildPauseAndConfirm(UiBuilder& ui, GameObject& canvas, LevelManager& lm) {
    engine::Image& shade = ui.Image("HudOverlay", canvas, nullptr, kStretch, {0, 0}, {0, 0}, kShade);
    shade.raycastTarget = true;  // the level underneath takes no clicks while paused
    lm.hudOverlayPanel = &shade.gameObject();

    GameObject& pause = ui.Node("PauseMenu", canvas, kCenter, {0, 0}, {900, 620});
    lm.pauseMenu = &pause;
    ui.Image("PausePlate", pause, "art/ui/panel", kStretch, {0, 0}, {0, 0}).preserveAspect = false;
    ui.Caption("PauseTitle", pause, At(0.5f, 1), {0, -120}, {700, 110}, 76, "level_paused").bold = true;
    engine::Button& cont = ui.Button("ContinueButton", pause, kCenter, {0, 10}, {520, 120}, &lm.continueText);
    cont.onClick.AddListener([&lm] { lm.ResumeGame(); });
    lm.pauseMenuContinueButton = &cont.gameObject();
    engine::Button& quit = ui.Button("QuitButton", pause, kCenter, {0, -150}, {520, 120}, &lm.quitText);
    quit.onClick.AddListener([&lm] { lm.ExitGame(); });

    GameObject& confirm = ui.Node("ConfirmExitMenu", canvas, kCenter, {0, 0}, {1000, 560});
    lm.confirmExitMenu = &confirm;
    ui.Image("ConfirmPlate", confirm, "art/ui/panel", kStretch, {0, 0}, {0, 0}).preserveAspect = false;
    lm.confirmText = &ui.Label("ConfirmText", confirm, kCenter, {0, 90}, {820, 200}, 50);
    engine::Text* yesText = nullptr;
    engine::Text* noText = nullptr;
    engine::Button& yes = ui.Button("ConfirmExitYesButton", confirm, kCenter, {-220, -130}, {380, 110}, &yesText);
    yes.onClick.AddListener([&lm] { lm.ConfirmExitGame(); });
    yesText->gameObject().AddComponent<LevelCaption>("level_confirm_yes");
    engine::Button& no = ui.Button("ConfirmExitNoButton", confirm, kCenter, {220, -130}, {380, 110}, &noText);
    no.onClick.AddListener([&lm] { lm.CancelConfirmExitGame(); });
    noText->gameObject().AddComponent<LevelCaption>("level_confirm_no");
    lm.confirmExitNoButton = &no.gameObject();
    // Left and right move between the two answers.
    yes.navigation.mode = no.navigation.mode = engine::Navigation::Mode::Explicit;
    yes.navigation.selectOnRight = &no;
    no.navigation.selectOnLeft = &yes;
    cont.navigation.mode = quit.navigation.mode = engine::Navigation::Mode::Explicit;
    cont.navigation.selectOnDown = &quit;
    quit.navigation.selectOnUp = &cont;
}

void BuildGameOver(UiBuilder& ui, GameObject& canvas, LevelManager& lm) {
    engine::Image& shade = ui.Image("GameOverPanel", canvas, nullptr, kStretch, {0, 0}, {0, 0}, kShade);
    shade.raycastTarget = true;
    lm.canvasUI = &shade.gameObject();
    GameObject& area = ui.Fill("SafeAreaGameOver", shade.gameObject());
    lm.safeAreaGameOver = &area;
    GameObject& panel = ui.Node("GameOverPlate", area, kCenter, {0, 0}, {1300, 960});
    ui.Image("GameOverPlateArt", panel, "art/ui/panel", kStretch, {0, 0}, {0, 0}).preserveAspect = false;
    lm.goLabel = &ui.Label("GameOverTitle", panel, At(0.5f, 1), {0, -110}, {1000, 110}, 84);
    lm.goLabel->bold = true;

    engine::Text** captions[4] = {&lm.goPointsLabel, &lm.goAccuracyLabel, &lm.goTimeBonusLabel, &lm.goFinalScoreLabel};
    engine::Text** values[4] = {&lm.goPoints, &lm.goAccuracy, &lm.goTimeBonus, &lm.goFinalScore};
    const char* names[4] = {"Points", "Accuracy", "TimeBonus", "FinalScore"};
    for (int r = 0; r < 4; ++r) {
        const float y = 270.0f - 75.0f * static_cast<float>(r) - (r == 3 ? 30.0f : 0.0f);
        const int size = r == 3 ? 52 : 44;
        *captions[r] = &ui.Label(std::string("GameOver") + names[r] + "Label", panel, kCenter, {-190, y}, {640, 80},
                                 size, kInk, TextAnchor::MiddleLeft);
        *values[r] = &ui.Label(std::string("GameOver") + names[r], panel, kCenter, {330, y}, {360, 80}, size, kInk,
                               TextAnchor::MiddleRight);
        (*values[r])->bold = true;
    }
    lm.goFinalScoreLabel->bold = true;
    ui.Image("TotalRule", panel, nullptr, kCenter, {0, 66}, {1020, 5}, Color{0.54f, 0.35f, 0.17f, 1});

    GameObject* eggs[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Vector2 pos{-170.0f + 170.0f * static_cast<float>(i), -108};
        ui.Image("EggSlot" + std::to_string(i + 1), panel, "art/ui/egg_empty", kCenter, pos, {120, 150});
        eggs[i] = &ui.Image("Egg" + std::to_string(i + 1), panel, "art/ui/egg_full", kCenter, pos, {120, 150})
                       .gameObject();
    }
    lm.egg1 = eggs[0];
    lm.egg2 = eggs[1];
    lm.egg3 = eggs[2];
    lm.noEggsText = &ui.Label("NoEggsText", panel, kCenter, {0, -212}, {900, 56}, 40, Color{0.6f, 0.1f, 0.05f, 1});
    lm.noEggsText->bold = true;
    // The help text turns red or green: a dark band under it keeps either colour readable.
    engine::Image& helpBand = ui.Image("ScoreHelpBand", panel, nullptr, kCenter, {0, -275}, {1120, 66},
                                       Color{0.23f, 0.14f, 0.07f, 0.92f});
    helpBand.sprite = engine::SpriteLibrary::Blank();
    lm.scoreHelpBand = &helpBand.gameObject();
    lm.scoreHelpText = &ui.Label("ScoreHelpText", panel, kCenter, {0, -275}, {1100, 60}, 38);
    lm.scoreHelpText->bold = true;

    engine::Button& again = ui.Button("TryAgainButton", panel, kCenter, {-270, -380}, {460, 110}, &lm.tryAgainText);
    again.onClick.AddListener([&lm] { lm.NewGame(); });
    lm.tryAgainButton = &again.gameObject();
    engine::Button& next = ui.Button("NextLevelButton", panel, kCenter, {270, -380}, {460, 110}, &lm.nextLevelText);
    next.onClick.AddListener([&lm] { lm.BackToLevelSelect(); });
    lm.nextLevelButton = &next.gameObject();
    again.navigation.mode = next.navigation.mode = engine::Navigation::Mode::Explicit;
    again.navigation.selectOnRight = &next;
    next.navigation.selectOnLeft = &again;
}

void AddSounds(GameObject& owner, engine::Scene& scene, LevelManager& lm) {
    using engine::Clips;
    auto& music = owner.AddComponent<engine::AudioSource>();
    music.loop = true;
    lm.levelMusic = Clips::Find("music_level");
    music.clip = lm.levelMusic;
    GameObject& fx = scene.CreateObject("Effects", &owner.transform());
    lm.secondaryAudioSource = &fx.AddComponent<engine::AudioSource>();
    lm.audioScoreCounter = Clips::Find("tally_counter");
    lm.audioLose = Clips::Find("lose");
    lm.audioWin = Clips::Find("win");
    lm.audioWin3Eggs = Clips::Find("win_three_eggs");
    lm.gameOverScoreUp = Clips::Find("score_up");
    lm.tick = Clips::Find("countdown_tick");
    lm.go = Clips::Find("countdown_go");
    lm.weaponEmpty = Clips::Find("empty_click");
    lm.ammoArrive = Clips::Find("crate_announce");
    lm.enemyDead = Clips::Find("chicken_death");
}

}  // namespace

void BuildLevelScene(engine::Scene& scene) {
    AddGameManager(scene);
    const LevelTuning tuning = LevelTuning::LoadOrDie();

    GameObject& managerObj = scene.CreateObject("LevelManager");
    auto& lm = managerObj.AddComponent<LevelManager>();
    lm.enemyCount = tuning.enemyCount;
    lm.spawnDelay = tuning.spawnDelay;
    lm.speedIncreaseRate = tuning.speedIncreaseRate;
    lm.touchRepeatMin = tuning.touchRepeatMin;
    lm.pointsBonusPerSecond = tuning.pointsBonusPerSecond;
    lm.crateFirstCheck = tuning.crateFirstCheck;
    lm.crateCheckEvery = tuning.crateCheckEvery;
    lm.crateDropDelay = tuning.crateDropDelay;
    AddSounds(managerObj, scene, lm);

    // World: the background spans the level; the walls sit at its two ends.
    GameObject& bg = scene.CreateObject("Background");
    auto& bgSprite = bg.AddComponent<engine::SpriteRenderer>();
    bgSprite.sortingOrder = kWorldBackgroundOrder;
    lm.background = &bg;
    const float half = tuning.levelWidth / 2;
    GameObject& left = AddWall(scene, "WallLeft", -half, tuning.wallTriggerWidth);
    GameObject& right = AddWall(scene, "WallRight", half, tuning.wallTriggerWidth);
    AddCamera(scene, tuning, left, right, lm);
    AddEnemyTemplates(scene, lm);
    lm.ammoCrate = &AddCrateTemplate(scene);

    GameObject& wipe = scene.CreateObject("ScreenWipe");
    GameConfig::Apply(GameConfig::ScreenWipe(), wipe.AddComponent<Weapon>());
    lm.screenWipe = &wipe;

    // UI, drawn in this order: HUD, countdown, weapon choice, game over, pause shade, pause, confirm.
    UiBuilder ui(scene);
    GameObject& canvasObj = scene.CreateObject("LevelCanvas");
    canvasObj.AddComponent<engine::RectTransform>().Stretch();
    canvasObj.AddComponent<engine::Canvas>();
    BuildHud(ui, canvasObj, lm);
    BuildCountdown(ui, canvasObj, lm);
    BuildWeaponChoice(ui, canvasObj, lm);
    BuildGameOver(ui, canvasObj, lm);
    BuildPauseAndConfirm(ui, canvasObj, lm);
    if (lm.selectedWeapon3) lm.selectedWeapon3->sprite = wipe.GetComponent<Weapon>()->weaponImage;

    GameObject& events = scene.CreateObject("EventSystem");
    lm.eventSystem = &events.AddComponent<engine::EventSystem>();

    // The program hands the bot's settings over through the launch options.
    const LaunchOptions& launch = LaunchOptions::current();
    if (AutoplayBot::accuracy < 0 && launch.autoplayAccuracy >= 0) AutoplayBot::accuracy = launch.autoplayAccuracy;
    if (AutoplayBot::accuracy >= 0) {
        if (launch.autoplayPauseAt >= 0) AutoplayBot::pauseAt = launch.autoplayPauseAt;
        AutoplayBot::quitAfterPause = AutoplayBot::quitAfterPause || launch.autoplayQuitAfterPause;
        managerObj.AddComponent<AutoplayBot>();
    }
}

void RegisterLevelScene() { engine::SceneManager::Register("LevelScene", BuildLevelScene); }

}  // namespace game
