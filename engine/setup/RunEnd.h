#pragma once
// The one way every run ends, whatever ended it (the window closed, the game's own quit, a
// quit signal): the open screens keep what the player did, then the save, then the exit line
// and the exit status.
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"

namespace engine {

/// Exit status of a run whose play went well but whose last save failed.
inline constexpr int kSaveFailedExitCode = 1;

/// Runs the ending and answers the exit status: 128 + the signal after a quit signal (with the
/// line "stopped by signal N; progress saved" or "...; progress could not be saved"),
/// kSaveFailedExitCode when the save file could not be written (with a line saying so), and
/// `status` otherwise. Lines go to `err`, each starting with "coopshot: ".
int EndRun(Engine& engine, PreferencesStore& store, int status, std::FILE* err);

}  // namespace engine
