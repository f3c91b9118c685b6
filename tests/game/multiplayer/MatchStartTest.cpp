// The match's way in: player 2 joining on its own controls, each player's way of aiming, the
// start screen, and leaving before the match begins.
#include "engine/input/Player.h"
#include "engine/render/Gui.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerOptions.h"
#include "game/input/CameraMovement.h"
#include "game/input/KeyLabels.h"
#include "tests/game/multiplayer/MatchFixture.h"

namespace game::testing {
namespace {

using engine::GamepadButton;
using engine::SceneManager;

// Follows the way into a match: player 2 joins on the connect panel, player 1 chooses how to aim,
// the start screen waits, and the countdown leads into play. A join is noticed at once, but the
// panel closes and the controls are bound only at the wait's next look, so the tests run on until
// the change shows instead of expecting it in the same frame. Claims made in the menu must come
// before Load, because who holds a gamepad decides whether its button counts as player 2 joining.
class MatchStart : public MatchTest {};

// Each player keeps their colour whatever was chosen; high contrast gives both a black rim.
TEST_F(MatchStart, TheCrosshairsKeepThePlayersColoursAndTakeTheHighContrastRimAndTheSize) {
    // A colour that must have no effect in a match: the names checked after the first load are
    // still the players' own crosshairs.
    PlayerOptions::SetCrosshairColour(CrosshairColour::Yellow);
    Load();
    EXPECT_EQ(mm->player1.camera->crosshair->name, "crosshair");
    EXPECT_EQ(mm->player2.camera->crosshair->name, "crosshair_p2");
    PlayerOptions::SetCrosshairColour(CrosshairColour::HighContrast);
    PlayerOptions::SetCrosshairSize(CrosshairSize::Large);
    // Loaded a second time so that a fresh match takes up the changed options.
    Load();
    EXPECT_EQ(mm->player1.camera->crosshair->name, "crosshair_contrast_p1");
    EXPECT_EQ(mm->player2.camera->crosshairDisbled->name, "crosshair_contrast_p2_empty");
    EXPECT_FLOAT_EQ(mm->player2.camera->crosshairSize, PlayerOptions::CrosshairPixels(CrosshairSize::Large));
}

// ---- Each pairing of controls reaches play, and player 2's own fire button shoots ----

struct PairingCase {
    const char* name;
    // Decides both the preparation, since two gamepads need player 1's claimed before the match,
    // and the device that Join uses for player 2.
    Pairing pairing;
    /// How player 1 aims (chosen on the panel when it has a choice).
    TargetingType p1;
    // The kinds of control the game manager should have noted for each player once player 2 has
    // joined.
    GameManager::JoystickType p1Kind, p2Kind;
    /// The countdown's controls panels for each player.
    const char* p1Panel;
    // Names of the scene objects that must show once the countdown starts; they differ by device,
    // and for player 1 on the keyboard also by way of aiming.
    const char* p2Panel;
};

class EachPairing : public MatchTest, public ::testing::WithParamInterface<PairingCase> {};

// Takes each pairing the whole way from the connect panel to a shot fired. It ends with player 2's
// own fire button, since a pairing can look right on the panels and still send its input to the
// wrong player.
TEST_P(EachPairing, ReachesPlayWithEachPlayerOnItsOwnControls) {
    const PairingCase& c = GetParam();
    if (c.pairing == Pairing::TwoGamepads) GamepadForPlayer1();
    Load();
    EXPECT_TRUE(h.IsShown("ConnectPanel"));
    EXPECT_EQ(h.TextOf("ConnectTextP2"), gm->GetString("multiplayer_connect_p2"));
    // The tick belongs to a finished join, so it must not show before one.
    EXPECT_FALSE(h.IsShown("ConnectTickP2"));
    Join(c.pairing);
    EXPECT_EQ(gm->controllers.p1Joystick, c.p1Kind);
    EXPECT_EQ(gm->controllers.p2Joystick, c.p2Kind);
    // Player 2 has one way to aim on either device: it is chosen for it.
    EXPECT_EQ(gm->aiming.p2, TargetingType::LeftStick);
    EXPECT_TRUE(h.IsShown("ControlMethodPanel"));
    ChooseForPlayer1(c.p1);
    EXPECT_EQ(h.TextOf("P1AnyKey"), gm->GetString("press_any_key"));

    Begin();
    EXPECT_TRUE(h.IsShown(c.p1Panel));
    EXPECT_TRUE(h.IsShown(c.p2Panel));
    // Six seconds of countdown and the half second after it in which nothing fires; a shot tried
    // earlier would not count.
    h.RunUntil(beginTime + 6.6f);
    EXPECT_FALSE(h.IsShown("ReadySteadyGo"));
    const int before = Current(2).ammo;
    // Player 1's ammunition is noted too, because on a shared keyboard one key could otherwise
    // fire for both.
    const int p1Before = Current(1).ammo;
    FireP2();
    EXPECT_EQ(Current(2).ammo, before - 1) << "player 2's fire button shoots for player 2";
    EXPECT_EQ(Current(1).ammo, p1Before);
}

// The shared keyboard has player 1 aim with keys, so its panel is the one for keys and not the one
// for the mouse.
INSTANTIATE_TEST_SUITE_P(
    Pairings, EachPairing,
    ::testing::Values(PairingCase{"KeyboardAndMouseWithAGamepad", Pairing::KeyboardAndMouseWithAGamepad,
                                  TargetingType::Touch, GameManager::JoystickType::KeyboardMouse,
                                  GameManager::JoystickType::GamePad, "ControlsP1Mouse", "ControlsP2Gamepad"},
                      PairingCase{"TwoGamepads", Pairing::TwoGamepads, TargetingType::LeftStick,
                                  GameManager::JoystickType::GamePad, GameManager::JoystickType::GamePad,
                                  "ControlsP1Gamepad", "ControlsP2Gamepad"},
                      PairingCase{"OneKeyboardShared", Pairing::OneKeyboardShared, TargetingType::LeftStick,
                                  GameManager::JoystickType::KeyboardMouse, GameManager::JoystickType::KeyboardMouse,
                                  "ControlsP1Keys", "ControlsP2Keys"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- Before player 2 is known ----

TEST_F(MatchStart, Player2ReadsAsNothingUntilItsControlsAreBound) {
    // Both gamepads claimed in the menu, the second one by player 2's input player.
    GamepadForPlayer1();
    // Connected after player 1 has claimed the first gamepad, so this one falls to player 2, as
    // the check below makes sure.
    pad2 = &h.input().ConnectGamepad("Gamepad Two");
    PressAndStep(*pad2, GamepadButton::A);
    ASSERT_TRUE(engine::InputMapper::Instance().GetPlayer(1)->HasJoystick(*pad2));
    Load();
    pad2->SetButton(GamepadButton::A, true);  // held from here on
    h.Frames(2);
    // Being noticed and being bound are two steps: the match knows of the press already, while
    // player 2's camera still has no input player and the held button reads as not held.
    EXPECT_TRUE(mm->connect.controllersConnected) << "a press on player 2's own gamepad tells the match it is there";
    EXPECT_EQ(mm->player2.camera->inputPlayer(), nullptr);
    EXPECT_FALSE(mm->player2.buttons.fireHeld) << "bound only at the wait's next look";
    // The wait looks about once a second, so 1.2 seconds is enough for one look to bind the
    // controls.
    ASSERT_TRUE(h.RunUntil([&] { return mm->player2.camera->inputPlayer() != nullptr; }, 1.2f));
    // One more frame lets the newly bound controls be read. The button was never released, so it
    // must now show as held.
    h.Frames(1);
    EXPECT_TRUE(mm->player2.buttons.fireHeld);
}

// A button on player 1's own gamepad must neither join player 2 nor hand the gamepad over.
TEST_F(MatchStart, AGamepadPlayer1HoldsIsNotTakenForPlayer2) {
    GamepadForPlayer1();
    Load();
    PressAndStep(*pad1, GamepadButton::X);
    EXPECT_FALSE(mm->connect.controllersConnected);
    EXPECT_TRUE(engine::InputMapper::Instance().GetPlayer(0)->HasJoystick(*pad1));
}

// An unclaimed gamepad goes to player 2 although player 1 has none, since player 1 can play on the
// keyboard and mouse.
TEST_F(MatchStart, AGamepadNobodyHeldGoesToPlayer2EvenWhilePlayer1HasNone) {
    Load();
    pad2 = &h.input().ConnectGamepad("Gamepad Two");
    h.Frames(1);
    PressAndStep(*pad2, GamepadButton::B);
    EXPECT_TRUE(mm->connect.controllersConnected);
    EXPECT_TRUE(h.IsShown("ConnectTickP2")) << "the press is answered at once";
    // The join is answered by one sound, though the press is followed by more than one frame.
    EXPECT_EQ(CountPlayed("player_join"), 1);
    EXPECT_TRUE(engine::InputMapper::Instance().GetPlayer(1)->HasJoystick(*pad2));
    EXPECT_FALSE(engine::InputMapper::Instance().GetPlayer(0)->HasJoystick(*pad2));
}

// On this panel Fire means back for player 1. Leaving also clears the manager's multiplayer flag,
// so the menu does not start out in match mode.
TEST_F(MatchStart, Player1sFireOnTheConnectPanelGoesBackToTheMenu) {
    Load();
    Key(KeyCode::Space);
    h.Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_FALSE(gm->multiplayer);
}

// ---- Choosing how to aim ----

TEST_F(MatchStart, AMoveAfterConfirmingKeepsTheChosenMethodUntilFireAgain) {
    Load();
    Join(Pairing::KeyboardAndMouseWithAGamepad);
    ASSERT_EQ(mm->aimChoice.methodCardsP1.size(), 2u);
    // The sprite of a card's face tells its state: orange for lit, green for confirmed and grey
    // for neither.
    auto look = [&](std::size_t i) { return mm->aimChoice.methodCardsP1[i].face->sprite; };
    Key(KeyCode::D);  // right, with nothing lit: the last card (keys)
    EXPECT_EQ(look(1), mm->aimChoice.buttonOrange);
    EXPECT_EQ(look(0), mm->aimChoice.buttonGrey);
    Key(KeyCode::Space);
    EXPECT_EQ(look(1), mm->aimChoice.buttonGreen);
    EXPECT_EQ(gm->aiming.p1, TargetingType::LeftStick);
    // Moving lights the other card and takes the green away, but the stored choice stays on keys
    // until Fire is pressed again.
    Key(KeyCode::A);
    EXPECT_EQ(look(0), mm->aimChoice.buttonOrange);
    EXPECT_EQ(look(1), mm->aimChoice.buttonGrey);
    EXPECT_EQ(gm->aiming.p1, TargetingType::LeftStick) << "only Fire changes the choice";
    Key(KeyCode::Space);
    EXPECT_EQ(gm->aiming.p1, TargetingType::Touch);
    // Once confirmed, the choice closes by itself after a short wait, so the start screen is
    // awaited and not expected at once.
    EXPECT_TRUE(h.RunUntil([&] { return h.IsShown("StartButton"); }, 1.5f));
    EXPECT_FALSE(h.IsShown("ControlMethodPanel"));
}

TEST_F(MatchStart, Player1sHintNamesTheKeysAsBoundOnTheControlsScreen) {
    Load();
    Join(Pairing::KeyboardAndMouseWithAGamepad);
    EXPECT_EQ(h.TextOf("MethodHintP1"), "A / D to choose, Space to confirm – or click.");
    // The player put Fire on F: the hint says F, and F is what confirms.
    ASSERT_TRUE(engine::InputMapper::Instance().SetBinding(
        {engine::BindingSource::Keyboard, "Fire"},
        {engine::BindingElement::Kind::Button, static_cast<int>(KeyCode::F)}));
    // The hint is looked at in a newly loaded match, which has to build it from the changed
    // binding and not from a fixed text.
    Load();
    Join(Pairing::KeyboardAndMouseWithAGamepad);
    EXPECT_EQ(h.TextOf("MethodHintP1"), "A / D to choose, F to confirm – or click.");
    Key(KeyCode::D);
    // The hint alone could be right while the key does nothing, so F must also confirm the choice.
    Key(KeyCode::F);
    EXPECT_EQ(gm->aiming.p1, TargetingType::LeftStick);
}

/// The words on the shown key caps under a node, in order.
std::vector<std::string> CapsUnder(const engine::testing::Harness& h, const std::string& node) {
    std::vector<std::string> words;
    // A hidden node gives an empty list, so comparing it with the expected keys fails plainly.
    if (!h.IsShown(node)) return words;
    // Caps that are switched off and labels without text are left out, so the list holds what a
    // player can read on the screen.
    for (const engine::Text* t : h.Require(node).GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject().activeInHierarchy() && !t->text.empty()) words.push_back(t->text);
    return words;
}

using Words = std::vector<std::string>;
// The order counts, as whole lists are compared: left, up, down and right, then the two fire keys,
// then the key that changes weapon.
const Words kPlayer2Keys = {"\u2190", "\u2191", "\u2193", "\u2192", "Right Ctrl", "Enter", "Right Shift"};

TEST_F(MatchStart, TheConnectPanelShowsPlayer1sHalfOfTheKeyboardAndPlayer2sOwnKeys) {
    Load();
    ASSERT_TRUE(h.IsShown("ConnectPanel"));
    EXPECT_EQ(h.Require("ConnectDeviceBP1").GetComponent<engine::Image>()->sprite,
              engine::SpriteLibrary::Load("art/ui/tutorial_wasd"))
        << "the left half";
    EXPECT_EQ(CapsUnder(h, "ConnectDeviceBP2"), kPlayer2Keys) << "the arrows and the keys around them";
}

// The same keys must appear in three places. The card shows all seven in one list, while the
// countdown splits them into rows of four, two and one.
TEST_F(MatchStart, Player2OnTheKeyboardSeesItsOwnKeysOnTheCardTheStartScreenAndTheCountdown) {
    Load();
    ToStartScreen(Pairing::OneKeyboardShared);
    EXPECT_EQ(CapsUnder(h, "P2Keys"), kPlayer2Keys);
    EXPECT_FALSE(h.IsShown("P2Controller")) << "no picture of another player's keys beside them";
    Begin();
    // Two seconds in, the countdown is still running and its panels of controls are up.
    h.RunUntil(beginTime + 2.0f);
    ASSERT_TRUE(h.IsShown("ControlsP2Keys"));
    EXPECT_EQ(CapsUnder(h, "ControlsP2KeysRow0Keys"), (Words{"\u2190", "\u2191", "\u2193", "\u2192"}));
    EXPECT_EQ(CapsUnder(h, "ControlsP2KeysRow1Keys"), (Words{"Right Ctrl", "Enter"}));
    EXPECT_EQ(CapsUnder(h, "ControlsP2KeysRow2Keys"), (Words{"Right Shift"}));
}

TEST_F(MatchStart, Player2sKeysFollowItsBindings) {
    // Player 2's fire on Right Alt alone, change weapon on Page Down.
    engine::Player& p2 = *engine::InputMapper::Instance().GetPlayer(1);
    const auto& mapper = engine::InputMapper::Instance();
    std::vector<engine::Binding> bindings;
    // Player 2 has two fire keys by default. The first is moved to Right Alt and later ones are
    // dropped, which brings the seven caps down to six.
    bool fireDone = false;
    for (engine::Binding b : p2.Bindings()) {
        if (b.source == engine::BindingSource::Keyboard && b.action == mapper.ActionIndex("Fire")) {
            if (fireDone) continue;
            b.positive.index = static_cast<int>(KeyCode::RightAlt);
            fireDone = true;
        }
        if (b.source == engine::BindingSource::Keyboard && b.action == mapper.ActionIndex("Change Weapon"))
            b.positive.index = static_cast<int>(KeyCode::PageDown);
        bindings.push_back(b);
    }
    // A copy taken before the change, needed to put the bindings back.
    const auto before = p2.Bindings();
    p2.SetBindings(bindings);
    Load();
    const Words shown = CapsUnder(h, "ConnectDeviceBP2");
    // Restored before the checks, because a failed ASSERT leaves the test at once and would skip
    // it.
    p2.SetBindings(before);
    ASSERT_EQ(shown.size(), 6u);
    // The four arrows take places 0 to 3, so fire comes at 4 and change weapon at 5.
    EXPECT_EQ(shown[4], KeyLabels::KeyName(KeyCode::RightAlt));
    EXPECT_EQ(shown[5], KeyLabels::KeyName(KeyCode::PageDown));
}

TEST_F(MatchStart, WithOneWayToAimEachTheChoiceIsSkipped) {
    // A platform offering only the pointer: player 1 gets it, player 2 (no pointer) has none.
    Load(-1, [](GameManager& g) { g.aiming.offered = {TargetingType::Touch}; });
    // With nothing to choose, joining leads straight to the start screen without the aiming panel.
    Join(Pairing::KeyboardAndMouseWithAGamepad);
    EXPECT_FALSE(h.IsShown("ControlMethodPanel"));
    EXPECT_TRUE(h.IsShown("StartButton"));
    EXPECT_EQ(gm->aiming.p1, TargetingType::Touch);
    EXPECT_EQ(gm->aiming.p2, TargetingType::None);
}

// ---- The start screen ----

TEST_F(MatchStart, TheStartScreenShowsTheThreeDrawnWeaponsAndEachPlayersControls) {
    Load();
    ToStartScreen();
    EXPECT_EQ(h.TextOf("LevelTitle"), gm->GetString("level_" + gm->GetLevelTitle(-1)));
    // The three pictures must match weapons 0, 1 and 2 of the hand in that order, so the screen
    // shows what the players will really hold.
    const engine::Image* pictures[3] = {mm->start.randomWeapon1, mm->start.randomWeapon2, mm->start.randomWeapon3};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(pictures[i]->sprite, mm->player1.hand.weapons[i]->weaponImage);
    EXPECT_NE(mm->start.p1MPController->sprite, mm->start.p2MPController->sprite)
        << "mouse for player 1, gamepad for player 2";
    EXPECT_EQ(Selected(), "StartButton");
    // A button from player 2 marks only player 2 as ready; player 1's prompt must stay as it was.
    PressAndStep(*pad2, GamepadButton::Y);
    EXPECT_EQ(h.TextOf("P2AnyKey"), gm->GetString("multiplayer_ready"));
    EXPECT_EQ(h.TextOf("P1AnyKey"), gm->GetString("press_any_key"));
}

// The same axis works both ways along the row: right goes from Start to Back, and left returns to
// Start.
TEST_F(MatchStart, EitherHorizontalPressMovesTheSelectionLeftAndBackRoundTheRow) {
    Load();
    ToStartScreen();
    Key(KeyCode::D);
    EXPECT_EQ(Selected(), "BackButton");
    Key(KeyCode::A);
    EXPECT_EQ(Selected(), "StartButton");
}

// Leaving by Back forgets player 2's controls, unlike a rematch, which keeps them. Without that,
// the next match would skip the connect panel for somebody who may have gone.
TEST_F(MatchStart, BackOnTheStartScreenLeavesForTheMenuAndTheNextMatchAsksForPlayer2Again) {
    Load();
    ToStartScreen();
    h.Click("BackButton");
    h.Frames(1);
    ASSERT_EQ(SceneManager::activeSceneName(), "MainMenu");
    Load();
    EXPECT_FALSE(mm->connect.controllersConnected);
    EXPECT_TRUE(h.IsShown("ConnectPanel"));
}

TEST_F(MatchStart, BothCrosshairsStayUnderTheCountdownCardsAndComeBackWhenPlayBegins) {
    Load();
    ToStartScreen();
    // No chickens, so nothing ends or disturbs the match while the crosshairs are counted.
    mm->spawnQueue.clear();
    // Counts this frame's draw commands that use a player's normal or disabled crosshair. The
    // players have sprites of their own, so one crosshair counts once and both together give 2.
    // Commands without a sprite are passed over, or they could match a crosshair that is not set.
    auto drawn = [&] {
        int n = 0;
        for (const CameraMovement* cm : {mm->player1.camera, mm->player2.camera})
            for (const auto& c : engine::Gui::commands())
                if (c.sprite && (c.sprite == cm->crosshair || c.sprite == cm->crosshairDisbled)) ++n;
        return n;
    };
    Begin();
    h.Frames(2);
    ASSERT_TRUE(h.IsShown("ReadySteadyGo"));
    EXPECT_EQ(drawn(), 0) << "no crosshair over the cards";
    // Looked at again late in the count, in case the crosshairs return as soon as the first cards
    // have gone.
    h.RunUntil(beginTime + 4.5f);
    EXPECT_EQ(drawn(), 0) << "nor later in the count";
    h.RunUntil(beginTime + 6.6f);
    ASSERT_FALSE(h.IsShown("ReadySteadyGo"));
    EXPECT_EQ(drawn(), 2) << "play has begun: both crosshairs are back";
}

}  // namespace
}  // namespace game::testing
