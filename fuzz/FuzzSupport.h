#pragma once
// What every fuzz target shares: quiet logging, and a failed expectation that stops the run
// as a crash (so libFuzzer keeps the input that caused it).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"

namespace fuzz {

/// Log lines would flood the fuzzer's output; a fatal line is still a finding (it exits).
inline void Quiet() {
    engine::Debug::SetSink([](engine::Debug::Level level, const std::string& line) {
        if (level == engine::Debug::Level::Fatal) std::fprintf(stderr, "fatal: %s\n", line.c_str());
    });
}

inline void Expect(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "expectation failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
