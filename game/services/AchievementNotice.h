#pragma once
// The short notice that slides in from the top of the screen when an achievement is earned,
// over whatever scene is showing (a level included), holds for a moment and slides back out.
// It stands where it covers none of the screen's titles, texts and buttons (below the top, at
// the bottom, or in a top corner), coming in from the nearer edge.
// Unlocks that come together show one after the other. It runs on unscaled time, so a paused
// level does not hold it on the screen. A level holds notices back while its countdown and its
// result show, so they never cover those; they come in once it lets go or the scene changes. Lives on the persistent game manager object, and its
// picture hangs under that object, so a scene change does not cut it short.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
struct AudioClip;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Achievement;

class AchievementNotice final : public engine::ComponentOf<AchievementNotice> {
public:
    /// Seconds to slide in, and again to slide out.
    float slideTime = 0.35f;
    /// Seconds it stays in place.
    float holdTime = 2.8f;
    /// Over the scenes' canvases and the services screens.
    int sortingOrder = 150;
    /// Played as each notice comes in.
    const engine::AudioClip* unlockSound = nullptr;

    /// The notice of the running game (on the game manager's object), or null.
    static AchievementNotice* Find();

    /// Queues the notice for `a`, with its name in the current language.
    void Show(const Achievement& a);
    /// Keeps queued notices waiting, and sends one that is showing on its way out, until Release
    /// or the next scene change.
    void Hold();
    void Release();
    bool held() const { return held_; }

    void Update() override;
    void OnDestroy() override;

    /// A notice is on its way in, in place or on its way out.
    bool showing() const { return showing_; }
    /// Notices waiting behind the one showing.
    std::size_t waiting() const { return queue_.size(); }
    /// How far the showing notice has come in: 0 out of sight, 1 in place.
    float shown() const;
    /// The notice's box (tests look inside), once one has been shown.
    engine::GameObject* box() const { return box_.get(); }

    /// Shows the notice for `a` at once, in place (where a notice coming in now would stand),
    /// without waiting for its turn or sliding: the layout walk looks at it over each screen.
    void ShowInPlace(const Achievement& a);
    /// Takes a notice that is showing away at once, and forgets those waiting.
    void Clear();

private:
    void Build();
    void Begin();
    /// Picks where the next notice stands: the first place that covers no text or button of the
    /// screens under it, else the one that covers least.
    void ChooseSlot();
    /// The screen rectangles of the texts and buttons shown under the notice.
    std::vector<engine::Rect> Obstacles() const;
    void Place(float in);

    std::deque<std::string> queue_;
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> box_;
    engine::Ref<engine::RectTransform> boxRect_;
    engine::Ref<engine::Text> heading_;
    engine::Ref<engine::Text> name_;
    float elapsed_ = 0;
    bool showing_ = false;
    bool held_ = false;
    int sceneChange_ = 0;
    /// Index of the place the notice stands at.
    int slot_ = 0;
};

}  // namespace game
