/*
 * Switches play between running, paused and asking whether to leave. Pause and Resume change the
 * clock, the screens, the session flag and the sound together, while AskToLeave and CancelLeave
 * only swap menus within a pause.
 */
#include "game/play/PauseFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PlaySession.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {

void Select(engine::EventSystem* events, engine::GameObject* go) {
    if (events) events->SetSelectedGameObject(go);
}

}  // namespace

void PauseFlow::Pause(PlaySession& session, engine::EventSystem* events) {
    engine::Time::SetTimeScale(0);
    Show(screens.pauseMenu, true);
    Show(screens.overlay, true);
    Show(screens.confirmExitMenu, false);
    // Focus goes to a button on the menu just shown, so keys or a pad can act on it at once.
    Select(events, screens.pauseMenuContinueButton);
    session.SetPaused(true);
    // The music and every effect still sounding (a burst, an egg in flight) wait with the game.
    soundPause_.Pause();
}

void PauseFlow::Resume(PlaySession& session) {
    Show(screens.pauseMenu, false);
    Show(screens.overlay, false);
    // The leave question is hidden too, so Resume works from either menu.
    Show(screens.confirmExitMenu, false);
    engine::Time::SetTimeScale(1);
    session.SetPaused(false);
    soundPause_.Resume();
}

void PauseFlow::AskToLeave(engine::EventSystem* events) {
    Show(screens.pauseMenu, false);
    Show(screens.confirmExitMenu, true);
    Select(events, screens.confirmExitNoButton);
}

void PauseFlow::CancelLeave(engine::EventSystem* events) {
    Show(screens.pauseMenu, true);
    Show(screens.confirmExitMenu, false);
    Select(events, screens.pauseMenuContinueButton);
}

void PauseFlow::EndPlay(PlaySession* session) {
    // The held sound is dealt with before the session check, so it is stopped even when there is
    // no session.
    soundPause_.Stop();
    if (!session) return;
    session->SetInPlay(false);
    session->SetPaused(false);
    // Both players' shot times go back to 0, so none carries over into the next play.
    session->SetLastShotTime(1, 0);
    session->SetLastShotTime(2, 0);
}

}  // namespace game
