/*
 * Plays the opening cartoon as a script driven by where the chickens are, not by a clock. Start
 * hides the pictures and runs the logo fade, which ends by giving the basic chicken its speed.
 * From then on Update watches that chicken's x: each threshold it passes throws an egg, sets
 * another chicken off or, at the end, shows the title and starts the wait for the main menu.
 * Thrown eggs take a free place from availableSplatPositions and are queued in throwingEggs, which
 * MoveEggs flies to their targets.
 */
#include "game/ui/IntroScene.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/render/Animator.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/Tween.h"
#include "game/actors/Egg.h"
#include "game/actors/Enemy.h"
#include "game/core/GameData.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kMainMenu = "MainMenu";
constexpr float kLogoFadePerSecond = 0.5f;
constexpr float kPanelFadeSeconds = 1.5f;
constexpr float kTitlePopFrom = 0.6f;
constexpr float kTitlePopSeconds = 0.5f;

engine::Fadeable* FadeableOf(GameObject* go) { return go ? go->GetComponent<engine::Fadeable>() : nullptr; }

// An object that is missing or has no Fadeable counts as fully opaque. FadeInLogo relies on this:
// without a logo its loop ends at once and the cartoon still starts.
float AlphaOf(GameObject* go) {
    auto* f = FadeableOf(go);
    return f ? f->alpha() : 1.0f;
}

void SetAlpha(GameObject* go, float a) {
    if (auto* f = FadeableOf(go)) f->SetAlpha(a);
}

float XOf(const Enemy& e) { return e.transform().position().x; }

// Returns the target itself once it is within one step, so the caller can test arrival with an
// exact comparison. With a step of 0.5 and 10 units to go, the result is 9.5 units away. The
// zero-length test guards the division.
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const Vector3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d * (maxStep / length);
}

}  // namespace

void IntroScene::Start() {
    SetAlpha(egg.get(), 0);
    // No game manager yet, but the splats still follow the player's sound-effect volume.
    if (egg)
        if (auto* audio = egg->GetComponent<engine::AudioSource>()) audio->SetVolume(GameData().GetSoundFXVolume());
    SetAlpha(studioLogo.get(), 0);
    if (titleText) titleText->SetActive(false);
    // splatPositions keeps the full list, while availableSplatPositions shrinks as eggs are
    // thrown. Empty references are dropped here, and each picture stays invisible until its egg
    // lands.
    for (const auto& s : splats) {
        if (!s) continue;
        splatPositions.push_back(s);
        availableSplatPositions.push_back(s);
        SetAlpha(s.get(), 0);
    }
    SetAlpha(morningPanel.get(), 0);
    SetAlpha(marchPanel.get(), 0);
    StartCoroutine(FadeInLogo());
    // A zero speed also keeps the three script methods idle, since each returns until its own
    // chicken is moving.
    for (Enemy* e : {chickenBasic.get(), chickenPolice.get(), chickenHelicopter.get(), chickenBunker.get()})
        if (e) e->speed = 0;
}

// At 0.5 alpha per second the fade takes about two seconds; a frame of 0.02 s adds 0.01.
engine::Routine IntroScene::FadeInLogo() {
    while (AlphaOf(studioLogo.get()) < 1.0f) {
        const float a = AlphaOf(studioLogo.get()) + kLogoFadePerSecond * engine::Time::deltaTime();
        // Capped at exactly 1, the value that ends the loop.
        SetAlpha(studioLogo.get(), a < 1.0f ? a : 1.0f);
        co_await engine::NextFrame();
    }
    // This sets the whole chain going: the other chickens' cues all follow from this one's
    // progress.
    if (chickenBasic) chickenBasic->speed = kBasicSpeed;
    // Morning breaks as the first chicken sets off.
    FadeInPanel(morningPanel);
}

// Only waits and loads; ScriptBasicChicken has already put the title up. A skip during the wait
// loads the menu earlier, from Update.
engine::Routine IntroScene::ShowTitleThenMenu() {
    co_await engine::WaitForSeconds(kTitleSeconds);
    engine::SceneManager::LoadScene(kMainMenu);
}

void IntroScene::FadeInPanel(const engine::Ref<GameObject>& panel) {
    if (panel) engine::Tween::FadeTo(*panel, 1.0f, kPanelFadeSeconds);
}

// The scripts run before MoveEggs, so an egg thrown in this frame also makes its first step in it.
void IntroScene::Update() {
    ScriptBasicChicken();
    ScriptHelicopter();
    ScriptPolice();
    MoveEggs();
    KeepActorsFromTurning();
    if (SkipPressed()) engine::SceneManager::LoadScene(kMainMenu);
}

bool IntroScene::SkipPressed() {
    using engine::Input;
    using engine::KeyCode;
    // Skips react to releases, not presses, for keys, mouse, touches and pads alike.
    if (Input::GetKeyUp(KeyCode::Space)) return true;
    // The other presses a player tries on a cartoon: Return, Escape, a click, a tap, a gamepad button.
    if (Input::GetKeyUp(KeyCode::Return) || Input::GetKeyUp(KeyCode::KeypadEnter) || Input::GetKeyUp(KeyCode::Escape))
        return true;
    if (Input::GetMouseButtonUp(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == engine::TouchPhase::Ended) return true;
    // Any pad's button, whoever it belongs to: a pad is handed to a player only on the main
    // menu, so one that has never been pressed must still end the cartoon.
    for (const engine::Joystick* j : engine::InputMapper::Instance().joysticks())
        if (j->GetAnyButtonUp()) return true;
    const engine::Player* p = engine::InputMapper::Instance().GetPlayer(0);
    return p && (p->GetButtonUp("Fire") || p->GetButtonUp("Back"));
}

// The flag is set even when the chicken is missing or no egg can be thrown. Otherwise the same
// event would stay first in line and hold up the later ones, title included.
void IntroScene::Throw(bool& done, Enemy* from) {
    done = true;
    if (from) ThrowEggFromChicken(*from);
}

// Only the first pending event acts in a frame; the next one follows in a later frame.
void IntroScene::ScriptBasicChicken() {
    Enemy* basic = chickenBasic.get();
    if (!basic || basic->speed <= 0) return;
    const float x = XOf(*basic);
    // The flags number the events, not the splat places, which are drawn at random. In the order
    // of x the events run 1, 3, 4, 5, 2, 8 and then the title.
    if (x > -7 && !splat1) {
        Throw(splat1, basic);
        if (chickenHelicopter) chickenHelicopter->speed = kHelicopterSpeed;
    } else if (x > -5.5f && !splat3) {
        // The bunker stands still, so its throws are timed by the basic chicken's x.
        Throw(splat3, chickenBunker.get());
        if (chickenPolice) chickenPolice->speed = kPoliceSpeed;
    } else if (x > -4 && !splat4) {
        Throw(splat4, chickenBunker.get());
    } else if (x > -2.5f && !splat5) {
        Throw(splat5, chickenBunker.get());
        // The bunker freezes after its last throw.
        if (chickenBunker)
            if (auto* anim = chickenBunker->gameObject().GetComponent<engine::Animator>()) anim->SetEnabled(false);
    } else if (x > 0 && !splat2) {
        Throw(splat2, basic);
    } else if (x > 2.5f && !splat8) {
        Throw(splat8, basic);
    } else if (x > 6 && !titleShown_) {
        // Set once, so that the title tween and the menu wait are not started again on the next
        // frame.
        titleShown_ = true;
        if (titleText) {
            titleText->SetActive(true);
            // The title starts at 0.6 of its size and grows to full size in half a second; OutBack
            // overshoots a little before it settles.
            titleText->transform().SetLocalScale({kTitlePopFrom, kTitlePopFrom, 1});
            engine::Tween::ScaleTo(*titleText, {1, 1, 1}, kTitlePopSeconds, engine::Ease::OutBack);
        }
        // The maker's logo makes way for the title.
        if (studioLogo) engine::Tween::FadeTo(*studioLogo, 0.0f, kTitlePopSeconds);
        FadeInPanel(marchPanel);
        StartCoroutine(ShowTitleThenMenu());
    }
}

void IntroScene::ScriptHelicopter() {
    Enemy* heli = chickenHelicopter.get();
    if (!heli || heli->speed <= 0) return;
    const float x = XOf(*heli);
    if (x > -7 && !splat6)
        Throw(splat6, heli);
    else if (x > 2 && !splat7)
        Throw(splat7, heli);
}

void IntroScene::ScriptPolice() {
    Enemy* police = chickenPolice.get();
    // The police chicken walks left, so its speed is negative and the tests are mirrored. It
    // passes 2 first and throws for splat10, then throws for splat9 beyond -7.
    if (!police || police->speed >= 0) return;
    const float x = XOf(*police);
    if (x < -7 && !splat9)
        Throw(splat9, police);
    else if (x < 2 && !splat10)
        Throw(splat10, police);
}

void IntroScene::ThrowEggFromChicken(Enemy& chicken) {
    if (availableSplatPositions.empty() || !egg) {
        engine::Debug::DevLog("Splats complete");
        return;
    }
    // The pick is used directly as an index, so Range must leave out its upper bound.
    const int pick = engine::Random::Range(0, static_cast<int>(availableSplatPositions.size()));
    // The pointer is read before the erase, which removes the entry it comes from. Erasing means
    // no two eggs share a place.
    GameObject* target = availableSplatPositions[static_cast<std::size_t>(pick)].get();
    availableSplatPositions.erase(availableSplatPositions.begin() + pick);
    if (!target) return;
    GameObject& copy =
        engine::Object::Instantiate(*egg, chicken.transform().localPosition(), transform().eulerAngles());
    copy.SetActive(true);
    // Start made the template transparent, so the copy has to be made visible.
    SetAlpha(&copy, 1);
    auto& record = copy.AddComponent<Egg>();
    record.eggObject = &copy;
    record.splat = target;
    record.speed = kEggSpeed;
    throwingEggs.push_back(&record);
}

void IntroScene::MoveEggs() {
    const float dt = engine::Time::deltaTime();
    for (const auto& ref : throwingEggs) {
        Egg* e = ref.get();
        // Landed eggs stay in the list and are skipped here, as are eggs whose object or splat is
        // gone.
        if (!e || !e->eggObject || !e->splat || e->completed) continue;
        GameObject& flying = *e->eggObject;
        const Vector3 target = e->splat->transform().position();
        // At speed 25 and a frame of 0.02 s an egg covers 0.5 units.
        const Vector3 now = MoveTowards(flying.transform().position(), target, e->speed * dt);
        flying.transform().SetPosition(now);
        if (!(now == target)) continue;
        SetAlpha(e->splat, 1);
        // The egg is hidden through its alpha and its object stays active, because the splat sound
        // is played from its own audio source.
        SetAlpha(&flying, 0);
        e->completed = true;
        e->landedAt = engine::Time::time();
        if (auto* audio = flying.GetComponent<engine::AudioSource>()) {
            audio->SetPitch(engine::Random::Range(0.8f, 1.5f));
            audio->Play();
        }
    }
}

// A speed of the wrong sign means the chicken has turned round at an edge. Zero stops it there and
// also ends its script, so its thresholds must lie before the edge.
void IntroScene::KeepActorsFromTurning() {
    if (chickenHelicopter && chickenHelicopter->speed < 0) chickenHelicopter->speed = 0;
    if (chickenBasic && chickenBasic->speed < 0) chickenBasic->speed = 0;
    if (chickenPolice && chickenPolice->speed > 0) chickenPolice->speed = 0;
}

}  // namespace game
