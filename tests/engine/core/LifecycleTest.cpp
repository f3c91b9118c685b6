/*
 * Runs a real engine through scene loads and single frames and checks when objects wake, start,
 * update, switch on and off, move, get copied and disappear. A typical test puts its objects into
 * the fixture's build callback, calls Load, which registers the scene and runs that callback, then
 * steps frames and looks at the outcome. Recorder components write to one shared journal, so both
 * the order and the number of callbacks can be read from it. The callback must be set before Load.
 * Raw pointers taken inside it are good only while their object lives.
 */
#include <algorithm>

#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

// Matches whole entries, label included, so "a:Start" does not count the start of a recorder with
// another label. The cast lets the result be compared with plain int literals.
int CountOf(const std::vector<std::string>& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

class Lifecycle : public CoreTest {};

TEST_F(Lifecycle, BuilderFieldsAreSetBeforeAwakeAndStartPrecedesFirstUpdateOnce) {
    build = [&](Scene& s) {
        // AddComponent must not wake the component by itself: with the journal still null, Log
        // would drop the Awake entry and the first check below would fail.
        auto& r = s.CreateObject("A").AddComponent<Recorder>();
        r.journal = &journal;  // set after AddComponent: Awake must still see it
        r.label = "a";
    };
    Load();
    // Comparing the whole journal also shows that loading does not run Start, which waits for the
    // first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(3);
    EXPECT_EQ(CountOf(journal, "a:Start"), 1);
    EXPECT_EQ(CountOf(journal, "a:Update"), 3);
    auto start = std::find(journal.begin(), journal.end(), "a:Start");
    auto firstUpdate = std::find(journal.begin(), journal.end(), "a:Update");
    // A missing entry would make find return the end, which could pass this comparison by
    // accident. The two counts above rule that out.
    EXPECT_LT(start, firstUpdate);
}

TEST_F(Lifecycle, InactiveObjectsNeitherWakeNorStartUntilActivated) {
    GameObject* tmpl = nullptr;
    build = [&](Scene& s) {
        tmpl = &s.CreateTemplate("T");
        tmpl->AddComponent<Recorder>().journal = &journal;
    };
    Load();
    Frames(2);
    // Two frames have passed, so neither the load nor the updates reached the inactive object.
    EXPECT_TRUE(journal.empty());
    tmpl->SetActive(true);
    // Waking happens inside SetActive and not at the next frame, and OnEnable follows Awake
    // directly.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frames(1);
    // Start and the first Update fall in the same frame, with Update last.
    EXPECT_EQ(journal.back(), "r:Update");
    EXPECT_EQ(CountOf(journal, "r:Start"), 1);
}

TEST_F(Lifecycle, ActiveInHierarchyFollowsParents) {
    GameObject *parent = nullptr, *child = nullptr;
    build = [&](Scene& s) {
        parent = &s.CreateObject("P");
        child = &s.CreateObject("C", &parent->transform());
    };
    Load();
    parent->SetActive(false);
    // The object's own switch stays on when a parent goes off. Only the answer for the hierarchy
    // changes, and it is the one FindGameObject goes by.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(FindGameObject("C"), nullptr);
    EXPECT_EQ(FindGameObjectIncludingInactive("C"), child);
    parent->SetActive(true);
    EXPECT_EQ(FindGameObject("P/C"), child);
}

// The answer is cached per object: every change that can alter it, anywhere up the chain,
// must show at once (asked before and after each step, so a stale answer would be caught).
TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryChangeUpTheChain) {
    GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
    build = [&](Scene& s) {
        root = &s.CreateObject("Root");
        mid = &s.CreateObject("Mid", &root->transform());
        leaf = &s.CreateObject("Leaf", &mid->transform());
        other = &s.CreateObject("Other");
        other->SetActive(false);
    };
    Load();
    EXPECT_TRUE(leaf->activeInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(mid->activeInHierarchy());
    // Taking leaf out from under the inactive root turns it on again, since its own switch was
    // never off. Mid stays behind and stays inactive.
    leaf->transform().SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "a root of its own now";
    leaf->transform().SetParent(&other->transform());
    EXPECT_FALSE(leaf->activeInHierarchy()) << "under an inactive parent";
    other->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(other->activeInHierarchy());
    // Mid last answered false, so switching root back on has to clear the stored answers below it.
    root->SetActive(true);
    EXPECT_TRUE(mid->activeInHierarchy());
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer final : ComponentOf<Killer> {
        GameObject* target = nullptr;
        bool sawTargetAfterDestroy = false;
        void Update() override {
            // Only the first Update has a target. Later ones do nothing.
            if (!target) return;
            Object::Destroy(*target);
            // The Ref is made after Destroy and still finds the object, because Destroy only marks
            // it until the frame ends.
            sawTargetAfterDestroy = Ref<GameObject>(target).get() != nullptr;
            // Once the frame is over the raw pointer would lead to an object that is gone.
            target = nullptr;
        }
    };
    Killer* killer = nullptr;
    GameObject* victim = nullptr;
    build = [&](Scene& s) {
        victim = &s.CreateObject("Victim");
        victim->AddComponent<Recorder>().journal = &journal;
        killer = &s.CreateObject("Killer").AddComponent<Killer>();
        killer->target = victim;
    };
    Load();
    // Unlike the raw victim pointer, a Ref can be asked after the object is gone: it then tests
    // false. That is why only the Ref is used after the frame.
    Ref<GameObject> ref(victim);
    Frames(1);
    EXPECT_TRUE(killer->sawTargetAfterDestroy);  // still there within the frame
    EXPECT_FALSE(ref);                           // gone after it
    EXPECT_EQ(CountOf(journal, "r:OnDestroy"), 1);
    EXPECT_EQ(FindGameObject("Victim"), nullptr);
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObjectsAndRebuildsTheRestFromDefaults) {
    struct Counter final : ComponentOf<Counter> {
        int value = 0;
    };
    int builds = 0;
    build = [&](Scene& s) {
        ++builds;
        s.CreateObject("Local").AddComponent<Counter>();
        // The builder runs again at each load while the old Keeper lives on. Without this test the
        // second load would add another one.
        if (!FindGameObject("Keeper")) {
            auto& keeper = s.CreateObject("Keeper");
            keeper.AddComponent<Counter>();
            Object::DontDestroyOnLoad(keeper);
        }
    };
    Load("Level");
    FindGameObject("Local")->GetComponent<Counter>()->value = 5;
    FindGameObject("Keeper")->GetComponent<Counter>()->value = 7;
    // This only asks for the load. The scene is rebuilt at the end of the next frame, so code
    // after the call still sees the old one.
    SceneManager::LoadScene("Level");
    EXPECT_EQ(builds, 1);  // not before the frame ends
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(FindGameObject("Local")->GetComponent<Counter>()->value, 0);
    EXPECT_EQ(FindGameObject("Keeper")->GetComponent<Counter>()->value, 7);
    // One new Local and the one Keeper. A count of 3 would mean that the old Local survived or
    // that Keeper was made twice.
    EXPECT_EQ(FindGameObjectsWithTag("Untagged").size(), 2u);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");
}

TEST_F(Lifecycle, AsyncLoadReportsProgressThenCompletes) {
    int builds = 0;
    Load();
    // Registered after "Test", which has index 0, so its build index is 1, as checked at the end.
    SceneManager::Register("Other", [&](Scene& s) {
        ++builds;
        s.CreateObject("InOther");
    });
    auto op = SceneManager::LoadSceneAsync("Other");
    // Below any progress, so the first comparison also holds for a load still at 0.
    float last = -1;
    // The limit of 10 frames turns a load that never ends into a failed check and not a hang.
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        EXPECT_GE(op->progress, last);
        last = op->progress;
        Frames(1);
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Other");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
}

TEST_F(Lifecycle, AsyncLoadRisesThroughIntermediateProgressBeforeTheSceneSwitches) {
    Load();
    SceneManager::Register("Other", [](Scene& s) { s.CreateObject("InOther"); });
    auto op = SceneManager::LoadSceneAsync("Other");
    std::vector<float> seen;  // progress after each frame, while the old scene still runs
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        Frames(1);
        // The frame that finishes the load has already switched scenes, so it must not reach the
        // name check or add its 1.0 to the list.
        if (op->isDone) break;
        EXPECT_EQ(SceneManager::activeSceneName(), "Test") << "switched before the load was ready";
        seen.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    ASSERT_FALSE(seen.empty()) << "the scene switched on the first frame: a loading screen never saw progress";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_LT(seen.front(), 0.9f) << "the first frame's progress is one step of the way, not all of it at once";
    // Counts frames, not distinct values: the load must still be below 0.9 after at least two of
    // them.
    const auto between = std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 0.9f; });
    EXPECT_GE(between, 2) << "progress should pass through several steps below 0.9";
}

TEST_F(Lifecycle, AsyncLoadHeldBackWaitsAtNinetyPercentUntilAllowed) {
    int builds = 0;
    Load();
    SceneManager::Register("Other", [&](Scene&) { ++builds; });
    auto op = SceneManager::LoadSceneAsync("Other");
    // Set before the first frame, so the load has no chance to switch scenes.
    op->allowSceneActivation = false;
    Frames(1);
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_LT(op->progress, 0.9f);
    // Twice the 10 frames the tests above allow for a whole load, so only the flag can be holding
    // it back.
    Frames(20);
    EXPECT_NEAR(op->progress, 0.9f, 1e-5f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(SceneManager::activeSceneName(), "Test");
    op->allowSceneActivation = true;
    // All that is left is the switch itself, so one frame is enough.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Other");
}

// Points at a child object and at itself, both inside the hierarchy being copied. A plain copy of
// the fields would still point into the template. Map returns the counterpart to assign, while
// Remap changes the pointer in place.
struct Holder final : ComponentOf<Holder> {
    GameObject* child = nullptr;
    Holder* self = nullptr;
    void RemapReferences(const ObjectMap& map) override {
        child = map.Map(child);
        map.Remap(self);
    }
};

TEST_F(Lifecycle, InstantiateCopiesTheHierarchyAndRemapsInnerReferences) {
    GameObject* tmpl = nullptr;
    build = [&](Scene& s) {
        tmpl = &s.CreateTemplate("Enemy");
        tmpl->tag = "Enemy";
        auto& body = s.CreateObject("Body", &tmpl->transform());
        body.transform().SetLocalPosition({0, 1, 0});
        auto& h = tmpl->AddComponent<Holder>();
        h.child = &body;
        h.self = &h;
    };
    Load();
    GameObject& copy = Object::Instantiate(*tmpl, {3, 4, 0}, {0, 0, 90});
    EXPECT_FALSE(copy.activeSelf());  // a copy of an inactive template stays inactive
    copy.SetActive(true);
    auto* h = copy.GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->child, copy.Find("Body"));
    EXPECT_EQ(h->self, h);
    EXPECT_EQ(copy.tag, "Enemy");
    // Body sits at (0, 1, 0) in the copy. Turning that by 90 degrees about z gives (-1, 0, 0), and
    // adding the copy's place (3, 4, 0) gives (2, 4, 0).
    Vector3 childPos = copy.Find("Body")->transform().position();
    EXPECT_NEAR(childPos.x, 2, 1e-5);  // rotated 90 degrees about the copy's origin
    EXPECT_NEAR(childPos.y, 4, 1e-5);
    EXPECT_EQ(FindGameObjectsWithTag("Enemy").size(), 1u);  // the template itself is inactive
}

TEST_F(Lifecycle, FindByPathUnderAnObject) {
    GameObject* tile = nullptr;
    build = [&](Scene& s) {
        tile = &s.CreateObject("level_thumbnail");
        auto& score = s.CreateObject("Score", &tile->transform());
        s.CreateObject("Egg1", &score.transform());
    };
    Load();
    // A path searched from an object starts at its children and leaves out its own name, while the
    // search through the whole scene below starts with the root's name.
    ASSERT_NE(tile->Find("Score/Egg1"), nullptr);
    EXPECT_EQ(tile->Find("Score/Egg1")->name, "Egg1");
    EXPECT_EQ(tile->Find("Score/Egg2"), nullptr);
    EXPECT_NE(FindGameObject("level_thumbnail/Score/Egg1"), nullptr);
}

TEST(TransformMath, WorldPositionStaysWhenReparented) {
    Engine engine;
    SceneManager::Register("T", [](Scene&) {});
    engine.scenes().LoadNow("T");
    Scene& s = SceneManager::activeScene();
    auto& a = s.CreateObject("A");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalScale({2, 2, 1});
    auto& b = s.CreateObject("B");
    b.transform().SetPosition({12, 2, 0});
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().position().x, 12, 1e-5);
    // A sits at x = 10 with scale 2, so world x = 12 becomes (12 - 10) / 2 = 1 within it.
    EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-5);
    // The world size is kept as well: under a parent of scale 2, the local scale has to become 0.5
    // for the product to stay 1.
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);
}

}  // namespace
}  // namespace engine::testing
