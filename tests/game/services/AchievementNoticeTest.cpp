// The unlock notice: it comes in when a goal is first met, over any scene, and goes again.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "game/core/Achievement.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/level/LevelManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementNotice.h"
#include "game/services/AchievementTexts.h"
#include "game/services/AchievementsOf.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/UiGeometry.h"

namespace game {
namespace {

// Base for the notice tests on the bare game core. The notice and the achievement controller hang
// on the game manager, so the helpers look them up again at each call and no test carries a
// reference across Restart() or a scene change.
class Notice : public testing::GameCoreTest {
protected:
    AchievementNotice& notice() { return *gm().gameObject().GetComponent<AchievementNotice>(); }
    AchievementController& achievements() { return *AchievementsOf(gm()); }
    const Achievement& Record(const std::string& title) {
        // A negative index turns into a huge size_t here, so at() throws instead of reading
        // outside the list.
        return *achievements().achievements.at(
            static_cast<std::size_t>(achievements().AchievementIndexForTitle(title)));
    }
    // Gives the text of a named child of the notice's box. A missing box, child or Text component
    // gives "<missing>", so a comparison fails with a readable value instead of a null
    // dereference.
    std::string Shown(const char* child) {
        engine::GameObject* box = notice().box();
        engine::GameObject* o = box ? box->Find(child) : nullptr;
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<missing>";
    }
    /// Whether the notice's name is among what the screen draws this frame.
    bool Drawn() {
        // showing() is the notice's own word; this builds the draw list and looks for the Name
        // text in it, so a notice that believes it is up but is not drawn is caught.
        for (const auto& item : engine::UiDrawList::Build())
            if (item.kind == engine::UiDrawItem::Kind::Text && notice().box() &&
                item.object == notice().box()->Find("Name"))
                return true;
        return false;
    }
    float Lifetime() const {
        // One notice's whole stay: slide in, hold, slide out. It goes through
        // GameManager::instance because notice() is not const.
        const AchievementNotice& n = *GameManager::instance->gameObject().GetComponent<AchievementNotice>();
        return 2 * n.slideTime + n.holdTime;
    }
    // Seconds become frames at 60 to the second. The cast cuts fractions off, so one frame is
    // added to never stop short: 1.0 gives 61 frames.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
};

TEST_F(Notice, AGoalMetSlidesTheNoticeInWithTheNameAndItLeavesAgain) {
    EXPECT_FALSE(notice().showing());
    achievements().RecordProgress("level1", 1, false);
    Frames(1);
    ASSERT_TRUE(notice().showing());
    EXPECT_EQ(Shown("Name"), AchievementTexts::Name(Record("level1")));
    EXPECT_EQ(Shown("Heading"), gm().GetString("achievement_unlocked"));
    RunFor(notice().slideTime + 0.1f);
    EXPECT_FLOAT_EQ(notice().shown(), 1.0f) << "in place after its slide";
    EXPECT_TRUE(Drawn());
    // The slide in is already over, so a whole lifetime more leaves room to spare for the hold and
    // the slide out.
    RunFor(Lifetime());
    EXPECT_FALSE(notice().showing());
    EXPECT_FALSE(notice().box()->activeInHierarchy());
    EXPECT_FALSE(Drawn());
}

TEST_F(Notice, ProgressShortOfTheGoalShowsNothingAndTheLastStepDoes) {
    const int goal = Record("enemy_police").goal;
    // Stops one step short of the goal, read from the record so that a changed goal does not break
    // the test.
    for (int i = 0; i < goal - 1; ++i) achievements().RecordProgress("enemy_police", 1, false);
    Frames(1);
    EXPECT_FALSE(notice().showing());
    achievements().RecordProgress("enemy_police", 1, false);
    Frames(1);
    EXPECT_TRUE(notice().showing());
    // The first notice has to be gone before the next step is counted, or the last check could not
    // tell it from a second one.
    RunFor(Lifetime());
    achievements().RecordProgress("enemy_police", 1, false);  // counting on past the goal
    Frames(1);
    EXPECT_FALSE(notice().showing()) << "once is enough";
}

TEST_F(Notice, TwoUnlocksTogetherShowOneAfterTheOther) {
    achievements().RecordProgress("level1", 1, false);
    achievements().RecordProgress("flame", 1, false);
    Frames(1);
    EXPECT_EQ(Shown("Name"), AchievementTexts::Name(Record("level1")));
    // The notice on screen is not counted as waiting, so two unlocks leave one.
    EXPECT_EQ(notice().waiting(), 1u);
    RunFor(Lifetime());
    EXPECT_TRUE(notice().showing());
    EXPECT_EQ(Shown("Name"), AchievementTexts::Name(Record("flame")));
}

TEST_F(Notice, AnUnlockSentAgainAfterARestartShowsNoNotice) {
    achievements().RecordProgress("level1", 1, false);
    // Saved before Restart(), so that the next RecordProgress meets a goal already reached and not
    // a fresh one.
    gm().saveLoad->PerformAutoSave();
    Restart();
    achievements().RecordProgress("level1", 1, false);  // the services hear of it again
    Frames(1);
    EXPECT_FALSE(notice().showing());
}

TEST_F(Notice, ADelayedUnlockShowsWithTheOthersAtTheEndOfTheLevel) {
    // The last argument set to true holds the unlock back until ProcessAwardQueue(); the other
    // tests pass false and see the notice on the next frame.
    achievements().RecordProgress("level1", 1, true);
    Frames(1);
    EXPECT_FALSE(notice().showing());
    achievements().ProcessAwardQueue();
    Frames(1);
    EXPECT_TRUE(notice().showing());
}

TEST_F(Notice, APauseDoesNotHoldItAndASceneChangeDoesNotCutItShort) {
    achievements().RecordProgress("level1", 1, false);
    Frames(1);
    engine::Time::SetTimeScale(0);  // what the pause menu does
    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_TRUE(notice().showing()) << "still there over the new scene";
    EXPECT_TRUE(Drawn());
    // With the time scale at 0 the notice still has to run out, so its slide and hold must count
    // unscaled time.
    RunFor(Lifetime());
    // The scale is shared by the whole engine, so it is put back before the test ends. The checks
    // since it was set are EXPECTs, which do not return early and skip this.
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(notice().showing());
}

TEST_F(Notice, AHoldKeepsUnlocksWaitingSendsAShowingOneOutAndEndsWithTheScene) {
    achievements().RecordProgress("level1", 1, false);
    RunFor(notice().slideTime + 0.1f);
    ASSERT_FLOAT_EQ(notice().shown(), 1.0f);
    notice().Hold();
    // Time for the slide out only, with no holdTime in it: the notice has to break off its stay.
    RunFor(notice().slideTime + 0.1f);
    EXPECT_FALSE(notice().showing()) << "a held notice leaves at once instead of staying its time";
    achievements().RecordProgress("flame", 1, false);
    RunFor(1.0f);
    EXPECT_FALSE(notice().showing()) << "a new unlock waits while held";
    EXPECT_EQ(notice().waiting(), 1u);
    notice().Release();
    Frames(1);
    ASSERT_TRUE(notice().showing());
    EXPECT_EQ(Shown("Name"), AchievementTexts::Name(Record("flame")));
    // Lets this notice run out, so that the next part starts with nothing on screen.
    RunFor(Lifetime());

    notice().Hold();
    achievements().RecordProgress("alien", 1, false);
    RunFor(1.0f);
    EXPECT_FALSE(notice().showing());
    // Release() is not called this time: the scene change alone has to end the hold and let the
    // waiting unlock in.
    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_FALSE(notice().held()) << "a scene change lets go";
    EXPECT_TRUE(notice().showing());
}

// ---- Over a level, at every window size ----

class NoticeOverALevel : public ::testing::TestWithParam<engine::testing::WindowSize> {
protected:
    // Built at the window size of the test's parameter, before the constructor body registers the
    // scenes.
    engine::testing::Harness h{{.width = GetParam().width, .height = GetParam().height, .loadSounds = false}};
    NoticeOverALevel() {
        engine::Debug::SetDevelopmentBuild(false);
        RegisterGameScenes();
    }
};

TEST_P(NoticeOverALevel, ComesInPlaceOnTheScreenAndLetsShotsThrough) {
    h.LoadScene("LevelScene");
    h.Frames(2);
    GameManager& gm = *GameManager::instance;
    auto& notice = *gm.gameObject().GetComponent<AchievementNotice>();
    AchievementsOf(gm)->RecordProgress("flame", 1, false);
    h.RunFor(notice.slideTime + 0.2f);
    ASSERT_TRUE(notice.showing());
    ASSERT_FLOAT_EQ(notice.shown(), 1.0f);
    // Measured only once shown() is 1, since during the slide the box is not yet in its place.
    const engine::Rect box = engine::testing::ScreenRect(*notice.box());
    EXPECT_TRUE(engine::testing::Inside(box, engine::testing::ScreenArea(GetParam()))) << box;
    for (const char* part : {"Trophy", "Heading", "Name"})
        EXPECT_TRUE(engine::testing::Inside(engine::testing::ScreenRect(*notice.box()->Find(part)), box)) << part;
    const engine::UiDrawItem* hit = engine::UiDrawList::HitTest(box.center());
    // Hitting nothing passes, and so does hitting something of the level; only the box or a child
    // of it would mean the notice swallows clicks.
    EXPECT_TRUE(!hit || !hit->object->transform().IsChildOf(notice.box()->transform()))
        << "a click on the notice reaches the level";
    h.RunFor(notice.holdTime + notice.slideTime + 0.1f);
    EXPECT_FALSE(notice.showing());
}

TEST_P(NoticeOverALevel, WaitsWhileTheCountdownAndTheResultShowAndComesInOverLevelSelect) {
    h.LoadScene("LevelScene");
    h.Frames(2);
    auto& lm = h.Find<LevelManager>();
    for (const char* w : {"Weapon0", "Weapon1", "Weapon2", "StartButton"}) h.Click(w);
    h.Frames(2);
    GameManager& gm = *GameManager::instance;
    auto& notice = *gm.gameObject().GetComponent<AchievementNotice>();
    AchievementsOf(gm)->RecordProgress("flame", 1, false);
    h.RunFor(2.0f);
    EXPECT_FALSE(notice.showing()) << "not over the countdown card";
    // Some 6.5 seconds after the start button in all, by which time the countdown is over and the
    // waiting notice has come in.
    h.RunFor(4.5f);
    EXPECT_TRUE(notice.showing()) << "in once play has begun";
    // A full lifetime clears the first notice, so one seen later can only be the unlock made at
    // the result.
    h.RunFor(notice.holdTime + 2 * notice.slideTime);
    lm.GameOver();
    AchievementsOf(gm)->RecordProgress("marksmen", 1, false);
    h.RunFor(15.0f);
    EXPECT_FALSE(notice.showing()) << "not over the result";
    lm.BackToLevelSelect();
    h.RunFor(1.0f);
    EXPECT_TRUE(notice.showing());
}

/// What the notice covers on the screens under it: texts and buttons (their boxes), by name.
std::vector<std::string> CoveredBy(const AchievementNotice& notice) {
    // Walks the draw list and keeps what overlaps the notice's box, leaving out the notice's own
    // parts. Names come back with their text, so a failed comparison says what was covered; an
    // empty list means the notice is clear.
    std::vector<std::string> covered;
    const engine::Rect box = engine::testing::ScreenRect(*notice.box());
    const engine::Rect window{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    for (const engine::UiDrawItem& item : engine::UiDrawList::Build()) {
        if (!item.object || item.object->transform().IsChildOf(notice.box()->transform())) continue;
        const bool text = item.kind == engine::UiDrawItem::Kind::Text && !item.text.empty();
        const auto* button = item.object->GetComponent<engine::Button>();
        // Only the graphic a usable button has as its target counts as its face. A button that
        // takes in the whole window is left out, because the notice would overlap it wherever it
        // stood.
        const bool face = button && button->isActiveAndEnabled() && !engine::testing::Inside(window, item.screenRect) &&
                          static_cast<const engine::Graphic*>(button->targetGraphic.get()) == item.graphic;
        if ((text || face) && engine::testing::Overlaps(engine::UiDrawList::TextRect(item), box))
            covered.push_back(item.object->name + (text ? " \"" + item.text + "\"" : ""));
    }
    return covered;
}

TEST_P(NoticeOverALevel, EarnedAtTheResultItComesInOverTheWeaponChoiceAfterTryAgainClearOfItsTitleAndButtons) {
    h.LoadScene("LevelScene");
    h.Frames(2);
    for (const char* w : {"Weapon0", "Weapon1", "Weapon2", "StartButton"}) h.Click(w);
    // Long enough to be past the countdown, so GameOver() ends a run that has begun.
    h.RunFor(7.0f);
    h.Find<LevelManager>().GameOver();
    AchievementsOf(*GameManager::instance)->RecordProgress("marksmen", 1, false);
    ASSERT_TRUE(h.RunUntil([&] { return h.Find<LevelManager>().tally.gameOverScoreCalculated; }, 20));
    h.Click("TryAgainButton");
    auto& notice = *GameManager::instance->gameObject().GetComponent<AchievementNotice>();
    // Comparing with exactly 1 works because the slide ends on that value; a notice that never
    // gets in place fails after 3 seconds.
    ASSERT_TRUE(h.RunUntil([&] { return notice.showing() && notice.shown() == 1.0f; }, 3));
    // Without the weapon choice on screen, the empty list below would prove nothing.
    ASSERT_TRUE(h.IsShown("Weapon0")) << "the weapon choice of the new try";
    EXPECT_EQ(CoveredBy(notice), std::vector<std::string>{});
    EXPECT_TRUE(
        engine::testing::Inside(engine::testing::ScreenRect(*notice.box()), engine::testing::ScreenArea(GetParam())));
}

// Runs each NoticeOverALevel test once for every size in kPanelWindowSizes, with the size in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Windows, NoticeOverALevel, ::testing::ValuesIn(engine::testing::kPanelWindowSizes),
                         engine::testing::WindowSizeName);

}  // namespace
}  // namespace game
