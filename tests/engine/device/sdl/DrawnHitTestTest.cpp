// The pointer is tested against the UI list the renderer drew, reused until the hierarchy
// changes: an element switched off or destroyed since is never hit (nor read after it is gone).
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/device/sdl/SdlFixture.h"

namespace engine::testing {
namespace {

class DrawnHitTest : public SdlDeviceTest {
protected:
    GameObject* button = nullptr;
    GameObject* cover = nullptr;
    void Build() {
        build = [&](Scene& s) {
            AddCamera(s);
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>();
            button = &s.CreateObject("Button", &canvas.transform());
            button->AddComponent<RectTransform>().sizeDelta = {400, 200};
            button->AddComponent<Image>().color = Color{1, 0, 0, 1};
            cover = &s.CreateObject("Cover", &canvas.transform());
            cover->AddComponent<RectTransform>().sizeDelta = {100, 100};
            cover->AddComponent<Image>().color = Color{0, 0, 1, 1};
            cover->SetActive(false);
        };
        ASSERT_NO_FATAL_FAILURE(Open());
        Frames(1);
    }
    static constexpr Vector2 kCentre{960, 540};
};

TEST_F(DrawnHitTest, FindsWhatWasDrawn) {
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_EQ(EventSystem::RaycastTop(kCentre), button);
    EXPECT_EQ(EventSystem::RaycastTop({100, 100}), nullptr);
}

TEST_F(DrawnHitTest, AnElementSwitchedOnOrOffSinceCountsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Build());
    cover->SetActive(true);
    EXPECT_EQ(EventSystem::RaycastTop(kCentre), cover) << "on top, though not drawn yet";
    button->SetActive(false);
    cover->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTop(kCentre), nullptr);
}

TEST_F(DrawnHitTest, ADestroyedElementIsNeverHit) {
    ASSERT_NO_FATAL_FAILURE(Build());
    Object::Destroy(*button);
    Frames(1);  // gone at the end of the frame, after the list was drawn
    EXPECT_EQ(EventSystem::RaycastTop(kCentre), nullptr);
}

}  // namespace
}  // namespace engine::testing
