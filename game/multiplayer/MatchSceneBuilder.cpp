#include "game/multiplayer/MatchSceneBuilder.h"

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
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/actors/ActorTemplates.h"
#include "game/actors/EnemyKindConfig.h"
#include "game/actors/Splats.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/multiplayer/MatchDevices.h"
#include "game/multiplayer/MatchScreens.h"
#include "game/multiplayer/MatchSplatOverlay.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/play/AmmoCrate.h"
#include "game/play/LevelTuning.h"
#include "game/play/LevelWorld.h"
#include "game/play/PlaySounds.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;

constexpr engine::Color kClearColor{0.19f, 0.3f, 0.47f, 1};
// Far below zero, so world sprites with a higher order draw over the background.
constexpr int kWorldBackgroundOrder = -100;
/// The splats' canvas lies under the match canvas (the HUD and the menus cover the splats).
constexpr int kSplatCanvasOrder = -10;

void AddEnemyTemplates(Scene& scene, MultiplayerLevelManager& mm) {
    const auto kinds = EnemyKindConfig::LoadAllOrDie();
    auto make = [&](EnemyKind k) { return &CreateEnemyTemplate(scene, EnemyKindConfig::Find(kinds, k)); };
    for (EnemyKind k : kAllEnemyKinds) mm.enemies.Set(k, make(k));
    GhostTemplate(scene);
}

/// A player's camera: its half of the screen, its crosshair in the player's colour.
GameObject& AddPlayerCamera(Scene& scene, int player, const LevelTuning& tuning, GameObject& left, GameObject& right) {
    GameObject& go = scene.CreateObject(player == 1 ? "Player1Camera" : "Player2Camera");
    // Player 1's camera is the scene's main camera: enemies are placed by its height.
    if (player == 1) go.tag = "MainCamera";
    // The splat camera starts from this same point with the same orthographic size, so the three
    // views agree until a player's camera moves.
    go.transform().SetPosition({0, 0, -10});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.backgroundColor = kClearColor;
    camera.orthographicSize = tuning.orthographicSize;
    // The rectangle is x, y, width and height as fractions of the screen: player 1 covers x from 0
    // to 0.5, player 2 from 0.5 to 1, both over the full height.
    camera.rect = player == 1 ? engine::Rect{0, 0, 0.5f, 1} : engine::Rect{0.5f, 0, 0.5f, 1};
    auto& cm = go.AddComponent<CameraMovement>();
    cm.player = player;
    cm.multiplayer = true;
    // Both cameras get the same two wall objects, so the walls must exist before either camera is
    // made.
    cm.cameraWallLeft = &left;
    cm.cameraWallRight = &right;
    cm.crosshair = engine::SpriteLibrary::Load(PlayerOptions::CrosshairSprite(player, true));
    cm.crosshairDisbled = engine::SpriteLibrary::Load(PlayerOptions::CrosshairSprite(player, false));
    cm.crosshairSize = PlayerOptions::CrosshairPixels();
    return go;
}

/// The whole-screen camera the splats belong to. It draws nothing (each half of the screen is a
/// player's camera): its splat places and eggs stay hidden in the world, and the overlay shows them.
Splats& AddSplatCamera(Scene& scene, const LevelTuning& tuning, MultiplayerLevelManager& mm) {
    GameObject& go = scene.CreateObject("UICamera");
    go.transform().SetPosition({0, 0, -10});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.orthographicSize = tuning.orthographicSize;
    camera.SetEnabled(false);
    mm.cameras.uiCamera = &camera;
    Splats& splats = CreateSplatsOn(go);
    for (engine::Transform* child : go.transform().children())
        if (auto* sr = child->gameObject().GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
    if (splats.eggPrefab)
        if (auto* sr = splats.eggPrefab->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
    // The splats hide the screen both players share.
    splats.rumblePlayers = {0, 1};
    splats.queueAmmoCrate = [&mm] { mm.QueueAmmoCrate(); };
    splats.gameOver = [&mm] { mm.GameOver(); };
    // No egg flies while the countdown runs.
    splats.throwsAllowed = [&mm] { return mm.PlayHasBegun(); };
    return splats;
}

void AddSplatOverlay(Scene& scene, Splats& splats, MultiplayerLevelManager& mm) {
    GameObject& canvas = AddCanvas(scene, "EggSplatsUI", kSplatCanvasOrder);
    // One unit per screen pixel: the overlay places its pictures where the cameras see them.
    auto* c = canvas.GetComponent<engine::Canvas>();
    c->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    c->scaleFactor = 1;
    mm.eggSplatsUI = &canvas;
    auto& overlay = canvas.AddComponent<MatchSplatOverlay>();
    overlay.splats = &splats;
    overlay.uiCamera = mm.cameras.uiCamera;
    overlay.player1Camera = mm.cameras.player1Cam->GetComponent<engine::Camera>();
    overlay.player2Camera = mm.cameras.player2Cam->GetComponent<engine::Camera>();
    overlay.splatLayer = &UiFill(scene, "Splats", canvas);
    overlay.eggLayer = &UiFill(scene, "Eggs", canvas);
}

/// The weapons the hands are drawn from, in the order of the weapon records; the last of them
/// is never drawn. Player 2's four records and the screen wipe sit beside them.
void AddWeapons(Scene& scene, MultiplayerLevelManager& mm) {
    GameObject& holder = scene.CreateObject("MatchWeapons");
    const auto& catalog = GameConfig::Weapons();
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        GameObject& go = scene.CreateObject("Weapon" + std::to_string(i), &holder.transform());
        auto& w = go.AddComponent<Weapon>();
        GameConfig::Apply(catalog[i], w);
        mm.weapons.push_back(&w);
    }
    GameObject& hand = scene.CreateObject("HandP2", &holder.transform());
    for (int i = 0; i < 4; ++i) mm.recordsP2.push_back(&hand.AddComponent<Weapon>());
    GameObject& wipe = scene.CreateObject("ScreenWipe", &holder.transform());
    GameConfig::Apply(GameConfig::ScreenWipe(), wipe.AddComponent<Weapon>());
    mm.scene.screenWipe = &wipe;
}

void AddSounds(GameObject& owner, Scene& scene, MultiplayerLevelManager& mm) {
    using engine::Clips;
    auto& music = owner.AddComponent<engine::AudioSource>();
    music.loop = true;
    mm.sounds = PlaySounds::Load();
    music.clip = mm.sounds.music;
    GameObject& fx = scene.CreateObject("Effects", &owner.transform());
    mm.scene.secondaryAudioSource = &fx.AddComponent<engine::AudioSource>();
    mm.playerJoined = Clips::Find("player_join");
}

}  // namespace

void BuildMultiplayerScene(Scene& scene) {
    AddGameManager(scene);
    const LevelTuning tuning = LevelTuning::LoadOrDie();

    GameObject& managerObj = scene.CreateObject("MultiplayerLevelManager");
    auto& mm = managerObj.AddComponent<MultiplayerLevelManager>();
    mm.tuning = tuning;
    AddSounds(managerObj, scene, mm);
    auto& devices = managerObj.AddComponent<MatchDevices>();
    devices.match = &mm;
    mm.devices = &devices;

    // World: the background spans the level; the walls sit at its two ends.
    GameObject& bg = scene.CreateObject("Background");
    bg.AddComponent<engine::SpriteRenderer>().sortingOrder = kWorldBackgroundOrder;
    mm.scene.background = &bg;
    const float half = tuning.levelWidth / 2;
    GameObject& left = AddLevelWall(scene, "WallLeft", -half, tuning.wallTriggerWidth);
    GameObject& right = AddLevelWall(scene, "WallRight", half, tuning.wallTriggerWidth);
    mm.cameras.player1Cam = &AddPlayerCamera(scene, 1, tuning, left, right);
    mm.cameras.player2Cam = &AddPlayerCamera(scene, 2, tuning, left, right);
    Splats& splats = AddSplatCamera(scene, tuning, mm);
    AddEnemyTemplates(scene, mm);
    mm.crateState.ammoCrate = &AddCrateTemplate(scene);
    AddWeapons(scene, mm);

    AddSplatOverlay(scene, splats, mm);
    // The screens, drawn in this order over the splats.
    GameObject& canvas = AddCanvas(scene, "MatchCanvas");
    match::BuildHud(scene, canvas, mm);
    match::BuildCountdown(scene, canvas, mm);
    match::BuildStartScreen(scene, canvas, mm);
    match::BuildConnectPanel(scene, canvas, mm);
    match::BuildControlMethodPanel(scene, canvas, mm);
    match::BuildGameOver(scene, canvas, mm);
    match::BuildPauseAndConfirm(scene, canvas, mm);
    match::BuildNotice(scene, canvas, mm);

    GameObject& events = scene.CreateObject("EventSystem");
    mm.scene.eventSystem = &events.AddComponent<engine::EventSystem>();
}

// Hands over the builder as a function instead of calling it, so registering needs no scene.
void RegisterMultiplayerScene() { engine::SceneManager::Register("MultiplayerScene", BuildMultiplayerScene); }

}  // namespace game
