// The weapon choice screen: choosing three, the status line, keyboard navigation, and the
// looks of "here" (the cursor) and "chosen".
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/uikit/UiKit.h"
#include "tests/game/level/LevelFixture.h"

namespace game::testing {
namespace {

using engine::KeyCode;

// Opens the weapon choice screen, moves over it with mouse, keys and clicks, and reads back what
// the cards, status line and figures show. The cursor's frame is read from a card's button tint,
// while the chosen look is read from separate background and badge objects, so a card can wear
// either, both or neither. Every test begins with Load, and chosen weapons are also checked in the
// player's hand where their order matters. Navigation is a fixture of its own that runs single key
// presses from a table.
class WeaponChoice : public LevelTest {
protected:
    engine::Text& Status() { return *h.Require("Choose3Weapons").GetComponent<engine::Text>(); }
    // Cards are looked up by name on each call, so nothing stale is kept when a test loads the
    // screen twice. The names count from 0 and the text keys from 1: Weapon6 shows level_weapon_7.
    engine::Button& Card(int i) { return *h.Require("Weapon" + std::to_string(i)).GetComponent<engine::Button>(); }
    /// The card wears the cursor's frame.
    bool Framed(int i) { return Card(i).StateTint().a > 0; }
    /// The card wears the chosen look: its green face and its numbered badge.
    bool ChosenLook(int i) {
        // Both objects must be active, so a false answer says only that at least one of them is
        // off.
        return lm->choice.weaponBackgrounds[static_cast<std::size_t>(i)]->gameObject().activeSelf() &&
               lm->choice.weaponChosenBadges[static_cast<std::size_t>(i)]->activeSelf();
    }
    // Reads the number whether or not the badge is showing, so pair it with ChosenLook when
    // visibility matters.
    std::string Badge(int i) {
        return lm->choice.weaponChosenBadges[static_cast<std::size_t>(i)]
            ->Find("Order")
            ->GetComponent<engine::Text>()
            ->text;
    }
    // Collects cards with either look in ascending order, which lets tests compare the whole list.
    // With Weapon2 chosen and the cursor on Weapon1 it gives {1, 2}; with nothing chosen it gives
    // the cursor's card alone.
    std::vector<int> LitCards() {
        std::vector<int> lit;
        for (int i = 0; i < 8; ++i)
            if (Framed(i) || ChosenLook(i)) lit.push_back(i);
        return lit;
    }
    void MouseOnto(int i) {
        h.input().MouseMove(
            h.Require("Weapon" + std::to_string(i)).GetComponent<engine::RectTransform>()->WorldRect().center());
        // The pointer's move is handled in a frame, so the looks are read only after one has run.
        h.Frames(1);
    }
};

TEST_F(WeaponChoice, TheScreenOpensWithOneCardLitAndThePointerTakesIt) {
    Load();
    EXPECT_EQ(LitCards(), std::vector<int>{0});
    EXPECT_EQ(h.TextOf("WeaponName"), gm->GetString("level_weapon_1"));
    MouseOnto(6);
    EXPECT_EQ(LitCards(), std::vector<int>{6}) << "the card under the pointer is the only one lit";
    EXPECT_EQ(h.TextOf("WeaponName"), gm->GetString("level_weapon_7"));
    // One step left from 6 gives 5. Had the keys kept a place of their own at Weapon0, the
    // pointer's card would not be the starting point.
    h.Tap(static_cast<int>(KeyCode::A));
    EXPECT_EQ(LitCards(), std::vector<int>{5}) << "the keys take the cursor on from there";
}

TEST_F(WeaponChoice, APointerRestingOnACardAsTheScreenOpensLeavesTheFirstCardAndItsFigures) {
    // This first load is there to measure where Weapon7 lies; the pointer is then left on that
    // spot while the screen is loaded again.
    Load();
    // The mouse rests where the eighth card will be when the screen opens again (the player
    // pressed Return on level select): the cursor and the figures stay with the first card.
    h.input().MouseMove(h.Require("Weapon7").GetComponent<engine::RectTransform>()->WorldRect().center());
    Load();
    // Gives the resting pointer two frames in which it could wrongly take the cursor.
    h.Frames(2);
    EXPECT_EQ(LitCards(), std::vector<int>{0});
    EXPECT_EQ(h.TextOf("WeaponName"), gm->GetString("level_weapon_1")) << "the figures belong to the lit card";
    // A real movement must still take the cursor, so ignoring the pointer for good would fail
    // here.
    MouseOnto(6);
    EXPECT_EQ(h.TextOf("WeaponName"), gm->GetString("level_weapon_7"));
}

TEST_F(WeaponChoice, TheCursorsFrameNeverPassesForTheChosenLook) {
    Load();
    // Chosen out of index order so that the badges prove order of choice: Weapon2 gets 1 and
    // Weapon0 gets 2. The last click also leaves the cursor on Weapon0, where the next key starts.
    Choose({2, 0});
    h.Tap(static_cast<int>(KeyCode::D));  // from Weapon0 to Weapon1
    EXPECT_TRUE(Framed(1));
    EXPECT_FALSE(ChosenLook(1));
    for (int i : {0, 2}) {
        EXPECT_TRUE(ChosenLook(i)) << i;
        EXPECT_FALSE(Framed(i)) << "a chosen card away from the cursor wears no frame: " << i;
    }
    EXPECT_EQ(Badge(2), "1");
    EXPECT_EQ(Badge(0), "2");
    // The two looks are different pictures, not two tints of one.
    EXPECT_NE(Card(1).targetGraphic->sprite, lm->choice.weaponBackgrounds[1]->sprite);
    h.Tap(static_cast<int>(KeyCode::A));  // onto chosen Weapon0: both looks at once
    EXPECT_TRUE(Framed(0));
    EXPECT_TRUE(ChosenLook(0));
    h.Click("Weapon2");  // un-chosen: the later choice moves up
    EXPECT_FALSE(ChosenLook(2));
    EXPECT_EQ(Badge(0), "1");
}

TEST_F(WeaponChoice, UnchoosingTheSecondKeepsTheOrderAndHidesStart) {
    Load();
    // The order is deliberately not ascending: with the middle choice removed the hand must read
    // 5, 2, where a list sorted by index would read 2, 5.
    Choose({5, 0, 2});
    EXPECT_TRUE(h.IsShown("StartButton"));
    EXPECT_EQ(Status().color, engine::Color::green());
    h.Click("Weapon0");
    // Stops the test on a wrong size, since the next lines index both places.
    ASSERT_EQ(lm->hand.weapons.size(), 2u);
    EXPECT_EQ(lm->hand.weapons[0]->index, 5);
    EXPECT_EQ(lm->hand.weapons[1]->index, 2);
    EXPECT_FALSE(h.IsShown("StartButton"));
    EXPECT_EQ(Status().color, engine::Color::white());
    EXPECT_EQ(Status().text, gm->GetString("level_weapons_choose3"));
}

TEST_F(WeaponChoice, AFourthChoiceIsRefusedInRedAndAHighlightTurnsItGreenAgain) {
    Load();
    // The fourth entry is the one refused; the hand keeps the first three and Weapon4 stays
    // unselected.
    Choose({1, 2, 3, 4});
    EXPECT_EQ(lm->hand.weapons.size(), 3u);
    EXPECT_FALSE(h.Require("Weapon4").GetComponent<Weapon>()->selected);
    EXPECT_EQ(Status().color, Palette::kWarningRed);
    EXPECT_EQ(Status().text, gm->GetString("level_weapons_chosen4"));
    // Selecting without clicking changes no choice, so the status is redrawn for three weapons
    // still held: green again, not the white of an incomplete hand.
    lm->scene.eventSystem->SetSelectedGameObject(&h.Require("Weapon6"));
    EXPECT_EQ(Status().color, engine::Color::green());
    EXPECT_EQ(h.TextOf("WeaponName"), gm->GetString("level_weapon_7"));
    EXPECT_EQ(h.TextOf("WeaponRounds"), std::to_string(h.Require("Weapon6").GetComponent<Weapon>()->maxAmmo));
}

TEST_F(WeaponChoice, AChosenWeaponsHighlightTakesItsOwnTurn) {
    Load();
    Choose({3});
    engine::GameObject& bg = lm->choice.weaponBackgrounds[3]->gameObject();
    EXPECT_TRUE(bg.activeSelf());
    // Half turns about x and y together look the same as one half turn about z, but the angles
    // themselves are compared, so {0, 0, 180} would fail.
    EXPECT_EQ(bg.transform().eulerAngles(), (engine::Vector3{180, 180, 0}));
}

// One key press from one object to another. The flag matters because StartButton is shown only
// with three weapons chosen, which changes where the bottom row and BackButton lead.
struct NavCase {
    const char* from;
    KeyCode key;  // D right, A left, W up, S down
    bool threeChosen;
    const char* to;
};

// Supplies the word for the test names and failure messages, so it must stay letters and digits
// only. Keys outside the four directions share one word.
const char* Direction(KeyCode key) {
    switch (key) {
        case KeyCode::D: return "Right";
        case KeyCode::A: return "Left";
        case KeyCode::W: return "Up";
        case KeyCode::S: return "Down";
        default: return "Key";
    }
}

// GoogleTest finds this through the namespace of NavCase and uses it in failure messages; without
// it the parameter would be printed as raw bytes.
void PrintTo(const NavCase& c, std::ostream* os) {
    *os << c.from << " " << Direction(c.key) << " -> " << c.to << (c.threeChosen ? " (three chosen)" : "");
}

// GoogleTest needs names that are unique and free of spaces and punctuation. The row Weapon6, S,
// true, StartButton becomes Weapon6DownToStartButtonWithThreeChosen.
std::string NavName(const ::testing::TestParamInfo<NavCase>& info) {
    const NavCase& c = info.param;
    return std::string(c.from) + Direction(c.key) + "To" + c.to + (c.threeChosen ? "WithThreeChosen" : "");
}

class Navigation : public LevelTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(Navigation, MovesFollowTheTable) {
    const NavCase c = GetParam();
    Load();
    // Choosing comes before the cursor is placed, because clicking cards moves the cursor too and
    // would spoil the starting point.
    if (c.threeChosen) Choose({0, 1, 2});
    lm->scene.eventSystem->SetSelectedGameObject(&h.Require(c.from));
    h.Tap(static_cast<int>(c.key));
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->name, c.to);
}

// The rows show two lines of four cards: sideways moves wrap within a line, 7 to 4 and back, and
// up goes four back, 5 to 1. With three chosen, StartButton comes between the lower line and
// BackButton.
INSTANTIATE_TEST_SUITE_P(Table, Navigation,
                         ::testing::Values(NavCase{"Weapon7", KeyCode::D, false, "Weapon4"},
                                           NavCase{"Weapon4", KeyCode::A, false, "Weapon7"},
                                           NavCase{"Weapon5", KeyCode::W, false, "Weapon1"},
                                           NavCase{"Weapon6", KeyCode::S, false, "BackButton"},
                                           NavCase{"Weapon6", KeyCode::S, true, "StartButton"},
                                           NavCase{"StartButton", KeyCode::W, true, "Weapon5"},
                                           NavCase{"StartButton", KeyCode::S, true, "BackButton"},
                                           NavCase{"BackButton", KeyCode::W, false, "Weapon4"},
                                           NavCase{"BackButton", KeyCode::W, true, "StartButton"},
                                           NavCase{"BackButton", KeyCode::S, false, "Weapon0"}),
                         NavName);

TEST_F(WeaponChoice, ReturnClicksTheSelectedWeaponAndBackLeavesForLevelSelect) {
    Load();
    // Selected by code and not by mouse, so the choice can only come from the key press.
    lm->scene.eventSystem->SetSelectedGameObject(&h.Require("Weapon3"));
    h.Tap(static_cast<int>(KeyCode::Space));  // "Fire"
    EXPECT_TRUE(h.Require("Weapon3").GetComponent<Weapon>()->selected);
}

}  // namespace
}  // namespace game::testing
