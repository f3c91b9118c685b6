#pragma once
// How many cores this process may run on: the CPUs of its affinity mask where the system has
// one (a game started under `taskset -c 0,1` gets two), else what the machine reports.
// Worker pools are sized from it, so they never outnumber the cores they can use.

namespace engine {

/// At least 1.
unsigned UsableCores();

}  // namespace engine
