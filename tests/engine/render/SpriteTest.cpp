/*
 * Checks how sprites are loaded from SVG files and how their renderers become a sorted draw list.
 * The SpriteFiles fixture writes a temporary resources folder, points the global resource root at
 * it and records warnings, so its tests can load good, aliased, missing and damaged files. The
 * later tests use in-memory sprites from MakeSprite and check world bounds, mirroring, draw order
 * and which renderers are left out. The resource root, sprite library and debug sink are shared by
 * the whole process, so the fixture must put them back.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

/// A resources folder of its own, with a few SVG files, and a record of warnings.
class SpriteFiles : public RenderTest {
protected:
    std::filesystem::path dir;
    std::string oldRoot;
    std::vector<std::string> warnings;

    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("coopshot_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "art" / "levels");
        Write("art/box.svg", R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 50">)"
                             "<rect width='200' height='50'/></svg>");
        // This file has no viewBox, so the size must come from width and height; it also mixes
        // quote styles and a px suffix with a bare number.
        Write("art/sized.svg", R"(<svg width="130px" height='140' xmlns="http://www.w3.org/2000/svg"></svg>)");
        Write("art/broken.svg", "<svg viewBox=\"0 0 -5 nope\"></svg>");
        Write("art/levels/meadow.svg", R"(<svg viewBox="0 0 3556 1000"></svg>)");
        Write("sprites.json", R"({"aliases": {"Images/Levels/": "art/levels/"}})");
        // The old root has to be read before SetRoot replaces it. Clearing the library afterwards
        // drops sprites, and remembered failures, from an earlier root.
        oldRoot = Resources::root();
        Resources::SetRoot(dir.string());
        SpriteLibrary::Clear();
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        Debug::SetSink([this](Debug::Level level, const std::string& line) {
            if (level == Debug::Level::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override {
        // Undoes the global changes before deleting the folder, so later tests see neither a
        // dangling sink nor sprites whose files are gone.
        Debug::SetSink(nullptr);
        Resources::SetRoot(oldRoot);
        SpriteLibrary::Clear();
        std::filesystem::remove_all(dir);
    }
    // The parent folder must already exist, as an ofstream creates files but not directories. The
    // temporary stream closes at the end of the statement, so the text is on file before a test
    // loads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

TEST_F(SpriteFiles, SizeComesFromTheViewBoxOrTheWidthAndHeight) {
    SpriteRef box = SpriteLibrary::Load("art/box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, (Vector2{200, 50}));
    // A world unit is 100 pixels, so 200 x 50 pixels gives 2 x 0.5 units.
    EXPECT_EQ(box->worldSize(), (Vector2{2, 0.5f}));
    EXPECT_EQ(box->name, "box");
    EXPECT_EQ(SpriteLibrary::Load("art/box.svg"), box);  // cached, extension optional
    SpriteRef sized = SpriteLibrary::Load("art/sized");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->size, (Vector2{130, 140}));
}

TEST_F(SpriteFiles, AliasedResourcePathsFindTheArtFolder) {
    // The alias swaps the prefix Images/Levels/ for art/levels/, and the extension is then added:
    // the result is art/levels/meadow.svg.
    SpriteRef level = SpriteLibrary::Load("Images/Levels/meadow");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->file, (dir / "art/levels/meadow.svg").string());
    EXPECT_EQ(level->size, (Vector2{3556, 1000}));
}

TEST_F(SpriteFiles, MissingOrDamagedFilesGiveNullAndOneWarningNamingTheFile) {
    // The failure is remembered, so asking again gives null without a second warning. Three loads
    // therefore leave two warnings, one per file.
    EXPECT_EQ(SpriteLibrary::Load("art/nothing_here"), nullptr);
    EXPECT_EQ(SpriteLibrary::Load("art/nothing_here"), nullptr);
    EXPECT_EQ(SpriteLibrary::Load("art/broken"), nullptr);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("nothing_here.svg"), std::string::npos);
    EXPECT_NE(warnings[1].find("broken.svg"), std::string::npos);
}

std::shared_ptr<Sprite> MakeSprite(Vector2 size) {
    auto s = std::make_shared<Sprite>();
    s->name = "test";
    s->size = size;
    return s;
}

TEST_F(RenderTest, SpriteBoundsFollowPositionScaleAndParents) {
    SpriteRenderer* r = nullptr;
    build = [&](Scene& s) {
        auto& parent = s.CreateObject("Parent");
        parent.transform().SetLocalScale({2, 2, 1});
        parent.transform().SetPosition({1, 1, 0});
        auto& child = s.CreateObject("Child", &parent.transform());
        child.transform().SetLocalPosition({1, 0, 0});
        child.transform().SetLocalScale({-1, 0.5f, 1});  // mirrored, as enemies face left
        r = &child.AddComponent<SpriteRenderer>();
        r->sprite = MakeSprite({100, 200});
    };
    Load();
    Bounds b = r->bounds();
    // The child's local x of 1 is scaled by the parent's 2 and added to the parent's 1, giving 3.
    // Its local y of 0 leaves the parent's 1.
    EXPECT_FLOAT_EQ(b.center.x, 3);
    EXPECT_FLOAT_EQ(b.center.y, 1);
    EXPECT_FLOAT_EQ(b.size.x, 2);  // 1 world unit x |2 * -1|
    EXPECT_FLOAT_EQ(b.size.y, 2);  // 2 world units x 2 * 0.5
    auto items = RenderList::Collect();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].flipX);  // negative scale mirrors
    EXPECT_FALSE(items[0].flipY);
    // The left edge: centre 3 minus half the width of 2. Mirroring does not turn the rectangle
    // round; only flipX reports it.
    EXPECT_FLOAT_EQ(items[0].worldRect.x, 2);
}

TEST_F(RenderTest, RenderListSortsByOrderThenCreationAndSkipsHiddenOnes) {
    std::vector<SpriteRenderer*> rs;
    build = [&](Scene& s) {
        auto sprite = MakeSprite({100, 100});
        // Repeated orders test the tie-break. Sorted, -2 comes first (rs[3]), then the two zeros
        // as created (rs[1], rs[4]), then the two fives (rs[0], rs[2]).
        for (int order : {5, 0, 5, -2, 0}) {
            auto& r = s.CreateObject("R" + std::to_string(rs.size())).AddComponent<SpriteRenderer>();
            r.sprite = sprite;
            r.sortingOrder = order;
            rs.push_back(&r);
        }
        // From here on each renderer is left out for a different reason: zero alpha, a disabled
        // component, an inactive object and no sprite.
        auto& clear = s.CreateObject("Clear").AddComponent<SpriteRenderer>();
        clear.sprite = sprite;
        clear.color.a = 0;
        auto& off = s.CreateObject("Off").AddComponent<SpriteRenderer>();
        off.sprite = sprite;
        off.SetEnabled(false);
        auto& hidden = s.CreateObject("Hidden").AddComponent<SpriteRenderer>();
        hidden.sprite = sprite;
        hidden.gameObject().SetActive(false);
        s.CreateObject("NoSprite").AddComponent<SpriteRenderer>();
    };
    Load();
    auto items = RenderList::Collect();
    std::vector<const SpriteRenderer*> order;
    for (auto& i : items) order.push_back(i.renderer);
    EXPECT_EQ(order, (std::vector<const SpriteRenderer*>{rs[3], rs[1], rs[4], rs[0], rs[2]}));
}

}  // namespace
}  // namespace engine::testing
