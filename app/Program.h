#pragma once
// One run of the game as the command line asks for it.
#include "app/CommandLine.h"

namespace app {

/// Runs the game (or the sound sheet, or the layout walk) and gives the program's exit status.
int Run(const Options& options);

}  // namespace app
