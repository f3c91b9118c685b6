#pragma once
// The objects of a play scene that its controller talks to, whichever the mode (filled by the
// scene builder).
namespace engine {
class AudioSource;
class EventSystem;
class GameObject;
}  // namespace engine

namespace game {

struct PlayScene {
    engine::EventSystem* eventSystem = nullptr;
    engine::GameObject* background = nullptr;
    /// The music, and the source of the effects (shots, the crate, the count-up).
    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* secondaryAudioSource = nullptr;
    /// The object carrying the screen wipe's weapon record.
    engine::GameObject* screenWipe = nullptr;
};

}  // namespace game
