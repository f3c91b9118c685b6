#pragma once
// Large software draws (a burst across a quarter of a 4K screen, a veil over all of it) are
// shared out by bands of rows, one thread each, on as many cores as the process may use (up
// to 8). Every row is written by one thread only.
#include <algorithm>
#include <thread>
#include <vector>

#include "engine/core/UsableCores.h"

namespace engine::sdl {

/// Below this many pixels a draw stays on the calling thread.
constexpr double kBandPixels = 160.0 * 1024;

/// Calls rows(first, end) over [from, to) in bands, in parallel when `pixels` is large.
template <class Rows>
void InBands(int from, int to, double pixels, const Rows& rows) {
#ifdef __EMSCRIPTEN__
    const int cores = 1;  // a page from a plain static host has no threads
#else
    static const int cores = static_cast<int>(std::min(UsableCores(), 8u));
#endif
    const int bands = pixels < kBandPixels ? 1 : std::min(cores, std::max(1, (to - from) / 32));
    if (bands <= 1) return rows(from, to);
    std::vector<std::thread> threads;
    auto edge = [&](int b) { return from + static_cast<int>(static_cast<long>(to - from) * b / bands); };
    for (int b = 1; b < bands; ++b) threads.emplace_back([&rows, &edge, b] { rows(edge(b), edge(b + 1)); });
    rows(from, edge(1));
    for (auto& t : threads) t.join();
}

}  // namespace engine::sdl
