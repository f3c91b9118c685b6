// The Controls screen as a player uses it: reached from the main menu through Settings, a control
// chosen and a new key pressed; what is stored, what is refused, what a restart keeps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/i18n/Translate.h"
#include "game/input/ControlRows.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/Controls.h"
#include "game/ui/Settings.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

using engine::BindingElement;
using engine::KeyCode;
using engine::SceneManager;
using Kind = BindingElement::Kind;

class ControlsScreen : public ::testing::Test {
protected:
    // Declared before h, so it is created first and destroyed last; each harness has the directory
    // for its whole life, and a restart finds the same files.
    engine::testing::TempDir save;
    std::unique_ptr<engine::testing::Harness> h;

    ControlsScreen() {
        engine::Debug::SetDevelopmentBuild(false);
        Start();
    }

    /// Starts the game (again) on the same save, as a restart would, in a window of that size.
    void Start(int width = 1920, int height = 1080) {
        h.reset();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{
            .width = width, .height = height, .loadSounds = false, .dataDir = save.path().string()});
        RegisterGameScenes();
    }
    bool ArrivesAt(const std::string& scene, float seconds = 5) {
        return h->RunUntil([&] { return SceneManager::activeSceneName() == scene; }, seconds);
    }
    void Press(KeyCode key) {
        h->Tap(static_cast<int>(key));
        h->RunFor(0.5f);  // menus ignore input for a moment after a press
    }
    /// The main menu, its Settings button, the Controls button.
    void OpenControls() {
        h->LoadScene("MainMenu");
        h->RunFor(0.5f);
        h->Click("SettingsButton");
        ASSERT_TRUE(ArrivesAt("Settings"));
        h->Frames(2);
        h->Click("ControlsButton");
        ASSERT_TRUE(ArrivesAt("Controls"));
        h->Frames(2);
    }
    /// Chooses row `row` of the page shown and presses `key` on the keyboard.
    void Rebind(int row, KeyCode key) {
        h->Click("ControlRow" + std::to_string(row));
        h->Tap(static_cast<int>(key));
    }
    static const ControlRow& Row(ControlDevice device, const std::string& id) {
        const ControlRow* row = ControlRows::Find(device, id);
        EXPECT_NE(row, nullptr) << id;
        return *row;
    }
    static int RowIndex(ControlDevice device, const std::string& id) {
        const auto& rows = ControlRows::For(device);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == id) return static_cast<int>(i);
        ADD_FAILURE() << "no row " << id;
        return -1;
    }
    static int KeyOf(const std::string& id) {
        auto e = ControlRows::Primary(ControlDevice::Keyboard, Row(ControlDevice::Keyboard, id));
        return e ? e->index : -1;
    }
    static int ButtonOf(const std::string& id) {
        auto e = ControlRows::Primary(ControlDevice::Gamepad, Row(ControlDevice::Gamepad, id));
        return e ? (e->kind == Kind::Axis ? 100 + e->index : e->index) : -1;
    }
    std::string Status() const { return h->TextOf("StatusLabel"); }
};

int Code(KeyCode k) { return static_cast<int>(k); }

/// Where each button of the Controls screen stands on the screen now.
std::vector<engine::Rect> ButtonRects() {
    std::vector<engine::Rect> rects;
    for (const engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().activeInHierarchy())
            rects.push_back(b->gameObject().GetComponent<engine::RectTransform>()->WorldRect());
    return rects;
}

// On a phone held sideways the board is laid out for thumbs: every row and button at least
// 48 px each way and a press on a row still chooses it; turned back to a desktop window, the
// board is the desktop's again, to the pixel.
TEST_F(ControlsScreen, OnAPhoneEveryRowTakesAThumbAndADesktopWindowGetsTheDesktopBoardBack) {
    OpenControls();
    const std::vector<engine::Rect> desktop = ButtonRects();
    ASSERT_GE(desktop.size(), 14u);

    Start(844, 390);
    OpenControls();
    for (const engine::Rect& r : ButtonRects()) {
        EXPECT_GE(r.width, 47.95f);
        EXPECT_GE(r.height, 47.95f);
    }
    Rebind(RowIndex(ControlDevice::Keyboard, "changeweapon"), KeyCode::Q);
    EXPECT_EQ(KeyOf("changeweapon"), Code(KeyCode::Q));

    engine::Screen::SetSize(1920, 1080);
    h->Frames(2);
    const std::vector<engine::Rect> turned = ButtonRects();
    ASSERT_EQ(turned.size(), desktop.size());
    for (std::size_t i = 0; i < desktop.size(); ++i) {
        EXPECT_NEAR(turned[i].x, desktop[i].x, 0.01f) << i;
        EXPECT_NEAR(turned[i].y, desktop[i].y, 0.01f) << i;
        EXPECT_NEAR(turned[i].width, desktop[i].width, 0.01f) << i;
        EXPECT_NEAR(turned[i].height, desktop[i].height, 0.01f) << i;
    }
}

TEST_F(ControlsScreen, ARebindingSurvivesARestartAndTheOldKeyNoLongerActs) {
    OpenControls();
    Rebind(RowIndex(ControlDevice::Keyboard, "changeweapon"), KeyCode::Q);
    EXPECT_EQ(Status(), "\u201cSwitch weapon\u201d is now on Q.");
    EXPECT_EQ(KeyOf("changeweapon"), Code(KeyCode::Q));

    Start();  // the game again, on the same save
    h->LoadScene("MainMenu");
    h->RunFor(0.5f);
    Press(KeyCode::Return);  // Play
    ASSERT_TRUE(ArrivesAt("LevelSelectScene"));
    h->RunFor(1);
    Press(KeyCode::Return);  // the first level
    ASSERT_TRUE(ArrivesAt("LevelScene"));
    h->Frames(2);
    for (int w : {0, 1, 2}) h->Click("Weapon" + std::to_string(w));
    h->Click("StartButton");
    auto& lm = h->Find<LevelManager>();
    h->RunUntil(engine::Time::time() + 6.6f);  // the countdown, and the moment after it in which nothing acts
    ASSERT_TRUE(GameManager::instance->session.InPlay());
    const int before = lm.hand.current;
    h->Tap(Code(KeyCode::Tab));
    h->Frames(2);
    EXPECT_EQ(lm.hand.current, before) << "Tab no longer switches weapons";
    h->Tap(Code(KeyCode::Q));
    h->Frames(2);
    EXPECT_EQ(lm.hand.current, (before + 1) % static_cast<int>(lm.hand.weapons.size())) << "Q does";
}

// An attempt to put a control on a key or button that another one holds. The device decides how
// element is read and which page is used.
struct Refusal {
    const char* name;
    ControlDevice device;
    const char* row;
    int element;  // a key code, or a gamepad button
    // Text looked for in the status line, so it is the label the player sees ("Realign view") and
    // not the row's id ("realign").
    const char* owner;
};

class RefusedBinding : public ControlsScreen, public ::testing::WithParamInterface<Refusal> {};

// Makes the attempt, then checks the three places where a refused binding could leave a trace: the
// status line, the binding table and the stored preferences.
TEST_P(RefusedBinding, LeavesBothBindingsAsTheyWere) {
    const Refusal& c = GetParam();
    OpenControls();
    const int row = RowIndex(c.device, c.row);
    if (c.device == ControlDevice::Gamepad) {
        // The pad is connected after the screen has opened on the keyboard page, so the tab has to
        // be clicked before the row.
        engine::Joystick& pad = h->input().ConnectGamepad();
        h->Click("GamepadTab");
        h->Click("ControlRow" + std::to_string(row));
        // Down for one frame and up for the next: the capture sees a fresh press, and the button
        // is not still held while the test waits to see whether the screen is left.
        pad.SetButton(c.element, true);
        h->Frames(1);
        pad.SetButton(c.element, false);
        h->Frames(1);
    } else {
        Rebind(row, static_cast<KeyCode>(c.element));
    }
    EXPECT_NE(Status().find(c.owner), std::string::npos) << Status();
    EXPECT_NE(Status().find("nothing was changed"), std::string::npos) << Status();
    if (c.device == ControlDevice::Gamepad) {
        EXPECT_EQ(ButtonOf("fire"), static_cast<int>(engine::GamepadButton::A));
        EXPECT_EQ(ButtonOf("back"), static_cast<int>(engine::GamepadButton::B));
    } else {
        // One list serves the keyboard cases. It covers the three rows they try to change
        // (changeweapon, realign, fire) and two of the owners, realign and up.
        EXPECT_EQ(KeyOf("changeweapon"), Code(KeyCode::Tab));
        EXPECT_EQ(KeyOf("realign"), Code(KeyCode::R));
        EXPECT_EQ(KeyOf("fire"), Code(KeyCode::Space));
        EXPECT_EQ(KeyOf("up"), Code(KeyCode::W));
    }
    // A refusal must not write anything, not even the old value, so the keys have to be absent
    // altogether.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BindingKeyboardChangeWeapon"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BindingGamepadFire"));
    // The refused press (B is also Back, and it hands the pad to player 0) does not leave the screen.
    h->RunFor(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Controls");
}

INSTANTIATE_TEST_SUITE_P(
    Controls, RefusedBinding,
    ::testing::Values(
        Refusal{"AnotherPlayControl", ControlDevice::Keyboard, "changeweapon", Code(KeyCode::R), "Realign view"},
        Refusal{"ADirection", ControlDevice::Keyboard, "realign", Code(KeyCode::W), "Up"},
        Refusal{"AFixedKey", ControlDevice::Keyboard, "fire", Code(KeyCode::P), "Pause"},
        Refusal{"TheArrowsThatPanTheView", ControlDevice::Keyboard, "changeweapon", Code(KeyCode::LeftArrow), "Left"},
        Refusal{"AGamepadButton", ControlDevice::Gamepad, "fire", static_cast<int>(engine::GamepadButton::B), "Back"}),
    [](const auto& test) { return std::string(test.param.name); });

// The exception to the refusals above: Backspace already belongs to Back, and Pause may take it as
// well. The second check shows that the key is shared and not moved from one row to the other.
TEST_F(ControlsScreen, PauseMayShareBacksKeyForBothPauseALevel) {
    OpenControls();
    Rebind(RowIndex(ControlDevice::Keyboard, "pause"), KeyCode::Backspace);
    EXPECT_EQ(KeyOf("pause"), Code(KeyCode::Backspace));
    EXPECT_EQ(KeyOf("back"), Code(KeyCode::Backspace));
}

TEST_F(ControlsScreen, EscapeCancelsTheCaptureAndChangesNothing) {
    OpenControls();
    h->Click("ControlRow0");
    // Makes sure a capture is running, since otherwise the Escape below would be testing the menu
    // and not the capture.
    ASSERT_TRUE(h->Find<Controls>().capturing());
    h->Tap(Code(KeyCode::Escape));
    EXPECT_FALSE(h->Find<Controls>().capturing());
    EXPECT_EQ(SceneManager::activeSceneName(), "Controls") << "Escape gave up the capture, it did not leave";
    EXPECT_EQ(KeyOf("fire"), Code(KeyCode::Space));
}

TEST_F(ControlsScreen, RestoreDefaultsPutsTheFilesBindingsBackAfterARestart) {
    OpenControls();
    Rebind(RowIndex(ControlDevice::Keyboard, "fire"), KeyCode::F);
    Rebind(RowIndex(ControlDevice::Keyboard, "left"), KeyCode::J);
    // Both changes must have taken hold before the restore, or finding Space and A afterwards
    // would show nothing.
    ASSERT_EQ(KeyOf("fire"), Code(KeyCode::F));
    ASSERT_EQ(KeyOf("left"), Code(KeyCode::J));
    h->Click("RestoreButton");
    EXPECT_EQ(KeyOf("fire"), Code(KeyCode::Space));
    EXPECT_EQ(KeyOf("left"), Code(KeyCode::A));
    EXPECT_EQ(Status(), "The default controls are back.");

    // Starts once more to see that the restore itself was stored and the old changes do not return
    // from the save.
    Start();
    h->LoadScene("MainMenu");
    h->Frames(1);
    EXPECT_EQ(KeyOf("fire"), Code(KeyCode::Space));
    // Restoring removes the stored entry and does not write Space into it, so the default again
    // comes from the bindings file.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BindingKeyboardFire"));
}

TEST_F(ControlsScreen, AGamepadTriggerCanFire) {
    OpenControls();
    engine::Joystick& pad = h->input().ConnectGamepad();
    h->Click("GamepadTab");
    h->Click("ControlRow" + std::to_string(RowIndex(ControlDevice::Gamepad, "fire")));
    // Pulled fully for one frame and let go for the next, as a button would be, so the capture
    // gets one clear press.
    pad.SetAxis(engine::GamepadAxis::RightTrigger, 1);
    h->Frames(1);
    pad.SetAxis(engine::GamepadAxis::RightTrigger, 0);
    h->Frames(1);
    // The offset of 100 comes from ButtonOf and shows that an axis was bound, not a button with
    // the same index.
    EXPECT_EQ(ButtonOf("fire"), 100 + static_cast<int>(engine::GamepadAxis::RightTrigger));
    // Player 0 holds the pad once it has pressed something: the trigger now reads as Fire.
    engine::Player* p = engine::InputMapper::Instance().GetPlayer(0);
    ASSERT_NE(p, nullptr);
    p->AddController(pad);
    // The first pull was taken by the capture; this one goes through the finished binding, where
    // an axis reads as a held button.
    pad.SetAxis(engine::GamepadAxis::RightTrigger, 1);
    h->Frames(1);
    EXPECT_TRUE(p->GetButton("Fire"));
}

// A stored binding that cannot be used, written under the given preference key.
struct Damaged {
    const char* name;
    const char* key;
    // Stores the value under the same key as a float with a half added: 32 becomes 32.5, which has
    // the wrong type and is no whole number either.
    bool asFloat;
    int value;
};

class DamagedBinding : public ControlsScreen, public ::testing::WithParamInterface<Damaged> {};

// Writes the bad entry straight into the preferences, since the screen would not accept it, then
// restarts and looks at the log and at the bindings in force.
TEST_P(DamagedBinding, IsIgnoredWithALogLineAndTheDefaultUsed) {
    const Damaged& c = GetParam();
    if (c.asFloat)
        engine::PlayerPrefs::SetFloat(c.key, static_cast<float>(c.value) + 0.5f);
    else
        engine::PlayerPrefs::SetInt(c.key, c.value);
    engine::PlayerPrefs::SetInt("BindingKeyboardRealign", Code(KeyCode::T));  // a sound one beside it
    // Start destroys the harness, so the entries must be on disk before the new one reads them.
    ASSERT_TRUE(engine::PlayerPrefs::Save());

    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // returns. Taking it off right after Start also limits the count to warnings given while
    // starting.
    engine::Debug::SetSink([&](engine::Debug::Level level, const std::string& line) {
        if (level == engine::Debug::Level::Warning) warnings.push_back(line);
    });
    Start();
    engine::Debug::SetSink(nullptr);
    h->LoadScene("MainMenu");
    h->Frames(1);

    // Exactly one: the sound entry for Realign must not be reported. It is an ASSERT because the
    // next lines read warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    // Searching with the quotes around the key keeps a longer key that merely contains this one
    // from matching.
    EXPECT_NE(warnings[0].find(std::string("\"") + c.key + "\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("keeps its default"), std::string::npos) << warnings[0];
    // Both devices are checked in each case; the bad entry touches one of them and the other must
    // be at its default anyway.
    EXPECT_EQ(KeyOf("fire"), Code(KeyCode::Space));
    EXPECT_EQ(ButtonOf("fire"), static_cast<int>(engine::GamepadButton::A));
    // One bad entry must not cost the player the others: T still replaces the default R.
    EXPECT_EQ(KeyOf("realign"), Code(KeyCode::T));
}

// The cases fail for different reasons: 99999 and 55 name no key or button, Mouse0 and Escape are
// real key codes that Fire still may not take, and the float has the wrong type.
INSTANTIATE_TEST_SUITE_P(Controls, DamagedBinding,
                         ::testing::Values(Damaged{"NoKeyCode", "BindingKeyboardFire", false, 99999},
                                           Damaged{"AMouseButton", "BindingKeyboardFire", false, Code(KeyCode::Mouse0)},
                                           Damaged{"Escape", "BindingKeyboardFire", false, Code(KeyCode::Escape)},
                                           Damaged{"AFloat", "BindingKeyboardFire", true, 32},
                                           Damaged{"NoGamepadButton", "BindingGamepadFire", false, 55},
                                           Damaged{"AStickAsATrigger", "BindingGamepadFire", false, 100}),
                         [](const auto& test) { return std::string(test.param.name); });

// The screen opens on the page of the device the player drives the menus with.
TEST_F(ControlsScreen, OpensOnTheKeyboardPageWithoutAPad) {
    OpenControls();
    EXPECT_EQ(h->Find<Controls>().page, ControlDevice::Keyboard);
    EXPECT_TRUE(h->IsShown("FixedLegend")) << "the window's keys are grey";
    EXPECT_EQ(h->TextOf("FixedLegend"), Translate("controls_fixed"));
}

TEST_F(ControlsScreen, OpensOnTheGamepadPageForAPlayerWithAPad) {
    h->LoadScene("MainMenu");
    h->RunFor(0.5f);
    engine::Joystick& pad = h->input().ConnectGamepad();
    pad.SetButton(engine::GamepadButton::DPadDown, true);  // the first press claims the pad
    h->Frames(1);
    pad.SetButton(engine::GamepadButton::DPadDown, false);
    h->RunFor(0.5f);
    ASSERT_EQ(engine::InputMapper::Instance().GetPlayer(0)->joystickCount(), 1);
    h->Click("SettingsButton");
    ASSERT_TRUE(ArrivesAt("Settings"));
    h->Frames(2);
    h->Click("ControlsButton");
    ASSERT_TRUE(ArrivesAt("Controls"));
    h->Frames(2);
    Controls& c = h->Find<Controls>();
    EXPECT_EQ(c.page, ControlDevice::Gamepad);
    // The sticks are fixed and drawn darker, so the legend stays, and speaks of the pad's own
    // buttons and sticks, not of grey keys.
    EXPECT_TRUE(h->IsShown("FixedLegend"));
    EXPECT_EQ(h->TextOf("FixedLegend"), Translate("controls_fixed_pad"));
    EXPECT_EQ(h->TextOf("FixedLegend").find("Grey keys"), std::string::npos);
}

// Back from a page behind one of the settings' buttons lights that button, not the first row;
// the next visit from the main menu starts on the first row again.
struct SubPage {
    const char* name;
    const char* button;
    const char* scene;
    // The value Settings::activeElement must have after coming back.
    int row;
};

class BackFromSubPage : public ControlsScreen, public ::testing::WithParamInterface<SubPage> {};

TEST_P(BackFromSubPage, LightsThePagesButtonAndOnlyThatOnce) {
    const SubPage& c = GetParam();
    h->LoadScene("MainMenu");
    h->RunFor(0.5f);
    h->Click("SettingsButton");
    ASSERT_TRUE(ArrivesAt("Settings"));
    h->Frames(2);
    h->Click(c.button);
    ASSERT_TRUE(ArrivesAt(c.scene));
    h->Frames(2);
    h->Click("BackButton");
    ASSERT_TRUE(ArrivesAt("Settings"));
    h->Frames(2);
    EXPECT_EQ(h->Find<Settings>().activeElement, c.row);
    // The highlight is kept in two places, the board's activeElement and the event system's
    // selection; both must point to the same button.
    auto* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events->currentSelectedGameObject()->name, c.button);
    // Fire on the lit button opens its page again.
    Press(KeyCode::Return);
    EXPECT_TRUE(ArrivesAt(c.scene));

    // The page has just been opened a second time and is now left by loading the menu, not through
    // Back. The remembered button must not outlast that way out either.
    h->LoadScene("MainMenu");
    h->RunFor(0.5f);
    h->Click("SettingsButton");
    ASSERT_TRUE(ArrivesAt("Settings"));
    h->Frames(2);
    EXPECT_EQ(h->Find<Settings>().activeElement, Settings::kMusicRow) << "from the main menu: the first row";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BackFromSubPage,
    ::testing::Values(SubPage{"Controls", "ControlsButton", "Controls", Settings::kControlsButtonRow},
                      SubPage{"DisplayAndAccess", "DisplayButton", "DisplaySettings", Settings::kDisplayButtonRow}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
