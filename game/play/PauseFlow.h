#pragma once
// The pause menu, the confirm-exit dialog over it and the end of a play, as both play modes run
// them: pausing stops the clock, shows the menu over its shade and holds every sound; resuming
// lets them all go on; leaving stops what waited and clears the play in progress.
#include "engine/audio/SoundPause.h"

namespace engine {
class EventSystem;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PlaySession;

/// The scene's pause menu and the confirm-exit dialog (filled by the scene builder).
struct PauseScreens {
    engine::GameObject* pauseMenu = nullptr;
    /// The shade under the pause menu.
    engine::GameObject* overlay = nullptr;
    engine::GameObject* confirmExitMenu = nullptr;
    engine::GameObject* pauseMenuContinueButton = nullptr;
    engine::Text* quitText = nullptr;
    engine::Text* continueText = nullptr;
    engine::GameObject* confirmExitNoButton = nullptr;
    engine::Text* confirmText = nullptr;
};

class PauseFlow {
public:
    PauseScreens screens;

    /// Play stops where it is: the clock, every sound now sounding, and the menu shows.
    void Pause(PlaySession& session, engine::EventSystem* events);
    void Resume(PlaySession& session);
    /// From the pause menu to the confirm-exit dialog, and back.
    void AskToLeave(engine::EventSystem* events);
    void CancelLeave(engine::EventSystem* events);
    /// The play ends (the player leaves, or starts anew): what waited under the menu is not
    /// heard again and no play is in progress.
    void EndPlay(PlaySession* session);
    /// The scene goes: the sounds that waited go with it.
    void Stop() { soundPause_.Stop(); }

private:
    engine::SoundPause soundPause_;
};

}  // namespace game
