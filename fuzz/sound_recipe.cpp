// Sound recipes (effects and tunes): any recipe renders or is refused with a message naming the
// field. Rendered at a low sample rate so a run stays short; the reading is the same at any rate.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/audio/MusicGenerator.h"
#include "engine/audio/Synth.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    const nlohmann::json recipe = nlohmann::json::parse(data, data + size, nullptr, false);
    if (recipe.is_discarded()) return 0;
    constexpr int kRate = 2000;
    const bool tune = recipe.is_object() && recipe.contains("tracks");
    const engine::ClipResult result =
        tune ? engine::MusicGenerator::Render("fuzz", recipe, kRate) : engine::Synth::Render("fuzz", recipe, kRate);
    if (!result.ok()) return 0;
    for (float sample : result.clip.samples) fuzz::Expect(std::isfinite(sample), "every sample is a number");
    return 0;
}
