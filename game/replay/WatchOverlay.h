#pragma once
// The band over a watched replay: "Replay" with the speed or "Paused", and the keys that steer
// the watching. It lives among the kept objects, above the run's own screens, and takes no
// pointer hits (the run's recorded clicks land where they landed).
namespace engine {
class GameObject;
}

namespace game::replay {

class WatchOverlay final {
public:
    WatchOverlay() = delete;
    static engine::GameObject& Create();
    static void Update(engine::GameObject* overlay, bool paused, bool ended, int speed);
};

}  // namespace game::replay
