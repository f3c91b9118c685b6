#pragma once
// The match's egg splats, drawn over both players' halves of the screen. The splat controller
// sits on the whole-screen UI camera, which draws nothing of the world (each half is a player's
// camera); its splat places and eggs are world objects that no camera shows. Each frame this
// component puts a picture of every shown splat where the UI camera sees it, and of every egg
// in flight on its way there: from the thrower, as the player whose half shows it sees it, to
// its splat.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Egg;
class Splats;

class MatchSplatOverlay final : public engine::ComponentOf<MatchSplatOverlay> {
public:
    Splats* splats = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Camera* player1Camera = nullptr;
    engine::Camera* player2Camera = nullptr;
    /// Holders of the pictures: splats below, eggs above them.
    engine::GameObject* splatLayer = nullptr;
    engine::GameObject* eggLayer = nullptr;

    void LateUpdate() override;

    /// Where a thrower at `world` appears on the screen: in the half that shows it, else at the
    /// edge of the nearer half.
    engine::Vector2 ThrowerOnScreen(engine::Vector3 world) const;
    int shownEggs() const { return shownEggs_; }

private:
    struct Flight {
        const Egg* egg = nullptr;
        engine::Vector2 from;
        float distance = 0;
    };
    engine::Image& Picture(engine::GameObject& layer, std::vector<engine::Image*>& pool, std::size_t i);
    void Place(engine::Image& image, engine::Vector2 centre, engine::Vector2 size) const;
    float PixelsPerUnit() const;

    std::vector<engine::Image*> splatPictures_;
    std::vector<engine::Image*> eggPictures_;
    std::vector<Flight> flights_;
    int shownEggs_ = 0;
};

}  // namespace game
